#include "gvloaditemtools.h"

#include "loadonpoint.h"
#include "loadonsegs.h"
#include "propertydata.h"

#include <cmath>

namespace gvloaditem {

double finiteOr0(double v)
{
    return std::isfinite(v) ? v : 0.0;
}

double sheetNumber(const PropertyData* props, const QString& name)
{
    bool ok = false;
    const double v = props->GetValue(name).toDouble(&ok);
    return ok ? finiteOr0(v) : 0.0;
}

void loadHead(const PropertyData* props, LoadOnSegs& load, int type)
{
    load.clear();
    load.type = type;
    load.kind = 0;
    load.loadStep = props->GetValue(QString::fromUtf8("加载步")).toInt();
    load.factor = sheetNumber(props, QString::fromUtf8("分项系数"));
    load.width = sheetNumber(props, QString::fromUtf8("作用宽度(m)"));
    load.name = props->GetValue(QString::fromUtf8("名称")).toString();
}

LoadOnPoint pointLoadHead(const PropertyData* props, QPointF scenePoint, int type, int kind)
{
    LoadOnPoint p;
    p.x = scenePoint.x();
    p.y = -scenePoint.y();
    p.type = type;
    p.kind = kind;
    p.loadStep = props->GetValue(QString::fromUtf8("加载步")).toInt();
    p.factor = sheetNumber(props, QString::fromUtf8("分项系数"));
    p.name = props->GetValue(QString::fromUtf8("名称")).toString();
    return p;
}

} // namespace gvloaditem
