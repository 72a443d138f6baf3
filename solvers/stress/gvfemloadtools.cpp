/*
 * Builds the nodal loads of every element in every stage and carries them through to sums per mesh
 * node. make comes first: it clears the list and gives each stage one record per element, so that
 * a record's position is its element number, which the two Add methods rely on when they add water
 * pressure and drawing loads. Up to there a stage holds its full load; makeDelta then turns stages
 * into increments. makeLoadAsRe4n must follow, because GetLoadOnDbNode reads only the corner loads
 * that it fills. The class keeps no data of its own: all results live in the caller's StageLoads.
 */
#include "gvfemloadtools.h"

#include "femconst.h"
#include "femdb.h"
#include "femstates.h"
#include "femvarnames.h"
#include "geotools.h"
#include "gvbcload.h"
#include "gvmaterials.h"
#include "ke2d.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace {

constexpr double waterUnitWeight = ke2d::waterUnitWeight;   // kN/m3
// Compared with an area, not a distance: the longer the side, the smaller the distance by which a
// point may lie outside it.
constexpr double insideTolerance = 1e-05;   // signed area of a point just outside a side
constexpr double sameMidpoint = 1e-12;      // a side already loaded by this segment load
// Slot to node position for a triangle stored in the eight-slot layout: slot 3 is the first corner
// again, slots 4-6 are the three mid-sides (positions 3-5), and slot 7, on the side of zero
// length, falls back to the first corner.
const qint32 triangleSlots[8] = {0, 1, 2, 0, 3, 4, 5, 0};

// Slots of the two ends and the middle of side s (5: a three-node line).
bool sideSlots(int side, int* at)
{
    // Also serves triangles: their side 2 runs from corner 3 back to corner 1 and uses slot 3, the
    // repeated first corner, so part of that node's load sits in slot 3 and not in slot 0.
    static const int table[4][3] = {{0, 1, 4}, {1, 2, 5}, {2, 3, 6}, {3, 0, 7}};
    if (side >= 0 && side < 4) {
        for (int k = 0; k < 3; ++k)
            at[k] = table[side][k];
        return true;
    }
    if (side == 5) {
        at[0] = 0;
        at[1] = 1;
        at[2] = 2;
        return true;
    }
    return false;
}

// Adds all 16 values, so the source must hold zeros in the slots it does not use.
void addLoads(gv::EleLoad& record, const double* loads)
{
    for (int k = 0; k < 16; ++k)
        record.loads[k] += loads[k];
}

// Weight and seepage force of a triangle (corners in info.coor, the fourth
// repeating the first) as the consistent loads of the six-node triangle:
// seven-point rule (degree 5) over the quadratic functions, the water
// table and the head linear between the corners. Corners go to slots 0-2,
// the mid-sides 1-2, 2-3, 3-1 to slots 4-6. -1 for a triangle that is not
// anticlockwise (nothing written).
int triangleLoads(const elementInfo& info, double* Re)
{
    const double* c = info.coor;
    // Twice the signed area, positive for anticlockwise corners. The negated test below also turns
    // away a NaN coordinate, and it comes before the divisions by area2.
    const double area2 = (c[2] - c[0]) * (c[5] - c[1]) - (c[4] - c[0]) * (c[3] - c[1]);
    if (!(area2 > 0))
        return -1;
    std::fill(Re, Re + 16, 0.0);
    const double* h = info.heads;
    // Gradient of the head, constant over the triangle because the head is linear between the
    // corners.
    const double gx = (h[0] * (c[3] - c[5]) + h[1] * (c[5] - c[1]) + h[2] * (c[1] - c[3])) / area2;
    const double gy = (h[0] * (c[4] - c[2]) + h[1] * (c[0] - c[4]) + h[2] * (c[2] - c[0])) / area2;
    double at[7][3], weights[7];
    ke2d::triangle7(at, weights);
    const int slotOf[6] = {0, 1, 2, 4, 5, 6};
    for (int p = 0; p < 7; ++p) {
        const double* L = at[p];
        // The rule's weights are scaled by the true area, area2 / 2.
        const double w = weights[p] * area2 / 2;
        // Quadratic functions: 1 at their own node, 0 at the other five. Under a uniform force the
        // corner integrals vanish and each mid-side takes a third: area 0.5 with fy = -20 gives 0
        // at the corners and -3.33 at each mid-side.
        const double N[6] = {L[0] * (2 * L[0] - 1), L[1] * (2 * L[1] - 1), L[2] * (2 * L[2] - 1),
                             4 * L[0] * L[1],       4 * L[1] * L[2],       4 * L[2] * L[0]};
        double pressure = 0;
        if (info.useHeads)
            for (int k = 0; k < 3; ++k)
                pressure += (h[k] - c[2 * k + 1]) * L[k];
        // Decided at each integration point, so a triangle cut by the water table takes the wet
        // force on one part and the dry force on the rest. The pressure head is the head minus the
        // height y.
        const bool wet = info.useHeads && pressure >= 0;
        const double* force = wet ? info.wetForce : info.dryForce;
        double fx = force[0], fy = force[1];
        if (wet) {
            // The seepage force acts towards falling head: with gy = 0.5, head rising upwards, fy
            // gains -0.5 * 10 = -5 kN/m3, a downward pull.
            fx += -gx * waterUnitWeight;
            fy += -gy * waterUnitWeight;
        }
        for (int k = 0; k < 6; ++k) {
            Re[2 * slotOf[k]] += w * N[k] * fx;
            Re[2 * slotOf[k] + 1] += w * N[k] * fy;
        }
    }
    return 0;
}

