#pragma once
// A polyline held by a normal and a tangential elastic support (springs of
// stiffness k and kt, kPa/m). Its data go to the stress analysis as an
// elastic-support line of the boundary conditions.
#include "gvcad2d_export.h"
#include "gvcaditem27_boundfix.h"

class GvBoundCondition;

class GVCAD2D_EXPORT GvCadItem28_BoundFixNormal : public GvCadItem27_BoundFix
{
    Q_OBJECT
public:
    explicit GvCadItem28_BoundFixNormal(QGraphicsView* view = nullptr);

    // Normal springs of size 1.5 s across every segment, n = int(length /
    // s / 3) per segment (at least 1) and one at the end node; with kt not
    // 0 a tangential spring beside each.
    QPainterPath makePath(QList<QPointF>& points) override;
    // Adds one elastic-support line (model coordinates): load id "加载步",
    // stiffness k, tangent held when kt is not 0.
    void addElasticBase(GvBoundCondition* bc);

    void propertyChanged(QString name) override;
    void makeProperty() override;
};
