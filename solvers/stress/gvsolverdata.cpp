/*
 * Binds a run's objects to the solver and lays out the table heads of its stress set.
 */
#include "gvsolverdata.h"

#include "femstates.h"
#include "femstatetableheads.h"
#include "gvstresslog.h"

Q_LOGGING_CATEGORY(lcStress, "gv.stress", QtInfoMsg)

void GvSolverData::set(femdb* mesh, femStates* seepage, femStates* stress, GvBoundCondition* fixities,
                       GvBcLoad* loadSet, GvMaterials* materials, GvTreeModel* steps)
{
    db = mesh;
    seepStts = seepage;
    stressStts = stress;
    bc = fixities;
    loads = loadSet;
    mats = materials;
    job = steps;
    // Without a stress set the references are still stored.
    if (!stressStts)
        return;
    // Clearing first keeps a repeated call from adding the two element heads again.
    stressStts->getEleTableHeads()->clear();
    stressStts->setNodeTableHead(femStateTableHeads::Stess2d_Node());
    stressStts->AddEleTableHead(femStateTableHeads::Stess2d_Ele());
    stressStts->AddEleTableHead(femStateTableHeads::Stess2d_Ele_MNQ());
}
