/*
 * Builds a three-column table of materials (number, name on its colour, tick) from a flat list and
 * writes the ticks back to the caller's list on OK. The constructor creates the widgets by hand,
 * links the buttons to their slots by object name and then fills the model. The two select buttons
 * change check marks in the model alone, so the caller's list stays as it was until OK. Both
 * closing slots schedule deletion, so the dialog has to be created with new.
 */
#include "gvtabledialog_postmatselect.h"

#include "gvitemdelegate.h"
#include "gvtreeitem.h"
#include "gvtreemodel.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QTreeView>

namespace {

// Texts are looked up under this fixed context name, so translations filed under another context
// are not found.
QString tr_(const char* text)
{
    return QCoreApplication::translate("GvTableDialog_PostMatSelect", text);
}

const int CheckColumn = 2;

} // namespace

GvTableDialog_PostMatSelect::GvTableDialog_PostMatSelect(QList<QVariant> namesAndColours,
                                                         QList<bool>* selection, QWidget* parent)
    : QDialog(parent)
    , selection_(selection)
{
    // Form.
    setObjectName("GvTableDialog_PostMatSelect");
    resize(421, 480);
    auto* grid = new QGridLayout(this);
    grid->setObjectName("gridLayout");
    treeView = new QTreeView(this);
    treeView->setObjectName("treeView");
    grid->addWidget(treeView, 0, 0, 1, 3);
    pushButtonAll = new QPushButton(this);
    pushButtonAll->setObjectName("pushButtonAll");
    grid->addWidget(pushButtonAll, 1, 0);
    pushButtonAllNot = new QPushButton(this);
    pushButtonAllNot->setObjectName("pushButtonAllNot");
    grid->addWidget(pushButtonAllNot, 1, 1);
    buttonBox = new QDialogButtonBox(this);
    buttonBox->setObjectName("buttonBox");
    buttonBox->setMinimumHeight(50);
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    grid->addWidget(buttonBox, 4, 2);
    setWindowTitle(tr_("Dialog"));
    pushButtonAll->setText(tr_("全选"));
    pushButtonAllNot->setText(tr_("全不选"));
    // Slots run in connection order, so accept() comes before on_buttonBox_accepted, which is
    // connected by name below.
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Finds the on_ slots through the children's object names, so it must follow the setObjectName
    // calls, and a renamed child loses its slot.
    QMetaObject::connectSlotsByName(this);
    setWindowTitle(tr_("选择材料用于显示计算结果"));

    // Table: material number, name on its colour, tick.
    delegate_ = new GvItemDelegate(this);
    treeView->setItemDelegate(delegate_);
    model_ = new GvTreeModel(QString());
    model_->setParent(this);
    model_->setColumnCount(3);
    model_->setHorizontalHeaderLabels({"matId", tr_("材料名称"), tr_("选择")});
    // With six entries m is 3, and row 2 takes name 2 and colour 5.
    const int m = int(namesAndColours.size() / 2);
    for (int i = 0; i < m; ++i) {
        auto* id = new GvTreeItem(i, CellKind::WholeNumber, 0, false);
        auto* name = new GvTreeItem(namesAndColours.at(i), CellKind::Text, 0, true);
        GvTreeItem::setColorDecoration(name, namesAndColours.at(m + i).value<QColor>());
        const bool ticked = !selection_ || i >= selection_->size() || selection_->at(i);
        auto* tick = new GvTreeItem(ticked, CellKind::Check, 0, true);
        model_->appendRow({id, name, tick});
    }
    QFont font = treeView->font();
    font.setPointSize(10);
    treeView->setFont(font);
    treeView->setUniformRowHeights(true);
    treeView->setSelectionMode(QAbstractItemView::SingleSelection);
    treeView->setModel(model_);
    treeView->expandAll();
    treeView->resizeColumnToContents(0);
}

GvTableDialog_PostMatSelect::~GvTableDialog_PostMatSelect()
{
    // Detaches the view first, so it holds no model while the child objects are destroyed.
    treeView->setModel(nullptr);
}

void GvTableDialog_PostMatSelect::tickAll(bool ticked)
{
    for (int i = 0; i < model_->rowCount(); ++i)
        if (QStandardItem* tick = model_->item(i, CheckColumn))
            tick->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void GvTableDialog_PostMatSelect::on_pushButtonAll_clicked()
{
    tickAll(true);
}

void GvTableDialog_PostMatSelect::on_pushButtonAllNot_clicked()
{
    tickAll(false);
}

void GvTableDialog_PostMatSelect::on_buttonBox_accepted()
{
    // Only the entries the caller's list holds are written; it is not grown.
    if (selection_) {
        // With five rows and a list of two flags n is 2, so the ticks of rows 2 to 4 are not
        // written anywhere.
        const int n = qMin(model_->rowCount(), int(selection_->size()));
        for (int i = 0; i < n; ++i) {
            const QStandardItem* tick = model_->item(i, CheckColumn);
            (*selection_)[i] = tick && tick->checkState() == Qt::Checked;
        }
    }
    close();
    deleteLater();
}

void GvTableDialog_PostMatSelect::on_buttonBox_rejected()
{
    close();
    deleteLater();
}
