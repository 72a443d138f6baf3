/*
 * Draws one contour level through a single 2D element as short straight segments. The element's
 * natural square from -1 to 1 is split into equal cells, the cells whose corner values bracket the
 * level are kept, and each kept cell gives at most one segment. The cells live in a member array
 * that every search refills, so a cell index holds only until the next search. Points are found in
 * natural coordinates and then mapped through the shape functions to global ones.
 */
#include "elecontour.h"

#include "femconst.h"

#include <QDebug>
#include <QString>

#include <algorithm>
#include <cmath>

// Any node count other than 8 is treated as 4. The arrays are kept by pointer, so they must
// outlive this object; xy holds x, y pairs in node order.
eleContour::eleContour(int dim, int n, const double* xy, const double* v)
    : m_dim(dim), m_n(n == 8 ? 8 : 4), m_xy(xy), m_v(v)
{
}

void eleContour::shapefun(double r, double s, double* N) const
{
    femConst::shapefun2d(r, s, N, m_n == 8);
}

double eleContour::valueAt(double r, double s) const
{
    double N[8];
    shapefun(r, s, N);
    double sum = 0.0;
    for (int k = 0; k < m_n; ++k)
        sum += N[k] * m_v[k];
    return sum;
}

int eleContour::findCells(int m, double level)
{
    m_count = 0;
    const double step = 2.0 / m;
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j) {
            // The next free slot doubles as scratch space: a cell that misses the level is
            // overwritten by the next one, since the count has not moved.
            Cell& cell = m_cells[m_count];
            const double r0 = -1 + i * step, r1 = -1 + (i + 1) * step;
            const double s0 = -1 + j * step, s1 = -1 + (j + 1) * step;
            const double r[4] = {r0, r1, r1, r0};
            const double s[4] = {s0, s0, s1, s1};
            for (int k = 0; k < 4; ++k) {
                cell.r[k] = r[k];
                cell.s[k] = s[k];
                cell.v[k] = valueAt(r[k], s[k]);
            }
            const double lo = *std::min_element(cell.v, cell.v + 4);
            const double hi = *std::max_element(cell.v, cell.v + 4);
            // Both bounds are inclusive, so a level lying exactly on a shared edge keeps the cells
            // on both sides.
            if (level >= lo && level <= hi) {
                cell.np = 0;
                ++m_count;
            }
        }
    return m_count;
}

void eleContour::addPoint(Cell& cell, double r, double s)
{
    double N[8];
    shapefun(r, s, N);
    double x = 0.0, y = 0.0;
    for (int k = 0; k < m_n; ++k) {
        x += N[k] * m_xy[2 * k];
        y += N[k] * m_xy[2 * k + 1];
    }
    cell.pr[cell.np] = r;
    cell.ps[cell.np] = s;
    cell.px[cell.np] = x;
    cell.py[cell.np] = y;
    ++cell.np;
}

int eleContour::cellLine(int c, double level)
{
    Cell& cell = m_cells[c];
    cell.np = 0;
    // 1. Corners on the level.
    for (int k = 0; k < 4; ++k)
        if (cell.v[k] == level)
            addPoint(cell, cell.r[k], cell.s[k]);
    if (cell.np == 2)
        return 2;

    // 2. Crossings of the edges 0-1, 1-2, 2-3, 3-0, until a second point.
    for (int a = 0; a < 4 && cell.np < 4; ++a) {
        const int b = (a + 1) % 4;
        const double va = cell.v[a], vb = cell.v[b];
        // Equal ends would divide by zero below; if such an edge lies on the level, step 1 has
        // already added its corners.
        if (va == vb || level < std::min(va, vb) || level > std::max(va, vb))
            continue;
        // Linear along the edge: values 2 and 6 with level 3 give t = 0.25, so an edge from r = -1
        // to 0 is cut at r = -0.75.
        const double t = (level - va) / (vb - va);
        const double r = cell.r[a] + t * (cell.r[b] - cell.r[a]);
        const double s = cell.s[a] + t * (cell.s[b] - cell.s[a]);
        // A crossing at t = 0 or 1 falls on a corner that step 1 may already have recorded.
        bool known = false;
        for (int q = 0; q < cell.np; ++q)
            if (std::hypot(r - cell.pr[q], s - cell.ps[q]) < samePoint)
                known = true;
        if (known)
            continue;
        addPoint(cell, r, s);
        if (cell.np == 2)
            break;
    }
    return cell.np;
}

// Both output arrays need room for four doubles per segment, up to 256 each at 8 subdivisions.
int eleContour::lines(int subdivisions, double level, double* global, double* local)
{
    if (m_dim != 2)
        return 0;
    const int m = std::min(subdivisions, 8);
    if (m < 1)
        return 0;
    const int kept = findCells(m, level);
    int segments = 0;
    for (int c = 0; c < kept; ++c) {
        const int np = cellLine(c, level);
        // One point is a mere touch at a corner; a cell entirely on the level gives four. Neither
        // defines a segment.
        if (np != 2) {
            qDebug().noquote() << QStringLiteral("contourNP= %1").arg(np);
            continue;
        }
        const Cell& cell = m_cells[c];
        // A level along the edge two cells share is found by both: keep it
        // once, or the line would count twice.
        bool repeated = false;
        for (int k = 0; k < segments && !repeated; ++k) {
            const double* q = local + 4 * k;
            auto near = [](double r, double s, const double* p) {
                return std::hypot(r - p[0], s - p[1]) < samePoint;
            };
            // The neighbour may list the same ends in the opposite order, so both pairings are
            // compared.
            repeated = (near(cell.pr[0], cell.ps[0], q) && near(cell.pr[1], cell.ps[1], q + 2))
                       || (near(cell.pr[0], cell.ps[0], q + 2) && near(cell.pr[1], cell.ps[1], q));
        }
        if (repeated)
            continue;
        for (int e = 0; e < 2; ++e) {
            global[4 * segments + 2 * e] = cell.px[e];
            global[4 * segments + 2 * e + 1] = cell.py[e];
            local[4 * segments + 2 * e] = cell.pr[e];
            local[4 * segments + 2 * e + 1] = cell.ps[e];
        }
        ++segments;
    }
    return segments;
}
