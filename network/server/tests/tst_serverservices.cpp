// The services against a real server on 127.0.0.1: link test, keep-alive
// and echo, what is logged and what is not answered, the material library
// round trip with hostile names, caps and failed writes, the mesh
// geometry, interleaved clients, disconnects and a client that does not
// read its answers.
#include "gvmatlibrary.h"
#include "gvmeshzones.h"
#include "gvstream.h"
#include "gvtestregistry.h"
#include "nggeofiledata.h"
#include "serverfixture.h"

#include <QLabel>
#include <QRandomGenerator>
#include <QtEndian>
#include <QtTest>

using srvtest::Client;

// Runs the real server window and its test clients in one thread, talking over loopback sockets.
// Both sides depend on the same event loop, so tests wait with qWaitFor, which keeps it turning; a
// blocking wait for an answer would stop the server too. init writes the settings and then builds
// the window. A test that needs other limits destroys the window, changes the settings and calls
// start again. Results are read from the answers, the window's log, its connection count and the
// library folder.
Q_DECLARE_METATYPE(GvMeshZones)

namespace {

// The outline is closed, with the first corner repeated as the fifth point. With x0 < x1 and y0 <
// y1 it runs counter-clockwise, y pointing up.
QVector<QPointF> square(double x0, double y0, double x1, double y1)
{
    return {QPointF(x0, y0), QPointF(x1, y0), QPointF(x1, y1), QPointF(x0, y1), QPointF(x0, y0)};
}

// The lists of GvMeshZones run in parallel, index i describing one zone in each, so every turn of
// the loop appends to all of them. `materials` needs at least as many entries as `outlines`; -1
// makes the zone a hole.
GvMeshZones zonesOf(const QList<QVector<QPointF>>& outlines, const QList<int>& materials)
{
    GvMeshZones z;
    z.refSize = 1;
    for (int i = 0; i < outlines.size(); ++i) {
        z.outlines << outlines.at(i);
        z.areas << 0;
        z.sizeFactors << 1;
        z.stages << 0;
        z.matIds << materials.at(i);
        z.matNames << QString();
        z.kinds << GvMeshZones::Zone;
    }
    return z;
}

// The domains left and right of a -> b in a geometry.
QPair<int, int> sides(const NgGeoFileData& g, QPointF a, QPointF b)
{
    // In a record, r[0] and r[1] are indices into the points, r[2] and r[3] the domains left and
    // right of that direction.
    for (const NgGeoFileData::Record5& r : g.records5) {
        const QPointF p = g.points.at(r[0]), q = g.points.at(r[1]);
        if (p == a && q == b)
            return {r[2], r[3]};
        // The geometry may hold the edge in the other direction, and then left and right change
        // places.
        if (p == b && q == a)
            return {r[3], r[2]};
    }
    // No record joins the two points; no expected pair in the tests equals this one, so a missing
    // edge fails the comparison.
    return {-1, -1};
}

// A message whose identity text is not the system's.
QByteArray foreignMessage()
{
    // Starts from a valid message, so that the result still unpacks and is turned down for its
    // identity (-2) rather than as unreadable bytes (-1).
    QByteArray plain = qUncompress(srvtest::message(GvSocketCommand::Ping).toByteArray());
    QByteArray head;
    // Each character takes two bytes, high byte first, as QDataStream writes a QString: 32
    // characters give the 64 bytes replaced below. The 4-byte length ahead of them is left alone.
    for (char c : QByteArray(32, 'A'))
        head.append('\0').append(c);
    plain.replace(4, 64, head);
    return qCompress(plain);
}

} // namespace

class TstServerServices : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void linkTestAndEcho_data();
    void linkTestAndEcho();
    void unansweredWords();
    void unknownDataLogged_data();
    void unknownDataLogged();
    void uploadListSearchDownload();
    void hostileUploadNames_data();
    void hostileUploadNames();
    void uploadsInOneSecondKeptApart();
    void refusedUploadsAnswered_data();
    void refusedUploadsAnswered();
    void failedWriteAnsweredNotListed();
    void downloadsServeFolderFilesOnly();
    void searchFindsFilesPutInByHand();
    void oversizeFrameClosesOnlyThatClient();
    void meshRefused_data();
    void meshRefused();
    void meshGeometry_data();
    void meshGeometry();
    void meshAnswerAfterClientLeft();
    void meshQueueBounded();
    void interleavedClients();
    void disconnectFreesBuffer();
    void slowClientDoesNotStallOthers();
    void unreadAnswersBoundedForAll();
    void logKeepsItsLastLines();

