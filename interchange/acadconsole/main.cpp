// The CAD console program: reads command lines (GBK, each ended by LF, a
// CR around it ignored) from its standard input and answers each on its
// standard output; ends on "exit" or at the end of its input. See
// gvacadconsolesession.h for the commands.
#include "gvacadconsolesession.h"
#include "gvtextcodec.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstdio>

namespace {

// Longest line taken; the rest of a longer line is skipped.
constexpr qsizetype maxLineBytes = 16 * 1024 * 1024;

bool readLine(QByteArray& line)
{
    line.clear();
    int c = 0;
    bool any = false;
    while ((c = std::getchar()) != EOF) {
        any = true;
        if (c == '\n')
            return true;
        if (c != '\r' && line.size() < maxLineBytes)
            line += char(c);
    }
    return any;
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
    // 1. The application object, for the text codecs and settings.
    QCoreApplication app(argc, argv);

    // 2. Line by line until "exit" or the end of the input.
    GvAcadConsoleSession session;
    QByteArray bytes;
    while (!session.ended() && readLine(bytes)) {
        if (bytes.trimmed().isEmpty())
            continue;
        const QString reply = session.handle(GvTextCodec::fromGbk(bytes));
        if (!reply.isEmpty())
            answer(reply);
    }
    return 0;
}
