// Threads of a factorisation by its size: a dense block large enough to run
// wide solved on one thread and on several (both against the solution it was
// made from), small systems on one thread, and the OpenBLAS and OpenMP
// counts given back after every call, the failed ones included.
#include "dssequation.h"
#include "gvcomputethreads.h"
#include "gvtestregistry.h"
#include "pardisounsymmetric.h"
#include "sparsethreads.h"

#include <QtTest>

#include <cblas.h>
#include <omp.h>

#include <cmath>
#include <vector>

namespace {

// The thread counts a call must leave as it found them.
struct Limits
{
    int blas = openblas_get_num_threads();
    int omp = omp_get_max_threads();
    int dynamic = omp_get_dynamic();
    bool operator==(const Limits&) const = default;
};

char* toString(const Limits& l)
{
    return QTest::toString(QStringLiteral("BLAS %1, OpenMP %2, dynamic %3").arg(l.blas).arg(l.omp).arg(l.dynamic));
}

// Sets the thread cap for one scope.
class ThreadCap
{
public:
    explicit ThreadCap(int cap) { qputenv("TERRAVEX_MAX_THREADS", QByteArray::number(cap)); }
    ~ThreadCap() { qunsetenv("TERRAVEX_MAX_THREADS"); }
};

// One element joining n nodes: a dense n x n block, K_ij = 1 / (1 + |i - j|)
// and K_ii = 20, diagonally dominant (the rest of a row sums to less than
// 2 (1/2 + ... + 1/n) < 2 ln n, below 20 for n up to 20000). The right-hand side is K x for
// x_i = 2 + sin i, so that x is the answer. A negative diagonal at
// `indefiniteAt` makes it indefinite.
struct DenseBlock
{
    int n;
    std::vector<double> x;

    explicit DenseBlock(int size) : n(size)
    {
        for (int i = 0; i < n; ++i)
            x.push_back(2.0 + std::sin(double(i)));
    }
    static double entry(int i, int j) { return i == j ? 20.0 : 1.0 / (1.0 + std::abs(i - j)); }

    void build(dssEquation& eq, int indefiniteAt = -1) const
    {
        std::vector<int> nodes(static_cast<size_t>(n)), counts{n};
        for (int i = 0; i < n; ++i)
            nodes[size_t(i)] = i;
        eq.dss.make(1, n, 1, n, nodes.data(), counts.data());
        // The upper triangle by rows, every column stored: row i holds
        // columns i .. n-1 in order.
        for (int i = 0; i < n; ++i) {
            double* row = eq.dss.values + eq.dss.rowIndex[i] - 1;
            for (int j = i; j < n; ++j)
                row[j - i] = entry(i, j);
            if (i == indefiniteAt)
                row[0] = -20.0;
        }
        for (int i = 0; i < n; ++i) {
            double b = 0.0;
            for (int j = 0; j < n; ++j)
                b += entry(i, j) * x[size_t(j)];
            eq.dss.rhs[i] = b;
        }
    }

    double error(const dssEquation& eq) const
    {
        double worst = 0.0;
        for (int i = 0; i < n; ++i)
            worst = std::max(worst, std::fabs(eq.dss.solution[i] - x[size_t(i)]));
        return worst;
    }
};

// Large enough to run wide: some n^3 / 3 operations.
int wideSize()
{
    return int(std::ceil(std::cbrt(3.0 * SparseThreads::wideFlops * 1.1)));
}

} // namespace

class TstSparseThreads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void oneAndManyThreadsAgree();
    void smallSystemsRunOnOne();
    void limitsGivenBack_data();
    void limitsGivenBack();
    void cleanup();

private:
    Limits before;
};

// The process's first factorisation sets OpenBLAS to one thread for good;
// that done, the counts are set to values none of the calls uses.
void TstSparseThreads::initTestCase()
{
    dssEquation warm(1);
    DenseBlock(3).build(warm);
    QCOMPARE(warm.dss_step123(), 0);
    warm.dss.free();
}

void TstSparseThreads::init()
{
    openblas_set_num_threads(3);
    omp_set_num_threads(5);
    omp_set_dynamic(0);
    before = Limits();
}

void TstSparseThreads::cleanup()
{
    qunsetenv("TERRAVEX_MAX_THREADS");
    openblas_set_num_threads(1);
}

