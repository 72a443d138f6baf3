#include "gvwnsolver.h"

#include "gvwndb.h"
#include "gvwnsection.h"
#include "gvwnstates.h"
#include "pardisounsymmetric.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QLoggingCategory>

#include <algorithm>
#include <cmath>
#include <limits>

int GvWNSolver::numofIter = 0;

namespace {

constexpr double g = 9.8;   // m/s2

// Convergence of a step: level change (m), node-outflow change and
// imbalance (m3/s), and the fewest iterations.
constexpr double levelTolerance = 1e-5;
constexpr double outflowTolerance = 0.001;
constexpr double balanceTolerance = 0.01;
constexpr int minIterations = 3;

// Halvings of a Newton step; when none lowers the residual enough, the
// one of the lowest residual is taken.
constexpr int maxHalvings = 10;
// A step that leaves the norm of the nodes' imbalances below this (m3/s),
// four orders under the balance a step must reach, is taken as it stands:
// there the residual is round-off, which no halving lowers.
constexpr double roundOffResidual = 1e-6;

void unit(double k, double* Ke)
{
    Ke[0] = k;
    Ke[1] = -k;
    Ke[2] = -k;
    Ke[3] = k;
}

// Conductance of an element of length Le whose levels fall by `fall`:
// k = 1 / sqrt(|Le J R|), J = max(|fall| / Le, 1e-10), R = Le / K^2 +
// max(conv, 0).
double conductance(double Le, double fall, double K, double conv)
{
    const double J = std::max(std::fabs(fall) / Le, 1e-10);
    const double R = Le / (K * K) + std::max(conv, 0.0);
    return 1 / std::sqrt(std::fabs(Le * J * R));
}

// The unsteady extra conductance over dt: |K| / (g dt A Le sqrt(slope)).
double extra(double K, double A, double Le, double fall, double dt)
{
    const double slope = std::max(std::fabs(fall) / Le, 1e-30);
    return std::fabs(K) / (g * dt * A * Le * std::sqrt(slope));
}

// Between two sections by the place w: areas and conveyances on their
// squares, widths linearly, as the reaches interpolate them.
double squares(double x1, double x2, double w)
{
    return std::sqrt(x1 * x1 + w * (x2 * x2 - x1 * x1));
}

double linear(double x1, double x2, double w)
{
    return x1 + w * (x2 - x1);
}

// Storage of an element of width b and length Le over dt: b Le / dt times
// [[1/3, 1/6], [1/6, 1/3]].
void storage(double b, double Le, double dt, double* S)
{
    const double c = 0.5 * b * Le / dt;
    S[0] = 2 * c / 3;
    S[1] = c / 3;
    S[2] = c / 3;
    S[3] = 2 * c / 3;
}

} // namespace

GvWNSolver::GvWNSolver(GvWNStates* s)
    : states(s)
{
    db = s ? s->db : nullptr;
}

GvWNSolver::~GvWNSolver() = default;

int GvWNSolver::MatrixK(eleHydroParameter ep, double* Ke)
{
    unit(conductance(ep.Le, ep.J * ep.Le, ep.K, ep.cConv), Ke);
    if ((ep.Hk - ep.H2) * (ep.H1 - ep.Hk) >= 0)
        qDebug().noquote() << ep.e << "H1,Hk,H2=" << ep.H1 << ep.Hk << ep.H2;
    return 0;
}

void GvWNSolver::MatrixVC(eleHydroParameter ep, double dt, double* Ve)
{
    unit(extra(ep.K, ep.A, ep.Le, ep.H1 - ep.H2, dt), Ve);
}

double GvWNSolver::HErr(int n, const double* a, const double* b)
{
    double e = 0;
    for (int i = 0; i < n; ++i)
        e = std::max(e, std::fabs(a[i] - b[i]));
    return e;
}

