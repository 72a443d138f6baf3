// Sub-meshes of chosen elements, stage outlines, and the joining of two
// meshes with contact elements on their coinciding outer faces.
#include "femconst.h"
#include "femdb.h"
#include "gvcontactpair.h"

#include <cmath>
#include <optional>
#include <vector>

// Returns a new mesh that the caller must delete. Elements beyond the end of keep count as not
// chosen, so a short list is allowed. With keepOriginal false the chosen elements also leave this
// mesh, which renumbers its remaining elements and nodes.
femdb* femdb::makeSubDb(const QList<bool>& keep, bool keepOriginal)
{
    const int N = countOfNode();
    const int E = countOfEle();

    // 1-3. Selected elements and the nodes they use.
    std::vector<char> selected(E, 0);
    std::vector<char> marked(N, 0);
    for (int e = 0; e < E; ++e) {
        if (e >= keep.size() || !keep.at(e))
            continue;
        selected[e] = 1;
        for (int k = 0; k < getNNode(e); ++k)
            marked[IeIp(e, k)] = 1;
    }

    // 4. Marked nodes numbered in node order.
    std::vector<int> newId(N, -1);
    // With nodes 1, 3 and 4 marked out of five, newId becomes -1, 0, -1, 1, 2. A node shared by
    // chosen elements gets one number and stays shared.
    int next = 0;
    for (int i = 0; i < N; ++i)
        if (marked[i])
            newId[i] = next++;

    // 5-6. The new mesh: elements, then nodes, thickness 1, names, sorted.
    auto* sub = new femdb(nDim, maxNodeOfEle, maxNodeOfFace);
    // Bounds the nodes of one element: getNNode must not exceed 20.
    int nodes[20];
    for (int e = 0; e < E; ++e) {
        if (!selected[e])
            continue;
        for (int k = 0; k < getNNode(e); ++k)
            nodes[k] = newId[IeIp(e, k)];
        sub->AddEle(eleType.at(e), eleMatid.at(e), eleLoadid.at(e), nodes);
    }
    // Must run in the same rising order as the numbering above, since the elements already added
    // refer to their nodes by those numbers.
    for (int i = 0; i < N; ++i)
        if (marked[i])
            sub->AddXYZ(xyz.constData() + InodeIdim(i, 0));
    sub->makeNodeThick_1();
    sub->saveMatNames(matNames);
    sub->sortbyloadid();

    // 7. This mesh keeps the other elements and the nodes they use.
    if (!keepOriginal) {
        dropSearch();
        // Found from the remaining elements, not as the opposite of marked: nodes on the cut
        // belong to both meshes. Of two four-node elements sharing an edge (6 nodes), choosing one
        // leaves 4 nodes on each side. A node no element uses ends up in neither.
        std::vector<char> used(N, 0);
        for (int e = 0; e < E; ++e)
            if (!selected[e])
                for (int k = 0; k < getNNode(e); ++k)
                    used[IeIp(e, k)] = 1;
        std::vector<int> renum(N, -1);
        int n = 0;
        for (int i = 0; i < N; ++i)
            if (used[i])
                renum[i] = n++;
        QList<int> rNodes, rType, rMat, rLoad;
        for (int e = 0; e < E; ++e) {
            if (selected[e])
                continue;
            const int nn = getNNode(e);
            // Each element fills maxNodeOfEle slots, so that the fixed stride holds: a triangle in
            // a mesh of four slots gets three numbers and a -1.
            for (int k = 0; k < maxNodeOfEle; ++k)
                rNodes.append(k < nn ? renum[IeIp(e, k)] : -1);
            rType.append(eleType.at(e));
            rMat.append(eleMatid.at(e));
            rLoad.append(eleLoadid.at(e));
        }
        QList<double> rXyz;
        QList<double> rThick;
        // Thickness is thinned out with the nodes only when there is one value per node; otherwise
        // nodeThick is left alone.
        const bool thickPerNode = nodeThick.size() == N;
        for (int i = 0; i < N; ++i) {
            if (!used[i])
                continue;
            for (int d = 0; d < nDim; ++d)
                rXyz.append(xyz.at(InodeIdim(i, d)));
            if (thickPerNode)
                rThick.append(nodeThick.at(i));
        }
        // The members are replaced only now, because the loops above still read the old numbering
        // through them.
        eleNodes = rNodes;
        eleType = rType;
        eleMatid = rMat;
        eleLoadid = rLoad;
        xyz = rXyz;
        if (thickPerNode)
            nodeThick = rThick;
        // Outer faces name elements by their old numbers, so they are dropped and have to be found
        // again before further use.
        outFaceIe.clear();
        outFaceIb.clear();
        sortbyloadid();
    }
    return sub;
}

// Turns the material list into one flag per element. An empty list chooses nothing and gives a
// mesh without elements.
femdb* femdb::makeSubDb_mat(const QList<int>& mats, bool keepOriginal)
{
    QList<bool> keep;
    keep.reserve(countOfEle());
    for (int e = 0; e < countOfEle(); ++e)
        keep.append(mats.contains(eleMatid.at(e)));
    return makeSubDb(keep, keepOriginal);
}

