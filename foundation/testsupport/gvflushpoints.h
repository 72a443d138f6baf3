#pragma once
// Where the deflate data of a compressed block (qCompress layout) reach a
// full flush: each ends in an empty stored block, whose last four bytes
// are 00 00 ff ff. Offsets just after those bytes, in order; a run of
// stored data may hold the same bytes, so a caller treats each offset as a
// likely chunk end, not a proven one.
#include <QByteArray>
#include <QList>

namespace gvtest {

inline QList<qsizetype> flushEnds(const QByteArray& packed)
{
    const QByteArray marker = QByteArray::fromHex("0000ffff");
    QList<qsizetype> ends;
    for (qsizetype at = packed.indexOf(marker, 6); at >= 0; at = packed.indexOf(marker, at + 4))
        ends << at + 4;
    return ends;
}

} // namespace gvtest
