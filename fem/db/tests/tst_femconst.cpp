// Element library: catalogue entries, shape functions (partition of unity,
// Kronecker property, derivatives against finite differences), Jacobians,
// Gauss rules against exact integrals, and the inverse mapping.
#include "femconst.h"
#include "gvtestregistry.h"

#include <QtTest>

#include <cmath>

namespace {

// Local positions of the quadrilateral's nodes and of the line's.
const double quadR[8] = {-1, 1, 1, -1, 0, 1, 0, -1};
// Pairs with quadR by index: corners anticlockwise from (-1, -1), then the mid-side nodes from (0,
// -1). The first four entries alone serve the first-order element.
const double quadS[8] = {-1, -1, 1, 1, -1, 0, 1, 0};
// The midpoint comes last, so the first two entries also serve the two-node line.
const double lineR[3] = {-1, 1, 0};

// The centre, interior points and the corner (1, 1). The one-dimensional checks use just the first
// coordinate of each pair.
const double samplePoints[][2] = {{0, 0}, {0.3, -0.7}, {-0.9, 0.45}, {1, 1}, {-0.25, 0.8}};

// A distorted quadrilateral, anticlockwise.
const double distorted[8] = {0, 0, 4, 0.5, 3.2, 3.1, 0.4, 2.2};

// Forward map of the four-node element: xy holds x, y per node and p receives the two global
// coordinates. The inverse-mapping tests use it to produce points whose local coordinates are
// known.
void mapQuad(const double* xy, double r, double s, double* p)
{
    femConst::interpolation2d(r, s, 2, xy, p, false);
}

} // namespace

// Qt Test runs a slot that has a _data companion once per row of that table, and QFETCH picks the
// columns by name and type. The slots share no mutable state, so each can run alone.
class TstFemConst : public QObject
{
    Q_OBJECT
private slots:
    void catalogue_data();
    void catalogue();
    void faceNodes();
    void partitionOfUnity_data();
    void partitionOfUnity();
    void kronecker();
    void derivativesByDifferences_data();
    void derivativesByDifferences();
    void jacobians();
    void interpolationReproducesLinearField();
    void gaussExactness_data();
    void gaussExactness();
    void gaussFixedRules();
    void inverseMappingSpecialPoints();
    void inverseMappingRoundTrip_data();
    void inverseMappingRoundTrip();
    void inverseMappingFails();
};

// The column names and types must match the QFETCH lines in catalogue(). The rows sample plane,
// contact, beam, solid and shell codes.
void TstFemConst::catalogue_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("nodes");
    QTest::addColumn<int>("faces");
    QTest::addColumn<int>("faceNodes");
    QTest::addColumn<bool>("second");
    QTest::addColumn<QString>("name");
    QTest::newRow("3-node triangle") << 0 << 3 << 3 << 2 << false << QStringLiteral("平面三角形3节点");
    QTest::newRow("8-node quadrilateral") << 3 << 8 << 4 << 3 << true << QStringLiteral("平面四边形8节点");
    QTest::newRow("4-node contact") << 4 << 4 << 2 << 2 << false << QStringLiteral("平面接触面4节点");
    QTest::newRow("beam hinge") << 7 << 2 << 1 << 2 << false << QStringLiteral("平面梁单元铰");
    QTest::newRow("20-node hexahedron") << 12 << 20 << 6 << 8 << true << QStringLiteral("空间六面体20节点");
    QTest::newRow("8-node shell") << 18 << 8 << 4 << 3 << true << QStringLiteral("四边形壳8节点");
    // One past the last code is expected to give zeros and an empty name, so a caller can look up
    // such a code without a prior range check.
    QTest::newRow("slot after the last code") << 19 << 0 << 0 << 0 << false << QString();
}

void TstFemConst::catalogue()
{
    QFETCH(int, type);
    QFETCH(int, nodes);
    QFETCH(int, faces);
    QFETCH(int, faceNodes);
    QFETCH(bool, second);
    QFETCH(QString, name);
    QCOMPARE(femConst::NNodeofEle(type), nodes);
    QCOMPARE(femConst::NFaceofEle(type), faces);
    QCOMPARE(femConst::NNodeofFace(type), faceNodes);
    QCOMPARE(femConst::IsSecendOrder(type), second);
    QCOMPARE(femConst::EleName(type), name);
}

