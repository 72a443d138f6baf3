// Safety factor of one cut surface by the job's method, and the search grid
// counts from the search precision level.
#include "gvslope.h"

#include "slopeelementsolver.h"
#include "slopejob.h"
#include "slopemethods.h"
#include "slopeslider.h"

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

double GvSlope::solv1fs(int patternReady, slopeSlider* s)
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
    if (method == QStringLiteral("摩根斯顿法")) {
        const double fb = bishopFsVertical(*s);
        // A negative driving sum and a failed strength update keep their own
        // codes; there is nothing to bisect around either.
        if (fb >= 1e30 || fb == -10.0)
            return fb;
        if (fb < 0)
            return -1.0;
        return elementSolver->solveFsVertical(patternReady != 0, s, fb);
    }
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
