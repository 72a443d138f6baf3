// The spline self-test and the platform calls beneath it: the protocol of a
// full run, natural splines worked by hand, derivative flags, cell search,
// the statuses of bad calls and the uniform stream.
#include "gvdatafitting.h"
#include "gvdfplatform.h"
#include "gvtestregistry.h"

#include <QtTest>

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <vector>

#ifdef _WIN32
#include <io.h>
// The Windows C runtime spells these descriptor calls with a leading underscore; the shared names
// let captureStdout() be written once for both platforms.
#define gv_dup _dup
#define gv_dup2 _dup2
#define gv_close _close
#define gv_fileno _fileno
#else
#include <unistd.h>
#define gv_dup dup
#define gv_dup2 dup2
#define gv_close close
#define gv_fileno fileno
#endif

using Vec = std::vector<double>;
using Call = std::function<int()>;
// addColumn() and QFETCH pass table cells through Qt's meta-type system, so both types have to be
// known to it.
Q_DECLARE_METATYPE(Vec)
Q_DECLARE_METATYPE(Call)

namespace {

// Standard output of a block of code, taken through a scratch file.
QByteArray captureStdout(const std::function<void()>& body)
{
    // Text already buffered belongs to the real output. Without this flush it would come out after
    // the switch and end up in the captured text.
    std::fflush(stdout);
    FILE* scratch = std::tmpfile();
    if (!scratch)
        return QByteArray("<no scratch file>");
    // The swap is made on descriptor 1, beneath the stdio buffer, and the duplicate kept here is
    // the only way back to the real output.
    const int saved = gv_dup(1);
    gv_dup2(gv_fileno(scratch), 1);
    body();
    // What body() left in the buffer must reach the scratch file before descriptor 1 is restored;
    // flushed later, it would go to the real output and be absent from the result.
    std::fflush(stdout);
    gv_dup2(saved, 1);
    gv_close(saved);

    QByteArray text;
    // Duplicated descriptors share one file position, which stands at the end of the captured
    // text, so reading has to start with a rewind.
    std::rewind(scratch);
    char buf[4096];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, scratch)) > 0)
        text.append(buf, qsizetype(got));
    std::fclose(scratch);
    return text;
}

// The function the protocols tabulate: 1.7 periods per unit of x. For example sample(0.25) =
// sin(0.85 pi) = 0.453990 and sample(0) = 0.
double sample(double x)
{
    return std::sin(2.0 * std::numbers::pi * 1.7 * x);
}

// Numbers of a protocol row.
QList<double> numbers(const QByteArray& line)
{
    // simplified() reduces runs of blanks to one, so the split yields no empty words between
    // columns. An empty or absent line still gives one entry, 0, which is why callers check the
    // size before they index.
    QList<double> out;
    for (const QByteArray& word : line.simplified().split(' '))
        out << word.toDouble();
    return out;
}

// The natural spline through (0,0), (1,1), (2,0), (3,1), worked by hand.
// With h = 1 and M_0 = M_3 = 0 the second derivatives solve
//   4 M_1 +   M_2 = 6 (y0 - 2 y1 + y2) = -12
//     M_1 + 4 M_2 = 6 (y1 - 2 y2 + y3) =  12
// so M_1 = -4, M_2 = 4, and per cell A = y_i, B = (y_{i+1} - y_i) - (2 M_i + M_{i+1}) / 6,
// C = M_i / 2, D = (M_{i+1} - M_i) / 6.
const Vec kZigzagX = {0, 3};   // uniform partition: the two ends
const Vec kZigzagY = {0, 1, 0, 1};
// One row per cell in the order A, B, C, D. Check of the middle cell at its right end: 1 - 1/3 - 2
// + 4/3 = 0, the third function value.
const Vec kZigzagCoeff = {0, 5.0 / 3, 0, -2.0 / 3,
                          1, -1.0 / 3, -2, 4.0 / 3,
                          0, -1.0 / 3, 2, -2.0 / 3};

// Keeps the function values and coefficients in the same object as the task that was given
// pointers to them. The destructor body deletes the task before the two vectors are freed,
// whichever way a test function returns.
struct Spline
{
    Vec y;
    Vec coeff;
    GvDf::TaskHandle task = nullptr;
    ~Spline() { GvDf::deleteTask(&task); }
};

