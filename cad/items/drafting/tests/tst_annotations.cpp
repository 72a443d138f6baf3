// The level mark, the ruler and the retaining-wall dimension set: label
// texts, tick layout, degenerate dimensions, records and registration.
#include "gvcaditem13_level.h"
#include "gvcaditem14_ruler.h"
#include "gvcaditemregistry.h"
#include "gvcaditems.h"
#include "gvcaditemtree.h"
#include "gvwalldims.h"
#include "gvstream.h"
#include "gvtestregistry.h"
#include "options.h"
#include "propertydata.h"
#include "tst_itemfixture.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace itemtest;

namespace {

// Sheet names of the word, the ruler step and the text height; the tests set and read properties
// by these strings, so they have to match the items' own names exactly.
const QString kWord = QString::fromUtf8("文本");
const QString kStep = QString::fromUtf8("刻度");
const QString kHeight = QString::fromUtf8("字高");

// Compares whole segments in either direction. A piece of a longer line does not count, so a test
// that asks for 0 to 25 fails if the path is split at the ticks.
bool hasSegment(const QPainterPath& path, QLineF s, double tol = 1e-9)
{
    for (const QLineF& l : segments(path)) {
        if ((nearPt(l.p1(), s.p1(), tol) && nearPt(l.p2(), s.p2(), tol))
            || (nearPt(l.p1(), s.p2(), tol) && nearPt(l.p2(), s.p1(), tol)))
            return true;
    }
    return false;
}

// Visibility is asked relative to the item, so a label counts as shown even while the item itself
// is hidden. Unused labels stay in textItems, which is why its size is not the number of labels on
// screen.
QList<QGraphicsTextItem*> visibleLabels(GvCadItem* item)
{
    QList<QGraphicsTextItem*> out;
    for (QGraphicsTextItem* t : std::as_const(item->textItems)) {
        if (t->isVisibleTo(item))
            out << t;
    }
    return out;
}

// Text of the visible label anchored at p (labels are positioned at their
// anchor); "?" when none or several are.
QString labelAt(GvCadItem* item, QPointF p)
{
    QString found = QStringLiteral("?");
    // Counting the hits, rather than stopping at the first, exposes two labels stacked on one
    // point.
    int n = 0;
    for (QGraphicsTextItem* t : visibleLabels(item)) {
        if (nearPt(t->pos(), p, 1e-9)) {
            found = t->toPlainText();
            ++n;
        }
    }
    return n == 1 ? found : QStringLiteral("?");
}

} // namespace

// ---------------------------------------------------------------------------
// Level mark

class TstLevelMark : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void text_data();
    void text();
    void symbol();
    void drawingKeepsLevel();
    void dragging();
    void nodeInput();
    void sheet();
    void derivedWord();
    void tooFewNodes();
};

// Qt Test runs this once before the other slots, so the options exist before any item is
// constructed here.
void TstLevelMark::initTestCase()
{
    options::create();
}

// The label shows the elevation, which is the negated scene y because scene y grows downwards:
// -12.5 reads 12.50 and 3.0 reads -3.00. Negating 0.0 gives a negative zero in floating point, and
// its row requires that no minus sign appears.
void TstLevelMark::text_data()
{
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("expected");
    QTest::newRow("above zero") << -12.5 << QString() << QString("12.50");
    QTest::newRow("below zero") << 3.0 << QString() << QString("-3.00");
    QTest::newRow("zero reads without sign") << 0.0 << QString() << QString("0.00");
    QTest::newRow("rounded to two decimals") << -7.4567 << QString() << QString("7.46");
    QTest::newRow("word after a comma") << -12.5 << QString::fromUtf8("坝顶") << QString::fromUtf8("12.50,坝顶");
    QTest::newRow("word trimmed") << -1.0 << QString("  crest  ") << QString("1.00,crest");
    QTest::newRow("blank word shows no comma") << -1.0 << QString("   ") << QString("1.00");
}

void TstLevelMark::text()
{
    QFETCH(double, y);
    QFETCH(QString, word);
    QFETCH(QString, expected);
    GvCadItem13_Level level;
    level.GetProperty()->setPropertyValue_noSignal(kWord, word);
    // Node 1 lies 4 units lower than node 0, so a label taken from the wrong node is noticed: in
    // the first row it would read 8.50 instead of 12.50.
    const QList<QPointF> nodes = pts({QPointF(2, y), QPointF(8, y + 4)});
    // The word went into the sheet beforehand, and the label is expected right after this call,
    // without a separate make().
    level.SetNodes(&nodes, 1);
    QCOMPARE(level.textItems.size(), 1);
    QCOMPARE(level.textItems.first()->toPlainText(), expected);
    QCOMPARE(level.levelText, word.trimmed());

    // A word typed into the sheet rebuilds the label at once.
    level.GetProperty()->setPropertyValue_noSignal(kWord, QString("x"));
    // The value was set without a signal, so the test reports the edit itself. Only the ending is
    // compared, since the number in front differs from row to row.
    level.propertyChanged(kWord);
    QVERIFY(level.textItems.first()->toPlainText().endsWith(",x"));
}

void TstLevelMark::symbol()
{
    GvCadItem13_Level level;
    level.setTextHeight(10.0);
    const QList<QPointF> nodes = pts({QPointF(0, -20), QPointF(30, 5)});
    level.SetNodes(&nodes, 1);
    // Node 1 is put on node 0's level.
    QCOMPARE(level.nodes, pts({QPointF(0, -20), QPointF(30, -20)}));
    // Leader and a triangle 6.6 wide (0.66 of the text height), 5.28 high,
    // tip on the level line.
    const QList<QLineF> segs = segments(level.path);
    // The count excludes extra lines, which the four searches below would not notice.
    QCOMPARE(segs.size(), 4);
    QVERIFY(hasSegment(level.path, QLineF(0, -20, 30, -20)));
    QVERIFY(hasSegment(level.path, QLineF(30, -20, 26.7, -25.28)));
    QVERIFY(hasSegment(level.path, QLineF(26.7, -25.28, 33.3, -25.28)));
    QVERIFY(hasSegment(level.path, QLineF(33.3, -25.28, 30, -20)));
    // The edges hold the leader alone; the sides of the triangle are part of the path but are not
    // listed here.
    QCOMPARE(level.edges, QList<QLineF>({QLineF(0, -20, 30, -20)}));
    // The label is anchored half a text height right of the tip.
    QVERIFY2(nearPt(level.textItems.first()->pos(), QPointF(35, -20)),
             qPrintable(str(level.textItems.first()->pos())));
    // The height is read in scene units, after the label's own scaling, so 10 means the size on
    // the drawing and not the size of the font.
    QVERIFY(near(level.textItems.first()->sceneBoundingRect().height(), 10.0, 1e-6));
}

