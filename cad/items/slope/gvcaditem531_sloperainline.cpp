/*
 * Draws a water line with rain arrows spread along it and a level leader that carries its name
 * past the last node. make() derives the grips, symbolPath, the item's path and the label from
 * nodes, rightExtension and textHeight, so a change to any of these shows only after it has run;
 * dragComplete ends with that call. The saved record is the base item's followed by
 * rightExtension.
 */
#include "gvcaditem531_sloperainline.h"

#include "geotools.h"
#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvmsg.h"
#include "gvslopelinetools.h"
#include "gvstream.h"
#include "gvtextplacement.h"
#include "propertydata.h"

#include <QDataStream>
#include <QGraphicsTextItem>

#include <cmath>

GV_REGISTER_CAD_ITEM(531, new GvCadItem531_SlopeRainLine(text, nullptr));

namespace {

// make() and propertyChanged() hand this key to the gvslope helpers, so it must stay equal to the
// row name added in makeProperty().
const QString kName = QString::fromUtf8("降雨名称");

} // namespace

GvCadItem531_SlopeRainLine::GvCadItem531_SlopeRainLine(QString name, QGraphicsView* view)
    : GvSlopeWaterLine(name, view)
{
    itemType = 531;
    itemName = QString::fromUtf8("降雨浸润线");
    // Creates the one label that make() later takes as textItems.first().
    addTextItems(1);
    makeProperty();
}

// Intervals are at least 2 * size wide: a span of 20 at size 3 gives 20 / 6 = 3.33, so 3 intervals
// and 4 arrows. 0 means no arrows.
int GvCadItem531_SlopeRainLine::arrowIntervals(const QList<QPointF>& nodes, double size)
{
    if (nodes.size() < 2 || !(size > 0.0))
        return 0;
    const double intervals = std::abs(nodes.last().x() - nodes.first().x()) / (2.0 * size);
    if (!(intervals >= 1.0))   // also a span that is no number
        return 0;
    // The cap is tested before the cast, as converting a double too large for int is undefined;
    // one interval less than maxArrows because the arrows number one more than the intervals.
    return intervals >= maxArrows - 1 ? maxArrows - 1 : int(intervals);
}

QPainterPath GvCadItem531_SlopeRainLine::makePath_symbol(QList<QPointF>& nodes, double right,
                                                         double size)
{
    QPainterPath path;
    if (nodes.isEmpty())
        return path;
    const QPointF first = nodes.first();
    const QPointF last = nodes.last();

    // 1.-2. Arrows from the first node to the last, pointing down onto the
    //       line from just above it.
    const int count = arrowIntervals(nodes, size);
    if (count > 0) {
        // Signed, so nodes running right to left work too; count > 0 keeps the division valid.
        const double step = (last.x() - first.x()) / count;
        for (int i = 0; i <= count; ++i) {
            const double x = first.x() + i * step;
            double y = 0;
            if (geotools::x2yOnPolyline1p(&nodes, x, y))
                path.addPath(path_rainArrow(QPointF(x, y - 0.1 * size), 0.3 * size));
        }
    }

    // 3. Leader out of the last node.
    const double d = first.x() > last.x() ? -1.0 : 1.0;
    // The leader continues away from the first node. make() places the grip and label at plus
    // rightExtension, which matches only while the last node is not left of the first.
    path.moveTo(last);
    path.lineTo(last.x() + d * right, last.y());
    return path;
}

// ---------------------------------------------------------------- record

void GvCadItem531_SlopeRainLine::stream_save(QDataStream* s) const
{
    GvCadItem::stream_save(s);
    *s << rightExtension;
}

