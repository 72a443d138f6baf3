/*
 * Runs a tabbed window over analysis documents, keeping a list of the open ones and a current one
 * on which the menu, the stages and the drawing exchange act. Both constructors go through
 * initialize, while the stages come later from makeSession, so code using them tests for null
 * first. Documents enter through createcad, and tab changes move the current pointer in
 * slot_currentChanged. A window built over a shared document clones it for each new tab, which is
 * how makePostWindow shows results apart from the original. Single tabs and the whole window close
 * through closeDocument.
 */
#include "gvapplication.h"

#include "dockwidgetpostcontour.h"
#include "dockwidgetposttimeline.h"
#include "gvactiongroup.h"
#include "gvcad2dapp.h"
#include "gvdotnetprocessmanager.h"
#include "gvglobal.h"
#include "gvitemvisible.h"
#include "gvmsg.h"
#include "gvrwalldata.h"
#include "gvscript.h"
#include "gvsession.h"
#include "gvwindowtools.h"
#include "femstates.h"
#include "options.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>

GvApplication::GvApplication() : GvMainwindow(0)
{
    initialize();
}

// The shared document is borrowed: createcad clones it and the destructor leaves it alone. No tab
// is made here, so current may stay null for a while in such a window.
GvApplication::GvApplication(GvCAD2dApp* document, int type) : GvMainwindow(type), shared(document)
{
    initialize();
}

GvApplication::~GvApplication()
{
    // Still set only when closeEvent has not ended the report program already, since that clears
    // the pointer. Deleting stages is harmless when makeSession was never called.
    if (rtf)
        rtf->exit();
    delete stages;
}

void GvApplication::initialize()
{
    // 1-2. Visibility table and tabs.
    GvItemVisible::make();
    connect(this, &GvMainwindow::sig_tabCloseRequested, this, &GvApplication::slot_tabCloseRequested);
    connect(this, &GvMainwindow::sig_currentChanged, this, &GvApplication::slot_currentChanged);

    // 3. The script runner, its lines into the message window.
    script = new GvScript();
    script->setParent(this);
    connect(script, &GvScript::sig_msg, this, &GvMainwindow::slot_msg0);

    // 5. Options.
    if (options::saved())
        options::read();
    else
        options::create();

    // 6. Docks may overlap as tabs when the option says so.
    if (options::getOption_cad(QStringLiteral("允许停靠窗口重叠")).toBool())
        setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    else
        setDockOptions(QMainWindow::AnimatedDocks);

    // 7. The work folder.
    const QString work = options::workDir();
    if (!work.isEmpty() && !QDir(work).exists())
        QDir().mkpath(work);

    // 8. Progress bar hidden.
    slot_setProgressValue(100);

    // 9-10. The report program, from the program folder.
    rtf = new GvDotNetProcessManager();
    // The current folder belongs to the whole process and is not set back here, so relative paths
    // used later start from the program folder.
    QDir::setCurrent(GvGlobal::AppPath);
    rtf->startConsole(RtfConsoleProgram);
    connect(rtf, &GvDotNetProcessManager::sig_complete, this, &GvApplication::slot_rtfComplete);
}

void GvApplication::makeSession()
{
    // A second call does nothing, which keeps one session for the window's lifetime.
    if (stages)
        return;
    stages = new GvSession();
    stages->build(this);
    snaps = stages->snapGroup();
    // The first stage is shown before the connections below exist, so a change signal raised here
    // does not reach the window or the documents through them.
    stages->showSessionAt(0);
    stages->readRecientFiles();
    connect(stages, &GvSession::sig_openFile, this, &GvApplication::openfile);
    connect(stages, &GvSession::sig_sessionChanged, this, &GvApplication::slot_sessionChanged);
    // Documents opened before the session existed are connected here, later ones in ConnectCad.
    // Each is therefore connected once, whichever came first.
    for (GvCAD2dApp* d : std::as_const(docs))
        connect(stages, &GvSession::sig_sessionChanged, d, &GvCAD2dApp::slot_setSessionVisible);
}

void GvApplication::ConnectCad(GvCAD2dApp* doc)
{
    gvwindow::connectDocument(this, doc);
    connect(doc, &GvCAD2dApp::sig_itemPicked, this, &GvApplication::slot_itemPicked);
    if (stages)
        connect(stages, &GvSession::sig_sessionChanged, doc, &GvCAD2dApp::slot_setSessionVisible);
}

