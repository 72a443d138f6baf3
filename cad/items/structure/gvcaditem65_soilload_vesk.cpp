/*
 * Passes the face and the seismic coefficient to the inherited computeLoads with its combined flag
 * set; the rest is inherited.
 */
#include "gvcaditem65_soilload_vesk.h"

#include "gvcaditemregistry.h"

GV_REGISTER_CAD_ITEM(65, new GvCadItem65_soilLoad_vesk());

GvCadItem65_soilLoad_vesk::GvCadItem65_soilLoad_vesk() : GvCadItem64_soilLoad_Coulomb(nullptr)
{
    itemType = 65;
    setItemName(QString::fromUtf8("主动土压力(组合法)"));
}

void GvCadItem65_soilLoad_vesk::makeLoadsOnSeg(QList<QPointF> face, double a)
{
    computeLoads(face, a, true);
}
