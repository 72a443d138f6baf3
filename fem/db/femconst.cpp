/*
 * Answers queries by element type code from constant tables, and evaluates shape functions,
 * Jacobians and Gauss rules for line and quadrilateral elements. The tables are parallel and
 * indexed by the code, so a new type needs an entry at the same position in each of them. Shape
 * function derivatives feed the Jacobians, these feed the determinants, and xy2rs combines
 * interpolation and Jacobian to invert the corner mapping. No results are kept between calls; the
 * caller supplies each output buffer, large enough for the node count or rule in use.
 */
#include "femconst.h"

#include "gvmatrix.h"

#include <cmath>

namespace {

// Tables hold one slot after the last code, holding 0.
constexpr int kSlots = 20;

constexpr int kNNode[kSlots] = {3, 6, 4, 8, 4, 6, 2, 2, 3, 4, 10, 8, 20, 8, 16, 3, 6, 4, 8, 0};
// Contact elements count only their two opposite sides, e.g. {1, 2} and {3, 4} for code 4, and
// beams count as a single face.
constexpr int kNFace[kSlots] = {3, 3, 4, 4, 2, 2, 1, 1, 1, 4, 4, 6, 6, 2, 2, 3, 3, 4, 4, 0};
// One count serves all faces of a type, so a type with mixed face shapes would not fit this table.
constexpr int kNFaceNode[kSlots] = {2, 3, 2, 3, 2, 3, 2, 2, 3, 3, 6, 4, 8, 4, 8, 2, 3, 2, 3, 0};
constexpr bool kSecond[kSlots] = {false, true,  false, true,  false, true,  false,
                                  false, true,  false, true,  false, true,  false,
                                  true,  false, true,  false, true,  false};

const char* const kName[kSlots] = {
    "平面三角形3节点", "平面三角形6节点", "平面四边形4节点", "平面四边形8节点",
    "平面接触面4节点", "平面接触面6节点", "平面梁单元2节点", "平面梁单元铰",
    "平面梁单元3节点", "空间四面体4节点", "空间四面体10节点", "空间六面体8节点",
    "空间六面体20节点", "空间接触面8节点", "空间接触面16节点", "三角形壳3节点",
    "三角形壳6节点", "四边形壳4节点", "四边形壳8节点", ""};

// Nodes of each face, one-based; 0 beyond a face's nodes.
constexpr int kFace[femConst::typeCount][femConst::maxFaces][femConst::maxFaceNodes] = {
    {{1, 2}, {2, 3}, {3, 1}},
    {{1, 2, 4}, {2, 3, 5}, {3, 1, 6}},
    {{1, 2}, {2, 3}, {3, 4}, {4, 1}},
    {{1, 2, 5}, {2, 3, 6}, {3, 4, 7}, {4, 1, 8}},
    {{1, 2}, {3, 4}},
    {{1, 2, 5}, {3, 4, 6}},
    {{1, 2}},
    {{1, 2}},
    {{1, 2, 3}},
    {{1, 3, 2}, {1, 2, 4}, {2, 3, 4}, {3, 1, 4}},
    {{1, 3, 2, 7, 6, 5}, {1, 2, 4, 5, 9, 8}, {2, 3, 4, 6, 10, 9}, {3, 1, 4, 7, 10, 8}},
    {{1, 4, 3, 2}, {5, 6, 7, 8}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}},
    {{1, 4, 3, 2, 12, 11, 10, 9},
     {5, 6, 7, 8, 13, 14, 15, 16},
     {1, 2, 6, 5, 9, 18, 13, 17},
     {2, 3, 7, 6, 10, 19, 14, 18},
     {3, 4, 8, 7, 11, 20, 15, 19},
     {4, 1, 5, 8, 12, 17, 16, 20}},
    {{1, 4, 3, 2}, {5, 6, 7, 8}},
    {{1, 4, 3, 2, 12, 11, 10, 9}, {5, 6, 7, 8, 13, 14, 15, 16}},
    {{1, 2}, {2, 3}, {3, 1}},
    {{1, 2, 4}, {2, 3, 5}, {3, 1, 6}},
    {{1, 2}, {2, 3}, {3, 4}, {4, 1}},
    {{1, 2, 5}, {2, 3, 6}, {3, 4, 7}, {4, 1, 8}},
};

