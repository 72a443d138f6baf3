#include "gvwnsection.h"

#include "geotools.h"
#include "segmentlinker.h"

#include <QHash>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <vector>

double GvWNSection::minh = 0.1;

namespace {

constexpr double g = 9.8;                 // m/s2
constexpr double nothingFound = 0.0001;   // area and conveyance of a missing row

// Finds which ground lines hold a point: the lines' segments sorted into
// buckets along x, so that an edge of a wet zone is tested against the few
// segments near it instead of every segment of every line.
class GroundIndex
{
public:
    explicit GroundIndex(const GvWNSection* s) : m_lines(s->lines)
    {
        // Segments reach a bucket with the point-on-segment tolerance on
        // either side, so that a bucket holds every segment that can hold
        // a point of it.
        const double tol = 2 * std::max(geotools::snapDisp, 1e-9);
        std::vector<Seg> segs;
        for (qsizetype k = 0; k < m_lines.size(); ++k) {
            const QList<QPointF>& line = m_lines.at(k);
            for (qsizetype j = 0; j + 1 < line.size(); ++j) {
                const QLineF seg(line.at(j), line.at(j + 1));
                if (seg.length() == 0)
                    continue;
                segs.push_back({int(k), seg});
            }
        }
        m_x0 = s->minX - 1;
        const double x1 = s->maxX + 1;
        const int n = int(std::clamp<size_t>(segs.size(), 1, 4096));
        m_width = (x1 - m_x0) / n;
        if (!(m_width > 0) || !std::isfinite(m_width))
            m_width = 1;
        m_buckets.resize(n);
        for (const Seg& sg : segs) {
            const double lo = std::min(sg.seg.x1(), sg.seg.x2()) - tol;
            const double hi = std::max(sg.seg.x1(), sg.seg.x2()) + tol;
            for (int b = bucket(lo); b <= bucket(hi); ++b)
                m_buckets[b].push_back(sg);
        }
    }

    // Marks in `on` each line that holds p.
    void linesAt(QPointF p, std::vector<char>& on) const
    {
        on.assign(m_lines.size(), 0);
        for (const Seg& sg : m_buckets[bucket(p.x())]) {
            if (!on[sg.line] && geotools::PointIsOnSeg(p, sg.seg))
                on[sg.line] = 1;
        }
    }

private:
    struct Seg {
        int line;
        QLineF seg;
    };

    int bucket(double x) const
    {
        const double b = std::floor((x - m_x0) / m_width);
        if (!(b >= 0))
            return 0;
        return int(std::min<double>(b, double(m_buckets.size() - 1)));
    }

    const QList<QList<QPointF>>& m_lines;
    double m_x0 = 0;
    double m_width = 1;
    std::vector<std::vector<Seg>> m_buckets;
};

// The wet regions of one clipped ring, each a closed point list. The clip
// keeps pools that the water line separates as one ring whose surface edges
// run over each other (out along the surface of one pool, back over the
// ridge between them); counted as they stand, the surface width would hold
// the ridge twice and the pools would share one hydraulic radius. The
// surface edges are cut at every vertex on the water line, edges that run
// over each other in opposite directions cancel, and what remains is walked
// into separate rings.
QList<QList<QPointF>> wetRings(const QPolygonF& poly, double H)
{
    // 1. Vertices, with those on the water line put exactly on it.
    QList<QPointF> v(poly.begin(), poly.end());
    if (v.size() > 1 && v.first() == v.last())
        v.removeLast();
    if (v.size() < 3)
        return {};
    QList<double> xs;
    for (QPointF& p : v) {
        if (std::fabs(p.y() - H) < 1e-9) {
            p.setY(H);
            xs.append(p.x());
        }
    }
    const auto closed = [](QList<QPointF> ring) {
        ring.append(ring.first());
        return ring;
    };
    if (xs.size() < 3)
        return {closed(v)};
    std::sort(xs.begin(), xs.end());

    // 2. Edges, the surface edges cut at the water-line vertices.
    struct Edge {
        QPointF a, b;
        bool gone = false;
    };
    std::vector<Edge> edges;
    std::vector<size_t> surface;
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QPointF a = v.at(i), b = v.at((i + 1) % v.size());
        if (a == b)
            continue;
        if (a.y() != H || b.y() != H) {
            edges.push_back({a, b});
            continue;
        }
        QList<double> cuts;
        for (double x : std::as_const(xs)) {
            if (x > std::min(a.x(), b.x()) && x < std::max(a.x(), b.x()))
                cuts.append(x);
        }
        if (a.x() > b.x())
            std::reverse(cuts.begin(), cuts.end());
        QPointF from = a;
        for (double x : std::as_const(cuts)) {
            surface.push_back(edges.size());
            edges.push_back({from, QPointF(x, H)});
            from = QPointF(x, H);
        }
        surface.push_back(edges.size());
        edges.push_back({from, b});
    }

