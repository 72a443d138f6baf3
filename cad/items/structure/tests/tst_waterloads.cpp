// The hydrodynamic and wave loads and the sluice level marks: sheets, the
// loads handed to the load set against hand formulas (each factor of the
// load non-zero somewhere), the faces that carry nothing, the water level
// as drawn, typed and dragged, byte-exact records and pictures.
#include "gvbcload.h"
#include "gvcaditem62_waterdynamicload.h"
#include "gvcaditem63_waveload.h"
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
#include <functional>
#include <limits>
#include <memory>

using namespace itemtest;
using namespace analysistest;
using namespace boundtest;

namespace {

// An item of the type drawn node by node through the scene points, its
// sheet edited afterwards by name (without change signals), then rebuilt.
template <class Item>
std::unique_ptr<Item> drawn(int type, const QList<QPointF>& scene,
                            const QList<QPair<const char*, QVariant>>& edits = {})
{
    std::unique_ptr<Item> item(static_cast<Item*>(GvCadItems::newItem(type, QString())));
    item->setTextHeight(1.0);
    for (const QPointF& p : scene)
        item->Drawing_AddNode(p.x(), p.y());
    item->drawComplete();
    for (const auto& e : edits)
        item->GetProperty()->setPropertyValue_noSignal(u(e.first), e.second);
    item->make();
    return item;
}

QList<LoadOnSegs> handed(GvCadItem& item, double ah)
{
    GvBcLoad load;
    load.seismicCoef = ah;
    item.makeBcLoad(&load);
    return load.segLoads;
}

double sheet(const GvCadItem& item, const char* name)
{
    return item.GetProperty()->GetValue(u(name)).toDouble();
}

// A vertical face at x = 0 from the water surface at 10 down to the bed.
const QList<QPointF> wetFace{QPointF(0, -10), QPointF(0, 0)};

} // namespace

class TstWaterLoads : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sheets_data();
    void sheets();
    void hydrodynamic_data();
    void hydrodynamic();
    void hydrodynamicWithoutEarthquake();
    void dryFace();
    void levelFollowsTheFace();
    void waveElements();
    void waveBedSlopeInPercent();
    void waveRefused_data();
    void waveRefused();
    void waveInShallowWater();
    void liquidSheetRefused_data();
    void liquidSheetRefused();
    void levelMarks_data();
    void levelMarks();
    void byteExact_data();
    void byteExact();
    void pictures();
};

void TstWaterLoads::initTestCase()
{
    options::create();
}

void TstWaterLoads::sheets_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("maxNodes");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<double>("ratio");
    const QStringList common{u("显示"), u("层名"), u("线宽"), u("颜色"), u("字高"), u("名称"), u("绘制比例"),
                             u("计算"), u("分项系数"), u("加载步"), u("水位H(m)"), u("液体容重(KN/m3)")};
    QTest::newRow("62 hydrodynamic") << 62 << u("动水压力") << 9999
                                     << common + QStringList{u("地震作用折减系数"), u("作用宽度(m)")} << 0.02;
    QTest::newRow("63 wave") << 63 << u("波浪压力") << 2
                             << common
                                    + QStringList{u("作用宽度(m)"), u("波浪计算"), u("公式"), u("风区长度D(km)"),
                                                  u("风区平均水深Hm(m)"), u("风速v(m/s)"), u("累积频率p(%)"),
                                                  u("河底坡度i(%)")}
                             << 0.04;
}

void TstWaterLoads::sheets()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(int, maxNodes);
    QFETCH(QStringList, captions);
    QFETCH(double, ratio);
    auto item = made(type);
    QCOMPARE(item->GetTypeName(), name);
    QCOMPARE(item->maxNodes, maxNodes);
    QCOMPARE(item->color, QColor(170, 170, 255, 255));
    QCOMPARE(sheetNames(item->GetProperty()), captions);
    QCOMPARE(sheet(*item, "绘制比例"), ratio);
    QCOMPARE(sheet(*item, "液体容重(KN/m3)"), 10.0);
    if (type == 63) {
        // The wave-height table has no row for 3 or 4 %: not offered.
        const QStringList choices = item->GetProperty()->getAttachData(u("累积频率p(%)")).toStringList();
        QCOMPARE(choices, (QStringList{"0.1", "1", "2", "5", "10", "13", "20", "50"}));
        QCOMPARE(item->GetProperty()->GetValue(u("累积频率p(%)")).toString(), QStringLiteral("5"));
        QCOMPARE(item->GetProperty()->GetValue(u("公式")).toString(), u("莆田试验站公式"));
    } else {
        QCOMPARE(sheet(*item, "地震作用折减系数"), 0.25);
    }
}

