// The stability checks run on a drawn block: the input taken from the
// document (base line either way round, the seismic distribution line,
// every item's loads, hidden ones too) and its refusals, the checks against
// hand calculations, the report's figures, and the whole report through
// the report program, read back with an outside RTF reader.
#include "gvcad2dapp.h"
#include "gvdotnetprocessmanager.h"
#include "gvglobal.h"
#include "gvtestregistry.h"
#include "options.h"
#include "builtprograms.h"
#include "rtfreadback.h"
#include "vhcadsolver.h"
#include "vhdata.h"
#include "stableblock.h"
#include "vhresultrows.h"

#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

using stabletest::addAiLine;
using stabletest::addItem;
using stabletest::Block;
using stabletest::near;
using stabletest::resultOf;
using stabletest::u;

namespace {

using Edits = QList<QPair<const char*, QVariant>>;

// Data of the seismic acceleration with one marked load in its set.
VhData markedData(double ah)
{
    VhData data;
    data.loads.seismicCoef = ah;
    LoadOnPoint marker;
    marker.name = QStringLiteral("kept");
    data.loads.pointLoads << marker;
    return data;
}

// The marked load set as it was: a refused check changes nothing.
bool leftAsItWas(const VhData& data)
{
    return data.loads.pointLoads.size() == 1 && data.loads.pointLoads.first().name == QStringLiteral("kept")
           && data.loads.segLoads.isEmpty() && data.loads.aiLine.isEmpty() && data.baseWidth == 0;
}

} // namespace

class TstStableDriver : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void refused_data();
    void refused();
    void baseRefused_data();
    void baseRefused();
    void backfill_data();
    void backfill();
    void water_data();
    void water();
    void itemRefused_data();
    void itemRefused();
    void baseEitherWay_data();
    void baseEitherWay();
    void distribution();
    void checks_data();
    void checks();
    void hiddenItemsCount();
    void figures();
    void reportThroughTheProgram();
};

void TstStableDriver::initTestCase()
{
    options::create();
}

void TstStableDriver::refused_data()
{
    QTest::addColumn<int>("bases");
    QTest::addColumn<int>("aiLines");
    QTest::addColumn<double>("ah");
    QTest::addColumn<QString>("message");
    QTest::newRow("no base line") << 0 << 0 << 0.0 << u("未见底滑面！");
    QTest::newRow("two base lines") << 2 << 0 << 0.0 << u("底滑面不唯一！");
    QTest::newRow("earthquake without distribution") << 1 << 0 << 0.1 << u("未见加速度分布图形！");
    QTest::newRow("two distributions") << 1 << 2 << 0.1 << u("加速度分布图形不唯一！");
}

void TstStableDriver::refused()
{
    QFETCH(int, bases);
    QFETCH(int, aiLines);
    QFETCH(double, ah);
    QFETCH(QString, message);
    GvCAD2dApp doc;
    for (int i = 0; i < bases; ++i)
        addItem(doc, 48, {QPointF(0, i), QPointF(4, i)});
    for (int i = 0; i < aiLines; ++i)
        addAiLine(doc, {QPointF(-3 - i, 0), QPointF(-3 - i, 5), QPointF(-3 - i, 10), QPointF(-3 - i, 20)});
    addItem(doc, 29, {QPointF(0, 1)}, {{"Fx(KN)", 125.0}});
    VhData data = markedData(ah);
    QString why;
    QCOMPARE(VhCadSolver::getDataFromCad(&doc, &data, why), -1);
    QCOMPARE(why, message);
    QVERIFY(leftAsItWas(data));
}

void TstStableDriver::baseRefused_data()
{
    QTest::addColumn<QList<QPointF>>("ends");
    QTest::addColumn<QVariant>("width");
    QTest::addColumn<QString>("message");
    const QList<QPointF> base{QPointF(0, 0), QPointF(4, 0)};
    QTest::newRow("width nan") << base << QVariant(std::nan("")) << u("底滑面宽度(m)=nan");
    QTest::newRow("width negative") << base << QVariant(-2.0) << u("底滑面宽度(m)=-2");
    QTest::newRow("width 0") << base << QVariant(0.0) << u("底滑面宽度(m)=0");
    QTest::newRow("width no number") << base << QVariant(QStringLiteral("x")) << u("底滑面宽度(m)=x");
    QTest::newRow("a base of no length") << QList<QPointF>{QPointF(1, 0), QPointF(1, 0)} << QVariant(1.0)
                                         << u("底滑面长度为0");
}