// While the second point is being chosen, the leader follows the x of the mouse but keeps the y of
// node 0. The two positions, far below and far above the line, would tilt it or change the label
// if the mouse's y were used.
void TstLevelMark::drawingKeepsLevel()
{
    GvCadItem13_Level level;
    QPointF mouse(10, 50);
    level.drawing(mouse);   // no node yet: nothing shown
    QVERIFY(level.path.isEmpty());

    QVERIFY(!level.Drawing_AddNode(0, -4));
    for (const QPointF m : {QPointF(10, 50), QPointF(10, -80)}) {
        // drawing() takes its point by non-const reference, so the const loop value is copied
        // first.
        QPointF at = m;
        level.drawing(at);
        QVERIFY(hasSegment(level.path, QLineF(0, -4, 10, -4)));
        QCOMPARE(level.textItems.first()->toPlainText(), QString("4.00"));
    }
    // The preview must work on a copy: the mouse position never becomes a node until it is
    // clicked.
    QCOMPARE(level.nodes.size(), 1);
}

// Goes through one drag after another on the same item, each starting from the nodes the last one
// left. A drag previews with draging(), which leaves the nodes alone, and is settled by
// dragComplete().
void TstLevelMark::dragging()
{
    GvCadItem13_Level level;
    const QList<QPointF> nodes = pts({QPointF(0, 0), QPointF(10, 0)});
    level.SetNodes(&nodes, 1);

    // Node 0 moves the whole mark; the preview leaves the nodes alone.
    level.draging(0, QPointF(5, -3));
    QVERIFY(level.previewing);
    // Moving node 0 from (0, 0) to (5, -3) carries node 1 by the same offset, from (10, 0) to (15,
    // -3), so the leader keeps its length.
    QVERIFY(hasSegment(level.previewPath, QLineF(5, -3, 15, -3)));
    QCOMPARE(level.nodes, nodes);
    level.dragComplete(0, QPointF(5, -3));
    QVERIFY(!level.previewing);
    QCOMPARE(level.nodes, pts({QPointF(5, -3), QPointF(15, -3)}));
    QCOMPARE(level.textItems.first()->toPlainText(), QString("3.00"));

    // Node 1 slides along the level line whatever the y of the drop.
    level.dragComplete(1, QPointF(-4, 40));
    // The drop at (-4, 40) gives only its x. Node 1 may pass to the left of node 0, and the leader
    // then points the other way.
    QCOMPARE(level.nodes, pts({QPointF(5, -3), QPointF(-4, -3)}));

    // An abandoned drag changes nothing and puts the label back.
    level.draging(0, QPointF(100, -100));
    // Preview and finished mark share one label, so it shows the previewed elevation although the
    // nodes have not moved. Ending the drag therefore has to restore the text as well.
    QCOMPARE(level.textItems.first()->toPlainText(), QString("100.00"));
    // Node -1 stands for a drag given up; the point passed with it must be ignored.
    level.dragComplete(-1, QPointF(100, -100));
    QVERIFY(!level.previewing);
    QCOMPARE(level.nodes, pts({QPointF(5, -3), QPointF(-4, -3)}));
    QCOMPARE(level.textItems.first()->toPlainText(), QString("3.00"));
}

// Follows the clicks to the finished mark. Drawing_AddNode() returns true only when the last node
// needed has been taken, so the repeated click has to return false and leave the count at one.
void TstLevelMark::nodeInput()
{
    GvCadItem13_Level level;
    QVERIFY(!level.Drawing_AddNode(1, 2));
    // A second click on the marked point adds nothing.
    QVERIFY(!level.Drawing_AddNode(1, 2));
    QCOMPARE(level.nodes.size(), 1);
    QVERIFY(level.Drawing_AddNode(6, 9));
    // The edge still runs to the raw click at y 9. It is drawComplete() that lowers the difference
    // to nothing by putting node 1 on y 2, so the order of these checks matters.
    QCOMPARE(level.edges, QList<QLineF>({QLineF(1, 2, 6, 9)}));
    QVERIFY(level.drawComplete());
    QCOMPARE(level.nodes, pts({QPointF(1, 2), QPointF(6, 2)}));
    // Node 0 is at scene y 2, below zero level, hence the minus sign.
    QCOMPARE(level.textItems.first()->toPlainText(), QString("-2.00"));
}

// Fixes the type number, the node limits and the sheet's rows in their order, so adding, renaming
// or moving a property makes this test fail.
void TstLevelMark::sheet()
{
    GvCadItem13_Level level;
    QCOMPARE(level.GetType(), 13);
    QCOMPARE(level.GetTypeName(), QString::fromUtf8("高程标注"));
    QCOMPARE(level.minNodes, 2);
    QCOMPARE(level.maxNodes, 2);
    const PropertyData* p = level.GetProperty();
    QStringList names;
    QList<int> types;
    for (int i = 0; i < p->count(); ++i) {
        names << p->GetName(i);
        types << p->getPropertyType(i);
    }
    QCOMPARE(names, QStringList({QString::fromUtf8("显示"), QString::fromUtf8("层名"),
                                 QString::fromUtf8("线宽"), QString::fromUtf8("颜色"),
                                 QString::fromUtf8("字高"), QString::fromUtf8("文本")}));
    // The comparison starts at the second row; the type of the first one is not checked, only its
    // name.
    QCOMPARE(types.mid(1), QList<int>({11, 2, 1, 4, 5}));
}

// A mark of a fixed kind of level, as other subsystems derive it.
class FixedLevel : public GvCadItem13_Level
{
public:
    // The base constructor has already made the sheet of the plain mark, so it is cleared and made
    // again once type and word are set. Without clearing, the word property of the plain mark
    // would still be there, and derivedWord() expects it to be gone.
    FixedLevel()
    {
        itemType = 57;
        itemName = QString::fromUtf8("基础高程");
        levelText = QString::fromUtf8("基础");
        props->clear();
        makeProperty();
    }
    using GvCadItem13_Level::makeLevel;
};

