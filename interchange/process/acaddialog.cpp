/*
 * Builds a layer selection dialog in code and hands the user's choice back through getters. The
 * caller fills the list with setLayers, runs the dialog and, once it is accepted, reads
 * checkedLayers, textWanted and selectionOnly. Both import buttons accept and differ only in the
 * flag they store; cancel rejects and leaves that flag alone.
 */
#include "acaddialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>

AcadDialog::AcadDialog(QWidget* parent) : QDialog(parent)
{
    resize(353, 251);
    setWindowTitle(QStringLiteral("Dialog"));
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));

    auto* label = new QLabel(QStringLiteral("图层筛选:"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setMaximumHeight(30);
    grid->addWidget(label, 0, 0, 1, 1);
    // Covers rows 0 and 1 of the right column and takes the spare height, which keeps the check
    // box and buttons at the bottom.
    grid->addItem(new QSpacerItem(20, 208, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1, 2, 1);

    list = new QListWidget(this);
    list->setObjectName(QStringLiteral("listWidget"));
    grid->addWidget(list, 1, 0, 5, 1);

    noText = new QCheckBox(QStringLiteral("忽略文字"), this);
    noText->setObjectName(QStringLiteral("checkBox"));
    grid->addWidget(noText, 2, 1, 1, 1);

    auto* all = new QPushButton(QStringLiteral("导入全部(&O)"), this);
    all->setObjectName(QStringLiteral("pushButton"));
    all->setMinimumSize(100, 30);
    grid->addWidget(all, 3, 1, 1, 1);
    auto* selected = new QPushButton(QStringLiteral("导入选择集"), this);
    selected->setObjectName(QStringLiteral("pushButton_3"));
    selected->setMinimumHeight(30);
    grid->addWidget(selected, 4, 1, 1, 1);
    auto* cancel = new QPushButton(QStringLiteral("取消(&X)"), this);
    cancel->setObjectName(QStringLiteral("pushButton_2"));
    grid->addWidget(cancel, 5, 1, 1, 1);

    // Finds the slots by child object name (on_pushButton_3_clicked for "pushButton_3"), so it
    // must run after the children are named, and a renamed button needs its slot renamed too.
    QMetaObject::connectSlotsByName(this);
}

void AcadDialog::setLayers(const QStringList& names)
{
    list->clear();
    list->setSelectionMode(QAbstractItemView::NoSelection);
    for (const QString& name : names) {
        if (name.trimmed().isEmpty())
            continue;
        // Passing the list as parent appends the item and makes the list its owner, so the next
        // clear() deletes it.
        auto* item = new QListWidgetItem(name, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

QStringList AcadDialog::checkedLayers() const
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked)
            names << list->item(i)->text();
    }
    return names;
}

bool AcadDialog::textWanted() const
{
    return !noText->isChecked();
}

void AcadDialog::on_pushButton_clicked()
{
    selection = false;
    accept();
}

void AcadDialog::on_pushButton_2_clicked()
{
    reject();
}

void AcadDialog::on_pushButton_3_clicked()
{
    selection = true;
    accept();
}
