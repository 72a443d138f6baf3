#pragma once
// Frames of a TCP connection: a 10-byte header holding the payload length
// in decimal, right-aligned and padded with spaces, then the payload. One
// buffer per socket cuts the received bytes back into payloads; the static
// write frames and sends one.
#include "gvnetwork_export.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>

class GVNETWORK_EXPORT dataBuffer1 : public QObject
{
    Q_OBJECT
public:
    static constexpr int headerLength = 10;
    static constexpr qint64 defaultMaxFrameBytes = 64 * 1024 * 1024;

    // Largest payload a frame may carry, and largest decoded message: the
    // setting "maxFrameBytes" of group "network" in the main settings file
    // (whole bytes, 1 byte to 1 GiB), else defaultMaxFrameBytes.
    static qint64 maxFrameBytes();

    // A buffer for the socket (not owned), with no parent. The cap is read
    // once, here.
    explicit dataBuffer1(QTcpSocket* socket);

    // Appends bytes just read and emits dataReady once for every frame they
    // complete. A header that is not a positive decimal number, or one
    // above the cap, empties the buffer and aborts the connection with a
    // message line: nothing after it could be framed again.
    void AddDataSegment(const QByteArray& bytes);
    void clear();

    // The header and the payload as they go on the wire.
    static QByteArray frame(const QByteArray& payload);

    // Frames one payload and writes it, then waits until it is written or
    // 30000 ms have passed. False when the socket is not connected, the
    // payload is empty or above the cap (with a message line), or not all
    // bytes were written in time.
    static bool write(QTcpSocket* socket, const QByteArray& payload);

signals:
    // One payload without its header. The frame has left the buffer before
    // the signal, so a nested event loop in a receiver can feed the buffer
    // again safely.
    void dataReady(QByteArray payload, QTcpSocket* socket);

private:
    void refuse(const QString& reason);

    QPointer<QTcpSocket> socket;
    QByteArray buffer;
    qint64 maxBytes;
};
