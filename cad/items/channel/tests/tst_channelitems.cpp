// The river-channel items: the four point items (level, discharge,
// boundary curve, named position) and the channel centre line. Sheets and
// captions the water network reads, texts and leaders, grips, the centre
// line's stations and their tables, the arc line of the drawing exchange,
// records through the item tree, damaged records, the editor's undo, and
// a picture of each class.
#include "../../../core/tests/tst_editorfixture.h"
#include "gvcaditem2_arc.h"
#include "gvcaditem4_pline.h"
#include "gvcaditem90_pointh.h"
#include "gvcaditem91_pointq.h"
#include "gvcaditem93_streamline.h"
#include "gvcaditem95_pointposition.h"
#include "gvcadsnap.h"
#include "gvmodel_streamgates.h"
#include "gvmodel_streamlineq.h"
#include "gvmodel_streamsections.h"
#include "gvstream.h"
#include "gvtestregistry.h"
#include "options.h"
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

const double pi = 3.14159265358979323846;

bool drawn(GvCadItem& item, const QList<QPointF>& points)
{
    for (const QPointF& p : points)
        item.Drawing_AddNode(p.x(), p.y());
    return item.drawComplete();
}

QPolygonF labelBox(const GvCadItem& item, int i)
{
    const QGraphicsTextItem* label = item.textItems.at(i);
    return label->mapToScene(label->boundingRect());
}

// A straight channel along x from (0, 0) to (length, 0).
std::unique_ptr<GvCadItem93_StreamLine> channel(double length, const QString& name = QString())
{
    auto line = std::make_unique<GvCadItem93_StreamLine>();
    line->setTextHeight(1.0);
    if (!name.isNull())
        line->GetProperty()->setPropertyValue_noSignal(u("名称"), name);
    const QList<QPointF> n{QPointF(0, 0), QPointF(length, 0)};
    line->SetNodes(&n, 1);
    return line;
}

QList<double> chainages(const GvModel_StreamSections& model)
{
    QList<double> L;
    QList<QString> names;
    model.getdata(L, names);
    return L;
}

// The table the sheet holds under a caption.
QList<double> sheetChainages(const GvCadItem& item, const char* caption)
{
    GvModel_StreamSections model;
    if (!model.fromByteArray(item.GetProperty()->GetValue(u(caption)).toByteArray()))
        return {-999};
    return chainages(model);
}

// A channel of 40 with sections "S0" at 10 and "S1" at 35 and a sluice at 20.
std::unique_ptr<GvCadItem93_StreamLine> channelWithStations()
{
    auto line = channel(40, u("河"));
    line->sections->setdata({10, 35}, {QStringLiteral("S0"), QStringLiteral("S1")});
    line->gates->addPos(20, u("闸1"));
    line->savePosDataInProperty();
    line->make();
    return line;
}

} // namespace

// ---------------------------------------------------------------------------
// Channel points

class TstChannelPoints : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sheets_data();
    void sheets();
    void valueAndText_data();
    void valueAndText();
    void leaderUnderText();
    void drawAndDragText();
    void renamedPosition();
    void alignAndMoveDown();
};

void TstChannelPoints::initTestCase()
{
    options::create();
}

void TstChannelPoints::sheets_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("types");
    const QStringList show{u("显示"), u("层名"), u("线宽"), u("文字颜色"), u("字高"), u("计算")};
    QTest::newRow("90 level") << 90 << u("断面水位") << show + QStringList{u("水位高程(m)")}
                              << QList<int>{-1, 11, 2, 1, 4, -1, 4};
    QTest::newRow("91 discharge") << 91 << u("断面流量") << show + QStringList{u("断面流量(m3/s)")}
                                  << QList<int>{-1, 11, 2, 1, 4, -1, 4};
    QTest::newRow("92 boundary curve") << 92 << u("断面边界条件") << show + QStringList{u("水力边界条件")}
                                       << QList<int>{-1, 11, 2, 1, 4, -1, 5};
    QTest::newRow("95 position") << 95 << u("位置与名称")
                                 << QStringList{u("显示"), u("层名"), u("线宽"), u("颜色"), u("文字颜色"),
                                                u("字高"), u("名称")}
                                 << QList<int>{-1, 11, 2, 1, 1, 4, 5};
}

void TstChannelPoints::sheets()
{
    QFETCH(int, type);
    QFETCH(QString, caption);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, types);
    auto item = made(type);
    QVERIFY(item);
    QCOMPARE(item->GetType(), type);
    QCOMPARE(item->GetTypeName(), caption);
    QCOMPARE(item->minNodes, 2);
    QCOMPARE(item->maxNodes, 2);
    const PropertyData* p = item->GetProperty();
    QCOMPARE(p->GetTableName(), caption);
    QCOMPARE(sheetNames(p), names);
    QCOMPARE(sheetTypes(p), types);
    QCOMPARE(p->GetValue(u("层名")).toString(), QStringLiteral("0"));
    for (int i = 0; i < p->count(); ++i)
        QVERIFY(p->isEditable(i) == (types[i] != -1) && p->isVisible(i));
    if (type == 95) {
        QCOMPARE(item->getColor(), QColor(255, 0, 0));
        QCOMPARE(p->GetValue(u("名称")).toString(), QStringLiteral("P1"));
    }
}

