// Stage order and outer faces.
#include "femconst.h"
#include "femdb.h"
#include "femdblog.h"
#include "segmentlinker.h"

#include <QDebug>

#include <memory>
#include <vector>

namespace {

// Contact elements and two-node beams never count for, nor have, outer faces.
bool skipsFaces(int type)
{
    return type == femConst::Contact4 || type == femConst::Contact6 || type == femConst::Beam2;
}

} // namespace

// Tests membership and ignores order, so a neighbour that lists the same face in the opposite
// direction still holds it.
bool femdb::faceInElement(int e, int n, const int* nodes) const
{
    const int type = eleType.at(e);
    if (skipsFaces(type))
        return false;
    const int nn = femConst::NNodeofEle(type);
    const int* nodeSlots = eleNodes.constData() + e * maxNodeOfEle;
    for (int k = 0; k < n; ++k) {
        bool found = false;
        for (int j = 0; j < nn && !found; ++j)
            found = nodeSlots[j] == nodes[k];
        if (!found)
            return false;
    }
    return true;
}

// Gives nodes and elements new numbers so that each stage is a prefix of both lists. Node and
// element indexes a caller kept from before are stale afterwards. The steps build on each other:
// node numbers need the first stages, and the outer faces need the final numbers and the stage
// counts.
void femdb::sortbyloadid()
{
    // The grid refers to the old element order, so it goes before anything moves.
    dropSearch();
    const int N = countOfNode();

    // 0. Elements that name a node outside the mesh cannot be placed: drop
    // them. An element with a negative load id is present from the first
    // stage on, so it takes load id 0.
    auto valid = [&](int e) {
        // Zero nodes means an unknown type; more nodes than maxNodeOfEle would read into the next
        // element's slots.
        const int n = femConst::NNodeofEle(eleType.at(e));
        if (n == 0 || n > maxNodeOfEle)
            return false;
        for (int k = 0; k < n; ++k)
            if (IeIp(e, k) < 0 || IeIp(e, k) >= N)
                return false;
        return true;
    };
    int dropped = 0;
    for (int e = 0; e < countOfEle(); ++e)
        dropped += !valid(e);
    if (dropped > 0) {
        QList<int> keepNodes, keepType, keepMat, keepLoad;
        for (int e = 0; e < countOfEle(); ++e) {
            if (!valid(e))
                continue;
            // Copies the whole row, unused slots included, so that element e still starts at e *
            // maxNodeOfEle.
            keepNodes.append(eleNodes.mid(qsizetype(e) * maxNodeOfEle, maxNodeOfEle));
            keepType.append(eleType.at(e));
            keepMat.append(eleMatid.at(e));
            keepLoad.append(eleLoadid.at(e));
        }
        qCWarning(lcFemdb) << "sortbyloadid: dropped" << dropped << "elements with nodes outside the mesh";
        eleNodes = keepNodes;
        eleType = keepType;
        eleMatid = keepMat;
        eleLoadid = keepLoad;
    }
    for (int& L : eleLoadid)
        L = std::max(L, 0);
    const int E = countOfEle();
    // -1 when no element is left; the array sizes below still hold for that case.
    const int M = getMaxloadid();

    // 1-2. First stage of every node (M + 1: used by no element).
    std::vector<int> first(N, M + 1);
    for (int e = 0; e < E; ++e) {
        const int n = getNNode(e);
        const int L = eleLoadid.at(e);
        for (int k = 0; k < n; ++k) {
            int& f = first[IeIp(e, k)];
            // A node shared by elements of stages 2 and 0 must exist from stage 0.
            f = std::min(f, L);
        }
    }

    // 3. New node numbers stage by stage, old order within a stage.
    std::vector<int> perStage(M + 3, 0);
    // Counts go one slot up, so that after the running sums perStage[s] is the first number of
    // stage s and perStage[s + 1] the count present at s. With M = 1 and first = {1, 0, 2, 0} the
    // sums are {0, 2, 3, 4}, the stage counts 2 and 3.
    for (int i = 0; i < N; ++i)
        ++perStage[first[i] + 1];
    for (int s = 0; s <= M + 1; ++s)
        perStage[s + 1] += perStage[s];
    nodeCountAtLoadid.clear();
    for (int s = 0; s <= M; ++s)
        nodeCountAtLoadid.append(perStage[s + 1]);
    // Unused nodes were given stage M + 1, so their new numbers start at kept. Without elements
    // kept is 0 and all nodes go.
    const int kept = M >= 0 ? nodeCountAtLoadid.last() : 0;
    std::vector<int> newNode(N);
    {
        std::vector<int> next(perStage.begin(), perStage.end() - 1);
        // Continues the example: next starts as {0, 2, 3} and newNode becomes {2, 0, 3, 1}; old
        // node 2 gets number 3, which is not below kept = 3, and is dropped.
        for (int i = 0; i < N; ++i)
            newNode[i] = next[first[i]]++;
    }

    // 4. Coordinates (and thickness, when it has one entry per node) move;
    // nodes that no element uses go.
    QList<double> newXyz(qsizetype(kept) * nDim);
    // Only a list with one entry per node can be matched to the nodes that move.
    const bool thickPerNode = nodeThick.size() == N;
    QList<double> newThick(thickPerNode ? kept : 0);
    for (int i = 0; i < N; ++i) {
        const int j = newNode[i];
        if (j >= kept)
            continue;
        for (int d = 0; d < nDim; ++d)
            newXyz[InodeIdim(j, d)] = xyz.at(InodeIdim(i, d));
        if (thickPerNode)
            newThick[j] = nodeThick.at(i);
    }
    xyz = newXyz;
    if (thickPerNode)
        nodeThick = newThick;

    // 5. Element node nodeSlots renumbered.
    for (int e = 0; e < E; ++e) {
        // Step 0 removed elements with bad indexes, so each lookup in newNode is in range and
        // yields a number below kept.
        const int n = getNNode(e);
        int* nodeSlots = eleNodes.data() + e * maxNodeOfEle;
        for (int k = 0; k < n; ++k)
            nodeSlots[k] = newNode[nodeSlots[k]];
    }

    // 6. Elements stage by stage, old order within a stage.
    std::vector<int> eleStart(M + 2, 0);
    // The same counting as for nodes. Load ids {1, 0, 1} give eleStart {0, 1, 3}, stage counts 1
    // and 3, and new positions {1, 0, 2}.
    for (int e = 0; e < E; ++e)
        ++eleStart[eleLoadid.at(e) + 1];
    for (int s = 0; s <= M; ++s)
        eleStart[s + 1] += eleStart[s];
    eleCountAtLoadid.clear();
    // A stage that adds no elements repeats the count of the stage before, so the list has an
    // entry for every stage from 0 to M.
    for (int s = 0; s <= M; ++s)
        eleCountAtLoadid.append(eleStart[s + 1]);
    std::vector<int> newEle(E);
    {
        std::vector<int> next(eleStart.begin(), eleStart.end() - 1);
        for (int e = 0; e < E; ++e)
            newEle[e] = next[eleLoadid.at(e)]++;
    }
    QList<int> sNodes(eleNodes.size()), sType(E), sMat(E), sLoad(E);
    for (int e = 0; e < E; ++e) {
        const int j = newEle[e];
        for (int k = 0; k < maxNodeOfEle; ++k)
            sNodes[j * maxNodeOfEle + k] = eleNodes.at(e * maxNodeOfEle + k);
        sType[j] = eleType.at(e);
        sMat[j] = eleMatid.at(e);
        sLoad[j] = eleLoadid.at(e);
    }
    eleNodes = sNodes;
    eleType = sType;
    eleMatid = sMat;
    eleLoadid = sLoad;
    for (int& ie : outFaceIe)
        ie = ie >= 0 && ie < E ? newEle[ie] : ie;

    // 7. Bounds of the plane coordinates.
    bound.nDim = 2;
    // Start values that any real coordinate replaces. A mesh with no nodes left keeps them, with
    // min above max.
    bound.min[0] = bound.min[1] = 1e30;
    bound.max[0] = bound.max[1] = -1e30;
    for (int i = 0; i < kept; ++i)
        for (int d = 0; d < 2; ++d) {
            const double v = xyz.at(InodeIdim(i, d));
            bound.min[d] = std::min(bound.min[d], v);
            bound.max[d] = std::max(bound.max[d], v);
        }

    // 8. Outer faces of the last stage.
    makeDbOutFace(getMaxloadid());
}

