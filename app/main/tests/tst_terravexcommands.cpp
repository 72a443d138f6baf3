// The menu labels and dock-page words of the main program's window,
// offscreen: every label reaches its operation (dialogs answered by the
// test, file dialogs through the window library's hook, help documents
// caught before they reach the desktop), the result words of the
// post-processing windows, meshing through the server, unknown texts.
#include "femstates.h"
#include "gvactiongroup.h"
#include "gvcad2dapp.h"
#include "gvcaditem.h"
#include "gvcaditems.h"
#include "gvcaditem31_contour.h"
#include "gvcaditemmaker.h"
#include "gvcaditemtools.h"
#include "gvdialoganswers.h"
#include "gvdockwidget.h"
#include "gvhostpaths.h"
#include "gvmaterial.h"
#include "gvmaterials.h"
#include "gvsession.h"
#include "gvsessiontoolbar.h"
#include "gvtcpsocket.h"
#include "femdb.h"
#include "femstatetableheads.h"
#include "gvtestregistry.h"
#include "gvwindowtools.h"
#include "options.h"
#include "propertydata.h"
#include "rwallfixture.h"
#include "terravexapp.h"
#include "terravexstart.h"
#include "timelinesetting.h"
#include "tst_damfixture.h"
#include "tst_makerfixture.h"
#include "tst_terravexfixture.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QToolBar>
#include <QMessageBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <optional>

using namespace apptest;

namespace {

// Labels and result texts are compared as whole strings, so the literals are decoded as UTF-8
// whatever the locale of the machine that runs the tests.
QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// The file dialogs of the windows: what they were asked and one answer.
struct FileDialogs {
    // One request as the hook received it. The tests count these records: an empty list means that
    // no file dialog was asked for.
    struct Ask {
        bool save;
        QString caption, folder, filter;
    };
    // Keeps the hook that was set before and clears the shared records, so nothing from an earlier
    // test row is counted here. The empty answer stands for a cancelled dialog until a test sets
    // another one.
    FileDialogs() { old = gvwindow::setFileNameHook(&hook); asks().clear(); answer() = QString(); }
    // Puts the earlier hook back, so the replacement lasts just as long as this object.
    ~FileDialogs() { gvwindow::setFileNameHook(old); }
    // Static, like answer(), because the hook is a plain function without an object to write into.
    // Two FileDialogs alive at once would therefore share one list and one answer.
    static QList<Ask>& asks()
    {
        static QList<Ask> a;
        return a;
    }
    static QString& answer()
    {
        static QString a;
        return a;
    }
    // Records the request before it answers, so a test can check caption and filter even when the
    // dialog counts as cancelled.
    static QString hook(bool save, const QString& caption, const QString& folder, const QString& filter)
    {
        asks() << Ask{save, caption, folder, filter};
        return answer();
    }
    gvwindow::FileNameHook old = nullptr;
};

// Takes the desktop's place for file URLs, so no document is ever opened.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Qt calls the handler by the slot's name, so `open` has to stay a slot that takes a QUrl.
    // Only the "file" scheme is redirected.
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    // In order of arrival; helpDocuments() compares the whole list, so a document opened twice
    // would fail as well.
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

// The modal dialogs a command ran, by class; text questions are answered
// with "A", every other dialog is cancelled.
struct ModalDialogs {
    // The handler notes the class of each dialog and returns the code the dialog ends with. A
    // QInputDialog that asks for a number is not in text mode and is rejected like the others,
    // which is what the 模型修复 row meets.
    ModalDialogs()
        : answers([this](QDialog* d) {
              classes << QString::fromLatin1(d->metaObject()->className());
              if (auto* input = qobject_cast<QInputDialog*>(d); input && input->inputMode() == QInputDialog::TextInput) {
                  // A text the dialog already proposes is kept and accepted as it is; only a blank
                  // one is replaced.
                  if (input->textValue().trimmed().isEmpty())
                      input->setTextValue(QStringLiteral("A"));
                  return int(QDialog::Accepted);
              }
              return int(QDialog::Rejected);
          })
    {
    }
    // Declared before `answers`, whose handler appends to it: members are built in this order and
    // destroyed in reverse, so the list exists for as long as the handler does.
    QStringList classes;
    DialogAnswers answers;
};

// Hands the slot an action of its own instead of looking one up in the menus, so texts that no
// menu carries can be tried too. The action lives on the stack and is gone when the call returns.
// The group title travels in the dynamic property "groupName".
void trigger(GvApplication& w, const QString& label, const QString& group = QString())
{
    QAction action(label);
    action.setProperty("groupName", group);
    w.slot_commandfromMenu(&action);
}

// Visible top-level windows of a class other than the main window; closed
// and deleted by closeLoose.
QList<QWidget*> looseWindows(const QString& className)
{
    // The class name has to match exactly, so a window of a derived class is not found under its
    // base's name. Hidden windows are passed over, since a dialog that was built but not shown
    // does not count as open.
    QList<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && QString::fromLatin1(w->metaObject()->className()) == className)
            found << w;
    return found;
}

// With a null `main` no window is spared. Menus are left alone, and so are windows with a parent,
// which go when their parent does.
void closeLoose(QWidget* main)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != main && w->isVisible() && !qobject_cast<QMenu*>(w) && w->isWindow() && w->parentWidget() == nullptr) {
            w->close();
            w->deleteLater();
        }
    // Deferred deletions normally wait for the event loop. Sending them here makes the windows
    // disappear before the next row looks for windows of the same class.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A document to work on: material "土" in a 10 x 5 m zone, and a line
// from (0, -8) to (10, -8) (scene) that is selected.
GvCadItem* prepare(GvCAD2dApp* doc)
{
    // The material is there before the zone that names it.
    doc->getMaterials()->AddMat(0, u("土"));
    doc->getMaterials()->matChanged();
    makertest::addZone(*doc, {QPointF(0, 0), QPointF(10, 0), QPointF(10, 5), QPointF(0, 5)}, u("土"), 0);
    // The y given here points up while the scene's points down, so 8 becomes -8 in the scene.
    GvCadItem* line = doc->AddLine(0, 8, 10, 8, Qt::black, false);
    // Clears first, then selects the line alone and tells the document, so that commands working
    // on the selection, such as copy, delete and text size, act on the line and leave the zone as
    // it is.
    doc->selection_clear();
    line->setSelected(true);
    doc->slot_selectionChanged();
    return line;
}

// Sand on a 4 x 2 grid over (0, 0) .. (4, 2) with the document's stress
// set ready for states.
femStates& stressGrid(GvCAD2dApp& doc)
{
    // Material and mesh come first, and the stress set is made for a document that already has
    // both. The 4 x 2 cells are the 8 elements, each 1 x 1 in size.
    makertest::sandMaterial(doc);
    makertest::quadGrid(*doc.getMesh(), 4, 2, 0, 4, 0, 2);
    return makertest::stressSet(doc);
}

} // namespace

