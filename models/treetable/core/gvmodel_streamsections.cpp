/*
 * Keeps a table of river sections, one row per chainage, and gives access to it row by row or as
 * two parallel lists. addPos() and setdata() build rows of the same four cells, and the readers
 * and setL() rely on chainage being column 1 and the section name column 2.
 */
#include "gvmodel_streamsections.h"

#include "gvtreeitem.h"

GvModel_StreamSections::GvModel_StreamSections() : GvTreeModel2(QStringLiteral("设置断面位置"))
{
    note = QStringLiteral("说明:L=桩号,");
    setHorizontalHeaderLabels({QStringLiteral("id"), QStringLiteral("L(m)"),
                               QStringLiteral("断面名称"), QStringLiteral("注")});
    colKinds = cellKinds({CellKind::WholeNumber, CellKind::Real, CellKind::Choice, CellKind::Text});
    colTempData = {QString(), QString(), QString(), QString()};
}

GvModel_StreamSections::~GvModel_StreamSections() = default;

void GvModel_StreamSections::addPos(double L, QString name)
{
    // The row count is taken before the row exists, so the first row is numbered 0. The name cell
    // copies the choice data of column 2, so a list put into colTempData later does not reach it.
    appendRow({new GvTreeItem(rowCount(), CellKind::WholeNumber, 0, false),
               new GvTreeItem(L, CellKind::Real, 0, true),
               new GvTreeItem(name, CellKind::Choice, colTempData.value(2), true),
               new GvTreeItem(QString(), CellKind::Text, 0, true)});
}

void GvModel_StreamSections::setdata(QList<double> L, QList<QString> names)
{
    clearItems();
    // The chainage is stored as the rounded text, not just shown so: 12.346 becomes "12.35", and
    // getdata() then returns 12.35. A names list shorter than L leaves the remaining names empty.
    for (int i = 0; i < L.size(); ++i)
        appendRow({new GvTreeItem(i, CellKind::WholeNumber, 0, false),
                   new GvTreeItem(QString::number(L.at(i), 'f', 2), CellKind::Real, 0, true),
                   new GvTreeItem(names.value(i), CellKind::Choice, colTempData.value(2), true),
                   new GvTreeItem(QString(), CellKind::Text, 0, true)});
}

void GvModel_StreamSections::getdata(QList<double>& L, QList<QString>& names) const
{
    L.clear();
    names.clear();
    for (int r = 0; r < rowCount(); ++r) {
        const GvTreeItem* chainage = childItem(r, 1);
        const GvTreeItem* name = childItem(r, 2);
        L.append(chainage ? chainage->getValue().toDouble() : 0.0);
        names.append(name ? name->getValue().toString() : QString());
    }
}

double GvModel_StreamSections::L(int row) const
{
    const GvTreeItem* chainage = childItem(row, 1);
    // A row outside the table gives 0.0, which cannot be told from a section at chainage 0.
    return chainage ? chainage->getValue().toDouble() : 0.0;
}

void GvModel_StreamSections::setL(int row, double x)
{
    if (GvTreeItem* chainage = childItem(row, 1))
        chainage->setValue(x);
}

void GvModel_StreamSections::move(int row, double x)
{
    // The row keeps its place even when x passes a neighbour's chainage; nothing is sorted here.
    setL(row, x);
}

void GvModel_StreamSections::RemovePos(int row)
{
    removeRow(row);
}

void GvModel_StreamSections::slot_itemChanged(QStandardItem*) {}