// Arguments are type, face and position on the face, all counted from zero, and the result is a
// zero-based node number within the element. The remarks beside the checks count nodes from one.
void TstFemConst::faceNodes()
{
    QCOMPARE(femConst::FaceNodeId(2, 3, 0), 3);   // fourth face: node 4 back to node 1
    QCOMPARE(femConst::FaceNodeId(2, 3, 1), 0);
    QCOMPARE(femConst::FaceNodeId(0, 0, 2), -1);  // beyond the face's two nodes
    QCOMPARE(femConst::FaceNodeId(3, 1, 2), 5);   // mid-side node 6
    QCOMPARE(femConst::FaceNodeId(10, 3, 5), 7);  // last node of the tetrahedron's face 3
    QCOMPARE(femConst::FaceNodeId(4, 1, 0), 2);   // contact element: its second side
    // Every face node lies within the element.
    for (int t = 0; t < femConst::typeCount; ++t)
        for (int f = 0; f < femConst::NFaceofEle(t); ++f)
            for (int k = 0; k < femConst::NNodeofFace(t); ++k) {
                const int n = femConst::FaceNodeId(t, f, k);
                QVERIFY2(n >= 0 && n < femConst::NNodeofEle(t), qPrintable(QString("type %1").arg(t)));
            }
}

void TstFemConst::partitionOfUnity_data()
{
    QTest::addColumn<bool>("second");
    QTest::newRow("first order") << false;
    QTest::newRow("second order") << true;
}

// Shape functions that sum to 1 reproduce a constant field, and the derivatives of that constant
// sum must then be 0. Both are checked at points away from the nodes as well, where the Kronecker
// test says nothing.
void TstFemConst::partitionOfUnity()
{
    QFETCH(bool, second);
    const int n2 = second ? 8 : 4;
    const int n1 = second ? 3 : 2;
    for (const auto& p : samplePoints) {
        // Sized for the second order, 8 nodes and 3 nodes; the first order fills just the front
        // part.
        double N[8], dN[16], L[3], dL[3];
        femConst::shapefun2d(p[0], p[1], N, second);
        femConst::shapedfun2d(p[0], p[1], dN, second);
        double sum = 0, sumR = 0, sumS = 0;
        for (int i = 0; i < n2; ++i) {
            sum += N[i];
            sumR += dN[i];
            // All r derivatives come first and the s derivatives follow, so the offset is the node
            // count of the current order, 4 or 8, and not a fixed 8.
            sumS += dN[n2 + i];
        }
        QVERIFY(std::fabs(sum - 1) < 1e-14);
        QVERIFY(std::fabs(sumR) < 1e-14 && std::fabs(sumS) < 1e-14);

        femConst::shapefun1d(p[0], L, second);
        femConst::shapedfun1d(p[0], dL, second);
        double s1 = 0, d1 = 0;
        for (int i = 0; i < n1; ++i) {
            s1 += L[i];
            d1 += dL[i];
        }
        QVERIFY(std::fabs(s1 - 1) < 1e-14 && std::fabs(d1) < 1e-14);
    }
}

// Each function must be 1 at its own node and 0 at the others. QCOMPARE on doubles is relative, so
// an expected 0.0 is met by an exact zero alone; this works because the local node coordinates are
// exactly -1, 0 or 1.
void TstFemConst::kronecker()
{
    for (bool second : {false, true}) {
        const int n = second ? 8 : 4;
        for (int j = 0; j < n; ++j) {
            double N[8];
            femConst::shapefun2d(quadR[j], quadS[j], N, second);
            for (int i = 0; i < n; ++i)
                QCOMPARE(N[i], i == j ? 1.0 : 0.0);
        }
        const int m = second ? 3 : 2;
        for (int j = 0; j < m; ++j) {
            double L[3];
            femConst::shapefun1d(lineR[j], L, second);
            for (int i = 0; i < m; ++i)
                QCOMPARE(L[i], i == j ? 1.0 : 0.0);
        }
    }
    // The Part's own check points: N1 = 1 at (-1, -1), N5 = 1 at (0, -1).
    double N[8];
    femConst::shapefun2d(0, -1, N, true);
    QCOMPARE(N[4], 1.0);
}

