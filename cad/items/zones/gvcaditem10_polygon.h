#pragma once
// A polygonal material zone: a closed outline of 3 to 20000 nodes filled with
// the colour of its material. Smaller zones stack above larger ones. The
// mesher reads its material, element size factor and load step by name.
#include "gvcad2d_export.h"
#include "gvzoneitem.h"

class GVCAD2D_EXPORT GvCadItem10_Polygon : public GvZoneItem
{
    Q_OBJECT
public:
    explicit GvCadItem10_Polygon(QGraphicsView* view = nullptr);

    // Two nodes give the straight segment (the preview while the second node
    // is placed); otherwise the polygon of the nodes as one subpath and then
    // a separate segment from the last node to the first.
    static QPainterPath makePath(QList<QPointF>& points);

    // The nodes followed by the first node again.
    QList<QPointF> GetCoor(bool yUp) override;
    void makeProperty() override;
};
