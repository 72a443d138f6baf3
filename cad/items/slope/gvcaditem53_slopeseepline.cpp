/*
 * Turns the node list, two leader lengths and the text height into a line with a level mark and a
 * label at each end. make() is the one place where grips, path and labels are derived, so a change
 * to nodes or lengths shows only after it runs. dragComplete() calls it itself, while
 * stream_read() only stores the lengths. Grip numbers tie make(), draging() and dragComplete()
 * together: with n nodes, grip n is the left leader end and n + 1 the right one.
 */
#include "gvcaditem53_slopeseepline.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvslopelinetools.h"
#include "gvstream.h"
#include "gvtextplacement.h"
#include "propertydata.h"

#include <QDataStream>
#include <QGraphicsTextItem>

#include <cmath>

GV_REGISTER_CAD_ITEM(53, new GvCadItem53_SlopeSeepLine(text, nullptr));

namespace {

// Key of the name row. It has to stay equal to the literal in makeProperty(), because the rebuild
// and the edit handler are both given this string.
const QString kName = QString::fromUtf8("浸润线名称");

// Scene y grows downwards, so the elevation is the negated y: y = -12.5 reads "12.50".
QString level(QPointF p)
{
    // 0.0 - y keeps a level of 0 from reading "-0.00".
    return QString::number(0.0 - p.y(), 'f', 2);
}

} // namespace

GvCadItem53_SlopeSeepLine::GvCadItem53_SlopeSeepLine(QString name, QGraphicsView* view)
    : GvSlopeWaterLine(name, view)
{
    itemType = 53;
    itemName = QString::fromUtf8("稳定计算浸润线");
    leftExtension = 7 * textHeight;
    // make() places one label per end and hides them all when it finds fewer than two.
    addTextItems(2);
    makeProperty();
}

// Both leaders point away from the line whichever way the nodes run. With lengths 7 and 5, nodes
// from x = 0 to x = 100 put the marks at -7 and 105; nodes from 100 to 0 put them at 107 and -5.
// Equal x counts as left to right.
QPainterPath GvCadItem53_SlopeSeepLine::makePath_symbol(QList<QPointF>& nodes, double left,
                                                        double right, double size)
{
    if (nodes.isEmpty())
        return QPainterPath();
    const QPointF first = nodes.first();
    const QPointF last = nodes.last();
    const double d = first.x() > last.x() ? -1.0 : 1.0;
    QPainterPath path =
        path_levelMark(first, QPointF(first.x() - d * left, first.y()), size, true);
    path.addPath(path_levelMark(last, QPointF(last.x() + d * right, last.y()), size, true));
    return path;
}

// ---------------------------------------------------------------- record

void GvCadItem53_SlopeSeepLine::stream_save(QDataStream* s) const
{
    // The left length goes before the right one, after the base record; stream_read() depends on
    // this order.
    GvCadItem::stream_save(s);
    *s << leftExtension << rightExtension;
}

