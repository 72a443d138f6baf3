// Zones: the planar segment graph of drawn chains, face tracing, the
// coverage check, the figure-of-eight test, interior points and the ground
// line.
//
// The graph builder gives exactly what plain scans over every point and
// segment give; grids of cells only narrow down which candidates are tested,
// and candidates are always tested in list order. The face tracer finds the
// same zones whichever way each line was drawn.
#include "geotools.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

const double kSamePoint = 0.001;   // chain vertices closer than this are one point

quint64 pairKey(int a, int b)
{
    if (a > b)
        std::swap(a, b);
    return (quint64(quint32(a)) << 32) | quint32(b);
}

bool isFinite(QPointF p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// ---------------------------------------------------------------------------
// Cells of side h over the plane. Only finite coordinates go in.

struct CellKey
{
    qint64 x;
    qint64 y;
    bool operator==(const CellKey&) const = default;
};

struct CellKeyHash
{
    size_t operator()(const CellKey& k) const noexcept
    {
        return std::hash<quint64>()(quint64(k.x) * 0x9E3779B97F4A7C15ull ^ quint64(k.y));
    }
};

class CellGrid
{
public:
    explicit CellGrid(double h) : m_h(h) {}

    qint64 cell(double v) const
    {
        const double lim = 4e18;   // far cells merge; candidates are still tested exactly
        return qint64(std::clamp(std::floor(v / m_h), -lim, lim));
    }

    void insert(qint64 cx, qint64 cy, int id)
    {
        std::vector<int>& ids = m_cells[CellKey{cx, cy}];
        if (ids.empty() || ids.back() != id)   // one id is inserted cell by cell, so repeats are adjacent
            ids.push_back(id);
    }

    const std::vector<int>* at(qint64 cx, qint64 cy) const
    {
        const auto it = m_cells.find(CellKey{cx, cy});
        return it == m_cells.end() ? nullptr : &it->second;
    }

    // Calls f(cx, cy) for every cell that comes within `margin` of the
    // segment a-b, walking it in pieces no longer than a cell (a cell may be
    // visited more than once).
    template <class F>
    void forCellsAlong(QPointF a, QPointF b, double margin, F f) const
    {
        const QPointF d = b - a;
        const double len = std::sqrt(d.x() * d.x() + d.y() * d.y());
        const int pieces = std::max(1, int(std::min(std::ceil(len / m_h), 1e8)));
        for (int k = 0; k < pieces; ++k) {
            const QPointF p0 = k == 0 ? a : a + d * (double(k) / pieces);
            const QPointF p1 = k + 1 == pieces ? b : a + d * (double(k + 1) / pieces);
            const qint64 x0 = cell(std::min(p0.x(), p1.x()) - margin);
            const qint64 x1 = cell(std::max(p0.x(), p1.x()) + margin);
            const qint64 y0 = cell(std::min(p0.y(), p1.y()) - margin);
            const qint64 y1 = cell(std::max(p0.y(), p1.y()) + margin);
            for (qint64 cx = x0; cx <= x1; ++cx)
                for (qint64 cy = y0; cy <= y1; ++cy)
                    f(cx, cy);
        }
    }

private:
    double m_h;
    std::unordered_map<CellKey, std::vector<int>, CellKeyHash> m_cells;
};

// The first point of a growing list closer than 0.001 to a given point: what
// geotools::pointInList answers, found among neighbouring cells.
class PointLookup
{
public:
    explicit PointLookup(const QList<QPointF>* points) : m_points(points) {}

    // The point of index id has just been appended.
    void add(int id)
    {
        const QPointF p = m_points->at(id);
        if (isFinite(p))   // a non-finite point is never close to anything
            m_grid.insert(m_grid.cell(p.x()), m_grid.cell(p.y()), id);
    }

    int find(QPointF p) const
    {
        if (!isFinite(p))
            return -1;
        const qint64 cx = m_grid.cell(p.x()), cy = m_grid.cell(p.y());
        int best = -1;
        for (qint64 i = cx - 1; i <= cx + 1; ++i) {
            for (qint64 j = cy - 1; j <= cy + 1; ++j) {
                const std::vector<int>* ids = m_grid.at(i, j);
                if (!ids)
                    continue;
                for (int id : *ids) {
                    if (best >= 0 && id >= best)
                        break;   // ids of a cell ascend
                    if (geotools::DistanceF(p, m_points->at(id)) < kSamePoint)
                        best = id;
                }
            }
        }
        return best;
    }

private:
    // Twice the look-up distance: coordinates closer than it differ by at
    // most one cell, rounding of the division included.
    CellGrid m_grid{2 * kSamePoint};
    const QList<QPointF>* m_points;
};

// Segments of the graph under construction: removal leaves a hole so that
// positions keep the list order; `present` knows every live segment in
// either direction.
struct SegmentStore
{
    std::vector<GvSegment> segs;
    std::vector<char> live;
    QSet<quint64> present;
    int liveCount = 0;

    // Appends (a, b) unless it is held in either direction; the new
    // position, or -1.
    int addIfAbsent(int a, int b)
    {
        const quint64 key = pairKey(a, b);
        if (present.contains(key))
            return -1;
        present.insert(key);
        segs.push_back(GvSegment(a, b));
        live.push_back(1);
        ++liveCount;
        return int(segs.size()) - 1;
    }

    void remove(size_t pos)
    {
        live[pos] = 0;
        present.remove(pairKey(segs[pos].i1, segs[pos].i2));
        --liveCount;
    }

    QList<GvSegment> liveList() const
    {
        QList<GvSegment> out;
        out.reserve(liveCount);
        for (size_t i = 0; i < segs.size(); ++i)
            if (live[i])
                out.append(segs[i]);
        return out;
    }
};

// Sorted, without repeats.
void sortUnique(std::vector<int>& ids)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

// The least rotation of a cycle: two cycles have the same key exactly when
// one is a rotation of the other. A cycle that passes a point twice has
// more than one rotation starting at its least entry.
QList<int> rotationKey(const QList<int>& cycle)
{
    const qsizetype n = cycle.size();
    if (n == 0)
        return cycle;
    const int least = *std::min_element(cycle.begin(), cycle.end());
    qsizetype best = -1;
    for (qsizetype k = 0; k < n; ++k) {
        if (cycle.at(k) != least)
            continue;
        if (best < 0) {
            best = k;
            continue;
        }
        for (qsizetype i = 1; i < n; ++i) {
            const int a = cycle.at((k + i) % n), b = cycle.at((best + i) % n);
            if (a != b) {
                if (a < b)
                    best = k;
                break;
            }
        }
    }
    QList<int> key;
    key.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        key.append(cycle.at((best + i) % n));
    return key;
}

// Segments whose removal splits their part of the graph (bridges), found in
// one depth-first pass per part.
QSet<quint64> cutSegments(const std::vector<QList<int>>& nb)
{
    const int n = int(nb.size());
    QSet<quint64> cut;
    std::vector<int> order(n, -1), low(n, 0);
    struct Frame
    {
        int v;
        int parent;
        qsizetype next;
    };
    std::vector<Frame> stack;
    int counter = 0;
    for (int root = 0; root < n; ++root) {
        if (order[root] >= 0 || nb[root].isEmpty())
            continue;
        order[root] = low[root] = counter++;
        stack.push_back({root, -1, 0});
        while (!stack.empty()) {
            Frame& f = stack.back();
            if (f.next < nb[f.v].size()) {
                const int w = nb[f.v].at(f.next++);
                if (w == f.parent)
                    continue;   // neighbours are listed once: no second segment to the parent
                if (order[w] < 0) {
                    order[w] = low[w] = counter++;
                    stack.push_back({w, f.v, 0});
                } else {
                    low[f.v] = std::min(low[f.v], order[w]);
                }
                continue;
            }
            const int v = f.v, parent = f.parent;
            stack.pop_back();
            if (parent >= 0) {
                low[parent] = std::min(low[parent], low[v]);
                if (low[v] > order[parent])
                    cut.insert(pairKey(parent, v));
            }
        }
    }
    return cut;
}

} // namespace

