// Mesh front end: the zone description sent to the mesh service, the mesh
// rebuilt from its answer, hinge elements between beams, and the measuring
// points of the drawing.
#include "gvcad2dapp.h"

#include "femconst.h"
#include "femdb.h"
#include "femstates.h"
#include "geotools.h"
#include "gvcaditem.h"
#include "gvcaditems.h"
#include "gvmaterials.h"
#include "gvmesher.h"
#include "gvmeshzones.h"
#include "gvmodeldata.h"
#include "propertydata.h"

#include <cmath>

namespace {

const int beamLineType = 16;
const int meshLineType = 17;
const int hingeType = 39;
const int measuringPointType = 95;
// Seepage leaves out the beam lines of type 16 and takes in types 70 and 71; mesh lines of type 17
// belong to both descriptions.
const QList<int> meshZoneTypes{9, 10, 11, 50, 16, 17};
const QList<int> seepZoneTypes{9, 10, 11, 50, 17, 70, 71};

// Shared by every document in the program; while it is null, mesh_dataFromServer falls back on
// defaultMesher.
GvCAD2dApp::MeshFunction mesher = nullptr;   // a test's stand-in

// The mesher library's entry.
GvCAD2dApp::MeshFunction defaultMesher()
{
    return &GvMesher::meshByNG;
}

// A property read as a number: `absent` when the sheet lacks it, 0 when it
// holds no number.
double realProperty(GvCadItem* item, const QString& name, double absent)
{
    // The two failures are kept apart on purpose: a missing size factor reads as the default 10 in
    // getZones, while one that holds text reads as 0 and is then refused by zoneDataBytes.
    const PropertyData* sheet = item->GetProperty();
    if (!sheet || !sheet->hasPropertyName(name))
        return absent;
    bool ok = false;
    const double v = sheet->GetValue(name, QVariant()).toDouble(&ok);
    return ok ? v : 0;
}

int intProperty(GvCadItem* item, const QString& name)
{
    // Unlike realProperty, a missing value and an unreadable one both give 0, so an item without a
    // load step counts as step 0.
    const PropertyData* sheet = item->GetProperty();
    if (!sheet)
        return 0;
    bool ok = false;
    const int v = sheet->GetValue(name, 0).toInt(&ok);
    return ok ? v : 0;
}

QString textProperty(GvCadItem* item, const QString& name)
{
    const PropertyData* sheet = item->GetProperty();
    return sheet ? sheet->GetValue(name, QString()).toString() : QString();
}

} // namespace

QString GvCAD2dApp::itemLabel(GvCadItem* item)
{
    QString label = GvCadItems::typeName(item->GetType());
    const QString name = textProperty(item, QStringLiteral("名称"));
    if (!name.isEmpty())
        label += QLatin1Char('"') + name + QLatin1Char('"');
    // The first point tells apart items of one type that share a name or have none. A label reads
    // as the type, then "name" in quotes, then (x,y), with absent parts left out.
    const QList<QPointF> points = item->GetCoor(true);
    if (!points.isEmpty())
        label += QStringLiteral("(%1,%2)").arg(points.first().x()).arg(points.first().y());
    return label;
}

// --- zone description ---------------------------------------------------------

void GvCAD2dApp::getZones(GvMeshZones* zones)
{
    getZones(QList<int>(meshZoneTypes), zones);
}

void GvCAD2dApp::getZones(QList<int> types, GvMeshZones* zones)
{
    getZones(GvItems(types), zones);
}

void GvCAD2dApp::getZones(QList<GvCadItem*> items, GvMeshZones* zones)
{
    // itemTypes is emptied beside Clear so that it stays as long as the other lists, which are all
    // filled together below.
    zones->Clear();
    zones->itemTypes.clear();
    GvMaterials* materials = data->materials.get();
    // Each item adds exactly one entry to every list, so index k means the same item throughout.
    // zoneDataBytes relies on this to name items.at(k) in its messages, and zonesRepair to look up
    // a zone's type and material.
    for (GvCadItem* item : std::as_const(items)) {
        const int type = item->GetType();
        // Lines enclose nothing: their points keep the drawn order, stay open and get area 0.
        const bool line = type == beamLineType || type == meshLineType;
        QVector<QPointF> outline = item->GetCoor(true);
        double area = 0;
        if (!line) {
            const double signedArea = geotools::PolygonArea(&outline);
            if (signedArea < 0)
                geotools::reverseVector(&outline);
            // End points within 0.0001 of each other count as closed already; a wider gap gets the
            // first point repeated at the end.
            if (outline.size() > 0 && QLineF(outline.first(), outline.last()).length() > 0.0001)
                outline.append(outline.first());
            area = std::fabs(signedArea);
        }
        // A mesh line has no material: it gets an empty name here and id -1 below, without asking
        // the table. A beam line is looked up like a zone.
        const QString material = type == meshLineType ? QString() : textProperty(item, QStringLiteral("材料名"));
        zones->outlines.append(outline);
        zones->areas.append(area);
        zones->sizeFactors.append(realProperty(item, QStringLiteral("单元尺寸系数"), 10));
        zones->stages.append(intProperty(item, QStringLiteral("加载步")));
        zones->matIds.append(type == meshLineType ? -1 : materials->getMatId(material));
        zones->matNames.append(material);
        zones->kinds.append(type == beamLineType ? GvMeshZones::BeamLine
                            : type == meshLineType ? GvMeshZones::MeshLine
                                                   : GvMeshZones::Zone);
        zones->itemTypes.append(type);
    }
}

