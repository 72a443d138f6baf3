#include "gvcontours.h"

#include "femconst.h"
#include "gvcontourdata.h"
#include "segmentlinker.h"

#include <QHash>
#include <QPair>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The segment linker drops pieces shorter than 1e-4 and joins ends closer
// than 1e-5. A level that clips a corner of a triangle gives a short piece
// there; its neighbours would then end apart and the line break. Moving a
// crossing that close to a corner onto the corner makes the short piece
// vanish and its neighbours meet at the corner itself.
constexpr double cornerSnap = 1e-4;

// Two triangles that share an edge compute its ends from their own
// elements; ends closer than this are one point, as the segment linker
// joins them.
constexpr double sameEnd = 1e-5;

// A point of the triangulated element: position, value, extra value (0 when
// the element has none).
struct Sample {
    double x = 0, y = 0, v = 0, e = 0;
};

// Where the level crosses the edge from `low` (value below the level) to
// `high` (value at or above it). Always computed from the lower end, so the
// two triangles on an edge get the same point bit for bit.
Sample crossing(const Sample& low, const Sample& high, double level)
{
    const double t = (level - low.v) / (high.v - low.v);
    Sample p{low.x + t * (high.x - low.x), low.y + t * (high.y - low.y), level,
             low.e + t * (high.e - low.e)};
    if (std::hypot(p.x - low.x, p.y - low.y) < cornerSnap)
        return low;
    if (std::hypot(p.x - high.x, p.y - high.y) < cornerSnap)
        return high;
    return p;
}

// The six-node triangle at area coordinates (l1, l2, l3); nodes 4, 5, 6 lie
// on the sides 1-2, 2-3 and 3-1.
Sample sampleTri6(const Sample* node, double l1, double l2, double l3)
{
    const double N[6] = {l1 * (2 * l1 - 1), l2 * (2 * l2 - 1), l3 * (2 * l3 - 1),
                         4 * l1 * l2,       4 * l2 * l3,       4 * l3 * l1};
    Sample s;
    for (int i = 0; i < 6; ++i) {
        s.x += N[i] * node[i].x;
        s.y += N[i] * node[i].y;
        s.v += N[i] * node[i].v;
        s.e += N[i] * node[i].e;
    }
    return s;
}

// The four- or eight-node quadrilateral at local coordinates (r, s);
// `packed` holds x, y, value and extra value node after node.
Sample sampleQuad(const double* packed, double r, double s, bool second)
{
    double out[4];
    femConst::interpolation2d(r, s, 4, packed, out, second);
    return Sample{out[0], out[1], out[2], out[3]};
}

// The part of the piece p-q where the extra value is 0 or more; false
// when none of it is.
bool keepWet(Sample& p, Sample& q)
{
    if (p.e < 0 && q.e < 0)
        return false;
    if (p.e < 0 || q.e < 0) {
        const double u = p.e / (p.e - q.e);
        const Sample cut{p.x + u * (q.x - p.x), p.y + u * (q.y - p.y), p.v, 0.0};
        (p.e < 0 ? p : q) = cut;
    }
    return true;
}

bool sameEnds(const QLineF& a, const QLineF& b)
{
    auto at = [](QPointF u, QPointF v) {
        return std::abs(u.x() - v.x()) <= sameEnd && std::abs(u.y() - v.y()) <= sameEnd;
    };
    return (at(a.p1(), b.p1()) && at(a.p2(), b.p2())) || (at(a.p1(), b.p2()) && at(a.p2(), b.p1()));
}

// The pieces in their order, each edge at the level once: an edge that two
// triangles carry is kept where it first came. `edges` holds the indices of
// the pieces that lie along an edge, rising.
QList<QLineF> withoutTwinEdges(const QList<QLineF>& pieces, const QList<int>& edges)
{
    if (edges.isEmpty())
        return pieces;
    // Cells of 10 tolerances by the edge's middle; a twin lies in the same
    // cell or a neighbouring one.
    constexpr double cell = 10 * sameEnd;
    auto key = [](QPointF p) { return qMakePair(qint64(std::floor(p.x() / cell)), qint64(std::floor(p.y() / cell))); };
    QHash<QPair<qint64, qint64>, QList<int>> kept;   // cell: indices into pieces
    QList<bool> twins(pieces.size(), false);
    for (int i : edges) {
        const QLineF& piece = pieces.at(i);
        const auto [cx, cy] = key(piece.center());
        for (qint64 dx = -1; dx <= 1 && !twins[i]; ++dx) {
            for (qint64 dy = -1; dy <= 1 && !twins[i]; ++dy) {
                for (int j : kept.value(qMakePair(cx + dx, cy + dy)))
                    twins[i] = twins[i] || sameEnds(pieces.at(j), piece);
            }
        }
        if (!twins[i])
            kept[qMakePair(cx, cy)].append(i);
    }
    QList<QLineF> out;
    out.reserve(pieces.size());
    for (int i = 0; i < pieces.size(); ++i) {
        if (!twins[i])
            out.append(pieces.at(i));
    }
    return out;
}

} // namespace

