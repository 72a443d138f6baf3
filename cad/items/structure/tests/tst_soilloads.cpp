// The earth-pressure items: sheets, the loads they hand to the load set
// for a vertical face worked by hand (Coulomb, Rankine, passive, combined
// method; water, surcharge, seismic increment), the resultant in the
// sheet, the water level as drawn and dragged, a fill too steep to stand,
// byte-exact records and a picture of each.
#include "gvbcload.h"
#include "gvcaditem64_soilload_coulomb.h"
#include "gvcaditem65_soilload_vesk.h"
#include "gvcaditem66_soilload_rankine.h"
#include "gvcaditem67_soilload_passive.h"
#include "gvcaditems.h"
#include "gvmsg.h"
#include "gvtestregistry.h"
#include "loadonsegs.h"
#include "options.h"
#include "propertydata.h"
#include "tst_analysisfixture.h"
#include "tst_boundfixture.h"
#include "tst_itemfixture.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace itemtest;
using namespace analysistest;
using namespace boundtest;

namespace {

double rad(double degrees)
{
    return degrees * M_PI / 180;
}

// Coulomb's coefficient of a vertical wall without slope, (textbook form).
double coulombVertical(double phi, double delta)
{
    const double f = rad(phi), d = rad(delta);
    const double root = std::sqrt(std::sin(f + d) * std::sin(f) / std::cos(d));
    return std::pow(std::cos(f), 2) / (std::cos(d) * std::pow(1 + root, 2));
}

// An earth-pressure item of the type on the face of model points (y up),
// text height 1, its sheet edited by name.
std::unique_ptr<GvCadItem64_soilLoad_Coulomb> soilItem(int type, const QList<QPointF>& modelFace,
                                                       const QList<QPair<const char*, QVariant>>& edits = {})
{
    std::unique_ptr<GvCadItem64_soilLoad_Coulomb> item(
        static_cast<GvCadItem64_soilLoad_Coulomb*>(GvCadItems::newItem(type, QString())));
    item->setTextHeight(1.0);
    for (const auto& e : edits)
        item->GetProperty()->setPropertyValue_noSignal(u(e.first), e.second);
    item->SetNodes(&modelFace, -1);
    return item;
}

const QList<QPointF> wall5{QPointF(0, 5), QPointF(0, 0)};   // drawn downward

// The loads the item hands to a load set of seismic coefficient a.
QList<LoadOnSegs> handed(GvCadItem& item, double a = 0)
{
    GvBcLoad set;
    set.seismicCoef = a;
    item.makeBcLoad(&set);
    return set.segLoads;
}


} // namespace

class TstSoilLoads : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sheets_data();
    void sheets();
    void verticalFace_data();
    void verticalFace();
    void includedLoads_data();
    void includedLoads();
    void resultantInSheet();
    void combinedLikeCoulombOnVerticalFace();
    void fillTooSteep_data();
    void fillTooSteep();
    void impossibleSheet_data();
    void impossibleSheet();
    void faceWithoutLength_data();
    void faceWithoutLength();
    void drawnWaterLevel();
    void drawingEnds_data();
    void drawingEnds();
    void waterMarkDragged();
    void verticalWallKeepsItsX();
    void byteExact_data();
    void byteExact();
    void damagedOffsetRefused();
    void pictures();
};

void TstSoilLoads::initTestCase()
{
    options::create();
}

void TstSoilLoads::sheets_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("maxNodes");
    QTest::addColumn<bool>("friction");
    QTest::addColumn<double>("factor");
    QTest::newRow("64 Coulomb") << 64 << u("主动土压力(库伦公式)") << 200000 << true << 1.0;
    QTest::newRow("65 combined") << 65 << u("主动土压力(组合法)") << 200000 << true << 1.0;
    QTest::newRow("66 Rankine") << 66 << u("主动土压力(朗肯公式)") << 2 << false << 1.0;
    QTest::newRow("67 passive") << 67 << u("被动土压力") << 2 << false << 0.3;
}

