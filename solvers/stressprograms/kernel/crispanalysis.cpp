#include "crispanalysis.h"

#include "crispdofmap.h"
#include "crispelements.h"

#include "dssequation.h"
#include "ke2d.h"
#include "pardisounsymmetric.h"

#include <QHash>
#include <QMap>
#include <QScopeGuard>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace crisp {

namespace {

constexpr int maxNodes = 8;
constexpr int maxEqs = 24;   // equations of one element at most

// One plane element with its quadratic nodes and integration points.
struct PlaneEle
{
    int index = 0;                 // element index (zero-based)
    int n = 0;                     // 6 or 8 nodes
    int nodes[maxNodes] = {};      // global node indexes: corners, then mid-sides
    int points = 0;                // 7 or 9 integration points
    double B[9][3 * 2 * maxNodes] = {};   // strain-displacement matrix per point
    double weight[9] = {};         // Gauss weight times the Jacobian
    double xy[9][2] = {};          // point coordinates
    double stress[9][4] = {};      // sigma x, y, z, tau xy; tension positive
    double lambda[9] = {}, mu[9] = {};   // moduli of the current increment per point
    double stateMax[9] = {};       // largest stress state reached (unloading test)
    // Consolidation: pore pressure at the corners, linear (triangle) or
    // bilinear (quadrilateral); its functions and their x, y derivatives
    // per point, and the permeability matrix of the step.
    bool consolidates = false;
    int corners = 0;
    double Np[9][4] = {};
    double dNp[9][4][2] = {};
    double H[4][4] = {};

