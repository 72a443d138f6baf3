#pragma once
// An anchor between two points: its tension per unit of out-of-plane
// spacing pulls both ends towards each other. Drawn as a line with an
// arrowhead at each end pointing along it.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

#include <QHash>
#include <QVariant>

class GVCAD2D_EXPORT GvCadItem24_LoadAnchor : public GvCadItem
{
    Q_OBJECT
public:
    explicit GvCadItem24_LoadAnchor(QGraphicsView* view = nullptr);

    // The segment and an arrowhead at each end pointing at the other end,
    // strokes 0.4 size long at 45 degrees; empty below two distinct nodes.
    static QPainterPath anchorSymbol(const QList<QPointF>& nodes, double size);

    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;
    void exportWmf(GvWmf* wmf) override;
    QList<QString> GetAutoCadCommands() override;
    // A tension or relaxation factor below 0, a spacing of 0 or below, or
    // text that is no number, is refused and the value before kept.
    void propertyChanged(QString name) override;
    // Two point loads (model coordinates), one at each end, of T k / s
    // along the anchor towards the other end. A sheet number it cannot
    // have, or an anchor of no length, gives none and refuses the load,
    // naming the item.
    void makeBcLoad(GvBcLoad* load) override;
    void makeProperty() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QPainterPath symbolPath;   // the last painted symbol, not stored

private:
    QHash<QString, QVariant> acceptedValues;   // the ruled numbers as last accepted
};
