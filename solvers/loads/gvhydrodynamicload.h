#pragma once
// The hydrodynamic water pressure on the wet face of a structure in an
// earthquake: the unit pressure ψ(h/H0) c γ H0 along the face, with ψ the
// distribution coefficient of the relative depth, c the inclination of the
// face piece (its angle to the horizontal / 90°) and H0 the water depth at
// the face. The seismic acceleration, the reduction factor and the partial
// factor multiply it when the load is handed over.
#include "gvbcload_export.h"

#include <QLineF>
#include <QList>
#include <QPointF>

class GVBCLOAD_EXPORT GvHydroDynamicLoad
{
public:
    // The face cut into pieces with the unit pressure at both ends (kPa
    // for γ in kN/m³), model coordinates, y up.
    struct Pieces {
        QList<QLineF> segments;
        QList<double> startValues;
        QList<double> endValues;
        double depth = 0;   // H0 = level - lowest face point (m)
    };

    // ψ of the relative depth: 0 below 0, 0.67 above 1, linear in the
    // table between.
    static double fun_pesi(double ratio);

    // The face (model coordinates) cut into pieces of about a thirtieth of
    // its length, each face segment into whole pieces. No pieces when the
    // face has no length or the water depth H0 is not positive (the
    // pressure divides by it).
    static Pieces pieces(const QList<QPointF>& face, double level, double gamma);
};
