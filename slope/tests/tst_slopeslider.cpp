// Cutting trial surfaces into slices, and the weights, water and seismic
// forces of a phreatic line, against values worked by hand.
#include "allocationcounter.h"
#include "gvtestregistry.h"
#include "slopefixtures.h"
#include "slopeslider.h"
#include "slopearc.h"
#include "slopemethods.h"

#include <QtTest>

#include <cmath>

using namespace slopeFixture;

namespace {

// Lower half of a circle as a polyline, its ends exactly at the centre height.
QList<QPointF> arcLine(double xc, double yc, double r, int n = 180)
{
    // Runs from left to right: t = 0 is the left end, t = pi / 2 the lowest point (xc, yc - r).
    // With n = 180 the sides span one degree each.
    QList<QPointF> line;
    for (int k = 0; k <= n; ++k) {
        const double t = M_PI * k / n;
        line.append(QPointF(xc - r * std::cos(t), yc - r * std::sin(t)));
    }
    line.first() = QPointF(xc - r, yc);
    line.last() = QPointF(xc + r, yc);
    return line;
}

// Height of the lower half of the circle at x; for the arc of radius 7, x = 4.4 gives 10 - sqrt(49
// - 31.36) = 5.8. At the ends rounding can push the argument just below 0, and the clamp then
// yields yc instead of NaN.
double circleY(double xc, double yc, double r, double x)
{
    return yc - std::sqrt(qMax(r * r - (x - xc) * (x - xc), 0.0));
}

// gama counts in the gross weight throughout; gamaF replaces it in the effective weight below
// water. A soil flagged newFill also enters incrementWeight.
slopeCadMaterial soil(const QString& name, double gama, double gamaF, bool newFill = false)
{
    slopeCadMaterial m = material(name, gama);
    m.mat.gamaF = gamaF;
    m.mat.isNewFill = newFill;
    return m;
}

// Clay (19, buoyant 9) below 5 m, sand (18, buoyant 8, newly filled) above,
// 20 m wide and 10 m high; phreatic line W1 level at 6 m over the slices,
// dropping to 2 m at the left side.
slopeCadData layeredSlope(const QString& seep = QStringLiteral("无渗流"), double acceleration = 0)
{
    slopeCadData d;
    d.materials = {soil(QStringLiteral("粘土"), 19, 9), soil(QStringLiteral("砂"), 18, 8, true)};
    // The order matters: clay becomes zone 0 and sand zone 1, the ids that arcCut expects in the
    // layers.
    addZone(d, box(0, 0, 20, 5), QStringLiteral("粘土"));
    addZone(d, box(0, 5, 20, 10), QStringLiteral("砂"));
    // The bend at x = 2.5 lies left of the arc's entry at x = 3, so the slices see level 6 while
    // the line's left end at 2 serves as the outside water level.
    d.items.append(phreaticLine(QStringLiteral("W1"), {QPointF(0, 2), QPointF(2.5, 6), QPointF(20, 6)}));
    d.jobs = {job(QStringLiteral("J"), QStringLiteral("正常运行期"), QStringLiteral("有效应力法"), QString(), seep,
                  acceleration)};
    return d;
}

// A pressure on the ground, a point load, a pile and reinforcement that
// every surface of the layered slope meets.
void addLoads(slopeCadData& d)
{
    loadq q;
    q.points = {QPointF(20, 10), QPointF(0, 10)};
    q.values = {15, 15};
    d.load.addloadQ(q);
    loadf f;
    f.x = 10.1;
    f.y = 9;
    f.fy = -50;
    d.load.addloadF(f);
    // The pile at x = 9.1 runs from the section's bottom to above the ground, so a base passing
    // that x crosses it at whatever depth it lies.
    d.items.append(item(56, {QPointF(9.1, 0), QPointF(9.1, 12)},
                        {{QStringLiteral("有效"), true},
                         {QStringLiteral("抗剪强度(KPa)"), 100.0},
                         {QStringLiteral("轴向间距(m)"), 2.0},
                         {QStringLiteral("截面积(m2)"), 0.5}}));
    d.items.append(item(55, {QPointF(4, 7), QPointF(16, 1)},
                        {{QStringLiteral("单层强度(KN/m)"), 10.0}, {QStringLiteral("层数"), 2},
                         {QStringLiteral("法向作用"), true}, {QStringLiteral("切向作用"), true}}));
}

// The arc of the hand cases: centre (10, 10), radius 7, entry (3, 10), exit (17, 10).
const double xc = 10, yc = 10, rr = 7;

// The tolerance is relative for |b| above 1 and absolute below, so an expected 0 can still be
// matched. With the default, b = 17 allows 1.7e-4 and b = 0.1 allows 1e-5. The expected value
// belongs in b, and a NaN on either side fails.
bool near(double a, double b, double tol = 1e-5)
{
    return std::fabs(a - b) <= tol * qMax(1.0, std::fabs(b));
}

} // namespace