void GvApplication::createcad(QString title)
{
    GvCAD2dApp* doc = nullptr;
    // In a post-processing window every new tab is a clone put on the shared document's stage, so
    // drawing into it leaves the original untouched.
    if (shared) {
        doc = shared->clone();
        doc->setParent(this);
        docs.append(doc);
        doc->slot_setSessionVisible(shared->getSessionName());
    } else {
        doc = new GvCAD2dApp(this);
        docs.append(doc);
    }
    // The document is already in docs at this point, so a tab change raised while the tab is being
    // added finds an entry at the new index.
    AddDocument(doc, title);
    ConnectCad(doc);
    // Sets current directly, whatever signals AddDocument raised. Callers depend on it: openfile
    // and the post-processing slots use current right after createcad returns.
    slot_currentChanged(int(docs.size()) - 1);
}

void GvApplication::openfile(QString path)
{
    // 1-2. Only an existing file that is not open yet.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    for (GvCAD2dApp* d : std::as_const(docs))
        if (d->getFilePath() == path) {
            GvMsg::mbox(QStringLiteral("Terravex"), QStringLiteral("文档已经打开!"));
            return;
        }
    // 3. An empty current document is reused.
    if (!current || !current->GvItems().isEmpty())
        createcad(QString());
    // 4-5. Read, retitle, remember the folder.
    current->open(path);
    gvwindow::showIdentity(this, current);
    lastFilePath = QFileInfo(path).absolutePath();
    // 6. The stored stage, everything in view, first among the recent files.
    if (stages)
        stages->setSession(current->getSessionName());
    current->view_zoomAll();
    if (stages)
        stages->addRecientFile(current->getFilePath());
}

void GvApplication::saveas()
{
    if (current)
        gvwindow::saveDocumentAs(this, current, lastFilePath);
}

bool GvApplication::closeDocument(int index, bool ask)
{
    // Fetched before closing because closeDocumentAt works on the same list. Afterwards the
    // pointer serves only for comparison with null and with current and is not followed, since the
    // document may be gone.
    GvCAD2dApp* doc = docs.value(index);
    QString path;
    if (!gvwindow::closeDocumentAt(this, docs, index, ask, path))
        return false;
    if (!doc)
        return true;
    if (stages)
        stages->addRecientFile(path);
    // Cleared before another tab is activated, so that the slots run by that change do not meet a
    // closed document.
    if (doc == current)
        current = nullptr;
    // The last remaining tab becomes the active one. With none left, the slot is called with -1 by
    // hand.
    if (!docs.isEmpty())
        tabSetActive(int(docs.size()) - 1);
    else
        slot_currentChanged(-1);
    return true;
}

void GvApplication::slot_tabCloseRequested(int index)
{
    // A main window keeps at least one document, whereas a post-processing window may lose its
    // last tab and closes its tabs without asking.
    if (getType() == 0 && docs.size() == 1) {
        GvMsg::mbox(QStringLiteral("唯一文档不能关闭,"));
        return;
    }
    closeDocument(index, getType() == 0);
}

void GvApplication::closeEvent(QCloseEvent* event)
{
    // 1. Every document, first tab first; one refusal keeps the window.
    const int n = int(docs.size());
    // The list shrinks while the loop runs, so the count is taken beforehand and index 0 is closed
    // each time. closeDocument is called directly, which bypasses the rule that keeps the last
    // tab.
    for (int i = 0; i < n && !docs.isEmpty(); ++i) {
        // closeDocument activates the last tab, so the first must be brought back each round. With
        // A, B and C open, closing A shows C, and this line then shows B before B is asked about.
        tabSetActive(0);
        if (!closeDocument(0, getType() == 0)) {
            // Documents closed before the refusal stay closed; only the window and the remaining
            // tabs survive.
            event->ignore();
            return;
        }
    }
    // 2-3. Closed: the stage's layout and the recent files are kept.
    event->accept();
    if (stages) {
        stages->saveLayout();
        stages->saveRecientFiles();
    }
    // 4. The report program ends.
    if (rtf) {
        rtf->exit();
        // Cleared so that the destructor does not end the program a second time.
        rtf = nullptr;
    }
    // 5. The frame writes its geometry.
    GvMainwindow::closeEvent(event);
}

