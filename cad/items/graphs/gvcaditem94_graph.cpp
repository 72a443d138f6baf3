/*
 * Draws an XY graph with one curve that the user can reshape point by point. The curve is kept
 * twice, as values in graph coordinates and as points in the frame, and mapfromValue and
 * maptoValue turn one into the other. Both depend on the frame and the limits, so these are set
 * first, then the curve, and make() comes last. A dragged point goes the other way: the points
 * change and the values are read from them.
 */
#include "gvcaditem94_graph.h"

#include "gvcaditemregistry.h"
#include "propertydata.h"

#include <algorithm>

GV_REGISTER_CAD_ITEM(94, new GvCadItem94_graph(text));

namespace {

const QString kPointCount = QStringLiteral("点数");

} // namespace

GvCadItem94_graph::GvCadItem94_graph(int type) : GvGraphItem(false)
{
    curvePoints = {{}};
    curveValues = {{}};
    ini(type);
}

GvCadItem94_graph::GvCadItem94_graph(QString type) : GvCadItem94_graph(type.isEmpty() ? 0 : type.toInt(nullptr, 10)) {}

GvCadItem94_graph::GvCadItem94_graph(gv::GvGraphdata d) : GvCadItem94_graph(int(d.type))
{
    setFromRecord(d.name, d.x, d.y, d.width, d.height, d.spline, d.xGrid, d.yGrid);
    if (d.yMin < d.yMax) {
        setLimit("y最小值", d.yMin);
        setLimit("y最大值", d.yMax);
        setXLimits(d.points);
    } else {
        setLimits_margin(d.points);
    }
    setValueLine(d.points);
    setTextHeight_auto();
    make();
}

// ---------------------------------------------------------------- curve

void GvCadItem94_graph::setValueLine(const QList<QPointF>& values)
{
    curveValues = {values};
    curvePoints = {mapfromValue(values)};
}

void GvCadItem94_graph::setValueLine_autoMinMax(const QList<QPointF>& values)
{
    setLimits_margin(values);
    setValueLine(values);
}

void GvCadItem94_graph::setValueLine_autoMinMax_tiny(const QList<QPointF>& values)
{
    setLimits_tight(values);
    setValueLine(values);
}

QList<QPointF> GvCadItem94_graph::getValueLine() const { return valueLine(0); }

double GvCadItem94_graph::integration() const
{
    const QList<QPointF> line = getValueLine();
    double sum = 0;
    // Adds one strip per pair of neighbours: (0, 0), (10, 4), (20, 4) give 20 + 40 = 60. A step
    // back in x counts negative.
    for (int i = 1; i < line.size(); ++i)
        sum += (line[i].x() - line[i - 1].x()) * (line[i - 1].y() + line[i].y()) / 2;
    return sum;
}

gv::GvGraphdata GvCadItem94_graph::getData() const { return dataOf(0); }

void GvCadItem94_graph::makeIniVNode()
{
    // At least two points keep the divisor n - 1 from being zero. With limits 0 to 100 on both
    // axes, 11 points stand 10 apart at height 50.
    const int n = std::clamp(props->GetValue(kPointCount, 0).toInt(), 2, maxPointCount);
    const Axes a = axes();
    QList<QPointF> values;
    values.reserve(n);
    for (int i = 0; i < n; ++i)
        values << QPointF(a.xmin + i * (a.xmax - a.xmin) / (n - 1), (a.ymin + a.ymax) / 2);
    setValueLine(values);
}

void GvCadItem94_graph::makeInitialCurve() { makeIniVNode(); }

bool GvCadItem94_graph::hasCurveToRead() const { return curvePoints.value(0).size() >= 2; }

// ---------------------------------------------------------------- building

QPainterPath GvCadItem94_graph::makePath(const QList<QPointF>& frame, const QList<QPointF>& points,
                                         bool segmented)
{
    QPainterPath curve = curveLine(points, segmented);
    // Copied before the frame is added, so that curvePath holds the curve alone.
    if (!segmented)
        curvePath = curve;
    curve.addPath(framePath(frame, segmented));
    return curve;
}

QPainterPath GvCadItem94_graph::makePath(const QList<QPointF>& frame,
                                         const QList<QList<QPointF>>& curves, bool segmented)
{
    return makePath(frame, curves.value(0), segmented);
}

void GvCadItem94_graph::make()
{
    GvGraphItem::make();
    props->setPropertyValue_noSignal(QStringLiteral("积分"), integration());
}

void GvCadItem94_graph::dragCurvePoint(int i, QPointF point, bool complete)
{
    if (curvePoints.isEmpty() || i < 0 || i >= curvePoints.first().size())
        return;
    QList<QPointF> points = curvePoints.first();
    points[i] = point;
    if (!complete) {
        // Built from the copy and as segmented, so curvePoints, edges and curvePath stay as they
        // were until the drag ends.
        previewPath = makePath(nodes, points, true);
        previewing = true;
        update();
        return;
    }
    curvePoints = {points};
    curveValues = {maptoValue(points)};
    make();
}

void GvCadItem94_graph::propertyChanged(QString name)
{
    if (name == kPointCount) {
        // A new count replaces the curve by a flat one; its earlier shape is not resampled.
        makeIniVNode();
        make();
        update();
        return;
    }
    GvGraphItem::propertyChanged(name);
}
