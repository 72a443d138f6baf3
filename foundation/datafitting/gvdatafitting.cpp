/*
 * Runs a spline fit through the GvDf calls from start to end and compares the returned values with
 * ones worked out here from the same coefficients. One Fit carries everything: runFit fills in
 * samples, sites, coefficients and results, makeBreakpoints adds the x values, and checkResults
 * and the printing read them, so the steps must run in that order. The platform task keeps
 * pointers into the Fit's vectors, which must therefore not be resized while it lives. A status
 * function passed to runFit decides whether a platform error ends the process or is ignored.
 */
#include "gvdatafitting.h"

#include "gvdfplatform.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace {

constexpr double kLeft = 0.0;    // interpolation interval
constexpr double kRight = 2.0;
// This makes 3.4 periods over the interval. With 9 breakpoints, 0.25 apart, there are only about
// 2.4 samples a period, so the spline is no close copy of the sine. The check does not mind, as it
// compares with the spline's own pieces.
constexpr double kFrequency = 1.7;
constexpr int kNSite = 40;
// Must divide kNSite: each call passes a full block, so a remainder would run past the ends of the
// site and result arrays. Here 40 / 10 makes 4 calls.
constexpr int kBlock = 10;       // sites per interpolation call
constexpr unsigned kSeed = 7777777;
constexpr int kNDorder = 3;
const int kDorder[kNDorder] = {1, 0, 1};   // value and second derivative
// Must equal the number of non-zero flags in kDorder, because interpolate1D derives its row width
// from them; with a mismatch every row after the first in a block would be misplaced.
constexpr int kNResult = 2;                // results per site
constexpr double kTolerance = 0.01;

struct ErrorText
{
    int code;
    const char* format;
};

const ErrorText kErrorTexts[] = {
    {-1000, "Error: null task descriptor (code %d).\n"},
    {-1001, "Error: memory allocation failure in DF functionality (code %d).\n"},
    {-1004, "Error: the number of breakpoints is invalid (code %d).\n"},
    {-1005, "Error: the array which contains the breakpoints is not defined (code %d).\n"},
    {-1006, "Error: invalid flag describing structure of partition (code %d).\n"},
    {-1007, "Error: invalid dimension of vector-valued function y (code %d).\n"},
    {-1008, "Error: the array which contains function values is invalid (code %d).\n"},
    {-1009, "Error: invalid flag describing structure of function y (code %d).\n"},
    {-1010, "Error: invalid spline order (code %d).\n"},
    {-1011, "Error: invalid type of the spline (code %d).\n"},
    {-1012, "Error: invalid type of internal conditions used in the spline construction (code %d).\n"},
    {-1013, "Error: array of internal conditions for spline construction is not defined (code %d).\n"},
    {-1014, "Error: invalid type of boundary conditions used in the spline construction (code %d).\n"},
    {-1015, "Error: array which presents boundary conditions for spline construction is not defined (code %d).\n"},
    {-1016, "Error: array of piece-wise polynomial spline coefficients is not defined (code %d).\n"},
    {-1017, "Error: invalid flag describing structure of the piece-wise polynomial spline coefficients (code %d).\n"},
    {-1018, "Error: function values at the end points of the interpolation interval are not equal as required in periodic boundary conditions (code %d).\n"},
    {-1019, "Error: invalid attribute of the pointer to be set or modified in Data Fitting task descriptor with EditIdxPtr editor (code %d).\n"},
    {-1020, "Error: index of pointer to be set or modified in Data Fitting task descriptor with EditIdxPtr editor is out of range (code %d).\n"},
    {-1021, "Error: invalid number of interpolation sites (code %d).\n"},
    {-1022, "Error: array of interpolation sites is not defined (code %d).\n"},
    {-1023, "Error: invalid flag describing structure of interpolation sites (code %d).\n"},
    {-1024, "Error: invalid size of array that defines order of the derivatives to be computed at the interpolation sites (code %d).\n"},
    {-1025, "Error: array defining derivative orders to be computed at interpolation sites is not defined (code %d).\n"},
    {-1026, "Error: invalid flag providing a-priori information about partition and/or interpolation sites (code %d).\n"},
    {-1027, "Error: array of spline based interpolation results is not defined (code %d).\n"},
    {-1028, "Error: invalid flag defining structure of spline based interpolation results (code %d).\n"},
    {-1029, "Error: array of indices of partition cells containing interpolation sites is not defined (code %d).\n"},
    {-1030, "Error: invalid size of arrays containing integration limits (code %d).\n"},
    {-1031, "Error: array of left integration limits is not defined (code %d).\n"},
    {-1032, "Error: array of right integration limits is not defined (code %d).\n"},
    {-1033, "Error: array of spline based integration results is not defined (code %d).\n"},
    {-1034, "Error: invalid flag defining structure of spline based integration results (code %d).\n"},
    {-1035, "Error: bad site provided for interpolation with look-up interpolator (code %d).\n"},
    {-1037, "Error: bad pointer provided in DF function (code %d).\n"},
};

