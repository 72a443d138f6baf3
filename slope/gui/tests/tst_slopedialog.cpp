// The search dialog with its worker: Start, Stop and Close as a table of
// steps, the progress bar, the elapsed time, the summary file beside a
// saved model, Stop after the first job and a search with no answer.
#include "slopeguifixture.h"

#include "dialogslopeminfs.h"
#include "gvslope.h"
#include "gvtestregistry.h"

#include <QCheckBox>
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

using namespace slopegui;

namespace {

// Time in milliseconds that fakeClock() hands to the dialog; it stands still until a test changes
// it, so elapsed times do not depend on the speed of the machine.
qint64 fakeNow = 0;
qint64 fakeClock()
{
    return fakeNow;
}

// Puts fakeClock() in place for one scope. The destructor gives back the previous clock even when
// a failed check returns early from the test.
struct ClockScope
{
    ClockScope() { old = DialogSlopeMinFs::setClock(&fakeClock); }
    ~ClockScope() { DialogSlopeMinFs::setClock(old); }
    DialogSlopeMinFs::Clock old = nullptr;
};

// The name must be the object name of a button in the dialog, since callers use the pointer
// without a null check.
QPushButton* button(DialogSlopeMinFs& d, const char* name)
{
    return d.findChild<QPushButton*>(QString::fromLatin1(name));
}

// The whole text shown so far, one message per line; tests split it at line breaks or look at its
// end.
QString output(DialogSlopeMinFs& d)
{
    return d.findChild<QTextBrowser*>(QStringLiteral("textBrowser"))->toPlainText();
}

// The worker's end has been handled: Start is offered again.
bool ended(DialogSlopeMinFs& d)
{
    return button(d, "pushButtonStart")->isEnabled();
}

// A document with the slope model, a driver bound to it, the fast search level.
struct SearchSetup
{
    // Options come first, then the model, then the zones taken from its items, and the driver is
    // bound to the finished document. The members are declared in the order doc, slope, so the
    // driver is destroyed while its document still exists.
    explicit SearchSetup(int jobs = 1)
    {
        setSlopeOptions({{QStringLiteral("搜索精度级别(1~5)"), 1}, {QStringLiteral("土条数量(>10)"), 20}});
        slopeModel(doc, jobs);
        // As the main window does before a slope command.
        doc.Slope_setZones(doc.Slope_getZonesByteArray());
        slope.setCad(&doc);
    }
    GvCAD2dApp doc;
    GvSlope slope;
};

} // namespace

class TstSlopeDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void steps_data();
    void steps();
    void progressClamped();
    void elapsed_data();
    void elapsed();
    void summaryBesideTheModel();
    void summaryUnwritable();
    void stopAfterFirstJob();
    void stopBeforeAnyAnswer();
    void failedCheckStartsNothing();
    void zoneWithoutMaterialWarns();
    void checkBoxesKeepTheChoice();
    void tooManySlices();
    void bishopOnCurvesSaysSo_data();
    void bishopOnCurvesSaysSo();
    void showDialogRunsASearch();
};

void TstSlopeDialog::init()
{
    // The flag is static and shared by all drivers, so a value left by one test would otherwise
    // reach the next.
    GvSlope::giveup = false;
}

void TstSlopeDialog::steps_data()
{
    // Steps: start, stop, close, end (wait for the worker's end), and checks:
    // start?0/1 (Start offered), open?0/1, out?<text>, searches?<n>.
    QTest::addColumn<QStringList>("steps");
    // The second click comes while the worker runs and must not add a search, so the count stays
    // at 1.
    QTest::newRow("Start twice starts one search")
        << QStringList{"start", "start", "end", "searches?1", "open?1"};
    QTest::newRow("Close while running stays open")
        << QStringList{"start", "close", "open?1", "out?求解未完成，不能退出,", "stop", "end"};
    QTest::newRow("Stop then Close closes") << QStringList{"start", "stop", "close", "open?0", "end"};
    // Stop does not bring Start back at once: the button stays disabled until the worker has
    // ended, and click() on a disabled button does nothing. The count therefore stays at 1
    // although Start was clicked twice.
    QTest::newRow("after Stop, Start waits for the old worker")
        << QStringList{"start", "stop", "start?0", "start", "end", "start?1", "searches?1", "out?计算任务被放弃;"};
    QTest::newRow("a second search after the first ended")
        << QStringList{"start", "end", "start", "end", "searches?2"};
}

