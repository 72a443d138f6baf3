// The graph items' frame, limits, mapping, build, drags and sheet edits.
#include "gvgraphitem.h"

#include "gvcurves.h"
#include "gvitemtools.h"
#include "gvmsg.h"
#include "gvoutlinetools.h"
#include "gvtextplacement.h"
#include "propertydata.h"

#include <QGraphicsTextItem>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The captions are the keys of the sheet's rows: makeProperty adds the rows under the same texts,
// and propertyChanged compares the edited name with them. The texts in both places must stay
// equal.
const QString kTitle = QStringLiteral("名称");
const QString kTextHeight = QStringLiteral("字高");
const QString kXName = QStringLiteral("x名称(单位)");
const QString kYName = QStringLiteral("y名称(单位)");
const QString kXMin = QStringLiteral("x最小值");
const QString kXMax = QStringLiteral("x最大值");
const QString kYMin = QStringLiteral("y最小值");
const QString kYMax = QStringLiteral("y最大值");
const QString kXGrid = QStringLiteral("x网格线");
const QString kYGrid = QStringLiteral("y网格线");
const QString kSpline = QStringLiteral("样条曲线");
const QString kCurveWidth = QStringLiteral("曲线宽");
const QString kCurveColour = QStringLiteral("曲线颜色");
const QString kFollowFrame = QStringLiteral("随图框缩放");
const QString kSnapGrid = QStringLiteral("捕捉到网格线");

constexpr int splinePrecision = 20;   // 10 points per span
constexpr int maxTickDecimals = 15;   // what a double holds

// Limits this close count as equal: a mapping through them would divide by
// (nearly) zero.
bool degenerate(double lo, double hi)
{
    // The tolerance grows with the limits: near 1000 it is 1e-9, below 1 it stays 1e-12. The
    // negated comparison also counts a NaN as equal.
    return !(std::abs(hi - lo) > 1e-12 * std::max({1.0, std::abs(lo), std::abs(hi)}));
}

// How far equal limits are moved apart on either side: one unit, more for
// values so large that one unit is lost in them.
double widening(double v)
{
    return std::max(1.0, std::abs(v) * 1e-6);
}

// Limits usable for a mapping: the defaults for values that are no numbers,
// equal ones moved apart.
void usable(double& lo, double& hi, double defLo, double defHi)
{
    // The difference is tested too, as two finite limits such as -1e308 and 1e308 overflow when
    // subtracted. Limits in falling order pass unchanged and give an axis that runs backwards.
    if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(hi - lo)) {
        lo = defLo;
        hi = defHi;
    } else if (degenerate(lo, hi)) {
        // Taken once, before lo moves, so both sides shift alike: 5 and 5 become 4 and 6.
        const double d = widening(lo);
        lo -= d;
        hi += d;
    }
}

// A value rounded by writing it with the decimals and reading it back.
double rounded(double v, int decimals)
{
    return QString::number(v, 'f', decimals).toDouble();
}

void yRange(const QList<QPointF>& values, double& lo, double& hi)
{
    lo = values.first().y();
    hi = lo;
    for (const QPointF& p : values) {
        lo = std::min(lo, p.y());
        hi = std::max(hi, p.y());
    }
}

} // namespace

// ---------------------------------------------------------------- names

