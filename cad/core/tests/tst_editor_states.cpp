// The editor's command state machine: which commands may start, what the
// right button does in each state, the draw lifecycle, transforms with
// copies and their undo steps, grip drag, and undo/redo while a command
// runs. The editor is shown at 400 x 400 pixels with one scene unit per
// pixel, so a scene point and its viewport pixel are the same numbers.
#include "gvcad2d.h"
#include "gvcaditem1_line.h"
#include "gvcadundo.h"
#include "gvtestregistry.h"
#include "tst_editorfixture.h"

#include <QGraphicsScene>
#include <QPointer>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

using namespace editortest;

// Opens the protected entry points that the document's command line uses.
class Editor : public GvCAD2d
{
public:
    using GvCAD2d::inputPointValue;
};

GvCadItem1_Line* addLine(Editor& e, QPointF a, QPointF b)
{
    auto* line = new GvCadItem1_Line();
    const QList<QPointF> points{a, b};
    line->SetNodes(&points, 1);
    e.getScene()->addItem(line);
    line->setUndo(e.getUndo());
    return line;
}

// First node of every line, sorted by x then y.
QList<QPointF> firstNodes(Editor& e)
{
    QList<QPointF> out;
    for (GvCadItem* item : e.GvItems(1))
        out.append(item->nodes.first());
    std::sort(out.begin(), out.end(), [](QPointF a, QPointF b) {
        return a.x() < b.x() - 1e-9 || (std::abs(a.x() - b.x()) <= 1e-9 && a.y() < b.y());
    });
    return out;
}

bool near(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
}

bool sameNodes(const QList<QPointF>& a, const QList<QPointF>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (!near(a[i], b[i]))
            return false;
    }
    return true;
}

// The transform starters by command state.
void beginTransform(Editor& e, int state, int argument)
{
    switch (state) {
    case GvCAD2d::CommandMove: e.move_Begin(argument); break;
    case GvCAD2d::CommandMirror: e.mirror_Begin(argument); break;
    case GvCAD2d::CommandRotate: e.rotate_Begin(argument); break;
    case GvCAD2d::CommandScale: e.scale_Begin(argument); break;
    default: break;
    }
}

} // namespace

class TstEditorStates : public QObject
{
    Q_OBJECT
private slots:
    void construction();
    void transformStartRefused_data();
    void transformStartRefused();
    void transformBeginFocusAndPrompt_data();
    void transformBeginFocusAndPrompt();
    void drawStartRefused();
    void rightClickPerState_data();
    void rightClickPerState();
    void drawLifecycle_data();
    void drawLifecycle();
    void moveWithCopies_data();
    void moveWithCopies();
    void rotatePolarArray_data();
    void rotatePolarArray();
    void mirrorAndScaleByMouse();
    void gripDrag();
    void undoRedoDuringCommand_data();
    void undoRedoDuringCommand();
    void selectionFollowsUndoRedo();
    void droppedDrawingLeavesJournal_data();
    void droppedDrawingLeavesJournal();
    void pointPickSignals();
    void viewChangeKeepsTransform();
    void coordinateTextAndDoubleClick();
    void newDrawingAbandonsCommand_data();
    void newDrawingAbandonsCommand();
    void newDrawingDropsSnap();
    void droppedDrawingLeavesSelection();
};

void TstEditorStates::construction()
{
    Editor e;
    QCOMPARE(e.getCommandState(), 0);
    QCOMPARE(e.snap.drawType, -1);
    QCOMPARE(e.snap.precision, 2);
    QVERIFY(e.getUndo() != nullptr);
    QCOMPARE(QString::fromLatin1(GvCAD2d::fileSufix), QStringLiteral(".gv8"));

    int sw[6];
    e.getSnapState(sw);
    for (int v : sw)
        QCOMPARE(v, 1);
    // Order: node, nearest, intersection, perpendicular, midpoint, tracking.
    e.setSnapState(1, 0, 1, 0, 1, 0);
    QCOMPARE(e.snap.snapNearest, 0);
    QCOMPARE(e.snap.snapPerpendicular, 0);
    QCOMPARE(e.snap.snapTracking, 0);
    QCOMPARE(e.snap.snapMidpoint, 1);
    e.setSnapState(4, 0);
    QCOMPARE(e.snap.snapMidpoint, 0);
    e.setSnapState(6, 0);   // out of range: nothing
    e.getSnapState(sw);
    QCOMPARE(QList<int>(sw, sw + 6), QList<int>({1, 0, 1, 0, 0, 0}));
}

void TstEditorStates::transformStartRefused_data()
{
    QTest::addColumn<int>("viewState");
    QTest::addColumn<int>("commandState");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("starts");

    QTest::newRow("idle with selection") << 0 << 0 << true << true;
    QTest::newRow("idle, nothing selected") << 0 << 0 << false << false;
    QTest::newRow("rubber band") << 1 << 0 << true << false;
    QTest::newRow("pan") << 2 << 0 << true << false;
    QTest::newRow("zoom box") << 3 << 0 << true << false;
    for (int s = 1; s <= 9; ++s)
        QTest::newRow(qPrintable(QStringLiteral("command %1").arg(s))) << 0 << s << true << false;
}

