/*
 * Builds the dialog's form in code, has Qt connect the buttons to their slots by object name, and
 * works directly on the table last given to setModel. The adding slots append a structure and then
 * open its row, while the delete slot climbs from the current cell to its top-level row and
 * removes that. Typed text passes through a cell delegate that checks it before the model sees it,
 * and a refusal returns to the dialog as a queued call. Until a table is bound, the slots that
 * change it do nothing.
 */
#include "dialoggatestreeview.h"

#include "gvglobal.h"
#include "gvitemdelegate.h"
#include "gvmsg.h"
#include "gvtreeitem.h"
#include "gvtreemodel.h"
#include "gvwngatestreemodel.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTreeView>

#include <cmath>

namespace {

constexpr int columnWidth = 160;   // pixels, every column

// A finite number, blanks around it allowed.
bool isNumber(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v);
}

// The shared cell editor, refusing what a structure table cannot use: text
// that is no number in a number cell (it would read as 0: a gate of no
// width, a drop of no height), and in the remark of a gate's rule row while
// that rule limits the discharge (the remark is then the limit, m3/s).
class GatesCellDelegate : public GvItemDelegate
{
public:
    GatesCellDelegate(DialogGatesTreeView* dialog) : GvItemDelegate(dialog), dialog(dialog) {}

    // A refusal returns before the base class is called, so the model is never written and the
    // cell keeps its old value. Editors that are not line edits go to the base class unchecked.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (edit && mustBeNumber(index) && !isNumber(edit->text())) {
            // The box waits for the editor to close: shown from here, it
            // would take the focus and commit the editor a second time.
            const QString name = index.siblingAtColumn(0).data(Qt::DisplayRole).toString();
            // The slot is looked up by name at run time: renaming showRefusal or changing its
            // argument would still compile, but no box would appear.
            QMetaObject::invokeMethod(dialog, "showRefusal", Qt::QueuedConnection,
                                      Q_ARG(QString, name + QStringLiteral("\"") + edit->text()
                                                         + QStringLiteral("\"不是数值,")));
            return;
        }
        GvItemDelegate::setModelData(editor, model, index);
    }

private:
    bool mustBeNumber(const QModelIndex& index) const
    {
        if (CellKind(index.data(GvTreeItem::KindRole).toInt()) == CellKind::Real)
            return true;
        auto* gates = dynamic_cast<GvWNGatesTreeModel*>(dialog->getModel());
        // Top-level rows have no valid parent, so a structure's own remark stays free text; below
        // them only column 2 can hold a limit.
        if (!gates || !index.parent().isValid() || index.column() != 2)
            return false;
        // The rule cell beside it holds the limiting rule.
        const QString rule = index.siblingAtColumn(1).data(GvTreeItem::ValueRole).toString();
        // Both tests are needed: the neighbour must be a choice cell, and its choice must be the
        // limiting rule. With that rule "five" is refused as a remark; under another rule "closed
        // at night" is accepted.
        return CellKind(index.siblingAtColumn(1).data(GvTreeItem::KindRole).toInt()) == CellKind::Choice
               && rule == gates->rules.value(GvWNGatesTreeModel::LimitedDischarge);
    }

    DialogGatesTreeView* dialog;
};

// The object name must match the slot on_NAME_clicked letter for letter, capitals included, as in
// PushButtonAddGate. A mismatch leaves the button without action.
QPushButton* button(QGridLayout* grid, QWidget* parent, const char* name, const QString& text, int row,
                    int column)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    grid->addWidget(b, row, column);
    return b;
}

} // namespace