void GvGraphItem::getGraphNames(int type, QString& xName, QString& yName, QString& typeName,
                                QString& title)
{
    struct Names {
        const char* x;
        const char* y;
        const char* type;
        const char* title;
    };
    static const Names table[] = {
        {"时间(h)", "水位(m)", "水位(时间)", "H(t)曲线"},
        {"时间(h)", "流量(m3/s)", "流量(时间)", "Q(t)曲线"},
        {"时间(h)", "旁侧流量(m3/s/m)", "旁侧流量(时间)", "q(t)曲线"},
        {"水位(m)", "流量(m3/s)", "流量(水位)", "Q(H)曲线"},
        {"流量(m3/s)", "水位(m)", "水位(流量)", "H(Q)曲线"},
        {"流量(m3/s)", "水位差(m)", "水位差(流量)", "水位差(流量)"},
        {"长度(m)", "水位(m)", "沿程水位", "沿程水位"},
        {"长度(m)", "底高程(m)", "沿程河底高程", "沿程河底高程"},
        {"长度(m)", "水深(m)", "沿程水深", "沿程水深"},
        {"长度(m)", "流量(m3/s)", "沿程流量", "沿程流量"},
        {"长度(m)", "Fr", "沿程Fr数", "沿程Fr数"},
        {"长度(m)", "流速(m/s)", "沿程流速", "沿程流速"},
        {"水位(m)", "流量系数(m3/s)", "K(H)", "K(H)曲线"},
        {"水位(m)", "水面宽度(m)", "B(H)", "B(H)曲线"},
        {"水位(m)", "过水面积(m2)", "A(H)", "A(H)曲线"},
    };
    // Types count from 1, so type 7 is the seventh row and the order of the rows carries meaning.
    // Any other type gets x and y and leaves title as the caller passed it, which in ini is empty.
    if (type < 1 || type > int(std::size(table))) {
        xName = QStringLiteral("x");
        yName = QStringLiteral("y");
        typeName = QStringLiteral("y(x)");
        return;
    }
    const Names& n = table[type - 1];
    xName = QString::fromUtf8(n.x);
    yName = QString::fromUtf8(n.y);
    typeName = QString::fromUtf8(n.type);
    title = QString::fromUtf8(n.title);
}

// ---------------------------------------------------------------- construction

GvGraphItem::GvGraphItem(bool multiCurve) : GvCadItem(nullptr), multi(multiCurve) {}

// The curve's width and colour and the item name are set before makeProperty, which copies them
// into the sheet as starting values. The axis names and the title follow it, because makeProperty
// clears the sheet.
void GvGraphItem::ini(int type)
{
    itemType = multi ? 96 : 94;
    itemName = QString::fromUtf8(multi ? "多曲线图" : "曲线图");
    transparency = 0;
    minNodes = 2;
    maxNodes = 2;
    curveWidth = multi ? 0 : 2;
    curveColor = multi ? QColor(255, 255, 255) : QColor(0, 255, 0, 255);
    graphType = type;
    cursorLabel = new QGraphicsTextItem(this);
    cursorLabel->setDefaultTextColor(QColor(255, 255, 0));
    cursorLabel->hide();
    makeProperty();

    QString xName, yName, typeName, title;
    getGraphNames(type, xName, yName, typeName, title);
    setItemName(typeName);
    setXName(xName);
    setYName(yName);
    setName(title);
}

void GvGraphItem::makeProperty()
{
    props->clear();
    props->setTableName(itemName);
    const gvitem::SheetAdder add{props};
    props->addGroup(QString::fromUtf8("显示"));
    add("层名", QString("0"), PropertyData::LayerProperty);
    add("线宽", lineWidth, PropertyData::IntProperty);
    add("颜色", color, PropertyData::ColorProperty);
    add("透明", transparency, PropertyData::IntProperty);
    add("字高", textHeight, PropertyData::RealProperty);
    if (multi)
        add("符号缩放", 1.0, PropertyData::RealProperty);
    add("名称", QString(), PropertyData::TextProperty);
    props->addGroup(QString::fromUtf8("x方向"));
    add("x名称(单位)", QString(), PropertyData::TextProperty, false);
    add("x最小值", 0, PropertyData::RealProperty);
    add("x最大值", 100, PropertyData::RealProperty);
    add("x网格线", 10, PropertyData::IntProperty);
    props->addGroup(QString::fromUtf8("y方向"));
    add("y名称(单位)", QString(), PropertyData::TextProperty, false);
    add("y最小值", 0, PropertyData::RealProperty);
    add("y最大值", 100, PropertyData::RealProperty);
    add("y网格线", 10, PropertyData::IntProperty);
    props->addGroup(QString::fromUtf8("曲线"));
    add("样条曲线", true, PropertyData::CheckProperty);
    if (!multi)
        add("点数", 11, PropertyData::IntProperty);
    add("曲线宽", curveWidth, PropertyData::IntProperty);
    add("曲线颜色", curveColor, PropertyData::ColorProperty);
    add("随图框缩放", true, PropertyData::CheckProperty);
    add("捕捉到网格线", false, PropertyData::CheckProperty);
    if (!multi) {
        props->addGroup(QString::fromUtf8("统计"));
        add("积分", 0, PropertyData::RealProperty, false);
    }
}

// ---------------------------------------------------------------- frame, names