void TstSlopeDialog::steps()
{
    QFETCH(QStringList, steps);
    SearchSetup setup;
    int searches = 0;
    // The message beginning with 作业数量= is counted as one search. The direct connection runs the
    // lambda on the emitting worker thread, so the count needs no event loop; the rows read it
    // after an "end" step, when the worker is through.
    connect(&setup.slope, &GvSlope::info, this,
            [&](const QString& text) {
                if (text.startsWith(QStringLiteral("作业数量=")))
                    ++searches;
            },
            Qt::DirectConnection);
    DialogSlopeMinFs dialog(nullptr, &setup.slope, 0);
    dialog.show();
    // Steps run in order on one dialog. A flag check compares with the last character, so "open?0"
    // expects a hidden dialog; the other checks cut off their prefix, 4 characters for "out?" and
    // 9 for "searches?", so "searches?2" expects 2.
    for (const QString& step : steps) {
        if (step == "start")
            button(dialog, "pushButtonStart")->click();
        else if (step == "stop")
            button(dialog, "pushButton_stop")->click();
        else if (step == "close")
            button(dialog, "pushButtonClose")->click();
        else if (step == "end")
            QTRY_VERIFY_WITH_TIMEOUT(ended(dialog), 60000);
        else if (step.startsWith("start?"))
            QCOMPARE(button(dialog, "pushButtonStart")->isEnabled(), step.endsWith('1'));
        else if (step.startsWith("open?"))
            QCOMPARE(dialog.isVisible(), step.endsWith('1'));
        else if (step.startsWith("out?"))
            QVERIFY2(output(dialog).contains(step.mid(4)), qPrintable(output(dialog)));
        else if (step.startsWith("searches?"))
            QCOMPARE(searches, step.mid(9).toInt());
        else
            QFAIL(qPrintable("unknown step " + step));
    }
}

// QProgressBar ignores a value outside its range and keeps the old one, so the dialog has to limit
// the value itself: 150 must show as 100 and -5 as 0.
void TstSlopeDialog::progressClamped()
{
    GvSlope slope;
    DialogSlopeMinFs dialog(nullptr, &slope, 0);
    auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("progressBar"));
    dialog.setProgressValue(150);
    QCOMPARE(bar->value(), 100);
    dialog.setProgressValue(-5);
    QCOMPARE(bar->value(), 0);
    dialog.setProgressValue(42);
    QCOMPARE(bar->value(), 42);
}

void TstSlopeDialog::elapsed_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("line");
    // Up to 120 s the line gives seconds, above that whole minutes: 121 s and 150 s both read 2m,
    // as the half minute of the latter is dropped.
    QTest::newRow("150 s in minutes") << 150 << QStringLiteral("耗时=2m");
    QTest::newRow("120 s in seconds") << 120 << QStringLiteral("耗时=120s");
    QTest::newRow("121 s in minutes") << 121 << QStringLiteral("耗时=2m");
}

void TstSlopeDialog::elapsed()
{
    QFETCH(int, seconds);
    QFETCH(QString, line);
    ClockScope clock;
    SearchSetup setup;
    DialogSlopeMinFs dialog(nullptr, &setup.slope, 0);
    // Start time as the dialog sees it. It has to be set before the click, and the later value
    // before the event loop runs again to handle the worker's end: for 150 s the clock goes from
    // 1000 to 151000.
    fakeNow = 1000;
    button(dialog, "pushButtonStart")->click();
    fakeNow = 1000 + qint64(seconds) * 1000;
    QTRY_VERIFY_WITH_TIMEOUT(ended(dialog), 60000);
    const QStringList lines = output(dialog).split('\n');
    QVERIFY2(lines.contains(line), qPrintable(output(dialog)));
}

