#pragma once
// A seepage face of the seepage analysis: a polyline on which the water
// may leave the section (pressure zero).
#include "gvcad2d_export.h"
#include "gvcaditem.h"

class GVCAD2D_EXPORT GvCadItem20_BoundSeepP : public GvCadItem
{
    Q_OBJECT
public:
    explicit GvCadItem20_BoundSeepP(QGraphicsView* view = nullptr);

    // The polyline through the points, closed when asked.
    static QPainterPath makePath(QList<QPointF>& points, bool closed);

    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;
    void makeProperty() override;
};
