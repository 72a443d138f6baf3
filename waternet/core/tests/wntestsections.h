#pragma once
// The cross-section the water-network tests build on: a rectangle 10 m
// wide with upright sides, tabulated.
#include "gvwnsection.h"

namespace wntest {

// Bed at `bottom`, sides `depth` high, one roughness for all three lines.
inline GvWNSection rectangle(const QString& name, double bottom, double depth = 5, double n = 0.03)
{
    GvWNSection s;
    s.name = name;
    s.lines = {{QPointF(0, bottom + depth), QPointF(0, bottom), QPointF(10, bottom), QPointF(10, bottom + depth)}};
    s.roughness = {n};
    GvWNSection::makeHydroParameterFuctions(&s);
    return s;
}

} // namespace wntest
