#include "gvcaditem11_rectzone.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvoutlinetools.h"
#include "propertydata.h"

GV_REGISTER_CAD_ITEM(11, new GvCadItem11_RectZone(nullptr));

GvCadItem11_RectZone::GvCadItem11_RectZone(QGraphicsView* view)
    : GvCadItem(view)
{
    itemType = 11;
    itemName = QString::fromUtf8("四边形分区");
    minNodes = 2;
    maxNodes = 2;
    layerTag = QString::fromUtf8("分区");
    makeProperty();
}

QPainterPath GvCadItem11_RectZone::makePath(QList<QPointF>& points)
{
    return gvoutline::closedPath(points);
}

void GvCadItem11_RectZone::make()
{
    gvitem::makeZoneOutline(*this, makePath(nodes));
    update();
}

void GvCadItem11_RectZone::drawing(QPointF& mouse)
{
    gvitem::drawRectPreview(*this, mouse);
}

bool GvCadItem11_RectZone::Drawing_AddNode(double x, double y)
{
    return gvitem::appendNode(*this, QPointF(x, y));
}

bool GvCadItem11_RectZone::drawComplete()
{
    return gvitem::finishRectDrawing(*this);
}

void GvCadItem11_RectZone::draging(int node, QPointF point)
{
    gvitem::dragPreview(*this, node, point, makePath);
}

void GvCadItem11_RectZone::dragComplete(int node, QPointF point)
{
    gvitem::dragFinish(*this, node, point);
}

QList<QPointF> GvCadItem11_RectZone::GetCoor(bool yUp)
{
    return gvoutline::closedRing(GvCadItem::GetCoor(yUp));
}

void GvCadItem11_RectZone::makeProperty()
{
    props->setTableName(itemName);
    const gvitem::SheetAdder add{props};
    props->addGroup(QString::fromUtf8("显示"));
    add("层名", QString("0"), PropertyData::LayerProperty);
    add("线宽", lineWidth, PropertyData::IntProperty);
    add("透明", transparency, PropertyData::IntProperty);
    gvitem::addZoneCalcGroup(props);
}

void GvCadItem11_RectZone::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                 QWidget* widget)
{
    GvCadItem::paint(painter, option, widget);
    if (isSelected())
        gvoutline::paintGrips(painter, gripPen, nodes);
}
