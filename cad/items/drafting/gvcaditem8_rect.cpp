/*
 * Turns a node list into an outline and hands mouse input to shared helpers. make() derives both
 * the path and the edges from the same nodes, so it has to run again after they change. Drag
 * previews build their path through the same makePath(), so they show the shape a drop would give.
 */
#include "gvcaditem8_rect.h"

#include "gvcaditem4_pline.h"
#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvoutlinetools.h"
#include "propertydata.h"

GV_REGISTER_CAD_ITEM(8, new GvCadItem8_Rect(nullptr));

GvCadItem8_Rect::GvCadItem8_Rect(QGraphicsView* view)
    : GvCadItem(view)
{
    itemType = 8;
    itemName = QString::fromUtf8("四边形");
    // Two clicks are enough as input; the outline kept afterwards has four nodes, so these limits
    // do not describe the finished item.
    minNodes = 2;
    maxNodes = 2;
    closed = true;
    // Called from the constructor, this runs GvCadItem8_Rect's own version even when a subclass
    // overrides it.
    makeProperty();
}

QPainterPath GvCadItem8_Rect::makePath(QList<QPointF>& points, bool closed)
{
    return GvCadItem4_PLine::makePath(points, closed);
}

void GvCadItem8_Rect::make()
{
    path = makePath(nodes, closed);
    setPath(path);
    edges = gvoutline::edgesOf(nodes, closed);
    update();
}

void GvCadItem8_Rect::drawing(QPointF& mouse)
{
    gvitem::drawRectPreview(*this, mouse);
}

bool GvCadItem8_Rect::Drawing_AddNode(double x, double y)
{
    return gvitem::appendNode(*this, QPointF(x, y));
}

bool GvCadItem8_Rect::drawComplete()
{
    return gvitem::finishRectDrawing(*this);
}

void GvCadItem8_Rect::draging(int node, QPointF point)
{
    gvitem::dragPreview(*this, node, point,
                        [this](QList<QPointF>& p) { return makePath(p, closed); });
}

void GvCadItem8_Rect::dragComplete(int node, QPointF point)
{
    gvitem::dragFinish(*this, node, point);
}

QList<QPointF> GvCadItem8_Rect::GetCoor(bool yUp)
{
    return gvoutline::closedRing(GvCadItem::GetCoor(yUp));
}

void GvCadItem8_Rect::makeProperty()
{
    gvitem::startLineSheet(*this);
}

void GvCadItem8_Rect::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                            QWidget* widget)
{
    GvCadItem::paint(painter, option, widget);
    if (isSelected())
        gvoutline::paintGrips(painter, gripPen, nodes);
}
