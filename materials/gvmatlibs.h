#pragma once
// Ready-made material sets of the material editor's library menu. Each
// routine appends its materials to the table (nothing is replaced) and
// writes the set's values through the material handle; a value whose
// caption the material's type lacks is skipped.
#include "gvmaterial_export.h"

class GvMaterials;

// Concrete grades, one elastic material "c25" or "c30".
GVMATERIAL_EXPORT void addLibC25(GvMaterials* mats);
GVMATERIAL_EXPORT void addLibC30(GvMaterials* mats);
// Six elastic tailings-dam reference materials.
GVMATERIAL_EXPORT void addLibTailDam(GvMaterials* mats);
// Duncan-Chang sets of named dam projects (E-B, except Baihetan: E-mu).
GVMATERIAL_EXPORT void addLibLiqingHNT(GvMaterials* mats);
GVMATERIAL_EXPORT void addLibGangguo(GvMaterials* mats);
GVMATERIAL_EXPORT void addLibGsjiang(GvMaterials* mats);
GVMATERIAL_EXPORT void addLibLongma(GvMaterials* mats);
GVMATERIAL_EXPORT void addLibLiyuan(GvMaterials* mats);
GVMATERIAL_EXPORT void addLibBaihetan(GvMaterials* mats);
