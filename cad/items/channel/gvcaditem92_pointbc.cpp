/*
 * Registers item type 92, whose text value appears bare because its pattern is empty.
 */
#include "gvcaditem92_pointbc.h"

#include "gvcaditemregistry.h"

GV_REGISTER_CAD_ITEM(92, new GvCadItem92_PointBc(text));

GvCadItem92_PointBc::GvCadItem92_PointBc(QString value)
    : GvCadItem90_PointH({92, "断面边界条件", "水力边界条件", PropertyData::TextProperty, ""}, value)
{
}
