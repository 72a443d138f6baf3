// Read-only questions the slices, forces, search and report ask of the
// model, and the small helpers they share.
#include "gvslopedb.h"

#include "geotools.h"
#include "gvtextcodec.h"

#include <QPolygonF>

// Passes on the lookup's return code and gives the height through y; getYOnGround discards that
// code.
int GvSlopedb::getgroundY(double x, double& y) const
{
    return geotools::x2yOnPolyline1p(&groundLine, x, y);
}

double GvSlopedb::getYOnGround(double x) const
{
    double y = x;
    geotools::x2yOnPolyline1p(&groundLine, x, y);
    return y;
}

// Zones are tested in list order, so where polygons overlap the lowest index wins; -1 means the
// point is in none.
int GvSlopedb::getZoneId(double x, double y) const
{
    const QPointF p(x, y);
    for (int i = 0; i < zones.polygons.size(); ++i)
        if (QPolygonF(zones.polygons.at(i)).containsPoint(p, Qt::OddEvenFill))
            return i;
    return -1;
}

// Only exactly equal heights are merged here. Heights that differ by rounding all stay, and
// getVerticalLine thins them through crossingsAbove.
void GvSlopedb::getVerticalCrossings(double x, QList<double>* ys) const
{
    const double tol = 1e-5;
    ys->clear();
    // zone nodes on the vertical
    for (const QPointF& p : zonePoints)
        if (qAbs(x - p.x()) < tol && !ys->contains(p.y()))
            ys->append(p.y());
    // segments crossing the vertical strictly between their ends
    for (const GvSegment& s : zoneSegments) {
        const QPointF a = zonePoints.at(s.i1);
        const QPointF b = zonePoints.at(s.i2);
        // Skips vertical segments, which would divide by zero below, and segments that end on x,
        // whose nodes the first loop has taken.
        if (a.x() == b.x() || !((a.x() - x) * (b.x() - x) < 0))
            continue;
        const double y = a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
        if (!ys->contains(y))
            ys->append(y);
    }
    std::sort(ys->begin(), ys->end());
}

// Needs ascending crossings and room for count + 1 values in out, since y0 is stored first.
// Nearness is measured from the last height kept: with y0 = 0, the crossings 1, 1.000004 and
// 1.000012 give 0, 1, 1.000012.
qsizetype GvSlopedb::crossingsAbove(double y0, const double* crossings, qsizetype count, double* out)
{
    const double tol = 1e-5;
    qsizetype n = 0;
    out[n++] = y0;
    // ascending; of a run of near values the lower stays
    for (qsizetype k = 0; k < count; ++k)
        if (crossings[k] > y0 && !(crossings[k] - out[n - 1] < tol))
            out[n++] = crossings[k];
    return n;
}

void GvSlopedb::getVerticalLine(double x, double y0, QList<double>* ys) const
{
    // kept for its capacity: the columns of every trial surface ask
    thread_local QList<double> crossings;
    getVerticalCrossings(x, &crossings);
    // Room for the worst case, as crossingsAbove writes through a raw pointer; the next resize
    // trims to the count kept.
    ys->resize(crossings.size() + 1);
    ys->resize(crossingsAbove(y0, crossings.constData(), crossings.size(), ys->data()));
}

bool GvSlopedb::InSearchRangeNone(double x1, double x2) const
{
    for (const slopeSearchRange& r : noSearchRanges) {
        const bool in1 = (r.xMin - x1) * (x1 - r.xMax) > 0;
        const bool in2 = (r.xMin - x2) * (x2 - r.xMax) > 0;
        // Both ends must lie in the same range when noSearchInOut is set, otherwise one is enough.
        // For range 10 to 20, ends 15 and 25 match only with it unset. An end exactly on a limit
        // is outside.
        if (noSearchInOut ? (in1 && in2) : (in1 || in2))
            return true;
    }
    return false;
}

// Needs ascending xs and n of at least 1; beyond either end the end value holds.
double GvSlopedb::InterValue(int n, const double* xs, const double* ys, double x)
{
    if (x <= xs[0])
        return ys[0];
    for (int i = 0; i + 1 < n; ++i)
        if (xs[i] <= x && x <= xs[i + 1])
            return ys[i] + (ys[i + 1] - ys[i]) * (x - xs[i]) / (xs[i + 1] - xs[i]);
    return ys[n - 1];
}

// The line must not be empty. At a vertical step the earlier point wins: (0,1), (5,2), (5,3),
// (10,4) gives 2 at x = 5.
double GvSlopedb::InterValue(const QList<QPointF>& line, double x)
{
    if (x <= line.first().x())
        return line.first().y();
    for (qsizetype i = 0; i + 1 < line.size(); ++i) {
        const QPointF p = line.at(i);
        const QPointF q = line.at(i + 1);
        if (p.x() == q.x())
            continue;
        if (p.x() < x && x <= q.x())
            return p.y() + (q.y() - p.y()) * (x - p.x()) / (q.x() - p.x());
    }
    return line.last().y();
}

QString alignRight(const QString& text, int width)
{
    qsizetype columns = 0;
    for (const QChar c : text) {
        const QByteArray bytes = GvTextCodec::toGbk(QString(c));
        columns += (!bytes.isEmpty() && (uchar(bytes.at(0)) & 0x80)) ? 2 : 1;
    }
    QString out = text;
    if (columns < width)
        out.prepend(QString(width - columns, QLatin1Char(' ')));
    // Text that fills or exceeds the width still gets one leading space, so adjacent columns stay
    // apart.
    if (!out.startsWith(QLatin1Char(' ')))
        out.prepend(QLatin1Char(' '));
    return out;
}
