#pragma once
// Laplace's equation on the whole mesh (every node and element up to the
// largest load id) with values given along polylines: a confined seepage
// solve written into a state set, a unit-conductivity solve that returns
// the node field, and that field spread over the mesh as node thickness.
#include "gvseep2d_export.h"

#include "gvlaplacebc1.h"

#include <QList>
#include <QString>

class GvMaterials;
class femStates;
class femdb;

class GVSEEP2D_EXPORT GvLaplaceSolver
{
public:
    GvLaplaceSolver() = default;

    // Seepage load case whose material shift every material lookup uses;
    // -1: none.
    static int matShift_StepId;

    // Clears the set and adds one state: heads, pressure heads and node
    // flows, gradients and velocities, flow notes (per material too when
    // the mesh has several). A node takes the value of the first boundary
    // that holds it. 0, or -1 with the reason in message (no elements, no
    // boundaries, a thickness of 0); a failed equation solve gives -1 and
    // leaves message alone.
    static int solv(femdb* mesh, GvMaterials* materials, QList<GvLaplaceBC1> bounds, femStates* states,
                    QString& message);
    // Unit conductivity and thickness over every plane element: H gets one
    // value per node. 0, or -1 (no elements, failed solve).
    static int solv_onlyH(femdb* mesh, QList<GvLaplaceBC1> bounds, double* H);
    // The field of solv_onlyH becomes the node thickness; its result.
    static int setdbThick(femdb* mesh, QList<GvLaplaceBC1> bounds);

private:
    static bool eleValid(int ele, femdb* mesh, GvMaterials* materials);
    // Q = sum of Ke He over the valid elements of `material` (all: -1);
    // positive Q over the n nodes add to the inflow, negative to the outflow.
    static void makeNodeQ(femdb* mesh, GvMaterials* materials, int n, const double* H, double* Q,
                          double& inflow, double& outflow, int material);
};
