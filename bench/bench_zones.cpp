// Zone building on an N x N grid of unit squares, every square side drawn
// as a line of its own: prints the segments, the zones and the time taken.
#include "geotools.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {

QList<QVector<QPointF>> gridLines(int n)
{
    QList<QVector<QPointF>> lines;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i < n; ++i)
            lines.append({QPointF(i, j), QPointF(i + 1, j)});
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j < n; ++j)
            lines.append({QPointF(i, j), QPointF(i, j + 1)});
    return lines;
}

} // namespace

int main()
{
    std::printf("%6s %10s %10s %10s %12s %12s\n", "N", "points", "segments", "zones", "graph ms", "total ms");
    for (int n : {10, 30, 100}) {
        const QList<QVector<QPointF>> lines = gridLines(n);
        geotools::SnapDispScope snap(0.0001);   // the editor's make-zones distance
        QElapsedTimer timer;
        timer.start();
        QList<QPointF> points;
        QList<GvSegment> segments;
        geotools::toPointsSegmentsAddXpoints(&lines, &points, &segments);
        const double graphMs = timer.nsecsElapsed() / 1e6;
        QList<QList<int>> zones;
        geotools::makezones(&points, &segments, &zones);
        const double totalMs = timer.nsecsElapsed() / 1e6;
        std::printf("%6d %10lld %10lld %10lld %12.1f %12.1f\n", n, (long long)points.size(),
                    (long long)segments.size(), (long long)zones.size(), graphMs, totalMs);
        if (zones.size() != qsizetype(n) * n + 1)
            std::printf("       expected %d zones (the squares and the outline)\n", n * n + 1);
    }
    return 0;
}
