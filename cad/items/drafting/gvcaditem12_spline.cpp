/*
 * Draws a smooth curve through its nodes and hands the same samples to the AutoCAD export.
 * makePath() decides between straight lines and a curve, and curvePoints() picks the kind of curve
 * by the number of nodes. make(), the drawing preview and the drag preview share makePath() and
 * curvePrecision, so a preview has the shape of the finished item. GetCoor() goes to curvePoints()
 * directly.
 */
#include "gvcaditem12_spline.h"

#include "gvcaditemregistry.h"
#include "gvcurves.h"
#include "gvitemtools.h"
#include "gvoutlinetools.h"
#include "propertydata.h"

GV_REGISTER_CAD_ITEM(12, new GvCadItem12_Spline());

namespace {

const QString kPrecision = QString::fromUtf8("曲线精度");

} // namespace

QList<QPointF> GvCadItem12_Spline::curvePoints(const QList<QPointF>& p, int precision)
{
    if (p.size() == 3) {
        GvParabola3p parabola;
        parabola.p0 = p[0];
        parabola.p1 = p[1];
        parabola.p2 = p[2];
        parabola.setCount(precision);
        return parabola.points(false);
    }
    if (p.size() == 4) {
        GvCubic4p cubic;
        cubic.setPoints(p[0], p[1], p[2], p[3]);
        cubic.setCount(precision);
        return cubic.points(false);
    }
    // Lists of fewer than three points would also end up here; makePath() and GetCoor() turn them
    // away beforehand.
    return makeSplinePoints(precision, p);
}

GvCadItem12_Spline::GvCadItem12_Spline()
    : GvCadItem(nullptr)
{
    itemType = 12;
    itemName = QString::fromUtf8("抛物线");
    minNodes = 3;
    maxNodes = 99999;
    curvePrecision = 30;
    // Comes last because it copies itemName and curvePrecision into the sheet.
    makeProperty();
}

QPainterPath GvCadItem12_Spline::makePath(QList<QPointF>& points, int precision)
{
    // The size tests run before sameDirection(), which needs a third point. Four nodes (0,0),
    // (1,0), (2,0), (3,5) give a polyline with a corner at (2,0); from five nodes on, a straight
    // start no longer matters.
    if (points.size() < 2)
        return QPainterPath();
    // Collinear first three nodes are drawn straight (a fourth node unchecked).
    if (points.size() == 2
        || (points.size() <= 4 && gvitem::sameDirection(points[0], points[1], points[2])))
        return path_polyline(points, false);
    return path_polyline(curvePoints(points, precision), false);
}

void GvCadItem12_Spline::make()
{
    // Stored in the member because the previews take the precision from there and do not read the
    // sheet.
    curvePrecision = gvitem::sheetPrecision(props, curvePrecision);
    path = makePath(nodes, curvePrecision);
    setPath(path);
}

void GvCadItem12_Spline::drawing(QPointF& mouse)
{
    gvitem::drawPreview(*this, mouse,
                        [this](QList<QPointF>& p) { return makePath(p, curvePrecision); });
}

bool GvCadItem12_Spline::Drawing_AddNode(double x, double y)
{
    const QPointF p(x, y);
    if (nodes.size() >= maxNodes)
        return true;
    // A refused node leaves the list unchanged, and drawing goes on.
    if (gvitem::refusesCurveNode(nodes, p))
        return false;
    nodes.append(p);
    // Only the editor's finishing action ends a spline in practice.
    return nodes.size() == maxNodes;
}

bool GvCadItem12_Spline::drawComplete()
{
    return gvitem::makeWhenComplete(*this);
}

void GvCadItem12_Spline::draging(int node, QPointF point)
{
    if (gvitem::dragTurnsStraight(nodes, node, point))
        return;   // the previous preview stays
    gvitem::dragPreview(*this, node, point,
                        [this](QList<QPointF>& p) { return makePath(p, curvePrecision); });
}

void GvCadItem12_Spline::dragComplete(int node, QPointF point)
{
    // Decided while the nodes still hold their old positions, before dragFinish() receives the
    // drop.
    const bool refused =
        gvoutline::nearAny(nodes, point) || gvitem::dragTurnsStraight(nodes, node, point);
    gvitem::dragFinish(*this, node, point, refused);
}

QList<QPointF> GvCadItem12_Spline::GetCoor(bool yUp)
{
    // Two nodes give no coordinates although makePath() draws a line for them. Collinear nodes are
    // sampled like others, so the export can hold more points than the drawn polyline.
    if (nodes.size() < 3)
        return {};
    QList<QPointF> points = curvePoints(nodes, curvePrecision);
    // The flip works on the local samples; the nodes keep their orientation.
    if (yUp)
        setYup(points);
    return points;
}

QList<QString> GvCadItem12_Spline::GetAutoCadCommands()
{
    return {autoCadCommand_pline2d(color, lineWidth, GetCoor(false))};
}

void GvCadItem12_Spline::propertyChanged(QString name)
{
    gvitem::remakeOnEdit(*this, name, {kPrecision});
}

void GvCadItem12_Spline::makeProperty()
{
    props->clear();
    props->setTableName(itemName);
    props->addGroup(QString::fromUtf8("显示"));
    const gvitem::SheetAdder add{props};
    add("层名", QString("0"), PropertyData::LayerProperty);
    add("线宽", lineWidth, PropertyData::IntProperty);
    // The name has to match kPrecision, which propertyChanged() passes on as the row that belongs
    // to this class.
    add("曲线精度", curvePrecision, PropertyData::IntProperty);
    add("颜色", color, PropertyData::ColorProperty);
    add("字高", textHeight, PropertyData::RealProperty);
}

void GvCadItem12_Spline::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                               QWidget* widget)
{
    GvCadItem::paint(painter, option, widget);
    // Painted after the base class so that the grips lie on top of the curve.
    if (isSelected())
        gvoutline::paintGrips(painter, gripPen, nodes);
}
