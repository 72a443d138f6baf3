// Vector plots of result states: seepage force and velocity per element,
// displacements and equivalent nodal loads per node, principal stresses
// per element.
#include "gvcaditemmaker.h"
#include "gvcaditemmaker_shared.h"

#include "femconst.h"
#include "femdb.h"
#include "femdrawingnames.h"
#include "femstate.h"
#include "femstates.h"
#include "gvcad2dapp.h"
#include "gvcaditem32_arrowfield.h"
#include "gvcaditem40_mainstress.h"
#include "gvmaterials.h"

#include <algorithm>
#include <array>

namespace {

// The plots are told apart by comparing the caller's name with these strings, and the same text
// goes into the title. drawArrowField leaves seepage names to makeArrowField_Seep and sorts the
// stress names itself; a name that fits none of them yields no item, so neither plot nor title is
// added.
const QString& seepForce = femDrawingNames[FemDrawing::SeepForceArrows];
const QString& velocity = femDrawingNames[FemDrawing::VelocityArrows];
const QString& displacementStep = femDrawingNames[FemDrawing::DispIncArrows];
const QString& displacement = femDrawingNames[FemDrawing::DispArrows];
const QString& nodalLoad = femDrawingNames[FemDrawing::NodalLoadArrows];
const QString& principal = femDrawingNames[FemDrawing::PrincipalArrows];
const QString& principalTension = femDrawingNames[FemDrawing::PrincipalTension];
const QString& principalCompression = femDrawingNames[FemDrawing::PrincipalCompression];

using gvmaker::pressureVar;

// Restricts the seepage and principal stress plots to three-node triangles and four-node
// quadrilaterals; elements with midside nodes get no symbol.
bool planeCornerType(int type)
{
    return type == femConst::Tri3 || type == femConst::Quad4;
}

} // namespace

// The builders only return an item; adding it to the document, with what accompanies it and the
// title, happens here.
void GvCadItemMaker::drawArrowField(GvCAD2dApp* doc, int state, QString name, int kind)
{
    // 1. Kind and state.
    femStates* states = statesOf(doc, kind, state);
    // This also covers a null document, for which statesOf returns null, so doc can be used below
    // without a check of its own.
    if (!states)
        return;
    doc->setMeshVisible(false);
    // 2-4. The builder of the plot.
    const bool seep = kind == SeepStates || kind == SeepStatesPlain;
    GvCadItem* item = nullptr;
    if (seep)
        item = makeArrowField_Seep(doc, state, name);
    else if (name == displacementStep || name == displacement || name == nodalLoad)
        item = makeArrowField_Disp(doc, state, name);
    else if (name == principal || name == principalTension || name == principalCompression)
        item = makeArrowField_s1s2(doc, state, name);
    // 5. Nothing to show: no title either.
    if (!item)
        return;
    // 6. The plot, the phreatic lines and the face pressures.
    doc->addItem(item, true);
    if (seep) {
        doc->AddSeepLine(state);
        // Only the force plot carries face pressures, a velocity plot does not. Each of the two
        // calls adds an item of its own, or none when it finds no loaded face.
        if (name == seepForce) {
            makeSeepPressOnStructureFace_OnNonSeepEle(doc, state);
            makeSeepPressOnStructureFace_OnBeam(doc, state);
        }
    }
    // 7. The title.
    const femState* stt = states->at(state);
    QString title = stt->getStateName() + QStringLiteral(",") + name;
    // The resultant is printed with six significant digits, so 1234.5678 reads 1234.57.
    if (name == nodalLoad)
        title += QStringLiteral(",合力Fx=%1KN,Fy=%2KN")
                     .arg(QString::number(stt->getTotalFx(), 'g', 6), QString::number(stt->getTotalFy(), 'g', 6));
    doc->AddGraphTitle(title, 1);
}

// Returns one arrow per admitted element, at the mean of its corners. When no element is admitted
// the result is an empty field, not null.
GvCadItem* GvCadItemMaker::makeArrowField_Seep(GvCAD2dApp* doc, int state, QString name)
{
    // 1. Seepage states and a seepage plot.
    femStates* states = statesOf(doc, SeepStates, state);
    if (!states || (name != seepForce && name != velocity))
        return nullptr;
    const femState* stt = states->at(state);
    const femdb* mesh = states->getDb();
    if (!mesh)
        return nullptr;
    // The components sit in neighbouring element variables: 0 and 1 for the force, 3 and 4 for the
    // velocity.
    const int ivx = name == seepForce ? 0 : 3;
    const GvMaterials* mats = doc->getMaterials();
    QList<QPointF> centres;
    QList<double> vx, vy;
    // 2. Every plane element of a shown material.
    const int count = std::min(stt->getNumofEle(), mesh->countOfEle());
    // Coordinates are packed dim numbers per node; with dim 3, node 2 has its x at entry 6 and its
    // y at entry 7.
    const int dim = mesh->getDim();
    // These buffers are reused for every element, so only the first n nodes' entries belong to the
    // current one.
    std::array<double, femdb::eleCoorRoom> xy{};
    std::array<double, femdb::eleNodeRoom> px{}, py{}, heads{};
    for (int i = 0; i < count; ++i) {
        if (!gvmaker::materialShown(states, mats, SeepStates, state, mesh->getEleMatid(i)))
            continue;
        if (!planeCornerType(mesh->getEleType(i)))
            continue;
        const int n = mesh->getNNode(i);
        mesh->getEleCoor(i, xy.data());
        // An element with any failed read is dropped, which keeps values left from the previous
        // element out of the means.
        if (!stt->get1EleValue(i, ivx, px.data()) || !stt->get1EleValue(i, ivx + 1, py.data())
            || !stt->get1NodeValueInEle(i, pressureVar, heads.data()))
            continue;
        // 3. Above the phreatic surface the pressure heads sum below 0.
        double headSum = 0, cx = 0, cy = 0, sx = 0, sy = 0;
        for (int k = 0; k < n; ++k) {
            headSum += heads[k];
            cx += xy[dim * k];
            cy += xy[dim * k + 1];
            sx += px[k];
            sy += py[k];
        }
        // The sum decides for elements cut by the surface: heads 1, 0.5 and -1 give 0.5 and keep
        // the arrow, -1, -1 and 0.5 give -1.5 and drop it. A sum of exactly 0 is kept.
        if (headSum < 0)
            continue;
        // 4. Centre and mean vector.
        centres.append(QPointF(cx / n, cy / n));
        vx.append(sx / n);
        vy.append(sy / n);
    }
    auto* field = new GvCadItem32_ArrowField;
    // Force arrows get the same last argument as the nodal loads in makeArrowField_Disp,
    // velocities the same as displacements.
    field->set(centres, vx, vy, name == seepForce ? 1 : 0);
    field->make();
    return field;
}

