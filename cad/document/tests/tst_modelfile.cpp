// The model file: its first bytes and block order spelled out, a byte-exact
// save, open and save of a model with one item of every class, the version
// table (7.0, a file ending after the mesh extension, a newer file, the
// older form and its suffix), the version item readers see, truncation at
// every block boundary and inside blocks, mutated files, and failed writes.
#include "tst_docfixture.h"

#include "gvfileversionscope.h"
#include "gvmeshfigure.h"
#include "gvtestregistry.h"
#include "options.h"

#include <QFileDialog>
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
    void refusalSaysWhy_data();
    void refusalSaysWhy();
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
    QVERIFY(!doc.open(older));   // taken for a current file: damaged
    QCOMPARE(DialogAnswers::texts().size(), 1);
    QVERIFY(DialogAnswers::texts().first().startsWith(QStringLiteral("文件损坏或不完整,未能打开:")));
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
    QVERIFY(!doc.open(path));
    QCOMPARE(DialogAnswers::texts(), QStringList{QStringLiteral("文件损坏或不完整,未能打开:") + path + why});
    QVERIFY(Snapshot(doc) == before);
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
