#pragma once
// A property sheet: an ordered list of named, typed, editable values divided
// into groups by header entries. Drawing items, the program options and the
// analysis jobs keep their editable attributes in one; the property views
// show and edit it.
#include "gvproperty_export.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>

class QDataStream;
struct PropertyItem;

class GVPROPERTY_EXPORT PropertyData : public QObject
{
    Q_OBJECT
public:
    // Entry types, stored in sheet files: never renumber. Other values
    // (0 occurs) are kept and streamed but get no row and no editor.
    enum PropertyType : int {   // any int may arrive from a file
        GroupProperty = -1,       // a group header (addGroup)
        ColorProperty = 1,        // QColor
        IntProperty = 2,          // int, -900000..900000
        SmallIntProperty = 3,     // int, -1000..1000; no row in the view
        RealProperty = 4,         // double
        TextProperty = 5,         // QString
        CheckProperty = 6,        // bool
        ReservedProperty7 = 7,    // any; no row
        ReservedProperty8 = 8,    // any; no row
        NamedColorProperty = 9,   // QString; attach: n names then n QColors
        Int1000Property = 10,     // int, 0..1000
        LayerProperty = 11,       // QString; attach: n layer names then n bools
        OnOffProperty = 12,       // int, 1 on, 0 off
        ChoiceProperty = 13,      // QString; attach: QStringList of choices
        PositiveRealProperty = 14,// double, kept as its absolute value
        ParameterMapProperty = 15,// list: name, value, name, value ...
        TextListProperty = 16,    // list of texts
        TableProperty = 17        // QByteArray: a table model's byte form
    };

    explicit PropertyData(QString tableName = QStringLiteral(""));
    // Copies table name, entries and the name-editable flag, then emits
    // PropertyChanged("").
    explicit PropertyData(const PropertyData* other);
    ~PropertyData() override;

    // Takes the other's entries; table name and flag stay; no signal.
    PropertyData& operator=(const PropertyData* other);
    // Takes names, values, types and flags; attach data become integer 0.
    void copy(const PropertyData* other);
    // A new sheet read from this sheet's byte form (table name and entries,
    // not the name-editable flag), without a parent; the caller owns it.
    [[nodiscard]] PropertyData* clone() const;

    void setTableName(QString name);
    QString GetTableName() const;
    void setPNameEditable(bool editable);
    // Whether the view lets the user rename entries.
    bool pNameEditable() const;

    // Lookups; none changes the sheet.
    int count() const;
    int varIndex(QString name) const;
    bool hasPropertyName(QString name) const;
    QVariant GetValue(QString name, QVariant defaultValue = QVariant()) const;
    QVariant GetValuebyIndex(int i, QVariant defaultValue = QVariant()) const;
    QString GetName(int i) const;           // i must be valid
    int getPropertyType(int i) const;       // i must be valid
    int getPropertyType(QString name) const;// -1 when absent
    QVariant getAttachData(QString name) const;
    bool isEditable(int i) const;
    bool isVisible(int i) const;
    bool isGroupName(int i) const;
    bool isGroupName(QString name) const;
    int groupStartIndex(QString group) const;
    int groupEndIndex(QString group) const;

    // Adding; silent.
    void addGroup(QString name);
    void addProperty(QString name, QVariant value, PropertyType type, bool editable, bool visible,
                     QString group, bool replace);
    void addProperty(const PropertyItem& item);

    // Changing values.
    void setPropertyValue(QString name, QVariant value);
    void setPropertyValue(int i, QVariant value);
    void setPropertyValue_noSignal(QString name, QVariant value);
    void setPropertyValue_noSignal(int i, QVariant value);
    void updatePropertyValue(QString name, QVariant value);
    void updatePropertyValue(int i, QVariant value);
    void setAttachData(QString name, QVariant data);
    void setAttachData(int i, QVariant data);
    // Renames entry i (i must be valid) without a signal; the view emits
    // PropertyNameChanged after it.
    void setName(int i, QString name);

    // Removing; silent.
    void removeProperty(int i);
    void removeProperty(QString name);
    void RemoveGroupProperty(QString group);
    void clear();

    // Reading groups.
    void GetGroupProperty(QString group, QList<QString>& names, QList<QVariant>& values) const;
    void GetGroupProperty(QString group, QMap<QString, QVariant>* map) const;
    void GetGroupPropertyList(QString group, QList<QVariant>* list) const;

    // Stream form: table name, then the six lists each as a count and its
    // items. stream_read takes the stream's version as the caller set it and
    // returns false, leaving the sheet unchanged and the stream's status
    // set, when the data are cut short or damaged or the lists differ in
    // length; on success it emits PropertyChanged("").
    void stream_save(QDataStream* s) const;
    bool stream_read(QDataStream* s);
    QByteArray toByteArray() const;
    bool fromByteArray(QByteArray bytes);

    void emitMatChanged(QColor* colour);
    void emitLayerChanged(bool shown);

Q_SIGNALS:
    void propertyMatChanged(QColor* colour);
    void PropertyChanged(QString name);
    void layerchanged(bool shown);
    void PropertyNameChanged(int index, QString oldName, QString newName);

private:
    QString tableName_;
    QList<QString> names_;
    QList<QVariant> values_;
    QList<int> types_;
    QList<bool> editable_;
    QList<bool> visible_;
    QList<QVariant> attach_;
    bool nameEditable_ = false;
};

// One entry for PropertyData::addProperty(const PropertyItem&).
struct GVPROPERTY_EXPORT PropertyItem
{
    QString name;
    QVariant value;
    PropertyData::PropertyType type = PropertyData::TextProperty;
    bool editable = true;
    bool visible = true;
    QString group;
    bool replace = false;
    bool hasAttachData = false;
    QVariant attachData;
};
