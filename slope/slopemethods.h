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
