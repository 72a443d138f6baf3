// The seepage solve dialog: its steady and unsteady forms, the settings it
// keeps, the refusals (an empty mesh, a time or step count of 0), a steady
// run shown to its end, a run stopped on the way, a run that goes on when
// the dialog is left, and a dialog opened again over it.
#include "dialogseepsolv.h"
#include "gvmsg.h"
#include "gvseepinterface.h"
#include "gvsetting.h"
#include "gvtestregistry.h"
#include "seepfixtures.h"
#include "seepsolver.h"

#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QtTest>

#include <memory>

namespace {

// Texts of the boxes shown, each answered at once.
QStringList boxTexts;

// Installed as the GvMsg box hook, so that a warning raised inside a click does not block the
// test. Message boxes are recorded as "title|text"; another kind of dialog is answered without a
// record.
int answerBox(QDialog* dialog)
{
    if (auto* box = qobject_cast<QMessageBox*>(dialog))
        boxTexts << box->windowTitle() + QLatin1Char('|') + box->text();
    return QMessageBox::Ok;
}

// A block of nx x ny elements, 10 m x 11 m, one material; heads 10 m and
// 2 m with a seepage face, or a time-varying head upstream.
struct Model {
    seeptest::Materials mats;
    seeptest::Model block;
    // Both references bind to members of block, so block must be declared above them. They are
    // also why a Model should stay where it was built: a copy would still refer to the first one's
    // block.
    femdb& db = block.db;
    femStates& states = block.states;

    // The materials and the rectangle must be in place before finish() ties them together. An nx x
    // ny block has (nx + 1) x (ny + 1) nodes.
    Model(int nx, int ny)
    {
        mats.add(QStringLiteral("土"), 1e-5, 1e-5, 0.2);
        seeptest::addRect(db, 10, 11, nx, ny);
        block.finish(mats);
    }

    // The interface is built on pointers into this Model, so the Model has to outlive it; the
    // tests declare the Model first for that reason.
    std::unique_ptr<GvSeepInterface> face(bool unsteady)
    {
        auto i = std::make_unique<GvSeepInterface>(&db, &states, &mats.mats, unsteady);
        const QList<QPointF> up{QPointF(0, 0), QPointF(0, 11)};
        // The unsteady list pairs time with head: 8 at time 0 and 10 at time 5, against a constant
        // 10 in the steady case. The upstream edge is the same in both.
        if (unsteady)
            i->AddBoundHt(up, {{0, 8}, {5, 10}});
        else
            i->AddBoundH(up, 10, QString());
        // The downstream edge is split at y = 2, head below and seepage face above, and the point
        // (10, 2) belongs to both pieces.
        i->AddBoundH({QPointF(10, 0), QPointF(10, 2)}, 2, QString());
        i->AddBoundP({QPointF(10, 2), QPointF(10, 11)});
        return i;
    }
};

// Finds a widget by type and object name and gives null when either differs. The tests use the
// result directly, so names here must follow those set in buildForm().
template <typename W>
W* child(QWidget* parent, const char* name)
{
    return parent->findChild<W*>(QString::fromLatin1(name));
}

} // namespace

// The tests create the mesh, then the interface, then the dialog, so that destruction runs the
// other way round and no dialog outlives what it points to. The recorded box texts and the stored
// settings are shared between tests; just the texts are cleared in between.
class TstDialogSeepSolv : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test calls this before each data row as well, so a count of one box refers to that row
    // alone.
    void init() { boxTexts.clear(); }
    void steadyForm();
    // Qt Test runs the slots in declaration order. This one expects that no end time or step count
    // has been stored, so it must stay ahead of the tests that press Run on an unsteady form.
    void unsteadyFormFromSettings();
    void emptyMeshRefused();
    void zeroTimeOrStepsRefused_data();
    void zeroTimeOrStepsRefused();
    void steadyRunShown();
    void unsteadyRunShown();
    void stopButtonCancels();
    void exitLeavesTheRunGoing();

private:
    // The hook found at the start, put back at the end so that code running later gets its own box
    // handling again.
    GvMsg::BoxHook oldHook = nullptr;
};

void TstDialogSeepSolv::initTestCase()
{
    // The last rule silences plain qDebug() calls, which log to the default category.
    QLoggingCategory::setFilterRules(
        QStringLiteral("gv.femdb.debug=false\ngv.femstates.debug=false\ndefault.debug=false"));
    oldHook = GvMsg::setBoxHook(answerBox);
}