// Both meshes need their outer-face lists filled beforehand, as contacts are looked for only
// there. Without pairs the contact elements get material -1.
void femdb::AddDb_makeContact(const femdb* otherMesh, const GvContactPair* pairs)
{
    if (!otherMesh)
        return;
    std::optional<femdb> selfCopy;   // joining a mesh to itself
    // The copy is needed because this mesh grows while other is read: without it the element loop
    // would chase its own end.
    const femdb& other = otherMesh == this ? selfCopy.emplace(*this) : *otherMesh;
    dropSearch();

    // 1-2. Append the other mesh; its node numbers move up by base.
    const int base = countOfNode();
    // base, the face lists and the thickness tests are all taken before anything is appended, so
    // they describe this mesh alone.
    const QList<int> faceIe = outFaceIe;
    const QList<int> faceIb = outFaceIb;
    const int N2 = other.countOfNode();
    const bool thickHere = nodeThick.size() == base;
    const bool thickThere = other.nodeThick.size() == N2;
    if (other.nDim == nDim) {
        xyz.append(other.xyz);
    } else {
        // A missing coordinate becomes 0 and a surplus one is dropped: a plane mesh joined to a
        // spatial one lands at z = 0.
        for (int i = 0; i < N2; ++i)
            for (int d = 0; d < nDim; ++d)
                xyz.append(d < other.nDim ? other.xyz.at(other.InodeIdim(i, d)) : 0.0);
    }
    for (int e = 0; e < other.countOfEle(); ++e) {
        int nodes[20];
        const int n = other.getNNode(e);
        for (int k = 0; k < n; ++k)
            nodes[k] = other.IeIp(e, k) + base;
        AddEle(other.eleType.at(e), other.eleMatid.at(e), other.eleLoadid.at(e), nodes);
    }
    // One thickness per node stays one per node: a side without them gives 1.
    if (thickHere || thickThere) {
        // For 3 nodes here without thickness and 2 there with it, the result is 1, 1, 1 and then
        // the two given values.
        if (!thickHere)
            nodeThick.fill(1.0, base);
        if (thickThere)
            nodeThick.append(other.nodeThick);
        else
            nodeThick.append(QList<double>(N2, 1.0));
    }

    // 3. A contact element on every pair of coinciding outer faces.
    for (int i2 = 0; i2 < other.countOfOutface(); ++i2) {
        const int e2 = other.outFaceIe.at(i2);
        const int f2 = other.outFaceIb.at(i2);
        double c2[3];
        other.getfaceCen(e2, f2, c2);
        for (int i1 = 0; i1 < faceIe.size(); ++i1) {
            const int e1 = faceIe.at(i1);
            const int f1 = faceIb.at(i1);
            double c1[3];
            getfaceCen(e1, f1, c1);
            // A sum of the offsets along the axes, not a straight distance: 0.0004 along each of
            // three axes gives 0.0012 and is no match. The negated test below also turns away NaN.
            const double d = std::fabs(c1[0] - c2[0]) + std::fabs(c1[1] - c2[1]) + std::fabs(c1[2] - c2[2]);
            if (!(d < 0.001))
                continue;
            int n2[femConst::maxFaceNodes], n1[femConst::maxFaceNodes];
            other.getfaceNep(e2, f2, n2);
            getfaceNep(e1, f1, n1);
            const int mat = pairs ? pairs->getContactMatId(other.eleMatid.at(e2), eleMatid.at(e1)) : -1;
            // The contact takes the higher load id of its two sides: 2 and 5 give 5.
            const int load = std::max(other.eleLoadid.at(e2), eleLoadid.at(e1));
            // The first two nodes of each face, each pair in reverse; only those of the other mesh
            // move up by base. With base 100, n2 = 3, 7 and n1 = 12, 15 this gives 107, 103, 15,
            // 12.
            const int nodes[4] = {n2[1] + base, n2[0] + base, n1[1], n1[0]};
            AddEle(femConst::Contact4, mat, load, nodes);
        }
    }

    sortbyloadid();
}

// Takes only three- and four-node plane elements whose load id is exactly L. The sub-mesh is
// temporary, and this mesh keeps its elements.
QList<QVector<QPointF>> femdb::getboundPolygons_subzone(int L)
{
    QList<bool> keep;
    for (int e = 0; e < countOfEle(); ++e) {
        const int t = eleType.at(e);
        keep.append(eleLoadid.at(e) == L && (t == femConst::Tri3 || t == femConst::Quad4));
    }
    femdb* sub = makeSubDb(keep, true);
    const QList<QVector<QPointF>> outlines = sub->getboundPolygons();
    delete sub;
    return outlines;
}

// matIds runs parallel to the result: a material with three outlines appears three times. Elements
// whose material id is no index into matNames yield no outline.
QList<QVector<QPointF>> femdb::getMatPolygons_subzone(int L, QList<int>& matIds)
{
    matIds.clear();
    QList<QVector<QPointF>> result;
    const int EL = countOfEleAtloadid(L);
    for (int m = 0; m < matNames.size(); ++m) {
        if (EL == 0)
            continue;
        QList<bool> keep;
        // Only the first EL elements get a flag, so those of stage L must lie among them;
        // makeSubDb takes the rest as not chosen.
        for (int e = 0; e < EL; ++e)
            keep.append(eleLoadid.at(e) == L && eleMatid.at(e) == m);
        femdb* sub = makeSubDb(keep, true);
        const QList<QVector<QPointF>> outlines = sub->getboundPolygons();
        delete sub;
        for (const QVector<QPointF>& o : outlines) {
            result.append(o);
            matIds.append(m);
        }
    }
    return result;
}
