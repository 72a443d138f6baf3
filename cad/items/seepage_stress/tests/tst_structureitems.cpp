// Fixities, elastic supports, beams, mesh lines, hinges, undrained
// boundaries, point and anchor loads, piles and the seismic line: sheets,
// symbols placed by hand-derived rules, the loads handed to the load set
// (worked by hand), byte-exact records through the item tree, and a
// picture of each.
#include "gvbcload.h"
#include "gvboundcondition.h"
#include "gvcaditem24_loadanchor.h"
#include "gvcaditem27_boundfix.h"
#include "gvcaditem28_boundfixnormal.h"
#include "gvcaditem29_loadf.h"
#include "gvcaditem39_jiao.h"
#include "gvcaditem56_slopepole.h"
#include "gvcaditem80_ailine.h"
#include "gvcaditems.h"
#include "gvtestregistry.h"
#include "loadonpoint.h"
#include "options.h"
#include "propertydata.h"
#include "tst_analysisfixture.h"
#include "tst_boundfixture.h"
#include "tst_itemfixture.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QtTest>

#include <limits>
#include <memory>

using namespace itemtest;
using namespace analysistest;
using namespace boundtest;

namespace {

// Collects the item's loads into a fresh set and returns the point loads. A distributed load adds
// one blank entry, so a caller expecting an empty list or a fixed count fails instead of
// overlooking it. Refusals recorded in the set are dropped here; tests that check them build their
// own GvBcLoad.
QList<LoadOnPoint> pointLoads(GvCadItem& item)
{
    GvBcLoad set;
    item.makeBcLoad(&set);
    QList<LoadOnPoint> out = set.pointLoads;
    if (!set.segLoads.isEmpty())
        out << LoadOnPoint();   // a distributed load is never expected here
    return out;
}

// Draws the item through its node input (scene points) and completes it.
bool drawn(GvCadItem& item, const QList<QPointF>& points)
{
    // The result of Drawing_AddNode is ignored because it reports that the item has its full
    // number of nodes, not that the click was taken. A two-node item answers false to the first
    // click and true to the second. Whether the drawing is valid is decided by drawComplete below.
    for (const QPointF& p : points)
        item.Drawing_AddNode(p.x(), p.y());
    return item.drawComplete();
}

// Returns the symbol as a path of its own, so expected symbols can be listed and then appended by
// lineWith. The link and spring helpers follow the same pattern. Angles are in degrees.
QPainterPath hinge(QPointF p, double s, double angle)
{
    QPainterPath path;
    GvCadItem::path_hingeSupport(path, p.x(), p.y(), s, angle);
    return path;
}

QPainterPath link(QPointF p, double s, double angle)
{
    QPainterPath path;
    GvCadItem::path_linkSupport(path, p.x(), p.y(), s, angle);
    return path;
}

QPainterPath spring(QPointF p, double s, double angle)
{
    QPainterPath path;
    GvCadItem::path_springSymbol(path, p.x(), p.y(), s, angle);
    return path;
}

// The open polyline followed by the symbols, as one path.
QPainterPath lineWith(const QList<QPointF>& nodes, const QList<QPainterPath>& symbols)
{
    // The line comes first and the symbols follow in list order. QPainterPath equality compares
    // elements in sequence, so a test must list its symbols in the order the item draws them; the
    // same shapes in another order do not match.
    QPainterPath path = GvCadItem::path_polyline(nodes, false);
    for (const QPainterPath& s : symbols)
        path.addPath(s);
    return path;
}

} // namespace

// ---------------------------------------------------------------------------
// Sheets and construction

class TstStructureSheets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test pairs the two slots by name: sheets_data fills a table and sheets runs once for each
    // of its rows. Renaming one without the other breaks the link, and the QFETCH calls then find
    // no data.
    void sheets_data();
    void sheets();
};

void TstStructureSheets::initTestCase()
{
    // Qt Test calls initTestCase before the other slots of the class, so the options are created
    // before an item is built here. The other test classes do the same for themselves and so do
    // not depend on the order in which classes run.
    options::create();
}

void TstStructureSheets::sheets_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("minNodes");
    QTest::addColumn<int>("maxNodes");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QVariantList>("values");   // the "计算" group's values in order
    // The entries shared by the rows with a symbol size. The list ends with the heading 计算, so
    // such a row appends just its calculation entries. Sheets lacking the colour or the symbol
    // size, or ordered differently, spell out their names in full.
    const QStringList show{u("显示"), u("层名"), u("线宽"), u("颜色"), u("符号大小"), u("计算")};
    // In the type lists -1 marks a heading, which holds no value to edit. Compared with the values
    // column, 2 goes with whole numbers, 4 with real numbers, 5 with text and 6 with yes/no flags.
    // Names and types run in parallel, so a new entry must be added at the same position in both.
    QTest::newRow("27 fixed line") << 27 << u("固定位移边界") << 2 << 200000
        << show + QStringList{u("加载步"), u("x方向约束"), u("y方向约束"), u("x位移约束值"), u("y位移约束值")}
        << QList<int>{-1, 11, 2, 1, 4, -1, 2, 6, 6, 4, 4}
        << QVariantList{0, true, true, 0.0, 0.0};
    QTest::newRow("28 elastic support") << 28 << u("法向弹性约束") << 2 << 200000
        << show + QStringList{u("加载步"), u("法向抗力系数k(KPa/m)"), u("切向抗力系数kt(KPa/m)")}
        << QList<int>{-1, 11, 2, 1, 4, -1, 2, 4, 4} << QVariantList{0, 5000.0, 5000.0};
    // Minimum and maximum are both 1, so a single click finishes the item. This is the point form
    // of the fixity in row 27, with the same caption but an added rotation flag and rotation
    // value.
    QTest::newRow("38 fixed point") << 38 << u("固定位移边界") << 1 << 1
        << show + QStringList{u("加载步"), u("x方向约束"), u("y方向约束"), u("xy平面内转动约束"),
                              u("x位移约束值"), u("y位移约束值"), u("xy平面内转动约束值")}
        << QList<int>{-1, 11, 2, 1, 4, -1, 2, 6, 6, 6, 4, 4, 4}
        << QVariantList{0, true, true, false, 0.0, 0.0, 0.0};
    QTest::newRow("16 beam") << 16 << u("梁") << 2 << 9999
        << QStringList{u("显示"), u("层名"), u("线宽"), u("计算"), u("单元尺寸系数"), u("加载步"), u("材料名")}
        << QList<int>{-1, 11, 2, -1, 4, 2, 9} << QVariantList{0.5, 0, QString()};
    QTest::newRow("17 mesh line") << 17 << u("单元划分控制线") << 2 << 9999
        << QStringList{u("显示"), u("层名"), u("线宽"), u("计算"), u("单元尺寸系数")}
        << QList<int>{-1, 11, 2, -1, 4} << QVariantList{1.0};
    QTest::newRow("39 hinge") << 39 << u("圆") << 2 << 2
        << QStringList{u("显示"), u("层名"), u("线宽"), u("计算"), u("加载步")}
        << QList<int>{-1, 11, 2, -1, 2} << QVariantList{0};
    // This sheet has no 计算 heading. The values list is empty, so the value loop in sheets() does
    // not run and the index worked out from that heading is not used.
    QTest::newRow("481 undrained") << 481 << u("不透水边界(固结计算)") << 2 << 9999
        << QStringList{u("显示"), u("层名"), u("线宽"), u("颜色"), u("符号大小")}
        << QList<int>{-1, 11, 2, 1, 4} << QVariantList{};
    QTest::newRow("29 point load") << 29 << u("集中荷载") << 1 << 1
        << QStringList{u("显示"), u("层名"), u("线宽"), u("颜色"), u("字高"), u("矢量长度"),
                       u("指向作用点"), u("名称"), u("计算"), u("分项系数"), u("加载步"), u("Fx(KN)"),
                       u("Fy(KN)"), u("说明")}
        << QList<int>{-1, 11, 2, 1, 4, 4, 6, 5, -1, 4, 2, 4, 4, 5}
        << QVariantList{1.0, 0, 0.0, -100.0, u("Fx向右为正,Fy向上为正")};
    // The tension defaults to 0, so a newly drawn anchor pulls nothing until the user enters a
    // force. The spacing defaults to 1 because it is a divisor and must stay above 0.
    QTest::newRow("24 anchor") << 24 << u("锚杆") << 2 << 2
        << show + QStringList{u("加载步"), u("锚杆张力(KN)"), u("轴向间距(m)"), u("松弛系数")}
        << QList<int>{-1, 11, 2, 1, 4, -1, 2, 4, 4, 4} << QVariantList{0, 0.0, 1.0, 1.0};
    QTest::newRow("56 pile") << 56 << u("抗滑桩") << 2 << 2
        << show + QStringList{u("有效"), u("轴向间距(m)"), u("截面积(m2)"), u("抗剪强度(KPa)")}
        << QList<int>{-1, 11, 2, 1, 4, -1, 6, 4, 4, 4} << QVariantList{true, 1.0, 0.0625, 500.0};
    QTest::newRow("561 pile force") << 561 << u("抗滑力(桩)") << 2 << 2
        << show + QStringList{u("加载步"), u("有效"), u("分项系数"), u("数量"), u("截面积(m2)"),
                              u("抗剪强度(KPa)"), u("名称")}
        << QList<int>{-1, 11, 2, 1, 4, -1, 2, 6, 4, 4, 4, 4, 5}
        << QVariantList{0, true, 1.0, 1.0, 0.0625, 500.0, QString()};
    // The sheet ends with the heading ai值 and nothing under it, because a new item has no nodes
    // yet. The coefficient entries, such as ai2=, are there once the line has been drawn, as
    // editedValue() shows. Four nodes are the least and ten the most.
    QTest::newRow("80 seismic line") << 80 << u("地震分布系数ai") << 4 << 10
        << QStringList{u("显示"), u("层名"), u("线宽"), u("颜色"), u("字高"), u("名称"), u("绘制比例"),
                       u("ai值")}
        << QList<int>{-1, 11, 2, 1, 4, 5, 4, -1} << QVariantList{};
}

