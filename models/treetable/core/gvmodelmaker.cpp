/*
 * Builds a ready-made tree of captions and tube rows for entering piezometer data. The items are
 * put together from the innermost level outwards, and each appendRow() hands ownership to the new
 * parent, the model coming last.
 */
#include "gvmodelmaker.h"

#include "gvtreeitem.h"
#include "gvtreemodel.h"

#include <QCoreApplication>

namespace {

QString tr_(const char* text)
{
    // The context must equal the one in the translation catalogue; without a matching entry the
    // source text comes back unchanged.
    return QCoreApplication::translate("GvModelMaker", text);
}

} // namespace

GvTreeModel* GvModelMaker::surveyDataModel()
{
    auto* model = new GvTreeModel(tr_("测压管数据"));
    model->setColumnCount(6);
    model->setHorizontalHeaderLabels({tr_("排/管号"), "x", "y", tr_("岩基高程(m)"), tr_("水位(m)"), tr_("有效")});

    auto* top = new GvTreeItem(tr_("测压管数据"), CellKind::Caption, 0, true);
    for (int row = 1; row <= 3; ++row) {
        auto* caption = new GvTreeItem(tr_("第%1排").arg(row), CellKind::Caption, 0, true);
        for (int tube = 1; tube <= 10; ++tube) {
            QList<QStandardItem*> cells;
            // One number, four reals and one tick make six cells, matching the six column titles
            // above.
            cells << new GvTreeItem(tube, CellKind::WholeNumber, 0, false);
            for (int c = 0; c < 4; ++c)
                cells << new GvTreeItem(QString(), CellKind::Real, 0, true);   // x, y, bedrock, water level
            cells << new GvTreeItem(true, CellKind::Check, 0, true);   // valid
            caption->appendRow(cells);
        }
        top->appendRow(caption);
    }
    model->appendRow(top);
    return model;
}
