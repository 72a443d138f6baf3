/*
 * Builds all the shared model data in one go: both result sets are made on the one mesh, and the
 * material table gets plain pointers to shift tables that stay owned here.
 */
#include "gvmodeldata.h"

#include "femdb.h"
#include "femstates.h"
#include "femstatetableheads.h"
#include "gvcontactpair.h"
#include "gvmaterials.h"
#include "gvtreemodel.h"

GvModelData::GvModelData()
    : seepShiftTable(std::make_unique<GvTreeModel>(QStringLiteral("渗透材料置换"))),
      stressShiftTable(std::make_unique<GvTreeModel>(QStringLiteral("应力材料置换"))),
      materials(std::make_unique<GvMaterials>()),
      mesh(std::make_unique<femdb>(2, 4, 2)),
      seepStates(std::make_unique<femStates>(mesh.get(), femStateTableHeads::Seep2d_Node(),
                                             femStateTableHeads::Seep2d_Ele())),
      stressStates(std::make_unique<femStates>(mesh.get())),
      jobTree(std::make_unique<GvTreeModel>(QStringLiteral(""))),
      contactPairs(std::make_unique<GvContactPair>())
{
    materials->matShiftTable_seep = seepShiftTable.get();
    materials->matShiftTable_stress = stressShiftTable.get();
}

// Defined here because the header only forward-declares the member types, which unique_ptr must
// know in full to delete.
GvModelData::~GvModelData() = default;
