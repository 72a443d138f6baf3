#pragma once
// A retaining-wall zone: a closed outline of 3 to 20000 nodes filled with the
// colour of its material, drawn and edited like the polygonal zone. The
// retaining-wall calculation reads its material and its two friction angles
// by name.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

class GVCAD2D_EXPORT GvCadItem49_RWall : public GvCadItem
{
    Q_OBJECT
public:
    explicit GvCadItem49_RWall(QGraphicsView* view = nullptr);

    // The polygonal zone's outline.
    static QPainterPath makePath(QList<QPointF>& points);

    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;
    void makeProperty() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};
