/*
 * Stores a typed cell in item data roles, draws it according to its kind, finds its neighbours in
 * the table, and writes and reads it as a stream. The setters store a role and then call make(),
 * which derives the visible roles from the stored ones. For streams, saveRecord() writes one cell
 * and saveTree() repeats it through the children; stream_read() and readTree() must take the
 * fields in exactly that order. Reading a tree also draws on a budget of cells, shared by all its
 * levels, that limits how large the child tables may grow. The byte array forms and both clones
 * are built on these streams.
 */
#include "gvtreeitem.h"

#include "gvstream.h"
#include "gvvariantstream.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QIcon>
#include <QPixmap>
#include <QStandardItemModel>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

QPixmap filledPixmap(int w, int h, const QColor& c)
{
    QPixmap pm(w, h);
    pm.fill(c);
    return pm;
}

// Column count and item at (row, column) of the level that holds `item`:
// its parent, or the model's top level.
int levelColumns(const QStandardItem* item)
{
    if (const QStandardItem* p = item->parent())
        return p->columnCount();
    return item->model() ? item->model()->columnCount() : 0;
}

int levelRows(const QStandardItem* item)
{
    if (const QStandardItem* p = item->parent())
        return p->rowCount();
    return item->model() ? item->model()->rowCount() : 0;
}

QStandardItem* levelItem(const QStandardItem* item, int row, int column)
{
    if (QStandardItem* p = item->parent())
        return p->child(row, column);
    return item->model() ? item->model()->item(row, column) : nullptr;
}

// Item in `column` of row `row` beside `item`, null outside the level.
GvTreeItem* itemAt(const GvTreeItem* item, int row, int column)
{
    // A row of -1 means the item sits in no table, so it has no neighbours. The bounds come from
    // the item's own level, which may be narrower or wider than the other levels of the tree.
    if (item->row() < 0 || row < 0 || column < 0)
        return nullptr;
    if (column >= levelColumns(item) || row >= levelRows(item))
        return nullptr;
    return GvTreeItem::cast_from(levelItem(item, row, column));
}

} // namespace

GvTreeItem::GvTreeItem() = default;

GvTreeItem::GvTreeItem(const GvTreeItem& other) : QStandardItem(other) {}

GvTreeItem::GvTreeItem(QVariant value, int kind, QVariant choices, bool editable)
{
    setEnabled(true);
    setEditable(editable);
    // All four roles must be in place before make(), which reads kind, value, choices and the
    // editable flag to draw the cell.
    setData(kind, KindRole);
    setData(value, ValueRole);
    setData(choices, ChoiceRole);
    setData(editable, EditableRole);
    make();
}

GvTreeItem::~GvTreeItem() = default;

GvTreeItem& GvTreeItem::operator=(const GvTreeItem& other)
{
    QStandardItem::operator=(other);
    return *this;
}

QVariant GvTreeItem::getValue() const
{
    // A click on a check box in a view changes only the check state, so for this kind ValueRole
    // may be out of date and the check state is what counts.
    if (CellKind(data(KindRole).toInt()) == CellKind::Check)
        return data(Qt::CheckStateRole);
    return data(ValueRole);
}

void GvTreeItem::setValue(QVariant v)
{
    // In a model both this line and make() can emit itemChanged, so one call may notify several
    // times, and the first notice arrives while the display is still the old one.
    setData(v, ValueRole);
    make();
}

void GvTreeItem::setValue(QVariant v, int role)
{
    // make() runs for other roles too, because a new choice list, for example, can change the
    // colour that belongs to an unchanged name.
    setData(v, role);
    make();
}

void GvTreeItem::setXData(QVariant v)
{
    setData(v, XDataRole);
}

QVariant GvTreeItem::getXData() const
{
    return data(XDataRole);
}

