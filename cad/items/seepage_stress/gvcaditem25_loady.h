#pragma once
// A vertical distributed load: the node values (kPa) act vertically per
// unit of horizontal projection. Its resultant, with the partial factor,
// is shown read-only in the sheet group "合力(只读)".
#include "gvcad2d_export.h"
#include "gvcaditem21_loadq.h"

class GVCAD2D_EXPORT GvCadItem25_Loady : public GvCadItem21_Loadq
{
    Q_OBJECT
public:
    explicit GvCadItem25_Loady(QGraphicsView* view = nullptr);

    // Normal f q c² and tangential f q c s per segment (c, s its direction
    // cosines in model coordinates): vertical, f q per unit of horizontal
    // projection.
    void getLoad(LoadOnSegs& load) override;
    // The vertical diagram, then the resultant in the sheet.
    void make() override;
};
