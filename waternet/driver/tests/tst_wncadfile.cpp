// The water-network file opened all or nothing: a file cut or damaged in
// its drawing, its data base or its results, or no network file at all, is
// refused with a Chinese message and leaves the open network as it was
// (its drawing, data base, results and file); a whole file is taken whole.
#include "gvdialoganswers.h"
#include "gvglobal.h"
#include "gvstream.h"
#include "gvtestregistry.h"
#include "gvwncad.h"
#include "options.h"
#include "wndrawing.h"
#include "wntestsections.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <functional>
#include <iterator>
#include <vector>

namespace {

using Save = std::function<void(QDataStream*)>;

QByteArray bytesOf(const Save& save)
{
    QByteArray out;
    GvByteStream s(&out, QIODevice::WriteOnly);
    save(&s);
    return out;
}

// One reach from (0, 0) to (length, 0) with two sections, a level point at
// its end, divided into elements of 12 m, and `states` stored results.
void network(GvWNCad& doc, const QString& reach, double length, int states)
{
    doc.db().sections.addSection(wntest::rectangle(QStringLiteral("%1-up").arg(reach), 0));
    doc.db().sections.addSection(wntest::rectangle(QStringLiteral("%1-down").arg(reach), -1));
    wndraw::addChannel(doc, reach, {QPointF(0, 0), QPointF(length, 0)}, {0, length},
                       {QStringLiteral("%1-up").arg(reach), QStringLiteral("%1-down").arg(reach)});
    wndraw::addPoint(doc, 90, QStringLiteral("3.5"), QPointF(length, 0));
    doc.makeDb_streamlines();
    GvWNDb::makeElements(doc.db(), 12);
    doc.makeDb_Bc();
    const std::vector<double> H(doc.db().NNode, 3.5), Q(doc.db().NE, 20.0), A(doc.db().NE, 40.0);
    for (int k = 0; k < states; ++k)
        doc.states().saveState(k + 0.5, H.data(), Q.data(), A.data());
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Everything the file holds and the document's file.
struct Snapshot
{
    QByteArray bytes;
    QString path;
    qsizetype items = 0;
    explicit Snapshot(GvWNCad& doc)
        : bytes(bytesOf([&](QDataStream* s) { doc.stream_save(s); })), path(doc.getFilePath()),
          items(doc.GvItems().size())
    {
    }
    bool operator==(const Snapshot&) const = default;
};

} // namespace

class TstWNCadFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cutOrDamaged_data();
    void cutOrDamaged();
    void mutatedFilesRefusedOrReadWhole();

private:
    QTemporaryDir dir;
    QByteArray model, db, results;   // the source network's three parts
    // The open network the reads must leave alone.
    std::unique_ptr<GvWNCad> open();
};

void TstWNCadFile::initTestCase()
{
    options::create();
    GvWNCad source;
    network(source, QStringLiteral("A"), 60, 40);
    model = bytesOf([&](QDataStream* s) { source.GvCAD2dApp::stream_save(s); });
    db = bytesOf([&](QDataStream* s) { source.db().stream_save(s); });
    results = bytesOf([&](QDataStream* s) { source.states().stream_save(s); });
    QCOMPARE(bytesOf([&](QDataStream* s) { source.stream_save(s); }), model + db + results);
}

std::unique_ptr<GvWNCad> TstWNCadFile::open()
{
    auto doc = std::make_unique<GvWNCad>();
    network(*doc, QStringLiteral("B"), 30, 1);
    wndraw::addPoint(*doc, 95, QStringLiteral("测点"), QPointF(10, 0));
    const QString path = dir.filePath(QStringLiteral("mine.wnet"));
    gvtest::DialogAnswers answers;
    if (!doc->save(path) || !doc->open(path))
        return nullptr;
    return doc;
}

