/*
 * Lays a grid of cells over the mesh and notes for each cell the elements that may contain a point
 * in it, so that a point search has few elements to test. build clips the grid's box against the
 * widened sides of each element and enters the element in the cells its remaining region spans, or
 * in wideIds if that is too many. candidates then looks up the cell of a point and joins its list
 * with wideIds in element order. The grid keeps no link to the mesh, so build must run first and
 * again after the mesh changes; nx of 0 means there is no grid.
 */
#include "femdbsearchgrid.h"

#include "femconst.h"
#include "femdb.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

struct Pt {
    double x, y;
};

// Keeps the part of the convex polygon where
// (d.x (p.y - c.y) - d.y (p.x - c.x)) / 2 + k >= 0.
void clipHalfPlane(QVarLengthArray<Pt, 16>& poly, Pt c, Pt d, double k)
{
    QVarLengthArray<Pt, 16> out;
    const int n = int(poly.size());
    // Half the cross product, an area that is positive left of the side; k moves the limit
    // outwards. For c = (0, 0), d = (2, 0) and p = (1, -0.5) it is -0.5 + k, so k = 0.6 still
    // keeps p.
    auto g = [&](const Pt& p) { return 0.5 * (d.x * (p.y - c.y) - d.y * (p.x - c.x)) + k; };
    for (int i = 0; i < n; ++i) {
        const Pt& P = poly[i];
        const Pt& Q = poly[(i + 1) % n];
        const double gp = g(P);
        const double gq = g(Q);
        if (gp >= 0)
            out.append(P);
        if ((gp >= 0) != (gq >= 0)) {
            // The signs differ here, so the divisor is not zero. Values 3 and -1 put the crossing
            // at t = 0.75.
            const double t = gp / (gp - gq);
            out.append({P.x + t * (Q.x - P.x), P.y + t * (Q.y - P.y)});
        }
    }
    poly = out;
}


} // namespace

// Clamping puts a point on the far edge, where the division gives nx, into the last cell. Needs nx
// of at least 1.
int FemEleGrid::cellX(double x) const
{
    return std::clamp(int(std::floor((x - x0) / hx)), 0, nx - 1);
}

int FemEleGrid::cellY(double y) const
{
    return std::clamp(int(std::floor((y - y0) / hy)), 0, ny - 1);
}

