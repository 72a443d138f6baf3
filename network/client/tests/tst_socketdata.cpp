// The network message: its stream spelled out byte by byte, round trips,
// the failure codes and what a reused message keeps.
#include "gvglobal.h"
#include "gvsocketdata.h"
#include "gvstream.h"
#include "gvtestregistry.h"
#include "nettestsupport.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

// Checks GvSocketData in both directions: streams spelled out by hand are compared with what
// toByteArray() packs, and packed streams, whole or damaged, go through fromByteArray(). That call
// returns the size of the compressed input on success, -1 for bad data and -2 for a foreign head.
// Most tests start from filled(), whose fields mix null, empty and set values so that a lost
// distinction shows. The damaged streams are cut and patched at offsets worked out from the field
// order in layoutByHand(), so a change to the layout has to be carried through to them.
QByteArray be32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

// A text as the stream holds it, spelled without QDataStream: byte count,
// then UTF-16 big-endian; a null text is the count 0xFFFFFFFF alone.
QByteArray text(const QString& s)
{
    // Null and empty stay apart on the wire: a null text is FFFFFFFF, an empty one is the count
    // 00000000.
    if (s.isNull())
        return be32(0xFFFFFFFFu);
    // The count is in bytes, two for each UTF-16 unit: "ab" gives 00000004 and then 0061 0062.
    QByteArray b = be32(quint32(s.size() * 2));
    for (QChar c : s) {
        b.append(char(c.unicode() >> 8));
        b.append(char(c.unicode() & 0xFF));
    }
    return b;
}

QByteArray raw(const GvSocketData& m)
{
    // Takes off the compression and the four-byte size in front of it, which leaves the bare field
    // stream.
    return qUncompress(m.toByteArray());
}

QByteArray pack(const QByteArray& stream)
{
    return qCompress(stream, -1);
}

// Sets the program's identity for the messages made in its scope.
struct Identity {
    // These initializers run before the constructor's body, so they hold the old values by the
    // time the body overwrites them.
    QString name = GvGlobal::AppName;
    QString version = GvGlobal::AppVersion;
    Identity(const QString& n, const QString& v)
    {
        GvGlobal::AppName = n;
        GvGlobal::AppVersion = v;
    }
    // Restoring in the destructor also covers a test that leaves early because a compare failed.
    ~Identity()
    {
        GvGlobal::AppName = name;
        GvGlobal::AppVersion = version;
    }
};

// A message with every field set.
GvSocketData filled()
{
    GvSocketData m;
    m.setCommand(GvSocketCommand::Mesh);
    m.addArray(QByteArray("zones"));
    m.addArray(QByteArray());
    m.addVariant(QStringList{"a.mtf", "b.mtf"});
    m.addVariant(2.5);
    m.addString(QString());
    m.addString(QStringLiteral("粘土"));
    m.setMsg(QStringLiteral("m1"));
    m.setMsg2(QString());
    m.setMsg3(QStringLiteral("m3"));
    // Differs from the default of -1, so a code that was not carried over would be noticed.
    m.setCode(0);
    m.setOrgName(QStringLiteral("org"));
    m.setUserName(QStringLiteral("user"));
    m.setLocals(QStringLiteral("127.0.0.1"), 4321);
    m.setDataId(9);
    return m;
}

void compareFields(const GvSocketData& a, const GvSocketData& b)
{
    // A failed compare leaves only this helper; the calling test is marked as failed but goes on.
    QCOMPARE(a.getCommand(), b.getCommand());
    QCOMPARE(a.getVersion(), b.getVersion());
    QCOMPARE(a.getAppName(), b.getAppName());
    QCOMPARE(a.arrayCount(), b.arrayCount());
    for (int i = 0; i < a.arrayCount(); ++i)
        QCOMPARE(a.getArray(i), b.getArray(i));
    QCOMPARE(a.variantCount(), b.variantCount());
    for (int i = 0; i < a.variantCount(); ++i)
        QCOMPARE(a.getVariant(i), b.getVariant(i));
    QCOMPARE(a.stringCount(), b.stringCount());
    for (int i = 0; i < a.stringCount(); ++i) {
        QCOMPARE(a.getString(i), b.getString(i));
        // Compared on its own because Qt treats a null and an empty string as equal.
        QCOMPARE(a.getString(i).isNull(), b.getString(i).isNull());
    }
    QCOMPARE(a.getMsg(), b.getMsg());
    QCOMPARE(a.getMsg2().isNull(), b.getMsg2().isNull());
    QCOMPARE(a.getMsg3(), b.getMsg3());
    QCOMPARE(a.getCode(), b.getCode());
    QCOMPARE(a.getDataId(), b.getDataId());
    QCOMPARE(a.getUserInfoString(), b.getUserInfoString());
    QCOMPARE(a.getOrgName(), b.getOrgName());
    QCOMPARE(a.getUserName(), b.getUserName());
}

} // namespace

