// The reusable document window and its server-connected and
// post-processing forms, offscreen: closing with a refusing document,
// recent files, titles, the only tab, server replies, post views.
#include "contoursetting.h"
#include "femconst.h"
#include "femdb.h"
#include "femstate.h"
#include "femstates.h"
#include "femstatetableheads.h"
#include "gvactiongroup.h"
#include "gvcad2dapp.h"
#include "gvcaditem.h"
#include "gvcaditems.h"
#include "gvcommonaction.h"
#include "gvdialoganswers.h"
#include "gvglobal.h"
#include "gvmainwindowpost.h"
#include "gvmainwindowwithsocket.h"
#include "gvmaterial.h"
#include "gvmaterials.h"
#include "gvmsg.h"
#include "gvrecentfiles.h"
#include "gvsocketcommands.h"
#include "gvsocketdata.h"
#include "gvtestregistry.h"
#include "gvwindowtools.h"
#include "tst_windowfixture.h"
#include "options.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using gvtest::DialogAnswers;

namespace {

// A sibling program's window as the subclasses build it.
class SiblingWindow : public GvMainWindowWithSocket
{
public:
    // The menus are loaded before the recent files menu is made and read, and the document comes
    // last. Each test therefore starts with one empty document already open, which the document
    // counts below include.
    explicit SiblingWindow(int id) : GvMainWindowWithSocket(id)
    {
        actionGroups << GvCommonAction::Actions_file(1);
        loadActions(actionGroups);
        makeRecientFilesMenu();
        readRecientFiles();
        createCad(QStringLiteral("Any"), QString());
    }
    // The action groups are made by this class, so it deletes them; the window's base classes are
    // still whole at that point.
    ~SiblingWindow() override { qDeleteAll(actionGroups); }
    // Calls the menu slot directly with a temporary action, so a label can be tried whether or not
    // a menu entry carries it. The action is gone when this returns.
    void label(const QString& text)
    {
        QAction a(text);
        slot_commandfromMenu(&a);
    }
};

// A triangle with corners (x0, 0), (x0 + 1, 0) and (x0 + 1, 1), of item type 10, the type that the
// label "多段线分区" draws. It gives the document an unsaved change, so that closing it raises the save
// question.
void addZone(GvCAD2dApp* doc, double x0)
{
    GvCadItem* item = GvCadItems::newItem(10, QString());
    const QList<QPointF> outline{QPointF(x0, 0), QPointF(x0 + 1, 0), QPointF(x0 + 1, 1)};
    item->SetNodes(&outline, -1);
    doc->addItem(item, true);
}

// The message box answer: the button of that text clicked.
int clickButton(QDialog* d, const QString& text)
{
    if (auto* box = qobject_cast<QMessageBox*>(d))
        for (QAbstractButton* b : box->buttons())
            if (b->text() == text) {
                // The click itself answers the box, and returning at once keeps the loop from
                // touching its buttons afterwards. The result is 0 whether or not a button
                // matched.
                b->click();
                return 0;
            }
    return 0;
}

QString lastLine()
{
    // A section index of -1 counts from the end, so "a\nb" gives "b". Without an output widget the
    // result is empty, and a test that expects a message then fails instead of crashing.
    return GvMsg::ob ? GvMsg::ob->toPlainText().section(QLatin1Char('\n'), -1) : QString();
}

} // namespace

class TstDocumentWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QSignalSpy stores the arguments of sig_dataRecieved as variants, which needs the pointer
        // type to be known to Qt's meta-type system.
        qRegisterMetaType<GvSocketData*>();
        options::create();
        // unsavedTitle compares with this name, so it is set before a window is built.
        GvGlobal::AppName = QStringLiteral("Terravex");
    }
    void closingKeepsTheRefusingDocument();
    void closedFileComesFirstInRecentFiles();
    void postWindowsStoreNoRecentFiles();
    void unsavedTitle();
    void onlyTabCannotClose();
    void seepLoadWithoutResults();
    void repeatedMessageDropped();
    void meshReplyWithoutGeometry();
    void saveNameCleaned_data();
    void saveNameCleaned();
    void saveAsThroughTheDialog();
    void recentFilesKeepTwentyOne();
    void sharedLabels_data();
    void sharedLabels();
    void boundaryWordsOnTheCurrentDocument();
    void seepReportWithoutResults();
    void postWindowResultWords();
    void cadFailureBoxTitles_data();
    void cadFailureBoxTitles();
};