void TstSoilLoads::sheets()
{
    QFETCH(int, type);
    QFETCH(QString, caption);
    QFETCH(int, maxNodes);
    QFETCH(bool, friction);
    QFETCH(double, factor);
    auto item = made(type);
    QVERIFY(item);
    QCOMPARE(item->GetType(), type);
    QCOMPARE(item->GetTypeName(), caption);
    QCOMPARE(item->GetProperty()->GetTableName(), caption);
    QCOMPARE(item->minNodes, 2);
    QCOMPARE(item->maxNodes, maxNodes);
    QCOMPARE(item->color, QColor(170, 170, 255));
    QCOMPARE(item->textItems.size(), 1);
    QStringList names{u("显示"), u("层名"), u("线宽"), u("颜色"), u("字高"), u("名称"), u("绘制比例"),
                      u("土压力参数"), u("填土容重(KN/m3)"), u("填土浮容重(KN/m3)"), u("填土内摩擦角(度)"),
                      u("墙面摩擦角(度)"), u("水位H(m)"), u("填土高程(m)"), u("填土表面坡角(度)"),
                      u("表面均布荷载(KPa)"), u("包含水压力"), u("包含动土压力"), u("计算"), u("分项系数"),
                      u("加载步"), u("作用宽度(m)")};
    QList<int> types{-1, 11, 2, 1, 4, 5, 4, -1, 4, 4, 4, 4, 4, 4, 14, 4, 6, 6, -1, 4, 2, 4};
    if (!friction) {
        names.removeAt(11);
        types.removeAt(11);
    }
    const PropertyData* p = item->GetProperty();
    QCOMPARE(sheetNames(p), names);
    QCOMPARE(sheetTypes(p), types);
    QCOMPARE(p->GetValue(u("绘制比例")).toDouble(), 0.02);
    QCOMPARE(p->GetValue(u("填土容重(KN/m3)")), QVariant(21));
    QCOMPARE(p->GetValue(u("填土浮容重(KN/m3)")), QVariant(12));
    QCOMPARE(p->GetValue(u("填土内摩擦角(度)")), QVariant(30));
    QCOMPARE(p->GetValue(u("包含水压力")).toBool(), true);
    QCOMPARE(p->GetValue(u("包含动土压力")).toBool(), false);
    QCOMPARE(p->GetValue(u("分项系数")).toDouble(), factor);
    for (int i = 0; i < p->count(); ++i) {
        const bool readOnly = types[i] == -1 || names[i] == u("填土高程(m)");
        QVERIFY2(p->isEditable(i) == !readOnly && p->isVisible(i), qPrintable(names[i]));
    }
}

void TstSoilLoads::verticalFace_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("footN");   // normal value at the foot
    QTest::addColumn<double>("footT");   // tangential value there
    QTest::addColumn<double>("F");       // the resultant
    const double K = coulombVertical(30, 10);
    QTest::newRow("64: e 32.389, N 31.897, T 5.624, F 80.97")
        << 64 << 31.897 << 5.624 << 0.5 * K * 21 * 25;
    QTest::newRow("65: the same on a plain face") << 65 << 31.897 << 5.624 << 0.5 * K * 21 * 25;
    QTest::newRow("66: K 1/3, F 87.5") << 66 << 35.0 << 0.0 << 87.5;
    // K = 3, capped at 1000 × cos α, times the default factor 0.3.
    QTest::newRow("67: K 3, factor 0.3") << 67 << 0.3 * 3 * 105 << 0.0 << 0.3 * 3 * 105 * 5 / 2;
}

