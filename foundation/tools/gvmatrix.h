#pragma once
// Small dense linear algebra on caller-owned plain arrays.
//
// Matrices are row-major: element (i, j) of an m x n matrix stands at
// i*n + j. Nothing here allocates, frees or checks sizes; the caller passes
// arrays of at least the sizes named.
#include "gvtools_export.h"

#include <QVarLengthArray>

class GVTOOLS_EXPORT GvMatrix
{
public:
    GvMatrix() {}
    GvMatrix& operator=(const GvMatrix&) { return *this; }

    static void zero1d(double* a, int n);
    static void zero1dInt(int* a, int n);
    static void zero2d(double* A, int m, int n);
    static void copy(const double* src, double* dst, int n);
    static void fill1d(QVarLengthArray<double, 256>& a, double v);
    static void fill1d(QVarLengthArray<int, 256>& a, int v);

    // Euclidean norm in double precision; 0 for n <= 0.
    static double arraylenth(const double* a, int n);
    // Euclidean norm with the sum and the root rounded to single precision.
    static double lenth1d(const double* a, int n);
    // |a - b|, rounded to single precision as in lenth1d.
    static double distance(const double* a, const double* b, int n);
    // Greatest |a[i]|, 0 for an empty array.
    static double v_max(const double* a, int n);

    static void VmV(const double* a, const double* b, int n, double* out);
    static void VmV(double* a, const double* b, int n);
    // m x n outer product: out[i*n + j] = v[j]*u[i].
    static void VxV_M(const double* u, int m, const double* v, int n, double* out);
    // y (m) = A (m x n) * x (n).
    static void MxV(const double* A, const double* x, int m, int n, double* y);
    // C (m x k) = A (m x n) * B (n x k); C is overwritten.
    static void MxM(const double* A, const double* B, double* C, int m, int n, int k);
    // The same product through BLAS.
    static void MxMb(const double* A, const double* B, double* C, int m, int n, int k);
    // Transpose of the m x n matrix A into out (n x m).
    static void Rotate(const double* A, int m, int n, double* out);
    // Copies the upper triangle into the lower one.
    static void U2L(double* A, int n);

    static double det2(const double* a);
    static double det2(const double a[2][2]);
    static double det3(const double (*a)[3]);
    // No zero-determinant test: a singular matrix gives non-finite entries.
    static void inverseMatrix2(const double* a, double* out);
    static void inverseMatrix2(const double a[2][2], double out[2][2]);
    static void inverseMatrix3(const double (*a)[3], double (*out)[3]);

    // Inverse of a symmetric positive-definite n x n matrix in place by a
    // Cholesky factorisation. Returns the LAPACK status: 0 ok, > 0 not
    // positive definite or singular, < 0 an illegal argument. On success only
    // the upper triangle (j >= i) holds the inverse; the strict lower one
    // still holds the input until U2L completes it.
    static int inverseMatrixN(double* A, int n);

    // y = K*x for a symmetric sparse K given as one triangle in compressed
    // rows: values K, 1-based column numbers colind, row pointers rowptr
    // (n + 1 entries, only their differences are used).
    static void KxX(const double* K, const double* x, int n, const int* rowptr,
                    const int* colind, double* y);

    // Writes the matrix to the debug output, one line per row.
    static void print(const double* A, int m, int n, const char* title);
    static void printInt(const int* A, int m, int n, const char* title);

private:
    static int index(int a, int b, int c) { return a * b + c; }
};
