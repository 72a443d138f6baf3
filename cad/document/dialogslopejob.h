#pragma once
// The slope job list: the conditions of a new job are chosen in a row of
// boxes and added to a table of jobs, which can be renamed, reordered and
// deleted. The dialog works on copies of the document's job records; the
// caller takes them (getJobs) when the dialog is accepted.
//
// A job record is a property sheet of eleven entries under fixed captions
// (jobCaptions), in that order; readers look values up by caption.
#include "gvcad2d_export.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class PropertyData;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class GVCAD2D_EXPORT DialogSlopeJob : public QDialog
{
    Q_OBJECT

public:
    explicit DialogSlopeJob(QWidget* parent = nullptr);
    ~DialogSlopeJob() override;

    // The captions of a job record, in record order.
    static const QStringList& jobCaptions();
    // Completes a job of an older file: the missing slide directions, rain
    // line and pore pressure are added, and the entries are put in record
    // order (others after them).
    static void upgradeJob(PropertyData* job);

    // Fills the choices and the table's header.
    void setJobItems(QStringList waterLines, QStringList seepageStates, QStringList rainLines,
                     QStringList stressStates);
    // Copies of the jobs, upgraded, become the dialog's list.
    void SetJobs(QList<PropertyData*> jobs);
    // The dialog's records. They are the dialog's (freed with it) until a
    // caller takes them over by giving them another parent or none.
    QList<PropertyData*> getJobs();

private Q_SLOTS:
    void on_comboBox_GK_currentIndexChanged(int);
    void on_comboBox_Drain_currentIndexChanged(int);
    void on_comboBox_u_currentIndexChanged(int);
    void on_pushButton_addJob_clicked();
    void on_pushButton_deleteJob_clicked();
    void on_pushButton_jobup_clicked();
    void on_pushButton_jobdown_clicked();
    void on_tableWidget_cellChanged(int row, int column);
    void on_tableWidget_cellDoubleClicked(int row, int column);
    void on_pushButton_OK_clicked();
    void on_pushButton_cancel_clicked();

private:
    void setupForm();
    void applyEnabling();
    void loadJobs();
    // Frees the records still the dialog's and empties the list.
    void dropJobs();
    // Row of the first (scanning up: last) selected name cell in [from, to].
    int selectedRow(int from, int to, bool upwards) const;
    void swapJobs(int a, int b);

    QList<PropertyData*> jobs;

    QLabel* label_3 = nullptr;
    QLabel* label_u = nullptr;
    QComboBox* comboBox_GK = nullptr;
    QComboBox* comboBox_Drain = nullptr;
    QComboBox* comboBox_u = nullptr;
    QComboBox* comboBox_JQLine = nullptr;
    QComboBox* comboBox_4 = nullptr;
    QComboBox* comboBox_5 = nullptr;
    QComboBox* comboBoxRain = nullptr;
    QLineEdit* lineEdit = nullptr;
    QTableWidget* tableWidget = nullptr;
    QPushButton* pushButton_deleteJob = nullptr;
};