// A vertical face drawn downward from elevation 5 to 0 with the sheet's
// defaults, water below the face: one earth load handed over, pressing on
// the wall toward +x, a third of the height above the foot.
void TstSoilLoads::verticalFace()
{
    QFETCH(int, type);
    QFETCH(double, footN);
    QFETCH(double, footT);
    QFETCH(double, F);
    auto item = soilItem(type, wall5);
    const QList<LoadOnSegs> loads = handed(*item);
    QCOMPARE(loads.size(), 1);
    const LoadOnSegs& l = loads.first();
    QCOMPARE(l.type, 11);
    QCOMPARE(l.kind, 0);
    QCOMPARE(l.segments, QList<QLineF>{QLineF(0, 5, 0, 0)});
    QVERIFY(near(l.qnStart[0], 0, 1e-12));
    QVERIFY2(near(l.qnEnd[0], footN, 1e-3), qPrintable(QString::number(l.qnEnd[0])));
    QVERIFY2(near(l.qtEnd[0], footT, 1e-3), qPrintable(QString::number(l.qtEnd[0])));
    const GvForce2d f = l.toForce2d();
    QVERIFY2(near(f.F(), F, 1e-3), qPrintable(QString::number(f.F())));
    QVERIFY(f.fx > 0);
    QVERIFY(near(f.y, 5.0 / 3, 1e-5));
}

void TstSoilLoads::includedLoads_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("Hw");
    QTest::addColumn<bool>("water");
    QTest::addColumn<bool>("dynamic");
    QTest::addColumn<QList<int>>("handedTypes");
    QTest::newRow("water at 2: earth, then water")
        << 64 << 0.0 << 2.0 << true << false << QList<int>{11, 8};
    QTest::newRow("water switched off") << 64 << 0.0 << 2.0 << false << false << QList<int>{11};
    QTest::newRow("face wholly above the water") << 64 << 0.0 << -1.0 << true << false << QList<int>{11};
    QTest::newRow("earthquake 0.2, dry: earth, dynamic")
        << 64 << 0.2 << -1.0 << true << true << QList<int>{11, 14};
    QTest::newRow("earthquake 0.2: earth, dynamic, water")
        << 64 << 0.2 << 2.0 << true << true << QList<int>{11, 14, 8};
    QTest::newRow("dynamic on, no earthquake") << 64 << 0.0 << 2.0 << true << true << QList<int>{11, 8};
    QTest::newRow("Rankine in an earthquake") << 66 << 0.2 << 0.0 << true << true << QList<int>{11, 14};
    QTest::newRow("combined: an empty dynamic load") << 65 << 0.2 << 0.0 << true << true << QList<int>{11, 14};
}

// Which loads makeBcLoad appends, and the hand figures of those it does:
// water 10 × 2 kPa at the foot (20 kN/m); Rankine's foot 87 / 3 = 29 kPa
// with the water at 2; the seismic increment at the foot, 3.819 kPa dry
// and (87 / cos θ) Kd - 87 K with the water at 2 (θ 3.302, K 0.30847,
// Kd 0.34427), inclined by δ 10.
void TstSoilLoads::includedLoads()
{
    QFETCH(int, type);
    QFETCH(double, a);
    QFETCH(double, Hw);
    QFETCH(bool, water);
    QFETCH(bool, dynamic);
    QFETCH(QList<int>, handedTypes);
    auto item = soilItem(type, wall5,
                         {{"水位H(m)", Hw}, {"包含水压力", water}, {"包含动土压力", dynamic}});
    const QList<LoadOnSegs> loads = handed(*item, a);
    QList<int> types;
    for (const LoadOnSegs& l : loads)
        types << l.type;
    QCOMPARE(types, handedTypes);
    for (const LoadOnSegs& l : loads) {
        if (l.type == 8) {
            QCOMPARE(l.kind, 0);
            QVERIFY(near(l.qnEnd.last(), 20, 1e-12));
            QVERIFY(near(l.toForce2d().F(), 20, 1e-9));
        }
        if (l.type == 14) {
            QCOMPARE(l.kind, 1);
            if (type == 65) {
                QVERIFY(l.segments.isEmpty());
            } else if (type == 64) {
                const double increment = Hw > 0 ? 87 / std::cos(rad(3.302)) * 0.34427 - 87 * 0.30847 : 3.819;
                QVERIFY2(near(l.qnEnd.last(), increment * std::cos(rad(10)), 2e-3),
                         qPrintable(QString::number(l.qnEnd.last())));
            }
        }
        if (l.type == 11 && type == 66 && Hw == 2)
            QVERIFY(near(l.qnEnd.last(), 29, 1e-9));
    }
}

