/*
 * Reads variants and plain lists from a QDataStream without relying on the counts in the data.
 * readAny takes the type id, has typeOf translate it for the stream's version, and then either
 * reads a container here or lets QMetaType load a single value. Containers call back into
 * readVariant for their items with the depth raised by one, which bounds the recursion. The
 * stream's status carries errors through all levels: a reader that returns false leaves it set,
 * and its callers stop at once.
 */
#include "gvvariantstream.h"

#include "gvstream.h"

#include <QColor>
#include <QHash>
#include <QMap>
#include <QMetaType>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <utility>

namespace {

constexpr qint64 minStringBytes = 4;  // the length field
constexpr int maxDepth = GvVariantStream::maxDepth;
constexpr quint32 oldPixmapId = 65;   // QPixmap in Qt 4 and Qt 5 streams
constexpr quint32 oldColourId = 67;   // QColor in Qt 4 and Qt 5 streams
constexpr quint32 oldIconId = 69;     // QIcon in Qt 4 and Qt 5 streams
constexpr quint32 oldImageId = 70;    // QImage in Qt 4 and Qt 5 streams
// Upper limit for reserving ahead. An item in memory can be larger than its smallest form in the
// stream, so even a count that fits is not reserved in full; longer lists grow as items really
// arrive.
constexpr qsizetype maxReserve = 4096;
// An icon entry: image marker, file name length, size, mode and state.
constexpr qint64 minIconEntryBytes = 4 + 4 + 8 + 4 + 4;

// A variant is at least its type id and, from Qt 4.2 on, its null flag.
qint64 minVariantBytes(const QDataStream& s) { return s.version() >= QDataStream::Qt_4_2 ? 5 : 4; }

// Keeps an error already set, such as reading past the end, and marks the data corrupt otherwise.
// It returns false so that callers can return its result directly.
bool fail(QDataStream& s)
{
    if (s.status() == QDataStream::Ok)
        s.setStatus(QDataStream::ReadCorruptData);
    return false;
}

// The Qt 6 type of a type id as the stream's version writes it; Unknown for
// the types that are not read. The ids below are the same from Qt 4 to Qt 6;
// only the colour moved.
int typeOf(const QDataStream& s, quint32 id)
{
    switch (id) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QChar:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
    case QMetaType::QRect:
    case QMetaType::QRectF:
    case QMetaType::QSize:
    case QMetaType::QSizeF:
    case QMetaType::QLine:
    case QMetaType::QLineF:
    case QMetaType::QPoint:
    case QMetaType::QPointF:
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
        return int(id);
    default:
        break;
    }
    // These four ids depend on the stream's version: 67 is the colour in a Qt 4.8 stream, while
    // from Qt_6_0 on the current QMetaType value is expected. An id from the other numbering is
    // not translated.
    const bool old = s.version() < QDataStream::Qt_6_0;
    if (id == (old ? oldColourId : quint32(QMetaType::QColor)))
        return QMetaType::QColor;
    if (id == (old ? oldPixmapId : quint32(QMetaType::QPixmap)))
        return QMetaType::QPixmap;
    if (id == (old ? oldIconId : quint32(QMetaType::QIcon)))
        return QMetaType::QIcon;
    if (id == (old ? oldImageId : quint32(QMetaType::QImage)))
        return QMetaType::QImage;
    return QMetaType::UnknownType;
}

bool readVariantList(QDataStream& s, QList<QVariant>& list, int depth)
{
    list.clear();
    qint32 n = 0;
    if (!GvStream::readCount(s, n, minVariantBytes(s)))
        return false;
    list.reserve(qMin<qsizetype>(n, maxReserve));
    for (qint32 i = 0; i < n; ++i) {
        QVariant v;
        if (!GvVariantStream::readVariant(s, v, depth))
            return false;
        list.append(std::move(v));
    }
    return true;
}

