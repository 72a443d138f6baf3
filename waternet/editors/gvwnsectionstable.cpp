/*
 * Shows the sections of a list and lets the user add, edit, copy, delete and rename them. All
 * changes go to the model's working copy, and the caller's list is written only on saving. Adding
 * and editing open a drawing window that answers by signal, and the slots here store the result
 * and refresh its row. Every operation changes the working list and the table at the same
 * position, because a row number is used directly as a section index.
 */
#include "gvwnsectionstable.h"

#include "gvglobal.h"
#include "gvitemdelegate.h"
#include "gvmainwindowsectiondraw.h"
#include "gvmsg.h"
#include "gvtreeitem.h"
#include "gvwnsectionsmodel.h"

#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QStatusBar>
#include <QTreeView>

GvWNSectionsTable::GvWNSectionsTable(GvWNSections* sections) : QMainWindow(nullptr)
{
    // 1. Model over a working copy, the form, the window's size.
    tableModel = new GvWNSectionsModel(sections);
    tableModel->setParent(this);
    // Must come before the view is configured and before the slots are connected by name, as it
    // creates the widgets both rely on.
    setUpForm();
    resize(1024, 400);

    // 2. The view of the table.
    delegate = new GvItemDelegate(this);
    treeView->setItemDelegate(delegate);
    QFont font = treeView->font();
    font.setPointSize(10);
    treeView->setFont(font);
    treeView->setUniformRowHeights(true);
    treeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    treeView->setModel(tableModel);
    treeView->expandAll();

    // 3. Title and column widths.
    setWindowTitle(tableModel->name);
    treeView->resizeColumnToContents(0);
    treeView->setColumnWidth(0, 50);
    for (int c = 1; c < tableModel->columnCount(); ++c)
        treeView->setColumnWidth(c, 160);

    // Qt joins each on_name_signal slot to the child object of that name, so the buttons need no
    // connect calls of their own.
    QMetaObject::connectSlotsByName(this);
}

GvWNSectionsTable::~GvWNSectionsTable() = default;

void GvWNSectionsTable::setUpForm()
{
    resize(798, 547);
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralwidget"));
    auto* grid = new QGridLayout(central);
    treeView = new QTreeView(central);
    treeView->setObjectName(QStringLiteral("treeView"));
    grid->addWidget(treeView, 0, 0);

    // The buttons on a raised panel on the right, top to bottom.
    auto* frame = new QFrame(central);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setMinimumWidth(150);
    auto* buttons = new QGridLayout(frame);
    const auto button = [&](const char* name, const QString& text, int row) {
        auto* b = new QPushButton(text, frame);
        // The object name is what binds the button to its slot: AddSection goes with
        // on_AddSection_clicked. Changing one without the other leaves the button without effect.
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b, row, 0);
    };
    button("AddSection", QStringLiteral("添加断面"), 0);
    button("editSection", QStringLiteral("修改断面图"), 1);
    button("copySection", QStringLiteral("复制断面"), 2);
    buttons->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Fixed), 3, 0);
    button("deleteSection", QStringLiteral("删除断面"), 4);
    // The expanding spacer takes up the spare height, which keeps the save and exit buttons at the
    // bottom of the panel.
    buttons->addItem(new QSpacerItem(20, 307, QSizePolicy::Minimum, QSizePolicy::Expanding), 6, 0);
    button("saveExit", QStringLiteral("保存并退出"), 7);
    button("exitWithoutSave", QStringLiteral("退出"), 8);
    grid->addWidget(frame, 0, 1);

    setCentralWidget(central);
    setMenuBar(new QMenuBar(this));
    setStatusBar(new QStatusBar(this));
}

QModelIndex GvWNSectionsTable::currentRootModelIndex() const
{
    const QModelIndex current = treeView->currentIndex();
    if (!current.isValid())
        return {};
    // A cell below the top level is traced to its root item, so that the row returned is a table
    // row and not a position within a parent.
    GvTreeItem* cell = GvTreeItem::cast_from(tableModel->itemFromIndex(current));
    GvTreeItem* root = cell ? cell->RootItem() : nullptr;
    return root ? root->index() : tableModel->index(current.row(), 0);
}

int GvWNSectionsTable::currentRow()
{
    const QModelIndex root = currentRootModelIndex();
    // The row is also checked against the working list, so callers may pass any result other than
    // -1 to getSection. On -1 the user has already been told and the caller just stops.
    if (!root.isValid() || root.row() >= tableModel->workingSections.count()) {
        GvMsg::mbox(GvGlobal::AppName, QStringLiteral("需要先选择断面,"));
        return -1;
    }
    return root.row();
}

