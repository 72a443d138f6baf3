// The stability dialog on a drawn block: its form, the fields a user types
// into, the friction switch, the checks' factors (worked by hand) in the
// message pane and the report script, the refusals with their texts, and
// the values kept in the settings.
#include "dialogstsolver.h"
#include "gvdialoganswers.h"
#include "gvglobal.h"
#include "gvmsg.h"
#include "gvsetting.h"
#include "gvtestregistry.h"
#include "options.h"
#include "stableblock.h"
#include "vhresultrows.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <limits>

using stabletest::addAiLine;
using stabletest::addItem;
using stabletest::Block;
using stabletest::near;
using stabletest::u;

namespace {

// The form's widgets, by the names of the form.
struct Form {
    DialogSTSolver& d;
    QLineEdit* field(const char* name) const { return d.findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QLineEdit* ah() const { return field("lineEdit"); }
    QLineEdit* c() const { return field("lineEdit_2"); }
    QLineEdit* f() const { return field("lineEdit_3"); }
    QLabel* fLabel() const { return d.findChild<QLabel*>(QStringLiteral("label_3")); }
    QCheckBox* angle() const { return d.findChild<QCheckBox*>(QStringLiteral("checkBox")); }
    QTextEdit* pane() const { return d.findChild<QTextEdit*>(QStringLiteral("textEdit")); }
    QPushButton* button(const char* name) const { return d.findChild<QPushButton*>(QString::fromLatin1(name)); }
    QPushButton* report() const { return button("pushButton"); }
    QPushButton* exit() const { return button("pushButton_2"); }
    QPushButton* solve() const { return button("pushButton_3"); }
    QStringList paneLines() const { return pane()->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    // Types the three fields (the friction field after ticking the box
    // for an angle) and solves.
    void solveWith(const QString& ah, const QString& c, const QString& f, bool angle) const;
};

// Replaces a field's text by typing, as a user does.
void type(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void Form::solveWith(const QString& ahText, const QString& cText, const QString& fText, bool byAngle) const
{
    type(ah(), ahText);
    type(c(), cText);
    if (byAngle)
        angle()->click();
    type(f(), fText);
    QTest::mouseClick(solve(), Qt::LeftButton);
}

// The lines the message window is sent while alive.
QStringList windowLines;
void catchLine(const QString& text)
{
    windowLines << text;
}
struct WindowCatcher {
    GvMsg::Sink old;
    WindowCatcher() : old(GvMsg::setSink({&catchLine, nullptr})) { windowLines.clear(); }
    ~WindowCatcher() { GvMsg::setSink(old); }
};

QString stored(const char* key)
{
    return GvSetting::get1(QStringLiteral("stable"), 0, QString::fromLatin1(key), QStringLiteral("<none>")).toString();
}

} // namespace

class TstStableDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void form();
    void accelerationTyping_data();
    void accelerationTyping();
    void frictionSwitch();
    void solves_data();
    void solves();
    void execAcceptsOnlyThroughReport();
    void refused_data();
    void refused();
    void itemRefusedStopsTheCheck();
    void waterLevelNotANumber_data();
    void waterLevelNotANumber();
    void failedSolveHidesReport();
    void settingsKept();
};

void TstStableDialog::initTestCase()
{
    options::create();
}

void TstStableDialog::init()
{
    QFile::remove(GvGlobal::iniFileName());
}

void TstStableDialog::form()
{
    Block b;
    DialogSTSolver d(&b.doc);
    Form w{d};
    QCOMPARE(d.windowTitle(), u("稳定计算"));
    QCOMPARE(d.objectName(), QStringLiteral("DialogGateSolver"));
    QCOMPARE(d.size(), QSize(500, 500));
    QCOMPARE(w.ah()->text(), QStringLiteral("0.0"));
    QCOMPARE(w.c()->text(), QStringLiteral("0"));
    QCOMPARE(w.f()->text(), QStringLiteral("0.35"));
    QCOMPARE(w.fLabel()->text(), u("滑动面摩擦系数f"));
    QVERIFY(!w.angle()->isChecked());
    QCOMPARE(w.angle()->text(), u("用摩擦角"));
    QCOMPARE(w.solve()->text(), u("求解(&S)"));
    QCOMPARE(w.exit()->text(), u("退出(&X)"));
    QCOMPARE(w.report()->text(), u("生成计算报告(&T)"));
    d.show();
    QVERIFY(w.solve()->isVisible());
    QVERIFY(!w.report()->isVisible());
    QVERIFY(d.reportLines().isEmpty());
}

void TstStableDialog::accelerationTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a number") << QStringLiteral("0.15") << QStringLiteral("0.15");
    QTest::newRow("letters refused") << QStringLiteral("x0.2g") << QStringLiteral("0.2");
    QTest::newRow("minus refused") << QStringLiteral("-0.2") << QStringLiteral("0.2");
    QTest::newRow("fourth decimal refused") << QStringLiteral("0.1234") << QStringLiteral("0.123");
}

void TstStableDialog::accelerationTyping()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Block b;
    DialogSTSolver d(&b.doc);
    d.show();
    Form w{d};
    type(w.ah(), typed);
    QCOMPARE(w.ah()->text(), shown);
    // The other fields take any text.
    type(w.c(), QStringLiteral("x"));
    QCOMPARE(w.c()->text(), QStringLiteral("x"));
}

