#pragma once
// A self-weight block whose thickness across the section runs from the top
// width "顶宽(m)" to the bottom width "底宽(m)", linear in the elevation:
// the weight is summed over the polygon's vertical strips.
#include "gvcad2d_export.h"
#include "gvcaditem70_weightzone.h"

class GVCAD2D_EXPORT GvCadItem71_WeightZoneT1T2 : public GvCadItem70_WeightZone
{
    Q_OBJECT
public:
    explicit GvCadItem71_WeightZoneT1T2(QGraphicsView* view = nullptr);

protected:
    bool weigh(const QList<QPointF>& polygon, double gamma, double& w, QPointF& centroid) const override;
    // Narrow side on the side of the smaller width; a square for equal ones.
    QPainterPath centroidSymbol(QPointF c, double w) const override;
    void addThickness() override;
    // Also both widths 0: a block of no thickness.
    QString blockFault() const override;
};
