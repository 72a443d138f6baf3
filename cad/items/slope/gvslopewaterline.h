#pragma once
// What the water lines of a slope-stability job share (the phreatic line
// and the phreatic line of a rainfall case): an open polyline of 2 to 9999
// nodes drawn left to right, its name, a leader beyond the last node, the
// grips of the nodes and leader ends, a symbol path drawn over the line,
// and the making from a picked line.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

class GVCAD2D_EXPORT GvSlopeWaterLine : public GvCadItem
{
    Q_OBJECT
public:
    // Takes the other item's nodes (scene coordinates) and rebuilds.
    Q_INVOKABLE void makefromOther(GvCadItem* other);

    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    QList<QPointF>* GetDragNodes() override;
    void exportWmf(GvWmf* wmf) override;

    QString lineName;            // taken from the sheet by make()
    double rightExtension = 0;   // leader right of the last node, scene units
    QList<QPointF> dragGrips;
    QPainterPath symbolPath;

protected:
    // An empty name becomes "水位1".
    GvSlopeWaterLine(QString name, QGraphicsView* view);
};