void TstSlopeDialog::summaryBesideTheModel()
{
    QTemporaryDir tmp;
    SearchSetup setup;
    // A saved document has its results beside it, in a folder named after the file without its
    // suffix: dam.gv8 leads to dam/slope.
    const QString model = tmp.path() + QStringLiteral("/dam.gv8");
    QVERIFY(setup.doc.save(model));
    // Bound again because the document now has a path, which the result folder depends on.
    setup.slope.setCad(&setup.doc);
    DialogSlopeMinFs dialog(nullptr, &setup.slope, 0);
    button(dialog, "pushButtonStart")->click();
    QTRY_VERIFY_WITH_TIMEOUT(ended(dialog), 60000);

    const QString folder = tmp.path() + QStringLiteral("/dam/slope/圆弧搜索结果");
    const QString text = readGbk(folder + QStringLiteral("/安全系数.txt"));
    QVERIFY2(!text.isEmpty(), qPrintable(output(dialog)));
    // Paragraphs are parted by an empty line: the second names the model file, the third starts
    // with the model check. The size is tested first because at() needs a valid index.
    const QStringList paragraphs = text.split(QStringLiteral("\n\n"));
    QVERIFY(paragraphs.size() >= 3);
    QCOMPARE(paragraphs.at(1), QStringLiteral("图形文件=") + setup.doc.getFilePath());
    QVERIFY(setup.doc.getFilePath().endsWith(QStringLiteral("dam.gv8")));
    QVERIFY(paragraphs.at(2).startsWith(QStringLiteral("模型检查...")));

    // The completion lines follow in the output, not in the file.
    const QStringList lines = output(dialog).split('\n');
    // indexOf() gives -1 when the line is missing, which the next check catches. The line after it
    // holds the folder.
    const qsizetype done = lines.indexOf(QStringLiteral("搜索完成,计算结果保存在目录:"));
    QVERIFY(done > 0);
    // canonicalPath() resolves links and different spellings of one folder. It is empty for a path
    // that does not exist, but this folder does, as the summary was read from it.
    QCOMPARE(QDir(lines.at(done + 1)).canonicalPath(), QDir(folder).canonicalPath());
    QVERIFY(!text.contains(QStringLiteral("搜索完成")));

    // Drawn, with the figures closing the report the document keeps.
    const int answers = int(setup.slope.getAnswers()->size());
    QVERIFY(answers > 0);
    // Items of type 54 are the drawn surfaces, one for each answer.
    QCOMPARE(setup.doc.GvItems(54).size(), answers);
    const QStringList* script = setup.doc.slope_getReportScrip();
    QVERIFY(script->contains(QStringLiteral("5 附图")));
    // Figures are numbered from 0, so with two answers the last line of the report names
    // slopeReportImgine_1.emf.
    QCOMPARE(script->last(), QStringLiteral("$Image,") + setup.slope.workDir()
                                 + QStringLiteral("/slopeReportImgine_%1.emf").arg(answers - 1));
    // savePicture() returns -1 when the image cannot be saved, so this one check covers both the
    // file and the red lines in it.
    QVERIFY(savePicture(setup.doc, QStringLiteral("slopegui_search.png")) > 100);
}

void TstSlopeDialog::summaryUnwritable()
{
    SearchSetup setup;
    // A folder in the summary file's place: the file cannot be opened.
    const QString path = setup.slope.workDir() + QStringLiteral("/圆弧搜索结果/安全系数.txt");
    // Unsaved documents can share a work folder, so a summary from an earlier test may lie here,
    // and mkpath() cannot make a folder where a file exists.
    QFile::remove(path);
    QVERIFY(QDir().mkpath(path));
    DialogSlopeMinFs dialog(nullptr, &setup.slope, 0);
    button(dialog, "pushButtonStart")->click();
    QTRY_VERIFY_WITH_TIMEOUT(ended(dialog), 60000);
    // Removed before the checks, because a failing one returns from the test and would leave the
    // folder in the way of later searches.
    QDir(path).removeRecursively();
    // The unwritable file costs just the summary: answers and drawn surfaces are kept, and the
    // message about the file takes the place of the completion lines.
    QVERIFY(!setup.slope.getAnswers()->isEmpty());
    QCOMPARE(setup.doc.GvItems(54).size(), setup.slope.getAnswers()->size());
    QVERIFY2(output(dialog).endsWith(QStringLiteral("文件无法写入:") + path), qPrintable(output(dialog)));
    QVERIFY(!output(dialog).contains(QStringLiteral("搜索完成")));
}

