#pragma once
// A straight segment between two nodes, with an optional arrow head at the
// second node. Its sheet shows the slope ratio, length and direction angle;
// editing the slope or the length moves the second node.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

class GVCAD2D_EXPORT GvCadItem1_Line : public GvCadItem
{
    Q_OBJECT
public:
    GvCadItem1_Line();

    // The segment as a plain two-point path, or as an arrow with one head
    // at the second node (head position 0.1, width ratio 0.2).
    static QPainterPath makePath(QList<QPointF>& points, bool arrow);

    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;
    void propertyChanged(QString name) override;
    void makeProperty() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    bool withArrow = false;   // mirrors "带箭头"
};
