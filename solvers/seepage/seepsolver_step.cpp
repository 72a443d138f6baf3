// One solve of the seepage solver (a steady free surface, or one time step)
// and the results it writes.
#include "seepsolver.h"

#include "femconst.h"
#include "femstates.h"
#include "seepheadchange.h"
#include "seepheadmixing.h"
#include "seepke2d.h"
#include "seepresults.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double interfaceFactor = 30000;   // interface elements: this many times the largest k
constexpr double unusedDiagonal = 1e10;     // an equation no element touches
constexpr double secondsPerHour = 3600;
constexpr int dryGauss = 7;                 // points a side of the unsaturated flow

// Progress of a run of n time steps, the initial steady solve counting as
// 40 steps: done * 100 / (n + 40), rounded down.
int percent(qint64 done, qint64 n)
{
    return int(done * 100 / (n + 40));
}

} // namespace

void seepsolver::eleGeometry(int e, const double* H, double* xy, double* thick, double* he) const
{
    for (int k = 0; k < 4; ++k) {
        const int n = eleNodes[4 * e + k];
        xy[2 * k] = nodeX[n];
        xy[2 * k + 1] = nodeY[n];
        thick[k] = nodeT[n];
        if (H)
            he[k] = H[n];
    }
}

// Element conductivity matrices of the current condition: each iteration of
// a free-surface run reuses them. The matrices of dry elements are made as
// they dry.
void seepsolver::fillKeCache()
{
    keCache.assign(size_t(nEle) * 16, 0.0);
    if (keDrySize != size_t(nEle) * 16) {
        keDrySize = size_t(nEle) * 16;
        keDryCache.reset(new double[keDrySize]);
    }
    keDryKnown.assign(nEle, 0);
    for (int e = 0; e < nEle; ++e)
        if (eleValidFor(e, caseKey))
            eleMatrix(e, 3, keCache.data() + 16 * size_t(e));
}

// The conductivity matrix of element e in the current condition by g x g
// points.
void seepsolver::eleMatrix(int e, int g, double* K) const
{
    double xy[8], thick[4], kx = 0, ky = 0, mu = 0;
    const double none[8] = {};
    eleGeometry(e, nullptr, xy, thick, nullptr);
    eleK(e, caseKey, kx, ky, mu);
    seepKe2d(none, xy, thick, kx, ky, K, g, false, false);
}

void seepsolver::dryFlow(const double* H, double* Pout)
{
    std::fill(Pout, Pout + nNode, 0.0);
    double xy[8], thick[4], he[4], p[8] = {}, Kd[16], kx = 0, ky = 0, mu = 0;
    for (int e = 0; e < nEle; ++e) {
        if (!eleValidFor(e, caseKey))
            continue;
        const int* nodes = &eleNodes[4 * e];
        bool dry = false, allDry = true;
        for (int k = 0; k < 4; ++k) {
            const double pk = H[nodes[k]] - nodeY[nodes[k]];
            dry = dry || pk < 0;
            allDry = allDry && pk <= 0;
        }
        if (!dry)
            continue;
        // Every point of an element dry at all its nodes counts whole: its
        // matrix is the full one of the same rule, kept once made.
        const double* K = Kd;
        if (allDry) {
            K = dryMatrix(e);
            for (int k = 0; k < 4; ++k)
                he[k] = H[nodes[k]];
        } else {
            eleGeometry(e, H, xy, thick, he);
            for (int k = 0; k < 4; ++k)
                p[k] = he[k] - xy[2 * k + 1];
            eleK(e, caseKey, kx, ky, mu);
            seepKe2d(p, xy, thick, kx, ky, Kd, dryGauss, false, true);
        }
        for (int a = 0; a < 4; ++a) {
            double f = 0;
            for (int b = 0; b < 4; ++b)
                f += K[4 * a + b] * he[b];
            Pout[nodes[a]] += f;
        }
    }
}

