// Weights, seepage and seismic forces of a seepage field, integrated over
// small cells of every soil layer.
#include "slopeslider.h"

int slopeSlider::seepageFieldForces(QStringView, slopeSliceForces*)
{
    return -1;
}
