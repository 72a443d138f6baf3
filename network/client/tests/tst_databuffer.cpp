// Framing: cutting received bytes into payloads, refusing bad and oversize
// headers, and the bytes a write puts on the wire.
#include "databuffer1.h"
#include "gvtestregistry.h"
#include "nettestsupport.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

namespace {

// Feeds hand-built wire bytes to dataBuffer1 and compares what comes out of dataReady, first on a
// buffer without a socket and then over a real loopback connection. A frame is a ten-character
// decimal length padded on the left, followed by the payload. The frame cap is shared by the whole
// program, so init() sets it to 100 bytes before each test function and data row, and
// cleanupTestCase() puts the default back for the test classes that run later.
constexpr qint64 cap = 100;

QByteArray frame(const QByteArray& payload)
{
    // The length counts bytes: "hello" becomes nine spaces, "5" and the payload, 15 bytes in all.
    return QByteArray::number(payload.size()).rightJustified(10, ' ') + payload;
}

// A connected pair on the loopback.
struct Pair {
    QTcpServer server;
    QTcpSocket client;
    // Child of the server, which deletes it; it must not be deleted here or used after the Pair is
    // gone.
    QTcpSocket* accepted = nullptr;
    bool open()
    {
        // Port 0 lets the system pick a free one, so test runs side by side do not collide.
        if (!server.listen(QHostAddress::LocalHost, 0))
            return false;
        client.connectToHost(QHostAddress::LocalHost, server.serverPort());
        // Both waits block without an event loop. The client can finish connecting first because
        // the system completes the handshake for a listening port before the server accepts.
        if (!client.waitForConnected(5000) || !server.waitForNewConnection(5000))
            return false;
        accepted = server.nextPendingConnection();
        return accepted != nullptr;
    }
};

int refusals(const nettest::MsgPane& pane)
{
    return int(pane.lines().filter(QStringLiteral("连接已断开")).size());
}

} // namespace

class TstDataBuffer : public QObject
{
    Q_OBJECT
private slots:
    void init() { nettest::setFrameCap(cap); }
    void cleanupTestCase() { nettest::setFrameCap(dataBuffer1::defaultMaxFrameBytes); }

    void cutting_data();
    void cutting();
    void nestedFeedDeliversEachFrameOnce();
    void badHeaderClosesConnection_data();
    void badHeaderClosesConnection();
    void writeLayout();
    void writeRefusals();
    void capSetting_data();
    void capSetting();
};

void TstDataBuffer::cutting_data()
{
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<QList<QByteArray>>("payloads");
    QTest::addColumn<bool>("refused");
    const QByteArray eight = frame("abcdefgh");
    const QByteArray three = frame("three");
    const QByteArray full(cap, 'p');

    QTest::newRow("one frame, one read") << QList<QByteArray>{frame("hello")} << QList<QByteArray>{"hello"} << false;
    // The frame has 18 bytes: four of the header, then its other six with "abc", then "defgh".
    QTest::newRow("header and payload split over three reads")
        << QList<QByteArray>{eight.left(4), eight.mid(4, 9), eight.mid(13)} << QList<QByteArray>{"abcdefgh"} << false;
    QTest::newRow("two frames in one read")
        << QList<QByteArray>{frame("one") + frame("two")} << QList<QByteArray>{"one", "two"} << false;
    // Twelve bytes of the second frame are its whole header and "th", so the buffer must remember
    // the length between reads.
    QTest::newRow("a frame and a half, then the rest")
        << QList<QByteArray>{frame("one") + three.left(12), three.mid(12)} << QList<QByteArray>{"one", "three"} << false;
    QTest::newRow("leading zeros") << QList<QByteArray>{"0000000003abc"} << QList<QByteArray>{"abc"} << false;
    // The cap is inclusive: 100 bytes pass, while 101 in a later row do not.
    QTest::newRow("payload at the cap")
        << QList<QByteArray>{frame(full).left(40), frame(full).mid(40)} << QList<QByteArray>{full} << false;
    QTest::newRow("zero") << QList<QByteArray>{"         0xyz"} << QList<QByteArray>{} << true;
    QTest::newRow("ten spaces") << QList<QByteArray>{"          abc"} << QList<QByteArray>{} << true;
    QTest::newRow("letters") << QList<QByteArray>{"abcdefghij"} << QList<QByteArray>{} << true;
    QTest::newRow("negative") << QList<QByteArray>{"        -5abcde"} << QList<QByteArray>{} << true;
    QTest::newRow("space inside the digits") << QList<QByteArray>{"   12 3456"} << QList<QByteArray>{} << true;
    // No payload byte is supplied, so the refusal has to come from the header alone.
    QTest::newRow("above the cap, refused before its payload")
        << QList<QByteArray>{"       101"} << QList<QByteArray>{} << true;
    QTest::newRow("ten nines") << QList<QByteArray>{"9999999999"} << QList<QByteArray>{} << true;
    // What follows the bad header in the same read is dropped with it, so "lost" never comes out.
    QTest::newRow("good frame, then a bad header")
        << QList<QByteArray>{frame("ok") + "xxxxxxxxxx" + frame("lost")} << QList<QByteArray>{"ok"} << true;
    QTest::newRow("bytes after a refusal start a new frame")
        << QList<QByteArray>{"         0", frame("next")} << QList<QByteArray>{"next"} << true;
}

