/*
 * Registers item type 91, a discharge label that differs from its base only in kind.
 */
#include "gvcaditem91_pointq.h"

#include "gvcaditemregistry.h"

GV_REGISTER_CAD_ITEM(91, new GvCadItem91_PointQ(text));

GvCadItem91_PointQ::GvCadItem91_PointQ(QString value)
    : GvCadItem90_PointH({91, "断面流量", "断面流量(m3/s)", PropertyData::RealProperty, "Q=%1(m3/s)"},
                         value)
{
}
