#pragma once
// The mesh and the deformed mesh of a stress state as coloured outlines:
// what the document paints on its view and writes into metafiles. Points
// are scene coordinates (y down).
#include "gvcad2d_export.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QVector>

#include <functional>

class GvMaterials;
class femStates;
class femdb;

namespace GvMeshFigure {

struct Outline
{
    QVector<QPointF> points;
    QColor colour;
    bool band = false;   // a line element's band: corners 0 to 3, not closed
};

// Colour of material `id`: gray for a negative id or one past the table.
GVCAD2D_EXPORT QColor materialColour(const QList<QColor>& colours, int id);

// The band of half width w around the segment p0-p1: p0 + wN, p1 + wN,
// p1 - wN, p0 - wN with N the segment's unit normal.
GVCAD2D_EXPORT QVector<QPointF> band(QPointF p0, QPointF p1, double w);

// The element label of the mesh options: "%1+," with the load id, "e" with
// the element number, "m" with the material id, each when its option is on.
GVCAD2D_EXPORT QString elementLabel(int element, int loadId, int material, bool loadOption,
                                    bool numberOption, bool materialOption);

// Variable index of the x and y displacements (or increments) of the set;
// false when it lacks one.
GVCAD2D_EXPORT bool displacementVariables(const femStates& states, bool increments, int& ix, int& iy);

// The displaced corner points of element e in state s, scene coordinates;
// false when the state lacks a value at one of its nodes.
GVCAD2D_EXPORT bool displacedOutline(const femStates& states, int s, int e, int ix, int iy,
                                     double scale, QVector<QPointF>& out);

// Every element: a 2-node element as its open band of half width w, any
// other as its closed outline.
GVCAD2D_EXPORT QList<Outline> meshOutlines(const femdb& mesh, const QList<QColor>& colours, double w);
// The same handed out one by one, without a list in between.
using OutlineSink = std::function<void(const QVector<QPointF>& points, const QColor& colour)>;
GVCAD2D_EXPORT void meshOutlines(const femdb& mesh, const QList<QColor>& colours, double w,
                                 const OutlineSink& add);

// The elements present at state s, displaced, coloured by the material that
// stands at stress step s; a state index outside the set gives nothing.
GVCAD2D_EXPORT QList<Outline> deformedOutlines(const femStates& states, GvMaterials* materials, int s,
                                               bool increments, double scale, double w);

} // namespace GvMeshFigure