void TstChannelPoints::valueAndText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("90 from 12.5") << 90 << QStringLiteral("12.5") << u("水位高程(m)") << QVariant(12.5)
                                  << QStringLiteral("H=12.5(m)");
    QTest::newRow("90 negative") << 90 << QStringLiteral("-3") << u("水位高程(m)") << QVariant(-3.0)
                                 << QStringLiteral("H=-3(m)");
    QTest::newRow("91 not a number starts at 0") << 91 << QStringLiteral("abc") << u("断面流量(m3/s)")
                                                 << QVariant(0.0) << QStringLiteral("Q=0(m3/s)");
    QTest::newRow("91 from 0.5") << 91 << QStringLiteral("0.5") << u("断面流量(m3/s)") << QVariant(0.5)
                                 << QStringLiteral("Q=0.5(m3/s)");
    QTest::newRow("92 curve name as text") << 92 << u("上游水位") << u("水力边界条件")
                                           << QVariant(u("上游水位")) << u("上游水位");
    QTest::newRow("95 name given") << 95 << u("出口") << u("名称") << QVariant(u("出口")) << u("出口");
    QTest::newRow("95 no name: P1") << 95 << QString() << u("名称") << QVariant(QStringLiteral("P1"))
                                    << QStringLiteral("P1");
}

void TstChannelPoints::valueAndText()
{
    QFETCH(int, type);
    QFETCH(QString, value);
    QFETCH(QString, caption);
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);
    auto item = made(type, value);
    QVERIFY(item);
    QCOMPARE(item->GetProperty()->GetValue(caption), stored);
    QVERIFY(drawn(*item, {QPointF(0, 0), QPointF(4, -3)}));
    QCOMPARE(labelTexts(item.get()), QStringList{shown});
    QCOMPARE(static_cast<GvCadItem90_PointH*>(item.get())->valueText, shown);
    // An edited value shows at once.
    if (type != 95) {
        const QVariant next = stored.typeId() == QMetaType::Double ? QVariant(7.25) : QVariant(u("下游"));
        item->GetProperty()->setPropertyValue(caption, next);
        QVERIFY2(labelTexts(item.get()).first().contains(next.toString()),
                 qPrintable(labelTexts(item.get()).first()));
    }
}

// The leader runs from the marked point to the left end of the text's base
// line (88 % down its box) and under the text to the right end.
void TstChannelPoints::leaderUnderText()
{
    GvCadItem90_PointH item(QStringLiteral("5"));
    item.setTextHeight(2.0);
    QVERIFY(drawn(item, {QPointF(1, 2), QPointF(10, -6)}));
    const QPolygonF box = labelBox(item, 0);
    const QPointF a = box[0] + 0.88 * (box[3] - box[0]);
    const QPointF b = box[1] + 0.88 * (box[2] - box[1]);
    const QList<QLineF> segs = segments(item.path);
    QCOMPARE(segs.size(), 2);
    QVERIFY(nearPt(segs[0].p1(), QPointF(1, 2)) && nearPt(segs[0].p2(), a, 1e-9));
    QVERIFY(nearPt(segs[1].p1(), a) && nearPt(segs[1].p2(), b));
    // The text begins at node 1 and stands on it (angle 0): its left edge
    // passes through node 1's x, its base line lies just above node 1.
    QVERIFY(std::abs(box[0].x() - 10) < 0.5);
    QVERIFY(a.y() < -6 + 0.5 && a.y() > -6 - 2.0);
    QVERIFY(b.x() > a.x());
}

// Two clicks draw the item; a third is not taken. Dragging node 1 moves
// the text, the leader follows; an abandoned drag puts the text back.
void TstChannelPoints::drawAndDragText()
{
    GvCadItem91_PointQ item(QStringLiteral("2"));
    QVERIFY(!item.Drawing_AddNode(0, 0));
    QVERIFY(!item.drawComplete());
    QVERIFY(item.Drawing_AddNode(5, -5));
    QVERIFY(item.Drawing_AddNode(9, -9));
    QCOMPARE(item.nodes, pts({{0, 0}, {5, -5}}));
    QVERIFY(item.drawComplete());
    const QPolygonF before = labelBox(item, 0);

    item.draging(1, QPointF(8, -5));
    QVERIFY(item.previewing);
    QCOMPARE(item.nodes[1], QPointF(5, -5));   // the nodes wait for the drop
    const QList<QLineF> preview = segments(item.previewPath);
    QCOMPARE(preview.size(), 2);
    QCOMPARE(preview[0], QLineF(QPointF(0, 0), QPointF(8, -5)));
    item.dragComplete(-1, QPointF());
    QVERIFY(!item.previewing);
    QVERIFY(nearPt(labelBox(item, 0)[0], before[0]));

    item.draging(1, QPointF(8, -5));
    item.dragComplete(1, QPointF(8, -5));
    QCOMPARE(item.nodes, pts({{0, 0}, {8, -5}}));
    QVERIFY(nearPt(labelBox(item, 0)[0], before[0] + QPointF(3, 0)));
    const QPolygonF box = labelBox(item, 0);
    QVERIFY(nearPt(segments(item.path).first().p2(), box[0] + 0.88 * (box[3] - box[0])));

    // Node 0 moves the start of the leader only.
    item.dragComplete(0, QPointF(-2, 1));
    QCOMPARE(segments(item.path).first().p1(), QPointF(-2, 1));
    QVERIFY(nearPt(labelBox(item, 0)[0], box[0]));
}