void TstStructureSheets::sheets()
{
    QFETCH(int, type);
    QFETCH(QString, caption);
    QFETCH(int, minNodes);
    QFETCH(int, maxNodes);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, types);
    QFETCH(QVariantList, values);
    auto item = made(type);
    QVERIFY(item);
    QCOMPARE(item->GetType(), type);
    QCOMPARE(item->GetTypeName(), caption);
    QCOMPARE(item->minNodes, minNodes);
    QCOMPARE(item->maxNodes, maxNodes);
    const PropertyData* p = item->GetProperty();
    QCOMPARE(p->GetTableName(), caption);
    // QCOMPARE leaves the test on a mismatch. The loops below read names[i] and types[i] by sheet
    // index, so they rely on this check and the next one having passed.
    QCOMPARE(sheetNames(p), names);
    QCOMPARE(sheetTypes(p), types);
    // New items start on layer 0, except the seismic line, which starts on the layer for stability
    // calculation.
    QCOMPARE(p->GetValue(u("层名")).toString(), type == 80 ? u("稳定计算") : QStringLiteral("0"));
    QCOMPARE(p->GetValue(u("线宽")).toInt(), item->lineWidth);
    // Values are checked by position, starting just after the heading. For type 27 the heading 计算
    // has index 5, so first is 6 and the five values are read from indexes 6 to 10.
    const int first = p->varIndex(u("计算")) + 1;
    for (int i = 0; i < values.size(); ++i)
        QCOMPARE(p->GetValuebyIndex(first + i), values[i]);
    // The line that says what the signs mean is read-only.
    for (int i = 0; i < p->count(); ++i)
        QVERIFY(p->isEditable(i) == (types[i] != -1 && names[i] != u("说明")) && p->isVisible(i));
}

GV_TEST_CLASS(TstStructureSheets)

// ---------------------------------------------------------------------------
// Fixities and elastic supports

class TstFixities : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void lineSymbols_data();
    void lineSymbols();
    void fixedPoint();
    void springs_data();
    void springs();
    void elasticSupportHandedOver();
};

void TstFixities::initTestCase()
{
    options::create();
}

void TstFixities::lineSymbols_data()
{
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<bool>("x");
    QTest::addColumn<bool>("y");
    // Symbol positions as fractions of the segment, in drawing order and with both ends included.
    // A segment split into n parts has n + 1 of them: length 9 gives n = 3 and four positions,
    // length 6 gives n = 2 and three.
    QTest::addColumn<QList<double>>("ts");
    QTest::addColumn<double>("angle");
    // Symbol size 1; the line starts at (0, 0) in the scene.
    QTest::newRow("9 s: n = 3, four pinned supports") << QPointF(9, 0) << true << true
                                                        << QList<double>{0, 1. / 3, 2. / 3, 1} << 180.0;
    // Dividing the length 2 by a spacing of 3 would give no parts at all, so the lower limit of 2
    // applies and a support also stands at the middle.
    QTest::newRow("2 s: n = 2 at least") << QPointF(2, 0) << true << true
                                         << QList<double>{0, 0.5, 1} << 180.0;
    // The four link rows share one rule: the link angle is the segment angle minus 90, with angles
    // counter-clockwise as seen on screen. Right to left is 180 - 90 = 90, left to right 0 - 90 =
    // -90, rising 90 - 90 = 0 and falling 270 - 90 = 180. Drawing direction therefore decides the
    // side on which the links stand.
    QTest::newRow("y only, right to left: links at 90") << QPointF(-6, 0) << false << true
                                                        << QList<double>{0, 0.5, 1} << 90.0;
    QTest::newRow("y only, left to right: links at -90") << QPointF(6, 0) << false << true
                                                         << QList<double>{0, 0.5, 1} << -90.0;
    QTest::newRow("x only, rising on screen: links at 0") << QPointF(0, -6) << true << false
                                                          << QList<double>{0, 0.5, 1} << 0.0;
    QTest::newRow("x only, falling on screen: links at 180") << QPointF(0, 6) << true << false
                                                             << QList<double>{0, 0.5, 1} << 180.0;
    // With no direction held there are no positions to visit, so the angle in this row is not
    // used.
    QTest::newRow("neither: the line only") << QPointF(9, 0) << false << false << QList<double>{}
                                            << 0.0;
}

void TstFixities::lineSymbols()
{
    QFETCH(QPointF, end);
    QFETCH(bool, x);
    QFETCH(bool, y);
    QFETCH(QList<double>, ts);
    QFETCH(double, angle);
    GvCadItem27_BoundFix item;
    // The size is set in the member and in the sheet. The noSignal setter is meant to leave the
    // item unnotified, so the test keeps the two equal by hand and the drawing does not depend on
    // which of them is read.
    item.symbolSize = 1;
    item.GetProperty()->setPropertyValue_noSignal(u("符号大小"), 1.0);
    item.GetProperty()->setPropertyValue_noSignal(u("x方向约束"), x);
    item.GetProperty()->setPropertyValue_noSignal(u("y方向约束"), y);
    const QList<QPointF> nodes{QPointF(0, 0), end};
    QVERIFY(drawn(item, nodes));
    QList<QPainterPath> symbols;
    for (double t : ts) {
        // Scaling the end point is enough to find a position because the segment starts at the
        // origin. A start elsewhere would need start + t * (end - start).
        const QPointF p = t * end;
        // Both held: pinned support at the segment angle + 180 (0 + 180 for a level line).
        symbols << (x && y ? hinge(p, 1, angle) : link(p, 1, angle));
    }
    QCOMPARE(item.path, lineWith(nodes, symbols));
    // The edges hold the bare segment without the symbols, although both were merged into the
    // path.
    QCOMPARE(item.edges, QList<QLineF>{QLineF(nodes[0], nodes[1])});

    // A flag switched in the sheet rebuilds the symbols.
    item.GetProperty()->setPropertyValue(u("x方向约束"), !x);
    // This checks that the picture changed, not what it changed to: both held becomes y only, y
    // only becomes both, and x only becomes the bare line. The row with neither flag has no
    // symbols to start from and is let through.
    QVERIFY(item.path != lineWith(nodes, symbols) || ts.isEmpty());
}

