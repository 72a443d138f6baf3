/*
 * Finds the value at a point by trying the polyline's segments in order and interpolating by
 * distance along the first that holds it.
 */
#include "gvlaplacebc1.h"

#include "geotools.h"

#include <QLineF>

GvLaplaceBC1::GvLaplaceBC1(QList<QPointF> points, QList<double> values)
    : points(std::move(points)), values(std::move(values))
{
}

int GvLaplaceBC1::Apply(double x, double y, double& value) const
{
    const QPointF p(x, y);
    const qsizetype n = std::min(points.size(), values.size());
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const QLineF seg(points.at(i), points.at(i + 1));
        if (!geotools::PointIsOnSeg(p, seg))
            continue;
        // A quarter of the way from value 4 to value 8 gives 4 + 0.25 * 4 = 5.
        const double along = QLineF(points.at(i), p).length() / seg.length();
        value = values.at(i) + along * (values.at(i + 1) - values.at(i));
        return 1;
    }
    return 0;
}
