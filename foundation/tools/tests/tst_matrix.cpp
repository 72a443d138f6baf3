// Dense matrix kit: products against hand results, transposes, the small
// and the LAPACK inverses, the symmetric sparse product and the printout.
#include "gvmatrix.h"
#include "gvtestregistry.h"

#include <QtTest>

#include <cmath>
#include <vector>

using Vec = std::vector<double>;
// Declares Vec as a metatype so that a test row can carry whole arrays from addColumn<Vec> to
// QFETCH.
Q_DECLARE_METATYPE(Vec)

namespace {

// Guard cells around a product show a write past the end of C.
constexpr double kGuard = -777.0;

// Compares element by element with an absolute tolerance, which suits the small hand-worked values
// used here. The length test comes first because the loop indexes b by the size of a.
bool nearlyEqual(const Vec& a, const Vec& b, double tol = 1e-12)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i] - b[i]) > tol)
            return false;
    return true;
}

} // namespace

// The class has no fields: each slot builds its own arrays, so the slots depend neither on one
// another nor on their order.
class TstMatrix : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls the slot with the _data suffix first and then runs its partner once per row,
    // so the two names have to change together.
    void products_data();
    void products();
    void matrixVector();
    void transposeAndMirror();
    void norms();
    void smallInverses();
    void inverseSpd_data();
    void inverseSpd();
    void inverseRefused_data();
    void inverseRefused();
    void symmetricSparseProduct();
    void printout();
};

// Matrices are flat and row-major: A is m x n, B is n x k and C is m x k. Most rows are not
// square, so a mix-up of m, n and k as row strides changes the result.
void TstMatrix::products_data()
{
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("k");
    QTest::addColumn<Vec>("A");
    QTest::addColumn<Vec>("B");
    QTest::addColumn<Vec>("C");   // worked by hand

    // 1*5 + 2*6 = 17 and 3*5 + 4*6 = 39.
    QTest::newRow("2x2 by 2x1") << 2 << 2 << 1
        << Vec{1, 2, 3, 4} << Vec{5, 6} << Vec{17, 39};
    QTest::newRow("square 2x2") << 2 << 2 << 2
        << Vec{1, 2, 3, 4} << Vec{5, 6, 7, 8} << Vec{19, 22, 43, 50};
    // [1 2 3; 4 5 6] * [7 8; 9 10; 11 12]
    QTest::newRow("2x3 by 3x2") << 2 << 3 << 2
        << Vec{1, 2, 3, 4, 5, 6} << Vec{7, 8, 9, 10, 11, 12}
        << Vec{58, 64, 139, 154};
    // [1 0; 2 1; 0 3] * [1 2 3 4; 0 1 0 -1]
    QTest::newRow("3x2 by 2x4") << 3 << 2 << 4
        << Vec{1, 0, 2, 1, 0, 3} << Vec{1, 2, 3, 4, 0, 1, 0, -1}
        << Vec{1, 2, 3, 4, 2, 5, 6, 7, 0, 3, 0, -3};
    // row times column and column times row
    QTest::newRow("1x3 by 3x1") << 1 << 3 << 1
        << Vec{1, 2, 3} << Vec{4, 5, 6} << Vec{32};
    QTest::newRow("3x1 by 1x2") << 3 << 1 << 2
        << Vec{1, 2, 3} << Vec{4, 5} << Vec{4, 5, 8, 10, 12, 15};
    // the shape whose square-only leading dimensions overran the arrays
    QTest::newRow("wide inner, 1x4 by 4x3") << 1 << 4 << 3
        << Vec{1, -1, 2, 0.5} << Vec{1, 0, 0, 0, 1, 0, 0, 0, 1, 2, 4, 6}
        << Vec{2, 1, 5};
}