// The read-only group: F, Fx, Fy and the point of action, rebuilt in
// place; the selection circle's point is the scene point.
void TstSoilLoads::resultantInSheet()
{
    auto item = soilItem(66, wall5, {{"表面均布荷载(KPa)", 10.0}});
    const PropertyData* p = item->GetProperty();
    QCOMPARE(sheetNames(p).mid(p->varIndex(u("土压力合力(只读)"))),
             QStringList({u("土压力合力(只读)"), "F", "Fx", "Fy", u("作用点")}));
    for (const char* name : {"F", "Fx", "Fy", "作用点"})
        QVERIFY(!p->isEditable(p->varIndex(u(name))));
    // 87.5 + 16.67 at (87.5 × 5/3 + 16.67 × 2.5) / 104.17 above the foot.
    const double F = 87.5 + 50.0 / 3;
    const double y = (87.5 * 5.0 / 3 + 50.0 / 3 * 2.5) / F;
    QVERIFY(near(p->GetValue("F").toDouble(), F, 1e-4));
    QVERIFY(near(p->GetValue("Fx").toDouble(), F, 1e-4));
    QVERIFY(near(p->GetValue("Fy").toDouble(), 0, 1e-9));
    const QString at = p->GetValue(u("作用点")).toString();
    QVERIFY2(at.startsWith(QStringLiteral("(0,")) && near(at.mid(3).chopped(1).toDouble(), y, 1e-4),
             qPrintable(at));
    QVERIFY(nearPt(item->getResultantPoint(), QPointF(0, -y), 1e-4));
    item->GetProperty()->setPropertyValue(u("表面均布荷载(KPa)"), 0.0);
    QCOMPARE(sheetNames(p).count(u("土压力合力(只读)")), 1);
    QVERIFY(near(p->GetValue("F").toDouble(), 87.5, 1e-4));
    QCOMPARE(p->GetValue(u("填土高程(m)")).toDouble(), 5.0);
}

void TstSoilLoads::combinedLikeCoulombOnVerticalFace()
{
    const QList<QPointF> face{QPointF(3, 6), QPointF(3, 2), QPointF(3, -1)};
    const QList<QPair<const char*, QVariant>> edits{
        {"表面均布荷载(KPa)", 8.0}, {"水位H(m)", 1.0}, {"分项系数", 1.2}, {"填土表面坡角(度)", 12.0}};
    auto coulomb = soilItem(64, face, edits);
    auto combined = soilItem(65, face, edits);
    const LoadOnSegs a = handed(*coulomb).first(), b = handed(*combined).first();
    QCOMPARE(b.segments, a.segments);
    for (int i = 0; i < a.segments.size(); ++i) {
        QVERIFY(near(b.qnStart[i], a.qnStart[i], 1e-12) && near(b.qnEnd[i], a.qnEnd[i], 1e-12));
        QVERIFY(near(b.qtStart[i], a.qtStart[i], 1e-12) && near(b.qtEnd[i], a.qtEnd[i], 1e-12));
    }
}

void TstSoilLoads::fillTooSteep_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("beta");
    QTest::addColumn<double>("a");
    QTest::addColumn<bool>("dynamic");
    QTest::addColumn<QList<int>>("handedTypes");
    QTest::addColumn<bool>("refused");
    QTest::newRow("Coulomb, fill 35 over φ 30") << 64 << 35.0 << 0.0 << false << QList<int>{} << true;
    QTest::newRow("Rankine, fill 35") << 66 << 35.0 << 0.0 << false << QList<int>{} << true;
    QTest::newRow("combined, fill 35") << 65 << 35.0 << 0.0 << false << QList<int>{} << true;
    // Only the seismic increment has no solution (θ 3.3°: 28 > 30 - 3.3):
    // the static earth and water pressures stay, the increment is refused.
    QTest::newRow("Coulomb, fill 28 in an earthquake of 0.2, water at 2")
        << 64 << 28.0 << 0.2 << true << QList<int>{11, 8} << true;
    QTest::newRow("the same without the dynamic increment")
        << 64 << 28.0 << 0.2 << false << QList<int>{11, 8} << false;
    QTest::newRow("passive: no slope limit") << 67 << 35.0 << 0.0 << false << QList<int>{11, 8} << false;
}

