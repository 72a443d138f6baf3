/*
 * Keeps the entries of a sheet in six parallel lists, where one index means the same entry in
 * each, so adding, removing and reading must treat all six alike. A group has no object of its
 * own: it is a header entry with a marker value, and its members are the entries that follow up to
 * the next header, which makes the order of entries part of the data. Lookups by name take the
 * first match. setPropertyValue and a successful stream_read report through PropertyChanged,
 * whereas adding and removing stay silent.
 */
#include "propertydata.h"

#include "gvstream.h"
#include "propertylabels.h"
#include "gvvariantstream.h"

#include <QDataStream>

namespace {

// This value marks a header. It is streamed with the entries, so changing it would leave the
// headers of stored sheets unrecognised.
QString groupValue() { return QStringLiteral("GroupName"); }

// Group walks recognise the next header by its value as text.
bool isHeaderValue(const QVariant& v) { return v.toString() == groupValue(); }

} // namespace

PropertyData::PropertyData(QString tableName)
    : tableName_(std::move(tableName))
{
}

PropertyData::PropertyData(const PropertyData* other)
{
    if (other) {
        tableName_ = other->tableName_;
        names_ = other->names_;
        values_ = other->values_;
        types_ = other->types_;
        editable_ = other->editable_;
        visible_ = other->visible_;
        attach_ = other->attach_;
        nameEditable_ = other->nameEditable_;
    }
    Q_EMIT PropertyChanged(QString(""));
}

PropertyData::~PropertyData() = default;

PropertyData& PropertyData::operator=(const PropertyData* other)
{
    if (other && other != this) {
        names_ = other->names_;
        values_ = other->values_;
        types_ = other->types_;
        editable_ = other->editable_;
        visible_ = other->visible_;
        attach_ = other->attach_;
    }
    return *this;
}

void PropertyData::copy(const PropertyData* other)
{
    if (!other || other == this)
        return;
    names_ = other->names_;
    values_ = other->values_;
    types_ = other->types_;
    editable_ = other->editable_;
    visible_ = other->visible_;
    // One integer 0 per entry keeps this list as long as the others; an empty one would make
    // getAttachData read past its end.
    attach_ = QList<QVariant>(names_.size(), QVariant(0));
}

PropertyData* PropertyData::clone() const
{
    auto* sheet = new PropertyData(QString(""));
    // The byte form carries the attach data too, so a clone has them, unlike a sheet filled by
    // copy().
    sheet->fromByteArray(toByteArray());
    return sheet;
}

void PropertyData::setTableName(QString name) { tableName_ = std::move(name); }
QString PropertyData::GetTableName() const { return tableName_; }
void PropertyData::setPNameEditable(bool editable) { nameEditable_ = editable; }
bool PropertyData::pNameEditable() const { return nameEditable_; }

// ---- lookups ----------------------------------------------------------

int PropertyData::count() const { return int(names_.size()); }

// Gives -1 for an absent name. The index overloads refuse -1, which lets the name overloads pass
// it on unchecked.
int PropertyData::varIndex(QString name) const { return int(names_.indexOf(name)); }

bool PropertyData::hasPropertyName(QString name) const { return varIndex(name) >= 0; }

QVariant PropertyData::GetValue(QString name, QVariant defaultValue) const
{
    const int i = varIndex(name);
    return i >= 0 ? values_.at(i) : defaultValue;
}

QVariant PropertyData::GetValuebyIndex(int i, QVariant defaultValue) const
{
    return i >= 0 && i < count() ? values_.at(i) : defaultValue;
}

// value() gives an empty text for an index out of range; the type lookup below gives 0 in the same
// way.
QString PropertyData::GetName(int i) const { return names_.value(i); }

int PropertyData::getPropertyType(int i) const { return types_.value(i); }

int PropertyData::getPropertyType(QString name) const
{
    const int i = varIndex(name);
    return i >= 0 ? types_.at(i) : -1;
}

QVariant PropertyData::getAttachData(QString name) const
{
    const int i = varIndex(name);
    return i >= 0 ? attach_.at(i) : QVariant(0);
}

bool PropertyData::isEditable(int i) const { return i >= 0 && i < count() && editable_.at(i); }

bool PropertyData::isVisible(int i) const { return i >= 0 && i < count() && visible_.at(i); }

bool PropertyData::isGroupName(int i) const
{
    return i >= 0 && i < count() && isHeaderValue(values_.at(i));
}

bool PropertyData::isGroupName(QString name) const { return isGroupName(varIndex(name)); }

int PropertyData::groupStartIndex(QString group) const
{
    const int i = varIndex(group);
    // An absent group gives 0, which an existing one cannot, as i + 1 is at least 1.
    return i >= 0 ? i + 1 : 0;
}

