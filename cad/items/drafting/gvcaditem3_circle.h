#pragma once
// A full circle given by its centre (node 0) and a rim point (node 1),
// sampled as a closed ring at the precision of "曲线精度"; can show its
// radius as an arrow from the centre to the rim with the value as text.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

class GVCAD2D_EXPORT GvCadItem3_Circle : public GvCadItem
{
    Q_OBJECT
public:
    GvCadItem3_Circle();

    // Ring points for a precision: precision + 1, or 6 below precision 5.
    static int pointCount(int precision);

    // The ring through node 1 around node 0; empty with fewer than two
    // nodes or a radius below 0.00001.
    static QPainterPath makePath(QList<QPointF>& points, int precision);

    // Writes the radius |node 1 - node 0| into label 0, centred on the radius.
    void setTextItem(QList<QPointF>& points);

    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;
    QList<QPointF>* GetSnapNodes() override;
    void exportWmf(GvWmf* wmf) override;
    QList<QPointF> GetCoor(bool yUp) override;
    QList<QString> GetAutoCadCommands() override;
    void propertyChanged(QString name) override;
    void makeProperty() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    int curvePrecision = 22;     // "曲线精度"
    bool drawRadius = false;     // "绘制半径"
    QPainterPath radiusPath;     // radius arrow of the last rebuild
    QList<QPointF> snapNodes;    // centre, rim node, four quadrant points
};
