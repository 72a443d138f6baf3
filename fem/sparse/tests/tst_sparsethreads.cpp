// Threads of the sparse factorisations: the tree-parallel factor on one and
// on several threads against fields the elements reproduce exactly, its
// failures, the measured choice of threads and the caps that bound it, and
// the OpenBLAS and OpenMP counts given back after every call.
#include "dssequation.h"
#include "gvcomputethreads.h"
#include "gvsetting.h"
#include "gvtestregistry.h"
#include "pardisounsymmetric.h"
#include "sparsememory.h"
#include "sparsethreads.h"
#include "treefactor.h"

#include <QtTest>

#include <sys/mman.h>

#include <cblas.h>
#include <cholmod.h>
#include <omp.h>

#include <cmath>
#include <cstring>
#include <memory>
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

// Sets the thread cap of the environment for one scope.
class ThreadCap
{
public:
    explicit ThreadCap(int cap) { qputenv("TERRAVEX_MAX_THREADS", QByteArray::number(cap)); }
    ~ThreadCap() { qunsetenv("TERRAVEX_MAX_THREADS"); }
};

// m x m nodes one apart, unit squares, the Laplacian of bilinear elements
// (unit square: 4/6 on the diagonal, -1/6 to the neighbours along the
// sides, -2/6 across). Every boundary node is held at h = 1 + 2x + 3y, a
// field the elements reproduce exactly, so h is the answer at every node.
struct LinearGrid
{
    int m;

    static double head(double x, double y) { return 1.0 + 2.0 * x + 3.0 * y; }

    void build(dssEquation& eq) const
    {
        std::vector<int> nodes, counts;
        for (int j = 0; j + 1 < m; ++j)
            for (int i = 0; i + 1 < m; ++i) {
                const int a = j * m + i;
                nodes.insert(nodes.end(), {a, a + 1, a + m + 1, a + m});
                counts.push_back(4);
            }
        eq.dss.make(1, m * m, int(counts.size()), 4, nodes.data(), counts.data());
        eq.dss.zero_K();
        eq.dss.zero_rightHand();
        const double side = -1.0 / 6, across = -2.0 / 6, diagonal = 4.0 / 6;
        const double Ke[16] = {diagonal, side, across, side, side, diagonal, side, across,
                               across, side, diagonal, side, side, across, side, diagonal};
        for (size_t e = 0; e < counts.size(); ++e)
            eq.addKeRe(4, nodes.data() + 4 * e, Ke, nullptr);
        for (int j = 0; j < m; ++j)
            for (int i = 0; i < m; ++i)
                if (i == 0 || j == 0 || i == m - 1 || j == m - 1)
                    eq.setboundCondition(j * m + i, 0, head(i, j));
    }

    // Largest error at the nodes, relative to the largest head.
    double error(const double* h) const
    {
        double worst = 0.0;
        for (int j = 0; j < m; ++j)
            for (int i = 0; i < m; ++i)
                worst = std::max(worst, std::fabs(h[j * m + i] - head(i, j)));
        return worst / head(m - 1, m - 1);
    }
};

// One system handed to CHOLMOD's analysis (supernodal, AMD, as the solver
// orders) and factored by a TreeFactor on a chosen number of threads.
class TreeSystem
{
public:
    explicit TreeSystem(const dssStruct& s) : n(s.rows), values(s.values, s.values + s.nnz), rhs(s.rhs, s.rhs + s.rows)
    {
        for (int k = 0; k <= n; ++k)
            p.push_back(s.rowIndex[k] - 1);
        for (int k = 0; k < s.nnz; ++k)
            i.push_back(s.columns[k] - 1);
        cholmod_start(&common);
        common.print = 0;
        common.supernodal = CHOLMOD_SUPERNODAL;
        common.nmethods = 1;
        common.method[0].ordering = CHOLMOD_AMD;
        cholmod_sparse A = matrix();
        L = cholmod_analyze(&A, &common);
        if (L)
            cholmod_change_factor(CHOLMOD_REAL, true, true, true, true, L, &common);
        if (L)
            tree = std::make_unique<TreeFactor>(*L, p.data(), i.data(), n);
    }
    ~TreeSystem()
    {
        tree.reset();
        cholmod_free_factor(&L, &common);
        cholmod_finish(&common);
    }

