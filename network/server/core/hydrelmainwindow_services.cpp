// The server window: the service dispatcher and its services. An answer is
// the request message changed and sent back, so it keeps the request's
// command, numbering and identity fields unless a step clears them.
#include "hydrelmainwindow.h"

#include "databuffer1.h"
#include "gvmatlibrary.h"
#include "gvmesherserversafe.h"
#include "gvmsg.h"
#include "gvsocketdata.h"

#include <QPointer>
#include <QTcpSocket>

namespace {

QString uploadAnswer(GvMatLibrary::Stored result)
{
    using S = GvMatLibrary::Stored;
    switch (result) {
    case S::Ok:
        return QStringLiteral("上传成功,多谢分享！");
    case S::Empty:
        return QStringLiteral("上传失败:没有收到材料表数据");
    case S::TooLarge:
        return QStringLiteral("上传失败:材料表超过%1字节的上限").arg(GvMatLibrary::maxUploadBytes());
    case S::Full:
        return QStringLiteral("上传失败:服务器材料库已满");
    case S::NotATable:
        return QStringLiteral("上传失败:数据不是材料表");
    case S::WriteFailed:
        break;
    }
    return QStringLiteral("上传失败:服务器无法保存材料表");
}

// The answer's text to a mesh request the geometry builder refused.
QString meshRefusal(int reason, qint64 zoneCap)
{
    switch (reason) {
    case GvMesherServerSafe::NotZones:
        return QStringLiteral("网格区域数据无法识别,未划分网格");
    case GvMesherServerSafe::TooLarge:
        return QStringLiteral("网格区域数据解压后超过%1字节的上限,未划分网格").arg(zoneCap);
    default:
        break;
    }
    return QStringLiteral("模型距原点太远,移动到原点附近再划分网格(应该满足|x|,|y|<99999);");
}

} // namespace

QString HydrelMainWindow::peerText(const QTcpSocket* socket)
{
    const QHostAddress peer = socket->peerAddress();
    bool ipv4 = false;
    const quint32 v4 = peer.toIPv4Address(&ipv4);
    return ipv4 ? QHostAddress(v4).toString() : peer.toString();
}

bool HydrelMainWindow::sendReply(QTcpSocket* socket, GvSocketData& message)
{
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return false;
    return sendPayload(socket, message.toByteArray());
}

bool HydrelMainWindow::sendPayload(QTcpSocket* socket, const QByteArray& payload)
{
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return false;
    const qint64 cap = frameCap;
    if (payload.size() > cap) {
        log(QStringLiteral("回复长度%1超过上限%2,未发送,来源IP=%3").arg(payload.size()).arg(cap).arg(peerText(socket)));
        return false;
    }
    const qint64 frameBytes = dataBuffer1::headerLength + payload.size();
    if (socket->bytesToWrite() + payload.size() > 2 * cap) {
        log(QStringLiteral("客户端未接收回复(积压%1字节),来源IP=%2,Port=%3,连接已断开")
                .arg(socket->bytesToWrite())
                .arg(peerText(socket))
                .arg(socket->peerPort()));
        socket->abort();
        return false;
    }
    if (!makeRoom(socket, frameBytes))
        return false;
    socket->write(dataBuffer1::frame(payload));
    return true;
}

qint64 HydrelMainWindow::queuedAnswerBytes() const
{
    qint64 queued = 0;
    for (auto it = socketBuffers.cbegin(); it != socketBuffers.cend(); ++it)
        queued += it.key()->bytesToWrite();
    return queued;
}

bool HydrelMainWindow::makeRoom(QTcpSocket* socket, qint64 more)
{
    // 1. What all peers leave unread now.
    qint64 queued = queuedAnswerBytes();
    // 2. The slowest readers go first until the answer fits.
    while (queued + more > queueCap) {
        QTcpSocket* slowest = nullptr;
        for (QTcpSocket* peer : socketBuffers.keys())
            if (peer->bytesToWrite() > 0 && (!slowest || peer->bytesToWrite() > slowest->bytesToWrite()))
                slowest = peer;
        if (!slowest)
            break;   // nothing queued: the answer alone is within the cap
        log(QStringLiteral("服务器待发回复超过%1字节,接收最慢的客户端(积压%2字节)已断开,来源IP=%3,Port=%4")
                .arg(queueCap)
                .arg(slowest->bytesToWrite())
                .arg(peerText(slowest))
                .arg(slowest->peerPort()));
        queued -= slowest->bytesToWrite();
        slowest->abort();
        if (slowest == socket)
            return false;
    }
    return true;
}