// The rules one after the other: 2 points at index 0, 3 at 2, 5 at 5, 7 at 10.
// The three-point rule keeps its 11- and 12-digit values.
constexpr double kGaussP[17] = {
    -0.577350269189626, 0.577350269189626,
    -0.77459666924, 0.0, 0.77459666924,
    -0.906179845938664, -0.538469310105683, 0.0, 0.538469310105683, 0.906179845938664,
    -0.949107912342759, -0.741531185599394, -0.405845151377397, 0.0,
    0.405845151377397, 0.741531185599394, 0.949107912342759};
// Weights sit at the same indices as the points in kGaussP, so ruleStart serves both tables. Each
// rule's weights add up to 2, the length of [-1, 1], within their rounding.
constexpr double kGaussW[17] = {
    1.0, 1.0,
    0.555555555556, 0.888888888889, 0.555555555556,
    0.236926885056189, 0.478628670499366, 0.568888888888889, 0.478628670499366, 0.236926885056189,
    0.129484966168870, 0.279705391489277, 0.381830050505119, 0.417959183673469,
    0.381830050505119, 0.279705391489277, 0.129484966168870};

// Gives the offset of a rule in both tables; -1 marks a number of points without a rule.
int ruleStart(int n)
{
    switch (n) {
    case 2: return 0;
    case 3: return 2;
    case 5: return 5;
    case 7: return 10;
    default: return -1;
    }
}

// The bound includes the extra slot: code 19 is accepted and reads the closing zeros, which is the
// same answer as for an unknown code.
bool known(int type) { return type >= 0 && type < kSlots; }

} // namespace

int femConst::NNodeofEle(int type) { return known(type) ? kNNode[type] : 0; }
int femConst::NFaceofEle(int type) { return known(type) ? kNFace[type] : 0; }
int femConst::NNodeofFace(int type) { return known(type) ? kNFaceNode[type] : 0; }
bool femConst::IsSecendOrder(int type) { return known(type) && kSecond[type]; }
QString femConst::EleName(int type) { return known(type) ? QString::fromUtf8(kName[type]) : QString(); }

int femConst::FaceNodeId(int type, int face, int k)
{
    // kFace has no extra slot, so the bound is typeCount and not kSlots.
    if (type < 0 || type >= typeCount || face < 0 || face >= maxFaces || k < 0 || k >= maxFaceNodes)
        return -1;
    // Unused entries are 0 and therefore become -1. For code 2, face 3 is {4, 1}: k = 0 gives 3, k
    // = 1 gives 0 and k = 2 gives -1.
    return kFace[type][face][k] - 1;
}

void femConst::shapefun2d(double r, double s, double* N, bool second)
{
    N[0] = (1 - r) * (1 - s) / 4;
    N[1] = (1 + r) * (1 - s) / 4;
    N[2] = (1 + r) * (1 + s) / 4;
    N[3] = (1 - r) * (1 + s) / 4;
    if (!second)
        return;
    N[4] = (1 - r * r) * (1 - s) / 2;
    N[5] = (1 + r) * (1 - s * s) / 2;
    N[6] = (1 - r * r) * (1 + s) / 2;
    N[7] = (1 - r) * (1 - s * s) / 2;
    // The bilinear corner functions are 1/2 at the adjacent mid-side nodes, so half of each
    // neighbour is taken off. At node 5 (0, -1), N[0] is 0.5 and N[4] is 1, which leaves 0. The
    // mid-side values must be complete before this step.
    N[0] -= (N[7] + N[4]) / 2;
    N[1] -= (N[4] + N[5]) / 2;
    N[2] -= (N[5] + N[6]) / 2;
    N[3] -= (N[6] + N[7]) / 2;
}