    // 3. Surface edges that run over each other cancel.
    using Key = QPair<double, double>;
    QHash<Key, std::vector<size_t>> byEnds;
    for (size_t i : surface)
        byEnds[Key(edges[i].a.x(), edges[i].b.x())].push_back(i);
    bool cancelled = false;
    for (size_t i : surface) {
        Edge& e = edges[i];
        if (e.gone)
            continue;
        const auto back = byEnds.constFind(Key(e.b.x(), e.a.x()));
        if (back == byEnds.constEnd())
            continue;
        for (size_t j : *back) {
            if (!edges[j].gone) {
                e.gone = edges[j].gone = true;
                cancelled = true;
                break;
            }
        }
    }
    if (!cancelled)
        return {closed(v)};

    // 4. Walk what remains into rings.
    QHash<Key, std::vector<size_t>> byStart;
    for (size_t i = 0; i < edges.size(); ++i) {
        if (!edges[i].gone)
            byStart[Key(edges[i].a.x(), edges[i].a.y())].push_back(i);
    }
    const auto nextFrom = [&](QPointF p) -> Edge* {
        auto it = byStart.find(Key(p.x(), p.y()));
        if (it == byStart.end())
            return nullptr;
        for (size_t i : *it) {
            if (!edges[i].gone)
                return &edges[i];
        }
        return nullptr;
    };
    QList<QList<QPointF>> rings;
    for (size_t start = 0; start < edges.size(); ++start) {
        if (edges[start].gone)
            continue;
        QList<QPointF> ring{edges[start].a};
        edges[start].gone = true;
        QPointF at = edges[start].b;
        while (at != ring.first()) {
            ring.append(at);
            Edge* next = nextFrom(at);
            if (!next)
                break;
            next->gone = true;
            at = next->b;
        }
        if (ring.size() >= 3)
            rings.append(closed(ring));
    }
    return rings;
}

// The table's value at x; `fallback` when the table has none there.
double lookup(const QList<QPointF>& table, double x, double fallback)
{
    if (table.isEmpty())
        return fallback;
    double y = fallback;
    if (geotools::x2yOnPolyline1p(&table, x, y) == 0)
        return fallback;
    return y;
}

// The interval of a table of rising levels that holds x, found by halving
// (the flow solver reads every node several times per iteration): i with
// the rows i - 1 and i around x, 0 at or before the first row, n at or
// beyond the last; -1 when the table has fewer than two rows or its rows
// do not rise.
qsizetype levelInterval(const QList<QPointF>& table, double x)
{
    const qsizetype n = table.size();
    if (n < 2 || !(table.last().x() > table.first().x()))
        return -1;
    if (x <= table.first().x())
        return 0;
    if (x >= table.last().x())
        return n;
    // Level rows stand almost evenly: start where an even spacing puts x,
    // and halve only when the rows are not where it says.
    const double t = (x - table.first().x()) / (table.last().x() - table.first().x());
    qsizetype i = std::clamp<qsizetype>(qsizetype(t * double(n - 1)) + 1, 1, n - 1);
    for (int walk = 0; walk < 4; ++walk) {
        if (table.at(i - 1).x() > x && i > 1)
            --i;
        else if (table.at(i).x() <= x && i < n - 1)
            ++i;
    }
    if (table.at(i - 1).x() > x || table.at(i).x() <= x) {
        const auto above = std::upper_bound(table.cbegin(), table.cend(), x,
                                            [](double v, const QPointF& p) { return v < p.x(); });
        i = std::clamp<qsizetype>(above - table.cbegin(), 1, n - 1);
    }
    if (!(table.at(i - 1).x() <= x && x < table.at(i).x()))
        return -1;   // rows out of order
    return i;
}

