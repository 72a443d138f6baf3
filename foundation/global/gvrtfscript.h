#pragma once
// A report script: the ordered lines the report program turns into an RTF
// document. Lines beginning with "$" are commands, the line "exit" ends the
// program, every other line is text.
//
// Texts that come from the user (names, titles) pass through textLine, so
// that no name can read as a command; the report program undoes it with
// fromTextLine. Table rows are read by tableCells: blanks and commas
// separate cells, a cell "^" is empty, "^^" stands for a comma and any
// other "^" breaks the line inside its cell.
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

    // The text as one text line: CR and LF removed, and one blank put in
    // front when the text, after its leading blanks, begins with "$" or is
    // "exit".
    static QString textLine(const QString& text);
    // The text of a text line as textLine was given it.
    static QString fromTextLine(const QString& line);
    // A line that the report program takes as a command or as its end.
    static bool isCommand(const QString& line);
    // The cells of a table row, each as tableText gives it.
    static QStringList tableCells(const QString& row);
    // A table title or cell as shown: "^^" becomes ",", any other "^" a
    // line break ('\n').
    static QString tableText(const QString& text);
};
