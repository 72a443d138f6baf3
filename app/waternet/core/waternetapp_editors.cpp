// The windows the program opens over a network: the section editor and the
// sections table, the flow-structure dialog, the curve editor, the channel
// page and the result dialog. Each is opened here and nowhere else.
#include "waternetapp.h"

#include "gvwncad.h"

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

bool WaterNetApp::openEditor(const QString& label)
{
    static const QStringList editors = {u("创建断面"),        u("断面列表"),     u("创建过流建筑物"),
                                        u("创建边界条件曲线"), u("设置河道断面"), u("设置过流建筑物"),
                                        u("通用边界条件")};
    if (!editors.contains(label))
        return false;
    // Not in this build yet: said, nothing opened.
    slot_msg0(u("%1:窗口尚未提供,").arg(label));
    return true;
}

bool WaterNetApp::chooseResults(int mode, postCommand& request)
{
    // Until the result dialog is in the build: every reach (or measuring
    // point), levels and discharges; over every stored time, at the last
    // one, or as histories from the first to the last.
    GvWNCad* doc = network();
    const int last = doc->states().count() - 1;
    request.mode = mode;
    request.quantities = {u("水位"), u("流量")};
    if (mode == postCommand::TimeHistories) {
        request.names = doc->db().pointNames;
        request.steps = {0, last};
    } else {
        request.names = doc->db().NamesOfStream();
        if (mode == postCommand::AlongReachesAtInstants)
            request.steps = {last};
        else
            for (int i = 0; i <= last; ++i)
                request.steps << i;
    }
    return true;
}
