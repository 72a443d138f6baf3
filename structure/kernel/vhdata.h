#pragma once
// The input, intermediate values and results of one stability check of a
// hydraulic structure on its sliding base: the load set, the base (model
// coordinates, y up, left toe first), the base strength, and the report
// script and summary rows the check writes.
#include "gvbcload.h"
#include "gvrtfscript.h"
#include "gvstablekernel_export.h"

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QStringList>

class GVSTABLEKERNEL_EXPORT VhData
{
public:
    GvBcLoad loads;                   // with the seismic acceleration ah (g)
    double baseWidth = 0;             // perpendicular to the section (m)
    QLineF baseLine;                  // left toe (x1, y1) to right toe (x2, y2)
    double baseAngle = 0;             // degrees, counter-clockwise positive
    QList<QPointF> aiPoints;          // (elevation, ai), for the report
    double frictionCoefficient = 0.35;
    double cohesion = 0;              // kPa
    GvRtfScript report;
    GvRtfScript resultRows;           // "label=value[,note]" per result

    // Section modulus of the base per the structure's width over its
    // horizontal projection: (x2 - x1)² B / 6.
    double getBaseW() const;
    // The basic-data table of the report: table head, rows, line breaks.
    QStringList toRtfTable() const;
};
