#include "gvcaditem26_loadwater.h"

#include "geotools.h"
#include "gvbcload.h"
#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvloaditemtools.h"
#include "gvslopelinetools.h"
#include "loadonsegs.h"
#include "propertydata.h"

#include <algorithm>
#include <cmath>

GV_REGISTER_CAD_ITEM(26, new GvCadItem26_LoadWater());

namespace {

const QString kHead = QString::fromUtf8("水位H(m)");
const QString kGamma = QString::fromUtf8("液体容重(KN/m3)");
const QString kRatio = QString::fromUtf8("绘制比例");

// The numbers of the sheet a liquid's load can have: a level (or none: the
// line's top), a unit weight, a factor and a width above 0. A negative
// one would turn the pressure round or take it away without a word.
const gvloaditem::NumberRules& liquidRules()
{
    using gvloaditem::Bound;
    static const gvloaditem::NumberRules rules{
        {"水位H(m)", Bound::FiniteOrBlank}, {"液体容重(KN/m3)", Bound::Positive},
        {"分项系数", Bound::Positive},      {"作用宽度(m)", Bound::Positive}};
    return rules;
}

} // namespace

GvCadItem26_LoadWater::GvCadItem26_LoadWater() : GvCadItem18_BoundSeepH(0, nullptr)
{
    itemType = 26;
    setItemName(QString::fromUtf8("液体压力(KPa)"));
    minNodes = 2;
    maxNodes = 9999;
    color = QColor(Qt::gray);
    lineWidth = 0;
    props->clear();
    makeProperty();
    gvloaditem::acceptValues(props, liquidRules(), acceptedValues);
}

void GvCadItem26_LoadWater::pressureLine(QList<QPointF>& points, QList<double>& values)
{
    const QList<QPointF> p = GetCoor(true);
    QString text = props->GetValue(kHead).toString();
    text.remove(QLatin1Char(' '));
    const double level =
        text.isEmpty() ? geotools::polylineMaxY(&p) : gvloaditem::finiteOr0(text.toDouble());
    GvBcLoad::liquidPressureLine(p, level, gvloaditem::sheetNumber(props, kGamma), points, values);
}

void GvCadItem26_LoadWater::getLoad(LoadOnSegs& load)
{
    gvloaditem::loadHead(props, load, 8);
    QList<QPointF> points;
    QList<double> w;
    pressureLine(points, w);
    const double f = load.factor;
    for (int i = 0; i + 1 < points.size(); ++i) {
        load.segments << QLineF(points[i], points[i + 1]);
        load.qnStart << f * w[i];
        load.qnEnd << f * w[i + 1];
        load.qtStart << 0.0;
        load.qtEnd << 0.0;
    }
}

void GvCadItem26_LoadWater::makeBcLoad(GvBcLoad* load)
{
    if (!load)
        return;
    // A number no liquid's load can have: no load rather than a wrong one.
    const QString bad = gvloaditem::brokenRule(*this, liquidRules());
    if (!bad.isEmpty()) {
        gvloaditem::refuseLoad(load, bad + QStringLiteral(",液体压力不能计算"));
        return;
    }
    LoadOnSegs segs;
    getLoad(segs);
    load->segLoads.append(segs);
}

QPainterPath GvCadItem26_LoadWater::makePath(const QList<QPointF>& scenePoints)
{
    // 1. Level, unit weight and scale of the sheet.
    const double level = gvloaditem::sheetNumber(props, kHead);
    const double gamma = gvloaditem::sheetNumber(props, kGamma);
    double ratio = gvloaditem::sheetNumber(props, kRatio);
    if (ratio == 0)
        ratio = 0.0001;
    // 2. Pressure, none above the level, the line split where it crosses it.
    QList<QPointF> model = scenePoints;
    setYup(model);
    QList<QPointF> points;
    QList<double> values;
    GvBcLoad::liquidPressureLine(model, level, gamma, points, values);
    setYup(points);
    // 3. The diagram.
    return path_loadDiagram(points, values, ratio, 0, textHeight / 1.2);
}

bool GvCadItem26_LoadWater::Drawing_AddNode(double x, double y)
{
    // The level rises to the highest node drawn so far.
    double level = std::max(getHw(), -y);
    for (const QPointF& p : std::as_const(nodes))
        level = std::max(level, -p.y());
    H = level;
    props->setPropertyValue_noSignal(kHead, level);
    return GvCadItem18_BoundSeepH::Drawing_AddNode(x, y);
}

void GvCadItem26_LoadWater::make()
{
    GvCadItem18_BoundSeepH::make();
    gvloaditem::acceptValues(props, liquidRules(), acceptedValues);
}

void GvCadItem26_LoadWater::propertyChanged(QString name)
{
    if (gvloaditem::refuseEdit(*this, liquidRules(), acceptedValues, name))
        return;
    if (name == kGamma || name == kRatio) {
        make();
        return;
    }
    GvCadItem18_BoundSeepH::propertyChanged(name);
}

void GvCadItem26_LoadWater::makeProperty()
{
    gvloaditem::liquidSheetHead(*this, H, 0.02);
    const gvitem::SheetAdder add{props};
    add("作用宽度(m)", 1.0, PropertyData::RealProperty);
}
