#pragma once
// Compressed blocks in Qt's qCompress layout (the plain length as a 4-byte
// big-endian prefix, then one zlib stream), deflated on several threads.
//
// The plain bytes are cut into chunks that are deflated apart, each ending
// on a full flush (byte-aligned, referring to nothing before it) and the
// last one finishing the stream. One zlib header goes in front and the
// Adler-32 of the whole, combined from the chunks' own, at the end: one
// standard zlib stream that qUncompress and any inflater read unchanged.
// The bytes depend on the level and the chunk size, never on the number of
// threads; a block of one chunk is byte for byte what qCompress writes at
// the same level.
#include "gvglobal_export.h"

#include <QByteArray>

class GVGLOBAL_EXPORT GvCompress
{
public:
    // The level of the model file's large blocks. On state streams of
    // doubles level 1 keeps all but a few per cent of level 6's saving at
    // a fraction of its time (bench_modelfile prints levels 1 to 6).
    static constexpr int fileLevel = 1;
    // Large enough that the chunks' lost context costs little (each starts
    // with an empty 32 KiB window), small enough to share out a block of
    // tens of MB evenly.
    static constexpr qsizetype defaultChunkBytes = qsizetype(1) << 20;

    // plain in the qCompress layout at level (-1 zlib's default, 0 stored,
    // 9 smallest; any other value the default, as qCompress takes it), on
    // threads threads (0: GvComputeThreads::available()). No plain bytes
    // give four zero bytes, as qCompress does. Empty when the plain bytes do
    // not fit the 4-byte length or memory runs out.
    static QByteArray pack(const QByteArray& plain, int level = fileLevel, int threads = 0,
                           qsizetype chunkBytes = defaultChunkBytes);
};
