#pragma once
// The soil zones of a cross-section as the analysis document hands them to
// the slope analysis: five parallel lists, one entry per zone, in the order
// the document adds them (that order is the slope analysis' zone index).
#include "gvslopezonetypes_export.h"

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QStringList>
#include <QVector>

class GVSLOPEZONETYPES_EXPORT GvSlopeZones
{
public:
    QList<QVector<QPointF>> polygons;  // outline, user coordinates (y up), closed
    QList<int> matIndexes;             // position in the document's material names, -1 when absent
    QList<int> loadSteps;              // the zone's load step
    QList<int> types;                  // item type of the zone item
    QStringList matNames;              // the zone's material name

    void clear();

    // Byte form kept in memory by the document: a tag, a version and the
    // five lists in full double precision.
    QByteArray toByteArray() const;
    // Replaces the contents by what the bytes encode. An empty array gives
    // an empty record. All or nothing: false, and the record unchanged, for
    // bytes of another kind, a newer version, or a damaged or cut form.
    bool fromByteArray(const QByteArray& bytes);

    int count() const { return int(polygons.size()); }
    bool operator==(const GvSlopeZones& other) const = default;
};
