#pragma once
// The load set of a model: segment and point loads as the drawing items
// append them, the horizontal seismic coefficient and the seismic
// distribution line. Rebuilt from the drawing whenever it is needed; never
// stored.
#include "gvbcload_export.h"
#include "loadonpoint.h"
#include "loadonsegs.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

class GVBCLOAD_EXPORT GvBcLoad
{
public:
    QList<LoadOnSegs> segLoads;
    QList<LoadOnPoint> pointLoads;
    double seismicCoef = 0;    // horizontal seismic coefficient (g)
    QList<QPointF> aiLine;     // (elevation m, distribution coefficient)
    // Why an item could not give a load it was drawn for, one line each: a
    // check of the structure must not run on without that load.
    QStringList refusals;

    // Empties both load lists and the refusals; the seismic members stay.
    void clear();
    // Notes that an item refused its load (or part of it), with the reason.
    void refuse(const QString& why);
    // The first number of a load or of the distribution line that is no
    // finite number, as a line naming the load; empty when all are finite.
    QString nonFiniteValue() const;
    // Why no analysis may run on the set: the refusals, one a line, or else
    // the first value that is no finite number; empty when it may.
    QString unusable() const;
    // The distribution coefficient at elevation h: 1 without a line, the end
    // values beyond its ends, linear between. Puts the line in ascending
    // elevation first.
    double getAi(double h);
    // Both lists by ascending load type (exchange sort).
    void sortByType();

    // "自重" … "动土压力" for types 0-14; an empty text for another type.
    static QString getLoadTypeName(int type);
    // "静力作用", "动力作用", "抗力" for kinds 0-2; an empty text otherwise.
    static QString getLoadTypeName2(int kind);

    // The pressure of a liquid with its surface at `level` on the polyline
    // `nodes`: unit weight times depth, 0 above the surface (a liquid pulls
    // on nothing). A segment that crosses the surface is split there, so
    // that the pressure is exact along the whole line. Fills `points` and
    // `values` (one per point).
    static void liquidPressureLine(const QList<QPointF>& nodes, double level, double unitWeight,
                                   QList<QPointF>& points, QList<double>& values);
};
