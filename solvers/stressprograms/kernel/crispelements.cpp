/*
 * Turns nodes and material cards into the stiffness matrices of beams, hinges and slip elements,
 * and turns solved displacement increments into their forces. For both kinds setUp comes first,
 * since it fixes the length, the direction and the points that the rest reads. Beam stiffness and
 * beam forces come from the same strain rows, so the two stay consistent. For a slip element
 * moduli sets the tangents at the present tractions, stiffness uses them, sides and sideForces
 * correct for points that open or close, and addIncrement comes last because it moves the state
 * the others start from.
 */
#include "crispelements.h"

#include <array>
#include <cmath>
#include <utility>

namespace crisp {

namespace {

// Three equations at each of three nodes. A hinge uses eight of them but shares these array sizes.
constexpr int maxQ = 9;

// Five-point Gauss rule, ascending.
constexpr double gauss5[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                              0.9061798459386640};
// The weights sum to 2, the length of [-1, 1], so each use multiplies by L / 2 to integrate along
// the element.
constexpr double gauss5w[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                               0.2369268850561891};

// Quintic Hermite functions on [-1, 1] with nodes -1, 1, 0 (end 1, end 2,
// middle): shapes 0-2 give the values, 3-5 the slopes d/dxi at them.
// coef[k][p] is the coefficient of xi^p in shape k.
const std::array<std::array<double, 6>, 6>& quintic()
{
    static const std::array<std::array<double, 6>, 6> coef = [] {
        const double at[3] = {-1, 1, 0};
        // Each row is one nodal condition applied to the monomials 1 to xi^5: rows 0-2 the values,
        // rows 3-5 the slopes. The right half starts as the identity and ends as the inverse.
        double A[6][12] = {};
        for (int j = 0; j < 3; ++j)
            for (int p = 0; p < 6; ++p) {
                A[j][p] = std::pow(at[j], p);
                // The constant term is set apart because at the middle node pow(0, -1) is
                // infinite, and 0 times infinity would put a NaN in the matrix.
                A[3 + j][p] = p == 0 ? 0.0 : p * std::pow(at[j], p - 1);
            }
        for (int r = 0; r < 6; ++r)
            A[r][6 + r] = 1;
        // Gauss-Jordan with partial pivoting: A becomes [I | inverse].
        for (int col = 0; col < 6; ++col) {
            int pivot = col;
            for (int r = col + 1; r < 6; ++r)
                if (std::fabs(A[r][col]) > std::fabs(A[pivot][col]))
                    pivot = r;
            for (int k = 0; k < 12; ++k)
                std::swap(A[col][k], A[pivot][k]);
            const double d = A[col][col];
            for (int k = 0; k < 12; ++k)
                A[col][k] /= d;
            for (int r = 0; r < 6; ++r)
                if (r != col) {
                    const double f = A[r][col];
                    for (int k = 0; k < 12; ++k)
                        A[r][k] -= f * A[col][k];
                }
        }
        // Monomial coefficients = inverse of the condition matrix: column k
        // of the inverse holds shape k.
        std::array<std::array<double, 6>, 6> c{};
        for (int k = 0; k < 6; ++k)
            for (int p = 0; p < 6; ++p)
                c[k][p] = A[p][6 + k];
        return c;
    }();
    return coef;
}

// Derivative m (0-3) of quintic shape k at xi.
double quinticAt(int k, int m, double xi)
{
    const auto& c = quintic()[k];
    double v = 0;
    for (int p = m; p < 6; ++p) {
        // The factor that m differentiations bring down: for p = 5 and m = 2 it is 5 * 4 = 20,
        // times xi^3. Lower powers vanish, so the sum starts at p = m.
        double f = 1;
        for (int j = 0; j < m; ++j)
            f *= p - j;
        v += c[p] * f * std::pow(xi, p - m);
    }
    return v;
}

// Cubic Hermite functions on [-1, 1]: value left, slope left, value right,
// slope right; derivative m (0-3).
void cubic(double e, int m, double* h)
{
    switch (m) {
    case 0:
        h[0] = (2 - 3 * e + e * e * e) / 4;
        h[1] = (1 - e - e * e + e * e * e) / 4;
        h[2] = (2 + 3 * e - e * e * e) / 4;
        h[3] = (-1 - e + e * e + e * e * e) / 4;
        break;
    case 1:
        h[0] = (-3 + 3 * e * e) / 4;
        h[1] = (-1 - 2 * e + 3 * e * e) / 4;
        h[2] = (3 - 3 * e * e) / 4;
        h[3] = (-1 + 2 * e + 3 * e * e) / 4;
        break;
    case 2:
        h[0] = 1.5 * e;
        h[1] = (-2 + 6 * e) / 4;
        h[2] = -1.5 * e;
        h[3] = (2 + 6 * e) / 4;
        break;
    // The third derivative is constant, so e plays no part.
    default:
        h[0] = 1.5;
        h[1] = 1.5;
        h[2] = -1.5;
        h[3] = 1.5;
        break;
    }
}

// Rows over the local degrees of freedom (a, w, theta per node; the hinge's
// middle a, w only) at xi: axial strain, rotation, curvature, d curvature/dx.
struct Rows
{
    // Degrees of freedom that do not contribute keep a zero, which also holds for the ninth entry
    // of a hinge.
    double axial[maxQ] = {}, rotation[maxQ] = {}, curvature[maxQ] = {}, shear[maxQ] = {};
};

Rows rowsAt(const BeamEle& b, double xi, int half = -1)
{
    Rows r;
    const double L = b.L;
    // Quadratic axial field at end 1 (-1), end 2 (1), middle (0).
    const double dN[3] = {xi - 0.5, xi + 0.5, -2 * xi};
    const int aAt[3] = {0, 3, 6};
    for (int j = 0; j < 3; ++j)
        r.axial[aAt[j]] = 2 / L * dN[j];
    if (!b.hinge) {
        const int wAt[3] = {1, 4, 7};
        for (int j = 0; j < 3; ++j) {
            // Each derivative in x brings a factor 2 / L. The slope shapes are per unit dw/dxi,
            // which is L / 2 times the rotation, hence the extra L / 2 in the rows below.
            const double f[4] = {1, 2 / L, 4 / (L * L), 8 / (L * L * L)};
            r.rotation[wAt[j]] = f[1] * quinticAt(j, 1, xi);
            r.rotation[wAt[j] + 1] = f[1] * L / 2 * quinticAt(3 + j, 1, xi);
            r.curvature[wAt[j]] = f[2] * quinticAt(j, 2, xi);
            r.curvature[wAt[j] + 1] = f[2] * L / 2 * quinticAt(3 + j, 2, xi);
            r.shear[wAt[j]] = f[3] * quinticAt(j, 3, xi);
            r.shear[wAt[j] + 1] = f[3] * L / 2 * quinticAt(3 + j, 3, xi);
        }
        return r;
    }
    // Hinge: the half holding xi, its full cubic dofs (wL, thL, wR, thR)
    // in terms of the element's, the rotation at the middle released.
    if (half < 0)
        half = xi <= 0 ? 0 : 1;
    const double l = L / 2;
    // Maps the half onto [-1, 1]: in the left half xi = -1, -0.5, 0 become eta = -1, 0, 1. The
    // element's middle is eta = 1 on the left and eta = -1 on the right.
    const double eta = half == 0 ? 2 * xi + 1 : 2 * xi - 1;
    double dfdq[4][maxQ] = {};
    if (half == 0) {
        dfdq[0][1] = 1;   // wL = w at end 1
        dfdq[1][2] = 1;   // thL = rotation at end 1
        dfdq[2][7] = 1;   // wR = w at the middle
        // Zero curvature at the middle, solved for the rotation there. A rigid turn shows it: wL =
        // 0, thL = 1, wR = l gives -0.5 + 1.5 = 1, so the half stays unstrained. The right half
        // uses the mirrored condition.
        dfdq[3][1] = -1.5 / l, dfdq[3][2] = -0.5, dfdq[3][7] = 1.5 / l;
    } else {
        dfdq[0][7] = 1;
        dfdq[2][4] = 1;
        dfdq[3][5] = 1;
        dfdq[1][7] = -1.5 / l, dfdq[1][4] = 1.5 / l, dfdq[1][5] = -0.5;
    }
    auto fill = [&](int m, double factor, double* row) {
        double h[4];
        cubic(eta, m, h);
        const double scale[4] = {1, l / 2, 1, l / 2};
        for (int k = 0; k < 4; ++k)
            for (int q = 0; q < maxQ; ++q)
                row[q] += factor * h[k] * scale[k] * dfdq[k][q];
    };
    fill(1, 2 / l, r.rotation);
    fill(2, 4 / (l * l), r.curvature);
    fill(3, 8 / (l * l * l), r.shear);
    return r;
}

// Local from global: a, w, theta of each node from x, y, theta.
void transform(const BeamEle& b, double* T)
{
    const int n = b.eqCount();
    std::fill(T, T + n * n, 0.0);
    for (int node = 0; node < 3; ++node) {
        const int o = 3 * node;
        T[o * n + o] = b.c;
        T[o * n + o + 1] = b.s;
        T[(o + 1) * n + o] = -b.s;
        T[(o + 1) * n + o + 1] = b.c;
        // False only for the middle node of a hinge, where o + 2 = 8 equals n. Writing there would
        // run past the matrix.
        if (o + 2 < n)
            T[(o + 2) * n + o + 2] = 1;
    }
}

} // namespace

bool BeamEle::setUp(const QList<Node>& all, const Material& m)
{
    const Node& a = all[nodes[0]];
    const Node& b = all[nodes[1]];
    L = std::hypot(b.x - a.x, b.y - a.y);
    // Written as a negation so that a NaN length is rejected too. The middle node's coordinates
    // are not read; the axis is taken as straight.
    if (!(L > 0))
        return false;
    c = (b.x - a.x) / L;
    s = (b.y - a.y) / L;
    hinge = m.values[1] < 0;
    setMaterial(m);
    for (int p = 0; p < 5; ++p) {
        xy[p][0] = a.x + (1 + gauss5[p]) / 2 * (b.x - a.x);
        xy[p][1] = a.y + (1 + gauss5[p]) / 2 * (b.y - a.y);
    }
    return true;
}

// Changes the section for later increments only: forces and strains already accumulated stay as
// they are. The hinge flag is left alone because it decides the number of equations, which must
// not change under an assembled element.
void BeamEle::setMaterial(const Material& m)
{
    const double E = m.values[0];
    area = m.values[2];
    EA = E * area;
    EI = E * m.values[3];
}

void BeamEle::stiffness(double* K) const
{
    const int n = eqCount();
    double Kl[maxQ * maxQ] = {};
    auto add = [&](const double* row, double k) {
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                Kl[i * n + j] += k * row[i] * row[j];
    };
    // The beam's curvature is cubic in xi, so its square has degree 6, and five Gauss points
    // integrate up to degree 9 exactly.
    for (int p = 0; p < 5; ++p) {
        const Rows r = rowsAt(*this, gauss5[p]);
        add(r.axial, EA * gauss5w[p] * L / 2);
        if (!hinge)
            add(r.curvature, EI * gauss5w[p] * L / 2);
    }
    if (hinge) {
        // Linear curvature in each half: two Gauss points per half.
        const double g = 1 / std::sqrt(3.0);
        // The curvature has a kink at the middle, so each half is integrated by itself. The half
        // is passed on explicitly, and L / 4 is half the length of a half, the Jacobian for unit
        // weights.
        for (int half = 0; half < 2; ++half)
            for (double eta : {-g, g}) {
                const double xi = half == 0 ? (eta - 1) / 2 : (eta + 1) / 2;
                add(rowsAt(*this, xi, half).curvature, EI * L / 4);
            }
    }
    double T[maxQ * maxQ];
    transform(*this, T);
    // K = T' Kl T.
    double KT[maxQ * maxQ] = {};
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            for (int k = 0; k < n; ++k)
                KT[i * n + j] += Kl[i * n + k] * T[k * n + j];
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            double v = 0;
            for (int k = 0; k < n; ++k)
                v += T[k * n + i] * KT[k * n + j];
            K[i * n + j] = v;
        }
}