// A base whose width or length cannot carry a structure gives no factors:
// the check names the value and leaves the data as they were.
void TstStableDriver::baseRefused()
{
    QFETCH(QList<QPointF>, ends);
    QFETCH(QVariant, width);
    QFETCH(QString, message);
    Block b;
    b.doc.removeItem(b.base);
    addItem(b.doc, 48, ends)->GetProperty()->setPropertyValue_noSignal(u("宽度(m)"), width);
    VhData data;
    QString why;
    QCOMPARE(VhCadSolver::getDataFromCad(&b.doc, &data, why), -1);
    QVERIFY2(why.startsWith(message), qPrintable(why));
    QVERIFY(data.loads.pointLoads.isEmpty());
    QCOMPARE(data.baseWidth, 0.0);
}

void TstStableDriver::backfill_data()
{
    QTest::addColumn<double>("ah");
    QTest::addColumn<bool>("dynamic");
    QTest::addColumn<double>("beta");
    QTest::addColumn<QString>("refusal");   // empty: solved
    QTest::addColumn<double>("inertia");   // kN, toward the sliding side
    QTest::newRow("φ 30, β 30, water at 6, no earthquake") << 0.0 << true << 30.0 << QString() << 0.0;
    QTest::newRow("ah 0.1 without the seismic increment") << 0.1 << false << 30.0 << QString() << 12.5;
    QTest::newRow("ah 0.1 with it: the increment has no solution")
        << 0.1 << true << 30.0 << u("动土压力无解") << 0.0;
    QTest::newRow("β 35 over φ 30: no pressure at all") << 0.0 << false << 35.0 << u("土压力无解") << 0.0;
}

// The block with a backfill against its right face (Coulomb, φ 30°, wall
// friction δ 10°, fill surface β, γ' 12, water at 6 m above the fill top
// at 5 m, partial factor 1), worked by hand. With β = φ the root of
// Coulomb's coefficient vanishes: Ka = cos²30° / cos 10° = 0.76157. Under
// water the vertical stress is γ' (5 - z), so the pressure Ka 12 (5 - z)
// acts δ below the normal: Eh = Ka cos 10° × ½ × 12 × 5² = 0.75 × 150 =
// 112.5 kN to the left, Ev = Eh tan 10° = 19.837 kN down. The water
// presses 10 (6 - z) kPa: ½ (10 + 60) × 5 = 175 kN to the left.
// Sliding: T = 125 - 112.5 - 175 = -162.5 (to the left), N = -(500 +
// Ev), R = 0.35 |N| = 181.943: K = 1.11965, where the block alone gave
// 1.4 to the right. At ah 0.1 the block's inertia 500 × 0.1 × 0.25 × 1
// = 12.5 kN is turned to the left as well: K = 181.943 / 175 = 1.03967.
// A seismic increment that has no solution (β > φ - θ) refuses the
// check, and so does a fill steeper than φ; the data stay as they were.
void TstStableDriver::backfill()
{
    QFETCH(double, ah);
    QFETCH(bool, dynamic);
    QFETCH(double, beta);
    QFETCH(QString, refusal);
    QFETCH(double, inertia);
    Block b;
    b.addAiLine();
    b.addBackfill({{"名称", u("回填")}, {"填土表面坡角(度)", beta}, {"水位H(m)", 6.0}, {"包含动土压力", dynamic}});
    VhData data = markedData(ah);
    QString why;
    if (!refusal.isEmpty()) {
        QCOMPARE(VhCadSolver::getDataFromCad(&b.doc, &data, why), -1);
        QVERIFY2(why.contains(u("主动土压力(库伦公式)\"回填\"")) && why.contains(refusal), qPrintable(why));
        QVERIFY(leftAsItWas(data));
        return;
    }
    QCOMPARE(VhCadSolver::getDataFromCad(&b.doc, &data, why), 0);
    VhCadSolver::solv(&b.doc, &data);
    const double Ev = 112.5 * std::tan(10 * M_PI / 180);
    const double R = 0.35 * (500 + Ev);
    const double T = 162.5 + inertia;
    const QString rows = data.resultRows.lines.join(QLatin1Char('\n'));
    // The rows carry six significant digits.
    QVERIFY2(near(resultOf(data, u("抗滑安全系数(向左滑动)")), R / T, 1e-5 * R / T), qPrintable(rows));
    QVERIFY(std::isnan(resultOf(data, u("抗滑安全系数(向右滑动)"))));
    // Overturning about the left toe: the thrust at a third of the fill's
    // height (112.5 × 5/3), the water at the centroid of its trapezoid
    // (∫ 10 (6 - z) z dz over 0..5 = 1000/3) and the inertia at 2.5 m turn
    // the block over; the weight at 2 m, the thrust's downward share at
    // 4 m and the push (125 at 5/3 m) hold it.
    const double turning = 112.5 * 5 / 3 + 1000.0 / 3 + inertia * 2.5;
    const double holding = 500 * 2 + Ev * 4 + 125 * 5.0 / 3;
    QVERIFY2(near(resultOf(data, u("抗倾覆安全系数(左倾)")), holding / turning, 1e-5 * holding / turning),
             qPrintable(rows));
    // The uplift check sees the earth pressure's downward share as weight.
    QVERIFY(data.resultRows.lines.contains(u("抗浮安全系数>100")));
    QVERIFY2(near(resultOf(data, u("平均地基应力(KPa)")), (500 + Ev) / 4, 1e-5 * (500 + Ev) / 4), qPrintable(rows));
}

