#pragma once
// The boundaries of a seepage run, as the boundary items hand them over
// (model coordinates, y up; heads in m, times in hours).
#include "gvlaplacebc1.h"

#include <QList>
#include <QMap>
#include <QPointF>
#include <QString>

// A fixed head along a polyline. Key -1 applies to every head condition;
// key k >= 0 to condition k of a multi-condition boundary only.
struct SeepHeadBound {
    QList<QPointF> points;
    double h = 0;
    QString name;
    int key = -1;
};

// A head that varies in time along a polyline: the time-to-head map and
// the same pairs as (time, head) points in increasing time.
struct SeepTimeHeadBound {
    QList<QPointF> points;
    QMap<double, double> table;
    QList<QPointF> curve;
};

// Value type: copies share their lists until one is changed.
struct SeepBoundLists {
    QList<SeepHeadBound> heads;
    QList<QList<QPointF>> faces;             // seepage faces
    QList<SeepTimeHeadBound> timeHeads;
    QList<GvLaplaceBC1> lineHeads;           // a head per vertex
};
