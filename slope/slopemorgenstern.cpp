#include "slopemorgenstern.h"

#include "slopejob.h"
#include "slopemethods.h"
#include "slopeslider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr int roundLimit = 100;          // rounds of lambda
constexpr int fixedPointLimit = 30;      // rounds of F = B / A at one lambda
constexpr int bracketPoints = 80;        // samples of F when the rounds fail
constexpr double fsTolerance = 1e-9;     // relative
constexpr double lambdaTolerance = 1e-8;
constexpr double smallestDivisor = 1e-9;  // a slice force's divisor must stay above this (relative)

// One slice as the equilibrium sees it, in the sliding direction.
struct Column
{
    double b = 0;
    double cosA = 0, sinA = 0, tanA = 0;
    double V = 0;        // vertical load, down
    double H = 0;        // horizontal load, in the sliding direction
    double Hh = 0;       // moment of H about the base middle: H times its height
    double C = 0;        // base resistance at full strength less the friction of the normal force
    double t = 0;        // tan phi acting on the normal force
    double fHead = 0;    // f on the head side and on the toe side
    double fToe = 0;
    double T = 0;        // driving force along the base: H cos a + V sin a
    double R = 0;        // resistance without inter-slice forces: C + (V cos a - H sin a) t
};

class Equilibrium
{
public:
    Equilibrium(slopeSlider& s, double a, interSliceShape shape, std::vector<Column>& columns)
        : s(s)
        , a(a)
        , shape(shape)
        , total(s.job().drawdownTotal())
        , entryX(s.slices[0].leftX)
        , exitX(s.slices[s.sliceCount - 1].rightX)
        , cols(columns)
    {
        cols.resize(size_t(s.sliceCount));
        build();
    }

    // Slice k counted from the head of the mass.
    int index(int k) const { return s.slideDirection > 0 ? k : s.sliceCount - 1 - k; }

    // The slice quantities from the slice set: again after a strength update.
    void build()
    {
        for (int k = 0; k < s.sliceCount; ++k)
            cols[size_t(k)] = column(k);
    }

    // F of force equilibrium at lambda, from F; false when there is none.
    bool forceFs(double lambda, double& F) const
    {
        double lo = 0, hi = std::numeric_limits<double>::infinity();
        if (!validRange(lambda, lo, hi))
            return false;
        if (F > lo && F < hi && fixedPoint(lambda, F))
            return true;
        return bracketed(lambda, lo, hi, F);
    }

    // lambda of moment equilibrium with the inter-slice forces of F and lambda.
    bool momentLambda(double F, double lambda, double& next) const
    {
        double E = 0, fE = 0, aE = 0, previousPhi = 1;
        double top = 0, bottom = 0;
        const int n = s.sliceCount;
        for (int k = 0; k < n; ++k) {
            const Column& m = cols[size_t(k)];
            const double p = phi(m, F, lambda, m.fToe);
            const double carry = k == 0 ? 0.0 : phi(m, F, lambda, m.fHead) / previousPhi;
            aE = carry * aE + F * m.T - m.R;
            const double Ek = k == n - 1 ? 0.0 : aE / p;   // the toe's is zero by F
            top += m.b * m.tanA * (E + Ek) + 2 * m.Hh;
            bottom += m.b * (fE + m.fToe * Ek);
            E = Ek;
            fE = m.fToe * Ek;
            previousPhi = p;
        }
        if (!(std::abs(bottom) > 0)) {
            // no inter-slice force to turn: any lambda holds when the moments vanish
            next = lambda;
            return std::abs(top) <= 1e-9 * (1 + std::abs(top));
        }
        next = -top / bottom;
        return std::isfinite(next);
    }

