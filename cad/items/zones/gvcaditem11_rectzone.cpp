/*
 * Registers item type 11, a zone whose drawing steps are delegated to the shared gvitem rectangle
 * helpers, while the finished outline and its coordinate ring come from gvoutline.
 */
#include "gvcaditem11_rectzone.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvoutlinetools.h"
#include "propertydata.h"

GV_REGISTER_CAD_ITEM(11, new GvCadItem11_RectZone(nullptr));

GvCadItem11_RectZone::GvCadItem11_RectZone(QGraphicsView* view)
    : GvZoneItem(view, makePath)
{
    itemType = 11;
    itemName = QString::fromUtf8("四边形分区");
    // These limits count the two corners clicked while drawing, not the four nodes of the finished
    // zone.
    minNodes = 2;
    maxNodes = 2;
    layerTag = QString::fromUtf8("分区");
    makeProperty();
}

QPainterPath GvCadItem11_RectZone::makePath(QList<QPointF>& points)
{
    // There is no two-node case as in the polygon, because the preview goes through
    // drawRectPreview.
    return gvoutline::closedPath(points);
}

void GvCadItem11_RectZone::make()
{
    GvZoneItem::make();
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

QList<QPointF> GvCadItem11_RectZone::GetCoor(bool yUp)
{
    // Four corners give five points, the last equal to the first.
    return gvoutline::closedRing(GvCadItem::GetCoor(yUp));
}

void GvCadItem11_RectZone::makeProperty()
{
    addZoneDisplayGroup();
    gvitem::addZoneCalcGroup(props);
}
