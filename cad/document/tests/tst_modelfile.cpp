// The model file: its first bytes and block order spelled out, a byte-exact
// save, open and save of a model with one item of every class, the version
// table (7.0, a file ending after the mesh extension, a newer file, the
// older form and its suffix), the version item readers see, truncation at
// every block boundary and inside blocks, mutated files, and failed writes.
#include "tst_docfixture.h"

#include "allocationcounter.h"
#include "gvcompress.h"
#include "gvflushpoints.h"
#include "gvfileversionscope.h"
#include "gvmeshfigure.h"
#include "gvtestregistry.h"
#include "options.h"

#include <QFileDialog>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <iterator>

using namespace doctest;

namespace {

using Writer = std::function<void(QDataStream&)>;

QByteArray bytesOf(const Writer& write)
{
    QByteArray bytes;
    GvByteStream s(&bytes, QIODevice::WriteOnly);
    write(s);
    return bytes;
}

// The fifteen blocks of the document's model file, each written on its own
// from the objects that own it.
QList<QByteArray> blocksOf(GvCAD2dApp& doc)
{
    QList<int> all;
    QList<QByteArray> b;
    b << bytesOf([](QDataStream& s) { s << 7.7; });
    b << doc.toByteArray(all);
    b << bytesOf([&](QDataStream& s) { s << doc.getSessionName(); });
    b << bytesOf([&](QDataStream& s) { doc.getMaterials()->stream_save(&s); });
    b << bytesOf([&](QDataStream& s) { doc.getMesh()->stream_save(&s); });
    b << bytesOf([&](QDataStream& s) { doc.getSeepStates()->stream_save_compress(&s); });
    b << bytesOf([](QDataStream& s) { femdb(2, 4, 2).stream_save(&s); });
    b << bytesOf([&](QDataStream& s) { doc.getStressStates()->stream_save_compress(&s); });
    b << bytesOf([&](QDataStream& s) {
        s << qint32(doc.Slope_GetJobs().size());
        for (PropertyData* job : doc.Slope_GetJobs())
            job->stream_save(&s);
    });
    b << bytesOf([&](QDataStream& s) { doc.getJobTree()->stream_save(&s); });
    b << bytesOf([&](QDataStream& s) { doc.getContactPair()->stream_save(&s); });
    b << bytesOf([&](QDataStream& s) { doc.getMesh()->stream_save_7dot7(&s); });
    b << bytesOf([&](QDataStream& s) { doc.getMaterials()->stream_save_7dot7(&s); });
    b << bytesOf([&](QDataStream& s) { doc.getSeepStates()->stream_save_v7dot7(&s); });
    b << bytesOf([&](QDataStream& s) { doc.getStressStates()->stream_save_v7dot7(&s); });
    return b;
}

// Offset at which block k (1-based) ends.
qsizetype endOfBlock(const QList<QByteArray>& blocks, int k)
{
    qsizetype end = 0;
    for (int i = 0; i < k; ++i)
        end += blocks.at(i).size();
    return end;
}

QByteArray withVersion(QByteArray bytes, double version)
{
    qToBigEndian(version, bytes.data());
    return bytes;
}

// A document's whole state as far as the file and the identity go.
struct Snapshot
{
    QByteArray model;
    QString path;
    int journal = 0;
    int items = 0;
    explicit Snapshot(GvCAD2dApp& doc)
        : model(modelBytes(doc)), path(doc.getFilePath()), journal(doc.getUndo()->count()),
          items(int(doc.GvItems().size()))
    {
    }
    bool operator==(const Snapshot&) const = default;
};

// A model unlike the fixture's, to tell a refused read from a taken one.
void fillOther(GvCAD2dApp& doc, const QString& path)
{
    doc.addItem(standIn(1, QPointF(3, 4)), true);
    doc.getMaterials()->AddMat(2, QStringLiteral("岩"));
    doc.Slope_SetJobs({newJob(QStringLiteral("mine"), 0, QStringLiteral("无降雨"))});
    doc.getContactPair()->firstMaterials = {QStringLiteral("own")};
    doc.getJobTree()->appendRow(new GvTreeItem(QStringLiteral("own"), CellKind::Caption, QVariant(), false));
    doc.setSessionName(QStringLiteral("渗流分析"));
    QVERIFY(doc.save(path));
    QVERIFY(doc.open(path));
}

// Catches the lines of the message window while it lives.
struct MessageWindow
{
    QPlainTextEdit pane;
    MessageWindow() { GvMsg::set(&pane, nullptr); }
    ~MessageWindow() { GvMsg::set(nullptr, nullptr); }
    QString text() const { return pane.toPlainText(); }
};

// A document whose write fails after the whole stream, as when the disk
// fills up.
class FailingDocument : public GvCAD2dApp
{
public:
    void stream_save(QDataStream* s) override
    {
        GvCAD2dApp::stream_save(s);
        s->setStatus(QDataStream::WriteFailed);
    }
};

} // namespace

class TstModelFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void newDocumentBytes();
    void blockOrderSpelledOut();
    void saveOpenSaveByteExact();
    void version70StopsAfterJobs();
    void endAfterMeshExtensionResetsEmptyShiftTables();
    void newerVersionRefused();
    void olderFileSavedBeside();
    void olderSuffixInCapitalsReadAsCurrent();
    void itemReadersSeeTheFileVersion();
    void truncated_data();
    void truncated();
    void mutatedFilesRefusedOrRead();
    void largeStatesInChunks();
    void refusalSaysWhy_data();
    void refusalSaysWhy();
    void noModelFile_data();
    void noModelFile();
    void notARegularFile();
    void sparseFilesReadAsTheyGo_data();
    void sparseFilesReadAsTheyGo();
    void failedWriteKeepsOldFile();
    void saveAsksForName();
    void missingFileDoesNothing();

private:
    ProgramScope program;
    QTemporaryDir dir;
    QString fixturePath;
    QList<QByteArray> fixtureBlocks;
};

void TstModelFile::initTestCase()
{
    options::create();
    QVERIFY(dir.isValid());
    fixturePath = dir.filePath(QStringLiteral("fixture.gv8"));
    GvCAD2dApp doc;
    fillModel(doc);
    QVERIFY(doc.save(fixturePath));
    fixtureBlocks = blocksOf(doc);
}

void TstModelFile::init()
{
    GvGlobal::AppCurrentFileVersion = 7.7;
}

// A new model: version 7.7, no items, stage "建模" (UTF-16, big-endian).
void TstModelFile::newDocumentBytes()
{
    GvCAD2dApp doc;
    const QString path = dir.filePath(QStringLiteral("new.gv8"));
    QVERIFY(doc.save(path));
    const QByteArray bytes = fileBytes(path);
    QCOMPARE(bytes.left(20).toHex(' '),
             QByteArray("40 1e cc cc cc cc cc cd 00 00 00 00 00 00 00 04 5e fa 6a 21"));
    // No slope jobs: a count of 0 in block 9.
    const QList<QByteArray> blocks = blocksOf(doc);
    QCOMPARE(blocks.at(8), QByteArray::fromHex("00000000"));
    QCOMPARE(bytes.mid(endOfBlock(blocks, 8), 4), QByteArray::fromHex("00000000"));
}

void TstModelFile::blockOrderSpelledOut()
{
    QCOMPARE(fileBytes(fixturePath), fixtureBlocks.join());
    for (const QByteArray& block : fixtureBlocks)
        QVERIFY(!block.isEmpty());
}

