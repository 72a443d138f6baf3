#pragma once
// A concentrated force (Fx, Fy) at one point, drawn as component arrows
// with a label "F=(Fx,Fy)" that can be dragged. A force of zero is drawn
// as a cross and hands over no load.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

#include <QHash>
#include <QVariant>

class GVCAD2D_EXPORT GvCadItem29_LoadF : public GvCadItem
{
    Q_OBJECT
public:
    explicit GvCadItem29_LoadF(QGraphicsView* view = nullptr);

    void stream_save(QDataStream* s) const override;
    bool stream_read(QDataStream* s) override;
    void make() override;
    void drawing(QPointF& mouse) override;
    // One click places the force.
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    // The label follows the pointer.
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;
    void exportWmf(GvWmf* wmf) override;
    // A component that is no number, or a factor of 0 or below, is refused
    // and the one before kept.
    void propertyChanged(QString name) override;
    // One point load (model coordinates), the partial factor applied; none
    // for a force of zero. Such a sheet number gives no load and refuses
    // it, naming the item.
    void makeBcLoad(GvBcLoad* load) override;
    void makeProperty() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QString labelText;
    double reserved = 0;   // kept in the record only
    int labelAnchor = 0;

private:
    QHash<QString, QVariant> acceptedValues;   // the ruled numbers as last accepted
};
