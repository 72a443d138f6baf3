#pragma once
// A parametric gravity retaining wall. Two dragged corners become one
// closed outline of twelve nodes: base slab with toe and heel, sloping back
// face, crest. Eleven grip handles each move a fixed group of nodes within
// limits that keep the outline from folding, and each of the twelve
// dimension texts can be typed over. Meshed as a material zone.
//
// Nodes P0..P11 in scene coordinates (y down), P11 repeating P0:
//   P0 front bottom corner, P1 base bottom under the toe, P2 heel end,
//   P3 heel top end, P4 foot of the back face, P5 break of the back face,
//   P6/P7 rear/front end of the crest, P8 foot of the front face,
//   P9 top of the toe at the chamfer, P10 front top corner of the toe.
#include "gvcad2d_export.h"
#include "gvcaditem.h"
#include "gvwalldims.h"

class GVCAD2D_EXPORT GvCadItem50_RetainingWall : public GvCadItem
{
    Q_OBJECT
public:
    static constexpr int outlineCount = 12;   // nodes of a finished wall
    static constexpr int handleCount = 11;
    static constexpr int dimensionCount = GvWallDims::labelCount;

    explicit GvCadItem50_RetainingWall(QGraphicsView* view = nullptr);

    // The closed polygon through the nodes and, for a whole outline, the
    // joint P9-P4 between base slab and stem.
    static QPainterPath makePath(QList<QPointF>& nodes);
    // The outline of the wall in the rectangle spanned by two corners.
    static QList<QPointF> outlineOf(QPointF a, QPointF b);
    // The handle positions of an outline.
    static QList<QPointF> handlesOf(const QList<QPointF>& nodes);
    // Moves the nodes as a drag of handle k (positions `handles`, those of
    // the drag's start) to `pointer` does; any other k changes nothing.
    static void dragNodes(QList<QPointF>& nodes, const QList<QPointF>& handles, int k,
                          QPointF pointer);
    // Moves the nodes so that the quantity dimension text k shows grows by c.
    static void editNodes(QList<QPointF>& nodes, int k, double c);

    // Whether the item holds a whole outline: every operation that shapes
    // the wall needs one.
    bool hasOutline() const;

    // The base record; refused, with the item left as it was, unless it
    // holds a whole outline or no node at all.
    bool stream_read(QDataStream* s) override;
    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    // Twelve points are the outline, two the corners of a new one, none an
    // empty wall; any other count leaves the wall as it is.
    void SetNodes(const QList<QPointF>* points, int ySign) override;
    void draging(int k, QPointF point) override;
    void dragComplete(int k, QPointF point) override;
    using GvCadItem::moveComplete;
    // A move without a copy, then a rebuild of the outline and dimensions.
    void moveComplete(double dx, double dy);
    void mousePressOntextItem(int index, QWidget* widget, QPoint screenPos) override;
    QList<QPointF>* GetDragNodes() override;
    QList<QGraphicsTextItem*>* GetTextItems() override;
    void exportWmf(GvWmf* wmf) override;
    QList<QString> GetAutoCadCommands() override;
    void propertyChanged(QString name) override;
    void makeProperty() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

public Q_SLOTS:
    // Applies a typed value to the dimension text being edited, as one undo
    // step; nothing without an edited text or for an unchanged value.
    void textItemChenged(double oldValue, double newValue);

public:
    bool showDimensions = true;         // "显示尺寸"
    QList<QPointF> handles;             // grips, rebuilt by make()
    // Symbol of each handle: 0 arrows along x, 1 along y, 2 both, 10 a
    // square, 11 arrows turned by 45 degrees.
    int handleRules[handleCount] = {0, 1, 2, 0, 1, 0, 1, 0, 1, 10, 11};
    QPointF handleArrows[6][3];         // arrow heads of the handle being painted
    GvWallDims dims;                    // writes the twelve labels
    int editedText = -1;                // dimension text being typed over
    QPainterPath dimsPath;              // dimension lines of the last make()

private:
    // Shows or hides the dimension texts by "显示尺寸"; shown, a text of a
    // zero distance stays hidden.
    void applyDimensionSwitch();
    void paintHandles(QPainter* painter, double s);
};