// A derived mark takes its word from levelText. The test adds a word property by hand and makes
// the mark again, to show that even then the fixed word stays.
void TstLevelMark::derivedWord()
{
    FixedLevel level;
    QVERIFY(!level.GetProperty()->hasPropertyName(kWord));
    const QList<QPointF> nodes = pts({QPointF(0, -6), QPointF(3, -6)});
    level.SetNodes(&nodes, 1);
    QCOMPARE(level.textItems.first()->toPlainText(), QString::fromUtf8("6.00,基础"));
    // Only the plain mark reads its word from the sheet.
    level.GetProperty()->addProperty(kWord, QString("other"), PropertyData::TextProperty, true,
                                     true, QString(), true);
    level.make();
    QCOMPARE(level.textItems.first()->toPlainText(), QString::fromUtf8("6.00,基础"));

    // The shared builder: the elevation of the first point.
    QGraphicsTextItem label;
    // makeLevel() works without an item: it gets the two points, a label to fill, the text height
    // and the word. The elevation is again the negated y, so -1.5 reads 1.50.
    const QPainterPath path =
        FixedLevel::makeLevel(QPointF(0, -1.5), QPointF(4, -1.5), &label, 2.0, QString("w"));
    QCOMPARE(label.toPlainText(), QString("1.50,w"));
    QCOMPARE(segments(path).size(), 4);
}

// One node is not enough for a leader. The node is kept as given, and the path stays empty instead
// of being built from a missing second point.
void TstLevelMark::tooFewNodes()
{
    GvCadItem13_Level level;
    const QList<QPointF> one = pts({QPointF(1, 1)});
    level.SetNodes(&one, 1);
    QVERIFY(level.path.isEmpty());
    QCOMPARE(level.nodes, one);
}

GV_TEST_CLASS(TstLevelMark)

// ---------------------------------------------------------------------------
// Ruler

class TstRuler : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void ticks_data();
    void ticks();
    void intervals();
    void labels();
    void stepClamped();
    void longRulerCapped();
    void farOrBrokenCoordinates();
    void textHeight();
    void nodeInputAndDrag();
};

void TstRuler::initTestCase()
{
    options::create();
}

// The range between the nodes is widened at both ends by 5/6 of a step, and the ticks are the
// multiples of the step inside it. For step 5 that is 4.1667, so 3 to 21 becomes -1.1667 to
// 25.1667 and holds 0 to 25. The nodes then move to the outermost ticks.
void TstRuler::ticks_data()
{
    QTest::addColumn<QPointF>("n0");
    QTest::addColumn<QPointF>("n1");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QList<double>>("ticks");   // x (horizontal) or y (vertical)
    QTest::addColumn<QPointF>("end0");
    QTest::addColumn<QPointF>("end1");

    // Range 3 - 25/6 .. 21 + 25/6 = -1.1667 .. 25.1667.
    const QList<double> h{0, 5, 10, 15, 20, 25};
    QTest::newRow("horizontal") << QPointF(3, 0) << QPointF(21, 0) << 5 << 0 << h
                                << QPointF(0, 0) << QPointF(25, 0);
    QTest::newRow("horizontal, clicked right to left")
        << QPointF(21, 0) << QPointF(3, 0) << 5 << 0 << h << QPointF(0, 0) << QPointF(25, 0);
    // The second click's y does not count.
    QTest::newRow("horizontal, slightly tilted")
        << QPointF(3, 2) << QPointF(21, 4) << 5 << 0 << h << QPointF(0, 2) << QPointF(25, 2);
    // Range -17.1667 .. 3.1667; candidates from trunc(-3.43) = -3.
    QTest::newRow("horizontal, negative x")
        << QPointF(-13, 4) << QPointF(-1, 5) << 5 << 0 << QList<double>{-15, -10, -5, 0}
        << QPointF(-15, 4) << QPointF(0, 4);
    // Range 2.1667 .. -22.1667 in scene y; node 0 becomes the lower end.
    const QList<double> v{-20, -15, -10, -5, 0};
    // The ticks are listed by rising scene y, from the upper end at -20 down to 0, while node 0 is
    // the lower end at 0. The first tick therefore belongs to node 1, not to node 0.
    QTest::newRow("vertical, elevations") << QPointF(0, -2) << QPointF(0, -18) << 5 << 1 << v
                                          << QPointF(0, 0) << QPointF(0, -20);
    QTest::newRow("vertical, clicked upwards") << QPointF(0, -18) << QPointF(0, -2) << 5 << 1
                                               << v << QPointF(0, 0) << QPointF(0, -20);
    // Equal distances in x and y decide for vertical. Node 1 then takes the x of node 0, so (10,
    // -10) ends at (0, -10).
    QTest::newRow("diagonal is vertical") << QPointF(0, 0) << QPointF(10, -10) << 5 << 1
                                          << QList<double>{-10, -5, 0} << QPointF(0, 0)
                                          << QPointF(0, -10);
    // Ends on multiples stay: the range grows by less than a step.
    QTest::newRow("ends on ticks") << QPointF(10, 7) << QPointF(30, 7) << 10 << 0
                                   << QList<double>{10, 20, 30} << QPointF(10, 7)
                                   << QPointF(30, 7);
}

// Runs each row twice, first through the static builder and then through an item, because both
// have to agree on ticks and end points.
void TstRuler::ticks()
{
    QFETCH(QPointF, n0);
    QFETCH(QPointF, n1);
    QFETCH(int, step);
    QFETCH(int, orientation);
    QFETCH(QList<double>, ticks);
    QFETCH(QPointF, end0);
    QFETCH(QPointF, end1);

    const double width = 0.5;
    QList<QPointF> nodes{n0, n1};
    QList<QPointF> tickPoints;
    // Starts at a value that is neither orientation, so a builder that forgets to set it is
    // caught.
    int o = -1;
    // The node list is changed in place: after this call it holds the ends moved to the ticks,
    // which is what the checks on nodes rely on.
    GvCadItem14_Ruler::makePath(nodes, width, step, tickPoints, o);
    QCOMPARE(o, orientation);
    QCOMPARE(tickPoints.size(), ticks.size());
    for (int i = 0; i < ticks.size(); ++i) {
        // Horizontal ticks lie on the edge through the nodes. Vertical ones lie on the far side of
        // the bar, its width to the right of that edge, where the labels stand.
        const QPointF expected = orientation == 0 ? QPointF(ticks[i], end0.y())
                                                  : QPointF(end0.x() + width, ticks[i]);
        QVERIFY2(nearPt(tickPoints[i], expected), qPrintable(str(tickPoints[i])));
    }
    QVERIFY2(nearPt(nodes[0], end0), qPrintable(str(nodes[0])));
    QVERIFY2(nearPt(nodes[1], end1), qPrintable(str(nodes[1])));

    // The item gives the same, and a second make keeps it.
    GvCadItem14_Ruler ruler;
    ruler.GetProperty()->setPropertyValue_noSignal(kStep, step);
    const QList<QPointF> clicked{n0, n1};
    ruler.SetNodes(&clicked, 1);
    // The ruler offers its ticks as snap points, so other items can catch them.
    QCOMPARE(*ruler.GetSnapNodes(), ruler.tickPoints);
    QCOMPARE(ruler.tickPoints.size(), ticks.size());
    // Rebuilding must not make the ruler grow. Widened by less than a step, 0 to 25 becomes
    // -4.1667 to 29.1667, which holds the same multiples as before.
    const QList<QPointF> once = ruler.nodes;
    ruler.make();
    QCOMPARE(ruler.nodes, once);
    QVERIFY(nearPt(once[0], end0) && nearPt(once[1], end1));
}

