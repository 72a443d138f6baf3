// The structure-load items besides earth pressure: values on segments and
// the seepage load (segments, scale, labels, the uplift load, records),
// the base line (direction, sheet, hatch) and the self-weight blocks
// (weight and centroid, label and arrow, point loads with their inertia
// forces, records); then the grips of the structure loads in the editor,
// values on segments drawn by hand, and a picture of each class.
#include "../../../core/tests/tst_editorfixture.h"
#include "gvbcload.h"
#include "gvcaditem48_baseline.h"
#include "gvcaditem60_valuesegments.h"
#include "gvcaditem61_seepload.h"
#include "gvcaditem64_soilload_coulomb.h"
#include "gvcaditem70_weightzone.h"
#include "gvcaditem71_weightzonet1t2.h"
#include "gvcaditems.h"
#include "gvstream.h"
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

QByteArray doubleBytes(double v)
{
    QByteArray b;
    GvByteStream s(&b, QIODevice::WriteOnly);
    s << v;
    return b;
}

// Sheet entries to edit, by name.
using Edits = QList<QPair<const char*, QVariant>>;

// A block of the type on the model polygon (y up), text height 1, its
// sheet edited by name.
template <class T>
std::unique_ptr<T> block(const QList<QPointF>& modelPolygon, const Edits& edits = {})
{
    auto item = std::make_unique<T>();
    item->setTextHeight(1.0);
    for (const auto& e : edits)
        item->GetProperty()->setPropertyValue_noSignal(u(e.first), e.second);
    item->SetNodes(&modelPolygon, -1);
    return item;
}

const QList<QPointF> rect2x3{QPointF(1, 2), QPointF(3, 2), QPointF(3, 5), QPointF(1, 5)};

// A block of type 70 or 71 on rect2x3.
std::unique_ptr<GvCadItem70_WeightZone> weightBlock(int type, const Edits& edits)
{
    if (type == 70)
        return block<GvCadItem70_WeightZone>(rect2x3, edits);
    return block<GvCadItem71_WeightZoneT1T2>(rect2x3, edits);
}

QList<LoadOnPoint> handedPoints(GvCadItem& item, double ah = 0, const QList<QPointF>& aiLine = {})
{
    GvBcLoad set;
    set.seismicCoef = ah;
    set.aiLine = aiLine;
    item.makeBcLoad(&set);
    return set.pointLoads;
}

} // namespace

// ---------------------------------------------------------------------------
// Values on segments and the seepage load

class TstValueSegments : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sheets_data();
    void sheets();
    void addingSegments();
    void nonFiniteRefused_data();
    void nonFiniteRefused();
    void scaleChosenOnce();
    void allZeroKeepsTheDrawing();
    void labels_data();
    void labels();
    void seepLoad();
    void seepLoadRefused_data();
    void seepLoadRefused();
    void setByName();
    void byteExact_data();
    void byteExact();
    void damagedValuesRefused_data();
    void damagedValuesRefused();
};

void TstValueSegments::initTestCase()
{
    options::create();
}

void TstValueSegments::sheets_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<double>("ratio");
    QTest::newRow("60 values") << 60 << u("线段上的数值")
                               << QStringList{u("显示"), u("层名"), u("线宽"), u("颜色"), u("字高"), u("绘制比例")}
                               << QList<int>{-1, 11, 2, 1, 4, 4} << 0.0;
    QTest::newRow("61 seepage load")
        << 61 << u("渗透压力荷载")
        << QStringList{u("显示"), u("层名"), u("线宽"), u("颜色"), u("字高"), u("名称"), u("绘制比例"), u("计算"),
                       u("分项系数"), u("作用宽度(m)"), u("加载步")}
        << QList<int>{-1, 11, 2, 1, 4, 5, 4, -1, 4, 4, 2} << 0.1;
}

void TstValueSegments::sheets()
{
    QFETCH(int, type);
    QFETCH(QString, caption);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, types);
    QFETCH(double, ratio);
    auto item = made(type);
    QVERIFY(item);
    QCOMPARE(item->GetTypeName(), caption);
    QCOMPARE(item->minNodes, 2);
    QCOMPARE(item->maxNodes, 9999);
    const PropertyData* p = item->GetProperty();
    QCOMPARE(sheetNames(p), names);
    QCOMPARE(sheetTypes(p), types);
    QCOMPARE(p->GetValue(u("绘制比例")).toDouble(), ratio);
    if (type == 61)
        QCOMPARE(p->GetValue(u("名称")).toString(), u("渗透面力"));
}

// Both values 0: no segment. Points with y up are turned into the scene;
// addSeg1 puts its segment in front, pairs kept.
void TstValueSegments::addingSegments()
{
    GvCadItem60_valueSegments item;
    item.addSeg(QLineF(0, 0, 1, 0), 0, 0, 1);
    QVERIFY(item.nodes.isEmpty());
    item.addSeg(QLineF(0, 1, 2, 1), 0, 5, -1);
    item.addSeg({QPointF(3, 3), QPointF(4, 3), QPointF(9, 9)}, {1, 2, 3}, 1);
    item.addSeg1({QPointF(7, 7), QPointF(8, 7)}, {4, 6}, 1);
    item.addSeg1({QPointF(7, 7), QPointF(8, 7)}, {0, 0}, 1);
    item.addSegs({QLineF(5, 5, 6, 5), QLineF(0, 0, 0, 1)}, {7, 0}, {8, 0}, 1);
    QCOMPARE(item.nodes, pts({QPointF(7, 7), QPointF(8, 7), QPointF(0, -1), QPointF(2, -1), QPointF(3, 3),
                              QPointF(4, 3), QPointF(5, 5), QPointF(6, 5)}));
    QCOMPARE(item.getValues(), QList<double>({4, 6, 0, 5, 1, 2, 7, 8}));
}