void TstModelFile::saveOpenSaveByteExact()
{
    GvCAD2dApp doc;
    QVERIFY(doc.open(fixturePath));
    const QString again = dir.filePath(QStringLiteral("again.gv8"));
    QVERIFY(doc.save(again));
    QCOMPARE(fileBytes(again), fileBytes(fixturePath));

    // Every class of the factory came back, and every block's content.
    QCOMPARE(doc.GvItems().size(), classCount());
    QList<int> types;
    for (GvCadItem* item : doc.GvItems())
        types << item->GetType();
    std::sort(types.begin(), types.end());
    QCOMPARE(types, GvCadItemRegistry::types());
    // Among them the slope and wall input items and the graded regions.
    for (int type : {50, 51, 52, 53, 54, 55, 57, 58, 531, 110, 111, 112, 113})
        QVERIFY2(types.contains(type), qPrintable(QString::number(type)));
    QCOMPARE(doc.getSessionName(), QStringLiteral("建模"));
    QCOMPARE(doc.getMaterials()->getMatNames().size(), 3);
    QVERIFY(doc.getMaterials()->matShiftTable_seep->rowCount() > 0);
    QCOMPARE(doc.getMesh()->countOfEle(), 3);
    QCOMPARE(doc.getSeepStates()->count(), 2);
    QCOMPARE(doc.getStressStates()->getTitle(), QStringLiteral("应力变形"));
    QCOMPARE(doc.getStressStates()->at(1)->getTotalFx(), 3.0);
    QCOMPARE(doc.getStressStates()->at(1)->getDb(), doc.getMesh());
    QCOMPARE(doc.Slope_GetJobs().size(), 2);
    QCOMPARE(doc.Slope_GetJobs().at(1)->GetValue(QStringLiteral("降雨浸润线")).toString(), QStringLiteral("R1"));
    QCOMPARE(doc.getJobTree()->rowCount(), 1);
    QCOMPARE(doc.getContactPair()->contactMaterials, QStringList{QStringLiteral("接触面")});
    QCOMPARE(doc.getUndo()->count(), 0);
    for (GvCadItem* item : doc.GvItems())
        QCOMPARE(item->getUndo(), doc.getUndo());
}

// A 7.0 file ends after its jobs: what follows keeps the document's values.
void TstModelFile::version70StopsAfterJobs()
{
    const QString mine = dir.filePath(QStringLiteral("mine70.gv8"));
    GvCAD2dApp doc;
    fillOther(doc, mine);
    doc.getMaterials()->matShiftTable_seep->removeRow(0);
    doc.getMaterials()->matShiftTable_stress->clear();
    const QByteArray seepShift = doc.getMaterials()->matShiftTable_seep->toByteArray();
    const QByteArray tree = doc.getJobTree()->toByteArray();

    const QString path = dir.filePath(QStringLiteral("v70.gv8"));
    QVERIFY(writeFile(path, withVersion(fileBytes(fixturePath), 7.0)));   // whole, yet read to block 9
    QVERIFY(doc.open(path));
    QCOMPARE(doc.getFilePath(), path);
    QCOMPARE(doc.GvItems().size(), classCount());
    QCOMPARE(doc.Slope_GetJobs().size(), 2);
    QCOMPARE(doc.getMesh()->countOfEle(), 3);
    QCOMPARE(doc.getJobTree()->toByteArray(), tree);
    QCOMPARE(doc.getContactPair()->firstMaterials, QStringList{QStringLiteral("own")});
    QCOMPARE(doc.getMaterials()->matShiftTable_seep->toByteArray(), seepShift);
    QCOMPARE(doc.getMaterials()->matShiftTable_stress->rowCount(), 0);   // no reset either
    QVERIFY(doc.getSeepStates()->at(0)->getNodeFx().isEmpty());          // loads not read
}

// Without the shift tables, only a table that is empty starts afresh.
void TstModelFile::endAfterMeshExtensionResetsEmptyShiftTables()
{
    GvCAD2dApp doc;
    GvMaterials* mats = doc.getMaterials();
    mats->AddMat(0, QStringLiteral("a"));
    mats->matShifTable_initialize_seep();
    mats->matShiftTable_seep->removeRow(0);   // rows of its own
    const QByteArray seepShift = mats->matShiftTable_seep->toByteArray();
    QCOMPARE(mats->matShiftTable_stress->rowCount(), 0);

    const QString path = dir.filePath(QStringLiteral("end12.gv8"));
    QVERIFY(writeFile(path, fileBytes(fixturePath).left(endOfBlock(fixtureBlocks, 12))));
    QVERIFY(doc.open(path));
    QCOMPARE(mats->matShiftTable_seep->toByteArray(), seepShift);
    QVERIFY(mats->matShiftTable_stress->rowCount() > 0);
    QCOMPARE(doc.getContactPair()->contactMaterials, QStringList{QStringLiteral("接触面")});
}

