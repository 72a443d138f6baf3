// The windows the program opens over a network: the section editor and the
// sections table, the flow-structure dialog, the curve editor, the channel
// page and the result dialog. Each is opened here and nowhere else.
#include "waternetapp.h"

#include "dialoggatestreeview.h"
#include "dockwidgetstreamlinedefine.h"
#include "gvmsg.h"
#include "gvwncad.h"
#include "gvwnpostdialog.h"

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

const QString channelPage = QStringLiteral("dock_StreamlineDefine");

} // namespace

void WaterNetApp::addChannelPage()
{
    AddDockPage(new DockWidgetStreamlineDefine(u("设置河道断面"), nullptr), Qt::LeftDockWidgetArea);
}

bool WaterNetApp::openEditor(const QString& label)
{
    GvWNCad* doc = network();
    GvWNDb& db = doc->db();
    if (label == u("创建过流建筑物")) {
        DialogGatesTreeView dialog(this);
        dialog.setModel(&db.gates);
        GvMsg::execModal(&dialog);
        networkChanged(doc);
    } else if (label == u("设置河道断面")) {
        showChannelPage(label, doc->getSectionNames());
    } else if (label == u("设置过流建筑物")) {
        showChannelPage(label, doc->getGateNames());
    } else if (label == u("通用边界条件")) {
        showChannelPage(u("设置边界条件"), doc->getCurveNames_bc());
    } else if (label == u("创建断面") || label == u("断面列表") || label == u("创建边界条件曲线")) {
        slot_msg0(u("%1:窗口尚未提供,").arg(label));   // not in this build yet
    } else {
        return false;
    }
    return true;
}

void WaterNetApp::showChannelPage(const QString& title, const QStringList& names)
{
    // One page serves the three jobs; its title says which.
    auto* page = qobject_cast<DockWidgetStreamlineDefine*>(getDockPage(channelPage));
    if (!page)
        return;
    page->setWindowTitle(title);
    page->loadListNames(names);
    showDockPage(channelPage);
}

bool WaterNetApp::chooseResults(int mode, postCommand& request)
{
    GvWNPostDialog dialog(&network()->states(), this);
    dialog.setMode(mode);
    dialog.loadList();
    if (GvMsg::execModal(&dialog) != QDialog::Accepted)
        return false;
    request = dialog.request();
    return true;
}
