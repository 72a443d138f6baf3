// The line items of the slope analysis: phreatic and rainfall lines with
// their leaders, labels and rain arrows, lines made from other items; the
// weak layer and the reinforcement with their marks; the search ranges and
// the base level; the byte-exact records of all of them and a picture of
// each.
#include "geotools.h"
#include "gvcaditem13_level.h"
#include "gvcaditem4_pline.h"
#include "gvcaditem51_slopesoftline.h"
#include "gvcaditem52_slopesearchdim.h"
#include "gvcaditem531_sloperainline.h"
#include "gvcaditem53_slopeseepline.h"
#include "gvcaditem55_sloperebar.h"
#include "gvcaditem57_slopebaselevel.h"
#include "gvcaditem58_slopesearchdimnot.h"
#include "gvcaditemregistry.h"
#include "gvcaditems.h"
#include "gvmsg.h"
#include "gvstream.h"
#include "gvtestregistry.h"
#include "gvwmf.h"
#include "options.h"
#include "propertydata.h"
#include "tst_analysisfixture.h"
#include "tst_itemfixture.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using namespace itemtest;
using namespace analysistest;

namespace {

// Message lines written while a catcher lives.

// Rain arrows of a symbol path: their tips, the ends where the two head
// strokes meet (each arrow is three strokes, the leader one more).
QList<QPointF> arrowTips(const QPainterPath& symbol)
{
    // The order of the strokes matters: the three of an arrow follow one another and the leader
    // comes last. Five arrows give 16 segments, so i takes 0, 3, 6, 9 and 12, and the test i + 2 <
    // 16 stops the loop before the leader at index 15. A path with the leader alone gives an empty
    // list.
    const QList<QLineF> s = segments(symbol);
    QList<QPointF> tips;
    for (int i = 0; i + 2 < s.size(); i += 3)
        tips << s[i].p2();
    return tips;
}

// Builds an item of type T for a test. The text height goes in before the nodes because SetNodes()
// already builds the labels and marks, which are sized by it. The water lines take their leader
// lengths in the constructor, before h is known, so tests that check leader ends assign the
// lengths and call make() again. The caller owns the item until it releases it to a scene.
template <class T>
std::unique_ptr<T> line(const QList<QPointF>& nodes, double h = 1.0)
{
    auto item = std::make_unique<T>();
    item->setTextHeight(h);
    item->SetNodes(&nodes, 1);
    return item;
}

} // namespace

// ---------------------------------------------------------------------------
// Phreatic line

class TstSlopeSeepLine : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls the private slots in the order they stand here, initTestCase() first. A slot
    // ending in _data is no test of its own: it fills the table whose rows the slot of the same
    // name fetches one at a time.
    void initTestCase();
    void construction();
    void leftToRight();
    void nameAfterHigherEnd_data();
    void nameAfterHigherEnd();
    void levelMarks();
    void leaderDrag_data();
    void leaderDrag();
    void nodeDragAndPreview();
    void nameProperty();
    void madeFromOther();
    void output();
    void picture();
};

void TstSlopeSeepLine::initTestCase()
{
    // Creates the options before the first item is constructed. Every test class here repeats this
    // in its own initTestCase(), so none depends on another having run first.
    options::create();
}

void TstSlopeSeepLine::construction()
{
    GvCadItem53_SlopeSeepLine unnamed;
    QCOMPARE(unnamed.lineName, u("水位1"));
    GvCadItem53_SlopeSeepLine seep(u("设计水位"));
    QCOMPARE(seep.GetType(), 53);
    QCOMPARE(seep.GetTypeName(), u("稳定计算浸润线"));
    QCOMPARE(seep.GetProperty()->GetTableName(), u("稳定计算浸润线"));
    QCOMPARE(seep.minNodes, 2);
    QCOMPARE(seep.maxNodes, 9999);
    QCOMPARE(seep.color, QColor(0, 170, 255));
    // The default text height is read from the item, not written down, so the leaders are checked
    // as multiples of it and the test holds for another default.
    const double h = seep.textHeight;
    QCOMPARE(seep.leftExtension, 7 * h);
    QCOMPARE(seep.rightExtension, 4 * h);
    QCOMPARE(seep.textItems.size(), 2);

    const PropertyData* p = seep.GetProperty();
    // Names and type codes are compared position by position: a row added to the sheet or moved in
    // it has to change both lists at the same place.
    QCOMPARE(sheetNames(p), QStringList({u("显示"), u("层名"), u("线宽"), u("颜色"), u("字高"),
                                         u("计算"), u("加载步"), u("浸润线名称")}));
    QCOMPARE(sheetTypes(p), QList<int>({-1, 11, 2, 1, 4, -1, 2, 5}));
    QCOMPARE(p->GetValue(u("层名")).toString(), QString("0"));
    QCOMPARE(p->GetValue(u("颜色")).value<QColor>(), QColor(0, 170, 255));
    QCOMPARE(p->GetValue(u("字高")).toDouble(), h);
    QCOMPARE(p->GetValue(u("加载步")).toInt(), 0);
    QCOMPARE(p->GetValue(u("浸润线名称")).toString(), u("设计水位"));

    // The factory hands its text on as the name.
    std::unique_ptr<GvCadItem> made(GvCadItems::newItem(53, u("水位3")));
    QVERIFY(made);
    QCOMPARE(static_cast<GvCadItem53_SlopeSeepLine*>(made.get())->lineName, u("水位3"));
}

void TstSlopeSeepLine::leftToRight()
{
    // Drawn right to left: stored left to right; the left leader and label
    // belong to the new first node.
    auto seep = line<GvCadItem53_SlopeSeepLine>({QPointF(20, -4), QPointF(10, -6), QPointF(0, -5)});
    seep->leftExtension = 7;
    seep->rightExtension = 4;
    seep->make();
    // The x values came in as 20, 10, 0. The whole list is reversed, so each y stays with its x
    // and the edges run from the new first node.
    QCOMPARE(seep->nodes, pts({QPointF(0, -5), QPointF(10, -6), QPointF(20, -4)}));
    QCOMPARE(seep->edges, QList<QLineF>({QLineF(0, -5, 10, -6), QLineF(10, -6, 20, -4)}));
    // Grip order: the nodes first, then the left leader end at 0 - 7 = -7, then the right one at
    // 20 + 4 = 24. The drag tests below address the leader ends by these indexes, which follow the
    // node count.
    QCOMPARE(*seep->GetDragNodes(), pts({QPointF(0, -5), QPointF(10, -6), QPointF(20, -4),
                                         QPointF(-7, -5), QPointF(24, -4)}));
    // With true, GetCoor() gives y as a level, positive upwards, so the scene's -5 reads 5.
    QCOMPARE(seep->GetCoor(true), pts({QPointF(0, 5), QPointF(10, 6), QPointF(20, 4)}));
    // Both labels start half a text height to the right of their leader end: -7 + 0.5 and 24 + 0.5
    // with h = 1.
    QVERIFY(nearPt(seep->textItems[0]->pos(), QPointF(-6.5, -5)));
    QVERIFY(nearPt(seep->textItems[1]->pos(), QPointF(24.5, -4)));
    QVERIFY(near(seep->textItems[0]->sceneBoundingRect().height(), 1.0, 1e-6));
}