// With headers at 0 and 3, the group at 0 ends at 2, the index of its last member. The group at 3
// has no header after it and gives count(), one past the last entry, as does an absent group;
// callers have to cope with both forms.
int PropertyData::groupEndIndex(QString group) const
{
    const int n = count();
    for (int i = 0; i < n; ++i) {
        if (names_.at(i) != group)
            continue;
        for (int j = i + 1; j < n; ++j)
            if (isHeaderValue(values_.at(j)))
                return j - 1;
    }
    return n;
}

// ---- adding -----------------------------------------------------------

void PropertyData::addGroup(QString name)
{
    // A name whose first entry is already a header is left alone, so a group can be requested
    // repeatedly.
    if (isGroupName(name))
        return;
    names_.append(name);
    values_.append(groupValue());
    types_.append(GroupProperty);
    editable_.append(false);
    visible_.append(true);
    attach_.append(QVariant(0));
}

void PropertyData::addProperty(QString name, QVariant value, PropertyType type, bool editable,
                               bool visible, QString group, bool replace)
{
    // 1. Replace the value of an existing entry in place.
    if (replace) {
        // Replacing touches the value alone: type, flags, group and attach data of the entry stay,
        // and the arguments for them are ignored. Without an entry of that name the call goes on
        // to add one.
        const int i = varIndex(name);
        if (i >= 0) {
            values_[i] = value;
            return;
        }
    }
    // 2. A group that does not exist yet gets its header at the end.
    if (!group.isEmpty() && !isGroupName(group))
        addGroup(group);
    // 3./4. Append, or insert right after the group's last member.
    qsizetype at = names_.size();
    // A group followed by a header at index 3 ends at 2, so the entry goes in at 3 and pushes that
    // header down. For the last group in a sheet of 5 entries the end is 5, and qMin cuts 6 back
    // to 5, which is an append.
    if (!group.isEmpty())
        at = qMin<qsizetype>(groupEndIndex(group) + 1, names_.size());
    names_.insert(at, name);
    values_.insert(at, value);
    types_.insert(at, int(type));
    editable_.insert(at, editable);
    visible_.insert(at, visible);
    attach_.insert(at, QVariant(0));
}

void PropertyData::addProperty(const PropertyItem& item)
{
    addProperty(item.name, item.value, item.type, item.editable, item.visible, item.group,
                item.replace);
    // Attach data are stored through a name lookup, so the entry has to be in the sheet first.
    if (item.hasAttachData)
        setAttachData(item.name, item.attachData);
}

// ---- changing values --------------------------------------------------

void PropertyData::setPropertyValue(QString name, QVariant value)
{
    const int i = varIndex(name);
    if (i < 0)
        return;
    // Stored before the signal, so that a listener reading the sheet sees the new value. The
    // signal comes even when the value equals the old one.
    values_[i] = value;
    Q_EMIT PropertyChanged(name);
}

void PropertyData::setPropertyValue(int i, QVariant value)
{
    if (i < 0 || i >= count())
        return;
    values_[i] = value;
    Q_EMIT PropertyChanged(names_.at(i));
}

void PropertyData::setPropertyValue_noSignal(QString name, QVariant value)
{
    const int i = varIndex(name);
    if (i >= 0)
        values_[i] = value;
}

void PropertyData::setPropertyValue_noSignal(int i, QVariant value)
{
    if (i >= 0 && i < count())
        values_[i] = value;
}

void PropertyData::updatePropertyValue(QString name, QVariant value)
{
    setPropertyValue_noSignal(name, value);
}

void PropertyData::updatePropertyValue(int i, QVariant value) { setPropertyValue_noSignal(i, value); }

void PropertyData::setAttachData(QString name, QVariant data) { setAttachData(varIndex(name), data); }

void PropertyData::setAttachData(int i, QVariant data)
{
    if (i >= 0 && i < count())
        attach_[i] = data;
}

void PropertyData::setName(int i, QString name)
{
    if (i >= 0 && i < count())
        names_[i] = name;
}

// ---- removing ---------------------------------------------------------

void PropertyData::removeProperty(int i)
{
    if (i < 0 || i >= count())
        return;
    // The six lists shrink together. Entries behind i move up by one, so indexes a caller holds
    // for them no longer fit.
    names_.removeAt(i);
    values_.removeAt(i);
    types_.removeAt(i);
    editable_.removeAt(i);
    visible_.removeAt(i);
    attach_.removeAt(i);
}

void PropertyData::removeProperty(QString name) { removeProperty(varIndex(name)); }