// A new name moves nothing: the text is rewritten and the flag rebuilt at
// the new text box; the square (half a box high) stays on the point.
void TstChannelPoints::renamedPosition()
{
    GvCadItem95_PointPosition item(QStringLiteral("A"));
    item.setTextHeight(1.0);
    QVERIFY(drawn(item, {QPointF(0, 0), QPointF(3, -4)}));
    const QPolygonF shortBox = labelBox(item, 0);
    item.GetProperty()->setPropertyValue(u("名称"), QStringLiteral("Outlet-7"));
    QCOMPARE(item.nodes, pts({{0, 0}, {3, -4}}));
    QCOMPARE(labelTexts(&item), QStringList{QStringLiteral("Outlet-7")});
    const QPolygonF box = labelBox(item, 0);
    QVERIFY(box[1].x() > shortBox[1].x() + 1.0);
    const QPointF a = box[0] + 0.88 * (box[3] - box[0]);
    const QPointF b = box[1] + 0.88 * (box[2] - box[1]);
    const double h = QLineF(box[1], box[2]).length();
    const QPointF foot(a.x(), a.y() + 0.6 * h);
    QVERIFY(hasSegment(item.path, QLineF(QPointF(0, 0), foot)));
    QVERIFY(hasSegment(item.path, QLineF(foot, b)));
    QVERIFY(hasSegment(item.path, QLineF(b, a)));
    QVERIFY(hasSegment(item.path, QLineF(a, foot)));
    const double s = 0.25 * h;
    QVERIFY(hasSegment(item.path, QLineF(QPointF(-s, -s), QPointF(s, -s))));
    QVERIFY(hasSegment(item.path, QLineF(QPointF(s, s), QPointF(-s, s))));
}

// Right-aligned text ends at node 1; moveDown(1) moves node 0 down by one
// text box height.
void TstChannelPoints::alignAndMoveDown()
{
    GvCadItem90_PointH item(QStringLiteral("1"), QPointF(0, 0));
    item.setTextHeight(1.0);
    QCOMPARE(item.nodes, pts({{0, 0}}));
    item.Drawing_AddNode(10, -2);
    QVERIFY(item.drawComplete());
    item.setHAlign(2);
    const QPolygonF box = labelBox(item, 0);
    QVERIFY(std::abs(box[1].x() - 10) < 0.5);
    const double h = item.textItems.first()->sceneBoundingRect().height();
    item.moveDown(1.0);
    QVERIFY(nearPt(item.nodes[0], QPointF(0, h)));
    QCOMPARE(item.nodes[1], QPointF(10, -2));
}

GV_TEST_CLASS(TstChannelPoints)

// ---------------------------------------------------------------------------
// Channel centre line

class TstChannelLine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sheet();
    void nameAlongLine();
    void curveKinds_data();
    void curveKinds();
    void arcCommandLine_data();
    void arcCommandLine();
    void shortenedLine();
    void stationGrips_data();
    void stationGrips();
    void symbolPath();
    void namesKeepRows();
    void addSection();
    void tableEdits();
    void hoverChainage();
};

void TstChannelLine::initTestCase()
{
    options::create();
    qRegisterMetaType<PropertyData*>();
}

void TstChannelLine::sheet()
{
    auto item = made(93);
    QVERIFY(item);
    QCOMPARE(item->GetTypeName(), u("水流中心线"));
    QCOMPARE(item->minNodes, 2);
    QCOMPARE(item->maxNodes, 99999);
    const PropertyData* p = item->GetProperty();
    QCOMPARE(sheetNames(p), u("显示,层名,线宽,颜色,曲线精度,字高,计算,名称,河道长度(m),流速不均匀系数,"
                              "旁侧流量(m3/s/m),弯道水头损失系数,定位,断面位置,过流建筑物位置,结果输出,输出")
                                .split(','));
    QCOMPARE(sheetTypes(p), QList<int>({-1, 11, 2, 1, 2, 4, -1, 5, 4, 4, 17, 17, -1, 17, 17, -1, 6}));
    QCOMPARE(p->GetValue(u("曲线精度")).toInt(), 24);
    QCOMPARE(p->GetValue(u("名称")).toString(), u("XX河道"));
    QCOMPARE(p->GetValue(u("流速不均匀系数")).toDouble(), 1.0);
    QCOMPARE(p->GetValue(u("输出")).toBool(), true);
    auto* line = static_cast<GvCadItem93_StreamLine*>(item.get());
    QCOMPARE(p->GetValue(u("断面位置")).toByteArray(), line->sections->toByteArray());
    QCOMPARE(p->GetValue(u("过流建筑物位置")).toByteArray(), line->gates->toByteArray());
    QCOMPARE(p->GetValue(u("旁侧流量(m3/s/m)")).toByteArray(), line->lineq->toByteArray());
    QCOMPARE(line->sections->rowCount(), 0);
}