void GvWNSolver::makeEquation()
{
    // 1. The elements in numbering order with what stays fixed in a run.
    elements.clear();
    elements.reserve(size_t(std::max(db->NE, 0)));
    eleHydroParameter record;   // the sections around each element, as the data base finds them
    for (qsizetype r = 0; r < db->reaches.size(); ++r) {
        const GvStreamLine& reach = db->reaches.at(r);
        for (qsizetype k = 0; k < reach.elementIds.size(); ++k) {
            Element& el = elements.emplace_back();
            el.e = reach.elementIds.at(k);
            el.reach = int(r);
            el.k = int(k);
            el.n1 = reach.nodeIds.at(k);
            el.n2 = reach.nodeIds.at(k + 1);
            record.reach = int(r);
            record.s1 = reach.nodePos.at(k);
            record.s2 = reach.nodePos.at(k + 1);
            db->shiftInS1S2(record);
            Span& ep = el.base;
            ep.s1 = record.s1;
            ep.s2 = record.s2;
            ep.z1 = reach.nodeZ0.at(k);
            ep.z2 = reach.nodeZ0.at(k + 1);
            ep.d1 = record.d1;
            ep.d2 = record.d2;
            ep.dS = record.dS;
            ep.S1 = record.S1;
            ep.S2 = record.S2;
            ep.alpha = reach.alpha;
            el.gate = db->getGateIndex(int(r), ep.s1, ep.s2);
            el.type = el.gate >= 0 ? db->gates.getGateType(el.gate) : -1;
            // A pier, or a structure of a type of no law, flows as the
            // sections around it say.
            el.ordinary = el.type != GvWNGatesTreeModel::SluiceGate && el.type != GvWNGatesTreeModel::Drop
                          && el.type != GvWNGatesTreeModel::PumpStation;
        }
    }
    const auto byNumber = [](const Element& a, const Element& b) { return a.e < b.e; };
    if (!std::is_sorted(elements.begin(), elements.end(), byNumber))
        std::sort(elements.begin(), elements.end(), byNumber);
    makePoints();

    // 2. The pattern: every node with itself and the two nodes of an element.
    eq = std::make_unique<Pardisounsymmetric>(db->NNode);
    for (const Element& el : elements)
        eq->addNep(el.n1, el.n2);
    eq->makeSpace();
    eq->keepFactor();   // Newton's matrices change little from one solve to the next
    qDebug().noquote() << "eq->nonZero" << eq->nnz;
    for (Element& el : elements) {
        const int at[4][2] = {{el.n1, el.n1}, {el.n1, el.n2}, {el.n2, el.n1}, {el.n2, el.n2}};
        for (int i = 0; i < 4; ++i)
            el.entry[i] = eq->AdressOf(at[i][0], at[i][1]);
    }

    const size_t nn = size_t(std::max(db->NNode, 0));
    const size_t ne = size_t(std::max(db->NE, 0));
    for (std::vector<double>* v : {&qLoad, &rhsStore, &rhsElement, &dropRhs, &nodeResidual, &qStore, &qNode,
                                   &qNodeOld, &trial, &best})
        v->assign(nn, 0.0);
    fixedNode.assign(nn, 0);
    for (std::vector<double>* v : {&kGate0, &kGate, &widthOld, &widthStep, &convective})
        v->assign(ne, 0.0);
    dropLaw.assign(ne, {0.0, 0.0});
    Hydraulics unread;
    unread.H1 = unread.H2 = std::numeric_limits<double>::quiet_NaN();
    flows.assign(ne, unread);
    overtopped.clear();
}

void GvWNSolver::makePoints()
{
    // Point k of a reach lies between the sections of element k when that
    // element has them, else of element k - 1: at a node on a section both
    // read that section alone.
    points.clear();
    points.reserve(size_t(std::max(db->NNode, 0)) + size_t(db->reaches.size()));
    std::vector<int> first(size_t(db->reaches.size()), 0);
    for (qsizetype r = 0; r < db->reaches.size(); ++r) {
        const GvStreamLine& reach = db->reaches.at(r);
        first[size_t(r)] = int(points.size());
        for (qsizetype k = 0; k < reach.nodeIds.size(); ++k) {
            Point p;
            p.node = reach.nodeIds.at(k);
            p.reach = int(r);
            p.s = reach.nodePos.value(k);
            p.z = reach.nodeZ0.value(k);
            p.H = std::numeric_limits<double>::quiet_NaN();
            points.push_back(p);
        }
    }
    const auto place = [this](int reach, double s1, double s2) {
        // The pair of sections whose chainages hold the element's middle,
        // the last such pair as the data base takes it.
        const QList<double>& pos = db->reaches.at(reach).sectionPos;
        const double m = (s1 + s2) / 2;
        int found = -1;
        for (qsizetype i = 0; i + 1 < pos.size(); ++i) {
            if (pos.at(i) <= m && m <= pos.at(i + 1))
                found = int(i);
        }
        return found;
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (Element& el : elements) {
            el.p1 = first[size_t(el.reach)] + el.k;
            el.p2 = el.p1 + 1;
            const Span& ep = el.base;
            if (!ep.S1 || !ep.S2 || !(ep.dS > 0))
                continue;
            // The first pass gives each element's first point, the second
            // the last point of a reach and any point left without.
            Point& p = points[size_t(pass == 0 ? el.p1 : el.p2)];
            if (p.S1)
                continue;
            p.S1 = ep.S1;
            p.S2 = ep.S2;
            p.section1 = place(el.reach, ep.s1, ep.s2);
            p.section2 = p.section1 + 1;
            p.w = (pass == 0 ? ep.d1 : ep.d2) / ep.dS;
        }
    }
}

void GvWNSolver::free()
{
    eq.reset();
    for (std::vector<double>* v : {&qLoad, &rhsStore, &rhsElement, &dropRhs, &nodeResidual, &qStore, &qNode,
                                   &qNodeOld, &kGate0, &kGate, &widthOld, &widthStep, &convective, &trial, &best})
        std::vector<double>().swap(*v);
    std::vector<char>().swap(fixedNode);
    std::vector<Point>().swap(points);
    std::vector<Hydraulics>().swap(flows);
    std::vector<std::pair<double, double>>().swap(dropLaw);
}