void TstDialogSeepSolv::cleanupTestCase()
{
    GvMsg::setBoxHook(oldHook);
}

void TstDialogSeepSolv::steadyForm()
{
    Model model(4, 4);
    auto iface = model.face(false);
    DialogSeepSolv dialog(nullptr, iface.get());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("求解稳定渗流"));
    QCOMPARE(dialog.size(), QSize(523, 400));
    // isHidden() reports an explicit hide(). isVisible() would prove nothing here, being false for
    // every child of a dialog that has not been shown.
    for (const char* name : {"lineEdit_2", "lineEdit_3"})
        QVERIFY(child<QLineEdit>(&dialog, name)->isHidden());
    for (const char* name : {"label_2", "label_3"})
        QVERIFY(child<QLabel>(&dialog, name)->isHidden());
    QVERIFY(child<QProgressBar>(&dialog, "progressBar")->isHidden());
    // The block has elements, so this 0 is the mesh's largest load id and not the fallback for an
    // empty mesh.
    QCOMPARE(child<QLineEdit>(&dialog, "lineEdit")->text(), QStringLiteral("0"));
    QCOMPARE(child<QLabel>(&dialog, "label")->text(), QStringLiteral("采用第几加载步的网格"));
    QCOMPARE(child<QPushButton>(&dialog, "pushButtonRun")->text(), QStringLiteral("开始求解"));
    QCOMPARE(child<QPushButton>(&dialog, "pushButtonExit")->text(), QStringLiteral("退出"));
}

void TstDialogSeepSolv::unsteadyFormFromSettings()
{
    Model model(4, 4);
    auto iface = model.face(true);
    {
        DialogSeepSolv dialog(nullptr, iface.get());   // nothing stored yet: 12 and 12
        QCOMPARE(dialog.windowTitle(), QStringLiteral("求解非稳定渗流"));
        QCOMPARE(child<QLineEdit>(&dialog, "lineEdit_2")->text(), QStringLiteral("12"));
        QCOMPARE(child<QLineEdit>(&dialog, "lineEdit_3")->text(), QStringLiteral("12"));
        QCOMPARE(child<QLabel>(&dialog, "label_2")->text(), QStringLiteral("求解到(小时)"));
        QCOMPARE(child<QLabel>(&dialog, "label_3")->text(), QStringLiteral("分几步求解"));
    }
    GvSetting::set1(QStringLiteral("seepSetting"), 0, QStringLiteral("endtime"), 2.5);
    GvSetting::set1(QStringLiteral("seepSetting"), 0, QStringLiteral("nstep"), 7);
    // The settings are read in the constructor, so it takes a second dialog to see the stored
    // values. The 'g' format drops needless zeros: 12.0 shows as "12" and 2.5 as "2.5".
    DialogSeepSolv dialog(nullptr, iface.get());
    QCOMPARE(child<QLineEdit>(&dialog, "lineEdit_2")->text(), QStringLiteral("2.5"));
    QCOMPARE(child<QLineEdit>(&dialog, "lineEdit_3")->text(), QStringLiteral("7"));
}

void TstDialogSeepSolv::emptyMeshRefused()
{
    GvMaterials mats;
    // Without elements countOfEle() is 0, which makes refuseEmptyMesh() stop the click before the
    // interface is asked to start.
    femdb db(2, 4, 2);
    femStates states(&db);
    GvSeepInterface iface(&db, &states, &mats, false);
    DialogSeepSolv dialog(nullptr, &iface);
    QSignalSpy done(&iface, &GvSeepInterface::finished);
    child<QPushButton>(&dialog, "pushButtonRun")->click();
    QCOMPARE(boxTexts, QStringList{QStringLiteral("Terravex|没有单元")});
    QVERIFY(!dialog.isRunning());
    QVERIFY(!iface.isRunning());
    QCOMPARE(done.count(), 0);
}

