/*
 * Registers item type 49, which borrows the polygon's outline but defines its own calculation
 * properties and, unlike the polygon, leaves GetCoor to its base class.
 */
#include "gvcaditem49_rwall.h"

#include "gvcaditem10_polygon.h"
#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "propertydata.h"

GV_REGISTER_CAD_ITEM(49, new GvCadItem49_RWall(nullptr));

GvCadItem49_RWall::GvCadItem49_RWall(QGraphicsView* view)
    : GvZoneItem(view, makePath)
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
    // Forwarding keeps the two-node preview segment and the closing edge the same as the
    // polygon's.
    return GvCadItem10_Polygon::makePath(points);
}

void GvCadItem49_RWall::makeProperty()
{
    addZoneDisplayGroup();
    const gvitem::SheetAdder add{props};
    // This group is built here, not by addZoneCalcGroup, so changes to that helper do not reach
    // the wall.
    props->addGroup(QString::fromUtf8("计算"));
    add("材料名", QString(), PropertyData::NamedColorProperty);
    // Text until edited; readers take them as real numbers.
    add("墙后摩擦角(度)", QString("0"), PropertyData::RealProperty);
    add("建基面摩擦角(度)", QString("30"), PropertyData::RealProperty);
}
