#pragma once
// A scale bar between two clicked points: a narrow bar along their longer
// direction, divided at the multiples of a whole-number step, every other
// interval filled, every tick labelled (distance from the first tick on a
// horizontal ruler, elevation on a vertical one). The ends snap to the
// outermost ticks, and the ticks are the item's snap points.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

class GVCAD2D_EXPORT GvCadItem14_Ruler : public GvCadItem
{
    Q_OBJECT
public:
    GvCadItem14_Ruler();

    // A step below this is taken as this.
    static constexpr int minStep = 1;
    // Most ticks a ruler shows; a longer ruler stops at this many ticks,
    // counted from node 0.
    static constexpr int maxTicks = 1000;

    // The bar of nodes 0 and 1 with `width` and `step`; moves nodes 0 and 1
    // onto the end ticks and returns the ticks and the orientation (0
    // horizontal, 1 vertical). Empty, with no ticks, for fewer than two
    // nodes or a node that is not finite.
    static QPainterPath makePath(QList<QPointF>& points, double width, int step,
                                 QList<QPointF>& ticks, int& orientation);

    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    // With two nodes: make() and true.
    bool drawComplete() override;
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;
    // The tick points.
    QList<QPointF>* GetSnapNodes() override;
    void propertyChanged(QString name) override;
    void makeProperty() override;

    double rulerWidth = 0.25;     // text height * 0.25
    int tickStep = 5;             // mirrors "刻度"
    QList<QPointF> tickPoints;
};