// Two characters on a line of 40: at 1.5/4 and 2.5/4 of it, 15 and 25;
// the length goes into the sheet with two decimals.
void TstChannelLine::nameAlongLine()
{
    auto line = channel(40, u("黄河"));
    QCOMPARE(labelTexts(line.get()), QStringList({u("黄"), u("河")}));
    for (int i = 0; i < 2; ++i) {
        const QRectF r = labelBox(*line, i).boundingRect();
        const double x = 15 + 10 * i;
        QVERIFY2(r.left() < x && x < r.right(), qPrintable(QStringLiteral("%1..%2").arg(r.left()).arg(r.right())));
    }
    QCOMPARE(line->GetProperty()->GetValue(u("河道长度(m)")), QVariant(QStringLiteral("40.00")));
    QCOMPARE(line->startPoint, QPointF(0, 0));
    QCOMPARE(line->GetEdges()->size(), 1);
}

void TstChannelLine::curveKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<QPointF>>("nodes");
    QTest::addColumn<double>("length");
    QTest::addColumn<int>("points");
    // Half circle of radius 10 in 24 chords of 7.5 degrees:
    // 24 * 2 * 10 * sin(3.75 deg).
    QTest::newRow("arc") << 2 << pts({{0, 0}, {10, -10}, {20, 0}}) << 480 * std::sin(3.75 * pi / 180) << 25;
    QTest::newRow("polyline") << 4 << pts({{0, 0}, {3, -4}, {3, -10}}) << 11.0 << 3;
    QTest::newRow("made from a line") << 1 << pts({{0, 0}, {6, -8}}) << 10.0 << 2;
    // Two nodes make no smooth curve: the channel runs straight.
    QTest::newRow("smooth curve of two nodes") << 12 << pts({{0, 0}, {6, -8}}) << 10.0 << 2;
    // Arc nodes in a row make no arc: the channel runs straight through them.
    QTest::newRow("arc nodes in a row") << 2 << pts({{0, 0}, {5, 0}, {10, 0}}) << 10.0 << 3;
}

void TstChannelLine::curveKinds()
{
    QFETCH(int, kind);
    QFETCH(QList<QPointF>, nodes);
    QFETCH(double, length);
    QFETCH(int, points);
    GvCadItem93_StreamLine line;
    line.setXData(0, kind);
    line.SetNodes(&nodes, 1);
    QCOMPARE(line.curveKind, kind);
    QCOMPARE(line.centreLine.size(), points);
    QCOMPARE(line.GetCoor(false), line.centreLine);
    const QList<QPointF> up = line.GetCoor(true);
    QCOMPARE(up.size(), points);
    QCOMPARE(up.last(), QPointF(line.centreLine.last().x(), -line.centreLine.last().y()));
    const double got = line.GetProperty()->GetValue(u("河道长度(m)")).toDouble();
    QVERIFY2(std::abs(got - length) <= 0.005, qPrintable(QString::number(got)));
}

// The arc line of the drawing exchange gives the start and the end angle,
// as the arc item writes it and the exchange program reads it.
void TstChannelLine::arcCommandLine_data()
{
    QTest::addColumn<QList<QPointF>>("nodes");
    QTest::addColumn<QList<double>>("numbers");   // centre x, centre y up, radius, start, end
    // Radius 10 about the origin, from straight up on screen (90 degrees)
    // to the left (180): the end is 180, the sweep would be 90.
    const double r = 10 / std::sqrt(2.0);
    QTest::newRow("quarter, start 90") << pts({{0, -10}, {-r, -r}, {-10, 0}})
                                       << QList<double>{0, 0, 10, 90, 180};
    // Centre (10, 5) with y up; from the right (0) round the top to the left.
    QTest::newRow("half above") << pts({{0, -5}, {10, -15}, {20, -5}}) << QList<double>{10, 5, 10, 0, 180};
    // From the left (180) down through the bottom (270) to the right (360).
    QTest::newRow("half below, end past 360") << pts({{-10, 0}, {0, 10}, {10, 0}})
                                              << QList<double>{0, 0, 10, 180, 360};
}

void TstChannelLine::arcCommandLine()
{
    QFETCH(QList<QPointF>, nodes);
    QFETCH(QList<double>, numbers);
    GvCadItem93_StreamLine channelLine;
    channelLine.SetColor(QColor(1, 2, 3));
    channelLine.setLinewidth(2);
    channelLine.setXData(0, 2);
    channelLine.GetProperty()->setPropertyValue_noSignal(u("名称"), QString());
    channelLine.SetNodes(&nodes, 1);
    const QList<QString> lines = channelLine.GetAutoCadCommands();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(QStringLiteral("draw,arc,1,2,3,2,")), qPrintable(lines.first()));
    const QStringList fields = lines.first().split(',').mid(6);
    QCOMPARE(fields.size(), 5);
    for (int i = 0; i < 5; ++i)
        QVERIFY2(near(fields[i].toDouble(), numbers[i], 1e-6), qPrintable(lines.first()));
    // One meaning for every writer of the line.
    GvCadItem2_Arc arc;
    arc.SetColor(QColor(1, 2, 3));
    arc.setLinewidth(2);
    arc.SetNodes(&nodes, 1);
    QCOMPARE(arc.GetAutoCadCommands(), lines);
}