void TstEditorStates::transformStartRefused()
{
    QFETCH(int, viewState);
    QFETCH(int, commandState);
    QFETCH(bool, selected);
    QFETCH(bool, starts);

    for (int command = GvCAD2d::CommandMove; command <= GvCAD2d::CommandScale; ++command) {
        Editor e;
        QVERIFY(showEditor(e));
        GvCadItem* line = addLine(e, QPointF(100, 100), QPointF(200, 100));
        if (selected)
            select(e, {line});
        enterState(e, viewState, commandState, line);
        QCOMPARE(e.getViewState(), viewState);
        QCOMPARE(e.getCommandState(), commandState);
        const QList<GvCadItem*> held = e.transformItems;
        QSignalSpy prompts(&e, &GvCAD2dBase::sig_msg);

        beginTransform(e, command, 1);

        if (starts) {
            QCOMPARE(e.getCommandState(), command);
            QCOMPARE(e.transformItems, QList<GvCadItem*>{line});
            QCOMPARE(e.transformClicks, 0);
            QCOMPARE(e.transformCopies, 1);
            // The prompt for the first point; move shows none.
            const QString prompt = command == GvCAD2d::CommandMirror   ? QStringLiteral("输入对称轴第1点")
                                   : command == GvCAD2d::CommandRotate ? QStringLiteral("输入旋转中心坐标")
                                   : command == GvCAD2d::CommandScale  ? QStringLiteral("输入相似中心坐标")
                                                                       : QString();
            QStringList shown;
            for (const QList<QVariant>& args : std::as_const(prompts))
                shown << args.at(1).toString().trimmed();
            QCOMPARE(shown, prompt.isEmpty() ? QStringList() : QStringList{prompt});
        } else {
            // Refused: nothing changes and nothing is said.
            QCOMPARE(e.getCommandState(), commandState);
            QCOMPARE(e.transformItems, held);
            QCOMPARE(prompts.count(), 0);
        }
        endAny(e);
    }
}

// Every transform takes the keyboard focus for typed points and asks for
// its second point; all but move ask for the first; its end clears the prompt.
void TstEditorStates::transformBeginFocusAndPrompt_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("move") << int(GvCAD2d::CommandMove) << QString();
    QTest::newRow("mirror") << int(GvCAD2d::CommandMirror) << QStringLiteral("输入对称轴第1点");
    QTest::newRow("rotate") << int(GvCAD2d::CommandRotate) << QStringLiteral("输入旋转中心坐标");
    QTest::newRow("scale") << int(GvCAD2d::CommandScale) << QStringLiteral("输入相似中心坐标");
}

void TstEditorStates::transformBeginFocusAndPrompt()
{
    QFETCH(int, command);
    QFETCH(QString, prompt);
    Editor e;
    QVERIFY(showEditor(e));
    GvCadItem* line = addLine(e, QPointF(100, 100), QPointF(200, 100));
    select(e, {line});
    e.clearFocus();
    QVERIFY(!e.focusWidget());
    QSignalSpy spy(&e, &GvCAD2dBase::sig_msg);

    beginTransform(e, command, 0);
    QCOMPARE(e.getCommandState(), command);
    QCOMPARE(e.focusWidget(), e.viewport()->focusProxy() ? e.viewport()->focusProxy() : e.viewport());
    clickAt(e, QPointF(300, 300));
    clickAt(e, QPointF(320, 250));
    QCOMPARE(e.getCommandState(), 0);

    QStringList prompts;
    for (const QList<QVariant>& args : std::as_const(spy)) {
        if (args.at(0).toInt() == 1)
            prompts << args.at(1).toString().trimmed();
    }
    QStringList expected{QStringLiteral("输入第2点"), QString()};
    if (!prompt.isEmpty())
        expected.prepend(prompt);
    QCOMPARE(prompts, expected);
}

void TstEditorStates::drawStartRefused()
{
    Editor e;
    QVERIFY(showEditor(e));
    GvCadItem* line = addLine(e, QPointF(100, 100), QPointF(200, 100));
    for (int state : {1, 2, 3, 7, 8, 9}) {
        select(e, {line});
        enterState(e, 0, state, line);
        QCOMPARE(e.getCommandState(), state);
        GvCadItem* drawing = e.drawItem;
        const int items = int(e.getScene()->items().size());
        e.draw_Begin(1, QString());
        QCOMPARE(e.getCommandState(), state);
        QCOMPARE(e.drawItem, drawing);
        QCOMPARE(int(e.getScene()->items().size()), items);
        endAny(e);
    }
    QCOMPARE(e.GvItems(), QList<GvCadItem*>{line});
    enterState(e, GvCAD2dBase::ViewRubberBand, 0, line);
    QCOMPARE(e.getViewState(), int(GvCAD2dBase::ViewRubberBand));
    e.draw_Begin(1, QString());
    QCOMPARE(e.getCommandState(), 0);
    QCOMPARE(e.GvItems(), QList<GvCadItem*>{line});
    endAny(e);

    e.draw_Begin(1, QString());
    QCOMPARE(e.getCommandState(), int(GvCAD2d::CommandDraw));
    QVERIFY(e.drawItem != nullptr);
    QCOMPARE(e.snap.drawType, 1);
    endAny(e);
}

