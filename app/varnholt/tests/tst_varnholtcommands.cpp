// The program's own menu commands on a document: the stability dialog and
// its report, the refusals without results, the seepage pressure pick, the
// seepage report, weight blocks turned back into zones and the editor
// commands it starts.
#include "dialogstsolver.h"
#include "femstates.h"
#include "gvdialoganswers.h"
#include "gvtestregistry.h"
#include "options.h"
#include "stableblock.h"
#include "varnholtwindow.h"

#include <QPushButton>
#include <QtTest>

using stabletest::Block;
using stabletest::u;
using varnholttest::RecordingWindow;

namespace {

// Answers the stability dialog: solve, then the button named `last`
// ("pushButton" the report, "pushButton_2" exit); boxes are rejected.
gvtest::DialogAnswers::Answer solveThen(const char* last)
{
    // Captures the pointer and not the text, so `last` has to outlive the answer. The callers pass
    // string literals, which do.
    return [last](QDialog* dialog) {
        auto* d = qobject_cast<DialogSTSolver*>(dialog);
        // The conversion to int gives both returns one type, which the deduced return type of the
        // lambda needs.
        if (!d)
            return int(QDialog::Rejected);
        // Solving comes first, since the test of what is shown further down has to see the dialog
        // as it is after the run.
        d->findChild<QPushButton*>(QStringLiteral("pushButton_3"))->click();
        QPushButton* button = d->findChild<QPushButton*>(QString::fromLatin1(last));
        // A user reaches only what is shown.
        if (!button->isHidden())
            button->click();
        // If no button has finished the dialog, this is Qt's initial result 0, which equals
        // QDialog::Rejected.
        return d->result();
    };
}

} // namespace

class TstVarnholtCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void otherTexts();
    void stabilityReport();
    void stabilityLeft_data();
    void stabilityLeft();
    void postWithoutResults_data();
    void postWithoutResults();
    void postWithResults();
    void seepPressure();
    void seepReport();
    void weightBlockBackToZone();
    void editorCommands_data();
    void editorCommands();
};

void TstVarnholtCommands::initTestCase()
{
    options::create();
}

void TstVarnholtCommands::otherTexts()
{
    Block b;
    RecordingWindow w;
    // False means that the text is not one of this program's commands, and it comes without a
    // message, so a caller can try the text elsewhere.
    QVERIFY(!w.run("线段", &b.doc));
    QVERIFY(!w.run("求解稳定渗流", &b.doc));   // the shared window's own
    // The program's own command text gives false too when there is no document.
    QVERIFY(!w.run("稳定计算", nullptr));
    QVERIFY(w.messages.isEmpty());
}

void TstVarnholtCommands::stabilityReport()
{
    Block b;
    RecordingWindow w;
    // The answers have to be in place before the command runs, because the dialog opens inside
    // that call.
    gvtest::DialogAnswers answers(solveThen("pushButton"));
    QVERIFY(w.run("稳定计算", &b.doc));
    // A failed comparison leaves the test, so the accesses to the first report below cannot run on
    // an empty list.
    QCOMPARE(w.reports.size(), 1);
    QCOMPARE(w.reports[0].name, QStringLiteral("Varnholt"));
    QCOMPARE(w.reports[0].folder, b.doc.getWorkDir());
    // The block by hand: 0.35 × 500 / 125.
    QVERIFY(w.reports[0].lines.contains(u("抗滑安全系数(向右滑动)=1.4,175KN/125KN")));
    // filter() accepts the heading anywhere within a line, while contains() above wants a line
    // that is equal as a whole.
    QVERIFY(!w.reports[0].lines.filter(u("建筑物稳定计算报告")).isEmpty());
}

void TstVarnholtCommands::stabilityLeft_data()
{
    QTest::addColumn<bool>("base");
    QTest::newRow("solved, then 退出") << true;
    QTest::newRow("no base line, then 退出") << false;
}

void TstVarnholtCommands::stabilityLeft()
{
    QFETCH(bool, base);
    Block b;
    GvCAD2dApp empty;
    RecordingWindow w;
    // Without a base line the answer asks for the report button and not for exit, so the row shows
    // that no report comes out even when one is wanted.
    gvtest::DialogAnswers answers(solveThen(base ? "pushButton_2" : "pushButton"));
    QVERIFY(w.run("稳定计算", base ? &b.doc : &empty));
    QCOMPARE(answers.count(), 1);
    QVERIFY(w.reports.isEmpty());
}

void TstVarnholtCommands::postWithoutResults_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("box");
    QTest::newRow("seepage") << u("渗流场后处理") << u("无渗流场数据,");
    QTest::newRow("stress") << u("应力变形后处理") << u("无应力位移数据,");
}

void TstVarnholtCommands::postWithoutResults()
{
    QFETCH(QString, text);
    QFETCH(QString, box);
    Block b;
    // Results of the other kind do not count.
    (text == u("渗流场后处理") ? b.doc.getStressStates() : b.doc.getSeepStates())->addState(QStringLiteral("s"), 0, 0);
    RecordingWindow w;
    gvtest::DialogAnswers answers;
    // True although no results are opened: the return value says that the text was recognised, and
    // the refusal shows up only as the box.
    QVERIFY(VarnholtCommands::menuCommand(text, &b.doc, w.window()));
    QCOMPARE(answers.texts(), QStringList{box});
    QVERIFY(w.posts.isEmpty());
}

