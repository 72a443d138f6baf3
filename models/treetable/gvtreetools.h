#pragma once
// Holder of tree helpers; it has no data and, so far, no operations.
#include "gvtreetable_export.h"

class GVTREETABLE_EXPORT GvTreeTools
{
public:
    GvTreeTools() = default;
};