void TstSlopeDialog::stopAfterFirstJob()
{
    SearchSetup setup(2);
    setup.doc.slope_SetReportScrip({QStringLiteral("earlier report")});
    DialogSlopeMinFs dialog(nullptr, &setup.slope, 0);
    QPushButton* stop = button(dialog, "pushButton_stop");
    // The first job's result line: the worker waits until Stop was pressed.
    bool pressed = false;
    // The lambda runs on the worker thread through the direct connection, which is what lets it
    // hold the search at this message.
    connect(&setup.slope, &GvSlope::info, this,
            [&](const QString& text) {
                if (!pressed && text.startsWith(QStringLiteral("J1,")) && !text.contains(QStringLiteral("求解失败"))) {
                    // Set before the click, so that a further line of this job does not press Stop
                    // again.
                    pressed = true;
                    // The blocking call waits until the GUI thread has run the click, so the stop
                    // request is in place before the search goes on. It works because the sender
                    // is on another thread; from the GUI thread itself it would deadlock.
                    QMetaObject::invokeMethod(stop, "click", Qt::BlockingQueuedConnection);
                }
            },
            Qt::DirectConnection);
    button(dialog, "pushButtonStart")->click();
    QTRY_VERIFY_WITH_TIMEOUT(ended(dialog), 60000);
    QVERIFY(pressed);

    const QList<slopeAnswer>& answers = *setup.slope.getAnswers();
    QVERIFY(!answers.isEmpty());
    // Jobs are counted from 0, so J1 is job 0 and an answer of J2 would show as 1.
    for (const slopeAnswer& a : answers)
        QCOMPARE(a.job, 0);
    QCOMPARE(setup.doc.GvItems(54).size(), answers.size());
    // The summary is written for a stopped search that has answers, and it records the stop.
    const QString text = readGbk(setup.slope.workDir() + QStringLiteral("/圆弧搜索结果/安全系数.txt"));
    QVERIFY(text.contains(QStringLiteral("计算任务被放弃;")));
    // An abandoned search leaves the document's report as it was.
    QCOMPARE(*setup.doc.slope_getReportScrip(), QStringList{QStringLiteral("earlier report")});
}

void TstSlopeDialog::stopBeforeAnyAnswer()
{
    SearchSetup setup(2);
    const QString file = setup.slope.workDir() + QStringLiteral("/圆弧搜索结果/安全系数.txt");
    // A summary left by an earlier search would make the check for a missing file fail.
    QFile::remove(file);
    DialogSlopeMinFs dialog(nullptr, &setup.slope, 0);
    QPushButton* stop = button(dialog, "pushButton_stop");
    bool pressed = false;
    connect(&setup.slope, &GvSlope::info, this,
            [&](const QString& text) {
                // This message comes while the search data are being made, before the first
                // answer, so a Stop here leaves the answers empty.
                if (!pressed && text == QStringLiteral("形成搜索数据...")) {
                    pressed = true;
                    QMetaObject::invokeMethod(stop, "click", Qt::BlockingQueuedConnection);
                }
            },
            Qt::DirectConnection);
    button(dialog, "pushButtonStart")->click();
    QTRY_VERIFY_WITH_TIMEOUT(ended(dialog), 60000);
    QVERIFY(pressed);
    QVERIFY(setup.slope.getAnswers()->isEmpty());
    // Without answers the dialog ends with its own closing line, writes no summary and draws
    // nothing.
    QVERIFY(output(dialog).endsWith(QStringLiteral("搜索结束,无结果;")));
    QVERIFY(!QFile::exists(file));
    QCOMPARE(setup.doc.GvItems(54).size(), 0);
}

