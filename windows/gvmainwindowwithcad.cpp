/*
 * Runs analysis documents as tabs and carries menu labels to the one in front. A click goes
 * through slot_commandfromMenu to runLabel, which acts on the current document. createCad appends
 * to the document list and closeDocument takes from it, while slot_currentChanged turns a tab
 * index into the current pointer, so list and tabs must keep the same order. When a shared
 * document is set, new tabs are clones of it.
 */
#include "gvmainwindowwithcad.h"

#include "dialogabout.h"
#include "gvactiongroup.h"
#include "gvcad2dapp.h"
#include "gvcaditemmaker.h"
#include "gvdocumentcommands.h"
#include "gvdotnetprocessmanager.h"
#include "gvglobal.h"
#include "gvitemvisible.h"
#include "gvmatmainwindow.h"
#include "gvmsg.h"
#include "gvrecentfiles.h"
#include "gvsetting.h"
#include "gvwindowtools.h"
#include "options.h"
#include "contoursetting.h"
#include "femstates.h"

#include <QAction>
#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace {
// Stored together with the window type, so each type keeps its own layout.
const QString stateGroup = QStringLiteral("MainWindowState");
const QString stateKey = QStringLiteral("windowState");
} // namespace

GvMainWindowWithCad::GvMainWindowWithCad(int id) : GvMainwindow(id)
{
    // 1. Visibility table and options.
    GvItemVisible::make();
    if (options::saved())
        options::read();
    else
        options::create();

    // 2. The report program, started from the program folder.
    rtf = new GvDotNetProcessManager();
    // The working directory belongs to the whole process: relative paths used later resolve
    // against the program folder too.
    QDir::setCurrent(GvGlobal::AppPath);
    rtf->startConsole(RtfConsoleProgram);
    connect(rtf, &GvDotNetProcessManager::sig_complete, this, &GvMainWindowWithCad::slot_rtfComplete);

    // 3. Tabs.
    connect(this, &GvMainwindow::sig_tabCloseRequested, this, &GvMainWindowWithCad::slot_tabCloseRequested);
    connect(this, &GvMainwindow::sig_currentChanged, this, &GvMainWindowWithCad::slot_currentChanged);
    slot_setProgressValue(100);
}

GvMainWindowWithCad::~GvMainWindowWithCad()
{
    // closeEvent clears the pointer after ending the program, so this acts only when the window is
    // destroyed without a completed close.
    if (rtf)
        rtf->exit();
}

GvCAD2dApp* GvMainWindowWithCad::newCad()
{
    return new GvCAD2dApp(this);
}

void GvMainWindowWithCad::createCad(QString stage, QString title)
{
    GvCAD2dApp* doc = shared ? shared->clone() : newCad();
    // Listed before the tab is added, so a tab-change signal raised during AddDocument already
    // finds the document at its index.
    docs.append(doc);
    doc->setSessionName(stage);
    AddDocument(doc, title);
    ConnectCad(doc);
    // Makes the new document current without relying on a tab signal; with two documents open, the
    // third gets index 2.
    slot_currentChanged(int(docs.size()) - 1);
}

void GvMainWindowWithCad::ConnectCad(GvCAD2dApp* doc)
{
    gvwindow::connectDocument(this, doc);
    connect(doc, &GvCAD2dApp::sig_itemPicked, this, &GvMainWindowWithCad::slot_itemPicked);
}

void GvMainWindowWithCad::loadActions(QList<GvActionGroup*>& groups)
{
    for (GvActionGroup* g : groups) {
        // The slot is virtual, so a click reaches a subclass's override although the base is named
        // here.
        connect(g, &GvActionGroup::ActionClicked, this, &GvMainWindowWithCad::slot_commandfromMenu);
        AddMenu(g->getMenu());
        AddToolbar(g->getToolbar());
    }
}

// --- recent files -------------------------------------------------------------

