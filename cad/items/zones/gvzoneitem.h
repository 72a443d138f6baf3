#pragma once
// What the material zones drawn as outlines share (the polygonal and the
// quadrilateral zone, the retaining-wall zone): the outline filled with the
// material's colour and stacked by area, drawn node by node as a polygon
// unless the zone draws otherwise, corners dragged one by one, grips when
// selected, and the sheet's display group.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

class GVCAD2D_EXPORT GvZoneItem : public GvCadItem
{
    Q_OBJECT
public:
    // The outline through a zone's nodes.
    using PathMaker = QPainterPath (*)(QList<QPointF>& points);

    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    GvZoneItem(QGraphicsView* view, PathMaker outline);

    // The sheet's name and its group "显示": "层名" "0", "线宽", "透明".
    void addZoneDisplayGroup();

private:
    PathMaker outline;
};
