/*
 * Solves a spring-supported finite-element model of the slices repeatedly, with base shear forces
 * that follow the computed normal forces. Both solveFs() and solveThrust() fit the sparse pattern,
 * assemble and factorise once, then call equilibrium(), which loops through strength, right-hand
 * side, solution and reactions. solveFs() wraps that loop in a bisection steered by the toe's
 * displacement, while solveThrust() runs it once and reads the toe reaction. The steps share R, B
 * and the toe slice, so findToe() has to come before assemble() and tolerances(), and the start
 * reactions before the first equilibrium round.
 */
#include "slopeelementsolver.h"

#include "dssequation.h"
#include "gvmatrix.h"
#include "ke2d.h"
#include "slopejob.h"
#include "slopemethods.h"
#include "slopeslider.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {

constexpr double modulus = 1e6;
constexpr double poisson = 0.1;
constexpr double springFactor = 1e5;
// Share of the new shear force in each round's blend. From a start of 0, a constant force Q is
// approached as 0.7Q, 0.91Q, 0.973Q.
constexpr double relax = 0.7;
constexpr int fsIterationLimit = 200;
constexpr int thrustIterationLimit = 100;
constexpr int bisectionLimit = 100;
constexpr double radPerDeg = 1 / 57.29577951308232;

// Local node 4 lies between corners 0 and 1, the base edge, as the outline order in
// drawDiagnostics() shows.
int baseNode(const slopeSlice& c) { return c.nodeNumbers[4]; }

} // namespace

slopeElementSolver::slopeElementSolver()
    : equation(new dssEquation(2))
{
    // A few hundred unknowns, factorised once per surface: the simplicial
    // factor is several times quicker than the supernodal one here.
    equation->allowSimplicialFactor(true);
}

slopeElementSolver::~slopeElementSolver()
{
    equation->dss.free();   // the system's arrays go with free() only
    delete equation;
}

// There are two equations per node. The node numbering itself is not compared, so a caller that
// reuses a pattern must keep the same numbering for the same slice count.
bool slopeElementSolver::patternFits(const slopeSlider& s) const
{
    return patternSlices == s.sliceCount && equation->dss.rows == 2 * s.nodeCount;
}

void slopeElementSolver::buildPattern(const slopeSlider& s)
{
    const int n = s.sliceCount;
    connectivity.resize(size_t(8) * n);
    nodeCounts.assign(size_t(n), 8);
    for (int i = 0; i < n; ++i)
        std::copy(s.slices[i].nodeNumbers, s.slices[i].nodeNumbers + 8, connectivity.begin() + 8 * i);
    equation->dss.make(2, s.nodeCount, s.elementCount, 8, connectivity.data(), nodeCounts.data());
    // An empty system leaves -1, which no slice count equals, so patternFits() refuses it and the
    // solvers return before they index the work arrays.
    patternSlices = equation->dss.rows > 0 ? n : -1;
    const size_t rows = size_t(std::max(equation->dss.rows, 0));
    stiffness.assign(size_t(std::max(equation->dss.nnz, 0)), 0.0);
    for (std::vector<double>* v : {&load, &R, &B, &previousB, &lowState, &highState})
        v->assign(rows, 0.0);
    buildReactionRows(s);
}

