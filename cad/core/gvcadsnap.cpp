/*
 * Finds the point a mouse position snaps to and the mark to draw for it. A Pass describes a small
 * square around the cursor, as four scene lines and as a search box, and holds the candidate items
 * its tests share, fetched from the scene on first use. snap_mouseMove writes the rounded cursor
 * as the result, then runs the tests of the command state until one overwrites it. Cursor, results
 * and tracked nodes live in the caller's GvCadSnap, so cursorPixel and cursorPoint must be set
 * before a pass starts.
 */
#include "gvcadsnap.h"

#include "gvcaditem.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QHash>
#include <QPolygon>
#include <QPolygonF>
#include <QString>

#include <algorithm>
#include <cmath>

namespace {

constexpr int reach = 10;               // half side of the snap square, pixels
constexpr double shortEdge = 0.00001;   // scene units: a shorter edge crosses nothing
constexpr double footTolerance = 0.00001;
// Compared with the sine of the angle between two edges; 0.0001 is roughly 0.006 degrees.
constexpr double minSine = 0.0001;      // edges closer to parallel do not intersect
// Two pixels clamped to this limit differ by at most 2e9, which still fits a 32-bit int, so
// withinReach can subtract them.
constexpr double pixelLimit = 1e9;      // keeps far points inside int range

// A square test with strict limits: an offset of (9, 9) pixels is within reach, an offset of 10 on
// either axis is not.
bool withinReach(QPoint a, QPoint b)
{
    return std::abs(a.x() - b.x()) < reach && std::abs(a.y() - b.y()) < reach;
}

// State shared by the tests of one pass: the search box and the candidate
// items, gathered once from the scene's index.
class Pass
{
public:
    // Keeps a reference to the frame, so the frame must outlive the pass. The cursor pixel is read
    // here once; moving the cursor afterwards does not move the square.
    Pass(const GvSnapFrame& f, QGraphicsScene* sc, GvCadSnap* sn) : frame(f), scene(sc), snap(sn)
    {
        const QPoint c = snap->cursorPixel;
        const QPointF corner[4] = {
            frame.toScene(QPointF(c.x() - reach, c.y() - reach)),
            frame.toScene(QPointF(c.x() + reach, c.y() - reach)),
            frame.toScene(QPointF(c.x() + reach, c.y() + reach)),
            frame.toScene(QPointF(c.x() - reach, c.y() + reach)),
        };
        // The modulo closes the loop: side 3 runs from corner 3 back to corner 0.
        for (int k = 0; k < 4; ++k)
            sides[k] = QLineF(corner[k], corner[(k + 1) % 4]);
        // In a rotated view this rectangle is larger than the square itself. It only preselects
        // items; the exact limits come from the sides or from pixel distances.
        box = QPolygonF({corner[0], corner[1], corner[2], corner[3]}).boundingRect();
    }

    // Visible drawing items near the cursor, topmost first. An item is taken
    // when its bounding rectangle or that of any of its children (labels)
    // meets the search box; it keeps its place in the scene's order, which
    // puts a parent just below its children.
    const QList<GvCadItem*>& candidates()
    {
        // The flag, not the list, tells whether the scene was asked, so an empty answer is not
        // queried again by the next test. Without a scene the list stays empty and the tests based
        // on it fail.
        if (gathered || !scene)
            return items;
        gathered = true;
        const QList<QGraphicsItem*> hits =
            scene->items(box, Qt::IntersectsItemBoundingRect, Qt::DescendingOrder);
        // Sort key of each item: its own index among the hits or, when only children were hit, the
        // index of the last such child plus a half. With hits label of A, label of A, B, the keys
        // are A = 1.5 and B = 2, so A comes first.
        QHash<GvCadItem*, double> order;
        QHash<GvCadItem*, bool> placed;   // true once the item itself was met
        for (int i = 0; i < hits.size(); ++i) {
            QGraphicsItem* g = hits[i];
            // Climbs from a label or other child to the nearest drawing item; a hit without one is
            // dropped.
            while (g && g->type() != GvCadItem::Type)
                g = g->parentItem();
            if (!g)
                continue;
            GvCadItem* item = static_cast<GvCadItem*>(g);
            if (g == hits[i]) {
                order[item] = i;
                placed[item] = true;
            } else if (!placed.value(item, false)) {
                // The half step falls between two hit indices, so no two items share a key. Once
                // the item itself was met its own index stands, and later child hits do not change
                // it.
                order[item] = i + 0.5;
            }
        }
        items.reserve(order.size());
        for (auto it = order.cbegin(); it != order.cend(); ++it) {
            if (it.key()->isVisible())
                items.append(it.key());
        }
        // The hash is iterated in no useful order; this sort restores the stacking order on which
        // every first-hit rule below depends.
        std::sort(items.begin(), items.end(),
                  [&order](GvCadItem* a, GvCadItem* b) { return order[a] < order[b]; });
        return items;
    }