    // The base forces of the solution into the force records.
    void record(double F, double lambda) const
    {
        double aE = 0, previousPhi = 1, resisting = 0, mobilised = 0;
        const int n = s.sliceCount;
        for (int k = 0; k < n; ++k) {
            const Column& m = cols[size_t(k)];
            const int i = index(k);
            const slopeSlice& c = s.slices[i];
            const double p = phi(m, F, lambda, m.fToe);
            const double carry = k == 0 ? 0.0 : phi(m, F, lambda, m.fHead) / previousPhi;
            const double Eprev = k == 0 ? 0.0 : aE / previousPhi;
            aE = carry * aE + F * m.T - m.R;
            const double Ek = k == n - 1 ? 0.0 : aE / p;
            // the vertical balance for the normal force
            const double X = lambda * (m.fHead * Eprev - m.fToe * Ek);
            const double N = (m.V - X - m.C / F * m.sinA) / (m.cosA + m.t / F * m.sinA);
            const double available = m.C + N * m.t;
            slopeSliceForces& R = total ? s.forcesBeforeDrawdown[i] : s.forces[i];
            R.resistingForce = available;
            s.forces[i].slidingForce = available / F;
            if (!total)
                R.normalStress = (N - (R.porePressure + R.excessPorePressure) * c.baseLength) / c.baseLength;
            resisting += available;
            mobilised += available / F;
            previousPhi = p;
        }
        s.resistingSum = resisting;
        s.drivingSum = mobilised;
    }

    // Why the solution at F and lambda is no factor: a base rising toward
    // the toe whose normal force or inter-slice force has a divisor near
    // zero, so that the root sits on the pole of the force, not on the
    // strength. Empty when it is a factor.
    QString untrusted(double F, double lambda) const
    {
        double divisor = 0;
        const int weak = weakToeSlice(s, F, &divisor);
        if (weak >= 0)
            return QStringLiteral("摩根斯顿法无解:x=%1处土条底面上倾,法向力系数%2小于%3;")
                .arg(s.slices[weak].midX, 0, 'g', 6)
                .arg(divisor, 0, 'g', 3)
                .arg(leastToeDivisor);
        int k = -1;
        double least = leastToeDivisor;
        for (int j = 0; j < s.sliceCount; ++j) {
            const Column& m = cols[size_t(j)];
            const double p = phi(m, F, lambda, m.fToe) / F;
            if (m.sinA < 0 && p < least) {
                least = p;
                k = j;
            }
        }
        if (k < 0)
            return QString();
        return QStringLiteral("摩根斯顿法无解:x=%1处土条底面上倾,条间力系数%2小于%3;")
            .arg(s.slices[index(k)].midX, 0, 'g', 6)
            .arg(least, 0, 'g', 3)
            .arg(leastToeDivisor);
    }

private:
    Column column(int k) const
    {
        const int i = index(k);
        const slopeSlice& c = s.slices[i];
        const slopeSliceForces& D = s.forces[i];
        slopeSliceForces& F = total ? s.forcesBeforeDrawdown[i] : s.forces[i];
        Column m;
        m.b = c.width;
        m.cosA = c.cosA;
        m.sinA = c.sinA;
        m.tanA = c.tanA;
        m.V = a * D.seismicV + D.effectiveWeight + D.seepWaterWeight + c.loadV + D.seepForceY;
        m.H = D.seismicH + D.seepForceX + c.loadH;
        m.Hh = D.seismicBaseMoment + D.seepForceBaseMoment + c.loadBaseMoment;
        const double u = F.seepWaterWeight / c.width;
        F.porePressure = u;
        const double extra = c.extraResisting + c.extraResisting2;
        if (total) {
            // Strength from the stresses before the drawdown: a normal force
            // of the weights then, as the exit thrust takes it.
            double N = (c.loadV + F.effectiveWeight + F.seepForceY + F.seepWaterWeight) * c.cosA
                       - (u + F.excessPorePressure) * c.baseLength
                       - (F.seismicH + F.seepForceX + c.loadH) * c.sinA + c.extraNormal;
            if (N < 0)
                N = 0;
            m.C = F.cohesion * c.baseLength + F.tanPhi * N + extra;
            m.t = 0;
        } else {
            const double U = (u + F.excessPorePressure) * c.baseLength;
            m.C = F.cohesion * c.baseLength + extra + (c.extraNormal - U) * F.tanPhi;
            m.t = F.tanPhi;
        }
        // the toe-side interface of a slice is its right side sliding right
        const double xHead = s.slideDirection > 0 ? c.leftX : c.rightX;
        const double xToe = s.slideDirection > 0 ? c.rightX : c.leftX;
        m.fHead = f(xHead);
        m.fToe = f(xToe);
        m.T = m.H * m.cosA + m.V * m.sinA;
        m.R = m.C + (m.V * m.cosA - m.H * m.sinA) * m.t;
        return m;
    }

