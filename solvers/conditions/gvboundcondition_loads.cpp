// Distributed and point loads of the boundary conditions as nodal forces of
// one element or one element edge.
#include "gvboundcondition.h"

#include "femconst.h"
#include "geotools.h"
#include "gvmatrix.h"

#include <QLineF>

#include <cmath>

namespace {

// This is an area, not a distance, so the gap it allows gets smaller as the edge gets longer.
constexpr double areaTolerance = 0.00001;   // signed area of a point just outside an edge
// Local coordinates run from -1 to 1 within the element. The slack keeps points accepted by the
// edge test from being lost to rounding here.
constexpr double localLimit = 1.25;         // local coordinates still taken as inside

double valueAt(const QVector<double>& v, qsizetype i)
{
    // A point without a value counts as zero pressure, so a value list shorter than the point list
    // is read without going out of range.
    return i >= 0 && i < v.size() ? v.at(i) : 0.0;
}

} // namespace

bool GvBoundCondition::loadMatches(int index, int loadId) const
{
    return loadId < 0 || loadF.at(index).loadId == loadId;
}

double GvBoundCondition::pointPreure(int index, double x, double y) const
{
    const loadq& q = loadQ.at(index);
    const QPointF p(x, y);
    // The first segment holding the point decides, and the pressure runs linearly along it: values
    // 0 and 30 over a length of 2 give 0 + 1/2 * 30 = 15 at distance 1. A point off the polyline
    // gets 0. Segments of no length are passed over, as they would divide by zero.
    for (qsizetype i = 0; i + 1 < q.points.size(); ++i) {
        const QLineF seg(q.points.at(i), q.points.at(i + 1));
        const double L = seg.length();
        if (L == 0)
            continue;
        if (geotools::PointIsOnSeg(p, seg)) {
            const double d = QLineF(seg.p1(), p).length();
            const double v1 = valueAt(q.values, i), v2 = valueAt(q.values, i + 1);
            return v1 + d / L * (v2 - v1);
        }
    }
    return 0;
}

void GvBoundCondition::edgeRe2p(int index, const double* xy, double* re, P1P2& p) const
{
    // 1. The edge: middle, direction, length in single precision, normal.
    GvMatrix::zero1d(re, 4);
    const loadq& q = loadQ.at(index);
    const double x1 = xy[0], y1 = xy[1], x2 = xy[2], y2 = xy[3];
    const QPointF mid((x1 + x2) / 2, (y1 + y2) / 2);
    const double dx = x2 - x1, dy = y2 - y1;
    const float L2 = float(dx * dx + dy * dy);
    const double L = double(std::sqrt(L2));
    // An edge of no length leaves the forces at zero and the pressures of p untouched, which the
    // caller takes as not loaded.
    if (L == 0)
        return;
    // The normal is the edge direction turned a quarter anticlockwise: an edge from (0, 0) to (2,
    // 0) has the normal (0, 1), so positive pressure on it pushes upwards.
    const double nx = -dy / L, ny = dx / L;

    // 2. The first segment of the polyline through the middle that is not
    //    square to the edge.
    const QLineF edge(x1, y1, x2, y2);
    double d = 0;
    for (qsizetype i = 0; i + 1 < q.points.size(); ++i) {
        const QLineF seg(q.points.at(i), q.points.at(i + 1));
        if (seg.length() == 0 || !geotools::PointIsOnSeg(mid, seg))
            continue;
        // The sign of the product tells whether edge and polyline run the same way. Zero means the
        // polyline only crosses the edge, so the search goes on to a later segment.
        d = geotools::dot(seg, edge);
        if (d != 0)
            break;
    }
    if (d == 0)
        return;

    // 3-4. End pressures on the polyline's side of it.
    const double sign = d / std::fabs(d);
    // Each end is looked up on its own, so an end beyond the polyline gets 0 even though the
    // middle is loaded. The sign turns the pressure over when the edge runs against the polyline.
    const double q1 = pointPreure(index, x1, y1) * sign * q.factor;
    const double q2 = pointPreure(index, x2, y2) * sign * q.factor;
    p.q1 = q1;
    p.q2 = q2;
    p.kind = q.kind;

    // 5-7. Nodal forces of the linear pressure.
    if (q.kind == loadq::Normal || q.kind == loadq::Liquid) {
        p.pn1 = q1;
        p.pn2 = q2;
        p.pt1 = p.pt2 = 0;
        // The uniform part goes half to each end, the triangular part one third to end 1 and two
        // thirds to end 2. With L = 2, q1 = 0 and q2 = 30, A is 10 and B is 20, together the
        // triangle's 30.
        const double A = q1 * L / 2 + L * (q2 - q1) / 6;
        const double B = q1 * L / 2 + L * (q2 - q1) / 3;
        re[0] = nx * A;
        re[1] = ny * A;
        re[2] = nx * B;
        re[3] = ny * B;
    } else if (q.kind == loadq::VerticalProjected) {
        // The cosine turns load per horizontal length into load per edge length. An edge from (0,
        // 0) to (3, 4) with q = 10 has c = 0.6 and the normal (-0.8, 0.6), so pn is 3.6 and pt is
        // -4.8; a positive pt thus points from end 2 to end 1.
        const double c = dx / L;
        p.pn1 = q1 * c * ny;
        p.pn2 = q2 * c * ny;
        p.pt1 = q1 * c * nx;
        p.pt2 = q2 * c * nx;
        // Using dx in place of L gives the horizontal projection. Reversing the edge changes both
        // dx and the sign in q1 and q2, so the force keeps its direction.
        re[1] = q1 * dx / 2 + (q2 - q1) * dx / 6;
        re[3] = q1 * dx / 2 + (q2 - q1) * dx / 3;
    }
}

