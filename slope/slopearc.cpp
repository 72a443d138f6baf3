#include "slopearc.h"

#include "geotools.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const double twoPi = 2 * M_PI;

// Direction from the centre, clockwise from +x with y up, in [0, 2pi).
double clockwiseAngle(const QPointF& c, const QPointF& p)
{
    double a = std::atan2(-(p.y() - c.y()), p.x() - c.x());
    if (a < 0)
        a += twoPi;
    return a;
}

double distance(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

QList<QPointF> slopeArc::points(bool close)
{
    QList<QPointF> out;
    points(close, out);
    return out;
}

bool slopeArc::fit()
{
    // the crossing of the perpendicular bisectors of p1-p2 and p2-p3
    const QPointF a = p2 - p1;
    const QPointF b = p3 - p2;
    const double det = a.x() * b.y() - a.y() * b.x();
    const double scale = std::sqrt((a.x() * a.x() + a.y() * a.y()) * (b.x() * b.x() + b.y() * b.y()));
    if (!(std::fabs(det) > 1e-12 * scale))
        return false;   // parallel bisectors: the points lie on a line
    const QPointF m1 = (p1 + p2) / 2;
    const QPointF m2 = (p2 + p3) / 2;
    const double r1 = a.x() * m1.x() + a.y() * m1.y();
    const double r2 = b.x() * m2.x() + b.y() * m2.y();
    centre = QPointF((r1 * b.y() - r2 * a.y()) / det, (a.x() * r2 - b.x() * r1) / det);
    radius = distance(centre, p1);
    return true;
}

void slopeArc::points(bool close, QList<QPointF>& out)
{
    out.clear();
    // 1. centre and radius
    if (!fit())
        return;

    // 2. the swept interval: the one that holds p2
    const double a1 = clockwiseAngle(centre, p1);
    const double am = clockwiseAngle(centre, p2);
    const double a3 = clockwiseAngle(centre, p3);
    const double lo = qMin(a1, a3);
    const double hi = qMax(a1, a3);
    if ((am - hi) * (lo - am) > 0) {
        startAngle = lo;
        endAngle = hi;
    } else {
        startAngle = hi;
        endAngle = lo < hi ? lo + twoPi : lo;
    }

    // 3. the points, an odd count, each turned from the last by the step:
    // two sines and cosines per arc instead of two per point (a search
    // makes tens of thousands of arcs); the turns drift by some ulps over
    // the arc, far below any tolerance of the cut
    const int np = 2 * (segments / 2) + 1;
    out.reserve(np + 1);
    out.resize(np);
    const double step = np > 1 ? (endAngle - startAngle) / (np - 1) : 0.0;
    const double cs = std::cos(step), sn = std::sin(step);
    double c = std::cos(startAngle), s = std::sin(startAngle);
    QPointF* p = out.data();
    for (int k = 0; k < np; ++k) {
        p[k] = QPointF(centre.x() + radius * c, centre.y() - radius * s);
        const double turned = c * cs - s * sn;
        s = s * cs + c * sn;
        c = turned;
    }

    // 4. the ends exactly on the given points
    const auto squared = [](const QPointF& u, const QPointF& v) {
        return (u.x() - v.x()) * (u.x() - v.x()) + (u.y() - v.y()) * (u.y() - v.y());
    };
    if (squared(out.first(), p3) <= squared(out.first(), p1)) {
        out.first() = p3;
        out.last() = p1;
    } else {
        out.first() = p1;
        out.last() = p3;
    }
    if (close)
        out.append(out.first());
}

QPointF pointBelowChord(const QPointF& a, const QPointF& b, double t, double depth)
{
    double nx = 0, ny = 0;
    geotools::LNormalUnit(b.x() - a.x(), b.y() - a.y(), nx, ny);
    return a + t * (b - a) - depth * QPointF(nx, ny);
}

bool arcMeetsOnlyAtEnds(const QList<QPointF>& arc, const QList<QPointF>& boundary, QPointF centre, double radius)
{
    const qsizetype n = arc.size() - 1;   // the ends are arc[0] and arc[n]
    const double snap = geotools::snapDisp;
    if (n < 3 || boundary.size() < 2 || !(snap > 0) || !(radius > 0))
        return false;
    const QPointF* P = arc.constData();
    // ends that plineXpline would take for one meeting place
    if (geotools::DistanceF(P[0], P[n]) < snap)
        return false;
    // Beyond `clear` from a segment's line a point is on no part of it; a
    // crossing within `close` of an end is that end to plineXpline.
    const double clear = 1.01 * snap;
    const double close = 0.5 * snap;
    const auto length = [](QPointF a, QPointF b) {
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        return std::sqrt(dx * dx + dy * dy);
    };
    const double firstChord = length(P[0], P[1]);
    const double lastChord = length(P[n - 1], P[n]);

    // 1. the arc's box, widened by the tolerance
    double x0 = P[0].x(), x1 = x0, y0 = P[0].y(), y1 = y0;
    for (qsizetype i = 1; i <= n; ++i) {
        x0 = std::min(x0, P[i].x());
        x1 = std::max(x1, P[i].x());
        y0 = std::min(y0, P[i].y());
        y1 = std::max(y1, P[i].y());
    }
    x0 -= clear;
    x1 += clear;
    y0 -= clear;
    y1 += clear;
    const auto outside = [&](QPointF a, QPointF b) {
        return std::max(a.x(), b.x()) < x0 || std::min(a.x(), b.x()) > x1 || std::max(a.y(), b.y()) < y0
            || std::min(a.y(), b.y()) > y1;
    };

    // 2. every boundary segment near the arc: no point between the ends
    // near its line, no chord across the segment itself, and where an end
    // chord meets its line, that is the end
    bool firstOn = false, lastOn = false;
    thread_local std::vector<double> d;
    d.resize(size_t(n) + 1);
    for (qsizetype j = 0; j + 1 < boundary.size(); ++j) {
        const QPointF r = boundary.at(j), s = boundary.at(j + 1);
        if (outside(r, s))
            continue;
        const double len = length(r, s);
        if (!(len > 1e-9))
            return false;
        const double ux = (s.x() - r.x()) / len, uy = (s.y() - r.y()) / len;
        // the points' distances from the line, those between the ends clear of it
        bool bothSides = false;
        for (qsizetype i = 0; i <= n; ++i) {
            const double di = ux * (P[i].y() - r.y()) - uy * (P[i].x() - r.x());
            d[size_t(i)] = di;
            if (i == 0 || i == n)
                continue;
            if (!(std::abs(di) > clear))
                return false;
            bothSides = bothSides || (di > 0) != (d[1] > 0);
        }
        const auto chordClear = [&](qsizetype i) {
            const double da = d[size_t(i)], db = d[size_t(i) + 1];
            if ((da > 0) == (db > 0) && std::abs(da) > clear && std::abs(db) > clear)
                return true;   // wholly on one side of the line
            // where the chord's line meets the segment's line, along the segment
            const double t = da / (da - db);
            const QPointF x = P[i] + t * (P[i + 1] - P[i]);
            const double along = ux * (x.x() - r.x()) + uy * (x.y() - r.y());
            if (!(along >= -clear && along <= len + clear))
                return true;   // beside the segment
            // only an end chord may meet it, and there at its end
            return (i == 0 && std::abs(t) * firstChord < close) || (i == n - 1 && std::abs(1 - t) * lastChord < close);
        };
        // with all points between the ends on one side only the end chords can meet the line
        if (bothSides) {
            for (qsizetype i = 0; i < n; ++i)
                if (!chordClear(i))
                    return false;
        } else if (!chordClear(0) || !chordClear(n - 1)) {
            return false;
        }
        // an end is on the segment as plineXpline's own test finds it
        if (!firstOn && std::abs(d[0]) <= clear)
            firstOn = geotools::PointIsOnSeg(P[0], QLineF(r, s));
        if (!lastOn && std::abs(d[size_t(n)]) <= clear)
            lastOn = geotools::PointIsOnSeg(P[n], QLineF(r, s));
    }
    // both ends must be found as points of the arc on the boundary, so that
    // they are the meeting places plineXpline keeps
    if (!firstOn || !lastOn)
        return false;

    // 3. no boundary vertex near a chord, unless it is an end: the chords
    // lie between the circle and the circle through their middles
    const double chord = length(P[1], P[2]);
    if (!(chord < 2 * radius))
        return false;
    const double inner = std::sqrt(radius * radius - chord * chord / 4) * (1 - 1e-9) - clear;
    const double outer = radius * (1 + 1e-9) + clear;
    for (const QPointF& v : boundary) {
        if (outside(v, v))
            continue;
        const double rho = length(centre, v);
        if (rho > outer || rho < inner)
            continue;
        if (geotools::DistanceF(P[0], v) < snap || geotools::DistanceF(P[n], v) < snap)
            continue;
        return false;
    }
    return true;
}
