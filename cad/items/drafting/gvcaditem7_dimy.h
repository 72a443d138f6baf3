#pragma once
// Vertical dimension: the horizontal dimension in mode 2, its label turned
// to read upwards.
#include "gvcad2d_export.h"
#include "gvcaditem6_dimx.h"

class GVCAD2D_EXPORT GvCadItem7_DimY : public GvCadItem6_DimX
{
    Q_OBJECT
public:
    explicit GvCadItem7_DimY(QGraphicsView* view = nullptr);
    ~GvCadItem7_DimY() override;
};
