/*
 * Shows a flat name, value, name, value list as a two-column table and turns the edited table back
 * into such a list. The caller fills it with loadData, runs the dialog and reads getData; in
 * between, the table cells are the sole store of the data. A menu action appends further rows, and
 * the button closes the dialog with the accepted result that the item delegate tests before it
 * takes the data.
 */
#include "dialogmapeditor.h"

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableWidget>

namespace {

// The context string is part of the lookup key, so it has to match the one in the translation
// files; a text without a translation comes back as passed.
QString tr_(const char* text)
{
    return QCoreApplication::translate("DialogMapEditor", text);
}

QTableWidgetItem* makeCell(const QString& text, const QColor* background = nullptr)
{
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
    if (background)
        cell->setBackground(*background);
    return cell;
}

} // namespace

DialogMapEditor::DialogMapEditor(QWidget* parent)
    : QDialog(parent)
{
    // Form.
    resize(441, 428);
    auto* grid = new QGridLayout(this);
    tableWidget = new QTableWidget(this);
    tableWidget->setObjectName("tableWidget");
    grid->addWidget(tableWidget, 0, 0, 1, 2);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    pushButton_2 = new QPushButton(this);
    pushButton_2->setObjectName("pushButton_2");
    grid->addWidget(pushButton_2, 1, 1);
    setWindowTitle(tr_("Dialog"));
    pushButton_2->setText(tr_("确定(&O)"));
    // Connects on_pushButton_2_clicked by object name, so the button must exist and bear its name
    // by now.
    QMetaObject::connectSlotsByName(this);

    // Set-up.
    setWindowTitle(tr_("材料参数"));
    tableWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont font = tableWidget->font();
    font.setPointSize(10);
    tableWidget->setFont(font);
    tableWidget->setColumnCount(2);
    tableWidget->setColumnWidth(0, 130);
    tableWidget->setColumnWidth(1, 200);
    tableWidget->setHorizontalHeaderLabels({tr_("参数名称"), tr_("数值")});

    auto* menuBar = new QMenuBar(this);
    QMenu* menu = menuBar->addMenu(tr_("工具(&T)"));
    QAction* add = menu->addAction(tr_("添加用户参数"));
    connect(add, &QAction::triggered, this, &DialogMapEditor::ActionClicked);
    grid->setMenuBar(menuBar);
}

void DialogMapEditor::loadData(const QList<QVariant>& list)
{
    // Integer division drops an unpaired end: 5 elements give 2 rows, filled from elements 0 to 3.
    const int rows = int(list.size() / 2);
    const QColor nameGround(240, 240, 240);
    tableWidget->setRowCount(rows);
    for (int i = 0; i < rows; ++i) {
        tableWidget->setItem(i, 0, makeCell(list.at(2 * i).toString(), &nameGround));
        tableWidget->setItem(i, 1, makeCell(list.at(2 * i + 1).toString()));
    }
}

QList<QVariant> DialogMapEditor::getData() const
{
    QList<QVariant> list;
    for (int i = 0; i < tableWidget->rowCount(); ++i) {
        const QTableWidgetItem* nameCell = tableWidget->item(i, 0);
        const QTableWidgetItem* valueCell = tableWidget->item(i, 1);
        const QString name = nameCell ? nameCell->text() : QString();
        // Trimming serves this test alone; a name that is kept goes out with its spaces.
        if (name.trimmed().isEmpty())
            continue;
        const double value = valueCell ? valueCell->text().toDouble() : 0.0;   // 0 when no number
        list << QVariant(name) << QVariant(value);
    }
    return list;
}

void DialogMapEditor::ActionClicked()
{
    auto* action = qobject_cast<QAction*>(sender());
    // The action is recognised by its text, so this literal must match the one given to addAction
    // in the constructor.
    if (!action || action->text() != tr_("添加用户参数"))
        return;
    const int row = tableWidget->rowCount();
    const QColor userGround(255, 255, 240);
    tableWidget->setRowCount(row + 1);
    // With 2 rows present the new one has index 2 and is named "user3"; its blank value reads as 0
    // in getData.
    tableWidget->setItem(row, 0, makeCell(QString("user%0").arg(row + 1), &userGround));
    tableWidget->setItem(row, 1, makeCell(QString()));
}

void DialogMapEditor::on_pushButton_2_clicked()
{
    accept();
}
