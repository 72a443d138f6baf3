// The report script of a slope computation and the slice text files: the
// report head, the block of every analysed surface and the results table.
#include "gvslope.h"

#include "gvglobal.h"
#include "gvrtfscript.h"
#include "gvstringtools.h"
#include "gvtextcodec.h"
#include "slopejob.h"
#include "slopeslider.h"
#include "slopewords.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

namespace {

QString g(double value)
{
    return QString::number(value, 'g', 6);
}

QString newline(int n)
{
    return QStringLiteral("$newline,%1").arg(n);
}

QString directionName(int slideDirection)
{
    return slideDirection < 0 ? QStringLiteral("向左滑动") : QStringLiteral("向右滑动");
}

// A drawdown job reports the slice forces before the drawdown too.
bool reportsBeforeDrawdown(const slopeJob& job)
{
    if (job.condition != QStringLiteral("水位降落期"))
        return false;
    if (job.stressMethod == QStringLiteral("总应力法"))
        return true;
    return job.stressMethod == QStringLiteral("有效应力法") && job.excessPore == QStringLiteral("根据孔压系数估算");
}

// A slice table: the constant columns trimmed into note lines, the table
// line (rows counted with the caption row, mode 1), the rows with their
// cells joined directly. feed puts a line feed in front of the first line.
void appendTable(QStringList* out, QList<QStringList> table, const QString& title, bool feed)
{
    QStringList lines = GvStringTools::tableTrim(table);
    lines << QStringLiteral("$Table,%1,%2,%3").arg(table.size()).arg(1).arg(title);
    if (feed)
        lines.first().prepend(QLatin1Char('\n'));
    for (const QStringList& row : table)
        lines << row.join(QString());
    *out << lines;
}

QList<QStringList> forceTable(const slopeSliceForces* forces, int n)
{
    QList<QStringList> table{slopeSlider::forceTableCaptions()};
    for (int i = 0; i < n; ++i)
        table << forces[i].tableRow();
    return table;
}

} // namespace

// ---- report head ------------------------------------------------------------------

void GvSlope::makeReport_head(bool search)
{
    QStringList& out = reportScript;
    out.clear();

    // The theory template opens a search report only.
    if (slopeOption(QStringLiteral("包含理论部分"), 0).toBool() && search) {
        out << QStringLiteral("$Doc,") + GvGlobal::AppPath + QStringLiteral("/terravex_Template/slope.rtf");
        out << QStringLiteral("$newpage,");
    }

    // Document head and title.
    out << QStringLiteral("$DocHead,Terravex稳定计算报告,") + QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"))
               + QLatin1Char(',') + QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    out << newline(2) << QStringLiteral("$Text,3,18") << QStringLiteral("Terravex稳定计算报告") << newline(2);

    // Option values of the run.
    out << QStringLiteral("$Text,1,15") << QStringLiteral("1 计算选项设定值") << newline(1) << QStringLiteral("$Text,1,10");
    out << QStringLiteral("作业数量=%1").arg(getJobs().size());
    if (search) {
        out << QStringLiteral("搜索精度=%1").arg(slopeOption(QStringLiteral("搜索精度级别(1~5)"), 0).toInt());
        out << QStringLiteral("设定滑面最小长度(m)=") + g(slopeOption(QStringLiteral("滑面最小长度(m)"), 0).toDouble());
        const double depth = slopeOption(QStringLiteral("滑面最小深度(m)"), 0).toDouble();
        out << QStringLiteral("设定滑面最小深度(m)=") + g(depth);
        if (depth > 1.0)
            out << QStringLiteral("   提示:深度小于%1m的浅层滑面被忽略.").arg(g(depth));
    }
    out << QStringLiteral("土条数量=%1").arg(slopeOption(QStringLiteral("土条数量(>10)"), 0).toInt());

    // Material table, its constant columns as notes above it.
    out << newline(2) << QStringLiteral("$Text,1,15") << QStringLiteral("2 材料表") << newline(1);
    // Without any material the head line keeps its columns: a column of no
    // values would count as constant and go.
    QStringList rows = slopeMatTable;
    QStringList notes;
    if (rows.size() > 1)
        notes = GvStringTools::tableTrim1(rows);
    else
        for (QString& row : rows)
            row = GvStringTools::ss2s(GvStringTools::s2ss(row));
    out << QStringLiteral("$Text,1,10") << notes;
    out << QStringLiteral("$Table,%1,%2,材料表").arg(rows.size()).arg(0);
    // Rows begin with material names, which must not read as commands.
    for (const QString& row : rows)
        out << GvRtfScript::textLine(row);

    // Heading of the per-job section that the surfaces fill.
    out << newline(2) << QStringLiteral("$Text,1,15") << QStringLiteral("3 各工况计算过程") << newline(1);
}

// ---- surfaces -----------------------------------------------------------------------