void TstWaterLoads::hydrodynamic_data()
{
    // F = ah ξ f B γ H0² ∫ψ with ∫ψ = 0.6425 and H0 = 10: 0.2 × 0.25 ×
    // 10 × 100 × 0.6425 = 32.125 kN/m, times the partial factor f and the
    // width B. The pieces sample ψ: within 0.1 %.
    QTest::addColumn<double>("ah");
    QTest::addColumn<double>("kesi");
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("gamma");
    QTest::addColumn<double>("fx");
    QTest::newRow("ah 0.2, ξ 0.25") << 0.2 << 0.25 << 1.0 << 1.0 << 10.0 << 32.125;
    QTest::newRow("factor 1.2, width 2") << 0.2 << 0.25 << 1.2 << 2.0 << 10.0 << 32.125 * 2.4;
    QTest::newRow("ah 0.1, ξ 0.5, sea water") << 0.1 << 0.5 << 1.0 << 1.0 << 10.25 << 32.125 * 1.025;
}

void TstWaterLoads::hydrodynamic()
{
    QFETCH(double, ah);
    QFETCH(double, kesi);
    QFETCH(double, factor);
    QFETCH(double, width);
    QFETCH(double, gamma);
    QFETCH(double, fx);
    auto item = drawn<GvCadItem62_waterDynamicLoad>(62, wetFace,
                                                    {{"地震作用折减系数", kesi}, {"分项系数", factor},
                                                     {"作用宽度(m)", width}, {"液体容重(KN/m3)", gamma},
                                                     {"名称", u("上游面")}, {"加载步", 2}});
    QCOMPARE(sheet(*item, "水位H(m)"), 10.0);
    const QList<LoadOnSegs> loads = handed(*item, ah);
    QCOMPARE(loads.size(), 1);
    const LoadOnSegs& l = loads.first();
    QCOMPARE(l.type, 13);
    QCOMPARE(l.kind, 1);
    QCOMPARE(l.loadStep, 2);
    QCOMPARE(l.name, u("上游面"));
    QCOMPARE(l.note, QStringLiteral("ah=%1g^kesi=%2").arg(ah).arg(kesi));
    const GvForce2d f = l.toForce2d();
    QVERIFY2(std::fabs(f.fx - fx) < 0.001 * fx, qPrintable(QString::number(f.fx)));
    QVERIFY(std::fabs(f.fy) < 1e-9);
    // The drawing's pieces are the load's, in scene coordinates, without
    // the seismic factors.
    QCOMPARE(item->getPressureSegments().size(), l.segments.size());
    QVERIFY(near(item->getEndPressures().last(), 0.67 * gamma * 10, 1e-9));
    QVERIFY(near(l.qnEnd.last(), 0.67 * gamma * 10 * ah * kesi * factor, 1e-9));
}

void TstWaterLoads::hydrodynamicWithoutEarthquake()
{
    // ξ = 0 takes the load out; ah = 0 leaves it in with zero values.
    auto item = drawn<GvCadItem62_waterDynamicLoad>(62, wetFace, {{"地震作用折减系数", 0.0}});
    QVERIFY(handed(*item, 0.2).isEmpty());
    item->GetProperty()->setPropertyValue_noSignal(u("地震作用折减系数"), 0.25);
    const QList<LoadOnSegs> loads = handed(*item, 0);
    QCOMPARE(loads.size(), 1);
    QVERIFY(!loads.first().segments.isEmpty());
    for (double v : loads.first().qnStart + loads.first().qnEnd)
        QCOMPARE(v, 0.0);
}

void TstWaterLoads::dryFace()
{
    // The level typed at the bed: no depth, the pressure would divide by
    // it. No load, one message naming the item, no number that is none in
    // the drawing.
    auto item = drawn<GvCadItem62_waterDynamicLoad>(62, wetFace, {{"水位H(m)", 0.0}, {"名称", u("闸墩")}});
    MessageCatcher catcher;
    QVERIFY(handed(*item, 0.2).isEmpty());
    QCOMPARE(caught.size(), 1);
    QVERIFY2(caught.first().contains(u("动水压力")) && caught.first().contains(u("闸墩")), qPrintable(caught.first()));
    QVERIFY(item->getPressureSegments().isEmpty());
    for (int i = 0; i < item->path.elementCount(); ++i)
        QVERIFY(std::isfinite(item->path.elementAt(i).x) && std::isfinite(item->path.elementAt(i).y));
}