// The unsaturated-mode matrix of element e with every point dry: the full
// matrix by dryGauss points, made at the first call of the condition.
const double* seepsolver::dryMatrix(int e)
{
    double* K = keDryCache.get() + 16 * size_t(e);
    if (!keDryKnown[e]) {
        eleMatrix(e, dryGauss, K);
        keDryKnown[e] = 1;
    }
    return K;
}

void seepsolver::nodeFlow(const double* H, const double* Pin, double* Qout, double& inflow,
                          double& outflow) const
{
    for (int i = 0; i < nNode; ++i)
        Qout[i] = -Pin[i];
    for (int e = 0; e < nEle; ++e) {
        if (!eleValidFor(e, caseKey))
            continue;
        const int* nodes = &eleNodes[4 * e];
        const double* ke = &keCache[16 * size_t(e)];
        for (int a = 0; a < 4; ++a) {
            double f = 0;
            for (int b = 0; b < 4; ++b)
                f += ke[4 * a + b] * H[nodes[b]];
            Qout[nodes[a]] += f;
        }
    }
    inflow = outflow = 0;
    for (int i = 0; i < nNode; ++i) {
        const int c = nodeClass[i];
        if (c == Free)
            continue;
        // A time-varying head below its node that left the node free
        // carries no flow of the boundary. A fixed head always holds its
        // node, also above the water where the outer-face rule fixes a
        // face that the water line crosses: the water it lets in there is
        // part of the inflow.
        if (c == TimeHead && !held[i] && H[i] - nodeY[i] < -levelTol)
            continue;
        if (Qout[i] > 0)
            inflow += Qout[i];
        else
            outflow += Qout[i];
    }
}

void seepsolver::keepBest(double change, const double* Xin)
{
    if (change <= bestChange) {
        bestChange = change;
        std::copy(Xin, Xin + nNode, bestHeads.begin());
    }
}

// |inflow + outflow| / inflow; 0 when no flow beyond round-off enters or
// leaves.
double seepsolver::balanceOf(double inflow, double outflow) const
{
    const double flow = std::max(inflow, -outflow);
    return flow > flowTol ? std::fabs(inflow + outflow) / flow : 0.0;
}

// How deep each node drains as a seepage-face node: faceDrain, or
// faceDrainShare of the shortest edge of its plane elements where that is
// less. A node held deeper than its elements are wide leaves the nodes
// beside it below their elevations too: its elements dry, its outflow
// stops, it is released, its head rises above it and it is held again, so
// that on meshes finer than some 2 cm at the face the held nodes
// alternate between two sets without end.
void seepsolver::fillFaceDrop()
{
    faceDrop.assign(nNode, faceDrain);
    for (int e = 0; e < nEle; ++e) {
        if (eleNNode[e] <= 2 || (eleType[e] != femConst::Tri3 && eleType[e] != femConst::Quad4))
            continue;
        const int* nodes = &eleNodes[4 * e];
        for (int k = 0; k < 4; ++k) {
            const int a = nodes[k], b = nodes[(k + 1) % 4];
            const double edge = std::hypot(nodeX[a] - nodeX[b], nodeY[a] - nodeY[b]);
            if (edge == 0)
                continue;   // a triangle's repeated node
            faceDrop[a] = std::min(faceDrop[a], faceDrainShare * edge);
            faceDrop[b] = std::min(faceDrop[b], faceDrainShare * edge);
        }
    }
}

// Whether a seepage-face node holds its head, faceDrop below itself, in
// this solve: while water leaves there. A node held in the last solve stays held while its flow leaves;
// one whose flow turned inwards, or is round-off (a dry face), is
// released. A node that was free is held when its head rises above it:
// its flow is the iteration's residual, not a boundary flow, so it says
// nothing.
//
// While a free surface settles (settling), the rule remembers: a node
// released for want of flow whose head then rose above it again lies in a
// band the drains beside it dry, and stays held while no flow enters it;
// a node released twice is one the surface keeps crossing, and stays
// free. Every node then changes at most three times, so the held nodes
// settle instead of alternating between two sets.
void seepsolver::holdFaceNode(int i, bool settling)
{
    bool hold = false;
    if (held[i])
        hold = Q[i] < -flowTol || (settling && releases[i] > 0 && Q[i] <= flowTol);
    else
        hold = heads[i] - nodeY[i] > levelTol && !(settling && releases[i] >= 2);
    if (held[i] && !hold && releases[i] < 2)
        ++releases[i];
    held[i] = hold;
}

