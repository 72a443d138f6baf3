#pragma once
// A graded permeability region with a pair of values per node: kx and ky,
// shown as one "kx,ky" label above the node. Each component varies over the
// triangulation of the polygon on its own nodes (in its logarithm by
// default) and has a contour display of its own. In steady seepage the
// analysis takes the kx of the elements inside from component 0 and their ky
// from component 1.
#include "gvcad2d_export.h"
#include "gvgradedregionitem.h"

#include <QPair>
#include <QPointer>

class GvValueGrids;

class GVCAD2D_EXPORT GvCadItem113_KxKyGrids : public GvGradedRegionItem
{
    Q_OBJECT
public:
    explicit GvCadItem113_KxKyGrids(QGraphicsView* view = nullptr);

    // Appends the region's triangles with one component at their corners
    // (0 kx, 1 ky), as GvCadItem110_ValueGrids::getValueGrids does.
    void getValueGrids(GvValueGrids* grids, int component);

    void stream_save(QDataStream* s) const override;
    bool stream_read(QDataStream* s) override;
    void make() override;
    bool Drawing_AddNode(double x, double y) override;
    void mousePressOntextItem(int index, QWidget* widget, QPoint screenPos) override;
    void insertNode(int index, QPointF point) override;
    void propertyChanged(QString name) override;
    void makeProperty() override;

protected:
    using KxKy = QPair<double, double>;

    // The labels' texts, one per node label.
    void getValues(QStringList& out) const;
    void Contour_Show(int component);
    void Contour_Remove(int component);
    // Applies an edited label: the pair read from the text replaces node
    // pair i of the edited label, unless the text holds no two numbers or a
    // logarithmic region gets a value not above 0 (message, old pair kept).
    void textItemChenged(QString text);

    QList<KxKy> values;                   // one pair per node, in node order
    QPointer<GvCadItem> contourKx;        // the contour items, children of the region
    QPointer<GvCadItem> contourKy;
    // The sheet's "默认值" at construction; afterwards the text it held at
    // the last rebuild, put back when a new one is refused.
    QString defaultValue = QStringLiteral("1E-5,1E-5");

private:
    KxKy sheetDefault() const;
    QList<double> component(int c) const;
    QPointer<GvCadItem>& contourOf(int c);
    static QString label(const KxKy& v);
};