void TstMatrix::products()
{
    QFETCH(int, m);
    QFETCH(int, n);
    QFETCH(int, k);
    QFETCH(Vec, A);
    QFETCH(Vec, B);
    QFETCH(Vec, C);

    // Both products write exactly m*k entries and leave the guards alone.
    for (int blas = 0; blas < 2; ++blas) {
        // The two extra cells lie one on each side of the product: for "2x2 by 2x1" the vector has
        // four cells and C fills cells 1 and 2, hence out.data() + 1 below.
        Vec out(size_t(m * k) + 2, kGuard);
        if (blas)
            GvMatrix::MxMb(A.data(), B.data(), out.data() + 1, m, n, k);
        else
            GvMatrix::MxM(A.data(), B.data(), out.data() + 1, m, n, k);
        QCOMPARE(out.front(), kGuard);
        QCOMPARE(out.back(), kGuard);
        // Strips the guards so that the sizes match C.
        const Vec got(out.begin() + 1, out.end() - 1);
        QVERIFY2(nearlyEqual(got, C), blas ? "MxMb" : "MxM");
    }
}

void TstMatrix::matrixVector()
{
    // [1 2 3; 4 5 6] * (1, 0, -1)
    const double A[] = {1, 2, 3, 4, 5, 6};
    const double x[] = {1, 0, -1};
    // The nines show that MxV overwrites y instead of adding to it: 1*1 + 3*(-1) = -2 and 4*1 +
    // 6*(-1) = -2.
    double y[2] = {9, 9};
    GvMatrix::MxV(A, x, 2, 3, y);
    QCOMPARE(y[0], -2.0);
    QCOMPARE(y[1], -2.0);

    const double u[] = {1, 2};
    const double v[] = {3, 4, 5};
    double outer[6];
    // The outer product is stored by rows, entry (i, j) being u[i]*v[j]; the second row is 2*3,
    // 2*4, 2*5.
    GvMatrix::VxV_M(u, 2, v, 3, outer);
    QVERIFY(nearlyEqual(Vec(outer, outer + 6), Vec{3, 4, 5, 6, 8, 10}));

    double d[3];
    // The form with four arguments writes first minus second into d: 3-1, 4-0, 5-(-1).
    GvMatrix::VmV(v, x, 3, d);
    QVERIFY(nearlyEqual(Vec(d, d + 3), Vec{2, 4, 6}));
    // The form with three arguments subtracts in place, so it relies on d from the call above:
    // 2-3, 4-4, 6-5.
    GvMatrix::VmV(d, v, 3);
    QVERIFY(nearlyEqual(Vec(d, d + 3), Vec{-1, 0, 1}));

    double z[6] = {1, 1, 1, 1, 1, 1};
    GvMatrix::zero2d(z, 0, 3);   // no rows: nothing written
    QCOMPARE(z[0], 1.0);
    GvMatrix::zero2d(z, 2, 3);
    QVERIFY(nearlyEqual(Vec(z, z + 6), Vec(6, 0.0)));
}

void TstMatrix::transposeAndMirror()
{
    const double A[] = {1, 2, 3, 4, 5, 6};
    double T[6];
    // Entry (i, j) of the 2 x 3 input lands at j*2 + i: the 3 at (0, 2) moves to index 4.
    GvMatrix::Rotate(A, 2, 3, T);
    QVERIFY(nearlyEqual(Vec(T, T + 6), Vec{1, 4, 2, 5, 3, 6}));

    // The nines fill the strict lower triangle and must all be replaced by their mirror images;
    // the diagonal and the upper part stay.
    double S[] = {1, 2, 3, 9, 4, 5, 9, 9, 6};
    GvMatrix::U2L(S, 3);
    QVERIFY(nearlyEqual(Vec(S, S + 9), Vec{1, 2, 3, 2, 4, 5, 3, 5, 6}));
}

void TstMatrix::norms()
{
    const double a[] = {0.1};
    QCOMPARE(GvMatrix::arraylenth(a, 1), 0.1);
    // lenth1d yields a value rounded to float, unlike arraylenth. QCOMPARE on doubles allows a
    // relative difference of about 1e-12, so the float error of about 1.5e-8 tells the two apart.
    QCOMPARE(GvMatrix::lenth1d(a, 1), 0.10000000149011612);   // float(0.1)
    QCOMPARE(GvMatrix::arraylenth(a, 0), 0.0);

    const double p[] = {3, 4};
    const double q[] = {0, 0};
    QCOMPARE(GvMatrix::arraylenth(p, 2), 5.0);
    QCOMPARE(GvMatrix::distance(p, q, 2), 5.0);

    const double m[] = {-3, 2};
    // The largest magnitude counts, not the largest value: |-3| beats 2. An empty array gives 0.
    QCOMPARE(GvMatrix::v_max(m, 2), 3.0);
    QCOMPARE(GvMatrix::v_max(m, 0), 0.0);
}