void GvMainWindowWithCad::makeRecientFilesMenu()
{
    // The menu is built once, and only after the subclass has filled actionGroups; a window that
    // leaves that list empty gets none.
    if (actionGroups.isEmpty() || recent)
        return;
    recent = new GvRecentFiles(1, QStringLiteral("RecientFiles"), QStringLiteral("recientFiles"), this);
    connect(recent, &GvRecentFiles::chosen, this, &GvMainWindowWithCad::openfile);
    QMenu* file = actionGroups.first()->getMenu();
    if (!file)
        return;
    // The file menu ends: its other entries, the recent files, a separator,
    // its last entry, a separator.
    const QList<QAction*> entries = file->actions();
    // Taken before the closing separator is added, which would otherwise be the last entry. New,
    // Save, Exit becomes New, Save, recent files, separator, Exit, separator.
    QAction* last = entries.isEmpty() ? nullptr : entries.last();
    file->addSeparator();
    if (last) {
        file->insertAction(last, recent->menu()->menuAction());
        file->insertSeparator(last);
    } else {
        file->addAction(recent->menu()->menuAction());
    }
}

void GvMainWindowWithCad::addRecientFile(QString path)
{
    if (!actionGroups.isEmpty() && recent)
        recent->add(path);
}

void GvMainWindowWithCad::readRecientFiles()
{
    if (recent)
        recent->read();
}

void GvMainWindowWithCad::saveRecientFiles()
{
    if (getType() != 1 && getType() != 2 && recent)
        recent->save();
}

QMenu* GvMainWindowWithCad::recentFilesMenu() const
{
    return recent ? recent->menu() : nullptr;
}

void GvMainWindowWithCad::ActionClicked0()
{
    // The action's text is the path; called outside a signal, sender() is null and nothing opens.
    if (auto* action = qobject_cast<QAction*>(sender()))
        openfile(action->text());
}

// --- documents ------------------------------------------------------------------

void GvMainWindowWithCad::openfile(QString path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    for (GvCAD2dApp* d : std::as_const(docs))
        if (d->getFilePath() == path) {
            GvMsg::mbox(GvGlobal::AppName, QStringLiteral("文档已经打开!"));
            return;
        }
    // A current document without items is filled in place; otherwise a new tab is made. createCad
    // makes that tab current, so the open below goes to the right document.
    if (!current || !current->GvItems().isEmpty())
        createCad(QStringLiteral("Any"), QString());
    current->open(path);
    gvwindow::showIdentity(this, current);
    // Keeps the folder, not the file, as the starting point for the next open or save dialog.
    lastFilePath = QFileInfo(path).absolutePath();
    current->view_zoomAll();
}

void GvMainWindowWithCad::saveas()
{
    if (current)
        gvwindow::saveDocumentAs(this, current, lastFilePath);
}

bool GvMainWindowWithCad::closeDocument(int index, bool ask)
{
    // Read before closing, while the index still refers to this document; value() gives null for
    // an index out of range.
    GvCAD2dApp* doc = docs.value(index);
    QString path;
    if (!gvwindow::closeDocumentAt(this, docs, index, ask, path))
        return false;
    if (!doc)
        return true;
    addRecientFile(path);
    // Only the address is compared, so the closed document is not touched. Clearing it keeps a
    // stale pointer from being used before the next tab is activated.
    if (doc == current)
        current = nullptr;
    if (!docs.isEmpty())
        tabSetActive(int(docs.size()) - 1);
    else
        slot_currentChanged(-1);
    return true;
}

void GvMainWindowWithCad::slot_tabCloseRequested(int index)
{
    // An ordinary window keeps its last document; one with a shared document may lose every tab,
    // since createCad can clone another.
    if (docs.size() > 1 || shared) {
        closeDocument(index, askBeforeClosing != 0);
        return;
    }
    GvMsg::mbox(QStringLiteral("唯一文档不能关闭,"));
}

void GvMainWindowWithCad::closeEvent(QCloseEvent* event)
{
    // 1. Every tab once; one that refuses stays and the next is tried.
    const int n = int(docs.size());
    int at = 0;
    // The index moves on only past a tab that refuses. With three tabs and the first refusing,
    // index 0 stays, then index 1 is closed twice; one document remains and the window stays open.
    for (int i = 0; i < n && at < docs.size(); ++i) {
        // Closing a document activates the last tab, so the one at hand is brought forward again
        // each round.
        tabSetActive(at);
        if (!closeDocument(at, askBeforeClosing != 0))
            ++at;
    }
    // Comes after the loop because each closed document adds its path to the list; it runs even
    // when the window then stays open.
    saveRecientFiles();
    if (!docs.isEmpty()) {
        event->ignore();
        return;
    }
    // 2. Nothing left: the report program ends and the frame writes its settings.
    if (rtf) {
        rtf->exit();
        // Keeps the destructor from ending the program a second time.
        rtf = nullptr;
    }
    GvMainwindow::closeEvent(event);
}

