// Weak stand-ins for the report text and the method dispatch, replaced by the
// real definitions where they are linked in.
#include "gvslope.h"

#include "slopemethods.h"
#include "slopeslider.h"

[[gnu::weak]] double GvSlope::solv1fs(int, slopeSlider* s)
{
    if (s->setJob() < 0)
        return -2.0;
    const QString& method = s->job().method;
    if (method == QStringLiteral("瑞典法"))
        return swedishFsVertical(*s, false);
    if (method == QStringLiteral("瑞典法(容重替代)"))
        return swedishFsVertical(*s, true);
    if (method == QStringLiteral("毕肖普法"))
        return bishopFsVertical(*s);
    return -1.0;
}

[[gnu::weak]] int GvSlope::NIntervals_n() const
{
    switch (optionInt(QStringLiteral("搜索精度级别(1~5)"))) {
    case 1: return 20;
    case 2: return 30;
    case 3: return 40;
    case 4: return 55;
    case 5: return 60;
    default: return 40;
    }
}

[[gnu::weak]] int GvSlope::NIntervals_r() const
{
    switch (optionInt(QStringLiteral("搜索精度级别(1~5)"))) {
    case 1: return 10;
    case 2: return 20;
    case 3: return 30;
    case 4: return 40;
    case 5: return 50;
    default: return 30;
    }
}
