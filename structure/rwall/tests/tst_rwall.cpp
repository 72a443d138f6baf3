// The retaining-wall check on a drawn gravity wall with level backfill,
// against the hand calculation of the Coulomb thrust and of the sliding,
// overturning and base-stress figures; and the walls it refuses.
#include "gvcad2dapp.h"
#include "gvcaditem.h"
#include "gvcaditems.h"
#include "gvmaterial.h"
#include "gvmaterials.h"
#include "gvrwalldata.h"
#include "gvtestregistry.h"
#include "options.h"
#include "propertydata.h"
#include "rwallfixture.h"
#include "vhresultrows.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>

using stabletest::resultOf;
using namespace rwalltest;

namespace {

double rad(double degrees)
{
    return degrees * M_PI / 180;
}

// Coulomb's coefficient of a vertical back under a level fill.
double coulombVertical(double phi, double delta)
{
    const double f = rad(phi), d = rad(delta);
    const double root = std::sqrt(std::sin(f + d) * std::sin(f) / std::cos(d));
    return std::pow(std::cos(f), 2) / (std::cos(d) * std::pow(1 + root, 2));
}

} // namespace

class TstRWall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { options::create(); }
    void gravityWall_data();
    void gravityWall();
    void refused_data();
    void refused();
    void backfillRefused_data();
    void backfillRefused();
    void loadItemRefused_data();
    void loadItemRefused();
};

void TstRWall::gravityWall_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("Ka");
    QTest::addColumn<double>("delta");
    QTest::addColumn<double>("f");
    QTest::addColumn<double>("c");
    const double coulomb = coulombVertical(30, 10), rankine = std::pow(std::tan(rad(30)), 2);
    QTest::newRow("Coulomb, friction only") << 64 << coulomb << 10.0 << 0.5 << 0.0;
    QTest::newRow("Coulomb, friction and cohesion") << 64 << coulomb << 10.0 << 0.45 << 10.0;
    QTest::newRow("Rankine, level fill: horizontal thrust") << 66 << rankine << 0.0 << 0.5 << 0.0;
}

