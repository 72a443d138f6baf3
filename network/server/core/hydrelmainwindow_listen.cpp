// The server window: listening, the operator's change of address and port,
// and the connections with their framing buffers.
#include "hydrelmainwindow.h"

#include "databuffer1.h"
#include "dialog_ipportsetting.h"
#include "gvmsg.h"

#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>

QHostAddress HydrelMainWindow::serverAddress() const
{
    return server->isListening() ? server->serverAddress() : QHostAddress();
}

quint16 HydrelMainWindow::serverPort() const
{
    return server->isListening() ? server->serverPort() : 0;
}

void HydrelMainWindow::startListening()
{
    // 1. Stop listening; open connections stay.
    server->close();
    server->disconnect();
    // 2-4. The bind address, else the loopback on the same port.
    server->setMaxPendingConnections(maxPendingConnections);
    if (!server->listen(bindAddress, bindPort))
        server->listen(QHostAddress(QHostAddress::LocalHost), bindPort);
    connect(server, &QTcpServer::newConnection, this, &HydrelMainWindow::slot_NewTcpConnect);
}

void HydrelMainWindow::timerEvent1()
{
    if (!server->isListening())
        startListening();
    if (server->isListening())
        statusLabel->setText(QStringLiteral("状态=%1,IP=%2,端口=%3")
                                 .arg(QStringLiteral("Listening"), server->serverAddress().toString(),
                                      QString::number(server->serverPort())));
    else
        statusLabel->setText(QStringLiteral("停止服务."));
}

void HydrelMainWindow::showServerAddress()
{
    addressLabel->setText(QStringLiteral("IP地址=%1,端口号=%2")
                              .arg(server->serverAddress().toString(), QString::number(server->serverPort())));
}

void HydrelMainWindow::SetIpPort()
{
    // 1-2. The dialog over the binding in use; a cancel changes nothing.
    Dialog_IpPortSetting dialog(nullptr);
    dialog.setIpEditable();
    dialog.setIpPort(bindAddress.toString(), bindPort);
    if (GvMsg::execModal(&dialog) != QDialog::Accepted)
        return;
    // 3. An address only when the list still stands for the machine's.
    const QString ip = dialog.getIp();
    if (ip.isEmpty()) {
        infoBox(QStringLiteral("没有选中可用的IP地址(网络接口可能已经变化),IP和端口号未改变"));
        return;
    }
    applyIpPort(QHostAddress(ip), dialog.getPort());
}

bool HydrelMainWindow::applyIpPort(const QHostAddress& address, quint16 port)
{
    // 1. The choice; a port that is taken gives way to a free one.
    server->close();
    bool listening = server->listen(address, port);
    const QString error = listening ? QString() : server->errorString();
    if (!listening) {
        listening = server->listen(address, 0);
        if (listening)
            infoBox(QStringLiteral("%1端口已经被使用,系统指定了一个端口号%2").arg(port).arg(server->serverPort()));
    }

    // 2. Nothing could be bound: back to the binding in use, which the
    // settings keep.
    if (!listening) {
        startListening();
        infoBox(QStringLiteral("无法绑定IP=%1,端口=%2:%3;服务器仍使用原来的IP和端口号")
                    .arg(address.toString(), QString::number(port), error));
        showServerAddress();
        timerEvent1();
        return false;
    }

    // 3. Take over and store what is bound now.
    bindAddress = QHostAddress(server->serverAddress().toString());
    bindPort = server->serverPort();
    saveSocketSettings();
    showServerAddress();
    timerEvent1();
    return true;
}

void HydrelMainWindow::slot_NewTcpConnect()
{
    while (QTcpSocket* socket = server->nextPendingConnection()) {
        auto* buffer = new dataBuffer1(socket);
        connect(socket, &QTcpSocket::readyRead, this, &HydrelMainWindow::slot_tcpRead);
        connect(socket, &QTcpSocket::disconnected, this, &HydrelMainWindow::slot_disconnected);
        if (dataBuffer1* old = socketBuffers.value(socket))
            old->deleteLater();
        socketBuffers.insert(socket, buffer);
        connect(buffer, &dataBuffer1::dataReady, this, &HydrelMainWindow::slot_BufferRead);
    }
    timerEvent1();
}

void HydrelMainWindow::slot_tcpRead()
{
    auto* socket = qobject_cast<QTcpSocket*>(sender());
    if (!socket)
        return;
    dataBuffer1* buffer = socketBuffers.value(socket);
    if (!buffer)
        return;
    // Frames are cut and answered one by one; a frame the buffer refuses
    // closes the connection (and the slot below drops the buffer).
    buffer->AddDataSegment(socket->readAll());
}

void HydrelMainWindow::slot_disconnected()
{
    auto* socket = qobject_cast<QTcpSocket*>(sender());
    if (!socket)
        return;
    if (dataBuffer1* buffer = socketBuffers.take(socket))
        buffer->deleteLater();
    socket->disconnect();
    socket->close();
    socket->deleteLater();
    timerEvent1();
}