// A value or an end that is no finite number is refused with a message
// naming it: nothing is added (addSegs adds none of its segments then),
// so no uplift of numbers that are none reaches a load set.
void TstValueSegments::nonFiniteRefused_data()
{
    QTest::addColumn<int>("call");   // 0 addSeg, 1 addSeg1, 2 addSegs
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("named");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("addSeg, a value nan") << 0 << nan << 0.0 << u("数值=nan");
    QTest::newRow("addSeg1, a value inf") << 1 << inf << 0.0 << u("数值=inf");
    QTest::newRow("addSegs, an end nan") << 2 << 5.0 << nan << u("坐标=nan");
    QTest::newRow("addSegs, one value of two nan") << 2 << nan << 0.0 << u("数值=nan");
}

void TstValueSegments::nonFiniteRefused()
{
    QFETCH(int, call);
    QFETCH(double, value);
    QFETCH(double, y);
    QFETCH(QString, named);
    GvCadItem61_SeepLoad item;
    item.addSeg(QLineF(0, 0, 4, 0), 20, 20, -1);
    MessageCatcher catcher;
    bool added = true;
    if (call == 0)
        added = item.addSeg(QLineF(0, 0, 4, y), 20, value, -1);
    else if (call == 1)
        added = item.addSeg1({QPointF(0, 0), QPointF(4, y)}, {value, 20}, -1);
    else
        added = item.addSegs({QLineF(4, 0, 8, 0), QLineF(8, 0, 12, y)}, {10, value}, {10, 10}, -1);
    QVERIFY(!added);
    QCOMPARE(caught.size(), 1);
    QVERIFY2(caught.first().contains(named) && caught.first().contains(item.GetTypeName()), qPrintable(caught.first()));
    QCOMPARE(item.nodes.size(), 2);
    QCOMPARE(item.getValues(), QList<double>({20, 20}));
    GvBcLoad set;
    item.makeBcLoad(&set);
    QVERIFY(set.nonFiniteValue().isEmpty());
    QVERIFY(set.refusals.isEmpty());
}

// A drawing scale of 0 becomes 1.5 text heights over the largest |value|
// and stays in the sheet; the trapezoid's far side lies at value × scale
// below a left-to-right segment.
void TstValueSegments::scaleChosenOnce()
{
    GvCadItem60_valueSegments item;
    item.setTextHeight(2.0);
    item.addSeg(QLineF(0, 0, 10, 0), 10, -30, 1);
    item.make();
    const double scale = 1.5 * 2 / 30;
    QVERIFY(near(item.getSymbolRatio(), scale, 1e-15));
    QVERIFY(hasSegment(item.path, QLineF(0, 10 * scale, 10, -30 * scale)));
    QCOMPARE(item.edges, QList<QLineF>{QLineF(0, 0, 10, 0)});
    item.addSeg(QLineF(0, 5, 10, 5), 60, 60, 1);
    item.make();
    QVERIFY(near(item.getSymbolRatio(), scale, 1e-15));   // kept
    QVERIFY(hasSegment(item.path, QLineF(0, 5 + 60 * scale, 10, 5 + 60 * scale)));
}

// Values all 0 (a node added by drawing): nothing redrawn, no labels.
void TstValueSegments::allZeroKeepsTheDrawing()
{
    GvCadItem60_valueSegments item;
    QVERIFY(!item.Drawing_AddNode(0, 0));
    QVERIFY(!item.Drawing_AddNode(0, 0.000001));   // on the last node
    QVERIFY(!item.Drawing_AddNode(5, 0));
    QVERIFY(item.drawComplete());
    QCOMPARE(item.getValues(), QList<double>({0, 0}));
    QVERIFY(item.path.isEmpty());
    QCOMPARE(item.getSymbolRatio(), 0.0);
    item.addSeg(QLineF(0, 2, 5, 2), 3, 3, 1);
    item.make();
    const QPainterPath drawn = item.path;
    QVERIFY(!drawn.isEmpty());
    QVERIFY(labelTexts(&item).contains(QStringLiteral("3")));
}

void TstValueSegments::labels_data()
{
    QTest::addColumn<QList<QPointF>>("ends");   // scene, two per segment
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QStringList>("shown");
    const QList<QPointF> chain{QPointF(0, 0), QPointF(2, 0), QPointF(2, 0), QPointF(4, 0),
                               QPointF(4, 0), QPointF(6, 0)};
    QTest::newRow("largest and smallest") << chain.mid(0, 2) << QList<double>{12.345, -0.5}
                                          << QStringList{"12.3", "-0.5"};
    // Node 1 (the largest) and node 2 (a peak) share the point x 2: one
    // label there when their values differ by less than 5 %.
    QTest::newRow("a shared node within 5 %: one label")
        << chain << QList<double>{5, 100, 98, 10, 7, 8} << QStringList{"100", "5"};
    QTest::newRow("a shared node 10 % apart: two labels")
        << chain << QList<double>{5, 100, 90, 10, 7, 8} << QStringList{"100", "5", "90"};
    // The peak among the same ends of neighbouring segments: node 2 (40)
    // beats nodes 0 and 4.
    QTest::newRow("a peak among the starts")
        << chain << QList<double>{5, 6, 40, 8, 7, 100} << QStringList{"100", "5", "40"};
    QTest::newRow("values near 0 get none") << chain.mid(0, 2) << QList<double>{0.000001, 3}
                                            << QStringList{"3"};
}

void TstValueSegments::labels()
{
    QFETCH(QList<QPointF>, ends);
    QFETCH(QList<double>, values);
    QFETCH(QStringList, shown);
    GvCadItem60_valueSegments item;
    item.setTextHeight(1.0);
    for (int k = 0; 2 * k + 1 < ends.size(); ++k)
        item.addSeg(QLineF(ends[2 * k], ends[2 * k + 1]), values[2 * k], values[2 * k + 1], 1);
    item.make();
    QStringList visible;
    for (const QString& t : labelTexts(&item)) {
        if (t != QStringLiteral("<hidden>"))
            visible << t;
    }
    QCOMPARE(visible, shown);
    // Rebuilt, the labels are the same, none added.
    const int pool = int(item.textItems.size());
    item.make();
    QCOMPARE(int(item.textItems.size()), pool);
}