// Runs the three steps in the order the task needs: create, describe the spline, construct. The
// first non-zero status ends the sequence and is returned; 0 means s.coeff holds the finished
// coefficients.
int buildSpline(Spline& s, const Vec& x, int xhint, const Vec& y)
{
    s.y = y;
    // n points make n - 1 cells of four coefficients, so 4 points give 12 numbers. The filler -99
    // makes a coefficient that was never written fail the comparison. The vector must have its
    // final size before its data() pointer goes to the task.
    s.coeff.assign(4 * (y.size() - 1), -99.0);
    // The number of breakpoints comes from y, not x: with the uniform hint x holds only the two
    // ends, so {0, 3} and four values mean breakpoints 0, 1, 2, 3.
    int st = GvDf::newTask1D(&s.task, int(y.size()), x.data(), xhint, 1, s.y.data(), GvDf::NoHint);
    if (st == 0)
        st = GvDf::editPPSpline1D(s.task, GvDf::PpCubic, GvDf::PpNatural, GvDf::BcFreeEnd,
                                  nullptr, GvDf::NoIc, nullptr, s.coeff.data(), GvDf::NoHint);
    if (st == 0)
        st = GvDf::construct1D(s.task, GvDf::PpSpline, GvDf::MethodStd);
    return st;
}

} // namespace

// Qt Test calls each private slot as a test; one that has a twin ending in _data runs once for
// each row the twin adds.
class TstDataFitting : public QObject
{
    Q_OBJECT
private slots:
    void mainExampleProtocol();
    void testRunPrintsBreakpoints();
    void naturalSplineByHand_data();
    void naturalSplineByHand();
    void derivativeFlags_data();
    void derivativeFlags();
    void secondDerivativeOnly();
    void cellSearch();
    void badCalls_data();
    void badCalls();
    void uniformStream();
};

// Runs main_example() once and checks its printed text section by section: breakpoints,
// coefficients, then results. The numbers are checked as read back from the text, so the
// tolerances below have to allow for six printed decimals.
void TstDataFitting::mainExampleProtocol()
{
    // Has to be announced before the run. The test also fails if this exact message, with its two
    // blanks, does not come.
    QTest::ignoreMessage(QtDebugMsg, "Number of break points  9");
    int rc = -1;
    const QByteArray out = captureStdout([&rc] { rc = GvDataFitting().main_example(); });
    QCOMPARE(rc, 0);
    QVERIFY(out.endsWith("\n\nComputed interpolation results are correct\n"));

    const QList<QByteArray> lines = out.split('\n');
    // Each section is found by its exact heading line and its rows are addressed relative to it.
    // indexOf() gives -1 for a missing heading, which the check on the order of the three also
    // catches.
    const qsizetype table = lines.indexOf(" i  x(i)        y(i)");
    const qsizetype coeffs = lines.indexOf(" i    Ai            Bi            Ci            Di");
    const qsizetype results = lines.indexOf("    Sites         Obtained     Expected      Obtained    Expected");
    QVERIFY(table >= 0 && coeffs > table && results > coeffs);
    QCOMPARE(lines.value(results - 1), QByteArray("                    Function value             Second derivative"));
    QVERIFY(out.contains("\nCoefficients are calculated for a polynomial of the form:\n\n"
                         "Pi(x) = Ai + Bi*(x - x(i)) + Ci*(x - x(i))^2 + Di*(x - x(i))^3\n"
                         "    where x(i) <= x < x(i+1)\n\nSpline coefficients for Y:\n"));

    // 9 breakpoints 0, 0.25, ..., 2 with the sine samples
    for (int i = 0; i < 9; ++i) {
        const double x = i * 0.25;
        // The row is compared as text, so signs, blanks and six decimals all count: row 1 reads "
        // 1 +0.250000   +0.453990".
        QCOMPARE(lines.value(table + 1 + i),
                 QString::asprintf(" %1d %+lf   %+lf", i, x, sample(x)).toLatin1());
    }
    QCOMPARE(lines.value(table + 10), QByteArray());

    // 8 cells: A is the sample at the cell's left end, the ends have zero
    // curvature and neighbouring pieces meet (to the printed precision).
    QList<QList<double>> cells;
    for (int j = 0; j < 8; ++j)
        cells << numbers(lines.value(coeffs + 1 + j));
    QCOMPARE(lines.value(coeffs + 9), QByteArray());
    for (int j = 0; j < 8; ++j) {
        // The cell number and A to D. The size is checked before the entries are used, so a short
        // or missing row fails here instead of being indexed past its end.
        QCOMPARE(cells[j].size(), 5);
        QCOMPARE(int(cells[j][0]), j);
        // Rounding to six decimals shifts a number by at most 0.0000005, which stays inside this
        // bound.
        QVERIFY(std::fabs(cells[j][1] - sample(j * 0.25)) < 1e-6);
        const double h = 0.25;
        const double right = j + 1 < 8 ? sample((j + 1) * 0.25) : sample(2.0);
        // The piece evaluated at its right end, h = 0.25 from its own breakpoint, has to reach the
        // next sample. The rounding of the four printed coefficients adds up to less than 1e-6
        // there.
        const double end = cells[j][1] + cells[j][2] * h + cells[j][3] * h * h + cells[j][4] * h * h * h;
        QVERIFY2(std::fabs(end - right) < 1e-5, qPrintable(QString("cell %1").arg(j)));
    }
    // The second derivative of a piece is 2 C + 6 D (x - x(i)). At the left end of the first cell
    // only 2 C remains, so zero curvature means C = 0.
    QVERIFY(std::fabs(cells[0][3]) < 1e-6);
    const double h = 0.25;
    // The same formula at the right end of the last cell, where the D term counts as well.
    QVERIFY(std::fabs(2 * cells[7][3] + 6 * cells[7][4] * h) < 1e-4);

    // 40 result rows: site in [0, 2], obtained beside expected
    for (int s = 0; s < 40; ++s) {
        // Columns: site, value obtained, value expected, second derivative obtained, second
        // derivative expected. Each pair may differ by 0.01.
        const QList<double> row = numbers(lines.value(results + 1 + s));
        QCOMPARE(row.size(), 5);
        QVERIFY(row[0] >= 0.0 && row[0] <= 2.0);
        QVERIFY(std::fabs(row[1] - row[2]) <= 0.01);
        QVERIFY(std::fabs(row[3] - row[4]) <= 0.01);
    }
    QCOMPARE(lines.value(results + 41), QByteArray());
}

