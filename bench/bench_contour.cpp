// Contour plots of a large seepage result: the head contours (11 levels)
// of a dam section of about 1e5 quadrilaterals drawn into a document by
// the item maker (contour item, title, phreatic lines), beside the contour
// layer alone on the same elements, values and cuts. Prints ms per plot and
// the ratio. Arguments: [plots].
#include "contoursetting.h"
#include "femdb.h"
#include "femstates.h"
#include "gvcad2dapp.h"
#include "gvcaditemmaker.h"
#include "gvcadundo.h"
#include "gvcontourdata.h"
#include "gvcontours.h"
#include "tst_makerfixture.h"

#include <QApplication>
#include <QElapsedTimer>

#include <array>
#include <cstdio>
#include <functional>

namespace {

double msPerRun(int runs, const std::function<void()>& run)
{
    run();   // warm
    QElapsedTimer t;
    t.start();
    for (int k = 0; k < runs; ++k)
        run();
    return double(t.nsecsElapsed()) / 1e6 / runs;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

    // 1. The section and a head field falling through it, with a phreatic
    // surface from 8 m upstream to 2 m downstream.
    GvCAD2dApp doc;
    makertest::sandMaterial(doc);
    femdb* mesh = doc.getMesh();
    makertest::damMesh(*mesh, 500, 200);
    femStates* states = doc.getSeepStates();
    auto head = [](double x, double) { return 8 - 6 * x / 40; };
    makertest::addNodeState(*states, QStringLiteral("稳定渗流"),
                            {head, [=](double x, double y) { return head(x, y) - y; }});
    ContourSetting setting(doc.getMaterials(), mesh, states, 0, QStringLiteral("水头(m)"));
    setting.Initialize();

    // 2. Ours: the whole plot into the document, taken out again after each run.
    const double ours = msPerRun(runs, [&] {
        GvCadItemMaker::drawContour(&setting, &doc);
        doc.undo();
    });

    // 3. The contour layer alone: the same elements, values, pressure heads and cuts.
    const femState* s = states->at(0);
    const double bare = msPerRun(runs, [&] {
        GvContours builder(setting.getLevels());
        std::array<double, 64> xy{}, v{}, p{};
        for (int e = 0; e < mesh->countOfEle(); ++e) {
            mesh->getEleCoor(e, xy.data());
            s->get1NodeValueInEle(e, 0, v.data());
            s->get1NodeValueInEle(e, 1, p.data());
            builder.addElement_divide(setting.smoothness, mesh->getNNode(e), xy.data(), v.data(), p.data());
        }
        GvContourData data;
        builder.makeContour(&data);
    });

    std::printf("%-10s %-8s %12s %12s %8s\n", "elements", "levels", "ours ms", "GvPost ms", "ratio");
    std::printf("%-10d %-8d %12.1f %12.1f %8.2f\n", mesh->countOfEle(), int(setting.getLevels().size()), ours, bare,
                ours / bare);
    return 0;
}
