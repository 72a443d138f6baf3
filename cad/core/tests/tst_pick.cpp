// Item and edge picking: selection of whole drawing items at a point and in
// a rectangle, and the extend and trim edits of a clicked line end.
#include "gvcad2dbase.h"
#include "gvcaditem1_line.h"
#include "gvcadpick.h"
#include "gvcadundo.h"
#include "gvtestregistry.h"
#include "tst_pickfixture.h"

#include <QtTest>

using pickfixture::PolyItem;

namespace {

// The data tables carry modifiers as an int column, so rows write int(none) and the test functions
// turn the number back into Qt::KeyboardModifiers.
const Qt::KeyboardModifiers none = Qt::NoModifier;
const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
const Qt::KeyboardModifiers control = Qt::ControlModifier;

} // namespace

// Qt Test runs a slot such as pickItem once per row of its pickItem_data slot. The test bodies
// build their own scene or view, so selection left by one row cannot reach the next.
class TstPick : public QObject
{
    Q_OBJECT
private slots:
    void pickItem_data();
    void pickItem();
    void childOfNothingIsNotPicked();
    void selectedTreeTakesChildDrawingItems();
    void atPoint();
    void inRect_data();
    void inRect();
};

// Lines are made in scene coordinates through SetNodes(points, 1).
static GvCadItem1_Line* line(QPointF a, QPointF b)
{
    // The caller gets a plain pointer and owns the item until addItem() hands it to a scene.
    auto* item = new GvCadItem1_Line();
    const QList<QPointF> points{a, b};
    item->SetNodes(&points, 1);
    return item;
}

void TstPick::pickItem_data()
{
    QTest::addColumn<bool>("selectedBefore");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QList<int>>("filter");
    QTest::addColumn<bool>("viaLabel");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<bool>("selectedAfter");
    // An empty filter list sets no limit: the rows using it expect a type 4 item to be picked. A
    // null filter pointer, used by other tests, acts the same way.
    const QList<int> any;
    QTest::newRow("no modifier selects") << false << int(none) << any << false << true << true;
    QTest::newRow("no modifier deselects") << true << int(none) << any << false << true << false;
    QTest::newRow("label selects its item") << false << int(none) << any << true << true << true;
    QTest::newRow("label again deselects") << true << int(none) << any << true << true << false;
    // The return value says whether the modifier and filter were accepted, not whether the
    // selection changed. Here it is true although the item was and stays unselected.
    QTest::newRow("shift on unselected: handled, no change")
        << false << int(shift) << any << false << true << false;
    QTest::newRow("shift deselects") << true << int(shift) << any << false << true << false;
    QTest::newRow("control selects") << false << int(control) << any << false << true << true;
    QTest::newRow("control keeps selected") << true << int(control) << any << false << true << true;
    QTest::newRow("shift+control not handled")
        << false << int(shift | control) << any << false << false << false;
    // This row starts selected, so a pick that wrongly toggled the item would show up as
    // deselected.
    QTest::newRow("alt not handled") << true << int(Qt::AltModifier) << any << false << false << true;
    // The item under test is built with type 4. The list {4, 1} contains it and {1} in the next
    // row does not, so that row returns false and leaves the selection alone.
    QTest::newRow("filter admits the type") << false << int(none) << QList<int>{4, 1} << false << true
                                            << true;
    QTest::newRow("filter refuses a polyline") << false << int(none) << QList<int>{1} << false
                                               << false << false;
}

void TstPick::pickItem()
{
    QFETCH(bool, selectedBefore);
    QFETCH(int, modifiers);
    QFETCH(QList<int>, filter);
    QFETCH(bool, viaLabel);
    QFETCH(bool, handled);
    QFETCH(bool, selectedAfter);
    QGraphicsScene scene;
    auto* poly = new PolyItem(4, {QPointF(0, 0), QPointF(10, 0), QPointF(10, 10)});
    QGraphicsItem* label = pickfixture::addLabel(poly, QRectF(0, 0, 3, 1));
    scene.addItem(poly);
    poly->setSelected(selectedBefore);

    QCOMPARE(pick_item(viaLabel ? label : poly, &filter, Qt::KeyboardModifiers(modifiers)), handled);
    QCOMPARE(poly->isSelected(), selectedAfter);
    // Picking through the label acts on the item that owns it; the label must not become selected
    // itself.
    QVERIFY(!label->isSelected());
}