void GvTreeItem::make()
{
    const QVariant value = data(ValueRole);
    switch (CellKind(data(KindRole).toInt())) {
    case CellKind::Caption:
    case CellKind::WholeNumber:
    case CellKind::Real:
    case CellKind::Text:
    case CellKind::SmallNumber:
    case CellKind::Layer:
    case CellKind::Choice:
        setData(value, Qt::DisplayRole);
        break;
    case CellKind::Colour: {
        const QColor c = value.value<QColor>();
        setData(Color2String(c), Qt::DisplayRole);
        setData(filledPixmap(36, 12, c), Qt::DecorationRole);
        break;
    }
    case CellKind::Check:
        // A stored check state works as the value as well: 2 converts to true and 0 to false, so a
        // cell read from a stream can be drawn again.
        setCheckState(value.toBool() ? Qt::Checked : Qt::Unchecked);
        setCheckable(data(EditableRole).toBool());
        break;
    case CellKind::NamedColour: {
        setData(value, Qt::DisplayRole);
        // Choice list: m names, then their m colours.
        const QVariantList choices = data(ChoiceRole).toList();
        // With the choices "a", "b", red, blue, m is 2; the name "b" is found at 1 and its colour
        // is entry 2 + 1 = 3, blue. A name not in the list is shown as not set, while ValueRole
        // keeps it.
        const qsizetype m = choices.size() / 2;
        const QString name = value.toString();
        qsizetype found = -1;
        for (qsizetype i = 0; i < m && found < 0; ++i)
            if (choices.at(i).toString() == name)
                found = i;
        if (found >= 0)
            setData(filledPixmap(12, 12, choices.at(m + found).value<QColor>()), Qt::DecorationRole);
        else
            setData(QStringLiteral("未设置"), Qt::DisplayRole);
        break;
    }
    case CellKind::OnOff: {
        bool ok = false;
        // Only a value that converts to the integer 1 counts as on; 2, an empty value or text that
        // is no number gives Off.
        const bool on = value.toInt(&ok) == 1 && ok;
        setData(on ? QStringLiteral("On") : QStringLiteral("Off"), Qt::DisplayRole);
        setData(QIcon(on ? QStringLiteral(":/png/layerOn.png") : QStringLiteral(":/png/layerOff.png")),
                Qt::DecorationRole);
        break;
    }
    case CellKind::TextList: {
        const QStringList list = value.toStringList();
        // Only the first entry is shown, the whole list staying in ValueRole; an empty list leaves
        // the display as it was.
        if (!list.isEmpty())
            setData(list.first(), Qt::DisplayRole);
        break;
    }
    case CellKind::Date:
    case CellKind::CalendarDate:
        // A value that is no valid date gives an empty text.
        setData(value.toDate().toString(QStringLiteral("yyyy-MM-dd")), Qt::DisplayRole);
        break;
    case CellKind::DateTime:
        setData(value.toDateTime().toString(QStringLiteral("yyyy-MM-dd,hh:mm:ss")), Qt::DisplayRole);
        break;
    case CellKind::BeamSection:
        setData(QStringLiteral("..."), Qt::DisplayRole);
        break;
    default:   // hidden, signed number, 7, 8 and unknown kinds render nothing
        break;
    }
}

void GvTreeItem::setColorDecoration(QStandardItem* item, QColor c)
{
    item->setData(QIcon(filledPixmap(36, 12, c)), Qt::DecorationRole);
}

GvTreeItem* GvTreeItem::cast_from(QStandardItem* item)
{
    // Null stays null, so the navigation methods can pass on the result of child() or item()
    // without testing it first.
    return static_cast<GvTreeItem*>(item);
}

GvTreeItem* GvTreeItem::childItem(int row, int column) const
{
    return cast_from(child(row, column));
}

GvTreeItem* GvTreeItem::brotherItem(int column) const
{
    return itemAt(this, row(), column);
}

GvTreeItem* GvTreeItem::aboveItem(int column) const
{
    if (row() <= 0)
        return nullptr;
    return itemAt(this, row() - 1, column);
}

GvTreeItem* GvTreeItem::belowItem(int column) const
{
    if (row() < 0)
        return nullptr;
    return itemAt(this, row() + 1, column);
}

GvTreeItem* GvTreeItem::RootItem() const
{
    const QStandardItem* item = this;
    for (;;) {
        // Moves to column 0 of the row before going up, so the result is the first cell of the
        // top-level row, whatever column the search began in. From a water level in the survey
        // tree the path is tube number, row caption, top caption. Where column 0 is empty, the
        // climb goes on from the item itself.
        if (item->row() >= 0)
            if (const QStandardItem* first = levelItem(item, item->row(), 0))
                item = first;
        const QStandardItem* up = item->parent();
        if (!up)
            return cast_from(const_cast<QStandardItem*>(item));
        item = up;
    }
}