bool GvCAD2dApp::zoneDataBytes(const QList<int>& types, double size, int option, bool seepage,
                               QByteArray& bytes)
{
    // The items are kept beside the description so that a refused entry can be named to the user.
    // On any refusal the caller's bytes stay as they were.
    const QList<GvCadItem*> items = GvItems(types);
    GvMeshZones zones;
    getZones(items, &zones);
    if (zones.count() == 0)
        return false;
    // A size that is no positive number would refine without end.
    if (!(size > 0) || !std::isfinite(size)) {
        info_Scroll(QStringLiteral("网格:参考单元尺寸%1无效,须为大于0的数").arg(size));
        return false;
    }
    for (int k = 0; k < zones.count(); ++k) {
        const double factor = zones.sizeFactors.at(k);
        if (!(factor > 0) || !std::isfinite(factor)) {
            info_Scroll(QStringLiteral("网格:%1的单元尺寸系数%2无效,须为大于0的数")
                            .arg(itemLabel(items.at(k)))
                            .arg(factor));
            return false;
        }
        // Every stage up to the largest is built and solved in turn.
        if (zones.stages.at(k) > femdb::maxLoadid) {
            info_Scroll(QStringLiteral("网格:%1的加载步%2超过上限%3")
                            .arg(itemLabel(items.at(k)))
                            .arg(zones.stages.at(k))
                            .arg(femdb::maxLoadid));
            return false;
        }
    }
    if (seepage) {
        // Zones that take no part in seepage are meshed as holes.
        GvMaterials* materials = data->materials.get();
        for (int k = 0; k < zones.count(); ++k) {
            const int id = zones.matIds.at(k);
            // A name the table does not know is cleared too, so that name and id agree on there
            // being no material.
            if (id < 0) {
                zones.matNames[k].clear();
                continue;
            }
            // The zeros matter: if the call fills nothing in, the zone counts as impermeable. One
            // zero among kx and ky is enough, so kx = 1e-5 with ky = 0 still makes a hole; kz and
            // mu are not looked at.
            double kx = 0, ky = 0, kz = 0, mu = 0;
            materials->getSeepkxkykzmu(-1, id, kx, ky, kz, mu);
            if (kx == 0 || ky == 0) {
                zones.matNames[k].clear();
                zones.matIds[k] = -1;
            }
        }
    }
    zones.refSize = size;
    zones.triangleOnly = option;
    // Packed last, since size, option and the cleared materials must already be in the
    // description.
    bytes = zones.toByteArray();
    return true;
}

bool GvCAD2dApp::mesh_getZoneData(double size, int option, QByteArray& bytes)
{
    return zoneDataBytes(meshZoneTypes, size, option, false, bytes);
}

bool GvCAD2dApp::mesh_getZoneDataforSeep(double size, int option, QByteArray& bytes)
{
    return zoneDataBytes(seepZoneTypes, size, option, true, bytes);
}

// --- the mesh from the service's answer ---------------------------------------------

GvCAD2dApp::MeshFunction GvCAD2dApp::setMesher(MeshFunction function)
{
    // The previous function is returned so that a caller can put it back afterwards; passing null
    // restores the library's mesher.
    const MeshFunction old = mesher;
    mesher = function;
    return old;
}

