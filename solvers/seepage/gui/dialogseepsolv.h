#pragma once
// The non-modal dialog of a seepage run: the mesh load step to use, the
// end time and step count of an unsteady run (kept in the settings), start
// and stop, progress and the run's message lines.
#include "gvseep2dgui_export.h"

#include <QDialog>
#include <QPointer>

class GvSeepInterface;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTextBrowser;

class GVSEEP2DGUI_EXPORT DialogSeepSolv : public QDialog
{
    Q_OBJECT
public:
    DialogSeepSolv(QWidget* parent, GvSeepInterface* iface);
    ~DialogSeepSolv() override;

    // Opens a dialog for the interface with the mesh's largest load id as
    // the step to use (the run's step while it goes on), not modal; the
    // parent owns it. Closing it leaves a run going.
    static DialogSeepSolv* showFor(GvSeepInterface* iface, QWidget* parent);

    bool isRunning() const { return running; }

public slots:
    void setProgressValue(int v);
    void showInfo(QString line);
    void on_pushButtonExit_clicked();
    void on_pushButtonRun_clicked();
    void solvFinished();
    void meshInfo();
    void on_pushButtonStop_clicked();

private:
    void buildForm();
    bool refuseEmptyMesh();
    void warn(const QString& text);
    void started(int rc);

    QPointer<GvSeepInterface> iface;
    bool running = false;

    QTextBrowser* textBrowser = nullptr;
    QProgressBar* progressBar = nullptr;
    QLabel* label = nullptr;
    QLineEdit* lineEdit = nullptr;
    QFrame* line = nullptr;
    QLabel* label_2 = nullptr;
    QLineEdit* lineEdit_2 = nullptr;
    QLabel* label_3 = nullptr;
    QLineEdit* lineEdit_3 = nullptr;
    QPushButton* pushButtonRun = nullptr;
    QPushButton* pushButtonStop = nullptr;
    QPushButton* pushButtonExit = nullptr;
};
