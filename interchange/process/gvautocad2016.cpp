/*
 * Drives a console program as a child process to exchange drawings with a CAD application.
 * Commands go out as single GBK lines and answers come back as lines on the merged output;
 * sendCommand discards older output first, so what GetReply reads next belongs to the latest
 * command. An import checks for a drawing, asks for the layers, lets the user choose, has the
 * entities written to a file and then reads that file into the document. An export sends each
 * visible item's command lines one after another. StartConsole must have succeeded first, since
 * commands are silently dropped while the process is not running.
 */
#include "gvautocad2016.h"

#include "acaddialog.h"
#include "gvacadimport.h"
#include "gvcad2dapp.h"
#include "gvcaditem.h"
#include "gvconsoleprogram.h"
#include "gvhostpaths.h"
#include "gvtextcodec.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressDialog>

#include <algorithm>
#include <memory>

namespace {

constexpr int waitMs = 30000;             // start, write and export answers
constexpr int cadAnswerMs = 2000;         // "getCad"
constexpr int layerAnswerMs = 3000;       // "getLayerNames"
// This is 100 minutes; waitForAnswer lets the user cancel earlier.
constexpr int entitiesAnswerMs = 6000000; // "getEntities": the user may pick entities

QString word(GvAcadImport::Command c)
{
    return QString::fromLatin1(GvAcadImport::commandWords[c]);
}

} // namespace

GvAutocad2016::GvAutocad2016() = default;

GvAutocad2016::~GvAutocad2016()
{
    // Ends a console that is still running, including one that goodby() has killed but not waited
    // for.
    if (state() != QProcess::NotRunning) {
        kill();
        waitForFinished(waitMs);
    }
}

int GvAutocad2016::StartConsole()
{
    // 1. The exchange folder.
    QDir().mkpath(GvAcadImport::exchangeFolder());

    // 2.-3. The program folder on PATH and as the working folder.
    const QString folder = GvHostPaths::programRoot();
    setProcessEnvironment(GvHostPaths::programEnvironment());
    // Error output arrives in the same stream as the answers, so GetReply can return it as well.
    setProcessChannelMode(QProcess::MergedChannels);
    setWorkingDirectory(folder);
    // This changes the current folder of the calling program too, not just that of the child.
    QDir::setCurrent(folder);

    // 4.-5. Started with its own path as the one argument.
    const QString path = consoleProgramPath(AcadConsoleProgram);
    start(path, QStringList{path}, QIODevice::ReadWrite);
    return waitForStarted(waitMs) ? 0 : -1;
}

void GvAutocad2016::sendCommand(QString text, bool wait)
{
    // A line break inside the text would split it into two commands.
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    if (text.trimmed().isEmpty() || state() != QProcess::Running)
        return;
    readAll();   // answers of earlier commands
    write(GvTextCodec::toGbk(text) + "\n\r");
    waitForBytesWritten(waitMs);
    // Returns at the first output of any length, which need not be a complete line.
    if (wait)
        waitForReadyRead(waitMs);
}

QStringList GvAutocad2016::GetReply()
{
    QStringList lines;
    // Does not wait: only complete lines are taken, and a partial one stays buffered for a later
    // call. The list is empty when nothing has arrived.
    while (canReadLine()) {
        QString line = GvTextCodec::fromGbk(readLine());
        line.remove(QLatin1Char('\n'));
        line.remove(QLatin1Char('\r'));
        lines << line;
    }
    return lines;
}

bool GvAutocad2016::waitForAnswer(int ms, bool cancellable)
{
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QProgressDialog> progress;
    // Arriving data may be only part of a line, so the wait repeats with the time left until a
    // whole line is there.
    while (!canReadLine()) {
        const qint64 left = ms - clock.elapsed();
        if (left <= 0 || state() != QProcess::Running)
            return canReadLine();
        if (!cancellable) {
            waitForReadyRead(int(left));
            continue;
        }
        // Waiting in slices of at most 50 ms keeps the window responsive and notices a cancel
        // soon. The progress box appears only after half a second, and only under a QApplication,
        // which widgets need.
        waitForReadyRead(int(std::min<qint64>(left, 50)));
        if (!progress && clock.elapsed() >= 500 && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            progress = std::make_unique<QProgressDialog>(QStringLiteral("等待图形程序返回实体..."),
                                                         QStringLiteral("取消"), 0, 0);
            progress->setWindowModality(Qt::ApplicationModal);
            progress->setMinimumDuration(0);
            progress->show();
        }
        QCoreApplication::processEvents();
        // Cancelling ends only the wait; the console is not told. An answer arriving before the
        // next command is discarded by sendCommand.
        if (progress && progress->wasCanceled())
            return false;
    }
    return true;
}

int GvAutocad2016::AskAutoCAD()
{
    sendCommand(word(GvAcadImport::GetCad), false);
    waitForAnswer(cadAnswerMs, false);
    const QStringList reply = GetReply();
    // The result of the wait can be ignored, because a timeout or a stopped process shows up as an
    // empty reply: -2 for no answer, -3 for any answer but "getCad,OK".
    if (reply.isEmpty())
        return -2;
    return reply.first().trimmed() == word(GvAcadImport::GetCad) + QLatin1String(",OK") ? 0 : -3;
}