// Probes the bar by asking whether points lie inside the filled path. Filling starts with the
// first interval and skips every second one.
void TstRuler::intervals()
{
    // Horizontal, step 5, width 2: filled 0-5, 10-15, 20-25 under the
    // edge through the nodes (the bar hangs below it on screen).
    QList<QPointF> nodes{QPointF(3, 0), QPointF(21, 0)};
    QList<QPointF> t;
    int o = -1;
    const QPainterPath path = GvCadItem14_Ruler::makePath(nodes, 2.0, 5, t, o);
    // y 1 is the middle of a bar 2 wide, so these are the centres of the filled intervals.
    for (double x : {2.5, 12.5, 22.5})
        QVERIFY2(path.contains(QPointF(x, 1)), qPrintable(QString::number(x)));
    // The first two lie in open intervals, the last two just beyond the ends of the bar.
    for (double x : {7.5, 17.5, 26.0, -1.0})
        QVERIFY2(!path.contains(QPointF(x, 1)), qPrintable(QString::number(x)));
    QVERIFY(!path.contains(QPointF(2.5, -1)));
    // Both long edges must run through in one piece, including along the open intervals, and the
    // two short sides close the bar.
    QVERIFY(hasSegment(path, QLineF(0, 0, 25, 0)));
    QVERIFY(hasSegment(path, QLineF(0, 2, 25, 2)));
    QVERIFY(hasSegment(path, QLineF(0, 0, 0, 2)));
    QVERIFY(hasSegment(path, QLineF(25, 0, 25, 2)));

    // Vertical, ticks -20..0: filled -20..-15 and -10..-5 right of the edge;
    // the last interval of an even count stays open.
    QList<QPointF> up{QPointF(0, -2), QPointF(0, -18)};
    // Five ticks give four intervals, counted from the upper end at -20, so the first and third
    // are filled and the one next to node 0 is open.
    const QPainterPath vpath = GvCadItem14_Ruler::makePath(up, 2.0, 5, t, o);
    QVERIFY(vpath.contains(QPointF(1, -17.5)));
    QVERIFY(vpath.contains(QPointF(1, -7.5)));
    QVERIFY(!vpath.contains(QPointF(1, -12.5)));
    QVERIFY(!vpath.contains(QPointF(1, -2.5)));
    QVERIFY(hasSegment(vpath, QLineF(2, 0, 2, -20)));
}

// One ruler gets three sets of nodes in turn, which shows that labels left from one layout do not
// disturb the next.
void TstRuler::labels()
{
    GvCadItem14_Ruler ruler;
    ruler.setTextHeight(2.0);
    const QList<QPointF> h{QPointF(3, 0), QPointF(21, 0)};
    ruler.SetNodes(&h, 1);
    // Distances from the first tick, on the tick points.
    QCOMPARE(visibleLabels(&ruler).size(), 6);
    // The first tick is at 0 here, so distance and x are the same number. The shifted ruler at the
    // end tells them apart.
    for (int x : {0, 5, 10, 15, 20, 25})
        QCOMPARE(labelAt(&ruler, QPointF(x, 0)), QString::number(x));
    // Turned to read upwards: one text height wide on screen.
    QVERIFY(near(visibleLabels(&ruler).first()->sceneBoundingRect().width(), 2.0, 1e-6));

    // Made vertical, the same labels are reused for elevations.
    const QList<QPointF> v{QPointF(0, -2), QPointF(0, -18)};
    // Only five ticks are left, so the sixth label remains in the pool but must be hidden.
    ruler.SetNodes(&v, 1);
    QCOMPARE(visibleLabels(&ruler).size(), 5);
    QCOMPARE(ruler.textItems.size(), 6);
    const double u = 0.5;   // bar width = text height / 4
    // Vertical labels show the negated scene y: the tick at -20 reads 20. They stand at x 0.5, the
    // far side of the bar.
    QCOMPARE(labelAt(&ruler, QPointF(u, -20)), QString("20"));
    QCOMPARE(labelAt(&ruler, QPointF(u, -5)), QString("5"));
    QCOMPARE(labelAt(&ruler, QPointF(u, 0)), QString("0"));
    // These labels lie level, so the text height is now found in the height of the rectangle; for
    // the horizontal ruler it was the width.
    QVERIFY(near(visibleLabels(&ruler).first()->sceneBoundingRect().height(), 2.0, 1e-6));

    // The shifted ruler reads distances from its own first tick.
    const QList<QPointF> shifted{QPointF(-13, 4), QPointF(-1, 4)};
    ruler.SetNodes(&shifted, 1);
    QCOMPARE(labelAt(&ruler, QPointF(-15, 4)), QString("0"));
    // The first tick is at -15, so the one at x 0 is 15 away and reads 15, not 0.
    QCOMPARE(labelAt(&ruler, QPointF(0, 4)), QString("15"));
}

// A step below 1 cannot space the ticks. It is raised to 1, both when it comes from the sheet and
// when the builder is called directly.
void TstRuler::stepClamped()
{
    for (int typed : {0, -5}) {
        GvCadItem14_Ruler ruler;
        ruler.GetProperty()->setPropertyValue_noSignal(kStep, typed);
        ruler.propertyChanged(kStep);
        QCOMPARE(ruler.tickStep, 1);
        // The sheet shows the step used.
        QCOMPARE(ruler.GetProperty()->GetValue(kStep).toInt(), 1);
        const QList<QPointF> n{QPointF(0, 0), QPointF(3, 0)};
        ruler.SetNodes(&n, 1);
        // With step 1 the range 0 to 3 widens to -0.8333 to 3.8333, so four ticks are found and
        // the ends stay.
        QCOMPARE(ruler.tickPoints, pts({QPointF(0, 0), QPointF(1, 0), QPointF(2, 0), QPointF(3, 0)}));
    }
    // A real number is truncated.
    GvCadItem14_Ruler ruler;
    // Truncation and rounding differ for 2.9, so a result of 3 would show that the value was
    // rounded.
    ruler.GetProperty()->setPropertyValue_noSignal(kStep, 2.9);
    ruler.make();
    QCOMPARE(ruler.tickStep, 2);
    // The builder itself takes a step below 1 as 1.
    QList<QPointF> n{QPointF(0, 0), QPointF(3, 0)};
    QList<QPointF> t;
    int o = -1;
    GvCadItem14_Ruler::makePath(n, 1.0, 0, t, o);
    // Step 0 gives the same four ticks as step 1 would.
    QCOMPARE(t.size(), 4);
}

