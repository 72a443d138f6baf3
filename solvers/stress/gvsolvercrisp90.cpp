#include "gvsolvercrisp90.h"

#include "femstates.h"
#include "gvcrisppaths.h"
#include "gvstresslog.h"
#include "gvtextcodec.h"
#include "gvtreeitem.h"
#include "gvtreemodel.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

constexpr int startTimeoutMs = 30000;

// The three programs, run in this order.
const char* const programs[] = {"sm1", "sm2", "sm3"};

// Work files the programs leave behind, deleted after a run in this order.
const char* const workSuffixes[] = {".MAS", ".NRS", ".MPE", ".ORS", ".PDF", ".P1O", ".P2D", ".P2O", ".LIK"};

const char* const overflowText = "stack overflow";

QString cellText(const GvTreeModel* steps, int row, int column)
{
    const GvTreeItem* cell = steps ? steps->childItem(row, column) : nullptr;
    return cell ? cell->getValue().toString() : QString();
}

} // namespace

GvSolverCrisp90::GvSolverCrisp90(QObject* parent) : QObject(parent)
{
    QDir().mkpath(GvCrispPaths::workFolder());
}

GvSolverCrisp90::~GvSolverCrisp90()
{
    if (child)
        child->kill();
}

// ---- step names --------------------------------------------------------------

double GvSolverCrisp90::Step_TotalTime(const GvTreeModel* steps, int row)
{
    double total = 0;
    for (int r = 0; r <= row; ++r) {
        QString t = cellText(steps, r, StepDuration);
        t.remove('h').remove('H').remove('d').remove('D');
        total += t.toDouble();
    }
    return total;
}

QString GvSolverCrisp90::Step_makeName(const GvTreeModel* steps, int row)
{
    const QString unit = cellText(steps, 0, StepDuration).contains('h') ? QStringLiteral("h")
                                                                         : QStringLiteral("d");
    return QStringLiteral("step=%0,Time=%1%2").arg(row).arg(QString::number(Step_TotalTime(steps, row)), unit);
}

void GvSolverCrisp90::step_setNames(GvTreeModel* steps)
{
    if (!steps)
        return;
    for (int r = 0; r < steps->rowCount(); ++r)
        if (GvTreeItem* cell = steps->childItem(r, StepName))
            cell->setValue(Step_makeName(steps, r));
}

// ---- running the programs --------------------------------------------------------

bool GvSolverCrisp90::refuseWhileRunning()
{
    if (!running)
        return false;
    emit outmsg(QStringLiteral("计算正在进行中,请等待结束或取消!"));
    return true;
}

int GvSolverCrisp90::start()
{
    if (refuseWhileRunning())
        return RunBusy;
    // 1. A new run.
    ok = true;
    cancelled = false;
    qCDebug(lcStress) << "GvSolverCrisp90::start";

    // 2. The stress set holds a stress analysis.
    if (stressStts) {
        stressStts->setTitle(QStringLiteral("平面应力变形"));
        stressStts->setKind(2);
    }

    // 3. Both data files must be there.
    if (!QFileInfo::exists(GvCrispPaths::file(QStringLiteral(".P1d")))) {
        ok = false;
        emit outmsg(QStringLiteral("数据文件不存在!"));
        return NoGeometryFile;
    }
    if (!QFileInfo::exists(GvCrispPaths::file(QStringLiteral(".P3d")))) {
        ok = false;
        emit outmsg(QStringLiteral("数据文件不存在!"));
        return NoAnalysisFile;
    }

    // 4. The listing of an earlier run goes first, so that a failed run
    //    cannot show it as new.
    const QString listing = GvCrispPaths::file(QStringLiteral(".P3O"));
    if (QFileInfo::exists(listing) && !QFile::remove(listing)) {
        ok = false;
        emit outmsg(QStringLiteral("无法删除上次的结果文件: %1").arg(QDir::toNativeSeparators(listing)));
        return ListingLocked;
    }

    // 5. The programs in order; the first failure ends the run.
    running = true;
    int rc = RunOk;
    for (const char* name : programs) {
        rc = cancelled ? int(RunCancelled) : startProgram(GvCrispPaths::program(QLatin1String(name)), QString());
        if (rc != RunOk)
            break;
    }
    running = false;
    if (rc != RunOk)
        ok = false;
    return rc;
}

int GvSolverCrisp90::startProgram(const QString& program, const QString& input)
{
    const QString shown = QDir::toNativeSeparators(program);
    overflow = false;

    // 1. The program in its folder, the program folder on the search path,
    //    console output and errors as one stream.
    QProcess process;
    process.setProcessEnvironment(GvCrispPaths::environment());
    process.setWorkingDirectory(GvCrispPaths::programFolder());
    process.setProcessChannelMode(QProcess::MergedChannels);
    connect(&process, &QProcess::readyRead, this, &GvSolverCrisp90::onReadyRead);
    child = &process;

    // 2. Started within the time allowed, or the run stops.
    process.start(program, QStringList(), QIODevice::ReadWrite);
    if (!process.waitForStarted(startTimeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        child = nullptr;
        emit outmsg(QStringLiteral("计算程序无法启动: %1 (%2)").arg(shown, process.errorString()));
        return ProgramFailed;
    }

    // 3. Input, if any; then end of input so that a program asking for more
    //    cannot wait for ever.
    if (!input.isEmpty())
        process.write(GvTextCodec::toGbk(input) + '\n');
    process.closeWriteChannel();

    // 4. Wait for the end without a time limit, relaying lines as they come.
    if (process.state() != QProcess::NotRunning) {
        QEventLoop loop;
        connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        if (process.state() != QProcess::NotRunning)
            loop.exec();
    }
    onReadyRead();
    if (!overflow && process.bytesAvailable() > 0)
        relayLine(process.readAll());   // a last line without its line end
    disconnect(&process, nullptr, this, nullptr);
    child = nullptr;

    // 5. How it ended.
    if (cancelled) {
        emit outmsg(QStringLiteral("计算已取消: %1").arg(shown));
        return RunCancelled;
    }
    if (overflow)
        return ProgramFailed;
    if (process.exitStatus() == QProcess::CrashExit) {
        emit outmsg(QStringLiteral("计算程序异常终止: %1").arg(shown));
        return ProgramFailed;
    }
    if (process.exitCode() != 0) {
        emit outmsg(QStringLiteral("计算程序出错退出(代码%1): %2").arg(process.exitCode()).arg(shown));
        return ProgramFailed;
    }
    return RunOk;
}

void GvSolverCrisp90::onReadyRead()
{
    QProcess* process = child;
    while (process && !overflow && process->canReadLine())
        relayLine(process->readLine());
    if (process && overflow)
        process->readAll();   // nothing more of a program that overflowed
}

void GvSolverCrisp90::relayLine(const QByteArray& bytes)
{
    if (bytes.contains(overflowText)) {
        overflow = true;
        ok = false;
        emit outmsg(QStringLiteral("计算出现错误,可能单元数量太多!"));
        return;
    }
    QByteArray line = bytes;
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    emit outmsg(GvTextCodec::fromGbk(line));
}

void GvSolverCrisp90::cancel()
{
    cancelled = true;
    ok = false;
    if (child)
        child->kill();
}

void GvSolverCrisp90::removeFile()
{
    if (refuseWhileRunning())
        return;
    for (const char* suffix : workSuffixes)
        QFile::remove(GvCrispPaths::file(QLatin1String(suffix)));
}
