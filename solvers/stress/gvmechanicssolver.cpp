#include "gvmechanicssolver.h"

#include "dssequation.h"
#include "femdb.h"
#include "femstates.h"
#include "femvarnames.h"
#include "gvbcload.h"
#include "gvboundcondition.h"
#include "gvmaterials.h"
#include "gvmsg.h"
#include "gvstresslog.h"
#include "ke2d.h"

#include <algorithm>
#include <vector>

namespace {

constexpr double untouchedDiagonal = 1e10;   // a node no element of the stage holds
constexpr int listedElements = 10;           // skipped elements named in a message

// The first element numbers of a list, "..." for the rest.
QString someElements(const QList<int>& elements)
{
    QStringList ids;
    for (int i = 0; i < elements.size() && i < listedElements; ++i)
        ids << QString::number(elements.at(i));
    if (elements.size() > listedElements)
        ids << QStringLiteral("...");
    return ids.join(QLatin1Char(' '));
}

void releaseEquation(dssEquation* e)
{
    e->dss.free();
    delete e;
}

} // namespace

GvMechanicsSolver::GvMechanicsSolver() : eq(new dssEquation(2), releaseEquation) {}

int GvMechanicsSolver::analysisCount() const
{
    return eq->analysisCount();
}

void GvMechanicsSolver::tell(const QString& text)
{
    said << text;
    GvMsg::msg(text);
}

int GvMechanicsSolver::solv()
{
    failed.clear();
    codes.clear();
    said.clear();
    patternNodes = patternEles = -1;
    if (!db || !stressStts || !bc || !mats) {
        tell(QStringLiteral("应力变形计算缺少网格、结果集、边界条件或材料表,未计算"));
        return -1;
    }
    // Loads and elastic supports are not part of this analysis: say so once,
    // also where the only load item refused its load.
    const bool drawnLoads =
        loads && (!loads->pointLoads.isEmpty() || !loads->segLoads.isEmpty() || !loads->refusals.isEmpty());
    if (drawnLoads || !bc->loadQ.isEmpty() || !bc->loadF.isEmpty() || !bc->elasticBases.isEmpty())
        tell(QStringLiteral("弹性计算只计自重和约束:模型中的荷载和弹性支撑未计入"));
    // A load item that refused its load stops the run before anything is
    // solved or cleared, as it stops a check: results without that load
    // would pass for the model's.
    const QString unusable = loads ? loads->unusable() : QString();
    if (!unusable.isEmpty()) {
        tell(unusable + QStringLiteral("\n应力变形未计算"));
        return -1;
    }

    // 1. A fresh stress set on this mesh.
    stressStts->setTitle(QStringLiteral("平面应力变形"));
    stressStts->setKind(2);
    stressStts->clear();
    stressStts->SetOKTime();
    stressStts->setdb(db);

    // 2-3. Every stage in order; a failed one is skipped. Elastic supports
    //      take no part here, so they add no stage either. Stages beyond
    //      the bound are typing errors, not a run of that many solves.
    GvBoundCondition counted = *bc;
    counted.elasticBases.clear();
    const int last = std::max(counted.getMaxLoadId(), db->getMaxloadid());
    if (last > femdb::maxLoadid) {
        tell(QStringLiteral("加载步%1超过上限%2,未计算").arg(last).arg(femdb::maxLoadid));
        return -1;
    }
    for (int L = 0; L <= last; ++L) {
        const int rc = solv1step(L);
        if (rc == StageOk)
            continue;
        failed << L;
        codes << rc;
        QString why;
        switch (rc) {
        case NoElements:
            why = QStringLiteral("该步没有单元");
            break;
        case BadPattern:
            why = QStringLiteral("网格未按加载步排序");
            break;
        default:
            why = QStringLiteral("方程求解失败(约束不足或材料参数无效),求解器代码%1").arg(eq->lastError());
            break;
        }
        tell(QStringLiteral("加载步%1计算失败,错误码%2:%3;该步无结果").arg(L).arg(rc).arg(why));
    }
    return failed.isEmpty() ? 0 : -1;
}

bool GvMechanicsSolver::makeDssStruct(int L)
{
    // A stage with the nodes and elements of the last pattern has that
    // pattern: keep it, so that its analysis is kept too.
    const int N = db->countOfNodeAtloadid(L), M = db->countOfEleAtloadid(L);
    if (N == patternNodes && M == patternEles)
        return true;
    patternNodes = patternEles = -1;
    if (!db->makeDssStruct(&eq->dss, L))
        return false;
    patternNodes = N;
    patternEles = M;
    return true;
}

