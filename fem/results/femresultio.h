#pragma once
// Bulk reading and writing of the number arrays of the result streams:
// a 32-bit count, then the items, big-endian, doubles as 8 bytes. Counts are
// checked against the bytes that remain and memory grows only as data
// arrive.
#include <QDataStream>
#include <QList>
#include <QVector>

namespace femresultio {

void writeDoubles(QDataStream& s, const QVector<double>& v);
void writeInts(QDataStream& s, const QVector<int>& v);

// False, with the stream's status set, for a cut list or a count above
// `maxCount`.
bool readDoubles(QDataStream& s, QVector<double>& v, qint64 maxCount);
bool readInts(QDataStream& s, QVector<int>& v, qint64 maxCount);

} // namespace femresultio
