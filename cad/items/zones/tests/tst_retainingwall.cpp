// The gravity retaining wall: its outline from two corners, the drag rule
// and the limits of every handle, typed dimension values with undo, the
// dimension set on the real wall, records, output and a picture.
#include "gvcaditem50_retainingwall.h"
#include "gvcaditemregistry.h"
#include "gvcaditems.h"
#include "gvcadundo.h"
#include "gvdoubleinputdialog.h"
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
#include <QtTest>

#include <memory>
#include <utility>

using namespace itemtest;
using namespace analysistest;

namespace {

using Wall = GvCadItem50_RetainingWall;
using Moves = QList<std::pair<int, QPointF>>;

// Drives the gravity retaining wall item through its own entry points and compares nodes, handles,
// labels, paths and record bytes with worked numbers. The wall is a closed outline of twelve
// points, the last equal to the first, and most checks start from one reference wall 10 wide and 5
// high. Handles and labels follow from the nodes, so the tests change the nodes and then look at
// what was rebuilt. Clicks on a dimension text go through a message box hook whose state sits in
// namespace variables and is partly reset after each test. Screen y grows downwards, so a level
// reads as minus y.
const QString kShowDims = QString::fromUtf8("显示尺寸");

// The wall of corners (0, 0) and (10, -5): 10 wide, 5 high.
QList<QPointF> wallA()
{
    // P0 to P2 is the base bottom, P3 to P4 the heel top, P4 to P5 the sloping back face, P6 to P7
    // the crest, P7 to P8 the front face, P8 to P9 the chamfer. In shares of the width, P1 lies at
    // 0.1, P7 at 0.2, P5 and P6 at 0.35 and P4 at 0.9; in shares of the height, the slab is 0.12,
    // P8 sits at 0.32 and P5 at 0.8.
    return {QPointF(0, 0),    QPointF(1, 0),    QPointF(10, 0),  QPointF(10, -0.6),
            QPointF(9, -0.6), QPointF(3.5, -4), QPointF(3.5, -5), QPointF(2, -5),
            QPointF(2, -1.6), QPointF(1, -0.6), QPointF(0, -0.6), QPointF(0, 0)};
}

// The same outline with some nodes put elsewhere.
QList<QPointF> placed(QList<QPointF> n, const Moves& moves)
{
    // The list came in by value, so the caller's outline stays as it was. P11 repeats P0 but is
    // not moved along with it here: a case that moves node 0 must list node 11 as well.
    for (const auto& m : moves)
        n[m.first] = m.second;
    return n;
}

bool sameNodes(const QList<QPointF>& a, const QList<QPointF>& b, double tol = 1e-9)
{
    // Lists of different length are unequal at once; this also keeps the loop below from indexing
    // past the end of the shorter one.
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (!nearPt(a[i], b[i], tol))
            return false;
    }
    return true;
}

QString listed(const QList<QPointF>& n)
{
    // Gives a failing check the actual points, since a bare false from sameNodes does not tell
    // which node is off.
    QStringList s;
    for (const QPointF& p : n)
        s << str(p);
    return s.join(' ');
}

std::unique_ptr<Wall> makeWall(const QList<QPointF>& nodes = wallA())
{
    auto wall = std::make_unique<Wall>();
    // Two points are taken as corners and grown into an outline, twelve are taken as the outline
    // itself, so one helper serves both kinds of caller. The second argument 1 keeps y as given;
    // setNodes() shows what -1 does.
    wall->SetNodes(&nodes, 1);
    return wall;
}

double labelValue(const Wall& wall, int k)
{
    // Reads the number as displayed, with the two decimals of the label, so it is as exact as the
    // text and not as the nodes. Text k must exist, as at() asserts its index.
    return wall.textItems.at(k)->toPlainText().toDouble();
}

// Answers the number dialog with `typed`, or cancels it.
namespace dialog {
// Not reset by cleanup(), so a test has to set it before it clicks a text.
double typed = 0;
bool accept = true;
int calls = 0;
double shown = 0;
int answer(QDialog* d)
{
    // Counted before the type is checked, so a dialog of any other kind also shows up in the count
    // and does not go unnoticed.
    ++calls;
    auto* input = qobject_cast<GvDoubleInputDialog*>(d);
    if (!input)
        return QDialog::Rejected;
    // The offered value has to be read before setValue() overwrites it on the next line.
    shown = input->value();
    // The value is put in even when the answer will be a cancel. A caller that took the number
    // without looking at the result code would then change the wall and be caught.
    input->setValue(typed);
    return accept ? QDialog::Accepted : QDialog::Rejected;
}
} // namespace dialog

} // namespace

// Qt Test runs the private slots in the order declared here. A slot whose name ends in _data fills
// a table, and the slot without that ending runs once for each row of it.
class TstRetainingWall : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void construction();
    void outlineFromCorners_data();
    void outlineFromCorners();
    void handlesEdgesAndStacking();
    void drag_data();
    void drag();
    void dragPreviewAndAbandon();
    void dragRuleEdgeCases();
    void dimensionTexts();
    void textEdit_data();
    void textEdit();
    void textEditRaisesWall();
    void textEditThatChangesNothing();
    void dimensionsScaleWithWall();
    void degenerateDimensionsHidden_data();
    void degenerateDimensionsHidden();
    void moveWithTwoArguments();
    void transforms();
    void setNodes();
    void output();
    void picture();
};

void TstRetainingWall::initTestCase()
{
    // Qt Test calls this once before the first test of the class, so the options exist before a
    // wall is built. The record tests do the same for themselves and do not depend on this class
    // having run.
    options::create();
}

void TstRetainingWall::cleanup()
{
    // Runs after each test and each data row, also when a check has failed and left the test
    // early. Without it the hook and the call count would leak into the next row, where textEdit()
    // expects exactly one call.
    GvMsg::setBoxHook(nullptr);
    dialog::calls = 0;
    dialog::accept = true;
}

