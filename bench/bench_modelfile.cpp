// Model file: save and open of a 1e5-element model with 20 result states
// in each of the seepage and stress sets. Beside the save, the same model
// written with a bare QDataStream and qCompress on one thread at zlib's
// default level (the two state blocks compressed from their plain streams,
// everything else written as it stands), in the same run; both files are
// opened by the document, and read bare with qUncompress. Then the levels:
// for 1 to 6, the two plain state streams compressed on every core and
// bare by qCompress on one thread, with the sizes. Prints figures; the
// files go to the scratch root. Arguments: [elements] [states per set].
#include "femconst.h"
#include "femdb.h"
#include "femstates.h"
#include "femstatetableheads.h"
#include "gvcompress.h"
#include "gvcomputethreads.h"
#include "gvcad2dapp.h"
#include "gvcaditem1_line.h"
#include "gvcontactpair.h"
#include "gvglobal.h"
#include "gvhostpaths.h"
#include "gvmaterials.h"
#include "gvstream.h"
#include "gvtreemodel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

QByteArray bytesOf(const std::function<void(QDataStream&)>& write)
{
    QByteArray bytes;
    GvByteStream s(&bytes, QIODevice::WriteOnly);
    write(s);
    return bytes;
}

// nx x ny quadrilaterals over 1 m squares, four materials in bands, two
// stages.
void fillMesh(femdb& db, int nx, int ny)
{
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            const double c[2] = {double(i), double(j)};
            db.AddXYZ(c);
        }
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int a = j * (nx + 1) + i;
            const int nodes[4] = {a, a + 1, a + nx + 2, a + nx + 1};
            db.AddEle(femConst::Quad4, (4 * j) / ny, j < ny - 2 ? 0 : 1, nodes);
        }
    db.sortbyloadid();
}

// States of smooth fields: every node variable, and every element
// variable at the element's four nodes.
void fillStates(femStates& set, int count, const QString& stem)
{
    femdb* db = set.getDb();
    const int nodeVars = set.numofNodeVar();
    const int eleVars = set.getEleTableHeads()->value(0).size();
    QVector<double> values(db->countOfNode());
    for (int k = 0; k < count; ++k) {
        set.addState(QStringLiteral("%1%2").arg(stem).arg(k), k == count - 1 ? 1 : 0, 4);
        femState* s = set.last();
        for (int iv = 0; iv < nodeVars; ++iv) {
            for (int n = 0; n < s->getNumofNode(); ++n)
                values[n] = std::sin(0.01 * db->get1x(n) * (iv + 1) + k) * db->get1y(n);
            s->setNodesValue(iv, values.constData());
        }
        double point[4];
        for (int e = 0; e < s->getNumofEle(); ++e) {
            double c[2];
            db->getEleCen(e, c);
            for (int iv = 0; iv < eleVars; ++iv) {
                for (int p = 0; p < 4; ++p)
                    point[p] = std::cos(0.02 * c[0] + iv + p) * (c[1] + k);
                s->set1EleValue(iv, e, point, 4);
            }
        }
    }
}