void femConst::shapedfun2d(double r, double s, double* dN, bool second)
{
    const int n = second ? 8 : 4;
    double* dr = dN;
    // The second row starts right after the first, so its offset depends on the order: dN[4] for
    // four nodes, dN[8] for eight.
    double* ds = dN + n;
    dr[0] = -(1 - s) / 4;
    dr[1] = (1 - s) / 4;
    dr[2] = (1 + s) / 4;
    dr[3] = -(1 + s) / 4;
    ds[0] = -(1 - r) / 4;
    ds[1] = -(1 + r) / 4;
    ds[2] = (1 + r) / 4;
    ds[3] = (1 - r) / 4;
    if (!second)
        return;
    dr[4] = -r * (1 - s);
    dr[5] = (1 - s * s) / 2;
    dr[6] = -r * (1 + s);
    dr[7] = -(1 - s * s) / 2;
    ds[4] = -(1 - r * r) / 2;
    ds[5] = -(1 + r) * s;
    ds[6] = (1 - r * r) / 2;
    ds[7] = -(1 - r) * s;
    // The corner correction of shapefun2d is linear, so it applies unchanged to both rows of
    // derivatives.
    for (double* d : {dr, ds}) {
        d[0] -= (d[7] + d[4]) / 2;
        d[1] -= (d[4] + d[5]) / 2;
        d[2] -= (d[5] + d[6]) / 2;
        d[3] -= (d[6] + d[7]) / 2;
    }
}

void femConst::shapefun1d(double r, double* N, bool second)
{
    N[0] = (1 - r) / 2;
    N[1] = (1 + r) / 2;
    if (!second)
        return;
    N[2] = 1 - r * r;
    // At r = 0 both end functions are 0.5 and N[2] is 1, so taking off half makes them vanish at
    // the middle node.
    N[0] -= N[2] / 2;
    N[1] -= N[2] / 2;
}

void femConst::shapedfun1d(double r, double* dN, bool second)
{
    dN[0] = -0.5;
    dN[1] = 0.5;
    if (!second)
        return;
    dN[2] = -2 * r;
    // Subtracting half of -2r adds r, so the end derivatives become r - 0.5 and r + 0.5.
    dN[0] -= dN[2] / 2;
    dN[1] -= dN[2] / 2;
}

void femConst::jcb1d(double r, const double* xy, double* J, bool second)
{
    double dN[3];
    shapedfun1d(r, dN, second);
    // A 1 x n row of derivatives times the n x 2 coordinates gives the tangent (dx/dr, dy/dr).
    GvMatrix::MxM(dN, xy, J, 1, second ? 3 : 2, 2);
}

double femConst::det1d(double r, const double* xy, bool second)
{
    double J[2];
    jcb1d(r, xy, J, second);
    // For a line from (0, 0) to (3, 4), J is (1.5, 2) and the result 2.5, half the length.
    // Dropping the casts would change the last digits of results built on it.
    const float sum = float(J[0] * J[0] + J[1] * J[1]);
    return double(float(std::sqrt(double(sum))));
}

void femConst::jcb2d(double r, double s, const double* xy, double* J, bool second)
{
    double dN[16];
    shapedfun2d(r, s, dN, second);
    GvMatrix::MxM(dN, xy, J, 2, second ? 8 : 4, 2);
}

double femConst::det2d(double r, double s, const double* xy, bool second)
{
    double J[4];
    jcb2d(r, s, xy, J, second);
    // Positive when the corners run counter-clockwise. A rectangle of 4 by 2 gives 2 x 1 = 2, a
    // quarter of its area, because the local square has area 4.
    return J[0] * J[3] - J[1] * J[2];
}

double femConst::interpolation2d(double r, double s, const double* v, bool second)
{
    double N[8];
    shapefun2d(r, s, N, second);
    double sum = 0;
    for (int i = 0; i < (second ? 8 : 4); ++i)
        sum += N[i] * v[i];
    return sum;
}

