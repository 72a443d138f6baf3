/*
 * Empties, judges and prints the findings of a zone check; both the slope verdict and the report
 * look at the zone count first, because empty point lists alone cannot tell a good model from one
 * with no zones.
 */
#include "gvmodelcheckrecord.h"

void GvModelCheckRecord::clearFindings()
{
    noMatPoints.clear();
    holePoints.clear();
    crackPoints.clear();
    zoneCount = 0;
}

bool GvModelCheckRecord::slopeOk() const
{
    // Cracks do not stop a slope analysis.
    return zoneCount != 0 && oneRegion && holePoints.isEmpty();
}

QString GvModelCheckRecord::info() const
{
    // Tested first, since without zones the empty lists below would each print Ok.
    if (zoneCount == 0)
        return QStringLiteral("无分区");
    const auto countOrOk = [](qsizetype n) {
        return n == 0 ? QStringLiteral("Ok") : QString::number(n);
    };
    QString text;
    text += QStringLiteral("   单连通域检查:")
            + (oneRegion ? QStringLiteral("Ok") : QStringLiteral("错误(模型分离)")) + QLatin1Char('\n');
    text += QStringLiteral("   空洞点检查:") + countOrOk(holePoints.size()) + QLatin1Char('\n');
    text += QStringLiteral("   微裂缝/重迭检查:") + countOrOk(crackPoints.size()) + QLatin1Char('\n');
    text += QStringLiteral("   分区材料检查:") + countOrOk(noMatPoints.size()) + QLatin1Char('\n');
    return text;
}
