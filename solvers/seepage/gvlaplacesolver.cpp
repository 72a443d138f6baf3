/*
 * Solves steady plane flow by finite elements: element matrices are summed into one equation
 * system, boundary values are imposed, and the solved heads are turned into pressure heads, node
 * flows and velocities of a new state. A second path uses unit conductivity and returns just the
 * node values, which also serves to spread thicknesses over the mesh. Both work on the mesh at its
 * largest load id and share the order assemble, impose, solve.
 */
#include "gvlaplacesolver.h"

#include "dssequation.h"
#include "femconst.h"
#include "femdb.h"
#include "femstates.h"
#include "gvmaterials.h"
#include "seepke2d.h"
#include "seepresults.h"

#include <QDebug>

#include <algorithm>
#include <memory>
#include <vector>

// Goes into each conductivity lookup. Being static, it applies to all solves at once and must not
// change during one, or assembly and flow sums would use different conductivities.
int GvLaplaceSolver::matShift_StepId = -1;

namespace {

constexpr double unusedDiagonal = 1e10;   // an equation no element touches
constexpr int maxEleNodes = 32;           // room for the nodes of any element type

// A dssEquation over the pattern of the whole mesh (up to its largest load
// id), zeroed, freed with it.
struct MeshEquation {
    dssEquation eq{1};
    // L must stay first: N and E are computed from it, and members are initialised in declaration
    // order.
    int L, N, E;
    bool ok = false;
    explicit MeshEquation(const femdb* mesh)
        : L(mesh->getMaxloadid()), N(mesh->countOfNodeAtloadid(L)), E(mesh->countOfEleAtloadid(L))
    {
        // Leaves ok false both for a mesh without elements and when the structure cannot be made;
        // callers test it before they assemble.
        if (E == 0 || !mesh->makeDssStruct(&eq.dss, L))
            return;
        eq.dss.zero_K();
        eq.dss.zero_rightHand();
        ok = true;
    }
    ~MeshEquation() { eq.dss.free(); }
};

bool isPlane(const femdb* mesh, int e)
{
    const int type = mesh->getEleType(e);
    return mesh->getNNode(e) > 2 && (type == femConst::Tri3 || type == femConst::Quad4);
}

void seepK(GvMaterials* materials, int e, const femdb* mesh, double& kx, double& ky)
{
    // The lookup delivers four values; the plane problem uses two of them.
    double kz = 0, mu = 0;
    materials->getSeepkxkykzmu(GvLaplaceSolver::matShift_StepId, mesh->getEleMatid(e), kx, ky, kz, mu);
}

// Each node takes the value of the first boundary that holds it; the
// largest such value.
double applyBounds(const femdb* mesh, int n, const QList<GvLaplaceBC1>& bounds, dssEquation& eq)
{
    // Remains -1e30 when no boundary holds a node.
    double hMax = -1e30;
    for (int i = 0; i < n; ++i)
        for (const GvLaplaceBC1& b : bounds) {
            double v = 0;
            if (b.Apply(mesh->get1x(i), mesh->get1y(i), v)) {
                eq.setboundCondition(i, 0, v);
                hMax = std::max(hMax, v);
                break;
            }
        }
    // A diagonal still 0 after assembly would stop the elimination. For such a node without a
    // boundary value the right side is 0, so its result is 0.
    for (int i = 0; i < n; ++i)
        if (eq.getKii(i) == 0)
            eq.setKii(i, unusedDiagonal);
    return hMax;
}

int solveOrFail(dssEquation& eq)
{
    // An exception and a -1 from the solver look the same to the callers.
    try {
        return eq.dss_step123() == -1 ? -1 : 0;
    } catch (...) {
        return -1;
    }
}

} // namespace

// A zero conductivity in either direction takes the element out. Assembly, node flows and
// velocities all apply this test, so they cover the same elements.
bool GvLaplaceSolver::eleValid(int ele, femdb* mesh, GvMaterials* materials)
{
    if (!isPlane(mesh, ele))
        return false;
    double kx = 0, ky = 0;
    seepK(materials, ele, mesh, kx, ky);
    return kx != 0 && ky != 0;
}

