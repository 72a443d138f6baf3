#pragma once
// Completes the stress states read from the outside programs' listing, in
// step order: displacement and pore-pressure increments (a step whose
// correction sets displacements to zero contributes none), cumulative
// displacements rebuilt from them, the vertical displacement inside fill
// zones, and the Duncan-Chang stress level of every plane element.
//
// State i belongs to step i. Degenerate input gives the plain value: a zone
// without outline leaves its nodes alone, an element without stresses or of
// another material gets the stress level 0.
#include "gvfem_export.h"

#include <QPointF>
#include <QStringList>
#include <QVector>

#include <functional>

class femdb;
class femState;
class femStates;
class GvMaterials;

class GVFEM_EXPORT GvCrispPost
{
public:
    using Sink = std::function<void(const QString&)>;

    // Indexes of the node variables of a stress set; -1 for one it lacks.
    struct NodeVars {
        explicit NodeVars(const femStates& set);
        bool displacements() const { return x >= 0 && y >= 0 && dx >= 0 && dy >= 0; }
        int x, y, p, dx, dy, dp;   // absolute x, y, pore pressure, then their increments
    };

    // `corrections`: the displacement-correction text of every step.
    GvCrispPost(femdb* mesh, femStates* stress, GvMaterials* materials, QStringList corrections,
                Sink sink);

    // The four passes over all states.
    void run();

    // 0 for a step that sets displacements to zero, else 1; a step beyond
    // the list has no correction.
    int correctionFactor(int step) const;

    // Vertical correction of the nodes that step `zoneStep` adds, in one
    // state; flag 0 when the zone is that of the state's own step.
    static void modifyDYInZone(int zoneStep, femdb* mesh, femState* state, int variable, int flag);
    // Value at (x, y) between the zone's lower and upper edges; false when
    // the point is outside or no edge lies below or above it.
    static bool pointValueInZone(double x, double y, const QVector<QPointF>& polygon,
                                 const QVector<double>& values, double& out);
    // Inside (winding rule) or on an edge.
    static bool pointIsInZone(double x, double y, const QVector<QPointF>& polygon);

private:
    void ddxddydu(int step, int factor);
    void ccc(int step);
    void makeDuncanS();
    bool isFill(int step) const;
    void msg(const QString& text) const;

    femdb* db;
    femStates* stts;
    GvMaterials* mats;
    QStringList corrections;
    Sink sink;
};
