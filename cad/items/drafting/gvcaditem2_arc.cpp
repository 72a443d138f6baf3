/*
 * Turns three nodes into a sampled circular arc. arcThrough() is the common gate: drawing,
 * coordinate output, the AutoCAD command and getArc() go through it, so collinear nodes are turned
 * away in one place. make() reads the sheet, builds the display path, writes the central angle
 * back, then adds the optional radius arrow and label and renews the snap points. The arrow goes
 * into the graphics path and radiusPath but not into path, which holds the arc alone.
 */
#include "gvcaditem2_arc.h"

#include "gvcaditemregistry.h"
#include "gvcurves.h"
#include "gvitemtools.h"
#include "gvoutlinetools.h"
#include "propertydata.h"

#include <QGraphicsTextItem>

#include <algorithm>

GV_REGISTER_CAD_ITEM(2, new GvCadItem2_Arc());

namespace {

// These keys must match the row names spelled out in makeProperty(), since make() and
// propertyChanged() find the rows by them.
const QString kPrecision = QString::fromUtf8("曲线精度");
const QString kRadius = QString::fromUtf8("绘制半径");
const QString kSweep = QString::fromUtf8("圆心角");

// The arc through the first three points; false when they make none.
bool arcThrough(const QList<QPointF>& p, int count, GvArc3p& arc, QList<QPointF>& samples)
{
    // The size test has to come first, as the direction test reads three points.
    if (p.size() < 3 || gvitem::sameDirection(p[0], p[1], p[2]))
        return false;
    arc.setPoints(p[0], p[1], p[2]);
    arc.n = count;
    samples = arc.points(false);
    return !samples.isEmpty();
}

// The arc's path without its centre and sweep.
QPainterPath arcPath(QList<QPointF>& points, int precision)
{
    QPointF centre;
    double sweep = 0.0;
    return GvCadItem2_Arc::makePath(points, precision, centre, sweep);
}

} // namespace

GvCadItem2_Arc::GvCadItem2_Arc()
    : GvCadItem(nullptr)
{
    itemType = 2;
    itemName = QString::fromUtf8("圆弧");
    minNodes = 3;
    maxNodes = 3;
    makeProperty();
}

// Precision 24 gives 25 points; 25 gives 26, raised to 27; 0 or less gives 3. An odd count has a
// middle sample, with equally many on either side.
int GvCadItem2_Arc::pointCount(int precision)
{
    int n = std::max(precision + 1, 3);
    if (n % 2 == 0)
        ++n;
    return n;
}

QPainterPath GvCadItem2_Arc::makePath(QList<QPointF>& points, int precision, QPointF& centre,
                                      double& sweep)
{
    if (points.size() < 3)
        return path_polyline(points, false);
    GvArc3p arc;
    QList<QPointF> samples;
    if (!arcThrough(points, pointCount(precision), arc, samples))
        return QPainterPath();
    // Written only once the arc exists, so a caller's centre and sweep keep their values when the
    // nodes are collinear.
    centre = arc.center;
    sweep = arc.endAngle() - arc.startAngle();
    return path_polyline(samples, false);
}

void GvCadItem2_Arc::getArc(double& cx, double& cy, double& r)
{
    cx = cy = r = 0.0;
    GvArc3p arc;
    QList<QPointF> samples;
    // Centre and radius do not depend on the sample count, so a small fixed one is enough here.
    if (!arcThrough(nodes, 11, arc, samples))
        return;
    cx = arc.center.x();
    // Scene y grows downwards: a centre at scene y 40 is returned as -40.
    cy = -arc.center.y();
    r = arc.radius;
}

void GvCadItem2_Arc::setTextItem(QPointF centre, QPointF rim)
{
    if (textItems.isEmpty())
        return;
    QGraphicsTextItem* label = textItems.first();
    label->show();
    gvitem::placeRadiusText(label, centre, rim, textHeight);
}

