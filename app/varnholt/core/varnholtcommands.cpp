/*
 * Matches menu texts and mesh page commands to actions on the current document. It knows no window
 * class: messages, reports and post-processing windows go through the functions in Window, which
 * may be left unset. Results are checked before a post-processing window is requested.
 */
#include "varnholtcommands.h"

#include "dialogstsolver.h"
#include "femstates.h"
#include "gvcad2dapp.h"
#include "gvmsg.h"
#include "gvsocketcommands.h"
#include "gvsocketdata.h"
#include "gvtcpsocket.h"

const QString VarnholtCommands::stabilityReport = QStringLiteral("Varnholt");
const QString VarnholtCommands::seepageReport = QStringLiteral("Report_seep");

namespace {

// Without a message function the line goes to the general message output, so it is not lost.
void say(const VarnholtCommands::Window& window, const QString& line)
{
    if (window.message)
        window.message(line);
    else
        GvMsg::msg(line);
}

void openPost(GvCAD2dApp* document, int mode, const VarnholtCommands::Window& window)
{
    // hasResults() comes first, so the box about missing results appears even when no window
    // function is set.
    if (VarnholtCommands::hasResults(document, mode) && window.openPostWindow)
        window.openPostWindow(document, mode);
}

void stability(GvCAD2dApp* document, const VarnholtCommands::Window& window)
{
    DialogSTSolver dialog(document, nullptr);
    // 1 is the accepted result of a dialog; any other ending writes no report. The dialog object
    // outlives its closing, so its lines can still be read.
    if (GvMsg::execModal(&dialog) == 1 && window.report)
        window.report(document->getWorkDir(), VarnholtCommands::stabilityReport, dialog.reportLines());
}

void seepReport(GvCAD2dApp* document, const VarnholtCommands::Window& window)
{
    say(window, QStringLiteral("渗流计算报告...."));
    // An unset function gives an empty script, which ends in the same message as a document
    // without results.
    const QStringList script = window.seepReport ? window.seepReport(document) : QStringList();
    if (script.isEmpty()) {
        say(window, QStringLiteral("无渗流计算结果,"));
        return;
    }
    if (window.report)
        window.report(document->getWorkDir(), VarnholtCommands::seepageReport, script);
}

} // namespace

bool VarnholtCommands::hasResults(GvCAD2dApp* document, int mode)
{
    if (!document)
        return false;
    const femStates* states = mode == 1 ? document->getSeepStates() : document->getStressStates();
    if (states && states->count() > 0)
        return true;
    GvMsg::mbox(mode == 1 ? QStringLiteral("无渗流场数据,") : QStringLiteral("无应力位移数据,"));
    return false;
}

// True means the text was recognised, not that the command succeeded: "渗流场后处理" without results
// shows a box and still returns true, which keeps the base class from handling it again.
bool VarnholtCommands::menuCommand(const QString& text, GvCAD2dApp* document, const Window& window)
{
    if (!document)
        return false;
    if (text == QStringLiteral("渗流场后处理"))
        openPost(document, 1, window);
    else if (text == QStringLiteral("渗流计算报告"))
        seepReport(document, window);
    else if (text == QStringLiteral("稳定计算"))
        stability(document, window);
    else if (text == QStringLiteral("取消自重"))
        document->pickItem_shiftItemType({70, 71}, 10);
    else if (text == QStringLiteral("抗滑桩"))
        document->drawPole();
    else if (text == QStringLiteral("边界约束"))
        document->drawBoundFix();
    else if (text == QStringLiteral("渗透压力")) {
        if (document->getSeepStates()->count() >= 1)
            document->pickItem_seepLoad(0);
        else
            say(window, QStringLiteral("没有渗流场数据！"));
    } else if (text == QStringLiteral("求解应力变形"))
        document->mechanics_solvByCrisp90();
    else if (text == QStringLiteral("应力变形后处理"))
        openPost(document, 2, window);
    else
        return false;
    return true;
}

bool VarnholtCommands::meshRequest(const QString& command, GvCAD2dApp* document, GvTcpSocket* socket)
{
    if (!document || !socket)
        return false;
    const QStringList words = command.split(QLatin1Char(','));
    if (words.first() != QStringLiteral("meshMake"))
        return false;
    // "meshMake,0.5,200" gives size 0.5 and count 200. A missing or unreadable part becomes 0 and
    // is passed on to the document.
    const double size = words.value(1).toDouble();
    const int count = words.value(2).toInt();
    QByteArray zones;
    // When the document supplies no zone data, nothing is sent.
    if (!document->mesh_getZoneDataforSeep(size, count, zones))
        return false;
    GvSocketData message;
    message.setCommand(GvSocketCommand::Mesh);
    message.addArray(zones);
    socket->sendData(message);
    return true;
}