void GvMainWindowWithCad::slot_currentChanged(int index)
{
    current = gvwindow::activateDocument(docs, index);
    // With no document, the title and the mesh button stay as they were.
    if (!current)
        return;
    if (!statusButtons.isEmpty())
        statusButtons.first()->setChecked(current->MeshIsVisible());
    setWindowTitle(gvwindow::windowTitle(current, QString()));
}

void GvMainWindowWithCad::writeSettings()
{
    GvMainwindow::writeSettings();
    // The version number 0 must match the one in readSettings, or restoreState rejects the saved
    // layout.
    GvSetting::set1(stateGroup, getType(), stateKey, saveState(0));
}

void GvMainWindowWithCad::readSettings()
{
    GvMainwindow::readSettings();
    // Empty when nothing has been stored yet; the default layout then stands.
    const QByteArray state = GvSetting::get1(stateGroup, getType(), stateKey, QByteArray()).toByteArray();
    if (!state.isEmpty())
        restoreState(state, 0);
    // Comes after restoreState, which can make dock pages visible again.
    HideDockPage();
}

// --- reports, views, exchange ---------------------------------------------------

void GvMainWindowWithCad::withRtf(QString folder, QString name, const QStringList* lines)
{
    // A null pointer stands for a report without lines.
    gvwindow::sendReport(rtf, GvGlobal::AppName, folder, name, lines ? *lines : QStringList());
}

void GvMainWindowWithCad::slot_rtfComplete(QString path)
{
    slot_msg0(QStringLiteral("报告输出到:") + path);
}

void GvMainWindowWithCad::view_fitView(double x, double y, double width, double height)
{
    if (current)
        current->view_fitView(x, y, width, height);
}

void GvMainWindowWithCad::view_fitAll()
{
    if (current)
        current->view_zoomAll();
}

void GvMainWindowWithCad::autocad2terravex()
{
    if (current)
        gvwindow::cadImport(current, QStringLiteral("Terravex"), gvwindow::documentWindowCadTexts());
}

void GvMainWindowWithCad::terravex2autocad()
{
    if (current)
        gvwindow::cadExport(current, QStringLiteral("Terravex"), gvwindow::applicationCadTexts());
}

void GvMainWindowWithCad::slot_postDrawContour(ContourSetting* setting)
{
    if (!current || !setting)
        return;
    current->setSnapState(5, 0);
    // Hidden before drawing, so the contours are not covered by the mesh.
    current->setMeshVisible(false);
    GvCadItemMaker::drawContour(setting, current);
}

void GvMainWindowWithCad::slot_itemPicked(QList<GvCadItem*>*, QString, int, int) {}

// --- commands -------------------------------------------------------------------

void GvMainWindowWithCad::slot_commandfromDockPage(QString command)
{
    if (!current && !shared)
        return;
    gvwindow::runBoundaryWord(current, command.split(QLatin1Char(',')));
}

void GvMainWindowWithCad::showMaterialEditor()
{
    // Needs a current document; runLabel checks for one before it gets here. The editor has no
    // parent and frees itself on closing.
    auto* editor = new GvMatMainWindow(current->getMaterials());
    editor->setAttribute(Qt::WA_DeleteOnClose);
    // showNormal returns at once, so modality is what blocks the other windows while the materials
    // are being edited.
    editor->setWindowModality(Qt::ApplicationModal);
    editor->showNormal();
}