// Replaces the outer face list by that of stage L. Relies on the prefix order and counts from
// sortbyloadid: elements from EL on are not present yet and must not hide a face.
void femdb::makeDbOutFace(int L)
{
    outFaceIe.clear();
    outFaceIb.clear();
    if (L < 0)
        return;
    const int EL = countOfEleAtloadid(L);
    if (EL == 0)
        return;
    // The pairwise search below grows with the square of the element count: 100 four-sided
    // elements already mean 400 faces times 100 tests. Larger stages use the node table, which
    // applies the same counting rule.
    if (EL > 100) {
        makeDbOutFace_bigMesh(L);
        return;
    }
    for (int e = 0; e < EL; ++e) {
        if (skipsFaces(eleType.at(e)))
            continue;
        const int nf = nFaceofEle(e);
        const int fn = nnodeofFace(e);
        for (int f = 0; f < nf; ++f) {
            int nodes[femConst::maxFaceNodes];
            getfaceNep(e, f, nodes);
            int count = 0;
            // The loop includes e itself, so a free face counts 1 and a face between two elements
            // counts 2.
            for (int o = 0; o < EL; ++o)
                if (faceInElement(o, fn, nodes))
                    ++count;
            // A face held by three elements is kept as well, and is recorded once for each of them
            // that has it as a face.
            if (count == 1 || count == 3) {
                outFaceIe.append(e);
                outFaceIb.append(f);
                qCDebug(lcFemdb) << "out:" << e << f << nodes[0] << nodes[1];
            }
        }
    }
}