// ---------------------------------------------------------------------------
// Chains to points and segments

void geotools::toPointSemments(const QList<QVector<QPointF>>* outlines, QList<QPointF>* points,
                               QList<GvSegment>* segments)
{
    points->clear();
    segments->clear();
    PointLookup lookup(points);
    QSet<quint64> present;
    for (const QVector<QPointF>& outline : *outlines) {
        QList<int> ids;
        ids.reserve(outline.size());
        for (const QPointF& v : outline) {
            int k = lookup.find(v);
            if (k < 0) {
                points->append(v);
                k = int(points->size()) - 1;
                lookup.add(k);
            }
            ids.append(k);
        }
        for (qsizetype i = 0; i + 1 < ids.size(); ++i) {
            const int a = ids.at(i), b = ids.at(i + 1);
            if (a == b || present.contains(pairKey(a, b)))
                continue;
            present.insert(pairKey(a, b));
            segments->append(GvSegment(a, b));
        }
    }
}

// ---------------------------------------------------------------------------
// Planar segment graph

void geotools::toPointsSegmentsAddXpoints(const QList<QVector<QPointF>>* outlines, QList<QPointF>* points,
                                          QList<GvSegment>* segments)
{
    // 1. Points and segments of the chains.
    toPointSemments(outlines, points, segments);
    if (segments->size() < 2 || points->size() < 2)
        return;

    QList<QPointF>& P = *points;
    const int nDrawn = int(P.size());

    // Cell size from the spread of the points (about one point per cell),
    // never below the search margin. The margin is what a point may stand
    // off a segment and still lie on it, with room for rounding.
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    int finiteCount = 0;
    std::vector<int> odd;   // points with a non-finite coordinate: tested against every segment
    for (int i = 0; i < nDrawn; ++i) {
        const QPointF p = P.at(i);
        if (!isFinite(p)) {
            odd.push_back(i);
            continue;
        }
        ++finiteCount;
        xmin = std::min(xmin, p.x());
        xmax = std::max(xmax, p.x());
        ymin = std::min(ymin, p.y());
        ymax = std::max(ymax, p.y());
    }
    const double reach = snapDisp > 0 && std::isfinite(snapDisp) ? snapDisp : 0;
    const double extent = finiteCount ? std::max({std::fabs(xmin), std::fabs(xmax), std::fabs(ymin), std::fabs(ymax)}) : 0;
    const double margin = 2 * reach + 1e-9 * (1 + extent);
    // A cell is never so small that a segment crosses more cells than
    // there are points.
    const double w = xmax - xmin, hgt = ymax - ymin;
    double h = finiteCount ? std::max(std::sqrt(w * hgt / finiteCount), std::max(w, hgt) / finiteCount) : 0;
    if (!(h > 0) || !std::isfinite(h))
        h = 1;
    h = std::max(h, margin);
    // Plain scans where cells would not work: a snapping distance without
    // bound, or coordinates whose differences may overflow.
    const bool indexed = std::isfinite(snapDisp) && extent < 1e150;

    SegmentStore store;
    for (const GvSegment& s : std::as_const(*segments))
        store.addIfAbsent(s.i1, s.i2);

    const auto lineOf = [&P](const GvSegment& s) { return QLineF(P.at(s.i1), P.at(s.i2)); };
    std::vector<int> cand;

    // 2. Split at vertices. Points do not change here, so the segments
    // before a split one still hold no vertex and the scan can go on where
    // it was instead of starting again from the first segment.
    CellGrid pointGrid(h);
    for (int i = 0; i < nDrawn; ++i)
        if (isFinite(P.at(i)))
            pointGrid.insert(pointGrid.cell(P.at(i).x()), pointGrid.cell(P.at(i).y()), i);

    for (size_t pos = 0; pos < store.segs.size(); ++pos) {
        if (!store.live[pos])
            continue;
        const GvSegment s = store.segs[pos];
        const QLineF line = lineOf(s);
        if (line.length() < snapDisp)
            continue;
        cand.clear();
        if (indexed && isFinite(line.p1()) && isFinite(line.p2())) {
            pointGrid.forCellsAlong(line.p1(), line.p2(), margin, [&](qint64 cx, qint64 cy) {
                if (const std::vector<int>* ids = pointGrid.at(cx, cy))
                    cand.insert(cand.end(), ids->begin(), ids->end());
            });
            cand.insert(cand.end(), odd.begin(), odd.end());
            sortUnique(cand);
        } else {
            for (int i = 0; i < nDrawn; ++i)
                cand.push_back(i);
        }
        int k = -1;
        for (int i : cand) {
            if (i != s.i1 && i != s.i2 && PointIsOnSegMid(P.at(i), line)) {
                k = i;
                break;
            }
        }
        if (k < 0)
            continue;
        store.remove(pos);
        store.addIfAbsent(s.i1, k);
        store.addIfAbsent(k, s.i2);
        if (store.liveCount < 2) {
            *segments = store.liveList();
            return;
        }
    }
    QList<GvSegment> S = store.liveList();

    // 3. Crossings, in the order in which the ordered pairs (i, j) meet them.
    // Two segments can only give a crossing that lies on both when they
    // come within the margin of one cell.
    const int nS = int(S.size());
    std::vector<char> longEnough(nS);
    for (int i = 0; i < nS; ++i)
        longEnough[i] = lineOf(S.at(i)).length() >= snapDisp;

    CellGrid segGrid(h);
    std::vector<int> oddSegs;   // segments with a non-finite end: paired with every segment
    const auto insertSegment = [&](int id, const GvSegment& s) {
        const QLineF line = lineOf(s);
        if (!indexed || !isFinite(line.p1()) || !isFinite(line.p2())) {
            oddSegs.push_back(id);
            return;
        }
        segGrid.forCellsAlong(line.p1(), line.p2(), margin,
                              [&](qint64 cx, qint64 cy) { segGrid.insert(cx, cy, id); });
    };
    for (int i = 0; i < nS; ++i)
        insertSegment(i, S.at(i));

    QList<QPointF> X;
    PointLookup lookupX(&X);
    for (int i = 0; i < nS; ++i) {
        if (!longEnough[i])
            continue;
        const QLineF li = lineOf(S.at(i));
        cand.clear();
        if (std::find(oddSegs.begin(), oddSegs.end(), i) != oddSegs.end()) {
            for (int j = 0; j < nS; ++j)
                cand.push_back(j);
        } else {
            segGrid.forCellsAlong(li.p1(), li.p2(), margin, [&](qint64 cx, qint64 cy) {
                if (const std::vector<int>* ids = segGrid.at(cx, cy))
                    cand.insert(cand.end(), ids->begin(), ids->end());
            });
            cand.insert(cand.end(), oddSegs.begin(), oddSegs.end());
            sortUnique(cand);
        }
        for (int j : cand) {
            if (j == i || !longEnough[j])
                continue;
            const QLineF lj = lineOf(S.at(j));
            QPointF x;
            if (li.intersects(lj, &x) != QLineF::BoundedIntersection)
                continue;
            if (lookupX.find(x) >= 0)
                continue;
            if (!PointIsOnSegMid(x, li) || !PointIsOnSegMid(x, lj))
                continue;
            X.append(x);
            lookupX.add(int(X.size()) - 1);
        }
    }

    // 4. The crossings follow the drawn points.
    const int c = int(P.size());
    P.append(X);

    // 5. Split at crossings. A crossing is an end of both of its pieces, so
    // the pieces of one crossing are never split again by it: the segments
    // it splits are those holding it before the first split, taken in list
    // order.
    SegmentStore graph;
    for (const GvSegment& s : std::as_const(S))
        graph.addIfAbsent(s.i1, s.i2);
    std::vector<size_t> hits;
    for (int m = 0; m < int(X.size()); ++m) {
        const QPointF x = X.at(m);
        cand.clear();
        if (indexed && isFinite(x)) {
            if (const std::vector<int>* ids = segGrid.at(segGrid.cell(x.x()), segGrid.cell(x.y())))
                cand.assign(ids->begin(), ids->end());
            cand.insert(cand.end(), oddSegs.begin(), oddSegs.end());
            sortUnique(cand);
        } else {
            for (size_t pos = 0; pos < graph.segs.size(); ++pos)
                cand.push_back(int(pos));
        }
        hits.clear();
        for (int pos : cand)
            if (graph.live[pos] && PointIsOnSegMid(x, lineOf(graph.segs[pos])))
                hits.push_back(size_t(pos));
        for (size_t pos : hits) {
            const GvSegment s = graph.segs[pos];
            graph.remove(pos);
            for (const GvSegment& piece : {GvSegment(s.i1, c + m), GvSegment(c + m, s.i2)}) {
                const int added = graph.addIfAbsent(piece.i1, piece.i2);
                if (added >= 0)
                    insertSegment(added, piece);
            }
        }
    }
    *segments = graph.liveList();
}