const GvWNSolver::Point& GvWNSolver::readPoint(int index, double H)
{
    Point& p = points[size_t(index)];
    if (p.H == H)
        return p;
    // Each section is read at the point's depth above its own bottom.
    const double h = H - p.z;
    const GvWNSection::LevelHydraulics a = GvWNSection::hydraulicsAt(p.S1, h + p.S1->bottom);
    const GvWNSection::LevelHydraulics b = GvWNSection::hydraulicsAt(p.S2, h + p.S2->bottom);
    p.H = H;
    p.A = squares(a.A, b.A, p.w);
    p.K = squares(a.K, b.K, p.w);
    p.dK = p.K > 0 ? linear(a.K * a.dK, b.K * b.dK, p.w) / p.K : 0;
    p.B = linear(a.B, b.B, p.w);
    p.dB = linear(a.dB, b.dB, p.w);
    return p;
}

const GvWNSolver::Hydraulics* GvWNSolver::hydraulics(const Element& el, const double* H)
{
    // An iteration asks for an element at the same levels several times:
    // the residual of the step taken, the discharges, the next assembly.
    const Span& ep = el.base;
    if (!ep.S1 || !ep.S2)
        return nullptr;
    Hydraulics& h = flows[size_t(el.e)];
    if (h.H1 == H[el.n1] && h.H2 == H[el.n2])
        return &h;
    h.H1 = H[el.n1];
    h.H2 = H[el.n2];
    const Point& a = readPoint(el.p1, h.H1);
    const Point& b = readPoint(el.p2, h.H2);
    h.Ap1 = a.A;
    h.Ap2 = b.A;
    h.Kp1 = a.K;
    h.Kp2 = b.K;
    h.dK1 = a.dK;
    h.dK2 = b.dK;
    h.dB1 = a.dB;
    h.dB2 = b.dB;
    h.A = (a.A + b.A) / 2;
    h.K = std::sqrt((a.K * a.K + b.K * b.K) / 2);
    h.B = (a.B + b.B) / 2;
    h.Le = ep.d2 - ep.d1;
    h.cConv = ep.alpha * (1 / b.A - 1 / a.A) / (g * h.A);
    if (h.H2 > h.H1)
        h.cConv = -h.cConv;
    h.k = conductance(h.Le, h.H1 - h.H2, h.K, h.cConv);
    return &h;
}

int GvWNSolver::checkBc()
{
    if (hFixed.isEmpty()) {
        qDebug().noquote() << QStringLiteral("没有边界水位节点！");
        return 1;
    }
    const double zmin = db->getMinZ0();
    const double m = *std::min_element(hFixed.cbegin(), hFixed.cend());
    if (zmin > m) {
        emit sig_msg(QStringLiteral("错误:边界水位低于最低河底高程！"));
        return 1;
    }
    return 0;
}

void GvWNSolver::checkHt(double* H) const
{
    for (const GvStreamLine& reach : std::as_const(db->reaches)) {
        for (qsizetype i = 0; i < reach.nodeIds.size() && i < reach.nodeZ0.size(); ++i) {
            const double floor = reach.nodeZ0.at(i) + GvWNSection::minh;
            double& h = H[reach.nodeIds.at(i)];
            if (floor > h)
                h = floor;
        }
    }
}

void GvWNSolver::makeRightHandQ(int, const double* Hold, double dt)
{
    std::fill(rhsStore.begin(), rhsStore.end(), 0.0);
    if (dt == 0)
        return;
    // The extra term at the old levels, and the widths at the old levels
    // with which each iteration's storage starts.
    for (const Element& el : elements) {
        const double h1 = Hold[el.n1], h2 = Hold[el.n2];
        if (el.gate >= 0) {
            widthOld[el.e] = db->gates.B(el.gate);
            continue;
        }
        const Hydraulics* h = hydraulics(el, Hold);
        if (!h)
            continue;
        widthOld[el.e] = h->B;
        const double v = extra(h->K, h->A, h->Le, h1 - h2, dt);
        rhsStore[el.n1] += v * (h1 - h2);
        rhsStore[el.n2] -= v * (h1 - h2);
    }
}

void GvWNSolver::dropTerms(const Element& el, const double* Q, double& kk, double& r) const
{
    // A penalty holds H1 - H2 at the level difference in the flow
    // direction: down over a drop, up through a pump.
    const double q = Q[el.e - 1];
    kk = (std::fabs(q) + 100) * 1000;
    const double s = el.type == GvWNGatesTreeModel::Drop ? 1 : -1;
    const double d = q >= 0 ? 1 : -1;
    r = db->gates.DH(el.gate) * s * kk * d;
}

