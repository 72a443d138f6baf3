// The load set: force sums with their lines of action, segment resultants
// against the closed forms of a trapezoid, values along a polyline, the
// seismic distribution, ordering, report rows, the liquid-pressure line and
// the report tables.
#include "gvbcload.h"
#include "gvloadtools.h"
#include "gvtestregistry.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Moment about p of a linear load on one segment by the closed form of a
// trapezoid: resultant w L (a + b)/2 along the left normal, at the centroid
// L (a + 2b) / (3 (a + b)) from the start (h/3 (2a + b)/(a + b) from the end).
double trapezoidMoment(QLineF seg, double w, double a, double b, QPointF p)
{
    // Needs a segment with length and a + b other than 0, since both are divided by. For 0 to 10
    // over a level 2 m, F is 10 and d is 2 · 20 / 30 = 1.3333.
    const double L = seg.length();
    const QPointF n(-seg.dy() / L, seg.dx() / L);
    const double F = w * L * (a + b) / 2;
    const double d = L * (a + 2 * b) / (3 * (a + b));
    const QPointF at = seg.p1() + (seg.p2() - seg.p1()) * (d / L);
    const QPointF r = at - p;
    // The moment is x Fy - y Fx about p, positive counterclockwise, the sign that momentAt has to
    // share for the comparison to hold.
    return r.x() * F * n.y() - r.y() * F * n.x();
}

LoadOnPoint pointLoad(int type, int kind, double x, double y, double fx, double fy)
{
    LoadOnPoint p;
    p.type = type;
    p.kind = kind;
    p.x = x;
    p.y = y;
    p.fx = fx;
    p.fy = fy;
    return p;
}

// One segment with a normal load from a to b. The width stays at its default of 1 m, so the
// expected resultants are simply mean pressure times length.
LoadOnSegs segLoad(int type, QLineF seg, double a, double b)
{
    LoadOnSegs s;
    s.type = type;
    s.segments << seg;
    s.qnStart << a;
    s.qnEnd << b;
    s.qtStart << 0;
    s.qtEnd << 0;
    return s;
}

} // namespace

// Checks the force arithmetic on which the load sums rest: adding and subtracting with the moment
// kept, turning a force by sign or by angle, and what a copy and the printed text carry.
class TstForce2d : public QObject
{
    Q_OBJECT
private slots:
    void addKeepsMomentAndMakesCouple()
    {
        GvForce2d f;
        f.add(GvForce2d(0, 2, 10, 0, 0));
        QCOMPARE(f.fx, 10.0);
        QCOMPARE(f.y, 2.0);
        // The two forces cancel, so no line of action is left and y falls back to 0. Their moment
        // survives as a couple: -2 · 10 + 5 · 10 = 30.
        f.add(GvForce2d(0, 5, -10, 0, 0));
        QCOMPARE(f.fx, 0.0);
        QCOMPARE(f.y, 0.0);
        QCOMPARE(f.m, 30.0);

        // Random forces: the sum's moment about any point is the sum of moments.
        QRandomGenerator rng(7);
        // The seed is fixed, so every run adds the same 20 forces and a failure can be repeated.
        GvForce2d sum;
        double moments[3] = {0, 0, 0};
        // The three probes do not lie on one line. Two plane force systems with equal moments
        // about three such points are equivalent, so these checks cover the components as well as
        // the couple.
        const QPointF probes[3] = {{0, 0}, {3, -2}, {-7, 11}};
        for (int i = 0; i < 20; ++i) {
            const GvForce2d g(rng.bounded(20.0) - 10, rng.bounded(20.0) - 10, rng.bounded(20.0) - 10,
                              rng.bounded(20.0) - 10, rng.bounded(4.0) - 2);
            for (int k = 0; k < 3; ++k)
                moments[k] += g.momentAt(probes[k]);
            sum.add(g);
        }
        // The tolerance grows with the moment but keeps a floor of 1e-9, so that a moment near 0
        // does not demand an exact match.
        for (int k = 0; k < 3; ++k)
            QVERIFY(std::fabs(sum.momentAt(probes[k]) - moments[k]) < 1e-9 * (1 + std::fabs(moments[k])));
    }

