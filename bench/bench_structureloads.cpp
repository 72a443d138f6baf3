// Earth pressure on a structure face of 10,000 nodes: the load computation
// alone (Coulomb with the seismic increment, and the combined method over
// a face with heels), and a whole rebuild of the drawn items (types 64 and
// 65: loads, arrows, fill surface, water mark, resultant in the sheet).
// Prints milliseconds per run, the fastest and the median of 15; the goal
// is under 50 ms for a rebuild.
#include "gvcaditem64_soilload_coulomb.h"
#include "gvcaditem65_soilload_vesk.h"
#include "gvearthpressure.h"
#include "loadonsegs.h"
#include "propertydata.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

constexpr int faceNodes = 10000;
constexpr int runs = 15;

// A face 100 m high (scene coordinates) drawn downward, leaning 1 in 10
// away from the fill, with a heel 0.5 m long toward -x every 10 m of
// height: the combined method cuts each heel under the face above it.
QList<QPointF> makeFace()
{
    QList<QPointF> face;
    face.reserve(faceNodes);
    double x = 0;
    for (int i = 0; i < faceNodes; ++i) {
        const double z = 100.0 * (faceNodes - 1 - i) / (faceNodes - 1);
        if (i % 1000 == 999)
            x -= 0.5;   // a heel
        face << QPointF(x, -z);
        x += 0.001;
    }
    return face;
}

// The fastest and the median run (ms): the machine's other work shows in
// the median, the code's own cost in the fastest.
struct Times {
    double fastest = 0;
    double median = 0;
};

Times timeMs(const std::function<void()>& run)
{
    run();   // warm-up
    QList<double> ms;
    for (int k = 0; k < runs; ++k) {
        QElapsedTimer t;
        t.start();
        run();
        ms << t.nsecsElapsed() / 1e6;
    }
    std::sort(ms.begin(), ms.end());
    return {ms.first(), ms.at(runs / 2)};
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir roots;
    if (!roots.isValid())
        return 2;
    qputenv("TERRAVEX_DATA_DIR", QDir(roots.path()).filePath("data").toUtf8());
    qputenv("TERRAVEX_TEMP_DIR", QDir(roots.path()).filePath("temp").toUtf8());
    QDir().mkpath(QDir(roots.path()).filePath("data"));
    QDir().mkpath(QDir(roots.path()).filePath("temp"));
    QApplication app(argc, argv);

    const QList<QPointF> face = makeFace();
    std::printf("face of %lld nodes, 100 m high, heels every 10 m\n", static_cast<long long>(face.size()));

    // 1. The load computation alone.
    GvEarthPressure::Settings s;
    s.Hw = 33;
    s.q = 10;
    s.beta = 10;
    GvEarthPressure::Loads loads;
    const Times coulomb = timeMs([&] { GvEarthPressure::makeLoads(face, 0.2, s, loads); });
    std::printf("Coulomb with seismic increment: %8.2f ms fastest, %8.2f median  (%lld earth segments)\n",
                coulomb.fastest, coulomb.median, static_cast<long long>(loads.earth.segments.size()));
    s.method = GvEarthPressure::Method::Combined;
    const Times combined = timeMs([&] { GvEarthPressure::makeLoads(face, 0, s, loads); });
    std::printf("combined method:                %8.2f ms fastest, %8.2f median  (%lld earth segments)\n",
                combined.fastest, combined.median, static_cast<long long>(loads.earth.segments.size()));

    // 2. A whole rebuild of the drawn items.
    for (GvCadItem64_soilLoad_Coulomb* item :
         {new GvCadItem64_soilLoad_Coulomb(nullptr), static_cast<GvCadItem64_soilLoad_Coulomb*>(new GvCadItem65_soilLoad_vesk())}) {
        item->setTextHeight(1.0);
        PropertyData* p = item->GetProperty();
        p->setPropertyValue_noSignal(QString::fromUtf8("水位H(m)"), 33.0);
        p->setPropertyValue_noSignal(QString::fromUtf8("表面均布荷载(KPa)"), 10.0);
        p->setPropertyValue_noSignal(QString::fromUtf8("填土表面坡角(度)"), 10.0);
        p->setPropertyValue_noSignal(QString::fromUtf8("包含动土压力"), true);
        item->SetNodes(&face, 1);
        const Times ms = timeMs([item] { item->make(); });
        std::printf("rebuild of item %d:              %8.2f ms fastest, %8.2f median  (goal < 50 ms; path of %d elements)\n",
                    item->GetType(), ms.fastest, ms.median, item->path.elementCount());
        // The arrows of its three loads alone, as the path builder makes them.
        LoadOnSegs earth = item->getEarthLoad(), water = item->getWaterLoad(), dynamic = item->getDynamicLoad();
        const Times arrows = timeMs([&] {
            for (LoadOnSegs* l : {&earth, &water, &dynamic})
                (void)GvCadItem::path_loadOnsegs(l, 0.02, 5.0);
        });
        std::printf("  of which load arrows alone:    %8.2f ms fastest, %8.2f median\n", arrows.fastest, arrows.median);
        delete item;
    }
    return 0;
}
