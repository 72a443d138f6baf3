#pragma once
// The worker thread of one seepage run. Made on the GUI thread, it copies
// what the run reads (mesh, boundaries, graded permeability) and has the
// solver read the materials there, so nothing the worker touches can change
// while it runs; the states go into a set of its own, which the interface
// hands to the document's set once the thread has ended.
#include "gvseep2d_export.h"

#include "femdb.h"
#include "gvvaluegrids.h"
#include "seepboundlists.h"

#include <QThread>

#include <atomic>
#include <memory>

class GvSeepInterface;
class femStates;
class seepsolver;

class GVSEEP2D_EXPORT seepSolverThread : public QThread
{
    Q_OBJECT
public:
    explicit seepSolverThread(GvSeepInterface* iface);
    // Cancels a run still going and waits for it.
    ~seepSolverThread() override;

    // Set the interface's run flags, set the solver up on the calling thread
    // and start the worker: the set-up's code, the worker started only when
    // it is 0.
    int startSteady();
    int startUnsteady(int n, double endTime);

    void cancel();
    // The driver's code once the thread has finished (seepsolver::Result).
    int result() const { return code; }
    // The states the run wrote, on a copy of the mesh.
    femStates* results() const { return states.get(); }
    const femdb& runMesh() const { return mesh; }
    int runStep() const { return meshStep; }

signals:
    void progressChanged(int percent);
    void info(QString line);
    void info_q(QString inflow);

protected:
    void run() override;

private:
    int prepare();

    GvSeepInterface* iface;
    femdb mesh;
    SeepBoundLists bounds;
    GvValueGrids kxGrids, kyGrids;
    int meshStep = 0;
    std::unique_ptr<femStates> states;
    std::unique_ptr<seepsolver> solver;
    bool unsteady = false;
    int stepCount = 0;
    double endTime = 0;
    std::atomic<int> code{0};
};
