/*
 * Holds the link to the chosen server and carries messages both ways. sendData stamps a message,
 * encodes it and has dataBuffer1 frame it; arriving bytes go from slot_Read into the buffer, whose
 * dataReady signal brings a payload to slot_BufferRead for decoding and passing on. A timer pings
 * a live link and restarts a lost one. Server choice and identity are static, so a change made
 * through one socket holds for the others, and deriveServer must run after a change before
 * serverIP and serverPort follow it.
 */
#include "gvtcpsocket.h"

#include "databuffer1.h"
#include "dialognetsetting.h"
#include "gvmsg.h"
#include "gvsetting.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QMessageBox>
#include <QTimer>

int GvTcpSocket::serverSelection = 0;
QString GvTcpSocket::serverIP;
quint16 GvTcpSocket::serverPort = 0;
QString GvTcpSocket::terravexServerIP;
quint16 GvTcpSocket::terravexServerPort = 7017;
QString GvTcpSocket::ProxyServerIP;
quint16 GvTcpSocket::ProxyServerPort = 0;
QStringList GvTcpSocket::usedProxyIP;
QString GvTcpSocket::OrgName;
QString GvTcpSocket::userName;
QString GvTcpSocket::hostName;

namespace {

constexpr int tickMs = 5000;
constexpr int connectWaitMs = 2000;

const QString serverGroup = QStringLiteral("serverIpPort");
const QString userGroup = QStringLiteral("TerravexUser");

// A port as stored or typed: 1 to 65535, else 0.
quint16 portOf(const QVariant& value)
{
    bool ok = false;
    // Parsed as 64 bits so that the range test sees the real number: 70000 gives 0 here, where a
    // plain cast to 16 bits would give 4464.
    const qint64 p = value.toString().trimmed().toLongLong(&ok);
    return ok && p >= 1 && p <= 65535 ? quint16(p) : 0;
}

bool fourParts(const QString& address)
{
    // Counts the parts without looking at their values; a name such as localhost has one part and
    // fails.
    return address.split(QLatin1Char('.')).size() == 4;
}

} // namespace

GvTcpSocket::GvTcpSocket(QObject* parent)
    : QTcpSocket(parent)
{
    readUserInfo();
    readServer();
    timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &GvTcpSocket::timerEvent1);
    timer->start(tickMs);
    counter = 0;
    buffer = new dataBuffer1(this);
    // Made once for the object's life, so every message and every loss is
    // handled once however often the link is rebuilt.
    connect(this, &QIODevice::readyRead, this, &GvTcpSocket::slot_Read);
    connect(this, &QAbstractSocket::disconnected, this, &GvTcpSocket::slot_disconnected);
    connect(buffer, &dataBuffer1::dataReady, this, &GvTcpSocket::slot_BufferRead);
    connect(this, &QAbstractSocket::connected, this, &GvTcpSocket::Ping);
}

GvTcpSocket::~GvTcpSocket()
{
    // The base class aborts an open link after this part is gone; its
    // disconnected signal must not reach the slots of this part.
    QObject::disconnect(this, nullptr, this, nullptr);
    abort();
    delete buffer;
}

void GvTcpSocket::readUserInfo()
{
    OrgName = GvSetting::get2(userGroup, 0, QStringLiteral("s1"), QStringLiteral("请填写单位名称")).toString();
    userName = GvSetting::get2(userGroup, 0, QStringLiteral("s2"), QStringLiteral("user1")).toString();
    // Comes from the system at each read; saveUserInfo stores the other two.
    hostName = QHostInfo::localHostName();
}

void GvTcpSocket::saveUserInfo()
{
    GvSetting::set2(userGroup, 0, QStringLiteral("s1"), OrgName);
    GvSetting::set2(userGroup, 0, QStringLiteral("s2"), userName);
}

void GvTcpSocket::deriveServer()
{
    switch (serverSelection) {
    case 0:
        serverIP = terravexServerIP;
        serverPort = terravexServerPort;
        break;
    case 1:
        serverIP = ProxyServerIP;
        serverPort = ProxyServerPort;
        break;
    case 2:
        serverIP = QStringLiteral("127.0.0.1");
        serverPort = ProxyServerPort;
        break;
    default:
        // An unknown choice leaves the previous target standing. At program start that is an empty
        // address and port 0, which startConnect refuses.
        break;
    }
}