// A table's value at x and its slope per unit of x, both from one interval.
struct Read {
    double v = 0;
    double slope = 0;
};

// The value at x in the interval i of levelInterval: flat beyond the ends,
// a row's own value within 1e-5 of it, linear between rows; the slope is
// the interval's.
Read readInterval(const QList<QPointF>& table, qsizetype i, double x, double fallback)
{
    const qsizetype n = table.size();
    if (i < 0)
        return {lookup(table, x, fallback), 0};
    if (i == 0)
        return {table.first().y(), 0};
    if (i >= n)
        return {table.last().y(), 0};
    const QPointF a = table.at(i - 1), b = table.at(i);
    const double slope = (b.y() - a.y()) / (b.x() - a.x());
    if (std::fabs(a.x() - x) < 1e-5)
        return {a.y(), slope};
    if (std::fabs(b.x() - x) < 1e-5)
        return {b.y(), slope};
    return {a.y() + (x - a.x()) * slope, slope};
}

// The same table read where `levels`, a table of the same rows, found the
// interval i; a table of other rows (a damaged file) is searched afresh.
Read readLevel(const QList<QPointF>& table, const QList<QPointF>& levels, qsizetype i, double x, double fallback)
{
    const bool same = &table == &levels
                      || (table.size() == levels.size() && i > 0 && i < table.size()
                          && table.at(i - 1).x() == levels.at(i - 1).x() && table.at(i).x() == levels.at(i).x());
    return readInterval(table, same ? i : levelInterval(table, x), x, fallback);
}

double levelRowLookup(const QList<QPointF>& table, double x, double fallback)
{
    return readInterval(table, levelInterval(table, x), x, fallback).v;
}

// Above its last row a section goes on with vertical walls at the ends of
// that row's water surface: the width stays, the area grows by it, each
// wall adds its height to the wetted perimeter, and the conveyances grow as
// A R^(2/3) does at the row's mean roughness.
struct Walls {
    bool above = false;
    double height = 0;                // above the last row (m)
    double A = 0, B = 0, X = 0;
    double growth = 1, dGrowth = 0;   // (A / A0)^(5/3) (X0 / X)^(2/3) and its slope
};

Walls walls(const GvWNSection* s, double H)
{
    Walls w;
    if (s->tableH2A.isEmpty() || !(H > s->tableH2A.last().x()))
        return w;
    w.above = true;
    w.height = H - s->tableH2A.last().x();
    const double A0 = s->tableH2A.last().y();
    const double B0 = s->tableH2B.isEmpty() ? 0 : std::max(s->tableH2B.last().y(), 0.0);
    const double X0 = s->tableH2X.isEmpty() ? 0 : s->tableH2X.last().y();
    w.A = A0 + B0 * w.height;
    w.B = B0;
    w.X = X0 + 2 * w.height;
    if (A0 > 0 && X0 > 0) {
        w.growth = std::pow(w.A / A0, 5.0 / 3.0) * std::pow(X0 / w.X, 2.0 / 3.0);
        w.dGrowth = w.growth * (5.0 / 3.0 * B0 / w.A - 4.0 / 3.0 / w.X);
    }
    return w;
}

// The lookups' common rule: above the last row the walls; otherwise the row
// at H, raised to the minimum depth where `clamped`.
double levelLookup(const GvWNSection* s, const QList<QPointF>& table, double H, bool clamped,
                   double fallback)
{
    if (clamped)
        H = std::max(H, s->bottom + GvWNSection::minh);
    return levelRowLookup(table, H, fallback);
}

} // namespace

void GvWNSection::makeMinMax(GvWNSection* s)
{
    s->bottom = 1e30;
    s->maxY = -1e30;
    s->minX = 1e30;
    s->maxX = -1e30;
    for (const QList<QPointF>& line : s->lines) {
        if (line.isEmpty())
            continue;
        s->bottom = std::min(s->bottom, geotools::minY(line));
        s->maxY = std::max(s->maxY, geotools::maxY(line));
        s->minX = std::min(s->minX, geotools::minX(line));
        s->maxX = std::max(s->maxX, geotools::maxX(line));
    }
}

