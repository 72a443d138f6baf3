/*
 * Turns the mesher geometry into compressed bytes and back. Both directions take the five-int
 * records, the four-int records, the points and the values in that order, each list led by a
 * 32-bit count, so they must be changed together. Unlike the zone lists, these four may differ in
 * length. Reading works on a local object, and this one is replaced only at the end.
 */
#include "nggeofiledata.h"

#include "gvmesherbytes.h"
#include "gvstream.h"

#include <utility>

namespace {

template <std::size_t N>
bool readRecords(QDataStream& s, QList<std::array<int, N>>& out)
{
    qint32 n = 0;
    // A record is N ints of four bytes, so 20 bytes for Record5 and 16 for Record4.
    if (!GvStream::readCount(s, n, qint64(4 * N)))
        return false;
    out.resize(n);
    for (qint32 i = 0; i < n; ++i) {
        for (std::size_t k = 0; k < N; ++k) {
            qint32 v = 0;
            s >> v;
            out[i][k] = v;
        }
    }
    return GvStream::ok(s);
}

template <std::size_t N>
void writeRecords(QDataStream& s, const QList<std::array<int, N>>& list)
{
    s << qint32(list.size());
    for (const std::array<int, N>& r : list)
        for (int v : r)
            s << qint32(v);
}

} // namespace

void NgGeoFileData::clear()
{
    records5.clear();
    records4.clear();
    points.clear();
    values.clear();
}

QByteArray NgGeoFileData::toByteArray() const
{
    QByteArray plain;
    {
        GvByteStream s(&plain, QIODevice::WriteOnly);
        writeRecords(s, records5);
        writeRecords(s, records4);
        s << quint32(points.size());
        for (const QPointF& p : points)
            s << p.x() << p.y();
        s << values;
    }
    return qCompress(plain, -1);
}

bool NgGeoFileData::fromByteArray(const QByteArray& bytes)
{
    if (bytes.isEmpty()) {
        clear();
        return false;
    }
    QByteArray plain;
    if (!gvmesherbytes::uncompress(bytes, plain))
        return false;

    NgGeoFileData g;
    GvByteStream s(plain);
    if (!readRecords(s, g.records5) || !readRecords(s, g.records4))
        return false;
    qint32 n = 0;
    // A point is two doubles, x then y: 16 bytes.
    if (!GvStream::readCount(s, n, 16))
        return false;
    g.points.resize(n);
    for (qint32 i = 0; i < n; ++i) {
        double x = 0, y = 0;
        s >> x >> y;
        g.points[i] = QPointF(x, y);
    }
    // The points are tested before n is used again, so a failed read is not followed by a count
    // taken from the wrong place.
    if (!GvStream::ok(s) || !GvStream::readCount(s, n, 8))
        return false;
    g.values.resize(n);
    for (qint32 i = 0; i < n; ++i)
        s >> g.values[i];
    if (!GvStream::ok(s))
        return false;
    *this = std::move(g);
    return true;
}