void TstVarnholtCommands::postWithResults()
{
    Block b;
    // One state of each kind is enough for both commands to go ahead.
    b.doc.getSeepStates()->addState(QStringLiteral("s"), 0, 0);
    b.doc.getStressStates()->addState(QStringLiteral("s"), 0, 0);
    RecordingWindow w;
    gvtest::DialogAnswers answers;
    QVERIFY(w.run("渗流场后处理", &b.doc));
    QVERIFY(w.run("应力变形后处理", &b.doc));
    // 1 is recorded for the seepage command and 2 for the stress command, in the order they were
    // run.
    QCOMPARE(w.posts, (QList<int>{1, 2}));
    QVERIFY(answers.texts().isEmpty());
}

void TstVarnholtCommands::seepPressure()
{
    Block b;
    RecordingWindow w;
    QVERIFY(w.run("渗透压力", &b.doc));
    // The refusal is a message and not a box, and the document stays idle, so no pick is left
    // open.
    QCOMPARE(w.messages, QStringList{u("没有渗流场数据！")});
    QCOMPARE(b.doc.getCommandState(), int(GvCAD2dBase::CommandIdle));
    b.doc.getSeepStates()->addState(QStringLiteral("s"), 0, 0);
    // Cleared so that the check after the second run sees only that run's messages.
    w.messages.clear();
    QVERIFY(w.run("渗透压力", &b.doc));
    QVERIFY(w.messages.isEmpty());
    QCOMPARE(b.doc.getCommandState(), int(GvCAD2dBase::CommandPickItems));
}

void TstVarnholtCommands::seepReport()
{
    Block b;
    RecordingWindow w;
    QVERIFY(w.run("渗流计算报告", &b.doc));
    // The opening line is sent before the results are looked for, so it appears in the refused run
    // as well.
    QCOMPARE(w.messages, (QStringList{u("渗流计算报告...."), u("无渗流计算结果,")}));
    QVERIFY(w.reports.isEmpty());
    w.messages.clear();
    // Stands in for the report's contents with two fixed lines, which must reach the recorded
    // report unchanged.
    w.seepReport = [](GvCAD2dApp*) { return QStringList{QStringLiteral("$Text,1,12"), u("渗流计算")}; };
    QVERIFY(w.run("渗流计算报告", &b.doc));
    QCOMPARE(w.messages, QStringList{u("渗流计算报告....")});
    QCOMPARE(w.reports.size(), 1);
    QCOMPARE(w.reports[0].name, QStringLiteral("Report_seep"));
    QCOMPARE(w.reports[0].folder, b.doc.getWorkDir());
    QCOMPARE(w.reports[0].lines, (QStringList{QStringLiteral("$Text,1,12"), u("渗流计算")}));
}

void TstVarnholtCommands::weightBlockBackToZone()
{
    // Picked with the mouse on the shown drawing (scene y down).
    Block b;
    // Type 70 is the weight block. value(0) gives null on an empty list, where an index would be
    // out of range.
    GvCadItem* block = b.doc.GvItems(70).value(0);
    QVERIFY(block);
    // A copy, since the block has left the document by the time its nodes are compared with those
    // of the zone.
    const QList<QPointF> nodes = *block->GetNodes();
    b.doc.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    b.doc.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    b.doc.setFixedSize(404, 404);
    b.doc.show();
    // The view has to be on screen with its final size before it is fitted, or the clicks would be
    // mapped with another scale.
    QVERIFY(QTest::qWaitForWindowExposed(&b.doc));
    // Shows x from -3 to 7 and scene y from -8 to 2, which holds all the points clicked below.
    b.doc.view_fitView(-3, -8, 10, 10);
    RecordingWindow w;
    QVERIFY(w.run("取消自重", &b.doc));
    // The position is mapped anew for each click, and the event goes to the viewport because that
    // is the widget in which a graphics view receives the mouse.
    const auto clickAt = [&b](QPointF scene, Qt::MouseButton button) {
        QTest::mouseClick(b.doc.viewport(), button, Qt::NoModifier, b.doc.mapFromScene(scene));
    };
    // The point load is not offered: a click on it opens a selection
    // window, which the right button abandons.
    clickAt(QPointF(0, -5.0 / 3), Qt::LeftButton);
    clickAt(QPointF(6, -7), Qt::RightButton);
    // The first right click has only dropped the selection window, so the pick itself is still
    // running.
    QCOMPARE(b.doc.getCommandState(), int(GvCAD2dBase::CommandPickItems));
    // Scene (4, -2.5) is drawing point (4, 2.5), half way up the right edge of the 4 × 5 block.
    clickAt(QPointF(4, -2.5), Qt::LeftButton);
    // With no selection window open, the same right click now ends the pick.
    clickAt(QPointF(6, -7), Qt::RightButton);
    QCOMPARE(b.doc.getCommandState(), int(GvCAD2dBase::CommandIdle));
    QVERIFY(b.doc.GvItems(70).isEmpty());
    const QList<GvCadItem*> zones = b.doc.GvItems(10);
    QCOMPARE(zones.size(), 1);
    // Exact equality: the zone takes over the corners in the same order, with no rounding.
    QCOMPARE(*zones.first()->GetNodes(), nodes);
    // Type 29 is the point load, which has to survive the change.
    QCOMPARE(b.doc.GvItems(29).size(), 1);
}

void TstVarnholtCommands::editorCommands_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("pile") << u("抗滑桩");
    QTest::newRow("fixity") << u("边界约束");
}

void TstVarnholtCommands::editorCommands()
{
    QFETCH(QString, text);
    Block b;
    RecordingWindow w;
    QVERIFY(VarnholtCommands::menuCommand(text, &b.doc, w.window()));
    // Asks only that some command has started, so the two rows may lead to different states.
    QVERIFY(b.doc.getCommandState() != GvCAD2dBase::CommandIdle);
}

GV_TEST_CLASS(TstVarnholtCommands)
#include "tst_varnholtcommands.moc"