// Each tick has its own label, so the cap also limits how many text items a mistyped step can
// create. The ruler is shortened to the last tick kept, rather than drawn at full length with
// ticks missing.
void TstRuler::longRulerCapped()
{
    QCOMPARE(GvCadItem14_Ruler::maxTicks, 1000);
    // Step 1 over ten million units: 1000 ticks counted from node 0.
    GvCadItem14_Ruler ruler;
    ruler.GetProperty()->setPropertyValue_noSignal(kStep, 1);
    const QList<QPointF> h{QPointF(0, 0), QPointF(1e7, 0)};
    ruler.SetNodes(&h, 1);
    QCOMPARE(ruler.tickPoints.size(), 1000);
    QCOMPARE(ruler.tickPoints.first(), QPointF(0, 0));
    QCOMPARE(ruler.tickPoints.last(), QPointF(999, 0));
    // Node 1 moves from ten million to 999, because the count starts with the tick at 0.
    QCOMPARE(ruler.nodes, pts({QPointF(0, 0), QPointF(999, 0)}));
    QCOMPARE(visibleLabels(&ruler).size(), 1000);
    // The shortened ruler must stay as it is: 999 widened by 0.8333 does not reach 1000, so no
    // tick is added.
    ruler.make();
    QCOMPARE(ruler.nodes, pts({QPointF(0, 0), QPointF(999, 0)}));

    // Vertical: node 0 is the lower end, the ticks go up from it.
    const QList<QPointF> v{QPointF(0, 0), QPointF(0, -1e7)};
    ruler.SetNodes(&v, 1);
    QCOMPARE(ruler.tickPoints.size(), 1000);
    QCOMPARE(ruler.nodes[0].y(), 0.0);
    // Upwards is negative y, so the thousandth tick lies at -999. The cut falls at the upper end
    // although the tick list begins there, which keeps node 0 in place.
    QCOMPARE(ruler.nodes[1].y(), -999.0);
    QCOMPARE(visibleLabels(&ruler).size(), 1000);
    QCOMPARE(labelAt(&ruler, QPointF(ruler.rulerWidth, -999)), QString("999"));

    // Exactly the cap is not cut.
    QList<QPointF> n{QPointF(0, 0), QPointF(999, 0)};
    QList<QPointF> t;
    int o = -1;
    // 0 to 999 holds 1000 multiples of 1, the largest ruler that is not shortened.
    GvCadItem14_Ruler::makePath(n, 1.0, 1, t, o);
    QCOMPARE(t.size(), 1000);
    QCOMPARE(n[1], QPointF(999, 0));
}

// Checks coordinates on which the search for multiples could run forever or fail. Bad input has to
// give an empty path and no ticks, and must leave the nodes untouched.
void TstRuler::farOrBrokenCoordinates()
{
    QList<QPointF> t;
    int o = -1;
    // Too large for neighbouring multiples to differ: ends, with few ticks.
    QList<QPointF> far{QPointF(1e300, 0), QPointF(2e300, 0)};
    GvCadItem14_Ruler::makePath(far, 1.0, 1, t, o);
    QVERIFY(t.size() <= GvCadItem14_Ruler::maxTicks);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // One point is broken in x and the other in y, so both coordinates have to be tested for being
    // finite.
    for (const QPointF bad : {QPointF(nan, 0), QPointF(0, inf)}) {
        QList<QPointF> n{QPointF(1, 1), bad};
        const QPainterPath path = GvCadItem14_Ruler::makePath(n, 1.0, 5, t, o);
        QVERIFY(path.isEmpty());
        // The list is passed on from call to call, so makePath() has to empty it itself.
        QVERIFY(t.isEmpty());
        QCOMPARE(n[0], QPointF(1, 1));
    }
    QList<QPointF> one{QPointF(1, 1)};
    QVERIFY(GvCadItem14_Ruler::makePath(one, 1.0, 5, t, o).isEmpty());

    GvCadItem14_Ruler ruler;
    // The item takes a single node without failing, but shows no ticks or labels.
    ruler.SetNodes(&one, 1);
    QVERIFY(ruler.tickPoints.isEmpty());
    QVERIFY(visibleLabels(&ruler).isEmpty());
}

// The bar is a quarter of the text height wide, so an edit to 4 gives a width of 1. The edit alone
// has to rebuild everything that depends on it: the ticks move to x 1, the labels grow and the far
// edge shifts.
void TstRuler::textHeight()
{
    GvCadItem14_Ruler ruler;
    const QList<QPointF> v{QPointF(0, -2), QPointF(0, -18)};
    ruler.SetNodes(&v, 1);
    ruler.GetProperty()->setPropertyValue_noSignal(kHeight, 4.0);
    ruler.propertyChanged(kHeight);
    QCOMPARE(ruler.rulerWidth, 1.0);
    QCOMPARE(ruler.tickPoints.first(), QPointF(1.0, -20));
    QVERIFY(near(visibleLabels(&ruler).first()->sceneBoundingRect().height(), 4.0, 1e-6));
    QVERIFY(hasSegment(ruler.path, QLineF(1, 0, 1, -20)));
}