// All three held: a pinned support at 180 and a square of side s/2 around the point.
void TstFixities::fixedPoint()
{
    auto item = made(38);
    QVERIFY(item);
    item->symbolSize = 2;
    item->GetProperty()->setPropertyValue_noSignal(u("符号大小"), 2.0);
    item->GetProperty()->setPropertyValue_noSignal(u("xy平面内转动约束"), true);
    QVERIFY(item->Drawing_AddNode(5, 5));   // one click places it
    QVERIFY(item->drawComplete());
    // Appends the square after the support, as four separate strokes that each begin with a
    // moveTo. One closed outline would look the same but have fewer path elements and so fail the
    // comparison. With s = 2 the side is 1, giving corners at 5 - 0.5 and 5 + 0.5.
    auto square = [](QPainterPath path) {
        for (const QLineF& l : {QLineF(4.5, 4.5, 5.5, 4.5), QLineF(5.5, 4.5, 5.5, 5.5),
                                QLineF(5.5, 5.5, 4.5, 5.5), QLineF(4.5, 5.5, 4.5, 4.5)}) {
            path.moveTo(l.p1());
            path.lineTo(l.p2());
        }
        return path;
    };
    QCOMPARE(item->path, square(lineWith({QPointF(5, 5)}, {hinge(QPointF(5, 5), 2, 180)})));
    // x only: a link at 0; y only: a link at -90.
    item->GetProperty()->setPropertyValue(u("y方向约束"), false);
    // These changes go through setPropertyValue, which makes the item rebuild its path at once; no
    // further drawing call is made. The square stays throughout because the rotation flag remains
    // set.
    QCOMPARE(item->path, square(lineWith({QPointF(5, 5)}, {link(QPointF(5, 5), 2, 0)})));
    item->GetProperty()->setPropertyValue(u("y方向约束"), true);
    item->GetProperty()->setPropertyValue(u("x方向约束"), false);
    QCOMPARE(item->path, square(lineWith({QPointF(5, 5)}, {link(QPointF(5, 5), 2, -90)})));
    // A fixity is a boundary condition, so nothing may reach the load set even though the sheet
    // has entries for prescribed displacements.
    QVERIFY(pointLoads(*item).isEmpty());
}

void TstFixities::springs_data()
{
    QTest::addColumn<double>("kt");
    QTest::addColumn<QPointF>("end");
    // Fractions of the segment at which springs stand, as in lineSymbols_data, but with no lower
    // limit of two parts.
    QTest::addColumn<QList<double>>("ts");
    // Symbol size 1: n = int(L / 3); the last segment also gets its end node.
    QTest::newRow("kt 0: normal springs only") << 0.0 << QPointF(9, 0) << QList<double>{0, 1. / 3, 2. / 3, 1};
    QTest::newRow("kt set: a tangential spring beside each") << 5000.0 << QPointF(6, 0)
                                                             << QList<double>{0, 0.5, 1};
    // Here n = int(2 / 3) = 0, yet both end nodes still carry a spring. The fixed line of the same
    // length would have a third symbol in the middle.
    QTest::newRow("shorter than 3 s: one at each end") << 0.0 << QPointF(2, 0) << QList<double>{0, 1};
}

void TstFixities::springs()
{
    QFETCH(double, kt);
    QFETCH(QPointF, end);
    QFETCH(QList<double>, ts);
    GvCadItem28_BoundFixNormal item;
    item.symbolSize = 1;
    item.GetProperty()->setPropertyValue_noSignal(u("符号大小"), 1.0);
    item.GetProperty()->setPropertyValue_noSignal(u("切向抗力系数kt(KPa/m)"), kt);
    const QList<QPointF> nodes{QPointF(0, 0), end};
    QVERIFY(drawn(item, nodes));
    QList<QPainterPath> symbols;
    for (double t : ts) {
        // Springs are drawn at 1.5 times the symbol size. For this level line the normal spring
        // stands at -90 and the tangential one at 0. At each position the normal spring comes
        // first, and the expected list must keep that order for the path comparison.
        symbols << spring(t * end, 1.5, -90);
        if (kt != 0)
            symbols << spring(t * end, 1.5, 0);
    }
    QCOMPARE(item.path, lineWith(nodes, symbols));
    QVERIFY(pointLoads(item).isEmpty());
}

// The elastic support goes to the boundary conditions as one elastic-support
// line in model coordinates with its load step and stiffness.
void TstFixities::elasticSupportHandedOver()
{
    GvCadItem28_BoundFixNormal item;
    // The nodes are scene points, where y grows downwards. Model y grows upwards, so the scene
    // point (10, 5) is expected below as (10, -5).
    QVERIFY(drawn(item, {QPointF(0, 0), QPointF(10, 5), QPointF(20, 5)}));
    item.GetProperty()->setPropertyValue_noSignal(u("加载步"), 2);
    item.GetProperty()->setPropertyValue_noSignal(u("法向抗力系数k(KPa/m)"), 1200.0);
    GvBoundCondition bc;
    item.addElasticBase(&bc);
    // Three nodes give one line with three points, not one line per segment.
    QCOMPARE(bc.elasticBases.size(), 1);
    // This reference points into the list held by bc. The second addElasticBase below may move the
    // list's storage, so l must not be read after that call.
    const bc_ElasticBaseLine& l = bc.elasticBases.first();
    QCOMPARE(l.loadId, 2);
    QCOMPARE(l.k, 1200.0);
    // The tangential stiffness was left at its default of 5000. Any effect on this flag comes from
    // kt alone: setting kt to 0 further down turns it off while k keeps its value.
    QVERIFY(l.tangentFixed);
    QCOMPARE(l.points, QList<QPointF>({QPointF(0, 0), QPointF(10, -5), QPointF(20, -5)}));
    QCOMPARE(bc.getMaxLoadId(), 2);
    item.GetProperty()->setPropertyValue_noSignal(u("切向抗力系数kt(KPa/m)"), 0.0);
    // A second call appends to the same bc instead of replacing the first line, which is why the
    // result is read with last().
    item.addElasticBase(&bc);
    QVERIFY(!bc.elasticBases.last().tangentFixed);
    QVERIFY(bc.fixedLines.isEmpty() && bc.loadF.isEmpty() && bc.loadQ.isEmpty());
}

GV_TEST_CLASS(TstFixities)

// ---------------------------------------------------------------------------
// Beams, mesh lines, hinges and undrained boundaries

class TstMeshLines : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void hinge();
    void hingePrecision_data();
    void hingePrecision();
    void undrainedTicks();
    void noLoads_data();
    void noLoads();
};

void TstMeshLines::initTestCase()
{
    options::create();
}

