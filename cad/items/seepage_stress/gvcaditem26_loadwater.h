#pragma once
// Liquid pressure on a polyline: unit weight times the depth below the
// liquid level "水位H(m)", none above it, shown as a pressure diagram with
// the level's water mark. Drawing a node raises the level to it.
#include "gvcad2d_export.h"
#include "gvcaditem18_boundseeph.h"

#include <QHash>
#include <QVariant>

struct LoadOnSegs;

class GVCAD2D_EXPORT GvCadItem26_LoadWater : public GvCadItem18_BoundSeepH
{
    Q_OBJECT
public:
    GvCadItem26_LoadWater();

    // The pressure line: the nodes (model coordinates) with a point added
    // where a segment crosses the level, and the pressure at each point
    // (kPa, without the partial factor). An empty level text takes the
    // highest node as the level.
    void pressureLine(QList<QPointF>& points, QList<double>& values);
    // Water pressure (type 8) on the segments of the pressure line.
    void getLoad(LoadOnSegs& load);

    bool Drawing_AddNode(double x, double y) override;
    void make() override;
    // A level, unit weight, factor or width no liquid's load can have (no
    // number, or a unit weight, factor or width of 0 or below) is refused
    // and the one before kept.
    void propertyChanged(QString name) override;
    // Such a sheet number gives no load and refuses it, naming the item.
    void makeBcLoad(GvBcLoad* load) override;
    void makeProperty() override;
    // The pressure diagram along the scene nodes.
    QPainterPath makePath(const QList<QPointF>& points) override;

private:
    QHash<QString, QVariant> acceptedValues;   // the ruled numbers as last accepted
};
