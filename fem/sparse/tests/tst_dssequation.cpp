// Symmetric sparse system: the pattern against hand counts, assembly,
// penalties, springs and reactions against closed forms, solves against
// dense LAPACK solves of the same matrices, and every failure code.
#include "dssequation.h"
#include "gvtestregistry.h"

#include <QRegularExpression>
#include <QtTest>

#include <lapacke.h>

#include <cmath>
#include <random>
#include <vector>

using Vec = std::vector<double>;
using IntVec = std::vector<int>;
Q_DECLARE_METATYPE(IntVec)

namespace {

// A random system of nodeCount nodes: elements of 2 to 4 random nodes (one
// a triangle with its first node repeated), each with a symmetric positive
// definite matrix, assembled both into eq and into a dense copy.
struct RandomSystem {
    int dof, nodeCount;
    IntVec nodes, counts;   // 4 slots per element
    std::vector<Vec> Ke;
    Vec dense;              // full matrix, row-major
    Vec rhs;

    RandomSystem(int dofPerNode, int n, int elements, unsigned seed)
        : dof(dofPerNode), nodeCount(n)
    {
        std::mt19937 rng(seed);
        std::uniform_int_distribution<int> pick(0, n - 1);
        std::uniform_int_distribution<int> size(2, 4);
        for (int e = 0; e < elements; ++e) {
            const int count = e == 0 ? 4 : size(rng);
            IntVec el;
            while (int(el.size()) < count) {
                const int v = pick(rng);
                if (std::find(el.begin(), el.end(), v) == el.end())
                    el.push_back(v);
            }
            if (e == 0)
                el[3] = el[0];   // triangle as a quadrilateral
            el.resize(4, -1);
            nodes.insert(nodes.end(), el.begin(), el.end());
            counts.push_back(count);
        }
        newValues(seed + 1);
    }

    void newValues(unsigned seed)
    {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> u(-1.0, 1.0);
        const int rows = dof * nodeCount;
        dense.assign(size_t(rows) * rows, 0.0);
        Ke.clear();
        for (size_t e = 0; e < counts.size(); ++e) {
            const int m = dof * counts[e];
            Vec M(static_cast<size_t>(m * m)), K(size_t(m * m), 0.0);
            for (double& v : M)
                v = u(rng);
            for (int i = 0; i < m; ++i)
                for (int j = 0; j < m; ++j) {
                    for (int k = 0; k < m; ++k)
                        K[i * m + j] += M[k * m + i] * M[k * m + j];
                    if (i == j)
                        K[i * m + j] += 0.5;
                }
            for (int i = 0; i < m; ++i)
                for (int j = 0; j < m; ++j) {
                    const int gi = dof * nodes[4 * e + i / dof] + i % dof;
                    const int gj = dof * nodes[4 * e + j / dof] + j % dof;
                    dense[size_t(gi) * rows + gj] += K[i * m + j];
                }
            Ke.push_back(K);
        }
        // Equations no element touches get a fixed diagonal.
        for (int i = 0; i < rows; ++i)
            if (dense[size_t(i) * rows + i] == 0.0)
                dense[size_t(i) * rows + i] = 1.0;
        rhs.resize(size_t(rows));
        for (double& v : rhs)
            v = u(rng) * 10;
    }

    void build(dssEquation& eq) const
    {
        eq.dss.make(dof, nodeCount, int(counts.size()), 4, nodes.data(), counts.data());
    }

    void assemble(dssEquation& eq) const
    {
        eq.dss.zero_K();
        eq.dss.zero_rightHand();
        for (size_t e = 0; e < counts.size(); ++e)
            eq.addKeRe(counts[e], nodes.data() + 4 * e, Ke[e].data(), nullptr);
        for (int i = 0; i < eq.dss.rows; ++i)
            if (eq.getKii(i) == 0.0)
                eq.setKii(i, 1.0);
        eq.setRighthands(rhs.data());
    }