GvContours::GvContours(QList<double> levels_)
    : levels(std::move(levels_)), pieces(levels.size()), edgePieces(levels.size())
{
}

bool GvContours::addElement(int nodeCount, const double* coords, const double* values,
                            const double* extra)
{
    return addElement_divide(1, nodeCount, coords, values, extra);
}

bool GvContours::addElement_divide(int subdivisions, int nodeCount, const double* coords,
                                   const double* values, const double* extra)
{
    if (!coords || !values)
        return false;
    if (nodeCount != 3 && nodeCount != 4 && nodeCount != 6 && nodeCount != 8)
        return false;
    for (int i = 0; i < 2 * nodeCount; ++i) {
        if (!std::isfinite(coords[i]))
            return false;
    }
    for (int i = 0; i < nodeCount; ++i) {
        if (!std::isfinite(values[i]) || (extra && !std::isfinite(extra[i])))
            return true;   // taken, but no line can be drawn through it
    }

    Sample node[8];
    for (int i = 0; i < nodeCount; ++i)
        node[i] = Sample{coords[2 * i], coords[2 * i + 1], values[i], extra ? extra[i] : 0.0};

    auto triangle = [this, extra](const Sample& a, const Sample& b, const Sample& c) {
        const double xy[6] = {a.x, a.y, b.x, b.y, c.x, c.y};
        const double v[3] = {a.v, b.v, c.v};
        const double ex[3] = {a.e, b.e, c.e};
        addTriangle(xy, v, extra ? ex : nullptr);
    };

    const int sub = std::clamp(subdivisions, 1, maxSubdivisions);
    switch (nodeCount) {
    case 3:
        triangle(node[0], node[1], node[2]);
        break;
    case 6: {
        // Area-coordinate grid of m parts a side: point (i, j) at
        // l2 = i/m, l3 = j/m.
        const int m = 2 * sub;
        auto at = [&](int i, int j) {
            return sampleTri6(node, double(m - i - j) / m, double(i) / m, double(j) / m);
        };
        for (int j = 0; j < m; ++j) {
            for (int i = 0; i + j < m; ++i) {
                const Sample p00 = at(i, j), p10 = at(i + 1, j), p01 = at(i, j + 1);
                triangle(p00, p10, p01);
                if (i + j + 1 < m)
                    triangle(p10, at(i + 1, j + 1), p01);
            }
        }
        break;
    }
    default: {
        // Grid of m cells a side, each cut into four triangles around its
        // centre. (2i - m) / m keeps the grid symmetric, so neighbours meet
        // on the same edge points.
        const bool second = nodeCount == 8;
        const int m = second ? 2 * sub : sub;
        double packed[32];
        for (int i = 0; i < nodeCount; ++i) {
            packed[4 * i] = node[i].x;
            packed[4 * i + 1] = node[i].y;
            packed[4 * i + 2] = node[i].v;
            packed[4 * i + 3] = node[i].e;
        }
        auto rs = [m](int i) { return double(2 * i - m) / m; };
        auto mid = [m](int i) { return double(2 * i + 1 - m) / m; };
        std::vector<Sample> grid((m + 1) * (m + 1));
        for (int j = 0; j <= m; ++j) {
            for (int i = 0; i <= m; ++i)
                grid[j * (m + 1) + i] = sampleQuad(packed, rs(i), rs(j), second);
        }
        for (int j = 0; j < m; ++j) {
            for (int i = 0; i < m; ++i) {
                const Sample& p00 = grid[j * (m + 1) + i];
                const Sample& p10 = grid[j * (m + 1) + i + 1];
                const Sample& p11 = grid[(j + 1) * (m + 1) + i + 1];
                const Sample& p01 = grid[(j + 1) * (m + 1) + i];
                const Sample c = sampleQuad(packed, mid(i), mid(j), second);
                triangle(c, p00, p10);
                triangle(c, p10, p11);
                triangle(c, p11, p01);
                triangle(c, p01, p00);
            }
        }
        break;
    }
    }
    return true;
}

