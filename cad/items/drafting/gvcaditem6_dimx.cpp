/*
 * Draws a dimension whose measured quantity depends on dimMode: true distance, x difference, y
 * difference or one of two fixed captions. make() and the preview lambdas both pair makePath()
 * with setTextItem(), which picks the text and hands its placement to placeDimText(). The mode
 * also decides whether the sheet offers a replacement text, so it has to be set before the sheet
 * is built.
 */
#include "gvcaditem6_dimx.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvtextplacement.h"
#include "propertydata.h"

#include <QGraphicsTextItem>

#include <cmath>

GV_REGISTER_CAD_ITEM(6, new GvCadItem6_DimX(nullptr));

namespace {

const QString kOverride = QString::fromUtf8("文字替代");
const QString kText = QString::fromUtf8("文本");

// Shared by makeProperty() and setTextItem(), so the replacement is read in just those modes that
// have rows for it.
bool overridable(int mode) { return mode == 1 || mode == 2; }

} // namespace

// The guide gives the label its direction and middle, while the wording comes in separately. For
// at = (5, 5), mode 1 runs from (-5, 5) to (15, 5) and mode 2 from (5, -5) to (5, 15). Mode 0
// follows the line between the nodes, and any other mode is laid out horizontally.
void placeDimText(QGraphicsTextItem* label, int mode, QPointF node0, QPointF node1, QPointF at,
                  QString text, double height, int vAlign, int align)
{
    // 1. A guide segment around the text point.
    QPointF a, b;
    if (mode == 2) {
        a = QPointF(at.x(), at.y() - 10);
        b = QPointF(at.x(), at.y() + 10);
    } else if (mode == 0) {
        const QPointF half = (node1 - node0) / 2.0;
        a = at - half;
        b = at + half;
    } else {
        a = QPointF(at.x() - 10, at.y());
        b = QPointF(at.x() + 10, at.y());
    }
    // 2. Equal x (mode 2) reads from the lower end up.
    placeTextAlongLine(label, a, b, text, height, vAlign, align);
}

GvCadItem6_DimX::GvCadItem6_DimX(QGraphicsView* v)
    : GvCadItem(v)
{
    itemType = 6;
    itemName = QString::fromUtf8("水平尺寸");
    minNodes = 3;
    maxNodes = 3;
    // Must come before first() is called on the next line.
    addTextItems(1);
    textItems.first()->setDefaultTextColor(color);
    wmfTextShift = 1;
    // Set ahead of makeProperty(), which reads it to choose the rows. Changing the mode later does
    // not add or remove rows until the sheet is built again.
    dimMode = 1;
    makeProperty();
}

QPainterPath GvCadItem6_DimX::makePath(QList<QPointF>& points, double size, int mode)
{
    if (points.size() == 3)
        return path_dimensionXY(points[0], points[1], points[2], size, mode);
    // Any count other than three falls back to the plain measured line, and fewer than two points
    // give an empty path.
    QPainterPath path;
    if (points.size() >= 2) {
        path.moveTo(points[0]);
        path.lineTo(points[1]);
    }
    return path;
}

void GvCadItem6_DimX::setTextItem(QList<QPointF>& points)
{
    if (points.size() < 2 || textItems.isEmpty())
        return;
    // 1. Between the measured points during input, else on node 2.
    const QPointF p0 = points[0];
    const QPointF p1 = points[1];
    // For (0, 0) and (6, 8) without a third point the label sits at (3, 4), reading "10" in mode
    // 0, "6" in mode 1 and "8" in mode 2. A third point moves the label but not the value.
    const QPointF at = points.size() == 2 ? (p0 + p1) / 2.0 : points.last();
    // 2-3. Text of the mode.
    QString text;
    switch (dimMode) {
    case 0: text = QString::number(QLineF(p0, p1).length(), 'g', 6); break;
    // The absolute difference makes the value independent of the order in which the points were
    // clicked.
    case 1: text = QString::number(std::abs(p0.x() - p1.x()), 'g', 6); break;
    case 2: text = QString::number(std::abs(p0.y() - p1.y()), 'g', 6); break;
    case 3: text = QString::fromUtf8("搜索范围"); break;
    case 4: text = QString::fromUtf8("不搜索范围"); break;
    // An unknown mode leaves the text empty.
    default: break;
    }
    if (overridable(dimMode) && props->GetValue(kOverride, false).toBool())
        text = props->GetValue(kText).toString();
    placeDimText(textItems.first(), dimMode, p0, p1, at, text, textHeight, 0, 1);
}

void GvCadItem6_DimX::make()
{
    path = makePath(nodes, textHeight, dimMode);
    setPath(path);
    setTextItem(nodes);
    // The measured points lie off the path, before the extension lines.
    snapNodesChanged();
}

void GvCadItem6_DimX::drawing(QPointF& mouse)
{
    // The label follows the preview.
    const auto preview = [this](QList<QPointF>& p) {
        // Has to use p, not nodes, because the preview point is not yet stored.
        setTextItem(p);
        return makePath(p, textHeight, dimMode);
    };
    gvitem::drawPreview(*this, mouse, preview);
}

bool GvCadItem6_DimX::Drawing_AddNode(double x, double y)
{
    return gvitem::appendNode(*this, QPointF(x, y));
}

bool GvCadItem6_DimX::drawComplete()
{
    return gvitem::makeWhenComplete(*this);
}

void GvCadItem6_DimX::draging(int node, QPointF point)
{
    // The label follows the preview.
    const auto preview = [this](QList<QPointF>& p) {
        setTextItem(p);
        return makePath(p, textHeight, dimMode);
    };
    gvitem::dragPreview(*this, node, point, preview);
}

void GvCadItem6_DimX::dragComplete(int node, QPointF point)
{
    // Also puts back the label that the preview moved.
    gvitem::dragFinishAndRestore(*this, node, point);
}

void GvCadItem6_DimX::propertyChanged(QString name)
{
    gvitem::remakeOnEdit(*this, name, {kOverride, kText});
}

void GvCadItem6_DimX::makeProperty()
{
    gvitem::startLineSheet(*this);
    const gvitem::SheetAdder add{props};
    add("字高", textHeight, PropertyData::RealProperty);
    // Modes without a replaceable value get no such rows, in line with the test in setTextItem().
    if (overridable(dimMode)) {
        add("文字替代", false, PropertyData::CheckProperty);
        add("文本", QString(), PropertyData::TextProperty);
    }
}
