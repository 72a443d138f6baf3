#pragma once
// Aligned dimension: the true distance between nodes 0 and 1, written on a
// dimension line parallel to them through node 2. The text height also
// sets the gaps and overshoots of the extension lines.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

class GVCAD2D_EXPORT GvCadItem5_Dim : public GvCadItem
{
    Q_OBJECT
public:
    explicit GvCadItem5_Dim(QGraphicsView* view = nullptr);

    // Three nodes: extension and dimension lines; any other count: the
    // line from node 0 to node 1 (empty for fewer than two nodes).
    static QPainterPath makePath(QList<QPointF>& points, double size);

    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;
    void propertyChanged(QString name) override;
    void makeProperty() override;

private:
    // The measured length (or the replacement text) on the dimension line,
    // centred on the last node.
    void setTextItem(QList<QPointF>& points);
};
