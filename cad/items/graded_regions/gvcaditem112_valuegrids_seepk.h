#pragma once
// A graded value region of the permeability: in steady seepage the
// analysis takes kx and ky of the elements inside it from the region,
// varying linearly in the logarithm by default.
#include "gvcad2d_export.h"
#include "gvcaditem110_valuegrids.h"

class GVCAD2D_EXPORT GvCadItem112_ValueGrids_SeepK : public GvCadItem110_ValueGrids
{
    Q_OBJECT
public:
    explicit GvCadItem112_ValueGrids_SeepK(QGraphicsView* view = nullptr);
};