// Each row starts a command, feeds it part of its input through the mouse
// and ends it with the right button: back to idle, the line as it was and
// no undo step.
void TstEditorStates::rightClickPerState_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("draw, one node") << 1;
    QTest::newRow("drag armed") << 2;
    QTest::newRow("move, base point in") << 3;
    QTest::newRow("mirror, first axis point in") << 4;
    QTest::newRow("rotate, centre in") << 5;
    QTest::newRow("scale, centre in") << 6;
    QTest::newRow("pick items") << 7;
    QTest::newRow("pick edges") << 8;
    QTest::newRow("pick points, too few") << 9;
    QTest::newRow("idle deselects") << 0;
}

void TstEditorStates::rightClickPerState()
{
    QFETCH(int, state);
    Editor e;
    QVERIFY(showEditor(e));
    GvCadItem* line = addLine(e, QPointF(100, 100), QPointF(200, 100));
    const QList<QPointF> before = line->nodes;
    select(e, {line});
    const auto journalBefore = journal(e);
    QSignalSpy picked(&e, &GvCAD2d::sig_PointPicked);

    switch (state) {
    case 1:
        e.draw_Begin(1, QString());
        clickAt(e, QPointF(300, 300));
        break;
    case 2:
        clickAt(e, QPointF(200, 100));   // the line's end grip
        moveTo(e, QPointF(250, 160));
        break;
    case 3: case 4: case 5: case 6:
        beginTransform(e, state, 1);
        clickAt(e, QPointF(300, 300));
        moveTo(e, QPointF(340, 250));    // preview running
        QVERIFY(line->previewing);
        break;
    case 7:
        e.pickItem_begin();
        break;
    case 8:
        e.pickEdge_lineBreak();
        break;
    case 9:
        e.slot_pickPoints(3, 1, QStringLiteral("p"));
        clickAt(e, QPointF(300, 300));
        break;
    default:
        break;
    }
    QCOMPARE(e.getCommandState(), state);

    rightClick(e);

    QCOMPARE(e.getCommandState(), 0);
    QCOMPARE(e.getViewState(), 0);
    QVERIFY(sameNodes(line->nodes, before));
    QVERIFY(!line->previewing);
    QCOMPARE(e.GvItems().size(), 1);
    QCOMPARE(journal(e), journalBefore);
    QVERIFY(e.dragItem == nullptr);
    QCOMPARE(e.dragArmed, 0);
    // Too few points: the pick ends without announcing them.
    for (const QList<QVariant>& args : std::as_const(picked))
        QVERIFY(args.at(2).toInt() != 2);
    if (state == 0 || state == 7)
        QVERIFY(!line->isSelected());
}

void TstEditorStates::drawLifecycle_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<QPointF>>("clicks");
    QTest::addColumn<bool>("rightClick");
    QTest::addColumn<int>("nodesKept");   // 0: nothing kept

    const QPointF a(100, 100), b(200, 150), c(300, 100);
    QTest::newRow("line, right click at once") << 1 << QList<QPointF>{} << true << 0;
    QTest::newRow("line, one node then right click") << 1 << QList<QPointF>{a} << true << 0;
    QTest::newRow("line completes at its second node") << 1 << QList<QPointF>{a, b} << false << 2;
    QTest::newRow("polyline, one node then right click") << 4 << QList<QPointF>{a} << true << 0;
    QTest::newRow("polyline, three nodes then right click")
        << 4 << QList<QPointF>{a, b, c} << true << 3;
}

