#pragma once
// Plane isoparametric quadrilateral: elasticity matrix, strain-displacement
// matrix, stiffness with body force, Gauss-point stresses and their
// extrapolation, seepage gradients and the eight-node gravity/seepage load.
//
// Coordinates are (x, y) pairs node after node: four corners counter-
// clockwise from (xi, eta) = (-1, -1), then, for eight nodes, the mid-sides
// of sides 1-2, 2-3, 3-4 and 4-1. A triangle comes as a quadrilateral whose
// fourth node repeats the first. Matrices are row-major; every array is the
// caller's and nothing is allocated.
#include "gvfem_export.h"

// Input of Re2d_8node.
struct elementInfo {
    double coor[8];      // corners x1, y1, ..., x4, y4 (m)
    double heads[4];     // total heads at the corners (m)
    double dryForce[2];  // body force per volume above the water table (kN/m3)
    double wetForce[2];  // body force per volume below it (kN/m3)
    bool useHeads;       // the heads are valid and the water table counts
};

class GVFEM_EXPORT ke2d
{
public:
    ke2d() {}
    ke2d& operator=(const ke2d&) { return *this; }

    // kind 1: 3 x 3 plane strain; kind 0: 4 x 4 with sigma z fourth;
    // any other kind: 3 x 3 plane stress.
    static void DMatrix(double E, double nu, double* D, int kind);
    // B (3 x 2n, n = 4 or 8) at (xi, eta); 0.
    static int BMatrix(const double* coor, double xi, double eta, double* B, bool eightNode);
    // Plane-strain stiffness Ke (2n x 2n) and body-force vector Re (2n) by
    // 3 x 3 Gauss points; 0, or -1 at the first point with a negative
    // Jacobian (a clockwise or folded element; the sums so far stay).
    static int KeRe(int element, const double* coor, double E, double nu, double bx, double by,
                    double* Ke, double* Re, bool eightNode);
    // Stresses of a four-node element at its four Gauss points, compression
    // positive: out[3p..3p+2] = sigma x, sigma y, tau xy of point p.
    // displacements is the whole solution (u, v per node), nodes the
    // element's four node numbers.
    static void estress(double E, double nu, const double* coor, const double* displacements,
                        const int* nodes, double* out, int kind);
    // Four Gauss-point values (in estress order) extrapolated to the corners.
    static void WaiTui4(const double* gaussValues, double* nodeValues);
    // 2 x n shape-function derivatives by x and y at (xi, eta); 0.
    static int seepBe(const double* coor, double xi, double eta, double* Be, bool eightNode);
    // Hydraulic gradient (down the head) at (xi, eta).
    static void seepEleJxJy(const double* coor, const double* heads, double xi, double eta,
                            double& jx, double& jy, bool eightNode);
    // Load of an element given by its corners on its eight nodes (16 values):
    // weight above and below the water table and the seepage force; 0, or
    // -1 on a negative Jacobian.
    static int Re2d_8node(const elementInfo& info, double* Re);

    // Seven-point rule (degree 5) on a triangle in area coordinates: the
    // points nearest the corners 1, 2, 3, then nearest the mid-sides 2-3,
    // 3-1, 1-2, then the centre; the weights sum to 1 (times the area).
    static void triangle7(double (*L)[3], double* w);

    static constexpr double waterUnitWeight = 10.0;   // kN/m3
};