void TstModelFile::newerVersionRefused()
{
    GvCAD2dApp doc;
    fillOther(doc, dir.filePath(QStringLiteral("mine80.gv8")));
    const Snapshot before(doc);
    const QString path = dir.filePath(QStringLiteral("v80.gv8"));
    QVERIFY(writeFile(path, withVersion(fileBytes(fixturePath), 8.0)));
    DialogAnswers answers;
    QVERIFY(!doc.open(path));
    QCOMPARE(DialogAnswers::texts(),
             QStringList{QStringLiteral("这是Terravex8的数据文件,当前版本为7.7,低版本无法打开高版本文件;")});
    QVERIFY(Snapshot(doc) == before);
    QCOMPARE(GvGlobal::AppCurrentFileVersion, 7.7);
    // The stream form says so through its status.
    GvByteStream s(fileBytes(path));
    doc.stream_read(&s);
    QVERIFY(s.status() != QDataStream::Ok);
}

// The older form: no version, blocks 2 to 9. Its model is saved as a
// current file beside it, and the older file stays as it was.
void TstModelFile::olderFileSavedBeside()
{
    const QString old = dir.filePath(QStringLiteral("old.gvd8"));
    const QByteArray older = fixtureBlocks.mid(1, 8).join();
    QVERIFY(writeFile(old, older));
    StandInItem::versionsSeen().clear();
    GvCAD2dApp doc;
    QVERIFY(doc.open(old));
    QCOMPARE(doc.GvItems().size(), classCount());
    QCOMPARE(doc.Slope_GetJobs().size(), 2);
    QCOMPARE(doc.getFilePath(), old);
    QCOMPARE(doc.getJobTree()->rowCount(), 0);   // not in the older form

    QVERIFY(doc.save(old));
    const QString current = dir.filePath(QStringLiteral("old.gv8"));
    QCOMPARE(doc.getFilePath(), current);
    QCOMPARE(fileBytes(old), older);
    QCOMPARE(fileBytes(current).left(8), fixtureBlocks.at(0));
    QCOMPARE(fileBytes(current).mid(8, older.size()), older);
}

void TstModelFile::olderSuffixInCapitalsReadAsCurrent()
{
    DialogAnswers answers;
    const QString current = dir.filePath(QStringLiteral("CURRENT.GVD8"));
    QVERIFY(writeFile(current, fileBytes(fixturePath)));
    GvCAD2dApp doc;
    QVERIFY(doc.open(current));
    QCOMPARE(doc.getJobTree()->rowCount(), 1);

    const QString older = dir.filePath(QStringLiteral("OLDER.GVD8"));
    QVERIFY(writeFile(older, fixtureBlocks.mid(1, 8).join()));
    QVERIFY(!doc.open(older));   // taken for a current file: its first bytes are no version
    QCOMPARE(DialogAnswers::texts(), QStringList{QStringLiteral("不是Terravex的数据文件或文件已损坏,未能打开:") + older});
    QCOMPARE(doc.getFilePath(), current);
}

// Item readers see the file's version while it is read (7.0 for the older
// form), and the program's in undo and in second views.
void TstModelFile::itemReadersSeeTheFileVersion()
{
    const StandInTypes standIns({798});
    GvCAD2dApp writer;
    writer.addItem(standIn(798, QPointF(1, 1)), true);
    const QString path = dir.filePath(QStringLiteral("v75.gv8"));
    QVERIFY(writer.save(path));
    QVERIFY(writeFile(path, withVersion(fileBytes(path), 7.5)));
    const QString old = dir.filePath(QStringLiteral("seen.gvd8"));
    QVERIFY(writeFile(old, blocksOf(writer).mid(1, 8).join()));

    auto& seen = StandInItem::versionsSeen();
    seen.clear();
    GvCAD2dApp doc;
    QVERIFY(doc.open(path));
    QCOMPARE(seen, QList<double>{7.5});
    QCOMPARE(GvGlobal::AppCurrentFileVersion, 7.7);

    seen.clear();
    GvCadItem* item = doc.GvItems(798).value(0);
    QVERIFY(item);
    doc.undoAddStep();
    doc.getUndo()->registerItem(item, GvCadUndo::Kind::Modified);
    doc.undo();
    QCOMPARE(seen, QList<double>{7.7});

    seen.clear();
    std::unique_ptr<GvCAD2dApp> view(doc.clone());
    QCOMPARE(seen, QList<double>{7.7});

    seen.clear();
    QVERIFY(doc.open(old));
    QCOMPARE(seen, QList<double>{GvCAD2dApp::oldFileVersion});
    QVERIFY(GvCAD2dApp::oldFileVersion < 7.7);
    QCOMPARE(GvGlobal::AppCurrentFileVersion, 7.7);
}

