#pragma once
// An anchor between two points: its tension per unit of out-of-plane
// spacing pulls both ends towards each other. Drawn as a line with an
// arrowhead at each end pointing along it.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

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
    // Two point loads (model coordinates), one at each end, of T k / s
    // along the anchor towards the other end; none for a zero length or
    // spacing.
    void makeBcLoad(GvBcLoad* load) override;
    void makeProperty() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QPainterPath symbolPath;   // the last painted symbol, not stored
};
