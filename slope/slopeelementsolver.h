#pragma once
// The slice-element method's equation object: kept by the driver for its whole
// life so the sparse pattern of a slice count is built once.
#include "gvslopestability_export.h"

class GVSLOPESTABILITY_EXPORT slopeElementSolver
{
public:
    slopeElementSolver() = default;
};