void GvGraphItem::setFrameRect(QRectF rect)
{
    // In a QRectF the bottom is the larger y, and scene y grows downwards, so node 0 becomes the
    // lower left corner. Opposite corners (0, 0) and (100, 50), given in either order, yield (0,
    // 50) and (100, 0). The mapping and the labels rely on this order.
    const QRectF r = rect.normalized();
    nodes = {r.bottomLeft(), r.topRight()};
}

int GvGraphItem::getGraphtype() const { return graphType; }

QPointF GvGraphItem::getLeftBottom() const { return nodes.value(0); }

QPointF GvGraphItem::getRightTop() const { return nodes.value(1); }

void GvGraphItem::setXName(QString name) { props->setPropertyValue_noSignal(kXName, name); }

void GvGraphItem::setYName(QString name) { props->setPropertyValue_noSignal(kYName, name); }

void GvGraphItem::setName(QString name) { props->setPropertyValue_noSignal(kTitle, name); }

void GvGraphItem::setSpline(bool on) { props->setPropertyValue_noSignal(kSpline, on); }

QColor GvGraphItem::getCurveColor() const { return curveColor; }

int GvGraphItem::getCurveWidth() const { return curveWidth; }

const QList<QLineF>& GvGraphItem::getGridLines() const { return gridLines; }

const QPainterPath& GvGraphItem::getCurvePath() const { return curvePath; }

int GvGraphItem::curveCount() const { return int(curvePoints.size()); }

// ---------------------------------------------------------------- limits

GvGraphItem::Axes GvGraphItem::axes() const
{
    Axes a;
    a.xmin = props->GetValue(kXMin, 0).toDouble();
    a.xmax = props->GetValue(kXMax, 0).toDouble();
    a.ymin = props->GetValue(kYMin, 0).toDouble();
    a.ymax = props->GetValue(kYMax, 0).toDouble();
    // Only this copy is repaired; the sheet keeps its own values. Since the limits come back
    // apart, callers can divide by their difference.
    usable(a.xmin, a.xmax, 0, 100);
    usable(a.ymin, a.ymax, 0, 100);
    return a;
}

void GvGraphItem::setLimit(const char* caption, double value)
{
    props->setPropertyValue_noSignal(QString::fromUtf8(caption), value);
}

// Takes the first and the last point, not the smallest and largest x: a curve that runs from 100
// to 0 gives reversed limits. A single point at 5 gives 4 to 6, and an empty list keeps the old
// limits.
void GvGraphItem::setXLimits(const QList<QPointF>& values)
{
    if (values.isEmpty())
        return;
    double lo = values.first().x();
    double hi = values.last().x();
    if (degenerate(lo, hi)) {
        const double d = widening(lo);
        lo -= d;
        hi += d;
    }
    setLimit("x最小值", lo);
    setLimit("x最大值", hi);
}

void GvGraphItem::setLimits_margin(const QList<QPointF>& values)
{
    if (values.isEmpty())
        return;
    setXLimits(values);
    double minY = 0, maxY = 0;
    yRange(values, minY, maxY);
    // The margin comes from the range before it is widened.
    const double r = maxY - minY;
    // Values from 10 to 20 have a margin of 2 and get the limits 8 and 22. Values from 3 to 4 have
    // a margin of 0.2 and are widened by 2 as well, which gives 0.8 and 6.2.
    const double m = r / 5;
    const double lo = r < 2 ? minY - 2 : minY;
    const double hi = r < 2 ? maxY + 2 : maxY;
    setLimit("y最小值", rounded(lo - m, 1));
    setLimit("y最大值", rounded(hi + m, 1));
}

void GvGraphItem::setLimits_tight(const QList<QPointF>& values)
{
    if (values.isEmpty())
        return;
    setXLimits(values);
    double minY = 0, maxY = 0;
    yRange(values, minY, maxY);
    // Nearly constant values get 0.001 on either side, so 5 gives 4.999 and 5.001. Seven decimals
    // keep the ends of a range of 1e-6 apart after rounding.
    const bool flat = maxY - minY < 1e-6;
    setLimit("y最小值", rounded(flat ? minY - 0.001 : minY, 7));
    setLimit("y最大值", rounded(flat ? maxY + 0.001 : maxY, 7));
}