void GvBoundCondition::edgeRe3p(int index, const double* xy, double* re) const
{
    // 1-2. The first segment through the middle node.
    GvMatrix::zero1d(re, 6);
    const loadq& q = loadQ.at(index);
    const QPointF mid(xy[4], xy[5]);
    for (qsizetype i = 0; i + 1 < q.points.size(); ++i) {
        const QLineF seg(q.points.at(i), q.points.at(i + 1));
        if (seg.length() == 0 || !geotools::PointIsOnSeg(mid, seg))
            continue;
        // 3. The pressure keeps its side of the polyline.
        const double sign = geotools::dot(seg, QLineF(xy[0], xy[1], xy[2], xy[3])) > 0 ? 1 : -1;
        // 4. Two Gauss points along the line.
        for (int g = 0; g < 2; ++g) {
            // Both weights of the two-point rule are 1, so none appears in the sums. The rule is
            // exact for cubics, enough for a linear pressure times a quadratic shape function on a
            // straight edge.
            const double r = femConst::Gauss2(g);
            double N[3], pt[2], J[2];
            femConst::shapefun1d(r, N, true);
            GvMatrix::MxM(N, xy, pt, 1, 3, 2);
            // The pressure is read at the Gauss point itself, so a point past the polyline's end
            // adds nothing.
            const double pr = pointPreure(index, pt[0], pt[1]) * q.factor * sign;
            femConst::jcb1d(r, xy, J, true);
            for (int k = 0; k < 3; ++k) {
                if (q.kind == loadq::Normal || q.kind == loadq::Liquid) {
                    // J holds the change of x and y per unit of r, so (-J[1], J[0]) is the normal
                    // already scaled by length and no division by the length is needed.
                    re[2 * k] += -pr * J[1] * N[k];
                    re[2 * k + 1] += pr * J[0] * N[k];
                } else if (q.kind == loadq::VerticalProjected) {
                    re[2 * k] = 0;
                    re[2 * k + 1] += pr * J[0] * N[k];
                }
            }
        }
        // One segment is enough: where two segments meet at the middle node, going on would load
        // the edge twice.
        return;
    }
}