    void subtractAndReverse()
    {
        GvForce2d f(1, 2, 3, 4, 5);
        // Taking away an equal force at the same point has to clear the couple too, not only the
        // two components.
        f.subtract(GvForce2d(1, 2, 3, 4, 5));
        QCOMPARE(f.fx, 0.0);
        QCOMPARE(f.fy, 0.0);
        QCOMPARE(f.m, 0.0);
    }

    void setDirectAndTurn()
    {
        GvForce2d f(0, 0, -3, 4, 2);
        // The x component is negative and the asked direction positive, so the whole force is
        // reversed: both components and the couple change sign together.
        f.setDirect_x(1);
        QCOMPARE(f.fx, 3.0);
        QCOMPARE(f.fy, -4.0);
        QCOMPARE(f.m, -2.0);
        GvForce2d g(0, 0, 0, 4, 2);
        // With no x component there is nothing to turn, and fy stays at 4 although the asked
        // direction is negative.
        g.setDirect_x(-1);
        QCOMPARE(g.fy, 4.0);

        GvForce2d t(0, 0, 1, 0, 0);
        // The unit force along x comes out as (0, -1), which is how it reads in axes turned 90°
        // counterclockwise. The test of makeRtfTable2_angle relies on the same sense.
        t.trans(90);
        QVERIFY(std::fabs(t.fx) < 1e-7);
        QVERIFY(std::fabs(t.fy + 1) < 1e-7);
    }

    void copyDropsTypeAndKind()
    {
        GvForce2d f(1, 2, 3, 4, 5);
        f.type = 9;
        f.kind = 2;
        f.name = QStringLiteral("a");
        const GvForce2d c = f.copy();
        QCOMPARE(c.name, QStringLiteral("a"));
        // The comparison is with a newly made force, so the test does not depend on which defaults
        // the type and kind have.
        QCOMPARE(c.type, GvForce2d().type);
        QCOMPARE(c.kind, GvForce2d().kind);
        // The text holds the given label and the five numbers; the force's own name "a" does not
        // appear in it.
        QCOMPARE(f.toString(QStringLiteral("F")), QStringLiteral("F,1,2,3,4,5"));
    }
};

// Checks segment loads from the single resultant up to the report row: first fixed cases, then
// random polylines against trapezoidMoment, then tangential values, short lists and the lookup at
// a point.
class TstLoadOnSegs : public QObject
{
    Q_OBJECT
private slots:
    void resultants_data()
    {
        QTest::addColumn<QLineF>("seg");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("fx");
        QTest::addColumn<double>("fy");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::newRow("level, uniform") << QLineF(0, 0, 2, 0) << 10.0 << 10.0 << 0.0 << 20.0 << 1.0 << 0.0;
        // The expected x is 0.666667 · 2 = 1.333334 and not 4/3. The two differ by about 7e-7,
        // more than the 1e-9 allowed in resultants(), so a change of that constant in the code
        // shows up here.
        QTest::newRow("level, triangle") << QLineF(0, 0, 2, 0) << 0.0 << 10.0 << 0.0 << 10.0 << 1.333334 << 0.0;
        // The left normal of an upward segment points to -x, hence -10 · 3 = -30. The force has no
        // y component, so its x coordinate reads 0.
        QTest::newRow("vertical, uniform") << QLineF(0, 0, 0, 3) << 10.0 << 10.0 << -30.0 << 0.0 << 0.0 << 1.5;
    }