double msSince(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    GvGlobal::AppName = QStringLiteral("Terravex");
    GvGlobal::AppVersion = QStringLiteral("7.7");
    const int elements = argc > 1 ? std::max(100, atoi(argv[1])) : 100000;
    const int states = argc > 2 ? std::max(1, atoi(argv[2])) : 20;
    const int nx = int(std::lround(std::sqrt(double(elements))));
    const int ny = std::max(1, elements / nx);

    // 1. The model.
    GvCAD2dApp doc;
    for (int i = 0; i < 50; ++i) {
        auto* line = new GvCadItem1_Line();
        const QList<QPointF> p{QPointF(i, 0), QPointF(i + 1, -nx)};
        line->SetNodes(&p, 1);
        doc.addItem(line, false);
    }
    for (int m = 0; m < 4; ++m)
        doc.getMaterials()->AddMat(0, QStringLiteral("土%1").arg(m));
    doc.getMaterials()->matChanged();
    fillMesh(*doc.getMesh(), nx, ny);
    femStates* stress = doc.getStressStates();
    stress->setNodeTableHead(femStateTableHeads::Stess2d_Node());
    stress->AddEleTableHead(femStateTableHeads::Stess2d_Ele());
    fillStates(*doc.getSeepStates(), states, QStringLiteral("渗流"));
    fillStates(*stress, states, QStringLiteral("第"));
    std::printf("model: %d elements, %d nodes, %d states per set (%d and %d element variables)\n",
                doc.getMesh()->countOfEle(), doc.getMesh()->countOfNode(), states,
                int(doc.getSeepStates()->getEleTableHeads()->value(0).size()),
                int(stress->getEleTableHeads()->value(0).size()));

    // 2. The bare writer's input, made before any timing: the model's bytes
    //    around the two state blocks, and the plain streams of the sets.
    QList<int> all;
    const QByteArray before = bytesOf([&](QDataStream& s) {
        s << 7.7;
        s.writeRawData(doc.toByteArray(all).constData(), int(doc.toByteArray(all).size()));
        s << doc.getSessionName();
        doc.getMaterials()->stream_save(&s);
        doc.getMesh()->stream_save(&s);
    });
    const QByteArray placeholder = bytesOf([](QDataStream& s) { femdb(2, 4, 2).stream_save(&s); });
    const QByteArray after = bytesOf([&](QDataStream& s) {
        s << qint32(0);
        doc.getJobTree()->stream_save(&s);
        doc.getContactPair()->stream_save(&s);
        doc.getMesh()->stream_save_7dot7(&s);
        doc.getMaterials()->stream_save_7dot7(&s);
        doc.getSeepStates()->stream_save_v7dot7(&s);
        stress->stream_save_v7dot7(&s);
    });
    auto plainOf = [](femStates* set) {
        QByteArray packed;
        GvByteStream s(bytesOf([set](QDataStream& w) { set->stream_save_compress(&w); }));
        s >> packed;
        return qUncompress(packed);
    };
    const QByteArray seepPlain = plainOf(doc.getSeepStates());
    const QByteArray stressPlain = plainOf(stress);

    const QString folder = GvHostPaths::tempRoot() + QStringLiteral("/bench_modelfile");
    QDir().mkpath(folder);
    const QString ours = folder + QStringLiteral("/model.gv8");
    const QString bare = folder + QStringLiteral("/bare.gv8");

    // 3. Best of three saves, each beside a bare write of today's form, the
    //    order turned each time: the machine is shared.
    double save = 1e30, plain = 1e30;
    for (int run = 0; run < 3; ++run) {
        for (int turn = 0; turn < 2; ++turn) {
            QElapsedTimer t;
            if ((turn == 0) == (run % 2 == 0)) {
                t.start();
                if (!doc.save(ours)) {
                    std::printf("save failed\n");
                    return 1;
                }
                save = std::min(save, msSince(t));
            } else {
                t.start();
                QFile f(bare);
                if (!f.open(QIODevice::WriteOnly))
                    return 1;
                QDataStream s(&f);
                GvStream::setup(s);
                s.writeRawData(before.constData(), int(before.size()));
                s << qCompress(seepPlain);
                s.writeRawData(placeholder.constData(), int(placeholder.size()));
                s << qCompress(stressPlain);
                s.writeRawData(after.constData(), int(after.size()));
                f.close();
                plain = std::min(plain, msSince(t));
            }
        }
    }
    const double oursBytes = double(QFileInfo(ours).size()), bareBytes = double(QFileInfo(bare).size());
    std::printf("file: %.1f MB, today's form %.1f MB (%+.1f %%); plain state streams %.1f MB; %d cores\n",
                oursBytes / 1e6, bareBytes / 1e6, 100.0 * (oursBytes / bareBytes - 1.0),
                (seepPlain.size() + stressPlain.size()) / 1e6, GvComputeThreads::cores());

    // 4. Best of three opens of either file into a fresh document, beside
    //    reading the file and uncompressing the two state blocks.
    double open = 1e30, openToday = 1e30, bareRead = 1e30;
    for (int run = 0; run < 3; ++run) {
        for (const QString& path : {ours, bare}) {
            GvCAD2dApp reader;
            QElapsedTimer t;
            t.start();
            if (!reader.open(path)) {
                std::printf("open failed\n");
                return 1;
            }
            (path == ours ? open : openToday) = std::min(path == ours ? open : openToday, msSince(t));
            if (reader.getStressStates()->count() != states
                || reader.getMesh()->countOfEle() != doc.getMesh()->countOfEle()) {
                std::printf("open read something else\n");
                return 1;
            }
        }
        QElapsedTimer t;
        t.start();
        QFile f(ours);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        const QByteArray s1 = qUncompress(qCompress(QByteArray()));   // warm the library
        const qsizetype at = before.size();
        QByteArray packed;
        GvByteStream s(bytes.mid(at));
        s >> packed;
        const QByteArray p1 = qUncompress(packed);
        s.skipRawData(int(placeholder.size()));
        s >> packed;
        const QByteArray p2 = qUncompress(packed);
        bareRead = std::min(bareRead, msSince(t));
        if (p1 != seepPlain || p2 != stressPlain || !s1.isEmpty())
            std::printf("bare read mismatch\n");
    }

    std::printf("%-40s %10.1f ms\n", "save (model file)", save);
    std::printf("%-40s %10.1f ms\n", "today: QDataStream + qCompress level 6", plain);
    std::printf("%-40s %10.2f\n", "ratio save / today", save / plain);
    std::printf("%-40s %10.1f ms\n", "open (model file, checked)", open);
    std::printf("%-40s %10.1f ms\n", "open of today's file", openToday);
    std::printf("%-40s %10.1f ms\n", "bare read + qUncompress", bareRead);
    std::printf("%-40s %10.2f\n", "ratio open / bare", open / bareRead);

    // 5. The levels: both plain streams on every core (ours) and by qCompress
    //    on one thread (bare), one run each; sizes against level 6 bare.
    std::printf("\nlevel  %12s %12s %12s %10s\n", "MB", "vs level 6", "ours ms", "bare ms");
    double level6 = 0;
    std::vector<double> sizes, oursMs, bareMs;
    for (int level = 1; level <= 6; ++level) {
        QElapsedTimer t;
        t.start();
        const qsizetype packedOurs = GvCompress::pack(seepPlain, level).size() + GvCompress::pack(stressPlain, level).size();
        oursMs.push_back(msSince(t));
        t.start();
        const qsizetype packedBare = qCompress(seepPlain, level).size() + qCompress(stressPlain, level).size();
        bareMs.push_back(msSince(t));
        sizes.push_back(double(packedOurs));
        if (level == 6)
            level6 = double(packedBare);
    }
    for (int level = 1; level <= 6; ++level)
        std::printf("%5d  %12.1f %+11.1f%% %12.0f %10.0f\n", level, sizes[level - 1] / 1e6,
                    100.0 * (sizes[level - 1] / level6 - 1.0), oursMs[level - 1], bareMs[level - 1]);
    QDir(folder).removeRecursively();
    return 0;
}
