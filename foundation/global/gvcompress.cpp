#include "gvcompress.h"

#include "gvcomputethreads.h"

#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// One chunk deflated: raw deflate data and the Adler-32 of its plain bytes.
struct Piece
{
    QByteArray bytes;
    uLong adler = 1;
    bool done = false;
    bool ok = false;
};

// Raw deflate of one chunk, ending on a full flush or, for the last chunk,
// finishing the stream.
bool deflateChunk(const char* data, qsizetype size, int level, bool last, Piece& out)
{
    z_stream z{};
    if (deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    bool ok = true;
    try {
        // The bound covers a finished stream; a full flush adds an empty
        // stored block (5 bytes) at most.
        out.bytes.resize(qsizetype(deflateBound(&z, uLong(size))) + 16);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        z.avail_in = uInt(size);
        const int flush = last ? Z_FINISH : Z_FULL_FLUSH;
        for (;;) {
            z.next_out = reinterpret_cast<Bytef*>(out.bytes.data()) + z.total_out;
            z.avail_out = uInt(out.bytes.size() - qsizetype(z.total_out));
            const int rc = deflate(&z, flush);
            if (last ? rc == Z_STREAM_END : (rc == Z_OK && z.avail_out > 0))
                break;
            if (rc != Z_OK && rc != Z_BUF_ERROR) {
                ok = false;
                break;
            }
            out.bytes.resize(out.bytes.size() * 2);   // not reached with the bound above
        }
        out.bytes.resize(qsizetype(z.total_out));
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    deflateEnd(&z);
    out.adler = adler32_z(adler32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(data), size_t(size));
    return ok;
}

// The two header bytes zlib writes for a level: 32 KiB window, the level's
// class, no dictionary, the check bits.
void appendHeader(QByteArray& out, int level)
{
    int levelClass = 3;
    if (level == Z_DEFAULT_COMPRESSION || level == 6)
        levelClass = 2;
    else if (level < 2)
        levelClass = 0;
    else if (level < 6)
        levelClass = 1;
    const unsigned cmf = 0x78;
    unsigned flg = unsigned(levelClass) << 6;
    flg += 31 - (cmf * 256 + flg) % 31;
    out.append(char(cmf));
    out.append(char(flg));
}

} // namespace

QByteArray GvCompress::pack(const QByteArray& plain, int level, int threads, qsizetype chunkBytes)
{
    // 1. The plain length, as qCompress writes it, and the stream's header.
    const qsizetype size = plain.size();
    if (size == 0)
        return QByteArray(4, '\0');
    if (quint64(size) > std::numeric_limits<quint32>::max())
        return {};
    if (level < -1 || level > 9)
        level = Z_DEFAULT_COMPRESSION;
    chunkBytes = std::clamp<qsizetype>(chunkBytes, 1, qsizetype(1) << 30);
    const qsizetype chunks = (size + chunkBytes - 1) / chunkBytes;
    if (threads <= 0)
        threads = chunks > 1 ? GvComputeThreads::available() : 1;
    threads = int(std::min<qsizetype>(threads, chunks));

    QByteArray out;
    uLong adler = adler32_z(0, nullptr, 0);
    auto join = [&](qsizetype k, const Piece& piece) {
        out.append(piece.bytes);
        adler = adler32_combine(adler, piece.adler, z_off_t(std::min(chunkBytes, size - k * chunkBytes)));
    };
    try {
        out.reserve(4 + 2 + size + size / 1000 + 64);   // pages are touched only as written
        out.resize(4);
        qToBigEndian(quint32(size), out.data());
        appendHeader(out, level);
    } catch (const std::bad_alloc&) {
        return {};
    }

    // 2. The chunks. On one thread each is joined as soon as it is made.
    if (threads <= 1) {
        for (qsizetype k = 0; k < chunks; ++k) {
            Piece piece;
            const qsizetype from = k * chunkBytes;
            if (!deflateChunk(plain.constData() + from, std::min(chunkBytes, size - from), level,
                              k == chunks - 1, piece))
                return {};
            try {
                join(k, piece);
            } catch (const std::bad_alloc&) {
                return {};
            }
        }
    } else {
        // The workers take chunks in turn; this thread joins them in order
        // as they come and frees each one joined.
        std::vector<Piece> pieces(static_cast<size_t>(chunks));
        std::mutex mutex;
        std::condition_variable finished;
        std::atomic<qsizetype> next{0};
        std::atomic<bool> failed{false};
        auto work = [&] {
            for (qsizetype k = next++; k < chunks && !failed; k = next++) {
                const qsizetype from = k * chunkBytes;
                Piece piece;
                piece.ok = deflateChunk(plain.constData() + from, std::min(chunkBytes, size - from),
                                        level, k == chunks - 1, piece);
                if (!piece.ok)
                    failed = true;
                std::lock_guard<std::mutex> lock(mutex);
                piece.done = true;
                pieces[size_t(k)] = std::move(piece);
                finished.notify_all();
            }
        };
        std::vector<std::thread> workers;
        try {
            for (int t = 0; t < threads; ++t)
                workers.emplace_back(work);
        } catch (const std::system_error&) {
            if (workers.empty())
                failed = true;   // else the ones started do the work
        }
        for (qsizetype k = 0; k < chunks && !failed; ++k) {
            std::unique_lock<std::mutex> lock(mutex);
            finished.wait(lock, [&] { return pieces[size_t(k)].done || failed; });
            if (failed)
                break;
            const Piece piece = std::move(pieces[size_t(k)]);
            lock.unlock();
            try {
                join(k, piece);
            } catch (const std::bad_alloc&) {
                failed = true;
            }
        }
        for (std::thread& w : workers)
            w.join();
        if (failed)
            return {};
    }

    // 3. The Adler-32 of the whole, big-endian.
    char tail[4];
    qToBigEndian(quint32(adler), tail);
    out.append(tail, 4);
    out.squeeze();
    return out;
}
