/*
 * Builds a one-line value editor: a spin box followed by two small buttons. The form must be set
 * up first, because the constructor then connects to its widgets. Edits leave through valueChanged
 * as they happen; the buttons only end the dialog with accept or reject.
 */
#include "gvdialogdoubleinput.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QIcon>
#include <QPushButton>

struct Ui_GvDialogDoubleInput {
    QGridLayout* gridLayout;
    QDoubleSpinBox* doubleSpinBox;
    QPushButton* pushButton;    // accept
    QPushButton* pushButton_2;  // cancel

    void setupUi(QDialog* dialog)
    {
        dialog->setObjectName("GvDialogDoubleInput");
        dialog->resize(167, 23);
        dialog->setWindowTitle("Dialog");

        gridLayout = new QGridLayout(dialog);
        gridLayout->setObjectName("gridLayout");
        gridLayout->setSpacing(0);
        gridLayout->setContentsMargins(1, 0, 0, 0);

        doubleSpinBox = new QDoubleSpinBox(dialog);
        doubleSpinBox->setObjectName("doubleSpinBox");
        doubleSpinBox->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
        doubleSpinBox->setDecimals(2);
        doubleSpinBox->setRange(0, 10000000);
        doubleSpinBox->setSingleStep(0.1);
        gridLayout->addWidget(doubleSpinBox, 0, 0);

        pushButton = new QPushButton(dialog);
        pushButton->setObjectName("pushButton");
        pushButton->setMaximumSize(20, 20);
        pushButton->setFlat(false);
        gridLayout->addWidget(pushButton, 0, 1);

        pushButton_2 = new QPushButton(dialog);
        pushButton_2->setObjectName("pushButton_2");
        pushButton_2->setMaximumSize(20, 20);
        gridLayout->addWidget(pushButton_2, 0, 2);

        // Connects slots such as on_pushButton_clicked to the buttons by object name, so it must
        // run after the buttons exist and are named; renaming a button cuts it off from its slot.
        QMetaObject::connectSlotsByName(dialog);
    }
};

GvDialogDoubleInput::GvDialogDoubleInput(QWidget* parent)
    : QDialog(parent), ui(new Ui_GvDialogDoubleInput)
{
    ui->setupUi(this);
    ui->doubleSpinBox->setSingleStep(0.1);
    // Replaces all window flags, the dialog type included: with a parent, the editor becomes a
    // child widget inside it instead of a separate window.
    setWindowFlags(Qt::FramelessWindowHint);
    connect(ui->doubleSpinBox, &QDoubleSpinBox::valueChanged, this,
            &GvDialogDoubleInput::valueChanged);
    ui->pushButton->setIcon(QIcon(":/png/ok.png"));
    ui->pushButton_2->setIcon(QIcon(":/png/x.png"));
}

GvDialogDoubleInput::~GvDialogDoubleInput()
{
    // Frees the struct only; the widgets belong to the dialog.
    delete ui;
}

void GvDialogDoubleInput::on_pushButton_clicked()
{
    accept();
}

void GvDialogDoubleInput::on_pushButton_2_clicked()
{
    reject();
}
