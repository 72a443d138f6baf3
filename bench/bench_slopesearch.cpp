// The circular critical-surface search: Bishop, a two-layer slope, 30
// slices, one job. Prints the trial circles per second on one core, the whole
// search's time and heap allocations per trial at the default level, with
// the columns of a pair of ground points kept between its trial depths and,
// beside it, with every trial surface cut afresh as the search did before;
// whether both find the same least factor; and the circles tried per job
// for the levels 1 to 5. Single-threaded: the circles per second are those
// of one core; the quickest of three runs counts.
#include "allocationcounter.h"
#include "gvslope.h"
#include "slopecaddata.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

slopeCadMaterial soil(const QString& name, double gamma, double c, double fi, const QColor& colour)
{
    slopeCadMaterial m;
    m.name = name;
    m.mat.name = name;
    m.mat.color = colour;
    m.mat.gama = gamma;
    m.mat.gamaF = gamma - 10;
    m.mat.upWater.cEffective = m.mat.inWater.cEffective = c;
    m.mat.upWater.fiEffective = m.mat.inWater.fiEffective = fi;
    return m;
}

void addZone(slopeCadData& d, const QVector<QPointF>& outline, const QString& mat)
{
    d.zones.polygons.append(outline);
    d.zones.matIndexes.append(-1);
    d.zones.loadSteps.append(0);
    d.zones.types.append(9);
    d.zones.matNames.append(mat);
}

// A 10 m slope at 1:1.5 (crest y = 20 to x = 20, toe (35, 10), level to
// x = 60, base y = 0): clay below y = 8, sand above; the search range over
// the whole ground.
slopeCadData twoLayerSlope()
{
    slopeCadData d;
    const slopeCadMaterial clay = soil(QStringLiteral("粘土"), 19, 20, 18, Qt::darkYellow);
    const slopeCadMaterial sand = soil(QStringLiteral("砂"), 18, 5, 30, Qt::yellow);
    d.materials = {clay, sand};
    addZone(d, {QPointF(0, 0), QPointF(60, 0), QPointF(60, 8), QPointF(0, 8), QPointF(0, 0)}, clay.name);
    addZone(d,
            {QPointF(0, 8), QPointF(60, 8), QPointF(60, 10), QPointF(35, 10), QPointF(20, 20), QPointF(0, 20),
             QPointF(0, 8)},
            sand.name);
    slopeCadItem range;
    range.type = 52;
    range.coor = {QPointF(2, 20), QPointF(58, 10)};
    d.items.append(range);
    d.jobs = {{{QStringLiteral("任务名称"), QStringLiteral("J1")},
               {QStringLiteral("工况"), QStringLiteral("正常运行期")},
               {QStringLiteral("有效/总应力"), QStringLiteral("有效应力法")},
               {QStringLiteral("超孔隙压力"), QStringLiteral("根据孔压系数估算")},
               {QStringLiteral("渗流(降前)"), QString()},
               {QStringLiteral("渗流"), QStringLiteral("无渗流")},
               {QStringLiteral("解法"), QStringLiteral("毕肖普法")},
               {QStringLiteral("地震加速度(g)"), 0},
               {QStringLiteral("向左滑动"), true},
               {QStringLiteral("向右滑动"), true},
               {QStringLiteral("降雨浸润线"), QStringLiteral("无降雨")}}};
    return d;
}

struct Run
{
    bool ok = false;
    qint64 circles = 0;
    double seconds = 0;
    long long allocations = 0;
    double fs = 0;
};

Run search(const QString& folder, const QVariant& level, bool keepColumns = true)
{
    slopeCadData d = twoLayerSlope();
    d.workDir = folder;
    GvSlope slope;
    slope.setCadData(d);
    slope.setTrialColumnsKept(keepColumns);
    QVariantMap options{{QStringLiteral("土条数量(>10)"), 30}};
    if (level.isValid())
        options.insert(QStringLiteral("搜索精度级别(1~5)"), level);
    slope.setSlopeOptions(options);
    Run r;
    const long long before = allocationCounter::count();
    QElapsedTimer t;
    t.start();
    r.ok = slope.solvMinFs(0);
    r.seconds = t.nsecsElapsed() / 1e9;
    r.allocations = allocationCounter::count() - before;
    r.circles = slope.surfacesTried();
    r.fs = slope.getAnswers()->isEmpty() ? -1 : slope.getAnswers()->first().fs;
    return r;
}



// The quickest of three runs at the default level.
Run quickest(const QString& folder, bool keepColumns)
{
    Run best;
    for (int k = 0; k < 3; ++k) {
        const Run r = search(folder, QVariant(), keepColumns);
        if (k == 0 || r.seconds < best.seconds)
            best = r;
    }
    return best;
}

} // namespace

int main()
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QTemporaryDir dir;
    search(dir.path(), QVariant());   // warm
    const Run r = quickest(dir.path(), true);
    const Run afresh = quickest(dir.path(), false);
    if (!r.ok || !afresh.ok) {
        std::printf("search failed\n");
        return 1;
    }
    std::printf("default level: %lld circles in %.3f s: %.0f circles per second per core, "
                "%.2f allocations per circle, least Fs %.6f\n",
                r.circles, r.seconds, r.circles / r.seconds, double(r.allocations) / r.circles, r.fs);
    std::printf("  every trial cut afresh: %lld circles in %.3f s: %.0f circles per second per core, "
                "least Fs %.6f; %.1f times quicker kept, same least factor: %s\n",
                afresh.circles, afresh.seconds, afresh.circles / afresh.seconds, afresh.fs,
                afresh.seconds / r.seconds, afresh.fs == r.fs && afresh.circles == r.circles ? "yes" : "NO");
    for (int level = 1; level <= 5; ++level) {
        const Run l = search(dir.path(), level);
        std::printf("level %d: %lld circles per job, %.3f s, least Fs %.4f\n", level, l.circles, l.seconds, l.fs);
    }
    return 0;
}