// A line made shorter than a station's chainage pulls the station back
// to its new end; the sheet keeps the tables' bytes.
void TstChannelLine::shortenedLine()
{
    auto line = channelWithStations();
    QCOMPARE(line->GetDragNodes()->size(), 2 + 2 + 1);
    QCOMPARE(line->GetDragNodes()->at(3), QPointF(35, 0));
    QCOMPARE(line->GetDragNodes()->at(4), QPointF(20, 0));
    QSignalSpy announced(line.get(), &GvCadItem::sig_itemProperty);
    line->dragComplete(1, QPointF(30, 0));
    QCOMPARE(chainages(*line->sections), QList<double>({10, 30}));
    QCOMPARE(chainages(*line->gates), QList<double>({20}));
    line->dragComplete(1, QPointF(15, 0));
    QCOMPARE(chainages(*line->sections), QList<double>({10, 15}));
    QCOMPARE(chainages(*line->gates), QList<double>({15}));
    QCOMPARE(sheetChainages(*line, "断面位置"), QList<double>({10, 15}));
    QCOMPARE(sheetChainages(*line, "过流建筑物位置"), QList<double>({15}));
    QCOMPARE(announced.count(), 2);
    QCOMPARE(line->GetProperty()->GetValue(u("河道长度(m)")).toString(), QStringLiteral("15.00"));
}

void TstChannelLine::stationGrips_data()
{
    QTest::addColumn<int>("grip");        // 2, 3 sections, 4 the sluice
    QTest::addColumn<QPointF>("drop");
    QTest::addColumn<QList<double>>("sectionL");
    QTest::addColumn<QList<double>>("gateL");
    QTest::newRow("section along the line") << 2 << QPointF(25, 0) << QList<double>{25, 35} << QList<double>{20};
    QTest::newRow("structure on the line") << 4 << QPointF(5, 0) << QList<double>{10, 35} << QList<double>{5};
    // Dropped beside the line: the row stays, at the nearest point.
    QTest::newRow("structure dropped away from the line")
        << 4 << QPointF(12, 7) << QList<double>{10, 35} << QList<double>{12};
    QTest::newRow("section dropped beyond the end") << 3 << QPointF(50, -3) << QList<double>{10, 40}
                                                    << QList<double>{20};
    QTest::newRow("section dropped before the start") << 2 << QPointF(-4, 2) << QList<double>{0, 35}
                                                      << QList<double>{20};
}

void TstChannelLine::stationGrips()
{
    QFETCH(int, grip);
    QFETCH(QPointF, drop);
    QFETCH(QList<double>, sectionL);
    QFETCH(QList<double>, gateL);
    auto line = channelWithStations();
    line->draging(grip, drop);
    QVERIFY(line->previewing);
    QCOMPARE(segments(line->previewPath), QList<QLineF>{QLineF(drop, line->GetDragNodes()->at(grip))});
    line->dragComplete(grip, drop);
    QVERIFY(!line->previewing);
    QCOMPARE(line->nodes, pts({{0, 0}, {40, 0}}));
    QCOMPARE(chainages(*line->sections), sectionL);
    QCOMPARE(chainages(*line->gates), gateL);
    QCOMPARE(sheetChainages(*line, "断面位置"), sectionL);
    QCOMPARE(sheetChainages(*line, "过流建筑物位置"), gateL);
    QCOMPARE(line->structureSymbols.size(), 1);
    QCOMPARE(line->GetDragNodes()->at(4), QPointF(gateL.first(), 0));
    // An abandoned drag changes nothing.
    const QByteArray record = line->toByteArray();
    line->draging(2, QPointF(30, 0));
    line->dragComplete(-1, QPointF(30, 0));
    QCOMPARE(line->toByteArray(), record);
}

// Size 4 at angle 0: a 4 by 2 rectangle with both diagonals; at angle 90
// it is turned a quarter clockwise on screen, (x, y) going to (-y, x).
void TstChannelLine::symbolPath()
{
    const QPainterPath flat = GvCadItem93_StreamLine::makeSymbolPath(QPointF(10, 5), 4, 0);
    for (const QLineF& s : {QLineF(8, 4, 12, 4), QLineF(12, 4, 12, 6), QLineF(12, 6, 8, 6), QLineF(8, 6, 8, 4),
                            QLineF(8, 4, 12, 6), QLineF(12, 4, 8, 6)})
        QVERIFY2(hasSegment(flat, s, 1e-9), qPrintable(str(s.p1()) + str(s.p2())));
    QCOMPARE(segments(flat).size(), 6);
    const QPainterPath turned = GvCadItem93_StreamLine::makeSymbolPath(QPointF(0, 0), 4, 90);
    QVERIFY(hasSegment(turned, QLineF(QPointF(1, -2), QPointF(1, 2)), 1e-9));
    QVERIFY(hasSegment(turned, QLineF(QPointF(-1, -2), QPointF(1, 2)), 1e-9));

    // On the channel: the sluice at 20 of a line along x (tangent angle 0,
    // symbol angle -90) with text height 1: size 0.42.
    auto line = channelWithStations();
    QCOMPARE(line->structureSymbols.size(), 1);
    const QRectF r = line->structureSymbols.first().boundingRect();
    QVERIFY(nearPt(r.center(), QPointF(20, 0), 1e-9));
    QVERIFY(near(r.width(), 0.21, 1e-9) && near(r.height(), 0.42, 1e-9));
    QCOMPARE(labelTexts(line.get()), QStringList({u("河"), QStringLiteral("S0"), QStringLiteral("S1"), u("闸1")}));
}

