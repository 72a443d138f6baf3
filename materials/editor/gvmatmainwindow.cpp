/*
 * Lets the user edit a private copy of the document's material table, which reaches the document
 * only through save(). The constructor fills the copy from the document's byte array and makes it
 * the model of the material tree, so the slots change the table and the tree follows. The category
 * filter lives in the view as hidden rows and has to be applied again when rows are added. The
 * modified flag links editing, saving and closing: it decides whether closing asks first. Closing
 * also schedules the window's deletion, so the window must live on the heap.
 */
#include "gvmatmainwindow.h"

#include "dialogtoserver.h"
#include "gvglobal.h"
#include "gvhostpaths.h"
#include "gvitemdelegate.h"
#include "gvmatinformation.h"
#include "gvmatlibs.h"
#include "gvmatmainwindowform.h"
#include "gvmatparamnames.h"
#include "gvmattools.h"
#include "gvmsg.h"
#include "gvtreeitem.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>

namespace {

const QString& word(MatParam::Index i)
{
    return matParamNames[i];
}

// The same colour, whatever colour model it was made in.
bool sameColours(const QList<QColor>& a, const QList<QColor>& b)
{
    if (a.size() != b.size())
        return false;
    // Position counts: the same two colours in swapped order are a difference. QColor's own
    // comparison also looks at the colour model, which is why rgba() is compared.
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.at(i).rgba() != b.at(i).rgba())
            return false;
    return true;
}

} // namespace

// workMatsPtr is declared before workMats and so gets its address before that table is
// constructed; this holds because the address is only stored here.
GvMatMainWindow::GvMatMainWindow(GvMaterials* document, QWidget* parent)
    : QMainWindow(parent)
    , workMatsPtr(&workMats)
    , ui(std::make_unique<GvMatMainWindowForm>())
{
    // 1. The form over the empty working table.
    ui->setupUi(this);
    // setTreeView and the slots work through these two pointers, so they are set before anything
    // else touches the trees.
    matView = ui->treeView;
    serverView = ui->treeView_2;

    // 2. The working copy of the document's table, unmodified.
    docMats = document;
    workMats.clearItems();
    // A null document is allowed: the table then starts empty and save() does nothing.
    if (docMats)
        workMats.fromByteArray(docMats->toByteArray());
    // Loading is not an edit. Cleared after the load, so that closing an untouched editor asks no
    // question.
    workMats.modified = false;

    // 3. The server list and both trees.
    serverModel = new GvTreeModel(QString());
    // A view does not own its model, so the window becomes the parent and deletes it.
    serverModel->setParent(this);
    setTreeView();

    // 4. Title.
    setWindowTitle(QStringLiteral("材料表"));

    // 5. Category filter of the two main products.
    const QString app = GvGlobal::AppName;
    if (app == ProductTerravex || app == ProductVarnholt) {
        // showOnly compares these texts with the values of the group rows, so they must be the
        // same words as in the table.
        ui->comboBox->addItems({word(MatParam::GroupAll), word(MatParam::GroupUnitWeight), word(MatParam::GroupSeep),
                                word(MatParam::GroupSlope), word(MatParam::GroupStress)});
        ui->comboBox->setCurrentIndex(0);
    }

    // 6. Docks: the server list stays hidden until asked for.
    ui->dockWidget->setWindowTitle(QString());
    ui->dockWidget_2->setWindowTitle(QStringLiteral("服务器材料表"));
    ui->dockWidget_2->hide();

    // 7-9. What the other programs may not add or use.
    if (app != ProductTerravex) {
        ui->pushButtonEb->setEnabled(false);
        ui->pushButtonEv->setEnabled(false);
        ui->pushButtonBeam->setEnabled(false);
    }
    // Taken together: Terravex keeps every button, Varnholt and Loamtrace lose the three above
    // entirely, and any other program still shows them greyed out. The contact button is left to
    // Terravex alone.
    if (app == ProductVarnholt || app == ProductLoamtrace) {
        ui->pushButtonEb->hide();
        ui->pushButtonEv->hide();
        ui->pushButtonBeam->hide();
        ui->pushButton_elas->setText(QStringLiteral("弹性材料"));
        ui->menubar->removeAction(ui->menu_MatLib->menuAction());
        ui->menubar->removeAction(ui->menu_Tools->menuAction());
    }
    if (app != ProductTerravex)
        ui->pushButtonContact->hide();

    // 10. Upload categories.
    DialogToServer::resetShareCategories();
}

GvMatMainWindow::~GvMatMainWindow()
{
    // The views go with the base class, after the working table.
    matView->setModel(nullptr);
}

