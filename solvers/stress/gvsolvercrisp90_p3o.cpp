/*
 * Reads the .P3O file through a temporary reader over the solver's mesh, stress set and element
 * loads, relaying its messages.
 */
#include "gvsolvercrisp90.h"

#include "gvcrisppaths.h"
#include "gvcrispresultreader.h"

void GvSolverCrisp90::readP3O(bool consolidation)
{
    GvCrispResultReader reader(db, stressStts, mats, job, &eleLoads,
                               [this](const QString& text) { emit outmsg(text); });
    reader.readP3O(GvCrispPaths::file(QStringLiteral(".P3O")), consolidation);
}