// The uplift load: the node values times the partial factor, normal to
// each segment, y turned up; an empty item still adds its (empty) load.
void TstValueSegments::seepLoad()
{
    GvCadItem61_SeepLoad item;
    GvBcLoad empty;
    item.makeBcLoad(&empty);
    QCOMPARE(empty.segLoads.size(), 1);
    QVERIFY(empty.segLoads.first().segments.isEmpty());

    item.addSeg(QLineF(0, -2, 4, -2), 30, 10, 1);     // scene
    item.addSeg(QLineF(4, 0, 4, 3), 20, 20, -1);      // y up
    PropertyData* p = item.GetProperty();
    p->setPropertyValue(u("分项系数"), 1.2);
    p->setPropertyValue(u("作用宽度(m)"), 2.0);
    p->setPropertyValue(u("加载步"), 4);
    GvBcLoad set;
    item.makeBcLoad(&set);
    QCOMPARE(set.segLoads.size(), 1);
    const LoadOnSegs& l = set.segLoads.first();
    QCOMPARE(l.type, 10);
    QCOMPARE(l.kind, 0);
    QCOMPARE(l.loadStep, 4);
    QCOMPARE(l.width, 2.0);
    QCOMPARE(l.factor, 1.2);
    QCOMPARE(l.name, u("渗透面力"));
    QCOMPARE(l.segments, QList<QLineF>({QLineF(0, 2, 4, 2), QLineF(4, 0, 4, 3)}));
    QVERIFY(near(l.qnStart[0], 36, 1e-12) && near(l.qnEnd[0], 12, 1e-12));
    QVERIFY(near(l.qnStart[1], 24, 1e-12) && near(l.qnEnd[1], 24, 1e-12));
    QCOMPARE(l.qtStart, QList<double>({0, 0}));
    // Upward on the level segment: 2 × 4 × (36 + 12) / 2.
    QVERIFY(near(l.toForce2d().fy, 192, 1e-9));
}

void TstValueSegments::seepLoadRefused_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("named");
    // The uplift turned into a pull on the base, or was gone.
    QTest::newRow("factor -1") << u("分项系数") << -1.0 << u("分项系数=-1不可用,须大于0");
    QTest::newRow("width 0") << u("作用宽度(m)") << 0.0 << u("作用宽度(m)=0不可用,须大于0");
    QTest::newRow("width nan") << u("作用宽度(m)") << std::numeric_limits<double>::quiet_NaN()
                               << u("作用宽度(m)=nan不是有限数值");
}

// Typed, such a number is refused and the one before kept; read from a
// file, the uplift is refused, naming the item.
void TstValueSegments::seepLoadRefused()
{
    QFETCH(QString, entry);
    QFETCH(double, value);
    QFETCH(QString, named);
    GvCadItem61_SeepLoad item;
    item.addSeg(QLineF(0, -2, 4, -2), 30, 10, 1);
    PropertyData* p = item.GetProperty();
    const QVariant before = p->GetValue(entry);
    const QString who = item.GetTypeName() + u("\"渗透面力\": ");
    {
        MessageCatcher catcher;
        p->setPropertyValue(entry, value);
        QCOMPARE(caught, QStringList{who + named + u(",保留原值") + before.toString()});
        QCOMPARE(p->GetValue(entry), before);
    }
    p->setPropertyValue_noSignal(entry, value);
    MessageCatcher catcher;
    GvBcLoad set;
    item.makeBcLoad(&set);
    QVERIFY(set.segLoads.isEmpty());
    QCOMPARE(set.refusals, QStringList{who + named + u(",扬压力不能计算")});
}

// The document fills the item by the names of its commands.
void TstValueSegments::setByName()
{
    GvCadItem61_SeepLoad item;
    const QList<QLineF> lines{QLineF(0, 0, 2, 0)};
    QVERIFY(QMetaObject::invokeMethod(&item, "addSegs", Qt::DirectConnection, Q_ARG(QList<QLineF>, lines),
                                      Q_ARG(QList<double>, {5.0}), Q_ARG(QList<double>, {7.0}), Q_ARG(int, 1)));
    QVERIFY(QMetaObject::invokeMethod(&item, "setSymbolRatio", Qt::DirectConnection, Q_ARG(double, 0.0)));
    item.make();
    QCOMPARE(item.getValues(), QList<double>({5, 7}));
    QVERIFY(item.getSymbolRatio() > 0);
}

void TstValueSegments::byteExact_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("60") << 60;
    QTest::newRow("61") << 61;
}

// The record: the base record, then the count and the values.
void TstValueSegments::byteExact()
{
    QFETCH(int, type);
    auto* item = static_cast<GvCadItem60_valueSegments*>(GvCadItems::newItem(type, QString()));
    QVERIFY(item);
    setRecordFields(*item);
    item->addSeg(QLineF(1, -2, 3, 4), 2.5, -1, 1);
    item->make();
    const QByteArray record = spelledRecord(
        *item, hex("00000002" "3ff0000000000000" "c000000000000000" "4008000000000000" "4010000000000000"),
        hex("00000002" "4004000000000000" "bff0000000000000"));
    QCOMPARE(item->toByteArray(), record);
    QGraphicsScene scene, other;
    GvCadItem* back = treeRoundTrip(item, record, scene, other);
    QVERIFY(back);
    QCOMPARE(back->path, item->path);
    QCOMPARE(static_cast<GvCadItem60_valueSegments*>(back)->getValues(), QList<double>({2.5, -1}));
}

void TstValueSegments::damagedValuesRefused_data()
{
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<bool>("rangeFault");
    QTest::newRow("a value not a number") << hex("00000002" "7ff8000000000000" "0000000000000000") << true;
    QTest::newRow("a value beyond the range") << hex("00000002" "444b1ae4d6e2ef50" "0000000000000000") << true;
    QTest::newRow("a count beyond the bytes") << hex("7fffffff" "0000000000000000") << false;
    QTest::newRow("cut short") << hex("00000002" "0000000000000000") << false;
}

