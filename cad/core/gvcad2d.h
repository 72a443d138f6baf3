#pragma once
// The interactive drawing editor. On top of the base view's zoom, pan,
// selection and item picking it runs one command at a time: drawing a new
// item, dragging a grip, moving, mirroring, rotating or scaling the
// selection, picking edges and picking points. Every click or typed point
// becomes a step of the running command (inputPointValue), every mouse
// move runs one snap pass and the command's preview, and every completed
// command is one undo step of the scene's journal.
//
// Command states (the base view's commandState); a command starts only
// when both the view state and the command state are 0, and the right
// button ends or abandons the running command.
//
// The implementation is split by concern: state machine and mouse in
// gvcad2d.cpp, drawing commands in gvcad2d_draw.cpp, picking commands in
// gvcad2d_pick.cpp, transforms, grip drag and undo in
// gvcad2d_transform.cpp, item management and builders in
// gvcad2d_items.cpp, scene stream and clipboard in gvcad2d_stream.cpp,
// metafile export in gvcad2d_emf.cpp.
#include "gvcad2d_export.h"
#include "gvcad2dbase.h"
#include "gvcadpickrecords.h"
#include "gvcadsnap.h"

#include <QByteArray>
#include <QColor>
#include <QCursor>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <functional>
#include <QString>
#include <QStringList>

class QDataStream;
class QMouseEvent;
class QPaintEvent;
class GvCadItem;
class GvCadUndo;
class GvWmf;
class PropertyData;

class GVCAD2D_EXPORT GvCAD2d : public GvCAD2dBase
{
    Q_OBJECT

public:
    // Command states beyond the base view's idle (0) and pick items (7).
    enum {
        CommandDraw = 1,
        CommandDrag = 2,
        CommandMove = 3,
        CommandMirror = 4,
        CommandRotate = 5,
        CommandScale = 6,
        CommandPickEdges = 8,
        CommandPickPoints = 9
    };

    // The running point pick.
    struct PointPick
    {
        int wanted = 0;         // points wanted; 0 or less: until the right click
        QString name;           // handed back with every signal
        int polyline = 0;       // 1 draws the picked points as a rubber polyline
        QList<QPointF> points;  // scene coordinates
    };

    explicit GvCAD2d(QWidget* parent = nullptr);
    ~GvCAD2d() override;

    // Suffix of the model file that the document writes (".gv8").
    static const char* fileSufix;

    // --- snap switches, as int[6]: node, nearest, intersection,
    // perpendicular, midpoint, tracking ---
    void getSnapState(int* out) const;
    void setSnapState(int* in);
    void setSnapState(int node, int nearest, int intersection, int perpendicular, int midpoint,
                      int tracking);
    // One switch by its index 0..5; an index out of range is ignored.
    void setSnapState(int index, int value);

    // --- selection through the base view ---
    void selection_clear();
    void selection_all();
    void selection_types(QList<int>& types);

    // --- transforms, grip drag and undo ---
    // Start a transform of the selected items; the argument becomes
    // transformCopies (copies for move and rotate, keep flag for mirror
    // and scale). Each takes the keyboard focus and prompts for its first
    // point; refused unless idle with a selection.
    void move_Begin(int copies);
    void mirror_Begin(int keep);
    void rotate_Begin(int copies);
    void scale_Begin(int keep);
    // Take back / re-apply one step of the journal. A running command is
    // abandoned first; a rubber band, pan or zoom box goes on. The
    // selection list follows the scene.
    void undo();
    void redo();
    // Opens a new undo step, for callers that journal their own changes.
    void undoAddStep();
    GvCadUndo* getUndo() const { return undoJournal; }

    // --- virtual operations the document overrides ---
    virtual void exportEmf_mesh(GvWmf* wmf);          // nothing here
    virtual void exportEmf_mesh_deform(GvWmf* wmf);   // nothing here
    virtual void itemAdded(GvCadItem* item);          // nothing here
    virtual void stream_save(QDataStream* s);         // gvcad2d_stream.cpp
    virtual void stream_read(QDataStream* s);         // gvcad2d_stream.cpp
    virtual void pickEdge_1piked(GVCAD::StructEdgePick* e);   // gvcad2d_pick.cpp
    virtual void pickEdge_complete();                          // gvcad2d_pick.cpp
    virtual void pickpoint_complete();                         // gvcad2d_pick.cpp
    void pickItem_complete(GVCAD::StructItemPick* pick) override;   // gvcad2d_pick.cpp
    void viewEvent() override;

