/*
 * Keeps a chain of nodes and derives from it the drawn path and the edge list. Nodes arrive by
 * clicks or in bulk through SetNodes1(), and make() then rebuilds path and edges. Previews use the
 * same makePath() and closed flag, so they match the finished shape.
 */
#include "gvcaditem4_pline.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvoutlinetools.h"
#include "propertydata.h"

#include <algorithm>

GV_REGISTER_CAD_ITEM(4, new GvCadItem4_PLine(nullptr));

GvCadItem4_PLine::GvCadItem4_PLine(QGraphicsView* view)
    : GvCadItem(view)
{
    itemType = 4;
    itemName = QString::fromUtf8("多段线");
    minNodes = 2;
    maxNodes = 9999;
    closed = false;
    // During construction this call reaches this class's version even for a derived object, so a
    // derived class has to build its own sheet itself.
    makeProperty();
}

QPainterPath GvCadItem4_PLine::makePath(QList<QPointF>& points, bool closed)
{
    return path_polyline(points, closed);
}

// A yFactor of -1 turns y-up input into scene coordinates. With xs {1, 2, 3}, ys {4, 5} and xScale
// 10 the nodes become (10, -4) and (20, -5); the third x is dropped.
void GvCadItem4_PLine::SetNodes1(const QList<double>& xs, const QList<double>& ys, double xScale,
                                 int yFactor)
{
    // A y list shorter than the x list must not be read past its end.
    const qsizetype n = std::min(xs.size(), ys.size());
    nodes.clear();
    for (qsizetype i = 0; i < n; ++i)
        nodes.append(QPointF(xScale * xs[i], yFactor * ys[i]));
    make();
}

void GvCadItem4_PLine::make()
{
    path = makePath(nodes, closed);
    setPath(path);
    // Uses the same nodes and flag as the path, so the two stay in step.
    edges = gvoutline::edgesOf(nodes, closed);
}

void GvCadItem4_PLine::drawing(QPointF& mouse)
{
    gvitem::drawPreview(*this, mouse, [this](QList<QPointF>& p) { return makePath(p, closed); });
}

bool GvCadItem4_PLine::Drawing_AddNode(double x, double y)
{
    return gvitem::appendNode(*this, QPointF(x, y), gvitem::AddEdge);
}

bool GvCadItem4_PLine::drawComplete()
{
    return gvitem::finishDrawing(*this);
}

void GvCadItem4_PLine::draging(int node, QPointF point)
{
    gvitem::dragPreview(*this, node, point,
                        [this](QList<QPointF>& p) { return makePath(p, closed); });
}

void GvCadItem4_PLine::dragComplete(int node, QPointF point)
{
    gvitem::dragFinish(*this, node, point);
}

QList<QString> GvCadItem4_PLine::GetAutoCadCommands()
{
    return {autoCadCommand_pline2d(color, lineWidth, GetCoor(false))};
}

void GvCadItem4_PLine::makeProperty()
{
    gvitem::startLineSheet(*this);
}

void GvCadItem4_PLine::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                             QWidget* widget)
{
    GvCadItem::paint(painter, option, widget);
    if (isSelected())
        gvoutline::paintGrips(painter, gripPen, nodes);
}