// Labels are tried in three steps: those needing no document, the shared ones, then this window's
// own. The order matters, as everything after the check for a current document uses it unchecked.
bool GvMainWindowWithCad::runLabel(const QString& label)
{
    // Labels that need no document.
    if (label == QStringLiteral("退出")) {
        close();
        return true;
    }
    if (label == QStringLiteral("关于软件")) {
        DialogAbout about(this);
        GvMsg::execModal(&about);
        return true;
    }
    if (label == QStringLiteral("打开")) {
        const QString name = gvwindow::openFileName(
            QStringLiteral("打开文档"), lastFilePath,
            QStringLiteral("varnholt file (*%1 *%2)").arg(QLatin1String(GvCAD2d::fileSufix), QStringLiteral(".gv8")));
        // An empty name makes openfile return at once, and the current view is merely refitted.
        openfile(name);
        view_fitAll();
        return true;
    }
    if (label == QStringLiteral("新建")) {
        createCad(QStringLiteral("Any"), QString());
        return true;
    }
    if (label == QStringLiteral("程序选项")) {
        options::edit();
        return true;
    }
    if (!current)
        return false;

    // Labels on the current document.
    GvCAD2dApp* doc = current;
    // A label known to the shared set ends here and never reaches the chain below.
    if (gvwindow::runDocumentLabel(this, doc, label, gvwindow::LabelScope::Reusable))
        return true;
    if (label == QStringLiteral("保存")) {
        // A name under four characters counts as not yet saved: an empty one goes to the save-as
        // dialog, "ab.c" is written directly. The title changes only when the save succeeds.
        if (doc->getFileName().size() < 4)
            saveas();
        else if (doc->save(doc->getFilePath()))
            setWindowTitle(doc->getFilePath());
    } else if (label == QStringLiteral("另存为")) {
        saveas();
    } else if (label == QStringLiteral("材料表")) {
        showMaterialEditor();
    } else if (label == QStringLiteral("求解稳定渗流")) {
        doc->seepSolve(true, false);
    } else if (label == QStringLiteral("导入Autocad活动文档")) {
        autocad2terravex();
    } else if (label == QStringLiteral("输出到AutoCAD")) {
        terravex2autocad();
    } else if (label == QStringLiteral("波浪压力")) {
        doc->drawWaveLoad();
    } else if (label == QStringLiteral("主动土压力(库伦公式)")) {
        // The four earth-pressure labels share one call and differ only in the number passed: 64,
        // 66, 67 and 65.
        doc->drawSoilLoad(64);
    } else if (label == QStringLiteral("主动土压力(朗肯公式)")) {
        doc->drawSoilLoad(66);
    } else if (label == QStringLiteral("被动土压力")) {
        doc->drawSoilLoad(67);
    } else if (label == QStringLiteral("主动土压力(组合法)")) {
        doc->drawSoilLoad(65);
    } else if (label == QStringLiteral("标注排架顶部高程")) {
        doc->drawGateTopLevel();
    } else if (label == QStringLiteral("标注闸墩顶部高程")) {
        doc->drawGateWallTopLevel();
    } else if (label == QStringLiteral("AiLine")) {
        doc->drawAiLine();
    } else if (label == QStringLiteral("动水压力")) {
        doc->drawWaterDynamicLoad();
    } else if (label == QStringLiteral("绘制质量块")) {
        doc->drawMassZoneT1T2();
    } else if (label == QStringLiteral("绘制底滑面")) {
        doc->drawBaseLine();
    } else if (label == QStringLiteral("自重")) {
        doc->pickItem_shiftItemType({9, 10, 11}, 71);
    } else if (label == QStringLiteral("取消自重")) {
        // Both 70 and 71 go to 10, whichever of 9, 10 or 11 the item had before.
        doc->pickItem_shiftItemType({70, 71}, 10);
    } else if (label == QStringLiteral("渗流计算报告")) {
        const QStringList lines = gvwindow::seepReportLines(this, doc);
        // Without lines no report is started; seepReportLines has already put out the message.
        if (!lines.isEmpty())
            withRtf(doc->getWorkDir(), QStringLiteral("Report_seep"), &lines);
    } else if (label == QStringLiteral("渗透压力")) {
        // At least one seepage state must exist before items are picked for the load.
        if (doc->getSeepStates()->count() >= 1)
            doc->pickItem_seepLoad(0);
        else
            slot_msg0(QStringLiteral("没有渗流场数据！"));
    } else {
        // Tells the caller that nothing was done; every branch above falls through to true, even
        // when its operation only gave a message.
        return false;
    }
    return true;
}

void GvMainWindowWithCad::slot_commandfromMenu(QAction* action)
{
    if (!action)
        return;
    qDebug().noquote() << QStringLiteral("\"%1\",\"%2\"").arg(action->text(), action->property("groupName").toString());
    // The result is dropped, so an unknown label does nothing; a subclass handles its own labels
    // in an override and passes the rest here.
    runLabel(action->text());
}