private:
    // Clients are locals of the tests, so they are gone before cleanup destroys the window.
    std::unique_ptr<HydrelMainWindow> window;
    // Chosen anew by init and kept in the settings, so a window restarted within a test listens on
    // the same port.
    quint16 port = 0;
    // The settings must be written before this call. While an old window exists, reset it first:
    // make_unique builds the new one before the assignment destroys the old, which would still
    // hold the port.
    void start()
    {
        window = std::make_unique<HydrelMainWindow>("/opt/terravex/Terravex_Server");
        QVERIFY(window->serverAddress() == QHostAddress(QHostAddress::LocalHost));
        QCOMPARE(window->serverPort(), port);
    }
    // Both clients connected; `slow` asks for 40 echoes of 512 KiB of
    // seeded noise and reads none of them.
    void floodUnread(Client& slow, Client& quick, quint32 seed)
    {
        // With a limited read buffer Qt stops taking bytes from the system once 64 KiB wait
        // unread, so the backlog grows on the server's side. Unlimited, the socket would collect
        // all answers by itself even though nobody reads them.
        slow.socket.setReadBufferSize(64 * 1024);
        // Cuts the handler that the Client constructor connected, which would otherwise empty the
        // socket.
        QObject::disconnect(&slow.socket, &QTcpSocket::readyRead, nullptr, nullptr);
        QVERIFY(slow.open(port));
        QVERIFY(quick.open(port));
        // Both must be counted before the flood: the callers take a later count of 1 to mean that
        // the slow client was dropped, not that one has yet to be accepted.
        QVERIFY(QTest::qWaitFor([&] { return window->connectionCount() == 2; }, 5000));
        // Random bytes do not compress, so each message keeps its 512 KiB when packed; an array of
        // zeros would shrink to almost nothing. 40 of them make 20 MiB. The fixed seed repeats the
        // same bytes in each run.
        QByteArray noise(512 * 1024, '\0');
        QRandomGenerator rng(seed);
        for (char& ch : noise)
            ch = char(rng.bounded(256));
        for (int i = 0; i < 40; ++i) {
            GvSocketData m = srvtest::message(GvSocketCommand::Mat);
            m.addArray(noise);
            slow.send(m);
        }
    }
};

// The port is kept for the clients, and the settings are complete before the window is built.
void TstServerServices::init()
{
    port = srvtest::resetServerSettings();
    srvtest::setFrameCap(dataBuffer1::defaultMaxFrameBytes);
    start();
}

// Takes the window down before the next init removes the settings and the library folder.
void TstServerServices::cleanup()
{
    window.reset();
}

// The link test replaces the message text; the other two words get the received bytes back
// unchanged.
void TstServerServices::linkTestAndEcho_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("answerText");
    QTest::newRow("link test") << GvSocketCommand::TestLink << QStringLiteral("网络连接正常");
    QTest::newRow("keep-alive") << GvSocketCommand::Ping << QStringLiteral("as sent");
    QTest::newRow("echo") << GvSocketCommand::Mat << QStringLiteral("as sent");
}

void TstServerServices::linkTestAndEcho()
{
    QFETCH(QString, command);
    QFETCH(QString, answerText);
    Client c;
    QVERIFY(c.open(port));
    GvSocketData m = srvtest::message(command);
    m.setOrgName(QStringLiteral("水利院"));
    m.setUserName(QStringLiteral("user1"));
    m.setLocals(QStringLiteral("127.0.0.1"), 5555);
    m.setMsg(QStringLiteral("as sent"));
    m.setMsg3(QStringLiteral("third"));
    m.addArray(QByteArray("zones"));
    GvSocketData a;
    QVERIFY(c.request(m, a));
    QCOMPARE(a.getCommand(), command);
    QCOMPARE(a.getMsg(), answerText);
    QCOMPARE(a.getMsg3(), QStringLiteral("third"));
    // The server sets no code for these three words, so -1 is the value of a message without one
    // and reports no failure here.
    QCOMPARE(a.getCode(), -1);
    QCOMPARE(a.getOrgName(), QStringLiteral("水利院"));
    QCOMPARE(a.getUserName(), QStringLiteral("user1"));
    QCOMPARE(a.getArray(0), QByteArray("zones"));
    QCOMPARE(a.getUserInfoString(), m.getUserInfoString());
}

// Shows that nothing is sent without waiting out a fixed delay: a keep-alive follows the words
// that have no service, and once its answer is in, an answer to any of them would have arrived as
// well.
void TstServerServices::unansweredWords()
{
    Client c;
    QVERIFY(c.open(port));
    c.send(srvtest::message(GvSocketCommand::GoodBye));
    c.send(srvtest::message(GvSocketCommand::Msg));
    c.send(srvtest::message(QStringLiteral("Terravex_data_ping")));   // words are case-sensitive
    const int ping = c.send(srvtest::message(GvSocketCommand::Ping));
    GvSocketData a;
    // Answers leave in the order of the requests: none came before the
    // keep-alive's.
    QVERIFY(c.answer(ping, a));
    QCOMPARE(c.got.size(), 1);
}

void TstServerServices::unknownDataLogged_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("type");
    // The number is what fromByteArray returned, which the server writes into the log line as
    // type.
    QTest::newRow("random bytes") << QByteArray("definitely not a message") << -1;
    QTest::newRow("another system's message") << foreignMessage() << -2;
}

void TstServerServices::unknownDataLogged()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, type);
    Client c;
    QVERIFY(c.open(port));
    c.sendRaw(dataBuffer1::frame(payload));
    // The client's local port is the peer port the server logs, so the whole line can be
    // predicted.
    const QString line = QStringLiteral("TCP端口未知数据,长度=%1,来源IP=127.0.0.1,Port=%2,type=%3")
                             .arg(payload.size())
                             .arg(c.socket.localPort())
                             .arg(type);
    // There is no answer to wait for, so the log itself is polled.
    QVERIFY(QTest::qWaitFor([&] { return srvtest::logLines(*window).contains(line); }, 5000));
    // Not answered, and the connection still serves.
    GvSocketData a;
    QVERIFY(c.request(srvtest::message(GvSocketCommand::Ping), a));
    // The keep-alive's answer alone: one for the unknown payload would have come first.
    QCOMPARE(c.got.size(), 1);
}

