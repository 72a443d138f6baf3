#pragma once
// A retaining-wall zone: a closed outline of 3 to 20000 nodes filled with the
// colour of its material, drawn and edited like the polygonal zone. The
// retaining-wall calculation reads its material and its two friction angles
// by name.
#include "gvcad2d_export.h"
#include "gvzoneitem.h"

class GVCAD2D_EXPORT GvCadItem49_RWall : public GvZoneItem
{
    Q_OBJECT
public:
    explicit GvCadItem49_RWall(QGraphicsView* view = nullptr);

    // The polygonal zone's outline.
    static QPainterPath makePath(QList<QPointF>& points);

    void makeProperty() override;
};