void TstMatrix::smallInverses()
{
    const double a[] = {1, 2, 3, 4};
    QCOMPARE(GvMatrix::det2(a), -2.0);
    double inv[4];
    // The adjugate [4 -2; -3 1] divided by the determinant -2 gives [-2 1; 1.5 -0.5].
    GvMatrix::inverseMatrix2(a, inv);
    QVERIFY(nearlyEqual(Vec(inv, inv + 4), Vec{-2, 1, 1.5, -0.5}));

    // The overloads for two-dimensional arrays must agree with the flat ones on the same numbers.
    const double a22[2][2] = {{1, 2}, {3, 4}};
    double inv22[2][2];
    QCOMPARE(GvMatrix::det2(a22), -2.0);
    GvMatrix::inverseMatrix2(a22, inv22);
    QVERIFY(nearlyEqual(Vec(&inv22[0][0], &inv22[0][0] + 4), Vec{-2, 1, 1.5, -0.5}));

    // Not symmetric, det = 1: the inverse is known in integers.
    const double b[3][3] = {{1, 2, 3}, {0, 1, 4}, {5, 6, 0}};
    // 1*(0-24) - 2*(0-20) + 3*(0-5) = 1. As b is not symmetric, an inverse returned transposed
    // would fail below.
    QCOMPARE(GvMatrix::det3(b), 1.0);
    double binv[3][3];
    GvMatrix::inverseMatrix3(b, binv);
    QVERIFY(nearlyEqual(Vec(&binv[0][0], &binv[0][0] + 9),
                        Vec{-24, 18, 5, 20, -15, -4, -5, 4, 1}));
}

void TstMatrix::inverseSpd_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<Vec>("A");
    QTest::addColumn<Vec>("inverse");   // worked by hand

    // The determinant is 4*3 - 2*2 = 8, so the inverse is [3 -2; -2 4] / 8.
    QTest::newRow("2x2") << 2 << Vec{4, 2, 2, 3} << Vec{0.375, -0.25, -0.25, 0.5};
    // the second-difference matrix; its inverse is (1/4)[3 2 1; 2 4 2; 1 2 3]
    QTest::newRow("3x3 tridiagonal") << 3 << Vec{2, -1, 0, -1, 2, -1, 0, -1, 2}
        << Vec{0.75, 0.5, 0.25, 0.5, 1, 0.5, 0.25, 0.5, 0.75};
    QTest::newRow("1x1") << 1 << Vec{4} << Vec{0.25};
}

void TstMatrix::inverseSpd()
{
    QFETCH(int, n);
    QFETCH(Vec, A);
    QFETCH(Vec, inverse);

    // inverseMatrixN works in place, and A is still needed for the triangle check and the products
    // below.
    Vec work = A;
    QCOMPARE(GvMatrix::inverseMatrixN(work.data(), n), 0);

    // Only the row-major upper triangle holds the inverse; the strict lower
    // one is still the input until U2L.
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const size_t at = size_t(i * n + j);
            // For the "2x2" row, work now reads 0.375, -0.25, 2, 0.5: the 2 is still the input's
            // lower entry.
            const double want = j >= i ? inverse[at] : A[at];
            QVERIFY2(std::fabs(work[at] - want) < 1e-12,
                     qPrintable(QString("(%1,%2)").arg(i).arg(j)));
        }
    }
    // The mirroring must come before the products, which read the full matrix.
    GvMatrix::U2L(work.data(), n);
    QVERIFY(nearlyEqual(work, inverse));

    // inverse * A = I, through both products
    Vec prod(size_t(n * n));
    Vec identity(size_t(n * n), 0.0);
    for (int i = 0; i < n; ++i)
        identity[size_t(i * n + i)] = 1.0;
    GvMatrix::MxM(work.data(), A.data(), prod.data(), n, n, n);
    QVERIFY(nearlyEqual(prod, identity));
    // The factors change places here, so the inverse is tested from the right as well as from the
    // left.
    GvMatrix::MxMb(A.data(), work.data(), prod.data(), n, n, n);
    QVERIFY(nearlyEqual(prod, identity));
}