// A record whose values are damaged is refused, the item unchanged.
void TstValueSegments::damagedValuesRefused()
{
    QFETCH(QByteArray, tail);
    QFETCH(bool, rangeFault);
    GvCadItem60_valueSegments item;
    item.addSeg(QLineF(0, 0, 1, 0), 1, 2, 1);
    QByteArray bytes = item.toByteArray();
    bytes.chop(4 + 16);
    bytes += tail;
    GvCadItem60_valueSegments other;
    other.addSeg(QLineF(5, 5, 6, 5), 7, 8, 1);
    QVERIFY(!other.fromByteArray(bytes));
    QCOMPARE(other.getValues(), QList<double>({7, 8}));
    QCOMPARE(other.readFault().contains(QStringLiteral("outside the drawing's range")), rangeFault);
}

GV_TEST_CLASS(TstValueSegments)

// ---------------------------------------------------------------------------
// Base line

class TstBaseLine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sheet();
    void geometry_data();
    void geometry();
    void hatch();
    void widthRefused_data();
    void widthRefused();
};

void TstBaseLine::initTestCase()
{
    options::create();
}

void TstBaseLine::sheet()
{
    GvCadItem48_BaseLine item;
    QCOMPARE(item.GetType(), 48);
    QCOMPARE(item.GetTypeName(), u("线段"));
    QCOMPARE(item.minNodes, 2);
    QCOMPARE(item.maxNodes, 2);
    const PropertyData* p = item.GetProperty();
    QCOMPARE(sheetNames(p), QStringList({u("显示"), u("层名"), u("线宽"), u("颜色"), u("坡比(1:)"), u("计算"),
                                         u("线段长度"), u("角度(度)"), u("宽度(m)")}));
    QCOMPARE(sheetTypes(p), QList<int>({-1, 11, 2, 1, 4, -1, 4, 4, 4}));
    QCOMPARE(p->GetValue(u("宽度(m)")).toDouble(), 1.0);
}

void TstBaseLine::geometry_data()
{
    QTest::addColumn<QList<QPointF>>("drawn");   // scene
    QTest::addColumn<QList<QPointF>>("kept");
    QTest::addColumn<double>("slope");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("angle");
    QTest::newRow("drawn right to left: kept left to right")
        << pts({QPointF(4, -3), QPointF(0, 0)}) << pts({QPointF(0, 0), QPointF(4, -3)}) << 4.0 / 3 << 5.0
        << std::atan2(3.0, 4.0) * 180 / M_PI;
    QTest::newRow("level: slope ratio 1e10") << pts({QPointF(0, 2), QPointF(6, 2)})
                                             << pts({QPointF(0, 2), QPointF(6, 2)}) << 1e10 << 6.0 << 0.0;
    QTest::newRow("falling to the right") << pts({QPointF(0, 0), QPointF(2, 2)}) << pts({QPointF(0, 0), QPointF(2, 2)})
                                          << -1.0 << std::sqrt(8.0) << 315.0;
}

void TstBaseLine::geometry()
{
    QFETCH(QList<QPointF>, drawn);
    QFETCH(QList<QPointF>, kept);
    QFETCH(double, slope);
    QFETCH(double, length);
    QFETCH(double, angle);
    GvCadItem48_BaseLine item;
    item.SetNodes(&drawn, 1);
    QCOMPARE(item.nodes, kept);
    const PropertyData* p = item.GetProperty();
    QVERIFY(near(p->GetValue(u("坡比(1:)")).toDouble(), slope, 1e-9));
    QVERIFY(near(p->GetValue(u("线段长度")).toDouble(), length, 1e-12));
    QVERIFY(near(p->GetValue(u("角度(度)")).toDouble(), angle, 1e-9));
    QCOMPARE(item.edges, QList<QLineF>{QLineF(kept[0], kept[1])});
}

// Forty ticks, the first at the left end and the last at the right,
// each a 25th of the line long, turned 225 degrees from it.
void TstBaseLine::hatch()
{
    GvCadItem48_BaseLine item;
    const QList<QPointF> line{QPointF(0, 0), QPointF(50, 0)};
    item.SetNodes(&line, 1);
    const QList<QLineF> s = segments(item.path);
    QCOMPARE(s.size(), 41);
    QCOMPARE(s.first(), QLineF(0, 0, 50, 0));
    const double d = 2 / std::sqrt(2.0);   // 2 long, at 225 degrees on the screen: down-left
    QVERIFY(nearPt(s[1].p1(), QPointF(0, 0)) && nearPt(s[1].p2(), QPointF(-d, d), 1e-12));
    QVERIFY(nearPt(s[40].p1(), QPointF(50, 0), 1e-12) && nearPt(s[40].p2(), QPointF(50 - d, d), 1e-12));
}

void TstBaseLine::widthRefused_data()
{
    QTest::addColumn<double>("typed");
    QTest::addColumn<QString>("named");
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << u("宽度(m)=nan不是有限数值");
    QTest::newRow("negative") << -3.0 << u("宽度(m)=-3不可用,须大于0");
    QTest::newRow("zero") << 0.0 << u("宽度(m)=0不可用,须大于0");
}

// The structure's width multiplies into every area of the check: a width
// typed that no structure has is refused with a box and the one before
// kept; a width above 0 is taken.
void TstBaseLine::widthRefused()
{
    QFETCH(double, typed);
    QFETCH(QString, named);
    GvCadItem48_BaseLine item;
    const QList<QPointF> line{QPointF(0, 0), QPointF(4, 0)};
    item.SetNodes(&line, 1);
    PropertyData* p = item.GetProperty();
    p->setPropertyValue(u("宽度(m)"), 2.5);
    MessageCatcher catcher;
    p->setPropertyValue(u("宽度(m)"), typed);
    QCOMPARE(caught.size(), 1);
    QCOMPARE(caught.first(), u("线段: ") + named + u(",保留原值2.5"));
    QCOMPARE(p->GetValue(u("宽度(m)")).toDouble(), 2.5);
}

GV_TEST_CLASS(TstBaseLine)

// ---------------------------------------------------------------------------
// Self-weight blocks

