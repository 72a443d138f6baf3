#pragma once
// One point with prescribed x and y displacements and in-plane rotation;
// drawn, edited and exported as the fixed line.
#include "gvcad2d_export.h"
#include "gvcaditem27_boundfix.h"

class GVCAD2D_EXPORT GvCadItem38_BoundFixPoint : public GvCadItem27_BoundFix
{
    Q_OBJECT
public:
    explicit GvCadItem38_BoundFixPoint(QGraphicsView* view = nullptr);

    // The fixed line's symbol with the rotation square when it is held.
    QPainterPath makePath(QList<QPointF>& points) override;
    void makeProperty() override;
};
