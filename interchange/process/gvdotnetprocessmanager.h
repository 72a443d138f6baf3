#pragma once
// Drives one console program as a child process by text lines: starts it
// from the program folder, writes command lines to its standard input
// (GBK, each ended by LF then CR), hands every answer line to OnConsoleReply
// and tells the program to exit. The windows drive the report program
// GvRtfConsole through it; a report is "$newDoc,<folder>,<name>", the
// script's lines and "$save,1", answered by "complete,<path>".
#include "gvdotnetprocessmanager_export.h"

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

// The report program, as the windows name it; the bridge drops the ".exe"
// where programs have no suffix.
inline const QString RtfConsoleProgram = QStringLiteral("GvRtfConsole.exe");

class GVDOTNETPROCESSMANAGER_EXPORT GvDotNetProcessManager : public QObject
{
    Q_OBJECT

public:
    GvDotNetProcessManager();
    // Ends a program still running as exit() does.
    ~GvDotNetProcessManager() override;

    // Starts <program folder>/<fileName> with the program folder on PATH and
    // as the working folder (and as the current folder of this process).
    // Returns whether it started within 30 s; true when it runs already.
    bool startConsole(const QString& fileName);
    QProcess::ProcessState state() const;

    // Writes one command line; a blank text is not written, CR and LF
    // inside the text are dropped (one command is one line). With `wait`,
    // waits up to 30 s for output; answers still arrive by signal.
    void sendCommand(const QString& text, bool wait);

    // One report into <folder>/<name>.rtf, without waiting for the answer.
    // Starts `program` again first when it is not running; false, and
    // nothing sent, when it does not start.
    bool sendReport(const QString& program, const QString& folder, const QString& name,
                    const QStringList& lines);

    // Sends "exit", lets the program end (at most a few seconds, so a report
    // being written is finished), then kills it; the bridge deletes itself
    // when control returns to the event loop. Not to be used afterwards.
    void exit();

signals:
    void sig_reply(QString line);
    // An answer "complete,<path>": the path of the written document.
    void sig_complete(QString path);

public slots:
    void slot_ReadyRead();

protected:
    // One whole answer line without its line ends: sig_reply, and
    // sig_complete for a line that begins with "complete".
    virtual void OnConsoleReply(const QString& line);

private:
    void endProgram();

    QProcess* process;
};
