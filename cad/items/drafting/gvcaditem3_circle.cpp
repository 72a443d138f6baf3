/*
 * Turns a centre node and a rim node into a sampled ring, with an optional arrow and label showing
 * the radius. Clicks fill nodes through Drawing_AddNode(), and make() then reads the property
 * sheet and derives path, radiusPath, the label and snapNodes from them. Painting, WMF export and
 * GetSnapNodes() reuse what the last make() stored, so a change to nodes or settings needs another
 * make() before it shows there. GetCoor() and GetAutoCadCommands() compute from the nodes at the
 * time of the call.
 */
#include "gvcaditem3_circle.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvoutlinetools.h"
#include "gvwmf.h"
#include "propertydata.h"

#include <QGraphicsTextItem>

GV_REGISTER_CAD_ITEM(3, new GvCadItem3_Circle());

namespace {

const QString kPrecision = QString::fromUtf8("曲线精度");
const QString kRadius = QString::fromUtf8("绘制半径");

// Guards ring(), which indexes p[0] and p[1] unchecked. The size test must stay first, because the
// length test reads the same two entries.
bool hasRadius(const QList<QPointF>& p)
{
    return p.size() >= 2 && QLineF(p[0], p[1]).length() >= gvoutline::nodeTolerance;
}

QList<QPointF> ring(const QList<QPointF>& p, int precision)
{
    return gvitem::ringPoints(p[0], p[1], precision);
}

} // namespace

GvCadItem3_Circle::GvCadItem3_Circle()
    : GvCadItem(nullptr)
{
    itemType = 3;
    itemName = QString::fromUtf8("圆");
    minNodes = 2;
    maxNodes = 2;
    wmfTextShift = 1;
    // Runs last because the sheet copies itemName and the current member values as its starting
    // content.
    makeProperty();
}

int GvCadItem3_Circle::pointCount(int precision)
{
    return gvitem::ringCount(precision);
}

QPainterPath GvCadItem3_Circle::makePath(QList<QPointF>& points, int precision)
{
    if (!hasRadius(points))
        return QPainterPath();
    return path_polyline(ring(points, precision), false);
}

void GvCadItem3_Circle::setTextItem(QList<QPointF>& points)
{
    if (textItems.isEmpty() || points.size() < 2)
        return;
    QGraphicsTextItem* label = textItems.first();
    label->show();
    gvitem::placeRadiusText(label, points[0], points[1], textHeight);
}

void GvCadItem3_Circle::make()
{
    // 1. Settings from the sheet.
    curvePrecision = gvitem::sheetPrecision(props, curvePrecision);
    drawRadius = props->GetValue(kRadius, drawRadius).toBool();

    // 2. Display path.
    path = makePath(nodes, curvePrecision);

    // 3-4. The graphics path adds the radius arrow.
    QPainterPath graphics = path;
    // Cleared on each rebuild, since paint() and exportWmf() test drawRadius but not the radius: a
    // circle collapsed to a point would otherwise keep showing its old arrow.
    radiusPath = QPainterPath();
    if (drawRadius && hasRadius(nodes)) {
        radiusPath = path_arrow(nodes[0], nodes[1], false, 0.1, 0.2);
        graphics.addPath(radiusPath);
        // The label is created on first need and reused by later rebuilds. It must exist before
        // setTextItem(), which returns silently without one.
        if (textItems.isEmpty())
            addTextItems(1);
        setTextItem(nodes);
    } else {
        clearTextItems();
    }
    setPath(graphics);

    // 5. Snap points: centre, rim node and the four quadrant points.
    snapNodes = nodes;
    if (nodes.size() >= 2) {
        const QPointF c = nodes[0];
        const double r = QLineF(nodes[0], nodes[1]).length();
        // Drops surplus nodes so that the list has six entries. Centre (10, 20) and rim (13, 24)
        // give r = 5 and the quadrant points (15, 20), (5, 20), (10, 25) and (10, 15).
        snapNodes = nodes.mid(0, 2);
        snapNodes << QPointF(c.x() + r, c.y()) << QPointF(c.x() - r, c.y())
                  << QPointF(c.x(), c.y() + r) << QPointF(c.x(), c.y() - r);
    }
    // A coarse ring cuts off the quadrant points: the bounds must hold them.
    snapNodesChanged();
}