// Rotates the increment into the beam's axes and adds its strains and forces at the five points.
// It must run once per accepted increment, with the same EA and EI that the stiffness was built
// from.
void BeamEle::addIncrement(const double* du)
{
    const int n = eqCount();
    double T[maxQ * maxQ];
    transform(*this, T);
    double q[maxQ] = {};
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            q[i] += T[i * n + j] * du[j];
    for (int p = 0; p < 5; ++p) {
        const Rows r = rowsAt(*this, gauss5[p]);
        double e = 0, th = 0, k = 0, dk = 0;
        for (int i = 0; i < n; ++i) {
            e += r.axial[i] * q[i];
            th += r.rotation[i] * q[i];
            k += r.curvature[i] * q[i];
            dk += r.shear[i] * q[i];
        }
        strain[p] += e;
        rotation[p] += th;
        curvature[p] += k;
        N[p] += EA * e;
        M[p] += EI * k;
        Q[p] += EI * dk;
    }
}

namespace {

constexpr double slipWeight[3] = {1.0 / 3, 4.0 / 3, 1.0 / 3};   // points at xi = -1, 0, 1
// The node pair (in the element's node list) at each point.
constexpr int slipPair[3] = {0, 2, 1};

// Rows of slip and opening at point k over the 12 equations (x, y of side
// A's three nodes, then of side B's).
void slipRows(const SlipEle& e, int k, double* rs, double* rn)
{
    std::fill(rs, rs + 12, 0.0);
    std::fill(rn, rn + 12, 0.0);
    // Points run along the line while nodes are stored as ends, then middle, so point 1 takes pair
    // 2.
    const int i = slipPair[k];
    const double t[2] = {e.c, e.s}, n[2] = {-e.s, e.c};
    for (int d = 0; d < 2; ++d) {
        rs[2 * i + d] = -t[d];
        rs[6 + 2 * i + d] = t[d];
        rn[2 * i + d] = -n[d];
        rn[6 + 2 * i + d] = n[d];
    }
}

} // namespace