// A fill steeper than φ (less the seismic angle where the increment is
// asked for) has no pressure: a message naming the item, and no load of
// numbers that are none; the load set keeps the refusal, so that a check
// stops on it. The drawing shows no earth pressure then.
void TstSoilLoads::fillTooSteep()
{
    QFETCH(int, type);
    QFETCH(double, beta);
    QFETCH(double, a);
    QFETCH(bool, dynamic);
    QFETCH(QList<int>, handedTypes);
    QFETCH(bool, refused);
    auto item = soilItem(type, wall5,
                         {{"填土表面坡角(度)", beta}, {"包含动土压力", dynamic}, {"名称", u("东墙")}, {"水位H(m)", 2.0}});
    MessageCatcher catcher;
    GvBcLoad set;
    set.seismicCoef = a;
    item->makeBcLoad(&set);
    QList<int> types;
    for (const LoadOnSegs& l : set.segLoads)
        types << l.type;
    QCOMPARE(types, handedTypes);
    QCOMPARE(caught.size(), refused ? 1 : 0);
    QCOMPARE(set.refusals, caught);
    if (refused) {
        QVERIFY2(caught.first().contains(item->GetTypeName()) && caught.first().contains(u("东墙")),
                 qPrintable(caught.first()));
        QVERIFY(caught.first().contains(dynamic ? u("动土压力无解") : u("土压力无解")));
    }
    for (const LoadOnSegs& l : set.segLoads) {
        for (double v : l.qnStart + l.qnEnd + l.qtStart + l.qtEnd)
            QVERIFY(std::isfinite(v));
    }
    // The drawing: no number that is none anywhere in the path.
    item->make();
    for (int i = 0; i < item->path.elementCount(); ++i)
        QVERIFY(std::isfinite(item->path.elementAt(i).x) && std::isfinite(item->path.elementAt(i).y));
}

void TstSoilLoads::impossibleSheet_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("named");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("φ 90: Ka would be 0") << 64 << u("填土内摩擦角(度)") << 90.0 << u("填土内摩擦角(度)=90不可用");
    QTest::newRow("φ 300, a typing slip") << 66 << u("填土内摩擦角(度)") << 300.0
                                          << u("填土内摩擦角(度)=300不可用");
    QTest::newRow("passive φ 90: K 1.4e15") << 67 << u("填土内摩擦角(度)") << 90.0
                                            << u("填土内摩擦角(度)=90不可用");
    QTest::newRow("φ below 0") << 65 << u("填土内摩擦角(度)") << -5.0 << u("填土内摩擦角(度)=-5不可用");
    QTest::newRow("δ below 0") << 64 << u("墙面摩擦角(度)") << -10.0 << u("墙面摩擦角(度)=-10不可用");
    QTest::newRow("γ below 0") << 64 << u("填土容重(KN/m3)") << -21.0 << u("填土容重(KN/m3)=-21不可用");
    QTest::newRow("γ' below 0") << 66 << u("填土浮容重(KN/m3)") << -12.0 << u("填土浮容重(KN/m3)=-12不可用");
    QTest::newRow("surcharge no number") << 64 << u("表面均布荷载(KPa)") << nan
                                         << u("表面均布荷载(KPa)=nan不是有限数值");
    QTest::newRow("surcharge below 0") << 65 << u("表面均布荷载(KPa)") << -5.0
                                       << u("表面均布荷载(KPa)=-5不可用,不能小于0");
    // A width or factor of -1 turned the backfill's push into a pull.
    QTest::newRow("width -1: a pull") << 64 << u("作用宽度(m)") << -1.0 << u("作用宽度(m)=-1不可用,须大于0");
    QTest::newRow("width 0") << 66 << u("作用宽度(m)") << 0.0 << u("作用宽度(m)=0不可用,须大于0");
    QTest::newRow("factor -1: a pull") << 64 << u("分项系数") << -1.0 << u("分项系数=-1不可用,须大于0");
    QTest::newRow("passive factor 0") << 67 << u("分项系数") << 0.0 << u("分项系数=0不可用,须大于0");
    // Wall friction above the fill's lowers the thrust: no rule allows it.
    QTest::newRow("δ 35 over φ 30") << 64 << u("墙面摩擦角(度)") << 35.0
                                    << u("墙面摩擦角(度)=35不可用,不能大于填土内摩擦角(度)=30");
    QTest::newRow("combined, δ 30.5 over φ 30") << 65 << u("墙面摩擦角(度)") << 30.5
                                                << u("墙面摩擦角(度)=30.5不可用,不能大于填土内摩擦角(度)=30");
    QTest::newRow("φ 5 under δ 10") << 64 << u("填土内摩擦角(度)") << 5.0
                                    << u("墙面摩擦角(度)=10不可用,不能大于填土内摩擦角(度)=5");
}