    bool usable() const { return tree && tree->usable(); }
    int supernodes() const { return L ? int(L->nsuper) : 0; }
    // Column of the permuted matrix where the original column `original`
    // lands: the last one lies in the root supernode.
    int originalOf(int permuted) const { return static_cast<const int*>(L->Perm)[permuted]; }

    int factor(int threads) { return tree->factor(*L, values.data(), threads); }
    std::vector<double> solve()
    {
        cholmod_dense B;
        std::memset(&B, 0, sizeof B);
        B.nrow = B.d = B.nzmax = size_t(n);
        B.ncol = 1;
        B.x = rhs.data();
        B.xtype = CHOLMOD_REAL;
        B.dtype = CHOLMOD_DOUBLE;
        cholmod_dense* X = cholmod_solve(CHOLMOD_A, L, &B, &common);
        std::vector<double> x;
        if (X)
            x.assign(static_cast<double*>(X->x), static_cast<double*>(X->x) + n);
        cholmod_free_dense(&X, &common);
        return x;
    }
    std::vector<double> factorValues() const
    {
        const double* x = static_cast<const double*>(L->x);
        return std::vector<double>(x, x + L->xsize);
    }
    // Makes the diagonal entry of original row r negative.
    void spoil(int r) { values[size_t(p[size_t(r)])] = -1.0; }

private:
    cholmod_sparse matrix()
    {
        cholmod_sparse A;
        std::memset(&A, 0, sizeof A);
        A.nrow = A.ncol = size_t(n);
        A.nzmax = values.size();
        A.p = p.data();
        A.i = i.data();
        A.x = values.data();
        A.stype = -1;
        A.itype = CHOLMOD_INT;
        A.xtype = CHOLMOD_REAL;
        A.dtype = CHOLMOD_DOUBLE;
        A.sorted = A.packed = 1;
        return A;
    }

    int n;
    std::vector<int> p, i;
    std::vector<double> values, rhs;
    cholmod_common common;
    cholmod_factor* L = nullptr;
    std::unique_ptr<TreeFactor> tree;
};

// A grid large enough for the solver to try threads: its factor takes
// more than ThreadChoice::wideFlops.
constexpr int wideGrid = 330;

// OpenBLAS back at one thread, as the first factorisation of a program
// leaves it: at more, its threads would spin against the factorisation's
// own.
void blasOnOneThread(Limits& before)
{
    openblas_set_num_threads(1);
    before = Limits();
}

} // namespace

class TstSparseThreads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void treeFactorAnswers_data();
    void treeFactorAnswers();
    void treeFactorRefusesIndefinite_data();
    void treeFactorRefusesIndefinite();
    void choiceFromSeveralTimings_data();
    void choiceFromSeveralTimings();
    void choiceFollowsTimes();
    void solverTriesThreadsUnderCaps_data();
    void solverTriesThreadsUnderCaps();
    void smallSystemsRunOnOne();
    void hugePagesInsideBlocks_data();
    void hugePagesInsideBlocks();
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
    LinearGrid{3}.build(warm);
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
    GvSetting::set1(QStringLiteral("compute"), 0, QStringLiteral("maxThreads"), QVariant());
    openblas_set_num_threads(1);
}

void TstSparseThreads::treeFactorAnswers_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("threads");
    QTest::newRow("one node inside, one thread") << 3 << 1;
    QTest::newRow("one node inside, more threads than supernodes") << 3 << 8;
    QTest::newRow("40 x 40, one thread") << 40 << 1;
    QTest::newRow("40 x 40, 2 threads") << 40 << 2;
    QTest::newRow("120 x 120, 3 threads") << 120 << 3;
    QTest::newRow("120 x 120, 8 threads") << 120 << 8;
}

