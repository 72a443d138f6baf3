// Sharing material tables through the server: upload, search, download
// and the replies.
#include "gvmatmainwindow.h"

#include "dialogtoserver.h"
#include "gvmatmainwindowform.h"
#include "gvmatparamnames.h"
#include "gvmsg.h"
#include "gvsocketcommands.h"
#include "gvtreeitem.h"

#include <QDockWidget>
#include <QLineEdit>
#include <QMessageBox>
#include <QTreeView>

namespace {

void serverReplyBox(const QString& text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("服务器回复:"), text, QMessageBox::Ok);
    GvMsg::execModal(&box);
}

// A table the editor can append: three columns and a material type word
// at the head of every row, with its name and colour cells.
bool isMaterialTable(const GvTreeModel& table)
{
    if (table.columnCount() != 3)
        return false;
    QStringList typeWords;
    for (int t = MatParam::TypeElastic; t <= MatParam::TypeContact; ++t)
        typeWords << matParamNames[t];
    for (int r = 0; r < table.rowCount(); ++r) {
        const GvTreeItem* type = table.childItem(r, 0);
        if (!type || !table.item(r, 1) || !table.item(r, 2))
            return false;
        if (!typeWords.contains(type->getValue().toString()))
            return false;
    }
    return true;
}

} // namespace

// ---- requests ------------------------------------------------------------------

void GvMatMainWindow::sendRequest(GvSocketData& message)
{
    // The connection numbers the message while it sends it; a reply may
    // come in before the signal returns.
    inFlight = &message;
    inFlightAnswered = false;
    emit sig_sendData(&message);
    inFlight = nullptr;
    // Not sent (no owner, no connection): the number stays 0 and nothing
    // is awaited.
    if (message.getDataId() != 0 && !inFlightAnswered)
        pending.append({message.getCommand(), message.getDataId()});
}

bool GvMatMainWindow::takeReply(const GvSocketData& reply)
{
    const int id = reply.getDataId();
    if (id == 0)
        return false;
    if (inFlight && !inFlightAnswered && inFlight->getDataId() == id && inFlight->getCommand() == reply.getCommand()) {
        inFlightAnswered = true;
        return true;
    }
    for (qsizetype i = 0; i < pending.size(); ++i)
        if (pending.at(i).id == id && pending.at(i).command == reply.getCommand()) {
            pending.removeAt(i);
            return true;
        }
    return false;
}

void GvMatMainWindow::on_action_matToServer_triggered()
{
    if (workMats.count() == 0)
        return;
    DialogToServer dialog(nullptr);
    dialog.setMatCount(workMats.count());
    if (GvMsg::execModal(&dialog) != QDialog::Accepted)
        return;
    GvSocketData message;
    message.setCommand(GvSocketCommand::MatToServer);
    message.addString(dialog.getDescription());
    message.addArray(workMats.toByteArray_compressed());
    sendRequest(message);
}

void GvMatMainWindow::on_actionDownloadmat_triggered()
{
    ui->dockWidget_2->show();
}

void GvMatMainWindow::on_PushButtonServerMatOff_clicked()
{
    ui->dockWidget_2->hide();
}

void GvMatMainWindow::on_pushButtonListServerMat_clicked()
{
    GvSocketData message;
    message.setCommand(GvSocketCommand::MatAskTitle);
    message.addString(ui->lineEditKeyWord->text().trimmed());
    sendRequest(message);
}

void GvMatMainWindow::on_pushButtonDownloadMat_clicked()
{
    const int row = serverView->currentIndex().row();
    if (row < 0 || row > serverTitles.size() - 1)
        return;
    GvSocketData message;
    message.setCommand(GvSocketCommand::MatAskMats);
    message.addString(serverTitles.at(row));
    sendRequest(message);
}

// ---- replies -------------------------------------------------------------------

void GvMatMainWindow::slot_dataRecieved(GvSocketData* reply)
{
    if (!reply)
        return;
    const QString command = reply->getCommand();
    const bool table = command == GvSocketCommand::MatAskMats || command == GvSocketCommand::Msg;
    const bool ours = (command == GvSocketCommand::MatToServer || command == GvSocketCommand::MatAskTitle || table)
                      && takeReply(*reply);
    if (!ours) {
        // Everything else the connection receives belongs to other parts of
        // the program; a table nobody here asked for is not taken.
        if (table)
            GvMsg::msg(QStringLiteral("收到未请求的材料表,已忽略"));
        return;
    }
    if (command == GvSocketCommand::MatToServer)
        serverReplyBox(reply->getMsg());
    else if (command == GvSocketCommand::MatAskTitle) {
        serverTitles = reply->getVariant(0).toStringList();
        loadServerMatList();
    } else if (reply->getCode() != 0 && !reply->getMsg().isEmpty())
        serverReplyBox(reply->getMsg());   // a download the server could not serve
    else
        appendReceivedTable(reply->getArray(0));
}

void GvMatMainWindow::appendReceivedTable(const QByteArray& compressed)
{
    GvTreeModel received{QString()};
    if (!received.fromByteArray_Compressed(compressed) || !isMaterialTable(received)) {
        serverReplyBox(QStringLiteral("服务器发来的数据不是材料表,未添加"));
        return;
    }
    workMats.AddModel(&received);
    workMats.modified = true;
}

void GvMatMainWindow::loadServerMatList()
{
    serverModel->removeRows(0, serverModel->rowCount());
    for (const QString& title : serverTitles) {
        const QString bare = title.left(qMax<qsizetype>(0, title.size() - 4));   // without ".mtf"
        QList<QStandardItem*> row;
        for (const QString& part : bare.split(QStringLiteral("@@"), Qt::KeepEmptyParts, Qt::CaseSensitive))
            row << new GvTreeItem(part, 5, 0, false);
        serverModel->appendRow(row);
    }
}