void GvCadItem3_Circle::drawing(QPointF& mouse)
{
    // The lambda builds just the ring; the radius arrow and its label are brought up to date by
    // make().
    gvitem::drawPreview(*this, mouse,
                        [this](QList<QPointF>& p) { return makePath(p, curvePrecision); });
}

bool GvCadItem3_Circle::Drawing_AddNode(double x, double y)
{
    const QPointF p(x, y);
    // The capacity test comes first, so a click on a full circle reports completion even when it
    // lands on a node. Before that, a click too close to the centre is refused, which keeps a zero
    // radius out of the input.
    if (nodes.size() >= maxNodes)
        return true;
    if (gvoutline::nearAny(nodes, p))
        return false;
    nodes.append(p);
    return nodes.size() == 2;
}

bool GvCadItem3_Circle::drawComplete()
{
    return gvitem::makeWhenComplete(*this);
}

void GvCadItem3_Circle::draging(int node, QPointF point)
{
    // The dragged node counts too, so a move that stays within the tolerance of its stored
    // position leaves the preview unchanged.
    if (gvoutline::nearAny(nodes, point))
        return;
    gvitem::dragPreview(*this, node, point,
                        [this](QList<QPointF>& p) { return makePath(p, curvePrecision); });
}

void GvCadItem3_Circle::dragComplete(int node, QPointF point)
{
    gvitem::dragFinish(*this, node, point, gvoutline::nearAny(nodes, point));
}

QList<QPointF>* GvCadItem3_Circle::GetSnapNodes() { return &snapNodes; }

void GvCadItem3_Circle::exportWmf(GvWmf* wmf)
{
    GvCadItem::exportWmf(wmf);
    if (drawRadius)
        wmf->AddPath(radiusPath, color, 0.0, 3);
}

QList<QPointF> GvCadItem3_Circle::GetCoor(bool yUp)
{
    if (!hasRadius(nodes))
        return {};
    QList<QPointF> points = ring(nodes, curvePrecision);
    if (yUp)
        setYup(points);
    return points;
}

// Writes centre and radius, not the sampled ring, so the precision setting has no effect here.
// Nodes (10, -20) and (13, -16) yield the values 10, 20 and 5: y changes sign, the radius does
// not.
QList<QString> GvCadItem3_Circle::GetAutoCadCommands()
{
    if (nodes.size() < 2)
        return {};
    using gvitem::num;
    // 0.0 - y keeps a zero from turning into "-0".
    const QString line = gvitem::drawCommandHead("circle", color, lineWidth) + ','
                         + num(nodes[0].x()) + ',' + num(0.0 - nodes[0].y()) + ','
                         + num(QLineF(nodes[0], nodes[1]).length());
    return {line};
}

void GvCadItem3_Circle::propertyChanged(QString name)
{
    gvitem::remakeOnEdit(*this, name, {kPrecision, kRadius});
}

void GvCadItem3_Circle::makeProperty()
{
    props->setTableName(itemName);
    props->addGroup(QString::fromUtf8("显示"));
    const gvitem::SheetAdder add{props};
    add("层名", QString("0"), PropertyData::LayerProperty);
    add("线宽", lineWidth, PropertyData::IntProperty);
    // This name and the precision name below must match kRadius and kPrecision, which make() and
    // propertyChanged() use to find the rows.
    add("绘制半径", drawRadius, PropertyData::CheckProperty);
    add("曲线精度", curvePrecision, PropertyData::IntProperty);
    add("颜色", color, PropertyData::ColorProperty);
    add("字高", textHeight, PropertyData::RealProperty);
}

void GvCadItem3_Circle::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                              QWidget* widget)
{
    GvCadItem::paint(painter, option, widget);
    if (drawRadius)
        gvitem::paintRadius(painter, color, radiusPath);
    if (isSelected())
        gvoutline::paintGrips(painter, gripPen, nodes);
}