void TstDataBuffer::cutting()
{
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QList<QByteArray>, payloads);
    QFETCH(bool, refused);
    nettest::MsgPane pane;
    dataBuffer1 buffer(nullptr);
    QList<QByteArray> got;
    // The signal arrives inside AddDataSegment(), so the list is complete when the loop ends,
    // without an event loop.
    connect(&buffer, &dataBuffer1::dataReady, this, [&got](const QByteArray& p) { got << p; });
    for (const QByteArray& r : reads)
        buffer.AddDataSegment(r);
    QCOMPARE(got, payloads);
    QCOMPARE(refusals(pane) > 0, refused);
}

// A receiver that runs a nested event loop may feed the buffer again while
// it handles a frame: every frame still arrives once, in order.
void TstDataBuffer::nestedFeedDeliversEachFrameOnce()
{
    dataBuffer1 buffer(nullptr);
    QList<QByteArray> got;
    // Five header bytes of "bravo" are already waiting behind "alpha" when the handler feeds the
    // other ten. A buffer that emitted a frame before taking it off its pending bytes would
    // deliver "alpha" again.
    const QByteArray b = frame("bravo");
    connect(&buffer, &dataBuffer1::dataReady, this, [&](const QByteArray& p) {
        got << p;
        if (p == "alpha")
            buffer.AddDataSegment(b.mid(5) + frame("charlie"));
    });
    buffer.AddDataSegment(frame("alpha") + b.left(5));
    QCOMPARE(got, (QList<QByteArray>{"alpha", "bravo", "charlie"}));
}

void TstDataBuffer::badHeaderClosesConnection_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("malformed") << QByteArray("abcdefghij");
    // Well formed, but above the cap of 100 set by init().
    QTest::newRow("oversize") << QByteArray("      4096");
}

// The stream cannot be framed again after a bad header: the connection is
// closed and the message pane says from where.
void TstDataBuffer::badHeaderClosesConnection()
{
    QFETCH(QByteArray, bytes);
    nettest::MsgPane pane;
    Pair pair;
    QVERIFY(pair.open());
    dataBuffer1 buffer(pair.accepted);
    QSignalSpy frames(&buffer, &dataBuffer1::dataReady);
    connect(pair.accepted, &QTcpSocket::readyRead, this, [&] { buffer.AddDataSegment(pair.accepted->readAll()); });
    QSignalSpy lost(&pair.client, &QTcpSocket::disconnected);

    // A good frame goes first, to show that it is still delivered before the connection closes.
    pair.client.write(frame("fine") + bytes);
    pair.client.flush();
    QTRY_COMPARE(pair.accepted->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(frames.count(), 1);
    QTRY_COMPARE(lost.count(), 1);
    QCOMPARE(refusals(pane), 1);
    QVERIFY(pane.lines().last().contains(QStringLiteral("127.0.0.1")));
}

void TstDataBuffer::writeLayout()
{
    Pair pair;
    QVERIFY(pair.open());
    QVERIFY(dataBuffer1::write(&pair.client, "12345"));
    QByteArray got;
    // The condition has a side effect on purpose: each poll appends what has arrived, until the 15
    // bytes are there.
    QTRY_VERIFY((got += pair.accepted->readAll()).size() >= 15);
    QCOMPARE(got, QByteArray("         512345"));
}

void TstDataBuffer::writeRefusals()
{
    nettest::MsgPane pane;
    QTcpSocket unconnected;
    QVERIFY(!dataBuffer1::write(&unconnected, "abc"));
    QVERIFY(!dataBuffer1::write(nullptr, "abc"));

    Pair pair;
    QVERIFY(pair.open());
    QVERIFY(!dataBuffer1::write(&pair.client, QByteArray()));
    QVERIFY(!dataBuffer1::write(&pair.client, QByteArray(cap + 1, 'x')));
    // Four writes were refused above, yet the pane holds a single line.
    QCOMPARE(pane.lines().size(), 1);
    QVERIFY(dataBuffer1::write(&pair.client, QByteArray(cap, 'x')));
    QByteArray got;
    QTRY_VERIFY((got += pair.accepted->readAll()).size() >= 10 + cap);
    // TCP keeps the order of bytes, so anything sent by a refused write would arrive ahead of this
    // frame and change the count or be left out of it.
    QCOMPARE(got.size(), 10 + cap); // nothing of the refused payloads
}

void TstDataBuffer::capSetting_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<qint64>("cap");
    QTest::newRow("absent gives 64 MiB") << QVariant() << qint64(64 * 1024 * 1024);
    QTest::newRow("whole bytes") << QVariant(5000) << qint64(5000);
    QTest::newRow("not a number") << QVariant("lots") << dataBuffer1::defaultMaxFrameBytes;
    QTest::newRow("zero") << QVariant(0) << dataBuffer1::defaultMaxFrameBytes;
    // 2 << 30 is 2 GiB. A value out of range falls back to the default and is not clamped to the
    // limit.
    QTest::newRow("beyond 1 GiB") << QVariant(qint64(2) << 30) << dataBuffer1::defaultMaxFrameBytes;
}

void TstDataBuffer::capSetting()
{
    QFETCH(QVariant, stored);
    QFETCH(qint64, cap);
    // Stores the raw value directly, so that maxFrameBytes() has to do the checking. An invalid
    // QVariant stands for a missing entry.
    GvSetting::set1(QStringLiteral("network"), 0, QStringLiteral("maxFrameBytes"), stored);
    QCOMPARE(dataBuffer1::maxFrameBytes(), cap);
}

GV_TEST_CLASS(TstDataBuffer)
#include "tst_databuffer.moc"
