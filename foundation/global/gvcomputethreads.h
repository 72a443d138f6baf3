#pragma once
// How many threads one long computation (a large factorisation, the
// compression of a large block) may use: the machine's cores, capped by the
// setting "maxThreads" of group "compute" in the main settings file and by
// the environment variable TERRAVEX_MAX_THREADS, the smaller cap winning.
// A cap that is missing, not a number or below 1 caps nothing.
#include "gvglobal_export.h"

class GVGLOBAL_EXPORT GvComputeThreads
{
public:
    // At least 1. Reads the settings file: call it once per computation,
    // not once per small step.
    static int available();
    // The machine's cores (at least 1).
    static int cores();
};