class TstWeightZones : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sheets_data();
    void sheets();
    void weightAndDrawing_data();
    void weightAndDrawing();
    void noWeight_data();
    void noWeight();
    void pointLoads_data();
    void pointLoads();
    void byteExact();
    void damagedWeightRefused();
    void impossibleSheet_data();
    void impossibleSheet();
};

void TstWeightZones::initTestCase()
{
    options::create();
}

void TstWeightZones::sheets_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("widths");
    QTest::newRow("70") << 70 << u("质量块(等厚度)") << QStringList{u("宽度(m)")};
    QTest::newRow("71") << 71 << u("自重块") << QStringList{u("顶宽(m)"), u("底宽(m)")};
}

void TstWeightZones::sheets()
{
    QFETCH(int, type);
    QFETCH(QString, caption);
    QFETCH(QStringList, widths);
    auto item = made(type);
    QVERIFY(item);
    QCOMPARE(item->GetTypeName(), caption);
    QCOMPARE(item->minNodes, 3);
    QCOMPARE(item->maxNodes, 20000);
    QCOMPARE(item->lineWidth, 2);
    const QStringList names = QStringList{u("显示"), u("层名"), u("线宽"), u("颜色"), u("透明"), u("字高"),
                                          u("计算"), u("分项系数"), u("惯性力分项系数"), u("加载步"),
                                          u("容重(KN/m3)"), u("地震作用折减系数")}
                              + widths + QStringList{u("数量"), u("名称"), u("说明")};
    const PropertyData* p = item->GetProperty();
    QCOMPARE(sheetNames(p), names);
    QCOMPARE(p->GetValue(u("容重(KN/m3)")).toDouble(), 25.0);
    QCOMPARE(p->GetValue(u("地震作用折减系数")).toDouble(), 0.25);
    QCOMPARE(p->GetValue(u("数量")).toInt(), 1);
    QCOMPARE(p->GetValue(u("线宽")).toInt(), 2);
    // The sheet says what a negative unit weight means: a hole.
    QCOMPARE(p->GetValue(u("说明")).toString(), u("容重小于0为孔洞,重量向上"));
    for (int i = 0; i < p->count(); ++i)
        QVERIFY(p->isVisible(i) && p->isEditable(i) == !(p->isGroupName(i) || p->GetName(i) == u("说明")));
    // A sheet read from an older file, without the line, gets it back.
    PropertyData* sheet = item->GetProperty();
    sheet->removeProperty(u("说明"));
    item->make();
    QCOMPARE(sheetNames(sheet), names);
}

void TstWeightZones::weightAndDrawing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<double>("weight");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("symbolLines");   // arrow 4, square or trapezoid 4
    QTest::addColumn<double>("cy");   // centroid elevation
    // The thickness runs from 3 at the bottom (y 2) to 1 at the top (y 5):
    // W = -25 × 2 × 3 × (1 + 3) / 2, its centroid 3 × (2 + 3) / (3 × 4) =
    // 1.25 above the bottom.
    QTest::newRow("71, 2 x 3, γ 25, widths 1 and 3: W = -300")
        << 71 << Edits{{"顶宽(m)", 1.0}, {"底宽(m)", 3.0}} << -300.0 << u("300KN")
        << 8 << 3.25;
    QTest::newRow("70, width 2, named, counted 2")
        << 70 << Edits{{"宽度(m)", 2.0}, {"名称", u(" 闸墩 ")}, {"数量", 2}}
        << -300.0 << u("闸墩,2x300KN") << 8 << 3.5;
    QTest::newRow("71, a hole: weight upward")
        << 71 << Edits{{"容重(KN/m3)", -10.0}} << 60.0 << u("60KN") << 8 << 3.5;
}

// Weight at the centroid (2, cy) with its arrow 1.2 text heights long,
// down for a weight that weighs down; the label beside the arrow's tip;
// the centroid snaps.
void TstWeightZones::weightAndDrawing()
{
    QFETCH(int, type);
    QFETCH(Edits, edits);
    QFETCH(double, weight);
    QFETCH(QString, label);
    QFETCH(int, symbolLines);
    QFETCH(double, cy);
    const std::unique_ptr<GvCadItem70_WeightZone> item = weightBlock(type, edits);
    QVERIFY(near(item->getWeight(), weight, 1e-9));
    QVERIFY(nearPt(item->getCentroid(), QPointF(2, cy), 1e-12));
    QCOMPARE(labelTexts(item.get()), QStringList{label});
    QCOMPARE(item->GetSnapNodes()->size(), 5);
    QVERIFY(nearPt(item->GetSnapNodes()->last(), QPointF(2, -cy)));
    // Drawn over the polygon: the outline stays the item's path.
    QCOMPARE(segments(item->path).size(), 4);
    QList<QString> commands = item->GetAutoCadCommands();
    const int before = int(item->GetAutoCadCommands().size());
    QVERIFY(before >= 4 + symbolLines);
    const QPointF tip(2, -cy + (weight < 0 ? 1.2 : -1.2));
    bool arrow = false;
    for (const QString& c : commands)
        arrow = arrow || c.endsWith(QStringLiteral(",2,%1,2,%2").arg(cy).arg(-tip.y()));
    QVERIFY2(arrow, qPrintable(commands.join('\n')));
}