void GvWNSection::link(GvWNSection* s)
{
    // 1. Link every segment of every line.
    segmentlinker linker(1);
    for (const QList<QPointF>& line : s->lines) {
        for (qsizetype j = 0; j + 1 < line.size(); ++j)
            linker.addsegment(line.at(j), line.at(j + 1), 0);
    }
    linker.link();

    // 2. Only one linked line replaces the outline.
    if (linker.countoflinkedLine() == 1) {
        QList<QPointF> linked;
        int group = 0;
        linker.getLinkedLine(0, &linked, group);
        s->outline = linked;
    }
    if (s->outline.size() < 3)
        return;

    // 3. Left to right; closed outlines hold water to their top, open ones
    //    to the lower bank.
    if (s->outline.last().x() < s->outline.first().x())
        std::reverse(s->outline.begin(), s->outline.end());
    const QPointF first = s->outline.first(), last = s->outline.last();
    if (std::fabs(first.x() - last.x()) <= 1e-12 && std::fabs(first.y() - last.y()) <= 1e-12) {
        s->top = geotools::maxY(s->outline);
        s->kind = QStringLiteral("O");
    } else {
        s->top = std::min(first.y(), last.y());
        s->kind = QStringLiteral("U");
    }
}

bool GvWNSection::checkLines(GvWNSection* s)
{
    if (s->kind == QLatin1String("O"))
        return true;
    geotools::xDirection(&s->outline);
    // An open outline may not run back in x by more than 1 % of a segment.
    for (qsizetype i = 0; i + 1 < s->outline.size(); ++i) {
        const QLineF seg(s->outline.at(i), s->outline.at(i + 1));
        const double L = seg.length();
        if (L > 0 && -seg.dx() / L > 0.01)
            return false;
    }
    return true;
}

QList<QList<QPointF>> GvWNSection::makeZone(const GvWNSection* s, double H)
{
    QList<QList<QPointF>> zones;
    // 1. The water: everything below H.
    QPainterPath water;
    water.addPolygon(QPolygonF({QPointF(s->minX - 1, s->bottom - 1), QPointF(s->maxX + 1, s->bottom - 1),
                                QPointF(s->maxX + 1, H), QPointF(s->minX - 1, H),
                                QPointF(s->minX - 1, s->bottom - 1)}));
    water.closeSubpath();

    // 2. Closed section: the water inside the outline.
    if (s->kind == QLatin1String("O")) {
        QPolygonF ring(s->outline.begin(), s->outline.end());
        ring.append(s->outline.first());
        QPainterPath inside;
        inside.addPolygon(ring);
        inside.closeSubpath();
        for (const QPolygonF& poly : inside.intersected(water).toSubpathPolygons())
            zones.append(wetRings(poly, H));
        return zones;
    }

    // 3. Open section: the water above each ground line.
    for (const QList<QPointF>& line : s->lines) {
        if (line.size() < 2)
            continue;
        QPolygonF above(line.begin(), line.end());
        above << QPointF(line.last().x(), s->maxY + 1) << QPointF(line.first().x(), s->maxY + 1)
              << line.first();
        QPainterPath region;
        region.addPolygon(above);
        region.closeSubpath();
        for (const QPolygonF& poly : region.intersected(water).toSubpathPolygons()) {
            for (const QList<QPointF>& ring : wetRings(poly, H)) {
                if (geotools::PolygonArea(&ring) != 0)
                    zones.append(ring);
            }
        }
    }
    return zones;
}

