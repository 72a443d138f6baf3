// The client connection against a loopback server in the test: numbering,
// sender fields, reconnects, the link test and the server settings.
#include "gvglobal.h"
#include "gvtcpsocket.h"
#include "gvtestregistry.h"
#include "nettestsupport.h"

#include <QHostInfo>
#include <QSignalSpy>
#include <QtTest>

using nettest::LoopServer;

namespace {

// The server settings in these tests are stored under this group: s3 holds the proxy address, s4
// its port, s5 the choice of server and s6 the addresses used before.
const QString group = QStringLiteral("serverIpPort");

// Keeps the order of arrival, so comparing the result with a list such as {1, 3} checks count,
// order and numbers at once.
QList<int> ids(const QList<GvSocketData>& list, const QString& command)
{
    QList<int> out;
    for (const GvSocketData& m : list)
        if (m.getCommand() == command)
            out << m.getDataId();
    return out;
}

// A port on the loopback that nothing listens on.
quint16 deadPort()
{
    // Port 0 lets the system pick a free port. The number is read before probe is destroyed, and
    // its destruction closes the listener, so a later connect is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// A message as the server would send it. linkTestShowsBox looks for this text in the box; other
// tests tell their answers apart by id.
GvSocketData answer(const QString& command, int id)
{
    GvSocketData m;
    m.setCommand(command);
    m.setDataId(id);
    m.setMsg(QStringLiteral("网络连接正常"));
    return m;
}

} // namespace

// Tests with a server declare it before the socket, so the socket is destroyed first. The address,
// port and choice are static members of GvTcpSocket and the settings are stored outside the test
// object, so both outlive a test: what a test depends on must be set in init() or in the test
// itself.
class TstTcpSocket : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and again before each row of a data-driven one.
    void init();

    void numbering();
    void senderFields();
    void oneDeliveryAfterTwoReconnects();
    void tickReconnectsWithoutWaiting();
    void noAttemptWithoutAddress();
    void refusedConnectReturnsFalse();
    void linkTestShowsBox();
    void foreignMessagesDropped();
    void cutFrameDoesNotSurviveReconnect();
    void oversizeFromServerClosesLink();
    void goodByeThenClose();
    void destroyWhileConnected();
    // A slot ending in _data is not a test: it fills the table for the slot of the same name,
    // which then runs once per row.
    void choiceDerivesAddress_data();
    void choiceDerivesAddress();
    void storedPortOutOfRange_data();
    void storedPortOutOfRange();
    void usedAddressesFiltered();
    void saveServerRecordsAddress();
    void userInfo();
};

void TstTcpSocket::init()
{
    nettest::setFrameCap(dataBuffer1::defaultMaxFrameBytes);
    // The port s4 and the choice s5 are not reset here, so a test that depends on them has to
    // store them first.
    GvSetting::set1(group, 0, QStringLiteral("s3"), QStringLiteral("192.168.0.100"));
    GvSetting::set1(group, 0, QStringLiteral("s6"), QStringList());
    // choiceDerivesAddress stores a cloud address of its own; replacing it here keeps it out of
    // the tests that follow.
    GvSetting::set1(group, 0, QStringLiteral("cloudServerIP"), QString());
}

