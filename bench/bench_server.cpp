// Keep-alive round trips between N clients and the server program's window
// on the loopback: every client sends M pings, each after the answer to the
// one before. Prints round trips per second and lost messages (answers not
// received, or received out of turn) for N = 1, 10 and 50, beside a bare
// echo server that sends the same frames straight back undecoded. Each run
// stops after M pings per client or at its time limit. The clients decode
// every answer, which the figures of both servers include.
#include "databuffer1.h"
#include "gvglobal.h"
#include "gvsetting.h"
#include "gvsocketdata.h"
#include "hydrelmainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int pingsPerClient = 2000;
constexpr int runLimitMs = 30000;   // a run stops sending after this
constexpr int graceMs = 2000;       // then waits this long for answers in flight

struct Result {
    qint64 sent = 0;
    qint64 answered = 0;
    qint64 outOfTurn = 0;
    double seconds = 0;
};

// The clients run on a thread of their own so that the server's thread
// does nothing but serve.
Result runClients(quint16 port, int n)
{
    Result r;
    QThread* thread = QThread::create([&r, port, n] {
        struct Client {
            std::unique_ptr<QTcpSocket> socket;
            std::unique_ptr<dataBuffer1> buffer;
            int sent = 0;
            int answered = 0;
        };
        std::vector<Client> clients(n);
        QEventLoop loop;
        bool sending = true;
        int finished = 0;
        // The pings are packed before the clock starts: the figures are the
        // server's, not the packing of the clients.
        QList<QByteArray> frames;
        for (int k = 1; k <= pingsPerClient; ++k) {
            GvSocketData ping;
            ping.setCommand(GvSocketCommand::Ping);
            ping.setDataId(k);
            frames << dataBuffer1::frame(ping.toByteArray());
        }
        const auto sendNext = [&](Client& c) { c.socket->write(frames.at(c.sent++)); };
        const auto outstanding = [&] {
            for (const Client& c : clients)
                if (c.answered < c.sent)
                    return true;
            return false;
        };
        for (Client& c : clients) {
            c.socket = std::make_unique<QTcpSocket>();
            c.buffer = std::make_unique<dataBuffer1>(c.socket.get());
            c.socket->connectToHost(QHostAddress::LocalHost, port);
            if (!c.socket->waitForConnected(5000))
                continue;
            QTcpSocket* s = c.socket.get();
            dataBuffer1* b = c.buffer.get();
            QObject::connect(s, &QTcpSocket::readyRead, [s, b] { b->AddDataSegment(s->readAll()); });
            QObject::connect(b, &dataBuffer1::dataReady, [&, cp = &c](const QByteArray& payload) {
                GvSocketData m;
                if (m.fromByteArray(payload) < 0 || m.getDataId() != cp->answered + 1) {
                    ++r.outOfTurn;
                    return;
                }
                ++cp->answered;
                if (sending && cp->sent < pingsPerClient)
                    sendNext(*cp);
                else if (cp->sent >= pingsPerClient && cp->answered == cp->sent && ++finished == n)
                    loop.quit();
                if (!sending && !outstanding())
                    loop.quit();
            });
        }
        QElapsedTimer timer;
        timer.start();
        for (Client& c : clients)
            if (c.socket->state() == QAbstractSocket::ConnectedState)
                sendNext(c);
        QTimer::singleShot(runLimitMs, &loop, [&] {
            sending = false;
            if (!outstanding())
                loop.quit();
            QTimer::singleShot(graceMs, &loop, &QEventLoop::quit);
        });
        loop.exec();
        r.seconds = timer.nsecsElapsed() / 1e9;
        for (const Client& c : clients) {
            r.sent += c.sent;
            r.answered += c.answered;
        }
        for (Client& c : clients) {
            c.socket->abort();
            c.buffer.reset();
            c.socket.reset();
        }
    });
    QEventLoop wait;
    QObject::connect(thread, &QThread::finished, &wait, &QEventLoop::quit);
    thread->start();
    wait.exec();
    thread->wait();
    delete thread;
    return r;
}

void print(const char* what, int n, const Result& r)
{
    const qint64 lost = r.sent - r.answered;
    std::printf("%-12s %4d %8d %10lld %12.0f %8lld %10lld %8.2f\n", what, n, pingsPerClient, (long long)r.answered,
                r.seconds > 0 ? r.answered / r.seconds : 0.0, (long long)lost, (long long)r.outOfTurn, r.seconds);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and library in a scratch folder, never the user's.
    QTemporaryDir roots;
    qputenv("TERRAVEX_DATA_DIR", roots.path().toUtf8());
    qputenv("TERRAVEX_TEMP_DIR", roots.path().toUtf8());
    QApplication app(argc, argv);
    GvGlobal::AppName = QStringLiteral("Terravex_Server");
    GvGlobal::AppVersion = QStringLiteral("5.0");

    quint16 port = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port = probe.serverPort();
    }
    GvSetting::set2(QStringLiteral("SocketIPandPort"), 0, QStringLiteral("SocketIP"), QStringLiteral("127.0.0.1"));
    GvSetting::set2(QStringLiteral("SocketIPandPort"), 0, QStringLiteral("SocketPort"), port);
    HydrelMainWindow window(argv[0]);
    if (window.serverPort() != port) {
        std::printf("the server did not listen on 127.0.0.1:%u\n", unsigned(port));
        return 1;
    }

    // The bare echo: the same frames back, nothing decoded or encoded.
    QTcpServer echo;
    echo.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&echo, &QTcpServer::newConnection, [&echo] {
        while (QTcpSocket* s = echo.nextPendingConnection())
            QObject::connect(s, &QTcpSocket::readyRead, s, [s] { s->write(s->readAll()); });
    });

    std::printf("%-12s %4s %8s %10s %12s %8s %10s %8s\n", "server", "N", "M", "answered", "round trips/s", "lost",
                "out of turn", "s");
    for (int n : {1, 10, 50}) {
        print("Terravex", n, runClients(port, n));
        print("bare echo", n, runClients(echo.serverPort(), n));
    }
    return 0;
}
