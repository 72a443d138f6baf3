#pragma once
// The front end through which the analysis document runs a seepage
// analysis: made over the document's mesh, seepage state set and material
// table, it collects the boundaries and graded regions the items hand it,
// then runs the solver on a worker thread, either waiting for it (solv) or
// not (the solve dialog starts it).
//
// A run works on copies of the mesh, the boundaries and the grids taken
// when it starts, and reads the materials before the worker starts: what
// the document changes meanwhile does not reach the run. Its states reach
// the document's set when it has ended; the document must not change the
// mesh while isRunning() (results of a mesh whose counts changed are
// dropped). Signals arrive on the thread that owns the interface.
#include "gvseep2d_export.h"

#include "gvvaluegrids.h"
#include "seepboundlists.h"

#include <QMap>
#include <QObject>
#include <QPointF>
#include <QString>

class GvMaterials;
class femStates;
class femdb;
class seepSolverThread;

class GVSEEP2D_EXPORT GvSeepInterface : public QObject
{
    Q_OBJECT
public:
    // Empties the state set at once. The three objects are the document's.
    GvSeepInterface(femdb* mesh, femStates* states, GvMaterials* materials, bool unsteady,
                    QObject* parent = nullptr);
    // Cancels a run still going and waits for its end; its results are dropped.
    ~GvSeepInterface() override;

    // Graded thickness, kx and ky regions; the document fills them.
    GvValueGrids thickGrids;
    GvValueGrids kxGrids;
    GvValueGrids kyGrids;

    // ---- boundaries (model coordinates, y up) ----
    void AddBoundH(QList<QPointF> points, double h, QString name);
    // One head record per name, condition keys 0, 1, ... by position; a
    // value that is no finite number (no head in that condition) gives no
    // record.
    void AddBoundHH(QList<QPointF> points, QList<QString> names, QList<double> values);
    void AddBoundP(QList<QPointF> points);
    // Time in hours to head in m.
    void AddBoundHt(QList<QPointF> points, QMap<double, double> table);
    // A head per vertex.
    void AddBoundHxy(QList<QPointF> points, QList<double> values);
    const SeepBoundLists& bounds() const { return boundLists; }

    // ---- runs ----
    // A steady run, waiting for its end while events are processed: the
    // run's code (seepsolver::Result), -1 when refused (no elements, a run
    // already going) or when set-up failed.
    int solv();
    // Start a run and return at once: 0 started, else as solv. finished()
    // tells the end.
    int startSteady();
    int startUnsteady(int n, double endTime);
    // Asks the run to stop; finished(seepsolver::Cancelled) follows.
    void cancel();
    bool isRunning() const { return running; }
    // Code of the last run or refused start.
    int lastResult() const { return lastCode; }

    // Mesh load step of the next run; the mesh's largest load id at first.
    int meshStep() const { return step; }
    void setMeshStep(int s) { step = s; }
    double endTime() const { return hours; }   // h, 120 at first
    int stepCount() const { return steps; }     // 12 at first
    bool isUnsteady() const { return unsteady; }

    femdb* mesh() const { return db; }
    femStates* states() const { return seepStates; }
    GvMaterials* materials() const { return mats; }

signals:
    void info(QString line);
    void progressChanged(int percent);
    void info_q(QString inflow);
    // A started run has ended and its states are in the document's set
    // (or the set is empty when the code is negative).
    void finished(int code);

private slots:
    void solvFinished();

private:
    friend class seepSolverThread;
    void setRunFlags(bool unsteadyRun, int n, double T);
    int start(bool unsteadyRun, int n, double T);

    double hours = 120.0;
    int steps = 12;
    bool unsteady = false;
    bool running = false;
    SeepBoundLists boundLists;
    int step = 0;
    femdb* db;
    femStates* seepStates;
    GvMaterials* mats;
    seepSolverThread* thread = nullptr;
    int lastCode = 0;
};
