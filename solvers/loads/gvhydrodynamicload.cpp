/*
 * Spreads the water pressure of an earthquake over a face polyline. The face is cut into short
 * pieces because the depth coefficient is curved while a piece holds just its two end values. The
 * three result lists grow together, so one index addresses a piece and both its pressures.
 */
#include "gvhydrodynamicload.h"

#include "geotools.h"

#include <algorithm>
#include <cmath>

double GvHydroDynamicLoad::fun_pesi(double ratio)
{
    static const QList<QPointF> table{
        QPointF(0.0, 0.0),  QPointF(0.1, 0.43), QPointF(0.2, 0.58), QPointF(0.3, 0.68),
        QPointF(0.4, 0.74), QPointF(0.5, 0.76), QPointF(0.6, 0.76), QPointF(0.7, 0.75),
        QPointF(0.8, 0.71), QPointF(0.9, 0.68), QPointF(1.0, 0.67)};
    if (ratio < 0)
        return 0;
    if (ratio > 1)
        return 0.67;
    double psi = 0;
    geotools::x2yOnPolyline1p(&table, ratio, psi);
    return psi;
}

GvHydroDynamicLoad::Pieces GvHydroDynamicLoad::pieces(const QList<QPointF>& face, double level,
                                                      double gamma)
{
    Pieces out;
    // 1. Piece length: a thirtieth of the face.
    const double length = face.size() < 2 ? 0 : geotools::polylineLenth(&face);
    if (!(length > 0))
        return out;
    const double step = length / 30;
    // 2. Water depth at the face.
    double lowest = 1e30;
    for (const QPointF& p : face)
        lowest = std::min(lowest, p.y());
    out.depth = level - lowest;
    if (!(out.depth > 0) || !std::isfinite(out.depth))
        return out;
    const double H0 = out.depth;
    // Above the water the ratio is negative and the pressure 0; at the lowest point it is 1. On a
    // vertical face (c = 1) with H0 = 10 and γ = 10, half depth gives 0.76 · 10 · 10 = 76 kPa.
    auto unit = [&](QPointF p, double c) { return fun_pesi((level - p.y()) / H0) * c * gamma * H0; };
    // 3. Each segment in whole pieces, the inclination factor per segment.
    for (qsizetype k = 0; k + 1 < face.size(); ++k) {
        const QPointF a = face.at(k), b = face.at(k + 1);
        const double len = QLineF(a, b).length();
        if (len == 0)
            continue;
        // Rounding down and adding one keeps a piece no longer than step and gives a short segment
        // at least one: 2.5 steps make 3 pieces.
        const int n = int(len / step) + 1;
        const double angle = std::atan2(std::fabs(b.y() - a.y()), std::fabs(b.x() - a.x())) * 180 / M_PI;
        // The absolute differences keep the angle within 0 to 90°, so c runs from 0 on a level
        // piece to 1 on a vertical one, whichever way the face is drawn.
        const double c = angle / 90;
        for (int i = 0; i < n; ++i) {
            const QPointF p = a + (b - a) * (double(i) / n);
            const QPointF q = a + (b - a) * (double(i + 1) / n);
            out.segments << QLineF(p, q);
            out.startValues << unit(p, c);
            out.endValues << unit(q, c);
        }
    }
    return out;
}
