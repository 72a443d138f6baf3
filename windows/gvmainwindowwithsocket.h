#pragma once
// The document window with a link to the server program: network
// settings, mesh replies, and every other server message relayed to the
// subclass by sig_dataRecieved.
#include "gvmainwindowapp_export.h"
#include "gvmainwindowwithcad.h"

class GvSocketData;
class GvTcpSocket;

class GVMAINWINDOWAPP_EXPORT GvMainWindowWithSocket : public GvMainWindowWithCad
{
    Q_OBJECT

public:
    explicit GvMainWindowWithSocket(int id);
    ~GvMainWindowWithSocket() override;

    GvTcpSocket* getSocket() const { return socket; }

Q_SIGNALS:
    void sig_dataRecieved(GvSocketData* message);

public Q_SLOTS:
    void slot_commandfromMenu(QAction* action) override;
    void slot_commandfromDockPage(QString command) override;
    // Valid only during the call: the message belongs to the client.
    void slot_dataRecieved(GvSocketData* message);
    void slot_serverLost();

private:
    GvTcpSocket* socket = nullptr;
    int lastDataId = -100;
};
