/*
 * Keeps a vertical line of nodes and one sheet value per node in step, and turns both into a value
 * diagram. Drawing_AddNode appends a node together with its sheet entry, and make then rebuilds
 * path, edges and labels from the two. While the user draws or drags, makePath builds a temporary
 * diagram from a copy of the nodes, which stay unchanged until a click or a drop. Both load
 * functions are overridden so that the values never act as a load.
 */
#include "gvcaditem80_ailine.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvloaditemtools.h"
#include "gvoutlinetools.h"
#include "gvtextplacement.h"
#include "loadonsegs.h"
#include "propertydata.h"

#include <QGraphicsTextItem>
#include <QPainter>

#include <cmath>

GV_REGISTER_CAD_ITEM(80, new GvCadItem80_aiLine(nullptr));

namespace {

const QString kRatio = QString::fromUtf8("绘制比例");
const QString kValues = QString::fromUtf8("ai值");

} // namespace

GvCadItem80_aiLine::GvCadItem80_aiLine(QGraphicsView* view) : GvCadItem21_Loadq(view)
{
    itemType = 80;
    setItemName(QString::fromUtf8("地震分布系数ai"));
    minNodes = 4;
    maxNodes = 10;
    valuePrefix = QStringLiteral("ai");
    valuesAreLoad = false;
    editedText = -1;
    color = QColor(Qt::gray);
    // Comes last because it copies the caption and colour set above into the sheet.
    makeProperty();
}

double GvCadItem80_aiLine::defaultValue(int position)
{
    return position <= 2 ? 1.0 : position == 3 ? 2.0 : 4.0;
}

double GvCadItem80_aiLine::ratio() const
{
    const double r = gvloaditem::sheetNumber(props, kRatio);
    // A ratio of 0 would flatten the diagram onto its line, so 0.1 stands in for it.
    return r == 0 ? 0.1 : r;
}

QPainterPath GvCadItem80_aiLine::makePath(QList<QPointF>& points, bool)
{
    QList<double> values;
    // While drawing, the point under the mouse has no sheet entry yet; with 3 nodes it is i = 3
    // and takes the default of position 4, which is 4.
    for (int i = 0; i < points.size(); ++i)
        values << (i < nodes.size() ? gvloaditem::sheetNumber(props, varName(i))
                                    : defaultValue(i + 1));
    return path_valueDiagram(points, values, ratio());
}

void GvCadItem80_aiLine::getLoad(LoadOnSegs& load)
{
    load.clear();
}

void GvCadItem80_aiLine::make()
{
    // Labels are only added here, so there may be more of them than nodes.
    if (textItems.size() < nodes.size())
        addTextItems(int(nodes.size() - textItems.size()));
    const QList<double> values = getValues();
    const double r = ratio();
    path = path_valueDiagram(nodes, values, r);
    setPath(path);
    edges = gvoutline::edgesOf(nodes, false);
    placeValueLabels(values, r, 0);
    update();
}

void GvCadItem80_aiLine::drawing(QPointF& mouse)
{
    if (nodes.isEmpty())
        return;
    QList<QPointF> points = nodes;
    points.append(QPointF(nodes.first().x(), mouse.y()));
    path = makePath(points);
    setPath(path);
    update();
}

bool GvCadItem80_aiLine::Drawing_AddNode(double x, double y)
{
    if (!nodes.isEmpty() && gvoutline::nearLast(nodes, QPointF(x, y)))
        return false;
    // True tells the caller that the line is full; a click refused for lying on the last node
    // returns false, so drawing goes on.
    if (nodes.size() >= maxNodes)
        return true;
    const QPointF p = nodes.isEmpty() ? QPointF(x, y) : QPointF(nodes.first().x(), y);
    nodes.append(p);
    const int n = int(nodes.size());
    const QString group = props->isGroupName(kValues) ? kValues : QString();
    // The name counts from 0 and the default from 1: the third node has n = 3, uses varName(2) and
    // gets 2.
    props->addProperty(varName(n - 1), defaultValue(n), PropertyData::RealProperty, true, true,
                       group, true);
    if (n >= 2)
        edges.append(QLineF(nodes[n - 2], p));
    return n >= maxNodes;
}

QList<QPointF> GvCadItem80_aiLine::draggedNodes(int k, QPointF q) const
{
    QList<QPointF> points = nodes;
    if (k < 0 || k >= points.size())
        return points;
    // With nodes (2,0) and (2,5), dragging node 0 to (4,1) gives (4,1) and (4,5), while dragging
    // node 1 to (9,7) gives (2,7).
    if (k == 0) {
        for (QPointF& p : points)
            p.setX(q.x());
        points[0].setY(q.y());
    } else {
        points[k] = QPointF(points.first().x(), q.y());
    }
    return points;
}

void GvCadItem80_aiLine::draging(int node, QPointF point)
{
    if (node < 0 || node >= nodes.size())
        return;
    QList<QPointF> points = draggedNodes(node, point);
    previewPath = makePath(points);
    previewing = true;
    update();
}

void GvCadItem80_aiLine::dragComplete(int node, QPointF point)
{
    // The preview ends before the index check, so a cancelled drag with node -1 also clears it.
    previewing = false;
    update();
    if (node < 0 || node >= nodes.size())
        return;
    nodes = draggedNodes(node, point);
    make();
}

void GvCadItem80_aiLine::makeBcLoad(GvBcLoad*) {}

void GvCadItem80_aiLine::makeProperty()
{
    props->clear();
    props->setTableName(itemName);
    props->addGroup(QString::fromUtf8("显示"));
    const gvitem::SheetAdder add{props};
    add("层名", QString::fromUtf8("稳定计算"), PropertyData::LayerProperty);
    add("线宽", lineWidth, PropertyData::IntProperty);
    add("颜色", color, PropertyData::ColorProperty);
    add("字高", textHeight, PropertyData::RealProperty);
    add("名称", QString(), PropertyData::TextProperty);
    add("绘制比例", 3.0, PropertyData::RealProperty);
    // The group is added last and left empty; Drawing_AddNode fills it, so calling this again
    // drops the values entered so far.
    props->addGroup(kValues);
}

void GvCadItem80_aiLine::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                               QWidget* widget)
{
    GvCadItem::paint(painter, option, widget);
    if (!isSelected() || nodes.isEmpty())
        return;
    gvoutline::paintGrips(painter, gripPen, nodes.mid(1));
    const double scale = painter->worldTransform().m11();
    // Dividing by the view scale keeps the square 10 pixels wide: at scale 5 it is 2 scene units.
    // The first node gets its own grip because dragging it shifts the whole line.
    const double s = scale != 0 ? 10 / std::abs(scale) : 10;
    painter->setPen(gripPen);
    painter->setBrush(QColor(255, 0, 0, 125));
    painter->drawRect(QRectF(nodes.first().x() - s / 2, nodes.first().y() - s / 2, s, s));
}
