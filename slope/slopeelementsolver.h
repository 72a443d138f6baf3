#pragma once
// The slice-element method's equation model: every slice of a surface is one
// eight-node plane-strain element on springs at the middle of its base; the
// base strength, reduced by a trial safety factor, acts as a nodal force
// against the sliding direction. The trial factor is bisected until the toe
// of the sliding mass is just in equilibrium; with a given factor, the toe
// spring's reaction is the exit thrust.
//
// Kept by the driver for its whole life, so the sparse pattern of a slice
// count is built once: a caller passes patternReady after the first call on
// slice sets of the same count. Each call factorises once and solves once per
// equilibrium iteration.
#include "gvslopestability_export.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class dssEquation;
class slopeSlider;

class GVSLOPESTABILITY_EXPORT slopeElementSolver
{
public:
    slopeElementSolver();
    ~slopeElementSolver();
    slopeElementSolver(const slopeElementSolver&) = delete;
    slopeElementSolver& operator=(const slopeElementSolver&) = delete;

    // Safety factor of the cut and prepared slice set, bisected between 0.5
    // and 2 times the Bishop factor; verticalSign (0, +1, -1) multiplies the
    // vertical seismic force. -1 assembly, factorisation or a solve failed;
    // -2 no equilibrium in 200 iterations; -3 no end in 100 bisection steps,
    // the bisection closed in on an end of its bracket, or at its end a base
    // rising toward the toe has a normal-force divisor below leastToeDivisor
    // (errorText says which); -10 the strength update failed.
    double solveFs(bool patternReady, slopeSlider* s, double bishopFs, int verticalSign);
    // With the vertical seismic option on and a vertical inertia force in the
    // first slice: the smaller factor of the force down and up (up on a tie);
    // otherwise one run without it.
    double solveFsVertical(bool patternReady, slopeSlider* s, double bishopFs);

    // Exit thrust (kN/m, positive when the mass must be held) for the given
    // safety factor into *thrust: 0, or -1 assembly, factorisation or a solve
    // failed, -2 no equilibrium in 100 iterations, -10 the strength update
    // failed. *thrust is written only on success.
    int solveThrust(bool patternReady, slopeSlider* s, double fs, double* thrust, int verticalSign);
    // The vertical-seismic wrapper: the larger thrust of the force down and
    // up; fails when either run fails.
    int solveThrustVertical(bool patternReady, slopeSlider* s, double fs, double* thrust);

    int toeNode = 0;     // middle base node of the toe slice
    int toeSlice = 0;    // last slice sliding right, first sliding left
    dssEquation* equation = nullptr;

    // Diagnostics, off in the driver's solver. What they collect is left in
    // `diagnostics` for a drawing front end.
    bool showDebug = false;
    bool showSprings = false;
    bool showDeformed = false;
    bool showReactions = false;
    bool showSpare = false;
    bool showCurve = false;

    struct Diagnostics
    {
        QStringList lines;                    // iteration and bisection quantities
        QList<QPointF> trialCurve;            // (trial factor, toe displacement)
        QList<QList<QPointF>> deformed;       // slice outlines moved 50 times the displacements
        QList<QPointF> reactions;             // base reaction magnitude along the base
        QList<QList<QPointF>> springs;        // spring symbols across the bases and at the toe
    };
    Diagnostics diagnostics;

    // Counts of the last call: sparse solves and bisection steps.
    int lastSolves = 0;
    int lastBisections = 0;

private:
    enum class Stop { Converged, IterationLimit, StrengthFailed, SolveFailed };

    void buildPattern(const slopeSlider& s);
    void buildReactionRows(const slopeSlider& s);
    bool patternFits(const slopeSlider& s) const;
    void findToe(const slopeSlider& s);
    int assemble(slopeSlider& s, int verticalSign);
    void baseReactions(const slopeSlider& s);
    void baseShearForces(slopeSlider& s, double trialFs);
    void startReactions(const slopeSlider& s, std::vector<double>& r) const;
    Stop equilibrium(slopeSlider& s, double trialFs, int firstRound, int limit, double* toeDisplacement);
    void tolerances(const slopeSlider& s);
    void drawDiagnostics(const slopeSlider& s);

    int patternSlices = -1;        // slice count of the kept pattern
    double tolA = 0;
    double tolB = 0;
    // Work arrays, sized with the pattern.
    std::vector<double> stiffness;   // element stiffness without springs
    std::vector<double> load;        // right-hand side without base forces
    std::vector<double> R;           // base reactions: tangential, normal at base nodes
    std::vector<double> B;           // base shear forces
    std::vector<double> previousB;
    std::vector<double> lowState;
    std::vector<double> highState;
    // Full stiffness rows at the base node equations: entries
    // reactionStart[k] to reactionStart[k + 1] of equation reactionDofs[k].
    struct Entry
    {
        int position;   // in the stored values
        int column;
    };
    std::vector<int> reactionDofs;
    std::vector<int> reactionStart;
    std::vector<Entry> reactionEntries;
    std::vector<int> connectivity;
    std::vector<int> nodeCounts;
};
