#pragma once
// A horizontal range in which slip surfaces of the slope search may enter
// or leave the slope: a horizontal dimension labelled "搜索范围". The slope
// analysis reads the x of its first two nodes.
#include "gvcad2d_export.h"
#include "gvcaditem6_dimx.h"

class GVCAD2D_EXPORT GvCadItem52_SlopeSearchDim : public GvCadItem6_DimX
{
    Q_OBJECT
public:
    explicit GvCadItem52_SlopeSearchDim(QGraphicsView* view = nullptr);

    void makeProperty() override;
};