void TstPick::childOfNothingIsNotPicked()
{
    QGraphicsScene scene;
    // The parent is an ordinary Qt rectangle, so going up from the child meets no drawing item to
    // pick. The result is false, as it is for a null item.
    auto* plain = scene.addRect(QRectF(0, 0, 5, 5));
    auto* child = pickfixture::addLabel(plain, QRectF(0, 0, 1, 1));
    QVERIFY(!pick_item(child, nullptr, none));
    QVERIFY(!pick_item(nullptr, nullptr, none));
}

// A drawing item goes with its child drawing items, grandchildren too.
void TstPick::selectedTreeTakesChildDrawingItems()
{
    QGraphicsScene scene;
    auto* top = new PolyItem(4, {QPointF(0, 0), QPointF(10, 0)});
    auto* child = new PolyItem(1, {QPointF(0, 5), QPointF(10, 5)});
    auto* grandchild = new PolyItem(1, {QPointF(0, 9), QPointF(10, 9)});
    auto* label = pickfixture::addLabel(child, QRectF(0, 0, 1, 1));
    // Qt refuses to select an item without this flag. Without it the later check that the label
    // stays unselected would pass whatever pick_item did.
    label->setFlag(QGraphicsItem::ItemIsSelectable, true);
    top->setChild(child);
    child->setChild(grandchild);
    scene.addItem(top);

    QVERIFY(pick_item(grandchild, nullptr, none));   // a child is picked on its own
    // Selection spreads down the tree only: picking the grandchild leaves its ancestors as they
    // were.
    QVERIFY(grandchild->isSelected() && !top->isSelected());
    // The grandchild is already selected here. Control selects without toggling, so all three
    // drawing items must end up selected.
    QVERIFY(pick_item(top, nullptr, control));
    QVERIFY(top->isSelected() && child->isSelected() && grandchild->isSelected());
    QVERIFY(!label->isSelected());   // not a drawing item
    // The label leads to child, which is selected, so a pick without modifier deselects it. Its
    // grandchild follows and top, being above it, stays selected.
    QVERIFY(pick_item(label, nullptr, none));   // the label's owner is the child
    QVERIFY(!child->isSelected() && !grandchild->isSelected() && top->isSelected());
}

void TstPick::atPoint()
{
    GvCAD2dBase view;
    // The points below are viewport pixels from mapFromScene(), so the view has to be shown before
    // they are worked out.
    QVERIFY(pickfixture::showView(view));
    auto* lower = line(QPointF(10, 50), QPointF(90, 50));
    auto* upper = new PolyItem(4, {QPointF(50, 10), QPointF(50, 90)});
    // The Z value settles which item is topmost at the crossing, independent of the order of
    // insertion.
    upper->setZValue(1);
    view.getScene()->addItem(lower);
    view.getScene()->addItem(upper);
    const QList<int> lines{1};

    // Nothing within the 10-pixel box.
    QVERIFY(!pick_atPoint(&view, view.mapFromScene(QPointF(20, 20)), nullptr, none));
    // 3 pixels beside the line is still a hit; 9 pixels is not.
    const QPoint onLower = view.mapFromScene(QPointF(20, 50));
    // The miss is tried before the hit, while the line is still unselected. A box of 10 pixels
    // centred on the point reaches 5 to each side, which fits both results: 3 is inside, 9 is
    // outside.
    QVERIFY(!pick_atPoint(&view, onLower + QPoint(0, 9), nullptr, none));
    QVERIFY(pick_atPoint(&view, onLower + QPoint(0, 3), nullptr, none));
    QVERIFY(lower->isSelected());
    // Where both cross, the topmost is taken, even when the filter refuses it.
    const QPoint crossing = view.mapFromScene(QPointF(50, 50));
    // The lower line also passes through this point and its type is in the list. A false result
    // therefore shows that the filter is applied to the topmost item found and that the search
    // does not go on to items beneath.
    QVERIFY(!pick_atPoint(&view, crossing, &lines, none));
    QVERIFY(!upper->isSelected());
    QVERIFY(pick_atPoint(&view, crossing, nullptr, none));
    QVERIFY(upper->isSelected());
}

