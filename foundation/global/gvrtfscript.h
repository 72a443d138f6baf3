#pragma once
// A report script: the ordered lines an outside report program turns into
// an RTF document. Lines beginning with "$" are commands, the rest text.
#include "gvglobal_export.h"
#include "rtfscriptwords.h"

#include <QList>
#include <QString>
#include <QStringList>

class GVGLOBAL_EXPORT GvRtfScript
{
public:
    QStringList lines;

    GvRtfScript() = default;

    // Document head (title, AppName, date, time), breaks, title line.
    void rtfHeadTitle(const QString& title);
    // "$Table,<rows>,0,<title> "; the caller then appends `rows` row lines,
    // the header row first.
    void rtfTable(const QString& title, int rows);
    // Each `separator` becomes ",", then every blank is removed. A null or
    // empty separator keeps the row's own commas as cell borders.
    void rtfTableRow(const QString& row, const char* separator);
    void rtfTableRows(const QList<QString>& rows, const char* separator);
    void rtfText(int size);
    void rtfNewline(int n);
    // The picture line, then one line break.
    void rtfImage(const QString& path);
    void rtfSetInsertpoint(const QString& name);
    // Replaces the first mark of that name by the text; without such a mark
    // the script is left unchanged.
    void rtfInsert(const QString& name, const QString& text);
};
