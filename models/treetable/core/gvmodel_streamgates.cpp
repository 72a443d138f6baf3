/*
 * Builds a four-column typed table whose headers, cell kinds and per-column data must stay in the
 * same column order.
 */
#include "gvmodel_streamgates.h"

#include "gvcellkind.h"

#include <QStringList>

GvModel_StreamGates::GvModel_StreamGates()
{
    name = QStringLiteral("设置过流建筑物位置");
    note = QStringLiteral("说明:L=桩号,");
    setHorizontalHeaderLabels({QStringLiteral("id"), QStringLiteral("L(m)"),
                               QStringLiteral("建筑物名称"), QStringLiteral("注")});
    colKinds = cellKinds({CellKind::WholeNumber, CellKind::Real, CellKind::Choice, CellKind::Text});
    // Entry 2 is a string list because column 2 is a Choice.
    colTempData = {QString(), QString(), QStringList(), QString()};
}

GvModel_StreamGates::~GvModel_StreamGates() = default;
