#pragma once
// Passive earth pressure on a vertical wall, tan²(45 + φ/2), acting
// parallel to the fill surface; partial factor 0.3 by default.
#include "gvcad2d_export.h"
#include "gvcaditem64_soilload_coulomb.h"

class GVCAD2D_EXPORT GvCadItem67_soilLoad_Passive : public GvCadItem64_soilLoad_Coulomb
{
    Q_OBJECT
public:
    GvCadItem67_soilLoad_Passive();
};