void GvTcpSocket::readServer()
{
    ProxyServerIP = GvSetting::get1(serverGroup, 0, QStringLiteral("s3"), QStringLiteral("192.168.0.100")).toString();
    ProxyServerPort = portOf(GvSetting::get1(serverGroup, 0, QStringLiteral("s4"), 7017));
    serverSelection = GvSetting::get1(serverGroup, 0, QStringLiteral("s5"), 0).toInt();
    usedProxyIP = GvSetting::get1(serverGroup, 0, QStringLiteral("s6"), QStringList()).toStringList();
    // The cloud server's address comes with the installed settings.
    terravexServerIP = GvSetting::get1(serverGroup, 0, QStringLiteral("cloudServerIP"), QString()).toString().trimmed();
    // Needs the choice, both addresses and the port, so it comes after they are read.
    deriveServer();
    QStringList kept;
    for (const QString& address : std::as_const(usedProxyIP))
        if (fourParts(address))
            kept << address;
    usedProxyIP = kept;
}

void GvTcpSocket::saveServer()
{
    // An address used again is not listed twice.
    if (!usedProxyIP.contains(ProxyServerIP))
        usedProxyIP << ProxyServerIP;
    GvSetting::set1(serverGroup, 0, QStringLiteral("s3"), ProxyServerIP);
    GvSetting::set1(serverGroup, 0, QStringLiteral("s4"), ProxyServerPort);
    GvSetting::set1(serverGroup, 0, QStringLiteral("s5"), serverSelection);
    GvSetting::set1(serverGroup, 0, QStringLiteral("s6"), usedProxyIP);
    // Only the target for the next connect changes; an open link is not touched here.
    deriveServer();
}

void GvTcpSocket::showNetSetting()
{
    DialogNetSetting dialog(this);
    GvMsg::execModal(&dialog);
}

bool GvTcpSocket::startConnect()
{
    // connectToHost needs an unconnected socket, and abort gets there at once. If a link was open,
    // this also emits disconnected, so the owner sees sig_serverLost on a reconnect too.
    abort();
    buffer->clear(); // a frame cut off by the old link must not prefix the new one
    if (serverIP.isEmpty() || serverPort == 0)
        return false;
    // Returns before the link is up; true from this method means only that an attempt has begun.
    connectToHost(serverIP, serverPort, QIODevice::ReadWrite);
    return true;
}

bool GvTcpSocket::connectServer()
{
    if (!startConnect())
        return false;
    if (state() != QAbstractSocket::ConnectedState)
        waitForConnected(connectWaitMs);
    if (state() == QAbstractSocket::ConnectedState)
        return true;
    // Gives up the pending attempt; the next tick starts another.
    abort();
    return false;
}

void GvTcpSocket::timerEvent1()
{
    // A connect still pending counts as not connected, so the tick aborts it and begins again.
    if (state() == QAbstractSocket::ConnectedState)
        Ping();
    else
        startConnect(); // the connected signal sends the ping
}

void GvTcpSocket::Ping()
{
    GvSocketData message;
    message.setCommand(GvSocketCommand::Ping);
    sendData(message);
}

void GvTcpSocket::goodBye()
{
    GvSocketData message;
    message.setCommand(GvSocketCommand::GoodBye);
    sendData(message);
    // close lets bytes already queued go out before it disconnects, so the goodbye is not cut off;
    // abort would drop it.
    close();
}

void GvTcpSocket::sendData(GvSocketData& message)
{
    if (state() != QAbstractSocket::ConnectedState)
        return;
    // These overwrite whatever the caller had set, and email, password and mac go out null.
    message.orgName = OrgName;
    message.userName = userName;
    message.email = QString();
    message.password = QString();
    message.hostName = hostName;
    message.localIP = localAddress().toString();
    message.localPort = localPort();
    message.mac = QString();
    // The first message gets 1. The number is taken before the size test, so a message refused as
    // too large leaves a gap: 7, then 9.
    message.dataId = ++counter;
    const QByteArray payload = message.toByteArray();
    // The peer refuses a message that decodes beyond the cap.
    const qint64 cap = dataBuffer1::maxFrameBytes();
    // Compares the size before compression, as fromByteArray does on the other side; the payload
    // itself may be far smaller.
    if (GvSocketData::declaredSize(payload) > cap) {
        GvMsg::msg(QStringLiteral("数据长度%1超过上限%2,未发送").arg(GvSocketData::declaredSize(payload)).arg(cap));
        return;
    }
    dataBuffer1::write(this, payload);
}

void GvTcpSocket::slot_Read()
{
    // TCP keeps no message borders: one read may bring part of a frame or several, so the bytes go
    // through the buffer.
    buffer->AddDataSegment(readAll());
}

void GvTcpSocket::slot_disconnected()
{
    emit sig_serverLost();
}

void GvTcpSocket::slot_BufferRead(const QByteArray& payload, QTcpSocket*)
{
    // Covers both a damaged message and one with another identity text. By now the previous
    // content of received is gone.
    if (received.fromByteArray(payload) < 0)
        return;
    if (received.getCommand() == GvSocketCommand::TestLink) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("连接测试:"), received.getMsg(),
                        QMessageBox::Ok);
        GvMsg::execModal(&box);
        return;
    }
    emit sig_dataRecieved(&received);
}
