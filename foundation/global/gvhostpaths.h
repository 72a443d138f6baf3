#pragma once
// The one place where the program's fixed folders meet the host's.
//
// The programs name two fixed roots: the settings root
// "c:\programData\Terravex" and the scratch root "c:\temp". Here they become
// host folders:
//   settings root -> $TERRAVEX_DATA_DIR, default <user config folder>/Terravex
//   scratch root  -> $TERRAVEX_TEMP_DIR, default the system temp folder
// and the server program's data folder "safe" beside the program file:
//   server data   -> $TERRAVEX_SAFE_DIR, default <settings root>/safe
// The program folder, where the outside programs the suite starts live:
//   program folder -> $TERRAVEX_PROGRAM_DIR, default GvGlobal::AppPath,
//                     else the running program's folder
// Nothing else in the code spells a drive letter: it asks for the roots here
// or passes a fixed path through toHost().
#include "gvglobal_export.h"

#include <QProcessEnvironment>
#include <QString>

class GVGLOBAL_EXPORT GvHostPaths
{
public:
    // Settings root, no trailing separator.
    static QString dataRoot();
    // Scratch root, no trailing separator.
    static QString tempRoot();
    // The server program's data folder (its shared material library lives
    // in "matrials" inside it), no trailing separator.
    static QString safeRoot();
    // The program folder, host separators, no trailing separator.
    static QString programRoot();
    // The system environment with the program folder appended to PATH, for
    // the child programs started from it.
    static QProcessEnvironment programEnvironment();

    // A path given in the programs' fixed form ("c:\temp\tree.tree",
    // "c:\programData\Terravex\a.ini", either separator, any case of the
    // drive and root names) as a host path under the mapped root, with the
    // host's separators. Any other path is returned with its separators
    // made the host's and is otherwise unchanged.
    static QString toHost(const QString& fixedPath);

    // The fixed root texts, as the programs spell them.
    static QString fixedDataRoot();
    static QString fixedTempRoot();
};
