/*
 * Packs the zone lists into one byte array and reads them back. Writer and reader must take the
 * parts in the same order: tag, version, polygons, three integer lists, names, each list led by
 * its 32-bit count. Reading goes into a temporary record that is moved into place after the last
 * list has succeeded, which is why a failure leaves the target as it was.
 */
#include "gvslopezones.h"

#include "gvstream.h"
#include "gvvariantstream.h"

#include <utility>

namespace {

constexpr quint32 zonesTag = 0x47565A31;   // "GVZ1"
constexpr qint32 zonesVersion = 1;

// The list {2, -1} becomes 12 bytes: the count 2, then two values of four bytes each.
void writeInts(QDataStream& s, const QList<int>& values)
{
    s << qint32(values.size());
    for (int v : values)
        s << qint32(v);
}

} // namespace

void GvSlopeZones::clear()
{
    polygons.clear();
    matIndexes.clear();
    loadSteps.clear();
    types.clear();
    matNames.clear();
}

QByteArray GvSlopeZones::toByteArray() const
{
    QByteArray bytes;
    GvByteStream s(&bytes, QIODevice::WriteOnly);
    s << zonesTag << zonesVersion;
    s << qint32(polygons.size());
    for (const QVector<QPointF>& polygon : polygons) {
        s << qint32(polygon.size());
        for (const QPointF& p : polygon)
            s << p.x() << p.y();
    }
    writeInts(s, matIndexes);
    writeInts(s, loadSteps);
    writeInts(s, types);
    s << qint32(matNames.size());
    for (const QString& name : matNames)
        s << name;
    return bytes;
}

bool GvSlopeZones::fromByteArray(const QByteArray& bytes)
{
    if (bytes.isEmpty()) {
        clear();
        return true;
    }
    GvByteStream s(bytes);
    quint32 tag = 0;
    qint32 version = 0;
    s >> tag >> version;
    // The stream state is tested first, since a cut header leaves tag or version unread.
    if (!GvStream::ok(s) || tag != zonesTag || version < 1 || version > zonesVersion)
        return false;

    GvSlopeZones z;
    QList<QString> names;
    if (!GvVariantStream::readPointLists(s, z.polygons) || !GvVariantStream::readInts(s, z.matIndexes)
        || !GvVariantStream::readInts(s, z.loadSteps) || !GvVariantStream::readInts(s, z.types)
        || !GvVariantStream::readStrings(s, names))
        return false;
    z.matNames = names;
    *this = std::move(z);
    return true;
}