void TstWeightZones::noWeight_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<QPointF>>("polygon");   // model
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QString>("fault");
    // Its edges (0,0)-(2,2) and (2,1)-(0,3) cross: as drawn it weighed 25 kN
    // (type 70) with the centroid outside, where the true area is 3.5 m².
    const QList<QPointF> crossing{QPointF(0, 0), QPointF(2, 2), QPointF(3, 2), QPointF(3, 1), QPointF(2, 1),
                                  QPointF(0, 3)};
    QTest::newRow("70, edges crossing") << 70 << crossing << Edits{} << u("边线相交");
    QTest::newRow("71, edges crossing") << 71 << crossing << Edits{} << u("边线相交");
    QTest::newRow("70, two points") << 70 << QList<QPointF>{QPointF(0, 0), QPointF(1, 1)} << Edits{}
                                    << u("少于3个不同的点");
    QTest::newRow("71, a point twice") << 71 << QList<QPointF>{QPointF(0, 0), QPointF(1, 1), QPointF(0, 0)}
                                       << Edits{} << u("少于3个不同的点");
    QTest::newRow("70, collinear points") << 70 << QList<QPointF>{QPointF(0, 0), QPointF(1, 1), QPointF(3, 3)}
                                          << Edits{} << u("面积为0");
    QTest::newRow("70, no points") << 70 << QList<QPointF>{} << Edits{} << u("少于3个不同的点");
    QTest::newRow("71, both widths 0") << 71 << rect2x3 << Edits{{"顶宽(m)", 0.0}, {"底宽(m)", 0.0}}
                                       << u("顶宽(m)和底宽(m)均为0");
}

// An outline or a thickness that makes no block: no weight, no label, and
// no load but its refusal, naming the block (it used to hand over a weight
// of 0, or that of loops weighed against each other).
void TstWeightZones::noWeight()
{
    QFETCH(int, type);
    QFETCH(QList<QPointF>, polygon);
    QFETCH(Edits, edits);
    QFETCH(QString, fault);
    edits << QPair<const char*, QVariant>{"名称", u("闸墩")};
    const std::unique_ptr<GvCadItem70_WeightZone> item =
        type == 70 ? std::unique_ptr<GvCadItem70_WeightZone>(block<GvCadItem70_WeightZone>(polygon, edits))
                   : std::unique_ptr<GvCadItem70_WeightZone>(block<GvCadItem71_WeightZoneT1T2>(polygon, edits));
    QCOMPARE(item->getWeight(), 0.0);
    for (const QString& t : labelTexts(item.get()))
        QCOMPARE(t, QStringLiteral("<hidden>"));
    QCOMPARE(item->GetSnapNodes()->size(), polygon.size());
    MessageCatcher catcher;
    GvBcLoad set;
    set.seismicCoef = 0.2;
    item->makeBcLoad(&set);
    QVERIFY(set.pointLoads.isEmpty());
    QCOMPARE(set.refusals, QStringList{item->GetTypeName() + u("\"闸墩\": ") + fault + u(",自重不能计算")});
    QCOMPARE(caught, set.refusals);
}

void TstWeightZones::pointLoads_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<double>("ah");
    QTest::addColumn<double>("Fy");
    QTest::addColumn<double>("Fx");   // of the inertia force; NaN: none
    QTest::addColumn<int>("inertiaType");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("note");
    const double none = std::numeric_limits<double>::quiet_NaN();
    // W = -150 × 3 × 1.1 = -495; Fx = 495 × 0.1 × 0.25 × 1.5 × 1.2; ai 1.5 at
    // the centroid's elevation 3.5, halfway along the line (0, 1) - (7, 2).
    QTest::newRow("counted 3, factor 1.1, earthquake 0.1")
        << Edits{{"数量", 3}, {"分项系数", 1.1}, {"惯性力分项系数", 1.2},
                                               {"名称", u("块")}, {"加载步", 2}}
        << 0.1 << -495.0 << 495 * 0.1 * 0.25 * 1.5 * 1.2 << 4 << u("块")
        << u("Fx=W*a*折减*分布*分项=495*0.1*0.25*1.5*1.2");
    QTest::newRow("no earthquake: no inertia force") << Edits{} << 0.0 << -150.0
                                                     << none << 0 << QString() << QString();
    QTest::newRow("reduction 0: no inertia force")
        << Edits{{"地震作用折减系数", 0.0}} << 0.2 << -150.0 << none << 0 << QString()
        << QString();
    QTest::newRow("a hole: upward, toward -x")
        << Edits{{"容重(KN/m3)", -25.0}} << 0.1 << 150.0 << -150 * 0.1 * 0.25 * 1.5
        << 5 << u("(孔洞)") << u("Fx=W*a*折减*分布*分项=-150*0.1*0.25*1.5*1");
}

// The static load at the centroid and the inertia force of a block of 2 x
// 3 m, γ 25, width 1 (W = -150 kN).
void TstWeightZones::pointLoads()
{
    QFETCH(Edits, edits);
    QFETCH(double, ah);
    QFETCH(double, Fy);
    QFETCH(double, Fx);
    QFETCH(int, inertiaType);
    QFETCH(QString, name);
    QFETCH(QString, note);
    auto item = block<GvCadItem70_WeightZone>(rect2x3, edits);
    const QList<LoadOnPoint> loads = handedPoints(*item, ah, {QPointF(0, 1), QPointF(7, 2)});
    QCOMPARE(loads.size(), std::isnan(Fx) ? 1 : 2);
    const LoadOnPoint& w = loads.first();
    QCOMPARE(w.type, 0);
    QCOMPARE(w.kind, 0);
    QCOMPARE(QPointF(w.x, w.y), QPointF(2, 3.5));
    QCOMPARE(w.fx, 0.0);
    QVERIFY2(near(w.fy, Fy, 1e-9), qPrintable(QString::number(w.fy)));
    QCOMPARE(w.name, name);
    if (std::isnan(Fx))
        return;
    const LoadOnPoint& i = loads.last();
    QCOMPARE(i.type, inertiaType);
    QCOMPARE(i.kind, 1);
    QCOMPARE(QPointF(i.x, i.y), QPointF(2, 3.5));
    QVERIFY2(near(i.fx, Fx, 1e-9), qPrintable(QString::number(i.fx)));
    QCOMPARE(i.fy, 0.0);
    QCOMPARE(i.name, name);
    QCOMPARE(i.loadStep, w.loadStep);
    QCOMPARE(i.note, note);
}