// Which nodes hold a head in this solve (held) and which (boundHead), by
// node class; hMax takes the largest boundary head. True when the held
// nodes differ from those of the last solve.
bool seepsolver::boundaryHeads(int step, double t, double& hMax)
{
    bool changed = false;
    for (int i = 0; i < nNode; ++i) {
        const char was = held[i];
        const double y = nodeY[i];
        int c = nodeClass[i];
        if (c == FixedHead || c == LineHead) {
            const double h = headAt(i, 0);
            boundHead[i] = h;
            held[i] = true;
            hMax = std::max(hMax, h);
        } else {
            if (c == TimeHead) {
                const double h = headAt(i, t);
                hMax = std::max(hMax, h);
                if (h >= y - levelTol) {
                    boundHead[i] = h;
                    held[i] = true;
                } else {
                    c = SeepFace;   // below the node for this sub-step: it may drain
                }
            }
            if (c == SeepFace) {
                holdFaceNode(i, step == 0);
                boundHead[i] = y - faceDrop[i];
            } else if (c != TimeHead) {
                held[i] = false;
            }
        }
        changed = changed || held[i] != was;
    }
    return changed;
}

// Element matrices into the cleared matrix, with the free-surface storage
// of a time step (its right-hand side added); false after telling of a
// material without specific yield.
bool seepsolver::assemble(int step, double subDt)
{
    const double storageRate = 1.0 / (subDt * secondsPerHour);
    for (int e = 0; e < nEle; ++e) {
        const int* nodes = &eleNodes[4 * e];
        if (eleType[e] == femConst::Contact4 || eleType[e] == femConst::Contact6) {
            const double k = interfaceFactor * kMax;
            const double ke[16] = {k,      k / 2,  -k / 2, -k,     k / 2, k,      -k,     -k / 2,
                                   -k / 2, -k,     k,      k / 2,  -k,    -k / 2, k / 2,  k};
            eq->addKeRe(4, nodes, ke, nullptr);
            continue;
        }
        if (!eleValidFor(e, caseKey))
            continue;
        double ke[16], re[4] = {0, 0, 0, 0};
        std::copy_n(&keCache[16 * size_t(e)], 16, ke);
        if (step >= 1) {
            double kx = 0, ky = 0, mu = 0;
            eleK(e, caseKey, kx, ky, mu);
            if (mu == 0) {
                emit info(QStringLiteral("错误:非稳定渗流,材料给水度为0:") + matNames.value(eleMat[e]));
                return false;
            }
            double xy[8], thick[4], he[4], S[4], R[4];
            eleGeometry(e, heads.data(), xy, thick, he);
            seepStorage2d(xy, thick, mu, he, S, R, false);
            for (int j = 0; j < 4; ++j) {
                ke[5 * j] += S[j] * storageRate;
                re[j] += R[j] * storageRate;
            }
        }
        eq->addKeRe(4, nodes, ke, re);
    }
    return true;
}