// Drives windows by menu labels and dock-page words and checks the state they leave. Each test
// makes its own window through Started. A slot ending in _data fills the table for the slot of the
// same name, which QtTest then runs once per row, with cleanup() after each run.
class TstTerravexCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void menuLabels_data();
    void menuLabels();
    void unknownTextsDoNothing_data();
    void unknownTextsDoNothing();
    void fileDialogLabels_data();
    void fileDialogLabels();
    void scriptRunsOnTheDocument();
    void coordinatesWritten();
    void modelRepairQuestion();
    void helpDocuments_data();
    void helpDocuments();
    void manualNamesWhatTheWindowHas_data();
    void manualNamesWhatTheWindowHas();
    void retainingWallReport();
    void postRowsOnlyInPostWindows_data();
    void postRowsOnlyInPostWindows();
    void boundaryWords_data();
    void boundaryWords();
    void seepageResultWords_data();
    void seepageResultWords();
    void stressResultWords();
    void timeLinesInNewView();
    void meshMakeThroughTheServer();
};

void TstTerravexCommands::initTestCase()
{
    // Makes the pointer type known to Qt's meta-type system, which a signal needs to carry it
    // through a queued connection.
    qRegisterMetaType<GvSocketData*>();
    terravexstart::setIdentity(QCoreApplication::applicationFilePath());
    options::create();
}

// Runs after each row, also after one that failed and returned early. Windows left open there
// would otherwise be found by looseWindows() in the next row.
void TstTerravexCommands::cleanup()
{
    closeLoose(nullptr);
}

// expect: "draw T" an item of type T is being drawn; "pick I" the item
// pick I runs; "edge C" the edge pick of command C runs; "transform S K"
// command state S with K copies; "view V" the view state; "dock N" the dock
// page shows; "dialog C" a modal dialog of class C ran; "window C" a window
// of class C stands open; "log T" the message pane holds a line starting
// with T; "box T" a message box said T; "items N" the drawing holds N items;
// "height F" every text height but the zone's grew by F; "tabs N".
void TstTerravexCommands::menuLabels_data()
{
    QTest::addColumn<QString>("label");
    // A label triggered before the tested one, or the word "zoomin", which enlarges the view
    // instead of running a command. Empty means no preparation.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("expect");
    // The label doubles as the row's name in the test output. The expectation comes before the
    // preparation in the argument list because few rows need the latter, while the columns keep
    // the order label, before, expect.
    auto row = [](const char* label, const char* expect, const char* before = "") {
        QTest::newRow(label) << u(label) << u(before) << u(expect);
    };
    // File.
    row("新建", "tabs 2");
    row("复制到粘贴板", "clipboard");
    // prepare() leaves two items, the zone and the selected line. Copying and pasting adds one,
    // which makes 3. An undo from the prepared state leaves 1, and a redo after that undo brings
    // back 2.
    row("粘贴", "items 3", "复制到粘贴板");
    row("恢复删除或修改", "items 1");
    row("重做", "items 2", "恢复删除或修改");
    row("输出全部图形", "log 图形输出到:");
    row("输出图形(选择集)", "log 图形输出到:");
    row("退出", "closed");
    // View.
    row("移动视图", "view 2");
    row("缩放视图", "view 3");
    // The view is first enlarged fifty times, so that seeing the whole line afterwards is the work
    // of the command and not of the starting view.
    row("显示全部", "allseen", "zoomin");
    // Drawing.
    row("线段", "draw 1");
    row("多段线", "draw 4");
    row("四边形", "draw 8");
    row("圆", "draw 3");
    row("圆弧", "draw 2");
    row("抛物线", "draw 12");
    row("文字2点", "draw 0");
    row("文字1点", "draw 22");
    row("X尺寸", "draw 6");
    row("Y尺寸", "draw 7");
    row("尺寸", "draw 5");
    row("角度标注", "draw 15");
    row("标注高程", "draw 13");
    row("标尺", "draw 14");
    row("标注测点", "draw 95");
    // Text size.
    row("文字放大", "height 1.2");
    // The reverse of the enlargement: 1 / 1.2 = 0.833333. The rounding after six digits is far
    // below the relative tolerance of 1e-5 used in the check.
    row("文字缩小", "height 0.833333");
    row("字高统一到默认值", "height default");
    // Modify.
    row("移动", "transform 3 0");
    // A plain label and its copying twin reach the same command state; only the second number, 0
    // or 1, tells them apart.
    row("移动复制", "transform 3 1");
    row("镜像", "transform 4 0");
    row("镜像复制", "transform 4 1");
    row("旋转", "transform 5 0");
    row("旋转复制", "transform 5 1");
    row("缩放", "transform 6 0");
    row("缩放复制", "transform 6 1");
    row("延伸线条", "pick 1");
    row("修剪", "pick 2");
    row("断开", "edge 1");
    row("插入节点", "edge 2");
    row("格式刷", "pick 4");
    // The selected line goes and the zone stays, so one of the two items is left.
    row("删除", "items 1");
    // Model.
    row("矩形分区", "draw 11");
    row("多段线分区", "draw 10");
    row("圆分区", "draw 9");
    row("用线条围成分区", "pick 0");
    row("绘网格控制线", "draw 17");
    row("网格划分", "dock DockWidgetMesh2d");
    row("定义接触面", "dialog DialogContactDefine");
    // Seepage.
    row("固定水位边界", "dock DockWidgetSeepH");
    row("稳定渗流边界(多工况)", "dock DockWidgetSeepHH");
    row("水位随时间变化边界", "dock DockWidgetSeepHt");
    row("分布水头边界", "draw 23");
    row("渗透材料置换", "window GvTableDialog_MatShift");
    row("渐变区域_模型厚度", "draw 111");
    row("渐变区域_渗透系数", "draw 112");
    row("渐变区域_渗透系数(KxKy)", "draw 113");
    row("求解稳定渗流", "window DialogSeepSolv");
    row("求解非稳定渗流", "window DialogSeepSolv");
    // menuLabels() gives this row a solved dam instead of the zone and line, because the phreatic
    // line is drawn from seepage results. The row 渗流场后处理 below runs on the drawing without results
    // and expects the refusal.
    row("绘浸润线", "grown");
    row("渗流场后处理", "box 无渗流场数据,");
    row("渗流计算报告", "log 无渗流计算结果,");
    row("测压管数据", "window GvTreeDialog");
    // Loads.
    row("集中荷载", "draw 29");
    row("锚杆", "draw 24");
    row("分布荷载", "draw 21");
    row("竖向分布荷载", "draw 25");
    row("液体压力", "draw 26");
    // Slope stability.
    row("绘制浸润线", "draw 53");
    row("选择线条为浸润线", "pick 5");
    row("选择降雨浸润线", "pick 6");
    row("加筋", "draw 55");
    row("抗滑桩", "draw 56");
    row("软弱夹层标记", "draw 51");
    row("坝基高程", "draw 57");
    row("地震系数分布图", "draw 80");
    row("搜索范围", "draw 52");
    row("不搜索范围", "draw 58");
    row("任务列表", "dialog DialogSlopeJob");
    // Only the beginning of the message is given, since the path of the report follows it.
    row("稳定计算报告", "log 报告输出到:");
    // Stress.
    row("绘制梁", "draw 16");
    row("线条转换为梁", "pick 7");
    row("铰连接", "draw 39");
    row("位移边界", "draw 27");
    row("位移边界(点)", "draw 38");
    row("不透水边界(固结计算)", "draw 481");
    row("应力材料置换", "window GvTableDialog_MatShift");
    row("求解应力变形", "window Crisp90Form");
    row("应力变形后处理", "box 无应力位移数据,");
    // Retaining wall.
    row("一般挡土墙", "draw 49");
    // The prepared drawing holds no wall, so the expected answer is the refusal.
    // retainingWallReport() covers the run with a wall.
    row("挡土墙求解", "log 挡土墙求解:未见挡土墙!");
    // Tools and help.
    row("程序选项", "dialog optionDialog");
    row("标注材料名", "grown");
    row("模型检查", "dialog QMessageBox");
    row("绘制模型外边界", "grown");
    row("模型修复", "dialog QInputDialog");
    row("关于软件", "dialog DialogAbout");
    // Labels no menu carries.
    row("Laplace第I类边界(水平绕渗水位)", "draw 23");
    // Reachable here because trigger() builds the action itself and passes it straight to the
    // slot.
    row("法向弹性约束", "draw 28");
    row("挡土墙", "draw 50");
}