bool GvCadItem531_SlopeRainLine::stream_read(QDataStream* s)
{
    if (!GvCadItem::stream_read(s))
        return false;
    // Read into a local, so a failed or out-of-range value leaves rightExtension as it was.
    double right = 0;
    *s >> right;
    if (!GvStream::ok(*s))
        return false;
    if (!inRange(right)) {
        setReadFault(QStringLiteral("its leader length %1 lies outside the drawing's range").arg(right));
        // Marks the stream itself as failed, so code that checks its status sees the bad value
        // too.
        s->setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    rightExtension = right;
    return true;
}

// ---------------------------------------------------------------- rebuild

void GvCadItem531_SlopeRainLine::make()
{
    // 1.-3. Name, left-to-right order, edges.
    gvslope::makeWaterLine(*this, kName, lineName);

    // 4. Grips: the nodes, then the leader end.
    dragGrips = nodes;
    // This grip has index nodes.size(), which dragComplete() relies on to tell the leader from a
    // node.
    if (!nodes.isEmpty())
        dragGrips << QPointF(nodes.last().x() + rightExtension, nodes.last().y());

    // 5.-7. Path with the arrows and the leader.
    const double s = 0.75 * textHeight;
    // A text height of 4 gives size 3, hence arrows at least 6 apart. symbolPath is also kept
    // apart from the joined shape because paint() passes it on separately.
    symbolPath = makePath_symbol(nodes, rightExtension, s);
    QPainterPath shape = path;
    shape.addPath(symbolPath);
    setPath(shape);
    snapNodesChanged();
    if (nodes.size() >= 2 && arrowIntervals(nodes, s) == 0)
        GvMsg::msg(QStringLiteral("降雨浸润线%1的水平宽度不足两个箭头间距,不画降雨箭头").arg(lineName));

    // 8. The name beyond the last node.
    if (textItems.isEmpty())
        return;
    QGraphicsTextItem* label = textItems.first();
    if (nodes.isEmpty()) {
        label->hide();
    } else {
        label->show();
        const double h = textHeight;
        placeTextItem(label, QPointF(nodes.last().x() + rightExtension - 0.5 * h, nodes.last().y()),
                      lineName, h, 0, 0, 0);
    }
    update();
}

// ---------------------------------------------------------------- editing

void GvCadItem531_SlopeRainLine::draging(int grip, QPointF point)
{
    // The leader starts at the last node.
    const QList<QPointF> anchors = nodes.isEmpty() ? QList<QPointF>() : QList<QPointF>{nodes.last()};
    gvslope::waterLinePreview(*this, grip, point, anchors);
}

void GvCadItem531_SlopeRainLine::dragComplete(int grip, QPointF point)
{
    // Cleared before the grip is checked, so a drop on an invalid grip still ends the preview.
    previewing = false;
    update();
    const int n = int(nodes.size());
    if (grip < 0 || grip > n || n == 0)
        return;
    // With three nodes, grips 0 to 2 move a node and grip 3 sets the leader, for which only the x
    // of the point counts.
    if (grip < n)
        nodes[grip] = point;
    else
        rightExtension = gvslope::leaderLength(point.x() - nodes.last().x(), textHeight);
    make();
}

void GvCadItem531_SlopeRainLine::propertyChanged(QString name)
{
    gvslope::waterLineEdited(*this, name, kName, lineName);
}

// ---------------------------------------------------------------- output

void GvCadItem531_SlopeRainLine::makeProperty()
{
    props->setTableName(itemName);
    gvslope::addDisplayGroup(*this, QStringLiteral("0"), true);
    const gvitem::SheetAdder add{props};
    props->addGroup(QString::fromUtf8("计算"));
    add("降雨名称", lineName, PropertyData::TextProperty);
    add("地表渗透力系数", 1.0, PropertyData::RealProperty);
    add("浸润线处渗透力系数", 0.0, PropertyData::RealProperty);
}

void GvCadItem531_SlopeRainLine::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                       QWidget* widget)
{
    // The base painting comes first, so the water line is drawn over it.
    GvCadItem::paint(painter, option, widget);
    gvslope::paintWaterLine(*this, painter, symbolPath, color, dragGrips);
}
