#pragma once
// Runs a water-network solve on a thread of its own. The run writes into
// a store of its own, so the document keeps its old results until the
// owner takes the new ones; the data base must not change during a run.
#include "gvwaternetsolver_export.h"
#include "gvwnstates.h"

#include <QMutex>
#include <QThread>

#include <atomic>

class GvWNSolver;

class GVWATERNETSOLVER_EXPORT GvWNSolveThread : public QThread
{
    Q_OBJECT
public:
    // `db` is read by the run; it must outlive the thread.
    explicit GvWNSolveThread(GvWNDb* db, QObject* parent = nullptr);
    ~GvWNSolveThread() override;

    // Stops the run after its current iteration.
    void cancel();
    // The run's result code (GvWNSolver::Result); -1 before the end.
    int result() const { return code; }
    // The states the run stored; call after finished().
    const GvWNStates& results() const { return store; }

signals:
    void message(QString line);
    void progress(int done, int total);

protected:
    void run() override;

private:
    GvWNStates store;
    QMutex guard;                   // over solver and cancelRequested
    GvWNSolver* solver = nullptr;
    bool cancelRequested = false;
    std::atomic<int> code{-1};
};