// The tree's factor solves the grid to round-off on any number of threads,
// and one thread and several make the same factor to round-off: the wide
// supernodes at the top (split in column slices) and the subtrees below.
void TstSparseThreads::treeFactorAnswers()
{
    QFETCH(int, side);
    QFETCH(int, threads);
    const LinearGrid grid{side};
    dssEquation eq(1);
    grid.build(eq);
    TreeSystem tree(eq.dss);
    QVERIFY(tree.usable());
    QCOMPARE(tree.factor(1), eq.dss.rows);
    const std::vector<double> serial = tree.factorValues();
    QCOMPARE(tree.factor(threads), eq.dss.rows);
    const std::vector<double> h = tree.solve();
    QVERIFY(!h.empty());
    QVERIFY2(grid.error(h.data()) < 1e-12, qPrintable(QString::number(grid.error(h.data()))));
    const std::vector<double> wide = tree.factorValues();
    double worst = 0.0, scale = 0.0;
    for (size_t k = 0; k < serial.size(); ++k) {
        worst = std::max(worst, std::fabs(wide[k] - serial[k]));
        scale = std::max(scale, std::fabs(serial[k]));
    }
    QVERIFY2(worst <= 1e-13 * scale, qPrintable(QString::number(worst / scale)));
    eq.dss.free();
}

void TstSparseThreads::treeFactorRefusesIndefinite_data()
{
    QTest::addColumn<bool>("inRoot");
    QTest::addColumn<int>("threads");
    QTest::newRow("low in the tree, one thread") << false << 1;
    QTest::newRow("low in the tree, 4 threads") << false << 4;
    QTest::newRow("in the root supernode, one thread") << true << 1;
    QTest::newRow("in the root supernode, 4 threads") << true << 4;
}

// A negative diagonal stops the factorisation wherever it lies, in a
// subtree of one thread or in a supernode the team shares, and the column
// reported is one of the system's.
void TstSparseThreads::treeFactorRefusesIndefinite()
{
    QFETCH(bool, inRoot);
    QFETCH(int, threads);
    const LinearGrid grid{120};
    dssEquation eq(1);
    grid.build(eq);
    TreeSystem tree(eq.dss);
    QVERIFY(tree.usable());
    QVERIFY(tree.supernodes() > 100);
    // A node next to a corner is eliminated early; the last column of the
    // ordering lies in the root.
    tree.spoil(inRoot ? tree.originalOf(eq.dss.rows - 1) : grid.m + 1);
    const int minor = tree.factor(threads);
    QVERIFY2(minor >= 0 && minor < eq.dss.rows, qPrintable(QString::number(minor)));
    eq.dss.free();
}

// Timings handed to the choice in the order it asks for them: one thread's
// and 8 threads' (the last repeated). The first choices, and how often the
// threads ran in 2 retryEvery factorisations (the trials, and the loser
// timed again every retryEvery). A slow first timing on one thread (the
// machine busy) once left a plane-strain system of 1e6 unknowns on 8
// threads at 6.07 s where one thread took 3.52 s, until the next re-time.
void TstSparseThreads::choiceFromSeveralTimings_data()
{
    QTest::addColumn<QList<double>>("one");
    QTest::addColumn<QList<double>>("wide");
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("wideCalls");
    const int calls = 2 * ThreadChoice::retryEvery;
    QTest::newRow("one thread's slow outlier, threads keep losing")
        << QList<double>{7.0, 3.52} << QList<double>{6.07, 6.10, 6.05} << "1 8 1 8 1 1 1 1" << 4;
    QTest::newRow("threads faster") << QList<double>{3.5} << QList<double>{1.2} << "1 8 1 8 8 8 8 8" << calls - 4;
    QTest::newRow("threads' slow outlier, threads faster")
        << QList<double>{3.5} << QList<double>{9.0, 1.2} << "1 8 1 8 8 8 8 8" << calls - 4;
    QTest::newRow("threads faster by less than the margin")
        << QList<double>{3.5} << QList<double>{3.3} << "1 8 1 8 1 1 1 1" << 4;
    QTest::newRow("both slow at first, threads faster")
        << QList<double>{9.0, 3.5} << QList<double>{9.0, 1.2} << "1 8 1 8 8 8 8 8" << calls - 4;
}