    // Dense Cholesky solve of the same system.
    Vec denseSolve() const
    {
        const int rows = dof * nodeCount;
        Vec A = dense, b = rhs;
        const int info = LAPACKE_dposv(LAPACK_ROW_MAJOR, 'U', rows, 1, A.data(), rows, b.data(), 1);
        return info == 0 ? b : Vec();
    }
};

double maxDiff(const double* a, const Vec& b)
{
    double worst = 0.0;
    for (size_t i = 0; i < b.size(); ++i)
        worst = std::max(worst, std::fabs(a[i] - b[i]));
    return worst;
}

double maxAbs(const Vec& v)
{
    double worst = 0.0;
    for (double x : v)
        worst = std::max(worst, std::fabs(x));
    return worst;
}

// A 1-D bar of n two-node elements of stiffness k, dof 1.
void makeBar(dssEquation& eq, int n, double k)
{
    IntVec nodes, counts(size_t(n), 2);
    for (int e = 0; e < n; ++e) {
        nodes.push_back(e);
        nodes.push_back(e + 1);
    }
    eq.dss.make(1, n + 1, n, 2, nodes.data(), counts.data());
    eq.dss.zero_K();
    eq.dss.zero_rightHand();
    const double Ke[4] = {k, -k, -k, k};
    for (int e = 0; e < n; ++e)
        eq.addKeRe(2, nodes.data() + 2 * e, Ke, nullptr);
}

} // namespace

class TstDssEquation : public QObject
{
    Q_OBJECT
private slots:
    void patternOfOneQuad();
    void triangleAsQuadPattern();
    void twoTrianglesSharingSide();
    void isolatedNodeKeepsDiagonal();
    void entryOutsidePattern();
    void springs_data();
    void springs();
    void productAndResidual();
    void randomSpdAgainstDense_data();
    void randomSpdAgainstDense();
    void analysisFollowsPattern();
    void manyRightHandSides();
    void penaltyAndReactions();
    void failures_data();
    void failures();
    void failedFactorThenGood();
    void ldlAgainstDense();
    void selfTest();
};

// One four-node element, dof 2: the full upper triangle of 8 x 8.
void TstDssEquation::patternOfOneQuad()
{
    const int nodes[4] = {0, 1, 2, 3};
    const int count = 4;
    dssStruct s;
    s.make(2, 4, 1, 4, nodes, &count);
    QCOMPARE(s.rows, 8);
    QCOMPARE(s.nnz, 36);
    QCOMPARE(IntVec(s.rowIndex, s.rowIndex + 9), (IntVec{1, 9, 16, 22, 27, 31, 34, 36, 37}));
    // row 1 (v of node 0) starts at its own column: 2..8 one-based
    QCOMPARE(IntVec(s.columns + 8, s.columns + 15), (IntVec{2, 3, 4, 5, 6, 7, 8}));
    for (int i = 0; i < 36; ++i)
        QCOMPARE(s.values[i], 0.0);
    s.free();
    QVERIFY(!s.rowIndex && !s.values && !s.rhs && s.rows == 0);
    s.free();   // twice is harmless
}

void TstDssEquation::triangleAsQuadPattern()
{
    const int quad[4] = {4, 1, 2, 4}, quadCount = 4;
    const int tri[3] = {4, 1, 2}, triCount = 3;
    dssStruct a, b;
    a.make(2, 5, 1, 4, quad, &quadCount);
    b.make(2, 5, 1, 3, tri, &triCount);
    QCOMPARE(a.nnz, b.nnz);
    QCOMPARE(IntVec(a.rowIndex, a.rowIndex + 11), IntVec(b.rowIndex, b.rowIndex + 11));
    QCOMPARE(IntVec(a.columns, a.columns + a.nnz), IntVec(b.columns, b.columns + b.nnz));
    a.free();
    b.free();
}

// Triangles 0-1-2 and 1-3-2 share side 1-2: nodes 0 and 3 never meet.
void TstDssEquation::twoTrianglesSharingSide()
{
    const int nodes[6] = {0, 1, 2, 1, 3, 2};
    const int counts[2] = {3, 3};
    dssStruct s;
    s.make(1, 4, 2, 3, nodes, counts);
    QCOMPARE(s.getValueAdress(0, 3), -1);
    QVERIFY(s.getValueAdress(0, 2) >= 0);
    QVERIFY(s.getValueAdress(1, 3) >= 0);
    QVERIFY(s.getValueAdress(2, 3) >= 0);
    QCOMPARE(s.nnz, 3 + 3 + 2 + 1);
    s.free();
}