void TstMatrix::inverseRefused_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<Vec>("A");
    QTest::addColumn<int>("status");   // LAPACK: order of the failing minor

    // The first minor is 1, the second 1*1 - 2*2 = -3, so the factorization stops at order 2.
    QTest::newRow("indefinite 2x2") << 2 << Vec{1, 2, 2, 1} << 2;
    // A minor of exactly zero is refused like a negative one: 1*1 - 1*1 = 0.
    QTest::newRow("singular 2x2") << 2 << Vec{1, 1, 1, 1} << 2;
    QTest::newRow("negative pivot first") << 2 << Vec{-1, 0, 0, 1} << 1;
    // diag(1, 1, -2): the third leading minor is negative
    QTest::newRow("indefinite 3x3") << 3 << Vec{1, 0, 0, 0, 1, 0, 0, 0, -2} << 3;
}

void TstMatrix::inverseRefused()
{
    QFETCH(int, n);
    QFETCH(Vec, A);
    QFETCH(int, status);
    // Only the status is checked; the contents of A after a refusal are left open.
    QCOMPARE(GvMatrix::inverseMatrixN(A.data(), n), status);
}

void TstMatrix::symmetricSparseProduct()
{
    // [[2, 1], [1, 3]] stored as its upper triangle
    const double K[] = {2, 1, 3};
    // Columns count from 1, and so do the row pointers here: row 1 owns entries 1 and 2, row 2
    // owns entry 3. The off-diagonal 1 is stored once but serves both rows, giving 2+1 = 3 and 1+3
    // = 4.
    const int colind[] = {1, 2, 2};
    const int rowptr[] = {1, 3, 4};
    const double x[] = {1, 1};
    double y[2] = {9, 9};
    GvMatrix::KxX(K, x, 2, rowptr, colind, y);
    QCOMPARE(y[0], 3.0);
    QCOMPARE(y[1], 4.0);

    // [[4, 0, 1], [0, 5, 2], [1, 2, 6]] stored as its lower triangle
    const double L[] = {4, 5, 1, 2, 6};
    const int lcol[] = {1, 2, 1, 2, 3};
    // These row pointers count from 0 while the columns still count from 1, so KxX has to accept
    // both bases. The products are 4+3 = 7, 10+6 = 16 and 1+4+18 = 23.
    const int lrow[] = {0, 1, 2, 5};
    const double v[] = {1, 2, 3};
    double w[3];
    GvMatrix::KxX(L, v, 3, lrow, lcol, w);
    QVERIFY(nearlyEqual(Vec(w, w + 3), Vec{7, 16, 23}));
}

void TstMatrix::printout()
{
    const double A[] = {1, 2.5, 1.0 / 3.0, -4e-7};
    // Expected messages must be announced before the call that prints them, and the test fails if
    // one does not appear. Each row is its index and a quoted string with six significant digits
    // and a comma after every value.
    QTest::ignoreMessage(QtDebugMsg, "K");
    QTest::ignoreMessage(QtDebugMsg, "0 \"1,2.5,\"");
    QTest::ignoreMessage(QtDebugMsg, "1 \"0.333333,-4e-07,\"");
    GvMatrix::print(A, 2, 2, "K");

    const int I[] = {1, -2, 30};
    QTest::ignoreMessage(QtDebugMsg, "ids");
    QTest::ignoreMessage(QtDebugMsg, "0 \"1,-2,30,\"");
    GvMatrix::printInt(I, 1, 3, "ids");
}

GV_TEST_CLASS(TstMatrix)
#include "tst_matrix.moc"
