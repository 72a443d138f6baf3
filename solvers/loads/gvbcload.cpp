/*
 * Holds a model's loads and decides whether they can be used. Loads and refusals gather in public
 * lists until clear() empties them; unusable() then condenses that state into one message, empty
 * when nothing stands in the way. getAi() reads the seismic line and may reorder it, while the
 * type names and the liquid pressure are static helpers that touch no members.
 */
#include "gvbcload.h"

#include "geotools.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <utility>

void GvBcLoad::clear()
{
    segLoads.clear();
    pointLoads.clear();
    refusals.clear();
}

void GvBcLoad::refuse(const QString& why)
{
    refusals << why;
}

namespace {

// "<type name>\"<name>\"" of a load, for messages.
QString loadLabel(int type, const QString& name)
{
    const QString kind = GvBcLoad::getLoadTypeName(type);
    const QString what = kind.isEmpty() ? QStringLiteral("荷载(类型%1)").arg(type) : kind;
    return name.trimmed().isEmpty() ? what : QStringLiteral("%1\"%2\"").arg(what, name.trimmed());
}

QString notFinite(const QString& load, const QString& value, double v)
{
    return QStringLiteral("%1: %2=%3不是有限数值").arg(load, value).arg(v);
}

} // namespace

// Stops at the first bad number, looking through point loads, then segment loads, then the
// distribution line, so one message may hide further bad values.
QString GvBcLoad::nonFiniteValue() const
{
    for (const LoadOnPoint& p : pointLoads) {
        const std::pair<const char*, double> values[] = {{"x", p.x}, {"y", p.y}, {"Fx", p.fx}, {"Fy", p.fy}};
        for (const auto& [caption, v] : values) {
            if (!std::isfinite(v))
                return notFinite(loadLabel(p.type, p.name), QString::fromLatin1(caption), v);
        }
    }
    for (const LoadOnSegs& s : segLoads) {
        const QString label = loadLabel(s.type, s.name);
        if (!std::isfinite(s.width))
            return notFinite(label, QStringLiteral("作用宽度"), s.width);
        for (const QLineF& l : s.segments) {
            for (double v : {l.x1(), l.y1(), l.x2(), l.y2()}) {
                if (!std::isfinite(v))
                    return notFinite(label, QStringLiteral("坐标"), v);
            }
        }
        for (const QList<double>* values : {&s.qnStart, &s.qnEnd, &s.qtStart, &s.qtEnd}) {
            for (double v : *values) {
                if (!std::isfinite(v))
                    return notFinite(label, QStringLiteral("荷载值"), v);
            }
        }
    }
    for (const QPointF& p : aiLine) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return notFinite(QStringLiteral("加速度分布图形"), QStringLiteral("高程,ai"),
                             std::isfinite(p.x()) ? p.y() : p.x());
    }
    return QString();
}

QString GvBcLoad::unusable() const
{
    // Refusals take precedence: the numbers are examined only when no item has refused.
    return refusals.isEmpty() ? nonFiniteValue() : refusals.join(QLatin1Char('\n'));
}

double GvBcLoad::getAi(double h)
{
    if (aiLine.isEmpty())
        return 1;
    // Only the two end elevations are compared, so the line must already run steadily up or down.
    // The reversal changes the member itself, which is why this method is not const.
    if (aiLine.last().x() < aiLine.first().x())
        geotools::reverseList(&aiLine);
    if (h < aiLine.first().x())
        return aiLine.first().y();
    if (h > aiLine.last().x())
        return aiLine.last().y();
    double ai = 1;
    geotools::x2yOnPolyline1p(&aiLine, h, ai);
    return ai;
}

// Equal types are not swapped with each other, yet their order can still change: types 2a, 2b, 1
// become 1, 2b, 2a.
template<typename T>
static void exchangeSortByType(QList<T>& list)
{
    for (qsizetype i = 0; i + 1 < list.size(); ++i)
        for (qsizetype j = i + 1; j < list.size(); ++j)
            if (list.at(j).type < list.at(i).type)
                list.swapItemsAt(i, j);
}

void GvBcLoad::sortByType()
{
    exchangeSortByType(pointLoads);
    exchangeSortByType(segLoads);
}

QString GvBcLoad::getLoadTypeName(int type)
{
    // The position is the type number, so the order must stay: earth pressure loads, for example,
    // are created with types 11, 8 and 14.
    static const char* const names[] = {
        "自重", "集中力", "锚杆", "冰压力", "惯性力", "惯性力(孔洞)", "抗滑力(桩)", "分布力",
        "水压力", "竖向分布力", "扬压力", "土压力", "波浪压力", "动水压力", "动土压力"};
    if (type < 0 || type >= int(std::size(names)))
        return QString();
    return QString::fromUtf8(names[type]);
}

QString GvBcLoad::getLoadTypeName2(int kind)
{
    static const char* const names[] = {"静力作用", "动力作用", "抗力"};
    if (kind < 0 || kind >= int(std::size(names)))
        return QString();
    return QString::fromUtf8(names[kind]);
}

void GvBcLoad::liquidPressureLine(const QList<QPointF>& nodes, double level, double unitWeight,
                                  QList<QPointF>& points, QList<double>& values)
{
    // The outputs are emptied before the nodes are read, so `points` must not be the same list as
    // `nodes`.
    points.clear();
    values.clear();
    auto pressure = [&](const QPointF& p) { return std::max(0.0, unitWeight * (level - p.y())); };
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        const QPointF b = nodes.at(i);
        if (i > 0) {
            // A segment with one end strictly above the surface and the other
            // strictly below gets a point on the surface between them.
            const QPointF a = nodes.at(i - 1);
            const double da = a.y() - level, db = b.y() - level;
            // Strict signs keep a node lying exactly on the surface from being doubled, and keep
            // the divisor below from being zero.
            if ((da > 0 && db < 0) || (da < 0 && db > 0)) {
                // With the level at 10, a at 12 and b at 6, da = 2 and db = -4, so t = 1/3; at
                // unit weight 10 the values become 0, 0, 40.
                const double t = da / (da - db);
                const QPointF c = a + t * (b - a);
                // Uses the level itself, not c.y(), so that rounding cannot move the point off the
                // surface.
                points.append(QPointF(c.x(), level));
                values.append(0.0);
            }
        }
        points.append(b);
        values.append(pressure(b));
    }
}