void TstRetainingWall::construction()
{
    Wall wall;
    QCOMPARE(wall.GetType(), 50);
    QCOMPARE(wall.GetTypeName(), QString::fromUtf8("重力式挡土墙"));
    QCOMPARE(wall.GetProperty()->GetTableName(), QString::fromUtf8("重力式挡土墙"));
    // Two is the number of corners to be picked while drawing; the finished wall holds twelve
    // nodes.
    QCOMPARE(wall.minNodes, 2);
    QCOMPARE(wall.maxNodes, 2);
    QCOMPARE(wall.textHeight, 1.0);
    QVERIFY(wall.showDimensions);
    QCOMPARE(wall.editedText, -1);
    QCOMPARE(wall.textItems.size(), 12);
    QCOMPARE(wall.GetTextItems(), &wall.textItems);
    // One entry for each of the eleven handles. Set beside the drag cases, 0 falls on handles that
    // slide sideways, 1 on those that go up and down, 2 on the heel handle that does either, 10 on
    // the one that moves the wall and 11 on the one that scales it.
    QCOMPARE(QList<int>(std::begin(wall.handleRules), std::end(wall.handleRules)),
             QList<int>({0, 1, 2, 0, 1, 0, 1, 0, 1, 10, 11}));

    const PropertyData* p = wall.GetProperty();
    const auto u = [](const char* s) { return QString::fromUtf8(s); };
    QCOMPARE(sheetNames(p), QStringList({u("显示"), u("层名"), u("线宽"), u("透明"), u("文字颜色"),
                                         u("字高"), u("显示尺寸"), u("计算"), u("加载步"),
                                         u("材料名")}));
    // Runs parallel to the names above: the two -1 entries fall on the headings 显示 and 计算.
    QCOMPARE(sheetTypes(p), QList<int>({-1, 11, 2, 2, 1, 4, 6, -1, 2, 9}));
    QCOMPARE(p->GetValue(u("层名")).toString(), QString("0"));
    QCOMPARE(p->GetValue(u("线宽")).toInt(), wall.lineWidth);
    QCOMPARE(p->GetValue(u("透明")).toInt(), wall.transparency);
    QCOMPARE(p->GetValue(u("文字颜色")).value<QColor>(), wall.textColor);
    QCOMPARE(p->GetValue(u("字高")).toDouble(), 1.0);
    QCOMPARE(p->GetValue(kShowDims).toBool(), true);
    QCOMPARE(p->GetValue(u("加载步")).toInt(), 0);
    QCOMPARE(p->GetValue(u("材料名")).toString(), QString());
    // Heading rows hold no value and are left out; the remaining rows must be both shown and open
    // to editing.
    for (int i = 0; i < p->count(); ++i) {
        if (!p->isGroupName(i))
            QVERIFY(p->isEditable(i) && p->isVisible(i));
    }

    // The factory makes it, whatever text it is handed.
    std::unique_ptr<GvCadItem> made(GvCadItems::newItem(50, QStringLiteral("x")));
    QVERIFY(made);
    QCOMPARE(QString(made->metaObject()->className()), QStringLiteral("GvCadItem50_RetainingWall"));
}

void TstRetainingWall::outlineFromCorners_data()
{
    // The three orders of picking describe the same rectangle, x from 0 to 10 and y from -5 to 0,
    // so a single expected outline serves all rows.
    QTest::addColumn<QPointF>("first");
    QTest::addColumn<QPointF>("second");
    QTest::newRow("lower left, then upper right") << QPointF(0, 0) << QPointF(10, -5);
    QTest::newRow("upper right, then lower left") << QPointF(10, -5) << QPointF(0, 0);
    QTest::newRow("upper left, then lower right") << QPointF(0, -5) << QPointF(10, 0);
}

void TstRetainingWall::outlineFromCorners()
{
    QFETCH(QPointF, first);
    QFETCH(QPointF, second);
    Wall wall;
    QVERIFY(!wall.drawComplete());
    // False means the wall still wants another corner; the call with the second corner further
    // down returns true.
    QVERIFY(!wall.Drawing_AddNode(first.x(), first.y()));
    // A second corner on the first is refused.
    QVERIFY(!wall.Drawing_AddNode(first.x() + 0.000001, first.y()));
    QVERIFY(!wall.drawComplete());
    // drawing() takes its point by non-const reference, so it needs a variable of its own and
    // cannot be given the fetched value directly as a temporary.
    QPointF mouse = second;
    // The checks that follow call path() through QGraphicsPathItem because the wall has a data
    // member of the same name, which hides the Qt function.
    wall.drawing(mouse);
    // The rubber band is the wall with its dimension lines.
    QVERIFY(hasSegment(wall.QGraphicsPathItem::path(), QLineF(QPointF(2, -1.6), QPointF(2, -5)), 1e-9));
    QCOMPARE(labelTexts(&wall).value(3), QString("1.50"));
    // The rubber band must not store its outline: the first corner alone remains, the refused
    // second one having left nothing behind either.
    QCOMPARE(wall.nodes.size(), 1);

    QVERIFY(wall.Drawing_AddNode(second.x(), second.y()));
    QVERIFY(wall.drawComplete());
    // P1 = (1, 0), P4 = (9, -0.6), P5 = (3.5, -4), P8 = (2, -1.6), P11 = P0.
    QVERIFY2(sameNodes(wall.nodes, wallA()), qPrintable(listed(wall.nodes)));
    // Compared without the tolerance of sameNodes, since the closing point has to be a copy of the
    // first and not a nearby result of its own sum.
    QCOMPARE(wall.nodes.first(), wall.nodes.last());
    QVERIFY(!wall.previewing);
    QCOMPARE(wall.handles.size(), 11);
}

