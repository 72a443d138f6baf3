#pragma once
// What the mesher hands to a meshing engine, and what it gets back.
//
// The plane geometry is the mesher geometry resolved into plane surfaces:
// straight curves between points, each surface bounded by an anticlockwise
// outer loop and clockwise hole loops, with the curves that lie inside it
// (beam and mesh-control lines), and the element size wanted in each
// (GvMeshSizer grades between them). Surfaces that share a curve must share
// its mesh nodes, and element sides must follow every curve. The engine
// returns nodes, cells per surface and the edges along every curve;
// orientation, materials and stages are the mesher's.
#include "gvmesher_export.h"

#include <QString>

#include <vector>

struct GvPlaneGeometry
{
    struct Point
    {
        double x = 0;
        double y = 0;
        double size = 0;   // element size (m): the smallest of its curves'
    };
    struct Curve
    {
        int p1 = 0;        // points, from 0
        int p2 = 0;
        int segment = 0;   // the mesher geometry's segment it comes from
        double size = 0;   // element size along it (m): the smallest of the
                           // zones beside it and the line it lies on
    };
    struct Surface
    {
        int domain = 0;    // domain number of the mesher geometry, from 1
        // Loop 0 the outer one, then the holes. A loop lists curve c as
        // c + 1, or -(c + 1) when it runs from p2 to p1.
        std::vector<std::vector<int>> loops;
        std::vector<int> embedded;   // curves lying inside, from 0
        double area = 0;             // m2, holes taken off
        double size = 0;             // element size inside (m): its zone's
    };

    std::vector<Point> points;
    std::vector<Curve> curves;
    std::vector<Surface> surfaces;
    bool quads = false;   // quadrilaterals wanted where they fit
};

struct GvPlaneMesh
{
    std::vector<double> xy;          // x, y per node
    std::vector<int> cells;          // 4 nodes per cell; a triangle has -1 last
    std::vector<int> cellSurface;    // surface of each cell, from 0
    std::vector<int> edges;          // 2 nodes per edge along a curve
    std::vector<int> edgeCurve;      // curve of each edge, from 0

    void clear()
    {
        xy.clear();
        cells.clear();
        cellSurface.clear();
        edges.clear();
        edgeCurve.clear();
    }
};

class GVMESHER_EXPORT GvMeshEngine
{
public:
    virtual ~GvMeshEngine();
    // Meshes every surface; 0, or -1 with the reason in *why (when given).
    virtual int mesh(const GvPlaneGeometry& geometry, GvPlaneMesh& out, QString* why) = 0;
};
