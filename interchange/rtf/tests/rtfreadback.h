#pragma once
// Reading our RTF documents back with an outside reader: unrtf (Debian
// package unrtf) turns them into HTML, which becomes plain text here:
// paragraphs and line breaks as '\n', table cells ended by '|'. Tests that
// send reports to the built report program use its folder as theirs.
#include "gvglobal.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QRegularExpression>
#include <QString>

namespace rtftest {

// The document's text as unrtf reads it; an empty text with `error` set
// when unrtf cannot be run or fails.
inline QString readBack(const QString& rtfPath, QString* error = nullptr)
{
    QProcess p;
    p.start(QStringLiteral("unrtf"), {QStringLiteral("--html"), QStringLiteral("--nopict"), rtfPath});
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000) || p.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("unrtf failed (scripts/install-deps.sh installs it): ") + p.errorString()
                     + QString::fromLocal8Bit(p.readAllStandardError());
        return QString();
    }
    QString html = QString::fromUtf8(p.readAllStandardOutput());
    const int body = html.indexOf(QStringLiteral("<body"), 0, Qt::CaseInsensitive);
    if (body >= 0)
        html = html.mid(body);
    html.remove(QLatin1Char('\n'));
    html.replace(QRegularExpression(QStringLiteral("<br\\s*/?>|</p>|</tr>|<hr[^>]*>"),
                                    QRegularExpression::CaseInsensitiveOption),
                 QStringLiteral("\n"));
    html.replace(QRegularExpression(QStringLiteral("</td>"), QRegularExpression::CaseInsensitiveOption),
                 QStringLiteral("|"));
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));

    // Numeric character references, then the named ones unrtf writes.
    QString text;
    const QRegularExpression ref(QStringLiteral("&#(\\d+);"));
    qsizetype at = 0;
    for (auto it = ref.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        text += html.mid(at, m.capturedStart() - at);
        const char32_t code = m.captured(1).toUInt();
        text += QString::fromUcs4(&code, 1);
        at = m.capturedEnd();
    }
    text += html.mid(at);
    text.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

// Groups opened minus groups closed, escaped braces aside;
// -1 when a group closes that was never opened.
inline int braceBalance(const QByteArray& rtf)
{
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf.at(i);
        if (c == '\\') {
            ++i; // the escaped character, or the first letter of a word
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth < 0) {
            return -1;
        }
    }
    return depth;
}

// Keeps a copy of a document in the current folder (the test's build
// folder), where the word-processor check finds it.
inline bool keepForCheck(const QByteArray& rtf, const QString& name)
{
    QFile kept(QDir::current().filePath(name));
    return kept.open(QIODevice::WriteOnly) && kept.write(rtf) == rtf.size();
}

// Empty when every piece stands in the text after the one before; else
// which piece is missing, and the text.
inline QString missingInOrder(const QString& text, const QStringList& pieces)
{
    qsizetype at = 0;
    for (const QString& piece : pieces) {
        const qsizetype found = text.indexOf(piece, at);
        if (found < 0)
            return QStringLiteral("\"%1\" not after %2 in:\n%3").arg(piece).arg(at).arg(text);
        at = found + piece.size();
    }
    return QString();
}

#ifdef GV_PROGRAM_DIR
// The built programs and templates as the program folder while it lives.
struct BuiltPrograms
{
    BuiltPrograms() : oldDir(qgetenv("TERRAVEX_PROGRAM_DIR")), oldAppPath(GvGlobal::AppPath)
    {
        qputenv("TERRAVEX_PROGRAM_DIR", GV_PROGRAM_DIR);
        GvGlobal::AppPath = QStringLiteral(GV_PROGRAM_DIR);
    }
    ~BuiltPrograms()
    {
        qputenv("TERRAVEX_PROGRAM_DIR", oldDir);
        GvGlobal::AppPath = oldAppPath;
    }
    QByteArray oldDir;
    QString oldAppPath;
};
#endif

} // namespace rtftest
