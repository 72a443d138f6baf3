#pragma once
// Shared by the network tests: the frame cap setting, a loopback server
// that frames like the real one, the message pane and the modal hook.
#include "databuffer1.h"
#include "gvdialoganswers.h"
#include "gvmsg.h"
#include "gvsetting.h"
#include "gvsocketdata.h"

#include <QDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <functional>
#include <map>
#include <memory>

namespace nettest {

inline void setFrameCap(qint64 bytes)
{
    GvSetting::set1(QStringLiteral("network"), 0, QStringLiteral("maxFrameBytes"), bytes);
}

// The client settings for "server on this computer" at `port`.
inline void useLocalServer(quint16 port)
{
    GvSetting::set1(QStringLiteral("serverIpPort"), 0, QStringLiteral("s5"), 2);
    GvSetting::set1(QStringLiteral("serverIpPort"), 0, QStringLiteral("s4"), port);
}

// Catches every message line while it lives.
struct MsgPane {
    QPlainTextEdit edit;
    MsgPane() { GvMsg::set(&edit, nullptr); }
    ~MsgPane() { GvMsg::set(nullptr, nullptr); }
    QStringList lines() const { return edit.toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

// A server on 127.0.0.1 at a free port. Every frame received is decoded
// and kept; replies go to the connection accepted last.
class LoopServer : public QObject
{
    Q_OBJECT
public:
    LoopServer()
    {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, &LoopServer::take);
    }
    ~LoopServer() override
    {
        for (auto& [socket, buffer] : buffers)
            QObject::disconnect(buffer.get(), nullptr, this, nullptr);
    }

    quint16 port() const { return server.serverPort(); }
    int connections() const { return accepted; }
    QTcpSocket* peer() const { return last; }

    void reply(const GvSocketData& message) { dataBuffer1::write(last, message.toByteArray()); }
    void sendRaw(const QByteArray& bytes)
    {
        if (!last)
            return;
        last->write(bytes);
        last->flush();
    }
    // Closes the connection accepted last from this side.
    void drop()
    {
        if (last)
            last->abort();
    }

    QList<GvSocketData> received;

private slots:
    void take()
    {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            ++accepted;
            last = socket;
            auto buffer = std::make_unique<dataBuffer1>(socket);
            connect(buffer.get(), &dataBuffer1::dataReady, this, [this](const QByteArray& payload) {
                GvSocketData m;
                if (m.fromByteArray(payload) >= 0)
                    received << m;
            });
            dataBuffer1* b = buffer.get();
            connect(socket, &QTcpSocket::readyRead, this, [socket, b] { b->AddDataSegment(socket->readAll()); });
            buffers[socket] = std::move(buffer);
        }
    }

private:
    QTcpServer server;
    QPointer<QTcpSocket> last;
    int accepted = 0;
    std::map<QTcpSocket*, std::unique_ptr<dataBuffer1>> buffers;
};

} // namespace nettest
