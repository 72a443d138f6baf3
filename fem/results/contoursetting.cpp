#include "contoursetting.h"

#include "femconst.h"
#include "femdb.h"
#include "femstate.h"
#include "femstates.h"
#include "gvmaterials.h"

#include <cmath>
#include <utility>

namespace {

constexpr int seepKind = 0;
constexpr int nodeVar = 0;
constexpr int eleVar = 1;
constexpr int pressureVar = 1;   // second node variable of a seepage set, 水压(m)

} // namespace

ContourSetting::ContourSetting(GvMaterials const* mats, femdb* db, femStates* stts, int step,
                               QString varName)
    : sttsKind(stts ? stts->getKind() : 0), step(step), varName(varName), mats(mats), db(db),
      stts(stts)
{
    // The element variable of table 0 wins over a node variable of that name.
    const int nodeIndex = stts ? stts->findNodeVarIndex(varName) : -1;
    const int eleIndex = stts ? stts->findEleVarIndex(varName, 0) : -1;
    if (eleIndex >= 0) {
        varIndex = eleIndex;
        varKind = eleVar;
    } else if (nodeIndex >= 0) {
        varIndex = nodeIndex;
        varKind = nodeVar;
    }
    if (varIndex >= 0) {
        // The head of a seepage set is labelled in percent of its range.
        inPercent = sttsKind == seepKind && varIndex == 0 && nodeIndex == 0;
    } else {
        minValue = 0;
        maxValue = 0;
        levels.clear();
        levelStrings.clear();
    }
}

void ContourSetting::makeEleShow()
{
    const bool seep = sttsKind == seepKind;
    const int count = seep ? db->countOfEle() : db->countOfEleAtloadid(step);
    const QList<int> dry = seep && mats ? mats->getListOfNonSeepMatId() : QList<int>();
    const QList<bool>& flags = stts->getMatFlags();
    eleShow.clear();
    eleShow.reserve(count);
    for (int e = 0; e < count; ++e) {
        const int type = db->getEleType(e);
        if (type != femConst::Tri3 && type != femConst::Quad4) {
            eleShow.append(false);
            continue;
        }
        int mat = db->getEleMatid(e);
        if (mats)
            mat = seep ? mats->matId_atSeepStep(step, mat) : mats->matId_atStressStep(step, mat);
        // A material without a flag (none standing in, or a number past the
        // flags) is not shown.
        const bool shown = mat >= 0 && mat < flags.size() && flags.at(mat) && !(seep && dry.contains(mat));
        eleShow.append(shown);
    }
}

int ContourSetting::Initialize()
{
    // 1. Nothing to contour.
    if (varIndex == -1 || !stts || !db)
        return -1;
    // 2. Nothing changed since the last build.
    if (okTimeAtInit == stts->GetOkTime() && matFlagsAtInit == stts->getMatFlags())
        return -1;
    // 3. The state of the step.
    stt = stts->at(step);
    if (!stt)
        return -1;
    // 4-5. Taking elements.
    makeEleShow();
    // 6-7. Range; a seepage pressure is contoured from 0 up.
    minValue = GetMinValuefromStt();
    maxValue = GetMaxValuefromStt();
    if (sttsKind == seepKind && varKind == nodeVar && varIndex == pressureVar && minValue < 0)
        minValue = 0;
    // 8. Levels and texts.
    makeLevels();
    makeLevelString();
    // 9. Remember what they were built from.
    okTimeAtInit = stts->GetOkTime();
    matFlagsAtInit = stts->getMatFlags();
    return 0;
}

double ContourSetting::GetMinValuefromStt() const
{
    if (!stt)
        return 1e30;
    double min = 0, max = 0;
    if (varKind == nodeVar)
        stt->getMinMax_nodev1(varIndex, min, max, eleShow);
    else
        stt->getMinMax_elev(varIndex, min, max, eleShow, 0);
    return min;
}

double ContourSetting::GetMaxValuefromStt() const
{
    if (!stt)
        return -1e30;
    double min = 0, max = 0;
    if (varKind == nodeVar)
        stt->getMinMax_nodev1(varIndex, min, max, eleShow);
    else
        stt->getMinMax_elev(varIndex, min, max, eleShow, 0);
    return max;
}

void ContourSetting::makeLevels()
{
    levels.clear();
    if (numofLevel < 1)
        return;
    const double lo = std::min(minValue, maxValue);
    const double hi = std::max(minValue, maxValue);
    if (numofLevel == 1) {
        levels.append(lo);
        return;
    }
    // The outer levels are pulled inwards by a ten-thousandth of a step so
    // that they cut the field instead of touching its extremes.
    const double stepSize = (hi - lo) / (numofLevel - 1);
    const double eps = stepSize * 0.0001;
    levels.append(lo + eps);
    for (int k = 1; k <= numofLevel - 2; ++k)
        levels.append(lo + k * stepSize);
    levels.append(hi - eps);
}

void ContourSetting::makeLevelString()
{
    levelStrings.clear();
    for (double v : std::as_const(levels)) {
        if (!inPercent)
            levelStrings.append(DoubleTrim(numofDigit, v));
        else
            levelStrings.append(DoubleTrim(numofDigit, (v - minValue) * 100 / (maxValue - minValue))
                                + QStringLiteral("%"));
    }
}

void ContourSetting::InsertLevel(double v)
{
    if (levels.contains(v))
        return;
    levels.append(v);
    // Pairwise exchange into ascending order.
    for (int i = 0; i < levels.size(); ++i)
        for (int j = i + 1; j < levels.size(); ++j)
            if (levels.at(j) < levels.at(i))
                levels.swapItemsAt(i, j);
    makeLevelString();
}

void ContourSetting::removeLevelAt(int i)
{
    if (i >= 0 && i < levels.size())
        levels.removeAt(i);
    if (i >= 0 && i < levelStrings.size())
        levelStrings.removeAt(i);
}

QString ContourSetting::DoubleTrim(int digits, double v)
{
    // 1. General format with `digits` significant digits.
    QString s = QString::number(v, 'g', digits);
    // 2. Moderate magnitudes in plain decimals without trailing zeros.
    if (std::fabs(v) > 0.0001 && std::fabs(v) < 9999.99) {
        s = QString::number(s.toDouble(), 'f', 10);
        if (!s.contains(QLatin1Char('.')))
            return s;
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    // 3. A point followed by `digits` zeros is dropped.
    const QString zeros = QStringLiteral(".") + QString(std::max(digits, 0), QLatin1Char('0'));
    if (s.endsWith(zeros))
        s.chop(zeros.size());
    return s;
}
