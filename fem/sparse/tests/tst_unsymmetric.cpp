// Unsymmetric sparse system: the declared pattern by hand, solves against
// dense LU, the kept analysis and the kept factor, penalties and the
// failure phases.
#include "pardisounsymmetric.h"
#include "gvtestregistry.h"

#include <QRegularExpression>
#include <QtTest>

#include <lapacke.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

using Vec = std::vector<double>;
using IntVec = std::vector<int>;

class TstUnsymmetric : public QObject
{
    Q_OBJECT
private slots:
    void singleEquation();
    void pairsDeclaredOnce();
    void tripleDeclaresSixPairs();
    void randomAgainstDenseLu_data();
    void randomAgainstDenseLu();
    void reachLevels_data();
    void reachLevels();
    void singularMatrix_data();
    void singularMatrix();
    void keptFactorPivotsAfresh();
    void solveBeforeMakeSpace_data();
    void solveBeforeMakeSpace();
};

void TstUnsymmetric::singleEquation()
{
    Pardisounsymmetric eq(1);
    eq.makeSpace();
    QCOMPARE(eq.nnz, 1);
    QCOMPARE(eq.ia[0], 1);
    QCOMPARE(eq.ia[1], 2);
    eq.setboundCondition(0, 3.25);
    QCOMPARE(eq.solv(), 0);
    QVERIFY(std::fabs(eq.x[0] - 3.25) < 1e-14);
}

void TstUnsymmetric::pairsDeclaredOnce()
{
    Pardisounsymmetric eq(2);
    eq.addNep(0, 1);
    eq.addNep(0, 1);
    eq.addNep(1, 0);
    eq.makeSpace();
    QCOMPARE(eq.nnz, 4);
    QCOMPARE(IntVec(eq.ia, eq.ia + 3), (IntVec{1, 3, 5}));
    QCOMPARE(IntVec(eq.ja, eq.ja + 4), (IntVec{1, 2, 1, 2}));
    eq.addNep(0, 0);   // frozen: ignored
    QCOMPARE(eq.nnz, 4);
}

void TstUnsymmetric::tripleDeclaresSixPairs()
{
    Pardisounsymmetric eq(5);
    eq.addNep(4, 1, 2);
    eq.makeSpace();
    QCOMPARE(eq.nnz, 5 + 6);
    for (int i : {1, 2, 4})
        for (int j : {1, 2, 4})
            QVERIFY(eq.AdressOf(i, j) >= 0);
    QCOMPARE(eq.AdressOf(0, 1), -1);
    QCOMPARE(eq.AdressOf(3, 4), -1);
    QCOMPARE(eq.AdressOf(9, 0), -1);
}

namespace {

// Every test of a solve runs with the analysis kept and with the factor
// kept as well.
void keepColumn()
{
    QTest::addColumn<bool>("keep");
    QTest::newRow("analysis kept") << false;
    QTest::newRow("factor kept") << true;
}

} // namespace

void TstUnsymmetric::randomAgainstDenseLu_data()
{
    keepColumn();
}

// Random couplings and values: the solution matches dense LU, three times
// on the frozen pattern with different values.
void TstUnsymmetric::randomAgainstDenseLu()
{
    QFETCH(bool, keep);
    const int n = 60;
    std::mt19937 rng(17);
    std::uniform_int_distribution<int> pick(0, n - 1);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<IntVec> elements;
    Pardisounsymmetric eq(n);
    for (int e = 0; e < 90; ++e) {
        IntVec el = {pick(rng), pick(rng), pick(rng)};
        if (el[0] == el[1] || el[1] == el[2] || el[0] == el[2])
            continue;
        eq.addNep(el[0], el[1], el[2]);
        elements.push_back(el);
    }
    eq.makeSpace();
    if (keep)
        eq.keepFactor();
    for (int round = 0; round < 3; ++round) {
        eq.zero_K();
        eq.zero_rhand();
        Vec dense(size_t(n) * n, 0.0), b(static_cast<size_t>(n));
        for (const IntVec& el : elements) {
            double Ke[9], Re[3];
            for (double& v : Ke)
                v = u(rng);
            for (double& v : Re)
                v = u(rng);
            eq.addKeRe(3, el.data(), Ke, Re);
            for (int i = 0; i < 3; ++i) {
                b[el[i]] += Re[i];
                for (int j = 0; j < 3; ++j)
                    dense[size_t(el[i]) * n + el[j]] += Ke[i * 3 + j];
            }
        }
        for (int i = 0; i < n; ++i) {
            eq.addKij(i, i, 4.0);
            dense[size_t(i) * n + i] += 4.0;
        }
        IntVec ipiv(static_cast<size_t>(n));
        QCOMPARE(LAPACKE_dgesv(LAPACK_ROW_MAJOR, n, 1, dense.data(), n, ipiv.data(), b.data(), 1), 0);
        QCOMPARE(eq.solv(), 0);
        for (int i = 0; i < n; ++i)
            QVERIFY2(std::fabs(eq.x[i] - b[i]) < 1e-10 * std::max(1.0, std::fabs(b[i])),
                     qPrintable(QString("round %1, %2").arg(round).arg(i)));
    }
}

void TstUnsymmetric::reachLevels_data()
{
    keepColumn();
}