// Same two rows, so both orders are covered here too.
void TstFemConst::derivativesByDifferences_data()
{
    partitionOfUnity_data();
}

// A central difference is exact for polynomials up to degree two, which these functions are in
// each variable. What remains is rounding, about 1e-16 / 1e-6 = 1e-10, well under the 1e-8 limit.
void TstFemConst::derivativesByDifferences()
{
    QFETCH(bool, second);
    const int n = second ? 8 : 4;
    const double h = 1e-6;
    for (const auto& p : samplePoints) {
        const double r = p[0], s = p[1];
        double dN[16], a[8], b[8];
        femConst::shapedfun2d(r, s, dN, second);
        // At the sample point (1, 1) this steps just outside the element, so the functions must
        // continue smoothly there and not be clamped.
        femConst::shapefun2d(r + h, s, a, second);
        femConst::shapefun2d(r - h, s, b, second);
        for (int i = 0; i < n; ++i)
            QVERIFY(std::fabs((a[i] - b[i]) / (2 * h) - dN[i]) < 1e-8);
        femConst::shapefun2d(r, s + h, a, second);
        femConst::shapefun2d(r, s - h, b, second);
        for (int i = 0; i < n; ++i)
            QVERIFY(std::fabs((a[i] - b[i]) / (2 * h) - dN[n + i]) < 1e-8);

        double dL[3], la[3], lb[3];
        femConst::shapedfun1d(r, dL, second);
        femConst::shapefun1d(r + h, la, second);
        femConst::shapefun1d(r - h, lb, second);
        for (int i = 0; i < (second ? 3 : 2); ++i)
            QVERIFY(std::fabs((la[i] - lb[i]) / (2 * h) - dL[i]) < 1e-8);
    }
}

void TstFemConst::jacobians()
{
    // A parallelogram (0,0) (4,0) (5,2) (1,2): x = 2.5 + 2r + 0.5s, y = 1 + s.
    const double para[8] = {0, 0, 4, 0, 5, 2, 1, 2};
    double J[4];
    femConst::jcb2d(0.3, -0.4, para, J, false);
    // The order is dx/dr, dy/dr, dx/ds, dy/ds, read off the linear map above. Swapping the two
    // middle values would leave the determinant unchanged, so they are compared one by one.
    QCOMPARE(J[0], 2.0);
    QCOMPARE(J[1], 0.0);
    QCOMPARE(J[2], 0.5);
    QCOMPARE(J[3], 1.0);
    QCOMPARE(femConst::det2d(-0.7, 0.9, para, false), 2.0);   // area 8 over 4

    // The same parallelogram as eight nodes with straight sides.
    const double para8[16] = {0, 0, 4, 0, 5, 2, 1, 2, 2, 0, 4.5, 1, 3, 2, 0.5, 1};
    // The last four nodes are exact midpoints, so the quadratic terms cancel and the determinant
    // stays 2 throughout. A tolerance allows for rounding in the sum over eight nodes.
    QVERIFY(std::fabs(femConst::det2d(0.2, 0.6, para8, true) - 2.0) < 1e-12);

    // A straight line of length L: |J| = L / 2, to single precision.
    const double line[4] = {1, 1, 4, 5};       // length 5
    QCOMPARE(femConst::det1d(0.37, line, false), double(2.5f));
    const double line3[6] = {1, 1, 4, 5, 2.5, 3};
    QCOMPARE(femConst::det1d(-0.5, line3, true), double(2.5f));
    const double oddLine[4] = {0, 0, 1, 1};    // sqrt(2)/2 is not a float
    // The values 2.5 above are exact in both precisions and cannot tell them apart. Here the float
    // is off by about 1e-8, far more than QCOMPARE allows for doubles, so the check holds only for
    // a result rounded to float.
    QCOMPARE(femConst::det1d(0, oddLine, false), double(float(std::sqrt(0.5))));
    double J1[2];
    femConst::jcb1d(0, line, J1, false);
    // Half the difference of the end points: (4 - 1)/2 = 1.5 and (5 - 1)/2 = 2, whose length is
    // the 2.5 found above.
    QCOMPARE(J1[0], 1.5);
    QCOMPARE(J1[1], 2.0);
}