void TstWaterLoads::levelFollowsTheFace()
{
    // Drawn bottom up over three nodes: the level is the top node's.
    auto item = drawn<GvCadItem62_waterDynamicLoad>(62, {QPointF(2, 0), QPointF(1, -4), QPointF(0, -7)});
    QCOMPARE(sheet(*item, "水位H(m)"), 7.0);
    // A typed level holds until a node moves.
    item->GetProperty()->setPropertyValue_noSignal(u("水位H(m)"), 5.0);
    item->make();
    QCOMPARE(item->getHw(), 5.0);
    const int mark = int(item->nodes.size());
    QCOMPARE(item->GetDragNodes()->size(), mark + 1);
    // The mark's grip moves the mark only.
    item->dragComplete(mark, QPointF(-9, -1));
    QCOMPARE(sheet(*item, "水位H(m)"), 7.0);   // the drag puts the level back at the top
    QVERIFY(near(item->GetDragNodes()->last().x(), -9));
    QVERIFY(near(item->GetDragNodes()->last().y(), -7));
    item->GetProperty()->setPropertyValue_noSignal(u("水位H(m)"), 5.0);
    item->dragComplete(mark, QPointF(-6, -2));
    QCOMPARE(sheet(*item, "水位H(m)"), 7.0);
    // Moving the top node down puts the level at the new top.
    item->dragComplete(2, QPointF(0, -6));
    QCOMPARE(sheet(*item, "水位H(m)"), 6.0);
    QCOMPARE(item->textItems.first()->toPlainText(), QStringLiteral("6.00"));
}

void TstWaterLoads::waveElements()
{
    // Default wind on a wall in 20 m of water: hm 0.770, Tm 3.90, hp
    // 1.401 (worked by hand in the kernel's test); deep water, so the load
    // is the two triangles γ rise (rise + Lm/2) / 2 with rise = hz + hp,
    // times the partial factor and the width.
    auto item = drawn<GvCadItem63_waveLoad>(63, {QPointF(0, -20), QPointF(0, 0)},
                                            {{"分项系数", 1.1}, {"作用宽度(m)", 3.0}, {"加载步", 1}});
    QVERIFY(item->GetProperty()->isGroupName(u("波浪要素(只读)")));
    QVERIFY(near(sheet(*item, "水深H(m)"), 20));
    QVERIFY(near(sheet(*item, "平均波高hm(m)"), 0.76993, 5e-5));
    QVERIFY(near(sheet(*item, "平均波周期Tm(s)"), 3.8962, 5e-4));
    QVERIFY(near(sheet(*item, "波高hp(m)"), 1.4006, 1e-4));
    const double rise = sheet(*item, "波高hp(m)") + sheet(*item, "波浪中心线高出静水位hz(m)");
    const double Lm = sheet(*item, "平均波长Lm(m)");
    const QList<LoadOnSegs> loads = handed(*item, 0.3);
    QCOMPARE(loads.size(), 1);
    const LoadOnSegs& l = loads.first();
    QCOMPARE(l.type, 12);
    QCOMPARE(l.kind, 0);
    QCOMPARE(l.loadStep, 1);
    QCOMPARE(l.segments.size(), 2);
    const GvForce2d f = l.toForce2d();
    const double expected = 0.5 * 10 * rise * (rise + Lm / 2) * 1.1 * 3;
    QVERIFY2(near(f.fx, expected, 1e-6 * expected), qPrintable(QStringLiteral("%1 %2").arg(f.fx).arg(expected)));
    QCOMPARE(item->getPressureSegments().size(), 2);
}

void TstWaterLoads::waveBedSlopeInPercent()
{
    // A breaking wave (wind 30 m/s over 30 km of 20 m deep water, 3 m at
    // the wall) on a bed of 1 %: Ki = 1.25, not the 1.89 of a slope of 1.
    auto item = drawn<GvCadItem63_waveLoad>(63, {QPointF(0, -10), QPointF(0, -7)},
                                            {{"风速v(m/s)", 30.0}, {"风区长度D(km)", 30.0},
                                             {"风区平均水深Hm(m)", 20.0}, {"河底坡度i(%)", 1.0}});
    const double rise = sheet(*item, "波高hp(m)") + sheet(*item, "波浪中心线高出静水位hz(m)");
    QVERIFY(sheet(*item, "水深H(m)") < sheet(*item, "临界水深Hk(m)"));
    const QList<LoadOnSegs> loads = handed(*item, 0);
    QCOMPARE(loads.first().segments.size(), 3);
    QVERIFY(near(loads.first().qnEnd.first(), 1.25 * 10 * rise, 1e-6));
}

