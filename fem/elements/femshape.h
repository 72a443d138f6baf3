#pragma once
// Shape functions and Gauss rules of the plane quadrilateral that the
// element routines integrate with: four corners counter-clockwise from
// (r, s) = (-1, -1), then the mid-sides of sides 1-2, 2-3, 3-4 and 4-1 for
// the eight-node (serendipity) element.
#include <cstring>

namespace femshape {

// N[0..n-1], n = 8 when second, else 4.
inline void shapefun2d(double r, double s, double* N, bool second)
{
    N[0] = (1 - r) * (1 - s) / 4;
    N[1] = (1 + r) * (1 - s) / 4;
    N[2] = (1 + r) * (1 + s) / 4;
    N[3] = (1 - r) * (1 + s) / 4;
    if (!second)
        return;
    N[4] = (1 - r * r) * (1 - s) / 2;
    N[5] = (1 + r) * (1 - s * s) / 2;
    N[6] = (1 - r * r) * (1 + s) / 2;
    N[7] = (1 - r) * (1 - s * s) / 2;
    N[0] -= (N[7] + N[4]) / 2;
    N[1] -= (N[4] + N[5]) / 2;
    N[2] -= (N[5] + N[6]) / 2;
    N[3] -= (N[6] + N[7]) / 2;
}

// 2 x n, row-major: dN[i] = dNi/dr, dN[n + i] = dNi/ds.
inline void shapedfun2d(double r, double s, double* dN, bool second)
{
    const int n = second ? 8 : 4;
    double* dr = dN;
    double* ds = dN + n;
    dr[0] = -(1 - s) / 4;
    dr[1] = (1 - s) / 4;
    dr[2] = (1 + s) / 4;
    dr[3] = -(1 + s) / 4;
    ds[0] = -(1 - r) / 4;
    ds[1] = -(1 + r) / 4;
    ds[2] = (1 + r) / 4;
    ds[3] = (1 - r) / 4;
    if (!second)
        return;
    dr[4] = -r * (1 - s);
    dr[5] = (1 - s * s) / 2;
    dr[6] = -r * (1 + s);
    dr[7] = -(1 - s * s) / 2;
    ds[4] = -(1 - r * r) / 2;
    ds[5] = -(1 + r) * s;
    ds[6] = (1 - r * r) / 2;
    ds[7] = -(1 - r) * s;
    for (double* d : {dr, ds}) {
        d[0] -= (d[7] + d[4]) / 2;
        d[1] -= (d[4] + d[5]) / 2;
        d[2] -= (d[5] + d[6]) / 2;
        d[3] -= (d[6] + d[7]) / 2;
    }
}

// Sum of Ni vi over the n nodes.
inline double interpolation2d(double r, double s, const double* v, bool second)
{
    double N[8];
    shapefun2d(r, s, N, second);
    const int n = second ? 8 : 4;
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += N[i] * v[i];
    return sum;
}

// The three-point rule as the element routines have always used it.
inline void Gauss3(double* p)
{
    p[0] = -0.77459666924;
    p[1] = 0.0;
    p[2] = 0.77459666924;
}

inline void Gauss3H(double* w)
{
    w[0] = 0.555555555556;
    w[1] = 0.888888888889;
    w[2] = 0.555555555556;
}

// The 2-, 3-, 5- and 7-point rules, one after the other.
inline constexpr double gaussPoints[17] = {
    -0.577350269189626, 0.577350269189626,
    -0.77459666924, 0.0, 0.77459666924,
    -0.906179845938664, -0.538469310105683, 0.0, 0.538469310105683, 0.906179845938664,
    -0.949107912342759, -0.741531185599394, -0.405845151377397, 0.0,
    0.405845151377397, 0.741531185599394, 0.949107912342759};
inline constexpr double gaussWeights[17] = {
    1.0, 1.0,
    0.555555555556, 0.888888888889, 0.555555555556,
    0.236926885056189, 0.478628670499366, 0.568888888888889, 0.478628670499366,
    0.236926885056189,
    0.129484966168870, 0.279705391489277, 0.381830050505119, 0.417959183673469,
    0.381830050505119, 0.279705391489277, 0.129484966168870};

// Start of the n-point rule in the tables; n is 2, 3, 5 or 7.
inline int gaussStart(int n)
{
    switch (n) {
    case 2: return 0;
    case 3: return 2;
    case 5: return 5;
    default: return 10;
    }
}

inline void Gauss(int n, double* p)
{
    std::memcpy(p, gaussPoints + gaussStart(n), sizeof(double) * size_t(n));
}

inline void GaussH(int n, double* w)
{
    std::memcpy(w, gaussWeights + gaussStart(n), sizeof(double) * size_t(n));
}

} // namespace femshape