void TstRetainingWall::handlesEdgesAndStacking()
{
    auto wall = makeWall();
    // Handles 0, 1, 2, 5, 6 and 7 sit in the middle of an edge, for example 1 at x (1 + 10) / 2 =
    // 5.5. Handles 3, 4, 8 and 9 sit on P4, P5, P8 and P9. Handle 10 lies at the right end of the
    // base, 0.4 above the crest.
    const QList<QPointF> expected{QPointF(0, -0.3),  QPointF(5.5, 0),   QPointF(10, -0.3),
                                  QPointF(9, -0.6),  QPointF(3.5, -4),  QPointF(3.5, -4.5),
                                  QPointF(2.75, -5), QPointF(2, -3.3),  QPointF(2, -1.6),
                                  QPointF(1, -0.6),  QPointF(10, -5.4)};
    QVERIFY2(sameNodes(wall->handles, expected), qPrintable(listed(wall->handles)));
    QCOMPARE(wall->GetDragNodes(), &wall->handles);

    // Twelve nodes give eleven edges because the closing point is stored; no extra edge from last
    // to first is wanted.
    QCOMPARE(wall->edges.size(), 11);
    for (int i = 0; i < 11; ++i)
        QCOMPARE(wall->edges[i], QLineF(wall->nodes[i], wall->nodes[i + 1]));
    // The joint between base slab and stem is part of the outline.
    QVERIFY(hasSegment(wall->path, QLineF(QPointF(1, -0.6), QPointF(9, -0.6))));
    // Stacked by area: the slab 10 x 0.6 and the stem in three bands
    // (y 0.6-1.6: 6.6912, 1.6-4: 8.2588, 4-5: 1.5), 22.45 in all.
    QVERIFY2(near(wall->zValue(), -22.45, 1e-9), qPrintable(QString::number(wall->zValue(), 'g', 17)));

    // A smaller wall lies above.
    auto small = makeWall({QPointF(0, 0), QPointF(2, -1)});
    // Z is minus the area, so a small wall inside a large one stays on top. This one is a fifth of
    // the size both ways, so its area is 22.45 x 0.04 = 0.898 and its z about -0.9.
    QVERIFY(small->zValue() > wall->zValue());
}

void TstRetainingWall::drag_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPointF>("offset");   // pointer - handle
    QTest::addColumn<QList<QPointF>>("nodes");

    const QList<QPointF> a = wallA();
    // The toe handle uses the sideways part of the offset; the 7 downwards is dropped. P0, P10 and
    // the closing P11 go together, or the outline would come open.
    QTest::newRow("0: toe face out") << 0 << QPointF(-3, 7)
                                     << placed(a, {{0, {-3, 0}}, {10, {-3, -0.6}}, {11, {-3, 0}}});
    // Asked to go to x 5, the face is held at x 1, where P9 stands; further on, the toe top would
    // turn back on itself.
    QTest::newRow("0: toe face stops at the x of P9") << 0 << QPointF(5, 0)
                                     << placed(a, {{0, {1, 0}}, {10, {1, -0.6}}, {11, {1, 0}}});
    // Here the sideways 0.4 is dropped and the four points of the base bottom sink by 2, which
    // thickens the slab while its top stays.
    QTest::newRow("1: base bottom down") << 1 << QPointF(0.4, 2)
                                     << placed(a, {{0, {0, 2}}, {1, {1, 2}}, {2, {10, 2}}, {11, {0, 2}}});
    QTest::newRow("1: base bottom no higher than the heel top") << 1 << QPointF(0, -5)
                                     << placed(a, {{0, {0, -0.6}}, {1, {1, -0.6}}, {2, {10, -0.6}},
                                                   {11, {0, -0.6}}});
    // P4 onto P9-P3 at x 9: -0.6 + (-3.6 + 0.6) * 8 / 9.
    QTest::newRow("2: heel raised, P4 on the tilted line") << 2 << QPointF(0.2, -3)
                                     << placed(a, {{2, {10, -3}}, {3, {10, -3.6}}, {4, {9, -0.6 - 24.0 / 9}}});
    // The heel handle follows the larger part of the offset: -3 sideways beats 0.2 down, so the
    // heel changes length and keeps its height. The -3 would give x 7, but P4 at x 9 stops it.
    QTest::newRow("2: heel shortened at most to P4") << 2 << QPointF(-3, 0.2)
                                     << placed(a, {{2, {9, 0}}, {3, {9, -0.6}}});
    QTest::newRow("2: heel lengthened") << 2 << QPointF(4, 0.2)
                                     << placed(a, {{2, {14, 0}}, {3, {14, -0.6}}});
    // The 30 asked for is cut to 10, the width of the base. P2 goes from 0 to 10 and P3 from -0.6
    // to 9.4, so the heel keeps its thickness of 0.6, and P4 follows the tilted line.
    QTest::newRow("2: heel lowered at most by the base width") << 2 << QPointF(0, 30)
                                     << placed(a, {{2, {10, 10}}, {3, {10, 9.4}}, {4, {9, -0.6 + 80.0 / 9}}});
    // P4 moves along the line of the heel top, so x becomes 9 - 4 = 5 and the pointer's height has
    // no effect.
    QTest::newRow("3: back-face foot along the heel top") << 3 << QPointF(-4, -6.4)
                                     << placed(a, {{4, {5, -0.6}}});
    QTest::newRow("3: back-face foot no further than P3") << 3 << QPointF(11, 0.6)
                                     << placed(a, {{4, {10, -0.6}}});
    QTest::newRow("3: back-face foot no further than P5") << 3 << QPointF(-9, 0.6)
                                     << placed(a, {{4, {3.5, -0.6}}});
    // The break P5 may slide between the crest at y -5 and the heel top at y -0.6; the pointer at
    // y -7 is held at the upper end.
    QTest::newRow("4: break up to the crest") << 4 << QPointF(0, -3) << placed(a, {{5, {3.5, -5}}});
    QTest::newRow("4: break down to the heel top") << 4 << QPointF(0, 9)
                                     << placed(a, {{5, {3.5, -0.6}}});
    // P5 and P6 share one x and move as a pair, which keeps the upper back face upright. Their
    // range is from P7 at x 2 to P4 at x 9, and at the lower end the crest has no width left.
    QTest::newRow("5: back face to the crest front") << 5 << QPointF(-4, 0)
                                     << placed(a, {{5, {2, -4}}, {6, {2, -5}}});
    QTest::newRow("5: back face to the back-face foot") << 5 << QPointF(9, 0)
                                     << placed(a, {{5, {9, -4}}, {6, {9, -5}}});
    // The crest goes up freely, but down only as far as P5. P6 and P7 take the same y, so the
    // crest stays level.
    QTest::newRow("6: crest up, no limit") << 6 << QPointF(0, -2)
                                     << placed(a, {{6, {3.5, -7}}, {7, {2, -7}}});
    QTest::newRow("6: crest down to the break") << 6 << QPointF(0, 8)
                                     << placed(a, {{6, {3.5, -4}}, {7, {2, -4}}});
    // P7 and P8 move as a pair as well, between P9 at x 1 and P6 at x 3.5, so the front face stays
    // upright.
    QTest::newRow("7: front face to P9") << 7 << QPointF(-3, 0)
                                     << placed(a, {{7, {1, -5}}, {8, {1, -1.6}}});
    QTest::newRow("7: front face to the crest end") << 7 << QPointF(5, 0)
                                     << placed(a, {{7, {3.5, -5}}, {8, {3.5, -1.6}}});
    QTest::newRow("8: front-face foot up to the crest") << 8 << QPointF(0, -9)
                                     << placed(a, {{8, {2, -5}}});
    QTest::newRow("8: front-face foot down to P9") << 8 << QPointF(0, 4)
                                     << placed(a, {{8, {2, -0.6}}});
    // The wall moves by pointer minus handle, and handle 9 is P9 itself, so P9 ends up under the
    // pointer.
    QList<QPointF> moved = a;
    for (QPointF& p : moved)
        p += QPointF(2, -1);
    QTest::newRow("9: the whole wall") << 9 << QPointF(2, -1) << moved;
    // Worked example: from P9 at (1, -0.6) the handle was 9 and -4.8 away and is now 18 and -9.6
    // away, a factor of 2 in x and in y.
    QList<QPointF> twice = a;
    for (QPointF& p : twice)
        p = QPointF(1, -0.6) + 2 * (p - QPointF(1, -0.6));
    // Handle (10, -5.4) to (19, -10.2): twice as far from P9 both ways.
    QTest::newRow("10: scaled about P9") << 10 << QPointF(9, -4.8) << twice;
    // The two directions scale on their own. With the handle pulled to x 1 the factor in x is 0
    // and in y it stays 1, so the wall collapses onto a vertical line and keeps its heights.
    QList<QPointF> flat = a;
    for (QPointF& p : flat)
        p.setX(1);
    QTest::newRow("10: to the x of P9, no width") << 10 << QPointF(-9, 0) << flat;
    QTest::newRow("no such handle") << 11 << QPointF(1, 1) << a;
}