HydroParameter GvWNSection::makeHydroParameter(const GvWNSection* s, double H)
{
    HydroParameter p;
    const QList<QList<QPointF>> zones = makeZone(s, H);
    const GroundIndex ground(s);
    std::vector<char> on;

    // 1. Area, wetted perimeter and roughness-weighted perimeter per zone;
    //    surface width from the edges at the water level.
    double A = 0, chi = 0, B = 0;
    double wetA = 0, sumAn = 0, K0 = 0;
    for (const QList<QPointF>& zone : zones) {
        const double Ai = std::fabs(geotools::PolygonArea(&zone));
        double chiI = 0, sI = 0;
        for (qsizetype j = 0; j + 1 < zone.size(); ++j) {
            const QLineF edge(zone.at(j), zone.at(j + 1));
            const double len = edge.length();
            const QPointF mid = edge.center();
            if (std::fabs(mid.y() - H) < 1e-5)
                B += len;
            ground.linesAt(mid, on);
            for (size_t k = 0; k < on.size(); ++k) {
                if (!on[k])
                    continue;
                chiI += len;
                sI += len * s->roughness.at(qsizetype(k));
            }
        }
        A += Ai;
        chi += chiI;
        // A zone that touches no ground line has no roughness of its own: it
        // adds area and width, not conveyance, and the mean roughness is
        // that of the zones that touch ground.
        if (chiI != 0 && Ai != 0) {
            const double nI = sI / chiI;
            wetA += Ai;
            sumAn += Ai * nI;
            K0 += Ai * std::pow(Ai / chiI, 2.0 / 3.0) / nI;
        }
    }

    // 2. A level without area or wetted perimeter cannot be tabulated.
    if (chi == 0 || A == 0 || wetA == 0) {
        p.error = 1;
        p.message = QStringLiteral("过水断面面积为0,");
        return p;
    }
    p.A = A;
    p.B = B;
    p.X = chi;
    p.R = A / chi;
    p.n = sumAn / wetA;
    p.K0 = K0;
    p.A3B = B > 0 ? A * A * A / B : 1e30;
    p.K1 = std::pow(p.R, 2.0 / 3.0) * A / p.n;
    return p;
}

bool GvWNSection::makeHydroParameterFuctions(GvWNSection* s)
{
    // 1. Start afresh.
    for (QList<QPointF>* t : {&s->tableH2A, &s->tableH2B, &s->tableH2K0, &s->tableQ2Hk, &s->tableH2X,
                              &s->tableH2R, &s->tableH2n, &s->tableH2K1})
        t->clear();
    makeMinMax(s);
    link(s);

    // 2. One outline without overhang, and a positive roughness per line
    //    (the conveyance divides by it).
    if (s->outline.size() < 3 || !checkLines(s))
        return false;
    if (s->roughness.size() < s->lines.size())
        return false;
    for (qsizetype k = 0; k < s->lines.size(); ++k) {
        if (!(s->roughness.at(k) > 0) || !std::isfinite(s->roughness.at(k)))
            return false;
    }

    // 3. The height range.
    const double range = s->top - s->bottom;
    if (!(range >= minRange))
        return false;
    const double step = range / (tableRows - 1);
    const bool closed = s->kind == QLatin1String("O");

    // 4. One row per level; the first half a step above the bottom, and a
    //    closed section's last half a step below its top.
    for (int i = 0; i < tableRows; ++i) {
        double H = s->bottom + i * step;
        if (H >= s->top && closed)
            H = s->top - step / 2;
        if (i == 0)
            H = s->bottom + step / 2;
        const HydroParameter p = makeHydroParameter(s, H);
        if (p.error != 0)
            return false;
        s->tableH2A.append(QPointF(H, p.A));
        s->tableH2K0.append(QPointF(H, p.K0));
        s->tableH2B.append(QPointF(H, p.B));
        s->tableQ2Hk.append(QPointF(p.A3B, H));
        s->tableH2R.append(QPointF(H, p.R));
        s->tableH2n.append(QPointF(H, p.n));
        s->tableH2X.append(QPointF(H, p.X));
        s->tableH2K1.append(QPointF(H, p.K1));
    }

    // 5. The solver needs conveyance that never falls with rising level.
    for (qsizetype i = 1; i < s->tableH2K0.size(); ++i) {
        if (s->tableH2K0.at(i - 1).y() > s->tableH2K0.at(i).y())
            s->tableH2K0[i].setY(s->tableH2K0.at(i - 1).y());
    }
    return true;
}

namespace {

double lastRow(const QList<QPointF>& table, double fallback)
{
    return table.isEmpty() ? fallback : table.last().y();
}

} // namespace

double GvWNSection::H2A(const GvWNSection* s, double H)
{
    const Walls w = walls(s, H);
    if (w.above)
        return w.A;
    return levelLookup(s, s->tableH2A, H, true, nothingFound);
}

