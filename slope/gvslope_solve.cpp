// Safety factor of one cut surface by the job's method, and the search grid
// counts from the search precision level.
#include "gvslope.h"

#include "slopeelementsolver.h"
#include "slopejob.h"
#include "slopemethods.h"
#include "slopemorgenstern.h"
#include "slopeslider.h"

#include <cmath>

namespace {

int precisionLevel(const QVariant& v)
{
    if (v.typeId() == QMetaType::Int)
        return v.toInt();
    bool ok = false;
    const int level = v.toInt(&ok);
    return ok ? level : 0;
}

} // namespace

double GvSlope::solv1fs(int /*patternReady*/, slopeSlider* s)
{
    if (s->setJob() < 0)
        return -2.0;
    const double F = methodFs(*s);
    // A factor that is not a number would pass for a result.
    if (std::isnan(F) || std::isinf(F)) {
        s->errorText = QStringLiteral("安全系数无效:%1;").arg(F);
        return -1.0;
    }
    return F;
}

double GvSlope::methodFs(slopeSlider& s)
{
    const QString& method = s.job().method;
    if (method == QStringLiteral("瑞典法"))
        return swedishFsVertical(s, false);
    if (method == QStringLiteral("瑞典法(容重替代)"))
        return swedishFsVertical(s, true);
    if (method == QStringLiteral("毕肖普法"))
        return bishopFsVertical(s);
    if (method == QStringLiteral("摩根斯顿法")) {
        // Bishop's factor starts the rigorous method. A negative driving sum
        // and a failed strength update keep their own codes: the search
        // stops a job on the latter and shows its reason.
        const double fb = bishopFsVertical(s);
        if (fb >= 1e30 || fb == -10.0)
            return fb;
        // Bishop's round limit: the method starts from 1.
        return morgensternPriceFsVertical(s, fb > 0 ? fb : 1.0, interSliceShape::HalfSine);
    }
    s.errorText = QStringLiteral("不支持的解法:%1;").arg(method);
    return -1.0;   // "推力传递法", "斯宾塞法" and anything else
}

int GvSlope::NIntervals_n() const
{
    switch (precisionLevel(slopeOption(QStringLiteral("搜索精度级别(1~5)"), 0))) {
    case 1: return 20;
    case 2: return 30;
    case 3: return 40;
    case 4: return 55;
    case 5: return 60;
    default: return 40;
    }
}

int GvSlope::NIntervals_r() const
{
    switch (precisionLevel(slopeOption(QStringLiteral("搜索精度级别(1~5)"), 0))) {
    case 1: return 10;
    case 2: return 20;
    case 3: return 30;
    case 4: return 40;
    case 5: return 50;
    default: return 30;
    }
}
