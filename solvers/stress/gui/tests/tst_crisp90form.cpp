// The run form of the outside stress programs, offscreen: the step rows it
// adds, renames and converts, the option it keeps, a whole run against
// fake programs during which every command that would disturb the run is
// held back, and a run stopped by 退出 or by closing the window.
#include "crisp90form.h"
#include "crispfixture.h"
#include "crisplistingfixture.h"
#include "gvtestregistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <csignal>
#endif

namespace {

template <typename W>
W* child(QWidget* parent, const char* name)
{
    return parent->findChild<W*>(QString::fromLatin1(name));
}

QString cell(const GvTreeModel& m, int row, int column)
{
    const GvTreeItem* c = m.childItem(row, column);
    return c ? c->getValue().toString() : QString();
}

// A run's objects bound to a one-quad mesh.
struct Bound : crisptest::Run
{
    std::unique_ptr<femdb> db = stresstest::grid(1, 1, 1, 1, [](int) { return 0; });
    Bound() { bind(db.get()); }
};

// Held back during a run; 退出 (pushButton_2) is not: it stops the run.
const char* const commands[] = {"pushButton_solvStart", "pushButton_AddStep", "pushButton_4",
                                "pushButton_remove1row", "comboBox_TimeUnit", "checkBox", "treeView"};

} // namespace

class TstCrisp90Form : public QObject
{
    Q_OBJECT
private slots:
    void init() { crisptest::removeExchangeFiles(); }

