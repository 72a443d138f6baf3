// The base graphics view: wheel zoom and its limits, zoom box, zoom to
// everything, pan, click and rubber-band selection through the mouse, the
// item pick, item lists and bounds, checkBound and the cursors.
#include "gvcad2dbase.h"
#include "gvcaditem1_line.h"
#include "gvcadsnap.h"
#include "gvmsg.h"
#include "gvtestregistry.h"
#include "tst_pickfixture.h"

#include <QBitmap>
#include <QGraphicsRectItem>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

using pickfixture::clickAt;
using pickfixture::PolyItem;

namespace {

// Runs one snap pass on every mouse move, as the editor does.
class SnappingView : public GvCAD2dBase
{
public:
    // The state and mouse fields are refilled on each move, so after an event a test can read the
    // outcome of the latest pass straight from here.
    GvCadSnap snap;
    bool snapped = false;

    // The editor's draw command as far as the snap pass sees it.
    void beginDrawing() { setCommandState(1); }

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        // The base class goes first because it updates mousePixel and mousePoint, which are copied
        // below. Run after the copies, the pass would work with the position of the previous move.
        GvCAD2dBase::mouseMoveEvent(event);
        snap.viewState = getViewState();
        snap.commandState = getCommandState();
        snap.cursorPixel = mousePixel;
        snap.cursorPoint = mousePoint;
        // Overwritten on each move, also with false, so it tells only whether the latest move
        // found something to snap to.
        snapped = snap_mouseMove(this, getScene(), &snap);
    }
};

// Counts the calls of viewEvent (made after every change of the transform).
class CountingView : public GvCAD2dBase
{
public:
    // Tests set this back to zero just before the step they measure, since showing the view or
    // placing its transform may already have counted.
    int viewEvents = 0;
    void viewEvent() override { ++viewEvents; }
};

// Pixels per scene unit, read from the horizontal factor alone. That is enough while the view is
// neither rotated nor sheared and both axes scale alike, which wheelZoomLimits checks through m22.
double scaleOf(const QGraphicsView& view)
{
    return view.transform().m11();
}

// Turns the wheel over the viewport's centre. The delta goes in as the vertical angle, where 120
// is one notch of a usual wheel and a positive value zooms in. sendEvent delivers at once, so the
// new scale can be checked on return.
void wheel(QGraphicsView& view, int delta)
{
    const QPointF at(view.viewport()->rect().center());
    QWheelEvent event(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &event);
}

// The scene takes ownership of the line, and the scene is itself a child of the view, so tests
// keep the returned pointer for checks and must not delete it.
GvCadItem1_Line* addLine(GvCAD2dBase& view, QPointF a, QPointF b)
{
    auto* item = new GvCadItem1_Line();
    const QList<QPointF> points{a, b};
    item->SetNodes(&points, 1);
    view.getScene()->addItem(item);
    return item;
}

// A mouse move over the viewport to the view pixel of a scene point.
void moveTo(GvCAD2dBase& view, QPointF scenePoint)
{
    // mapFromScene rounds to a whole pixel, so the event may lie slightly beside the scene point.
    // Tests therefore compare with mapFromScene of the same point, not with the point itself.
    const QPointF at(view.mapFromScene(scenePoint));
    // No button is held: the rubber band is set by two separate clicks and follows plain moves
    // between them, not a drag.
    QMouseEvent event(QEvent::MouseMove, at, view.viewport()->mapToGlobal(at), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &event);
}

// A rectangle without pen, whose bounding rectangle is exactly r.
QGraphicsRectItem* addBox(QGraphicsScene* scene, const QRectF& r)
{
    return scene->addRect(r, QPen(Qt::NoPen));
}

// The scene point shown at the viewport's centre.
QPointF centreOf(const QGraphicsView& view)
{
    // The centre is a whole pixel, so the result can be off by about a pixel in scene units.
    // Callers compare it with a tolerance.
    return view.mapToScene(view.viewport()->rect().center());
}

} // namespace

// Each test builds a view of its own on the stack, so there is no init or cleanup and no
// selection, zoom or command carries over. Only checkBound touches something shared, the message
// target, and it resets that itself.
class TstView : public QObject
{
    Q_OBJECT
private slots:
    void construction();
    void wheelZoomLimits_data();
    void wheelZoomLimits();
    void zoomBoxEitherDiagonal_data();
    void zoomBoxEitherDiagonal();
    void zoomBoxCancelledOrTooSmall();
    void zoomAll_data();
    void zoomAll();
    void zoomAllOnlyWhenIdleAndNotEmpty();
    void clickToggle();
    void rubberBand_data();
    void rubberBand();
    void rightClickCancelsBand();
    void painting();
    void pan();
    void snapOnMouseMove();
    void pickItems();
    void pickItemsRightClickAndKeep();
    void selectionByType();
    void itemListsAndBounds();
    void checkBound_data();
    void checkBound();
    void cursors_data();
    void cursors();
};