int GvGraphItem::tickDecimals(double range)
{
    if (!(range > 0) || !std::isfinite(range))
        return 1;
    // Smaller ranges get more decimals: 100 gives 2 - 2 = 0, raised to 1; 5 gives 2; 0.05 has the
    // logarithm -1.3, cut to -1, and gives 3.
    const double d = 2 - std::trunc(std::log10(range));
    return int(std::clamp(d, 1.0, double(maxTickDecimals)));
}

// Checks an edited limit against its partner and returns true when the edit was undone. The name
// must be one of the four limit captions, as any other would be treated as the upper y limit.
bool GvGraphItem::refusesLimit(const QString& name)
{
    const bool x = name == kXMin || name == kXMax;
    const QString& loName = x ? kXMin : kYMin;
    const QString& hiName = x ? kXMax : kYMax;
    const double lo = props->GetValue(loName, 0).toDouble();
    const double hi = props->GetValue(hiName, 0).toDouble();
    if (!degenerate(lo, hi))
        return false;
    // make() stores the limits it drew with in accepted, so this is the value from before the
    // edit.
    const double kept = name == kXMin ? accepted.xmin
                        : name == kXMax ? accepted.xmax
                        : name == kYMin ? accepted.ymin
                                        : accepted.ymax;
    props->setPropertyValue_noSignal(name, kept);
    GvMsg::mbox(QStringLiteral("%1不能等于%2, 保留原值%3").arg(name, name == loName ? hiName : loName,
                                                             gvitem::num(kept)));
    return true;
}

// ---------------------------------------------------------------- mapping

QList<QPointF> GvGraphItem::mapfromValue(const QList<QPointF>& values)
{
    if (nodes.size() >= 2)
        setFrameRect(QRectF(nodes[0], nodes[1]));
    const Axes a = axes();
    const QPointF p0 = nodes.value(0);
    const QPointF p1 = nodes.value(1);
    // The y scale is negative, as p1 lies above p0. With the frame (0, 50) to (100, 0) and limits
    // 0 to 100, sy is -0.5 and the value (50, 100) lands at (50, 0).
    const double sx = (p1.x() - p0.x()) / (a.xmax - a.xmin);
    const double sy = (p1.y() - p0.y()) / (a.ymax - a.ymin);
    QList<QPointF> out;
    out.reserve(values.size());
    for (const QPointF& v : values)
        out << QPointF(p0.x() + (v.x() - a.xmin) * sx, p0.y() + (v.y() - a.ymin) * sy);
    return out;
}

QList<QPointF> GvGraphItem::maptoValue(const QList<QPointF>& points) const
{
    // The inverse of mapfromValue. Being const, it normalises a copy of the frame. In the frame
    // (0, 50) to (100, 0) with limits 0 to 100, fy is -2 and the point (50, 0) gets the y value (0
    // - 50) * -2 = 100.
    const Axes a = axes();
    const QRectF r = QRectF(nodes.value(0), nodes.value(1)).normalized();
    const double bottom = r.top() + r.height();
    // A frame without width or height maps everything onto the lower limit.
    const double fx = r.width() > 0 ? (a.xmax - a.xmin) / r.width() : 0.0;
    const double fy = r.height() > 0 ? (a.ymax - a.ymin) / (r.top() - bottom) : 0.0;
    QList<QPointF> out;
    out.reserve(points.size());
    for (const QPointF& p : points)
        out << QPointF((p.x() - r.left()) * fx + a.xmin, (p.y() - bottom) * fy + a.ymin);
    return out;
}

// Does for one point what maptoValue does for a list, but puts the nodes themselves in order. A
// point outside the frame is extrapolated, not clamped.
QPointF GvGraphItem::maptoValue1p(const QPointF& point)
{
    if (nodes.size() >= 2)
        setFrameRect(QRectF(nodes[0], nodes[1]));
    const Axes a = axes();
    const QPointF p0 = nodes.value(0);
    const QPointF p1 = nodes.value(1);
    const double fx = p1.x() != p0.x() ? (a.xmax - a.xmin) / (p1.x() - p0.x()) : 0.0;
    const double fy = p1.y() != p0.y() ? (a.ymax - a.ymin) / (p1.y() - p0.y()) : 0.0;
    return QPointF(a.xmin + fx * (point.x() - p0.x()), a.ymin + fy * (point.y() - p0.y()));
}