// ---------------------------------------------------------------------------
// Face tracing

bool geotools::isSamePolygon(const QList<int>* a, const QList<int>* b)
{
    const qsizetype n = a->size();
    if (n != b->size() || n == 0)
        return false;
    const qsizetype k = b->indexOf(a->first());
    if (k < 0)
        return false;
    for (qsizetype i = 0; i < n; ++i)
        if (a->at(i) != b->at((k + i) % n))
            return false;
    return true;
}

double geotools::PolygonArea(const QList<int>* indices, const QList<QPointF>* points)
{
    const qsizetype n = indices->size();
    if (n < 3)
        return 0;
    for (int i : *indices)
        if (i < 0 || i >= points->size())
            return 0;
    const QPointF p0 = points->at(indices->at(0));
    double area = 0;
    for (qsizetype i = 1; i + 1 < n; ++i) {
        const QPointF& a = points->at(indices->at(i));
        const QPointF& b = points->at(indices->at(i + 1));
        area += signed_area(p0.x(), p0.y(), a.x(), a.y(), b.x(), b.y());
    }
    return area;
}

int geotools::zoneAtzones(const QList<QList<int>>* zones, const QList<int>* zone)
{
    for (qsizetype i = 0; i < zones->size(); ++i)
        if (isSamePolygon(&zones->at(i), zone))
            return int(i);
    return -1;
}

