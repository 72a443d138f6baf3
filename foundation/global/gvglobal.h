#pragma once
// Identity of the running program, its two settings files, the installed
// settings template and unique scratch-file names.
#include "gvglobal_export.h"

#include <QString>

// The products of the suite. Programs set GvGlobal::AppName to theirs and
// other code tests AppName against them.
inline const QString ProductTerravex = QStringLiteral("Terravex");
inline const QString ProductVarnholt = QStringLiteral("Varnholt");
inline const QString ProductHydrelcast = QStringLiteral("Hydrelcast");
inline const QString ProductLoamtrace = QStringLiteral("Loamtrace");
inline const QString ProductPintewick = QStringLiteral("Pintewick");

class GVGLOBAL_EXPORT GvGlobal
{
public:
    // Set once by the program's start-up before anything else runs.
    static QString AppName;
    static QString AppVersion;   // "1.0" until set
    static QString AppPath;      // the program's folder, host separators, no trailing separator
    static QString AppFeatures;
    static QString OrgName;      // "quellorin"
    // Version of the model file being read or written.
    static double AppCurrentFileVersion;

    // AppName followed directly by AppVersion, e.g. Terravex7.7.
    static QString AppNameVersion();
    // The program file's path without a trailing ".exe".
    static QString AppFilePathTitle();

    // <settings root>/<AppName><AppVersion>.ini and .._2.ini.
    static QString iniFileName();
    static QString iniFileName2();

    // A path under <scratch root>/<AppName>[/<sub>] that no file occupies
    // now: <stamp><suffix>, else <stamp><i><suffix> for i = 0, 1, ...
    // The folder is made when missing; the file is not created.
    static QString makeNewFileName(const QString& sub, const QString& suffix);

    // Copies the installed template <AppPath>/terravex_Template/
    // <AppName><AppVersion>.ini to the main settings file when that file
    // does not exist yet; an existing file is never replaced.
    static void copyInstalledInifile();
};
