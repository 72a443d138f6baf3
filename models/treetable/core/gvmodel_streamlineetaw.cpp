/*
 * Sets up a five-column table of line segments and reads it back as three parallel lists, with
 * getdata relying on the column order fixed in the constructor.
 */
#include "gvmodel_streamlineetaw.h"

#include "gvtreeitem.h"

GvModel_StreamLineEtaW::GvModel_StreamLineEtaW() : GvTreeModel2(QStringLiteral("分段设置局部损失系数"))
{
    note = QStringLiteral("说明:L1=起点桩号,L2=终点桩号,L2>L1,");
    setHorizontalHeaderLabels({QStringLiteral("id"), QStringLiteral("L1(m)"), QStringLiteral("L2(m)"),
                               QStringLiteral("局部损失系数"), QStringLiteral("注")});
    colKinds = cellKinds({CellKind::WholeNumber, CellKind::Real, CellKind::Real, CellKind::Real,
                          CellKind::Text});
    colTempData = {QString(), QString(), QString(), QString(), QString()};
}

GvModel_StreamLineEtaW::~GvModel_StreamLineEtaW() = default;

void GvModel_StreamLineEtaW::getdata(QList<double>& L1, QList<double>& L2,
                                     QList<double>& coefficients) const
{
    // Old contents are dropped, so a table with no rows returns three empty lists.
    L1.clear();
    L2.clear();
    coefficients.clear();
    for (int r = 0; r < rowCount(); ++r) {
        const GvTreeItem* a = childItem(r, 1);
        const GvTreeItem* b = childItem(r, 2);
        const GvTreeItem* k = childItem(r, 3);
        // A missing cell adds 0.0 instead of being skipped, so index r stays row r in all three
        // lists.
        L1.append(a ? a->getValue().toDouble() : 0.0);
        L2.append(b ? b->getValue().toDouble() : 0.0);
        coefficients.append(k ? k->getValue().toDouble() : 0.0);
    }
}