void TstRetainingWall::drag()
{
    QFETCH(int, handle);
    QFETCH(QPointF, offset);
    QFETCH(QList<QPointF>, nodes);
    auto wall = makeWall();
    // Row 11 names a handle that does not exist, so the list must not be indexed for it; the
    // offset then counts from the origin.
    const QPointF at = (handle < 11 ? wall->handles[handle] : QPointF()) + offset;
    wall->dragComplete(handle, at);
    QVERIFY2(sameNodes(wall->nodes, nodes, 1e-12), qPrintable(listed(wall->nodes)));
    // The end of a drag has to clear the preview state, whether or not a node was moved; the row
    // with no such handle comes through here too.
    QVERIFY(!wall->previewing);
    // Rebuilt: the handles follow the nodes.
    QVERIFY(sameNodes(wall->handles, Wall::handlesOf(wall->nodes)));
}

void TstRetainingWall::dragPreviewAndAbandon()
{
    auto wall = makeWall();
    // Taken before the preview, because draging() rewrites the label texts while the nodes stay
    // put. Ending with handle -1 must bring these texts back.
    const QStringList texts = labelTexts(wall.get());
    // The preview shows the moved crest with its dimensions; the nodes stay.
    wall->draging(6, wall->handles[6] + QPointF(0, -2));
    QVERIFY(wall->previewing);
    QVERIFY(hasSegment(wall->previewPath, QLineF(QPointF(3.5, -7), QPointF(2, -7))));
    QVERIFY(sameNodes(wall->nodes, wallA()));
    QCOMPARE(labelTexts(wall.get()).value(10), QString("7.00"));
    // Abandoned: nothing changes, and the texts read as before.
    wall->dragComplete(-1, QPointF(0, 0));
    QVERIFY(!wall->previewing);
    QVERIFY(sameNodes(wall->nodes, wallA()));
    QCOMPARE(labelTexts(wall.get()), texts);

    // A drag uses the handles of its start, whatever the preview did.
    wall->draging(9, QPointF(50, 50));
    // A second step of the same drag. Had the first step, to (50, 50), moved the handles, this
    // offset would be counted from there; counted from P9 at (1, -0.6) it is (2, 1), which puts P0
    // at (2, 1).
    wall->draging(9, QPointF(3, 0.4));
    wall->dragComplete(9, QPointF(3, 0.4));
    QVERIFY(nearPt(wall->nodes[9], QPointF(3, 0.4)));
    QVERIFY(nearPt(wall->nodes[0], QPointF(2, 1)));
}

