#pragma once
// A pile drawn as the anti-slide pile whose resistance goes to the load
// set as a horizontal resisting force.
#include "gvcad2d_export.h"
#include "gvcaditem56_slopepole.h"

class GVCAD2D_EXPORT GvCadItem561_pole : public GvCadItem56_SlopePole
{
    Q_OBJECT
public:
    explicit GvCadItem561_pole(QGraphicsView* view = nullptr);

    // One resisting point load at the first node: f τ A N in +x.
    void makeBcLoad(GvBcLoad* load) override;
    void makeProperty() override;
};
