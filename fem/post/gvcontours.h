#pragma once
// Contour lines of node values over plane elements. Every element is cut
// into linear triangles; in each triangle a level gives at most one straight
// piece (marching triangles), and the pieces of one level are then linked
// into polylines. A level that a triangle edge carries exactly (both ends at
// the level) is drawn along that edge once, whichever side the triangles
// lie on: an edge of the mesh's boundary at the lowest or the highest value
// is drawn as well as one inside.
//
// Elements, in the element library's node order: 3 (triangle), 4
// (quadrilateral), 6 (six-node triangle) or 8 (eight-node quadrilateral)
// nodes. Coordinates are x, y pairs node after node; lines come back in the
// same coordinates.
#include "gvpost_export.h"

#include <QLineF>
#include <QList>

class GvContourData;

class GVPOST_EXPORT GvContours
{
public:
    // Finer grids than this give nothing a drawing can show.
    static constexpr int maxSubdivisions = 16;

    explicit GvContours(QList<double> levels);

    // Adds one element: one value per node; `extra`, when given, one value
    // per node too, and the lines are kept only where it interpolates to 0
    // or more (the saturated part of a seepage section, with the nodes'
    // pressure heads). False and nothing added for another node count, a
    // null array or coordinates that are no finite numbers; an element with
    // a value that is no finite number gives no lines.
    bool addElement(int nodeCount, const double* coords, const double* values, const double* extra);

    // The same on a finer grid: each side cut into `subdivisions` parts (1
    // to maxSubdivisions; twice as many for six- and eight-node elements),
    // with coordinates, values and extra values interpolated by the
    // element's shape functions. A three-node triangle is linear and is
    // never cut.
    bool addElement_divide(int subdivisions, int nodeCount, const double* coords,
                           const double* values, const double* extra);

    // Links the pieces of every level into polylines: `data` gets every
    // level, then per polyline its level index and points, level by level.
    // Elements may be added after and the data made again.
    void makeContour(GvContourData* data) const;

    // Straight pieces collected so far, all levels.
    int segmentCount() const;

private:
    // One linear triangle: corners x, y, values, extra values or null.
    void addTriangle(const double* xy, const double* v, const double* e);
    // The pieces of level k, every edge at the level once.
    QList<QLineF> levelPieces(int k) const;

    QList<double> levels;
    QList<QList<QLineF>> pieces;    // per level, in the order the triangles came
    QList<QList<int>> edgePieces;   // per level: the pieces along a triangle edge (twins kept)
};
