#include "mesh2dcgal.h"

#include <QDebug>

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <cmath>
#include <exception>
#include <list>

namespace {

// Exact predicates on the nodes' own doubles; constructions are never
// needed because no point is added. Constraints may not cross: a crossing
// outline throws instead of gaining an intersection point.
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<int, Kernel>;       // node index
using FaceInfoBase = CGAL::Triangulation_face_base_with_info_2<int, Kernel>;      // nesting level
using FaceBase = CGAL::Constrained_triangulation_face_base_2<Kernel, FaceInfoBase>;
using Tds = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Tds, CGAL::No_constraint_intersection_tag>;

constexpr int unmarked = -1;

// Gives every face reachable from `start` without crossing a constraint the
// nesting level `level`; the constrained edges met are queued for the next
// level.
void markFrom(Cdt& cdt, Cdt::Face_handle start, int level, std::list<Cdt::Edge>& border)
{
    if (start->info() != unmarked)
        return;
    std::list<Cdt::Face_handle> queue{start};
    while (!queue.empty()) {
        Cdt::Face_handle f = queue.front();
        queue.pop_front();
        if (f->info() != unmarked)
            continue;
        f->info() = level;
        for (int i = 0; i < 3; ++i) {
            Cdt::Face_handle n = f->neighbor(i);
            if (n->info() != unmarked)
                continue;
            if (cdt.is_constrained(Cdt::Edge(f, i)))
                border.push_back(Cdt::Edge(f, i));
            else
                queue.push_back(n);
        }
    }
}

// Nesting levels from the outside (0) inwards; odd levels lie inside.
void markNesting(Cdt& cdt)
{
    for (Cdt::Face_handle f : cdt.all_face_handles())
        f->info() = unmarked;
    std::list<Cdt::Edge> border;
    markFrom(cdt, cdt.infinite_face(), 0, border);
    while (!border.empty()) {
        const Cdt::Edge e = border.front();
        border.pop_front();
        Cdt::Face_handle n = e.first->neighbor(e.second);
        if (n->info() == unmarked)
            markFrom(cdt, n, e.first->info() + 1, border);
    }
}

double signedArea(QPointF a, QPointF b, QPointF c)
{
    return ((b.x() - a.x()) * (c.y() - a.y()) - (c.x() - a.x()) * (b.y() - a.y())) / 2;
}

const char* reason(int code)
{
    switch (code) {
    case mesh2dcgal::TooFewNodes: return "fewer than three distinct nodes";
    case mesh2dcgal::NotFinite: return "a coordinate is no finite number";
    case mesh2dcgal::SelfCrossing: return "the outline crosses or touches itself";
    case mesh2dcgal::NoArea: return "every node lies on one line";
    case mesh2dcgal::TooLarge: return "a triangle is larger than the area bound";
    case mesh2dcgal::NoMesh: return "no mesh to fill";
    default: return "the triangulation failed";
    }
}

} // namespace

// ---------------------------------------------------------------- mesh

int mesh2dcgal::mesh::numOfEle() const
{
    return int(corners.size() / 3);
}

QVector<QPointF> mesh2dcgal::mesh::getEleCoor(int i) const
{
    if (i < 0 || i >= numOfEle())
        return {};
    return corners.mid(3 * i, 3);
}

void mesh2dcgal::mesh::clear()
{
    corners.clear();
}

// ---------------------------------------------------------------- mesh2dcgal

int mesh2dcgal::setBound(const QVector<QPointF>& polygon)
{
    nodes.clear();
    for (const QPointF& p : polygon) {
        if (nodes.isEmpty() || p != nodes.last())
            nodes.append(p);
    }
    while (nodes.size() > 1 && nodes.last() == nodes.first())
        nodes.removeLast();
    return int(nodes.size());
}

int mesh2dcgal::fail(int code, mesh* out) const
{
    if (out)
        out->clear();
    if (verbose)
        qDebug().noquote() << "mesh2dcgal:" << reason(code);
    return code;
}

int mesh2dcgal::ExcuteSimpleMesh(double maxArea, mesh* out)
{
    if (!out)
        return fail(NoMesh, out);
    out->clear();
    const int n = int(nodes.size());
    if (n < 3)
        return fail(TooFewNodes, out);
    for (const QPointF& p : std::as_const(nodes)) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return fail(NotFinite, out);
    }

    try {
        // 1. The nodes first, so that no constraint is split by a node
        //    inserted after it.
        Cdt cdt;
        std::vector<Cdt::Vertex_handle> vertex(n);
        for (int i = 0; i < n; ++i) {
            vertex[i] = cdt.insert(Kernel::Point_2(nodes[i].x(), nodes[i].y()));
            vertex[i]->info() = i;
        }
        // Two equal nodes make one vertex: the outline touches itself.
        if (int(cdt.number_of_vertices()) != n)
            return fail(SelfCrossing, out);
        if (cdt.dimension() < 2)
            return fail(NoArea, out);

        // 2. The outline. A crossing throws; a node lying on another edge
        //    splits that edge, which shows in the count of constrained edges.
        for (int i = 0; i < n; ++i)
            cdt.insert_constraint(vertex[i], vertex[(i + 1) % n]);
        int constrained = 0;
        for (const Cdt::Edge& e : cdt.finite_edges()) {
            if (cdt.is_constrained(e))
                ++constrained;
        }
        if (constrained != n)
            return fail(SelfCrossing, out);

        // 3. The faces inside the outline, corners taken from the nodes.
        markNesting(cdt);
        for (Cdt::Face_handle f : cdt.finite_face_handles()) {
            if (f->info() % 2 != 1)
                continue;
            const int a = f->vertex(0)->info();
            const int b = f->vertex(1)->info();
            const int c = f->vertex(2)->info();
            if (maxArea > 0 && std::abs(signedArea(nodes[a], nodes[b], nodes[c])) > maxArea)
                return fail(TooLarge, out);
            out->corners << nodes[a] << nodes[b] << nodes[c];
        }
    } catch (const Cdt::Intersection_of_constraints_exception&) {
        return fail(SelfCrossing, out);
    } catch (const std::exception&) {
        return fail(Failed, out);
    }
    if (out->numOfEle() == 0)
        return fail(NoArea, out);
    return Ok;
}
