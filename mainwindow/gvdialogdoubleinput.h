#pragma once
// A frameless editor for one value from 0 to 10000000 with an accept and a
// cancel button; every change of the value is reported at once.
#include "gvmainwindow_export.h"

#include <QDialog>

struct Ui_GvDialogDoubleInput;

class GVMAINWINDOW_EXPORT GvDialogDoubleInput : public QDialog
{
    Q_OBJECT

public:
    explicit GvDialogDoubleInput(QWidget* parent = nullptr);
    ~GvDialogDoubleInput() override;

Q_SIGNALS:
    void valueChanged(double value);

private Q_SLOTS:
    void on_pushButton_2_clicked();
    void on_pushButton_clicked();

private:
    Ui_GvDialogDoubleInput* ui;
};