// A number no backfill can have is refused where it is typed (a box
// naming the item and the value, the value before kept, the loads
// unchanged) and, read from a file, where the loads are collected (no
// load, the item named in the message window and the load set).
void TstSoilLoads::impossibleSheet()
{
    QFETCH(int, type);
    QFETCH(QString, entry);
    QFETCH(double, value);
    QFETCH(QString, named);
    auto item = soilItem(type, wall5, {{"名称", u("东墙")}});
    item->make();
    const QVariant before = item->GetProperty()->GetValue(entry);
    const LoadOnSegs earth = handed(*item).first();
    {
        MessageCatcher catcher;
        item->GetProperty()->setPropertyValue(entry, value);
        QCOMPARE(caught.size(), 1);
        QVERIFY2(caught.first().startsWith(item->GetTypeName() + u("\"东墙\": ") + named), qPrintable(caught.first()));
        QVERIFY(caught.first().endsWith(u("保留原值") + before.toString()));
        QCOMPARE(item->GetProperty()->GetValue(entry), before);
        const LoadOnSegs again = handed(*item).first();
        QCOMPARE(again.qnEnd, earth.qnEnd);
    }
    MessageCatcher catcher;
    item->GetProperty()->setPropertyValue_noSignal(entry, value);
    GvBcLoad set;
    item->makeBcLoad(&set);
    QVERIFY(set.segLoads.isEmpty());
    QCOMPARE(set.refusals.size(), 1);
    QVERIFY2(set.refusals.first().startsWith(item->GetTypeName() + u("\"东墙\": ") + named),
             qPrintable(set.refusals.first()));
    QCOMPARE(caught, set.refusals);
}

void TstSoilLoads::faceWithoutLength_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<QPointF>>("face");
    QTest::newRow("64, two nodes on one point") << 64 << QList<QPointF>{QPointF(1, 5), QPointF(1, 5)};
    QTest::newRow("65, three nodes on one point") << 65 << QList<QPointF>{QPointF(1, 5), QPointF(1, 5), QPointF(1, 5)};
    QTest::newRow("67, no nodes") << 67 << QList<QPointF>{};
}

// A face of no length used to add nothing without a word: its load is
// refused, naming the item.
void TstSoilLoads::faceWithoutLength()
{
    QFETCH(int, type);
    QFETCH(QList<QPointF>, face);
    auto item = soilItem(type, face, {{"名称", u("东墙")}});
    MessageCatcher catcher;
    GvBcLoad set;
    item->makeBcLoad(&set);
    QVERIFY(set.segLoads.isEmpty());
    QCOMPARE(set.refusals, QStringList{item->GetTypeName() + u("\"东墙\": 墙面长度为0,土压力不能计算")});
    QCOMPARE(caught, set.refusals);
}

