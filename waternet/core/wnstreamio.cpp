/*
 * Reads and writes counted lists, a 32-bit count and then the entries. The readers fill a local
 * value and assign it to the caller's after success, so a failed read leaves the caller's data
 * unchanged.
 */
#include "wnstreamio.h"

#include "gvstream.h"
#include "gvvariantstream.h"

namespace wnstreamio {

bool readDoubles(QDataStream& s, QList<double>& out)
{
    qint32 n = 0;
    // A stored double takes 8 bytes. The count has to pass this check before reserve uses it.
    if (!GvStream::readCount(s, n, 8))
        return false;
    QList<double> v;
    v.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        double d = 0;
        s >> d;
        v.append(d);
    }
    // One check after the loop is enough, since a stream that fails stays failed.
    if (!GvStream::ok(s))
        return false;
    out = v;
    return true;
}

bool readInts(QDataStream& s, QList<int>& out)
{
    return GvVariantStream::readInts(s, out);
}

bool readPoints(QDataStream& s, QList<QPointF>& out)
{
    qint32 n = 0;
    // Two doubles per point, 16 bytes.
    if (!GvStream::readCount(s, n, 16))
        return false;
    QList<QPointF> v;
    v.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        double x = 0, y = 0;
        s >> x >> y;
        v.append(QPointF(x, y));
    }
    if (!GvStream::ok(s))
        return false;
    out = v;
    return true;
}

bool readPointLists(QDataStream& s, QList<QList<QPointF>>& out)
{
    QList<QList<QPointF>> v;
    if (!GvVariantStream::readPointLists(s, v))
        return false;
    out = v;
    return true;
}

bool readStrings(QDataStream& s, QList<QString>& out)
{
    return GvVariantStream::readStrings(s, out);
}

bool readString(QDataStream& s, QString& out)
{
    QString v;
    s >> v;
    if (!GvStream::ok(s))
        return false;
    out = v;
    return true;
}

void writeInts(QDataStream& s, const QList<int>& v)
{
    s << qint32(v.size());
    for (int i : v)
        s << qint32(i);
}

} // namespace wnstreamio