// Empty choices clear the name column's list; the rows stay, and the
// sheet holds the table with its new choices.
void TstChannelLine::namesKeepRows()
{
    auto line = channelWithStations();
    line->updataModel_SctionNames({QStringLiteral("S0"), QStringLiteral("S1"), QStringLiteral("S2")});
    QCOMPARE(line->sections->colTempData.value(2).toStringList().size(), 3);
    line->updataModel_SctionNames({});
    QCOMPARE(line->sections->rowCount(), 2);
    QVERIFY(line->sections->colTempData.value(2).toStringList().isEmpty());
    QCOMPARE(line->GetProperty()->GetValue(u("断面位置")).toByteArray(), line->sections->toByteArray());
    line->updataModel_gateNames({u("闸1")});
    QCOMPARE(line->gates->colTempData.value(2).toStringList(), QStringList{u("闸1")});
    QCOMPARE(line->GetProperty()->GetValue(u("过流建筑物位置")).toByteArray(), line->gates->toByteArray());
    line->updataModel_LineqNames({QStringLiteral("q1")});
    QCOMPARE(line->lineq->colTempData.value(3).toStringList(), QStringList{QStringLiteral("q1")});
    QCOMPARE(line->GetProperty()->GetValue(u("旁侧流量(m3/s/m)")).toByteArray(), line->lineq->toByteArray());
}

void TstChannelLine::addSection()
{
    auto line = channel(40);
    QCOMPARE(line->AddSection(QPointF(12.5, 0), QStringLiteral("A"), 0), 1);
    QCOMPARE(line->AddSection(QPointF(30, 0), u("泵"), 1), 1);
    QCOMPARE(line->AddSection(QPointF(12, 6), QStringLiteral("B"), 0), 0);   // off the line
    QCOMPARE(line->AddSection(QPointF(5, 0), QStringLiteral("C"), 2), 0);    // no such table
    QCOMPARE(chainages(*line->sections), QList<double>({12.5}));
    QCOMPARE(chainages(*line->gates), QList<double>({30}));
    QCOMPARE(sheetChainages(*line, "断面位置"), QList<double>({12.5}));
    QCOMPARE(line->structureSymbols.size(), 1);
}

// A table edited in the sheet comes into the item and its drawing; bytes
// that do not read leave the table and put it back into the sheet.
void TstChannelLine::tableEdits()
{
    auto line = channel(40);
    GvModel_StreamSections edited;
    edited.setdata({5, 15, 25}, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    line->GetProperty()->setPropertyValue(u("断面位置"), edited.toByteArray());
    QCOMPARE(chainages(*line->sections), QList<double>({5, 15, 25}));
    QCOMPARE(line->GetDragNodes()->size(), 5);
    const QByteArray good = line->sections->toByteArray();
    line->GetProperty()->setPropertyValue(u("断面位置"), QByteArray("\x00\x00\x01", 3));
    QCOMPARE(chainages(*line->sections), QList<double>({5, 15, 25}));
    QCOMPARE(line->GetProperty()->GetValue(u("断面位置")).toByteArray(), good);
    // The precision rebuilds a curved channel.
    line->setXData(0, 2);
    const QList<QPointF> arcNodes{QPointF(0, 0), QPointF(10, -10), QPointF(20, 0)};
    line->SetNodes(&arcNodes, 1);
    QCOMPARE(line->centreLine.size(), 25);
    line->GetProperty()->setPropertyValue(u("曲线精度"), 8);
    QCOMPARE(line->centreLine.size(), 9);
}

// Over the selected line while a point is picked, the hover text gives the
// chainage of the snapped point; otherwise it is hidden.
void TstChannelLine::hoverChainage()
{
    QGraphicsScene scene;
    auto line = channel(40);
    GvCadItem93_StreamLine* item = line.release();
    scene.addItem(item);
    item->setFlag(QGraphicsItem::ItemIsSelectable);
    item->setSelected(true);
    QGraphicsTextItem* hover = nullptr;
    for (QGraphicsItem* child : item->childItems()) {
        auto* t = qgraphicsitem_cast<QGraphicsTextItem*>(child);
        if (t && !item->textItems.contains(t))
            hover = t;
    }
    QVERIFY(hover);
    GvCadSnap snap;
    snap.commandState = 9;
    snap.snapItem = item;
    snap.snapPoint = QPointF(12.5, 0);
    item->mouseNowAt(&snap);
    QVERIFY(hover->isVisible());
    QCOMPARE(hover->toPlainText(), QStringLiteral("L=12.5 "));
    snap.snapItem = nullptr;
    item->mouseNowAt(&snap);
    QVERIFY(!hover->isVisible());
}

GV_TEST_CLASS(TstChannelLine)

// ---------------------------------------------------------------------------
// Records, damaged records, undo and pictures

class TstChannelRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void byteExact_data();
    void byteExact();
    void lineRoundTrip();
    void damaged_data();
    void damaged();
    void editorUndo();
    void pictures();
};