bool GvCAD2dApp::mesh_dataFromServer(QByteArray zoneBytes, QByteArray meshAnswer)
{
    // 1. The zones the answer was made for.
    GvMeshZones zones;
    // The zones come from the bytes and not from the drawing, which may have been edited since
    // they were sent.
    zones.fromByteArray(zoneBytes);

    // 2. Meshed into a mesh of its own: a failure leaves the model's mesh
    // and its results as they were.
    const MeshFunction meshBy = mesher ? mesher : defaultMesher();
    if (!meshBy) {
        info_Scroll(QStringLiteral("mesh:没有网格剖分程序,网格未改变"));
        return false;
    }
    femdb fresh(2, 4, 2);
    QString why;
    // Zero is the only success. On failure the mesher's own reason is shown, or the status number
    // when it gave none.
    const int status = meshBy(&zones, meshAnswer, &fresh, &why);
    if (status != 0) {
        info_Scroll(QStringLiteral("mesh:网格剖分失败(%1),网格未改变").arg(why.isEmpty() ? QString::number(status) : why));
        return false;
    }
    info_Scroll(QStringLiteral("mesh:单元数=%1,节点数=%2,边界数=%3,最大加载号=%4")
                    .arg(fresh.countOfEle())
                    .arg(fresh.countOfNode())
                    .arg(fresh.countOfOutface())
                    .arg(fresh.getMaxloadid()));

    // 3. What the mesh keeps: its zones, unit thickness, the material names.
    fresh.setXdata(0, zoneBytes);
    fresh.makeNodeThick_1();
    fresh.saveMatNames(data->materials->getMatNames());
    // Hinges are added while the mesh is still separate, so the model receives it complete. The
    // element count reported above was taken before and does not include them.
    mechanics_makeJiaoEle(&fresh);

    // 4. The new mesh in place; results of the old one go with it.
    *data->mesh = fresh;
    // Stored states belong to the nodes and elements of the replaced mesh and would not match the
    // new numbering.
    data->seepStates->clear();
    data->stressStates->clear();
    meshVisible = true;
    viewport()->update();
    return true;
}

void GvCAD2dApp::mechanics_makeJiaoEle(femdb* mesh)
{
    bool added = false;
    for (GvCadItem* item : GvItems(hingeType)) {
        // 1. Both ends on mesh nodes.
        const QList<QPointF> points = item->GetCoor(true);
        if (points.size() < 2)
            continue;
        // A hinge joins existing nodes and creates none, so an item with an end off the mesh is
        // passed over without a message.
        const int a = mesh->findNodeId(points.at(0).x(), points.at(0).y(), -1);
        const int b = mesh->findNodeId(points.at(1).x(), points.at(1).y(), -1);
        if (a < 0 || b < 0)
            continue;
        // 2. The beams at either end.
        int step = intProperty(item, QStringLiteral("加载步"));
        int matA = 0, stepA = 0, stepB = 0;
        bool foundA = false, foundB = false;
        int nodes[femdb::eleNodeRoom] = {};
        // The scan ends as soon as both ends have a beam. The material comes from the beam at the
        // first end; the second end contributes only its step.
        for (int e = 0; e < mesh->countOfEle() && !(foundA && foundB); ++e) {
            if (mesh->getEleType(e) != femConst::Beam2)
                continue;
            mesh->getNEP(e, nodes);
            if (nodes[0] == a || nodes[1] == a) {
                matA = mesh->getEleMatid(e);
                stepA = mesh->getEleLoadid(e);
                foundA = true;
            }
            if (nodes[0] == b || nodes[1] == b) {
                stepB = mesh->getEleLoadid(e);
                foundB = true;
            }
        }
        if (!foundA || !foundB)
            continue;
        // 3. The hinge exists once both beams and the hinge's own step do.
        step = std::max({step, stepA, stepB});
        // Hinge items are not among the meshed types, so zoneDataBytes has not tested their step
        // against the limit.
        if (step > femdb::maxLoadid) {
            info_Scroll(QStringLiteral("网格:%1的加载步%2超过上限%3,未加入铰单元")
                            .arg(itemLabel(item))
                            .arg(step)
                            .arg(femdb::maxLoadid));
            continue;
        }
        const int ends[2] = {a, b};
        // AddEle stands first because || stops at a true left side: with added in front, every
        // hinge after the first success would be skipped.
        added = mesh->AddEle(femConst::BeamHinge, matA, step, ends) || added;
    }
    // Every stage stays a prefix of the nodes and elements.
    if (added)
        mesh->sortbyloadid();
}

void GvCAD2dApp::getPointPositions(QList<QPointF>& positions, QStringList& names)
{
    // Both lists are filled in step, so an item without points is left out of each. A sheet
    // lacking the name gives "0", while a name that is present but empty stays empty.
    positions.clear();
    names.clear();
    for (GvCadItem* item : GvItems(measuringPointType)) {
        const QList<QPointF> points = item->GetCoor(true);
        if (points.isEmpty())
            continue;
        positions.append(points.first());
        const PropertyData* sheet = item->GetProperty();
        names.append(sheet && sheet->hasPropertyName(QStringLiteral("名称"))
                         ? sheet->GetValue(QStringLiteral("名称"), QString()).toString()
                         : QStringLiteral("0"));
    }
}
