// Set-up, boundary checks, node classes and the two drivers of the seepage
// solver.
#include "seepsolver.h"

#include "femconst.h"
#include "femdb.h"
#include "femstates.h"
#include "geotools.h"
#include "gvmaterials.h"
#include "gvvaluegrids.h"
#include "seepboundlists.h"
#include "seepheadmixing.h"
#include "seepresults.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <limits>

seepsolver::seepsolver(femdb* mesh, femStates* states, const SeepBoundLists* bounds,
                       GvMaterials* materials, const GvValueGrids* kxGrids,
                       const GvValueGrids* kyGrids, int meshStep, QObject* parent)
    : QObject(parent), mesh(mesh), states(states), bounds(bounds), materials(materials),
      kxGrids(kxGrids), kyGrids(kyGrids), meshStep(meshStep)
{
}

seepsolver::~seepsolver()
{
    if (eq)
        eq->dss.free();
}

// ---- set-up ----------------------------------------------------------------------

int seepsolver::largestKey() const
{
    int K = 0;
    for (const SeepHeadBound& b : bounds->heads)
        K = std::max(K, b.key);
    return K;
}

// The span of the model's levels: node elevations and every head the
// boundaries give.
double seepsolver::levelRange() const
{
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    auto take = [&](double v) {
        if (std::isfinite(v)) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    };
    for (double y : nodeY)
        take(y);
    for (const SeepHeadBound& b : bounds->heads)
        take(b.h);
    for (const SeepTimeHeadBound& b : bounds->timeHeads)
        for (const QPointF& p : b.curve)
            take(p.y());
    for (const GvLaplaceBC1& b : bounds->lineHeads)
        for (double v : b.values)
            take(v);
    return hi > lo ? hi - lo : 1.0;
}

int seepsolver::setup()
{
    // 1. The part of the mesh present at the step.
    nNode = mesh->countOfNodeAtloadid(meshStep);
    nEle = mesh->countOfEleAtloadid(meshStep);
    if (nEle == 0) {
        emit info(QStringLiteral("错误:没有单元,"));
        return Failed;
    }
    // 2-3. The table must hold the mesh's materials under the same names.
    const int m = mesh->getMaxMatid();
    if (materials->count() < m + 1) {
        emit info(QStringLiteral("错误:材料表中的材料数量小于网格中材料数量,"));
        return Failed;
    }
    const QStringList& saved = mesh->getMatNames_saved();
    for (int i = 0; i <= m; ++i)
        if (materials->getMatName(i) != saved.value(i)) {
            emit info(QStringLiteral("错误:材料表顺序或者名称已经被修改,需要重新划分网格,"));
            return Failed;
        }

    // Materials of every case row the run can ask for: -1 (no shift) and
    // the condition keys.
    keyCount = largestKey() + 1;
    const int matCount = materials->count();
    matKx.assign(keyCount + 1, std::vector<double>(matCount));
    matKy = matKx;
    matMu = matKx;
    matNames.clear();
    for (int id = 0; id < matCount; ++id)
        matNames << materials->getMatName(id);
    for (int row = 0; row <= keyCount; ++row)
        for (int id = 0; id < matCount; ++id) {
            double kz = 0;
            materials->getSeepkxkykzmu(row - 1, id, matKx[row][id], matKy[row][id], kz, matMu[row][id]);
        }
    kMax = materials->getSeepMaxK();

    // Nodes and elements into arrays of the solver's own.
    nodeX.resize(nNode);
    nodeY.resize(nNode);
    nodeT.resize(nNode);
    for (int i = 0; i < nNode; ++i) {
        nodeX[i] = mesh->get1x(i);
        nodeY[i] = mesh->get1y(i);
        nodeT[i] = mesh->get1t(i);
    }
    eleType.resize(nEle);
    eleNNode.resize(nEle);
    eleMat.resize(nEle);
    eleNodes.assign(size_t(nEle) * 4, 0);
    gridKx.assign(nEle, std::numeric_limits<double>::quiet_NaN());
    gridKy = gridKx;
    std::vector<int> nodes(std::max(mesh->getMaxNumofNodeof1ele(), 4) + 1);
    for (int e = 0; e < nEle; ++e) {
        eleType[e] = mesh->getEleType(e);
        eleNNode[e] = mesh->getNNode(e);
        eleMat[e] = mesh->getEleMatid(e);
        mesh->getNEP(e, nodes.data());
        const int n = std::min(eleNNode[e], 4);
        for (int k = 0; k < 4; ++k)
            eleNodes[4 * e + k] = nodes[k < n ? k : 0];
        if (eleType[e] == femConst::Tri3 || eleType[e] == femConst::Quad4) {
            double c[3] = {0, 0, 0};
            mesh->getEleCen(e, c);
            if (kxGrids)
                kxGrids->valueAt(c[0], c[1], gridKx[e]);
            if (kyGrids)
                kyGrids->valueAt(c[0], c[1], gridKy[e]);
        }
    }

    // 4. Something must conduct.
    bool anyValid = false;
    for (int e = 0; e < nEle && !anyValid; ++e)
        anyValid = eleValidFor(e, -1);
    if (!anyValid) {
        emit info(QStringLiteral("错误:无有效单元,"));
        return Failed;
    }

    // Boundary nodes of every steady condition and of the unsteady run.
    levelSpan = levelRange();
    levelTol = 1e-9 * levelSpan;
    flowTol = kMax * levelTol;
    steadyClasses.clear();
    for (int key = 0; key < keyCount; ++key)
        steadyClasses.push_back(makeNodeClass(false, key));
    unsteadyClasses = makeNodeClass(true, 0);

    // The state set must hold the variables the results go to.
    seepEnsureVariables(states);

    // 5. Node arrays and the equation system over the step's pattern.
    nodeClass.assign(nNode, Free);
    boundIndex.assign(nNode, -1);
    held.assign(nNode, 0);
    boundHead.assign(nNode, 0.0);
    releases.assign(nNode, 0);
    fillFaceDrop();
    fixedHead.assign(nNode, 0.0);
    heads.assign(nNode, 0.0);
    bestHeads.assign(nNode, 0.0);
    P.assign(nNode, 0.0);
    Q.assign(nNode, 0.0);
    X.assign(nNode, 0.0);
    eq = std::make_unique<dssEquation>(1);
    mixing = std::make_unique<SeepHeadMixing>();
    if (!mesh->makeDssStruct(&eq->dss, meshStep)) {
        emit info(QStringLiteral("错误:网格节点未按加载步排序,"));
        return Failed;
    }
    stepCount = 0;
    return Ok;
}

