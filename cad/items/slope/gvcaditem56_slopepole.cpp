/*
 * Builds a closed pile outline from two nodes and the symbol size. make() stores it in path, and
 * the drawing and dragging previews use the same makePath(), so a preview has the shape of the
 * finished pile. paint() draws the stored path and takes its style from valid, which make() and
 * propertyChanged() copy from the sheet.
 */
#include "gvcaditem56_slopepole.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvoutlinetools.h"
#include "propertydata.h"

#include <QPainter>

#include <cmath>

GV_REGISTER_CAD_ITEM(56, new GvCadItem56_SlopePole(nullptr));

namespace {

const QString kValid = QString::fromUtf8("有效");

QPainterPath pileSymbol(QList<QPointF>& points, double w)
{
    return GvCadItem56_SlopePole::makePath(points, w);
}

} // namespace

GvCadItem56_SlopePole::GvCadItem56_SlopePole(QGraphicsView* view) : GvCadItem(view)
{
    itemType = 56;
    setItemName(QString::fromUtf8("抗滑桩"));
    minNodes = 2;
    maxNodes = 2;
    makeProperty();
}

QPainterPath GvCadItem56_SlopePole::makePath(QList<QPointF>& nodes, double w)
{
    QPainterPath out;
    if (nodes.size() < 2)
        return out;
    // A is the upper end, as scene y grows downwards. Sorting the ends keeps the tip at the bottom
    // whichever node was drawn first.
    const bool firstUpper = nodes[0].y() < nodes[1].y();
    const QPointF A = firstUpper ? nodes[0] : nodes[1];
    const QPointF B = firstUpper ? nodes[1] : nodes[0];
    const QLineF ab(A, B);
    // Nodes that coincide give no direction, and the division by the length below would fail.
    if (ab.length() <= gvoutline::nodeTolerance)
        return out;
    // For A (0, 0), B (0, 10) and w = 3, the offset o is (1, 0): the band runs from x = -1 to x =
    // 1 and the tip lies at (0, 13).
    const QLineF n = ab.unitVector().normalVector();
    const QPointF u = (B - A) / ab.length();
    const QPointF o = (n.p2() - n.p1()) * (w / 3);
    out.moveTo(A + o);
    out.lineTo(B + o);
    out.lineTo(B + u * w);
    out.lineTo(B - o);
    out.lineTo(A - o);
    // Returns to the start so that the stroke closes the top edge too.
    out.lineTo(A + o);
    return out;
}

void GvCadItem56_SlopePole::make()
{
    // A sheet without this row counts as switched on.
    valid = props->GetValue(kValid, true).toBool();
    path = makePath(nodes, symbolSize);
    setPath(path);
    // The edges follow the axis between the nodes, not the outline.
    edges = gvoutline::edgesOf(nodes, false);
    update();
}

void GvCadItem56_SlopePole::drawing(QPointF& mouse)
{
    const double w = symbolSize;
    gvitem::drawPreview(*this, mouse, [w](QList<QPointF>& p) { return pileSymbol(p, w); });
}

bool GvCadItem56_SlopePole::Drawing_AddNode(double x, double y)
{
    return gvitem::appendNode(*this, QPointF(x, y));
}

bool GvCadItem56_SlopePole::drawComplete()
{
    return gvitem::finishDrawing(*this);
}

void GvCadItem56_SlopePole::draging(int node, QPointF point)
{
    const double w = symbolSize;
    gvitem::dragPreview(*this, node, point, [w](QList<QPointF>& p) { return pileSymbol(p, w); });
}

void GvCadItem56_SlopePole::propertyChanged(QString name)
{
    // Set before the base class handles the edit, so whatever it triggers already sees the new
    // state.
    if (name == kValid)
        valid = props->GetValue(kValid, true).toBool();
    GvCadItem::propertyChanged(name);
}

void GvCadItem56_SlopePole::makeProperty()
{
    props->clear();
    props->setTableName(itemName);
    gvitem::addSymbolDisplayGroup(*this);
    const gvitem::SheetAdder add{props};
    props->addGroup(QString::fromUtf8("计算"));
    add("有效", true, PropertyData::CheckProperty);
    add("轴向间距(m)", 1.0, PropertyData::RealProperty);
    add("截面积(m2)", 0.0625, PropertyData::RealProperty);
    add("抗剪强度(KPa)", 500.0, PropertyData::RealProperty);
}

void GvCadItem56_SlopePole::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    QPen pen(color, lineWidth, Qt::PenStyle(penStyle), Qt::SquareCap, Qt::BevelJoin);
    // Cosmetic pens keep their width in pixels at any zoom.
    pen.setCosmetic(true);
    if (!valid) {
        pen.setWidth(1);
        pen.setStyle(Qt::DashLine);
    }
    QColor fill = color;
    // Maps 0 to 10 onto the alpha range, with higher values more opaque: 5 gives 127, 10 gives
    // 255. The clamp keeps other values within what QColor accepts.
    fill.setAlpha(std::clamp(int(transparency * 25.5), 0, 255));
    painter->setPen(pen);
    painter->setBrush(fill);
    painter->drawPath(path);
    if (previewing) {
        QPen dashed(color, 1, Qt::DashLine);
        dashed.setCosmetic(true);
        painter->setPen(dashed);
        // The preview is an outline only, so the pile beneath stays visible.
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(previewPath);
    }
    if (isSelected())
        gvoutline::paintGrips(painter, gripPen, nodes);
}