// Needed after the frame or the limits change while the values hold. Curve i keeps its index, and
// an empty curve stays as an empty entry.
void GvGraphItem::remapCurves()
{
    curvePoints.clear();
    for (const QList<QPointF>& values : std::as_const(curveValues))
        curvePoints << mapfromValue(values);
}

QList<QPointF> GvGraphItem::valueLine(int curve) const
{
    if (curve < 0 || curve >= curvePoints.size())
        return {};
    // Read from the points and not from curveValues, so a curve that stayed in place while its
    // frame changed gives the values of its new position. The spline is laid through the values,
    // after the mapping.
    return drawnLine(maptoValue(curvePoints.at(curve)));
}

QList<QPointF> GvGraphItem::drawnLine(const QList<QPointF>& points) const
{
    if (props->GetValue(kSpline, false).toBool())
        return makeSplinePoints(splinePrecision, points);
    return points;
}

gv::GvGraphdata GvGraphItem::dataOf(int curve) const
{
    gv::GvGraphdata d;
    d.type = graphType;
    d.name = GetNameInProperty();
    d.points = valueLine(curve);
    d.x = nodes.value(0).x();
    d.y = nodes.value(0).y();
    d.width = nodes.value(1).x() - d.x;
    // Negative, since node 1 has the smaller y: the frame (0, 50) to (100, 0) gives y 50 and
    // height -50. setFromRecord normalises that rectangle back to the same frame.
    d.height = nodes.value(1).y() - d.y;
    d.spline = props->GetValue(kSpline, false).toBool();
    d.xGrid = props->GetValue(kXGrid, 0).toInt();
    d.yGrid = props->GetValue(kYGrid, 0).toInt();
    d.yMin = props->GetValue(kYMin, 0).toDouble();
    d.yMax = props->GetValue(kYMax, 0).toDouble();
    return d;
}

// Fills the frame and the sheet only; limits, curves and make() are left to the constructors that
// call it. The grid counts go in as they are, and divisions() bounds them on reading.
void GvGraphItem::setFromRecord(const QString& name, double x, double y, double width,
                                double height, bool spline, qint32 xGrid, qint32 yGrid)
{
    setFrameRect(QRectF(x, y, width, height));
    setSpline(spline);
    props->setPropertyValue_noSignal(kXGrid, xGrid);
    props->setPropertyValue_noSignal(kYGrid, yGrid);
    setNameInProperty(name);
}

// ---------------------------------------------------------------- size

void GvGraphItem::setTextHeight_auto()
{
    // A frame of 300 by 400 has a diagonal of 500 and gets the height 20. Field and sheet both
    // take it, since make() prefers the sheet and falls back on the field.
    const double h = QLineF(nodes.value(0), nodes.value(1)).length() / 25;
    textHeight = h;
    props->setPropertyValue_noSignal(kTextHeight, h);
}

void GvGraphItem::resize(QPointF a, QPointF b)
{
    const QRectF r = QRectF(a, b).normalized();
    if (r.width() < minFrameSize || r.height() < minFrameSize)
        return;
    // The values under the old frame, placed into the new one.
    for (int i = 0; i < curvePoints.size() && i < curveValues.size(); ++i)
        curveValues[i] = maptoValue(curvePoints.at(i));
    // Must come after the loop, because maptoValue reads the frame from nodes; with the new frame
    // already in place the curves would read different values.
    setFrameRect(r);
    remapCurves();
    setTextHeight_auto();
    cursorLabel->hide();
    cursorLabel->setPos(r.center());
    make();
}

// Cuts the fraction t off both ends of the diagonal: t = 0.1 turns (0, 0) and (100, 50) into (10,
// 5) and (90, 45).
void GvGraphItem::resize_0(QPointF a, QPointF b, double t)
{
    const QLineF diagonal(a, b);
    resize(diagonal.pointAt(t), diagonal.pointAt(1 - t));
}

void GvGraphItem::resize_0(double x1, double y1, double x2, double y2, double t)
{
    resize_0(QPointF(x1, y1), QPointF(x2, y2), t);
}

// ---------------------------------------------------------------- building

