#pragma once
// What both sides of the CAD exchange agree on, for the bridge and for the
// CAD console program alike: the import file and the form of layer names
// in command lines.
#include "gvhostpaths.h"

#include <QString>

namespace gvacadwire {

// "c:\temp\autocad" and its "acad_import.txt", as host paths.
inline QString exchangeFolder()
{
    return GvHostPaths::toHost(QStringLiteral("c:\\temp\\autocad"));
}
inline QString importFile()
{
    return GvHostPaths::toHost(QStringLiteral("c:\\temp\\autocad\\acad_import.txt"));
}

// A layer name as it travels: "," separates fields and "::" ends each
// name, so every "," and ":" becomes "_".
inline QString layerName(QString name)
{
    name.replace(QLatin1Char(','), QLatin1Char('_'));
    name.replace(QLatin1Char(':'), QLatin1Char('_'));
    return name;
}

} // namespace gvacadwire
