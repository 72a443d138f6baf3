#pragma once
// The data a model's views share: the material table with its two shift
// tables, the mesh, the seepage and stress result sets, the job tree of
// the finite-element analyses and the contact pairs. The first view makes
// them; every second view holds the same object, and the last view to go
// frees them.
#include "gvcad2d_export.h"

#include <memory>

class GvContactPair;
class GvMaterials;
class GvTreeModel;
class femStates;
class femdb;

class GVCAD2D_EXPORT GvModelData
{
public:
    GvModelData();
    ~GvModelData();
    GvModelData(const GvModelData&) = delete;
    GvModelData& operator=(const GvModelData&) = delete;

    // Members are freed in reverse order: the sets before their mesh, the
    // material table before the shift tables it points at.
    std::unique_ptr<GvTreeModel> seepShiftTable;     // "渗透材料置换"
    std::unique_ptr<GvTreeModel> stressShiftTable;   // "应力材料置换"
    std::unique_ptr<GvMaterials> materials;
    std::unique_ptr<femdb> mesh;
    std::unique_ptr<femStates> seepStates;
    std::unique_ptr<femStates> stressStates;
    std::unique_ptr<GvTreeModel> jobTree;
    std::unique_ptr<GvContactPair> contactPairs;
};