// Kind 0 is a circle, cut by the centre and radius passed in; kind 1 is a polyline, for which the
// slider works out a centre itself. Each test fills its own database, so tests share no slider
// state.
class TstSlopeSlider : public QObject
{
    Q_OBJECT
private slots:
    void refusals_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<QPointF>>("line");
        QTest::addColumn<double>("yc");
        QTest::addColumn<QString>("error");
        // The arc itself is valid, so the slice count is the sole cause of the refusal.
        QTest::newRow("unset slice count") << 0 << 0 << arcLine(10, 10, 7) << 10.0
                                           << QStringLiteral("土条数量错误:0,应大于0!");
        // The line goes down through the ground at x = 4, up at 7.33 and down again at 8.33, then
        // ends inside the section: three crossings instead of two.
        QTest::newRow("three crossings")
            << 10 << 1 << QList<QPointF>{QPointF(2, 12), QPointF(6, 8), QPointF(8, 11), QPointF(10, 5)} << 0.0
            << QStringLiteral("滑面和外边界交点数量错误:3!");
        // Both points lie inside the section, so the line never reaches its boundary.
        QTest::newRow("no crossing") << 10 << 1 << QList<QPointF>{QPointF(2, 8), QPointF(6, 6)} << 0.0
                                     << QStringLiteral("滑面和外边界交点数量错误:0!");
        // a full circle with its centre below the ground it crosses
        QList<QPointF> circle;
        // The circle meets the ground at x = 10 - 4.975 and 10 + 4.975, so the count of two
        // crossings is in order and the refusal comes from the centre at 9.5, below the entry at
        // 10.
        for (int k = 0; k <= 360; ++k)
            circle.append(QPointF(10 + 5 * std::cos(M_PI * k / 180), 9.5 + 5 * std::sin(M_PI * k / 180)));
        QTest::newRow("centre below the entry") << 10 << 0 << circle << 9.5
                                                << QStringLiteral("圆心不能低于滑面进口!");
        // The line crosses the ground twice, at x = 4 and near 15.8, and so gets past the crossing
        // count; the step back from x = 10 to x = 8 is what makes it fail.
        QTest::newRow("polyline turning back")
            << 10 << 1 << QList<QPointF>{QPointF(2, 12), QPointF(10, 4), QPointF(8, 3), QPointF(18, 12)} << 0.0
            << QStringLiteral("滑面形状错误!");
    }
    void refusals()
    {
        QFETCH(int, n);
        QFETCH(int, kind);
        QFETCH(QList<QPointF>, line);
        QFETCH(double, yc);
        QFETCH(QString, error);
        TestSlopedb db;
        QCOMPARE(db.fill(layeredSlope()), QString());
        slopeSlider s(n, &db);
        // makeSlices reports a refusal by returning false and leaving the reason in errorText,
        // which is compared whole, numbers included.
        QVERIFY(!s.makeSlices(kind, &line, 10, yc, 5));
        QCOMPARE(s.errorText, error);
    }

    void centreAtEntryHeightPasses()
    {
        // The limit case of the centre check: a centre level with the entry is accepted, one below
        // it is refused.
        TestSlopedb db;
        QCOMPARE(db.fill(layeredSlope()), QString());
        slopeSlider s(10, &db);
        const QList<QPointF> line = arcLine(10, 10, 5);
        QVERIFY2(s.makeSlices(0, &line, 10, 10, 5), qPrintable(s.errorText));
        // the arc's last side lies where the root's argument is 0 or just below
        QVERIFY(!std::isnan(s.slices[9].rightY));
        QVERIFY(near(s.slices[9].rightY, 10));
    }

    void arcCut()
    {
        TestSlopedb db;
        QCOMPARE(db.fill(layeredSlope()), QString());
        const int n = 10;
        slopeSlider s(n, &db);
        const QList<QPointF> line = arcLine(xc, yc, rr);
        QVERIFY2(s.makeSlices(0, &line, xc, yc, rr), qPrintable(s.errorText));
        QCOMPARE(s.slideDirection, -1);   // equal end heights
        // The first slice brings 8 nodes and each further one 5, as 3 are shared along the common
        // side: 8 + 5 * 9 = 53. Springs go 4 + 2 * 9 = 22 in the same way.
        QCOMPARE(s.nodeCount, 5 * n + 3);
        QCOMPARE(s.springNodeCount, 2 * n + 2);
        QCOMPARE(s.elementCount, n);
        const double b = 14.0 / n;
        const QList<QPointF> base = s.baseLine();
        QCOMPARE(base.size(), n + 1);
        QCOMPARE(base.first(), QPointF(3, 10));
        QVERIFY(near(base.last().x(), 17) && near(base.last().y(), 10));
        for (int i = 0; i < n; ++i) {
            const slopeSlice& c = s.slices[i];
            const double xl = 3 + i * b, xr = xl + b;
            // Sides lie on the true circle, not on the chords of the polyline, while a base is the
            // straight line between its two sides. Slice 0 falls from 10 to 5.8, so its midY is
            // 7.9 and not the circle's height at midX.
            const double yl = circleY(xc, yc, rr, xl), yr = circleY(xc, yc, rr, xr);
            const double midY = (yl + yr) / 2;
            const double l = std::hypot(b, yr - yl);
            QVERIFY(near(c.width, b));
            QVERIFY(near(c.leftX, xl) && near(c.rightX, xr));
            QVERIFY2(near(c.leftY, yl) && near(c.rightY, yr), qPrintable(QString::number(i)));
            QVERIFY(near(base.at(i).y(), yl));
            QVERIFY(near(c.midX, xl + b / 2) && near(c.midY, midY));
            QCOMPARE(c.armR, rr);
            QVERIFY(near(c.baseLength, l));
            // sinA is positive where the base dips in the sliding direction. Slice 0 falls to the
            // right while the mass slides left, so it gets -4.2 / 4.427 = -0.949.
            QVERIFY(near(c.sinA, -(yl - yr) / l));   // sliding left
            QVERIFY(near(c.cosA, b / l));
            QVERIFY(near(c.tanA, c.sinA / c.cosA));
            // The angle is that of the base less 90 degrees: for slice 0, atan(-3) = -71.57,
            // giving -161.57.
            QVERIFY(near(c.normalAngleDeg, std::atan((yr - yl) / b) * 180 / M_PI - 90));
            QVERIFY(near(c.normalX * c.tangentX + c.normalY * c.tangentY + 1, 1));
            QVERIFY(near(c.topY, 10) && near(c.topLeftY, 10) && near(c.topRightY, 10));
            QVERIFY(near(c.height, 10 - midY));
            // layers bottom first, clay under 5 m
            const int layers = midY < 5 ? 2 : 1;
            // Slice 1 with midY 5.1 stands wholly in sand and has one layer; slice 2 with midY
            // 3.992 has 1.008 m of clay under 5 m of sand.
            QCOMPARE(c.layerCount, layers);
            // Exact equality is meant: the lowest layer is clipped at midY itself, not at a
            // recomputed height.
            QCOMPARE(c.layers[0].bottomY, c.midY);
            QCOMPARE(c.layers[0].zoneId, layers == 2 ? 0 : 1);
            QCOMPARE(c.layers[layers - 1].zoneId, 1);
            double sum = 0;
            for (int k = 0; k < c.layerCount; ++k)
                sum += c.layers[k].thickness;
            QVERIFY(near(sum, c.height));
            if (layers == 2)
                QCOMPARE(c.layerText, QStringLiteral("粘土:h=%1;砂:h=5;").arg(5 - c.midY));
            QCOMPARE(c.baseZoneId, c.layers[0].zoneId);
            QVERIFY(near(c.baseLayerThickness, c.layers[0].thickness));
            // element corners and edge middles
            QCOMPARE(c.elementNodes[0][0], c.leftX);
            // Corners come first, counterclockwise from the lower left, then edge middles: 4 on
            // the base, 5 right, 6 top, 7 left.
            QCOMPARE(c.elementNodes[2][1], c.topRightY);
            QVERIFY(near(c.elementNodes[4][1], midY));
            QVERIFY(near(c.elementNodes[6][1], 10));
        }
        // top profile: a vertex at every side, x decreasing
        QCOMPARE(s.topProfile.size(), n + 1);
        QVERIFY(near(s.topProfile.first().x(), 17));
        QCOMPARE(s.topProfile.last(), QPointF(3, 10));
        QCOMPARE(s.slicePolygons.size(), n);
        QCOMPARE(s.slicePolygons.at(0).size(), 5);   // base, two top vertices, closed
        // Ten slices put a side exactly at x = 10, the lowest point of the arc; an odd count would
        // miss it and give less than 7.
        QVERIFY(near(s.maxSideHeight, 7));   // the left side at x = 10
    }

    void nodeNumbering()
    {
        TestSlopedb db;
        QCOMPARE(db.fill(layeredSlope()), QString());
        slopeSlider one(1, &db);
        const QList<QPointF> chord{QPointF(4, 12), QPointF(10, 4), QPointF(22, 8)};
        QVERIFY2(one.makeSlices(1, &chord, 0, 0, 0), qPrintable(one.errorText));
        // With a single slice nothing is shared, so the local order of corners and edge middles
        // shows up directly as 0 to 7.
        QCOMPARE(QList<int>(one.slices[0].nodeNumbers, one.slices[0].nodeNumbers + 8),
                 (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
        QCOMPARE(one.nodeCount, 8);
        slopeSlider s(3, &db);
        const QList<QPointF> line = arcLine(xc, yc, rr);
        QVERIFY(s.makeSlices(0, &line, xc, yc, rr));
        const auto nodes = [&](int i) { return QList<int>(s.slices[i].nodeNumbers, s.slices[i].nodeNumbers + 8); };
        // Slice 1 reuses nodes 1, 2 and 5 of slice 0, its right corners and right middle, as its
        // own left side at positions 0, 3 and 7. The new nodes 8 to 12 fill the other places in
        // local order.
        QCOMPARE(nodes(1), (QList<int>{1, 8, 9, 2, 10, 11, 12, 5}));
        QCOMPARE(nodes(2), (QList<int>{8, 13, 14, 9, 15, 16, 17, 11}));
        // Springs sit at the corners: 4 and 5 are shared with slice 1, and 6 and 7 are new on the
        // right side.
        QCOMPARE(QList<int>(s.slices[2].springNumbers, s.slices[2].springNumbers + 4), (QList<int>{4, 6, 7, 5}));
        QCOMPARE(s.nodeCount, 18);
    }

    void polylineCut()
    {
        // enters the top at x = 5.5, leaves through the right side at y = 22/3
        TestSlopedb db;
        QCOMPARE(db.fill(layeredSlope()), QString());
        slopeSlider s(29, &db);
        const QList<QPointF> line{QPointF(4, 12), QPointF(10, 4), QPointF(22, 8)};
        QVERIFY2(s.makeSlices(1, &line, 0, 0, 0), qPrintable(s.errorText));
        // The exit at 22/3 is lower than the entry at 10, so the mass slides to the right.
        QCOMPARE(s.slideDirection, 1);
        // The cut spans x = 5.5 to 20, which is 14.5 m, so 29 slices make the width exactly 0.5
        // and put a side on the vertex at x = 10.
        QVERIFY(near(s.slices[0].leftX, 5.5) && near(s.slices[0].width, 0.5));
        // The zeros passed as centre are not used. The centre is set over the middle of the two
        // ends, higher than their mean height by half the span: 8.667 + 7.25 = 15.917.
        QVERIFY(near(s.centreX, 12.75));
        QVERIFY(near(s.centreY, (10 + 22.0 / 3) / 2 + 7.25));
        QVERIFY(near(s.slices[28].rightY, 22.0 / 3));
        // slice 9 spans 10 to 10.5 on the rising leg: dips against the sliding
        const slopeSlice& c = s.slices[9];
        QVERIFY(near(c.leftY, 4) && near(c.rightY, 4 + 0.5 / 3));
        QVERIFY(near(c.sinA, -(0.5 / 3) / std::hypot(0.5, 0.5 / 3)));
        // A polyline has no common radius, so armR is the distance from the centre to each base
        // middle: hypot(2.5, 11.833) = 12.09 for this slice.
        QVERIFY(near(c.armR, std::hypot(s.centreX - 10.25, s.centreY - (4 + 0.25 / 3)), 1e-6));
    }

    void weakLayer()
    {
        // weak layer at 4 m from x = 6 to x = 14; the arc dips to 3 m between
        slopeCadData d = layeredSlope();
        // Slices are 1 m wide, with sides at whole x. The arc is below 4 m between x = 6.39 and
        // 13.61, so the sides from 7 to 13 are lifted to 4, while at x = 6 the arc is at 4.26 and
        // stays.
        d.items.append(item(51, {QPointF(6, 4), QPointF(14, 4)}));
        TestSlopedb db;
        QCOMPARE(db.fill(d), QString());
        slopeSlider s(14, &db);
        const QList<QPointF> line = arcLine(xc, yc, rr);
        QVERIFY2(s.makeSlices(0, &line, xc, yc, rr), qPrintable(s.errorText));
        QVERIFY(s.followsWeakLayer);
        const double x0 = 10 - std::sqrt(49 - 36.0), x1 = 10 + std::sqrt(49 - 36.0);
        for (int i = 0; i < 14; ++i) {
            const slopeSlice& c = s.slices[i];
            const double yr = circleY(xc, yc, rr, c.rightX);
            const bool raised = c.rightX >= x0 && c.rightX <= x1;
            QVERIFY(near(c.rightY, raised ? 4.0 : yr));
            // Neighbours must agree on their common side after lifting, or the bases would no
            // longer form one continuous line.
            if (i > 0)
                QCOMPARE(c.leftY, s.slices[i - 1].rightY);
        }
        // the outlines keep the arc
        QVERIFY(near(s.slicePolygons.at(6).at(1).y(), circleY(xc, yc, rr, 10)));

        // an arc above the weak layer leaves the bases alone
        const QList<QPointF> shallow = arcLine(10, 10, 4);
        // Radius 4 reaches down only to y = 6. Cutting with the same slider shows that the flag is
        // cleared by each cut and not carried over.
        QVERIFY(s.makeSlices(0, &shallow, 10, 10, 4));
        QVERIFY(!s.followsWeakLayer);
    }

    void zoneHole()
    {
        // a closed gap 8.5..11.5 x 4..6 inside the section
        slopeCadData d;
        d.materials = {soil(QStringLiteral("粘土"), 19, 9)};
        // The four boxes surround the gap, so the outer boundary is still a plain rectangle and
        // the crossing count passes; the gap is noticed only when a slice looks for the zone of
        // each layer.
        addZone(d, box(0, 0, 20, 4), QStringLiteral("粘土"));
        addZone(d, box(0, 6, 20, 10), QStringLiteral("粘土"));
        addZone(d, box(0, 4, 8.5, 6), QStringLiteral("粘土"));
        addZone(d, box(11.5, 4, 20, 6), QStringLiteral("粘土"));
        TestSlopedb db;
        QCOMPARE(db.fill(d), QString());
        // Slices are 2 m wide. Those centred on x = 4, 6 and 8 find clay throughout; the next one,
        // at x = 10, meets the gap, and the message names its middle height, 5.
        slopeSlider s(7, &db);   // slice 3 stands on x = 10
        const QList<QPointF> line = arcLine(10, 10, 7);
        QVERIFY(!s.makeSlices(0, &line, 10, 10, 7));
        QCOMPARE(s.errorText, QStringLiteral("分区含有空洞,x,y=(10,5)处找不到分区号,"));
    }

    void tooManyLayers()
    {
        // 300 strips above the base: more layers than a slice holds
        slopeCadData d;
        d.materials = {soil(QStringLiteral("粘土"), 19, 9)};
        const int strips = 300;
        // Strips are 1/30 m thick, so 200 layers reach about 6.67 m. The middle slice of the deep
        // arc is about 9.4 m high and would need some 283.
        for (int k = 0; k < strips; ++k)
            addZone(d, box(0, 10.0 * k / strips, 20, 10.0 * (k + 1) / strips), QStringLiteral("粘土"));
        TestSlopedb db;
        QCOMPARE(db.fill(d), QString());
        slopeSlider s(3, &db);
        const QList<QPointF> line = arcLine(10, 10, 9.99);
        QVERIFY(!s.makeSlices(0, &line, 10, 10, 9.99));
        QVERIFY2(s.errorText.startsWith(QStringLiteral("土层数量超过200")), qPrintable(s.errorText));
        // a shallower arc fits
        const QList<QPointF> shallow = arcLine(10, 10, 3);
        // At most 3 m deep, which is about 90 strips. The slider is the one that has just refused
        // a surface, so a refusal must not spoil the next cut.
        QVERIFY2(s.makeSlices(0, &shallow, 10, 10, 3), qPrintable(s.errorText));
        QVERIFY(s.slices[0].layerCount <= 200);
    }

    void dryWeights()
    {
        TestSlopedb db;
        QCOMPARE(db.fill(layeredSlope()), QString());
        const int n = 10;
        slopeSlider s(n, &db);
        const QList<QPointF> line = arcLine(xc, yc, rr);
        QVERIFY(s.makeSlices(0, &line, xc, yc, rr));
        QCOMPARE(s.setJob(), 0);
        double sum = 0;
        for (int i = 0; i < n; ++i) {
            const slopeSlice& c = s.slices[i];
            const slopeSliceForces& f = s.forces[i];
            const double clay = qMax(5 - c.midY, 0.0);
            const double sand = 10 - qMax(c.midY, 5.0);
            // Slice 2, with 1.008 m of clay and 5 m of sand, weighs 1.4 * (19 * 1.008 + 90) =
            // 152.8. Without water the effective and gross weights are the same.
            const double w = c.width * (19 * clay + 18 * sand);
            QVERIFY(near(f.effectiveWeight, w, 1e-9));
            QVERIFY(near(f.grossWeight, w, 1e-9));
            QVERIFY(near(f.incrementWeight, c.width * 18 * sand, 1e-9));   // sand is new fill
            QCOMPARE(f.seepWaterWeight, 0.0);
            QVERIFY(!f.underwater);
            QCOMPARE(f.seismicH, 0.0);
            QCOMPARE(f.seismicNodal[5][0], 0.0);
            // This job has no drawdown stage, so the second set of forces must stay at 0.
            QCOMPARE(s.forcesBeforeDrawdown[i].effectiveWeight, 0.0);
            sum += f.effectiveWeight;
        }
        // one soil: gamma times the area between the ground and the base polyline
        slopeCadData one = layeredSlope();
        // With both soils at 19 the layering no longer matters, and the total can be checked
        // against an area found without the slider's layers.
        one.materials[1] = soil(QStringLiteral("砂"), 19, 9);
        TestSlopedb db1;
        QCOMPARE(db1.fill(one), QString());
        slopeSlider s1(n, &db1);
        QVERIFY(s1.makeSlices(0, &line, xc, yc, rr));
        QCOMPARE(s1.setJob(), 0);
        double area = 0;
        const double b = 1.4;
        for (int i = 0; i < n; ++i) {
            const double xl = 3 + i * b;
            // shoelace of the ground chord over the base chord, slice by slice
            const QPointF p[4] = {QPointF(xl, circleY(xc, yc, rr, xl)), QPointF(xl + b, circleY(xc, yc, rr, xl + b)),
                                  QPointF(xl + b, 10), QPointF(xl, 10)};
            // The corners run counterclockwise, so each slice adds a positive area. Weight by
            // height at midY equals this area exactly because the slice is a trapezoid.
            for (int k = 0; k < 4; ++k)
                area += (p[k].x() * p[(k + 1) % 4].y() - p[(k + 1) % 4].x() * p[k].y()) / 2;
        }
        double sum1 = 0;
        for (int i = 0; i < n; ++i)
            sum1 += s1.forces[i].effectiveWeight;
        QVERIFY2(near(sum1, 19 * area, 1e-6), qPrintable(QStringLiteral("%1 %2").arg(sum1).arg(19 * area)));
        // Sand at 18 instead of 19 must make the layered slope lighter, which catches a slider
        // that ignores the second soil.
        QVERIFY(sum < sum1);
    }

    void levelPhreaticLine()
    {
        TestSlopedb db;
        QCOMPARE(db.fill(layeredSlope(QStringLiteral("(浸润线)W1"))), QString());
        const int n = 10;
        slopeSlider s(n, &db);
        const QList<QPointF> line = arcLine(xc, yc, rr);
        QVERIFY(s.makeSlices(0, &line, xc, yc, rr));
        QCOMPARE(s.setJob(), 0);
        const double hw = 6;
        int wet = 0;
        for (int i = 0; i < n; ++i) {
            const slopeSlice& c = s.slices[i];
            const slopeSliceForces& f = s.forces[i];
            const double b = c.width, y = c.midY;
            QCOMPARE(f.outsideWaterLevel, 2.0);   // sliding left: the line's left end
            const double clay = qMax(5 - y, 0.0);
            // Slice 1 with y = 5.1 has 0.9 m of wet and 4 m of dry sand: effective 1.4 * (7.2 +
            // 72) = 110.88, gross 123.48, water 12.6.
            const double sandWet = qMax(hw - qMax(y, 5.0), 0.0);
            const double sandDry = 10 - qMax(y, hw);
            QCOMPARE(f.underwater, y < hw);
            wet += y < hw;
            // Both soils lose 10 between full and buoyant weight, so gross less effective equals
            // this water weight; changing one of the soil weights breaks that balance.
            QVERIFY(near(f.seepWaterWeight, 10 * qMax(hw - y, 0.0) * b, 1e-9));
            QVERIFY(near(f.effectiveWeight, b * (9 * clay + 8 * sandWet + 18 * sandDry), 1e-9));
            QVERIFY(near(f.grossWeight, b * (19 * clay + 18 * sandWet + 18 * sandDry), 1e-9));
            // The new fill counts at its effective weight here, buoyant below the line, and the
            // clay is left out.
            QVERIFY(near(f.incrementWeight, b * (8 * sandWet + 18 * sandDry), 1e-9));
        }
        QVERIFY(wet > 0 && wet < n);
    }

    void constantSeismicCoefficient()
    {
        const double alpha = 1.5, a = 0.2;
        slopeCadData d = layeredSlope(QStringLiteral("(浸润线)W1"), a);
        // The line covers y = -5 to 20, beyond the section at both ends, with the same factor at
        // each end, so the factor is 1.5 at every height of the slope.
        d.items.append(item(80, {QPointF(0, -5), QPointF(0, 20)}, {}, {alpha, alpha}));
        TestSlopedb db;
        QCOMPARE(db.fill(d), QString());
        slopeSlider s(10, &db);
        const QList<QPointF> line = arcLine(xc, yc, rr);
        QVERIFY(s.makeSlices(0, &line, xc, yc, rr));
        QCOMPARE(s.setJob(), 0);
        for (int i = 0; i < 10; ++i) {
            const slopeSlice& c = s.slices[i];
            const slopeSliceForces& f = s.forces[i];
            // The gross weight is used, so water in the soil takes part in the shaking. Slice 1
            // gives 0.075 * 123.48 = 9.261.
            QVERIFY(near(f.seismicH, 0.25 * a * alpha * f.grossWeight, 1e-9));
            QVERIFY(near(f.seismicV, f.seismicH / 3, 1e-12));
            double fx = 0, moment = 0;
            for (int k = 0; k < 8; ++k) {
                fx += f.seismicNodal[k][0];
                // The 8 nodal forces must keep both the resultant and its moment about the base
                // middle; checking the sum alone would miss a force placed at the wrong height.
                moment += f.seismicNodal[k][0] * (c.elementNodes[k][1] - c.midY);
                QCOMPARE(f.seismicNodal[k][1], 0.0);
            }
            QVERIFY(near(fx, s.slideDirection * f.seismicH, 1e-9));
            QVERIFY(near(moment, s.slideDirection * f.seismicBaseMoment, 1e-9));
        }
        // one dry soil: the resultant acts at mid-height
        slopeCadData dry = layeredSlope(QStringLiteral("无渗流"), a);
        // Equal soils without water spread the weight evenly over the height, which puts the
        // resultant at half the height.
        dry.materials[1] = soil(QStringLiteral("砂"), 19, 9);
        dry.items.append(item(80, {QPointF(0, -5), QPointF(0, 20)}, {}, {alpha, alpha}));
        TestSlopedb db1;
        QCOMPARE(db1.fill(dry), QString());
        slopeSlider s1(10, &db1);
        QVERIFY(s1.makeSlices(0, &line, xc, yc, rr));
        s1.setJob();
        for (int i = 0; i < 10; ++i) {
            const slopeSliceForces& f = s1.forces[i];
            const slopeSlice& c = s1.slices[i];
            QVERIFY(near(f.seismicH, 0.25 * a * alpha * 19 * c.height * c.width, 1e-9));
            QVERIFY(near(f.seismicBaseMoment, f.seismicH * c.height / 2, 1e-9));
            // The arm is the vertical distance from the arc's centre to the resultant: for slice 0
            // it is 10 - (7.9 + 1.05) = 1.05.
            QVERIFY(near(f.seismicMoment, f.seismicH * (yc - (c.midY + c.height / 2)), 1e-9));
            // eta 0: edge middles take 1/2, corners -1/4; sliding left
            QVERIFY(near(f.seismicNodal[5][0], -0.5 * f.seismicH, 1e-9));
            // The weights add up to 4 * 1/2 - 4 * 1/4 = 1, so the corners push against the sliding
            // while the total keeps its size.
            QVERIFY(near(f.seismicNodal[0][0], 0.25 * f.seismicH, 1e-9));
        }
    }

    void warmCutAllocatesNothing_data()
    {
        QTest::addColumn<QString>("seep");
        QTest::addColumn<bool>("rain");
        QTest::newRow("dry") << QStringLiteral("无渗流") << false;
        QTest::newRow("phreatic line and rain") << QStringLiteral("(浸润线)W1") << true;
    }
    void warmCutAllocatesNothing()
    {
        if (!allocationCounter::available())
            QSKIP("heap requests cannot be counted in this build");
        QFETCH(QString, seep);
        QFETCH(bool, rain);
        slopeCadData d = layeredSlope(seep, 0.1);
        d.items.append(item(57, {QPointF(0, 0)}));   // dam base for the seismic rule
        addLoads(d);
        if (rain) {
            d.items.append(rainLine(QStringLiteral("R1"), {QPointF(0, 8), QPointF(20, 8)}, 0.6, 0.2));
            // The rain line takes effect through the job, which has to name it; adding the item
            // alone does not tie it to the job.
            d.jobs.first()[QStringLiteral("降雨浸润线")] = QStringLiteral("R1");
        }
        TestSlopedb db;
        QCOMPARE(db.fill(d), QString());
        slopeSlider s(30, &db);
        QList<QList<QPointF>> arcs;
        // Sizes shrink from the first arc on, so the buffers grown for radius 7 are put to the
        // test by shallower cuts, not by deeper ones.
        for (double r : {7.0, 6.5, 6.0, 5.5})
            arcs.append(arcLine(10, 10, r));
        // warm: the first surface
        QVERIFY(s.makeSlices(0, &arcs[0], 10, 10, 7.0));
        s.setJob();
        // Proves that the loads reached the slices; otherwise the count would say nothing about
        // the code that handles them.
        QVERIFY(s.loadSumY > 0);
        // A check on the counter: one list of 64 doubles must raise it. If Qt's allocations went
        // unseen, the difference of 0 below would prove nothing.
        const long long probe = allocationCounter::count();
        {
            const QList<double> list(64, 1.0);   // the counter sees Qt's containers
            QVERIFY(allocationCounter::count() > probe && list.size() == 64);
        }
        // Read after the probe list is gone, so that its request is not charged to the cuts.
        const long long before = allocationCounter::count();
        for (int k = 1; k < arcs.size(); ++k) {
            const double r = 7.0 - 0.5 * k;
            // The radius is rebuilt from k and must agree with the list of arcs: 6.5, 6.0, 5.5.
            QVERIFY(s.makeSlices(0, &arcs[k], 10, 10, r));
            s.setJob();
        }
        const long long after = allocationCounter::count();
        QCOMPARE(after - before, 0LL);
    }

    // A trial cut keeps the columns of one entry and exit between depths;
    // its slices, forces and factor are those of a fresh cut, bit for bit,
    // for every depth of several pairs of ground points, with water, rain,
    // seismic forces, loads, a pile, reinforcement and a weak layer.
    void trialCutAsFresh_data()
    {
        QTest::addColumn<bool>("wet");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("dry, unloaded") << false << false;
        QTest::newRow("phreatic line, rain, seismic") << true << false;
        QTest::newRow("loads, pile, reinforcement, weak layer") << false << true;
        QTest::newRow("everything") << true << true;
    }
    void trialCutAsFresh()
    {
        QFETCH(bool, wet);
        QFETCH(bool, loaded);
        slopeCadData d = layeredSlope(wet ? QStringLiteral("(浸润线)W1") : QStringLiteral("无渗流"), wet ? 0.1 : 0);
        d.items.append(item(57, {QPointF(0, 0)}));
        if (wet) {
            d.items.append(rainLine(QStringLiteral("R1"), {QPointF(0, 8), QPointF(20, 8)}, 0.6, 0.2));
            d.jobs.first()[QStringLiteral("降雨浸润线")] = QStringLiteral("R1");
        }
        if (loaded) {
            addLoads(d);
            // The layer passes y = 4 at x = 10. Of the arcs from 3 to 17 only the one 7 m deep,
            // with its bottom at 3, goes below it, so the cuts with and without lifted bases
            // follow each other on the same columns.
            d.items.append(item(51, {QPointF(0, 4.2), QPointF(20, 3.8)}));   // a weak layer
        }
        TestSlopedb db;
        QCOMPARE(db.fill(d), QString());
        // One slider keeps its columns through the loops, the other cuts from scratch; both share
        // the database and the slice count, so a difference can only come from what is kept.
        slopeSlider trial(24, &db), fresh(24, &db);
        int compared = 0;
        // The second pair changes only the exit and the third brings back the first exit with a
        // new entry, so columns kept on the strength of one matching end would show up as wrong
        // values.
        for (const auto& [xl, xr] : {std::pair{3.0, 17.0}, std::pair{3.0, 15.5}, std::pair{4.25, 17.0}}) {
            // Depths run innermost, 1, 2.5, 4, 5.5 and 7, so consecutive cuts share their ends and
            // the kept columns are really reused.
            for (double depth = 1; depth <= 7; depth += 1.5) {
                slopeArc arc;
                arc.p1 = QPointF(xl, 10);
                arc.p3 = QPointF(xr, 10);
                arc.p2 = pointBelowChord(arc.p1, arc.p3, 0.5, depth);
                // The centre and radius are read only after this call; up to here just the three
                // points of the arc have been set.
                const QList<QPointF> line = arc.points(false);
                const bool cut = trial.makeTrialSlices(0, &line, arc.centre.x(), arc.centre.y(), arc.radius);
                // A refusal has to match as well, with its text. From 3 to 15.5 the half chord is
                // 6.25, so at depth 7 the circle's centre drops below the ground.
                QCOMPARE(cut, fresh.makeSlices(0, &line, arc.centre.x(), arc.centre.y(), arc.radius));
                QCOMPARE(trial.errorText, fresh.errorText);
                if (!cut)
                    continue;
                ++compared;
                QCOMPARE(trial.slideDirection, fresh.slideDirection);
                QCOMPARE(trial.maxSideHeight, fresh.maxSideHeight);
                QCOMPARE(trial.followsWeakLayer, fresh.followsWeakLayer);
                QCOMPARE(trial.loadTotalText, fresh.loadTotalText);
                for (int i = 0; i < trial.sliceCount; ++i) {
                    const slopeSlice& a = trial.slices[i];
                    const slopeSlice& b = fresh.slices[i];
                    // The two arrays must list the same fields in the same order, since the
                    // message gives just the index k. Plain == is used instead of near, so a
                    // difference in the last bit fails.
                    const double fa[] = {a.leftX, a.leftY, a.rightX, a.rightY, a.midX, a.midY, a.topY, a.topLeftY,
                                         a.topRightY, a.height, a.sinA, a.cosA, a.armR, a.baseLayerThickness,
                                         a.loadH, a.loadV, a.loadMoment, a.loadBaseMoment, a.extraResisting,
                                         a.extraNormal, a.extraResisting2};
                    const double fb[] = {b.leftX, b.leftY, b.rightX, b.rightY, b.midX, b.midY, b.topY, b.topLeftY,
                                         b.topRightY, b.height, b.sinA, b.cosA, b.armR, b.baseLayerThickness,
                                         b.loadH, b.loadV, b.loadMoment, b.loadBaseMoment, b.extraResisting,
                                         b.extraNormal, b.extraResisting2};
                    for (size_t k = 0; k < std::size(fa); ++k)
                        QVERIFY2(fa[k] == fb[k], qPrintable(QStringLiteral("slice %1 value %2").arg(i).arg(k)));
                    QCOMPARE(a.layerCount, b.layerCount);
                    QCOMPARE(a.baseZoneId, b.baseZoneId);
                    for (int k = 0; k < a.layerCount; ++k) {
                        QCOMPARE(a.layers[k].zoneId, b.layers[k].zoneId);
                        QVERIFY(a.layers[k].bottomY == b.layers[k].bottomY && a.layers[k].topY == b.layers[k].topY);
                    }
                    // Nodal loads are compared only in the rows that add loads to the slope.
                    if (loaded)
                        for (int k = 0; k < 8; ++k)
                            QVERIFY(a.loadNodal[k][0] == b.loadNodal[k][0] && a.loadNodal[k][1] == b.loadNodal[k][1]);
                }
                // Forces are built on the slices, so setJob runs on both sliders after the cuts
                // are found equal, and before the factor is computed.
                QCOMPARE(trial.setJob(), fresh.setJob());
                for (int i = 0; i < trial.sliceCount; ++i) {
                    const slopeSliceForces& a = trial.forces[i];
                    const slopeSliceForces& b = fresh.forces[i];
                    QVERIFY(a.effectiveWeight == b.effectiveWeight && a.grossWeight == b.grossWeight
                            && a.seepWaterWeight == b.seepWaterWeight && a.seismicH == b.seismicH
                            && a.seismicMoment == b.seismicMoment && a.underwater == b.underwater);
                }
                const double fa = bishopFs(trial, 0), fb = bishopFs(fresh, 0);
                // 17 significant digits identify a double uniquely, so a difference in the last
                // bit is visible in the message.
                QVERIFY2(fa == fb, qPrintable(QStringLiteral("%1 %2").arg(fa, 0, 'g', 17).arg(fb, 0, 'g', 17)));
            }
        }
        // Refused cuts skip the comparison, so at least 10 of the 15 combinations must have gone
        // through it for the test to count.
        QVERIFY(compared >= 10);
    }
};

// As moc writes code for this class from the .cpp file, its output has to follow the complete
// class definition.
GV_TEST_CLASS(TstSlopeSlider)
#include "tst_slopeslider.moc"
