#pragma once
// Earth pressure by the combined method: a face segment that looks upward
// with soil resting on it carries the weight of the soil column above it
// plus the lateral pressure on a vertical plane; every other segment
// Coulomb's pressure on the face itself. No seismic increment.
#include "gvcad2d_export.h"
#include "gvcaditem64_soilload_coulomb.h"

class GVCAD2D_EXPORT GvCadItem65_soilLoad_vesk : public GvCadItem64_soilLoad_Coulomb
{
    Q_OBJECT
public:
    GvCadItem65_soilLoad_vesk();

    void makeLoadsOnSeg(QList<QPointF> face, double a) override;
};
