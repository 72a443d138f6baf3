// Tabulating a river cross-section of 500 ground points at 201 levels, the
// work done once per section edit so that the flow solver only looks up.
// Beside it: the bare painter-path clips of the same levels, the part the
// graphics library does. Goal: a tabulation under 50 ms.
#include "gvwnsection.h"

#include <QElapsedTimer>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// A natural-looking bed: a parabola 8 m deep over 499 m with ripples.
GvWNSection riverSection()
{
    GvWNSection s;
    QList<QPointF> line;
    for (int i = 0; i < 500; ++i) {
        const double x = i;
        line.append(QPointF(x, 100 + 8 * std::pow((x - 250) / 250, 2) + 0.4 * std::sin(0.35 * x)));
    }
    s.lines = {line};
    s.roughness = {0.03};
    return s;
}

double bareClips(const GvWNSection& s)
{
    const QList<QPointF>& line = s.lines.first();
    QPolygonF above(line.begin(), line.end());
    above << QPointF(line.last().x(), s.maxY + 1) << QPointF(line.first().x(), s.maxY + 1) << line.first();
    QPainterPath region;
    region.addPolygon(above);
    region.closeSubpath();
    double sink = 0;
    const double step = (s.top - s.bottom) / 200;
    for (int i = 0; i < 201; ++i) {
        const double H = s.bottom + std::max(i * step, step / 2);
        QPainterPath water;
        water.addRect(QRectF(QPointF(s.minX - 1, s.bottom - 1), QPointF(s.maxX + 1, H)));
        for (const QPolygonF& p : region.intersected(water).toSubpathPolygons())
            sink += p.size();
    }
    return sink;
}

} // namespace

int main()
{
    const int runs = 20;
    double best = 1e30, total = 0;
    GvWNSection s;
    for (int r = 0; r < runs; ++r) {
        s = riverSection();
        QElapsedTimer t;
        t.start();
        if (!GvWNSection::makeHydroParameterFuctions(&s)) {
            std::printf("the section could not be tabulated\n");
            return 1;
        }
        const double ms = t.nsecsElapsed() / 1e6;
        best = std::min(best, ms);
        total += ms;
    }
    double bareBest = 1e30, sink = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        sink += bareClips(s);
        bareBest = std::min(bareBest, t.nsecsElapsed() / 1e6);
    }
    std::printf("section of %lld points, %lld levels from %.3f to %.3f m\n",
                static_cast<long long>(s.lines.first().size()), static_cast<long long>(s.tableH2A.size()),
                s.bottom, s.top);
    std::printf("tabulation: best %.2f ms, mean %.2f ms over %d runs (goal < 50 ms)\n", best, total / runs, runs);
    std::printf("bare painter-path clips of the same levels: best %.2f ms (%g vertices)\n", bareBest,
                sink / runs);
    std::printf("area, width and conveyance at 104 m: %.2f m2, %.2f m, %.1f m3/s\n",
                GvWNSection::H2A(&s, 104), GvWNSection::H2B(&s, 104), GvWNSection::H2K0(&s, 104));
    return 0;
}
