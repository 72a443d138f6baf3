#pragma once
// Holder of tree helpers; it has no data and, so far, no operations.
#include "gvtreetablecore_export.h"

class GVTREETABLECORE_EXPORT GvTreeTools
{
public:
    GvTreeTools() = default;
};
