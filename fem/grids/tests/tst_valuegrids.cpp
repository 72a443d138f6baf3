// Value grids: area coordinates and values worked by hand, the inside
// tolerance, the logarithmic form, shared edges and the smallest region
// where regions overlap.
#include "gvtestregistry.h"
#include "gvvaluegrids.h"

#include <QtTest>

#include <cmath>

namespace {

QVector<QPointF> tri(double x1, double y1, double x2, double y2, double x3, double y3)
{
    return {QPointF(x1, y1), QPointF(x2, y2), QPointF(x3, y3)};
}

} // namespace

class TstValueGrids : public QObject
{
    Q_OBJECT
private slots:
    void areaCoordinates();
    void sceneCoordinatesTurned();
    void triangleValue_data();
    void triangleValue();
    void logarithmicCentroid();
    void sharedEdgeTakesFirst();
    void smallestRegionWins_data();
    void smallestRegionWins();
    void emptyAndDegenerate();
    void copiesShareUntilChanged();
};

void TstValueGrids::areaCoordinates()
{
    // (0,0), (4,0), (0,2): at (1, 0.5) L2 = x / 4, L3 = y / 2, L1 the rest.
    const double f[3] = {10, 20, 40};
    const GvValueGrid g(tri(0, 0, 4, 0, 0, 2), f, 1, 1, false);
    double L1 = 0, L2 = 0, L3 = 0;
    g.L1L2L3(1, 0.5, L1, L2, L3);
    QCOMPARE(L1, 0.5);
    QCOMPARE(L2, 0.25);
    QCOMPARE(L3, 0.25);
    // Clockwise corners give the same coordinates.
    const GvValueGrid cw(tri(0, 0, 0, 2, 4, 0), f, 1, 1, false);
    cw.L1L2L3(1, 0.5, L1, L2, L3);
    QCOMPARE(L1, 0.5);
    QCOMPARE(L2, 0.25);
    QCOMPARE(L3, 0.25);
}

void TstValueGrids::sceneCoordinatesTurned()
{
    // Corners in scene coordinates (y down) turned into model coordinates.
    const double f[3] = {1, 2, 3};
    const GvValueGrid g(tri(0, 0, 4, 0, 0, -2), f, -1, 1, false);
    QCOMPARE(g.y3, 2.0);
    double v = 0;
    QVERIFY(g.valueAt(0, 2, v));
    QCOMPARE(v, 3.0);
    QVERIFY(!g.valueAt(0, -1, v));
}

void TstValueGrids::triangleValue_data()
{
    QTest::addColumn<QPointF>("p");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<double>("value");
    // Values 10, 20, 40 at (0,0), (4,0), (0,2): v = 10 + 2.5 x + 15 y.
    QTest::newRow("inside") << QPointF(1, 0.5) << true << 20.0;
    QTest::newRow("corner") << QPointF(4, 0) << true << 20.0;
    QTest::newRow("on the hypotenuse") << QPointF(2, 1) << true << 30.0;
    // y = -0.01 gives L3 = -0.005: still inside, extrapolated.
    QTest::newRow("just outside, within tolerance") << QPointF(1, -0.01) << true << 12.35;
    // y = -0.03 gives L3 = -0.015.
    QTest::newRow("outside the tolerance") << QPointF(1, -0.03) << false << -1.0;
    QTest::newRow("far away") << QPointF(9, 9) << false << -1.0;
}

void TstValueGrids::triangleValue()
{
    QFETCH(QPointF, p);
    QFETCH(bool, inside);
    QFETCH(double, value);
    const double f[3] = {10, 20, 40};
    const GvValueGrid g(tri(0, 0, 4, 0, 0, 2), f, 1, 8, false);
    double v = -1;
    QCOMPARE(g.valueAt(p.x(), p.y(), v), inside);
    QCOMPARE_LE(std::fabs(v - value), 1e-12);
}

