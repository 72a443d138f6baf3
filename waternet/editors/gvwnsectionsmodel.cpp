/*
 * Keeps a table and a working list of sections in step, with row i standing for section i. The
 * constructor fills the list from the caller's sections and adds a row for each. Later changes to
 * the list must be matched by the same change to the rows, since renaming finds its section by row
 * number alone.
 */
#include "gvwnsectionsmodel.h"

#include "gvtreeitem.h"

namespace {

// The value of a table's last row (its value at the top level); nothing for
// a section that was never tabulated.
QVariant lastValue(const QList<QPointF>& table)
{
    return table.isEmpty() ? QVariant() : QVariant(table.last().y());
}

GvTreeItem* figure(QVariant value)
{
    return new GvTreeItem(std::move(value), CellKind::Real, QVariant(0), false);
}

} // namespace

GvWNSectionsModel::GvWNSectionsModel(GvWNSections* sections)
    : GvTreeModel(QStringLiteral("断面列表")), sourceSections(sections)
{
    setHorizontalHeaderLabels({QStringLiteral("id"), QStringLiteral("名称"), QStringLiteral("z0(m)"),
                               QStringLiteral("最大水深(m)"), QStringLiteral("最大面积(m2)"),
                               QStringLiteral("最大湿周(m)"), QStringLiteral("糙率"), QStringLiteral("TYPE")});
    // Going through bytes gives the working list sections of its own, so edits do not reach the
    // caller's list.
    if (sections)
        workingSections.fromByteArray(sections->toByteArray());
    for (int i = 0; i < workingSections.count(); ++i)
        AddSectionToTable(workingSections.getSection(i), i);
}

void GvWNSectionsModel::AddSectionToTable(GvWNSection* s, int row)
{
    if (!s)
        return;
    // The cells follow the order of Column and of the header labels. Depth is derived: a bottom at
    // 85.2 and a top at 90 show 4.8.
    const QList<QStandardItem*> cells{
        new GvTreeItem(0, CellKind::WholeNumber, QVariant(0), false),
        new GvTreeItem(s->name, CellKind::Text, QVariant(0), true),
        figure(s->bottom),
        figure(s->top - s->bottom),
        figure(lastValue(s->tableH2A)),
        figure(lastValue(s->tableH2X)),
        figure(lastValue(s->tableH2n)),
        new GvTreeItem(s->kind, CellKind::Text, QString(), false)};
    if (row < 0)
        appendRow(cells);
    else
        insertRow(row, cells);
    // The id cell was created as 0 and gets its number here, as do the rows pushed down by an
    // insertion.
    sortIndex();
}

void GvWNSectionsModel::sortIndex()
{
    GvTreeModel::sortIndex(1);
}

void GvWNSectionsModel::slot_itemChanged(QStandardItem* item)
{
    GvTreeModel::slot_itemChanged(item);
    // Only a top-level name cell carries a section name; this also ignores the id changes made by
    // renumbering.
    if (!item || item->column() != Name || item->parent())
        return;
    const int row = item->row();
    if (row < 0 || row >= workingSections.count())
        return;
    workingSections.getSection(row)->name = item->text();
}