// The drawn level is never more than 0.1 below the face; the sheet keeps
// its value, which the loads use.
void TstSoilLoads::drawnWaterLevel()
{
    auto item = soilItem(64, wall5, {{"水位H(m)", -5.0}});
    QCOMPARE(item->getHw(), -5.0);
    QCOMPARE(item->GetDragNodes()->size(), 3);
    QVERIFY(near(item->GetDragNodes()->last().y(), 0.1, 1e-12));
    QCOMPARE(labelTexts(item.get()), QStringList{QStringLiteral("<hidden>")});
    QVERIFY(handed(*item).size() == 1);   // no water load
    item->GetProperty()->setPropertyValue(u("水位H(m)"), 2.0);
    QCOMPARE(labelTexts(item.get()), QStringList{u("水位=2.00")});
    QVERIFY(nearPt(item->GetSnapNodes()->last(), QPointF(0, -2)));
    QCOMPARE(item->GetSnapNodes()->size(), 3);
}

void TstSoilLoads::drawingEnds_data()
{
    QTest::addColumn<QList<QPointF>>("clicks");   // scene
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("Hw");
    QTest::newRow("falling to the right on screen: mark to the right")
        << pts({QPointF(0, 0), QPointF(2, 6)}) << -7.0 << -3.0;
    QTest::newRow("rising to the right on screen: mark to the left")
        << pts({QPointF(0, 6), QPointF(1, 2), QPointF(2, 0)}) << 7.0 << -3.0;
}

// Ending the drawing puts the water level at the middle height and the
// mark away from the fill; a click on the last node is refused.
void TstSoilLoads::drawingEnds()
{
    QFETCH(QList<QPointF>, clicks);
    QFETCH(double, offset);
    QFETCH(double, Hw);
    GvCadItem64_soilLoad_Coulomb item;
    item.setTextHeight(1.0);
    QVERIFY(!item.drawComplete());
    for (const QPointF& p : clicks) {
        QVERIFY(!item.Drawing_AddNode(p.x(), p.y()));
        QVERIFY(!item.Drawing_AddNode(p.x() + 1e-6, p.y()));   // refused, nothing added
    }
    QCOMPARE(item.nodes, clicks);
    QVERIFY(item.drawComplete());
    QCOMPARE(item.getHw(), Hw);
    const QPointF W = item.GetSnapNodes()->last();
    QVERIFY(nearPt(item.GetDragNodes()->last(), QPointF(W.x() - offset, 3), 1e-12));
    QVERIFY(!item.path.isEmpty());
}

// The mark's grip sets the water level where it is dropped, never more
// than 0.1 below the lowest node, and keeps its offset from the face.
void TstSoilLoads::waterMarkDragged()
{
    auto item = soilItem(64, wall5, {{"水位H(m)", 2.0}});
    const int grip = 2;
    item->draging(grip, QPointF(-4, -3));
    QVERIFY(item->previewing);
    item->dragComplete(grip, QPointF(-4, -3));
    QVERIFY(!item->previewing);
    QCOMPARE(item->getHw(), 3.0);
    QVERIFY(nearPt(item->GetDragNodes()->last(), QPointF(-4, -3)));
    QCOMPARE(handed(*item).last().qnEnd.last(), 30.0);   // water 3 m deep at the foot
    item->dragComplete(grip, QPointF(-4, 8));           // far below the face
    QVERIFY(near(item->getHw(), -0.1, 1e-12));
    item->dragComplete(-1, QPointF(9, 9));              // cancelled: nothing moves
    QVERIFY(near(item->getHw(), -0.1, 1e-12));
}

// Rankine's and the passive wall stay vertical under the first node.
void TstSoilLoads::verticalWallKeepsItsX()
{
    GvCadItem66_soilLoad_Rankine item;
    QVERIFY(!item.Drawing_AddNode(2, -5));
    QVERIFY(item.Drawing_AddNode(4, 0));   // the second node ends the drawing
    QCOMPARE(item.nodes, pts({QPointF(2, -5), QPointF(2, 0)}));
    QVERIFY(item.drawComplete());
    item.dragComplete(1, QPointF(7, 1));
    QCOMPARE(item.nodes.last(), QPointF(2, 1));
}