void TstRetainingWall::dragRuleEdgeCases()
{
    // A scale handle that has the x or the y of P9 changes nothing.
    for (const QPointF h : {QPointF(1, -5.4), QPointF(10, -0.6)}) {
        // The scale factor is pointer distance over handle distance from P9. A handle with the x
        // or y of P9 makes one divisor zero, and then neither direction may be scaled.
        QList<QPointF> n = wallA();
        QList<QPointF> handles = Wall::handlesOf(n);
        handles[10] = h;
        Wall::dragNodes(n, handles, 10, QPointF(40, 40));
        QVERIFY(sameNodes(n, wallA()));
    }
    // Too few handles or nodes: nothing, and no crash.
    QList<QPointF> n = wallA();
    Wall::dragNodes(n, {QPointF(0, 0)}, 3, QPointF(5, 5));
    QVERIFY(sameNodes(n, wallA()));
    // One node short of an outline. dragNodes and editNodes must leave such a list alone and
    // handlesOf must return an empty one, since they address the points by fixed number up to 11.
    QList<QPointF> few = wallA().mid(0, 11);
    Wall::dragNodes(few, Wall::handlesOf(wallA()), 9, QPointF(5, 5));
    QCOMPARE(few, wallA().mid(0, 11));
    Wall::editNodes(few, 9, 1.0);
    QCOMPARE(few, wallA().mid(0, 11));
    QVERIFY(Wall::handlesOf(few).isEmpty());
}

void TstRetainingWall::dimensionTexts()
{
    auto wall = makeWall();
    // Toe, P1-P4, heel, crest; front thickness, crest over the toe,
    // chamfer height, upper back face, chamfer width; levels of P10, P7, P3.
    QCOMPARE(labelTexts(wall.get()),
             QStringList({"1.00", "8.00", "1.00", "1.50", "0.60", "4.40", "1.00", "1.00", "1.00",
                          "0.60", "5.00", "0.60"}));
}

void TstRetainingWall::textEdit_data()
{
    QTest::addColumn<int>("text");
    // Only the nodes that move are listed; the rest must stay where wallA() has them, which
    // placed() fills in.
    QTest::addColumn<Moves>("moves");   // nodes after an edit by +0.5
    const QList<QPointF> a = wallA();
    QTest::newRow("0 toe") << 0 << Moves{{0, {-0.5, 0}}, {10, {-0.5, -0.6}}, {11, {-0.5, 0}}};
    // The whole heel shifts with P4, so the distance between P1 and P4 grows to 8.5 while the heel
    // keeps its length of 1.
    QTest::newRow("1 P1-P4") << 1 << Moves{{2, {10.5, 0}}, {3, {10.5, -0.6}}, {4, {9.5, -0.6}}};
    QTest::newRow("2 heel") << 2 << Moves{{2, {10.5, 0}}, {3, {10.5, -0.6}}};
    QTest::newRow("3 crest width") << 3 << Moves{{5, {4, -4}}, {6, {4, -5}}};
    // The slab top is held and the bottom goes down, from y 0 to 0.5, so the levels read on the
    // toe and the crest do not change.
    QTest::newRow("4 front thickness")
        << 4 << Moves{{0, {0, 0.5}}, {1, {1, 0.5}}, {2, {10, 0.5}}, {11, {0, 0.5}}};
    QTest::newRow("5 crest above the toe") << 5 << Moves{{6, {3.5, -5.5}}, {7, {2, -5.5}}};
    QTest::newRow("6 chamfer height") << 6 << Moves{{8, {2, -2.1}}};
    // P5 goes down from -4 to -3.5, lengthening the upper back face from 1 to 1.5 with the crest
    // left in place.
    QTest::newRow("7 upper back face") << 7 << Moves{{5, {3.5, -3.5}}};
    // P7 goes along with P8 to keep the front face upright. The crest width is what gives way:
    // from 1.5 to 1.
    QTest::newRow("8 chamfer width") << 8 << Moves{{7, {2.5, -5}}, {8, {2.5, -1.6}}};
    // Typing a level for P10 lifts the wall as a whole, so all twelve nodes move by minus 0.5 in y
    // and no distance within the wall changes.
    Moves up;
    for (int i = 0; i < 12; ++i)
        up.append({i, a[i] - QPointF(0, 0.5)});
    QTest::newRow("9 level of P10") << 9 << up;
    QTest::newRow("10 crest level") << 10 << Moves{{6, {3.5, -5.5}}, {7, {2, -5.5}}};
    // P4 stays on P9-P3: 8/9 of the rise at its x.
    QTest::newRow("11 heel top level")
        << 11 << Moves{{2, {10, -0.5}}, {3, {10, -1.1}}, {4, {9, -0.6 - 4.0 / 9}}};
}

// A click on text k opens the number dialog with the value shown; the value
// typed changes the quantity by the difference, as one undo step.
void TstRetainingWall::textEdit()
{
    QFETCH(int, text);
    QFETCH(Moves, moves);
    QGraphicsScene scene;
    // Declared after the scene and so destroyed before it; the journal never outlives the scene it
    // was given.
    GvCadUndo journal(&scene);
    auto* wall = makeWall().release();
    // The scene takes ownership here, which is why the wall was released from its unique_ptr;
    // keeping both owners would delete it twice.
    scene.addItem(wall);
    wall->setUndo(&journal);
    // The full record is kept, not just the nodes, so that undo is held to restoring settings as
    // well as geometry.
    const QByteArray before = wall->toByteArray();
    const double old = labelValue(*wall, text);

    GvMsg::setBoxHook(dialog::answer);
    dialog::typed = old + 0.5;
    wall->mousePressOntextItem(text, nullptr, QPoint(10, 10));
    QCOMPARE(dialog::calls, 1);
    QCOMPARE(dialog::shown, old);
    // Minus one means that no text is being edited. The index has to fall back to it after the
    // dialog, or a later call of the slot would change the wall again.
    QCOMPARE(wall->editedText, -1);
    QVERIFY2(sameNodes(wall->nodes, placed(wallA(), moves), 1e-12), qPrintable(listed(wall->nodes)));
    QVERIFY(near(labelValue(*wall, text), old + 0.5, 1e-9));

    QCOMPARE(journal.count(), 1);
    QCOMPARE(journal.kindAt(0), GvCadUndo::Kind::Modified);
    journal.undo();
    QCOMPARE(wall->toByteArray(), before);
    QVERIFY(near(labelValue(*wall, text), old, 1e-9));
}

