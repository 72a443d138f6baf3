#pragma once
// Plane finite-element seepage through a cross-section: steady with a free
// surface, steady for several head conditions (one state per condition),
// and unsteady in time steps with storage on the free surface. Heads,
// pressure heads, node flows, gradients and velocities go into the states.
//
// The free surface is found by the residual-flow method: every iteration
// solves the full conductivity matrix against the flow that the unsaturated
// parts (pressure head <= 0) of the elements would carry under the previous
// heads, so that only the saturated region conducts.
//
// Use: construct, setup(), then one driver. setup() reads the mesh, the
// materials, the grids and the boundaries into the solver's own arrays; the
// drivers read nothing else but write the states, so a driver may run on
// another thread as long as nobody touches the state set meanwhile.
//
// Units: m (y up), m/s, hours, m3/s.
#include "gvseep2d_export.h"

#include "dssequation.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <atomic>
#include <memory>
#include <vector>

class GvMaterials;
class SeepHeadMixing;
class GvValueGrids;
class femStates;
class femdb;
struct SeepBoundLists;

class GVSEEP2D_EXPORT seepsolver : public QObject
{
    Q_OBJECT
public:
    // What setup and the drivers return.
    enum Result {
        Ok = 0,
        NotConverged = 1,   // a free surface did not settle; its iterate of the smallest change is kept
        CaseFailed = 2,     // some head conditions failed; the others' states are kept
        Failed = -1,
        Cancelled = -2,
    };
    // Node classes.
    enum NodeClass { Free = 0, FixedHead = 1, SeepFace = 2, TimeHead = 3, LineHead = 5 };

    static constexpr int steadyIterations = 40;
    // A free surface has settled when its heads stop changing: the change
    // of an iterate (seepHeadChange) is within settledChange. The iteration
    // goes on while the mass balance |inflow + outflow| / inflow of the
    // iterates still moves by more than balanceSteady, until it is within
    // settledBalance. A settled balance above balanceWarning is the mesh's
    // error where the water leaves, and is warned of on its own.
    static constexpr double settledChange = 3e-5;
    static constexpr double settledBalance = 1e-3;
    static constexpr double balanceSteady = 1e-5;
    static constexpr double balanceWarning = 0.02;
    // A surface creeps when its heads keep changing at about the same pace:
    // the smallest change of the last creepWindow iterations is above
    // creepProgress times the smallest of the creepWindow before, counted
    // from the first iteration that held the same nodes as the one before.
    // It stops there: the iterations left would not settle it.
    static constexpr int creepWindow = 8;
    static constexpr double creepProgress = 0.7;
    // Heads that circle are mixed (SeepHeadMixing); the mix starts afresh
    // where the change grows to mixRestart times the least since it started.
    static constexpr double mixRestart = 2;

    // A seepage-face node drains at faceDrain below itself, or at
    // faceDrainShare of the shortest element edge at the node where that is
    // less: a deeper drain would dry the elements that carry its outflow.
    static constexpr double faceDrain = 0.005;       // m
    static constexpr double faceDrainShare = 0.25;

    // Figures of the last free-surface solve (steady, or an unsteady run's
    // first state): iterations made, and the change and balance of the
    // heads kept; for a surface that creeps, the change of the inflow per
    // iteration over the last creepWindow iterations (a share of the
    // inflow).
    struct Settling {
        int iterations = 0;
        double change = 0;
        double balance = 0;
        bool settled = false;
        bool creeping = false;
        double drift = 0;
    };
    const Settling& lastSettling() const { return settling; }

    // Nothing is owned; all must outlive the solver.
    seepsolver(femdb* mesh, femStates* states, const SeepBoundLists* bounds, GvMaterials* materials,
               const GvValueGrids* kxGrids, const GvValueGrids* kyGrids, int meshStep,
               QObject* parent = nullptr);
    ~seepsolver() override;

    int setup();
    int solvSteady();
    // n time steps up to endTime hours (both above 0).
    int solvUnsteady(int n, double endTime);

