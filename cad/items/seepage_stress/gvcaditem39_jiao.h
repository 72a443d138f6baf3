#pragma once
// A hinge between two beam ends: the segment between its two nodes
// interrupted by a circle of radius 0.3 |p1 - p0| at its middle.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

class GVCAD2D_EXPORT GvCadItem39_Jiao : public GvCadItem
{
    Q_OBJECT
public:
    explicit GvCadItem39_Jiao(QGraphicsView* view = nullptr);

    // The hinge of the first two nodes, the circle sampled with n + 1
    // points (6 below n = 5); empty for fewer than two nodes or two nodes
    // closer than 0.00001.
    static QPainterPath makePath(QList<QPointF>& nodes, int n);

    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;
    QList<QPointF>* GetSnapNodes() override;
    void propertyChanged(QString name) override;
    void makeProperty() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    int curvePrecision = 22;
    QList<QPointF> nodeCopy;   // the nodes of the last make
};