    void resultants()
    {
        QFETCH(QLineF, seg);
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, fx);
        QFETCH(double, fy);
        QFETCH(double, x);
        QFETCH(double, y);
        // The load goes through toForce2d, so a one-segment sum is tested along with the segment
        // formula itself.
        const GvForce2d f = segLoad(7, seg, a, b).toForce2d();
        QVERIFY(std::fabs(f.fx - fx) < 1e-9);
        QVERIFY(std::fabs(f.fy - fy) < 1e-9);
        QVERIFY(std::fabs(f.x - x) < 1e-9);
        QVERIFY(std::fabs(f.y - y) < 1e-9);
    }

    // Random trapezoids on random polylines: moments about random points
    // match the closed form, to the rounding of two thirds to 0.666667.
    void trapezoidsAgainstClosedForm()
    {
        QRandomGenerator rng(25);
        for (int run = 0; run < 50; ++run) {
            LoadOnSegs load;
            load.width = 0.5 + rng.bounded(2.0);
            QPointF p(rng.bounded(10.0), rng.bounded(10.0));
            const int n = 1 + rng.bounded(4);
            for (int i = 0; i < n; ++i) {
                // Each segment starts where the last one ended and moves at most 4 m in x and in
                // y, which also limits the lever arms of the rounding error checked below.
                const QPointF q = p + QPointF(rng.bounded(8.0) - 4, rng.bounded(8.0) - 4);
                load.segments << QLineF(p, q);
                // Values from 1 up keep a + b above 0, which trapezoidMoment divides by.
                load.qnStart << 1 + rng.bounded(20.0);
                load.qnEnd << 1 + rng.bounded(20.0);
                load.qtStart << 0;
                load.qtEnd << 0;
                p = q;
            }
            const GvForce2d f = load.toForce2d();
            double fxSum = 0, fySum = 0;
            for (int i = 0; i < n; ++i) {
                const QLineF s = load.segments.at(i);
                // Force is mean value times length along (-dy, dx) / L, so the length cancels and
                // the components need only dx and dy.
                const double mean = load.width * (load.qnStart.at(i) + load.qnEnd.at(i)) / 2;
                fxSum += -s.dy() * mean;
                fySum += s.dx() * mean;
            }
            QVERIFY(std::fabs(f.fx - fxSum) < 1e-9 * (1 + std::fabs(fxSum)));
            QVERIFY(std::fabs(f.fy - fySum) < 1e-9 * (1 + std::fabs(fySum)));
            for (int probe = 0; probe < 3; ++probe) {
                const QPointF o(rng.bounded(40.0) - 20, rng.bounded(40.0) - 20);
                double closed = 0;
                for (int i = 0; i < n; ++i)
                    closed += trapezoidMoment(load.segments.at(i), load.width, load.qnStart.at(i),
                                              load.qnEnd.at(i), o);
                // The rounded two thirds is off by 3.3e-7, which moves a triangular part by up to
                // 1.3e-6 m in x or y on these segments. The components have no such error, hence
                // their tighter 1e-9 above.
                QVERIFY2(std::fabs(f.momentAt(o) - closed) < 1e-5 * (1 + std::fabs(closed)),
                         qPrintable(QStringLiteral("%1 vs %2").arg(f.momentAt(o)).arg(closed)));
            }
        }
    }

    // The segment (3, 4) is 5 m long, so 2 kPa along it gives 10 kN, split as 6 and 8 in the
    // direction of the segment.
    void tangentialValuesActAlong()
    {
        LoadOnSegs s;
        s.segments << QLineF(0, 0, 3, 4);
        s.qnStart << 0;
        s.qnEnd << 0;
        s.qtStart << 2;
        s.qtEnd << 2;
        const GvForce2d f = s.toForce2d();
        QVERIFY(std::fabs(f.fx - 6) < 1e-12);
        QVERIFY(std::fabs(f.fy - 8) < 1e-12);
    }

    void raggedListsAndZeroSegments()
    {
        LoadOnSegs s;
        // The first segment carries 10 · 2 = 20 at x = 1. The second has no length, so its 99 must
        // not count, and the third has no entries and reads as 0.
        s.segments << QLineF(0, 0, 2, 0) << QLineF(2, 0, 2, 0) << QLineF(2, 0, 4, 0);
        s.qnStart << 10 << 99;
        s.qnEnd << 10;
        const GvForce2d f = s.toForce2d();
        QCOMPARE(f.fy, 20.0);
        QCOMPARE(f.x, 1.0);
    }

    void atPoint()
    {
        LoadOnSegs s;
        s.segments << QLineF(0, 0, 1, 0) << QLineF(1, 0, 1, 0) << QLineF(1, 0, 2, 0);
        s.qnStart << 0 << 50 << 1;
        s.qnEnd << 0 << 50 << 3;
        s.qtStart << 0 << 0 << 4;
        s.qtEnd << 0 << 0 << 8;
        double qn = -1, qt = -1, d = -1;
        // The point lies halfway along the third segment: qn = 1 + 0.5 · 2 = 2, qt = 4 + 0.5 · 4 =
        // 6, and the distance is 1 + 0.5. The zero-length segment between adds neither distance
        // nor its 50.
        QVERIFY(LoadOnSegs::AtPoint(s, 1.5, 0, qn, qt, d));
        QCOMPARE(qn, 2.0);
        QCOMPARE(qt, 6.0);
        QCOMPARE(d, 1.5);
        // Values that no lookup here would return make it visible if a miss writes to its outputs.
        qn = qt = d = -7;
        QVERIFY(!LoadOnSegs::AtPoint(s, 1.5, 0.5, qn, qt, d));
        QCOMPARE(qn, -7.0);
        QCOMPARE(d, -7.0);
    }

    void tableRows()
    {
        LoadOnSegs s = segLoad(7, QLineF(0, 0, 2, 0), 10, 10);
        s.note = QStringLiteral("n");
        // The missing name prints as "^"; the force of 20 stands at x = 1, and the acting width of
        // 1.00 comes before the note.
        QCOMPARE(s.toTableRow(3), QStringLiteral("3,分布力,^,1.00,0.00,0.00,20.00,1.00,n"));
        QCOMPARE(LoadOnSegs::tableHead(), QStringLiteral("id,类型,名称,x,y,Fx(KN),Fy(KN),作用宽度(m),说明"));
    }
};