void TstEditorStates::drawLifecycle()
{
    QFETCH(int, type);
    QFETCH(QList<QPointF>, clicks);
    QFETCH(bool, rightClick);
    QFETCH(int, nodesKept);

    Editor e;
    QVERIFY(showEditor(e));
    const auto journalBefore = journal(e);
    e.draw_Begin(type, QString());
    QCOMPARE(e.getCommandState(), int(GvCAD2d::CommandDraw));
    GvCadItem* drawn = e.drawItem;
    QVERIFY(drawn);
    QPointer<QObject> alive(drawn);

    for (const QPointF& p : clicks)
        clickAt(e, p);
    QCOMPARE(e.snap.drawCount, int(clicks.size()));
    if (rightClick) {
        QCOMPARE(e.getCommandState(), int(GvCAD2d::CommandDraw));
        ::rightClick(e);
    }

    QCOMPARE(e.getCommandState(), 0);
    QCOMPARE(e.snap.drawType, -1);
    QCOMPARE(e.snap.lastPoint, QPointF(0, 0));
    if (nodesKept == 0) {
        // Too few nodes: the half-drawn item is gone and nothing journaled.
        QVERIFY(alive.isNull());
        QVERIFY(e.GvItems().isEmpty());
        QCOMPARE(journal(e), journalBefore);
        return;
    }
    QCOMPARE(e.GvItems(), QList<GvCadItem*>{drawn});
    QVERIFY(sameNodes(drawn->nodes, clicks.mid(0, nodesKept)));
    QCOMPARE(drawn->getUndo(), e.getUndo());
    // One step: undo takes the item out, redo brings it back.
    QCOMPARE(e.getUndo()->stepCounter(), journalBefore.second + 1);
    e.undo();
    QVERIFY(e.GvItems().isEmpty());
    e.redo();
    QCOMPARE(e.GvItems(), QList<GvCadItem*>{drawn});
}

void TstEditorStates::moveWithCopies_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<QList<QPointF>>("expected");   // first nodes after the move
    QTest::addColumn<QPointF>("item");              // first node of the moved item

    // A line from (100, 200) moved by (10, 0).
    QTest::newRow("no copy") << 0 << QList<QPointF>{{110, 200}} << QPointF(110, 200);
    QTest::newRow("three copies")
        << 3 << QList<QPointF>{{100, 200}, {110, 200}, {120, 200}, {130, 200}}
        << QPointF(130, 200);
}

void TstEditorStates::moveWithCopies()
{
    QFETCH(int, copies);
    QFETCH(QList<QPointF>, expected);
    QFETCH(QPointF, item);

    Editor e;
    QVERIFY(showEditor(e));
    GvCadItem* line = addLine(e, QPointF(100, 200), QPointF(100, 250));
    select(e, {line});
    const int stepsBefore = e.getUndo()->stepCounter();

    e.move_Begin(copies);
    QVERIFY(e.inputPointValue(0, QPointF(50, 50), 0));
    QCOMPARE(e.transformClicks, 1);
    QVERIFY(e.inputPointValue(0, QPointF(60, 50), 0));
    QCOMPARE(e.getCommandState(), 0);
    QVERIFY(!e.inputPointValue(0, QPointF(70, 50), 0));   // nothing runs now

    QCOMPARE(firstNodes(e), expected);
    QCOMPARE(line->nodes.first(), item);
    QCOMPARE(line->nodes.last(), item + QPointF(0, 50));
    QCOMPARE(e.getUndo()->stepCounter(), stepsBefore + 1);

    // One undo removes every copy and puts the line back.
    e.undo();
    QCOMPARE(firstNodes(e), QList<QPointF>{QPointF(100, 200)});
    QCOMPARE(e.GvItems(), QList<GvCadItem*>{line});
    e.redo();
    QCOMPARE(firstNodes(e), expected);
}

// Reading a drawing or clearing the editor while a command runs used to
// leave the command holding deleted items; the next mouse move crashed.
void TstEditorStates::newDrawingAbandonsCommand_data()
{
    QTest::addColumn<int>("command");   // 1 draw, 3 move, 2 grip drag
    QTest::addColumn<bool>("read");     // read a stream, else clear
    QTest::newRow("drawing, then read") << 1 << true;
    QTest::newRow("drawing, then clear") << 1 << false;
    QTest::newRow("move, then read") << 3 << true;
    QTest::newRow("move, then clear") << 3 << false;
}

void TstEditorStates::newDrawingAbandonsCommand()
{
    QFETCH(int, command);
    QFETCH(bool, read);
    Editor e;
    QVERIFY(showEditor(e));
    GvCadItem* line = addLine(e, QPointF(100, 200), QPointF(100, 250));
    select(e, {line});
    if (command == 1) {
        e.draw_Begin(4, QString());
        QVERIFY(e.inputPointValue(0, QPointF(10, 10), 0));
    } else {
        e.move_Begin(0);
        QVERIFY(e.inputPointValue(0, QPointF(50, 50), 0));
    }
    moveTo(e, QPointF(70, 60));
    QVERIFY(e.getCommandState() != 0);

    if (read) {
        QByteArray empty;
        {
            QDataStream w(&empty, QIODevice::WriteOnly);
            w << qint32(0);
        }
        QDataStream r(empty);
        e.stream_read(&r);
    } else {
        e.clear();
    }
    QCOMPARE(e.getCommandState(), 0);
    QVERIFY(e.drawItem == nullptr);
    QVERIFY(e.transformItems.isEmpty());
    QVERIFY(e.selectedItems.isEmpty());
    moveTo(e, QPointF(80, 90));   // must not touch a deleted item
    clickAt(e, QPointF(120, 130));
    QVERIFY(e.GvItems().isEmpty());
}