void TstStableDriver::water_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<double>("thrust");   // kN to the left
    // γ H² / 2 × width × factor, against the push of 125 kN.
    QTest::newRow("level 3: 10 × 9 / 2") << Edits{} << 45.0;
    QTest::newRow("level 4, γ 9.8: 9.8 × 16 / 2") << Edits{{"水位H(m)", 4.0}, {"液体容重(KN/m3)", 9.8}} << 78.4;
    QTest::newRow("width 2") << Edits{{"作用宽度(m)", 2.0}} << 90.0;
    QTest::newRow("factor 1.2") << Edits{{"分项系数", 1.2}} << 54.0;
}

// Water against the right face of the block, worked by hand: it holds the
// push back, T = 125 - thrust, and the base resists 0.35 × 500 = 175 kN;
// the thrust acts a third of the way up the water (H / 3), so that about
// the right toe it turns the block over with thrust × H / 3.
void TstStableDriver::water()
{
    QFETCH(Edits, edits);
    QFETCH(double, thrust);
    Block b;
    GvCadItem* item = b.addWater(edits);
    const double H = item->GetProperty()->GetValue(u("水位H(m)")).toDouble();
    VhData data;
    QString why;
    QCOMPARE(VhCadSolver::getDataFromCad(&b.doc, &data, why), 0);
    VhCadSolver::solv(&b.doc, &data);
    const QString rows = data.resultRows.lines.join(QLatin1Char('\n'));
    const double K = 175 / (125 - thrust);
    QVERIFY2(near(resultOf(data, u("抗滑安全系数(向右滑动)")), K, 1e-5 * K), qPrintable(rows));
    // About the right toe the weight (500 × 2) and the water hold, the push
    // (125 × 5/3) turns.
    const double right = (1000 + thrust * H / 3) / (125 * 5.0 / 3);
    QVERIFY2(near(resultOf(data, u("抗倾覆安全系数(右倾)")), right, 1e-5 * right), qPrintable(rows));
}