void TstSparseThreads::choiceFromSeveralTimings()
{
    QFETCH(QList<double>, one);
    QFETCH(QList<double>, wide);
    QFETCH(QString, first);
    QFETCH(int, wideCalls);
    ThreadChoice c;
    QStringList made;
    int used[2] = {0, 0}, threads = 0;
    for (int k = 0; k < 2 * ThreadChoice::retryEvery; ++k) {
        const int t = c.next(ThreadChoice::wideFlops, 8);
        QVERIFY(t == 1 || t == 8);
        const QList<double>& times = t == 1 ? one : wide;
        int& n = used[t == 1 ? 0 : 1];
        c.record(t, times.at(std::min<int>(n++, int(times.size()) - 1)));
        if (k < 8)
            made << QString::number(t);
        threads += t == 8;
    }
    QCOMPARE(made.join(QLatin1Char(' ')), first);
    QCOMPARE(threads, wideCalls);
}

// Small systems and a single thread never try threads; a machine that got
// busy drops the threads once every timing kept of them is slow; a new cap
// is timed before it is trusted; reset forgets.
void TstSparseThreads::choiceFollowsTimes()
{
    const double big = ThreadChoice::wideFlops;
    ThreadChoice c;
    QCOMPARE(c.next(big / 2, 8), 1);
    QCOMPARE(c.next(big, 1), 1);

    for (int k = 0; k < 2 * ThreadChoice::trials; ++k) {
        const int t = c.next(big, 8);
        QCOMPARE(t, k % 2 ? 8 : 1);
        c.record(t, t == 8 ? 1.0 : 2.0);
    }
    QCOMPARE(c.next(big, 8), 8);
    c.record(8, 1.0);

    // The machine got busy: the threads turn slower, and are dropped once
    // the fast timings have gone from those kept.
    for (int k = 0; k < ThreadChoice::kept; ++k) {
        QCOMPARE(c.next(big, 8), 8);
        c.record(8, 3.0);
    }
    QCOMPARE(c.next(big, 8), 1);

    // Another cap: its threads are timed before they are trusted.
    for (int k = 0; k < ThreadChoice::trials; ++k) {
        QCOMPARE(c.next(big, 4), 4);
        c.record(4, 5.0);
    }
    QCOMPARE(c.next(big, 4), 1);

    c.reset();
    QCOMPARE(c.next(big, 4), 1);
}

void TstSparseThreads::solverTriesThreadsUnderCaps_data()
{
    QTest::addColumn<QByteArray>("environment");
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<int>("expected");
    QTest::newRow("environment caps") << QByteArray("2") << QVariant() << 2;
    QTest::newRow("setting caps") << QByteArray() << QVariant(3) << 3;
    QTest::newRow("the smaller cap wins") << QByteArray("3") << QVariant(2) << 2;
    QTest::newRow("one thread") << QByteArray("1") << QVariant(4) << 1;
}

// A system large enough runs its first factorisation on one thread and
// its second on the threads the caps grant (never more), both solving the
// grid to round-off.
void TstSparseThreads::solverTriesThreadsUnderCaps()
{
    QFETCH(QByteArray, environment);
    QFETCH(QVariant, setting);
    QFETCH(int, expected);
    if (GvComputeThreads::cores() < expected)
        QSKIP("fewer cores than the cap");
    blasOnOneThread(before);
    if (!environment.isEmpty())
        qputenv("TERRAVEX_MAX_THREADS", environment);
    GvSetting::set1(QStringLiteral("compute"), 0, QStringLiteral("maxThreads"), setting);
    const LinearGrid grid{wideGrid};
    dssEquation eq(1);
    grid.build(eq);
    for (int k = 0; k < 2; ++k) {
        eq.dss.zero_X();
        QCOMPARE(eq.dss_step123(), 0);
        QVERIFY2(eq.factorFlops() >= ThreadChoice::wideFlops, qPrintable(QString::number(eq.factorFlops())));
        QCOMPARE(eq.lastFactorThreads(), k == 0 ? 1 : expected);
        QVERIFY2(grid.error(eq.dss.solution) < 1e-12, qPrintable(QString::number(grid.error(eq.dss.solution))));
        QCOMPARE(Limits(), before);
    }
    eq.dss.free();
}

