/*
 * Shows the tree made by GvModelMaker in an editable view and moves it to and from one file. The
 * constructor builds the widgets, and the two buttons reach their slots by object name. Save and
 * Open share storePath() and the same GvStream::setup call, so a change to the stream settings has
 * to keep both sides in step. Both report a failure in a message box and also through their return
 * value, which serves direct callers because a button click ignores it.
 */
#include "gvtreedialog.h"

#include "gvhostpaths.h"
#include "gvitemdelegate.h"
#include "gvmodelmaker.h"
#include "gvmsg.h"
#include "gvstream.h"
#include "gvtreeitem.h"
#include "gvtreemodel.h"

#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QPushButton>
#include <QSaveFile>
#include <QSpacerItem>
#include <QTreeView>

namespace {

QString tr_(const char* text)
{
    return QCoreApplication::translate("GvTreeDialog", text);
}

} // namespace

GvTreeDialog::GvTreeDialog(QWidget* parent)
    : QDialog(parent)
{
    // Form.
    setObjectName("GvTreeDialog");
    resize(672, 474);
    auto* grid = new QGridLayout(this);
    grid->setObjectName("gridLayout");
    treeView = new QTreeView(this);
    treeView->setObjectName("treeView");
    grid->addWidget(treeView, 0, 0, 1, 3);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    pushButton = new QPushButton(this);
    pushButton->setObjectName("pushButton");
    pushButton->setMaximumWidth(122);
    grid->addWidget(pushButton, 1, 1);
    pushButton_2 = new QPushButton(this);
    pushButton_2->setObjectName("pushButton_2");
    pushButton_2->setMaximumWidth(122);
    grid->addWidget(pushButton_2, 1, 2);
    setWindowTitle(tr_("Dialog"));
    pushButton->setText(tr_("保存"));
    pushButton_2->setText(tr_("打开"));
    // Works from the object names set above, so it has to come after them.
    QMetaObject::connectSlotsByName(this);

    // View of a new template.
    delegate_ = new GvItemDelegate(this);
    treeView->setItemDelegate(delegate_);
    QFont font = treeView->font();
    font.setPointSize(10);
    treeView->setFont(font);
    treeView->setUniformRowHeights(true);
    treeView->setSelectionMode(QAbstractItemView::SingleSelection);
    model_ = GvModelMaker::surveyDataModel();
    // The dialog takes ownership here, so the model is deleted along with it.
    model_->setParent(this);
    treeView->setModel(model_);
    treeView->expandAll();
    treeView->resizeColumnToContents(0);
    setWindowTitle(model_->name);
}

GvTreeDialog::~GvTreeDialog()
{
    // Detaches the view first, so it holds no model while the child objects are destroyed.
    treeView->setModel(nullptr);
}

QString GvTreeDialog::storePath()
{
    return GvHostPaths::toHost(GvHostPaths::fixedTempRoot() + QStringLiteral("\\tree.tree"));
}

bool GvTreeDialog::on_pushButton_clicked()
{
    const QString path = storePath();
    QSaveFile file(path);   // an older store survives a failed write
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        QDataStream s(&file);
        GvStream::setup(s);
        model_->stream_save(&s);
        // The commit is tried only when the stream reports no error; without a commit QSaveFile
        // drops the new data.
        ok = s.status() == QDataStream::Ok && file.commit();
    }
    if (!ok)
        GvMsg::mbox(tr_("无法写入文件:%1").arg(path));
    return ok;
}

bool GvTreeDialog::on_pushButton_2_clicked()
{
    const QString path = storePath();
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        GvMsg::mbox(tr_("无法打开文件:%1").arg(path));
        return false;
    }
    QDataStream s(&file);
    GvStream::setup(s);
    if (!model_->stream_read(&s)) {   // leaves the model as it was
        GvMsg::mbox(tr_("文件不是有效的表格数据:%1").arg(path));
        return false;
    }
    // Opens up the loaded rows, as the constructor does for the template.
    treeView->expandAll();
    return true;
}

void GvTreeDialog::updateProperty(QStandardItem* item)
{
    if (!item)
        return;
    // Only a full check stores true; a partially checked cell would store false.
    if (CellKind(item->data(GvTreeItem::KindRole).toInt()) == CellKind::Check)
        item->setData(item->checkState() == Qt::Checked, GvTreeItem::ValueRole);
}
