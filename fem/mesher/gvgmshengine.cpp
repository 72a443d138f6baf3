#include "gvgmshengine.h"

#include "gvmeshsizer.h"

#include <gmsh.h>

#include <QElapsedTimer>
#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_set>

GvMeshEngine::~GvMeshEngine() = default;

namespace {

std::atomic<double> meshSeconds{0};

std::mutex& gmshLock()
{
    static std::mutex m;
    return m;
}

void setOptions(bool quads)
{
    using gmsh::option::setNumber;
    setNumber("General.Terminal", 0);
    setNumber("General.Verbosity", 1);        // errors only
    // Errors are logged, never thrown: an exception out of gmsh's parallel
    // meshing loop would end the process. A failed step shows in the mesh,
    // which is checked afterwards.
    setNumber("General.AbortOnError", 0);
    setNumber("General.NumThreads", 1);
    setNumber("Mesh.MaxNumThreads2D", 1);
    setNumber("Geometry.AutoCoherence", 0);   // the points are distinct already
    setNumber("Mesh.ElementOrder", 1);
    setNumber("Mesh.Algorithm", GvGmshEngine::frontalDelaunay);
    setNumber("Mesh.RecombineAll", quads ? 1 : 0);
    setNumber("Mesh.RecombinationAlgorithm", GvGmshEngine::simpleRecombination);
    setNumber("Mesh.SubdivisionAlgorithm", quads ? GvGmshEngine::allQuadrilaterals : 0);
    setNumber("Mesh.Smoothing", 1);
    setNumber("Mesh.MeshSizeFromPoints", 0);   // sizes come from the callback alone
    setNumber("Mesh.MeshSizeExtendFromBoundary", 0);
    setNumber("Mesh.MeshSizeFromCurvature", 0);
    setNumber("Mesh.MeshSizeMin", 0);
    setNumber("Mesh.MeshSizeMax", 1e22);
    setNumber("Mesh.MeshSizeFactor", 1);
}

QString lastError(const char* fallback)
{
    std::string e;
    try {
        gmsh::logger::getLastError(e);
    } catch (...) {
    }
    return e.empty() ? QString::fromLatin1(fallback) : QString::fromStdString(e);
}

// Nodes, cells per surface and edges per curve out of gmsh's mesh. False
// for a plane element other than 3-node triangles and 4-node quadrilaterals.
bool extract(const GvPlaneGeometry& g, GvPlaneMesh& out, QString* why)
{
    std::vector<std::size_t> nodeTags;
    std::vector<double> coord, parametric;
    gmsh::model::mesh::getNodes(nodeTags, coord, parametric, -1, -1, false, false);
    std::size_t maxTag = 0;
    for (std::size_t t : nodeTags)
        maxTag = std::max(maxTag, t);
    std::vector<int> index(maxTag + 1, -1);
    out.xy.resize(2 * nodeTags.size());
    for (size_t i = 0; i < nodeTags.size(); ++i) {
        index[nodeTags[i]] = int(i);
        out.xy[2 * i] = coord[3 * i];
        out.xy[2 * i + 1] = coord[3 * i + 1];
    }
    const auto node = [&](std::size_t tag) { return tag <= maxTag ? index[tag] : -1; };

    std::vector<int> types;
    std::vector<std::vector<std::size_t>> tags, nodes;
    for (size_t s = 0; s < g.surfaces.size(); ++s) {
        gmsh::model::mesh::getElements(types, tags, nodes, 2, int(s) + 1);
        for (size_t t = 0; t < types.size(); ++t) {
            const int n = types[t] == 2 ? 3 : types[t] == 3 ? 4 : 0;   // gmsh's 3-node triangle, 4-node quadrangle
            if (n == 0) {
                if (why)
                    *why = QStringLiteral("gmsh element type %1").arg(types[t]);
                return false;
            }
            const size_t count = tags[t].size();
            for (size_t e = 0; e < count; ++e) {
                for (int k = 0; k < 4; ++k)
                    out.cells.push_back(k < n ? node(nodes[t][e * n + k]) : -1);
                out.cellSurface.push_back(int(s));
            }
        }
    }
    for (size_t c = 0; c < g.curves.size(); ++c) {
        gmsh::model::mesh::getElements(types, tags, nodes, 1, int(c) + 1);
        for (size_t t = 0; t < types.size(); ++t) {
            if (types[t] != 1)   // gmsh's 2-node line
                continue;
            for (size_t e = 0; e < tags[t].size(); ++e) {
                out.edges.push_back(node(nodes[t][2 * e]));
                out.edges.push_back(node(nodes[t][2 * e + 1]));
                out.edgeCurve.push_back(int(c));
            }
        }
    }
    return true;
}

// What gmsh logs as an error without stopping (a failed recovery of a
// curve, a failed surface) shows here: every surface's cells fill its area,
// every curve is covered by edges that are sides of the cells.
bool verify(const GvPlaneGeometry& g, const GvPlaneMesh& m, QString* why)
{
    const auto fail = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    const auto at = [&m](int node, int d) { return m.xy[2 * size_t(node) + d]; };
    const auto key = [](int a, int b) { return (std::uint64_t(std::min(a, b)) << 32) | std::uint32_t(std::max(a, b)); };
    std::vector<double> area(g.surfaces.size(), 0);
    std::unordered_set<std::uint64_t> sides;
    sides.reserve(m.cells.size());
    for (size_t c = 0; c < m.cellSurface.size(); ++c) {
        const int* n = m.cells.data() + 4 * c;
        const int count = n[3] < 0 ? 3 : 4;
        for (int k = 0; k < count; ++k) {
            if (n[k] < 0)
                return fail(QStringLiteral("cell %1 without node").arg(c));
            const int j = n[(k + 1) % count];
            area[m.cellSurface[c]] += (at(n[k], 0) * at(j, 1) - at(j, 0) * at(n[k], 1)) / 2;
            sides.insert(key(n[k], j));
        }
    }
    for (size_t s = 0; s < g.surfaces.size(); ++s)
        if (!(std::fabs(std::fabs(area[s]) - g.surfaces[s].area) <= 1e-9 * g.surfaces[s].area))
            return fail(QStringLiteral("surface %1 not filled").arg(s + 1));
    std::vector<double> covered(g.curves.size(), 0);
    for (size_t e = 0; e < m.edgeCurve.size(); ++e) {
        const int a = m.edges[2 * e], b = m.edges[2 * e + 1];
        if (a < 0 || b < 0 || !sides.count(key(a, b)))
            return fail(QStringLiteral("curve %1 not followed").arg(m.edgeCurve[e] + 1));
        covered[m.edgeCurve[e]] += std::hypot(at(b, 0) - at(a, 0), at(b, 1) - at(a, 1));
    }
    for (size_t c = 0; c < g.curves.size(); ++c) {
        const GvPlaneGeometry::Point& p = g.points[g.curves[c].p1];
        const GvPlaneGeometry::Point& q = g.points[g.curves[c].p2];
        const double length = std::hypot(q.x - p.x, q.y - p.y);
        if (!(std::fabs(covered[c] - length) <= 1e-9 * length))
            return fail(QStringLiteral("curve %1 not covered").arg(c + 1));
    }
    return true;
}

} // namespace

