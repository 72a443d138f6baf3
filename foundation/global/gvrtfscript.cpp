#include "gvrtfscript.h"

#include "gvglobal.h"

#include <QDateTime>

void GvRtfScript::rtfHeadTitle(const QString& title)
{
    const QDateTime now = QDateTime::currentDateTime();
    lines << QLatin1String(RtfScriptWords[18]) + title + ',' + GvGlobal::AppName + ','
                 + now.date().toString(QStringLiteral("yyyy.MM.dd")) + ','
                 + now.time().toString(QStringLiteral("hh:mm:ss"));
    lines << QLatin1String(RtfScriptWords[16]) + QString::number(2);
    lines << QLatin1String(RtfScriptWords[1]);
    lines << title;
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
    if (!sep.isEmpty())
        r.replace(sep, QStringLiteral(","));
    r.remove(' ');
    lines << r;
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
    const int at = lines.indexOf(QLatin1String(RtfScriptWords[21]) + name);
    if (at >= 0)
        lines[at] = text;
}
