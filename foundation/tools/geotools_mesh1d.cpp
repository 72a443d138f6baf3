// One-dimensional meshing of coordinate lists and polylines.
#include "geotools.h"

#include <climits>
#include <cmath>

// Number of equal pieces for an interval of length len: len / size + 1
// truncated; 0 when that is no finite number within the int range.
static int pieceCount(double len, double size)
{
    // For positive sizes the added 1 keeps each piece shorter than size: length 10 at size 3 gives
    // 4.33, so 4 pieces of 2.5. The range is tested before the cast because converting an
    // out-of-range double to int is undefined.
    const double count = len / size + 1;
    if (!std::isfinite(count) || count >= double(INT_MAX) || count <= double(INT_MIN))
        return 0;
    return int(count);
}

namespace {

// Lengths of the intervals (0 for those too short to be kept) and the size
// that keeps the division points within the bound.
template <class Length>
double boundedSize(qsizetype intervals, Length length, double size, bool* capped)
{
    if (capped)
        *capped = false;
    qint64 points = 0;
    double total = 0;
    for (qsizetype i = 0; i < intervals; ++i) {
        const double len = length(i);
        if (len < 0.001)
            continue;
        total += len;
        points += pieceCount(len, size);
    }
    if (points <= geotools::maxMeshPoints)
        return size;
    if (capped)
        *capped = true;
    // At this size an interval gets at most len / size inner points, and over the kept intervals
    // these quotients add up to maxMeshPoints. The intervals' own start points come on top.
    return total / double(geotools::maxMeshPoints);
}

} // namespace

QList<double> geotools::mesh1d(const QList<double>& coordinates, double size, bool* capped)
{
    QList<double> result;
    if (capped)
        *capped = false;
    if (coordinates.isEmpty())
        return result;
    const auto length = [&coordinates](qsizetype i) { return coordinates.at(i + 1) - coordinates.at(i); };
    size = boundedSize(coordinates.size() - 1, length, size, capped);
    for (qsizetype i = 0; i + 1 < coordinates.size(); ++i) {
        const double start = coordinates.at(i);
        const double len = length(i);
        if (len < 0.001)
            continue;  // short, empty or backward interval
        // Only the start is stored; the end arrives as the start of the next kept interval or as
        // the last coordinate. A skipped interval therefore loses its start: 0, 5, 5.0005, 8 keeps
        // 5.0005 but not 5.
        result.append(start);
        const int count = pieceCount(len, size);
        if (count >= 2) {
            const double piece = len * (1.0 / count);
            for (int k = 1; k < count; ++k)
                result.append(start + k * piece);
        }
    }
    result.append(coordinates.last());
    return result;
}

QList<QPointF> geotools::polylineMesh1d(const QList<QPointF>& pline, double size, bool* capped)
{
    QList<QPointF> result;
    if (capped)
        *capped = false;
    if (pline.isEmpty())
        return result;
    const auto length = [&pline](qsizetype i) { return QLineF(pline.at(i), pline.at(i + 1)).length(); };
    size = boundedSize(pline.size() - 1, length, size, capped);
    for (qsizetype i = 0; i + 1 < pline.size(); ++i) {
        const QLineF seg(pline.at(i), pline.at(i + 1));
        const double len = seg.length();
        if (len < 0.001)
            continue;
        // Start points are stored as in mesh1d, so the final vertex is added once after the loop.
        result.append(seg.p1());
        const int count = pieceCount(len, size);
        if (count >= 2) {
            // A fraction of the segment and not a length, since pointAt takes 0 to 1.
            const double piece = 1.0 / count;
            for (int k = 1; k < count; ++k)
                result.append(seg.pointAt(k * piece));
        }
    }
    result.append(pline.last());
    return result;
}

// Gives the running length at each vertex, starting with 0. An empty polyline still yields that
// single 0, so the result is never empty.
QList<double> geotools::polylineCoor1d(const QList<QPointF>& pline)
{
    QList<double> result{0.0};
    double acc = 0;
    for (qsizetype i = 0; i + 1 < pline.size(); ++i) {
        acc += QLineF(pline.at(i), pline.at(i + 1)).length();
        result.append(acc);
    }
    return result;
}
