#pragma once
// A smooth curve through all of its nodes: a parabola through three, a
// cubic through four, blended parabolas through five or more, sampled at
// the precision of "曲线精度".
#include "gvcad2d_export.h"
#include "gvcaditem.h"

class GVCAD2D_EXPORT GvCadItem12_Spline : public GvCadItem
{
    Q_OBJECT
public:
    GvCadItem12_Spline();

    // Empty below two nodes, a polyline for two nodes or collinear first
    // three nodes, otherwise the sampled curve.
    static QPainterPath makePath(QList<QPointF>& points, int precision);
    // The sampled curve through three or more points: a parabola through
    // three, a cubic through four, blended parabolas through more.
    static QList<QPointF> curvePoints(const QList<QPointF>& points, int precision);

    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;
    // The sampled curve (no collinearity test); empty below three nodes.
    QList<QPointF> GetCoor(bool yUp) override;
    QList<QString> GetAutoCadCommands() override;
    void propertyChanged(QString name) override;
    void makeProperty() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    int curvePrecision = 30;     // "曲线精度"
};
