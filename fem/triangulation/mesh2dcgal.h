#pragma once
// Triangulation of a simple polygon on its own nodes: the constrained
// Delaunay triangulation of the nodes with the outline as constraints, kept
// inside the outline. No point is ever added, so every triangle corner is,
// bit for bit, one of the polygon's nodes, and a polygon of n nodes gives
// n - 2 triangles.
#include "gv3dcgal_export.h"

#include <QList>
#include <QPointF>
#include <QVector>

class GV3DCGAL_EXPORT mesh2dcgal
{
public:
    // The triangles of one run.
    class GV3DCGAL_EXPORT mesh
    {
    public:
        int numOfEle() const;
        // The three corners of triangle i, anticlockwise in the polygon's
        // own axes (positive signed area); empty for an i out of range.
        QVector<QPointF> getEleCoor(int i) const;
        void clear();

    private:
        friend class mesh2dcgal;
        QVector<QPointF> corners;   // three per triangle
    };

    // Outcomes of ExcuteSimpleMesh.
    enum Result : int {
        Ok = 0,
        TooFewNodes = -1,    // fewer than three distinct nodes
        NotFinite = -2,      // a coordinate is no finite number
        SelfCrossing = -3,   // the outline crosses or touches itself
        NoArea = -4,         // every node on one line
        TooLarge = -5,       // a triangle above the area bound
        NoMesh = -6,         // no mesh to fill
        Failed = -7          // the triangulation failed otherwise
    };

    // Non-zero: a failed run writes its reason to the debug output.
    int verbose = 1;

    mesh2dcgal() = default;

    // The polygon's nodes in order, either way round. A node equal to the
    // one before it is dropped, and so is a closing node equal to the
    // first. Returns the number of nodes kept.
    int setBound(const QVector<QPointF>& polygon);
    const QVector<QPointF>& bound() const { return nodes; }

    // Triangulates the bound into `out` (emptied first). Triangles are never
    // split: a triangle larger than maxArea fails the run (TooLarge); a
    // bound that is not above 0 limits nothing. Returns Ok or a negative
    // Result, `out` then empty. Throws nothing.
    int ExcuteSimpleMesh(double maxArea, mesh* out);

private:
    int fail(int code, mesh* out) const;

    QVector<QPointF> nodes;
};
