/*
 * Shades and frames the name cells, with header rows in a darker grey, and edits a name in a plain
 * line edit. The view fills the editor from the cell's edit text. On commit the trimmed text goes
 * into the item model, whose change signal lets the property model rename the entry in its sheet.
 */
#include "propertyitemdelegate0.h"

#include "propertydata.h"
#include "propertymodel.h"

#include <QLineEdit>
#include <QPainter>

PropertyItemDelegate0::PropertyItemDelegate0(QObject* parent)
    : QItemDelegate(parent)
{
}

void PropertyItemDelegate0::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    const int type = index.data(propertyModel::TypeRole).toInt();
    const QPen pen = painter->pen();
    painter->fillRect(option.rect, type == PropertyData::GroupProperty ? QColor(220, 220, 220)
                                                                       : QColor(235, 235, 235));
    painter->setPen(QPen(Qt::gray, 1));
    // With a brush left set, drawRect would fill the cell and hide the shade. The base class
    // paints last so that the text lies on top.
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option.rect);
    QItemDelegate::paint(painter, option, index);
    painter->setPen(pen);
}

QWidget* PropertyItemDelegate0::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                             const QModelIndex&) const
{
    return new QLineEdit(parent);
}

void PropertyItemDelegate0::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(index.data(Qt::EditRole).toString());
}

void PropertyItemDelegate0::setModelData(QWidget* editor, QAbstractItemModel* model,
                                         const QModelIndex& index) const
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit)
        return;
    const QString text = edit->text().trimmed();
    model->setData(index, text, Qt::EditRole);
    // QStandardItem keeps edit and display text as one value, so this second call with equal text
    // raises no second itemChanged.
    model->setData(index, text, Qt::DisplayRole);
}

void PropertyItemDelegate0::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                 const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}
