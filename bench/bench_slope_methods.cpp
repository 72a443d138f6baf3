// Safety factors of prepared 30-slice surfaces by every method: surfaces
// per second, for Morgenstern-Price (the job's method, half-sine and
// constant inter-slice functions) from Bishop's factor, and for the
// slice-element model (which gives the exit thrust) its sparse solves and
// bisection steps per surface, with the bare CHOLMOD time on the same
// system (one factorisation and that many solves) beside ours.
#include "barecholmod.h"
#include "dssequation.h"
#include "gvslopedb.h"
#include "slopecaddata.h"
#include "slopeelementsolver.h"
#include "slopemethods.h"
#include "slopemorgenstern.h"
#include "slopeslider.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Loads one slope model into a database, cuts 20 circular surfaces through it once, and passes
// those same prepared sliders to every method, so the timings leave out slicing and job setup.
// Each method runs through one timing helper that sums the returned values and prints their mean
// beside the speed. The slice-element solver outlives its timing run: its last assembled system is
// then factorised and solved by CHOLMOD alone, and the solver is used once more for the exit
// thrust. Those three steps must therefore stay in this order.
class BenchSlopedb : public GvSlopedb
{
public:
    // Gives main a public call to the base class's loader; main takes an empty string as success
    // and anything else as the reason for refusal.
    QString fill(const slopeCadData& d) { return setdbFromCad(d); }
};

// Crest y = 20 left of x = 20, a 2:1 face to the toe (40, 10), flat to
// x = 60; one soil with c and phi, a phreatic line under the crest.
slopeCadData model()
{
    slopeCadData d;
    slopeCadMaterial soil{QStringLiteral("土"), {}};
    soil.mat.name = soil.name;
    soil.mat.gama = 20;
    soil.mat.gamaF = 10;
    soil.mat.upWater.cEffective = 15;
    soil.mat.upWater.fiEffective = 25;
    soil.mat.inWater.cEffective = 10;
    soil.mat.inWater.fiEffective = 22;
    d.materials = {soil};
    // The zone lists run in parallel, so this outline needs exactly one entry in each list below.
    // The outline is closed by repeating its first point.
    d.zones.polygons.append({QPointF(0, 0), QPointF(60, 0), QPointF(60, 10), QPointF(40, 10), QPointF(20, 20),
                             QPointF(0, 20), QPointF(0, 0)});
    d.zones.matIndexes.append(-1);
    d.zones.loadSteps.append(0);
    d.zones.types.append(9);
    d.zones.matNames.append(soil.name);
    slopeCadItem line;
    line.type = 53;
    // At x = 20 this line lies at y = 12, 8 below the crest, and from x = 40 on it stays 1 below
    // the ground.
    line.coor = {QPointF(0, 15), QPointF(40, 9), QPointF(60, 9)};
    // The job's seepage entry refers to this line by the same name, W1, so the two must change
    // together.
    line.properties = {{QStringLiteral("浸润线名称"), QStringLiteral("W1")}};
    d.items.append(line);
    slopeCadItem base;   // dam-base level for the seismic distribution
    base.type = 57;
    base.coor = {QPointF(0, 0)};
    d.items.append(base);
    d.jobs = {{{QStringLiteral("任务名称"), QStringLiteral("J")},
               {QStringLiteral("工况"), QStringLiteral("正常运行期")},
               {QStringLiteral("有效/总应力"), QStringLiteral("有效应力法")},
               {QStringLiteral("超孔隙压力"), QStringLiteral("根据孔压系数估算")},
               {QStringLiteral("渗流(降前)"), QString()},
               {QStringLiteral("渗流"), QStringLiteral("(浸润线)W1")},
               {QStringLiteral("解法"), QStringLiteral("摩根斯顿法")},
               {QStringLiteral("地震加速度(g)"), 0.1},
               {QStringLiteral("向左滑动"), true},
               {QStringLiteral("向右滑动"), true},
               {QStringLiteral("降雨浸润线"), QStringLiteral("无降雨")}}};
    return d;
}

// Lower half circle in 721 points from left to right: k = 0 gives (xc - r, yc), k = 360 the lowest
// point (xc, yc - r), k = 720 the right end.
QList<QPointF> lowerArc(double xc, double yc, double r)
{
    QList<QPointF> line;
    for (int k = 0; k <= 720; ++k) {
        const double t = M_PI * k / 720;
        line.append(QPointF(xc - r * std::cos(t), yc - r * std::sin(t)));
    }
    return line;
}

// Returns microseconds per surface. The sets must not be empty, because the surface count is a
// divisor.
double timeMethod(const char* name, std::vector<std::unique_ptr<slopeSlider>>& sets, int rounds,
                  const std::function<double(slopeSlider&)>& method)
{
    double check = 0;
    QElapsedTimer t;
    t.start();
    for (int k = 0; k < rounds; ++k)
        for (auto& s : sets)
            check += method(*s);
    const double seconds = t.nsecsElapsed() / 1e9;
    const double surfaces = double(rounds) * sets.size();
    std::printf("%-26s %10.0f surfaces/s  %8.1f us/surface  (mean factor %.5f)\n", name, surfaces / seconds,
                1e6 * seconds / surfaces, check / surfaces);
    return 1e6 * seconds / surfaces;
}

} // namespace

