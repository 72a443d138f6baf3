// The main program's top window offscreen: start-up, opening files, the
// only tab, stages and their layouts, recent files, snap states, server
// messages and post-processing windows.
#include "femconst.h"
#include "femdb.h"
#include "femstate.h"
#include "femstates.h"
#include "gvactiongroup.h"
#include "gvcad2dapp.h"
#include "gvcaditem.h"
#include "gvcaditems.h"
#include "gvdialoganswers.h"
#include "gvdockwidget.h"
#include "gvglobal.h"
#include "gvmaterials.h"
#include "gvmsg.h"
#include "gvsession.h"
#include "gvsessiontoolbar.h"
#include "gvsetting.h"
#include "gvslope.h"
#include "gvsocketcommands.h"
#include "gvsocketdata.h"
#include "gvtestregistry.h"
#include "options.h"
#include "terravexapp.h"
#include "terravexstart.h"
#include "tst_terravexfixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QSplashScreen>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace apptest;

namespace {

// Adds a closed triangle with corners (x0, 0), (x0 + 1, 0) and (x0 + 1, 1). The tests need it only
// to make a document non-empty, or to place something at a chosen distance: x0 = 2e5 gives x from
// 200000 to 200001.
void addZone(GvCAD2dApp* doc, double x0)
{
    GvCadItem* item = GvCadItems::newItem(10, QString());
    const QList<QPointF> outline{QPointF(x0, 0), QPointF(x0 + 1, 0), QPointF(x0 + 1, 1)};
    item->SetNodes(&outline, -1);
    doc->addItem(item, true);
}

// Builds a model on a temporary document and returns `path`, or an empty string when saving
// failed. The stage name has to be set before save() so that it goes into the file, where
// storedStageSelected() expects to find it.
QString savedModel(const QString& path, const QString& stage)
{
    GvCAD2dApp doc;
    addZone(&doc, 0);
    doc.setSessionName(stage);
    return doc.save(path) ? path : QString();
}


// The menu titles a stage shows: its groups that have a menu, in order.
QStringList stageMenus(GvSession* s, const QString& stage)
{
    QStringList titles;
    // Groups without a menu, or with an empty one, are skipped, so the result can be compared
    // directly with the menu bar. Order counts as well as content.
    for (int id : GvSession::stageGroups(stage))
        if (QMenu* m = s->group(id)->getMenu(); m && !m->actions().isEmpty())
            titles << m->title();
    return titles;
}

// Keeps the texts as the menu bar has them, mnemonic included, as in "渗流计算(&S)". stageMenus()
// yields the same raw form, so neither side has to strip the "&".
QStringList shownMenus(QMainWindow& w)
{
    QStringList titles;
    for (QAction* a : w.menuBar()->actions())
        titles << a->text();
    return titles;
}

} // namespace

// Each window test builds its own Started, so documents do not leak from one test to the next.
// Values in GvSetting can outlive a window, which is why the layout test clears its keys first. A
// slot ending in _data supplies the rows for the slot of the same name.
class TstTerravexStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void emptyStart();
    void appPathIsTheProgramFolder();
    void argumentCleaned_data();
    void argumentCleaned();
    void argumentOpensTheFile();
    void missingFileOpensNothing();
    void fileOpenedOnce();
    void secondFileGetsItsOwnTab();
    void onlyTabCannotClose();
    void stagesKeepTheirLayouts();
    void storedStageSelected_data();
    void storedStageSelected();
    void thirtyFilesKeepTwentyOne();
    void snapGroupCopiesSixStates();
    void repeatedServerMessageDropped();
    void postWindowRefusedWithoutResults();
    void cancelledSaveKeepsTheWindow();
    void slopeCommandStopsAtTheBounds();
    void splashShowsOneSecond();
};

void TstTerravexStart::initTestCase()
{
    // QSignalSpy keeps signal arguments as variants, which works only for types known to the
    // meta-type system, so this comes before any test that spies on the window.
    qRegisterMetaType<GvSocketData*>();
    terravexstart::setIdentity(QCoreApplication::applicationFilePath());
    options::create();
}