// The greeting ping is 1, a request 2; a request while unconnected uses no
// number; the next connection's ping goes on from there.
void TstTcpSocket::numbering()
{
    LoopServer server;
    nettest::useLocalServer(server.port());
    GvTcpSocket socket;
    QVERIFY(socket.connectServer());
    GvSocketData request;
    request.setCommand(GvSocketCommand::Mat);
    socket.sendData(request);
    // sendData() writes into the caller's object, so the number can be read at once, before the
    // server has received anything.
    QCOMPARE(request.getDataId(), 2);
    QTRY_COMPARE(server.received.size(), 2);
    QCOMPARE(ids(server.received, GvSocketCommand::Ping), QList<int>{1});
    QCOMPARE(ids(server.received, GvSocketCommand::Mat), QList<int>{2});

    // The client learns of the drop through the event loop, hence the wait for the state before
    // the next send.
    server.drop();
    QTRY_COMPARE(socket.state(), QAbstractSocket::UnconnectedState);
    GvSocketData lost;
    lost.setCommand(GvSocketCommand::Msg);
    socket.sendData(lost);
    // The unsent message comes back untouched: no number and no sender fields.
    QCOMPARE(lost.getDataId(), 0);
    QVERIFY(lost.getOrgName().isNull());

    QVERIFY(socket.connectServer());
    QTRY_COMPARE(server.received.size(), 3);
    // The server's list runs on across connections: ping 1, request 2, ping 3. Had the lost
    // message taken a number, the last ping would be 4.
    QCOMPARE(ids(server.received, GvSocketCommand::Ping), (QList<int>{1, 3}));
}

// The caller's command, lists and texts go out unchanged, with the
// client's identity; the caller's message keeps the filled fields.
void TstTcpSocket::senderFields()
{
    // The test never calls readUserInfo() itself, so the names are stored before the socket is
    // built and the socket has to load them.
    GvSetting::set2(QStringLiteral("TerravexUser"), 0, QStringLiteral("s1"), QStringLiteral("河海设计院"));
    GvSetting::set2(QStringLiteral("TerravexUser"), 0, QStringLiteral("s2"), QStringLiteral("lin"));
    LoopServer server;
    nettest::useLocalServer(server.port());
    GvTcpSocket socket;
    QVERIFY(socket.connectServer());

    GvSocketData request;
    request.setCommand(GvSocketCommand::MatAskTitle);
    request.addString(QStringLiteral("clay"));
    request.addArray("bytes");
    request.addVariant(7);
    request.setMsg(QStringLiteral("m"));
    request.setMsg3(QStringLiteral("m3"));
    socket.sendData(request);
    // The greeting ping comes first, so the request is the second and last message.
    QTRY_COMPARE(server.received.size(), 2);
    // A reference into the server's list. It holds because nothing below runs the event loop,
    // which could append another message.
    const GvSocketData& got = server.received.last();

    QCOMPARE(got.getCommand(), GvSocketCommand::MatAskTitle);
    QCOMPARE(got.getString(0), QStringLiteral("clay"));
    QCOMPARE(got.getArray(0), QByteArray("bytes"));
    QCOMPARE(got.getVariant(0), QVariant(7));
    QCOMPARE(got.getMsg(), QStringLiteral("m"));
    QCOMPARE(got.getMsg3(), QStringLiteral("m3"));
    QString org, user, host, mail, pass, ip, mac;
    quint16 port = 0;
    got.getUserInfo(org, user, host, mail, pass, ip, port, mac);
    QCOMPARE(org, QStringLiteral("河海设计院"));
    QCOMPARE(user, QStringLiteral("lin"));
    QCOMPARE(host, QHostInfo::localHostName());
    QCOMPARE(ip, QStringLiteral("127.0.0.1"));
    // The port sent is the client's own end of the connection, not the one the server listens on.
    QCOMPARE(port, socket.localPort());
    // isNull() is stricter than isEmpty(): fields without a value must arrive as null strings.
    QVERIFY(mail.isNull() && pass.isNull() && mac.isNull());
    QCOMPARE(request.getUserInfoString(), got.getUserInfoString());
    QCOMPARE(request.getOrgName(), org);
}

