#pragma once
// Distributed loads on straight segments, model coordinates (y up). Only the
// fields the load path builder reads; the full load set comes with the
// finite-element front end.

#include <QLineF>
#include <QList>

struct LoadOnSegs
{
    QList<QLineF> segments;   // start to end, y up
    QList<double> qnStart;    // across the segment, at its start
    QList<double> qnEnd;      // across the segment, at its end
    QList<double> qtStart;    // along the segment, at its start
    QList<double> qtEnd;      // along the segment, at its end
};
