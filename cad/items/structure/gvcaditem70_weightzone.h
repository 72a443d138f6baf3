#pragma once
// A block of a structure drawn as a polygon whose self weight (unit weight
// times area times thickness) acts at its centroid: shown as a weight
// arrow with a label, stored with the item, and handed to the load set as
// a point load with, under an earthquake, its horizontal inertia force.
// This block has one thickness across the section ("宽度(m)").
#include "gvcad2d_export.h"
#include "gvcaditem10_polygon.h"

#include <QHash>
#include <QVariant>

class GVCAD2D_EXPORT GvCadItem70_WeightZone : public GvCadItem10_Polygon
{
    Q_OBJECT
public:
    explicit GvCadItem70_WeightZone(QGraphicsView* view = nullptr);

    // The weight as a vertical force (kN, y up: negative downward) and its
    // centroid (model coordinates), as the last rebuild found them.
    double getWeight() const;
    QPointF getCentroid() const;

    // Record: the base record, then weight, centroid x and centroid y.
    void stream_save(QDataStream* s) const override;
    bool stream_read(QDataStream* s) override;
    void make() override;
    // The nodes and the centroid.
    QList<QPointF>* GetSnapNodes() override;
    void exportWmf(GvWmf* wmf) override;
    QList<QString> GetAutoCadCommands() override;
    // A number no block can have (a unit weight of 0 or none, a thickness,
    // factor or count below or at 0) is refused and the one before kept.
    void propertyChanged(QString name) override;
    // The weight times "数量" and "分项系数" at the centroid (load type 0
    // "自重"); with a seismic coefficient and a reduction factor, its
    // inertia force (type 4, or 5 for a hole) toward +x for a weight down.
    // Such a sheet number, or an outline that is no block (fewer than three
    // distinct points, no area, edges that cross), gives nothing and
    // refuses the load.
    void makeBcLoad(GvBcLoad* load) override;
    void makeProperty() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    // The block's weight over the polygon (model coordinates) at the unit
    // weight gamma, by the block's thickness; true when it has a centroid.
    virtual bool weigh(const QList<QPointF>& polygon, double gamma, double& w, QPointF& centroid) const;
    // The centroid symbol at the scene point c, half size w.
    virtual QPainterPath centroidSymbol(QPointF c, double w) const;
    // The thickness entries of the sheet's group "计算".
    virtual void addThickness();
    // Why the outline and the thickness make no block; empty when they do.
    virtual QString blockFault() const;

    double weight = 0;       // kN, y up
    double centroidX = 0;    // model coordinates
    double centroidY = 0;

private:
    // Sets weight and centroid from the polygon and the sheet; a block
    // without a centroid keeps the one it had.
    void computeWeight();

    QPainterPath symbolPath;       // weight arrow and centroid symbol
    QHash<QString, QVariant> acceptedValues;   // the ruled numbers as last accepted
    QList<QPointF> snapNodes;      // the nodes, then the centroid
};
