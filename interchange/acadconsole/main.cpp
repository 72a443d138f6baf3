// The CAD console program: reads command lines (GBK, each ended by LF, a
// CR around it ignored) from its standard input and answers each on its
// standard output; ends on "exit" or at the end of its input. See
// gvacadconsolesession.h for the commands.
#include "gvacadconsolesession.h"
#include "gvconsolelines.h"
#include "gvtextcodec.h"

#include <QCoreApplication>

namespace {

// Longest line taken; the rest of a longer line is skipped.
constexpr qsizetype maxLineBytes = 16 * 1024 * 1024;

} // namespace

int main(int argc, char** argv)
{
    // 1. The application object, for the text codecs and settings.
    QCoreApplication app(argc, argv);

    // 2. Line by line until "exit" or the end of the input.
    GvAcadConsoleSession session;
    QByteArray bytes;
    bool cut = false;
    while (!session.ended() && gvconsolelines::readLine(bytes, maxLineBytes, cut)) {
        bytes.replace('\r', QByteArray());
        if (cut) {
            gvconsolelines::answer(QStringLiteral("error,行过长"));
            continue;
        }
        if (bytes.trimmed().isEmpty())
            continue;
        const QString reply = session.handle(GvTextCodec::fromGbk(bytes));
        if (!reply.isEmpty())
            gvconsolelines::answer(reply);
    }
    session.endOfInput();
    return 0;
}
