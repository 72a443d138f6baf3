/*
 * Edits one text and ends as accepted or rejected. setupUi has to run first in the constructor,
 * since the connections need the box and the buttons it creates. A key press goes through
 * GvTextBox, which lets the line edit handle it and then reports it to slot_spinKeyPressed, where
 * Return accepts and Escape rejects. The text lives in the box alone, so setText and setNumber
 * overwrite each other, and text and number read the same content.
 */
#include "gvtextinputdialog.h"

#include "gvtextbox.h"

#include <QGridLayout>
#include <QIcon>
#include <QPushButton>

GvTextInputDialog::GvTextInputDialog(QWidget* parent) : QDialog(parent)
{
    setupUi();
    setWindowFlags(Qt::FramelessWindowHint);

    connect(doubleSpinBox, &QLineEdit::textChanged, this, &GvTextInputDialog::textChanged);
    connect(doubleSpinBox, &GvTextBox::keyPressed, this, &GvTextInputDialog::slot_spinKeyPressed);

    pushButton->setIcon(QIcon("://png/ok.png"));
    pushButton_2->setIcon(QIcon("://png/x.png"));
    connect(pushButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(pushButton_2, &QPushButton::clicked, this, &QDialog::reject);
}

void GvTextInputDialog::setupUi()
{
    if (objectName().isEmpty())
        setObjectName("GvDialogDoubleInput");
    resize(167, 23);

    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName("gridLayout");
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(1, 0, 0, 0);

    doubleSpinBox = new GvTextBox(this);
    doubleSpinBox->setObjectName("doubleSpinBox");
    gridLayout->addWidget(doubleSpinBox, 0, 0);

    // Neither button is a default one: the dialog would press it for the
    // keypad's Enter, which must leave the editor open.
    pushButton = new QPushButton(this);
    pushButton->setObjectName("pushButton");
    pushButton->setMaximumSize(20, 20);
    pushButton->setAutoDefault(false);
    gridLayout->addWidget(pushButton, 0, 1);

    pushButton_2 = new QPushButton(this);
    pushButton_2->setObjectName("pushButton_2");
    pushButton_2->setMaximumSize(20, 20);
    pushButton_2->setAutoDefault(false);
    gridLayout->addWidget(pushButton_2, 0, 2);

    QMetaObject::connectSlotsByName(this);
}

void GvTextInputDialog::setTextFocus()
{
    doubleSpinBox->setFocus(Qt::OtherFocusReason);
}

void GvTextInputDialog::setText(const QString& text)
{
    doubleSpinBox->setText(text);
}

QString GvTextInputDialog::text() const
{
    return doubleSpinBox->text();
}

void GvTextInputDialog::setNumber(double value)
{
    // 1.23456789 is shown as 1.23457, so number then gives back the rounded value.
    doubleSpinBox->setText(QString::number(value, 'g', 6));
}

double GvTextInputDialog::number(bool* ok) const
{
    bool parsed = false;
    const double value = doubleSpinBox->text().toDouble(&parsed);
    if (ok)
        *ok = parsed;
    return parsed ? value : 0.0;
}

void GvTextInputDialog::slot_spinKeyPressed(int key)
{
    if (key == Qt::Key_Return)
        accept();
    else if (key == Qt::Key_Escape)
        reject();
}
