#pragma once
// One point with prescribed x and y displacements and in-plane rotation.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

class GVCAD2D_EXPORT GvCadItem38_BoundFixPoint : public GvCadItem
{
    Q_OBJECT
public:
    explicit GvCadItem38_BoundFixPoint(QGraphicsView* view = nullptr);

    // The point's symbol: as the fixed line's, with the rotation square.
    QPainterPath makePath(QList<QPointF>& points);

    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    void draging(int node, QPointF point) override;
    void exportWmf(GvWmf* wmf) override;
    void propertyChanged(QString name) override;
    void makeProperty() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};