    // Asks a running driver to stop at its next iteration; from any thread.
    void cancel() { cancelled = true; }
    bool isCancelled() const { return cancelled; }

signals:
    void progressChanged(int percent);
    void info(QString line);
    void info_q(QString inflow);   // unsteady: the inflow of each step

private:
    // Boundary nodes of one head condition, as set-up found them.
    struct NodeClasses {
        bool ok = false;          // some node has a fixed or time-varying head
        QVector<int> nodes;
        QVector<int> classes;
        QVector<int> index;       // record in its list
        QVector<double> head;     // classes 1 and 5
    };

    // Set-up.
    int largestKey() const;
    double levelRange() const;
    bool eleValidFor(int e, int key) const;
    void eleK(int e, int key, double& kx, double& ky, double& mu) const;
    NodeClasses makeNodeClass(bool unsteady, int key) const;

    // Drivers.
    bool checkBounds(bool unsteady);
    QString settlingLine(int key) const;
    QString balanceLine(int key) const;
    bool useNodeClass(const NodeClasses& c);
    double headAt(int node, double t) const;
    int solvStep(int step, double dt, int sub);
    bool boundaryHeads(int step, double t, double& hMax);
    bool assemble(int step, double subDt);
    void fillKeCache();
    void eleMatrix(int e, int g, double* K) const;
    void eleGeometry(int e, const double* H, double* xy, double* thick, double* he) const;
    void dryFlow(const double* H, double* P);
    const double* dryMatrix(int e);
    void nodeFlow(const double* H, const double* P, double* Q, double& inflow, double& outflow) const;
    void keepBest(double change, const double* X);
    void fillFaceDrop();
    double balanceOf(double inflow, double outflow) const;
    void holdFaceNode(int node, bool settling);
    bool creeps(double& drift) const;
    void writeResults(int step, double t, double hMax, double inflow, double outflow);

    femdb* mesh;
    femStates* states;
    const SeepBoundLists* bounds;
    GvMaterials* materials;
    const GvValueGrids* kxGrids;
    const GvValueGrids* kyGrids;
    int meshStep;

    int caseKey = -1;
    int nNode = 0;
    int nEle = 0;
    int stepCount = 0;
    bool unsteady = false;
    std::atomic<bool> cancelled{false};

    // Mesh at the step.
    std::vector<double> nodeX, nodeY, nodeT;   // coordinates and thickness
    std::vector<int> eleType, eleNNode, eleMat;
    std::vector<int> eleNodes;                 // four per element, a triangle's first repeated
    std::vector<double> gridKx, gridKy;        // graded value at the centre, NaN where none

    // Materials by case row (key + 1) and material id.
    int keyCount = 0;                          // keys 0 .. keyCount - 1
    std::vector<std::vector<double>> matKx, matKy, matMu;
    QStringList matNames;
    double kMax = 0;
    // Span of the model's levels: node elevations and boundary heads (m).
    double levelSpan = 1;
    // Two levels closer than this are one level (m): a node row computed as
    // H j / n may miss a head by a unit in the last place either way.
    double levelTol = 0;
    // A node flow closer to 0 than this is round-off (m3/s).
    double flowTol = 0;

    // Boundary nodes: steady conditions by key, then the unsteady run.
    std::vector<NodeClasses> steadyClasses;
    NodeClasses unsteadyClasses;

    std::vector<int> nodeClass, boundIndex;
    std::vector<char> held;                    // head prescribed in the last solve
    std::vector<double> faceDrop;              // m below a face node where it drains
    std::vector<double> boundHead;             // head of a held node in this solve
    std::vector<int> unusedNodes;              // equations no element touches
    std::vector<unsigned char> releases;       // times a face node was released, up to 2, in a settling
    Settling settling;
    std::vector<double> fixedHead;
    std::vector<double> heads, bestHeads, P, Q, X;
    double bestChange = 1e30;
    std::vector<double> keCache;               // 16 per element of the current case
    // The same by the points of the unsaturated flow, made as elements dry:
    // left uncleared, so that the memory of elements that never dry is
    // never touched.
    std::unique_ptr<double[]> keDryCache;
    size_t keDrySize = 0;
    std::vector<char> keDryKnown;              // made yet
    std::unique_ptr<dssEquation> eq;
    std::unique_ptr<SeepHeadMixing> mixing;
    // Change and inflow of each iteration since the held nodes first stayed
    // the same.
    std::vector<double> recentChange, recentInflow;
};