void TstFemConst::interpolationReproducesLinearField()
{
    // f = 3 + 2x - y at the nodes is reproduced exactly inside.
    double f[4], g[8];
    // f is the one-component field; g stores two components per node, f and -f side by side, for
    // the overload that takes a component count.
    for (int i = 0; i < 4; ++i) {
        f[i] = 3 + 2 * distorted[2 * i] - distorted[2 * i + 1];
        g[2 * i] = f[i];
        g[2 * i + 1] = -f[i];
    }
    for (const auto& p : samplePoints) {
        double xy[2], out[2];
        mapQuad(distorted, p[0], p[1], xy);
        // The expected value is computed at the mapped global point, so the test ties the geometry
        // and the field to the same shape functions.
        const double expected = 3 + 2 * xy[0] - xy[1];
        QVERIFY(std::fabs(femConst::interpolation2d(p[0], p[1], f, false) - expected) < 1e-12);
        femConst::interpolation2d(p[0], p[1], 2, g, out, false);
        QVERIFY(std::fabs(out[0] - expected) < 1e-12 && std::fabs(out[1] + expected) < 1e-12);
    }
}

void TstFemConst::gaussExactness_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("tol");
    QTest::newRow("2 points") << 2 << 1e-14;
    // Points stored to twelve digits limit this rule, hence the wider tolerance.
    QTest::newRow("3 points, 12-digit values") << 3 << 1e-11;
    QTest::newRow("5 points") << 5 << 1e-13;
    QTest::newRow("7 points") << 7 << 1e-13;
}

// An n-point Gauss rule is exact up to degree 2n - 1. The miss at degree 2n shrinks with n: for 2
// points it is |2/9 - 2/5|, about 0.18, and for 7 points about 1.9e-4, still above the 1e-4 asked
// for at the end.
void TstFemConst::gaussExactness()
{
    QFETCH(int, n);
    QFETCH(double, tol);
    double p[7], w[7];
    femConst::Gauss(n, p);
    femConst::GaussH(n, w);
    // Points must ascend strictly, which also rules out a repeated point.
    for (int i = 1; i < n; ++i)
        QVERIFY(p[i] > p[i - 1]);
    // Integral of x^d over [-1, 1]: 2/(d + 1) for even d, 0 for odd d.
    auto integral = [&](int d) {
        double sum = 0;
        // For d = 0 the middle point of an odd rule gives pow(0, 0), which is 1, so its weight is
        // counted.
        for (int i = 0; i < n; ++i)
            sum += w[i] * std::pow(p[i], d);
        return sum;
    };
    for (int d = 0; d <= 2 * n - 1; ++d) {
        const double exact = d % 2 == 0 ? 2.0 / (d + 1) : 0.0;
        QVERIFY2(std::fabs(integral(d) - exact) < tol, qPrintable(QString("degree %1").arg(d)));
    }
    // And no further: degree 2n is missed.
    QVERIFY(std::fabs(integral(2 * n) - 2.0 / (2 * n + 1)) > 1e-4);
}

// The two- and three-point rules also have their own functions, and the three-point ones must
// agree with the general tables so that callers can mix them.
void TstFemConst::gaussFixedRules()
{
    QCOMPARE(femConst::Gauss2(0), -0.577350269189626);
    QCOMPARE(femConst::Gauss2(1), 0.577350269189626);
    double p[3], w[3], q[3], v[3];
    femConst::Gauss3(p);
    femConst::Gauss3H(w);
    femConst::Gauss(3, q);
    femConst::GaussH(3, v);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(p[i], q[i]);
        QCOMPARE(w[i], v[i]);
    }
    // Pins the twelve-digit abscissa: the full-precision value differs by about 1.5e-12, just
    // beyond what QCOMPARE accepts.
    QCOMPARE(p[0], -0.77459666924);
    QCOMPARE(w[1], 0.888888888889);
    double w5[5];
    femConst::GaussH(5, w5);
    // The weights add up to the length of [-1, 1].
    QVERIFY(std::fabs(w5[0] + w5[1] + w5[2] + w5[3] + w5[4] - 2) < 1e-12);
}