void femConst::interpolation2d(double r, double s, int m, const double* v, double* out, bool second)
{
    double N[8];
    shapefun2d(r, s, N, second);
    const int n = second ? 8 : 4;
    for (int c = 0; c < m; ++c) {
        double sum = 0;
        for (int i = 0; i < n; ++i)
            sum += N[i] * v[i * m + c];
        out[c] = sum;
    }
}

// Any index other than 0 gives the positive point.
double femConst::Gauss2(int i) { return i == 0 ? kGaussP[0] : kGaussP[1]; }

void femConst::Gauss3(double* p)
{
    // Offset 2 is where the three-point rule starts, as in ruleStart.
    for (int i = 0; i < 3; ++i)
        p[i] = kGaussP[2 + i];
}

void femConst::Gauss3H(double* w)
{
    for (int i = 0; i < 3; ++i)
        w[i] = kGaussW[2 + i];
}

void femConst::Gauss(int n, double* p)
{
    // For a number of points without a rule the loop does not run and p keeps its old content;
    // GaussH does the same with w.
    const int start = ruleStart(n);
    for (int i = 0; start >= 0 && i < n; ++i)
        p[i] = kGaussP[start + i];
}

void femConst::GaussH(int n, double* w)
{
    const int start = ruleStart(n);
    for (int i = 0; start >= 0 && i < n; ++i)
        w[i] = kGaussW[start + i];
}

int femConst::xy2rs(int n, const double* xy, const double* p, double* rs)
{
    // 1. A point on a node takes the node's local position.
    static const double nodeR[8] = {-1, 1, 1, -1, 0, 1, 0, -1};
    static const double nodeS[8] = {-1, -1, 1, 1, -1, 0, 1, 0};
    // The test is on |dx| + |dy| in global units. It returns exact local values such as -1 or 1,
    // without the round-off of the iteration.
    for (int i = 0; i < n && i < 8; ++i) {
        if (std::fabs(p[0] - xy[2 * i]) + std::fabs(p[1] - xy[2 * i + 1]) < 1e-7) {
            rs[0] = nodeR[i];
            rs[1] = nodeS[i];
            return 0;
        }
    }

    // 2. Newton steps on the bilinear map from the centre. Every step's
    // correction is applied; the iteration ends once the correction is
    // negligible, or stops shrinking near round-off.
    const int maxSteps = 50;
    const double tight = 1e-12;    // local units
    const double roundOff = 1e-7;  // below this a growing step is round-off
    // For a parallelogram the map is linear, so the first step from the centre already lands on
    // the point and the second only confirms it.
    double r = 0, s = 0;
    // Starts at infinity so that the first correction cannot count as a growing step.
    double lastStep = HUGE_VAL;
    for (int step = 0; step < maxSteps; ++step) {
        double x[2];
        interpolation2d(r, s, 2, xy, x, false);
        const double d[2] = {p[0] - x[0], p[1] - x[1]};
        double J[4], Jt[4], inv[4], delta[2];
        jcb2d(r, s, xy, J, false);
        // The offset d equals dr times the first row of J plus ds times the second, so the matrix
        // to invert is the transpose of J.
        GvMatrix::Rotate(J, 2, 2, Jt);
        GvMatrix::inverseMatrix2(Jt, inv);
        GvMatrix::MxV(inv, d, 2, 2, delta);
        const double size = std::hypot(delta[0], delta[1]);
        // A collapsed quadrilateral can give an infinite or undefined correction; leaving here
        // keeps it out of r, s and the caller's rs.
        if (!std::isfinite(size))
            return -1;
        if (size >= lastStep && lastStep < roundOff)
            break;   // keep the previous point: this step is noise
        r += delta[0];
        s += delta[1];
        lastStep = size;
        if (size < tight)
            break;
    }
    // 3. The old acceptance: a last correction below 0.01.
    if (!(lastStep < 0.01))
        return -1;
    // The result is not limited to [-1, 1]: a point outside the quadrilateral can also return 0,
    // with |r| or |s| above 1. A caller that needs an inside test has to check the range.
    rs[0] = r;
    rs[1] = s;
    return 0;
}
