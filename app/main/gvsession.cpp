/*
 * Builds the menus, tool bars and dock pages of a window and swaps them as the user moves between
 * stages of work. build() must run first: it stores the window and fills groups, which the showing
 * and layout methods then use. A stage change starts in the tool bar's box, whose signal reaches
 * slot_sessionChanged; that saves the old stage's layout, switches current and calls showSession.
 * setSession takes the same path by moving the box, so box and current stay in step.
 */
#include "gvsession.h"

#include "dockwidgetmesh2d.h"
#include "dockwidgetpostarrowfield.h"
#include "dockwidgetpostcontour.h"
#include "dockwidgetpostdeform.h"
#include "dockwidgetpostmnq.h"
#include "dockwidgetposttimeline.h"
#include "dockwidgetseeph.h"
#include "dockwidgetseephh.h"
#include "dockwidgetseepht.h"
#include "gvactiongroup.h"
#include "gvcommonaction.h"
#include "gvmainwindow.h"
#include "gvrecentfiles.h"
#include "gvsessiontoolbar.h"
#include "gvsetting.h"
#include "options.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

// A row reaches the box of a window when it has an icon and its windowType equals the window's
// type. The rows with a null icon and type -1 can still be shown by name through showSession.
struct Stage {
    const char* name;
    const char* icon;   // null: in no stage box
    int windowType;     // the window whose box offers it
    QList<int> groups;
};

const QList<Stage>& stages()
{
    static const QList<Stage> table = {
        {"建模", "://png/model.png", 0, {1, 2, 3, 4, 5, 6, 7, 16, 17}},
        {"渗流分析", "://png/seep.png", 0, {1, 2, 3, 4, 5, 6, 7, 8, 16, 17}},
        {"稳定分析", "://png/slope.png", 0, {1, 2, 3, 4, 5, 6, 10, 11, 16, 17}},
        {"应力变形分析", "://png/stress.png", 0, {1, 2, 3, 4, 5, 6, 7, 10, 12, 16, 17}},
        {"水工建筑物稳定计算", nullptr, -1, {1, 2, 3, 4, 5, 6, 10, 13, 16, 17}},
        {"渗流监测", nullptr, -1, {1, 2, 3, 4, 5, 6, 9, 16, 17}},
        {"渗流后处理", "://png/post.png", 1, {1, 2, 3, 4, 5, 6, 14, 16, 17}},
        {"应力变形计算结果", "://png/post.png", 2, {1, 2, 3, 4, 5, 6, 15, 16, 17}},
    };
    return table;
}

using Factory = GvActionGroup* (*)(int);
// Position is meaning here: group id n is made by entry n - 1, and the lists in stages() use these
// ids. Id 8, for example, takes entry 7, Actions_Seep. Inserting or moving an entry would shift
// the ids of those after it.
const Factory factories[17] = {
    GvCommonAction::Actions_file,     GvCommonAction::Actions_cadView,   GvCommonAction::Actions_cadDraw,
    GvCommonAction::Actions_snap,     GvCommonAction::Actions_textHeight, GvCommonAction::Actions_cadModify,
    GvCommonAction::Actions_Model,    GvCommonAction::Actions_Seep,      GvCommonAction::Actions_seepSurvey,
    GvCommonAction::Actions_load,     GvCommonAction::Actions_Slope,     GvCommonAction::Actions_Stress,
    GvCommonAction::Actions_RetWall,  GvCommonAction::Actions_Post,      GvCommonAction::Actions_PostStress,
    GvCommonAction::Actions_Tools,    GvCommonAction::Actions_help,
};

const QString layoutKey = QStringLiteral("windowState");

} // namespace

GvSession::GvSession() : QObject(nullptr) {}

GvSession::~GvSession()
{
    qDeleteAll(groups);
}

QList<int> GvSession::stageGroups(const QString& name)
{
    for (const Stage& s : stages())
        if (name == QString::fromUtf8(s.name))
            return s.groups;
    return {};
}