void TstWaterLoads::waveRefused_data()
{
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<double>("wind");
    QTest::newRow("p 3 % from an older file") << QStringLiteral("3") << 20.0;
    QTest::newRow("p 4 %") << QStringLiteral("4") << 20.0;
    QTest::newRow("calm: refused by name, no nan") << QStringLiteral("5") << 0.0;
}

void TstWaterLoads::waveRefused()
{
    QFETCH(QString, frequency);
    QFETCH(double, wind);
    auto item = drawn<GvCadItem63_waveLoad>(63, {QPointF(0, -10), QPointF(0, 0)},
                                            {{"累积频率p(%)", frequency}, {"风速v(m/s)", wind}, {"名称", u("胸墙")}});
    MessageCatcher catcher;
    GvBcLoad set;
    item->makeBcLoad(&set);
    QVERIFY(set.segLoads.isEmpty());
    QCOMPARE(caught.size(), 1);
    QVERIFY2(caught.first().contains(u("波浪压力")) && caught.first().contains(u("胸墙")), qPrintable(caught.first()));
    QVERIFY2(!caught.first().contains(QStringLiteral("nan")), qPrintable(caught.first()));
    if (wind == 0)
        QVERIFY2(caught.first().contains(u("风速v(m/s)=0不可用,须大于0")), qPrintable(caught.first()));
    // The load set keeps the refusal: a check does not run on without it.
    QCOMPARE(set.refusals, caught);
    QVERIFY(item->getPressureSegments().isEmpty());
    for (int i = 0; i < item->path.elementCount(); ++i)
        QVERIFY(std::isfinite(item->path.elementAt(i).x) && std::isfinite(item->path.elementAt(i).y));
}

void TstWaterLoads::waveInShallowWater()
{
    // 5 cm of water at the face: an empty load of type 12, no message.
    auto item = drawn<GvCadItem63_waveLoad>(63, {QPointF(0, -10), QPointF(0, -9.95)});
    MessageCatcher catcher;
    const QList<LoadOnSegs> loads = handed(*item, 0);
    QCOMPARE(loads.size(), 1);
    QCOMPARE(loads.first().type, 12);
    QVERIFY(loads.first().segments.isEmpty());
    QVERIFY(caught.isEmpty());
}

void TstWaterLoads::liquidSheetRefused_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<double>("typed");
    QTest::addColumn<QString>("named");
    QTest::newRow("63, no wind") << 63 << u("风速v(m/s)") << 0.0 << u("风速v(m/s)=0不可用,须大于0");
    QTest::newRow("63, negative fetch") << 63 << u("风区长度D(km)") << -10.0 << u("风区长度D(km)=-10不可用,须大于0");
    QTest::newRow("63, fetch depth nan") << 63 << u("风区平均水深Hm(m)") << std::numeric_limits<double>::quiet_NaN()
                                     << u("风区平均水深Hm(m)=nan不是有限数值");
    QTest::newRow("63, negative unit weight") << 63 << u("液体容重(KN/m3)") << -10.0
                                          << u("液体容重(KN/m3)=-10不可用,须大于0");
    // Below 0 the pressure turned round, at 0 it was gone.
    QTest::newRow("63, width -1") << 63 << u("作用宽度(m)") << -1.0 << u("作用宽度(m)=-1不可用,须大于0");
    QTest::newRow("63, factor 0") << 63 << u("分项系数") << 0.0 << u("分项系数=0不可用,须大于0");
    QTest::newRow("62, factor -1") << 62 << u("分项系数") << -1.0 << u("分项系数=-1不可用,须大于0");
    QTest::newRow("62, width 0") << 62 << u("作用宽度(m)") << 0.0 << u("作用宽度(m)=0不可用,须大于0");
    QTest::newRow("62, unit weight 0") << 62 << u("液体容重(KN/m3)") << 0.0 << u("液体容重(KN/m3)=0不可用,须大于0");
    QTest::newRow("62, reduction -0.25") << 62 << u("地震作用折减系数") << -0.25
                                         << u("地震作用折减系数=-0.25不可用,不能小于0");
}

