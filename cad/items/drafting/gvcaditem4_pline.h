#pragma once
// An open polyline of 2 to 9999 clicked nodes. Base class of the beam-element
// line, the mesh-size control line and the impermeable consolidation
// boundary, which reuse its path, edges, drawing and dragging, node
// replacement, coordinates and CAD export.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

class GVCAD2D_EXPORT GvCadItem4_PLine : public GvCadItem
{
    Q_OBJECT
public:
    explicit GvCadItem4_PLine(QGraphicsView* view = nullptr);

    // One move/line pair per segment and, when closed, last node -> first.
    static QPainterPath makePath(QList<QPointF>& points, bool closed);

    // Replaces the nodes by (xScale * xs[i], yFactor * ys[i]), then make().
    // Pairs up the values as far as both lists reach.
    void SetNodes1(const QList<double>& xs, const QList<double>& ys, double xScale, int yFactor);

    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;
    QList<QString> GetAutoCadCommands() override;
    void makeProperty() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    bool closed = false;   // set by the constructor only, not stored
};
