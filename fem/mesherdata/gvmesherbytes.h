#pragma once
// Compressed byte forms of the mesher records: Qt's qCompress layout (the
// plain length as a 4-byte big-endian prefix, then the zlib stream).
#include "gvmesherdatatype_export.h"

#include <QByteArray>

#include <limits>

namespace gvmesherbytes {

// The plain bytes of a compressed form. False for a form too short to hold
// any data, for a stated length above `maxPlain` or that zlib cannot reach
// from the bytes given, for damaged data and when memory runs out; `plain`
// is then untouched. Nothing is allocated for a refused length.
GVMESHERDATATYPE_EXPORT bool uncompress(const QByteArray& packed, QByteArray& plain,
                                        qint64 maxPlain = std::numeric_limits<qint64>::max());

} // namespace gvmesherbytes
