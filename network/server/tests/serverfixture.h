#pragma once
// Shared by the server tests: the server's identity and settings, a free
// loopback port, a plain client that frames and decodes like the programs,
// material table bytes, and the modal hook.
#include "databuffer1.h"
#include "gvglobal.h"
#include "gvhostpaths.h"
#include "gvmaterials.h"
#include "gvdialoganswers.h"
#include "gvmsg.h"
#include "gvsetting.h"
#include "gvsocketdata.h"
#include "hydrelmainwindow.h"

#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <functional>
#include <memory>

namespace srvtest {

inline void setIdentity()
{
    GvGlobal::AppName = QStringLiteral("Terravex_Server");
    GvGlobal::AppVersion = QStringLiteral("5.0");
}

// A port on the loopback that nothing listens on now.
inline quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

inline QString libraryFolder()
{
    return GvHostPaths::safeRoot() + QStringLiteral("/matrials");
}

// Fresh settings and library; the server will listen on 127.0.0.1:port.
inline quint16 resetServerSettings()
{
    setIdentity();
    QFile::remove(GvGlobal::iniFileName());
    QFile::remove(GvGlobal::iniFileName2());
    QDir(GvHostPaths::safeRoot()).removeRecursively();
    const quint16 port = freePort();
    GvSetting::set2(QStringLiteral("SocketIPandPort"), 0, QStringLiteral("SocketIP"), QStringLiteral("127.0.0.1"));
    GvSetting::set2(QStringLiteral("SocketIPandPort"), 0, QStringLiteral("SocketPort"), port);
    return port;
}

inline void setFrameCap(qint64 bytes)
{
    GvSetting::set1(QStringLiteral("network"), 0, QStringLiteral("maxFrameBytes"), bytes);
}

inline QStringList logLines(const HydrelMainWindow& w)
{
    auto* log = w.findChild<QPlainTextEdit*>(QStringLiteral("plainTextEdit"));
    return log ? log->toPlainText().split(QLatin1Char('\n')) : QStringList();
}

// A material table of `n` materials as the editor shares it.
inline QByteArray tableBytes(int n = 2)
{
    GvMaterials table;
    for (int i = 0; i < n; ++i)
        table.AddMat(0, QStringLiteral("粘土%1").arg(i));
    return table.toByteArray_compressed();
}

inline GvSocketData message(const QString& command)
{
    GvSocketData m;
    m.setCommand(command);
    return m;
}

// A client connection that frames and decodes as the programs do; every
// decoded answer is kept.
class Client : public QObject
{
public:
    QTcpSocket socket;
    dataBuffer1 buffer{&socket};
    QList<GvSocketData> got;
    int nextId = 1;

    Client()
    {
        connect(&socket, &QTcpSocket::readyRead, this, [this] { buffer.AddDataSegment(socket.readAll()); });
        connect(&buffer, &dataBuffer1::dataReady, this, [this](const QByteArray& payload) {
            GvSocketData m;
            if (m.fromByteArray(payload) >= 0)
                got << m;
        });
    }
    bool open(quint16 port)
    {
        socket.connectToHost(QHostAddress::LocalHost, port);
        return socket.waitForConnected(5000);
    }
    // Numbers the message and sends it; returns its number.
    int send(GvSocketData m)
    {
        const int id = nextId++;
        m.setDataId(id);
        socket.write(dataBuffer1::frame(m.toByteArray()));
        return id;
    }
    void sendRaw(const QByteArray& bytes) { socket.write(bytes); }
    bool waitFor(int count, int ms = 10000)
    {
        return QTest::qWaitFor([&] { return got.size() >= count; }, ms);
    }
    // The answer numbered `id`; waits for it up to `ms`.
    bool answer(int id, GvSocketData& out, int ms = 10000)
    {
        const bool ok = QTest::qWaitFor(
            [&] {
                for (const GvSocketData& m : std::as_const(got))
                    if (m.getDataId() == id)
                        return true;
                return false;
            },
            ms);
        if (ok)
            for (const GvSocketData& m : std::as_const(got))
                if (m.getDataId() == id)
                    out = m;
        return ok;
    }
    // Sends and waits for the answer.
    bool request(const GvSocketData& m, GvSocketData& out, int ms = 10000) { return answer(send(m), out, ms); }
};

} // namespace srvtest