// Serves both QVariantMap and QVariantHash. An entry is at least a key's 4-byte length and a
// variant, 4 + 5 = 9 bytes from Qt 4.2 on. When a key occurs twice, insert lets the later value
// replace the earlier one.
template <class Dictionary>
bool readDictionary(QDataStream& s, Dictionary& dict, int depth)
{
    qint32 n = 0;
    if (!GvStream::readCount(s, n, minStringBytes + minVariantBytes(s)))
        return false;
    for (qint32 i = 0; i < n; ++i) {
        QString key;
        s >> key;
        QVariant v;
        if (!GvStream::ok(s) || !GvVariantStream::readVariant(s, v, depth))
            return false;
        dict.insert(key, v);
    }
    return true;
}

// An icon as Qt writes it: the pixmap engine's entries, each with its own
// image. Qt's reader would load the named file of an entry without an
// image; such an icon, and any other engine, is refused. The entries are
// handed to Qt's reader again only once every image is known to be there.
bool readIcon(QDataStream& s, QVariant& v)
{
    if (s.version() < QDataStream::Qt_4_3)
        return fail(s);
    QString key;
    s >> key;
    if (!GvStream::ok(s))
        return false;
    if (key.isEmpty()) {   // a null icon: nothing follows
        v = QIcon();
        return true;
    }
    if (key != QLatin1String("QPixmapIconEngine"))
        return fail(s);
    qint32 n = 0;
    if (!GvStream::readCount(s, n, minIconEntryBytes))
        return false;
    // Holds the entries written out again in the source's version and byte order. The reader r
    // must be given the same two settings, or it would misread them.
    QByteArray checked;
    {
        QDataStream w(&checked, QIODevice::WriteOnly);
        w.setVersion(s.version());
        w.setByteOrder(s.byteOrder());
        w << key << n;
        for (qint32 i = 0; i < n; ++i) {
            QPixmap image;
            QString file;
            QSize size;
            quint32 mode = 0, state = 0;
            s >> image >> file >> size >> mode >> state;
            // The valid modes are 0 to 3 and the states 0 and 1. Both are unsigned, so a negative
            // number in the data shows up as a huge one and is refused too.
            if (!GvStream::ok(s) || image.isNull() || mode > QIcon::Selected || state > QIcon::Off)
                return fail(s);
            w << image << file << size << mode << state;
        }
    }
    QDataStream r(checked);
    r.setVersion(s.version());
    r.setByteOrder(s.byteOrder());
    QIcon icon;
    r >> icon;
    if (r.status() != QDataStream::Ok)
        return fail(s);
    v = icon;
    return true;
}

// Declared ahead because readVariant, which the container readers above call, needs it, while its
// body follows further down.
bool readAny(QDataStream& s, QVariant& v, int depth, bool icons);

} // namespace

// Container items come through here as well, so an icon inside a list or map is refused even when
// the outer call was readDecoration.
bool GvVariantStream::readVariant(QDataStream& s, QVariant& v, int depth)
{
    return readAny(s, v, depth, false);
}

bool GvVariantStream::readDecoration(QDataStream& s, QVariant& v)
{
    return readAny(s, v, 0, true);
}

