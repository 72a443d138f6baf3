/*
 * Runs one solve on a worker thread, with a mutex-guarded pointer through which cancel() reaches
 * the solver while it exists.
 */
#include "gvwnsolvethread.h"

#include "gvwnsolver.h"

GvWNSolveThread::GvWNSolveThread(GvWNDb* db, QObject* parent)
    : QThread(parent)
{
    store.setDb(db);
}

GvWNSolveThread::~GvWNSolveThread()
{
    cancel();
    // QThread must not be destroyed while running, and run() still uses the members.
    wait();
}

void GvWNSolveThread::cancel()
{
    QMutexLocker lock(&guard);
    cancelRequested = true;
    if (solver)
        solver->cancel();
}

void GvWNSolveThread::run()
{
    store.clear();
    GvWNSolver s(&store);
    connect(&s, &GvWNSolver::sig_msg, this, &GvWNSolveThread::message, Qt::DirectConnection);
    connect(&s, &GvWNSolver::sig_progress, this, &GvWNSolveThread::progress, Qt::DirectConnection);
    {
        QMutexLocker lock(&guard);
        solver = &s;
        // A cancel that came before the solver existed.
        if (cancelRequested)
            s.cancel();
    }
    const int rc = s.solv0();
    {
        // Cleared before the stack-held solver dies, so cancel() never follows a dangling pointer.
        QMutexLocker lock(&guard);
        solver = nullptr;
    }
    code = rc;
}
