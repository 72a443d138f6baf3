// Seepage pressure on the faces of structures: the pore-water pressure of
// a seepage state on the element faces along a picked outline, along the
// outer faces of zones that take no part in seepage and along beams.
#include "gvcaditemmaker.h"
#include "gvcaditemmaker_shared.h"

#include "femconst.h"
#include "femdb.h"
#include "femstate.h"
#include "femstates.h"
#include "geotools.h"
#include "gvcad2dapp.h"
#include "gvcaditem61_seepload.h"
#include "gvmaterials.h"

#include <QLineF>

#include <algorithm>

namespace {

using gvmaker::pressureVar;
constexpr double kPaPerMetre = 10;    // water pressure per metre of pressure head
constexpr double minFace = 0.0001;    // shorter faces along an outline carry nothing (m)
constexpr double minEdge = 0.001;     // shorter zone edges and beams carry nothing (m)
constexpr double onOutline = 0.001;   // a face midpoint this close lies on the outline (m)

QPointF nodePoint(const femdb* mesh, int node)
{
    return QPointF(mesh->get1x(node), mesh->get1y(node));
}

QLineF scene(QPointF from, QPointF to)
{
    return QLineF(from.x(), -from.y(), to.x(), -to.y());
}

// Pressures of opposite sign are kept while the suction stays small beside
// the pressure (a face crossing the phreatic line).
bool pressureActs(double pA, double pB)
{
    if (pA < 0 && pB < 0)
        return false;
    if (pA * pB < 0) {
        const double positive = std::max(pA, pB), negative = -std::min(pA, pB);
        if (negative > 0.2 * positive)
            return false;
    }
    return true;
}

// The seepage-load item over the segments, added as one undo step.
void addSeepLoad(GvCAD2dApp* doc, const QList<QLineF>& faces, const QList<double>& starts,
                 const QList<double>& ends)
{
    if (faces.isEmpty())
        return;
    auto* load = new GvCadItem61_SeepLoad;
    load->setItemName(QStringLiteral("渗透压力(面力,KPa)"));
    load->addSegs(faces, starts, ends, 1);
    load->setSymbolRatio(0);
    load->make();
    load->SetColor(QColor(Qt::red));
    doc->addItem(load, true);
}

} // namespace

void GvCadItemMaker::makeSeepPressOnStructureFace(GvCAD2dApp* doc, int state, QList<QPointF> outline,
                                                  QList<QLineF>& faces, QList<double>& startValues,
                                                  QList<double>& endValues)
{
    // 1. The outline anticlockwise; the state.
    geotools::antiClockwise(&outline);
    femStates* states = statesOf(doc, SeepStates, state);
    const femdb* mesh = states ? states->getDb() : nullptr;
    if (!mesh)
        return;
    const femState* stt = states->at(state);
    const geotools::SnapDispScope snap(onOutline);
    const int count = std::min(mesh->countOfEle(), stt->getNumofEle());
    int nodes[femConst::maxFaceNodes] = {};
    for (int e = 0; e < count; ++e) {
        for (int f = 0; f < mesh->nFaceofEle(e); ++f) {
            // 2. The face's two corner nodes.
            mesh->getfaceNep(e, f, nodes);
            const QPointF a = nodePoint(mesh, nodes[0]), b = nodePoint(mesh, nodes[1]);
            const QLineF face(a, b);
            if (face.length() < minFace)
                continue;
            // 3. On the outline, running against it: the face of an element
            // outside the structure.
            QLineF segment;
            if (!geotools::PointOnPline(face.center(), &outline, segment))
                continue;
            if (face.dx() * segment.dx() + face.dy() * segment.dy() > 0)
                continue;
            // 4. Pressures at the ends.
            const double pA = kPaPerMetre * stt->get1NodeValue(nodes[0], pressureVar);
            const double pB = kPaPerMetre * stt->get1NodeValue(nodes[1], pressureVar);
            if (!pressureActs(pA, pB))
                continue;
            // 5. From B to A, scene coordinates.
            faces.append(scene(b, a));
            startValues.append(pB);
            endValues.append(pA);
        }
    }
}

void GvCadItemMaker::makeSeepPressOnStructureFace_old(GvCAD2dApp* doc, int state, QList<QPointF> outline,
                                                      QList<QLineF>& faces, QList<double>& startValues,
                                                      QList<double>& endValues)
{
    femStates* states = statesOf(doc, SeepStates, state);
    const femdb* mesh = states ? states->getDb() : nullptr;
    if (!mesh)
        return;
    const femState* stt = states->at(state);
    const geotools::SnapDispScope snap(onOutline);
    int nodes[femConst::maxFaceNodes] = {};
    for (int i = 0; i < mesh->countOfOutface(); ++i) {
        mesh->getOutFaceNep(i, nodes);
        const QPointF a = nodePoint(mesh, nodes[0]), b = nodePoint(mesh, nodes[1]);
        const QLineF face(a, b);
        if (face.length() < minFace || !geotools::PointOnPline(face.center(), &outline))
            continue;
        const double pA = kPaPerMetre * stt->get1NodeValue(nodes[0], pressureVar);
        const double pB = kPaPerMetre * stt->get1NodeValue(nodes[1], pressureVar);
        if (pA + pB <= 0)
            continue;
        faces.append(scene(b, a));
        startValues.append(pB);
        endValues.append(pA);
    }
}