// A file cut at the end of block k, or inside it. Blocks 11 to 14 are read
// only while data remain, so a file may end after 10 to 13; block 15
// follows block 14 without a test, so a file ending after 14 is damaged.
void TstModelFile::truncated_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<bool>("read");
    for (int k = 1; k <= 15; ++k) {
        const bool whole = k >= 10 && k != 14;
        QTest::addRow("after block %d", k) << k << false << whole;
        QTest::addRow("inside block %d", k) << k << true << false;
    }
    QTest::addRow("empty file") << 0 << false << false;
}

void TstModelFile::truncated()
{
    QFETCH(int, block);
    QFETCH(bool, inside);
    QFETCH(bool, read);
    const QByteArray whole = fileBytes(fixturePath);
    qsizetype cut = endOfBlock(fixtureBlocks, block);
    if (inside)
        cut -= (fixtureBlocks.at(block - 1).size() + 1) / 2;
    const QString path = dir.filePath(QStringLiteral("cut.gv8"));
    QVERIFY(writeFile(path, whole.left(cut)));

    GvCAD2dApp doc;
    fillOther(doc, dir.filePath(QStringLiteral("mine-cut.gv8")));
    const Snapshot before(doc);
    DialogAnswers answers;
    QCOMPARE(doc.open(path), read);
    if (read) {
        QCOMPARE(doc.getFilePath(), path);
        QCOMPARE(doc.GvItems().size(), classCount());
        QCOMPARE(doc.getContactPair()->firstMaterials,
                 block >= 11 ? QStringList{QStringLiteral("粘土")} : QStringList{QStringLiteral("own")});
        QVERIFY(DialogAnswers::texts().isEmpty());
    } else {
        QVERIFY(Snapshot(doc) == before);
        QCOMPARE(DialogAnswers::texts().size(), 1);
        QCOMPARE(GvGlobal::AppCurrentFileVersion, 7.7);
    }
}

// Random bytes changed in a whole file, and 32-bit numbers planted in it
// (counts, element types, load ids, node numbers): each is refused with the
// document unchanged, or read whole, and a model read draws its mesh and
// its deformed mesh; nothing crashes (run under the address sanitizer to
// see the reads stay inside their buffers).
void TstModelFile::mutatedFilesRefusedOrRead()
{
    const QByteArray whole = fileBytes(fixturePath);
    const QString path = dir.filePath(QStringLiteral("mutated.gv8"));
    QRandomGenerator random(20240917);
    GvCAD2dApp doc;
    fillOther(doc, dir.filePath(QStringLiteral("mine-mutated.gv8")));
    DialogAnswers answers;
    // Numbers a hostile file would plant: element types of many nodes,
    // load ids beyond the bound, the largest and negative counts.
    const quint32 planted[] = {3, 12, 18, 19, 20, 9999, 10000, 1106103653, 0x7fffffff, 0x80000000, 0xffffffff};
    int refused = 0;
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes = whole;
        const int changes = 1 + int(random.bounded(4));
        for (int c = 0; c < changes; ++c) {
            const qsizetype at = random.bounded(int(bytes.size()));
            if (round % 2 == 0 || at + 4 > bytes.size())
                bytes[at] = char(random.bounded(256));
            else
                qToBigEndian<quint32>(planted[random.bounded(int(std::size(planted)))], bytes.data() + at);
        }
        if (random.bounded(4) == 0)
            bytes.truncate(random.bounded(int(bytes.size())));
        QVERIFY(writeFile(path, bytes));
        const Snapshot before(doc);
        if (!doc.open(path)) {
            ++refused;
            QVERIFY2(Snapshot(doc) == before, qPrintable(QStringLiteral("round %1").arg(round)));
        } else {
            // A read model writes out again without trouble, and its mesh
            // and results draw.
            QVERIFY(!modelBytes(doc).isEmpty());
            GvMeshFigure::meshOutlines(*doc.getMesh(), doc.getMaterials()->getColors(), 0.5);
            for (int st = 0; st < doc.getStressStates()->count(); ++st)
                GvMeshFigure::deformedOutlines(*doc.getStressStates(), doc.getMaterials(), st, false, 1, 0.5);
        }
    }
    QVERIFY(refused > 0);
}

