// The editor object, its command state machine and its mouse handling.
#include "gvcad2d.h"

#include "gvcaditem.h"
#include "gvcadundo.h"

#include <QGraphicsScene>
#include <QLineF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>

const char* GvCAD2d::fileSufix = ".gv8";

GvCAD2d::GvCAD2d(QWidget* parent) : GvCAD2dBase(parent)
{
    // The snap record is filled field by field before the first mouse move, because the snap pass,
    // the items and paintEvent all work from it. The six switches start on.
    snap.precision = 2;
    snap.snapNode = 1;
    snap.snapNearest = 1;
    snap.snapMidpoint = 1;
    snap.snapPerpendicular = 1;
    snap.snapIntersection = 1;
    snap.snapTracking = 1;
    snap.markWidth = 1;
    snap.drawType = -1;
    snap.drawCount = 0;
    snap.lastPoint = QPointF(0, 0);
    snap.edgeTypes = nullptr;
    snap.edgeSelectedOnly = false;
    snap.edgeMode = 0;
    // The base constructor has finished by now, so the scene can be asked for and the journal tied
    // to it.
    undoJournal = new GvCadUndo(getScene());
    pickBoxCursor = makeCursor(Qt::white, 2);
}

GvCAD2d::~GvCAD2d()
{
    delete undoJournal;
}

bool GvCAD2d::isIdle() const
{
    // Both states count: a pan or zoom box can run while no command does, and a command can wait
    // for its point while the view state is idle.
    return getViewState() == ViewIdle && getCommandState() == CommandIdle;
}

// --- snap switches ----------------------------------------------------------

void GvCAD2d::getSnapState(int* out) const
{
    // The slot order differs from the order the constructor uses: slot 2 is intersection and slot
    // 4 is midpoint. The setters below use the same order, so a saved array can be handed back
    // unchanged. The caller provides room for six ints.
    out[0] = snap.snapNode;
    out[1] = snap.snapNearest;
    out[2] = snap.snapIntersection;
    out[3] = snap.snapPerpendicular;
    out[4] = snap.snapMidpoint;
    out[5] = snap.snapTracking;
}

void GvCAD2d::setSnapState(int* in)
{
    setSnapState(in[0], in[1], in[2], in[3], in[4], in[5]);
}

void GvCAD2d::setSnapState(int node, int nearest, int intersection, int perpendicular,
                           int midpoint, int tracking)
{
    // Values are stored as given, with no reduction to 0 or 1.
    snap.snapNode = node;
    snap.snapNearest = nearest;
    snap.snapIntersection = intersection;
    snap.snapPerpendicular = perpendicular;
    snap.snapMidpoint = midpoint;
    snap.snapTracking = tracking;
}

void GvCAD2d::setSnapState(int index, int value)
{
    // The table turns an index into the field to write, in getSnapState's slot order: (3, 0)
    // switches perpendicular off and leaves the other five alone.
    int* switches[6] = {&snap.snapNode,          &snap.snapNearest,  &snap.snapIntersection,
                        &snap.snapPerpendicular, &snap.snapMidpoint, &snap.snapTracking};
    if (index >= 0 && index < 6)
        *switches[index] = value;
}

// --- selection --------------------------------------------------------------

void GvCAD2d::selection_clear()
{
    setSelection(0);
}

void GvCAD2d::selection_all()
{
    setSelection(1);
}

void GvCAD2d::selection_types(QList<int>& types)
{
    setSelection(types);
}

// --- virtual operations with nothing to do here -----------------------------

void GvCAD2d::exportEmf_mesh(GvWmf*) {}

void GvCAD2d::exportEmf_mesh_deform(GvWmf*) {}

void GvCAD2d::itemAdded(GvCadItem*) {}

// Tracked positions are viewport pixels: a new view transform voids them.
void GvCAD2d::viewEvent()
{
    // trackPixels and trackPoints are filled in pairs by inputPointValue, so they are emptied
    // together. The lines go too, as paintEvent draws them at stored pixel positions.
    snap.trackPixels.clear();
    snap.trackPoints.clear();
    snap.trackLines.clear();
}

