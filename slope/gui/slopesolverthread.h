#pragma once
// The worker thread of the critical-surface search: runs the driver's
// search and keeps its result; the driver's progress and message signals
// go to the receiver (the search dialog) while it runs.
#include "gvslopestabilitygui_export.h"

#include <QThread>

class GvSlope;

class GVSLOPESTABILITYGUI_EXPORT slopeSolverThread : public QThread
{
    Q_OBJECT
public:
    int mode = 0;                 // 0 arcs, 1 parabola-type curves
    GvSlope* slope = nullptr;     // not owned
    QObject* receiver = nullptr;  // gets progress and messages

    // Whether the last run searched to its end; read after finished().
    bool completed() const { return searchCompleted; }

protected:
    void run() override;

private:
    bool searchCompleted = false;
};