void TstSlopeSeepLine::nameAfterHigherEnd_data()
{
    QTest::addColumn<double>("leftY");
    QTest::addColumn<double>("rightY");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    // The label is the level, minus the scene y, with two decimals: y = -5.25 reads 5.25. That end
    // is higher than 3.00, so the name is appended there and the other end shows its number alone.
    QTest::newRow("right end higher") << -3.0 << -5.25 << "3.00" << "5.25A";
    QTest::newRow("left end higher") << -8.0 << -5.25 << "8.00A" << "5.25";
    QTest::newRow("equal: the right one") << -2.0 << -2.0 << "2.00" << "2.00A";
    QTest::newRow("reading equal: the right one") << -2.001 << -2.004 << "2.00" << "2.00A";
    // Negating y = 0 gives a floating-point minus zero, whose sign must not reach the label. The
    // left end at 0 is also higher than the right one at -1.50, so it carries the name.
    QTest::newRow("level 0 reads without sign") << 0.0 << 1.5 << "0.00A" << "-1.50";
}

void TstSlopeSeepLine::nameAfterHigherEnd()
{
    QFETCH(double, leftY);
    QFETCH(double, rightY);
    QFETCH(QString, left);
    QFETCH(QString, right);
    // A name of one letter is enough, as it follows the number without a space.
    GvCadItem53_SlopeSeepLine seep(QStringLiteral("A"));
    const QList<QPointF> n{QPointF(0, leftY), QPointF(30, rightY)};
    seep.SetNodes(&n, 1);
    QCOMPARE(labelTexts(&seep), QStringList({left, right}));
}

void TstSlopeSeepLine::levelMarks()
{
    auto seep = line<GvCadItem53_SlopeSeepLine>({QPointF(0, -5), QPointF(20, -4)}, 2.0);
    seep->leftExtension = 14;
    seep->rightExtension = 8;
    seep->make();
    // Mark size 0.75 h = 1.5: leader, triangle 1.5 wide and 1.2 high with
    // its tip at the leader's end, water strokes 0.45 and 0.9 under it.
    const QPainterPath& s = seep->symbolPath;
    // Left mark, tip at (-14, -5): the top of the triangle lies at -5 - 1.2 = -6.2 and reaches
    // 0.75 to either side. The water strokes lie at -5 + 0.45 and -5 + 0.9; the lower one is half
    // as long, 0.75 instead of 1.5, and both are centred on x = -13.25.
    QVERIFY(hasSegment(s, QLineF(0, -5, -14, -5)));
    QVERIFY(hasSegment(s, QLineF(-14.75, -6.2, -13.25, -6.2)));
    QVERIFY(hasSegment(s, QLineF(-14, -4.55, -12.5, -4.55)));
    QVERIFY(hasSegment(s, QLineF(-13.625, -4.1, -12.875, -4.1)));
    QVERIFY(hasSegment(s, QLineF(20, -4, 28, -4)));
    QVERIFY(hasSegment(s, QLineF(28, -4, 27.25, -5.2)));
    // Six segments for each end: one leader, three triangle sides and two water strokes. The line
    // itself is not part of the symbol path.
    QCOMPARE(segments(s).size(), 12);
    // The shape holds line and marks, the item path the line alone.
    QCOMPARE(segments(seep->path).size(), 1);
    QVERIFY(hasSegment(seep->QGraphicsPathItem::path(), QLineF(0, -5, -14, -5)));
    // The grips lie within the item's bounds.
    for (const QPointF& g : *seep->GetDragNodes())
        QVERIFY(seep->boundingRect().contains(g));
}

void TstSlopeSeepLine::leaderDrag_data()
{
    // Grips 0 and 1 are the two nodes of the line, so the leader ends begin at 2.
    QTest::addColumn<int>("grip");       // 2: left leader end, 3: right one
    QTest::addColumn<double>("dropX");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    // h = 2; nodes at x 0 and 20; leaders 14 and 8.
    QTest::newRow("left leader longer") << 2 << -30.0 << 30.0 << 8.0;
    // The length is the distance from the end node to the drop, counted positive outwards. One
    // that comes out too short is lengthened to h = 2 on the side where it fell, and a drop
    // exactly on the node counts as outwards. So 0 gives 2, while 0.6 inwards gives -2.
    QTest::newRow("left leader onto its node: h") << 2 << 0.0 << 2.0 << 8.0;
    QTest::newRow("left leader 0.3 h inwards: h inwards") << 2 << 0.6 << -2.0 << 8.0;
    // An inward leader longer than h is kept as dropped: node at 0, drop at 5, length -5. A
    // negative length is thus a valid state, not an error.
    QTest::newRow("left leader far inwards") << 2 << 5.0 << -5.0 << 8.0;
    // 23 - 20 = 3 is more than h, so it is taken unchanged; the left leader keeps its 14.
    QTest::newRow("right leader shorter") << 3 << 23.0 << 14.0 << 3.0;
    QTest::newRow("right leader onto its node: h") << 3 << 20.0 << 14.0 << 2.0;
    QTest::newRow("right leader 0.3 h inwards: h inwards") << 3 << 19.4 << 14.0 << -2.0;
    QTest::newRow("right leader 0.3 h outwards: h") << 3 << 20.6 << 14.0 << 2.0;
}

void TstSlopeSeepLine::leaderDrag()
{
    QFETCH(int, grip);
    QFETCH(double, dropX);
    QFETCH(double, left);
    QFETCH(double, right);
    auto seep = line<GvCadItem53_SlopeSeepLine>({QPointF(0, -5), QPointF(20, -4)}, 2.0);
    seep->leftExtension = 14;
    seep->rightExtension = 8;
    seep->make();
    const QPointF drop(dropX, 33);   // the drop's y does not count
    // draging() shows a preview and dragComplete() makes the change. The flag previewing has to be
    // set by the first and cleared by the second.
    seep->draging(grip, drop);
    QVERIFY(seep->previewing);
    // The preview runs from the end node to the raw drop point, y = 33 included, although the
    // finished leader is horizontal and takes the x alone.
    QVERIFY(hasSegment(seep->previewPath, QLineF(grip == 2 ? QPointF(0, -5) : QPointF(20, -4), drop)));
    seep->dragComplete(grip, drop);
    QVERIFY(!seep->previewing);
    QCOMPARE(seep->leftExtension, left);
    QCOMPARE(seep->rightExtension, right);
    QCOMPARE(seep->nodes, pts({QPointF(0, -5), QPointF(20, -4)}));
    // The left node is at x = 0, so the grip lies at -left; a length of -2 puts it at x = 2,
    // inside the line. On the right, 20 + right does the same: -2 gives 18.
    QVERIFY(nearPt(seep->dragGrips[2], QPointF(-left, -5)));
    QVERIFY(nearPt(seep->dragGrips[3], QPointF(20 + right, -4)));
    // A leader keeps its length when the line moves.
    seep->moveComplete(5, 1, 0);
    QCOMPARE(seep->leftExtension, left);
    // The right node moves from (20, -4) to (25, -3), and the grip follows with the length
    // unchanged.
    QVERIFY(nearPt(seep->dragGrips[3], QPointF(25 + right, -3)));
}