namespace {

bool readAny(QDataStream& s, QVariant& v, int depth, bool icons)
{
    // Depth 0 is the outermost value and 16 the deepest one read. A list at depth 16 can still be
    // empty, but its first item would be at depth 17 and fails.
    if (depth > maxDepth || s.version() < QDataStream::Qt_4_0)
        return fail(s);
    quint32 id = 0;
    s >> id;
    // The flag is read only to keep the position right. The value follows it in either case, so a
    // null variant comes back as a value of its type.
    if (s.version() >= QDataStream::Qt_4_2) {
        qint8 isNull = 0;
        s >> isNull;
    }
    if (!GvStream::ok(s))
        return false;

    if (id == QMetaType::UnknownType) {
        // Qt 4 wrote a null string after an invalid variant.
        if (s.version() < QDataStream::Qt_5_0) {
            QString unused;
            s >> unused;
        }
        v = QVariant();
        return GvStream::ok(s);
    }

    const int type = typeOf(s, id);
    switch (type) {
    case QMetaType::UnknownType:
        return fail(s);
    case QMetaType::QIcon:
        return icons ? readIcon(s, v) : fail(s);
    case QMetaType::QVariantList: {
        // Filled apart from v, so a container that breaks off half-way leaves the caller's v as it
        // was.
        QList<QVariant> list;
        if (!readVariantList(s, list, depth + 1))
            return false;
        v = list;
        return true;
    }
    case QMetaType::QStringList: {
        QStringList list;
        if (!GvVariantStream::readStrings(s, list))
            return false;
        v = list;
        return true;
    }
    case QMetaType::QVariantMap: {
        QVariantMap map;
        if (!readDictionary(s, map, depth + 1))
            return false;
        v = map;
        return true;
    }
    case QMetaType::QVariantHash: {
        QVariantHash hash;
        if (!readDictionary(s, hash, depth + 1))
            return false;
        v = hash;
        return true;
    }
    default: {
        const QMetaType metaType(type);
        // A default value of the type gives load the storage it fills. The status is checked as
        // well as load's result, because data that end too early show up there.
        QVariant value(metaType);
        if (!metaType.load(s, value.data()) || !GvStream::ok(s))
            return fail(s);
        v = std::move(value);
        return true;
    }
    }
}

} // namespace

// The list itself is no variant, so its items start at depth 0.
bool GvVariantStream::readVariants(QDataStream& s, QList<QVariant>& list) { return readVariantList(s, list, 0); }

// Also reads the string lists inside variants. A null string is stored as its 4-byte length field
// alone, so 4 bytes is the least an item can take.
bool GvVariantStream::readStrings(QDataStream& s, QList<QString>& list)
{
    list.clear();
    qint32 n = 0;
    if (!GvStream::readCount(s, n, minStringBytes))
        return false;
    list.reserve(qMin<qsizetype>(n, maxReserve));
    for (qint32 i = 0; i < n; ++i) {
        QString text;
        s >> text;
        if (!GvStream::ok(s))
            return false;
        list.append(std::move(text));
    }
    return true;
}

bool GvVariantStream::readInts(QDataStream& s, QList<int>& list)
{
    list.clear();
    qint32 n = 0;
    if (!GvStream::readCount(s, n, 4))
        return false;
    list.reserve(qMin<qsizetype>(n, maxReserve));
    for (qint32 i = 0; i < n; ++i) {
        qint32 value = 0;
        s >> value;
        if (!GvStream::ok(s))
            return false;
        list.append(value);
    }
    return true;
}

// A bool takes one byte in the stream, so the count can be at most the number of bytes left.
bool GvVariantStream::readBools(QDataStream& s, QList<bool>& list)
{
    list.clear();
    qint32 n = 0;
    if (!GvStream::readCount(s, n, 1))
        return false;
    list.reserve(qMin<qsizetype>(n, maxReserve));
    for (qint32 i = 0; i < n; ++i) {
        bool value = false;
        s >> value;
        if (!GvStream::ok(s))
            return false;
        list.append(value);
    }
    return true;
}

// An empty inner list still takes 4 bytes for its count, which bounds the outer one. A point takes
// 16 bytes, two doubles in double precision, so 40 bytes left allow at most 2 points.
bool GvVariantStream::readPointLists(QDataStream& s, QList<QVector<QPointF>>& lists)
{
    lists.clear();
    qint32 n = 0;
    if (!GvStream::readCount(s, n, 4))
        return false;
    for (qint32 i = 0; i < n; ++i) {
        qint32 m = 0;
        if (!GvStream::readCount(s, m, 16))
            return false;
        QVector<QPointF> points;
        // Reserved in full, unlike the other lists: a point takes as much room in the stream as
        // two doubles in memory, so on a device of known size the data left bound the memory.
        points.reserve(m);
        for (qint32 k = 0; k < m; ++k) {
            double x = 0, y = 0;
            s >> x >> y;
            points.append(QPointF(x, y));
        }
        // One check after the loop is enough, since m bounds it; points from a failed read are
        // dropped before they reach lists.
        if (!GvStream::ok(s))
            return false;
        lists.append(std::move(points));
    }
    return true;
}