void TstChannelRecords::initTestCase()
{
    options::create();
}

void TstChannelRecords::byteExact_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("tail");
    // The text as UTF-16 behind its byte count, the stored shift 0 and the
    // alignment 0.
    QTest::newRow("90") << 90 << QStringLiteral("1")
                        << hex("0000000c" "0048003d00310028006d0029" "0000000000000000" "00000000");
    QTest::newRow("92") << 92 << QStringLiteral("B")
                        << hex("00000002" "0042" "0000000000000000" "00000000");
    QTest::newRow("95") << 95 << QStringLiteral("P")
                        << hex("00000002" "0050" "0000000000000000" "00000000");
}

void TstChannelRecords::byteExact()
{
    QFETCH(int, type);
    QFETCH(QString, value);
    QFETCH(QByteArray, tail);
    GvCadItem* item = GvCadItems::newItem(type, value);
    QVERIFY(item);
    setRecordFields(*item);
    QVERIFY(drawn(*item, {QPointF(1, -2), QPointF(3, 4)}));
    const QByteArray nodeBytes = hex("00000002" "3ff0000000000000" "c000000000000000"
                                     "4008000000000000" "4010000000000000");
    // The text follows the item colour: that flag is set.
    QByteArray record = spelledRecord(*item, nodeBytes, tail);
    const QByteArray follows = hex("00000003" "01" "3fe8000000000000");
    record.replace(hex("00000003" "00" "3fe8000000000000"), follows);
    QVERIFY(record.contains(follows));
    QCOMPARE(item->toByteArray(), record);
    QGraphicsScene scene, other;
    GvCadItem* back = treeRoundTrip(item, record, scene, other);
    QVERIFY(back);
    QCOMPARE(back->path, item->path);
}

// The centre line's record is the base record; its tables come back from
// the sheet, and with them the stations and their labels.
void TstChannelRecords::lineRoundTrip()
{
    auto line = channelWithStations();
    line->setXData(0, 4);
    line->make();
    setRecordFields(*line);
    const QByteArray nodeBytes = hex("00000002" "0000000000000000" "0000000000000000"
                                     "4044000000000000" "0000000000000000");
    QByteArray record = spelledRecord(*line, nodeBytes, QByteArray());
    record.replace(0, 9, hex("00000002" "00" "00000004"));   // extra data 0 = 4
    QCOMPARE(line->toByteArray(), record);
    QGraphicsScene scene, other;
    GvCadItem93_StreamLine* source = line.release();
    GvCadItem* back = treeRoundTrip(source, record, scene, other);
    QVERIFY(back);
    auto* read = static_cast<GvCadItem93_StreamLine*>(back);
    QCOMPARE(chainages(*read->sections), QList<double>({10, 35}));
    QCOMPARE(chainages(*read->gates), QList<double>({20}));
    QCOMPARE(*read->GetDragNodes(), *source->GetDragNodes());
    QCOMPARE(read->structureSymbols, source->structureSymbols);
}

void TstChannelRecords::damaged_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("cut");          // bytes taken off the end
    QTest::addColumn<bool>("badShift");    // the stored shift is no number
    QTest::addColumn<bool>("badTable");    // a table of the sheet is damaged
    QTest::addColumn<bool>("fault");       // a read fault names the refusal
    QTest::newRow("90, last byte") << 90 << 1 << false << false << false;
    QTest::newRow("90, into the text") << 90 << 14 << false << false << false;
    QTest::newRow("91, shift not a number") << 91 << 0 << true << false << true;
    QTest::newRow("95, into the sheet") << 95 << 40 << false << false << false;
    QTest::newRow("93, last byte") << 93 << 1 << false << false << false;
    QTest::newRow("93, damaged section table") << 93 << 0 << false << true << true;
}

// A damaged record is refused; the reader's tables stay as they were.
void TstChannelRecords::damaged()
{
    QFETCH(int, type);
    QFETCH(int, cut);
    QFETCH(bool, badShift);
    QFETCH(bool, badTable);
    QFETCH(bool, fault);
    std::unique_ptr<GvCadItem> source;
    if (type == 93) {
        source = channelWithStations();
    } else {
        source = made(type, QStringLiteral("2"));
        QVERIFY(drawn(*source, {QPointF(0, 0), QPointF(5, -5)}));
    }
    if (badShift)
        static_cast<GvCadItem90_PointH*>(source.get())->textOffset = std::numeric_limits<double>::quiet_NaN();
    if (badTable)
        source->GetProperty()->setPropertyValue_noSignal(u("断面位置"), QByteArray("\x00\x00\x00\x09", 4));
    QByteArray bytes = source->toByteArray();
    bytes.chop(cut);

    std::unique_ptr<GvCadItem> reader;
    if (type == 93) {
        auto line = channel(40);
        line->sections->setdata({7}, {QStringLiteral("kept")});
        reader = std::move(line);
    } else {
        reader = made(type);
    }
    QVERIFY(!reader->fromByteArray(bytes));
    QCOMPARE(reader->readFault().isEmpty(), !fault);
    if (type == 93)
        QCOMPARE(chainages(*static_cast<GvCadItem93_StreamLine*>(reader.get())->sections), QList<double>({7}));
    reader->make();   // what was read must still rebuild
}

