#include "gvcaditem96_graphM.h"

#include "geotools.h"
#include "gvcaditemregistry.h"
#include "gvtextplacement.h"
#include "propertydata.h"

#include <QGraphicsTextItem>

#include <algorithm>
#include <cmath>

GV_REGISTER_CAD_ITEM(96, new GvCadItem96_graphM(text));

namespace {

constexpr int bedGraphType = 7;   // water level along a channel

// The hatch under a bed: per segment, ticks of a 90th of the bed's length
// pointing down and back, spaced about that length apart.
QPainterPath bedHatch(const QList<QPointF>& bed)
{
    QPainterPath p;
    const double total = geotools::polylineLenth(bed);
    if (!(total > 0))
        return p;
    const double tick = total / 90;
    for (int i = 1; i < bed.size(); ++i) {
        const QLineF seg(bed[i - 1], bed[i]);
        const double length = seg.length();
        if (length == 0)
            continue;
        const double angle = seg.angle() + 45 + 180;
        const int k = int(std::trunc(length * 90 / total)) - 1;
        for (int j = 0; j < k; ++j) {
            const QLineF t = QLineF::fromPolar(tick, angle).translated(seg.pointAt(double(j) / k));
            p.moveTo(t.p1());
            p.lineTo(t.p2());
        }
    }
    return p;
}

} // namespace

GvCadItem96_graphM::GvCadItem96_graphM(int type) : GvGraphItem(true)
{
    ini(type);
}

GvCadItem96_graphM::GvCadItem96_graphM(QString type) : GvCadItem96_graphM(type.isEmpty() ? 0 : type.toInt(nullptr, 10)) {}

GvCadItem96_graphM::GvCadItem96_graphM(gv::GvGraphdataM d) : GvCadItem96_graphM(int(d.type))
{
    setFromRecord(d.name, d.x, d.y, d.width, d.height, d.spline, d.xGrid, d.yGrid);

    // 1. Y limits: equal ones from all points.
    double lo = d.yMin;
    double hi = d.yMax;
    bool haveY = true;
    if (lo == hi) {
        lo = 1e30;
        hi = -1e30;
        haveY = false;
        for (const QList<QPointF>& c : std::as_const(d.curves)) {
            for (const QPointF& p : c) {
                lo = std::min(lo, p.y());
                hi = std::max(hi, p.y());
                haveY = true;
            }
        }
    }
    if (haveY) {
        if (hi - lo < 0.0001) {
            lo -= 10;
            hi += 10;
        }
        setLimit("y最小值", lo);
        setLimit("y最大值", hi);
    }

    // 2. X limits from the first curve that has points.
    const auto first = std::find_if(d.curves.cbegin(), d.curves.cend(),
                                    [](const QList<QPointF>& c) { return !c.isEmpty(); });
    if (first != d.curves.cend())
        setXLimits(*first);

    // 3. Curves and their legend texts.
    curveValues = d.curves;
    remapCurves();
    curveNames = d.curveNames.mid(0, d.curves.size());
    while (curveNames.size() < d.curves.size())
        curveNames << QString();
    setTextHeight_auto();
    make();
}

// ---------------------------------------------------------------- curves

void GvCadItem96_graphM::AddValueLine(const QList<QPointF>& values)
{
    curveValues << values;
    curvePoints << mapfromValue(values);
    curveNames << QString();
}

QList<QPointF> GvCadItem96_graphM::getValueLine(int i) const { return valueLine(i); }

gv::GvGraphdata GvCadItem96_graphM::getData(int i) const { return dataOf(i); }

QStringList GvCadItem96_graphM::getCurveNames() const { return curveNames; }

bool GvCadItem96_graphM::hasCurveToRead() const { return !curvePoints.isEmpty(); }

// ---------------------------------------------------------------- building

QPainterPath GvCadItem96_graphM::makePath(const QList<QPointF>& frame,
                                          const QList<QList<QPointF>>& curves, bool segmented)
{
    // 1. The frame.
    QPainterPath outline = framePath(frame, segmented);

    // 2. The bed of a water-level graph is no plotted curve.
    const bool bed = graphType == bedGraphType && curves.size() > 1;
    const int plotted = int(curves.size()) - (bed ? 1 : 0);

    // 3. Marker size from the frame's diagonal.
    const double scale = props->GetValue(QStringLiteral("符号缩放"), 1.0).toDouble();
    const double m = QLineF(frame.value(0), frame.value(1)).length() * scale / 80;

    // 4. Curves with a marker of their own kind at each of their points.
    QPainterPath lines;
    for (int i = 0; i < plotted; ++i) {
        const QList<QPointF>& c = curves.at(i);
        if (c.size() < 2)
            continue;
        lines.addPath(curveLine(c, segmented));
        for (const QPointF& p : c)
            lines.addPath(path_marker(p, m, i));
    }

    // 5. The bed with its hatch, in the item colour.
    if (bed) {
        outline.addPath(bedHatch(curves.last()));
        outline.addPath(path_polyline(curves.last(), false));
    }

    // 6. Curves first, then the frame.
    if (!segmented)
        curvePath = lines;
    lines.addPath(outline);
    return lines;
}

void GvCadItem96_graphM::addLegend(double h)
{
    const QPointF corner = nodes.value(1);
    for (int i = 0; i < curvePoints.size(); ++i) {
        const QPointF at(corner.x() + 1.2 * h, corner.y() + i * h);
        const QPainterPath marker = path_marker(at, h / 3, i);
        path.addPath(marker);
        curvePath.addPath(marker);
        addTextItems(1);
        QGraphicsTextItem* label = textItems.last();
        label->setDefaultTextColor(textColor);
        placeTextItem(label, at + QPointF(h / 3, 0), curveNames.value(i), h, 0, 1, 0);
    }
}

void GvCadItem96_graphM::propertyChanged(QString name)
{
    if (name == QStringLiteral("符号缩放")) {
        make();
        return;
    }
    GvGraphItem::propertyChanged(name);
}
