#pragma once
// Data streams of the programs' files: Qt 4.8 layout, big-endian, doubles
// in double precision. Every stream the files use is made or set up here.
#include "gvglobal_export.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

class GVGLOBAL_EXPORT GvStream
{
public:
    // Version Qt_4_8, big-endian, double precision.
    static void setup(QDataStream& s);

    // Reads a 32-bit count written before a list and checks it against the
    // bytes that remain: false (and the stream's status set to ReadCorruptData)
    // when the read failed, the count is negative, or `minItemBytes` per item
    // cannot fit in what remains of a device of known size.
    static bool readCount(QDataStream& s, qint32& count, qint64 minItemBytes = 1);

    // Whether a count of items of at least `minItemBytes` bytes each can
    // still fit in the stream's device (true for sequential devices).
    static bool fits(const QDataStream& s, qint64 count, qint64 minItemBytes);

    // True when nothing has failed so far.
    static bool ok(const QDataStream& s) { return s.status() == QDataStream::Ok; }
};

// A data stream over a byte array, already set up (writing or reading).
class GVGLOBAL_EXPORT GvByteStream : public QDataStream
{
public:
    explicit GvByteStream(QByteArray* bytes, QIODevice::OpenMode mode = QIODevice::ReadWrite);
    explicit GvByteStream(const QByteArray& bytes); // read only
};
