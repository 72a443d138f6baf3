#pragma once
// The main program's application window with its link to the server
// program (mesh geometry, the shared material library) and its slope
// driver, bound to the current document before each slope command.
#include "gvterravexapp_export.h"
#include "gvapplication.h"

class GvSlope;
class GvSocketData;
class GvTcpSocket;

class GVTERRAVEXAPP_EXPORT GvTerravex : public GvApplication
{
    Q_OBJECT

public:
    GvTerravex();
    ~GvTerravex() override;

    // Draws a retaining wall on the current document.
    void test();
    GvTcpSocket* socket() const { return client; }
    GvSlope* slope() const { return slopeDriver; }

Q_SIGNALS:
    void sig_dataRecieved(GvSocketData* message);

public Q_SLOTS:
    void slot_commandfromMenu(QAction* action) override;
    void slot_commandfromDockPage(QString command) override;
    void slot_socketWrite(GvSocketData* message);
    void slot_serverLost();
    // Valid only during the call: the message belongs to the client.
    void slot_dataRecieved(GvSocketData* message);
    void slot_itemPicked(QList<GvCadItem*>* items, QString name, int count, int mode) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void slopeCommand(const QString& label);

    GvTcpSocket* client = nullptr;
    int lastDataId = -100;
    GvSlope* slopeDriver = nullptr;
};
