#pragma once
// Form of a beam section (height h, width b), opened by the cell editor for
// beam-section cells. It has no slots of its own.
#include "gvtreetable_export.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class GVTREETABLE_EXPORT DialogBeamSectionEdit : public QDialog
{
    Q_OBJECT
public:
    explicit DialogBeamSectionEdit(QWidget* parent = nullptr);

private:
    QLabel* label = nullptr;
    QLabel* label_2 = nullptr;
    QLineEdit* lineEdit = nullptr;
    QLabel* label_3 = nullptr;
    QLineEdit* lineEdit_2 = nullptr;
    QPushButton* pushButton = nullptr;
};
