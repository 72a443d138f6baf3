#pragma once
// The meshing engine on gmsh's built-in geometry kernel: points, straight
// curves, plane surfaces with holes and embedded curves, element sizes from
// GvMeshSizer; Frontal-Delaunay triangles. Quadrilaterals: triangles of twice
// the size paired into quadrilaterals, then every element split into
// quadrilaterals (gmsh 4.8's full-quad algorithms lose embedded curves).
//
// gmsh holds process-wide state: every call runs under one lock, the
// library is initialised on first use and every option is set again on
// each call.
#include "gvmeshengine.h"
#include "gvmesher_export.h"

class GVMESHER_EXPORT GvGmshEngine : public GvMeshEngine
{
public:
    // Mesh.Algorithm: Frontal-Delaunay. Never 8 (Frontal-Delaunay for
    // quadrilaterals): it crashes in gmsh 4.8.
    static constexpr int frontalDelaunay = 6;
    // Mesh.RecombinationAlgorithm: simple pairing. Blossom (1) pairs a
    // little better but takes three times as long in 4.8 and fails on some
    // surfaces.
    static constexpr int simpleRecombination = 0;
    // Mesh.SubdivisionAlgorithm: every element into quadrilaterals, which
    // halves the element size.
    static constexpr int allQuadrilaterals = 1;

    // Adds the geometry to gmsh's current model: points, straight curves,
    // plane surfaces with their holes, embedded curves, tags from 1 in the
    // geometry's order. Point sizes pointScale x the points' sizes; 0 for
    // none, the sizes then coming from a callback. Outside mesh() the caller
    // alone may use gmsh meanwhile (a single-threaded benchmark).
    static void addGeometry(const GvPlaneGeometry& geometry, double pointScale = 0);

    // Seconds the last call spent in gmsh's own meshing (generate).
    static double lastMeshSeconds();

    int mesh(const GvPlaneGeometry& geometry, GvPlaneMesh& out, QString* why) override;
};