void geotools::makezones(const QList<QPointF>* points, const QList<GvSegment>* segments,
                         QList<QList<int>>* zones)
{
    const int n = int(points->size());
    const auto valid = [n](const GvSegment& s) {
        return s.i1 >= 0 && s.i1 < n && s.i2 >= 0 && s.i2 < n && s.i1 != s.i2;
    };

    // 1. Neighbour lists, in segment order, each neighbour once. A segment
    // naming a point that is not there, or joining a point to itself, is
    // left out.
    std::vector<QList<int>> nb(n);
    for (const GvSegment& s : *segments) {
        if (!valid(s))
            continue;
        if (!nb[s.i1].contains(s.i2))
            nb[s.i1].append(s.i2);
        if (!nb[s.i2].contains(s.i1))
            nb[s.i2].append(s.i1);
    }

    // 2. Lines that bound no zone: every segment whose removal cuts its
    // part of the drawing in two has the same face on both of its sides.
    // That covers lines sticking out into open space or into a zone, free
    // lines, whole trees of them, and lines joining an island to what lies
    // around it; walks never take them, whichever way they were drawn.
    const QSet<quint64> dangling = cutSegments(nb);

    // Zones already in the list, by rotation: what zoneAtzones finds, without
    // comparing with every zone. Inserted from the back so that the first
    // of equal zones is the one kept.
    QHash<QList<int>, int> known;
    for (qsizetype z = zones->size() - 1; z >= 0; --z)
        known.insert(rotationKey(zones->at(z)), int(z));

    // The neighbour of `current`, come from `previous`, that a walk takes:
    // the smallest or the largest turn; its place in the neighbour list of
    // `current`, or -1 when there is none.
    const auto step = [&](int previous, int current, bool smallest) {
        double best = smallest ? 370 : 0;
        int taken = -1;
        for (qsizetype k = 0; k < nb[current].size(); ++k) {
            const int cand = nb[current].at(k);
            if (cand == previous || dangling.contains(pairKey(current, cand)))
                continue;
            const double a = rightAng3p(points->at(previous), points->at(current), points->at(cand));
            if (smallest ? a < best : a > best) {
                best = a;
                taken = int(k);
            }
        }
        return taken;
    };
    // Every directed segment, as the walk number that last took it: a walk
    // that takes one twice runs round a loop (lines drawn over each other)
    // that does not lead back to its start, and is dropped.
    std::vector<qsizetype> firstOut(n + 1, 0);
    for (int i = 0; i < n; ++i)
        firstOut[i + 1] = firstOut[i] + nb[i].size();
    std::vector<int> takenBy(firstOut[n], 0);
    int walkNo = 0;

    // 3-5. Two walks from every segment that bounds a zone.
    double largestArea = 0;
    int largestIndex = -1;   // stays -1 when no zone has a positive area
    QList<int> cycle;
    for (const GvSegment& s : *segments) {
        if (!valid(s) || dangling.contains(pairKey(s.i1, s.i2)))
            continue;
        for (const bool smallest : {true, false}) {
            // The walk ends when it would take the first segment again. It
            // may pass a point twice on the way: a zone that touches itself
            // there, or the outline of parts that meet at one point.
            ++walkNo;
            cycle.clear();
            cycle << s.i1 << s.i2;
            bool closed = false;
            for (;;) {
                const int previous = cycle.at(cycle.size() - 2);
                const int current = cycle.last();
                const int k = step(previous, current, smallest);
                if (k < 0)
                    break;
                int& mark = takenBy[firstOut[current] + k];
                if (mark == walkNo)
                    break;
                mark = walkNo;
                const int taken = nb[current].at(k);
                if (taken == cycle.first()) {
                    const int next = step(current, taken, smallest);
                    if (next >= 0 && nb[taken].at(next) == cycle.at(1)) {
                        closed = true;
                        break;
                    }
                }
                cycle.append(taken);
            }
            if (!closed)
                continue;

            // 5. Anticlockwise, and new.
            double area = PolygonArea(&cycle, points);
            if (area < 0) {
                std::reverse(cycle.begin(), cycle.end());
                area = -area;
            }
            const QList<int> key = rotationKey(cycle);
            if (known.contains(key))
                continue;
            zones->append(cycle);
            known.insert(key, int(zones->size()) - 1);
            if (area > largestArea) {
                largestArea = area;
                largestIndex = int(zones->size()) - 1;
            }
        }
    }

    // 6. The largest zone goes last; it is kept twice when it is a zone of
    // its own rather than the outline of the others. Without a zone of
    // positive area the order stays as found.
    if (zones->isEmpty())
        return;
    if (largestIndex >= 0 && largestIndex < zones->size())
        zones->swapItemsAt(largestIndex, zones->size() - 1);
    const qsizetype last = zones->size() - 1;
    QSet<int> elsewhere;
    for (qsizetype z = 0; z < last; ++z)
        for (int q : zones->at(z))
            elsewhere.insert(q);
    const QList<int> outline = zones->at(last);
    for (int q : outline) {
        if (last == 0 || !elsewhere.contains(q)) {
            zones->append(outline);
            break;
        }
    }
}

