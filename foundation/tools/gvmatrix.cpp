/*
 * Implements dense vector and matrix kernels, and one symmetric sparse product, on raw arrays
 * owned by the caller. The matrix loops address elements through index(row, rowLength, column), so
 * the middle argument has to be the row length of the very matrix being read or written. No state
 * is kept between calls. The larger jobs go to libraries: MxMb hands its product to CBLAS, and
 * inverseMatrixN factors and inverts through LAPACKE, leaving one triangle that U2L can mirror
 * into a full matrix.
 */
#include "gvmatrix.h"

#include <QDebug>
#include <QString>

#include <algorithm>
#include <cmath>

#include <cblas.h>
#include <lapacke.h>

void GvMatrix::zero1d(double* a, int n)
{
    for (int i = 0; i < n; ++i)
        a[i] = 0.0;
}

void GvMatrix::zero1dInt(int* a, int n)
{
    for (int i = 0; i < n; ++i)
        a[i] = 0;
}

void GvMatrix::zero2d(double* A, int m, int n)
{
    if (m < 1 || n <= 0)
        return;
    for (int i = 0; i < m; ++i)
        zero1d(A + index(i, n, 0), n);
}

// Copies from the lowest index upward. If the ranges overlap with dst behind src, for example dst
// = src + 1, the first value would spread through the whole range.
void GvMatrix::copy(const double* src, double* dst, int n)
{
    for (int i = 0; i < n; ++i)
        dst[i] = src[i];
}

void GvMatrix::fill1d(QVarLengthArray<double, 256>& a, double v)
{
    std::fill(a.begin(), a.end(), v);
}

void GvMatrix::fill1d(QVarLengthArray<int, 256>& a, int v)
{
    std::fill(a.begin(), a.end(), v);
}

double GvMatrix::arraylenth(const double* a, int n)
{
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += a[i] * a[i];
    return std::sqrt(sum);
}

double GvMatrix::lenth1d(const double* a, int n)
{
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += a[i] * a[i];
    // Narrowing to float cuts the range as well as the digits: a vector of length 1e-23 has the
    // sum 1e-46, which becomes 0 here but not in arraylenth.
    return double(std::sqrt(float(sum)));
}

double GvMatrix::distance(const double* a, const double* b, int n)
{
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const double d = a[i] - b[i];
        sum += d * d;
    }
    return double(std::sqrt(float(sum)));
}

double GvMatrix::v_max(const double* a, int n)
{
    // Starting from 0 is correct because absolute values are compared. A NaN entry never wins the
    // comparison in std::max, so it is passed over.
    double vmax = 0.0;
    for (int i = 0; i < n; ++i)
        vmax = std::max(vmax, std::fabs(a[i]));
    return vmax;
}

void GvMatrix::VmV(const double* a, const double* b, int n, double* out)
{
    for (int i = 0; i < n; ++i)
        out[i] = a[i] - b[i];
}

void GvMatrix::VmV(double* a, const double* b, int n)
{
    for (int i = 0; i < n; ++i)
        a[i] -= b[i];
}

void GvMatrix::VxV_M(const double* u, int m, const double* v, int n, double* out)
{
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j)
            out[index(i, n, j)] = v[j] * u[i];
}

// y must not overlap x, because y[i] is written while later rows still read x. With n <= 0 each
// y[i] becomes 0.
void GvMatrix::MxV(const double* A, const double* x, int m, int n, double* y)
{
    if (m < 1)
        return;
    for (int i = 0; i < m; ++i) {
        const double* row = A + index(i, n, 0);
        double sum = 0.0;
        for (int j = 0; j < n; ++j)
            sum += row[j] * x[j];
        y[i] = sum;
    }
}

// C must be a separate array, since its entries are written while later sums still read A and B.
// An inner dimension n of 0 leaves every sum at 0.
void GvMatrix::MxM(const double* A, const double* B, double* C, int m, int n, int k)
{
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < k; ++j) {
            double sum = 0.0;
            for (int t = 0; t < n; ++t)
                sum += A[index(i, n, t)] * B[index(t, k, j)];
            C[index(i, k, j)] = sum;
        }
    }
}

void GvMatrix::MxMb(const double* A, const double* B, double* C, int m, int n, int k)
{
    if (m < 1 || k < 1)
        return;
    if (n < 1) {   // an empty inner dimension: the product is zero
        zero2d(C, m, k);
        return;
    }
    // Row-major C (m x k) = A (m x n) * B (n x k): each leading dimension is
    // the row length of its own matrix, so any shape stays inside its array.
    cblas_dgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, m, k, n,
                1.0, A, n, B, k, 0.0, C, k);
}

// The element at i*n + j moves to j*m + i, so out needs its own storage. For a 2 x 3 matrix, A[1]
// at (0, 1) goes to out[2].
void GvMatrix::Rotate(const double* A, int m, int n, double* out)
{
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j)
            out[index(j, m, i)] = A[index(i, n, j)];
}