void HydrelMainWindow::slot_BufferRead(QByteArray payload, QTcpSocket* socket)
{
    if (!socket)
        return;
    // 1-2. Decode; what does not decode, or comes from another system, is
    // logged and not answered.
    GvSocketData m;
    const int r = m.fromByteArray(payload);
    if (r < 0) {
        log(QStringLiteral("TCP端口未知数据,长度=%1,来源IP=%2,Port=%3,type=%4")
                .arg(payload.size())
                .arg(peerText(socket))
                .arg(socket->peerPort())
                .arg(r));
        return;
    }

    // 3-4. The service of the command word; other words have none.
    const QString cmd = m.getCommand();
    if (cmd == GvSocketCommand::TestLink) {
        m.setMsg(QStringLiteral("网络连接正常"));
        sendReply(socket, m);
    } else if (cmd == GvSocketCommand::Ping || cmd == GvSocketCommand::Mat) {
        sendPayload(socket, payload);   // the message as received: no need to pack it again
    } else if (cmd == GvSocketCommand::MatToServer) {
        serveUpload(socket, m);
    } else if (cmd == GvSocketCommand::MatAskTitle) {
        serveSearch(socket, m);
    } else if (cmd == GvSocketCommand::MatAskMats) {
        serveDownload(socket, m);
    } else if (cmd == GvSocketCommand::Mesh) {
        serveMesh(socket, m);
    }
}

void HydrelMainWindow::serveUpload(QTcpSocket* socket, GvSocketData& m)
{
    // Every upload is answered: code 0 once the table is written and
    // listed, -1 with the reason otherwise.
    const GvMatLibrary::Stored result = matLibrary->storeMaterialFile(m.getString(0), peerText(socket), m.getArray(0));
    if (result == GvMatLibrary::Stored::WriteFailed)
        log(QStringLiteral("材料表无法写入%1,来源IP=%2").arg(matLibrary->folder(), peerText(socket)));
    m.clear();
    m.setMsg(uploadAnswer(result));
    m.setCode(result == GvMatLibrary::Stored::Ok ? 0 : -1);
    sendReply(socket, m);
}

void HydrelMainWindow::serveSearch(QTcpSocket* socket, GvSocketData& m)
{
    const QStringList list = matLibrary->findMaterialFiles(m.getString(0));
    m.clear();
    m.addVariant(QVariant(list));
    sendReply(socket, m);
}

void HydrelMainWindow::serveDownload(QTcpSocket* socket, GvSocketData& m)
{
    // Every download is answered: the table with code 0, or code -1 and
    // the reason naming the file (a name that is not listed, a file that
    // is missing, unreadable or holds no material table).
    const QString name = m.getString(0);
    QByteArray data;
    QString refusal;
    if (!matLibrary->loadMaterialFile(name, data, frameCap))
        refusal = QStringLiteral("下载失败:服务器材料库中没有可读取的材料表文件%1").arg(name);
    else if (!GvMatLibrary::isMaterialTable(data, frameCap))
        refusal = QStringLiteral("下载失败:%1不是材料表文件").arg(name);
    m.clear();
    if (!refusal.isEmpty()) {
        m.setMsg(refusal);
        m.setCode(-1);
    } else {
        m.addArray(data);
        m.setCode(0);
    }
    sendReply(socket, m);
}

void HydrelMainWindow::serveMesh(QTcpSocket* socket, GvSocketData& m)
{
    // 1. A full queue is answered at once.
    if (meshJobs >= maxMeshJobs) {
        m.clear();
        m.setMsg(QStringLiteral("服务器忙,请稍后再划分网格"));
        m.setCode(-1);
        sendReply(socket, m);
        return;
    }
    // 2. The geometry is made on the worker; the answer goes back here, to
    // the connection if it is still open.
    ++meshJobs;
    QPointer<QTcpSocket> target(socket);
    const qint64 zoneCap = zoneBytesCap;
    meshWorker.start([this, request = m, target, zoneCap]() mutable {
        QByteArray geo;
        const int n = GvMesherServerSafe::zones2geoData(request.getArray(0), geo, zoneCap);
        QMetaObject::invokeMethod(
            this,
            [this, request, target, n, geo, zoneCap]() mutable {
                --meshJobs;
                if (n < 0) {
                    request.clear();
                    request.setMsg(meshRefusal(n, zoneCap));
                    request.setCode(-1);
                } else {
                    request.addArray(geo);
                    request.setCode(0);
                }
                sendReply(target.data(), request);
            },
            Qt::QueuedConnection);
    });
}