void TstDocumentWindows::closingKeepsTheRefusingDocument()
{
    SiblingWindow w(7);
    w.createCad(QStringLiteral("Any"), QString());
    w.createCad(QStringLiteral("Any"), QString());
    // One document from the constructor and the two made here give three.
    QList<GvCAD2dApp*> docs = w.documents();
    QCOMPARE(docs.size(), 3);
    for (int i = 0; i < 3; ++i)
        addZone(docs.at(i), i);
    // A guarded pointer: if the second document were deleted it would turn null, and the
    // comparison at the end would fail rather than read freed memory.
    QPointer<GvCAD2dApp> second = docs.at(1);
    int asked = 0;
    DialogAnswers answers([&](QDialog* d) {
        ++asked;
        // The second question is the only one refused. Three questions in all show that the
        // closing goes on past the refusal: documents one and three leave, the second stays, and
        // close() reports false.
        return clickButton(d, asked == 2 ? QStringLiteral("不退出") : QStringLiteral("不保存"));
    });
    QVERIFY(!w.close());
    QCOMPARE(asked, 3);
    QCOMPARE(w.documents().size(), 1);
    QCOMPARE(w.documents().first(), second.data());
    QCOMPARE(w.getTabWidget()->count(), 1);
}

void TstDocumentWindows::closedFileComesFirstInRecentFiles()
{
    QTemporaryDir dir;
    SiblingWindow w(7);
    const QString a = dir.filePath(QStringLiteral("a.gv8")), b = dir.filePath(QStringLiteral("b.gv8"));
    for (const QString& path : {a, b}) {
        w.createCad(QStringLiteral("Any"), QString());
        addZone(w.currentDocument(), 0);
        QVERIFY(w.currentDocument()->save(path));
    }
    QCOMPARE(w.documents().size(), 3);
    // Both calls name index 1. The first closes a.gv8, which moves b.gv8 from index 2 to 1, and
    // the second closes b.gv8. The file closed last is b.gv8, so it must head the menu.
    QVERIFY(w.closeDocument(1, false));
    QVERIFY(w.closeDocument(1, false));
    const QList<QAction*> entries = w.recentFilesMenu()->actions();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.first()->text(), b);
    // The file menu ends: recent files, separator, its last entry, separator.
    QMenu* file = w.recentFilesMenu()->menuAction()->associatedObjects().isEmpty()
                      ? nullptr
                      : qobject_cast<QMenu*>(w.recentFilesMenu()->menuAction()->associatedObjects().first());
    QVERIFY(file);
    const QList<QAction*> tail = file->actions().mid(file->actions().size() - 4);
    QCOMPARE(tail.at(0), w.recentFilesMenu()->menuAction());
    QVERIFY(tail.at(1)->isSeparator());
    QCOMPARE(tail.at(2)->text(), QStringLiteral("退出"));
    QVERIFY(tail.at(3)->isSeparator());
}

void TstDocumentWindows::postWindowsStoreNoRecentFiles()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kept.gv8"));
    // Windows 1 and 2 must leave the stored list empty, while window 7 must store the one closed
    // file.
    for (int id : {1, 2, 7}) {
        GvRecentFiles stored(1, QStringLiteral("RecientFiles"), QStringLiteral("recientFiles"));
        // Clears the list in the settings, so that an entry stored before this round cannot be
        // counted in it.
        stored.save();   // empty
        SiblingWindow w(id);
        addZone(w.currentDocument(), 0);
        QVERIFY(w.currentDocument()->save(path));
        // A second document, so that the saved one at index 0 is not the last when it closes.
        w.createCad(QStringLiteral("Any"), QString());
        QVERIFY(w.closeDocument(0, false));
        w.saveRecientFiles();
        GvRecentFiles again(1, QStringLiteral("RecientFiles"), QStringLiteral("recientFiles"));
        // read drops paths that name no file, but kept.gv8 still exists here, so an empty result
        // means that the window stored nothing.
        again.read();
        QCOMPARE(again.paths().size(), id == 7 ? 1 : 0);
    }
}

void TstDocumentWindows::unsavedTitle()
{
    SiblingWindow w(7);
    // The document has no path, so the application name stands in for it, and nothing follows the
    // comma because the stage is empty.
    QCOMPARE(w.windowTitle(), QStringLiteral("Terravex,"));
}

