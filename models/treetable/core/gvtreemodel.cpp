/*
 * Holds a named table of item trees and moves it as a whole between memory, byte arrays and files.
 * stream_save() writes titles, rows and extra values in the order that readContent() expects; the
 * byte array, compressed and file forms are layers around that stream, and open() undoes what
 * save() put on. Reading has two steps: the stream goes into a separate Content first, and
 * applyContent() replaces the table only once all of it has been accepted. Cloned rows and models
 * take the same way through the streams.
 */
#include "gvtreemodel.h"

#include "gvstream.h"
#include "gvvariantstream.h"
#include "gvtreeitem.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <new>

namespace {

// zlib cannot expand its input more than about 1032 times; a compressed
// form announcing more plain bytes than that is damaged.
constexpr qint64 maxInflateRatio = 1032;

} // namespace

GvTreeModel::GvTreeModel(QString name) : name(std::move(name))
{
    for (QVariant& v : xdata)
        v = QVariant(0);
    // The slot is virtual where a derived model overrides it, and the call through the connection
    // then reaches the override.
    connect(this, &QStandardItemModel::itemChanged, this, &GvTreeModel::slot_itemChanged);
}

GvTreeModel::~GvTreeModel() = default;

void GvTreeModel::AddRow() {}

void GvTreeModel::slot_itemChanged(QStandardItem* item)
{
    modified = true;
    // For an item inside a subtree, row and column are those within its parent, not within the top
    // level.
    emit sig_itemChanged(item->row(), item->column(), item->data(Qt::DisplayRole));
}

// ---- access ----------------------------------------------------------------

GvTreeItem* GvTreeModel::childItem(int row, int column) const
{
    if (row < 0 || column < 0)
        return nullptr;
    return GvTreeItem::cast_from(item(row, column));
}

int GvTreeModel::getNumOfCol() const
{
    return columnCount();
}

int GvTreeModel::numOfColume(int row) const
{
    // Counts the filled places, so a row of five columns with two empty ones gives 3, where
    // getNumOfCol() gives 5.
    int n = 0;
    for (int c = 0; c < columnCount(); ++c)
        if (item(row, c))
            ++n;
    return n;
}

QList<GvTreeItem*> GvTreeModel::childItems_col(int column) const
{
    QList<GvTreeItem*> items;
    // Empty places stay in the list as null, so the index in the list is the row number; callers
    // must test each entry.
    for (int r = 0; r < rowCount(); ++r)
        items.append(childItem(r, column));
    return items;
}

QList<QStandardItem*> GvTreeModel::childrenItems(int row) const
{
    QList<QStandardItem*> items;
    // Empty places are left out here, so after a gap the position in the list is no longer the
    // column number.
    for (int c = 0; c < columnCount(); ++c)
        if (QStandardItem* it = item(row, c))
            items.append(it);
    return items;
}

QList<QStandardItem*> GvTreeModel::childrenItems_clone(int row) const
{
    QList<QStandardItem*> clones;
    for (QStandardItem* it : childrenItems(row)) {
        QByteArray bytes;
        {
            // The block ends the writing stream before the bytes are read back below.
            GvByteStream s(&bytes, QIODevice::WriteOnly);
            GvTreeItem::saveTree(it, s);
        }
        if (GvTreeItem* copy = GvTreeItem::fromByteArray_tree(bytes))
            clones.append(copy);
    }
    return clones;
}

// ---- changes ---------------------------------------------------------------

void GvTreeModel::clearItems()
{
    // Removes the rows but keeps the columns and their titles, which clear() would drop too.
    removeRows(0, rowCount());
}

void GvTreeModel::sortIndex(int first)
{
    // Renumbers column 0 in the present order without moving a row: with first = 1, three rows get
    // 1, 2 and 3. Rows without a cell there are passed over but still use up a number.
    for (int r = 0; r < rowCount(); ++r)
        if (GvTreeItem* cell = childItem(r, 0))
            cell->setValue(first + r);
}

void GvTreeModel::AddModel(GvTreeModel* other)
{
    if (!other)
        return;
    // The count is taken first, so a model added to itself doubles once.
    const int rows = other->rowCount();
    for (int r = 0; r < rows; ++r)
        appendRow(other->childrenItems_clone(r));
}

void GvTreeModel::setColumeItemsTempData(int column, QVariant v)
{
    for (int r = 0; r < rowCount(); ++r)
        if (GvTreeItem* cell = childItem(r, column))
            cell->setValue(v, GvTreeItem::ChoiceRole);
}

// ---- stream form -----------------------------------------------------------

void GvTreeModel::stream_save(QDataStream* s) const
{
    QStringList headers;
    for (int c = 0; c < columnCount(); ++c) {
        const QStandardItem* h = horizontalHeaderItem(c);
        headers.append(h ? h->text() : QString());
    }
    *s << name << note << qint32(columnCount()) << qint32(rowCount()) << headers;
    for (int r = 0; r < rowCount(); ++r) {
        const QList<QStandardItem*> items = childrenItems(r);
        *s << qint32(items.size());
        for (const QStandardItem* it : items)
            GvTreeItem::saveTree(it, *s);
    }
    for (const QVariant& v : xdata)
        *s << v;
}

GvTreeModel::Content::~Content()
{
    // Frees the items that were read but not handed to a model, which is what cleans up after any
    // early return in readContent().
    for (const auto& row : rows)
        qDeleteAll(row);
}

