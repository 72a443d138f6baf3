/*
 * Computes the safety factor of one slip surface as the sum of slice resistances over the sum of
 * driving terms. Driving terms come from the current force record, while resistance may come from
 * the record before drawdown. Strength has to be updated before a resistance is read, and is
 * updated again between rounds where it depends on the factor. Each run leaves its slice forces
 * and sums in the slider, so a later run overwrites them.
 */
#include "slopemethods.h"

#include "slopejob.h"
#include "slopeslider.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr double startFs = 1.2;
constexpr double tolerance = 0.001;
constexpr int roundLimit = 50;
constexpr double mFloor = 0.001;

// The force record that carries the resistance: before drawdown for a
// drawdown job with total stress.
slopeSliceForces* resistanceForces(const slopeSlider& s)
{
    return s.job().drawdownTotal() ? s.forcesBeforeDrawdown : s.forces;
}

bool iterates(const slopeSlider& s)
{
    return s.job().drawdownTotal() || s.hasNonlinearBase;
}

// Sum of the driving terms; each slice's term goes into its slidingForce.
double drivingSum(slopeSlider& s, double a, double start)
{
    double D = start;
    for (int i = 0; i < s.sliceCount; ++i) {
        const slopeSlice& c = s.slices[i];
        slopeSliceForces& f = s.forces[i];
        const double W = f.effectiveWeight + f.seepWaterWeight + a * f.seismicV;
        // a moment of nothing adds nothing: most slices of a search have no
        // seepage, seismic or load moment, and a division is dear
        const auto byArm = [&](double moment) { return moment == 0 ? 0.0 : moment / c.armR; };
        // Horizontal forces are not projected here; they act through their moments divided by the
        // arm radius.
        const double d = (W + c.loadV + f.seepForceY) * c.sinA + byArm(f.seepForceMoment) + byArm(f.seismicMoment)
                         + byArm(c.loadMoment);
        f.slidingForce = d;
        D += d;
    }
    return D;
}

template<class Method>
double smallerOfTwo(slopeSlider& s, Method method)
{
    const double t = s.sliceCount > 0 ? s.verticalSeismicOption * s.forces[0].seismicV : 0.0;
    if (t == 0)
        return method(0.0);
    const double up = method(1.0);
    const double down = method(-1.0);
    // A failure code wins over a factor: -10 and 1.3 give -10. The slider keeps the forces and
    // sums of the downward run, whichever factor is returned.
    return up < down ? up : down;
}

} // namespace

double swedishFs(slopeSlider& s, double a, bool substitution)
{
    if (!s.updateStrength(0, startFs))
        return -10.0;
    // The tiny start keeps T / D from dividing by zero when the slice terms sum to nothing; beside
    // ordinary terms it vanishes.
    const double D = drivingSum(s, a, 1e-30);
    if (D < 0)
        return 1e30;
    slopeSliceForces* F = resistanceForces(s);
    const bool iterate = iterates(s);
    double previous = startFs;
    for (int round = 1;; ++round) {
        double T = 0;
        for (int i = 0; i < s.sliceCount; ++i) {
            const slopeSlice& c = s.slices[i];
            slopeSliceForces& f = F[i];
            const double b = c.width, l = c.baseLength;
            const double u = f.seepWaterWeight / b;
            f.porePressure = u;
            const double W = f.effectiveWeight + f.seepWaterWeight + a * f.seismicV;
            // With substitution the water weight cancels before the projection; the plain form
            // takes the pore force off the full base length. For b = 2, l = 4, cos a = 0.5 and a
            // water weight of 40, u is 20: water adds 0 to N with substitution, but 40 * 0.5 - 20
            // * 4 = -60 in the plain form.
            double N = substitution
                           ? (W - f.excessPorePressure * b - u * b + c.loadV + f.seepForceY) * c.cosA
                           : (W + c.loadV + f.seepForceY) * c.cosA - (f.excessPorePressure + u) * l;
            N = N - (f.seismicH + f.seepForceX + c.loadH) * c.sinA + c.extraNormal;
            // The base carries no tension; a negative N would also turn friction into a negative
            // resistance.
            if (N < 0)
                N = 0;
            f.normalStress = N / l;
            const double t = f.cohesion * l + c.extraResisting + c.extraResisting2 + f.tanPhi * N;
            f.resistingForce = t;
            T += t;
        }
        const double fs = T / D;
        s.resistingSum = T;
        s.drivingSum = D;
        // Tested before convergence, so the last round fails even if it has settled.
        if (round == roundLimit)
            return -1.0;
        if (round > 3 && std::abs(previous - fs) < tolerance)
            return fs;
        // With fixed strength another round would give the same factor, so the first one is final.
        if (!iterate)
            return fs;
        if (!s.updateStrength(round, fs))
            return -10.0;
        previous = fs;
    }
}