// A hinge from (0, 0) to (10, 0): a circle of radius 3 around (5, 0) with
// 31 points starting and ending at (8, 0), and stubs 0-2 and 10-8.
void TstMeshLines::hinge()
{
    GvCadItem39_Jiao item;
    QCOMPARE(item.curvePrecision, 22);
    QVERIFY(!item.Drawing_AddNode(0, 0));
    // The point lies 0.000001 from the first node and counts as the same one. Had it been stored,
    // it would have been the second of two nodes and the call would have answered true. The next
    // click shows that the item was still waiting for its end.
    QVERIFY(!item.Drawing_AddNode(0, 0.000001));   // on the first node: refused
    QVERIFY(item.Drawing_AddNode(10, 0));
    QVERIFY(item.drawComplete());
    // Completing the drawing raises the precision from 22 to 30. The circle then has 30 sides and
    // 31 points, because the starting point is repeated to close it.
    QCOMPARE(item.curvePrecision, 30);
    QCOMPARE(item.nodeCopy, item.nodes);
    const QPainterPath& p = item.path;
    // polygon (31 points, back at its start) + two stubs (2 + 2)
    QCOMPARE(p.elementCount(), 31 + 4);
    QVERIFY(nearPt(p.elementAt(0), QPointF(8, 0)));
    // The last point is reached by going round the circle with trigonometric functions, so it
    // meets the start only within rounding and is given a tolerance.
    QVERIFY(nearPt(p.elementAt(30), QPointF(8, 0), 1e-9));
    for (int i = 0; i < 31; ++i)
        QVERIFY2(near(QLineF(QPointF(5, 0), p.elementAt(i)).length(), 3, 1e-9), qPrintable(str(p.elementAt(i))));
    QVERIFY(hasSegment(p, QLineF(0, 0, 2, 0)));
    QVERIFY(hasSegment(p, QLineF(10, 0, 8, 0)));
    QCOMPARE(item.zValue(), 0.0);

    // Equal nodes draw nothing.
    QList<QPointF> same{QPointF(1, 1), QPointF(1, 1)};
    // Coinciding nodes leave no length for the radius and no direction for the stubs, so the
    // result must be an empty path rather than a degenerate circle.
    QVERIFY(GvCadItem39_Jiao::makePath(same, 30).isEmpty());
}

void TstMeshLines::hingePrecision_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("points");
    // Precision has a floor of 5, and the point count is one more than the number of sides: 3 is
    // raised to 5 and gives 6 points, 5 gives 6, and 6 gives 7.
    QTest::newRow("3: 6 points") << 3 << 6;
    QTest::newRow("5: 6 points") << 5 << 6;
    QTest::newRow("6: 7 points") << 6 << 7;
}

void TstMeshLines::hingePrecision()
{
    QFETCH(int, n);
    QFETCH(int, points);
    QList<QPointF> nodes{QPointF(0, 0), QPointF(10, 0)};
    // The 4 added elements are the two stubs, each a moveTo and a lineTo.
    QCOMPARE(GvCadItem39_Jiao::makePath(nodes, n).elementCount(), points + 4);
}

// One segment 10 s long: count 12, ticks at t = 1/11 .. 11/11 along the
// segment angle + 225 degrees; only the first segment is an edge.
void TstMeshLines::undrainedTicks()
{
    auto item = made(481);
    QVERIFY(item);
    item->symbolSize = 2;
    item->GetProperty()->setPropertyValue_noSignal(u("符号大小"), 2.0);
    QVERIFY(drawn(*item, {QPointF(0, 0), QPointF(20, 0)}));
    QList<QLineF> ticks;
    // The path holds the boundary line as well as its ticks. The line is filtered out by its exact
    // end points, which leaves the ticks in drawing order for the index checks below.
    for (const QLineF& l : segments(item->path)) {
        if (l != QLineF(0, 0, 20, 0))
            ticks << l;
    }
    QCOMPARE(ticks.size(), 11);
    // 225 degrees (counter-clockwise, y up on QLineF's angle): (-√2, +√2) in the scene.
    const QPointF v(-std::sqrt(2.0), std::sqrt(2.0));
    // The count starts at 1 because the first node gets no tick. The last one, j = 11, falls on
    // the end node: 20 * 11 / 11 = 20.
    for (int j = 1; j <= 11; ++j) {
        const QPointF p(20.0 * j / 11, 0);
        QVERIFY2(nearPt(ticks[j - 1].p1(), p, 1e-9), qPrintable(str(ticks[j - 1].p1())));
        QVERIFY(nearPt(ticks[j - 1].p2(), p + v, 1e-9));
    }
    auto three = made(481);
    QVERIFY(drawn(*three, {QPointF(0, 0), QPointF(5, 0), QPointF(5, 5), QPointF(0, 5)}));
    QCOMPARE(three->edges, QList<QLineF>{QLineF(0, 0, 5, 0)});
}

void TstMeshLines::noLoads_data()
{
    QTest::addColumn<int>("type");
    // Types 24, 29 and 561 are left out because they do hand over point loads; they are covered in
    // TstPointLoads.
    for (int t : {16, 17, 27, 28, 38, 39, 56, 80, 481})
        QTest::newRow(qPrintable(QString::number(t))) << t;
}

// None of these puts anything into the load set.
void TstMeshLines::noLoads()
{
    QFETCH(int, type);
    auto item = made(type);
    QVERIFY(item);
    // The same four points serve items with different node limits. The seismic line needs four and
    // is vertical, which these points satisfy, while the point fixity takes one. The second
    // condition accepts an item that holds a node even if drawComplete answers false.
    QVERIFY(drawn(*item, {QPointF(0, 0), QPointF(0, -10), QPointF(0, -20), QPointF(0, -30)})
            || item->nodes.size() >= 1);
    GvBcLoad set;
    item->makeBcLoad(&set);
    // Type 80 is in the list too, so the seismic line must leave even aiLine empty when it is
    // asked for its loads.
    QVERIFY(set.pointLoads.isEmpty() && set.segLoads.isEmpty() && set.aiLine.isEmpty());
}

GV_TEST_CLASS(TstMeshLines)

// ---------------------------------------------------------------------------
// Point loads, anchors, piles

class TstPointLoads : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void forceArrows_data();
    void forceArrows();
    void forceLoad();
    void zeroForce();
    void forceRefused_data();
    void forceRefused();
    void anchor_data();
    void anchor();
    void anchorRefused_data();
    void anchorRefused();
    void anchorOfNoLength();
    void pileSymbol();
    void pileForce();
};

void TstPointLoads::initTestCase()
{
    options::create();
}

void TstPointLoads::forceArrows_data()
{
    QTest::addColumn<double>("fx");
    QTest::addColumn<double>("fy");
    QTest::addColumn<double>("length");
    QTest::addColumn<bool>("pointing");
    QTest::addColumn<QList<QLineF>>("shafts");   // tail to head, node at (4, 6)
    // Default: Fy -100 drawn 2 h long (h = 1) with its head at the node.
    QTest::newRow("default: one arrow down onto the node") << 0.0 << -100.0 << 2.0 << true
                                                           << QList<QLineF>{QLineF(4, 4, 4, 6)};
    // The larger component gets the full length and the other is scaled to it: 40 is drawn 10 long
    // and 30 is drawn 30 / 40 * 10 = 7.5 long. The horizontal tail is then at 4 - 7.5 = -3.5.
    // Negative Fy points down, which is increasing y in the scene, so its tail is at 6 - 10 = -4.
    QTest::newRow("30, -40 at 10: 7.5 and 10 long") << 30.0 << -40.0 << 10.0 << true
        << QList<QLineF>{QLineF(-3.5, 6, 4, 6), QLineF(4, -4, 4, 6)};
    // The same lengths, but the node is now the tail: the heads move to 4 + 7.5 = 11.5 in x and 6
    // + 10 = 16 in y.
    QTest::newRow("starting at the node") << 30.0 << -40.0 << 10.0 << false
        << QList<QLineF>{QLineF(4, 6, 11.5, 6), QLineF(4, 6, 4, 16)};
}

