#pragma once
// A horizontal range excluded from the slope search: a dashed horizontal
// dimension labelled "不搜索范围". The slope analysis reads the x of its
// first two nodes.
#include "gvcad2d_export.h"
#include "gvcaditem6_dimx.h"

class GVCAD2D_EXPORT GvCadItem58_SlopeSearchDimNot : public GvCadItem6_DimX
{
    Q_OBJECT
public:
    explicit GvCadItem58_SlopeSearchDimNot(QGraphicsView* view = nullptr);

    void makeProperty() override;
};