// The reactions are read at the base nodes only: the full rows of the
// symmetric stiffness at their equations, gathered from the stored upper
// triangle once per pattern.
void slopeElementSolver::buildReactionRows(const slopeSlider& s)
{
    const dssStruct& dss = equation->dss;
    // Maps an equation number to its place in reactionDofs; -1 marks equations whose reaction is
    // not needed.
    std::vector<int> slot(size_t(std::max(dss.rows, 0)), -1);
    reactionDofs.clear();
    for (int i = 0; i < s.sliceCount; ++i)
        for (int k = 0; k < 2; ++k) {
            const int e = 2 * baseNode(s.slices[i]) + k;
            if (e >= 0 && e < dss.rows && slot[e] < 0) {
                slot[e] = int(reactionDofs.size());
                reactionDofs.push_back(e);
            }
        }
    reactionStart.assign(reactionDofs.size() + 1, 0);
    // The first pass counts each kept row's entries one place ahead, and the running sum turns
    // them into offsets: counts 3 and 5 give starts 0, 3, 8. The second pass writes the entries
    // through `fill`, a moving copy of those offsets.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<int> fill(reactionStart.begin(), reactionStart.end() - 1);
        for (int r = 0; r < dss.rows; ++r)
            for (int p = dss.rowIndex[r] - 1; p < dss.rowIndex[r + 1] - 1; ++p) {
                // The stored row starts and column numbers are 1-based, hence the subtractions.
                const int c = dss.columns[p] - 1;
                const int pairs[2][2] = {{r, c}, {c, r}};
                // An off-diagonal value serves both its own row and the mirrored one. A diagonal
                // value is taken once, or it would count double in K u.
                for (int h = 0; h < (c == r ? 1 : 2); ++h) {
                    const int row = slot[pairs[h][0]];
                    if (row < 0)
                        continue;
                    if (pass == 0)
                        ++reactionStart[row + 1];
                    else
                        reactionEntries[size_t(fill[row]++)] = {p, pairs[h][1]};
                }
            }
        if (pass == 0) {
            for (size_t k = 1; k < reactionStart.size(); ++k)
                reactionStart[k] += reactionStart[k - 1];
            reactionEntries.resize(size_t(reactionStart.back()));
        }
    }
}

void slopeElementSolver::findToe(const slopeSlider& s)
{
    toeSlice = s.slideDirection == 1 ? s.sliceCount - 1 : 0;
    toeNode = baseNode(s.slices[toeSlice]);
}

int slopeElementSolver::assemble(slopeSlider& s, int verticalSign)
{
    dssStruct& dss = equation->dss;
    dss.zero_K();
    dss.zero_rightHand();
    double Ke[16 * 16], Re[16];
    for (int i = 0; i < s.sliceCount; ++i) {
        const slopeSlice& c = s.slices[i];
        const slopeSliceForces& F = s.forces[i];
        const double area = c.height * c.width;
        // Written as a negation so that a NaN area is refused along with zero and negative ones,
        // before the division below.
        if (!(area > 0))
            return -1;
        // The slice's vertical forces become a uniform body force, negative downward: 200 of
        // weight and water on an area of 10 gives -20. A verticalSign of 0 leaves the seismic part
        // out.
        const double by = -(verticalSign * F.seismicV + F.effectiveWeight + F.seepWaterWeight) / area;
        if (ke2d::KeRe(i, &c.elementNodes[0][0], modulus, poisson, 0.0, by, Ke, Re, true) != 0)
            return -1;
        equation->addKeRe(8, c.nodeNumbers, Ke, Re);
        equation->addRe(8, c.nodeNumbers, &F.seepForceNodal[0][0]);
        equation->addRe(8, c.nodeNumbers, &F.seismicNodal[0][0]);
        equation->addRe(8, c.nodeNumbers, &c.loadNodal[0][0]);
    }
    // The copies must be taken before the springs are added: `load` is the fixed part of every
    // later right-hand side, and `stiffness` yields the spring forces as the residual K u - f.
    std::copy(dss.rhs, dss.rhs + dss.rows, load.begin());
    std::copy(dss.values, dss.values + dss.nnz, stiffness.begin());
    for (int i = 0; i < s.sliceCount; ++i) {
        const slopeSlice& c = s.slices[i];
        // For equal widths the normal spring softens with steepness: at 60 degrees the squared
        // cosine leaves a quarter of the level-base stiffness.
        equation->addSpring2d(baseNode(c), springFactor * c.width * c.cosA * c.cosA, c.normalAngleDeg);
    }
    const slopeSlice& toe = s.slices[toeSlice];
    // This is the only spring along a base tangent. The other bases resist sliding through the
    // shear forces in B alone, so this spring carries whatever they leave unbalanced.
    equation->addSpring2d(toeNode, springFactor * toe.baseLength, toe.normalAngleDeg + 90);
    return equation->dss_step1_create_define_reorder_factor();
}