void TstServerServices::uploadListSearchDownload()
{
    Client c;
    QVERIFY(c.open(port));
    const QByteArray table = srvtest::tableBytes(3);
    GvSocketData up = srvtest::message(GvSocketCommand::MatToServer);
    // Four fields joined by @@. The third ends in a comma of its own, which has to survive into
    // the file name.
    up.addString(QStringLiteral("土石坝@@3@@渗流,稳定,@@张三"));
    up.addArray(table);
    GvSocketData a;
    QVERIFY(c.request(up, a));
    QCOMPARE(a.getCommand(), GvSocketCommand::MatToServer);
    QCOMPARE(a.getMsg(), QStringLiteral("上传成功,多谢分享！"));
    QCOMPARE(a.getCode(), 0);
    // send has already advanced nextId, so the request's number is one less. serveUpload calls
    // clear on the message before filling it, and the command and number must outlive that.
    QCOMPARE(a.getDataId(), c.nextId - 1);

    // Listed: the name holds the six fields.
    GvSocketData ask = srvtest::message(GvSocketCommand::MatAskTitle);
    ask.addString(QStringLiteral("土石坝"));
    QVERIFY(c.request(ask, a));
    // The list travels as a QStringList in a variant; the type is checked because toStringList
    // would also convert a single string.
    QCOMPARE(a.getVariant(0).metaType(), QMetaType::fromType<QStringList>());
    const QStringList titles = a.getVariant(0).toStringList();
    QCOMPARE(titles.size(), 1);
    const QString name = titles.first();
    QVERIFY(name.endsWith(QStringLiteral(".mtf")));
    // The four fields of the upload text, then the address and the time that the library appends.
    // With a single upload there is no counter, so the last field parses as a plain date and time.
    const QStringList fields = name.chopped(4).split(QStringLiteral("@@"));
    QCOMPARE(fields.size(), 6);
    QCOMPARE(fields.mid(0, 5), (QStringList{"土石坝", "3", "渗流,稳定,", "张三", "127.0.0.1"}));
    QVERIFY(QDateTime::fromString(fields.at(5), QStringLiteral("yyyy-MM-dd,hh-mm-ss")).isValid());

    // Search is case-exact and matches anywhere in the name.
    ask = srvtest::message(GvSocketCommand::MatAskTitle);
    ask.addString(QStringLiteral("127.0.0."));
    QVERIFY(c.request(ask, a));
    QCOMPARE(a.getVariant(0).toStringList(), QStringList{name});
    ask = srvtest::message(GvSocketCommand::MatAskTitle);
    ask.addString(QStringLiteral("MTF"));
    QVERIFY(c.request(ask, a));
    // The file ends in .mtf, so the capital letters match nothing. The search is still answered,
    // with an empty list.
    QVERIFY(a.getVariant(0).toStringList().isEmpty());

    // Download: the same bytes, which decode as the table.
    GvSocketData get = srvtest::message(GvSocketCommand::MatAskMats);
    get.addString(name);
    QVERIFY(c.request(get, a));
    QCOMPARE(a.getArray(0), table);
    GvMaterials back;
    QVERIFY(back.fromByteArray_Compressed(a.getArray(0)));
    QCOMPARE(back.count(), 3);
}

void TstServerServices::hostileUploadNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stem");
    QTest::newRow("plain") << "clay" << "clay";
    // The first dot and each slash become underscores, while the other dots stay: without a slash
    // they cannot lead to another folder.
    QTest::newRow("climbs out of the folder") << "../../etc/passwd" << "_._.._etc_passwd";
    QTest::newRow("back slashes and drive") << "c:\\windows\\x" << "c__windows_x";
    QTest::newRow("wild cards and quotes") << "a*b?c\"d<e>f|g" << "a_b_c_d_e_f_g";
    QTest::newRow("controls") << "x\ny\tz\x01" << "x_y_z_";
    QTest::newRow("hidden file") << ".mtf" << "_mtf";
    // An empty text is accepted; the name then begins with the @@ before the address.
    QTest::newRow("empty") << "" << "";
    QTest::newRow("over-long Chinese") << QString(300, QChar(0x957F)) << QString(40, QChar(0x957F));
}

void TstServerServices::hostileUploadNames()
{
    QFETCH(QString, text);
    QFETCH(QString, stem);
    Client c;
    QVERIFY(c.open(port));
    GvSocketData up = srvtest::message(GvSocketCommand::MatToServer);
    up.addString(text);
    up.addArray(srvtest::tableBytes());
    GvSocketData a;
    QVERIFY(c.request(up, a));
    QCOMPARE(a.getCode(), 0);

    // Read from the running window's own library, so the stored name is checked where later
    // searches and downloads look it up.
    const QStringList names = window->materialLibrary().names();
    QCOMPARE(names.size(), 1);
    const QString name = names.first();
    // The separator right after the stem shows that nothing of the text was left over behind it.
    QVERIFY(name.startsWith(stem + QStringLiteral("@@127.0.0.1@@")));
    QVERIFY(!name.contains(QLatin1Char('/')));
    // The file is in the library folder, under that name.
    const QDir folder(srvtest::libraryFolder());
    QCOMPARE(folder.entryList(QDir::Files), QStringList{name});
    // File systems commonly allow 255 bytes for a name. The longest row makes 120 for the text, 13
    // for the address with its separators, 19 for the time and 4 for the extension, 156 in all.
    QVERIFY(name.toUtf8().size() < 255);
}

