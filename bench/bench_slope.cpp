// Cut and job set-up of a 30-slice arc on a two-layer section: dry, with a
// phreatic line and rain, and with a seepage field of 5000 elements. Prints
// microseconds and heap allocations per surface after the first, and point
// queries per second of the seepage state.
#include "allocationcounter.h"
#include "femconst.h"
#include "femdb.h"
#include "femstate.h"
#include "femstates.h"
#include "gvslopedb.h"
#include "slopecaddata.h"
#include "slopeslider.h"

#include <QElapsedTimer>

#include <cmath>
#include <cstdio>

namespace {

// Forwards to setdbFromCad so that main can load a model built in memory. The returned string is a
// message, and main takes an empty one as success.
class BenchSlopedb : public GvSlopedb
{
public:
    QString fill(const slopeCadData& d) { return setdbFromCad(d); }
};

// A closed ring: the first corner is repeated as the fifth point. With x0 < x1 and y0 < y1 it runs
// counter-clockwise.
QVector<QPointF> box(double x0, double y0, double x1, double y1)
{
    return {QPointF(x0, y0), QPointF(x1, y0), QPointF(x1, y1), QPointF(x0, y1), QPointF(x0, y0)};
}

// The zone lists run in parallel, so every call must append one entry to each of them. The index
// stays -1 and the material is given by its name.
void addZone(slopeCadData& d, const QVector<QPointF>& outline, const QString& mat)
{
    d.zones.polygons.append(outline);
    d.zones.matIndexes.append(-1);
    d.zones.loadSteps.append(0);
    d.zones.types.append(9);
    d.zones.matNames.append(mat);
}

// Builds the same two-layer section for all three cases; only the job's seepage text and the rain
// differ. W1 and S1 are declared each time, and seep selects one by a text that must repeat its
// name, as in "(浸润线)W1".
slopeCadData model(const QString& seep, bool rain)
{
    slopeCadData d;
    slopeCadMaterial clay{QStringLiteral("粘土"), {}};
    clay.mat.name = clay.name;
    clay.mat.gama = 19;
    clay.mat.gamaF = 9;
    slopeCadMaterial sand{QStringLiteral("砂"), {}};
    sand.mat.name = sand.name;
    sand.mat.gama = 18;
    sand.mat.gamaF = 8;
    d.materials = {clay, sand};
    addZone(d, box(0, 0, 40, 10), clay.name);
    addZone(d, box(0, 10, 40, 20), sand.name);
    slopeCadItem line;
    line.type = 53;
    line.coor = {QPointF(0, 14), QPointF(40, 14)};
    line.properties = {{QStringLiteral("浸润线名称"), QStringLiteral("W1")}};
    d.items.append(line);
    slopeCadItem base;
    base.type = 57;
    base.coor = {QPointF(0, 0)};
    d.items.append(base);
    QVariantMap job{{QStringLiteral("任务名称"), QStringLiteral("J")},
                    {QStringLiteral("工况"), QStringLiteral("正常运行期")},
                    {QStringLiteral("有效/总应力"), QStringLiteral("有效应力法")},
                    {QStringLiteral("超孔隙压力"), QStringLiteral("根据孔压系数估算")},
                    {QStringLiteral("渗流(降前)"), QString()},
                    {QStringLiteral("渗流"), seep},
                    {QStringLiteral("解法"), QStringLiteral("毕肖普法")},
                    {QStringLiteral("地震加速度(g)"), 0.1},
                    {QStringLiteral("向左滑动"), true},
                    {QStringLiteral("向右滑动"), true},
                    {QStringLiteral("降雨浸润线"), rain ? QStringLiteral("R1") : QStringLiteral("无降雨")}};
    // The job names R1 only when rain is set, so the item of that name is added under the same
    // condition.
    if (rain) {
        slopeCadItem r;
        r.type = 531;
        r.coor = {QPointF(0, 17), QPointF(40, 17)};
        r.properties = {{QStringLiteral("降雨名称"), QStringLiteral("R1")},
                        {QStringLiteral("地表渗透力系数"), 0.6},
                        {QStringLiteral("浸润线处渗透力系数"), 0.2}};
        d.items.append(r);
    }
    d.jobs = {job};
    d.seepStateNames = {QStringLiteral("S1")};
    return d;
}

// The lower half circle from left to right in 181 points, one per degree: k = 0 gives (xc - r,
// yc), k = 90 the lowest point (xc, yc - r).
QList<QPointF> arc(double xc, double yc, double r)
{
    QList<QPointF> line;
    for (int k = 0; k <= 180; ++k)
        line.append(QPointF(xc - r * std::cos(M_PI * k / 180), yc - r * std::sin(M_PI * k / 180)));
    // sin(M_PI) is not exactly zero in floating point, so both ends are set outright to lie at yc.
    line.first() = QPointF(xc - r, yc);
    line.last() = QPointF(xc + r, yc);
    return line;
}

void run(const char* name, GvSlopedb* db, const femdb* mesh, const femStates* states)
{
    const int surfaces = 400;
    // All arcs are built before counting starts, so their own allocations stay out of the figures.
    QList<QList<QPointF>> arcs;
    QList<double> radii;
    for (int k = 0; k < surfaces; ++k) {
        // Radii run from 8 to 17.975 about (20, 20), so every arc stays inside the 40 x 20
        // section; those with r above 10 (k > 80) also cut the lower layer.
        const double r = 8 + 10.0 * k / surfaces;
        radii.append(r);
        arcs.append(arc(20, 20, r));
    }
    slopeSlider s(30, db);
    s.mesh = mesh;
    s.seepStates = states;
    // The first surface is worked before the counter and clock are read, which keeps one-time
    // set-up out of the means over the other 399.
    s.makeSlices(0, &arcs[0], 20, 20, radii[0]);
    s.setJob();
    const long long before = allocationCounter::count();
    QElapsedTimer t;
    t.start();
    int failed = 0;
    for (int k = 1; k < surfaces; ++k) {
        // setJob needs the slices, so it is skipped when makeSlices fails. A failed surface still
        // counts in the means, which are therefore comparable only when the failed count is 0.
        if (!s.makeSlices(0, &arcs[k], 20, 20, radii[k]) || s.setJob() < 0)
            ++failed;
    }
    const double us = t.nsecsElapsed() / 1e3 / (surfaces - 1);
    const double allocs = double(allocationCounter::count() - before) / (surfaces - 1);
    std::printf("%-28s %10.1f us/surface %8.2f allocations/surface  (%d failed)\n", name, us, allocs, failed);
}

} // namespace

