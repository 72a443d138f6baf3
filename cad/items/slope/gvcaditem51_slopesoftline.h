#pragma once
// The weak interlayer of a slope-stability job: an open polyline marked
// along its length with small hooked strokes. The slope analysis reads its
// nodes.
#include "gvcad2d_export.h"
#include "gvslopemarkedline.h"

class GVCAD2D_EXPORT GvCadItem51_SlopeSoftLine : public GvSlopeMarkedLine
{
    Q_OBJECT
public:
    explicit GvCadItem51_SlopeSoftLine(QGraphicsView* view = nullptr);

    // The marks for a size s: per segment of at least 0.0001, trunc(length
    // / 4s) of them (at least 2), the last at 0.97 of the segment.
    static QPainterPath makePath_symbol(const QList<QPointF>& nodes, double size);

    void makeProperty() override;

protected:
    QPainterPath symbol(const QList<QPointF>& nodes, double size) const override;
};
