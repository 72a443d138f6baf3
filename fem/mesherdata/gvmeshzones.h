#pragma once
// The zone description of a model to be meshed: outlines of the zones and
// of the beam and mesh-control lines with their areas, element-size
// factors, stages and materials, the reference element size and the
// triangle-only choice. Sent compressed to the mesh service and kept with
// the mesh.
#include "gvmesherdatatype_export.h"

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <limits>

class GVMESHERDATATYPE_EXPORT GvMeshZones
{
public:
    // Kind of an entry; stored in the byte form, never renumber.
    enum Kind { Zone = 0, BeamLine = 1, MeshLine = 2 };

    double refSize = 0;      // reference element size (m), > 0 once set
    int triangleOnly = 0;    // check state of the triangle-only box: 0 off, 2 on

    // Parallel lists, entry i of each describing zone or line i.
    QList<QVector<QPointF>> outlines;  // model coordinates (y up); zones closed and anticlockwise
    QList<double> areas;               // absolute area, 0 for lines
    QList<double> sizeFactors;         // element-size factor of the item
    QList<int> stages;                 // stage (load id) of the item
    QList<int> matIds;                 // material row, -1 for mesh lines
    QStringList matNames;              // material name, empty for mesh lines
    QList<int> kinds;                  // Kind
    QList<int> itemTypes;              // item type of the source; not in the byte form

    GvMeshZones() = default;

    // Empties every list; the reference size and the choice stay.
    void Clear();
    // Orders the entries by ascending area (smaller zones first).
    void sort();

    // The compressed byte form: reference size, triangle-only and the lists
    // up to the kinds (the item types are not written).
    QByteArray toByteArray() const;
    // Reads a byte form back. All or nothing: false, and this record
    // unchanged, for a damaged or cut form, lists of unequal lengths or a
    // plain form longer than `maxPlainBytes`. An empty array holds no
    // zones: the lists are emptied and false returned. The item types keep
    // their entries either way.
    bool fromByteArray(const QByteArray& bytes,
                       qint64 maxPlainBytes = std::numeric_limits<qint64>::max());

    int count() const { return int(outlines.size()); }
};
