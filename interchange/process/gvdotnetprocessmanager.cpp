#include "gvdotnetprocessmanager.h"

#include "gvconsoleprogram.h"
#include "gvhostpaths.h"
#include "gvtextcodec.h"

#include <QCoreApplication>
#include <QDir>

namespace {

constexpr int waitMs = 30000;      // start, write and answer waits
constexpr int exitGraceMs = 5000;  // for a report being written at exit

} // namespace

GvDotNetProcessManager::GvDotNetProcessManager()
    : process(new QProcess(this))
{
    connect(process, &QProcess::readyRead, this, &GvDotNetProcessManager::slot_ReadyRead);
}

GvDotNetProcessManager::~GvDotNetProcessManager()
{
    // No answers are handed on from a bridge being destroyed.
    disconnect(process, nullptr, this, nullptr);
    endProgram();
}

bool GvDotNetProcessManager::startConsole(const QString& fileName)
{
    if (process->state() != QProcess::NotRunning)
        return process->waitForStarted(waitMs);

    // 1.-2. The program folder on PATH and as the working folder; answers
    // and error output in one channel.
    const QString folder = GvHostPaths::programRoot();
    process->setProcessEnvironment(GvHostPaths::programEnvironment());
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setWorkingDirectory(folder);

    // 3. The whole process works from the program folder.
    QDir::setCurrent(folder);

    // 4.-5. Started with its own path as the one argument.
    const QString path = consoleProgramPath(fileName);
    process->start(path, QStringList{path}, QIODevice::ReadWrite);
    return process->waitForStarted(waitMs);
}

QProcess::ProcessState GvDotNetProcessManager::state() const
{
    return process->state();
}

void GvDotNetProcessManager::sendCommand(const QString& text, bool wait)
{
    QString line = text;
    line.remove(QLatin1Char('\r'));
    line.remove(QLatin1Char('\n'));
    if (line.trimmed().isEmpty() || process->state() != QProcess::Running)
        return;
    process->write(GvTextCodec::toGbk(line) + "\n\r");
    process->waitForBytesWritten(waitMs);
    if (wait)
        process->waitForReadyRead(waitMs);
}

bool GvDotNetProcessManager::sendReport(const QString& program, const QString& folder, const QString& name,
                                        const QStringList& lines)
{
    if (process->state() != QProcess::Running && !startConsole(program))
        return false;
    sendCommand(QStringLiteral("$newDoc,%1,%2").arg(folder, name), false);
    for (const QString& line : lines)
        sendCommand(line, false);
    sendCommand(QStringLiteral("$save,1"), false);
    return true;
}

void GvDotNetProcessManager::exit()
{
    endProgram();
    deleteLater();
}

void GvDotNetProcessManager::endProgram()
{
    if (process->state() == QProcess::NotRunning)
        return;
    if (process->state() == QProcess::Running)
        process->write("exit\n\r");
    process->waitForBytesWritten(waitMs);
    if (!process->waitForFinished(exitGraceMs)) {
        process->kill();
        process->waitForFinished(exitGraceMs);
    }
}

void GvDotNetProcessManager::slot_ReadyRead()
{
    // Events run between lines, and may read further lines themselves:
    // ask again for a whole line each time.
    while (process->canReadLine()) {
        QString line = GvTextCodec::fromGbk(process->readLine());
        line.remove(QLatin1Char('\n'));
        line.remove(QLatin1Char('\r'));
        OnConsoleReply(line);
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
    }
}

void GvDotNetProcessManager::OnConsoleReply(const QString& line)
{
    emit sig_reply(line);
    if (line.startsWith(QLatin1String("complete")))
        emit sig_complete(line.mid(9));
}
