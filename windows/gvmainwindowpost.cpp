/*
 * Turns result labels, contour settings and dock-page words into views of one shared document. The
 * constructor sets that document before any tab exists, so each tab made by createCad is a clone
 * of it. Menu labels show a result page and, for three of the four, load it with the shared
 * document's states. The pages' answers then draw in the current tab or in a new one.
 */
#include "gvmainwindowpost.h"

#include "contoursetting.h"
#include "dockwidgetmesh2d.h"
#include "dockwidgetpostarrowfield.h"
#include "dockwidgetpostcontour.h"
#include "dockwidgetpostdeform.h"
#include "dockwidgetpostmnq.h"
#include "gvactiongroup.h"
#include "gvcad2dapp.h"
#include "gvcommonaction.h"
#include "gvdocumentcommands.h"

#include <QAction>
#include <QDebug>

GvMainWindowPost::GvMainWindowPost(GvCAD2dApp* document, int id) : GvMainWindowWithCad(id)
{
    // 1. A view of the document, never a save question.
    shared = document;
    // Both closing paths of the base pass this on as ask = false.
    askBeforeClosing = 0;

    // 2. Its own groups.
    groups << GvCommonAction::Actions_file(1) << GvCommonAction::Actions_cadDraw(2)
           << GvCommonAction::Actions_cadModify(3) << GvCommonAction::Actions_cadView(4)
           << GvCommonAction::Actions_textHeight(6);
    // Any other id gets no result group at position 7.
    if (id == 1)
        groups << GvCommonAction::Actions_Post(7);
    else if (id == 2)
        groups << GvCommonAction::Actions_PostStress(7);
    groups << GvCommonAction::Actions_Tools(11) << GvCommonAction::Actions_help(12);
    // The list holds plain pointers; as children of the window the groups are deleted with it.
    for (GvActionGroup* g : std::as_const(groups))
        g->setParent(this);
    loadActions(groups);

    // 3. The result pages, hidden.
    auto* contour = new DockWidgetPostContour(QStringLiteral("等值线"), nullptr);
    // The base slot of this name is not virtual, so the connection must name this class's slot or
    // the new-tab step is skipped.
    connect(contour, &DockWidgetPostContour::sig_drawContour, this, &GvMainWindowPost::slot_postDrawContour);
    AddDockPage(contour, Qt::LeftDockWidgetArea);
    AddDockPage(new DockWidgetMesh2d(QStringLiteral("网格划分"), nullptr), Qt::LeftDockWidgetArea);
    AddDockPage(new DockWidgetPostArrowField(QStringLiteral("矢量图"), nullptr), Qt::LeftDockWidgetArea);
    AddDockPage(new DockWidgetPostDeform(QStringLiteral("变形图"), nullptr), Qt::LeftDockWidgetArea);
    AddDockPage(new DockWidgetPostMNQ(QStringLiteral("内力图"), nullptr), Qt::LeftDockWidgetArea);
    HideDockPage();
}

GvMainWindowPost::~GvMainWindowPost() = default;

void GvMainWindowPost::slot_commandfromMenu(QAction* action)
{
    if (!action)
        return;
    const QString text = action->text();
    qDebug().noquote() << action->property("groupName").toString() + QLatin1Char(',') + text + QStringLiteral("post");
    GvCAD2dApp* doc = sharedDocument();
    // This choice serves the arrow page; the deformation and internal-force pages read the stress
    // states whatever the window type.
    femStates* results = doc ? (getType() == 2 ? doc->getStressStates() : doc->getSeepStates()) : nullptr;
    if (text == QStringLiteral("等值线图")) {
        if (doc)
            showDockPage(QStringLiteral("DockWidgetPostContour"));
    } else if (text == QStringLiteral("矢量图")) {
        // A missing page casts to null and the click does nothing; the label still counts as
        // handled and is not passed to the base.
        if (auto* page = qobject_cast<DockWidgetPostArrowField*>(getDockPage(QStringLiteral("DockWidgetPostArrowField")));
            page && doc) {
            showDockPage(page->objectName());
            page->load(results);
        }
    } else if (text == QStringLiteral("变形图")) {
        if (auto* page = qobject_cast<DockWidgetPostDeform*>(getDockPage(QStringLiteral("DockWidgetPostDeform")));
            page && doc) {
            showDockPage(page->objectName());
            page->load(doc->getStressStates());
        }
    } else if (text == QStringLiteral("内力图")) {
        if (auto* page = qobject_cast<DockWidgetPostMNQ*>(getDockPage(QStringLiteral("DockWidgetPostMNQ")));
            page && doc) {
            showDockPage(page->objectName());
            page->load(doc->getStressStates());
        }
    } else {
        GvMainWindowWithCad::slot_commandfromMenu(action);
    }
}

void GvMainWindowPost::slot_postDrawContour(ContourSetting* setting)
{
    if (!setting)
        return;
    qDebug().noquote() << QStringLiteral("xxxx") << setting->getVarName();
    // The base draws on the current document, so the new view must exist first. Variable H with
    // step 2 gives the tab title "H,step=2".
    if (setting->newDrawing || !currentDocument())
        createCad(QStringLiteral("Any"), setting->getVarName() + QStringLiteral(",step=%1").arg(setting->getStep()));
    // The class name is needed: unqualified, the call would re-enter this slot without end.
    GvMainWindowWithCad::slot_postDrawContour(setting);
}

void GvMainWindowPost::slot_commandfromDockPage(QString command)
{
    if (!currentDocument() && !sharedDocument())
        return;
    qDebug().noquote() << QLatin1Char('"') + command + QLatin1Char('"');
    // The current document is looked up at each call, so after newView it is the new tab.
    const gvwindow::ResultViews views{[this] { return currentDocument(); },
                                      [this](const QString& stage, const QString& title) { createCad(stage, title); }};
    gvwindow::runResultWord(views, command.split(QLatin1Char(',')));
}
