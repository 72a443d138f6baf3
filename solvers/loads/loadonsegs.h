#pragma once
// A load distributed along straight segments (model coordinates, y up,
// kPa), linear along each segment.
//
// The normal value acts along the left-hand normal (-dy, dx)/L of a segment,
// the tangential value along (dx, dy)/L. The four value lists run index for
// index with the segments; a missing entry reads as 0, and a segment of zero
// length carries nothing. Resultants are multiplied by the acting width.
#include "gvbcload_export.h"
#include "gvforce2d.h"

#include <QLineF>
#include <QList>
#include <QString>

struct GVBCLOAD_EXPORT LoadOnSegs
{
    QList<QLineF> segments;   // start to end
    QList<double> qnStart;    // normal value at the start of each segment
    QList<double> qnEnd;      // normal value at its end
    QList<double> qtStart;    // tangential value at the start
    QList<double> qtEnd;      // tangential value at the end
    double width = 1;         // acting width (m)
    int type = 7;             // load type
    int kind = 0;             // action kind
    int loadStep = 0;         // stage in which the load acts
    double factor = 1;        // partial factor, for information
    QString name;
    QString note;

    // Empties the segments and the values; the other fields stay.
    void clear();
    // The resultant of every segment, with this load's name, type and kind.
    GvForce2d toForce2d() const;
    // The resultant of one segment (width w; normal p1, p2; tangential t1, t2).
    static GvForce2d segmentForce(QLineF seg, double w, double p1, double p2, double t1, double t2);
    // The values at a point of the polyline and its distance along it from
    // the start; false, outputs untouched, when no segment holds the point.
    static bool AtPoint(const LoadOnSegs& load, double x, double y, double& qn, double& qt, double& s);
    static QString tableHead();
    QString toTableRow(int id) const;
};