// Checks the load set as a container: the seismic distribution, clearing, the search for numbers
// that are not finite, sorting, type names and the line of liquid pressure.
class TstBcLoad : public QObject
{
    Q_OBJECT
private slots:
    void ai_data()
    {
        QTest::addColumn<double>("h");
        QTest::addColumn<double>("ai");
        QTest::newRow("below") << -5.0 << 1.0;
        // The line runs from (0, 1) to (10, 2), so 5 gives 1.5. Heights outside it take the value
        // of the nearer end instead of running on along the slope.
        QTest::newRow("between") << 5.0 << 1.5;
        QTest::newRow("above") << 20.0 << 2.0;
        QTest::newRow("on a point") << 10.0 << 2.0;
    }

    void ai()
    {
        QFETCH(double, h);
        QFETCH(double, ai);
        GvBcLoad up;
        // Without a distribution line the factor is 1 at each of the heights.
        QCOMPARE(up.getAi(h), 1.0);
        up.aiLine << QPointF(0, 1.0) << QPointF(10, 2.0);
        QCOMPARE(up.getAi(h), ai);
        GvBcLoad down;
        down.aiLine << QPointF(10, 2.0) << QPointF(0, 1.0);
        QCOMPARE(down.getAi(h), ai);
        // getAi leaves the stored line itself in ascending order, so a caller that goes by the
        // order in which the points were entered must not expect it afterwards.
        QCOMPARE(down.aiLine.first(), QPointF(0, 1.0));
    }

