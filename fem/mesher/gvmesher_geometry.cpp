// Plane surfaces from the mesher geometry: loops, holes, embedded lines and
// sizes.
#include "gvmeshengine.h"
#include "gvmesher.h"
#include "gvmesherinternal.h"
#include "gvmeshzones.h"
#include "nggeofiledata.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>
#include <vector>

using gvmesher::fail;

namespace {

// A segment walked with a domain on its left.
struct DirectedEdge
{
    int curve;
    int from;
    int to;
    int domain;
    bool reversed;   // walked from the curve's p2 to its p1
};

struct Loop
{
    std::vector<int> edges;   // DirectedEdge indices, in walking order
    double area = 0;          // signed: > 0 anticlockwise
};

double angleOf(const GvPlaneGeometry& g, int a, int b)
{
    return std::atan2(g.points[b].y - g.points[a].y, g.points[b].x - g.points[a].x);
}

// Crossing-number test of a point against a loop's polygon.
bool inside(const GvPlaneGeometry& g, const std::vector<DirectedEdge>& edges, const Loop& loop,
            double x, double y)
{
    bool in = false;
    for (int e : loop.edges) {
        const GvPlaneGeometry::Point& a = g.points[edges[e].from];
        const GvPlaneGeometry::Point& b = g.points[edges[e].to];
        if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y))
            in = !in;
    }
    return in;
}

} // namespace

double GvMesher::localSize(double refSize, double factor)
{
    const double size = refSize * factor;
    return factor > 0 && std::isfinite(size) ? size : refSize;
}

