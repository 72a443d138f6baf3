/*
 * Single-node item of type 38 that marks a point with fixed displacements or rotation. All its
 * outlines come from makePath(), which reads symbol size and the three restraint switches from the
 * sheet: make() passes the stored nodes, drawing() adds the cursor position, and draging()
 * supplies trial points. Painting and export then work from the path last built.
 */
#include "gvcaditem38_boundfixpoint.h"

#include "gvcaditem27_boundfix.h"
#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvoutlinetools.h"
#include "gvwmf.h"
#include "propertydata.h"

#include <cmath>

GV_REGISTER_CAD_ITEM(38, new GvCadItem38_BoundFixPoint(nullptr));

namespace {

// These keys must match the labels spelled out again in makeProperty(), or the switches would not
// be found.
const QString kX = QString::fromUtf8("x方向约束");
const QString kY = QString::fromUtf8("y方向约束");
const QString kR = QString::fromUtf8("xy平面内转动约束");

} // namespace

GvCadItem38_BoundFixPoint::GvCadItem38_BoundFixPoint(QGraphicsView* view) : GvCadItem(view)
{
    itemType = 38;
    setItemName(QString::fromUtf8("固定位移边界"));
    minNodes = 1;
    maxNodes = 1;
    makeProperty();
}

QPainterPath GvCadItem38_BoundFixPoint::makePath(QList<QPointF>& points)
{
    double s = props->GetValue(QString::fromUtf8("符号大小"), symbolSize).toDouble();
    // A size that is negative or not finite is drawn as 0, so -2 gives a symbol of size 0.
    if (!std::isfinite(s) || s < 0)
        s = 0;
    return GvCadItem27_BoundFix::fixityPath(points, s, props->GetValue(kX).toBool(),
                                            props->GetValue(kY).toBool(),
                                            props->GetValue(kR).toBool());
}

void GvCadItem38_BoundFixPoint::make()
{
    path = makePath(nodes);
    setPath(path);
    edges = gvoutline::edgesOf(nodes, false);
    update();
}

void GvCadItem38_BoundFixPoint::drawing(QPointF& mouse)
{
    // With minNodes at 1 this does not hold even before the first node, so the symbol follows the
    // cursor from the start.
    if (nodes.size() + 1 < minNodes)
        return;
    // Works on a copy, so the cursor position never enters the stored nodes.
    QList<QPointF> points = nodes;
    points.append(mouse);
    path = makePath(points);
    setPath(path);
    update();
}

bool GvCadItem38_BoundFixPoint::Drawing_AddNode(double x, double y)
{
    return gvitem::appendNode(*this, QPointF(x, y));
}

bool GvCadItem38_BoundFixPoint::drawComplete()
{
    return gvitem::finishDrawing(*this);
}

void GvCadItem38_BoundFixPoint::draging(int node, QPointF point)
{
    // The callback lets the shared helper rebuild the symbol from its trial points.
    gvitem::dragPreview(*this, node, point, [this](QList<QPointF>& p) { return makePath(p); });
}

void GvCadItem38_BoundFixPoint::exportWmf(GvWmf* wmf)
{
    // Exports the path as last built, so make() must have run after the latest change.
    if (wmf)
        wmf->AddPath(path, color, double(lineWidth), 3);
}

void GvCadItem38_BoundFixPoint::propertyChanged(QString name)
{
    // Only the restraint switches are handled here; other names, the symbol size among them, go to
    // the base class.
    if (name == kX || name == kY || name == kR) {
        make();
        return;
    }
    GvCadItem::propertyChanged(name);
}

void GvCadItem38_BoundFixPoint::makeProperty()
{
    props->setTableName(itemName);
    props->addGroup(QString::fromUtf8("显示"));
    const gvitem::SheetAdder add{props};
    add("层名", QString("0"), PropertyData::LayerProperty);
    add("线宽", lineWidth, PropertyData::IntProperty);
    add("颜色", color, PropertyData::ColorProperty);
    add("符号大小", symbolSize, PropertyData::RealProperty);
    props->addGroup(QString::fromUtf8("计算"));
    add("加载步", 0, PropertyData::IntProperty);
    // A new point starts held in x and y but free to rotate.
    add("x方向约束", true, PropertyData::CheckProperty);
    add("y方向约束", true, PropertyData::CheckProperty);
    add("xy平面内转动约束", false, PropertyData::CheckProperty);
    add("x位移约束值", 0.0, PropertyData::RealProperty);
    add("y位移约束值", 0.0, PropertyData::RealProperty);
    add("xy平面内转动约束值", 0.0, PropertyData::RealProperty);
}

void GvCadItem38_BoundFixPoint::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                      QWidget* widget)
{
    // The base paints first, so the grips of a selected point lie on top of its symbol.
    GvCadItem::paint(painter, option, widget);
    if (isSelected())
        gvoutline::paintGrips(painter, gripPen, nodes);
}