bool isPlane(int type)
{
    return type == femConst::Tri3 || type == femConst::Quad4;
}

// The seepage state that goes with stage c, and its index; null and -1 when
// there is none.
const femState* seepStateOf(const femStates* seepage, const QStringList& stepNames, int c, int& step)
{
    // Set before the early return, so that callers which use the index without a state get -1.
    step = -1;
    if (!seepage || c >= stepNames.size())
        return nullptr;
    // Stages are paired by name, so the seepage step may have another number than c.
    step = seepage->name2stepId(stepNames.at(c));
    return seepage->at(step);
}

} // namespace

// ---- weight and seepage force ----------------------------------------------

void GvFemLoadTools::make(const femdb* mesh, GvMaterials* materials, const femStates* seepage,
                          QStringList stepNames, StageLoads& out)
{
    out.clear();
    materials->matShiftmatrix_update_seep();
    materials->matShiftmatrix_update_stress();
    const int headIv = seepage ? seepage->findNodeVarIndex(femVarNames[FemVar::Head]) : -1;
    for (int c = 0; c < stepNames.size(); ++c) {
        // 2. The seepage state of the stage and the bodies without seepage.
        int step = -1;
        const femState* state = seepStateOf(seepage, stepNames, c, step);
        const QList<int> nonSeep = materials->getListOfNonSeepMatId();
        // 3. One record per element of the stage.
        QList<gv::EleLoad> stage;
        const int M = mesh->countOfEleAtloadid(c);
        stage.reserve(M);
        for (int e = 0; e < M; ++e) {
            // Elements without loads get a record too; leaving one out would shift the positions
            // by which the later methods find their element.
            gv::EleLoad r;
            r.stage = c;
            r.element = e;
            r.loadNodes = 8;
            const int type = mesh->getEleType(e);
            const int mat = mesh->getEleMatid(e);
            if (isPlane(type)) {
                GvMaterial* m = materials->at(materials->matId_atStressStep(c, mat));
                elementInfo info{};
                // Vertical components only, negative because y points upwards.
                info.dryForce[1] = -m->getGama();
                info.wetForce[1] = -m->getGamaF();
                double xy[femdb::eleCoorRoom];
                mesh->getEleCoor(e, xy);
                std::copy(xy, xy + 8, info.coor);
                const int seepMat = materials->matId_atSeepStep(step, mat);
                // The order matters: the state is tested for null and for its element count before
                // its values are read. When any test fails, a triangle takes the dry force at
                // every integration point, and whatever stands in heads has no effect.
                info.useHeads = state && !nonSeep.contains(seepMat) && e < state->getNumofEle()
                                && state->elehaveNodeIv(headIv, e)
                                && state->get1NodeValueInEle(e, headIv, info.heads);
                // Quadrilaterals go straight to the eight-node routine; a triangle gets there only
                // when triangleLoads refuses it for not being anticlockwise.
                if (type != femConst::Tri3 || triangleLoads(info, r.loads) != 0)
                    ke2d::Re2d_8node(info, r.loads);
                if (type == femConst::Tri3)
                    std::copy(triangleSlots, triangleSlots + 8, r.slotMap);
            } else if (type == femConst::Beam2) {
                r.loadNodes = 3;
                double xy[femdb::eleCoorRoom];
                mesh->getEleCoor(e, xy);
                GvMaterial* m = materials->at(materials->matId_atStressStep(c, mat));
                // Weight of the whole beam, shared as 1/6, 1/6 and 2/3 over ends and middle, the
                // consistent loads of a three-node line. W = 12 gives about -2, -2 and -8.
                const double W = std::hypot(xy[2] - xy[0], xy[3] - xy[1]) * m->getBeamA() * m->getGama();
                r.loads[1] = -0.16666 * W;
                r.loads[3] = -0.16666 * W;
                r.loads[5] = -0.66666 * W;
            } else {
                r.loadNodes = 0;
            }
            stage.append(r);
        }
        out.append(stage);
    }
}