namespace {

// The element lists a face search reads, as plain arrays.
struct EleView {
    // Borrowed pointers: the lists behind them must not change while the view is in use.
    const int* nodes;   // stride slots per element
    const int* types;
    int stride;
};

// Outer faces of the elements below `eleCount` that `take` accepts, over
// nodes below `nodeCount`, through a node-to-element table. An element
// holds a face when every face node is among its nodes; an element listed
// twice at the face's first node counts twice.
template <class Take, class Emit>
void outerFacesByTable(const EleView& v, int nodeCount, int eleCount, Take take, Emit emitFace)
{
    // 1. Node counts of the taken elements (0 for the others).
    std::unique_ptr<int[]> nn(new int[size_t(std::max(eleCount, 1))]);
    // A zero count doubles as the filter: an element that is not taken enters no table row, holds
    // no face and emits none.
    for (int e = 0; e < eleCount; ++e)
        nn[e] = take(e) ? femConst::NNodeofEle(v.types[e]) : 0;

    // 2. Node-to-element table.
    std::vector<int> start(size_t(nodeCount) + 1, 0);
    // First pass: counts the entries per node, one slot up, ready for the running sums.
    for (int e = 0; e < eleCount; ++e)
        for (int k = 0; k < nn[e]; ++k) {
            // The 64-bit product keeps the offset from overflowing int on large meshes.
            const int node = v.nodes[qint64(e) * v.stride + k];
            if (node >= 0 && node < nodeCount)
                ++start[node + 1];
        }
    // Afterwards the elements of node i lie in ids from start[i] up to, but not including, start[i
    // + 1]. Two elements at node 0 and one at node 1 give start = {0, 2, 3}.
    for (int i = 0; i < nodeCount; ++i)
        start[i + 1] += start[i];
    // Left uninitialised, because the second pass writes every entry below start[nodeCount].
    std::unique_ptr<int[]> ids(new int[size_t(std::max(start[nodeCount], 1))]);
    std::unique_ptr<int[]> fill(new int[size_t(std::max(nodeCount, 1))]);
    // A moving write position per node; start itself must stay intact for the lookups in step 3.
    std::copy(start.begin(), start.end() - 1, fill.get());
    for (int e = 0; e < eleCount; ++e)
        for (int k = 0; k < nn[e]; ++k) {
            const int node = v.nodes[qint64(e) * v.stride + k];
            // Must be the same range test as in the counting pass, or a node's entries would run
            // into the next node's.
            if (node >= 0 && node < nodeCount)
                ids[fill[node]++] = e;
        }

    // 3. Each face of each taken element, counted at its first node.
    for (int e = 0; e < eleCount; ++e) {
        if (nn[e] == 0)
            continue;
        const int type = v.types[e];
        const int* own = v.nodes + qint64(e) * v.stride;
        const int nf = femConst::NFaceofEle(type);
        const int fn = femConst::NNodeofFace(type);
        for (int f = 0; f < nf; ++f) {
            int face[femConst::maxFaceNodes];
            for (int k = 0; k < fn; ++k)
                face[k] = own[femConst::FaceNodeId(type, f, k)];
            const int a = face[0];
            // A node outside the range has no table row to count in, so the face is passed over.
            if (a < 0 || a >= nodeCount)
                continue;
            int count = 0;
            // An element that holds the whole face also holds its first node, so the elements
            // listed there are the only candidates. The element itself is among them.
            for (int j = start[a]; j < start[a + 1]; ++j) {
                const int o = ids[j];
                const int* other = v.nodes + qint64(o) * v.stride;
                bool all = true;
                for (int k = 0; k < fn && all; ++k) {
                    bool found = false;
                    for (int i = 0; i < nn[o] && !found; ++i)
                        found = other[i] == face[k];
                    all = found;
                }
                count += all;
            }
            if (count == 1 || count == 3)
                emitFace(e, f);
        }
    }
}

} // namespace

