/*
 * Fits natural cubic splines through a task handle and draws uniform random numbers through a
 * stream handle, reporting failures as statuses. A task goes from newTask1D, which works out and
 * checks the breakpoints, to editPPSpline1D, which attaches the caller's coefficient array, to
 * construct1D, which fills that array, and on to interpolate1D, which picks a cell per site and
 * evaluates its cubic. Values need all of these in that order; a plain cell search needs the
 * breakpoints alone. Both kinds of handle are created and destroyed here, while sample and
 * coefficient memory stays the caller's.
 */
#include "gvdfplatform.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace GvDf {

struct Task
{
    std::vector<double> x;       // all nx breakpoints
    const double* y = nullptr;   // caller's function values
    double* coeff = nullptr;     // caller's coefficients, 4 per cell
    bool constructed = false;
};

namespace {

// Cell j of a site: the first breakpoint greater than it, minus 1, kept in
// 0..nx-2 so that sites at or beyond the ends use the end cells.
int cellOf(const std::vector<double>& x, double s)
{
    const auto above = std::upper_bound(x.begin(), x.end(), s);
    const int j = int(above - x.begin()) - 1;
    // With breakpoints 0, 0.25, 0.5 a site of 0.3 gives 2 - 1 = 1; a site of 0.5 would give 2 and
    // is put back to 1, and one left of 0 is raised from -1 to 0. The clamp needs at least one
    // cell, which the nx check in newTask1D ensures.
    return std::clamp(j, 0, int(x.size()) - 2);
}

// Derivative d of the cubic piece c at distance t from its left breakpoint.
double pieceDerivative(const double* c, int d, double t)
{
    switch (d) {
    case 0: return c[0] + t * (c[1] + t * (c[2] + t * c[3]));
    case 1: return c[1] + t * (2.0 * c[2] + t * 3.0 * c[3]);
    case 2: return 2.0 * c[2] + 6.0 * c[3] * t;
    case 3: return 6.0 * c[3];
    default: return 0.0;
    }
}

} // namespace

int newTask1D(TaskHandle* task, int nx, const double* x, int xhint, int ny, const double* y,
              int yhint)
{
    if (!task)
        return ErrBadPointer;
    *task = nullptr;
    if (nx < 2)
        return ErrBadNx;
    if (!x)
        return ErrBadX;
    if (xhint != NoHint && xhint != NonUniformPartition && xhint != QuasiUniformPartition
        && xhint != UniformPartition)
        return ErrBadXHint;
    if (ny != 1)   // one function per task only
        return ErrBadNy;
    if (!y)
        return ErrBadY;
    if (yhint != NoHint && yhint != MatrixStorageRows)
        return ErrBadYHint;

    Task* t = new (std::nothrow) Task;
    if (!t)
        return ErrMemory;
    try {
        t->x.resize(size_t(nx));
    } catch (const std::bad_alloc&) {
        delete t;
        return ErrMemory;
    }
    if (xhint == UniformPartition) {
        const double step = (x[1] - x[0]) / (nx - 1);
        for (int i = 0; i < nx; ++i)
            t->x[size_t(i)] = x[0] + i * step;
        // x[0] + (nx - 1) * step can miss the end by a rounding error; storing the given end makes
        // the partition close exactly there.
        t->x.back() = x[1];
    } else {
        std::copy(x, x + nx, t->x.begin());
    }
    // Breakpoints must be finite and strictly increasing.
    for (int i = 0; i < nx; ++i) {
        // Applies to computed points too: uniform ends in the wrong order, or so close that
        // neighbours round to the same value, are refused here. The strict order keeps every cell
        // width above 0, and construct1D divides by those widths.
        if (!std::isfinite(t->x[size_t(i)]) || (i > 0 && !(t->x[size_t(i)] > t->x[size_t(i - 1)]))) {
            delete t;
            return ErrBadX;
        }
    }
    t->y = y;
    *task = t;
    return Ok;
}

