#pragma once
// The programs' link to the server: knows which server to use, connects,
// keeps the link alive, numbers and frames every message it sends and
// hands every message it receives to its owner.
#include "gvnetwork_export.h"
#include "gvsocketdata.h"

#include <QStringList>
#include <QTcpSocket>

class QTimer;
class dataBuffer1;

class GVNETWORK_EXPORT GvTcpSocket : public QTcpSocket
{
    Q_OBJECT
public:
    // Server choice and identity, shared by every socket of the program.
    static int serverSelection;        // 0 cloud server, 1 local network, 2 this computer
    static QString serverIP;           // derived from the choice
    static quint16 serverPort;         // derived from the choice
    static QString terravexServerIP;   // cloud server: a deployment setting, empty by default
    static quint16 terravexServerPort; // 7017
    static QString ProxyServerIP;      // local-network server
    static quint16 ProxyServerPort;    // local-network server and this computer's server
    static QStringList usedProxyIP;    // local-network addresses used before
    static QString OrgName;
    static QString userName;
    static QString hostName;

    // Reads the identity and the server settings; does not connect: the
    // owner calls connectServer, else the first tick connects.
    explicit GvTcpSocket(QObject* parent = nullptr);
    ~GvTcpSocket() override;

    // Identity in the second settings file, group "TerravexUser".
    static void readUserInfo();
    static void saveUserInfo();
    static QString getOrgName() { return OrgName; }
    static void setOrgName(const QString& name) { OrgName = name; }
    static QString getUserName() { return userName; }
    static void setUserName(const QString& name) { userName = name; }

    // Server settings in the main settings file, group "serverIpPort";
    // both derive serverIP and serverPort. A stored port outside 1-65535
    // reads as 0, and no connection is tried to port 0.
    static void readServer();
    static void saveServer();

    // The network settings dialog for this socket, modal.
    void showNetSetting();

    // (Re)connects to serverIP:serverPort and waits up to 2000 ms; true when
    // connected. No attempt when the address is empty or the port 0. A new
    // connection is greeted with a ping.
    bool connectServer();
    void Ping();
    // Sends the goodbye message, then closes.
    void goodBye();
    // When connected: fills the sender fields of the caller's message,
    // gives it the next number and sends it in one frame. Unconnected:
    // nothing is sent and no number is used.
    void sendData(GvSocketData& message);

signals:
    void sig_serverLost();
    // Every received message but the link-test answer. The message belongs
    // to the socket and is refilled by the next one.
    void sig_dataRecieved(GvSocketData* message);

private slots:
    void slot_Read();
    void slot_disconnected();
    void slot_BufferRead(const QByteArray& payload, QTcpSocket* socket);
    // Keep-alive tick, every 5000 ms: ping when connected, else start an
    // asynchronous connect (the GUI thread never waits here).
    void timerEvent1();

private:
    static void deriveServer();
    bool startConnect();

    dataBuffer1* buffer = nullptr;
    GvSocketData received;
    QTimer* timer = nullptr;
    int counter = 0;
};
