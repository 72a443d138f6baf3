/*
 * Runs the driver's search on the worker thread, with its signals connected for just that run;
 * without a driver or document the run counts as not completed.
 */
#include "slopesolverthread.h"

#include "gvslope.h"

void slopeSolverThread::run()
{
    searchCompleted = false;
    if (!slope || !slope->getCad())
        return;
    // The receiver lives on the GUI thread: both arrive queued.
    const QMetaObject::Connection progress =
        connect(slope, SIGNAL(progressChanged(int)), receiver, SLOT(setProgressValue(int)));
    const QMetaObject::Connection info = connect(slope, SIGNAL(info(QString)), receiver, SLOT(showInfo(QString)));
    searchCompleted = slope->solvMinFs(mode);
    disconnect(progress);
    disconnect(info);
}
