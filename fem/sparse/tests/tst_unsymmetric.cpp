// Unsymmetric sparse system: the declared pattern by hand, solves against
// dense LU, the kept analysis, penalties and the failure phases.
#include "pardisounsymmetric.h"
#include "gvtestregistry.h"

#include <QRegularExpression>
#include <QtTest>

#include <lapacke.h>

#include <cmath>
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
    void randomAgainstDenseLu();
    void reachLevels();
    void singularMatrix();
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

// Random couplings and values: the solution matches dense LU, twice on the
// frozen pattern with different values.
void TstUnsymmetric::randomAgainstDenseLu()
{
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
    for (int round = 0; round < 2; ++round) {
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

// A reach of 5 nodes, element law Q = k (H1 - H2) with k = 2, a level of
// 10 m at node 0 and an inflow of 3 m3/s at node 4: H_i = 10 + 3 i / 2.
void TstUnsymmetric::reachLevels()
{
    const int n = 5;
    const double k = 2.0, q = 3.0;
    Pardisounsymmetric eq(n);
    for (int i = 0; i + 1 < n; ++i)
        eq.addNep(i, i + 1);
    eq.makeSpace();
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

// Regression: a singular matrix gave a "solution" of infinities with the
// success code. It fails in the factorisation phase and leaves x alone.
void TstUnsymmetric::singularMatrix()
{
    Pardisounsymmetric eq(3);
    eq.addNep(0, 1, 2);
    eq.makeSpace();
    const int nodes[2] = {0, 1};
    const double Ke[4] = {1, -1, -1, 1};
    eq.addKeRe(2, nodes, Ke, nullptr);
    eq.setKii(2, 1.0);
    eq.setRighthand(0, 1.0);
    eq.x[0] = 5.0;
    QCOMPARE(eq.solv(), 2);
    QCOMPARE(eq.x[0], 5.0);
}

void TstUnsymmetric::solveBeforeMakeSpace()
{
    Pardisounsymmetric eq(3);
    eq.addNep(0, 1);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^ERROR during symbolic factorization: -?\\d+$"));
    QCOMPARE(eq.solv(), 1);
    Pardisounsymmetric none(0);
    none.makeSpace();
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^ERROR during symbolic factorization: -?\\d+$"));
    QCOMPARE(none.solv(), 1);
}

GV_TEST_CLASS(TstUnsymmetric)
#include "tst_unsymmetric.moc"
