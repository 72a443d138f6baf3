#pragma once
// The graphics view of one drawing, base of the editor. It owns the scene
// of drawing items and gives every drawing window its look (background
// from the options, axis marker, coordinate text), its navigation (wheel
// zoom about the cursor, zoom box, zoom to everything, hand pan), its
// selection (click and rubber band, by type) and the first half of every
// item pick. It talks to the main window through sig_msg: messages and
// prompts built with GvMessage1 arrive there through sendMessage.
//
// A mouse event reaches this view first; it handles its own view states
// (idle, rubber band, pan, zoom box) and, in the idle view state, the idle
// and pick-items command states. The editor derives from it for every
// other command state.
#include "gvcad2d_export.h"
#include "gvcadpickrecords.h"
#include "gvmessage1.h"

#include <QCursor>
#include <QGraphicsView>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QString>

class QGraphicsItem;
class QGraphicsScene;
class GvCadItem;

class GVCAD2D_EXPORT GvCAD2dBase : public QGraphicsView
{
    Q_OBJECT

public:
    // View states.
    enum { ViewIdle = 0, ViewRubberBand = 1, ViewPan = 2, ViewZoomBox = 3 };
    // Command states of this view; the editor adds its own.
    enum { CommandIdle = 0, CommandPickItems = 7 };

    // Zoom limits, view pixels per scene unit, and the wheel step.
    static constexpr double minScale = 0.00001;
    static constexpr double maxScale = 200000.0;
    static constexpr double wheelStep = 1.12;

    explicit GvCAD2dBase(QWidget* parent = nullptr);
    ~GvCAD2dBase() override;

    QGraphicsScene* getScene() const;

    // 0 idle, 1 rubber band, 2 pan, 3 zoom box; entered by the navigation
    // commands and the mouse, left by setViewIdle.
    int getViewState() const { return viewState; }
    // 0 idle, 7 pick items, or a command state of the editor; set only by
    // the commands that start and end.
    int getCommandState() const { return commandState; }

    // --- messages ---
    // A message (kind 0) / a prompt (kind 1) bound to this view; each sends
    // its text when it is destroyed.
    GvMessage1 msg();
    GvMessage1 info();
    // Kind 0 is a message, kind 1 a prompt; the receiver decides where
    // each is shown.
    void sendMessage(int kind, const QString& text);
    void info_Scroll(QString text);

    // --- navigation ---
    void viewSetFocus();
    // Fits the rectangle into the viewport, keeping the aspect ratio.
    void view_fitView(double x, double y, double w, double h);
    // Fits everything drawn, with room around it to pan; only when idle.
    void view_zoomAll();
    // The next two clicks give the corners of the area to show.
    void view_zoomRectBegin();
    // Hand panning until a right click or setViewIdle.
    void view_panBegin();

    // --- selection and picking ---
    // 0 deselects, 1 selects every graphics item of the scene.
    void setSelection(int what);
    // Selects exactly the drawing items of the given types.
    void setSelection(QList<int>& types);
    // Starts the item pick the caller described in `pick`.
    void pickItem_begin();
    // Ends a running pick (or cancels the view state / deselects all).
    void mouseRightButton();

    // --- item lists and bounds ---
    // Drawing items of the scene, children included, topmost first.
    QList<GvCadItem*> GvItems();
    QList<GvCadItem*> GvItems(int type);
    QList<GvCadItem*> GvItems(QList<int> types);
    static QList<GvCadItem*> GvItems(QList<GvCadItem*>& items, QList<int>& types);
    // Every graphics item of the scene, labels included.
    int getNumofItems();
    QRectF getItemsBoundRect_scene();
    // The rectangle spanned by the nodes of the drawing items; with no item
    // the rectangle from (-1e30, -1e30) of width and height 2e30.
    QRectF getItemsBoundRect();
    // Over the drawing items of the given types, visible or not.
    QRectF getItemsBoundRect1(QList<int> types);
    // Over the visible drawing items NOT of the given types.
    QRectF getItemsBoundRect(QList<int> types);
    // False (with an error message) when the drawing spans more than
    // 100000 or lies further than that from the origin; warns beyond 10000.
    bool checkBound();

    // An 89 x 89 cursor of the colour: form 0 crosshair and box, 1 full
    // crosshair, 2 box of 11 x 11 pixels around the centre.
    static QCursor makeCursor(const QColor& color, int form);

public Q_SLOTS:
    void slot_info(QString text);
    // Rebuilds the selected-item list; completes a pick that reached its count.
    virtual void slot_selectionChanged();

Q_SIGNALS:
    void sig_msg(int kind, QString text);
    void sig_setProgressValue(int value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

public:
    // Called after every change of the view transform; empty here.
    virtual void viewEvent();
    // Ends the pick: picked list = the selection, selection cleared unless
    // the record keeps it.
    virtual void pickItem_complete(GVCAD::StructItemPick* pick);

protected:
    // Ends a pan, zoom box or rubber band.
    void setViewIdle();
    // For the commands of the editor as they start and end.
    void setCommandState(int state) { commandState = state; }

private:
    // Scales about the mouse, refused beyond the zoom limits.
    void scaleView(double factor);
    void view_zoomRectEnd(QPoint p1, QPoint p2);

public:
    bool interactive = true;          // the editor's point pick acts only while true
    bool active = false;              // set by the window on the view of its current tab
    QList<GvCadItem*> selectedItems;  // rebuilt by slot_selectionChanged
    QString coordinateText;           // painted in the lower left corner
    GVCAD::StructItemPick pick;       // the running item pick
    QCursor crossCursor;              // white full crosshair, for the editor
    QPoint pressPixel;                // click that opened a band or zoom box
    QPointF pressPoint;
    QPoint mousePixel;                // last mouse position
    QPointF mousePoint;
    int zoomCorners = 0;              // corners of the zoom box clicked: 0 or 1
    int bandClicks = 0;               // 1 while a rubber band is open

private:
    int viewState = ViewIdle;           // 0 idle, 1 rubber band, 2 pan, 3 zoom box
    int commandState = CommandIdle;     // 0 idle, 7 pick items, editor's own values
    QGraphicsScene* cadScene = nullptr; // child object of the view
    QSet<QGraphicsItem*> panLocked;     // items made unselectable by the pan
};
