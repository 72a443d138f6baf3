#pragma once
// A tiny frameless editor for one text, opened where the user clicked a
// label: a line edit with an accept and a reject button. Return in the box
// accepts, Escape rejects; the keypad's Enter does neither. Run it with
// GvMsg::execModal.
#include "gvcad2d_export.h"

#include <QDialog>

class GvTextBox;
class QGridLayout;
class QPushButton;

class GVCAD2D_EXPORT GvTextInputDialog : public QDialog
{
    Q_OBJECT

public:
    explicit GvTextInputDialog(QWidget* parent = nullptr);

    void setTextFocus();
    void setText(const QString& text);
    QString text() const;
    // Shown with six significant digits.
    void setNumber(double value);
    // The text as a number; 0 when it is none (`ok`, when given, says which).
    double number(bool* ok = nullptr) const;

Q_SIGNALS:
    void textChanged(const QString& text);

public Q_SLOTS:
    void slot_spinKeyPressed(int key);

private:
    void setupUi();

    QGridLayout* gridLayout = nullptr;
    GvTextBox* doubleSpinBox = nullptr;   // the form's name for the box
    QPushButton* pushButton = nullptr;    // accept
    QPushButton* pushButton_2 = nullptr;  // reject
};
