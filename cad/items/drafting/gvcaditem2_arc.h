#pragma once
// A circular arc through three nodes: start, a point on the arc, end.
// Sampled as a polyline at the precision of "曲线精度"; can show its radius
// as an arrow from the centre to the middle node with the value as text.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

class GVCAD2D_EXPORT GvCadItem2_Arc : public GvCadItem
{
    Q_OBJECT
public:
    GvCadItem2_Arc();

    // Points sampled on the arc for a precision: precision + 1, at least 3,
    // an even count raised by one.
    static int pointCount(int precision);

    // Two nodes give a straight line; three collinear nodes an empty path
    // (centre and sweep untouched); otherwise the sampled arc, its centre
    // and its sweep in degrees.
    static QPainterPath makePath(QList<QPointF>& points, int precision, QPointF& centre,
                                 double& sweep);

    // Centre (y up) and radius of the arc through the three nodes; all
    // zero when the nodes make no arc.
    void getArc(double& cx, double& cy, double& r);
    // Writes the radius |rim - centre| into label 0, centred on the radius.
    void setTextItem(QPointF centre, QPointF rim);

    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;
    QList<QPointF>* GetSnapNodes() override;
    QList<QPointF> GetCoor(bool yUp) override;
    QList<QString> GetAutoCadCommands() override;
    void propertyChanged(QString name) override;
    void makeProperty() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    int curvePrecision = 24;     // "曲线精度"
    bool drawRadius = false;     // "绘制半径"
    QPainterPath radiusPath;     // radius arrow of the last rebuild
    QList<QPointF> snapNodes;    // nodes, centre, horizontal extremes of the circle
};