double bishopFs(slopeSlider& s, double a)
{
    const double D = drivingSum(s, a, 0.0);
    if (D <= 0)   // no driving sum: a zero one would divide by zero
        return 1e30;
    if (!s.updateStrength(0, startFs))
        return -10.0;
    slopeSliceForces* F = resistanceForces(s);
    // What a round does not change: the resistance without Bishop's m and
    // tan(a) tan(phi); again after each strength update.
    thread_local std::vector<std::pair<double, double>> fixed;
    // The vector keeps its capacity between calls on a thread; prepare() overwrites every entry in
    // use, so no old value is read.
    fixed.resize(size_t(qMax(s.sliceCount, 0)));
    const auto prepare = [&] {
        for (int i = 0; i < s.sliceCount; ++i) {
            const slopeSlice& c = s.slices[i];
            slopeSliceForces& f = F[i];
            const double b = c.width, l = c.baseLength;
            const double u = f.seepWaterWeight / b;
            f.porePressure = u;
            // Only vertical forces count here; horizontal ones reach the factor through the
            // driving sum alone.
            double V = a * f.seismicV + f.effectiveWeight + c.loadV + f.seepForceY + f.seepWaterWeight
                       - (f.excessPorePressure + u) * b;
            if (V < 0)
                V = 0;
            f.normalStress = c.secA * V / l;
            fixed[size_t(i)] = {c.extraNormal * f.tanPhi + c.secA * V * f.tanPhi + f.cohesion * l + c.extraResisting
                                    + c.extraResisting2,
                                c.tanA * f.tanPhi};
        }
    };
    prepare();
    double previous = startFs;
    for (int round = 1;; ++round) {
        double T = 0;
        for (int i = 0; i < s.sliceCount; ++i) {
            // 1 / (1 + tan(a) tan(phi) / F) with one division
            double m = previous / (previous + fixed[size_t(i)].second);
            // Where the base rises toward the toe, tan(a) is negative and m can turn negative: F =
            // 1.2 with a product of -1.4 gives -6, which the floor replaces with 0.001. An
            // ordinary slice with a product of 0.3 gets 1.2 / 1.5 = 0.8.
            if (m < mFloor)
                m = mFloor;
            const double t = fixed[size_t(i)].first * m;
            F[i].resistingForce = t;
            T += t;
        }
        const double fs = T / D;
        s.resistingSum = T;
        s.drivingSum = D;
        // Returns the factor that m was built with, so the recorded slice resistances belong to
        // it; the ratio of the stored sums is fs, less than the tolerance away.
        if (round > 3 && std::abs(previous - fs) < tolerance)
            return previous;
        previous = fs;
        if (round == roundLimit)
            return -1.0;
        if (s.hasNonlinearBase) {
            if (!s.updateStrength(round, fs))
                return -10.0;
            // The fixed terms contain cohesion and tan(phi), so they are stale once the strength
            // has been updated.
            prepare();
        }
    }
}

double swedishFsVertical(slopeSlider& s, bool substitution)
{
    return smallerOfTwo(s, [&](double a) { return swedishFs(s, a, substitution); });
}

double bishopFsVertical(slopeSlider& s)
{
    return smallerOfTwo(s, [&](double a) { return bishopFs(s, a); });
}

int weakToeSlice(const slopeSlider& s, double F, double* divisor)
{
    // Written as a negation so that NaN is turned away along with zero and the negative result
    // codes.
    if (s.job().drawdownTotal() || !(F > 0))
        return -1;
    const slopeSliceForces* R = resistanceForces(s);
    int weakest = -1;
    // Starting from the limit means that only a divisor strictly below it selects a slice. With
    // cos a = 0.8, sin a = -0.6, tan(phi) = 1 and F = 0.8 the divisor is 0.8 - 0.75 = 0.05, which
    // qualifies.
    double least = leastToeDivisor;
    for (int i = 0; i < s.sliceCount; ++i) {
        const slopeSlice& c = s.slices[i];
        if (!(c.sinA < 0))
            continue;
        const double m = c.cosA + R[i].tanPhi * c.sinA / F;
        if (m < least) {
            least = m;
            weakest = i;
        }
    }
    // The caller's divisor stays untouched when no slice qualifies.
    if (weakest >= 0 && divisor)
        *divisor = least;
    return weakest;
}
