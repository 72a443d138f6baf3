#pragma once
// Files a program is started on that it cannot open, made from a whole
// file of its kind, and a run of a program that must end by itself on
// them: its exit code and what it wrote to standard error.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace gvtest {

// The kinds of file makeHostileFile makes, one table row each.
inline QStringList hostileKinds()
{
    return {QStringLiteral("empty"),   QStringLiteral("cut short"), QStringLiteral("text renamed"),
            QStringLiteral("zeros"),   QStringLiteral("2 GiB of zeros, sparse"), QStringLiteral("folder"),
            QStringLiteral("missing"), QStringLiteral("unreadable")};
}

// The file of that kind in `dir`, named "hostile" with the suffix, from the
// bytes of a whole file (cut short: without its last 1,000 bytes, as a
// broken copy leaves it). "unreadable" is cut short too, so that it fails
// where the permission does not hold (a run as root). Empty on failure.
inline QString makeHostileFile(const QString& kind, const QString& dir, const QString& suffix,
                               const QByteArray& whole)
{
    const QString path = QDir(dir).filePath(QStringLiteral("hostile") + suffix);
    if (kind == QStringLiteral("missing"))
        return path;
    if (kind == QStringLiteral("folder"))
        return QDir().mkpath(path) ? path : QString();
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    QByteArray bytes;
    if (kind == QStringLiteral("cut short") || kind == QStringLiteral("unreadable"))
        bytes = whole.left(qMax<qsizetype>(0, whole.size() - 1000));
    else if (kind == QStringLiteral("text renamed"))
        bytes = QByteArrayLiteral("*mat 0 a\n*zoon_polygon a\n0 0\n10 0\n10 10\nend\n");
    else if (kind == QStringLiteral("zeros"))
        bytes = QByteArray(4096, '\0');
    if (f.write(bytes) != bytes.size())
        return QString();
    // A sparse file costs nothing until it is read.
    if (kind == QStringLiteral("2 GiB of zeros, sparse") && !f.resize(qint64(2) << 30))
        return QString();
    f.close();
    if (kind == QStringLiteral("unreadable") && !f.setPermissions(QFileDevice::WriteOwner))
        return QString();
    return path;
}

// Whether the permission of an unreadable file holds for this process.
inline bool permissionsHold()
{
    return ::geteuid() != 0;
}

struct ProgramRun
{
    bool ended = false;   // by itself, within the time
    int exitCode = -1;
    QString err;          // standard error
};

// Runs the program with the arguments, offscreen, for at most `ms`; one
// that has not ended by then is killed.
inline ProgramRun runProgram(const QString& program, const QStringList& args, int ms)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    ProgramRun run;
    if (!p.waitForStarted(10000))
        return run;
    run.ended = p.waitForFinished(ms) && p.exitStatus() == QProcess::NormalExit;
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(5000);
    }
    run.exitCode = p.exitCode();
    run.err = QString::fromLocal8Bit(p.readAllStandardError());
    return run;
}

// The rows of a program's table of hostile files: each kind, and the text
// the program writes before the file's path: `foreign` for a file that is
// no file of the program's, `absent` for a missing file or a folder.
inline void addHostileRows(const QString& foreign, const QString& absent)
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    const QString damaged = QStringLiteral("文件损坏或不完整,未能打开:");
    const QString said[] = {damaged, damaged, foreign, foreign, foreign, absent, absent,
                            permissionsHold() ? QStringLiteral("无法读取文件:") : damaged};
    const QStringList kinds = hostileKinds();
    for (qsizetype i = 0; i < kinds.size(); ++i)
        QTest::newRow(qPrintable(kinds.at(i))) << kinds.at(i) << said[i];
}

// Runs the program, for at most two minutes, on a file of `kind` made from
// `whole` (`args`: "%1" the file, "%2" an output folder). Empty when it
// ended by itself with exit code 1, wrote `said` and the file's path to
// standard error, made no output folder and left the file as it was;
// otherwise what went wrong.
inline QString refusedRun(const QString& program, QStringList args, const QString& kind, const QString& suffix,
                          const QByteArray& whole, const QString& said)
{
    QTemporaryDir dir;
    const QString path = makeHostileFile(kind, dir.path(), suffix, whole);
    if (path.isEmpty())
        return QStringLiteral("no file made");
    const qint64 size = QFileInfo(path).size();
    const QString folder = dir.filePath(QStringLiteral("out"));
    for (QString& a : args)
        a.replace(QStringLiteral("%1"), path).replace(QStringLiteral("%2"), folder);
    const ProgramRun run = runProgram(program, args, 120000);
    if (!run.ended)
        return QStringLiteral("did not end by itself");
    if (run.exitCode != 1)
        return QStringLiteral("exit code %1: %2").arg(run.exitCode).arg(run.err);
    if (!run.err.contains(said + path))
        return QStringLiteral("standard error: ") + run.err;
    if (QFileInfo::exists(folder))
        return QStringLiteral("made its output folder");
    if (QFileInfo(path).size() != size)
        return QStringLiteral("changed the file");
    return QString();
}

} // namespace gvtest
