#pragma once
// The modal dialog of the stability checks: the strength of the sliding
// base and the horizontal seismic acceleration (kept in the settings group
// "stable"), the solve on the window's document with the summary rows
// shown, and the report button that accepts the dialog once a solve has
// succeeded; the window then sends reportLines() to the report program.
#include "gvstablegui_export.h"
#include "vhdata.h"

#include <QDialog>
#include <QStringList>

class GvCAD2dApp;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

class GVSTABLEGUI_EXPORT DialogSTSolver : public QDialog
{
    Q_OBJECT
public:
    // The document is not owned; the window passes no parent.
    explicit DialogSTSolver(GvCAD2dApp* document, QWidget* parent = nullptr);
    ~DialogSTSolver() override;

    // The report script of the last successful solve.
    const QStringList& reportLines() const { return report; }
    // The record of the last solve.
    const VhData& solvedData() const { return data; }

public slots:
    void on_pushButton_2_clicked();   // 退出: reject
    void on_pushButton_3_clicked();   // 求解
    void on_pushButton_clicked();     // 生成计算报告: accept
    void on_checkBox_clicked(bool checked);

private:
    void buildForm();
    void restoreSettings();
    void showLine(const QString& text);
    // The base strength from the fields: false, with the reason in the
    // pane, when a value cannot be a strength.
    bool readStrength(double* cohesion, double* friction);

    GvCAD2dApp* document = nullptr;
    VhData data;
    QStringList report;

    QLabel* label_3 = nullptr;
    QLineEdit* lineEdit = nullptr;     // seismic acceleration (g)
    QLineEdit* lineEdit_2 = nullptr;   // cohesion (kPa)
    QLineEdit* lineEdit_3 = nullptr;   // friction coefficient, or angle in degrees
    QCheckBox* checkBox = nullptr;     // 用摩擦角
    QTextEdit* textEdit = nullptr;
    QPushButton* pushButton = nullptr;    // report
    QPushButton* pushButton_2 = nullptr;  // exit
    QPushButton* pushButton_3 = nullptr;  // solve
};
