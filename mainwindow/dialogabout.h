#pragma once
// The about box: the program's name and version in the title, its feature
// list and the maker's contact lines; a fixed size.
#include "gvmainwindow_export.h"

#include <QDialog>

struct Ui_DialogAbout;

class GVMAINWINDOW_EXPORT DialogAbout : public QDialog
{
    Q_OBJECT

public:
    explicit DialogAbout(QWidget* parent = nullptr);
    ~DialogAbout() override;

private Q_SLOTS:
    void on_pushButton_clicked();

private:
    Ui_DialogAbout* ui;
};