// A model whose stress states span several chunks of their compressed
// block: the file holds the blocks each object writes, that block is one
// zlib stream of the set's plain stream, and a fresh document opens the
// file whole. Cut inside that block (at the end of a chunk, where the
// deflate data are byte-aligned, or between), or with its deflate data cut
// behind lengths made to fit, the file is refused and the document kept.
void TstModelFile::largeStatesInChunks()
{
    // 1. A 100 x 80 grid, three stress states with every variable set.
    GvCAD2dApp doc;
    femdb* mesh = doc.getMesh();
    for (int j = 0; j <= 80; ++j)
        for (int i = 0; i <= 100; ++i) {
            const double c[2] = {double(i), double(j)};
            mesh->AddXYZ(c);
        }
    for (int j = 0; j < 80; ++j)
        for (int i = 0; i < 100; ++i) {
            const int a = j * 101 + i;
            const int q[4] = {a, a + 1, a + 102, a + 101};
            mesh->AddEle(femConst::Quad4, 0, 0, q);
        }
    mesh->sortbyloadid();
    femStates* stress = doc.getStressStates();
    stress->setNodeTableHead(femStateTableHeads::Stess2d_Node());
    stress->AddEleTableHead(femStateTableHeads::Stess2d_Ele());
    for (int k = 0; k < 3; ++k) {
        stress->addState(QStringLiteral("第%1步").arg(k), 0, 4);
        femState* st = stress->last();
        for (int iv = 0; iv < stress->numofNodeVar(); ++iv)
            for (int n = 0; n < st->getNumofNode(); ++n)
                st->set1NodeValue(iv, n, std::sin(0.1 * mesh->get1x(n) + iv + k) * mesh->get1y(n));
        double v[4];
        for (int e = 0; e < st->getNumofEle(); ++e)
            for (int iv = 0; iv < int(stress->getEleTableHeads()->value(0).size()); ++iv) {
                for (int p = 0; p < 4; ++p)
                    v[p] = std::cos(0.02 * e + iv + p) * (k + 1);
                st->set1EleValue(iv, e, v, 4);
            }
    }
    fillStates(*doc.getSeepStates(), QStringLiteral("渗流"));
    const QString path = dir.filePath(QStringLiteral("large.gv8"));
    QVERIFY(doc.save(path));

    // 2. The file, and the stress block inside it.
    const QList<QByteArray> blocks = blocksOf(doc);
    const QByteArray whole = fileBytes(path);
    QCOMPARE(whole, blocks.join());
    QByteArray packed;
    GvByteStream block(blocks.at(7));
    block >> packed;
    const QByteArray plain = qUncompress(packed);
    QVERIFY2(plain.size() > 3 * GvCompress::defaultChunkBytes, qPrintable(QString::number(plain.size())));
    QCOMPARE(GvCompress::pack(plain, GvCompress::fileLevel, 1), packed);

    // 3. Opened whole.
    GvCAD2dApp reader;
    QVERIFY(reader.open(path));
    const QList<QByteArray> read = blocksOf(reader);
    for (int k : {4, 5, 7, 13, 14})   // the mesh, the state sets and their loads
        QCOMPARE(read.at(k), blocks.at(k));
    QCOMPARE(reader.getMesh()->countOfEle(), 8000);
    const double y = reader.getMesh()->get1y(5000);
    QCOMPARE(reader.getStressStates()->at(2)->get1NodeValue(5000, 3),
             std::sin(0.1 * reader.getMesh()->get1x(5000) + 3 + 2) * y);

    // 4. Cuts: at the end of every chunk but the last, at eight points
    //    between, and the checksum's last byte.
    QList<qsizetype> cuts = gvtest::flushEnds(packed);
    QVERIFY2(cuts.size() >= 3, qPrintable(QString::number(cuts.size())));
    for (int k = 1; k < 9; ++k)
        cuts << packed.size() * k / 9;
    cuts << packed.size() - 1;
    GvCAD2dApp mine;
    fillOther(mine, dir.filePath(QStringLiteral("mine-large.gv8")));
    const Snapshot before(mine);
    const QString cutPath = dir.filePath(QStringLiteral("large-cut.gv8"));
    const qsizetype blockStart = endOfBlock(blocks, 7) + 4;   // after the byte array's length
    // zlib's complaints and the state sets' reasons for refusing.
    QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false\ngv.femstates.debug=false"));
    const auto loud = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    for (qsizetype cut : std::as_const(cuts)) {
        QList<QByteArray> shortened = blocks;
        shortened[7] = bytesOf([&](QDataStream& s) { s << packed.left(cut); });
        for (const QByteArray& bytes : {whole.left(blockStart + cut), shortened.join()}) {
            QVERIFY(writeFile(cutPath, bytes));
            DialogAnswers answers;
            QVERIFY2(!mine.open(cutPath), qPrintable(QString::number(cut)));
            QVERIFY(Snapshot(mine) == before);
            QCOMPARE(DialogAnswers::texts().size(), 1);
        }
    }
}

