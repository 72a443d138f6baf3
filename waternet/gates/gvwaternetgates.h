#pragma once
// The flow-structure library as a host names it: a class without state,
// whose making and copying do nothing.
#include "gvwaternetgates_export.h"

class GVWATERNETGATES_EXPORT GvWaterNetGates
{
public:
    GvWaterNetGates() = default;
    GvWaterNetGates(const GvWaterNetGates&) = default;
    GvWaterNetGates& operator=(const GvWaterNetGates&) = default;
};
