/*
 * Edits a table, given and returned as bytes, in a tree view over a model that the dialog owns.
 * loadData decodes the bytes into the model and attaches the view; the row buttons then change the
 * model directly, and getData encodes whatever it holds at that moment. Giving up therefore undoes
 * nothing in the model: the caller has to ask isAccepted first and leave getData alone when it
 * says no.
 */
#include "gvtableeditordialog.h"

#include "gvglobal.h"
#include "gvitemdelegate.h"
#include "gvmsg.h"
#include "gvtreeitem.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QTreeView>

namespace {

QString tr_(const char* text)
{
    return QCoreApplication::translate("GvTableEditorDialog", text);
}

QPushButton* button(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    return b;
}

} // namespace

GvTableEditorDialog::GvTableEditorDialog()
    : QDialog(nullptr)
{
    resize(640, 471);
    auto* grid = new QGridLayout(this);
    pushButton_AddRow = button(this, "pushButton_AddRow");
    pushButton_AddRow->setMinimumWidth(100);
    grid->addWidget(pushButton_AddRow, 0, 0);
    pushButton_deleteRow = button(this, "pushButton_deleteRow");
    pushButton_deleteRow->setMinimumWidth(100);
    grid->addWidget(pushButton_deleteRow, 0, 1);
    grid->addItem(new QSpacerItem(408, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2, 1, 3);
    pushButton_InputTextFile = button(this, "pushButton_InputTextFile");
    grid->addWidget(pushButton_InputTextFile, 0, 5);
    treeView = new QTreeView(this);
    treeView->setObjectName("treeView");
    grid->addWidget(treeView, 1, 0, 1, 6);
    grid->addItem(new QSpacerItem(315, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 0, 1, 3);
    pushButton_GiveUP = button(this, "pushButton_GiveUP");
    grid->addWidget(pushButton_GiveUP, 2, 3);
    pushButton_OK = button(this, "pushButton_OK");
    grid->addWidget(pushButton_OK, 2, 5);
    label = new QLabel(this);
    label->setObjectName("label");
    grid->addWidget(label, 3, 0, 1, 5);

    setWindowTitle(tr_("Dialog"));
    pushButton_AddRow->setText(tr_("添加行"));
    pushButton_deleteRow->setText(tr_("删除行"));
    pushButton_InputTextFile->setText(tr_("从文本文件导入"));
    pushButton_GiveUP->setText(tr_("放弃"));
    pushButton_OK->setText(tr_("确定"));
    // The object names given by button() link the clicks to the on_..._clicked slots, so a button
    // and its slot must be renamed together, and this call has to follow their creation.
    QMetaObject::connectSlotsByName(this);
}

GvTableEditorDialog::~GvTableEditorDialog()
{
    treeView->setModel(nullptr);   // the model is a member, gone before the children
}

void GvTableEditorDialog::loadData(const QByteArray& bytes)
{
    model_.fromByteArray(bytes);
    setWindowTitle(model_.name);
    label->setText(model_.note);

    // The view does not take ownership of a delegate; the dialog deletes it as its parent.
    treeView->setItemDelegate(new GvItemDelegate(this));
    QFont font = treeView->font();
    font.setPointSize(10);
    treeView->setFont(font);
    treeView->setAlternatingRowColors(true);
    treeView->setUniformRowHeights(true);
    treeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    treeView->setModel(&model_);
    treeView->collapseAll();
    treeView->header()->setSectionsMovable(false);
    // The columns come from the attached model, so their widths can be set only after setModel.
    for (int c = 0; c < model_.columnCount(); ++c)
        treeView->setColumnWidth(c, 110);
}

QByteArray GvTableEditorDialog::getData() const
{
    return model_.toByteArray();
}

void GvTableEditorDialog::on_pushButton_OK_clicked()
{
    // Set before close(), because hiding the dialog makes the item delegate commit at once and
    // read isAccepted(). close() does not give a dialog the Accepted result, hence the separate
    // flag.
    accepted_ = true;
    close();
}

void GvTableEditorDialog::on_pushButton_GiveUP_clicked()
{
    accepted_ = false;
    close();
}

void GvTableEditorDialog::on_pushButton_AddRow_clicked()
{
    model_.AddRow();
}

void GvTableEditorDialog::on_pushButton_deleteRow_clicked()
{
    // 1. Nothing to delete.
    if (model_.rowCount() == 0)
        return;
    // 2. The top-level row of the current cell.
    QStandardItem* current = model_.itemFromIndex(treeView->currentIndex());
    // Without a current cell there is no item and root stays null. The current cell may be nested,
    // so the row to delete is taken from its root item.
    GvTreeItem* root = current ? GvTreeItem::cast_from(current)->RootItem() : nullptr;
    if (!root) {
        QMessageBox box(QMessageBox::Information, GvGlobal::AppName, tr_("需要先选择断面,"),
                        QMessageBox::Ok);
        GvMsg::execModal(&box);
        return;
    }
    // 3. Remove it and number the rows again from 1.
    model_.removeRow(root->row());
    model_.modified = true;
    model_.sortIndex(1);
}