// Follows a ruler from the first click to a finished drag. The nodes move to ticks only when
// drawing or dragging is completed; until then just the shown path does.
void TstRuler::nodeInputAndDrag()
{
    GvCadItem14_Ruler ruler;
    QCOMPARE(ruler.GetType(), 14);
    QCOMPARE(ruler.GetTypeName(), QString::fromUtf8("标尺"));
    QCOMPARE(ruler.GetProperty()->GetValue(kStep).toInt(), 5);
    QVERIFY(!ruler.Drawing_AddNode(3, 0));
    QVERIFY(!ruler.Drawing_AddNode(3, 0));
    QCOMPARE(ruler.nodes.size(), 1);
    QPointF mouse(21, 0);
    ruler.drawing(mouse);
    // The preview already runs over full steps: with the mouse at 21 it reaches 25.
    QVERIFY(hasSegment(ruler.path, QLineF(0, 0, 25, 0)));
    QVERIFY(visibleLabels(&ruler).isEmpty());   // no labels while drawing
    QVERIFY(ruler.Drawing_AddNode(21, 0));
    QVERIFY(ruler.drawComplete());
    // Clicked at 3 and 21, the stored nodes become 0 and 25, the same range the preview showed.
    QCOMPARE(ruler.nodes, pts({QPointF(0, 0), QPointF(25, 0)}));

    // A drop onto the other node is ignored.
    ruler.draging(1, QPointF(0, 0));
    // Both nodes on one point would leave the ruler without a direction, so not even a preview is
    // started.
    QVERIFY(!ruler.previewing);
    ruler.dragComplete(1, QPointF(0, 0));
    QCOMPARE(ruler.nodes, pts({QPointF(0, 0), QPointF(25, 0)}));

    ruler.draging(1, QPointF(33, 0));
    QVERIFY(ruler.previewing);
    // 33 widens to 37.1667, and the last multiple of 5 below that is 35. Node 0 stays at 0.
    QVERIFY(hasSegment(ruler.previewPath, QLineF(0, 0, 35, 0)));
    QCOMPARE(ruler.nodes, pts({QPointF(0, 0), QPointF(25, 0)}));
    ruler.dragComplete(1, QPointF(33, 0));
    QVERIFY(!ruler.previewing);
    QCOMPARE(ruler.nodes, pts({QPointF(0, 0), QPointF(35, 0)}));
    // 0 to 35 in steps of 5 makes eight ticks, two more than before the drag, so the label pool
    // has to grow.
    QCOMPARE(visibleLabels(&ruler).size(), 8);
}

GV_TEST_CLASS(TstRuler)

// ---------------------------------------------------------------------------
// Records and registration

class TstAnnotationRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void registered();
    void roundTrip();
    void truncatedRecord_data();
    void truncatedRecord();
    void treeRoundTrip();
};

void TstAnnotationRecords::initTestCase()
{
    options::create();
}

// Both ways of creating an item must give the right type. newItem() also gets a text, which these
// two types do not need and must accept. The caller owns the result, hence the unique_ptr.
void TstAnnotationRecords::registered()
{
    for (int type : {13, 14}) {
        QVERIFY(GvCadItemRegistry::isRegistered(type));
        std::unique_ptr<GvCadItem> item(GvCadItemRegistry::create(type, QString()));
        QVERIFY(item);
        QCOMPARE(item->GetType(), type);
        std::unique_ptr<GvCadItem> made(GvCadItems::newItem(type, QString("ignored")));
        QVERIFY(made);
        QCOMPARE(made->GetType(), type);
    }
}

// Writes each item, reads it into a new one and compares. Comparing the bytes of a second writing
// covers stored values that are not looked at one by one.
void TstAnnotationRecords::roundTrip()
{
    GvCadItem13_Level level;
    level.GetProperty()->setPropertyValue_noSignal(kWord, QString::fromUtf8("水位"));
    level.setTextHeight(3.0);
    const QList<QPointF> ln{QPointF(1, -8.25), QPointF(6, 0)};
    level.SetNodes(&ln, 1);
    std::unique_ptr<GvCadItem> l2(GvCadItemRegistry::create(13));
    QVERIFY(l2->fromByteArray(level.toByteArray()));
    // Labels and ticks are checked only after make(), which derives them from the nodes and the
    // sheet just read.
    l2->make();
    QCOMPARE(l2->nodes, level.nodes);
    QCOMPARE(l2->textItems.first()->toPlainText(), QString::fromUtf8("8.25,水位"));
    QCOMPARE(l2->toByteArray(), level.toByteArray());

    GvCadItem14_Ruler ruler;
    ruler.GetProperty()->setPropertyValue_noSignal(kStep, 2);
    const QList<QPointF> rn{QPointF(0, 0), QPointF(0, -7)};
    // With step 2 the range 0 to -7 grows to 1.6667 and -8.6667, so the ruler is stored with its
    // ends at 0 and -8. Made again after reading, it must keep them.
    ruler.SetNodes(&rn, 1);
    std::unique_ptr<GvCadItem> r2(GvCadItemRegistry::create(14));
    QVERIFY(r2->fromByteArray(ruler.toByteArray()));
    r2->make();
    // The cast relies on type 14 creating this class.
    auto* rr = static_cast<GvCadItem14_Ruler*>(r2.get());
    QCOMPARE(rr->tickStep, 2);
    QCOMPARE(rr->nodes, ruler.nodes);
    QCOMPARE(rr->tickPoints, ruler.tickPoints);
    QCOMPARE(r2->toByteArray(), ruler.toByteArray());
}

// One cut leaves only the very last value incomplete, the other removes enough to end inside the
// property sheet.
void TstAnnotationRecords::truncatedRecord_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("cut");   // bytes removed from the end
    QTest::newRow("level, last byte") << 13 << 1;
    QTest::newRow("level, into the sheet") << 13 << 40;
    QTest::newRow("ruler, last byte") << 14 << 1;
    QTest::newRow("ruler, into the sheet") << 14 << 40;
}

void TstAnnotationRecords::truncatedRecord()
{
    QFETCH(int, type);
    QFETCH(int, cut);
    std::unique_ptr<GvCadItem> source(GvCadItemRegistry::create(type));
    QVERIFY(source);
    const QList<QPointF> n{QPointF(0, 0), QPointF(12, -3)};
    source->SetNodes(&n, 1);
    const QByteArray bytes = source->toByteArray();

    std::unique_ptr<GvCadItem> reader(GvCadItemRegistry::create(type));
    // A record that ends too early must be reported as failed, not filled up with defaults in
    // silence.
    QVERIFY(!reader->fromByteArray(bytes.left(bytes.size() - cut)));
    reader->make();   // what was read must still rebuild
    // The same reader is used again, so whatever the failed attempt left behind must not spoil a
    // complete record.
    QVERIFY(reader->fromByteArray(bytes));
    reader->make();
    QCOMPARE(reader->nodes, source->nodes);
}

