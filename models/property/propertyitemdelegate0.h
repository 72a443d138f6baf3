#pragma once
// Delegate of the name column of a property tree: a plain line edit, and the
// shading of header rows and name cells.
#include "gvproperty_export.h"

#include <QItemDelegate>

class GVPROPERTY_EXPORT PropertyItemDelegate0 : public QItemDelegate
{
    Q_OBJECT
public:
    explicit PropertyItemDelegate0(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};