int seepsolver::solvStep(int step, double dt, int sub)
{
    const int n = stepCount;
    // 1. Flows and extremes start afresh.
    double hMax = -1e50, inflow = 0, outflow = 0;
    eq->dss.zero_rightHand();
    fillKeCache();

    // 2. Sub-steps of a time step, or free-surface iterations from heads
    // at the node elevations.
    int L = 0;
    if (step >= 1) {
        L = sub;
        emit progressChanged(percent(step + 40, n));
        emit info(QStringLiteral("求解到第%1步,t=%2h;").arg(step).arg(step * dt));
    } else {
        L = steadyIterations;
        std::copy(nodeY.begin(), nodeY.end(), heads.begin());
        std::fill(releases.begin(), releases.end(), 0);
        emit progressChanged(0);
        if (caseKey == 0)
            emit info(QStringLiteral("求解稳定渗流..."));
    }

    // 3. Flows under the starting heads.
    dryFlow(heads.data(), P.data());
    nodeFlow(heads.data(), P.data(), Q.data(), inflow, outflow);
    double t = 0;
    const double subDt = dt / sub;
    bool done = false;
    bool factored = false;
    double change = 0;
    double lastBalance = NAN;
    int iterations = 0;
    // Free surface: the heads are mixed (SeepHeadMixing) from the first
    // iteration whose change grew with the held nodes the same as in the
    // one before: they circle round the surface instead of closing in.
    bool mixed = false;
    double lastChange = NAN;
    double leastSinceRestart = NAN;
    bool lastHeldChanged = true;
    bool creeping = false;
    double drift = 0;
    std::vector<double> next;
    recentChange.clear();
    recentInflow.clear();
    mixing->restart();

    // 4. Iterations.
    for (int it = 0; it < L && !done && !creeping; ++it) {
        if (cancelled) {
            emit info(QStringLiteral("求解已取消!"));
            return Cancelled;
        }
        // 4.1 Time of the sub-step, or progress of the iteration.
        if (step >= 1)
            t = (step - 1) * dt + (it + 1) * subDt;
        else
            emit progressChanged(percent(it + 1, n));

        // 4.2 The boundary heads of this solve.
        const bool heldChanged = boundaryHeads(step, t, hMax);

        // 4.3 The matrix, built afresh for a time step, for the first
        // iteration and whenever the held nodes change; else the factor of
        // the last solve serves, the right-hand side alone changing.
        const bool rebuild = step >= 1 || !factored || heldChanged;
        eq->setRighthands(P.data());
        if (rebuild) {
            eq->dss.zero_K();
            if (!assemble(step, subDt))
                return Failed;
        }

        // 4.4 Heads held: penalty on the diagonal, its value on the right.
        for (int i = 0; i < nNode; ++i)
            if (held[i])
                eq->setboundCondition(i, 0, boundHead[i]);

        // 4.5 Equations no element touches.
        if (rebuild) {
            unusedNodes.clear();
            for (int i = 0; i < nNode; ++i)
                if (eq->getKii(i) == 0) {
                    eq->setKii(i, unusedDiagonal);
                    unusedNodes.push_back(i);
                }
        }
        for (int i : unusedNodes)
            eq->setRighthand(i, 0);

        // 4.6 Solve: factorise when rebuilt, then the two triangular solves.
        int rc = -1;
        try {
            rc = rebuild ? eq->dss_step1_create_define_reorder_factor() : 0;
            if (rc == 0)
                rc = eq->dss_step2_solv();
        } catch (...) {
            rc = -1;
        }
        if (rc == -1) {
            eq->dss_step3_delete();
            emit info(QStringLiteral("方程求解失败!"));
            return Failed;
        }
        factored = true;
        std::copy(eq->dss.solution, eq->dss.solution + nNode, X.begin());

        // 4.7 The change of the heads where they are above the nodes, as a
        // share of the span of the levels.
        if (step == 0)
            change = seepHeadChange(heads.data(), X.data(), nodeY.data(), nNode, levelSpan);

        // 4.8 Next heads and their flows: the solution, or once the heads
        // circle, the mix of the last solutions. Held nodes that changed
        // make another map, and a change grown to more than mixRestart
        // times the least since the mix started says that the solutions kept
        // no longer fit the map: the mix starts afresh.
        if (step == 0) {
            const bool grew = !heldChanged && !lastHeldChanged && change > lastChange;
            if (heldChanged || (mixed && change > mixRestart * leastSinceRestart)) {
                mixing->restart();
                leastSinceRestart = change;
            }
            leastSinceRestart = std::min(leastSinceRestart, change);
            mixed = mixed || grew;
            lastChange = change;
            lastHeldChanged = heldChanged;
            mixing->mix(heads, X, nodeY, next);
            heads = mixed ? next : X;
        } else {
            heads = X;
        }
        dryFlow(heads.data(), P.data());
        nodeFlow(heads.data(), P.data(), Q.data(), inflow, outflow);

        // 4.9 A free surface has settled when its heads no longer change;
        // it goes on while its balance still moves and is not yet within
        // settledBalance.
        if (step == 0) {
            iterations = it + 1;
            keepBest(change, X.data());
            const double balance = balanceOf(inflow, outflow);
            if (change <= settledChange
                && (balance <= settledBalance || std::fabs(balance - lastBalance) <= balanceSteady)) {
                emit progressChanged(percent(40, n));
                done = true;
            }
            lastBalance = balance;
            // 4.10 One whose heads no longer close in creeps: it stops.
            if (!heldChanged || !recentChange.empty()) {
                recentChange.push_back(change);
                recentInflow.push_back(inflow);
            }
            creeping = !done && change > settledChange && creeps(drift);
            if (creeping)
                emit progressChanged(percent(40, n));
        }
    }

    eq->dss_step3_delete();

    // 5. A free surface whose heads stopped changing while its balance
    // still moved has settled at its last iterate; one that has not
    // settled keeps its iterate of the smallest change, with the flows of
    // those heads.
    if (step == 0) {
        if (!done && change <= settledChange) {
            emit progressChanged(percent(40, n));
            done = true;
        }
        if (!done) {
            heads = bestHeads;
            change = bestChange;
            dryFlow(heads.data(), P.data());
            nodeFlow(heads.data(), P.data(), Q.data(), inflow, outflow);
        }
        settling = {iterations, change, balanceOf(inflow, outflow), done, creeping, drift};
    }

    // 6. Results.
    writeResults(step, t, hMax, inflow, outflow);
    return step == 0 && !done ? NotConverged : Ok;
}