int main()
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    BenchSlopedb db;
    const QString refused = db.fill(model());
    if (!refused.isEmpty()) {
        std::printf("model refused: %s\n", qPrintable(refused));
        return 1;
    }
    // 20 circles about points above the face, cut and prepared once
    std::vector<std::unique_ptr<slopeSlider>> sets;
    for (int k = 0; k < 20; ++k) {
        // The lowest point of the circle is yc - r = 8 - 0.1k, so it goes from 8 (k = 0, r = 22)
        // down to 6.1 (k = 19, r = 27.7), always below the toe at y = 10 and above the model's
        // base at y = 0.
        const double xc = 34 + 0.4 * k, yc = 30 + 0.2 * k, r = yc - 10 + 2 + 0.1 * k;
        auto s = std::make_unique<slopeSlider>(30, &db);
        const QList<QPointF> line = lowerArc(xc, yc, r);
        // The slices are cut first; the job is set only if that succeeded, and a negative result
        // stops the run.
        if (!s->makeSlices(0, &line, xc, yc, r) || s->setJob() < 0) {
            std::printf("surface %d refused: %s\n", k, qPrintable(s->errorText));
            return 1;
        }
        sets.push_back(std::move(s));
    }
    std::printf("%zu prepared surfaces of 30 slices, %d unknowns each\n", sets.size(),
                2 * sets.front()->nodeCount);

    timeMethod("Swedish", sets, 2000, [](slopeSlider& s) { return swedishFsVertical(s, false); });
    timeMethod("Swedish, substitution", sets, 2000, [](slopeSlider& s) { return swedishFsVertical(s, true); });
    timeMethod("Bishop", sets, 2000, [](slopeSlider& s) { return bishopFsVertical(s); });
    // Bishop's factor is computed inside the lambda, so its time counts in both Morgenstern-Price
    // figures.
    timeMethod("Morgenstern-Price, half-sine", sets, 500, [](slopeSlider& s) {
        return morgensternPriceFsVertical(s, bishopFsVertical(s), interSliceShape::HalfSine);
    });
    timeMethod("Morgenstern-Price, constant", sets, 500, [](slopeSlider& s) {
        return morgensternPriceFsVertical(s, bishopFsVertical(s), interSliceShape::Constant);
    });

    slopeElementSolver solver;
    // False for the very first surface only; the flag and the solver live outside the lambda so
    // that later surfaces reuse what the first one set up.
    bool ready = false;
    long long solves = 0, bisections = 0, calls = 0;
    const double us = timeMethod("slice-element (from Bishop)", sets, 50, [&](slopeSlider& s) {
        const double fb = bishopFsVertical(s);
        const double fs = solver.solveFsVertical(ready, &s, fb);
        ready = true;
        solves += solver.lastSolves;
        bisections += solver.lastBisections;
        ++calls;
        return fs;
    });
    // Mean over 50 x 20 = 1000 calls.
    const double solvesPerSurface = double(solves) / calls;
    std::printf("  %.1f sparse solves and %.1f bisection steps per surface, one factorisation; %d analyses\n",
                solvesPerSurface, double(bisections) / calls, solver.equation->analysisCount());

    // the last surface's system, springs included, handed to CHOLMOD bare
    const dssStruct& dss = solver.equation->dss;
    // warm, then keep the quickest of 20
    const auto quickest = [&dss](int supernodal) {
        BareTimes best;
        for (int k = 0; k < 20; ++k) {
            const BareTimes b = bareCholmod(dss, true, supernodal);
            // Factor and solve are judged by their sum, so both kept times come from the same run.
            if (k == 0 || b.factor + b.solve < best.factor + best.solve)
                best = b;
        }
        return best;
    };
    const BareTimes bare = quickest(CHOLMOD_SUPERNODAL);
    const BareTimes simplicial = quickest(CHOLMOD_SIMPLICIAL);
    // Milliseconds to microseconds: a factor of 0.05 ms and 10 solves of 0.005 ms would give 100
    // us.
    const double bareSurface = 1e3 * (bare.factor + solvesPerSurface * bare.solve);
    const double simplicialFactor = 1e3 * simplicial.factor, simplicialSolve = 1e3 * simplicial.solve;
    const double simplicialSurface = simplicialFactor + solvesPerSurface * simplicialSolve;
    // Our time is a mean over all 20 surfaces and includes the Bishop start, while the bare times
    // belong to the last surface's matrix alone.
    std::printf("  bare CHOLMOD simplicial on the same system: factor %.1f us, solve %.1f us;\n"
                "  factor + %.1f solves = %.1f us against our %.1f us per surface (%.0f%% sparse)\n",
                simplicialFactor, simplicialSolve, solvesPerSurface, simplicialSurface, us,
                100 * simplicialSurface / us);
    std::printf("  bare CHOLMOD supernodal on it: analysis %.1f us, factor %.1f us, solve %.1f us; "
                "factor + %.1f solves = %.1f us\n",
                1e3 * bare.analysis, 1e3 * bare.factor, 1e3 * bare.solve, solvesPerSurface, bareSurface);

    double thrust = 0;
    // Passes true because the solver was already set up above. The helper's "mean factor" column
    // shows the mean thrust here.
    timeMethod("exit thrust at F = 1.2", sets, 50, [&](slopeSlider& s) {
        solver.solveThrustVertical(true, &s, 1.2, &thrust);
        return thrust;
    });
    return 0;
}
