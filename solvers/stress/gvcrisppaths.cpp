/*
 * Joins path strings onto the roots that GvHostPaths supplies, step by step from scratch root to
 * work folder, base path and suffix; no code here creates a folder or checks that a file exists.
 */
#include "gvcrisppaths.h"

#include "gvhostpaths.h"

#include <QDir>

namespace {

const QString programSubFolder = QStringLiteral("crisp_sta4");

} // namespace

QString GvCrispPaths::workFolder()
{
    return GvHostPaths::tempRoot() + QStringLiteral("/gv_temp");
}

QString GvCrispPaths::basePath()
{
    return workFolder() + QStringLiteral("/stress2d");
}

QString GvCrispPaths::file(const QString& suffix)
{
    return basePath() + suffix;
}

QString GvCrispPaths::programFolder()
{
    return GvHostPaths::programRoot();
}

QString GvCrispPaths::program(const QString& name)
{
#ifdef Q_OS_WIN
    const QString exe = QStringLiteral(".exe");
#else
    const QString exe;
#endif
    // Program paths alone are turned to native separators; the slashes joined into exchange-file
    // paths stay forward.
    return QDir::toNativeSeparators(programFolder() + '/' + programSubFolder + '/' + name + exe);
}

QProcessEnvironment GvCrispPaths::environment()
{
    return GvHostPaths::programEnvironment();
}
