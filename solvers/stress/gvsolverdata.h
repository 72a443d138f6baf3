#pragma once
// The inputs every stress solver works on: mesh, seepage and stress result
// sets, boundary conditions, load set, material table and step table. All
// are referred to and none is owned; copies refer to the same objects.
#include "gvfem_export.h"
#include "gvfemloadtools.h"

#include <QList>
#include <QStringList>

class femdb;
class femStates;
class GvBcLoad;
class GvBoundCondition;
class GvMaterials;
class GvTreeModel;

class GVFEM_EXPORT GvSolverData
{
public:
    GvSolverData() = default;
    virtual ~GvSolverData() = default;
    GvSolverData(const GvSolverData&) = default;
    GvSolverData& operator=(const GvSolverData&) = default;

    // Stores the references and prepares the stress set: node variables of
    // a stress run, element table 0 for continuum stresses and table 1 for
    // beam forces.
    void set(femdb* mesh, femStates* seepage, femStates* stress, GvBoundCondition* fixities,
             GvBcLoad* loads, GvMaterials* materials, GvTreeModel* steps);

    femdb* getdb() const { return db; }
    femStates* getStts() const { return stressStts; }
    femStates* getSeepStts() const { return seepStts; }
    GvBoundCondition* getBc() const { return bc; }
    GvTreeModel* getJob() const { return job; }

protected:
    femdb* db = nullptr;
    femStates* seepStts = nullptr;
    femStates* stressStts = nullptr;
    GvBoundCondition* bc = nullptr;
    GvMaterials* mats = nullptr;
    GvTreeModel* job = nullptr;
    GvBcLoad* loads = nullptr;
    QList<QStringList> stringLists;
    // Element loads per step, for the solvers that hand loads on.
    GvFemLoadTools::StageLoads eleLoads;
};