// The lengths are read into locals and assigned only after both checks, so a bad pair leaves the
// current leaders as they were, although the base part has been read by then.
bool GvCadItem53_SlopeSeepLine::stream_read(QDataStream* s)
{
    if (!GvCadItem::stream_read(s))
        return false;
    double left = 0;
    double right = 0;
    *s >> left >> right;
    // The status is tested before the values, since a truncated record yields zeros that look like
    // ordinary lengths.
    if (!GvStream::ok(*s))
        return false;
    if (!inRange(left) || !inRange(right)) {
        setReadFault(QStringLiteral("its leader lengths %1 and %2 lie outside the drawing's range")
                         .arg(left)
                         .arg(right));
        // The stream is marked as well, so that code looking only at its status also sees the
        // failure.
        s->setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    leftExtension = left;
    rightExtension = right;
    return true;
}

// ---------------------------------------------------------------- rebuild

void GvCadItem53_SlopeSeepLine::make()
{
    // 1.-3. Name, left-to-right order, edges.
    gvslope::makeWaterLine(*this, kName, lineName);

    // 4. Grips: the nodes, then both leader ends.
    dragGrips = nodes;
    if (!nodes.isEmpty()) {
        dragGrips << QPointF(nodes.first().x() - leftExtension, nodes.first().y())
                  << QPointF(nodes.last().x() + rightExtension, nodes.last().y());
    }

    // 5.-7. Path with the water-level marks.
    symbolPath = makePath_symbol(nodes, leftExtension, rightExtension, 0.75 * textHeight);
    // The marks go into a copy: path stays the bare polyline, while the item's Qt path covers
    // both.
    QPainterPath shape = path;
    shape.addPath(symbolPath);
    setPath(shape);
    snapNodesChanged();

    // 8. Levels of both ends, the name after the higher one (the right one
    //    when they read the same).
    if (nodes.isEmpty() || textItems.size() < 2) {
        for (QGraphicsTextItem* label : std::as_const(textItems))
            label->hide();
        update();
        return;
    }
    const QPointF first = nodes.first();
    const QPointF last = nodes.last();
    // The rounded texts are compared, not the coordinates: y = -10.001 and y = -10.004 both read
    // "10.00", so the name goes right. With y = -12 on the left and -10 on the right, the left end
    // is higher and reads "12.00" plus the name.
    QString left = level(first);
    QString right = level(last);
    if (left != right && first.y() < last.y())
        left += lineName;
    else
        right += lineName;
    const double h = textHeight;
    // An earlier make() without nodes may have hidden them.
    for (QGraphicsTextItem* label : std::as_const(textItems))
        label->show();
    placeTextItem(textItems.at(0), QPointF(first.x() - leftExtension + 0.5 * h, first.y()), left, h,
                  0, 0, 0);
    placeTextItem(textItems.at(1), QPointF(last.x() + rightExtension + 0.5 * h, last.y()), right, h,
                  0, 0, 0);
    update();
}

// ---------------------------------------------------------------- editing

void GvCadItem53_SlopeSeepLine::draging(int grip, QPointF point)
{
    // The leaders start at the first and the last node.
    const QList<QPointF> anchors =
        nodes.isEmpty() ? QList<QPointF>() : QList<QPointF>{nodes.first(), nodes.last()};
    gvslope::waterLinePreview(*this, grip, point, anchors);
}

void GvCadItem53_SlopeSeepLine::dragComplete(int grip, QPointF point)
{
    // The preview ends before the grip is checked, so a rejected grip doesn't leave it on screen.
    previewing = false;
    update();
    const int n = int(nodes.size());
    if (grip < 0 || grip > n + 1 || n == 0)
        return;
    // A leader grip changes only a length, measured outwards from its end node; the y of the
    // pointer is ignored. With the first node at x = 0 and the pointer at x = -12, leaderLength()
    // is given 12.
    if (grip < n)
        nodes[grip] = point;
    else if (grip == n)
        leftExtension = gvslope::leaderLength(nodes.first().x() - point.x(), textHeight);
    else
        rightExtension = gvslope::leaderLength(point.x() - nodes.last().x(), textHeight);
    make();
}

void GvCadItem53_SlopeSeepLine::propertyChanged(QString name)
{
    gvslope::waterLineEdited(*this, name, kName, lineName);
}

// ---------------------------------------------------------------- output

void GvCadItem53_SlopeSeepLine::makeProperty()
{
    props->setTableName(itemName);
    gvslope::addDisplayGroup(*this, QStringLiteral("0"), true);
    const gvitem::SheetAdder add{props};
    props->addGroup(QString::fromUtf8("计算"));
    add("加载步", 0, PropertyData::IntProperty);
    add("浸润线名称", lineName, PropertyData::TextProperty);
}

void GvCadItem53_SlopeSeepLine::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                      QWidget* widget)
{
    GvCadItem::paint(painter, option, widget);
    gvslope::paintWaterLine(*this, painter, symbolPath, Qt::white, dragGrips);
}
