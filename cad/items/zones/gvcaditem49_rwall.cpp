#include "gvcaditem49_rwall.h"

#include "gvcaditem10_polygon.h"
#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvoutlinetools.h"
#include "propertydata.h"

GV_REGISTER_CAD_ITEM(49, new GvCadItem49_RWall(nullptr));

GvCadItem49_RWall::GvCadItem49_RWall(QGraphicsView* view)
    : GvCadItem(view)
{
    itemType = 49;
    itemName = QString::fromUtf8("挡土墙");
    minNodes = 3;
    maxNodes = 20000;
    // A wall stands out whatever the option defaults say.
    lineWidth = 3;
    transparency = 5;
    makeProperty();
}

QPainterPath GvCadItem49_RWall::makePath(QList<QPointF>& points)
{
    return GvCadItem10_Polygon::makePath(points);
}

void GvCadItem49_RWall::make()
{
    gvitem::makeZoneOutline(*this, makePath(nodes));
}

void GvCadItem49_RWall::drawing(QPointF& mouse)
{
    gvitem::drawPreview(*this, mouse, makePath);
}

bool GvCadItem49_RWall::Drawing_AddNode(double x, double y)
{
    return gvitem::appendNode(*this, QPointF(x, y), gvitem::AddEdge);
}

bool GvCadItem49_RWall::drawComplete()
{
    return gvitem::finishDrawing(*this);
}

void GvCadItem49_RWall::draging(int node, QPointF point)
{
    gvitem::dragPreview(*this, node, point, makePath);
}

void GvCadItem49_RWall::dragComplete(int node, QPointF point)
{
    gvitem::dragFinish(*this, node, point);
}

void GvCadItem49_RWall::makeProperty()
{
    props->setTableName(itemName);
    const gvitem::SheetAdder add{props};
    props->addGroup(QString::fromUtf8("显示"));
    add("层名", QString("0"), PropertyData::LayerProperty);
    add("线宽", lineWidth, PropertyData::IntProperty);
    add("透明", transparency, PropertyData::IntProperty);
    props->addGroup(QString::fromUtf8("计算"));
    add("材料名", QString(), PropertyData::NamedColorProperty);
    // Text until edited; readers take them as real numbers.
    add("墙后摩擦角(度)", QString("0"), PropertyData::RealProperty);
    add("建基面摩擦角(度)", QString("30"), PropertyData::RealProperty);
}

void GvCadItem49_RWall::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                QWidget* widget)
{
    GvCadItem::paint(painter, option, widget);
    if (isSelected())
        gvoutline::paintGrips(painter, gripPen, nodes);
}