// Each row runs in four steps: prepare a document, run the optional first label, note the counts,
// then trigger the label and judge the outcome by the first word of `expect`. A new kind of
// expectation needs a branch below as well as a row above.
void TstTerravexCommands::menuLabels()
{
    QFETCH(QString, label);
    QFETCH(QString, before);
    QFETCH(QString, expect);
    Started s;
    TerravexApp& w = *s.window;
    GvCAD2dApp* doc = w.currentDocument();
    // The clipboard is static and outlives the window, so contents left by an earlier row would
    // satisfy the "clipboard" check without any copying.
    GvCAD2d::clipboard.clear();
    // The phreatic lines need seepage results, leaving wants an empty
    // document (nothing to save); every other row a zone and a line.
    GvCadItem* line = nullptr;
    if (label == u("绘浸润线"))
        QVERIFY(makertest::solvedDam(*doc));
    else if (label != u("退出"))
        line = prepare(doc);
    const double lineHeight = line ? line->getTextHeight() : 0;
    if (before == u("zoomin"))
        doc->scale(50, 50);
    else if (!before.isEmpty())
        trigger(w, before);
    // Taken after the preparing label has run, so items and messages that it produced are not
    // credited to the label under test.
    const int itemsBefore = int(doc->GvItems().size());
    const int logBefore = int(logLines().size());
    // The records start after the preparation too, so they hold what the tested label asked for
    // and nothing from `before`.
    FileDialogs files;
    ModalDialogs modal;
    trigger(w, label);

    // Splits at the first blank only, so the rest may hold blanks itself: "transform 3 1" gives
    // the kind "transform" and the argument "3 1", which its branch splits again into state 3 and
    // copies 1.
    const QString kind = expect.section(QLatin1Char(' '), 0, 0);
    const QString arg = expect.section(QLatin1Char(' '), 1);
    if (kind == u("draw")) {
        QCOMPARE(doc->getCommandState(), int(GvCAD2d::CommandDraw));
        // Checked before it is used, as a label that starts no drawing would leave a null pointer
        // for the next line.
        QVERIFY(doc->drawItem);
        QCOMPARE(doc->drawItem->GetType(), arg.toInt());
    } else if (kind == u("pick")) {
        QCOMPARE(doc->getCommandState(), int(GvCAD2dBase::CommandPickItems));
        QCOMPARE(doc->pick.id, arg.toInt());
    } else if (kind == u("edge")) {
        QCOMPARE(doc->getCommandState(), int(GvCAD2d::CommandPickEdges));
        QCOMPARE(doc->edgePick.command, arg.toInt());
    } else if (kind == u("transform")) {
        QCOMPARE(doc->getCommandState(), arg.section(QLatin1Char(' '), 0, 0).toInt());
        QCOMPARE(doc->transformCopies, arg.section(QLatin1Char(' '), 1, 1).toInt());
    } else if (kind == u("view")) {
        QCOMPARE(doc->getViewState(), arg.toInt());
    } else if (kind == u("dock")) {
        QVERIFY(w.getDockPage(arg));
        QVERIFY(!w.getDockPage(arg)->isHidden());
    } else if (kind == u("dialog")) {
        // Compares the whole list, so a second dialog after the expected one fails the row too.
        QCOMPARE(modal.classes, QStringList{arg});
    } else if (kind == u("window")) {
        QTRY_VERIFY_WITH_TIMEOUT(!looseWindows(arg).isEmpty(), 5000);
    } else if (kind == u("log")) {
        // The condition is evaluated again at each poll and reads the log afresh, since a report
        // can be finished after the command has returned. Skipping the first `logBefore` lines
        // keeps older messages from matching.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QStringList lines = logLines().mid(logBefore);
                return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(arg); });
            }(),
            30000);
    } else if (kind == u("box")) {
        QCOMPARE(DialogAnswers::texts(), QStringList{arg});
    } else if (kind == u("items")) {
        QCOMPARE(int(doc->GvItems().size()), arg.toInt());
    } else if (kind == u("grown")) {
        QVERIFY(int(doc->GvItems().size()) > itemsBefore);
    } else if (kind == u("clipboard")) {
        QVERIFY(!GvCAD2d::clipboard.isEmpty());
    } else if (kind == u("height")) {
        // The expected height is either the option's default or the height noted before the
        // command times the row's factor. With a height of 2 and "height 1.2", for example, 2.4 is
        // expected, give or take 0.000024.
        const double expected = arg == u("default") ? options::textHeight() : lineHeight * arg.toDouble();
        QVERIFY2(qAbs(line->getTextHeight() - expected) < 1e-5 * expected,
                 qPrintable(QStringLiteral("%1 != %2").arg(line->getTextHeight()).arg(expected)));
    } else if (kind == u("tabs")) {
        QCOMPARE(int(w.documents().size()), arg.toInt());
    } else if (kind == u("closed")) {
        QVERIFY(!w.isVisible());
    } else if (kind == u("allseen")) {
        // The viewport's corners mapped into the scene give the visible area; the line's whole
        // bounding rectangle has to lie within it, so a partly visible line does not pass.
        const QRectF seen = doc->mapToScene(doc->viewport()->rect()).boundingRect();
        QVERIFY(seen.contains(line->sceneBoundingRect()));
    } else {
        // A misspelt kind fails the row, where falling through would let it pass unchecked.
        QFAIL(qPrintable(QStringLiteral("unknown expectation ") + expect));
    }
    // A row opens no file dialog unless it is one of the file rows.
    QVERIFY(files.asks().isEmpty());
    // Closes what the command opened but spares the main window, which `s` still holds.
    closeLoose(&w);
}

