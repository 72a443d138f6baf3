/*
 * Keeps a segment and its property sheet in step in both directions. make() reads the arrow flag
 * from the sheet, writes the slope, length and angle of the nodes back to it and rebuilds the
 * path. propertyChanged() goes the other way: an edited length or slope moves node 1 while node 0
 * stays put, and make() then refreshes the other figures. Previews share makePath() with make(),
 * using the arrow flag the item already holds.
 */
#include "gvcaditem1_line.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvoutlinetools.h"
#include "propertydata.h"

#include <cmath>

GV_REGISTER_CAD_ITEM(1, new GvCadItem1_Line());

GvCadItem1_Line::GvCadItem1_Line()
    : GvCadItem(nullptr)
{
    itemType = 1;
    itemName = QString::fromUtf8("线段");
    minNodes = 2;
    maxNodes = 2;
    withArrow = false;
    makeProperty();
}

QPainterPath GvCadItem1_Line::makePath(QList<QPointF>& points, bool arrow)
{
    // Both ends are needed for an arrow; a shorter list falls through to the polyline, so
    // points[1] is not read when it does not exist.
    if (arrow && points.size() >= 2)
        return path_arrow(points[0], points[1], false, 0.1, 0.2);
    return path_polyline(points, false);
}

void GvCadItem1_Line::make()
{
    withArrow = props->GetValue(QString::fromUtf8("带箭头"), false).toBool();
    // Rebuilt from scratch each time, so a line with fewer than two nodes ends up with no edge.
    edges.clear();
    if (nodes.size() >= 2) {
        const QPointF p0 = nodes[0];
        const QPointF p1 = nodes[1];
        // Slope as 1:m with m = run / rise, the rise taken upwards on screen.
        const double slope = p1.y() == p0.y() ? 1e10 : (p1.x() - p0.x()) / -(p1.y() - p0.y());
        const QLineF line(p0, p1);
        // From (0,0) to (4,-2) the rise is 2, because y grows downwards, and the slope is 4 / 2 =
        // 2. A horizontal line gets 1e10 instead of a division by zero.
        props->setPropertyValue_noSignal(QString::fromUtf8("坡比(1:)"), slope);
        props->setPropertyValue_noSignal(QString::fromUtf8("线段长度"), line.length());
        props->setPropertyValue_noSignal(QString::fromUtf8("角度(度)"), line.angle());
        edges.append(line);
    }
    path = makePath(nodes, withArrow);
    setPath(path);
}

void GvCadItem1_Line::drawing(QPointF& mouse)
{
    gvitem::drawPreview(*this, mouse, [this](QList<QPointF>& p) { return makePath(p, withArrow); });
}

bool GvCadItem1_Line::Drawing_AddNode(double x, double y)
{
    return gvitem::appendNode(*this, QPointF(x, y));
}

bool GvCadItem1_Line::drawComplete()
{
    return gvitem::finishDrawing(*this);
}

void GvCadItem1_Line::draging(int node, QPointF point)
{
    gvitem::dragPreview(*this, node, point,
                        [this](QList<QPointF>& p) { return makePath(p, withArrow); });
}

void GvCadItem1_Line::dragComplete(int node, QPointF point)
{
    if (gvitem::dragFinish(*this, node, point, gvoutline::nearAny(nodes, point)))
        emit sig_itemProperty(props);
}

void GvCadItem1_Line::propertyChanged(QString name)
{
    GvCadItem::propertyChanged(name);
    if (name == QString::fromUtf8("带箭头")) {
        make();
        update();
        return;
    }
    if (nodes.size() < 2)
        return;
    const QPointF p0 = nodes[0];
    const QPointF p1 = nodes[1];
    const double len = QLineF(p0, p1).length();

    if (name == QString::fromUtf8("线段长度")) {
        const double newLength = props->GetValue(name).toDouble();
        // A zero-length segment has no direction to stretch along, and a
        // non-finite length would leave the node undefined: keep the line
        // and show its real length again.
        if (!(len > 0.0) || !std::isfinite(newLength)) {
            make();
            return;
        }
        // Refused values have returned by now and add no undo step here; the step is registered
        // while node 1 still has its old position.
        undoAddStep();
        undoRegister(GvCadUndo::Kind::Modified);
        // With node 0 at (0,0), node 1 at (3,4) and a new length of 10, the factor is 10 / 5 = 2
        // and node 1 goes to (6,8).
        nodes[1] = p0 + (p1 - p0) * (newLength / len);
        make();
        update();
    } else if (name == QString::fromUtf8("坡比(1:)")) {
        const double m = props->GetValue(name).toDouble();
        if (std::isnan(m) || m == -INFINITY) {
            make();
            return;
        }
        undoAddStep();
        undoRegister(GvCadUndo::Kind::Modified);
        // Keep the length and the quadrant; the run : rise becomes |m| : 1.
        const double dx = p1.x() - p0.x();
        const double dy = p1.y() - p0.y();
        const double sx = (std::abs(dx) < 1e-50 || dx > 0) ? 1.0 : -1.0;
        const double sy = (std::abs(dy) < 1e-50 || dy > 0) ? 1.0 : -1.0;
        // Positive infinity passes the check above and would give inf / inf, a NaN, in the formula
        // below; such ratios lay the line flat instead.
        if (m >= 1e50) {
            nodes[1] = QPointF(p0.x() + len * sx, p0.y());
        } else {
            // hypot: m * m overflows for a very large negative ratio.
            const double k = std::hypot(m, 1.0);
            // For a length of 10 and m = 2, k is about 2.236, so the run is 8.94 and the rise
            // 4.47, which together still measure 10.
            nodes[1] = QPointF(p0.x() + std::abs(m) * len / k * sx, p0.y() + len / k * sy);
        }
        make();
        update();
    }
}

void GvCadItem1_Line::makeProperty()
{
    gvitem::startLineSheet(*this);
    const gvitem::SheetAdder add{props};
    add("带箭头", withArrow, PropertyData::CheckProperty);
    add("坡比(1:)", 0.0, PropertyData::RealProperty);
    add("线段长度", 0.0, PropertyData::RealProperty);
    add("角度(度)", 0.0, PropertyData::RealProperty);
}

void GvCadItem1_Line::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    GvCadItem::paint(painter, option, widget);
    if (isSelected())
        gvoutline::paintGrips(painter, gripPen, nodes);
}