void TstStableDialog::frictionSwitch()
{
    // atan 0.35 = 19.29°, shown with 3 digits; tan 19.3° = 0.3502.
    Block b;
    DialogSTSolver d(&b.doc);
    d.show();
    Form w{d};
    w.angle()->click();
    QCOMPARE(w.f()->text(), QStringLiteral("19.3"));
    QCOMPARE(w.fLabel()->text(), u("滑动面摩擦角(度)"));
    w.angle()->click();
    QCOMPARE(w.f()->text(), QStringLiteral("0.35"));
    QCOMPARE(w.fLabel()->text(), u("滑动面摩擦系数f"));
    // 45° is a coefficient of 1.
    w.angle()->click();
    type(w.f(), QStringLiteral("45"));
    w.angle()->click();
    QCOMPARE(w.f()->text(), QStringLiteral("1"));
}

void TstStableDialog::solves_data()
{
    // The block by hand: W = 500 kN, T = 125 kN to the right.
    QTest::addColumn<QString>("ah");
    QTest::addColumn<QString>("c");
    QTest::addColumn<QString>("f");
    QTest::addColumn<bool>("angle");
    QTest::addColumn<bool>("uplift");
    QTest::addColumn<double>("sliding");
    QTest::addColumn<QString>("slidingLine");
    // R = 0.35 × 500 = 175.
    QTest::newRow("friction 0.35") << "0.0" << "0" << "0.35" << false << false << 1.4
                                   << u("抗滑安全系数(向右滑动)=1.4,175KN/125KN");
    // R = 175 + 50 × 4 × 1 = 375.
    QTest::newRow("cohesion 50") << "0.0" << "50" << "0.35" << false << false << 3.0
                                 << u("抗滑安全系数(向右滑动)=3,375KN/125KN");
    // f = tan 30° = 0.57735: R = 288.675.
    QTest::newRow("friction angle 30") << "0.0" << "0" << "30" << true << false << 2.309401
                                       << u("抗滑安全系数(向右滑动)=2.3094,288.675KN/125KN");
    // Inertia 500 × 0.1 × 0.25 × ai(2.5 m) = 1: 12.5 kN, T = 137.5.
    QTest::newRow("earthquake 0.1") << "0.1" << "0" << "0.35" << false << false << 175 / 137.5
                                    << u("抗滑安全系数(向右滑动)=1.27273,175KN/137.5KN");
    // Uplift 20 × 4 = 80 kN: N = 420, R = 147.
    QTest::newRow("uplift 20 kPa") << "0.0" << "0" << "0.35" << false << true << 1.176
                                   << u("抗滑安全系数(向右滑动)=1.176,147KN/125KN");
    // A cohesion that is no number counts as 0.
    QTest::newRow("cohesion no number") << "0.0" << "abc" << "0.35" << false << false << 1.4
                                        << u("抗滑安全系数(向右滑动)=1.4,175KN/125KN");
}

