/*
 * Registers item type 10 and hands the static makePath to GvZoneItem as the builder of its
 * outline.
 */
#include "gvcaditem10_polygon.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvoutlinetools.h"
#include "propertydata.h"

GV_REGISTER_CAD_ITEM(10, new GvCadItem10_Polygon(nullptr));

GvCadItem10_Polygon::GvCadItem10_Polygon(QGraphicsView* view)
    : GvZoneItem(view, makePath)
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

QList<QPointF> GvCadItem10_Polygon::GetCoor(bool yUp)
{
    // The base class is named on purpose: a plain GetCoor(yUp) would call this override again
    // without end. Nodes A, B, C come back as A, B, C, A.
    return gvoutline::closedRing(GvCadItem::GetCoor(yUp));
}

void GvCadItem10_Polygon::makeProperty()
{
    addZoneDisplayGroup();
    gvitem::addZoneCalcGroup(props);
}