// ---- water pressure on bodies without seepage and on beams ------------------

void GvFemLoadTools::AddSeepFaceLoadOnNonSeepEle(const femdb* mesh, GvMaterials* materials,
                                                 const femStates* seepage, QStringList stepNames,
                                                 StageLoads& out)
{
    if (!seepage)
        return;
    const int pressureIv = seepage->findNodeVarIndex(femVarNames[FemVar::Pressure]);
    const QList<int> nonSeep = materials->getListOfNonSeepMatId();
    for (int c = 0; c < out.size(); ++c) {
        int step = -1;
        const femState* S = seepStateOf(seepage, stepNames, c, step);
        if (!S)
            continue;
        QList<gv::EleLoad>& stage = out[c];
        const int M = std::min<int>(mesh->countOfEleAtloadid(c), int(stage.size()));
        // Turns the pressure head at a node into a pressure; false when the node is out of range
        // or carries no value, and the side is then left unloaded.
        auto pressureOf = [&](int node, double& p) {
            if (node < 0 || node >= S->getNumofNode() || !S->nodehaveNodeIv(pressureIv, node))
                return false;
            p = waterUnitWeight * S->get1NodeValue(node, pressureIv);
            return true;
        };

        // 1. Outer faces of the bodies without seepage.
        QList<Element2dEdge> faces;
        femdb::makeDbOutFace_bigMesh_byMatList(mesh, step, materials->matShiftmatrixSeep(), nonSeep,
                                               faces);
        for (const Element2dEdge& f : faces) {
            double p1, p2;
            // A side is dropped when its mean pressure is negative. With p1 = -2 and p2 = 10 the
            // mean is 4, so the side is loaded and its negative end value is used as it is.
            if (f.ie >= M || !pressureOf(f.n1, p1) || !pressureOf(f.n2, p2) || p1 + p2 < 0)
                continue;
            double xy[femConst::maxFaceNodes * 3];
            mesh->getfaceCoor(f.ie, f.ib, xy);
            const double points[6] = {xy[0], xy[1], xy[2], xy[3], (xy[0] + xy[2]) / 2,
                                      (xy[1] + xy[3]) / 2};
            double loads[16];
            // The middle value is the mean of the ends, which makes the pressure linear along the
            // side; water has no tangential part.
            Re_EdgeP1P2P3_T1T2T3(points, f.ib, p1, p2, (p1 + p2) / 2, 0, 0, 0, loads);
            addLoads(stage[f.ie], loads);
        }

        // 2. Beams with seepage soil on one side only: the water pushes the
        //    beam away from that side.
        for (int e = 0; e < M; ++e) {
            if (mesh->getEleType(e) != femConst::Beam2)
                continue;
            const Element2dEdge edge{e, 0, mesh->IeIbIp(e, 0, 0), mesh->IeIbIp(e, 0, 1)};
            double p1, p2;
            if (!pressureOf(edge.n1, p1) || !pressureOf(edge.n2, p2) || p1 + p2 < 0)
                continue;
            const int right = mesh->neighborEleOfEdge(edge, 1);
            const int left = mesh->neighborEleOfEdge(edge, 0);
            // Elements on both sides or on neither: no load is added.
            if ((right >= 0) == (left >= 0))
                continue;
            const int soil = right >= 0 ? right : left;
            if (nonSeep.contains(materials->matId_atSeepStep(step, mesh->getEleMatid(soil))))
                continue;
            // The load below acts to the left of the direction from end 1 to end 2 when p is
            // positive. Soil on the right therefore keeps the sign, and soil on the left reverses
            // it.
            const double sign = right >= 0 ? 1 : -1;
            double ends[femdb::eleCoorRoom];
            mesh->getEleCoor(e, ends);
            const double xy[6] = {ends[0], ends[1], ends[2], ends[3], (ends[0] + ends[2]) / 2,
                                  (ends[1] + ends[3]) / 2};
            const double pv[3] = {p1, p2, (p1 + p2) / 2};
            gv::EleLoad& r = stage[e];
            for (int g = 0; g < 2; ++g) {
                const double xi = femConst::Gauss2(g);
                double N[3], J[2];
                femConst::shapefun1d(xi, N, true);
                femConst::jcb1d(xi, xy, J, true);
                const double p = sign * (N[0] * pv[0] + N[1] * pv[1] + N[2] * pv[2]);
                for (int k = 0; k < 3; ++k) {
                    // (-J[1], J[0]) is the beam's direction turned a quarter to the left. It
                    // carries the length scale as well, so no separate length factor is needed.
                    r.loads[2 * k] += -J[1] * p * N[k];
                    r.loads[2 * k + 1] += J[0] * p * N[k];
                }
            }
        }
    }
}