void TstDataFitting::testRunPrintsBreakpoints()
{
    int rc = -1;
    const QByteArray out = captureStdout([&rc] { rc = GvDataFitting().test(); });
    QCOMPARE(rc, 0);
    // The whole output is compared, not searched, so one extra or missing line fails the test. The
    // six points are 0, 0.4, ..., 2; row 1 reads " 1 +0.400000   -0.904827".
    QByteArray expected = "\n i  x(i)        y(i)\n";
    for (int i = 0; i < 6; ++i) {
        const double x = i * 0.4;
        expected += QString::asprintf(" %1d %+lf   %+lf\n", i, x, sample(x)).toLatin1();
    }
    QCOMPARE(out, expected);
}

// For a cell of width h the hand formulas become B = (y_{i+1} - y_i) / h - h (2 M_i + M_{i+1}) / 6
// and D = (M_{i+1} - M_i) / (6 h). In the non-uniform row the second cell has h = 2 and M_1 =
// -1.5, so B = -0.5 + 1 = 0.5, C = -0.75 and D = 1.5 / 12 = 0.125.
void TstDataFitting::naturalSplineByHand_data()
{
    QTest::addColumn<Vec>("x");
    QTest::addColumn<int>("xhint");
    QTest::addColumn<Vec>("y");
    QTest::addColumn<Vec>("coeff");

    QTest::newRow("four points, uniform") << kZigzagX << GvDf::UniformPartition << kZigzagY
                                          << kZigzagCoeff;
    // x = 0, 1, 3: 2 (h0 + h1) M_1 = 6 ((0 - 1) / 2 - (1 - 0) / 1) gives M_1 = -1.5
    QTest::newRow("three points, non-uniform")
        << Vec{0, 1, 3} << GvDf::NonUniformPartition << Vec{0, 1, 0}
        << Vec{0, 1.25, 0, -0.25, 1, 0.5, -0.75, 0.125};
    // Without an inner breakpoint there is no equation to solve: both end curvatures are zero, so
    // C = D = 0 and B = (3 - 1) / 2 = 1.
    QTest::newRow("two points: a straight line")
        << Vec{0, 2} << GvDf::UniformPartition << Vec{1, 3} << Vec{1, 1, 0, 0};
}