void TstStableDriver::itemRefused_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("named");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The water used to be read as none (a sliding factor ">100", or the
    // block's 1.4 without its water), the force as 0, a factor or width of
    // -1 turned a load round.
    QTest::newRow("water level nan") << 26 << u("水位H(m)") << QVariant(nan) << u("液体压力(KPa)\"水\": 水位H(m)=nan");
    QTest::newRow("water level 1e400") << 26 << u("水位H(m)") << QVariant(u("1e400"))
                                       << u("液体压力(KPa)\"水\": 水位H(m)=inf");
    QTest::newRow("water level 13m") << 26 << u("水位H(m)") << QVariant(u("13m"))
                                     << u("液体压力(KPa)\"水\": 水位H(m)=13m");
    QTest::newRow("water width -1") << 26 << u("作用宽度(m)") << QVariant(-1.0)
                                    << u("液体压力(KPa)\"水\": 作用宽度(m)=-1");
    QTest::newRow("water factor nan") << 26 << u("分项系数") << QVariant(nan) << u("液体压力(KPa)\"水\": 分项系数=nan");
    QTest::newRow("water unit weight -10") << 26 << u("液体容重(KN/m3)") << QVariant(-10.0)
                                           << u("液体压力(KPa)\"水\": 液体容重(KN/m3)=-10");
    QTest::newRow("push Fx nan") << 29 << u("Fx(KN)") << QVariant(nan) << u("集中荷载\"推力\": Fx(KN)=nan");
    QTest::newRow("push factor -1") << 29 << u("分项系数") << QVariant(-1.0) << u("集中荷载\"推力\": 分项系数=-1");
    QTest::newRow("block factor -1") << 70 << u("分项系数") << QVariant(-1.0)
                                     << u("质量块(等厚度)\"闸室\": 分项系数=-1");
    QTest::newRow("backfill width -1") << 64 << u("作用宽度(m)") << QVariant(-1.0)
                                       << u("主动土压力(库伦公式)\"回填\": 作用宽度(m)=-1");
    QTest::newRow("backfill δ 35 over φ 30") << 64 << u("墙面摩擦角(度)") << QVariant(35.0)
                                             << u("主动土压力(库伦公式)\"回填\": 墙面摩擦角(度)=35");
}

// A number that an item of the block cannot have, as a file may hold it
// (nothing refuses it on save or open), stops the check naming the item
// and the value; the data stay as they were.
void TstStableDriver::itemRefused()
{
    QFETCH(int, type);
    QFETCH(QString, entry);
    QFETCH(QVariant, value);
    QFETCH(QString, named);
    Block b;
    b.addWater({});
    b.addBackfill({{"名称", u("回填")}});
    GvCadItem* item = b.doc.GvItems(type).first();
    item->GetProperty()->setPropertyValue_noSignal(entry, value);
    VhData data = markedData(0);
    QString why;
    QCOMPARE(VhCadSolver::getDataFromCad(&b.doc, &data, why), -1);
    QVERIFY2(why.startsWith(named), qPrintable(why));
    QVERIFY(leftAsItWas(data));
}

void TstStableDriver::baseEitherWay_data()
{
    QTest::addColumn<QList<QPointF>>("ends");
    QTest::addColumn<double>("angle");
    const double rise = 4 * std::tan(10 * M_PI / 180);
    QTest::newRow("level, left to right") << QList<QPointF>{QPointF(0, 0), QPointF(4, 0)} << 0.0;
    QTest::newRow("level, right to left") << QList<QPointF>{QPointF(4, 0), QPointF(0, 0)} << 0.0;
    QTest::newRow("rising 10 degrees, drawn leftwards") << QList<QPointF>{QPointF(4, rise), QPointF(0, 0)} << 10.0;
    QTest::newRow("falling 10 degrees") << QList<QPointF>{QPointF(0, rise), QPointF(4, 0)} << -10.0;
}

void TstStableDriver::baseEitherWay()
{
    QFETCH(QList<QPointF>, ends);
    QFETCH(double, angle);
    GvCAD2dApp doc;
    addItem(doc, 48, ends, {{"宽度(m)", 2.5}});
    VhData data;
    QString why;
    QCOMPARE(VhCadSolver::getDataFromCad(&doc, &data, why), 0);
    QVERIFY(data.baseLine.x1() <= data.baseLine.x2());
    QCOMPARE(data.baseLine.x1(), 0.0);
    QCOMPARE(data.baseLine.x2(), 4.0);
    QVERIFY2(near(data.baseAngle, angle, 1e-9), qPrintable(QString::number(data.baseAngle)));
    QCOMPARE(data.baseWidth, 2.5);
}