int GvMechanicsSolver::solv1step(int L)
{
    // 1. The pattern of the stage.
    const int N = db->countOfNodeAtloadid(L);
    const int M = db->countOfEleAtloadid(L);
    qCDebug(lcStress) << "GvMechanicsSolver" << L << N << M;
    if (N == 0 || M == 0)
        return NoElements;
    if (!makeDssStruct(L))
        return BadPattern;
    dssEquation& E = *eq;

    E.dss.zero_rightHand();
    E.dss.zero_K();

    // 3. Stiffness and weight of the plane elements; a folded one is left out.
    //    Each material's constants are read from the table once.
    struct Elastic {
        double E = 0, nu = 0, gamma = 0;
        bool read = false;
    };
    std::vector<Elastic> elastic(size_t(std::max(db->getMaxMatid() + 1, 0)));
    auto material = [&](int e) -> const Elastic& {
        const int id = db->getEleMatid(e);
        static const Elastic none;
        if (id < 0 || size_t(id) >= elastic.size())
            return none;
        Elastic& c = elastic[size_t(id)];
        if (!c.read) {
            GvMaterial* m = mats->at(id);
            c = {m->getE(), m->getBosong(), m->getGama(), true};
        }
        return c;
    };
    QList<int> folded, unhandled;
    QList<bool> assembled(M, false);
    double coor[femdb::eleCoorRoom], Ke[64], Re[8];
    int nodes[femdb::eleNodeRoom];
    for (int e = 0; e < M; ++e) {
        if (db->getNNode(e) < 3)
            continue;
        // The element routine takes three or four corners; an element with
        // mid-side or more nodes would be taken for another shape.
        if (db->getNNode(e) > 4) {
            unhandled << e;
            continue;
        }
        db->getEleCoor(e, coor);
        db->getNEP(e, nodes);
        const Elastic& m = material(e);
        if (ke2d::KeRe(e, coor, m.E, m.nu, 0, -m.gamma, Ke, Re, false) != 0) {
            folded << e;
            continue;
        }
        E.addKeRe(4, nodes, Ke, Re);
        assembled[e] = true;
    }
    if (!folded.isEmpty())
        tell(QStringLiteral("加载步%1:%2个单元节点顺序错误或畸形(雅可比行列式为负),已跳过:%3")
                 .arg(L)
                 .arg(folded.size())
                 .arg(someElements(folded)));
    if (!unhandled.isEmpty())
        tell(QStringLiteral("加载步%1:%2个单元多于4个节点,弹性计算不支持,已跳过:%3")
                 .arg(L)
                 .arg(unhandled.size())
                 .arg(someElements(unhandled)));

    // 4. Fixities in force.
    QList<bc_fixNode> fixNodes;
    bc->getBc_fixNodes(db, L, fixNodes);
    for (const bc_fixNode& f : fixNodes) {
        if (f.fixX)
            E.setboundCondition(f.nodeIndex, 0, f.valueX);
        if (f.fixY)
            E.setboundCondition(f.nodeIndex, 1, f.valueY);
    }
    QList<bc_fixEdge> fixEdges;
    bc->getBc_fixEdges(db, L, fixEdges);
    for (const bc_fixEdge& f : fixEdges) {
        for (const int n : {f.node1, f.node2}) {
            if (f.fixX)
                E.setboundCondition(n, 0, f.valueX);
            if (f.fixY)
                E.setboundCondition(n, 1, f.valueY);
        }
    }

    // 5. Equations no element touches.
    for (int i = 0; i < 2 * N; ++i)
        if (E.getKii(i) == 0)
            E.setKii(i, untouchedDiagonal);

    if (E.dss_step123() != 0)
        return SolverFailed;

    // 7. The state of the stage.
    qCDebug(lcStress) << "solv ok!";
    stressStts->addState(QStringLiteral("加载步=%0,%1").arg(L).arg(QStringLiteral("stress")), L, 4);
    femState* st = stressStts->last();
    const double* u = E.dss.solution;

    // 8. Total displacements, which are the stage's increments too.
    const int ix = stressStts->findNodeVarIndex(femVarNames[FemVar::DispX]);
    const int iy = stressStts->findNodeVarIndex(femVarNames[FemVar::DispY]);
    const int idx = stressStts->findNodeVarIndex(femVarNames[FemVar::DispIncX]);
    const int idy = stressStts->findNodeVarIndex(femVarNames[FemVar::DispIncY]);
    for (int n = 0; n < N; ++n) {
        st->set1NodeValue(ix, n, u[2 * n]);
        st->set1NodeValue(iy, n, u[2 * n + 1]);
        st->set1NodeValue(idx, n, u[2 * n]);
        st->set1NodeValue(idy, n, u[2 * n + 1]);
    }

    // 9. Gauss-point stresses, compression positive.
    const int isx = stressStts->findEleVarIndex(femVarNames[FemVar::StressX], 0);
    const int isy = stressStts->findEleVarIndex(femVarNames[FemVar::StressY], 0);
    const int itxy = stressStts->findEleVarIndex(femVarNames[FemVar::ShearXY], 0);
    double out[12];
    for (int e = 0; e < M; ++e) {
        if (!assembled.at(e))
            continue;
        db->getEleCoor(e, coor);
        db->getNEP(e, nodes);
        const Elastic& m = material(e);
        ke2d::estress(m.E, m.nu, coor, u, nodes, out, 1);
        const int ivs[3] = {isx, isy, itxy};
        for (int c = 0; c < 3; ++c) {
            const double v[4] = {out[c], out[3 + c], out[6 + c], out[9 + c]};
            st->set1EleValue(ivs[c], e, v, 4);
        }
    }

    st->smoothAll(0, true);
    return StageOk;
}