void TstRetainingWall::textEditRaisesWall()
{
    // P10 at level 2.00; typed 3.5: every node 1.5 up on screen.
    const QList<QPointF> corners{QPointF(0, -1.4), QPointF(10, -6.4)};
    // The base lies at y -1.4 and the slab is 0.12 x 5 = 0.6 thick, so P10 is at y -2.0 and its
    // level reads 2.00.
    auto wall = makeWall(corners);
    QCOMPARE(labelTexts(wall.get()).value(9), QString("2.00"));
    const QList<QPointF> before = wall->nodes;
    GvMsg::setBoxHook(dialog::answer);
    dialog::typed = 3.5;
    wall->mousePressOntextItem(9, nullptr, QPoint());
    QCOMPARE(wall->nodes.size(), 12);
    for (int i = 0; i < 12; ++i)
        QVERIFY(nearPt(wall->nodes[i], before[i] - QPointF(0, 1.5), 1e-12));
    QCOMPARE(labelTexts(wall.get()).value(9), QString("3.50"));
}

void TstRetainingWall::textEditThatChangesNothing()
{
    QGraphicsScene scene;
    GvCadUndo journal(&scene);
    auto* wall = makeWall().release();
    scene.addItem(wall);
    wall->setUndo(&journal);
    GvMsg::setBoxHook(dialog::answer);

    // Cancelled, or the same value: no change and no undo step.
    dialog::accept = false;
    // A value well away from the heel width of 1, so that a cancel wrongly taken as accepted would
    // show in the nodes.
    dialog::typed = 9;
    wall->mousePressOntextItem(2, nullptr, QPoint());
    dialog::accept = true;
    dialog::typed = 1.0;
    wall->mousePressOntextItem(2, nullptr, QPoint());
    // Both clicks did open the dialog, so the unchanged wall comes from how the answers were
    // handled and not from clicks that had no effect.
    QCOMPARE(dialog::calls, 2);
    // No edited text: the slot alone does nothing.
    wall->textItemChenged(1.0, 4.0);
    // A text the wall does not have opens nothing.
    wall->mousePressOntextItem(12, nullptr, QPoint());
    wall->mousePressOntextItem(-1, nullptr, QPoint());
    QCOMPARE(dialog::calls, 2);
    QVERIFY(sameNodes(wall->nodes, wallA()));
    QCOMPARE(journal.count(), 0);
}

// The dimension set of the real wall: a wall twice as high (same text
// height) shows every value, text, gap and offset twice as large.
void TstRetainingWall::dimensionsScaleWithWall()
{
    auto small = makeWall({QPointF(0, 0), QPointF(10, -5)});
    auto big = makeWall({QPointF(0, 0), QPointF(20, -10)});
    const QStringList a = labelTexts(small.get());
    const QStringList b = labelTexts(big.get());
    QCOMPARE(b.size(), 12);
    for (int k = 0; k < 12; ++k) {
        QVERIFY(near(b[k].toDouble(), 2 * a[k].toDouble(), 1e-9));
        // Measured on the item in the scene and not read from textHeight, which is the same for
        // both walls; the size on screen is what has to follow the wall's height.
        const double ha = small->textItems[k]->sceneBoundingRect().height();
        const double hb = big->textItems[k]->sceneBoundingRect().height();
        QVERIFY2(near(hb, 2 * ha, 1e-6), qPrintable(QString::number(k)));
    }
    // Size u = height x text height / 15; the toe dimension line runs 1.3u
    // below the base.
    QVERIFY(hasSegment(small->dimsPath, QLineF(0, 1.3 / 3, 1, 1.3 / 3), 1e-12));
    QVERIFY(hasSegment(big->dimsPath, QLineF(0, 2.6 / 3, 2, 2.6 / 3), 1e-12));
    // The text height setting scales them too.
    small->GetProperty()->setPropertyValue(QString::fromUtf8("字高"), 2.0);
    QVERIFY(hasSegment(small->dimsPath, QLineF(0, 2.6 / 3, 1, 2.6 / 3), 1e-12));
    // The dimension lines are part of the wall's shape.
    QVERIFY(hasSegment(small->QGraphicsPathItem::path(), QLineF(0, 2.6 / 3, 1, 2.6 / 3), 1e-12));
}

void TstRetainingWall::degenerateDimensionsHidden_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<int>("hidden");
    // The front-face foot is held at y -0.6, so P8 and P9 share a level and text 6 would read
    // zero.
    QTest::newRow("P8 down to the level of P9: no chamfer height") << 8 << QPointF(0, 4) << 6;
    QTest::newRow("P8 left to the x of P9: no chamfer width") << 7 << QPointF(-3, 0) << 8;
}

void TstRetainingWall::degenerateDimensionsHidden()
{
    QFETCH(int, handle);
    QFETCH(QPointF, offset);
    QFETCH(int, hidden);
    auto wall = makeWall();
    wall->dragComplete(handle, wall->handles[handle] + offset);
    // isVisibleTo() asks relative to the wall, so the answer does not depend on whether the wall
    // is in a scene or shown itself.
    const auto visible = [&wall](int k) { return wall->textItems[k]->isVisibleTo(wall.get()); };
    for (int k = 0; k < 12; ++k)
        QVERIFY2(visible(k) == (k != hidden), qPrintable(QString::number(k)));

    // Switched off: every text goes, and no dimension reaches the output.
    PropertyData* p = wall->GetProperty();
    p->setPropertyValue(kShowDims, false);
    QVERIFY(!wall->showDimensions);
    for (int k = 0; k < 12; ++k)
        QVERIFY(!visible(k));
    GvWmf wmf;
    wall->exportWmf(&wmf);
    QCOMPARE(countEmf(wmf, "wall_nodims.emf").texts, 0);
    for (const QString& line : wall->GetAutoCadCommands())
        QVERIFY(!line.startsWith("draw,text"));

    // Back on: the zero distance stays hidden.
    p->setPropertyValue(kShowDims, true);
    for (int k = 0; k < 12; ++k)
        QVERIFY2(visible(k) == (k != hidden), qPrintable(QString::number(k)));
    // A second metafile, so the count comes from this export alone: twelve texts less the one
    // hidden for its zero distance.
    GvWmf again;
    wall->exportWmf(&again);
    QCOMPARE(countEmf(again, "wall_dims.emf").texts, 11);
}