void TstWNCadFile::cutOrDamaged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("said");   // "" when read
    const QString damaged = QStringLiteral("文件损坏或不完整,未能打开:");
    const QByteArray whole = model + db + results;
    QTest::newRow("whole") << whole << QString();
    QTest::newRow("cut by its last 1,000 bytes (repro)") << whole.left(whole.size() - 1000) << damaged;
    QTest::newRow("cut inside the results") << whole.left(model.size() + db.size() + results.size() / 2) << damaged;
    QTest::newRow("cut after the data base") << (model + db) << damaged;
    QTest::newRow("cut inside the data base") << whole.left(model.size() + db.size() / 2) << damaged;
    QTest::newRow("cut after the drawing") << model << damaged;
    QTest::newRow("cut inside the drawing") << model.left(model.size() / 2) << damaged;
    // The results' first count (levels of 40 states) made 2: the four lists
    // then disagree.
    QByteArray counts = whole;
    qToBigEndian<qint32>(2, counts.data() + model.size() + db.size());
    QTest::newRow("results whose lists disagree") << counts << damaged;
    QTest::newRow("text renamed .wnet (repro)")
        << QByteArray("*mat 0 a\n*zoon_polygon a\n0 0\n10 0\n10 10\nend\n")
        << QStringLiteral("不是%1的数据文件或文件已损坏,未能打开:").arg(GvGlobal::AppName);
}

void TstWNCadFile::cutOrDamaged()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, said);
    const std::unique_ptr<GvWNCad> doc = open();
    QVERIFY(doc);
    const Snapshot before(*doc);
    const QString path = dir.filePath(QStringLiteral("other.wnet"));
    QVERIFY(writeFile(path, bytes));
    gvtest::DialogAnswers answers;
    const bool read = doc->open(path);
    QCOMPARE(read, said.isEmpty());
    if (read) {
        // The data base and the results as the file holds them, the drawing
        // of the file's channel and point.
        QCOMPARE(bytesOf([&](QDataStream* s) { doc->db().stream_save(s); }), db);
        QCOMPARE(bytesOf([&](QDataStream* s) { doc->states().stream_save(s); }), results);
        QCOMPARE(doc->GvItems().size(), 2);
        QCOMPARE(doc->getFilePath(), path);
        QCOMPARE(doc->db().reaches.first().name, QStringLiteral("A"));
        QCOMPARE(doc->states().count(), 40);
        QCOMPARE(doc->states().db, &doc->db());
        QVERIFY(gvtest::DialogAnswers::texts().isEmpty());
    } else {
        QCOMPARE(gvtest::DialogAnswers::texts(), QStringList{said + path});
        QVERIFY(Snapshot(*doc) == before);
    }
}

// Seeded changes to the data base and results of a whole file (bytes
// replaced, 32-bit numbers planted, the file cut): each file is refused
// with the open network unchanged, or read and taken as its file.
void TstWNCadFile::mutatedFilesRefusedOrReadWhole()
{
    const QByteArray whole = model + db + results;
    const std::unique_ptr<GvWNCad> doc = open();
    QVERIFY(doc);
    const QString path = dir.filePath(QStringLiteral("mutated.wnet"));
    const quint32 planted[] = {0, 1, 2, 3, 0x7fffffff, 0x80000000, 0xffffffff};
    QRandomGenerator random(20250601);
    gvtest::DialogAnswers answers;
    int refused = 0;
    for (int round = 0; round < 200; ++round) {
        QByteArray bytes = whole;
        const qsizetype from = model.size();
        const qsizetype at = from + random.bounded(int(bytes.size() - from - 4));
        if (round % 2 == 0)
            bytes[at] = char(random.bounded(256));
        else
            qToBigEndian<quint32>(planted[random.bounded(int(std::size(planted)))], bytes.data() + at);
        if (random.bounded(4) == 0)
            bytes.truncate(from + random.bounded(int(bytes.size() - from)));
        QVERIFY(writeFile(path, bytes));
        const Snapshot before(*doc);
        if (doc->open(path)) {
            QCOMPARE(doc->getFilePath(), path);
        } else {
            ++refused;
            QVERIFY2(Snapshot(*doc) == before, qPrintable(QStringLiteral("round %1").arg(round)));
        }
    }
    QVERIFY(refused > 0);
}

GV_TEST_CLASS(TstWNCadFile)
#include "tst_wncadfile.moc"
