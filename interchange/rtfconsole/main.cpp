// The report program: reads report-script lines (GBK, each ended by LF, a
// CR around it ignored) from its standard input, writes the documents they
// name and answers on its standard output, one line each; ends on "exit"
// or at the end of its input.
#include "gvrtfscriptreader.h"
#include "gvtextcodec.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstdio>

namespace {

// Longest line taken; the rest of a longer line is skipped.
constexpr qsizetype maxLineBytes = 4 * 1024 * 1024;

// One line without its LF; false at the end of the input. `cut` tells
// that the line was longer than maxLineBytes.
bool readLine(QByteArray& line, bool& cut)
{
    line.clear();
    cut = false;
    int c = 0;
    while ((c = std::getchar()) != EOF) {
        if (c == '\n')
            return true;
        if (line.size() < maxLineBytes)
            line += char(c);
        else
            cut = true;
    }
    return !line.isEmpty() || cut;
}

void answer(const QString& text)
{
    const QByteArray bytes = GvTextCodec::toGbk(text) + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    // 1. The application object, for the text codecs.
    QCoreApplication app(argc, argv);

    // 2. Line by line until "exit" or the end of the input.
    GvRtfScriptReader reader;
    QByteArray bytes;
    bool cut = false;
    while (!reader.ended() && readLine(bytes, cut)) {
        if (cut)
            answer(QStringLiteral("error,行过长,只读前%1字节").arg(maxLineBytes));
        for (const QString& line : reader.readLine(GvTextCodec::fromGbk(bytes)))
            answer(line);
    }
    return 0;
}