bool GvWNSolver::contribution(const Element& el, double dt, const double* Hold, const double* H, const double* Q,
                              double* c, double* Je, double* A)
{
    // The element's net outflow at its two nodes, c, and with Je its
    // derivatives by the two levels (row-wise). Structures are linear in
    // the levels with coefficients of the last iteration.
    const int e = el.e;
    const double H1 = H[el.n1], H2 = H[el.n2];
    const double Le = el.base.s2 - el.base.s1;
    double K[4] = {0, 0, 0, 0};
    double width = 0;
    double widthSlope[2] = {0, 0};   // d(width)/dH1, d(width)/dH2
    c[0] = c[1] = 0;
    if (el.type == GvWNGatesTreeModel::SluiceGate) {
        // The gate's conductance follows its law (makeElementQ), from the
        // ordinary element assembled last.
        unit(kGate[e], K);
        width = db->gates.B(el.gate);
        if (A) {
            const double zm = (el.base.z1 + el.base.z2) / 2;
            A[e] = width * std::max((H1 + H2) / 2 - zm, GvWNSection::minh);
        }
        c[0] = kGate[e] * (H1 - H2);
    } else if (el.type == GvWNGatesTreeModel::Drop || el.type == GvWNGatesTreeModel::PumpStation) {
        double kk = 0, r = 0;
        dropTerms(el, Q, kk, r);
        unit(kk, K);
        width = db->gates.B(el.gate);
        if (A)
            A[e] = A[e - 1];
        c[0] = kk * (H1 - H2);   // less its lift, set apart in dropRhs
    } else {
        const Hydraulics* found = hydraulics(el, H);
        if (!found)
            return false;
        const Hydraulics& h = *found;
        // The assembly holds the convective part at its levels for the
        // iteration.
        if (Je)
            convective[size_t(e)] = std::max(h.cConv, 0.0);
        const double conv = convective[size_t(e)];
        const double k = conv == std::max(h.cConv, 0.0) ? h.k : conductance(h.Le, H1 - H2, h.K, conv);
        const double q = k * (H1 - H2);
        width = h.B;
        if (A) {
            A[e] = h.A;
            kLast = k;
        }
        const double v = dt > 0 ? extra(h.K, h.A, h.Le, H1 - H2, dt) : 0;
        c[0] = q + v * (H1 - H2);
        if (Je) {
            // Newton's terms: the fall enters by its root, the levels also
            // through the conveyance, whose slope at each end comes from
            // the interval of the tables that holds its level.
            // Q = fall^(1/2) R^(-1/2), R = Le / K^2 + convective, and K^2
            // is the mean of its ends' squares.
            const double K2 = h.K * h.K;
            const double R = h.Le / K2 + conv;
            const double dQdFall = std::fabs(H1 - H2) < 1e-10 * Le ? k : k / 2;
            const double dVdFall = std::fabs(H1 - H2) / Le > 1e-30 ? v / 2 : v;
            const double dR1 = -h.Le * h.Kp1 * h.dK1 / (K2 * K2);
            const double dR2 = -h.Le * h.Kp2 * h.dK2 / (K2 * K2);
            widthSlope[0] = h.dB1 / 2;
            widthSlope[1] = h.dB2 / 2;
            const double d1 = dQdFall + dVdFall - q / (2 * R) * dR1;
            const double d2 = -dQdFall - dVdFall - q / (2 * R) * dR2;
            K[0] = d1;
            K[1] = d2;
            K[2] = -d1;
            K[3] = -d2;
        }
    }
    c[1] = -c[0];
    if (Je)
        std::copy(K, K + 4, Je);

    // Storage over the step with the mean of the widths at the old and the
    // current levels, so that it stores b (Hnew - Hold) whatever the
    // level's datum.
    if (dt > 0) {
        const double b = (widthOld[e] + width) / 2;
        if (A)
            widthStep[e] = b;
        double S[4];
        storage(b, Le, dt, S);
        const double r1 = H1 - Hold[el.n1], r2 = H2 - Hold[el.n2];
        const double s1 = S[0] * r1 + S[1] * r2, s2 = S[2] * r1 + S[3] * r2;
        c[0] += s1;
        c[1] += s2;
        if (Je) {
            for (int i = 0; i < 4; ++i)
                Je[i] += S[i];
            // The width's own change with the level.
            if (b > 0) {
                for (int j = 0; j < 2; ++j) {
                    const double db = widthSlope[j] / 2 / b;
                    Je[j] += s1 * db;
                    Je[2 + j] += s2 * db;
                }
            }
        }
    }
    return true;
}

int GvWNSolver::supercritical(const double* H, const double* Q, double& froude)
{
    // Fr^2 = Q^2 B / (g A^3) with the element's mean area and width.
    for (const Element& el : elements) {
        if (!el.ordinary)
            continue;
        const Hydraulics* h = hydraulics(el, H);
        if (!h || !(h->A > 0))
            continue;
        const double q = Q[el.e];
        const double fr2 = q * q * h->B / (g * h->A * h->A * h->A);
        if (fr2 > 1) {
            froude = std::sqrt(fr2);
            return el.e;
        }
    }
    return -1;
}

QString GvWNSolver::supercriticalLine(int e, double froude) const
{
    const Element& el = elements.at(size_t(e));
    return QStringLiteral("河道%1在%2m处为急流(Fr=%3),本模型只能计算缓流,")
        .arg(db->reaches.at(el.reach).name)
        .arg((el.base.s1 + el.base.s2) / 2, 0, 'f', 0)
        .arg(froude, 0, 'f', 2);
}