// Handlers connected again on each connect would pile up and deliver one answer several times. The
// link is therefore renewed by both routes, connectServer() and the timer tick, before an answer
// is sent.
void TstTcpSocket::oneDeliveryAfterTwoReconnects()
{
    LoopServer server;
    nettest::useLocalServer(server.port());
    GvTcpSocket socket;
    QSignalSpy lost(&socket, &GvTcpSocket::sig_serverLost);
    QSignalSpy delivered(&socket, &GvTcpSocket::sig_dataRecieved);
    QVERIFY(socket.connectServer());
    // The client can be connected before the server has accepted, and drop() needs the accepted
    // connection.
    QTRY_COMPARE(server.connections(), 1);

    server.drop();
    QTRY_COMPARE(lost.count(), 1);
    QVERIFY(socket.connectServer()); // by the owner
    QTRY_COMPARE(server.connections(), 2);
    server.drop();
    QTRY_COMPARE(lost.count(), 2);
    // Called by name through the meta-object, so renaming the slot would break this at run time
    // and not at compile time.
    QMetaObject::invokeMethod(&socket, "timerEvent1"); // by the tick
    QTRY_COMPARE(server.connections(), 3);
    QTRY_COMPARE(socket.state(), QAbstractSocket::ConnectedState);

    // A second answer behind the first: once it is in, any copy of the
    // first would be in too.
    server.reply(answer(GvSocketCommand::Mat, 42));
    server.reply(answer(GvSocketCommand::Mat, 43));
    QTRY_VERIFY(delivered.count() >= 2);
    QCOMPARE(delivered.count(), 2);
    // One loss for each drop; the reconnects and the answers add none.
    QCOMPARE(lost.count(), 2);
}

// The tick only starts the connect; the link and its greeting follow from
// the event loop.
void TstTcpSocket::tickReconnectsWithoutWaiting()
{
    LoopServer server;
    nettest::useLocalServer(server.port());
    GvTcpSocket socket;
    QMetaObject::invokeMethod(&socket, "timerEvent1");
    QTRY_COMPARE(socket.state(), QAbstractSocket::ConnectedState);
    QTRY_COMPARE(ids(server.received, GvSocketCommand::Ping), QList<int>{1});
    // Connected: the tick is a keep-alive.
    QMetaObject::invokeMethod(&socket, "timerEvent1");
    QTRY_COMPARE(ids(server.received, GvSocketCommand::Ping), (QList<int>{1, 2}));
    // The second ping went over the same link: a tick that reconnected would have made this 2.
    QCOMPARE(server.connections(), 1);
}

// The cloud server has no address unless the installation gives one: no
// connection is tried, by the owner or by the tick.
void TstTcpSocket::noAttemptWithoutAddress()
{
    // Stored before the socket is built, because the static address and port are checked straight
    // after construction with no call to readServer().
    GvSetting::set1(group, 0, QStringLiteral("s5"), 0);
    GvTcpSocket socket;
    QCOMPARE(GvTcpSocket::serverIP, QString());
    QCOMPARE(GvTcpSocket::serverPort, quint16(7017));
    // Counting state changes also catches an attempt that starts and fails, which the final state
    // alone would not show.
    QSignalSpy states(&socket, &QAbstractSocket::stateChanged);
    QVERIFY(!socket.connectServer());
    QMetaObject::invokeMethod(&socket, "timerEvent1");
    QCOMPARE(states.count(), 0);
    QCOMPARE(socket.state(), QAbstractSocket::UnconnectedState);
}

void TstTcpSocket::refusedConnectReturnsFalse()
{
    nettest::useLocalServer(deadPort());
    GvTcpSocket socket;
    QSignalSpy lost(&socket, &GvTcpSocket::sig_serverLost);
    QVERIFY(!socket.connectServer());
    QCOMPARE(socket.state(), QAbstractSocket::UnconnectedState);
    // A link that never came up is not a lost one: the owner learns of the failure from the return
    // value alone.
    QCOMPARE(lost.count(), 0);
}