// The values go to the settings whatever they are; a time or step count of
// 0 is then refused with a box and starts nothing.
void TstDialogSeepSolv::zeroTimeOrStepsRefused_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("steps");
    // The stored columns hold what the settings must contain afterwards, which can differ from the
    // typed text: "0.9" steps are stored as 0.
    QTest::addColumn<double>("storedTime");
    QTest::addColumn<int>("storedSteps");
    QTest::newRow("0 steps") << QStringLiteral("6") << QStringLiteral("0") << 6.0 << 0;
    QTest::newRow("0.9 steps, truncated to 0") << QStringLiteral("6") << QStringLiteral("0.9") << 6.0 << 0;
    QTest::newRow("time 0") << QStringLiteral("0") << QStringLiteral("4") << 0.0 << 4;
    QTest::newRow("negative time") << QStringLiteral("-3") << QStringLiteral("4") << -3.0 << 4;
    QTest::newRow("no number") << QStringLiteral("abc") << QStringLiteral("4") << 0.0 << 4;
}

void TstDialogSeepSolv::zeroTimeOrStepsRefused()
{
    QFETCH(QString, time);
    QFETCH(QString, steps);
    QFETCH(double, storedTime);
    QFETCH(int, storedSteps);
    Model model(4, 4);
    auto iface = model.face(true);
    DialogSeepSolv dialog(nullptr, iface.get());
    child<QLineEdit>(&dialog, "lineEdit_2")->setText(time);
    child<QLineEdit>(&dialog, "lineEdit_3")->setText(steps);
    child<QPushButton>(&dialog, "pushButtonRun")->click();
    // click() returns once the hook has answered the box, so the outcome can be checked without
    // waiting.
    QCOMPARE(boxTexts.size(), 1);
    QVERIFY(boxTexts.first().startsWith(QStringLiteral("Terravex|")));
    QVERIFY(!dialog.isRunning());
    QVERIFY(!iface->isRunning());
    // The fallback -1 is not among the expected values, so a setting that was not written cannot
    // pass for a stored 0.
    QCOMPARE(GvSetting::get1(QStringLiteral("seepSetting"), 0, QStringLiteral("endtime"), -1).toDouble(), storedTime);
    QCOMPARE(GvSetting::get1(QStringLiteral("seepSetting"), 0, QStringLiteral("nstep"), -1).toInt(), storedSteps);
}

void TstDialogSeepSolv::steadyRunShown()
{
    Model model(10, 11);
    auto iface = model.face(false);
    DialogSeepSolv dialog(nullptr, iface.get());
    // Created before the click so that the finished signal cannot be missed.
    QSignalSpy done(iface.get(), &GvSeepInterface::finished);
    auto* run = child<QPushButton>(&dialog, "pushButtonRun");
    run->click();
    // These checks need no wait: started() has set the flag and shown the button before click()
    // returns, and the finish reaches the dialog through the event loop that wait() enters.
    QVERIFY(dialog.isRunning());
    QVERIFY(!child<QProgressBar>(&dialog, "progressBar")->isHidden());
    QVERIFY(!child<QPushButton>(&dialog, "pushButtonStop")->isHidden());
    run->click();   // a second start while running does nothing
    QVERIFY(done.wait(60000));
    QVERIFY(!dialog.isRunning());
    QVERIFY(child<QPushButton>(&dialog, "pushButtonStop")->isHidden());
    QCOMPARE(child<QProgressBar>(&dialog, "progressBar")->value(), 100);
    const QString text = child<QTextBrowser>(&dialog, "textBrowser")->toPlainText();
    const QStringList lines = text.split(QLatin1Char('\n'));
    // meshInfo() writes these five lines before the run adds its own. The 10 x 11 block gives 110
    // elements and 11 x 12 = 132 nodes, and load step 0 holds them all.
    QCOMPARE(lines.mid(0, 5), (QStringList{QStringLiteral("网格加载步=0~0"), QStringLiteral("使用第0加载步网格"),
                                           QStringLiteral("单元数=110/110"), QStringLiteral("节点数=132/132"),
                                           QStringLiteral("------------------")}));
    QVERIFY(text.contains(QStringLiteral("求解稳定渗流...")));
    // Compared by its beginning and one phrase, because the line also carries figures computed by
    // the run.
    QVERIFY(lines.last().startsWith(QStringLiteral("工况0:求解完成;迭代")));
    QVERIFY(lines.last().contains(QStringLiteral("进出流量差=")));
    QCOMPARE(model.states.count(), 1);
    // A single finish also shows that the second click started no further run.
    QCOMPARE(done.count(), 1);
}

