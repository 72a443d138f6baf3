/*
 * Lets the user edit a list of texts as plain lines and splits the result again at separators.
 * loadData writes the commas that getData later cuts at, so the two must agree on that sign. The
 * button accepts the dialog, after which the item delegate reads the list.
 */
#include "dialogtextedit.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>

namespace {

QString tr_(const char* text)
{
    return QCoreApplication::translate("DialogTextEdit", text);
}

} // namespace

DialogTextEdit::DialogTextEdit(QWidget* parent)
    : QDialog(parent)
{
    resize(400, 421);
    auto* grid = new QGridLayout(this);
    textEdit = new QTextEdit(this);
    textEdit->setObjectName("textEdit");
    grid->addWidget(textEdit, 0, 0, 1, 2);
    grid->addItem(new QSpacerItem(296, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    pushButton = new QPushButton(this);
    pushButton->setObjectName("pushButton");
    grid->addWidget(pushButton, 1, 1);
    setWindowTitle(tr_("Dialog"));
    pushButton->setText(tr_("确定(&O)"));
    QMetaObject::connectSlotsByName(this);

    setWindowTitle(tr_("property"));
}

void DialogTextEdit::loadData(const QList<QVariant>& list)
{
    textEdit->clear();
    for (int i = 0; i < list.size(); ++i) {
        QString text = list.at(i).toString().remove('\n');
        // getData drops line breaks, so the comma alone keeps two texts apart: "a" and "b" are
        // shown as "a," and "b" and read back as two.
        if (i + 1 < list.size())
            text += ',';
        textEdit->append(text);
    }
}

QList<QVariant> DialogTextEdit::getData() const
{
    QString text = textEdit->toPlainText();
    // Without this return, splitting an empty text would give one empty part instead of none.
    if (text.trimmed().isEmpty())
        return {};
    text.remove(' ');
    text.replace(';', ',');
    text.replace(QString::fromUtf8("，"), ",");
    text.remove('\n');
    QList<QVariant> list;
    // Keeping empty parts preserves positions: "a; b,,c" gives "a", "b", "" and "c".
    for (const QString& part : text.split(',', Qt::KeepEmptyParts))
        list << QVariant(part);
    return list;
}

void DialogTextEdit::on_pushButton_clicked()
{
    accept();
}
