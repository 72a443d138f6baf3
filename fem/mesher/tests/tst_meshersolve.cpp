// The landed solvers on the mesher's output, against closed forms: the
// seepage solver on a rectangular homogeneous dam with a free surface
// (Dupuit-Charny discharge k (h1^2 - h2^2) / (2 L)); the elastic staged solver on a column of two stages under its own weight
// between lateral rollers (settlement gamma (H y - y^2 / 2) / M for the
// column standing at each stage); the seepage element routine and the
// sparse system on two zones in series between fixed heads (piecewise
// linear head, flow rate (h1 - h2) / (L1/k1 + L2/k2)); the elastic element
// routine on a plane-strain bar in uniform tension (u = ex x, v = ey y).
// The meshes carry a beam and a mesh line across both zones, which the
// plane elements must follow without changing the answer.
#include "meshfixtures.h"

#include "dssequation.h"
#include "femstates.h"
#include "femvarnames.h"
#include "gvbcload.h"
#include "gvboundcondition.h"
#include "gvmaterials.h"
#include "gvmechanicssolver.h"
#include "gvtestregistry.h"
#include "gvtreemodel.h"
#include "ke2d.h"
#include "seepke2d.h"
#include "seeprun.h"

#include <QScopeGuard>
#include <QtTest>

#include <vector>

using namespace meshtest;

class TstMesherSolve : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        quietMeshes();
        seeptest::quiet(true);
    }
    void cleanupTestCase() { seeptest::quiet(); }
    void homogeneousDam_data();
    void homogeneousDam();
    void columnInStages_data();
    void columnInStages();
    void seepageInSeries_data();
    void seepageInSeries();
    void tensionPatch_data();
    void tensionPatch();
};

namespace {

constexpr double L1 = 1, L2 = 2, height = 1;

// Two zones side by side, a beam and a mesh line across both.
bool twoZoneMesh(femdb& db, bool triangles)
{
    Model m(0.2, triangles);
    m.zone(rect(0, 0, L1, height), 0)
        .zone(rect(L1, 0, L1 + L2, height), 1)
        .beam({QPointF(0.5, 0.2), QPointF(2.5, 0.8)}, 2, 0.5)
        .meshLine({QPointF(0.3, 0.9), QPointF(2.7, 0.1)});
    return m.mesh(db) == GvMesher::Ok && std::fabs(checkMesh(db) - (L1 + L2) * height) < 1e-9
           && countType(db, femConst::Beam2) > 0;
}

bool isPlane(const femdb& db, int e)
{
    return db.getEleType(e) == femConst::Tri3 || db.getEleType(e) == femConst::Quad4;
}

} // namespace

void TstMesherSolve::homogeneousDam_data()
{
    addTriangleRows();
}

void TstMesherSolve::homogeneousDam()
{
    QFETCH(bool, triangles);
    const double L = 10, H = 11, h1 = 10, h2 = 2, k = 1e-5;   // m, m/s

    // 1. The dam as two zones of one soil split at the tail water, so that
    // the tail water level is a node line, with a mesh line through it.
    seeptest::Materials mats;
    mats.add(QStringLiteral("土0"), k, k, 0.1);
    seeptest::Model model;
    Model m(0.5, triangles);
    m.zone(rect(0, 0, L, h2), 0).zone(rect(0, h2, L, H), 0).meshLine({QPointF(1, 9), QPointF(9, 1)});
    QCOMPARE(m.mesh(model.db), int(GvMesher::Ok));
    QVERIFY(std::fabs(checkMesh(model.db) - L * H) < 1e-9);
    model.finish(mats);

    // 2. Heads up- and downstream, a seepage face above the tail water; the
    // free surface found by the solver.
    seeptest::Run run(mats, model);
    run.head(seeptest::line(0, 0, 0, H), h1);
    run.head(seeptest::line(L, 0, L, h2), h2);
    run.bounds.faces << seeptest::line(L, h2, L, H);
    QVERIFY(run.steady() >= 0);
    femState* s = model.states.last();
    QVERIFY(s);

    // 3. Inflow and outflow are the closed-form discharge, as on the
    // solver's own regular meshes.
    const double q = k * (h1 * h1 - h2 * h2) / (2 * L);
    const double in = seeptest::noteValue(s, 2), out = seeptest::noteValue(s, 3);
    qInfo("%d elements, q/q_exact in %.4f out %.4f", model.db.countOfEle(), in / q, -out / q);
    QVERIFY2(std::fabs(in - q) < 0.03 * q, qPrintable(QString::number(in / q)));
    QVERIFY2(std::fabs(out + q) < 0.03 * q, qPrintable(QString::number(out / q)));
}

void TstMesherSolve::columnInStages_data()
{
    addTriangleRows();
}

