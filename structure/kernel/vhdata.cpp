/*
 * Derives the base's section modulus from its geometry and lays the inputs out as comma-separated
 * script rows, which VhSolver::solv puts ahead of its checks.
 */
#include "vhdata.h"

// Squaring b makes the toes' order irrelevant: 3 m across and 1 m wide gives 9 * 1 / 6 = 1.5. A
// vertical base gives 0, which solv_sigma tests for before dividing.
double VhData::getBaseW() const
{
    const double b = baseLine.x2() - baseLine.x1();
    return b * b * baseWidth / 6;
}

QStringList VhData::toRtfTable() const
{
    auto n = [](double v) { return QString::number(v); };
    const double length = baseLine.length();
    const double horizontal = baseLine.x2() - baseLine.x1();
    QStringList rows;
    rows << QStringLiteral("分项,数值,备注");
    rows << QStringLiteral("底滑面宽度(m),%1").arg(n(baseWidth));
    rows << QStringLiteral("底滑面长度(m),%1").arg(n(length));
    rows << QStringLiteral("底滑面面积A(m2),%1").arg(n(length * baseWidth));
    rows << QStringLiteral("底滑面倾角(度),%1").arg(n(baseAngle));
    rows << QStringLiteral("底滑面水平长度(m),%1").arg(n(horizontal));
    rows << QStringLiteral("底滑面水平面投影面积A0(m2),%1").arg(n(horizontal * baseWidth));
    rows << QStringLiteral("左趾坐标,(%1^^%2)").arg(n(baseLine.x1()), n(baseLine.y1()));
    rows << QStringLiteral("右趾坐标,(%1^^%2)").arg(n(baseLine.x2()), n(baseLine.y2()));
    rows << QStringLiteral("闸基摩擦系数f,%1").arg(n(frictionCoefficient));
    rows << QStringLiteral("闸基粘聚力c(KPa),%1").arg(n(cohesion));
    rows << QStringLiteral("地震加速度,%1g").arg(n(loads.seismicCoef));
    if (loads.seismicCoef > 0)
        for (const QPointF& p : aiPoints)
            rows << QStringLiteral("高程(m)=%1,ai=%2").arg(n(p.x()), n(p.y()));
    // The size is read before the prepend, so it counts the heading row but not this line: 12
    // without ai rows, 14 with two.
    rows.prepend(QStringLiteral("$Table,") + QStringLiteral("%1,%2,基本数据").arg(rows.size()).arg(0));
    rows << QStringLiteral("$newline,") + QString::number(3);
    return rows;
}
