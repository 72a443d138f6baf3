#pragma once
// An impermeable boundary of consolidation runs: a polyline with slanted
// ticks along it. Only its first segment is offered to edge picking.
#include "gvcad2d_export.h"
#include "gvcaditem4_pline.h"

class GVCAD2D_EXPORT GvCadItem481_UndrainBc : public GvCadItem4_PLine
{
    Q_OBJECT
public:
    explicit GvCadItem481_UndrainBc(QGraphicsView* view = nullptr);
    // The polyline and, per segment, count = int(length / s + 2) ticks of
    // length s at the segment angle + 225 degrees, at t = j / (count - 1)
    // for j = 1 .. count - 1.
    void make() override;
    void makeProperty() override;
};
