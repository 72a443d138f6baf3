/*
 * Shows property sheets as tabs of editable trees and works on copies it makes itself. addSheet
 * appends to the lists of sheets, pages, views and models together, so one index means the same
 * tab in all four. The layer commands change sheet 0 only and then call rebuildFirstTab to bring
 * its tree up to date. Both closing buttons merely end the dialog; the caller fetches the edited
 * copies with getData while the dialog still exists.
 */
#include "optiondialog.h"

#include "gvmsg.h"
#include "propertydata.h"
#include "propertyitemdelegate.h"
#include "propertyitemdelegate0.h"
#include "propertymodel.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QInputDialog>
#include <QMenuBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>

namespace {

// Places the button in grid row 1, below the tabs in row 0; the parent owns it.
QPushButton* makeButton(QWidget* parent, const QString& text, QGridLayout* grid, int column)
{
    auto* b = new QPushButton(parent);
    b->setText(text);
    grid->addWidget(b, 1, column);
    return b;
}

} // namespace

optionDialog::optionDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("TabDialog");
    resize(600, 550);
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName("gridLayout");
    gridLayout->setContentsMargins(3, 3, 3, 3);
    gridLayout->setSpacing(10);

    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName("tabWidget");
    // Spans six columns, one for each button in the row below.
    gridLayout->addWidget(tabWidget, 0, 0, 1, 6);
    // The expanding spacer shares cell (1, 0) with the clear button, so column 0 takes up spare
    // width and the other buttons stay to the right, even while the clear button is hidden.
    horizontalSpacer = new QSpacerItem(451, 20, QSizePolicy::Expanding, QSizePolicy::Fixed);
    gridLayout->addItem(horizontalSpacer, 1, 0);

    pushButtonClear = makeButton(this, tr("清理图层(&C)"), gridLayout, 0);
    pushButtonClear->setWhatsThis(tr("删除不含任何对象的图层,"));
    pushButtonAdd = makeButton(this, tr("添加新层(&A)"), gridLayout, 1);
    pushButtonAllOn = makeButton(this, tr("全开(&N)"), gridLayout, 2);
    pushButtonAllOn->setIcon(QIcon(":/png/layerOn.png"));
    pushButtonAllOff = makeButton(this, tr("全关(&F)"), gridLayout, 3);
    pushButtonAllOff->setIcon(QIcon(":/png/layerOff.png"));
    QPushButton* cancel = makeButton(this, tr("放弃(&X)"), gridLayout, 4);
    cancel->setMinimumWidth(120);
    QPushButton* ok = makeButton(this, tr("确定(&O)"), gridLayout, 5);
    ok->setMinimumWidth(120);

    connect(pushButtonClear, &QPushButton::clicked, this, &optionDialog::clearLayer);
    connect(pushButtonAdd, &QPushButton::clicked, this, &optionDialog::addNewLayer);
    connect(pushButtonAllOn, &QPushButton::clicked, this, &optionDialog::layerAllOn);
    connect(pushButtonAllOff, &QPushButton::clicked, this, &optionDialog::layerAllOff);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Only the cancel and OK buttons show until displyLayerButton is called.
    for (QPushButton* b : {pushButtonClear, pushButtonAdd, pushButtonAllOn, pushButtonAllOff})
        b->hide();

    menubar = new QMenuBar(this);
    menubar->setObjectName("menubar");
    menubar->setGeometry(0, 0, 633, 18);
    gridLayout->setMenuBar(menubar);
}

optionDialog::~optionDialog()
{
    // The views belong to their pages and are deleted later, by the base class destructor, so they
    // must let go of the models first. The sheets go last because the models were given pointers
    // to them.
    for (QTreeView* v : std::as_const(views))
        v->setModel(nullptr);
    qDeleteAll(models);
    qDeleteAll(sheets);
}

void optionDialog::displyLayerButton()
{
    for (QPushButton* b : {pushButtonClear, pushButtonAdd, pushButtonAllOn, pushButtonAllOff})
        b->show();
}

void optionDialog::setExistLayers(QList<QString> names)
{
    existLayers = names;
}

void optionDialog::loadData(PropertyData* sheet)
{
    addSheet(sheet);
}

void optionDialog::loadDatas(QList<PropertyData*> list)
{
    for (PropertyData* sheet : list)
        loadData(sheet);
}

