// Random and mutated frames through the buffer and the decoder, with a
// fixed seed and a fixed count: no crash, every result one of the three
// documented ones, and no heap request beyond the frame cap.
#include "allocationcounter.h"
#include "databuffer1.h"
#include "gvsocketdata.h"
#include "gvtestregistry.h"
#include "nettestsupport.h"

#include <QRandomGenerator>
#include <QtEndian>
#include <QtTest>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Not lower: for a damaged text length inside a variant Qt's own reader
// takes up to 4 MiB before it finds the stream too short.
constexpr qint64 cap = 4 * 1024 * 1024;
constexpr int units = 3000;
// Headroom over the cap for bookkeeping next to a cap-sized block.
constexpr std::size_t slack = 64 * 1024;

QByteArray frame(const QByteArray& payload)
{
    return QByteArray::number(payload.size()).rightJustified(10, ' ') + payload;
}

GvSocketData sample(QRandomGenerator& gen)
{
    GvSocketData m;
    m.setCommand(GvSocketCommand::Mesh);
    m.addArray(QByteArray(int(gen.bounded(64)), 'z'));
    m.addVariant(QStringList{"a.mtf", "b.mtf"});
    m.addVariant(QVariantList{1, 2.5, QStringLiteral("c")});
    m.addString(QStringLiteral("粘土"));
    m.setMsg(QStringLiteral("m"));
    m.setMsg3(QStringLiteral("m3"));
    m.setDataId(int(gen.bounded(1000)));
    return m;
}

QByteArray randomBytes(QRandomGenerator& gen, int n)
{
    QByteArray b(n, '\0');
    for (char& c : b)
        c = char(gen.bounded(256));
    return b;
}

// Flips bytes, plants large 32-bit values (counts and lengths), cuts or
// inserts.
QByteArray mutate(QRandomGenerator& gen, QByteArray b)
{
    const int edits = 1 + int(gen.bounded(4));
    for (int e = 0; e < edits && !b.isEmpty(); ++e) {
        const qsizetype at = gen.bounded(int(b.size()));
        switch (gen.bounded(4)) {
        case 0:
            b[at] = char(gen.bounded(256));
            break;
        case 1:
            if (at + 4 <= b.size())
                qToBigEndian<quint32>(gen.generate() | 0x70000000u, b.data() + at);
            break;
        case 2:
            b.truncate(at);
            break;
        default:
            b.insert(at, randomBytes(gen, 1 + int(gen.bounded(16))));
            break;
        }
    }
    return b;
}

QByteArray randomHeader(QRandomGenerator& gen)
{
    static const char alphabet[] = " 0123456789-+a";
    QByteArray h(10, ' ');
    for (char& c : h)
        c = alphabet[gen.bounded(int(sizeof(alphabet) - 1))];
    return h;
}

// One unit of wire bytes: one to three frames, most of them damaged.
QByteArray unit(QRandomGenerator& gen)
{
    QByteArray wire;
    const int frames = 1 + int(gen.bounded(3));
    for (int f = 0; f < frames; ++f) {
        const QByteArray packed = sample(gen).toByteArray();
        switch (gen.bounded(6)) {
        case 0:
            wire += frame(packed); // intact
            break;
        case 1:
            wire += randomBytes(gen, int(gen.bounded(300)));
            break;
        case 2:
            wire += frame(mutate(gen, packed));
            break;
        case 3:
            wire += frame(qCompress(mutate(gen, qUncompress(packed)), -1));
            break;
        case 4:
            wire += randomHeader(gen) + packed;
            break;
        default: {
            QByteArray lying = packed;
            qToBigEndian<quint32>(gen.generate(), lying.data());
            wire += frame(lying);
            break;
        }
        }
    }
    return wire;
}

struct Tally {
    int decoded = 0;
    int refused = 0;
    int foreign = 0;
    int odd = 0;
};

void feed(dataBuffer1& buffer, const QByteArray& wire, QRandomGenerator& gen)
{
    for (qsizetype at = 0; at < wire.size();) {
        const qsizetype n = qMin<qsizetype>(wire.size() - at, 1 + gen.bounded(4096));
        buffer.AddDataSegment(wire.mid(at, n));
        at += n;
    }
}

} // namespace

