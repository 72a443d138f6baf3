// Point-list utilities: reversing, orienting, sorting, transforming, arcs
// and thinning coincident points.
#include "geotools.h"

#include <cmath>

// Reorders, transforms and thins lists of points or numbers by changing the caller's list; arcs
// are the exception and come back as a new list. The typed reversing and sorting methods only
// forward to the two templates here, so a change in a template reaches each of them. Two thinning
// passes differ in reach: one compares neighbours for near-exact equality, the other compares all
// pairs against the snap distance.
template <typename T>
static void reverseInPlace(QList<T>* list)
{
    const qsizetype n = list->size();
    for (qsizetype i = 0; i < n / 2; ++i)
        list->swapItemsAt(i, n - 1 - i);
}

// After round i the slot i holds its final value: 3, 1, 2 ascending becomes 1, 3, 2 and then 1, 2,
// 3. The work grows with the square of the length.
template <typename T>
static void exchangeSort(QList<T>* list, bool ascending)
{
    const qsizetype n = list->size();
    for (qsizetype i = 0; i + 1 < n; ++i) {
        for (qsizetype j = i + 1; j < n; ++j) {
            const T& a = list->at(i);
            const T& b = list->at(j);
            if (ascending ? b < a : b > a)
                list->swapItemsAt(i, j);
        }
    }
}

void geotools::reverseList(QList<QPointF>* points)
{
    reverseInPlace(points);
}

void geotools::reverseList(QList<int>* values)
{
    reverseInPlace(values);
}

void geotools::reverseVector(QVector<int>* values)
{
    reverseInPlace(values);
}

// Only the two end points decide, so a line that doubles back in between keeps its order. Ends
// with equal x are left alone.
void geotools::xDirection(QList<QPointF>* points)
{
    if (!points->isEmpty() && points->first().x() > points->last().x())
        reverseInPlace(points);
}

void geotools::xDirection_1(QList<QPointF>* points)
{
    if (!points->isEmpty() && points->first().x() < points->last().x())
        reverseInPlace(points);
}

void geotools::sortlist_double(QList<double>* values, bool ascending)
{
    exchangeSort(values, ascending);
}

void geotools::sortlist_int(QList<int>* values, bool ascending)
{
    exchangeSort(values, ascending);
}

void geotools::MirrorPoints(QLineF line, QList<QPointF>& points)
{
    for (QPointF& p : points) {
        QPointF m;
        MirrorPoint(line, p, &m);
        p = m;
    }
}

void geotools::RotatePoints(QPointF centre, double angle, QList<QPointF>& points)
{
    for (QPointF& p : points) {
        QPointF r;
        RotatePoint(centre, p, angle, r);
        p = r;
    }
}

void geotools::scalePoints(QPointF centre, double factor, QList<QPointF>& points)
{
    scalePoints2(centre, factor, factor, points);
}

void geotools::scalePoints2(QPointF centre, double factorX, double factorY, QList<QPointF>& points)
{
    for (QPointF& p : points)
        p = QPointF(centre.x() + (p.x() - centre.x()) * factorX, centre.y() + (p.y() - centre.y()) * factorY);
}

// Both ends are included: 0 to 90 degrees with count 3 gives 0, 45 and 90. The sine is subtracted,
// so positive angles turn towards smaller y.
QList<QPointF> geotools::ArcLine(QPointF centre, double radius, double startAngle, double endAngle, int count)
{
    const double degToRad = 0.017453292519943295;
    QList<QPointF> arc;
    if (count < 1)
        return arc;
    const double start = startAngle * degToRad;
    // A single point has no step: it is the start of the arc.
    const double step = count > 1 ? (endAngle * degToRad - start) / (count - 1) : 0.0;
    arc.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double t = start + i * step;
        arc.append(QPointF(centre.x() + radius * std::cos(t), centre.y() - radius * std::sin(t)));
    }
    return arc;
}

void geotools::formatPointList(QList<QPointF>* points)
{
    qsizetype i = 1;
    while (i < points->size()) {
        const QPointF& a = points->at(i - 1);
        const QPointF& b = points->at(i);
        if (std::fabs(b.x() - a.x()) <= 1e-12 && std::fabs(b.y() - a.y()) <= 1e-12)
            points->removeAt(i);
        else
            ++i;
    }
}

// The earlier point of a close pair survives and is the reference for the rest. With a snap
// distance of 1, x values 0, 0.9, 1.8 leave 0 and 1.8, because 0.9 is gone before it can be
// compared with 1.8.
void geotools::removeCoinPoint(QList<QPointF>* points)
{
    for (qsizetype i = 0; i < points->size(); ++i) {
        qsizetype j = i + 1;
        while (j < points->size()) {
            if (DistanceF(points->at(i), points->at(j)) < snapDisp)
                points->removeAt(j);
            else
                ++j;
        }
    }
}