// Coulomb: Ka = cos²φ / (cos δ (1 + √(sin(φ+δ) sin φ / cos δ))²) = 0.30847,
// Ea = ½ γ H² Ka = 116.60 kN/m at H/3, inclined δ below the normal:
// Eh = Ea cos δ = 114.83 pushing left, Ev = Ea sin δ = 20.25 down at x = 3.
// Rankine: Ka = tan²(45° − φ/2) = 1/3, Ea = 126 kN/m horizontal.
// W = 24 × 12 = 288 kN/m at x = 23/12.
// Sliding: (f (W + Ev) + c B) / Eh. Overturning about the front toe:
// (W 23/12 + Ev 3) / (Eh 2). Base stress: mean (W + Ev) / B, ends
// mean ± 6 M0 / B² with M0 = Eh 2 − W (23/12 − 1.5) − Ev 1.5 about the
// middle, the front toe carrying more.
void TstRWall::gravityWall()
{
    QFETCH(int, type);
    QFETCH(double, Ka);
    QFETCH(double, delta);
    QFETCH(double, f);
    QFETCH(double, c);
    GvCAD2dApp doc;
    concrete(doc, 24);
    addWall(doc, QStringLiteral("混凝土"));
    addBackfill(doc, type);

    GvRWallData wall;
    wall.setBaseStrength(f, c);
    QCOMPARE(wall.make(&doc), 0);
    const VhData& d = wall.data();
    QCOMPARE(d.baseLine, QLineF(0, 0, 3, 0));
    QCOMPARE(d.baseAngle, 0.0);

    QSignalSpy said(&doc, &GvCAD2dBase::sig_msg);
    QCOMPARE(wall.test(&doc), 0);
    QVERIFY(said.count() >= 2);

    const double Ea = 0.5 * 21 * 36 * Ka;
    const double Eh = Ea * std::cos(rad(delta)), Ev = Ea * std::sin(rad(delta));
    const double W = 24 * 12, xw = 23.0 / 12;
    auto near = [](double got, double want, double tolerance) {
        return std::fabs(got - want) <= tolerance * std::fabs(want);
    };

    // The thrust handed over: Ea a third of the height up the back.
    QCOMPARE(d.loads.segLoads.size(), 1);
    const GvForce2d thrust = d.loads.segLoads.first().toForce2d();
    QVERIFY2(near(thrust.F(), Ea, 1e-6), qPrintable(QString::number(thrust.F())));
    // Its line a third of the way up the back (to 0.1 mm).
    QVERIFY2(std::fabs(thrust.y - 2) < 1e-4, qPrintable(QString::number(thrust.y, 'g', 12)));
    QVERIFY(thrust.fx < 0);

    const double slide = resultOf(d, QStringLiteral("抗滑安全系数(向左滑动)"));
    const double slideByHand = (f * (W + Ev) + c * 3) / Eh;
    QVERIFY2(near(slide, slideByHand, 1e-4), qPrintable(QStringLiteral("%1 vs %2").arg(slide).arg(slideByHand)));

    const double overturn = resultOf(d, QStringLiteral("抗倾覆安全系数(左倾)"));
    const double overturnByHand = (W * xw + Ev * 3) / (Eh * 2);
    QVERIFY2(near(overturn, overturnByHand, 1e-4),
             qPrintable(QStringLiteral("%1 vs %2").arg(overturn).arg(overturnByHand)));

    const double mean = (W + Ev) / 3;
    const double M0 = Eh * 2 - W * (xw - 1.5) - Ev * 1.5;
    QVERIFY(near(resultOf(d, QStringLiteral("平均地基应力(KPa)")), mean, 1e-3));
    QVERIFY(near(resultOf(d, QStringLiteral("左端应力(KPa)")), mean + 6 * M0 / 9, 1e-3));
    QVERIFY(near(resultOf(d, QStringLiteral("右端应力(KPa)")), mean - 6 * M0 / 9, 1e-3));

    // The report opens with the figure of the section, written as a file.
    const QStringList report = wall.reportScript();
    QString figure;
    for (const QString& line : report)
        if (line.startsWith(QStringLiteral("$Image,")) && figure.isEmpty())
            figure = line.mid(7);
    QVERIFY(QFileInfo(figure).size() > 0);
    QVERIFY(report.join(QLatin1Char('\n')).contains(QStringLiteral("挡土墙自重")));
}

// Walls the check cannot take: each is said and nothing is gathered.
void TstRWall::refused_data()
{
    QTest::addColumn<int>("walls");
    QTest::addColumn<QString>("material");
    QTest::addColumn<QString>("message");
    QTest::newRow("no wall") << 0 << QStringLiteral("混凝土") << QStringLiteral("挡土墙求解:未见挡土墙!");
    QTest::newRow("two walls") << 2 << QStringLiteral("混凝土") << QStringLiteral("挡土墙求解:挡土墙不唯一!");
    QTest::newRow("material not in the table")
        << 1 << QStringLiteral("石") << QStringLiteral("挡土墙求解:挡土墙材料\"石\"没有容重!");
}

void TstRWall::refused()
{
    QFETCH(int, walls);
    QFETCH(QString, material);
    QFETCH(QString, message);
    GvCAD2dApp doc;
    concrete(doc, 24);
    for (int i = 0; i < walls; ++i)
        addWall(doc, material);
    addBackfill(doc);
    GvRWallData wall;
    QCOMPARE(wall.make(&doc), -1);
    QCOMPARE(wall.message(), message);
    QCOMPARE(wall.test(&doc), -1);
    QVERIFY(wall.reportScript().isEmpty());
    QVERIFY(wall.data().loads.pointLoads.isEmpty());
}