void TstDataFitting::naturalSplineByHand()
{
    QFETCH(Vec, x);
    QFETCH(int, xhint);
    QFETCH(Vec, y);
    QFETCH(Vec, coeff);

    Spline s;
    QCOMPARE(buildSpline(s, x, xhint, y), 0);
    // Equal sizes are established first, because the loop indexes both vectors by the expected
    // length.
    QCOMPARE(s.coeff.size(), coeff.size());
    for (size_t i = 0; i < coeff.size(); ++i)
        QVERIFY2(std::fabs(s.coeff[i] - coeff[i]) < 1e-12,
                 qPrintable(QString("coefficient %1: %2").arg(i).arg(s.coeff[i])));
}

void TstDataFitting::derivativeFlags_data()
{
    // Value and derivatives 1 to 3 of the hand-worked zigzag spline.
    QTest::addColumn<double>("site");
    QTest::addColumn<Vec>("want");
    // With t = 0.5 in the first cell: value 5/6 - 1/12 = 0.75, slope 5/3 - 2 t^2 = 7/6, second
    // derivative -4 t = -2, third -4.
    QTest::newRow("inside the first cell") << 0.5 << Vec{0.75, 7.0 / 6, -2, -4};
    // A breakpoint belongs to the cell on its right. Only the third derivative shows it, as it
    // jumps there: 6 * 4/3 = 8 from the right cell against -4 from the left one.
    QTest::newRow("on an inner breakpoint") << 1.0 << Vec{1, -1.0 / 3, -4, 8};
    QTest::newRow("inside the middle cell") << 1.5 << Vec{0.5, -4.0 / 3, 0, 8};
    // The last breakpoint has no cell to its right and is evaluated in the last cell at t = 1:
    // -1/3 + 2 - 2/3 = 1.
    QTest::newRow("last breakpoint, last cell") << 3.0 << Vec{1, 5.0 / 3, 0, -4};
    // Outside the partition the first piece is continued: t = -1 gives -5/3 + 2/3 = -1.
    QTest::newRow("left of the partition") << -1.0 << Vec{-1, -1.0 / 3, 4, -4};
}

void TstDataFitting::derivativeFlags()
{
    QFETCH(double, site);
    QFETCH(Vec, want);

    Spline s;
    QCOMPARE(buildSpline(s, kZigzagX, GvDf::UniformPartition, kZigzagY), 0);
    // A flag at position d asks for derivative d, with 0 the value itself, so four ones return the
    // value and derivatives 1 to 3 in that order.
    const int all[4] = {1, 1, 1, 1};
    double r[4] = {};
    QCOMPARE(GvDf::interpolate1D(s.task, GvDf::Interp, GvDf::MethodPp, 1, &site,
                                 GvDf::NonUniformPartition, 4, all, nullptr, r,
                                 GvDf::MatrixStorageRows, nullptr), 0);
    for (int d = 0; d < 4; ++d)
        QVERIFY2(std::fabs(r[d] - want[size_t(d)]) < 1e-12,
                 qPrintable(QString("derivative %1: %2").arg(d).arg(r[d])));
}

void TstDataFitting::secondDerivativeOnly()
{
    // Flags 1, 0, 1: value and second derivative packed per site, nothing
    // written past the 2 x 3 results.
    Spline s;
    QCOMPARE(buildSpline(s, kZigzagX, GvDf::UniformPartition, kZigzagY), 0);
    const double sites[3] = {0.5, 1.5, 3.0};
    const int flags[3] = {1, 0, 1};
    // Three sites with two requested results each fill six places; the seventh is a guard that
    // must keep its filler.
    double r[7];
    std::fill(std::begin(r), std::end(r), -99.0);
    QCOMPARE(GvDf::interpolate1D(s.task, GvDf::Interp, GvDf::MethodPp, 3, sites,
                                 GvDf::NonUniformPartition, 3, flags, nullptr, r,
                                 GvDf::MatrixStorageRows, nullptr), 0);
    // Pairs of value and second derivative for sites 0.5, 1.5 and 3. The skipped first derivative
    // leaves no gap between them, and -99 is the untouched guard.
    const double want[7] = {0.75, -2, 0.5, 0, 1, 0, -99.0};
    for (int i = 0; i < 7; ++i)
        QVERIFY2(std::fabs(r[i] - want[i]) < 1e-12, qPrintable(QString::number(i)));
}