// The last snap pass named a grip of an item of the old drawing; a click
// at the same place, before any mouse move, must not start a drag of it.
void TstEditorStates::newDrawingDropsSnap()
{
    Editor e;
    QVERIFY(showEditor(e));
    GvCadItem* line = addLine(e, QPointF(100, 100), QPointF(200, 100));
    select(e, {line});
    moveTo(e, QPointF(200, 100));
    QCOMPARE(e.snap.snapKind, int(GvCadSnap::DragNode));
    QCOMPARE(e.snap.snapItem, line);

    QByteArray empty;
    {
        QDataStream w(&empty, QIODevice::WriteOnly);
        w << qint32(0);
    }
    QDataStream r(empty);
    e.stream_read(&r);
    QVERIFY(e.snap.snapItem == nullptr);
    QVERIFY(e.snap.snapText == nullptr);

    QTest::mouseClick(e.viewport(), Qt::LeftButton, Qt::NoModifier, e.mapFromScene(QPointF(200, 100)));
    QCOMPARE(e.getCommandState(), 0);
    QVERIFY(e.dragItem == nullptr);
    endAny(e);
}

// An item dropped for too few nodes leaves no trace in the selected-item
// list, even when a select-all ran while it was drawn.
void TstEditorStates::droppedDrawingLeavesSelection()
{
    Editor e;
    QVERIFY(showEditor(e));
    e.draw_Begin(1, QString());
    GvCadItem* drawn = e.drawItem;
    QVERIFY(drawn);
    clickAt(e, QPointF(100, 100));
    e.selection_all();
    QVERIFY(e.selectedItems.contains(drawn));
    // Not part of the drawing yet: a copy leaves it out.
    e.copyItemsToClipbaod();
    QDataStream copied(GvCAD2d::clipboard);
    qint32 count = -1;
    copied >> count;
    QCOMPARE(count, 0);
    GvCAD2d::clipboard.clear();
    rightClick(e);
    QCOMPARE(e.getCommandState(), 0);
    QVERIFY(e.GvItems().isEmpty());
    QVERIFY(!e.selectedItems.contains(drawn));
    QVERIFY(e.snap.snapItem != drawn);
}

void TstEditorStates::rotatePolarArray_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("hasValue");
    QTest::addColumn<QPointF>("second");
    QTest::addColumn<QList<QPointF>>("expected");   // first nodes after the rotation
    QTest::addColumn<QPointF>("item");

    // A line from (210, 200) to (220, 200) about the centre (200, 200).
    // Counter-clockwise on the screen: 90 degrees takes (210, 200) to
    // (200, 190), scene y pointing down.
    const QPointF at0(210, 200), at90(200, 190), at180(190, 200), at270(200, 210);
    QTest::newRow("90 typed, 3 copies")
        << 3 << 1 << QPointF(0, 0) << QList<QPointF>{at180, at90, at270, at0} << at270;
    QTest::newRow("90 typed, 4 copies: the item back on its first copy")
        << 4 << 1 << QPointF(0, 0) << QList<QPointF>{at180, at90, at270, at0, at0} << at0;
    QTest::newRow("by mouse, straight up: 90, one copy")
        << 1 << 0 << QPointF(200, 100) << QList<QPointF>{at90, at0} << at90;
    QTest::newRow("by mouse, left: 180, no copy")
        << 0 << 0 << QPointF(120, 200) << QList<QPointF>{at180} << at180;
}