    // Number of box sides the edge meets within both segments; the points
    // are summed into 'sum'.
    int crossings(const QLineF& edge, QPointF* sum = nullptr) const
    {
        // Also keeps zero-length edges, which have no direction, out of the intersection and
        // perpendicular tests.
        if (edge.length() < shortEdge)
            return 0;
        int n = 0;
        QPointF p;
        // An edge passing through the square gives 2, one ending inside it 1, and one lying wholly
        // inside 0. A line through a corner can meet both adjoining sides there and count twice.
        // The sum is added to, so the caller starts it at zero.
        for (const QLineF& side : sides) {
            if (edge.intersects(side, &p) == QLineF::BoundedIntersection) {
                ++n;
                if (sum)
                    *sum += p;
            }
        }
        return n;
    }

    const GvSnapFrame& frame;
    QGraphicsScene* scene;
    GvCadSnap* snap;
    QLineF sides[4];
    QRectF box;

private:
    bool gathered = false;
    QList<GvCadItem*> items;
};

// Writes the fields common to the scene tests. It clears the marks, so callers append theirs
// afterwards; item, text and index are also left to the caller.
void setResult(GvCadSnap* s, QPointF point, QPoint pixel, int kind, int width)
{
    s->snapped = true;
    s->snapKind = kind;
    s->snapPoint = point;
    s->snapPixel = pixel;
    s->markWidth = width;
    s->markStyle = 1;
    s->marks.clear();
}

// Newest node snap first; a node already tracked moves to the front by a
// swap; at most trackMax entries.
void trackNode(GvCadSnap* s)
{
    // Looks the node up by pixel, so two scene points falling on the same pixel count as one
    // entry, which keeps the scene point stored first. Both lists get the same change to keep
    // their entries paired. A swap turns A, B, C with C hit again into C, B, A.
    const int d = s->trackPixels.indexOf(s->snapPixel);
    if (d >= 0) {
        s->trackPixels.swapItemsAt(0, d);
        s->trackPoints.swapItemsAt(0, d);
    } else {
        s->trackPixels.prepend(s->snapPixel);
        s->trackPoints.prepend(s->snapPoint);
    }
    while (s->trackPixels.size() > GvCadSnap::trackMax)
        s->trackPixels.removeLast();
    while (s->trackPoints.size() > GvCadSnap::trackMax)
        s->trackPoints.removeLast();
}

// The first node within reach wins, in candidate order and then node order; it need not be the
// closest one.
bool nodeTest(Pass& pass, int kind)
{
    if (kind != GvCadSnap::Node && kind != GvCadSnap::DragNode)
        return false;
    GvCadSnap* s = pass.snap;
    // A node outside the viewport is skipped even if it is within reach of a cursor near the
    // border.
    const QRectF visible = pass.frame.visibleRect();
    for (GvCadItem* item : pass.candidates()) {
        const bool selected = item->isSelected();
        if (kind == GvCadSnap::DragNode && !selected)
            continue;
        const QList<QPointF>* nodes =
            kind == GvCadSnap::DragNode ? item->GetDragNodes() : item->GetSnapNodes();
        if (!nodes)
            continue;
        for (int k = 0; k < nodes->size(); ++k) {
            const QPointF p = nodes->at(k);
            if (!visible.contains(p))
                continue;
            const QPoint px = pass.frame.toView(p);
            if (!withinReach(px, s->cursorPixel))
                continue;
            setResult(s, p, px, kind, 2);
            s->snapIndex = k;
            // An unselected item is not reported: the snap succeeds with snapItem null, while
            // snapIndex still holds the node's index.
            s->snapItem = selected ? item : nullptr;
            snap_markLines(0, px.x(), px.y(), s->marks);
            // Only this kind of snap feeds the tracking list; drag nodes do not enter it.
            if (kind == GvCadSnap::Node && s->snapTracking)
                trackNode(s);
            return true;
        }
    }
    return false;
}

// The edge filters apply whenever this test runs, in the edge pick as well as at the end of the
// drawing sequence.
bool nearestTest(Pass& pass)
{
    GvCadSnap* s = pass.snap;
    for (GvCadItem* item : pass.candidates()) {
        if (s->edgeSelectedOnly && !item->isSelected())
            continue;
        if (s->edgeTypes && !s->edgeTypes->contains(item->GetType()))
            continue;
        const QList<QLineF>* edges = item->GetEdges();
        if (!edges || edges->isEmpty())
            continue;
        const int n = edges->size();
        // In these modes only the first and last edge count; an item with a single edge qualifies
        // through either condition.
        const bool endsOnly = s->edgeMode == 3 || s->edgeMode == 4;
        for (int k = 0; k < n; ++k) {
            if (endsOnly && k != 0 && k != n - 1)
                continue;
            QPointF sum(0, 0);
            const int m = pass.crossings(edges->at(k), &sum);
            // The edge has to run right through the square; one that ends inside it gives a single
            // crossing and is passed over.
            if (m < 2)
                continue;
            // The mean of the crossings is the middle of the piece inside the square. In an
            // unrotated view, a horizontal edge 4 pixels below the cursor crosses 10 pixels left
            // and right of it, so the point lies 4 pixels straight below the cursor.
            const QPointF p = sum / m;
            const QPoint px = pass.frame.toView(p);
            setResult(s, p, px, GvCadSnap::Nearest, 1);
            s->snapItem = item;
            s->snapIndex = k;
            // Mode 4 draws an X and the other modes the hourglass, except mode 3, which leaves the
            // marks empty.
            if (s->edgeMode == 4)
                snap_markLines(2, px.x(), px.y(), s->marks);
            else if (s->edgeMode != 3)
                snap_markLines(1, px.x(), px.y(), s->marks);
            return true;
        }
    }
    return false;
}

// Compares the midpoint with the cursor directly, without the crossing count, so an edge lying
// wholly inside the square can be hit too. snapItem is not set.
bool midpointTest(Pass& pass)
{
    GvCadSnap* s = pass.snap;
    for (GvCadItem* item : pass.candidates()) {
        const QList<QLineF>* edges = item->GetEdges();
        if (!edges)
            continue;
        for (const QLineF& e : *edges) {
            const QPointF p = e.center();
            const QPoint px = pass.frame.toView(p);
            if (!withinReach(px, s->cursorPixel))
                continue;
            setResult(s, p, px, GvCadSnap::Midpoint, 1);
            snap_markLines(4, px.x(), px.y(), s->marks);
            return true;
        }
    }
    return false;
}

// Takes the first two edges that meet the square, in candidate order, and tests that pair alone.
// Both may belong to the same item, such as two neighbouring edges of a polyline.
bool intersectionTest(Pass& pass)
{
    GvCadSnap* s = pass.snap;
    QLineF found[2];
    int count = 0;
    for (GvCadItem* item : pass.candidates()) {
        const QList<QLineF>* edges = item->GetEdges();
        if (!edges)
            continue;
        for (const QLineF& e : *edges) {
            if (pass.crossings(e) > 0) {
                found[count++] = e;
                if (count == 2)
                    break;
            }
        }
        // The break above leaves only the edge loop; this one stops the item loop before a third
        // edge could be written past the end of found.
        if (count == 2)
            break;
    }
    if (count < 2)
        return false;

    QPointF p;
    if (found[0].intersects(found[1], &p) != QLineF::BoundedIntersection)
        return false;
    // The product of one unit direction with the unit normal of the other is the sine of their
    // angle: 0 for parallel edges, 1 or -1 for perpendicular ones.
    const QLineF d1 = found[0].unitVector();
    const QLineF n2 = found[1].normalVector().unitVector();
    const double sine = d1.dx() * n2.dx() + d1.dy() * n2.dy();
    // Written as a negated comparison so that a NaN is refused as well.
    if (!(std::abs(sine) > minSine))
        return false;

    const QPoint px = pass.frame.toView(p);
    setResult(s, p, px, GvCadSnap::Intersection, 2);
    snap_markLines(2, px.x(), px.y(), s->marks);
    return true;
}

// Foot of the perpendicular from p onto the line of e; false when it is
// not on the segment.
bool footOnSegment(const QLineF& e, QPointF p, QPointF* foot)
{
    // Projects p with the parameter t, 0 at a and 1 at b. For a = (0, 0), b = (10, 0) and p = (4,
    // 3), t is 40 / 100 = 0.4 and the foot is (4, 0). The foot is written even when the result is
    // false.
    const QPointF a = e.p1();
    const QPointF b = e.p2();
    const QPointF d = b - a;
    const double len2 = QPointF::dotProduct(d, d);
    const double t = QPointF::dotProduct(p - a, d) / len2;
    const QPointF f = a + t * d;
    *foot = f;
    // Accepts a foot at an end before the sign test, which rounding could fail by placing the foot
    // just beyond that end.
    if (QLineF(f, a).length() < footTolerance || QLineF(f, b).length() < footTolerance)
        return true;
    // The vectors from a to f and from f to b point the same way only between the ends. With p =
    // (12, 3) in the example, f is (12, 0) and the product is 12 * -2 = -24, so it is refused.
    if (QPointF::dotProduct(f - a, b - f) < 0)
        return false;
    // Distance of f from the line through a and b.
    const double cross = d.x() * (f.y() - a.y()) - d.y() * (f.x() - a.x());
    // By construction f lies on the line, so this distance is zero apart from rounding.
    const double dist = std::abs(cross) / std::sqrt(len2);
    return dist < footTolerance;
}

bool perpendicularTest(Pass& pass)
{
    GvCadSnap* s = pass.snap;
    // The perpendicular is dropped from the last entered node, so at least one node must exist and
    // the drawn type must be 1 or 4.
    if (s->drawCount < 1 || (s->drawType != 1 && s->drawType != 4))
        return false;
    for (GvCadItem* item : pass.candidates()) {
        const QList<QLineF>* edges = item->GetEdges();
        if (!edges)
            continue;
        for (const QLineF& e : *edges) {
            if (pass.crossings(e) == 0)
                continue;
            QPointF foot;
            if (!footOnSegment(e, s->lastPoint, &foot))
                continue;
            // The first qualifying edge decides.
            const QPoint px = pass.frame.toView(foot);
            if (!withinReach(px, s->cursorPixel))
                return false;
            setResult(s, foot, px, GvCadSnap::Perpendicular, 2);
            snap_markLines(3, px.x(), px.y(), s->marks);
            return true;
        }
    }
    return false;
}

// Hits by containment rather than by reach: the cursor pixel must lie inside the label's outline,
// which follows the label's rotation.
bool textTest(Pass& pass)
{
    GvCadSnap* s = pass.snap;
    for (GvCadItem* item : pass.candidates()) {
        if (!item->isSelected())
            continue;
        const QList<QGraphicsTextItem*>* texts = item->GetTextItems();
        if (!texts)
            continue;
        for (int k = 0; k < texts->size(); ++k) {
            QGraphicsTextItem* t = texts->at(k);
            // Hidden labels are parked spares of the label pool.
            if (!t || !t->isVisible())
                continue;
            // The label's box in the scene (top-left, top-right, bottom-right,
            // bottom-left as the label sees it) and in the view.
            const QPolygonF quad = t->mapToScene(t->boundingRect());
            if (quad.size() < 4)
                continue;
            QPolygon view;
            for (int c = 0; c < 4; ++c)
                view.append(pass.frame.toView(quad.at(c)));
            if (!view.containsPoint(s->cursorPixel, Qt::OddEvenFill))
                continue;
            // The input point becomes the label's top-right corner, not the cursor position.
            const QPointF p = quad.at(1);
            const QPoint px = pass.frame.toView(p);
            setResult(s, p, px, GvCadSnap::Text, 1);
            s->snapText = t;
            s->snapItem = item;
            s->snapIndex = k;
            for (int c = 0; c < 4; ++c)
                s->marks.append(QLine(view.at(c), view.at((c + 1) % 4)));
            return true;
        }
    }
    return false;
}

// The states in which points are entered. Idle (0) and edge pick (8) have their own branches in
// snap_mouseMove; item pick (7) runs no test.
bool inDrawingStates(int state)
{
    return (state >= 1 && state <= 6) || state == 9;
}

// Tracked pixels follow the view: after a zoom or pan they are mapped again
// from their scene points, so alignment and the duplicate check use the
// current view.
void refreshTracking(const GvSnapFrame& frame, GvCadSnap* s)
{
    // Cuts both lists to the shorter length, so that index k means the same node in each.
    const int n = std::min(s->trackPixels.size(), s->trackPoints.size());
    s->trackPixels.resize(n);
    s->trackPoints.resize(n);
    for (int k = 0; k < n; ++k)
        s->trackPixels[k] = frame.toView(s->trackPoints.at(k));
}

// 12.3456 with 2 decimals becomes the text 12.35 and then the double nearest to it, the same value
// that parsing a typed 12.35 gives.
double roundThroughText(double v, int decimals)
{
    return QString::number(v, 'f', decimals).toDouble();
}

} // namespace

