// The mesher on a dam section of five zones (foundation, upstream shell,
// core, downstream shell and a cut-off wall overlapping the foundation) with
// a beam line and a mesh line, at about 1e3, 1e4 and 1e5 elements, in
// triangles and in quadrilaterals. Prints the element count, the smallest
// (and, for quadrilaterals, largest) corner angle, the time of the whole
// call, gmsh's own meshing time (generate) within that call, and bare gmsh
// on the same plane geometry: the same points, curves, surfaces and
// embedded lines put into gmsh as the engine puts them, but sized at the
// points instead of by the mesher's grading, meshed and read out (its
// element count beside ours). Ratios of the whole
// call to gmsh's generate and to bare gmsh; the least of three runs each.
#include "femconst.h"
#include "femdb.h"
#include "geotools.h"
#include "gvgmshengine.h"
#include "gvmeshengine.h"
#include "gvmesher.h"
#include "gvmesherserversafe.h"
#include "gvmeshzones.h"
#include "nggeofiledata.h"

#include <QElapsedTimer>

#include <gmsh.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

using Outline = QVector<QPointF>;

GvMeshZones damSection(double refSize, bool triangles)
{
    GvMeshZones z;
    z.refSize = refSize;
    z.triangleOnly = triangles ? 2 : 0;
    const auto add = [&z](const Outline& o, int kind, int mat) {
        z.outlines << o;
        z.areas << (kind == GvMeshZones::Zone ? std::fabs(geotools::PolygonArea(&o)) : 0);
        z.sizeFactors << (kind == GvMeshZones::BeamLine ? 0.5 : 1);
        z.stages << 0;
        z.matIds << mat;
        z.matNames << (mat >= 0 ? QStringLiteral("m%1").arg(mat) : QString());
        z.kinds << kind;
    };
    const auto closed = [](Outline o) {
        o << o.first();
        return o;
    };
    add(closed({{-60, -30}, {180, -30}, {180, 0}, {-60, 0}}), GvMeshZones::Zone, 0);    // foundation
    add(closed({{0, 0}, {48, 0}, {58, 30}, {55, 30}}), GvMeshZones::Zone, 1);           // upstream shell
    add(closed({{48, 0}, {72, 0}, {62, 30}, {58, 30}}), GvMeshZones::Zone, 2);          // core
    add(closed({{72, 0}, {120, 0}, {65, 30}, {62, 30}}), GvMeshZones::Zone, 1);         // downstream shell
    add(closed({{58, -20}, {62, -20}, {62, 0}, {58, 0}}), GvMeshZones::Zone, 3);        // cut-off wall
    add({{70, 10}, {100, 10}}, GvMeshZones::BeamLine, 4);                               // reinforcement
    add({{-50, -10}, {170, -10}}, GvMeshZones::MeshLine, -1);                           // mesh line
    return z;
}

// Smallest and largest corner angle of the plane elements (degrees).
std::pair<double, double> angles(const femdb& db)
{
    double lo = 180, hi = 0;
    for (int e = 0; e < db.countOfEle(); ++e) {
        if (db.getEleType(e) == femConst::Beam2)
            continue;
        const int n = db.getNNode(e);
        double c[8];
        db.getEleCoor(e, c);
        for (int k = 0; k < n; ++k) {
            const int a = (k + n - 1) % n, b = (k + 1) % n;
            const double ux = c[2 * a] - c[2 * k], uy = c[2 * a + 1] - c[2 * k + 1];
            const double vx = c[2 * b] - c[2 * k], vy = c[2 * b + 1] - c[2 * k + 1];
            const double angle = std::atan2(std::fabs(ux * vy - uy * vx), ux * vx + uy * vy) * 180 / std::numbers::pi;
            lo = std::min(lo, angle);
            hi = std::max(hi, angle);
        }
    }
    return {lo, hi};
}

