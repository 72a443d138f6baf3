// Read-only questions the slices, forces, search and report ask of the
// model, and the small helpers they share.
#include "gvslopedb.h"

#include "geotools.h"
#include "gvtextcodec.h"

#include <QPolygonF>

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

int GvSlopedb::getZoneId(double x, double y) const
{
    const QPointF p(x, y);
    for (int i = 0; i < zones.polygons.size(); ++i)
        if (QPolygonF(zones.polygons.at(i)).containsPoint(p, Qt::OddEvenFill))
            return i;
    return -1;
}

void GvSlopedb::getVerticalLine(double x, double y0, QList<double>* ys) const
{
    const double tol = 1e-5;
    // 1. the start height
    ys->clear();
    ys->append(y0);
    // 2. zone nodes on the vertical
    for (const QPointF& p : zonePoints)
        if (qAbs(x - p.x()) < tol && p.y() > y0 && !ys->contains(p.y()))
            ys->append(p.y());
    // 3. segments crossing the vertical strictly between their ends
    for (const GvSegment& s : zoneSegments) {
        const QPointF a = zonePoints.at(s.i1);
        const QPointF b = zonePoints.at(s.i2);
        if (a.x() == b.x() || !((a.x() - x) * (b.x() - x) < 0))
            continue;
        const double y = a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
        if (y > y0 && !ys->contains(y))
            ys->append(y);
    }
    // 4. ascending
    std::sort(ys->begin(), ys->end());
    // 5. merge near duplicates, keeping the lower
    for (qsizetype i = 1; i < ys->size();) {
        if (ys->at(i) - ys->at(i - 1) < tol)
            ys->removeAt(i);
        else
            ++i;
    }
}

bool GvSlopedb::InSearchRangeNone(double x1, double x2) const
{
    for (const slopeSearchRange& r : noSearchRanges) {
        const bool in1 = (r.xMin - x1) * (x1 - r.xMax) > 0;
        const bool in2 = (r.xMin - x2) * (x2 - r.xMax) > 0;
        if (noSearchInOut ? (in1 && in2) : (in1 || in2))
            return true;
    }
    return false;
}

double GvSlopedb::InterValue(int n, const double* xs, const double* ys, double x)
{
    if (x <= xs[0])
        return ys[0];
    for (int i = 0; i + 1 < n; ++i)
        if (xs[i] <= x && x <= xs[i + 1])
            return ys[i] + (ys[i + 1] - ys[i]) * (x - xs[i]) / (xs[i + 1] - xs[i]);
    return ys[n - 1];
}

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

double rangesOverlap(double aTop, double aBottom, double bTop, double bBottom, double* mid)
{
    const double top = qMin(aTop, bTop);
    const double bottom = qMax(aBottom, bBottom);
    *mid = (top + bottom) / 2;
    return top - bottom >= 0 ? top - bottom : 0.0;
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
    if (!out.startsWith(QLatin1Char(' ')))
        out.prepend(QLatin1Char(' '));
    return out;
}