void TstSlopeDialog::failedCheckStartsNothing()
{
    setSlopeOptions({});
    GvCAD2dApp doc;
    // Two zones apart: not one region, the check fails.
    addMaterial(doc, QStringLiteral("粘土"), 19, 10, 20);
    // The zones span x = 0 to 10 and x = 20 to 30, which leaves a gap of 10 between them.
    addZone(doc, {QPointF(0, 0), QPointF(10, 0), QPointF(10, 10), QPointF(0, 10)}, QStringLiteral("粘土"));
    addZone(doc, {QPointF(20, 0), QPointF(30, 0), QPointF(30, 10), QPointF(20, 10)}, QStringLiteral("粘土"));
    doc.Slope_setZones(doc.Slope_getZonesByteArray());
    GvSlope slope;
    slope.setCad(&doc);
    // Connected before the click, so that a message sent during the check would be recorded too.
    QSignalSpy infos(&slope, &GvSlope::info);
    DialogSlopeMinFs dialog(nullptr, &slope, 0);
    button(dialog, "pushButtonStart")->click();
    // No wait is needed: the model check runs inside the click on the GUI thread, and its text is
    // there when click() returns.
    QVERIFY2(output(dialog).contains(QStringLiteral("模型有错误,见图上标注:")), qPrintable(output(dialog)));
    QVERIFY(button(dialog, "pushButtonStart")->isEnabled());
    // No search began: its progress bar, shown as a worker starts, stays
    // hidden, and the driver has said nothing.
    auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("progressBar"));
    QVERIFY(bar);
    // The dialog was not shown, so isVisible() would be false in either case; isHidden() tells
    // whether the bar itself was hidden.
    QVERIFY(bar->isHidden());
    QCOMPARE(infos.size(), 0);
    button(dialog, "pushButtonClose")->click();
    QVERIFY(!dialog.isVisible());
}

// The second zone shares the edge x = 60 from y = 0 to 10 with the slope, so the model stays one
// region. The missing material gives a warning and does not stop the search.
void TstSlopeDialog::zoneWithoutMaterialWarns()
{
    SearchSetup setup;
    // A second zone beside the slope, without a material.
    addZone(setup.doc, {QPointF(60, 0), QPointF(70, 0), QPointF(70, 10), QPointF(60, 10)}, QString());
    setup.doc.Slope_setZones(setup.doc.Slope_getZonesByteArray());
    DialogSlopeMinFs dialog(nullptr, &setup.slope, 0);
    button(dialog, "pushButtonStart")->click();
    // Read before the event loop runs: the worker's messages arrive queued, so just the two lines
    // of the check can be there.
    const QStringList head = output(dialog).split('\n');
    QCOMPARE(head, (QStringList{QStringLiteral("模型检查..."),
                                QStringLiteral("警告:模型中有分区没有设置材料属性,这些分区采用微重,微强度计算")}));
    QTRY_VERIFY_WITH_TIMEOUT(ended(dialog), 60000);
}

// A slice count above the cap is refused with its reason: the worker ends
// without allocating a slice.
void TstSlopeDialog::tooManySlices()
{
    SearchSetup setup;
    // Replaces the 20 slices of SearchSetup. The sheet is built anew from the defaults, so the
    // search level has to be given again.
    setSlopeOptions({{QStringLiteral("搜索精度级别(1~5)"), 1}, {QStringLiteral("土条数量(>10)"), 100000}});
    DialogSlopeMinFs dialog(nullptr, &setup.slope, 0);
    button(dialog, "pushButtonStart")->click();
    QTRY_VERIFY_WITH_TIMEOUT(ended(dialog), 60000);
    const QStringList lines = output(dialog).split('\n');
    QVERIFY2(lines.contains(QStringLiteral("土条数量错误:100000,不能超过2000!")), qPrintable(output(dialog)));
    QCOMPARE(lines.last(), QStringLiteral("搜索结束,无结果;"));
    // The refusal comes before a single surface is tried.
    QCOMPARE(setup.slope.surfacesTried(), 0);
}