    // The excess pore pressure at point q from the corners' values.
    double pressureAt(int q, const QVector<double>& pore) const
    {
        double v = 0;
        for (int c = 0; c < corners; ++c)
            v += Np[q][c] * pore[nodes[c]];
        return v;
    }
};

// Pore-pressure functions of the corners at (r, s) (triangle: L2 = r,
// L3 = s) and their x, y derivatives.
void pressurePoint(const double* x, const double* y, int corners, double r, double s, double* N, double (*dN)[2])
{
    double dr[4], ds[4];
    if (corners == 3) {
        const double n[3] = {1 - r - s, r, s}, a[3] = {-1, 1, 0}, b[3] = {-1, 0, 1};
        for (int c = 0; c < 3; ++c) {
            N[c] = n[c];
            dr[c] = a[c];
            ds[c] = b[c];
        }
    } else {
        const double rc[4] = {-1, 1, 1, -1}, sc[4] = {-1, -1, 1, 1};
        for (int c = 0; c < 4; ++c) {
            N[c] = 0.25 * (1 + r * rc[c]) * (1 + s * sc[c]);
            dr[c] = 0.25 * rc[c] * (1 + s * sc[c]);
            ds[c] = 0.25 * sc[c] * (1 + r * rc[c]);
        }
    }
    // Straight sides: the corner functions map the element as its quadratic
    // functions do.
    double J[4] = {};
    for (int c = 0; c < corners; ++c) {
        J[0] += dr[c] * x[c];
        J[1] += dr[c] * y[c];
        J[2] += ds[c] * x[c];
        J[3] += ds[c] * y[c];
    }
    const double det = J[0] * J[3] - J[1] * J[2];
    for (int c = 0; c < corners; ++c) {
        dN[c][0] = (J[3] * dr[c] - J[1] * ds[c]) / det;
        dN[c][1] = (-J[2] * dr[c] + J[0] * ds[c]) / det;
    }
}

// Quadrilateral points in the listing's order: corners, mid-sides, centre.
void quadPoints(double (*rs)[2], double* w)
{
    const double g = std::sqrt(0.6);
    const double at[9][2] = {{-g, -g}, {g, -g}, {g, g}, {-g, g}, {0, -g}, {g, 0}, {0, g}, {-g, 0}, {0, 0}};
    for (int p = 0; p < 9; ++p) {
        rs[p][0] = at[p][0];
        rs[p][1] = at[p][1];
        w[p] = (at[p][0] == 0 ? 8.0 / 9 : 5.0 / 9) * (at[p][1] == 0 ? 8.0 / 9 : 5.0 / 9);
    }
}

// Eight-node serendipity functions and their derivatives by r and s.
void quadShape(double r, double s, double* N, double* dr, double* ds)
{
    const double c[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int k = 0; k < 4; ++k) {
        const double ri = c[k][0], si = c[k][1];
        N[k] = 0.25 * (1 + r * ri) * (1 + s * si) * (r * ri + s * si - 1);
        dr[k] = 0.25 * ri * (1 + s * si) * (2 * r * ri + s * si);
        ds[k] = 0.25 * si * (1 + r * ri) * (r * ri + 2 * s * si);
    }
    // Mid-sides 1-2 (s = -1), 2-3 (r = 1), 3-4 (s = 1), 4-1 (r = -1).
    const double si4[2] = {-1, 1};
    for (int k = 0; k < 2; ++k) {
        const int m = 4 + 2 * k;
        const double si = si4[k];
        N[m] = 0.5 * (1 - r * r) * (1 + s * si);
        dr[m] = -r * (1 + s * si);
        ds[m] = 0.5 * si * (1 - r * r);
    }
    const double ri5[2] = {1, -1};
    for (int k = 0; k < 2; ++k) {
        const int m = 5 + 2 * k;
        const double ri = ri5[k];
        N[m] = 0.5 * (1 + r * ri) * (1 - s * s);
        dr[m] = 0.5 * ri * (1 - s * s);
        ds[m] = -s * (1 + r * ri);
    }
}

// Six-node triangle with L2 = r, L3 = s: corners, mid-sides 1-2, 2-3, 3-1.
void triShape(double r, double s, double* N, double* dr, double* ds)
{
    const double L[3] = {1 - r - s, r, s};
    const double dLr[3] = {-1, 1, 0}, dLs[3] = {-1, 0, 1};
    for (int k = 0; k < 3; ++k) {
        N[k] = L[k] * (2 * L[k] - 1);
        dr[k] = (4 * L[k] - 1) * dLr[k];
        ds[k] = (4 * L[k] - 1) * dLs[k];
    }
    const int pair[3][2] = {{0, 1}, {1, 2}, {2, 0}};
    for (int k = 0; k < 3; ++k) {
        const int a = pair[k][0], b = pair[k][1];
        N[3 + k] = 4 * L[a] * L[b];
        dr[3 + k] = 4 * (L[a] * dLr[b] + L[b] * dLr[a]);
        ds[3 + k] = 4 * (L[a] * dLs[b] + L[b] * dLs[a]);
    }
}

// B and weight at one point; false on a Jacobian that is not positive.
bool pointMatrix(const double* x, const double* y, int n, const double* N, const double* dr, const double* ds,
                 double w, double* B, double& weight, double* xy)
{
    double J[4] = {};
    xy[0] = xy[1] = 0;
    for (int k = 0; k < n; ++k) {
        J[0] += dr[k] * x[k];
        J[1] += dr[k] * y[k];
        J[2] += ds[k] * x[k];
        J[3] += ds[k] * y[k];
        xy[0] += N[k] * x[k];
        xy[1] += N[k] * y[k];
    }
    const double det = J[0] * J[3] - J[1] * J[2];
    if (!(det > 0))
        return false;
    std::memset(B, 0, sizeof(double) * 3 * 2 * n);
    for (int k = 0; k < n; ++k) {
        const double dx = (J[3] * dr[k] - J[1] * ds[k]) / det;
        const double dy = (-J[2] * dr[k] + J[0] * ds[k]) / det;
        B[0 * 2 * n + 2 * k] = dx;
        B[1 * 2 * n + 2 * k + 1] = dy;
        B[2 * 2 * n + 2 * k] = dy;
        B[2 * 2 * n + 2 * k + 1] = dx;
    }
    weight = w * det;
    return true;
}

// Plane-strain elasticity: lambda and mu.
void lame(const Material& m, double& lambda, double& mu)
{
    const double E = m.values[0], nu = m.values[2];
    lambda = E * nu / ((1 + nu) * (1 - 2 * nu));
    mu = E / (2 * (1 + nu));
}

constexpr double pa = 100.0;   // atmospheric pressure, kPa

// Duncan-Chang hyperbolic model (Duncan, Byrne, Wong and Mabry 1980), E-B or
// E-mu, at one point; stress tension positive (x, y, z, xy). The confining
// stress is the minor in-plane principal stress, compression positive, not
// below pa / 100:
//   phi = phi0 - dphi log10(s3 / pa)
//   (s1 - s3)f = (2 c cos phi + 2 s3 sin phi) / (1 - sin phi)
//   S = (s1 - s3) / (s1 - s3)f
//   Ei = K pa (s3 / pa)^n, Et = Ei (1 - Rf S)^2, Eur = Kur pa (s3 / pa)^n
// The hyperbola ends at failure (S >= 1, or no strength at all): the
// tangent modulus falls to failedModulus Ei there, so the deviator stays
// at the failure deviator.
// Unloading takes the larger of Et and Eur. It is decided on the stress
// state SS = S (s3 / pa)^(1/4), zero at zero deviator, with S not capped
// at 1 (a point at failure whose confining stress falls goes on loading):
// a point unloads when SS is below the largest it reached by more than
// unloadRelative of that plus the change of SS that a deviator of
// unloadDeviator makes, so that round-off about an isotropic state never
// reads as unloading.
// Poisson's ratio: E-B from the bulk modulus B = Kb pa (s3 / pa)^m, kept
// within E / 3 .. 17 E, nu = (3 B - E) / (6 B); E-mu
// nu = (G - F log10(s3 / pa)) / (1 - A)^2, A = D (s1 - s3) / (Ei (1 - Rf S)),
// S capped at 1, kept within 0 .. 0.49.
// Card values: K, Rf, c, phi0, n, Kur, 10, unit weight, kx, ky, then
// Kb, m, 0 (E-B) or G, F, D (E-mu), then dphi.
constexpr double failedModulus = 1e-3;          // of Ei, at failure
constexpr double unloadRelative = 1e-9;
constexpr double unloadDeviator = 1e-6 * pa;    // kPa

void duncan(const Material& m, const double* stress, double stateMax, double& lambda, double& mu, double& state)
{
    const double* v = m.values.constData();
    const double K = v[0], Rf = v[1], c = v[2], phi0 = v[3], n = v[4], Kur = v[5], dphi = v[13];
    const double sx = -stress[0], sy = -stress[1], txy = -stress[3];
    const double centre = (sx + sy) / 2, radius = std::hypot((sx - sy) / 2, txy);
    const double s3 = std::max(centre - radius, pa / 100);
    const double q = 2 * radius;
    const double phi = (phi0 - dphi * std::log10(s3 / pa)) * M_PI / 180;
    const double qf = (2 * c * std::cos(phi) + 2 * s3 * std::sin(phi)) / (1 - std::sin(phi));
    const double Ei = K * pa * std::pow(s3 / pa, n);
    const double confining = std::pow(s3 / pa, 0.25);
    double E = failedModulus * Ei;
    double S = 1;
    if (qf > 0) {
        S = q / qf;
        if (S < 1)
            E = Ei * (1 - Rf * S) * (1 - Rf * S);
        state = S * confining;
        const double tolerance = unloadRelative * stateMax + unloadDeviator / qf * confining;
        if (state < stateMax - tolerance)
            E = std::max(E, Kur * pa * std::pow(s3 / pa, n));
        S = std::min(S, 1.0);
    } else {
        state = stateMax;   // no strength: failed, and loading
    }
    double nu = 0;
    if (m.model == DuncanEb) {
        const double B = std::clamp(v[10] * pa * std::pow(s3 / pa, v[11]), E / 3, 17 * E);
        nu = (3 * B - E) / (6 * B);
    } else {
        const double A = v[12] * q / (Ei * (1 - Rf * S));
        nu = A < 1 ? (v[10] - v[11] * std::log10(s3 / pa)) / ((1 - A) * (1 - A)) : 0.49;
        nu = std::clamp(nu, 0.0, 0.49);
    }
    lambda = E * nu / ((1 + nu) * (1 - 2 * nu));
    mu = E / (2 * (1 + nu));
}

// The moduli of every point of an element for the coming increment.
void pointModuli(const Material& m, PlaneEle& p)
{
    for (int q = 0; q < p.points; ++q) {
        if (m.model == Elastic) {
            lame(m, p.lambda[q], p.mu[q]);
        } else {
            double state = 0;
            duncan(m, p.stress[q], p.stateMax[q], p.lambda[q], p.mu[q], state);
        }
    }
}

// True when the fixities hold every connected part of the mesh against
// its three rigid-body motions (x, y, rotation): the rigid motions seen at
// the fixed equations must have rank 3. `links` lists the nodes each
// element joins.
bool held(const QList<Node>& nodes, const QList<QVector<int>>& links, const DofMap& dofs,
          const QMap<int, double>& fixed)
{
    const int total = dofs.nodeCount();
    QVector<int> parent(total);
    for (int i = 0; i < total; ++i)
        parent[i] = i;
    auto root = [&](int i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    for (const QVector<int>& l : links)
        for (int n : l)
            parent[root(n)] = root(l.first());
    // Per part: the Gram matrix of the rigid motions at its fixed equations,
    // lengths scaled by the part's size.
    QHash<int, std::array<double, 9>> gram;
    QHash<int, std::array<double, 4>> box;   // x min, x max, y min, y max
    for (int i = 0; i < total; ++i) {
        if (!dofs.has(i))
            continue;
        const Node& n = nodes[i];
        auto it = box.find(root(i));
        if (it == box.end())
            box.insert(root(i), {n.x, n.x, n.y, n.y});
        else
            *it = {std::min((*it)[0], n.x), std::max((*it)[1], n.x), std::min((*it)[2], n.y), std::max((*it)[3], n.y)};
    }
    for (auto it = box.cbegin(); it != box.cend(); ++it)
        gram.insert(it.key(), {});
    for (auto it = fixed.cbegin(); it != fixed.cend(); ++it) {
        const int i = dofs.nodeOf(it.key());
        const DofMap::Kind kind = dofs.kindOf(it.key());
        if (kind == DofMap::Pore)
            continue;
        const int part = root(i);
        const auto& b = box[part];
        const double L = std::max({b[1] - b[0], b[3] - b[2], 1e-300});
        const Node& n = nodes[i];
        const double x = (n.x - b[0]) / L, y = (n.y - b[2]) / L;
        double row[3] = {0, 0, 1};   // a rotation sees the rigid rotation only
        if (kind == DofMap::X)
            row[0] = 1, row[2] = -y;
        else if (kind == DofMap::Y)
            row[1] = 1, row[2] = x;
        auto& g = gram[part];
        for (int a = 0; a < 3; ++a)
            for (int c = 0; c < 3; ++c)
                g[3 * a + c] += row[a] * row[c];
    }
    for (const auto& g : gram) {
        const double det = g[0] * (g[4] * g[8] - g[5] * g[7]) - g[1] * (g[3] * g[8] - g[5] * g[6])
                           + g[2] * (g[3] * g[7] - g[4] * g[6]);
        const double trace = g[0] + g[4] + g[8];
        if (!(det > 1e-9 * trace * trace * trace))
            return false;
    }
    return true;
}

// The numbers of the listing; remembers whether one was not finite.
struct Numbers
{
    bool finite = true;
    QString operator()(double v)
    {
        finite = finite && std::isfinite(v);
        return QString::number(v, 'E', 9);
    }
};

// The largest diagonal of an element matrix at which the penalty that holds
// a prescribed equation still wins by ten orders.
constexpr double stiffnessLimit = dssStruct::penalty * 1e-10;

double largestDiagonal(int n, const double* K)
{
    double v = 0;
    for (int i = 0; i < n; ++i)
        v = std::isfinite(K[i * n + i]) ? std::max(v, std::abs(K[i * n + i])) : HUGE_VAL;
    return v;
}

bool allFinite(const double* v, int n)
{
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i]))
            return false;
    return true;
}

} // namespace

