#pragma once
// Reads a report script line by line into a document and writes it: the
// report program's whole work, without its input and output.
//
// "$newDoc,<folder>,<name>" starts the document <folder>/<name>.rtf (the
// name is what follows the last comma; one with "/", "\" or ".." is
// refused), "$save" writes it and answers "complete,<absolute path>". A
// "$Table,<rows>,<mode>,<title>" line takes the next <rows> lines as rows
// (the head first), ended early by a command. Other commands: "$Doc,<rtf>"
// (a template's body), "$DocHead,<title>[,<program>],<date>,<time>",
// "$Text[,<style>,<size>]", "$newline[,<n>]", "$newpage", "$Image,<file>"
// (EMF or PNG; a file that cannot be shown leaves a line saying so) and
// "$RtfInsertPoint_<name>" (dropped). "exit" ends. A line that fails, and
// any other "$" line, is answered "error,<why>" and otherwise ignored; every
// other line is a paragraph. Nothing here starts a program, and only the
// named document is written.
#include "gvrtfwriter_export.h"

#include "gvrtfdocument.h"

#include <QList>
#include <QString>
#include <QStringList>

class GVRTFWRITER_EXPORT GvRtfScriptReader
{
public:
    // Most empty lines one "$newline" makes.
    static constexpr int maxNewlines = 100;

    // One line without its line end (CR and LF in it are dropped); returns
    // the answer lines.
    QStringList readLine(const QString& line);
    // "exit" has been read.
    bool ended() const { return m_ended; }

private:
    void command(const QString& line, QStringList& answers);
    void newDoc(const QString& args, QStringList& answers);
    void save(QStringList& answers);
    void endTable();

    GvRtfDocument m_doc;
    QString m_target;          // absolute path of the document, empty when none
    bool m_ended = false;

    bool m_inTable = false;
    qint64 m_rowsLeft = 0;
    QString m_tableTitle;
    QList<QStringList> m_tableRows;
};
