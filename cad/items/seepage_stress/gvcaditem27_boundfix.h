#pragma once
// A polyline along which the x and/or y displacements of the stress
// analysis are prescribed; support symbols along it show the held
// directions. Base of the normal elastic support.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

class GVCAD2D_EXPORT GvCadItem27_BoundFix : public GvCadItem
{
    Q_OBJECT
public:
    explicit GvCadItem27_BoundFix(QGraphicsView* view = nullptr);

    // The open polyline through the nodes with support symbols of size s:
    // one at a single node, else n = int(length / s / 3) (at least 2) per
    // segment at t = k / n and the end node of the last segment. A pinned
    // support when x and y are held, a link support when one is; with
    // `rotation` a square of side s / 2 at every symbol.
    static QPainterPath fixityPath(const QList<QPointF>& nodes, double s, bool x, bool y,
                                   bool rotation);
    // The path of the nodes with the sheet's flags.
    virtual QPainterPath makePath(QList<QPointF>& points);

    void make() override;
    void drawing(QPointF& mouse) override;
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    void draging(int node, QPointF point) override;
    void exportWmf(GvWmf* wmf) override;
    void propertyChanged(QString name) override;
    void makeProperty() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    // The symbol size "符号大小" of the sheet; 0 when it is no positive
    // finite number.
    double sheetSymbolSize() const;
};
