#include "vhsolver.h"

#include "gvforce2d.h"
#include "gvloadtools.h"
#include "vhdata.h"

#include <cmath>

namespace {

const QString text12 = QStringLiteral("$Text,1,12");
const QString text10 = QStringLiteral("$Text,1,10");
const QString newline = QStringLiteral("$newline,");

QString n(double v)
{
    return QString::number(v);
}

// A check section's opening lines and heading.
void openSection(QStringList& lines, const QString& heading)
{
    lines << text12 << newline << newline << heading;
}

GvForce2d named(GvForce2d f, const QString& name)
{
    f.name = name;
    return f;
}

} // namespace

void VhSolver::solv(VhData* data, const Figures& figures)
{
    QStringList& r = data->report.lines;
    // 1-3. Head and the figure of the section.
    data->report.lines.clear();
    data->resultRows.lines.clear();
    data->report.rtfHeadTitle(QStringLiteral("建筑物稳定计算报告"));
    if (figures.model) {
        const QString line = figures.model();
        if (!line.isEmpty())
            r << line;
    }
    // 4-5. Basic data and the symbols.
    r << data->toRtfTable();
    r << newline + n(2) << text10 << QStringLiteral("符号说明:") << QStringLiteral("$Text,1,9");
    r << QStringLiteral("x,y——作用点坐标") << QStringLiteral("Fx——水平方向作用力,向右为正")
      << QStringLiteral("Fy——竖直方向作用力,向上为正") << QStringLiteral("M——力偶,逆时针为正")
      << QStringLiteral("M1——对底板左下角的力矩,逆时针为正")
      << QStringLiteral("M2——对底板右下角的力矩,逆时针为正")
      << QStringLiteral("M0——对底板中点的力矩,逆时针为正") << QStringLiteral("ai——地震惯性力分布系数");
    r << newline + n(2);
    // 6. The loads.
    r << GvLoadTools::makeRtfTable(&data->loads);
    r << GvLoadTools::makeRtfTable2(&data->loads);
    // 7-10. The checks.
    solv_slide(data);
    data->resultRows.lines << r.last();
    solv_overturn(data);
    solv_up(data);
    data->resultRows.lines << r.last();
    solv_sigma(data, figures);
    // 11-12. The summary.
    r << text12 << newline << newline;
    data->report.rtfTable(QStringLiteral("稳定计算结果汇总"), int(data->resultRows.lines.size() + 1));
    data->report.rtfTableRow(QStringLiteral("分项,计算结果,说明"), "");
    data->report.rtfTableRows(data->resultRows.lines, "=");
}

void VhSolver::solv_slide(VhData* data)
{
    QStringList& r = data->report.lines;
    openSection(r, QStringLiteral("抗滑稳定计算:"));
    // 2. Static, dynamic and resisting resultants along (T) and normal to
    //    (N) the base.
    GvForce2d S = GvLoadTools::forceOfType2(&data->loads, 0);
    GvForce2d D = GvLoadTools::forceOfType2(&data->loads, 1);
    GvForce2d P = GvLoadTools::forceOfType2(&data->loads, 2);
    S.trans(data->baseAngle);
    D.trans(data->baseAngle);
    P.trans(data->baseAngle);
    // 3. An earthquake pushes the way the static loads do; resistance
    //    acts against them.
    D.setDirect_x(S.fx);
    P.setDirect_x(-S.fx);
    // 4-5. Driving and normal force, base resistance.
    const double T = S.fx + D.fx;
    const double N = S.fy + D.fy;
    const double L = data->baseLine.length();
    const double R0 = data->frictionCoefficient * (N > 0 ? 0 : std::fabs(N))
                      + data->cohesion * L * data->baseWidth;
    // 6. The table.
    GvForce2d base;
    base.fx = -(T < 0 ? -1 : 1) * R0;
    r << GvLoadTools::makeForceTable({named(S, QStringLiteral("静力作用")), named(D, QStringLiteral("动力作用")),
                                      named(P, QStringLiteral("抗滑力")), named(base, QStringLiteral("基底抗滑力"))},
                                     QStringLiteral("抗滑稳定计算表"));
    r << text10;
    // 7-8. Resistance over driving force.
    const double R = R0 + std::fabs(P.fx);
    if (T == 0) {
        r << QStringLiteral("抗滑安全系数>%1").arg(100);
        return;
    }
    r << QStringLiteral("抗滑安全系数(%0)=%1,%2KN/%3KN")
             .arg(T > 0 ? QStringLiteral("向右滑动") : QStringLiteral("向左滑动"))
             .arg(std::fabs(R / T))
             .arg(std::fabs(R))
             .arg(std::fabs(T));
}

void VhSolver::solv_overturn(VhData* data)
{
    QStringList& r = data->report.lines;
    openSection(r, QStringLiteral("抗倾覆计算:"));
    const QLineF b = data->baseLine;
    r << GvLoadTools::makeRtfTable_overturn(&data->loads, b.p1(), GvLoadTools::overturnLeft);
    data->resultRows.lines << r.last();
    r << newline << newline;
    r << GvLoadTools::makeRtfTable_overturn(&data->loads, b.p2(), GvLoadTools::overturnRight);
    data->resultRows.lines << r.last();
}