void FemEleGrid::build(const femdb& db, double tolerance)
{
    nx = ny = 0;
    cellStart.clear();
    cellIds.clear();
    wideIds.clear();

    // 1. The box of the nodes, widened by a margin.
    const int N = db.countOfNode();
    double bx0 = HUGE_VAL, by0 = HUGE_VAL, bx1 = -HUGE_VAL, by1 = -HUGE_VAL;
    for (int i = 0; i < N; ++i) {
        const double x = db.get1x(i), y = db.get1y(i);
        if (!std::isfinite(x) || !std::isfinite(y))
            continue;
        bx0 = std::min(bx0, x);
        bx1 = std::max(bx1, x);
        by0 = std::min(by0, y);
        by1 = std::max(by1, y);
    }
    // Without a finite node the box stays inside out, and the grid stays empty with nx at 0.
    if (!(bx0 <= bx1 && by0 <= by1))
        return;
    const double size = std::max({bx1 - bx0, by1 - by0, 1e-9});
    // The fixed part gives the box some width even when all nodes share one x or y, as hx and hy
    // are divided by later.
    const double margin = 0.01 * size + 1e-6;
    x0 = bx0 - margin;
    y0 = by0 - margin;
    x1 = bx1 + margin;
    y1 = by1 + margin;

    // 2. About one cell per element.
    const int E = db.countOfEle();
    const double w = x1 - x0, h = y1 - y0;
    // A box of 10 by 5 with 200 elements gives sqrt(50 / 200) = 0.5, hence 20 by 10 cells.
    const double cell = std::sqrt(w * h / std::max(E, 1));
    nx = std::clamp(int(std::ceil(w / cell)), 1, 4096);
    ny = std::clamp(int(std::ceil(h / cell)), 1, 4096);
    hx = w / nx;
    hy = h / ny;

    // 3. Each element's region, clipped to the box. The test's own round-off
    // (products of coordinates up to C) is covered by a wider tolerance.
    const double C = std::max({std::fabs(x0), std::fabs(x1), std::fabs(y0), std::fabs(y1)});
    // k is compared with areas and so grows with C squared, while grow is a length and grows with
    // C.
    const double k = 2 * tolerance + 32 * DBL_EPSILON * C * C;
    const double grow = 1e-9 * size + 4 * DBL_EPSILON * C;
    struct Range {
        int e, ix0, ix1, iy0, iy1;
    };
    // A region over a sixteenth of the grid (an element with a side of no
    // length or collinear corners) is checked for every query instead.
    const qint64 wideCells = std::max<qint64>(256, qint64(nx) * ny / 16);
    QVector<Range> ranges;
    ranges.reserve(E);
    // Cell i is counted in slot i + 1, so that the running sum below turns counts into starts.
    QVector<int> count(nx * ny + 1, 0);
    for (int e = 0; e < E; ++e) {
        const int type = db.getEleType(e);
        const int nn = femConst::NNodeofEle(type);
        if (type == femConst::Contact4 || type == femConst::Contact6 || nn < 3)
            continue;
        const int m = std::min(nn, 4);
        Pt c[4];
        bool finite = true;
        for (int i = 0; i < m; ++i) {
            const int node = db.IeIp(e, i);
            c[i] = {db.get1x(node), db.get1y(node)};
            finite = finite && std::isfinite(c[i].x) && std::isfinite(c[i].y);
        }
        if (!finite)
            continue;   // the test fails everywhere
        // Starting from the whole box bounds the region even where the sides leave it open; points
        // outside the box are refused by candidates.
        QVarLengthArray<Pt, 16> poly{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        for (int i = 0; i < m && !poly.isEmpty(); ++i) {
            const Pt a = c[i], b = c[(i + 1) % m];
            const Pt d{b.x - a.x, b.y - a.y};
            if (d.x == 0 && d.y == 0)
                continue;   // a side of no length passes every point
            clipHalfPlane(poly, a, d, k);
        }
        if (poly.isEmpty())
            continue;
        double rx0 = HUGE_VAL, ry0 = HUGE_VAL, rx1 = -HUGE_VAL, ry1 = -HUGE_VAL;
        for (const Pt& p : poly) {
            rx0 = std::min(rx0, p.x);
            rx1 = std::max(rx1, p.x);
            ry0 = std::min(ry0, p.y);
            ry1 = std::max(ry1, p.y);
        }
        Range r{e, cellX(rx0 - grow), cellX(rx1 + grow), cellY(ry0 - grow), cellY(ry1 + grow)};
        if (qint64(r.ix1 - r.ix0 + 1) * (r.iy1 - r.iy0 + 1) > wideCells) {   // near-degenerate
            // Elements come in rising order, so wideIds is sorted, as the merge in candidates
            // requires.
            wideIds.append(e);
            continue;
        }
        ranges.append(r);
        for (int iy = r.iy0; iy <= r.iy1; ++iy)
            for (int ix = r.ix0; ix <= r.ix1; ++ix)
                ++count[iy * nx + ix + 1];
    }

    // 4. Cell lists in element order.
    for (int i = 0; i < nx * ny; ++i)
        count[i + 1] += count[i];
    // Counts of 2, 0 and 3 become the starts 0, 2, 2, 5; cell i owns the ids from its start up to
    // the next.
    cellStart = count;
    cellIds.resize(count.last());
    // A moving write position per cell, separate from cellStart. The loops below must visit
    // exactly the cells counted above, or the lists would run into each other.
    QVector<int> fill(count.begin(), count.end() - 1);
    for (const Range& r : ranges)
        for (int iy = r.iy0; iy <= r.iy1; ++iy)
            for (int ix = r.ix0; ix <= r.ix1; ++ix)
                cellIds[fill[iy * nx + ix]++] = r.e;
}

// False means no grid or a point outside it; true with an empty list means that no element reaches
// the cell. The ids are only candidates, and the exact test is left to the caller.
bool FemEleGrid::candidates(double x, double y, QVarLengthArray<int, 64>& out) const
{
    out.clear();
    // Written as a negation so that NaN is refused too.
    if (nx == 0 || !(x >= x0 && x <= x1 && y >= y0 && y <= y1))
        return false;
    const int cell = cellY(y) * nx + cellX(x);
    const int* first = cellIds.constData() + cellStart[cell];
    const int* last = cellIds.constData() + cellStart[cell + 1];
    if (wideIds.isEmpty()) {
        out.append(first, int(last - first));
        return true;
    }
    out.resize(int(last - first) + wideIds.size());
    // An element is either in cell lists or in wideIds, so the merged list has no duplicates and
    // keeps rising element numbers.
    std::merge(first, last, wideIds.cbegin(), wideIds.cend(), out.begin());
    return true;
}