void optionDialog::addSheet(const PropertyData* sheet)
{
    if (!sheet)
        return;
    // 1. Font.
    QFont font = this->font();
    font.setPointSize(10);
    setFont(font);

    // 2. The copy the user edits.
    auto* copy = new PropertyData(sheet);
    sheets << copy;

    // 3. The tab.
    auto* page = new QWidget;
    page->setObjectName("tab");
    auto* grid = new QGridLayout(page);
    grid->setObjectName("gridLayout");
    grid->setContentsMargins(2, 2, 2, 2);
    auto* view = new QTreeView(page);
    view->setObjectName("treeView");
    grid->addWidget(view, 0, 0);
    tabWidget->addTab(page, copy->GetTableName());
    pages << page;
    views << view;

    // 4. Delegates. The value delegate reads choice data from the copy: its
    // entry indexes stay those of the rows even after layers are added or
    // cleared.
    auto* valueDelegate = new PropertyItemDelegate(page);
    valueDelegate->setPropertyData(copy);
    // A view does not take ownership of its delegates, so the page is their parent and deletes
    // them along with the tab.
    view->setItemDelegateForColumn(0, new PropertyItemDelegate0(page));
    view->setItemDelegateForColumn(1, valueDelegate);
    view->setFont(font);
    view->setUniformRowHeights(true);
    view->header()->setDefaultSectionSize(280);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);

    // 5. The model.
    auto* model = new propertyModel;
    models << model;
    model->setPropertyData(copy);
    model->makeModel();
    // Set only after makeModel has filled it, because expandAll opens just the rows that are
    // present when it runs.
    view->setModel(model->getModel());
    view->expandAll();
    view->repaint();
}

PropertyData* optionDialog::getData(int i) const
{
    // The pointer is to the live copy, which the layer commands go on changing, and it is valid
    // only as long as the dialog.
    return i >= 0 && i < sheets.size() ? sheets.at(i) : nullptr;
}

void optionDialog::rebuildFirstTab()
{
    if (sheets.isEmpty())
        return;
    // The checked sheet guarantees a model and a view at index 0, since addSheet adds all of them
    // together. The delegates need no renewal: they still refer to the same copy.
    models[0]->setPropertyData(sheets[0]);
    models[0]->makeModel();
    views[0]->setModel(models[0]->getModel());
    views[0]->expandAll();
    views[0]->repaint();
}

void optionDialog::addNewLayer()
{
    if (sheets.isEmpty())
        return;
    QInputDialog input(this);
    input.setInputMode(QInputDialog::TextInput);
    input.setWindowTitle(tr("新层名称"));
    input.setLabelText(tr("输入新层名称:"));
    input.setTextValue(QString());
    // Cancelling, like an empty name below, leaves the sheet and its tree untouched.
    if (GvMsg::execModal(&input) != QDialog::Accepted)
        return;
    const QString name = input.textValue();
    if (name.isEmpty())
        return;
    // The new layer is an on/off entry with value 1, so it starts switched on.
    sheets[0]->addProperty(name, 1, PropertyData::OnOffProperty, true, true, QString(), true);
    rebuildFirstTab();
}

void optionDialog::clearLayer()
{
    if (sheets.isEmpty())
        return;
    PropertyData* sheet = sheets[0];
    // Runs backwards because a removal moves the later entries down: when entry 2 of 0 to 3 goes,
    // the old entry 3 becomes 2 and has already been checked.
    for (int i = sheet->count() - 1; i >= 0; --i) {
        if (sheet->getPropertyType(i) == PropertyData::GroupProperty || sheet->isGroupName(i))
            continue;
        // Without a prior setExistLayers call the list is empty and every layer is removed. A
        // layer just added by addNewLayer goes too unless its name is listed.
        if (!existLayers.contains(sheet->GetName(i)))
            sheet->removeProperty(i);
    }
    rebuildFirstTab();
}

void optionDialog::setAllLayers(int value)
{
    if (sheets.isEmpty())
        return;
    // Group headers keep their marker value; the switches take 1 or 0, the
    // value form of an on/off entry.
    PropertyData* sheet = sheets[0];
    // Changes values only, so the indexes stay put and a forward loop will do.
    for (int i = 0; i < sheet->count(); ++i)
        if (sheet->getPropertyType(i) != PropertyData::GroupProperty && !sheet->isGroupName(i))
            sheet->setPropertyValue(i, value);
    rebuildFirstTab();
}

void optionDialog::layerAllOn()
{
    setAllLayers(1);
}

void optionDialog::layerAllOff()
{
    setAllLayers(0);
}