void TstTcpSocket::linkTestShowsBox()
{
    // Has to be in place before the answer arrives, since a modal box would otherwise wait for a
    // click.
    gvtest::DialogAnswers hook(gvtest::DialogAnswers::boxesOk());
    LoopServer server;
    nettest::useLocalServer(server.port());
    GvTcpSocket socket;
    QSignalSpy delivered(&socket, &GvTcpSocket::sig_dataRecieved);
    QVERIFY(socket.connectServer());
    // connectServer() may return before the server has accepted; until then there is no peer to
    // reply through.
    QTRY_VERIFY(server.peer());
    server.reply(answer(GvSocketCommand::TestLink, 1));
    QTRY_COMPARE(hook.texts().size(), 1);
    QCOMPARE(hook.texts().first(), QStringLiteral("网络连接正常"));
    QCOMPARE(hook.titles().first(), QStringLiteral("连接测试:"));
    server.reply(answer(GvSocketCommand::Ping, 2));
    QTRY_COMPARE(delivered.count(), 1);
    // The ping carried the same text from answer() and opened no box, so the command decides, not
    // the text.
    QCOMPARE(hook.texts().size(), 1);
}

void TstTcpSocket::foreignMessagesDropped()
{
    LoopServer server;
    nettest::useLocalServer(server.port());
    GvTcpSocket socket;
    QSignalSpy delivered(&socket, &GvTcpSocket::sig_dataRecieved);
    QVERIFY(socket.connectServer());
    QTRY_VERIFY(server.peer());
    // Sent through the normal framing, so only the content is foreign. The answer behind it shows
    // that the reader drops one frame and stays in step.
    dataBuffer1::write(server.peer(), QByteArray("not a message"));
    server.reply(answer(GvSocketCommand::Mat, 5));
    QTRY_COMPARE(delivered.count(), 1);
    // The spy stores only the pointer the signal carried, so this read needs the message to
    // outlive the signal.
    const auto* m = delivered.first().first().value<GvSocketData*>();
    QVERIFY(m);
    QCOMPARE(m->getDataId(), 5);
    QCOMPARE(socket.state(), QAbstractSocket::ConnectedState);
}

// A frame cut off by a lost link must not swallow the first frame of the
// next link.
void TstTcpSocket::cutFrameDoesNotSurviveReconnect()
{
    LoopServer server;
    nettest::useLocalServer(server.port());
    GvTcpSocket socket;
    QSignalSpy delivered(&socket, &GvTcpSocket::sig_dataRecieved);
    QSignalSpy lost(&socket, &GvTcpSocket::sig_serverLost);
    QVERIFY(socket.connectServer());
    QTRY_VERIFY(server.peer());
    // The half frame reaches the client before the link drops.
    QSignalSpy arrived(&socket, &QTcpSocket::readyRead);
    // The ten-character header announces 500 bytes and only 12 follow. If they stayed buffered,
    // the next link's answer would be taken for part of the missing 488 and never delivered.
    server.sendRaw("       500half a frame");
    QVERIFY(arrived.wait(5000));
    server.drop();
    QTRY_COMPARE(lost.count(), 1);
    QVERIFY(socket.connectServer());
    QTRY_COMPARE(server.connections(), 2);
    server.reply(answer(GvSocketCommand::Mat, 8));
    QTRY_COMPARE(delivered.count(), 1);
}

