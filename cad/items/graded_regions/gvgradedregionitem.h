#pragma once
// What the graded value regions share as items: a closed polygon of 3 to
// 20000 nodes with a label per node, drawn and dragged like the polygonal
// zone, and the sheet of display and calculation entries. The values and
// their labels are the subclass's: one number or a kx,ky pair per node.
#include "gvcad2d_export.h"
#include "gvcaditem.h"

#include "propertydata.h"

#include <QStringList>

class GVCAD2D_EXPORT GvGradedRegionItem : public GvCadItem
{
    Q_OBJECT
public:
    void drawing(QPointF& mouse) override;
    bool drawComplete() override;
    void draging(int node, QPointF point) override;
    void dragComplete(int node, QPointF point) override;
    // The nodes followed by the first node again.
    QList<QPointF> GetCoor(bool yUp) override;
    QList<QGraphicsTextItem*>* GetTextItems() override;

protected:
    // `log` is the sheet's "对数分布" at construction.
    GvGradedRegionItem(QGraphicsView* view, bool log);

    // The triangles for display, scene coordinates.
    QList<QVector<QPointF>> makeGrid();
    // Rebuilds the outline, the triangles when shown, edges and stacking
    // with label i showing texts[i] (labels are made up to the node count);
    // then the contour displays follow the sheet.
    void rebuildRegion(const QStringList& texts);
    bool sheetLogarithmic() const;
    // The whole sheet (cleared first): the display group, then "计算" with
    // "对数分布", the default as `defaultType`, "显示三角网" and one
    // check per contour display.
    void makeRegionSheet(const QVariant& defaultValue, PropertyData::PropertyType defaultType,
                         const QStringList& contourCaptions);

    int editedLabel = -1;       // index of the label being edited
    bool logarithmic = false;   // the sheet's "对数分布" at construction
};