void TstRetainingWall::moveWithTwoArguments()
{
    QGraphicsScene scene;
    GvCadUndo journal(&scene);
    auto* wall = makeWall().release();
    scene.addItem(wall);
    wall->setUndo(&journal);

    // P10 rises by 2 on screen, so its level reads 0.6 + 2 = 2.60, and the toe dimension line
    // moves along by the same (3, -2).
    wall->moveComplete(3, -2);
    QList<QPointF> moved = wallA();
    for (QPointF& p : moved)
        p += QPointF(3, -2);
    QVERIFY(sameNodes(wall->nodes, moved));
    QVERIFY(sameNodes(wall->handles, Wall::handlesOf(moved)));
    QCOMPARE(labelTexts(wall).value(9), QString("2.60"));
    QVERIFY(hasSegment(wall->dimsPath, QLineF(3, -2 + 1.3 / 3, 4, -2 + 1.3 / 3), 1e-12));
    QCOMPARE(journal.count(), 1);
    QCOMPARE(journal.kindAt(0), GvCadUndo::Kind::Modified);
    QCOMPARE(scene.items().size(), 13);   // no copy left behind: the wall and its texts

    // A zero move journals nothing.
    wall->moveComplete(0, 0);
    // Still the one step of the real move; the single undo after it must therefore take back that
    // move and not an empty one.
    QCOMPARE(journal.count(), 1);
    journal.undo();
    QVERIFY(sameNodes(wall->nodes, wallA()));
    QCOMPARE(labelTexts(wall).value(9), QString("0.60"));
}

void TstRetainingWall::transforms()
{
    // Never mirrored or rotated; scaled with the text height kept.
    auto wall = makeWall();
    wall->mirroriComplete(QPointF(0, 0), QPointF(0, 10), false);
    wall->rotateComplete(QPointF(0, 0), 90, false);
    QVERIFY(sameNodes(wall->nodes, wallA()));
    // Scaled by 2 about P9, P2 at (10, 0) goes to (1 + 18, -0.6 + 1.2) = (19, 0.6), and the
    // distance from P1 to P4 doubles from 8 to 16.
    wall->scaleComplete(QPointF(1, -0.6), 2.0, false);
    QVERIFY(nearPt(wall->nodes[2], QPointF(19, 0.6)));
    QCOMPARE(wall->textHeight, 1.0);
    QCOMPARE(labelTexts(wall.get()).value(1), QString("16.00"));
}

void TstRetainingWall::setNodes()
{
    Wall wall;
    // Two points are the corners of a new outline.
    const QList<QPointF> corners{QPointF(0, 0), QPointF(10, 5)};
    // With -1 the y values change sign on the way in: the corner (10, 5) counts as (10, -5) and
    // gives the reference wall.
    wall.SetNodes(&corners, -1);
    QVERIFY(sameNodes(wall.nodes, wallA()));
    QCOMPARE(labelTexts(&wall).value(3), QString("1.50"));
    // Twelve are the outline; any other count leaves the wall as it is.
    QList<QPointF> shifted = wallA();
    for (QPointF& p : shifted)
        p.rx() += 1;
    wall.SetNodes(&shifted, 1);
    QCOMPARE(wall.nodes, shifted);
    // Five points are neither two corners nor an outline, so the shifted wall from the step before
    // has to survive this call.
    const QList<QPointF> five = wallA().mid(0, 5);
    wall.SetNodes(&five, 1);
    QCOMPARE(wall.nodes, shifted);
    // None: an empty wall that draws nothing.
    const QList<QPointF> none;
    wall.SetNodes(&none, 1);
    QVERIFY(wall.nodes.isEmpty());
    QVERIFY(wall.path.isEmpty());
    QVERIFY(wall.handles.isEmpty());
    for (QGraphicsTextItem* t : std::as_const(wall.textItems))
        QVERIFY(!t->isVisibleTo(&wall));
}

void TstRetainingWall::output()
{
    auto wall = makeWall();
    QList<QString> lines = wall->GetAutoCadCommands();
    int texts = 0;
    // as_const keeps the loop from detaching the list, which a range-for over a non-const Qt
    // container may do.
    for (const QString& line : std::as_const(lines))
        texts += line.startsWith("draw,text") ? 1 : 0;
    QCOMPARE(texts, 12);
    // Outline first, in the item colour.
    const QColor c = wall->color;
    QVERIFY(lines.first().startsWith(QStringLiteral("draw,pline2d,%1,%2,%3,")
                                         .arg(c.red()).arg(c.green()).arg(c.blue())));
    QVERIFY(lines.contains(GvCadItem::autoCadCommand_pline2d(c, wall->lineWidth,
                                                             {QPointF(1, -0.6), QPointF(9, -0.6)})));
    GvWmf wmf;
    wall->exportWmf(&wmf);
    const EmfCounts counts = countEmf(wmf, "wall.emf");
    QCOMPARE(counts.texts, 12);
    QVERIFY(counts.lines > 12);
}

void TstRetainingWall::picture()
{
    QGraphicsScene scene;
    auto* wall = makeWall().release();
    wall->textHeight = 1.5;
    // Written without a signal, so the sheet agrees with the field set just before while nothing
    // is rebuilt yet; make() below then does it once for all the settings.
    wall->GetProperty()->setPropertyValue_noSignal(QString::fromUtf8("字高"), 1.5);
    wall->setTextColor(QColor(255, 255, 120));
    wall->make();
    scene.addItem(wall);
    wall->setSelected(true);
    const QString fault = pictureFault(&scene, QRectF(-4, -7, 20, 10), 50, "item50_retainingwall.png");
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// ---------------------------------------------------------------------------
// Records

class TstRetainingWallRecord : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void byteExact();
    void otherNodeCountRefused_data();
    void otherNodeCountRefused();
    void truncatedLeavesWall();
    void emptyWall();
};

