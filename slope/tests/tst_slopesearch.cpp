// The critical-surface search: candidate abscissas from the search ranges,
// the trial arcs and curves, the least factor per job and side against an
// enumeration of the candidates, Stop, refusals, and the search's answer on
// slopes whose critical factor is known in closed form.
#include "geotools.h"
#include "gvsanitizer.h"
#include "gvslope.h"
#include "gvtestregistry.h"
#include "slopearc.h"
#include "slopecurve.h"
#include "slopefixtures.h"
#include "slopeslider.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace slopeFixture;

namespace {

const double rad = M_PI / 180;

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// One soil: effective c and phi above and below water.
slopeCadMaterial soil(double c, double fi, double gama = 20, double gamaF = 10)
{
    slopeCadMaterial m = material(u("土"), gama);
    m.mat.gamaF = gamaF;
    m.mat.color = QColor(Qt::darkGreen);
    m.mat.upWater.cEffective = c;
    m.mat.upWater.fiEffective = fi;
    m.mat.inWater.cEffective = c;
    m.mat.inWater.fiEffective = fi;
    return m;
}

QVector<QPointF> mirrored(QVector<QPointF> outline)
{
    for (QPointF& p : outline)
        p.setX(-p.x());
    std::reverse(outline.begin(), outline.end());
    return outline;
}

// Crest y = 20 up to x = 20, a 2H:1V face to the toe (60, 0), level ground
// to x = 80 and the base at y = -10; with `mirror` x becomes -x.
QVector<QPointF> faceOutline(bool mirror)
{
    const QVector<QPointF> o{QPointF(0, -10), QPointF(80, -10), QPointF(80, 0), QPointF(60, 0),
                             QPointF(20, 20), QPointF(0, 20),   QPointF(0, -10)};
    return mirror ? mirrored(o) : o;
}

slopeCadItem searchRange(double x0, double x1)
{
    return item(52, {QPointF(x0, 0), QPointF(x1, 0)});
}

QVariantMap jobWith(const QString& name, const QString& method, bool left = true, bool right = true,
                    const QString& stress = u("有效应力法"), const QString& seep = u("无渗流"))
{
    QVariantMap j = job(name, u("正常运行期"), stress, QString(), seep);
    j.insert(u("解法"), method);
    j.insert(u("向左滑动"), left);
    j.insert(u("向右滑动"), right);
    return j;
}

QVariantMap searchOptions(int level, int slices, double minLength = 0, double minDepth = 0)
{
    return {{u("搜索精度级别(1~5)"), level},
            {u("土条数量(>10)"), slices},
            {u("滑面最小长度(m)"), minLength},
            {u("滑面最小深度(m)"), minDepth}};
}

// A symmetric embankment: level ground y = 10, 1:1 sides up to a crest
// y = 20 from x = 25 to 35, base y = 0, so surfaces slide either way.
slopeCadData embankment(const QList<QVariantMap>& jobs)
{
    slopeCadData d;
    const slopeCadMaterial m = soil(10, 20);
    d.materials = {m};
    addZone(d,
            {QPointF(0, 0), QPointF(60, 0), QPointF(60, 10), QPointF(45, 10), QPointF(35, 20), QPointF(25, 20),
             QPointF(15, 10), QPointF(0, 10), QPointF(0, 0)},
            m.name);
    d.items.append(searchRange(5, 55));
    d.jobs = jobs;
    return d;
}

// The face slope with one soil of c = 0 and phi; optionally a phreatic
// line 0.001 m below the ground.
slopeCadData faceSlope(double c, double fi, bool mirror, const QString& method, bool water = false)
{
    slopeCadData d;
    const slopeCadMaterial m = soil(c, fi);
    d.materials = {m};
    addZone(d, faceOutline(mirror), m.name);
    const double s = mirror ? -1 : 1;
    d.items.append(searchRange(s * 16, s * 64));
    QString seep = u("无渗流");
    if (water) {
        QList<QPointF> line{QPointF(0, 19.999), QPointF(20, 19.999), QPointF(60, -0.001), QPointF(80, -0.001)};
        for (QPointF& p : line)
            p.setX(s * p.x());
        d.items.append(phreaticLine(u("W1"), line));
        seep = u("(浸润线)W1");
    }
    d.jobs = {jobWith(u("J"), method, true, true, u("有效应力法"), seep)};
    return d;
}

// Ground 0..50 with vertices at 20 and 40 (crest 20, face, toe 10).
slopeCadData rangeModel(const QList<QPair<double, double>>& ranges)
{
    slopeCadData d;
    const slopeCadMaterial m = soil(10, 20);
    d.materials = {m};
    addZone(d,
            {QPointF(0, 0), QPointF(50, 0), QPointF(50, 10), QPointF(40, 10), QPointF(20, 20), QPointF(0, 20),
             QPointF(0, 0)},
            m.name);
    for (const auto& r : ranges)
        d.items.append(searchRange(r.first, r.second));
    d.jobs = {jobWith(u("J"), u("毕肖普法"))};
    return d;
}

// A 10 m cut in one soil (c 20 kPa, phi 25 degrees, gamma 20): crest y = 20
// to x = 30, a face at `beta` degrees down to the toe on level ground
// y = 10, base y = 0, the search range x 1 to 59; with `mirror` x becomes
// -x. One job of the method.
const double cutC = 20, cutFi = 25, cutGamma = 20, cutH = 10;

slopeCadData cut(double beta, const QString& method, bool mirror = false)
{
    const double toeX = 30 + cutH / std::tan(beta * rad);
    QVector<QPointF> o{QPointF(0, 0),     QPointF(60, 0),  QPointF(60, 10), QPointF(toeX, 10),
                       QPointF(30, 20),   QPointF(0, 20),  QPointF(0, 0)};
    if (std::abs(toeX - 30) < 1e-12)
        o[3].setX(30);   // vertical: the same abscissa at both corners
    slopeCadData d;
    const slopeCadMaterial m = soil(cutC, cutFi, cutGamma);
    d.materials = {m};
    addZone(d, mirror ? mirrored(o) : o, m.name);
    d.items.append(mirror ? searchRange(-59, -1) : searchRange(1, 59));
    d.jobs = {jobWith(u("J"), method)};
    return d;
}

// Culmann: the least factor of the planar wedges through the toe of the cut,
// F(theta) = (c H / sin theta + W cos theta tan phi) / (W sin theta) with
// W = gamma H^2 (cot theta - cot beta) / 2, over the plane angles below the
// face's, by a fine scan refined about its least value.
double culmannLeast(double beta)
{
    const double b = beta * rad, t = std::tan(cutFi * rad);
    const auto F = [&](double th) {
        const double W = cutGamma * cutH * cutH * (1 / std::tan(th) - 1 / std::tan(b)) / 2;
        return (cutC * cutH / std::sin(th) + W * std::cos(th) * t) / (W * std::sin(th));
    };
    double lo = 1e-3, hi = b - 1e-3;
    for (int pass = 0; pass < 4; ++pass) {
        double best = lo, least = F(lo);
        for (int k = 0; k <= 1000; ++k) {
            const double th = lo + (hi - lo) * k / 1000;
            if (F(th) < least) {
                least = F(th);
                best = th;
            }
        }
        const double step = (hi - lo) / 1000;
        lo = qMax(1e-3, best - step);
        hi = qMin(b - 1e-3, best + step);
    }
    return F((lo + hi) / 2);
}

QList<double> grid(double a, double step, int count)
{
    QList<double> v;
    for (int i = 0; i < count; ++i)
        v.append(a + i * step);
    return v;
}

bool near(const QList<double>& got, const QList<double>& want)
{
    if (got.size() != want.size())
        return false;
    for (int i = 0; i < got.size(); ++i)
        if (std::fabs(got.at(i) - want.at(i)) > 1e-9)
            return false;
    return true;
}

QString listText(const QList<double>& v)
{
    QStringList t;
    for (double x : v)
        t << QString::number(x, 'g', 8);
    return t.join(QLatin1Char(' '));
}

// The least factor of one side as the test enumerates the candidates.
using Ranges = QList<QPair<double, double>>;

struct Least
{
    double fs = 1e40;
    double x1 = 0, x2 = 0, xa = 0, ya = 0;
    bool found = false;
};

} // namespace

