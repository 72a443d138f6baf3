#pragma once
// A layer of reinforcement in a slope-stability job: one segment marked
// with small squares. The slope analysis reads its nodes, the strength of
// one layer, the number of layers and whether it acts along or across the
// slip surface.
#include "gvcad2d_export.h"
#include "gvslopemarkedline.h"

class GVCAD2D_EXPORT GvCadItem55_SlopeRebar : public GvSlopeMarkedLine
{
    Q_OBJECT
public:
    explicit GvCadItem55_SlopeRebar(QGraphicsView* view = nullptr);

    // Squares of side s/4 for a size s: per segment of at least 0.0001,
    // n + 1 evenly spaced from end to end with n = trunc(length / 1.25s),
    // at least 2.
    static QPainterPath makePath_symbol(const QList<QPointF>& nodes, double size);

    void makeProperty() override;

protected:
    QPainterPath symbol(const QList<QPointF>& nodes, double size) const override;
};