void TstRetainingWallRecord::initTestCase()
{
    options::create();
}

void TstRetainingWallRecord::byteExact()
{
    // An outline of numbers a double holds exactly.
    const QList<QPointF> n{QPointF(0, 0),    QPointF(1, 0),    QPointF(10, 0),  QPointF(10, -0.5),
                           QPointF(9, -0.5), QPointF(3.5, -4), QPointF(3.5, -5), QPointF(2, -5),
                           QPointF(2, -1.5), QPointF(1, -0.5), QPointF(0, -0.5), QPointF(0, 0)};
    Wall wall;
    setRecordColours(wall);
    wall.lineWidth = 2;
    wall.transparency = 3;
    wall.symbolSize = 0.75;
    wall.SetNodes(&n, 1);

    // The expected bytes are put together in stored order, so moving a field, adding one or
    // changing its width breaks this test, just as it would break reading records already saved.
    QByteArray expected = plainRecordStart();
    expected += hex("0000000c"                                  // twelve nodes
                    "0000000000000000" "0000000000000000"       // P0 (0, 0)
                    "3ff0000000000000" "0000000000000000"       // P1 (1, 0)
                    "4024000000000000" "0000000000000000"       // P2 (10, 0)
                    "4024000000000000" "bfe0000000000000"       // P3 (10, -0.5)
                    "4022000000000000" "bfe0000000000000"       // P4 (9, -0.5)
                    "400c000000000000" "c010000000000000"       // P5 (3.5, -4)
                    "400c000000000000" "c014000000000000"       // P6 (3.5, -5)
                    "4000000000000000" "c014000000000000"       // P7 (2, -5)
                    "4000000000000000" "bff8000000000000"       // P8 (2, -1.5)
                    "3ff0000000000000" "bfe0000000000000"       // P9 (1, -0.5)
                    "0000000000000000" "bfe0000000000000"       // P10 (0, -0.5)
                    "0000000000000000" "0000000000000000");     // P11 = P0
    expected += red() + green() + blue();
    expected += hex("00000002"             // line width
                    "3ff0000000000000"     // text height 1
                    "00000003"             // transparency
                    "00"                   // text colour does not follow
                    "3fe8000000000000"     // symbol size 0.75
                    "00000000");           // metafile text shift
    expected += wall.GetProperty()->toByteArray();   // no tail
    QCOMPARE(wall.toByteArray(), expected);

    std::unique_ptr<GvCadItem> copy(GvCadItemRegistry::create(50));
    QVERIFY(copy->fromByteArray(expected));
    // Reading fills in the stored fields; labels and handles are derived and are compared once the
    // copy has been built.
    copy->make();
    QCOMPARE(copy->nodes, n);
    QCOMPARE(copy->toByteArray(), expected);
    QCOMPARE(labelTexts(copy.get()), labelTexts(&wall));
    QCOMPARE(*copy->GetDragNodes(), wall.handles);
}

void TstRetainingWallRecord::otherNodeCountRefused_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("eleven nodes") << 11;
    QTest::newRow("thirteen nodes") << 13;
    QTest::newRow("the two corners") << 2;
    QTest::newRow("one node") << 1;
}

// A stored wall of another node count is refused and leaves the wall that
// read it as it was; reading it used to index nodes that were not there.
void TstRetainingWallRecord::otherNodeCountRefused()
{
    QFETCH(int, count);
    // A record of another count, written by an item of the base class.
    struct Plain : GvCadItem {
        void make() override {}
        void drawing(QPointF&) override {}
        void makeProperty() override {}
    } plain;
    // The record passes as one of this item type, so it is the node count that gets it refused and
    // not the type.
    plain.itemType = 50;
    for (int i = 0; i < count; ++i)
        plain.nodes << QPointF(i, -i);
    const QByteArray bytes = plain.toByteArray();

    auto wall = makeWall();
    const QByteArray before = wall->toByteArray();
    QVERIFY(!wall->fromByteArray(bytes));
    QVERIFY2(wall->readFault().contains(QString::number(count)), qPrintable(wall->readFault()));
    QCOMPARE(wall->toByteArray(), before);
    // Rebuilding after the refusal shows that the nodes are still a full outline: the distance
    // from P1 to P4 again reads 8.00.
    wall->make();
    QCOMPARE(labelTexts(wall.get()).value(1), QString("8.00"));
}

void TstRetainingWallRecord::truncatedLeavesWall()
{
    auto wall = makeWall();
    const QByteArray before = wall->toByteArray();
    auto other = makeWall({QPointF(5, 5), QPointF(25, -5)});
    const QByteArray record = other->toByteArray();
    // The cuts fall at different depths. The last keeps the first 120 bytes, which cannot hold
    // twelve points of 16 bytes each, so reading ends before the outline is complete.
    for (const int cut : {1, 40, int(record.size()) / 2, int(record.size()) - 120}) {
        QVERIFY(!wall->fromByteArray(record.left(record.size() - cut)));
        QCOMPARE(wall->toByteArray(), before);
    }
    // The uncut record is read at last, which shows that the refusals came from the cuts and that
    // failed attempts do not hinder a later good one.
    QVERIFY(wall->fromByteArray(record));
    QCOMPARE(wall->nodes, other->nodes);
}

void TstRetainingWallRecord::emptyWall()
{
    // A wall the factory made and nobody drew: no nodes, read back as such.
    Wall fresh;
    // No nodes is a valid count besides twelve: cloning a wall not yet drawn must yield a wall and
    // not a null pointer.
    std::unique_ptr<GvCadItem> copy(fresh.clone());
    QVERIFY(copy);
    QVERIFY(copy->nodes.isEmpty());
    QVERIFY(copy->path.isEmpty());
}

// Both classes declare Q_OBJECT in a .cpp file, so the generated .moc file has to be included at
// the end, after their definitions.
GV_TEST_CLASS(TstRetainingWall)
GV_TEST_CLASS(TstRetainingWallRecord)

#include "tst_retainingwall.moc"
