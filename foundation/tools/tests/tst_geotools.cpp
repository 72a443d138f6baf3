// Planar geometry: point tests, areas, transforms, polyline queries,
// crossings, point-list utilities and 1-D meshing. Expected values are
// worked out by hand.
#include "geotools.h"
#include "gvtestregistry.h"

#include <QtTest>

#include <cmath>

using PL = QList<QPointF>;

namespace {

// Compares x and y separately, so the tolerance is a square box around b rather than a circle, and
// its border still counts as near. A NaN coordinate fails the test.
bool near(QPointF a, QPointF b, double tol = 1e-9)
{
    return std::fabs(a.x() - b.x()) <= tol && std::fabs(a.y() - b.y()) <= tol;
}

// Builds the text for a failed VERIFY_NEAR. With 12 significant digits, coordinates below 100 are
// shown to 1e-10 or finer, so a difference just over the default tolerance of 1e-9 is visible.
QString show(const PL& l)
{
    QStringList parts;
    for (const QPointF& p : l)
        parts << QString("(%1, %2)").arg(p.x(), 0, 'g', 12).arg(p.y(), 0, 'g', 12);
    return "[" + parts.join(", ") + "]";
}

QString show(const QList<double>& l)
{
    QStringList parts;
    for (double v : l)
        parts << QString::number(v, 'g', 12);
    return "[" + parts.join(", ") + "]";
}

// Wraps the point in a one-element list, so that VERIFY_NEAR can print single points through the
// same name as lists.
QString show(QPointF p)
{
    return show(PL{p});
}

// Points are compared index by index, so the same points in another order do not match. The size
// test also keeps b[i] inside its list.
bool near(const PL& a, const PL& b, double tol = 1e-9)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!near(a[i], b[i], tol))
            return false;
    return true;
}

// The same rule for plain numbers: equal counts first, then pairs in order, where a difference of
// exactly tol still passes.
bool near(const QList<double>& a, const QList<double>& b, double tol = 1e-9)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (std::fabs(a[i] - b[i]) > tol)
            return false;
    return true;
}

// QVERIFY2 returns from the function it stands in, so this has to be a macro for a failure to end
// the calling test. Both arguments appear twice in the expansion and should have no side effects.
// Braced lists with commas need parentheses around them, or the preprocessor splits them into
// several arguments.
#define VERIFY_NEAR(actual, expected) \
    QVERIFY2(near((actual), (expected)), qPrintable(show(actual) + " != " + show(expected)))