// Saves a scene in which the ruler is a child of the level mark and reads it into a second scene.
// The nesting has to survive as well as the items.
void TstAnnotationRecords::treeRoundTrip()
{
    QGraphicsScene scene(0, 0, 400, 300);
    auto* level = new GvCadItem13_Level();
    const QList<QPointF> ln{QPointF(0, -4), QPointF(5, -4)};
    level->SetNodes(&ln, 1);
    auto* ruler = new GvCadItem14_Ruler();
    const QList<QPointF> rn{QPointF(3, 0), QPointF(21, 0)};
    ruler->SetNodes(&rn, 1);
    level->setChild(ruler);
    scene.addItem(level);

    const QByteArray bytes = sceneBytes(&scene);
    QGraphicsScene other(0, 0, 400, 300);
    {
        GvByteStream s(bytes);
        QString error;
        // The reader's own message is printed when the reading fails.
        QVERIFY2(GvCadItemTree::scene_streamRead(&other, &s, &error), qPrintable(error));
    }
    const QList<GvCadItem*> tops = GvCadItemTree::scene_topItems(&other);
    // A single top item shows that the ruler did not come back as a sibling of the mark.
    QCOMPARE(tops.size(), 1);
    QCOMPARE(tops.first()->GetType(), 13);
    QCOMPARE(tops.first()->textItems.first()->toPlainText(), QString("4.00"));
    const QList<GvCadItem*> kids = GvCadItemTree::item_childItems(tops.first());
    QCOMPARE(kids.size(), 1);
    QCOMPARE(kids.first()->GetType(), 14);
    // The child was rebuilt too: 3 to 21 in the default step of 5 gives six ticks, from 0 to 25.
    QCOMPARE(static_cast<GvCadItem14_Ruler*>(kids.first())->tickPoints.size(), 6);
}

GV_TEST_CLASS(TstAnnotationRecords)

// ---------------------------------------------------------------------------
// Retaining-wall dimension set

namespace {

// A wall as the dimension set sees it: an outline and a label pool.
class DimWall : public GvCadItem
{
public:
    // The base item is complete when dims is constructed, so dims can already add its labels to
    // this item; marks() finds twelve of them before any node is set.
    DimWall()
        : dims(this)
    {
        itemType = 50;
    }
    void make() override
    {
        // makePath() returns the lines and fills the labels in the same pass. It uses textHeight
        // as it is at that moment, so the tests set the height before SetNodes().
        path = dims.makePath(nodes, textHeight);
        setPath(path);
    }
    void drawing(QPointF&) override {}
    void makeProperty() override {}

    GvWallDims dims;
};

// Height 10 (node 0 to node 7); with text height 15 every mark has size 10.
QList<QPointF> wallOutline(double k = 1.0)
{
    // Up is negative, so the base of the wall lies at y 0 and its top at y -10. The checks refer
    // to these points by their index, so their order must not change.
    const QList<QPointF> base{QPointF(0, 0),  QPointF(2, 0),   QPointF(8, 0),
                              QPointF(8, -2), QPointF(5, -2),  QPointF(5, -6),
                              QPointF(4, -10), QPointF(3, -10), QPointF(2, -4),
                              QPointF(1, -3), QPointF(0, -1)};
    QList<QPointF> out;
    // Scaling from the origin keeps node 0 where it is, and each length grows by k.
    for (const QPointF& p : base)
        out << p * k;
    return out;
}

// Hidden labels keep their place in the list, because each index belongs to one fixed dimension.
QStringList labelTexts(GvCadItem* item)
{
    QStringList out;
    for (QGraphicsTextItem* t : std::as_const(item->textItems))
        out << (t->isVisibleTo(item) ? t->toPlainText() : QStringLiteral("<hidden>"));
    return out;
}

} // namespace

class TstWallDims : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void marks();
    void lines();
    void scalesWithHeight();
    void degenerate_data();
    void degenerate();
    void freeFunctions();
};

void TstWallDims::initTestCase()
{
    options::create();
}

// Checks values and places of all kinds of label: widths, heights and levels. For example, nodes 7
// and 10 lie at y -10 and -1, so label 5 reads 9.00.
void TstWallDims::marks()
{
    DimWall wall;
    QCOMPARE(wall.textItems.size(), 12);
    wall.textHeight = 15;
    const QList<QPointF> n = wallOutline();
    wall.SetNodes(&n, 1);
    // Widths 0-1, 1-4, 4-2, 6-7; heights 0-10, 7-10, 8-9, 5-6; width 8-9;
    // elevations of nodes 10, 7 and 3.
    QCOMPARE(labelTexts(&wall),
             QStringList({"2.00", "3.00", "3.00", "1.00", "1.00", "9.00", "1.00", "4.00", "1.00",
                          "1.00", "10.00", "2.00"}));
    // Horizontal values centred on their dimension line, which runs
    // 1.3 sizes below the lowest of nodes 0-2.
    const QRectF w0 = wall.textItems[0]->sceneBoundingRect();
    // Nodes 0 and 1 are at x 0 and 2, so the middle is 1.
    QVERIFY2(near(w0.center().x(), 1.0, 1e-6), qPrintable(QString::number(w0.center().x())));
    QVERIFY(near(w0.height(), 10.0, 1e-6));
    // Vertical values read upwards, centred on their span.
    const QRectF h5 = wall.textItems[5]->sceneBoundingRect();
    // Halfway between -10 and -1 is -5.5. The text is turned, so its height of 10 is found in the
    // width of the rectangle.
    QVERIFY(near(h5.center().y(), -5.5, 1e-6));
    QVERIFY(near(h5.width(), 10.0, 1e-6));
    // Level labels half a size beyond the leader's far end.
    QVERIFY(nearPt(wall.textItems[9]->pos(), QPointF(-55, -1)));
    // The label stands 5 to the right of the tip whichever way the leader runs: -60 + 5 is -55 for
    // mark 9, and 58 + 5 is 63 here.
    QVERIFY(nearPt(wall.textItems[11]->pos(), QPointF(63, -2)));
}

// With mark size 10, a dimension line keeps 13 away from the wall. To the right of node 5 at x 5
// that gives 18, and below the base at y 0 it gives 13.
void TstWallDims::lines()
{
    DimWall wall;
    wall.textHeight = 15;
    const QList<QPointF> n = wallOutline();
    wall.SetNodes(&n, 1);
    // Dimension 0: line y = 13 from x 0 to 2; extension lines start 2
    // (size / 5) off the node and end 2 beyond the line.
    QVERIFY(hasSegment(wall.path, QLineF(0, 13, 2, 13)));
    // The gap of 2 starts the extension line at y 2, and the overrun of 2 ends it at 13 + 2 = 15.
    QVERIFY(hasSegment(wall.path, QLineF(0, 2, 0, 15)));
    // Dimension 1 starts its second extension line at y of node 4 + b = -1.
    QVERIFY(hasSegment(wall.path, QLineF(5, 1, 5, 15)));
    // Dimension 7: right of node 5 at x = 18.
    QVERIFY(hasSegment(wall.path, QLineF(18, -6, 18, -10)));
    // Level mark 9: leader from x -30 to -60 at y -1, triangle 6.6 wide.
    QVERIFY(hasSegment(wall.path, QLineF(-30, -1, -60, -1)));
    // The tip is at x -60, so the upper side reaches 3.3 to either side of it, and it lies 5.28
    // above the level of -1.
    QVERIFY(hasSegment(wall.path, QLineF(-63.3, -6.28, -56.7, -6.28), 1e-9));
    // Level mark 11 runs to the right.
    QVERIFY(hasSegment(wall.path, QLineF(28, -2, 58, -2)));
}