void TstDocumentWindows::onlyTabCannotClose()
{
    SiblingWindow w(7);
    DialogAnswers answers;
    // The refusal is a message box, which the DialogAnswers object answers and records, so the
    // test can compare its text and then see that the document is still there.
    w.slot_tabCloseRequested(0);
    QCOMPARE(DialogAnswers::texts(), QStringList{QStringLiteral("唯一文档不能关闭,")});
    QCOMPARE(w.documents().size(), 1);
}

void TstDocumentWindows::seepLoadWithoutResults()
{
    SiblingWindow w(7);
    // The window's document is new and holds no seepage results, so the command must end in the
    // message.
    w.label(QStringLiteral("渗透压力"));
    QCOMPARE(lastLine(), QStringLiteral("没有渗流场数据！"));
}

void TstDocumentWindows::repeatedMessageDropped()
{
    SiblingWindow w(7);
    QSignalSpy relayed(&w, &GvMainWindowWithSocket::sig_dataRecieved);
    GvSocketData m;
    m.setCommand(QStringLiteral("varnholt_own_word"));
    m.setDataId(41);
    w.slot_dataRecieved(&m);
    // The same id 41 again: it is dropped before the command is looked at, so the spy still counts
    // one.
    w.slot_dataRecieved(&m);
    QCOMPARE(relayed.size(), 1);
    // Command and object are unchanged; the new id alone makes this a new message.
    m.setDataId(42);
    w.slot_dataRecieved(&m);
    QCOMPARE(relayed.size(), 2);
    // A keep-alive is consumed, not relayed.
    m.setCommand(GvSocketCommand::Ping);
    // A fresh id is needed here: with 42 the message would be dropped as a repeat, and the
    // keep-alive branch would not be tested.
    m.setDataId(43);
    w.slot_dataRecieved(&m);
    QCOMPARE(relayed.size(), 2);
}

void TstDocumentWindows::meshReplyWithoutGeometry()
{
    SiblingWindow w(7);
    windowtest::twoTriangles(w.currentDocument()->getMesh());
    // Counted beforehand, so the check below can tell that the bad reply left the existing mesh in
    // place.
    const int elements = w.currentDocument()->getMesh()->countOfEle();
    GvSocketData m;
    m.setCommand(GvSocketCommand::Mesh);
    m.setCode(0);
    m.setDataId(5);
    m.addArray(QByteArray("zones"));
    // Array 0 holds the zones and array 1 the geometry. The empty one must be the second, since
    // that is the one meshReply tests.
    m.addArray(QByteArray());
    w.slot_dataRecieved(&m);
    QCOMPARE(lastLine(), QStringLiteral("网格数据错误!"));
    QCOMPARE(w.currentDocument()->getMesh()->countOfEle(), elements);
    // A refusal shows the server's text.
    m.setDataId(6);
    m.setCode(3);
    m.setMsg(QStringLiteral("区域数据太大"));
    w.slot_dataRecieved(&m);
    QCOMPARE(lastLine(), QStringLiteral("区域数据太大"));
}

void TstDocumentWindows::saveNameCleaned_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("saved");
    QTest::newRow("typed name. plus suffix") << "/m/dam..gv8" << "/m/dam.gv8";
    QTest::newRow("plain") << "/m/dam.gv8" << "/m/dam.gv8";
    // This row needs the loop in cleanSaveName: the first pass turns three dots into two, the
    // second turns two into one.
    QTest::newRow("three dots") << "/m/dam...gv8" << "/m/dam.gv8";
}

void TstDocumentWindows::saveNameCleaned()
{
    QFETCH(QString, chosen);
    QFETCH(QString, saved);
    QCOMPARE(gvwindow::cleanSaveName(chosen), saved);
}

namespace {
// Kept outside the test function because the hook is a plain function pointer and cannot carry
// captured values.
QString chosenName;
QString answerName(bool, const QString&, const QString&, const QString&)
{
    return chosenName;
}
} // namespace

void TstDocumentWindows::saveAsThroughTheDialog()
{
    QTemporaryDir dir;
    SiblingWindow w(7);
    addZone(w.currentDocument(), 0);
    chosenName = dir.filePath(QStringLiteral("dam..gv8"));
    // The hook is shared by the whole process, so it is put back right after the command, before
    // the checks that could leave the function early.
    const auto old = gvwindow::setFileNameHook(&answerName);
    w.label(QStringLiteral("另存为"));
    gvwindow::setFileNameHook(old);
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("dam.gv8"))));
    // After a save the title is the bare path, without the comma and stage that a new document's
    // title has, and the tab shows the base name without its suffix.
    QCOMPARE(w.windowTitle(), dir.filePath(QStringLiteral("dam.gv8")));
    QCOMPARE(w.getTabWidget()->tabText(0), QStringLiteral("dam"));
}