// ---------------------------------------------------------------- frame

GvSnapFrame GvSnapFrame::fromView(const QGraphicsView* view)
{
    // A snapshot: later scrolling or zooming of the view does not reach the frame, so each pass
    // from a view builds a new one.
    GvSnapFrame f;
    f.sceneToView = view->viewportTransform();
    f.viewToScene = f.sceneToView.inverted();
    f.viewport = view->viewport()->size();
    return f;
}

GvSnapFrame GvSnapFrame::fromScale(QPointF centre, double pixelSize, QSize viewport)
{
    // Zero, negative, NaN and infinite sizes fall back to one scene unit per pixel, which keeps
    // the division below valid.
    if (!(pixelSize > 0) || !std::isfinite(pixelSize))
        pixelSize = 1;
    // Pixels per scene unit. With centre (100, 50), pixelSize 0.5 and an 800 x 600 viewport, k is
    // 2 and the offsets are 400 - 200 = 200 and 300 - 100 = 200, so the centre maps to (400, 300).
    const double k = 1 / pixelSize;
    GvSnapFrame f;
    f.sceneToView = QTransform(k, 0, 0, k, viewport.width() / 2.0 - centre.x() * k,
                               viewport.height() / 2.0 - centre.y() * k);
    f.viewToScene = f.sceneToView.inverted();
    f.viewport = viewport;
    return f;
}

