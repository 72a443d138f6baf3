/*
 * Draws an elevation mark and labels it with the height of its first node. make(), drawing() and
 * draging() all go through makePath(), which levels the second node and lets makeLevel() build the
 * outline and rewrite the label. The label item is shared by preview and finished mark, so a drag
 * changes it at once and dragComplete() has to end in make(). The sheet supplies the word only
 * while itemType is 13.
 */
#include "gvcaditem13_level.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvoutlinetools.h"
#include "gvtextplacement.h"
#include "propertydata.h"

#include <QGraphicsTextItem>

GV_REGISTER_CAD_ITEM(13, new GvCadItem13_Level());

namespace {

const QString kWord = QString::fromUtf8("文本");

} // namespace

GvCadItem13_Level::GvCadItem13_Level()
    : GvCadItem(nullptr)
{
    // Set before makeProperty(), which tests the type to decide whether the sheet gets a word row.
    itemType = 13;
    itemName = QString::fromUtf8("高程标注");
    minNodes = 2;
    maxNodes = 2;
    addTextItems(1);
    makeProperty();
}

QPainterPath GvCadItem13_Level::makeLevel(QPointF p0, QPointF p1, QGraphicsTextItem* label,
                                          double size, QString word)
{
    // 1. Leader and triangle.
    QPainterPath path = path_levelMark(p0, p1, 0.66 * size, false);

    // 2. Model elevation of the marked point; 0.0 - y keeps a level of 0
    //    from reading "-0.00".
    QString text = QString::number(0.0 - p0.y(), 'f', 2);
    // A marked point at y = -3.5 with the word "A" reads "3.50,A"; without a word the comma goes
    // too.
    if (!word.isEmpty())
        text += QLatin1Char(',') + word;

    // 3. Standing on the level line, half a text height right of the tip.
    placeTextItem(label, QPointF(p1.x() + size / 2, p1.y()), text, size, 0, 0, 0);
    return path;
}

QPainterPath GvCadItem13_Level::makePath(QList<QPointF>& points, QGraphicsTextItem* label,
                                         double size, QString word)
{
    // Returns before the label is touched, so it keeps its last text and place.
    if (points.size() < 2)
        return QPainterPath();
    // Changes the caller's list: make() passes the nodes themselves and so levels them for good,
    // while the previews pass copies.
    points[1].setY(points[0].y());
    return makeLevel(points[0], points[1], label, size, word);
}

void GvCadItem13_Level::make()
{
    // Other types have no such row, and reading it would replace the word set by their constructor
    // with an empty one. Trimming makes a word of blanks count as none.
    if (itemType == 13)
        levelText = props->GetValue(kWord, QString()).toString().trimmed();
    QGraphicsTextItem* label = textItems.isEmpty() ? nullptr : textItems.first();
    path = makePath(nodes, label, textHeight, levelText);
    setPath(path);
    // Taken after makePath() so that the edges follow the levelled nodes.
    edges = gvoutline::edgesOf(nodes, false);
}

void GvCadItem13_Level::drawing(QPointF& mouse)
{
    // With minNodes at 2, one placed node is enough, as the mouse stands in for the second.
    if (nodes.size() + 1 < minNodes)
        return;
    QList<QPointF> points = nodes;
    points.append(mouse);
    QGraphicsTextItem* label = textItems.isEmpty() ? nullptr : textItems.first();
    path = makePath(points, label, textHeight, levelText);
    setPath(path);
    update();
}

bool GvCadItem13_Level::Drawing_AddNode(double x, double y)
{
    return gvitem::appendNode(*this, QPointF(x, y), gvitem::AddEdge);
}

void GvCadItem13_Level::dragNodes(QList<QPointF>& points, int node, QPointF point)
{
    if (node == 0) {
        // The offset is fixed before the loop, which moves points[0] itself. Dragging node 0 from
        // (0,0) to (2,3) takes a node at (8,0) to (10,3).
        const QPointF d = point - points[0];
        for (QPointF& p : points)
            p += d;
    } else {
        // The height given here does not last: makePath() sets node 1 back to the level of node 0.
        points[node] = point;
    }
}

bool GvCadItem13_Level::drawComplete()
{
    return gvitem::finishDrawing(*this);
}

void GvCadItem13_Level::draging(int node, QPointF point)
{
    if (node < 0 || node >= nodes.size())
        return;
    QList<QPointF> points = nodes;
    dragNodes(points, node, point);
    QGraphicsTextItem* label = textItems.isEmpty() ? nullptr : textItems.first();
    previewPath = makePath(points, label, textHeight, levelText);
    previewing = true;
    update();
}

void GvCadItem13_Level::dragComplete(int node, QPointF point)
{
    previewing = false;
    update();
    if (node < 0 || node >= nodes.size()) {
        // The preview moved the label: put it back with the mark.
        make();
        return;
    }
    // Works on the real nodes, where draging() used a copy; make() then levels them and rewrites
    // the label.
    dragNodes(nodes, node, point);
    make();
}

void GvCadItem13_Level::propertyChanged(QString name)
{
    gvitem::remakeOnEdit(*this, name, {kWord});
}

void GvCadItem13_Level::makeProperty()
{
    props->setTableName(itemName);
    const gvitem::SheetAdder add{props};
    props->addGroup(QString::fromUtf8("显示"));
    add("层名", QString("0"), PropertyData::LayerProperty);
    add("线宽", lineWidth, PropertyData::IntProperty);
    add("颜色", color, PropertyData::ColorProperty);
    add("字高", textHeight, PropertyData::RealProperty);
    // The same condition as in make(), so the row exists exactly for the type that reads it.
    if (itemType == 13)
        add("文本", QString(), PropertyData::TextProperty);
}