void TstSoilLoads::byteExact_data()
{
    QTest::addColumn<int>("type");
    for (int type : {64, 65, 66, 67})
        QTest::newRow(qPrintable(QString::number(type))) << type;
}

// The record: the base record, then the mark's offset; read back through
// the item tree it gives the same bytes, labels and drawing.
void TstSoilLoads::byteExact()
{
    QFETCH(int, type);
    GvCadItem* item = GvCadItems::newItem(type, QString());
    QVERIFY(item);
    setRecordFields(*item);
    QVERIFY(!item->Drawing_AddNode(1, -2));
    if (item->maxNodes > 2)
        QVERIFY(!item->Drawing_AddNode(3, 4));
    else
        QVERIFY(item->Drawing_AddNode(3, 4));
    QVERIFY(item->drawComplete());
    const QByteArray nodes = item->maxNodes > 2 ? hex("00000002" "3ff0000000000000" "c000000000000000"
                                                      "4008000000000000" "4010000000000000")
                                                : hex("00000002" "3ff0000000000000" "c000000000000000"
                                                      "3ff0000000000000" "4010000000000000");
    // A sloping face: the mark 7 text heights to its left; a vertical one
    // keeps the offset of 7 construction text heights.
    const QByteArray tail = item->maxNodes > 2 ? hex("c01c000000000000") : QByteArray();
    const QByteArray record = item->toByteArray();
    if (!tail.isEmpty())
        QCOMPARE(record, spelledRecord(*item, nodes, tail));
    else
        QVERIFY(record.startsWith(spelledRecord(*item, nodes, QByteArray())));
    QCOMPARE(record.size(), spelledRecord(*item, nodes, QByteArray()).size() + 8);
    QGraphicsScene scene, other;
    GvCadItem* back = treeRoundTrip(item, record, scene, other);
    QVERIFY(back);
    QCOMPARE(back->path, item->path);
}

void TstSoilLoads::damagedOffsetRefused()
{
    auto item = soilItem(64, wall5);
    QByteArray bytes = item->toByteArray();
    bytes.replace(bytes.size() - 8, 8, hex("7ff8000000000000"));   // not a number
    GvCadItem64_soilLoad_Coulomb other;
    QVERIFY(!other.fromByteArray(bytes));
    QVERIFY(other.readFault().contains(QStringLiteral("mark offset")));
    QVERIFY(!other.fromByteArray(item->toByteArray().chopped(3)));
}

void TstSoilLoads::pictures()
{
    // A face with a heel (Coulomb, combined) or a vertical wall (Rankine,
    // passive), water at 2, surcharge 10, the fill at 10 degrees.
    const QList<QPointF> stepped{QPointF(0, 8), QPointF(0, 4), QPointF(-2, 4), QPointF(-2.5, 0)};
    const QList<QPointF> vertical{QPointF(0, 8), QPointF(0, 0)};
    for (int type : {64, 65, 66, 67}) {
        QGraphicsScene scene;
        auto item = soilItem(type, type <= 65 ? stepped : vertical,
                             {{"水位H(m)", 2.0}, {"表面均布荷载(KPa)", 10.0}, {"填土表面坡角(度)", 10.0},
                              {"包含动土压力", true}, {"名称", u("墙后填土")}, {"绘制比例", 0.03}});
        item->setTextHeight(0.5);
        // The water mark dragged to the wall's side, at the level 2.
        item->dragComplete(int(item->nodes.size()), QPointF(2.5, -2));
        scene.addItem(item.get());
        const QString file = QStringLiteral("soil_load_%1.png").arg(type);
        QCOMPARE(pictureFault(&scene, QRectF(-6, -10, 12, 11), 60, file), QString());
        scene.removeItem(item.get());
    }
}

GV_TEST_CLASS(TstSoilLoads)
#include "tst_soilloads.moc"
