// Water bars of a slice column and the saturated zone of a phreatic line.
#include "gvslopedb.h"

#include "geotools.h"

#include <QPolygonF>

#include <array>
#include <utility>
#include <cmath>

namespace {

void setState(seepbar* bar, int a, int b, int c)
{
    bar->state[0] = a;
    bar->state[1] = b;
    bar->state[2] = c;
}

// Lowest height of the polyline on the vertical at x, as the first of
// geotools::x2yOnPolyline, without a list: the columns of a search call it
// for every slice.
bool lowestHeightAt(const QList<QPointF>& line, double x, double* y)
{
    bool found = false;
    const auto take = [&](double v) {
        if (!found || v < *y)
            *y = v;
        found = true;
    };
    for (const QPointF& p : line)
        if (std::fabs(p.x() - x) < 1e-5)
            take(p.y());
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        const QPointF a = line.at(i);
        const QPointF b = line.at(i + 1);
        if (a.x() == b.x() || (b.x() - x) * (x - a.x()) <= 0)
            continue;
        take(a.y() + (x - a.x()) * (b.y() - a.y()) / (b.x() - a.x()));
    }
    return found;
}

} // namespace

double GvSlopedb::y2U(double top, double rainY, double surfaceCoef, double lineCoef, double y)
{
    if (top <= rainY)
        return 0.0;
    // The rain-line coefficient at the rain line, rising linearly to the
    // surface coefficient at the ground.
    return lineCoef + (surfaceCoef - lineCoef) * (y - rainY) / (top - rainY);
}

void GvSlopedb::setRainWaterBar(seepbar* bar, double value)
{
    bar->value = value;
    bar->inZone = true;
    bar->belowOutWater = false;
    bar->belowWaterLine = false;
    bar->aboveWaterLine = 0;
    setState(bar, 2, 1, 2);
}

void GvSlopedb::AddRainWaterBars(QList<seepbar>* bars, double bottom, double top, double valueBottom,
                                 double valueTop)
{
    const double dy = (top - bottom) / 10;
    const double dv = (valueTop - valueBottom) / 10;
    for (int k = 0; k < 10; ++k) {
        const double lo = bottom + k * dy;
        seepbar bar = plainBar(lo, lo + dy);
        setRainWaterBar(&bar, valueBottom + (k + 0.5) * dv);
        bars->append(bar);
    }
}

double GvSlopedb::getOutHw(int waterLine, int side) const
{
    if (waterLine < 0)
        return -1e30;
    const QList<QPointF>& line = waterLines.at(waterLine);
    return side >= 0 ? line.last().y() : line.first().y();
}

