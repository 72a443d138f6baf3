#pragma once
// The phreatic line of a slope-stability job: an open polyline drawn left
// to right across the section, named by the user, with a water-level mark
// on a leader beyond each end and the levels of its ends written there.
// The slope analysis reads its nodes and its name.
#include "gvcad2d_export.h"
#include "gvslopewaterline.h"

class GVCAD2D_EXPORT GvCadItem53_SlopeSeepLine : public GvSlopeWaterLine
{
    Q_OBJECT
public:
    // An empty name becomes "水位1"; the sheet shows it as "浸润线名称".
    explicit GvCadItem53_SlopeSeepLine(QString name = QString(), QGraphicsView* view = nullptr);

    // The two water-level marks: a leader of length `left` out of the
    // first node and one of length `right` out of the last, each ending in
    // a mark of size `size`.
    static QPainterPath makePath_symbol(QList<QPointF>& nodes, double left, double right,
                                        double size);

    void stream_save(QDataStream* s) const override;
    bool stream_read(QDataStream* s) override;
    void make() override;
    // Grips: the nodes, then the left and the right leader end.
    void draging(int grip, QPointF point) override;
    void dragComplete(int grip, QPointF point) override;
    void propertyChanged(QString name) override;
    void makeProperty() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    double leftExtension = 0;    // leader left of the first node, scene units
};
