// Compressed blocks written on several threads: what qUncompress reads back
// at chunk boundaries of every interesting size, the bytes of one chunk
// against qCompress's, the combined checksum against a published value, and
// the thread cap of long computations.
#include "gvcompress.h"
#include "gvcomputethreads.h"
#include "gvflushpoints.h"
#include "gvsetting.h"
#include "gvtestregistry.h"

#include <QRandomGenerator>
#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <cstring>

namespace {

// Bytes that deflate three ways: text that repeats (long matches), doubles
// of a smooth field (short matches) and random bytes (stored blocks).
QByteArray mixedBytes(qsizetype size)
{
    QByteArray b;
    b.reserve(size);
    QRandomGenerator random(66);
    for (int round = 0; b.size() < size; ++round) {
        switch (round % 3) {
        case 0:
            for (int i = 0; i < 40; ++i)
                b.append("渗流 seepage head 12.5 m; ");
            break;
        case 1:
            for (int i = 0; i < 500; ++i) {
                const double v = std::sin(0.01 * (i + 500 * round)) * 37.0;
                b.append(reinterpret_cast<const char*>(&v), sizeof v);
            }
            break;
        default:
            for (int i = 0; i < 1000; ++i)
                b.append(char(random.bounded(256)));
        }
    }
    b.truncate(size);
    return b;
}

// The plain length of a block and whether its zlib header is sound: deflate,
// 32 KiB window, no dictionary, the check bits right.
bool soundHeader(const QByteArray& packed, qsizetype plainSize)
{
    if (packed.size() < 6 || qFromBigEndian<quint32>(packed.constData()) != quint32(plainSize))
        return false;
    const auto cmf = uchar(packed.at(4)), flg = uchar(packed.at(5));
    return cmf == 0x78 && (flg & 0x20) == 0 && (cmf * 256 + flg) % 31 == 0;
}

} // namespace

class TstCompress : public QObject
{
    Q_OBJECT

private slots:
    void chunkBoundaries_data();
    void chunkBoundaries();
    void oneChunkAsQCompress_data();
    void oneChunkAsQCompress();
    void publishedChecksum();
    void damageIsNoticed();
    void threadCap_data();
    void threadCap();
    void cleanup();
};

void TstCompress::chunkBoundaries_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<qsizetype>("chunk");
    QTest::addColumn<int>("level");
    const qsizetype c = 64 * 1024;
    QTest::newRow("one byte") << qsizetype(1) << c << 1;
    QTest::newRow("one chunk less one byte") << c - 1 << c << 1;
    QTest::newRow("one chunk") << c << c << 1;
    QTest::newRow("one chunk plus one byte") << c + 1 << c << 1;
    QTest::newRow("two chunks") << 2 * c << c << 1;
    QTest::newRow("seven chunks and a half") << 7 * c + c / 2 << c << 1;
    QTest::newRow("chunks of one byte") << qsizetype(9) << qsizetype(1) << 1;
    QTest::newRow("stored, chunk plus one") << c + 1 << c << 0;
    QTest::newRow("level 6, five chunks") << 5 * c << c << 6;
    QTest::newRow("level 9, chunk plus one") << c + 1 << c << 9;
    QTest::newRow("default level, 3 chunks") << 3 * c << c << -1;
    QTest::newRow("chunks of two bytes, odd size") << qsizetype(5) << qsizetype(2) << 1;
}

// Whatever the cut, qUncompress gives back the plain bytes, and the block
// is the same on one thread as on several.
void TstCompress::chunkBoundaries()
{
    QFETCH(qsizetype, size);
    QFETCH(qsizetype, chunk);
    QFETCH(int, level);
    const QByteArray plain = mixedBytes(size);
    const QByteArray packed = GvCompress::pack(plain, level, 4, chunk);
    QVERIFY(soundHeader(packed, size));
    QCOMPARE(qUncompress(packed), plain);
    QCOMPARE(GvCompress::pack(plain, level, 1, chunk), packed);
    QCOMPARE(GvCompress::pack(plain, level, 3, chunk), packed);
}