    // --- drawing and picking commands ---
    // Starts drawing an item of the type with the text; refused unless idle.
    // A type without a class reports so in one message and starts nothing.
    void draw_Begin(int type, QString text);
    // Keeps the item drawn (one undo step) or drops it when it has too
    // few nodes; back to idle.
    void draw_Complete();

    // Drawing starters, one per item type (gvcad2d_draw.cpp). Those that
    // take a text ask for it in a dialog when the argument is blank; a
    // cancelled or empty answer starts nothing.
    void drawText(QString text);
    void drawLine();
    void drawArc();
    void drawCircl();
    void drawPLine();
    void drawDim();
    void drawDimX();
    void drawDimY();
    void drawRect();
    void drawCircleZone();
    void drawPolygon();
    void drawRectZone();
    void drawSpline();
    void drawLevel();
    void drawRuler();
    void drawDimAng();
    void drawBeamLine();
    void drawMeshLine();
    void drawSeepH(double h);
    void drawSeepHt(QString text);
    void drawSeepP();
    void drawLoadq();
    void drawText1p(QString text);
    void drawSeepHxy();
    void drawAnchor();
    void drawLoadY();
    void drawLoadWaterPresure();
    void drawBoundFix();
    void drawBoundFixNormal();
    void drawLoadF();
    void drawSeepHH(QString text);
    void drawFixPoint();
    void drawJiao();
    void drawBaseLine();
    void drawRWall();
    void drawRetainingWall();
    void drawSlopeSoftline();
    void drawSlopeDim();
    void drawSlopeSeepLine(QString name);
    void drawSlopeRebar();
    void drawSlopePole();
    void drawSlopeBaseLevel();
    void drawSlopeDimNot();
    void drawWaterDynamicLoad();
    void drawWaveLoad();
    // 64 Coulomb, 65 combined method, 66 Rankine, 67 passive.
    void drawSoilLoad(int type);
    void drawMassZone();
    void drawMassZoneT1T2();
    void drawGateWallTopLevel();
    void drawGateTopLevel();
    void drawAiLine();
    void drawPointH(QString text);
    void drawPointQ(QString text);
    void drawWNBc(QString text);
    void drawGraph(int kind);
    void drawPointPos(QString text);
    void drawGraphM(int kind);
    void drawValueGrid_thick();
    void drawValueGrid_seepK();
    void drawValueGrid_seepKxKy();
    void drawUndrainBc();
    void drawPole();

    // Item picks (gvcad2d_pick.cpp). Each is refused unless idle; the
    // completion acts by the pick id (pickItem_complete).
    // fromSelection: build at once from the selected lines, no pick state.
    void pickItem_makeZone(bool fromSelection);
    void pickItem_meet();
    void pickItem_trim();
    // Only with exactly one item selected: it is the source.
    void pickItem_formatBrush();
    void pickItem_makeSlopeSeepline();
    void pickItem_makeSlopeRainline();
    void pickItem_makeBeam();
    void pickItem_MNQ2d(int a, QString s, int b);
    void pickItem_setPartName(QString name);
    void pickItem_shiftItemType(QList<int> types, int newType);
    void pickItem_seepLoad(int a);
    void pickItem_AddProperty(PropertyItem p, QList<int> types);
    void pickItem_AddPropertys(QList<PropertyItem> ps, QList<int> types);
    // Removes the property `name` from the picked items, one undo step.
    void pickItem_RemoveProperty(QString name, QList<int> types);
    void pickItem_makeStreamLine();
    // The line-like item types: 1, 2, 4, 12, 8, 3, 9, 10, 11.
    static QList<int> lineTypeList();

    // Edge picks: break a selected line / insert a node on an edge.
    void pickEdge_lineBreak();
    void pickEdge_insertNode();

private:
    // Shows the prompt; enters the edge pick of edgePick when idle.
    void pickEdge_begin();
    void pickPoint_begin();
    // One polygon zone per face of the picked lines, one undo step.
    void makezones(QList<GvCadItem*>* items);
    // False, with one message, when no class of the type is built in.
    bool itemClassAvailable(int type);
    // The text a starter passes: the argument, or when it is blank the
    // answer of a text dialog; false when the dialog gave none.
    bool askText(QString& text, const QString& label, const QString& preset,
                 const QString& title);
    // Pick ids 5 and 6: phreatic or rainfall lines from the picked lines.
    void makeSeepLines(int type, const QString& namePattern, const QList<GvCadItem*>& picked);
    void makeBeams(const QList<GvCadItem*>& picked);
    void makeStreamLines(const QList<GvCadItem*>& picked);
    void formatBrush(GvCadItem* source, const QList<GvCadItem*>& picked);
    // Takes the items out of the scene, journaling each that was in it as
    // removed in the open step.
    void removeJournaled(const QList<GvCadItem*>& items);

public:
    // --- end drawing and picking commands ---

