#pragma once
// Horizontal dimension (mode 1): the x distance between nodes 0 and 1 on a
// horizontal dimension line through node 2. The same class draws the
// vertical dimension (mode 2, GvCadItem7_DimY) and, in subclasses, the
// slip-surface search ranges (modes 3 and 4), which show a fixed word.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

class QGraphicsTextItem;

class GVCAD2D_EXPORT GvCadItem6_DimX : public GvCadItem
{
    Q_OBJECT
public:
    explicit GvCadItem6_DimX(QGraphicsView* view = nullptr);

    // Three nodes: the lines of a dimension of the mode (none for mode 0
    // and modes above 4); any other count: the line from node 0 to node 1.
    static QPainterPath makePath(QList<QPointF>& points, double size, int mode);

    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;
    void propertyChanged(QString name) override;
    void makeProperty() override;

    // 1 horizontal, 2 vertical, 3 search range, 4 range not searched; 0 the
    // true length (text only). Set by the constructors, not stored.
    int dimMode = 1;

protected:
    // Fills and places the label from the nodes: the distance of the mode
    // (or the replacement text), or the fixed word of modes 3 and 4.
    virtual void setTextItem(QList<QPointF>& points);
};

// Places a dimension label centred on `at`: horizontal and standing on the
// line for modes 1, 3 and 4, turned to read upwards for mode 2, along
// node0->node1 for mode 0.
GVCAD2D_EXPORT void placeDimText(QGraphicsTextItem* label, int mode, QPointF node0, QPointF node1,
                                 QPointF at, QString text, double height, int vAlign, int align);