// A block that fits one chunk is what qCompress writes, header and all.
void TstCompress::oneChunkAsQCompress_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<qsizetype>("size");
    for (int level = -1; level <= 9; ++level)
        QTest::addRow("level %d", level) << level << qsizetype(100000);
    QTest::newRow("level out of range: the default") << 12 << qsizetype(3000);
    QTest::newRow("nothing") << 1 << qsizetype(0);
}

void TstCompress::oneChunkAsQCompress()
{
    QFETCH(int, level);
    QFETCH(qsizetype, size);
    const QByteArray plain = mixedBytes(size);
    QCOMPARE(GvCompress::pack(plain, level, 4, 1 << 20), qCompress(plain, level));
}

// Adler-32 of "Wikipedia" is 0x11E60398; cut into chunks of 2 bytes the
// checksum is combined from five parts.
void TstCompress::publishedChecksum()
{
    const QByteArray packed = GvCompress::pack("Wikipedia", 1, 3, 2);
    QCOMPARE(packed.right(4).toHex(), QByteArray("11e60398"));
    QCOMPARE(qUncompress(packed), QByteArray("Wikipedia"));
}

// A wrong checksum, or a block that lost its last chunk, does not read.
void TstCompress::damageIsNoticed()
{
    const qsizetype chunk = 4096;
    const QByteArray plain = mixedBytes(5 * chunk);
    const QByteArray packed = GvCompress::pack(plain, 1, 4, chunk);
    QByteArray badSum = packed;
    badSum[badSum.size() - 1] = char(badSum.at(badSum.size() - 1) ^ 1);
    QVERIFY(qUncompress(badSum).isEmpty());

    // Every chunk but the last ends on a full flush, an empty stored block
    // whose last four bytes are 00 00 ff ff. A stream stopped after four of
    // them is byte-aligned, yet unfinished.
    const QList<qsizetype> ends = gvtest::flushEnds(packed);
    QCOMPARE(ends.size(), 4);
    QByteArray cut = packed.left(ends.last());
    qToBigEndian(quint32(4 * chunk), cut.data());
    QVERIFY(qUncompress(cut).isEmpty());
}

void TstCompress::threadCap_data()
{
    QTest::addColumn<QByteArray>("environment");
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<int>("expected");
    const int cores = GvComputeThreads::cores();
    QTest::newRow("no cap: the cores") << QByteArray() << QVariant() << cores;
    QTest::newRow("environment 1") << QByteArray("1") << QVariant() << 1;
    QTest::newRow("setting 1") << QByteArray() << QVariant(1) << 1;
    QTest::newRow("both: the smaller") << QByteArray("1") << QVariant(2) << 1;
    QTest::newRow("both: the smaller, other way") << QByteArray("2") << QVariant(1) << 1;
    QTest::newRow("above the cores") << QByteArray("1000") << QVariant(999) << cores;
    QTest::newRow("zero caps nothing") << QByteArray("0") << QVariant(0) << cores;
    QTest::newRow("text caps nothing") << QByteArray("many") << QVariant("all") << cores;
    QTest::newRow("negative caps nothing") << QByteArray("-3") << QVariant(-1) << cores;
}

void TstCompress::threadCap()
{
    QFETCH(QByteArray, environment);
    QFETCH(QVariant, setting);
    QFETCH(int, expected);
    if (environment.isEmpty())
        qunsetenv("TERRAVEX_MAX_THREADS");
    else
        qputenv("TERRAVEX_MAX_THREADS", environment);
    GvSetting::set1(QStringLiteral("compute"), 0, QStringLiteral("maxThreads"), setting);
    QCOMPARE(GvComputeThreads::available(), expected);
}

void TstCompress::cleanup()
{
    qunsetenv("TERRAVEX_MAX_THREADS");
    GvSetting::set1(QStringLiteral("compute"), 0, QStringLiteral("maxThreads"), QVariant());
}

GV_TEST_CLASS(TstCompress)
#include "tst_compress.moc"
