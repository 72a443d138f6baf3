#pragma once
// The phreatic line of a rainfall case in a slope-stability job: an open
// polyline drawn left to right across the section with rain arrows over it
// and its name on a leader beyond the last node. The slope analysis reads
// its nodes, its name and two seepage-force coefficients.
#include "gvcad2d_export.h"
#include "gvslopewaterline.h"

class GVCAD2D_EXPORT GvCadItem531_SlopeRainLine : public GvSlopeWaterLine
{
    Q_OBJECT
public:
    // Most arrows a line shows; a wider line spaces them further apart.
    static constexpr int maxArrows = 1000;

    // An empty name becomes "水位1"; the sheet shows it as "降雨名称".
    explicit GvCadItem531_SlopeRainLine(QString name = QString(), QGraphicsView* view = nullptr);

    // Rain arrows of size 0.3 `size` pointing down onto the line, one every
    // 2 `size` from the first node to the last, and a leader of length
    // `right` out of the last node. A line less than 2 `size` wide gets no
    // arrows.
    static QPainterPath makePath_symbol(QList<QPointF>& nodes, double right, double size);
    // The number of arrow intervals of that symbol; 0: no arrows.
    static int arrowIntervals(const QList<QPointF>& nodes, double size);

    void stream_save(QDataStream* s) const override;
    bool stream_read(QDataStream* s) override;
    // Says so in the message pane when the line is too narrow for arrows.
    void make() override;
    // Grips: the nodes, then the leader end.
    void draging(int grip, QPointF point) override;
    void dragComplete(int grip, QPointF point) override;
    void propertyChanged(QString name) override;
    void makeProperty() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};