// Multiplies each element matrix by the heads of its nodes and adds up the products per node.
// Contributions cancel at inner nodes of the region, leaving the flow that crosses its border. A
// material of -1 takes in every valid element; another id limits the region to that material.
void GvLaplaceSolver::makeNodeQ(femdb* mesh, GvMaterials* materials, int n, const double* H, double* Q,
                                double& inflow, double& outflow, int material)
{
    std::fill(Q, Q + n, 0.0);
    const int E = mesh->countOfEleAtloadid(mesh->getMaxloadid());
    double xy[8], thick[4], ke[16], kx = 0, ky = 0;
    const double none[8] = {};
    int nodes[maxEleNodes];
    for (int e = 0; e < E; ++e) {
        if ((material != -1 && mesh->getEleMatid(e) != material) || !eleValid(e, mesh, materials))
            continue;
        mesh->getEleCoor(e, xy);
        mesh->getEleThick(e, thick);
        mesh->getNEP(e, nodes);
        seepK(materials, e, mesh, kx, ky);
        seepKe2d(none, xy, thick, kx, ky, ke, 3, false, false);
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b)
                Q[nodes[a]] += ke[4 * a + b] * H[nodes[b]];
    }
    // Node flows of 3, -1 and -2 give inflow 3 and outflow -3; the outflow keeps its sign.
    inflow = outflow = 0;
    for (int i = 0; i < n; ++i) {
        if (Q[i] > 0)
            inflow += Q[i];
        else
            outflow += Q[i];
    }
}

// Returns 0, or -1 on failure. The old states are cleared before the checks, so a failed call does
// not bring them back. message is set for missing elements, missing boundaries and a thickness of
// 0 or less; if the system cannot be set up or solved it keeps its previous text.
int GvLaplaceSolver::solv(femdb* mesh, GvMaterials* materials, QList<GvLaplaceBC1> bounds,
                          femStates* states, QString& message)
{
    // 1. A fresh set.
    states->clear();
    states->SetOKTime();
    states->setTitle(QStringLiteral("平面渗流"));

    // 2-3. The whole mesh, and something to hold.
    MeshEquation system(mesh);
    if (system.E == 0) {
        message = QStringLiteral("没有单元,无法求解(solv)");
        return -1;
    }
    if (bounds.isEmpty()) {
        message = QStringLiteral("没有边界条件,无法求解(solv)");
        return -1;
    }
    if (!system.ok)
        return -1;
    dssEquation& eq = system.eq;
    const int L = system.L, N = system.N, E = system.E;

    // 4. Conductivity of the valid elements; their materials in order of
    // first appearance.
    QList<int> matIds;
    double xy[8], thick[4], ke[16], kx = 0, ky = 0;
    const double none[8] = {};
    int nodes[maxEleNodes];
    for (int e = 0; e < E; ++e) {
        if (!eleValid(e, mesh, materials))
            continue;
        mesh->getEleThick(e, thick);
        // One corner at 0 or below refuses the whole model. Elements skipped above do not count,
        // as they add nothing to the system.
        if (std::any_of(thick, thick + 4, [](double t) { return t <= 0; })) {
            message = QStringLiteral("模型厚度=0,无法求解(solv)");
            return -1;
        }
        mesh->getEleCoor(e, xy);
        mesh->getNEP(e, nodes);
        seepK(materials, e, mesh, kx, ky);
        seepKe2d(none, xy, thick, kx, ky, ke, 3, false, false);
        eq.addKeRe(4, nodes, ke, nullptr);
        if (!matIds.contains(mesh->getEleMatid(e)))
            matIds << mesh->getEleMatid(e);
    }

    // 5-7. Boundary values and the solve.
    const double hMax = applyBounds(mesh, N, bounds, eq);
    if (solveOrFail(eq) < 0)
        return -1;
    const std::vector<double> H(eq.dss.solution, eq.dss.solution + N);

    // 8. The state.
    seepEnsureVariables(states);
    states->addState(QStringLiteral("Seep2d,Hmax=%1m").arg(hMax), L, 5);
    femState* s = states->last();

    // 9-10. Heads, pressure heads and node flows.
    std::vector<double> Q(N), pressure(N);
    double inflow = 0, outflow = 0;
    makeNodeQ(mesh, materials, N, H.data(), Q.data(), inflow, outflow, -1);
    qDebug() << "q=" << inflow << outflow;
    // Pressure head is head minus elevation: a head of 10 at y = 4 gives 6, and a node above the
    // water line gets a negative value.
    for (int i = 0; i < N; ++i)
        pressure[i] = H[i] - mesh->get1y(i);
    s->setNodesValue(0, H.data());
    s->setNodesValue(1, pressure.data());
    s->setNodesValue(2, Q.data());

    // 11-12. Flow notes, and the flow through each material when several.
    seepFlowNotes(s, inflow, outflow, hMax);
    if (matIds.size() > 1)
        for (int id : matIds) {
            double q = 0, out = 0;
            makeNodeQ(mesh, materials, N, H.data(), Q.data(), q, out, id);
            // The second figure is the same inflow per day: 1e-5 per second times 86400 is 0.864.
            s->addNoteText(QStringLiteral("通过%1流量=").arg(materials->getMatName(id))
                           + QStringLiteral("%1(m3/s)^%2(m3/d").arg(q).arg(q * 24 * 3600));
        }

    // 13-14. Gradients and velocities, averaged at the nodes.
    double he[4];
    for (int e = 0; e < E; ++e) {
        if (!eleValid(e, mesh, materials))
            continue;
        mesh->getEleCoor(e, xy);
        mesh->getNEP(e, nodes);
        for (int k = 0; k < 4; ++k)
            he[k] = H[nodes[k]];
        seepK(materials, e, mesh, kx, ky);
        seepEleResults(s, e, xy, he, kx, ky);
    }
    s->smoothAll(0, true);
    return 0;
}

