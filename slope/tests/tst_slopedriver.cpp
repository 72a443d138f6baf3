// The driver's method dispatch on cut surfaces against closed forms, its
// result codes, and the search grid counts.
#include "gvslope.h"
#include "gvtestregistry.h"
#include "slopefixtures.h"
#include "slopeslider.h"

#include <QtTest>

#include <cmath>

using namespace slopeFixture;

namespace {

const double rad = M_PI / 180;

const QString swedish = QStringLiteral("瑞典法");
const QString substitution = QStringLiteral("瑞典法(容重替代)");
const QString bishop = QStringLiteral("毕肖普法");
const QString morgenstern = QStringLiteral("摩根斯顿法");

// Dry planar wedge behind the vertical face of box(0, 0, 20, 10), from the
// crest (14, 10) to the face at (20, 4), or mirrored from (6, 10) to (0, 4):
// h = 6 at 45 degrees, W = 360, L = 6 sqrt 2.
QList<QPointF> wedgeLine(bool mirrored)
{
    return mirrored ? QList<QPointF>{QPointF(-1, 3), QPointF(7, 11)}
                    : QList<QPointF>{QPointF(13, 11), QPointF(21, 3)};
}

double wedgeFs(double c, double fi)
{
    const double W = 360, L = 6 * std::sqrt(2.0), a = 45 * rad;
    return (c * L + W * std::cos(a) * std::tan(fi * rad)) / (W * std::sin(a));
}

// Crest y = 10 left of x = 26.5, a mound 5 high over x = 27.5 to 30.5,
// ground y = 9.99 right of x = 31.5. The circle through (17, 10) and
// (about 33, 9.99) about (25, 16) slides right by 0.01 m of height while its
// base rises under the mound: the driving sum is negative.
QVector<QPointF> moundOutline()
{
    return {QPointF(0, 0),     QPointF(60, 0),   QPointF(60, 9.99), QPointF(31.5, 9.99),
            QPointF(30.5, 15), QPointF(27.5, 15), QPointF(26.5, 10), QPointF(0, 10),
            QPointF(0, 0)};
}

} // namespace

class TstSlopeDriver : public QObject
{
    Q_OBJECT

