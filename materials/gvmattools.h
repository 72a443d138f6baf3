#pragma once
// Commands on one material at a time, through its handle: the underwater
// strength taken over from the above-water strength, and two estimates of
// a soil's specific yield (给水度) from its permeability and porosity, by
// an empirical formula and by the levee code's table E.6.1. The material
// editor runs them over every material in row order.
#include "gvmaterial_export.h"

#include <QString>

class GvMaterial;

class GVMATERIAL_EXPORT GvMatTools
{
public:
    GvMatTools() = default;

    // The eight above-water strength values copied, as stored, to their
    // underwater rows; pore-pressure coefficients and depth increments stay.
    static void copyUpWater2Inwater(GvMaterial* mat);

    // "给水度" by the empirical formula. Beams and contacts are left alone;
    // a zero permeability or porosity is reported in an information box
    // and nothing is written.
    static void caculateMu(GvMaterial* mat);

    // "给水度" by table E.6.1 (the formula below the table's range), with
    // the same checks and reports as caculateMu.
    static void caculateMu_E61Table(GvMaterial* mat);

private:
    // Shown when a material cannot be estimated; the caller goes on.
    static void tellNotEstimated(const QString& title, const QString& text);
};