    void clearKeepsSeismic()
    {
        GvBcLoad l;
        l.seismicCoef = 0.1;
        l.aiLine << QPointF(0, 1);
        l.pointLoads << pointLoad(1, 0, 0, 0, 1, 1);
        l.segLoads << segLoad(7, QLineF(0, 0, 1, 0), 1, 1);
        l.refuse(QStringLiteral("refused"));
        // The loads and the refusals go, while the seismic coefficient and the distribution line
        // count as settings and stay.
        l.clear();
        QVERIFY(l.pointLoads.isEmpty());
        QVERIFY(l.segLoads.isEmpty());
        QVERIFY(l.refusals.isEmpty());
        QCOMPARE(l.seismicCoef, 0.1);
        QCOMPARE(l.aiLine.size(), 1);
    }

    // A number that is none anywhere in a load is named with its load;
    // finite loads pass.
    void nonFiniteValueNamed_data()
    {
        QTest::addColumn<int>("where");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all finite") << 0 << QString();
        QTest::newRow("a point load's Fy") << 1 << QStringLiteral("自重\"块\": Fy=nan");
        QTest::newRow("a segment load's end value") << 2 << QStringLiteral("扬压力: 荷载值=inf");
        QTest::newRow("a segment's end") << 3 << QStringLiteral("土压力: 坐标=nan");
        QTest::newRow("a segment load's width") << 4 << QStringLiteral("土压力: 作用宽度=-inf");
        QTest::newRow("the distribution line") << 5 << QStringLiteral("加速度分布图形: 高程,ai=nan");
    }

    void nonFiniteValueNamed()
    {
        QFETCH(int, where);
        QFETCH(QString, expected);
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        GvBcLoad l;
        l.pointLoads << pointLoad(0, 0, 1, 2, 0, -10);
        l.pointLoads.last().name = QStringLiteral("块");
        l.segLoads << segLoad(10, QLineF(0, 0, 4, 0), 20, 20) << segLoad(11, QLineF(4, 0, 4, 5), 30, 0);
        l.aiLine << QPointF(0, 1) << QPointF(10, 2);
        // Each case spoils one number in a set that is otherwise finite, so the text found can
        // only come from that number; case 0 changes nothing.
        switch (where) {
        case 1: l.pointLoads[0].fy = nan; break;
        case 2: l.segLoads[0].qnEnd[0] = inf; break;
        case 3: l.segLoads[1].segments[0].setP2(QPointF(4, nan)); break;
        case 4: l.segLoads[1].width = -inf; break;
        case 5: l.aiLine[1].setY(nan); break;
        default: break;
        }
        const QString found = l.nonFiniteValue();
        QVERIFY2(found.startsWith(expected), qPrintable(found));
        // Every string starts with the empty one, so for the finite set the check above would pass
        // whatever was found. This line makes sure that nothing was reported.
        QCOMPARE(found.isEmpty(), expected.isEmpty());
    }

    void sortByType()
    {
        GvBcLoad l;
        for (int t : {7, 1, 1, 0})
            l.pointLoads << pointLoad(t, 0, 0, 0, 0, 0);
        l.pointLoads[1].name = QStringLiteral("first one");
        for (int t : {9, 2})
            l.segLoads << segLoad(t, QLineF(0, 0, 1, 0), 1, 1);
        // Point loads and segment loads are sorted each within their own list: 7, 1, 1, 0 becomes
        // 0, 1, 1, 7, and 9, 2 becomes 2, 9.
        l.sortByType();
        QList<int> types;
        for (const LoadOnPoint& p : l.pointLoads)
            types << p.type;
        QCOMPARE(types, QList<int>({0, 1, 1, 7}));
        QCOMPARE(l.segLoads.first().type, 2);
    }

