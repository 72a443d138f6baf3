#pragma once
// Active earth pressure on a vertical wall by Rankine's coefficient for a
// sloping fill, acting parallel to the fill surface.
#include "gvcad2d_export.h"
#include "gvcaditem64_soilload_coulomb.h"

class GVCAD2D_EXPORT GvCadItem66_soilLoad_Rankine : public GvCadItem64_soilLoad_Coulomb
{
    Q_OBJECT
public:
    GvCadItem66_soilLoad_Rankine();
};