// The horizontal direction from first to second chooses the mode. Going right is a window, which
// needs the line or a label wholly inside; going left is a crossing, for which touching is enough.
// The vertical direction has no effect, as the upwards window row shows.
void TstPick::inRect_data()
{
    // A line from (20,20) to (40,20), a label of it at (60,60)-(62,61) and
    // a second label at (70,60)-(72,61).
    QTest::addColumn<QPointF>("first");
    QTest::addColumn<QPointF>("second");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("selectedBefore");
    QTest::addColumn<bool>("selectedAfter");
    QTest::newRow("window holding the line") << QPointF(10, 10) << QPointF(50, 30) << int(none)
                                             << false << true;
    QTest::newRow("window, upwards") << QPointF(10, 30) << QPointF(50, 10) << int(none) << false
                                     << true;
    // The window starts at x = 25 but the line starts at x = 20, so part of it sticks out. The
    // next row spans the same rectangle, x 25 to 50 and y 10 to 30, dragged leftwards, and there
    // the line is taken.
    QTest::newRow("window only touching it") << QPointF(25, 10) << QPointF(50, 30) << int(none)
                                             << false << false;
    QTest::newRow("crossing touching it") << QPointF(50, 30) << QPointF(25, 10) << int(none)
                                          << false << true;
    // The drag goes only half a unit left, from 30.5 to 30, and still has to count as a crossing.
    QTest::newRow("crossing nearly straight up") << QPointF(30.5, 30) << QPointF(30, 10) << int(none)
                                          << false << true;
    QTest::newRow("crossing missing it") << QPointF(50, 30) << QPointF(45, 10) << int(none)
                                         << false << false;
    QTest::newRow("crossing toggles off") << QPointF(50, 30) << QPointF(25, 10) << int(none)
                                          << true << false;
    QTest::newRow("crossing with shift deselects")
        << QPointF(50, 30) << QPointF(25, 10) << int(shift) << true << false;
    QTest::newRow("crossing with control keeps") << QPointF(50, 30) << QPointF(25, 10)
                                                 << int(control) << true << true;
    // The window covers x 59 to 63 and y 59 to 62. It holds the first label but is far from the
    // line at y = 20, so a label inside is enough to select its item.
    QTest::newRow("window holding one label") << QPointF(59, 59) << QPointF(63, 62) << int(none)
                                              << false << true;
    // Regression: each label toggled the line, so two of them left it as it was.
    QTest::newRow("crossing two labels toggles once")
        << QPointF(75, 62) << QPointF(61, 59) << int(none) << false << true;
    QTest::newRow("crossing line and labels toggles once")
        << QPointF(75, 62) << QPointF(30, 15) << int(none) << false << true;
}

