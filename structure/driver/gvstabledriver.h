#pragma once
// The stability library's own class: it holds nothing and does nothing.
#include "gvstabledriver_export.h"

class GVSTABLEDRIVER_EXPORT GvStableDriver
{
public:
    GvStableDriver() {}
    GvStableDriver& operator=(const GvStableDriver&) { return *this; }
};