// Two Gauss points of weight 1 integrate a linear pressure times the quadratic functions exactly
// on a straight side. From (0,0) to (2,0) with p = 3 throughout, J is (1, 0) and fy becomes 1 and
// 1 at the ends and 4 in the middle, together 3 * 2 = 6. An unknown side leaves all 16 values at
// zero.
void GvFemLoadTools::Re_EdgeP1P2P3_T1T2T3(const double* points, int side, double p1, double p2,
                                          double p3, double t1, double t2, double t3, double* loads)
{
    std::fill(loads, loads + 16, 0.0);
    int at[3];
    if (!sideSlots(side, at))
        return;
    for (int g = 0; g < 2; ++g) {
        const double xi = femConst::Gauss2(g);
        double N[3], J[2];
        femConst::shapefun1d(xi, N, true);
        femConst::jcb1d(xi, points, J, true);
        const double p = N[0] * p1 + N[1] * p2 + N[2] * p3;
        const double t = N[0] * t1 + N[1] * t2 + N[2] * t3;
        // Positive p acts to the left of the direction P1 to P2, positive t along it.
        const double fx = -J[1] * p + J[0] * t;
        const double fy = J[0] * p + J[1] * t;
        for (int k = 0; k < 3; ++k) {
            loads[2 * at[k]] += N[k] * fx;
            loads[2 * at[k] + 1] += N[k] * fy;
        }
    }
}

// ---- the drawing's loads ---------------------------------------------------------

bool GvFemLoadTools::Re_Ele2d8p_F(const double* corners, const LoadOnPoint& load, double* loads)
{
    // The point must lie left of every side or within the tolerance, which presumes anticlockwise
    // corners. A triangle's fourth side has no length, gives area 0 and so excludes nothing.
    for (int k = 0; k < 4; ++k) {
        const int m = (k + 1) % 4;
        if (geotools::signed_area(corners[2 * k], corners[2 * k + 1], corners[2 * m],
                                  corners[2 * m + 1], load.x, load.y)
            < -insideTolerance)
            return false;
    }
    const double p[2] = {load.x, load.y};
    double rs[2];
    if (femConst::xy2rs(4, corners, p, rs) != 0)
        return false;
    double N[8];
    femConst::shapefun2d(rs[0], rs[1], N, true);
    // The whole force is split by the shape functions at the point; a force on a corner goes to
    // that corner alone.
    for (int k = 0; k < 8; ++k) {
        loads[2 * k] = load.fx * N[k];
        loads[2 * k + 1] = load.fy * N[k];
    }
    return true;
}

// Writes just the six values of the beam's three slots, and nothing when the point is off the
// beam, so the caller has to pass a zeroed array.
bool GvFemLoadTools::Re_Beam3p_F(const double* ends, const LoadOnPoint& load, double* loads)
{
    const QPointF a(ends[0], ends[1]), b(ends[2], ends[3]), x(load.x, load.y);
    if (!geotools::PointIsOnSeg(x, QLineF(a, b)))
        return false;
    const double o = QLineF(a, x).length() / QLineF(a, b).length();
    // Quadratic functions of the fraction o along the beam. At o = 0.25 they are 0.375, -0.125 and
    // 0.75: the far end gets a small opposite share, and the sum stays 1.
    const double N[3] = {2 * (0.5 - o) * (1 - o), -2 * o * (0.5 - o), 4 * o * (1 - o)};
    for (int k = 0; k < 3; ++k) {
        loads[2 * k] = load.fx * N[k];
        loads[2 * k + 1] = load.fy * N[k];
    }
    return true;
}

