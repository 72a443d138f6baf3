#pragma once
// Resultants of a load set by load type or action kind, and the report
// tables built from them (report-script lines).
#include "gvbcload_export.h"
#include "gvforce2d.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

class GvBcLoad;

class GVBCLOAD_EXPORT GvLoadTools
{
public:
    GvLoadTools() {}
    GvLoadTools& operator=(const GvLoadTools&) { return *this; }

    static const QString overturnLeft;    // "左倾"
    static const QString overturnRight;   // "右倾"

    // Resultant of the loads of one type (kind); a negative value takes all.
    static GvForce2d forceOfType(const GvBcLoad* load, int type);
    static GvForce2d forceOfType2(const GvBcLoad* load, int kind);

    // The point-load list, the segment-load list and the resultants by type.
    static QStringList makeRtfTable(const GvBcLoad* load);
    // The resultants by action kind.
    static QStringList makeRtfTable2(const GvBcLoad* load);
    // The same, components turned by `angle` degrees.
    static QStringList makeRtfTable2_angle(const GvBcLoad* load, double angle);
    static QStringList makeForceTable(QList<GvForce2d> forces, QString title);
    // Overturning and restoring moments about the toe for the direction
    // overturnLeft or overturnRight, with the safety factor line.
    static QStringList makeRtfTable_overturn(const GvBcLoad* load, QPointF toe, QString direction);

private:
    static QStringList resultantRows(const GvBcLoad* load, bool byKind, bool turn, double angle);
};
