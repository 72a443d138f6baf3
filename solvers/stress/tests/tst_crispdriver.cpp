// The run of the outside stress programs against fake programs (shell
// scripts written here): output relayed line by line, the order of the
// programs, start failures, non-zero exits, "stack overflow", a stale
// listing, cancelling; the work files; step names.
#include "crispfixture.h"
#include "gvtestregistry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#endif

using namespace crisptest;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

void writeDataFiles()
{
    writeFile(GvCrispPaths::file(QStringLiteral(".P1d")), "p1d\n");
    writeFile(GvCrispPaths::file(QStringLiteral(".P3d")), "p3d\n");
}

QString listing()
{
    return GvCrispPaths::file(QStringLiteral(".P3O"));
}

} // namespace

class TstCrispDriver : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QDir().mkpath(GvCrispPaths::workFolder());
        removeExchangeFiles();
    }

    void success();
    void failures_data();
    void failures();
    void missingDataFiles();
    void cancelKillsProgram();
    void busyRunRefused();
    void removeFile();
    void stepNames_data();
    void stepNames();
};

// All three programs run in order; every line arrives, GBK decoded, the
// last one without its line end too; the program folder is on the search
// path; the listing the programs write is there afterwards.
void TstCrispDriver::success()
{
#ifndef Q_OS_UNIX
    QSKIP("fake programs are shell scripts");
#endif
    FakePrograms fake;
    fake.write(QStringLiteral("sm1"), "echo sm1 line 1\nprintf '\\326\\320\\316\\304\\r\\n'\necho \"PATH=$PATH\"\n");
    fake.write(QStringLiteral("sm2"), "echo sm2\nprintf 'no line end'\n");
    fake.write(QStringLiteral("sm3"), "echo sm3\necho new > '" + listing().toUtf8() + "'\n");
    writeDataFiles();
    writeFile(listing(), "old\n");

    Run run;
    run.bind(nullptr);
    QCOMPARE(run.driver.start(), int(GvSolverCrisp90::RunOk));
    QVERIFY(run.driver.ok);
    QCOMPARE(run.said.size(), 6);
    QCOMPARE(run.said.at(0), QStringLiteral("sm1 line 1"));
    QCOMPARE(run.said.at(1), QStringLiteral("中文"));
    QVERIFY(run.said.at(2).endsWith(QDir::listSeparator() + fake.path()));
    QCOMPARE(run.said.mid(3), (QStringList{"sm2", "no line end", "sm3"}));
    QCOMPARE(readAll(listing()), QByteArray("new\n"));
    QCOMPARE(run.stress.getTitle(), QStringLiteral("平面应力变形"));
}

void TstCrispDriver::failures_data()
{
    QTest::addColumn<QByteArray>("sm2");   // empty: no such program
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("relayed");

    QTest::newRow("non-zero exit") << QByteArray("echo failing\nexit 3\n") << int(GvSolverCrisp90::ProgramFailed)
                                   << QStringLiteral("计算程序出错退出(代码3): %1")
                                   << QStringList{"failing"};
    QTest::newRow("stack overflow, later lines dropped")
        << QByteArray("echo before\necho 'forrtl: stack overflow'\necho after\n")
        << int(GvSolverCrisp90::ProgramFailed) << QStringLiteral("计算出现错误,可能单元数量太多!")
        << QStringList{"before"};
    QTest::newRow("crash") << QByteArray("echo dying\nkill -9 $$\n") << int(GvSolverCrisp90::ProgramFailed)
                           << QStringLiteral("计算程序异常终止: %1") << QStringList{"dying"};
    QTest::newRow("missing program") << QByteArray() << int(GvSolverCrisp90::ProgramFailed)
                                     << QStringLiteral("计算程序无法启动: %1") << QStringList();
}