bool seepsolver::eleValidFor(int e, int key) const
{
    if (eleNNode[e] <= 2 || (eleType[e] != femConst::Tri3 && eleType[e] != femConst::Quad4))
        return false;
    double kx = 0, ky = 0, mu = 0;
    eleK(e, key, kx, ky, mu);
    return kx != 0 && ky != 0;
}

void seepsolver::eleK(int e, int key, double& kx, double& ky, double& mu) const
{
    const int row = key + 1;
    const int id = eleMat[e];
    const bool known = row >= 0 && row < int(matKx.size()) && id >= 0 && id < int(matKx[row].size());
    kx = known ? matKx[row][id] : 0.0;
    ky = known ? matKy[row][id] : 0.0;
    mu = known ? matMu[row][id] : 0.0;
    if (!std::isnan(gridKx[e]))
        kx = gridKx[e];
    if (!std::isnan(gridKy[e]))
        ky = gridKy[e];
}

// ---- boundaries --------------------------------------------------------------------

bool seepsolver::checkBounds(bool unsteadyRun)
{
    const int K = largestKey();
    const QList<SeepHeadBound>& hs = bounds->heads;
    if (!unsteadyRun && K == 0 && !hs.isEmpty())
        return true;
    if (!unsteadyRun && hs.isEmpty()) {
        emit info(QStringLiteral("稳定渗流，但是没有水位边界条件！"));
        return false;
    }
    if (unsteadyRun && bounds->timeHeads.isEmpty()) {
        emit info(QStringLiteral("非稳定渗流，但是没有水位变化边界条件！"));
        return false;
    }
    if (unsteadyRun && K > 0) {
        emit info(QStringLiteral("非稳定渗流，多工况水位边界条件将被忽略！"));
        return true;
    }
    auto count = [&hs](int key) {
        return std::count_if(hs.begin(), hs.end(), [key](const SeepHeadBound& b) { return b.key == key; });
    };
    for (int k = 1; k <= K; ++k)
        if (count(k) != count(0)) {
            emit info(QStringLiteral("稳定渗流:边界条件中的工况数量不同！"));
            return false;
        }
    return true;
}