void TstDialogSeepSolv::unsteadyRunShown()
{
    Model model(4, 11);
    auto iface = model.face(true);
    DialogSeepSolv dialog(nullptr, iface.get());
    QSignalSpy done(iface.get(), &GvSeepInterface::finished);
    child<QLineEdit>(&dialog, "lineEdit_2")->setText(QStringLiteral("10"));
    child<QLineEdit>(&dialog, "lineEdit_3")->setText(QStringLiteral("2"));
    child<QPushButton>(&dialog, "pushButtonRun")->click();
    // Valid input raises no box; one here would mean the click had been refused and the wait below
    // would time out.
    QVERIFY(boxTexts.isEmpty());
    QVERIFY(done.wait(60000));
    QCOMPARE(iface->stepCount(), 2);
    QCOMPARE(iface->endTime(), 10.0);
    // Two steps leave three states, one more than the step count.
    QCOMPARE(model.states.count(), 3);
    const QString text = child<QTextBrowser>(&dialog, "textBrowser")->toPlainText();
    QVERIFY(text.contains(QStringLiteral("求解到第2步,t=10h;")));
    QVERIFY(text.contains(QStringLiteral("非稳定渗流求解完成!")));
    QCOMPARE(child<QProgressBar>(&dialog, "progressBar")->value(), 100);
    QCOMPARE(GvSetting::get1(QStringLiteral("seepSetting"), 0, QStringLiteral("nstep"), -1).toInt(), 2);
}

void TstDialogSeepSolv::stopButtonCancels()
{
    // 100 x 110 = 11000 elements keep the solver busy long enough for Stop to arrive while it is
    // still working.
    Model model(100, 110);
    auto iface = model.face(false);
    DialogSeepSolv* dialog = DialogSeepSolv::showFor(iface.get(), nullptr);
    QVERIFY(dialog);
    // showFor() was given no parent, so the test owns the dialog. Declared after the interface,
    // the pointer deletes the dialog first.
    std::unique_ptr<DialogSeepSolv> owner(dialog);
    QVERIFY(dialog->isVisible());
    QSignalSpy done(iface.get(), &GvSeepInterface::finished);
    child<QPushButton>(dialog, "pushButtonRun")->click();
    QVERIFY(dialog->isRunning());
    child<QPushButton>(dialog, "pushButtonStop")->click();
    QVERIFY(done.wait(60000));
    // The signal's first argument is the result code, which tells a cancelled run from a completed
    // one.
    QCOMPARE(done.at(0).at(0).toInt(), int(seepsolver::Cancelled));
    QVERIFY(!dialog->isRunning());
    // A cancelled run leaves no state behind.
    QCOMPARE(model.states.count(), 0);
    QVERIFY(child<QTextBrowser>(dialog, "textBrowser")->toPlainText().contains(QStringLiteral("求解已取消!")));
}

// 退出 while a run goes on closes the dialog and nothing else: the run
// ends and leaves its state. A dialog opened over the run meanwhile shows
// its progress and the stop button, and takes its end.
void TstDialogSeepSolv::exitLeavesTheRunGoing()
{
    Model model(40, 44);
    auto iface = model.face(false);
    iface->setMeshStep(0);
    // A QPointer turns null when its object is deleted, which is how the test sees that the dialog
    // is really gone.
    QPointer<DialogSeepSolv> first = DialogSeepSolv::showFor(iface.get(), nullptr);
    first->setAttribute(Qt::WA_DeleteOnClose);
    QSignalSpy done(iface.get(), &GvSeepInterface::finished);
    child<QPushButton>(first, "pushButtonRun")->click();
    child<QPushButton>(first, "pushButtonExit")->click();
    // Closing merely posts the deletion, and no event loop is running here to carry it out.
    // Sending just this event type leaves other queued events, such as those of the run, for the
    // wait() below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    QVERIFY(iface->isRunning());

    // Built in the middle of the run, this dialog takes its running flag from the interface; the
    // finish then reaches it through its own connection.
    DialogSeepSolv again(nullptr, iface.get());
    QVERIFY(again.isRunning());
    QVERIFY(!child<QProgressBar>(&again, "progressBar")->isHidden());
    QVERIFY(!child<QPushButton>(&again, "pushButtonStop")->isHidden());
    QVERIFY(done.wait(60000));
    QCOMPARE(done.at(0).at(0).toInt(), int(seepsolver::Ok));
    QVERIFY(!again.isRunning());
    QCOMPARE(model.states.count(), 1);
    QCOMPARE(child<QProgressBar>(&again, "progressBar")->value(), 100);
}

GV_TEST_CLASS(TstDialogSeepSolv)
#include "tst_dialogseepsolv.moc"