QPoint GvSnapFrame::toView(QPointF p) const
{
    // Clamped while still floating point, because converting an out-of-range value to int is
    // undefined.
    const QPointF q = sceneToView.map(p);
    return QPointF(qBound(-pixelLimit, q.x(), pixelLimit), qBound(-pixelLimit, q.y(), pixelLimit))
        .toPoint();
}

QPointF GvSnapFrame::toScene(QPointF pixel) const
{
    return viewToScene.map(pixel);
}

QRectF GvSnapFrame::visibleRect() const
{
    return viewToScene.mapRect(QRectF(0, 0, viewport.width(), viewport.height()));
}

// ---------------------------------------------------------------- pass

void snap_setCursor(const GvSnapFrame& frame, GvCadSnap* snap, QPointF point)
{
    // The point is stored unrounded; the pass does the rounding. Use the frame that the pass will
    // get, since the pixel depends on it.
    snap->cursorPoint = point;
    snap->cursorPixel = frame.toView(point);
}

bool snap_mouseMove(QGraphicsView* view, QGraphicsScene* scene, GvCadSnap* snap)
{
    // The temporary frame lives until the call returns, long enough for the reference held by the
    // Pass.
    return snap_mouseMove(GvSnapFrame::fromView(view), scene, snap);
}

bool snap_mouseMove(const GvSnapFrame& frame, QGraphicsScene* scene, GvCadSnap* s)
{
    // 1. Round the cursor through its decimal text.
    s->snapped = false;
    const QPointF rounded(roundThroughText(s->cursorPoint.x(), s->precision),
                          roundThroughText(s->cursorPoint.y(), s->precision));

    // 2. Without a hit the input point is the rounded cursor.
    s->snapPixel = s->cursorPixel;
    // Only the result is rounded; the scene tests go on working from the exact cursor pixel.
    s->snapPoint = rounded;
    // Cleared here because the midpoint, intersection, perpendicular and tracking tests do not set
    // them. Marks and snapKind are not reset, so read snapped before using them.
    s->snapItem = nullptr;
    s->snapText = nullptr;
    refreshTracking(frame, s);

    // 3. The tests of the command state; the first success ends the pass.
    Pass pass(frame, scene, s);
    const int state = s->commandState;
    // Edge pick and idle run their tests whatever the snap switches say; the switches matter only
    // in the drawing states.
    if (state == 8)
        return nearestTest(pass);
    if (state == 0)
        return nodeTest(pass, GvCadSnap::DragNode) || textTest(pass);
    if (!inDrawingStates(state))
        return false;
    // The order is the priority, as evaluation stops at the first success. Nearest stands last
    // because it can succeed wherever an edge passes the cursor, and would hide the midpoint or
    // intersection on that edge.
    return (s->snapNode && nodeTest(pass, GvCadSnap::Node))
        || (s->snapIntersection && intersectionTest(pass))
        || (s->snapMidpoint && midpointTest(pass))
        || (s->snapPerpendicular && perpendicularTest(pass))
        || (s->snapTracking && snap_tracking(s))
        || (s->snapNearest && nearestTest(pass));
}