seepsolver::NodeClasses seepsolver::makeNodeClass(bool unsteadyRun, int key) const
{
    std::vector<int> cls(nNode, Free), idx(nNode, -1);
    std::vector<double> head(nNode, 0.0);
    const QList<SeepHeadBound>& hs = bounds->heads;
    auto skip = [&](const SeepHeadBound& b) {
        return (b.key >= 0 && unsteadyRun) || (b.key != -1 && b.key != key);
    };

    // 1-5. Each node by its first boundary: seepage face, fixed head above
    // the node (a node at the level is not below it), time-varying head
    // (unsteady only), head along a line.
    bool anyHead = false;
    for (int i = 0; i < nNode; ++i) {
        const QPointF p(nodeX[i], nodeY[i]);
        for (int r = 0; r < bounds->faces.size() && cls[i] == Free; ++r)
            if (geotools::PointOnPline(p, &bounds->faces.at(r))) {
                cls[i] = SeepFace;
                idx[i] = r;
            }
        for (int r = 0; r < hs.size() && cls[i] == Free; ++r) {
            const SeepHeadBound& b = hs.at(r);
            if (!skip(b) && nodeY[i] < b.h - levelTol && geotools::PointOnPline(p, &b.points)) {
                cls[i] = FixedHead;
                idx[i] = r;
                head[i] = b.h;
            }
        }
        for (int r = 0; unsteadyRun && r < bounds->timeHeads.size() && cls[i] == Free; ++r)
            if (geotools::PointOnPline(p, &bounds->timeHeads.at(r).points)) {
                cls[i] = TimeHead;
                idx[i] = r;
            }
        for (int r = 0; r < bounds->lineHeads.size() && cls[i] == Free; ++r)
            if (geotools::PointOnPline(p, &bounds->lineHeads.at(r).points)) {
                cls[i] = LineHead;
                idx[i] = r;
                bounds->lineHeads.at(r).Apply(p.x(), p.y(), head[i]);
            }
        anyHead = anyHead || cls[i] == FixedHead || cls[i] == TimeHead;
    }

    NodeClasses out;
    out.ok = anyHead;
    if (anyHead) {
        // 7. An outer face with one fixed node whose inner part lies on a
        // head line is fixed whole, whatever the elevation of its other end.
        const int validKey = unsteadyRun ? -1 : key;
        int faceNodes[femConst::maxFaceNodes];
        for (int f = 0; f < mesh->countOfOutface(); ++f) {
            const int e = mesh->getOutFaceIe(f);
            if (e < 0 || e >= nEle || !eleValidFor(e, validKey))
                continue;
            mesh->getOutFaceNep(f, faceNodes);
            const int a = faceNodes[0], b = faceNodes[1];
            if (a < 0 || b < 0 || a >= nNode || b >= nNode)
                continue;
            if ((cls[a] == FixedHead) == (cls[b] == FixedHead))
                continue;
            const QPointF pa(nodeX[a], nodeY[a]), pb(nodeX[b], nodeY[b]);
            const QPointF p33 = pa + 0.33 * (pb - pa), p66 = pa + 0.66 * (pb - pa);
            for (int r = 0; r < hs.size(); ++r) {
                const SeepHeadBound& bound = hs.at(r);
                if (skip(bound))
                    continue;
                if (geotools::PointOnPline(p33, &bound.points) || geotools::PointOnPline(p66, &bound.points)) {
                    for (int n : {a, b}) {
                        cls[n] = FixedHead;
                        idx[n] = r;
                        head[n] = bound.h;
                    }
                    break;
                }
            }
        }
    }
    for (int i = 0; i < nNode; ++i)
        if (cls[i] != Free) {
            out.nodes << i;
            out.classes << cls[i];
            out.index << idx[i];
            out.head << head[i];
        }
    return out;
}

bool seepsolver::useNodeClass(const NodeClasses& c)
{
    std::fill(nodeClass.begin(), nodeClass.end(), int(Free));
    std::fill(boundIndex.begin(), boundIndex.end(), -1);
    std::fill(fixedHead.begin(), fixedHead.end(), 0.0);
    if (!c.ok) {
        emit info(QStringLiteral("没有水头边界！"));
        return false;
    }
    for (qsizetype k = 0; k < c.nodes.size(); ++k) {
        const int i = c.nodes.at(k);
        nodeClass[i] = c.classes.at(k);
        boundIndex[i] = c.index.at(k);
        fixedHead[i] = c.head.at(k);
    }
    return true;
}

double seepsolver::headAt(int node, double t) const
{
    switch (nodeClass[node]) {
    case FixedHead:
    case LineHead:
        return fixedHead[node];
    case SeepFace:
        return nodeY[node];
    case TimeHead: {
        const QList<QPointF>& curve = bounds->timeHeads.at(boundIndex[node]).curve;
        if (curve.isEmpty())
            return 0.0;
        if (t <= 0)
            return curve.first().y();
        if (t >= curve.last().x())
            return curve.last().y();
        double h = 0.0;
        geotools::x2yOnPolyline1p(&curve, t, h);
        return h;
    }
    default:
        return 0.0;
    }
}

// ---- drivers ---------------------------------------------------------------------

namespace {
QString settlingName(int key)
{
    return key < 0 ? QStringLiteral("初始状态") : QStringLiteral("工况%1").arg(key);
}
} // namespace

