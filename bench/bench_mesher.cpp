// The mesher on a dam section of five zones (foundation, upstream shell,
// core, downstream shell and a cut-off wall overlapping the foundation) with
// a beam line and a mesh line, at about 1e3, 1e4 and 1e5 elements, in
// triangles and in quadrilaterals. Prints the element count, the smallest
// (and, for quadrilaterals, largest) corner angle, the time of the whole
// call, gmsh's own meshing time (generate) within that call, and their
// ratio; the least of three runs.
#include "femconst.h"
#include "femdb.h"
#include "geotools.h"
#include "gvgmshengine.h"
#include "gvmesher.h"
#include "gvmesherserversafe.h"
#include "gvmeshzones.h"

#include <QElapsedTimer>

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

} // namespace

int main()
{
    std::printf("%-10s %8s %9s %9s %8s %9s %9s %10s %10s %7s\n", "elements", "ref m", "count", "beams",
                "min deg", "max deg", "server ms", "whole ms", "gmsh ms", "ratio");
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
            std::printf("%-10s %8.3f %9d %9d %8.1f %9.1f %9.1f %10.1f %10.1f %7.2f\n",
                        qPrintable(QStringLiteral("%1 %2").arg(target, 0, 'g', 1).arg(triangles ? "tri" : "quad")),
                        h, db.countOfEle() - db.getNumEleOfType(femConst::Beam2),
                        db.getNumEleOfType(femConst::Beam2), lo, hi, serverMs, whole, gmshOwn, whole / gmshOwn);
        }
    }
    return 0;
}
