// The job set-up of a slice set and the weights, water and seismic forces of
// a drawn phreatic line.
#include "slopeslider.h"

#include "femconst.h"
#include "gvslopedb.h"
#include "slopewords.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace {

const double gammaWater = 10.0;   // unit weight of water, KN/m3
const double seismicXi = 0.25;    // effect reduction of the inertia force

// Name after a water state's kind prefix, without a copy.
QStringView stateName(const QString& value)
{
    if (value == slopeWords::noSeep)
        return value;
    return QStringView(value).mid(slopeJob::kindOf(value).size());
}

} // namespace

void slopeSlider::clearForces(slopeSliceForces* target) const
{
    // The empty record is all zero bits: one clear of the array, not a copy
    // of an empty record into every slice, at every trial surface.
    static_assert(std::is_trivially_copyable_v<slopeSliceForces>);
    std::memset(static_cast<void*>(target), 0, sizeof(slopeSliceForces) * size_t(qMax(sliceCount, 0)));
}

int slopeSlider::setJob()
{
    const slopeJob& j = job();
    // 1. rain line; both force arrays from zero
    rainLineName = j.rainLineName();
    clearForces(forces);
    // the array of the state before drawdown is zeroed once while jobs leave it alone
    if (!beforeDrawdownZero) {
        clearForces(forcesBeforeDrawdown);
        beforeDrawdownZero = true;
    }

    // 2.-3. the job's water state, and the one before drawdown where it counts
    const auto waterState = [this](const QString& value, slopeSliceForces* target) -> int {
        if (slopeJob::kindOf(value) == slopeWords::kindLine) {
            waterLineForces(stateName(value), rainLineName, target);
            return 0;
        }
        return seepageFieldForces(stateName(value), target);
    };
    int status = 0;
    const int mainStatus = waterState(j.seep, forces);
    if (slopeJob::kindOf(j.seep) != slopeWords::kindLine)
        status = mainStatus;
    const bool before = j.condition == slopeWords::drawdown
                        && ((j.stressMethod == slopeWords::effective && j.excessPore == slopeWords::fromPoreCoef)
                            || j.stressMethod == slopeWords::total);
    if (before) {
        beforeDrawdownZero = false;
        const int beforeStatus = waterState(j.seepBefore, forcesBeforeDrawdown);
        if (slopeJob::kindOf(j.seepBefore) != slopeWords::kindLine)
            status = beforeStatus;
    }
    // 4. the seepage-field status, 0 without one
    return status;
}

void slopeSlider::waterLineForces(QStringView waterLine, const QString& rainLine, slopeSliceForces* target)
{
    // 1. lines by name
    const int rain = db->getRainLineIndex(rainLine);
    const int water = waterLine == slopeWords::noSeep
                          ? -1
                          : int(db->getWaterLineNames().indexOf(waterLine));
    // 2. outside water on the side the slope slides to
    const double hw = db->getOutHw(water, slideDirection);
    // 3. acceleration in g
    const double a = job().acceleration;
    const QList<slopeMat>* mats = db->getZoneMats();

    // 4. every slice column, bar by bar and layer by layer
    const bool dry = water < 0 && rain < 0;
    seepbar plain;
    for (int i = 0; i < sliceCount; ++i) {
        const slopeSlice& s = slices[i];
        slopeSliceForces& R = target[i];
        // without a phreatic or rain line the column is one dry bar
        if (dry)
            plain = GvSlopedb::plainBar(s.midY, s.topY);
        else
            db->getWaterBar(i, s.midX, s.midY, s.topY, hw, water, rain, &bars);
        const seepbar* const firstBar = dry ? &plain : bars.constData();
        const seepbar* const endBar = dry ? &plain + 1 : bars.constData() + bars.size();
        R.outsideWaterLevel = hw;
        R.underwater = firstBar != endBar && firstBar->inZone;
        // the sums per metre of width, in the order the record kept them
        double effective = R.effectiveWeight, gross = R.grossWeight, increment = R.incrementWeight;
        double columnWater = R.seepWaterWeight, seismic = R.seismicH, baseMoment = R.seismicBaseMoment;
        double moment = R.seismicMoment;
        for (int k = 0; k < s.layerCount; ++k) {
            const slopeSliceLayer& layer = s.layers[k];
            const slopeMat& m = mats->at(layer.zoneId);
            const double w[3] = {m.gamaF, m.gama, m.gamaF + gammaWater};
            const double fill = m.isNewFill ? 1.0 : 0.0;
            for (const seepbar* bar = firstBar; bar != endBar; ++bar) {
                double ym = 0;
                const double t = rangesOverlap(layer.topY, layer.bottomY, bar->top, bar->bottom, &ym);
                effective += w[bar->state[0]] * t;
                gross += w[bar->state[2]] * t;
                increment += w[bar->state[1]] * t * fill;
                columnWater += t * bar->value * gammaWater;
                if (a == 0)
                    continue;   // no inertia force: its sums would only add zeros
                const double q = w[bar->state[2]] * t * db->getAccAi(a, ym) * seismicXi * a;
                seismic += q;
                baseMoment += (ym - s.midY) * q;
                moment += (centreY - ym) * q;
            }
        }
        const double b = s.width;
        R.effectiveWeight = effective * b;
        R.grossWeight = gross * b;
        R.incrementWeight = increment * b;
        R.seismicH = seismic * b;
        R.seismicV = R.seismicH / 3.0;
        R.seismicBaseMoment = baseMoment * b;
        R.seismicMoment = moment * b;
        R.seepWaterWeight = columnWater * b;
    }

    // 5. the seismic force to the element nodes at the height of its resultant
    if (a != 0)
        for (int i = 0; i < sliceCount; ++i)
            seismicToNodes(slices[i], target[i]);
}

void slopeSlider::seismicToNodes(const slopeSlice& s, slopeSliceForces& R) const
{
    if (std::fabs(R.seismicH) < 1e-8)
        return;
    const double eta = 2 * (R.seismicBaseMoment / R.seismicH) / s.height - 1;
    double N[8];
    femConst::shapefun2d(0, eta, N, true);
    for (int k = 0; k < 8; ++k) {
        R.seismicNodal[k][0] = R.seismicH * N[k] * slideDirection;
        R.seismicNodal[k][1] = 0;
    }
}