void TstDocumentWindows::recentFilesKeepTwentyOne()
{
    QTemporaryDir dir;
    GvRecentFiles list(2, QStringLiteral("files"), QStringLiteral("recientfiles"));
    QStringList made;
    // Thirty files m0 to m29, more than the 21 that are stored. They are really created, because
    // add skips a path that names no file.
    for (int i = 0; i < 30; ++i) {
        const QString path = dir.filePath(QStringLiteral("m%1.gv8").arg(i));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        made << path;
        list.add(path);
    }
    list.add(made.at(3));   // opened again: first, once
    QCOMPARE(list.paths().first(), made.at(3));
    QCOMPARE(list.paths().count(made.at(3)), 1);
    // The list now runs m3, m29, m28 and so on, so the 21 stored are m3 and m29 down to m10.
    list.save();
    QFile::remove(made.at(29));   // gone meanwhile: dropped when read
    GvRecentFiles next(2, QStringLiteral("files"), QStringLiteral("recientfiles"));
    next.read();
    QStringList expected{made.at(3)};
    // With m29 deleted, 20 of the 21 are left: m3 followed by m28 down to m10, which is 1 + 19.
    for (int i = 28; expected.size() < 20; --i)
        if (i != 3)
            expected << made.at(i);
    QCOMPARE(next.paths(), expected);
}

void TstDocumentWindows::sharedLabels_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("type");   // of the item being drawn; -1 none
    // The label serves as the name of the row too, so a failure names the command that broke.
    auto row = [](const char* label, int type) { QTest::newRow(label) << QString::fromUtf8(label) << type; };
    row("线段", 1);
    row("文字1点", 22);
    row("四边形", 8);
    row("多段线分区", 10);
    row("绘网格控制线", 17);
    row("集中荷载", 29);
    row("锚杆", 24);
    row("液体压力", 26);
    row("标注高程", 13);
    row("抗滑桩", 56);
    // Labels of the main program alone.
    row("绘制梁", -1);
    row("标注测点", -1);
    row("分布水头边界", -1);
    row("挡土墙", -1);
    row("一般挡土墙", -1);
}

