/*
 * Carries out a report script one line at a time: readLine() gathers table rows, adds plain lines
 * as paragraphs and passes "$" lines to command(), which edits the one document held in m_doc.
 * Between calls the reader remembers an open table and the target path. newDoc() must have
 * accepted a name before save() can write, since save() goes by m_target alone. Failures come back
 * as answer lines and reading goes on with the next line.
 */
#include "gvrtfscriptreader.h"

#include "gvhostpaths.h"
#include "gvrtfpicture.h"
#include "gvrtfscript.h"
#include "gvrtftemplate.h"
#include "rtfscriptwords.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

QString error(const QString& why)
{
    return QStringLiteral("error,") + why;
}

// A line quoted in an answer, cut short.
QString quoted(const QString& line)
{
    constexpr qsizetype most = 80;
    return line.size() <= most ? line : line.left(most) + QStringLiteral("...");
}

// A template named without a folder lies in the templates folder beside
// the program; any other name is a path.
QString templatePath(const QString& name)
{
    // A slash, a backslash or a colon (as in a drive letter) makes the name a path.
    const bool bare = !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
                      && !name.contains(QLatin1Char(':'));
    if (bare)
        return QDir(GvHostPaths::programRoot()).filePath(QStringLiteral("terravex_Template/") + name);
    return GvHostPaths::toHost(name);
}

} // namespace

QStringList GvRtfScriptReader::readLine(const QString& input)
{
    QStringList answers;
    // After the exit line further input does nothing, a "$save" included.
    if (m_ended)
        return answers;
    QString line = input;
    line.remove(QLatin1Char('\r'));
    line.remove(QLatin1Char('\n'));

    // Rows of a table until its count is reached or a command comes.
    if (m_inTable) {
        // Blank lines between rows are skipped without being counted: after "$Table,2,0,T", the
        // lines "a", "" and "b" fill the table, and "b" closes it.
        if (!GvRtfScript::isCommand(line)) {
            if (!line.trimmed().isEmpty()) {
                m_tableRows << GvRtfScript::tableCells(GvRtfScript::fromTextLine(line));
                if (--m_rowsLeft == 0)
                    endTable();
            }
            return answers;
        }
        // The command closes the table with the rows read so far, then is carried out itself
        // below.
        endTable();
    }

    if (line == QLatin1String(RtfExitLine))
        m_ended = true;
    else if (line.startsWith(QLatin1Char('$')))
        command(line, answers);
    else
        m_doc.addParagraph(GvRtfScript::fromTextLine(line));
    return answers;
}

void GvRtfScriptReader::endTable()
{
    m_doc.addTable(m_tableTitle, m_tableRows);
    m_inTable = false;
    m_rowsLeft = 0;
    m_tableTitle.clear();
    m_tableRows.clear();
}

