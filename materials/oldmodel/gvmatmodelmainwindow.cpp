/*
 * Shows the earlier material table in a tree view and edits it: buttons append or delete
 * materials, a combo box narrows the view to one parameter group, and menu actions save and open
 * table files. The model holds all data; the filter merely hides rows in the view, so it has to be
 * applied again when a material is added. Commands on one material find it from the current cell
 * through currentRootModelIndex, whichever level that cell is on.
 */
#include "gvmatmodelmainwindow.h"

#include "gvhostpaths.h"
#include "gvitemdelegate.h"
#include "gvmaterialmodel.h"
#include "gvmatmodelmainwindowform.h"
#include "gvmsg.h"
#include "gvtreeitem.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

namespace {

// Serves both as the first combo entry and as the text by which showOnly recognises that nothing
// is to be hidden.
const QString allParameters = QStringLiteral("全部参数");

} // namespace

GvMatModelMainWindow::GvMatModelMainWindow(QWidget* parent)
    : QMainWindow(parent)
    , ui(std::make_unique<GvMatModelMainWindowForm>())
{
    // Creates the widgets, so it must come before any use of ui->treeView or ui->comboBox.
    ui->setupUi(this);
    treeView = ui->treeView;

    // The table lives as long as the window.
    model = new GvMaterialModel();
    model->setParent(this);

    delegate = new GvItemDelegate(this);
    treeView->setItemDelegate(delegate);
    QFont f = treeView->font();
    f.setPointSize(10);
    treeView->setFont(f);
    treeView->setUniformRowHeights(true);
    treeView->setSelectionBehavior(QAbstractItemView::SelectItems);
    treeView->setSelectionMode(QAbstractItemView::SingleSelection);
    treeView->setModel(model);
    treeView->expandAll();
    treeView->header()->setSectionsMovable(false);
    treeView->setColumnWidth(0, 300);
    treeView->setColumnWidth(1, 250);
    treeView->setColumnWidth(2, 250);

    // The entries after the first must equal the group texts in the model, because showOnly
    // compares them directly. Filling an empty combo box already selects its first entry, which
    // can run the index slot, so model and treeView have to be ready by now.
    ui->comboBox->addItems({allParameters, QStringLiteral("容重"), QStringLiteral("渗流场"), QStringLiteral("稳定计算"),
                            QStringLiteral("应力变形计算")});
    ui->comboBox->setCurrentIndex(0);
}

GvMatModelMainWindow::~GvMatModelMainWindow() = default;

// ---- filter and tree -----------------------------------------------------------

void GvMatModelMainWindow::on_comboBox_currentIndexChanged(int index)
{
    // An index of -1, for a combo box without a selection, yields an empty text, which showOnly
    // treats as no filter.
    on_comboBox_currentIndexChanged(ui->comboBox->itemText(index));
}

void GvMatModelMainWindow::on_comboBox_currentIndexChanged(const QString& text)
{
    showOnly(text);
}

void GvMatModelMainWindow::showOnly(const QString& category)
{
    // Hidden flags stay in the view until cleared, so everything is shown first. Otherwise going
    // from "容重" to "渗流场" would leave the seepage group hidden by the earlier choice.
    for (int r = 0; r < model->rowCount(); ++r) {
        const QModelIndex mat = model->index(r, 0);
        treeView->setRowHidden(r, QModelIndex(), false);
        for (int g = 0; g < model->rowCount(mat); ++g)
            treeView->setRowHidden(g, mat, false);
    }
    if (category.isEmpty() || category == allParameters)
        return;
    // Only the groups directly below a material are compared; subgroups such as "水上" follow their
    // parent. The material row itself stays visible even when no group matches, as for a beam
    // under "渗流场".
    for (int r = 0; r < model->rowCount(); ++r) {
        const QModelIndex mat = model->index(r, 0);
        for (int g = 0; g < model->rowCount(mat); ++g)
            if (model->index(g, 0, mat).data(GvTreeItem::ValueRole) != QVariant(category))
                treeView->setRowHidden(g, mat, true);
    }
}