void TstTerravexCommands::unknownTextsDoNothing_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("group");
    QTest::newRow("unknown text") << u("画一只鸟") << QString();
    // Differs from the label that draws item type 1 in menuLabels() by the blank alone: labels
    // have to match to the character, and this row and the next keep trimming and case folding out
    // of the lookup.
    QTest::newRow("label with a blank after it") << u("线段 ") << QString();
    QTest::newRow("label in another case") << u("Laplace第i类边界(水平绕渗水位)") << QString();
    // The text is empty and the group is named, so the group's title alone must not start
    // anything.
    QTest::newRow("action without text in a group") << QString() << u("绘图(&D)");
}

void TstTerravexCommands::unknownTextsDoNothing()
{
    QFETCH(QString, label);
    QFETCH(QString, group);
    Started s;
    TerravexApp& w = *s.window;
    GvCAD2dApp* doc = w.currentDocument();
    prepare(doc);
    // The whole log is kept and compared afterwards, so an unknown text may not even leave a
    // message.
    const QStringList log = logLines();
    FileDialogs files;
    ModalDialogs modal;
    trigger(w, label, group);
    QCOMPARE(doc->getCommandState(), 0);
    QCOMPARE(doc->getViewState(), 0);
    // Still the zone and the line from prepare().
    QCOMPARE(int(doc->GvItems().size()), 2);
    QCOMPARE(int(w.documents().size()), 1);
    QCOMPARE(logLines(), log);
    QVERIFY(modal.classes.isEmpty());
    QVERIFY(files.asks().isEmpty());
    // The dock-page words alike.
    w.slot_commandfromDockPage(label + u(",1,2"));
    // With arguments behind it the text has the form of a dock-page word, for instance "画一只鸟,1,2".
    // In the row without text the word begins with the comma, and it has to be ignored as well.
    QCOMPARE(doc->getCommandState(), 0);
    QCOMPARE(int(doc->GvItems().size()), 2);
    QVERIFY(modal.classes.isEmpty());
}

void TstTerravexCommands::fileDialogLabels_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("filter");
    QTest::newRow("open") << u("打开") << false << u("打开Terravex文档") << u("varnholt file (*.gv8 *.gvd8)");
    QTest::newRow("dxf") << u("导入dxf文档") << false << u("打开AutoCAD DXF") << u("AutoCAD(2000,2002) DXF File(*.dxf)");
    QTest::newRow("script") << u("运行脚本文件") << false << u("打开脚本文件") << u("Terravex脚本文件 (*.scp)");
    QTest::newRow("coordinates") << u("输出图形坐标") << true << u("输出为:") << u("text files(*.txt)");
    // An empty caption or filter means that the test does not compare it. The document has no path
    // yet, so plain saving has to ask for one just as saving under another name does.
    QTest::newRow("save never saved") << u("保存") << true << QString() << QString();
    QTest::newRow("save as") << u("另存为") << true << QString() << QString();
}

void TstTerravexCommands::fileDialogLabels()
{
    QFETCH(QString, label);
    QFETCH(bool, save);
    QFETCH(QString, caption);
    QFETCH(QString, filter);
    Started s;
    TerravexApp& w = *s.window;
    prepare(w.currentDocument());
    FileDialogs files;
    DialogAnswers answers;
    trigger(w, label);
    // Exactly one request: a command that asks again after the cancelled dialog would fail here.
    QCOMPARE(files.asks().size(), 1);
    QCOMPARE(files.asks().first().save, save);
    if (!caption.isEmpty())
        QCOMPARE(files.asks().first().caption, caption);
    if (!filter.isEmpty())
        QCOMPARE(files.asks().first().filter, filter);
    // Cancelled: nothing opened, nothing written.
    QCOMPARE(int(w.documents().size()), 1);
    // A cancelled save must not give the document a path, or the next save would go there without
    // asking.
    QVERIFY(w.currentDocument()->getFilePath().isEmpty());
}

void TstTerravexCommands::scriptRunsOnTheDocument()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u("two.scp"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("*mat 0 sand\n*mat 1 clay\n");
    // Closing writes out the buffered text, so the script is complete on disk when the command
    // reads it.
    file.close();

    Started s;
    TerravexApp& w = *s.window;
    // Constructed before the answer is set, because the constructor resets the answer to empty.
    FileDialogs files;
    FileDialogs::answer() = path;
    trigger(w, u("运行脚本文件"));
    // The names are compared in order: index 0 is sand and index 1 is clay, as the two script
    // lines number them.
    QCOMPARE(w.currentDocument()->getMaterials()->getMatNames(), (QList<QString>{u("sand"), u("clay")}));

    // A cancelled dialog still reaches the runner, which says so.
    FileDialogs::answer() = QString();
    trigger(w, u("运行脚本文件"));
    QVERIFY(logLines().contains(u("文件不存在,")));
    // The two materials of the first run are still there and no third has been added.
    QCOMPARE(w.currentDocument()->getMaterials()->count(), 2);
}

void TstTerravexCommands::coordinatesWritten()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u("coordinates.txt"));
    Started s;
    TerravexApp& w = *s.window;
    prepare(w.currentDocument());
    FileDialogs files;
    FileDialogs::answer() = path;
    trigger(w, u("输出图形坐标"));
    // Opened right after the command returns, with no waiting: the text has to be written in full
    // by then.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The material and both items are listed.
    QVERIFY(text.count('\n') >= 3);
}