void TstServerServices::uploadsInOneSecondKeptApart()
{
    Client c;
    QVERIFY(c.open(port));
    // Both uploads go out before any answer is awaited, so they normally fall into the same second
    // and compete for one name. Should the clock tick between them, the times differ and the
    // checks hold just the same.
    for (int i = 1; i <= 2; ++i) {
        GvSocketData up = srvtest::message(GvSocketCommand::MatToServer);
        up.addString(QStringLiteral("clay"));
        up.addArray(srvtest::tableBytes(i));
        c.send(up);
    }
    QVERIFY(c.waitFor(2));
    QCOMPARE(c.got.at(0).getCode(), 0);
    QCOMPARE(c.got.at(1).getCode(), 0);
    // Names are listed in the order of the uploads, so index 0 belongs to the table of one
    // material and index 1 to that of two.
    const QStringList names = window->materialLibrary().names();
    QCOMPARE(names.size(), 2);
    QVERIFY(names.at(0) != names.at(1));
    // Each name still serves its own table.
    for (int i = 0; i < 2; ++i) {
        GvSocketData get = srvtest::message(GvSocketCommand::MatAskMats);
        get.addString(names.at(i));
        GvSocketData a;
        QVERIFY(c.request(get, a));
        QCOMPARE(a.getArray(0), srvtest::tableBytes(i + 1));
    }
}

// A 0 for maxUpload or maxFiles leaves that setting at its default.
void TstServerServices::refusedUploadsAnswered_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("maxUpload");
    QTest::addColumn<int>("maxFiles");
    QTest::addColumn<QString>("text");
    QByteArray noise(8192, '\0');
    QRandomGenerator rng(7);
    for (char& ch : noise)
        ch = char(rng.bounded(256));
    const QString sizeText = QStringLiteral("上传失败:材料表超过2048字节的上限");
    QTest::newRow("no table") << QByteArray() << 0 << 0 << "上传失败:没有收到材料表数据";
    QTest::newRow("above the size cap") << noise << 2048 << 0 << sizeText;
    QTest::newRow("compressed text") << qCompress("not a table at all") << 0 << 0 << "上传失败:数据不是材料表";
    QTest::newRow("random bytes") << noise.left(1000) << 0 << 0 << "上传失败:数据不是材料表";
    QTest::newRow("cut table") << srvtest::tableBytes().chopped(9) << 0 << 0 << "上传失败:数据不是材料表";
    // Packed, the 100000 equal bytes stay far below 2048, so the size check lets them through;
    // they are turned down when unpacking would pass the cap, and the reason is that of a
    // non-table.
    QTest::newRow("unpacks above the cap") << qCompress(QByteArray(100000, 'x')) << 2048 << 0 << "上传失败:数据不是材料表";
    QTest::newRow("library full") << srvtest::tableBytes() << 0 << 1 << "上传失败:服务器材料库已满";
}

