/*
 * Integrates and evaluates plane quadrilateral elements with four or eight nodes. The methods
 * share one chain: local shape-function derivatives give the Jacobian, its inverse turns them into
 * x and y derivatives, and these fill the strain matrix or act on the heads directly. Stiffness
 * and loads are summed over 3 x 3 Gauss points, while stresses are taken at 2 x 2 points and can
 * then be extrapolated to the corners. No state is kept between calls.
 */
#include "ke2d.h"

#include "femconst.h"
#include "gvmatrix.h"

#include <cmath>
#include <cstring>

namespace {

constexpr double kGaussEdge = 0.577350269189626;     // the 2-point abscissa
constexpr double kSqrt3 = 1.7320508075688767;

// J = dN * coor (2 x 2) for n nodes.
void jacobian(const double* dN, const double* coor, int n, double* J)
{
    GvMatrix::MxM(dN, coor, J, 2, n, 2);
}

// dN/dx, dN/dy (2 x n) = J^-1 dN.
void globalDerivatives(const double* J, const double* dN, int n, double* dxy)
{
    double Jinv[4];
    GvMatrix::inverseMatrix2(J, Jinv);
    GvMatrix::MxM(Jinv, dN, dxy, 2, 2, n);
}

// Strain-displacement rows from dN/dx, dN/dy.
void fillB(const double* dxy, int n, double* B)
{
    const int cols = 2 * n;
    std::memset(B, 0, sizeof(double) * size_t(3 * cols));
    for (int k = 0; k < n; ++k) {
        const double dx = dxy[k];
        const double dy = dxy[n + k];
        B[2 * k] = dx;
        B[cols + 2 * k + 1] = dy;
        // The shear row is the engineering strain du/dy + dv/dx, which is why its entry in D is G2
        // / 2.
        B[2 * cols + 2 * k] = dy;
        B[2 * cols + 2 * k + 1] = dx;
    }
}

} // namespace

void ke2d::DMatrix(double E, double nu, double* D, int kind)
{
    // G2 is twice the shear modulus. For E = 100 and nu = 0.25, G2 is 80, lambda 40 and f 120. nu
    // must stay below 0.5, where lambda divides by zero; this holds for plane stress too, since it
    // is derived from the same matrix.
    const double G2 = E / (1 + nu);
    const double lambda = G2 * nu / (1 - 2 * nu);
    const double f = lambda + G2;
    const double full[16] = {f,      lambda, 0, lambda,
                             lambda, f,      0, lambda,
                             0,      0,      G2 / 2, 0,
                             lambda, lambda, 0, f};
    if (kind == 0) {
        std::memcpy(D, full, sizeof full);
        return;
    }
    // Dropping the fourth row and column gives plane strain. Plane stress condenses them out
    // instead: with E = 100 and nu = 0.25 the first entry becomes 120 - 40 * 40 / 120 = 106.67,
    // which equals E / (1 - nu * nu).
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            D[3 * i + j] = full[4 * i + j];
            if (kind != 1)   // plane stress: sigma z = 0 eliminated
                D[3 * i + j] -= full[4 * i + 3] * full[12 + j] / full[15];
        }
}

int ke2d::BMatrix(const double* coor, double xi, double eta, double* B, bool eightNode)
{
    const int n = eightNode ? 8 : 4;
    double dN[16], J[4], dxy[16];
    femConst::shapedfun2d(xi, eta, dN, eightNode);
    jacobian(dN, coor, n, J);
    globalDerivatives(J, dN, n, dxy);
    fillB(dxy, n, B);
    return 0;
}

