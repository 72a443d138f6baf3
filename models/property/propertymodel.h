#pragma once
// A property sheet as a two-column item model: group headers as top-level
// rows, their entries as child rows, names in column 0 and values in
// column 1. Every change the user makes in the view is written back into
// the sheet, which then signals its owner.
#include "gvproperty_export.h"

#include <QColor>
#include <QObject>

class PropertyData;
class QStandardItem;
class QStandardItemModel;

class GVPROPERTY_EXPORT propertyModel : public QObject
{
    Q_OBJECT
public:
    // Item data roles shared with the value editors.
    enum Role {
        TypeRole = 33,       // the entry's PropertyType, -1 on a header row
        IndexRole = 35,      // the entry's index in the sheet
        FullValueRole = 36,  // the whole value of types 15, 16 and 17
        EditableRole = 39,   // the entry's editable flag
        TitleRole = 43       // title of a dialog editor
    };

    explicit propertyModel(QObject* parent = nullptr);

    // The sheet shown; not owned. No rebuild.
    void setPropertyData(PropertyData* sheet);
    PropertyData* propertyData() const { return sheet_; }
    // Empties the sheet itself.
    void ClearPropertyData();

    // Rebuilds the item model from the sheet; writes nothing to the sheet.
    void makeModel();
    QStandardItemModel* getModel() const { return model_; }

    // "RGB=[r,g,b]" both ways; a missing component reads as 0.
    static QString Color2String(const QColor& c);
    static QColor String2Color(const QString& text);

public Q_SLOTS:
    // Writes one changed item back into the sheet.
    void updateProperty(QStandardItem* item);

private:
    PropertyData* sheet_ = nullptr;
    QStandardItemModel* model_ = nullptr;
};