void TstDocumentWindows::sharedLabels()
{
    QFETCH(QString, label);
    QFETCH(int, type);
    SiblingWindow w(7);
    GvCAD2dApp* doc = w.currentDocument();
    // Some labels may ask for a text before drawing; the answer "A" lets them go on. Other dialogs
    // are rejected.
    DialogAnswers answers([](QDialog* d) {
        if (auto* input = qobject_cast<QInputDialog*>(d)) {
            input->setTextValue(QStringLiteral("A"));
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
    w.label(label);
    if (type < 0) {
        // Both are checked, so neither a command state nor a half-made item may be left behind by
        // an unknown label.
        QCOMPARE(doc->getCommandState(), 0);
        QVERIFY(!doc->drawItem);
    } else {
        QCOMPARE(doc->getCommandState(), int(GvCAD2d::CommandDraw));
        QVERIFY(doc->drawItem);
        QCOMPARE(doc->drawItem->GetType(), type);
    }
}

void TstDocumentWindows::boundaryWordsOnTheCurrentDocument()
{
    SiblingWindow w(7);
    GvCAD2dApp* doc = w.currentDocument();
    // A result word is not this window's.
    w.slot_commandfromDockPage(QStringLiteral("drawMNQ2d,0,0,弯矩图,5"));
    QCOMPARE(doc->getCommandState(), 0);
    w.slot_commandfromDockPage(QStringLiteral("drawSeepH,7.5"));
    QCOMPARE(doc->getCommandState(), int(GvCAD2d::CommandDraw));
    // The word must start an item of type 18 on the current document.
    QCOMPARE(doc->drawItem->GetType(), 18);
}

void TstDocumentWindows::seepReportWithoutResults()
{
    SiblingWindow w(7);
    w.label(QStringLiteral("渗流计算报告"));
    QCOMPARE(lastLine(), QStringLiteral("无渗流计算结果,"));
}

void TstDocumentWindows::postWindowResultWords()
{
    // Declared before the post window, which is given its address, so it is destroyed after that
    // window.
    GvCAD2dApp doc;
    doc.getMaterials()->AddMat(0, QStringLiteral("砂"));
    doc.getMaterials()->matChanged();
    windowtest::twoTriangles(doc.getMesh());
    femStates* stress = doc.getStressStates();
    stress->setNodeTableHead(femStateTableHeads::Stess2d_Node());
    stress->addState(QStringLiteral("step 0"), 0, 5);
    // The second state has index 1, the one that the deformation word below asks for, and its name
    // shows up in the tab text.
    stress->addState(QStringLiteral("step 1"), 0, 5);
    GvMainWindowPost post(&doc, 2);
    // The document handed to the constructor is not counted among the window's own, so the list
    // starts empty until a result word makes a view.
    QCOMPARE(post.documents().size(), 0);

    // A deformation in a new view of the stress stage.
    post.slot_commandfromDockPage(QStringLiteral("drawDeform,1,1,全量变形图,50"));
    QCOMPARE(post.documents().size(), 1);
    QCOMPARE(post.getTabWidget()->tabText(0), QStringLiteral("全量变形图,step=1"));
    GvCAD2dApp* view = post.currentDocument();
    QCOMPARE(view->getSessionName(), QStringLiteral("应力变形计算结果"));
    QCOMPARE(view->deformedState, 1);
    QCOMPARE(view->deformScale, 50.0);
    QVERIFY(!view->deformIncrements);
    QVERIFY(view->deformedMeshVisible);
    QVERIFY(!view->MeshIsVisible());

    // Into the current view with flag 0; the mesh words are not this window's.
    post.slot_commandfromDockPage(QStringLiteral("drawMNQ2d,0,0,弯矩图,5"));
    QCOMPARE(post.documents().size(), 1);
    // The document count stays at 1 while the pick id changes, so the word was carried out in the
    // view already open.
    QCOMPARE(view->pick.id, 8);
    post.slot_commandfromDockPage(QStringLiteral("meshClear"));
    // The two triangles must survive, as clearing the mesh here would empty the document that the
    // results belong to.
    QCOMPARE(doc.getMesh()->countOfEle(), 2);
}

void TstDocumentWindows::cadFailureBoxTitles_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    // The two directions name the missing console differently: import shows the text of
    // documentWindowCadTexts, export that of applicationCadTexts.
    QTest::newRow("import") << QStringLiteral("导入Autocad活动文档") << QStringLiteral("启动Autocad后台进程失败,");
    QTest::newRow("export") << QStringLiteral("输出到AutoCAD") << QStringLiteral("启动console后台进程失败,");
}

// A sibling program's window names its failure boxes of the CAD exchange
// "Terravex", whatever the program's own name.
void TstDocumentWindows::cadFailureBoxTitles()
{
    QFETCH(QString, label);
    QFETCH(QString, text);
    const QString oldName = GvGlobal::AppName;
    // qgetenv gives an empty array for an unset variable as well as for an empty one, so whether
    // it was set is kept apart in order to put back the right state.
    const bool folderSet = qEnvironmentVariableIsSet("TERRAVEX_PROGRAM_DIR");
    const QByteArray oldFolder = qgetenv("TERRAVEX_PROGRAM_DIR");
    const QString oldCurrent = QDir::currentPath();
    // A name other than "Terravex", so that a box title taken from the application name would be
    // noticed.
    GvGlobal::AppName = QStringLiteral("Varnholt");
    QTemporaryDir noPrograms;   // no console program to start
    qputenv("TERRAVEX_PROGRAM_DIR", noPrograms.path().toUtf8());
    {
        // The inner block ends the window and the dialog answers before the environment and the
        // name are put back.
        SiblingWindow w(7);
        DialogAnswers answers(DialogAnswers::boxesOk());
        w.label(label);
        QCOMPARE(DialogAnswers::texts(), QStringList{text});
        QCOMPARE(DialogAnswers::titles(), QStringList{QStringLiteral("Terravex")});
    }
    if (folderSet)
        qputenv("TERRAVEX_PROGRAM_DIR", oldFolder);
    else
        qunsetenv("TERRAVEX_PROGRAM_DIR");
    QDir::setCurrent(oldCurrent);
    GvGlobal::AppName = oldName;
}

GV_TEST_CLASS(TstDocumentWindows)
#include "tst_documentwindows.moc"