bool GvTreeModel::readContent(QDataStream& s, Content& content)
{
    // 1. Name, note, column and row counts. Every column has a header text
    //    (at least its length) and every row its item count, so both counts
    //    are bounded by the bytes that remain.
    qint32 rowCount = 0;
    s >> content.name >> content.note;
    if (!GvStream::ok(s) || !GvStream::readCount(s, content.columns, 4)
        || !GvStream::readCount(s, rowCount, 4))
        return false;

    // 2. Header labels.
    qint32 headerCount = 0;
    // A string list is streamed as its count followed by the strings, so it can be read piece by
    // piece and the count checked before the list grows.
    if (!GvStream::readCount(s, headerCount, 4))
        return false;
    for (qint32 i = 0; i < headerCount; ++i) {
        QString h;
        s >> h;
        if (!GvStream::ok(s))
            return false;
        content.headers.append(h);
    }

    // 3. Rows of item trees. The table takes a place for every row and
    //    column, filled or not, and widens to its longest row: all the
    //    tables of the stream together get the cells its bytes can hold.
    qint64 cells = GvTreeItem::cellBudget(s);
    qint32 columns = std::max<qint32>(content.columns, qint32(content.headers.size()));
    if (!GvTreeItem::takeCells(cells, rowCount, columns))
        return false;
    for (qint32 r = 0; r < rowCount; ++r) {
        qint32 n = 0;
        if (!GvStream::readCount(s, n, GvTreeItem::minRecordBytes))
            return false;
        // A longer row widens the whole table, so the extra columns are paid for in all rows. With
        // 100 rows of 3 columns, 300 cells are taken first; a row of 5 takes 100 x 2 more, which
        // makes 500.
        if (n > columns) {
            if (!GvTreeItem::takeCells(cells, rowCount, n - columns))
                return false;
            columns = n;
        }
        content.rows.append(QList<QStandardItem*>());
        for (qint32 c = 0; c < n; ++c) {
            GvTreeItem* item = GvTreeItem::stream_read_tree(&s, cells);
            if (!item)
                return false;
            content.rows.last().append(item);
        }
    }

    // 4. The extra values, when the stream goes on.
    if (s.atEnd())
        return true;
    // A stream that ended after the rows is complete and returned above. One that goes on must
    // hold all the extra values, otherwise the whole read fails.
    for (QVariant& v : content.xdata)
        if (!GvVariantStream::readVariant(s, v))
            break;
    content.hasXData = GvStream::ok(s);
    return content.hasXData;
}

void GvTreeModel::applyContent(Content& content)
{
    // Deletes all present items and titles, so pointers to cells kept from before are no longer
    // valid.
    clear();
    name = content.name;
    note = content.note;
    setColumnCount(content.columns);
    setHorizontalHeaderLabels(content.headers);
    for (auto& row : content.rows) {
        // The model now owns the cells. The list must be emptied right after, or the destructor of
        // Content would delete them a second time.
        insertRow(rowCount(), row);
        row.clear();
    }
    content.rows.clear();
    // A stream without extra values leaves those of the model as they are.
    if (content.hasXData)
        for (int i = 0; i < 10; ++i)
            xdata[i] = content.xdata[i];
}

bool GvTreeModel::stream_read(QDataStream* s)
{
    Content content;
    if (!readContent(*s, content)) {
        // A count over the cell budget is refused without touching the stream status, so it is set
        // here for callers that look only at the status.
        if (GvStream::ok(*s))
            s->setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    applyContent(content);
    return true;
}

// ---- bytes and files -------------------------------------------------------

QByteArray GvTreeModel::toByteArray() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream s(&buffer);
    GvStream::setup(s);
    stream_save(&s);
    return bytes;
}

bool GvTreeModel::fromByteArray(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream s(&buffer);
    GvStream::setup(s);
    return stream_read(&s);
}

QByteArray GvTreeModel::toByteArray_compressed() const
{
    return qCompress(toByteArray(), -1);
}

bool GvTreeModel::fromByteArray_Compressed(QByteArray bytes)
{
    // Qt's compressed form: big-endian plain length, then the zlib stream.
    if (bytes.size() <= 4)
        return false;
    const qint64 plain = qFromBigEndian<quint32>(bytes.constData());
    // Qt reserves the announced length before unpacking, so it is checked first. A form of 104
    // bytes has 100 bytes of packed data and may announce at most 103200. A length of 0 is
    // refused, as even an empty model has some bytes.
    if (plain == 0 || plain > (bytes.size() - 4) * maxInflateRatio)
        return false;
    QByteArray plainBytes;
    // A length within the limit can still be more than the memory available; that counts as a
    // failed read, not as an exception for the caller.
    try {
        plainBytes = qUncompress(bytes);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (plainBytes.isEmpty())
        return false;
    return fromByteArray(plainBytes);
}

GvTreeModel* GvTreeModel::clone() const
{
    // The copy is a plain GvTreeModel even when this object is of a derived class, and the caller
    // owns it.
    auto copy = new GvTreeModel(name);
    copy->fromByteArray(toByteArray());
    return copy;
}

bool GvTreeModel::cloneTo(GvTreeModel* target) const
{
    // A null target gives false. If the read fails, the target keeps its former contents.
    return target && target->fromByteArray(toByteArray());
}

bool GvTreeModel::save(QString path) const
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // save leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream s(&file);
    GvStream::setup(s);
    // Written as a byte array with its own length in front, which open() needs to read it back in
    // one piece.
    s << toByteArray_compressed();
    if (s.status() != QDataStream::Ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool GvTreeModel::open(QString path)
{
    if (!QFileInfo::exists(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDataStream s(&file);
    GvStream::setup(s);
    QByteArray compressed;
    s >> compressed;
    // A file cut short fails here, before the model has been changed.
    if (!GvStream::ok(s))
        return false;
    return fromByteArray_Compressed(compressed);
}
