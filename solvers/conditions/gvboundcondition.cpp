// Fixities of a stage and the records' bookkeeping.
#include "gvboundcondition.h"

#include "femdb.h"
#include "geotools.h"
#include "gvbcload.h"

#include <QDebug>

#include <algorithm>
#include <vector>

namespace {

// A node's x and y, whatever the number of coordinates the mesh keeps.
QPointF planePoint(const femdb* mesh, int node)
{
    return QPointF(mesh->get1x(node), mesh->get1y(node));
}

} // namespace

loadq loadq::liquidPressure(const QVector<QPointF>& nodes, double level, double unitWeight,
                            int loadId, double factor)
{
    // The polyline comes back in new lists because it may gain a point at the surface, so the
    // result need not match the given nodes one for one.
    QList<QPointF> points;
    QList<double> values;
    GvBcLoad::liquidPressureLine(nodes, level, unitWeight, points, values);
    loadq q;
    q.kind = Liquid;
    q.loadId = loadId;
    // The factor stays apart from the values and is applied when the pressures are read, so the
    // stored values remain the plain liquid pressures.
    q.factor = factor;
    q.points = points;
    q.values = values;
    return q;
}

void GvBoundCondition::clear()
{
    loadQ.clear();
    loadF.clear();
    fixedLines.clear();
    elasticBases.clear();
    fixNodes.clear();
    undrainLines.clear();
}

int GvBoundCondition::getMaxLoadId() const
{
    // Starting from -1 keeps an empty set apart from one whose largest load id is 0. Fixed points
    // are left out of the search although they carry a load id.
    int maxId = -1;
    for (const loadq& q : loadQ)
        maxId = std::max(maxId, q.loadId);
    for (const loadf& f : loadF)
        maxId = std::max(maxId, f.loadId);
    for (const bc_fixedLine& l : fixedLines)
        maxId = std::max(maxId, l.loadId);
    for (const bc_ElasticBaseLine& l : elasticBases)
        maxId = std::max(maxId, l.loadId);
    return maxId;
}

void GvBoundCondition::getBc_fixNodes(const femdb* mesh, int stage, QList<bc_fixNode>& out)
{
    out.clear();
    // A node counts as present when its index is below this count, which relies on the mesh
    // numbering its nodes in stage order.
    const int n = mesh->countOfNodeAtloadid(stage);
    for (bc_fixNode& f : fixNodes) {
        if (f.loadId > stage)
            continue;
        const double xy[2] = {f.x, f.y};
        // The index is stored in the kept record as well as in the copy handed out, which is why
        // the method is not const. Records of later stages are skipped and keep their earlier
        // index.
        f.nodeIndex = mesh->GetNodeIndex(xy);
        if (f.nodeIndex >= 0 && f.nodeIndex < n)
            out.append(f);
    }
}

void GvBoundCondition::getBc_fixEdges(const femdb* mesh, int stage, QList<bc_fixEdge>& out) const
{
    out.clear();
    const int ne = mesh->countOfEleAtloadid(stage);
    for (const bc_fixedLine& line : fixedLines) {
        if (line.loadId > stage)
            continue;
        // Whether a node lies on the line, asked once per node: -1 not yet.
        std::vector<signed char> onLine(size_t(mesh->countOfNode()), -1);
        auto nodeOnLine = [&](int node) {
            signed char& v = onLine[size_t(node)];
            if (v < 0)
                v = geotools::PointOnPline(planePoint(mesh, node), &line.points) ? 1 : 0;
            return v == 1;
        };
        for (int j = 0; j < ne; ++j) {
            int nodes[21];   // up to 20 node slots and the closing one
            const int nn = mesh->getNNode(j);
            mesh->getNEP(j, nodes);
            // Repeating the first node closes the ring, so slots a, b, c, d give the edges ab, bc,
            // cd and da.
            nodes[nn] = nodes[0];
            for (int k = 0; k < nn; ++k) {
                const int a = nodes[k], b = nodes[k + 1];
                // A node repeated in neighbouring slots would give an edge of no length, which is
                // dropped here.
                if (a == b || !nodeOnLine(a) || !nodeOnLine(b))
                    continue;
                bc_fixEdge e;
                // The edge carries the stage asked for, not the stage its line starts at. An edge
                // shared by two elements is listed once for each of them.
                e.loadId = stage;
                e.fixX = line.fixX;
                e.fixY = line.fixY;
                e.valueX = line.valueX;
                e.valueY = line.valueY;
                e.element = j;
                e.node1 = a;
                e.node2 = b;
                out.append(e);
            }
        }
    }
}

bool GvBoundCondition::EdgeIsOnUndrainBc(int node1, int node2, const femdb* mesh) const
{
    // Only the midpoint is tested, so the order of the nodes does not matter, and a line crossing
    // the edge at its middle counts even when neither node lies on it.
    const QPointF mid = (planePoint(mesh, node1) + planePoint(mesh, node2)) / 2;
    for (const QVector<QPointF>& line : undrainLines)
        if (geotools::PointOnPline(mid, &line))
            return true;
    return false;
}

void GvBoundCondition::debug() const
{
    for (qsizetype i = 0; i < loadF.size(); ++i)
        qDebug() << i << loadF.at(i).loadId << loadF.at(i).fx << loadF.at(i).fy;
}