void PropertyData::RemoveGroupProperty(QString group)
{
    for (int i = 0; i < count(); ++i) {
        if (names_.at(i) != group || types_.at(i) != GroupProperty)
            continue;
        // Each removal moves the next member into i + 1, so the index stays put until a header or
        // the end is reached. The header itself remains and leaves an empty group.
        while (i + 1 < count() && types_.at(i + 1) != GroupProperty)
            removeProperty(i + 1);
    }
}

void PropertyData::clear()
{
    names_.clear();
    values_.clear();
    types_.clear();
    editable_.clear();
    visible_.clear();
    attach_.clear();
}

// ---- reading groups ---------------------------------------------------

void PropertyData::GetGroupProperty(QString group, QList<QString>& names,
                                    QList<QVariant>& values) const
{
    // The entry with this label ends the walk just as a header does, so it and the members after
    // it are left out.
    const QString colour = propertyLabels[9];
    const int n = count();
    for (int i = 0; i < n; ++i) {
        if (names_.at(i) != group)
            continue;
        for (int j = i + 1; j < n; ++j) {
            if (isHeaderValue(values_.at(j)) || names_.at(j) == colour)
                return;
            // Adds to whatever the caller's lists already hold; a value that is no number becomes
            // 0.
            names.append(names_.at(j));
            values.append(QVariant(values_.at(j).toDouble()));
        }
    }
}

void PropertyData::GetGroupProperty(QString group, QMap<QString, QVariant>* map) const
{
    if (!map)
        return;
    const int n = count();
    for (int i = 0; i < n; ++i) {
        if (names_.at(i) != group)
            continue;
        for (int j = i + 1; j < n; ++j) {
            if (isHeaderValue(values_.at(j)))
                return;
            // The map is not cleared first, and of members with equal names the last one wins.
            map->insert(names_.at(j), values_.at(j));
        }
    }
}

void PropertyData::GetGroupPropertyList(QString group, QList<QVariant>* list) const
{
    if (!list)
        return;
    // Unlike the two overloads above, this one starts from an empty list, so an absent group
    // yields no values.
    list->clear();
    const int n = count();
    for (int i = 0; i < n; ++i) {
        if (names_.at(i) != group)
            continue;
        for (int j = i + 1; j < n; ++j) {
            if (isHeaderValue(values_.at(j)))
                return;
            list->append(QVariant(values_.at(j).toDouble()));
        }
    }
}

// ---- streams ----------------------------------------------------------

void PropertyData::stream_save(QDataStream* s) const
{
    if (!s)
        return;
    *s << tableName_ << names_ << values_ << types_ << editable_ << visible_ << attach_;
}

bool PropertyData::stream_read(QDataStream* s)
{
    if (!s || !GvStream::ok(*s))
        return false;

    // Read into locals and take them over only when all is well, so that a
    // damaged stream leaves the sheet as it was.
    QString table;
    QList<QString> names;
    QList<QVariant> values;
    QList<int> types;
    QList<bool> editable;
    QList<bool> visible;
    QList<QVariant> attach;
    *s >> table;
    // The order must be that of stream_save; && stops at the first part that fails.
    const bool read = GvStream::ok(*s) && GvVariantStream::readStrings(*s, names)
                      && GvVariantStream::readVariants(*s, values)
                      && GvVariantStream::readInts(*s, types)
                      && GvVariantStream::readBools(*s, editable)
                      && GvVariantStream::readBools(*s, visible)
                      && GvVariantStream::readVariants(*s, attach);
    const qsizetype n = names.size();
    // Lists of unequal length would break the shared index, so they count as damage even when
    // every item could be read.
    if (!read || values.size() != n || types.size() != n || editable.size() != n
        || visible.size() != n || attach.size() != n) {
        // Gives the caller a failed status also when the stream itself reported none, as with
        // unequal lengths.
        if (GvStream::ok(*s))
            s->setStatus(QDataStream::ReadCorruptData);
        return false;
    }

    tableName_ = std::move(table);
    names_ = std::move(names);
    values_ = std::move(values);
    types_ = std::move(types);
    editable_ = std::move(editable);
    visible_ = std::move(visible);
    attach_ = std::move(attach);
    Q_EMIT PropertyChanged(QString(""));
    return true;
}

QByteArray PropertyData::toByteArray() const
{
    QByteArray bytes;
    // fromByteArray opens the same stream class for reading, which clone() relies on to get back
    // what was written here.
    GvByteStream s(&bytes, QIODevice::WriteOnly);
    stream_save(&s);
    return bytes;
}

bool PropertyData::fromByteArray(QByteArray bytes)
{
    GvByteStream s(bytes);
    return stream_read(&s);
}

void PropertyData::emitMatChanged(QColor* colour) { Q_EMIT propertyMatChanged(colour); }

void PropertyData::emitLayerChanged(bool shown) { Q_EMIT layerchanged(shown); }