int GvMesher::planeGeometry(const GvMeshZones& zones, const NgGeoFileData& geo, GvPlaneGeometry& out,
                            QString* message)
{
    out = GvPlaneGeometry();
    out.quads = zones.triangleOnly == 0;
    const auto bad = [message](const QString& why) {
        return fail(message, BadGeometry, QStringLiteral("网格几何数据无效(%1)").arg(why));
    };

    // 1. The reference size.
    if (!(zones.refSize > 0) || !std::isfinite(zones.refSize))
        return fail(message, BadSize, QStringLiteral("参考单元尺寸必须是正数"));

    // 2. Records: the domains first, each a zone with a material, then the
    // lines; each names an entry of the zones of its kind, material and
    // stage. Their sizes.
    const int entries = int(std::min({zones.outlines.size(), zones.sizeFactors.size(),
                                      zones.stages.size(), zones.matIds.size(), zones.kinds.size()}));
    const int R = int(geo.records4.size());
    int D = 0;
    while (D < R && geo.records4.at(D)[1] == GvMeshZones::Zone)
        ++D;
    std::vector<double> recordSize(R + 1, 0);   // by domain or line number, from 1
    for (int r = 0; r < R; ++r) {
        const NgGeoFileData::Record4& rec = geo.records4.at(r);
        const bool kindFits = r < D ? rec[1] == GvMeshZones::Zone
                                    : rec[1] == GvMeshZones::BeamLine || rec[1] == GvMeshZones::MeshLine;
        if (!kindFits || rec[0] < 0 || rec[0] >= entries || zones.kinds.at(rec[0]) != rec[1]
            || zones.matIds.at(rec[0]) != rec[2] || zones.stages.at(rec[0]) != rec[3] || (r < D && rec[2] < 0))
            return bad(QStringLiteral("与区域数据不一致"));
        recordSize[r + 1] = localSize(zones.refSize, zones.sizeFactors.at(rec[0]));
    }
    if (D == 0)
        return fail(message, NoZones, QStringLiteral("没有可划分的区域(区域需要材料和面积)"));

    // 3. Segments: points in range, finite and apart, domains and lines
    // known, no segment twice. Those between two domains bound them; those
    // with one domain on both sides and a line lie inside it.
    const int P = int(geo.points.size());
    std::vector<int> pointOf(P, -1);
    std::vector<int> curveDomain;   // the domain of an embedded curve, 0 for a boundary
    std::vector<DirectedEdge> edges;
    std::unordered_set<long long> seen;
    for (int s = 0; s < geo.records5.size(); ++s) {
        const NgGeoFileData::Record5& seg = geo.records5.at(s);
        const int a = seg[0], b = seg[1], left = seg[2], right = seg[3], line = seg[4];
        if (a < 0 || a >= P || b < 0 || b >= P)
            return bad(QStringLiteral("线段端点超出范围"));
        if (left < 0 || left > D || right < 0 || right > D || (line != 0 && (line <= D || line > R)))
            return bad(QStringLiteral("线段所属区域超出范围"));
        const QPointF pa = geo.points.at(a), pb = geo.points.at(b);
        if (!std::isfinite(pa.x()) || !std::isfinite(pa.y()) || !std::isfinite(pb.x())
            || !std::isfinite(pb.y()) || pa == pb)
            return bad(QStringLiteral("线段端点无效"));
        if (!seen.insert((long long)std::min(a, b) * P + std::max(a, b)).second)
            return bad(QStringLiteral("线段重复"));
        const bool boundary = left != right;
        if (!boundary && (left == 0 || line == 0))
            continue;   // outside every domain, or no line: nothing to mesh along
        for (int p : {a, b}) {
            if (pointOf[p] < 0) {
                pointOf[p] = int(out.points.size());
                out.points.push_back({geo.points.at(p).x(), geo.points.at(p).y(), 0});
            }
        }
        // Sizes: the smallest of the domains and the line along the curve.
        double size = 0;
        for (int n : {left, right, line})
            if (n > 0 && (size == 0 || recordSize[n] < size))
                size = recordSize[n];
        const int c = int(out.curves.size());
        out.curves.push_back({pointOf[a], pointOf[b], s, size});
        curveDomain.push_back(boundary ? 0 : left);
        if (boundary && left > 0)
            edges.push_back({c, pointOf[a], pointOf[b], left, false});
        if (boundary && right > 0)
            edges.push_back({c, pointOf[b], pointOf[a], right, true});
        for (int p : {pointOf[a], pointOf[b]}) {
            double& ps = out.points[p].size;
            ps = ps == 0 ? size : std::min(ps, size);
        }
    }

    // 4. The successor of every walked edge: at its end, the first edge of
    // the same domain clockwise from the way back, which keeps the domain on
    // the left. Every edge must be the successor of exactly one.
    const int E = int(edges.size());
    std::vector<int> byStart(E);
    for (int e = 0; e < E; ++e)
        byStart[e] = e;
    const auto startKey = [&](int e) { return std::pair(edges[e].domain, edges[e].from); };
    std::sort(byStart.begin(), byStart.end(), [&](int x, int y) { return startKey(x) < startKey(y); });
    std::vector<int> next(E, -1), predecessors(E, 0);
    for (int e = 0; e < E; ++e) {
        const DirectedEdge& in = edges[e];
        const double back = angleOf(out, in.to, in.from);
        auto it = std::lower_bound(byStart.begin(), byStart.end(), std::pair(in.domain, in.to),
                                   [&](int x, std::pair<int, int> key) { return startKey(x) < key; });
        double best = 0;
        for (; it != byStart.end() && startKey(*it) == std::pair(in.domain, in.to); ++it) {
            double turn = back - angleOf(out, edges[*it].from, edges[*it].to);
            while (turn <= 0)
                turn += 2 * std::numbers::pi;
            while (turn > 2 * std::numbers::pi)
                turn -= 2 * std::numbers::pi;
            if (next[e] < 0 || turn < best) {
                next[e] = *it;
                best = turn;
            }
        }
        if (next[e] < 0)
            return bad(QStringLiteral("区域边界不闭合"));
        ++predecessors[next[e]];
    }
    for (int e = 0; e < E; ++e)
        if (predecessors[e] != 1)
            return bad(QStringLiteral("区域边界不闭合"));

    // 5. Loops: the successor cycles, cut where they pass a point twice (a
    // hole touching its outline, two parts touching at a corner).
    std::vector<Loop> loops;
    std::vector<char> walked(E, 0);
    std::vector<int> position(out.points.size(), -1);
    std::vector<int> path;
    for (int start = 0; start < E; ++start) {
        if (walked[start])
            continue;
        path.clear();
        position[edges[start].from] = 0;
        for (int e = start; !walked[e]; e = next[e]) {
            walked[e] = 1;
            path.push_back(e);
            const int v = edges[e].to;
            if (position[v] < 0) {
                position[v] = int(path.size());
                continue;
            }
            const int from = position[v];
            Loop loop;
            loop.edges.assign(path.begin() + from, path.end());
            for (size_t k = from; k + 1 < path.size(); ++k)
                position[edges[path[k]].to] = -1;
            path.resize(from);
            for (int le : loop.edges) {
                const GvPlaneGeometry::Point& p = out.points[edges[le].from];
                const GvPlaneGeometry::Point& q = out.points[edges[le].to];
                loop.area += (p.x * q.y - q.x * p.y) / 2;
            }
            if (!(loop.area != 0))
                return bad(QStringLiteral("区域边界面积为零"));
            loops.push_back(std::move(loop));
        }
        position[edges[start].from] = -1;
    }

    // 6. An anticlockwise loop is a surface of its domain; a clockwise one a
    // hole of the smallest surface of the domain around it.
    std::vector<std::vector<int>> surfacesOf(D + 1);   // surface indices by domain
    std::vector<int> outerLoop;                         // loop of each surface
    const auto signedCurves = [&](const Loop& loop) {
        std::vector<int> curves;
        curves.reserve(loop.edges.size());
        for (int e : loop.edges)
            curves.push_back(edges[e].reversed ? -(edges[e].curve + 1) : edges[e].curve + 1);
        return curves;
    };
    for (int l = 0; l < int(loops.size()); ++l) {
        if (loops[l].area < 0)
            continue;
        const int d = edges[loops[l].edges.front()].domain;
        surfacesOf[d].push_back(int(out.surfaces.size()));
        outerLoop.push_back(l);
        GvPlaneGeometry::Surface s;
        s.domain = d;
        s.loops.push_back(signedCurves(loops[l]));
        s.area = loops[l].area;
        s.size = recordSize[d];
        out.surfaces.push_back(std::move(s));
    }
    const auto surfaceAround = [&](int d, double x, double y) {
        int found = -1;
        for (int s : surfacesOf[d]) {
            if (surfacesOf[d].size() > 1 && !inside(out, edges, loops[outerLoop[s]], x, y))
                continue;
            if (found < 0 || loops[outerLoop[s]].area < loops[outerLoop[found]].area)
                found = s;
        }
        return found;
    };
    for (const Loop& loop : loops) {
        if (loop.area > 0)
            continue;
        const DirectedEdge& first = edges[loop.edges.front()];
        const int s = surfaceAround(first.domain, (out.points[first.from].x + out.points[first.to].x) / 2,
                                    (out.points[first.from].y + out.points[first.to].y) / 2);
        if (s < 0)
            return bad(QStringLiteral("孔洞不在区域内"));
        out.surfaces[s].loops.push_back(signedCurves(loop));
        out.surfaces[s].area += loop.area;
    }

    // 7. Lines inside a domain go into the surface around their middle.
    for (int c = 0; c < int(out.curves.size()); ++c) {
        const int d = curveDomain[c];
        if (d == 0)
            continue;
        const GvPlaneGeometry::Point& p = out.points[out.curves[c].p1];
        const GvPlaneGeometry::Point& q = out.points[out.curves[c].p2];
        const int s = surfaceAround(d, (p.x + q.x) / 2, (p.y + q.y) / 2);
        if (s < 0)
            return bad(QStringLiteral("线不在区域内"));
        out.surfaces[s].embedded.push_back(c);
    }

    // 8. Refuse sizes that would give more elements than the limit: about
    // 2.3 triangles per size squared of area, and a band along each curve.
    double estimate = 0;
    for (const GvPlaneGeometry::Surface& s : out.surfaces)
        estimate += s.area / (0.433 * s.size * s.size);
    for (const GvPlaneGeometry::Curve& c : out.curves) {
        const GvPlaneGeometry::Point& p = out.points[c.p1];
        const GvPlaneGeometry::Point& q = out.points[c.p2];
        estimate += 4 * std::hypot(q.x - p.x, q.y - p.y) / c.size;
    }
    if (!(estimate <= maxElements))
        return fail(message, TooManyElements,
                    QStringLiteral("单元尺寸过小,估计单元数%1超过上限%2")
                        .arg(estimate, 0, 'g', 3)
                        .arg(maxElements, 0, 'g', 3));
    return Ok;
}
