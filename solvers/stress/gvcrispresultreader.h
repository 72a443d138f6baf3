#pragma once
// Reads the listing that the outside stress programs leave behind into the
// stress result set: one state per load-increment block with the nodal
// displacements and pore pressures, the element stresses extrapolated from
// the integration points to the corners, the beam end forces and the nodal
// loads of the step; then completes the states (GvCrispPost).
//
// The listing is trusted for nothing: node, element and block numbers
// outside the mesh or the step table are skipped with a message, and a
// block that the file cuts off before its end marker gives no state.
#include "gvfem_export.h"
#include "gvfemloadtools.h"

#include <QString>

#include <functional>

class QIODevice;
class femdb;
class femStates;
class GvMaterials;
class GvTreeModel;

class GVFEM_EXPORT GvCrispResultReader
{
public:
    using Sink = std::function<void(const QString&)>;

    // None of the objects is owned; `eleLoads` may be null (no nodal loads).
    GvCrispResultReader(femdb* mesh, femStates* stress, GvMaterials* materials,
                        const GvTreeModel* steps, GvFemLoadTools::StageLoads* eleLoads, Sink sink);

    // Reads the listing at `path` and post-processes the states. Returns
    // the number of states read, -1 when there is no listing (the set keeps
    // its states), or -2 when the listing held fewer whole blocks than the
    // step table has rows or a block had to be skipped (the states read are
    // kept and completed).
    int readP3O(const QString& path, bool consolidation);

    // Trims and turns every run of spaces into one.
    static void narrow(QString& line);

    // Seven-node triangle in area coordinates: corners 1-3, mid-sides 2-3,
    // 3-1, 1-2, centre.
    static void shapeFun7(double L1, double L2, double L3, double* out7);
    // Nine-node Lagrange quadrilateral: corners (-1,-1), (1,-1), (1,1),
    // (-1,1); mid-sides s = -1, r = 1, s = 1, r = -1; centre.
    static void shapeFun9(double r, double s, double* out9);
    // Corner values from the values at the seven- or nine-point rule's
    // integration points, in the programs' order; the fourth corner of a
    // triangle repeats the first.
    static void WaiTui7(const double* values7, double* out4);
    static void WaiTui9(const double* values9, double* out4);

private:
    struct Block;
    // Reads one block from the device into `block`; false when the file
    // ends before the block's end marker.
    bool readBlock(QIODevice* in, Block& block);
    // Adds the state of step `step` from a whole block.
    void read1StepofP3O_makeStates(int step, const Block& block, bool consolidation);
    QString stepText(int row, int column) const;
    void msg(const QString& text) const;

    femdb* db;
    femStates* stts;
    GvMaterials* mats;
    const GvTreeModel* job;
    GvFemLoadTools::StageLoads* loads;
    Sink sink;
};
