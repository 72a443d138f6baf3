/*
 * Packs a set of zones and lines into compressed bytes, restores it from them and orders it by
 * area. The lists are parallel, so sorting moves entry i through them together, and a read that
 * ends with unequal lengths is refused. Writing and reading pass through the lists in one fixed
 * order, which is the format: a change on one side needs the same change on the other. A read
 * fills a separate record, which replaces this one only after the last check.
 */
#include "gvmeshzones.h"

#include "gvmesherbytes.h"
#include "gvstream.h"
#include "gvvariantstream.h"

#include <utility>

namespace {

bool readDoubles(QDataStream& s, QList<double>& out)
{
    qint32 n = 0;
    // 8 is the size of one double in the stream. The count has to pass before resize() takes
    // memory for it.
    if (!GvStream::readCount(s, n, 8))
        return false;
    out.resize(n);
    for (qint32 i = 0; i < n; ++i)
        s >> out[i];
    return GvStream::ok(s);
}

bool readInts(QDataStream& s, QList<int>& out)
{
    qint32 n = 0;
    if (!GvStream::readCount(s, n, 4))
        return false;
    out.resize(n);
    for (qint32 i = 0; i < n; ++i) {
        qint32 v = 0;
        s >> v;
        out[i] = v;
    }
    return GvStream::ok(s);
}

// Texts differ in length, so the 4 covers just the length field that starts a QString. The stream
// is therefore tested after each text, and a false count stops at the first failed read. Texts are
// appended, so `out` must come in empty.
bool readStrings(QDataStream& s, QStringList& out)
{
    qint32 n = 0;
    if (!GvStream::readCount(s, n, 4))
        return false;
    for (qint32 i = 0; i < n; ++i) {
        QString text;
        s >> text;
        if (!GvStream::ok(s))
            return false;
        out.append(text);
    }
    return true;
}

template <class T>
void swapAt(QList<T>& list, qsizetype i, qsizetype j)
{
    if (i < list.size() && j < list.size())
        list.swapItemsAt(i, j);
}

} // namespace

void GvMeshZones::Clear()
{
    outlines.clear();
    areas.clear();
    sizeFactors.clear();
    stages.clear();
    matIds.clear();
    matNames.clear();
    kinds.clear();
    itemTypes.clear();
}

// Exchange sort on the areas: 5, 1, 3 becomes 1, 5, 3 in the first pass and 1, 3, 5 in the second.
// A new parallel list needs its own swap here, or its entries stay behind.
void GvMeshZones::sort()
{
    const qsizetype n = areas.size();
    for (qsizetype i = 0; i < n; ++i) {
        for (qsizetype j = i + 1; j < n; ++j) {
            if (!(areas.at(j) < areas.at(i)))
                continue;
            swapAt(outlines, i, j);
            swapAt(areas, i, j);
            swapAt(sizeFactors, i, j);
            swapAt(stages, i, j);
            swapAt(matIds, i, j);
            swapAt(matNames, i, j);
            swapAt(kinds, i, j);
            swapAt(itemTypes, i, j);   // may be shorter after a read
        }
    }
}

QByteArray GvMeshZones::toByteArray() const
{
    QByteArray plain;
    {
        GvByteStream s(&plain, QIODevice::WriteOnly);
        s << refSize << qint32(triangleOnly);
        s << quint32(outlines.size());
        for (const QVector<QPointF>& line : outlines) {
            s << quint32(line.size());
            for (const QPointF& p : line)
                s << p.x() << p.y();
        }
        s << areas << sizeFactors;
        s << quint32(stages.size());
        for (int v : stages)
            s << qint32(v);
        s << quint32(matIds.size());
        for (int v : matIds)
            s << qint32(v);
        s << matNames;
        s << quint32(kinds.size());
        for (int v : kinds)
            s << qint32(v);
    }
    return qCompress(plain, -1);
}

bool GvMeshZones::fromByteArray(const QByteArray& bytes, qint64 maxPlainBytes)
{
    if (bytes.isEmpty()) {
        // Clear() empties the item types too, so they are set aside and put back.
        const QList<int> keepTypes = itemTypes;
        Clear();
        itemTypes = keepTypes;
        return false;
    }
    QByteArray plain;
    if (!gvmesherbytes::uncompress(bytes, plain, maxPlainBytes))
        return false;

    GvMeshZones z;
    GvByteStream s(plain);
    qint32 option = 0;
    s >> z.refSize >> option;
    z.triangleOnly = option;
    if (!GvStream::ok(s) || !GvVariantStream::readPointLists(s, z.outlines) || !readDoubles(s, z.areas)
        || !readDoubles(s, z.sizeFactors) || !readInts(s, z.stages) || !readInts(s, z.matIds)
        || !readStrings(s, z.matNames) || !readInts(s, z.kinds))
        return false;
    const qsizetype n = z.outlines.size();
    if (z.areas.size() != n || z.sizeFactors.size() != n || z.stages.size() != n
        || z.matIds.size() != n || z.matNames.size() != n || z.kinds.size() != n)
        return false;

    // The move replaces every list, and z has read no item types; without this copy they would be
    // lost.
    z.itemTypes = itemTypes;
    *this = std::move(z);
    return true;
}
