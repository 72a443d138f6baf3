#pragma once
// The solve dialog of a water-network document: the job table, the number
// of elements the reaches are divided into, and the run with its messages.
// The run goes on a worker thread over a copy of the data base, with
// progress and a stop button; the document keeps its results, and the
// data base they belong to, until a run completes.
#include "gvwaternetdriver_export.h"

#include <QDialog>
#include <QModelIndex>
#include <QPointer>

#include <memory>

class GvItemDelegate;
class GvWNCad;
class GvWNJobModel;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTextBrowser;
class QTreeView;

class GVWATERNETDRIVER_EXPORT GvWNJobDialog : public QDialog
{
    Q_OBJECT
public:
    explicit GvWNJobDialog(QWidget* parent = nullptr);
    ~GvWNJobDialog() override;   // stops a run that goes on

    // Binds the document: its job table is shown, the element count of
    // the table's first extra value in the field.
    void setCad(GvWNCad* cad);
    int checkJobModel() { return 0; }
    bool isRunning() const { return bool(run); }

signals:
    // A run ended with the solver's result code (GvWNSolver::Result); with
    // 0 the document holds its results.
    void sig_runEnded(int result);

public slots:
    void slot_msg(QString m);
    void on_pushButton_addStep_clicked();
    void on_pushButtonRemoveStep_clicked();
    void on_pushButtonClose_clicked();
    // Rebuilds the network from the drawing, checks it and starts the run.
    void on_pushButtonSolv_clicked();
    // Stops the run after its current iteration; the old results stay.
    void on_pushButtonStop_clicked();
    // The box that says why an entry was not taken.
    void showRefusal(const QString& text);

protected:
    // Closing during a run stops it first (the old results stay).
    void closeEvent(QCloseEvent* event) override;

private:
    struct Run;

    void buildForm();
    void setModel(GvWNJobModel* m);
    QModelIndex currentRootModelIndex() const;
    void setRunning(bool running);
    void runEnded(int serial);
    void stopAndWait();

    QPointer<GvWNCad> cad;
    GvWNJobModel* jobs = nullptr;
    GvItemDelegate* delegate = nullptr;
    std::unique_ptr<Run> run;
    int runSerial = 0;

    QPushButton* pushButton_addStep = nullptr;
    QPushButton* pushButtonRemoveStep = nullptr;
    QTreeView* treeView = nullptr;
    QLabel* label = nullptr;
    QLineEdit* lineEdit = nullptr;
    QPushButton* pushButtonSolv = nullptr;
    QPushButton* pushButtonClose = nullptr;
    QProgressBar* progressBar = nullptr;
    QPushButton* pushButtonStop = nullptr;
    QTextBrowser* textBrowser = nullptr;
};