// In the editor: points drawn by their commands, a channel made from a
// picked polyline, a section grip dragged along it; each is one undo step,
// and undo brings back the chainage the tables and the sheet had.
void TstChannelRecords::editorUndo()
{
    using namespace editortest;
    GvCAD2d e;
    QVERIFY(showEditor(e));
    const QList<QPair<int, QString>> points{{90, QStringLiteral("12")}, {91, QStringLiteral("3")},
                                            {92, u("上游")}, {95, u("出口")}};
    for (const auto& [type, text] : points) {
        const auto before = journal(e);
        switch (type) {
        case 90: e.drawPointH(text); break;
        case 91: e.drawPointQ(text); break;
        case 92: e.drawWNBc(text); break;
        default: e.drawPointPos(text); break;
        }
        QCOMPARE(e.getCommandState(), int(GvCAD2d::CommandDraw));
        clickAt(e, QPointF(50, 300));
        clickAt(e, QPointF(90, 260));
        QCOMPARE(e.getCommandState(), 0);
        QCOMPARE(e.GvItems(type).size(), 1);
        QCOMPARE(journal(e).second, before.second + 1);
        QVERIFY(labelTexts(e.GvItems(type).first()).first().contains(text));
        e.undo();
        QVERIFY(e.GvItems(type).isEmpty());
        e.redo();
        QCOMPARE(e.GvItems(type).size(), 1);
    }

    auto* pline = new GvCadItem4_PLine();
    const QList<QPointF> a{{60, 100}, {160, 100}, {300, 100}};
    pline->SetNodes(&a, 1);
    e.addItem(pline, true);
    e.pickItem_makeStreamLine();
    select(e, {pline});
    rightClick(e);
    QCOMPARE(e.GvItems(93).size(), 1);
    auto* line = static_cast<GvCadItem93_StreamLine*>(e.GvItems(93).first());
    QCOMPARE(line->nodes, a);
    QCOMPARE(line->curveKind, 4);
    QCOMPARE(line->lineWidth, 3);
    QVERIFY(line->AddSection(QPointF(100, 100), QStringLiteral("S"), 0));
    QCOMPARE(chainages(*line->sections), QList<double>({40}));

    const auto before = journal(e);
    select(e, {line});
    clickAt(e, QPointF(100, 100));   // the section's grip
    QCOMPARE(e.getCommandState(), int(GvCAD2d::CommandDrag));
    clickAt(e, QPointF(220, 103));   // a little beside the line
    QCOMPARE(e.getCommandState(), 0);
    QCOMPARE(journal(e).second, before.second + 1);
    QCOMPARE(chainages(*line->sections), QList<double>({160}));
    e.undo();
    QCOMPARE(chainages(*line->sections), QList<double>({40}));
    QCOMPARE(sheetChainages(*line, "断面位置"), QList<double>({40}));
    e.redo();
    QCOMPARE(chainages(*line->sections), QList<double>({160}));
}

void TstChannelRecords::pictures()
{
    struct Case {
        int type;
        QString value;
        const char* file;
    };
    const QList<Case> cases{
        {90, QStringLiteral("12.5"), "channel_point_level.png"},
        {91, QStringLiteral("350"), "channel_point_discharge.png"},
        {92, u("上游水位过程"), "channel_point_boundary.png"},
        {95, u("出口断面"), "channel_point_position.png"},
    };
    for (const Case& c : cases) {
        QGraphicsScene scene;
        GvCadItem* item = GvCadItems::newItem(c.type, c.value);
        QVERIFY(item);
        item->setTextHeight(1.0);
        item->SetColor(Qt::white);
        item->setTextColor(Qt::yellow);
        QVERIFY(drawn(*item, {QPointF(2, -1), QPointF(5, -4)}));
        scene.addItem(item);
        const QString fault = pictureFault(&scene, QRectF(0, -7, 16, 8), 40, c.file);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    // A curved channel with sections and structures.
    QGraphicsScene scene;
    auto* line = new GvCadItem93_StreamLine();
    line->setTextHeight(1.2);
    line->SetColor(QColor(0, 170, 254));
    line->setLinewidth(3);
    line->setXData(0, 12);
    line->GetProperty()->setPropertyValue_noSignal(u("名称"), u("清水河"));
    const QList<QPointF> n{QPointF(1, -2), QPointF(8, -9), QPointF(16, -6), QPointF(22, -12)};
    line->SetNodes(&n, 1);
    const double L = line->GetProperty()->GetValue(u("河道长度(m)")).toDouble();
    line->sections->setdata({0, 0.3 * L, 0.7 * L, L}, {u("断面1"), u("断面2"), u("断面3"), u("断面4")});
    line->gates->addPos(0.5 * L, u("节制闸"));
    line->savePosDataInProperty();
    line->make();
    scene.addItem(line);
    const QString fault = pictureFault(&scene, QRectF(-2, -15, 27, 16), 40, "channel_centre_line.png");
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

GV_TEST_CLASS(TstChannelRecords)

#include "tst_channelitems.moc"
