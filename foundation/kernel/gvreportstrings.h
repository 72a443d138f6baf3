#pragma once
// The older report form: per report line its cell texts and its kind.
#include "gvkernel_export.h"

#include <QList>
#include <QStringList>

class GVKERNEL_EXPORT GvReportStrings
{
public:
    enum enum_textlinetype {
        TextLine,    // a paragraph of text
        TitleLine,   // a title or heading
        TableHeader, // the header row of a table
        TableRow,    // a data row of a table
    };

    QList<QStringList> cells;
    QList<enum_textlinetype> types;

    GvReportStrings() = default;

    void AddLine(const QStringList& lineCells, enum_textlinetype type);
};