// A failing second program ends the run: the third does not start, ok is
// cleared, the message names the program, and the listing of the run
// before is gone rather than shown as new.
void TstCrispDriver::failures()
{
#ifndef Q_OS_UNIX
    QSKIP("fake programs are shell scripts");
#endif
    QFETCH(QByteArray, sm2);
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(QStringList, relayed);

    FakePrograms fake;
    fake.write(QStringLiteral("sm1"), "echo sm1\n");
    if (!sm2.isEmpty())
        fake.write(QStringLiteral("sm2"), sm2);
    fake.write(QStringLiteral("sm3"), "echo new > '" + listing().toUtf8() + "'\n");
    writeDataFiles();
    writeFile(listing(), "old listing\n");

    Run run;
    QCOMPARE(run.driver.start(), code);
    QVERIFY(!run.driver.ok);
    QVERIFY(fake.ran(QStringLiteral("sm1")));
    QVERIFY(!fake.ran(QStringLiteral("sm3")));
    QVERIFY(!QFileInfo::exists(listing()));
    QCOMPARE(run.said.first(), QStringLiteral("sm1"));
    const QString sm2Path = QDir::toNativeSeparators(GvCrispPaths::program(QStringLiteral("sm2")));
    if (message.contains(QLatin1String("%1")))
        message = message.arg(sm2Path);
    QVERIFY2(run.said.last().startsWith(message), qPrintable(run.said.last()));
    QCOMPARE(run.said.mid(1, run.said.size() - 2), relayed);
}

// Without the data files, or with a listing that cannot go, no program
// starts and the run is not ok.
void TstCrispDriver::missingDataFiles()
{
#ifndef Q_OS_UNIX
    QSKIP("fake programs are shell scripts");
#endif
    FakePrograms fake;
    fake.write(QStringLiteral("sm1"), "echo sm1\n");
    Run run;
    QCOMPARE(run.driver.start(), int(GvSolverCrisp90::NoGeometryFile));
    QCOMPARE(run.said, QStringList{QStringLiteral("数据文件不存在!")});
    QVERIFY(!run.driver.ok);

    writeFile(GvCrispPaths::file(QStringLiteral(".P1d")), "p1d\n");
    run.said.clear();
    QCOMPARE(run.driver.start(), int(GvSolverCrisp90::NoAnalysisFile));
    QCOMPARE(run.said, QStringList{QStringLiteral("数据文件不存在!")});
    QVERIFY(!run.driver.ok);
    QVERIFY(!fake.ran(QStringLiteral("sm1")));

    // A listing that cannot be deleted stops the run before any program.
    writeFile(GvCrispPaths::file(QStringLiteral(".P3d")), "p3d\n");
    QVERIFY(QDir().mkpath(listing() + QStringLiteral("/inside")));
    run.said.clear();
    QCOMPARE(run.driver.start(), int(GvSolverCrisp90::ListingLocked));
    QVERIFY(!run.driver.ok);
    QVERIFY(!fake.ran(QStringLiteral("sm1")));
    QVERIFY(run.said.last().startsWith(QStringLiteral("无法删除上次的结果文件")));
    QVERIFY(QDir(listing()).removeRecursively());
}

// Cancelling from a receiver of the program's output kills the program
// and starts no further one.
void TstCrispDriver::cancelKillsProgram()
{
#ifndef Q_OS_UNIX
    QSKIP("fake programs are shell scripts");
#else
    FakePrograms fake;
    const QString pidFile = fake.dir.filePath(QStringLiteral("sm1.pid"));
    fake.write(QStringLiteral("sm1"), "echo $$ > '" + pidFile.toUtf8() + "'\necho started\nexec sleep 60\n");
    fake.write(QStringLiteral("sm2"), "echo sm2\n");
    writeDataFiles();

    Run run;
    QObject::connect(&run.driver, &GvSolverCrisp90::outmsg, &run.driver, [&run](const QString& t) {
        if (t == QStringLiteral("started"))
            run.driver.cancel();
    });
    QCOMPARE(run.driver.start(), int(GvSolverCrisp90::RunCancelled));
    QVERIFY(!run.driver.ok);
    QVERIFY(!fake.ran(QStringLiteral("sm2")));
    QVERIFY(run.said.last().startsWith(QStringLiteral("计算已取消")));
    const pid_t pid = pid_t(readAll(pidFile).trimmed().toLongLong());
    QVERIFY(pid > 0);
    QCOMPARE(::kill(pid, 0), -1);
    QCOMPARE(errno, ESRCH);
#endif
}

