// Seepage element routines against closed forms: the conductivity matrix of
// a square, boundary fluxes of a linear head on any quadrilateral, gradients,
// the zero-pressure line and the free-surface storage.
#include "elecontour.h"
#include "femconst.h"
#include "seepke2d.h"
#include "gvtestregistry.h"

#include <QtTest>

#include <cmath>
#include <vector>

using Vec = std::vector<double>;
Q_DECLARE_METATYPE(Vec)

namespace {

const Vec unitSquare = {0, 0, 1, 0, 1, 1, 0, 1};
// A convex quadrilateral with no parallel sides.
const Vec skewQuad = {0.0, 0.0, 2.0, 0.3, 2.4, 1.9, -0.2, 1.4};

Vec eightNodes(const Vec& corners)
{
    Vec xy = corners;
    for (int k = 0; k < 4; ++k) {
        const int m = (k + 1) % 4;
        xy.push_back((corners[2 * k] + corners[2 * m]) / 2);
        xy.push_back((corners[2 * k + 1] + corners[2 * m + 1]) / 2);
    }
    return xy;
}

// Flux of the constant vector q = K grad H out of each edge, half to each end
// node: what Ke*H gives for a linear head.
Vec boundaryFlux(const Vec& xy, double qx, double qy, double t)
{
    Vec f(4, 0.0);
    for (int k = 0; k < 4; ++k) {
        const int m = (k + 1) % 4;
        const double dx = xy[2 * m] - xy[2 * k];
        const double dy = xy[2 * m + 1] - xy[2 * k + 1];
        // outward normal times length of an anticlockwise edge: (dy, -dx)
        const double flux = (qx * dy - qy * dx) * t;
        f[k] += flux / 2;
        f[m] += flux / 2;
    }
    return f;
}

} // namespace

class TstSeepKe2d : public QObject
{
    Q_OBJECT
private slots:
    void squareMatrix_data();
    void squareMatrix();
    void linearHeadFlux_data();
    void linearHeadFlux();
    void clockwiseStops();
    void unsaturatedMode();
    void unsaturatedPart_data();
    void unsaturatedPart();
    void unsaturatedPartIsContinuous();
    void pressureAndGradient();
    void contourThroughCorner();
    void contourSharedEdgeCountsOnce();
    void storage_data();
    void storage();
};

void TstSeepKe2d::squareMatrix_data()
{
    QTest::addColumn<int>("g");
    QTest::newRow("2 points") << 2;
    QTest::newRow("3 points") << 3;
    QTest::newRow("5 points") << 5;
    QTest::newRow("7 points") << 7;
}

// Unit square, k = 1.2, thickness 1: k/6 [4 -1 -2 -1; ...].
void TstSeepKe2d::squareMatrix()
{
    QFETCH(int, g);
    const double k = 1.2;
    const double exact[16] = {4, -1, -2, -1, -1, 4, -1, -2, -2, -1, 4, -1, -1, -2, -1, 4};
    const double thick[4] = {1, 1, 1, 1};
    double pressure[8] = {};
    double ke[16];
    QCOMPARE(seepKe2d(pressure, unitSquare.data(), thick, k, k, ke, g, false, false), 0);
    for (int i = 0; i < 16; ++i)
        QVERIFY2(std::fabs(ke[i] - k / 6 * exact[i]) < 1e-10, qPrintable(QString::number(i)));
}

void TstSeepKe2d::linearHeadFlux_data()
{
    QTest::addColumn<bool>("quadratic");
    QTest::newRow("4 nodes") << false;
    QTest::newRow("8 nodes") << true;
}

