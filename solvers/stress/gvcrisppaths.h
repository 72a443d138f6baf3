#pragma once
// Where the outside stress programs and their exchange files live on this
// host. The programs name one fixed base path, "c:\temp\gv_temp\stress2d",
// which maps to the scratch root; the programs themselves sit in the folder
// "crisp_sta4" of the program folder
// (the program folder of GvHostPaths::programRoot).
// A program name is given without the host's executable suffix.
#include "gvfem_export.h"

#include <QProcessEnvironment>
#include <QString>

class GVFEM_EXPORT GvCrispPaths
{
public:
    // The work folder and the base path of every exchange file.
    static QString workFolder();
    static QString basePath();
    // The base path followed by the suffix (".P1d", ".P3O" ...).
    static QString file(const QString& suffix);

    // The program folder, no trailing separator.
    static QString programFolder();
    // <program folder>/crisp_sta4/<name>, with ".exe" on Windows.
    static QString program(const QString& name);
    // The system environment with the program folder appended to PATH.
    static QProcessEnvironment environment();
};
