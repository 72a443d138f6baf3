#pragma once
// The window of a run of the outside stress programs: edits the document's
// step table (increments, duration, displacement correction, seepage state
// per step), holds the consolidation option, runs the driver's sequence and
// shows its messages.
//
// A run keeps the window responsive (the driver processes events after
// every console line), so every command that changes the step table or
// starts a second run is held back until it ends. 退出 and closing the
// window stop a run: the running program is killed, no further one starts,
// and the window closes once the run has come back.
#include "gvfemgui_export.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class GvItemDelegate;
class GvSolverCrisp90;
class GvTreeModel;
class QStandardItem;
struct Crisp90FormUi;

class GVFEMGUI_EXPORT Crisp90Form : public QWidget
{
    Q_OBJECT
public:
    Crisp90Form(GvSolverCrisp90* driver, QWidget* parent = nullptr);
    ~Crisp90Form() override;

    // A form for the driver without parent, its messages connected,
    // application-modal and shown; it deletes itself when closed.
    static Crisp90Form* showFor(GvSolverCrisp90* driver);

    bool isRunning() const { return running; }
    // Stops the run going on and closes the window when it has come back;
    // closes at once when nothing runs.
    void stopAndClose();

public slots:
    void AddMsg(QString text);
    void on_pushButton_solvStart_clicked();
    void on_pushButton_2_clicked();
    void on_pushButton_AddStep_clicked();
    void on_pushButton_4_clicked();
    void on_pushButton_remove1row_clicked();
    void on_comboBox_TimeUnit_currentIndexChanged(int index);
    void slot_itemChanged(QStandardItem* item);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    void prepareTable();
    // Holds back (false) or releases the commands of the form.
    void setCommandsEnabled(bool enabled);
    void renameSteps();

    std::unique_ptr<Crisp90FormUi> ui;
    GvSolverCrisp90* driver = nullptr;
    GvTreeModel* steps = nullptr;
    GvItemDelegate* delegate = nullptr;
    QStringList corrections;
    QStringList seepStates;
    bool running = false;
    bool closeAfterRun = false;
};
