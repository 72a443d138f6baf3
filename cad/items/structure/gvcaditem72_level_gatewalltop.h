#pragma once
// The top level of a sluice's piers: an elevation mark whose word is always "闸墩顶".
#include "gvcad2d_export.h"
#include "gvcaditem13_level.h"

class GVCAD2D_EXPORT GvCadItem72_Level_gateWallTop : public GvCadItem13_Level
{
    Q_OBJECT
public:
    GvCadItem72_Level_gateWallTop();
};
