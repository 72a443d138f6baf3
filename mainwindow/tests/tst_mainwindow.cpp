// The window frame offscreen: form, documents, dock pages and their
// wiring, messages and prompt, progress, status buttons, settings per
// window type, the message sink handed back, and a picture of a frame
// with the analysis menus.
#include "commanddockwidget.h"
#include "gvactiongroup.h"
#include "gvcommonaction.h"
#include "gvdockwidget.h"
#include "gvmainwindow.h"
#include "gvmsg.h"
#include "gvsetting.h"
#include "gvtestpictures.h"
#include "gvtestregistry.h"
#include "propertyview.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A program window as the programs make one: it takes dock-page commands
// and status-button clicks.
class Window : public GvMainwindow
{
public:
    // The type picks the settings record that settingsPerType checks; windows of one type share a
    // record.
    explicit Window(int type) : GvMainwindow(type) {}

    // Hook calls are kept in order with repeats, so comparing a whole list also proves that
    // nothing extra arrived.
    QStringList commands;
    QStringList buttons;

    Ui_GvMainwindow* form() const { return ui; }
    QString folder() const { return lastFilePath; }
    // Sets the member alone. The stored record changes only when a window closes, which
    // settingsPerType relies on.
    void setFolder(const QString& folder) { lastFilePath = folder; }
    QString log() const { return ui->commandDockWidget->messageLog()->toPlainText(); }
    // Section -1 is the text after the last newline: "a\nb" gives "b", a log with a single line
    // gives that line, and an empty log gives an empty string.
    QString lastLine() const { return log().section('\n', -1); }
    QString commandLine() const
    {
        // The input line is found by its object name and used unchecked, so renaming that widget
        // crashes these tests instead of failing them.
        return ui->commandDockWidget->findChild<QLineEdit*>("lineEdit")->text();
    }

protected:
    // Records the command instead of running it, so a test sees the exact string a page emitted.
    void slot_commandfromDockPage(QString command) override { commands << command; }
    void statusButtonClicked(QString text) override { buttons << text; }
};

// A dock page that records the pick answers it receives.
class Page : public GvDockWidget
{
public:
    // Starts without a parent, so a test can tell from parent() whether AddDockPage took the page
    // over. The object name is the key for getDockPage and showDockPage.
    explicit Page(const QString& name) : GvDockWidget(nullptr)
    {
        setObjectName(name);
        setWindowTitle(name);
    }
    QStringList answers;

protected:
    void pointPicked(QString word, QList<QPointF>* points, int state) override
    {
        // One answer becomes "word count state", for instance "get2PointsforMeshH 2 1". A count of
        // -1 stands for a null list and so differs from an empty one, which gives 0.
        answers << QStringLiteral("%1 %2 %3").arg(word).arg(points ? points->size() : -1).arg(state);
    }
};

// Lists page names in the order they were added. isHidden() is used because isVisible() is also
// false for a page whose window has not been shown, which would make the result depend on the
// window.
QStringList visiblePages(const GvMainwindow& w)
{
    QStringList names;
    for (const GvDockWidget* page : w.getDockpages())
        if (!page->isHidden())
            names << page->objectName();
    return names;
}

} // namespace

