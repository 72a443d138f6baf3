#include "gvmesherserversafe.h"

#include "geotools.h"
#include "gvmeshzones.h"
#include "nggeofiledata.h"

#include <QPolygonF>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// An edge of the graph lies on a chain segment when both its ends are this
// close to it: chain points merge up to 0.001 apart and split points stand
// up to the snapping distance off (m).
constexpr double onChain = 1e-3 + 2 * GvMesherServerSafe::snapDistance;
// ... and when it runs within about 6 degrees of the segment's direction.
constexpr double alongSlope = 0.1;

// One zone or line of the description that takes part in the graph.
struct Chain
{
    int entry = 0;
    int kind = GvMeshZones::Zone;
    bool anticlockwise = true;   // zones: the interior lies left of the walking direction
    double area = 0;             // zones: absolute area
    QPolygonF polygon;           // zones: the closed outline
};

struct ChainSegment
{
    int chain = 0;
    QPointF p;
    QPointF q;
};

// Lists of ids over a square grid of at most 512 x 512 cells covering a box;
// points outside the box fall into the border cells. Candidates found here
// are always tested exactly afterwards.
class Buckets
{
public:
    Buckets(double xmin, double ymin, double xmax, double ymax, int cellsPerSide)
        : m_n(std::clamp(cellsPerSide, 1, 512))
        , m_x0(xmin)
        , m_y0(ymin)
    {
        const double w = std::max(xmax - xmin, ymax - ymin);
        m_h = w > 0 ? w / m_n : 1;
        m_cells.resize(size_t(m_n) * m_n);
    }

    double cellSize() const { return m_h; }

    void insertBox(double x1, double y1, double x2, double y2, int id)
    {
        const int i0 = cell(std::min(x1, x2), m_x0), i1 = cell(std::max(x1, x2), m_x0);
        const int j0 = cell(std::min(y1, y2), m_y0), j1 = cell(std::max(y1, y2), m_y0);
        for (int j = j0; j <= j1; ++j) {
            for (int i = i0; i <= i1; ++i) {
                std::vector<int>& ids = m_cells[size_t(j) * m_n + i];
                if (ids.empty() || ids.back() != id)   // one id goes in piece by piece
                    ids.push_back(id);
            }
        }
    }

    // Every cell within `margin` of the segment, walked in pieces no longer
    // than a cell.
    void insertSegment(QPointF a, QPointF b, double margin, int id)
    {
        const QPointF d = b - a;
        const double len = std::hypot(d.x(), d.y());
        const int pieces = std::max(1, int(std::ceil(len / m_h)));
        for (int k = 0; k < pieces; ++k) {
            const QPointF p0 = a + d * (double(k) / pieces);
            const QPointF p1 = k + 1 == pieces ? b : a + d * (double(k + 1) / pieces);
            insertBox(std::min(p0.x(), p1.x()) - margin, std::min(p0.y(), p1.y()) - margin,
                      std::max(p0.x(), p1.x()) + margin, std::max(p0.y(), p1.y()) + margin, id);
        }
    }

    const std::vector<int>& at(QPointF p) const
    {
        return m_cells[size_t(cell(p.y(), m_y0)) * m_n + cell(p.x(), m_x0)];
    }

private:
    int cell(double v, double origin) const
    {
        const double c = std::floor((v - origin) / m_h);
        return c < 0 ? 0 : c >= m_n ? m_n - 1 : int(c);
    }

    int m_n;
    double m_x0;
    double m_y0;
    double m_h = 1;
    std::vector<std::vector<int>> m_cells;
};

double dot(QPointF a, QPointF b) { return a.x() * b.x() + a.y() * b.y(); }
double cross(QPointF a, QPointF b) { return a.x() * b.y() - a.y() * b.x(); }

// Whether the edge a-b lies on the segment p-q: both ends near it, within
// its length, and running along it.
bool liesOn(QPointF a, QPointF b, QPointF p, QPointF q)
{
    const QPointF pq = q - p;
    const double len = std::hypot(pq.x(), pq.y());
    if (!(len > 0))
        return false;
    const QPointF u = pq / len;
    for (const QPointF& x : {a, b}) {
        const QPointF d = x - p;
        const double t = dot(d, u);
        if (std::fabs(cross(u, d)) > onChain || t < -onChain || t > len + onChain)
            return false;
    }
    const QPointF ab = b - a;
    return std::fabs(cross(u, ab)) <= alongSlope * std::fabs(dot(u, ab));
}