void TstModelFile::failedWriteKeepsOldFile()
{
    const QString path = dir.filePath(QStringLiteral("kept.gv8"));
    QVERIFY(writeFile(path, QByteArrayLiteral("the old file")));
    FailingDocument doc;
    DialogAnswers answers;
    QVERIFY(!doc.save(path));
    QCOMPARE(fileBytes(path), QByteArrayLiteral("the old file"));
    QVERIFY(doc.getFilePath().isEmpty());
    QCOMPARE(DialogAnswers::texts(), QStringList{QStringLiteral("文件保存失败:") + path});

    // A folder that is not there cannot take the file either.
    GvCAD2dApp plain;
    QVERIFY(!plain.save(dir.filePath(QStringLiteral("no/such/folder/x.gv8"))));
    QVERIFY(plain.getFilePath().isEmpty());
}

// A refusal whose cause the readers know says it after the file's name.
void TstModelFile::refusalSaysWhy_data()
{
    QTest::addColumn<int>("block");   // 0-based, replaced
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("why");
    QTest::newRow("item type this build does not register")
        << 1 << bytesOf([](QDataStream& s) { s << qint32(1) << qint32(9999); }) << "(unknown item type 9999)";
    QTest::newRow("mesh of three coordinates per node")
        << 4 << bytesOf([](QDataStream& s) { femdb(3, 4, 2).stream_save(&s); }) << "(mesh of 3 coordinates per node)";
    QTest::newRow("mesh with a load id beyond the bound (repro)")
        << 4 << fileBytes(QStringLiteral(GV_TEST_DATA_DIR "/femdb_loadid_1106103653.bin")) << "";
}

void TstModelFile::refusalSaysWhy()
{
    QFETCH(int, block);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, why);
    QList<QByteArray> blocks = fixtureBlocks;
    blocks[block] = bytes;
    const QString path = dir.filePath(QStringLiteral("why.gv8"));
    QVERIFY(writeFile(path, blocks.join()));
    GvCAD2dApp doc;
    fillOther(doc, dir.filePath(QStringLiteral("mine-why.gv8")));
    const Snapshot before(doc);
    DialogAnswers answers;
    MessageWindow log;
    QVERIFY(!doc.open(path));
    // The box is Chinese throughout; the readers' finding goes to the log.
    QCOMPARE(DialogAnswers::texts(), QStringList{QStringLiteral("文件损坏或不完整,未能打开:") + path});
    if (!why.isEmpty())
        QVERIFY2(log.text().contains(path + QStringLiteral(": ") + why.mid(1, why.size() - 2)), qPrintable(log.text()));
    QVERIFY(Snapshot(doc) == before);
}

// A file whose version field holds no version a program writes (a text
// renamed to the model suffix, zeros, another program's data) is no model
// file: it says so, in Chinese, and is never taken for a newer version.
void TstModelFile::noModelFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray model = fileBytes(fixturePath);
    QTest::newRow("script renamed .gv8 (repro: 'Terravex4.17148e+98')")
        << QByteArray("*mat 0 a\n*zoon_polygon a\n0 0\n10 0\n10 10\nend\n");
    QTest::newRow("zeros") << QByteArray(4096, '\0');
    QTest::newRow("version 1e300") << withVersion(model, 1e300);
    QTest::newRow("version 0.5") << withVersion(model, 0.5);
    QTest::newRow("version -7.7") << withVersion(model, -7.7);
    QTest::newRow("version NaN") << withVersion(model, std::nan(""));
    QTest::newRow("version 7.7 and a bit") << withVersion(model, 7.7 + 1e-9);
}

