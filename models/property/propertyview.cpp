/*
 * Shows one property sheet at a time as a two-column tree in a dock. DisplayProperty hands the
 * sheet to the value delegate and the tree model, rebuilds the rows and puts them in the view; a
 * null sheet takes the other path, which clears both pointers and shows an empty model instead.
 * The showing_ flag tells the two states apart and decides what shownSheet returns.
 */
#include "propertyview.h"

#include "propertydata.h"
#include "propertyitemdelegate.h"
#include "propertyitemdelegate0.h"
#include "propertymodel.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>

PropertyView::PropertyView()
    : PropertyView(tr("属性窗口"), nullptr)
{
}

PropertyView::PropertyView(QString title, QWidget* parent)
    : QDockWidget(title, parent)
{
    // 1. The dock cannot be hidden from the main window's menus.
    toggleViewAction()->setEnabled(false);

    // 2. Size and font.
    QFont font = this->font();
    font.setPointSize(10);
    resize(165, 181);
    setFont(font);

    // 3. Tree view with one delegate per column.
    treeView_ = new QTreeView(this);
    setWidget(treeView_);
    nameDelegate_ = new PropertyItemDelegate0;
    valueDelegate_ = new PropertyItemDelegate;
    treeView_->setItemDelegateForColumn(0, nameDelegate_);
    treeView_->setItemDelegateForColumn(1, valueDelegate_);

    // 4. View settings.
    treeView_->setFont(font);
    treeView_->setUniformRowHeights(true);
    treeView_->header()->setDefaultSectionSize(120);

    // 5. Model; nothing shown yet.
    model_ = new propertyModel(this);
    emptyModel_ = new QStandardItemModel(0, 2, this);
    displyNoProperty();
}

PropertyView::~PropertyView()
{
    // The view does not own its delegates and they get no parent, so they are deleted here; taking
    // the model off first leaves no items to paint or edit with them.
    treeView_->setModel(nullptr);
    delete nameDelegate_;
    delete valueDelegate_;
}

PropertyData* PropertyView::shownSheet() const
{
    return showing_ ? model_->propertyData() : nullptr;
}

void PropertyView::DisplayProperty(PropertyData* sheet)
{
    if (!sheet) {
        displyNoProperty();
        return;
    }
    valueDelegate_->setPropertyData(sheet);
    model_->setPropertyData(sheet);
    // Has to follow setPropertyData, as the rows are built from the sheet set there.
    model_->makeModel();
    showing_ = true;
    setWindowTitle(tr("属性(") + sheet->GetTableName() + ")");
    treeView_->setModel(model_->getModel());
    treeView_->expandAll();
    treeView_->setSelectionBehavior(QAbstractItemView::SelectItems);
    treeView_->repaint();
    treeView_->setColumnWidth(0, 150);
    treeView_->setColumnWidth(1, 150);
}

void PropertyView::displyNoProperty()
{
    DisplyNullModel();
}

void PropertyView::DisplyNullModel()
{
    // Forget the sheet too: it may be about to go away.
    showing_ = false;
    valueDelegate_->setPropertyData(nullptr);
    model_->setPropertyData(nullptr);
    model_->makeModel();
    // clear() also drops the columns and their headers, so both are set again.
    emptyModel_->clear();
    emptyModel_->setColumnCount(2);
    emptyModel_->setHorizontalHeaderLabels({tr("名称"), tr("值")});
    treeView_->setModel(emptyModel_);
    setWindowTitle(tr("属性"));
}

void PropertyView::closeEvent(QCloseEvent* event)
{
    event->ignore();   // the dock stays open
}