int ke2d::KeRe(int /*element*/, const double* coor, double E, double nu, double bx, double by,
               double* Ke, double* Re, bool eightNode)
{
    // 1. Sizes; clear the outputs.
    const int n = eightNode ? 8 : 4;
    const int size = 2 * n;
    std::memset(Ke, 0, sizeof(double) * size_t(size * size));
    std::memset(Re, 0, sizeof(double) * size_t(size));

    // 2. Plane strain.
    double D[9];
    DMatrix(E, nu, D, 1);

    // 3. 3 x 3 Gauss points, xi outer.
    double p[3], h[3];
    femConst::Gauss3(p);
    femConst::Gauss3H(h);
    double dN[16], J[4], dxy[16], N[8], B[3 * 16], DB[3 * 16];
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
            femConst::shapedfun2d(p[a], p[b], dN, eightNode);
            jacobian(dN, coor, n, J);
            const double det = GvMatrix::det2(J);
            if (det < 0)
                return -1;
            // det scales local area to real area, so w is this point's share of the element area,
            // for unit thickness.
            const double w = det * h[a] * h[b];
            globalDerivatives(J, dN, n, dxy);
            fillB(dxy, n, B);
            GvMatrix::MxM(D, B, DB, 3, 3, size);
            // Adds w * B^T * D * B, written out over the three strain rows, which start at 0, size
            // and 2 * size.
            for (int i = 0; i < size; ++i)
                for (int j = 0; j < size; ++j)
                    Ke[i * size + j] += w * (B[i] * DB[j] + B[size + i] * DB[size + j]
                                             + B[2 * size + i] * DB[2 * size + j]);
            femConst::shapefun2d(p[a], p[b], N, eightNode);
            for (int k = 0; k < n; ++k) {
                Re[2 * k] += bx * w * N[k];
                Re[2 * k + 1] += by * w * N[k];
            }
        }
    return 0;
}

void ke2d::estress(double E, double nu, const double* coor, const double* displacements,
                   const int* nodes, double* out, int kind)
{
    double u[8];
    for (int i = 0; i < 4; ++i) {
        // Node numbers index the solution from zero, two values per node.
        u[2 * i] = displacements[2 * nodes[i]];
        u[2 * i + 1] = displacements[2 * nodes[i] + 1];
    }
    // With four components the strain has ez = 0, so only the leading
    // 3 x 3 block of D acts on it.
    double D[16];
    DMatrix(E, nu, D, kind);
    // Kind 0 stores D with four columns, so the row stride must follow it; sigma z is not written
    // to out.
    const int dim = kind == 0 ? 4 : 3;
    const double g = kGaussEdge;
    // Counter-clockwise like the corners, so point p lies nearest corner p; WaiTui4 relies on this
    // order.
    const double points[4][2] = {{-g, -g}, {g, -g}, {g, g}, {-g, g}};
    double B[3 * 8], strain[3];
    for (int pt = 0; pt < 4; ++pt) {
        BMatrix(coor, points[pt][0], points[pt][1], B, false);
        GvMatrix::MxV(B, u, 3, 8, strain);
        for (int i = 0; i < 3; ++i) {
            double sigma = 0.0;
            for (int j = 0; j < 3; ++j)
                sigma += D[dim * i + j] * strain[j];
            // D * strain is tension positive; the minus turns all three components, shear
            // included.
            out[3 * pt + i] = -sigma;
        }
    }
}

void ke2d::WaiTui4(const double* gaussValues, double* nodeValues)
{
    // The Gauss points act as corners of a smaller element, in whose coordinates the real corners
    // lie at 1 / 0.577 = 1.732. The nearest point then weighs 1.866, its two neighbours -0.5 each
    // and the opposite one 0.134. These sum to 1, so a constant field is kept, but a corner value
    // can fall outside the range of the four.
    const double c = kSqrt3;
    const double corners[4][2] = {{-c, -c}, {c, -c}, {c, c}, {-c, c}};
    double N[4];
    for (int i = 0; i < 4; ++i) {
        femConst::shapefun2d(corners[i][0], corners[i][1], N, false);
        nodeValues[i] = 0.0;
        for (int k = 0; k < 4; ++k)
            nodeValues[i] += N[k] * gaussValues[k];
    }
}