void TstModelFile::noModelFile()
{
    QFETCH(QByteArray, bytes);
    GvCAD2dApp doc;
    fillOther(doc, dir.filePath(QStringLiteral("mine-foreign.gv8")));
    const Snapshot before(doc);
    const QString path = dir.filePath(QStringLiteral("foreign.gv8"));
    QVERIFY(writeFile(path, bytes));
    DialogAnswers answers;
    MessageWindow log;
    QVERIFY(!doc.open(path));
    QCOMPARE(DialogAnswers::texts(), QStringList{QStringLiteral("不是Terravex的数据文件或文件已损坏,未能打开:") + path});
    QVERIFY2(log.text().contains(QStringLiteral("version field")), qPrintable(log.text()));
    QVERIFY(Snapshot(doc) == before);
    QCOMPARE(GvGlobal::AppCurrentFileVersion, 7.7);
}

// A folder by the model's name cannot be read: said, nothing changes.
void TstModelFile::notARegularFile()
{
    GvCAD2dApp doc;
    fillOther(doc, dir.filePath(QStringLiteral("mine-folder.gv8")));
    const Snapshot before(doc);
    const QString path = dir.filePath(QStringLiteral("folder.gv8"));
    QVERIFY(QDir().mkpath(path));
    DialogAnswers answers;
    QVERIFY(!doc.open(path));
    QCOMPARE(DialogAnswers::texts(), QStringList{QStringLiteral("无法读取文件:") + path});
    QVERIFY(Snapshot(doc) == before);
}

// Files of 2 GiB made by a sparse truncate (they cost nothing until read):
// a file is read from the disk as the readers go, never whole into memory
// (a whole read asked for 2 GiB at once), and every count is bounded by the
// bytes the file has. Zeros are no model file; the fixture's bytes followed
// by zeros read as the fixture.
void TstModelFile::sparseFilesReadAsTheyGo_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<bool>("read");
    QTest::newRow("zeros") << QByteArray() << false;
    QTest::newRow("a whole model, then zeros") << fileBytes(fixturePath) << true;
}

void TstModelFile::sparseFilesReadAsTheyGo()
{
    QFETCH(QByteArray, head);
    QFETCH(bool, read);
    if (!allocationCounter::available())
        QSKIP("heap requests cannot be watched in this build");
    const QString path = dir.filePath(QStringLiteral("sparse.gv8"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(head), head.size());
        QVERIFY(f.resize(qint64(2) << 30));
    }
    GvCAD2dApp doc;
    DialogAnswers answers;
    allocationCounter::watchLargest();
    const bool opened = doc.open(path);
    const std::size_t largest = allocationCounter::largestWatched();
    QFile::remove(path);
    QCOMPARE(opened, read);
    QVERIFY2(largest < std::size_t(64) << 20, qPrintable(QString::number(largest)));
    if (read)
        QCOMPARE(doc.GvItems().size(), classCount());
}

// A model never opened from a file asks for a name on every save.
void TstModelFile::saveAsksForName()
{
    const QString path = dir.filePath(QStringLiteral("named.gv8"));
    QString title, filter;
    DialogAnswers answers([&](QDialog* d) {
        auto* files = qobject_cast<QFileDialog*>(d);
        if (!files)
            return int(QDialog::Rejected);
        title = files->windowTitle();
        filter = files->nameFilters().value(0);
        files->selectFile(path);
        return int(QDialog::Accepted);
    });
    GvCAD2dApp doc;
    QVERIFY(doc.save());
    QCOMPARE(title, QStringLiteral("保存为:"));
    QCOMPARE(filter, QStringLiteral(".gv8 Terravex file(*.gv8)"));
    QCOMPARE(doc.getFilePath(), path);
    QVERIFY(QFile::exists(path));
    QVERIFY(doc.save());
    QCOMPARE(DialogAnswers::count(), 2);   // asked again

    answers.setAnswer({});   // cancelled: nothing saved
    QVERIFY(!doc.save());
}

void TstModelFile::missingFileDoesNothing()
{
    GvCAD2dApp doc;
    DialogAnswers answers;
    QVERIFY(!doc.open(dir.filePath(QStringLiteral("absent.gv8"))));
    QCOMPARE(DialogAnswers::count(), 0);
    QVERIFY(doc.getFilePath().isEmpty());
}

GV_TEST_CLASS(TstModelFile)
#include "tst_modelfile.moc"
