#pragma once
// A distributed load on a polyline: one value per node (kPa, the sheet
// entries "q_<i>="), linear along each segment, acting normal to it. Drawn
// as a load diagram with arrows and a value label per node; a click on a
// label edits its value in place. The line-head boundary and the vertical
// load are built on it.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

#include <QHash>
#include <QVariant>

struct LoadOnSegs;

class GVCAD2D_EXPORT GvCadItem21_Loadq : public GvCadItem
{
    Q_OBJECT
public:
    explicit GvCadItem21_Loadq(QGraphicsView* view = nullptr);

    // The value of every node in order; a missing entry, or one that is no
    // finite number, gives 0.
    QList<double> getValues();
    // Replaces the nodes by the points (each y times yFactor); a node whose
    // value entry is missing gets values[i] (0 past the list's end), one
    // that has it keeps its value; then rebuilds.
    void set(QList<QPointF> points, QList<double> values, int yFactor);
    // The drawing scale, without a rebuild.
    void setSymbolRatio(double r);
    // Fills the load from the nodes (model coordinates) and the sheet.
    virtual void getLoad(LoadOnSegs& load);

    void make() override;
    void drawing(QPointF& mouse) override;
    // Adds the node with the value 100.
    bool Drawing_AddNode(double x, double y) override;
    bool drawComplete() override;
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;
    // Edits the value of label `index` in a number dialog at the click, as
    // one undo step.
    void mousePressOntextItem(int index, QWidget* widget, QPoint screenPos) override;
    QList<QGraphicsTextItem*>* GetTextItems() override;
    // A factor or width of 0 or below, or no number, is refused and the
    // one before kept.
    void propertyChanged(QString name) override;
    // Such a factor or width, or a node value that is no finite number,
    // gives no load and refuses it, naming the item.
    void makeBcLoad(GvBcLoad* load) override;
    void makeProperty() override;
    // The name of the value entry of node i.
    virtual QString varName(int i);

    // Sets the edited label's value (no change signal) and rebuilds.
    void textItemChenged(double value);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    QString valuePrefix;
    int editedText = -1;

protected:
    // The diagram (mode 0 normal to the segments, 1 vertical), the edges and
    // the value labels.
    void makeDiagram(int mode);
    // The load of the given type on the segments (model coordinates) with
    // the node values of the group "分布荷载(KPa)" in sheet order: normal
    // to each segment, or (vertical) f q c² normal and f q c s tangential.
    void segmentLoad(LoadOnSegs& load, int type, bool vertical);
    // Step 5 of the diagram: the label of each node along its ordinate
    // |ratio × value| (mode 1 vertical), spare labels hidden; a load whose
    // values are all zero shows none.
    void placeValueLabels(const QList<double>& values, double ratio, int mode);

    // The node values are a load (heads and coefficients are not): a load
    // of nothing is drawn without "0" labels.
    bool valuesAreLoad = true;

private:
    QHash<QString, QVariant> acceptedValues;   // factor and width as last accepted
};