class TstSocketData : public QObject
{
    Q_OBJECT
private slots:
    void init() { nettest::setFrameCap(dataBuffer1::defaultMaxFrameBytes); }

    void layoutByHand();
    void newMessageDefaults();
    void roundTrip();
    void failures_data();
    void failures();
    void foreignIdentityKeepsFields();
    void shortStreamLeavesNothingStale_data();
    void shortStreamLeavesNothingStale();
    void decodeBeyondCapRefused();
    void listAccess();
    void clearKeepsIdentity();
    void messageFile();
};

void TstSocketData::layoutByHand()
{
    Identity id(QStringLiteral("Terravex"), QStringLiteral("7.7"));
    GvSocketData m;
    m.setCommand(QStringLiteral("ab"));
    m.addArray(QByteArray("xy"));
    m.addVariant(5);
    m.addString(QStringLiteral(""));

    QByteArray expected;
    expected += text(GvSocketData::dataHead);
    expected += text(QStringLiteral("ab"));
    // The version text travels as a double, eight bytes with the highest first.
    expected += QByteArray::fromHex("401ECCCCCCCCCCCD");                     // 7.7
    // One array, two bytes long, then "xy" as 78 79.
    expected += QByteArray::fromHex("00000001" "00000002" "7879");           // arrays
    // One variant: type 2 is int, the 00 byte says it is not null, and the value follows in four
    // bytes.
    expected += QByteArray::fromHex("00000001" "00000002" "00" "00000005");  // variants: int 5
    expected += QByteArray::fromHex("00000001" "00000000");                  // strings: one empty
    expected += QByteArray::fromHex("00000000" "00000000");                  // msg, msg2 empty
    expected += QByteArray::fromHex("FFFFFFFF");                             // code -1
    expected += QByteArray::fromHex("FFFFFFFF" "FFFFFFFF" "FFFFFFFF"         // org, user, host
                                    "FFFFFFFF" "FFFFFFFF" "FFFFFFFF"         // email, password, local IP
                                    "0000"                                   // local port
                                    "FFFFFFFF");                             // mac
    expected += text(QStringLiteral("Terravex"));
    expected += QByteArray::fromHex("00000000");                             // dataId
    expected += QByteArray::fromHex("FFFFFFFF");                             // msg3 null

    const QByteArray packed = m.toByteArray();
    // qCompress() puts the uncompressed size in front of the zlib data, highest byte first.
    QCOMPARE(qFromBigEndian<quint32>(packed.constData()), quint32(expected.size()));
    // Compares the unpacked stream, because the compressed bytes may differ from one zlib to
    // another.
    QCOMPARE(qUncompress(packed), expected);
    // foreignIdentityKeepsFields() swaps in another head of 32 characters and relies on this
    // length.
    QCOMPARE(GvSocketData::dataHead.size(), 32);
    QVERIFY(QRegularExpression("^[0-9A-F]{32}$").match(GvSocketData::dataHead).hasMatch());
}

