#pragma once
// A tiny frameless editor for one real number, opened where the user
// clicked a value: a spin box with an accept and a reject button. Return in
// the spin box accepts, Escape rejects. Run it with GvMsg::execModal.
#include "gvcad2d_export.h"

#include <QDialog>

class GvDoubleSpinBox;
class QGridLayout;
class QPushButton;

class GVCAD2D_EXPORT GvDoubleInputDialog : public QDialog
{
    Q_OBJECT

public:
    explicit GvDoubleInputDialog(QWidget* parent = nullptr);

    void setValue(double value);
    double value() const;

Q_SIGNALS:
    void valueChanged(double value);

public Q_SLOTS:
    void slot_spinKeyPressed(int key);

private:
    void setupUi();

    QGridLayout* gridLayout = nullptr;
    GvDoubleSpinBox* doubleSpinBox = nullptr;
    QPushButton* pushButton = nullptr;    // accept
    QPushButton* pushButton_2 = nullptr;  // reject
};
