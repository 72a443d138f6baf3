#pragma once
// The value records of an XY graph, by which the item maker and the water
// network make graph items and read them back. Passed by value, never
// written to a file by themselves.
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

namespace gv {

// One curve.
struct GvGraphdata
{
    qint32 type = 0;        // graph type: axis names and title
    QString name;           // the title
    QList<QPointF> points;  // graph coordinates, ordered by x
    double x = 0;           // frame: left-bottom corner, scene coordinates
    double y = 0;
    double width = 0;       // right-top corner minus left-bottom corner
    double height = 0;      // negative for a frame as the item keeps it (y down)
    bool spline = false;
    qint32 xGrid = 10;
    qint32 yGrid = 10;
    double yMin = 0;        // equal (or reversed) limits: from the points
    double yMax = 0;
};

// Several curves with one legend text each.
struct GvGraphdataM
{
    qint32 type = 0;
    QString name;
    QList<QList<QPointF>> curves;  // graph coordinates, each ordered by x
    QStringList curveNames;        // one legend text per curve
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool spline = false;
    qint32 xGrid = 10;
    qint32 yGrid = 10;
    double yMin = 0;               // equal limits: from the points
    double yMax = 0;
};

} // namespace gv