void GvSlopedb::getWaterBar(int, double x, double bottom, double top, double outWater, int waterLine,
                            int rainLine, QList<seepbar>* bars) const
{
    // 1. nothing yet; no rain zone
    bars->clear();
    double rainY = top;
    double surfaceCoef = 0;
    double lineCoef = 0;
    const bool hasRain = rainLine >= 0 && rainLine < rainLines.size();

    // 2. the rain line's height, never above the ground
    if (hasRain) {
        double y = 0;
        if (lowestHeightAt(rainLines.at(rainLine), x, &y))
            rainY = qMin(y, top);
        surfaceCoef = rainSurfaceCoefs.at(rainLine);
        lineCoef = rainLineCoefs.at(rainLine);
    }

    // 3. no phreatic line: a plain column, a rain column, or both
    if (waterLine < 0 || waterLine >= waterLines.size()) {
        if (!hasRain || qAbs(top - rainY) < 0.001) {
            bars->append(plainBar(bottom, top));
        } else if (bottom >= rainY) {
            AddRainWaterBars(bars, bottom, top, y2U(top, rainY, surfaceCoef, lineCoef, bottom), surfaceCoef);
        } else {
            bars->append(plainBar(bottom, rainY));
            AddRainWaterBars(bars, rainY, top, lineCoef, surfaceCoef);
        }
        return;
    }

    // 4.1 the phreatic line's height; a column it does not reach lies above it
    double waterY = -1e30;
    if (!lowestHeightAt(waterLines.at(waterLine), x, &waterY))
        waterY = -1e30;

    // 4.2 levels where the water state changes, the phreatic line included
    std::array<double, 5> levels;
    int levelCount = 0;
    for (double y : {bottom, top, rainY})
        if (y >= bottom && y <= top)
            levels[levelCount++] = y;
    if (bottom < outWater && outWater < top)
        levels[levelCount++] = outWater;
    if (bottom < waterY && waterY < top)
        levels[levelCount++] = waterY;
    for (int i = 1; i < levelCount; ++i)   // ascending; at most five values
        for (int k = i; k > 0 && levels[k] < levels[k - 1]; --k)
            std::swap(levels[k], levels[k - 1]);

    // 4.3 one bar (or ten rain bars) between each pair of levels
    const QPolygonF zone(waterZones.at(waterLine));
    for (int i = 0; i + 1 < levelCount; ++i) {
        const double lo = levels[i];
        const double hi = levels[i + 1];
        if (!(lo < hi))
            continue;
        const double mid = (lo + hi) / 2;
        seepbar bar = plainBar(lo, hi);
        bar.inZone = zone.containsPoint(QPointF(x, mid), Qt::OddEvenFill);
        bar.belowOutWater = mid < outWater;
        bar.belowWaterLine = mid < waterY;
        if (bar.inZone) {
            setState(&bar, 0, 0, 2);
            if (!bar.belowWaterLine) {
                bar.aboveWaterLine = 1;
                bar.value = 0;
            } else {
                bar.value = bar.belowOutWater ? 0 : 1;
            }
        } else if (hasRain && mid > rainY + 1e-5) {
            AddRainWaterBars(bars, lo, hi, y2U(top, rainY, surfaceCoef, lineCoef, lo),
                             y2U(top, rainY, surfaceCoef, lineCoef, hi));
            continue;
        } else {
            bar.value = bar.belowOutWater ? -1 : 0;
        }
        bars->append(bar);
    }
}

bool GvSlopedb::makeWaterZone(QList<QPointF>* line, QVector<QPointF>* zone)
{
    // 1. nothing to build
    if (zones.polygons.isEmpty() || line->isEmpty())
        return true;
    // 2. left to right
    geotools::xDirection(line);
    // 3. a line short of the boundary is extended
    QList<QPointF> crossings = geotools::plineXpline(line, &boundLine);
    if (crossings.size() < 2)
        msg(QStringLiteral("警告：浸润线和外边界交点数量疑有误,应该=2,实际=%0,计算时程序将延长浸润线!")
                .arg(crossings.size()));
    // 4. level to both outer bounds
    if (line->first().x() > boundMinX)
        line->prepend(QPointF(boundMinX, line->first().y()));
    if (line->last().x() < boundMaxX)
        line->append(QPointF(boundMaxX, line->last().y()));
    // 5. the outside water levels should meet the boundary at the line's ends
    crossings = geotools::plineXpline(line, &boundLine);
    std::sort(crossings.begin(), crossings.end(),
              [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    if (crossings.size() < 2) {
        msg(QStringLiteral("错误:浸润线和外边界交点数量错误:应该=2,实际=%0,").arg(crossings.size()));
        return false;
    }
    if (crossings.size() == 2) {
        if (qAbs(crossings.first().y() - line->first().y()) > 0.01)
            msg(QStringLiteral("警告:左侧外水位疑有误:浸润线和边界线交点y(%0)和浸润线端点y(%1)不符!")
                    .arg(crossings.first().y())
                    .arg(line->first().y()));
        if (qAbs(crossings.last().y() - line->last().y()) > 0.01)
            msg(QStringLiteral("警告:右侧外水位疑有误:浸润线和边界线交点y(%0)和浸润线端点y(%1)不符!")
                    .arg(crossings.last().y())
                    .arg(line->last().y()));
    }
    // 6.-7. the line, down below the section, across, and back
    const double base = qMin(qMin(line->first().y(), line->last().y()), boundMinY) - 5.0;
    for (const QPointF& p : std::as_const(*line))
        zone->append(p);
    zone->append(QPointF(line->last().x(), base));
    zone->append(QPointF(line->first().x(), base));
    zone->append(line->first());
    return true;
}
