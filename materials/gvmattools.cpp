#include "gvmattools.h"

#include "geotools.h"
#include "gvmaterial.h"
#include "gvmatnumber.h"
#include "gvmatparamnames.h"

#include <QList>
#include <QPointF>

#include <cmath>

namespace {

const QString& caption(MatParam::Index i)
{
    return matParamNames[i];
}

// Table E.6.1 of the levee code: permeability K (cm/s) against the ratio
// of specific yield to porosity of the code's soils (each ratio is the
// code's specific yield over its porosity), in the code's order: the second
// soil's K lies below the first's.
const QList<QPointF>& e61Table()
{
    static const QList<QPointF> table = {
        {2.5e-05, 0.0035 / 0.57}, {2.3e-05, 0.0036 / 0.394}, {0.00011, 0.0052 / 0.397},
        {0.00061, 0.039 / 0.392}, {0.0017, 0.074 / 0.438},   {0.024, 0.078 / 0.302},
        {0.048, 0.18 / 0.394},    {0.072, 0.161 / 0.335},    {0.17, 0.182 / 0.265},
        {76, 0.251 / 0.327},      {160, 0.338 / 0.431},      {240, 0.354 / 0.371},
    };
    return table;
}

// Where the table starts; below it the formula gives the specific yield.
// The relative margin keeps a K that is the first point up to rounding
// (100 * sqrt(2.5e-7 * 2.5e-7) is 2.4999999999999998e-05) on the table.
constexpr double e61RangeStart = 2.5e-05 * (1 - 1e-9);

// The ratio read off the table as a profile, in table order: the last
// point's ratio at or above its K, a point's ratio within 1e-5 cm/s of its
// K (the first such point: 2.5e-5 up to 3.5e-5 reads point 1), else the
// straight line between the two consecutive points that enclose K (3.5e-5
// up to 1.1e-4 reads between points 2 and 3).
double e61Ratio(double k)
{
    double ratio = 0;
    geotools::x2yOnPolyline1p(&e61Table(), k, ratio);
    return ratio;
}

// The empirical formula, K in cm/s: mu = 113.7 * 0.0001175^p * n / 100
// with p = 0.607^(log10 K + 6).
double muByFormula(double kCm, double n)
{
    const double p = std::pow(0.607, std::log10(kCm) + 6);
    return 113.7 * std::pow(0.0001175, p) * n / 100;
}

// Geometric mean of Kx and Ky (m/s) and the porosity. False for beams and
// contacts, which have no specific yield.
bool seepInputs(const GvMaterial* mat, double& k, double& n)
{
    if (!mat || mat->GetMatType() > int(MatType::DuncanEU))
        return false;
    const double kx = matNumber(mat->GetValue(caption(MatParam::Kx)));
    const double ky = matNumber(mat->GetValue(caption(MatParam::Ky)));
    k = std::sqrt(kx * ky);
    n = mat->getSeepn();
    return true;
}

} // namespace

void GvMatTools::copyUpWater2Inwater(GvMaterial* mat)
{
    if (!mat)
        return;
    const MatParam::Index pairs[][2] = {
        {MatParam::CEffective, MatParam::CEffectiveUnder}, {MatParam::FiEffective, MatParam::FiEffectiveUnder},
        {MatParam::CCu, MatParam::CCuUnder},               {MatParam::FiCu, MatParam::FiCuUnder},
        {MatParam::CTotal, MatParam::CTotalUnder},         {MatParam::FiTotal, MatParam::FiTotalUnder},
        {MatParam::Fi0, MatParam::Fi0Under},               {MatParam::DFi, MatParam::DFiUnder},
    };
    for (const auto& p : pairs)
        mat->SetValue(caption(p[1]), mat->GetValue(caption(p[0])));
}

void GvMatTools::caculateMu(GvMaterial* mat)
{
    double k = 0, n = 0;
    if (!seepInputs(mat, k, n))
        return;
    const QString title = QStringLiteral("根据经验公式计算%1的给水度:").arg(mat->GetMatName());
    // Not only 0: Kx and Ky of opposite signs give no root, and no number
    // may be written then either.
    if (!(k > 0)) {
        tellNotEstimated(title, QStringLiteral("渗透系数为0"));
        return;
    }
    if (n == 0) {
        tellNotEstimated(title, QStringLiteral("孔隙率为0"));
        return;
    }
    mat->SetValue(caption(MatParam::SpecificYield), muByFormula(100 * k, n));
}

void GvMatTools::caculateMu_E61Table(GvMaterial* mat)
{
    double k = 0, n = 0;
    if (!seepInputs(mat, k, n))
        return;
    const QString title = QStringLiteral("根据经验表格计算%1的给水度:").arg(mat->GetMatName());
    if (!(k > 0)) {
        tellNotEstimated(title, QStringLiteral("渗透系数为0"));
        return;
    }
    if (n == 0) {
        tellNotEstimated(title, QStringLiteral("孔隙率为0"));
        return;
    }
    const double kCm = 100 * k;
    if (kCm < e61RangeStart) {
        caculateMu(mat);
        return;
    }
    mat->SetValue(caption(MatParam::SpecificYield), e61Ratio(kCm) * n);
}
