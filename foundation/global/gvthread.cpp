#include "gvthread.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

GvThread::GvThread(const QString& program)
    : QThread(nullptr), program(program)
{
}

GvThread::GvThread(const QString& program, const QStringList& arguments)
    : QThread(nullptr), program(program), arguments(arguments)
{
}

void GvThread::run()
{
    // The child starts in the program's folder (the current folder for a
    // bare name); a program given with a folder is started by its absolute
    // path so that the working folder does not shift a relative one.
    const QFileInfo info(program);
    const bool bareName = !program.contains('/') && !program.contains('\\');
    QProcess process;
    // The child writes to the program's own console, as a plain run would;
    // unread pipes would hold all its output in memory until it ends.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setWorkingDirectory(info.absolutePath());
    process.setProgram(bareName ? program : info.absoluteFilePath());
    process.setArguments(arguments);
    process.start();
    if (process.waitForStarted(-1))
        process.waitForFinished(-1);
}