double GvWNSolver::residual(double dt, const double* Hold, const double* H, const double* Q)
{
    std::fill(dropRhs.begin(), dropRhs.end(), 0.0);
    std::fill(nodeResidual.begin(), nodeResidual.end(), 0.0);
    for (const Element& el : elements) {
        if (el.type == GvWNGatesTreeModel::Drop || el.type == GvWNGatesTreeModel::PumpStation) {
            double kk = 0, r = 0;
            dropTerms(el, Q, kk, r);
            dropRhs[el.n1] = r;
            dropRhs[el.n2] = -r;
        }
        double c[2];
        if (!contribution(el, dt, Hold, H, Q, c, nullptr, nullptr))
            return -1;
        nodeResidual[el.n1] += c[0];
        nodeResidual[el.n2] += c[1];
    }
    return residualNorm();
}

double GvWNSolver::residualNorm()
{
    // Net outflow less inflow at every node off the fixed levels, as the
    // assembled equations count them; its Euclidean norm.
    double sum = 0;
    for (int i = 0; i < db->NNode; ++i) {
        nodeResidual[i] -= rhsStore[i] + qLoad[i] + dropRhs[i];
        if (!fixedNode[size_t(i)])
            sum += nodeResidual[i] * nodeResidual[i];
    }
    return std::sqrt(sum);
}

bool GvWNSolver::assemble(int iter, double dt, const double* Hold, const double* H, const double* Q, double* A)
{
    // Newton's equations for the new levels: J x = J H - F(H), with F the
    // node residual; structures enter with their linear laws.
    eq->zero_K();
    eq->zero_rhand();
    std::fill(rhsElement.begin(), rhsElement.end(), 0.0);
    std::fill(dropRhs.begin(), dropRhs.end(), 0.0);
    std::fill(nodeResidual.begin(), nodeResidual.end(), 0.0);
    for (const Element& el : elements) {
        const int e = el.e;
        if (el.type == GvWNGatesTreeModel::SluiceGate) {
            kGate0[e] = kLast;
            if (iter == 0)
                kGate[e] = kLast;
        } else if (el.type == GvWNGatesTreeModel::Drop || el.type == GvWNGatesTreeModel::PumpStation) {
            double kk = 0, r = 0;
            dropTerms(el, Q, kk, r);
            dropRhs[el.n1] = r;
            dropRhs[el.n2] = -r;
            dropLaw[size_t(e)] = {kk, r};
        }
        double c[2], Je[4];
        if (!contribution(el, dt, Hold, H, Q, c, Je, A)) {
            emit sig_msg(QStringLiteral("断面数据错误,"));
            return false;
        }
        // J H - F: of a law linear in the levels only the storage of the
        // old levels is left.
        const double H1 = H[el.n1], H2 = H[el.n2];
        rhsElement[el.n1] += Je[0] * H1 + Je[1] * H2 - c[0];
        rhsElement[el.n2] += Je[2] * H1 + Je[3] * H2 - c[1];
        nodeResidual[el.n1] += c[0];
        nodeResidual[el.n2] += c[1];
        for (int i = 0; i < 4; ++i) {
            if (el.entry[i] >= 0)
                eq->a[el.entry[i]] += Je[i];
        }
    }
    for (int i = 0; i < db->NNode; ++i)
        eq->addRightHand(i, rhsStore[i] + rhsElement[i] + qLoad[i] + dropRhs[i]);
    assembledResidual = residualNorm();
    for (auto it = hFixed.cbegin(); it != hFixed.cend(); ++it)
        eq->setboundCondition(it.key(), it.value());
    return true;
}

int GvWNSolver::makeElementQ(int iter, const double* H, double* Q)
{
    for (const Element& el : elements) {
        const int e = el.e;
        const double H1 = H[el.n1], H2 = H[el.n2];
        if (el.type == GvWNGatesTreeModel::SluiceGate) {
            // Levels in the element's direction: the operating rule judges
            // the flow from N1 to N2.
            const double zm = (el.base.z1 + el.base.z2) / 2;
            const double Qg = db->gates.H2Q(el.gate, zm, H1, H2);
            const double qref = Q[e + 1] != 0 ? (std::fabs(Q[e - 1]) + std::fabs(Q[e + 1])) / 2 : std::fabs(Q[e - 1]);
            const double ratio = qref < 1e-20 ? 1 : std::max(Qg / qref, 0.1);
            const double p = 0.3 - 0.29 * std::min(iter, 1000) / 1000.0;
            kGate[e] *= std::pow(ratio, p);
            kGate[e] = std::clamp(kGate[e], kGate0[e] / 1e12, kGate0[e] * 1e12);
            Q[e] = H1 - H2 >= 0 ? Qg : -Qg;
        } else if (el.type == GvWNGatesTreeModel::Drop || el.type == GvWNGatesTreeModel::PumpStation) {
            // What the penalty passed: the element before it less what the
            // node between them stores over an unsteady step.
            Q[e] = dropLaw[size_t(e)].first * (H1 - H2) - dropLaw[size_t(e)].second;
        } else if (el.type == GvWNGatesTreeModel::Pier) {
            Q[e] = Q[e - 1];
        } else {
            const Hydraulics* h = hydraulics(el, H);
            if (!h)
                return 1;
            Q[e] = h->k * (H1 - H2);
        }
    }
    return 0;
}