class TstSlopeSearch : public QObject
{
    Q_OBJECT

    // Runs makeLeftRight on the model; false with the driver's messages when refused.
    static bool leftRight(const slopeCadData& d, int level, QList<double>& left, QList<double>& right,
                          QStringList* messages = nullptr)
    {
        GvSlope slope;
        slope.setCadData(d);
        slope.setSlopeOptions(searchOptions(level, 10));
        if (slope.dbUpdate() != 0)
            return false;
        QStringList said;
        connect(&slope, &GvSlope::info, &slope, [&](const QString& t) { said << t; });
        const bool ok = slope.makeLeftRight(left, right);
        if (messages)
            *messages = said;
        return ok;
    }

    // The answers of a search (mode 0 arcs, 1 curves) of the model at the
    // default level with 30 slices; false when the search did not end.
    static bool searchAnswers(slopeCadData d, int mode, QList<slopeAnswer>& answers)
    {
        QTemporaryDir dir;
        d.workDir = dir.path();
        GvSlope slope;
        slope.setCadData(d);
        slope.setSlopeOptions(searchOptions(0, 30));
        if (!slope.solvMinFs(mode))
            return false;
        answers = *slope.getAnswers();
        return true;
    }

    // The least factor per job and side over the arcs of every candidate
    // pair, walked here in the search's order, the first of equal ones kept.
    static QList<Least> enumerate(GvSlope& slope, const QList<double>& left, const QList<double>& right, int nr,
                                  int slices, int job)
    {
        QList<Least> best(2);
        slopeSlider s(slices, &slope);
        s.jobIndex = job;
        for (double xl : left)
            for (double xr : right) {
                const double yl = slope.getYOnGround(xl);
                const double yr = slope.getYOnGround(xr);
                if (std::fabs(yl - yr) < 1e-7 || xr - xl < 0.01)
                    continue;
                const float chord = std::sqrt(float((xr - xl) * (xr - xl) + (yr - yl) * (yr - yl)));
                const double d = (double(chord) / 2) / nr;
                for (int m = 1; m <= nr; ++m) {
                    slopeArc arc;
                    arc.p1 = QPointF(xl, yl);
                    arc.p3 = QPointF(xr, yr);
                    arc.p2 = pointBelowChord(arc.p1, arc.p3, 0.5, m * d);
                    const QList<QPointF> line = arc.points(false);
                    if (line.isEmpty() || arc.centre.y() < qMax(yl, yr))
                        continue;
                    if (!s.makeSlices(0, &line, arc.centre.x(), arc.centre.y(), arc.radius))
                        continue;
                    const double f = slope.solv1fs(1, &s);
                    if (f < 0)
                        continue;
                    Least& b = best[s.slideDirection < 0 ? 0 : 1];
                    if (f < b.fs)
                        b = {f, xl, xr, arc.p2.x(), arc.p2.y(), true};
                }
            }
        return best;
    }

private slots:
    void init() { GvSlope::giveup = false; }

    // ---- candidates --------------------------------------------------------------

    void oneRange()
    {
        QList<double> left, right;
        QVERIFY(leftRight(rangeModel({{10, 30}}), 1, left, right));   // n = 20
        QVERIFY2(near(left, grid(10, 1, 20) << 20), qPrintable(listText(left)));
        QVERIFY2(near(right, grid(11, 1, 20) << 20), qPrintable(listText(right)));
    }

    void rangeBeyondTheGround()
    {
        QList<double> left, right;
        QVERIFY(leftRight(rangeModel({{-5, 60}}), 1, left, right));
        const double step = (49.99 - 0.01) / 20;
        QVERIFY2(near(left, grid(0.01, step, 20) << 20 << 40), qPrintable(listText(left)));
        QVERIFY2(near(right, grid(0.01 + step, step, 20) << 20 << 40), qPrintable(listText(right)));
    }

    void twoRanges_data()
    {
        QTest::addColumn<bool>("rightFirst");
        QTest::newRow("left range first") << false;
        QTest::newRow("right range first") << true;
    }
    void twoRanges()
    {
        QFETCH(bool, rightFirst);
        // lengths 10 and 30, n = 40: 10 and 30 intervals
        const QPair<double, double> a{2, 12}, b{15, 45};
        QList<double> left, right;
        QVERIFY(leftRight(rangeModel(rightFirst ? QList<QPair<double, double>>{b, a}
                                                : QList<QPair<double, double>>{a, b}),
                          0, left, right));
        QVERIFY2(near(left, grid(2, 1, 11)), qPrintable(listText(left)));
        QVERIFY2(near(right, grid(15, 1, 31) << 20 << 40), qPrintable(listText(right)));
    }

    void tinyRangeGetsOneInterval()
    {
        QList<double> left, right;
        QVERIFY(leftRight(rangeModel({{1, 1.001}, {5, 45}}), 0, left, right));
        QCOMPARE(left.size(), 2);
        QVERIFY(std::fabs(left.at(1) - 1.001) < 1e-12);
        QCOMPARE(right.size(), 39 + 1 + 2);
    }

    void refusedRanges_data()
    {
        QTest::addColumn<Ranges>("ranges");
        QTest::addColumn<QString>("message");
        QTest::newRow("range right of the ground") << Ranges{{60, 70}}
                                                   << u("搜索范围不在地面线上:60~70!");
        QTest::newRow("second range left of the ground") << Ranges{{10, 20}, {-30, -20}}
                                                         << u("搜索范围不在地面线上:-30~-20!");
        QTest::newRow("two ranges of no length") << Ranges{{10, 10}, {30, 30}}
                                                 << u("搜索范围长度为0!");
    }
    void refusedRanges()
    {
        QFETCH(Ranges, ranges);
        QFETCH(QString, message);
        QList<double> left, right;
        QStringList said;
        QVERIFY(!leftRight(rangeModel(ranges), 1, left, right, &said));
        QCOMPARE(said, QStringList{message});
    }