// ---------------------------------------------------------------- single tests

bool snap_node(const GvSnapFrame& frame, QGraphicsScene* scene, GvCadSnap* snap, int kind)
{
    // Run alone, a test neither rounds the cursor nor resets the earlier result, ignores its
    // switch and queries the scene for itself. After a false return, snapped and snapPoint hold
    // what they held before.
    Pass pass(frame, scene, snap);
    return nodeTest(pass, kind);
}

bool snap_nearest(const GvSnapFrame& frame, QGraphicsScene* scene, GvCadSnap* snap)
{
    Pass pass(frame, scene, snap);
    return nearestTest(pass);
}

bool snap_midpoint(const GvSnapFrame& frame, QGraphicsScene* scene, GvCadSnap* snap)
{
    Pass pass(frame, scene, snap);
    return midpointTest(pass);
}

bool snap_intersection(const GvSnapFrame& frame, QGraphicsScene* scene, GvCadSnap* snap)
{
    Pass pass(frame, scene, snap);
    return intersectionTest(pass);
}

bool snap_perpendicular(const GvSnapFrame& frame, QGraphicsScene* scene, GvCadSnap* snap)
{
    // Reads drawType, drawCount and lastPoint from the record, which must be set beforehand.
    Pass pass(frame, scene, snap);
    return perpendicularTest(pass);
}