int ke2d::seepBe(const double* coor, double xi, double eta, double* Be, bool eightNode)
{
    const int n = eightNode ? 8 : 4;
    double dN[16], J[4];
    femConst::shapedfun2d(xi, eta, dN, eightNode);
    jacobian(dN, coor, n, J);
    globalDerivatives(J, dN, n, Be);
    return 0;
}

void ke2d::seepEleJxJy(const double* coor, const double* heads, double xi, double eta,
                       double& jx, double& jy, bool eightNode)
{
    const int n = eightNode ? 8 : 4;
    double Be[16], g[2];
    seepBe(coor, xi, eta, Be, eightNode);
    GvMatrix::MxV(Be, heads, 2, n, g);
    // Minus because the gradient is counted toward lower head: a drop of 1 m over 2 m in x gives
    // jx = 0.5.
    jx = -g[0];
    jy = -g[1];
}

int ke2d::Re2d_8node(const elementInfo& info, double* Re)
{
    // 1. Clear.
    std::memset(Re, 0, sizeof(double) * 16);

    double p[3], h[3];
    femConst::Gauss3(p);
    femConst::Gauss3H(h);
    double dN[8], J[4], N4[4], N8[8], dxy[8];
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
            // 2. Weight from the corner geometry.
            femConst::shapedfun2d(p[a], p[b], dN, false);
            jacobian(dN, info.coor, 4, J);
            const double det = GvMatrix::det2(J);
            if (det < 0)
                return -1;
            const double w = det * h[a] * h[b];

            // 3. Pressure head at the point.
            femConst::shapefun2d(p[a], p[b], N4, false);
            double pressure = 0.0;
            // Pressure head is total head minus elevation: 5 m of head at y = 3 m gives 2 m.
            if (info.useHeads)
                for (int k = 0; k < 4; ++k)
                    pressure += (info.heads[k] - info.coor[2 * k + 1]) * N4[k];
            // Decided per Gauss point, so an element cut by the water table can get both weights.
            // Zero pressure counts as wet, and without heads every point is dry.
            const bool wet = info.useHeads && pressure >= 0;

            // 4. Weight above or below the water table, on eight nodes.
            femConst::shapefun2d(p[a], p[b], N8, true);
            const double* force = wet ? info.wetForce : info.dryForce;
            for (int k = 0; k < 8; ++k) {
                Re[2 * k] += w * N8[k] * force[0];
                Re[2 * k + 1] += w * N8[k] * force[1];
            }

            // 5. Seepage force below it.
            if (wet) {
                globalDerivatives(J, dN, 4, dxy);
                double g[2];
                GvMatrix::MxV(dxy, info.heads, 2, 4, g);
                for (int k = 0; k < 8; ++k) {
                    // Comes on top of wetForce: a head drop of 0.5 m per metre in x pushes with 5
                    // kN/m3 toward positive x.
                    Re[2 * k] += -g[0] * w * N8[k] * waterUnitWeight;
                    Re[2 * k + 1] += -g[1] * w * N8[k] * waterUnitWeight;
                }
            }
        }
    return 0;
}

void ke2d::triangle7(double (*L)[3], double* w)
{
    const double r = std::sqrt(15.0);
    // Each point's coordinates sum to 1: a is about 0.797 with b 0.101, and a2 about 0.060 with b2
    // 0.470.
    const double a = (9 + 2 * r) / 21, b = (6 - r) / 21, a2 = (9 - 2 * r) / 21, b2 = (6 + r) / 21;
    const double at[7][3] = {{a, b, b}, {b, a, b}, {b, b, a}, {a2, b2, b2}, {b2, a2, b2}, {b2, b2, a2},
                             {1.0 / 3, 1.0 / 3, 1.0 / 3}};
    for (int p = 0; p < 7; ++p) {
        for (int k = 0; k < 3; ++k)
            L[p][k] = at[p][k];
        w[p] = p < 3 ? (155 - r) / 1200 : p < 6 ? (155 + r) / 1200 : 9.0 / 40;
    }
}
