/*
 * Configures the inherited earth-pressure item for a two-node vertical wall; the method is chosen
 * before makeProperty rebuilds the sheet.
 */
#include "gvcaditem66_soilload_rankine.h"

#include "gvcaditemregistry.h"

GV_REGISTER_CAD_ITEM(66, new GvCadItem66_soilLoad_Rankine());

GvCadItem66_soilLoad_Rankine::GvCadItem66_soilLoad_Rankine() : GvCadItem64_soilLoad_Coulomb(nullptr)
{
    itemType = 66;
    setItemName(QString::fromUtf8("主动土压力(朗肯公式)"));
    minNodes = 2;
    maxNodes = 2;
    methodKind = 2;
    verticalWall = true;
    makeProperty();   // without the wall friction
}