// Simplified Bishop on surfaces that are no circles says that it is meant
// for circles; on circles it says nothing.
void TstSlopeDialog::bishopOnCurvesSaysSo_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("said");
    QTest::newRow("circles") << 0 << false;
    QTest::newRow("parabola-type curves") << 1 << true;
}

void TstSlopeDialog::bishopOnCurvesSaysSo()
{
    QFETCH(int, mode);
    QFETCH(bool, said);
    // The jobs of slopeModel() use 毕肖普法, so the two rows differ in the kind of surface alone.
    SearchSetup setup;
    DialogSlopeMinFs dialog(nullptr, &setup.slope, mode);
    button(dialog, "pushButtonStart")->click();
    QTRY_VERIFY_WITH_TIMEOUT(ended(dialog), 60000);
    QVERIFY(!setup.slope.getAnswers()->isEmpty());
    const QString note = QStringLiteral("提示:简化毕肖普法适用于圆弧滑面,非圆弧滑面的安全系数偏大,宜采用摩根斯顿法;");
    QCOMPARE(output(dialog).split('\n').contains(note), said);
    QCOMPARE(setup.doc.slope_getReportScrip()->contains(note), said);
}

void TstSlopeDialog::checkBoxesKeepTheChoice()
{
    // Both choices are static and outlast the dialogs, so they are kept here and put back at the
    // end for the other tests.
    const bool bars = GvSlope::ShowBarLine;
    const bool simple = GvSlope::SimpleTitle;
    {
        // This dialog and its driver are gone at the end of the block. The next dialog gets
        // another driver, so the choice must outlive both.
        SearchSetup setup;
        DialogSlopeMinFs dialog(nullptr, &setup.slope, 0);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("搜索圆弧最危险滑动面"));
        dialog.findChild<QCheckBox*>(QStringLiteral("checkBoxShowBarLine"))->setChecked(false);
        button(dialog, "pushButtonStart")->click();
        QTRY_VERIFY_WITH_TIMEOUT(ended(dialog), 60000);
    }
    GvSlope slope;
    DialogSlopeMinFs next(nullptr, &slope, 1);
    QCOMPARE(next.windowTitle(), QStringLiteral("搜索抛物线最危险滑动面"));
    QCOMPARE(next.findChild<QCheckBox*>(QStringLiteral("checkBoxShowBarLine"))->isChecked(), false);
    // This box was left alone and still shows the checked state it had before.
    QCOMPARE(next.findChild<QCheckBox*>(QStringLiteral("checkBoxSimpleTitle"))->isChecked(), true);
    GvSlope::ShowBarLine = bars;
    GvSlope::SimpleTitle = simple;
}

void TstSlopeDialog::showDialogRunsASearch()
{
    SearchSetup setup;
    QString title;
    // Hides the helper ended() within this function, so the wait below asks the Start button
    // directly.
    bool ended = false;
    // The callback acts in place of the user while showDialog() waits for the modal dialog; a
    // dialog of another class is rejected.
    DialogAnswers answers([&](QDialog* d) {
        auto* dialog = qobject_cast<DialogSlopeMinFs*>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        title = dialog->windowTitle();
        button(*dialog, "pushButtonStart")->click();
        // qWaitFor() keeps processing events, without which the worker's queued signals, and with
        // them its end, would not reach the dialog.
        ended = QTest::qWaitFor([&] { return button(*dialog, "pushButtonStart")->isEnabled(); }, 60000);
        button(*dialog, "pushButtonClose")->click();
        return dialog->result();
    });
    setup.slope.showDialog(1);
    // Exactly one modal dialog appeared, so no message box came before or after the search.
    QCOMPARE(DialogAnswers::count(), 1);
    QCOMPARE(title, QStringLiteral("搜索抛物线最危险滑动面"));
    QVERIFY(ended);
    QVERIFY(!setup.slope.getAnswers()->isEmpty());
    QCOMPARE(setup.doc.GvItems(54).size(), setup.slope.getAnswers()->size());
    QVERIFY(QFile::exists(setup.slope.workDir() + QStringLiteral("/抛物线搜索结果/安全系数.txt")));
}

GV_TEST_CLASS(TstSlopeDialog)
#include "tst_slopedialog.moc"