class TstNetFuzz : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
#if defined(__GLIBC__)
        // Damaged text lengths make Qt's reader take a few MiB and free them
        // at once, thousands of times; trimming the heap after each such
        // free would take seconds of system time.
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
    }
    void init() { nettest::setFrameCap(cap); }
    void cleanupTestCase() { nettest::setFrameCap(dataBuffer1::defaultMaxFrameBytes); }

    void randomAndMutatedFrames();
    void compressionBombs_data();
    void compressionBombs();
};

void TstNetFuzz::randomAndMutatedFrames()
{
    QRandomGenerator gen(20170917);
    QList<QByteArray> wires;
    for (int i = 0; i < units; ++i)
        wires << unit(gen);

    Tally tally;
    nettest::MsgPane pane; // refusal lines land here
    allocationCounter::watchLargest();
    for (const QByteArray& wire : std::as_const(wires)) {
        dataBuffer1 buffer(nullptr);
        QObject::connect(&buffer, &dataBuffer1::dataReady, &buffer, [&tally](const QByteArray& payload) {
            GvSocketData m;
            const int r = m.fromByteArray(payload);
            if (r == int(payload.size()))
                ++tally.decoded;
            else if (r == -1)
                ++tally.refused;
            else if (r == -2)
                ++tally.foreign;
            else
                ++tally.odd;
        });
        feed(buffer, wire, gen);
    }
    const std::size_t largest = allocationCounter::largestWatched();

    qInfo("units %d: decoded %d, refused %d, foreign %d", units, tally.decoded, tally.refused, tally.foreign);
    QCOMPARE(tally.odd, 0);
    QVERIFY(tally.decoded > 0);
    QVERIFY(tally.refused > 0);
    QVERIFY(!pane.lines().isEmpty());
    if (!allocationCounter::available())
        QSKIP("heap requests cannot be watched in this build: the cap on them is not checked");
    QVERIFY(largest > 0);   // the watch saw the frames' buffers
    QVERIFY2(largest <= std::size_t(cap) + slack, qPrintable(QString::number(largest)));
}

void TstNetFuzz::compressionBombs_data()
{
    QTest::addColumn<QByteArray>("payload");
    const QByteArray zeros = qCompress(QByteArray(2 * cap, '\0'), 9);
    QVERIFY(zeros.size() < 64 * 1024);
    QByteArray claimsLittle = zeros;
    qToBigEndian<quint32>(1024, claimsLittle.data());
    QByteArray claimsCap = zeros;
    qToBigEndian<quint32>(quint32(cap), claimsCap.data());
    QByteArray claimsAll = zeros;
    qToBigEndian<quint32>(0xFFFFFFFFu, claimsAll.data());

    QTest::newRow("twice the cap, said so") << zeros;
    QTest::newRow("twice the cap, claims 1 KiB") << claimsLittle;
    QTest::newRow("twice the cap, claims the cap") << claimsCap;
    QTest::newRow("claims 4 GiB") << claimsAll;
}

// Small frames that would expand far beyond the cap are refused without
// the memory they claim or hold.
void TstNetFuzz::compressionBombs()
{
    QFETCH(QByteArray, payload);
    const QByteArray wire = frame(payload);
    int result = 0;
    dataBuffer1 buffer(nullptr);
    connect(&buffer, &dataBuffer1::dataReady, this, [&result](const QByteArray& p) {
        GvSocketData m;
        result = m.fromByteArray(p);
    });
    allocationCounter::watchLargest();
    buffer.AddDataSegment(wire);
    const std::size_t largest = allocationCounter::largestWatched();
    QCOMPARE(result, -1);
    if (!allocationCounter::available())
        QSKIP("heap requests cannot be watched in this build: the cap on them is not checked");
    QVERIFY2(largest <= std::size_t(cap) + slack, qPrintable(QString::number(largest)));
}

GV_TEST_CLASS(TstNetFuzz)
#include "tst_netfuzz.moc"