void TstView::construction()
{
    GvCAD2dBase view;
    QVERIFY(view.getScene());
    QCOMPARE(view.scene(), view.getScene());
    // Being a child of the view, the scene and the items in it are freed with the view.
    QCOMPARE(view.getScene()->parent(), &view);
    QCOMPARE(view.sceneRect(), QRectF(-3000, -3000, 6000, 6000));
    QCOMPARE(view.getViewState(), 0);
    QCOMPARE(view.getCommandState(), 0);
    QVERIFY(view.interactive);
    QCOMPARE(view.transformationAnchor(), QGraphicsView::AnchorUnderMouse);
    QCOMPARE(view.viewport()->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(view.crossCursor.shape(), Qt::BitmapCursor);

    QSignalSpy spy(&view, &GvCAD2dBase::sig_msg);
    view.msg() << "m";
    view.slot_info("s");
    view.info_Scroll("t");
    QCOMPARE(spy.count(), 3);
    // The streamed text arrives with a space after it, and it has been sent by the end of its own
    // statement, since it comes before the slot's message in the spy.
    QCOMPARE(spy.at(0), (QList<QVariant>{0, "m "}));
    QCOMPARE(spy.at(1), (QList<QVariant>{0, "s"}));
    QCOMPARE(spy.at(2), (QList<QVariant>{0, "t"}));
}

void TstView::wheelZoomLimits_data()
{
    QTest::addColumn<double>("before");
    QTest::addColumn<int>("delta");
    QTest::addColumn<double>("after");
    // One notch multiplies or divides by 1.12: 178000 * 1.12 = 199360 is accepted, while 180000
    // would become 201600 and is refused. Outwards, 0.00002 becomes about 0.0000179, while
    // 0.000011 would become about 0.0000098 and is refused.
    QTest::newRow("in at 178000 is done") << 178000.0 << 120 << 199360.0;
    QTest::newRow("in at 180000 is refused") << 180000.0 << 120 << 180000.0;
    QTest::newRow("out at 180000 is done") << 180000.0 << -120 << 180000.0 / 1.12;
    QTest::newRow("out at 0.00002 is done") << 0.00002 << -120 << 0.00002 / 1.12;
    QTest::newRow("out at 0.000011 is refused") << 0.000011 << -120 << 0.000011;
    // Only the limit in the direction of the turn counts. A scale already below the lower limit
    // can still grow, otherwise the view would be stuck there.
    QTest::newRow("in below the limit is done") << 0.000005 << 120 << 0.000005 * 1.12;
    QTest::newRow("in at 1") << 1.0 << 120 << 1.12;
}

void TstView::wheelZoomLimits()
{
    QFETCH(double, before);
    QFETCH(int, delta);
    QFETCH(double, after);
    CountingView view;
    QVERIFY(pickfixture::showView(view));
    // The scale is set directly, which the wheel limits do not hold back, so a row can start at or
    // beyond a limit.
    view.setTransform(QTransform::fromScale(before, before));
    view.viewEvents = 0;
    wheel(view, delta);
    // The error is relative because the scales run from about 0.000005 to 200000, and no absolute
    // tolerance would suit both ends.
    QVERIFY2(qAbs(scaleOf(view) / after - 1) < 1e-12, qPrintable(QString::number(scaleOf(view))));
    QCOMPARE(view.transform().m22(), view.transform().m11());
    // A refused row has the same number in both columns, and then viewEvent must not be called at
    // all. An accepted notch calls it exactly once.
    QCOMPARE(view.viewEvents, before == after ? 0 : 1);
}

void TstView::zoomBoxEitherDiagonal_data()
{
    // The box (20,30)-(60,50): 40 wide, 20 high, centre (40,40).
    QTest::addColumn<QPointF>("first");
    QTest::addColumn<QPointF>("second");
    QTest::newRow("upper left to lower right") << QPointF(20, 30) << QPointF(60, 50);
    QTest::newRow("lower left to upper right") << QPointF(20, 50) << QPointF(60, 30);
    QTest::newRow("lower right to upper left") << QPointF(60, 50) << QPointF(20, 30);
    QTest::newRow("upper right to lower left") << QPointF(60, 30) << QPointF(20, 50);
}

void TstView::zoomBoxEitherDiagonal()
{
    QFETCH(QPointF, first);
    QFETCH(QPointF, second);
    CountingView view;
    QVERIFY(pickfixture::showView(view));
    view.view_zoomRectBegin();
    QCOMPARE(view.getViewState(), 3);
    QCOMPARE(view.viewport()->cursor().shape(), Qt::UpArrowCursor);
    clickAt(view, first);
    QCOMPARE(view.zoomCorners, 1);
    QCOMPARE(view.getViewState(), 3);
    // Cleared between the two clicks, so the check below counts only what the second corner sets
    // off.
    view.viewEvents = 0;
    clickAt(view, second);
    QCOMPARE(view.getViewState(), 0);
    QCOMPARE(view.zoomCorners, 0);
    QCOMPARE(view.viewport()->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(view.viewEvents >= 1);

    // The 40-wide box fills the viewport's width (less Qt's 2-pixel margin
    // each side), centred; the clicks are whole pixels of 0.25 units.
    const double width = view.viewport()->width();
    // With a viewport 400 pixels wide, for example, the expected scale is (400 - 4) / 40 = 9.9,
    // and the slack is 0.05 * 400 / 40 = 0.5. The slack is there for corners rounded to whole
    // pixels.
    QVERIFY(qAbs(scaleOf(view) - (width - 4) / 40) < 0.05 * width / 40);
    const QPointF c = centreOf(view);
    // 0.3 units is just over one 0.25-unit pixel of the view in which the corners were clicked.
    QVERIFY2(QLineF(c, QPointF(40, 40)).length() < 0.3,
             qPrintable(QString("%1 %2").arg(c.x()).arg(c.y())));
}

void TstView::zoomBoxCancelledOrTooSmall()
{
    GvCAD2dBase view;
    QVERIFY(pickfixture::showView(view));
    // Taken after showView, so a later difference can only come from the zoom box.
    const QTransform before = view.transform();

    // A right click after the first corner cancels.
    view.view_zoomRectBegin();
    clickAt(view, QPointF(20, 20));
    clickAt(view, QPointF(30, 30), Qt::NoModifier, Qt::RightButton);
    QCOMPARE(view.getViewState(), 0);
    QCOMPARE(view.zoomCorners, 0);
    QCOMPARE(view.transform(), before);

    // The same pixel twice spans nothing: ignored, but the box ends.
    view.view_zoomRectBegin();
    clickAt(view, QPointF(20, 20));
    clickAt(view, QPointF(20, 20));
    QCOMPARE(view.getViewState(), 0);
    QCOMPARE(view.transform(), before);

    // Not started outside the idle view state.
    view.view_panBegin();
    // The pan is state 2, and opening a zoom box must not replace it: the pan still has to put
    // back the selection and flags when it ends.
    view.view_zoomRectBegin();
    QCOMPARE(view.getViewState(), 2);
}

void TstView::zoomAll_data()
{
    // The bounding rectangle is grown by 1/50 of its size on every side and
    // fitted; the scene rectangle is that grown by 10 times its larger side.
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<QRectF>("shown");
    // A side of zero length counts as 1, so a single point still gives an area to fit: 1 / 50 =
    // 0.02 on each side makes 1.04. In the plain row 50 / 50 = 1 and 100 / 50 = 2, which turns
    // (10,20) 50 x 100 into (9,18) 52 x 104.
    QTest::newRow("zero width and height") << QRectF(0, 0, 0, 0) << QRectF(-0.02, -0.02, 1.04, 1.04);
    QTest::newRow("zero height") << QRectF(0, 0, 10, 0) << QRectF(-0.2, -0.02, 10.4, 1.04);
    QTest::newRow("plain") << QRectF(10, 20, 50, 100) << QRectF(9, 18, 52, 104);
    // Regression: fitted before the scene rectangle grew, a drawing outside
    // the first scene rectangle (-3000..3000) was not centred.
    QTest::newRow("far outside the first scene rectangle")
        << QRectF(5000, 4000, 100, 50) << QRectF(4998, 3999, 104, 52);
}

void TstView::zoomAll()
{
    QFETCH(QRectF, box);
    QFETCH(QRectF, shown);
    CountingView view;
    QVERIFY(pickfixture::showView(view));
    addBox(view.getScene(), box);
    view.viewEvents = 0;
    view.view_zoomAll();
    // One call, although both the scene rectangle and the transform change.
    QCOMPARE(view.viewEvents, 1);

    const double m = std::max(shown.width(), shown.height());
    // For the plain row m is 104, so the scene rectangle starts at (9 - 1040, 18 - 1040) =
    // (-1031,-1022) and measures 2132 x 2184.
    const QRectF room = shown.adjusted(-10 * m, -10 * m, 10 * m, 10 * m);
    const QRectF r = view.sceneRect();
    QVERIFY(qAbs(r.x() - room.x()) < 1e-9 && qAbs(r.y() - room.y()) < 1e-9);
    QVERIFY(qAbs(r.width() - room.width()) < 1e-9 && qAbs(r.height() - room.height()) < 1e-9);

    // Centred, and the larger side fills the square viewport but for Qt's margin.
    const double pixel = 1 / scaleOf(view);
    // The tolerance is given in pixels, turned into scene units by the current scale, because
    // scrolling moves by whole pixels. It fits the tiny rows and the large ones alike.
    QVERIFY(QLineF(centreOf(view), shown.center()).length() < 3 * pixel);
    const double side = view.viewport()->width() - 4;
    QVERIFY(qAbs(m * scaleOf(view) - side) < 1.0);
}

void TstView::zoomAllOnlyWhenIdleAndNotEmpty()
{
    GvCAD2dBase view;
    QVERIFY(pickfixture::showView(view));
    const QTransform before = view.transform();
    view.view_zoomAll();   // empty scene
    QCOMPARE(view.transform(), before);
    QCOMPARE(view.sceneRect(), QRectF(-3000, -3000, 6000, 6000));
    // The scene needs something to fit here, or the call below would do nothing merely because the
    // scene is empty and the view state would go untested.
    addBox(view.getScene(), QRectF(0, 0, 1, 1));
    view.view_zoomRectBegin();
    view.view_zoomAll();   // a zoom box is open
    QCOMPARE(view.transform(), before);
}

// A click on an item toggles it; Shift deselects, Control selects; a click
// the pick does not handle (Shift+Control, or nothing there) opens a band.
void TstView::clickToggle()
{
    GvCAD2dBase view;
    QVERIFY(pickfixture::showView(view));
    auto* line = addLine(view, QPointF(20, 50), QPointF(80, 50));
    const QPointF on(50, 50);
    struct Step
    {
        Qt::KeyboardModifiers modifiers;
        bool selected;
        int viewState;
    };
    // The steps share one line, and each starts from the selection left by the one before, so
    // their order matters. The Shift+Control step must stay last: it leaves a band open, and a
    // further click would set the band's second corner instead of picking.
    const Step steps[] = {
        {Qt::NoModifier, true, 0},
        {Qt::NoModifier, false, 0},
        {Qt::ShiftModifier, false, 0},   // handled: no band
        {Qt::ControlModifier, true, 0},
        {Qt::ControlModifier, true, 0},
        {Qt::ShiftModifier, false, 0},
        {Qt::ShiftModifier | Qt::ControlModifier, false, 1},   // not handled: band opens
    };
    int i = 0;
    for (const Step& s : steps) {
        clickAt(view, on, s.modifiers);
        QVERIFY2(line->isSelected() == s.selected, qPrintable(QString::number(i)));
        QCOMPARE(view.getViewState(), s.viewState);
        QCOMPARE(view.selectedItems.size(), s.selected ? 1 : 0);
        ++i;
    }
    QCOMPARE(view.bandClicks, 1);
}

void TstView::rubberBand_data()
{
    // A line from (20,20) to (40,20); the band's corners in click order.
    QTest::addColumn<QPointF>("first");
    QTest::addColumn<QPointF>("second");
    QTest::addColumn<bool>("selected");
    // The click order chooses the rule. Left to right is a window, which takes only what lies
    // wholly inside; right to left is a crossing, which also takes what it touches. The second and
    // third rows use the same rectangle, x from 25 to 50 across a line from 20 to 40, and differ
    // only in that order.
    QTest::newRow("window holding the line") << QPointF(10, 10) << QPointF(50, 30) << true;
    QTest::newRow("window touching it") << QPointF(25, 10) << QPointF(50, 30) << false;
    QTest::newRow("crossing touching it") << QPointF(50, 30) << QPointF(25, 10) << true;
    QTest::newRow("crossing missing it") << QPointF(50, 30) << QPointF(45, 10) << false;
}

void TstView::rubberBand()
{
    QFETCH(QPointF, first);
    QFETCH(QPointF, second);
    QFETCH(bool, selected);
    GvCAD2dBase view;
    QVERIFY(pickfixture::showView(view));
    auto* line = addLine(view, QPointF(20, 20), QPointF(40, 20));
    // The first corner must lie on no item, as all rows see to. On the line, this click would
    // select it instead of opening a band.
    clickAt(view, first);
    QCOMPARE(view.getViewState(), 1);
    QCOMPARE(view.bandClicks, 1);
    moveTo(view, second);
    QCOMPARE(view.mousePixel, view.mapFromScene(second));
    clickAt(view, second);
    QCOMPARE(view.getViewState(), 0);
    QCOMPARE(view.bandClicks, 0);
    QCOMPARE(line->isSelected(), selected);
    QCOMPARE(view.selectedItems, selected ? QList<GvCadItem*>{line} : QList<GvCadItem*>{});
}

void TstView::rightClickCancelsBand()
{
    GvCAD2dBase view;
    QVERIFY(pickfixture::showView(view));
    auto* line = addLine(view, QPointF(20, 20), QPointF(40, 20));
    line->setSelected(true);
    view.slot_selectionChanged();
    clickAt(view, QPointF(10, 10));
    QCOMPARE(view.getViewState(), 1);
    // This right click is used up by closing the band. It must not also do what a right click does
    // when idle, so the line stays selected until the second one below.
    clickAt(view, QPointF(50, 30), Qt::NoModifier, Qt::RightButton);
    QCOMPARE(view.getViewState(), 0);
    QCOMPARE(view.bandClicks, 0);
    QVERIFY(line->isSelected());   // cancelled, not applied
    // A right click when idle deselects everything.
    clickAt(view, QPointF(50, 30), Qt::NoModifier, Qt::RightButton);
    QVERIFY(!line->isSelected());
    QVERIFY(view.selectedItems.isEmpty());
}

// The axis marker at the origin and the open band, on the black background.
void TstView::painting()
{
    GvCAD2dBase view;
    QVERIFY(pickfixture::showView(view));
    view.setBackgroundBrush(Qt::black);
    // Puts the origin in the middle of the viewport, leaving room for the marker on all sides.
    view.view_fitView(-50, -50, 100, 100);
    clickAt(view, QPointF(10, 10));
    // Stretches the open band to (40,40) without a second click, which would close it before the
    // picture is taken.
    moveTo(view, QPointF(40, 40));
    const QImage image = view.viewport()->grab().toImage();
    const QPoint o = view.mapFromScene(QPointF(0, 0));
    // The offsets are viewport pixels, not scene units. Pixel y grows downwards, so -25 is above
    // the origin, and the black pixel 25 below shows that the axis is drawn to one side only.
    QCOMPARE(image.pixelColor(o + QPoint(25, 0)), QColor(Qt::white));   // x axis
    QCOMPARE(image.pixelColor(o + QPoint(0, -25)), QColor(Qt::white));  // y axis, upwards
    QCOMPARE(image.pixelColor(o + QPoint(0, 25)), QColor(Qt::black));
    // Inside the band: RGBA (100,255,0,65) over black.
    const QColor inside = image.pixelColor(view.mapFromScene(QPointF(25, 25)));
    // Blending over black leaves 65/255 of each channel: red 100 * 65 / 255 = 25 in whole numbers,
    // green 65, blue 0.
    QCOMPARE(inside.red(), 100 * 65 / 255);
    QVERIFY(qAbs(inside.green() - 65) <= 1 && inside.blue() == 0);
    QCOMPARE(image.pixelColor(view.mapFromScene(QPointF(10, 25))), QColor(Qt::white));   // outline
    QCOMPARE(image.pixelColor(view.mapFromScene(QPointF(45, 25))), QColor(Qt::black));
}

// During a pan nothing is selectable; afterwards what was selectable is
// again, and the selection comes back.
void TstView::pan()
{
    CountingView view;
    QVERIFY(pickfixture::showView(view));
    auto* line = addLine(view, QPointF(20, 20), QPointF(40, 20));
    auto* other = addLine(view, QPointF(20, 60), QPointF(40, 60));
    auto* label = pickfixture::addLabel(line, QRectF(0, 0, 1, 1));
    QVERIFY(!(label->flags() & QGraphicsItem::ItemIsSelectable));
    clickAt(view, QPointF(30, 20));
    QVERIFY(line->isSelected());

    view.viewEvents = 0;
    view.view_panBegin();
    QCOMPARE(view.getViewState(), 2);
    QCOMPARE(view.dragMode(), QGraphicsView::ScrollHandDrag);
    QCOMPARE(view.viewEvents, 1);
    // Qt deselects an item when its selectable flag is cleared, so the view has to note the
    // selection before it clears the flags, or there would be nothing to bring back.
    QVERIFY(!(line->flags() & QGraphicsItem::ItemIsSelectable));
    QVERIFY(!line->isSelected());
    clickAt(view, QPointF(30, 60));   // a drag start, not a pick
    QVERIFY(!other->isSelected());

    clickAt(view, QPointF(30, 60), Qt::NoModifier, Qt::RightButton);
    QCOMPARE(view.getViewState(), 0);
    QCOMPARE(view.dragMode(), QGraphicsView::NoDrag);
    QVERIFY(line->flags() & QGraphicsItem::ItemIsSelectable);
    QVERIFY(other->flags() & QGraphicsItem::ItemIsSelectable);
    QVERIFY(line->isSelected());
    // What comes back is the selection from before the pan, not every item that is selectable
    // again.
    QVERIFY(!other->isSelected());
    // Regression: the end of a pan made every item selectable, labels too.
    QVERIFY(!(label->flags() & QGraphicsItem::ItemIsSelectable));
    QCOMPARE(view.viewport()->cursor().shape(), Qt::ArrowCursor);
}

// The view's mouse position feeds the snap pass: a node 3 pixels away is
// taken, with its scene position.
void TstView::snapOnMouseMove()
{
    SnappingView view;
    QVERIFY(pickfixture::showView(view));
    addLine(view, QPointF(30, 30), QPointF(70, 50));
    // Must come before the move: the command state is copied into the snap data during the event.
    view.beginDrawing();
    // Three pixels off on both axes, in view pixels. moveTo would land on the node itself and
    // could not show that the point is pulled to it.
    const QPointF at(view.mapFromScene(QPointF(70, 50)) + QPoint(3, -3));
    QMouseEvent event(QEvent::MouseMove, at, view.viewport()->mapToGlobal(at), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &event);
    QVERIFY(view.snapped);
    QCOMPARE(view.snap.snapKind, 0);
    QCOMPARE(view.snap.snapPoint, QPointF(70, 50));
    QCOMPARE(view.snap.snapPixel, view.mapFromScene(QPointF(70, 50)));
}

// Count limit 1, types {1}: a line completes the pick at once; a polyline
// is not taken.
void TstView::pickItems()
{
    GvCAD2dBase view;
    QVERIFY(pickfixture::showView(view));
    auto* line = addLine(view, QPointF(20, 20), QPointF(80, 20));
    auto* poly = new PolyItem(4, {QPointF(20, 60), QPointF(80, 60), QPointF(80, 90)});
    view.getScene()->addItem(poly);
    QSignalSpy spy(&view, &GvCAD2dBase::sig_msg);
    // The limits are set before pickItem_begin, as a caller has to do. With a limit of 1 the first
    // accepted item ends the pick without a right click.
    view.pick.countLimit = 1;
    view.pick.types = {1};
    view.pickItem_begin();
    QCOMPARE(view.getCommandState(), 7);
    QCOMPARE(view.viewport()->cursor().shape(), Qt::UpArrowCursor);
    // The prompt goes out with 1 as its first argument, where the plain messages in construction
    // carry 0. An empty text of the same kind takes the prompt away when the pick ends.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0), (QList<QVariant>{1, QString::fromUtf8("选择对象 ")}));

    // Hits the polyline's lower edge, but its type 4 is not in the list. The pick leaves the click
    // alone, so it opens a band as a click on nothing would.
    clickAt(view, QPointF(50, 60));
    QVERIFY(!poly->isSelected());
    QCOMPARE(view.getCommandState(), 7);
    QVERIFY(view.pick.picked.isEmpty());
    clickAt(view, QPointF(50, 60), Qt::NoModifier, Qt::RightButton);   // closes the band it opened
    QCOMPARE(view.getCommandState(), 7);

    clickAt(view, QPointF(50, 20));
    QCOMPARE(view.getCommandState(), 0);
    QCOMPARE(view.pick.picked, QList<GvCadItem*>{line});
    QVERIFY(!line->isSelected());   // the completion deselects
    QVERIFY(view.selectedItems.isEmpty());
    QCOMPARE(view.viewport()->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(spy.last(), (QList<QVariant>{1, QString()}));   // prompt cleared
}

void TstView::pickItemsRightClickAndKeep()
{
    GvCAD2dBase view;
    QVERIFY(pickfixture::showView(view));
    auto* a = addLine(view, QPointF(20, 20), QPointF(80, 20));
    auto* b = addLine(view, QPointF(20, 60), QPointF(80, 60));
    // Far above the two lines clicked, so the count never ends the pick and only the right click
    // can.
    view.pick.countLimit = 99999;
    view.pick.keepSelection = true;
    view.pickItem_begin();
    clickAt(view, QPointF(50, 20));
    clickAt(view, QPointF(50, 60));
    QCOMPARE(view.getCommandState(), 7);
    // With no band open the right click completes the pick. In pickItems the same button closed a
    // band first and left the pick running.
    clickAt(view, QPointF(50, 40), Qt::NoModifier, Qt::RightButton);
    QCOMPARE(view.getCommandState(), 0);
    QCOMPARE(view.pick.picked.size(), 2);
    QVERIFY(view.pick.picked.contains(a) && view.pick.picked.contains(b));
    QVERIFY(a->isSelected() && b->isSelected());

    // A completion without a running pick keeps the list the caller made.
    view.pick.picked = {b};
    view.pick.keepSelection = false;
    // The command state is already 0 here. The list stays as it is, but the deselection is still
    // carried out, as keepSelection is now false.
    view.pickItem_complete(&view.pick);
    QCOMPARE(view.pick.picked, QList<GvCadItem*>{b});
    QVERIFY(!a->isSelected() && !b->isSelected());
}

void TstView::selectionByType()
{
    GvCAD2dBase view;
    auto* line = addLine(view, QPointF(0, 0), QPointF(1, 0));
    auto* poly = new PolyItem(4, {QPointF(0, 1), QPointF(1, 1)});
    auto* plain = addBox(view.getScene(), QRectF(0, 0, 1, 1));
    plain->setFlag(QGraphicsItem::ItemIsSelectable, true);
    view.getScene()->addItem(poly);

    view.setSelection(1);
    QVERIFY(line->isSelected() && poly->isSelected() && plain->isSelected());
    // The plain rectangle is selected in the scene but is no GvCadItem, so the view's own list
    // leaves it out.
    QCOMPARE(view.selectedItems.size(), 2);   // drawing items only
    QList<int> types{4};
    view.setSelection(types);
    // A selection by type replaces the earlier one and does not add to it: the line and the
    // rectangle are dropped.
    QVERIFY(!line->isSelected() && poly->isSelected() && !plain->isSelected());
    QCOMPARE(view.selectedItems, QList<GvCadItem*>{poly});
    view.setSelection(5);   // neither 0 nor 1: no change
    QCOMPARE(view.selectedItems, QList<GvCadItem*>{poly});
    view.setSelection(0);
    QVERIFY(view.getScene()->selectedItems().isEmpty());
    QVERIFY(view.selectedItems.isEmpty());
}

void TstView::itemListsAndBounds()
{
    GvCAD2dBase view;
    // With nothing to measure, the bounds are this huge rectangle and not a null one, so a caller
    // has to look for it before fitting or calculating with the result.
    const QRectF nothing(-1e30, -1e30, 2e30, 2e30);
    QCOMPARE(view.getItemsBoundRect(), nothing);

    auto* line = addLine(view, QPointF(0, 0), QPointF(10, -5));
    auto* poly = new PolyItem(4, {QPointF(-2, 1), QPointF(3, 7)});
    auto* child = new PolyItem(1, {QPointF(20, 20), QPointF(21, 21)});
    poly->setChild(child);
    pickfixture::addLabel(poly, QRectF(0, 0, 1, 1));
    view.getScene()->addItem(poly);
    addBox(view.getScene(), QRectF(100, 100, 1, 1));

    // Counts everything in the scene, children included: line, polyline, its child, the label and
    // the box. GvItems leaves out the last two.
    QCOMPARE(view.getNumofItems(), 5);
    QCOMPARE(view.GvItems().size(), 3);
    QCOMPARE(view.GvItems(1).size(), 2);
    QCOMPARE(view.GvItems(QList<int>{4}), QList<GvCadItem*>{poly});
    QList<GvCadItem*> some{line, poly, child};
    QList<int> lines{1};
    QCOMPARE(GvCAD2dBase::GvItems(some, lines), (QList<GvCadItem*>{line, child}));

    // The line spans (0,-5)-(10,0), the polyline (-2,1)-(3,7) and the child (20,20)-(21,21).
    // Together that is x from -2 to 21 and y from -5 to 21, hence 23 x 26. The box at (100,100) is
    // no drawing item and does not count.
    QCOMPARE(view.getItemsBoundRect(), QRectF(-2, -5, 23, 26));
    // The type list works the opposite way in the two functions: getItemsBoundRect1 measures only
    // the types given, getItemsBoundRect leaves them out.
    QCOMPARE(view.getItemsBoundRect1({4}), QRectF(-2, 1, 5, 6));
    line->setVisible(false);
    QCOMPARE(view.getItemsBoundRect1({1}), QRectF(0, -5, 21, 26));   // hidden counted
    QCOMPARE(view.getItemsBoundRect({4}), QRectF(20, 20, 1, 1));    // hidden and type 4 left out
    QCOMPARE(view.getItemsBoundRect({1, 4}), nothing);
    QVERIFY(view.getItemsBoundRect_scene().contains(QRectF(100, 100, 1, 1)));
}

void TstView::checkBound_data()
{
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("message");
    const QString far = QString::fromUtf8("错误:图形离原点太远(>100,000.0),请平移到原点(0,0)附近再计算.");
    const QString warn = QString::fromUtf8("警告:图形离原点较远(>10,000.0),有效数字减少将影响计算精度.");
    QTest::newRow("empty scene") << QRectF() << true << QString();
    QTest::newRow("near the origin") << QRectF(-100, -50, 200, 100) << true << QString();
    QTest::newRow("(20000,0)-(20100,50) warns") << QRectF(20000, 0, 100, 50) << true << warn;
    QTest::newRow("below the origin warns") << QRectF(0, -10001, 1, 1) << true << warn;
    // The right edge is 9000 + 1000 = 10000 and the lower edge 10000. The comparison is strict, so
    // a value on the limit passes.
    QTest::newRow("at 10000 exactly is quiet") << QRectF(9000, 0, 1000, 10000) << true << QString();
    QTest::newRow("from (150000,0) fails") << QRectF(150000, 0, 10, 10) << false << far;
    QTest::newRow("left of -100000 fails") << QRectF(-100001, 0, 10, 10) << false << far;
    // Its edges at -60000 and 60000 are within 100000 of the origin, so only the width, 120000,
    // can fail it.
    QTest::newRow("120000 wide fails on the span")
        << QRectF(-60000, 0, 120000, 10) << false
        << QString::fromUtf8("错误:图形跨度范围太大,长度=120000,高度=10;");
    // The box also reaches y = 1234567, far beyond 100000, yet only the span is reported: that
    // error takes precedence over the distance.
    QTest::newRow("span message, 6 digits")
        << QRectF(0, 0, 5, 1234567) << false
        << QString::fromUtf8("错误:图形跨度范围太大,长度=5,高度=1.23457e+06;");
    // A span of exactly 100000 is still allowed. The warning comes from the edges at -50000 and
    // 50000, which are beyond 10000.
    QTest::newRow("100000 wide is not too wide") << QRectF(-50000, 0, 100000, 1) << true << warn;
}

void TstView::checkBound()
{
    QFETCH(QRectF, box);
    QFETCH(bool, ok);
    QFETCH(QString, message);
    QPlainTextEdit pane;
    // The message target is shared by the whole program, so it must not keep pointing at this
    // local pane.
    GvMsg::set(&pane, nullptr);
    GvCAD2dBase view;
    if (!box.isNull())
        addBox(view.getScene(), box);
    const bool result = view.checkBound();
    // Reset before the comparisons, because a failing QCOMPARE returns from the function at once
    // and would leave the target pointing at a destroyed pane.
    GvMsg::set(nullptr, nullptr);
    QCOMPARE(result, ok);
    // The whole text is compared, so an error must not come with a warning, and a quiet row must
    // write nothing.
    QCOMPARE(pane.toPlainText(), message);
}

void TstView::cursors_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QList<QPoint>>("shown");
    QTest::addColumn<QList<QPoint>>("hidden");
    // The two lines cross at (45,45) and reach the edges of the 89-pixel picture. The box runs
    // from 40 to 50 around that point, and its list also holds two points on the edges between
    // corners, so corner dots alone would not pass.
    const QList<QPoint> cross{{0, 45}, {88, 45}, {45, 0}, {45, 88}, {45, 45}};
    const QList<QPoint> box{{40, 40}, {50, 40}, {50, 50}, {40, 50}, {44, 40}, {50, 47}};
    // Points off both shapes: the picture's corner, two inside the box but beside the lines, and
    // two just outside the box.
    const QList<QPoint> elsewhere{{0, 0}, {44, 44}, {39, 39}, {51, 51}, {46, 44}};
    QTest::newRow("0 crosshair and box") << 0 << cross + box << elsewhere;
    QTest::newRow("1 crosshair") << 1 << cross << elsewhere + QList<QPoint>{{40, 40}, {50, 50}};
    QTest::newRow("2 box") << 2 << box << elsewhere + QList<QPoint>{{0, 45}, {45, 0}};
}

void TstView::cursors()
{
    QFETCH(int, form);
    QFETCH(QList<QPoint>, shown);
    QFETCH(QList<QPoint>, hidden);
    const QCursor cursor = GvCAD2dBase::makeCursor(QColor(255, 0, 0), form);
    // A fixed format with an alpha channel, so the transparent pixels can be told from painted
    // ones whatever format the pixmap uses.
    const QImage image = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(89, 89));
    for (const QPoint& p : shown)
        QVERIFY2(image.pixelColor(p) == QColor(255, 0, 0), qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
    for (const QPoint& p : hidden)
        QVERIFY2(image.pixelColor(p).alpha() == 0, qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
}

GV_TEST_CLASS(TstView)
#include "tst_view.moc"