int GvWNSolver::makeDeltaQ(int, const double* Hold, const double* Hnew, double dt)
{
    std::fill(qStore.begin(), qStore.end(), 0.0);
    if (dt == 0)
        return 0;
    for (const Element& el : elements) {
        const double d1 = Hold[el.n1] - Hnew[el.n1];
        const double d2 = Hold[el.n2] - Hnew[el.n2];
        double S[4];
        storage(widthStep[el.e], el.base.s2 - el.base.s1, dt, S);
        qStore[el.n1] += S[0] * d1 + S[1] * d2;
        qStore[el.n2] += S[2] * d1 + S[3] * d2;
    }
    return 0;
}

void GvWNSolver::makeBalanceQ(int, const double* Q, const double*)
{
    std::fill(qNode.begin(), qNode.end(), 0.0);
    for (const Element& el : elements) {
        qNode[el.n1] += Q[el.e];
        qNode[el.n2] -= Q[el.e];
    }
    errBalance = 0;
    for (int n = 0; n < db->NNode; ++n) {
        if (hFixed.contains(n))
            continue;
        const double r = qNode[n] - (qStore[n] + qLoad[n]);
        if (std::fabs(r) > std::fabs(errBalance))
            errBalance = r;
    }
}

int GvWNSolver::solv1Step(int step, double T1, double T2, const double* Hold, double* Hnew, double* Q, double* A)
{
    // 1. Start levels: a steady step from the given levels raised by 0.1,
    //    the fixed levels where they are held.
    const int nn = db->NNode;
    const double dt = T2 - T1;
    for (int i = 0; i < nn; ++i)
        Hnew[i] = dt == 0 ? Hold[i] + 0.1 : Hold[i];
    std::fill(fixedNode.begin(), fixedNode.end(), char(0));
    for (auto it = hFixed.cbegin(); it != hFixed.cend(); ++it) {
        Hnew[it.key()] = it.value();
        fixedNode[size_t(it.key())] = 1;
    }
    std::fill(qNodeOld.begin(), qNodeOld.end(), 0.0);
    makeRightHandQ(0, Hold, dt);
    errBalance = 0;

    // 2. Newton steps, each as long as lowers the residual, until the
    //    tests say so.
    double dH = 0, dQ = 0;
    int iter = 0;
    bool converged = false;
    for (; iter < maxIterations; ++iter) {
        if (cancelled)
            return Cancelled;
        if (!assemble(iter, dt, Hold, Hnew, Q, A))
            return SectionMissing;
        const double start = assembledResidual;
        QElapsedTimer clock;
        clock.start();
        const int rc = eq->solv();
        linearSolveSeconds += clock.nsecsElapsed() * 1e-9;
        ++numofIter;
        if (rc != 0) {
            emit sig_msg(QStringLiteral("线性方程组求解失败(第%1阶段),计算停止,").arg(rc));
            return SolveFailed;
        }
        const double* x = eq->x;
        if (!std::all_of(x, x + nn, [](double v) { return std::isfinite(v); })) {
            emit sig_msg(QStringLiteral("线性方程组求解失败(第%1阶段),计算停止,").arg(3));
            return SolveFailed;
        }
        double lambda = 1, lowest = -1;
        for (int halving = 0; halving <= maxHalvings; ++halving, lambda /= 2) {
            for (int i = 0; i < nn; ++i)
                trial[size_t(i)] = fixedNode[size_t(i)] ? x[i] : Hnew[i] + lambda * (x[i] - Hnew[i]);
            const double r = residual(dt, Hold, trial.data(), Q);
            if (r < 0) {
                emit sig_msg(QStringLiteral("断面数据错误,"));
                return SectionMissing;
            }
            if (lowest < 0 || r < lowest) {
                lowest = r;
                best = trial;
            }
            if (r <= (1 - 1e-4 * lambda) * start || r < roundOffResidual)
                break;
        }
        dH = HErr(nn, Hnew, best.data());
        std::copy(best.begin(), best.end(), Hnew);
        if (makeElementQ(iter, Hnew, Q) != 0) {
            emit sig_msg(QStringLiteral("断面数据错误,"));
            return SectionMissing;
        }
        makeDeltaQ(iter, Hold, Hnew, dt);
        makeBalanceQ(iter, Q, Hnew);
        dQ = HErr(nn, qNodeOld.data(), qNode.data());
        qNodeOld = qNode;
        if (QLoggingCategory::defaultCategory()->isDebugEnabled())
            qDebug().noquote() << step << iter << dH << dQ << errBalance << lambda << start << lowest;

        if (dH < levelTolerance && dQ < outflowTolerance && std::fabs(errBalance) < balanceTolerance
            && iter >= minIterations) {
            converged = true;
            break;
        }
        if (dQ > 1e10 || (iter == maxIterations - 1 && dH > 10)) {
            // Supercritical flow, which the scheme cannot carry, is the
            // likelier cause, and is named.
            emit sig_msg(QStringLiteral("计算过程发散,需要检查边界条件、旁侧流量等计算条件是否合理,"));
            double froude = 0;
            const int e = supercritical(Hnew, Q, froude);
            if (e < 0)
                return Diverged;
            emit sig_msg(supercriticalLine(e, froude));
            return Supercritical;
        }
    }

    // 3. Supercritical flow is outside the scheme: a converged state of it
    //    is one of several the equations allow, and is not kept.
    double froude = 0;
    const int fast = supercritical(Hnew, Q, froude);

    // 4. The report line; a step that ran out of iterations says so.
    QString line = QStringLiteral("Step=%1, Time1=%2, Time2=%3, nIter=%4, Err=%5, Err=%6 ")
                       .arg(step)
                       .arg(T1 / 3600)
                       .arg(T2 / 3600)
                       .arg(iter)
                       .arg(dH)
                       .arg(errBalance);
    if (!converged)
        line += QStringLiteral("未收敛,本步结果未保存,");
    else if (fast >= 0)
        line += QStringLiteral("本步结果未保存,");
    emit sig_msg(line);
    if (fast >= 0) {
        emit sig_msg(supercriticalLine(fast, froude));
        return Supercritical;
    }
    return converged ? Done : NotConverged;
}