void TstStableDialog::solves()
{
    QFETCH(QString, ah);
    QFETCH(QString, c);
    QFETCH(QString, f);
    QFETCH(bool, angle);
    QFETCH(bool, uplift);
    QFETCH(double, sliding);
    QFETCH(QString, slidingLine);
    Block b;
    if (ah != QStringLiteral("0.0"))
        b.addAiLine();
    if (uplift)
        b.addUplift();
    DialogSTSolver d(&b.doc);
    d.show();
    Form w{d};
    w.solveWith(ah, c, f, angle);

    // The factor through the dialog's record.
    const VhData& data = d.solvedData();
    QVERIFY2(near(stabletest::resultOf(data, u("抗滑安全系数(向右滑动)")), sliding, 1e-5),
             qPrintable(data.resultRows.lines.join(QLatin1Char('\n'))));
    // The pane: every summary row unchanged, one a line, then the dashes.
    const QStringList lines = w.paneLines();
    QCOMPARE(lines.size(), data.resultRows.lines.size() + 1);
    QCOMPARE(lines.mid(0, data.resultRows.lines.size()), data.resultRows.lines);
    QCOMPARE(lines.first(), slidingLine);
    QVERIFY(lines.last().startsWith(QStringLiteral("-----")));
    QCOMPARE(lines.size(), 10);   // sliding, two overturning, uplift, five stress rows
    // The report script holds the line and the summary.
    QCOMPARE(d.reportLines(), data.report.lines);
    QVERIFY(d.reportLines().contains(slidingLine));
    QVERIFY(!d.reportLines().filter(u("稳定计算结果汇总")).isEmpty());
    QVERIFY(w.report()->isVisible());
    // The values typed are kept as typed.
    QCOMPARE(stored("ah"), ah);
    QCOMPARE(stored("c"), c);
    QCOMPARE(stored("f"), f);
    QCOMPARE(GvSetting::get1(QStringLiteral("stable"), 0, QStringLiteral("checked"), !angle).toBool(), angle);
}

void TstStableDialog::execAcceptsOnlyThroughReport()
{
    Block b;
    {
        // Solve, then the report button: exec() gives 1 and the report.
        DialogSTSolver d(&b.doc);
        Form w{d};
        QTimer::singleShot(0, &d, [&] {
            QTest::mouseClick(w.solve(), Qt::LeftButton);
            QTest::mouseClick(w.report(), Qt::LeftButton);
        });
        QCOMPARE(d.exec(), 1);
        QVERIFY(d.reportLines().contains(u("抗滑安全系数(向右滑动)=1.4,175KN/125KN")));
    }
    {
        // Solve, then 退出: rejected.
        DialogSTSolver d(&b.doc);
        Form w{d};
        QTimer::singleShot(0, &d, [&] {
            QTest::mouseClick(w.solve(), Qt::LeftButton);
            QTest::mouseClick(w.exit(), Qt::LeftButton);
        });
        QCOMPARE(d.exec(), 0);
    }
}

void TstStableDialog::refused_data()
{
    QTest::addColumn<int>("bases");
    QTest::addColumn<int>("aiLines");
    QTest::addColumn<QString>("ah");
    QTest::addColumn<QString>("c");
    QTest::addColumn<QString>("f");
    QTest::addColumn<bool>("angle");
    QTest::addColumn<QString>("message");
    QTest::newRow("no base line") << 0 << 0 << "0.0" << "0" << "0.35" << false << u("未见底滑面！");
    QTest::newRow("two base lines") << 2 << 0 << "0.0" << "0" << "0.35" << false << u("底滑面不唯一！");
    QTest::newRow("earthquake without distribution")
        << 1 << 0 << "0.1" << "0" << "0.35" << false << u("未见加速度分布图形！");
    QTest::newRow("two distributions") << 1 << 2 << "0.1" << "0" << "0.35" << false << u("加速度分布图形不唯一！");
    // A negative strength would read as a safe structure through |R / T|.
    QTest::newRow("negative cohesion") << 1 << 0 << "0.0" << "-10" << "0.35" << false
                                       << u("滑动面粘聚力c不能小于0,");
    QTest::newRow("negative friction") << 1 << 0 << "0.0" << "0" << "-0.35" << false
                                       << u("滑动面摩擦系数f不能小于0,");
    QTest::newRow("friction angle 90") << 1 << 0 << "0.0" << "0" << "90" << true
                                       << u("滑动面摩擦角应在0到90度之间(不含90度),");
    QTest::newRow("friction angle 120") << 1 << 0 << "0.0" << "0" << "120" << true
                                        << u("滑动面摩擦角应在0到90度之间(不含90度),");
}

