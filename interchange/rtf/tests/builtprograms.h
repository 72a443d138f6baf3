#pragma once
// For the life of the object, the build's program folder (GV_PROGRAM_DIR,
// defined by the test target) is the program folder: the report program
// and its templates are started from there.
#include "gvglobal.h"

#include <QByteArray>
#include <QString>

namespace rtftest {

struct BuiltPrograms {
    BuiltPrograms() : oldDir(qgetenv("TERRAVEX_PROGRAM_DIR")), oldAppPath(GvGlobal::AppPath)
    {
        qputenv("TERRAVEX_PROGRAM_DIR", GV_PROGRAM_DIR);
        GvGlobal::AppPath = QStringLiteral(GV_PROGRAM_DIR);
    }
    ~BuiltPrograms()
    {
        qputenv("TERRAVEX_PROGRAM_DIR", oldDir);
        GvGlobal::AppPath = oldAppPath;
    }
    QByteArray oldDir;
    QString oldAppPath;
};

} // namespace rtftest
