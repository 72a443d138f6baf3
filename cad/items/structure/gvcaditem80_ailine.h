#pragma once
// The seismic distribution line: a vertical polyline of 4 to 10 nodes
// carrying the dynamic distribution coefficient ai at their heights
// (entries "ai<i>="), drawn as a value diagram with a label per node.
// It hands no load over.
#include "gvcad2d_export.h"
#include "gvcaditem21_loadq.h"

class GVCAD2D_EXPORT GvCadItem80_aiLine : public GvCadItem21_Loadq
{
    Q_OBJECT
public:
    explicit GvCadItem80_aiLine(QGraphicsView* view = nullptr);

    // The coefficient a node gets by its position (first = 1): 1, 1, 2,
    // then 4.
    static double defaultValue(int position);
    // The value diagram of the points; a point past the sheet's values
    // gets the default of its position.
    QPainterPath makePath(QList<QPointF>& points, bool unused = false);

    void getLoad(LoadOnSegs& load) override;
    void make() override;
    void drawing(QPointF& mouse) override;
    // Later nodes keep the first node's x, so the line stays vertical.
    bool Drawing_AddNode(double x, double y) override;
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;
    void makeBcLoad(GvBcLoad* load) override;
    void makeProperty() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    // The nodes with node k dragged to q: x of the first node, or every x
    // to q.x for k = 0.
    QList<QPointF> draggedNodes(int k, QPointF q) const;
    double ratio() const;
};