void GvRtfScriptReader::command(const QString& line, QStringList& answers)
{
    // Only the first comma splits here; later ones stay in args, for each command to divide in its
    // own way.
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    const QString word = comma < 0 ? line : line.left(comma);
    const QString args = comma < 0 ? QString() : line.mid(comma + 1);

    if (word == QLatin1String("$newDoc")) {
        newDoc(args, answers);
    } else if (word == QLatin1String("$save")) {
        save(answers);
    } else if (word == QLatin1String("$Doc")) {
        const QString path = templatePath(args.trimmed());
        GvRtfTemplate templ;
        if (templ.load(path))
            m_doc.addTemplate(templ);
        else
            answers << error(QStringLiteral("模板未用,") + templ.error() + QLatin1Char(':') + path);
    } else if (word == QLatin1String("$DocHead")) {
        // Title (which may hold commas), program when given, date, time.
        QStringList fields = args.split(QLatin1Char(','));
        if (fields.size() < 3) {
            answers << error(QStringLiteral("文档头应为标题,程序,日期,时间:") + quoted(line));
            return;
        }
        // Fields are taken from the end so that the title keeps its commas: "A,B,P,D,T" gives time
        // T, date D, program P and title "A,B". With three fields only the title is left after the
        // date, so the program is empty; with four or more, the third from the end is always the
        // program.
        const QString time = fields.takeLast();
        const QString date = fields.takeLast();
        const QString program = fields.size() > 1 ? fields.takeLast() : QString();
        m_doc.setHead(fields.join(QLatin1Char(',')), program, date, time);
    } else if (word == QLatin1String("$Text")) {
        if (args.trimmed().isEmpty()) {
            m_doc.setStyle(GvRtfDocument::defaultStyle, GvRtfDocument::defaultSize);
            return;
        }
        const QStringList fields = args.split(QLatin1Char(','));
        bool styleOk = false;
        bool sizeOk = false;
        const int style = fields.value(0).trimmed().toInt(&styleOk);
        const double size = fields.value(1).trimmed().toDouble(&sizeOk);
        if (fields.size() != 2 || !styleOk || !sizeOk || size < GvRtfDocument::minSize
            || size > GvRtfDocument::maxSize)
            answers << error(QStringLiteral("文字格式应为样式,字号(%1~%2):")
                                 .arg(GvRtfDocument::minSize)
                                 .arg(GvRtfDocument::maxSize)
                             + quoted(line));
        else
            m_doc.setStyle(style, size);
    } else if (word == QLatin1String("$newline")) {
        // ok starts as true because toInt() is not called when the count is left out and 1 is
        // used.
        bool ok = true;
        const int n = args.trimmed().isEmpty() ? 1 : args.trimmed().toInt(&ok);
        if (!ok || n < 0 || n > maxNewlines)
            answers << error(QStringLiteral("空行数应为0~%1:").arg(maxNewlines) + quoted(line));
        else
            m_doc.addEmptyLines(n);
    } else if (word == QLatin1String("$newpage")) {
        m_doc.addPageBreak();
    } else if (word == QLatin1String("$Table")) {
        // Row count, mode (blank-aligned and comma rows read alike), title.
        const qsizetype second = args.indexOf(QLatin1Char(','));
        const qsizetype third = second < 0 ? -1 : args.indexOf(QLatin1Char(','), second + 1);
        bool ok = false;
        // Without a second comma, left(-1) returns the whole string, so "$Table,3" is read as
        // three rows without a title.
        const qint64 rows = args.left(second).trimmed().toLongLong(&ok);
        if (!ok || rows < 0) {
            answers << error(QStringLiteral("表格行数无效:") + quoted(line));
            return;
        }
        const QString title = third < 0 ? QString() : GvRtfScript::tableText(args.mid(third + 1).trimmed());
        // An empty table is added at once: with m_rowsLeft at 0, the first row would count down to
        // -1 and the end at 0 would never be met.
        if (rows == 0) {
            m_doc.addTable(title, {});
            return;
        }
        m_inTable = true;
        m_rowsLeft = rows;
        m_tableTitle = title;
    } else if (word == QLatin1String("$Image")) {
        const QString path = GvHostPaths::toHost(args.trimmed());
        GvRtfPicture picture;
        if (picture.load(path)) {
            m_doc.addPicture(picture);
        } else {
            m_doc.addParagraph(QStringLiteral("[图片无法显示:") + path + QLatin1Char(']'));
            answers << error(picture.error() + QLatin1Char(':') + path);
        }
    } else if (word.startsWith(QLatin1String(RtfScriptWords[21]))) {
        // An insert mark nothing filled.
    } else {
        answers << error(QStringLiteral("未知命令:") + quoted(line));
    }
}

void GvRtfScriptReader::newDoc(const QString& args, QStringList& answers)
{
    // A refused document leaves none: what follows is not written into the
    // one before.
    m_doc.clear();
    // With the target empty, a "$save" after a refused "$newDoc" is answered with an error instead
    // of writing over the previous file.
    m_target.clear();
    // Splitting at the last comma lets the folder hold commas: "/a,b,r" is folder "/a,b" and name
    // "r".
    const qsizetype last = args.lastIndexOf(QLatin1Char(','));
    const QString folder = last < 0 ? QString() : args.left(last);
    const QString name = last < 0 ? QString() : args.mid(last + 1);
    if (folder.trimmed().isEmpty() || name.trimmed().isEmpty()) {
        answers << error(QStringLiteral("新文档应为目录,文档名:$newDoc,") + quoted(args));
        return;
    }
    const bool control = std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x20; });
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1String(".."))
        || control) {
        answers << error(QStringLiteral("文档名不能含路径:") + quoted(name));
        return;
    }
    const QDir dir(GvHostPaths::toHost(folder));
    // The extension is added whatever the name ends in, so "r.rtf" becomes "r.rtf.rtf".
    m_target = QDir::cleanPath(dir.absoluteFilePath(name + QStringLiteral(".rtf")));
}

void GvRtfScriptReader::save(QStringList& answers)
{
    if (m_target.isEmpty()) {
        answers << error(QStringLiteral("没有可保存的文档($newDoc)"));
        return;
    }
    const QString folder = QFileInfo(m_target).absolutePath();
    // The result is not looked at: a folder that could not be made shows up as a failing open()
    // below.
    QDir().mkpath(folder);
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // write leaves an earlier document whole. m_doc and m_target are kept afterwards, so a later
    // "$save" writes the same path again with whatever was added since.
    QSaveFile file(m_target);
    if (!file.open(QIODevice::WriteOnly) || file.write(m_doc.toRtf()) < 0 || !file.commit()) {
        answers << error(QStringLiteral("文档不能写入:") + QDir::toNativeSeparators(m_target) + QLatin1Char(',')
                         + file.errorString());
        return;
    }
    answers << QStringLiteral("complete,") + QDir::toNativeSeparators(m_target);
}
