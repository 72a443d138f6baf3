#pragma once
// A quadrilateral: drawn as an axis-parallel rectangle from two opposite
// corners, then a closed outline of four nodes whose corners can be dragged
// one by one.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

class GVCAD2D_EXPORT GvCadItem8_Rect : public GvCadItem
{
    Q_OBJECT
public:
    explicit GvCadItem8_Rect(QGraphicsView* view = nullptr);

    // The polyline path of the nodes, closed when asked.
    static QPainterPath makePath(QList<QPointF>& points, bool closed);

    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;
    // The nodes followed by the first node again.
    QList<QPointF> GetCoor(bool yUp) override;
    void makeProperty() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    bool closed = true;   // set by the constructor only, not stored
};