// A negative status ends the process with exit status 1, after its message
// when the code is a known one.
void checkStatus(int status)
{
    if (status >= 0)
        return;
    for (const ErrorText& e : kErrorTexts) {
        if (e.code == status) {
            std::printf(e.format, status);
            break;
        }
    }
    std::exit(1);
}

// Same signature as checkStatus, so runFit can take either. A run can go on after an ignored error
// because a failed newTask1D or newStream leaves its handle null, and the later calls answer a
// null handle with an error instead of using it.
void noCheck(int) {}

// One fit: data, spline and results of a run over nx breakpoints.
struct Fit
{
    // n must be at least 2: there are n - 1 cells of 4 coefficients, and runFit divides by n - 1.
    // For n = 9 that makes 32 coefficients, next to 40 sites and 80 results. The zeros are what
    // remains to be read if an unchecked platform call fails.
    explicit Fit(int n)
        : nx(n), x(size_t(n), 0.0), y(size_t(n), 0.0), coeff(size_t(4 * (n - 1)), 0.0),
          sites(kNSite, 0.0), results(kNSite * kNResult, 0.0),
          expected(kNSite * kNResult, 0.0)
    {
    }

    int nx;
    std::vector<double> x, y, coeff, sites, results, expected;
    GvDf::TaskHandle task = nullptr;
};

// 1. Function values, sites, task, spline, construction and interpolations;
//    every platform status goes through check.
void runFit(Fit& f, void (*check)(int), bool siteOneAtQuarter)
{
    const double step = (kRight - kLeft) / (f.nx - 1);
    double xi = kLeft;
    for (int i = 0; i < f.nx; ++i) {
        f.y[size_t(i)] = std::sin(2.0 * std::numbers::pi * kFrequency * xi);
        if (i + 1 < f.nx)
            xi += step;
    }

    GvDf::StreamHandle stream = nullptr;
    check(GvDf::newStream(&stream, GvDf::WichmannHill, kSeed));
    check(GvDf::uniform(GvDf::UniformStd, stream, kNSite, f.sites.data(), kLeft, kRight));
    check(GvDf::deleteStream(&stream));
    if (siteOneAtQuarter)
        f.sites[1] = 0.25;

    // A uniform partition is given by its two ends. newTask1D works out its own breakpoints from
    // them, so this local array need not outlive the call, unlike y and coeff.
    const double ends[2] = {kLeft, kRight};
    check(GvDf::newTask1D(&f.task, f.nx, ends, GvDf::UniformPartition, 1, f.y.data(),
                          GvDf::NoHint));
    check(GvDf::editPPSpline1D(f.task, GvDf::PpCubic, GvDf::PpNatural, GvDf::BcFreeEnd,
                               nullptr, GvDf::NoIc, nullptr, f.coeff.data(), GvDf::NoHint));
    check(GvDf::construct1D(f.task, GvDf::PpSpline, GvDf::MethodStd));
    for (int first = 0; first < kNSite; first += kBlock) {
        check(GvDf::interpolate1D(f.task, GvDf::Interp, GvDf::MethodPp, kBlock,
                                  f.sites.data() + first, GvDf::NonUniformPartition,
                                  kNDorder, kDorder, nullptr,
                                  f.results.data() + first * kNResult,
                                  GvDf::MatrixStorageRows, nullptr));
    }
}

// 2. Breakpoints for printing and the check.
void makeBreakpoints(Fit& f)
{
    // Multiplying before dividing makes the last point exactly kRight, for instance 5 * 2 / 5 = 2,
    // so no site drawn below 2 falls outside in checkResults.
    for (int i = 0; i < f.nx; ++i)
        f.x[size_t(i)] = kLeft + i * (kRight - kLeft) / (f.nx - 1);
}