void TstStableDialog::refused()
{
    QFETCH(int, bases);
    QFETCH(int, aiLines);
    QFETCH(QString, ah);
    QFETCH(QString, c);
    QFETCH(QString, f);
    QFETCH(bool, angle);
    QFETCH(QString, message);
    GvCAD2dApp doc;
    for (int i = 0; i < bases; ++i)
        addItem(doc, 48, {QPointF(0, i), QPointF(4, i)});
    for (int i = 0; i < aiLines; ++i)
        addAiLine(doc, {QPointF(-3 - i, 0), QPointF(-3 - i, 5), QPointF(-3 - i, 10), QPointF(-3 - i, 20)});
    addItem(doc, 70, {QPointF(0, 0), QPointF(4, 0), QPointF(4, 5), QPointF(0, 5)}, {{"容重(KN/m3)", 25.0}});
    DialogSTSolver d(&doc);
    d.show();
    Form w{d};
    w.solveWith(ah, c, f, angle);
    QCOMPARE(w.paneLines(), QStringList{message});
    QVERIFY(!w.report()->isVisible());
    QVERIFY(d.reportLines().isEmpty());
    QVERIFY(!GvSetting::contains1(QStringLiteral("stable"), 0, QStringLiteral("ah")));
}

// A backfill (φ 30°, β 30°, water at 6 m, seismic increment on) whose
// seismic increment has no solution at ah 0.1: the check stops with the
// item's message in the pane and the message window, and offers no report.
// Without an earthquake it solves, and the backfill's thrust (Eh 112.5 +
// water 175 to the left, Ev 19.837 down, worked in the driver's test)
// turns the block's 1.4 to the right into 0.35 × 519.837 / 162.5 to the left.
void TstStableDialog::itemRefusedStopsTheCheck()
{
    Block b;
    b.addAiLine();
    b.addBackfill({{"名称", u("回填")}, {"填土表面坡角(度)", 30.0}, {"水位H(m)", 6.0}, {"包含动土压力", true}});
    DialogSTSolver d(&b.doc);
    d.show();
    Form w{d};
    {
        WindowCatcher window;
        w.solveWith(QStringLiteral("0.1"), QStringLiteral("0"), QStringLiteral("0.35"), false);
        const QStringList pane = w.paneLines();
        QCOMPARE(pane.size(), 1);
        QVERIFY2(pane.first().startsWith(u("主动土压力(库伦公式)\"回填\": 地震加速度0.1g时"))
                     && pane.first().contains(u("动土压力无解")),
                 qPrintable(pane.first()));
        QCOMPARE(windowLines, pane);
        QVERIFY(!w.report()->isVisible());
        QVERIFY(d.reportLines().isEmpty());
        QVERIFY(!GvSetting::contains1(QStringLiteral("stable"), 0, QStringLiteral("ah")));
    }
    type(w.ah(), QStringLiteral("0.0"));
    QTest::mouseClick(w.solve(), Qt::LeftButton);
    QVERIFY(w.report()->isVisible());
    const double Ev = 112.5 * std::tan(10 * M_PI / 180);
    const double K = stabletest::resultOf(d.solvedData(), u("抗滑安全系数(向左滑动)"));
    QVERIFY2(near(K, 0.35 * (500 + Ev) / 162.5, 1e-5), qPrintable(w.paneLines().join(QLatin1Char('\n'))));
    QVERIFY(!near(K, 1.4, 0.1));
}

