#include "gvcaditem10_polygon.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvoutlinetools.h"
#include "propertydata.h"

GV_REGISTER_CAD_ITEM(10, new GvCadItem10_Polygon(nullptr));

GvCadItem10_Polygon::GvCadItem10_Polygon(QGraphicsView* view)
    : GvCadItem(view)
{
    itemType = 10;
    itemName = QString::fromUtf8("多边形");
    minNodes = 3;
    maxNodes = 20000;
    makeProperty();
}

QPainterPath GvCadItem10_Polygon::makePath(QList<QPointF>& points)
{
    if (points.size() == 2)
        return path_polyline(points, false);
    return gvoutline::closedPath(points);
}

void GvCadItem10_Polygon::make()
{
    gvitem::makeZoneOutline(*this, makePath(nodes));
}

void GvCadItem10_Polygon::drawing(QPointF& mouse)
{
    gvitem::drawPreview(*this, mouse, makePath);
}

bool GvCadItem10_Polygon::Drawing_AddNode(double x, double y)
{
    return gvitem::appendNode(*this, QPointF(x, y), gvitem::AddEdge);
}

bool GvCadItem10_Polygon::drawComplete()
{
    return gvitem::finishDrawing(*this);
}

void GvCadItem10_Polygon::draging(int node, QPointF point)
{
    gvitem::dragPreview(*this, node, point, makePath);
}

void GvCadItem10_Polygon::dragComplete(int node, QPointF point)
{
    gvitem::dragFinish(*this, node, point);
}

QList<QPointF> GvCadItem10_Polygon::GetCoor(bool yUp)
{
    return gvoutline::closedRing(GvCadItem::GetCoor(yUp));
}

void GvCadItem10_Polygon::makeProperty()
{
    props->setTableName(itemName);
    const gvitem::SheetAdder add{props};
    props->addGroup(QString::fromUtf8("显示"));
    add("层名", QString("0"), PropertyData::LayerProperty);
    add("线宽", lineWidth, PropertyData::IntProperty);
    add("透明", transparency, PropertyData::IntProperty);
    gvitem::addZoneCalcGroup(props);
}

void GvCadItem10_Polygon::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                QWidget* widget)
{
    GvCadItem::paint(painter, option, widget);
    if (isSelected())
        gvoutline::paintGrips(painter, gripPen, nodes);
}