// While the programs run (the window stays responsive), a second run, a
// new write of the data files and the clean-up are refused.
void TstCrispDriver::busyRunRefused()
{
#ifndef Q_OS_UNIX
    QSKIP("fake programs are shell scripts");
#endif
    FakePrograms fake;
    fake.write(QStringLiteral("sm1"), "echo started\n");
    fake.write(QStringLiteral("sm2"), "echo sm2\n");
    fake.write(QStringLiteral("sm3"), "echo sm3\n");
    writeDataFiles();
    writeFile(GvCrispPaths::file(QStringLiteral(".MAS")), "work file\n");

    Run run;
    QList<int> nested;
    QObject::connect(&run.driver, &GvSolverCrisp90::outmsg, &run.driver, [&](const QString& t) {
        if (t != QStringLiteral("started"))
            return;
        nested << run.driver.start() << run.driver.writeCrispDataFile(false);
        run.driver.removeFile();
    });
    QCOMPARE(run.driver.start(), int(GvSolverCrisp90::RunOk));
    QVERIFY(run.driver.ok);
    QCOMPARE(nested, (QList<int>{GvSolverCrisp90::RunBusy, -1}));
    QCOMPARE(run.said.count(QStringLiteral("计算正在进行中,请等待结束或取消!")), 3);
    QCOMPARE(readAll(GvCrispPaths::file(QStringLiteral(".P1d"))), QByteArray("p1d\n"));
    QVERIFY(QFileInfo::exists(GvCrispPaths::file(QStringLiteral(".MAS"))));
    QVERIFY(fake.ran(QStringLiteral("sm3")));
}

// The programs' work files go; data files and listing stay.
void TstCrispDriver::removeFile()
{
    const QStringList work{".MAS", ".NRS", ".MPE", ".ORS", ".PDF", ".P1O", ".P2D", ".P2O", ".LIK"};
    const QStringList kept{".P1d", ".P3d", ".P3O"};
    for (const QString& s : work + kept)
        writeFile(GvCrispPaths::file(s), "x");
    GvSolverCrisp90 driver;
    driver.removeFile();
    for (const QString& s : work)
        QVERIFY2(!QFileInfo::exists(GvCrispPaths::file(s)), qPrintable(s));
    for (const QString& s : kept)
        QVERIFY2(QFileInfo::exists(GvCrispPaths::file(s)), qPrintable(s));
}

void TstCrispDriver::stepNames_data()
{
    QTest::addColumn<QStringList>("durations");
    QTest::addColumn<int>("row");
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("name");

    QTest::newRow("days") << QStringList{"10d", "5d", "2.5d"} << 2 << 17.5 << "step=2,Time=17.5d";
    QTest::newRow("row 0 in hours names all in h") << QStringList{"12h", "1d", "2H"} << 2 << 15.0
                                                   << "step=2,Time=15h";
    QTest::newRow("first row") << QStringList{"10d", "5d"} << 0 << 10.0 << "step=0,Time=10d";
    QTest::newRow("negative row") << QStringList{"10d"} << -1 << 0.0 << "step=-1,Time=0d";
}

void TstCrispDriver::stepNames()
{
    QFETCH(QStringList, durations);
    QFETCH(int, row);
    QFETCH(double, total);
    QFETCH(QString, name);

    Steps steps;
    for (const QString& d : durations)
        steps.add(1, d, keep, noSeep);
    QCOMPARE(GvSolverCrisp90::Step_TotalTime(&steps.model, row), total);
    QCOMPARE(GvSolverCrisp90::Step_makeName(&steps.model, row), name);
    GvSolverCrisp90::step_setNames(&steps.model);
    if (row >= 0)
        QCOMPARE(steps.cell(row, GvSolverCrisp90::StepName), name);
}

GV_TEST_CLASS(TstCrispDriver)
#include "tst_crispdriver.moc"