void TstTcpSocket::oversizeFromServerClosesLink()
{
    // Created first, so that it is there to collect the line written when the link closes.
    nettest::MsgPane pane;
    LoopServer server;
    nettest::useLocalServer(server.port());
    GvTcpSocket socket;
    QSignalSpy lost(&socket, &GvTcpSocket::sig_serverLost);
    QVERIFY(socket.connectServer());
    QTRY_VERIFY(server.peer());
    // A length header with no body: the client must close on the announced size alone, not wait
    // for the bytes.
    server.sendRaw("9999999999");
    QTRY_COMPARE(lost.count(), 1);
    QCOMPARE(socket.state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(pane.lines().filter(QStringLiteral("连接已断开")).size(), 1);
}

void TstTcpSocket::goodByeThenClose()
{
    LoopServer server;
    nettest::useLocalServer(server.port());
    GvTcpSocket socket;
    QSignalSpy lost(&socket, &GvTcpSocket::sig_serverLost);
    QVERIFY(socket.connectServer());
    socket.goodBye();
    // Compared without waiting: goodBye() has closed the link and signalled the loss by the time
    // it returns.
    QCOMPARE(socket.state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(lost.count(), 1);
    // The farewell still arrives although the link is already closed on the client's side. It
    // takes number 2, after the greeting.
    QTRY_COMPARE(server.received.size(), 2);
    QCOMPARE(server.received.last().getCommand(), GvSocketCommand::GoodBye);
    QCOMPARE(server.received.last().getDataId(), 2);
}

// Destroying a connected socket reports no loss to its owner.
void TstTcpSocket::destroyWhileConnected()
{
    LoopServer server;
    nettest::useLocalServer(server.port());
    // A counter outside the block, because a QSignalSpy made on the socket would be destroyed
    // before it and miss a signal sent from its destructor.
    int losses = 0;
    {
        GvTcpSocket socket;
        connect(&socket, &GvTcpSocket::sig_serverLost, this, [&losses] { ++losses; });
        QVERIFY(socket.connectServer());
    }
    QCOMPARE(losses, 0);
}

void TstTcpSocket::choiceDerivesAddress_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<int>("port");
    // The cloud choice takes its own fixed port; the stored 7100 does not apply.
    QTest::newRow("cloud") << 0 << QStringLiteral("127.0.0.9") << 7017;
    QTest::newRow("local network") << 1 << QStringLiteral("10.1.2.3") << 7100;
    QTest::newRow("this computer: loopback at the stored port") << 2 << QStringLiteral("127.0.0.1") << 7100;
}

void TstTcpSocket::choiceDerivesAddress()
{
    QFETCH(int, choice);
    QFETCH(QString, ip);
    QFETCH(int, port);
    // All the addresses are stored in every row and only the choice differs, so the result can
    // come from nothing else.
    GvSetting::set1(group, 0, QStringLiteral("cloudServerIP"), QStringLiteral("127.0.0.9"));
    GvSetting::set1(group, 0, QStringLiteral("s3"), QStringLiteral("10.1.2.3"));
    GvSetting::set1(group, 0, QStringLiteral("s4"), 7100);
    GvSetting::set1(group, 0, QStringLiteral("s5"), choice);
    GvTcpSocket::readServer();
    QCOMPARE(GvTcpSocket::serverIP, ip);
    QCOMPARE(GvTcpSocket::serverPort, quint16(port));

    // An unknown choice keeps the address in use.
    GvTcpSocket::serverSelection = 5;
    // If 5 were treated as the local network, this address would turn up in serverIP after the
    // save.
    GvTcpSocket::ProxyServerIP = QStringLiteral("10.9.9.9");
    GvTcpSocket::saveServer();
    QCOMPARE(GvTcpSocket::serverIP, ip);
}

void TstTcpSocket::storedPortOutOfRange_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("port");
    QTest::newRow("7017") << QVariant(7017) << 7017;
    QTest::newRow("65535") << QVariant(65535) << 65535;
    // Cutting to 16 bits would give 70000 - 65536 = 4464, a valid but wrong port; 0 is expected
    // instead.
    QTest::newRow("70000 was cut to 4464") << QVariant(70000) << 0;
    QTest::newRow("65536 was cut to 0") << QVariant(65536) << 0;
    QTest::newRow("negative") << QVariant(-1) << 0;
    QTest::newRow("not a number") << QVariant("port") << 0;
}

void TstTcpSocket::storedPortOutOfRange()
{
    QFETCH(QVariant, stored);
    QFETCH(int, port);
    GvSetting::set1(group, 0, QStringLiteral("s4"), stored);
    // With choice 2 serverPort follows the stored port; the cloud choice would give 7017 in every
    // row.
    GvSetting::set1(group, 0, QStringLiteral("s5"), 2);
    GvTcpSocket::readServer();
    QCOMPARE(GvTcpSocket::ProxyServerPort, quint16(port));
    QCOMPARE(GvTcpSocket::serverPort, quint16(port));
}