QString GvWNSolver::VolumeBalance::line() const
{
    // Volumes to the cubic metre, shares of the inflow to 0.01 %; without
    // inflow, of what the channels gave up, and without that, of what
    // left through the fixed levels (or came in there, against the
    // outflow's sign); the line says which.
    double base = 0;
    QString basis;
    if (inflow > 0) {
        base = inflow;
    } else if (-storage > 0) {
        base = -storage;
        basis = QStringLiteral(",百分数以河道减少的蓄量为基准");
    } else if (outflow != 0) {
        base = std::fabs(outflow);
        basis = QStringLiteral(",百分数以出流为基准");
    }
    // A figure that rounds to nothing is written 0, never -0.
    const auto figure = [](double v, int decimals) {
        const QString text = QString::number(v, 'f', decimals);
        return text.toDouble() == 0 ? QString::number(0.0, 'f', decimals) : text;
    };
    const auto share = [&](double v) {
        return base > 0 ? QStringLiteral("(%1%)").arg(figure(100 * v / base, 2)) : QString();
    };
    const auto part = [&](const char* name, double v) {
        return QStringLiteral("%1%2m3%3").arg(QString::fromUtf8(name), figure(v, 0), share(v));
    };
    QString line = QStringLiteral("水量平衡(%1-%2小时):").arg(from).arg(to)
        + QStringList{part("入流", inflow), part("出流", outflow), part("蓄量变化", storage),
                      part("最小水深补水", added), part("不平衡", imbalance())}
              .join(QLatin1Char(','));
    return line + basis;
}

void GvWNSolver::noteOvertopping(const double* H, double hours)
{
    // For each section of a reach not yet named, of the points that read
    // it above its top the one nearest to it.
    struct Over {
        size_t point = 0;
        const GvWNSection* section = nullptr;
        double distance = 0;
    };
    QMap<QPair<int, int>, Over> found;
    for (size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        if (!p.S1 || !p.S2)
            continue;
        const double depth = H[p.node] - p.z;
        const std::pair<const GvWNSection*, int> read[2] = {{p.w < 1 ? p.S1 : nullptr, p.section1},
                                                            {p.w > 0 ? p.S2 : nullptr, p.section2}};
        for (const auto& [section, place] : read) {
            const QPair<int, int> key(p.reach, place);
            if (!section || !(depth > section->top - section->bottom) || overtopped.contains(key))
                continue;
            const double distance = std::fabs(p.s - db->reaches.at(p.reach).sectionPos.value(place));
            const auto it = found.constFind(key);
            if (it == found.cend() || distance < it->distance)
                found.insert(key, {i, section, distance});
        }
    }
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        overtopped.insert(it.key());
        const Point& p = points[it->point];
        const double top = p.z + it->section->top - it->section->bottom;
        const QString line = QStringLiteral("河道%1在%2m处水位%3m高于断面%4的顶部%5m(%6小时),其上按竖直边壁计算,")
                                 .arg(db->reaches.at(p.reach).name)
                                 .arg(p.s, 0, 'f', 0)
                                 .arg(H[p.node], 0, 'f', 2)
                                 .arg(it->section->name)
                                 .arg(top, 0, 'f', 2)
                                 .arg(hours);
        states->report.append(line);
        emit sig_msg(line);
    }
}

double GvWNSolver::volume(const double* H)
{
    double v = 0;
    for (const Element& el : elements) {
        const double Le = el.base.s2 - el.base.s1;
        if (!el.ordinary) {
            const double zm = (el.base.z1 + el.base.z2) / 2;
            v += Le * db->gates.B(el.gate) * std::max((H[el.n1] + H[el.n2]) / 2 - zm, 0.0);
            continue;
        }
        if (const Hydraulics* h = hydraulics(el, H))
            v += Le * (h->Ap1 + h->Ap2) / 2;
    }
    return v;
}

double GvWNSolver::floorVolume(const double* before, const double* after)
{
    double v = 0;
    for (const Element& el : elements) {
        const double rise = (after[el.n1] - before[el.n1]) + (after[el.n2] - before[el.n2]);
        if (rise <= 0)
            continue;
        double b = 0;
        if (!el.ordinary)
            b = db->gates.B(el.gate);
        else if (const Hydraulics* h = hydraulics(el, after))
            b = h->B;
        v += b * (el.base.s2 - el.base.s1) * rise / 2;
    }
    return v;
}

