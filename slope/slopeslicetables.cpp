// The slice geometry and mechanics tables of the report.
#include "gvslopedb.h"
#include "slopeslice.h"
#include "slopesliceforces.h"
#include "slopeslider.h"

namespace {

// The list comes in by value, so padding the cells in place leaves the caller's list as it was.
// The four table methods below pass their cells through here, which keeps captions and rows on
// fixed column widths.
QStringList aligned(QStringList cells, int width)
{
    for (QString& cell : cells)
        cell = alignRight(cell, width);
    return cells;
}

QString g(double value, int digits)
{
    return QString::number(value, 'g', digits);
}

} // namespace

// Captions and slopeSlice::tableRow are matched by position only, so a column added, removed or
// moved here needs the same change there.
QStringList slopeSlider::sliceTableCaptions()
{
    return aligned({QStringLiteral("x0"), QStringLiteral("y0"), QStringLiteral("g0"), QStringLiteral("土条宽度(m)"),
                    QStringLiteral("h(m)"), QStringLiteral("l(m)"), QStringLiteral("SIN"), QStringLiteral("COS"),
                    QStringLiteral("TAN"), QStringLiteral("Fx(KN)"), QStringLiteral("Fy(KN)"),
                    QStringLiteral("McFx(KNm)"), QStringLiteral("MFx(KNm)"), QStringLiteral("非线性"),
                    QStringLiteral("土层数"), QStringLiteral("桩剪力(KN)"), QStringLiteral("加筋数量"),
                    QStringLiteral("筋切向力^KN"), QStringLiteral("筋法向力^KN"), QStringLiteral("筋受力角(度)")},
                   12);
}

QStringList slopeSlice::tableRow() const
{
    // Flags and counts pass through g as doubles; 4 digits hold layerCount exactly up to
    // maxLayers. The last cell is the mean bar angle: a sum of 30 over 2 bars prints 15. Without
    // bars it is a plain "0", which avoids dividing by zero.
    return aligned({g(midX, 4), g(midY, 4), g(topY, 4), g(width, 4), g(height, 4), g(baseLength, 4), g(sinA, 4),
                    g(cosA, 4), g(tanA, 4), g(loadH, 4), g(loadV, 4), g(loadMoment, 4), g(loadBaseMoment, 4),
                    g(baseNonlinear ? 1 : 0, 4), g(layerCount, 4), g(extraResisting, 6), g(rebarCount, 4),
                    g(extraResisting2, 4), g(extraNormal, 4),
                    rebarCount == 0 ? QStringLiteral("0") : g(rebarAngleSum / rebarCount, 4)},
                   11);
}

// The order here must stay that of slopeSliceForces::tableRow.
QStringList slopeSlider::forceTableCaptions()
{
    return aligned({QStringLiteral("在水下"), QStringLiteral("坡外水位"), QStringLiteral("有效重(KN)"),
                    QStringLiteral("总重(KN)"), QStringLiteral("增量重(KN)"), QStringLiteral("渗流水重KN"),
                    QStringLiteral("c(KPa)"), QStringLiteral("摩擦角"), QStringLiteral("孔压系数"),
                    QStringLiteral("u(KPa)"), QStringLiteral("u'(KPa)"), QStringLiteral("法向应力^(KPa)"),
                    QStringLiteral("抗滑力(KN)"), QStringLiteral("滑动力(KN)"), QStringLiteral("FJx(KN)"),
                    QStringLiteral("FJy(KN)"), QStringLiteral("McJx(KN.m)"), QStringLiteral("MJx(KN.m)"),
                    QStringLiteral("Qx(KN)"), QStringLiteral("Qv(KN)"), QStringLiteral("McQx(KN.m)"),
                    QStringLiteral("MQx(KN.m)"), QStringLiteral("sigY(KPa)"), QStringLiteral("sig3(KPa)")},
                   12);
}

QStringList slopeSliceForces::tableRow() const
{
    // In both the seepage and the seismic group the plain moment comes before the base moment, to
    // fit the Mc and M captions.
    return aligned({g(underwater ? 1 : 0, 5), g(outsideWaterLevel, 5), g(effectiveWeight, 5), g(grossWeight, 5),
                    g(incrementWeight, 5), g(seepWaterWeight, 5), g(cohesion, 5), g(frictionAngle, 5),
                    g(poreCoefficient, 5), g(porePressure, 5), g(excessPorePressure, 5), g(normalStress, 5),
                    g(resistingForce, 5), g(slidingForce, 5), g(seepForceX, 5), g(seepForceY, 5),
                    g(seepForceMoment, 5), g(seepForceBaseMoment, 5), g(seismicH, 5), g(seismicV, 5),
                    g(seismicMoment, 5), g(seismicBaseMoment, 5), g(verticalStress, 5), g(minorStress, 5)},
                   12);
}
