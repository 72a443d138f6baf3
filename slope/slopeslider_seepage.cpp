// Weights, seepage and seismic forces of a seepage field, integrated over
// small cells of every soil layer.
#include "slopeslider.h"

#include "femconst.h"
#include "femdb.h"
#include "femstate.h"
#include "femstates.h"
#include "gvslopedb.h"

#include <cmath>
#include <utility>

namespace {

// Both constants are defined again, with equal values, beside waterLineForces; change them in both
// places, or a drawn line and a seepage field give forces on different bases.
const double gammaWater = 10.0;   // KN/m3
const double seismicXi = 0.25;

} // namespace

// Sums the forces of each slice cell by cell from the named field, then spreads the seepage and
// seismic resultants over the element nodes. Results are added to target, so its records must be
// zero on entry, as setJob ensures. Returns 0, or -1 with the error set; each failure leaves
// before target is touched.
int slopeSlider::seepageFieldForces(QStringView stateName, slopeSliceForces* target)
{
    // 1. a mesh and seepage results
    if (!mesh || mesh->countOfEle() == 0) {
        setError(QStringLiteral("无单元,"));
        return -1;
    }
    if (!seepStates || seepStates->count() == 0) {
        setError(QStringLiteral("无渗流场数据,"));
        return -1;
    }
    // 2. the variables; a missing one would be read at index -1
    const int h = seepStates->findNodeVarIndex(QStringLiteral("水压(m)"));
    const int ix = seepStates->findEleVarIndex(QStringLiteral("x水力坡降"), 0);
    const int iy = seepStates->findEleVarIndex(QStringLiteral("y水力坡降"), 0);
    for (const auto& [index, name] : {std::pair{h, QStringLiteral("水压(m)")},
                                      std::pair{ix, QStringLiteral("x水力坡降")},
                                      std::pair{iy, QStringLiteral("y水力坡降")}})
        if (index < 0) {
            setError(QStringLiteral("渗流场数据中找不到变量:") + name + QLatin1Char(','));
            return -1;
        }
    // 3. the state by name
    const femState* state = nullptr;
    // The search stops at the first match, so of several states with one name the earliest is
    // used.
    for (int k = 0; k < seepStates->count() && !state; ++k)
        if (seepStates->at(k)->getName() == stateName)
            state = seepStates->at(k);
    if (!state) {
        setError(QStringLiteral("找不到渗流场:") + stateName.toString() + QLatin1Char(','));
        return -1;
    }
    // The order of these lists fixes the layout of v below: head, x gradient, y gradient.
    seepNodeVars.clear();
    seepNodeVars.append(h);
    seepEleVars.clear();
    seepEleVars.append(ix);
    seepEleVars.append(iy);

    // 4. underwater where the base middle has a positive head
    for (int i = 0; i < sliceCount; ++i) {
        const double xy[2] = {slices[i].midX, slices[i].midY};
        int status = 0;
        // This flag later makes updateStrength take the inWater strengths for the base instead of
        // the upWater ones.
        target[i].underwater = state->getPointValue_nodev(xy, h, status) > 0;
    }
    // 5.-6. cells: 10 per option level over the tallest column, at least 10
    double hmax = 0;
    for (int i = 0; i < sliceCount; ++i)
        hmax = qMax(hmax, slices[i].height);
    const int cellsPerColumn = qMax(10 * seepIntegrationLevel, 10);

    // 7. every layer with a material, cell by cell
    const QList<slopeMat>* mats = db->getZoneMats();
    const double a = job().acceleration;
    for (int i = 0; i < sliceCount; ++i) {
        const slopeSlice& s = slices[i];
        slopeSliceForces& R = target[i];
        const double b = s.width;
        for (int k = 0; k < s.layerCount; ++k) {
            const slopeSliceLayer& layer = s.layers[k];
            const int matid = db->getMatid(layer.zoneId);
            // A layer without a material id adds neither weight nor force.
            if (matid < 0)
                continue;
            const slopeMat& m = mats->at(layer.zoneId);
            const double gSat = m.gamaF + gammaWater;
            const double fill = m.isNewFill ? 1.0 : 0.0;
            // With level 2 and a tallest column of 10 m, a 3 m layer gets int(3 * 20 / 10) = 6
            // cells of 0.5 m; a 0.4 m layer would get 0 and is raised to 2.
            const int cells = hmax > 0 ? qMax(int(layer.thickness * cellsPerColumn / hmax), 2) : 2;
            const double dy = layer.thickness / cells;
            const double area = b * dy;
            for (int j = 0; j < cells; ++j) {
                const double y = layer.bottomY + (j + 0.5) * dy;
                const double xy[2] = {s.midX, y};
                double v[3];   // head, x and y gradient; 0 outside the material's elements
                state->getPointValues_elev(matid, xy, seepNodeVars, seepEleVars, v);
                double weight = 0;
                if (v[0] > 0) {
                    R.effectiveWeight += m.gamaF * area;
                    R.grossWeight += gSat * area;
                    R.incrementWeight += m.gamaF * area * fill;
                    // Horizontal force counts positive in the sliding direction and vertical force
                    // positive downwards, so that updateBaseStresses can add seepForceY to the
                    // weight.
                    const double jx = gammaWater * (slideDirection * v[1]) * area;
                    const double jy = gammaWater * (-v[2]) * area;
                    R.seepForceX += jx;
                    R.seepForceY += jy;
                    // The cell lies on the slice's middle line, so its vertical force has no lever
                    // arm about the base middle.
                    R.seepForceBaseMoment += (y - s.midY) * jx;
                    R.seepForceMoment += (centreY - y) * jx;
                    weight = gSat * area;
                } else {
                    R.effectiveWeight += m.gama * area;
                    R.grossWeight += m.gama * area;
                    R.incrementWeight += m.gama * area * fill;
                    weight = m.gama * area;
                }
                // Inertia acts on the gross weight, pore water included, not on the buoyant
                // weight.
                const double q = db->getAccAi(a, y) * weight * seismicXi * a;
                R.seismicH += q;
                R.seismicV = R.seismicH / 3.0;
                R.seismicBaseMoment += (y - s.midY) * q;
                R.seismicMoment += (centreY - y) * q;
            }
        }
    }

    // 8.-9. seepage and seismic forces to the element nodes
    for (int i = 0; i < sliceCount; ++i) {
        const slopeSlice& s = slices[i];
        slopeSliceForces& R = target[i];
        if (std::fabs(R.seepForceX) >= 1e-8) {
            // Maps the resultant's height above the base middle to -1 at the base and 1 at the
            // top: 1.5 m in a 6 m slice gives 2 * 1.5 / 6 - 1 = -0.5.
            const double eta = 2 * (R.seepForceBaseMoment / R.seepForceX) / s.height - 1;
            double N[8];
            femConst::shapefun2d(0, eta, N, true);
            for (int k = 0; k < 8; ++k) {
                // Back to the section's axes: slideDirection restores the x sign, and the minus
                // makes downward forces negative.
                R.seepForceNodal[k][0] = R.seepForceX * N[k] * slideDirection;
                R.seepForceNodal[k][1] = -R.seepForceY * N[k];
            }
        }
        // Needs the finished seismic sums, hence the separate loop after all cells.
        seismicToNodes(s, R);
    }
    return 0;
}
