#pragma once
// A stand-in for the server program on 127.0.0.1: frames as the server
// does, and answers the link test, the keep-alive, the echo and the three
// services of the shared material library by sending the received message
// back changed, with the library kept as .mtf files in a folder.
#include "databuffer1.h"
#include "gvsocketcommands.h"
#include "gvsocketdata.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

#include <map>
#include <memory>

class MatServerStub : public QObject
{
    Q_OBJECT
public:
    explicit MatServerStub(const QString& folder) : matFolder(QDir(folder).filePath(QStringLiteral("safe/matrials")))
    {
        QDir().mkpath(matFolder);
        matFileList = QDir(matFolder).entryList({QStringLiteral("*.mtf")}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                                                QDir::Name | QDir::IgnoreCase);
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, &MatServerStub::take);
    }

    quint16 port() const { return server.serverPort(); }
    QString folder() const { return matFolder; }
    QStringList titles() const { return matFileList; }

private slots:
    void take()
    {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            auto buffer = std::make_unique<dataBuffer1>(socket);
            connect(buffer.get(), &dataBuffer1::dataReady, this, &MatServerStub::dispatch);
            dataBuffer1* b = buffer.get();
            connect(socket, &QTcpSocket::readyRead, this, [socket, b] { b->AddDataSegment(socket->readAll()); });
            buffers[socket] = std::move(buffer);
        }
    }

    void dispatch(const QByteArray& payload, QTcpSocket* socket)
    {
        GvSocketData m;
        if (m.fromByteArray(payload) < 0)
            return;
        const QString cmd = m.getCommand();
        if (cmd == GvSocketCommand::TestLink) {
            m.setMsg(QStringLiteral("网络连接正常"));
            reply(socket, m);
        } else if (cmd == GvSocketCommand::Ping || cmd == GvSocketCommand::Mat) {
            reply(socket, m);
        } else if (cmd == GvSocketCommand::MatToServer) {
            if (store(m.getString(0), socket->peerAddress().toString(), m.getArray(0))) {
                m.clear();
                m.setMsg(QStringLiteral("上传成功,多谢分享！"));
                reply(socket, m);
            }
        } else if (cmd == GvSocketCommand::MatAskTitle) {
            QStringList found;
            for (const QString& name : matFileList)
                if (name.contains(m.getString(0), Qt::CaseSensitive))
                    found << name;
            m.clear();
            m.addVariant(found);
            reply(socket, m);
        } else if (cmd == GvSocketCommand::MatAskMats) {
            QByteArray data;
            if (load(m.getString(0), data) && !data.isEmpty()) {
                m.clear();
                m.addArray(data);
                reply(socket, m);
            }
        }
    }

private:
    static bool unsafe(const QString& name)
    {
        return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'));
    }

    bool store(const QString& text, const QString& peer, const QByteArray& data)
    {
        if (unsafe(text))
            return false;
        const QString name = text + QStringLiteral("@@") + peer + QStringLiteral("@@")
                             + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd,hh-mm-ss"))
                             + QStringLiteral(".mtf");
        matFileList << name;
        QFile file(QDir(matFolder).filePath(name));
        if (file.open(QIODevice::WriteOnly)) {
            QDataStream s(&file);
            s.setVersion(QDataStream::Qt_4_8);
            s.setFloatingPointPrecision(QDataStream::DoublePrecision);
            s << data;
        }
        return true;
    }

    bool load(const QString& name, QByteArray& data)
    {
        if (unsafe(name))
            return false;
        QFile file(QDir(matFolder).filePath(name));
        if (!file.exists())
            return false;
        data.clear();
        if (file.open(QIODevice::ReadOnly)) {
            QDataStream s(&file);
            s.setVersion(QDataStream::Qt_4_8);
            s.setFloatingPointPrecision(QDataStream::DoublePrecision);
            s >> data;
        }
        return true;
    }

    static void reply(QTcpSocket* socket, const GvSocketData& m) { dataBuffer1::write(socket, m.toByteArray()); }

    QString matFolder;
    QStringList matFileList;
    QTcpServer server;
    std::map<QTcpSocket*, std::unique_ptr<dataBuffer1>> buffers;
};
