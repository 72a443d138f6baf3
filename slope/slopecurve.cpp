/*
 * Evaluates a cubic in Lagrange form at equal parameter steps; the by-value overload delegates to
 * the one that fills the caller's list.
 */
#include "slopecurve.h"

QList<QPointF> slopeCurve::points(bool close) const
{
    QList<QPointF> out;
    points(close, out);
    return out;
}

void slopeCurve::points(bool close, QList<QPointF>& out) const
{
    out.clear();
    if (count < 1)
        return;
    out.reserve(count + 1);
    for (int k = 0; k < count; ++k) {
        // Lagrange weights of the nodes -3, -1, 1, 3
        const double u = count > 1 ? -3 + k * 6.0 / (count - 1) : -3;
        // Each weight is 1 at its own node and 0 at the others: four points give p1 to p4 exactly.
        const double w1 = (u + 1) * (u - 1) * (u - 3) / -48;
        const double w2 = (u + 3) * (u - 1) * (u - 3) / 16;
        const double w3 = (u + 3) * (u + 1) * (u - 3) / -16;
        const double w4 = (u + 3) * (u + 1) * (u - 1) / 48;
        out.append(w1 * p1 + w2 * p2 + w3 * p3 + w4 * p4);
    }
    if (close)
        out.append(out.first());
}