int main()
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    BenchSlopedb dry, wet;
    if (!dry.fill(model(QStringLiteral("无渗流"), false)).isEmpty()
        || !wet.fill(model(QStringLiteral("(浸润线)W1"), true)).isEmpty()) {
        std::printf("model refused\n");
        return 1;
    }
    run("dry", &dry, nullptr, nullptr);
    run("phreatic line and rain", &wet, nullptr, nullptr);

    // 100 x 50 squares of 0.4 m: clay below 10 m, sand above; head 14 - y
    femdb mesh(2, 4, 2);
    // Nodes go in row by row from the bottom, 101 to a row, so node (i, j) is number j * 101 + i;
    // the element loop relies on this.
    for (int j = 0; j <= 50; ++j)
        for (int i = 0; i <= 100; ++i) {
            const double c[2] = {0.4 * i, 0.4 * j};
            mesh.AddXYZ(c);
        }
    for (int j = 0; j < 50; ++j)
        for (int i = 0; i < 100; ++i) {
            const int a = j * 101 + i;
            // Corners counter-clockwise: for i = 0, j = 1 they are 101, 102, 203, 202. Rows below
            // j = 25 lie under y = 10 and take material 0, the clay.
            const int nodes[4] = {a, a + 1, a + 102, a + 101};
            mesh.AddEle(femConst::Quad4, j < 25 ? 0 : 1, 0, nodes);
        }
    mesh.sortbyloadid();
    femStates states(&mesh, {QStringLiteral("水压(m)")}, {QStringLiteral("x水力坡降"), QStringLiteral("y水力坡降")});
    states.addState(QStringLiteral("S1"), 0, 4);
    femState* st = states.at(0);
    // The value falls to zero at y = 14, the level of line W1, and is negative above it.
    for (int n = 0; n < st->getNumofNode(); ++n)
        st->set1NodeValue(0, n, 14 - mesh.get1y(n));
    const double gx[4] = {0.1, 0.1, 0.1, 0.1}, gy[4] = {0.02, 0.02, 0.02, 0.02};
    for (int e = 0; e < st->getNumofEle(); ++e) {
        st->set1EleValue(0, e, gx, 4);
        st->set1EleValue(1, e, gy, 4);
    }
    BenchSlopedb field;
    if (!field.fill(model(QStringLiteral("(渗流场)S1"), false)).isEmpty()) {
        std::printf("model refused\n");
        return 1;
    }
    run("seepage field, 5000 elements", &field, &mesh, &states);

    // point queries of the state
    const QList<int> nodeIvs{0}, eleIvs{0, 1};
    // One slot for the node value and two for the element values asked for.
    double v[3];
    const double xy0[2] = {1, 1};
    // One query before the clock starts, so that any first-call work is not timed.
    st->getPointValues_elev(0, xy0, nodeIvs, eleIvs, v);
    const int queries = 200000;
    QElapsedTimer t;
    t.start();
    double sum = 0;
    for (int k = 0; k < queries; ++k) {
        // Both multipliers share no factor with 200000, so each coordinate takes every step of its
        // range once, in scattered order; k = 1 gives about (1.68, 5.23). LL is needed because k *
        // 104729 exceeds 32 bits.
        const double xy[2] = {0.1 + 39.8 * double((k * 7919LL) % queries) / queries,
                              0.1 + 9.8 * double((k * 104729LL) % queries) / queries};
        st->getPointValues_elev(0, xy, nodeIvs, eleIvs, v);
        // Summing and printing a result keeps the queries from being optimised away.
        sum += v[0];
    }
    std::printf("point queries: %.0f per second (check %g)\n", queries / (t.nsecsElapsed() / 1e9), sum);
    return 0;
}
