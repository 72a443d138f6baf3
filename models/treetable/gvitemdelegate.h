#pragma once
// Cell editor of every view of typed cells: draws each cell with a thin grey
// frame (shaded for captions and read-only cells) and opens, per cell kind,
// the editor that suits its value. Only cells whose editable flag (role 36)
// is set get an editor.
#include "gvtreetable_export.h"

#include <QColor>
#include <QItemDelegate>

class GVTREETABLE_EXPORT GvItemDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit GvItemDelegate(QObject* parent = nullptr);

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

protected:
    // A dialog editor commits when it closes, wherever the focus is then.
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    static QString Color2String(const QColor& c);
    static QColor String2Color(const QString& text);
};
