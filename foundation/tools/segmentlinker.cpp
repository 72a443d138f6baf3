#include "segmentlinker.h"

namespace {
const double kMinLength = 1e-4;   // shorter segments are ignored
const double kSamePoint = 1e-5;   // end points closer than this are one point
}

segmentlinker::segmentlinker(int n)
    : groupCount(n > 0 ? n : 0)
{
    groups = new linkgroup*[groupCount > 0 ? groupCount : 1];
    for (int g = 0; g < groupCount; ++g) {
        groups[g] = new linkgroup;
        groups[g]->id = g;
    }
}

segmentlinker::~segmentlinker()
{
    for (int g = 0; g < groupCount; ++g)
        delete groups[g];
    delete[] groups;
}

double segmentlinker::DistanceF(QPointF a, QPointF b)
{
    return geotools::DistanceF(a, b);
}

int segmentlinker::pointInList(QPointF p, const QList<QPointF>* list)
{
    for (int i = 0; i < list->size(); ++i)
        if (DistanceF(p, list->at(i)) < kSamePoint)
            return i;
    return -1;
}

int segmentlinker::pointInVector(QPointF p, const QVector<QPointF>* list)
{
    return pointInList(p, list);   // QVector is QList in Qt 6
}

void segmentlinker::addsegment(QPointF p1, QPointF p2, int group)
{
    if (group < 0 || group >= groupCount)
        return;
    if (DistanceF(p1, p2) < kMinLength)
        return;
    linkgroup* g = groups[group];
    int i1 = pointInList(p1, &g->points);
    if (i1 < 0) {
        g->points.append(p1);
        i1 = g->points.size() - 1;
    }
    int i2 = pointInList(p2, &g->points);
    if (i2 < 0) {
        g->points.append(p2);
        i2 = g->points.size() - 1;
    }
    g->segments.append(GvSegment(i1, i2));
}

void segmentlinker::addsegment(double x1, double y1, double x2, double y2, int group)
{
    addsegment(QPointF(x1, y1), QPointF(x2, y2), group);
}

// Links one group: every point keeps at most two neighbours (segments that
// would give a third are dropped), then chains are walked from their
// lowest-index open end and rings from their lowest-index point.
void segmentlinker::linkGroup(linkgroup* g)
{
    const int n = g->points.size();
    if (n < 2 || g->segments.isEmpty())
        return;

    // 1. Two neighbour slots and a degree per point.
    QVector<int> slot(2 * n, -1);
    QVector<int> degree(n, 0);
    for (const GvSegment& s : g->segments) {
        if (s.i1 < 0 || s.i1 >= n || s.i2 < 0 || s.i2 >= n)
            continue;
        if (degree[s.i1] == 2 || degree[s.i2] == 2)
            continue;
        slot[2 * s.i1 + degree[s.i1]++] = s.i2;
        slot[2 * s.i2 + degree[s.i2]++] = s.i1;
    }

    // 2. Walk the lines.
    for (int round = 0; round < n; ++round) {
        // 2a. Start at the first open end, else at the first point on a ring.
        int start = -1;
        for (int i = 0; i < n && start < 0; ++i)
            if (degree[i] == 1)
                start = i;
        for (int i = 0; i < n && start < 0; ++i)
            if (degree[i] >= 1)
                start = i;
        if (start < 0)
            break;

        // 2b. The start and its first neighbour.
        QList<int> line;
        const int first = slot[2 * start];
        line << start << first;
        degree[start] = 0;
        degree[first] = 0;

        // 2c. Extend until an end (a point not of degree 2) is reached.
        for (int step = 0; step < n; ++step) {
            const int last = line.last();
            const int prev = line.at(line.size() - 2);
            bool ends = false;
            bool grew = false;
            for (int k = 0; k < 2; ++k) {
                const int nb = slot[2 * last + k];
                if (nb == -1 || nb == prev)
                    continue;
                if (degree[nb] != 2)
                    ends = true;
                line.append(nb);
                slot[2 * last + k] = -1;
                degree[nb] = 0;
                grew = true;
            }
            if (ends || !grew)   // nothing more can be added once nothing grew
                break;
        }

        // 2d.
        if (line.size() >= 2)
            g->lines.append(line);
    }
}

void segmentlinker::link()
{
    for (int g = 0; g < groupCount; ++g)
        linkGroup(groups[g]);

    lineGroup.clear();
    lineIndex.clear();
    for (int g = 0; g < groupCount; ++g) {
        for (int j = 0; j < groups[g]->lines.size(); ++j) {
            lineGroup.append(g);
            lineIndex.append(j);
        }
    }
}

int segmentlinker::countoflinkedLine() const
{
    return lineGroup.size();
}

void segmentlinker::getLinkedLine(int i, QList<QPointF>* out, int& group) const
{
    out->clear();
    group = -1;
    if (i < 0 || i >= lineGroup.size())
        return;
    group = lineGroup.at(i);
    const linkgroup* g = groups[group];
    const int j = lineIndex.at(i);
    if (j < 0 || j >= g->lines.size())
        return;
    for (int p : g->lines.at(j))
        out->append(g->points.at(p));
}
