/*
 * Swaps the global item-layout version for a scope's lifetime; scopes must end in reverse order,
 * and the shared depth count keeps settle() from overwriting a version still in force.
 */
#include "gvfileversionscope.h"

#include "gvglobal.h"

int GvFileVersionScope::depth = 0;

GvFileVersionScope::GvFileVersionScope(double version)
    : previous(GvGlobal::AppCurrentFileVersion)
{
    ++depth;
    GvGlobal::AppCurrentFileVersion = version;
}

GvFileVersionScope::~GvFileVersionScope()
{
    GvGlobal::AppCurrentFileVersion = previous;
    --depth;
}

double GvFileVersionScope::programVersion()
{
    return GvGlobal::AppVersion.toDouble();
}

void GvFileVersionScope::settle()
{
    if (depth == 0)
        GvGlobal::AppCurrentFileVersion = programVersion();
}