void TstStableDialog::waterLevelNotANumber_data()
{
    QTest::addColumn<QVariant>("level");
    QTest::addColumn<QString>("named");
    // What a plain line edit stored for "nan", "1e400" and "13m".
    QTest::newRow("nan") << QVariant(std::numeric_limits<double>::quiet_NaN()) << u("水位H(m)=nan不是有限数值");
    QTest::newRow("1e400") << QVariant(std::numeric_limits<double>::infinity()) << u("水位H(m)=inf不是有限数值");
    QTest::newRow("13m as text") << QVariant(QStringLiteral("13m")) << u("水位H(m)=13m不是数值");
}

// The block with water against its right face (level 3: 45 kN against
// the push of 125), saved with a level that is no number and opened
// again (nothing refuses it there): the check used to run without the
// water (the block's 1.4, or ">100" where the water was all that held
// the block). Now there is no factor and no report, the item named; with
// the level mended the factor is 175 / 80.
void TstStableDialog::waterLevelNotANumber()
{
    QFETCH(QVariant, level);
    QFETCH(QString, named);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("block.gv8"));
    {
        Block b;
        b.addWater({})->GetProperty()->setPropertyValue_noSignal(u("水位H(m)"), level);
        gvtest::DialogAnswers answers(gvtest::DialogAnswers::boxesOk());
        QVERIFY(b.doc.save(path));
    }
    GvCAD2dApp doc;
    QVERIFY(doc.open(path));
    DialogSTSolver d(&doc);
    d.show();
    Form w{d};
    {
        WindowCatcher window;
        QTest::mouseClick(w.solve(), Qt::LeftButton);
        QCOMPARE(w.paneLines(), QStringList{u("液体压力(KPa)\"水\": ") + named + u(",液体压力不能计算")});
        QVERIFY(!w.report()->isVisible());
        QVERIFY(d.reportLines().isEmpty());
    }
    doc.GvItems(26).first()->GetProperty()->setPropertyValue_noSignal(u("水位H(m)"), 3.0);
    QTest::mouseClick(w.solve(), Qt::LeftButton);
    QVERIFY(w.report()->isVisible());
    const double K = stabletest::resultOf(d.solvedData(), u("抗滑安全系数(向右滑动)"));
    QVERIFY2(near(K, 175 / 80.0, 1e-5), qPrintable(w.paneLines().join(QLatin1Char('\n'))));
}

void TstStableDialog::failedSolveHidesReport()
{
    Block b;
    DialogSTSolver d(&b.doc);
    d.show();
    Form w{d};
    QTest::mouseClick(w.solve(), Qt::LeftButton);
    QVERIFY(w.report()->isVisible());
    type(w.ah(), QStringLiteral("0.1"));   // no distribution line drawn
    QTest::mouseClick(w.solve(), Qt::LeftButton);
    QVERIFY(!w.report()->isVisible());
    QVERIFY(d.reportLines().isEmpty());
    QCOMPARE(w.paneLines().last(), u("未见加速度分布图形！"));
    // The values of the successful solve stay stored.
    QCOMPARE(stored("ah"), QStringLiteral("0.0"));
}

void TstStableDialog::settingsKept()
{
    Block b;
    {
        DialogSTSolver d(&b.doc);
        d.show();
        Form w{d};
        type(w.c(), QStringLiteral("12.5"));
        w.angle()->click();
        type(w.f(), QStringLiteral("30"));
        QTest::mouseClick(w.solve(), Qt::LeftButton);
        QVERIFY(near(d.solvedData().frictionCoefficient, 0.577350, 1e-6));
    }
    QCOMPARE(stored("f"), QStringLiteral("30"));
    QCOMPARE(stored("checked"), QStringLiteral("true"));
    // Reopened: the last solved values, the angle left as stored.
    DialogSTSolver d(&b.doc);
    Form w{d};
    QCOMPARE(w.ah()->text(), QStringLiteral("0.0"));
    QCOMPARE(w.c()->text(), QStringLiteral("12.5"));
    QCOMPARE(w.f()->text(), QStringLiteral("30"));
    QVERIFY(w.angle()->isChecked());
    QCOMPARE(w.fLabel()->text(), u("滑动面摩擦角(度)"));
}

GV_TEST_CLASS(TstStableDialog)
#include "tst_stabledialog.moc"