void TstPointLoads::forceArrows()
{
    QFETCH(double, fx);
    QFETCH(double, fy);
    QFETCH(double, length);
    QFETCH(bool, pointing);
    QFETCH(QList<QLineF>, shafts);
    GvCadItem29_LoadF item;
    item.setTextHeight(1.0);
    PropertyData* p = item.GetProperty();
    p->setPropertyValue_noSignal(u("Fx(KN)"), fx);
    p->setPropertyValue_noSignal(u("Fy(KN)"), fy);
    p->setPropertyValue_noSignal(u("矢量长度"), length);
    p->setPropertyValue_noSignal(u("指向作用点"), pointing);
    QVERIFY(drawn(item, {QPointF(4, 6)}));
    QPainterPath expected;
    // The arrow for Fx comes before the one for Fy, matching the order in which the item adds
    // them. A zero component has no arrow, so the default load expects a single shaft.
    for (const QLineF& s : shafts)
        GvCadItem::addPath_arrow(expected, s.p1(), s.p2(), false, 0.3, 0.25);
    QCOMPARE(item.path, expected);
    // The label shows the components as entered and keeps their signs: 30 and -40 read F=(30,-40).
    // It does not depend on the drawn length.
    QCOMPARE(item.labelText, QStringLiteral("F=(%1,%2)").arg(fx, 0, 'g', -1).arg(fy, 0, 'g', -1));
    QCOMPARE(labelTexts(&item), QStringList{item.labelText});
}

// The load in model coordinates with the partial factor applied.
void TstPointLoads::forceLoad()
{
    GvCadItem29_LoadF item;
    PropertyData* p = item.GetProperty();
    p->setPropertyValue_noSignal(u("Fx(KN)"), 30.0);
    p->setPropertyValue_noSignal(u("Fy(KN)"), -40.0);
    p->setPropertyValue_noSignal(u("分项系数"), 1.2);
    p->setPropertyValue_noSignal(u("加载步"), 3);
    p->setPropertyValue_noSignal(u("名称"), u("设备"));
    QVERIFY(drawn(item, {QPointF(4, 6)}));
    const QList<LoadOnPoint> loads = pointLoads(item);
    QCOMPARE(loads.size(), 1);
    const LoadOnPoint& l = loads.first();
    // The scene point (4, 6) becomes (4, -6) because the model's y axis points up. The force
    // components are entered in model directions already and keep their signs.
    QCOMPARE(QPointF(l.x, l.y), QPointF(4, -6));
    // 30 * 1.2 = 36 and -40 * 1.2 = -48. The factor is also handed over in its own field, so code
    // that uses the load must not multiply fx and fy by it again.
    QVERIFY(near(l.fx, 36) && near(l.fy, -48));
    QCOMPARE(l.type, 1);
    QCOMPARE(l.kind, 0);
    QCOMPARE(l.loadStep, 3);
    QCOMPARE(l.factor, 1.2);
    QCOMPARE(l.name, u("设备"));
}

// Fx = Fy = 0: a cross marks the point, the label reads the zeros, and no
// load is handed over (no division by the zero scale).
void TstPointLoads::zeroForce()
{
    GvCadItem29_LoadF item;
    item.setTextHeight(1.0);
    // Fy has to be cleared because a new load starts with -100; Fx is 0 by default.
    item.GetProperty()->setPropertyValue_noSignal(u("Fy(KN)"), 0.0);
    QVERIFY(drawn(item, {QPointF(4, 6)}));
    QCOMPARE(item.path, GvCadItem::path_cross(QPointF(4, 6), 1.0));
    for (int i = 0; i < item.path.elementCount(); ++i)
        QVERIFY(std::isfinite(item.path.elementAt(i).x) && std::isfinite(item.path.elementAt(i).y));
    QCOMPARE(item.labelText, QStringLiteral("F=(0,0)"));
    QVERIFY(pointLoads(item).isEmpty());
}

void TstPointLoads::forceRefused_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QVariant>("value");
    // The middle part of the expected message, with the entry and the rejected value. The test
    // puts the item's name before it and the consequence after it.
    QTest::addColumn<QString>("named");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each of these used to hand over a force of 0, or one turned round.
    QTest::newRow("Fx nan") << u("Fx(KN)") << QVariant(nan) << u("Fx(KN)=nan不是有限数值");
    QTest::newRow("Fy inf") << u("Fy(KN)") << QVariant(std::numeric_limits<double>::infinity())
                            << u("Fy(KN)=inf不是有限数值");
    // The text has the form of a number but exceeds the range of a double. It is therefore
    // reported as infinite, not as unreadable.
    QTest::newRow("Fy text 1e400") << u("Fy(KN)") << QVariant(u("1e400")) << u("Fy(KN)=inf不是有限数值");
    // The number must use up the whole text. Trailing letters make the entry unreadable instead of
    // letting it count as 13, and the message quotes the text as typed.
    QTest::newRow("Fx text 13m") << u("Fx(KN)") << QVariant(u("13m")) << u("Fx(KN)=13m不是数值");
    QTest::newRow("factor -1: the force turned round") << u("分项系数") << QVariant(-1.0)
                                                       << u("分项系数=-1不可用,须大于0");
    QTest::newRow("factor 0") << u("分项系数") << QVariant(0.0) << u("分项系数=0不可用,须大于0");
}

// A number no force can have: refused where it is typed (the value before
// kept) and, read from a file, where the loads are collected, naming the
// item.
void TstPointLoads::forceRefused()
{
    QFETCH(QString, entry);
    QFETCH(QVariant, value);
    QFETCH(QString, named);
    GvCadItem29_LoadF item;
    item.GetProperty()->setPropertyValue_noSignal(u("名称"), u("推力"));
    QVERIFY(drawn(item, {QPointF(4, 6)}));
    const QString who = u("集中荷载\"推力\": ");
    // The old value is read before the edit, since it is needed both for the message text and to
    // show that the sheet went back to it.
    const QVariant before = item.GetProperty()->GetValue(entry);
    {
        // The inner block ends this catcher before the second one starts. The last check compares
        // caught with the refusals of the second stage alone, so messages from the two stages must
        // not mix.
        MessageCatcher catcher;
        item.GetProperty()->setPropertyValue(entry, value);
        QCOMPARE(caught, QStringList{who + named + u(",保留原值") + before.toString()});
        QCOMPARE(item.GetProperty()->GetValue(entry), before);
        // Since the old value was kept, the item still hands over its one load.
        QCOMPARE(pointLoads(item).size(), 1);
    }
    MessageCatcher catcher;
    // The noSignal setter gets past the check made on typing and leaves the bad value in the
    // sheet. That brings the second barrier, in makeBcLoad, into play.
    item.GetProperty()->setPropertyValue_noSignal(entry, value);
    GvBcLoad set;
    item.makeBcLoad(&set);
    QVERIFY(set.pointLoads.isEmpty());
    // The refusal is recorded in the load set and also shown as a message, with the same text.
    // Whoever collects the loads can thus tell a refused load from an item that has none.
    QCOMPARE(set.refusals, QStringList{who + named + u(",集中荷载不能计算")});
    QCOMPARE(caught, set.refusals);
}