// Regression: a node no element lists had a row of length -k. It keeps its
// diagonal, so the fixed diagonal the solvers put there holds.
void TstDssEquation::isolatedNodeKeepsDiagonal()
{
    const int nodes[2] = {0, 2};
    const int count = 2;
    dssEquation eq(2);
    eq.dss.make(2, 3, 1, 2, nodes, &count);
    QCOMPARE(eq.dss.rows, 6);
    QCOMPARE(eq.dss.rowIndex[6], eq.dss.nnz + 1);
    for (int r = 0; r < 6; ++r)
        QVERIFY(eq.dss.rowIndex[r + 1] > eq.dss.rowIndex[r]);
    QVERIFY(eq.dss.getValueAdress(2, 2) >= 0);
    QVERIFY(eq.dss.getValueAdress(3, 3) >= 0);
    QCOMPARE(eq.dss.getValueAdress(2, 4), -1);   // node 1 couples nothing

    eq.dss.zero_K();
    eq.dss.zero_rightHand();
    for (int i = 0; i < 6; ++i)
        eq.setKii(i, 1e10);
    eq.setRighthand(3, 2e10);
    QCOMPARE(eq.dss_step123(), 0);
    QVERIFY(std::fabs(eq.dss.solution[3] - 2.0) < 1e-12);
    eq.dss.free();
}

void TstDssEquation::entryOutsidePattern()
{
    // A node number outside the mesh couples nothing and writes nowhere.
    {
        const int bad[3] = {0, 9, 1};
        const int count = 3;
        dssStruct s;
        s.make(1, 2, 1, 3, bad, &count);
        QCOMPARE(s.rows, 2);
        QCOMPARE(IntVec(s.rowIndex, s.rowIndex + 3), (IntVec{1, 3, 4}));
        s.free();
    }

    const int nodes[3] = {0, 1, 2};
    const int count = 2;   // element 0-1 only
    dssEquation eq(1);
    eq.dss.make(1, 3, 1, 3, nodes, &count);
    eq.dss.zero_K();
    eq.dss.zero_rightHand();
    QCOMPARE(eq.dss.addValue(1, 0, 5.0), -1);   // left of the diagonal
    QCOMPARE(eq.dss.addValue(0, 2, 5.0), -1);   // not coupled
    QCOMPARE(eq.dss.addValue(7, 7, 5.0), -1);   // no such row
    QCOMPARE(eq.dss.addValue(0, 1, 5.0), 0);
    QCOMPARE(eq.dss.values[eq.dss.getValueAdress(0, 1)], 5.0);

    // Assembling an element over 0-2 reports the missing couplings and
    // still adds what fits.
    const int el[2] = {0, 2};
    const double Ke[4] = {1, -1, -1, 1};
    const double Re[2] = {3, 4};
    QTest::ignoreMessage(QtDebugMsg, "Ke寻址错误");
    eq.addKeRe(2, el, Ke, Re);
    QCOMPARE(eq.getKii(0), 1.0);
    QCOMPARE(eq.getKii(2), 1.0);
    QCOMPARE(eq.dss.rhs[0], 3.0);
    QCOMPARE(eq.dss.rhs[2], 4.0);
    eq.dss.free();
}

void TstDssEquation::springs_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("xx");
    QTest::addColumn<double>("xy");
    QTest::addColumn<double>("yy");
    QTest::newRow("along x") << 0.0 << 3.0 << 0.0 << 0.0;
    QTest::newRow("along y") << 90.0 << 0.0 << 0.0 << 3.0;
    QTest::newRow("45 degrees") << 45.0 << 1.5 << 1.5 << 1.5;
    QTest::newRow("120 degrees") << 120.0 << 0.75 << -1.299038105676658 << 2.25;
}

void TstDssEquation::springs()
{
    QFETCH(double, angle);
    QFETCH(double, xx);
    QFETCH(double, xy);
    QFETCH(double, yy);
    const int nodes[2] = {0, 1};
    const int count = 2;
    dssEquation eq(2);
    eq.dss.make(2, 2, 1, 2, nodes, &count);
    eq.dss.zero_K();
    eq.addSpring2d(1, 3.0, angle);
    const dssStruct& s = eq.dss;
    QVERIFY(std::fabs(s.values[s.getValueAdress(2, 2)] - xx) < 1e-14);
    QVERIFY(std::fabs(s.values[s.getValueAdress(2, 3)] - xy) < 1e-14);
    QVERIFY(std::fabs(s.values[s.getValueAdress(3, 3)] - yy) < 1e-14);
    double sum = 0.0;
    for (int i = 0; i < s.nnz; ++i)
        sum += std::fabs(s.values[i]);
    QVERIFY(std::fabs(sum - std::fabs(xx) - std::fabs(xy) - std::fabs(yy)) < 1e-14);
    eq.dss.free();
}