int editPPSpline1D(TaskHandle task, int order, int type, int bcType, const double* /*bc*/,
                   int icType, const double* /*ic*/, double* coeff, int coeffHint)
{
    if (!task)
        return ErrNullTask;
    if (order != PpCubic)
        return ErrBadSplineOrder;
    if (type != PpNatural)
        return ErrBadSplineType;
    if (bcType != BcFreeEnd)   // free ends take no boundary values
        return ErrBadBcType;
    if (icType != NoIc)
        return ErrBadIcType;
    if (!coeff)
        return ErrBadCoeff;
    if (coeffHint != NoHint)
        return ErrBadCoeffHint;
    task->coeff = coeff;
    // The attached array holds no coefficients of this spline yet, so interpolate1D refuses values
    // until construct1D has run again.
    task->constructed = false;
    return Ok;
}

int construct1D(TaskHandle task, int format, int method)
{
    if (!task)
        return ErrNullTask;
    if (format != PpSpline || method != MethodStd)
        return ErrMethodNotSupported;
    if (!task->coeff)
        return ErrBadCoeff;

    // Natural cubic spline: second derivatives M_i with M_0 = M_{n-1} = 0 from
    //   h_{i-1} M_{i-1} + 2 (h_{i-1} + h_i) M_i + h_i M_{i+1}
    //     = 6 ((y_{i+1} - y_i) / h_i - (y_i - y_{i-1}) / h_{i-1}),
    // solved by forward elimination and back substitution (the system is
    // diagonally dominant, so no pivoting).
    const std::vector<double>& x = task->x;
    const double* y = task->y;
    const int n = int(x.size());
    std::vector<double> M, diag, rhs;
    try {
        // The zeros at both ends are the free-end conditions and are not written again. With two
        // breakpoints there are no inner points, the loops over them do nothing, and the spline is
        // the straight line.
        M.assign(size_t(n), 0.0);
        diag.assign(size_t(n), 0.0);
        rhs.assign(size_t(n), 0.0);
    } catch (const std::bad_alloc&) {
        return ErrMemory;
    }
    auto h = [&x](int i) { return x[size_t(i + 1)] - x[size_t(i)]; };
    // One row per inner breakpoint. For y = 0, 1, 0 at x = 0, 1, 2: diag = 2 (1 + 1) = 4 and rhs =
    // 6 (-1 - 1) = -12, so M_1 = -3. The first cell then gets 0, 1.5, 0, -0.5, which reaches 1 at
    // its right end.
    for (int i = 1; i < n - 1; ++i) {
        diag[size_t(i)] = 2.0 * (h(i - 1) + h(i));
        rhs[size_t(i)] = 6.0 * ((y[i + 1] - y[i]) / h(i) - (y[i] - y[i - 1]) / h(i - 1));
    }
    // Row 1 has no unknown to its left because M_0 is 0, so elimination starts at row 2. The entry
    // to remove and the one above the diagonal in the row before are both h(i - 1), hence its use
    // twice.
    for (int i = 2; i < n - 1; ++i) {
        const double f = h(i - 1) / diag[size_t(i - 1)];
        diag[size_t(i)] -= f * h(i - 1);
        rhs[size_t(i)] -= f * rhs[size_t(i - 1)];
    }
    for (int i = n - 2; i >= 1; --i)
        M[size_t(i)] = (rhs[size_t(i)] - h(i) * M[size_t(i + 1)]) / diag[size_t(i)];

    for (int i = 0; i < n - 1; ++i) {
        double* c = task->coeff + 4 * i;
        const double hi = h(i);
        c[0] = y[i];
        c[1] = (y[i + 1] - y[i]) / hi - hi * (2.0 * M[size_t(i)] + M[size_t(i + 1)]) / 6.0;
        c[2] = M[size_t(i)] / 2.0;
        c[3] = (M[size_t(i + 1)] - M[size_t(i)]) / (6.0 * hi);
    }
    task->constructed = true;
    return Ok;
}