void TstTerravexStart::emptyStart()
{
    Started s;
    TerravexApp& w = *s.window;
    QCOMPARE(w.documents().size(), 1);
    QCOMPARE(w.getTabWidget()->tabText(0), QStringLiteral("文档0"));
    QVERIFY(w.currentDocument()->GvItems().isEmpty());
    // The start rectangle (-3, -100) .. (117, 20) is in view, centred.
    GvCAD2dApp* doc = w.currentDocument();
    // The viewport rectangle is in pixels; mapped to the scene it gives the part of the drawing
    // that is visible.
    const QRectF seen = doc->mapToScene(doc->viewport()->rect()).boundingRect();
    // The expected rectangle is shrunk by one unit on each side, to (-2, -99) .. (116, 19), so
    // rounding to whole pixels does not fail the test. The centre follows from -3 + 60 = 57 and
    // -100 + 60 = -40.
    QVERIFY2(seen.contains(QRectF(-3, -100, 120, 120).adjusted(1, 1, -1, -1)), qPrintable(QStringLiteral("%1 %2 %3 %4").arg(seen.x()).arg(seen.y()).arg(seen.width()).arg(seen.height())));
    QVERIFY(qAbs(seen.center().x() - 57) < 1 && qAbs(seen.center().y() + 40) < 1);
    // The modelling stage with its menus.
    QCOMPARE(w.session()->currentSession(), QStringLiteral("建模"));
    QCOMPARE(shownMenus(w), stageMenus(w.session(), QStringLiteral("建模")));
    QVERIFY(!shownMenus(w).contains(QStringLiteral("渗流计算(&S)")));
    QCOMPARE(w.windowTitle(), QStringLiteral("Terravex,建模"));
}

void TstTerravexStart::appPathIsTheProgramFolder()
{
    // The path is relative, contains ".." and ends in the program name. The result must be the
    // absolute folder alone: from a current folder /w, it is /w/bin.
    const QString path = terravexstart::appPath(QStringLiteral("bin/../bin/Terravex"));
    QVERIFY(QDir::isAbsolutePath(path));
    QCOMPARE(path, QDir::toNativeSeparators(QDir::cleanPath(QDir::current().absoluteFilePath(QStringLiteral("bin")))));
    QCOMPARE(GvGlobal::AppPath, QCoreApplication::applicationDirPath());
}

void TstTerravexStart::argumentCleaned_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("cleaned");
    QTest::newRow("space before a backslash") << "c:\\models \\dam.gv8" << "c:\\models\\dam.gv8";
    QTest::newRow("three spaces") << "/m   /dam.gv8" << "/m/dam.gv8";
    // Together with the row above, this fixes the limit: three blanks before a separator vanish, a
    // fourth survives. Blanks that do not precede a separator are part of a name and must stay.
    QTest::newRow("four spaces keep one") << "/m    /dam.gv8" << "/m /dam.gv8";
    QTest::newRow("spaces inside a name stay") << "/my models/dam 1.gv8" << "/my models/dam 1.gv8";
}

void TstTerravexStart::argumentCleaned()
{
    QFETCH(QString, given);
    QFETCH(QString, cleaned);
    QCOMPARE(TerravexApp::cleanArgument(given), cleaned);
}

void TstTerravexStart::argumentOpensTheFile()
{
    QTemporaryDir dir;
    const QString path = savedModel(dir.filePath(QStringLiteral("dam.gv8")), QStringLiteral("建模"));
    QVERIFY(!path.isEmpty());
    // The blank before the separator names a folder that does not exist, so the file opens only if
    // the window cleans its argument first. The log must then hold the cleaned path.
    const QString spaced = dir.path() + QStringLiteral(" /dam.gv8");
    Started s({spaced});
    QCOMPARE(s.window->documents().size(), 1);
    QCOMPARE(s.window->currentDocument()->getFilePath(), path);
    QVERIFY(logLines().contains(path));
    QCOMPARE(s.window->getTabWidget()->tabText(0), QStringLiteral("dam"));
}