// A small system takes one thread whatever the machine grants, LL' and the
// unsymmetric solver alike.
void TstSparseThreads::smallSystemsRunOnOne()
{
    const ThreadCap cap(64);
    dssEquation eq(1);
    LinearGrid{60}.build(eq);
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(eq.dss_step123(), 0);
        QVERIFY(eq.factorFlops() > 0.0 && eq.factorFlops() < ThreadChoice::wideFlops);
        QCOMPARE(eq.lastFactorThreads(), 1);
    }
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

// A block of the sparse libraries is advised as huge pages over the whole
// 2 MB pages it holds, none of a neighbour's: offsets and sizes in MB from
// a 2 MB boundary of a mapping of 12 MB. Blocks under 4 MB are left as
// they are.
void TstSparseThreads::hugePagesInsideBlocks_data()
{
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("advised");
    QTest::newRow("on a boundary, two pages") << 0.0 << 4.0 << 4.0;
    QTest::newRow("a byte past a boundary") << 1.0 / (1 << 20) << 4.0 << 2.0;
    QTest::newRow("from mid-page over two boundaries") << 1.0 << 5.0 << 4.0;
    QTest::newRow("a byte short of the least block") << 0.0 << 4.0 - 1.0 / (1 << 20) << 0.0;
    QTest::newRow("from mid-page, 4 MB") << 1.0 << 4.0 << 2.0;
}

void TstSparseThreads::hugePagesInsideBlocks()
{
    QFETCH(double, offset);
    QFETCH(double, size);
    QFETCH(double, advised);
    const size_t mb = size_t(1) << 20, length = 14 * mb;
    void* map = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    QVERIFY(map != MAP_FAILED);
    char* boundary = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(map) + 2 * mb - 1) & ~(2 * mb - 1));
    const size_t got = SparseMemory::advise(boundary + size_t(std::llround(offset * mb)), size_t(std::llround(size * mb)));
    munmap(map, length);
    QCOMPARE(double(got) / mb, advised);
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
// The wide calls are the second factorisation of a large grid (the first
// runs on one thread), with OpenBLAS at one thread; the indefinite one
// fails on its threads and the next factorisation starts afresh and
// succeeds.
void TstSparseThreads::limitsGivenBack()
{
    QFETCH(QString, call);
    const bool wide = call.startsWith(QLatin1String("wide"));
    dssEquation eq(1);
    if (call == "small" || call == "ldl") {
        LinearGrid{5}.build(eq);
        QCOMPARE(call == "ldl" ? eq.solv_PARDISO() : eq.dss_step123(), 0);
    } else if (wide) {
        blasOnOneThread(before);
        const ThreadCap cap(2);
        const LinearGrid grid{wideGrid};
        grid.build(eq);
        QCOMPARE(eq.dss_step123(), 0);
        QCOMPARE(Limits(), before);
        const bool indefinite = call.endsWith(QLatin1String("indefinite"));
        const int middle = (wideGrid / 2) * wideGrid + wideGrid / 2;
        const double kept = eq.getKii(middle);
        if (indefinite) {
            eq.setKii(middle, -1.0);
            QTest::ignoreMessage(QtDebugMsg, "Solver returned error code 1");
        }
        QCOMPARE(eq.dss_step123(), indefinite ? -1 : 0);
        if (GvComputeThreads::cores() > 1)
            QCOMPARE(eq.lastFactorThreads(), 2);
        QCOMPARE(Limits(), before);
        if (indefinite) {
            eq.setKii(middle, kept);
            QCOMPARE(eq.dss_step123(), 0);
            QVERIFY(grid.error(eq.dss.solution) < 1e-12);
        }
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