void TstTerravexCommands::modelRepairQuestion()
{
    Started s;
    TerravexApp& w = *s.window;
    GvCAD2dApp* doc = w.currentDocument();
    prepare(doc);
    // A zone tolerance whose fivefold lies below the dialog's minimum.
    const QVariant old = options::getOption_cad(u("分区容差(m,>1e-5)"));
    // Five times 1e-7 is 5e-7, which is below the minimum of 1e-5, so the dialog has to propose
    // 0.00001 instead of the fivefold value.
    options::setOption_cad(u("分区容差(m,>1e-5)"), 1e-7);
    QString title, labelText;
    double value = 0, low = 0, high = 0;
    int decimals = 0;
    // Reads all values while the dialog is open and then rejects it, so the repair itself does not
    // run. The checks follow later, outside the handler.
    DialogAnswers answers([&](QDialog* d) {
        auto* input = qobject_cast<QInputDialog*>(d);
        if (!input)
            return int(QDialog::Rejected);
        title = input->windowTitle();
        labelText = input->labelText();
        value = input->doubleValue();
        low = input->doubleMinimum();
        high = input->doubleMaximum();
        decimals = input->doubleDecimals();
        return int(QDialog::Rejected);
    });
    QList<int> all;
    // The drawing in serialised form, taken before the command; the comparison at the end shows
    // that cancelling changed nothing in it.
    const QByteArray drawing = doc->toByteArray(all);
    trigger(w, u("模型修复"));
    // Put back before the first check, because a failing QCOMPARE leaves the function at once and
    // the tiny tolerance would then stay in force for the tests that follow.
    options::setOption_cad(u("分区容差(m,>1e-5)"), old);
    QCOMPARE(title, u("输入容差"));
    QCOMPARE(value, 0.00001);
    QCOMPARE(low, 0.00001);
    QCOMPARE(high, 100.0);
    QCOMPARE(decimals, 6);
    const QStringList lines = labelText.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 8);
    QCOMPARE(lines.first(), u("说明:"));
    QVERIFY(lines.at(1).startsWith(u(" 1 距离小于此容差的微小缝隙和重迭将被自动合并,")));
    QVERIFY(lines.at(5).startsWith(u(" 5 此操作可以返回(undo);")));
    for (int i = 2; i <= 5; ++i)
        QCOMPARE(lines.at(i).size(), lines.at(1).size());
    QVERIFY(lines.at(6).isEmpty());
    QCOMPARE(lines.at(7), u("容差="));
    // Cancelled: the drawing is as it was.
    QCOMPARE(doc->toByteArray(all), drawing);
}

void TstTerravexCommands::helpDocuments_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("viewer");      // the desktop has a viewer for it
    QTest::addColumn<bool>("installed");   // the document is in the program folder
    QTest::addColumn<QString>("box");      // the box's text begins so; empty: no box
    QTest::newRow("manual") << u("稳定计算帮助文档") << u("Terravex7_man.pdf") << true << true << QString();
    QTest::newRow("cut-off walls") << u("专题资料:防渗墙应力变形分析") << u("Terravex7.7_SeepProfWall.pdf") << true
                                   << true << QString();
    // No UrlCatcher is made for this row, so nothing takes the file URL in the desktop's place and
    // the box has to report it.
    QTest::newRow("no viewer") << u("稳定计算帮助文档") << u("Terravex7_man.pdf") << false << true
                               << u("没有找到打开PDF文件的程序");
    QTest::newRow("document missing") << u("专题资料:防渗墙应力变形分析") << u("Terravex7.7_SeepProfWall.pdf") << true
                                      << false << u("帮助文档不存在:");
}

// The help labels open the typeset documents with the desktop's viewer; a
// missing viewer or document is said in a box naming the file.
void TstTerravexCommands::helpDocuments()
{
    QFETCH(QString, label);
    QFETCH(QString, file);
    QFETCH(bool, viewer);
    QFETCH(bool, installed);
    QFETCH(QString, box);
    Started s;
    QTemporaryDir empty;
    // Kept to be put back at the end, since the row with the missing document points the program
    // folder at an empty one.
    const QByteArray programDir = qgetenv("TERRAVEX_PROGRAM_DIR");
    if (!installed)
        qputenv("TERRAVEX_PROGRAM_DIR", empty.path().toLocal8Bit());
    // Worked out after the variable may have been changed, so the URL and the box text are
    // compared with the folder that holds for this row.
    const QString path = QDir(GvHostPaths::programRoot()).filePath(u("help/") + file);
    {
        // Built only in the rows that have a viewer; std::optional creates it in place, as a
        // QObject cannot be copied. The inner block ends both the catcher and the dialog answers
        // before the environment is put back.
        std::optional<UrlCatcher> desktop;
        if (viewer)
            desktop.emplace();
        DialogAnswers answers(DialogAnswers::boxesOk());
        trigger(*s.window, label);
        // With a viewer and the document present exactly one URL arrives. When the document is
        // missing the list has to stay empty, so the command must look for the file before it
        // calls the viewer.
        if (desktop)
            QCOMPARE(desktop->urls, installed ? QList<QUrl>{QUrl::fromLocalFile(path)} : QList<QUrl>{});
        if (box.isEmpty()) {
            QCOMPARE(DialogAnswers::texts(), QStringList());
        } else {
            QCOMPARE(DialogAnswers::texts().size(), 1);
            QVERIFY2(DialogAnswers::texts().first().startsWith(box), qPrintable(DialogAnswers::texts().first()));
            // The path is shown with the platform's own separators and stands at the very end of
            // the text.
            QVERIFY2(DialogAnswers::texts().first().endsWith(QDir::toNativeSeparators(path)),
                     qPrintable(DialogAnswers::texts().first()));
        }
    }
    qputenv("TERRAVEX_PROGRAM_DIR", programDir);
    // The document the build typeset is there.
    if (installed)
        QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
}

void TstTerravexCommands::manualNamesWhatTheWindowHas_data()
{
    QTest::addColumn<QString>("document");
    // Whole matches as they stand in the document, quotation marks included, because they are
    // compared with the text the pattern captured.
    QTest::addColumn<QStringList>("unshown");
    // The retaining-wall menu belongs to the structure stage, which no
    // stage box offers: the manual's way to it is known to be missing.
    QTest::newRow("user manual") << u("Terravex7_man.md") << QStringList{u("“挡土墙 > 一般挡土墙”")};
    QTest::newRow("cut-off walls") << u("Terravex7.7_SeepProfWall.md") << QStringList{};
}