void TstServerServices::refusedUploadsAnswered()
{
    QFETCH(QByteArray, data);
    QFETCH(int, maxUpload);
    QFETCH(int, maxFiles);
    QFETCH(QString, text);
    if (maxUpload)
        GvSetting::set2(QStringLiteral("matLibrary"), 0, QStringLiteral("maxUploadBytes"), maxUpload);
    if (maxFiles) {
        // One table already there fills a library of one.
        GvSetting::set2(QStringLiteral("matLibrary"), 0, QStringLiteral("maxFiles"), maxFiles);
        // An empty file is enough, since the library lists files by name.
        QFile f(srvtest::libraryFolder() + QStringLiteral("/first.mtf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // The window is rebuilt so that its library starts with first.mtf listed and the limit of
        // one in the settings.
        window.reset();
        start();
    }
    Client c;
    QVERIFY(c.open(port));
    GvSocketData up = srvtest::message(GvSocketCommand::MatToServer);
    up.addString(QStringLiteral("clay"));
    up.addArray(data);
    GvSocketData a;
    QVERIFY(c.request(up, a));
    QCOMPARE(a.getMsg(), text);
    QCOMPARE(a.getCode(), -1);
    QCOMPARE(a.getCommand(), GvSocketCommand::MatToServer);
    // A refused upload leaves nothing behind, neither a listed name nor a file; first.mtf is the 1
    // in the full case.
    QCOMPARE(window->materialLibrary().names().size(), maxFiles ? 1 : 0);
    QCOMPARE(QDir(srvtest::libraryFolder()).entryList(QDir::Files).size(), maxFiles ? 1 : 0);
}

void TstServerServices::failedWriteAnsweredNotListed()
{
    // The library folder is gone and a file stands in its place.
    QVERIFY(QDir(srvtest::libraryFolder()).removeRecursively());
    // A plain file of that name keeps the folder from being created again, so the write cannot
    // succeed.
    QFile blocker(srvtest::libraryFolder());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    Client c;
    QVERIFY(c.open(port));
    GvSocketData up = srvtest::message(GvSocketCommand::MatToServer);
    up.addString(QStringLiteral("clay"));
    up.addArray(srvtest::tableBytes());
    GvSocketData a;
    QVERIFY(c.request(up, a));
    QCOMPARE(a.getCode(), -1);
    QCOMPARE(a.getMsg(), QStringLiteral("上传失败:服务器无法保存材料表"));
    QVERIFY(window->materialLibrary().names().isEmpty());
    // Searched by a part of the line, as the rest holds the folder's path and the client's
    // address.
    QVERIFY(!srvtest::logLines(*window).filter(QStringLiteral("材料表无法写入")).isEmpty());

    GvSocketData ask = srvtest::message(GvSocketCommand::MatAskTitle);
    // An empty text asks for all names, so the failed upload would show up here.
    ask.addString(QString());
    QVERIFY(c.request(ask, a));
    QVERIFY(a.getVariant(0).toStringList().isEmpty());
}

void TstServerServices::downloadsServeFolderFilesOnly()
{
    // A table put into the folder while the server runs is served by its
    // name, and listed from then on. Every other download is answered at
    // once with code -1 and a reason naming the file: names outside the
    // folder or without the extension, names not listed, empty files and
    // files put in by hand that hold no material table.
    window.reset();
    QDir().mkpath(srvtest::libraryFolder());
    QVERIFY(GvMatLibrary::byteArray_save(srvtest::libraryFolder() + QStringLiteral("/A.MTF"), srvtest::tableBytes()));
    // Saving empty data writes a length of 0, which loads successfully as no bytes. The refusal
    // therefore comes from the table check and names another reason than a missing file.
    QVERIFY(GvMatLibrary::byteArray_save(srvtest::libraryFolder() + QStringLiteral("/empty.mtf"), QByteArray()));
    QVERIFY(GvMatLibrary::byteArray_save(srvtest::libraryFolder() + QStringLiteral("/junk.mtf"),
                                         QByteArrayLiteral("no material table here")));
    start();
    // Written after the start, so it is not among the names listed when the library was built.
    QVERIFY(GvMatLibrary::byteArray_save(srvtest::libraryFolder() + QStringLiteral("/late.mtf"), srvtest::tableBytes(3)));
    // A real table one level above the library folder: its content gives no ground to refuse it,
    // so the refusal can come from the name alone.
    QVERIFY(GvMatLibrary::byteArray_save(GvHostPaths::safeRoot() + QStringLiteral("/outside.mtf"), srvtest::tableBytes()));

    Client c;
    QVERIFY(c.open(port));
    struct Want {
        QString name;
        QByteArray table;   // empty: refused
        QString reason;
    };
    const QString missing = QStringLiteral("下载失败:服务器材料库中没有可读取的材料表文件%1");
    const QString notATable = QStringLiteral("下载失败:%1不是材料表文件");
    // The row a.mtf is refused although A.MTF exists, because the case of a name counts; late
    // lacks the extension of late.mtf.
    const QList<Want> wants{
        {"late.mtf", srvtest::tableBytes(3), {}},
        {"../outside.mtf", {}, missing.arg("../outside.mtf")},
        {"empty.mtf", {}, notATable.arg("empty.mtf")},
        {"junk.mtf", {}, notATable.arg("junk.mtf")},
        {"late", {}, missing.arg("late")},
        {"a.mtf", {}, missing.arg("a.mtf")},
        {"A.MTF", srvtest::tableBytes(), {}},
    };
    // All requests go out before the first answer is awaited, so that the order of the answers can
    // be checked afterwards.
    QList<int> ids;
    for (const Want& w : wants) {
        GvSocketData get = srvtest::message(GvSocketCommand::MatAskMats);
        get.addString(w.name);
        ids << c.send(get);
    }
    for (int i = 0; i < wants.size(); ++i) {
        GvSocketData a;
        QVERIFY2(c.answer(ids.at(i), a, 5000), qPrintable(wants.at(i).name));
        const bool served = !wants.at(i).table.isEmpty();
        QCOMPARE(a.getCode(), served ? 0 : -1);
        QCOMPARE(a.getArray(0), wants.at(i).table);
        // On success the server clears the message and sets no text, so the reason has to be
        // empty.
        QCOMPARE(a.getMsg(), wants.at(i).reason);
    }
    // Answers leave in the order of the requests.
    QCOMPARE(c.got.size(), wants.size());
    for (int i = 0; i < wants.size(); ++i)
        QCOMPARE(c.got.at(i).getDataId(), ids.at(i));

    GvSocketData ask = srvtest::message(GvSocketCommand::MatAskTitle);
    ask.addString(QString());
    GvSocketData a;
    QVERIFY(c.request(ask, a));
    QCOMPARE(a.getVariant(0).toStringList(), (QStringList{"A.MTF", "empty.mtf", "junk.mtf", "late.mtf"}));
}

// The file appears while the server runs and no restart follows, so the search itself has to look
// into the folder again.
void TstServerServices::searchFindsFilesPutInByHand()
{
    Client c;
    QVERIFY(c.open(port));
    QVERIFY(GvMatLibrary::byteArray_save(srvtest::libraryFolder() + QStringLiteral("/by hand.mtf"),
                                         srvtest::tableBytes()));
    GvSocketData ask = srvtest::message(GvSocketCommand::MatAskTitle);
    ask.addString(QStringLiteral("hand"));
    GvSocketData a;
    QVERIFY(c.request(ask, a));
    QCOMPARE(a.getVariant(0).toStringList(), QStringList{QStringLiteral("by hand.mtf")});
}

void TstServerServices::oversizeFrameClosesOnlyThatClient()
{
    window.reset();
    srvtest::setFrameCap(4096);
    start();
    Client big, other;
    QVERIFY(big.open(port));
    QVERIFY(other.open(port));
    QVERIFY(QTest::qWaitFor([&] { return window->connectionCount() == 2; }, 5000));
    // A header is the length as text, right-aligned in ten characters. It announces 5000 bytes
    // against a cap of 4096, and just 100 follow, so the server must decide on the header without
    // waiting for the payload.
    big.sendRaw(QByteArray("      5000") + QByteArray(100, 'x'));
    QVERIFY(QTest::qWaitFor([&] { return big.socket.state() == QAbstractSocket::UnconnectedState; }, 5000));
    // The line is already there when the client sees the close, so the log needs no waiting.
    QVERIFY(!srvtest::logLines(*window).filter(QStringLiteral("数据帧长度5000超过上限4096")).isEmpty());
    GvSocketData a;
    QVERIFY(other.request(srvtest::message(GvSocketCommand::Ping), a));
    QVERIFY(QTest::qWaitFor([&] { return window->connectionCount() == 1; }, 5000));
}

void TstServerServices::meshRefused_data()
{
    QTest::addColumn<QByteArray>("zones");
    QTest::addColumn<qint64>("zoneCap");
    QTest::addColumn<QString>("text");
    // Forty equal squares compress well: the request stays small, while the unpacked zones pass
    // the cap of 1024 bytes.
    const QByteArray many = zonesOf(QList<QVector<QPointF>>(40, square(0, 0, 1, 1)), QList<int>(40, 0)).toByteArray();
    // The limit itself is already too far, as the rule is a strict |x| < 99999.
    QTest::newRow("far from the origin") << zonesOf({square(0, 0, 99999, 1)}, {0}).toByteArray() << qint64(0)
                                         << QStringLiteral("模型距原点太远,移动到原点附近再划分网格(应该满足|x|,|y|<99999);");
    // The first four bytes announce 16 unpacked bytes in qCompress's layout, but what follows is
    // no compressed data. The size 13 is given because the literal begins with zero bytes.
    QTest::newRow("zone bytes that do not decode") << QByteArray("\x00\x00\x00\x10not zones", 13) << qint64(0)
                                                   << QStringLiteral("网格区域数据无法识别,未划分网格");
    QTest::newRow("zone bytes inflating beyond the cap")
        << many << qint64(1024) << QStringLiteral("网格区域数据解压后超过1024字节的上限,未划分网格");
}

void TstServerServices::meshRefused()
{
    QFETCH(QByteArray, zones);
    QFETCH(qint64, zoneCap);
    QFETCH(QString, text);
    if (zoneCap > 0) {
        window.reset();
        GvSetting::set2(QStringLiteral("serverLimits"), 0, QStringLiteral("maxZoneBytes"), zoneCap);
        start();
        // Checks the row itself: zones that unpacked to less than the cap would not test the
        // limit.
        QVERIFY(qUncompress(zones).size() > zoneCap);
    }
    Client c;
    QVERIFY(c.open(port));
    GvSocketData m = srvtest::message(GvSocketCommand::Mesh);
    m.addArray(zones);
    m.setMsg3(QStringLiteral("doc-1"));
    GvSocketData a;
    QVERIFY(c.request(m, a));
    QCOMPARE(a.getCode(), -1);
    QCOMPARE(a.getCommand(), GvSocketCommand::Mesh);
    QCOMPARE(a.getMsg(), text);
    // A refusal clears the request's zones from the answer, whereas the third text stays and lets
    // the client match the answer to its document.
    QCOMPARE(a.arrayCount(), 0);
    QCOMPARE(a.getMsg3(), QStringLiteral("doc-1"));
}

void TstServerServices::meshGeometry_data()
{
    QTest::addColumn<GvMeshZones>("zones");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("domains");
    // Domains are numbered from 1 in zone order. Going up the shared edge from (1,0) to (1,1), the
    // first square lies left and the second right.
    QTest::newRow("two squares, shared edge") << zonesOf({square(0, 0, 1, 1), square(1, 0, 2, 1)}, {0, 1})
                                              << QPointF(1, 0) << QPointF(1, 1) << 1 << 2 << 2;
    // Material -1 leaves the inner square without a domain. Along its lower edge from (1,1) to
    // (3,1) the hole is on the left, which gives 0, and domain 1 lies below on the right.
    QTest::newRow("square with a hole") << zonesOf({square(0, 0, 4, 4), square(1, 1, 3, 3)}, {0, -1})
                                        << QPointF(1, 1) << QPointF(3, 1) << 0 << 1 << 1;
    // The same outlines, but the inner one has a material. Its upper edge is followed from right
    // to left, so the inside is on the left as domain 2 and the surrounding domain 1 on the right.
    QTest::newRow("square with an inclusion") << zonesOf({square(0, 0, 4, 4), square(1, 1, 3, 3)}, {0, 1})
                                              << QPointF(3, 3) << QPointF(1, 3) << 2 << 1 << 2;
}

void TstServerServices::meshGeometry()
{
    QFETCH(GvMeshZones, zones);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, domains);
    Client c;
    QVERIFY(c.open(port));
    GvSocketData m = srvtest::message(GvSocketCommand::Mesh);
    const QByteArray zoneBytes = zones.toByteArray();
    m.addArray(zoneBytes);
    GvSocketData a;
    QVERIFY(c.request(m, a));
    QCOMPARE(a.getCode(), 0);
    // A successful answer keeps the request's zones as array 0 and appends the geometry as array
    // 1.
    QCOMPARE(a.arrayCount(), 2);
    QCOMPARE(a.getArray(0), zoneBytes);
    NgGeoFileData geo;
    QVERIFY(geo.fromByteArray(a.getArray(1)));
    QCOMPARE(sides(geo, from, to), qMakePair(left, right));
    int zoneRecords = 0;
    for (const NgGeoFileData::Record4& r : geo.records4)
        zoneRecords += r[1] == GvMeshZones::Zone;
    QCOMPARE(zoneRecords, domains);
}

void TstServerServices::meshAnswerAfterClientLeft()
{
    // A client that leaves before its geometry is made costs nothing; the
    // next client is served.
    auto gone = std::make_unique<Client>();
    QVERIFY(gone->open(port));
    GvSocketData m = srvtest::message(GvSocketCommand::Mesh);
    m.addArray(zonesOf({square(0, 0, 1, 1)}, {0}).toByteArray());
    gone->send(m);
    // Pushes the request out before the client is destroyed; otherwise it could vanish with the
    // socket's buffer and the server would have no job to finish.
    gone->socket.flush();
    // The job holds the connection in a QPointer, which turns null once the server's socket is
    // deleted; sendReply then sends nothing, but the job still gives its place in the queue back.
    gone.reset();
    Client c;
    QVERIFY(c.open(port));
    GvSocketData a;
    QVERIFY(c.request(m, a));
    QCOMPARE(a.getCode(), 0);
    QVERIFY(QTest::qWaitFor([&] { return window->connectionCount() == 1; }, 5000));
}

void TstServerServices::meshQueueBounded()
{
    // Requests that arrive together are queued up to the bound; the rest
    // are answered at once, and every one is answered.
    Client c;
    QVERIFY(c.open(port));
    GvSocketData m = srvtest::message(GvSocketCommand::Mesh);
    m.addArray(zonesOf({square(0, 0, 1, 1), square(1, 0, 2, 1)}, {0, 1}).toByteArray());
    QByteArray burst;
    // Twice the bound, so that the later requests can find the queue full. The first maxMeshJobs
    // always find a place.
    const int n = 2 * HydrelMainWindow::maxMeshJobs;
    for (int i = 1; i <= n; ++i) {
        m.setDataId(i);
        burst += dataBuffer1::frame(m.toByteArray());
    }
    // One write for all frames. A finished job gives up its place through a queued call in the
    // window's thread, so requests handled in the same pass meet a count that does not fall in
    // between.
    c.sendRaw(burst);
    QVERIFY(c.waitFor(n, 20000));
    int busy = 0, made = 0;
    for (const GvSocketData& a : std::as_const(c.got)) {
        if (a.getCode() == 0 && a.arrayCount() == 2)
            ++made;
        else if (a.getCode() == -1 && a.getMsg() == QStringLiteral("服务器忙,请稍后再划分网格"))
            ++busy;
    }
    QCOMPARE(made + busy, n);
    // A lower bound, as jobs that finish between two reads free places for later requests.
    QVERIFY(made >= HydrelMainWindow::maxMeshJobs);
    QVERIFY(busy >= 1);
}

void TstServerServices::interleavedClients()
{
    Client one, two;
    QVERIFY(one.open(port));
    QVERIFY(two.open(port));
    GvSocketData a = srvtest::message(GvSocketCommand::Mat);
    a.addArray(QByteArray(3000, '1'));
    a.setDataId(11);
    GvSocketData b = srvtest::message(GvSocketCommand::Mat);
    b.addArray(QByteArray(5000, '2'));
    b.setDataId(22);
    const QByteArray fa = dataBuffer1::frame(a.toByteArray()), fb = dataBuffer1::frame(b.toByteArray());
    // Headers split in the middle, payloads in pieces, the two alternating.
    const QList<int> cutsA{4, 15, int(fa.size())}, cutsB{7, 12, int(fb.size())};
    int pa = 0, pb = 0;
    for (int k = 0; k < 3; ++k) {
        one.sendRaw(fa.mid(pa, cutsA[k] - pa));
        pa = cutsA[k];
        // Sends each piece off by itself; without it the pieces could leave as one.
        one.socket.flush();
        QTest::qWait(20);   // pacing only: the answers below are the check
        two.sendRaw(fb.mid(pb, cutsB[k] - pb));
        pb = cutsB[k];
        two.socket.flush();
        QTest::qWait(20);
    }
    QVERIFY(one.waitFor(1));
    QVERIFY(two.waitFor(1));
    // One answer each with its own number and bytes: bytes of the two connections mixed in one
    // buffer would break the frames.
    QCOMPARE(one.got.size(), 1);
    QCOMPARE(two.got.size(), 1);
    QCOMPARE(one.got.first().getDataId(), 11);
    QCOMPARE(one.got.first().getArray(0), QByteArray(3000, '1'));
    QCOMPARE(two.got.first().getDataId(), 22);
    QCOMPARE(two.got.first().getArray(0), QByteArray(5000, '2'));
}

void TstServerServices::disconnectFreesBuffer()
{
    auto leaving = std::make_unique<Client>();
    Client staying;
    QVERIFY(leaving->open(port));
    QVERIFY(staying.open(port));
    QVERIFY(QTest::qWaitFor([&] { return window->connectionCount() == 2; }, 5000));
    // Half a frame left behind must not reach anyone.
    const QByteArray half = dataBuffer1::frame(srvtest::message(GvSocketCommand::Ping).toByteArray()).left(30);
    // The full header and some payload, so the server's buffer for this connection is left waiting
    // for the rest.
    leaving->sendRaw(half);
    leaving->socket.flush();
    leaving->socket.disconnectFromHost();
    leaving.reset();
    QVERIFY(QTest::qWaitFor([&] { return window->connectionCount() == 1; }, 5000));
    auto* status = window->findChild<QLabel*>(QStringLiteral("statusLabel"));
    QVERIFY(status);
    // The server goes on listening after a client has left.
    QCOMPARE(status->text(), QStringLiteral("状态=Listening,IP=127.0.0.1,端口=%1").arg(port));
    GvSocketData a;
    QVERIFY(staying.request(srvtest::message(GvSocketCommand::Ping), a));
    // Exactly one answer: the unfinished keep-alive of the other connection was neither completed
    // nor answered here.
    QCOMPARE(staying.got.size(), 1);
}

void TstServerServices::slowClientDoesNotStallOthers()
{
    window.reset();
    // sendPayload cuts a connection whose unsent bytes would pass twice the frame cap, here 2 MiB.
    // The 20 MiB of echoes go well beyond that, even after what the system's own buffers take.
    srvtest::setFrameCap(1 << 20);
    start();
    // The slow client asks for 40 echoes of 512 KiB and reads none of them.
    Client slow, quick;
    floodUnread(slow, quick, 3);
    // A failed QVERIFY in the helper returns from the helper alone, so the test has to ask for it
    // here.
    QVERIFY(!QTest::currentTestFailed());
    // Meanwhile a keep-alive of another client comes back at once.
    QElapsedTimer timer;
    timer.start();
    // Once the flood is being answered (or already cut off).
    QVERIFY(QTest::qWaitFor([&] { return window->queuedAnswerBytes() > 0 || window->connectionCount() == 1; },
                            10000));
    GvSocketData a;
    // The timer has been running since before the wait for the flood, so both together must stay
    // within the 5 seconds.
    QVERIFY(quick.request(srvtest::message(GvSocketCommand::Ping), a, 5000));
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    // The slow client is cut off once its backlog passes the limit.
    QVERIFY(QTest::qWaitFor([&] { return window->connectionCount() == 1; }, 20000));
    QVERIFY(!srvtest::logLines(*window).filter(QStringLiteral("客户端未接收回复")).isEmpty());
    // Cutting off the slow client must leave the other connection working.
    QVERIFY(quick.request(srvtest::message(GvSocketCommand::Ping), a, 5000));
}

// Answers nobody reads are bounded for all connections together, below
// what one connection may hold here: the client with the most unread goes
// first, and a client that reads is still served.
void TstServerServices::unreadAnswersBoundedForAll()
{
    window.reset();
    srvtest::setFrameCap(1 << 20);
    // The value is below one frame, and the server raises it to one: an answer of the largest
    // allowed size must still fit when nothing else is queued.
    GvSetting::set2(QStringLiteral("serverLimits"), 0, QStringLiteral("maxQueuedBytes"), 1);   // one frame
    start();
    // About 1 MiB, half of the 2 MiB one connection may hold, so the common limit acts first. Two
    // unread echoes of 512 KiB with their headers are already over it.
    const qint64 cap = (1 << 20) + dataBuffer1::headerLength;
    Client slow, quick;
    floodUnread(slow, quick, 5);
    QVERIFY(!QTest::currentTestFailed());
    qint64 most = 0;
    // The condition is called repeatedly while the event loop runs, so it also records the largest
    // backlog seen until the slow client is dropped.
    QVERIFY(QTest::qWaitFor(
        [&] {
            most = std::max(most, window->queuedAnswerBytes());
            return window->connectionCount() == 1;
        },
        20000));
    QVERIFY2(most <= cap, qPrintable(QString::number(most)));
    // The line holds the cap as a number, which shows that the server really uses one frame and
    // not the 1 from the settings.
    QVERIFY(!srvtest::logLines(*window).filter(QStringLiteral("服务器待发回复超过%1字节").arg(cap)).isEmpty());
    GvSocketData a;
    QVERIFY(quick.request(srvtest::message(GvSocketCommand::Ping), a, 5000));
}

// The log keeps its last lines only: frames that do not decode, more than
// it holds, leave it at its cap with the newest line last.
void TstServerServices::logKeepsItsLastLines()
{
    Client c;
    QVERIFY(c.open(port));
    // 50 lines more than the log holds, so the oldest must have been dropped by the end.
    const int n = HydrelMainWindow::maxLogLines + 50;
    QByteArray burst;
    for (int i = 0; i < n; ++i)
        burst += dataBuffer1::frame(QByteArray("junk ") + QByteArray::number(i));
    c.sendRaw(burst);
    // The length is that of "junk " (5) plus the digits of the last number, n - 1.
    const QString last = QStringLiteral("TCP端口未知数据,长度=%1,来源IP=127.0.0.1,Port=%2,type=-1")
                             .arg(5 + QByteArray::number(n - 1).size())
                             .arg(c.socket.localPort());
    // endsWith compares the last line of the list. Waiting for the newest one means that all
    // frames have been handled before the lines are counted.
    QVERIFY(QTest::qWaitFor([&] { return srvtest::logLines(*window).endsWith(last); }, 30000));
    QCOMPARE(srvtest::logLines(*window).size(), HydrelMainWindow::maxLogLines);
}

GV_TEST_CLASS(TstServerServices)
#include "tst_serverservices.moc"
