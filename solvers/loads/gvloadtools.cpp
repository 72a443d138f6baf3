/*
 * Sums the loads of a set into resultants and writes report-script lines from them. The resultant
 * tables go through one summing helper, which selects by load type or by action kind and merges
 * lines of action as it adds. The overturning table instead keeps the forces apart, sets the
 * direction of some of them for the tilt examined, and splits their moments about the toe by sign.
 * The load set is only read; the forces changed on the way are local ones.
 */
#include "gvloadtools.h"

#include "gvbcload.h"
#include "gvrtfscript.h"

const QString GvLoadTools::overturnLeft = QStringLiteral("左倾");
const QString GvLoadTools::overturnRight = QStringLiteral("右倾");

namespace {

const QString resultantHead = QStringLiteral("id,类型,x,y,Fx(KN),Fy(KN),M(KN-m)");

QString g4(double v)
{
    return QString::number(v, 'g', 4);
}

// Puts ^ into an empty cell between two filled ones, the mark that the totals row of the
// overturning table uses for its blank columns. The row is taken by value, so the caller's text
// stays as it was.
QString emptyCells(QString row)
{
    return row.replace(QStringLiteral(",,"), QStringLiteral(",^,"));
}

// Sum of the loads whose type (kind) is key, every load for a negative key.
GvForce2d sumOf(const GvBcLoad* load, bool byKind, int key, int* count)
{
    // Starts as a zero force. Each add moves the line of action, so the result carries the moment
    // of the whole group and not just its components.
    GvForce2d sum;
    int n = 0;
    for (const LoadOnPoint& p : load->pointLoads) {
        if (key < 0 || (byKind ? p.kind : p.type) == key) {
            sum.add(p.toForce2d());
            ++n;
        }
    }
    for (const LoadOnSegs& s : load->segLoads) {
        if (key < 0 || (byKind ? s.kind : s.type) == key) {
            sum.add(s.toForce2d());
            ++n;
        }
    }
    // The count tells a group without loads from one whose loads cancel to zero; the force alone
    // could not.
    if (count)
        *count = n;
    return sum;
}

} // namespace

GvForce2d GvLoadTools::forceOfType(const GvBcLoad* load, int type)
{
    return sumOf(load, false, type, nullptr);
}

GvForce2d GvLoadTools::forceOfType2(const GvBcLoad* load, int kind)
{
    return sumOf(load, true, kind, nullptr);
}

QStringList GvLoadTools::resultantRows(const GvBcLoad* load, bool byKind, bool turn, double angle)
{
    QStringList rows;
    // Kinds run from 0 to 2 and types from 0 to 14, the keys tried here. A new load type above 14
    // needs a larger bound to get a row.
    const int keys = byKind ? 3 : 15;
    for (int g = 0; g < keys; ++g) {
        int count = 0;
        GvForce2d f = sumOf(load, byKind, g, &count);
        // Groups without loads get no row, while a group that cancels to zero is still listed.
        if (count == 0)
            continue;
        // Turned after summing, so the lines of action and M are still those of the unturned axes.
        if (turn)
            f.trans(angle);
        const QString name = byKind ? GvBcLoad::getLoadTypeName2(g) : GvBcLoad::getLoadTypeName(g);
        // The number comes from the rows written so far, so it runs without gaps when groups are
        // skipped: types 1 and 8 alone are numbered 1 and 2.
        rows << QStringList{QString::number(rows.size() + 1), name, g4(f.x), g4(f.y), g4(f.fx),
                            g4(f.fy), g4(f.m)}
                    .join(QLatin1Char(','));
    }
    return rows;
}

QStringList GvLoadTools::makeRtfTable(const GvBcLoad* load)
{
    QStringList out;
    // The first number after this prefix is the row count, which includes the head line: three
    // loads declare 4 rows. It must change together with the lines written below it.
    const QString table = QStringLiteral("$Table,");
    // 1-3. Point loads.
    out << table + QStringLiteral("%1,%2,自重和集中力清单").arg(load->pointLoads.size() + 1).arg(0);
    out << LoadOnPoint::tableHead();
    for (qsizetype i = 0; i < load->pointLoads.size(); ++i)
        out << load->pointLoads.at(i).toTableRow(int(i + 1));
    out << QStringLiteral("$Text,1,10") << QStringLiteral("$newline,");
    // 4-6. Segment loads.
    out << table + QStringLiteral("%1,%2,分布力清单").arg(load->segLoads.size() + 1).arg(0);
    out << LoadOnSegs::tableHead();
    for (qsizetype j = 0; j < load->segLoads.size(); ++j)
        out << load->segLoads.at(j).toTableRow(int(j + 1));
    out << QStringLiteral("$newline,");
    // 7-9. Resultants by type.
    const QStringList rows = resultantRows(load, false, false, 0);
    out << table + QStringLiteral("%1,%2,各类型合力统计表").arg(rows.size() + 1).arg(0);
    out << resultantHead << rows << QStringLiteral("$newline,");
    return out;
}

QStringList GvLoadTools::makeRtfTable2(const GvBcLoad* load)
{
    // The rows are built before the title because the title states their number.
    const QStringList rows = resultantRows(load, true, false, 0);
    QStringList out;
    out << QStringLiteral("$newline,");
    out << QStringLiteral("$Table,")
               + QStringLiteral("%1,%2,静力/动力/抗力^^合力统计表").arg(rows.size() + 1).arg(0);
    out << resultantHead << rows << QStringLiteral("$newline,");
    return out;
}

