#pragma once
// Staged plane-strain analysis of the data files and its listing.
//
// Formulation: small-strain displacement finite elements, isotropic plane
// strain, linear elastic or Duncan-Chang hyperbolic (E-B, E-mu), solved
// incrementally: each increment of a step applies its load fraction of the
// step's element loads and prescribed displacements, K du = df, and adds
// D B du to the stresses at the integration points. Duncan-Chang moduli are
// tangent moduli at the stresses at the start of the increment (forward
// Euler, no equilibrium iterations), K assembled again for each increment.
// Elements: six-node triangles (seven-point rule) and eight-node
// serendipity quadrilaterals (3 x 3 Gauss), the mid-side nodes placed at
// the middle of the straight corner-to-corner sides; three-node
// beams, hinges and slip elements (crispelements.h) on the same mid nodes.
// Equations node by node: x and y at every node, a rotation where a beam
// bends, a pore pressure at the corners of consolidating elements.
// Elements built in a step join the stiffness from its first increment,
// stress-free; elements removed in a step leave it, their stresses turned
// into a release load on the remaining mesh.
//
// Listing sign convention: compression positive; displacements in the
// axes' directions; beam forces as crispelements.h says.
#include "crispmodel.h"
#include "gvcrispprograms_export.h"

#include <QTextStream>

#include <functional>

class dssStruct;

namespace crisp {

class GVCRISPPROGRAMS_EXPORT Analysis
{
public:
    using Progress = std::function<void(const QString&)>;
    // Sees the system of every increment right after its solve (matrix,
    // right-hand side and solution).
    using Solved = std::function<void(const dssStruct&)>;

    // Runs every step and writes one block per step to `listing`; false
    // with `error` on a singular system or a folded element (the listing
    // is then incomplete and must not be kept).
    static bool run(const Data& data, QTextStream& listing, QString& error, const Progress& progress = {},
                    const Solved& solved = {});
};

} // namespace crisp
