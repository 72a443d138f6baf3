#pragma once
// The mesher geometry made from the zone description, from which the
// mesher builds the mesh. Its lists belong to the mesher; the rest of the
// system stores, copies and streams them only.
#include "gvmesherdatatype_export.h"

#include <QByteArray>
#include <QList>
#include <QPointF>

#include <array>

class GVMESHERDATATYPE_EXPORT NgGeoFileData
{
public:
    using Record5 = std::array<int, 5>;
    using Record4 = std::array<int, 4>;

    QList<Record5> records5;
    QList<Record4> records4;
    QList<QPointF> points;
    QList<double> values;

    NgGeoFileData() = default;

    void clear();

    // The compressed byte form: the two record lists (a 32-bit count, then
    // the ints of each record), the points and the values in Qt's list form.
    QByteArray toByteArray() const;
    // All or nothing: false, and this record unchanged, for a damaged or cut
    // form. An empty array holds nothing: the lists are emptied and false
    // returned.
    bool fromByteArray(const QByteArray& bytes);
};