// Every "menu > entry" and every "bar"工具条上的"entry" of a help document
// names a menu or tool bar that the main window shows in one of its
// stages, holding that entry; `unshown` lists the known exceptions.
void TstTerravexCommands::manualNamesWhatTheWindowHas()
{
    QFETCH(QString, document);
    QFETCH(QStringList, unshown);
    // The macro is a string literal that is joined to the "/" at compile time. The test reads the
    // document's Markdown source, not the typeset PDF that the help labels open.
    QFile file(QStringLiteral(GV_HELP_SOURCE_DIR "/") + document);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());

    // 1. Menus and tool bars of every stage, by title without its "(&X)".
    auto bare = [](QString title) { return title.remove(QRegularExpression(QStringLiteral("\\(&.\\)"))).remove('&'); };
    // Entries are gathered under the bare title over all stages, so a menu that exists in several
    // stages has the union of its entries.
    QHash<QString, QSet<QString>> menus, bars;
    // A std::function, so that it can call itself for submenus. Entries of a submenu go into the
    // set of the top menu, which lets "menu > entry" name an entry at any depth.
    std::function<void(QMenu*, QSet<QString>&)> entries = [&](QMenu* menu, QSet<QString>& into) {
        for (QAction* a : menu->actions()) {
            into << a->text();
            if (a->menu())
                entries(a->menu(), into);
        }
    };
    Started s;
    GvSession* stages = s.window->session();
    QVERIFY(stages && stages->toolbar());
    for (const QString& stage : stages->toolbar()->sessionNames()) {
        // The stage has to be switched before its menus and tool bars are read, since both are
        // taken from what the window holds at that moment.
        stages->showSession(stage);
        for (QAction* a : s.window->menuBar()->actions())
            if (a->menu())
                entries(a->menu(), menus[bare(a->menu()->title())]);
        // findChildren() also returns tool bars that are not placed in the window; those have no
        // tool bar area and are left out, because a reader of the manual would not see them.
        for (QToolBar* bar : s.window->findChildren<QToolBar*>())
            if (s.window->toolBarArea(bar) != Qt::NoToolBarArea)
                for (QAction* a : bar->actions())
                    bars[bare(bar->windowTitle())] << a->text();
    }

    // 2. What the document names, in quotes or as the first cell of a
    //    table row; "a / b" names two entries.
    int named = 0;
    QStringList missing;
    // Two alternatives: groups 1 and 2 catch a quoted mention, groups 3 and 4 the first cell of a
    // table row. The multiline option lets ^ match at the start of each line and not just at the
    // start of the document.
    const QRegularExpression menuEntry(u("“([^”>]+) > ([^”]+)”|^\\| ([^|>]+) > ([^|]+) \\|"),
                                       QRegularExpression::MultilineOption);
    for (auto m = menuEntry.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch hit = m.next();
        // A group that took no part in the match starts at -1, which tells the two alternatives
        // apart. “挡土墙 > 一般挡土墙” fills groups 1 and 2, so the menu is 挡土墙 and the entry 一般挡土墙.
        const bool quoted = hit.capturedStart(1) >= 0;
        const QString menu = hit.captured(quoted ? 1 : 3);
        for (const QString& entry : hit.captured(quoted ? 2 : 4).split(u(" / "))) {
            // An unknown menu yields an empty set, so its entries count as missing. The whole
            // match is noted once for each missing entry of an "a / b" mention.
            if (!menus.value(menu).contains(entry))
                missing << hit.captured(0);
            ++named;
        }
    }
    const QRegularExpression barEntry(u("“([^”]+)”工具条上的“([^”]+)”"));
    for (auto m = barEntry.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch hit = m.next();
        if (!bars.value(hit.captured(1)).contains(hit.captured(2)))
            missing << hit.captured(0);
        ++named;
    }
    // Without this a pattern that matches nothing would leave `missing` empty and let the manual
    // without exceptions pass.
    QVERIFY(named > 0);
    // An exact comparison in document order: a new missing entry fails, and so does a listed
    // exception that the window has meanwhile begun to show. The list then has to be shortened.
    QCOMPARE(missing, unshown);
}

void TstTerravexCommands::retainingWallReport()
{
    Started s;
    TerravexApp& w = *s.window;
    GvCAD2dApp* doc = w.currentDocument();
    // A 3 m wide, 6 m high concrete wall with earth pressure on its back.
    rwalltest::concrete(*doc, 24);
    rwalltest::addWall(*doc, u("混凝土"));
    rwalltest::addBackfill(*doc);

    const QString report = QDir(doc->getWorkDir()).filePath(u("RWall.rtf"));
    // A report left by an earlier run would satisfy the size check below, so it is removed first.
    QFile::remove(report);
    trigger(w, u("挡土墙求解"));
    // The message may name the path with native or with Qt's separators; either form is accepted.
    // The wait covers a report that is finished after the command has returned.
    QTRY_VERIFY_WITH_TIMEOUT(logLines().contains(u("报告输出到:") + QDir::toNativeSeparators(report))
                                 || logLines().contains(u("报告输出到:") + report),
                             30000);
    QVERIFY(QFileInfo(report).size() > 0);
}

void TstTerravexCommands::postRowsOnlyInPostWindows_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("dialogTitle");
    // Type 1 is a window on the seepage results, type 2 one on the stress results. A row names
    // either the dock page that has to show or the title of the dialog that has to open, and
    // leaves the other empty.
    QTest::newRow("contours, seepage") << u("等值线图") << 1 << u("DockWidgetPostContour") << QString();
    QTest::newRow("vectors, seepage") << u("矢量图") << 1 << u("DockWidgetPostArrowField") << QString();
    QTest::newRow("vectors, stress") << u("矢量图") << 2 << u("DockWidgetPostArrowField") << QString();
    QTest::newRow("forces") << u("内力图") << 2 << u("DockWidgetPostMNQ") << QString();
    QTest::newRow("deformation") << u("变形图") << 2 << u("DockWidgetPostDeform") << QString();
    QTest::newRow("time lines") << u("时程线") << 2 << u("dock_PostTimeLine") << QString();
    QTest::newRow("materials, seepage") << u("选择部分材料(渗流)") << 1 << QString() << u("选择部分材料(渗流)");
    QTest::newRow("materials, stress") << u("选择部分材料") << 2 << QString() << u("选择部分材料(应力变形)");
}

void TstTerravexCommands::postRowsOnlyInPostWindows()
{
    QFETCH(QString, label);
    QFETCH(int, type);
    QFETCH(QString, page);
    QFETCH(QString, dialogTitle);
    Started s;
    TerravexApp& w = *s.window;
    GvCAD2dApp* doc = w.currentDocument();
    makertest::sandMaterial(*doc);
    makertest::quadGrid(*doc->getMesh(), 4, 2, 0, 4, 0, 2);
    femStates& seep = *doc->getSeepStates();
    // The table head comes before the state, which is laid out with these columns. The single
    // state holds a head falling from 5 at x = 0 to 1 at x = 4.
    seep.setNodeTableHead(femStateTableHeads::Seep2d_Node());
    makertest::addNodeState(seep, u("工况1"), {[](double x, double) { return 5 - x; }});
    femStates& stress = makertest::stressSet(*doc);
    stress.addState(u("step 0"), 0, 5);
    // One flag for the one material. Both sets start with the same value, so a change in the wrong
    // set shows up at the end.
    const QList<bool> flags{true};
    seep.setMatFlags(flags);
    stress.setMatFlags(flags);

    // The main form: nothing.
    trigger(w, label);
    QVERIFY(w.getDockPage(u("DockWidgetPostContour"))->isHidden());
    QVERIFY(looseWindows(u("GvTableDialog_PostMatSelect")).isEmpty());

    // A post-processing window, before it has drawn anything.
    GvApplication* post = w.makePostWindow(type);
    QVERIFY(post);
    // Closes the first view until none is left; the others move up to index 0 each time.
    while (!post->documents().isEmpty())
        post->closeDocument(0, false);
    // Hidden beforehand, so a page that shows after the trigger was brought up by the label.
    post->HideDockPage();
    trigger(*post, label);
    if (!page.isEmpty()) {
        QVERIFY(post->getDockPage(page));
        QVERIFY(!post->getDockPage(page)->isHidden());
    } else {
        const QList<QWidget*> dialogs = looseWindows(u("GvTableDialog_PostMatSelect"));
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs.first()->windowTitle(), dialogTitle);
        QVERIFY(dialogs.first()->isModal());
        // None ticked and accepted: the set of the window's kind shows no material.
        QVERIFY(QMetaObject::invokeMethod(dialogs.first(), "on_pushButtonAllNot_clicked"));
        // The slots are invoked by name, so renaming one makes this check fail at run time and not
        // at compile time.
        QVERIFY(QMetaObject::invokeMethod(dialogs.first(), "on_buttonBox_accepted"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // In a window of type 1 the seepage set turns to false and the stress set keeps true; in a
        // window of type 2 it is the other way round.
        QCOMPARE((type == 1 ? seep : stress).getMatFlags(), QList<bool>{false});
        QCOMPARE((type == 1 ? stress : seep).getMatFlags(), QList<bool>{true});
    }
    // The mesh and boundary words want a view: none here, nothing happens.
    post->slot_commandfromDockPage(u("meshClear"));
    post->slot_commandfromDockPage(u("drawSeepH,3"));
    // The 4 x 2 elements are all still there: clearing the mesh from a results window without a
    // view must not reach the model's own mesh.
    QCOMPARE(doc->getMesh()->countOfEle(), 8);
    QVERIFY(post->documents().isEmpty());
    post->close();
}

void TstTerravexCommands::boundaryWords_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("type");
    QTest::newRow("head") << u("drawSeepH,12.5") << 18;
    QTest::newRow("seepage face") << u("drawSeepP") << 20;
    QTest::newRow("head over time") << u("drawSeepHt,0,10,24,8") << 19;
    QTest::newRow("heads of several cases") << u("drawSeepHH,10,9") << 30;
}