// Local size of an entry: reference size x size factor, 0 when that is not
// a positive finite length.
double entrySize(const GvMeshZones& zones, int entry)
{
    const double s = zones.refSize * zones.sizeFactors.at(entry);
    return std::isfinite(s) && s > 0 ? s : 0;
}

void keepSmaller(double& current, double candidate)
{
    if (candidate > 0 && (current == 0 || candidate < current))
        current = candidate;
}

} // namespace

int GvMesherServerSafe::zones2geoData(QByteArray zoneData, QByteArray& geoData, qint64 maxZoneBytes)
{
    GvMeshZones zones;
    if (!zoneData.isEmpty()) {
        // The compressed form states its plain length first (4 bytes,
        // big-endian): a length over the cap is refused before anything
        // is inflated.
        if (zoneData.size() >= 4 && qint64(qFromBigEndian<quint32>(zoneData.constData())) > maxZoneBytes)
            return TooLarge;
        if (!zones.fromByteArray(zoneData, maxZoneBytes))
            return NotZones;
    }
    NgGeoFileData geo;
    const int n = zones2geo(zones, geo);
    if (n < 0)
        return n;
    geoData = geo.toByteArray();
    return n;
}

int GvMesherServerSafe::zones2geo(const GvMeshZones& zones, NgGeoFileData& geo)
{
    // 1. Every coordinate finite and near the origin.
    for (const QVector<QPointF>& outline : zones.outlines)
        for (const QPointF& p : outline)
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || std::fabs(p.x()) >= farCoordinate
                || std::fabs(p.y()) >= farCoordinate)
                return FarFromOrigin;
    geo.clear();

    // 2. Chains: zones closed, lines open; entries of no known kind and
    // zones without area are left out.
    const int entries = int(std::min({zones.outlines.size(), zones.sizeFactors.size(),
                                      zones.stages.size(), zones.matIds.size(), zones.kinds.size()}));
    std::vector<Chain> chains;
    QList<QVector<QPointF>> chainPoints;
    for (int i = 0; i < entries; ++i) {
        QVector<QPointF> points = zones.outlines.at(i);
        Chain c;
        c.entry = i;
        c.kind = zones.kinds.at(i);
        if (c.kind == GvMeshZones::Zone) {
            if (!points.isEmpty() && points.first() != points.last())
                points.append(points.first());
            const double signedArea = points.size() >= 4 ? geotools::PolygonArea(&points) : 0;
            if (!(std::fabs(signedArea) > 0))
                continue;
            c.anticlockwise = signedArea > 0;
            c.area = std::fabs(signedArea);
            c.polygon = QPolygonF(points);
        } else if (c.kind == GvMeshZones::BeamLine || c.kind == GvMeshZones::MeshLine) {
            if (points.size() < 2)
                continue;
        } else {
            continue;
        }
        chains.push_back(c);
        chainPoints.append(points);
    }
    if (chains.empty())
        return 0;

    // 3. The planar segment graph: points merged, edges split at touching
    // points and crossings, duplicates dropped.
    QList<QPointF> P;
    QList<GvSegment> S;
    {
        geotools::SnapDispScope snap(snapDistance);
        geotools::toPointsSegmentsAddXpoints(&chainPoints, &P, &S);
    }
    if (S.isEmpty())
        return 0;

    // 4. The chain segments, and the zones, in grids over the drawing.
    std::vector<ChainSegment> segments;
    double xmin = std::numeric_limits<double>::max(), ymin = xmin;
    double xmax = -xmin, ymax = -xmin;
    for (int c = 0; c < int(chains.size()); ++c) {
        const QVector<QPointF>& points = chainPoints.at(c);
        for (qsizetype k = 0; k + 1 < points.size(); ++k) {
            if (points.at(k) == points.at(k + 1))
                continue;
            segments.push_back({c, points.at(k), points.at(k + 1)});
        }
        for (const QPointF& p : points) {
            xmin = std::min(xmin, p.x());
            xmax = std::max(xmax, p.x());
            ymin = std::min(ymin, p.y());
            ymax = std::max(ymax, p.y());
        }
    }
    Buckets segmentGrid(xmin, ymin, xmax, ymax, int(std::ceil(std::sqrt(double(segments.size())))));
    for (int id = 0; id < int(segments.size()); ++id)
        segmentGrid.insertSegment(segments[id].p, segments[id].q, onChain, id);

    int zoneCount = 0;
    for (const Chain& c : chains)
        zoneCount += c.kind == GvMeshZones::Zone;
    Buckets zoneGrid(xmin, ymin, xmax, ymax, std::min(64, int(std::ceil(std::sqrt(double(zoneCount))))));
    for (int c = 0; c < int(chains.size()); ++c) {
        if (chains[c].kind != GvMeshZones::Zone)
            continue;
        const QRectF box = chains[c].polygon.boundingRect();
        zoneGrid.insertBox(box.left(), box.top(), box.right(), box.bottom(), c);
    }

    // 5. Per edge: the zones running along it on either side, the line it
    // lies on, and the zones around it. The smaller zone holds the ground.
    const auto smaller = [&chains](int a, int b) {
        if (a < 0)
            return b;
        if (b < 0)
            return a;
        if (chains[b].area < chains[a].area || (chains[b].area == chains[a].area && b < a))
            return b;
        return a;
    };
    const auto betterLine = [&chains](int a, int b) {
        if (a < 0)
            return b;
        if (b < 0)
            return a;
        const bool aBeam = chains[a].kind == GvMeshZones::BeamLine;
        const bool bBeam = chains[b].kind == GvMeshZones::BeamLine;
        if (aBeam != bBeam)
            return aBeam ? a : b;   // a beam carries elements; a mesh line only sizes them
        return std::min(a, b);
    };
    const auto domainOf = [&](int chain) {
        return chain >= 0 && zones.matIds.at(chains[chain].entry) >= 0 ? chain : -1;
    };

    struct Edge
    {
        int a, b, left, right, line;   // left, right, line: chain indices or -1
    };
    std::vector<Edge> kept;
    std::vector<int> along;
    for (const GvSegment& s : std::as_const(S)) {
        const QPointF a = P.at(s.i1), b = P.at(s.i2);
        const QPointF mid = (a + b) / 2;
        int left = -1, right = -1, line = -1;
        along.clear();
        for (int id : segmentGrid.at(mid)) {
            const ChainSegment& cs = segments[id];
            if (!liesOn(a, b, cs.p, cs.q))
                continue;
            const Chain& c = chains[cs.chain];
            if (c.kind != GvMeshZones::Zone) {
                line = betterLine(line, cs.chain);
                continue;
            }
            const bool forward = dot(b - a, cs.q - cs.p) > 0;
            if (forward == c.anticlockwise)
                left = smaller(left, cs.chain);
            else
                right = smaller(right, cs.chain);
            along.push_back(cs.chain);
        }
        for (int c : zoneGrid.at(mid)) {
            if (std::find(along.begin(), along.end(), c) != along.end())
                continue;
            if (!chains[c].polygon.containsPoint(mid, Qt::OddEvenFill))
                continue;
            left = smaller(left, c);
            right = smaller(right, c);
        }
        left = domainOf(left);
        right = domainOf(right);
        if (left != right || (line >= 0 && left >= 0))
            kept.push_back({s.i1, s.i2, left, right, line});
    }

    // 6. Number the domains, then the lines, in entry order.
    std::vector<int> number(chains.size(), 0);
    for (const Edge& e : kept) {
        for (int c : {e.left, e.right, e.line})
            if (c >= 0)
                number[c] = 1;
    }
    int domains = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int c = 0; c < int(chains.size()); ++c) {
            const bool zone = chains[c].kind == GvMeshZones::Zone;
            if (!number[c] || zone != (pass == 0))
                continue;
            const int entry = chains[c].entry;
            geo.records4.append({entry, chains[c].kind, zones.matIds.at(entry), zones.stages.at(entry)});
            number[c] = int(geo.records4.size());
        }
        if (pass == 0)
            domains = int(geo.records4.size());
    }

    // 7. Points in order of first use, segments, and local sizes.
    std::vector<int> pointNumber(P.size(), -1);
    QList<double> pointSizes;
    const auto pointOf = [&](int i) {
        if (pointNumber[i] < 0) {
            pointNumber[i] = int(geo.points.size());
            geo.points.append(P.at(i));
            pointSizes.append(0);
        }
        return pointNumber[i];
    };
    for (const Edge& e : kept) {
        const int p1 = pointOf(e.a), p2 = pointOf(e.b);
        geo.records5.append({p1, p2, e.left >= 0 ? number[e.left] : 0, e.right >= 0 ? number[e.right] : 0,
                             e.line >= 0 ? number[e.line] : 0});
        double size = 0;
        for (int c : {e.left, e.right, e.line})
            if (c >= 0)
                keepSmaller(size, entrySize(zones, chains[c].entry));
        keepSmaller(pointSizes[p1], size);
        keepSmaller(pointSizes[p2], size);
    }
    geo.values = pointSizes;
    for (const NgGeoFileData::Record4& r : std::as_const(geo.records4))
        geo.values.append(entrySize(zones, r[0]));
    return domains;
}