void TstSocketData::newMessageDefaults()
{
    Identity id(QStringLiteral("Varnholt"), QStringLiteral("x1"));
    GvSocketData m;
    QCOMPARE(m.getCode(), -1);
    QCOMPARE(m.getDataId(), 0);
    QCOMPARE(m.getVersion(), 0.0); // a version that is not a number
    QCOMPARE(m.getAppName(), QStringLiteral("Varnholt"));
    // Messages start out empty but not null, while the command and the third message start out
    // null; the round trip below has to keep that difference.
    QVERIFY(!m.getMsg().isNull() && m.getMsg().isEmpty());
    QVERIFY(!m.getMsg2().isNull() && m.getMsg2().isEmpty());
    QVERIFY(m.getCommand().isNull());
    QVERIFY(m.getMsg3().isNull());
    QVERIFY(m.getOrgName().isNull());

    GvSocketData back;
    QCOMPARE(back.fromByteArray(m.toByteArray()), int(m.toByteArray().size()));
    QVERIFY(back.getCommand().isNull());
    QVERIFY(back.getMsg3().isNull());
    QVERIFY(!back.getMsg().isNull());
    QCOMPARE(back.getAppName(), QStringLiteral("Varnholt"));
    QCOMPARE(back.getHeadRead(), GvSocketData::dataHead);
}

void TstSocketData::roundTrip()
{
    const GvSocketData m = filled();
    const QByteArray packed = m.toByteArray();
    GvSocketData back;
    QCOMPARE(back.fromByteArray(packed), int(packed.size())); // the compressed size, not the stream's
    compareFields(back, m);
    QVERIFY(back.getString(0).isNull());
    QVERIFY(back.getArray(1).isNull());
    QCOMPARE(back.getVariant(0).toStringList(), (QStringList{"a.mtf", "b.mtf"}));
}

void TstSocketData::failures_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray stream = raw(filled());
    const qsizetype commandAt = text(GvSocketData::dataHead).size();
    // The 8 is the version, a double between the command and the array count.
    const qsizetype arraysAt = commandAt + text(GvSocketCommand::Mesh).size() + 8;
    const QByteArray packed = pack(stream);

    QByteArray random(200, '\0');
    // The fixed seed gives the same bytes in every run.
    QRandomGenerator gen(17);
    for (char& c : random)
        c = char(gen.bounded(256));
    QByteArray wideCount = stream;
    // A count of about two billion with only a few bytes behind it has to fail and not be
    // believed.
    qToBigEndian<quint32>(0x7FFFFFFF, wideCount.data() + arraysAt);
    QByteArray wideText = stream;
    qToBigEndian<quint32>(0x7FFFFFF0, wideText.data() + commandAt);
    QByteArray oddText = stream;
    // UTF-16 needs two bytes for each unit, so a length of 5 cannot be right.
    qToBigEndian<quint32>(5, oddText.data() + commandAt);
    QByteArray claimsLess = packed;
    // Only the size in front is changed, by one byte; the zlib data stays intact. Both directions
    // have to be refused.
    qToBigEndian<quint32>(quint32(stream.size() - 1), claimsLess.data());
    QByteArray claimsMore = packed;
    qToBigEndian<quint32>(quint32(stream.size() + 1), claimsMore.data());

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("random bytes") << random;
    QTest::newRow("compressed one byte") << pack("x");
    QTest::newRow("compressed nothing") << pack(QByteArray());
    QTest::newRow("zlib data cut short") << packed.left(packed.size() - 5);
    QTest::newRow("size prefix below the stream") << claimsLess;
    QTest::newRow("size prefix above the stream") << claimsMore;
    // Six bytes past this offset are the whole array count and half of the first array's length.
    QTest::newRow("stream ends inside the arrays") << pack(stream.left(arraysAt + 6));
    // Size of all that follows mac: the application name, four bytes of dataId and the third
    // message. filled() sets no mac, so mac is a bare four-byte null mark, and cutting three bytes
    // more leaves one of them.
    const qsizetype tail = text(filled().getAppName()).size() + 4 + text(QStringLiteral("m3")).size();
    QTest::newRow("stream ends inside mac") << pack(stream.left(stream.size() - tail - 3));
    QTest::newRow("array count beyond the bytes") << pack(wideCount);
    QTest::newRow("text length beyond the bytes") << pack(wideText);
    QTest::newRow("odd text length") << pack(oddText);
}

