#pragma once
// The mesher: a zone description and the mesh service's mesher geometry
// become the plane finite-element mesh of a model.
//
// The mesh:
//  - three-node triangles, or, when the description's triangle-only choice
//    is off, four-node quadrilaterals (one that would not be convex goes as
//    two triangles); every element anticlockwise (y up) with a positive
//    Jacobian;
//  - material id and stage of the domain each element lies in (where zones
//    overlap, the geometry gives the ground to the smaller zone);
//  - two-node beams along every beam line that has a material, on the
//    nodes of the plane elements; a beam line without a material, and every
//    mesh-control line, only makes element sides follow it;
//  - conforming across shared zone edges and stages, sorted by stage with
//    its outer faces (femdb::sortbyloadid), with the zone description and
//    the geometry kept in the mesh.
//
// Element size: local size = reference size x element-size factor, so a
// factor of 1 (a new zone's) gives the reference size and 0.5 halves it;
// the document sends 10 for an item without the property (a retaining
// wall), ten times the reference size. A factor that is not a positive
// number counts as 1. A zone is meshed at its own size; along a zone edge
// or line the smallest size of the zones beside it and the line on it
// holds; from a finer edge or line the size grows into a coarser zone by
// GvMeshSizer::growth metres per metre.
//
// The meshing itself is the engine's: gmsh unless a test installs another.
// Calls that reach gmsh run one at a time; callers keep them off the GUI
// thread, as a large mesh takes seconds.
#include "gvmesher_export.h"

#include <QByteArray>
#include <QString>

class femdb;
class GvMeshEngine;
class GvMeshZones;
class NgGeoFileData;
struct GvPlaneGeometry;

class GVMESHER_EXPORT GvMesher
{
public:
    enum Status {
        Ok = 0,
        NoInput = 1,          // no zone description or mesh, or a mesh of too few node slots
        NoZones = 2,          // nothing to mesh: no zone with a material and an area
        BadSize = 3,          // reference size not a positive number
        BadGeometry = 4,      // damaged geometry, or not the one of these zones
        TooManyElements = 5,  // sizes would give more than maxElements elements
        EngineFailed = 6,     // the engine found no mesh
        BadMesh = 7,          // the engine's mesh is not valid
        BadStage = 8          // a zone or line's stage above femdb::maxLoadid
    };

    // Largest element count the sizes may ask for.
    static constexpr double maxElements = 2e6;

    // Fills mesh from the zones and the geometry's byte form (the mesh
    // service's answer). Status; on failure the mesh is left as it was and
    // *message (when given) says why, for the user.
    static int meshByNG(const GvMeshZones* zones, const QByteArray& meshAnswer, femdb* mesh,
                        QString* message = nullptr);

    // The plane surfaces of a geometry: loops traced from the segments with
    // the domain on their left, holes placed in the smallest outer loop
    // around them, lines inside a domain embedded in its surface, and the
    // sizes. Status (Ok, NoZones, BadSize, BadGeometry or TooManyElements).
    static int planeGeometry(const GvMeshZones& zones, const NgGeoFileData& geo,
                             GvPlaneGeometry& out, QString* message = nullptr);

    // Element size of a zone or line (m): reference size x factor; the
    // reference size where the factor is not a positive number or the
    // product not finite.
    static double localSize(double refSize, double factor);

    // Installs the engine that meshes (not owned; null: gmsh again) and
    // returns the one it replaces (null for gmsh).
    static GvMeshEngine* setEngine(GvMeshEngine* engine);
};