QModelIndex GvMatModelMainWindow::currentRootModelIndex() const
{
    QModelIndex index = treeView->currentIndex();
    if (!index.isValid())
        return QModelIndex();
    while (index.parent().isValid())
        index = index.parent();
    // Groups hang below column 0, so a current cell in the name or colour column must be moved
    // there before its children can be reached.
    return index.siblingAtColumn(0);
}

void GvMatModelMainWindow::expandAllBelow(const QModelIndex& index)
{
    treeView->expand(index);
    // The recursion ends at items without children, where rowCount is 0.
    for (int r = 0; r < model->rowCount(index); ++r)
        expandAllBelow(model->index(r, 0, index));
}

void GvMatModelMainWindow::on_pushButtonExpan_clicked()
{
    const QModelIndex mat = currentRootModelIndex();
    if (mat.isValid())
        expandAllBelow(mat);
}

void GvMatModelMainWindow::on_pushButtonCollaps_clicked()
{
    const QModelIndex mat = currentRootModelIndex();
    // Folds the material row alone; its groups keep their own expanded state for the next time it
    // is opened.
    if (mat.isValid())
        treeView->collapse(mat);
}

void GvMatModelMainWindow::on_pushButton_expandAll_clicked()
{
    treeView->expandAll();
}

void GvMatModelMainWindow::on_pushButtonCollapseAll_clicked()
{
    treeView->collapseAll();
}

// ---- adding and removing -------------------------------------------------------

void GvMatModelMainWindow::addMaterial(int type)
{
    // Taken before the append, so numbering starts at 0: the first material is "材料0" in green, and
    // the thirteenth, "材料12", is green again.
    const int n = model->count();
    model->appendMaterial(type, QStringLiteral("材料%1").arg(n), GvMaterialModel::paletteColor(n));
    // New rows arrive visible, so the current filter is run again to cover the groups just added.
    showOnly(ui->comboBox->currentText());
    // The new material is the last row, since appendMaterial adds at the end.
    treeView->expand(model->index(model->count() - 1, 0));
}

void GvMatModelMainWindow::on_pushButton_elas_clicked()
{
    // The add buttons pass positions in GvMaterialModel::matTypeNames, here 0 for elastic and 3
    // for the beam button; they must follow any change to that list.
    addMaterial(0);
}

void GvMatModelMainWindow::on_pushButtonEb_clicked()
{
    addMaterial(1);
}

void GvMatModelMainWindow::on_pushButtonEv_clicked()
{
    addMaterial(2);
}

void GvMatModelMainWindow::on_pushButtonBeam_clicked()
{
    addMaterial(3);
}

void GvMatModelMainWindow::on_pushButtonDelete_clicked()
{
    const QModelIndex mat = currentRootModelIndex();
    // The index is top-level, so its row number applies to the table itself, and the groups below
    // go with the row.
    if (mat.isValid())
        model->removeRow(mat.row());
}

// ---- files ---------------------------------------------------------------------

QString GvMatModelMainWindow::askFileName(bool saving, const QString& caption)
{
    QFileDialog dialog(nullptr, caption, GvHostPaths::tempRoot(),
                       QStringLiteral("mat table file(*.mtf)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving must accept a name that does not exist yet, while opening insists on an existing
    // file.
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (GvMsg::execModal(&dialog) != QDialog::Accepted)
        return QString();
    // value(0) gives an empty string for an empty list, so callers need just the one isEmpty test
    // for both that and a cancelled dialog.
    return dialog.selectedFiles().value(0);
}

void GvMatModelMainWindow::on_actionSaveAs_triggered()
{
    const QString path = askFileName(true, QStringLiteral("输出为:"));
    if (!path.isEmpty())
        model->save(path);
}

void GvMatModelMainWindow::on_actionOpen_triggered()
{
    const QString path = askFileName(false, QStringLiteral("材料表文件"));
    if (path.isEmpty())
        return;
    model->open(path);
    treeView->viewport()->update();
}

void GvMatModelMainWindow::on_action_exit_triggered()
{
    close();
}
