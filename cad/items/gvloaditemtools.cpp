#include "gvloaditemtools.h"

#include "gvcaditem.h"
#include "gvforce2d.h"
#include "gvitemtools.h"
#include "gvslopelinetools.h"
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

void liquidSheetHead(GvCadItem& item, double level, double ratio)
{
    PropertyData* props = item.GetProperty();
    props->clear();
    props->setTableName(item.GetTypeName());
    gvslope::addDisplayGroup(item, QStringLiteral("0"), true);
    const gvitem::SheetAdder add{props};
    add("名称", QString(), PropertyData::TextProperty);
    add("绘制比例", ratio, PropertyData::RealProperty);
    props->addGroup(QString::fromUtf8("计算"));
    add("分项系数", 1.0, PropertyData::RealProperty);
    add("加载步", 0, PropertyData::IntProperty);
    add("水位H(m)", level, PropertyData::RealProperty);
    add("液体容重(KN/m3)", 10.0, PropertyData::RealProperty);
}

void showResultant(PropertyData* props, const QString& group, const GvForce2d& r)
{
    const QString at = QStringLiteral("(%1,%2)").arg(r.x, 0, 'g', -1).arg(r.y, 0, 'g', -1);
    const QString pointName = QString::fromUtf8("作用点");
    if (!props->isGroupName(group)) {
        props->addGroup(group);
        props->addProperty(QStringLiteral("F"), r.F(), PropertyData::RealProperty, false, true, QString(), true);
        props->addProperty(QStringLiteral("Fx"), r.fx, PropertyData::RealProperty, false, true, QString(), true);
        props->addProperty(QStringLiteral("Fy"), r.fy, PropertyData::RealProperty, false, true, QString(), true);
        props->addProperty(pointName, at, PropertyData::TextProperty, false, true, QString(), true);
        return;
    }
    props->setPropertyValue_noSignal(QStringLiteral("F"), r.F());
    props->setPropertyValue_noSignal(QStringLiteral("Fx"), r.fx);
    props->setPropertyValue_noSignal(QStringLiteral("Fy"), r.fy);
    props->setPropertyValue_noSignal(pointName, at);
}

} // namespace gvloaditem