bool SlipEle::setUp(const QList<Node>& all)
{
    const Node& a = all[nodes[0]];
    const Node& b = all[nodes[1]];
    L = std::hypot(b.x - a.x, b.y - a.y);
    if (!(L > 0))
        return false;
    c = (b.x - a.x) / L;
    s = (b.y - a.y) / L;
    const double xi[3] = {-1, 0, 1};
    for (int k = 0; k < 3; ++k) {
        xy[k][0] = a.x + (1 + xi[k]) / 2 * (b.x - a.x);
        xy[k][1] = a.y + (1 + xi[k]) / 2 * (b.y - a.y);
    }
    return true;
}

// Must run before the other stiffness and traction methods, because it also stores Kn and Knres,
// which normal, sides and sideForces read. It resets kn to the side of the present opening,
// undoing a switch made by sides.
void SlipEle::moduli(const Material& m, double pa, double gammaW)
{
    const double* v = m.values.constData();
    const double coh = v[0], phi = v[1] * M_PI / 180, K1 = v[2], n = v[3], Rf = v[4];
    Kn = v[5];
    Knres = v[8];
    for (int k = 0; k < 3; ++k) {
        const double sn = sigma[k];
        const double tf = coh + std::max(sn, 0.0) * std::tan(phi);
        // The floor keeps some stiffness at zero or tensile stress: with pa = 100 and n = 0.5 the
        // ratio 0.01 gives a factor of 0.1.
        const double k0 = K1 * gammaW * std::pow(std::max(sn, pa / 100) / pa, n);
        // No shear yet: not failed, whatever the strength.
        const double S = tau[k] == 0 ? 0.0 : tf > 0 ? std::fabs(tau[k]) / tf : 1.0;
        // With Rf = 0.8 and half the strength used, (1 - 0.4)^2 leaves 0.36 of k0. The small
        // remainder on sliding keeps the slip direction from losing its stiffness entirely.
        ks[k] = S < 1 ? k0 * (1 - Rf * S) * (1 - Rf * S) : 1e-6 * k0;
        kn[k] = opening[k] > 0 ? Knres : Kn;
    }
}