// --- mouse ------------------------------------------------------------------

void GvCAD2d::mousePressEvent(QMouseEvent* event)
{
    // update() merely queues a repaint, so it can stand before the state changes that the repaint
    // will show.
    viewport()->update();

    // 2. The base view's own states, and the item pick, are the base's.
    if (getViewState() != ViewIdle || getCommandState() == CommandPickItems) {
        // A click during a pan or zoom box ends here, so it adds no point to a command that is
        // waiting underneath.
        GvCAD2dBase::mousePressEvent(event);
        return;
    }

    // 3. The right button ends or abandons the running command.
    if (event->button() == Qt::RightButton) {
        switch (getCommandState()) {
        case CommandPickPoints:
            // With 3 points wanted and 2 picked, no signal goes out, yet the pick still ends. With
            // 0 wanted the test holds even for an empty list, so receivers must cope with no
            // points.
            if (pointPick.points.size() >= pointPick.wanted)
                Q_EMIT sig_PointPicked(pointPick.name, &pointPick.points, 2);
            pickpoint_complete();
            return;
        case CommandDraw:
            draw_Complete();
            return;
        case CommandPickEdges:
            pickEdge_complete();
            return;
        case CommandDrag:
            // A drag that is not armed falls through to the base view's right-button handling.
            if (dragItem && dragArmed == 1) {
                drag_Complete(QPointF(0, 0), true);
                return;
            }
            break;
        case CommandMove:
            // transformClicks is below 2 here, since the second click completes the transform at
            // once. These four calls therefore abandon it, and the angle 0 and factor 1.0 are just
            // neutral arguments.
            move_Complete();
            return;
        case CommandMirror:
            mirror_Complete();
            return;
        case CommandRotate:
            rotate_Complete(0);
            return;
        case CommandScale:
            scale_Complete(1.0);
            return;
        default:
            break;
        }
        GvCAD2dBase::mousePressEvent(event);
        return;
    }

    // 4. Edge pick: only a click on an edge counts.
    if (getCommandState() == CommandPickEdges) {
        if (snap.snapped && snap.snapKind == GvCadSnap::Nearest && snap.snapItem) {
            // Item, edge and both positions come from the snap pass of the last mouse move, not
            // from this event, so what is picked is what the mark showed.
            edgePick.item = snap.snapItem;
            edgePick.edge = snap.snapIndex;
            edgePick.screenPoint = snap.snapPixel;
            edgePick.point = snap.snapPoint;
            pickEdge_1piked(&edgePick);
        }
        // A click that misses every edge is swallowed: the pick goes on and the selection stays as
        // it was.
        return;
    }

    // 5., 6. The running command takes the snapped point.
    if (inputPointValue(0, snap.snapPoint, 0))
        return;
    // A command that declined the point, such as an unarmed drag, still keeps the click away from
    // grips, labels and the selection.
    if (getCommandState() != CommandIdle)
        return;

    // 7. A drag node of a selected item starts a grip drag.
    if (snap.snapKind == GvCadSnap::DragNode && snap.snapped && snap.snapItem) {
        // Grips are tested before labels and selection, so pressing one does not start a rubber
        // band.
        drag_Begin();
        return;
    }
    // 8. A label of an item hands the click to the item.
    if (snap.snapKind == GvCadSnap::Text && snap.snapped && snap.snapItem && snap.snapText) {
        snap.snapItem->mousePressOntextItem(snap.snapIndex, this, snap.cursorPixel);
        return;
    }
    // 9. Selection and rubber band.
    GvCAD2dBase::mousePressEvent(event);
}

