#pragma once
// Standard input and output of the console programs the bridges start:
// one GBK line in, one GBK answer line out.
#include "gvtextcodec.h"

#include <QByteArray>
#include <QString>

#include <cstdio>

namespace gvconsolelines {

// One line without its LF (a CR is left in it); false at the end of the
// input. Bytes past `maxBytes` are skipped and `cut` is set.
inline bool readLine(QByteArray& line, qsizetype maxBytes, bool& cut)
{
    line.clear();
    cut = false;
    int c = 0;
    while ((c = std::getchar()) != EOF) {
        if (c == '\n')
            return true;
        if (line.size() < maxBytes)
            line += char(c);
        else
            cut = true;
    }
    return !line.isEmpty() || cut;
}

inline void answer(const QString& text)
{
    const QByteArray bytes = GvTextCodec::toGbk(text) + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

} // namespace gvconsolelines