// KX with the full symmetric matrix, and the residual rhs - K solution.
void TstDssEquation::productAndResidual()
{
    RandomSystem sys(2, 6, 5, 11);
    dssEquation eq(2);
    sys.build(eq);
    sys.assemble(eq);
    const int rows = eq.dss.rows;
    Vec x(static_cast<size_t>(rows)), y(static_cast<size_t>(rows)), expected(size_t(rows), 0.0);
    for (int i = 0; i < rows; ++i)
        x[i] = 0.5 * i - 2;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < rows; ++j)
            expected[i] += sys.dense[size_t(i) * rows + j] * x[j];
    eq.KX(x.data(), y.data());
    QVERIFY(maxDiff(y.data(), expected) < 1e-12);

    std::copy(x.begin(), x.end(), eq.dss.solution);
    Vec r(static_cast<size_t>(rows));
    eq.dss.getBoundRForce(r.data());
    for (int i = 0; i < rows; ++i)
        QVERIFY(std::fabs(r[i] - (sys.rhs[i] - expected[i])) < 1e-12);
    eq.dss.free();
}

void TstDssEquation::randomSpdAgainstDense_data()
{
    QTest::addColumn<int>("dof");
    QTest::addColumn<int>("nodes");
    QTest::addColumn<int>("elements");
    QTest::addColumn<bool>("simplicial");
    QTest::newRow("dof 1, 40 nodes") << 1 << 40 << 60 << false;
    QTest::newRow("dof 2, 30 nodes") << 2 << 30 << 40 << false;
    QTest::newRow("dof 2, sparse, isolated nodes") << 2 << 50 << 12 << false;
    QTest::newRow("dof 3, 20 nodes") << 3 << 20 << 25 << false;
    QTest::newRow("dof 2, 30 nodes, simplicial allowed") << 2 << 30 << 40 << true;
    QTest::newRow("dof 2, isolated nodes, simplicial allowed") << 2 << 50 << 12 << true;
}

// The solution of a random positive-definite system matches the dense
// Cholesky solve; then new values on the same pattern (the kept analysis)
// match again.
void TstDssEquation::randomSpdAgainstDense()
{
    QFETCH(int, dof);
    QFETCH(int, nodes);
    QFETCH(int, elements);
    QFETCH(bool, simplicial);
    RandomSystem sys(dof, nodes, elements, 7u * nodes + dof);
    dssEquation eq(dof);
    eq.allowSimplicialFactor(simplicial);
    sys.build(eq);
    for (int round = 0; round < 3; ++round) {
        if (round > 0)
            sys.newValues(100 + round);
        sys.assemble(eq);
        QCOMPARE(eq.dss_step123(), 0);
        const Vec reference = sys.denseSolve();
        QVERIFY(!reference.empty());
        QVERIFY2(maxDiff(eq.dss.solution, reference) < 1e-9 * std::max(1.0, maxAbs(reference)),
                 qPrintable(QString("round %1: %2").arg(round).arg(maxDiff(eq.dss.solution, reference))));
    }
    eq.dss.free();
}

// A new pattern on the same equation object (another stage) is analysed
// anew, even with the same number of rows and entries.
void TstDssEquation::analysisFollowsPattern()
{
    dssEquation eq(1);
    // Two patterns of 4 nodes and 6 stored entries each: chains 0-1-2-3 and
    // 0-2-1-3.
    const IntVec chainA = {0, 1, 1, 2, 2, 3}, chainB = {0, 2, 2, 1, 1, 3};
    const int counts[3] = {2, 2, 2};
    const double Ke[4] = {2, -1, -1, 2};
    for (const IntVec& chain : {chainA, chainB, chainA}) {
        eq.dss.make(1, 4, 3, 2, chain.data(), counts);
        QCOMPARE(eq.dss.nnz, 7);
        eq.dss.zero_K();
        eq.dss.zero_rightHand();
        Vec dense(16, 0.0);
        for (int e = 0; e < 3; ++e) {
            eq.addKeRe(2, chain.data() + 2 * e, Ke, nullptr);
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j)
                    dense[chain[2 * e + i] * 4 + chain[2 * e + j]] += Ke[i * 2 + j];
        }
        Vec b = {1, 2, 3, 4};
        eq.setRighthands(b.data());
        QCOMPARE(eq.dss_step123(), 0);
        QCOMPARE(LAPACKE_dposv(LAPACK_ROW_MAJOR, 'U', 4, 1, dense.data(), 4, b.data(), 1), 0);
        QVERIFY(maxDiff(eq.dss.solution, b) < 1e-12);
        eq.dss.free();
    }
}