// A cell search reports how many breakpoints are at or below the site: 0 left of the partition, 1
// to 3 for the cells, 4 from the last breakpoint on. Site 3 thus reports 4, though its value is
// taken from the last cell.
void TstDataFitting::cellSearch()
{
    Spline s;
    QCOMPARE(buildSpline(s, kZigzagX, GvDf::UniformPartition, kZigzagY), 0);
    const double sites[7] = {-0.5, 0, 0.999, 1, 2.5, 3, 4};
    int cells[7] = {};
    // A pure cell search needs neither derivative flags nor a result array; only the cell array is
    // written.
    QCOMPARE(GvDf::interpolate1D(s.task, GvDf::Cell, GvDf::MethodPp, 7, sites,
                                 GvDf::NonUniformPartition, 0, nullptr, nullptr, nullptr,
                                 GvDf::NoHint, cells), 0);
    const int want[7] = {0, 1, 1, 2, 3, 4, 4};
    for (int i = 0; i < 7; ++i)
        QCOMPARE(cells[i], want[i]);

    // both at once
    const int flags[1] = {1};
    // One flag means one result per site, so v[3] belongs to the site 1.0, where the zigzag has
    // the value 1.
    double v[7];
    QCOMPARE(GvDf::interpolate1D(s.task, GvDf::Interp | GvDf::Cell, GvDf::MethodPp, 7, sites,
                                 GvDf::NonUniformPartition, 1, flags, nullptr, v,
                                 GvDf::MatrixStorageRows, cells), 0);
    QCOMPARE(cells[2], 1);
    QVERIFY(std::fabs(v[3] - 1.0) < 1e-12);
}

