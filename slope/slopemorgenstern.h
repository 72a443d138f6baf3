#pragma once
// The Morgenstern-Price method over a prepared slice set: every slice is in
// horizontal and vertical force equilibrium and the sliding mass in moment
// equilibrium, with the inter-slice shear X = lambda f(x) E. It holds on
// any surface that keeps one x direction, circular or not.
//
// The slices are taken from the head of the mass to its toe. With the slice
// quantities along the base (b, alpha, tan phi, the vertical load V, the
// horizontal load H in the sliding direction, the base resistance at full
// strength C - U tan phi), the normal force eliminated by the vertical
// balance gives for the inter-slice force E_k on the toe side of slice k
//     E_k Phi_k = E_(k-1) Phi'_k + F T_k - R_k,   E at the head and toe 0,
//     T_k = H cos a + V sin a,   R_k = C - U tan phi + (V cos a - H sin a) tan phi,
//     Phi_k = F (cos a - lambda f_k sin a) + tan phi (sin a + lambda f_k cos a),
//     Phi'_k the same with f_(k-1),
// so F solves sum((F T_k - R_k) P_k) = 0 with P_k the products of
// Phi'_(j) / Phi_(j-1) toward the toe. The moments of the slices about
// their base middles, summed, leave
//     lambda = -sum(b tan a (E_(k-1) + E_k) + 2 H h) / sum(b (f_(k-1) E_(k-1) + f_k E_k)),
// h the height of H above the base. F and lambda are iterated in turn.
#include "gvslopestability_export.h"

class slopeSlider;

// Shape of the inter-slice shear over the surface.
enum class interSliceShape {
    Constant,   // f = 1: parallel inter-slice forces
    HalfSine,   // f = sin(pi (x - entry) / (exit - entry))
};

// Safety factor of the cut and prepared slice set, started from startFs
// (Bishop's factor); a is the vertical seismic factor (0, +1, -1). The
// angle's scale lambda of the solution goes to *lambda when given. Codes:
// -1 no solution (F and lambda did not settle, a slice's normal force has
// no positive divisor, or a base rising toward the toe leaves its normal or
// inter-slice force a divisor below leastToeDivisor at the root), with a
// message in errorText; -10 the strength update failed.
GVSLOPESTABILITY_EXPORT double morgensternPriceFs(slopeSlider& s, double startFs, double a, interSliceShape shape,
                                                  double* lambda = nullptr);
// With the vertical seismic option on and a vertical inertia force in the
// first slice, the method runs with the force up and down and keeps the
// smaller factor (a code when either run fails); otherwise it runs once.
GVSLOPESTABILITY_EXPORT double morgensternPriceFsVertical(slopeSlider& s, double startFs, interSliceShape shape);
