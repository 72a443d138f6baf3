#pragma once
// An anti-slide pile through a slope: a band from the upper to the lower
// node with a pointed tip below, its spacing, section and shear strength
// in the sheet. A pile switched off is drawn dashed.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

class GVCAD2D_EXPORT GvCadItem56_SlopePole : public GvCadItem
{
    Q_OBJECT
public:
    explicit GvCadItem56_SlopePole(QGraphicsView* view = nullptr);

    // The pile symbol of the first two nodes: a band 2w/3 wide from the
    // upper node (smaller scene y) to the lower one, and a tip w long
    // beyond the lower node; empty below two distinct nodes.
    static QPainterPath makePath(QList<QPointF>& nodes, double w);

    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    void draging(int node, QPointF point) override;
    void propertyChanged(QString name) override;
    void makeProperty() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    bool valid = true;   // "有效"
};
