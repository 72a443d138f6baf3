/*
 * Builds a section form in its constructor: a picture at the left over four grid rows, two
 * captioned line edits beside it and one button under them. The widgets get their object names as
 * they are made, because the name-based slot lookup at the end works from those names.
 */
#include "dialogbeamsectionedit.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>

namespace {

// Without a matching translation the source text comes back unchanged, so the captions are never
// left blank.
QString tr_(const char* text)
{
    return QCoreApplication::translate("DialogBeamSectionEdit", text);
}

} // namespace

DialogBeamSectionEdit::DialogBeamSectionEdit(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("DialogBeamSectionEdit");
    resize(554, 339);
    auto* grid = new QGridLayout(this);

    label = new QLabel(this);
    label->setObjectName("label");
    label->setPixmap(QPixmap("../png/sectionRec.png"));   // relative to the working folder; none when missing
    grid->addWidget(label, 0, 0, 4, 1);
    // The expanding spacer takes up spare height in row 0 and so keeps the input rows together
    // below it.
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 2);

    label_2 = new QLabel(this);
    label_2->setObjectName("label_2");
    grid->addWidget(label_2, 1, 1);
    lineEdit = new QLineEdit(this);
    lineEdit->setObjectName("lineEdit");
    grid->addWidget(lineEdit, 1, 2);

    label_3 = new QLabel(this);
    label_3->setObjectName("label_3");
    grid->addWidget(label_3, 2, 1);
    lineEdit_2 = new QLineEdit(this);
    lineEdit_2->setObjectName("lineEdit_2");
    grid->addWidget(lineEdit_2, 2, 2);

    pushButton = new QPushButton(this);
    pushButton->setObjectName("pushButton");
    grid->addWidget(pushButton, 3, 1, 1, 2);

    setWindowTitle(tr_("Dialog"));
    label_2->setText(tr_("截面高度h="));
    label_3->setText(tr_("截面宽度b="));
    pushButton->setText(tr_("确定"));
    QMetaObject::connectSlotsByName(this);
}