// Bare gmsh on the plane geometry: sizes at the points, interpolated
// inside; the same algorithm and quadrilateral steps as the engine's. Milliseconds for build, mesh and read-out; the plane element
// count in *count.
double bareGmsh(const GvPlaneGeometry& g, int* count)
{
    using gmsh::option::setNumber;
    QElapsedTimer clock;
    clock.start();
    gmsh::clear();
    gmsh::model::add("bare");
    setNumber("Mesh.Algorithm", GvGmshEngine::frontalDelaunay);
    setNumber("Mesh.RecombineAll", g.quads ? 1 : 0);
    setNumber("Mesh.RecombinationAlgorithm", GvGmshEngine::simpleRecombination);
    setNumber("Mesh.SubdivisionAlgorithm", g.quads ? GvGmshEngine::allQuadrilaterals : 0);
    setNumber("Mesh.MeshSizeFromPoints", 1);
    setNumber("Mesh.MeshSizeExtendFromBoundary", 1);
    GvGmshEngine::addGeometry(g, g.quads ? 2 : 1);
    gmsh::model::mesh::generate(2);
    std::vector<std::size_t> nodeTags;
    std::vector<double> coord, parametric;
    gmsh::model::mesh::getNodes(nodeTags, coord, parametric, -1, -1, false, false);
    std::vector<int> types;
    std::vector<std::vector<std::size_t>> tags, nodes;
    gmsh::model::mesh::getElements(types, tags, nodes, 2, -1);
    const double ms = clock.nsecsElapsed() / 1e6;
    *count = 0;
    for (const auto& t : tags)
        *count += int(t.size());
    gmsh::clear();
    return ms;
}

} // namespace

int main()
{
    std::printf("%-10s %8s %8s %6s %7s %7s %9s %9s %9s %8s %9s %8s %8s\n", "elements", "ref m", "count",
                "beams", "min deg", "max deg", "server ms", "whole ms", "gmsh ms", "/gmsh", "bare ms",
                "bare n", "/bare");
    const double totalArea = 240 * 30 + (120 + 10) / 2.0 * 30;
    for (bool triangles : {true, false}) {
        for (double target : {1e3, 1e4, 1e5}) {
            // About 2.3 triangles, or one quadrilateral, per size squared.
            const double h = std::sqrt((triangles ? 2.3 : 1.0) * totalArea / target);
            const GvMeshZones zones = damSection(h, triangles);
            QElapsedTimer clock;
            clock.start();
            QByteArray geo;
            GvMesherServerSafe::zones2geoData(zones.toByteArray(), geo);
            const double serverMs = clock.nsecsElapsed() / 1e6;

            double whole = 1e30, gmshOwn = 1e30;
            femdb db(2, 4, 2);
            for (int run = 0; run < 3; ++run) {
                QString message;
                clock.restart();
                const int rc = GvMesher::meshByNG(&zones, geo, &db, &message);
                const double ms = clock.nsecsElapsed() / 1e6;
                if (rc != GvMesher::Ok) {
                    std::printf("failed: %s\n", qPrintable(message));
                    return 1;
                }
                if (ms < whole) {
                    whole = ms;
                    gmshOwn = GvGmshEngine::lastMeshSeconds() * 1e3;
                }
            }
            const auto [lo, hi] = angles(db);

            GvPlaneGeometry plane;
            NgGeoFileData parsed;
            if (!parsed.fromByteArray(geo) || GvMesher::planeGeometry(zones, parsed, plane) != GvMesher::Ok) {
                std::printf("no plane geometry\n");
                return 1;
            }
            double bare = 1e30;
            int bareCount = 0;
            for (int run = 0; run < 3; ++run)
                bare = std::min(bare, bareGmsh(plane, &bareCount));
            std::printf("%-10s %8.3f %8d %6d %7.1f %7.1f %9.1f %9.1f %9.1f %8.2f %9.1f %8d %8.2f\n",
                        qPrintable(QStringLiteral("%1 %2").arg(target, 0, 'g', 1).arg(triangles ? "tri" : "quad")),
                        h, db.countOfEle() - db.getNumEleOfType(femConst::Beam2),
                        db.getNumEleOfType(femConst::Beam2), lo, hi, serverMs, whole, gmshOwn, whole / gmshOwn,
                        bare, bareCount, whole / bare);
        }
    }
    return 0;
}
