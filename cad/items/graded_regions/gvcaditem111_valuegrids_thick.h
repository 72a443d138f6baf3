#pragma once
// A graded value region of the model thickness: the seepage analysis gives
// every mesh node inside it the thickness of the region.
#include "gvcad2d_export.h"
#include "gvcaditem110_valuegrids.h"

class GVCAD2D_EXPORT GvCadItem111_ValueGrids_Thick : public GvCadItem110_ValueGrids
{
    Q_OBJECT
public:
    explicit GvCadItem111_ValueGrids_Thick(QGraphicsView* view = nullptr);
};