// Each test builds its own windows, but the stored settings and the GvMsg sink outlive them. Qt
// Test runs the slots in declaration order, so a test placed before settingsPerType must not close
// a type 1 window with a folder set, or the first check there fails.
class TstMainwindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void form()
    {
        Window w(2);
        Ui_GvMainwindow* ui = w.form();
        QCOMPARE(w.getType(), 2);
        QVERIFY(!w.parent());
        // Checked before the first show, because showing a window reads the stored geometry and
        // may change the size.
        QCOMPARE(w.size(), QSize(1024, 600));
        QCOMPARE(w.getTabWidget(), ui->tabWidget);
        QVERIFY(ui->tabWidget->tabsClosable());
        QCOMPARE(ui->tabWidget->font().pointSize(), 10);
        QCOMPARE(ui->menuBar->objectName(), QString("menuBar"));
        QCOMPARE(ui->statusBar->objectName(), QString("statusBar"));
        QCOMPARE(ui->statusBar->font().pointSize(), 9);

        QCOMPARE(w.GetPropertyView(), ui->propertyView);
        QCOMPARE(ui->propertyView->objectName(), QString("PropertyView"));
        QCOMPARE(ui->propertyView->windowTitle(), QString("属性"));
        QCOMPARE(w.dockWidgetArea(ui->propertyView), Qt::LeftDockWidgetArea);

        CommandDockWidget* command = ui->commandDockWidget;
        QCOMPARE(command->objectName(), QString("commandDockWidget"));
        QCOMPARE(w.dockWidgetArea(command), Qt::BottomDockWidgetArea);
        // With no features the pane cannot be closed, moved or floated by the user.
        QCOMPARE(command->features(), QDockWidget::NoDockWidgetFeatures);
        QVERIFY(command->titleBarWidget());

        QCOMPARE(ui->meshButton->text(), QString("网格"));
        QVERIFY(ui->meshButton->isCheckable());
        QCOMPARE(ui->meshButton->minimumWidth(), 40);
        QCOMPARE(ui->meshButton->maximumWidth(), 40);
        QCOMPARE(ui->statusLabel1->minimumWidth(), 320);
        QCOMPARE(ui->statusLabel2->minimumWidth(), 220);
        QCOMPARE(ui->statusLabel3->minimumWidth(), 350);
        QCOMPARE(ui->progressBar->maximumWidth(), 120);
        // A new window shows the bar at 20 before any progress call; the progress test starts from
        // this state.
        QCOMPARE(ui->progressBar->value(), 20);
        QVERIFY(!ui->progressBar->isHidden());

        // Status-bar order, from the left, on a window wide enough for the
        // fields' minimum widths.
        QList<QWidget*> order{ui->statusLabel1, ui->statusLabel2, ui->meshButton, ui->statusLabel3,
                              ui->progressBar};
        // The labels and the button need 320 + 220 + 40 + 350 = 930 pixels and the bar takes up to
        // 120 more, so 1300 leaves room for margins. The positions are final only once the window
        // is shown and laid out.
        w.resize(1300, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (int i = 1; i < order.size(); ++i)
            QVERIFY(order.at(i - 1)->geometry().right() < order.at(i)->geometry().left());
        w.showComDockWidget();
        QVERIFY(command->isVisible());
    }

    void documents()
    {
        Window w(0);
        // Both spies are attached before the first document, so the signals caused by adding tabs
        // are counted too.
        QSignalSpy current(&w, &GvMainwindow::sig_currentChanged);
        QSignalSpy close(&w, &GvMainwindow::sig_tabCloseRequested);
        auto* d0 = new QWidget;
        auto* d1 = new QWidget;
        w.AddDocument(d0, QString());
        w.AddDocument(d1, "模型.gv8");
        // An empty title is replaced by "文档" and the tab's index. The third document below
        // therefore becomes "文档2", although it is only the second without a title.
        QCOMPARE(w.getTabWidget()->tabText(0), QString("文档0"));
        QCOMPARE(w.getTabWidget()->tabText(1), QString("模型.gv8"));
        auto* d2 = new QWidget;
        w.AddDocument(d2, "");
        QCOMPARE(w.getTabWidget()->tabText(2), QString("文档2"));
        QCOMPARE(w.getTabWidget()->currentWidget(), d2);
        // Each added document becomes the current one, so three additions give at least three
        // signals. The lower bound tolerates extra ones.
        QVERIFY(current.count() >= 3);

        w.tabSetActive(1);
        QCOMPARE(w.getTabWidget()->currentWidget(), d1);
        // Tab 1 is current here, so the title goes to d1 and is read back from the document widget
        // itself.
        w.setCurrentTabTitle("新标题");
        QCOMPARE(d1->windowTitle(), QString("新标题"));

        // Emitting the tab widget's own signal stands in for a click on the close cross; the frame
        // must pass the index on unchanged.
        Q_EMIT w.getTabWidget()->tabCloseRequested(2);
        QCOMPARE(close.count(), 1);
        QCOMPARE(close.at(0).at(0).toInt(), 2);
        QCOMPARE(w.getTabWidget()->count(), 3);  // the frame closes nothing itself

        // A QPointer turns null when its object is destroyed, so it shows that tabRemove takes the
        // page out without deleting it. The caller still has to delete it.
        QPointer<QWidget> removed = d2;
        w.tabRemove(2);
        QCOMPARE(w.getTabWidget()->count(), 2);
        QVERIFY(!removed.isNull());
        delete d2;
    }

    void menusAndToolBars()
    {
        Window w(0);
        // Bars are counted as a difference from this start value, so the test does not depend on
        // how many the form brings along.
        const int bars = w.findChildren<QToolBar*>().size();
        // Null is accepted and adds nothing, which lets the loop below pass on a group's menu and
        // tool bar without checking them.
        w.AddMenu(nullptr);
        w.AddToolbar(nullptr);
        QCOMPARE(w.form()->menuBar->actions().size(), 0);
        QCOMPARE(w.findChildren<QToolBar*>().size(), bars);

        // Each group's menu and tool bar, where it has them.
        for (GvActionGroup* g : {GvCommonAction::Actions_file(1), GvCommonAction::Actions_snap(4),
                                 GvCommonAction::Actions_help(17)}) {
            // With the window as parent, the group is deleted together with it.
            g->setParent(&w);
            w.AddMenu(g->getMenu());
            w.AddToolbar(g->getToolbar());
        }
        QStringList titles;
        for (const QAction* a : w.form()->menuBar->actions())
            titles << a->text();
        // Three groups give two menus, since the snap group adds none, and likewise only two more
        // tool bars.
        QCOMPARE(titles, QStringList({"文件(&F)", "帮助(&H)"}));
        QCOMPARE(w.findChildren<QToolBar*>().size(), bars + 2);
        for (QToolBar* bar : w.findChildren<QToolBar*>())
            QCOMPARE(w.toolBarArea(bar), Qt::TopToolBarArea);
    }

    void dockPages()
    {
        Window w(1);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* contour = new Page("DockWidgetPostContour");
        auto* arrows = new Page("DockWidgetPostArrowField");
        auto* mesh = new Page("DockWidgetMesh2d");
        QVERIFY(w.AddDockPage(contour, Qt::RightDockWidgetArea));
        QVERIFY(w.AddDockPage(arrows, Qt::RightDockWidgetArea));
        QVERIFY(w.AddDockPage(mesh, Qt::LeftDockWidgetArea));
        QCOMPARE(contour->parent(), &w);
        QCOMPARE(w.dockWidgetArea(mesh), Qt::LeftDockWidgetArea);
        // Adding a page docks it hidden; it appears only when asked for by name.
        QCOMPARE(visiblePages(w), QStringList());
        QCOMPARE(w.getDockpages(), QList<GvDockWidget*>({contour, arrows, mesh}));
        QCOMPARE(w.getDockPage("DockWidgetPostArrowField"), arrows);
        // The lookup is case-sensitive, so a lower-case spelling finds no page.
        QVERIFY(!w.getDockPage("dockwidgetpostarrowfield"));

        // Showing one page hides the others, so at most one is up after each call.
        w.showDockPage("DockWidgetPostArrowField");
        QCOMPARE(visiblePages(w), QStringList({"DockWidgetPostArrowField"}));
        w.showDockPage("DockWidgetMesh2d");
        QCOMPARE(visiblePages(w), QStringList({"DockWidgetMesh2d"}));

        // An unknown name says so and hides nothing.
        w.showDockPage("DockWidgetSeepH");
        QCOMPARE(w.lastLine(), QString("没有此项功能!"));
        QCOMPARE(visiblePages(w), QStringList({"DockWidgetMesh2d"}));

        // The close button leaves a page shown and docked.
        mesh->close();
        QVERIFY(mesh->isVisible());
        QVERIFY(!mesh->toggleViewAction()->isEnabled());

        w.HideDockPage();
        QCOMPARE(visiblePages(w), QStringList());
    }

    void duplicatePage()
    {
        Window w(1);
        auto* first = new Page("DockWidgetPostMNQ");
        QVERIFY(w.AddDockPage(first, Qt::RightDockWidgetArea));
        // A different object with the same object name: the name alone makes it a duplicate.
        auto* second = new Page("DockWidgetPostMNQ");
        QVERIFY(!w.AddDockPage(second, Qt::RightDockWidgetArea));
        QVERIFY(!second->parent());  // not docked: still the caller's
        QCOMPARE(w.getDockpages().size(), 1);

        // Only an accepted page is wired to the window, so the refused page's command and message
        // must leave no trace. The accepted page's command arrives letter for letter, with its
        // empty field between the two commas.
        Q_EMIT second->sig_command("drawMNQ,1");
        Q_EMIT second->sig_msg("lost");
        Q_EMIT first->sig_command("drawMNQ,2,,x");
        QCOMPARE(w.commands, QStringList({"drawMNQ,2,,x"}));
        QVERIFY(!w.log().contains("lost"));

        // The name still leads to the first page. The refused one was never shown and stays
        // hidden.
        w.showDockPage("DockWidgetPostMNQ");
        QVERIFY(!first->isHidden());
        QVERIFY(second->isHidden());
        QVERIFY(!w.AddDockPage(nullptr, Qt::RightDockWidgetArea));
        // AddDockPage took no ownership when it returned false, so the test deletes the page
        // itself.
        delete second;
    }

    void pageWiring()
    {
        Window w(1);
        auto* contour = new Page("DockWidgetPostContour");
        auto* mesh = new Page("DockWidgetMesh2d");
        w.AddDockPage(contour, Qt::RightDockWidgetArea);
        w.AddDockPage(mesh, Qt::RightDockWidgetArea);

        Q_EMIT mesh->sig_msg("网格尺寸 2.5");
        QCOMPARE(w.lastLine(), QString("网格尺寸 2.5"));

        // The page's request is repeated by the window with all three arguments unchanged.
        QSignalSpy pick(&w, &GvMainwindow::sig_pickAtCad);
        Q_EMIT contour->sig_pickAtCad(100, 0, "pickforPointValue");
        QCOMPARE(pick.count(), 1);
        QCOMPARE(pick.at(0).at(0).toInt(), 100);
        QCOMPARE(pick.at(0).at(1).toInt(), 0);
        QCOMPARE(pick.at(0).at(2).toString(), QString("pickforPointValue"));

        // Every page hears every answer.
        QList<QPointF> points{{1, -2}};
        Q_EMIT w.sig_pointPicked("get2PointsforMeshH", &points, 0);
        points << QPointF(3, -4);
        Q_EMIT w.sig_pointPicked("get2PointsforMeshH", &points, 1);
        const QStringList both{"get2PointsforMeshH 1 0", "get2PointsforMeshH 2 1"};
        QCOMPARE(mesh->answers, both);
        QCOMPARE(contour->answers, both);

        // A base page ignores answers.
        auto* plain = new GvDockWidget(nullptr);
        plain->setObjectName("dock_PostTimeLine");
        QVERIFY(w.AddDockPage(plain, Qt::BottomDockWidgetArea));
        Q_EMIT w.sig_pointPicked("x", &points, 1);
        QCOMPARE(mesh->answers.size(), 3);
    }

    void messages()
    {
        Window w(0);
        // slot_msg0 and kind 0 both append a line to the log. Kinds 2 and -1 are dropped without a
        // trace.
        w.slot_msg0("第一行");
        w.slot_msg(0, "第二行");
        w.slot_msg(2, "never");
        w.slot_msg(-1, "never");
        QCOMPARE(w.log(), QString("第一行\n第二行"));

        // Kind 1 sets the prompt, not the log: the text is trimmed and a colon added. An empty
        // text brings back the default prompt "命令:".
        w.slot_msg(1, " 输入第2点 ");
        QCOMPARE(w.commandLine(), QString("输入第2点:"));
        w.slot_msg(1, "");
        QCOMPARE(w.commandLine(), QString("命令:"));

        // Streamed values extend the last log line, each after a space. Doubles keep six
        // significant digits, so 1234567.0 becomes 1.23457e+06 and 0.1 + 0.2 becomes 0.3. The
        // prompts set above left "第二行" as the last line.
        w << QString("Fs=") << 1.5 << 3 << 1234567.0 << 0.1 + 0.2 << -2;
        QCOMPARE(w.lastLine(), QString("第二行 Fs= 1.5 3 1.23457e+06 0.3 -2"));

        QSignalSpy entered(&w, &GvMainwindow::sig_commandlineEnter);
        // Characters are appended behind the prompt, and Return reports only what was typed,
        // "Line" without "命令:".
        w.slot_AddCharToCommandline("L");
        w.slot_AddCharToCommandline("ine");
        QCOMPARE(w.commandLine(), QString("命令:Line"));
        QTest::keyClick(w.form()->commandDockWidget->findChild<QLineEdit*>("lineEdit"), Qt::Key_Return);
        QCOMPARE(entered.count(), 1);
        QCOMPARE(entered.at(0).at(0).toString(), QString("Line"));

        int keys = 0;
        // Escape counts 1 and any other key 100, so a total of 1 means exactly one Escape and
        // nothing else. The connection is made after the Return above, which therefore is not
        // counted.
        connect(&w, &GvMainwindow::sig_commandlinekeyPress, &w, [&keys](QKeyEvent* e) {
            keys += e->key() == Qt::Key_Escape ? 1 : 100;
        });
        QTest::keyClick(w.form()->commandDockWidget->findChild<QLineEdit*>("lineEdit"), Qt::Key_Escape);
        QCOMPARE(keys, 1);
    }

    void progress()
    {
        Window w(0);
        QProgressBar* bar = w.form()->progressBar;
        // 100 or more hides the bar and leaves its value alone.
        w.slot_setProgressValue(100);
        QVERIFY(bar->isHidden());

        // Zero or less starts a run: the bar is shown again and its value held at 0.
        w.slot_setProgressValue(-5);
        QVERIFY(!bar->isHidden());
        QCOMPARE(bar->value(), 0);

        w.slot_setProgressValue(100);
        // A value between the limits moves the bar but does not bring it back. After the 100 it
        // stays hidden, although its value goes from 0 to 50.
        w.slot_setProgressValue(50);
        QVERIFY(bar->isHidden());
        QCOMPARE(bar->value(), 50);

        w.slot_setProgressValue(0);
        QVERIFY(!bar->isHidden());
        QCOMPARE(bar->value(), 0);
        w.slot_setProgressValue(99);
        QCOMPARE(bar->value(), 99);
        // Beyond the range the bar is hidden and keeps 99, the last value set.
        w.slot_setProgressValue(250);
        QVERIFY(bar->isHidden());
        QCOMPARE(bar->value(), 99);
    }

    void statusButtons()
    {
        Window w(0);
        QTest::mouseClick(w.form()->meshButton, Qt::LeftButton);
        // The hook gets the button's text, so the caption serves as the button's identity.
        QCOMPARE(w.buttons, QStringList({"网格"}));
        QVERIFY(w.form()->meshButton->isChecked());
    }

    void settingsPerType()
    {
        {
            Window w(1);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QCOMPARE(w.folder(), QString());  // nothing stored yet
            w.resize(1200, 700);
            w.setFolder("/data/坝体");
            // Closing writes the size and the folder to the record of type 1. The block then
            // destroys the window, so what follows can come only from the store.
            w.close();
        }
        QVERIFY(GvSetting::contains1("MainWindowGeometry", 1, "geometry"));
        QCOMPARE(GvSetting::get1("MainWindowGeometry", 1, "lastFilePath", QVariant()).toString(),
                 QString("/data/坝体"));

        // Same type: the stored geometry and folder.
        Window again(1);
        // The record is read on show, so size and folder are compared only afterwards.
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QCOMPARE(again.size(), QSize(1200, 700));
        QCOMPARE(again.folder(), QString("/data/坝体"));

        // Another type keeps its own record.
        Window other(2);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QCOMPARE(other.height(), 600);  // the form's size, widened by the status fields
        // Below 1100 rules out the 1200 stored for type 1. The exact width is left open because it
        // depends on the status fields.
        QVERIFY(other.width() < 1100);
        QCOMPARE(other.folder(), QString());

        // Of two windows of one type, the one closed last decides.
        again.resize(1100, 640);
        other.close();
        Window third(1);
        third.show();
        QVERIFY(QTest::qWaitForWindowExposed(&third));
        third.resize(1250, 720);
        // third stores 1250 by 720, then again overwrites it with 1100 by 640, so fourth opens
        // with the latter although third was created later.
        third.close();
        again.close();
        Window fourth(1);
        fourth.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fourth));
        QCOMPARE(fourth.size(), QSize(1100, 640));

        // Every show reads the settings again, dropping later changes.
        fourth.setFolder("/elsewhere");
        fourth.hide();
        fourth.show();
        QCOMPARE(fourth.folder(), QString("/data/坝体"));
    }

    void messageSinkHandedBack()
    {
        auto* a = new Window(0);
        auto* b = new Window(1);
        // A window registers its label and its message pane with GvMsg when constructed, so the
        // newest one takes over from a.
        QCOMPARE(GvMsg::lable.data(), b->form()->statusLabel1);
        GvMsg::msg("to b");
        QVERIFY(b->log().contains("to b"));
        QVERIFY(!a->log().contains("to b"));

        // The newest window closes: messages go to the one before.
        delete b;
        GvMsg::msg("to a");
        QVERIFY(a->log().contains("to a"));

        // A window that is not the sink leaves the sink alone.
        auto* c = new Window(2);
        auto* d = new Window(1);
        // c lies between a and d in the order of creation. Deleting it must not disturb d, and
        // once d goes too, messages must reach a and not the deleted c.
        delete c;
        GvMsg::msg("to d");
        QVERIFY(d->log().contains("to d"));
        delete d;
        GvMsg::msg("back to a");
        QVERIFY(a->log().contains("back to a"));

        // A pane registered by someone else stays registered.
        QPlainTextEdit pane;
        auto* e = new Window(1);
        // This replaces e's registration while e is alive, so e's destructor has to notice that
        // the sink is no longer its own and leave it alone.
        GvMsg::set(&pane, nullptr);
        delete e;
        QCOMPARE(GvMsg::ob.data(), &pane);

        // The last window gone: messages go nowhere, safely.
        GvMsg::set(nullptr, nullptr);
        auto* f = new Window(0);
        delete a;
        QCOMPARE(GvMsg::ob.data(), f->form()->commandDockWidget->messageLog());
        delete f;
        QVERIFY(GvMsg::ob.isNull());
        GvMsg::msg("nowhere");
    }

    void picture()
    {
        Window w(0);
        w.setWindowTitle("Terravex7.7 - 坝体稳定分析.gv8");
        // The groups of the slope stage, as the main program makes them.
        const QList<GvActionGroup*> groups{
            GvCommonAction::Actions_file(1),   GvCommonAction::Actions_cadView(2),
            GvCommonAction::Actions_cadDraw(3), GvCommonAction::Actions_snap(4),
            GvCommonAction::Actions_textHeight(5), GvCommonAction::Actions_cadModify(6),
            GvCommonAction::Actions_Model(7),  GvCommonAction::Actions_Seep(8),
            GvCommonAction::Actions_Slope(11), GvCommonAction::Actions_Stress(12),
            GvCommonAction::Actions_Post(14),  GvCommonAction::Actions_Tools(16),
            GvCommonAction::Actions_help(17)};
        for (GvActionGroup* g : groups) {
            g->setParent(&w);
            w.AddMenu(g->getMenu());
            w.AddToolbar(g->getToolbar());
        }
        // Three rows of tool bars: drawing, editing and model, analyses.
        w.insertToolBarBreak(w.findChild<QToolBar*>("捕捉设置_boolbar"));
        w.insertToolBarBreak(w.findChild<QToolBar*>("渗流计算(&S)_boolbar"));

        // A page like the mesh page.
        auto* page = new Page("DockWidgetMesh2d");
        page->setWindowTitle("网格划分");
        auto* body = new QWidget;
        auto* form = new QFormLayout(body);
        auto* size = new QDoubleSpinBox;
        size->setValue(2.5);
        form->addRow("单元尺寸(m)", size);
        form->addRow(new QPushButton("两点确定尺寸"));
        form->addRow(new QPushButton("生成网格"));
        form->addRow(new QPushButton("清除网格"));
        page->setWidget(body);
        QVERIFY(w.AddDockPage(page, Qt::RightDockWidgetArea));
        w.showDockPage("DockWidgetMesh2d");

        auto* document = new QWidget;
        // Without the automatic fill a plain QWidget paints no background of its own, and the
        // white pixel tested below would not be assured.
        document->setAutoFillBackground(true);
        document->setPalette(QPalette(Qt::white));
        w.AddDocument(document, "坝体稳定分析.gv8");
        w.AddDocument(new QWidget, "");
        // The unnamed document added last is the current one, so the white one has to be brought
        // back to the front before the picture is taken.
        w.tabSetActive(0);
        w.slot_msg0("打开文件: 坝体稳定分析.gv8");
        w.slot_msg0("稳定计算: 最小安全系数");
        // Extends the line just written, which then reads "稳定计算: 最小安全系数 1.286".
        w << 1.286;
        w.slot_msg(1, "选择滑面");
        w.form()->statusLabel1->setText("已连接服务器");
        w.slot_setProgressValue(45);

        w.resize(1500, 860);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Lets pending layout and paint events run, so the picture and the positions measured
        // below agree.
        QCoreApplication::processEvents();
        const QImage frame = w.grab().toImage();
        QVERIFY(!frame.isNull());
        QVERIFY(frame.save(gvtest::picturePath(QStringLiteral("frame_analysis.png"))));
        // The white document fills the middle, the page stands on the right
        // and shows its form.
        const qreal ratio = frame.devicePixelRatio();
        // Gives a child's rectangle in the picture's pixels: first mapped to window coordinates,
        // then scaled by the device pixel ratio. At ratio 2 a child at (10, 20) of 30 by 40
        // becomes (20, 40) of 60 by 80.
        auto inFrame = [&](QWidget* child) {
            const QRect r(child->mapTo(&w, QPoint(0, 0)), child->size());
            return QRect((QPointF(r.topLeft()) * ratio).toPoint(), (QSizeF(r.size()) * ratio).toSize());
        };
        const QRect doc = inFrame(document), dock = inFrame(body);
        QCOMPARE(frame.pixelColor(doc.center()), QColor(Qt::white));
        QVERIFY(dock.left() >= doc.right());
        // The corner of the form lies in its margin, so its colour serves as the background that
        // the controls must stand out from.
        QVERIFY(!gvtest::drawnExtent(frame, frame.pixelColor(dock.topLeft()), dock).isEmpty());

        // The slope menu as it drops down, its last entry drawn.
        QMenu* slope = groups.at(8)->getMenu();
        // The menu is never popped up, so its style and size have to be settled by hand before it
        // is grabbed and its entries measured.
        slope->ensurePolished();
        slope->adjustSize();
        const QImage menu = slope->grab().toImage();
        QVERIFY(menu.save(gvtest::picturePath(QStringLiteral("frame_menu_slope.png"))));
        // Ends on the last entry that is visible and not a separator, since each match replaces
        // the one before. If this entry lies inside the picture, the menu was not cut off at the
        // bottom.
        QAction* last = nullptr;
        for (QAction* a : slope->actions())
            if (a->isVisible() && !a->isSeparator())
                last = a;
        QVERIFY(last);
        const QRect entry = slope->actionGeometry(last);
        // Uses the frame's ratio, as the menu is grabbed at the same scale.
        const QRect entryPx((QPointF(entry.topLeft()) * ratio).toPoint(), (QSizeF(entry.size()) * ratio).toSize());
        QVERIFY(menu.rect().contains(entryPx));
        // The background colour is taken from the entry's top right corner, so whatever differs
        // from it inside the rectangle counts as drawn.
        QVERIFY(!gvtest::drawnExtent(menu, menu.pixelColor(entryPx.topRight()), entryPx).isEmpty());
    }
};

GV_TEST_CLASS(TstMainwindow)
#include "tst_mainwindow.moc"