void GvCadItemMaker::makeSeepPressOnStructureFace_OnNonSeepEle(GvCAD2dApp* doc, int state)
{
    // 1. The state.
    femStates* states = statesOf(doc, SeepStates, state);
    const femdb* mesh = states ? states->getDb() : nullptr;
    GvMaterials* mats = doc ? doc->getMaterials() : nullptr;
    if (!mesh || !mats)
        return;
    const femState* stt = states->at(state);
    const int iv = states->findNodeVarIndex(QStringLiteral("水压(m)"));
    if (iv < 0)
        return;
    // 2. Outer edges of the zones that take no part in seepage at the step.
    QList<Element2dEdge> edges;
    femdb::makeDbOutFace_bigMesh_byMatList(mesh, state, mats->matShiftmatrixSeep(), mats->getListOfNonSeepMatId(),
                                           edges);
    // 3. Edges with a pressure at both ends.
    QList<QLineF> faces;
    QList<double> starts, ends;
    for (const Element2dEdge& edge : std::as_const(edges)) {
        if (edge.n1 >= stt->getNumofNode() || edge.n2 >= stt->getNumofNode())
            continue;
        if (!stt->nodehaveNodeIv(pressureVar, edge.n1) || !stt->nodehaveNodeIv(pressureVar, edge.n2))
            continue;
        const double pA = kPaPerMetre * stt->get1NodeValue(edge.n1, iv);
        const double pB = kPaPerMetre * stt->get1NodeValue(edge.n2, iv);
        if (pA + pB < 0)
            continue;
        const QPointF a = nodePoint(mesh, edge.n1), b = nodePoint(mesh, edge.n2);
        if (QLineF(a, b).length() < minEdge)
            continue;
        faces.append(scene(a, b));
        starts.append(pA);
        ends.append(pB);
    }
    // 4. One item.
    addSeepLoad(doc, faces, starts, ends);
}

void GvCadItemMaker::makeSeepPressOnStructureFace_OnBeam(GvCAD2dApp* doc, int state)
{
    // 1. The state.
    femStates* states = statesOf(doc, SeepStates, state);
    const femdb* mesh = states ? states->getDb() : nullptr;
    GvMaterials* mats = doc ? doc->getMaterials() : nullptr;
    if (!mesh || !mats)
        return;
    const femState* stt = states->at(state);
    const QList<int> dry = mats->getListOfNonSeepMatId();
    auto seepNeighbour = [&](int e) {
        return e >= 0 && !dry.contains(mats->matId_atSeepStep(state, mesh->getEleMatid(e)));
    };
    // 2-3. Every two-node beam of the step with pressures at both ends and a
    // seepage element on one side only.
    QList<QLineF> faces;
    QList<double> starts, ends;
    const int count = std::min(mesh->countOfEleAtloadid(stt->getLoadId()), mesh->countOfEle());
    for (int e = 0; e < count; ++e) {
        if (mesh->getEleType(e) != femConst::Beam2)
            continue;
        const Element2dEdge edge{e, 0, mesh->IeIp(e, 0), mesh->IeIp(e, 1)};
        if (edge.n1 >= stt->getNumofNode() || edge.n2 >= stt->getNumofNode())
            continue;
        if (!stt->nodehaveNodeIv(pressureVar, edge.n1) || !stt->nodehaveNodeIv(pressureVar, edge.n2))
            continue;
        const double pA = kPaPerMetre * stt->get1NodeValue(edge.n1, pressureVar);
        const double pB = kPaPerMetre * stt->get1NodeValue(edge.n2, pressureVar);
        if (pA + pB < 0)
            continue;
        const QPointF a = nodePoint(mesh, edge.n1), b = nodePoint(mesh, edge.n2);
        if (QLineF(a, b).length() < minEdge)
            continue;
        const int right = mesh->neighborEleOfEdge(edge, 1), left = mesh->neighborEleOfEdge(edge, 0);
        if (right >= 0 && left < 0) {
            if (!seepNeighbour(right))
                continue;
            faces.append(scene(a, b));
            starts.append(pA);
            ends.append(pB);
        } else if (left >= 0 && right < 0) {
            if (!seepNeighbour(left))
                continue;
            faces.append(scene(b, a));
            starts.append(pB);
            ends.append(pA);
        }
    }
    // 4. One item.
    addSeepLoad(doc, faces, starts, ends);
}
