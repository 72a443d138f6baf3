#pragma once
// Delegate of the value column of a property tree: opens the editor that
// fits the entry's type (spin box, line edit, combo box, colour dialog or a
// list/table dialog), writes the result into the item model, from which the
// property model writes it into the sheet, and paints the cells.
#include "gvproperty_export.h"

#include <QColor>
#include <QItemDelegate>

class PropertyData;

class GVPROPERTY_EXPORT PropertyItemDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit PropertyItemDelegate(QObject* parent = nullptr);

    // The sheet whose attach data the choice editors read; not owned.
    void setPropertyData(PropertyData* sheet);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // The colour text form of the property model.
    static QString Color2String(const QColor& c);
    static QColor String2Color(const QString& text);

protected:
    // A dialog editor commits when it closes, wherever the focus is then.
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QList<QVariant> attachOf(const QModelIndex& index) const;
    // Text typed for a real value that is no finite number: a short box
    // says so (once the editor has closed), the value stays as it was.
    void refuseText(const QModelIndex& index, const QString& text) const;

    PropertyData* sheet_ = nullptr;
};