// Each row stores a closure and the status it must return. Nearly all start from a call that would
// succeed and spoil one argument or leave out one step, so the status can be traced to that one
// cause.
void TstDataFitting::badCalls_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<int>("status");

    // badCalls() runs the closures after this function has returned, so the arrays they point at
    // have to be static.
    static const double ends[2] = {0, 3};
    static const double y[4] = {0, 1, 0, 1};
    static const double backwards[3] = {0, 2, 1};
    static double coeff[12];
    static const double site = 0.5;
    static const int flags[3] = {1, 0, 1};
    static double r[2];
    auto task = [](GvDf::TaskHandle* t) {
        return GvDf::newTask1D(t, 4, ends, GvDf::UniformPartition, 1, y, GvDf::NoHint);
    };
    // A task with a constructed spline, freed after the call.
    auto withSpline = [task](std::function<int(GvDf::TaskHandle)> body) {
        // The helpers are captured by value, as the closure outlives them. The status of body() is
        // kept before the task is deleted, so cleaning up cannot replace it.
        return Call([task, body] {
            GvDf::TaskHandle t = nullptr;
            task(&t);
            GvDf::editPPSpline1D(t, GvDf::PpCubic, GvDf::PpNatural, GvDf::BcFreeEnd, nullptr,
                                 GvDf::NoIc, nullptr, coeff, GvDf::NoHint);
            GvDf::construct1D(t, GvDf::PpSpline, GvDf::MethodStd);
            const int st = body(t);
            GvDf::deleteTask(&t);
            return st;
        });
    };
    auto interp = [](GvDf::TaskHandle t, int nsite, const double* s, int ndorder,
                     const int* d, double* res, int rhint) {
        return GvDf::interpolate1D(t, GvDf::Interp, GvDf::MethodPp, nsite, s,
                                   GvDf::NonUniformPartition, ndorder, d, nullptr, res, rhint,
                                   nullptr);
    };
    auto newTask = [](int nx, const double* x, int xhint, int ny, const double* yy) {
        return Call([=] {
            GvDf::TaskHandle t = nullptr;
            const int st = GvDf::newTask1D(&t, nx, x, xhint, ny, yy, GvDf::NoHint);
            // The statuses expected in the table are negative, so 1 matches none of them and the
            // row fails.
            if (st != 0 && t != nullptr)
                return 1;   // a refused task must leave the handle empty
            GvDf::deleteTask(&t);
            return st;
        });
    };

    QTest::newRow("one breakpoint") << newTask(1, ends, GvDf::UniformPartition, 1, y) << -1004;
    QTest::newRow("no breakpoints array") << newTask(4, nullptr, GvDf::UniformPartition, 1, y) << -1005;
    // The step from 2 to 1 breaks the increasing order. The status is the one a missing array
    // gets, since both concern the same argument.
    QTest::newRow("breakpoints not increasing") << newTask(3, backwards, GvDf::NonUniformPartition, 1, y) << -1005;
    QTest::newRow("unknown partition flag") << newTask(4, ends, 3, 1, y) << -1006;
    QTest::newRow("two functions") << newTask(4, ends, GvDf::UniformPartition, 2, y) << -1007;
    QTest::newRow("no function values") << newTask(4, ends, GvDf::UniformPartition, 1, nullptr) << -1008;
    // Written out because newTask always passes the address of a handle of its own.
    QTest::newRow("no handle") << Call([] {
        return GvDf::newTask1D(nullptr, 4, ends, GvDf::UniformPartition, 1, y, GvDf::NoHint);
    }) << -1037;

    auto edit = [task](int order, int type, int bc, int ic, double* c) {
        return Call([=] {
            GvDf::TaskHandle t = nullptr;
            task(&t);
            const int st = GvDf::editPPSpline1D(t, order, type, bc, nullptr, ic, nullptr, c,
                                                GvDf::NoHint);
            GvDf::deleteTask(&t);
            return st;
        });
    };
    QTest::newRow("quadratic spline") << edit(3, GvDf::PpNatural, GvDf::BcFreeEnd, GvDf::NoIc, coeff) << -1010;
    QTest::newRow("not a natural spline") << edit(GvDf::PpCubic, 1, GvDf::BcFreeEnd, GvDf::NoIc, coeff) << -1011;
    QTest::newRow("other boundary conditions") << edit(GvDf::PpCubic, GvDf::PpNatural, 0, GvDf::NoIc, coeff) << -1014;
    QTest::newRow("internal conditions") << edit(GvDf::PpCubic, GvDf::PpNatural, GvDf::BcFreeEnd, 1, coeff) << -1012;
    QTest::newRow("no coefficient array") << edit(GvDf::PpCubic, GvDf::PpNatural, GvDf::BcFreeEnd, GvDf::NoIc, nullptr) << -1016;
    QTest::newRow("edit without task") << Call([] {
        return GvDf::editPPSpline1D(nullptr, GvDf::PpCubic, GvDf::PpNatural, GvDf::BcFreeEnd,
                                    nullptr, GvDf::NoIc, nullptr, coeff, GvDf::NoHint);
    }) << -1000;

    // No edit has named a coefficient array yet, so this gives the same status as an edit with a
    // null array.
    QTest::newRow("construct without spline") << Call([task] {
        GvDf::TaskHandle t = nullptr;
        task(&t);
        const int st = GvDf::construct1D(t, GvDf::PpSpline, GvDf::MethodStd);
        GvDf::deleteTask(&t);
        return st;
    }) << -1016;
    QTest::newRow("construct without task") << Call([] {
        return GvDf::construct1D(nullptr, GvDf::PpSpline, GvDf::MethodStd);
    }) << -1000;
    // Here the array was accepted by the edit, but construct1D() has not filled it; the status is
    // again -1016.
    QTest::newRow("interpolate before construct") << Call([task] {
        GvDf::TaskHandle t = nullptr;
        task(&t);
        GvDf::editPPSpline1D(t, GvDf::PpCubic, GvDf::PpNatural, GvDf::BcFreeEnd, nullptr,
                             GvDf::NoIc, nullptr, coeff, GvDf::NoHint);
        const int st = GvDf::interpolate1D(t, GvDf::Interp, GvDf::MethodPp, 1, &site,
                                           GvDf::NonUniformPartition, 3, flags, nullptr, r,
                                           GvDf::MatrixStorageRows, nullptr);
        GvDf::deleteTask(&t);
        return st;
    }) << -1016;

    QTest::newRow("no sites") << withSpline([=](GvDf::TaskHandle t) { return interp(t, 0, &site, 3, flags, r, GvDf::MatrixStorageRows); }) << -1021;
    QTest::newRow("no site array") << withSpline([=](GvDf::TaskHandle t) { return interp(t, 1, nullptr, 3, flags, r, GvDf::MatrixStorageRows); }) << -1022;
    QTest::newRow("no derivative flags") << withSpline([=](GvDf::TaskHandle t) { return interp(t, 1, &site, 0, flags, r, GvDf::MatrixStorageRows); }) << -1024;
    QTest::newRow("no flag array") << withSpline([=](GvDf::TaskHandle t) { return interp(t, 1, &site, 3, nullptr, r, GvDf::MatrixStorageRows); }) << -1025;
    QTest::newRow("no result array") << withSpline([=](GvDf::TaskHandle t) { return interp(t, 1, &site, 3, flags, nullptr, GvDf::MatrixStorageRows); }) << -1027;
    QTest::newRow("unknown result storage") << withSpline([=](GvDf::TaskHandle t) { return interp(t, 1, &site, 3, flags, r, 99); }) << -1028;
    // cellSearch() makes the same kind of call successfully without flags and results, so the null
    // cell array is what is refused here.
    QTest::newRow("cell search without cell array") << withSpline([](GvDf::TaskHandle t) {
        return GvDf::interpolate1D(t, GvDf::Cell, GvDf::MethodPp, 1, &site,
                                   GvDf::NonUniformPartition, 0, nullptr, nullptr, nullptr,
                                   GvDf::NoHint, nullptr);
    }) << -1029;
    // The second call gets the status that a null task gets from editPPSpline1D() and
    // construct1D().
    QTest::newRow("delete twice") << Call([task] {
        GvDf::TaskHandle t = nullptr;
        task(&t);
        GvDf::deleteTask(&t);
        return GvDf::deleteTask(&t);
    }) << -1000;
}

