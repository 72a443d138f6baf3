/*
 * Fits one text between two nodes on a horizontal line and can underline it. Clicks and finished
 * drags change the nodes; make() then reads the text and underline setting from the property
 * sheet, puts the nodes in order and has setTextItem() scale the text to the gap. A running drag
 * works on a copy of the nodes but moves the real text item, so dragComplete() ends in make()
 * whether the drop is accepted or refused.
 */
#include "gvcaditem0_text.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvoutlinetools.h"
#include "propertydata.h"

#include <QDataStream>
#include <QFont>
#include <QGraphicsTextItem>
#include <QPainter>

GV_REGISTER_CAD_ITEM(0, new GvCadItem0_Text(text));

GvCadItem0_Text::GvCadItem0_Text()
    : GvTextLineItem()
{
    init();
}

GvCadItem0_Text::GvCadItem0_Text(QString text)
    : GvTextLineItem(text)
{
    init();
}

GvCadItem0_Text::GvCadItem0_Text(QString text, QPointF first, QPointF second)
    : GvTextLineItem(text)
{
    init();
    // The nodes are kept as given here; ordering, levelling and text placement wait for make().
    nodes.append(first);
    nodes.append(second);
}

void GvCadItem0_Text::init()
{
    itemType = 0;
    itemName = QString::fromUtf8("文字");
    minNodes = 2;
    maxNodes = 2;
    textFollowsColor = true;
    addTextItems(1);
    makeProperty();
}

void GvCadItem0_Text::moveDown(double d)
{
    if (textItems.isEmpty())
        return;
    // The width, not the height: callers step titles by fractions of their width.
    const double w = textItems.first()->sceneBoundingRect().width();
    // With a placed width of 100 and d = 0.5 both nodes go down by 50. The width is that of the
    // last placement, so the text has to be placed before this call.
    for (QPointF& n : nodes)
        n.ry() += d * w;
    make();
}

void GvCadItem0_Text::stream_save(QDataStream* s) const
{
    // stream_read() takes the fields in this same order: base data, text, shift.
    GvCadItem::stream_save(s);
    *s << text << vPosition;
}

bool GvCadItem0_Text::stream_read(QDataStream* s)
{
    if (!GvCadItem::stream_read(s))
        return false;
    QString t;
    double v = 0.0;
    *s >> t >> v;
    // The status is tested first so that a stream that ended early is not reported as a range
    // fault.
    if (s->status() == QDataStream::Ok && !inRange(v)) {
        setReadFault(QStringLiteral("its text shift lies outside the drawing's range"));
        s->setStatus(QDataStream::ReadCorruptData);
    }
    if (s->status() != QDataStream::Ok)
        return false;
    // Assigned only after all checks, so a failed read leaves the old text and shift in place.
    text = t;
    vPosition = v;
    return true;
}

void GvCadItem0_Text::setTextItem(QGraphicsTextItem* item, QPointF p0, QPointF p1)
{
    QFont font;
    font.setPointSize(20);
    font.setLetterSpacing(QFont::PercentageSpacing, 95);
    item->setFont(font);
    item->setDefaultTextColor(textColor);
    // Transform and scale are reset before measuring; otherwise the scale of the previous
    // placement would enter w and h.
    item->setTransform(QTransform());
    item->setPos(p0);
    item->setPlainText(text);
    item->setScale(1.0);

    const QPolygonF box = item->mapToScene(item->boundingRect());
    const double w = QLineF(box[0], box[1]).length();
    const double h = QLineF(box[0], box[3]).length();
    // A text 80 wide and 30 high with nodes 40 apart gets s = 0.5; without a shift its top then
    // lies 0.88 * 30 * 0.5 = 13.2 above the line. p0 must be the left node, since a negative s
    // would mirror the text.
    const double s = w > 0.0 ? (p1.x() - p0.x()) / w : 0.0;
    item->setScale(s);
    // The node line lies at 88 % of the text height below its top.
    item->setPos(p0.x(), p0.y() - (0.88 + vPosition) * h * s);
}

void GvCadItem0_Text::make()
{
    text = props->GetValue(QString::fromUtf8("文本"), text).toString();
    underline = props->GetValue(QString::fromUtf8("下划线"), underline).toBool();
    if (nodes.size() < 2) {
        path = QPainterPath();
        setPath(path);
        return;
    }
    // Swapping comes before levelling, so the left node sets the height: (10,5) and (2,9) become
    // (2,9) and (10,9).
    if (nodes[0].x() > nodes[1].x())
        nodes.swapItemsAt(0, 1);
    nodes[1].setY(nodes[0].y());
    if (!textItems.isEmpty())
        setTextItem(textItems.first(), nodes[0], nodes[1]);
    QPainterPath outline;
    if (underline) {
        outline.moveTo(nodes[0]);
        outline.lineTo(nodes[1]);
    }
    path = outline;
    setPath(path);
}

void GvCadItem0_Text::drawing(QPointF& mouse)
{
    if (nodes.isEmpty())
        return;
    QList<QPointF> points = nodes;
    points.append(QPointF(mouse.x(), nodes[0].y()));
    path = path_polyline(points, false);
    setPath(path);
    update();
}

bool GvCadItem0_Text::Drawing_AddNode(double x, double y)
{
    if (!nodes.isEmpty()) {
        const QPointF last = nodes.last();
        // An equal x is refused even far above or below, because levelling would leave the text no
        // width.
        if (QLineF(last, QPointF(x, y)).length() < gvoutline::nodeTolerance || x == last.x())
            return false;
    }
    if (nodes.size() >= maxNodes)
        return true;
    if (nodes.isEmpty())
        nodes.append(QPointF(x, y));
    else
        nodes.append(QPointF(x, nodes[0].y()));
    // False also follows an accepted first node; true means that both nodes are set.
    return nodes.size() == maxNodes;
}

void GvCadItem0_Text::draging(int node, QPointF point)
{
    if (node < 0 || node >= nodes.size() || nodes.size() < 2)
        return;
    QList<QPointF> copy = nodes;
    if (node != 0) {
        copy[node] = point;
    } else {
        copy[0] = point;
        // Node 0 carries the whole text along: with x at 0 and 10, a drag to 3 puts node 1 at 13.
        // Its height follows in the levelling below.
        copy[1].setX(point.x() - nodes[0].x() + nodes[1].x());
    }
    // If node 1 is dragged past node 0 it becomes the left one, and its height then counts for
    // both.
    if (copy[0].x() > copy[1].x())
        copy.swapItemsAt(0, 1);
    copy[1].setY(copy[0].y());
    if (!textItems.isEmpty())
        setTextItem(textItems.first(), copy[0], copy[1]);
    previewPath = path_polyline(copy, false);
    previewing = true;
    update();
}

void GvCadItem0_Text::dragComplete(int node, QPointF point)
{
    previewing = false;
    if (node < 0 || node >= nodes.size() || nodes.size() < 2 || gvoutline::nearAny(nodes, point)) {
        // The preview moved the text; put it back where the nodes say.
        make();
        update();
        return;
    }
    if (node != 0) {
        nodes[node] = point;
    } else {
        // Node 1 goes first because it needs the old x of node 0.
        nodes[1].setX(point.x() - nodes[0].x() + nodes[1].x());
        nodes[0] = point;
    }
    make();
    update();
}

void GvCadItem0_Text::makeProperty()
{
    gvitem::startLineSheet(*this);
    const gvitem::SheetAdder add{props};
    // make() reads the values back under these two names, so they must change together.
    add("下划线", underline, PropertyData::CheckProperty);
    add("文本", text, PropertyData::TextProperty);
}
