/*
 * Edits one entry of a property sheet in a view cell, with the editor and the conversions chosen
 * by the entry's type. The view has an editor created, filled and placed, and calls setModelData
 * when the edit ends; these methods switch on the same type role, so a new type has to be
 * considered in all of them. Simple types use widgets inside the cell, while colours, lists and
 * tables open dialogs, whose hiding eventFilter turns into a commit. Results go to the model's
 * roles; the sheet is read here just for attach data.
 */
#include "propertyitemdelegate.h"

#include "dialogmapeditor.h"
#include "dialogtextedit.h"
#include "gvmsg.h"
#include "gvtableeditordialog.h"
#include "propertydata.h"
#include "propertymodel.h"

#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QDoubleValidator>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSpinBox>
#include <cmath>

namespace {

const int TypeRole = propertyModel::TypeRole;
const int IndexRole = propertyModel::IndexRole;
const int FullValueRole = propertyModel::FullValueRole;
const int EditableRole = propertyModel::EditableRole;
const int TitleRole = propertyModel::TitleRole;

// Editor property: the text a line edit was loaded with, and the value it
// came from, so that an untouched text writes back the exact value.
const char* LoadedText = "gvLoadedText";
const char* LoadedValue = "gvLoadedValue";

QPixmap swatch(const QColor& c)
{
    QPixmap pixmap(36, 12);
    pixmap.fill(c);
    return pixmap;
}

PropertyData::PropertyType typeOf(const QModelIndex& index)
{
    // A cell without this role gives 0, which matches no case in the switches and so gets neither
    // an editor nor a commit.
    return PropertyData::PropertyType(index.data(TypeRole).toInt());
}

void setEditAndDisplay(QAbstractItemModel* model, const QModelIndex& index, const QVariant& v)
{
    // setEditorData reads the edit role for most types and painting uses the display role; writing
    // one alone would let the two drift apart.
    model->setData(index, v, Qt::EditRole);
    model->setData(index, v, Qt::DisplayRole);
}

// Shortest text that reads back as the same double.
QString exactText(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// The typed text as a finite number; false for text that is no number
// ("13m", "13,0"), for "nan" and "inf", and for a number beyond a double
// ("1e400").
bool finiteNumber(const QString& text, double& v)
{
    bool ok = false;
    v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v);
}

bool accepted(QWidget* editor)
{
    auto* dialog = qobject_cast<QDialog*>(editor);
    // Fits dialogs that end with accept(). The table dialog ends with close() and is asked through
    // isAccepted() instead.
    return dialog && dialog->result() == QDialog::Accepted;
}

} // namespace

PropertyItemDelegate::PropertyItemDelegate(QObject* parent)
    : QItemDelegate(parent)
{
}

void PropertyItemDelegate::setPropertyData(PropertyData* sheet)
{
    // Takes no ownership. The sheet has to stay alive while editors can be opened, or be replaced
    // by null, which attachOf tolerates.
    sheet_ = sheet;
}

QString PropertyItemDelegate::Color2String(const QColor& c)
{
    return propertyModel::Color2String(c);
}

QColor PropertyItemDelegate::String2Color(const QString& text)
{
    return propertyModel::String2Color(text);
}

QList<QVariant> PropertyItemDelegate::attachOf(const QModelIndex& index) const
{
    const int i = index.data(IndexRole).toInt();
    if (!sheet_ || i < 0 || i >= sheet_->count())
        return {};
    // The entry is looked up by its name. Attach data that are no list, such as the default
    // integer 0, become an empty list and add no items to a combo box.
    return sheet_->getAttachData(sheet_->GetName(i)).toList();
}

QSize PropertyItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The same size for every cell, so that long texts and icons do not ask for higher rows.
    return QSize(18, 18);
}

void PropertyItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    const PropertyData::PropertyType type = typeOf(index);
    const bool editable = index.data(EditableRole).toBool();
    const QPen pen = painter->pen();
    // The fill comes before the base class paints, so that text, icon and selection lie on top of
    // it. The frame is drawn last, or they could cover it.
    if (type == PropertyData::GroupProperty)
        painter->fillRect(option.rect, QColor(220, 220, 220));
    else if (!editable)
        painter->fillRect(option.rect, QColor(243, 243, 243));
    QItemDelegate::paint(painter, option, index);
    painter->setPen(QPen(Qt::gray, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option.rect);
    painter->setPen(pen);
}