    void names()
    {
        QCOMPARE(GvBcLoad::getLoadTypeName(0), QStringLiteral("自重"));
        QCOMPARE(GvBcLoad::getLoadTypeName(14), QStringLiteral("动土压力"));
        // 14 is the last type with a name; numbers on either side of the range give an empty text.
        QCOMPARE(GvBcLoad::getLoadTypeName(15), QString());
        QCOMPARE(GvBcLoad::getLoadTypeName(-1), QString());
        QCOMPARE(GvBcLoad::getLoadTypeName2(2), QStringLiteral("抗力"));
        QCOMPARE(GvBcLoad::getLoadTypeName2(3), QString());
    }

    void pointRow()
    {
        LoadOnPoint p = pointLoad(1, 0, 1, 2, 3, -4.5);
        // The row ends in a comma because the empty note, unlike the empty name, gets no "^".
        QCOMPARE(p.toTableRow(1), QStringLiteral("1,集中力,^,1.00,2.00,3.00,-4.50,"));
        p.note = QStringLiteral("note");
        QVERIFY(p.toTableRow(1).endsWith(QStringLiteral(",-4.50,note")));
        const GvForce2d f = p.toForce2d();
        QCOMPARE(f.note, QString());
        QCOMPARE(f.type, 1);
    }

    // A liquid pulls on nothing: zero pressure above its surface, and the
    // line split where it crosses the surface, so that the pressure below
    // rises from zero at the surface itself.
    void liquidPressure_data()
    {
        QTest::addColumn<QList<QPointF>>("nodes");
        QTest::addColumn<QList<QPointF>>("points");
        QTest::addColumn<QList<double>>("values");
        // The level is 4 and the unit weight 10, so the pressure at the foot is (4 - 0) · 10 = 40.
        // The wall gains a point at height 4.
        QTest::newRow("wall up through the level")
            << QList<QPointF>{{0, 0}, {0, 10}} << QList<QPointF>{{0, 0}, {0, 4}, {0, 10}}
            << QList<double>{40, 0, 0};
        QTest::newRow("slope down through the level")
            << QList<QPointF>{{0, 8}, {8, 0}} << QList<QPointF>{{0, 8}, {4, 4}, {8, 0}}
            << QList<double>{0, 0, 40};
        QTest::newRow("all below") << QList<QPointF>{{0, 0}, {5, 1}} << QList<QPointF>{{0, 0}, {5, 1}}
                                   << QList<double>{40, 30};
        QTest::newRow("all above") << QList<QPointF>{{0, 5}, {5, 6}} << QList<QPointF>{{0, 5}, {5, 6}}
                                   << QList<double>{0, 0};
        // A corner that already lies on the surface serves as the split, and no second point is
        // added beside it.
        QTest::newRow("vertex on the level") << QList<QPointF>{{0, 0}, {0, 4}, {0, 6}}
                                             << QList<QPointF>{{0, 0}, {0, 4}, {0, 6}}
                                             << QList<double>{40, 0, 0};
    }

    void liquidPressure()
    {
        QFETCH(QList<QPointF>, nodes);
        QFETCH(QList<QPointF>, points);
        QFETCH(QList<double>, values);
        QList<QPointF> p;
        QList<double> v;
        GvBcLoad::liquidPressureLine(nodes, 4, 10, p, v);
        QCOMPARE(p, points);
        // The sizes are compared first because the loop reads both lists by the same index; a
        // failed comparison leaves the test here.
        QCOMPARE(v.size(), values.size());
        for (int i = 0; i < v.size(); ++i)
            QVERIFY(std::fabs(v.at(i) - values.at(i)) < 1e-12);
    }
};

