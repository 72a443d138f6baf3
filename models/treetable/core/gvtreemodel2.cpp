#include "gvtreemodel2.h"

#include "gvstream.h"
#include "gvvariantstream.h"
#include "gvtreeitem.h"

namespace {

const QString gatesTableName = QStringLiteral("设置过流建筑物位置");

} // namespace

GvTreeModel2::GvTreeModel2(QString name) : GvTreeModel(std::move(name)) {}

GvTreeModel2::~GvTreeModel2() = default;

void GvTreeModel2::AddRow()
{
    QList<QStandardItem*> row;
    row.append(new GvTreeItem(rowCount(), CellKind::WholeNumber, 0, false));
    for (int i = 1; i < colKinds.size(); ++i)
        row.append(new GvTreeItem(QString(), colKinds.at(i), colTempData.value(i), true));
    appendRow(row);
}

void GvTreeModel2::setColumeTempData(int column, QVariant v)
{
    if (column < 0)
        return;
    if (column >= colTempData.size()) {
        colTempData.append(v);
        return;
    }
    colTempData[column] = v;
    setColumeItemsTempData(column, v);
}

void GvTreeModel2::stream_save(QDataStream* s) const
{
    GvTreeModel::stream_save(s);
    *s << quint32(colKinds.size());
    for (int k : colKinds)
        *s << qint32(k);
    *s << quint32(colTempData.size());
    for (const QVariant& v : colTempData)
        *s << v;
    for (const QVariant& v : xdata2)
        *s << v;
}

bool GvTreeModel2::stream_read(QDataStream* s)
{
    // 1. The base form, read apart from the model.
    Content content;
    bool ok = readContent(*s, content);

    // 2. Kinds, choice data and the second extra values. A form that ends
    //    right after the base part (a plain model's bytes) leaves the lists
    //    empty and the values invalid; a form cut inside this part is refused.
    QList<int> kinds;
    QList<QVariant> choices;
    QVariant values[10];
    if (ok && !s->atEnd()) {
        ok = GvVariantStream::readInts(*s, kinds) && GvVariantStream::readVariants(*s, choices);
        for (QVariant& v : values)
            ok = ok && GvVariantStream::readVariant(*s, v);
    }
    if (!ok) {
        if (GvStream::ok(*s))
            s->setStatus(QDataStream::ReadCorruptData);
        return false;
    }

    // 3. Everything read: replace the contents.
    applyContent(content);
    colKinds = kinds;
    colTempData = choices;
    for (int i = 0; i < 10; ++i)
        xdata2[i] = values[i];
    return true;
}

void GvTreeModel2::slot_itemChanged(QStandardItem* item)
{
    // Picking a structure in column 2 fills column 3 with its note.
    if (name != gatesTableName || item->column() != 2)
        return;
    const QString picked = GvTreeItem::cast_from(item)->getValue().toString();
    const qsizetype at = xdata2[0].toStringList().indexOf(picked);
    const QStringList notes = xdata2[1].toStringList();
    if (GvTreeItem* target = GvTreeItem::cast_from(item)->brotherItem(3))
        target->setValue(at >= 0 ? notes.value(at) : QString());
}