void TstMesherSolve::columnInStages()
{
    QFETCH(bool, triangles);
    const double B = 2, H0 = 5, H1 = 10;                      // m
    const double E = 1e4, nu = 0.3, gamma = 20;               // kPa, -, kN/m3
    const double M = E * (1 - nu) / ((1 + nu) * (1 - 2 * nu));   // constrained modulus

    // 1. The lower zone placed at stage 0, the upper one at stage 1, of two
    // materials of the same soil, with a mesh line across both.
    Model m(0.25, triangles);
    m.zone(rect(0, 0, B, H0), 0, 1, 0).zone(rect(0, H0, B, H1), 1, 1, 1).meshLine({QPointF(0.2, 1), QPointF(1.8, 9)});
    femdb db(2, 4, 2);
    QCOMPARE(m.mesh(db), int(GvMesher::Ok));
    QVERIFY(std::fabs(checkMesh(db) - B * H1) < 1e-9);

    GvTreeModel seepShift(QStringLiteral("渗透材料置换")), stressShift(QStringLiteral("应力材料置换"));
    GvMaterials mats;
    mats.matShiftTable_seep = &seepShift;
    mats.matShiftTable_stress = &stressShift;
    for (int i = 0; i < 2; ++i) {
        mats.AddMat(0, QStringLiteral("土%1").arg(i));
        mats.at(i)->setElasEV(E, nu);
        mats.at(i)->SetValue(QStringLiteral("容重(KN/m3)"), gamma);
    }

    // 2. Rollers on both sides, the base held; every stage solved.
    GvBoundCondition bc;
    const auto fix = [&bc](QList<QPointF> line, int fixX, int fixY) {
        bc_fixedLine l;
        l.fixX = fixX;
        l.fixY = fixY;
        l.points = line;
        bc.addBC_Fix(l);
    };
    fix({{0, 0}, {B, 0}}, 1, 1);
    fix({{0, 0}, {0, H1}}, 1, 0);
    fix({{B, 0}, {B, H1}}, 1, 0);
    femStates seep(nullptr), stress(nullptr);
    GvBcLoad loads;
    GvTreeModel steps(QStringLiteral("steps"));
    GvMechanicsSolver solver;
    solver.set(&db, &seep, &stress, &bc, &loads, &mats, &steps);
    QCOMPARE(solver.solv(), 0);
    QCOMPARE(stress.count(), 2);

    // 3. Each stage's settlement is that of the column standing then: the
    // quadratic field is not in the linear elements' span, so within 0.3 %
    // of the largest settlement (about five times the error at this size).
    const int dispY = stress.findNodeVarIndex(femVarNames[FemVar::DispY]);
    for (int L = 0; L < 2; ++L) {
        const double H = L == 0 ? H0 : H1;
        const double top = gamma * H * H / 2 / M;
        double worst = 0;
        for (int n = 0; n < db.countOfNodeAtloadid(L); ++n) {
            const double y = db.get1y(n);
            const double exact = -gamma * (H * y - y * y / 2) / M;
            worst = std::max(worst, std::fabs(stress.at(L)->get1NodeValue(n, dispY) - exact));
        }
        QVERIFY2(worst < 0.003 * top, qPrintable(QStringLiteral("stage %1: %2 of %3").arg(L).arg(worst).arg(top)));
    }
}

void TstMesherSolve::seepageInSeries_data()
{
    addTriangleRows();
}