// A reach of 5 nodes, element law Q = k (H1 - H2) with k = 2, a level of
// 10 m at node 0 and an inflow of 3 m3/s at node 4: H_i = 10 + 3 i / 2.
void TstUnsymmetric::reachLevels()
{
    QFETCH(bool, keep);
    const int n = 5;
    const double k = 2.0, q = 3.0;
    Pardisounsymmetric eq(n);
    for (int i = 0; i + 1 < n; ++i)
        eq.addNep(i, i + 1);
    eq.makeSpace();
    if (keep)
        eq.keepFactor();
    for (int round = 0; round < 2; ++round) {
        eq.zero_K();
        eq.zero_rhand();
        const double Ke[4] = {-k, k, k, -k};   // inflow positive
        for (int i = 0; i + 1 < n; ++i) {
            const int nodes[2] = {i, i + 1};
            eq.addKeRe(2, nodes, Ke, nullptr);
        }
        eq.addRightHand(4, -q);
        eq.setboundCondition(0, 10.0);
        QCOMPARE(eq.solv(), 0);
        for (int i = 0; i < n; ++i)
            QVERIFY(std::fabs(eq.x[i] - (10 + q * i / k)) < 1e-10);
    }
}

void TstUnsymmetric::singularMatrix_data()
{
    keepColumn();
}

// Regression: a singular matrix gave a "solution" of infinities with the
// success code. It fails in the factorisation phase and leaves x alone;
// the same system made regular solves again.
void TstUnsymmetric::singularMatrix()
{
    QFETCH(bool, keep);
    Pardisounsymmetric eq(3);
    eq.addNep(0, 1, 2);
    eq.makeSpace();
    if (keep)
        eq.keepFactor();
    const int nodes[2] = {0, 1};
    const double Ke[4] = {1, -1, -1, 1};
    eq.addKeRe(2, nodes, Ke, nullptr);
    eq.setKii(2, 1.0);
    eq.setRighthand(0, 1.0);
    eq.x[0] = 5.0;
    QCOMPARE(eq.solv(), 2);
    QCOMPARE(eq.x[0], 5.0);
    // Node 1 held at 2: x0 - x1 = 1 gives 3; x2 = 0.
    eq.setboundCondition(1, 2.0);
    QCOMPARE(eq.solv(), 0);
    QVERIFY(std::fabs(eq.x[0] - 3) < 1e-12 && std::fabs(eq.x[1] - 2) < 1e-12 && std::fabs(eq.x[2]) < 1e-12);
}

// The kept factor's pivots, chosen for the first values, are chosen again
// when new values leave a pivot at zero or grown small against the rest;
// each solution against the 2 x 2 inverse by hand.
void TstUnsymmetric::keptFactorPivotsAfresh()
{
    const double b[2] = {1, 2};
    const auto solve = [&](Pardisounsymmetric& eq, double a00, double a01, double a10, double a11) {
        eq.zero_K();
        eq.zero_rhand();
        eq.addKij(0, 0, a00);
        eq.addKij(0, 1, a01);
        eq.addKij(1, 0, a10);
        eq.addKij(1, 1, a11);
        eq.addRightHand(0, b[0]);
        eq.addRightHand(1, b[1]);
        const int rc = eq.solv();
        const double det = a00 * a11 - a01 * a10;
        const double x0 = (a11 * b[0] - a01 * b[1]) / det, x1 = (a00 * b[1] - a10 * b[0]) / det;
        return rc == 0 && std::fabs(eq.x[0] - x0) < 1e-13 * std::fabs(x0)
               && std::fabs(eq.x[1] - x1) < 1e-13 * std::fabs(x1);
    };
    const auto system = [] {
        auto eq = std::make_unique<Pardisounsymmetric>(2);
        eq->addNep(0, 1);
        eq->makeSpace();
        eq->keepFactor();
        return eq;
    };
    // A zero where the pivots were.
    auto eq = system();
    QVERIFY(solve(*eq, 4, 1, 2, 3));   // pivots on the diagonal
    QVERIFY(solve(*eq, 0, 1, 3, 0));   // both zero there: pivoted afresh
    QVERIFY(solve(*eq, 4, 1, 2, 3));   // the new pivots serve these too
    // A pivot of 1e-12 against 1: divided by it, the other unknown would
    // keep four figures.
    eq = system();
    QVERIFY(solve(*eq, 4, 1, 1, 4));
    QVERIFY(solve(*eq, 1e-12, 1, 1, 1));
}

void TstUnsymmetric::solveBeforeMakeSpace_data()
{
    keepColumn();
}

void TstUnsymmetric::solveBeforeMakeSpace()
{
    QFETCH(bool, keep);
    Pardisounsymmetric eq(3);
    eq.addNep(0, 1);
    if (keep)
        eq.keepFactor();
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^ERROR during symbolic factorization: -?\\d+$"));
    QCOMPARE(eq.solv(), 1);
    Pardisounsymmetric none(0);
    none.makeSpace();
    if (keep)
        none.keepFactor();
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^ERROR during symbolic factorization: -?\\d+$"));
    QCOMPARE(none.solv(), 1);
}

GV_TEST_CLASS(TstUnsymmetric)
#include "tst_unsymmetric.moc"