void TstStableDriver::distribution()
{
    // The distribution line drawn top down (ai 1, 1, 2, 4 from the top) is
    // taken bottom up: (0, 4), (5, 2), (10, 1), (20, 1). The block's
    // inertia at its centroid (2.5 m, ai 3) comes from it:
    // 500 × 0.1 × 0.25 × 3 = 37.5 kN.
    Block b;
    addAiLine(b.doc, {QPointF(-3, 20), QPointF(-3, 10), QPointF(-3, 5), QPointF(-3, 0)});
    VhData data;
    data.loads.seismicCoef = 0.1;
    QString why;
    QCOMPARE(VhCadSolver::getDataFromCad(&b.doc, &data, why), 0);
    QCOMPARE(data.aiPoints, (QList<QPointF>{QPointF(0, 4), QPointF(5, 2), QPointF(10, 1), QPointF(20, 1)}));
    QCOMPARE(data.loads.aiLine, data.aiPoints);
    // Sorted by type: self weight, point load, inertia.
    QCOMPARE(data.loads.pointLoads.size(), 3);
    QCOMPARE(data.loads.pointLoads.at(0).type, 0);
    QCOMPARE(data.loads.pointLoads.at(1).type, 1);
    QCOMPARE(data.loads.pointLoads.at(2).type, 4);
    QVERIFY(near(std::fabs(data.loads.pointLoads.at(2).fx), 37.5, 1e-9));
}

void TstStableDriver::checks_data()
{
    QTest::addColumn<double>("cohesion");
    QTest::addColumn<double>("ah");
    QTest::addColumn<bool>("uplift");
    QTest::addColumn<double>("sliding");
    QTest::addColumn<double>("floating");
    QTest::newRow("friction 0.35") << 0.0 << 0.0 << false << 1.4 << -1.0;
    QTest::newRow("cohesion 50") << 50.0 << 0.0 << false << 3.0 << -1.0;
    QTest::newRow("ah 0.1, reduction 0.25") << 0.0 << 0.1 << false << 175 / 137.5 << -1.0;
    QTest::newRow("uplift 20 kPa") << 0.0 << 0.0 << true << 147 / 125.0 << 6.25;
}

void TstStableDriver::checks()
{
    QFETCH(double, cohesion);
    QFETCH(double, ah);
    QFETCH(bool, uplift);
    QFETCH(double, sliding);
    QFETCH(double, floating);
    Block b;
    if (ah != 0)
        b.addAiLine();
    if (uplift)
        b.addUplift();
    VhData data;
    data.cohesion = cohesion;
    data.loads.seismicCoef = ah;
    QString why;
    QCOMPARE(VhCadSolver::getDataFromCad(&b.doc, &data, why), 0);
    VhCadSolver::solv(&b.doc, &data);
    const QString rows = data.resultRows.lines.join(QLatin1Char('\n'));
    QVERIFY2(near(resultOf(data, u("抗滑安全系数(向右滑动)")), sliding, 1e-5), qPrintable(rows));
    if (floating > 0)
        QVERIFY2(near(resultOf(data, u("抗浮安全系数")), floating, 1e-9), qPrintable(rows));
    else
        QVERIFY(data.resultRows.lines.contains(u("抗浮安全系数>100")));
    // About the left toe only the earthquake (turned towards that toe) and
    // the uplift overturn.
    if (!uplift && ah == 0)
        QVERIFY(data.resultRows.lines.contains(u("抗倾覆安全系数(左倾)>100")));
    if (!uplift) {
        // With the inertia 12.5 kN at 2.5 m: 1000 / (208.333 + 31.25).
        QVERIFY(near(resultOf(data, u("抗倾覆安全系数(右倾)")), ah == 0 ? 4.8 : 1000 / 239.583333, 1e-5));
        QVERIFY(near(resultOf(data, u("平均地基应力(KPa)")), 125, 1e-9));
        QVERIFY(near(resultOf(data, u("左端应力(KPa)")), 46.875, 1e-9));
        QVERIFY(near(resultOf(data, u("右端应力(KPa)")), 203.125, 1e-9));
        QVERIFY(near(resultOf(data, u("地基大小应力比值")), 4.33333, 1e-5));
        QString side;
        QVERIFY(near(resultOf(data, u("偏心距(m)"), &side), -0.416667, 1e-6));
        QCOMPARE(side, u("偏右"));
    }
}

void TstStableDriver::hiddenItemsCount()
{
    // A load hidden by a stage of work still acts on the structure.
    Block b;
    b.push->setVisible(false);
    VhData data;
    QString why;
    QCOMPARE(VhCadSolver::getDataFromCad(&b.doc, &data, why), 0);
    VhCadSolver::solv(&b.doc, &data);
    QVERIFY(near(resultOf(data, u("抗滑安全系数(向右滑动)")), 1.4, 1e-9));
}

