#pragma once
// Contour lines as a contour builder hands them over: the level values, and
// per polyline the index of its level and its points, in the coordinates the
// elements were given in.
#include "gvpost_export.h"

#include <QList>
#include <QPointF>

class GVPOST_EXPORT GvContourData
{
public:
    QList<double> levels;            // every level of the builder, in its order
    QList<int> levelIndex;           // per polyline: index into levels
    QList<QList<QPointF>> lines;     // polylines; a closed one ends on its first point

    int count() const { return int(lines.size()); }
    void clear();
};