// Every bad input gives -1 and leaves nothing of the message before.
void TstSocketData::failures()
{
    QFETCH(QByteArray, data);
    GvSocketData m;
    // Decodes a good message first, so anything that survives the failed call would show in the
    // checks below.
    QVERIFY(m.fromByteArray(filled().toByteArray()) > 0);
    QCOMPARE(m.getDataId(), 9);

    QCOMPARE(m.fromByteArray(data), -1);
    QVERIFY(m.getCommand().isNull());
    QVERIFY(m.getAppName().isNull());
    QVERIFY(m.getMsg3().isNull());
    QVERIFY(m.getOrgName().isNull());
    QCOMPARE(m.getDataId(), 0);
    QCOMPARE(m.getCode(), -1);
    QCOMPARE(m.getVersion(), 0.0);
    QCOMPARE(m.arrayCount() + m.variantCount() + m.stringCount(), 0);
    // What remains is port 0 between empty texts.
    QCOMPARE(m.getUserInfoString(), QStringLiteral(",,0,"));
}

void TstSocketData::foreignIdentityKeepsFields()
{
    QByteArray stream = raw(filled());
    // Same length, other digits.
    const QByteArray head = text(GvSocketData::dataHead);
    // The same length keeps every later field at its offset, so only the identity differs.
    const QByteArray other = text(QString(32, QLatin1Char('0')));
    QVERIFY(stream.startsWith(head));
    stream.replace(0, head.size(), other);

    GvSocketData m;
    QCOMPARE(m.fromByteArray(pack(stream)), -2);
    QCOMPARE(m.getHeadRead(), QString(32, QLatin1Char('0')));
    QCOMPARE(m.getCommand(), GvSocketCommand::Mesh);
    // dataId stands near the end of the stream, which shows that reading went on past the foreign
    // head.
    QCOMPARE(m.getDataId(), 9);
}

void TstSocketData::shortStreamLeavesNothingStale_data()
{
    QTest::addColumn<int>("cut");
    QTest::addColumn<QString>("appName");
    // Tail of filled(): appName (4 + 2 x 9 bytes here), dataId (4), msg3 (4 + 2 x 2).
    QTest::newRow("earlier sender: ends after mac, stale appName and dataId") << 22 + 4 + 8 << QString();
    // Both cuts fall between two fields, which is accepted. A cut inside a field is a failure, as
    // the row that ends inside mac in failures_data() shows.
    QTest::newRow("earlier sender: ends after appName, stale dataId") << 4 + 8 << QStringLiteral("Loamtrace");
}

// A stream of an earlier sender ends early; the fields it does not reach
// are empty, not those of the message decoded before into the same object.
void TstSocketData::shortStreamLeavesNothingStale()
{
    QFETCH(int, cut);
    QFETCH(QString, appName);
    GvSocketData m;
    // Has to come before the identity changes: the object then holds another dataId and name that
    // could be left over.
    QVERIFY(m.fromByteArray(filled().toByteArray()) > 0);

    Identity id(QStringLiteral("Loamtrace"), QStringLiteral("2.0"));
    GvSocketData shorter = filled();
    // The cuts in the data rows count on a name of nine characters.
    QCOMPARE(shorter.getAppName().size(), 9);
    const QByteArray stream = raw(shorter);
    const QByteArray packed = pack(stream.left(stream.size() - cut));
    QCOMPARE(m.fromByteArray(packed), int(packed.size()));
    QCOMPARE(m.getAppName(), appName);
    QCOMPARE(m.getAppName().isNull(), appName.isNull());
    QCOMPARE(m.getDataId(), 0);
    QVERIFY(m.getMsg3().isNull());
    QCOMPARE(m.getUserName(), QStringLiteral("user"));
    QCOMPARE(m.getVersion(), 2.0);
}

// The size a stream claims is checked against the cap before anything is
// allocated for it; the same message passes under a larger cap.
void TstSocketData::decodeBeyondCapRefused()
{
    GvSocketData m = filled();
    // 5000 equal bytes shrink to almost nothing, so the packed message is far below the cap and
    // only its decoded size can be refused.
    m.addArray(QByteArray(5000, 'z'));
    const QByteArray packed = m.toByteArray();
    QVERIFY(packed.size() < 1000);

    GvSocketData back;
    nettest::setFrameCap(4000);
    QCOMPARE(back.fromByteArray(packed), -1);
    nettest::setFrameCap(8000);
    QCOMPARE(back.fromByteArray(packed), int(packed.size()));
    QCOMPARE(back.getArray(2).size(), 5000);

    // The cap holds the decoded size itself: one byte over it is refused.
    const qint64 decoded = GvSocketData::declaredSize(packed);
    // The size that the message declares in front has to match what really unpacks, or the exact
    // limits below would prove nothing.
    QCOMPARE(decoded, qint64(qUncompress(packed).size()));
    nettest::setFrameCap(decoded - 1);
    QCOMPARE(back.fromByteArray(packed), -1);
    nettest::setFrameCap(decoded);
    QCOMPARE(back.fromByteArray(packed), int(packed.size()));
}