void GvContours::addTriangle(const double* xy, const double* v, const double* e)
{
    Sample s[3];
    for (int i = 0; i < 3; ++i)
        s[i] = Sample{xy[2 * i], xy[2 * i + 1], v[i], e ? e[i] : 0.0};
    // Most levels miss a small triangle: below its least value every corner
    // is above the level, over its largest none is.
    const double least = std::min({v[0], v[1], v[2]});
    const double largest = std::max({v[0], v[1], v[2]});

    for (int k = 0; k < levels.size(); ++k) {
        const double level = levels.at(k);
        if (!std::isfinite(level) || level < least || level > largest)
            continue;
        // 1. Which corners lie at or above the level, and which exactly on it.
        bool up[3];
        int above = 0, onLevel = 0, off = 0;
        for (int i = 0; i < 3; ++i) {
            up[i] = s[i].v >= level;
            above += up[i] ? 1 : 0;
            if (s[i].v == level)
                ++onLevel;
            else
                off = i;
        }
        if (above == 0)
            continue;

        // 2. A level that an edge carries exactly gives the edge itself, kept
        //    apart, since the triangle on its other side (if any) carries it
        //    too. Inside a flat triangle there is no line. Otherwise a corner
        //    at the level counts as above it, so that a level through a
        //    corner gives each piece once.
        if (onLevel == 2) {
            Sample p = s[(off + 1) % 3], q = s[(off + 2) % 3];
            if (!e || keepWet(p, q)) {
                edgePieces[k].append(int(pieces[k].size()));
                pieces[k].append(QLineF(p.x, p.y, q.x, q.y));
            }
            continue;
        }
        if (above == 3)
            continue;

        // 3. The corner alone on its side, and the crossings on its two edges.
        int lone = 0;
        for (int i = 0; i < 3; ++i) {
            if (up[i] == (above == 1))
                lone = i;
        }
        auto cross = [&](int a, int b) {
            return up[a] ? crossing(s[b], s[a], level) : crossing(s[a], s[b], level);
        };
        Sample p = cross(lone, (lone + 1) % 3);
        Sample q = cross(lone, (lone + 2) % 3);

        // 4. Only the part where the extra value is 0 or more.
        if (e && !keepWet(p, q))
            continue;
        // A level through a corner only touches the triangle there.
        if (p.x == q.x && p.y == q.y)
            continue;
        pieces[k].append(QLineF(p.x, p.y, q.x, q.y));
    }
}

void GvContours::makeContour(GvContourData* data) const
{
    if (!data)
        return;
    data->clear();
    data->levels = levels;
    const int levelCount = int(levels.size());
    if (levelCount == 0)
        return;

    // 1. The segment linker keeps at most two pieces at a point. A level
    //    through a saddle point meets it with four pieces (or more), so the
    //    pieces of a level are spread over layers in which no point has more
    //    than two; each layer is a group of its own. Such points are corners
    //    of the triangles, which the pieces end on exactly.
    QList<QList<QLineF>> layers;   // per group: layer * levelCount + level
    for (int k = 0; k < levelCount; ++k) {
        QList<QHash<QPair<double, double>, int>> ends;   // per layer: pieces per point
        for (const QLineF& piece : levelPieces(k)) {
            const QPair<double, double> a(piece.x1(), piece.y1());
            const QPair<double, double> b(piece.x2(), piece.y2());
            int layer = 0;
            for (;; ++layer) {
                if (layer == ends.size())
                    ends.append(QHash<QPair<double, double>, int>());
                if (ends[layer].value(a) < 2 && ends[layer].value(b) < 2)
                    break;
            }
            ++ends[layer][a];
            ++ends[layer][b];
            const int group = layer * levelCount + k;
            while (layers.size() <= group)
                layers.append(QList<QLineF>());
            layers[group].append(piece);
        }
    }

    // 2. Link every group; the lines come back level by level.
    segmentlinker linker(int(layers.size()));
    for (int g = 0; g < layers.size(); ++g) {
        for (const QLineF& piece : layers.at(g))
            linker.addsegment(piece.p1(), piece.p2(), g);
    }
    linker.link();
    QList<QPair<int, QList<QPointF>>> lines;
    for (int i = 0; i < linker.countoflinkedLine(); ++i) {
        QList<QPointF> line;
        int group = -1;
        linker.getLinkedLine(i, &line, group);
        if (line.size() >= 2 && group >= 0)
            lines.append(qMakePair(group % levelCount, line));
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [level, line] : std::as_const(lines)) {
        data->levelIndex.append(level);
        data->lines.append(line);
    }
}

QList<QLineF> GvContours::levelPieces(int k) const
{
    return withoutTwinEdges(pieces.at(k), edgePieces.at(k));
}

int GvContours::segmentCount() const
{
    int n = 0;
    for (int k = 0; k < levels.size(); ++k)
        n += int(levelPieces(k).size());
    return n;
}
