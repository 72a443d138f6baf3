/*
 * Puts the stability program's window together and routes its commands. The constructor opens the
 * file argument last, when menus, pages and a first document exist. Menu commands go to
 * VarnholtCommands first and to the base class only if declined; dock page commands take the
 * opposite order.
 */
#include "varnholtapp.h"

#include "dockwidgetpostcontour.h"
#include "femstates.h"
#include "gvactiongroup.h"
#include "gvcad2dapp.h"
#include "gvcaditemmaker.h"
#include "gvdockwidget.h"
#include "gvmainwindowpost.h"
#include "varnholtactions.h"
#include "varnholtcommands.h"
#include "varnholtstartup.h"

#include <QAction>

VarnholtApp::VarnholtApp(int argc, char** argv) : GvMainWindowWithSocket(0)
{
    // 1. Documents are the program's own model files.
    VarnholtStartup::setDocumentSuffix();

    // 2. Menus, tool bars and recent files.
    actionGroups = VarnholtActions::groups();
    // The groups arrive without an owner; as children of the window they are deleted with it.
    for (GvActionGroup* g : std::as_const(actionGroups))
        g->setParent(this);
    loadActions(actionGroups);
    makeRecientFilesMenu();
    readRecientFiles();

    // 3. The mesh and seepage boundary pages on the left.
    for (GvDockWidget* page : VarnholtActions::dockPages(this))
        AddDockPage(page, Qt::LeftDockWidgetArea);

    // 4. The first document, the longitudinal section.
    createCad(QStringLiteral("纵向断面"), QString());

    // 5. The model file of the first argument.
    if (argc > 1 && argv && argv[1]) {
        const QString path = VarnholtStartup::cleanArgument(QString::fromLocal8Bit(argv[1]));
        // Logged before opening, so the path is on record even if the file does not open.
        slot_msg0(path);
        openfile(path);
    }
}

GvMainWindowPost* VarnholtApp::openPostWindow(GvCAD2dApp* document, int mode)
{
    // Any mode other than 2 is treated as seepage. Results are not checked here: menu commands
    // arrive through hasResults(), and a direct caller has to check for itself.
    femStates* results = mode == 2 ? document->getStressStates() : document->getSeepStates();
    auto* post = new GvMainWindowPost(document, mode);
    // The returned pointer is valid only until the window is closed, so callers must not keep it.
    post->setAttribute(Qt::WA_DeleteOnClose);
    post->setWindowModality(Qt::WindowModal);
    post->show();
    if (auto* contour = qobject_cast<DockWidgetPostContour*>(post->getDockPage(QStringLiteral("DockWidgetPostContour")))) {
        post->showDockPage(contour->objectName());
        contour->load(document->getMaterials(), results);
    }
    return post;
}

void VarnholtApp::slot_commandfromMenu(QAction* action)
{
    if (!action)
        return;
    VarnholtCommands::Window w;
    w.message = [this](const QString& line) { slot_msg0(line); };
    w.report = [this](const QString& folder, const QString& name, const QStringList& lines) {
        withRtf(folder, name, &lines);
    };
    w.openPostWindow = [this](GvCAD2dApp* document, int mode) { openPostWindow(document, mode); };
    w.seepReport = [](GvCAD2dApp* document) { return GvCadItemMaker::seepReport(document); };
    // False means the text is not one of the program's own commands or there is no document; the
    // base class then gets the action.
    if (!VarnholtCommands::menuCommand(action->text(), currentDocument(), w))
        GvMainWindowWithSocket::slot_commandfromMenu(action);
}

void VarnholtApp::slot_commandfromDockPage(QString command)
{
    GvMainWindowWithSocket::slot_commandfromDockPage(command);
    VarnholtCommands::meshRequest(command, currentDocument(), getSocket());
}
