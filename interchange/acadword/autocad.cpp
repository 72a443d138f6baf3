/*
 * Talks to a console program over its standard input and output. Commands go out through
 * sendCommand(), while answers take their own path: the process's readyRead signal leads to
 * onReadyRead(), which passes each whole line to OnReply(). There the first word decides whether
 * cadReady, the layer list or the kept document is affected, so callers look at that state and not
 * at a returned answer. start() has to come first, and exit() last.
 */
#include "autocad.h"

#include "acaddialog.h"
#include "gvacadimport.h"
#include "gvcad2dapp.h"
#include "gvconsoleprogram.h"
#include "gvhostpaths.h"
#include "gvtextcodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

constexpr int waitMs = 30000;
constexpr int exitGraceMs = 5000;   // for the drawing written at exit

} // namespace

AutoCad::AutoCad() : process(new QProcess(this))
{
    connect(process, &QProcess::readyRead, this, &AutoCad::onReadyRead);
    QDir().mkpath(GvAcadImport::exchangeFolder());
}

bool AutoCad::start()
{
    cadReady = false;
    // The program folder last on PATH; no working folder is set.
    process->setProcessEnvironment(GvHostPaths::programEnvironment());
    // Error output arrives in the same stream as the answers; OnReply() ignores a line whose first
    // word it does not know.
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(consoleProgramPath(AcadWordConsoleProgram), QStringList(), QIODevice::ReadWrite);
    return process->waitForStarted(waitMs);
}

bool AutoCad::sendCommand(const QString& text)
{
    QString line = text;
    line.remove(QLatin1Char('\r'));
    line.remove(QLatin1Char('\n'));
    if (process->state() != QProcess::Running)
        return false;
    process->write(GvTextCodec::toGbk(line) + "\n");
    process->waitForBytesWritten(waitMs);
    // True says only that some output came, which may be a progress line or part of an answer.
    return process->waitForReadyRead(waitMs);
}

// The readyRead handler runs while sendCommand() waits, so an answer that arrived whole has
// already set cadReady when it is tested.
bool AutoCad::getCad()
{
    sendCommand(QString::fromLatin1(GvAcadImport::commandWords[GvAcadImport::GetCad]));
    if (cadReady)
        sendCommand(QString::fromLatin1(GvAcadImport::commandWords[GvAcadImport::GetLayerNames]));
    return cadReady;
}

void AutoCad::getAutocadEntities(GvCAD2dApp* doc)
{
    document = doc;
    AcadDialog dialog;
    dialog.setWindowTitle(QStringLiteral("导入AutoCAD活动文档"));
    dialog.setLayers(layers);
    if (dialog.exec() != QDialog::Accepted)
        return;
    requestEntities(dialog.selectionOnly() ? 1 : 0, dialog.textWanted() ? 1 : 0, dialog.checkedLayers());
}

void AutoCad::requestEntities(int selection, int text, const QStringList& chosen)
{
    QString joined;
    for (const QString& layer : chosen)
        joined += GvAcadImport::wireLayerName(layer) + QLatin1String("::");
    // An import file of an earlier import must not be read again.
    const QString file = GvAcadImport::importFile();
    QFile::remove(file);
    // The places are filled in one pass, so a "%1" inside a layer name stays as it is. Layer a,
    // with texts and without selection, ends the line in ",0,1,a::".
    sendCommand(QStringLiteral("%0,%1,%2,%3,%4")
                    .arg(QString::fromLatin1(GvAcadImport::commandWords[GvAcadImport::GetEntities]),
                         QDir::toNativeSeparators(file), QString::number(selection), QString::number(text), joined));
}

void AutoCad::addlayer(const QString& name)
{
    sendCommand(QStringLiteral("addLayer,") + name);
}

void AutoCad::CadDrawEntity(const QString& text)
{
    sendCommand(QStringLiteral("draw,") + text);
}

void AutoCad::exit()
{
    // The program writes what was drawn when it reads "exit": it is given
    // a moment to end by itself before it is killed.
    if (process->state() == QProcess::Running) {
        process->write("exit\n\r");
        process->waitForBytesWritten(waitMs);
        process->waitForFinished(exitGraceMs);
    }
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(waitMs);
    }
    // Deletion waits for the event loop, so the object must come from new; the process goes with
    // it as its child.
    deleteLater();
}

void AutoCad::onReadyRead()
{
    // An incomplete line stays in the process's buffer until more output arrives.
    while (process->canReadLine()) {
        QString line = GvTextCodec::fromGbk(process->readLine());
        line.remove(QLatin1Char('\n'));
        line.remove(QLatin1Char('\r'));
        OnReply(line);
        // Pending events run between two answers, so other slots may use the bridge before the
        // next line is taken.
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
    }
}

void AutoCad::OnReply(const QString& line)
{
    const QStringList parts = line.split(QLatin1Char(','));
    if (parts.size() < 2)
        return;
    const QString& word = parts[0];
    if (word == QLatin1String(GvAcadImport::commandWords[GvAcadImport::GetCad])) {
        cadReady = parts[1] == QLatin1String("OK");
    } else if (word == QLatin1String(GvAcadImport::commandWords[GvAcadImport::GetLayerNames])
               && parts[1] == QLatin1String("OK")) {
        // The names follow the first two fields: "getLayerNames,OK,a,b" leaves a and b.
        layers = parts.mid(2);
    } else if (word == QLatin1String(GvAcadImport::commandWords[GvAcadImport::GetEntities])
               && parts[1] == QLatin1String("OK")) {
        // A document closed meanwhile gets nothing.
        if (document)
            GvAcadImport::readImportFile(document, GvAcadImport::importFile());
    }
}