bool Analysis::run(const Data& d, QTextStream& out, QString& error, const Progress& progress, const Solved& solved)
{
    const int nn = int(d.nodes.size());
    QList<Node> nodes = d.nodes;

    // 1. Mid-side nodes at the middle of every plane element side, shared by
    //    the elements on that side.
    QHash<quint64, int> midSide;
    auto midNode = [&](int a, int b) {
        const quint64 key = (quint64(std::min(a, b)) << 32) | quint64(std::max(a, b));
        auto it = midSide.constFind(key);
        if (it != midSide.constEnd())
            return it.value();
        const int id = int(nodes.size());
        nodes << Node{(nodes[a].x + nodes[b].x) / 2, (nodes[a].y + nodes[b].y) / 2};
        midSide.insert(key, id);
        return id;
    };

    // 2. Elements with their integration points.
    QList<PlaneEle> eles;
    QList<BeamEle> beams;
    QList<SlipEle> slips;
    QVector<int> planeOf(d.elements.size(), -1), beamOf(d.elements.size(), -1), slipOf(d.elements.size(), -1);
    for (qsizetype e = 0; e < d.elements.size(); ++e) {
        const Element& el = d.elements.at(e);
        if (el.code == Beam) {
            BeamEle b;
            b.index = int(e);
            b.nodes[0] = el.nodes[0] - 1;
            b.nodes[1] = el.nodes[1] - 1;
            b.nodes[2] = midNode(b.nodes[0], b.nodes[1]);
            if (!b.setUp(nodes, d.materials.at(el.material - 1))) {
                error = QStringLiteral("element %1: a beam of no length").arg(e + 1);
                return false;
            }
            beamOf[e] = int(beams.size());
            beams << b;
            continue;
        }
        if (el.code == Slip) {
            SlipEle sl;
            sl.index = int(e);
            const int n[4] = {el.nodes[0] - 1, el.nodes[1] - 1, el.nodes[2] - 1, el.nodes[3] - 1};
            const int side[6] = {n[0], n[1], midNode(n[0], n[1]), n[3], n[2], midNode(n[3], n[2])};
            std::copy(side, side + 6, sl.nodes);
            if (!sl.setUp(nodes)) {
                error = QStringLiteral("element %1: a slip element of no length").arg(e + 1);
                return false;
            }
            slipOf[e] = int(slips.size());
            slips << sl;
            continue;
        }
        if (!el.isPlane()) {
            error = QStringLiteral("element %1: type %2 is not computed by this version").arg(e + 1).arg(el.code);
            return false;
        }
        PlaneEle p;
        p.index = int(e);
        const int corners = el.isTriangle() ? 3 : 4;
        p.n = 2 * corners;
        p.corners = corners;
        p.consolidates = el.code == TriConsolidation || el.code == QuadConsolidation;
        for (int k = 0; k < corners; ++k)
            p.nodes[k] = el.nodes[k] - 1;
        for (int k = 0; k < corners; ++k)
            p.nodes[corners + k] = midNode(p.nodes[k], p.nodes[(k + 1) % corners]);
        double x[maxNodes], y[maxNodes];
        for (int k = 0; k < p.n; ++k) {
            x[k] = nodes[p.nodes[k]].x;
            y[k] = nodes[p.nodes[k]].y;
        }
        double N[maxNodes], dr[maxNodes], ds[maxNodes], w[9];
        bool ok = true;
        if (el.isTriangle()) {
            double L[7][3];
            ke2d::triangle7(L, w);
            p.points = 7;
            for (int q = 0; q < 7 && ok; ++q) {
                triShape(L[q][1], L[q][2], N, dr, ds);
                ok = pointMatrix(x, y, p.n, N, dr, ds, 0.5 * w[q], p.B[q], p.weight[q], p.xy[q]);
                if (ok)
                    pressurePoint(x, y, 3, L[q][1], L[q][2], p.Np[q], p.dNp[q]);
            }
        } else {
            double rs[9][2];
            quadPoints(rs, w);
            p.points = 9;
            for (int q = 0; q < 9 && ok; ++q) {
                quadShape(rs[q][0], rs[q][1], N, dr, ds);
                ok = pointMatrix(x, y, p.n, N, dr, ds, w[q], p.B[q], p.weight[q], p.xy[q]);
                if (ok)
                    pressurePoint(x, y, 4, rs[q][0], rs[q][1], p.Np[q], p.dNp[q]);
            }
        }
        if (!ok) {
            error = QStringLiteral("element %1 is folded or numbered clockwise").arg(e + 1);
            return false;
        }
        planeOf[e] = int(eles.size());
        eles << p;
    }

    const int total = int(nodes.size());
    QVector<double> u(2 * total, 0.0);
    QVector<char> nodeActive(total, 0);
    QVector<double> pore(total, 0.0);   // excess pore pressure, compression positive
    // Drained edges (corner pair -> the pore pressures held there); they
    // hold from the step that drains them until one frees them.
    QMap<quint64, std::array<double, 2>> drained;
    int block = 0;

    for (const Step& st : d.steps) {
        const int s = st.number - 1;
        ++block;
        // 3. What stands in this step and its equations, node by node.
        QList<int> active;
        nodeActive.fill(0);
        DofMap dofs(total);
        for (const PlaneEle& p : eles)
            if (d.elements.at(p.index).standsIn(s)) {
                active << p.index;
                for (int k = 0; k < p.n; ++k) {
                    nodeActive[p.nodes[k]] = 1;
                    dofs.needTranslations(p.nodes[k]);
                    if (p.consolidates && k < p.corners)
                        dofs.need(p.nodes[k], DofMap::Pore);
                }
            }
        QList<int> activeBeams, activeSlips;   // indexes into beams and slips
        for (qsizetype b = 0; b < beams.size(); ++b) {
            const BeamEle& be = beams.at(b);
            if (!d.elements.at(be.index).standsIn(s))
                continue;
            activeBeams << int(b);
            for (int k = 0; k < 3; ++k) {
                nodeActive[be.nodes[k]] = 1;
                dofs.needTranslations(be.nodes[k]);
                if (k < 2 || !be.hinge)
                    dofs.need(be.nodes[k], DofMap::Rotation);
            }
        }
        for (qsizetype b = 0; b < slips.size(); ++b) {
            const SlipEle& se = slips.at(b);
            if (!d.elements.at(se.index).standsIn(s))
                continue;
            activeSlips << int(b);
            for (int k = 0; k < 6; ++k) {
                nodeActive[se.nodes[k]] = 1;
                dofs.needTranslations(se.nodes[k]);
            }
        }
        dofs.number();
        const int count = dofs.count();
        // Each element's equations in the order of its matrix: x, y per node.
        QList<QVector<int>> eleEqs, links;
        for (int e : active) {
            const PlaneEle& p = eles.at(planeOf[e]);
            QVector<int> eqs, l;
            for (int k = 0; k < p.n; ++k) {
                eqs << dofs.eq(p.nodes[k], DofMap::X) << dofs.eq(p.nodes[k], DofMap::Y);
                l << p.nodes[k];
            }
            if (p.consolidates)
                for (int k = 0; k < p.corners; ++k)
                    eqs << dofs.eq(p.nodes[k], DofMap::Pore);
            eleEqs << eqs;
            links << l;
        }
        // Beams: x, y, rotation at the ends, then the middle (a hinge's
        // middle has no rotation); slips: x, y of side A's nodes, then B's.
        for (int b : activeBeams) {
            const BeamEle& be = beams.at(b);
            QVector<int> eqs, l;
            for (int k = 0; k < 3; ++k) {
                eqs << dofs.eq(be.nodes[k], DofMap::X) << dofs.eq(be.nodes[k], DofMap::Y);
                if (k < 2 || !be.hinge)
                    eqs << dofs.eq(be.nodes[k], DofMap::Rotation);
                l << be.nodes[k];
            }
            eleEqs << eqs;
            links << l;
        }
        for (int b : activeSlips) {
            const SlipEle& se = slips.at(b);
            QVector<int> eqs, l;
            for (int k = 0; k < 6; ++k) {
                eqs << dofs.eq(se.nodes[k], DofMap::X) << dofs.eq(se.nodes[k], DofMap::Y);
                l << se.nodes[k];
            }
            eleEqs << eqs;
            links << l;
        }
        // Beams take the section of the step's material.
        for (int b : activeBeams)
            beams[b].setMaterial(d.materials.at(d.materialAt(beams[b].index, s) - 1));
        QVector<int> patternEqs(eleEqs.size() * maxEqs, -1), patternCounts(eleEqs.size());
        for (qsizetype a = 0; a < eleEqs.size(); ++a) {
            patternCounts[a] = int(eleEqs[a].size());
            std::copy(eleEqs[a].cbegin(), eleEqs[a].cend(), patternEqs.begin() + a * maxEqs);
        }
        // Coupled (Biot) consolidation where consolidating elements stand:
        // the standard u-p formulation, effective stress sigma' = sigma + m p
        // (tension positive, p compression positive), Darcy flow with the
        // excess pore pressure, integrated in time by backward Euler:
        //   K du - L dp = df
        //   -L' du - dt H dp = dt H p
        // with L = integral of B' m Np, H = integral of dNp' k dNp / gamma w
        // (k = diag(kx, ky) of the element's card). The step's time is split
        // evenly over its increments. The system is symmetric but
        // indefinite (undrained at dt = 0), so it is solved by LU with
        // pivoting; its pattern and analysis hold for the whole step.
        bool coupled = false;
        for (int e : active)
            coupled = coupled || eles.at(planeOf[e]).consolidates;
        const double dt = st.increments() > 0 ? st.time / st.increments() : 0.0;
        dssEquation system(1);
        const auto releaseSystem = qScopeGuard([&system] { system.dss.free(); });   // its arrays go with free() only
        Pardisounsymmetric lu(coupled ? count : 0);
        if (coupled) {
            for (const QVector<int>& eqs : eleEqs)
                for (qsizetype i = 0; i < eqs.size(); ++i)
                    for (qsizetype j = i + 1; j < eqs.size(); ++j)
                        lu.addNep(eqs[i], eqs[j]);
            lu.makeSpace();
        } else {
            system.dss.make(1, count, int(eleEqs.size()), maxEqs, patternEqs.constData(), patternCounts.constData());
            system.dss.zero_K();
            system.dss.zero_rightHand();
        }
        auto addKe = [&](int n, const int* eqs, const double* Ke) {
            if (coupled)
                lu.addKeRe(n, eqs, Ke, nullptr);
            else
                system.addKeRe(n, eqs, Ke, nullptr);
        };

        // 4. Stiffness with the materials of the step, at the current stresses.
        bool nonlinear = !activeSlips.isEmpty();
        for (int e : active)
            nonlinear = nonlinear || d.materials.at(d.materialAt(e, s) - 1).model != Elastic;
        // The element with the largest stiffness diagonal of an assembly.
        double stiffest = 0;
        int stiffestEle = -1;
        auto note = [&](int e, int n, const double* K) {
            const double v = largestDiagonal(n, K);
            if (v > stiffest) {
                stiffest = v;
                stiffestEle = e;
            }
        };
        // Slip elements keep their normal stiffnesses when `slipModuli` is
        // false (a repeated solve of one increment). Refuses (false with
        // `error`) an element too stiff for the penalty to hold its
        // fixities, or whose stiffness overflowed.
        auto assemble = [&](bool slipModuli = true) {
            stiffest = 0;
            stiffestEle = -1;
            if (coupled)
                lu.zero_K();
            else
                system.dss.zero_K();
            for (qsizetype a = 0; a < active.size(); ++a) {
                const int e = active[a];
                PlaneEle& p = eles[planeOf[e]];
                pointModuli(d.materials.at(d.materialAt(e, s) - 1), p);
                const int m = 2 * p.n;
                double Ke[maxEqs * maxEqs] = {};
                for (int q = 0; q < p.points; ++q) {
                    const double lambda = p.lambda[q], mu = p.mu[q];
                    const double D[3][3] = {{lambda + 2 * mu, lambda, 0}, {lambda, lambda + 2 * mu, 0}, {0, 0, mu}};
                    const double* B = p.B[q];
                    double DB[3][2 * maxNodes] = {};
                    for (int i = 0; i < 3; ++i)
                        for (int j = 0; j < m; ++j)
                            for (int k = 0; k < 3; ++k)
                                DB[i][j] += D[i][k] * B[k * m + j];
                    for (int i = 0; i < m; ++i)
                        for (int j = 0; j < m; ++j) {
                            double v = 0;
                            for (int k = 0; k < 3; ++k)
                                v += B[k * m + i] * DB[k][j];
                            Ke[i * m + j] += v * p.weight[q];
                        }
                }
                if (p.consolidates) {
                    // The coupled matrix [K -L; -L' -dt H].
                    const int nc = p.corners, size = m + nc;
                    double Kc[maxEqs * maxEqs] = {};
                    for (int i = 0; i < m; ++i)
                        for (int j = 0; j < m; ++j)
                            Kc[i * size + j] = Ke[i * m + j];
                    const Material& mat = d.materials.at(d.materialAt(e, s) - 1);
                    const double kx = mat.values.value(8) / d.gammaW, ky = mat.values.value(9) / d.gammaW;
                    std::memset(p.H, 0, sizeof p.H);
                    for (int q = 0; q < p.points; ++q) {
                        const double* B = p.B[q];
                        for (int c = 0; c < nc; ++c) {
                            for (int j = 0; j < m; ++j) {
                                const double l = (B[j] + B[m + j]) * p.Np[q][c] * p.weight[q];
                                Kc[j * size + m + c] -= l;
                                Kc[(m + c) * size + j] -= l;
                            }
                            for (int c2 = 0; c2 < nc; ++c2)
                                p.H[c][c2] += (kx * p.dNp[q][c][0] * p.dNp[q][c2][0]
                                               + ky * p.dNp[q][c][1] * p.dNp[q][c2][1])
                                              * p.weight[q];
                        }
                    }
                    for (int c = 0; c < nc; ++c)
                        for (int c2 = 0; c2 < nc; ++c2)
                            Kc[(m + c) * size + m + c2] = -dt * p.H[c][c2];
                    addKe(size, eleEqs[a].constData(), Kc);
                } else {
                    addKe(m, eleEqs[a].constData(), Ke);
                }
                note(e, m, Ke);
            }
            qsizetype a = active.size();
            double K[144];
            for (int b : activeBeams) {
                beams[b].stiffness(K);
                addKe(beams[b].eqCount(), eleEqs[a++].constData(), K);
                note(beams[b].index, beams[b].eqCount(), K);
            }
            for (int b : activeSlips) {
                SlipEle& se = slips[b];
                if (slipModuli)
                    se.moduli(d.materials.at(d.materialAt(se.index, s) - 1), d.pa, d.gammaW);
                se.stiffness(K);
                addKe(se.eqCount(), eleEqs[a++].constData(), K);
                note(se.index, se.eqCount(), K);
            }
            if (stiffest <= stiffnessLimit)
                return true;
            const int mat = d.materialAt(stiffestEle, s);
            error = std::isfinite(stiffest)
                        ? QStringLiteral("step %1: element %2 (material %3) is too stiff for its fixities to be held "
                                         "(stiffness %4 against the %5 that holds a fixed displacement): check the "
                                         "material's moduli")
                              .arg(st.number)
                              .arg(stiffestEle + 1)
                              .arg(mat)
                              .arg(stiffest, 0, 'g', 3)
                              .arg(dssStruct::penalty, 0, 'g', 3)
                        : QStringLiteral("step %1: the stiffness of element %2 (material %3) is not a finite number: "
                                         "check the material's moduli")
                              .arg(st.number)
                              .arg(stiffestEle + 1)
                              .arg(mat);
            return false;
        };
        if (!assemble())
            return false;

        // 5. Loads of the step on the nodes.
        QVector<double> F(count, 0.0);
        for (const EleLoad& l : st.loads) {
            const int e = l.element - 1;
            if (!d.elements.at(e).standsIn(s)) {
                error = QStringLiteral("step %1: load on element %2, which does not stand in the step")
                            .arg(st.number)
                            .arg(l.element);
                return false;
            }
            // Slip corners 1-4: side A's two nodes, then side B's 3 and 4.
            const int slipLocal[4] = {0, 1, 4, 3};
            const int node = planeOf[e] >= 0  ? eles.at(planeOf[e]).nodes[l.local - 1]
                             : beamOf[e] >= 0 ? beams.at(beamOf[e]).nodes[l.local - 1]
                                              : slips.at(slipOf[e]).nodes[slipLocal[l.local - 1]];
            F[dofs.eq(node, DofMap::X)] += l.fx;
            F[dofs.eq(node, DofMap::Y)] += l.fy;
        }
        // Removed elements (excavation): they drop out of the stiffness, and
        // what they held the remaining mesh with becomes a release load, the
        // usual way: the internal forces of their stresses, integral of
        // B' sigma, less the element loads they carried in the steps before,
        // applied on the nodes they share with the remaining mesh over the
        // step's load fractions. Their stresses go.
        for (int e : st.removed) {
            if (planeOf[e - 1] < 0) {
                error = QStringLiteral("step %1: removing element %2 (not a plane element) is not computed by this "
                                       "version")
                            .arg(st.number)
                            .arg(e);
                return false;
            }
            PlaneEle& p = eles[planeOf[e - 1]];
            const int m = 2 * p.n;
            double release[2 * maxNodes] = {};
            for (int q = 0; q < p.points; ++q) {
                // Total stress: the effective stress less the pore pressure.
                const double pq = p.consolidates ? p.pressureAt(q, pore) : 0.0;
                for (int j = 0; j < m; ++j) {
                    const double* B = p.B[q];
                    release[j] += (B[j] * (p.stress[q][0] - pq) + B[m + j] * (p.stress[q][1] - pq)
                                   + B[2 * m + j] * p.stress[q][3])
                                  * p.weight[q];
                }
                std::fill(p.stress[q], p.stress[q] + 4, 0.0);
                p.stateMax[q] = 0;
            }
            for (const Step& before : d.steps) {
                if (before.number >= st.number)
                    break;
                for (const EleLoad& l : before.loads)
                    if (l.element == e) {
                        release[2 * (l.local - 1)] -= l.fx;
                        release[2 * (l.local - 1) + 1] -= l.fy;
                    }
            }
            for (int k = 0; k < p.n; ++k)
                if (dofs.has(p.nodes[k])) {
                    F[dofs.eq(p.nodes[k], DofMap::X)] += release[2 * k];
                    F[dofs.eq(p.nodes[k], DofMap::Y)] += release[2 * k + 1];
                }
        }

        // 6. Prescribed displacements of the step (values over the step).
        QMap<int, double> fixed;
        for (const EdgeFix& f : st.edges) {
            if (f.dof == DofPore) {
                // Drainage line: flag 1 drains the edge (its corners hold the
                // excess pore pressures given, zero from the driver), flag 0
                // frees it.
                const quint64 key = (quint64(std::min(f.node1, f.node2)) << 32) | quint64(std::max(f.node1, f.node2));
                if (f.flag == 0)
                    drained.remove(key);
                else
                    drained.insert(key, f.node1 < f.node2 ? std::array<double, 2>{f.values[0], f.values[2]}
                                                          : std::array<double, 2>{f.values[2], f.values[0]});
                continue;
            }
            if (!d.elements.at(f.element - 1).standsIn(s)) {
                error = QStringLiteral("step %1: fixity on element %2, which does not stand in the step")
                            .arg(st.number)
                            .arg(f.element);
                return false;
            }
            const int a = f.node1 - 1, b = f.node2 - 1;
            const int nodesOfEdge[3] = {a, midNode(a, b), b};
            for (int k = 0; k < 3; ++k)
                if (nodesOfEdge[k] >= total || !dofs.has(nodesOfEdge[k])) {
                    error = QStringLiteral("step %1: fixity on nodes %2 and %3 of element %4, which is no side of it")
                                .arg(st.number)
                                .arg(f.node1)
                                .arg(f.node2)
                                .arg(f.element);
                    return false;
                }
            for (int k = 0; k < 3; ++k)
                fixed[dofs.eq(nodesOfEdge[k], f.dof == DofX ? DofMap::X : DofMap::Y)] = f.values[k];
        }
        for (const NodeFix& f : st.nodeFixes) {
            if (!dofs.has(f.node - 1)) {
                error = QStringLiteral("step %1: fixity on node %2, which no standing element holds")
                            .arg(st.number)
                            .arg(f.node);
                return false;
            }
            if (f.dof == DofRotation) {
                // Only beam nodes turn; elsewhere there is nothing to hold.
                if (dofs.has(f.node - 1, DofMap::Rotation))
                    fixed[dofs.eq(f.node - 1, DofMap::Rotation)] = f.value;
                else if (progress)
                    progress(QStringLiteral("step %1: node %2 has no rotation (no beam bends there); its rotation "
                                            "fixity holds nothing")
                                 .arg(st.number)
                                 .arg(f.node));
                continue;
            }
            fixed[dofs.eq(f.node - 1, f.dof == DofX ? DofMap::X : DofMap::Y)] = f.value;
        }
        // Pore pressures held at the corners of drained edges (nodes without
        // a pore pressure, of elements that do not consolidate, hold none).
        QMap<int, double> poreFixed;
        for (auto it = drained.cbegin(); it != drained.cend(); ++it) {
            const int ends[2] = {int(it.key() >> 32) - 1, int(it.key() & 0xffffffffu) - 1};
            for (int k = 0; k < 2; ++k)
                if (dofs.has(ends[k], DofMap::Pore))
                    poreFixed[dofs.eq(ends[k], DofMap::Pore)] = it.value()[k];
        }
        if (!held(nodes, links, dofs, fixed)) {
            error = QStringLiteral("step %1: the mesh is not held against moving as a rigid body (fixities missing)")
                        .arg(st.number);
            return false;
        }
        auto hold = [&]() {
            for (auto it = fixed.cbegin(); it != fixed.cend(); ++it)
                coupled ? lu.setKii(it.key(), Pardisounsymmetric::penalty)
                        : system.dss.setKii(it.key(), dssStruct::penalty);
            for (auto it = poreFixed.cbegin(); it != poreFixed.cend(); ++it)
                lu.setKii(it.key(), Pardisounsymmetric::penalty);
        };
        hold();

        // 7. Increments: one factorisation and one solve per load fraction
        //    for elastic materials; with Duncan-Chang materials the tangent
        //    stiffness is assembled again before every increment and
        //    refactorised on the same pattern (the analysis is kept).
        //    A coupled system is factorised with its solve.
        if (!coupled && system.dss_step1_create_define_reorder_factor() != 0) {
            error = QStringLiteral("step %1: the equations cannot be solved (a part of the mesh is not held)")
                        .arg(st.number);
            return false;
        }
        QVector<double> stepU(2 * total, 0.0), stepP(total, 0.0);
        for (int k = 0; k < st.increments(); ++k) {
            const double f = st.fractions.at(k);
            if (nonlinear && k > 0) {
                if (!assemble()) {
                    if (!coupled)
                        system.dss_step3_delete();
                    return false;
                }
                hold();
                if (!coupled && system.dss_step1_create_define_reorder_factor() != 0) {
                    error = QStringLiteral("step %1 increment %2: the tangent stiffness cannot be factorised")
                                .arg(st.number)
                                .arg(st.firstIncrement + k);
                    system.dss_step3_delete();
                    return false;
                }
            }
            // An overflow (loads or moduli out of range) ends the analysis
            // before it reaches the listing.
            auto overflow = [&](const QString& what) {
                error = QStringLiteral("step %1 increment %2: %3 not finite numbers (an overflow: check the loads "
                                       "and the moduli)")
                            .arg(st.number)
                            .arg(st.firstIncrement + k)
                            .arg(what);
                if (!coupled)
                    system.dss_step3_delete();
                return false;
            };
            auto solve = [&]() {
                double* rhs = coupled ? lu.b : system.dss.rhs;
                for (int i = 0; i < count; ++i)
                    rhs[i] = f * F[i];
                qsizetype a = active.size() + activeBeams.size();
                for (int b : activeSlips) {
                    double R[12];
                    slips[b].sideForces(R);
                    const QVector<int>& eqs = eleEqs[a++];
                    for (qsizetype i = 0; i < eqs.size(); ++i)
                        rhs[eqs[i]] += R[i];
                }
                for (auto it = fixed.cbegin(); it != fixed.cend(); ++it)
                    rhs[it.key()] = dssStruct::penalty * f * it.value();
                if (coupled) {
                    // Flow over the increment at the pore pressures reached: dt H p.
                    for (int e : active) {
                        const PlaneEle& p = eles.at(planeOf[e]);
                        if (!p.consolidates)
                            continue;
                        for (int c = 0; c < p.corners; ++c) {
                            double v = 0;
                            for (int c2 = 0; c2 < p.corners; ++c2)
                                v += p.H[c][c2] * pore[p.nodes[c2]];
                            rhs[dofs.eq(p.nodes[c], DofMap::Pore)] += dt * v;
                        }
                    }
                    // Drained corners go to their pressure in the first increment.
                    for (auto it = poreFixed.cbegin(); it != poreFixed.cend(); ++it)
                        rhs[it.key()] = Pardisounsymmetric::penalty * (it.value() - pore[dofs.nodeOf(it.key())]);
                }
                if ((coupled ? lu.solv() : system.dss_step2_solv()) == 0)
                    return true;
                if (!coupled && system.lastError() == dssEquation::SolutionNotFinite)
                    return overflow(QStringLiteral("the displacements are"));
                error = QStringLiteral("step %1 increment %2: the solution failed").arg(st.number).arg(st.firstIncrement + k);
                if (!coupled)
                    system.dss_step3_delete();
                return false;
            };
            if (!solve())
                return false;
            // A slip element that opens or closes in the increment: solved
            // again on the side it ends on until the sides hold.
            for (int pass = 0; pass < 20 && !activeSlips.isEmpty(); ++pass) {
                bool changed = false;
                qsizetype a = active.size() + activeBeams.size();
                double ue[12];
                for (int b : activeSlips) {
                    const QVector<int>& eqs = eleEqs[a++];
                    for (qsizetype i = 0; i < eqs.size(); ++i)
                        ue[i] = (coupled ? lu.x : system.dss.solution)[eqs[i]];
                    changed = slips[b].sides(ue) || changed;
                }
                if (!changed)
                    break;
                if (!assemble(false)) {
                    if (!coupled)
                        system.dss_step3_delete();
                    return false;
                }
                hold();
                if (!coupled && system.dss_step1_create_define_reorder_factor() != 0) {
                    error = QStringLiteral("step %1 increment %2: the stiffness cannot be factorised")
                                .arg(st.number)
                                .arg(st.firstIncrement + k);
                    system.dss_step3_delete();
                    return false;
                }
                if (!solve())
                    return false;
            }
            if (solved && !coupled)
                solved(system.dss);
            const double* du = coupled ? lu.x : system.dss.solution;
            if (!allFinite(du, count))
                return overflow(QStringLiteral("the displacements are"));
            for (int i = 0; i < count; ++i) {
                const int n = dofs.nodeOf(i), c = dofs.kindOf(i);
                if (c == DofMap::X || c == DofMap::Y) {
                    u[2 * n + c] += du[i];
                    stepU[2 * n + c] += du[i];
                } else if (c == DofMap::Pore) {
                    pore[n] += du[i];
                    stepP[n] += du[i];
                }
            }
            for (int e : active) {
                PlaneEle& p = eles[planeOf[e]];
                const Material& mat = d.materials.at(d.materialAt(e, s) - 1);
                const int m = 2 * p.n;
                double ue[2 * maxNodes];
                for (int j = 0; j < p.n; ++j) {
                    ue[2 * j] = du[dofs.eq(p.nodes[j], DofMap::X)];
                    ue[2 * j + 1] = du[dofs.eq(p.nodes[j], DofMap::Y)];
                }
                for (int q = 0; q < p.points; ++q) {
                    const double lambda = p.lambda[q], mu = p.mu[q];
                    double eps[3] = {};
                    for (int i = 0; i < 3; ++i)
                        for (int j = 0; j < m; ++j)
                            eps[i] += p.B[q][i * m + j] * ue[j];
                    p.stress[q][0] += (lambda + 2 * mu) * eps[0] + lambda * eps[1];
                    p.stress[q][1] += lambda * eps[0] + (lambda + 2 * mu) * eps[1];
                    p.stress[q][2] += lambda * (eps[0] + eps[1]);
                    p.stress[q][3] += mu * eps[2];
                    if (!allFinite(p.stress[q], 4))
                        return overflow(QStringLiteral("the stresses of element %1 are").arg(e + 1));
                    if (mat.model != Elastic) {
                        double l = 0, g = 0, state = 0;
                        duncan(mat, p.stress[q], p.stateMax[q], l, g, state);
                        p.stateMax[q] = std::max(p.stateMax[q], state);
                    }
                }
            }
            auto gather = [&](const QVector<int>& eqs, double* ue) {
                for (qsizetype i = 0; i < eqs.size(); ++i)
                    ue[i] = du[eqs[i]];
            };
            qsizetype a = active.size();
            double ue[12];
            for (int b : activeBeams) {
                gather(eleEqs[a++], ue);
                beams[b].addIncrement(ue);
            }
            for (int b : activeSlips) {
                gather(eleEqs[a++], ue);
                slips[b].addIncrement(ue);
            }
            if (progress)
                progress(QStringLiteral("step %1 increment %2 solved").arg(st.number).arg(st.firstIncrement + k));
        }
        if (!coupled)
            system.dss_step3_delete();

        // 8. The block of the listing: displacements of the corner nodes,
        //    stresses at the integration points, the end marker.
        Numbers num;
        out << " ***  START  OF  LOAD  INCREMENT  BLOCK  NUMBER     " << block << "\n\n";
        out << "   NODE    INCREMENTAL                      ABSOLUTE(CUMULATIVE)\n";
        out << "  ------------------------------------------------------------------\n";
        out << "    NO           DX              DY            (PORE)              DX              DY            (PORE)\n";
        out << "  ------------------------------------------------------------------\n";
        // A node with a pore pressure has the incremental and the absolute
        // excess pore pressure after its displacements (seven numbers).
        for (int n = 0; n < nn; ++n) {
            if (!nodeActive[n])
                continue;
            out << "  " << (n + 1) << "  " << num(stepU[2 * n]) << "  " << num(stepU[2 * n + 1]);
            if (dofs.has(n, DofMap::Pore))
                out << "  " << num(stepP[n]);
            out << "  " << num(u[2 * n]) << "  " << num(u[2 * n + 1]);
            if (dofs.has(n, DofMap::Pore))
                out << "  " << num(pore[n]);
            out << "\n";
        }
        out << "\n  ABSOLUTE STRESSES AT INTEGRATION POINTS (EFFECTIVE, COMPRESSION POSITIVE)\n\n";
        for (int e : active) {
            const PlaneEle& p = eles.at(planeOf[e]);
            out << "  ELEMENT NUMBER   " << (e + 1) << "\n";
            out << "  ------------------------------------------------------------------\n";
            out << "   IP   X   Y   SIGX   SIGY   SIGZ   TAUXY   PORE   SIG1   SIG3   ANGLE\n";
            out << "  ------------------------------------------------------------------\n";
            for (int q = 0; q < p.points; ++q) {
                const double sx = -p.stress[q][0], sy = -p.stress[q][1], sz = -p.stress[q][2],
                             txy = -p.stress[q][3];
                const double c = (sx + sy) / 2, r = std::hypot((sx - sy) / 2, txy);
                const double angle = sx == sy ? (txy == 0 ? 0.0 : std::copysign(45.0, txy))
                                              : std::atan(2 * txy / (sx - sy)) * 90 / M_PI;
                out << "  " << (q + 1) << "  " << num(p.xy[q][0]) << "  " << num(p.xy[q][1]) << "  " << num(sx)
                    << "  " << num(sy) << "  " << num(sz) << "  " << num(txy) << "  "
                    << num(p.consolidates ? p.pressureAt(q, pore) : 0.0) << "  "
                    << num(c + r) << "  " << num(c - r) << "  " << num(angle) << "\n";
            }
            out << "\n";
        }
        for (int b : activeBeams) {
            const BeamEle& be = beams.at(b);
            out << "  ELEMENT NUMBER   " << (be.index + 1) << "   BEAM - TYPE 12\n";
            out << "  ------------------------------------------------------------------\n";
            out << "   IP   X   Y   STRAIN   CURVATURE   ROTATION   SHEAR   AXIAL   AXIAL STRESS   MOMENT\n";
            out << "  ------------------------------------------------------------------\n";
            for (int q = 0; q < 5; ++q)
                out << "  " << (q + 1) << "  " << num(be.xy[q][0]) << "  " << num(be.xy[q][1]) << "  "
                    << num(be.strain[q]) << "  " << num(be.curvature[q]) << "  " << num(be.rotation[q]) << "  "
                    << num(be.Q[q]) << "  " << num(be.N[q]) << "  " << num(be.area > 0 ? be.N[q] / be.area : 0.0)
                    << "  " << num(be.M[q]) << "\n";
            out << "\n";
        }
        for (int b : activeSlips) {
            // The tangents at the tractions the step ends with.
            SlipEle& se = slips[b];
            se.moduli(d.materials.at(d.materialAt(se.index, s) - 1), d.pa, d.gammaW);
            out << "  ELEMENT NUMBER   " << (se.index + 1) << "   SLIP ELEMENT - TYPE 13\n";
            out << "   IP   X   Y   TAU   SIGMA-N   SLIP   OPENING   KS   KN\n";
            out << "  ------------------------------------------------------------------\n";
            for (int q = 0; q < 3; ++q)
                out << "  " << (q + 1) << "  " << num(se.xy[q][0]) << "  " << num(se.xy[q][1]) << "  "
                    << num(se.tau[q]) << "  " << num(se.sigma[q]) << "  " << num(se.slip[q]) << "  "
                    << num(se.opening[q]) << "  " << num(se.ks[q]) << "  " << num(se.kn[q]) << "\n";
            out << "\n";
        }
        if (!num.finite) {
            // Values derived for the listing (principal stresses, beam
            // stresses) that overflowed.
            error = QStringLiteral("step %1: results that are not finite numbers (an overflow: check the loads and the "
                                   "moduli)")
                        .arg(st.number);
            return false;
        }
        out << "***TERRAVEX MARKER:BLOCK BEGIN***\n";
        if (progress)
            progress(QStringLiteral("step %1 written to the listing").arg(st.number));
    }
    out.flush();
    return true;
}

} // namespace crisp
