/*
 * Configures the inherited item for passive pressure, raising the cap on coefficient × cos α to
 * 1000, since passive coefficients exceed 1: φ = 30° gives tan²(60°) = 3.
 */
#include "gvcaditem67_soilload_passive.h"

#include "gvcaditemregistry.h"
#include "propertydata.h"

GV_REGISTER_CAD_ITEM(67, new GvCadItem67_soilLoad_Passive());

GvCadItem67_soilLoad_Passive::GvCadItem67_soilLoad_Passive() : GvCadItem64_soilLoad_Coulomb(nullptr)
{
    itemType = 67;
    setItemName(QString::fromUtf8("被动土压力"));
    minNodes = 2;
    maxNodes = 2;
    methodKind = 3;
    verticalWall = true;
    kaCap = 1000.0;
    makeProperty();   // without the wall friction
    GetProperty()->setPropertyValue_noSignal(QString::fromUtf8("分项系数"), 0.3);
}