QPainterPath GvGraphItem::framePath(const QList<QPointF>& frame, bool segmented)
{
    QPainterPath p;
    if (frame.size() < 2)
        return p;
    const QPointF a = frame[0];
    const QPointF b = frame[1];
    if (!segmented) {
        p.addRect(a.x(), a.y(), b.x() - a.x(), b.y() - a.y());
        return p;
    }
    const QPointF c(b.x(), a.y());
    const QPointF d(a.x(), b.y());
    for (const QLineF& side : {QLineF(a, c), QLineF(c, b), QLineF(b, d), QLineF(d, a)}) {
        p.moveTo(side.p1());
        p.lineTo(side.p2());
    }
    return p;
}

QPainterPath GvGraphItem::curveLine(const QList<QPointF>& points, bool segmented)
{
    if (points.size() < 2)
        return QPainterPath();
    const QList<QPointF> line = drawnLine(points);
    // A preview passes segmented and so leaves the edges alone. make() assigns the frame sides
    // before each full build, or the segments would pile up.
    if (!segmented) {
        for (int i = 1; i < line.size(); ++i)
            edges.append(QLineF(line[i - 1], line[i]));
    }
    return path_polyline(line, false);
}

QList<QLineF> GvGraphItem::frameSides() const
{
    if (nodes.size() < 2)
        return {};
    const QPointF p0 = nodes[0];
    const QPointF p1 = nodes[1];
    return {QLineF(p0.x(), p0.y(), p1.x(), p0.y()),     // bottom
            QLineF(p0.x(), p1.y(), p1.x(), p1.y()),     // top
            QLineF(p0.x(), p1.y(), p0.x(), p0.y()),     // left
            QLineF(p1.x(), p0.y(), p1.x(), p1.y())};    // right
}

void GvGraphItem::resetEdges()
{
    edges = frameSides();
    if (props->GetValue(kSnapGrid, false).toBool())
        edges << gridLines;
}

int GvGraphItem::divisions(const QString& caption) const
{
    // Zero or a negative count becomes 1, which means no interior lines and keeps the divisions by
    // it defined.
    return std::clamp(props->GetValue(caption, 0).toInt(), 1, maxGridLines);
}

// Needs a frame with two nodes, which make() checks. The labels are placed anew on each build, so
// the old ones are cleared before the first is added.
void GvGraphItem::placeLabels(double h, const Axes& a)
{
    const QPointF p0 = nodes[0];
    const QPointF p1 = nodes[1];
    const auto place = [this](QPointF at, const QString& text, double height, double angle, int v,
                              int hAlign) {
        addTextItems(1);
        QGraphicsTextItem* label = textItems.last();
        label->setDefaultTextColor(textColor);
        placeTextItem(label, at, text, height, angle, v, hAlign);
    };
    const int xDivisions = divisions(kXGrid);
    const int yDivisions = divisions(kYGrid);
    const int decX = tickDecimals(a.xmax - a.xmin);
    const int decY = tickDecimals(a.ymax - a.ymin);

    clearTextItems();
    for (int i = 0; i <= xDivisions; ++i) {
        // The labels divide the range as the grid lines divide the frame, with both ends included:
        // 0 to 100 in 10 parts gives 11 labels, and i = 3 reads 30.0.
        const double v = a.xmin + i * (a.xmax - a.xmin) / xDivisions;
        const QPointF at(p0.x() + i * (p1.x() - p0.x()) / xDivisions, p0.y() + 0.1 * h);
        place(at, QString::number(v, 'f', decX), h, -90, 1, 2);
    }
    for (int j = 0; j <= yDivisions; ++j) {
        const double v = a.ymin + j * (a.ymax - a.ymin) / yDivisions;
        const QPointF at(p0.x() - 0.2 * h, p0.y() + j * (p1.y() - p0.y()) / yDivisions);
        place(at, QString::number(v, 'f', decY), h, 0, 1, 2);
    }

    // Comes after the clearing, which would take its texts away, and before make() hands path to
    // setPath, as a legend may add markers to path.
    addLegend(h);

    const QString xName = props->GetValue(kXName, QString()).toString();
    // The start is moved left by roughly the width of the name, so that it ends near the right
    // corner: 8 characters at height 10 begin 52 units before it.
    place(QPointF(p1.x() - 0.65 * xName.size() * h, p0.y() - 0.2 * h), xName, 1.2 * h, 0, 0, 0);
    place(QPointF(p0.x(), p1.y()), props->GetValue(kYName, QString()).toString(), 1.2 * h, 0, 0, 0);
    const QString title = props->GetValue(kTitle, QString()).toString();
    if (!title.isEmpty())
        place(QPointF((p0.x() + p1.x()) / 2, p1.y()), title, 1.5 * h, 0, 0, 1);
}