// The same block on one thread (capped) and on several: both give x to
// round-off, and the same numbers within a few ulps of each other.
void TstSparseThreads::oneAndManyThreadsAgree()
{
    if (GvComputeThreads::cores() < 2)
        QSKIP("one core: nothing runs wide");
    const DenseBlock block(wideSize());
    std::vector<double> solutions[2];
    const int caps[2] = {1, 2};
    for (int k = 0; k < 2; ++k) {
        const ThreadCap cap(caps[k]);
        dssEquation eq(1);
        block.build(eq);
        QCOMPARE(eq.dss_step123(), 0);
        QVERIFY2(eq.factorFlops() >= SparseThreads::wideFlops, qPrintable(QString::number(eq.factorFlops())));
        QCOMPARE(eq.lastFactorThreads(), caps[k]);
        QVERIFY2(block.error(eq) < 1e-12, qPrintable(QString::number(block.error(eq))));
        solutions[k].assign(eq.dss.solution, eq.dss.solution + block.n);
        QCOMPARE(Limits(), before);
        eq.dss.free();
    }
    for (int i = 0; i < block.n; ++i)
        QVERIFY(std::fabs(solutions[0][size_t(i)] - solutions[1][size_t(i)]) < 1e-13);
}

// A small system takes one thread whatever the machine grants, LL' and the
// unsymmetric solver alike.
void TstSparseThreads::smallSystemsRunOnOne()
{
    const ThreadCap cap(64);
    dssEquation eq(1);
    DenseBlock(200).build(eq);
    QCOMPARE(eq.dss_step123(), 0);
    QVERIFY(eq.factorFlops() > 0.0 && eq.factorFlops() < SparseThreads::wideFlops);
    QCOMPARE(eq.lastFactorThreads(), 1);
    eq.dss.free();

    Pardisounsymmetric u(50);
    for (int i = 0; i + 1 < 50; ++i)
        u.addNep(i, i + 1);
    u.makeSpace();
    for (int i = 0; i < 50; ++i) {
        u.addKij(i, i, 3.0);
        if (i + 1 < 50) {
            u.addKij(i, i + 1, -1.0);
            u.addKij(i + 1, i, -0.5);
        }
        u.setRighthand(i, 1.0);
    }
    QCOMPARE(u.solv(), 0);
    QCOMPARE(u.lastThreads(), 1);
}

void TstSparseThreads::limitsGivenBack_data()
{
    QTest::addColumn<QString>("call");
    QTest::newRow("small LL' factor and solve") << "small";
    QTest::newRow("wide LL' factor and solve") << "wide";
    QTest::newRow("wide LL', not positive definite") << "wide indefinite";
    QTest::newRow("LDL'") << "ldl";
    QTest::newRow("unsymmetric") << "unsymmetric";
    QTest::newRow("unsymmetric, singular") << "unsymmetric singular";
}

// Every call leaves OpenBLAS's count, OpenMP's and its dynamic adjustment
// as it found them, whether it ran wide or not, whether it failed or not.
void TstSparseThreads::limitsGivenBack()
{
    QFETCH(QString, call);
    const bool wide = call.startsWith(QLatin1String("wide"));
    dssEquation eq(1);
    if (call == "small" || call == "ldl") {
        DenseBlock(50).build(eq);
        QCOMPARE(call == "ldl" ? eq.solv_PARDISO() : eq.dss_step123(), 0);
    } else if (wide) {
        const bool indefinite = call.endsWith(QLatin1String("indefinite"));
        const DenseBlock block(wideSize());
        block.build(eq, indefinite ? block.n - 10 : -1);
        if (indefinite)
            QTest::ignoreMessage(QtDebugMsg, "Solver returned error code 1");
        QCOMPARE(eq.dss_step123(), indefinite ? -1 : 0);
        if (GvComputeThreads::available() > 1 && !indefinite)
            QVERIFY(eq.lastFactorThreads() > 1);
    } else {
        Pardisounsymmetric u(3);
        u.addNep(0, 1, 2);
        u.makeSpace();
        const double a[9] = {4, 1, 0, 2, 5, 1, 0, 1, 3};
        const int nodes[3] = {0, 1, 2};
        const double singular[9] = {1, 2, 3, 2, 4, 6, 1, 1, 1};
        u.addKeRe(3, nodes, call.endsWith(QLatin1String("singular")) ? singular : a, nullptr);
        u.setRighthand(0, 1.0);
        QCOMPARE(u.solv(), call.endsWith(QLatin1String("singular")) ? 2 : 0);
    }
    QCOMPARE(Limits(), before);
    eq.dss.free();
}

GV_TEST_CLASS(TstSparseThreads)
#include "tst_sparsethreads.moc"