// Checks the report tables and the sums behind them. The tables are lists of text lines read by
// position, so a row added or dropped shifts the later entries.
class TstLoadTools : public QObject
{
    Q_OBJECT
private slots:
    void tablesCountRows()
    {
        GvBcLoad l;
        l.pointLoads << pointLoad(1, 0, 0, 0, 1, 1) << pointLoad(1, 0, 1, 0, -1, -1);
        l.segLoads << segLoad(7, QLineF(0, 0, 2, 0), 1, 1);
        const QStringList t = GvLoadTools::makeRtfTable(&l);
        // The first number counts the rows with the heading: two loads make 3 here, one segment
        // load makes 2 below, and a table without loads has 1.
        QCOMPARE(t.at(0), QStringLiteral("$Table,3,0,自重和集中力清单"));
        QCOMPARE(t.at(1), LoadOnPoint::tableHead());
        QCOMPARE(t.at(4), QStringLiteral("$Text,1,10"));
        QCOMPARE(t.at(6), QStringLiteral("$Table,2,0,分布力清单"));
        const int types = int(t.indexOf(QStringLiteral("$Table,3,0,各类型合力统计表")));
        // A title that is not found gives -1, and the offsets below would then read lines of
        // another table.
        QVERIFY(types > 0);
        // The point loads cancel to a couple, yet their type keeps its row.
        QCOMPARE(t.at(types + 2), QStringLiteral("1,集中力,0,0,0,0,-1"));
        QVERIFY(t.at(types + 3).startsWith(QStringLiteral("2,分布力,1,0,0,2,")));
        QCOMPARE(t.last(), QStringLiteral("$newline,"));

        const QStringList k = GvLoadTools::makeRtfTable2(&l);
        QCOMPARE(k.at(1), QStringLiteral("$Table,2,0,静力/动力/抗力^^合力统计表"));
        QVERIFY(k.at(3).startsWith(QStringLiteral("1,静力作用,")));
        const QStringList a = GvLoadTools::makeRtfTable2_angle(&l, 90);
        QCOMPARE(a.at(1), QStringLiteral("$Table,2,0,合力统计表_坐标转换(90度)"));
        QCOMPARE(a.at(2), QStringLiteral("id,类型,x,y,Fx'(KN),Fy'(KN),M(KN-m)"));
        // The sum is 2 kN upward at (1, 0). Turned by 90° it reads as +2 along x', while its point
        // of action keeps the model coordinates.
        QVERIFY(a.at(3).startsWith(QStringLiteral("1,静力作用,1,0,2,")));
    }

    void sumsByTypeAndKind()
    {
        GvBcLoad l;
        l.pointLoads << pointLoad(1, 0, 0, 0, 1, 1) << pointLoad(3, 1, 5, 2, 4, -2);
        l.segLoads << segLoad(7, QLineF(0, 0, 2, 0), 1, 3);
        // The type or kind -1 takes in all loads, so both ways of grouping must give the same
        // total.
        const GvForce2d all = GvLoadTools::forceOfType(&l, -1);
        const GvForce2d all2 = GvLoadTools::forceOfType2(&l, -1);
        QCOMPARE(all.fx, all2.fx);
        QCOMPARE(all.fy, all2.fy);
        // Moments are compared and not x and y, as equal totals may be reduced to different points
        // with different couples.
        QCOMPARE(all.momentAt(QPointF(1, 1)), all2.momentAt(QPointF(1, 1)));
        QCOMPARE(GvLoadTools::forceOfType2(&l, 1).fx, 4.0);
        // The mean of 1 and 3 over 2 m gives 4 kN.
        QCOMPARE(GvLoadTools::forceOfType(&l, 7).fy, 4.0);
        const GvBcLoad empty;
        QVERIFY(GvLoadTools::makeRtfTable(&empty).contains(QStringLiteral("$Table,1,0,分布力清单")));
    }

    void forceTable()
    {
        GvForce2d f(1, 2, 3, 4, 5);
        const QStringList t = GvLoadTools::makeForceTable({f}, QStringLiteral("T"));
        QCOMPARE(t, QStringList({QStringLiteral("$Table,2,0,T"),
                                 QStringLiteral("id,名称,x,y,Fx(KN),Fy(KN),M(KN-m),说明"),
                                 QStringLiteral("1,^,1,2,3,4,5,")}));
    }