bool snap_textItem(const GvSnapFrame& frame, QGraphicsScene* scene, GvCadSnap* snap)
{
    Pass pass(frame, scene, snap);
    return textTest(pass);
}

bool snap_node(QGraphicsView* view, QGraphicsScene* scene, GvCadSnap* snap, int kind)
{
    return snap_node(GvSnapFrame::fromView(view), scene, snap, kind);
}

bool snap_nearest(QGraphicsView* view, QGraphicsScene* scene, GvCadSnap* snap)
{
    return snap_nearest(GvSnapFrame::fromView(view), scene, snap);
}

bool snap_midpoint(QGraphicsView* view, QGraphicsScene* scene, GvCadSnap* snap)
{
    return snap_midpoint(GvSnapFrame::fromView(view), scene, snap);
}

bool snap_intersection(QGraphicsView* view, QGraphicsScene* scene, GvCadSnap* snap)
{
    return snap_intersection(GvSnapFrame::fromView(view), scene, snap);
}

bool snap_perpendicular(QGraphicsView* view, QGraphicsScene* scene, GvCadSnap* snap)
{
    return snap_perpendicular(GvSnapFrame::fromView(view), scene, snap);
}

bool snap_textItem(QGraphicsView* view, QGraphicsScene* scene, GvCadSnap* snap)
{
    return snap_textItem(GvSnapFrame::fromView(view), scene, snap);
}

