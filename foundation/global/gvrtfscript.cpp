/*
 * Builds a report script line by line and holds the rules for reading its text back. The rtf
 * methods append to lines in call order, except rtfInsert, which replaces a mark set earlier by
 * rtfSetInsertpoint. Text that must not be taken for a command goes through textLine, and
 * fromTextLine reverses the blank that adds. Table rows are stored as comma-separated text, which
 * tableCells splits and decodes.
 */
#include "gvrtfscript.h"

#include "gvglobal.h"
#include "gvstringtools.h"

#include <QDateTime>

void GvRtfScript::rtfHeadTitle(const QString& title)
{
    const QDateTime now = QDateTime::currentDateTime();
    lines << QLatin1String(RtfScriptWords[18]) + title + ',' + GvGlobal::AppName + ','
                 + now.date().toString(QStringLiteral("yyyy.MM.dd")) + ','
                 + now.time().toString(QStringLiteral("hh:mm:ss"));
    lines << QLatin1String(RtfScriptWords[16]) + QString::number(2);
    lines << QLatin1String(RtfScriptWords[1]);
    // Here the title starts its own line, so it needs textLine; in the head line above it follows
    // a command word.
    lines << textLine(title);
    lines << QLatin1String(RtfScriptWords[16]) + QString::number(2);
}

void GvRtfScript::rtfTable(const QString& title, int rows)
{
    lines << QLatin1String(RtfScriptWords[17]) + QString::number(rows) + QStringLiteral(",0,")
                 + title + ' ';
}

void GvRtfScript::rtfTableRow(const QString& row, const char* separator)
{
    QString r = row;
    // The separator comes from the code, whose text literals are UTF-8.
    const QString sep = QString::fromUtf8(separator);
    // An empty search text would match between all characters and fill the row with commas.
    if (!sep.isEmpty())
        r.replace(sep, QStringLiteral(","));
    // Must follow the replacement, or a separator that is or contains a blank would be lost: "a
    // b|c" with "|" becomes "ab,c".
    r.remove(' ');
    lines << textLine(r);
}

void GvRtfScript::rtfTableRows(const QList<QString>& rows, const char* separator)
{
    for (const QString& row : rows)
        rtfTableRow(row, separator);
}

void GvRtfScript::rtfText(int size)
{
    lines << QStringLiteral("$Text,1,") + QString::number(size);
}

void GvRtfScript::rtfNewline(int n)
{
    lines << QLatin1String(RtfScriptWords[16]) + QString::number(n);
}

void GvRtfScript::rtfImage(const QString& path)
{
    lines << QLatin1String(RtfScriptWords[20]) + path;
    rtfNewline(1);
}

void GvRtfScript::rtfSetInsertpoint(const QString& name)
{
    lines << QLatin1String(RtfScriptWords[21]) + name;
}

void GvRtfScript::rtfInsert(const QString& name, const QString& text)
{
    // The whole line has to match. The mark is used up, so a second call with the same name fills
    // the next mark.
    const int at = lines.indexOf(QLatin1String(RtfScriptWords[21]) + name);
    if (at >= 0)
        lines[at] = textLine(text);
}

namespace {

// The text after its leading blanks reads as a command or as the end.
bool readsAsCommand(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    const QStringView rest = QStringView(text).mid(i);
    return rest.startsWith(QLatin1Char('$')) || rest == QLatin1String(RtfExitLine);
}

} // namespace

QString GvRtfScript::textLine(const QString& text)
{
    QString line = text;
    // Line breaks go before the test, because removing one can bring a "$" to the front.
    line.remove(QLatin1Char('\r'));
    line.remove(QLatin1Char('\n'));
    // Text that already has a blank before "$" gains one more, so " $x" is stored with two and
    // fromTextLine can take off exactly one.
    if (readsAsCommand(line))
        line.prepend(QLatin1Char(' '));
    return line;
}

QString GvRtfScript::fromTextLine(const QString& line)
{
    // A line that starts directly with "$" is a real command and is returned as it is.
    if (line.startsWith(QLatin1Char(' ')) && readsAsCommand(line))
        return line.mid(1);
    return line;
}

bool GvRtfScript::isCommand(const QString& line)
{
    return line.startsWith(QLatin1Char('$')) || line == QLatin1String(RtfExitLine);
}

QStringList GvRtfScript::tableCells(const QString& row)
{
    QStringList cells = GvStringTools::s2ss(row);
    // A lone "^" is tested here because tableText would turn it into a line break.
    for (QString& cell : cells)
        cell = cell == QLatin1String("^") ? QString() : tableText(cell);
    return cells;
}

QString GvRtfScript::tableText(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('^')) {
            // Pairs are taken from the left, so "^^^" gives a comma and then a line break.
            shown += text.at(i);
        } else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('^')) {
            shown += QLatin1Char(',');
            // Skips the second "^" of the pair, which would otherwise be read again.
            ++i;
        } else {
            shown += QLatin1Char('\n');
        }
    }
    return shown;
}
