#pragma once
// The dam-base level of a slope-stability job, from which the seismic
// coefficients are distributed over the height: a level mark whose word is
// always "Slope基础高程". The slope analysis reads the y of its first node.
#include "gvcad2d_export.h"
#include "gvcaditem13_level.h"

class GVCAD2D_EXPORT GvCadItem57_SlopeBaseLevel : public GvCadItem13_Level
{
    Q_OBJECT
public:
    GvCadItem57_SlopeBaseLevel();
};
