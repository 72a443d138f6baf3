#pragma once
// The self weight of a drawn block of a structure: a polygon in the
// section (model coordinates, y up) of uniform thickness, or of a
// thickness given by a top and a bottom width. The weight is a vertical
// force, negative for a block that weighs down (positive unit weight).
#include "gvbcload_export.h"

#include <QList>
#include <QPointF>
#include <QString>

class GVBCLOAD_EXPORT GvWeightBlock
{
public:
    struct Weight {
        double weight = 0;        // kN, y up
        QPointF centroid;         // model coordinates
        bool hasCentroid = false; // false: the caller keeps its centroid
    };

    // Thickness t: -γ |A| t at the polygon's centroid. No centroid for a
    // polygon without area.
    static Weight uniform(const QList<QPointF>& polygon, double gamma, double t);
    // Thickness from the top width t1 at the polygon's highest point to the
    // bottom width t2 at its lowest, linear in the elevation, integrated
    // over the polygon's vertical strips. Both widths 0, or fewer than 3
    // distinct points, give no weight; no centroid unless the weight is
    // non-zero.
    static Weight tapered(const QList<QPointF>& polygon, double gamma, double t1, double t2);

    // What keeps a drawn outline from being a block: its weight and
    // centroid would be those of no block (a crossing outline weighs its
    // loops against each other and may put the centroid outside).
    enum class Outline {
        Ok,
        TooFewPoints,   // fewer than 3 distinct points
        NoArea,         // all points on one line
        Crossing,       // two edges cross or touch away from a shared corner
    };
    // The outline as drawn (closed or not; a repeated point counts once
    // where it follows itself).
    static Outline checkOutline(const QList<QPointF>& polygon);
    // "少于3个不同的点", "面积为0", "边线相交"; empty for Ok.
    static QString outlineText(Outline fault);

    // The polygon cut at the distinct x of its vertices: one piece per
    // neighbouring pair of x (a concave polygon's piece may hold several
    // parts joined along cut lines), pieces of zero area left out.
    static QList<QList<QPointF>> verticalStrips(const QList<QPointF>& polygon);
};