void TstSlopeSeepLine::nodeDragAndPreview()
{
    auto seep = line<GvCadItem53_SlopeSeepLine>({QPointF(0, -5), QPointF(10, -6), QPointF(20, -4)});
    seep->draging(1, QPointF(10, -9));
    QVERIFY(hasSegment(seep->previewPath, QLineF(0, -5, 10, -9)));
    // The preview must leave the stored nodes alone, so that a drag given up half way has nothing
    // to undo.
    QCOMPARE(seep->nodes[1], QPointF(10, -6));
    seep->dragComplete(1, QPointF(10, -9));
    QCOMPARE(seep->nodes[1], QPointF(10, -9));
    // Dragged past the other end: the line turns round.
    seep->dragComplete(0, QPointF(30, -2));
    // Replacing node 0 gives the x order 30, 10, 20. The first end now lies to the right of the
    // last, so the list is reversed to 20, 10, 30. It is not sorted: the inner node at x = 10
    // stays where it was in the sequence, left of both ends.
    QCOMPARE(seep->nodes, pts({QPointF(20, -4), QPointF(10, -9), QPointF(30, -2)}));
    // Abandoned and unknown grips change nothing.
    const QList<QPointF> kept = seep->nodes;
    // Three nodes and two leader ends make the valid grips 0 to 4. Both -1 and 9 have to be turned
    // away before they are used as an index.
    seep->dragComplete(-1, QPointF(1, 1));
    seep->dragComplete(9, QPointF(1, 1));
    QCOMPARE(seep->nodes, kept);
}

void TstSlopeSeepLine::nameProperty()
{
    auto seep = line<GvCadItem53_SlopeSeepLine>({QPointF(0, -5), QPointF(20, -4)});
    // The test does not call make() itself: a change in the sheet has to reach lineName and the
    // labels by way of the item.
    seep->GetProperty()->setPropertyValue(u("浸润线名称"), u("校核水位"));
    QCOMPARE(seep->lineName, u("校核水位"));
    // The left end, level 5, is higher than the right one at 4, so the name stands in label 0.
    // With value(0) a missing label gives an empty string and a failed comparison, where an index
    // would run off the list.
    QCOMPARE(labelTexts(seep.get()).value(0), u("5.00校核水位"));
    // The shared properties go through the base.
    seep->GetProperty()->setPropertyValue(u("颜色"), QColor(1, 2, 3));
    QCOMPARE(seep->color, QColor(1, 2, 3));
    seep->GetProperty()->setPropertyValue(u("字高"), 3.0);
    QVERIFY(near(seep->textItems[0]->sceneBoundingRect().height(), 3.0, 1e-6));
}

void TstSlopeSeepLine::madeFromOther()
{
    GvCadItem4_PLine pline;
    // Drawn right to left on purpose: the polyline keeps this order, and the water line made from
    // it has to turn it.
    const QList<QPointF> n{QPointF(30, -2), QPointF(15, -3), QPointF(0, -1)};
    pline.SetNodes(&n, 1);
    for (int type : {53, 531}) {
        std::unique_ptr<GvCadItem> item(GvCadItems::newItem(type, u("W")));
        QVERIFY(item);
        // The method is called by name through Qt's meta-object, so the test needs no cast to
        // either class. This works because it is Q_INVOKABLE; the type in Q_ARG must match the
        // declared parameter. A direct connection runs it at once, before the checks that follow.
        QVERIFY(QMetaObject::invokeMethod(item.get(), "makefromOther", Qt::DirectConnection,
                                          Q_ARG(GvCadItem*, &pline)));
        // Scene coordinates, turned to run left to right.
        QCOMPARE(item->nodes, pts({QPointF(0, -1), QPointF(15, -3), QPointF(30, -2)}));
        QCOMPARE(item->edges.size(), 2);
        // The two types label differently: type 53 puts a level before the name, type 531 shows
        // the name alone. Searching the joined texts serves both.
        QVERIFY(labelTexts(item.get()).join(' ').contains('W'));
    }
}

void TstSlopeSeepLine::output()
{
    QGraphicsScene scene;
    // The scene owns an item once it is added and deletes it at the end of the test, so the
    // unique_ptr has to let go of it.
    auto* seep = line<GvCadItem53_SlopeSeepLine>({QPointF(0, -5), QPointF(20, -4)}).release();
    scene.addItem(seep);
    GvWmf wmf;
    seep->exportWmf(&wmf);
    const EmfCounts c = countEmf(wmf, "seepline.emf");
    QCOMPARE(c.texts, 2);
    // Twelve segments of leaders and marks and one for the line itself make 13; the count may be
    // higher but not lower.
    QVERIFY(c.lines >= 13);
}