void TstValueGrids::logarithmicCentroid()
{
    // At the centroid each area coordinate is 1/3:
    // 10^((-5 - 5 - 3) / 3) = 10^(-13/3) = 4.641588833612779e-05.
    const double f[3] = {1e-5, 1e-5, 1e-3};
    GvValueGrids grids;
    grids.addGrid(tri(0, 0, 3, 0, 0, 3), f, 1, 4.5, true);
    double v = 0;
    QVERIFY(grids.valueAt(1, 1, v));
    QCOMPARE_LE(std::fabs(v - 4.641588833612779e-05), 1e-18);
    // Along the edge of the two 1e-5 corners the value stays 1e-5.
    QVERIFY(grids.valueAt(1.5, 0, v));
    QCOMPARE_LE(std::fabs(v - 1e-5), 1e-18);
}

void TstValueGrids::sharedEdgeTakesFirst()
{
    // The square [0,2]^2 of one region (area 4) in two triangles sharing the
    // diagonal; f = x + y at the corners.
    const double lower[3] = {0, 2, 4};   // (0,0), (2,0), (2,2)
    const double upper[3] = {0, 4, 2};   // (0,0), (2,2), (0,2)
    GvValueGrids grids;
    grids.addGrid(tri(0, 0, 2, 0, 2, 2), lower, 1, 4, false);
    grids.addGrid(tri(0, 0, 2, 2, 0, 2), upper, 1, 4, false);
    double v = 0;
    QVERIFY(grids.valueAt(1, 1, v));
    QCOMPARE(v, 2.0);
    // Both triangles contain the point; a first triangle with another value
    // on the edge shows which one is taken.
    GvValueGrids marked;
    const double other[3] = {100, 100, 100};
    marked.addGrid(tri(0, 0, 2, 0, 2, 2), other, 1, 4, false);
    marked.addGrid(tri(0, 0, 2, 2, 0, 2), upper, 1, 4, false);
    QVERIFY(marked.valueAt(1, 1, v));
    QCOMPARE(v, 100.0);
    QVERIFY(marked.valueAt(0.5, 1.5, v));
    QCOMPARE(v, 2.0);
}

void TstValueGrids::smallestRegionWins_data()
{
    QTest::addColumn<bool>("smallFirst");
    QTest::newRow("small region added first") << true;
    QTest::newRow("small region added last") << false;
}

void TstValueGrids::smallestRegionWins()
{
    QFETCH(bool, smallFirst);
    const double small[3] = {1, 1, 1};
    const double large[3] = {5, 5, 5};
    GvValueGrids grids;
    auto addSmall = [&] { grids.addGrid(tri(0, 0, 2, 0, 0, 2), small, 1, 2, false); };
    auto addLarge = [&] {
        grids.addGrid(tri(-1, -1, 4, -1, -1, 4), large, 1, 10, false);
        grids.addGrid(tri(4, -1, 4, 4, -1, 4), large, 1, 10, false);
    };
    if (smallFirst) {
        addSmall();
        addLarge();
    } else {
        addLarge();
        addSmall();
    }
    double v = 0;
    QVERIFY(grids.valueAt(0.5, 0.5, v));
    QCOMPARE(v, 1.0);
    QVERIFY(grids.valueAt(3, 3, v));   // in the large region only
    QCOMPARE(v, 5.0);
}

void TstValueGrids::emptyAndDegenerate()
{
    GvValueGrids grids;
    double v = 7;
    QVERIFY(!grids.valueAt(0, 0, v));
    QCOMPARE(v, 7.0);
    // A triangle of zero area holds no point (its area coordinates are not
    // finite) and leaves the value alone.
    const double f[3] = {1, 2, 3};
    grids.addGrid(tri(0, 0, 1, 1, 2, 2), f, 1, 0, false);
    QVERIFY(!grids.valueAt(1, 1, v));
    QCOMPARE(v, 7.0);
    grids.clear();
    QCOMPARE(grids.count(), 0);
}

void TstValueGrids::copiesShareUntilChanged()
{
    const double f[3] = {1, 1, 1};
    GvValueGrids a;
    a.addGrid(tri(0, 0, 1, 0, 0, 1), f, 1, 1, false);
    GvValueGrids b = a;
    a.clear();
    QCOMPARE(b.count(), 1);
    double v = 0;
    QVERIFY(b.valueAt(0.2, 0.2, v));
    QCOMPARE(v, 1.0);
}

GV_TEST_CLASS(TstValueGrids)
#include "tst_valuegrids.moc"