void GvMatMainWindow::setTreeView()
{
    matDelegate = new GvItemDelegate(this);
    matView->setItemDelegate(matDelegate);
    QFont f = matView->font();
    f.setPointSize(10);
    matView->setFont(f);
    matView->setUniformRowHeights(true);
    matView->setSelectionBehavior(QAbstractItemView::SelectItems);
    matView->setSelectionMode(QAbstractItemView::SingleSelection);
    // The model comes before the column widths, because the header has no sections to size without
    // one.
    matView->setModel(workMatsPtr);
    matView->collapseAll();
    matView->header()->setSectionsMovable(false);
    matView->setColumnWidth(0, 300);
    matView->setColumnWidth(1, 250);
    matView->setColumnWidth(2, 250);

    // loadServerMatList fills these columns from the left with the "@@" parts of a title; the
    // description made by the upload dialog supplies the first four.
    serverModel->setColumnCount(6);
    serverModel->setHorizontalHeaderLabels({QStringLiteral("类型"), QStringLiteral("项数"), QStringLiteral("关键字"),
                                            QStringLiteral("来源"), QStringLiteral("IP"), QStringLiteral("日期")});
    serverDelegate = new GvItemDelegate(this);
    serverView->setItemDelegate(serverDelegate);
    QFont g = serverView->font();
    g.setPointSize(10);
    serverView->setFont(g);
    serverView->setUniformRowHeights(true);
    serverView->setSelectionBehavior(QAbstractItemView::SelectRows);
    serverView->setModel(serverModel);
    serverView->expandAll();
    serverView->header()->setSectionsMovable(false);
    // One width per server column: this array, the loop bound and the column count set above must
    // change together.
    const int widths[] = {120, 40, 250, 200, 200, 200};
    for (int c = 0; c < 6; ++c)
        serverView->setColumnWidth(c, widths[c]);
}

// ---- closing -------------------------------------------------------------------

void GvMatMainWindow::closeEvent(QCloseEvent* event)
{
    // Any way of closing drops the working copy: ask first when it holds
    // edits that were not saved.
    if (workMats.modified && !discardAgreed && !confirm(QStringLiteral("真要放弃吗?"))) {
        event->ignore();
        return;
    }
    // Cuts the connections that start at this window, including those to its destroyed() signal.
    // Connections that end here, such as those to slot_dataRecieved, last until the object is
    // deleted.
    QObject::disconnect(this, nullptr, nullptr, nullptr);
    // Deletion waits for the event loop, so a slot that called close() can still use its members
    // after the call returns.
    deleteLater();
    event->accept();
}

void GvMatMainWindow::on_action_exit_triggered()
{
    if (workMats.modified && !confirm(QStringLiteral("真要放弃吗?")))
        return;
    // The question has been answered here, so closeEvent must not put it a second time.
    discardAgreed = true;
    // If the window stays open after all, the consent is withdrawn and the next attempt to close
    // asks again.
    if (!close())
        discardAgreed = false;
}

bool GvMatMainWindow::confirm(const QString& question)
{
    QMessageBox box;
    box.setWindowTitle(QStringLiteral("材料表"));
    box.setInformativeText(question);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    // Only an explicit Yes counts; Escape or closing the box gives No.
    return GvMsg::execModal(&box) == QMessageBox::Yes;
}

