#pragma once
// The numerical platform under the spline test: one-dimensional cubic-spline
// tasks (natural cubic spline construction, interpolation with derivative
// flags, cell search) and a uniform random stream.
//
// Every call returns a status: 0 ok, negative an error from the list below.
// A task keeps pointers to the caller's function values and coefficient
// array; they must stay alive until the task is deleted.
#include "gvdatafitting_export.h"

namespace GvDf {

// Statuses of the spline calls.
enum Status {
    Ok = 0,
    ErrNullTask = -1000,
    ErrMemory = -1001,
    ErrMethodNotSupported = -1002,
    ErrCompTypeNotSupported = -1003,
    ErrBadNx = -1004,
    ErrBadX = -1005,
    ErrBadXHint = -1006,
    ErrBadNy = -1007,
    ErrBadY = -1008,
    ErrBadYHint = -1009,
    ErrBadSplineOrder = -1010,
    ErrBadSplineType = -1011,
    ErrBadIcType = -1012,
    ErrBadIc = -1013,
    ErrBadBcType = -1014,
    ErrBadBc = -1015,
    ErrBadCoeff = -1016,
    ErrBadCoeffHint = -1017,
    ErrBadPeriodicValues = -1018,
    ErrBadPointerAttribute = -1019,
    ErrBadPointerIndex = -1020,
    ErrBadNSite = -1021,
    ErrBadSite = -1022,
    ErrBadSiteHint = -1023,
    ErrBadNDorder = -1024,
    ErrBadDorder = -1025,
    ErrBadDataHint = -1026,
    ErrBadResult = -1027,
    ErrBadResultHint = -1028,
    ErrBadCellIndex = -1029,
    ErrBadNLimits = -1030,
    ErrBadLeftLimits = -1031,
    ErrBadRightLimits = -1032,
    ErrBadIntegral = -1033,
    ErrBadIntegralHint = -1034,
    ErrBadLookupSite = -1035,
    ErrBadPointer = -1037,
};

// Hints and kinds; the values are part of the calling convention.
constexpr int NoHint = 0;
constexpr int NonUniformPartition = 1;    // every point given
constexpr int QuasiUniformPartition = 2;  // every point given
constexpr int UniformPartition = 4;       // only the two ends given
constexpr int MatrixStorageRows = 16;

constexpr int PpCubic = 4;      // spline order
constexpr int PpNatural = 2;    // spline type
constexpr int BcFreeEnd = 2;    // zero second derivative at both ends
constexpr int NoIc = 0;         // no internal conditions
constexpr int PpSpline = 0;     // construction format
constexpr int MethodStd = 0;    // construction method
constexpr int Interp = 1;       // computation: values and derivatives
constexpr int Cell = 2;         // computation: cell search
constexpr int MethodPp = 1;     // interpolation by the polynomial pieces

struct Task;
using TaskHandle = Task*;

// A task over nx breakpoints and one function. With UniformPartition x holds
// the two ends; otherwise nx increasing points. y holds nx values.
GVDATAFITTING_EXPORT int newTask1D(TaskHandle* task, int nx, const double* x, int xhint,
                                   int ny, const double* y, int yhint);

// Chooses the spline. Only the natural cubic spline with free ends and no
// internal conditions is offered. coeff receives 4*(nx - 1) values, cell by
// cell: A, B, C, D of A + B(x - x_i) + C(x - x_i)^2 + D(x - x_i)^3.
GVDATAFITTING_EXPORT int editPPSpline1D(TaskHandle task, int order, int type, int bcType,
                                        const double* bc, int icType, const double* ic,
                                        double* coeff, int coeffHint);

// Computes the coefficients into the task's coefficient array.
GVDATAFITTING_EXPORT int construct1D(TaskHandle task, int format, int method);

// For nsite sites: with Interp in type, the derivatives d (0 <= d < ndorder)
// whose flag dorder[d] is non-zero, in increasing order, one row of results
// per site; with Cell in type, per site the number of breakpoints not greater
// than it (0 left of the partition, nx at or right of its end). Sites outside
// the partition take the polynomial of the nearest end cell. datahint is not
// used.
GVDATAFITTING_EXPORT int interpolate1D(TaskHandle task, int type, int method, int nsite,
                                       const double* site, int siteHint, int ndorder,
                                       const int* dorder, const double* datahint,
                                       double* result, int resultHint, int* cell);

// Frees the task and clears the handle.
GVDATAFITTING_EXPORT int deleteTask(TaskHandle* task);

// Uniform random numbers.
enum RngStatus {
    RngOk = 0,
    RngErrNullPointer = -2,
    RngErrBadArgs = -3,
    RngErrBadGenerator = -4,
    RngErrBadMethod = -5,
};

constexpr int WichmannHill = 0x500000;  // the one basic generator offered
constexpr int UniformStd = 0;           // the one uniform method offered

struct Stream;
using StreamHandle = Stream*;

GVDATAFITTING_EXPORT int newStream(StreamHandle* stream, int generator, unsigned seed);
// n numbers uniform on [a, b).
GVDATAFITTING_EXPORT int uniform(int method, StreamHandle stream, int n, double* r,
                                 double a, double b);
GVDATAFITTING_EXPORT int deleteStream(StreamHandle* stream);

} // namespace GvDf