double GvWNSection::H2K0(const GvWNSection* s, double H)
{
    // Never falling: a closed section's narrow crown adds perimeter faster
    // than area.
    const Walls w = walls(s, H);
    if (w.above)
        return lastRow(s->tableH2K0, nothingFound) * std::max(w.growth, 1.0);
    return levelLookup(s, s->tableH2K0, H, true, nothingFound);
}

double GvWNSection::H2K1(const GvWNSection* s, double H)
{
    const Walls w = walls(s, H);
    if (w.above)
        return lastRow(s->tableH2K1, nothingFound) * w.growth;
    return levelLookup(s, s->tableH2K1, H, false, nothingFound);
}

double GvWNSection::H2B(const GvWNSection* s, double H)
{
    const Walls w = walls(s, H);
    if (w.above)
        return lastRow(s->tableH2B, 0);
    return levelLookup(s, s->tableH2B, H, false, 0);
}

double GvWNSection::H2X(const GvWNSection* s, double H)
{
    const Walls w = walls(s, H);
    if (w.above)
        return s->tableH2X.isEmpty() ? 0 : s->tableH2X.last().y() + 2 * w.height;
    return levelLookup(s, s->tableH2X, H, false, 0);
}

double GvWNSection::H2n(const GvWNSection* s, double H)
{
    if (walls(s, H).above)
        return lastRow(s->tableH2n, 0);
    return levelLookup(s, s->tableH2n, H, false, 0);
}

GvWNSection::LevelHydraulics GvWNSection::hydraulicsAt(const GvWNSection* s, double H)
{
    // H2A, H2K0 and H2B at H, each with its slope, from one search of the
    // levels: the tables share their rows.
    LevelHydraulics h;
    const Walls w = walls(s, H);
    if (w.above) {
        const double K0 = lastRow(s->tableH2K0, nothingFound);
        h.A = w.A;
        h.dA = w.B;
        h.B = lastRow(s->tableH2B, 0);
        h.K = K0 * std::max(w.growth, 1.0);
        h.dK = w.growth > 1 ? K0 * w.dGrowth : 0;
        return h;
    }
    const double floor = s->bottom + minh;
    const bool raised = H < floor;   // area and conveyance read at the floor
    const double Hc = raised ? floor : H;
    const qsizetype i = levelInterval(s->tableH2A, Hc);
    const Read a = readInterval(s->tableH2A, i, Hc, nothingFound);
    const Read k = readLevel(s->tableH2K0, s->tableH2A, i, Hc, nothingFound);
    const Read b = raised ? readInterval(s->tableH2B, levelInterval(s->tableH2B, H), H, 0)
                          : readLevel(s->tableH2B, s->tableH2A, i, H, 0);
    h.A = a.v;
    h.K = k.v;
    h.B = b.v;
    h.dA = raised ? 0 : a.slope;
    h.dK = raised ? 0 : k.slope;
    h.dB = b.slope;
    return h;
}

double GvWNSection::Q2Hk(const GvWNSection* s, double Q)
{
    // Beyond the last row the walls hold A^3 / B = Q^2 / g at
    // A = (Q^2 B / g)^(1/3).
    const double target = Q * Q / g;
    const QList<QPointF>& t = s->tableQ2Hk;
    if (levelInterval(t, target) == t.size() && !s->tableH2A.isEmpty() && !s->tableH2B.isEmpty()) {
        const double A0 = s->tableH2A.last().y(), B0 = s->tableH2B.last().y();
        if (B0 > 0) {
            const double A = std::cbrt(target * B0);
            if (A > A0)
                return s->tableH2A.last().x() + (A - A0) / B0;
        }
    }
    return levelRowLookup(t, target, s->bottom);
}

double GvWNSection::DH2DA(const GvWNSection* s, double H1, double H2)
{
    return H2A(s, H2) - H2A(s, H1);
}

double GvWNSection::DH2DB(const GvWNSection* s, double H1, double H2)
{
    return H2B(s, H2) - H2B(s, H1);
}

double GvWNSection::DH2DK(const GvWNSection* s, double H1, double H2)
{
    return H2K0(s, H2) - H2K0(s, H1);
}
