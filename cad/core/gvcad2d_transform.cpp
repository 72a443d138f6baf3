// Move, mirror, rotate and scale of the selection with their previews and
// copies, grip drag, and undo/redo. The items do the geometry and journal
// themselves before they change; the editor opens one step per command.
#include "gvcad2d.h"

#include <functional>

#include "gvcaditem.h"
#include "gvcadundo.h"

#include <QLineF>

#include <cmath>

namespace {

// The factor of a drag across the whole viewport width.
constexpr double scaleAcrossView = 9.0;

} // namespace

// --- starting a transform ---------------------------------------------------

void GvCAD2d::move_Begin(int copies)
{
    transform_Begin(CommandMove, copies);
}

void GvCAD2d::mirror_Begin(int keep)
{
    transform_Begin(CommandMirror, keep);
}

void GvCAD2d::rotate_Begin(int copies)
{
    transform_Begin(CommandRotate, copies);
}

void GvCAD2d::scale_Begin(int keep)
{
    transform_Begin(CommandScale, keep);
}

// Every transform takes the keyboard focus, so that its points can be
// typed; mirror, rotate and scale ask for their first point.
void GvCAD2d::transform_Begin(int state, int argument)
{
    // 1. Only when idle, on a selection.
    if (!isIdle() || selectedItems.isEmpty())
        return;
    // 2. State, cursor and focus.
    setCommandState(state);
    viewport()->setCursor(Qt::CrossCursor);
    viewport()->setFocus(Qt::OtherFocusReason);
    // 3. The items as selected now.
    transformItems = selectedItems;
    transformClicks = 0;
    transformCopies = argument;
    // 4. Tracking starts afresh.
    endCommandTracking();
    // 5. The prompt for the first point; move shows none.
    switch (state) {
    case CommandMirror: info() << QStringLiteral("输入对称轴第1点"); break;
    case CommandRotate: info() << QStringLiteral("输入旋转中心坐标"); break;
    case CommandScale: info() << QStringLiteral("输入相似中心坐标"); break;
    default: break;
    }
}

void GvCAD2d::endCommandTracking()
{
    snap.trackPixels.clear();
    snap.trackPoints.clear();
    snap.trackLines.clear();
    snap.lastPoint = QPointF(0, 0);
}

// --- preview ------------------------------------------------------------------

void GvCAD2d::transformPreview()
{
    const double dx = secondPoint.x() - basePoint.x();
    const double dy = secondPoint.y() - basePoint.y();
    const double angle = QLineF(basePoint, secondPoint).angle();
    const double factor = getCommandState() == CommandScale ? scaleValue(basePoint, secondPoint) : 1.0;
    for (GvCadItem* item : std::as_const(transformItems)) {
        switch (getCommandState()) {
        case CommandMove:
            item->moving(dx, dy);
            break;
        case CommandMirror:
            item->mirroring(basePoint, secondPoint);
            break;
        case CommandRotate:
            item->rotating(basePoint, angle);
            break;
        case CommandScale:
            item->scalling(basePoint, factor);
            break;
        default:
            break;
        }
        item->update();
    }
}

double GvCAD2d::scaleValue(QPointF p1, QPointF p2)
{
    const QPoint a = mapFromScene(p1);
    const QPoint b = mapFromScene(p2);
    const int width = viewport()->width();
    if (width <= 0)
        return 1.0;   // no viewport to measure against: leave the size
    return (std::abs(a.x() - b.x()) + std::abs(a.y() - b.y())) * scaleAcrossView / width;
}

// --- completing a transform ---------------------------------------------------

void GvCAD2d::transformAbort()
{
    for (GvCadItem* item : std::as_const(transformItems)) {
        item->modifyAbort();
        item->update();
    }
}

void GvCAD2d::abandonCommand()
{
    if (getViewState() != ViewIdle)
        setViewIdle();
    const int running = getCommandState();
    switch (running) {
    case CommandDraw:
        dropDrawItem();
        break;
    case CommandDrag:
        if (dragItem)
            dragItem->dragComplete(-1, QPointF(0, 0));   // -1 restores the item
        break;
    case CommandMove:
    case CommandMirror:
    case CommandRotate:
    case CommandScale:
        transformAbort();
        break;
    case CommandPickEdges:
        snap.edgeTypes = nullptr;
        snap.edgeMode = 0;
        snap.edgeSelectedOnly = false;
        break;
    default:
        break;
    }
    drawItem = nullptr;
    dragItem = nullptr;
    dragArmed = 0;
    transformItems.clear();
    transformClicks = 0;
    edgePick.item = nullptr;
    edgePick.boundaries.clear();
    pick.picked.clear();
    pick.source = nullptr;
    pointPick.points.clear();
    // The last snap pass may name an item that is about to go.
    snap.snapItem = nullptr;
    snap.snapText = nullptr;
    snap.snapped = false;
    setCommandState(CommandIdle);
    snap.drawType = -1;
    endCommandTracking();
    viewport()->setCursor(Qt::ArrowCursor);
    if (running != CommandIdle)
        info();   // clears the command's prompt
}