// ---------------------------------------------------------------------------
// Checks, interior points and the ground line

int geotools::zones_verticalLinecheck(const QList<QVector<QPointF>>* zones, const QList<QPointF>* outline,
                                      QList<QPointF>* uncovered, QList<QPointF>* thin)
{
    // 1. Fewer than two zones leave no gap to find.
    if (zones->size() < 2)
        return 0;

    // 2. Points merged, segments not split.
    QList<QPointF> points;
    QList<GvSegment> segments;
    toPointSemments(zones, &points, &segments);

    // 3. Vertical test lines between neighbouring point x values.
    QList<double> xs;
    xs.reserve(points.size());
    for (const QPointF& p : std::as_const(points))
        xs.append(p.x());
    sortlist_double(&xs, true);

    const bool flatOutline = PolygonArea(outline) == 0;
    const QPolygonF outlinePolygon(*outline);
    QList<QPolygonF> zonePolygons;
    for (const QVector<QPointF>& z : *zones)
        if (PolygonArea(&z) != 0)
            zonePolygons.append(QPolygonF(z));

    QList<double> heights;
    for (qsizetype ix = 0; ix + 1 < xs.size(); ++ix) {
        const double xm = (xs.at(ix) + xs.at(ix + 1)) / 2;

        // 4. Heights of the zone edges crossing the line, close ones merged.
        heights.clear();
        for (const GvSegment& s : std::as_const(segments)) {
            const QPointF a = points.at(s.i1), b = points.at(s.i2);
            if (a.x() == b.x() || !((b.x() - xm) * (xm - a.x()) > 0))
                continue;
            const double y = a.y() + (b.y() - a.y()) * (xm - a.x()) / (b.x() - a.x());
            if (!heights.contains(y))
                heights.append(y);
        }
        sortlist_double(&heights, true);
        qsizetype k = 0;
        while (k + 1 < heights.size()) {
            if (std::fabs(heights.at(k + 1) - heights.at(k)) < 1e-5)
                heights.removeAt(k + 1);
            else
                ++k;
        }

        // 5. The middle of every gap between neighbouring heights.
        for (qsizetype k = 0; k + 1 < heights.size(); ++k) {
            if (flatOutline)
                continue;
            const double lo = heights.at(k), hi = heights.at(k + 1);
            const QPointF p(xm, (lo + hi) / 2);
            bool covered = !PointInPolygon(p, outlinePolygon);
            for (qsizetype z = 0; !covered && z < zonePolygons.size(); ++z)
                covered = PointInPolygon(p, zonePolygons.at(z));
            if (!covered) {
                uncovered->append(p);
                continue;
            }
            const double gap = hi - lo;
            if (gap > 1e-5 && gap < 0.1)
                thin->append(p);
        }
    }

    // 6. The count of uncovered points.
    return int(uncovered->size());
}