// Takes its vectors from the state's load lists or from its node variables, depending on the name,
// and does not filter by material.
GvCadItem* GvCadItemMaker::makeArrowField_Disp(GvCAD2dApp* doc, int state, QString name)
{
    // 1. Stress states.
    femStates* states = statesOf(doc, StressStates, state);
    if (!states)
        return nullptr;
    const femState* stt = states->at(state);
    const femdb* mesh = states->getDb();
    if (!mesh)
        return nullptr;
    const int nodes = std::min(stt->getNumofNode(), mesh->countOfNode());
    // 2. Nodal loads only where the state holds them for every node.
    const bool loads = name == nodalLoad;
    // The loop runs to at most getNumofNode(), so this size check keeps at(i) within both load
    // lists.
    if (loads && (stt->getNodeFx().size() < stt->getNumofNode() || stt->getNodeFy().size() < stt->getNumofNode()))
        return nullptr;
    // Stays -1 for loads, which never read a node variable; the step displacement uses 0 and 1,
    // the total one 3 and 4.
    int ivx = -1;
    if (name == displacementStep)
        ivx = 0;
    else if (name == displacement)
        ivx = 3;
    else if (!loads)
        return nullptr;
    // 3. One vector per node.
    QList<QPointF> points;
    QList<double> vx, vy;
    for (int i = 0; i < nodes; ++i) {
        points.append(QPointF(mesh->get1x(i), mesh->get1y(i)));
        vx.append(loads ? stt->getNodeFx().at(i) : stt->get1NodeValue(i, ivx));
        vy.append(loads ? stt->getNodeFy().at(i) : stt->get1NodeValue(i, ivx + 1));
    }
    // 4. Loads end at their nodes.
    auto* field = new GvCadItem32_ArrowField;
    field->set(points, vx, vy, loads ? 1 : 0);
    field->make();
    return field;
}

GvCadItem* GvCadItemMaker::makeArrowField_s1s2(GvCAD2dApp* doc, int state, QString name)
{
    // 1. Stress states holding the principal stresses.
    femStates* states = statesOf(doc, StressStates, state);
    if (!states)
        return nullptr;
    const int is1 = states->findEleVarIndex(QStringLiteral("大主应力(KPa)"), 0);
    const int is3 = states->findEleVarIndex(QStringLiteral("小主应力(KPa)"), 0);
    const int ia = states->findEleVarIndex(QStringLiteral("主应力角(度)"), 0);
    const femState* stt = states->at(state);
    const femdb* mesh = states->getDb();
    // The major stress and the angle are required. The minor stress may be missing and is then
    // drawn as 0.
    if (is1 < 0 || ia < 0 || !mesh)
        return nullptr;
    // 2. The item, one kind hidden where asked.
    auto* item = new GvCadItem40_mainStress;
    if (name == principalTension)
        item->setDrawCompression(false);
    else if (name == principalCompression)
        item->setDrawTension(false);
    // 3. One symbol per plane element of the step, at its centre entry.
    const GvMaterials* mats = doc->getMaterials();
    const int centreEntry = 4;
    // Element indices must be valid for the state's load step, the mesh and the state's results
    // alike, hence the smallest of the three counts.
    const int count = std::min({mesh->countOfEleAtloadid(stt->getLoadId()), mesh->countOfEle(), stt->getNumofEle()});
    for (int i = 0; i < count; ++i) {
        if (!gvmaker::materialShown(states, mats, StressStates, state, mesh->getEleMatid(i)))
            continue;
        if (!planeCornerType(mesh->getEleType(i)) || mesh->getNNode(i) < 3 || !stt->elehaveEleIv(is1, i))
            continue;
        // The test is the same for every element: a state with fewer than five entries per element
        // leaves the item without symbols.
        if (centreEntry >= stt->getNumofPointofEle())
            continue;
        double c[3] = {};
        mesh->getEleCen(i, c);
        const double s3 = is3 >= 0 ? stt->get1EleValueByIeIpIv(i, centreEntry, is3) : 0;
        // The point is passed in scene coordinates, so y changes sign here, unlike the arrow
        // fields, which receive mesh points.
        item->addStress(QPointF(c[0], -c[1]), stt->get1EleValueByIeIpIv(i, centreEntry, is1), s3,
                        stt->get1EleValueByIeIpIv(i, centreEntry, ia));
    }
    // 4. Built.
    item->make();
    // An item without symbols is still returned, so drawArrowField adds it and its title.
    return item;
}
