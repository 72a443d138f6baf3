// The report program as a child process: GBK lines ended by LF then CR (or
// LF alone) in, one answer line per saved document or error out, the end
// at "exit" or at the end of its input.
#include "gvtestregistry.h"
#include "gvtextcodec.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

bool start(QProcess& p)
{
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(GV_PROGRAM_DIR "/GvRtfConsole"), QStringList{});
    return p.waitForStarted(10000);
}

// The next answer line, without its line end; empty after 20 s.
QString answer(QProcess& p)
{
    QElapsedTimer clock;
    clock.start();
    while (!p.canReadLine() && clock.elapsed() < 20000)
        p.waitForReadyRead(200);
    return GvTextCodec::fromGbk(p.readLine()).remove('\n').remove('\r');
}

} // namespace

class TstRtfConsole : public QObject
{
    Q_OBJECT

private slots:
    void reportAndExit();
    void endOfInputEnds();
    void overlongLine();
};

void TstRtfConsole::reportAndExit()
{
    QTemporaryDir box;
    const QString folder = box.filePath(u("临时文件"));
    QProcess p;
    QVERIFY(start(p));
    // LF then CR as the bridge writes, one line with LF alone.
    p.write(GvTextCodec::toGbk("$newDoc," + folder + u(",稳定计算\n\r")));
    p.write(GvTextCodec::toGbk(u("$Text,1,10\n\r坝坡\n")));
    p.write("$bad\n\r$save,1\n\r");
    QCOMPARE(answer(p), u("error,未知命令:$bad"));
    const QString path = QDir::toNativeSeparators(folder + u("/稳定计算.rtf"));
    QCOMPARE(answer(p), "complete," + path);
    QVERIFY(QFile::exists(path));
    p.write("exit\n\r");
    QVERIFY(p.waitForFinished(5000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().contains("\\u22365\\'3f\\u22369\\'3f\\par")); // 坝坡
}

void TstRtfConsole::endOfInputEnds()
{
    QTemporaryDir box;
    QProcess p;
    QVERIFY(start(p));
    p.write(("$newDoc," + box.path() + ",a\n\rtext\n\r$save,1").toUtf8()); // no line end at all
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(5000));
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(QString::fromLocal8Bit(p.readAll()).startsWith("complete,"));
}

void TstRtfConsole::overlongLine()
{
    QTemporaryDir box;
    QProcess p;
    QVERIFY(start(p));
    p.write(("$newDoc," + box.path() + ",a\n\r").toUtf8());
    p.write(QByteArray(5 * 1024 * 1024, 'x') + "\n\r");
    p.write("$save,1\n\r");
    QVERIFY(answer(p).startsWith(u("error,行过长")));
    QVERIFY(answer(p).startsWith("complete,"));
    p.write("exit\n\r");
    QVERIFY(p.waitForFinished(5000));
    QVERIFY(QFileInfo(box.filePath("a.rtf")).size() > 4 * 1024 * 1024);
}

GV_TEST_CLASS(TstRtfConsole)
#include "tst_rtfconsole.moc"
