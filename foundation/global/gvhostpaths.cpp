/*
 * Maps the program's fixed folder names to folders of the host. Each root is taken from its
 * environment variable when that is set and from a default otherwise, and it is read again on
 * every call. toHost recognises a fixed root at the start of a path, puts the host's root in its
 * place and keeps the rest.
 */
#include "gvhostpaths.h"

#include "gvglobal.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

// Unset and empty variables look the same to the callers, which then use their default.
QString envFolder(const char* name)
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? QString() : QDir::cleanPath(v);
}

// When `path` begins with `root` (separators and case ignored) followed by
// a separator or the end, returns the rest after the root (starting with '/'
// or empty) in `rest`.
bool stripRoot(const QString& path, const QString& root, QString& rest)
{
    QString p = path;
    p.replace('\\', '/');
    QString r = root;
    r.replace('\\', '/');
    if (!p.startsWith(r, Qt::CaseInsensitive))
        return false;
    // Keeps a root from matching part of a longer name: in "c:\temperature" the character after
    // "c:\temp" is "e", so it is rejected.
    if (p.size() > r.size() && p.at(r.size()) != '/')
        return false;
    // "C:/TEMP/a.txt" leaves "/a.txt", with the case of the rest unchanged.
    rest = p.mid(r.size());
    return true;
}

} // namespace

QString GvHostPaths::fixedDataRoot() { return QStringLiteral("c:\\programData\\Terravex"); }
QString GvHostPaths::fixedTempRoot() { return QStringLiteral("c:\\temp"); }

QString GvHostPaths::dataRoot()
{
    const QString env = envFolder("TERRAVEX_DATA_DIR");
    if (!env.isEmpty())
        return env;
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                           + QStringLiteral("/Terravex"));
}

QString GvHostPaths::tempRoot()
{
    const QString env = envFolder("TERRAVEX_TEMP_DIR");
    if (!env.isEmpty())
        return env;
    return QDir::cleanPath(QDir::tempPath());
}

QString GvHostPaths::safeRoot()
{
    const QString env = envFolder("TERRAVEX_SAFE_DIR");
    if (!env.isEmpty())
        return env;
    // Built on dataRoot(), so TERRAVEX_DATA_DIR moves this folder too unless it has its own
    // variable.
    return dataRoot() + QStringLiteral("/safe");
}

QString GvHostPaths::programRoot()
{
    QString folder = envFolder("TERRAVEX_PROGRAM_DIR");
    if (folder.isEmpty())
        folder = GvGlobal::AppPath;
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    return QDir::toNativeSeparators(QDir::cleanPath(folder));
}

QProcessEnvironment GvHostPaths::programEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString path = env.value(QStringLiteral("PATH"));
    // Placed last, so a program of the same name in an earlier PATH folder is found first.
    env.insert(QStringLiteral("PATH"), path + QDir::listSeparator() + programRoot());
    return env;
}

QString GvHostPaths::toHost(const QString& fixedPath)
{
    QString rest;
    QString host;
    if (stripRoot(fixedPath, fixedDataRoot(), rest))
        host = dataRoot() + rest;
    else if (stripRoot(fixedPath, fixedTempRoot(), rest))
        host = tempRoot() + rest;
    else {
        host = fixedPath;
        // toNativeSeparators leaves backslashes alone on hosts that use "/", so they are turned
        // here first.
        host.replace('\\', '/');
    }
    return QDir::toNativeSeparators(host);
}
