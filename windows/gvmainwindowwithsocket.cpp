/*
 * Owns the socket to the server and stands between it and the document window. The network
 * settings entry is answered here and other menu entries go to the base class; dock page words
 * pass only while a document is there. A server message meets the repeat check first, then the
 * keep-alive and mesh branches, and what is left is emitted for the subclass.
 */
#include "gvmainwindowwithsocket.h"

#include "gvmainwindowform.h"
#include "gvsocketcommands.h"
#include "gvsocketdata.h"
#include "gvtcpsocket.h"
#include "gvwindowtools.h"

#include <QAction>
#include <QLabel>

GvMainWindowWithSocket::GvMainWindowWithSocket(int id) : GvMainWindowWithCad(id)
{
    socket = new GvTcpSocket();
    socket->connectServer();
    connect(socket, &GvTcpSocket::sig_dataRecieved, this, &GvMainWindowWithSocket::slot_dataRecieved);
    connect(socket, &GvTcpSocket::sig_serverLost, this, &GvMainWindowWithSocket::slot_serverLost);
}

GvMainWindowWithSocket::~GvMainWindowWithSocket()
{
    delete socket;
}

void GvMainWindowWithSocket::slot_commandfromMenu(QAction* action)
{
    if (action && action->text() == QStringLiteral("网络设置")) {
        socket->showNetSetting();
        return;
    }
    GvMainWindowWithCad::slot_commandfromMenu(action);
}

void GvMainWindowWithSocket::slot_commandfromDockPage(QString command)
{
    if (currentDocument() || sharedDocument())
        GvMainWindowWithCad::slot_commandfromDockPage(command);
}

void GvMainWindowWithSocket::slot_serverLost()
{
    ui->statusLabel1->setText(gvwindow::serverLostText());
}

void GvMainWindowWithSocket::slot_dataRecieved(GvSocketData* message)
{
    // The id is remembered for a keep-alive too. lastDataId starts at -100, so a first message is
    // taken unless it carries that id.
    if (!gvwindow::takeNewMessage(lastDataId, message))
        return;
    const QString command = message->getCommand();
    if (command == GvSocketCommand::Ping)
        return;
    if (command == GvSocketCommand::Mesh) {
        gvwindow::meshReply(this, currentDocument(), message);
        return;
    }
    emit sig_dataRecieved(message);
}