void TstPointLoads::anchor_data()
{
    QTest::addColumn<double>("spacing");
    QTest::addColumn<QPointF>("end");   // model coordinates, start at (0, 0)
    QTest::addColumn<QList<QPointF>>("forces");
    // T 100, k 0.9, s 2, L 5: 100 * 0.9 / (2 * 5) = 9 per unit of (dx, dy).
    QTest::newRow("(0,0)-(3,4): (27,36) and (-27,-36)") << 2.0 << QPointF(3, 4)
                                                         << QList<QPointF>{{27, 36}, {-27, -36}};
    // The spacing is a divisor, so 0 cannot give a force. The item refuses the load, and
    // pointLoads returns an empty list.
    QTest::newRow("spacing 0: none") << 0.0 << QPointF(3, 4) << QList<QPointF>{};
}

void TstPointLoads::anchor()
{
    QFETCH(double, spacing);
    QFETCH(QPointF, end);
    QFETCH(QList<QPointF>, forces);
    GvCadItem24_LoadAnchor item;
    PropertyData* p = item.GetProperty();
    p->setPropertyValue_noSignal(u("锚杆张力(KN)"), 100.0);
    p->setPropertyValue_noSignal(u("松弛系数"), 0.9);
    p->setPropertyValue_noSignal(u("轴向间距(m)"), spacing);
    p->setPropertyValue_noSignal(u("加载步"), 1);
    QVERIFY(!item.Drawing_AddNode(0, 0));
    QVERIFY(!item.Drawing_AddNode(0.000001, 0));   // on the first node: refused
    // The end is given in model coordinates, so y is negated to make a scene click. With (3, 4)
    // the click is at (3, -4), and the load comes back at (3, 4).
    QVERIFY(item.Drawing_AddNode(end.x(), -end.y()));
    QVERIFY(item.drawComplete());
    const QList<LoadOnPoint> loads = pointLoads(item);
    // The count is checked first because the loop below uses the same index for loads and forces.
    QCOMPARE(loads.size(), forces.size());
    for (int i = 0; i < loads.size(); ++i) {
        // The first load acts at the start and the second at the end. The forces are equal and
        // opposite, and each pulls its end towards the other, so the pair adds no net force.
        QCOMPARE(QPointF(loads[i].x, loads[i].y), i == 0 ? QPointF(0, 0) : end);
        QVERIFY2(nearPt(QPointF(loads[i].fx, loads[i].fy), forces[i], 1e-5),
                 qPrintable(str(QPointF(loads[i].fx, loads[i].fy))));
        QCOMPARE(loads[i].type, 2);
        QCOMPARE(loads[i].loadStep, 1);
        // The anchor's sheet has no partial factor, so 1 is handed over; the relaxation
        // coefficient is already part of the force.
        QCOMPARE(loads[i].factor, 1.0);
        QCOMPARE(loads[i].name, u("锚杆"));
    }
    // The symbol: arrowheads at both ends pointing along the anchor.
    const QPainterPath s = GvCadItem24_LoadAnchor::anchorSymbol({QPointF(0, 0), QPointF(10, 0)}, 5);
    // Each stroke of an arrowhead runs at 45 degrees and is 2 long for size 5, so its offset in x
    // and in y is 2 * √0.5, about 1.414. The strokes lie outside the anchor, at -a and 10 + a,
    // which makes the two heads face each other.
    const double a = 2 * std::sqrt(0.5);
    QVERIFY(hasSegment(s, QLineF(QPointF(-a, a), QPointF(0, 0)), 1e-9));
    QVERIFY(hasSegment(s, QLineF(QPointF(0, 0), QPointF(-a, -a)), 1e-9));
    QVERIFY(hasSegment(s, QLineF(QPointF(10 + a, -a), QPointF(10, 0)), 1e-9));
    QVERIFY(hasSegment(s, QLineF(QPointF(10, 0), QPointF(10 + a, a)), 1e-9));
}

void TstPointLoads::anchorRefused_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("named");   // empty: taken
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each of these used to hand over forces of 0, or ones that push the
    // ends apart.
    QTest::newRow("tension nan") << u("锚杆张力(KN)") << QVariant(nan) << u("锚杆张力(KN)=nan不是有限数值");
    QTest::newRow("tension text 13m") << u("锚杆张力(KN)") << QVariant(u("13m")) << u("锚杆张力(KN)=13m不是数值");
    // Worked through, -100 * 0.9 / (2 * 5) = -9 per unit would give (-27, -36) at the start and
    // (27, 36) at the end, turning the pull into a push. A negative relaxation coefficient or
    // spacing has the same effect.
    QTest::newRow("tension -100: ends pushed apart") << u("锚杆张力(KN)") << QVariant(-100.0)
                                                     << u("锚杆张力(KN)=-100不可用,不能小于0");
    QTest::newRow("relaxation text abc") << u("松弛系数") << QVariant(u("abc")) << u("松弛系数=abc不是数值");
    QTest::newRow("relaxation text 1e400") << u("松弛系数") << QVariant(u("1e400")) << u("松弛系数=inf不是有限数值");
    QTest::newRow("relaxation -0.9: ends pushed apart") << u("松弛系数") << QVariant(-0.9)
                                                        << u("松弛系数=-0.9不可用,不能小于0");
    QTest::newRow("spacing inf") << u("轴向间距(m)") << QVariant(inf) << u("轴向间距(m)=inf不是有限数值");
    // Empty text is not read as 0. It is refused as unreadable, and the message has nothing
    // between the equals sign and the reason.
    QTest::newRow("spacing empty text") << u("轴向间距(m)") << QVariant(QString()) << u("轴向间距(m)=不是数值");
    QTest::newRow("spacing -2: ends pushed apart") << u("轴向间距(m)") << QVariant(-2.0)
                                                   << u("轴向间距(m)=-2不可用,须大于0");
    // Tension and relaxation may be 0 because they multiply the force, but the spacing divides it
    // and must be greater than 0.
    QTest::newRow("spacing 0") << u("轴向间距(m)") << QVariant(0.0) << u("轴向间距(m)=0不可用,须大于0");
    // An anchor that pulls nothing (a new one has tension 0) is no fault.
    QTest::newRow("tension 0 taken") << u("锚杆张力(KN)") << QVariant(0.0) << QString();
    QTest::newRow("relaxation 0 taken") << u("松弛系数") << QVariant(0.0) << QString();
}

// T 100, k 0.9, s 2 from (0,0) to (3,4) as in the worked case; then one
// number no anchor can have: refused where it is typed (the value before
// kept, the forces (27,36) and (-27,-36) still handed over) and, read from
// a file, where the loads are collected, naming the item.
void TstPointLoads::anchorRefused()
{
    QFETCH(QString, entry);
    QFETCH(QVariant, value);
    QFETCH(QString, named);
    GvCadItem24_LoadAnchor item;
    PropertyData* p = item.GetProperty();
    p->setPropertyValue_noSignal(u("锚杆张力(KN)"), 100.0);
    p->setPropertyValue_noSignal(u("松弛系数"), 0.9);
    p->setPropertyValue_noSignal(u("轴向间距(m)"), 2.0);
    QVERIFY(drawn(item, {QPointF(0, 0), QPointF(3, -4)}));
    // The anchor's sheet has no name entry, so the message carries just the caption, unlike the
    // point load with its quoted name.
    const QString who = u("锚杆: ");
    const QVariant before = p->GetValue(entry);
    {
        MessageCatcher catcher;
        p->setPropertyValue(entry, value);
        // Accepted and refused rows share this test. An accepted value must be stored without a
        // message, while a refused one must leave the old value and the old forces in place.
        if (named.isEmpty()) {
            QVERIFY(caught.isEmpty());
            QCOMPARE(p->GetValue(entry), value);
        } else {
            QCOMPARE(caught, QStringList{who + named + u(",保留原值") + before.toString()});
            QCOMPARE(p->GetValue(entry), before);
            const QList<LoadOnPoint> kept = pointLoads(item);
            QCOMPARE(kept.size(), 2);
            QVERIFY(nearPt(QPointF(kept[0].fx, kept[0].fy), QPointF(27, 36), 1e-5));
            QVERIFY(nearPt(QPointF(kept[1].fx, kept[1].fy), QPointF(-27, -36), 1e-5));
        }
    }
    MessageCatcher catcher;
    p->setPropertyValue_noSignal(entry, value);
    GvBcLoad set;
    item.makeBcLoad(&set);
    if (named.isEmpty()) {
        QVERIFY(set.refusals.isEmpty());
        QCOMPARE(set.pointLoads.size(), 2);
        // With no tension, or a relaxation coefficient of 0, both loads are still handed over with
        // zero force. An anchor that pulls nothing is thus not reported as refused.
        for (const LoadOnPoint& l : std::as_const(set.pointLoads))
            QCOMPARE(QPointF(l.fx, l.fy), QPointF(0, 0));
        return;
    }
    QVERIFY(set.pointLoads.isEmpty());
    QCOMPARE(set.refusals, QStringList{who + named + u(",锚杆不能计算")});
    QCOMPARE(caught, set.refusals);
}

