#pragma once
// What the builders of the item maker share inside the library: the
// pressure-head variable of the seepage sets and the material filter of a
// state set.
class GvMaterials;
class femStates;

namespace gvmaker {

constexpr int pressureVar = 1;   // node variable 1 of a seepage set: pressure head (m)

// Whether an element of material `mat`, shifted to step `step` of the
// seepage (kind 0) or stress (kind 2) shift table, is flagged in the set's
// material flags; kind 1 (plain seepage) takes the material unshifted.
bool materialShown(const femStates* states, const GvMaterials* mats, int kind, int step, int mat);

} // namespace gvmaker
