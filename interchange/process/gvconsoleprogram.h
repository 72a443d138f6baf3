#pragma once
// Where a console program that a bridge starts lives: the program folder;
// "x.exe" is "x" where programs carry no suffix.
#include "gvhostpaths.h"

#include <QDir>
#include <QString>

inline QString consoleProgramPath(const QString& fileName)
{
    QString name = fileName;
#ifndef Q_OS_WIN
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
#endif
    return QDir::cleanPath(GvHostPaths::programRoot() + QLatin1Char('/') + name);
}
