#pragma once
// Element numerics of the plane seepage solvers, used element by element.
//
// xy holds the element's n node coordinates (x, y pairs, m, y up) in the
// order of the plane quadrilateral; n is 8 when quadratic is set, else 4 (a
// triangle comes as a quadrilateral with its first node repeated). Local
// coordinates (r, s) run over [-1, 1]^2. Arrays are the caller's.

// Conductivity matrix (n x n, row-major) by g x g Gauss points (g = 2, 3, 5
// or 7), with node thicknesses thick and conductivities kx, ky (m/s). In
// unsaturated mode the matrix of the part whose pressure head (from the n
// pressure heads p = H - y) is <= 0: each point counts with the share of its
// cell (the local square cut at the running sums of the weights) that a
// pressure head linear between the cell's corner values leaves at or below
// 0 (1 when every corner is, 0 when none is). 0, or -1 at the first point
// with a negative Jacobian (clockwise or folded element; the sums so far
// stay).
int seepKe2d(const double* pressure, const double* xy, const double* thick, double kx, double ky,
             double* ke, int g, bool quadratic, bool unsaturated);

// Sum of N_k(r, s) p_k.
double seepPressure2d(const double* pressure, double r, double s, bool quadratic);

// B = J^-1 dN (2 x n): the shape-function derivatives by x and y.
void seepB2d(const double* xy, double r, double s, double* B, bool quadratic);

// Hydraulic gradient (down the head) of a four-node element at its four
// 2-point Gauss points, from its four node heads.
void seepGrad2d(const double* xy, const double* heads, double* ix, double* iy);

// Storage that the free surface lumps onto the nodes in an unsteady step:
// S_k from the zero-pressure line through the element (specific yield mu,
// node thicknesses thick, node heads), R_k = S_k H_k. An element wholly
// above or below the water table gives zeros. Returns 0.
int seepStorage2d(const double* xy, const double* thick, double mu, const double* heads,
                  double* S, double* R, bool quadratic);