void TstStableDriver::figures()
{
    Block b;
    b.addUplift();
    VhData data;
    QString why;
    QCOMPARE(VhCadSolver::getDataFromCad(&b.doc, &data, why), 0);
    VhCadSolver::solv(&b.doc, &data);
    const QStringList images = data.report.lines.filter(QRegularExpression(QStringLiteral("^\\$Image,")));
    QCOMPARE(images.size(), 2);
    QVERIFY(images.at(0).contains(QStringLiteral("gate")));
    QVERIFY(images.at(1).contains(QStringLiteral("base")));
    for (const QString& line : images) {
        QFile file(line.mid(7));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(line));
        const QByteArray head = file.read(44);
        QCOMPARE(head.mid(40, 4), QByteArray(" EMF"));
    }
    // The model figure comes right after the head, the stress figure after
    // the stress table.
    QVERIFY(data.report.lines.indexOf(images.at(0)) < data.report.lines.indexOf(u("$Table,12,0,基本数据")));
    QVERIFY(data.report.lines.indexOf(images.at(1)) > data.report.lines.indexOf(u("$Table,9,0,地基(静)应力计算表")));
    // A base of no horizontal length has no stress figure.
    QCOMPARE(VhCadSolver::rtf_sigmaWmf(QLineF(0, 0, 0, 0), 0, 0), QString());
}

void TstStableDriver::reportThroughTheProgram()
{
    rtftest::BuiltPrograms programs;
    const QString current = QDir::currentPath();
    QTemporaryDir box;
    Block b;
    b.addUplift();
    VhData data;
    data.cohesion = 50;
    QString why;
    QCOMPARE(VhCadSolver::getDataFromCad(&b.doc, &data, why), 0);
    VhCadSolver::solv(&b.doc, &data);

    // As the window sends it, under the report name of the program.
    QPointer<GvDotNetProcessManager> bridge = new GvDotNetProcessManager;
    QSignalSpy replies(bridge.data(), &GvDotNetProcessManager::sig_reply);
    QSignalSpy complete(bridge.data(), &GvDotNetProcessManager::sig_complete);
    QVERIFY(bridge->sendReport(RtfConsoleProgram, box.path(), QStringLiteral("Varnholt"), data.report.lines));
    QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 60000);
    const QString path = complete.at(0).at(0).toString();
    for (const QList<QVariant>& r : replies)
        QVERIFY2(!r.at(0).toString().startsWith(QStringLiteral("error,")), qPrintable(r.at(0).toString()));
    bridge->exit();
    QTRY_VERIFY(bridge.isNull());
    QDir::setCurrent(current);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    QCOMPARE(rtftest::braceBalance(rtf), 0);
    QCOMPARE(rtf.count("\\emfblip"), 2);
    const QString text = rtftest::readBack(path, &why);
    QVERIFY2(!text.isEmpty(), qPrintable(why));
    const QStringList expected = {
        u("建筑物稳定计算报告"),
        u("基本数据"),
        u("底滑面宽度(m)|1|"),
        u("左趾坐标|(0,0)|"),
        u("符号说明:"),
        u("自重和集中力清单"),
        u("分布力清单"),
        u("抗滑稳定计算:"),
        u("抗滑稳定计算表"),
        u("抗滑安全系数(向右滑动)=2.776,347KN/125KN"),
        u("抗倾覆计算:"),
        u("抗倾覆(左倾)计算表"),
        u("抗倾覆(右倾)计算表"),
        u("抗浮计算:"),
        u("抗浮安全系数=6.25,500KN/80KN"),
        u("地基反力计算:"),
        u("地基(静)应力计算表"),
        u("稳定计算结果汇总"),
        u("分项|计算结果|说明|"),
        u("抗滑安全系数(向右滑动)|2.776|347KN/125KN|"),
        u("抗浮安全系数|6.25|500KN/80KN|"),
    };
    const QString missing = rtftest::missingInOrder(text, expected);
    QVERIFY2(missing.isEmpty(), qPrintable(missing + QStringLiteral("\n---\n") + text));
}

GV_TEST_CLASS(TstStableDriver)
#include "tst_stabledriver.moc"