// Tries base plus first, first + 1 and so on until the working list has no such name. With S4
// taken, base S and first 4 give S5; with the underscore, S2 and 1 give S2_1, or S2_2 if that
// exists.
QString GvWNSectionsTable::freeName(const QString& base, int first, bool underscore) const
{
    QString candidate;
    for (int i = 0; i < maxNameTries; ++i) {
        candidate = base + (underscore ? QStringLiteral("_") : QString()) + QString::number(first + i);
        if (tableModel->workingSections.indexOf(candidate) < 0)
            break;
    }
    return candidate;
}

void GvWNSectionsTable::on_AddSection_clicked()
{
    // No owner is needed here: the editor deletes itself on closing. Null makes it report through
    // sig_newSection.
    auto* editor = new GvMainwindowSectionDraw(nullptr);
    // The signal carries a pointer to a local variable of the editor, so the slot has to run, and
    // copy the section, before the emit returns.
    connect(editor, &GvMainwindowSectionDraw::sig_newSection, this, &GvWNSectionsTable::slot_newSection,
            Qt::DirectConnection);
    setWindowModality(Qt::WindowModal);
    editor->setWindowModality(Qt::ApplicationModal);
    editor->showNormal();
}

void GvWNSectionsTable::on_editSection_clicked()
{
    const int row = currentRow();
    if (row < 0)
        return;
    // The editor keeps this pointer into the working list and reads the name through it when
    // saving, not when opening.
    auto* editor = new GvMainwindowSectionDraw(tableModel->workingSections.getSection(row));
    connect(editor, &GvMainwindowSectionDraw::sig_editedSection, this, &GvWNSectionsTable::slot_EditedSection,
            Qt::DirectConnection);
    setWindowModality(Qt::WindowModal);
    editor->setWindowModality(Qt::ApplicationModal);
    editor->show();
    editor->view_fitAll();
}

void GvWNSectionsTable::on_copySection_clicked()
{
    const int row = currentRow();
    if (row < 0)
        return;
    GvWNSections& working = tableModel->workingSections;
    // Copied by value, so that the new name does not touch the original.
    GvWNSection copy = *working.getSection(row);
    copy.name = freeName(copy.name, 1, true);
    // The list comes first, because the row is then built from the section stored there. Both use
    // row + 1, which puts the copy directly below its original and moves later sections and rows
    // down together.
    working.insertSection(row + 1, copy);
    tableModel->AddSectionToTable(working.getSection(row + 1), row + 1);
}

void GvWNSectionsTable::on_deleteSection_clicked()
{
    const int row = currentRow();
    if (row < 0)
        return;
    tableModel->removeRow(row);
    tableModel->modified = true;
    // Removes the same index as the table row above, so the rows that moved up still match their
    // sections; the ids are then renumbered without a gap.
    tableModel->workingSections.removeAt(row);
    tableModel->sortIndex();
}

void GvWNSectionsTable::on_saveExit_clicked()
{
    if (GvWNSections* source = tableModel->sourceSections) {
        // A negative result counts as failure: the window stays open with the working copy intact
        // and no change is announced.
        if (source->fromByteArray(tableModel->workingSections.toByteArray()) < 0) {
            GvMsg::mbox(GvGlobal::AppName, QStringLiteral("断面数据保存失败,"));
            return;
        }
    }
    // Sent only after the caller's list has been written, so receivers that read it find the new
    // sections.
    emit sig_sectionChanged();
    close();
}

void GvWNSectionsTable::on_exitWithoutSave_clicked()
{
    // The working copy is dropped with its changes, renames included, and the caller's list stays
    // as it was.
    close();
}

void GvWNSectionsTable::slot_newSection(GvWNSection* s)
{
    if (!s)
        return;
    // "S<count + 1>", or the next number that no section bears, so that a
    // name a reach refers to never means two sections.
    GvWNSections& working = tableModel->workingSections;
    GvWNSection copy = *s;
    // Any name in the incoming section is replaced. With S1, S2 and S4 present the count gives S4,
    // which is taken, so the new one becomes S5.
    copy.name = freeName(QStringLiteral("S"), working.count() + 1, false);
    working.addSection(copy);
    tableModel->AddSectionToTable(working.getSection(working.count() - 1), -1);
    setWindowModality(Qt::ApplicationModal);
}

void GvWNSectionsTable::slot_EditedSection(GvWNSection* s)
{
    if (!s)
        return;
    GvWNSections& working = tableModel->workingSections;
    // The signal brings no row, so the section is found by the name the editor took over from it.
    const int i = working.indexOf(s->name);
    if (i < 0) {
        // Renamed away while it was edited: kept as a section of its own.
        working.addSection(*s);
        tableModel->AddSectionToTable(working.getSection(working.count() - 1), -1);
        return;
    }
    *working.getSection(i) = *s;
    // The row is rebuilt rather than updated, so all its figures come from the new tables. Putting
    // it back at i keeps row and section aligned.
    tableModel->removeRow(i);
    tableModel->AddSectionToTable(working.getSection(i), i);
}
