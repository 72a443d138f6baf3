#include "gvmesher.h"

#include "femconst.h"
#include "femdb.h"
#include "gvgmshengine.h"
#include "gvmesherinternal.h"
#include "gvmeshzones.h"
#include "nggeofiledata.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <vector>

using gvmesher::fail;

namespace {

std::atomic<GvMeshEngine*> installedEngine{nullptr};

// Elements ready for the mesh, nodes numbered as the engine's.
struct Elements
{
    std::vector<int> nodes;   // 4 slots per element, -1 beyond its nodes
    std::vector<int> types;
    std::vector<int> mats;
    std::vector<int> stages;

    void add(int type, int mat, int stage, int a, int b, int c = -1, int d = -1)
    {
        nodes.insert(nodes.end(), {a, b, c, d});
        types.push_back(type);
        mats.push_back(mat);
        stages.push_back(std::max(stage, 0));
    }
};

// Twice the signed area of the triangle a, b, c: > 0 anticlockwise.
double cross(const double* xy, int a, int b, int c)
{
    return (xy[2 * b] - xy[2 * a]) * (xy[2 * c + 1] - xy[2 * a + 1])
           - (xy[2 * b + 1] - xy[2 * a + 1]) * (xy[2 * c] - xy[2 * a]);
}

double squaredLength(const double* xy, int a, int b)
{
    const double dx = xy[2 * b] - xy[2 * a], dy = xy[2 * b + 1] - xy[2 * a + 1];
    return dx * dx + dy * dy;
}

// A corner turns left clearly: not flat or folded within rounding.
bool leftTurn(const double* xy, int prev, int at, int next)
{
    const double c = cross(xy, at, next, prev);
    return c > 1e-12 * std::max(squaredLength(xy, at, next), squaredLength(xy, at, prev));
}

// Adds a cell anticlockwise: a triangle turned round where needed, a
// quadrilateral likewise, or cut into two triangles at a corner that is
// not convex. False for a cell without area.
bool addCell(Elements& out, const double* xy, const int* n, int mat, int stage)
{
    if (n[3] < 0) {
        int t[3] = {n[0], n[1], n[2]};
        if (cross(xy, t[0], t[1], t[2]) < 0)
            std::swap(t[1], t[2]);
        if (!leftTurn(xy, t[2], t[0], t[1]) || !leftTurn(xy, t[0], t[1], t[2]) || !leftTurn(xy, t[1], t[2], t[0]))
            return false;
        out.add(femConst::Tri3, mat, stage, t[0], t[1], t[2]);
        return true;
    }
    int q[4] = {n[0], n[1], n[2], n[3]};
    if (cross(xy, q[0], q[1], q[2]) + cross(xy, q[0], q[2], q[3]) < 0)
        std::swap(q[1], q[3]);
    int notConvex = -1;
    for (int k = 0; k < 4 && notConvex < 0; ++k)
        if (!leftTurn(xy, q[(k + 3) % 4], q[k], q[(k + 1) % 4]))
            notConvex = k;
    if (notConvex < 0) {
        out.add(femConst::Quad4, mat, stage, q[0], q[1], q[2], q[3]);
        return true;
    }
    // The diagonal from the corner that is not convex lies inside.
    const int k = notConvex;
    const int a = q[k], b = q[(k + 1) % 4], c = q[(k + 2) % 4], d = q[(k + 3) % 4];
    for (const auto& t : {std::array{a, b, c}, std::array{a, c, d}})
        if (!leftTurn(xy, t[2], t[0], t[1]) || !leftTurn(xy, t[0], t[1], t[2]) || !leftTurn(xy, t[1], t[2], t[0]))
            return false;
    out.add(femConst::Tri3, mat, stage, a, b, c);
    out.add(femConst::Tri3, mat, stage, a, c, d);
    return true;
}

} // namespace

GvMeshEngine* GvMesher::setEngine(GvMeshEngine* engine)
{
    return installedEngine.exchange(engine);
}