    // The first step has no seepage, the next ones "同上"; a step from rest
    // takes no time; names sum the durations.
    void addSteps()
    {
        Bound run;
        Crisp90Form form(&run.driver);
        QCOMPARE(form.windowTitle(), QStringLiteral("应力变形计算"));
        QCOMPARE(child<QLineEdit>(&form, "lineEdit")->text(), QStringLiteral("5"));
        QCOMPARE(child<QComboBox>(&form, "comboBox")->count(), 3);
        QCOMPARE(child<QComboBox>(&form, "comboBox_TimeUnit")->currentIndex(), 1);   // days
        auto* add = child<QPushButton>(&form, "pushButton_AddStep");
        QVERIFY(add);
        child<QLineEdit>(&form, "lineEdit_2")->setText(QStringLiteral("10"));
        QTest::mouseClick(add, Qt::LeftButton);
        child<QComboBox>(&form, "comboBox")->setCurrentIndex(1);   // from rest
        child<QLineEdit>(&form, "lineEdit_2")->setText(QStringLiteral("30"));
        QTest::mouseClick(add, Qt::LeftButton);
        child<QComboBox>(&form, "comboBox")->setCurrentIndex(0);
        child<QLineEdit>(&form, "lineEdit")->setText(QStringLiteral("12"));
        child<QLineEdit>(&form, "lineEdit_2")->setText(QStringLiteral("2.5"));
        QTest::mouseClick(add, Qt::LeftButton);

        const GvTreeModel& m = run.steps.model;
        QCOMPARE(m.rowCount(), 3);
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("增量步"));
        QCOMPARE(cell(m, 0, 4), QStringLiteral("无渗流"));
        QCOMPARE(cell(m, 1, 4), QStringLiteral("同上"));
        QCOMPARE(cell(m, 2, 4), QStringLiteral("同上"));
        QCOMPARE(cell(m, 1, 2), QStringLiteral("0d"));
        QCOMPARE(cell(m, 1, 3), QStringLiteral("位移和孔压归零(初始条件)"));
        QCOMPARE(m.childItem(2, 1)->getValue().toInt(), 12);
        QCOMPARE(cell(m, 2, 0), QStringLiteral("step=2,Time=12.5d"));
        QCOMPARE(m.childItem(0, 4)->data(GvTreeItem::ChoiceRole).toStringList().mid(0, 2),
                 QStringList({QStringLiteral("无渗流"), QStringLiteral("同上")}));
    }

    // 48 hours become 2 days and back; deleting the middle row renames the
    // rows after it.
    void unitsAndDeletion()
    {
        Bound run;
        run.steps.add(1, QStringLiteral("48h"), crisptest::keep, crisptest::noSeep);
        run.steps.add(1, QStringLiteral("24h"), crisptest::keep, crisptest::asAbove);
        run.steps.add(1, QStringLiteral("12h"), crisptest::keep, crisptest::asAbove);
        Crisp90Form form(&run.driver);
        const GvTreeModel& m = run.steps.model;
        auto* unit = child<QComboBox>(&form, "comboBox_TimeUnit");
        QCOMPARE(unit->currentIndex(), 0);
        unit->setCurrentIndex(1);
        QCOMPARE(cell(m, 0, 2), QStringLiteral("2d"));
        QCOMPARE(cell(m, 2, 2), QStringLiteral("0.5d"));
        QCOMPARE(cell(m, 2, 0), QStringLiteral("step=2,Time=3.5d"));
        unit->setCurrentIndex(0);
        QCOMPARE(cell(m, 0, 2), QStringLiteral("48h"));

        auto* view = child<QTreeView>(&form, "treeView");
        view->setCurrentIndex(run.steps.model.index(1, 2));
        QTest::mouseClick(child<QPushButton>(&form, "pushButton_remove1row"), Qt::LeftButton);
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(cell(m, 1, 0), QStringLiteral("step=1,Time=60h"));
        QTest::mouseClick(child<QPushButton>(&form, "pushButton_4"), Qt::LeftButton);
        QCOMPARE(m.rowCount(), 0);
        QTest::mouseClick(child<QPushButton>(&form, "pushButton_solvStart"), Qt::LeftButton);
        QCOMPARE(child<QPlainTextEdit>(&form, "plainTextEdit")->toPlainText(), QStringLiteral("没有加载步！"));
    }

    // A table in hours then days opens all in hours.
    void opensInTheFirstRowsUnit()
    {
        Bound run;
        run.steps.add(1, QStringLiteral("12h"), crisptest::keep, crisptest::noSeep);
        run.steps.add(1, QStringLiteral("2d"), crisptest::keep, crisptest::asAbove);
        Crisp90Form form(&run.driver);
        QCOMPARE(cell(run.steps.model, 0, 2), QStringLiteral("12h"));
        QCOMPARE(cell(run.steps.model, 1, 2), QStringLiteral("48h"));
    }

    // A whole run against fake programs: while they talk, no command that
    // would disturb the run works, and 退出 stays ready; the option is kept
    // in the table; the listing is read and the work files go.
    void runHoldsCommandsBack()
    {
#ifndef Q_OS_UNIX
        QSKIP("fake programs are shell scripts");
#endif
        // One quad fixed along its base, one step.
        const auto db = stresstest::grid(1, 1, 1, 1, [](int) { return 0; });
        crisptest::Run run;
        run.mats.soil(26000, 0.3, 20);
        run.mats.mats.matChanged();
        run.bc.addBC_Fix(crisptest::fixedLine({-1, 0}, {2, 0}));
        run.steps.add(1, QStringLiteral("1d"), crisptest::keep, crisptest::noSeep);
        run.bind(db.get());

        // The listing the last program leaves: four nodes, the quad.
        QTemporaryDir tmp;
        crisptest::Listing l;
        l.blockStart(1);
        l.dispHead();
        for (int n = 1; n <= 4; ++n)
            l.dispRow(n, {0, 0, 0.01 * n, -0.02 * n});
        l.blank();
        l.stressHead();
        l.element(1);
        const double v[8] = {30, 90, 40, 0, 0, 90, 30, 0};
        for (int k = 0; k < 9; ++k)
            l.planeRow(k + 1, v);
        l.blank();
        l.blockEnd();
        const QString listing = tmp.filePath(QStringLiteral("listing"));
        QVERIFY(l.write(listing));
        crisptest::FakePrograms fake;
        const QByteArray work = GvCrispPaths::file(QStringLiteral(".MAS")).toUtf8();
        fake.write(QStringLiteral("sm1"), "echo busy 1\necho busy 2\ntouch '" + work + "'\n");
        fake.write(QStringLiteral("sm2"), "echo sm2\n");
        fake.write(QStringLiteral("sm3"), "cp '" + listing.toUtf8() + "' '"
                                              + GvCrispPaths::file(QStringLiteral(".P3O")).toUtf8() + "'\n");

        Crisp90Form* form = Crisp90Form::showFor(&run.driver);
        QVERIFY(form);
        QPointer<Crisp90Form> alive(form);
        QCOMPARE(form->windowModality(), Qt::ApplicationModal);
        child<QCheckBox>(form, "checkBox")->setChecked(true);

        // On the first program line: every command is held back; clicks and
        // a second solve change nothing.
        QStringList disabledDuringRun;
        bool exitReady = false;
        int rowsDuringRun = -1;
        QObject::connect(&run.driver, &GvSolverCrisp90::outmsg, form, [&](const QString& t) {
            if (t != QStringLiteral("busy 1"))
                return;
            QVERIFY(form->isRunning());
            for (const char* name : commands) {
                auto* w = child<QWidget>(form, name);
                if (w && !w->isEnabled())
                    disabledDuringRun << QString::fromLatin1(name);
            }
            auto* list = child<QTreeView>(form, "treeView");
            list->setCurrentIndex(run.steps.model.index(0, 1));
            QTest::mouseClick(child<QPushButton>(form, "pushButton_remove1row"), Qt::LeftButton);
            QTest::mouseClick(child<QPushButton>(form, "pushButton_4"), Qt::LeftButton);
            QTest::mouseClick(child<QPushButton>(form, "pushButton_AddStep"), Qt::LeftButton);
            form->on_pushButton_remove1row_clicked();
            form->on_pushButton_solvStart_clicked();
            exitReady = child<QWidget>(form, "pushButton_2")->isEnabled();
            rowsDuringRun = run.steps.model.rowCount();
        });
        QTest::mouseClick(child<QPushButton>(form, "pushButton_solvStart"), Qt::LeftButton);

        QVERIFY(alive);
        QCOMPARE(disabledDuringRun.size(), int(std::size(commands)));
        QVERIFY(exitReady);
        QCOMPARE(rowsDuringRun, 1);
        QVERIFY(!form->isRunning());
        for (const char* name : commands)
            QVERIFY2(child<QWidget>(form, name)->isEnabled(), name);

        // The run went through to the end.
        const QString said = child<QPlainTextEdit>(form, "plainTextEdit")->toPlainText();
        QVERIFY2(said.contains(QStringLiteral("busy 2")) && said.endsWith(QStringLiteral("计算完成.")),
                 qPrintable(said));
        QCOMPARE(run.steps.model.xdata[0].toInt(), 2);
        QCOMPARE(run.stress.count(), 1);
        QCOMPARE(run.stress.at(0)->getName(), QStringLiteral("step=0,Time=1d,(无渗流)"));
        QVERIFY(!QFile::exists(QString::fromUtf8(work)));

        // The option comes back at the next opening.
        Crisp90Form again(&run.driver);
        QVERIFY(child<QCheckBox>(&again, "checkBox")->isChecked());

        form->close();
        QTRY_VERIFY(!alive);   // deleted on close
    }

    // A program that hangs: 退出, or closing the window, kills it while it
    // runs; no further program starts, nothing is read, and the window
    // closes once the run has come back.
    void exitStopsTheRun_data()
    {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("退出") << true;
        QTest::newRow("window closed") << false;
    }
    void exitStopsTheRun()
    {
#ifndef Q_OS_UNIX
        QSKIP("fake programs are shell scripts");
#else
        QFETCH(bool, byButton);
        Bound run;
        run.mats.soil(26000, 0.3, 20);
        run.mats.mats.matChanged();
        run.bc.addBC_Fix(crisptest::fixedLine({-1, 0}, {2, 0}));
        run.steps.add(1, QStringLiteral("1d"), crisptest::keep, crisptest::noSeep);
        crisptest::FakePrograms fake;
        const QString pidFile = fake.dir.filePath(QStringLiteral("sm1.pid"));
        fake.write(QStringLiteral("sm1"), "echo $$ > '" + pidFile.toUtf8() + "'\necho hanging\nexec sleep 60\n");
        fake.write(QStringLiteral("sm2"), "echo sm2\n");
        fake.write(QStringLiteral("sm3"), "echo sm3\n");

        Crisp90Form* form = Crisp90Form::showFor(&run.driver);
        QPointer<Crisp90Form> alive(form);
        bool stillOpen = false;
        QObject::connect(&run.driver, &GvSolverCrisp90::outmsg, form, [&](const QString& t) {
            if (t != QStringLiteral("hanging"))
                return;
            if (byButton)
                QTest::mouseClick(child<QPushButton>(form, "pushButton_2"), Qt::LeftButton);
            else
                form->close();
            stillOpen = alive && form->isVisible();
        });
        QTest::mouseClick(child<QPushButton>(form, "pushButton_solvStart"), Qt::LeftButton);

        QVERIFY(stillOpen);   // not while the run is on the stack
        QVERIFY(!fake.ran(QStringLiteral("sm2")));
        QVERIFY(!run.driver.ok);
        QCOMPARE(run.stress.count(), 0);
        QVERIFY2(run.said.last().startsWith(QStringLiteral("计算已取消")), qPrintable(run.said.join('\n')));
        const pid_t pid = pid_t(crisptest::readAll(pidFile).trimmed().toLongLong());
        QVERIFY(pid > 0);
        QCOMPARE(::kill(pid, 0), -1);
        QTRY_VERIFY(!alive);   // closed, and deleted on close
#endif
    }
};

GV_TEST_CLASS(TstCrisp90Form)
#include "tst_crisp90form.moc"