// Whether the surface creeps (see creepWindow), with the change of the
// inflow per iteration over the last window as a share of the inflow.
bool seepsolver::creeps(double& drift) const
{
    const size_t w = creepWindow, n = recentChange.size();
    if (n < 2 * w)
        return false;
    const double last = *std::min_element(recentChange.end() - w, recentChange.end());
    const double before = *std::min_element(recentChange.end() - 2 * w, recentChange.end() - w);
    if (!(last > creepProgress * before))
        return false;
    const double now = recentInflow.back(), then = recentInflow[n - 1 - w];
    drift = now > flowTol ? (now - then) / (double(w) * now) : 0.0;
    return true;
}

void seepsolver::writeResults(int step, double t, double hMax, double inflow, double outflow)
{
    // 1-2. A new state named by its number, time and largest head.
    const QString name = unsteady
        ? QStringLiteral("渗流%0,Time=%1(h),H=%2(m)").arg(states->count()).arg(t).arg(hMax)
        : QStringLiteral("渗流%0,H=%2(m)").arg(states->count()).arg(hMax);
    states->addState(name, meshStep, 5);
    femState* s = states->last();

    // 3. Heads, pressure heads and node flows.
    std::vector<double> pressureHead(nNode);
    for (int i = 0; i < nNode; ++i)
        pressureHead[i] = heads[i] - nodeY[i];
    s->setNodesValue(0, heads.data());
    s->setNodesValue(1, pressureHead.data());
    s->setNodesValue(2, Q.data());

    // 4. Gradients and velocities at the four points of every valid element.
    double xy[8], thick[4], he[4];
    for (int e = 0; e < nEle; ++e) {
        if (!eleValidFor(e, caseKey))
            continue;
        double kx = 0, ky = 0, mu = 0;
        eleK(e, caseKey, kx, ky, mu);
        eleGeometry(e, heads.data(), xy, thick, he);
        seepEleResults(s, e, xy, he, kx, ky);
    }

    // 5. Element values averaged at the nodes, per material.
    s->smoothAll(0, true);

    // 6. Messages.
    if (step >= 1) {
        emit info(QStringLiteral("  渗流量(进)=%1 m3/s").arg(inflow));
        emit info_q(QString::number(inflow, 'g', 6));
    } else {
        emit info(QStringLiteral("   渗流量(进)=%1,Hmax=%2").arg(inflow).arg(hMax));
    }

    // 7. Notes in the order the report reads them.
    seepFlowNotes(s, inflow, outflow, hMax);
}