void slopeElementSolver::baseReactions(const slopeSlider& s)
{
    // R = K u - f with K the element stiffness without springs: the spring
    // forces on the mass, at the base nodes
    const dssStruct& dss = equation->dss;
    for (size_t k = 0; k < reactionDofs.size(); ++k) {
        double sum = 0;
        for (int e = reactionStart[k]; e < reactionStart[k + 1]; ++e)
            sum += stiffness[size_t(reactionEntries[size_t(e)].position)]
                   * dss.solution[reactionEntries[size_t(e)].column];
        const int row = reactionDofs[k];
        // The right-hand side already contains B, so the shear force is not part of the reaction.
        R[size_t(row)] = sum - dss.rhs[row];
    }
    // Turns each base pair from x, y into tangential, normal in place. Both components are read
    // first because the writes overwrite them; baseShearForces() and the toe checks rely on this
    // layout.
    for (int i = 0; i < s.sliceCount; ++i) {
        const slopeSlice& c = s.slices[i];
        const int m = baseNode(c);
        const double rx = R[2 * m], ry = R[2 * m + 1];
        R[2 * m] = rx * c.tangentX + ry * c.tangentY;
        R[2 * m + 1] = rx * c.normalX + ry * c.normalY;
    }
}

void slopeElementSolver::baseShearForces(slopeSlider& s, double trialFs)
{
    const bool total = s.job().drawdownTotal();
    // In the total-stress drawdown case, weights and strengths come from the state before
    // drawdown, and the normal force from slice statics instead of the solved reactions.
    slopeSliceForces* records = total ? s.forcesBeforeDrawdown : s.forces;
    const double keep = 1 - relax;
    for (int i = 0; i < s.sliceCount; ++i) {
        const slopeSlice& c = s.slices[i];
        slopeSliceForces& F = records[i];
        const int m = baseNode(c);
        // Water weight over width gives the pressure on the base: 40 over a width of 2 is 20,
        // which is then multiplied by the base length as uplift.
        const double u = F.seepWaterWeight / c.width;
        F.porePressure = u;
        double N;
        if (total)
            N = (c.loadV + F.effectiveWeight + F.seepForceY + F.seepWaterWeight) * c.cosA
                - (u + F.excessPorePressure) * c.baseLength - (F.seismicH + F.seepForceX + c.loadH) * c.sinA
                + c.extraNormal;
        else
            N = R[2 * m + 1] - (u + F.excessPorePressure) * c.baseLength + c.extraNormal;
        // A base cannot pull. With N at zero, only cohesion and the extra resisting terms remain.
        if (N < 0)
            N = 0;
        // With N = 100, 30 degrees, cohesion 10 and base length 2, T is 57.7 + 20 = 77.7. A trial
        // factor of 1.5 reduces it to 51.8, signed against the sliding direction.
        const double T = std::tan(F.frictionAngle * radPerDeg) * N + F.cohesion * c.baseLength
                         + c.extraResisting + c.extraResisting2;
        const double Q = -T / trialFs * s.slideDirection;
        B[2 * m] = relax * Q * c.tangentX + keep * B[2 * m];
        B[2 * m + 1] = relax * Q * c.tangentY + keep * B[2 * m + 1];
    }
}

// The first round needs normal forces before anything has been solved, so each base starts with
// the normal component of its effective weight and no tangential reaction.
void slopeElementSolver::startReactions(const slopeSlider& s, std::vector<double>& r) const
{
    std::fill(r.begin(), r.end(), 0.0);
    for (int i = 0; i < s.sliceCount; ++i)
        r[2 * baseNode(s.slices[i]) + 1] = s.forces[i].effectiveWeight * s.slices[i].cosA;
}

// tolA is a force and tolB the displacement that this force causes in the toe spring. A total
// weight of 1000 on 20 slices with a toe base of 2 gives 2e-4 and 1e-9.
void slopeElementSolver::tolerances(const slopeSlider& s)
{
    double W = 0;
    for (int i = 0; i < s.sliceCount; ++i)
        W += s.forces[i].effectiveWeight;
    const int n = s.sliceCount;
    tolA = W * n / 1e8;
    tolB = W * n / (s.slices[toeSlice].baseLength * 1e13);
}

