#pragma once
// Object snapping. Every mouse move of the editor runs one pass: the cursor
// is rounded to a fixed number of decimals, then a fixed sequence of tests
// (depending on the command state) looks for a node, an edge point, a
// midpoint, an intersection, a perpendicular foot, an alignment with recent
// nodes or a text box near the cursor. The first test that succeeds fixes
// the input point and the mark drawn around it. Distances are view pixels
// unless said otherwise.
//
// A pass needs only the scene-to-view mapping of the view, held in a
// GvSnapFrame, so it can run from a live view or from a fixed scale.
// Candidates are the visible drawing items near the cursor, taken from the
// scene's spatial index in the scene's order (topmost first); an item's
// nodes, edges and labels are expected to lie within the bounding
// rectangles of the item and its children.
#include "gvcad2d_export.h"

#include <QLine>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QTransform>
#include <QVector>

class QGraphicsScene;
class QGraphicsTextItem;
class QGraphicsView;
class GvCadItem;

// The object-snap record of an editor, handed to every visible item's
// mouseNowAt on each mouse move.
class GVCAD2D_EXPORT GvCadSnap
{
public:
    // snapKind values
    enum Kind { Node = 0, Nearest = 1, Intersection = 2, Perpendicular = 3, Midpoint = 4,
                DragNode = 8, Text = 9 };

    // Set by the editor before each pass.
    int viewState = 0;
    int commandState = 0;     // 0 idle, 1 draw, 2 grip drag, 3 move, 4 mirror,
                              // 5 rotate, 6 scale, 7 pick items, 8 pick edge, 9 pick points
    int precision = 2;        // decimals kept by the rounding of the cursor
    int snapNode = 1;         // test switches, 0 or 1
    int snapNearest = 1;
    int snapMidpoint = 1;
    int snapPerpendicular = 1;
    int snapIntersection = 1;
    int snapTracking = 1;
    QPoint cursorPixel;       // view
    QPointF cursorPoint;      // scene

    // Result of the pass.
    QPoint snapPixel;
    QPointF snapPoint;        // the input point the editor takes
    GvCadItem* snapItem = nullptr;
    QGraphicsTextItem* snapText = nullptr;
    int snapIndex = 0;        // node, edge or text index within snapItem
    bool snapped = false;
    int snapKind = 0;
    QVector<QLine> marks;     // view pixels
    int markWidth = 0;        // 2 node/drag node/intersection/perpendicular, 1 others, 0 tracking
    int markStyle = 1;        // Qt::PenStyle

    // Set by the editor while drawing.
    int drawType = -1;        // type id of the item being drawn, -1 none
    int drawCount = 0;        // nodes entered so far
    QPointF lastPoint;        // scene position of the last node entered

    // Recent node snaps, newest first, at most trackMax; carried from pass to pass.
    static constexpr int trackMax = 10;
    QList<QPoint> trackPixels;
    QList<QPointF> trackPoints;
    QVector<QLine> trackLines; // alignment lines of the last tracking test, view pixels

    // Edge pick (command state 8).
    QList<int>* edgeTypes = nullptr; // type filter, not owned; null admits every type
    bool edgeSelectedOnly = false;
    int edgeMode = 0;                // 3 and 4: only the first and the last edge of an item
};

// The scene-to-view mapping of one pass and the viewport size.
class GVCAD2D_EXPORT GvSnapFrame
{
public:
    GvSnapFrame() = default;
    // The view's current mapping and viewport.
    static GvSnapFrame fromView(const QGraphicsView* view);
    // A viewport of the given size showing the scene at pixelSize scene
    // units per pixel (y down, no rotation), with 'centre' at the middle.
    static GvSnapFrame fromScale(QPointF centre, double pixelSize, QSize viewport);

    // Scene point to view pixel, rounded as QGraphicsView::mapFromScene.
    QPoint toView(QPointF p) const;
    QPointF toScene(QPointF pixel) const;
    // The viewport mapped to the scene, as a bounding rectangle.
    QRectF visibleRect() const;

    QTransform sceneToView;
    QTransform viewToScene;
    QSize viewport;
};

// Puts the cursor at a scene point: cursorPoint = the point, cursorPixel =
// its view pixel. For callers without a mouse event (tests, benchmarks).
GVCAD2D_EXPORT void snap_setCursor(const GvSnapFrame& frame, GvCadSnap* snap, QPointF point);

// One pass; true when a test succeeded. The caller sets viewState,
// commandState, cursorPixel and cursorPoint first.
GVCAD2D_EXPORT bool snap_mouseMove(QGraphicsView* view, QGraphicsScene* scene, GvCadSnap* snap);
GVCAD2D_EXPORT bool snap_mouseMove(const GvSnapFrame& frame, QGraphicsScene* scene,
                                   GvCadSnap* snap);

// The single tests. kind of snap_node: 0 snap nodes of every candidate,
// 8 drag nodes of selected candidates.
GVCAD2D_EXPORT bool snap_node(QGraphicsView* view, QGraphicsScene* scene, GvCadSnap* snap,
                              int kind);
GVCAD2D_EXPORT bool snap_nearest(QGraphicsView* view, QGraphicsScene* scene, GvCadSnap* snap);
GVCAD2D_EXPORT bool snap_midpoint(QGraphicsView* view, QGraphicsScene* scene, GvCadSnap* snap);
GVCAD2D_EXPORT bool snap_intersection(QGraphicsView* view, QGraphicsScene* scene, GvCadSnap* snap);
GVCAD2D_EXPORT bool snap_perpendicular(QGraphicsView* view, QGraphicsScene* scene, GvCadSnap* snap);
GVCAD2D_EXPORT bool snap_textItem(QGraphicsView* view, QGraphicsScene* scene, GvCadSnap* snap);
GVCAD2D_EXPORT bool snap_node(const GvSnapFrame& frame, QGraphicsScene* scene, GvCadSnap* snap,
                              int kind);
GVCAD2D_EXPORT bool snap_nearest(const GvSnapFrame& frame, QGraphicsScene* scene, GvCadSnap* snap);
GVCAD2D_EXPORT bool snap_midpoint(const GvSnapFrame& frame, QGraphicsScene* scene, GvCadSnap* snap);
GVCAD2D_EXPORT bool snap_intersection(const GvSnapFrame& frame, QGraphicsScene* scene,
                                      GvCadSnap* snap);
GVCAD2D_EXPORT bool snap_perpendicular(const GvSnapFrame& frame, QGraphicsScene* scene,
                                       GvCadSnap* snap);
GVCAD2D_EXPORT bool snap_textItem(const GvSnapFrame& frame, QGraphicsScene* scene, GvCadSnap* snap);
// Alignment with the tracked nodes; needs no scene.
GVCAD2D_EXPORT bool snap_tracking(GvCadSnap* snap);

// Appends the mark of a node-like snap of the given kind (0/8 square,
// 1 hourglass, 2 X, 3 right angle, 4 triangle) at view position (x, y).
GVCAD2D_EXPORT void snap_markLines(int kind, int x, int y, QVector<QLine>& marks);
