// The report program: reads report-script lines (GBK, each ended by LF, a
// CR around it ignored) from its standard input, writes the documents they
// name and answers on its standard output, one line each; ends on "exit"
// or at the end of its input.
#include "gvconsolelines.h"
#include "gvrtfscriptreader.h"
#include "gvtextcodec.h"

#include <QByteArray>
#include <QCoreApplication>

namespace {

// Longest line taken; the rest of a longer line is skipped.
constexpr qsizetype maxLineBytes = 4 * 1024 * 1024;

} // namespace

int main(int argc, char** argv)
{
    // 1. The application object, for the text codecs.
    QCoreApplication app(argc, argv);

    // 2. Line by line until "exit" or the end of the input.
    GvRtfScriptReader reader;
    QByteArray bytes;
    bool cut = false;
    while (!reader.ended() && gvconsolelines::readLine(bytes, maxLineBytes, cut)) {
        if (cut)
            gvconsolelines::answer(QStringLiteral("error,行过长,只读前%1字节").arg(maxLineBytes));
        for (const QString& line : reader.readLine(GvTextCodec::fromGbk(bytes)))
            gvconsolelines::answer(line);
    }
    return 0;
}