// The record: the base record, then weight and centroid; read back
// through the item tree with the same bytes, label and drawing.
void TstWeightZones::byteExact()
{
    auto* item = new GvCadItem71_WeightZoneT1T2();
    setRecordFields(*item);
    item->GetProperty()->setPropertyValue_noSignal(u("顶宽(m)"), 1.0);
    item->GetProperty()->setPropertyValue_noSignal(u("底宽(m)"), 3.0);
    const QList<QPointF> nodes{QPointF(0, 0), QPointF(2, 0), QPointF(2, -3)};
    item->SetNodes(&nodes, 1);
    // The triangle (0, 0), (2, 0), (2, 3), the thickness from 3 at the
    // bottom to 1 at the top, t(s) = 3 - 2 s with s = y / 3; its width at s
    // is 2 (1 - s), centred at x = 1 + s. ∫t dA = 6 ∫(1 - s)(3 - 2 s) ds = 7,
    // ∫x t dA = 6 ∫(1 - s²)(3 - 2 s) ds = 9, ∫y t dA = 18 ∫s(1 - s)(3 - 2 s) ds
    // = 6: γ 25 gives -175 at (9/7, 6/7).
    const QByteArray record = spelledRecord(*item,
                                            hex("00000003" "0000000000000000" "0000000000000000"
                                                "4000000000000000" "0000000000000000"
                                                "4000000000000000" "c008000000000000"),
                                            doubleBytes(-175) + doubleBytes(9.0 / 7) + doubleBytes(6.0 / 7));
    QCOMPARE(item->toByteArray(), record);
    QGraphicsScene scene, other;
    GvCadItem* back = treeRoundTrip(item, record, scene, other);
    QVERIFY(back);
    QCOMPARE(back->path, item->path);
}

void TstWeightZones::impossibleSheet_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("named");
    QTest::newRow("unit weight nan") << 70 << u("容重(KN/m3)") << std::numeric_limits<double>::quiet_NaN()
                                     << u("容重(KN/m3)=nan不是有限数值");
    QTest::newRow("negative width") << 70 << u("宽度(m)") << -1.0 << u("宽度(m)=-1不可用,须大于0");
    QTest::newRow("width 0: no weight") << 70 << u("宽度(m)") << 0.0 << u("宽度(m)=0不可用,须大于0");
    QTest::newRow("negative top width") << 71 << u("顶宽(m)") << -2.0 << u("顶宽(m)=-2不可用,不能小于0");
    QTest::newRow("unit weight 0: no weight") << 70 << u("容重(KN/m3)") << 0.0 << u("容重(KN/m3)=0不可用,不能为0");
    // A factor of -1 made the block weigh upward, labelled as a hole.
    QTest::newRow("factor -1: weighing upward") << 70 << u("分项系数") << -1.0 << u("分项系数=-1不可用,须大于0");
    QTest::newRow("factor 0") << 71 << u("分项系数") << 0.0 << u("分项系数=0不可用,须大于0");
    QTest::newRow("inertia factor -1") << 70 << u("惯性力分项系数") << -1.0
                                       << u("惯性力分项系数=-1不可用,须大于0");
    QTest::newRow("reduction -0.25") << 71 << u("地震作用折减系数") << -0.25
                                     << u("地震作用折减系数=-0.25不可用,不能小于0");
    // A count of -2 gave an upward 200 kN.
    QTest::newRow("count -2: weighing upward") << 70 << u("数量") << -2.0 << u("数量=-2不可用,须大于0");
    QTest::newRow("count 0") << 71 << u("数量") << 0.0 << u("数量=0不可用,须大于0");
}

// A unit weight that is no number used to weigh 0 without a word: typed,
// it is refused and the value before kept; read from a file, the block
// gives no load and refuses it, named.
void TstWeightZones::impossibleSheet()
{
    QFETCH(int, type);
    QFETCH(QString, entry);
    QFETCH(double, value);
    QFETCH(QString, named);
    const std::unique_ptr<GvCadItem70_WeightZone> item = weightBlock(type, {{"名称", u("闸墩")}});
    const QVariant before = item->GetProperty()->GetValue(entry);
    const double weight = item->getWeight();
    {
        MessageCatcher catcher;
        item->GetProperty()->setPropertyValue(entry, value);
        QCOMPARE(caught.size(), 1);
        QCOMPARE(caught.first(), item->GetTypeName() + u("\"闸墩\": ") + named + u(",保留原值") + before.toString());
        QCOMPARE(item->GetProperty()->GetValue(entry), before);
        QCOMPARE(item->getWeight(), weight);
    }
    MessageCatcher catcher;
    item->GetProperty()->setPropertyValue_noSignal(entry, value);
    GvBcLoad set;
    item->makeBcLoad(&set);
    QVERIFY(set.pointLoads.isEmpty());
    QCOMPARE(set.refusals, QStringList{item->GetTypeName() + u("\"闸墩\": ") + named + u(",自重不能计算")});
    QCOMPARE(caught, set.refusals);
}

void TstWeightZones::damagedWeightRefused()
{
    auto item = block<GvCadItem70_WeightZone>(rect2x3);
    QByteArray bytes = item->toByteArray();
    bytes.replace(bytes.size() - 24, 8, hex("fff0000000000000"));   // -inf
    GvCadItem70_WeightZone other;
    QVERIFY(!other.fromByteArray(bytes));
    QVERIFY(other.readFault().contains(QStringLiteral("weight")));
    QVERIFY(!other.fromByteArray(item->toByteArray().chopped(8)));
}

GV_TEST_CLASS(TstWeightZones)

// ---------------------------------------------------------------------------
// In the editor, and pictures

class TstStructureLoadsEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void nodeGrip_data();
    void nodeGrip();
    void valuesDrawnByHand_data();
    void valuesDrawnByHand();
    void waterMarkGrip();
    void pictures();
};

void TstStructureLoadsEditor::initTestCase()
{
    options::create();
}

void TstStructureLoadsEditor::nodeGrip_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QPointF>("moved");   // where node 0 goes
    QTest::newRow("48 base line") << 48 << QPointF(100, 60);
    QTest::newRow("64 Coulomb") << 64 << QPointF(100, 60);
    QTest::newRow("65 combined") << 65 << QPointF(100, 60);
    QTest::newRow("66 Rankine: only along the wall") << 66 << QPointF(120, 60);
    QTest::newRow("67 passive: only along the wall") << 67 << QPointF(120, 60);
    QTest::newRow("70 block") << 70 << QPointF(100, 60);
    QTest::newRow("71 tapered block") << 71 << QPointF(100, 60);
}

