#pragma once
// One-dimensional flow in a river network: the water level of every node
// and the discharge of every element, first steady, then through the steps
// of the job table. Each element's discharge is written Q = k (H1 - H2)
// with a conductance k of the current levels, so a step is solved by
// repeated assembly and sparse solution. Results go to a GvWNStates.
// Times are hours in the job table, results and messages, seconds inside a
// step.
#include "gvstreamline.h"
#include "gvwaternetsolver_export.h"

#include <QMap>
#include <QPair>
#include <QSet>
#include <QObject>

#include <atomic>
#include <memory>
#include <vector>

class GvWNDb;
class GvWNStates;
class Pardisounsymmetric;

class GVWATERNETSOLVER_EXPORT GvWNSolver : public QObject
{
    Q_OBJECT
public:
    // How a run ended.
    enum Result {
        Done = 0,              // every step solved and converged
        NoSteps = 1,           // the job table has no row
        BoundaryRefused = 2,   // no fixed level, or one below the lowest bed
        SectionMissing = 3,    // an element has no cross-sections around it
        Diverged = 4,
        NotConverged = 5,      // 300 iterations without convergence
        SolveFailed = 6,       // the sparse solve reported a failure
        Cancelled = 7,
        StructureAtEnd = 8,    // a flow structure on a reach's first or last element
        Supercritical = 9      // an element's flow is supercritical, which the scheme cannot carry
    };

    static constexpr int maxIterations = 300;

    explicit GvWNSolver(GvWNStates* states);
    ~GvWNSolver() override;

    GvWNDb* db = nullptr;
    GvWNStates* states = nullptr;
    QMap<int, double> hFixed;      // node -> fixed level (m) at the current time

    // Linear solves of the run.
    static int numofIter;

    // Builds the sparse pattern and the work arrays; after makeNeOfNode.
    void makeEquation();
    void free();

    // The run: the steady start, then every step and sub-step of the job
    // table, each stored. A state is stored only when its step converged.
    int solv0();
    // The same without the steady solve: the start levels are stored at 0.
    int solv();

    // Asks a running solv0 to stop after the current iteration; thread safe.
    void cancel() { cancelled = true; }

    // 0 when the fixed levels of the current time are usable.
    int checkBc();
    // Raises levels to the bed plus the minimum depth.
    void checkHt(double* H) const;

    // Fills the storage right-hand side from the step's start levels.
    void makeRightHandQ(int, const double* Hold, double dt);
    // Element discharges from the levels H; relaxes the gate conductances.
    int makeElementQ(int iter, const double* H, double* Q);
    // Storage release of each node between the old and the new levels.
    int makeDeltaQ(int iter, const double* Hold, const double* Hnew, double dt);
    // Net outflow of each node and the largest imbalance off the fixed nodes.
    void makeBalanceQ(int iter, const double* Q, const double* H);

    double errBalance = 0;

    // The water of a run's stored unsteady steps (m3), each step taking
    // its end-of-step flows as the scheme does.
    struct VolumeBalance {
        double inflow = 0;    // discharge conditions and lateral inflows
        double outflow = 0;   // out through the fixed levels (net)
        double storage = 0;   // held more at the last stored time than at the first
        double added = 0;     // raised to the minimum depth after the steps
        double from = 0, to = 0;   // hours
        int steps = 0;
        // What the four leave unexplained: inflow - outflow + added - storage.
        double imbalance() const { return inflow - outflow + added - storage; }
        // One message line: each volume and its share of the inflow; when
        // nothing came in, of the storage given up, and without that, of
        // the outflow.
        QString line() const;
    };
    VolumeBalance balance;

    // Water in the channels at the levels H (m3): section areas at the
    // nodes, a structure's width times its depth.
    double volume(const double* H);

    // Seconds the run spent in the sparse solves.
    double linearSolveSeconds = 0;

    // Conductance of an ordinary element, row by row into Ke[0..3].
    static int MatrixK(eleHydroParameter ep, double* Ke);
    // The unsteady extra matrix of an element for a step dt (s).
    static void MatrixVC(eleHydroParameter ep, double dt, double* Ve);
    // Largest |a[i] - b[i]|; 0 for n <= 0.
    static double HErr(int n, const double* a, const double* b);

signals:
    void sig_msg(QString);
    // Steps solved so far of all the run has to solve (the steady start
    // counts one).
    void sig_progress(int done, int total);

private:
    // Where an element lies and the cross-sections around it.
    struct Span {
        double s1 = 0, s2 = 0;           // chainages of its nodes
        double z1 = 0, z2 = 0;           // bed levels there
        double d1 = 0, d2 = 0, dS = 0;   // chainages from the upstream section; between the two
        double alpha = 1;                // velocity coefficient of the reach
        const GvWNSection* S1 = nullptr;
        const GvWNSection* S2 = nullptr;
    };

