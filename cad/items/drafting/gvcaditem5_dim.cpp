/*
 * Draws an aligned dimension from two measured points and a third that places the dimension line.
 * make() builds the path and then the label from the nodes. While drawing or dragging, the preview
 * lambdas run the same two steps on a temporary point list, so the label moves before the nodes
 * are final and has to be set again from the nodes afterwards.
 */
#include "gvcaditem5_dim.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvtextplacement.h"
#include "propertydata.h"

#include <QGraphicsTextItem>

GV_REGISTER_CAD_ITEM(5, new GvCadItem5_Dim(nullptr));

namespace {

const QString kOverride = QString::fromUtf8("文字替代");
const QString kText = QString::fromUtf8("文本");

QPainterPath twoPointPath(const QList<QPointF>& points)
{
    QPainterPath path;
    if (points.size() >= 2) {
        path.moveTo(points[0]);
        path.lineTo(points[1]);
    }
    return path;
}

} // namespace

GvCadItem5_Dim::GvCadItem5_Dim(QGraphicsView* v)
    : GvCadItem(v)
{
    itemType = 5;
    itemName = QString::fromUtf8("尺寸标注");
    minNodes = 3;
    maxNodes = 3;
    wmfTextShift = 1;
    // The label must exist before the next line takes the first entry, and setTextItem() expects
    // it too.
    addTextItems(1);
    textItems.first()->setDefaultTextColor(color);
    makeProperty();
}

QPainterPath GvCadItem5_Dim::makePath(QList<QPointF>& points, double size)
{
    if (points.size() == 3)
        return path_dimensionAligned(points[0], points[1], points[2], size);
    return twoPointPath(points);
}

// Takes the points as a parameter because previews pass a list that differs from nodes. With fewer
// than two points the label keeps its former text and place.
void GvCadItem5_Dim::setTextItem(QList<QPointF>& points)
{
    if (points.size() < 2 || textItems.isEmpty())
        return;
    // 1. Text segment: the measured one, or the same moved onto the last node.
    QPointF a = points[0];
    QPointF b = points[1];
    if (points.size() != 2) {
        // Shifts the measured segment without changing its length. Nodes (0, 0), (8, 0) and (3, 5)
        // give half = (4, 0), hence a = (-1, 5) and b = (7, 5), and the text is still "8".
        const QPointF half = (points[1] - points[0]) / 2.0;
        a = points.last() - half;
        b = points.last() + half;
    }
    // 2-3. Measured length or the replacement.
    QString text = QString::number(QLineF(a, b).length(), 'g', 6);
    // The replacement wins even when it is empty, which leaves the label blank.
    if (props->GetValue(kOverride, false).toBool())
        text = props->GetValue(kText).toString();
    // 4. Standing on the line, centred, read from the left.
    placeTextAlongLine(textItems.first(), a, b, text, textHeight, 0, 1);
}

void GvCadItem5_Dim::make()
{
    path = makePath(nodes, textHeight);
    setPath(path);
    setTextItem(nodes);
    // The measured points lie off the path, before the extension lines.
    snapNodesChanged();
}

void GvCadItem5_Dim::drawing(QPointF& mouse)
{
    // The label follows the preview.
    const auto preview = [this](QList<QPointF>& p) {
        setTextItem(p);
        return makePath(p, textHeight);
    };
    gvitem::drawPreview(*this, mouse, preview);
}

bool GvCadItem5_Dim::Drawing_AddNode(double x, double y)
{
    return gvitem::appendNode(*this, QPointF(x, y));
}

bool GvCadItem5_Dim::drawComplete()
{
    return gvitem::makeWhenComplete(*this);
}

void GvCadItem5_Dim::draging(int node, QPointF point)
{
    // The label follows the preview.
    const auto preview = [this](QList<QPointF>& p) {
        setTextItem(p);
        return makePath(p, textHeight);
    };
    gvitem::dragPreview(*this, node, point, preview);
}

void GvCadItem5_Dim::dragComplete(int node, QPointF point)
{
    // Also puts back the label that the preview moved.
    gvitem::dragFinishAndRestore(*this, node, point);
}

void GvCadItem5_Dim::propertyChanged(QString name)
{
    gvitem::remakeOnEdit(*this, name, {kOverride, kText});
}

void GvCadItem5_Dim::makeProperty()
{
    gvitem::startLineSheet(*this);
    const gvitem::SheetAdder add{props};
    add("字高", textHeight, PropertyData::RealProperty);
    // These two names must equal kOverride and kText, or setTextItem() would not find the edited
    // values.
    add("文字替代", false, PropertyData::CheckProperty);
    add("文本", QString(), PropertyData::TextProperty);
}