// A node grip dragged in the editor moves the node as one undo step, which
// undo takes back to the record before.
void TstStructureLoadsEditor::nodeGrip()
{
    QFETCH(int, type);
    QFETCH(QPointF, moved);
    using namespace editortest;
    GvCAD2d e;
    QVERIFY(showEditor(e));
    GvCadItem* item = GvCadItems::newItem(type, QString());
    QVERIFY(item);
    const QList<QPointF> nodes = type == 66 || type == 67 ? pts({QPointF(120, 80), QPointF(120, 300)})
                                                          : pts({QPointF(120, 80), QPointF(140, 300), QPointF(300, 320)});
    item->SetNodes(&nodes, 1);
    e.addItem(item, true);
    const QByteArray before = item->toByteArray();
    const auto steps = journal(e);
    select(e, {item});
    clickAt(e, item->nodes.first());
    QCOMPARE(e.getCommandState(), int(GvCAD2d::CommandDrag));
    clickAt(e, QPointF(100, 60));
    QCOMPARE(e.getCommandState(), 0);
    QVERIFY2(item->nodes.contains(moved), qPrintable(str(item->nodes.first())));
    QCOMPARE(journal(e).second, steps.second + 1);
    e.undo();
    QCOMPARE(item->toByteArray(), before);
}

void TstStructureLoadsEditor::valuesDrawnByHand_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("60") << 60;
    QTest::newRow("61") << 61;
}

// Values on segments drawn by hand: one value 0 per node, so nothing of
// their own to draw; undo, redo, saved and read back with the same record.
void TstStructureLoadsEditor::valuesDrawnByHand()
{
    QFETCH(int, type);
    using namespace editortest;
    GvCAD2d e;
    QVERIFY(showEditor(e));
    e.draw_Begin(type, QString());
    QVERIFY(e.drawItem);
    for (const QPointF& p : {QPointF(120, 80), QPointF(140, 300), QPointF(300, 320), QPointF(280, 120)})
        clickAt(e, p);
    rightClick(e);
    QCOMPARE(e.getCommandState(), 0);
    const QList<GvCadItem*> items = e.GvItems(type);
    QCOMPARE(items.size(), 1);
    auto* item = static_cast<GvCadItem60_valueSegments*>(items.first());
    QCOMPARE(item->getValues(), QList<double>({0, 0, 0, 0}));
    const QByteArray drawn = item->toByteArray();
    e.undo();
    QVERIFY(e.GvItems(type).isEmpty());
    e.redo();
    QCOMPARE(item->toByteArray(), drawn);
    GvCAD2d other;
    GvByteStream s(savedBytes(e));
    other.stream_read(&s);
    QCOMPARE(other.GvItems(type).size(), 1);
    QCOMPARE(other.GvItems(type).first()->toByteArray(), drawn);
}

void TstStructureLoadsEditor::waterMarkGrip()
{
    using namespace editortest;
    GvCAD2d e;
    QVERIFY(showEditor(e));
    e.drawSoilLoad(64);
    clickAt(e, QPointF(200, 60));
    clickAt(e, QPointF(200, 300));
    rightClick(e);
    auto* item = static_cast<GvCadItem64_soilLoad_Coulomb*>(e.GvItems(64).first());
    QCOMPARE(item->getHw(), -180.0);
    const QPointF grip = item->GetDragNodes()->last();
    const auto before = journal(e);
    select(e, {item});
    clickAt(e, grip);
    QCOMPARE(e.getCommandState(), int(GvCAD2d::CommandDrag));
    clickAt(e, QPointF(grip.x() - 10, 250));
    QCOMPARE(item->getHw(), -250.0);
    QCOMPARE(journal(e).second, before.second + 1);
    QCOMPARE(item->GetDragNodes()->last(), QPointF(grip.x() - 10, 250));
    e.undo();
    QCOMPARE(item->getHw(), -180.0);
}

void TstStructureLoadsEditor::pictures()
{
    struct Case {
        int type;
        const char* file;
    };
    for (const Case& c : {Case{48, "structure_base_line.png"}, Case{60, "structure_values.png"},
                          Case{61, "structure_seep_load.png"}, Case{70, "structure_weight_block.png"},
                          Case{71, "structure_weight_block_t1t2.png"}}) {
        QGraphicsScene scene;
        GvCadItem* item = GvCadItems::newItem(c.type, QString());
        QVERIFY(item);
        item->setTextHeight(0.5);
        if (auto* values = dynamic_cast<GvCadItem60_valueSegments*>(item)) {
            // A base 8 m long with its stress, and the uplift under a sill.
            values->addSeg(QLineF(0, 0, 4, 0), 120, 85, 1);
            values->addSeg(QLineF(4, 0, 8, 0), 85, 40, 1);
            values->addSeg(QLineF(8, 0, 8, -2), 40, 20, 1);
            values->setSymbolRatio(0);
            values->make();
        } else if (c.type == 48) {
            const QList<QPointF> base{QPointF(8, 0), QPointF(0, 0)};
            item->SetNodes(&base, 1);
        } else {
            item->GetProperty()->setPropertyValue_noSignal(u("名称"), u("闸墩"));
            item->GetProperty()->setPropertyValue_noSignal(u("底宽(m)"), 2.0);
            const QList<QPointF> pier{QPointF(0, 0), QPointF(8, 0), QPointF(8, -2), QPointF(5, -2),
                                      QPointF(5, -6), QPointF(3, -6), QPointF(3, -2), QPointF(0, -2)};
            item->SetNodes(&pier, 1);
        }
        scene.addItem(item);
        QCOMPARE(pictureFault(&scene, QRectF(-2, -8, 12, 12), 50, c.file), QString());
    }
}

GV_TEST_CLASS(TstStructureLoadsEditor)

#include "tst_structureloads.moc"