// Iterates the base forces at a fixed trial factor until the base shear or
// the toe reaction settles; the first round of the strength update is
// firstRound.
slopeElementSolver::Stop slopeElementSolver::equilibrium(slopeSlider& s, double trialFs, int firstRound, int limit,
                                                         double* toeDisplacement)
{
    dssStruct& dss = equation->dss;
    const slopeSlice& toe = s.slices[toeSlice];
    double previousToeR = 0;
    for (int j = 0;; ++j) {
        if (j == limit)
            return Stop::IterationLimit;
        // The round number continues from the bisection step: step 2 starts at round 2, not 0.
        if (!s.updateStrength(firstRound + j, trialFs))
            return Stop::StrengthFailed;
        previousB = B;
        baseShearForces(s, trialFs);
        // Rebuilt from the fixed load each round; adding to the old right-hand side would
        // accumulate earlier shear forces.
        for (int k = 0; k < dss.rows; ++k)
            dss.rhs[k] = load[k] + B[k];
        ++lastSolves;
        if (equation->dss_step2_solv() != 0)
            return Stop::SolveFailed;
        *toeDisplacement = (dss.solution[2 * toeNode] * toe.tangentX + dss.solution[2 * toeNode + 1] * toe.tangentY)
                           * s.slideDirection;
        // Refreshes R from the new solution, which supplies the normal forces of the next round.
        baseReactions(s);
        const double toeR = R[2 * toeNode];
        const double dR = toeR - previousToeR;
        previousToeR = toeR;
        const double dB = GvMatrix::distance(B.data(), previousB.data(), dss.rows);
        if (showDebug)
            diagnostics.lines << QStringLiteral("j=%1 fs=%2 d=%3 R=%4 dR=%5 dB=%6")
                                     .arg(j)
                                     .arg(trialFs, 0, 'g', 8)
                                     .arg(*toeDisplacement, 0, 'g', 6)
                                     .arg(toeR, 0, 'g', 6)
                                     .arg(dR, 0, 'g', 6)
                                     .arg(dB, 0, 'g', 6);
        // At least four rounds run, since the early changes are measured from the starting values.
        // Either criterion alone is enough.
        if (j >= 3 && (dB < tolB || std::abs(dR) < tolA))
            return Stop::Converged;
    }
}