    double f(double x) const
    {
        if (shape == interSliceShape::Constant)
            return 1.0;
        const double w = exitX - entryX;
        return w > 0 ? std::sin(pi * (x - entryX) / w) : 0.0;
    }

    static double phi(const Column& m, double F, double lambda, double fSide)
    {
        return F * (m.cosA - lambda * fSide * m.sinA) + m.t * (m.sinA + lambda * fSide * m.cosA);
    }

    // The factors at lambda for which every slice's normal force and
    // inter-slice force have positive divisors: lo < F < hi.
    bool validRange(double lambda, double& lo, double& hi) const
    {
        lo = 0;
        hi = std::numeric_limits<double>::infinity();
        for (const Column& m : cols) {
            // normal force: F cos a + t sin a > 0
            lo = std::max(lo, -m.t * m.sinA / m.cosA);
            // inter-slice force: F u + v > 0
            const double u = m.cosA - lambda * m.fToe * m.sinA;
            const double v = m.t * (m.sinA + lambda * m.fToe * m.cosA);
            if (u > 0)
                lo = std::max(lo, -v / u);
            else if (u < 0)
                hi = std::min(hi, -v / u);
            else if (!(v > 0))
                return false;
        }
        lo = lo + smallestDivisor * std::max(1.0, lo);
        return lo < hi;
    }

    // E_k Phi_k = F A_k - B_k carried from the head to the toe; false where
    // a divisor is not positive.
    bool carried(double F, double lambda, double& A, double& B, double& toePhi) const
    {
        A = B = 0;
        double previousPhi = 1;
        for (size_t k = 0; k < cols.size(); ++k) {
            const Column& m = cols[k];
            const double p = phi(m, F, lambda, m.fToe);
            if (!(m.cosA + m.t / F * m.sinA > smallestDivisor) || !(p > smallestDivisor * F))
                return false;
            const double carry = k == 0 ? 0.0 : phi(m, F, lambda, m.fHead) / previousPhi;
            A = carry * A + m.T;
            B = carry * B + m.R;
            previousPhi = p;
        }
        toePhi = previousPhi;
        return true;
    }

    // Rounds of F = B / A, quick from a near start.
    bool fixedPoint(double lambda, double& F) const
    {
        double x = F;
        for (int round = 0; round < fixedPointLimit; ++round) {
            double A, B, p;
            if (!carried(x, lambda, A, B, p) || !(A > 0))
                return false;
            const double next = B / A;
            if (!std::isfinite(next) || next <= 0)
                return false;
            const bool settled = std::abs(next - x) < fsTolerance * next;
            x = next;
            if (settled) {
                F = x;
                return true;
            }
        }
        return false;
    }

    // The force at the toe, E = (F A - B) / Phi; NaN outside the valid range.
    double toeForce(double F, double lambda) const
    {
        double A, B, p;
        if (!carried(F, lambda, A, B, p))
            return std::numeric_limits<double>::quiet_NaN();
        return (F * A - B) / p;
    }

    // The highest F in (lo, hi) at which the force at the toe changes sign,
    // from samples and a safeguarded secant.
    bool bracketed(double lambda, double lo, double hi, double& F) const
    {
        const double top = std::min(hi, std::max(1e3, 10 * lo));
        const double bottom = lo;
        double upper = 0, gUpper = 0;
        bool haveUpper = false;
        for (int k = 0; k <= bracketPoints; ++k) {
            // geometric from the top down to just above the bottom
            const double x = bottom + (top - bottom) * std::pow(1e-9, double(k) / bracketPoints);
            const double g = toeForce(x, lambda);
            if (std::isnan(g)) {
                haveUpper = false;
                continue;
            }
            if (haveUpper && (g < 0) != (gUpper < 0))
                return refine(lambda, x, g, upper, gUpper, F);
            upper = x;
            gUpper = g;
            haveUpper = true;
        }
        return false;
    }

