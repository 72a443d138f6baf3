#include "gvwnsolver.h"

#include "gvwndb.h"
#include "gvwnsection.h"
#include "gvwnstates.h"
#include "pardisounsymmetric.h"

#include <QDebug>
#include <QElapsedTimer>

#include <algorithm>
#include <cmath>

int GvWNSolver::numofIter = 0;

namespace {

constexpr double g = 9.8;   // m/s2

// Convergence of a step: level change (m), node-outflow change and
// imbalance (m3/s), and the fewest iterations.
constexpr double levelTolerance = 1e-5;
constexpr double outflowTolerance = 0.001;
constexpr double balanceTolerance = 0.01;
constexpr int minIterations = 3;

// Level step (m) of the conveyance derivatives: well inside one row of a
// section table (a section 10 m high has rows 5 cm apart).
constexpr double levelStep = 1e-3;
// Halvings of a Newton step; when none lowers the residual enough, the
// one of the lowest residual is taken.
constexpr int maxHalvings = 10;

void unit(double k, double* Ke)
{
    Ke[0] = k;
    Ke[1] = -k;
    Ke[2] = -k;
    Ke[3] = k;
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
    const double R = ep.Le / (ep.K * ep.K) + std::max(ep.cConv, 0.0);
    const double k = 1 / std::sqrt(std::fabs(ep.Le * ep.J * R));
    unit(k, Ke);
    if ((ep.Hk - ep.H2) * (ep.H1 - ep.Hk) >= 0)
        qDebug().noquote() << ep.e << "H1,Hk,H2=" << ep.H1 << ep.Hk << ep.H2;
    return 0;
}

void GvWNSolver::MatrixVC(eleHydroParameter ep, double dt, double* Ve)
{
    const double slope = std::max(std::fabs(ep.H1 - ep.H2) / ep.Le, 1e-30);
    unit(std::fabs(ep.K) / (g * dt * ep.A * ep.Le * std::sqrt(slope)), Ve);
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
    for (qsizetype r = 0; r < db->reaches.size(); ++r) {
        const GvStreamLine& reach = db->reaches.at(r);
        for (qsizetype k = 0; k < reach.elementIds.size(); ++k) {
            Element el;
            el.e = reach.elementIds.at(k);
            el.reach = int(r);
            el.n1 = reach.nodeIds.at(k);
            el.n2 = reach.nodeIds.at(k + 1);
            eleHydroParameter& ep = el.base;
            ep.e = el.e;
            ep.reach = int(r);
            ep.s1 = reach.nodePos.at(k);
            ep.s2 = reach.nodePos.at(k + 1);
            ep.z1 = reach.nodeZ0.at(k);
            ep.z2 = reach.nodeZ0.at(k + 1);
            db->shiftInS1S2(ep);
            ep.alpha = reach.alpha;
            ep.eta = db->getEta(int(r), ep.s1, ep.s2);
            el.gate = db->getGateIndex(int(r), ep.s1, ep.s2);
            el.type = el.gate >= 0 ? db->gates.getGateType(el.gate) : -1;
            // A pier, or a structure of a type of no law, flows as the
            // sections around it say.
            el.ordinary = el.type != GvWNGatesTreeModel::SluiceGate && el.type != GvWNGatesTreeModel::Drop
                          && el.type != GvWNGatesTreeModel::PumpStation;
            elements.push_back(el);
        }
    }
    std::sort(elements.begin(), elements.end(), [](const Element& a, const Element& b) { return a.e < b.e; });

    // 2. The pattern: every node with itself and the two nodes of an element.
    eq = std::make_unique<Pardisounsymmetric>(db->NNode);
    for (const Element& el : elements)
        eq->addNep(el.n1, el.n2);
    eq->makeSpace();
    qDebug().noquote() << "eq->nonZero" << eq->nnz;

    const size_t nn = size_t(std::max(db->NNode, 0));
    const size_t ne = size_t(std::max(db->NE, 0));
    for (std::vector<double>* v : {&qLoad, &rhsStore, &rhsElement, &dropRhs, &nodeResidual, &qStore, &qNode, &qNodeOld})
        v->assign(nn, 0.0);
    fixedNode.assign(nn, 0);
    for (std::vector<double>* v : {&kGate0, &kGate, &widthOld, &widthStep, &convective})
        v->assign(ne, 0.0);
    evaluated.assign(ne, Evaluated());
    dropLaw.assign(ne, {0.0, 0.0});
}

void GvWNSolver::free()
{
    eq.reset();
    for (std::vector<double>* v : {&qLoad, &rhsStore, &rhsElement, &dropRhs, &nodeResidual, &qStore,
                                   &qNode, &qNodeOld, &kGate0, &kGate, &widthOld, &widthStep, &convective})
        std::vector<double>().swap(*v);
    std::vector<char>().swap(fixedNode);
    std::vector<Evaluated>().swap(evaluated);
    std::vector<std::pair<double, double>>().swap(dropLaw);
}

bool GvWNSolver::record(const Element& el, double H1, double H2, double Q, int mode, eleHydroParameter& ep) const
{
    ep = el.base;
    if (!ep.S1 || !ep.S2)
        return false;
    ep.H1 = H1;
    ep.H2 = H2;
    ep.Q = Q;
    db->reaches.at(el.reach).EleHydroPara(ep, mode);
    return true;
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

double GvWNSolver::surfaceWidth(const Element& el, double H1, double H2) const
{
    if (el.gate >= 0)
        return db->gates.B(el.gate);
    eleHydroParameter ep;
    if (!record(el, H1, H2, 0, 0, ep))
        return 0;
    return ep.B;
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
        eleHydroParameter ep;
        if (!record(el, h1, h2, 0, 0, ep))
            continue;
        widthOld[el.e] = ep.B;
        double Ve[4];
        MatrixVC(ep, dt, Ve);
        rhsStore[el.n1] += Ve[0] * h1 + Ve[1] * h2;
        rhsStore[el.n2] += Ve[2] * h1 + Ve[3] * h2;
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

const eleHydroParameter* GvWNSolver::evaluate(const Element& el, double H1, double H2, double Q)
{
    // The discharges and the residual evaluate an element at the same
    // levels several times; only the critical level depends on Q, and no
    // term reads it.
    Evaluated& last = evaluated[size_t(el.e)];
    if (last.valid && last.ep.H1 == H1 && last.ep.H2 == H2)
        return &last.ep;
    last.valid = record(el, H1, H2, Q, 0, last.ep);
    return last.valid ? &last.ep : nullptr;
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
        // The convective part as the iteration's levels gave it.
        const eleHydroParameter* found = evaluate(el, H1, H2, Q[e]);
        if (!found)
            return false;
        eleHydroParameter ep = *found;
        ep.cConv = convective[size_t(e)];
        MatrixK(ep, K);
        const double k = K[0];
        const double q = k * (H1 - H2);
        width = ep.B;
        if (A) {
            A[e] = ep.A;
            kLast = k;
        }
        double v = 0;
        if (dt > 0) {
            double Ve[4];
            MatrixVC(ep, dt, Ve);
            v = Ve[0];
        }
        c[0] = q + v * (H1 - H2);
        if (Je) {
            // Newton's terms: the fall enters by its root, the levels also
            // through the conveyance, taken a little higher at each end in
            // turn. Q = fall^(1/2) R^(-1/2), R = Le / K^2 + convective.
            const double R = ep.Le / (ep.K * ep.K) + ep.cConv;
            const double dQdFall = std::fabs(H1 - H2) < 1e-10 * Le ? k : k / 2;
            const double dVdFall = std::fabs(H1 - H2) / Le > 1e-30 ? v / 2 : v;
            const double node[2][3] = {{H1, ep.Kp1, ep.Bp1}, {H2, ep.Kp2, ep.Bp2}};
            double dR[2];
            for (int end = 0; end < 2; ++end) {
                // K^2 is the mean of its ends' squares, B of its ends.
                double k2 = 0, b2 = 0;
                GvStreamLine::nodeConveyance(ep, end, node[end][0] + levelStep, k2, b2);
                const double other = node[1 - end][1];
                dR[end] = (ep.Le / ((k2 * k2 + other * other) / 2) - ep.Le / (ep.K * ep.K)) / levelStep;
                widthSlope[end] = (b2 - node[end][2]) / 2 / levelStep;
            }
            const double d1 = dQdFall + dVdFall - q / (2 * R) * dR[0];
            const double d2 = -dQdFall - dVdFall - q / (2 * R) * dR[1];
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
        const eleHydroParameter* ep = evaluate(el, H[el.n1], H[el.n2], Q[el.e]);
        if (!ep || !(ep->A > 0))
            continue;
        const double q = Q[el.e];
        const double fr2 = q * q * ep->B / (g * ep->A * ep->A * ep->A);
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
        // The convective part is held at these levels for the iteration.
        const eleHydroParameter* ep = el.ordinary ? evaluate(el, H[el.n1], H[el.n2], Q[e]) : nullptr;
        if (ep)
            convective[size_t(e)] = std::max(ep->cConv, 0.0);
        double c[2], Je[4];
        if ((el.ordinary && !ep) || !contribution(el, dt, Hold, H, Q, c, Je, A)) {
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
        const int nodes[2] = {el.n1, el.n2};
        eq->addKeRe(2, nodes, Je, nullptr);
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
            const eleHydroParameter* ep = evaluate(el, H1, H2, Q[e]);
            if (!ep)
                return 1;
            double Ke[4];
            MatrixK(*ep, Ke);
            Q[e] = Ke[0] * (H1 - H2);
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
    std::vector<double> trial(static_cast<size_t>(nn)), best(static_cast<size_t>(nn));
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
            if (r <= (1 - 1e-4 * lambda) * start)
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
        qDebug().noquote() << step << iter << dH << dQ << errBalance << lambda << start << lowest;

        if (dH < levelTolerance && dQ < outflowTolerance && std::fabs(errBalance) < balanceTolerance
            && iter >= minIterations) {
            converged = true;
            break;
        }
        if (dQ > 1e10 || (iter == maxIterations - 1 && dH > 10)) {
            emit sig_msg(QStringLiteral("计算过程发散,需要检查边界条件、旁侧流量等计算条件是否合理,"));
            double froude = 0;
            const int e = supercritical(Hnew, Q, froude);
            if (e >= 0)
                emit sig_msg(supercriticalLine(e, froude));
            return Diverged;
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
    // inflow, of what the channels gave up, and the line says so.
    const double base = inflow > 0 ? inflow : -storage;
    const auto share = [base](double v) {
        return base > 0 ? QStringLiteral("(%1%)").arg(100 * v / base, 0, 'f', 2) : QString();
    };
    const auto part = [&](const char* name, double v) {
        return QStringLiteral("%1%2m3%3").arg(QString::fromUtf8(name)).arg(v, 0, 'f', 0).arg(share(v));
    };
    QString line = QStringLiteral("水量平衡(%1-%2小时):").arg(from).arg(to)
        + QStringList{part("入流", inflow), part("出流", outflow), part("蓄量变化", storage),
                      part("最小水深补水", added), part("不平衡", imbalance())}
              .join(QLatin1Char(','));
    if (!(inflow > 0) && base > 0)
        line += QStringLiteral(",百分数以河道减少的蓄量为基准");
    return line;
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
        const eleHydroParameter* ep = evaluate(el, H[el.n1], H[el.n2], 0);
        if (ep)
            v += Le * (ep->Ap1 + ep->Ap2) / 2;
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
        else if (const eleHydroParameter* ep = evaluate(el, after[el.n1], after[el.n2], 0))
            b = ep->B;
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
    if (result == Done) {
        states->saveState(0.0, Hnew.data(), Q.data(), A.data());
        emit sig_progress(++stepsDone, stepsTotal);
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
        states->report = {balance.line()};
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
