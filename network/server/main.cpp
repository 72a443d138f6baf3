// The server program: identity, settings template, then the window that
// listens for the client programs until it is closed.
#include "gvglobal.h"
#include "hydrelmainwindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

int main(int argc, char** argv)
{
    // 1-3. The icon is compiled into the server library; texts are UTF-8
    // and 8-bit texts go through the GBK helper, so no codec is set here.
    QApplication app(argc, argv);

    // 4. Qt's plug-ins beside the program.
    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath() + QStringLiteral("/plugins"));

    // 5. Identity.
    GvGlobal::AppName = QStringLiteral("Terravex_Server");
    GvGlobal::AppVersion = QStringLiteral("5.0");
    GvGlobal::AppFeatures = QStringLiteral("Terravex服务器程序");
    GvGlobal::AppPath = QDir::toNativeSeparators(QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath());

    // 6. A first start finds its settings template.
    GvGlobal::copyInstalledInifile();

    HydrelMainWindow window(argv[0]);
    window.show();
    return app.exec();
}
