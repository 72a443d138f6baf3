#include "gvmesherbytes.h"

#include <QtEndian>

#include <new>

namespace {

// zlib cannot expand its input more than about 1032 times; a form that
// announces more plain bytes than that is damaged.
constexpr qint64 maxInflateRatio = 1032;

} // namespace

bool gvmesherbytes::uncompress(const QByteArray& packed, QByteArray& plain, qint64 maxPlain)
{
    if (packed.size() <= 4)
        return false;
    const qint64 expected = qFromBigEndian<quint32>(packed.constData());
    if (expected == 0 || expected > maxPlain || expected > (packed.size() - 4) * maxInflateRatio)
        return false;
    QByteArray bytes;
    try {
        bytes = qUncompress(packed);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (bytes.size() != expected)
        return false;
    plain = bytes;
    return true;
}