GvTreeItem* GvTreeItem::findchildItem0(QString name)
{
    // Searches depth first, the item before its children, and returns the first match. Only column
    // 0 is followed, so names in other columns are not found.
    if (getValue().toString() == name)
        return this;
    for (int r = 0; r < rowCount(); ++r) {
        GvTreeItem* c = childItem(r, 0);
        if (!c)
            continue;
        if (GvTreeItem* hit = c->findchildItem0(name))
            return hit;
    }
    return nullptr;
}

QString GvTreeItem::Color2String(QColor c)
{
    return QStringLiteral("RGB=[%0,%1,%2]").arg(c.red()).arg(c.green()).arg(c.blue());
}

QColor GvTreeItem::String2Color(QString text)
{
    // "RGB=[300,x,20]" is cut down to "300,x,20" and gives red 255, green 0 and blue 20.
    text.remove(QLatin1Char('[')).remove(QLatin1Char(']')).remove(QStringLiteral("RGB="));
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // A missing or non-numeric part counts 0; parts outside 0..255 are
    // clamped so a damaged text still gives a valid colour.
    auto part = [&parts](int i) { return qBound(0, parts.value(i).trimmed().toInt(), 255); };
    return QColor(part(0), part(1), part(2), 255);
}

// ---- streams -------------------------------------------------------------

void GvTreeItem::saveRecord(const QStandardItem* item, QDataStream& s)
{
    // Works on plain items as well: they carry no kind, so 0 is written, and their text is kept
    // through the edit role. For a check box the check state is written as the value, for the
    // reason given in getValue().
    const int kind = item->data(KindRole).toInt();
    const QVariant value = CellKind(kind) == CellKind::Check ? item->data(Qt::CheckStateRole)
                                                             : item->data(ValueRole);
    s << qint32(kind)
      << value
      << item->data(ChoiceRole)
      << item->data(Qt::DecorationRole)
      << item->data(Qt::EditRole)
      << item->data(XDataRole)
      << item->data(EditableRole).toBool()
      << item->isCheckable()
      << (item->checkState() == Qt::Checked)
      << qint32(item->rowCount());
}

void GvTreeItem::saveTree(const QStandardItem* item, QDataStream& s)
{
    saveRecord(item, s);
    for (int r = 0; r < item->rowCount(); ++r) {
        int n = 0;
        // A row is written up to its first empty place. The count goes ahead of the cells, so the
        // reader knows how many subtrees follow.
        while (n < item->columnCount() && item->child(r, n))
            ++n;
        s << qint32(n);
        for (int c = 0; c < n; ++c)
            saveTree(item->child(r, c), s);
    }
}

void GvTreeItem::stream_save(QDataStream* s) const
{
    saveRecord(this, *s);
}