// Fills the expected values from the cubic pieces and returns the number of
// results off by more than the tolerance; sites outside the breakpoints are
// skipped.
int checkResults(Fit& f)
{
    static const double factorial[] = {1, 1, 2, 6};
    const double* x = f.x.data();
    const int nx = f.nx;
    int errors = 0;
    for (int s = 0; s < kNSite; ++s) {
        const double site = f.sites[size_t(s)];
        if (site < x[0] || site > x[nx - 1])
            continue;
        // Index of the last breakpoint not above the site. With a step of 0.25 a site of 0.3 finds
        // 0.5 at index 2, so j = 1 and t = 0.05. A site equal to the last breakpoint gives nx - 1
        // and is moved back into the last cell.
        int j = int(std::upper_bound(x, x + nx, site) - x) - 1;
        j = std::min(j, nx - 2);
        const double* c = f.coeff.data() + 4 * j;
        const double t = site - x[j];
        int q = 0;
        for (int d = 0; d < kNDorder; ++d) {
            if (!kDorder[d])
                continue;
            double value = 0.0;
            // Derivative d of c[a] t^a is c[a] a! / (a - d)! t^(a - d). For d = 2 the sum is 2
            // c[2] + 6 c[3] t. At t = 0 the first term survives, since pow(0, 0) is 1.
            for (int a = d; a <= 3; ++a)
                value += c[a] * factorial[a] / factorial[a - d] * std::pow(t, a - d);
            const size_t at = size_t(s * kNResult + q);
            f.expected[at] = value;
            if (std::fabs(value - f.results[at]) > kTolerance)
                ++errors;
            ++q;
        }
    }
    return errors;
}

void printBreakpoints(const Fit& f)
{
    std::printf("\n i  x(i)        y(i)\n");
    for (int i = 0; i < f.nx; ++i)
        std::printf(" %1d %+lf   %+lf\n", i, f.x[size_t(i)], f.y[size_t(i)]);
}

} // namespace

int GvDataFitting::main_example()
{
    Fit f(9);
    runFit(f, checkStatus, false);
    makeBreakpoints(f);
    // Held back until the end, so that the tables are printed and the task is deleted in the
    // failing case too.
    const bool failed = checkResults(f) > 0;

    // Goes through Qt's message handler, by default not to standard output, so its place among the
    // printf lines is not fixed.
    qDebug() << "Number of break points " << f.nx;
    printBreakpoints(f);

    std::printf("\nCoefficients are calculated for a polynomial of the form:\n\n");
    std::printf("Pi(x) = Ai + Bi*(x - x(i)) + Ci*(x - x(i))^2 + Di*(x - x(i))^3\n");
    std::printf("    where x(i) <= x < x(i+1)\n");
    std::printf("\nSpline coefficients for Y:\n");
    std::printf(" i    Ai            Bi            Ci            Di\n");
    for (int j = 0; j < f.nx - 1; ++j) {
        const double* c = f.coeff.data() + 4 * j;
        std::printf(" %1d %+11.6f   %+11.6f   %+11.6f   %+11.6f\n", j, c[0], c[1], c[2], c[3]);
    }

    std::printf("\nResults of interpolation:\n");
    std::printf("                    Function value");
    std::printf("             Second derivative\n");
    std::printf("    Sites         Obtained     Expected");
    std::printf("      Obtained    Expected\n");
    for (int s = 0; s < kNSite; ++s) {
        std::printf(" %+11.6lf", f.sites[size_t(s)]);
        for (int q = 0; q < kNResult; ++q) {
            const size_t at = size_t(s * kNResult + q);
            std::printf("   %+11.6lf  %+11.6lf", f.results[at], f.expected[at]);
        }
        std::printf("\n");
    }

    checkStatus(GvDf::deleteTask(&f.task));

    if (failed) {
        std::printf("\n\nError: Computed interpolation results");
        std::printf(" are incorrect\n");
        return 1;
    }
    std::printf("\n\nComputed interpolation results");
    std::printf(" are correct\n");
    return 0;
}

int GvDataFitting::test()
{
    Fit f(6);
    // The flag puts 0.25 in place of the second random site; with 6 breakpoints it lies in the
    // first cell, which runs from 0 to 0.4.
    runFit(f, noCheck, true);
    makeBreakpoints(f);
    checkResults(f);   // outcome not used
    printBreakpoints(f);
    GvDf::deleteTask(&f.task);
    return 0;
}