    static double solve(GvSlope& slope, slopeSlider& s, int ready = 0) { return slope.solv1fs(ready, &s); }
    static QString fill(GvSlope& slope, const slopeCadData& d) { return slope.setdbFromCad(d); }

private slots:
    // Every method on the dry wedge: (c L + W cos45 tan phi) / (W sin45),
    // so 4 c / (gamma h) with phi = 0.
    void planarWedge_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<double>("c");
        QTest::addColumn<double>("fi");
        QTest::addColumn<bool>("mirrored");
        QTest::addColumn<double>("tolerance");   // relative
        // Morgenstern-Price holds the planar wedge whatever its inter-slice forces
        for (const QString& m : {swedish, substitution, bishop, morgenstern}) {
            const double tol = m == bishop ? 0.005 : 1e-9;
            for (const bool mirrored : {false, true}) {
                const char* side = mirrored ? "left" : "right";
                QTest::addRow("%s phi 0 %s", qPrintable(m), side) << m << 20.0 << 0.0 << mirrored << tol;
                QTest::addRow("%s c phi %s", qPrintable(m), side) << m << 15.0 << 25.0 << mirrored << tol;
            }
        }
    }
    void planarWedge()
    {
        QFETCH(QString, method);
        QFETCH(double, c);
        QFETCH(double, fi);
        QFETCH(bool, mirrored);
        QFETCH(double, tolerance);
        GvSlope slope;
        QCOMPARE(fill(slope, oneSoil(box(0, 0, 20, 10), c, fi, method)), QString());
        slopeSlider s(10, &slope);
        const QList<QPointF> line = wedgeLine(mirrored);
        QVERIFY2(s.makeSlices(1, &line, 0, 0, 0), qPrintable(s.errorText));
        const double expected = wedgeFs(c, fi);
        if (fi == 0)
            QVERIFY(std::abs(expected - 4 * 20 / (20.0 * 6)) < 1e-12);
        const double fs = solve(slope, s);
        QVERIFY2(std::abs(fs - expected) < tolerance * expected,
                 qPrintable(QStringLiteral("%1 for %2").arg(fs, 0, 'g', 10).arg(expected, 0, 'g', 10)));
    }

    // The phi = 0 circle: c R^2 theta / (gamma A |xg - xc|) = 1.03795, for
    // every method that holds the moments about the centre.
    void phiZeroCircle_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("mirrored");
        QTest::addColumn<double>("tolerance");
        for (const QString& m : {swedish, bishop, morgenstern})
            for (const bool mirrored : {false, true})
                QTest::addRow("%s %s", qPrintable(m), mirrored ? "left" : "right") << m << mirrored << 0.005;
    }
    void phiZeroCircle()
    {
        QFETCH(QString, method);
        QFETCH(bool, mirrored);
        QFETCH(double, tolerance);
        GvSlope slope;
        const QVector<QPointF> outline = mirrored ? slopeFixture::mirrored(crestAndToe(), 30) : crestAndToe();
        QCOMPARE(fill(slope, oneSoil(outline, 20, 0, method)), QString());
        const double xc = mirrored ? 22 : 38;
        slopeSlider s(30, &slope);
        const QList<QPointF> line = lowerArc(xc, 32, 23);
        QVERIFY2(s.makeSlices(0, &line, xc, 32, 23), qPrintable(s.errorText));
        QCOMPARE(s.slideDirection, mirrored ? -1 : 1);
        const double fs = solve(slope, s);
        QVERIFY2(std::abs(fs - 1.03795) < tolerance * 1.03795, qPrintable(QString::number(fs, 'g', 8)));
    }

    // The result codes that reach the search, for every method.
    void codes_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("situation");
        QTest::addColumn<double>("expected");
        for (const QString& m : {QStringLiteral("推力传递法"), QStringLiteral("斯宾塞法"), QStringLiteral("其他")})
            QTest::addRow("%s: not supported", qPrintable(m)) << m << "wedge" << -1.0;
        for (const QString& m : {swedish, substitution, bishop, morgenstern}) {
            // Morgenstern-Price keeps the code of its Bishop start
            QTest::addRow("%s: zero strength", qPrintable(m)) << m << "no strength" << -10.0;
            QTest::addRow("%s: negative driving sum", qPrintable(m)) << m << "mound" << 1e30;
            QTest::addRow("%s: seepage state fails", qPrintable(m)) << m << "no seepage field" << -2.0;
        }
    }
    void codes()
    {
        QFETCH(QString, method);
        QFETCH(QString, situation);
        QFETCH(double, expected);
        GvSlope slope;
        QList<QPointF> line = wedgeLine(false);
        int kind = 1;
        double xc = 0, yc = 0, r = 0;
        slopeCadData d = oneSoil(box(0, 0, 20, 10), 15, 25, method);
        if (situation == "no strength") {
            d = oneSoil(box(0, 0, 20, 10), 0, 0, method);
        } else if (situation == "mound") {
            d = oneSoil(moundOutline(), 15, 25, method);
            kind = 0;
            xc = 25, yc = 16, r = 10;
            line = lowerArc(xc, yc, r);
        } else if (situation == "no seepage field") {
            // the document names the state, but the slice set has no results
            d.jobs[0][QStringLiteral("渗流")] = QStringLiteral("(渗流场)S1");
            d.seepStateNames = {QStringLiteral("S1")};
        }
        QCOMPARE(fill(slope, d), QString());
        slopeSlider s(10, &slope);
        QVERIFY2(s.makeSlices(kind, &line, xc, yc, r), qPrintable(s.errorText));
        QCOMPARE(solve(slope, s), expected);
        if (expected == -10.0)
            QVERIFY(s.errorText.contains(QStringLiteral("强度为零")));
    }

    // Binding another document forgets what was gathered from the first:
    // a fill then finds no zones instead of the old model.
    void setCadForgetsGatheredData()
    {
        GvSlope slope;
        slopeCadData d = oneSoil(box(0, 0, 20, 10), 15, 25);
        slope.setCadData(d);
        slope.setSlopeMatTable({QStringLiteral("材料名,容重"), QStringLiteral("土,20")});
        QCOMPARE(slope.dbUpdate(), 0);
        QCOMPARE(slope.getJobs().size(), 1);
        slope.setCad(nullptr);
        QVERIFY(slope.getCadData().zones.polygons.isEmpty());
        QVERIFY(slope.getCadData().jobs.isEmpty());
        QVERIFY(slope.slopeMatTable.isEmpty());
        QCOMPARE(slope.fillModel(), QStringLiteral("无分区!"));
    }

    void intervals_data()
    {
        QTest::addColumn<QVariant>("level");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("r");
        QTest::newRow("0") << QVariant(0) << 40 << 30;
        QTest::newRow("1") << QVariant(1) << 20 << 10;
        QTest::newRow("2") << QVariant(2) << 30 << 20;
        QTest::newRow("3") << QVariant(3) << 40 << 30;
        QTest::newRow("4") << QVariant(4) << 55 << 40;
        QTest::newRow("5") << QVariant(5) << 60 << 50;
        QTest::newRow("6") << QVariant(6) << 40 << 30;
        QTest::newRow("text 4") << QVariant(QStringLiteral("4")) << 55 << 40;
        QTest::newRow("text") << QVariant(QStringLiteral("高")) << 40 << 30;
        QTest::newRow("not set") << QVariant() << 40 << 30;
    }
    void intervals()
    {
        QFETCH(QVariant, level);
        QFETCH(int, n);
        QFETCH(int, r);
        GvSlope slope;
        if (level.isValid())
            slope.setSlopeOptions({{QStringLiteral("搜索精度级别(1~5)"), level}});
        QCOMPARE(slope.NIntervals_n(), n);
        QCOMPARE(slope.NIntervals_r(), r);
    }
};

GV_TEST_CLASS(TstSlopeDriver)
#include "tst_slopedriver.moc"
