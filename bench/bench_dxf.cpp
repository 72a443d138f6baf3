// Reads a DXF file of 1e6 line entities (written first into the temp
// folder, as a CAD program writes them: layer, colour and z on every
// line) with our reader and with dxflib's reader, and prints both times
// and their ratio.
#include "gvdxfreader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <cstdio>
#include <fstream>

namespace {

// dxflib calls back once per entity it parses; the other callbacks keep the empty bodies of
// DL_CreationAdapter, so its time holds almost no storage work.
struct LineCounter : DL_CreationAdapter
{
    void addLine(const DL_LineData& d) override
    {
        ++lines;
        sum += d.x2;
    }
    long lines = 0;
    double sum = 0;
};

void writeFile(const QString& path, int count)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return;
    // DXF is pairs of lines, a group code and then its value. The layer is itself named SECTION,
    // so a reader must take that word as a section start only after code 0, not after 2 or 8.
    f.write("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
            "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n1\n"
            "  0\nLAYER\n  2\nSECTION\n 70\n0\n 62\n3\n  6\nCONTINUOUS\n  0\nENDTAB\n  0\nENDSEC\n"
            "  0\nSECTION\n  2\nENTITIES\n");
    QByteArray chunk;
    for (int i = 0; i < count; ++i) {
        // For i = 2000, x is 2 and the line runs from (2, 1) to (3.25, -1.5).
        const double x = i * 0.001;
        chunk += "  0\nLINE\n  8\nSECTION\n 62\n3\n 10\n" + QByteArray::number(x, 'g', 12) + "\n 20\n"
                 + QByteArray::number(x * 0.5, 'g', 12) + "\n 30\n0.0\n 11\n" + QByteArray::number(x + 1.25, 'g', 12)
                 + "\n 21\n" + QByteArray::number(x * 0.5 - 2.5, 'g', 12) + "\n 31\n0.0\n";
        // Flushing past 1 MiB keeps memory bounded without a write per entity.
        if (chunk.size() > (1 << 20)) {
            f.write(chunk);
            chunk.clear();
        }
    }
    chunk += "  0\nENDSEC\n  0\nEOF\n";
    f.write(chunk);
}

} // namespace

int main()
{
    const int count = 1000000;
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.dxf");
    writeFile(path, count);
    std::printf("file: %d lines, %.1f MB\n", count, QFile(path).size() / 1e6);

    for (int round = 0; round < 2; ++round) {
        QElapsedTimer timer;
        timer.start();
        GvDxfReader reader;
        reader.ReadCad2000DxfFormat(path);
        // Read while the reader is still alive, so freeing its lines is not timed.
        const double ours = timer.nsecsElapsed() / 1e9;

        timer.restart();
        LineCounter counter;
        std::ifstream stream(path.toStdString());
        DL_Dxf dxf;
        dxf.in(stream, &counter);
        const double bare = timer.nsecsElapsed() / 1e9;

        // A ratio above 1 means GvDxfReader took longer; the two line counts should both equal
        // count.
        std::printf("round %d: GvDxfReader %.3f s (%lld lines), dxflib %.3f s (%ld lines), ratio %.2f\n", round + 1,
                    ours, static_cast<long long>(reader.getDxfLines()->size()), bare, counter.lines, ours / bare);
    }
    return 0;
}
