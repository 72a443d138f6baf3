#pragma once
// The editor of a document's material table. It edits a working copy and
// writes it back into the document only on save; it adds, deletes and
// clears materials, filters the parameter groups by category, reads and
// writes material files, runs the material tools, appends preset
// materials and shares tables through the server.
//
// It holds no connection of its own: requests leave through sig_sendData,
// which the owner passes to its client connection, and the owner hands
// every received message to slot_dataRecieved. Only the replies to this
// editor's own requests are taken.
#include "gvmaterialeditor_export.h"
#include "gvmaterials.h"
#include "gvsocketdata.h"

#include <QMainWindow>
#include <QModelIndex>
#include <QStringList>

#include <memory>

class GvItemDelegate;
class GvMatMainWindowForm;
class GvTreeModel;
class QTreeView;

class GVMATERIALEDITOR_EXPORT GvMatMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Over the document's table (not owned; written only by save).
    explicit GvMatMainWindow(GvMaterials* document, QWidget* parent = nullptr);
    ~GvMatMainWindow() override;

signals:
    // A request for the server. The message lives on the sender's stack:
    // the receiver sends it before it returns.
    void sig_sendData(GvSocketData* message);

public slots:
    // Any message the owner's connection received; read during the call.
    void slot_dataRecieved(GvSocketData* reply);

protected:
    // Asks before unsaved edits are dropped; an accepted close ends the
    // window (disconnected, deleted by the event loop).
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_pushButton_elas_clicked();
    void on_pushButtonEb_clicked();
    void on_pushButtonEv_clicked();
    void on_pushButtonBeam_clicked();
    void on_pushButtonContact_clicked();
    void on_pushButtonDelete_clicked();
    void on_pushButtonSaveAndClose_clicked();
    void on_pushButton_expandAll_clicked();
    void on_pushButtonCollapseAll_clicked();
    void on_pushButtonExpan_clicked();
    void on_comboBox_currentIndexChanged(int index);

    void on_actionOpen_triggered();
    void on_action_save_triggered();
    void on_actionSaveAs_triggered();
    void on_action_saveExit_triggered();
    void on_action_Terravex7_0_triggered();
    void on_actionClear_triggered();
    void on_action_exit_triggered();

    void on_action_mu_triggered();
    void on_action_muTable_triggered();
    void on_actionCopyDry2Wet_triggered();

    void on_actionTailDam_triggered();
    void on_actionC25_triggered();
    void on_actionC30_triggered();
    void on_action_lib_baihetan_triggered();
    void on_action_lib_gsjiang_triggered();
    void on_action_lib_liyuan_triggered();
    void on_action_lib_longma_triggered();
    void on_action_lib_gangguo_triggered();
    void on_action_lib_liqingHNT_triggered();

    void on_action_matToServer_triggered();
    void on_actionDownloadmat_triggered();
    void on_pushButtonListServerMat_clicked();
    void on_pushButtonDownloadMat_clicked();
    void on_PushButtonServerMatOff_clicked();

private:
    // The filter's action for a category text.
    void on_comboBox_currentIndexChanged(const QString& text);

    // Shows the parameter groups of one category; "全部参数" or an empty
    // text shows them all. Materials are never hidden.
    void showOnly(const QString& category);
    void expandIndex(QModelIndex index);
    // The top-level row of the current cell; invalid without one.
    QModelIndex currentRootModelIndex() const;
    void setTreeView();

    void addMaterial(int type, const QString& namePattern);
    void afterConcrete();
    void save();
    // Yes/No question with No as default; true on Yes.
    bool confirm(const QString& question);
    // A file dialog run modally; the chosen path, or empty.
    QString askFileName(bool saving, const QString& caption, const QString& filter);

    // Sharing (gvmatmainwindow_server.cpp).
    void sendRequest(GvSocketData& message);
    // True when `reply` answers a request of this editor; the request is
    // then settled.
    bool takeReply(const GvSocketData& reply);
    void appendReceivedTable(const QByteArray& compressed);
    void loadServerMatList();

    QTreeView* matView = nullptr;
    GvItemDelegate* matDelegate = nullptr;
    GvMaterials* workMatsPtr = nullptr;
    GvMaterials workMats;
    GvMaterials* docMats = nullptr;
    std::unique_ptr<GvMatMainWindowForm> ui;
    GvTreeModel* serverModel = nullptr;
    QTreeView* serverView = nullptr;
    GvItemDelegate* serverDelegate = nullptr;
    QStringList serverTitles;

    // Requests sent and not answered yet, by command word and number; the
    // one being sent, whose number the connection sets during the send.
    struct Request
    {
        QString command;
        int id = 0;
    };
    QList<Request> pending;
    GvSocketData* inFlight = nullptr;
    bool inFlightAnswered = false;
    // Set once the user agreed to drop the edits.
    bool discardAgreed = false;
};