QStringList GvLoadTools::makeRtfTable2_angle(const GvBcLoad* load, double angle)
{
    const QStringList rows = resultantRows(load, true, true, angle);
    QStringList out;
    out << QStringLiteral("$newline,");
    out << QStringLiteral("$Table,")
               + QStringLiteral("%1,%2,合力统计表_坐标转换(%3度)").arg(rows.size() + 1).arg(0).arg(angle);
    out << QStringLiteral("id,类型,x,y,Fx'(KN),Fy'(KN),M(KN-m)") << rows << QStringLiteral("$newline,");
    return out;
}

QStringList GvLoadTools::makeForceTable(QList<GvForce2d> forces, QString title)
{
    QStringList out;
    out << QStringLiteral("$Table,") + QStringLiteral("%1,%2,%3").arg(forces.size() + 1).arg(0).arg(title);
    out << QStringLiteral("id,名称,x,y,Fx(KN),Fy(KN),M(KN-m),说明");
    for (qsizetype i = 0; i < forces.size(); ++i) {
        const GvForce2d& f = forces.at(i);
        out << emptyCells(QStringList{QString::number(i + 1), f.name, g4(f.x), g4(f.y), g4(f.fx),
                                      g4(f.fy), g4(f.m), f.note}
                              .join(QLatin1Char(',')));
    }
    return out;
}

QStringList GvLoadTools::makeRtfTable_overturn(const GvBcLoad* load, QPointF toe, QString direction)
{
    // 1-2. The acting forces, dynamic ones turned against the tilt.
    const double s = direction == overturnLeft ? -1 : 1;
    QList<GvForce2d> forces;
    // Prepares one force for the table. A force of kind 1 gets fx with the sign of s, so for a
    // left tilt fx = 10 becomes -10, and fy and m are reversed with it. A point load of type 5 is
    // set the opposite way afterwards, so for it the second rule decides.
    auto take = [&](GvForce2d f, int type, bool point, const QString& name) {
        // One string fills two columns, type and name, which is why the row below has fewer items
        // than the head. With an empty name the comma at its end leaves an empty cell that
        // emptyCells marks.
        f.name = QStringLiteral("%1,%2").arg(GvBcLoad::getLoadTypeName(type), name);
        if (f.kind == 1)
            f.setDirect_x(s);
        if (point && type == 5)
            f.setDirect_x(-s);
        forces << f;
    };
    for (const LoadOnPoint& p : load->pointLoads) {
        // Resistances (kind 2) take no part in the moment balance, here and among the segment
        // loads.
        if (p.kind != 2) {
            GvForce2d f = p.toForce2d();
            f.note = p.note;
            take(f, p.type, true, p.name);
        }
    }
    for (const LoadOnSegs& sl : load->segLoads) {
        if (sl.kind != 2) {
            GvForce2d f = sl.toForce2d();
            f.note = sl.note;
            take(f, sl.type, false, sl.name);
        }
    }
    // 3-4.
    GvRtfScript script;
    // Two rows more than there are forces: the head line and the totals row.
    script.rtfTable(QStringLiteral("抗倾覆(%3)计算表(x0^^y0)=(%4^^%5)")
                        .arg(direction)
                        .arg(toe.x())
                        .arg(toe.y()),
                    int(forces.size() + 2));
    script.lines << QStringLiteral("id,类型,名称,x,y,Fx(KN),Fy(KN),M+(KN-m),M-(KN-m),说明");
    // 5-6. Moments of the components about the toe, by sign.
    double sumPlus = 0, sumMinus = 0;
    for (qsizetype i = 0; i < forces.size(); ++i) {
        const GvForce2d& f = forces.at(i);
        // The components are judged apart, so one force can appear in both columns. With the toe
        // at the origin, fx = -10 at y = 3 gives +30 and fy = -20 at x = 2 gives -40.
        const double mx = f.momentAt_fx(toe), my = f.momentAt_fy(toe);
        const double plus = (mx > 0 ? mx : 0) + (my > 0 ? my : 0);
        const double minus = (mx < 0 ? mx : 0) + (my < 0 ? my : 0);
        sumPlus += plus;
        sumMinus += minus;
        script.lines << emptyCells(QStringList{QString::number(i + 1), f.name, g4(f.x), g4(f.y),
                                               g4(f.fx), g4(f.fy), g4(plus), g4(minus), f.note}
                                       .join(QLatin1Char(',')));
    }
    script.lines << QStringLiteral("合计,^,^,^,^,^,^,%1,%2,^").arg(sumPlus).arg(sumMinus);
    script.lines << QStringLiteral("$Text,1,10");
    // 8-9. The verdict.
    double overturning, restoring;
    // Counter-clockwise moments are positive and tip the structure to the left, so the two sums
    // change roles with the direction. sumMinus is never positive; the sign change makes both
    // amounts non-negative for the ratio.
    if (direction == overturnLeft) {
        overturning = sumPlus;
        restoring = -sumMinus;
    } else {
        restoring = sumPlus;
        overturning = -sumMinus;
    }
    // Without an overturning moment the ratio would divide by zero, so a fixed bound is printed
    // instead. Otherwise 40 restoring against 30 overturning gives about 1.33.
    if (overturning == 0)
        script.lines << QStringLiteral("抗倾覆安全系数(%0)>%1").arg(direction).arg(100);
    else
        script.lines << QStringLiteral("抗倾覆安全系数(%0)=%1,%2/%3")
                            .arg(direction)
                            .arg(restoring / overturning)
                            .arg(restoring)
                            .arg(overturning);
    return script.lines;
}