void GvGraphItem::make()
{
    // Without a frame there is nothing to place.
    if (nodes.size() < 2) {
        edges.clear();
        gridLines.clear();
        curvePath = QPainterPath();
        path = QPainterPath();
        setPath(path);
        for (QGraphicsTextItem* label : std::as_const(textItems))
            label->hide();
        handles = nodes;
        snapNodesChanged();
        update();
        return;
    }
    setFrameRect(QRectF(nodes[0], nodes[1]));
    const QPointF p0 = nodes[0];
    const QPointF p1 = nodes[1];
    const Axes a = axes();

    // 1. Frame sides as edges, then the main path, which adds the curve
    //    segments.
    edges = frameSides();
    path = makePath(nodes, curvePoints, false);

    // 2. Text height from the sheet.
    double h = props->GetValue(kTextHeight, textHeight).toDouble();
    // A height that inRange refuses is dropped in favour of the last one used.
    if (!inRange(h))
        h = textHeight;
    textHeight = h;

    // 3. Interior grid lines, vertical ones first.
    gridLines.clear();
    const int nx = divisions(kXGrid);
    const int ny = divisions(kYGrid);
    // Starts at 1 and stops before nx, because the frame sides stand at 0 and nx; 10 parts give 9
    // lines.
    for (int i = 1; i < nx; ++i) {
        const double x = p0.x() + i * (p1.x() - p0.x()) / nx;
        gridLines << QLineF(x, p0.y(), x, p1.y());
    }
    for (int j = 1; j < ny; ++j) {
        const double y = p0.y() + j * (p1.y() - p0.y()) / ny;
        gridLines << QLineF(p0.x(), y, p1.x(), y);
    }

    // 4. Grid lines as edges when snapping to them.
    if (props->GetValue(kSnapGrid, false).toBool())
        edges << gridLines;

    // 5. Tick labels, legend, axis names and title.
    placeLabels(h, a);
    setPath(path);

    // 6. Curve pen; a larger graph lies below a smaller one.
    curveWidth = props->GetValue(kCurveWidth, curveWidth).toInt();
    curveColor = props->GetValue(kCurveColour, curveColor).value<QColor>();
    setZValue(-std::abs((p1.x() - p0.x()) * (p1.y() - p0.y())));

    // 7. Grips: the corners, then every curve point.
    handles = nodes;
    // The order gives the grips their numbers: 0 and 1 are the corners and 2 is the first curve
    // point, which is why the drag methods subtract 2.
    for (const QList<QPointF>& c : std::as_const(curvePoints))
        handles << c;
    snapNodesChanged();
    accepted = a;
    update();
}

// Empty for a graph without a legend; placeLabels calls it on every build.
void GvGraphItem::addLegend(double) {}

void GvGraphItem::makeInitialCurve() {}

// ---------------------------------------------------------------- drawing, drags, moves

void GvGraphItem::drawing(QPointF& mouse) { gvitem::drawRectPreview(*this, mouse); }

bool GvGraphItem::Drawing_AddNode(double x, double y) { return gvitem::appendNode(*this, QPointF(x, y)); }

// The steps build on each other: the frame gives the diagonal for the text height, the first curve
// is mapped into the frame, and make() draws both. False means that a corner is still missing and
// nothing was changed.
bool GvGraphItem::drawComplete()
{
    if (nodes.size() < minNodes)
        return false;
    setFrameRect(QRectF(nodes[0], nodes[1]));
    setTextHeight_auto();
    makeInitialCurve();
    make();
    return true;
}

// Tries a new corner position without touching nodes. Normalising lets a corner be pulled past the
// opposite one. The node must be 0 or 1, and frame is filled in even when it turns out too small.
bool GvGraphItem::movedFrame(int node, QPointF point, QRectF& frame) const
{
    if (nodes.size() < 2)
        return false;
    QList<QPointF> corners = nodes.mid(0, 2);
    corners[node] = point;
    frame = QRectF(corners[0], corners[1]).normalized();
    return frame.width() >= minFrameSize && frame.height() >= minFrameSize;
}

