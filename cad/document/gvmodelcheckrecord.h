#pragma once
// What the last zone check of a document found: whether the zones form one
// region, an interior point of every zone without a material, the points
// of gaps and of micro-cracks or overlaps, and how many zones were checked.
// Points are in model coordinates (y up).
#include "gvcad2d_export.h"

#include <QList>
#include <QPointF>
#include <QString>

class GVCAD2D_EXPORT GvModelCheckRecord
{
public:
    bool oneRegion = false;
    QList<QPointF> noMatPoints;
    QList<QPointF> holePoints;
    QList<QPointF> crackPoints;
    int zoneCount = 0;   // 0: no check yet, or no zone

    // Empties the point lists and the zone count; the region flag stays.
    void clearFindings();
    // A check ran over zones, they form one region and leave no gap.
    bool slopeOk() const;
    // "无分区", or four lines of the findings each ended by "\n".
    QString info() const;
};
