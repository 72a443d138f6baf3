// Mesh data base: stage ordering with outer faces on 1e4 and 1e5 elements,
// and point search (findEleId2d) on a 5e4-element mesh. Prints figures.
#include "femconst.h"
#include "femdb.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {

// nx x ny quadrilaterals, interior nodes jittered, added in a scrambled
// element order with ten stages in horizontal bands.
femdb scrambledGrid(int nx, int ny, quint32 seed)
{
    QRandomGenerator rng(seed);
    femdb db(2, 4, 2);
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            const bool edge = i == 0 || j == 0 || i == nx || j == ny;
            const double c[2] = {i + (edge ? 0 : (rng.generateDouble() - 0.5) * 0.4),
                                 j + (edge ? 0 : (rng.generateDouble() - 0.5) * 0.4)};
            db.AddXYZ(c);
        }
    std::vector<int> order(size_t(nx) * ny);
    std::iota(order.begin(), order.end(), 0);
    for (size_t k = order.size(); k > 1; --k)
        std::swap(order[k - 1], order[rng.bounded(quint32(k))]);
    for (int id : order) {
        const int i = id % nx, j = id / nx;
        const int a = j * (nx + 1) + i;
        const int nodes[4] = {a, a + 1, a + nx + 2, a + nx + 1};
        db.AddEle(femConst::Quad4, (i / 7) % 4, 9 - (10 * j) / ny, nodes);
    }
    return db;
}

// The search by its definition, element after element.
int linearScan(const femdb& db, const double* p)
{
    for (int e = 0; e < db.countOfEle(); ++e) {
        const int t = db.getEleType(e);
        if (t != femConst::Tri3 && t != femConst::Quad4)
            continue;
        const int m = std::min(db.getNNode(e), 4);
        bool inside = true;
        for (int i = 0; i < m && inside; ++i) {
            const int a = db.IeIp(e, i), b = db.IeIp(e, (i + 1) % m);
            const double x1 = db.get1x(a), y1 = db.get1y(a), x2 = db.get1x(b), y2 = db.get1y(b);
            inside = (x1 * y2 + x2 * p[1] + p[0] * y1 - x2 * y1 - p[0] * y2 - x1 * p[1]) / 2 >= -1e-7;
        }
        if (inside)
            return e;
    }
    return -1;
}

} // namespace

int main()
{
    // 1. Stage ordering with outer faces.
    std::printf("sortbyloadid (with outer faces of the last stage), best of 5\n");
    std::printf("%10s %10s %8s %10s\n", "elements", "nodes", "faces", "ms");
    double ms[2] = {0, 0};
    const int sizes[2][2] = {{100, 100}, {400, 250}};
    for (int k = 0; k < 2; ++k) {
        // Best of five runs, each on a freshly built mesh: the machine is shared.
        femdb db(2, 4, 2);
        ms[k] = 1e30;
        for (int run = 0; run < 5; ++run) {
            db = scrambledGrid(sizes[k][0], sizes[k][1], 11 + k);
            QElapsedTimer t;
            t.start();
            db.sortbyloadid();
            ms[k] = std::min(ms[k], t.nsecsElapsed() / 1e6);
        }
        std::printf("%10d %10d %8d %10.1f\n", db.countOfEle(), db.countOfNode(), db.countOfOutface(), ms[k]);
        if (db.countOfOutface() != 2 * (sizes[k][0] + sizes[k][1]))
            std::printf("    unexpected outer-face count\n");
    }
    std::printf("ratio 1e5 / 1e4: %.1f (goal < 15; 1e5 goal < 500 ms)\n\n", ms[1] / ms[0]);

    // 2. Point search.
    femdb db = scrambledGrid(250, 200, 5);
    db.sortbyloadid();
    QRandomGenerator rng(99);
    const int nq = 100000;
    std::vector<double> q(2 * nq);
    for (int i = 0; i < nq; ++i) {
        q[2 * i] = rng.generateDouble() * 250;
        q[2 * i + 1] = rng.generateDouble() * 200;
    }
    QElapsedTimer t;
    t.start();
    const double first[2] = {1, 1};
    db.findEleId2d(first);   // builds the bucket grid
    const double buildMs = t.nsecsElapsed() / 1e6;
    t.restart();
    long long sum = 0;
    int missed = 0;
    for (int i = 0; i < nq; ++i) {
        const int e = db.findEleId2d(&q[2 * i]);
        sum += e;
        missed += e < 0;
    }
    const double searchS = t.nsecsElapsed() / 1e9;
    // The plain scan on a few of the same points, for comparison and as a check.
    const int nScan = 300;
    int differ = 0;
    t.restart();
    for (int i = 0; i < nScan; ++i)
        differ += linearScan(db, &q[2 * i]) != db.findEleId2d(&q[2 * i]);
    const double scanS = t.nsecsElapsed() / 1e9;
    std::printf("findEleId2d on %d elements: grid built in %.1f ms\n", db.countOfEle(), buildMs);
    std::printf("  %d queries in %.3f s: %.0f queries/s (goal >= 1e5/s), %d outside\n", nq, searchS,
                nq / searchS, missed);
    std::printf("  linear scan: %.0f queries/s (%d queries), %d answers differ\n", nScan / scanS, nScan,
                differ);
    return sum == 42 ? 1 : 0;
}
