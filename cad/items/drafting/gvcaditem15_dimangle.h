#pragma once
// Angular dimension: two arms from a vertex (node 1) to nodes 0 and 2, an
// arc about the vertex through node 3 and the angle from arm A to arm B in
// degrees. Every rebuild sets both arms to 1.5 times the arc radius and
// moves node 3 to the middle of the arc; typing "角度(度)" turns arm B.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

class QGraphicsTextItem;

class GVCAD2D_EXPORT GvCadItem15_DimAngle : public GvCadItem
{
    Q_OBJECT
public:
    explicit GvCadItem15_DimAngle(QGraphicsView* view = nullptr);

    // Two nodes: the first arm. Three: both arms, arm A at arm B's length.
    // Four: the whole figure by makeDimAnglePath, whose adjusted points
    // replace nodes 0 to 3 of the list. Other counts: empty.
    static QPainterPath makePath(QList<QPointF>& points, double textHeight, QGraphicsTextItem* label);
    // Arms, arc and label of arm end a, vertex v, arm end b and arc point
    // m; a, b and m are adjusted in place. Empty, with nothing adjusted and
    // the label left alone, when an arm or the radius is zero.
    static QPainterPath makeDimAnglePath(QPointF& a, QPointF& v, QPointF& b, QPointF& m,
                                         QGraphicsTextItem* label, double textHeight);

    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;
    void propertyChanged(QString name) override;
    void makeProperty() override;

private:
    // Counter-clockwise angle (degrees, 0 to 360) from arm A to arm B.
    double armAngle() const;
    void publishAngle(double angle);
};
