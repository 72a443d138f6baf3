/*
 * Cuts a TCP byte stream into length-prefixed payloads and builds such frames for sending.
 * Received bytes gather in one buffer until a frame is complete; the frame then leaves by signal,
 * and a bad header drops both the buffer and the connection. Sending is static and uses no receive
 * buffer; it shares only the frame layout and the cap setting with the receiving side.
 */
#include "databuffer1.h"

#include "gvmsg.h"
#include "gvsetting.h"

#include <QDeadlineTimer>
#include <QHostAddress>

namespace {

constexpr int writeWaitMs = 30000;
// 1073741824 has ten digits, so even the largest permitted length fits the header exactly.
constexpr qint64 largestCap = qint64(1) << 30;

// The payload length a header gives; 0 when it is not a positive decimal
// number.
qint64 headerValue(const QByteArray& buffer)
{
    bool ok = false;
    const qint64 n = buffer.left(dataBuffer1::headerLength).trimmed().toLongLong(&ok, 10);
    return ok && n > 0 ? n : 0;
}

} // namespace

qint64 dataBuffer1::maxFrameBytes()
{
    bool ok = false;
    const qint64 v = GvSetting::get1(QStringLiteral("network"), 0, QStringLiteral("maxFrameBytes"),
                                     defaultMaxFrameBytes)
                         .toLongLong(&ok);
    // A value outside the range is replaced by the default, not clamped: 0 and 1073741825 both
    // give 67108864.
    return ok && v >= 1 && v <= largestCap ? v : defaultMaxFrameBytes;
}

dataBuffer1::dataBuffer1(QTcpSocket* s)
    : socket(s)
    , maxBytes(maxFrameBytes())
{
}

void dataBuffer1::clear()
{
    buffer = QByteArray();
}

void dataBuffer1::refuse(const QString& reason)
{
    // The peer is read before abort(), which clears the socket's peer address. The buffer is
    // emptied first, so slots run by the disconnect find no leftover bytes.
    buffer = QByteArray();
    QString peer;
    quint16 port = 0;
    if (socket) {
        peer = socket->peerAddress().toString();
        port = socket->peerPort();
    }
    GvMsg::msg(QStringLiteral("%1,来源IP=%2,Port=%3,连接已断开").arg(reason, peer, QString::number(port)));
    if (socket)
        socket->abort();
}

void dataBuffer1::AddDataSegment(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    // Grow geometrically but never past the end of the frame being received:
    // Qt's own growth could double a buffer that holds most of a large frame.
    const qsizetype need = buffer.size() + bytes.size();
    // With 60 bytes held and a header of 100, doubling gives 120 but the frame ends at 110, so 110
    // is reserved. If the new bytes reach beyond that, need wins.
    qsizetype grow = 2 * buffer.size();
    if (buffer.size() >= headerLength) {
        const qint64 n = headerValue(buffer);
        if (n > 0 && n <= maxBytes)
            grow = qMin<qint64>(grow, headerLength + n);
    }
    buffer.reserve(qMax(need, grow));
    buffer.append(bytes);

    while (buffer.size() >= headerLength) {
        // 1. The header must be a positive length within the cap.
        const qint64 n = headerValue(buffer);
        if (n == 0) {
            refuse(QStringLiteral("数据帧头无效"));
            return;
        }
        if (n > maxBytes) {
            refuse(QStringLiteral("数据帧长度%1超过上限%2").arg(n).arg(maxBytes));
            return;
        }
        // 2. Wait for the rest of the payload.
        if (buffer.size() < headerLength + n)
            return;
        // 3. Take the frame out before anyone sees it.
        QByteArray payload;
        // An exact fit hands over the buffer's own storage, which spares a second copy of a large
        // payload.
        if (buffer.size() == headerLength + n) {
            buffer.remove(0, headerLength);
            payload = std::move(buffer);
            buffer = QByteArray();
        } else {
            // Header 3 with 20 bytes held: 3 bytes go out, 13 are removed, and the remaining 7
            // wait for a full header.
            payload = buffer.mid(headerLength, n);
            buffer.remove(0, headerLength + n);
        }
        emit dataReady(payload, socket.data());
    }
}

QByteArray dataBuffer1::frame(const QByteArray& payload)
{
    QByteArray block = QByteArray::number(payload.size()).rightJustified(headerLength, ' ');
    block.append(payload);
    return block;
}

bool dataBuffer1::write(QTcpSocket* socket, const QByteArray& payload)
{
    if (!socket || socket->state() != QAbstractSocket::ConnectedState || payload.isEmpty())
        return false;
    const qint64 cap = maxFrameBytes();
    if (payload.size() > cap) {
        GvMsg::msg(QStringLiteral("数据长度%1超过上限%2,未发送").arg(payload.size()).arg(cap));
        return false;
    }
    const QByteArray block = frame(payload);
    const qint64 written = socket->write(block);
    socket->flush();
    // One deadline covers all rounds: after 12 s of waiting, the next round gets at most 18 s.
    const QDeadlineTimer deadline(writeWaitMs);
    while (socket->bytesToWrite() > 0 && socket->state() == QAbstractSocket::ConnectedState
           && !deadline.hasExpired()) {
        if (!socket->waitForBytesWritten(int(deadline.remainingTime())))
            break;
    }
    return written == block.size() && socket->bytesToWrite() == 0;
}