void SlipEle::stiffness(double* K) const
{
    std::fill(K, K + 144, 0.0);
    double rs[12], rn[12];
    for (int k = 0; k < 3; ++k) {
        slipRows(*this, k, rs, rn);
        const double w = slipWeight[k] * L / 2;
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j)
                K[i * 12 + j] += w * (ks[k] * rs[i] * rs[j] + kn[k] * rn[i] * rn[j]);
    }
}

// Takes the whole increment and adds it to the opening at its start, so it must run before
// addIncrement. An opening of exactly zero counts as closed.
bool SlipEle::sides(const double* du)
{
    double rs[12], rn[12];
    bool changed = false;
    for (int k = 0; k < 3; ++k) {
        slipRows(*this, k, rs, rn);
        double dn = 0;
        for (int i = 0; i < 12; ++i)
            dn += rn[i] * du[i];
        const double side = opening[k] + dn > 0 ? Knres : Kn;
        // Exact comparison works because kn is only ever assigned Kn or Knres.
        if (side != kn[k]) {
            kn[k] = side;
            changed = true;
        }
    }
    return changed;
}

// With Kn = 1000, Knres = 10 and opening -0.001, a point that opens moves from a stress of 1 to
// 0.01 on the new line; f is then -0.99 times the point's weight and length. Points that keep
// their side contribute nothing.
void SlipEle::sideForces(double* R) const
{
    std::fill(R, R + 12, 0.0);
    double rs[12], rn[12];
    for (int k = 0; k < 3; ++k) {
        const double k0 = opening[k] > 0 ? Knres : Kn;
        if (kn[k] == k0)
            continue;
        slipRows(*this, k, rs, rn);
        const double f = -slipWeight[k] * L / 2 * (kn[k] - k0) * opening[k];
        for (int i = 0; i < 12; ++i)
            R[i] += f * rn[i];
    }
}

void SlipEle::addIncrement(const double* du)
{
    double rs[12], rn[12];
    for (int k = 0; k < 3; ++k) {
        slipRows(*this, k, rs, rn);
        double ds = 0, dn = 0;
        for (int i = 0; i < 12; ++i) {
            ds += rs[i] * du[i];
            dn += rn[i] * du[i];
        }
        slip[k] += ds;
        opening[k] += dn;
        tau[k] += ks[k] * ds;
        // Taken from the total opening rather than summed, so a point that changes side lands on
        // the line of its new side. Shear has no such line and is accumulated with ks.
        sigma[k] = normal(opening[k]);
    }
}

} // namespace crisp
