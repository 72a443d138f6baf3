/*
 * Turns a closed polygon and a list of label texts into a graphics item. A subclass passes its
 * texts to rebuildRegion, which makes labels, triangulates when the sheet asks for it, has
 * makeRegion lay out path, edges and stacking, and ends with propertyChanged. Drawing and dragging
 * go through the gvitem helpers, previewed with the polygon's own path maker. makeRegionSheet
 * copies itemName, color and the other display members into the sheet, so they must hold their
 * final values before that call.
 */
#include "gvgradedregionitem.h"

#include "gvcaditem10_polygon.h"
#include "gvgradedregion.h"
#include "gvitemtools.h"
#include "gvoutlinetools.h"

GvGradedRegionItem::GvGradedRegionItem(QGraphicsView* view, bool log)
    : GvCadItem(view)
    , logarithmic(log)
{
    color = QColor(255, 255, 127);
    minNodes = 3;
    maxNodes = 20000;
}

bool GvGradedRegionItem::sheetLogarithmic() const
{
    return props->GetValue(gvgraded::kLog, logarithmic).toBool();
}

QList<QVector<QPointF>> GvGradedRegionItem::makeGrid()
{
    if (nodes.size() < 3)
        return {};
    return gvgraded::triangulate(GetCoor(false));
}

void GvGradedRegionItem::rebuildRegion(const QStringList& texts)
{
    const int n = int(nodes.size());
    // Labels are added here but not removed: when the node count drops from 4 to 3, makeRegion
    // hides the fourth.
    if (textItems.size() < n)
        addTextItems(n - int(textItems.size()));
    const bool showMesh = props->GetValue(gvgraded::kShowMesh).toBool();
    gvgraded::makeRegion(*this, texts, showMesh ? makeGrid() : QList<QVector<QPointF>>());
    propertyChanged(QString());
}

void GvGradedRegionItem::drawing(QPointF& mouse)
{
    gvitem::drawPreview(*this, mouse, GvCadItem10_Polygon::makePath);
}

bool GvGradedRegionItem::drawComplete()
{
    return gvitem::finishDrawing(*this);
}

void GvGradedRegionItem::draging(int node, QPointF point)
{
    gvitem::dragPreview(*this, node, point, GvCadItem10_Polygon::makePath);
}

void GvGradedRegionItem::dragComplete(int node, QPointF point)
{
    gvitem::dragFinish(*this, node, point);
}

QList<QPointF> GvGradedRegionItem::GetCoor(bool yUp)
{
    return gvoutline::closedRing(GvCadItem::GetCoor(yUp));
}

QList<QGraphicsTextItem*>* GvGradedRegionItem::GetTextItems()
{
    return &textItems;
}

void GvGradedRegionItem::makeRegionSheet(const QVariant& defaultValue,
                                         PropertyData::PropertyType defaultType,
                                         const QStringList& contourCaptions)
{
    props->clear();
    props->setTableName(itemName);
    const gvitem::SheetAdder add{props};
    props->addGroup(QStringLiteral("显示"));
    add("层名", QString("0"), PropertyData::LayerProperty);
    add("线宽", lineWidth, PropertyData::IntProperty);
    add("颜色", color, PropertyData::ColorProperty);
    add("透明", transparency, PropertyData::IntProperty);
    add("字高", textHeight, PropertyData::RealProperty);
    props->addGroup(QStringLiteral("计算"));
    add("对数分布", logarithmic, PropertyData::CheckProperty);
    add("默认值", defaultValue, defaultType);
    add("显示三角网", false, PropertyData::CheckProperty);
    // The UTF-8 temporary lives until the call to add has returned, so the pointer into it is
    // valid there.
    for (const QString& caption : contourCaptions)
        add(caption.toUtf8().constData(), false, PropertyData::CheckProperty);
}