void GvBoundCondition::GetLoadQforEdgeP1P2(int loadId, int element, int elementType,
                                           const double* xy, const int* nodes, QList<P1P2>* out) const
{
    // Both element types are read as four corners, so the caller must supply eight coordinates and
    // four node numbers for a triangle too.
    static const int quadEdges[4][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
    static const int beamEdge[1][2] = {{0, 1}};
    const int (*edges)[2] = nullptr;
    // Any other element type keeps this at 0, and nothing is added for it.
    int edgeCount = 0;
    if (elementType == femConst::Tri3 || elementType == femConst::Quad4) {
        edges = quadEdges;
        edgeCount = 4;
    } else if (elementType == femConst::Beam2) {
        edges = beamEdge;
        edgeCount = 1;
    }
    for (int c = 0; c < loadQ.size(); ++c) {
        if (loadId >= 0 && loadQ.at(c).loadId != loadId)
            continue;
        for (int k = 0; k < edgeCount; ++k) {
            const int a = edges[k][0], b = edges[k][1];
            P1P2 p;
            // This is the load id asked for, which is negative when every load is taken; loadIndex
            // tells which load the pressure belongs to.
            p.loadId = loadId;
            p.element = element;
            p.node1 = nodes[a];
            p.node2 = nodes[b];
            p.loadIndex = c;
            // The list is never cleared here, so it can be passed from element to element.
            // Neighbours run along a shared edge in opposite directions, hence both node orders
            // are compared, and the first element to list the edge keeps it.
            bool listed = false;
            for (const P1P2& o : *out) {
                if (o.loadIndex == c
                    && ((o.node1 == p.node1 && o.node2 == p.node2)
                        || (o.node1 == p.node2 && o.node2 == p.node1))) {
                    listed = true;
                    break;
                }
            }
            if (listed)
                continue;
            const double exy[4] = {xy[2 * a], xy[2 * a + 1], xy[2 * b], xy[2 * b + 1]};
            // The forces are not used here; the call is made for the pressures it writes into p.
            double re[4];
            edgeRe2p(c, exy, re, p);
            if (p.q1 != 0 || p.q2 != 0)
                out->append(p);
        }
    }
}

void GvBoundCondition::applyLoadQforEle1d3p(int loadId, const double* xy, double* re) const
{
    GvMatrix::zero1d(re, 6);
    for (int c = 0; c < loadQ.size(); ++c) {
        if (loadId >= 0 && loadQ.at(c).loadId != loadId)
            continue;
        // edgeRe3p zeroes its output, so each load needs its own array before it is added to the
        // total.
        double one[6];
        edgeRe3p(c, xy, one);
        for (int k = 0; k < 6; ++k)
            re[k] += one[k];
    }
}

void GvBoundCondition::applyLoadF_begin()
{
    for (loadf& f : loadF)
        f.applied = false;
}

void GvBoundCondition::shareOut(loadf& f, const double* N, int n, double* re)
{
    // The forces are added to what re holds, so the caller must zero it before the first load.
    for (int k = 0; k < n; ++k) {
        re[2 * k] += f.factor * f.fx * N[k];
        re[2 * k + 1] += f.factor * f.fy * N[k];
    }
    // The mark is shared by all the point-load methods, so within a pass the first element holding
    // the load takes all of it, even when it stands on a common edge.
    f.applied = true;
}

void GvBoundCondition::applyLoadFforBeam2p(int loadId, const double* xy, double* re)
{
    const QPointF A(xy[0], xy[1]), B(xy[2], xy[3]);
    const double L = QLineF(A, B).length();
    if (L == 0)
        return;
    for (int i = 0; i < loadF.size(); ++i) {
        loadf& f = loadF[i];
        if (f.applied || !loadMatches(i, loadId))
            continue;
        const QPointF P(f.x, f.y);
        const double a = QLineF(P, A).length(), b = QLineF(P, B).length();
        // The two distances add up to L only on the beam. The slack of 0.001 allows a sideways gap
        // that is widest at the middle, about 0.045 for L = 4.
        if (a + b > L + 0.001)
            continue;
        // The nearer end takes more: at distance 1 on a beam of length 4 the shares are 3/4 and
        // 1/4.
        const double N[2] = {b / L, a / L};
        shareOut(f, N, 2, re);
    }
}

bool GvBoundCondition::applyLoadFforBeam3p(int loadId, const double* xy, double* re)
{
    const QPointF A(xy[0], xy[1]), B(xy[2], xy[3]);
    const QLineF beam(A, B);
    bool taken = false;
    for (int i = 0; i < loadF.size(); ++i) {
        loadf& f = loadF[i];
        if (f.applied || !loadMatches(i, loadId))
            continue;
        const QPointF P(f.x, f.y);
        if (!geotools::PointIsOnSeg(P, beam))
            continue;
        const double t = QLineF(A, P).length() / beam.length();
        // These are the quadratic shape functions over t from 0 to 1, in the order end 1, end 2,
        // middle. At t = 1/4 they are 0.375, -0.125 and 0.75, which add up to 1.
        const double N[3] = {2 * (0.5 - t) * (1 - t), -2 * t * (0.5 - t), 4 * t * (1 - t)};
        shareOut(f, N, 3, re);
        taken = true;
    }
    return taken;
}

bool GvBoundCondition::insideQuad(const double* xy, const loadf& f, double* rs) const
{
    for (int k = 0; k < 4; ++k) {
        const int m = (k + 1) % 4;
        // The corners must run anticlockwise, so that a point inside has a positive area against
        // each side.
        if (geotools::signed_area(xy[2 * k], xy[2 * k + 1], xy[2 * m], xy[2 * m + 1], f.x, f.y)
            < -areaTolerance)
            return false;
    }
    const double p[2] = {f.x, f.y};
    if (femConst::xy2rs(4, xy, p, rs) != 0)
        return false;
    return std::fabs(rs[0]) <= localLimit && std::fabs(rs[1]) <= localLimit;
}

void GvBoundCondition::applyLoadFforEle2d4p(int loadId, const double* xy, double* re)
{
    for (int i = 0; i < loadF.size(); ++i) {
        loadf& f = loadF[i];
        double rs[2];
        // The inside test comes last because it fills rs, which the shape functions below need.
        if (f.applied || !loadMatches(i, loadId) || !insideQuad(xy, f, rs))
            continue;
        double N[4];
        femConst::shapefun2d(rs[0], rs[1], N, false);
        shareOut(f, N, 4, re);
    }
}

bool GvBoundCondition::applyLoadFforEle2d8p(int loadId, const double* xy, double* re)
{
    bool taken = false;
    for (int i = 0; i < loadF.size(); ++i) {
        loadf& f = loadF[i];
        double rs[2];
        if (f.applied || !loadMatches(i, loadId) || !insideQuad(xy, f, rs))
            continue;
        // Only the four corners are read from xy, while re must hold 16 values, two for each of
        // the eight nodes.
        double N[8];
        femConst::shapefun2d(rs[0], rs[1], N, true);
        shareOut(f, N, 8, re);
        taken = true;
    }
    return taken;
}

int GvBoundCondition::applyLoadFforEle2d8p_slope(int loadId, QPolygonF slice, const double* xy,
                                                 double* re)
{
    int count = 0;
    for (int i = 0; i < loadF.size(); ++i) {
        loadf& f = loadF[i];
        if (f.applied || !loadMatches(i, loadId))
            continue;
        // The slice alone decides which loads are taken. Unlike insideQuad, there is no test of
        // the element's sides or of the local range afterwards.
        if (!geotools::PointInPolygon_guji(QPointF(f.x, f.y), slice))
            continue;
        const double p[2] = {f.x, f.y};
        double rs[2];
        if (femConst::xy2rs(4, xy, p, rs) != 0)
            continue;
        double N[8];
        femConst::shapefun2d(rs[0], rs[1], N, true);
        shareOut(f, N, 8, re);
        ++count;
    }
    return count;
}
