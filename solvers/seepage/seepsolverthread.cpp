/*
 * Runs one seepage solve on a worker thread, over its own copies of the mesh, boundaries and
 * permeability grids. A start method stores the run's settings, has prepare build the solver on
 * the calling thread, and returns a negative set-up code without starting the worker. Otherwise
 * run calls the steady or unsteady driver, whose code is kept in an atomic that other threads can
 * read.
 */
#include "seepsolverthread.h"

#include "femstates.h"
#include "gvseepinterface.h"
#include "seepsolver.h"

seepSolverThread::seepSolverThread(GvSeepInterface* iface)
    : iface(iface), mesh(*iface->mesh()), bounds(iface->bounds()), kxGrids(iface->kxGrids),
      kyGrids(iface->kyGrids), meshStep(iface->meshStep())
{
    femStates* doc = iface->states();
    states = std::make_unique<femStates>(&mesh);
    states->setNodeTableHead(*doc->getNodeVNames());
    for (const QStringList& table : *doc->getEleTableHeads())
        states->AddEleTableHead(table);
    states->setTitle(doc->getTitle());
    states->setKind(doc->getKind());
}

seepSolverThread::~seepSolverThread()
{
    // Both steps come before the members are destroyed, because run still uses the solver and the
    // states until it returns.
    cancel();
    wait();
}

int seepSolverThread::prepare()
{
    // The solver gets raw pointers to members declared before it, so it is destroyed first.
    solver = std::make_unique<seepsolver>(&mesh, states.get(), &bounds, iface->materials(), &kxGrids,
                                          &kyGrids, meshStep);
    connect(solver.get(), &seepsolver::progressChanged, this, &seepSolverThread::progressChanged);
    connect(solver.get(), &seepsolver::info, this, &seepSolverThread::info);
    connect(solver.get(), &seepsolver::info_q, this, &seepSolverThread::info_q);
    code = solver->setup();
    return code;
}

int seepSolverThread::startSteady()
{
    iface->setRunFlags(false, iface->stepCount(), iface->endTime());
    unsteady = false;
    if (prepare() < 0)
        return code;
    start(QThread::InheritPriority);
    return 0;
}

int seepSolverThread::startUnsteady(int n, double T)
{
    iface->setRunFlags(true, n, T);
    unsteady = true;
    stepCount = n;
    endTime = T;
    if (prepare() < 0)
        return code;
    start(QThread::InheritPriority);
    return 0;
}

void seepSolverThread::cancel()
{
    if (solver)
        solver->cancel();
}

void seepSolverThread::run()
{
    const int rc = unsteady ? solver->solvUnsteady(stepCount, endTime) : solver->solvSteady();
    // A negative code drops the states written so far, so a failed run leaves no partial results.
    if (rc < 0)
        states->clear();
    code = rc;
}
