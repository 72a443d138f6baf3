/*
 * Writes and reads counted arrays of doubles and 32-bit integers on a QDataStream. When the stream
 * is big-endian with double precision, the items pass through a fixed buffer in raw blocks; with
 * other settings the stream operators handle them one by one. The public functions only choose the
 * item type and the unsigned integer that carries its bits.
 */
#include "femresultio.h"

#include "gvstream.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

constexpr qsizetype chunkItems = 8192;

// The layout the files use; any other stream goes item by item.
bool rawLayout(const QDataStream& s)
{
    return s.byteOrder() == QDataStream::BigEndian
           && s.floatingPointPrecision() == QDataStream::DoublePrecision;
}

// Raw must have the size of T, because sizeof(Raw) bytes are copied for each item.
template <class T, class Raw>
void writeArray(QDataStream& s, const QVector<T>& v)
{
    s << quint32(v.size());
    if (!rawLayout(s)) {
        for (const T& x : v)
            s << x;
        return;
    }
    Raw buffer[chunkItems];
    for (qsizetype from = 0; from < v.size(); from += chunkItems) {
        // The last block takes the remainder: 20000 items go out as 8192, 8192 and 3616.
        const qsizetype n = std::min(chunkItems, v.size() - from);
        for (qsizetype i = 0; i < n; ++i) {
            Raw bits;
            // Copying the bytes keeps the bit pattern; a cast would turn the double 1.5 into the
            // integer 1.
            std::memcpy(&bits, v.constData() + from + i, sizeof(Raw));
            buffer[i] = qToBigEndian(bits);
        }
        s.writeRawData(reinterpret_cast<const char*>(buffer), int(n * sizeof(Raw)));
    }
}

template <class T, class Raw>
bool readArray(QDataStream& s, QVector<T>& v, qint64 maxCount)
{
    qint32 count = 0;
    if (!GvStream::readCount(s, count, sizeof(Raw)))
        return false;
    if (count > maxCount) {
        s.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    QVector<T> out;
    if (!rawLayout(s)) {
        for (qint32 i = 0; i < count && GvStream::ok(s); ++i) {
            T x{};
            s >> x;
            out.append(x);
        }
    } else {
        Raw buffer[chunkItems];
        for (qsizetype from = 0; from < count; from += chunkItems) {
            const qsizetype n = std::min<qsizetype>(chunkItems, count - from);
            const int bytes = int(n * sizeof(Raw));
            if (s.readRawData(reinterpret_cast<char*>(buffer), bytes) != bytes) {
                s.setStatus(QDataStream::ReadPastEnd);
                return false;
            }
            out.resize(from + n);
            for (qsizetype i = 0; i < n; ++i) {
                const Raw bits = qFromBigEndian(buffer[i]);
                std::memcpy(out.data() + from + i, &bits, sizeof(Raw));
            }
        }
    }
    if (!GvStream::ok(s))
        return false;
    // The caller's list is replaced only here, so a failed read leaves it as it was.
    v = std::move(out);
    return true;
}

} // namespace

void femresultio::writeDoubles(QDataStream& s, const QVector<double>& v)
{
    writeArray<double, quint64>(s, v);
}

void femresultio::writeInts(QDataStream& s, const QVector<int>& v)
{
    writeArray<int, quint32>(s, v);
}

bool femresultio::readDoubles(QDataStream& s, QVector<double>& v, qint64 maxCount)
{
    return readArray<double, quint64>(s, v, maxCount);
}

bool femresultio::readInts(QDataStream& s, QVector<int>& v, qint64 maxCount)
{
    return readArray<int, quint32>(s, v, maxCount);
}
