/*
 * Builds the one-line number editor and wires it up. setupUi() creates the widgets, so it has to
 * run before the constructor connects and configures them. Edits leave through valueChanged while
 * the dialog is open, and the buttons or the spin box's key reports close it.
 */
#include "gvdoubleinputdialog.h"

#include "gvdoublespinbox.h"

#include <QGridLayout>
#include <QIcon>
#include <QPushButton>

GvDoubleInputDialog::GvDoubleInputDialog(QWidget* parent) : QDialog(parent)
{
    setupUi();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    // Signal to signal: setValue() triggers it too when it changes the number, not only typing.
    connect(doubleSpinBox, &QDoubleSpinBox::valueChanged, this,
            &GvDoubleInputDialog::valueChanged);
    connect(doubleSpinBox, &GvDoubleSpinBox::keyPressed, this,
            &GvDoubleInputDialog::slot_spinKeyPressed);

    // The Qt defaults of 0 to 99.99 with two decimals would clamp or round most values passed to
    // setValue().
    doubleSpinBox->setRange(-1e20, 1e20);
    doubleSpinBox->setDecimals(12);
    doubleSpinBox->setSingleStep(0.1);

    pushButton->setIcon(QIcon("://png/ok.png"));
    pushButton_2->setIcon(QIcon("://png/x.png"));
    connect(pushButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(pushButton_2, &QPushButton::clicked, this, &QDialog::reject);
}

void GvDoubleInputDialog::setupUi()
{
    if (objectName().isEmpty())
        setObjectName("GvDialogDoubleInput");
    resize(167, 23);
    QSizePolicy dialogPolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    dialogPolicy.setHeightForWidth(sizePolicy().hasHeightForWidth());
    setSizePolicy(dialogPolicy);

    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName("gridLayout");
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(1, 0, 0, 0);

    doubleSpinBox = new GvDoubleSpinBox(this);
    doubleSpinBox->setObjectName("doubleSpinBox");
    doubleSpinBox->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    gridLayout->addWidget(doubleSpinBox, 0, 0);

    pushButton = new QPushButton(this);
    pushButton->setObjectName("pushButton");
    pushButton->setMaximumSize(20, 20);
    gridLayout->addWidget(pushButton, 0, 1);

    pushButton_2 = new QPushButton(this);
    pushButton_2->setObjectName("pushButton_2");
    pushButton_2->setMaximumSize(20, 20);
    gridLayout->addWidget(pushButton_2, 0, 2);

    // Matches only slots named on_object_signal, so slot_spinKeyPressed has to be connected by
    // hand in the constructor.
    QMetaObject::connectSlotsByName(this);
}

void GvDoubleInputDialog::setValue(double value)
{
    doubleSpinBox->setValue(value);
}

// Rejecting does not restore the earlier number, so check the dialog's result before using this.
double GvDoubleInputDialog::value() const
{
    return doubleSpinBox->value();
}

void GvDoubleInputDialog::slot_spinKeyPressed(int key)
{
    // The spin box has already processed the key, so typed text is part of value() before accept()
    // closes the dialog.
    if (key == Qt::Key_Return)
        accept();
    else if (key == Qt::Key_Escape)
        reject();
}