QString GvMatMainWindow::askFileName(bool saving, const QString& caption, const QString& filter)
{
    QFileDialog dialog(nullptr, caption, GvHostPaths::tempRoot(), filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving may name a file that does not exist yet, while opening requires one that does.
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (GvMsg::execModal(&dialog) != QDialog::Accepted)
        return QString();
    // value(0) yields an empty string for an empty list, which callers treat like a cancelled
    // dialog.
    return dialog.selectedFiles().value(0);
}

// ---- category filter and tree --------------------------------------------------

void GvMatMainWindow::on_comboBox_currentIndexChanged(int index)
{
    // An index of -1, an empty box, gives an empty text, and showOnly then shows everything.
    on_comboBox_currentIndexChanged(ui->comboBox->itemText(index));
}

void GvMatMainWindow::on_comboBox_currentIndexChanged(const QString& text)
{
    showOnly(text);
}

// Works in two passes: the first undoes the previous filter, the second hides what does not match.
// Without the first, switching from one category to another would leave the groups of both hidden.
void GvMatMainWindow::showOnly(const QString& category)
{
    // 1. Everything visible.
    for (int r = 0; r < workMats.rowCount(); ++r) {
        const QModelIndex mat = workMats.index(r, 0);
        matView->setRowHidden(r, QModelIndex(), false);
        for (int g = 0; g < workMats.rowCount(mat); ++g)
            matView->setRowHidden(g, mat, false);
    }
    // 2. All parameters, or no category chosen (a program without the
    //    filter): stop there.
    if (category.isEmpty() || category == word(MatParam::GroupAll))
        return;
    // 3. Hide the groups of other categories.
    for (int r = 0; r < workMats.rowCount(); ++r) {
        const QModelIndex mat = workMats.index(r, 0);
        for (int g = 0; g < workMats.rowCount(mat); ++g) {
            const GvTreeItem* group = GvTreeItem::cast_from(workMats.itemFromIndex(workMats.index(g, 0, mat)));
            // With the seepage category chosen, a material with a unit weight group in row 0 and a
            // seepage group in row 1 keeps only row 1. A row that is no GvTreeItem is hidden too.
            if (!group || group->getValue() != QVariant(category))
                matView->setRowHidden(g, mat, true);
        }
    }
}

void GvMatMainWindow::expandIndex(QModelIndex index)
{
    if (index.isValid())
        matView->expand(index);
}

// Starts from the current cell at whatever depth and climbs to its top-level item, so deleting or
// expanding acts on the whole material even when one of its parameters is current.
QModelIndex GvMatMainWindow::currentRootModelIndex() const
{
    const QModelIndex current = matView->currentIndex();
    if (!current.isValid())
        return QModelIndex();
    QStandardItem* item = workMats.itemFromIndex(current);
    if (!item)
        return QModelIndex();
    GvTreeItem* root = GvTreeItem::cast_from(item)->RootItem();
    return root ? root->index() : QModelIndex();
}

void GvMatMainWindow::on_pushButton_expandAll_clicked()
{
    matView->expandAll();
}

void GvMatMainWindow::on_pushButtonCollapseAll_clicked()
{
    matView->collapseAll();
}

void GvMatMainWindow::on_pushButtonExpan_clicked()
{
    const QModelIndex mat = currentRootModelIndex();
    if (!mat.isValid())
        return;
    // Everything is closed first, so that only this material ends up open, with its groups and
    // their direct children expanded.
    matView->collapseAll();
    expandIndex(mat);
    for (int g = 0; g < workMats.rowCount(mat); ++g) {
        const QModelIndex group = workMats.index(g, 0, mat);
        expandIndex(group);
        for (int c = 0; c < workMats.rowCount(group); ++c)
            expandIndex(workMats.index(c, 0, group));
    }
}

// ---- adding and removing -------------------------------------------------------

void GvMatMainWindow::addMaterial(int type, const QString& namePattern)
{
    // The number counts every material before this one.
    const int n = workMats.count();
    // With 3 materials present, "mat%1" becomes "mat3". After a deletion a number can come up
    // again; checkSameName settles such duplicates when the table is saved.
    workMats.AddMat(type, namePattern.arg(n));
    // New rows start out visible in the view, so the chosen category is applied again before the
    // new material, the last row, is opened.
    showOnly(ui->comboBox->currentText());
    expandIndex(workMats.index(workMats.count() - 1, 0));
}

void GvMatMainWindow::on_pushButton_elas_clicked()
{
    addMaterial(int(MatType::Elastic), QStringLiteral("mat%1"));
}

void GvMatMainWindow::on_pushButtonEb_clicked()
{
    addMaterial(int(MatType::DuncanEB), QStringLiteral("Eb%1"));
}

void GvMatMainWindow::on_pushButtonEv_clicked()
{
    // The button's name says Ev, but the type and the default name are EU.
    addMaterial(int(MatType::DuncanEU), QStringLiteral("Eu%1"));
}

void GvMatMainWindow::on_pushButtonBeam_clicked()
{
    addMaterial(int(MatType::Beam), QStringLiteral("截面%1"));
}

void GvMatMainWindow::on_pushButtonContact_clicked()
{
    addMaterial(int(MatType::Contact), QStringLiteral("接触面%1"));
}

void GvMatMainWindow::on_pushButtonDelete_clicked()
{
    const QModelIndex mat = currentRootModelIndex();
    if (!mat.isValid())
        return;
    // Takes the groups and parameters below the row with it. The index is stale afterwards and
    // must not be used again.
    workMats.removeRow(mat.row());
    // Makes closing ask before the deletion is lost.
    workMats.modified = true;
}

void GvMatMainWindow::on_actionClear_triggered()
{
    if (workMats.count() == 0)
        return;
    if (!confirm(QStringLiteral("如果按yes将删除所有材料数据，真要删除吗?")))
        return;
    // Empties the working copy only; the document keeps its materials until the next save().
    workMats.clearItems();
    workMats.modified = true;
}

// ---- saving into the document --------------------------------------------------

void GvMatMainWindow::save()
{
    // Returns with the modified flag untouched, so edits made without a document still raise the
    // question on closing.
    if (!docMats)
        return;
    // 1. Names made unique.
    workMats.checkSameName();
    // 2. Names and colours before and after.
    GvMatInformation before, after;
    // Must be read before the document is overwritten, or both sides would hold the new names. As
    // the duplicates have been settled by now, a name changed by that step also counts as a
    // change.
    docMats->getMatInformation(before);
    workMats.getMatInformation(after);
    // 3. The document takes the working table.
    docMats->fromByteArray(workMats.toByteArray());
    // 4. Only a change of names or colours renews the shift tables; edits
    //    of values keep them.
    if (before.names != after.names || !sameColours(before.colors, after.colors))
        docMats->matChanged();
    // The document now holds every edit: nothing left to lose on quitting.
    workMats.modified = false;
}

void GvMatMainWindow::on_action_save_triggered()
{
    save();
}

void GvMatMainWindow::on_action_saveExit_triggered()
{
    save();
    // After a successful save the flag is down and the window closes without a question.
    close();
}

void GvMatMainWindow::on_pushButtonSaveAndClose_clicked()
{
    on_action_saveExit_triggered();
}

// ---- files ---------------------------------------------------------------------

void GvMatMainWindow::on_actionSaveAs_triggered()
{
    const QString path = askFileName(true, QStringLiteral("输出为:"), QStringLiteral("mat table file(*.mtf)"));
    if (path.isEmpty())
        return;
    // This renames duplicates in the working table itself, not just in the file, so the tree shows
    // the new names as well.
    workMats.checkSameName();
    workMats.save(path);
}

void GvMatMainWindow::on_actionOpen_triggered()
{
    const QString path = askFileName(false, QStringLiteral("材料表文件"), QStringLiteral("mat table file(*.mtf)"));
    if (path.isEmpty())
        return;
    workMats.open(path);
    // An item view paints on its viewport, so the repaint is requested there.
    matView->viewport()->update();
}

void GvMatMainWindow::on_action_Terravex7_0_triggered()
{
    const QString path = askFileName(false, QStringLiteral("读入:"), QStringLiteral("Terravex7.0 mat file(*.txt)"));
    if (path.isEmpty())
        return;
    workMats.read70Mat(path);
}

// ---- tools and presets ---------------------------------------------------------

void GvMatMainWindow::on_action_mu_triggered()
{
    // Runs over the whole table, not just the current material, and does nothing when it is empty.
    // The next two tools loop in the same way.
    for (int i = 0; i < workMats.count(); ++i)
        GvMatTools::caculateMu(workMats.at(i));
}

void GvMatMainWindow::on_action_muTable_triggered()
{
    for (int i = 0; i < workMats.count(); ++i)
        GvMatTools::caculateMu_E61Table(workMats.at(i));
}

void GvMatMainWindow::on_actionCopyDry2Wet_triggered()
{
    for (int i = 0; i < workMats.count(); ++i)
        GvMatTools::copyUpWater2Inwater(workMats.at(i));
}

void GvMatMainWindow::afterConcrete()
{
    showOnly(ui->comboBox->currentText());
    // Opens the last row, so the preset must have been added before this is called. In an empty
    // table the row would be -1, whose index is invalid and ignored by expandIndex.
    expandIndex(workMats.index(workMats.count() - 1, 0));
}

void GvMatMainWindow::on_actionC25_triggered()
{
    addLibC25(workMatsPtr);
    afterConcrete();
}

void GvMatMainWindow::on_actionC30_triggered()
{
    addLibC30(workMatsPtr);
    afterConcrete();
}

void GvMatMainWindow::on_actionTailDam_triggered()
{
    // Presets go into the working table, so the document sees them only after save(). The library
    // slots below pass the same pointer.
    addLibTailDam(workMatsPtr);
}

void GvMatMainWindow::on_action_lib_baihetan_triggered()
{
    addLibBaihetan(workMatsPtr);
}

void GvMatMainWindow::on_action_lib_gsjiang_triggered()
{
    addLibGsjiang(workMatsPtr);
}

void GvMatMainWindow::on_action_lib_liyuan_triggered()
{
    addLibLiyuan(workMatsPtr);
}

void GvMatMainWindow::on_action_lib_longma_triggered()
{
    addLibLongma(workMatsPtr);
}

void GvMatMainWindow::on_action_lib_gangguo_triggered()
{
    addLibGangguo(workMatsPtr);
}

void GvMatMainWindow::on_action_lib_liqingHNT_triggered()
{
    addLibLiqingHNT(workMatsPtr);
}