// Factor once, solve for several right-hand sides, then release: a solve
// after the release is refused.
void TstDssEquation::manyRightHandSides()
{
    RandomSystem sys(2, 25, 30, 5);
    dssEquation eq(2);
    sys.build(eq);
    sys.assemble(eq);
    QCOMPARE(eq.dss_step1_create_define_reorder_factor(), 0);
    for (int k = 0; k < 3; ++k) {
        for (size_t i = 0; i < sys.rhs.size(); ++i)
            sys.rhs[i] = std::sin(double(i + 7 * k));
        eq.setRighthands(sys.rhs.data());
        QCOMPARE(eq.dss_step2_solv(), 0);
        QVERIFY(maxDiff(eq.dss.solution, sys.denseSolve()) < 1e-9);
    }
    QCOMPARE(eq.dss_step3_delete(), 0);
    QTest::ignoreMessage(QtDebugMsg, "Solver returned error code -10");
    QCOMPARE(eq.dss_step2_solv(), -1);
    // Refactoring on the kept analysis works again.
    QCOMPARE(eq.dss_step1_create_define_reorder_factor(), 0);
    QCOMPARE(eq.dss_step2_solv(), 0);
    QVERIFY(maxDiff(eq.dss.solution, sys.denseSolve()) < 1e-9);
    eq.dss.free();
}

// A bar of 4 elements, k = 50, fixed at node 0, pulled by P = 12 at node 4
// and prescribed u = 0 at node 0: u_i = P i / k. With the bar also fixed at
// node 4 (u = 0) and P at node 2, each end carries -P/2. The reactions are
// the residual once the assembled matrix and loads are put back.
void TstDssEquation::penaltyAndReactions()
{
    const double k = 50, P = 12;
    dssEquation eq(1);
    makeBar(eq, 4, k);
    eq.dss.addRHands(4, P);
    eq.setboundCondition(0, 0, 0.0);
    QCOMPARE(eq.dss_step123(), 0);
    for (int i = 0; i < 5; ++i)
        QVERIFY(std::fabs(eq.dss.solution[i] - P * i / k) < 1e-12);
    eq.dss.free();

    makeBar(eq, 4, k);
    Vec K(static_cast<size_t>(eq.dss.nnz)), F(5, 0.0);
    F[2] = P;
    eq.setRighthands(F.data());
    eq.getK(K.data());
    eq.setboundCondition(0, 0, 0.0);
    eq.setboundCondition(4, 0, 0.0);
    QCOMPARE(eq.dss_step123(), 0);
    QVERIFY(std::fabs(eq.dss.solution[2] - P / 2 / (k / 2)) < 1e-12);
    std::copy(K.begin(), K.end(), eq.dss.values);
    eq.setRighthands(F.data());
    double r[5];
    eq.dss.getBoundRForce(r);
    QVERIFY(std::fabs(r[0] - P / 2) < 1e-9);   // F - K u: the support pushes back
    QVERIFY(std::fabs(r[4] - P / 2) < 1e-9);
    for (int i = 1; i < 4; ++i)
        QVERIFY(std::fabs(r[i]) < 1e-9);
    eq.dss.free();

    // A nonzero prescribed value is met to solver precision, and prescribing
    // twice keeps the last value.
    makeBar(eq, 4, k);
    eq.setboundCondition(0, 0, 0.0);
    eq.setboundCondition(4, 0, 7.0);
    eq.setboundCondition(4, 0, 2.5);
    QCOMPARE(eq.dss_step123(), 0);
    for (int i = 0; i < 5; ++i)
        QVERIFY(std::fabs(eq.dss.solution[i] - 2.5 * i / 4) < 1e-12);
    eq.dss.free();
}