// The folder exists and only the file is missing. The path is still logged, but the start document
// keeps its empty file path and no tab is added.
void TstTerravexStart::missingFileOpensNothing()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("gone.gv8"));
    Started s({missing});
    QVERIFY(logLines().contains(missing));
    QCOMPARE(s.window->documents().size(), 1);
    QVERIFY(s.window->currentDocument()->getFilePath().isEmpty());
}

void TstTerravexStart::fileOpenedOnce()
{
    QTemporaryDir dir;
    const QString path = savedModel(dir.filePath(QStringLiteral("dam.gv8")), QStringLiteral("建模"));
    Started s;
    s.window->openfile(path);
    // Created after the first open, so the recorded texts belong to the second attempt. The final
    // count of one also shows that the first file took over the empty start document instead of
    // adding a tab.
    DialogAnswers answers;
    s.window->openfile(path);
    QCOMPARE(DialogAnswers::texts(), QStringList{QStringLiteral("文档已经打开!")});
    QCOMPARE(DialogAnswers::titles(), QStringList{QStringLiteral("Terravex")});
    QCOMPARE(s.window->documents().size(), 1);
}

void TstTerravexStart::secondFileGetsItsOwnTab()
{
    QTemporaryDir dir;
    const QString a = savedModel(dir.filePath(QStringLiteral("a.gv8")), QStringLiteral("建模"));
    const QString b = savedModel(dir.filePath(QStringLiteral("b.gv8")), QStringLiteral("建模"));
    Started s;
    s.window->openfile(a);
    s.window->openfile(b);
    // Two and not three: the first file fills the untouched start document, and the second adds a
    // tab and becomes current.
    QCOMPARE(s.window->documents().size(), 2);
    QCOMPARE(s.window->currentDocument()->getFilePath(), b);
    // Read into the stage already shown: the title is the path.
    QCOMPARE(s.window->windowTitle(), b);
}

void TstTerravexStart::onlyTabCannotClose()
{
    Started s;
    DialogAnswers answers;
    s.window->slot_tabCloseRequested(0);
    QCOMPARE(DialogAnswers::texts(), QStringList{QStringLiteral("唯一文档不能关闭,")});
    QCOMPARE(s.window->documents().size(), 1);
}

void TstTerravexStart::stagesKeepTheirLayouts()
{
    // No layout kept from an earlier window.
    for (const QString& stage : {QStringLiteral("建模"), QStringLiteral("渗流分析")})
        GvSetting::set1(stage, 0, QStringLiteral("windowState"), QByteArray());
    Started s;
    TerravexApp& w = *s.window;
    GvSession* stages = w.session();
    QComboBox* box = stages->toolbar()->sessionBox();
    QCOMPARE(stages->toolbar()->sessionNames(),
             (QStringList{QStringLiteral("建模"), QStringLiteral("渗流分析"), QStringLiteral("稳定分析"),
                          QStringLiteral("应力变形分析")}));
    // Modelling with the mesh page shown; seepage with the head page.
    w.showDockPage(QStringLiteral("DockWidgetMesh2d"));
    // Changing the box text is what switches the stage, as a user would do it. Seepage has no
    // stored layout at this point, and the mesh page opened for modelling must not carry over into
    // it.
    box->setCurrentText(QStringLiteral("渗流分析"));
    // isHidden() looks at the page's own state; isVisible() would also depend on whether its
    // parents are shown.
    QVERIFY(w.getDockPage(QStringLiteral("DockWidgetMesh2d"))->isHidden());
    QCOMPARE(shownMenus(w), stageMenus(stages, QStringLiteral("渗流分析")));
    QVERIFY(shownMenus(w).contains(QStringLiteral("渗流计算(&S)")));
    QCOMPARE(w.windowTitle(), QStringLiteral("Terravex,渗流分析"));
    w.showDockPage(QStringLiteral("DockWidgetSeepH"));
    box->setCurrentText(QStringLiteral("建模"));
    QVERIFY(!w.getDockPage(QStringLiteral("DockWidgetMesh2d"))->isHidden());
    QVERIFY(w.getDockPage(QStringLiteral("DockWidgetSeepH"))->isHidden());
    // The second visit to seepage proves that its layout was kept on leaving, not merely that
    // pages are hidden on each switch.
    box->setCurrentText(QStringLiteral("渗流分析"));
    QVERIFY(!w.getDockPage(QStringLiteral("DockWidgetSeepH"))->isHidden());
    QVERIFY(w.getDockPage(QStringLiteral("DockWidgetMesh2d"))->isHidden());
}

