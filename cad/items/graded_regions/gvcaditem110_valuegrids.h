#pragma once
// A graded value region: a polygon of 3 to 20000 nodes with one value at
// each node, shown as an editable label above the node. Inside, the value
// varies linearly (or linearly in its logarithm) over a triangulation of the
// polygon on its own nodes; the region can show that triangulation and
// contour lines of the value, and hands its triangles to a value-grid
// collection for the seepage analysis. 110 feeds no analysis itself; the
// model thickness (111) and permeability (112) regions do.
#include "gvcad2d_export.h"
#include "gvgradedregionitem.h"

#include <QPointer>

class GvValueGrids;

class GVCAD2D_EXPORT GvCadItem110_ValueGrids : public GvGradedRegionItem
{
    Q_OBJECT
public:
    explicit GvCadItem110_ValueGrids(QGraphicsView* view = nullptr);

    // Appends the region's triangles with their corner values (model
    // coordinates, the region's area as rank). Nothing for fewer than three
    // nodes or values, an outline that crosses itself, or a logarithmic
    // region with a node value that is not above 0 (said on a message line).
    void getValueGrids(GvValueGrids* grids);

    void stream_save(QDataStream* s) const override;
    bool stream_read(QDataStream* s) override;
    void make() override;
    bool Drawing_AddNode(double x, double y) override;
    void mousePressOntextItem(int index, QWidget* widget, QPoint screenPos) override;
    void insertNode(int index, QPointF point) override;
    void propertyChanged(QString name) override;
    void makeProperty() override;

protected:
    // The labels' texts as numbers, one per node label.
    void getValues(QList<double>& out) const;
    void Contour_Show();
    void Contour_Remove();
    // Applies an edited label: the value replaces node value i of the
    // edited label, unless it cannot stand there (message, old value kept).
    void textItemChenged(double old, double value);

    QList<double> values;           // one per node, in node order
    QPointer<GvCadItem> contour;    // the contour item, a child of the region
    // The sheet's "默认值" at construction; afterwards the value it held at
    // the last rebuild, put back when a new one is refused.
    double defaultValue = 1.0;

private:
    double sheetDefault() const;
    QStringList labelTexts() const;
};
