/*
 * Builds the slope-stability record, either from a material's cells or with fixed values for a
 * zone without a material. The two caption tables and the fields function share one numbering from
 * 0 to 9, which lets one loop body serve both sides of the water level.
 */
#include "gvmaterial.h"

#include "gvmatparamnames.h"

namespace {

// The ten strength captions in field order of `strength`, above water; the
// under-water captions are the same with a leading "_".
constexpr MatParam::Index upWaterFields[10] = {
    MatParam::CTotal,   MatParam::FiTotal, MatParam::CEffective, MatParam::FiEffective,
    MatParam::CCu,      MatParam::FiCu,    MatParam::Fi0,        MatParam::DFi,
    MatParam::PoreCoefBuild, MatParam::PoreCoefDrawdown};
constexpr MatParam::Index inWaterFields[10] = {
    MatParam::CTotalUnder, MatParam::FiTotalUnder, MatParam::CEffectiveUnder, MatParam::FiEffectiveUnder,
    MatParam::CCuUnder,    MatParam::FiCuUnder,    MatParam::Fi0Under,        MatParam::DFiUnder,
    MatParam::PoreCoefBuildUnder, MatParam::PoreCoefDrawdownUnder};

// Gives the member at position i in the order of the caption tables, so the three lists must
// change together. There is no range check: i must be 0 to 9. The pointer leads into s and is
// valid only as long as s is.
double* fields(strength& s, int i)
{
    double* all[10] = {&s.cTotal, &s.fiTotal, &s.cEffective, &s.fiEffective, &s.cCu,
                       &s.fiCu,   &s.fi0,     &s.dFi,        &s.poreCoefBuild, &s.poreCoefDrawdown};
    return all[i];
}

} // namespace

slopeMat GvMaterial::getSlopeMat() const
{
    slopeMat m;
    m.name = GetMatName();
    m.gama = getGama();
    m.gamaF = getGamaF();
    m.color = GetMatColor();
    m.isNewFill = GetValue(matParamNames[MatParam::NewFill]).toBool();
    m.nonlinear = GetValue(matParamNames[MatParam::Nonlinear]).toBool();
    for (int i = 0; i < 10; ++i)
        *fields(m.upWater, i) = number(matParamNames[upWaterFields[i]]);
    for (int i = 0; i < 10; ++i)
        *fields(m.inWater, i) = number(matParamNames[inWaterFields[i]]);
    m.dcdz = number(matParamNames[MatParam::DcDz]);
    m.dfidz = number(matParamNames[MatParam::DFiDz]);
    return m;
}

slopeMat GvMaterial::getSlopeMatforAir()
{
    // Air weighs and holds next to nothing, but not exactly nothing.
    const double tiny = 1e-10;
    slopeMat m;
    m.color = QColor(Qt::white);
    m.gama = tiny;
    m.gamaF = tiny;
    for (int i = 0; i < 10; ++i)
        *fields(m.upWater, i) = tiny;
    // Stops after dFi at i = 7, so the two under-water pore coefficients keep the values of a new
    // record, while those above water are set to tiny.
    for (int i = 0; i < 8; ++i)
        *fields(m.inWater, i) = tiny;
    return m;
}