void TstTcpSocket::usedAddressesFiltered()
{
    GvSetting::set1(group, 0, QStringLiteral("s6"),
                    QStringList{"10.0.0.1", "1..2.3", "1.2.3", "a.b.c.d", "1.2.3.4.5", "10.0.0.2"});
    GvTcpSocket::readServer();
    // An entry stays if it has exactly four parts between dots, whatever they hold: "1..2.3"
    // counts an empty part and passes, while three or five parts are dropped. The order is kept.
    QCOMPARE(GvTcpSocket::usedProxyIP, (QStringList{"10.0.0.1", "1..2.3", "a.b.c.d", "10.0.0.2"}));
}

void TstTcpSocket::saveServerRecordsAddress()
{
    GvSetting::set1(group, 0, QStringLiteral("s6"), QStringList{"10.0.0.1"});
    // Loads the list first; called after the assignments below, it would overwrite them with
    // stored values.
    GvTcpSocket::readServer();
    // The proxy address is recorded even while the cloud server is the choice.
    GvTcpSocket::serverSelection = 0;
    GvTcpSocket::ProxyServerIP = QStringLiteral("10.0.0.7");
    GvTcpSocket::ProxyServerPort = 7200;
    GvTcpSocket::saveServer();
    GvTcpSocket::saveServer(); // recorded once
    QCOMPARE(GvTcpSocket::usedProxyIP, (QStringList{"10.0.0.1", "10.0.0.7"}));

    // Emptied so that the values checked below can only come from the settings.
    GvTcpSocket::usedProxyIP.clear();
    GvTcpSocket::ProxyServerIP.clear();
    GvTcpSocket::readServer();
    QCOMPARE(GvTcpSocket::usedProxyIP, (QStringList{"10.0.0.1", "10.0.0.7"}));
    QCOMPARE(GvTcpSocket::ProxyServerIP, QStringLiteral("10.0.0.7"));
    QCOMPARE(GvTcpSocket::ProxyServerPort, quint16(7200));
    QCOMPARE(GvTcpSocket::serverSelection, 0);
}

void TstTcpSocket::userInfo()
{
    GvSetting::set2(QStringLiteral("TerravexUser"), 0, QStringLiteral("s1"), QStringLiteral("org1"));
    GvSetting::set2(QStringLiteral("TerravexUser"), 0, QStringLiteral("s2"), QStringLiteral("u1"));
    GvTcpSocket::readUserInfo();
    QCOMPARE(GvTcpSocket::getOrgName(), QStringLiteral("org1"));
    QCOMPARE(GvTcpSocket::getUserName(), QStringLiteral("u1"));
    QCOMPARE(GvTcpSocket::hostName, QHostInfo::localHostName());
    GvTcpSocket::setOrgName(QStringLiteral("org2"));
    GvTcpSocket::setUserName(QStringLiteral("u2"));
    GvTcpSocket::readUserInfo(); // setting does not save
    QCOMPARE(GvTcpSocket::getOrgName(), QStringLiteral("org1"));
    // Set again because the read above replaced both names with the stored ones.
    GvTcpSocket::setOrgName(QStringLiteral("org2"));
    GvTcpSocket::setUserName(QStringLiteral("u2"));
    GvTcpSocket::saveUserInfo();
    GvTcpSocket::readUserInfo();
    QCOMPARE(GvTcpSocket::getOrgName(), QStringLiteral("org2"));
    QCOMPARE(GvTcpSocket::getUserName(), QStringLiteral("u2"));
}

// Registers the class with the shared test registry, as there is no main() here. The moc include
// after it is needed because Q_OBJECT is used in a .cpp file.
GV_TEST_CLASS(TstTcpSocket)
#include "tst_tcpsocket.moc"