// The wall is twice as large while textHeight stays at 15, yet the marks double too. Their size
// follows the height of the wall, so the drawing keeps its proportions.
void TstWallDims::scalesWithHeight()
{
    DimWall wall;
    wall.textHeight = 15;
    const QList<QPointF> twice = wallOutline(2.0);
    wall.SetNodes(&twice, 1);
    QCOMPARE(labelTexts(&wall),
             QStringList({"4.00", "6.00", "6.00", "2.00", "2.00", "18.00", "2.00", "8.00", "2.00",
                          "2.00", "20.00", "4.00"}));
    QVERIFY(near(wall.textItems[0]->sceneBoundingRect().height(), 20.0, 1e-6));
    // Offsets double: the dimension line lies 26 below node 0.
    QVERIFY(hasSegment(wall.path, QLineF(0, 26, 4, 26)));
    // A fifth of size 20 is 4, which gives the gap at the start and the overrun from 26 to 30.
    QVERIFY(hasSegment(wall.path, QLineF(0, 4, 0, 30)));
}

// Puts nodes 8 and 9 on one level and then on one vertical, so that exactly one of their two
// dimensions has no length.
void TstWallDims::degenerate_data()
{
    QTest::addColumn<QPointF>("n8");
    QTest::addColumn<QPointF>("n9");
    QTest::addColumn<int>("hidden");
    // This line has no length and only carries a coordinate: its x counts for the vertical
    // dimension, its y for the horizontal one.
    QTest::addColumn<QLineF>("absent");
    // Same y: no vertical dimension 8-9 at x = 1 - 13 = -12.
    QTest::newRow("nodes 8 and 9 level") << QPointF(2, -4) << QPointF(1, -4) << 6
                                         << QLineF(-12, -4, -12, -4);
    // Same x: no horizontal dimension 8-9 at y = -4 - 13 = -17.
    QTest::newRow("nodes 8 and 9 plumb") << QPointF(1, -4) << QPointF(1, -3) << 8
                                         << QLineF(1, -17, 1, -17);
}

// A dimension without length must vanish, lines and label alike, while the other eleven stay. The
// test then repairs the outline on the same item.
void TstWallDims::degenerate()
{
    QFETCH(QPointF, n8);
    QFETCH(QPointF, n9);
    QFETCH(int, hidden);
    QFETCH(QLineF, absent);
    DimWall wall;
    wall.textHeight = 15;
    QList<QPointF> n = wallOutline();
    n[8] = n8;
    n[9] = n9;
    wall.SetNodes(&n, 1);
    QVERIFY(!wall.textItems[hidden]->isVisibleTo(&wall));
    // The hidden label is still moved to the first of the two nodes, so it does not keep an old
    // position.
    QVERIFY(nearPt(wall.textItems[hidden]->pos(), n8));
    for (int k = 0; k < 12; ++k) {
        if (k != hidden)
            QVERIFY2(wall.textItems[k]->isVisibleTo(&wall), qPrintable(QString::number(k)));
    }
    // No line of that dimension passes its position.
    for (const QLineF& l : segments(wall.path)) {
        // Label 6 belongs to the height between nodes 8 and 9, so its line would be recognised by
        // x; label 8 belongs to their width and is recognised by y.
        const bool vertical = hidden == 6;
        if (vertical)
            QVERIFY(!(near(l.x1(), absent.x1()) && near(l.x2(), absent.x1())));
        else
            QVERIFY(!(near(l.y1(), absent.y1()) && near(l.y2(), absent.y1())));
    }

    // Mended, the label shows again.
    const QList<QPointF> good = wallOutline();
    // Hiding must not be permanent: a label is shown again as soon as its dimension has a length.
    wall.SetNodes(&good, 1);
    QVERIFY(wall.textItems[hidden]->isVisibleTo(&wall));
    QCOMPARE(wall.textItems[hidden]->toPlainText(), QString("1.00"));
}

// Calls the builders without a wall, all with one label, so each call also has to undo what the
// one before did to it. The label has no parent, so isVisible() gives its own state.
void TstWallDims::freeFunctions()
{
    QGraphicsTextItem label;
    // Equal x: nothing drawn, the label hidden at the first point.
    QVERIFY(wallDimHorizontal(QPointF(3, 1), QPointF(3, 9), 1, 9, 20, &label, 2).isEmpty());
    QVERIFY(!label.isVisible());
    QCOMPARE(label.pos(), QPointF(3, 1));
    QVERIFY(wallDimVertical(QPointF(1, 4), QPointF(7, 4), 1, 7, -5, &label, 2).isEmpty());
    QVERIFY(!label.isVisible());

    // The points lie at 4 and -2.5, and the label shows the distance as a positive 6.50. The
    // dimension line stands at x -5.
    const QPainterPath v = wallDimVertical(QPointF(1, 4), QPointF(7, -2.5), 0, 0, -5, &label, 2);
    QVERIFY(label.isVisible());
    QCOMPARE(label.toPlainText(), QString("6.50"));
    QVERIFY(hasSegment(v, QLineF(-5, 4, -5, -2.5)));

    // The leader runs from x 0 to 4 at y -12.5. Half of size 2 places the label at x 5.
    const QPainterPath m = wallDimLevelMark(0, -12.5, 4, &label, 2);
    QCOMPARE(label.toPlainText(), QString("12.50"));
    QVERIFY(nearPt(label.pos(), QPointF(5, -12.5)));
    QVERIFY(hasSegment(m, QLineF(0, -12.5, 4, -12.5)));
    // Only the label matters here: level 0 must read without a minus sign.
    wallDimLevelMark(0, 0, 4, &label, 2);
    QCOMPARE(label.toPlainText(), QString("0.00"));
}

GV_TEST_CLASS(TstWallDims)

#include "tst_annotations.moc"
