// The water-network program: start-up steps, the top window with its
// first network (or the one named on the command line), the event loop.
//
//     Terravex_WaterNet [network.wnet]
//     Terravex_WaterNet --walk <network.wnet> <folder>
//
// The second form walks the window through solving, drawing the results,
// saving and reopening without a user, prints what each step did and
// exits non-zero when a step fails. Nobody is there to click a box: what a
// box would say goes to standard error, and a network that does not open
// ends the walk at once.
#include "gvmsg.h"
#include "gvwncad.h"
#include "waternetapp.h"
#include "waternetstartup.h"
#include "waternetwalk.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    // 1. The application; identity and settings from the program file as
    // the system knows it, before anything reads settings.
    QApplication app(argc, argv);
    WaterNetStartup::start(QCoreApplication::applicationFilePath());
    // The window makes the program folder current: paths are taken whole
    // before it exists.
    QStringList args = QCoreApplication::arguments();
    for (int i = 1; i < args.size(); ++i)
        if (!args.at(i).startsWith(QLatin1Char('-')))
            args[i] = QFileInfo(args.at(i)).absoluteFilePath();

    // 2. Without a user: the walk through the network named.
    if (args.value(1) == QStringLiteral("--walk")) {
        if (args.size() != 4) {
            std::fprintf(stderr, "usage: Terravex_WaterNet --walk <network.wnet> <folder>\n");
            return 2;
        }
        GvMsg::boxesToStderr();
        const QString network = args.at(2);
        auto refuse = [&](const QString& why) {
            std::fprintf(stderr, "Terravex_WaterNet: %s\n", (why + network).toLocal8Bit().constData());
            return 1;
        };
        if (!QFileInfo(network).isFile())
            return refuse(QStringLiteral("河网文件不存在或不是文件:"));
        WaterNetApp window(network);
        window.askBeforeClosing = 0;
        if (!window.network() || window.network()->getFilePath() != network)
            return refuse(QStringLiteral("未能打开河网文件:"));
        window.show();
        QTextStream out(stdout);
        const bool ok = WaterNetWalk::run(window, args.at(3), out).ok();
        window.close();
        return ok ? 0 : 1;
    }

    // 3. The window and the loop.
    WaterNetApp window(args.value(1));
    window.show();
    window.view_fitAll();
    return app.exec();
}
