// The main program on a model without a user: opens the model, meshes it
// through the server, solves steady seepage, draws the head contours,
// searches the critical slip circle, runs the built-in elastic stress
// analysis, writes the reports and pictures of the windows into a folder,
// saves the solved model in its file, prints what each step computed and
// ends.
//
//     Terravex_Tour <model.gv8> <output folder>
//
// Exit 0 when every step got there, 1 otherwise. Nobody is there to click
// a box: what a box would say goes to standard error, and a model that
// does not open ends the run at once.
#include "gvapplication.h"
#include "gvcad2dapp.h"
#include "gvmsg.h"
#include "gvterravextour.h"
#include "terravexapp.h"
#include "terravexstart.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSplashScreen>

#include <cstdio>

namespace {
void say(const QString& text)
{
    std::printf("%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: Terravex_Tour <model.gv8> <output folder>\n");
        return 2;
    }
    GvMsg::boxesToStderr();
    terravexstart::setIdentity(QCoreApplication::applicationFilePath());
    const QString model = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    if (!QFileInfo(model).isFile()) {
        std::fprintf(stderr, "Terravex_Tour: %s\n",
                     QStringLiteral("模型文件不存在或不是文件:%1").arg(model).toLocal8Bit().constData());
        return 1;
    }
    QSplashScreen* splash = terravexstart::showSplash(1000);
    // Absolute now: the window makes the program folder the current one.
    const QDir out(QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath());

    char* args[] = {argv[0]};
    TerravexApp window(1, args);
    splash->finish(&window);
    window.resize(1400, 900);
    GvTerravexTour tour(&window);
    const int minute = 60000;
    int failed = 0;
    auto step = [&](bool ok, const QString& what) {
        say((ok ? QStringLiteral("  ok    ") : QStringLiteral("  FAIL  ")) + what);
        failed += ok ? 0 : 1;
        return ok;
    };

    say(QStringLiteral("Terravex on %1").arg(model));
    if (!step(tour.open(model), QStringLiteral("open the model"))) {
        std::fprintf(stderr, "Terravex_Tour: %s\n",
                     QStringLiteral("未能打开模型文件:%1").arg(model).toLocal8Bit().constData());
        delete splash;
        return 1;
    }
    QDir().mkpath(out.path());
    if (step(tour.mesh(minute), QStringLiteral("mesh through the server")) && step(tour.seepage(5 * minute), QStringLiteral("steady seepage"))) {
        step(GvTerravexTour::picture(&window, out.filePath(QStringLiteral("terravex_meshed.png"))),
             QStringLiteral("picture of the meshed model"));
        if (GvApplication* post = tour.contours(minute)) {
            post->resize(1400, 900);
            QCoreApplication::processEvents();
            step(GvTerravexTour::picture(post, out.filePath(QStringLiteral("terravex_head_contours.png"))),
                 QStringLiteral("head contours"));
            post->close();
        } else {
            step(false, QStringLiteral("head contours"));
        }
        step(!tour.report(QStringLiteral("渗流计算报告"), QStringLiteral("Report_seep"), minute).isEmpty(),
             QStringLiteral("seepage report"));
        step(tour.stress(), QStringLiteral("elastic stress run"));
    }
    if (step(tour.slopeSearch(10 * minute), QStringLiteral("critical slip circle")))
        step(!tour.report(QStringLiteral("稳定计算报告"), QStringLiteral("slopeReport"), minute).isEmpty(),
             QStringLiteral("slope report"));
    step(GvTerravexTour::picture(&window, out.filePath(QStringLiteral("terravex_main_window.png"))),
         QStringLiteral("picture of the main window"));
    step(tour.save(), QStringLiteral("save the solved model"));

    say(QStringLiteral("What was computed:"));
    for (const QString& line : tour.lines())
        say(QStringLiteral("  ") + line);
    say(QStringLiteral("Pictures in %1").arg(out.absolutePath()));

    // The model was saved above; the window goes without its close handling.
    delete splash;
    return failed == 0 ? 0 : 1;
}