void GvWNSolver::countStep(double dt)
{
    // At a fixed level the node's imbalance is what leaves there.
    for (int n = 0; n < db->NNode; ++n) {
        balance.inflow += qLoad[n] * dt;
        if (fixedNode[size_t(n)])
            balance.outflow += (qLoad[n] + qStore[n] - qNode[n]) * dt;
    }
}

int GvWNSolver::totalSteps() const
{
    int total = 1;
    for (int s = 1; s < db->jobs.nSteps(); ++s) {
        if (db->jobs.T1(s) != db->jobs.T2(s))
            total += std::max(db->jobs.nSubSteps(s), 0);
    }
    return total;
}

int GvWNSolver::solv0()
{
    return run(true);
}

int GvWNSolver::solv()
{
    return run(false);
}

int GvWNSolver::run(bool steady)
{
    // 1. Start.
    GvWNSection::minh = 0.1;
    numofIter = 0;
    emit sig_msg(QStringLiteral("NE=%1, NNode=%2").arg(db->NE).arg(db->NNode));
    if (db->jobs.nSteps() == 0) {
        emit sig_msg(QStringLiteral("没有求解步,"));
        return NoSteps;
    }
    const int atEnd = db->structureAtReachEnd();
    if (atEnd >= 0) {
        emit sig_msg(QStringLiteral("错误:河道%1的过流建筑物位于河道首末单元,").arg(db->reaches.at(atEnd).name));
        return StructureAtEnd;
    }
    db->makeNeOfNode();
    makeEquation();
    hFixed = db->bc_HAtTime(0.0);
    if (checkBc() != 0) {
        free();
        return BoundaryRefused;
    }
    stepsTotal = totalSteps();
    stepsDone = 0;

    // 2. Arrays and start levels: the fixed level of the first fixed node.
    const int nn = db->NNode, ne = db->NE;
    std::vector<double> Hold(size_t(nn), hFixed.first());
    std::vector<double> Hnew(size_t(nn), 0.0);
    std::vector<double> Q(size_t(ne), 0.0);
    std::vector<double> A(size_t(ne), 0.0);
    db->makeLoadQAtTime(0.0, qLoad.data());
    checkHt(Hold.data());
    kLast = 0;

    // 3. The steady start, stored at time 0.
    int result = Done;
    int count = 0;
    if (steady) {
        result = solv1Step(0, 0.0, 0.0, Hold.data(), Hnew.data(), Q.data(), A.data());
        checkHt(Hnew.data());
    } else {
        Hnew = Hold;
        checkHt(Hnew.data());
    }
    states->report.clear();
    if (result == Done) {
        states->saveState(0.0, Hnew.data(), Q.data(), A.data());
        emit sig_progress(++stepsDone, stepsTotal);
        noteOvertopping(Hnew.data(), 0.0);
    }
    balance = VolumeBalance();
    const double startVolume = result == Done ? volume(Hnew.data()) : 0;
    double lastVolume = startVolume;
    std::vector<double> computed;

    // 4. The steps and their sub-steps, each stored.
    for (int s = 1; s < db->jobs.nSteps() && result == Done; ++s) {
        const double T1 = db->jobs.T1(s) * 3600, T2 = db->jobs.T2(s) * 3600;
        const int n = db->jobs.nSubSteps(s);
        if (T1 == T2 || n <= 0)
            continue;
        const double dt = (T2 - T1) / n;
        for (int k = 1; k <= n && result == Done; ++k) {
            const double ta = T1 + (k - 1) * dt, tb = T1 + k * dt;
            const double th = tb / 3600;
            hFixed = db->bc_HAtTime(th);
            if (checkBc() != 0) {
                result = BoundaryRefused;
                break;
            }
            db->makeLoadQAtTime(th, qLoad.data());
            Hold = Hnew;
            ++count;
            result = solv1Step(count, ta, tb, Hold.data(), Hnew.data(), Q.data(), A.data());
            computed = Hnew;
            checkHt(Hnew.data());
            if (result != Done)
                break;
            states->saveState(th, Hnew.data(), Q.data(), A.data());
            emit sig_progress(++stepsDone, stepsTotal);
            noteOvertopping(Hnew.data(), th);
            // The stored step's water, with what the floor put in.
            countStep(dt);
            balance.added += floorVolume(computed.data(), Hnew.data());
            lastVolume = volume(Hnew.data());
            balance.to = th;
            ++balance.steps;
        }
    }

    // 5. Finish, with the balance of the stored steps.
    balance.storage = lastVolume - startVolume;
    if (balance.steps > 0) {
        states->report.append(balance.line());
        emit sig_msg(balance.line());
    }
    if (result == Cancelled)
        emit sig_msg(QStringLiteral("计算已取消,"));
    else if (result == NotConverged)
        emit sig_msg(QStringLiteral("计算未收敛,已保存此前收敛的结果,"));
    emit sig_msg(QStringLiteral("求解结束,平均迭代次数=%1").arg(numofIter / (count + 1)));
    emit sig_msg(QStringLiteral("-------"));
    free();
    return result;
}
