// The windows the program opens over a network: the section editor and the
// sections table, the flow-structure dialog, the curve editor, the channel
// page and the result dialog. Each is opened here and nowhere else. The
// editor windows work on the network's own lists, so they are
// application-modal: the network cannot close under them.
#include "waternetapp.h"

#include "dialoggatestreeview.h"
#include "dockwidgetstreamlinedefine.h"
#include "gvmainwindowcurvedraw.h"
#include "gvmainwindowsectiondraw.h"
#include "gvmsg.h"
#include "gvwncad.h"
#include "gvwnpostdialog.h"
#include "gvwnsectionstable.h"

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

const QString channelPage = QStringLiteral("dock_StreamlineDefine");

void showModal(QWidget* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    window->showNormal();
}

} // namespace

void WaterNetApp::addChannelPage()
{
    AddDockPage(new DockWidgetStreamlineDefine(u("设置河道断面"), nullptr), Qt::LeftDockWidgetArea);
}

bool WaterNetApp::openEditor(const QString& label)
{
    GvWNCad* doc = network();
    GvWNDb& db = doc->db();
    if (label == u("创建断面")) {
        auto* editor = new GvMainwindowSectionDraw(nullptr);
        // The section lives while the signal is delivered: copied at once.
        connect(editor, &GvMainwindowSectionDraw::sig_newSection, this, [this, doc](GvWNSection* s) {
            doc->addSection(s);
            networkChanged(doc);
        }, Qt::DirectConnection);
        showModal(editor);
    } else if (label == u("断面列表")) {
        auto* table = new GvWNSectionsTable(&db.sections);
        connect(table, &GvWNSectionsTable::sig_sectionChanged, this, [this, doc] { networkChanged(doc); });
        showModal(table);
    } else if (label == u("创建边界条件曲线")) {
        auto* editor = new GvMainwindowCurveDraw(&db.curveItems);
        connect(editor, &GvMainwindowCurveDraw::sig_curvesChanged, this, [this, doc] {
            doc->db().curves.fromItemsByteArray(doc->db().curveItems);
            networkChanged(doc);
        });
        showModal(editor);
    } else if (label == u("创建过流建筑物")) {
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