void TstDataFitting::badCalls()
{
    QFETCH(Call, call);
    QFETCH(int, status);
    QCOMPARE(call(), status);
}

void TstDataFitting::uniformStream()
{
    auto draw = [](unsigned seed, int n, double a, double b) {
        // The filler -1 lies outside [0, 2), so a number that was not drawn fails the range check
        // below.
        Vec v(size_t(n), -1.0);
        GvDf::StreamHandle st = nullptr;
        // An empty vector reports a stream that could not be made; the size check on the first
        // draw then fails.
        if (GvDf::newStream(&st, GvDf::WichmannHill, seed) != 0)
            return Vec();
        GvDf::uniform(GvDf::UniformStd, st, n, v.data(), a, b);
        GvDf::deleteStream(&st);
        return v;
    };
    const Vec a = draw(7777777, 10000, 0.0, 2.0);
    QCOMPARE(a.size(), size_t(10000));
    QCOMPARE(draw(7777777, 10000, 0.0, 2.0), a);   // a seed repeats its sequence
    QVERIFY(draw(7777778, 10, 0.0, 2.0) != Vec(a.begin(), a.begin() + 10));
    double sum = 0.0;
    for (double v : a) {
        QVERIFY(v >= 0.0 && v < 2.0);
        sum += v;
    }
    // One draw has the standard deviation 2 / sqrt(12) = 0.577, so the mean of 10000 has about
    // 0.006 and the bound is over three times that. The fixed seed keeps the outcome the same from
    // run to run.
    QVERIFY(std::fabs(sum / 10000 - 1.0) < 0.02);   // mean of U[0, 2)

    GvDf::StreamHandle st = nullptr;
    // An unknown generator is refused and must leave the handle empty.
    QVERIFY(GvDf::newStream(&st, 1, 1) < 0);
    QVERIFY(st == nullptr);
    // A valid stream is needed now, so that the next two refusals come from the unknown method and
    // from the empty interval [1, 1).
    QVERIFY(GvDf::newStream(&st, GvDf::WichmannHill, 1) == 0);
    double x;
    QVERIFY(GvDf::uniform(1, st, 1, &x, 0, 1) < 0);
    QVERIFY(GvDf::uniform(GvDf::UniformStd, st, 1, &x, 1, 1) < 0);
    QCOMPARE(GvDf::deleteStream(&st), 0);
    QVERIFY(GvDf::deleteStream(&st) < 0);
}

// A Q_OBJECT class defined in a .cpp file needs its moc file included after the class, as on the
// next line.
GV_TEST_CLASS(TstDataFitting)
#include "tst_datafitting.moc"