void TstTerravexStart::storedStageSelected_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("stability") << "稳定分析" << "稳定分析";
    // This name can be stored in a file, but the stage box does not offer it, so the window stays
    // in the modelling stage it started in.
    QTest::newRow("structure stage is in no box") << "水工建筑物稳定计算" << "建模";
}

void TstTerravexStart::storedStageSelected()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    const QString path = savedModel(dir.filePath(QStringLiteral("m.gv8")), stored);
    Started s;
    s.window->openfile(path);
    QCOMPARE(s.window->session()->currentSession(), shown);
    QCOMPARE(shownMenus(*s.window), stageMenus(s.window->session(), shown));
    // The title tells whether opening switched the stage. With no switch it is the path alone;
    // with one it is the path, a comma and the stage, such as "/tmp/m.gv8,稳定分析".
    if (stored != shown)
        QCOMPARE(s.window->windowTitle(), path);
    else
        QCOMPARE(s.window->windowTitle(), path + QLatin1Char(',') + shown);
}

void TstTerravexStart::thirtyFilesKeepTwentyOne()
{
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 0; i < 30; ++i)
        paths << savedModel(dir.filePath(QStringLiteral("m%1.gv8").arg(i, 2, 10, QLatin1Char('0'))), QStringLiteral("建模"));
    {
        // The inner scope destroys this window before the settings are read, so the check sees
        // what a finished program run leaves behind.
        Started s;
        for (const QString& p : std::as_const(paths)) {
            s.window->openfile(p);
            s.window->closeDocument(s.window->documents().size() - 1, false);
        }
    }
    const QStringList stored = GvSetting::get2(QStringLiteral("files"), 0, QStringLiteral("recientfiles"), QStringList()).toStringList();
    // Of m00 to m29 the first nine are dropped, leaving m09 to m29: 30 - 9 = 21 paths, oldest
    // first. The menu built from them below runs the other way, with m29 on top and m09 last.
    QCOMPARE(stored, paths.mid(9));
    Started next;
    const QList<QAction*> entries = next.window->session()->recentFilesMenu()->actions();
    QCOMPARE(entries.size(), 21);
    QCOMPARE(entries.first()->text(), paths.last());
    QCOMPARE(entries.last()->text(), paths.at(9));
}

void TstTerravexStart::snapGroupCopiesSixStates()
{
    Started s;
    GvActionGroup* snaps = s.window->session()->snapGroup();
    QCOMPARE(snaps->getName(), QStringLiteral("捕捉设置"));
    int states[16] = {};
    // The call fills the array and returns the number of switches. The array has room for 16
    // because the group may hold more than the six that matter here.
    const int n = snaps->getActionsCheckState(states);
    QVERIFY(n >= 6);
    // setChecked() does not emit triggered(), so this only prepares the pattern on, off, on, off,
    // on, off. The trigger() below stands for the user's click and also flips switch 3, so the
    // expected values are read back from the actions instead of being written out.
    for (int i = 0; i < 6; ++i)
        snaps->getAction(i)->setChecked(i % 2 == 0);
    // Whichever switch was clicked, all six reach the document.
    snaps->getAction(3)->trigger();
    int doc[6] = {};
    s.window->currentDocument()->getSnapState(doc);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(doc[i], snaps->getAction(i)->isChecked() ? 1 : 0);
}