DialogGatesTreeView::DialogGatesTreeView(QWidget* parent) : QDialog(parent)
{
    // Form.
    setObjectName(QStringLiteral("DialogGatesTreeView"));
    resize(728, 498);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    button(grid, this, "pushButtonExpan", QStringLiteral("展开"), 0, 3);
    button(grid, this, "pushButtonUp", QStringLiteral("收起"), 0, 4);
    button(grid, this, "PushButtonAddGate", QStringLiteral("水闸"), 1, 0)->setMinimumWidth(122);
    button(grid, this, "pushButtonAddWaterFall", QStringLiteral("跌水"), 2, 0);
    button(grid, this, "pushButton_3", QStringLiteral("提水泵站"), 3, 0);
    button(grid, this, "pushButton_4", QStringLiteral("桥墩"), 4, 0);
    button(grid, this, "pushButtonRemove", QStringLiteral("删除"), 7, 0);
    button(grid, this, "pushButtonOK", QStringLiteral("确定"), 8, 3);
    button(grid, this, "pushButton_2", QStringLiteral("退出"), 8, 4);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 5, 0);
    grid->addItem(new QSpacerItem(347, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 8, 0, 1, 3);
    treeView = new QTreeView(this);
    treeView->setObjectName(QStringLiteral("treeView"));
    // Rows 1 to 7 and columns 1 to 4: right of the structure buttons, between the expand and
    // collapse buttons in row 0 and the closing buttons in row 8.
    grid->addWidget(treeView, 1, 1, 7, 4);
    setWindowTitle(QStringLiteral("Dialog"));
    // Connects only children that already exist and bear their names, so it has to follow the
    // creation of the buttons.
    QMetaObject::connectSlotsByName(this);
    // This size replaces the 728 x 498 set above.
    resize(900, 500);
}

DialogGatesTreeView::~DialogGatesTreeView()
{
    // The tree is a child widget that the base class destroys after this body, so it is still
    // valid here and lets go of the table first.
    treeView->setModel(nullptr);
}

void DialogGatesTreeView::setModel(GvTreeModel* m)
{
    model = m;
    treeView->setItemDelegate(new GatesCellDelegate(this));
    QFont font = treeView->font();
    font.setPointSize(10);
    treeView->setFont(font);
    treeView->setUniformRowHeights(true);
    treeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    treeView->setModel(model);
    // A null table empties the view and leaves the window title as it was.
    if (!model)
        return;
    treeView->resizeColumnToContents(0);
    setWindowTitle(model->name);
    for (int c = 0; c < model->columnCount(); ++c)
        treeView->setColumnWidth(c, columnWidth);
}

void DialogGatesTreeView::on_pushButtonExpan_clicked()
{
    treeView->expandAll();
}

void DialogGatesTreeView::on_pushButtonUp_clicked()
{
    treeView->collapseAll();
    treeView->scrollToTop();
}

void DialogGatesTreeView::expandLast()
{
    // Relies on the adding calls appending at the end: with four structures, row 3 is opened.
    treeView->expand(model->index(model->rowCount() - 1, 0));
}

void DialogGatesTreeView::on_PushButtonAddGate_clicked()
{
    // The cast gives null both for no table and for a table of another kind, and the click then
    // does nothing.
    if (auto* gates = dynamic_cast<GvWNGatesTreeModel*>(model)) {
        gates->AddNewGate();
        expandLast();
    }
}

void DialogGatesTreeView::on_pushButtonAddWaterFall_clicked()
{
    if (auto* gates = dynamic_cast<GvWNGatesTreeModel*>(model)) {
        gates->AddNewWaterfall();
        expandLast();
    }
}

void DialogGatesTreeView::on_pushButton_3_clicked()
{
    if (auto* gates = dynamic_cast<GvWNGatesTreeModel*>(model)) {
        gates->AddNewStation();
        expandLast();
    }
}

void DialogGatesTreeView::on_pushButton_4_clicked() {}

// Starts from the current cell, not the selection. With the cursor on a parameter of the second
// structure, the climb ends at top-level row 1.
QModelIndex DialogGatesTreeView::currentRootModelIndex() const
{
    if (!model)
        return {};
    const GvTreeItem* cell = GvTreeItem::cast_from(model->itemFromIndex(treeView->currentIndex()));
    const GvTreeItem* root = cell ? cell->RootItem() : nullptr;
    return root ? root->index() : QModelIndex();
}

void DialogGatesTreeView::on_pushButtonRemove_clicked()
{
    // An empty table returns silently; the box asking for a row appears only when there is
    // something to delete.
    if (!model || model->rowCount() == 0)
        return;
    const QModelIndex root = currentRootModelIndex();
    if (!root.isValid()) {
        GvMsg::mbox(GvGlobal::AppName, QStringLiteral("需要先选择行,"));
        return;
    }
    model->removeRow(root.row());
    // Reached only after a removal, so the early returns leave the flag untouched.
    model->modified = true;
}

void DialogGatesTreeView::on_pushButtonOK_clicked()
{
    accept();
}

void DialogGatesTreeView::on_pushButton_2_clicked()
{
    reject();
}

void DialogGatesTreeView::showRefusal(const QString& text)
{
    GvMsg::mbox(GvGlobal::AppName, text);
}
