#pragma once
// Joins loose straight segments that share end points into polylines and
// closed rings, group by group; segments of different groups never join.
#include "geotools.h"
#include "gvtools_export.h"

#include <QList>
#include <QPointF>
#include <QVector>

// The segments of one group and the lines linked from them.
class GVTOOLS_EXPORT linkgroup
{
public:
    QList<QPointF> points;       // distinct end points, in order of first appearance
    QList<GvSegment> segments;   // one entry per accepted segment
    QList<QList<int>> lines;     // linked lines, point indices in walking order
    int id = 0;                  // the group's own index
};

class GVTOOLS_EXPORT segmentlinker
{
public:
    explicit segmentlinker(int n);
    ~segmentlinker();
    segmentlinker(const segmentlinker&) = delete;
    segmentlinker& operator=(const segmentlinker&) = delete;

    void addsegment(QPointF p1, QPointF p2, int group);
    void addsegment(double x1, double y1, double x2, double y2, int group);
    void link();
    int countoflinkedLine() const;
    // Line i in walking order; an index out of range gives an empty line
    // and group -1.
    void getLinkedLine(int i, QList<QPointF>* out, int& group) const;

private:
    static int pointInList(QPointF p, const QList<QPointF>* list);
    static int pointInVector(QPointF p, const QVector<QPointF>* list);
    static double DistanceF(QPointF a, QPointF b);
    static void linkGroup(linkgroup* g);

    int groupCount = 0;
    linkgroup** groups = nullptr;
    QList<int> lineGroup;   // per linked line, its group
    QList<int> lineIndex;   // per linked line, its index in the group's lines
};