void GvMatrix::U2L(double* A, int n)
{
    // Row 0 has nothing left of the diagonal, so the loop starts at 1. Reads stay above the
    // diagonal and writes below it, which lets this run in place.
    for (int i = 1; i < n; ++i)
        for (int j = 0; j < i; ++j)
            A[index(i, n, j)] = A[index(j, n, i)];
}

double GvMatrix::det2(const double* a)
{
    return a[3] * a[0] - a[2] * a[1];
}

double GvMatrix::det2(const double a[2][2])
{
    return a[1][1] * a[0][0] - a[1][0] * a[0][1];
}

double GvMatrix::det3(const double (*a)[3])
{
    // Rule of Sarrus: three products along the falling diagonals minus three along the rising
    // ones.
    return a[0][0] * a[1][1] * a[2][2] + a[0][1] * a[1][2] * a[2][0]
         + a[0][2] * a[1][0] * a[2][1] - a[0][2] * a[1][1] * a[2][0]
         - a[0][1] * a[1][0] * a[2][2] - a[0][0] * a[1][2] * a[2][1];
}

// out must differ from a: out[0] is written before a[0] is read for out[3]. Example: {4, 7, 2, 6}
// has determinant 10 and gives {0.6, -0.7, -0.2, 0.4}.
void GvMatrix::inverseMatrix2(const double* a, double* out)
{
    const double det = a[0] * a[3] - a[1] * a[2];
    out[0] = a[3] / det;
    out[1] = -a[1] / det;
    out[2] = -a[2] / det;
    out[3] = a[0] / det;
}

void GvMatrix::inverseMatrix2(const double a[2][2], double out[2][2])
{
    inverseMatrix2(&a[0][0], &out[0][0]);
}

void GvMatrix::inverseMatrix3(const double (*a)[3], double (*out)[3])
{
    // All nine inputs are copied before anything is written, so out may be the same array as a.
    const double a00 = a[0][0], a01 = a[0][1], a02 = a[0][2];
    const double a10 = a[1][0], a11 = a[1][1], a12 = a[1][2];
    const double a20 = a[2][0], a21 = a[2][1], a22 = a[2][2];
    const double det = a00 * a11 * a22 + a01 * a12 * a20 + a10 * a21 * a02
                     - a11 * a02 * a20 - a10 * a01 * a22 - a00 * a12 * a21;

    out[0][0] = (a11 * a22 - a21 * a12) / det;
    out[0][1] = -(a22 * a01 - a21 * a02) / det;
    out[0][2] = (a01 * a12 - a11 * a02) / det;
    out[1][0] = -(a10 * a22 - a20 * a12) / det;
    out[1][1] = (a22 * a00 - a20 * a02) / det;
    out[1][2] = -(a00 * a12 - a10 * a02) / det;
    out[2][0] = (a10 * a21 - a20 * a11) / det;
    out[2][1] = -(a21 * a00 - a20 * a01) / det;
    out[2][2] = (a11 * a00 - a10 * a01) / det;
}

int GvMatrix::inverseMatrixN(double* A, int n)
{
    // LAPACK reads the array by columns, so its lower triangle is the
    // row-major upper one: that is where the factor and the inverse go.
    // The leading dimension is n; max(1, n) only keeps an empty matrix legal.
    const int lda = std::max(1, n);
    int status = LAPACKE_dpotrf(LAPACK_COL_MAJOR, 'L', n, A, lda);
    // dpotri needs a complete factor, so a failed factorisation stops here. The triangle may
    // already be partly overwritten, so A no longer serves as the input matrix.
    if (status != 0)
        return status;
    status = LAPACKE_dpotri(LAPACK_COL_MAJOR, 'L', n, A, lda);
    return status;
}

void GvMatrix::KxX(const double* K, const double* x, int n, const int* rowptr,
                   const int* colind, double* y)
{
    // Clearing comes first because row i also adds to y[j] of other rows. y must not overlap x.
    // Example: K = {2, 1, 3}, rowptr = {0, 2, 3}, colind = {1, 2, 2} and x = {1, 1} give y = {3,
    // 4}.
    zero1d(y, n);
    int p = 0;
    for (int i = 0; i < n; ++i) {
        const int count = rowptr[i + 1] - rowptr[i];
        for (int e = 0; e < count; ++e, ++p) {
            const int j = colind[p] - 1;
            y[i] += K[p] * x[j];
            if (j != i)   // the mirror entry of the other triangle
                y[j] += K[p] * x[i];
        }
    }
}

void GvMatrix::print(const double* A, int m, int n, const char* title)
{
    qDebug() << title;
    for (int i = 0; i < m; ++i) {
        QString row;
        for (int j = 0; j < n; ++j)
            row += QString::number(A[index(i, n, j)], 'g', 6) + ",";
        qDebug() << i << row;
    }
}

void GvMatrix::printInt(const int* A, int m, int n, const char* title)
{
    qDebug() << title;
    for (int i = 0; i < m; ++i) {
        QString row;
        for (int j = 0; j < n; ++j)
            row += QString::number(A[index(i, n, j)], 10) + ",";
        qDebug() << i << row;
    }
}