void GvCadItem2_Arc::make()
{
    // 1. Settings from the sheet.
    curvePrecision = gvitem::sheetPrecision(props, curvePrecision);
    drawRadius = props->GetValue(kRadius, drawRadius).toBool();

    // 2-3. Display path and central angle; collinear nodes keep the old
    // angle and snap points.
    QPointF centre;
    double sweep = 0.0;
    path = makePath(nodes, curvePrecision, centre, sweep);
    // Both tests are needed: two nodes give a path that is not empty, a straight line, but no
    // centre for the radius and the snap points.
    const bool haveArc = nodes.size() >= 3 && !path.isEmpty();
    if (haveArc)
        props->setPropertyValue_noSignal(kSweep, sweep);

    // 4-5. The graphics path adds the radius arrow.
    QPainterPath graphics = path;
    // Cleared on every rebuild, so paint() finds no stale arrow when the nodes no longer make an
    // arc.
    radiusPath = QPainterPath();
    if (drawRadius && haveArc) {
        radiusPath = path_arrow(centre, nodes[1], false, 0.1, 0.2);
        graphics.addPath(radiusPath);
        if (textItems.isEmpty())
            addTextItems(1);
        setTextItem(centre, nodes[1]);
    } else {
        clearTextItems();
    }
    setPath(graphics);

    // 6. Snap points: nodes, centre and the horizontal extremes of the circle.
    if (haveArc) {
        // Node 1 lies on the circle, so its distance from the centre is the radius. A centre at
        // (10,0) with radius 5 adds the snap points (15,0) and (5,0).
        const double r = QLineF(nodes[1], centre).length();
        snapNodes = nodes.mid(0, 3);
        snapNodes << centre << QPointF(centre.x() + r, centre.y())
                  << QPointF(centre.x() - r, centre.y());
    }
    snapNodesChanged();
}

void GvCadItem2_Arc::drawing(QPointF& mouse)
{
    gvitem::drawPreview(*this, mouse,
                        [this](QList<QPointF>& p) { return arcPath(p, curvePrecision); });
}

bool GvCadItem2_Arc::Drawing_AddNode(double x, double y)
{
    const QPointF p(x, y);
    // A surplus click is dropped but still answers true, as the arc already has its nodes; a
    // refused point answers false and leaves the nodes as they were.
    if (nodes.size() >= maxNodes)
        return true;
    if (gvitem::refusesCurveNode(nodes, p))
        return false;
    nodes.append(p);
    // While drawing, just the nodes placed so far can be snapped to; make() adds the centre and
    // the extremes later.
    snapNodes = nodes;
    snapNodesChanged();
    return nodes.size() == 3;
}

bool GvCadItem2_Arc::drawComplete()
{
    return gvitem::makeWhenComplete(*this);
}

void GvCadItem2_Arc::draging(int node, QPointF point)
{
    if (gvitem::dragTurnsStraight(nodes, node, point))
        return;   // the previous preview stays
    gvitem::dragPreview(*this, node, point,
                        [this](QList<QPointF>& p) { return arcPath(p, curvePrecision); });
}

void GvCadItem2_Arc::dragComplete(int node, QPointF point)
{
    // Unlike the preview, the final drop is also refused when it lands near an existing node.
    const bool refused =
        gvoutline::nearAny(nodes, point) || gvitem::dragTurnsStraight(nodes, node, point);
    gvitem::dragFinish(*this, node, point, refused);
}

QList<QPointF>* GvCadItem2_Arc::GetSnapNodes() { return &snapNodes; }

QList<QPointF> GvCadItem2_Arc::GetCoor(bool yUp)
{
    GvArc3p arc;
    QList<QPointF> samples;
    // Uses the same sample count as make(), so the coordinates match the polyline on screen.
    if (!arcThrough(nodes, pointCount(curvePrecision), arc, samples))
        return {};
    if (yUp)
        setYup(samples);
    return samples;
}

QList<QString> GvCadItem2_Arc::GetAutoCadCommands()
{
    GvArc3p arc;
    QList<QPointF> samples;
    if (!arcThrough(nodes, pointCount(curvePrecision), arc, samples))
        return {};
    // The command is made from the arc itself; the samples serve only to tell whether there is
    // one.
    return {gvitem::arcCommandLine(arc, color, lineWidth)};
}

void GvCadItem2_Arc::propertyChanged(QString name)
{
    gvitem::remakeOnEdit(*this, name, {kPrecision, kRadius});
}

void GvCadItem2_Arc::makeProperty()
{
    props->setTableName(itemName);
    props->addGroup(QString::fromUtf8("显示"));
    const gvitem::SheetAdder add{props};
    add("层名", QString("0"), PropertyData::LayerProperty);
    add("线宽", lineWidth, PropertyData::IntProperty);
    add("圆心角", 0.0, PropertyData::RealProperty, false);
    add("绘制半径", drawRadius, PropertyData::CheckProperty);
    add("曲线精度", curvePrecision, PropertyData::IntProperty);
    add("颜色", color, PropertyData::ColorProperty);
    add("字高", textHeight, PropertyData::RealProperty);
}

void GvCadItem2_Arc::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    GvCadItem::paint(painter, option, widget);
    if (drawRadius)
        gvitem::paintRadius(painter, color, radiusPath);
    if (isSelected())
        gvoutline::paintGrips(painter, gripPen, nodes);
}
