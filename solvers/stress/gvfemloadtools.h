#pragma once
// Element nodal loads of every stage of a stress analysis: the weight of the
// soil above and below the water table, the seepage force, the water
// pressure on impermeable bodies and on beams, and the drawing's point and
// segment loads. Meant for eight-node quadrilaterals, six-node triangles and
// three-node beams (the mid-side nodes added to the mesh's corners).
//
// Forces in kN per metre of thickness; water pressure is 10 kN/m3 times the
// pressure head.
#include "gvfem_export.h"
#include "loadonpoint.h"

#include <QList>
#include <QStringList>

class femdb;
class femStates;
class GvBcLoad;
class GvMaterials;

namespace gv {

// The loads of one element in one stage.
struct GVFEM_EXPORT EleLoad
{
    qint32 stage = 0;
    qint32 element = 0;
    double loadNodes = 0;       // 8 plane element, 3 beam, 0 no loads
    double loads[16] = {};      // (x, y) per slot: corners 1-4, mid-sides 1-2, 2-3, 3-4, 4-1
    qint32 slotMap[8] = {0, 1, 2, 3, 4, 5, 6, 7};   // slot -> position among corners and mid-sides
    double cornerLoads[8] = {}; // (x, y) per corner with the mid-side loads shared out
};

} // namespace gv

class GVFEM_EXPORT GvFemLoadTools
{
public:
    using StageLoads = QList<QList<gv::EleLoad>>;

    GvFemLoadTools() {}
    GvFemLoadTools& operator=(const GvFemLoadTools&) { return *this; }

    // Weight and seepage-force loads of every stage, one stage per name.
    static void make(const femdb* mesh, GvMaterials* materials, const femStates* seepage,
                     QStringList stepNames, StageLoads& out);
    // Adds the water pressure of the seepage states on the outer faces of
    // bodies without seepage and on beams with seepage soil on one side.
    static void AddSeepFaceLoadOnNonSeepEle(const femdb* mesh, GvMaterials* materials,
                                            const femStates* seepage, QStringList stepNames,
                                            StageLoads& out);
    // Adds the drawing's point and segment loads to the stages they name.
    static void AddLoadOfCadLoadItem(const femdb* mesh, const GvBcLoad* loads, StageLoads& out);
    // Cumulative stage loads to stage increments.
    static void makeDelta(StageLoads& loads);
    // Corner loads of every record: its own plus half of each neighbouring
    // mid-side slot (a beam's middle shared by its two ends).
    static void makeLoadAsRe4n(StageLoads& loads);
    // Nodal sums of the corner loads of one stage.
    static void GetLoadOnDbNode(int stage, const femdb* mesh, const StageLoads& loads,
                                QList<double>& fx, QList<double>& fy);
    static void GetTotal(int stage, const StageLoads& loads, double& fx, double& fy);
    // Loads below 1e-8 in magnitude become 0; true when all are then 0.
    static bool formatZero(gv::EleLoad& load);

private:
    // A distributed load on one side of an element (side 0-3, or 5 for a
    // three-node line): end points P1, P2 and middle Pm in `points`, normal
    // values p1, p2, p3 and tangential t1, t2, t3 at those points; fills 16
    // slot values. A positive p pushes into an anticlockwise element.
    static void Re_EdgeP1P2P3_T1T2T3(const double* points, int side, double p1, double p2,
                                     double p3, double t1, double t2, double t3, double* loads);
    static bool Re_Ele2d8p_F(const double* corners, const LoadOnPoint& load, double* loads);
    static bool Re_Beam3p_F(const double* ends, const LoadOnPoint& load, double* loads);
};

// The same operations under a second name.
class GVFEM_EXPORT GvFemLoadTools_new : public GvFemLoadTools
{
};
