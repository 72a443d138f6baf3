#pragma once
// Beams, hinges and slip elements of the staged analysis.
//
// Beam: three-node straight Euler-Bernoulli beam (the mid node at the
// middle of the two end nodes); axial displacement quadratic, transverse
// displacement the quintic Hermite interpolation of the values and the
// rotations at the three nodes (so a cubic deflection, a linear moment,
// is exact). Degrees of freedom per node: x, y and the rotation
// (anticlockwise). N = EA du/dx (tension positive), M = EI d2w/dx2 and
// Q = dM/dx, with w along the left normal of the axis from end 1 to end 2.
// Five-point Gauss rule; the listing gives the five points.
//
// Hinge: a beam element whose card has a negative Poisson's ratio: the
// same axial field; in bending, two cubic Hermite halves, each with the
// moment released at the middle node (its rotation there condensed out),
// so the element carries axial force and shear and no moment at its
// middle. The middle node has no rotation.
//
// Slip element: zero-thickness (Goodman) interface of six nodes: side A
// the nodes 1, 2 and their mid node, side B the nodes 4, 3 and theirs,
// paired point by point; side A lies to the right of the line from node 1
// to node 2, side B to its left. Relative displacement of B against A:
// slip along the line, opening along its left normal. Traction from
// tangent stiffnesses per unit area (kPa/m) at the three nodal points
// (Newton-Cotes rule, which keeps the tractions free of oscillation).
// Thin-layer contact (Clough and Duncan 1971 hyperbola):
//   tau_f = c + sigma_n tan(phi), sigma_n compression positive;
//   ks = K1 gamma_w (sigma_n / pa)^n (1 - Rf tau / tau_f)^2, sigma_n not
//        below pa / 100; once |tau| reaches tau_f the element slides
//        (ks a millionth of its initial value);
//   sigma_n = -Kn opening while closed (opening <= 0), -Knres opening
//   when open; an increment that opens or closes a point is solved again
//   with the stiffness of the side it ends on, and the force that takes
//   the point's stress over to that side's line, until the sides hold.
// Card values: c, phi, K1, n, Rf, Kn, 0, 0, Knres.
#include "crispmodel.h"

namespace crisp {

struct BeamEle
{
    int index = 0;        // element index (zero-based)
    bool hinge = false;
    int nodes[3] = {};    // end 1, end 2, middle
    double c = 1, s = 0;  // direction of the axis
    double L = 0;
    double area = 0, EA = 0, EI = 0;
    double xy[5][2] = {};
    // Accumulated per point: N, Q, M, axial strain, curvature, rotation.
    double N[5] = {}, Q[5] = {}, M[5] = {}, strain[5] = {}, curvature[5] = {}, rotation[5] = {};

    // Equations: x, y, rotation at end 1, end 2, then x, y (and the
    // rotation of a beam) at the middle.
    int eqCount() const { return hinge ? 8 : 9; }
    // Builds the element from its nodes and card (the card's sign of
    // Poisson's ratio makes it a hinge); false when it has no length.
    bool setUp(const QList<Node>& nodes, const Material& m);
    // The section of a card: E, nu, A, I.
    void setMaterial(const Material& m);
    // Stiffness in global axes, eqCount() x eqCount(), row-major.
    void stiffness(double* K) const;
    // Adds the forces of the displacement increment (global, in equation order).
    void addIncrement(const double* du);
};

struct SlipEle
{
    int index = 0;
    int nodes[6] = {};   // side A: 1, 2, middle; side B: 4, 3, middle
    double c = 1, s = 0, L = 0;
    double xy[3][2] = {};
    double tau[3] = {}, sigma[3] = {};   // shear, normal (compression positive)
    double slip[3] = {}, opening[3] = {};
    double ks[3] = {}, kn[3] = {};       // stiffnesses of the coming increment
    double Kn = 0, Knres = 0;            // normal stiffness closed, open

    static constexpr int eqCount() { return 12; }
    bool setUp(const QList<Node>& nodes);
    // Tangent stiffnesses at the present tractions.
    void moduli(const Material& m, double pa, double gammaW);
    // The normal stress at an opening: -Kn opening closed, -Knres opening open.
    double normal(double open) const { return -(open > 0 ? Knres : Kn) * open; }
    // Sets the normal stiffnesses to the side (closed, open) that the
    // increment `du` ends on; true when one of them changed.
    bool sides(const double* du);
    // The nodal forces (12) that go with normal stiffnesses of the other
    // side: -w (kn - k0) opening along the opening row of each point.
    void sideForces(double* R) const;
    void stiffness(double* K) const;
    void addIncrement(const double* du);
};

} // namespace crisp