int GvAutocad2016::GetLayerNames(QStringList& names)
{
    if (AskAutoCAD() != 0)
        return -1;
    sendCommand(word(GvAcadImport::GetLayerNames), false);
    waitForAnswer(layerAnswerMs, false);
    const QStringList reply = GetReply();
    if (reply.isEmpty())
        return -2;
    // The first two fields are dropped: "getLayerNames,OK,0,Walls" gives "0" and "Walls". A reply
    // with fewer than three fields gives an empty list.
    names = reply.first().split(QLatin1Char(',')).mid(2);
    return 0;
}

int GvAutocad2016::ToTerravex(GvCAD2dApp* doc)
{
    if (AskAutoCAD() != 0)
        return -1;
    QStringList layers;
    if (GetLayerNames(layers) != 0)
        return -2;
    AcadDialog dialog;
    dialog.setWindowTitle(QStringLiteral("导入AutoCAD活动文档"));
    dialog.setLayers(layers);
    // Cancelling the dialog returns -2, the same code as a failed layer query.
    if (dialog.exec() != QDialog::Accepted)
        return -2;
    return ToTerravex0(doc, dialog.selectionOnly() ? 1 : 0, dialog.textWanted() ? 1 : 0, dialog.checkedLayers());
}

int GvAutocad2016::ToTerravex0(GvCAD2dApp* doc, int selection, int text, QStringList layers)
{
    // 1. A drawing must be there.
    if (AskAutoCAD() != 0)
        return -1;
    // 2. The chosen layers, each ended by "::".
    QString joined;
    // Layers "A,1" and "B" become "A_1::B::".
    for (const QString& layer : std::as_const(layers))
        joined += GvAcadImport::wireLayerName(layer) + QLatin1String("::");
    // 3. An import file left by an earlier import must not be read again.
    const QString file = GvAcadImport::importFile();
    QFile::remove(file);
    // All five values go into one arg() call, which replaces them in a single pass, so a "%1"
    // inside a layer name is left as it is.
    sendCommand(QStringLiteral("%0,%1,%2,%3,%4")
                    .arg(word(GvAcadImport::GetEntities), QDir::toNativeSeparators(file), QString::number(selection),
                         QString::number(text), joined),
                false);
    // 4. The user may pick entities in the CAD application meanwhile.
    if (!waitForAnswer(entitiesAnswerMs, true))
        return -2;
    // 5. Read the file when the answer says so.
    const QStringList reply = GetReply();
    if (reply.isEmpty())
        return -2;
    if (reply.first() != word(GvAcadImport::GetEntities) + QLatin1String(",OK"))
        return -3;
    Autocad2GvCad(doc);
    return 0;
}

void GvAutocad2016::FromTerravex(GvCAD2dApp* doc)
{
    // 1. The window to show: the nodes of the items drawn, grown by the
    //    larger side / 2.5. A drawing without nodes has none.
    const QList<GvCadItem*> items = doc->GvItems();
    const bool drawn = std::any_of(items.cbegin(), items.cend(), [](GvCadItem* item) {
        return item->isVisible() && !item->GetCoor(false).isEmpty();
    });
    QRectF r = drawn ? doc->getItemsBoundRect(QList<int>()) : QRectF();
    // A 100 by 50 drawing gets a margin of 40 on each side and becomes 180 by 130. An empty
    // rectangle stays empty, and the zoom is then skipped.
    const double d = std::max(r.width(), r.height()) / 2.5;
    r.adjust(-d, -d, d, d);
    auto g = [](double v) { return QString::number(v, 'g', 6); };
    if (r.width() > 1 || r.height() > 1) {
        // The y axis is turned back for the CAD side, so the scene's bottom becomes the lower y
        // and is sent first. Subtracting from 0.0 avoids a negative zero.
        sendCommand(QStringLiteral("zoom2p,%1,%2,%3,%4").arg(g(r.left()), g(0.0 - r.bottom()), g(r.right()), g(0.0 - r.top())),
                    true);
        GetReply();
    }
    // 2. Every visible item's lines.
    for (GvCadItem* item : items) {
        if (!item->isVisible())
            continue;
        for (const QString& line : item->GetAutoCadCommands()) {
            // Waits for some output before the next line goes out, for up to 30 seconds per line.
            sendCommand(line, true);
            GetReply();
        }
    }
    // 3. Done.
    sendCommand(QStringLiteral("update"), true);
    GetReply();
}

void GvAutocad2016::goodby()
{
    readAll();
    // sendCommand waits for the bytes to be written, so "exit" is passed on before terminate() is
    // called. The process then has 5 seconds to end before it is killed.
    sendCommand(QStringLiteral("exit"), false);
    terminate();
    if (!waitForFinished(5000))
        kill();
}

void GvAutocad2016::Autocad2GvCad(GvCAD2dApp* doc)
{
    // Reads the same fixed path that ToTerravex0 clears and names in its command.
    GvAcadImport::readImportFile(doc, GvAcadImport::importFile());
}

void GvAutocad2016::drawLine(GvCAD2dApp* doc, QStringList record) { GvAcadImport::drawLine(doc, record); }
void GvAutocad2016::drawCircle(GvCAD2dApp* doc, QStringList record) { GvAcadImport::drawCircle(doc, record); }
void GvAutocad2016::drawArc(GvCAD2dApp* doc, QStringList record) { GvAcadImport::drawArc(doc, record); }
void GvAutocad2016::drawText(GvCAD2dApp* doc, QStringList record) { GvAcadImport::drawText(doc, record); }
void GvAutocad2016::drawPolyLine(GvCAD2dApp* doc, QStringList record, int stride)
{
    GvAcadImport::drawPolyLine(doc, record, stride);
}

QString GvAutocad2016::ss2s(QStringList texts)
{
    return texts.join(QLatin1Char(','));
}
