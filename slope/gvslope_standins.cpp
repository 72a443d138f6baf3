// Weak stand-ins for the report text and the slice files, replaced by the
// real definitions where they are linked in.
#include "gvslope.h"

#include "slopeslider.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Empties the script so that lines of an earlier report do not stay ahead of the new ones; the
// flag has no effect here.
[[gnu::weak]] void GvSlope::makeReport_head(bool)
{
    reportScript.clear();
}

[[gnu::weak]] void slopeSlider::makeReport(QStringList* out)
{
    out->append(QStringLiteral("稳定安全系数Fs=%1").arg(fs));
}

[[gnu::weak]] bool slopeSlider::makeReportFile(QString fileName)
{
    // QFile creates a missing file but not a missing folder, so the path has to exist before the
    // open.
    QDir().mkpath(QFileInfo(fileName).path());
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QByteArray::number(fs));
    return true;
}

[[gnu::weak]] QString GvSlope::sliceFileName(const QString& title, int slideDirection)
{
    QString name = title;
    // A slash left in the title would be read as a folder separator and change where the file
    // goes.
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return name + (slideDirection < 0 ? QStringLiteral("_左") : QStringLiteral("_右")) + QStringLiteral(".txt");
}

[[gnu::weak]] bool GvSlope::reportSurface(slopeSlider* s, const QString& folder, bool shortTitle)
{
    s->reportProcess = slopeOption(QStringLiteral("包含计算过程"), 0).toBool();
    s->makeReport(&reportScript);
    const QString title = shortTitle ? s->job().shortTitle() : getJobTitle(s->jobIndex);
    const QString path = folder + QLatin1Char('/') + sliceFileName(title, s->slideDirection);
    if (s->makeReportFile(path))
        return true;
    emit info(QStringLiteral("文件无法写入:") + QDir::toNativeSeparators(path));
    return false;
}

// With bothSides false only the side with the smaller factor is shown, and equal factors show
// both. For two found sides at 1.2 and 1.35 the cell is "1.2(左)"; with bothSides true it is
// "1.2(左)^1.35(右)". chosen receives the same answers in the same order and may be null.
[[gnu::weak]] QString GvSlope::resultCell(bool bothSides, const slopeAnswer& left, const slopeAnswer& right,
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

[[gnu::weak]] void GvSlope::makeReport_summary(const QStringList& summary)
{
    reportScript << QStringLiteral("$Text,1,15") << QStringLiteral("4 计算结果") << QStringLiteral("$newline,1");
    // The table line carries the entry count, so it must come from the list appended after it.
    reportScript << QStringLiteral("$Table,%1,%2,表:计算结果汇总").arg(summary.size()).arg(0);
    reportScript << summary;
}
