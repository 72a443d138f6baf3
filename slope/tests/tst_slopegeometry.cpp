// Geometry queries, water bars, the water zone and the seismic
// distribution, against values worked by hand.
#include "gvtestregistry.h"
#include "slopefixtures.h"

#include <QtTest>

using namespace slopeFixture;

namespace {

// Lower zone with a peak node at (10, 6) shared with the upper zone.
slopeCadData peakedLayers()
{
    // Both rings below close on their first point and share the nodes (0, 5), (10, 6) and (20, 5),
    // one running along them in the opposite direction to the other. The common edge therefore
    // belongs to both zones, which is what the duplicate and tie cases need.
    slopeCadData d;
    d.materials = {material(QStringLiteral("粘土"), 19)};
    addZone(d, {QPointF(0, 0), QPointF(20, 0), QPointF(20, 5), QPointF(10, 6), QPointF(0, 5), QPointF(0, 0)},
            QStringLiteral("粘土"));
    addZone(d, {QPointF(0, 5), QPointF(10, 6), QPointF(20, 5), QPointF(20, 10), QPointF(0, 10), QPointF(0, 5)},
            QStringLiteral("粘土"));
    return d;
}

// Sums value times height over the column, so a bar of value 0 adds nothing however high it is.
double sumValueHeight(const QList<seepbar>& bars)
{
    double s = 0;
    for (const seepbar& b : bars)
        s += b.value * b.height;
    return s;
}

// Copies the three states into a list, so that one QCOMPARE checks them together and prints them
// on a mismatch.
QList<int> stateOf(const seepbar& b)
{
    return {b.state[0], b.state[1], b.state[2]};
}

} // namespace

