/*
 * Shares drawing, dragging and painting among zones that differ in how their nodes become a path.
 * The path function given to the constructor serves make() as well as both previews, so the shape
 * shown during a drag follows the same rule as the finished one.
 */
#include "gvzoneitem.h"

#include "gvitemtools.h"
#include "gvoutlinetools.h"
#include "propertydata.h"

GvZoneItem::GvZoneItem(QGraphicsView* view, PathMaker outline)
    : GvCadItem(view)
    , outline(outline)
{
}

void GvZoneItem::make()
{
    // The function is called here on the stored nodes, while the previews pass it on for the
    // helper to call.
    gvitem::makeZoneOutline(*this, outline(nodes));
}

void GvZoneItem::drawing(QPointF& mouse)
{
    gvitem::drawPreview(*this, mouse, outline);
}

bool GvZoneItem::Drawing_AddNode(double x, double y)
{
    return gvitem::appendNode(*this, QPointF(x, y), gvitem::AddEdge);
}

bool GvZoneItem::drawComplete()
{
    return gvitem::finishDrawing(*this);
}

void GvZoneItem::draging(int node, QPointF point)
{
    gvitem::dragPreview(*this, node, point, outline);
}

void GvZoneItem::dragComplete(int node, QPointF point)
{
    gvitem::dragFinish(*this, node, point);
}

void GvZoneItem::addZoneDisplayGroup()
{
    // itemName has to be set before this call, as it becomes the table name.
    props->setTableName(itemName);
    const gvitem::SheetAdder add{props};
    props->addGroup(QString::fromUtf8("显示"));
    add("层名", QString("0"), PropertyData::LayerProperty);
    add("线宽", lineWidth, PropertyData::IntProperty);
    add("透明", transparency, PropertyData::IntProperty);
}

void GvZoneItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    GvCadItem::paint(painter, option, widget);
    if (isSelected())
        gvoutline::paintGrips(painter, gripPen, nodes);
}