    // A vertical face has two ground heights at its abscissa: the lower
    // corner is a candidate end on either side, and for arcs points up the
    // face, a grid step or less apart, are exits (entries where the face
    // looks left). A face off the range gives nothing.
    void faceCandidates_data()
    {
        QTest::addColumn<bool>("arcs");
        QTest::addColumn<bool>("mirror");
        QTest::addColumn<Ranges>("ranges");
        QTest::addColumn<int>("facePoints");
        QTest::newRow("arcs") << true << false << Ranges{{1, 59}} << 6;            // step 1.45: 7 pieces
        QTest::newRow("arcs, face looking left") << true << true << Ranges{{-59, -1}} << 6;
        QTest::newRow("curves: the corner only") << false << false << Ranges{{1, 59}} << 0;
        QTest::newRow("two ranges, the toe starts the right one") << true << false << Ranges{{2, 28}, {30, 50}} << 8;
        QTest::newRow("face off the ranges") << true << false << Ranges{{2, 28}, {32, 50}} << -1;
    }
    void faceCandidates()
    {
        QFETCH(bool, arcs);
        QFETCH(bool, mirror);
        QFETCH(Ranges, ranges);
        QFETCH(int, facePoints);
        slopeCadData d = cut(90, u("毕肖普法"), mirror);
        d.items.clear();
        for (const auto& r : ranges)
            d.items.append(searchRange(r.first, r.second));
        GvSlope slope;
        slope.setCadData(d);
        slope.setSlopeOptions(searchOptions(0, 10));   // n = 40
        QCOMPARE(slope.dbUpdate(), 0);
        QList<QPointF> left, right;
        slope.addFaceCandidates(arcs, left, right);
        const double x = mirror ? -30 : 30;
        if (facePoints < 0) {
            QVERIFY(left.isEmpty() && right.isEmpty());
            return;
        }
        // the corner: either end where its range holds it
        QList<QPointF>& ends = mirror ? left : right;
        QVERIFY(ends.contains(QPointF(x, 10)));
        if (ranges.size() == 1)
            QVERIFY((mirror ? right : left).contains(QPointF(x, 10)));
        // points up the face at the face's own side
        QList<QPointF> face;
        for (const QPointF& p : std::as_const(ends))
            if (p.x() == x && p.y() > 10 && p.y() < 20)
                face.append(p);
        QCOMPARE(face.size(), facePoints);
        const double step = ranges.size() == 1 ? 58.0 / 40 : 20.0 / 17;   // 26 and 20 m share 40 as 22 and 17
        for (int k = 0; k < face.size(); ++k)
            QVERIFY(std::abs(face.at(k).y() - 10 - 10.0 * (k + 1) / (facePoints + 1)) < 1e-9);
        if (!face.isEmpty())
            QVERIFY(10.0 / (facePoints + 1) <= step + 1e-12);
        for (const QPointF& p : std::as_const(mirror ? right : left))
            QVERIFY(!(p.y() > 10 && p.y() < 20));
    }

    // ---- trial surfaces ------------------------------------------------------------

    void arcPoints()
    {
        slopeArc arc;
        arc.p1 = QPointF(0, 10);
        arc.p2 = QPointF(10, 2);
        arc.p3 = QPointF(20, 10);
        const QList<QPointF> points = arc.points(false);
        QCOMPARE(points.size(), 31);
        // swept clockwise from p3's direction to p1's
        QCOMPARE(points.first(), arc.p3);
        QCOMPARE(points.last(), arc.p1);
        // R from the sagitta: (c^2/4 + s^2) / 2s = (100 + 64) / 16
        QVERIFY(std::fabs(arc.radius - 10.25) < 1e-12);
        QVERIFY(std::fabs(arc.centre.x() - 10) < 1e-12 && std::fabs(arc.centre.y() - 12.25) < 1e-12);
        for (const QPointF& p : points)
            QVERIFY(std::fabs(std::hypot(p.x() - 10, p.y() - 12.25) - 10.25) < 1e-9);
        QVERIFY(std::fabs(points.at(15).x() - 10) < 1e-9 && std::fabs(points.at(15).y() - 2) < 1e-9);
        QCOMPARE(arc.points(true).size(), 32);

        // given from right to left: the same points, the ends still exact
        std::swap(arc.p1, arc.p3);
        const QList<QPointF> back = arc.points(false);
        QCOMPARE(back.first(), arc.p1);
        QCOMPARE(back.last(), arc.p3);
        QVERIFY(QLineF(back.at(7), points.at(7)).length() < 1e-9);

        // an arc over more than a half circle sweeps through p2
        arc.p1 = QPointF(0, 0);
        arc.p2 = QPointF(5, -5);
        arc.p3 = QPointF(10, 0);
        arc.segments = 30;
        const QList<QPointF> deep = arc.points(false);
        QVERIFY(std::fabs(deep.at(15).x() - 5) < 1e-9 && std::fabs(deep.at(15).y() + 5) < 1e-9);

        arc.segments = 7;   // an odd count of points: 2*(7/2) + 1
        QCOMPARE(arc.points(false).size(), 7);
    }