// Each slot fills its own TestSlopedb, so no section carries over from one test to the next. A
// slot named with _data supplies the rows for the slot of the same name without it.
class TstSlopeGeometry : public QObject
{
    Q_OBJECT
private slots:
    void verticalLine_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y0");
        QTest::addColumn<QList<double>>("ys");
        // At x = 10 both zones have the node (10, 6), yet 6 is listed once. The start y0 = -1
        // heads the list although it lies below the section.
        QTest::newRow("through the shared node: 6 once") << 10.0 << -1.0 << QList<double>{-1, 0, 6, 10};
        // Starting at 3 leaves out the base at 0, which is below the start.
        QTest::newRow("from inside the lower zone") << 10.0 << 3.0 << QList<double>{3, 6, 10};
        // Halfway from (0, 5) to (10, 6) the shared edge is at 5.5. Here the start coincides with
        // the base, and 0 is still listed once.
        QTest::newRow("between nodes") << 5.0 << 0.0 << QList<double>{0, 5.5, 10};
        QTest::newRow("above the section") << 5.0 << 11.0 << QList<double>{11};
    }
    void verticalLine()
    {
        QFETCH(double, x);
        QFETCH(double, y0);
        QFETCH(QList<double>, ys);
        TestSlopedb db;
        QCOMPARE(db.fill(peakedLayers()), QString());
        // The 99 must be gone afterwards: getVerticalLine replaces what the list held instead of
        // appending to it.
        QList<double> out{99};
        db.getVerticalLine(x, y0, &out);
        QCOMPARE(out, ys);
    }

    void zoneId_data()
    {
        QTest::addColumn<QPointF>("p");
        QTest::addColumn<int>("zone");
        QTest::newRow("lower") << QPointF(5, 2) << 0;
        QTest::newRow("upper") << QPointF(5, 8) << 1;
        // The edge from (0, 5) to (10, 6) passes through (5, 5.5), so both zones hold the point
        // and the lower index is returned.
        QTest::newRow("shared edge: the earlier zone") << QPointF(5, 5.5) << 0;
        QTest::newRow("outside") << QPointF(25, 5) << -1;
    }
    void zoneId()
    {
        QFETCH(QPointF, p);
        QFETCH(int, zone);
        TestSlopedb db;
        QCOMPARE(db.fill(peakedLayers()), QString());
        QCOMPARE(db.getZoneId(p.x(), p.y()), zone);
    }

    void ground()
    {
        TestSlopedb db;
        QCOMPARE(db.fill(peakedLayers()), QString());
        // Starts at a value that is not the ground level, so the 10 checked below must have been
        // written by the call, whose return value of 1 reports that ground was found.
        double y = -1;
        QCOMPARE(db.getgroundY(7, y), 1);
        QCOMPARE(y, 10.0);
        QCOMPARE(db.getYOnGround(7), 10.0);
        TestSlopedb empty;
        QCOMPARE(empty.getYOnGround(7), 7.0);   // no ground line: the argument back
    }

    void noSearchRange_data()
    {
        // With inOut on, a surface is excluded when both its entry x1 and its exit x2 lie in the
        // range; with it off, one of them is enough.
        QTest::addColumn<bool>("inOut");
        QTest::addColumn<double>("x1");
        QTest::addColumn<double>("x2");
        QTest::addColumn<bool>("excluded");
        // range [10, 20]
        QTest::newRow("on: both inside") << true << 12.0 << 15.0 << true;
        QTest::newRow("on: entry alone inside") << true << 12.0 << 25.0 << false;
        // The range ends do not count as inside: with 10 taken as inside, this row would be
        // excluded like the first.
        QTest::newRow("on: entry on the range end") << true << 10.0 << 15.0 << false;
        QTest::newRow("off: entry alone inside") << false << 12.0 << 25.0 << true;
        QTest::newRow("off: exit alone inside") << false << 2.0 << 19.0 << true;
        QTest::newRow("off: entry on the range end") << false << 10.0 << 25.0 << false;
        QTest::newRow("off: both outside") << false << 2.0 << 25.0 << false;
    }
    void noSearchRange()
    {
        QFETCH(bool, inOut);
        QFETCH(double, x1);
        QFETCH(double, x2);
        QFETCH(bool, excluded);
        slopeCadData d = oneBox();
        // The range is drawn from right to left, so the rows hold only if its two ends are put in
        // order before the comparison.
        d.items << item(58, {QPointF(20, 10), QPointF(10, 10)});
        d.noSearchInOut = inOut;
        TestSlopedb db;
        QCOMPARE(db.fill(d), QString());
        QCOMPARE(db.InSearchRangeNone(x1, x2), excluded);

        // A section without a range item excludes nothing, whatever the two positions are.
        TestSlopedb none;
        QCOMPARE(none.fill(oneBox()), QString());
        QVERIFY(!none.InSearchRangeNone(x1, x2));
    }

    void interpolation()
    {
        // A table of one point is constant: its value is returned to the left of it, on it and to
        // the right of it.
        const double xs1[] = {2.0};
        const double ys1[] = {7.0};
        for (double x : {-5.0, 2.0, 9.0})
            QCOMPARE(GvSlopedb::InterValue(1, xs1, ys1, x), 7.0);
        // Between points the value is linear, for example 1 + (3 - 1) * 5 / 10 = 2 at x = 5. Past
        // the last point the last value is held, so x = 25 gives 2 and not an extrapolated 1.5.
        const double xs[] = {0.0, 10.0, 20.0};
        const double ys[] = {1.0, 3.0, 2.0};
        QCOMPARE(GvSlopedb::InterValue(3, xs, ys, 5.0), 2.0);
        QCOMPARE(GvSlopedb::InterValue(3, xs, ys, 15.0), 2.5);
        QCOMPARE(GvSlopedb::InterValue(3, xs, ys, 25.0), 2.0);
        // The list overload must cope with two points at x = 4, where a slope would divide by
        // zero. At x = 6 it works from (4, 9) to (8, 1), giving 5.
        const QList<QPointF> line = {QPointF(0, 1), QPointF(4, 3), QPointF(4, 9), QPointF(8, 1)};
        QCOMPARE(GvSlopedb::InterValue(line, -1), 1.0);
        QCOMPARE(GvSlopedb::InterValue(line, 2), 2.0);
        QCOMPARE(GvSlopedb::InterValue(line, 4), 3.0);    // first pair with p.x < x <= q.x
        QCOMPARE(GvSlopedb::InterValue(line, 6), 5.0);    // the vertical pair skipped
        QCOMPARE(GvSlopedb::InterValue(line, 9), 1.0);
    }

    void overlap_data()
    {
        QTest::addColumn<QList<double>>("ranges");   // aTop, aBottom, bTop, bBottom
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("mid");
        // The common part runs from the larger bottom, 4, to the smaller top, 6: length 2, middle
        // 5.
        QTest::newRow("overlapping") << QList<double>{10, 4, 6, 0} << 2.0 << 5.0;
        QTest::newRow("one inside the other") << QList<double>{10, 0, 6, 3} << 3.0 << 4.5;
        QTest::newRow("touching") << QList<double>{10, 5, 5, 0} << 0.0 << 5.0;
        // The smaller top is 4 and the larger bottom 8, so the length is held at 0 instead of -4,
        // while the middle is still (4 + 8) / 2 = 6.
        QTest::newRow("disjoint, middle still written") << QList<double>{10, 8, 4, 0} << 0.0 << 6.0;
    }
    void overlap()
    {
        QFETCH(QList<double>, ranges);
        QFETCH(double, length);
        QFETCH(double, mid);
        double m = -1;
        QCOMPARE(rangesOverlap(ranges[0], ranges[1], ranges[2], ranges[3], &m), length);
        QCOMPARE(m, mid);
        // Swapping the two ranges must change neither the length nor the middle.
        QCOMPARE(rangesOverlap(ranges[2], ranges[3], ranges[0], ranges[1], &m), length);
        QCOMPARE(m, mid);
    }

    void alignRightColumns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("out");
        // A Chinese character takes two columns, so the text is 4 wide and two spaces fill the
        // field of 6.
        QTest::newRow("two Chinese characters, width 6") << QStringLiteral("粘土") << 6 << QStringLiteral("  粘土");
        // At least one space is put in front even when the text does not fit, which keeps
        // neighbouring columns apart.
        QTest::newRow("wider than the field") << QStringLiteral("abc") << 2 << QStringLiteral(" abc");
        QTest::newRow("padded") << QStringLiteral("ab") << 5 << QStringLiteral("   ab");
        QTest::newRow("exact, gains one space") << QStringLiteral("粘a") << 3 << QStringLiteral(" 粘a");
    }
    void alignRightColumns()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, out);
        QCOMPARE(alignRight(text, width), out);
    }

    // ---- water bars ----------------------------------------------------------

    void noLinesGiveOneBar()
    {
        TestSlopedb db;
        QCOMPARE(db.fill(oneBox()), QString());
        QList<seepbar> bars;
        // An index of -1 stands for no phreatic line and no rain line, so nothing cuts the column
        // from 1 to 10.
        db.getWaterBar(0, 5, 1, 10, db.getOutHw(-1, 1), -1, -1, &bars);
        QCOMPARE(bars.size(), 1);
        QCOMPARE(bars[0].bottom, 1.0);
        QCOMPARE(bars[0].top, 10.0);
        QCOMPARE(bars[0].height, 9.0);
        QCOMPARE(stateOf(bars[0]), QList<int>({1, 1, 1}));
        QCOMPARE(bars[0].value, 0.0);
        QVERIFY(!bars[0].inZone && !bars[0].belowOutWater && !bars[0].belowWaterLine);
        // Without a line the outside level is -1e30, far below any base, so no bar can count as
        // lying below outside water.
        QCOMPARE(db.getOutHw(-1, -1), -1e30);
    }

    // Rain line at 4 m, coefficient 0.2 there and 0.8 at the ground (10 m).
    void rainLineCutsColumn()
    {
        slopeCadData d = oneBox();
        d.items << rainLine(QStringLiteral("R"), {QPointF(0, 4), QPointF(20, 4)}, 0.8, 0.2);
        TestSlopedb db;
        QCOMPARE(db.fill(d), QString());
        const int rain = db.getRainLineIndex(QStringLiteral("R"));
        QList<seepbar> bars;
        db.getWaterBar(0, 5, 0, 10, -1e30, -1, rain, &bars);
        // One bar below the rain line, then the 6 m above it cut into ten strips of 0.6 m.
        QCOMPARE(bars.size(), 11);
        QCOMPARE(bars[0].bottom, 0.0);
        QCOMPARE(bars[0].top, 4.0);
        QCOMPARE(stateOf(bars[0]), QList<int>({1, 1, 1}));
        for (int k = 0; k < 10; ++k) {
            const seepbar& b = bars[k + 1];
            // The coefficient is taken at the middle of the strip: for k = 0 that is 4.3, giving
            // 0.2 + 0.6 * 0.3 / 6 = 0.23.
            const double mid = 4 + 0.6 * (k + 0.5);
            QVERIFY(qAbs(b.bottom - (4 + 0.6 * k)) < 1e-12);
            QVERIFY(qAbs(b.height - 0.6) < 1e-12);
            // 0.2 at the rain line rising to 0.8 at the ground
            QVERIFY2(qAbs(b.value - (0.2 + 0.6 * (mid - 4) / 6)) < 1e-12, qPrintable(QString::number(k)));
            QCOMPARE(stateOf(b), QList<int>({2, 1, 2}));
            QVERIFY(b.inZone && !b.belowOutWater && !b.belowWaterLine);
        }
        QVERIFY(qAbs(bars[1].value - 0.23) < 1e-12);
        QVERIFY(qAbs(bars[10].value - 0.77) < 1e-12);

        // the whole column above the rain line follows the same rule
        db.getWaterBar(0, 5, 7, 10, -1e30, -1, rain, &bars);
        // The base at 7 is already above the rain line, so there is no lower bar and the strips
        // are 0.3 m high. The coefficient is still measured from the rain line at 4, not from the
        // base: the first strip gets 0.515.
        QCOMPARE(bars.size(), 10);
        QVERIFY(qAbs(bars[0].value - (0.2 + 0.6 * (7.15 - 4) / 6)) < 1e-12);
        QVERIFY(qAbs(bars[9].value - (0.2 + 0.6 * (9.85 - 4) / 6)) < 1e-12);

        // a rain line within 0.001 of the ground: no rain bars
        slopeCadData near = oneBox();
        near.items << rainLine(QStringLiteral("R"), {QPointF(0, 9.9995), QPointF(20, 9.9995)}, 0.8, 0.2);
        TestSlopedb db2;
        QCOMPARE(db2.fill(near), QString());
        db2.getWaterBar(0, 5, 0, 10, -1e30, -1, 0, &bars);
        // The list still held ten bars from the call before, so a size of 1 also shows that it is
        // cleared first.
        QCOMPARE(bars.size(), 1);
    }

    // A level phreatic line at hw = 6 m over a base at 1 m: the column is cut
    // at the line and the water below it weighs (hw - base) in the sum.
    void phreaticLineCutsColumn()
    {
        slopeCadData d = oneBox();
        d.items << phreaticLine(QStringLiteral("W"), {QPointF(0, 6), QPointF(20, 6)});
        TestSlopedb db;
        QCOMPARE(db.fill(d), QString());
        QList<seepbar> bars;
        db.getWaterBar(0, 5, 1, 10, -1e30, 0, -1, &bars);
        // Bars are listed from the base upward: 1 to 6, then 6 to 10.
        QCOMPARE(bars.size(), 2);
        QCOMPARE(bars[0].top, 6.0);
        QCOMPARE(bars[1].bottom, 6.0);
        // Value 1 over the 5 m below the line and 0 over the 4 m above it add up to 5.
        QCOMPARE(sumValueHeight(bars), 6.0 - 1.0);
        QVERIFY(bars[0].inZone && bars[0].belowWaterLine);
        QCOMPARE(stateOf(bars[0]), QList<int>({0, 0, 2}));
        QVERIFY(!bars[1].inZone && !bars[1].belowWaterLine);
        QCOMPARE(stateOf(bars[1]), QList<int>({1, 1, 1}));

        // a column the line does not reach lies above it
        db.getWaterBar(0, 25, 1, 10, -1e30, 0, -1, &bars);
        // x = 25 is beyond the line's end at x = 20, and the line is not carried on to it, so the
        // column stays whole.
        QCOMPARE(bars.size(), 1);
        QVERIFY(!bars[0].inZone && !bars[0].belowWaterLine);
        QCOMPARE(bars[0].value, 0.0);

        // outside water at the line: the bar above its level is not below it
        const double hw = db.getOutHw(0, 1);
        QCOMPARE(hw, 6.0);
        db.getWaterBar(0, 5, 1, 10, hw, 0, -1, &bars);
        QCOMPARE(bars.size(), 2);
        QVERIFY(bars[0].belowOutWater);
        // The bar lies in the saturated zone and below the outside water as well, and the two
        // cancel to 0. Without the outside water the same bar counted in full.
        QCOMPARE(bars[0].value, 0.0);
        QVERIFY(!bars[1].belowOutWater && !bars[1].belowWaterLine);
        QCOMPARE(bars[1].value, 0.0);
    }

    // Phreatic line at 6, outside water at 3, rain line at 8: levels 1, 3,
    // 6, 8, 10; rain bars above 8 only.
    void allLevels()
    {
        slopeCadData d = oneBox();
        d.items << phreaticLine(QStringLiteral("W"), {QPointF(0, 6), QPointF(20, 6)})
                << rainLine(QStringLiteral("R"), {QPointF(0, 8), QPointF(20, 8)}, 0.8, 0.2);
        TestSlopedb db;
        QCOMPARE(db.fill(d), QString());
        QList<seepbar> bars;
        db.getWaterBar(0, 5, 1, 10, 3, 0, 0, &bars);
        // Three bars between the levels 1, 3, 6 and 8, plus ten rain strips of 0.2 m up to the
        // ground.
        QCOMPARE(bars.size(), 13);
        QCOMPARE(bars[0].top, 3.0);
        QVERIFY(bars[0].inZone && bars[0].belowOutWater);
        QCOMPARE(bars[0].value, 0.0);
        QCOMPARE(bars[1].top, 6.0);
        QVERIFY(bars[1].inZone && !bars[1].belowOutWater);
        // Between the outside water at 3 and the phreatic line at 6 the bar is in the zone but not
        // below the outside water, so it carries the full value of 1.
        QCOMPARE(bars[1].value, 1.0);
        QCOMPARE(bars[2].bottom, 6.0);
        QCOMPARE(bars[2].top, 8.0);
        QVERIFY(!bars[2].inZone);
        QCOMPARE(bars[2].value, 0.0);
        QCOMPARE(stateOf(bars[2]), QList<int>({1, 1, 1}));
        for (int k = 0; k < 10; ++k) {
            const double mid = 8 + 0.2 * (k + 0.5);
            QVERIFY(qAbs(bars[3 + k].value - (0.2 + 0.6 * (mid - 8) / 2)) < 1e-12);
            QCOMPARE(stateOf(bars[3 + k]), QList<int>({2, 1, 2}));
        }
        // below the outside water but outside the saturated zone
        db.getWaterBar(0, 5, 1, 10, 7, 0, -1, &bars);
        QCOMPARE(bars.size(), 3);
        QCOMPARE(bars[1].bottom, 6.0);
        QCOMPARE(bars[1].top, 7.0);
        QVERIFY(!bars[1].inZone && bars[1].belowOutWater);
        // The value is 1 for being in the zone less 1 for being below the outside water, so this
        // bar, with the second alone, comes out negative.
        QCOMPARE(bars[1].value, -1.0);
    }

    // ---- water zone ----------------------------------------------------------

    void shortLineIsExtended()
    {
        slopeCadData d = oneBox();
        d.items << phreaticLine(QStringLiteral("W"), {QPointF(15, 6), QPointF(5, 6)});
        TestSlopedb db;
        QCOMPARE(db.fill(d), QString());
        QCOMPARE(db.warnings,
                 QStringList{QStringLiteral("警告：浸润线和外边界交点数量疑有误,应该=2,实际=0,计算时程序将延长浸润线!")});
        // The line was drawn from right to left and short of both sides. It is stored from left to
        // right, with its end levels carried out to x = 0 and x = 20.
        const QList<QPointF> line = {QPointF(0, 6), QPointF(5, 6), QPointF(15, 6), QPointF(20, 6)};
        QCOMPARE(db.getWaterLines().at(0), line);
        // The zone is the line closed downward at y = -5 and back to its first point, so four line
        // points give seven zone points.
        const QVector<QPointF> zone = {QPointF(0, 6),  QPointF(5, 6),   QPointF(15, 6), QPointF(20, 6),
                                       QPointF(20, -5), QPointF(0, -5), QPointF(0, 6)};
        QCOMPARE(db.getWaterZones().at(0), zone);
    }

    void endsAwayFromCrossingsWarn()
    {
        slopeCadData d = oneBox();
        // y = 4 + 0.1 (x + 5): meets the sides at 4.5 and 6.5, ends at 4 and 7
        d.items << phreaticLine(QStringLiteral("W"), {QPointF(-5, 4), QPointF(25, 7)});
        TestSlopedb db;
        QCOMPARE(db.fill(d), QString());
        const QStringList expected = {
            QStringLiteral("警告:左侧外水位疑有误:浸润线和边界线交点y(4.5)和浸润线端点y(4)不符!"),
            QStringLiteral("警告:右侧外水位疑有误:浸润线和边界线交点y(6.5)和浸润线端点y(7)不符!")};
        // The comparison covers order too: the left side is reported before the right.
        QCOMPARE(db.warnings, expected);
        // Two line points, two at the bottom and the closing one: the mismatch at the ends warns
        // but still leaves a usable zone.
        QCOMPARE(db.getWaterZones().at(0).size(), 5);
    }

    void oneCrossingGivesEmptyZone()
    {
        slopeCadData d = oneBox();
        // touches the ground at one point only
        d.items << phreaticLine(QStringLiteral("W"), {QPointF(0, 15), QPointF(10, 10), QPointF(20, 15)})
                << phreaticLine(QStringLiteral("W2"), {QPointF(0, 6), QPointF(20, 6)});
        TestSlopedb db;
        QCOMPARE(db.fill(d), QString());
        // The first message announces the extension; the second follows because the count is still
        // 1, which is an error for this line.
        const QStringList expected = {
            QStringLiteral("警告：浸润线和外边界交点数量疑有误,应该=2,实际=1,计算时程序将延长浸润线!"),
            QStringLiteral("错误:浸润线和外边界交点数量错误:应该=2,实际=1,")};
        QCOMPARE(db.warnings, expected);
        // Lines, zones and names stay parallel. The failed line keeps its place with an empty
        // zone, so index 1 still leads to W2; dropping it would shift the later indices.
        QCOMPARE(db.getWaterLines().size(), 2);
        QCOMPARE(db.getWaterZones().size(), 2);
        QCOMPARE(db.getWaterLineNames().size(), 2);
        QVERIFY(db.getWaterZones().at(0).isEmpty());
        QCOMPARE(db.getWaterZones().at(1).size(), 5);
    }

    // ---- seismic coefficient -------------------------------------------------

    void damBaseRule_data()
    {
        QTest::addColumn<double>("height");   // section height above the base at 0
        QTest::addColumn<double>("acc");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("ai");
        // Without acceleration the result is 0, not the 1.0 that holds at the base.
        QTest::newRow("no acceleration") << 30.0 << 0.0 << 30.0 << 0.0;
        QTest::newRow("0.15g crest") << 30.0 << 0.15 << 30.0 << 2.75;
        // Up to 30 m the factor is linear over the height: 1 + (2.75 - 1) * 15 / 30 = 1.875.
        QTest::newRow("0.15g halfway") << 30.0 << 0.15 << 15.0 << 1.875;
        QTest::newRow("0.15g base") << 30.0 << 0.15 << 0.0 << 1.0;
        QTest::newRow("below the base") << 30.0 << 0.15 << -3.0 << 1.0;
        QTest::newRow("0.05g held at 3.0") << 30.0 << 0.05 << 30.0 << 3.0;
        QTest::newRow("0.5g held at 2.0") << 30.0 << 0.5 << 30.0 << 2.0;
        // The 50 m section has a kink at 0.6H = 30 m, where a third of the rise is reached: 1 +
        // (2.5 - 1) / 3 = 1.5. A straight line to the crest would give 1.9 there. Below the kink,
        // 15 m gives 1 + 0.5 * 15 / 30 = 1.25.
        QTest::newRow("50 m, 0.2g at 0.6H") << 50.0 << 0.2 << 30.0 << 1.5;
        QTest::newRow("50 m, 0.2g crest") << 50.0 << 0.2 << 50.0 << 2.5;
        QTest::newRow("50 m, 0.2g at 15 m") << 50.0 << 0.2 << 15.0 << 1.25;
    }
    void damBaseRule()
    {
        QFETCH(double, height);
        QFETCH(double, acc);
        QFETCH(double, y);
        QFETCH(double, ai);
        slopeCadData d;
        addZone(d, box(0, 0, 100, height), QString());
        // This item sets the base at y = 0, so y in the rows is directly the height above it.
        d.items << item(57, {QPointF(0, 0), QPointF(100, 0)});
        TestSlopedb db;
        QCOMPARE(db.fill(d), QString());
        QVERIFY(qAbs(db.getAccAi(acc, y) - ai) < 1e-12);
    }

    void distributionLine()
    {
        slopeCadData d = oneBox();
        d.items << item(57, {QPointF(0, 5)})   // ignored beside the line
                << item(80, {QPointF(0, 0), QPointF(0, 20)}, {}, {1.0, 2.0});
        TestSlopedb db;
        QCOMPARE(db.fill(d), QString());
        // The given line runs from 1.0 at y = 0 to 2.0 at y = 20, so y = 10 gives 1.5. Outside its
        // ends the end values are held, and an acceleration of 0 still yields 0.
        QCOMPARE(db.getAccAi(0.1, 10), 1.5);
        QCOMPARE(db.getAccAi(0.3, 25), 2.0);
        QCOMPARE(db.getAccAi(0.3, -1), 1.0);
        QCOMPARE(db.getAccAi(0, 10), 0.0);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc file must be included after it;
// without that its meta-object code would be missing at link time.
GV_TEST_CLASS(TstSlopeGeometry)
#include "tst_slopegeometry.moc"