void TstSlopeSeepLine::picture()
{
    QGraphicsScene scene;
    auto* seep = line<GvCadItem53_SlopeSeepLine>({QPointF(0, -6), QPointF(8, -5), QPointF(16, -3),
                                                  QPointF(24, -2.5)}, 1.2).release();
    seep->GetProperty()->setPropertyValue(u("浸润线名称"), u("设计水位"));
    seep->setTextColor(Qt::white);
    // The usual 7 h and 4 h for h = 1.2, set by hand because the constructor worked with the
    // default text height.
    seep->leftExtension = 8.4;
    seep->rightExtension = 4.8;
    seep->make();
    scene.addItem(seep);
    seep->setSelected(true);
    // The area has to hold the leader ends at x = -8.4 and 24 + 4.8 = 28.8 and the right label
    // behind the latter; it runs from -10 to 36. An empty fault text means the picture passed.
    const QString fault = pictureFault(&scene, QRectF(-10, -9, 46, 9), 25, "item53_slopeseepline.png");
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

GV_TEST_CLASS(TstSlopeSeepLine)

// ---------------------------------------------------------------------------
// Rainfall line

class TstSlopeRainLine : public QObject
{
    Q_OBJECT
private slots:
    // The same order of calls as for the phreatic line. The arrow count is checked at its
    // ordinary, lower and upper limits in three separate tests, since the lower one also writes a
    // message.
    void initTestCase();
    void construction();
    void arrows_data();
    void arrows();
    void narrowLineHasNoArrows();
    void wideLineArrowsBounded();
    void labelAndLeader();
    void picture();
};

void TstSlopeRainLine::initTestCase()
{
    options::create();
}

void TstSlopeRainLine::construction()
{
    GvCadItem531_SlopeRainLine unnamed;
    QCOMPARE(unnamed.lineName, u("水位1"));
    GvCadItem531_SlopeRainLine rain(u("暴雨"));
    QCOMPARE(rain.GetType(), 531);
    QCOMPARE(rain.GetTypeName(), u("降雨浸润线"));
    QCOMPARE(rain.minNodes, 2);
    QCOMPARE(rain.maxNodes, 9999);
    QCOMPARE(rain.color, QColor(0, 170, 255));
    QCOMPARE(rain.rightExtension, 4 * rain.textHeight);
    // One label and one leader, both at the right end; the phreatic line has two of each.
    QCOMPARE(rain.textItems.size(), 1);
    const PropertyData* p = rain.GetProperty();
    QCOMPARE(p->GetTableName(), u("降雨浸润线"));
    QCOMPARE(sheetNames(p), QStringList({u("显示"), u("层名"), u("线宽"), u("颜色"), u("字高"),
                                         u("计算"), u("降雨名称"), u("地表渗透力系数"),
                                         u("浸润线处渗透力系数")}));
    QCOMPARE(sheetTypes(p), QList<int>({-1, 11, 2, 1, 4, -1, 5, 4, 4}));
    QCOMPARE(p->GetValue(u("降雨名称")).toString(), u("暴雨"));
    QCOMPARE(p->GetValue(u("地表渗透力系数")).toDouble(), 1.0);
    QCOMPARE(p->GetValue(u("浸润线处渗透力系数")).toDouble(), 0.0);
}

void TstSlopeRainLine::arrows_data()
{
    QTest::addColumn<QList<QPointF>>("nodes");
    QTest::addColumn<int>("count");
    // h = 2, s = 1.5: an arrow every 3 units of width.
    QTest::newRow("span 12: five arrows") << pts({QPointF(0, -4), QPointF(12, -4)}) << 5;
    // The width in x counts, not the length along the line: 13.5 / 3 = 4.5, rounded down to 4
    // intervals and so 5 arrows. With the outer arrows fixed at the ends, the spacing stretches to
    // 13.5 / 4 = 3.375.
    QTest::newRow("span 13.5: floor 4.5 + 1") << pts({QPointF(0, -4), QPointF(13.5, -1)}) << 5;
    // The narrowest line that still has arrows: 3 / 3 = 1 interval, one arrow at each end.
    QTest::newRow("span exactly 2 s: two") << pts({QPointF(0, 0), QPointF(3, 0)}) << 2;
    // Width 18 gives 6 intervals and 7 arrows. The bend at x = 9 lies under the middle arrow, and
    // the reversed order checks that the arrows are placed after the line has been turned.
    QTest::newRow("three nodes, drawn right to left")
        << pts({QPointF(18, -2), QPointF(9, -8), QPointF(0, -5)}) << 7;
}

// floor(span / 2s) + 1 arrows, the first over the first node and the last
// over the last, each pointing down onto the line from 0.1 s above it.
void TstSlopeRainLine::arrows()
{
    QFETCH(QList<QPointF>, nodes);
    QFETCH(int, count);
    auto rain = line<GvCadItem531_SlopeRainLine>(nodes, 2.0);
    const QList<QPointF> tips = arrowTips(rain->symbolPath);
    QCOMPARE(tips.size(), count);
    // Three strokes an arrow and the one leader. This also guards arrowTips(), which relies on
    // that layout.
    QCOMPARE(segments(rain->symbolPath).size(), 3 * count + 1);
    const double s = 1.5;
    // Scene y grows downwards, so subtracting 0.1 * 1.5 = 0.15 puts the tip just above the line.
    QVERIFY(nearPt(tips.first(), rain->nodes.first() - QPointF(0, 0.1 * s)));
    QVERIFY(nearPt(tips.last(), rain->nodes.last() - QPointF(0, 0.1 * s)));
    for (const QPointF& t : tips) {
        double y = 0;
        // The line's y is looked up at the x of the tip, so the arrows between the ends are
        // checked against sloping segments too. The call also has to find that x on the line at
        // all.
        QVERIFY(geotools::x2yOnPolyline1p(&rain->nodes, t.x(), y));
        QVERIFY(near(t.y(), y - 0.1 * s));
    }
    // Each arrow: head strokes to the tip, the shaft up from it.
    QVERIFY(hasSegment(rain->symbolPath, QLineF(tips[0] + QPointF(-0.225, -0.45), tips[0])));
    // Sizes from s = 1.5: the head stroke before this starts 0.15 s = 0.225 to the side and 0.3 s
    // = 0.45 up; the shaft is 0.6 s = 0.9 long. The shaft runs upwards from the tip, so its p1 is
    // the tip and its p2 the tail.
    QVERIFY(hasSegment(rain->symbolPath, QLineF(tips[0], tips[0] + QPointF(0, -0.9))));
}

// A line narrower than two arrow spacings gets no arrows, and says so; the
// step between arrows used to divide by zero there.
void TstSlopeRainLine::narrowLineHasNoArrows()
{
    // Has to exist before the line is built, because the message is written during the build and
    // is collected in caught only while this object lives.
    MessageCatcher messages;
    // With h = 2 the limit is 2 s = 3, and 2.9 lies just below it.
    auto rain = line<GvCadItem531_SlopeRainLine>({QPointF(0, -4), QPointF(2.9, -5)}, 2.0);
    QVERIFY(arrowTips(rain->symbolPath).isEmpty());
    // Only the leader.
    QCOMPARE(segments(rain->symbolPath),
             QList<QLineF>({QLineF(2.9, -5, 2.9 + rain->rightExtension, -5)}));
    // One message for the one build: setting the text height of the item that still has no nodes
    // must not add another.
    QCOMPARE(caught.size(), 1);
    QVERIFY2(caught.first().contains(u("降雨")) && caught.first().contains(u("水位1")),
             qPrintable(caught.first()));
    // An upright line too.
    const QList<QPointF> upright{QPointF(1, 0), QPointF(1, -9)};
    // Both nodes at the same x give a width of zero, the plainest case of no room for an arrow.
    rain->SetNodes(&upright, 1);
    QVERIFY(arrowTips(rain->symbolPath).isEmpty());
    // Width and mark size are both zero here. The answer has to be 0 intervals, not the result of
    // 0 / 0.
    QCOMPARE(GvCadItem531_SlopeRainLine::arrowIntervals(upright, 0.0), 0);
    // The second message comes from SetNodes(); arrowIntervals() counts without writing one.
    QCOMPARE(caught.size(), 2);
}

void TstSlopeRainLine::wideLineArrowsBounded()
{
    // A line a million spacings wide: at most maxArrows arrows, still from
    // the first node to the last.
    auto rain = line<GvCadItem531_SlopeRainLine>({QPointF(0, 0), QPointF(3e6, 0)}, 2.0);
    const QList<QPointF> tips = arrowTips(rain->symbolPath);
    QCOMPARE(tips.size(), GvCadItem531_SlopeRainLine::maxArrows);
    // The limit widens the spacing and does not cut the row short, so the last arrow still stands
    // over the last node, 0.15 above it. The tolerance leaves room for rounding: near 3e6
    // neighbouring doubles are about 5e-10 apart.
    QVERIFY(nearPt(tips.last(), QPointF(3e6, -0.15), 1e-6));
    // 1e300 / 1e-300 overflows a double to infinity. The limit therefore has to act before the
    // value becomes an int, as converting one that is out of range is undefined in C++. Intervals
    // are one fewer than arrows, hence the - 1.
    QCOMPARE(GvCadItem531_SlopeRainLine::arrowIntervals({QPointF(0, 0), QPointF(1e300, 0)}, 1e-300),
             GvCadItem531_SlopeRainLine::maxArrows - 1);
}

void TstSlopeRainLine::labelAndLeader()
{
    auto rain = line<GvCadItem531_SlopeRainLine>({QPointF(12, -4), QPointF(0, -6)}, 2.0);
    rain->rightExtension = 8;
    rain->make();
    QCOMPARE(rain->nodes, pts({QPointF(0, -6), QPointF(12, -4)}));
    // Without a left leader the right one has the grip after the last node: index 2 here, where a
    // phreatic line of two nodes has 3.
    QCOMPARE(*rain->GetDragNodes(), pts({QPointF(0, -6), QPointF(12, -4), QPointF(20, -4)}));
    QCOMPARE(labelTexts(rain.get()), QStringList({u("水位1")}));
    // The label starts half a text height before the leader end, 20 - 1 = 19, and not behind it as
    // on the phreatic line.
    QVERIFY(nearPt(rain->textItems[0]->pos(), QPointF(19, -4)));
    QVERIFY(hasSegment(rain->symbolPath, QLineF(12, -4, 20, -4)));

    // The leader grip: inwards by 0.3 h gives h inwards.
    rain->draging(2, QPointF(11.4, 0));
    QVERIFY(hasSegment(rain->previewPath, QLineF(QPointF(12, -4), QPointF(11.4, 0))));
    // 11.4 - 12 = -0.6 is too short for h = 2 and becomes -2, the same rule as for the phreatic
    // line. The drop at 30 below gives 30 - 12 = 18 unchanged.
    rain->dragComplete(2, QPointF(11.4, 0));
    QCOMPARE(rain->rightExtension, -2.0);
    rain->dragComplete(2, QPointF(30, 0));
    QCOMPARE(rain->rightExtension, 18.0);
    // The grips are 0 to 2, so 3 is the first index past the end.
    rain->dragComplete(3, QPointF(0, 0));   // no such grip
    QCOMPARE(rain->rightExtension, 18.0);
    rain->GetProperty()->setPropertyValue(u("降雨名称"), u("暴雨"));
    QCOMPARE(labelTexts(rain.get()), QStringList({u("暴雨")}));
}

void TstSlopeRainLine::picture()
{
    QGraphicsScene scene;
    auto* rain = line<GvCadItem531_SlopeRainLine>({QPointF(0, -7), QPointF(8, -5.5), QPointF(16, -3),
                                                   QPointF(24, -2.5)}, 1.2).release();
    rain->GetProperty()->setPropertyValue(u("降雨名称"), u("暴雨工况"));
    rain->setTextColor(Qt::white);
    rain->rightExtension = 4.8;
    rain->make();
    scene.addItem(rain);
    rain->setSelected(true);
    // The area leaves room above the line for the arrows. With s = 0.75 * 1.2 = 0.9 the first one
    // reaches 0.7 s = 0.63 above its node, to y = -7.63, and the leader ends at x = 28.8.
    const QString fault = pictureFault(&scene, QRectF(-2, -10, 38, 9), 25, "item531_sloperainline.png");
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

GV_TEST_CLASS(TstSlopeRainLine)

// ---------------------------------------------------------------------------
// Weak layer and reinforcement

class TstSlopeMarkedLines : public QObject
{
    Q_OBJECT
private slots:
    // The marks are tested twice over: first as bare paths from the static makePath_symbol() with
    // a size given by the test, then on items in a scene, where view or drawing decides the size.
    void initTestCase();
    void sheets();
    void weakLayerMarks_data();
    void weakLayerMarks();
    void weakLayerHook();
    void rebarSquares_data();
    void rebarSquares();
    void nodeInput();
    void symbolAtScreenSize();
    void outputScalesWithDrawing();
    void pictures();
};

void TstSlopeMarkedLines::initTestCase()
{
    options::create();
}

void TstSlopeMarkedLines::sheets()
{
    GvCadItem51_SlopeSoftLine soft;
    QCOMPARE(soft.GetType(), 51);
    QCOMPARE(soft.GetTypeName(), u("软弱夹层"));
    QCOMPARE(soft.minNodes, 2);
    QCOMPARE(soft.maxNodes, 9999);
    QCOMPARE(sheetNames(soft.GetProperty()), QStringList({u("显示"), u("层名"), u("线宽"), u("颜色")}));
    QCOMPARE(sheetTypes(soft.GetProperty()), QList<int>({-1, 11, 2, 1}));

    GvCadItem55_SlopeRebar rebar;
    QCOMPARE(rebar.GetType(), 55);
    QCOMPARE(rebar.GetTypeName(), u("加筋"));
    QCOMPARE(rebar.minNodes, 2);
    // Two nodes at most make the bar a single segment; nodeInput() shows that the second node
    // therefore ends the drawing.
    QCOMPARE(rebar.maxNodes, 2);
    const PropertyData* p = rebar.GetProperty();
    QCOMPARE(p->GetTableName(), u("加筋"));
    // This sheet has a symbol size where the water lines have a text height, since the bar carries
    // marks but no text.
    QCOMPARE(sheetNames(p), QStringList({u("显示"), u("层名"), u("线宽"), u("颜色"), u("符号大小"),
                                         u("计算"), u("单层强度(KN/m)"), u("层数"), u("切向作用"),
                                         u("法向作用")}));
    QCOMPARE(sheetTypes(p), QList<int>({-1, 11, 2, 1, 4, -1, 4, 2, 6, 6}));
    QCOMPARE(p->GetValue(u("符号大小")).toDouble(), rebar.symbolSize);
    QCOMPARE(p->GetValue(u("单层强度(KN/m)")).toDouble(), 0.0);
    QCOMPARE(p->GetValue(u("层数")).toInt(), 1);
    QCOMPARE(p->GetValue(u("切向作用")).toBool(), true);
    QCOMPARE(p->GetValue(u("法向作用")).toBool(), false);
}

void TstSlopeMarkedLines::weakLayerMarks_data()
{
    QTest::addColumn<QList<QPointF>>("nodes");
    QTest::addColumn<QList<double>>("at");   // positions of the marks along each segment
    // s = 1: a mark every 4 units.
    QTest::newRow("shorter than 0.0001: none") << pts({QPointF(0, 0), QPointF(0.00009, 0)})
                                               << QList<double>{};
    // The marks stand at 0.97 * length * k / n, so the last one stops 3 % short of the end. A
    // short segment still gets n = 2: 0.97 / 2 = 0.485, then 0.97.
    QTest::newRow("short: two, at 0.485 and 0.97") << pts({QPointF(0, 0), QPointF(1, 0)})
                                                   << QList<double>{0.485, 0.97};
    // n = 20 / 4 = 5, with a step of 0.97 * 20 / 5 = 3.88.
    QTest::newRow("20 long: five") << pts({QPointF(0, 0), QPointF(20, 0)})
                                   << QList<double>{3.88, 7.76, 11.64, 15.52, 19.4};
    // Ends taken by x: the marks run from the left end.
    QTest::newRow("drawn right to left") << pts({QPointF(1, 0), QPointF(0, 0)})
                                         << QList<double>{0.485, 0.97};
}

void TstSlopeMarkedLines::weakLayerMarks()
{
    QFETCH(QList<QPointF>, nodes);
    QFETCH(QList<double>, at);
    const QPainterPath s = GvCadItem51_SlopeSoftLine::makePath_symbol(nodes, 1.0);
    const QList<QLineF> strokes = segments(s);
    // A mark is three strokes, so stroke 3 * i opens mark i, and its first point is the place on
    // the line where the mark hangs.
    QCOMPARE(strokes.size(), 3 * at.size());
    for (int i = 0; i < at.size(); ++i)
        QVERIFY2(nearPt(strokes[3 * i].p1(), QPointF(at[i], 0), 1e-12), qPrintable(str(strokes[3 * i].p1())));
}

void TstSlopeMarkedLines::weakLayerHook()
{
    // A horizontal segment, s = 1: c = 0.4, dx = 0.4, dy = 0.28; the hook
    // P-Q-R-S from P = (3.88, 0).
    const QPainterPath s = GvCadItem51_SlopeSoftLine::makePath_symbol({QPointF(0, 0), QPointF(20, 0)}, 1.0);
    // The first mark alone, as P-Q, Q-R and R-S.
    const QList<QLineF> k = segments(s).mid(0, 3);
    // Q lies 1.1 dx back and 1.1 dy down from P: 1.1 * 0.4 = 0.44 and 1.1 * 0.28 = 0.308, so Q =
    // (3.44, 0.308). From there R = (3.84, 0.588), and S = (3.44, 0.868) lies 2 dy below Q.
    const QPointF q(3.88 - 0.44, 0.308);
    QVERIFY(nearPt(k[0].p2(), q, 1e-12));
    QVERIFY(nearPt(k[1].p1(), q, 1e-12));
    QVERIFY(nearPt(k[1].p2(), q + QPointF(0.4, 0.28), 1e-12));
    QVERIFY(nearPt(k[2].p2(), q + QPointF(0, 0.56), 1e-12));
    // Upright on screen (ux + uy = 1 downwards): the same lean.
    const QPainterPath v = GvCadItem51_SlopeSoftLine::makePath_symbol({QPointF(0, 0), QPointF(0, 20)}, 1.0);
    // Here P = (0, 3.88). The offset to Q is the same as on the horizontal segment, so the hook
    // does not turn with the line.
    QVERIFY(nearPt(segments(v).first().p2(), QPointF(-0.44, 3.88 + 0.308), 1e-12));
}

void TstSlopeMarkedLines::rebarSquares_data()
{
    QTest::addColumn<double>("length");
    QTest::addColumn<int>("squares");
    // s = 4: q = 1, a square every 5 units.
    QTest::newRow("shorter than 10 q: both ends and the middle") << 9.9 << 3;
    // 20 / 5 = 4 intervals, and one square more than intervals because both ends have one.
    QTest::newRow("20 long: four intervals") << 20.0 << 5;
    // 22 / 5 = 4.4 is rounded down to 4, and the rest is spread: the squares stand 5.5 apart, not
    // 5 with a gap at the end.
    QTest::newRow("22 long: four intervals, evenly spread") << 22.0 << 5;
    QTest::newRow("shorter than 0.0001: none") << 0.00005 << 0;
}

void TstSlopeMarkedLines::rebarSquares()
{
    QFETCH(double, length);
    QFETCH(int, squares);
    const QPainterPath s =
        GvCadItem55_SlopeRebar::makePath_symbol({QPointF(length, 3), QPointF(0, 3)}, 4.0);
    // Each square is a subpath of its own, so the number of polygons is the number of squares.
    const QList<QPolygonF> boxes = s.toSubpathPolygons();
    QCOMPARE(boxes.size(), squares);
    for (int j = 0; j < squares; ++j) {
        const QRectF r = boxes[j].boundingRect();
        QVERIFY(near(r.width(), 1.0, 1e-12) && near(r.height(), 1.0, 1e-12));
        // The nodes were given right to left, yet square 0 is expected at x = 0: the marks are
        // laid from the left end. For length 22 the centres are 0, 5.5, 11, 16.5 and 22. With no
        // squares the loop does not run, so the division by squares - 1 is met with 2 or more.
        QVERIFY(nearPt(r.center(), QPointF(length * j / (squares - 1), 3), 1e-12));
    }
}

void TstSlopeMarkedLines::nodeInput()
{
    // The reinforcement is one segment; the weak layer a polyline.
    GvCadItem55_SlopeRebar rebar;
    QVERIFY(!rebar.Drawing_AddNode(0, 0));
    // A point this close to the last node is dropped. If it were taken, it would be the second and
    // last node, and the bar would end with almost no length.
    QVERIFY(!rebar.Drawing_AddNode(0.000001, 0));
    // True reports that the highest number of nodes is reached and the drawing needs no more
    // input; the calls before it return false.
    QVERIFY(rebar.Drawing_AddNode(10, -2));
    QCOMPARE(rebar.edges, QList<QLineF>({QLineF(0, 0, 10, -2)}));
    QVERIFY(rebar.drawComplete());
    QCOMPARE(rebar.path, GvCadItem::path_polyline(rebar.nodes, false));

    GvCadItem51_SlopeSoftLine soft;
    // Refused, because no node has been set and the minimum is two.
    QVERIFY(!soft.drawComplete());
    for (int i = 0; i < 5; ++i)
        QVERIFY(!soft.Drawing_AddNode(i * 3, -i));
    // With a maximum of 9999 nodes the weak layer does not end by itself. It has to be finished
    // here, with five nodes and so four edges.
    QVERIFY(soft.drawComplete());
    QCOMPARE(soft.edges.size(), 4);
    soft.draging(2, QPointF(6, 5));
    QVERIFY(soft.previewing);
    // Node 2 was (6, -2) and its left neighbour is (3, -1). The preview has to draw the
    // neighbouring segment to the new place, not the dragged node alone.
    QVERIFY(hasSegment(soft.previewPath, QLineF(3, -1, 6, 5)));
    soft.dragComplete(2, QPointF(6, 5));
    QCOMPARE(soft.nodes[2], QPointF(6, 5));
    QVERIFY(!soft.previewing);
}

void TstSlopeMarkedLines::symbolAtScreenSize()
{
    // Painted at 4 pixels per unit, the marks are sized for 10 pixels: s = 2.5.
    QGraphicsScene scene;
    auto* soft = line<GvCadItem51_SlopeSoftLine>({QPointF(0, 0), QPointF(100, 0)}).release();
    scene.addItem(soft);
    QImage image(420, 60, QImage::Format_RGB32);
    QPainter p(&image);
    // Source and target both have the ratio 7 to 1, so the scale is exactly 4 in both directions:
    // 420 / 105 and 60 / 15. Rendering makes the item paint itself, and painting is what sets the
    // symbol path to the size of the view.
    scene.render(&p, QRectF(0, 0, 420, 60), QRectF(-2, -7.5, 105, 15));
    p.end();
    // 10 pixels / 4 pixels per unit = 2.5. The path is stale before the first painting, so this
    // comparison has to come after render().
    QCOMPARE(soft->symbolPath, GvCadItem51_SlopeSoftLine::makePath_symbol(soft->nodes, 2.5));
}

// The metafile and the CAD lines size the marks by the extent of the whole
// drawing, not by the view.
void TstSlopeMarkedLines::outputScalesWithDrawing()
{
    QGraphicsScene scene;
    auto* rebar = line<GvCadItem55_SlopeRebar>({QPointF(0, 0), QPointF(40, 0)}).release();
    scene.addItem(rebar);
    // Adds nothing to the bar itself; its 400 units of height enlarge the drawing from about 40 to
    // about 400.
    auto* far = line<GvCadItem4_PLine>({QPointF(0, 0), QPointF(0, -400)}).release();
    scene.addItem(far);
    // s = a hundredth of the larger side of the drawing; a square every
    // 1.25 s, each four CAD lines, after the one line of the bar.
    const auto squaresFor = [&scene] {
        // Measured at the time of the call, because the item bounds are somewhat larger than the
        // nodes. The lambda is called once with the tall line in the scene and once without it.
        const QRectF r = scene.itemsBoundingRect();
        const double s = std::max(r.width(), r.height()) / 100;
        return int(40 / (1.25 * s)) + 1;
    };
    const int farSquares = squaresFor();
    // At an extent of exactly 400, s = 4 and the spacing is 5, so 40 / 5 + 1 = 9 squares. Slightly
    // wider bounds push the quotient below 8 and leave 8 squares; both are accepted.
    QVERIFY(farSquares >= 8 && farSquares <= 9);   // extent about 400
    QCOMPARE(rebar->GetAutoCadCommands().size(), 1 + 4 * farSquares);
    GvWmf wmf;
    rebar->exportWmf(&wmf);
    const int withFar = countEmf(wmf, "rebar_far.emf").lines;
    // removeItem() gives the ownership back to the caller, so the line has to be deleted here.
    scene.removeItem(far);
    delete far;
    const int nearSquares = squaresFor();
    // Now s is about 0.4 and the spacing about 0.5, which gives up to 40 / 0.5 + 1 = 81 squares,
    // and a few fewer for the wider bounds.
    QVERIFY(nearSquares >= 78 && nearSquares <= 81);   // extent about 40
    QCOMPARE(rebar->GetAutoCadCommands().size(), 1 + 4 * nearSquares);
    GvWmf near;
    rebar->exportWmf(&near);
    // The metafile is compared with itself at the other extent, not with a fixed number: smaller
    // marks mean more of them and more lines.
    QVERIFY(countEmf(near, "rebar_near.emf").lines > withFar);
}

void TstSlopeMarkedLines::pictures()
{
    QGraphicsScene scene;
    auto* soft = line<GvCadItem51_SlopeSoftLine>({QPointF(0, -2), QPointF(12, -5), QPointF(30, -6)})
                     .release();
    soft->SetColor(QColor(255, 170, 0));
    scene.addItem(soft);
    soft->setSelected(true);
    const QString fault = pictureFault(&scene, QRectF(-2, -9, 34, 9), 25, "item51_slopesoftline.png");
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    // A second scene keeps the weak layer out of the bar's picture and out of the extent of its
    // drawing.
    QGraphicsScene scene2;
    auto* rebar = line<GvCadItem55_SlopeRebar>({QPointF(0, -3), QPointF(24, -4)}).release();
    rebar->SetColor(QColor(120, 255, 120));
    scene2.addItem(rebar);
    const QString rebarFault = pictureFault(&scene2, QRectF(-2, -6, 28, 4), 25, "item55_sloperebar.png");
    QVERIFY2(rebarFault.isEmpty(), qPrintable(rebarFault));
}

GV_TEST_CLASS(TstSlopeMarkedLines)

// ---------------------------------------------------------------------------
// Search ranges and base level

class TstSlopeRangesAndLevel : public QObject
{
    Q_OBJECT
private slots:
    // The two ranges share one test with a row for each type, as they differ in caption, word and
    // pen. The base level has its own, because it corrects its nodes.
    void initTestCase();
    void searchRanges_data();
    void searchRanges();
    void baseLevel();
    void pictures();
};

void TstSlopeRangesAndLevel::initTestCase()
{
    options::create();
}

void TstSlopeRangesAndLevel::searchRanges_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("penStyle");
    QTest::newRow("search range") << 52 << u("稳定计算搜索范围") << u("搜索范围") << int(Qt::SolidLine);
    QTest::newRow("excluded range, dashed")
        << 58 << u("稳定计算:不搜索范围") << u("不搜索范围") << int(Qt::DashLine);
}

void TstSlopeRangesAndLevel::searchRanges()
{
    QFETCH(int, type);
    QFETCH(QString, caption);
    QFETCH(QString, label);
    QFETCH(int, penStyle);
    // The factory gets an empty text: the word of a range comes from its class, so there is
    // nothing to hand on.
    std::unique_ptr<GvCadItem> item(GvCadItems::newItem(type, QString()));
    QVERIFY(item);
    QCOMPARE(item->GetType(), type);
    QCOMPARE(item->GetTypeName(), caption);
    QCOMPARE(item->penStyle, penStyle);
    QCOMPARE(item->minNodes, 3);
    QCOMPARE(item->maxNodes, 3);
    const PropertyData* p = item->GetProperty();
    QCOMPARE(p->GetTableName(), caption);
    QCOMPARE(sheetNames(p), QStringList({u("显示"), u("层名"), u("线宽"), u("颜色"), u("字高")}));
    QCOMPARE(sheetTypes(p), QList<int>({-1, 11, 2, 1, 4}));
    // The ranges start on a layer of their own, unlike the water lines, which start on layer "0".
    QCOMPARE(p->GetValue(u("层名")).toString(), u("稳定计算"));
    QCOMPARE(p->GetValue(u("字高")).toDouble(), item->textHeight);

    // The word, whatever the nodes; the analysis reads the x of nodes 0 and 1.
    const QList<QPointF> n{QPointF(-5, -2), QPointF(25, -8), QPointF(10, 4)};
    item->SetNodes(&n, 1);
    QCOMPARE(labelTexts(item.get()), QStringList({label}));
    QVERIFY(hasSegment(item->path, QLineF(-5, 4, 25, 4)));
    // The first two nodes come back as given, with y turned into a level; the placing of the
    // dimension line must not move them.
    QCOMPARE(item->GetCoor(true).mid(0, 2), pts({QPointF(-5, 2), QPointF(25, 8)}));
    // Read back by the factory: the word and the pen come from the class.
    std::unique_ptr<GvCadItem> copy(GvCadItems::newItem(type, QString()));
    QVERIFY(copy->fromByteArray(item->toByteArray()));
    // Reading the record is followed by make(), which builds the label and the path from what was
    // read.
    copy->make();
    QCOMPARE(labelTexts(copy.get()), QStringList({label}));
    QCOMPARE(copy->penStyle, penStyle);
}

void TstSlopeRangesAndLevel::baseLevel()
{
    GvCadItem57_SlopeBaseLevel level;
    QCOMPARE(level.GetType(), 57);
    QCOMPARE(level.GetTypeName(), u("Slope坝础高程"));
    QCOMPARE(level.GetProperty()->GetTableName(), u("Slope坝础高程"));
    QCOMPARE(level.minNodes, 2);
    QCOMPARE(level.maxNodes, 2);
    // The level mark's sheet, "文本" included; the word is always the same.
    QCOMPARE(sheetNames(level.GetProperty()),
             QStringList({u("显示"), u("层名"), u("线宽"), u("颜色"), u("字高"), u("文本")}));
    // The sheet accepts another text, but the label below still has the fixed word.
    level.GetProperty()->setPropertyValue(u("文本"), u("别的"));
    const QList<QPointF> n{QPointF(0, -12.5), QPointF(6, 3)};
    level.SetNodes(&n, 1);
    QCOMPARE(labelTexts(&level), QStringList({u("12.50,Slope基础高程")}));
    // The second node is pulled to the height of the first, y from 3 to -12.5, while its x is
    // kept. The level is read from the first node alone.
    QCOMPARE(level.nodes[1], QPointF(6, -12.5));
    std::unique_ptr<GvCadItem> copy(GvCadItems::newItem(57, QString()));
    QVERIFY(copy->fromByteArray(level.toByteArray()));
    copy->make();
    QCOMPARE(labelTexts(copy.get()), QStringList({u("12.50,Slope基础高程")}));
}

void TstSlopeRangesAndLevel::pictures()
{
    for (int type : {52, 58}) {
        QGraphicsScene scene;
        GvCadItem* item = GvCadItems::newItem(type, QString());
        QVERIFY(item);
        item->setTextHeight(1.0);
        // Here the third node lies above the other two in the picture, y = -5, while in
        // searchRanges() it lies below them.
        const QList<QPointF> n{QPointF(0, -1), QPointF(16, -3), QPointF(8, -5)};
        item->SetNodes(&n, 1);
        scene.addItem(item);
        const QString fault = pictureFault(&scene, QRectF(-2, -8, 20, 8), 30,
                                           type == 52 ? "item52_slopesearchdim.png" : "item58_slopesearchdimnot.png");
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    QGraphicsScene scene;
    auto* level = new GvCadItem57_SlopeBaseLevel();
    level->setTextHeight(1.0);
    const QList<QPointF> n{QPointF(0, -3), QPointF(4, -3)};
    level->SetNodes(&n, 1);
    scene.addItem(level);
    const QString fault = pictureFault(&scene, QRectF(-1, -5, 14, 4), 40, "item57_slopebaselevel.png");
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

GV_TEST_CLASS(TstSlopeRangesAndLevel)

// ---------------------------------------------------------------------------
// Records

class TstSlopeLineRecords : public QObject
{
    Q_OBJECT
private slots:
    // The records are checked in two ways: a whole one has to give the same bytes after reading
    // and writing, and one with a damaged end has to be refused without changing the leader.
    void initTestCase();
    void byteExact_data();
    void byteExact();
    void damagedTail_data();
    void damagedTail();
};

void TstSlopeLineRecords::initTestCase()
{
    options::create();
}

void TstSlopeLineRecords::byteExact_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<QPointF>>("nodes");
    QTest::addColumn<QByteArray>("nodeBytes");
    QTest::addColumn<QByteArray>("shift");   // metafile text shift
    QTest::addColumn<QByteArray>("tail");
    // The node lists already have the form the items give them, here left to right. A list that
    // SetNodes() had to turn or correct would no longer match the bytes written beside it.
    const QList<QPointF> two{QPointF(1, -2), QPointF(3, -4)};
    const QByteArray twoBytes = hex("00000002" "3ff0000000000000" "c000000000000000"
                                    "4008000000000000" "c010000000000000");
    const QList<QPointF> dim{QPointF(1, -2), QPointF(3, -2), QPointF(2, -4)};
    const QByteArray dimBytes = hex("00000003" "3ff0000000000000" "c000000000000000"
                                    "4008000000000000" "c000000000000000"
                                    "4000000000000000" "c010000000000000");
    // Both nodes at the same height, because the base level would move the second one there
    // anyway.
    const QList<QPointF> level{QPointF(1, -2), QPointF(3, -2)};
    const QByteArray levelBytes = hex("00000002" "3ff0000000000000" "c000000000000000"
                                      "4008000000000000" "c000000000000000");
    const QByteArray noShift = hex("00000000");
    QTest::newRow("51 weak layer") << 51 << two << twoBytes << noShift << QByteArray();
    QTest::newRow("52 search range") << 52 << dim << dimBytes << hex("00000001") << QByteArray();
    // The tail holds what a class adds after the base record: left then right leader for type 53,
    // the one leader for type 531, nothing for the others. A new field in a class has to show up
    // here.
    QTest::newRow("53 phreatic line: leaders 7 and 4")
        << 53 << two << twoBytes << noShift << hex("401c000000000000" "4010000000000000");
    QTest::newRow("531 rainfall line: leader 4")
        << 531 << two << twoBytes << noShift << hex("4010000000000000");
    QTest::newRow("55 reinforcement") << 55 << two << twoBytes << noShift << QByteArray();
    QTest::newRow("57 base level") << 57 << level << levelBytes << noShift << QByteArray();
    QTest::newRow("58 excluded range") << 58 << dim << dimBytes << hex("00000001") << QByteArray();
}

// The base record, sheet and tail spelled out; read back by the factory's
// item of the type, the same bytes come out.
void TstSlopeLineRecords::byteExact()
{
    QFETCH(int, type);
    QFETCH(QList<QPointF>, nodes);
    QFETCH(QByteArray, nodeBytes);
    QFETCH(QByteArray, shift);
    QFETCH(QByteArray, tail);
    std::unique_ptr<GvCadItem> item(GvCadItems::newItem(type, u("水位A")));
    QVERIFY(item);
    setRecordColours(*item);
    // These four values all differ, so that two fields written in the wrong order change the
    // bytes.
    item->lineWidth = 2;
    item->textHeight = 1.0;
    item->transparency = 3;
    item->symbolSize = 0.75;
    // The casts give null for the types without leaders, which skip the assignment. The lengths
    // are set by hand to match the tail of the row.
    if (auto* seep = dynamic_cast<GvCadItem53_SlopeSeepLine*>(item.get())) {
        seep->leftExtension = 7;
        seep->rightExtension = 4;
    }
    if (auto* rain = dynamic_cast<GvCadItem531_SlopeRainLine*>(item.get()))
        rain->rightExtension = 4;
    // The nodes come last, since this call builds the item and should find the sizes and leaders
    // above in place.
    item->SetNodes(&nodes, 1);

    // The order is fixed: start, nodes, three colours, the four sizes, text shift, sheet, tail.
    // Moving a part would make earlier records unreadable.
    QByteArray expected = plainRecordStart() + nodeBytes + red() + green() + blue();
    expected += hex("00000002" "3ff0000000000000" "00000003" "00" "3fe8000000000000") + shift;
    // The sheet's bytes are taken from the item itself, so this test fixes their place in the
    // record and not their content.
    expected += item->GetProperty()->toByteArray();
    expected += tail;
    QCOMPARE(item->toByteArray(), expected);

    // Created without a name, so a label equal to the original's shows that the name came from the
    // record.
    std::unique_ptr<GvCadItem> copy(GvCadItems::newItem(type, QString()));
    QVERIFY(copy->fromByteArray(expected));
    copy->make();
    QCOMPARE(copy->toByteArray(), expected);
    QCOMPARE(labelTexts(copy.get()), labelTexts(item.get()));
    QCOMPARE(copy->GetProperty()->toByteArray(), item->GetProperty()->toByteArray());
}

void TstSlopeLineRecords::damagedTail_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("cut");        // bytes cut from the end
    QTest::addColumn<double>("leader");  // written over the last leader, when cut is 0
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A leader takes 8 bytes. With 4 cut off, the left one can still be read whole and the right
    // one breaks off in the middle.
    QTest::newRow("phreatic line, half a leader") << 53 << 4 << 0.0;
    QTest::newRow("phreatic line, leader not a number") << 53 << 0 << nan;
    QTest::newRow("rainfall line, no leader") << 531 << 8 << 0.0;
    // A finite number, so a check for infinity or not-a-number alone would let it through.
    QTest::newRow("rainfall line, leader beyond the range") << 531 << 0 << 1e300;
}

void TstSlopeLineRecords::damagedTail()
{
    QFETCH(int, type);
    QFETCH(int, cut);
    QFETCH(double, leader);
    std::unique_ptr<GvCadItem> item(GvCadItems::newItem(type, u("A")));
    const QList<QPointF> n{QPointF(0, 0), QPointF(10, -1)};
    item->SetNodes(&n, 1);
    QByteArray bytes = item->toByteArray();
    if (cut > 0) {
        bytes.chop(cut);
    } else {
        QByteArray b;
        // The value is written with the stream class of the records, so it has their byte layout
        // and replaces exactly the last 8 bytes. The record keeps its length, and just the value
        // is wrong.
        GvByteStream w(&b, QIODevice::WriteOnly);
        w << leader;
        bytes.replace(bytes.size() - 8, 8, b);
    }
    std::unique_ptr<GvCadItem> reader(GvCadItems::newItem(type, QString()));
    // Taken before reading: the last 8 bytes are the reader's own last leader, which the failed
    // read must leave in place.
    const QByteArray before = reader->toByteArray().right(8);
    QVERIFY(!reader->fromByteArray(bytes));
    // The leaders are those of the reader, not half of the record's.
    QCOMPARE(reader->toByteArray().right(8), before);
    // For a bad value the fault has to name the leader. For a record cut short the refusal alone
    // is checked, whatever its text.
    if (cut == 0)
        QVERIFY2(reader->readFault().contains(QStringLiteral("leader")), qPrintable(reader->readFault()));
}

GV_TEST_CLASS(TstSlopeLineRecords)

#include "tst_slopelines.moc"
