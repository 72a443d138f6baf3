// The reusable document window and its server-connected and
// post-processing forms, offscreen: closing with a refusing document,
// recent files, titles, the only tab, server replies, post views.
#include "contoursetting.h"
#include "femconst.h"
#include "femdb.h"
#include "femstate.h"
#include "femstates.h"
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
    // The window starts with one document, so a test that calls createCad twice holds three. The
    // actions are loaded before the recent-files menu is built and filled.
    explicit SiblingWindow(int id) : GvMainWindowWithSocket(id)
    {
        actionGroups << GvCommonAction::Actions_file(1);
        loadActions(actionGroups);
        makeRecientFilesMenu();
        readRecientFiles();
        createCad(QStringLiteral("Any"), QString());
    }
    // The groups made in the constructor are deleted here, while the base part of the window still
    // exists.
    ~SiblingWindow() override { qDeleteAll(actionGroups); }
    // Runs a menu command by its text, without looking up the real menu entry. The action lives on
    // the stack, so its pointer is valid only during the call.
    void label(const QString& text)
    {
        QAction a(text);
        slot_commandfromMenu(&a);
    }
};

// Gives the document a triangular item so that it is not empty. With x0 = 2 the corners are (2,0),
// (3,0) and (3,1).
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
                // Return straight after the click, since it may close the box whose buttons are
                // being walked.
                b->click();
                return 0;
            }
    // Another kind of dialog, or a box without that button, is left unclicked and gets the same 0.
    return 0;
}

// Section -1 is the text after the last line break: "a\nb" gives "b". Without a message widget the
// result is empty.
QString lastLine()
{
    return GvMsg::ob ? GvMsg::ob->toPlainText().section(QLatin1Char('\n'), -1) : QString();
}

} // namespace

// Qt Test runs the private slots as tests, with initTestCase first. A slot ending in _data
// supplies the rows for its namesake and is not a test itself.
class TstDocumentWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Registered so that signal arguments of this pointer type can be stored in a QVariant, as
        // QSignalSpy does.
        qRegisterMetaType<GvSocketData*>();
        options::create();
        // The unsaved window title is expected to begin with this name.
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
};

void TstDocumentWindows::closingKeepsTheRefusingDocument()
{
    SiblingWindow w(7);
    w.createCad(QStringLiteral("Any"), QString());
    w.createCad(QStringLiteral("Any"), QString());
    QList<GvCAD2dApp*> docs = w.documents();
    QCOMPARE(docs.size(), 3);
    for (int i = 0; i < 3; ++i)
        addZone(docs.at(i), i);
    // A QPointer turns null if the document is deleted, so the later comparison cannot match a
    // dangling address.
    QPointer<GvCAD2dApp> second = docs.at(1);
    int asked = 0;
    // The second question is answered "do not exit", the others "do not save". With three
    // documents the second one asked about is the middle one, whichever end the window starts
    // from.
    DialogAnswers answers([&](QDialog* d) {
        ++asked;
        return clickButton(d, asked == 2 ? QStringLiteral("不退出") : QStringLiteral("不保存"));
    });
    QVERIFY(!w.close());
    // A refusal does not stop the round: the third document is still asked about and closed, which
    // leaves the middle one alone.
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
    QVERIFY(w.closeDocument(1, false));
    // Index 1 again: closing a moved b down into its place. b is closed last and therefore must
    // head the list.
    QVERIFY(w.closeDocument(1, false));
    const QList<QAction*> entries = w.recentFilesMenu()->actions();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.first()->text(), b);
    // The file menu ends: recent files, separator, its last entry, separator.
    QMenu* file = w.recentFilesMenu()->menuAction()->associatedObjects().isEmpty()
                      ? nullptr
                      : qobject_cast<QMenu*>(w.recentFilesMenu()->menuAction()->associatedObjects().first());
    QVERIFY(file);
    // The last four entries, compared one by one below.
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
    for (int id : {1, 2, 7}) {
        GvRecentFiles stored(1, QStringLiteral("RecientFiles"), QStringLiteral("recientFiles"));
        // Storage outlives the window, so it is emptied before each id. Otherwise a path stored in
        // an earlier round could be read back as this one's.
        stored.save();   // empty
        SiblingWindow w(id);
        addZone(w.currentDocument(), 0);
        QVERIFY(w.currentDocument()->save(path));
        // A second document, so that closing the first does not leave the window without one.
        w.createCad(QStringLiteral("Any"), QString());
        QVERIFY(w.closeDocument(0, false));
        w.saveRecientFiles();
        // A new object with the same arguments reads what was really stored, not the window's copy
        // in memory.
        GvRecentFiles again(1, QStringLiteral("RecientFiles"), QStringLiteral("recientFiles"));
        again.read();
        QCOMPARE(again.paths().size(), id == 7 ? 1 : 0);
    }
}

void TstDocumentWindows::unsavedTitle()
{
    SiblingWindow w(7);
    // An unsaved document has no path, so nothing follows the comma.
    QCOMPARE(w.windowTitle(), QStringLiteral("Terravex,"));
}

void TstDocumentWindows::onlyTabCannotClose()
{
    SiblingWindow w(7);
    DialogAnswers answers;
    w.slot_tabCloseRequested(0);
    QCOMPARE(DialogAnswers::texts(), QStringList{QStringLiteral("唯一文档不能关闭,")});
    QCOMPARE(w.documents().size(), 1);
}