    // One element of the network with what does not change in a run.
    struct Element {
        int e = 0, reach = 0, k = 0;   // number, reach and place in it
        int n1 = 0, n2 = 0;
        int p1 = -1, p2 = -1;          // its two points (points)
        int entry[4] = {-1, -1, -1, -1};   // its 2 x 2 block's places in the matrix, row by row
        int gate = -1, type = -1;      // structure row and type
        Span base;                     // where it lies
        bool ordinary = true;          // flows by its sections: no structure law
    };

    // A point of a reach: a node as that reach's cross-sections see it,
    // with the hydraulics at the level it was last read at. A node where
    // reaches meet has a point in each.
    struct Point {
        int node = 0, reach = 0;
        double s = 0, z = 0;                  // chainage and bed level
        const GvWNSection* S1 = nullptr;      // the sections it lies between
        const GvWNSection* S2 = nullptr;
        int section1 = -1, section2 = -1;     // their places in the reach
        double w = 0;                         // 0 at S1, 1 at S2
        double H = 0;                         // level read; NaN before any
        double A = 0, K = 0, dK = 0, B = 0, dB = 0;
    };

    // An ordinary element at two levels, from its points.
    struct Hydraulics {
        double H1 = 0, H2 = 0;        // NaN before any
        double Ap1 = 0, Ap2 = 0, Kp1 = 0, Kp2 = 0, dK1 = 0, dK2 = 0, dB1 = 0, dB2 = 0;
        double A = 0, K = 0, B = 0;   // the element's means
        double Le = 0;
        double cConv = 0;             // convective coefficient at these levels
        double k = 0;                 // conductance with it
    };

    int solv1Step(int step, double T1, double T2, const double* Hold, double* Hnew, double* Q, double* A);
    // Assembles one Newton iteration at the levels H, holding each
    // element's convective part at them, and sets assembledResidual; false
    // when an element has no sections.
    bool assemble(int iter, double dt, const double* Hold, const double* H, const double* Q, double* A);
    // The element's net outflow at its nodes at the levels H and, with Je,
    // its derivatives, the convective part then held at H; with A the
    // element's area (and kLast) is recorded.
    bool contribution(const Element& el, double dt, const double* Hold, const double* H, const double* Q,
                      double* c, double* Je, double* A);
    // The norm of the node imbalances off the fixed levels at H, as the
    // assembled equations count them; -1 when an element has no sections.
    double residual(double dt, const double* Hold, const double* H, const double* Q);
    // The norm of nodeResidual, the elements' outflows summed into it,
    // once the node sources are taken off.
    double residualNorm();
    // The first ordinary element whose flow at H and Q is supercritical,
    // with its Froude number; -1 when none.
    int supercritical(const double* H, const double* Q, double& froude);
    // The message line that names it.
    QString supercriticalLine(int e, double froude) const;
    // The penalty and right-hand side of a drop or pump station.
    void dropTerms(const Element& el, const double* Q, double& kk, double& r) const;
    // The points of the reaches, each with the sections of an element of
    // it that has them.
    void makePoints();
    // Point p at the level H, its sections read only when the level moved.
    const Point& readPoint(int p, double H);
    // An ordinary element at the levels H, kept until they change; null
    // without sections.
    const Hydraulics* hydraulics(const Element& el, const double* H);
    // Says, once for each section of a reach, where the levels H first
    // stand above its top, at `hours`.
    void noteOvertopping(const double* H, double hours);
    int run(bool steady);
    // Water the level floor puts into the channels when it raises the
    // levels `before` to `after` (m3): the storage width times the rise.
    double floorVolume(const double* before, const double* after);
    // Adds a solved sub-step of dt seconds to the balance.
    void countStep(double dt);
    int totalSteps() const;

    std::unique_ptr<Pardisounsymmetric> eq;
    std::vector<Element> elements;
    std::vector<Point> points;
    std::vector<Hydraulics> flows;           // by element
    std::vector<double> trial, best;         // levels of the line search
    QSet<QPair<int, int>> overtopped;        // (reach, section place) said to be overtopped
    std::vector<double> qLoad, rhsStore, qStore, qNode, qNodeOld;
    std::vector<double> rhsElement;          // Newton's and the storage's right-hand side, by node
    std::vector<double> dropRhs;             // set by drops and pump stations, by node
    std::vector<std::pair<double, double>> dropLaw;   // a drop's penalty and right-hand side, by element
    std::vector<double> nodeResidual;
    double assembledResidual = 0;            // the residual norm at the assembly's levels
    std::vector<char> fixedNode;             // 1 at a fixed level
    std::vector<double> convective;          // positive convective coefficient of each element
    std::vector<double> kGate0, kGate;
    std::vector<double> widthOld, widthStep; // storage width of each element
    double kLast = 0;
    bool kLastSet = false;
    std::atomic<bool> cancelled{false};
    int stepsDone = 0;
    int stepsTotal = 0;
};