void GvGraphItem::draging(int node, QPointF point)
{
    if (node < 0)
        return;
    if (node >= 2) {
        dragCurvePoint(node - 2, point, false);
        return;
    }
    QRectF r;
    previewing = movedFrame(node, point, r);
    // The preview changes the frame alone; the curves are shown where they stand, even if
    // dragComplete will carry them along.
    if (previewing)
        previewPath = makePath({r.bottomLeft(), r.topRight()}, curvePoints, true);
    update();
}

void GvGraphItem::dragComplete(int node, QPointF point)
{
    // Reset first, so that the preview ends on each of the returns below.
    previewing = false;
    update();
    if (node < 0)
        return;
    if (node >= 2) {
        dragCurvePoint(node - 2, point, true);
        return;
    }
    QRectF r;
    if (!movedFrame(node, point, r))
        return;
    const bool follow = props->GetValue(kFollowFrame, false).toBool();
    // The multi-curve graph takes its values from where its curves stand.
    if (follow && multi) {
        for (int i = 0; i < curvePoints.size() && i < curveValues.size(); ++i)
            curveValues[i] = maptoValue(curvePoints.at(i));
    }
    // From here on, mappings use the new frame. Say x runs from 0 to 100 and the frame grows from
    // 100 to 200 wide with its left side at 0: a point at 50 goes to 100 when the curve follows,
    // else it stays at 50 and then reads 25.
    setFrameRect(r);
    if (follow)
        remapCurves();
    make();
}

void GvGraphItem::dragCurvePoint(int, QPointF, bool complete)
{
    // Curve points stay where their values put them.
    if (complete)
        return;
    previewPath = makePath(nodes, curvePoints, true);
    previewing = true;
    update();
}

void GvGraphItem::moveComplete(double dx, double dy, int copy)
{
    // The base leaves the copy, journals the item and moves the frame; the
    // curves follow, their values stay.
    GvCadItem::moveComplete(dx, dy, copy);
    if (dx == 0 && dy == 0)
        return;
    const QPointF d(dx, dy);
    for (QList<QPointF>& c : curvePoints)
        for (QPointF& p : c)
            p += d;
    make();
}

// Mirroring, rotating and scaling have empty bodies here, so they leave the graph as it is. The
// mapping needs a frame with sides parallel to the axes, which a free rotation would break.
void GvGraphItem::mirroring(QPointF, QPointF) {}

void GvGraphItem::mirroriComplete(QPointF, QPointF, bool) {}

void GvGraphItem::rotating(QPointF, double) {}

void GvGraphItem::rotateComplete(QPointF, double, bool) {}

void GvGraphItem::scalling(QPointF, double) {}

void GvGraphItem::scaleComplete(QPointF, double, bool) {}

// Snapping and dragging share one list, so a grip has the same number in both. The pointer leads
// to a member: the item keeps ownership, and make() replaces the contents.
QList<QPointF>* GvGraphItem::GetSnapNodes() { return &handles; }

QList<QPointF>* GvGraphItem::GetDragNodes() { return &handles; }

QList<QPointF> GvGraphItem::GetCoor(bool yUp)
{
    return gvoutline::closedRing(GvCadItem::GetCoor(yUp));
}

// ---------------------------------------------------------------- sheet edits

void GvGraphItem::propertyChanged(QString name)
{
    if (name == kTitle || name == kSpline) {
        make();
    } else if (name == kSnapGrid) {
        resetEdges();
    } else if (name == kCurveWidth || name == kCurveColour) {
        curveWidth = props->GetValue(kCurveWidth, curveWidth).toInt();
        curveColor = props->GetValue(kCurveColour, curveColor).value<QColor>();
        update();
    } else if (name == kXMin || name == kXMax || name == kYMin || name == kYMax) {
        // Checked before the mapping, so a refused limit leaves the curves and the drawing as they
        // are.
        if (refusesLimit(name))
            return;
        // The values hold and the points move: in a frame 100 wide that starts at 0, raising the
        // upper x limit from 100 to 200 brings the value 50 from position 50 to 25.
        remapCurves();
        make();
        update();
    } else if (name == kXGrid || name == kYGrid) {
        make();
        update();
    } else {
        GvCadItem::propertyChanged(name);
        update();
    }
}