void TstMesherSolve::seepageInSeries()
{
    QFETCH(bool, triangles);
    femdb db(2, 4, 2);
    QVERIFY(twoZoneMesh(db, triangles));
    const double k[2] = {1e-5, 4e-6};   // m/s by material
    const double h1 = 10, h2 = 2;       // m

    // 1. Conductivity matrices of the plane elements; beams take no part.
    dssEquation eq(1);
    const auto release = qScopeGuard([&eq] { eq.dss.free(); });   // its arrays go with free() only
    QVERIFY(db.makeDssStruct(&eq.dss, db.getMaxloadid()));
    eq.dss.zero_K();
    eq.dss.zero_rightHand();
    const int N = db.countOfNode();
    std::vector<double> ke(16 * db.countOfEle());
    const double thick[4] = {1, 1, 1, 1}, pressure[4] = {0, 0, 0, 0};
    for (int e = 0; e < db.countOfEle(); ++e) {
        if (!isPlane(db, e))
            continue;
        int nodes[4];
        double xy[8];
        db.getNEP(e, nodes);
        db.getEleCoor(e, xy);
        const double ki = k[db.getEleMatid(e)];
        QCOMPARE(seepKe2d(pressure, xy, thick, ki, ki, &ke[16 * e], 2, false, false), 0);
        eq.addKeRe(4, nodes, &ke[16 * e], nullptr);
    }

    // 2. Fixed heads up- and downstream.
    for (int i = 0; i < N; ++i) {
        if (std::fabs(db.get1x(i)) < 1e-9)
            eq.setboundCondition(i, 0, h1);
        else if (std::fabs(db.get1x(i) - L1 - L2) < 1e-9)
            eq.setboundCondition(i, 0, h2);
    }
    QCOMPARE(eq.dss_step123(), 0);

    // 3. Heads: linear in each zone, with the head drop shared by resistance.
    const double q = (h1 - h2) / (L1 / k[0] + L2 / k[1]);   // m3/s per m width and m height
    const double hi = h1 - q * L1 / k[0];
    double worst = 0;
    for (int i = 0; i < N; ++i) {
        const double x = db.get1x(i);
        const double exact = x <= L1 ? h1 - (h1 - hi) * x / L1 : hi - (hi - h2) * (x - L1) / L2;
        worst = std::max(worst, std::fabs(eq.dss.solution[i] - exact));
    }
    QVERIFY2(worst < 1e-9 * h1, qPrintable(QString::number(worst)));

    // 4. The flow into the upstream nodes is the closed-form rate.
    std::vector<double> r(N, 0);
    for (int e = 0; e < db.countOfEle(); ++e) {
        if (!isPlane(db, e))
            continue;
        int nodes[4];
        db.getNEP(e, nodes);
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b)
                r[nodes[a]] += ke[16 * e + 4 * a + b] * eq.dss.solution[nodes[b]];
    }
    double inflow = 0;
    for (int i = 0; i < N; ++i)
        if (std::fabs(db.get1x(i)) < 1e-9)
            inflow += r[i];
    QVERIFY2(std::fabs(inflow - q * height) < 1e-9 * q, qPrintable(QString("%1 %2").arg(inflow).arg(q)));
}

void TstMesherSolve::tensionPatch_data()
{
    addTriangleRows();
}

void TstMesherSolve::tensionPatch()
{
    QFETCH(bool, triangles);
    femdb db(2, 4, 2);
    QVERIFY(twoZoneMesh(db, triangles));
    const double E = 2e4, nu = 0.3, p = 100;   // kPa, -, kPa

    // 1. Plane-strain stiffness of the plane elements.
    dssEquation eq(2);
    const auto release = qScopeGuard([&eq] { eq.dss.free(); });   // its arrays go with free() only
    QVERIFY(db.makeDssStruct(&eq.dss, db.getMaxloadid()));
    eq.dss.zero_K();
    eq.dss.zero_rightHand();
    for (int e = 0; e < db.countOfEle(); ++e) {
        if (!isPlane(db, e))
            continue;
        int nodes[4];
        double xy[8], K[64], R[8];
        db.getNEP(e, nodes);
        db.getEleCoor(e, xy);
        QCOMPARE(ke2d::KeRe(e, xy, E, nu, 0, 0, K, R, false), 0);
        eq.addKeRe(4, nodes, K, nullptr);
    }

    // 2. Tension p on the downstream outer faces, shared by their two nodes.
    const double xEnd = L1 + L2;
    double total = 0;
    for (int f = 0; f < db.countOfOutface(); ++f) {
        int nodes[2];
        db.getOutFaceNep(f, nodes);
        if (std::fabs(db.get1x(nodes[0]) - xEnd) > 1e-9 || std::fabs(db.get1x(nodes[1]) - xEnd) > 1e-9)
            continue;
        const double force = p * std::fabs(db.get1y(nodes[1]) - db.get1y(nodes[0])) / 2;
        eq.dss.addRHands(2 * nodes[0], force);
        eq.dss.addRHands(2 * nodes[1], force);
        total += 2 * force;
    }
    QVERIFY(std::fabs(total - p * height) < 1e-9);

    // 3. u = 0 upstream, v = 0 at the origin.
    for (int i = 0; i < db.countOfNode(); ++i) {
        if (std::fabs(db.get1x(i)) > 1e-9)
            continue;
        eq.setboundCondition(i, 0, 0);
        if (std::fabs(db.get1y(i)) < 1e-9)
            eq.setboundCondition(i, 1, 0);
    }
    QCOMPARE(eq.dss_step123(), 0);

    // 4. Uniform plane strain under sigma x = p.
    const double ex = p * (1 - nu * nu) / E, ey = -p * nu * (1 + nu) / E;
    double worst = 0;
    for (int i = 0; i < db.countOfNode(); ++i) {
        worst = std::max(worst, std::fabs(eq.dss.solution[2 * i] - ex * db.get1x(i)));
        worst = std::max(worst, std::fabs(eq.dss.solution[2 * i + 1] - ey * db.get1y(i)));
    }
    QVERIFY2(worst < 1e-9 * ex * xEnd, qPrintable(QString::number(worst)));
}

GV_TEST_CLASS(TstMesherSolve)
#include "tst_meshersolve.moc"
