#pragma once
// Bounded readers for the lists of a property sheet's stream form. Every
// count is checked against the bytes that remain and every read against
// the stream's status, so damaged data end the read instead of looping or
// reserving memory for counts that cannot be there. Each returns false with
// the stream's status set when it stops early.
#include <QDataStream>
#include <QList>
#include <QString>
#include <QVariant>

namespace propertystream {

// A QVariant in Qt's encoding for the stream's version (Qt 4, 5 or 6 type
// ids). Lists, string lists, maps and hashes are read here with bounded
// counts, nested at most a few levels; scalar, text, byte-array, date and
// geometry values and colours go to Qt's readers; any other type is
// refused, since Qt's readers of those trust their own counts.
bool readVariant(QDataStream& s, QVariant& v, int depth = 0);

bool readVariants(QDataStream& s, QList<QVariant>& list);
bool readStrings(QDataStream& s, QList<QString>& list);
bool readInts(QDataStream& s, QList<int>& list);
bool readBools(QDataStream& s, QList<bool>& list);

} // namespace propertystream