void VhSolver::solv_up(VhData* data)
{
    QStringList& r = data->report.lines;
    openSection(r, QStringLiteral("抗浮计算:"));
    // 2. Uplift and the rest of the static loads.
    GvForce2d U = GvLoadTools::forceOfType(&data->loads, 10);
    GvForce2d G = GvLoadTools::forceOfType2(&data->loads, 0);
    G.subtract(U);
    // 3. The table.
    r << GvLoadTools::makeForceTable({named(G, QStringLiteral("静力作用(不含扬压力)")), named(U, QStringLiteral("扬压力"))},
                                     QStringLiteral("抗浮计算表"));
    r << text10;
    // 4. Weight over uplift.
    if (U.fy == 0) {
        r << QStringLiteral("抗浮安全系数>%1").arg(100);
        return;
    }
    r << QStringLiteral("抗浮安全系数=%0,%1KN/%2KN")
             .arg(std::fabs(G.fy / U.fy))
             .arg(std::fabs(G.fy))
             .arg(std::fabs(U.fy));
}

void VhSolver::solv_sigma(VhData* data, const Figures& figures)
{
    QStringList& r = data->report.lines;
    QStringList& rows = data->resultRows.lines;
    openSection(r, QStringLiteral("地基反力计算:"));
    // 2-3. Static resultant, its moment about the middle of the base, the
    //      base's projected area and section modulus.
    const GvForce2d F = GvLoadTools::forceOfType2(&data->loads, 0);
    const QLineF b = data->baseLine;
    const double M0 = F.momentAt(b.center());
    const double W = data->getBaseW();
    const double A = (b.x2() - b.x1()) * data->baseWidth;
    // A base without a horizontal projection carries no stress that the
    // formulas could give: say so instead of dividing by 0.
    if (!(A > 0) || !(W > 0)) {
        const QString why = QStringLiteral("底板水平投影面积为0(水平长度%1m,宽度%2m)")
                                .arg(n(b.x2() - b.x1()), n(data->baseWidth));
        r << text10 << why + QStringLiteral(",不能计算地基应力");
        rows << QStringLiteral("地基应力=不能计算,") + why;
        return;
    }
    // 4. Stresses (compression positive) and eccentricity.
    const double sigma = -F.fy / A;
    const double left = sigma + M0 / W;
    const double right = sigma - M0 / W;
    // The eccentricity divides by the vertical force: none without one.
    const bool eccentric = F.fy != 0;
    const double e = eccentric ? -M0 / F.fy : 0;
    const QString side = !eccentric ? QStringLiteral("竖向力为0")
                         : e > 0    ? QStringLiteral("偏左")
                         : e < 0    ? QStringLiteral("偏右")
                                    : QString();
    const QString eText = eccentric ? n(e) : QStringLiteral("无");
    // 5. The table.
    r << QStringLiteral("$Table,") + QStringLiteral("%1,%2,地基(静)应力计算表").arg(9).arg(0);
    r << QStringLiteral("名称,数值,备注");
    auto row = [&](const QString& caption, const QString& value, const QString& note) {
        r << caption + QStringLiteral(",%1,%2").arg(value, note.isEmpty() ? QStringLiteral("^") : note);
    };
    row(QStringLiteral("竖向力Fy(KN)"), n(F.fy), QString());
    row(QStringLiteral("静力对底板中心力矩(KN-m)"), n(M0), QString());
    row(QStringLiteral("底板面积(m2)"), n(A), QString());
    row(QStringLiteral("底板截面矩(m3)"), n(W), QString());
    row(QStringLiteral("平均地基应力(KPa)"), n(sigma), QString());
    row(QStringLiteral("左端应力(KPa)"), n(left), QString());
    row(QStringLiteral("右端应力(KPa)"), n(right), QString());
    row(QStringLiteral("偏心距(m)"), eText, side);
    r << text10;
    // 6. Larger over smaller end stress; an end without stress makes it
    //    infinite, a base without any stress has none.
    QString ratio;
    if (left == 0 && right == 0) {
        ratio = QStringLiteral("无");
    } else if (left == 0 || right == 0) {
        ratio = QStringLiteral("无穷大");
    } else {
        double eta = left / right;
        if (std::fabs(eta) < 1)
            eta = 1 / eta;
        ratio = n(eta);
    }
    r << QStringLiteral("地基大小应力比值=%1").arg(ratio);
    // 7. Summary rows.
    rows << QStringLiteral("平均地基应力(KPa)=%1").arg(n(sigma));
    rows << QStringLiteral("左端应力(KPa)=%1").arg(n(left));
    rows << QStringLiteral("右端应力(KPa)=%1").arg(n(right));
    rows << QStringLiteral("地基大小应力比值=%1").arg(ratio);
    rows << QStringLiteral("偏心距(m)=%1,%2").arg(eText, side);
    // 8. The stress figure.
    if (figures.sigma) {
        const QString line = figures.sigma(b, left, right);
        if (!line.isEmpty())
            r << line;
    }
}
