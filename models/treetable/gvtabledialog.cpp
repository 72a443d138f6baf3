#include "gvtabledialog.h"

#include "gvitemdelegate.h"
#include "gvstream.h"
#include "gvtreemodel.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QTreeView>

namespace {

// The bytes a model's own stream adds after the base table form, or an
// empty array when it adds none (or does not start with the base form).
QByteArray subclassTail(const GvTreeModel& model)
{
    const QByteArray whole = model.toByteArray();
    QByteArray base;
    {
        GvByteStream s(&base, QIODevice::WriteOnly);   // set up as toByteArray sets up its stream
        model.GvTreeModel::stream_save(&s);
    }
    if (whole.size() <= base.size() || !whole.startsWith(base))
        return {};
    return whole.mid(base.size());
}

} // namespace

GvTableDialog::GvTableDialog(GvTreeModel* model, QWidget* parent)
    : QDialog(parent)
    , source_(model)
{
    // Form.
    setObjectName("GvTableDialog");
    resize(736, 502);
    auto* grid = new QGridLayout(this);
    grid->setObjectName("gridLayout");
    treeView = new QTreeView(this);
    treeView->setObjectName("treeView");
    grid->addWidget(treeView, 0, 0);
    buttonBox = new QDialogButtonBox(this);
    buttonBox->setObjectName("buttonBox");
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    grid->addWidget(buttonBox, 1, 0);
    setWindowTitle(QCoreApplication::translate("GvTableDialog", "Dialog"));
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QMetaObject::connectSlotsByName(this);

    // Working copy and view.
    delegate_ = new GvItemDelegate(this);   // a later child than the view: deleted after it
    treeView->setItemDelegate(delegate_);
    copy_ = new GvTreeModel(QString());
    copy_->setParent(this);
    if (source_)
        source_->cloneTo(copy_);
    QFont font = treeView->font();
    font.setPointSize(10);
    treeView->setFont(font);
    treeView->setUniformRowHeights(true);
    treeView->setSelectionMode(QAbstractItemView::SingleSelection);
    treeView->setModel(copy_);
    treeView->expandAll();
    treeView->resizeColumnToContents(0);
    setWindowTitle(copy_->name);
    connect(copy_, &QStandardItemModel::itemChanged, this, &GvTableDialog::slot_itemChanged);
}

GvTableDialog::~GvTableDialog()
{
    treeView->setModel(nullptr);
}

void GvTableDialog::slot_itemChanged(QStandardItem*)
{
}

void GvTableDialog::on_buttonBox_accepted()
{
    if (source_) {
        // The copy is a plain table; a source whose class streams more keeps
        // that part of its own.
        const QByteArray tail = subclassTail(*source_);
        if (tail.isEmpty())
            copy_->cloneTo(source_);
        else
            source_->fromByteArray(copy_->toByteArray() + tail);
    }
    close();
    deleteLater();
}

void GvTableDialog::on_buttonBox_rejected()
{
    close();
    deleteLater();
}
