/*
 * Turns the text fields of one job into the labels and titles that describe it. A water state is a
 * string with a kind prefix: the kind and name functions split it, and the title code uses the
 * kind to decide how to shorten it. The strength and excess-pore notes compare the condition and
 * stress method with fixed words, so a value spelled otherwise falls through to the default.
 * Nothing here changes the job.
 */
#include "slopejob.h"

#include "slopewords.h"

#include <QStringList>

using namespace slopeWords;

QString slopeJob::kindOf(const QString& value)
{
    // No seepage counts as the line kind; a value with neither prefix gets an empty kind.
    if (value == noSeep || value.startsWith(kindLine))
        return kindLine;
    if (value.startsWith(kindField))
        return kindField;
    return QString();
}

QString slopeJob::nameOf(const QString& value)
{
    // Must come before the cut: kindOf gives noSeep the line kind, so the cut would eat into its
    // text. An unknown kind has length 0 and leaves the value whole.
    if (value == noSeep)
        return noSeep;
    return value.mid(kindOf(value).size());
}

bool slopeJob::drawdownTotal() const
{
    return condition == drawdown && stressMethod == total;
}

QString slopeJob::seepBeforeKind() const { return kindOf(seepBefore); }
QString slopeJob::seepKind() const { return kindOf(seep); }
QString slopeJob::seepBeforeName() const { return nameOf(seepBefore); }
QString slopeJob::seepName() const { return nameOf(seep); }

QString slopeJob::strengthNote() const
{
    QString r;
    if (condition == construction && stressMethod == total)
        r = QStringLiteral(",需要总应力强度指标,");
    else if (condition == construction && stressMethod == effective && excessPore == fromPoreCoef)
        r = QStringLiteral(",需要有效强度指标和孔压系数,");
    else if (condition == normalRun && stressMethod == total)
        r = QStringLiteral(",需要总应力强度指标,");
    else if (condition == normalRun && stressMethod == effective)
        r = QStringLiteral(",需要有效强度指标,");
    else if (condition == drawdown && stressMethod == total)
        r = QStringLiteral(",需要有效强度指标和固结不排水强度指标,");
    else if (condition == drawdown && stressMethod == effective && excessPore == fromPoreCoef)
        r = QStringLiteral(",需要有效强度指标和降落期孔压系数,");
    // A combination without a case above leaves r empty, and only the condition and stress method
    // remain.
    return condition + QLatin1Char('.') + stressMethod + r;
}

QString slopeJob::excessPoreNote() const
{
    const QString zero = QStringLiteral("u'=0");
    if (!(stressMethod == effective && (condition == drawdown || condition == construction)))
        return zero;
    if (excessPore.contains(QLatin1String("step=")) && excessPore.contains(QLatin1String("Time="))) {
        const QStringList parts = excessPore.split(QLatin1Char(','));
        // The second part becomes the label: "a,step=3,Time=5" gives u'[step=3].
        if (parts.size() >= 3)
            return QStringLiteral("u'[%1]").arg(parts.at(1));
        return zero;
    }
    return QStringLiteral("u'[根据孔压系数计算]");
}

QString slopeJob::titleLine(bool shortForm) const
{
    // 1. water states without the phreatic-line prefix
    QString a = seepBefore;
    QString b = seep;
    a.remove(kindLine);
    b.remove(kindLine);
    // 2. a seepage-field state shows its first part only
    if (seepBeforeKind() == kindField)
        a = a.section(QLatin1Char(','), 0, 0);
    // A comma left in the state would split it over several fields of the joined title.
    if (seepKind() == kindField)
        b = b.section(QLatin1Char(','), 0, 0);
    // 3. drawdown marks the change from the state before
    if (condition == drawdown) {
        if (shortForm)
            a += QLatin1Char('~');
        else if (stressMethod == total || (stressMethod == effective && excessPore == fromPoreCoef))
            a += QStringLiteral("-->");
    }
    // 4. no water before shows nothing
    if (a == noSeep)
        a.clear();
    QStringList fields = {name, condition, stressMethod, a + b, excessPoreNote(), rainLine};
    if (!shortForm)
        fields << method;
    fields << QString::number(acceleration, 'g', 6) + QLatin1Char('g');
    return fields.join(QLatin1Char(','));
}

QString slopeJob::title() const { return titleLine(false); }
QString slopeJob::shortTitle() const { return titleLine(true); }

QString slopeJob::tableHeader()
{
    // The columns follow the order of title(), with the safety factor added last; shortTitle()
    // leaves out the method and does not line up.
    return QStringLiteral("名称,工况,有效应力/总应力,渗流,超孔压,降雨,解法,地震加速度,安全系数");
}
