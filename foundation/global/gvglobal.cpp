/*
 * Derives file names from the program's static identity and puts the first settings file in place.
 * The settings names are built in the fixed "c:\" form and mapped by GvHostPaths::toHost, while
 * scratch names start from the host's scratch root directly. AppName, AppVersion and AppPath must
 * be set before these methods are called, since each call reads them afresh.
 */
#include "gvglobal.h"

#include "gvhostpaths.h"
#include "gvstringtools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString GvGlobal::AppName;
// Part of the settings file name, so another version reads and writes another ini file.
QString GvGlobal::AppVersion = QStringLiteral("1.0");
QString GvGlobal::AppPath;
QString GvGlobal::AppFeatures;
QString GvGlobal::OrgName = QStringLiteral("quellorin");
double GvGlobal::AppCurrentFileVersion = 0.0;

QString GvGlobal::AppNameVersion()
{
    return AppName + AppVersion;
}

QString GvGlobal::AppFilePathTitle()
{
    // Qt needs the application object to exist before it can give this path.
    QString path = QCoreApplication::applicationFilePath();
    if (path.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        path.chop(4);
    return path;
}

QString GvGlobal::iniFileName()
{
    // With AppName "Terravex" and AppVersion "7.7" the fixed path ends in \Terravex7.7.ini, and
    // toHost then swaps its root for dataRoot().
    return GvHostPaths::toHost(GvHostPaths::fixedDataRoot() + '\\' + AppName + AppVersion
                               + QStringLiteral(".ini"));
}

QString GvGlobal::iniFileName2()
{
    return GvHostPaths::toHost(GvHostPaths::fixedDataRoot() + '\\' + AppName + AppVersion
                               + QStringLiteral("_2.ini"));
}

namespace {
QString templateIniFileName()
{
    using G = GvGlobal;
    return G::AppPath + QStringLiteral("/terravex_Template/") + G::AppName + G::AppVersion
           + QStringLiteral(".ini");
}
} // namespace

QString GvGlobal::makeNewFileName(const QString& sub, const QString& suffix)
{
    // 1. The scratch folder; an empty AppName leaves the scratch root itself.
    QString folder = GvHostPaths::tempRoot();
    if (!AppName.isEmpty())
        folder += '/' + AppName;
    if (!sub.isEmpty())
        folder += '/' + sub;

    // 2. Made when missing; a failure shows later, when the file is written.
    QDir dir(folder);
    if (!dir.exists())
        QDir().mkpath(folder);

    // 3.-5. The time stamp, then the stamp numbered until a name is free.
    const QString stamp = GvStringTools::makeName();
    QString candidate = folder + '/' + stamp + suffix;
    if (!QFileInfo::exists(candidate))
        return candidate;
    // For a stamp S and the suffix ".txt" the order of tries is S.txt, S0.txt, S1.txt and so on.
    for (int i = 0; i <= 999998; ++i) {
        candidate = folder + '/' + stamp + QString::number(i) + suffix;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    return candidate;
}

void GvGlobal::copyInstalledInifile()
{
    const QString ini = iniFileName();
    if (QFileInfo::exists(ini))
        return;
    // QFile::copy does not create folders, so the target folder has to exist first.
    const QString folder = QFileInfo(ini).absolutePath();
    if (!QDir(folder).exists())
        QDir().mkpath(folder);
    const QString templ = templateIniFileName();
    // Without a template nothing is copied and the settings file stays missing.
    if (QFileInfo::exists(templ))
        QFile::copy(templ, ini);
}
