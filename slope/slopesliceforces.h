#pragma once
// Forces and base strength of one slice for one water state. kN per metre
// run, kPa, degrees. Horizontal forces are positive in the sliding direction.
#include "gvslopestability_export.h"

#include <QStringList>

struct GVSLOPESTABILITY_EXPORT slopeSliceForces
{
    double outsideWaterLevel = 0;
    bool underwater = false;         // base in the saturated zone: underwater strength
    double porePressure = 0;
    double excessPorePressure = 0;   // u'
    double effectiveWeight = 0;      // natural above, buoyant below the water
    double seepWaterWeight = 0;      // water column on the base
    double incrementWeight = 0;      // newly filled layers; drawdown: weight change
    double grossWeight = 0;          // saturated below the water; for the seismic force
    double seepForceX = 0;
    double seepForceY = 0;
    double seepForceBaseMoment = 0;
    double seepForceMoment = 0;
    double seepForceNodal[8][2] = {};
    double seismicH = 0;
    double seismicV = 0;
    double seismicBaseMoment = 0;
    double seismicMoment = 0;
    double seismicNodal[8][2] = {};
    double cohesion = 0;
    double frictionAngle = 0;
    double tanPhi = 0;
    double poreCoefficient = 0;
    double verticalStress = 0;
    double normalStress = 0;
    double minorStress = 0;
    double resistingForce = 0;
    double slidingForce = 0;

    // The 24 cells of the slice mechanics table, aligned to width 12.
    QStringList tableRow() const;
};