void TstTerravexStart::repeatedServerMessageDropped()
{
    Started s;
    QSignalSpy relayed(s.window.get(), &GvTerravex::sig_dataRecieved);
    GvSocketData m;
    m.setCommand(QStringLiteral("terravex_data_mat_askTitle"));
    m.setDataId(9);
    s.window->slot_dataRecieved(&m);
    // The same message delivered again, with an unchanged id, must not reach the signal a second
    // time.
    s.window->slot_dataRecieved(&m);
    QCOMPARE(relayed.size(), 1);
    // A material table from the server replaces the document's, once.
    GvMaterials table;
    table.AddMat(0, QStringLiteral("粘土"));
    GvSocketData mat;
    mat.setCommand(GvSocketCommand::Mat);
    mat.setDataId(10);
    mat.addArray(table.toByteArray_compressed());
    s.window->slot_dataRecieved(&mat);
    s.window->slot_dataRecieved(&mat);
    QCOMPARE(s.window->currentDocument()->getMaterials()->getMatNames(), QList<QString>{QStringLiteral("粘土")});
    // Still one: the material table was taken in by the window itself and not passed on through
    // the signal.
    QCOMPARE(relayed.size(), 1);
}

void TstTerravexStart::postWindowRefusedWithoutResults()
{
    Started s;
    DialogAnswers answers;
    // The start document has no results. The order of the recorded texts ties mode 1 to the
    // seepage message and mode 2 to the stress message.
    QVERIFY(!s.window->makePostWindow(1));
    QVERIFY(!s.window->makePostWindow(2));
    QCOMPARE(DialogAnswers::texts(), (QStringList{QStringLiteral("无渗流场数据,"), QStringLiteral("无应力位移数据,")}));
}

void TstTerravexStart::cancelledSaveKeepsTheWindow()
{
    Started s;
    // Gives the document unsaved content, so that closing has something to ask about.
    addZone(s.window->currentDocument(), 0);
    {
        // The callback presses "不退出", meaning do not exit. close() then returns false, because the
        // window refused the close event, and the document must still hold its zone.
        DialogAnswers answers([](QDialog* d) { return clickButton(d, QStringLiteral("不退出")); });
        QVERIFY(!s.window->close());
        QCOMPARE(DialogAnswers::count(), 1);
    }
    QCOMPARE(s.window->documents().size(), 1);
    QVERIFY(!s.window->currentDocument()->GvItems().isEmpty());
}

void TstTerravexStart::slopeCommandStopsAtTheBounds()
{
    Started s;
    addZone(s.window->currentDocument(), 2e5);   // beyond the model's reach
    DialogAnswers answers;
    // Commands are recognised by the action's text, so a free-standing action does the job of the
    // real menu entry.
    QAction search(QStringLiteral("求解最危险滑面(圆弧)"));
    s.window->slot_commandfromMenu(&search);
    // The refusal goes to the log and not to a box. The zone at x = 200000 lies beyond the limit
    // of 100,000, so the search ends without any answers.
    QCOMPARE(DialogAnswers::count(), 0);
    QVERIFY(s.window->slope()->getAnswers()->isEmpty());
    QVERIFY(logLines().contains(QStringLiteral("错误:图形离原点太远(>100,000.0),请平移到原点(0,0)附近再计算.")));
}

void TstTerravexStart::splashShowsOneSecond()
{
    QElapsedTimer clock;
    clock.start();
    // showSplash() returns only after the given time, 1000 ms here, and leaves the splash on
    // screen. The caller has to dispose of it, which the unique_ptr does.
    std::unique_ptr<QSplashScreen> splash(terravexstart::showSplash(1000));
    QVERIFY(clock.elapsed() >= 1000);
    QVERIFY(splash->isVisible());
    QVERIFY(!splash->pixmap().isNull());
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc output
// has to be included below, after the definition.
GV_TEST_CLASS(TstTerravexStart)
#include "tst_terravexstart.moc"