// Applies the finished transform to every item of the selection in one
// undo step; with `array`, each further copy repeats it from the last
// place (move and rotate make arrays).
void GvCAD2d::applyTransform(const std::function<void(GvCadItem*, bool)>& apply, bool array)
{
    undoJournal->addStep();
    for (GvCadItem* item : std::as_const(transformItems)) {
        apply(item, transformCopies > 0);
        item->update();
        for (int i = 1; array && i < transformCopies; ++i) {
            apply(item, true);
            item->update();
        }
    }
}

void GvCAD2d::move_Complete()
{
    const double dx = secondPoint.x() - basePoint.x();
    const double dy = secondPoint.y() - basePoint.y();
    // A move by (0, 0) changes nothing: abandoned like a missing point.
    endTransform([dx, dy](GvCadItem* item, bool copy) { item->moveComplete(dx, dy, copy); }, true,
                 dx != 0 || dy != 0);
}

// Ends a transform: back to idle, then applied when both points are in
// (and `applies`), else abandoned.
void GvCAD2d::endTransform(const std::function<void(GvCadItem*, bool)>& apply, bool array,
                           bool applies)
{
    setCommandState(CommandIdle);
    viewport()->setCursor(Qt::ArrowCursor);
    endCommandTracking();
    info();
    viewport()->update();

    if (transformClicks != 2 || !applies)
        transformAbort();
    else
        applyTransform(apply, array);
    transformItems.clear();
    transformClicks = 0;
}

void GvCAD2d::mirror_Complete()
{
    endTransform([this](GvCadItem* item, bool copy) { item->mirroriComplete(basePoint, secondPoint, copy); },
                 false);
}

void GvCAD2d::rotate_Complete(double angle)
{
    endTransform([this, angle](GvCadItem* item, bool copy) { item->rotateComplete(basePoint, angle, copy); },
                 true);
}

void GvCAD2d::scale_Complete(double factor)
{
    endTransform([this, factor](GvCadItem* item, bool copy) { item->scaleComplete(basePoint, factor, copy); },
                 false);
}

// --- grip drag ------------------------------------------------------------------

void GvCAD2d::drag_Begin()
{
    if (!isIdle() || !snap.snapItem)
        return;
    setCommandState(CommandDrag);
    viewport()->setCursor(Qt::CrossCursor);
    dragItem = snap.snapItem;
    dragNode = snap.snapIndex;
    snap.lastPoint = snap.snapPoint;   // typed relative points start at the grip
    dragArmed = 1;
    info() << QStringLiteral("输入x,y坐标");
}

void GvCAD2d::drag_Complete(QPointF point, bool cancel)
{
    setCommandState(CommandIdle);
    viewport()->setCursor(Qt::ArrowCursor);
    if (dragItem) {
        if (cancel) {
            dragItem->dragComplete(-1, point);   // -1 restores the item
        } else {
            undoJournal->addStep();
            undoJournal->registerItem(dragItem, GvCadUndo::Kind::Modified);
            dragItem->dragComplete(dragNode, point);
        }
        dragItem->update();
    }
    dragItem = nullptr;
    dragArmed = 0;
    endCommandTracking();
    viewport()->update();
    info();
}

// --- undo -------------------------------------------------------------------------

// A running command holds items (the one drawn, dragged or transformed)
// that a step could take out of the scene or change under it: undo and redo
// abandon it first. The view states (band, pan, zoom box) hold no items and
// go on.
void GvCAD2d::undo()
{
    if (getCommandState() != CommandIdle)
        abandonCommand();
    undoJournal->undo();
    afterJournalStep();
}

void GvCAD2d::redo()
{
    if (getCommandState() != CommandIdle)
        abandonCommand();
    undoJournal->redo();
    afterJournalStep();
}

void GvCAD2d::afterJournalStep()
{
    // Items the step took out must not stay selected in the list, nor be
    // the target of the next click.
    slot_selectionChanged();
    if (snap.snapItem && snap.snapItem->scene() != getScene()) {
        snap.snapItem = nullptr;
        snap.snapText = nullptr;
        snap.snapped = false;
    }
    viewport()->update();
}

void GvCAD2d::undoAddStep()
{
    undoJournal->addStep();
}