    // --- item management, streams and export ---
    // Adding and removing (gvcad2d_items.cpp). An added item is parented to
    // the view, journaled as added, given the journal and its property
    // signal is forwarded; a removed item is journaled, not freed.
    void addItem(GvCadItem* item, bool newStep);
    // One undo step for the whole list; nothing for an empty list.
    void addItems(QList<GvCadItem*> items);
    // Only an item that is in this view's scene is removed and journaled.
    void removeItem(GvCadItem* item);
    void removeItems(QList<GvCadItem*> items);
    void removeSelected();
    // Every drawing item as one undo step, then whatever else is left.
    void clear();

    // Builders: each is one undo step. "model" points have y up and are
    // turned; "scene" points are taken as they are.
    GvCadItem* AddLine(QList<QPointF> points, QColor color, bool arrow);          // model
    GvCadItem* AddLine(double x1, double y1, double x2, double y2, QColor color, bool arrow);
    GvCadItem* AddPLine(QList<QPointF>* points, int ySign);
    void AddPLines(QList<QList<QPointF>>& lines);                                  // model
    GvCadItem* AddSPLine(QList<QPointF>* points, int ySign);
    GvCadItem* AddSPLine4p(double x1, double y1, double x2, double y2, double x3, double y3,
                           double x4, double y4, int ySign);
    GvCadItem* addCircle(double x, double y, double r);                           // model
    GvCadItem* AddArc(double x1, double y1, double x2, double y2, double x3, double y3,
                      QColor color);                                               // model
    // Angles in degrees, anticlockwise; an arc across 0 when a1 > a2.
    GvCadItem* AddArc(double cx, double cy, double r, double a1, double a2);
    void Addpolygon(QList<QPointF> points, int lineWidth);                        // scene
    void AddText(QString text, QPointF p1, QPointF p2, double down);
    void AddText1p(QString text, QPointF p, double height, int hAlign, double down);
    // The items of AddPLine, addCircle, AddArc (centre, radius, angles) and
    // AddText1p made but not added: the caller adds them, several as one
    // undo step with addItems. The caller owns them until then.
    static GvCadItem* newPLine(const QList<QPointF>& points, int ySign);
    static GvCadItem* newCircle(double x, double y, double r);                          // model
    static GvCadItem* newArc(double cx, double cy, double r, double a1, double a2);     // model
    static GvCadItem* newText1p(const QString& text, QPointF p, double height, int hAlign, double down);
    // A title under the drawing: align 0 left, 1 centre, 2 right.
    void AddGraphTitle(QString text, int align);
    // Result items, made by type id; without their class a message line
    // says so and nothing is added.
    void AddArrowField(QList<QPointF>& points, QList<double>& vx, QList<double>& vy, bool flag);
    void AddTextGroup(QString name, QList<QPointF>& points, QList<QString>& texts);
    void AddtoTextGroup(QString name, QPointF p, QString text);                  // scene
    void AddtoNumGroup(QString name, QPointF p, QString text);                   // scene
    void AddContour(QList<QList<QPointF>> lines, QList<int> levels, QList<double> values,
                    QString varName, int loadId, bool flag);
    // 0 when a contour item of the variable and load took the lines, else -1.
    int AddContourLines(QList<QList<QPointF>> lines, QList<int> levels, QList<double> values,
                        QString varName, int loadId);
    // Text heights of every item but plain texts (types 0, 22); not journaled.
    void textHeightScale(double factor);
    void textHeightDefault(double height);

    // Byte arrays and clipboard (gvcad2d_stream.cpp): each array holds one
    // scene run of item trees.
    // All top-level drawing items, or those of the listed types.
    QByteArray toByteArray(QList<int>& types);
    // Adds the items of the array to the scene, not journaled.
    void fromByteArray(QByteArray bytes);
    static QByteArray itemstoByteArray(QList<GvCadItem*> items);
    // Appends the items read (in no scene, owned by the caller); false when
    // the data ended early or held an unknown item type.
    static bool itemsFromByteArray(QByteArray bytes, QList<GvCadItem*>& out);
    void copyItemsToClipbaod();
    // Adds a copy of the clipboard's items as one undo step.
    void pasteItems();
    // The copy-and-paste store shared by every editor of the process.
    static QByteArray clipboard;

