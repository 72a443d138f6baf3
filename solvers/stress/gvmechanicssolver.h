#pragma once
// The built-in stress-deformation analysis: linear-elastic plane strain,
// every construction stage solved from the unloaded state under the weight
// of the elements present and the fixities in force, one stress result state
// per stage.
//
// Loads of the load set and of the boundary conditions, and elastic
// supports, take no part; a run that has any says so once.
#include "gvfem_export.h"
#include "gvsolverdata.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class dssEquation;

class GVFEM_EXPORT GvMechanicsSolver : public GvSolverData
{
public:
    // Return codes of a stage.
    enum StageStatus { StageOk = 0, SolverFailed = -1, NoElements = -2, BadPattern = -3 };

    GvMechanicsSolver();

    // Solves every stage from 0 to the last one of the mesh or of the
    // fixities. A stage that fails is reported on the message pane and
    // skipped. 0 when every stage solved, -1 otherwise (or without a mesh,
    // stress set, fixities or materials). A load set that an item refused
    // its load to, or that holds a value that is no number, is refused
    // with the reason before anything is solved, the old states kept.
    int solv();

    // Stages that gave no state in the last run, with their codes.
    const QList<int>& failedStages() const { return failed; }
    const QList<int>& failedCodes() const { return codes; }
    // Everything the last run told the message pane.
    const QStringList& messages() const { return said; }
    // Ordering and symbolic analyses run by the equation system so far:
    // stages whose pattern is the one before reuse the last analysis.
    int analysisCount() const;

private:
    int solv1step(int L);
    bool makeDssStruct(int L);
    void tell(const QString& text);

    std::shared_ptr<dssEquation> eq;   // copies share it
    int patternNodes = -1;   // node and element counts the pattern was built for
    int patternEles = -1;
    QList<int> failed;
    QList<int> codes;
    QStringList said;
};