double slopeElementSolver::solveFs(bool patternReady, slopeSlider* s, double bishopFs, int verticalSign)
{
    lastSolves = 0;
    lastBisections = 0;
    if (showDebug || showCurve || showDeformed || showReactions || showSprings)
        diagnostics = Diagnostics();
    if (s->sliceCount < 1)
        return -1.0;
    // A kept pattern of another slice count would be addressed out of bounds.
    if (!patternReady || !patternFits(*s))
        buildPattern(*s);
    if (!patternFits(*s))
        return -1.0;
    findToe(*s);
    if (assemble(*s, verticalSign) != 0) {
        equation->dss_step3_delete();
        return -1.0;
    }
    // B is cleared once per call, not per trial, so each later trial blends its shear forces with
    // those of the trial before.
    std::fill(B.begin(), B.end(), 0.0);
    std::fill(previousB.begin(), previousB.end(), 0.0);
    startReactions(*s, R);
    lowState = R;
    highState = R;
    // A Bishop factor of 1.2 gives the bracket 0.6 to 2.4, and the first trial is 1.2 itself
    // rather than the middle.
    double low = 0.5 * bishopFs, high = 2 * bishopFs, trial = bishopFs;
    tolerances(*s);
    // This value stands if the loop runs out of steps.
    double result = -3.0;
    // A bracket that narrows without ever moving one of its ends has found
    // no equilibrium inside it: its end is no factor.
    bool lowMoved = false, highMoved = false;
    for (int k = 0; k < bisectionLimit; ++k) {
        lastBisections = k + 1;
        double d = 0;
        const Stop stop = equilibrium(*s, trial, k, fsIterationLimit, &d);
        if (stop != Stop::Converged) {
            if (stop == Stop::IterationLimit)
                drawDiagnostics(*s);
            result = stop == Stop::IterationLimit ? -2.0 : stop == Stop::StrengthFailed ? -10.0 : -1.0;
            break;
        }
        if (showCurve)
            diagnostics.trialCurve.append(QPointF(trial, d));
        const bool balanced = std::abs(d) < tolB || std::abs(R[2 * toeNode]) < tolA;
        // Without balance, the bracket must be narrower than 0.5% of its mean, and at least five
        // trials must have run: 1.198 to 1.203 passes, as 0.005 is below 0.006.
        if (balanced || (k >= 4 && std::abs(high - low) < (high + low) * 0.005 * 0.5)) {
            drawDiagnostics(*s);
            if (!balanced && (!lowMoved || !highMoved)) {
                s->errorText = QStringLiteral("单元法在%1~%2之间找不到安全系数;")
                                   .arg(0.5 * bishopFs, 0, 'g', 6)
                                   .arg(2 * bishopFs, 0, 'g', 6);
                result = -3.0;
                break;
            }
            // A base rising toward the toe that carries the mass on a
            // normal force without bound holds a balance the strength does not.
            double divisor = 0;
            const int weak = weakToeSlice(*s, trial, &divisor);
            if (weak >= 0) {
                s->errorText = QStringLiteral("单元法安全系数%1不可信:x=%2处土条底面上倾,法向力系数%3小于%4;")
                                   .arg(trial, 0, 'g', 6)
                                   .arg(s->slices[weak].midX, 0, 'g', 6)
                                   .arg(divisor, 0, 'g', 3)
                                   .arg(leastToeDivisor);
                result = -3.0;
                break;
            }
            // At the safety factor the toe is in balance, so no thrust is left.
            s->exitThrust = 0;
            result = trial;
            break;
        }
        // A toe that moves in the sliding direction means the strength was reduced too far, so the
        // factor lies below the trial: from 0.6 to 2.4, a positive d at 1.2 makes 0.9 the next
        // trial.
        if (d >= 0) {
            high = trial;
            highState = R;
            highMoved = true;
        } else {
            low = trial;
            lowState = R;
            lowMoved = true;
        }
        trial = (low + high) / 2;
        // The next trial starts from the mean reactions of the two ends. An end that has not moved
        // still contributes the start reactions.
        for (size_t i = 0; i < R.size(); ++i)
            R[i] = (lowState[i] + highState[i]) / 2;
    }
    // Failures inside the loop break rather than return, so that the factorisation is released
    // here.
    equation->dss_step3_delete();
    return result;
}

double slopeElementSolver::solveFsVertical(bool patternReady, slopeSlider* s, double bishopFs)
{
    const double t = s->sliceCount > 0 ? s->verticalSeismicOption * s->forces[0].seismicV : 0.0;
    if (t == 0)
        return solveFs(patternReady, s, bishopFs, 0);
    const double down = solveFs(patternReady, s, bishopFs, 1);
    // The pattern was built by the first run and is reused. Counts and diagnostics are reset, so
    // those left afterwards belong to this run.
    const double up = solveFs(true, s, bishopFs, -1);
    // Failure codes are negative and therefore win as the smaller value: 1.3 and -2 return -2.
    return down < up ? down : up;
}