// Call once: a second call would append seventeen more groups. The menus and tool bars of the
// first stage are not shown here; that takes a showSession call.
void GvSession::build(GvMainwindow* w)
{
    // 1-3. The stage bar with the stages of this window type.
    window = w;
    const int type = w->getType();
    bar = new GvSessionToolbar();
    for (const Stage& s : stages())
        if (s.icon && s.windowType == type)
            bar->addSession(QString::fromUtf8(s.name), QString::fromUtf8(s.icon));
    bar->fillSessions();
    w->addToolBar(bar);
    connect(bar, &GvSessionToolbar::sig_sessionChanged, this, &GvSession::slot_sessionChanged);
    // Filling the box sent no signal, so the first stage is read from it; for a window of type 0
    // that is 建模. A type without stages leaves current empty.
    current = bar->currentSession();

    // 4. The seventeen groups.
    for (int id = 1; id <= 17; ++id)
        groups << factories[id - 1](id);

    // 5. The recent files at the end of the file menu.
    recent = new GvRecentFiles(2, QStringLiteral("files"), QStringLiteral("recientfiles"), this);
    connect(recent, &GvRecentFiles::chosen, this, &GvSession::sig_openFile);
    if (QMenu* file = groups.first()->getMenu()) {
        file->addSeparator();
        file->addAction(recent->menu()->menuAction());
    }

    // 6. A post-processing window opens nothing and has no network settings.
    if (type == 1 || type == 2) {
        // Position 0 is group id 1 and position 15 is id 16. The commands are named by their label
        // text, so a changed label must be changed here too.
        groups.at(0)->setEnable(QStringLiteral("打开"), false);
        recent->menu()->menuAction()->setVisible(false);
        groups.at(15)->setVisible(QStringLiteral("网络设置"), false);
    }

    // 7. Every command goes to the window.
    for (GvActionGroup* g : std::as_const(groups))
        connect(g, SIGNAL(ActionClicked(QAction*)), w, SLOT(slot_commandfromMenu(QAction*)));

    // 8. The dock pages of the window type.
    const Qt::DockWidgetArea left = Qt::LeftDockWidgetArea;
    // Pages by type: type 0 gets these four and the two below, type 1 the two alone, type 2 those
    // two and three more.
    if (type == 0) {
        w->AddDockPage(new DockWidgetMesh2d(QStringLiteral("网格划分"), nullptr), left);
        w->AddDockPage(new DockWidgetSeepH(QStringLiteral("稳定渗流边界条件"), nullptr), left);
        w->AddDockPage(new DockWidgetSeepHH(QStringLiteral("稳定渗流边界条件(多工况)"), nullptr), left);
        w->AddDockPage(new DockWidgetSeepHt(QStringLiteral("非稳定渗流边界条件"), nullptr), left);
    }
    if (type == 0 || type == 1 || type == 2) {
        auto* contour = new DockWidgetPostContour(QStringLiteral("等值线"), nullptr);
        w->AddDockPage(contour, left);
        connect(contour, SIGNAL(sig_drawContour(ContourSetting*)), w, SLOT(slot_postDrawContour(ContourSetting*)));
        w->AddDockPage(new DockWidgetPostArrowField(QStringLiteral("矢量图"), nullptr), left);
    }
    if (type == 2) {
        w->AddDockPage(new DockWidgetPostMNQ(QStringLiteral("内力图"), nullptr), left);
        w->AddDockPage(new DockWidgetPostDeform(QStringLiteral("变形图"), nullptr), left);
        auto* line = new DockWidgetPostTimeLine(QStringLiteral("时程线"), nullptr);
        w->AddDockPage(line, left);
        connect(line, SIGNAL(sig_drawTimeLine(TimeLineSetting*)), w, SLOT(slot_postDrawTimeLine(TimeLineSetting*)));
    }

    // 9. Every analysis is on.
    options::enable_seep = options::enable_post = options::enable_slope = options::enable_stress = true;
}

GvActionGroup* GvSession::snapGroup() const
{
    return groups.value(3);
}

GvActionGroup* GvSession::group(int id) const
{
    // Ids start at 1. An id outside 1 to 17 gives null, as value() does for a bad position.
    return groups.value(id - 1);
}

void GvSession::showSessionAt(int index)
{
    if (bar)
        showSession(bar->sessionName(index));
}

// An unknown name gives no ids, which leaves the menu bar empty. Menus are added in the order of
// groups, not in the order of the stage's list.
void GvSession::showSession(const QString& name)
{
    const QList<int> ids = stageGroups(name);
    window->menuBar()->clear();
    for (GvActionGroup* g : std::as_const(groups))
        if (QToolBar* t = g->getToolbar(); t && !t->actions().isEmpty())
            window->removeToolBar(t);
    for (GvActionGroup* g : std::as_const(groups)) {
        if (!ids.contains(g->getId()))
            continue;
        if (QMenu* m = g->getMenu(); m && !m->actions().isEmpty())
            window->AddMenu(m);
        if (QToolBar* t = g->getToolbar(); t && !t->actions().isEmpty()) {
            window->AddToolbar(t);
            // removeToolBar() also hides the bar, so it has to be made visible again.
            t->setVisible(true);
        }
    }
    window->HideDockPage();
    // Last, because a saved layout places the bars just added and may bring back dock pages hidden
    // above.
    restoreWindowState(name);
}

void GvSession::setSession(QString name)
{
    if (name == current || !bar || bar->sessionNames().isEmpty())
        return;
    if (name.isEmpty())
        name = bar->sessionName(0);
    bar->setCurrentSession(name);
}

void GvSession::slot_sessionChanged(QString name)
{
    if (name == current)
        return;
    // Must come before current changes and showSession rearranges the window; otherwise the new
    // arrangement would be stored as the old stage's.
    saveWindowState(current);
    current = name;
    showSession(name);
    emit sig_sessionChanged(name);
}

void GvSession::saveWindowState(const QString& name)
{
    // restoreState() refuses a layout saved under another version number, so the 0 here and in
    // restoreWindowState must match.
    GvSetting::set1(name, 0, layoutKey, window->saveState(0));
}

void GvSession::restoreWindowState(const QString& name)
{
    // A stage without a stored layout gives an empty array, and the window stays as showSession
    // arranged it.
    const QByteArray state = GvSetting::get1(name, 0, layoutKey, QByteArray()).toByteArray();
    if (!state.isEmpty())
        window->restoreState(state, 0);
}

void GvSession::saveLayout()
{
    saveWindowState(current);
}

void GvSession::addRecientFile(QString path)
{
    if (recent)
        recent->add(path);
}

void GvSession::saveRecientFiles()
{
    if (recent)
        recent->save();
}

void GvSession::readRecientFiles()
{
    if (recent)
        recent->read();
}

QMenu* GvSession::recentFilesMenu() const
{
    return recent ? recent->menu() : nullptr;
}
