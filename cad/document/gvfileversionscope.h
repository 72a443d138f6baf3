#pragma once
// The file version that item readers see (GvGlobal::AppCurrentFileVersion):
// the version of the model file for the length of its read, the program's
// own version at every other time, so that undo, the clipboard and second
// views read items in the current layout.
#include "gvcad2d_export.h"

class GVCAD2D_EXPORT GvFileVersionScope
{
public:
    // Sets the version until the scope ends, then puts back the one before.
    explicit GvFileVersionScope(double version);
    ~GvFileVersionScope();
    GvFileVersionScope(const GvFileVersionScope&) = delete;
    GvFileVersionScope& operator=(const GvFileVersionScope&) = delete;

    // GvGlobal::AppVersion as a number; 0 when it is none.
    static double programVersion();
    // Outside every scope, sets the program's version.
    static void settle();

private:
    double previous;
    static int depth;
};