void GvCAD2d::mouseMoveEvent(QMouseEvent* event)
{
    if (getCommandState() == CommandPickItems || getViewState() != ViewIdle) {
        GvCAD2dBase::mouseMoveEvent(event);
        viewport()->update();
        return;
    }

    // 2. One snap pass at the cursor.
    QGraphicsView::mouseMoveEvent(event);
    snap.cursorPixel = event->position().toPoint();
    snap.cursorPoint = mapToScene(snap.cursorPixel);
    // The states are copied into the record so that the snap pass and the items can tell what is
    // running from the record alone.
    snap.viewState = getViewState();
    snap.commandState = getCommandState();
    // This must come before the items' mouseNowAt and the previews, which read its result; the
    // next press uses the same result too.
    snap_mouseMove(this, getScene(), &snap);

    // 3. The user sees y upwards (+ 0.0 keeps y = 0 from reading -0).
    coordinateText = QStringLiteral("x=%0,y=%1")
                         .arg(snap.snapPoint.x() + 0.0, 0, 'g', -1, QLatin1Char(' '))
                         .arg(-snap.snapPoint.y() + 0.0, 0, 'g', -1, QLatin1Char(' '));

    // The type test has to precede the cast, because a scene can also hold graphics items of other
    // classes.
    const QList<QGraphicsItem*> all = getScene()->items();
    for (QGraphicsItem* g : all) {
        if (g->type() != GvCadItem::Type || !g->isVisible())
            continue;
        static_cast<GvCadItem*>(g)->mouseNowAt(&snap);
    }

    viewport()->update();

    // 6. The running command's preview.
    switch (getCommandState()) {
    case CommandIdle:
        viewport()->setCursor(Qt::ArrowCursor);
        GvCAD2dBase::mouseMoveEvent(event);
        break;
    case CommandDraw:
        viewport()->setCursor(crossCursor);
        if (drawItem) {
            // The preview follows the bare cursor, while the click adds the snapped point, so the
            // node may land slightly off the previewed spot.
            QPointF raw = mapToScene(event->position().toPoint());
            drawItem->drawing(raw);
        }
        break;
    case CommandDrag:
        if (dragItem) {
            viewport()->setCursor(Qt::CrossCursor);
            // The grip preview uses the snapped point, the same one a click passes to
            // drag_Complete.
            dragItem->draging(dragNode, snap.snapPoint);
        }
        break;
    case CommandMove:
    case CommandMirror:
    case CommandRotate:
    case CommandScale:
        // A preview needs the first point, so moves before it change nothing here.
        // secondScreenPoint is kept for the rubber line in paintEvent.
        if (transformClicks == 1) {
            viewport()->setCursor(Qt::CrossCursor);
            secondPoint = snap.cursorPoint;
            secondScreenPoint = snap.cursorPixel;
            transformPreview();
        }
        break;
    case CommandPickPoints:
        viewport()->setCursor(Qt::CrossCursor);
        pointPickCursor = snap.cursorPixel;
        break;
    default:
        break;
    }
}

// Qt delivers the second press of a double click here instead of to mousePressEvent, so it does
// not feed a point to the running command either.
void GvCAD2d::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click never opens an editor nor changes the selection.
    event->accept();
}

// --- points -----------------------------------------------------------------