    // The search's short way to the crossings of a trial arc with the
    // boundary: wherever it says the arc meets the boundary at its ends
    // only, the full test finds exactly those two points; and it says so
    // for most arcs that do, the point of having it. Every pair of ground
    // points a grid apart and every depth, on sections with a crest, a
    // face, a toe, a vertical cut and a zone corner on the face.
    void arcCrossingsAsTheFullTest_data()
    {
        QTest::addColumn<int>("model");
        QTest::newRow("embankment") << 0;
        QTest::newRow("face slope") << 1;
        QTest::newRow("vertical cut") << 2;
        QTest::newRow("cut with a layer meeting the face") << 3;
    }
    void arcCrossingsAsTheFullTest()
    {
        QFETCH(int, model);
        slopeCadData d = model == 0 ? embankment({jobWith(u("A"), u("毕肖普法"))})
                         : model == 1 ? faceSlope(10, 25, false, u("毕肖普法"))
                                      : cut(90, u("毕肖普法"));
        if (model == 3) {
            d.zones.clear();
            addZone(d, {QPointF(0, 0), QPointF(60, 0), QPointF(60, 10), QPointF(30, 10), QPointF(30, 15), QPointF(0, 15),
                        QPointF(0, 0)},
                    d.materials[0].name);
            addZone(d, {QPointF(0, 15), QPointF(30, 15), QPointF(30, 20), QPointF(0, 20), QPointF(0, 15)},
                    d.materials[0].name);
        }
        TestSlopedb db;
        QCOMPARE(db.fill(d), QString());
        const QList<QPointF>& ground = *db.getGroundLine();
        const QList<QPointF>& bound = *db.getBoundLine();
        QList<QPointF> ends;
        for (double x = ground.first().x() + 0.01; x < ground.last().x(); x += 1.3)
            ends.append(QPointF(x, db.getYOnGround(x)));
        for (const QPointF& p : ground)
            ends.append(p);
        int meetAtEnds = 0, certified = 0;
        slopeArc arc;
        QList<QPointF> line;
        for (const QPointF& a : std::as_const(ends))
            for (const QPointF& b : std::as_const(ends)) {
                if (b.x() - a.x() < 0.01 || std::abs(a.y() - b.y()) < 1e-7)
                    continue;
                const double L = QLineF(a, b).length();
                for (int m = 1; m <= 20; ++m) {
                    arc.p1 = a;
                    arc.p3 = b;
                    arc.p2 = pointBelowChord(a, b, 0.5, m * L / 40);
                    arc.points(false, line);
                    if (line.isEmpty())
                        continue;
                    const QList<QPointF> full = geotools::plineXpline(&line, &bound);
                    const bool atEnds = full == QList<QPointF>{line.first(), line.last()};
                    meetAtEnds += atEnds;
                    if (!arcMeetsOnlyAtEnds(line, bound, arc.centre, arc.radius))
                        continue;
                    ++certified;
                    QVERIFY2(atEnds, qPrintable(QStringLiteral("(%1,%2)-(%3,%4) depth %5: %6 meeting places")
                                                    .arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y()).arg(m)
                                                    .arg(full.size())));
                }
            }
        QVERIFY(meetAtEnds > 100);
        QVERIFY2(certified > 0.9 * meetAtEnds, qPrintable(QStringLiteral("%1 of %2").arg(certified).arg(meetAtEnds)));
    }

    void collinearArcHasNoPoints()
    {
        slopeArc arc;
        arc.p1 = QPointF(0, 0);
        arc.p2 = QPointF(5, 2.5);
        arc.p3 = QPointF(10, 5);
        QVERIFY(arc.points(false).isEmpty());
    }

    // nr = 10 on a chord of 20: sagittas 1..10, the last a half circle.
    void sagittas()
    {
        const QPointF a(0, 12), b(16, 0);   // length 20
        const int nr = 10;
        const double d = 20.0 / 2 / nr;
        for (int m = 1; m <= nr; ++m) {
            slopeArc arc;
            arc.p1 = a;
            arc.p3 = b;
            arc.p2 = pointBelowChord(a, b, 0.5, m * d);
            QVERIFY(!arc.points(false).isEmpty());
            const QLineF chord(a, b);
            // distance of p2 from the chord, and it lies below
            const double cross = ((b.x() - a.x()) * (arc.p2.y() - a.y()) - (b.y() - a.y()) * (arc.p2.x() - a.x())) / 20;
            QVERIFY(std::fabs(-cross - m) < 1e-12);
            QVERIFY(std::fabs(arc.radius - (100.0 + m * m) / (2.0 * m)) < 1e-9);
        }
        slopeArc half;
        half.p1 = a;
        half.p3 = b;
        half.p2 = pointBelowChord(a, b, 0.5, 10);
        half.points(false);
        QVERIFY(std::fabs(half.centre.x() - 8) < 1e-9 && std::fabs(half.centre.y() - 6) < 1e-9);
        QVERIFY(std::fabs(half.radius - 10) < 1e-9);
    }

    void curveInnerPoints()
    {
        // chord (0,10)-(20,0): chord points at 0.33 and 0.66, sunk by m*d
        const QPointF a(0, 10), b(20, 0);
        const QPointF c1 = pointBelowChord(a, b, 0.33, 1);
        const QPointF c2 = pointBelowChord(a, b, 0.66, 1);
        const double len = std::sqrt(500.0);
        QVERIFY(std::fabs(c1.x() - (6.6 - 10 / len)) < 1e-12 && std::fabs(c1.y() - (6.7 - 20 / len)) < 1e-12);
        QVERIFY(std::fabs(c2.x() - (13.2 - 10 / len)) < 1e-12 && std::fabs(c2.y() - (3.4 - 20 / len)) < 1e-12);
    }

    void cubicMeetsItsPoints()
    {
        slopeCurve curve;
        curve.p1 = QPointF(0, 10);
        curve.p2 = QPointF(6, 3);
        curve.p3 = QPointF(13, 1);
        curve.p4 = QPointF(20, 0);
        curve.count = 4;   // parameters -3, -1, 1, 3 exactly
        const QList<QPointF> four = curve.points(false);
        QCOMPARE(four.size(), 4);
        for (int i = 0; i < 4; ++i) {
            const QPointF want = QList<QPointF>{curve.p1, curve.p2, curve.p3, curve.p4}.at(i);
            QVERIFY2(QLineF(four.at(i), want).length() < 1e-12, qPrintable(QString::number(i)));
        }
        curve.count = 31;   // k = 10 and 20 are the parameters -1 and 1
        const QList<QPointF> many = curve.points(false);
        QVERIFY(QLineF(many.at(10), curve.p2).length() < 1e-12);
        QVERIFY(QLineF(many.at(20), curve.p3).length() < 1e-12);
        curve.count = 30;
        const QList<QPointF> thirty = curve.points(true);
        QCOMPARE(thirty.size(), 31);
        QCOMPARE(thirty.first(), curve.p1);
        QVERIFY(QLineF(thirty.at(29), curve.p4).length() < 1e-12);
        QCOMPARE(thirty.last(), thirty.first());
        // a straight cubic: points equally spaced on the line
        curve.p2 = QPointF(20.0 / 3, 20.0 / 3);
        curve.p3 = QPointF(40.0 / 3, 40.0 / 3);
        curve.p4 = QPointF(20, 20);
        curve.p1 = QPointF(0, 0);
        curve.count = 7;
        const QList<QPointF> straight = curve.points(false);
        for (int k = 0; k < 7; ++k)
            QVERIFY(QLineF(straight.at(k), QPointF(k * 20.0 / 6, k * 20.0 / 6)).length() < 1e-12);
    }

    // ---- the search ------------------------------------------------------------------

    // Each answer is the least factor of its job and side over the candidates.
    void leastOverTheCandidates()
    {
        QTemporaryDir dir;
        slopeCadData d = embankment({jobWith(u("A"), u("毕肖普法")), jobWith(u("B"), u("瑞典法"))});
        d.workDir = dir.path();
        GvSlope slope;
        slope.setCadData(d);
        slope.setSlopeOptions(searchOptions(1, 10));   // n = 20, nr = 10
        QStringList said;
        connect(&slope, &GvSlope::info, &slope, [&](const QString& t) { said << t; });
        QVERIFY(slope.solvMinFs(0));

        QList<double> left, right;
        QVERIFY(slope.makeLeftRight(left, right));
        const QList<slopeAnswer>& answers = *slope.getAnswers();
        QCOMPARE(answers.size(), 4);
        for (int j = 0; j < 2; ++j) {
            const QList<Least> best = enumerate(slope, left, right, 10, 10, j);
            for (int side = 0; side < 2; ++side) {
                const slopeAnswer& a = answers.at(2 * j + side);
                const Least& b = best.at(side);
                QVERIFY(b.found);
                QCOMPARE(a.job, j);
                QCOMPARE(a.side, side);
                QCOMPARE(a.shape, 0);
                QVERIFY(a.found);
                QCOMPARE(a.fs, b.fs);
                QCOMPARE(a.x1, b.x1);
                QCOMPARE(a.x2, b.x2);
                QCOMPARE(a.xa, b.xa);
                QCOMPARE(a.ya, b.ya);
                QCOMPARE(a.title, slope.getJobTitle(j));
                QCOMPARE(a.condition, u("正常运行期"));
                QCOMPARE(a.nodes.size(), 31);
                QVERIFY(std::fabs(a.r - std::hypot(a.x1 - a.xc, a.y1 - a.yc)) < 1e-9);
                // one bar per slice and layer, each with the soil's colour
                QCOMPARE(a.barLines.size(), 10);
                QCOMPARE(a.barColors.size(), 10);
                QCOMPARE(a.barColors.first(), QColor(Qt::darkGreen));
                QVERIFY(a.barLines.first().y2() > a.barLines.first().y1());
            }
            // sliding left is the mirror of sliding right
            QVERIFY(std::fabs(answers.at(2 * j).fs - answers.at(2 * j + 1).fs) < 1e-6 * answers.at(2 * j).fs);
        }

        // the summary: header, one line per job with both sides
        const QStringList& script = *slope.getReportScript();
        const qsizetype table = script.indexOf(u("$Table,3,0,表:计算结果汇总"));
        QVERIFY2(table > 0, qPrintable(script.join(QLatin1Char('\n'))));
        QCOMPARE(script.at(table - 3), u("$Text,1,15"));
        QCOMPARE(script.at(table - 2), u("4 计算结果"));
        QCOMPARE(script.at(table - 1), u("$newline,1"));
        QCOMPARE(script.at(table + 1), slopeJob::tableHeader());
        for (int j = 0; j < 2; ++j) {
            const QString line = slope.getJobTitle(j) + QLatin1Char(',')
                                 + QStringLiteral("%1(左)^%2(右)").arg(answers.at(2 * j).fs).arg(answers.at(2 * j + 1).fs);
            QCOMPARE(script.at(table + 2 + j), line);
            QVERIFY(said.contains(line));
        }
        QCOMPARE(script.size(), table + 4);
        // the settings were announced, the header came first in the search
        QCOMPARE(said.mid(0, 4), (QStringList{u("作业数量=2"), u("搜索精度=1"), u("滑面最小长度(m)=0"),
                                              u("形成搜索数据...")}));
        QCOMPARE(said.at(4), slopeJob::tableHeader());
        // one slice file per answer, named by the job title
        const QDir results(dir.path() + u("/slope/圆弧搜索结果"));
        for (int j = 0; j < 2; ++j)
            for (const char* suffix : {"_左", "_右"})
                QVERIFY(results.exists(slope.getJobTitle(j) + u(suffix) + u(".txt")));
    }

    // One wanted side: only the lower exit end is tried; the cell holds one
    // value. A title with path separators still names a file in the folder.
    void oneSideWanted()
    {
        QTemporaryDir dir;
        slopeCadData d = embankment({jobWith(u("R/1\\2"), u("毕肖普法"), false, true)});
        d.workDir = dir.path();
        GvSlope slope;
        slope.setCadData(d);
        slope.setSlopeOptions(searchOptions(1, 10));
        QVERIFY(slope.solvMinFs(0));
        QCOMPARE(slope.getAnswers()->size(), 1);
        const slopeAnswer& a = slope.getAnswers()->first();
        QCOMPARE(a.side, 1);
        QVERIFY(a.y2 < a.y1);
        QVERIFY(slope.getReportScript()->contains(slope.getJobTitle(0) + QStringLiteral(",%1(右)").arg(a.fs)));
        const QDir results(dir.path() + u("/slope/圆弧搜索结果"));
        QCOMPARE(results.entryList(QDir::Files), QStringList{slope.getJobTitle(0).replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_')) + u("_右.txt")});
        QCOMPARE(results.entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    }

    // A job whose strength fails gives its two messages and no line; the next is searched.
    void failedStrengthJob()
    {
        QTemporaryDir dir;
        slopeCadData d = embankment({jobWith(u("A"), u("毕肖普法")),
                                     jobWith(u("B"), u("毕肖普法"), true, true, u("总应力法")),
                                     jobWith(u("C"), u("瑞典法"))});
        d.workDir = dir.path();
        GvSlope slope;
        slope.setCadData(d);
        slope.setSlopeOptions(searchOptions(1, 10));
        QStringList said;
        connect(&slope, &GvSlope::info, &slope, [&](const QString& t) { said << t; });
        QVERIFY(slope.solvMinFs(0));
        const QString title = slope.getJobTitle(1);
        const qsizetype failed = said.indexOf(title + u("求解失败"));
        QVERIFY2(failed > 0, qPrintable(said.join(QLatin1Char('\n'))));
        QVERIFY(said.at(failed + 1).startsWith(u("错误:材料(土)强度为零,")));
        QVERIFY(!said.at(failed + 2).startsWith(title));
        QList<int> jobs;
        for (const slopeAnswer& a : *slope.getAnswers())
            jobs << a.job;
        QCOMPARE(jobs, (QList<int>{0, 0, 2, 2}));
        QVERIFY(slope.getReportScript()->contains(u("$Table,3,0,表:计算结果汇总")));
    }

    // Stop during the second job: the first job's answers stay, no summary.
    void stopKeepsTheFirstJob()
    {
        QTemporaryDir dir;
        slopeCadData d = embankment({jobWith(u("A"), u("毕肖普法")), jobWith(u("B"), u("瑞典法"))});
        d.workDir = dir.path();
        GvSlope slope;
        slope.setCadData(d);
        slope.setSlopeOptions(searchOptions(1, 10));
        // the first 0 after a 100 starts the second job
        bool firstDone = false;
        connect(&slope, &GvSlope::progressChanged, &slope, [&](int percent) {
            if (percent == 100)
                firstDone = true;
            else if (percent == 0 && firstDone)
                GvSlope::giveup = true;
        });
        QVERIFY(!slope.solvMinFs(0));
        GvSlope::giveup = false;
        QCOMPARE(slope.getAnswers()->size(), 2);
        for (const slopeAnswer& a : *slope.getAnswers())
            QCOMPARE(a.job, 0);
        QVERIFY(!slope.getReportScript()->contains(u("4 计算结果")));
        QVERIFY(!QDir(dir.path() + u("/slope/圆弧搜索结果")).exists());
    }

    // The search without report fills the same answers and writes nothing.
    void searchWithoutReport()
    {
        QTemporaryDir dir;
        slopeCadData d = embankment({jobWith(u("A"), u("毕肖普法")), jobWith(u("B"), u("瑞典法"), false, true)});
        d.workDir = dir.path() + u("/full");
        GvSlope full;
        full.setCadData(d);
        full.setSlopeOptions(searchOptions(1, 10));
        QVERIFY(full.solvMinFs(0));

        d.workDir = dir.path() + u("/plain");
        GvSlope plain;
        plain.setCadData(d);
        plain.setSlopeOptions(searchOptions(1, 10));
        QVERIFY(plain.dbUpdate() == 0);
        QList<double> left, right;
        QVERIFY(plain.makeLeftRight(left, right));
        plain.getReportScript()->append(u("kept"));
        GvSlope::giveup = true;   // not read by this search
        QVERIFY(plain.minFsArc_weixianqu(3.5, left, right));
        GvSlope::giveup = false;
        QCOMPARE(*plain.getReportScript(), QStringList{u("kept")});
        QVERIFY(!QDir(dir.path() + u("/plain")).exists());
        const QList<slopeAnswer>& a = *full.getAnswers();
        const QList<slopeAnswer>& b = *plain.getAnswers();
        QCOMPARE(b.size(), a.size());
        QCOMPARE(b.size(), 3);
        for (int i = 0; i < a.size(); ++i) {
            QCOMPARE(b.at(i).fs, a.at(i).fs);
            QCOMPARE(b.at(i).job, a.at(i).job);
            QCOMPARE(b.at(i).side, a.at(i).side);
            QCOMPARE(b.at(i).nodes, a.at(i).nodes);
            QCOMPARE(b.at(i).barLines, a.at(i).barLines);
        }
    }

    // A surface that the weak layer reshapes is kept as its slices' base.
    void weakLayerGivesAPolyline_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("arcs") << 0;
        QTest::newRow("curves") << 1;
    }
    void weakLayerGivesAPolyline()
    {
        QFETCH(int, mode);
        QTemporaryDir dir;
        // entries on the crest, exits on the right side above the layer at
        // y = 11; a depth of 8.9 under the crest leaves surfaces that reach
        // the layer, or nearly
        slopeCadData d = embankment({jobWith(u("A"), u("毕肖普法"), false, true)});
        d.items = {searchRange(26, 34), searchRange(38, 44), item(51, {QPointF(0, 11), QPointF(60, 11)})};
        d.workDir = dir.path();
        GvSlope slope;
        slope.setCadData(d);
        slope.setSlopeOptions(searchOptions(1, 10, 0, 8.9));
        QVERIFY(slope.solvMinFs(mode));
        QCOMPARE(slope.getAnswers()->size(), 1);
        const slopeAnswer& a = slope.getAnswers()->first();
        QCOMPARE(a.shape, 2);
        QCOMPARE(a.nodes.size(), 11);   // every slice's left end and the exit
        QVERIFY(QLineF(a.nodes.first(), QPointF(a.x1, a.y1)).length() < 1e-6);
        QVERIFY(QLineF(a.nodes.last(), QPointF(a.x2, a.y2)).length() < 1e-6);
        bool onTheLayer = false;
        for (const QPointF& p : a.nodes)
            onTheLayer = onTheLayer || std::fabs(p.y() - 11) < 1e-9;
        QVERIFY(onTheLayer);
    }

    // Parabola-type curves: four drawing points, no radius, the curve's own texts.
    void curveSearch()
    {
        QTemporaryDir dir;
        slopeCadData d = embankment({jobWith(u("A"), u("毕肖普法"), false, true)});
        d.workDir = dir.path();
        GvSlope slope;
        slope.setCadData(d);
        slope.setSlopeOptions(searchOptions(1, 10));
        QVERIFY(slope.solvMinFs(1));
        QCOMPARE(slope.getAnswers()->size(), 1);
        const slopeAnswer& a = slope.getAnswers()->first();
        QCOMPARE(a.shape, 1);
        QCOMPARE(a.r, 0.0);
        QCOMPARE(a.nodes.size(), 30);
        QCOMPARE(a.nodes.first(), QPointF(a.x1, a.y1));
        QVERIFY(QLineF(a.nodes.last(), QPointF(a.x2, a.y2)).length() < 1e-9);
        const QPointF p1(a.x1, a.y1), p4(a.x2, a.y2);
        const QPointF c1(a.xa, a.ya), c2(a.xb, a.yb);
        // both inner points the same depth below the chord, at 0.33 and 0.66 of it
        const double depth = QLineF(p1 + 0.33 * (p4 - p1), c1).length();
        QVERIFY(depth > 0);
        QVERIFY(QLineF(pointBelowChord(p1, p4, 0.33, depth), c1).length() < 1e-9);
        QVERIFY(QLineF(pointBelowChord(p1, p4, 0.66, depth), c2).length() < 1e-9);
        QVERIFY(QDir(dir.path() + u("/slope/抛物线搜索结果")).exists(slope.getJobTitle(0) + u("_右.txt")));
    }

    void noSurfaceFound_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("message");
        QTest::newRow("arcs") << 0 << u(",,无搜索结果,");
        QTest::newRow("curves") << 1 << u(",无搜索结果");
    }
    void noSurfaceFound()
    {
        QFETCH(int, mode);
        QFETCH(QString, message);
        QTemporaryDir dir;
        slopeCadData d = embankment({jobWith(u("A"), u("毕肖普法"))});
        d.workDir = dir.path();
        GvSlope slope;
        slope.setCadData(d);
        slope.setSlopeOptions(searchOptions(1, 10, 1000));   // no chord is long enough
        QStringList said;
        connect(&slope, &GvSlope::info, &slope, [&](const QString& t) { said << t; });
        QVERIFY(slope.solvMinFs(mode));
        QVERIFY(slope.getAnswers()->isEmpty());
        QVERIFY(said.contains(slope.getJobTitle(0) + message));
        const QStringList& script = *slope.getReportScript();
        QCOMPARE(script.mid(script.size() - 2),
                 (QStringList{u("$Table,1,0,表:计算结果汇总"), slopeJob::tableHeader()}));
        const QString folder = mode == 0 ? u("/slope/圆弧搜索结果") : u("/slope/抛物线搜索结果");
        QVERIFY(QDir(dir.path() + folder).isEmpty());
    }

    // Stop frees the slice set like a search run to its end.
    void stopFreesTheSliceSet()
    {
        QTemporaryDir dir;
        slopeCadData d = embankment({jobWith(u("A"), u("毕肖普法"))});
        d.workDir = dir.path();
        GvSlope slope;
        slope.setCadData(d);
        slope.setSlopeOptions(searchOptions(1, 30));
        GvSlope::giveup = true;
        QVERIFY(!slope.solvMinFs(0));   // the model and the report settle
        const size_t before = gvtest::heapInUse();
        QVERIFY(!slope.solvMinFs(0));
        const size_t after = gvtest::heapInUse();
        GvSlope::giveup = false;
        const size_t sliceSet = 30 * sizeof(slopeSlice);
        QVERIFY2(after < before + sliceSet / 4,
                 qPrintable(QStringLiteral("%1 bytes more in use, a slice set holds %2").arg(after - before).arg(sliceSet)));
    }

    // Ends at the same height are never paired: a range on the level crest
    // tries nothing.
    void levelGroundTriesNothing()
    {
        QTemporaryDir dir;
        slopeCadData d = rangeModel({{1, 19}});
        d.workDir = dir.path();
        GvSlope slope;
        slope.setCadData(d);
        slope.setSlopeOptions(searchOptions(1, 10));
        QVERIFY(slope.solvMinFs(0));
        QCOMPARE(slope.surfacesTried(), 0);
        QVERIFY(slope.getAnswers()->isEmpty());
    }

    // A job that slides neither way is passed over with progress 100 only.
    void jobWithoutSides()
    {
        QTemporaryDir dir;
        slopeCadData d = embankment({jobWith(u("N"), u("毕肖普法"), false, false), jobWith(u("A"), u("毕肖普法"))});
        d.workDir = dir.path();
        GvSlope slope;
        slope.setCadData(d);
        slope.setSlopeOptions(searchOptions(1, 10));
        QList<int> progress;
        QStringList said;
        connect(&slope, &GvSlope::progressChanged, &slope, [&](int p) { progress << p; });
        connect(&slope, &GvSlope::info, &slope, [&](const QString& t) { said << t; });
        QVERIFY(slope.solvMinFs(0));
        QCOMPARE(progress.mid(0, 2), (QList<int>{100, 0}));
        QCOMPARE(progress.last(), 100);
        QVERIFY(std::is_sorted(progress.begin() + 1, progress.end()));
        for (const QString& line : std::as_const(said))
            QVERIFY(!line.startsWith(slope.getJobTitle(0)));
        QCOMPARE(slope.getAnswers()->size(), 2);
        QCOMPARE(slope.getAnswers()->first().job, 1);
    }

    // A slice count below 1 or above the cap is refused before anything is
    // cut or allocated: a million slices would take some 7 GB.
    void sliceCountRefused_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("message");
        QTest::newRow("no slices") << 0 << u("土条数量错误:0,应大于0!");
        QTest::newRow("a million slices") << 1000000 << u("土条数量错误:1000000,不能超过2000!");
    }
    void sliceCountRefused()
    {
        QFETCH(int, count);
        QFETCH(QString, message);
        slopeCadData d = embankment({jobWith(u("A"), u("毕肖普法"))});
        QTemporaryDir dir;
        d.workDir = dir.path();
        for (int mode : {0, 1}) {
            GvSlope slope;
            slope.setCadData(d);
            slope.setSlopeOptions(searchOptions(1, count));
            QStringList said;
            connect(&slope, &GvSlope::info, &slope, [&](const QString& t) { said << t; });
            QVERIFY(!slope.solvMinFs(mode));
            QCOMPARE(said.last(), message);
            QCOMPARE(slope.surfacesTried(), 0);
            QVERIFY(slope.getAnswers()->isEmpty());
        }
        // the slice set itself allocates no slice for a refused count and
        // refuses every cut
        slopeSlider refused(count, nullptr);
        QCOMPARE(refused.sliceCount, 0);
        const QList<QPointF> line{QPointF(0, 10), QPointF(10, 0)};
        QVERIFY(!refused.makeSlices(1, &line, 0, 0, 0));
        QCOMPARE(refused.errorText, message);
        if (count != 0)
            return;
        GvSlope slope;
        slope.setCadData(d);
        slope.setSlopeOptions(searchOptions(1, -3));
        QVERIFY(slope.dbUpdate() == 0);
        QList<double> left{10}, right{20};
        QVERIFY(!slope.minFsArc_weixianqu(0, left, right));
    }

    // Every surface sliding right has a negative driving sum (a 5 m mound
    // stands over the rising half of every circle): the code 1e30 is no
    // factor, so the job has no result.
    void codeIsNoFactor()
    {
        QTemporaryDir dir;
        slopeCadData d;
        const slopeCadMaterial m = soil(10, 20);
        d.materials = {m};
        addZone(d,
                {QPointF(0, 0), QPointF(60, 0), QPointF(60, 9.99), QPointF(35, 9.99), QPointF(35, 10),
                 QPointF(34, 10), QPointF(33, 15), QPointF(31, 15), QPointF(30, 10), QPointF(0, 10), QPointF(0, 0)},
                m.name);
        d.items = {searchRange(5, 20), searchRange(36, 40)};
        d.jobs = {jobWith(u("R"), u("毕肖普法"), false, true)};
        d.workDir = dir.path();
        GvSlope slope;
        slope.setCadData(d);
        slope.setSlopeOptions(searchOptions(1, 20));
        QStringList said;
        connect(&slope, &GvSlope::info, &slope, [&](const QString& t) { said << t; });
        QVERIFY(slope.solvMinFs(0));
        QVERIFY(slope.surfacesTried() > 0);
        QVERIFY2(slope.getAnswers()->isEmpty(), qPrintable(said.join('\n')));
        QVERIFY(said.contains(slope.getJobTitle(0) + u(",,无搜索结果,")));
    }

    // Keeping the columns of a pair of ground points between its trial
    // depths finds the answers of trial surfaces cut afresh, bit for bit.
    void keptColumnsFindTheSameAnswers_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("water");
        QTest::newRow("arcs, dry") << 0 << false;
        QTest::newRow("arcs, phreatic line") << 0 << true;
        QTest::newRow("curves, phreatic line") << 1 << true;
    }
    void keptColumnsFindTheSameAnswers()
    {
        QFETCH(int, mode);
        QFETCH(bool, water);
        QTemporaryDir dir;
        slopeCadData d = faceSlope(10, 25, false, u("毕肖普法"), water);
        d.workDir = dir.path();
        QList<slopeAnswer> found[2];
        qint64 tried[2] = {0, 0};
        for (const bool keep : {true, false}) {
            GvSlope slope;
            slope.setCadData(d);
            slope.setSlopeOptions(searchOptions(1, 20));
            slope.setTrialColumnsKept(keep);
            QVERIFY(slope.solvMinFs(mode));
            found[keep] = *slope.getAnswers();
            tried[keep] = slope.surfacesTried();
        }
        QCOMPARE(tried[true], tried[false]);
        QCOMPARE(found[true].size(), found[false].size());
        QVERIFY(!found[true].isEmpty());
        for (int k = 0; k < found[true].size(); ++k) {
            const slopeAnswer& a = found[true][k];
            const slopeAnswer& b = found[false][k];
            QVERIFY(a.fs == b.fs && a.x1 == b.x1 && a.x2 == b.x2 && a.xa == b.xa && a.ya == b.ya && a.side == b.side);
            QCOMPARE(a.nodes, b.nodes);
        }
    }

    // The report's head counts the jobs of the model it describes.
    void reportHeadCountsTheJobs()
    {
        QTemporaryDir dir;
        slopeCadData d = embankment({jobWith(u("A"), u("毕肖普法")), jobWith(u("B"), u("瑞典法"))});
        d.workDir = dir.path();
        GvSlope slope;
        slope.setCadData(d);
        slope.setSlopeOptions(searchOptions(1, 10));
        QVERIFY(slope.solvMinFs(0));
        QVERIFY(slope.getReportScript()->contains(u("作业数量=2")));
    }

    void searchRefusals_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("withRange");
        QTest::addColumn<double>("gamma");
        QTest::addColumn<QString>("message");
        QTest::newRow("no search range") << 0 << false << 20.0 << u("没有定义搜索范围!");
        QTest::newRow("mode 2") << 2 << true << 20.0 << u("形成搜索数据...");
        // no weight: no driving force, every factor a division by nothing
        QTest::newRow("soil without weight") << 0 << true << 0.0 << u("材料(土)参数错误:容重(KN/m3)=0");
    }
    void searchRefusals()
    {
        QFETCH(int, mode);
        QFETCH(bool, withRange);
        QFETCH(double, gamma);
        QFETCH(QString, message);
        slopeCadData d = embankment({jobWith(u("A"), u("毕肖普法"))});
        d.materials[0].mat.gama = gamma;
        if (!withRange)
            d.items.clear();
        QTemporaryDir dir;
        d.workDir = dir.path();
        GvSlope slope;
        slope.setCadData(d);
        slope.setSlopeOptions(searchOptions(1, 10));
        QStringList said;
        connect(&slope, &GvSlope::info, &slope, [&](const QString& t) { said << t; });
        QVERIFY(!slope.solvMinFs(mode));
        QCOMPARE(said.last(), message);
        QCOMPARE(slope.surfacesTried(), 0);
    }

    void modelError()
    {
        GvSlope slope;
        slope.setCadData(slopeCadData());
        slope.setSlopeOptions(searchOptions(1, 10));
        QStringList said;
        connect(&slope, &GvSlope::info, &slope, [&](const QString& t) { said << t; });
        QVERIFY(!slope.solvMinFs(0));
        QCOMPARE(said, QStringList{u("无分区!")});
        QCOMPARE(slope.dbUpdate(), int(u("无分区!").size()));
    }

    // ---- accuracy ------------------------------------------------------------------

    // Dry c = 0 slope: the critical surface is shallow under the face and its
    // factor tends to tan(phi)/tan(beta) from above.
    void dryCohesionlessSlope_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("mirror");
        for (int mode : {0, 1})
            for (const char* method : {"瑞典法", "毕肖普法"})
                for (bool mirror : {false, true})
                    QTest::addRow("%s, %s%s", mode == 0 ? "arcs" : "curves", method, mirror ? ", mirrored" : "")
                        << mode << u(method) << mirror;
    }
    void dryCohesionlessSlope()
    {
        QFETCH(int, mode);
        QFETCH(QString, method);
        QFETCH(bool, mirror);
        QList<slopeAnswer> found;
        QVERIFY(searchAnswers(faceSlope(0, 30, mirror, method), mode, found));
        QCOMPARE(found.size(), 1);
        const slopeAnswer& a = found.first();
        QCOMPARE(a.side, mirror ? 0 : 1);
        const double expected = std::tan(30 * rad) * 2;   // tan(beta) = 1/2
        QVERIFY2(a.fs >= expected * (1 - 1e-9) && a.fs <= expected * 1.01,
                 qPrintable(QStringLiteral("%1 against %2").arg(a.fs, 0, 'g', 8).arg(expected, 0, 'g', 8)));
    }

    // A phreatic line just below the ground, unit-weight substitution:
    // (gamma'/gamma_sat) tan(phi)/tan(beta).
    void phreaticLineBelowTheGround_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("mirror");
        QTest::newRow("arcs") << 0 << false;
        QTest::newRow("arcs, mirrored") << 0 << true;
        QTest::newRow("curves") << 1 << false;
    }
    void phreaticLineBelowTheGround()
    {
        QFETCH(int, mode);
        QFETCH(bool, mirror);
        QList<slopeAnswer> found;
        QVERIFY(searchAnswers(faceSlope(0, 30, mirror, u("瑞典法(容重替代)"), true), mode, found));
        QCOMPARE(found.size(), 1);
        const double expected = 10.0 / 20.0 * std::tan(30 * rad) * 2;
        const double fs = found.first().fs;
        QVERIFY2(fs >= expected * (1 - 1e-9) && fs <= expected * 1.01,
                 qPrintable(QStringLiteral("%1 against %2").arg(fs, 0, 'g', 8).arg(expected, 0, 'g', 8)));
    }

    // A cut with a vertical or steep face: the critical surface leaves at the
    // toe, and no circle or curve found may stand above Culmann's least
    // planar wedge through the toe. The rigorous method puts the critical
    // circle a few per cent below the wedge. Bishop's simplified method reads
    // circles with a near-vertical head low (it drops the inter-slice shear
    // that holds them), so its answer is only bounded by the wedge. With two
    // ranges, entries on the crest and exits from the toe on, the toe corner
    // and the face are exits of the right-hand range.
    void steepCutAgainstTheWedge_data()
    {
        QTest::addColumn<double>("beta");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("mirror");
        QTest::addColumn<bool>("split");      // ranges x 1-29 and 30-59
        QTest::addColumn<double>("within");   // relative, below the wedge; 0: only not above it
        const QString mp = u("摩根斯顿法"), bishop = u("毕肖普法");
        QTest::newRow("vertical, arcs") << 90.0 << 0 << mp << false << false << 0.04;
        QTest::newRow("vertical, arcs, sliding left") << 90.0 << 0 << mp << true << false << 0.04;
        QTest::newRow("vertical, curves") << 90.0 << 1 << mp << false << false << 0.04;
        QTest::newRow("vertical, arcs, ranges either side of the toe") << 90.0 << 0 << mp << false << true << 0.04;
        QTest::newRow("vertical, curves, ranges either side, sliding left") << 90.0 << 1 << mp << true << true << 0.04;
        QTest::newRow("vertical, arcs, Bishop") << 90.0 << 0 << bishop << false << false << 0.0;
        QTest::newRow("vertical, curves, Bishop") << 90.0 << 1 << bishop << false << false << 0.0;
        QTest::newRow("vertical, arcs, Bishop, ranges either side") << 90.0 << 0 << bishop << false << true << 0.0;
        QTest::newRow("70 degrees, arcs") << 70.0 << 0 << mp << false << false << 0.06;
        QTest::newRow("70 degrees, curves") << 70.0 << 1 << mp << false << false << 0.06;
        QTest::newRow("70 degrees, arcs, Bishop") << 70.0 << 0 << bishop << false << false << 0.0;
    }
    void steepCutAgainstTheWedge()
    {
        QFETCH(double, beta);
        QFETCH(int, mode);
        QFETCH(QString, method);
        QFETCH(bool, mirror);
        QFETCH(bool, split);
        QFETCH(double, within);
        slopeCadData d = cut(beta, method, mirror);
        if (split) {
            const double s = mirror ? -1 : 1;
            d.items = {searchRange(qMin(s, 29 * s), qMax(s, 29 * s)), searchRange(qMin(30 * s, 59 * s), qMax(30 * s, 59 * s))};
        }
        QList<slopeAnswer> found;
        QVERIFY(searchAnswers(d, mode, found));
        QCOMPARE(found.size(), 1);
        const slopeAnswer& a = found.first();
        QCOMPARE(a.side, mirror ? 0 : 1);
        // it leaves at the toe
        const double toeX = (mirror ? -1 : 1) * (30 + cutH / std::tan(beta * rad));
        const QPointF toe = mirror ? QPointF(a.x1, a.y1) : QPointF(a.x2, a.y2);
        QVERIFY2(QLineF(toe, QPointF(toeX, 10)).length() < 1e-6,
                 qPrintable(QStringLiteral("leaves at (%1, %2)").arg(toe.x()).arg(toe.y())));
        const double wedge = culmannLeast(beta);
        QVERIFY2(a.fs <= wedge, qPrintable(QStringLiteral("%1 above the wedge's %2").arg(a.fs).arg(wedge)));
        if (within > 0)
            QVERIFY2(a.fs >= (1 - within) * wedge,
                     qPrintable(QStringLiteral("%1 far below the wedge's %2").arg(a.fs).arg(wedge)));
    }

    // phi = 0: Swedish and Bishop find the same surface and factor.
    void undrainedSwedishIsBishop_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("arcs") << 0;
        QTest::newRow("curves") << 1;
    }
    void undrainedSwedishIsBishop()
    {
        QFETCH(int, mode);
        QTemporaryDir dir;
        QList<slopeAnswer> found[2];
        int i = 0;
        for (const char* method : {"瑞典法", "毕肖普法"}) {
            slopeCadData d = faceSlope(30, 0, false, u(method));
            d.workDir = dir.path();
            GvSlope slope;
            slope.setCadData(d);
            slope.setSlopeOptions(searchOptions(1, 20));
            QVERIFY(slope.solvMinFs(mode));
            found[i++] = *slope.getAnswers();
        }
        QCOMPARE(found[0].size(), 1);
        QCOMPARE(found[1].size(), 1);
        const slopeAnswer& s = found[0].first();
        const slopeAnswer& b = found[1].first();
        QVERIFY2(std::fabs(s.fs - b.fs) < 1e-9 * s.fs, qPrintable(QStringLiteral("%1 %2").arg(s.fs).arg(b.fs)));
        QCOMPARE(b.x1, s.x1);
        QCOMPARE(b.x2, s.x2);
        QCOMPARE(b.xa, s.xa);
        QCOMPARE(b.ya, s.ya);
    }

    // ---- driver ----------------------------------------------------------------------

    void workFolder()
    {
        QTemporaryDir dir;
        GvSlope slope;
        slopeCadData d;
        d.workDir = dir.path() + u("/m");
        slope.setCadData(d);
        QCOMPARE(slope.workDir(), dir.path() + u("/m/slope"));
        QVERIFY(QDir(dir.path() + u("/m/slope")).exists());
    }
};

GV_TEST_CLASS(TstSlopeSearch)
#include "tst_slopesearch.moc"