QWidget* PropertyItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex& index) const
{
    const PropertyData::PropertyType type = typeOf(index);
    QString title = index.data(TitleRole).toString();
    if (title.isEmpty())
        title = index.sibling(index.row(), 0).data(Qt::DisplayRole).toString();   // the entry's name
    switch (type) {
    case PropertyData::ColorProperty: {
        // The dialog gets no parent, so its lifetime rests with the view, which disposes of an
        // editor after closeEditor.
        auto* dialog = new QColorDialog;
        dialog->setOption(QColorDialog::DontUseNativeDialog);
        dialog->setModal(true);
        return dialog;
    }
    case PropertyData::IntProperty:
    case PropertyData::SmallIntProperty: {
        auto* spin = new QSpinBox(parent);
        if (type == PropertyData::IntProperty)
            spin->setRange(-900000, 900000);
        else
            spin->setRange(-1000, 1000);
        return spin;
    }
    case PropertyData::RealProperty:
    case PropertyData::TextProperty:
        return new QLineEdit(parent);
    case PropertyData::NamedColorProperty: {
        auto* combo = new QComboBox(parent);
        // The blank item lets setEditorData find an empty value and lets the user choose no
        // colour.
        combo->addItem(QString());
        const QList<QVariant> attach = attachOf(index);
        // The first half holds the names and the second half their colours: with 4 elements n is
        // 2, and name 1 belongs to colour 3.
        const int n = int(attach.size() / 2);
        for (int k = 0; k < n; ++k)
            combo->addItem(QIcon(swatch(attach.at(n + k).value<QColor>())), attach.at(k).toString());
        return combo;
    }
    case PropertyData::Int1000Property: {
        auto* spin = new QSpinBox(parent);
        spin->setRange(0, 1000);
        // A step of 0 makes the arrows and the wheel leave the number alone, so it is changed by
        // typing.
        spin->setSingleStep(0);
        return spin;
    }
    case PropertyData::LayerProperty: {
        auto* combo = new QComboBox(parent);
        const QList<QVariant> attach = attachOf(index);
        const int n = int(attach.size() / 2);
        for (int k = 0; k < n; ++k)
            combo->addItem(QIcon(attach.at(n + k).toBool() ? ":/png/layerOn.png" : ":/png/layerOff.png"),
                           attach.at(k).toString());
        return combo;
    }
    case PropertyData::OnOffProperty: {
        auto* combo = new QComboBox(parent);
        combo->addItem(QIcon(":/png/layerOff.png"), "Off");
        combo->addItem(QIcon(":/png/layerOn.png"), "On");
        return combo;
    }
    case PropertyData::ChoiceProperty: {
        auto* combo = new QComboBox(parent);
        const int i = index.data(IndexRole).toInt();
        if (sheet_ && i >= 0 && i < sheet_->count())
            combo->addItems(sheet_->getAttachData(sheet_->GetName(i)).toStringList());
        return combo;
    }
    case PropertyData::PositiveRealProperty: {
        auto* edit = new QLineEdit(parent);
        // The validator limits what can be typed, but a half-typed number such as "1e" can still
        // be in the field when the focus leaves, so setModelData checks the text again.
        edit->setValidator(new QDoubleValidator(0, 1e30, 5, edit));
        return edit;
    }
    case PropertyData::ParameterMapProperty: {
        auto* dialog = new DialogMapEditor;
        dialog->setWindowTitle(title);
        dialog->setModal(true);
        return dialog;
    }
    case PropertyData::TextListProperty: {
        auto* dialog = new DialogTextEdit;
        dialog->setWindowTitle(title);
        dialog->setModal(true);
        return dialog;
    }
    case PropertyData::TableProperty: {
        auto* dialog = new GvTableEditorDialog;
        dialog->setModal(true);
        return dialog;
    }
    default:
        // Types without a case, among them CheckProperty and group headers, get no editor from
        // here.
        return nullptr;
    }
}

void PropertyItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant edit = index.data(Qt::EditRole);
    switch (typeOf(index)) {
    case PropertyData::ColorProperty:
        // The colour is parsed from its display text, the form in which setModelData writes it
        // back, so the edit role is not used.
        if (auto* dialog = qobject_cast<QColorDialog*>(editor))
            dialog->setCurrentColor(String2Color(index.data(Qt::DisplayRole).toString()));
        break;
    case PropertyData::IntProperty:
    case PropertyData::SmallIntProperty:
        if (auto* spin = qobject_cast<QSpinBox*>(editor))
            spin->setValue(edit.toInt());
        break;
    case PropertyData::Int1000Property:
        // By way of toFloat a text such as "12.7" gives 12, where toInt would fail and give 0.
        if (auto* spin = qobject_cast<QSpinBox*>(editor))
            spin->setValue(int(edit.toFloat()));
        break;
    case PropertyData::RealProperty:
        // The exact text makes a commit without typing write back the same double.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setText(exactText(edit.toDouble()));
        break;
    case PropertyData::PositiveRealProperty:
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // Six digits are shown, but the full value goes along: 1234.5678 is loaded as
            // "1234.57" with 1234.5678 kept beside it. A stored -2.5 appears as 2.5 and is
            // committed as 2.5 even when nothing is typed.
            const double v = std::fabs(edit.toDouble());
            line->setText(QString::number(v, 'g', 6));
            line->setProperty(LoadedText, line->text());
            line->setProperty(LoadedValue, v);
        }
        break;
    case PropertyData::TextProperty:
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setText(edit.toString());
        break;
    case PropertyData::NamedColorProperty:
    case PropertyData::LayerProperty:
    case PropertyData::ChoiceProperty:
        // findText gives -1 for a text that is not in the list, and the combo box then shows no
        // choice.
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setCurrentIndex(combo->findText(edit.toString()));
        break;
    case PropertyData::OnOffProperty:
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // The edit role has to hold one of the two words here, in the spelling that
            // setModelData writes.
            if (edit.toString() == "Off")
                combo->setCurrentIndex(0);
            else if (edit.toString() == "On")
                combo->setCurrentIndex(1);
        }
        break;
    case PropertyData::ParameterMapProperty:
        // The list comes from the full-value role, because the display role holds just a summary
        // with the number of parameters.
        if (auto* dialog = qobject_cast<DialogMapEditor*>(editor))
            dialog->loadData(index.data(FullValueRole).toList());
        break;
    case PropertyData::TextListProperty:
        if (auto* dialog = qobject_cast<DialogTextEdit*>(editor))
            dialog->loadData(index.data(FullValueRole).toList());
        break;
    case PropertyData::TableProperty:
        if (auto* dialog = qobject_cast<GvTableEditorDialog*>(editor))
            dialog->loadData(index.data(FullValueRole).toByteArray());
        break;
    default:
        break;
    }
}

void PropertyItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                        const QModelIndex& index) const
{
    switch (typeOf(index)) {
    case PropertyData::ColorProperty: {
        // Dialog editors commit only when accepted.
        auto* dialog = qobject_cast<QColorDialog*>(editor);
        if (!dialog || !accepted(dialog))
            return;
        const QColor c = dialog->currentColor();
        model->setData(index, Color2String(c), Qt::DisplayRole);
        model->setData(index, swatch(c), Qt::DecorationRole);
        break;
    }
    case PropertyData::IntProperty:
    case PropertyData::SmallIntProperty:
    case PropertyData::Int1000Property:
        if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
            // Takes in typed text that the spin box has not yet turned into its value; value()
            // could otherwise still return the old number.
            spin->interpretText();
            setEditAndDisplay(model, index, spin->value());
        }
        break;
    case PropertyData::RealProperty:
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            double v = 0;
            // Leaving before setData keeps the old value in the model; the message to the user
            // follows later.
            if (!finiteNumber(line->text(), v)) {
                refuseText(index, line->text());
                break;
            }
            setEditAndDisplay(model, index, v);
        }
        break;
    case PropertyData::PositiveRealProperty:
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // An untouched text writes back the value it was loaded from,
            // not its six-digit rounding.
            const bool untouched = line->text() == line->property(LoadedText).toString();
            double v = 0;
            if (untouched) {
                // Already absolute, because setEditorData stored it after fabs.
                v = line->property(LoadedValue).toDouble();
            } else if (finiteNumber(line->text(), v)) {
                v = std::fabs(v);
            } else {
                refuseText(index, line->text());
                break;
            }
            setEditAndDisplay(model, index, v);
        }
        break;
    case PropertyData::TextProperty:
        // Blanks at both ends are dropped, so a text of blanks alone is stored as empty.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            setEditAndDisplay(model, index, line->text().trimmed());
        break;
    case PropertyData::NamedColorProperty:
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const QString text = combo->currentText();
            setEditAndDisplay(model, index, text);
            const QList<QVariant> attach = attachOf(index);
            const int n = int(attach.size() / 2);
            // White remains for a text that is not among the names.
            QColor c = Qt::white;
            for (int k = 0; k < n; ++k) {
                if (attach.at(k).toString() == text) {
                    c = attach.at(n + k).value<QColor>();
                    break;
                }
            }
            model->setData(index, swatch(c), Qt::DecorationRole);
        }
        break;
    case PropertyData::OnOffProperty:
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            if (combo->currentIndex() == 0) {
                model->setData(index, QIcon(":/png/layerOff.png"), Qt::DecorationRole);
                setEditAndDisplay(model, index, QString("Off"));
            } else if (combo->currentIndex() == 1) {
                setEditAndDisplay(model, index, QString("On"));
                model->setData(index, QIcon(":/png/layerOn.png"), Qt::DecorationRole);
            } else {
                setEditAndDisplay(model, index, combo->currentText());
            }
        }
        break;
    case PropertyData::LayerProperty:
    case PropertyData::ChoiceProperty:
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            setEditAndDisplay(model, index, combo->currentText());
        break;
    case PropertyData::ParameterMapProperty:
        if (auto* dialog = qobject_cast<DialogMapEditor*>(editor); dialog && accepted(dialog)) {
            const QList<QVariant> list = dialog->getData();
            model->setData(index, QVariant(list), FullValueRole);
            // The list has two elements per parameter, so 6 elements are shown as 3.
            model->setData(index, tr("%0参数,双击修改").arg(list.size() / 2), Qt::DisplayRole);
        }
        break;
    case PropertyData::TextListProperty:
        if (auto* dialog = qobject_cast<DialogTextEdit*>(editor); dialog && accepted(dialog)) {
            const QList<QVariant> list = dialog->getData();
            model->setData(index, QVariant(list), FullValueRole);
            // Each element is one text here, so the size is not halved.
            model->setData(index, tr("%0参数,双击查看").arg(list.size()), Qt::DisplayRole);
        }
        break;
    case PropertyData::TableProperty:
        if (auto* dialog = qobject_cast<GvTableEditorDialog*>(editor); dialog && dialog->isAccepted()) {
            model->setData(index, dialog->getData(), FullValueRole);
            model->setData(index, QString("..."), Qt::DisplayRole);
        }
        break;
    default:
        break;
    }
}

void PropertyItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const
{
    switch (typeOf(index)) {
    case PropertyData::ColorProperty:
        break;   // the colour dialog places itself
    case PropertyData::ParameterMapProperty:
    case PropertyData::TextListProperty:
        // The dialog is a window of its own, so these are screen coordinates and not a place
        // inside the view.
        editor->setGeometry(220, 120, 520, 320);
        break;
    case PropertyData::TableProperty:
        editor->setGeometry(220, 120, 820, 620);
        break;
    default:
        editor->setGeometry(option.rect);
        break;
    }
}

void PropertyItemDelegate::refuseText(const QModelIndex& index, const QString& text) const
{
    // The box waits for the editor to close: shown from here it would take
    // the focus and commit the editor a second time.
    const QString name = index.siblingAtColumn(0).data(Qt::DisplayRole).toString();
    // The texts are gathered now, since the index may no longer be valid when the queued call
    // runs.
    const QString kept = index.data(Qt::DisplayRole).toString();
    // arg with three texts fills the markers in one pass, so a "%3" typed by the user is shown as
    // typed.
    const QString why = QStringLiteral("%1\"%2\"不是数值,保留原值%3").arg(name, text, kept);
    // The delegate is the context of the queued call, which is dropped if the delegate is
    // destroyed first. The lambda holds its own copy of the text, and the cast is needed because
    // invokeMethod takes a non-const object.
    QMetaObject::invokeMethod(const_cast<PropertyItemDelegate*>(this), [why] { GvMsg::mbox(why); },
                              Qt::QueuedConnection);
}

bool PropertyItemDelegate::eventFilter(QObject* object, QEvent* event)
{
    // The base rule skips the commit while the focus is still inside the
    // closing dialog; setModelData decides from the dialog's result.
    auto* dialog = qobject_cast<QDialog*>(object);
    if (dialog && dialog->isWindow() && event->type() == QEvent::Hide) {
        // The commit has to come before closeEditor, because the view gives up the editor there
        // and setModelData still reads from it. Both signals are sent for a cancelled dialog too;
        // setModelData then writes nothing.
        Q_EMIT commitData(dialog);
        Q_EMIT closeEditor(dialog, QAbstractItemDelegate::NoHint);
        // Not consumed, so the dialog still gets its hide event.
        return false;
    }
    // Editors inside the cell keep the usual handling of Enter, Escape, Tab and loss of focus.
    return QItemDelegate::eventFilter(object, event);
}