    // Metafile export (gvcad2d_emf.cpp). An empty file name takes a new
    // scratch name. Each returns the file written, empty when writing failed.
    QString exportEmf(QString file, bool selectedOnly);
    QString exportEmf1(QString file, GvCadItem* extra, QList<int> excluded, bool whiteBlack);
    QString exportEmf2(QString file, QList<int> types, QList<GvCadItem*> extras, bool withMesh,
                       bool whiteBlack);
    // The stability view's figure with a slip surface: the phreatic lines
    // named, the rain line named, and the extra items (the phreatic lines
    // of a seepage field, not in the drawing) under the surface.
    QString exportEmf_slope(QString file, GvCadItem* slideItem, QStringList seepNames,
                            QString rainName, bool whiteBlack, const QList<GvCadItem*>& extras = {});
    // --- end item management, streams and export ---

public Q_SLOTS:
    // Starts a point pick of `count` points (gvcad2d_pick.cpp).
    void slot_pickPoints(int count, int polyline, QString name);

Q_SIGNALS:
    // flag 0: a point was added and more are wanted; 1: the wanted count
    // was reached; 2: a right click ended the pick with enough points.
    void sig_PointPicked(QString name, QList<QPointF>* points, int flag);
    void sig_itemProperty(PropertyData* props);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // Feeds one point (and for rotate and scale optionally a typed angle
    // or factor) to the running command; false when no command took it.
    bool inputPointValue(int hasValue, QPointF point, double value);

    // Transform completions: apply with both points in, else abandon.
    void move_Complete();
    void mirror_Complete();
    void rotate_Complete(double angle);
    void scale_Complete(double factor);
    // Grip drag: starts on the snapped drag node; completes at the point
    // (one undo step) or, cancelled, restores the item.
    void drag_Begin();
    void drag_Complete(QPointF point, bool cancel);

private:
    // Scale factor of a mouse drag from p1 to p2: the pixel distance
    // (|dx| + |dy|) times 9 over the viewport width.
    double scaleValue(QPointF p1, QPointF p2);
    // Clears the tracked nodes and lines and the last entered point.
    void endCommandTracking();
    // The preview of the running transform with the second point at
    // secondPoint.
    void transformPreview();
    // Abandons the running transform: every item back as it was.
    void transformAbort();
    // Starts move, mirror, rotate or scale (the command state) of the
    // selection with its argument.
    void transform_Begin(int state, int argument);
    void applyTransform(const std::function<void(GvCadItem*, bool)>& apply, bool array);
    void endTransform(const std::function<void(GvCadItem*, bool)>& apply, bool array,
                      bool applies = true);
    // Abandons whatever runs (view state, command, picks) and drops every
    // item pointer it holds; called before the scene's items go away and
    // before undo and redo.
    void abandonCommand();
    // The item being drawn leaves the scene, the selection, the last snap
    // and the journal, and is deleted; every path that drops it comes here.
    void dropDrawItem();
    // The item, or an item under it, is being drawn: not yet part of the
    // drawing, so removals leave it to the draw command and copies skip it.
    bool isBeingDrawn(const QGraphicsItem* item) const;
    // After an undo or redo step: the selection list and the last snap
    // follow the scene.
    void afterJournalStep();
    // States of both the view and the command are 0.
    bool isIdle() const;

public:
    bool meshVisible = false;              // the document draws a mesh
    bool deformedMeshVisible = false;      // the document draws a deformed mesh
    int deformedState = 0;                 // stress state of the deformed mesh
    bool deformIncrements = false;         // the deformed mesh shows increments, not totals
    double deformScale = 1.0;              // factor on the displacements drawn
    GvCadItem* drawItem = nullptr;         // item being drawn (state 1)
    GvCadItem* dragItem = nullptr;         // item whose grip is dragged (state 2)
    int dragNode = 0;                      // grip index
    int dragArmed = 0;                     // 1 while the drag waits for its point
    QList<GvCadItem*> transformItems;      // the selection when the transform began
    int transformClicks = 0;               // points entered: 0, 1 or 2
    int transformCopies = 0;               // copies (move, rotate) or keep flag
    QPointF basePoint;                     // first transform point, scene
    QPointF secondPoint;                   // second point; follows the cursor in the preview
    QPoint secondScreenPoint;              // secondPoint in viewport pixels
    GvCadSnap snap;                        // object snap shared with the items
    GvCadUndo* undoJournal = nullptr;      // owned; journal of the scene
    double labelPointSize = 10.0;          // labels the document paints
    QString sessionName;                   // the document's working session
    GVCAD::StructEdgePick edgePick;        // running edge pick
    PointPick pointPick;                   // running point pick
    QPoint pointPickCursor;                // cursor during a point pick, pixels
    QCursor pickBoxCursor;                 // white small box, for edge picks
};