void TstDssEquation::failures_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("simplicial");
    QTest::newRow("indefinite matrix") << "indefinite" << "Solver returned error code 1" << false;
    QTest::newRow("singular matrix") << "singular" << "Solver returned error code 1" << false;
    QTest::newRow("solve before the pattern") << "empty" << "Solver returned error code -4" << false;
    QTest::newRow("not-a-number load") << "nan" << "Solver returned error code -11" << false;
    QTest::newRow("indefinite matrix, simplicial allowed") << "indefinite" << "Solver returned error code 1" << true;
    QTest::newRow("singular matrix, simplicial allowed") << "singular" << "Solver returned error code 1" << true;
}

// A failed solve returns -1 with its code on the debug output; the solution
// is left as it was.
void TstDssEquation::failures()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    QFETCH(bool, simplicial);
    dssEquation eq(1);
    eq.allowSimplicialFactor(simplicial);
    if (fault != "empty") {
        makeBar(eq, 3, 1.0);
        if (fault == "indefinite")
            eq.setKii(1, -5.0);
        if (fault != "singular")
            eq.setboundCondition(0, 0, 0.0);
        if (fault == "nan")
            eq.setRighthand(2, std::nan(""));
        std::fill(eq.dss.solution, eq.dss.solution + eq.dss.rows, 42.0);
    }
    QTest::ignoreMessage(QtDebugMsg, qPrintable(message));
    QCOMPARE(eq.dss_step123(), -1);
    for (int i = 0; i < eq.dss.rows; ++i)
        QCOMPARE(eq.dss.solution[i], 42.0);
    eq.dss.free();
}

// After a refused factorisation the next good matrix on the pattern solves.
void TstDssEquation::failedFactorThenGood()
{
    dssEquation eq(1);
    makeBar(eq, 3, 1.0);
    eq.setKii(2, -1.0);
    QTest::ignoreMessage(QtDebugMsg, "Solver returned error code 1");
    QCOMPARE(eq.dss_step123(), -1);
    eq.dss.free();
    makeBar(eq, 3, 1.0);
    eq.setboundCondition(0, 0, 1.0);
    QCOMPARE(eq.dss_step123(), 0);
    for (int i = 0; i < 4; ++i)
        QVERIFY(std::fabs(eq.dss.solution[i] - 1.0) < 1e-12);
    eq.dss.free();
}

// The LDL' alternative solves positive-definite and indefinite systems
// alike (against dense solves), and reports phase 2 for a zero pivot.
void TstDssEquation::ldlAgainstDense()
{
    RandomSystem sys(2, 20, 25, 3);
    dssEquation eq(2);
    sys.build(eq);
    sys.assemble(eq);
    QCOMPARE(eq.solv_PARDISO(), 0);
    QVERIFY(maxDiff(eq.dss.solution, sys.denseSolve()) < 1e-9);

    // Indefinite: shift two diagonals well below zero.
    const int rows = eq.dss.rows;
    for (int i : {3, 17}) {
        eq.setKii(i, eq.getKii(i) - 60.0);
        sys.dense[size_t(i) * rows + i] -= 60.0;
    }
    QCOMPARE(eq.solv_PARDISO(), 0);
    Vec A = sys.dense, b = sys.rhs;
    IntVec ipiv(static_cast<size_t>(rows));
    QCOMPARE(LAPACKE_dsysv(LAPACK_ROW_MAJOR, 'U', rows, 1, A.data(), rows, ipiv.data(), b.data(), 1), 0);
    QVERIFY(maxDiff(eq.dss.solution, b) < 1e-9 * std::max(1.0, maxAbs(b)));
    eq.dss.free();

    // A zero matrix has nothing to pivot on.
    dssEquation zero(1);
    makeBar(zero, 2, 0.0);
    QCOMPARE(zero.solv_PARDISO(), 2);
    zero.dss.free();

    dssEquation empty(1);
    QCOMPARE(empty.solv_PARDISO(), 1);
}

void TstDssEquation::selfTest()
{
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^ x \\[\\d\\] = "));
    for (int i = 1; i < 8; ++i)
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^ x \\[\\d\\] = "));
    QCOMPARE(dssEquation::PARDISO_test(), 0);
}

GV_TEST_CLASS(TstDssEquation)
#include "tst_dssequation.moc"