// Checks that the word, with or without numbers after its comma, starts the drawing of an item of
// the right type. No points are given, so the drawing is not completed here.
void TstTerravexCommands::boundaryWords()
{
    QFETCH(QString, command);
    QFETCH(int, type);
    Started s;
    GvCAD2dApp* doc = s.window->currentDocument();
    s.window->slot_commandfromDockPage(command);
    QCOMPARE(doc->getCommandState(), int(GvCAD2d::CommandDraw));
    QVERIFY(doc->drawItem);
    QCOMPARE(doc->drawItem->GetType(), type);
}

void TstTerravexCommands::seepageResultWords_data()
{
    QTest::addColumn<QString>("command");
    // 1 when the word itself has to open the view, 0 when the test opens one beforehand. A title
    // is given only in the first case and is made of the name in the word and the step, as in
    // "流速矢量图,step=0".
    QTest::addColumn<int>("tabs");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("itemType");
    // The view of the window's first drawing is made by the first word.
    QTest::newRow("velocity arrows in a new view") << u("drawArrowField,0,1,流速矢量图,0") << 1 << u("流速矢量图,step=0") << 32;
    // Flag 0 draws into the current view. As there is none in this row, a view has to be opened
    // just as with flag 1.
    QTest::newRow("arrows, no view yet, flag 0") << u("drawArrowField,0,0,渗流力矢量图,0") << 1 << u("渗流力矢量图,step=0") << 32;
    QTest::newRow("contour line at a point") << u("PostContourAtPoint,0,水头(m),20,-4,0") << 0 << QString() << 31;
    QTest::newRow("stream line") << u("PostStreamLine,0,2,-1") << 0 << QString() << 4;
    QTest::newRow("point value") << u("PostPointValue,0,水头(m),20,-4,0") << 0 << QString() << 35;
    QTest::newRow("section values") << u("pickforAddSectionValue,0,水头(m),2,-1,38,-1,0") << 0 << QString() << 36;
}

void TstTerravexCommands::seepageResultWords()
{
    QFETCH(QString, command);
    QFETCH(int, tabs);
    QFETCH(QString, title);
    QFETCH(int, itemType);
    Started s;
    TerravexApp& w = *s.window;
    GvCAD2dApp* doc = w.currentDocument();
    QVERIFY(makertest::solvedDam(*doc));
    GvApplication* post = w.makePostWindow(1);
    QVERIFY(post);
    // Starts from a window without views, so the count below shows what the word, or the test
    // itself, has opened.
    while (!post->documents().isEmpty())
        post->closeDocument(0, false);
    // The point words need a view; a contour line joins the contour plot
    // of its variable.
    GvCadItem* contour = nullptr;
    QByteArray contourBefore;
    if (tabs == 0) {
        post->createcad(u("view"));
        // Only the contour row needs a plot to join. Its bytes are noted after it has been added
        // to the view, and a difference after the word shows that the line went into this item.
        if (itemType == 31) {
            contour = GvCadItemMaker::makeContourItem(post->currentDocument(), 0, 0, u("水头(m)"));
            post->currentDocument()->addItem(contour, true);
            contourBefore = GvCAD2d::itemstoByteArray({contour});
        }
    }
    post->slot_commandfromDockPage(command);
    if (contour)
        QVERIFY(GvCAD2d::itemstoByteArray({contour}) != contourBefore);
    QVERIFY(post->currentDocument());
    // One view in either case: made by the word in the first two rows, and by the test in the
    // others, where the word must not open a second.
    QCOMPARE(int(post->documents().size()), 1);
    if (!title.isEmpty())
        QCOMPARE(post->getTabWidget()->tabText(0), title);
    QVERIFY(!post->currentDocument()->MeshIsVisible());
    QVERIFY2(!post->currentDocument()->GvItems(itemType).isEmpty(), qPrintable(command));
    // The words that begin with "Post" also have to leave the sixth snap state at 0. The
    // comparison is case sensitive, so the draw and pick words skip this check.
    if (command.startsWith(u("Post"))) {
        int snaps[6] = {};
        post->currentDocument()->getSnapState(snaps);
        QCOMPARE(snaps[5], 0);
    }
    post->close();
}