bool GvCAD2d::inputPointValue(int hasValue, QPointF point, double value)
{
    // True means the point was used up, and mousePressEvent then stops; false lets it go on to its
    // next test.
    switch (getCommandState()) {
    case CommandIdle:
        return false;

    case CommandDraw: {
        if (!drawItem)
            return false;
        const bool full = drawItem->Drawing_AddNode(point.x(), point.y());
        // Count and last point are set before draw_Complete returns the editor to idle; set
        // afterwards, they would carry this point into the next command.
        snap.drawCount += 1;
        snap.lastPoint = point;
        if (full)
            draw_Complete();
        return true;
    }

    case CommandDrag:
        if (dragItem && dragArmed == 1) {
            drag_Complete(point, false);
            return true;
        }
        return false;

    case CommandMove:
    case CommandMirror:
    case CommandRotate:
    case CommandScale:
        if (transformClicks == 0) {
            // Both ends start on the same point, so the rubber line has no length until the mouse
            // moves.
            basePoint = secondPoint = snap.lastPoint = point;
            secondScreenPoint = mapFromScene(point);
            transformClicks = 1;
            // The base point joins the tracked nodes, in scene and pixel form at the same index,
            // and can be aligned to while choosing the second point.
            snap.trackPoints.prepend(point);
            snap.trackPixels.prepend(mapFromScene(point));
            info() << QStringLiteral("输入第2点");
            return true;
        }
        if (transformClicks == 1) {
            // The count must reach 2 before the completion runs, because completions apply with
            // both points in and otherwise abandon.
            transformClicks = 2;
            snap.lastPoint = QPointF(0, 0);
            secondPoint = point;
            // A typed angle or factor wins over the mouse. QLineF measures degrees anticlockwise
            // as seen on screen: from (0,0) to scene point (10,-10), which lies up and right,
            // gives 45.
            if (getCommandState() == CommandMove)
                move_Complete();
            else if (getCommandState() == CommandMirror)
                mirror_Complete();
            else if (getCommandState() == CommandRotate)
                rotate_Complete(hasValue ? value : QLineF(basePoint, secondPoint).angle());
            else
                scale_Complete(hasValue ? value : scaleValue(basePoint, secondPoint));
            return true;
        }
        return false;

    case CommandPickPoints: {
        if (pointPick.points.contains(point))
            return true;   // a point already picked is ignored
        pointPick.points.append(point);
        bool done = false;
        // With 2 wanted, the first point sends flag 0 and the second flag 1. A count of 0 or less
        // never matches, as the list holds at least one point here.
        if (pointPick.points.size() == pointPick.wanted) {
            pickpoint_complete();
            done = true;
        }
        // The signal follows the completion and passes a pointer to the live list, so a
        // pickpoint_complete override that emptied it would leave receivers without points.
        Q_EMIT sig_PointPicked(pointPick.name, &pointPick.points, done ? 1 : 0);
        return true;
    }

    default:
        return false;
    }
}

// --- painting ---------------------------------------------------------------

void GvCAD2d::paintEvent(QPaintEvent* event)
{
    GvCAD2dBase::paintEvent(event);

    // The painter opens after the base has drawn, which puts these marks on top. It carries no
    // view transform, so its coordinates are viewport pixels.
    QPainter painter(viewport());
    painter.setBrush(Qt::NoBrush);

    // 1. Tracked nodes: small yellow crosses.
    painter.setPen(QPen(Qt::yellow, 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    for (const QPoint& p : std::as_const(snap.trackPixels)) {
        painter.drawLine(p.x() - 5, p.y(), p.x() + 5, p.y());
        painter.drawLine(p.x(), p.y() - 5, p.x(), p.y() + 5);
    }

    // 2. The snap mark and the alignment lines.
    if (snap.snapped) {
        painter.setPen(QPen(Qt::yellow, snap.markWidth, static_cast<Qt::PenStyle>(snap.markStyle),
                            Qt::SquareCap, Qt::BevelJoin));
        painter.drawLines(snap.marks);
        painter.setPen(QPen(Qt::yellow, 0, Qt::DotLine));
        painter.drawLines(snap.trackLines);
    }

    // 3. Rubber lines of the transforms and the point pick.
    if (getViewState() != ViewIdle)
        return;
    // The range test relies on move, mirror, rotate and scale being numbered 3 to 6 without a gap;
    // a state inserted between them would get the rubber line as well.
    if (getCommandState() >= CommandMove && getCommandState() <= CommandScale && transformClicks == 1) {
        painter.setPen(QPen(Qt::gray, 0, Qt::DashLine));
        // The base point is mapped at each paint and so follows a zoom or scroll; the other end is
        // a stored pixel position, renewed by the next mouse move.
        painter.drawLine(mapFromScene(basePoint), secondScreenPoint);
    } else if (getCommandState() == CommandPickPoints && !pointPick.points.isEmpty()
               && pointPick.polyline == 1) {
        painter.setPen(QPen(Qt::gray, 0, Qt::SolidLine));
        QPolygon line;
        for (const QPointF& p : std::as_const(pointPick.points))
            line.append(mapFromScene(p));
        // With one point picked this draws no segment, and just the leg to the cursor below shows.
        // last() is valid because the branch requires a picked point.
        painter.drawPolyline(line);
        painter.drawLine(line.last(), pointPickCursor);
    }
}