void TstPick::inRect()
{
    QFETCH(QPointF, first);
    QFETCH(QPointF, second);
    QFETCH(int, modifiers);
    QFETCH(bool, selectedBefore);
    QFETCH(bool, selectedAfter);
    GvCAD2dBase view;
    QVERIFY(pickfixture::showView(view));
    auto* item = line(QPointF(20, 20), QPointF(40, 20));
    pickfixture::addLabel(item, QRectF(60, 60, 2, 1));
    pickfixture::addLabel(item, QRectF(70, 60, 2, 1));
    view.getScene()->addItem(item);
    item->setSelected(selectedBefore);

    // The corners go in as dragged. Sorting them first would lose the direction that tells window
    // from crossing.
    pick_inRect(&view, first, second, nullptr, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(item->isSelected(), selectedAfter);
}

// ---------------------------------------------------------------------------

// Extend and trim move the clicked end of a line along its own direction to
// a boundary; the moved node is compared with the crossing worked out by hand.
class TstEdgePick : public QObject
{
    Q_OBJECT
private slots:
    void extend_data();
    void extend();
    void trim_data();
    void trim();
    void polylineEnds_data();
    void polylineEnds();
    void badRecordIsIgnored();
};

namespace {

using Segments = QList<QLineF>;

// Runs one edit on the line (0,0)-(10,0) clicked at `click`, with one
// boundary item per segment. Returns the line's nodes; `steps` gets the
// number of undo steps opened.
QList<QPointF> editLine(bool extend, QPointF click, const Segments& boundaries, int* steps,
                        QList<QPointF> start = {QPointF(0, 0), QPointF(10, 0)})
{
    // Locals are destroyed in reverse order, so the journal goes first and the scene, which
    // deletes its items, goes last.
    QGraphicsScene scene;
    GvCadUndo journal(&scene);
    auto* item = line(start[0], start[1]);
    item->setUndo(&journal);
    scene.addItem(item);
    GVCAD::StructEdgePick pick;
    pick.command = extend ? 3 : 4;
    pick.item = item;
    pick.edge = 0;
    pick.point = click;
    for (const QLineF& s : boundaries) {
        auto* b = new PolyItem(1, {s.p1(), s.p2()});
        scene.addItem(b);
        pick.boundaries.append(b);
    }
    // Taking the difference counts only steps opened by the edit, not anything the setup may have
    // recorded.
    const int before = journal.stepCounter();
    if (extend)
        pickEdge_extend(&pick);
    else
        pickEdge_trim(&pick);
    *steps = journal.stepCounter() - before;
    // The nodes are read before undo() below, which puts the starting nodes back.
    const QList<QPointF> after = item->GetCoor(false);
    if (*steps) {   // one step, which takes the change back
        journal.undo();
        // If undo does not restore the start, an empty list is returned. No row expects an empty
        // list, so the caller's comparison fails.
        if (item->GetCoor(false) != start)
            return {};
    }
    return after;
}

// The default span of y from -5 to 5 crosses the edited line, which lies on y = 0.
QLineF vertical(double x, double y0 = -5, double y1 = 5)
{
    return QLineF(x, y0, x, y1);
}

} // namespace

void TstEdgePick::extend_data()
{
    QTest::addColumn<QPointF>("click");
    QTest::addColumn<Segments>("boundaries");
    QTest::addColumn<QList<QPointF>>("nodes");
    // The click decides which end moves: x = 9 is closer to the end at 10, x = 1 closer to the
    // start at 0. The other end stays fixed.
    const QPointF nearEnd(9, 0), nearStart(1, 0);
    const QPointF o(0, 0), e(10, 0);
    // The farther boundary comes first in the list, so taking the first crossing found would give
    // 15 instead of 12.
    QTest::newRow("to the nearest boundary beyond the end")
        << nearEnd << Segments{vertical(15), vertical(12)} << QList<QPointF>{o, QPointF(12, 0)};
    // Here the start moves towards negative x, so the wall at 12, behind the fixed end, is no
    // candidate.
    QTest::newRow("click near the start moves the start")
        << nearStart << Segments{vertical(-5), vertical(12)} << QList<QPointF>{QPointF(-5, 0), e};
    // This boundary rises from y = -2 at x = 12 to y = 2 at x = 16, so it meets y = 0 halfway, at
    // x = 14.
    QTest::newRow("slanted boundary")
        << nearEnd << Segments{QLineF(12, -2, 16, 2)} << QList<QPointF>{o, QPointF(14, 0)};
    QTest::newRow("boundary behind the fixed end: unchanged")
        << nearEnd << Segments{vertical(-5)} << QList<QPointF>{o, e};
    QTest::newRow("crossing within 1e-6 beyond the end: unchanged")
        << nearEnd << Segments{vertical(10 + 5e-7)} << QList<QPointF>{o, e};
    QTest::newRow("crossing 1e-5 beyond the end is taken")
        << nearEnd << Segments{vertical(10 + 1e-5)} << QList<QPointF>{o, QPointF(10 + 1e-5, 0)};
    // The crossing at x = 5 is on the line, not beyond its end; extending must not shorten it.
    QTest::newRow("boundary through the line itself: unchanged")
        << nearEnd << Segments{vertical(5)} << QList<QPointF>{o, e};
    // A boundary counts only over its own length. This one runs from y = 1 to 3 and would reach y
    // = 0 only if prolonged.
    QTest::newRow("boundary segment short of the line: unchanged")
        << nearEnd << Segments{vertical(12, 1, 3)} << QList<QPointF>{o, e};
    QTest::newRow("parallel boundary gives no crossing")
        << nearEnd << Segments{QLineF(12, 1, 20, 1)} << QList<QPointF>{o, e};
    QTest::newRow("collinear boundary gives no crossing")
        << nearEnd << Segments{QLineF(12, 0, 20, 0)} << QList<QPointF>{o, e};
    QTest::newRow("no boundary") << nearEnd << Segments{} << QList<QPointF>{o, e};
}

void TstEdgePick::extend()
{
    QFETCH(QPointF, click);
    QFETCH(Segments, boundaries);
    QFETCH(QList<QPointF>, nodes);
    // The value -1 matches neither expected count, 0 or 1.
    int steps = -1;
    const QList<QPointF> after = editLine(true, click, boundaries, &steps);
    QCOMPARE(after, nodes);
    // An edit that moves nothing must not open an undo step. The nodes written here have to match
    // the default start of editLine().
    const bool changed = nodes != QList<QPointF>{QPointF(0, 0), QPointF(10, 0)};
    QCOMPARE(steps, changed ? 1 : 0);
}

void TstEdgePick::trim_data()
{
    QTest::addColumn<QPointF>("click");
    QTest::addColumn<Segments>("boundaries");
    QTest::addColumn<QList<QPointF>>("nodes");
    const QPointF nearEnd(9, 0), nearStart(1, 0);
    const QPointF o(0, 0), e(10, 0);
    // Trimming stops at the first crossing met from the moving end: coming from 10 that is 7, not
    // 3. In the next row the start moves, and coming from 0 the first one is 3.
    QTest::newRow("back to the crossing nearest the end")
        << nearEnd << Segments{vertical(3), vertical(7)} << QList<QPointF>{o, QPointF(7, 0)};
    QTest::newRow("click near the start trims the start")
        << nearStart << Segments{vertical(3), vertical(7)} << QList<QPointF>{QPointF(3, 0), e};
    QTest::newRow("crossing at the moving end: unchanged")
        << nearEnd << Segments{vertical(10)} << QList<QPointF>{o, e};
    QTest::newRow("crossing within 1e-6 of the moving end: unchanged")
        << nearEnd << Segments{vertical(10 - 5e-7)} << QList<QPointF>{o, e};
    // The limit is wider at the fixed end than at the moving end: 5e-6 exceeds 1e-6 but is below
    // 1e-5. It keeps a trim from shrinking the line to almost nothing.
    QTest::newRow("crossing within 1e-5 of the fixed end: unchanged")
        << nearEnd << Segments{vertical(5e-6)} << QList<QPointF>{o, e};
    QTest::newRow("crossing 2e-5 from the fixed end is taken")
        << nearEnd << Segments{vertical(2e-5)} << QList<QPointF>{o, QPointF(2e-5, 0)};
    QTest::newRow("boundary beyond the end: unchanged")
        << nearEnd << Segments{vertical(12)} << QList<QPointF>{o, e};
    // The boundary stops at y = -5e-7, just short of y = 0, and is still taken as meeting the
    // line. A gap of 0.001 in the next row is too wide.
    QTest::newRow("boundary ending 5e-7 short of the line counts")
        << nearEnd << Segments{vertical(5, -3, -5e-7)} << QList<QPointF>{o, QPointF(5, 0)};
    QTest::newRow("boundary ending 0.001 short of the line: unchanged")
        << nearEnd << Segments{vertical(5, -3, -0.001)} << QList<QPointF>{o, e};
    QTest::newRow("parallel boundary gives no crossing")
        << nearEnd << Segments{QLineF(2, 1, 8, 1)} << QList<QPointF>{o, e};
    QTest::newRow("collinear boundary gives no crossing")
        << nearEnd << Segments{QLineF(2, 0, 8, 0)} << QList<QPointF>{o, e};
}

void TstEdgePick::trim()
{
    QFETCH(QPointF, click);
    QFETCH(Segments, boundaries);
    QFETCH(QList<QPointF>, nodes);
    int steps = -1;
    const QList<QPointF> after = editLine(false, click, boundaries, &steps);
    QCOMPARE(after, nodes);
    const bool changed = nodes != QList<QPointF>{QPointF(0, 0), QPointF(10, 0)};
    QCOMPARE(steps, changed ? 1 : 0);
}

// A polyline moves its first node for its first edge and its last node for
// its last edge; its own other edges are boundaries like any other (here
// they meet the clicked edge only at its fixed end, which never counts).
void TstEdgePick::polylineEnds_data()
{
    QTest::addColumn<bool>("extend");
    QTest::addColumn<int>("edge");
    QTest::addColumn<QList<QPointF>>("nodes");
    // Polyline (0,0) (10,0) (10,10) (-5,10); boundaries: a wall x = -3,
    // a post x = 4 from y = -1 to 1, and the polyline itself.
    const QPointF a(0, 0), b(10, 0), c(10, 10), d(-5, 10);
    // The post at x = 4 crosses this edge but is not beyond its first node, so the node moves on
    // to the wall at x = -3.
    QTest::newRow("extend the first edge backwards")
        << true << 0 << QList<QPointF>{QPointF(-3, 0), b, c, d};
    QTest::newRow("trim the first edge to the post") << false << 0 << QList<QPointF>{QPointF(4, 0), b, c, d};
    // The last edge runs from x = 10 to x = -5 and has already passed the wall at -3. Nothing lies
    // beyond -5, so nothing moves; trimming the same edge goes back to -3.
    QTest::newRow("extend the last edge: wall behind its end")
        << true << 2 << QList<QPointF>{a, b, c, d};
    QTest::newRow("trim the last edge to the wall") << false << 2 << QList<QPointF>{a, b, c, QPointF(-3, 10)};
}

void TstEdgePick::polylineEnds()
{
    QFETCH(bool, extend);
    QFETCH(int, edge);
    QFETCH(QList<QPointF>, nodes);
    QGraphicsScene scene;
    auto* poly = new PolyItem(4, {QPointF(0, 0), QPointF(10, 0), QPointF(10, 10), QPointF(-5, 10)});
    auto* wall = new PolyItem(1, {QPointF(-3, -20), QPointF(-3, 20)});
    auto* post = new PolyItem(1, {QPointF(4, -1), QPointF(4, 1)});
    scene.addItem(poly);
    scene.addItem(wall);
    scene.addItem(post);
    GVCAD::StructEdgePick pick;
    pick.item = poly;
    pick.edge = edge;
    // The centre is equally far from both ends, so the moving end must follow from the edge's
    // place in the polyline, not from the click.
    pick.point = poly->GetEdges()->at(edge).center();
    pick.boundaries = {wall, post, poly};
    if (extend)
        pickEdge_extend(&pick);
    else
        pickEdge_trim(&pick);
    QCOMPARE(poly->GetCoor(false), nodes);
}

// A record pointing at no item, at an edge the item does not have, or at an
// item with fewer than two nodes changes nothing (and does not crash).
void TstEdgePick::badRecordIsIgnored()
{
    QGraphicsScene scene;
    auto* item = line(QPointF(0, 0), QPointF(10, 0));
    auto* wall = new PolyItem(1, {QPointF(12, -5), QPointF(12, 5)});
    auto* lone = new PolyItem(1, {QPointF(1, 1)});
    // Edge 0 exists here, so the edge index is valid and only the node count can stop the edit.
    lone->edges = {QLineF(0, 0, 1, 1)};   // an edge, but a single node
    scene.addItem(item);
    scene.addItem(wall);
    scene.addItem(lone);
    GVCAD::StructEdgePick pick;
    pick.boundaries = {wall, nullptr};
    // The click is near the end at x = 10 and the wall at x = 12 is within reach, so a valid
    // record would change the line.
    pick.point = QPointF(9, 0);
    pickEdge_extend(&pick);
    pickEdge_trim(nullptr);
    pick.item = item;
    // A two-node line has only edge 0. The values cover a negative index, the first one past the
    // end and one well past it.
    for (int edge : {-1, 1, 5}) {
        pick.edge = edge;
        pickEdge_extend(&pick);
        pickEdge_trim(&pick);
    }
    QCOMPARE(item->GetCoor(false), (QList<QPointF>{QPointF(0, 0), QPointF(10, 0)}));
    pick.item = lone;
    // The loop above left the edge at 5. Index 0 is needed here and again for the last extend.
    pick.edge = 0;
    pickEdge_extend(&pick);
    QCOMPARE(lone->GetCoor(false), QList<QPointF>{QPointF(1, 1)});
    // The boundary list's null entry was passed over: the line still extends.
    pick.item = item;
    pickEdge_extend(&pick);
    QCOMPARE(item->GetCoor(false), (QList<QPointF>{QPointF(0, 0), QPointF(12, 0)}));
}

// Both classes use Q_OBJECT inside a .cpp file, so the moc output has to be included at the end,
// after their definitions.
GV_TEST_CLASS(TstPick)
GV_TEST_CLASS(TstEdgePick)
#include "tst_pick.moc"