void TstRWall::backfillRefused_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("fill steeper than φ") << QStringLiteral("填土表面坡角(度)") << 35.0
                                         << QStringLiteral("填土表面坡角35度陡于填土内摩擦角30度,土压力无解");
    QTest::newRow("φ 90") << QStringLiteral("填土内摩擦角(度)") << 90.0
                          << QStringLiteral("填土内摩擦角(度)=90不可用");
    QTest::newRow("negative unit weight") << QStringLiteral("填土容重(KN/m3)") << -21.0
                                          << QStringLiteral("填土容重(KN/m3)=-21不可用");
}

// A backfill that has no pressure gives no factors for the wall: the
// check names the item and the value and gathers nothing, as for the
// stability program.
void TstRWall::backfillRefused()
{
    QFETCH(QString, entry);
    QFETCH(double, value);
    QFETCH(QString, message);
    GvCAD2dApp doc;
    concrete(doc, 24);
    addWall(doc, QStringLiteral("混凝土"));
    addBackfill(doc)->GetProperty()->setPropertyValue_noSignal(entry, value);
    GvRWallData wall;
    QCOMPARE(wall.make(&doc), -1);
    QVERIFY2(wall.message().startsWith(QStringLiteral("挡土墙求解:主动土压力(库伦公式): ") + message),
             qPrintable(wall.message()));
    QCOMPARE(wall.test(&doc), -1);
    QVERIFY(wall.reportScript().isEmpty());
    QVERIFY(wall.data().loads.pointLoads.isEmpty());
    QVERIFY(wall.data().loads.segLoads.isEmpty());
}

void TstRWall::loadItemRefused_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Read as no water, no force, or a load turned round, each used to
    // give the wall's factors without a word.
    QTest::newRow("water level nan") << 26 << QStringLiteral("水位H(m)") << QVariant(nan)
                                     << QStringLiteral("液体压力(KPa): 水位H(m)=nan不是有限数值");
    QTest::newRow("water width -1") << 26 << QStringLiteral("作用宽度(m)") << QVariant(-1.0)
                                    << QStringLiteral("液体压力(KPa): 作用宽度(m)=-1不可用");
    QTest::newRow("force Fx 13m") << 29 << QStringLiteral("Fx(KN)") << QVariant(QStringLiteral("13m"))
                                  << QStringLiteral("集中荷载: Fx(KN)=13m不是数值");
    QTest::newRow("backfill factor -1") << 64 << QStringLiteral("分项系数") << QVariant(-1.0)
                                        << QStringLiteral("主动土压力(库伦公式): 分项系数=-1不可用");
    QTest::newRow("backfill δ 35 over φ 30") << 64 << QStringLiteral("墙面摩擦角(度)") << QVariant(35.0)
                                             << QStringLiteral("主动土压力(库伦公式): 墙面摩擦角(度)=35不可用");
}

// A load item beside the wall that refuses its load stops the check,
// named with the value, as in the stability program.
void TstRWall::loadItemRefused()
{
    QFETCH(int, type);
    QFETCH(QString, entry);
    QFETCH(QVariant, value);
    QFETCH(QString, message);
    GvCAD2dApp doc;
    concrete(doc, 24);
    addWall(doc, QStringLiteral("混凝土"));
    GvCadItem* backfill = addBackfill(doc);
    GvCadItem* item = backfill;
    if (type != 64) {
        item = GvCadItems::newItem(type, QString());
        const QList<QPointF> at = type == 26 ? QList<QPointF>{{3, 0}, {3, 4}} : QList<QPointF>{{3, 3}};
        item->SetNodes(&at, -1);
        doc.addItem(item, true);
    }
    item->GetProperty()->setPropertyValue_noSignal(entry, value);
    GvRWallData wall;
    QCOMPARE(wall.make(&doc), -1);
    QVERIFY2(wall.message().startsWith(QStringLiteral("挡土墙求解:") + message), qPrintable(wall.message()));
    QCOMPARE(wall.test(&doc), -1);
    QVERIFY(wall.reportScript().isEmpty());
}

GV_TEST_CLASS(TstRWall)
#include "tst_rwall.moc"