// Both ends dragged onto one point: no direction to pull along, and the
// load is refused rather than left out without a word.
void TstPointLoads::anchorOfNoLength()
{
    GvCadItem24_LoadAnchor item;
    item.GetProperty()->setPropertyValue_noSignal(u("锚杆张力(KN)"), 100.0);
    const QList<QPointF> onePoint{QPointF(1, 1), QPointF(1, 1)};
    // SetNodes is used because Drawing_AddNode would refuse a second point on top of the first,
    // and the item could not reach this state by clicks.
    item.SetNodes(&onePoint, -1);
    MessageCatcher catcher;
    GvBcLoad set;
    item.makeBcLoad(&set);
    QVERIFY(set.pointLoads.isEmpty());
    // The force formula divides by the length, so a length of 0 needs its own check. The numbers
    // in the sheet are all acceptable here, and the message names the length instead of an entry.
    QCOMPARE(set.refusals, QStringList{u("锚杆: 长度为0,锚杆不能计算")});
    QCOMPARE(caught, set.refusals);
}

// Size 3: a band 2 wide from the upper node to the lower one and a tip 3
// beyond the lower node, whichever way the pile was drawn.
void TstPointLoads::pileSymbol()
{
    QList<QPointF> down{QPointF(0, 0), QPointF(0, 10)};
    QList<QPointF> up{QPointF(0, 10), QPointF(0, 0)};
    const QPainterPath a = GvCadItem56_SlopePole::makePath(down, 3);
    // The upper node is the one with the smaller scene y, whatever the drawing order, so both
    // lists must give the same path down to its element order.
    QCOMPARE(GvCadItem56_SlopePole::makePath(up, 3), a);
    const QRectF r = a.boundingRect();
    QVERIFY(near(r.width(), 2) && near(r.top(), 0) && near(r.bottom(), 13));
    // Either form of the tip is accepted: a filled outline that contains a point just above it, or
    // a stroke from the band's corner (-1, 10) to the tip at (0, 13).
    QVERIFY(a.contains(QPointF(0, 12.9)) || hasSegment(a, QLineF(QPointF(-1, 10), QPointF(0, 13))));

    auto item = made(56);
    QVERIFY(item);
    QVERIFY(drawn(*item, up));
    // The cast relies on type 56 being built as this class. The member must follow the sheet: it
    // is true by default, and the edit below must reach it through setPropertyValue.
    QVERIFY(static_cast<GvCadItem56_SlopePole*>(item.get())->valid);
    item->GetProperty()->setPropertyValue(u("有效"), false);
    QVERIFY(!static_cast<GvCadItem56_SlopePole*>(item.get())->valid);
    QVERIFY(pointLoads(*item).isEmpty());
}

// Defaults: 1 × 500 × 0.0625 × 1 = 31.25 in +x at the first node, resisting;
// switched off it still hands the force over.
void TstPointLoads::pileForce()
{
    auto item = made(561);
    QVERIFY(item);
    QVERIFY(drawn(*item, {QPointF(2, -3), QPointF(2, 5)}));
    item->GetProperty()->setPropertyValue(u("有效"), false);
    QList<LoadOnPoint> loads = pointLoads(*item);
    QCOMPARE(loads.size(), 1);
    // The force acts at the first node clicked, scene (2, -3), which is (2, 3) in the model. The
    // second node does not affect the position.
    QCOMPARE(QPointF(loads[0].x, loads[0].y), QPointF(2, 3));
    QCOMPARE(loads[0].fx, 31.25);
    QCOMPARE(loads[0].fy, 0.0);
    QCOMPARE(loads[0].type, 6);
    // Kind 2 sets this resisting force apart from the plain point load, which is handed over with
    // kind 0.
    QCOMPARE(loads[0].kind, 2);
    PropertyData* p = item->GetProperty();
    p->setPropertyValue_noSignal(u("分项系数"), 1.2);
    p->setPropertyValue_noSignal(u("数量"), 3.0);
    p->setPropertyValue_noSignal(u("抗剪强度(KPa)"), 400.0);
    loads = pointLoads(*item);
    // The sheet was changed without a signal, yet the new force is expected at once, so makeBcLoad
    // has to read the entries when it is called. The factor is included in the force and handed
    // over separately as well, as with the point load.
    QVERIFY(near(loads[0].fx, 1.2 * 400 * 0.0625 * 3));   // 90
    QCOMPARE(loads[0].factor, 1.2);
}

GV_TEST_CLASS(TstPointLoads)

// ---------------------------------------------------------------------------
// Seismic coefficient line

class TstSeismicLine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void drawnVertical();
    void dragFirstNode();
    void editedValue();
};

void TstSeismicLine::initTestCase()
{
    options::create();
}

// Clicks keep the first node's x; the coefficients default to 1, 1, 2, 4;
// the drawing ends by itself at ten nodes.
void TstSeismicLine::drawnVertical()
{
    GvCadItem80_aiLine item;
    QVERIFY(!item.Drawing_AddNode(0, 0));
    // The click's x of 5 is dropped and the node is stored at (0, -10), which keeps the line
    // vertical however carelessly it is drawn.
    QVERIFY(!item.Drawing_AddNode(5, -10));
    // A refused completion must leave the drawing open: the two nodes stay and the next clicks add
    // to them.
    QVERIFY(!item.drawComplete());   // fewer than four
    QVERIFY(!item.Drawing_AddNode(7, -20));
    QVERIFY(!item.Drawing_AddNode(1, -30));
    QVERIFY(item.drawComplete());
    QCOMPARE(item.nodes, pts({{0, 0}, {0, -10}, {0, -20}, {0, -30}}));
    QCOMPARE(item.getValues(), QList<double>({1, 1, 2, 4}));
    QCOMPARE(labelTexts(&item), QStringList({"1", "1", "2", "4"}));
    // Adds nodes five to nine at y = -50 to -90. Clicks are still taken after a successful
    // drawComplete, and they answer false until the limit of ten is reached.
    for (int i = 4; i < 9; ++i)
        QVERIFY(!item.Drawing_AddNode(3, -10.0 * (i + 1)));
    QVERIFY(item.Drawing_AddNode(3, -100));   // the tenth ends the drawing
    QVERIFY(item.Drawing_AddNode(3, -110));   // full: nothing added
    QCOMPARE(item.nodes.size(), 10);
    // Nodes beyond the fourth have no default of their own in the series 1, 1, 2, 4; the tenth is
    // expected to carry the 4 as well.
    QCOMPARE(item.getValues().last(), 4.0);
    // The diagram: ordinates value × ratio (3) along -n, n = (dy, -dx)/L.
    item.make();
    QVERIFY(hasSegment(item.path, QLineF(0, 0, 0, -10)));
    // For this line, drawn upwards, dx = 0 and dy = -10, so n = (-1, 0) and the ordinates point to
    // +x. A value of 4 is drawn 4 * 3 = 12 long.
    QCOMPARE(item.path, GvCadItem::path_valueDiagram(item.nodes, item.getValues(), 3.0));
}

