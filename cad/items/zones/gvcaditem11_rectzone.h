#pragma once
// A quadrilateral material zone: drawn as a rectangle from two opposite
// corners, then four corners that can be dragged one by one; filled with the
// colour of its material and stacked by area like the polygonal zone.
#include "gvcad2d_export.h"
#include "gvzoneitem.h"

class GVCAD2D_EXPORT GvCadItem11_RectZone : public GvZoneItem
{
    Q_OBJECT
public:
    explicit GvCadItem11_RectZone(QGraphicsView* view = nullptr);

    // The polygon of the nodes as one subpath, then a separate segment from
    // the last node to the first.
    static QPainterPath makePath(QList<QPointF>& points);

    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    // The nodes followed by the first node again.
    QList<QPointF> GetCoor(bool yUp) override;
    void makeProperty() override;
};