// Works on full stage loads and so belongs before makeDelta. A load F named for stage 1 alone then
// becomes +F in stage 1 and -F in stage 2, which takes it off again.
void GvFemLoadTools::AddLoadOfCadLoadItem(const femdb* mesh, const GvBcLoad* loads, StageLoads& out)
{
    for (int c = 0; c < out.size(); ++c) {
        QList<gv::EleLoad>& stage = out[c];
        const int M = std::min<int>(mesh->countOfEleAtloadid(c), int(stage.size()));

        // 1. Point loads: to the first element that holds the point.
        for (const LoadOnPoint& pl : loads->pointLoads) {
            if (pl.loadStep != c)
                continue;
            for (int e = 0; e < M; ++e) {
                const int type = mesh->getEleType(e);
                if (!isPlane(type) && type != femConst::Beam2)
                    continue;
                double xy[femdb::eleCoorRoom], add[16] = {};
                mesh->getEleCoor(e, xy);
                double nodes = 0;
                if (isPlane(type) && Re_Ele2d8p_F(xy, pl, add))
                    nodes = 8;
                else if (type == femConst::Beam2 && Re_Beam3p_F(xy, pl, add))
                    nodes = 3;
                if (nodes == 0)
                    continue;
                addLoads(stage[e], add);
                stage[e].loadNodes = nodes;
                // A point on a shared side or node lies in several elements; stopping at the
                // first, the lowest element number, applies the force once.
                break;
            }
        }

        // 2. Segment loads: every element side whose two ends lie on the
        //    line, a side shared by two elements once.
        for (const LoadOnSegs& sl : loads->segLoads) {
            if (sl.loadStep != c)
                continue;
            // Middles of the sides this segment load has already reached. The list starts empty
            // for each load, so different loads may act on the same side. A beam lying along an
            // element side has the same middle, and only the first of the two is loaded.
            QList<QPointF> used;
            for (int e = 0; e < M; ++e) {
                const int type = mesh->getEleType(e);
                const int sides = type == femConst::Quad4 ? 4
                                  : type == femConst::Tri3 ? 3
                                  : type == femConst::Beam2 ? 1
                                                            : 0;
                if (sides == 0)
                    continue;
                double xy[femdb::eleCoorRoom];
                mesh->getEleCoor(e, xy);
                for (int s = 0; s < sides; ++s) {
                    // A triangle's last side closes from corner 3 to corner 1; a beam has the one
                    // side from end 1 to end 2.
                    const int a = s, b = type == femConst::Beam2 ? 1 : (s + 1) % sides;
                    const QPointF P1(xy[2 * a], xy[2 * a + 1]), P2(xy[2 * b], xy[2 * b + 1]);
                    const QPointF mid = (P1 + P2) / 2;
                    bool seen = false;
                    for (const QPointF& u : used)
                        if (std::fabs(u.x() - mid.x()) < sameMidpoint
                            && std::fabs(u.y() - mid.y()) < sameMidpoint)
                            seen = true;
                    if (seen)
                        continue;
                    double qn1, qt1, s1, qn2, qt2, s2;
                    // Both ends must lie on the line: a side covered only in part gets no load.
                    if (!LoadOnSegs::AtPoint(sl, P1.x(), P1.y(), qn1, qt1, s1)
                        || !LoadOnSegs::AtPoint(sl, P2.x(), P2.y(), qn2, qt2, s2))
                        continue;
                    // Two elements sharing a side run through it in opposite directions, and the
                    // edge routine measures normal and tangent by that direction. Changing all
                    // four signs gives the same force whichever element comes first: p = 5 along J
                    // = (1, 0) and p = -5 along J = (-1, 0) both give fy = 5.
                    if (s1 > s2) {   // the side runs against the line
                        qn1 = -qn1;
                        qn2 = -qn2;
                        qt1 = -qt1;
                        qt2 = -qt2;
                    }
                    used.append(mid);
                    const double points[6] = {P1.x(), P1.y(), P2.x(), P2.y(), mid.x(), mid.y()};
                    double add[16];
                    Re_EdgeP1P2P3_T1T2T3(points, type == femConst::Beam2 ? 5 : s, qn1, qn2,
                                         (qn1 + qn2) / 2, qt1, qt2, (qt1 + qt2) / 2, add);
                    addLoads(stage[e], add);
                }
            }
        }
    }
}

// ---- increments, corners, sums ---------------------------------------------------