void TstSeismicLine::dragFirstNode()
{
    GvCadItem80_aiLine item;
    QVERIFY(drawn(item, {QPointF(0, 0), QPointF(0, -10), QPointF(0, -20), QPointF(0, -30)}));
    // Dragging has two stages: draging shows a preview and sets the previewing flag, and
    // dragComplete then stores the new position.
    item.draging(0, QPointF(3, 5));
    QVERIFY(item.previewing);
    item.dragComplete(0, QPointF(3, 5));
    // Moving the first node carries its x over to the whole line, since the nodes must share one
    // x. Its y changes alone; the other nodes keep their heights.
    QCOMPARE(item.nodes, pts({{3, 5}, {3, -10}, {3, -20}, {3, -30}}));
    item.dragComplete(2, QPointF(9, -25));   // a later node moves only in y
    QCOMPARE(item.nodes[2], QPointF(3, -25));
}

void TstSeismicLine::editedValue()
{
    GvCadItem80_aiLine item;
    QVERIFY(drawn(item, {QPointF(0, 0), QPointF(0, -10), QPointF(0, -20), QPointF(0, -30)}));
    // Selects the label being edited and must be set before textItemChenged, which receives
    // nothing but the new value. The index counts from 0, so 2 is the third node and matches the
    // entry ai2= and the third label.
    item.editedText = 2;
    item.textItemChenged(2.5);
    QCOMPARE(item.GetProperty()->GetValue(u("ai2=")).toDouble(), 2.5);
    QCOMPARE(labelTexts(&item)[2], QStringLiteral("2.5"));
    // The edit must reach the sheet, the label and the diagram together; the other three
    // coefficients keep their defaults.
    QCOMPARE(item.path, GvCadItem::path_valueDiagram(item.nodes, {1, 1, 2.5, 4}, 3.0));
}

GV_TEST_CLASS(TstSeismicLine)

// ---------------------------------------------------------------------------
// Records and pictures

class TstStructureRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void byteExact_data();
    void byteExact();
    void pictures();
};

void TstStructureRecords::initTestCase()
{
    options::create();
}

void TstStructureRecords::byteExact_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("nodes");
    // The bytes a type writes after the record common to these items. An empty tail means the type
    // adds nothing of its own.
    QTest::addColumn<QByteArray>("tail");
    for (int t : {16, 17, 24, 27, 28, 39, 56, 481, 561})
        QTest::newRow(qPrintable(QStringLiteral("%1: the base record only").arg(t))) << t << 2 << QByteArray();
    QTest::newRow("38: the base record only") << 38 << 1 << QByteArray();
    QTest::newRow("29: the reserved double") << 29 << 1 << hex("0000000000000000");
}

void TstStructureRecords::byteExact()
{
    QFETCH(int, type);
    QFETCH(int, nodes);
    QFETCH(QByteArray, tail);
    GvCadItem* item = GvCadItems::newItem(type, QString());
    QVERIFY(item);
    // Gives the common fields known values before the nodes are added, so the record can be
    // spelled out by hand and compared byte for byte.
    setRecordFields(*item);
    if (type == 39) {   // the hinge's metafile text code; the spelled record has 0
        QCOMPARE(item->wmfTextShift, 1);
        item->wmfTextShift = 0;
    }
    item->Drawing_AddNode(1, -2);
    if (nodes == 2)
        item->Drawing_AddNode(3, 4);
    QVERIFY(item->drawComplete());
    // The node block is a four-byte count followed by x and y of each node as big-endian doubles,
    // in the order of the clicks. The y values are stored as scene coordinates and are not turned
    // into model ones.
    QByteArray nodeBytes = nodes == 2 ? hex("00000002" "3ff0000000000000" "c000000000000000"
                                            "4008000000000000" "4010000000000000")
                                      : hex("00000001" "3ff0000000000000" "c000000000000000");
    const QByteArray record = spelledRecord(*item, nodeBytes, tail);
    QCOMPARE(item->toByteArray(), record);
    QGraphicsScene scene, other;
    GvCadItem* back = treeRoundTrip(item, record, scene, other);
    QVERIFY(back);
    // Reading the record back must also rebuild the drawing, so equal bytes alone are not enough.
    QCOMPARE(back->path, item->path);
}

void TstStructureRecords::pictures()
{
    struct Case {
        int type;
        QList<QPointF> nodes;   // scene
        const char* file;
    };
    // One level segment and one sloping one, so a picture shows how the symbols turn with the
    // direction of the line.
    const QList<QPointF> slope{QPointF(0, 0), QPointF(8, -6), QPointF(16, -6)};
    const QList<Case> cases{
        {16, slope, "beam_line.png"},
        {17, slope, "mesh_line.png"},
        {27, slope, "fix_line.png"},
        {28, slope, "fix_elastic.png"},
        {38, {QPointF(8, -3)}, "fix_point.png"},
        {39, {QPointF(2, -3), QPointF(14, -3)}, "beam_hinge.png"},
        {481, slope, "undrained_boundary.png"},
        {29, {QPointF(8, -2)}, "load_point.png"},
        {24, {QPointF(2, -8), QPointF(14, -2)}, "load_anchor.png"},
        {56, {QPointF(8, -9), QPointF(8, 0)}, "slope_pile.png"},
        {561, {QPointF(8, -9), QPointF(8, 0)}, "pile_force.png"},
        {80, {QPointF(4, 0), QPointF(4, -3), QPointF(4, -6), QPointF(4, -9)}, "seismic_ai_line.png"},
    };
    for (const Case& c : cases) {
        // A new scene for each case keeps one item per picture. The scene takes ownership in
        // addItem and deletes the item at the end of the pass, so item must not be used after
        // that.
        QGraphicsScene scene;
        GvCadItem* item = GvCadItems::newItem(c.type, QString());
        QVERIFY(item);
        // Sizes and sheet entries are set before the nodes because the path is built from them
        // when the item is drawn.
        item->setTextHeight(0.8);
        item->symbolSize = 0.8;
        item->color = Qt::white;
        item->textColor = Qt::yellow;
        // Beams, mesh lines and hinges are among the items without this entry, so the sheet is
        // asked before it is written.
        if (item->GetProperty()->hasPropertyName(u("符号大小")))
            item->GetProperty()->setPropertyValue_noSignal(u("符号大小"), 0.8);
        // The default load has a vertical component alone; these values make both arrows appear in
        // the picture.
        if (c.type == 29) {
            item->GetProperty()->setPropertyValue_noSignal(u("Fx(KN)"), 30.0);
            item->GetProperty()->setPropertyValue_noSignal(u("Fy(KN)"), -40.0);
            item->GetProperty()->setPropertyValue_noSignal(u("矢量长度"), 4.0);
        }
        if (c.type == 80)
            static_cast<GvCadItem80_aiLine*>(item)->setSymbolRatio(1.0);
        QVERIFY(drawn(*item, c.nodes));
        if (c.type == 56 || c.type == 561)
            item->transparency = 3;
        item->setSelected(false);
        scene.addItem(item);
        // The view spans x from -3 to 19 and y from -12 to 3, which leaves a margin around the
        // nodes of the cases above. An empty result means the picture passed; otherwise the text
        // says what was wrong and is printed by the check below.
        const QString fault = pictureFault(&scene, QRectF(-3, -12, 22, 15), 40, c.file);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
}

GV_TEST_CLASS(TstStructureRecords)

#include "tst_structureitems.moc"