void TstTerravexCommands::stressResultWords()
{
    Started s;
    TerravexApp& w = *s.window;
    GvCAD2dApp* doc = w.currentDocument();
    femStates& stress = stressGrid(*doc);
    stress.addState(u("step 0"), 0, 5);
    stress.addState(u("step 1"), 0, 5);
    GvApplication* post = w.makePostWindow(2);
    QVERIFY(post);
    QTabWidget* tabs = post->getTabWidget();
    // A stress window starts without a view, which the first word below relies on.
    QCOMPARE(int(post->documents().size()), 0);

    // Without a view flag 0 opens one; with a view it draws into it; flag
    // 1 opens a new one titled first.
    post->slot_commandfromDockPage(u("drawMNQ,1,0,弯矩图"));
    QCOMPARE(int(post->documents().size()), 1);
    QCOMPARE(tabs->tabText(0), u("弯矩图,step=1"));
    post->slot_commandfromDockPage(u("drawMNQ,1,0,弯矩图"));
    // The second word with flag 0 reuses the view, so the count stays at 1; the third with flag 1
    // raises it to 2, and the new view becomes the second tab.
    QCOMPARE(int(post->documents().size()), 1);
    post->slot_commandfromDockPage(u("drawMNQ,1,1,轴力图"));
    QCOMPARE(int(post->documents().size()), 2);
    QCOMPARE(tabs->tabText(1), u("轴力图,step=1"));

    // Total displacements with "全量变形图", increments with any other name.
    post->slot_commandfromDockPage(u("drawDeform,1,0,全量变形图,100"));
    GvCAD2dApp* view = post->currentDocument();
    // The first field of the word, the step, ends up here, and the last one, 100, becomes the
    // scale.
    QCOMPARE(view->deformedState, 1);
    QCOMPARE(view->deformScale, 100.0);
    QVERIFY(!view->deformIncrements);
    QVERIFY(view->deformedMeshVisible);
    QVERIFY(!view->MeshIsVisible());
    // Flag 0 again, so the word changes the same view and `view` stays the one to look at: step 0,
    // scale 20, and increments in place of totals.
    post->slot_commandfromDockPage(u("drawDeform,0,0,增量变形图,20"));
    QVERIFY(view->deformIncrements);
    QCOMPARE(view->deformedState, 0);
    QCOMPARE(view->deformScale, 20.0);

    // The force across a band of elements starts its pick.
    post->slot_commandfromDockPage(u("drawMNQ2d,1,0,弯矩图,5"));
    // Nothing is drawn yet; the document waits for elements to be picked. The pick carries the
    // word's fields along until then: the name 弯矩图, the step 1 and the last number 5.
    QCOMPARE(view->getCommandState(), int(GvCAD2dBase::CommandPickItems));
    QCOMPARE(view->pick.id, 8);
    QCOMPARE(view->pick.text, u("弯矩图"));
    QCOMPARE(view->pick.value, 1);
    QCOMPARE(view->pick.value2, 5);

    post->close();
}

void TstTerravexCommands::timeLinesInNewView()
{
    Started s;
    TerravexApp& w = *s.window;
    GvCAD2dApp* doc = w.currentDocument();
    femStates& stress = stressGrid(*doc);
    // Looked up by the column's heading, so the test does not depend on where the column stands in
    // the table.
    const int ux = stress.findNodeVarIndex(u("x位移(m)"));
    // Three states at the times 0, 2 and 4 days. The displacement is (k + 1) times x, so at x = 2
    // it runs through 2, 4 and 6 and the line has a distinct value at each step.
    for (int k = 0; k < 3; ++k) {
        stress.addState(u("step %1,Time=%2(d)").arg(k).arg(2 * k), 0, 5);
        for (int n = 0; n < stress.last()->getNumofNode(); ++n)
            stress.last()->set1NodeValue(ux, n, (k + 1) * doc->getMesh()->get1x(n));
    }
    // The measuring point whose course is drawn. (2, 1) is a corner of the unit cells of the grid,
    // so the values there are the nodal ones set above.
    GvCadItem* point = GvCadItems::newItem(95, u("A"));
    const QList<QPointF> at{QPointF(2, 1)};
    point->SetNodes(&at, -1);
    doc->addItem(point, true);
    GvApplication* post = w.makePostWindow(2);
    QVERIFY(post);
    // Counted rather than assumed to be zero, so the check holds whether or not the window opened
    // a view of its own.
    const int before = int(post->documents().size());
    TimeLineSetting setting;
    setting.newGraph = true;
    setting.varName = u("x位移(m)");
    setting.fromStep = 0;
    setting.toStep = 2;
    setting.sttsKind = 2;
    post->slot_postDrawTimeLine(&setting);
    QCOMPARE(int(post->documents().size()), before + 1);
    QTabWidget* tabs = post->getTabWidget();
    // The new view is the last tab, and its title names the variable and the range from fromStep
    // to toStep.
    QCOMPARE(tabs->tabText(tabs->count() - 1), u("x位移(m)时程线,step=0-2"));
    QVERIFY(!post->currentDocument()->MeshIsVisible());
    QCOMPARE(post->currentDocument()->GvItems(94).size(), 1);

    // The main form draws no time lines.
    const int mainItems = int(doc->GvItems().size());
    // The same setting as before, so the only difference is the window it is sent to.
    w.slot_postDrawTimeLine(&setting);
    QCOMPARE(int(doc->GvItems().size()), mainItems);
    post->close();
}

void TstTerravexCommands::meshMakeThroughTheServer()
{
    // Declared before the window's holder, so it is destroyed after it and the server outlives the
    // window that talks to it.
    ServerProcess server;
    QVERIFY(server.listening);
    GvTcpSocket::readServer();
    Started s;
    TerravexApp& w = *s.window;
    GvCAD2dApp* doc = w.currentDocument();
    doc->getMaterials()->AddMat(0, u("土"));
    doc->getMaterials()->matChanged();
    makertest::addZone(*doc, {QPointF(0, 0), QPointF(10, 0), QPointF(10, 5), QPointF(0, 5)}, u("土"), 0);
    // The mesh request goes to the server, so the word is sent only once the connection stands.
    QTRY_VERIFY_WITH_TIMEOUT(w.socket()->state() == QAbstractSocket::ConnectedState, 20000);
    w.slot_commandfromDockPage(u("meshMake,1,0"));
    // The word returns before the mesh has come back, so the test polls. The bound of 20 asks for
    // a real subdivision of the zone and leaves the exact number to the mesher.
    QTRY_VERIFY_WITH_TIMEOUT(doc->getMesh()->countOfEle() > 20, 30000);
    // Every element lies in the zone: 50 m² in all.
    double area = 0;
    for (int e = 0; e < doc->getMesh()->countOfEle(); ++e) {
        const QVector<QPointF> c = doc->getMesh()->get2dEleCoor(e, 1);
        // The shoelace sum gives twice the signed area, with the last corner joined to the first
        // by the remainder. The absolute value makes the node order irrelevant. For the whole 10 x
        // 5 rectangle the sum would be 100 and the area 50.
        double twice = 0;
        for (int k = 0; k < c.size(); ++k)
            twice += c[k].x() * c[(k + 1) % c.size()].y() - c[(k + 1) % c.size()].x() * c[k].y();
        area += std::abs(twice) / 2;
    }
    // Gaps between elements would lower the total and overlaps would raise it.
    QVERIFY2(qAbs(area - 50) < 1e-6, qPrintable(QString::number(area)));
    // Takes effect at once and needs no waiting. In the main window the word does clear the mesh,
    // unlike in the results window without a view in postRowsOnlyInPostWindows().
    w.slot_commandfromDockPage(u("meshClear"));
    QCOMPARE(doc->getMesh()->countOfEle(), 0);
}

GV_TEST_CLASS(TstTerravexCommands)
#include "tst_terravexcommands.moc"