// A number that has no wave or hydrodynamic pressure, typed into the
// sheet: a box names the item and the value, the value before is kept and
// the diagram stays; read from a file, the load is refused.
void TstWaterLoads::liquidSheetRefused()
{
    QFETCH(int, type);
    QFETCH(QString, entry);
    QFETCH(double, typed);
    QFETCH(QString, named);
    std::unique_ptr<GvCadItem> item;
    std::function<QList<double>()> endPressures;
    if (type == 63) {
        auto wave = drawn<GvCadItem63_waveLoad>(63, {QPointF(0, -20), QPointF(0, 0)}, {{"名称", u("胸墙")}});
        endPressures = [w = wave.get()] { return w->getEndPressures(); };
        item = std::move(wave);
    } else {
        auto quake = drawn<GvCadItem62_waterDynamicLoad>(62, wetFace, {{"名称", u("胸墙")}});
        endPressures = [q = quake.get()] { return q->getEndPressures(); };
        item = std::move(quake);
    }
    const QVariant before = item->GetProperty()->GetValue(entry);
    const QList<double> pressures = endPressures();
    QVERIFY(!pressures.isEmpty());
    const QString who = item->GetTypeName() + u("\"胸墙\": ");
    {
        MessageCatcher catcher;
        item->GetProperty()->setPropertyValue(entry, typed);
        QCOMPARE(caught, QStringList{who + named + u(",保留原值") + before.toString()});
        QCOMPARE(item->GetProperty()->GetValue(entry), before);
        QCOMPARE(endPressures(), pressures);
    }
    item->GetProperty()->setPropertyValue_noSignal(entry, typed);
    MessageCatcher catcher;
    QVERIFY(handed(*item, 0.2).isEmpty());
    QCOMPARE(caught.size(), 1);
    QVERIFY2(caught.first().startsWith(who + named), qPrintable(caught.first()));
}

void TstWaterLoads::levelMarks_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::newRow("72 pier top") << 72 << u("闸墩顶部高程") << u("12.50,闸墩顶");
    QTest::newRow("73 frame top") << 73 << u("排架顶部高程") << u("12.50,排架顶");
}

void TstWaterLoads::levelMarks()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QString, label);
    auto item = made(type);
    QCOMPARE(item->GetTypeName(), name);
    QCOMPARE(item->GetProperty()->GetTableName(), name);
    const QList<QPointF> nodes{QPointF(3, -12.5), QPointF(6, -11)};
    item->SetNodes(&nodes, 1);
    item->make();
    QCOMPARE(labelTexts(item.get()).first(), label);
}

void TstWaterLoads::byteExact_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("62") << 62;
    QTest::newRow("63") << 63;
}

// The record: the base record, then the mark's offset; read back through
// the item tree it gives the same bytes, labels and drawing.
void TstWaterLoads::byteExact()
{
    QFETCH(int, type);
    GvCadItem* item = GvCadItems::newItem(type, QString());
    setRecordFields(*item);
    QVERIFY(!item->Drawing_AddNode(1, -12));
    QCOMPARE(item->Drawing_AddNode(3, 4), type == 63);
    QVERIFY(item->drawComplete());
    const QByteArray nodes = hex("00000002" "3ff0000000000000" "c028000000000000" "4008000000000000"
                                 "4010000000000000");
    // The scene chord rises to the right in scene coordinates: the mark
    // 7 text heights to the right of the level point (offset -7).
    const QByteArray record = item->toByteArray();
    QCOMPARE(record, spelledRecord(*item, nodes, hex("c01c000000000000")));
    QGraphicsScene scene, other;
    GvCadItem* back = treeRoundTrip(item, record, scene, other);
    QVERIFY(back);
    QCOMPARE(back->path, item->path);
}

void TstWaterLoads::pictures()
{
    QGraphicsScene scene;
    auto hydro = drawn<GvCadItem62_waterDynamicLoad>(62, {QPointF(0, -8), QPointF(0, -3), QPointF(2, 0)},
                                                     {{"名称", u("上游")}, {"绘制比例", 0.05}});
    hydro->setTextHeight(0.5);
    auto wave = drawn<GvCadItem63_waveLoad>(63, {QPointF(8, -8), QPointF(8, 0)},
                                            {{"名称", u("下游")}, {"绘制比例", 0.2}, {"风速v(m/s)", 25.0}});
    wave->setTextHeight(0.5);
    // Each mark dragged beside its own diagram (the grip after the nodes).
    hydro->dragComplete(3, QPointF(-5, -8));
    wave->dragComplete(2, QPointF(10.5, -8));
    scene.addItem(hydro.get());
    scene.addItem(wave.get());
    const QString fault = analysistest::pictureFault(&scene, QRectF(-6, -12, 22, 14), 50,
                                                     QStringLiteral("structure_waterloads_62_63.png"));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    scene.removeItem(hydro.get());
    scene.removeItem(wave.get());
}

GV_TEST_CLASS(TstWaterLoads)
#include "tst_waterloads.moc"
