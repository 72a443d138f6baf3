// Triangulating star-shaped polygons of n nodes on their own nodes: our
// layer (the constrained Delaunay triangulation, the checks of the outline,
// the inside marking and the corners copied from the nodes) beside the bare
// constrained triangulation of the same outline, least of three runs each,
// taken by turns.
#include "mesh2dcgal.h"

#include <QElapsedTimer>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel>;

QVector<QPointF> star(int m)
{
    QVector<QPointF> p;
    for (int i = 0; i < 2 * m; ++i) {
        const double a = M_PI * i / m;
        const double r = i % 2 == 0 ? 100 : 90;
        p << QPointF(r * std::cos(a), r * std::sin(a));
    }
    return p;
}

// The library's own work: the constrained triangulation of the outline.
int bare(const QVector<QPointF>& polygon)
{
    Cdt cdt;
    std::vector<Kernel::Point_2> points;
    for (const QPointF& q : polygon)
        points.emplace_back(q.x(), q.y());
    cdt.insert_constraint(points.begin(), points.end(), true);
    return int(cdt.number_of_faces());
}

} // namespace

int main()
{
    std::printf("%8s %10s %10s %12s %10s\n", "nodes", "triangles", "ours ms", "bare faces", "bare ms");
    for (int m : {50, 500, 5000, 10000}) {
        const QVector<QPointF> polygon = star(m);
        double ours = 1e30, plain = 1e30;
        int triangles = 0, plainTriangles = 0;
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer t;
            t.start();
            mesh2dcgal cgal;
            mesh2dcgal::mesh mesh;
            cgal.setBound(polygon);
            cgal.ExcuteSimpleMesh(1e20, &mesh);
            triangles = mesh.numOfEle();
            ours = std::min(ours, t.nsecsElapsed() / 1e6);
            t.restart();
            plainTriangles = bare(polygon);
            plain = std::min(plain, t.nsecsElapsed() / 1e6);
        }
        // The bare faces include those outside the outline.
        std::printf("%8d %10d %10.2f %12d %10.2f\n", int(polygon.size()), triangles, ours,
                    plainTriangles, plain);
    }
    return 0;
}
