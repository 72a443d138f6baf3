/*
 * Holds the solve steps as table rows and derives from them each step's time span and its range of
 * stored states. Steps are chained: one starts where the row above ends, and its states follow
 * those of all rows before it, so editing a row also shifts the later ones.
 */
#include "gvwnjobmodel.h"

#include "gvtreeitem.h"

GvWNJobModel::GvWNJobModel() : GvTreeModel2(QString())
{
    setHorizontalHeaderLabels({QStringLiteral("id"), QStringLiteral("求解到(小时)"), QStringLiteral("子步数"),
                               QStringLiteral("结果含子步"), QStringLiteral("   注")});
    setColumnCount(5);
    colKinds = cellKinds({CellKind::WholeNumber, CellKind::Real, CellKind::WholeNumber, CellKind::Check,
                          CellKind::Text});
    name = QStringLiteral("求解参数设定");
    // The single sub-step of the steady row makes it count as state 0, so that row 1 starts at
    // state 1.
    appendRow({new GvTreeItem(0, CellKind::WholeNumber, 0, false), new GvTreeItem(0, CellKind::Real, 0, false),
               new GvTreeItem(1, CellKind::WholeNumber, 0, false),
               new GvTreeItem(int(Qt::Unchecked), CellKind::Check, 0, false),
               new GvTreeItem(QStringLiteral("恒定流"), CellKind::Text, 0, true)});
    xdata2[0] = defaultElementCount;
    xdata2[1] = QStringList(8, QStringLiteral("2"));
}

GvWNJobModel::~GvWNJobModel() = default;

void GvWNJobModel::AddRow()
{
    const int r = rowCount();
    appendRow({new GvTreeItem(r, CellKind::WholeNumber, 0, true), new GvTreeItem(12 * r, CellKind::Real, 0, true),
               new GvTreeItem(12, CellKind::WholeNumber, 0, true),
               new GvTreeItem(int(Qt::Unchecked), CellKind::Check, 0, true),
               new GvTreeItem(QString(), CellKind::Text, 0, true)});
    // Any end-time cell below row 0 will do: the handler rewrites the notes of all step rows.
    if (QStandardItem* end = item(1, EndTime))
        slot_itemChanged(end);
}

void GvWNJobModel::slot_itemChanged(QStandardItem* changed)
{
    if (!changed || changed->parent() || changed->row() == 0)
        return;
    // Also turns away changes of the Note column, so the notes written below cannot set off
    // another rewrite.
    if (changed->column() != EndTime && changed->column() != SubSteps)
        return;
    if (rowCount() <= 1)
        return;
    // All rows, because a changed end time also alters the DT of the next row.
    for (int i = 1; i < rowCount(); ++i) {
        const double DT = T2(i) - T1(i);
        const int n = nSubSteps(i);
        // No sub-steps give an infinite (or undefined) dt: the run skips
        // such a row.
        const QString note = QStringLiteral("DT=%1h, dt=%2h").arg(DT).arg(DT / double(n));
        if (GvTreeItem* cell = childItem(i, Note))
            cell->setValue(note);
    }
}

QVariant GvWNJobModel::cellValue(int row, int column) const
{
    const GvTreeItem* cell = childItem(row, column);
    return cell ? cell->getValue() : QVariant();
}

int GvWNJobModel::nSubSteps(int row) const
{
    return cellValue(row, SubSteps).toInt();
}

double GvWNJobModel::T1(int row) const
{
    return row == 0 ? 0.0 : cellValue(row - 1, EndTime).toDouble();
}

double GvWNJobModel::T2(int row) const
{
    return cellValue(row, EndTime).toDouble();
}

bool GvWNJobModel::saveSubSteps(int row) const
{
    return cellValue(row, SaveSubSteps).toInt() == Qt::Checked;
}

int GvWNJobModel::ss1(int row) const
{
    // With sub-steps 1, 12, 12, row 1 holds states 1 to 12 and row 2 states 13 to 24.
    int sum = 0;
    for (int i = 0; i < row; ++i)
        sum += nSubSteps(i);
    return sum;
}

int GvWNJobModel::ss2(int row) const
{
    return row == 0 ? 0 : ss1(row + 1) - 1;
}

bool GvWNJobModel::resultSwitch(int i) const
{
    // 2 is the value of Qt::Checked; a switch missing from the list reads as off.
    return xdata2[1].toStringList().value(i).toInt() == 2;
}
