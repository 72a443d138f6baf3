/*
 * Sets up a five-column table that divides a river into reaches, and reads it back as three
 * parallel lists. The constructor gives the titles, cell kinds and choice data by position, and
 * getdata() reads by fixed column numbers, so the column order and those numbers must change
 * together.
 */
#include "gvmodel_streamlineq.h"

#include "gvtreeitem.h"

GvModel_StreamLineq::GvModel_StreamLineq() : GvTreeModel2(QStringLiteral("分段设置旁侧汇流量"))
{
    note = QStringLiteral("说明:L1=起点桩号,L2=终点桩号,L2>L1,");
    setHorizontalHeaderLabels({QStringLiteral("id"), QStringLiteral("L1(m)"), QStringLiteral("L2(m)"),
                               QStringLiteral("过程线"), QStringLiteral("注")});
    colKinds = cellKinds({CellKind::WholeNumber, CellKind::Real, CellKind::Real, CellKind::Choice,
                          CellKind::Text});
    colTempData = {QString(), QString(), QString(), QString(), QString()};
}

GvModel_StreamLineq::~GvModel_StreamLineq() = default;

void GvModel_StreamLineq::getdata(QList<double>& L1, QList<double>& L2,
                                  QList<QString>& hydrographs) const
{
    L1.clear();
    L2.clear();
    hydrographs.clear();
    for (int r = 0; r < rowCount(); ++r) {
        const GvTreeItem* a = childItem(r, 1);
        const GvTreeItem* b = childItem(r, 2);
        const GvTreeItem* h = childItem(r, 3);
        // A missing cell or text that is no number gives 0.0 instead of skipping the row, so entry
        // i of all three lists belongs to row i.
        L1.append(a ? a->getValue().toDouble() : 0.0);
        L2.append(b ? b->getValue().toDouble() : 0.0);
        hydrographs.append(h ? h->getValue().toString() : QString());
    }
}
