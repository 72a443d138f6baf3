#pragma once
// Limit-equilibrium safety factors of one cut slip surface for its job: the
// Swedish method (plain or with unit-weight substitution) and the simplified
// Bishop method. A result of 0 or more is a safety factor; 1e30 means the
// driving sum is negative; -1 the round limit; -10 a failed strength update.
#include "gvslopestability_export.h"

class slopeSlider;

// a: vertical seismic factor, 0, +1 or -1.
GVSLOPESTABILITY_EXPORT double swedishFs(slopeSlider& s, double a, bool substitution);
GVSLOPESTABILITY_EXPORT double bishopFs(slopeSlider& s, double a);

// With the vertical seismic option on and a vertical inertia force in the
// first slice, the method runs with the force up and down and keeps the
// smaller factor; otherwise it runs once without it.
GVSLOPESTABILITY_EXPORT double swedishFsVertical(slopeSlider& s, bool substitution);
GVSLOPESTABILITY_EXPORT double bishopFsVertical(slopeSlider& s);

// Least divisor of a base's normal force, cos a + tan(phi) sin a / F, where
// the base rises toward the toe. The normal force grows without bound as F
// falls toward tan(phi) tan|a|: a factor found with a divisor below this
// rests on that pole, not on the strength of the surface (the limit of
// Whitman and Bailey).
constexpr double leastToeDivisor = 0.2;

// The slice whose base rises toward the toe with the least normal-force
// divisor at F, when that divisor is below leastToeDivisor (into *divisor);
// -1 when there is none. The friction is the resistance record's; a
// drawdown job with total stress takes its normal forces from the weights
// and has no such divisor.
GVSLOPESTABILITY_EXPORT int weakToeSlice(const slopeSlider& s, double F, double* divisor);