// Replaces only the aligned coordinates of snapPixel and snapPoint, so both must already hold the
// cursor, as snap_mouseMove arranges. With the cursor at pixel (103, 250) and tracked nodes at
// (100, 40) and (300, 255), x comes from the first and y from the second, giving (100, 255).
bool snap_tracking(GvCadSnap* s)
{
    // 1. A fresh start, whether or not an alignment is found.
    s->marks.clear();
    s->trackLines.clear();
    s->markWidth = 0;
    s->markStyle = 1;
    if (!inDrawingStates(s->commandState) || s->trackPixels.isEmpty())
        return false;
    // Guards against lists of unequal length when the test is called without the refresh done by a
    // full pass.
    const int n = std::min(s->trackPixels.size(), s->trackPoints.size());

    // 2./3. The first tracked node aligned in x, and independently in y.
    int xi = -1;
    int yj = -1;
    // The search starts at the front of the list, so of several aligned nodes the one nearest the
    // front decides.
    for (int i = 0; i < n && xi < 0; ++i) {
        if (std::abs(s->trackPixels.at(i).x() - s->cursorPixel.x()) < reach)
            xi = i;
    }
    for (int j = 0; j < n && yj < 0; ++j) {
        if (std::abs(s->trackPixels.at(j).y() - s->cursorPixel.y()) < reach)
            yj = j;
    }
    if (xi < 0 && yj < 0)
        return false;
    s->snapped = true;
    if (xi >= 0) {
        s->snapPixel.setX(s->trackPixels.at(xi).x());
        // The scene coordinate is copied from the node instead of being converted back from the
        // pixel, so the alignment is exact at any zoom.
        s->snapPoint.setX(s->trackPoints.at(xi).x());
    }
    if (yj >= 0) {
        s->snapPixel.setY(s->trackPixels.at(yj).y());
        s->snapPoint.setY(s->trackPoints.at(yj).y());
    }

    // 4. Alignment lines from the snapped position to the tracked nodes.
    if (xi >= 0)
        s->trackLines.append(QLine(s->snapPixel, s->trackPixels.at(xi)));
    // The lines need the final snapPixel, so they are built only after both axes are settled.
    if (yj >= 0)
        s->trackLines.append(QLine(s->snapPixel, s->trackPixels.at(yj)));

    // 5. The mark.
    snap_markLines(xi >= 0 && yj >= 0 ? 2 : 1, s->snapPixel.x(), s->snapPixel.y(), s->marks);
    return true;
}

// Appends without clearing, and adds nothing for an unknown kind. The number selects a shape and
// need not equal snapKind: tracking and the edge pick choose shapes of their own.
void snap_markLines(int kind, int x, int y, QVector<QLine>& m)
{
    switch (kind) {
    case 0:
    case 8:
        m << QLine(x - 5, y - 5, x + 5, y - 5) << QLine(x + 5, y - 5, x + 5, y + 5)
          << QLine(x + 5, y + 5, x - 5, y + 5) << QLine(x - 5, y + 5, x - 5, y - 5);
        break;
    case 1:
        m << QLine(x - 5, y - 5, x + 5, y + 5) << QLine(x - 5, y + 5, x + 5, y - 5)
          << QLine(x - 5, y + 5, x + 5, y + 5) << QLine(x - 5, y - 5, x + 5, y - 5);
        break;
    case 2:
        m << QLine(x - 5, y - 5, x + 5, y + 5) << QLine(x - 5, y + 5, x + 5, y - 5);
        break;
    case 3:
        // View y grows downwards, so the second arm points up from the foot.
        m << QLine(x, y, x + 10, y) << QLine(x, y, x, y - 10);
        break;
    case 4:
        m << QLine(x, y - 5, x - 5, y + 5) << QLine(x, y - 5, x + 5, y + 5)
          << QLine(x - 5, y + 5, x + 5, y + 5);
        break;
    default:
        break;
    }
}