    // Illinois iteration on a bracket of the toe force.
    bool refine(double lambda, double a, double ga, double b, double gb, double& F) const
    {
        int side = 0;
        for (int k = 0; k < 200; ++k) {
            const double x = (a * gb - b * ga) / (gb - ga);
            const double g = toeForce(x, lambda);
            if (std::isnan(g))
                return false;
            if (std::abs(b - a) < fsTolerance * std::abs(x) || g == 0) {
                F = x;
                return true;
            }
            if ((g < 0) == (gb < 0)) {
                b = x;
                gb = g;
                if (side == -1)
                    ga /= 2;
                side = -1;
            } else {
                a = x;
                ga = g;
                if (side == 1)
                    gb /= 2;
                side = 1;
            }
        }
        return false;
    }

    slopeSlider& s;
    const double a;
    const interSliceShape shape;
    const bool total;
    const double entryX;
    const double exitX;
    std::vector<Column>& cols;
};

// The slice quantities of the calls on one thread, kept for their capacity.
std::vector<Column>& scratchColumns()
{
    thread_local std::vector<Column> columns;
    return columns;
}

} // namespace

double morgensternPriceFs(slopeSlider& s, double startFs, double a, interSliceShape shape, double* lambdaOut)
{
    if (s.sliceCount < 1)
        return -1.0;
    double F = startFs > 0 && startFs < 1e30 ? startFs : 1.0;
    if (!s.updateStrength(0, F))
        return -10.0;
    const bool strengthMoves = s.job().drawdownTotal() || s.hasNonlinearBase;
    Equilibrium eq(s, a, shape, scratchColumns());

    // lambda by secant steps on G(lambda) - lambda, G the moments' lambda at
    // the force equilibrium's F; plain steps where the secant has none, and
    // while the strength follows the factor.
    double lambda = 0, previousLambda = 0, previousH = 0, previousF = -1;
    bool havePrevious = false;
    QString why = QStringLiteral("摩根斯顿法无解:安全系数和条间力倾角不收敛;");
    for (int round = 1; round <= roundLimit; ++round) {
        double next = 0;
        if (!eq.forceFs(lambda, F) || !eq.momentLambda(F, lambda, next)) {
            why = QStringLiteral("摩根斯顿法无解:条间力倾角系数%1时找不到力的平衡;").arg(lambda, 0, 'g', 6);
            break;
        }
        const double h = next - lambda;
        const bool lambdaSettled = std::abs(h) < lambdaTolerance * (1 + std::abs(lambda));
        const bool fsSettled = previousF > 0 && std::abs(F - previousF) < 1e-7 * F;
        if (lambdaSettled && (!strengthMoves || fsSettled)) {
            const QString weak = eq.untrusted(F, lambda);
            if (!weak.isEmpty()) {
                s.errorText = weak;
                return -1.0;
            }
            eq.record(F, lambda);
            if (lambdaOut)
                *lambdaOut = lambda;
            return F;
        }
        previousF = F;
        if (strengthMoves) {
            if (!s.updateStrength(round, F))
                return -10.0;
            eq.build();
            lambda += h;
            continue;
        }
        double step = h;
        if (havePrevious && h != previousH) {
            const double secant = -h * (lambda - previousLambda) / (h - previousH);
            if (std::isfinite(secant))
                step = secant;
        }
        previousLambda = lambda;
        previousH = h;
        havePrevious = true;
        lambda += step;
    }
    s.errorText = why;
    return -1.0;
}

double morgensternPriceFsVertical(slopeSlider& s, double startFs, interSliceShape shape)
{
    const double t = s.sliceCount > 0 ? s.verticalSeismicOption * s.forces[0].seismicV : 0.0;
    if (t == 0)
        return morgensternPriceFs(s, startFs, 0.0, shape);
    const double up = morgensternPriceFs(s, startFs, 1.0, shape);
    const double down = morgensternPriceFs(s, startFs, -1.0, shape);
    return up < down ? up : down;
}