// Works for a stage of any size and can be called directly; makeDbOutFace only picks it above 100
// elements.
void femdb::makeDbOutFace_bigMesh(int L)
{
    outFaceIe.clear();
    outFaceIb.clear();
    if (L < 0)
        return;
    const int NL = countOfNodeAtloadid(L);
    const int EL = countOfEleAtloadid(L);
    if (EL == 0)
        return;
    const EleView v{eleNodes.constData(), eleType.constData(), maxNodeOfEle};
    // The callback appends to the outer face lists only, so the pointers in v stay valid during
    // the walk.
    outerFacesByTable(
        v, NL, EL, [&](int e) { return !skipsFaces(v.types[e]); },
        [this](int e, int f) {
            outFaceIe.append(e);
            outFaceIb.append(f);
        });
}

// Outlines the zone formed by the elements whose mapped material is in mats, over the whole mesh
// rather than one stage. Elements outside the zone do not count, so an edge between the zone and
// its neighbours has one holder and is emitted. Edges are appended to out, which is not cleared,
// and the mesh's own outer faces stay as they are.
void femdb::makeDbOutFace_bigMesh_byMatList(const femdb* db, int row, const QList<QVector<int>>& matMaps,
                                            const QList<int>& mats, QList<Element2dEdge>& out)
{
    if (!db)
        return;
    // The material in force under condition `row`; an entry the table does
    // not hold leaves the element's own material.
    auto mapped = [&](int e) {
        // If row 0 maps material 1 to 3, an element made with material 1 is selected when mats
        // contains 3, not when it contains 1.
        const int m = db->getEleMatid(e);
        if (row < 0 || row >= matMaps.size() || m < 0 || m >= matMaps.at(row).size())
            return m;
        return matMaps.at(row).at(m);
    };
    const int E = db->countOfEle();
    std::vector<char> in(E);
    for (int e = 0; e < E; ++e)
        in[e] = !skipsFaces(db->getEleType(e)) && mats.contains(mapped(e));
    int found = 0;
    const EleView v{db->eleNodes.constData(), db->eleType.constData(), db->maxNodeOfEle};
    outerFacesByTable(v, db->countOfNode(), E, [&](int e) { return in[e] != 0; }, [&](int e, int f) {
        const int type = db->getEleType(e);
        // The element's node slots are turned into mesh node numbers here; only the first two
        // nodes of a face are stored.
        out.append({e, f, db->IeIp(e, femConst::FaceNodeId(type, f, 0)),
                    db->IeIp(e, femConst::FaceNodeId(type, f, 1))});
        ++found;
    });
    qCDebug(lcFemdb) << "face ok num=" << found;
}

// Gives out one edge list per stage. It works through db's own outer face list, which is
// overwritten and afterwards holds the faces of the last stage computed.
void femdb::make2dOutEdgesAllStep(femdb* db, int stageCount, QList<QList<Element2dEdge>>& out)
{
    out.clear();
    if (!db)
        return;
    for (int s = 0; s < stageCount; ++s) {
        // Stages are prefixes, so an equal count means the same elements and the previous edges
        // can be repeated. With counts 40, 40, 65 only stages 0 and 2 are computed. Stages past
        // the last one repeat it too.
        if (s > 0 && db->countOfEleAtloadid(s) == db->countOfEleAtloadid(s - 1)) {
            out.append(out.last());
            continue;
        }
        db->makeDbOutFace_bigMesh(s);
        QList<Element2dEdge> edges;
        for (int i = 0; i < db->countOfOutface(); ++i) {
            int nodes[femConst::maxFaceNodes];
            db->getOutFaceNep(i, nodes);
            edges.append({db->getOutFaceIe(i), db->getOutFaceIb(i), nodes[0], nodes[1]});
        }
        out.append(edges);
    }
}

// Joins the current outer faces into lines, so the result belongs to whichever stage the face list
// was last made for.
QList<QVector<QPointF>> femdb::getboundPolygons() const
{
    segmentlinker linker(1);
    for (int i = 0; i < countOfOutface(); ++i) {
        double c[femConst::maxFaceNodes * 3];
        getfaceCoor(outFaceIe.at(i), outFaceIb.at(i), c);
        // Coordinates are packed nDim per node, so the second node starts at c[nDim], which is
        // c[3] in a mesh with three coordinates. Further face nodes are left out and the edge is
        // drawn straight.
        linker.addsegment(QPointF(c[0], c[1]), QPointF(c[nDim], c[nDim + 1]), 0);
    }
    linker.link();
    QList<QVector<QPointF>> result;
    for (int i = 0; i < linker.countoflinkedLine(); ++i) {
        QList<QPointF> line;
        int group = 0;
        linker.getLinkedLine(i, &line, group);
        result.append(QVector<QPointF>(line.cbegin(), line.cend()));
    }
    return result;
}
