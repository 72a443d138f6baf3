#pragma once
// Driver of one analysis by the outside stress programs: writes their two
// data files (geometry, and analysis steps), runs the three programs one
// after the other while relaying their console lines, and cleans up their
// work files. The exchange files live under GvCrispPaths::basePath().
//
// The step table (five columns: name, increments, duration, displacement
// correction, seepage state) has one row per analysis step; row i is load
// step i of the mesh and of the fixities.
#include "gvfem_export.h"
#include "gvsolverdata.h"

#include <QObject>
#include <QPointer>
#include <QString>

class CrispDataFile;
class QProcess;

class GVFEM_EXPORT GvSolverCrisp90 : public QObject, public GvSolverData
{
    Q_OBJECT
public:
    // Codes of start().
    enum RunStatus {
        RunOk = 0,
        NoGeometryFile = -4,
        NoAnalysisFile = -5,
        ProgramFailed = -6,   // start failure, crash, non-zero exit or "stack overflow"
        RunCancelled = -7,
        ListingLocked = -8,   // the listing of an earlier run could not be deleted
        RunBusy = -9          // asked again while the programs run
    };

    // Step-table columns.
    enum StepColumn { StepName = 0, StepIncrements = 1, StepDuration = 2, StepCorrection = 3, StepSeepage = 4 };

    // Makes the work folder when it is missing.
    explicit GvSolverCrisp90(QObject* parent = nullptr);
    ~GvSolverCrisp90() override;

    // True while a run may be read back: set when start() begins, cleared by
    // any failure of the run.
    bool ok = false;

    // Writes the geometry file (".P1d") and the analysis file (".P3d").
    // 0, or -1 after a refusal that it reports through outmsg (a missing
    // element material also in a message box); refused while the programs
    // run.
    int writeCrispDataFile(bool consolidation);
    // Runs the three programs in order; a RunStatus. The window that shows
    // the output stays responsive meanwhile.
    int start();
    // Deletes the programs' work files (not the data files and the
    // listing); not while the programs run.
    void removeFile();
    // Reads the programs' listing into the stress states and completes
    // them (GvCrispResultReader); nothing when there is no listing.
    void readP3O(bool consolidation);

    // Element loads of every step, as the last data-file write built them.
    const GvFemLoadTools::StageLoads& elementLoads() const { return eleLoads; }

    // Sum of the durations of rows 0 .. row (unit letters dropped); 0 for a
    // negative row.
    static double Step_TotalTime(const GvTreeModel* steps, int row);
    // "step=<row>,Time=<total><unit>", the unit "h" when row 0's duration
    // holds "h", else "d".
    static QString Step_makeName(const GvTreeModel* steps, int row);
    static void step_setNames(GvTreeModel* steps);

public slots:
    // Stops the run: kills the running program and starts no further one.
    void cancel();

signals:
    void outmsg(QString text);

private slots:
    void onReadyRead();

private:
    // Runs one program to its end; RunOk or a failure code, reported.
    int startProgram(const QString& program, const QString& input);
    void relayLine(const QByteArray& bytes);

    int writeGeometryFile(CrispDataFile& file, bool consolidation);
    int writeAnalysisHead(CrispDataFile& file, bool consolidation, bool hinge);
    int writeStepBlocks(CrispDataFile& file, bool consolidation);
    bool checkStepTable();
    bool checkMesh(bool& hinge);

    bool refuseWhileRunning();

    QPointer<QProcess> child;   // the program running now
    bool running = false;
    bool cancelled = false;
    bool overflow = false;      // the running program reported a stack overflow
};
