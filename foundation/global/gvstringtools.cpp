/*
 * Cuts and joins text for names, tables and paths. tableTrim1 splits its rows into cells with
 * s2ss, lets tableTrim drop the constant columns that TableColIsSame finds, and joins the rest
 * with ss2s. The path functions split with pathParts and build on FileName and FilePath. Nothing
 * is kept between calls; trimming, column removal and rotation change their argument in place.
 */
#include "gvstringtools.h"

#include <QDateTime>
#include <QDir>

namespace {

// Empty parts are kept, so the list has at least one entry and first() and last() are valid even
// for an empty path. A path that ends in a slash has an empty last part.
QStringList pathParts(const QString& path)
{
    QString p = path;
    p.replace('\\', '/');
    return p.split('/', Qt::KeepEmptyParts);
}

} // namespace

QString GvStringTools::makeName()
{
    const QDateTime now = QDateTime::currentDateTime();
    QString s = now.date().toString(QStringLiteral("yyyy.MM.dd")) + ','
                + now.time().toString(QStringLiteral("hh.mm.ss"));
    for (const QChar c : QStringLiteral(" :/\\.-;%,"))
        s.remove(c);
    return s;
}

bool GvStringTools::isNumber(const QString& text)
{
    static const QString allowed = QStringLiteral(".0123456789eE+- ");
    for (const QChar c : text)
        if (!allowed.contains(c))
            return false;
    return true;
}

QStringList GvStringTools::s2ss(const QString& text)
{
    QString s = text;
    s.replace(' ', ',');
    return s.split(',', Qt::SkipEmptyParts);
}

QString GvStringTools::ss2s(const QStringList& items)
{
    return items.join(',');
}

bool GvStringTools::TableColIsSame(const QStringList& column, QString& note)
{
    note.clear();
    const qsizetype n = column.size();
    if (n < 2)
        return true;
    // A single value counts as constant only when it is empty or zero, so a lone 5 keeps its
    // column, and so does a lone word.
    if (n == 2) {
        const QString& v = column.at(1);
        if (!isNumber(v))
            return false;
        if (v.isEmpty())
            return true;
        return v.toDouble() == 0.0;
    }
    const QString& first = column.at(1);
    // Values are compared as text: 1.0 and 1.00 differ and keep the column.
    for (qsizetype i = 2; i < n; ++i)
        if (column.at(i) != first)
            return false;
    // Text and zero go without a note; the column H,5,5 yields H=5.
    if (first.toDouble() != 0.0)
        note = column.at(0).trimmed() + '=' + first.trimmed();
    return true;
}

QStringList GvStringTools::getColume(QList<QStringList>& table, int c)
{
    QStringList column;
    for (const QStringList& row : table)
        column << (c >= 0 && c < row.size() ? row.at(c) : QString());
    return column;
}

void GvStringTools::removeCol(QList<QStringList>& table, int c)
{
    if (c < 0)
        return;
    for (QStringList& row : table)
        if (row.size() > c)
            row.removeAt(c);
}

QStringList GvStringTools::tableTrim(QList<QStringList>& table)
{
    QStringList notes;
    if (table.isEmpty())
        return notes;
    const qsizetype c0 = table.first().size();
    if (c0 <= 4)
        return notes;
    int i = 0;
    // After a removal the next column slides into place i, so i advances only past a column that
    // is kept. The first row's size is read anew each time because it shrinks.
    while (i < table.first().size() && i < c0) {
        QString note;
        if (TableColIsSame(getColume(table, i), note)) {
            removeCol(table, i);
            if (note.size() > 1)
                notes << note;
        } else {
            ++i;
        }
    }
    return notes;
}

QStringList GvStringTools::tableTrim1(QStringList& rows)
{
    QList<QStringList> table;
    for (const QString& row : rows)
        table << s2ss(row);
    const QStringList notes = tableTrim(table);
    rows.clear();
    for (const QStringList& row : table)
        rows << ss2s(row);
    return notes;
}

void GvStringTools::tableRotate(QStringList& rows)
{
    if (rows.isEmpty())
        return;
    QList<QStringList> table;
    for (const QString& row : rows)
        table << s2ss(row);
    // The header row sets the number of new rows: cells beyond it are dropped and short rows are
    // padded with empty cells. Rows a,b and 1,2 become a,1 and b,2.
    const qsizetype m = table.first().size();
    QStringList rotated;
    for (qsizetype j = 0; j < m; ++j) {
        QStringList cells;
        for (const QStringList& row : table)
            cells << (j < row.size() ? row.at(j) : QString());
        rotated << cells.join(',');
    }
    rows = rotated;
}

QStringList GvStringTools::toMultLines(const QString& text, const QString& separator, int n)
{
    QStringList lines;
    if (n < 1)
        return lines;
    const QStringList pieces = text.split(separator, Qt::KeepEmptyParts);
    const qsizetype maxGroups = 1000000;
    for (qsizetype at = 0; at < pieces.size() && lines.size() < maxGroups; at += n) {
        // With n = 2 and a semicolon as separator, a;b;c gives the lines a;b and c.
        QString line = pieces.mid(at, n).join(',');
        line.replace(',', separator);
        lines << line;
    }
    return lines;
}

QString GvStringTools::FileName(const QString& path)
{
    return pathParts(path).last();
}

QString GvStringTools::FilePath(const QString& path)
{
    QStringList parts = pathParts(path);
    if (parts.size() < 2)
        return parts.first();
    parts.removeLast();
    return parts.join(QDir::separator());
}

QString GvStringTools::FilenameWithoutSuffix(const QString& path)
{
    const QString name = FileName(path);
    // Cuts at the last dot: a.b.txt gives a.b.
    const qsizetype dot = name.lastIndexOf('.');
    return dot < 0 ? name : name.left(dot);
}

QString GvStringTools::FileFullnameWithoutSuffix(const QString& path)
{
    return FilePath(path) + '/' + FilenameWithoutSuffix(path);
}

QString GvStringTools::FileSuffix(const QString& path)
{
    const QString name = FileName(path);
    // Only a name with exactly one dot has a suffix here: a.txt gives txt, a.b.txt an empty text.
    if (name.count('.') != 1)
        return QString();
    return name.mid(name.indexOf('.') + 1);
}