GvTreeItem* GvTreeItem::stream_read(QDataStream* s)
{
    qint32 kind = 0;
    QVariant value, choices, decoration, display, xdata;
    bool editable = false, checkable = false, checked = false;
    *s >> kind;
    // Variants through the bounded reader: Qt's own trusts list counts and
    // opens the files that icons name. Only the decoration may be an icon.
    for (QVariant* v : {&value, &choices, &decoration, &display, &xdata}) {
        // Checked before each variant, so that nothing more is read once the stream has failed.
        if (!GvStream::ok(*s))
            return nullptr;
        const bool read = v == &decoration ? GvVariantStream::readDecoration(*s, *v)
                                           : GvVariantStream::readVariant(*s, *v);
        if (!read)
            return nullptr;
    }
    *s >> editable >> checkable >> checked;
    if (!GvStream::ok(*s))
        return nullptr;

    // The item is made only after all its fields were read, so the failure returns above have
    // nothing to free. The drawn roles come from the stream and make() is not called. The row
    // count that saveRecord() writes last is left in the stream for readTree().
    auto item = new GvTreeItem;
    item->setData(int(kind), KindRole);
    item->setData(value, ValueRole);
    item->setData(choices, ChoiceRole);
    item->setData(decoration, Qt::DecorationRole);
    // QStandardItem keeps the edit and display roles as one datum, so this also restores the shown
    // text.
    item->setData(display, Qt::EditRole);
    item->setData(xdata, XDataRole);
    item->setData(editable, EditableRole);
    item->setCheckable(checkable);
    // A read-only tick cell is not checkable but still holds its tick.
    if (checkable || CellKind(kind) == CellKind::Check)
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

void GvTreeItem::stream_save_tree(QDataStream* s) const
{
    saveTree(this, *s);
}

GvTreeItem* GvTreeItem::stream_read_tree(QDataStream* s)
{
    qint64 cells = cellBudget(*s);
    return readTree(*s, 0, cells);
}

GvTreeItem* GvTreeItem::stream_read_tree(QDataStream* s, qint64& cells)
{
    return readTree(*s, 0, cells);
}

qint64 GvTreeItem::cellBudget(const QDataStream& s)
{
    const QIODevice* d = s.device();
    // Without a device, or with a sequential one, the remaining size is not known and the budget
    // is in effect unlimited. Otherwise 1000 remaining bytes allow 1000 + 65536 = 66536 cells.
    if (!d || d->isSequential())
        return std::numeric_limits<qint64>::max();
    return std::max<qint64>(0, d->size() - d->pos()) + spareCells;
}

bool GvTreeItem::takeCells(qint64& cells, qint64 rows, qint64 columns)
{
    if (rows < 0 || columns < 0)
        return false;
    // Dividing avoids the overflow that rows * columns could cause before the comparison. With 10
    // cells left, 3 rows of 4 are refused because 10 / 3 is 3, while 3 rows of 3 fit and leave 1.
    if (rows > 0 && columns > cells / rows)
        return false;
    cells -= rows * columns;
    return true;
}

GvTreeItem* GvTreeItem::readTree(QDataStream& s, int depth, qint64& cells)
{
    // Each level of the tree is one more recursive call, so the limit also bounds the use of the
    // stack. The first item has depth 0.
    if (depth > maxTreeDepth) {
        s.setStatus(QDataStream::ReadCorruptData);
        return nullptr;
    }
    // The item owns the rows already appended to it, so a failure further down frees the whole
    // part that was read.
    std::unique_ptr<GvTreeItem> item(stream_read(&s));
    if (!item)
        return nullptr;
    qint32 rows = 0;
    if (!GvStream::readCount(s, rows, 4))   // each row: at least its count
        return nullptr;
    // The child table widens to its longest row, and every row it holds
    // (empty rows are dropped) gets that many places.
    qint64 held = 0, columns = 0;
    for (qint32 r = 0; r < rows; ++r) {
        qint32 n = 0;
        if (!GvStream::readCount(s, n, minRecordBytes))
            return nullptr;
        // Pays for the new row at the new width and for widening the rows already held. Rows of 2
        // and then 3 cells take 2, then 3 + 1, together 6, which is the 2 x 3 table that results.
        if (n > 0) {
            const qint64 wider = std::max<qint64>(columns, n);
            if (!takeCells(cells, 1, wider) || !takeCells(cells, held, wider - columns)) {
                s.setStatus(QDataStream::ReadCorruptData);
                return nullptr;
            }
            ++held;
            columns = wider;
        }
        QList<QStandardItem*> row;
        bool ok = true;
        for (qint32 c = 0; c < n && ok; ++c) {
            GvTreeItem* child = readTree(s, depth + 1, cells);
            if (child)
                row.append(child);
            ok = child != nullptr;
        }
        // These cells have no parent yet, so deleting the item would not free them.
        if (!ok) {
            qDeleteAll(row);
            return nullptr;
        }
        // Once appended, the cells belong to the item.
        if (!row.isEmpty())
            item->appendRow(row);
    }
    return item.release();
}

QByteArray GvTreeItem::toByteArray() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream s(&buffer);
    GvStream::setup(s);
    stream_save(&s);
    return bytes;
}

GvTreeItem* GvTreeItem::fromByteArray(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream s(&buffer);
    GvStream::setup(s);
    // Reads the single record only; the bytes need not be used up, since the row count at their
    // end is left unread.
    return stream_read(&s);
}

QByteArray GvTreeItem::toByteArray_tree() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream s(&buffer);
    GvStream::setup(s);
    stream_save_tree(&s);
    return bytes;
}

GvTreeItem* GvTreeItem::fromByteArray_tree(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream s(&buffer);
    GvStream::setup(s);
    return stream_read_tree(&s);
}

GvTreeItem* GvTreeItem::clone()
{
    // Copying by way of the stream gives a new item without parent or model, which the caller
    // owns.
    return fromByteArray(toByteArray());
}

GvTreeItem* GvTreeItem::clone_tree()
{
    return fromByteArray_tree(toByteArray_tree());
}