// On a skew element with kx != ky and constant thickness, Ke is symmetric,
// its rows sum to zero, and Ke*H for H = 3 + 0.7x - 1.1y equals the boundary
// flux of K grad H.
void TstSeepKe2d::linearHeadFlux()
{
    QFETCH(bool, quadratic);
    const Vec xy = quadratic ? eightNodes(skewQuad) : skewQuad;
    const int n = quadratic ? 8 : 4;
    const double kx = 2e-5, ky = 5e-6, t = 0.8;
    const Vec thick(size_t(n), t);
    double pressure[8] = {};
    Vec ke(static_cast<size_t>(n * n));
    QCOMPARE(seepKe2d(pressure, xy.data(), thick.data(), kx, ky, ke.data(), 3, quadratic, false), 0);

    const double scale = kx;
    for (int i = 0; i < n; ++i) {
        double row = 0.0;
        for (int j = 0; j < n; ++j) {
            row += ke[i * n + j];
            QVERIFY(std::fabs(ke[i * n + j] - ke[j * n + i]) < 1e-12 * scale);
        }
        QVERIFY2(std::fabs(row) < 1e-12 * scale, qPrintable(QString("row %1").arg(i)));
    }

    Vec H(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k)
        H[k] = 3 + 0.7 * xy[2 * k] - 1.1 * xy[2 * k + 1];
    Vec KH(size_t(n), 0.0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            KH[i] += ke[i * n + j] * H[j];
    if (!quadratic) {
        const Vec f = boundaryFlux(xy, kx * 0.7, ky * -1.1, t);
        for (int k = 0; k < 4; ++k)
            QVERIFY2(std::fabs(KH[k] - f[k]) < 1e-9 * scale, qPrintable(QString::number(k)));
    } else {
        // Eight nodes: an edge's flux splits 1/6, 2/3, 1/6 over its three nodes.
        Vec f(8, 0.0);
        for (int k = 0; k < 4; ++k) {
            const int m = (k + 1) % 4;
            const double dx = skewQuad[2 * m] - skewQuad[2 * k];
            const double dy = skewQuad[2 * m + 1] - skewQuad[2 * k + 1];
            const double flux = (kx * 0.7 * dy - ky * -1.1 * dx) * t;
            f[k] += flux / 6;
            f[m] += flux / 6;
            f[4 + k] += flux * 2 / 3;
        }
        for (int k = 0; k < 8; ++k)
            QVERIFY2(std::fabs(KH[k] - f[k]) < 1e-9 * scale, qPrintable(QString::number(k)));
    }
}

void TstSeepKe2d::clockwiseStops()
{
    const Vec clockwise = {0, 0, 0, 1, 1, 1, 1, 0};
    const double thick[4] = {1, 1, 1, 1};
    double pressure[8] = {};
    double ke[16];
    std::fill(ke, ke + 16, 7.0);
    QCOMPARE(seepKe2d(pressure, clockwise.data(), thick, 1, 1, ke, 3, false, false), -1);
    for (double v : ke)
        QCOMPARE(v, 0.0);   // stopped at the first point
}

// Unsaturated mode: nothing for a saturated element, everything (7 x 7
// points) for a dry one.
void TstSeepKe2d::unsaturatedMode()
{
    const double thick[4] = {1, 1, 1, 1};
    const double wet[8] = {0.5, 0.2, 0.1, 0.4};
    const double dry[8] = {-0.5, -0.2, -0.1, -0.4};
    double ke[16], full[16];
    QCOMPARE(seepKe2d(wet, skewQuad.data(), thick, 1, 2, ke, 7, false, true), 0);
    for (double v : ke)
        QCOMPARE(v, 0.0);
    QCOMPARE(seepKe2d(dry, skewQuad.data(), thick, 1, 2, ke, 7, false, true), 0);
    QCOMPARE(seepKe2d(wet, skewQuad.data(), thick, 1, 2, full, 7, false, false), 0);
    for (int i = 0; i < 16; ++i)
        QCOMPARE(ke[i], full[i]);
}

// A unit square dry above a water table at y0 (pressure heads y0 - y), the
// head H = x, k = 1: the flow of the dry part into node a is the integral
// of dNa/dx over y0 < y < 1, that is -+(1 - y0)^2 / 2 at the lower nodes
// and +-(1 - y0^2) / 2 at the upper ones. Points counting wholly by the
// sign of their own pressure head miss it by up to 0.06; counting by the
// dry share of their cells, by 0.004.
void TstSeepKe2d::unsaturatedPart_data()
{
    QTest::addColumn<double>("y0");
    for (double y0 : {0.1, 0.25, 0.5, 0.62, 0.8})
        QTest::addRow("water table at %g", y0) << y0;
}

void TstSeepKe2d::unsaturatedPart()
{
    QFETCH(double, y0);
    const double thick[4] = {1, 1, 1, 1};
    const double pressure[8] = {y0, y0, y0 - 1, y0 - 1};
    const double H[4] = {0, 1, 1, 0};
    double ke[16];
    QCOMPARE(seepKe2d(pressure, unitSquare.data(), thick, 1, 1, ke, 7, false, true), 0);
    const double low = (1 - y0) * (1 - y0) / 2, high = (1 - y0 * y0) / 2;
    const double exact[4] = {-low, low, high, -high};
    for (int a = 0; a < 4; ++a) {
        double f = 0;
        for (int b = 0; b < 4; ++b)
            f += ke[4 * a + b] * H[b];
        QVERIFY2(std::fabs(f - exact[a]) < 0.004, qPrintable(QStringLiteral("node %1: %2, not %3").arg(a).arg(f).arg(exact[a])));
    }
}

// A water table crossing the level of a Gauss point changes the matrix by
// as little as it moves, not by the point's weight (some 0.05 here).
void TstSeepKe2d::unsaturatedPartIsContinuous()
{
    double p[7];
    femConst::Gauss(7, p);
    const double level = (p[4] + 1) / 2;   // a row of points on the unit square
    const double thick[4] = {1, 1, 1, 1};
    double below[16], above[16];
    for (auto [y0, ke] : {std::pair{level - 1e-9, below}, std::pair{level + 1e-9, above}}) {
        const double pressure[8] = {y0, y0, y0 - 1, y0 - 1};
        QCOMPARE(seepKe2d(pressure, unitSquare.data(), thick, 1, 1, ke, 7, false, true), 0);
    }
    for (int i = 0; i < 16; ++i)
        QVERIFY2(std::fabs(below[i] - above[i]) < 1e-7, qPrintable(QString::number(below[i] - above[i])));
}

void TstSeepKe2d::pressureAndGradient()
{
    const double p[8] = {1.0, 2.0, 4.0, -3.0};
    QCOMPARE(seepPressure2d(p, 1, 1, false), 4.0);
    QCOMPARE(seepPressure2d(p, 0, 0, false), 1.0);   // the mean

    // A linear head H = 5 + 0.3x - 0.8y: gradient (-0.3, 0.8) down the head.
    double H[4];
    for (int k = 0; k < 4; ++k)
        H[k] = 5 + 0.3 * skewQuad[2 * k] - 0.8 * skewQuad[2 * k + 1];
    double ix[4], iy[4];
    seepGrad2d(skewQuad.data(), H, ix, iy);
    for (int k = 0; k < 4; ++k) {
        QVERIFY(std::fabs(ix[k] + 0.3) < 1e-12);
        QVERIFY(std::fabs(iy[k] - 0.8) < 1e-12);
    }
}

// On the square [-1, 1]^2 (local = global) with v = r + s/2 + 1/2 and one
// cell: corner (1, -1) lies on the level 1, both edges at that corner find
// it again and are not added twice, and the line ends at (0, 1).
void TstSeepKe2d::contourThroughCorner()
{
    const double xy[8] = {-1, -1, 1, -1, 1, 1, -1, 1};
    double v[4];
    for (int k = 0; k < 4; ++k)
        v[k] = xy[2 * k] + xy[2 * k + 1] / 2 + 0.5;
    eleContour contour(2, 4, xy, v);
    double global[4 * eleContour::maxCells], local[4 * eleContour::maxCells];
    QCOMPARE(contour.lines(1, 1.0, global, local), 1);
    QCOMPARE(local[0], 1.0);
    QCOMPARE(local[1], -1.0);
    QVERIFY(std::fabs(local[2]) < 1e-12);
    QVERIFY(std::fabs(local[3] - 1.0) < 1e-12);
    QVERIFY(std::fabs(global[2] - local[2]) < 1e-12);
    QVERIFY(std::fabs(global[3] - local[3]) < 1e-12);
}

// Regression: v = y - 0.5 on the unit square puts the level on the edge that
// the lower and the upper cells share; the line is one segment per column.
void TstSeepKe2d::contourSharedEdgeCountsOnce()
{
    double v[4];
    for (int k = 0; k < 4; ++k)
        v[k] = unitSquare[2 * k + 1] - 0.5;
    eleContour contour(2, 4, unitSquare.data(), v);
    double global[4 * eleContour::maxCells], local[4 * eleContour::maxCells];
    const int segments = contour.lines(2, 0.0, global, local);
    QCOMPARE(segments, 2);
    double length = 0.0;
    for (int k = 0; k < segments; ++k) {
        QCOMPARE(global[4 * k + 1], 0.5);
        QCOMPARE(global[4 * k + 3], 0.5);
        length += std::fabs(global[4 * k] - global[4 * k + 2]);
    }
    QCOMPARE(length, 1.0);
}

void TstSeepKe2d::storage_data()
{
    QTest::addColumn<Vec>("heads");
    QTest::addColumn<double>("width");   // horizontal extent of the free surface
    QTest::newRow("saturated") << Vec{2, 2, 2, 2} << 0.0;
    QTest::newRow("dry") << Vec{-1, -1, -1, -1} << 0.0;
    QTest::newRow("level table on the cell edge") << Vec{0.5, 0.5, 0.5, 0.5} << 1.0;
    QTest::newRow("inclined table") << Vec{0.25, 0.375, 0.375, 0.25} << 1.0;
    // the table y = 0.25 + 1.5x leaves through the top at x = 0.5, a cell
    // corner: the cell that only touches it there is dropped
    QTest::newRow("table leaving the top") << Vec{0.25, 1.75, 1.75, 0.25} << 0.5;
}

// The stored volume per unit head is thickness x specific yield x the
// horizontal extent of the zero-pressure line; R = S H.
void TstSeepKe2d::storage()
{
    QFETCH(Vec, heads);
    QFETCH(double, width);
    const double thick[4] = {2, 2, 2, 2};
    const double mu = 0.15;
    double S[4], R[4];
    if (QByteArray(QTest::currentDataTag()) == "table leaving the top")
        QTest::ignoreMessage(QtDebugMsg, "contourNP= 1");
    QCOMPARE(seepStorage2d(unitSquare.data(), thick, mu, heads.data(), S, R, false), 0);
    double total = 0.0;
    for (int k = 0; k < 4; ++k) {
        total += S[k];
        QCOMPARE(R[k], S[k] * heads[k]);
    }
    QVERIFY2(std::fabs(total - 2 * mu * width) < 1e-9, qPrintable(QString::number(total)));
    if (QByteArray(QTest::currentDataTag()) == "level table on the cell edge")
        for (int k = 0; k < 4; ++k)
            QVERIFY(std::fabs(S[k] - 2 * mu / 4) < 1e-12);
}

GV_TEST_CLASS(TstSeepKe2d)
#include "tst_seepke2d.moc"