void TstFemConst::inverseMappingSpecialPoints()
{
    // Start values outside the element show that the call really writes its result.
    double rs[2] = {9, 9};
    const double corner3[2] = {distorted[4], distorted[5]};
    QCOMPARE(femConst::xy2rs(4, distorted, corner3, rs), 0);
    QCOMPARE(rs[0], 1.0);
    QCOMPARE(rs[1], 1.0);

    const double para[8] = {0, 0, 4, 0, 5, 2, 1, 2};
    // The mean of the four corners: (0 + 4 + 5 + 1)/4 = 2.5 and (0 + 0 + 2 + 2)/4 = 1, which maps
    // to r = s = 0.
    const double centre[2] = {2.5, 1};
    QCOMPARE(femConst::xy2rs(4, para, centre, rs), 0);
    QVERIFY(std::fabs(rs[0]) < 1e-15 && std::fabs(rs[1]) < 1e-15);

    // Affine element: the map is exact in one step, r = (x - 2.5 - 0.5 s)/2, s = y - 1.
    const double p[2] = {4.0, 1.5};
    // By hand: s = 1.5 - 1 = 0.5, then r = (4 - 2.5 - 0.25)/2 = 0.625.
    QCOMPARE(femConst::xy2rs(4, para, p, rs), 0);
    QVERIFY(std::fabs(rs[1] - 0.5) < 1e-14);
    QVERIFY(std::fabs(rs[0] - 0.625) < 1e-14);
}

void TstFemConst::inverseMappingRoundTrip_data()
{
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("s");
    QTest::newRow("near corner 1") << -0.93 << -0.88;
    QTest::newRow("interior") << 0.31 << -0.47;
    QTest::newRow("near corner 3") << 0.97 << 0.99;
    QTest::newRow("on side 2-3") << 1.0 << 0.2;
    // A point beyond the sides must still converge to its true coordinates, not be pulled back to
    // the range -1 to 1.
    QTest::newRow("slightly outside") << 1.1 << -1.05;
}

void TstFemConst::inverseMappingRoundTrip()
{
    // A strongly distorted quadrilateral: the point must come back to its
    // own local coordinates, not to those of an earlier Newton step.
    QFETCH(double, r);
    QFETCH(double, s);
    const double quad[8] = {0, 0, 6, -1, 2.5, 2.0, -0.5, 4.5};
    double p[2], rs[2];
    // The point is made from known r and s, so no closed-form inverse is needed to judge the
    // answer.
    mapQuad(quad, r, s, p);
    QCOMPARE(femConst::xy2rs(4, quad, p, rs), 0);
    QVERIFY2(std::fabs(rs[0] - r) < 1e-10 && std::fabs(rs[1] - s) < 1e-10,
             qPrintable(QString("got %1 %2").arg(rs[0], 0, 'g', 17).arg(rs[1], 0, 'g', 17)));
}

void TstFemConst::inverseMappingFails()
{
    // All four corners on one line: no Jacobian, no local coordinates.
    const double flat[8] = {0, 0, 1, 0, 2, 0, 3, 0};
    // With all y equal to 0, both y derivatives vanish and the determinant is 0 everywhere; the
    // point lies off the line as well.
    const double p[2] = {1.5, 1};
    double rs[2] = {7, 8};
    QCOMPARE(femConst::xy2rs(4, flat, p, rs), -1);
    // On failure the caller's values must stay as they were.
    QCOMPARE(rs[0], 7.0);
    QCOMPARE(rs[1], 8.0);
}

GV_TEST_CLASS(TstFemConst)
#include "tst_femconst.moc"