bool geotools::polygonIs8shap(const QVector<QPointF>* polygon)
{
    // 1. Edges of non-zero length, the closing edge last.
    const qsizetype n = polygon->size();
    QList<QLineF> edges;
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const QLineF e(polygon->at(i), polygon->at(i + 1));
        if (e.length() != 0)
            edges.append(e);
    }
    if (n > 0) {
        const QLineF closing(polygon->last(), polygon->first());
        if (closing.length() != 0)
            edges.append(closing);
    }

    // 2. Edges that do not follow each other must not meet.
    const qsizetype m = edges.size();
    for (qsizetype i = 0; i < m; ++i) {
        for (qsizetype j = i + 1; j < m; ++j) {
            const QPointF end = edges.at(i).p2(), start = edges.at(j).p1();
            if (std::fabs(start.x() - end.x()) <= 1e-12 && std::fabs(start.y() - end.y()) <= 1e-12)
                continue;
            if (i == 0 && j == m - 1)
                continue;
            QPointF x;
            if (edges.at(i).intersects(edges.at(j), &x) == QLineF::BoundedIntersection)
                return true;
        }
    }
    return false;
}

QPointF geotools::find1PointInPolygon(const QVector<QPointF>* polygon, bool smallOffsetsFirst)
{
    if (polygon->isEmpty())
        return QPointF();

    // 1. The shortest edge of usable length.
    double shortest = 1e30;
    for (qsizetype i = 0; i + 1 < polygon->size(); ++i) {
        const double len = QLineF(polygon->at(i), polygon->at(i + 1)).length();
        if (len >= 0.0001 && len < shortest)
            shortest = len;
    }

    // 2. Offsets from the edges' midpoints.
    QList<double> offsets{1e-5, 0.001, 0.01, 0.1, shortest / 2};
    if (!smallOffsetsFirst)
        std::reverse(offsets.begin(), offsets.end());

    // 3. Either side of every edge's midpoint.
    const QPolygonF poly(*polygon);
    for (double d : std::as_const(offsets)) {
        for (qsizetype i = 0; i + 1 < polygon->size(); ++i) {
            const QLineF edge(polygon->at(i), polygon->at(i + 1));
            if (edge.length() == 0)
                continue;   // no direction: no normal
            const QPointF m = edge.pointAt(0.5);
            const QLineF unit = edge.normalVector().unitVector();
            const QPointF normal(unit.dx(), unit.dy());
            for (const QPointF& p : {m - d * normal, m + d * normal})
                if (poly.containsPoint(p, Qt::OddEvenFill))
                    return p;
        }
    }

    return polygon->first();
}