int interpolate1D(TaskHandle task, int type, int method, int nsite, const double* site,
                  int siteHint, int ndorder, const int* dorder, const double* /*datahint*/,
                  double* result, int resultHint, int* cell)
{
    if (!task)
        return ErrNullTask;
    if (type == 0 || (type & ~(Interp | Cell)) != 0)
        return ErrCompTypeNotSupported;
    if (method != MethodPp)
        return ErrMethodNotSupported;
    if (nsite < 1)
        return ErrBadNSite;
    if (!site)
        return ErrBadSite;
    if (siteHint != NoHint && siteHint != NonUniformPartition)
        return ErrBadSiteHint;

    // The arguments checked below matter for values only: a pure cell search may leave dorder and
    // result null and may run before construct1D.
    const bool interp = (type & Interp) != 0;
    if (interp) {
        if (ndorder < 1)
            return ErrBadNDorder;
        if (!dorder)
            return ErrBadDorder;
        if (!result)
            return ErrBadResult;
        if (resultHint != NoHint && resultHint != MatrixStorageRows)
            return ErrBadResultHint;
        if (!task->coeff || !task->constructed)   // nothing to evaluate yet
            return ErrBadCoeff;
    }
    if ((type & Cell) && !cell)
        return ErrBadCellIndex;

    const std::vector<double>& x = task->x;
    // Width of a result row: flags {1, 0, 1} give 2, so the row of site 3 starts at result[6].
    int nwanted = 0;
    if (interp)
        for (int d = 0; d < ndorder; ++d)
            nwanted += dorder[d] != 0;

    for (int s = 0; s < nsite; ++s) {
        if (type & Cell)
            cell[s] = int(std::upper_bound(x.begin(), x.end(), site[s]) - x.begin());
        if (!interp)
            continue;
        const int j = cellOf(x, site[s]);
        const double* c = task->coeff + 4 * j;
        // Negative for a site left of the partition and larger than the cell width for one right
        // of it; the end cubic is simply continued.
        const double t = site[s] - x[size_t(j)];
        double* row = result + size_t(s) * size_t(nwanted);
        int q = 0;
        for (int d = 0; d < ndorder; ++d)
            if (dorder[d] != 0)
                row[q++] = pieceDerivative(c, d, t);
    }
    return Ok;
}

int deleteTask(TaskHandle* task)
{
    if (!task || !*task)
        return ErrNullTask;
    delete *task;
    *task = nullptr;
    return Ok;
}

// Wichmann and Hill's combined multiplicative congruential generator of three
// 16-bit components (period about 7e12).
struct Stream
{
    int s1 = 1;
    int s2 = 1;
    int s3 = 1;

    double next()
    {
        // The products stay below 5.3 million and fit an int. From 1, 1, 1 the states become 171,
        // 172, 170 and the result is about 0.0169.
        s1 = 171 * s1 % 30269;
        s2 = 172 * s2 % 30307;
        s3 = 170 * s3 % 30323;
        const double sum = s1 / 30269.0 + s2 / 30307.0 + s3 / 30323.0;
        return sum - std::floor(sum);
    }
};

int newStream(StreamHandle* stream, int generator, unsigned seed)
{
    if (!stream)
        return RngErrNullPointer;
    *stream = nullptr;
    if (generator != WichmannHill)
        return RngErrBadGenerator;
    Stream* st = new (std::nothrow) Stream;
    if (!st)
        return RngErrNullPointer;
    // The start value spread over the three components; a zero state would stay 0.
    st->s1 = int(seed % 30269u);
    st->s2 = int(seed / 30269u % 30307u);
    st->s3 = int(seed / 30269u / 30307u % 30323u);
    // Seed 7777777, for example, splits into 28913, 256 and 0, and the last is raised to 1.
    if (st->s1 == 0) st->s1 = 1;
    if (st->s2 == 0) st->s2 = 1;
    if (st->s3 == 0) st->s3 = 1;
    *stream = st;
    return RngOk;
}

int uniform(int method, StreamHandle stream, int n, double* r, double a, double b)
{
    if (method != UniformStd)
        return RngErrBadMethod;
    if (!stream)
        return RngErrNullPointer;
    // Written as !(a < b) so that a limit that is not a number is refused along with an empty
    // interval.
    if (n < 0 || !(a < b))
        return RngErrBadArgs;
    if (n > 0 && !r)
        return RngErrNullPointer;
    for (int i = 0; i < n; ++i) {
        const double v = a + (b - a) * stream->next();
        r[i] = v < b ? v : a;   // rounding must not reach the open end
    }
    return RngOk;
}

int deleteStream(StreamHandle* stream)
{
    if (!stream || !*stream)
        return RngErrNullPointer;
    delete *stream;
    *stream = nullptr;
    return RngOk;
}

} // namespace GvDf
