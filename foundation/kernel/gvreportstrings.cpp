/*
 * Appends a line's cells and kind together, keeping indexes matched.
 */
#include "gvreportstrings.h"

void GvReportStrings::AddLine(const QStringList& lineCells, enum_textlinetype type)
{
    cells << lineCells;
    types << type;
}