// Both squares start at (0, 0) and run round in opposite senses. With y taken upward the first is
// anticlockwise, which polygonArea expects as +1, and the second as -1.
const PL unitSquare{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const PL unitSquareCw{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
// L shape: [0,2]x[0,1] plus [0,1]x[1,2], area 3, centroid (5/6, 5/6).
const PL lShape{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

} // namespace

// ===========================================================================
// Distances, areas, point tests, transforms

class TstGeo : public QObject
{
    Q_OBJECT
private slots:
    void snapDispScope();
    // Qt Test does not run a slot ending in _data as a test. It calls it to fill the table for the
    // slot with the same stem, which then runs once per row, so the two names of a pair must stay
    // in step.
    void pointOnSegment_data();
    void pointOnSegment();
    void pointOnSegmentRough_data();
    void pointOnSegmentRough();
    void pointOnPolyline();
    void distances();
    void polygonArea_data();
    void polygonArea();
    void polygonCentroid();
    void pointInPolygon_data();
    void pointInPolygon();
    void samePolygon_data();
    void samePolygon();
    void lookups();
    void figureEightOld();
    void orientation();
    void rotations();
    void mirrorsAndSides();
    void angles_data();
    void angles();
    void rectangle();
    void overlap_data();
    void overlap();
};

// Checks that SnapDispScope changes the global tolerance and puts the old value back on each way
// out, nested scopes included. Tests that set no scope rely on the 1e-5 being there.
void TstGeo::snapDispScope()
{
    const double before = geotools::snapDisp;
    QCOMPARE(before, 1e-5);  // the value at load
    // The return value is copied before the local scopes are destroyed. The caller therefore gets
    // the tolerance that held inside, while the global has already gone back by the time the call
    // ends.
    const auto earlyReturn = [](bool leaveEarly) {
        geotools::SnapDispScope scope(0.5);
        if (leaveEarly)
            return geotools::snapDisp;
        geotools::SnapDispScope inner(0.25);
        return geotools::snapDisp;
    };
    QCOMPARE(earlyReturn(true), 0.5);
    QCOMPARE(geotools::snapDisp, before);
    // Two scopes are open at the return: 0.25 is reported, then the inner scope goes back to 0.5
    // and the outer one to the starting value.
    QCOMPARE(earlyReturn(false), 0.25);
    QCOMPARE(geotools::snapDisp, before);
    {
        geotools::SnapDispScope scope(1e-4);
        // The point lies 5e-5 beside the segment, inside 1e-4 but outside 1e-5. The same call must
        // therefore answer differently once the scope has ended.
        QVERIFY(geotools::PointIsOnSeg(QPointF(5, 5e-5), QLineF(0, 0, 10, 0)));
    }
    QVERIFY(!geotools::PointIsOnSeg(QPointF(5, 5e-5), QLineF(0, 0, 10, 0)));
}

// Each row gives the tolerance, a segment and a point, with one answer for the whole segment and
// one for its interior. The two answers differ at the ends and just past them, where a point can
// be on the segment without being on its middle part.
void TstGeo::pointOnSegment_data()
{
    QTest::addColumn<double>("snap");
    QTest::addColumn<QLineF>("seg");
    QTest::addColumn<QPointF>("p");
    QTest::addColumn<bool>("on");     // PointIsOnSeg
    QTest::addColumn<bool>("onMid");  // PointIsOnSegMid
    const QLineF s(0, 0, 10, 0);
    QTest::newRow("middle") << 1e-5 << s << QPointF(5, 0) << true << true;
    QTest::newRow("beside, inside tolerance") << 1e-5 << s << QPointF(5, 0.000009) << true << true;
    QTest::newRow("beside, beyond tolerance") << 1e-5 << s << QPointF(5, 0.000011) << false << false;
    QTest::newRow("first end") << 1e-5 << s << QPointF(0, 0) << true << false;
    QTest::newRow("second end") << 1e-5 << s << QPointF(10, 0) << true << false;
    // The point is 9e-6 from the end, so it counts as on the segment, but its foot lies outside
    // and onMid is false. The next row doubles the gap to 2e-5 and both answers become false.
    QTest::newRow("past the end, closer than tolerance") << 1e-5 << s << QPointF(10.000009, 0) << true << false;
    QTest::newRow("past the end, foot outside") << 1e-5 << s << QPointF(10.00002, 0) << false << false;
    // A segment without length holds no point at all, not even the one where both its ends lie.
    QTest::newRow("zero-length segment") << 1e-5 << QLineF(0, 0, 0, 0) << QPointF(0, 0) << false << false;
    // A tolerance of 2^-16 keeps the boundary cases exact in binary: beside
    // the segment the distance may equal it, past an end it must be smaller.
    const double t = std::ldexp(1.0, -16);
    // Length 8 is a power of two, so a division by the length is exact as well; with 10, a ratio
    // such as 4/10 would be rounded.
    const QLineF e(0, 0, 8, 0);
    QTest::newRow("beside, exactly the tolerance") << t << e << QPointF(4, t) << true << true;
    QTest::newRow("past the end, exactly the tolerance") << t << e << QPointF(-t, 0) << false << false;
    QTest::newRow("past the end, just inside the tolerance") << t << e << QPointF(8 + t * 0.75, 0) << true << false;
    // The foot falls exactly on the end, yet onMid is expected to be true, because the point is a
    // full tolerance away from that end. The end point itself, in the row "second end", is
    // expected to fail onMid.
    QTest::newRow("beside the end, exactly the tolerance") << t << e << QPointF(8, t) << true << true;
    // Segment (0,0)-(3,4): unit normal (0.8, -0.6); offsets from (1.5, 2).
    const QLineF d(0, 0, 3, 4);
    QTest::newRow("oblique, 9e-6 beside") << 1e-5 << d << QPointF(1.5 + 0.8 * 9e-6, 2 - 0.6 * 9e-6) << true << true;
    QTest::newRow("oblique, 1.1e-5 beside") << 1e-5 << d << QPointF(1.5 + 0.8 * 1.1e-5, 2 - 0.6 * 1.1e-5) << false << false;
    QTest::newRow("oblique, reversed segment") << 1e-5 << QLineF(3, 4, 0, 0) << QPointF(1.5, 2) << true << true;
}

void TstGeo::pointOnSegment()
{
    QFETCH(double, snap);
    QFETCH(QLineF, seg);
    QFETCH(QPointF, p);
    QFETCH(bool, on);
    QFETCH(bool, onMid);
    // The scope lasts for one row. QCOMPARE returns from the function on failure, and the
    // destructor still restores the tolerance for the following rows.
    geotools::SnapDispScope scope(snap);
    QCOMPARE(geotools::PointIsOnSeg(p, seg), on);
    QCOMPARE(geotools::PointIsOnSegMid(p, seg), onMid);
}

// The ratio in the row names is the sum of the distances to both ends divided by the length. For
// (5, h) both distances are sqrt(25 + h*h). The rows fix the limit only to somewhere between
// 1.00499 and 1.0198.
void TstGeo::pointOnSegmentRough_data()
{
    QTest::addColumn<QLineF>("seg");
    QTest::addColumn<QPointF>("p");
    QTest::addColumn<bool>("on");
    const QLineF s(0, 0, 10, 0);
    QTest::newRow("ratio 1.00499") << s << QPointF(5, 0.5) << true;   // 2*sqrt(25.25)/10
    QTest::newRow("ratio 1.0198") << s << QPointF(5, 1) << false;     // 2*sqrt(26)/10
    QTest::newRow("end point") << s << QPointF(10, 0) << true;
    // Both the distance sum and the length are 0 here, so the ratio has no value; the expected
    // answer is false.
    QTest::newRow("zero-length segment") << QLineF(1, 1, 1, 1) << QPointF(1, 1) << false;
}

void TstGeo::pointOnSegmentRough()
{
    QFETCH(QLineF, seg);
    QFETCH(QPointF, p);
    QFETCH(bool, on);
    QCOMPARE(geotools::PointIsOnSeg_guji(p, seg), on);
}

void TstGeo::pointOnPolyline()
{
    // The repeated vertex makes a zero-length segment in the middle. The walk has to get past it
    // to reach the vertical segment, and (10, 0) is an end of both real segments.
    const PL pl{{0, 0}, {10, 0}, {10, 0}, {10, 10}};
    QVERIFY(geotools::PointOnPline(QPointF(10, 5), &pl));
    QVERIFY(!geotools::PointOnPline(QPointF(5, 5), &pl));
    QLineF seg;
    QVERIFY(geotools::PointOnPline(QPointF(10, 0), &pl, seg));
    QCOMPARE(seg, QLineF(0, 0, 10, 0));  // the first segment that holds it
    QVERIFY(geotools::PointOnPline(QPointF(10, 7), &pl, seg));
    QCOMPARE(seg, QLineF(10, 0, 10, 10));
    // No closing segment: (5, 5) lies on the chord from the last point to the first.
    QVERIFY(!geotools::PointOnPline(QPointF(5, 5), &pl, seg));
    // This is the point with ratio 1.00499 from pointOnSegmentRough_data, so the rough polyline
    // test is expected to accept it too.
    QVERIFY(geotools::PointOnPline_guji(QPointF(5, 0.5), &pl));
    const PL empty;
    QVERIFY(!geotools::PointOnPline(QPointF(0, 0), &empty));
}

void TstGeo::distances()
{
    // The offset is (3, 4), hence exactly 5. In the check after it the offset is 4000000000, while
    // the largest 32-bit int is 2147483647.
    QCOMPARE(geotools::Distance(QPoint(1, 1), QPoint(4, 5)), 5.0);
    // Differences beyond the int range must not wrap.
    QCOMPARE(geotools::Distance(QPoint(-2000000000, 0), QPoint(2000000000, 0)), 4e9);
    QCOMPARE(geotools::DistanceF(QPointF(0.5, 1), QPointF(3.5, -3)), 5.0);
    QCOMPARE(geotools::dot(QLineF(1, 1, 3, 2), QLineF(0, 0, -1, 4)), 2.0);  // (2,1).(-1,4)
    double a = 1, b = 2;
    geotools::swap(a, b);
    QCOMPARE(a, 2.0);
    QCOMPARE(b, 1.0);
}

// Areas carry a sign: positive for anticlockwise with y upward, negative for clockwise. Lists with
// no extent, such as two points or a straight line, must give 0.
void TstGeo::polygonArea_data()
{
    QTest::addColumn<PL>("poly");
    QTest::addColumn<double>("area");
    QTest::newRow("square anticlockwise") << unitSquare << 1.0;
    QTest::newRow("square clockwise") << unitSquareCw << -1.0;
    // The repeated closing point adds an edge of zero length, which contributes nothing to the
    // sum.
    QTest::newRow("closing point repeated") << (unitSquare + PL{{0, 0}}) << 1.0;
    QTest::newRow("concave L") << lShape << 3.0;
    QTest::newRow("triangle 4 by 3") << PL{{0, 0}, {4, 0}, {0, 3}} << 6.0;
    QTest::newRow("two points") << PL{{0, 0}, {1, 0}} << 0.0;
    QTest::newRow("collinear") << PL{{0, 0}, {1, 1}, {2, 2}} << 0.0;
}

void TstGeo::polygonArea()
{
    QFETCH(PL, poly);
    QFETCH(double, area);
    QCOMPARE(geotools::PolygonArea(&poly), area);
    // Rows with three points also test triangleArea, which has to agree in value and sign: 6 for
    // the 4 by 3 triangle and 0 for the collinear one.
    if (poly.size() == 3)
        QCOMPARE(geotools::triangleArea(poly[0], poly[1], poly[2]), area);
}

void TstGeo::polygonCentroid()
{
    QPointF c(-7, -7);
    QCOMPARE(geotools::PolygonArea_O(&unitSquare, c), 1.0);
    VERIFY_NEAR(c, QPointF(0.5, 0.5));
    QCOMPARE(geotools::PolygonArea_O(&lShape, c), 3.0);
    // The L splits into a 2 x 1 part with centre (1, 0.5) and a 1 x 1 part with centre (0.5, 1.5).
    // Weighted by area, x is (2*1 + 1*0.5)/3 = 5/6, and y is (2*0.5 + 1*1.5)/3 = 5/6.
    VERIFY_NEAR(c, QPointF(5.0 / 6, 5.0 / 6));
    // The clockwise square has a negative area but the same centroid, so the sign must cancel out
    // of the centroid.
    QCOMPARE(geotools::PolygonArea_O(&unitSquareCw, c), -1.0);
    VERIFY_NEAR(c, QPointF(0.5, 0.5));
    // Degenerate input leaves the centroid as it was.
    c = QPointF(-7, -7);
    const PL collinear{{0, 0}, {1, 1}, {2, 2}};
    QCOMPARE(geotools::PolygonArea_O(&collinear, c), 0.0);
    QCOMPARE(c, QPointF(-7, -7));
    const PL two{{0, 0}, {1, 1}};
    QCOMPARE(geotools::PolygonArea_O(&two, c), 0.0);
    QCOMPARE(c, QPointF(-7, -7));

    VERIFY_NEAR(geotools::triangle_O(0, 0, 3, 0, 0, 3), QPointF(1, 1));
    // For collinear corners triangle_O is expected to return (0, 0), not the mean of the corners
    // (1, 1). PolygonArea_O differs: it leaves the caller's point as it was.
    VERIFY_NEAR(geotools::triangle_O(0, 0, 1, 1, 2, 2), QPointF(0, 0));
}

void TstGeo::pointInPolygon_data()
{
    QTest::addColumn<PL>("poly");
    QTest::addColumn<QPointF>("p");
    QTest::addColumn<bool>("in");
    // The same seven rows run for both orientations, so the winding of the polygon must not change
    // any answer.
    for (const auto& [name, sq] : {std::pair{"ccw", unitSquare}, std::pair{"cw", unitSquareCw}}) {
        // A QByteArray lets the orientation be joined to each row name with +, which two C strings
        // do not allow.
        const QByteArray n(name);
        QTest::newRow(n + " centre") << sq << QPointF(0.5, 0.5) << true;
        QTest::newRow(n + " on an edge") << sq << QPointF(1, 0.5) << true;
        QTest::newRow(n + " on the closing edge") << sq << QPointF(0, 0.5) << true;
        QTest::newRow(n + " on a vertex") << sq << QPointF(1, 1) << true;
        QTest::newRow(n + " on the first vertex") << sq << QPointF(0, 0) << true;
        // The point is 5e-6 outside the right edge, within the tolerance of 1e-5, so the border
        // counts as inside with that margin.
        QTest::newRow(n + " outside within snapDisp") << sq << QPointF(1.000005, 0.5) << true;
        QTest::newRow(n + " outside") << sq << QPointF(1.1, 0.5) << false;
    }
    QTest::newRow("L, in the notch") << lShape << QPointF(1.5, 1.5) << false;
    QTest::newRow("L, on the inner corner") << lShape << QPointF(1, 1) << true;
    // Three points on a line enclose nothing, so even a point on one of the vertices is expected
    // to be outside, unlike a vertex of the squares above.
    QTest::newRow("collinear, on it") << PL{{0, 0}, {1, 1}, {2, 2}} << QPointF(1, 1) << false;
}

// Both functions are held to the same answer in every row, border and tolerance cases included.
void TstGeo::pointInPolygon()
{
    QFETCH(PL, poly);
    QFETCH(QPointF, p);
    QFETCH(bool, in);
    QCOMPARE(geotools::PointInPolygon(p, QPolygonF(poly)), in);
    QCOMPARE(geotools::PointInPolygon_guji(p, QPolygonF(poly)), in);
}

void TstGeo::samePolygon_data()
{
    QTest::addColumn<PL>("a");
    QTest::addColumn<PL>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("identical") << unitSquare << unitSquare << true;
    // The same anticlockwise ring listed from the opposite corner; only the cyclic order is meant
    // to count.
    QTest::newRow("other start vertex") << unitSquare << PL{{1, 1}, {0, 1}, {0, 0}, {1, 0}} << true;
    // Reversing the ring turns the area from 1 to -1, and the two are expected to differ although
    // they cover the same square.
    QTest::newRow("reversed") << unitSquare << unitSquareCw << false;
    // Raising one corner by 0.0005 gives a trapezoid of area (1 + 1.0005)/2 = 1.00025. The next
    // row raises it by a tenth of that and must still match.
    QTest::newRow("areas differ by 2.5e-4") << unitSquare << PL{{0, 0}, {1, 0}, {1, 1.0005}, {0, 1}} << false;
    QTest::newRow("vertex moved within both tolerances")
        << unitSquare << PL{{0, 0}, {1, 0}, {1, 1.00005}, {0, 1}} << true;  // area off by 2.5e-5
    // The repeated closing point leaves the shape unchanged, but the counts are 4 and 5, which is
    // enough for a mismatch.
    QTest::newRow("different counts") << unitSquare << (unitSquare + PL{{0, 0}}) << false;
    QTest::newRow("both empty") << PL{} << PL{} << true;
}

void TstGeo::samePolygon()
{
    QFETCH(PL, a);
    QFETCH(PL, b);
    QFETCH(bool, same);
    // Each pair is tried both ways round, as the answer must not depend on which polygon comes
    // first.
    QCOMPARE(geotools::isSamePolygon(&a, &b), same);
    QCOMPARE(geotools::isSamePolygon(&b, &a), same);
}

void TstGeo::lookups()
{
    const PL pts{{0.0005, 0}, {0, 0}, {5, 5}};
    // The exact match stands at index 1, but index 0 is only 0.0005 away and comes first. The
    // lookup is expected to give the first point within tolerance, not the nearest one.
    QCOMPARE(geotools::pointInList(QPointF(0, 0), &pts), 0);
    // This check and the next bracket the tolerance: an offset of 0.0009 is found, one of 0.001 is
    // not.
    QCOMPARE(geotools::pointInVector(QPointF(5, 5.0009), &pts), 2);
    QCOMPARE(geotools::pointInVector(QPointF(5, 5.001), &pts), -1);
    const PL empty;
    QCOMPARE(geotools::pointInList(QPointF(0, 0), &empty), -1);

    const QList<GvSegment> segs{GvSegment(3, 5), GvSegment(5, 3), GvSegment(1, 2)};
    // Segments match in either direction, so (5, 3) is found at index 0 as (3, 5), ahead of the
    // identical entry at index 1.
    QCOMPARE(geotools::segInList(GvSegment(5, 3), &segs), 0);
    QCOMPARE(geotools::segInList(GvSegment(2, 1), &segs), 2);
    // Both 3 and 1 occur in the list, but in no single segment together.
    QCOMPARE(geotools::segInList(GvSegment(3, 1), &segs), -1);
}

void TstGeo::figureEightOld()
{
    QVERIFY(!geotools::polygonIs8shap_old(&unitSquare));
    QVERIFY(!geotools::polygonIs8shap_old(&unitSquareCw));
    // The extra closing point adds a zero-length edge at (0, 0). Edges that merely share an end
    // there must not be taken for a crossing.
    const PL closed = unitSquare + PL{{0, 0}};
    QVERIFY(!geotools::polygonIs8shap_old(&closed));
    // Edges (0,0)-(2,2) and (2,0)-(0,1) cross at (2/3, 2/3).
    const PL bowTie{{0, 0}, {2, 2}, {2, 0}, {0, 1}};
    QVERIFY(geotools::polygonIs8shap_old(&bowTie));
    // With no points or a single one there are no two edges to cross, so the answer must be false.
    const PL empty;
    QVERIFY(!geotools::polygonIs8shap_old(&empty));
    const PL onePoint{{1, 1}};
    QVERIFY(!geotools::polygonIs8shap_old(&onePoint));
}

void TstGeo::orientation()
{
    // The whole list is reversed, so the ring now starts at its former last vertex (1, 0) rather
    // than at (0, 0).
    PL cw = unitSquareCw;
    geotools::antiClockwise(&cw);
    QCOMPARE(cw, (PL{{1, 0}, {1, 1}, {0, 1}, {0, 0}}));
    PL ccw = unitSquare;
    geotools::antiClockwise(&ccw);
    QCOMPARE(ccw, unitSquare);
    // The area of a flat ring is 0, which gives no sense of rotation; the order is expected to
    // stay.
    PL flat{{0, 0}, {2, 2}, {1, 1}};
    geotools::antiClockwise(&flat);
    QCOMPARE(flat, (PL{{0, 0}, {2, 2}, {1, 1}}));
    // With an odd count the middle point has no partner and keeps its place.
    PL odd{{1, 0}, {2, 0}, {3, 0}};
    geotools::reverseVector(&odd);
    QCOMPARE(odd, (PL{{3, 0}, {2, 0}, {1, 0}}));
}

void TstGeo::rotations()
{
    // RotatePoint turns clockwise when y points up: (x, y) goes to (y, -x) at 90 degrees, which
    // looks anticlockwise on a screen with y down. LRotate below turns the other way and takes (1,
    // 0) to (0, 1), so the two cannot be exchanged without changing the sign of the angle.
    VERIFY_NEAR(geotools::RotatePoint(QPointF(1, 0), 90), QPointF(0, -1));
    VERIFY_NEAR(geotools::RotatePoint(QPointF(0, 2), 90), QPointF(2, 0));
    double ox = 9, oy = 9;
    geotools::LRotate(1, 0, 90, ox, oy);
    VERIFY_NEAR(QPointF(ox, oy), QPointF(0, 1));

    QPointF out;
    geotools::RotatePoint(QPointF(0, 0), QPointF(1, 0), 90, out);
    VERIFY_NEAR(out, QPointF(0, -1));
    geotools::RotatePoint(QPointF(1, 1), QPointF(3, 1), 180, out);
    VERIFY_NEAR(out, QPointF(-1, 1));
    geotools::RotatePoint(QPointF(0, 0), QPointF(0.0000005, 0), 90, out);
    QCOMPARE(out, QPointF(0.0000005, 0));  // too close to the centre to turn

    // The line turns about its first point: (1, 1) stays, and the direction (1, 0) becomes (0, 1),
    // which puts the second end at (1, 2).
    const QLineF r = geotools::LRotate(QLineF(1, 1, 2, 1), 90);
    VERIFY_NEAR(r.p1(), QPointF(1, 1));
    VERIFY_NEAR(r.p2(), QPointF(1, 2));

    double nx = 0, ny = 0;
    // The normal is the direction turned by +90 degrees, (3, 4) to (-4, 3), and keeps the length
    // 5. LNormalUnit divides it by that length, giving (-0.8, 0.6).
    geotools::LNormal(3, 4, nx, ny);
    QCOMPARE(QPointF(nx, ny), QPointF(-4, 3));
    geotools::LNormalUnit(3, 4, nx, ny);
    VERIFY_NEAR(QPointF(nx, ny), QPointF(-0.8, 0.6));
}

void TstGeo::mirrorsAndSides()
{
    QPointF out;
    geotools::MirrorPoint(QLineF(0, 0, 10, 0), QPointF(1, 1), &out);
    VERIFY_NEAR(out, QPointF(1, -1));
    // The axis is the line y = x, so mirroring swaps the two coordinates.
    geotools::MirrorPoint(QLineF(0, 0, 1, 1), QPointF(2, 0), &out);
    VERIFY_NEAR(out, QPointF(0, 2));
    geotools::MirrorPoint(QLineF(5, 5, 5, 5), QPointF(1, 1), &out);
    VERIFY_NEAR(out, QPointF(-1, -1));  // no foot: mirrored in the origin

    QCOMPARE(geotools::y_PointF(QPointF(2, 3)), QPointF(2, -3));
    QCOMPARE(geotools::y_LineF(QLineF(1, 2, 3, -4)), QLineF(1, -2, 3, 4));

    // The result is the midpoint moved by 0.001 sideways. Left is meant for someone walking from
    // the first end to the second with y upward, so a segment that runs up gets its left point at
    // negative x.
    VERIFY_NEAR(geotools::getLeftPointOfSeg(QLineF(0, 0, 2, 0)), QPointF(1, 0.001));
    VERIFY_NEAR(geotools::getRightPointOfSeg(QLineF(0, 0, 2, 0)), QPointF(1, -0.001));
    VERIFY_NEAR(geotools::getLeftPointOfSeg(QLineF(0, 0, 0, 2)), QPointF(-0.001, 1));
}

void TstGeo::angles_data()
{
    QTest::addColumn<QPointF>("a");
    QTest::addColumn<QPointF>("b");
    QTest::addColumn<QPointF>("c");  // only for rightAng3p; (nan) marks a lineAngle row
    QTest::addColumn<double>("angle");
    const double nan = std::nan("");
    // Both directions of one line are expected to give the same angle. The value -315 names the
    // same direction as 45, but the comparison is on the number itself, so the form matters.
    QTest::newRow("lineAngle right-down") << QPointF(0, 0) << QPointF(1, 1) << QPointF(nan, nan) << -315.0;
    QTest::newRow("lineAngle right-down, reversed") << QPointF(1, 1) << QPointF(0, 0) << QPointF(nan, nan) << -315.0;
    QTest::newRow("lineAngle horizontal") << QPointF(4, 0) << QPointF(0, 0) << QPointF(nan, nan) << 0.0;
    QTest::newRow("lineAngle vertical") << QPointF(0, 0) << QPointF(0, 10) << QPointF(nan, nan) << -90.0;
    // The angle is measured at b from the leg towards a to the leg towards c. Exchanging a and c
    // in the next row gives the rest of the full turn, 360 - 90 = 270.
    QTest::newRow("rightAng3p x to screen-up") << QPointF(1, 0) << QPointF(0, 0) << QPointF(0, -1) << 90.0;
    QTest::newRow("rightAng3p screen-up to x") << QPointF(0, -1) << QPointF(0, 0) << QPointF(1, 0) << 270.0;
    QTest::newRow("rightAng3p straight on") << QPointF(-1, 0) << QPointF(0, 0) << QPointF(1, 0) << 180.0;
    // With a leg of no length there is no real angle. This row and the next fix what is returned
    // then: 360 with c on b, 0 with a on b.
    QTest::newRow("rightAng3p c on b") << QPointF(0, -1) << QPointF(0, 0) << QPointF(0, 0) << 360.0;
    QTest::newRow("rightAng3p a on b") << QPointF(0, 0) << QPointF(0, 0) << QPointF(1, 0) << 0.0;
}

void TstGeo::angles()
{
    QFETCH(QPointF, a);
    QFETCH(QPointF, b);
    QFETCH(QPointF, c);
    QFETCH(double, angle);
    // NaN compares unequal even to itself, so the marker has to be found with isnan. It decides
    // which of the two functions the row tests.
    const double got = std::isnan(c.x()) ? geotools::lineAngle(a, b) : geotools::rightAng3p(a, b, c);
    // The tolerance is absolute because QCOMPARE compares doubles relatively, which leaves
    // practically no room when the expected angle is 0.
    QVERIFY2(std::fabs(got - angle) < 1e-9, qPrintable(QString::number(got, 'g', 15)));
}

void TstGeo::rectangle()
{
    const QPointF a(0, 0), b(1, 0), c(1, 1), d(0, 1);
    const QLineF across(-1, 0.5, 2, 0.5);
    QCOMPARE(geotools::RectInterLine(a, b, c, d, across), 2);
    QPointF out(-9, -9);
    // The line crosses the sides at (0, 0.5) and (1, 0.5). With two crossings the expected point
    // is their midpoint, with one it is the crossing itself.
    QCOMPARE(geotools::getPointOnLineInRect(a, b, c, d, across, out), 2);
    VERIFY_NEAR(out, QPointF(0.5, 0.5));
    QCOMPARE(geotools::getPointOnLineInRect(a, b, c, d, QLineF(0.5, 0.5, 3, 0.5), out), 1);
    VERIFY_NEAR(out, QPointF(1, 0.5));
    // The segment lies wholly inside and crosses no side. The count is then 0, and the preset (-9,
    // -9) shows that out is not written.
    out = QPointF(-9, -9);
    QCOMPARE(geotools::getPointOnLineInRect(a, b, c, d, QLineF(0.2, 0.5, 0.8, 0.5), out), 0);
    QCOMPARE(out, QPointF(-9, -9));
    QCOMPARE(geotools::RectInterLine(a, b, c, d, QLineF(-1, 0.5, -1 + 5e-6, 0.5 + 5e-6)), 0);

    QCOMPARE(geotools::NormalFootPoint(a, b, c, d, across, QPointF(0.3, 5), out), 1);
    VERIFY_NEAR(out, QPointF(0.3, 0.5));
    out = QPointF(-9, -9);
    QCOMPARE(geotools::NormalFootPoint(a, b, c, d, across, QPointF(3, 5), out), 0);  // foot past the end
    // The foot (0.3, 3) does lie on this line, but the line passes above the rectangle, so the
    // result must still be 0 and out unchanged.
    QCOMPARE(geotools::NormalFootPoint(a, b, c, d, QLineF(-1, 3, 2, 3), QPointF(0.3, 5), out), 0);  // misses
    QCOMPARE(out, QPointF(-9, -9));
}

void TstGeo::overlap_data()
{
    QTest::addColumn<double>("a1");
    QTest::addColumn<double>("a2");
    QTest::addColumn<double>("b1");
    QTest::addColumn<double>("b2");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("mid");
    QTest::newRow("partial") << 10.0 << 0.0 << 15.0 << 5.0 << 5.0 << 7.5;
    QTest::newRow("disjoint") << 10.0 << 0.0 << 30.0 << 20.0 << 0.0 << 15.0;
    QTest::newRow("contained") << 10.0 << 0.0 << 6.0 << 4.0 << 2.0 << 5.0;
    QTest::newRow("touching") << 10.0 << 0.0 << 12.0 << 10.0 << 0.0 << 10.0;
}

void TstGeo::overlap()
{
    QFETCH(double, a1);
    QFETCH(double, a2);
    QFETCH(double, b1);
    QFETCH(double, b2);
    QFETCH(double, length);
    QFETCH(double, mid);
    double m = 0;
    QCOMPARE(geotools::OverlapLenth(a1, a2, b1, b2, m), length);
    QCOMPARE(m, mid);
    // Exchanging the two intervals must change neither the length nor the middle.
    QCOMPARE(geotools::OverlapLenth(b1, b2, a1, a2, m), length);
    QCOMPARE(m, mid);
}

// ===========================================================================
// Polyline queries and contour labels

class TstGeoPolyline : public QObject
{
    Q_OBJECT
private slots:
    void x2yClamp_data();
    void x2yClamp();
    void x2yEmpty();
    void projectHeight_data();
    void projectHeight();
    void pointAtFraction_data();
    void pointAtFraction();
    void pointAtFractionSegment();
    void lengths();
    void angleAt();
    void simplePolyline_data();
    void simplePolyline();
    void extremes();
    void zoneLookup();
    void contourLabels();
};

void TstGeoPolyline::x2yClamp_data()
{
    QTest::addColumn<PL>("pline");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    const PL roof{{0, 0}, {10, 10}, {20, 0}};
    // Ends at different heights, so that the clamps show which end they take.
    const PL ramp{{0, 1}, {10, 5}, {20, 3}};
    // Each profile runs once as listed and once reversed with the same expected heights, so lookup
    // and clamping must go by x and not by the order of the points.
    for (const bool reversed : {false, true}) {
        PL r = roof, m = ramp;
        if (reversed) {
            std::reverse(r.begin(), r.end());
            std::reverse(m.begin(), m.end());
        }
        const QByteArray tag = reversed ? "reversed, " : "";
        QTest::newRow(tag + "roof before the start") << r << -5.0 << 0.0;
        QTest::newRow(tag + "roof past the end") << r << 25.0 << 0.0;
        // Plain interpolation at 10.000001 would give 9.999999. The row expects exactly 10, so a
        // vertex this close supplies its own height.
        QTest::newRow(tag + "roof vertex within 1e-5") << r << 10.000001 << 10.0;
        QTest::newRow(tag + "roof rising") << r << 5.0 << 5.0;
        QTest::newRow(tag + "roof falling") << r << 15.0 << 5.0;
        QTest::newRow(tag + "ramp left of both ends") << m << -5.0 << 1.0;
        QTest::newRow(tag + "ramp right of both ends") << m << 25.0 << 3.0;
        QTest::newRow(tag + "ramp at the left end") << m << 0.0 << 1.0;
        QTest::newRow(tag + "ramp interpolated") << m << 15.0 << 4.0;
    }
    // All points share x = 0, so both ends are equally near to x = 3; the height of the first
    // point is expected.
    QTest::newRow("vertical profile") << PL{{0, 0}, {0, 5}, {0, 10}} << 3.0 << 0.0;
    QTest::newRow("single point") << PL{{2, 7}} << -1.0 << 7.0;
}

void TstGeoPolyline::x2yClamp()
{
    QFETCH(PL, pline);
    QFETCH(double, x);
    QFETCH(double, y);
    // The preset -99 is no expected height, so a call that reports success without writing the
    // result fails the second check.
    double got = -99;
    QCOMPARE(geotools::x2yOnPolyline1p(&pline, x, got), 1);
    QCOMPARE(got, y);
}

void TstGeoPolyline::x2yEmpty()
{
    const PL empty;
    double y = -99;
    // Without points the return value is 0 and y keeps what the caller had in it.
    QCOMPARE(geotools::x2yOnPolyline1p(&empty, 1, y), 0);
    QCOMPARE(y, -99.0);
    // A polyline that turns back is clamped at its last point's x, even where
    // a segment runs further.
    const PL back{{0, 0}, {10, 2}, {5, 1}};
    QCOMPARE(geotools::x2yOnPolyline1p(&back, 2.5, y), 1);
    QCOMPARE(y, 0.5);
    // Both segments pass x = 7 at height 1.4, but the last point has x = 5, so the value is
    // clamped to that point's height 1.
    QCOMPARE(geotools::x2yOnPolyline1p(&back, 7, y), 1);
    QCOMPARE(y, 1.0);
}

void TstGeoPolyline::projectHeight_data()
{
    QTest::addColumn<PL>("pline");
    QTest::addColumn<double>("h");
    QTest::addColumn<QPointF>("p");
    const PL up{{0, 0}, {10, 10}};
    QTest::newRow("on the line") << up << 5.0 << QPointF(5, 5);
    // Beyond either end in height, the result keeps the requested h and takes the x of the nearer
    // end: (10, 12) here and (0, -3) in the next row.
    QTest::newRow("above the top") << up << 12.0 << QPointF(10, 12);
    QTest::newRow("below the bottom") << up << -3.0 << QPointF(0, -3);
    QTest::newRow("exactly the top") << PL{{0, 0}, {5, 5}, {10, 0}} << 5.0 << QPointF(5, 5);
    // The flat part and the repeated point have no height difference to interpolate over. Height 2
    // is then found halfway along (2, 0)-(4, 4), at (3, 2).
    QTest::newRow("flat step skipped") << PL{{0, 0}, {2, 0}, {2, 0}, {4, 4}} << 2.0 << QPointF(3, 2);
    QTest::newRow("empty") << PL{} << 1.0 << QPointF(0, 0);
}

void TstGeoPolyline::projectHeight()
{
    QFETCH(PL, pline);
    QFETCH(double, h);
    QFETCH(QPointF, p);
    VERIFY_NEAR(geotools::pojectPoint_h(&pline, h), p);
}

// t is a fraction of the whole length. In the row "second segment" the length is 20, so 0.75 means
// 15, which is 5 past the corner at (10, 0).
void TstGeoPolyline::pointAtFraction_data()
{
    QTest::addColumn<PL>("pline");
    QTest::addColumn<double>("t");
    QTest::addColumn<QPointF>("p");
    const PL s{{0, 0}, {10, 0}};
    QTest::newRow("quarter") << s << 0.25 << QPointF(2.5, 0);
    // The two ends are treated differently: past the end the point stays at the last vertex, while
    // a negative t in the next row extends the line backward by 0.1 * 10 = 1.
    QTest::newRow("past the end") << s << 1.5 << QPointF(10, 0);
    QTest::newRow("backward extension") << s << -0.1 << QPointF(-1, 0);
    // The first segment has no direction to extend, so the backward extension must take it from
    // the first segment that has a length.
    QTest::newRow("zero-length first segment") << PL{{0, 0}, {0, 0}, {10, 0}} << -0.1 << QPointF(-1, 0);
    QTest::newRow("second segment") << PL{{0, 0}, {10, 0}, {10, 10}} << 0.75 << QPointF(10, 5);
    QTest::newRow("empty") << PL{} << 0.5 << QPointF(0, 0);
}

void TstGeoPolyline::pointAtFraction()
{
    QFETCH(PL, pline);
    QFETCH(double, t);
    QFETCH(QPointF, p);
    VERIFY_NEAR(geotools::PointAtPline(&pline, t), p);
}

// PointAtPline_2 also hands back the segment on which the point lies. Fraction 0 gives the first
// segment, and a fraction past the end gives the last point together with the last segment.
void TstGeoPolyline::pointAtFractionSegment()
{
    const PL pl{{0, 0}, {10, 0}, {10, 10}};
    QLineF seg;
    VERIFY_NEAR(geotools::PointAtPline_2(&pl, 0, seg), QPointF(0, 0));
    QCOMPARE(seg, QLineF(0, 0, 10, 0));
    VERIFY_NEAR(geotools::PointAtPline_2(&pl, 0.75, seg), QPointF(10, 5));
    QCOMPARE(seg, QLineF(10, 0, 10, 10));
    VERIFY_NEAR(geotools::PointAtPline_2(&pl, 1.5, seg), QPointF(10, 10));
    QCOMPARE(seg, QLineF(10, 0, 10, 10));
    // One point: no segment to give, seg stays.
    seg = QLineF(1, 2, 3, 4);
    const PL one{{5, 5}};
    VERIFY_NEAR(geotools::PointAtPline_2(&one, 1, seg), QPointF(5, 5));
    QCOMPARE(seg, QLineF(1, 2, 3, 4));
}

void TstGeoPolyline::lengths()
{
    const PL pl{{0, 0}, {10, 0}, {10, 10}};
    // The length is available through a pointer and through a reference; both forms are checked.
    QCOMPARE(geotools::polylineLenth(&pl), 20.0);
    QCOMPARE(geotools::polylineLenth(pl), 20.0);
    QCOMPARE(geotools::polylineLenthAtPoint(&pl, QPointF(10, 5)), 15.0);
    QCOMPARE(geotools::polylineLenthAtPoint(&pl, QPointF(0, 0)), 0.0);
    QCOMPARE(geotools::polylineLenthAtPoint(&pl, QPointF(10, 10)), 20.0);
    // The point is off the line and gives -1, since 0 is already the valid length at the first
    // point. The empty line below gives -1 as well.
    QCOMPARE(geotools::polylineLenthAtPoint(&pl, QPointF(5, 1)), -1.0);
    const PL empty;
    QCOMPARE(geotools::polylineLenthAtPoint(&empty, QPointF(0, 0)), -1.0);

    // The segments are 5 and 6 long, so the lengths up to the three vertices are 0, 5 and 11.
    const PL p3{{0, 0}, {3, 4}, {3, 10}};
    QCOMPARE(geotools::polylineLenthAtIp(&p3, 0), 0.0);
    QCOMPARE(geotools::polylineLenthAtIp(&p3, 1), 5.0);
    QCOMPARE(geotools::polylineLenthAtIp(&p3, 2), 11.0);
    QCOMPARE(geotools::polylineLenthAtIp(&p3, 3), 0.0);  // no such vertex
}

void TstGeoPolyline::angleAt()
{
    const PL pl{{0, 0}, {10, 0}, {10, 10}};
    // A quarter of the length 20 lies on the horizontal segment. The vertical one has the angle
    // -90, the value that the row "lineAngle vertical" expects as well.
    QCOMPARE(geotools::angleAtPline(&pl, 0.25), 0.0);
    QCOMPARE(geotools::angleAtPline(&pl, 0.5), -90.0);  // at the vertex: the following segment
    QCOMPARE(geotools::angleAtPline(&pl, 1.0), 0.0);    // nothing strictly beyond the end
}

void TstGeoPolyline::simplePolyline_data()
{
    QTest::addColumn<PL>("pline");
    QTest::addColumn<bool>("simple");
    QTest::addColumn<QLineF>("failing");
    // The ends run from x = 0 to x = 10, so a step back from 5 to 4 breaks the direction, and that
    // segment is the one to be reported.
    QTest::newRow("runs back") << PL{{0, 0}, {5, 1}, {4, 2}, {10, 3}} << false << QLineF(5, 1, 4, 2);
    QTest::newRow("vertical step") << PL{{0, 0}, {5, 1}, {5, 2}, {10, 3}} << true << QLineF();
    QTest::newRow("leftward, steady") << PL{{10, 0}, {5, 1}, {0, 2}} << true << QLineF();
    QTest::newRow("repeated point") << PL{{0, 0}, {5, 1}, {5, 1}, {10, 3}} << true << QLineF();
    // First and last x are equal, so there is no overall direction that a segment could run
    // against, and the line counts as simple although it turns back.
    QTest::newRow("ends at one x") << PL{{0, 0}, {5, 1}, {0, 2}} << true << QLineF();
    QTest::newRow("single point") << PL{{0, 0}} << true << QLineF();
    QTest::newRow("empty") << PL{} << true << QLineF();
}

void TstGeoPolyline::simplePolyline()
{
    QFETCH(PL, pline);
    QFETCH(bool, simple);
    QFETCH(QLineF, failing);
    QCOMPARE(geotools::IsSimplePline(&pline), simple);
    QLineF seg;
    // Both functions must agree. For a simple line seg has to stay the null line it was created
    // as, which is what the passing rows expect.
    QCOMPARE(geotools::IsSimplePline_which(&pline, seg), simple);
    QCOMPARE(seg, failing);
}

void TstGeoPolyline::extremes()
{
    const PL empty;
    // An empty list gives 1e30 for a minimum and -1e30 for a maximum instead of an error, and the
    // index argument below keeps its 42. Callers have to treat these values as "no points".
    QCOMPARE(geotools::minY(empty), 1e30);
    QCOMPARE(geotools::maxX(empty), -1e30);
    int i = 42;
    QCOMPARE(geotools::minX(empty, i), 1e30);
    QCOMPARE(i, 42);
    QCOMPARE(geotools::idOfminY(empty), -1);

    const PL pts{{2, 3}, {-1, 1}, {4, 1}, {-1, 7}};
    // Height 1 occurs at indices 1 and 2; the first of them is expected.
    QCOMPARE(geotools::idOfminY(PL{{0, 3}, {1, 1}, {2, 1}}), 1);
    QCOMPARE(geotools::minX(pts), -1.0);
    QCOMPARE(geotools::maxX(pts), 4.0);
    QCOMPARE(geotools::minY(pts), 1.0);
    QCOMPARE(geotools::maxY(pts), 7.0);
    QCOMPARE(geotools::polylineMinY(&pts), 1.0);
    QCOMPARE(geotools::polylineMaxY(&pts), 7.0);
    QCOMPARE(geotools::minX(pts, i), -1.0);
    QCOMPARE(i, 1);  // first of equal values
    QCOMPARE(geotools::minY(pts, i), 1.0);
    QCOMPARE(i, 1);
    double lo = 0, hi = 0;
    geotools::minmaxInList({3, -2, 8, 0}, lo, hi);
    QCOMPARE(lo, -2.0);
    QCOMPARE(hi, 8.0);
    // The earlier results are overwritten, and afterwards lo is greater than hi, which no list
    // with ordinary values would give.
    geotools::minmaxInList({}, lo, hi);
    QCOMPARE(lo, 1e30);
    QCOMPARE(hi, -1e30);
}

void TstGeoPolyline::zoneLookup()
{
    // The zones overlap: (3, 3) lies in all three, (4.5, 3) in the first and third, and (8, 8) in
    // the first alone. Among the zones that hold the point, the one with the least value is
    // chosen.
    const QList<QVector<QPointF>> zones{
        {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
        {{2, 2}, {4, 2}, {4, 4}, {2, 4}},
        {{2, 2}, {5, 2}, {5, 5}, {2, 5}},
    };
    const QList<double> values{100, 4, 9};
    QCOMPARE(geotools::zoneId(&zones, &values, QPointF(3, 3)), 1);   // least value
    QCOMPARE(geotools::zoneId(&zones, &values, QPointF(4.5, 3)), 2);
    QCOMPARE(geotools::zoneId(&zones, &values, QPointF(8, 8)), 0);
    QCOMPARE(geotools::zoneId(&zones, &values, QPointF(20, 8)), -1);
    // The value 0 takes zone 1 out of the choice. If it merely counted as the least value, zone 1
    // would win again; instead 9 beats 100 and zone 2 is expected.
    const QList<double> excluded{100, 0, 9};
    QCOMPARE(geotools::zoneId(&zones, &excluded, QPointF(3, 3)), 2);
    // Fewer values than zones: zones without a value are not chosen.
    const QList<double> short_{100, 4};
    QCOMPARE(geotools::zoneId(&zones, &short_, QPointF(4.5, 3)), 0);
    const QList<double> none;
    QCOMPARE(geotools::zoneId(&zones, &none, QPointF(3, 3)), -1);
}

void TstGeoPolyline::contourLabels()
{
    const PL line{{0, 0}, {10, 0}};
    QPointF pos(-9, -9);
    double angle = 99;
    // The expected positions here and below, (9, 0) and (0, 3), fit samples one unit apart on a
    // line of length 10.
    geotools::findContourLabelPos(&line, QPointF(10, 0), pos, angle);
    VERIFY_NEAR(pos, QPointF(9, 0));  // the last point is never a sample
    QCOMPARE(angle, 0.0);

    const PL vertical{{0, 0}, {0, 10}};
    geotools::findContourLabelPos(&vertical, QPointF(1, 3.2), pos, angle);
    VERIFY_NEAR(pos, QPointF(0, 3));
    QCOMPARE(angle, -90.0);
    // The same position as before, but the angle comes as 270 instead of -90: one direction in two
    // forms, so callers cannot swap the two functions if they compare angles.
    geotools::findContourLabelPos_2(&vertical, QPointF(1, 3.2), pos, angle);
    VERIFY_NEAR(pos, QPointF(0, 3));
    QCOMPARE(angle, 270.0);

    // The label is 20 long and the line only 10, so it cannot be centred and starts at the left
    // end of the line.
    geotools::setContourLabelPos(&line, 20, pos, angle);
    QCOMPARE(pos, QPointF(0, 0));
    QCOMPARE(angle, 0.0);
    const PL leftward{{10, 0}, {0, 0}};
    geotools::setContourLabelPos(&leftward, 20, pos, angle);
    QCOMPARE(pos, QPointF(0, 0));  // the last point, the label's left end
    QCOMPARE(angle, 0.0);
    for (const PL& l : {line, leftward}) {
        // A label of length 2 on a line of length 10 leaves 8 free, 4 on each side, so it starts
        // at x = 4. For the leftward line the position is the same, because the label is placed by
        // its left end.
        geotools::setContourLabelPos(&l, 2, pos, angle);
        VERIFY_NEAR(pos, QPointF(4, 0));
        QCOMPARE(angle, 0.0);
        geotools::setContourLabelPos_new(&l, pos, angle);
        VERIFY_NEAR(pos, QPointF(4.9, 0));
    }
    // Too short to hold a label: nothing changes.
    const PL one{{3, 3}};
    pos = QPointF(-9, -9);
    angle = 99;
    geotools::setContourLabelPos(&one, 2, pos, angle);
    geotools::findContourLabelPos(&one, QPointF(0, 0), pos, angle);
    QCOMPARE(pos, QPointF(-9, -9));
    QCOMPARE(angle, 99.0);
}

// ===========================================================================
// Point-list utilities, crossings and 1-D meshing

class TstGeoCrossings : public QObject
{
    Q_OBJECT
private slots:
    void listUtilities();
    void transformLists();
    void arcLine();
    void thinning();
    void insertAtY_data();
    void insertAtY();
    void insertAtX();
    void x2yValues_data();
    void x2yValues();
    void x2ySegments();
    void crossings_data();
    void crossings();
    void mesh1d_data();
    void mesh1d();
    void meshCapped();
    void polylineMesh();
};

void TstGeoCrossings::listUtilities()
{
    // The first point has x = 5 and the last x = 3, so the line runs leftward and is reversed,
    // although its middle point lies further left than both. The list b below begins and ends at x
    // = 0 and stays as it is.
    PL a{{5, 0}, {0, 1}, {3, 2}};
    geotools::xDirection(&a);
    QCOMPARE(a, (PL{{3, 2}, {0, 1}, {5, 0}}));
    PL b{{0, 0}, {5, 1}, {0, 2}};
    geotools::xDirection(&b);
    QCOMPARE(b, (PL{{0, 0}, {5, 1}, {0, 2}}));
    // xDirection_1 aims the other way: the line now runs from 3 to 5 and is turned back to run
    // leftward.
    geotools::xDirection_1(&a);
    QCOMPARE(a, (PL{{5, 0}, {0, 1}, {3, 2}}));
    PL empty;
    geotools::xDirection(&empty);
    geotools::xDirection_1(&empty);
    QVERIFY(empty.isEmpty());

    QList<double> d{3, 1, 2};
    geotools::sortlist_double(&d, false);
    QCOMPARE(d, (QList<double>{3, 2, 1}));
    geotools::sortlist_double(&d, true);
    QCOMPARE(d, (QList<double>{1, 2, 3}));
    // The value 4 appears twice and must still do so after sorting.
    QList<int> n{4, -1, 4, 0};
    geotools::sortlist_int(&n, true);
    QCOMPARE(n, (QList<int>{-1, 0, 4, 4}));
    // reverseList and reverseVector do the same to a list, so the second call brings back the
    // sorted order.
    geotools::reverseList(&n);
    QCOMPARE(n, (QList<int>{4, 4, 0, -1}));
    geotools::reverseVector(&n);
    QCOMPARE(n, (QList<int>{-1, 0, 4, 4}));
    PL r{{1, 1}, {2, 2}};
    geotools::reverseList(&r);
    QCOMPARE(r, (PL{{2, 2}, {1, 1}}));
}

void TstGeoCrossings::transformLists()
{
    // The steps form a chain: each one starts from the result of the step before, so changing one
    // expected value shifts those that follow.
    PL pts{{1, 1}, {3, 2}};
    geotools::MirrorPoints(QLineF(0, 0, 10, 0), pts);
    VERIFY_NEAR(pts, (PL{{1, -1}, {3, -2}}));
    geotools::RotatePoints(QPointF(1, -1), 90, pts);
    // The centre stays; (2,-1) from it turns to (-1,-2).
    VERIFY_NEAR(pts, (PL{{1, -1}, {0, -3}}));
    // Each offset from (1, 1) is doubled: (0, -3) is (-1, -4) away, which becomes (-2, -8) and
    // lands on (-1, -7).
    geotools::scalePoints(QPointF(1, 1), 2, pts);
    VERIFY_NEAR(pts, (PL{{1, -3}, {-1, -7}}));
    geotools::scalePoints2(QPointF(0, 0), 0.5, -1, pts);
    VERIFY_NEAR(pts, (PL{{0.5, 3}, {-0.5, 7}}));
}

void TstGeoCrossings::arcLine()
{
    const double h = std::sqrt(0.5);
    // The arguments are centre, radius, start and end angle, and the number of points. Three
    // points stand at 0, 45 and 90 degrees, and positive angles lead to negative y.
    VERIFY_NEAR(geotools::ArcLine(QPointF(0, 0), 1, 0, 90, 3), (PL{{1, 0}, {h, -h}, {0, -1}}));
    VERIFY_NEAR(geotools::ArcLine(QPointF(2, 1), 2, 180, 0, 2), (PL{{0, 1}, {4, 1}}));
    QVERIFY(geotools::ArcLine(QPointF(0, 0), 1, 0, 90, 0).isEmpty());
    // A single point leaves no step between points to work out; the start angle 90 gives (0, -1).
    VERIFY_NEAR(geotools::ArcLine(QPointF(0, 0), 1, 90, 180, 1), (PL{{0, -1}}));  // start point
}

void TstGeoCrossings::thinning()
{
    PL same(5, QPointF(2, 3));
    geotools::formatPointList(&same);
    QCOMPARE(same, (PL{{2, 3}}));
    // The later (0, 0) equals an earlier point but not its direct neighbour, so it stays. A line
    // may pass through the same place twice.
    PL mixed{{0, 0}, {0, 0}, {1, 0}, {0, 0}, {1, 0}, {1, 0}};
    geotools::formatPointList(&mixed);
    QCOMPARE(mixed, (PL{{0, 0}, {1, 0}, {0, 0}, {1, 0}}));  // only consecutive ones go

    geotools::SnapDispScope snap(1e-5);
    // The last point is 9e-6 from the first one, with (1, 0) between them. removeCoinPoint drops
    // it all the same, so unlike formatPointList it does not look at neighbours alone.
    PL close{{0, 0}, {0.000005, 0}, {1, 0}, {0, 0.000009}};
    geotools::removeCoinPoint(&close);
    QCOMPARE(close, (PL{{0, 0}, {1, 0}}));
    // The second point is 8e-6 from the first and goes. The third is just as close to the removed
    // point but 1.6e-5 from the first, so it stays.
    PL chain{{0, 0}, {0.000008, 0}, {0.000016, 0}};
    geotools::removeCoinPoint(&chain);
    QCOMPARE(chain, (PL{{0, 0}, {0.000016, 0}}));  // measured from the survivor
}

void TstGeoCrossings::insertAtY_data()
{
    QTest::addColumn<PL>("pline");
    QTest::addColumn<double>("y");
    QTest::addColumn<PL>("result");
    const PL diag{{0, 0}, {2, 2}};
    QTest::newRow("middle") << diag << 1.0 << PL{{0, 0}, {1, 1}, {2, 2}};
    QTest::newRow("on the first vertex") << diag << 0.0 << diag;
    QTest::newRow("on the last vertex") << diag << 2.0 << diag;
    // The crossing would be (0.00005, 0.00005), about 0.00007 from the first vertex, so no point
    // is added.
    QTest::newRow("closer than 0.0001 to a vertex") << diag << 0.00005 << diag;
    // Both crossings must be found and put in their places along the line, though the first
    // insertion shifts the index of everything behind it.
    QTest::newRow("zigzag, two crossings") << PL{{0, 0}, {1, 2}, {2, 0}} << 1.0
                                           << PL{{0, 0}, {0.5, 1}, {1, 2}, {1.5, 1}, {2, 0}};
    // A segment lying at the height itself has no single crossing, so nothing is inserted.
    QTest::newRow("horizontal segment skipped") << PL{{0, 1}, {2, 1}} << 1.0 << PL{{0, 1}, {2, 1}};
    QTest::newRow("single point") << PL{{0, 1}} << 1.0 << PL{{0, 1}};
}

void TstGeoCrossings::insertAtY()
{
    QFETCH(PL, pline);
    QFETCH(double, y);
    QFETCH(PL, result);
    geotools::polylineInsertPointAtY(pline, y);
    VERIFY_NEAR(pline, result);
}

void TstGeoCrossings::insertAtX()
{
    // x = 2 meets the line at a vertex and along the whole vertical segment; neither gives a new
    // point.
    PL corner{{0, 0}, {2, 0}, {2, 2}};
    geotools::polylineInsertPointAtX(corner, 2);
    QCOMPARE(corner, (PL{{0, 0}, {2, 0}, {2, 2}}));
    geotools::polylineInsertPointAtX(corner, 0.5);
    VERIFY_NEAR(corner, (PL{{0, 0}, {0.5, 0}, {2, 0}, {2, 2}}));

    // The x of each vertex is used as a cut. Here x = 2, from the last vertex, cuts the base at
    // (2, 0), while 0 and 4 fall on vertices that are already there.
    PL tri{{0, 0}, {4, 0}, {2, 3}};
    geotools::polylineInsertPointAtXs(tri);
    VERIFY_NEAR(tri, (PL{{0, 0}, {2, 0}, {4, 0}, {2, 3}}));
}

void TstGeoCrossings::x2yValues_data()
{
    QTest::addColumn<PL>("pline");
    QTest::addColumn<double>("x");
    QTest::addColumn<QList<double>>("ys");
    const PL vee{{0, 2}, {1, 0}, {2, 2}};
    QTest::newRow("one segment") << vee << 0.5 << QList<double>{1};
    // The vertex belongs to two segments but must be reported once.
    QTest::newRow("on the vertex") << vee << 1.0 << QList<double>{0};
    QTest::newRow("outside") << vee << 3.0 << QList<double>{};
    const PL square{{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}};
    QTest::newRow("closed square") << square << 1.0 << QList<double>{0, 2};
    // The line x = 0 runs along a whole side, and (0, 0) is both first and last point. Heights 0
    // and 2 are still expected once each.
    QTest::newRow("square side: vertices once") << square << 0.0 << QList<double>{0, 2};
    // Two crossings 0.000004 apart at x = 1: the lower one stays.
    QTest::newRow("close crossings merged") << PL{{0, 0}, {2, 2}, {2, 1.000004}, {0, 1.000004}} << 1.0
                                            << QList<double>{1};
    // Walking along the line meets the heights 5, -1 and 1 in that order, so the result has to be
    // sorted.
    QTest::newRow("sorted ascending") << PL{{0, 5}, {2, 5}, {2, -1}, {0, -1}, {0, 1}, {2, 1}} << 1.0
                                      << QList<double>{-1, 1, 5};
}

void TstGeoCrossings::x2yValues()
{
    QFETCH(PL, pline);
    QFETCH(double, x);
    QFETCH(QList<double>, ys);
    // The 123 must be gone afterwards, which shows that the function clears the list it is given.
    // The second call below starts from the first one's result for the same reason.
    QList<double> got{123};
    geotools::x2yOnPolyline(&pline, x, &got);
    VERIFY_NEAR(got, ys);
    // The same with x and y exchanged.
    PL swapped;
    for (const QPointF& p : pline)
        swapped.append(QPointF(p.y(), p.x()));
    geotools::y2xOnPolyline(&swapped, x, &got);
    VERIFY_NEAR(got, ys);
}

void TstGeoCrossings::x2ySegments()
{
    // The crossings that x2yOnPolyline merges stay apart here.
    const PL pts{{0, 0}, {2, 2}, {2, 1.000004}, {0, 1.000004}, {1, 7}, {5, 5}};
    // The numbers are indices into pts. At x = 1 the segment {0, 1} gives 1 and {2, 3} gives
    // 1.000004, while {1, 2} stands at x = 2 and is not met.
    const QList<GvSegment> segs{{0, 1}, {2, 3}, {1, 2}};
    QList<double> ys{123};
    geotools::x2yOnSegments(&pts, &segs, 1, &ys);
    VERIFY_NEAR(ys, (QList<double>{1, 1.000004, 7}));  // point 4 counts without a segment

    // A segment naming a point outside the list is passed over.
    const QList<GvSegment> bad{{0, 9}, {-1, 1}, {0, 1}};
    geotools::x2yOnSegments(&pts, &bad, 1.5, &ys);
    VERIFY_NEAR(ys, (QList<double>{1.5}));
}

void TstGeoCrossings::crossings_data()
{
    QTest::addColumn<PL>("a");
    QTest::addColumn<PL>("b");
    QTest::addColumn<PL>("meet");
    // Two diagonals crossing inside both segments, with no vertex at the meeting point.
    QTest::newRow("X") << PL{{0, 0}, {2, 2}} << PL{{0, 2}, {2, 0}} << PL{{1, 1}};
    QTest::newRow("vertex and two crossings found once")
        << PL{{0, 0}, {1, 1}, {2, 0}} << PL{{0, 1}, {2, 1}} << PL{{1, 1}};
    QTest::newRow("vertex on two segments once")
        << PL{{1, 1}, {1, 3}} << PL{{0, 1}, {1, 1}, {2, 1}} << PL{{1, 1}};
    QTest::newRow("collinear overlap: vertices only")
        << PL{{0, 0}, {2, 0}} << PL{{1, 0}, {3, 0}} << PL{{2, 0}, {1, 0}};
    QTest::newRow("apart") << PL{{0, 0}, {1, 0}} << PL{{0, 1}, {1, 1}} << PL{};
    QTest::newRow("crossings in b's segment order")
        << PL{{0, 0}, {4, 0}} << PL{{3, -1}, {3, 1}, {1, 1}, {1, -1}} << PL{{3, 0}, {1, 0}};
}

void TstGeoCrossings::crossings()
{
    QFETCH(PL, a);
    QFETCH(PL, b);
    QFETCH(PL, meet);
    geotools::SnapDispScope snap(1e-5);
    // The points are compared in order, so the rows also fix the order of the result: in the
    // overlap row the vertex of a comes before that of b, and in the last row (3, 0) comes first
    // because b meets it first.
    VERIFY_NEAR(geotools::plineXpline(&a, &b), meet);
}

void TstGeoCrossings::mesh1d_data()
{
    QTest::addColumn<QList<double>>("coordinates");
    QTest::addColumn<double>("size");
    QTest::addColumn<QList<double>>("result");
    // An interval is cut into the whole part of length/size plus one equal pieces. 10/3 gives 3 +
    // 1 = 4 pieces of 2.5, and 9/3 also gives 3 + 1, hence 2.25 in the next row.
    QTest::newRow("10 by 3: four pieces") << QList<double>{0, 10} << 3.0 << QList<double>{0, 2.5, 5, 7.5, 10};
    QTest::newRow("9 by 3: one piece more") << QList<double>{0, 9} << 3.0 << QList<double>{0, 2.25, 4.5, 6.75, 9};
    QTest::newRow("shorter than size") << QList<double>{0, 2} << 3.0 << QList<double>{0, 2};
    // The interval of 0.0005 is dropped together with its start 0. The remaining 4.9995 gives 4 +
    // 1 pieces of 0.9999, the first ending at 1.0004.
    QTest::newRow("short first interval dropped") << QList<double>{0, 0.0005, 5} << 1.0
                                                  << QList<double>{0.0005, 1.0004, 2.0003, 3.0002, 4.0001, 5};
    QTest::newRow("two intervals") << QList<double>{0, 1, 3} << 1.0 << QList<double>{0, 0.5, 1, 1.6666666666666667,
                                                                                       2.3333333333333333, 3};
    // A step down is not meshed, so just the first value remains.
    QTest::newRow("backward") << QList<double>{10, 0} << 1.0 << QList<double>{0};
    QTest::newRow("single value") << QList<double>{4} << 1.0 << QList<double>{4};
    QTest::newRow("empty") << QList<double>{} << 1.0 << QList<double>{};
    // A size that is not positive cannot cut anything, and the coordinates come back unchanged.
    QTest::newRow("size zero") << QList<double>{0, 2, 5} << 0.0 << QList<double>{0, 2, 5};
    QTest::newRow("negative size") << QList<double>{0, 2} << -1.0 << QList<double>{0, 2};
    // 1/1e-12 asks for 1e12 pieces, too many for a 32-bit int; the coordinates are expected back
    // without any division.
    QTest::newRow("size beyond int range") << QList<double>{0, 1} << 1e-12 << QList<double>{0, 1};
}

void TstGeoCrossings::mesh1d()
{
    QFETCH(QList<double>, coordinates);
    QFETCH(double, size);
    QFETCH(QList<double>, result);
    VERIFY_NEAR(geotools::mesh1d(coordinates, size), result);
}

void TstGeoCrossings::meshCapped()
{
    // Size 1e-5 over a length of 1000 asks for 1e8 points: the pieces are
    // made longer, evenly, and the caller learns of it.
    bool capped = false;
    const QList<double> xs = geotools::mesh1d({0, 400, 1000}, 1e-5, &capped);
    QVERIFY(capped);
    // Three more than the bound are allowed, as many as there are given coordinates. The lower
    // limit in the next check makes sure that the pieces are not lengthened far beyond need.
    QVERIFY(xs.size() <= geotools::maxMeshPoints + 3);
    QVERIFY(xs.size() >= geotools::maxMeshPoints / 2);
    QCOMPARE(xs.first(), 0.0);
    QCOMPARE(xs.last(), 1000.0);
    // The given inner coordinate must survive as it is, since contains compares with ==.
    QVERIFY(xs.contains(400.0));
    // The longest piece that the bound justifies. Every step must be positive and no longer than
    // this, with a relative margin of 1e-9 for rounding.
    const double piece = 1000.0 / double(geotools::maxMeshPoints);
    for (qsizetype i = 1; i < xs.size(); ++i)
        QVERIFY(xs.at(i) > xs.at(i - 1) && xs.at(i) - xs.at(i - 1) <= piece * (1 + 1e-9));

    // The line is 600 + 800 = 1400 long, which asks for 1.4e8 points.
    const QList<QPointF> line = geotools::polylineMesh1d({{0, 0}, {600, 0}, {600, 800}}, 1e-5, &capped);
    QVERIFY(capped);
    QVERIFY(line.size() <= geotools::maxMeshPoints + 3);
    QCOMPARE(line.last(), QPointF(600, 800));

    // Sizes that ask for no more than the bound are left alone.
    QCOMPARE(geotools::mesh1d({0, 10}, 3, &capped).size(), 5);
    // capped was true from the calls above, so this also shows that the function writes false and
    // does not just leave the flag alone.
    QVERIFY(!capped);
    // 500/0.001 asks for about 500000 pieces. More than 400000 values and a false flag show that a
    // mesh this large is still built at the requested size.
    QVERIFY(geotools::mesh1d({0, 500}, 0.001, &capped).size() > 400000);
    QVERIFY(!capped);
    QCOMPARE(geotools::polylineMesh1d({{0, 0}, {4, 0}}, 2, &capped).size(), 4);
    QVERIFY(!capped);
}

void TstGeoCrossings::polylineMesh()
{
    // Each segment is cut by the rule of mesh1d: length 4 with size 2 gives 3 pieces of 4/3, and
    // length 3 gives 2 pieces of 1.5. The corner (4, 0) appears once.
    const double third = 4.0 / 3;
    VERIFY_NEAR(geotools::polylineMesh1d({{0, 0}, {4, 0}, {4, 3}}, 2),
                (PL{{0, 0}, {third, 0}, {2 * third, 0}, {4, 0}, {4, 1.5}, {4, 3}}));
    // The first segment, 0.0005 long, is dropped with its start point, as in the row "short first
    // interval dropped".
    VERIFY_NEAR(geotools::polylineMesh1d({{0, 0}, {0, 0.0005}, {0, 1}}, 10), (PL{{0, 0.0005}, {0, 1}}));
    QVERIFY(geotools::polylineMesh1d({}, 1).isEmpty());

    // The coordinate of a vertex is the length of the line up to it, the same 0, 5 and 11 that
    // polylineLenthAtIp gives for these points.
    VERIFY_NEAR(geotools::polylineCoor1d({{0, 0}, {3, 4}, {3, 10}}), (QList<double>{0, 5, 11}));
    VERIFY_NEAR(geotools::polylineCoor1d({{7, 7}}), (QList<double>{0}));
}

// The .moc include below brings in the code that Qt's moc generates for Q_OBJECT classes defined
// in a .cpp file; it has to come after the class definitions.
GV_TEST_CLASS(TstGeo)
GV_TEST_CLASS(TstGeoPolyline)
GV_TEST_CLASS(TstGeoCrossings)
#include "tst_geotools.moc"