void TstSocketData::listAccess()
{
    GvSocketData m = filled();
    // filled() holds two entries in each list, so index 2 is just past the end. Reading there
    // gives a default value: an empty text that is not null, an empty array or the int 0.
    QCOMPARE(m.getString(2), QStringLiteral(""));
    QVERIFY(!m.getString(2).isNull());
    QCOMPARE(m.getString(-1), QStringLiteral(""));
    QVERIFY(m.getArray(2).isEmpty());
    QCOMPARE(m.getVariant(2), QVariant(int(0)));
    // The type is checked as well, because equal numbers of different types can compare as equal
    // variants.
    QCOMPARE(m.getVariant(2).typeId(), int(QMetaType::Int));

    m.replaceArray(1, "new");
    QCOMPARE(m.getArray(1), QByteArray("new"));
    // Replacing outside the list does nothing; in particular it does not append.
    m.replaceArray(2, "beyond");
    m.replaceArray(-1, "before");
    QCOMPARE(m.arrayCount(), 2);
    QCOMPARE(m.getArray(0), QByteArray("zones"));

    // getVariants() hands out the list itself, so this assignment changes the message.
    m.getVariants()[1] = 3.5;
    QCOMPARE(m.getVariant(1), QVariant(3.5));

    QString org, user, host, mail, pass, ip, mac;
    quint16 port = 0;
    m.getUserInfo(org, user, host, mail, pass, ip, port, mac);
    QCOMPARE(org, QStringLiteral("org"));
    QCOMPARE(user, QStringLiteral("user"));
    QCOMPARE(ip, QStringLiteral("127.0.0.1"));
    QCOMPARE(port, quint16(4321));
    QVERIFY(mail.isNull() && pass.isNull() && mac.isNull() && host.isNull());
    QCOMPARE(m.getUserInfoString(), QStringLiteral(",127.0.0.1,4321,"));
}

void TstSocketData::clearKeepsIdentity()
{
    GvSocketData m = filled();
    // Empties the three lists, the first two messages and the code only. Whoever reuses a message
    // still has the old command, dataId, third message and user details in it and has to set them
    // anew.
    m.clear();
    QCOMPARE(m.arrayCount() + m.variantCount() + m.stringCount(), 0);
    QVERIFY(!m.getMsg().isNull() && m.getMsg().isEmpty());
    QVERIFY(!m.getMsg2().isNull() && m.getMsg2().isEmpty());
    QCOMPARE(m.getCode(), -1);
    QCOMPARE(m.getCommand(), GvSocketCommand::Mesh);
    QCOMPARE(m.getDataId(), 9);
    QCOMPARE(m.getMsg3(), QStringLiteral("m3"));
    QCOMPARE(m.getOrgName(), QStringLiteral("org"));
    QCOMPARE(m.getUserInfoString(), QStringLiteral(",127.0.0.1,4321,"));
}

void TstSocketData::messageFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("message.dat"));
    const GvSocketData m = filled();
    m.save(file);

    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QByteArray packed = m.toByteArray();
    // QDataStream writes a byte array as a four-byte length and its bytes, so the file is four
    // bytes longer than the packed message.
    QCOMPARE(bytes, be32(quint32(packed.size())) + packed); // one byte array, no header

    GvSocketData back;
    back.open(file);
    compareFields(back, m);

    GvSocketData untouched = filled();
    // A file that cannot be opened leaves the message as it was, unlike bad data given to
    // fromByteArray(), which clears it.
    untouched.open(dir.filePath(QStringLiteral("missing.dat")));
    compareFields(untouched, m);
}

GV_TEST_CLASS(TstSocketData)
#include "tst_socketdata.moc"
