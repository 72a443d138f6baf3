/*
 * Runs the chosen program as a prefix of one chain: delete the old listing, read the geometry,
 * read and check the analysis data, solve. Each stage fills or uses the same Data, and the first
 * failure ends the run with a message and an exit code.
 */
#include "crispprogram.h"

#include "crispanalysis.h"
#include "crispmodel.h"
#include "gvcrisppaths.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>

namespace crisp {

namespace {

// Flushes after each line so that progress shows at once even when the output goes to a pipe or a
// file.
void say(const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Returns the exit code for refused data, so a caller can report and leave in one statement.
int refuse(const QString& text)
{
    say(QStringLiteral("*** ERROR: %1").arg(text));
    return 1;
}

} // namespace

int runProgram(Program which)
{
    const QString p1d = GvCrispPaths::file(QStringLiteral(".P1d"));
    const QString p3d = GvCrispPaths::file(QStringLiteral(".P3d"));
    const QString p3o = GvCrispPaths::file(QStringLiteral(".P3O"));
    // The enumerators start at 1; the empty first entry lets them index directly.
    const char* names[] = {"", "sm1", "sm2", "sm3"};
    say(QStringLiteral("%1: plane-strain staged analysis").arg(QLatin1String(names[int(which)])));

    // A listing of an earlier run goes first: whatever this run ends with,
    // no listing is left that does not belong to these data files.
    if (QFileInfo::exists(p3o) && !QFile::remove(p3o)) {
        say(QStringLiteral("*** ERROR: the listing of an earlier run cannot be deleted: %1").arg(p3o));
        return 2;
    }

    Data data;
    QString error;
    if (!Reader::readGeometry(p1d, data, error))
        return refuse(error);
    say(QStringLiteral("geometry: %1 nodes, %2 elements").arg(data.nodes.size()).arg(data.elements.size()));
    if (which == Program::Geometry)
        return 0;

    if (!Reader::readAnalysis(p3d, data, error))
        return refuse(error);
    const QString missing = Reader::unsupported(data);
    if (!missing.isEmpty())
        return refuse(missing);
    say(QStringLiteral("analysis: %1 materials, %2 steps").arg(data.materials.size()).arg(data.steps.size()));
    if (which == Program::Analysis)
        return 0;

    // The listing appears only when the whole analysis succeeded.
    QSaveFile file(p3o);
    // QSaveFile writes to a temporary file, and the listing takes its final name only at commit.
    if (!file.open(QIODevice::WriteOnly)) {
        say(QStringLiteral("*** ERROR: the listing cannot be written: %1").arg(p3o));
        return 2;
    }
    QTextStream out(&file);
    QElapsedTimer clock;
    clock.start();
    if (!Analysis::run(data, out, error, say)) {
        // Discards what was written so far, so a failed analysis leaves no partial listing.
        file.cancelWriting();
        return refuse(error);
    }
    if (!file.commit()) {
        say(QStringLiteral("*** ERROR: the listing cannot be written: %1").arg(p3o));
        return 2;
    }
    say(QStringLiteral("analysis done in %1 s").arg(clock.elapsed() / 1000.0));
    return 0;
}

} // namespace crisp
