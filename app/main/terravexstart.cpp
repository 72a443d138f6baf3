/*
 * Fills GvGlobal's name, version, features and folder, then copies the installed settings file,
 * and holds the splash up while events run. setIdentity() has to come before other code that reads
 * settings.
 */
#include "terravexstart.h"

#include "gvglobal.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPixmap>
#include <QSplashScreen>

namespace terravexstart {

QString appPath(const QString& programFile)
{
    return QDir::toNativeSeparators(QFileInfo(programFile).absolutePath());
}

void setIdentity(const QString& programFile)
{
    GvGlobal::AppName = QStringLiteral("Terravex");
    GvGlobal::AppVersion = QStringLiteral("7.7");
    GvGlobal::AppFeatures = QStringLiteral("渗流.稳定.应力变形.Biot固结分析");
    GvGlobal::AppPath = appPath(programFile);
    // Nothing reads a setting before this.
    GvGlobal::copyInstalledInifile();
}

QSplashScreen* showSplash(int ms)
{
    auto* splash = new QSplashScreen(QPixmap(QStringLiteral("://png/terravex_splash.png")));
    splash->show();
    QElapsedTimer clock;
    clock.start();
    // processEvents() returns early when nothing is pending, so the clock decides when the wait
    // ends.
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return splash;
}

} // namespace terravexstart