// The line of a free-surface solve, with its figures: the condition done,
// or a warning that it did not settle (key -1: an unsteady run's initial
// state).
QString seepsolver::settlingLine(int key) const
{
    const QString figures = QStringLiteral("相对水头变化=%1,进出流量差=%2%")
                                .arg(settling.change, 0, 'g', 2)
                                .arg(settling.balance * 100, 0, 'g', 2);
    if (settling.settled)
        return QStringLiteral("%1:求解完成;迭代%2次,%3;").arg(settlingName(key)).arg(settling.iterations).arg(figures);
    if (settling.creeping)
        return QStringLiteral("警告:%1自由面缓慢蠕动,迭代%2次后停止,%3,进流量每次迭代变化%4%,保留水头变化最小的迭代结果;")
            .arg(settlingName(key))
            .arg(settling.iterations)
            .arg(figures)
            .arg(settling.drift * 100, 0, 'g', 2);
    return QStringLiteral("警告:%1自由面迭代%2次未收敛,%3,保留水头变化最小的迭代结果;")
        .arg(settlingName(key))
        .arg(settling.iterations)
        .arg(figures);
}

// A settled surface whose outflow misses its inflow by more than
// balanceWarning: the elements where the water leaves are too coarse.
// Empty when there is nothing to warn of.
QString seepsolver::balanceLine(int key) const
{
    if (!settling.settled || settling.balance <= balanceWarning)
        return QString();
    return QStringLiteral("警告:%1进出流量差=%2%,超过%3%:出逸面附近网格过粗,请减小该处的单元尺寸;")
        .arg(settlingName(key))
        .arg(settling.balance * 100, 0, 'g', 2)
        .arg(balanceWarning * 100, 0, 'g', 2);
}

int seepsolver::solvSteady()
{
    // 1. A head condition is needed.
    unsteady = false;
    if (!eq)
        return Failed;
    if (!checkBounds(false))
        return Failed;

    // 2. A fresh state set.
    stepCount = 0;
    states->clear();
    states->SetOKTime();
    states->setTitle(QStringLiteral("二维稳定渗流"));
    states->setKind(0);

    // 3. One state per condition; a failed condition loses its state only.
    int failedCases = 0;
    bool notSettled = false;
    for (int key = 0; key < keyCount; ++key) {
        bestChange = 1e30;
        std::fill(heads.begin(), heads.end(), 0.0);
        std::fill(bestHeads.begin(), bestHeads.end(), 0.0);
        std::fill(held.begin(), held.end(), 0);
        if (!useNodeClass(steadyClasses.at(key)))
            return Failed;
        caseKey = key;
        const int r = solvStep(0, 1.0, 1);
        if (r == Cancelled)
            return Cancelled;
        if (r >= 0)
            emit info(settlingLine(key));
        if (r >= 0 && !balanceLine(key).isEmpty())
            emit info(balanceLine(key));
        notSettled = notSettled || r == NotConverged;
        failedCases += r < 0;
    }
    // 4. The worst outcome.
    if (failedCases == keyCount)
        return Failed;
    if (failedCases > 0)
        return CaseFailed;
    return notSettled ? NotConverged : Ok;
}

int seepsolver::solvUnsteady(int n, double endTime)
{
    // 1. Time-varying heads are needed.
    unsteady = true;
    if (!eq)
        return Failed;
    if (n < 1 || !(endTime > 0)) {
        emit info(QStringLiteral("错误:非稳定渗流的求解时间和步数必须大于0!"));
        return Failed;
    }
    if (!checkBounds(true))
        return Failed;

    // 2. A fresh state set from heads of zero.
    std::fill(heads.begin(), heads.end(), 0.0);
    std::fill(bestHeads.begin(), bestHeads.end(), 0.0);
    std::fill(held.begin(), held.end(), 0);
    bestChange = 1e30;
    states->clear();
    states->SetOKTime();
    states->setTitle(QStringLiteral("二维非稳定渗流"));
    stepCount = n;

    // 3. At most 100 sub-steps over the run.
    const int sub = std::max(1, 100 / n);
    const double dt = endTime / n;

    // 4-5. The initial steady state, then the n steps.
    if (!useNodeClass(unsteadyClasses))
        return Failed;
    bool notSettled = false;
    for (int step = 0; step <= n; ++step) {
        caseKey = -1;
        const int r = solvStep(step, dt, sub);
        if (r < 0)
            return r;
        if (r == NotConverged)
            emit info(settlingLine(-1));
        if (step == 0 && !balanceLine(-1).isEmpty())
            emit info(balanceLine(-1));
        notSettled = notSettled || r == NotConverged;
    }
    // 6. Done.
    emit info(QStringLiteral("非稳定渗流求解完成!"));
    return notSettled ? NotConverged : Ok;
}
