#pragma once
// The server program's main window: it listens for the client programs,
// keeps one framing buffer per connection, answers every message (link
// test, keep-alive, echo, mesh geometry, shared material library) and shows
// its log, its listening state and its address. Everything but the mesh
// geometry runs on the GUI thread, and nothing there waits for a peer:
// answers are queued on their socket, and the mesh geometry is made on a
// worker thread of its own.
#include "gvserver_export.h"

#include <QHostAddress>
#include <QMainWindow>
#include <QMap>
#include <QThreadPool>

#include <memory>

class GvMatLibrary;
class GvSocketData;
class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QSystemTrayIcon;
class QTcpServer;
class QTcpSocket;
class QTimer;
class dataBuffer1;

class GVSERVER_EXPORT HydrelMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr quint16 defaultPort = 7017;
    static constexpr int maxPendingConnections = 30;
    static constexpr int statusTickMs = 10000;
    // Mesh requests waiting for or in the worker; more are answered "busy".
    static constexpr int maxMeshJobs = 16;
    // Lines the log window keeps; older ones go first.
    static constexpr int maxLogLines = 10000;

    // Limits, from group "serverLimits" of the second settings file:
    // "maxZoneBytes" caps the inflated zone data of a mesh request (default
    // 64 MiB, 1 KiB to 1 GiB); "maxQueuedBytes" caps the unread answers of
    // all connections together (default 256 MiB, at most 16 GiB, never
    // below one whole frame).
    static qint64 maxZoneBytes();
    static qint64 maxQueuedBytes(qint64 frameCap);
    static constexpr qint64 defaultMaxQueuedBytes = qint64(256) * 1024 * 1024;

    // `programFile` is the program's path as the command line gave it.
    explicit HydrelMainWindow(const char* programFile, QWidget* parent = nullptr);
    ~HydrelMainWindow() override;

    // Bind address and port: group "SocketIPandPort" of the second settings
    // file, keys "SocketIP" (default the loopback) and "SocketPort" (7017).
    void readSocketSettings();
    void saveSocketSettings();
    void createTrayIcon();

    // (Re)starts listening on the bind address and port, on the loopback
    // at that port when that fails.
    void startListening();
    void showServerAddress();
    // The operator's accepted choice of address and port. A taken port
    // gives way to a free one of the system's choice (said in a box); when
    // nothing can be bound the old binding stays, in the server and in the
    // settings, and a box gives the system's error. True when the choice
    // (or a free port of its address) is bound and saved.
    bool applyIpPort(const QHostAddress& address, quint16 port);

    // What the window shows: the listening socket's address and port (null
    // and 0 while it does not listen), the bind settings in use, the open
    // connections, the shared material library.
    QHostAddress serverAddress() const;
    quint16 serverPort() const;
    QHostAddress bindAddressInUse() const { return bindAddress; }
    quint16 bindPortInUse() const { return bindPort; }
    int connectionCount() const { return int(socketBuffers.size()); }
    // Answers queued and not yet taken by their peers, all connections.
    qint64 queuedAnswerBytes() const;
    const GvMatLibrary& materialLibrary() const { return *matLibrary; }

public slots:
    // The first IPv4 address of the machine that is not the loopback, in
    // the system's order; "127.0.0.1" when there is none.
    QString getDefaultIP();
    void SetIpPort();
    void on_actionSetIP_triggered();
    void on_actionExit_triggered();
    void slot_NewTcpConnect();
    void slot_tcpRead();
    void slot_disconnected();
    // The service dispatcher: one payload received on `socket`.
    void slot_BufferRead(QByteArray payload, QTcpSocket* socket);
    bool byteArray_save(QString fileName, QByteArray& data);
    bool byteArray_open(QString fileName, QByteArray& data);
    // Restarts listening when the server does not listen; shows the state.
    void timerEvent1();
    // With a system tray the window hides, else it minimises.
    void on_action_HIDE_triggered();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    void log(const QString& line);
    // Queues one framed answer on the socket without waiting. A peer whose
    // unread answers pass twice the frame cap is cut off; when the unread
    // answers of all peers would pass their cap, the peers with the most
    // unread go first.
    bool sendReply(QTcpSocket* socket, GvSocketData& message);
    bool sendPayload(QTcpSocket* socket, const QByteArray& payload);
    // Cuts off the peers with the most unread answers until `more` bytes
    // fit under the cap of all; false when `socket` itself had to go.
    bool makeRoom(QTcpSocket* socket, qint64 more);
    void serveUpload(QTcpSocket* socket, GvSocketData& m);
    void serveSearch(QTcpSocket* socket, GvSocketData& m);
    void serveDownload(QTcpSocket* socket, GvSocketData& m);
    void serveMesh(QTcpSocket* socket, GvSocketData& m);
    void infoBox(const QString& text);
    static QString peerText(const QTcpSocket* socket);

    QString appDir;
    QLabel* statusLabel = nullptr;
    QLabel* msgLabel = nullptr;
    QLabel* addressLabel = nullptr;
    QPlainTextEdit* plainTextEdit = nullptr;
    QMenu* menu = nullptr;
    QTcpServer* server = nullptr;
    QHostAddress bindAddress;
    quint16 bindPort = defaultPort;
    QTimer* statusTimer = nullptr;
    qint64 frameCap = 0;       // the frame cap, read at start
    qint64 queueCap = 0;       // unread answers of all connections, read at start
    qint64 zoneBytesCap = 0;   // inflated zone data of a mesh request, read at start
    QMap<QTcpSocket*, dataBuffer1*> socketBuffers;
    std::unique_ptr<GvMatLibrary> matLibrary;
    QThreadPool meshWorker;   // one thread: the zone builder's tolerance is process-wide
    int meshJobs = 0;

    QAction* hideAction = nullptr;
    QAction* maximizeAction = nullptr;
    QAction* restoreAction = nullptr;
    QAction* quitAction = nullptr;
    QSystemTrayIcon* trayIcon = nullptr;
    QMenu* trayMenu = nullptr;
};