void TstEditorStates::rotatePolarArray()
{
    QFETCH(int, copies);
    QFETCH(int, hasValue);
    QFETCH(QPointF, second);
    QFETCH(QList<QPointF>, expected);
    QFETCH(QPointF, item);

    Editor e;
    QVERIFY(showEditor(e));
    GvCadItem* line = addLine(e, QPointF(210, 200), QPointF(220, 200));
    select(e, {line});
    const int stepsBefore = e.getUndo()->stepCounter();

    e.rotate_Begin(copies);
    QVERIFY(e.inputPointValue(0, QPointF(200, 200), 0));
    QVERIFY(e.inputPointValue(hasValue, second, 90.0));
    QCOMPARE(e.getCommandState(), 0);

    const QList<QPointF> got = firstNodes(e);
    QCOMPARE(got.size(), expected.size());
    QList<QPointF> want = expected;
    for (const QPointF& p : got) {
        auto it = std::find_if(want.begin(), want.end(), [&](QPointF q) {
            return std::abs(p.x() - q.x()) < 1e-9 && std::abs(p.y() - q.y()) < 1e-9;
        });
        QVERIFY2(it != want.end(), qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
        want.erase(it);
    }
    QVERIFY(std::abs(line->nodes.first().x() - item.x()) < 1e-9);
    QVERIFY(std::abs(line->nodes.first().y() - item.y()) < 1e-9);
    QCOMPARE(e.getUndo()->stepCounter(), stepsBefore + 1);

    e.undo();
    QCOMPARE(e.GvItems(), QList<GvCadItem*>{line});
    QVERIFY(sameNodes(line->nodes, {QPointF(210, 200), QPointF(220, 200)}));
}

// Mirror and scale through mouse clicks, with the keep flag.
void TstEditorStates::mirrorAndScaleByMouse()
{
    Editor e;
    QVERIFY(showEditor(e));
    GvCadItem* line = addLine(e, QPointF(220, 260), QPointF(240, 260));
    select(e, {line});

    // Scale about (200, 200) by a drag of 100 pixels to the right in a
    // 400-pixel-wide view: factor 100 * 9 / 400 = 2.25.
    e.scale_Begin(0);
    clickAt(e, QPointF(200, 200));
    clickAt(e, QPointF(300, 200));
    QCOMPARE(e.getCommandState(), 0);
    QVERIFY(sameNodes(line->nodes, {QPointF(245, 335), QPointF(290, 335)}));
    QCOMPARE(e.GvItems().size(), 1);

    // Mirror about the vertical axis x = 100, keeping the original.
    e.mirror_Begin(1);
    clickAt(e, QPointF(100, 50));
    clickAt(e, QPointF(100, 150));
    QCOMPARE(e.getCommandState(), 0);
    QCOMPARE(firstNodes(e), (QList<QPointF>{{-45, 335}, {245, 335}}));
    QVERIFY(sameNodes(line->nodes, {QPointF(-45, 335), QPointF(-90, 335)}));

    // One undo per command.
    e.undo();
    QVERIFY(sameNodes(line->nodes, {QPointF(245, 335), QPointF(290, 335)}));
    QCOMPARE(e.GvItems().size(), 1);
    e.undo();
    QVERIFY(sameNodes(line->nodes, {QPointF(220, 260), QPointF(240, 260)}));
}

void TstEditorStates::gripDrag()
{
    Editor e;
    QVERIFY(showEditor(e));
    GvCadItem* line = addLine(e, QPointF(100, 100), QPointF(200, 100));
    const QList<QPointF> before = line->nodes;
    select(e, {line});
    const auto journalBefore = journal(e);

    // A press on the end grip of the selected line arms a drag.
    clickAt(e, QPointF(200, 100));
    QCOMPARE(e.getCommandState(), int(GvCAD2d::CommandDrag));
    QCOMPARE(e.dragItem, line);
    QCOMPARE(e.dragNode, 1);
    QCOMPARE(e.snap.lastPoint, QPointF(200, 100));
    moveTo(e, QPointF(250, 160));

    // Cancelled: the line as it was, no undo step.
    rightClick(e);
    QCOMPARE(e.getCommandState(), 0);
    QVERIFY(sameNodes(line->nodes, before));
    QCOMPARE(journal(e), journalBefore);

    // Completed: the node moves, in one step.
    clickAt(e, QPointF(200, 100));
    QCOMPARE(e.getCommandState(), int(GvCAD2d::CommandDrag));
    clickAt(e, QPointF(250, 160));
    QCOMPARE(e.getCommandState(), 0);
    QVERIFY(e.dragItem == nullptr);
    QVERIFY(sameNodes(line->nodes, {QPointF(100, 100), QPointF(250, 160)}));
    QCOMPARE(e.getUndo()->stepCounter(), journalBefore.second + 1);
    e.undo();
    QVERIFY(sameNodes(line->nodes, before));
    e.redo();
    QVERIFY(sameNodes(line->nodes, {QPointF(100, 100), QPointF(250, 160)}));
}

// A step exists (a move by (10, 0)). Undo while a command runs first
// abandons the command, with the items it holds as they were before it,
// then takes one step back; in the view states, which hold no items, it
// simply runs and the view state goes on. Redo likewise.
void TstEditorStates::undoRedoDuringCommand_data()
{
    QTest::addColumn<QString>("running");
    QTest::newRow("drawing, one node") << QStringLiteral("draw");
    QTest::newRow("move, no point yet") << QStringLiteral("move0");
    QTest::newRow("rotate, preview running") << QStringLiteral("rotate1");
    QTest::newRow("grip drag, preview running") << QStringLiteral("drag");
    QTest::newRow("item pick") << QStringLiteral("items");
    QTest::newRow("edge pick") << QStringLiteral("edges");
    QTest::newRow("point pick, one point") << QStringLiteral("points");
    QTest::newRow("rubber band") << QStringLiteral("band");
    QTest::newRow("pan") << QStringLiteral("pan");
    QTest::newRow("zoom box") << QStringLiteral("zoom");
}

void TstEditorStates::undoRedoDuringCommand()
{
    QFETCH(QString, running);

    Editor e;
    QVERIFY(showEditor(e));
    GvCadItem* line = addLine(e, QPointF(100, 100), QPointF(200, 100));
    select(e, {line});
    e.move_Begin(0);
    e.inputPointValue(0, QPointF(0, 0), 0);
    e.inputPointValue(0, QPointF(10, 0), 0);
    const QList<QPointF> original{QPointF(100, 100), QPointF(200, 100)};
    const QList<QPointF> moved{QPointF(110, 100), QPointF(210, 100)};
    QVERIFY(sameNodes(line->nodes, moved));

    auto start = [&] {
        select(e, {line});
        if (running == QLatin1String("draw")) {
            e.drawLine();
            clickAt(e, QPointF(300, 300));
        } else if (running == QLatin1String("move0")) {
            e.move_Begin(0);
        } else if (running == QLatin1String("rotate1")) {
            e.rotate_Begin(0);
            clickAt(e, QPointF(300, 300));
            moveTo(e, QPointF(300, 200));
            QVERIFY(line->previewing);
        } else if (running == QLatin1String("drag")) {
            clickAt(e, line->nodes.last());
            moveTo(e, QPointF(250, 160));
            QCOMPARE(e.dragItem, line);
        } else if (running == QLatin1String("items")) {
            e.pickItem_makeZone(false);
        } else if (running == QLatin1String("edges")) {
            e.pickEdge_insertNode();
        } else if (running == QLatin1String("points")) {
            e.slot_pickPoints(5, 1, QStringLiteral("p"));
            clickAt(e, QPointF(300, 300));
        } else if (running == QLatin1String("band")) {
            clickAt(e, QPointF(350, 20));   // empty space opens a band
        } else if (running == QLatin1String("pan")) {
            e.view_panBegin();
        } else {
            e.view_zoomRectBegin();
        }
        QVERIFY(e.getCommandState() != 0 || e.getViewState() != 0);
    };
    // Nothing of the command is left, and the view state goes on.
    auto checkAfter = [&](int viewState, const QList<QPointF>& nodes) {
        QCOMPARE(e.getCommandState(), 0);
        QCOMPARE(e.getViewState(), viewState);
        QVERIFY(e.drawItem == nullptr);
        QVERIFY(e.dragItem == nullptr);
        QVERIFY(e.transformItems.isEmpty());
        QVERIFY(!line->previewing);
        QVERIFY(e.snap.edgeTypes == nullptr);
        QVERIFY(!e.snap.edgeSelectedOnly);
        QCOMPARE(e.GvItems(), QList<GvCadItem*>{line});
        QVERIFY(sameNodes(line->nodes, nodes));
    };

    start();
    if (QTest::currentTestFailed())
        return;
    int viewState = e.getViewState();
    e.undo();
    checkAfter(viewState, original);
    if (QTest::currentTestFailed())
        return;
    endAny(e);

    start();
    if (QTest::currentTestFailed())
        return;
    viewState = e.getViewState();
    e.redo();
    checkAfter(viewState, moved);
    endAny(e);
}

// After undo and redo the selected-item list holds what the scene has
// selected, so that copy, move and delete never act on items undo took out.
void TstEditorStates::selectionFollowsUndoRedo()
{
    Editor e;
    QVERIFY(showEditor(e));
    GvCadItem* line = e.AddLine(100, -100, 200, -100, Qt::white, false);
    e.selection_all();
    QCOMPARE(e.selectedItems, QList<GvCadItem*>{line});

    e.undo();
    QVERIFY(!line->scene());
    QVERIFY(e.selectedItems.isEmpty());
    GvCAD2d::clipboard.clear();
    e.copyItemsToClipbaod();
    e.pasteItems();
    QVERIFY(e.GvItems().isEmpty());
    e.move_Begin(0);
    QCOMPARE(e.getCommandState(), 0);

    e.redo();
    QCOMPARE(e.GvItems(), QList<GvCadItem*>{line});
    QList<GvCadItem*> inScene;
    for (QGraphicsItem* item : e.getScene()->selectedItems()) {
        if (item->type() == GvCadItem::Type)
            inScene << static_cast<GvCadItem*>(item);
    }
    QCOMPARE(e.selectedItems, inScene);
    GvCAD2d::clipboard.clear();
}

// Draw a line, one click, select all, delete: the half-drawn item goes when
// it is dropped (a right click with too few nodes, a clear, a new drawing),
// and then no undo step may still name it; undo brings back what the
// delete took.
void TstEditorStates::droppedDrawingLeavesJournal_data()
{
    QTest::addColumn<QString>("drop");
    QTest::addColumn<int>("afterUndo");   // drawing items after one undo
    QTest::newRow("right click") << QStringLiteral("right") << 1;
    QTest::newRow("clear") << QStringLiteral("clear") << 1;
    QTest::newRow("new drawing") << QStringLiteral("read") << 0;
}

void TstEditorStates::droppedDrawingLeavesJournal()
{
    QFETCH(QString, drop);
    QFETCH(int, afterUndo);

    Editor e;
    QVERIFY(showEditor(e));
    GvCadItem* line = addLine(e, QPointF(100, 200), QPointF(200, 200));
    e.drawLine();
    clickAt(e, QPointF(50, 50));
    QPointer<GvCadItem> drawn = e.drawItem;
    QVERIFY(drawn);
    const quintptr dropped = quintptr(drawn.data());
    e.selection_all();
    e.removeSelected();

    if (drop == QLatin1String("right")) {
        rightClick(e);
    } else if (drop == QLatin1String("clear")) {
        e.clear();
    } else {
        QByteArray empty;
        {
            QDataStream w(&empty, QIODevice::WriteOnly);
            w << qint32(0);
        }
        QDataStream r(empty);
        e.stream_read(&r);
    }
    QCOMPARE(e.getCommandState(), 0);
    QVERIFY(drawn.isNull());
    for (int i = 0; i < e.getUndo()->count(); ++i)
        QVERIFY(quintptr(e.getUndo()->itemAt(i)) != dropped);

    e.undo();
    QCOMPARE(int(e.GvItems().size()), afterUndo);
    if (afterUndo == 1)
        QCOMPARE(e.GvItems(), QList<GvCadItem*>{line});
    e.redo();
    e.undo();
    QCOMPARE(int(e.GvItems().size()), afterUndo);
}

void TstEditorStates::pointPickSignals()
{
    Editor e;
    QVERIFY(showEditor(e));
    QSignalSpy picked(&e, &GvCAD2d::sig_PointPicked);

    e.slot_pickPoints(3, 1, QStringLiteral("section"));
    QCOMPARE(e.getCommandState(), int(GvCAD2d::CommandPickPoints));
    clickAt(e, QPointF(100, 100));
    clickAt(e, QPointF(100, 100));   // the same point again: ignored, no signal
    clickAt(e, QPointF(150, 300));
    QCOMPARE(e.getCommandState(), int(GvCAD2d::CommandPickPoints));
    QVERIFY(e.inputPointValue(0, QPointF(12.5, 7.25), 0));   // a typed point
    QCOMPARE(e.getCommandState(), 0);

    QList<int> flags;
    for (const QList<QVariant>& args : std::as_const(picked)) {
        QCOMPARE(args.at(0).toString(), QStringLiteral("section"));
        flags.append(args.at(2).toInt());
    }
    QCOMPARE(flags, (QList<int>{0, 0, 1}));
    QCOMPARE(e.pointPick.points,
             (QList<QPointF>{{100, 100}, {150, 300}, {12.5, 7.25}}));

    // Wanting 0 points: every point 0, the right click 2.
    picked.clear();
    e.slot_pickPoints(0, 0, QStringLiteral("any"));
    clickAt(e, QPointF(50, 50));
    clickAt(e, QPointF(60, 80));
    rightClick(e);
    QCOMPARE(e.getCommandState(), 0);
    flags.clear();
    for (const QList<QVariant>& args : std::as_const(picked))
        flags.append(args.at(2).toInt());
    QCOMPARE(flags, (QList<int>{0, 0, 2}));
}

// A zoom during a transform preview voids the tracked pixels but keeps
// the transform running.
void TstEditorStates::viewChangeKeepsTransform()
{
    Editor e;
    QVERIFY(showEditor(e));
    GvCadItem* line = addLine(e, QPointF(100, 100), QPointF(200, 100));
    select(e, {line});
    e.move_Begin(0);
    clickAt(e, QPointF(300, 300));
    QCOMPARE(e.transformClicks, 1);
    QVERIFY(!e.snap.trackPoints.isEmpty());

    const QPointF at(200, 200);
    QWheelEvent wheel(at, e.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(e.viewport(), &wheel);

    QVERIFY(e.snap.trackPoints.isEmpty());
    QVERIFY(e.snap.trackPixels.isEmpty());
    QCOMPARE(e.getCommandState(), int(GvCAD2d::CommandMove));
    QCOMPARE(e.transformClicks, 1);
    endAny(e);
}

void TstEditorStates::coordinateTextAndDoubleClick()
{
    Editor e;
    QVERIFY(showEditor(e));
    // The user sees y upwards.
    moveTo(e, QPointF(30, 40));
    QCOMPARE(e.coordinateText, QStringLiteral("x=30,y=-40"));
    moveTo(e, QPointF(12, 0));
    QCOMPARE(e.coordinateText, QStringLiteral("x=12,y=0"));

    // A double click on a line neither selects it nor starts anything.
    GvCadItem* line = addLine(e, QPointF(100, 100), QPointF(200, 100));
    moveTo(e, QPointF(150, 100));
    const QPointF at(150, 100);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, e.viewport()->mapToGlobal(at),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(e.viewport(), &dbl);
    QVERIFY(!line->isSelected());
    QCOMPARE(e.getCommandState(), 0);
    QCOMPARE(e.getViewState(), 0);
}

GV_TEST_CLASS(TstEditorStates)
#include "tst_editor_states.moc"