// Spreads the boundary values smoothly over the mesh. Plane elements count whatever their
// material, so zero conductivity leaves no gap here. H needs room for the nodes of the largest
// load id and is written just on success.
int GvLaplaceSolver::solv_onlyH(femdb* mesh, QList<GvLaplaceBC1> bounds, double* H)
{
    // 1. The whole mesh.
    MeshEquation system(mesh);
    if (!system.ok)
        return -1;
    dssEquation& eq = system.eq;
    const int N = system.N, E = system.E;

    // 2. Unit conductivity and thickness over every plane element.
    double xy[8], ke[16];
    const double none[8] = {}, unit[4] = {1, 1, 1, 1};
    int nodes[maxEleNodes];
    for (int e = 0; e < E; ++e) {
        if (!isPlane(mesh, e))
            continue;
        mesh->getEleCoor(e, xy);
        mesh->getNEP(e, nodes);
        seepKe2d(none, xy, unit, 1.0, 1.0, ke, 3, false, false);
        eq.addKeRe(4, nodes, ke, nullptr);
    }

    // 3-4. Boundary values and the solve.
    applyBounds(mesh, N, bounds, eq);
    if (solveOrFail(eq) < 0)
        return -1;
    std::copy(eq.dss.solution, eq.dss.solution + N, H);
    return 0;
}

// The boundary values here are thicknesses. The vector covers the whole mesh and starts from the
// present ones, so a node beyond those solved keeps its own; on failure the mesh is left
// unchanged.
int GvLaplaceSolver::setdbThick(femdb* mesh, QList<GvLaplaceBC1> bounds)
{
    std::vector<double> t(mesh->countOfNode());
    for (int i = 0; i < mesh->countOfNode(); ++i)
        t[i] = mesh->get1t(i);
    const int rc = solv_onlyH(mesh, bounds, t.data());
    if (rc == 0)
        mesh->setNodeThick(t.data());
    return rc;
}