void TstDocumentWindows::seepLoadWithoutResults()
{
    SiblingWindow w(7);
    w.label(QStringLiteral("渗透压力"));
    QCOMPARE(lastLine(), QStringLiteral("没有渗流场数据！"));
}

void TstDocumentWindows::repeatedMessageDropped()
{
    SiblingWindow w(7);
    QSignalSpy relayed(&w, &GvMainWindowWithSocket::sig_dataRecieved);
    GvSocketData m;
    // A word that is no known command, so the message is passed on through the signal.
    m.setCommand(QStringLiteral("varnholt_own_word"));
    m.setDataId(41);
    w.slot_dataRecieved(&m);
    w.slot_dataRecieved(&m);
    QCOMPARE(relayed.size(), 1);
    // The same object and command with a new id counts as a new message; the id alone makes the
    // difference.
    m.setDataId(42);
    w.slot_dataRecieved(&m);
    QCOMPARE(relayed.size(), 2);
    // A keep-alive is consumed, not relayed.
    m.setCommand(GvSocketCommand::Ping);
    // A fresh id, so that the unchanged count cannot come from the repeat check.
    m.setDataId(43);
    w.slot_dataRecieved(&m);
    QCOMPARE(relayed.size(), 2);
}

void TstDocumentWindows::meshReplyWithoutGeometry()
{
    SiblingWindow w(7);
    // The document gets a mesh first, to show that a bad reply leaves the existing one as it was.
    windowtest::twoTriangles(w.currentDocument()->getMesh());
    const int elements = w.currentDocument()->getMesh()->countOfEle();
    GvSocketData m;
    m.setCommand(GvSocketCommand::Mesh);
    // Code 0 takes the reply past the refusal branch, so the empty array itself must be what is
    // rejected.
    m.setCode(0);
    m.setDataId(5);
    m.addArray(QByteArray("zones"));
    m.addArray(QByteArray());
    w.slot_dataRecieved(&m);
    QCOMPARE(lastLine(), QStringLiteral("网格数据错误!"));
    QCOMPARE(w.currentDocument()->getMesh()->countOfEle(), elements);
    // A refusal shows the server's text.
    m.setDataId(6);
    // A nonzero code is a refusal. The id was changed too, or the message would be dropped as a
    // repeat.
    m.setCode(3);
    m.setMsg(QStringLiteral("区域数据太大"));
    w.slot_dataRecieved(&m);
    QCOMPARE(lastLine(), QStringLiteral("区域数据太大"));
}

void TstDocumentWindows::saveNameCleaned_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("saved");
    // The typed name "dam." ends in a dot and the suffix adds another; the run of dots shrinks to
    // one.
    QTest::newRow("typed name. plus suffix") << "/m/dam..gv8" << "/m/dam.gv8";
    QTest::newRow("plain") << "/m/dam.gv8" << "/m/dam.gv8";
    QTest::newRow("three dots") << "/m/dam...gv8" << "/m/dam.gv8";
}

void TstDocumentWindows::saveNameCleaned()
{
    QFETCH(QString, chosen);
    QFETCH(QString, saved);
    QCOMPARE(gvwindow::cleanSaveName(chosen), saved);
}

namespace {
// The hook is a plain function and cannot capture, so the test passes the path through this
// variable and sets it before the command runs.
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
    const auto old = gvwindow::setFileNameHook(&answerName);
    w.label(QStringLiteral("另存为"));
    // Restored before the checks, because a failing QVERIFY returns at once and would leave the
    // hook set for later tests.
    gvwindow::setFileNameHook(old);
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("dam.gv8"))));
    // The title shows the whole cleaned path, the tab just the base name.
    QCOMPARE(w.windowTitle(), dir.filePath(QStringLiteral("dam.gv8")));
    QCOMPARE(w.getTabWidget()->tabText(0), QStringLiteral("dam"));
}

void TstDocumentWindows::recentFilesKeepTwentyOne()
{
    QTemporaryDir dir;
    GvRecentFiles list(2, QStringLiteral("files"), QStringLiteral("recientfiles"));
    QStringList made;
    for (int i = 0; i < 30; ++i) {
        const QString path = dir.filePath(QStringLiteral("m%1.gv8").arg(i));
        QFile f(path);
        // The files must exist on disk, since reading the list drops missing ones.
        QVERIFY(f.open(QIODevice::WriteOnly));
        made << path;
        list.add(path);
    }
    list.add(made.at(3));   // opened again: first, once
    QCOMPARE(list.paths().first(), made.at(3));
    QCOMPARE(list.paths().count(made.at(3)), 1);
    list.save();
    QFile::remove(made.at(29));   // gone meanwhile: dropped when read
    GvRecentFiles next(2, QStringLiteral("files"), QStringLiteral("recientfiles"));
    next.read();
    QStringList expected{made.at(3)};
    // Twenty-one are kept: m3, then m29 down to m10. Without the deleted m29 there remain m3 and
    // m28 to m10, which is 1 + 19 = 20.
    for (int i = 28; expected.size() < 20; --i)
        if (i != 3)
            expected << made.at(i);
    QCOMPARE(next.paths(), expected);
}

GV_TEST_CLASS(TstDocumentWindows)
#include "tst_documentwindows.moc"
