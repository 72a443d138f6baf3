/*
 * Draws a polyline of held displacements with support symbols along it. The sheet holds the
 * direction flags and the symbol size; makePath() reads them and leaves the geometry to the static
 * fixityPath(). The rebuild, the rubber band and the drag preview all go through makePath(), which
 * is virtual, so a derived class changes all three by overriding it. make() works on the stored
 * nodes, while drawing() adds the mouse point to a copy and leaves the nodes alone.
 */
#include "gvcaditem27_boundfix.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvoutlinetools.h"
#include "gvwmf.h"
#include "propertydata.h"

#include <cmath>

GV_REGISTER_CAD_ITEM(27, new GvCadItem27_BoundFix(nullptr));

namespace {

const QString kX = QString::fromUtf8("x方向约束");
const QString kY = QString::fromUtf8("y方向约束");
const QString kR = QString::fromUtf8("xy平面内转动约束");

// Symbols on one segment: a tiny symbol size must not ask for millions.
constexpr int maxSymbolsPerSegment = 10000;

} // namespace

GvCadItem27_BoundFix::GvCadItem27_BoundFix(QGraphicsView* view) : GvCadItem(view)
{
    itemType = 27;
    setItemName(QString::fromUtf8("固定位移边界"));
    minNodes = 2;
    maxNodes = 200000;
    lineWidth = 1;
    // In a constructor this call stays in this class even while a derived item is being built, so
    // a derived item has to make its own sheet afterwards.
    makeProperty();
}

QPainterPath GvCadItem27_BoundFix::fixityPath(const QList<QPointF>& nodes, double s, bool x, bool y,
                                              bool rotation)
{
    QPainterPath out = path_polyline(nodes, false);
    auto square = [&](QPointF p) {
        out.addRect(QRectF(p.x() - s / 4, p.y() - s / 4, s / 2, s / 2));
    };
    if (nodes.size() == 1) {
        const QPointF p = nodes.first();
        if (x && y)
            path_hingeSupport(out, p.x(), p.y(), s, 180);
        else if (x)
            path_linkSupport(out, p.x(), p.y(), s, 0);
        else if (y)
            path_linkSupport(out, p.x(), p.y(), s, -90);
        // Four separate strokes give a square centred on the node: for s = 4 around (10, 10), h =
        // 1 and the corners lie at 9 and 11.
        if (rotation) {
            const double h = s / 4;
            out.moveTo(p.x() - h, p.y() - h);
            out.lineTo(p.x() + h, p.y() - h);
            out.moveTo(p.x() + h, p.y() - h);
            out.lineTo(p.x() + h, p.y() + h);
            out.moveTo(p.x() + h, p.y() + h);
            out.lineTo(p.x() - h, p.y() + h);
            out.moveTo(p.x() - h, p.y() + h);
            out.lineTo(p.x() - h, p.y() - h);
        }
        return out;
    }
    // Written as a negation so that NaN is caught as well; s is a divisor below. The bare polyline
    // is still returned.
    if (!(s > 0) || !std::isfinite(s))
        return out;
    const qsizetype last = nodes.size() - 2;
    for (qsizetype i = 0; i + 1 < nodes.size(); ++i) {
        const QLineF seg(nodes[i], nodes[i + 1]);
        const double length = seg.length();
        // Coincident nodes give a segment without a usable direction.
        if (length < 0.0001)
            continue;
        // Clamped while still a double, so a huge ratio cannot overflow the cast. Length 100 with
        // s = 5 gives 6.67, so n = 6; length 10 gives 0.67, raised to 2.
        const int n = int(std::clamp(length / s / 3, 2.0, double(maxSymbolsPerSegment)));
        const double angle = seg.angle();
        const double dx = seg.dx();
        const double dy = seg.dy();
        for (int k = 0; k <= n; ++k) {
            // A segment's end is the next one's start, so only the last segment draws its end;
            // otherwise shared nodes would get two symbols.
            if (k == n && i != last)
                break;
            const QPointF p = seg.pointAt(double(k) / n);
            if (x && y)
                path_hingeSupport(out, p.x(), p.y(), s, angle + 180);
            else if (x)
                path_linkSupport(out, p.x(), p.y(), s, dy < 0 ? 0 : 180);
            else if (y)
                path_linkSupport(out, p.x(), p.y(), s, dx < 0 ? 90 : -90);
            if (rotation)
                square(p);
        }
    }
    return out;
}

double GvCadItem27_BoundFix::sheetSymbolSize() const
{
    const double s = props->GetValue(QString::fromUtf8("符号大小"), symbolSize).toDouble();
    return std::isfinite(s) && s > 0 ? s : 0.0;
}

QPainterPath GvCadItem27_BoundFix::makePath(QList<QPointF>& points)
{
    return fixityPath(points, sheetSymbolSize(), props->GetValue(kX).toBool(),
                      props->GetValue(kY).toBool(), false);
}

void GvCadItem27_BoundFix::make()
{
    path = makePath(nodes);
    setPath(path);
    edges = gvoutline::edgesOf(nodes, false);
    update();
}

void GvCadItem27_BoundFix::drawing(QPointF& mouse)
{
    // With minNodes = 2 the rubber band starts once one node is placed.
    if (nodes.size() + 1 < minNodes)
        return;
    QList<QPointF> points = nodes;
    points.append(mouse);
    path = makePath(points);
    setPath(path);
    update();
}

bool GvCadItem27_BoundFix::Drawing_AddNode(double x, double y)
{
    return gvitem::appendNode(*this, QPointF(x, y));
}

bool GvCadItem27_BoundFix::drawComplete()
{
    return gvitem::finishDrawing(*this);
}

void GvCadItem27_BoundFix::draging(int node, QPointF point)
{
    gvitem::dragPreview(*this, node, point, [this](QList<QPointF>& p) { return makePath(p); });
}

void GvCadItem27_BoundFix::exportWmf(GvWmf* wmf)
{
    if (wmf)
        wmf->AddPath(path, color, double(lineWidth), 3);
}

void GvCadItem27_BoundFix::propertyChanged(QString name)
{
    if (name == kX || name == kY || name == kR) {
        make();
        return;
    }
    GvCadItem::propertyChanged(name);
}

void GvCadItem27_BoundFix::makeProperty()
{
    props->setTableName(itemName);
    gvitem::addSymbolDisplayGroup(*this);
    const gvitem::SheetAdder add{props};
    props->addGroup(QString::fromUtf8("计算"));
    add("加载步", 0, PropertyData::IntProperty);
    add("x方向约束", true, PropertyData::CheckProperty);
    add("y方向约束", true, PropertyData::CheckProperty);
    add("x位移约束值", 0.0, PropertyData::RealProperty);
    add("y位移约束值", 0.0, PropertyData::RealProperty);
}

void GvCadItem27_BoundFix::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                 QWidget* widget)
{
    GvCadItem::paint(painter, option, widget);
    if (isSelected())
        gvoutline::paintGrips(painter, gripPen, nodes);
}