QList<QPointF> geotools::groundLine(QList<QPointF>* region)
{
    antiClockwise(region);

    // 2. First points of greatest and least x.
    double most = -1e30, least = 1e30;
    qsizetype iMost = -1, iLeast = -1;
    for (qsizetype i = 0; i < region->size(); ++i) {
        const double x = region->at(i).x();
        if (x > most) {
            most = x;
            iMost = i;
        }
        if (x < least) {
            least = x;
            iLeast = i;
        }
    }
    if (iMost < 0 || iLeast < 0)
        return QList<QPointF>();

    // 3. Over the top, from the right end to the left end.
    QList<QPointF> line;
    if (iMost <= iLeast) {
        line = region->mid(iMost, iLeast - iMost + 1);
    } else {
        line = region->mid(iMost);
        line.append(region->mid(0, iLeast + 1));
    }

    // 4. Repeated points.
    for (qsizetype i = line.size() - 1; i >= 1; --i)
        if (DistanceF(line.at(i), line.at(i - 1)) == 0)
            line.removeAt(i);

    // 5. Vertical steps at the ends.
    if (line.size() >= 2 && line.at(1).x() == line.at(0).x())
        line.removeFirst();
    if (line.size() >= 2 && line.at(line.size() - 2).x() == line.last().x())
        line.removeLast();

    xDirection(&line);
    return line;
}

bool geotools::zoneNeedMerg(const QList<QVector<QPointF>>*)
{
    return false;
}