void GvApplication::slot_currentChanged(int index)
{
    current = gvwindow::activateDocument(docs, index);
    if (!current)
        return;
    if (snaps) {
        // Here the states flow from the document to the snap buttons; the snap group in runLabel
        // copies them the other way. Both use arrays of six.
        int states[6] = {};
        current->getSnapState(states);
        snaps->setActionsCheckState(states);
    }
    if (!statusButtons.isEmpty())
        statusButtons.first()->setChecked(current->MeshIsVisible());
    setWindowTitle(gvwindow::windowTitle(current, current->getSessionName()));
    if (stages)
        stages->setSession(current->getSessionName());
}

void GvApplication::slot_sessionChanged(QString name)
{
    if (docs.isEmpty()) {
        current = nullptr;
        return;
    }
    // Only the title is handled here, because the documents receive the stage change through their
    // own connections.
    setWindowTitle(gvwindow::windowTitle(current, name));
}

void GvApplication::statusButtonClicked(QString text)
{
    if (text != QStringLiteral("网格") || !current)
        return;
    current->setMeshVisible(!current->MeshIsVisible());
    current->viewport()->update();
    // The button is set from the document's state rather than from the click, so the two cannot
    // drift apart.
    if (!statusButtons.isEmpty())
        statusButtons.first()->setChecked(current->MeshIsVisible());
}

// Any type other than 2 is treated as seepage. The caller must not delete the returned window or
// use it once it has closed.
GvApplication* GvApplication::makePostWindow(int type)
{
    if (!current)
        return nullptr;
    // 1. Only over results of the kind.
    femStates* results = type == 2 ? current->getStressStates() : current->getSeepStates();
    if (!results || results->count() == 0) {
        GvMsg::mbox(type == 2 ? QStringLiteral("无应力位移数据,") : QStringLiteral("无渗流场数据,"));
        return nullptr;
    }
    // 2. The window deletes itself when it closes, which hands the message
    // pane back to this window.
    auto* post = new GvApplication(current, type);
    post->setAttribute(Qt::WA_DeleteOnClose);
    post->setWindowModality(Qt::WindowModal);
    post->show();
    // The pages are looked up after the stages are built. A page that is not found makes
    // qobject_cast return null, and its loading is skipped.
    post->makeSession();
    // 3-4. The contour page, and for stress results the time lines.
    if (auto* contour = qobject_cast<DockWidgetPostContour*>(post->getDockPage(QStringLiteral("DockWidgetPostContour")))) {
        post->showDockPage(contour->objectName());
        contour->load(current->getMaterials(), results);
    }
    if (type == 2)
        if (auto* line = qobject_cast<DockWidgetPostTimeLine*>(post->getDockPage(QStringLiteral("dock_PostTimeLine"))))
            line->load(results);
    return post;
}

void GvApplication::withRtf(QString folder, QString name, const QStringList* lines)
{
    // A null pointer is sent as an empty list, so a caller can pass on a report script without
    // testing it first.
    gvwindow::sendReport(rtf, QStringLiteral("Terravex"), folder, name, lines ? *lines : QStringList());
}

void GvApplication::slot_rtfComplete(QString path)
{
    slot_msg0(QStringLiteral("报告输出到:") + path);
}

void GvApplication::view_fitView(double x, double y, double width, double height)
{
    if (current)
        current->view_fitView(x, y, width, height);
}

// Does nothing here, but being virtual it lets a derived window react to the picks that ConnectCad
// already routes to it.
void GvApplication::slot_itemPicked(QList<GvCadItem*>*, QString, int, int) {}

// --- drawing exchange -------------------------------------------------------------

void GvApplication::openDxf_new()
{
    // The test is needed here because runLabel treats the DXF import as a label without a document
    // and calls this before checking current.
    if (!current)
        return;
    const QString path = gvwindow::openFileName(QStringLiteral("打开AutoCAD DXF"), current->getFileFolder(),
                                                QStringLiteral("AutoCAD(2000,2002) DXF File(*.dxf)"));
    if (!path.isEmpty())
        gvwindow::importDxf(current, path);
}

void GvApplication::autocad2terravex()
{
    if (current)
        gvwindow::cadImport(current, QStringLiteral("Terravex"), gvwindow::applicationCadTexts());
}

void GvApplication::terravex2autocad()
{
    if (current)
        gvwindow::cadExport(current, QStringLiteral("Terravex"), gvwindow::applicationCadTexts());
}