int GvGmshEngine::mesh(const GvPlaneGeometry& geometry, GvPlaneMesh& out, QString* why)
{
    std::lock_guard<std::mutex> guard(gmshLock());
    static const bool initialised = [] {
        // gmsh sets the process's numeric locale to "C"; the rest of the
        // program keeps its own.
        const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
        gmsh::initialize(0, nullptr, false);   // no configuration files of the user
        std::setlocale(LC_NUMERIC, numeric.c_str());
        return true;
    }();
    Q_UNUSED(initialised);
    out.clear();
    int rc = 0;
    try {
        // 1. A fresh model with the geometry.
        setOptions(geometry.quads);
        gmsh::clear();
        gmsh::model::add("mesh");
        addGeometry(geometry);
        // 2. Sizes from the sizer, doubled where the split into
        // quadrilaterals halves them; the mesh of the curves, then of the
        // surfaces.
        const GvMeshSizer sizer(geometry);
        const double scale = geometry.quads ? 2 : 1;
        gmsh::model::mesh::setSizeCallback([&sizer, scale](int dim, int tag, double x, double y, double) {
            return scale * sizer.size(dim, tag - 1, x, y);
        });
        QElapsedTimer clock;
        clock.start();
        gmsh::model::mesh::generate(2);
        meshSeconds = clock.nsecsElapsed() * 1e-9;
        // 3. The mesh out, checked.
        if (!extract(geometry, out, why) || !verify(geometry, out, why))
            rc = -1;
    } catch (...) {
        if (why)
            *why = lastError("gmsh failed");
        rc = -1;
    }
    // 4. Nothing of this call left in gmsh.
    try {
        gmsh::model::mesh::removeSizeCallback();   // it refers to this call's sizer
        gmsh::clear();   // the model's memory goes now, not with the next call
    } catch (...) {
    }
    if (rc != 0)
        out.clear();
    return rc;
}

void GvGmshEngine::addGeometry(const GvPlaneGeometry& g, double pointScale)
{
    namespace geo = gmsh::model::geo;
    for (size_t i = 0; i < g.points.size(); ++i) {
        const GvPlaneGeometry::Point& p = g.points[i];
        geo::addPoint(p.x, p.y, 0, pointScale * p.size, int(i) + 1);
    }
    for (size_t c = 0; c < g.curves.size(); ++c)
        geo::addLine(g.curves[c].p1 + 1, g.curves[c].p2 + 1, int(c) + 1);
    int loopTag = 0;
    for (size_t s = 0; s < g.surfaces.size(); ++s) {
        std::vector<int> wires;
        for (const std::vector<int>& loop : g.surfaces[s].loops)
            wires.push_back(geo::addCurveLoop(loop, ++loopTag));
        geo::addPlaneSurface(wires, int(s) + 1);
    }
    geo::synchronize();
    for (size_t s = 0; s < g.surfaces.size(); ++s) {
        const std::vector<int>& inside = g.surfaces[s].embedded;
        if (inside.empty())
            continue;
        std::vector<int> tags;
        tags.reserve(inside.size());
        for (int c : inside)
            tags.push_back(c + 1);
        gmsh::model::mesh::embed(1, tags, 2, int(s) + 1);
    }
}

double GvGmshEngine::lastMeshSeconds()
{
    return meshSeconds;
}
