/*
 * Gives QDataStreams one fixed layout and checks list counts before callers loop over them. Both
 * GvByteStream constructors go through setup, so what one writes another can read.
 */
#include "gvstream.h"

void GvStream::setup(QDataStream& s)
{
    s.setVersion(QDataStream::Qt_4_8);
    s.setByteOrder(QDataStream::BigEndian);
    s.setFloatingPointPrecision(QDataStream::DoublePrecision);
}

bool GvStream::fits(const QDataStream& s, qint64 count, qint64 minItemBytes)
{
    if (count < 0)
        return false;
    const QIODevice* d = s.device();
    if (!d || d->isSequential())
        return true;
    const qint64 remaining = d->size() - d->pos();
    // Dividing avoids the overflow count * minItemBytes could give. With 10 bytes left and 4 per
    // item, 10 / 4 = 2, so a count of 3 is refused.
    return minItemBytes <= 0 || count <= remaining / minItemBytes;
}

bool GvStream::readCount(QDataStream& s, qint32& count, qint64 minItemBytes)
{
    // Stays 0 on each failing path, so a rejected count never reaches the caller.
    count = 0;
    qint32 n = 0;
    s >> n;
    if (s.status() != QDataStream::Ok)
        return false;
    if (!fits(s, n, minItemBytes)) {
        s.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    count = n;
    return true;
}

GvByteStream::GvByteStream(QByteArray* bytes, QIODevice::OpenMode mode)
    : QDataStream(bytes, mode)
{
    GvStream::setup(*this);
}

GvByteStream::GvByteStream(const QByteArray& bytes)
    : QDataStream(bytes)
{
    GvStream::setup(*this);
}