int GvMesher::meshByNG(const GvMeshZones* zones, const QByteArray& meshAnswer, femdb* mesh, QString* message)
{
    // 1. Input: a zone description with zones, a plane mesh with four node
    // slots, a readable geometry.
    if (!zones || !mesh || mesh->getMaxNumofNodeof1ele() < 4)
        return fail(message, NoInput, QStringLiteral("没有区域数据或网格对象"));
    if (zones->count() == 0)
        return fail(message, NoZones, QStringLiteral("没有网格区域"));
    for (int k = 0; k < int(zones->stages.size()); ++k)
        if (zones->stages.at(k) > femdb::maxLoadid)
            return fail(message, BadStage,
                        QStringLiteral("第%1个区域(材料%2)的加载步%3超过上限%4")
                            .arg(k + 1)
                            .arg(k < zones->matNames.size() ? zones->matNames.at(k) : QString())
                            .arg(zones->stages.at(k))
                            .arg(femdb::maxLoadid));
    NgGeoFileData geo;
    if (!geo.fromByteArray(meshAnswer) && !meshAnswer.isEmpty())
        return fail(message, BadGeometry, QStringLiteral("网格几何数据无效(数据已损坏)"));

    // 2. Plane surfaces, meshed by the engine.
    GvPlaneGeometry plane;
    if (const int rc = planeGeometry(*zones, geo, plane, message); rc != Ok)
        return rc;
    GvMeshEngine* engine = installedEngine.load();
    GvGmshEngine gmshEngine;
    if (!engine)
        engine = &gmshEngine;
    GvPlaneMesh raw;
    QString why;
    if (engine->mesh(plane, raw, &why) != 0)
        return fail(message, EngineFailed, QStringLiteral("网格生成失败(%1)").arg(why));

    // 3. Plane elements with their domain's material and stage, then beams
    // along the beam lines that have a material.
    const int N = int(raw.xy.size() / 2);
    const int S = int(plane.surfaces.size());
    const auto badMesh = [message](const QString& why) {
        return fail(message, BadMesh, QStringLiteral("生成的网格无效(%1)").arg(why));
    };
    if (raw.cells.size() != 4 * raw.cellSurface.size() || raw.edges.size() != 2 * raw.edgeCurve.size())
        return badMesh(QStringLiteral("单元表长度不符"));
    for (double v : raw.xy)
        if (!std::isfinite(v))
            return badMesh(QStringLiteral("节点坐标无效"));
    const auto nodeOk = [N](int i) { return i >= 0 && i < N; };
    Elements el;
    el.types.reserve(raw.cellSurface.size());
    for (size_t c = 0; c < raw.cellSurface.size(); ++c) {
        const int* n = raw.cells.data() + 4 * c;
        const int s = raw.cellSurface[c];
        if (s < 0 || s >= S || !nodeOk(n[0]) || !nodeOk(n[1]) || !nodeOk(n[2]) || (n[3] != -1 && !nodeOk(n[3])))
            return badMesh(QStringLiteral("单元节点或区域超出范围"));
        const int entry = geo.records4.at(plane.surfaces[s].domain - 1)[0];
        if (!addCell(el, raw.xy.data(), n, zones->matIds.at(entry), zones->stages.at(entry)))
            return badMesh(QStringLiteral("单元面积为零"));
    }
    for (size_t e = 0; e < raw.edgeCurve.size(); ++e) {
        const int c = raw.edgeCurve[e];
        const int a = raw.edges[2 * e], b = raw.edges[2 * e + 1];
        if (c < 0 || c >= int(plane.curves.size()) || !nodeOk(a) || !nodeOk(b) || a == b)
            return badMesh(QStringLiteral("线单元节点或线超出范围"));
        const int line = geo.records5.at(plane.curves[c].segment)[4];
        if (line == 0)
            continue;
        const int entry = geo.records4.at(line - 1)[0];
        if (zones->kinds.at(entry) == GvMeshZones::BeamLine && zones->matIds.at(entry) >= 0)
            el.add(femConst::Beam2, zones->matIds.at(entry), zones->stages.at(entry), a, b);
    }

    // 4. The mesh: the nodes the elements use, in the engine's order, then
    // the elements; sorted by stage with its outer faces.
    std::vector<int> number(N, -1);
    for (int i : el.nodes)
        if (i >= 0)
            number[i] = 0;
    mesh->clear();
    int used = 0;
    for (int i = 0; i < N; ++i) {
        if (number[i] < 0)
            continue;
        number[i] = used++;
        mesh->AddXYZ(raw.xy.data() + 2 * i);
    }
    for (size_t e = 0; e < el.types.size(); ++e) {
        int nodes[4];
        for (int k = 0; k < 4; ++k) {
            const int i = el.nodes[4 * e + k];
            nodes[k] = i >= 0 ? number[i] : -1;
        }
        mesh->AddEle(el.types[e], el.mats[e], el.stages[e], nodes);
    }
    mesh->setGeoData(geo);
    mesh->setMeshZones(*zones);
    mesh->sortbyloadid();
    return Ok;
}