void GvFemLoadTools::makeDelta(StageLoads& loads)
{
    // Runs from the last stage down so that the stage before is still a full load when it is
    // subtracted: 10, 25, 40 becomes 10, 15, 15. Going upwards would subtract 15 from 40.
    for (qsizetype i = loads.size() - 1; i >= 1; --i) {
        const QList<gv::EleLoad>& before = loads.at(i - 1);
        QList<gv::EleLoad>& now = loads[i];
        // Records are matched by position. Elements beyond the end of the previous stage are new
        // and keep their full load as the increment.
        for (qsizetype j = 0; j < before.size() && j < now.size(); ++j)
            for (int k = 0; k < 16; ++k)
                now[j].loads[k] -= before.at(j).loads[k];
    }
}

// Every mid-side is next to two corners and gives half to each, so the element's total is
// unchanged. The corner loads are assigned afresh from loads, which stays as it is, so a repeated
// call gives the same result; after a later change to loads it has to be called again.
void GvFemLoadTools::makeLoadAsRe4n(StageLoads& loads)
{
    // Mid-side at next to each corner.
    static const int nextTo[4][2] = {{7, 4}, {4, 5}, {5, 6}, {7, 6}};
    for (QList<gv::EleLoad>& stage : loads) {
        for (gv::EleLoad& r : stage) {
            for (int c = 0; c < 4; ++c)
                for (int d = 0; d < 2; ++d)
                    r.cornerLoads[2 * c + d] = r.loads[2 * c + d] + 0.5 * r.loads[2 * nextTo[c][0] + d]
                                               + 0.5 * r.loads[2 * nextTo[c][1] + d];
            if (r.loadNodes == 3) {
                // A beam's middle slot belongs to no corner node of the
                // mesh: its two ends share it.
                for (int d = 0; d < 2; ++d) {
                    // With -2, -2 and -8 in the three slots each end gets -2 - 4 = -6. The third
                    // corner is cleared because the general step above has copied the middle load
                    // there, and it would count twice.
                    r.cornerLoads[d] += 0.5 * r.loads[4 + d];
                    r.cornerLoads[2 + d] += 0.5 * r.loads[4 + d];
                    r.cornerLoads[4 + d] = 0;
                }
            }
        }
    }
}

// For the triangle with -3.33 at each mid-side, the first node collects -1.67 from corner 1 and
// -1.67 from corner 4, its equal third of the weight. Without the fourth corner half of that would
// be lost.
void GvFemLoadTools::GetLoadOnDbNode(int stage, const femdb* mesh, const StageLoads& loads,
                                     QList<double>& fx, QList<double>& fy)
{
    const int N = mesh->countOfNodeAtloadid(stage);
    fx = QList<double>(N, 0.0);
    fy = QList<double>(N, 0.0);
    if (stage < 0 || stage >= loads.size())
        return;
    for (const gv::EleLoad& r : loads.at(stage)) {
        const int type = mesh->getEleType(r.element);
        // make gives contact elements no loads, so nothing is dropped here.
        if (type == femConst::Contact4 || type == femConst::Contact6)
            continue;
        int nodes[femdb::eleNodeRoom];
        mesh->getNEP(r.element, nodes);
        // A triangle's fourth corner is its first node again: it carries
        // the shares of the at that fall on that node.
        const int corners = type == femConst::Tri3 ? 4 : std::min(mesh->getNNode(r.element), 4);
        for (int k = 0; k < corners; ++k) {
            // Node numbers outside the stage's node count have no place in the lists.
            if (nodes[k] < 0 || nodes[k] >= N)
                continue;
            fx[nodes[k]] += r.cornerLoads[2 * k];
            fy[nodes[k]] += r.cornerLoads[2 * k + 1];
        }
    }
}

// Sums the slot loads, not the corner loads, so it works before makeLoadAsRe4n as well. After
// makeDelta the result is the stage's increment.
void GvFemLoadTools::GetTotal(int stage, const StageLoads& loads, double& fx, double& fy)
{
    fx = fy = 0;
    if (stage < 0 || stage >= loads.size())
        return;
    for (const gv::EleLoad& r : loads.at(stage))
        for (int k = 0; k < 8; ++k) {
            fx += r.loads[2 * k];
            fy += r.loads[2 * k + 1];
        }
}

// Changes loads only; corner loads computed earlier keep their small values. A NaN fails the
// comparison, stays in place and makes the result false.
bool GvFemLoadTools::formatZero(gv::EleLoad& load)
{
    bool allZero = true;
    for (double& v : load.loads) {
        if (std::fabs(v) < 1e-8)
            v = 0;
        else
            allZero = false;
    }
    return allZero;
}
