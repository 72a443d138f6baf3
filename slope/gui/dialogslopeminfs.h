#pragma once
// The modal dialog of the critical-surface search: checks the model, runs
// the search on a worker thread, shows its messages and progress, lets the
// user abandon it, and at its end draws the found surfaces into the
// document and writes the safety-factor summary.
#include "gvslopestabilitygui_export.h"

#include <QDialog>

class GvSlope;
class QCheckBox;
class QProgressBar;
class QPushButton;
class QTextBrowser;
class slopeSolverThread;

class GVSLOPESTABILITYGUI_EXPORT DialogSlopeMinFs : public QDialog
{
    Q_OBJECT
public:
    DialogSlopeMinFs(QWidget* parent, GvSlope* slope, int mode);
    ~DialogSlopeMinFs() override;

    // The clock of the elapsed-time line, milliseconds; null restores the
    // system clock. Returns the clock it replaces.
    using Clock = qint64 (*)();
    static Clock setClock(Clock clock);

public slots:
    void showInfo(QString text);
    void setProgressValue(int v);
    void solvFinished();
    void on_pushButtonClose_clicked();
    void on_pushButtonStart_clicked();
    void on_pushButton_stop_clicked();

private:
    void buildForm();
    // Writes the summary file; false when it could not be opened.
    bool writeSummary(const QString& path);

    QTextBrowser* textBrowser = nullptr;
    QProgressBar* progressBar = nullptr;
    QPushButton* pushButton_stop = nullptr;
    QCheckBox* checkBoxShowBarLine = nullptr;
    QCheckBox* checkBoxSimpleTitle = nullptr;
    QPushButton* pushButtonStart = nullptr;
    QPushButton* pushButtonClose = nullptr;

    slopeSolverThread* worker = nullptr;   // owned; until its end is handled
    bool running = false;
    int mode = 0;
    GvSlope* slope = nullptr;              // not owned
    qint64 startTime = 0;                  // of the last Start, clock milliseconds
};
