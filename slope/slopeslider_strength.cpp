// Strength and excess pore pressure of every slice base for the job's
// working condition and stress method.
#include "slopeslider.h"

#include "femstate.h"
#include "femstates.h"
#include "gvslopedb.h"
#include "slopewords.h"

#include <cmath>
#include <limits>

namespace {

const double radPerDeg = 1 / 57.29577951308232;
const double minFi = 0.1;   // degrees; bounds of the nonlinear friction angle
const double maxFi = 80;

// phi = Fi0 - dFi log10((sig3 + 100) / 100), held in [0.1, 80] degrees.
double nonlinearFi(const strength& set, double minorStress)
{
    const double fi = set.fi0 - set.dFi * std::log10((minorStress + 100) / 100);
    return qBound(minFi, fi, maxFi);
}

} // namespace

slopeSliceForces* slopeSlider::strengthTarget() const
{
    return job().drawdownTotal() ? forcesBeforeDrawdown : forces;
}

void slopeSlider::updateBaseStresses(int iteration, double trialFs)
{
    // 1. a usable trial factor
    const double f = qBound(0.01, trialFs, 100.0);
    // 2. only where the stress level matters
    if (!hasNonlinearBase && !job().drawdownTotal())
        return;
    slopeSliceForces* target = strengthTarget();
    for (int i = 0; i < sliceCount; ++i) {
        const slopeSlice& s = slices[i];
        slopeSliceForces& R = target[i];
        // 3.-4. vertical and normal stress on the base
        R.verticalStress = (R.effectiveWeight + R.seepForceY + s.loadV) / s.width;
        R.normalStress = R.verticalStress * s.cosA * s.cosA - (R.seismicH + R.seepForceX + s.loadH) * s.sinA
                                                                  / s.baseLength;
        if (R.normalStress < 0)
            R.normalStress = 0;
        // 5. first estimate of the minor principal stress
        if (iteration == 0) {
            R.minorStress = 0.5 * R.verticalStress;
            continue;
        }
        // 6. from the reduced strength of the previous iteration
        const double c = qMax(R.cohesion / f, 0.0);
        const double fi = qMax(std::atan(std::tan(R.frictionAngle * radPerDeg) / f), 0.1);
        const double k = c / std::tan(fi);
        double sig3 = (R.normalStress + k) / (1 + std::sin(fi)) - k;
        if (sig3 < 0)
            sig3 = 0;
        if (sig3 > 0.8 * R.verticalStress)
            sig3 = 0.8 * R.verticalStress;
        R.minorStress = sig3;
    }
}

bool slopeSlider::updateStrength(int iteration, double trialFs)
{
    const slopeJob& j = job();
    const bool effective = j.stressMethod == slopeWords::effective;
    const bool construction = j.condition == slopeWords::construction;
    const bool drawdown = j.condition == slopeWords::drawdown;

    // 1. excess pore pressure from a stress result
    const femState* poreState = nullptr;
    int poreVar = -1;
    // (a name without '=' holds neither: the quick test first)
    if (effective && j.excessPore.contains(QLatin1Char('='))
        && j.excessPore.contains(QLatin1String("step="), Qt::CaseInsensitive)
        && j.excessPore.contains(QLatin1String("Time="), Qt::CaseInsensitive)) {
        poreState = stressStates ? stressStates->at(j.excessPore) : nullptr;
        if (!poreState) {
            setError(QStringLiteral("有效应力法找不到超孔隙压力数据;"));
            return false;
        }
        // Without the variable the pressure would be read at index -1.
        poreVar = stressStates->findNodeVarIndex(QStringLiteral("超孔隙压力(KPa)"));
        if (poreVar < 0) {
            setError(QStringLiteral("有效应力法找不到变量:超孔隙压力(KPa);"));
            return false;
        }
    }

    // 2. base stresses for the stress-level dependent strengths
    updateBaseStresses(iteration, trialFs);

    slopeSliceForces* target = strengthTarget();
    const QList<slopeMat>* mats = db->getZoneMats();
    // neighbouring bases mostly share their angle: its tangent once
    double lastAngle = std::numeric_limits<double>::quiet_NaN(), lastTan = 0;
    const auto tanOf = [&](double degrees) {
        if (!(degrees == lastAngle)) {
            lastAngle = degrees;
            lastTan = std::tan(degrees * radPerDeg);
        }
        return lastTan;
    };
    for (int i = 0; i < sliceCount; ++i) {
        const slopeSlice& s = slices[i];
        slopeSliceForces& R = target[i];
        const slopeMat& m = mats->at(s.baseZoneId);
        const strength& set = R.underwater ? m.inWater : m.upWater;
        if (effective) {
            // 3.1-3.2 effective strength, or the nonlinear angle
            if (s.baseNonlinear) {
                R.cohesion = 0;
                R.frictionAngle = nonlinearFi(set, R.minorStress);
            } else {
                R.cohesion = set.cEffective;
                R.frictionAngle = set.fiEffective;
            }
            R.tanPhi = tanOf(R.frictionAngle);
            // 3.3 excess pore pressure by the working condition
            R.poreCoefficient = 0;
            R.excessPorePressure = 0;
            if ((construction || drawdown) && poreState) {
                const double xy[2] = {s.midX, s.midY};
                int status = 0;
                const double u = poreState->getPointValue_nodev(xy, poreVar, status);
                R.excessPorePressure = status == 0 ? u : 0.0;
            } else if (construction) {
                R.poreCoefficient = set.poreCoefBuild;
                R.excessPorePressure = set.poreCoefBuild * (s.loadV + R.incrementWeight) / s.width;
            } else if (drawdown) {
                R.poreCoefficient = set.poreCoefDrawdown;
                R.incrementWeight = forces[i].effectiveWeight - forcesBeforeDrawdown[i].effectiveWeight;
                R.excessPorePressure = set.poreCoefDrawdown * R.incrementWeight / s.width;
            }
            // 3.4 no suction
            if (R.excessPorePressure < 0)
                R.excessPorePressure = 0;
        } else {
            if (s.baseNonlinear) {
                // 4.3 nonlinear as for effective stress
                R.cohesion = 0;
                R.frictionAngle = nonlinearFi(set, R.minorStress);
            } else if (drawdown) {
                // 4.1 the lower of the undrained and drained envelopes at sigma
                const double sigma = R.normalStress;
                const double tauCu = set.cCu + std::tan(set.fiCu * radPerDeg) * sigma;
                const double tauEff = set.cEffective + std::tan(set.fiEffective * radPerDeg) * sigma;
                const bool undrained = tauCu < tauEff;
                R.cohesion = undrained ? set.cCu : set.cEffective;
                R.frictionAngle = undrained ? set.fiCu : set.fiEffective;
            } else {
                // 4.2 total strength growing with the depth of the base layer
                const double d = s.baseLayerThickness;
                R.cohesion = set.cTotal + d * m.dcdz;
                R.frictionAngle = set.fiTotal + d * m.dfidz;
            }
            R.tanPhi = tanOf(R.frictionAngle);
            R.excessPorePressure = 0;
        }
    }

    // 5. a base without any strength
    for (int i = 0; i < sliceCount; ++i) {
        const slopeSliceForces& R = target[i];
        if (R.cohesion == 0 && R.frictionAngle == 0) {
            setError(QStringLiteral("错误:材料(") + mats->at(slices[i].baseZoneId).name
                     + QStringLiteral(")强度为零,") + j.strengthNote());
            return false;
        }
    }
    return true;
}
