#pragma once
// Text helpers of the report tables and file handling: time-stamp names,
// comma lists, text tables (row 0 the header) and file-name parts.
#include "gvglobal_export.h"

#include <QList>
#include <QString>
#include <QStringList>

class GVGLOBAL_EXPORT GvStringTools
{
public:
    // Local date and time as yyyyMMddhhmmss (hours 00-23).
    static QString makeName();
    // Every character one of ". 0123456789eE+-" or blank; no order is
    // checked, and the empty text passes.
    static bool isNumber(const QString& text);
    // Blanks become commas; split at commas, empty parts dropped.
    static QStringList s2ss(const QString& text);
    // Items joined by ",".
    static QString ss2s(const QStringList& items);

    // Whether a column (header cell, then values) is constant and may go;
    // `note` gets header=value for a constant non-zero number.
    static bool TableColIsSame(const QStringList& column, QString& note);
    // Cell c of every row; a row without it gives an empty cell.
    static QStringList getColume(QList<QStringList>& table, int c);
    // Removes cell c from every row that has it; a negative c does nothing.
    static void removeCol(QList<QStringList>& table, int c);
    // Removes the constant columns of a table of more than four columns;
    // returns header=value for each removed non-zero column.
    static QStringList tableTrim(QList<QStringList>& table);
    // tableTrim over comma-separated rows (split with s2ss, joined with ss2s).
    static QStringList tableTrim1(QStringList& rows);
    // Transposes comma-separated rows in place.
    static void tableRotate(QStringList& rows);
    // The pieces of `text` n per line, the separator kept between them.
    static QStringList toMultLines(const QString& text, const QString& separator, int n);

    // File-name parts; "\" and "/" both separate.
    static QString FileName(const QString& path);
    // The folder part, joined with the host's separator.
    static QString FilePath(const QString& path);
    static QString FilenameWithoutSuffix(const QString& path);
    static QString FileFullnameWithoutSuffix(const QString& path);
    static QString FileSuffix(const QString& path);
};
