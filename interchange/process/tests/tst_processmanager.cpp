// The line bridge against small console programs written by the test (shell
// scripts in a temporary program folder): what is written, how answers
// become signals, restarts and the end of the program.
#include "fakeconsole.h"
#include "gvdotnetprocessmanager.h"
#include "gvtestregistry.h"
#include "gvtextcodec.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// Lines it reads go to "log" in its folder, each ended by LF (a CR that
// followed the LF before opens the next one); "exit" and "quit" end it. It
// notes its PATH, working folder and arguments first.
const QByteArray recorder = R"(cr=$(printf '\r')
printf '%s\n' "$PATH" > path
pwd > cwd
printf '%s\n' "$@" > args
while IFS= read -r line; do
  printf '%s\n' "$line" >> log
  case "$line" in exit|"${cr}exit"|quit|"${cr}quit") exit 0;; esac
done
)";

} // namespace

class TstProcessManager : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void startsFromTheProgramFolder();
    void writtenLines();
    void answers();
    void partialLine();
    void restartBeforeTheNextReport();
    void programThatDoesNotStart();
    void exitLetsTheProgramEnd_data();
    void exitLetsTheProgramEnd();

private:
    QString oldCurrent = QDir::currentPath();
};

void TstProcessManager::cleanup()
{
    QDir::setCurrent(oldCurrent);
}

void TstProcessManager::startsFromTheProgramFolder()
{
    FakeConsole fake(recorder);
    GvDotNetProcessManager bridge;
    QCOMPARE(bridge.state(), QProcess::NotRunning);
    // The Windows file name: ".exe" is dropped here.
    QVERIFY(bridge.startConsole("fake.exe"));
    QCOMPARE(bridge.state(), QProcess::Running);
    QVERIFY(bridge.startConsole("fake.exe")); // running already
    const QString folder = QDir(fake.dir.path()).canonicalPath();
    QCOMPARE(QDir::current().canonicalPath(), folder);
    bridge.sendCommand("quit", false);
    QTRY_COMPARE(bridge.state(), QProcess::NotRunning);
    QVERIFY(fake.file("path").trimmed().endsWith(QDir::listSeparator().toLatin1() + fake.dir.path().toUtf8()));
    QCOMPARE(QDir(QString::fromUtf8(fake.file("cwd").trimmed())).canonicalPath(), folder);
    QCOMPARE(fake.file("args").trimmed(), QDir::cleanPath(fake.dir.filePath("fake")).toUtf8());
}

void TstProcessManager::writtenLines()
{
    FakeConsole fake(recorder);
    QPointer<GvDotNetProcessManager> bridge = new GvDotNetProcessManager;
    QVERIFY(bridge->startConsole("fake.exe"));
    bridge->sendCommand("", false);
    bridge->sendCommand(" \t ", false);          // blank: not written
    bridge->sendCommand(" a b ", false);         // blanks kept
    bridge->sendCommand("x\ny\r", false);        // one command, one line
    bridge->sendCommand("\n", false);            // nothing left
    bridge->sendCommand(u("坝坡"), false);        // GBK
    bridge->exit();
    // The program has read "exit" and ended; the bridge goes with the events.
    QCOMPARE(fake.file("log"), " a b \n\rxy\n\r" + GvTextCodec::toGbk(u("坝坡")) + "\n\rexit\n");
    QVERIFY(!bridge.isNull());
    QTRY_VERIFY(bridge.isNull());
}

void TstProcessManager::answers()
{
    // After a command: five lines in one write, then a GBK path; the end
    // at the next line.
    const QByteArray script = "read -r line\n"
                              "printf 'complete,/w/a b.rtf\\nComplete,/x\\n complete,/y\\nerror,bad\\ncomplete,\\n'\n"
                              "printf '%s\\n' 'complete,"
                              + GvTextCodec::toGbk(u("/工程/报告.rtf")) + "'\nread -r line\n";
    FakeConsole fake(script);
    GvDotNetProcessManager bridge;
    QSignalSpy replies(&bridge, &GvDotNetProcessManager::sig_reply);
    QSignalSpy completes(&bridge, &GvDotNetProcessManager::sig_complete);
    QVERIFY(bridge.startConsole("fake"));
    // Waiting for the answer: it is there when the command returns.
    bridge.sendCommand("go", true);
    QVERIFY(replies.count() >= 1);
    QTRY_COMPARE(replies.count(), 6);
    QStringList lines;
    for (const QList<QVariant>& r : replies)
        lines << r.at(0).toString();
    QCOMPARE(lines, QStringList({"complete,/w/a b.rtf", "Complete,/x", " complete,/y", "error,bad", "complete,",
                                 u("complete,/工程/报告.rtf")}));
    QStringList paths;
    for (const QList<QVariant>& c : completes)
        paths << c.at(0).toString();
    QCOMPARE(paths, QStringList({"/w/a b.rtf", "", u("/工程/报告.rtf")}));
}

