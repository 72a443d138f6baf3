// Point and node search: nodes by coordinates, the plane element that holds
// a point with its local coordinates, the element beside an edge.
#include "femconst.h"
#include "femdb.h"
#include "femdbsearchgrid.h"
#include "geotools.h"

#include <QLineF>

#include <cmath>

namespace {

// Both tolerances are negative, so a point on an edge or slightly outside it still counts as
// inside. The limit is an area, so the distance allowed shrinks as the edge gets longer.
constexpr double tolWithMaterial = -1e-5;   // signed area (m^2)
constexpr double tolPlain = -1e-7;
constexpr double maxLocal = 1.25;           // |r|, |s| accepted
constexpr int gridFrom = 16;                // elements; fewer are scanned

bool isPlainType(int type) { return type == femConst::Tri3 || type == femConst::Quad4; }

} // namespace

// The lock covers only the pointer swap. Searches go on using the grid after eleGrid has released
// the lock, so nodes and elements must not change while another thread searches.
void femdb::dropSearch()
{
    QMutexLocker lock(&searchMutex);
    searchGrid.reset();
}

int femdb::GetNodeIndex(const double* c) const
{
    return GetNodeIdInAllNodes(c);
}

int femdb::GetNodeIdInAllNodes(const double* c) const
{
    const int N = countOfNode();
    // Scans upwards, so the lowest index wins when several nodes share the point.
    for (int i = 0; i < N; ++i)
        if (isSamePoint(xyz.constData() + InodeIdim(i, 0), c))
            return i;
    return -1;
}

// Looks only at nodes of the current outer faces, the last face first; a node inside the mesh
// gives -1 even when its coordinates match.
int femdb::GetNodeIdAtoutface(const double* c) const
{
    for (int f = countOfOutface() - 1; f >= 0; --f) {
        int nodes[8];
        getOutFaceNep(f, nodes);
        const int n = nnodeofFace(outFaceIe.at(f));
        for (int k = 0; k < n; ++k)
            if (isSamePoint(xyz.constData() + InodeIdim(nodes[k], 0), c))
                return nodes[k];
    }
    return -1;
}

int femdb::findNodeId(double x, double y, int L) const
{
    // -1 means the last stage. Without stages L stays -1, the node count is 0 and the result is
    // -1.
    if (L == -1)
        L = countOfLoad() - 1;
    const int n = countOfNodeAtloadid(L);
    // Scans downwards, so the highest index wins among nodes within reach.
    for (int i = n - 1; i >= 0; --i) {
        const double dx = get1x(i) - x;
        const double dy = get1y(i) - y;
        // Compares squared distance, so the radius is 0.01 m: dx = dy = 0.006 gives 0.000072 and
        // matches.
        if (dx * dx + dy * dy < 0.0001)
            return i;
    }
    return -1;
}

// The result has one entry per point in the same order, with -1 for a point that has no node.
QList<int> femdb::findNodeIds(const QList<QPointF>& points, int L) const
{
    QList<int> ids;
    ids.reserve(points.size());
    for (const QPointF& p : points)
        ids.append(findNodeId(p.x(), p.y(), L));
    return ids;
}

bool femdb::insideEle(int e, const double* p, double tolerance) const
{
    const int m = std::min(getNNode(e), 4);
    for (int i = 0; i < m; ++i) {
        const int a = IeIp(e, i);
        const int b = IeIp(e, (i + 1) % m);
        // Nodes run anticlockwise, so an inside point has a positive area with each edge. Written
        // as a negated >= so that a NaN coordinate counts as outside.
        if (!(triArea(get1x(a), get1y(a), get1x(b), get1y(b), p[0], p[1]) >= tolerance))
            return false;
    }
    return true;
}