void slopeSlider::makeReport(QStringList* out)
{
    const slopeJob& j = job();
    const QString direction = directionName(slideDirection);

    // Title and factor: a safety factor, or the exit thrust of an assumed one.
    *out << QStringLiteral("$Text,1,10");
    if (exitThrust == 0.0) {
        *out << QStringLiteral("$newline,") << QStringLiteral("$Text,1,12");
        *out << GvRtfScript::textLine(db->getJobTitle(jobIndex) + QLatin1Char('(') + direction + QLatin1Char(')'));
        *out << QStringLiteral("$newline,") << QStringLiteral("$Text,1,10");
        *out << QStringLiteral("稳定安全系数Fs=") + g(fs);
        if (resistingSum != 0.0 && drivingSum != 0.0)
            *out << QStringLiteral("AF/F=") + g(resistingSum) + QLatin1Char('/') + g(drivingSum);
    } else {
        *out << QStringLiteral("$newline,") << QStringLiteral("$Text,1,12");
        *out << GvRtfScript::textLine(j.shortTitle());
        *out << QStringLiteral("$newline,") << QStringLiteral("$Text,1,10");
        *out << QStringLiteral("设定安全系数=") + g(fs);
        *out << QStringLiteral("出口剩余推力Push=") + g(exitThrust) + QStringLiteral("(KN),和滑动方向相同为正");
        *out << QStringLiteral("说明:") << QStringLiteral("Push<0,表示实际安全系数大于假定安全系数;")
             << QStringLiteral("push>0,表示实际安全系数小于假定安全系数;")
             << QStringLiteral("Push的方向和滑动面出口处的切线方向相同;");
    }

    // The surface.
    *out << QStringLiteral("滑面类型=") + (surfaceKind == 0 ? QStringLiteral("圆弧") : QStringLiteral("多段线"));
    if (surfaceKind == 0 && sliceCount > 0)
        *out << QStringLiteral("圆弧半径(m)=") + g(slices[0].armR);
    *out << QStringLiteral("滑动方向=") + direction;
    if (exitThrust == 0.0 && j.method == slopeWords::bishop && (surfaceKind != 0 || followsWeakLayer))
        *out << slopeWords::bishopNotCircle;
    *out << loadTotalText;

    if (reportProcess) {
        // Slice geometry.
        QList<QStringList> geometry{sliceTableCaptions()};
        for (int i = 0; i < sliceCount; ++i)
            geometry << slices[i].tableRow();
        appendTable(out, geometry, QStringLiteral("表:分条几何数据"), false);
        *out << QStringLiteral("$Text,1,10") << QStringLiteral("$newline,") << QStringLiteral("$newline,");

        // What the mechanics columns mean.
        *out << QStringLiteral("说明:") << QStringLiteral("有效重:浸润线以上为自然容重,浸润线以下浮容重.")
             << QStringLiteral("总重:计算地震惯性力所用重量,浸润线以下饱和容重.")
             << QStringLiteral("渗流水重:浸润线和坡外水位之间的水流重量.")
             << QStringLiteral("增量重:土条新填筑土层的重量,用于有效应力法") << QStringLiteral("u:渗流水重/土条宽度")
             << QStringLiteral("$newline,") << QStringLiteral("$newline,");

        // Slice mechanics, before the drawdown too for a drawdown job.
        if (reportsBeforeDrawdown(j)) {
            *out << QStringLiteral("$Text,1,10") << QStringLiteral("\n水位降落前");
            appendTable(out, forceTable(forcesBeforeDrawdown, sliceCount), QStringLiteral("表:分条力学数据(水位降落前)"),
                        true);
            *out << QStringLiteral("$Text,1,10") << QString() << QStringLiteral("水位降落后") << QString();
        }
        *out << QStringLiteral("$Text,1,10");
        appendTable(out, forceTable(forces, sliceCount), QStringLiteral("表:分条力学数据"), false);
    }
    *out << QString();
}

bool slopeSlider::makeReportFile(QString fileName)
{
    const QFileInfo info(fileName);
    QDir().mkpath(info.absolutePath());
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QStringList lines;
    makeReport(&lines);
    QByteArray bytes;
    for (QString line : lines) {
        if (line.startsWith(QLatin1Char('$')))
            continue;
        line.remove(QLatin1Char('^'));
        bytes += GvTextCodec::toGbk(line);
        bytes += '\n';
    }
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

QString GvSlope::sliceFileName(const QString& title, int slideDirection)
{
    // A title is no path: its separators would leave the folder.
    QString name = title;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return name + (slideDirection < 0 ? QStringLiteral("_左") : QStringLiteral("_右")) + QStringLiteral(".txt");
}

bool GvSlope::reportSurface(slopeSlider* s, const QString& folder, bool shortTitle)
{
    s->reportProcess = slopeOption(QStringLiteral("包含计算过程"), 0).toBool();
    s->makeReport(&reportScript);
    const QString title = shortTitle ? s->job().shortTitle() : getJobTitle(s->jobIndex);
    const QString path = folder + QLatin1Char('/') + sliceFileName(title, s->slideDirection);
    if (s->makeReportFile(path))
        return true;
    emit info(slopeWords::notWritten + QDir::toNativeSeparators(path));
    return false;
}

// ---- results -------------------------------------------------------------------------

QString GvSlope::resultCell(bool bothSides, const slopeAnswer& left, const slopeAnswer& right,
                            QList<slopeAnswer>* chosen)
{
    const bool takeLeft = left.found && (bothSides || right.fs >= left.fs);
    const bool takeRight = right.found && (bothSides || right.fs <= left.fs);
    QString cell;
    if (takeLeft) {
        cell = QStringLiteral("%1(左)").arg(left.fs);
        if (chosen)
            chosen->append(left);
    }
    if (takeRight) {
        if (!cell.isEmpty())
            cell += QLatin1Char('^');
        cell += QStringLiteral("%1(右)").arg(right.fs);
        if (chosen)
            chosen->append(right);
    }
    return cell;
}

void GvSlope::makeReport_summary(const QStringList& summary)
{
    reportScript << QStringLiteral("$Text,1,15") << QStringLiteral("4 计算结果") << newline(1);
    reportScript << QStringLiteral("$Table,%1,%2,表:计算结果汇总").arg(summary.size()).arg(0);
    // Rows begin with job titles, which must not read as commands.
    for (const QString& row : summary)
        reportScript << GvRtfScript::textLine(row);
}
