#include "seepke2d.h"

#include "elecontour.h"
#include "femconst.h"
#include "gvmatrix.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// The unsaturated share of a cell around a Gauss point from the pressure
// heads at its four corners: 1 where all are <= 0, 0 where all are > 0,
// else -min / (max - min), the share a linear pressure head leaves dry. It
// changes continuously with the node heads, so a free surface crossing a
// point moves the unsaturated flow smoothly instead of by a whole point's
// weight.
double dryShare(double a, double b, double c, double d)
{
    const double lo = std::min({a, b, c, d});
    const double hi = std::max({a, b, c, d});
    if (hi <= 0)
        return 1.0;
    if (lo > 0)
        return 0.0;
    return -lo / (hi - lo);
}

} // namespace

int seepKe2d(const double* pressure, const double* xy, const double* thick, double kx, double ky,
             double* ke, int g, bool quadratic, bool unsaturated)
{
    // 1. Clear; the rule of order g. Point i stands for the cell between
    // the running sums of the weights before and after it (-1 .. 1).
    const int n = quadratic ? 8 : 4;
    std::memset(ke, 0, sizeof(double) * size_t(n * n));
    double p[7], w[7], edge[8];
    femConst::Gauss(g, p);
    femConst::GaussH(g, w);
    edge[0] = -1;
    for (int i = 0; i < g; ++i)
        edge[i + 1] = i + 1 == g ? 1.0 : edge[i] + w[i];
    double corner[8][8];   // pressure head at the cell corners, unsaturated mode
    for (int i = 0; unsaturated && i <= g; ++i)
        for (int j = 0; j <= g; ++j)
            corner[i][j] = seepPressure2d(pressure, edge[i], edge[j], quadratic);

    // 2. Sum over the points, r outer.
    double dN[16], J[4], Jinv[4], B[16];
    for (int i = 0; i < g; ++i)
        for (int j = 0; j < g; ++j) {
            double share = 1.0;
            if (unsaturated) {
                share = dryShare(corner[i][j], corner[i + 1][j], corner[i + 1][j + 1], corner[i][j + 1]);
                if (share == 0)
                    continue;
            }
            const double t = femConst::interpolation2d(p[i], p[j], thick, quadratic);
            femConst::shapedfun2d(p[i], p[j], dN, quadratic);
            GvMatrix::MxM(dN, xy, J, 2, n, 2);
            const double det = GvMatrix::det2(J);
            if (det < 0)
                return -1;
            const double weight = det * w[i] * w[j] * t * share;
            GvMatrix::inverseMatrix2(J, Jinv);
            GvMatrix::MxM(Jinv, dN, B, 2, 2, n);
            const double* Bx = B;
            const double* By = B + n;
            for (int a = 0; a < n; ++a)
                for (int b = 0; b < n; ++b)
                    ke[a * n + b] += weight * (kx * Bx[a] * Bx[b] + ky * By[a] * By[b]);
        }
    // 3. Done.
    return 0;
}

double seepPressure2d(const double* pressure, double r, double s, bool quadratic)
{
    return femConst::interpolation2d(r, s, pressure, quadratic);
}

void seepB2d(const double* xy, double r, double s, double* B, bool quadratic)
{
    const int n = quadratic ? 8 : 4;
    double dN[16], J[4], Jinv[4];
    femConst::shapedfun2d(r, s, dN, quadratic);
    GvMatrix::MxM(dN, xy, J, 2, n, 2);
    GvMatrix::inverseMatrix2(J, Jinv);
    GvMatrix::MxM(Jinv, dN, B, 2, 2, n);
}

void seepGrad2d(const double* xy, const double* heads, double* ix, double* iy)
{
    const double a = 0.577350269189626;
    const double points[4][2] = {{-a, -a}, {a, -a}, {a, a}, {-a, a}};
    double B[8], g[2];
    for (int k = 0; k < 4; ++k) {
        seepB2d(xy, points[k][0], points[k][1], B, false);
        GvMatrix::MxV(B, heads, 2, 4, g);
        ix[k] = -g[0];
        iy[k] = -g[1];
    }
}

int seepStorage2d(const double* xy, const double* thick, double mu, const double* heads,
                  double* S, double* R, bool quadratic)
{
    // 1. Pressure heads; clear the outputs.
    const int n = quadratic ? 8 : 4;
    double p[8];
    int wet = 0;
    for (int k = 0; k < n; ++k) {
        p[k] = heads[k] - xy[2 * k + 1];
        S[k] = R[k] = 0.0;
        if (p[k] > 0)
            ++wet;
    }
    // 2. No free surface in a wholly wet or wholly dry element.
    if (wet == 0 || wet == n)
        return 0;

    // 3. The zero-pressure line in 2 x 2 cells.
    auto contour = std::make_unique<eleContour>(2, n, xy, p);
    double global[eleContour::maxCells * 4], local[eleContour::maxCells * 4];
    const int segments = contour->lines(2, 0.0, global, local);

    // 4. Each segment lumps its horizontal extent at its local midpoint.
    double N[8];
    for (int seg = 0; seg < segments; ++seg) {
        const double rm = (local[4 * seg] + local[4 * seg + 2]) / 2;
        const double sm = (local[4 * seg + 1] + local[4 * seg + 3]) / 2;
        const double t = femConst::interpolation2d(rm, sm, thick, quadratic);
        const double L = std::fabs(global[4 * seg] - global[4 * seg + 2]);
        femConst::shapefun2d(rm, sm, N, quadratic);
        for (int k = 0; k < n; ++k)
            S[k] += t * L * mu * N[k];
    }
    // 5. Right-hand side of the stored volume.
    for (int k = 0; k < n; ++k)
        R[k] = S[k] * heads[k];
    return 0;
}