void TstProcessManager::partialLine()
{
    // Half a line, a pause, the rest: one answer, after the rest.
    FakeConsole fake("printf 'comp'; sleep 0.5; printf 'lete,/a.rtf\\r\\n'; read -r line\n");
    GvDotNetProcessManager bridge;
    QSignalSpy replies(&bridge, &GvDotNetProcessManager::sig_reply);
    QSignalSpy completes(&bridge, &GvDotNetProcessManager::sig_complete);
    QVERIFY(bridge.startConsole("fake"));
    QTest::qWait(250);
    QCOMPARE(replies.count(), 0);
    QTRY_COMPARE(completes.count(), 1);
    QCOMPARE(completes.at(0).at(0).toString(), QString("/a.rtf"));
    QCOMPARE(replies.count(), 1);
    QCOMPARE(replies.at(0).at(0).toString(), QString("complete,/a.rtf"));
}

void TstProcessManager::restartBeforeTheNextReport()
{
    FakeConsole fake(recorder);
    GvDotNetProcessManager bridge;
    QVERIFY(bridge.startConsole("fake.exe"));
    bridge.sendCommand("quit", false);
    // The program ended; nothing starts it until a report is sent.
    QTRY_COMPARE(bridge.state(), QProcess::NotRunning);
    QTest::qWait(200);
    QCOMPARE(bridge.state(), QProcess::NotRunning);

    QVERIFY(bridge.sendReport("fake.exe", "/w/f,1", "Report_seep", {"$Text,1,10", "", "a"}));
    QCOMPARE(bridge.state(), QProcess::Running);
    bridge.sendCommand("quit", false);
    QTRY_COMPARE(bridge.state(), QProcess::NotRunning);
    QCOMPARE(fake.file("log"), QByteArray("quit\n$newDoc,/w/f,1,Report_seep\n\r$Text,1,10\n\ra\n\r$save,1\n\rquit\n"));
}

void TstProcessManager::programThatDoesNotStart()
{
    FakeConsole fake(recorder);
    GvDotNetProcessManager bridge;
    QVERIFY(!bridge.startConsole("missing.exe"));
    QCOMPARE(bridge.state(), QProcess::NotRunning);
    QVERIFY(!bridge.sendReport("missing.exe", "/w", "r", {"a"}));
    bridge.sendCommand("lost", false); // nothing to write to: no harm
    QCOMPARE(bridge.state(), QProcess::NotRunning);
}

void TstProcessManager::exitLetsTheProgramEnd_data()
{
    // A program that takes a second to finish its report after "exit", and
    // one that never ends by itself.
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("finished");
    QTest::newRow("finishes its report") << QByteArray("read -r line; sleep 1; echo done > finished\n") << true;
    QTest::newRow("never ends: killed") << QByteArray("while :; do sleep 1; done\n") << false;
}

void TstProcessManager::exitLetsTheProgramEnd()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, finished);
    FakeConsole fake(script);
    QPointer<GvDotNetProcessManager> bridge = new GvDotNetProcessManager;
    QVERIFY(bridge->startConsole("fake"));
    QElapsedTimer clock;
    clock.start();
    bridge->exit();
    QCOMPARE(bridge->state(), QProcess::NotRunning);
    QCOMPARE(fake.file("finished").trimmed(), finished ? QByteArray("done") : QByteArray());
    QVERIFY(clock.elapsed() < 15000);
    QTRY_VERIFY(bridge.isNull());
}

GV_TEST_CLASS(TstProcessManager)
#include "tst_processmanager.moc"