int slopeElementSolver::solveThrust(bool patternReady, slopeSlider* s, double fs, double* thrust, int verticalSign)
{
    lastSolves = 0;
    lastBisections = 0;
    if (showDebug || showCurve || showDeformed || showReactions || showSprings)
        diagnostics = Diagnostics();
    if (s->sliceCount < 1)
        return -1;
    if (!patternReady || !patternFits(*s))
        buildPattern(*s);
    if (!patternFits(*s))
        return -1;
    findToe(*s);
    if (assemble(*s, verticalSign) != 0) {
        equation->dss_step3_delete();
        return -1;
    }
    startReactions(*s, R);
    std::fill(B.begin(), B.end(), 0.0);
    std::fill(previousB.begin(), previousB.end(), 0.0);
    tolerances(*s);
    double d = 0;
    const Stop stop = equilibrium(*s, fs, 0, thrustIterationLimit, &d);
    int status = 0;
    switch (stop) {
    // R holds the spring's force on the mass. When sliding toward +x, a toe reaction of -50 pushes
    // back and gives a thrust of 50; a toe that needs no holding gives a negative thrust.
    case Stop::Converged:
        *thrust = -s->slideDirection * R[2 * toeNode];
        break;
    case Stop::IterationLimit:
        drawDiagnostics(*s);
        status = -2;
        break;
    case Stop::StrengthFailed: status = -10; break;
    case Stop::SolveFailed: status = -1; break;
    }
    equation->dss_step3_delete();
    return status;
}

int slopeElementSolver::solveThrustVertical(bool patternReady, slopeSlider* s, double fs, double* thrust)
{
    const double t = s->sliceCount > 0 ? s->verticalSeismicOption * s->forces[0].seismicV : 0.0;
    if (t == 0)
        return solveThrust(patternReady, s, fs, thrust, 0);
    // Each run writes to a local, so the caller's value survives a failure of either one. The
    // first run's status takes precedence.
    double down = 0, up = 0;
    const int first = solveThrust(patternReady, s, fs, &down, 1);
    const int second = solveThrust(true, s, fs, &up, -1);
    // A thrust of a failed run is never reported.
    if (first != 0)
        return first;
    if (second != 0)
        return second;
    *thrust = up > down ? up : down;
    return 0;
}

// Records the most recently solved state, so it is called before the factorisation is released.
// solveThrust() uses it only at the iteration limit.
void slopeElementSolver::drawDiagnostics(const slopeSlider& s)
{
    const dssStruct& dss = equation->dss;
    if (showDeformed) {
        // outline through the corners and edge middles, moved 50 times
        static const int order[9] = {0, 4, 1, 5, 2, 6, 3, 7, 0};
        for (int i = 0; i < s.sliceCount; ++i) {
            const slopeSlice& c = s.slices[i];
            QList<QPointF> outline;
            for (int k : order) {
                const int g = c.nodeNumbers[k];
                outline.append(QPointF(c.elementNodes[k][0] + 50 * dss.solution[2 * g],
                                       c.elementNodes[k][1] + 50 * dss.solution[2 * g + 1]));
            }
            diagnostics.deformed.append(outline);
        }
    }
    if (showReactions)
        for (int i = 0; i < s.sliceCount; ++i) {
            const int m = baseNode(s.slices[i]);
            diagnostics.reactions.append(QPointF(s.slices[i].midX, std::hypot(R[2 * m], R[2 * m + 1])));
        }
    if (showSprings) {
        // a short zigzag across every base, scaled by the highest slice side
        const double h = 0.05 * s.maxSideHeight;
        // Draws from the base middle backwards along the unit axis (ax, ay), with both ends on the
        // axis. A highest side of 20 gives a length of 1 and swings of 0.2 to either side.
        auto spring = [&](const slopeSlice& c, double ax, double ay) {
            const double px = -ay, py = ax;   // across the spring
            QList<QPointF> z;
            for (int k = 0; k <= 6; ++k) {
                const double along = -h * k / 6;
                const double side = (k == 0 || k == 6) ? 0 : (k % 2 ? 0.2 * h : -0.2 * h);
                z.append(QPointF(c.midX + along * ax + side * px, c.midY + along * ay + side * py));
            }
            diagnostics.springs.append(z);
        };
        for (int i = 0; i < s.sliceCount; ++i)
            spring(s.slices[i], s.slices[i].normalX, s.slices[i].normalY);
        const slopeSlice& toe = s.slices[toeSlice];
        spring(toe, toe.tangentX * s.slideDirection, toe.tangentY * s.slideDirection);
    }
    if (showDebug)
        for (const QString& line : std::as_const(diagnostics.lines))
            qDebug().noquote() << line;
}
