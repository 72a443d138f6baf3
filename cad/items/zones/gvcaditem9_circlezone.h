#pragma once
// A circular material zone: a ring sampled at a set precision from its
// centre (node 0) and a rim point (node 1), filled with the colour of its
// material and stacked by area. It can show its radius as an arrow with the
// radius value, and exports itself as a native circle.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

class GVCAD2D_EXPORT GvCadItem9_CircleZone : public GvCadItem
{
    Q_OBJECT
public:
    GvCadItem9_CircleZone();

    // With two nodes at least 0.00001 apart: the ring (precision + 1 points,
    // 6 below precision 5) as one subpath, then a segment from its last
    // point to its first; otherwise empty.
    static QPainterPath makePath(QList<QPointF>& points, int precision);

    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;
    // The ring points followed by the centre.
    QList<QPointF>* GetSnapNodes() override;
    void exportWmf(GvWmf* wmf) override;
    // The ring points; empty with fewer than two nodes.
    QList<QPointF> GetCoor(bool yUp) override;
    QList<QString> GetAutoCadCommands() override;
    void propertyChanged(QString name) override;
    void makeProperty() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    int curvePrecision = 10;     // mirrors "曲线精度"
    bool drawRadius = false;     // mirrors "绘制半径"
    QPainterPath radiusPath;     // arrow from the centre to the rim node
    QList<QPointF> snapNodes;

private:
    // Writes the radius into label 0, centred on the radius line.
    void setTextItem(QList<QPointF>& points);
};