// With anyMaterial set, matid is ignored and only Tri3 and Quad4 are tested, with the tighter
// tolerance. Otherwise every non-contact type of three or more nodes with that material is tested
// with the wider one. The lowest element index wins on a shared edge.
int femdb::findEleScan(bool anyMaterial, int matid, const double* p) const
{
    const int E = countOfEle();
    for (int e = 0; e < E; ++e) {
        const int type = eleType.at(e);
        if (anyMaterial) {
            if (isPlainType(type) && insideEle(e, p, tolPlain))
                return e;
        } else if (type != femConst::Contact4 && type != femConst::Contact6
                   && eleMatid.at(e) == matid && femConst::NNodeofEle(type) >= 3
                   && insideEle(e, p, tolWithMaterial)) {
            return e;
        }
    }
    return -1;
}

const FemEleGrid* femdb::eleGrid() const
{
    if (countOfEle() < gridFrom)
        return nullptr;
    // Held during the build, so that parallel first searches make one grid between them.
    QMutexLocker lock(&searchMutex);
    if (!searchGrid) {
        auto grid = std::make_unique<FemEleGrid>();
        // The wider of the two tolerances, since one grid serves both searches.
        grid->build(*this, -tolWithMaterial);
        searchGrid = std::move(grid);
    }
    return searchGrid.get();
}

int femdb::findEleId2d(int matid, const double* p) const
{
    QVarLengthArray<int, 64> ids;
    const FemEleGrid* grid = eleGrid();
    // No grid, or a grid that declines the point, falls back to the full scan.
    if (!grid || !grid->candidates(p[0], p[1], ids))
        return findEleScan(false, matid, p);
    for (int e : ids)
        if (eleMatid.at(e) == matid && insideEle(e, p, tolWithMaterial))
            return e;
    return -1;
}

int femdb::findEleId2d(const double* p) const
{
    QVarLengthArray<int, 64> ids;
    const FemEleGrid* grid = eleGrid();
    if (!grid || !grid->candidates(p[0], p[1], ids))
        return findEleScan(true, -1, p);
    for (int e : ids)
        if (isPlainType(eleType.at(e)) && insideEle(e, p, tolPlain))
            return e;
    return -1;
}

namespace {

// Local coordinates of p in element e of the mesh; e, or -1.
int localIn(const femdb& db, int e, const double* p, double* rs)
{
    // Lets xy2rs pass on a failed search without a check of its own.
    if (e < 0)
        return -1;
    // The first four nodes; a three-node element repeats its first.
    const int n = db.getNNode(e);
    double xy[8];
    for (int k = 0; k < 4; ++k) {
        const int node = db.IeIp(e, k < n ? k : 0);
        xy[2 * k] = db.get1x(node);
        xy[2 * k + 1] = db.get1y(node);
    }
    // Solved into a local array, so the caller's rs stays untouched whenever -1 is returned.
    double local[2];
    if (femConst::xy2rs(4, xy, p, local) != 0)
        return -1;
    if (std::fabs(local[0]) > maxLocal || std::fabs(local[1]) > maxLocal)
        return -1;
    rs[0] = local[0];
    rs[1] = local[1];
    return e;
}

} // namespace

int femdb::xy2rs(const double* p, double* rs) const
{
    return localIn(*this, findEleId2d(p), p, rs);
}

int femdb::xy2rs(int matid, const double* p, double* rs) const
{
    return localIn(*this, findEleId2d(matid, p), p, rs);
}

int femdb::neighborEleOfEdge(Element2dEdge edge, int side) const
{
    double c[femConst::maxFaceNodes * 3];
    getfaceCoor(edge.ie, edge.ib, c);
    const QLineF line(c[0], c[1], c[nDim], c[nDim + 1]);
    // An edge under 1 mm is too short to give a reliable side.
    if (line.length() < 0.001)
        return -1;
    const QPointF t = side == 0 ? geotools::getLeftPointOfSeg(line) : geotools::getRightPointOfSeg(line);
    const double p[2] = {t.x(), t.y()};
    double rs[2];
    // Only the element index is wanted, so rs is discarded. This search knows Tri3 and Quad4
    // alone; with no such element on that side the result is -1.
    return xy2rs(p, rs);
}
