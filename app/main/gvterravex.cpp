/*
 * Routes commands and data between the application window, the server and the slope driver. Menu
 * and dock commands arrive as text; those handled here are compared by label and the rest go to
 * GvApplication. Requests leave through client, and replies come back later in slot_dataRecieved,
 * which updates the current document or passes the message on by signal. Slope commands bind the
 * driver to the current document, and a picked surface returns through slot_itemPicked.
 */
#include "gvterravex.h"

#include "gvcad2dapp.h"
#include "gvmainwindowform.h"
#include "gvmaterials.h"
#include "gvmatmainwindow.h"
#include "gvslope.h"
#include "gvsocketcommands.h"
#include "gvsocketdata.h"
#include "gvtcpsocket.h"
#include "gvwindowtools.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>

GvTerravex::GvTerravex()
{
    // 2-4. The server link.
    ui->statusLabel1->setText(QStringLiteral("寻找服务器..."));
    client = new GvTcpSocket();
    client->connectServer();
    connect(client, &GvTcpSocket::sig_serverLost, this, &GvTerravex::slot_serverLost);
    connect(client, &GvTcpSocket::sig_dataRecieved, this, &GvTerravex::slot_dataRecieved);
    ui->statusLabel2->setText(QString());

    // 5. The slope driver, its lines into the message window.
    slopeDriver = new GvSlope();
    connect(slopeDriver, &GvSlope::info, this, &GvMainwindow::slot_msg0);

    // 6-7. The stages of work.
    makeSession();
    lastDataId = -100;
}

GvTerravex::~GvTerravex()
{
    delete slopeDriver;
    delete client;
}

void GvTerravex::test()
{
    if (currentDocument())
        currentDocument()->drawRetainingWall();
}

void GvTerravex::closeEvent(QCloseEvent* event)
{
    client->goodBye();
    GvTcpSocket::saveServer();
    GvApplication::closeEvent(event);
}

void GvTerravex::slot_serverLost()
{
    ui->statusLabel1->setText(gvwindow::serverLostText());
}

void GvTerravex::slot_socketWrite(GvSocketData* message)
{
    if (message)
        client->sendData(*message);
}

void GvTerravex::slot_commandfromMenu(QAction* action)
{
    if (!action)
        return;
    const QString text = action->text();
    if (text == QStringLiteral("test")) {
        test();
    } else if (text == QStringLiteral("网络设置")) {
        client->showNetSetting();
    } else if (text == QStringLiteral("材料表")) {
        if (!currentDocument())
            return;
        // The editor is given the document's materials. Modality blocks the other windows while it
        // is open, yet showNormal() returns at once, so replies still arrive. Closing deletes it,
        // and Qt then drops both connections.
        auto* editor = new GvMatMainWindow(currentDocument()->getMaterials());
        editor->setAttribute(Qt::WA_DeleteOnClose);
        connect(editor, &GvMatMainWindow::sig_sendData, this, &GvTerravex::slot_socketWrite);
        connect(this, &GvTerravex::sig_dataRecieved, editor, &GvMatMainWindow::slot_dataRecieved);
        editor->setWindowModality(Qt::ApplicationModal);
        editor->showNormal();
    } else if (text == QStringLiteral("求解最危险滑面(圆弧)") || text == QStringLiteral("求解最危险滑面(抛物线)")
               || text == QStringLiteral("指定滑面的安全系数") || text == QStringLiteral("指定滑面的出口推力")) {
        slopeCommand(text);
    } else {
        GvApplication::slot_commandfromMenu(action);
    }
}

void GvTerravex::slopeCommand(const QString& label)
{
    GvCAD2dApp* doc = currentDocument();
    // 1. A model whose bounds fail touches nothing.
    if (!doc || !doc->checkBound())
        return;
    // 2-3. The zones kept in the document, the driver bound to it.
    const QByteArray zones = doc->Slope_getZonesByteArray();
    // The same bytes go to the document here and to the pick below, so both work with one state of
    // the zones.
    doc->Slope_setZones(zones);
    slopeDriver->clear();
    slopeDriver->setCad(doc);
    // 4. The search, or the pick of a surface.
    if (label == QStringLiteral("求解最危险滑面(圆弧)"))
        slopeDriver->showDialog(0);
    else if (label == QStringLiteral("求解最危险滑面(抛物线)"))
        slopeDriver->showDialog(1);
    else if (label == QStringLiteral("指定滑面的安全系数"))
        doc->Slope_pickItem(QStringLiteral("slopeFs"), zones);
    else
        doc->Slope_pickItem(QStringLiteral("slopePush"), zones);
}

// The name is the one slopeCommand passed to Slope_pickItem and tells which answer was asked for:
// slopeFs gives a last argument of 1, slopePush 2. Other names do nothing here.
void GvTerravex::slot_itemPicked(QList<GvCadItem*>* items, QString name, int, int)
{
    if (name == QStringLiteral("slopeFs"))
        slopeDriver->itemsPicked(items, 1, 1);
    else if (name == QStringLiteral("slopePush"))
        slopeDriver->itemsPicked(items, 1, 2);
}

void GvTerravex::slot_commandfromDockPage(QString command)
{
    GvCAD2dApp* doc = currentDocument();
    if (!doc)
        return;
    // The text is split at commas: "meshMake,0.5,3" gives 0.5 and 3. A missing or unreadable field
    // becomes 0.
    const QStringList f = command.split(QLatin1Char(','));
    if (f.value(0) == QStringLiteral("meshMake")) {
        QByteArray bytes;
        // Nothing is sent when the zone data cannot be had. The mesh comes later, as a Mesh
        // message in slot_dataRecieved.
        if (doc->mesh_getZoneData(f.value(1).toDouble(), f.value(2).toInt(), bytes)) {
            GvSocketData message;
            message.setCommand(GvSocketCommand::Mesh);
            message.addArray(bytes);
            client->sendData(message);
        }
        return;
    }
    GvApplication::slot_commandfromDockPage(command);
}

void GvTerravex::slot_dataRecieved(GvSocketData* message)
{
    // A message refused here goes no further, neither to the document nor to an open editor.
    if (!gvwindow::takeNewMessage(lastDataId, message))
        return;
    const QString command = message->getCommand();
    // A material message without an open document is dropped. matChanged() follows the load so
    // that its effects see the new values.
    if (command == GvSocketCommand::Mat) {
        if (GvCAD2dApp* doc = currentDocument()) {
            doc->getMaterials()->fromByteArray_Compressed(message->getArray(0));
            doc->getMaterials()->matChanged();
        }
    } else if (command == GvSocketCommand::Mesh) {
        gvwindow::meshReply(this, currentDocument(), message);
    } else {
        emit sig_dataRecieved(message);
    }
}