    void overturn_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("verdict");
        // 100 kN down at x = 2 turns clockwise about the origin, -200. That resists a tilt to the
        // left, where nothing overturns, so the factor is shown as above 100.
        QTest::newRow("left") << GvLoadTools::overturnLeft << QStringLiteral("1,集中力,^,2,0,0,-100,0,-200,")
                              << QStringLiteral("合计,^,^,^,^,^,^,0,-200,^")
                              << QStringLiteral("抗倾覆安全系数(左倾)>100");
        // For a tilt to the right the same -200 overturns and nothing resists, so the factor is 0
        // / 200 = 0.
        QTest::newRow("right") << GvLoadTools::overturnRight << QStringLiteral("1,集中力,^,2,0,0,-100,0,-200,")
                               << QStringLiteral("合计,^,^,^,^,^,^,0,-200,^")
                               << QStringLiteral("抗倾覆安全系数(右倾)=0,0/200");
    }

    void overturn()
    {
        QFETCH(QString, direction);
        QFETCH(QString, row);
        QFETCH(QString, total);
        QFETCH(QString, verdict);
        GvBcLoad l;
        l.pointLoads << pointLoad(1, 0, 2, 0, 0, -100);
        l.pointLoads << pointLoad(6, 2, 9, 9, 1000, 1000);   // a resistance takes no part
        const QStringList t = GvLoadTools::makeRtfTable_overturn(&l, QPointF(0, 0), direction);
        QCOMPARE(t.at(0), QStringLiteral("$Table,3,0,抗倾覆(%1)计算表(x0^^y0)=(0^^0) ").arg(direction));
        QCOMPARE(t.at(1), QStringLiteral("id,类型,名称,x,y,Fx(KN),Fy(KN),M+(KN-m),M-(KN-m),说明"));
        QCOMPARE(t.at(2), row);
        // The total comes straight after the single row, which shows that the resistance was not
        // listed.
        QCOMPARE(t.at(3), total);
        QCOMPARE(t.at(4), QStringLiteral("$Text,1,10"));
        QCOMPARE(t.at(5), verdict);
    }

    void overturnTurnsDynamicLoads()
    {
        GvBcLoad l;
        // A load of kind 1 is turned so that it drives the tilt. With fx = 5 at y = 1 the moment
        // is -5, towards the right, so the left tilt needs fx = -5 and the right tilt keeps 5.
        l.pointLoads << pointLoad(4, 1, 0, 1, 5, 0);
        QVERIFY(GvLoadTools::makeRtfTable_overturn(&l, QPointF(), GvLoadTools::overturnLeft)
                    .at(2)
                    .startsWith(QStringLiteral("1,惯性力,^,0,1,-5,")));
        QVERIFY(GvLoadTools::makeRtfTable_overturn(&l, QPointF(), GvLoadTools::overturnRight)
                    .at(2)
                    .startsWith(QStringLiteral("1,惯性力,^,0,1,5,")));
        // A hole's inertia ends against the tilt.
        GvBcLoad h;
        // Type 5 gets the opposite sign of type 4 in both directions: 5 for the left tilt and -5
        // for the right.
        h.pointLoads << pointLoad(5, 1, 0, 1, 5, 0);
        QVERIFY(GvLoadTools::makeRtfTable_overturn(&h, QPointF(), GvLoadTools::overturnLeft)
                    .at(2)
                    .startsWith(QStringLiteral("1,惯性力(孔洞),^,0,1,5,")));
        QVERIFY(GvLoadTools::makeRtfTable_overturn(&h, QPointF(), GvLoadTools::overturnRight)
                    .at(2)
                    .startsWith(QStringLiteral("1,惯性力(孔洞),^,0,1,-5,")));
    }
};

GV_TEST_CLASS(TstForce2d)
GV_TEST_CLASS(TstLoadOnSegs)
GV_TEST_CLASS(TstBcLoad)
GV_TEST_CLASS(TstLoadTools)

#include "tst_bcload.moc"
