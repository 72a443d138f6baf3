/*
 * Draws and edits typed cells, choosing the behaviour from the kind stored in the cell's item
 * data. An edit runs from createEditor, which builds the widget, through setEditorData, which
 * loads it, to setModelData, which writes the shown text and usually the typed value back. These
 * three switches have to agree on the widget class for a kind, since the later two cast the editor
 * and skip a widget of another class. Text, value and choice data sit in separate roles, so a case
 * must pick the right one to read. Dialog editors that are windows are committed by eventFilter
 * when they hide.
 */
#include "gvitemdelegate.h"

#include "dialogbeamsectionedit.h"
#include "gvcellkind.h"
#include "gvtreeitem.h"

#include <QCalendarWidget>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSpinBox>

namespace {

const int KindRole = GvTreeItem::KindRole;
const int ValueRole = GvTreeItem::ValueRole;
const int ChoiceRole = GvTreeItem::ChoiceRole;
const int EditableRole = GvTreeItem::EditableRole;

QPixmap swatch(const QColor& c, int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(c);
    return pixmap;
}

QString display(const QModelIndex& index)
{
    return index.data(Qt::DisplayRole).toString();
}

// A cell with no kind stored yields an invalid variant, which converts to 0.
CellKind kindOf(const QModelIndex& index)
{
    return CellKind(index.data(KindRole).toInt());
}

// Gives null for an editor that is not a combo box, so callers test the result before using it.
QComboBox* comboOf(QWidget* editor)
{
    return qobject_cast<QComboBox*>(editor);
}

// Shortest text that reads back as the same double, so that opening and
// accepting an editor never loses digits.
QString exactText(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

} // namespace

GvItemDelegate::GvItemDelegate(QObject* parent)
    : QItemDelegate(parent)
{
}

// The hint is fixed and ignores the contents, so a long text does not ask for a wider column.
QSize GvItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(122, 22);
}

// Works from back to front: background shade, grey frame, then the base class's drawing of the
// cell on top. The pen is put back at the end, because the view goes on to use the same painter
// for other cells.
void GvItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const
{
    const CellKind kind = kindOf(index);
    if (kind == CellKind::Hidden)
        return;   // hidden cell, and any item without a kind
    const bool editable = index.data(EditableRole).toBool();
    const QPen pen = painter->pen();
    if (kind == CellKind::Caption)
        painter->fillRect(option.rect, QColor(245, 245, 245));
    // This fill comes after the caption's, so a read-only caption ends up in the darker 240 shade.
    if (!editable)
        painter->fillRect(option.rect, QColor(240, 240, 240));
    painter->setPen(QPen(QBrush(Qt::gray), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option.rect);
    QItemDelegate::paint(painter, option, index);
    painter->setPen(pen);
}

QWidget* GvItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex& index) const
{
    // A null editor tells the view not to start editing, which is how the read-only flag takes
    // effect.
    if (!index.data(EditableRole).toBool())
        return nullptr;
    const QList<QVariant> choices = index.data(ChoiceRole).toList();
    switch (kindOf(index)) {
    case CellKind::Colour: {
        // Made without a parent, so the dialog is a window of its own; eventFilter relies on that
        // to recognise it.
        auto* dialog = new QColorDialog;
        dialog->setOption(QColorDialog::DontUseNativeDialog);
        dialog->setModal(true);
        return dialog;
    }
    case CellKind::WholeNumber: {
        auto* spin = new QSpinBox(parent);
        // The spin box clamps to its range on loading too: a stored -5 opens as 0 here but as -5
        // in the signed kind below.
        spin->setRange(0, 1000000);
        return spin;
    }
    case CellKind::SignedNumber: {
        auto* spin = new QSpinBox(parent);
        spin->setRange(-1000000, 1000000);
        return spin;
    }
    case CellKind::Real:
    case CellKind::Text:
        return new QLineEdit(parent);
    case CellKind::NamedColour: {
        auto* combo = new QComboBox(parent);
        combo->addItem(QString());
        // The choice list holds m names followed by their m colours. With 6 entries m is 3, and
        // the name at 1 goes with the colour at 4; an odd last entry is ignored. setModelData
        // relies on the same layout.
        const int m = int(choices.size() / 2);
        for (int i = 0; i < m; ++i)
            combo->addItem(QIcon(swatch(choices.at(m + i).value<QColor>(), 12, 12)), choices.at(i).toString());
        return combo;
    }
    case CellKind::SmallNumber: {
        auto* spin = new QSpinBox(parent);
        spin->setRange(0, 1000);
        spin->setSingleStep(0);   // typed only
        return spin;
    }
    case CellKind::Layer: {
        auto* combo = new QComboBox(parent);
        // Same two-half layout as the named colours, but the second half holds on/off flags that
        // pick the icon. No blank entry is added here.
        const int m = int(choices.size() / 2);
        for (int i = 0; i < m; ++i) {
            const bool shown = choices.at(m + i).toBool();
            combo->addItem(QIcon(shown ? ":/png/layerOn.png" : ":/png/layerOff.png"), choices.at(i).toString());
        }
        return combo;
    }
    case CellKind::OnOff: {
        // The order of the two entries matters: setEditorData and setModelData address them by
        // position, 0 for Off and 1 for On.
        auto* combo = new QComboBox(parent);
        combo->addItem(QIcon(":/png/layerOff.png"), "Off");
        combo->addItem(QIcon(":/png/layerOn.png"), "On");
        return combo;
    }
    case CellKind::Choice: {
        auto* combo = new QComboBox(parent);
        // The blank entry must stay first, since setEditorData falls back to position 0 when the
        // cell's text is not in the list.
        combo->addItem(QString());
        for (const QString& entry : index.data(ChoiceRole).toStringList())
            combo->addItem(entry);
        return combo;
    }
    case CellKind::TextList:
        // Left empty here; setEditorData fills it from the cell's value.
        return new QComboBox(parent);
    case CellKind::Date:
        return new QDateEdit(parent);
    case CellKind::CalendarDate: {
        auto* calendar = new QCalendarWidget;
        calendar->setGridVisible(true);
        calendar->setDateRange(QDate(2014, 1, 1), QDate(2044, 1, 1));
        calendar->resize(800, 800);
        return calendar;
    }
    case CellKind::DateTime:
        return new QDateTimeEdit(parent);
    case CellKind::BeamSection:
        return new DialogBeamSectionEdit;
    default:
        return nullptr;
    }
}

// Numbers, texts and single choices are loaded from what the cell shows, while text lists and
// dates come from the typed value. The view may call this again for an open editor when its cell
// changes, so loading has to be repeatable.
void GvItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    switch (kindOf(index)) {
    case CellKind::Colour:
        if (auto* dialog = qobject_cast<QColorDialog*>(editor))
            dialog->setCurrentColor(String2Color(display(index)));
        break;
    case CellKind::WholeNumber:
    case CellKind::SignedNumber:
        if (auto* spin = qobject_cast<QSpinBox*>(editor))
            spin->setValue(display(index).toInt());
        break;
    case CellKind::SmallNumber:
        // Goes through a float so that a text with decimals is still accepted: "12.7" loads as 12,
        // where a direct toInt would fail and give 0.
        if (auto* spin = qobject_cast<QSpinBox*>(editor))
            spin->setValue(int(display(index).toFloat()));
        break;
    case CellKind::Real:
        // Reads the display data directly as a double and leaves the text form to exactText, so
        // 0.1 is offered as 0.1 with no rounding.
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->setText(exactText(index.data(Qt::DisplayRole).toDouble()));
        break;
    case CellKind::Text:
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->setText(display(index));
        break;
    case CellKind::NamedColour:
    case CellKind::Layer:
        // findText gives -1 for a text that is not in the list, and the combo then has no current
        // entry. An empty named colour finds the blank entry at 0.
        if (auto* combo = comboOf(editor))
            combo->setCurrentIndex(combo->findText(display(index)));
        break;
    case CellKind::OnOff:
        // With any other text the combo stays on its first entry, Off, which became current when
        // it was added.
        if (auto* combo = comboOf(editor)) {
            if (display(index) == "Off")
                combo->setCurrentIndex(0);
            else if (display(index) == "On")
                combo->setCurrentIndex(1);
        }
        break;
    case CellKind::Choice:
        // An unknown text gives -1, which qMax turns into 0, the blank entry.
        if (auto* combo = comboOf(editor))
            combo->setCurrentIndex(qMax(0, combo->findText(display(index))));
        break;
    case CellKind::TextList:
        if (auto* combo = comboOf(editor)) {
            // Clearing first keeps a repeated load from adding the entries a second time.
            combo->clear();
            combo->addItems(index.data(ValueRole).toStringList());
            if (combo->count() > 0)
                combo->setCurrentIndex(0);
        }
        break;
    case CellKind::Date:
        if (auto* edit = qobject_cast<QDateEdit*>(editor))
            edit->setDate(index.data(ValueRole).toDate());
        break;
    case CellKind::CalendarDate:
        if (auto* calendar = qobject_cast<QCalendarWidget*>(editor))
            calendar->setSelectedDate(index.data(ValueRole).toDate());
        break;
    case CellKind::DateTime:
        if (auto* edit = qobject_cast<QDateTimeEdit*>(editor))
            edit->setDateTime(index.data(ValueRole).toDateTime());
        break;
    default:
        break;
    }
}

// A case that ends in break reaches the shared write of the value at the bottom; one that returns
// leaves the stored value alone. A new kind must choose between the two.
void GvItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const
{
    // Starts as the stored value, so a case that sets nothing new writes back what was already
    // there.
    QVariant value = index.data(ValueRole);
    switch (kindOf(index)) {
    case CellKind::Colour: {
        auto* dialog = qobject_cast<QColorDialog*>(editor);
        if (!dialog || dialog->result() != QDialog::Accepted)
            return;   // cancelled: the cell keeps its colour
        // Taken once before the writes below, because a changed cell can make the view reload the
        // open editor from the model.
        const QColor c = dialog->currentColor();
        model->setData(index, Color2String(c), Qt::DisplayRole);
        model->setData(index, c, ValueRole);
        model->setData(index, swatch(c, 36, 12), Qt::DecorationRole);
        value = c;
        break;
    }
    case CellKind::WholeNumber:
    case CellKind::SignedNumber:
    case CellKind::SmallNumber: {
        auto* spin = qobject_cast<QSpinBox*>(editor);
        if (!spin)
            return;
        // Takes in text that is typed but not yet accepted by the spin box, so that value() below
        // is up to date.
        spin->interpretText();
        model->setData(index, spin->value(), Qt::DisplayRole);
        value = spin->value();
        break;
    }
    case CellKind::Real: {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (!edit)
            return;
        // The conversion follows the C locale whatever the user's settings: "2.5" is read as 2.5,
        // but "2,5" is not a number.
        const double v = edit->text().toDouble();   // 0 when no number
        model->setData(index, v, Qt::DisplayRole);
        value = v;
        break;
    }
    case CellKind::Text: {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (!edit)
            return;
        const QString text = edit->text().trimmed();
        model->setData(index, text, Qt::DisplayRole);
        value = text;
        break;
    }
    case CellKind::NamedColour: {
        auto* combo = comboOf(editor);
        if (!combo)
            return;
        const QString text = combo->currentText();
        model->setData(index, text, Qt::DisplayRole);
        const QList<QVariant> choices = index.data(ChoiceRole).toList();
        const int m = int(choices.size() / 2);
        int found = -1;
        // Stops at the first match, so of two equal names the earlier one supplies the colour.
        // With 6 choices, a match at 1 takes the colour at 1 + 3 = 4.
        for (int i = 0; i < m && found < 0; ++i)
            if (choices.at(i).toString() == text)
                found = i;
        if (found >= 0) {
            model->setData(index, swatch(choices.at(found + m).value<QColor>(), 12, 12), Qt::DecorationRole);
            value = text;
        } else {
            // Reached when no name matches, normally for the blank entry: the cell gets a white
            // swatch and an empty value.
            model->setData(index, swatch(Qt::white, 12, 12), Qt::DecorationRole);
            value = QString();
        }
        break;
    }
    case CellKind::Layer: {
        auto* combo = comboOf(editor);
        if (!combo)
            return;
        // The layer's name serves as both text and value; its on/off flag stays in the choice data
        // and is not changed here.
        model->setData(index, combo->currentText(), Qt::DisplayRole);
        value = combo->currentText();
        break;
    }
    case CellKind::OnOff: {
        auto* combo = comboOf(editor);
        if (!combo)
            return;
        // The value follows what the cell shows, so that a later rendering
        // from the value (or the stream) keeps the switch as the user left it.
        if (combo->currentIndex() == 0) {
            model->setData(index, QIcon(":/png/layerOff.png"), Qt::DecorationRole);
            model->setData(index, "Off", Qt::DisplayRole);
            value = 0;
        } else if (combo->currentIndex() == 1) {
            model->setData(index, "On", Qt::DisplayRole);
            model->setData(index, QIcon(":/png/layerOn.png"), Qt::DecorationRole);
            value = 1;
        }
        break;
    }
    case CellKind::Choice: {
        auto* combo = comboOf(editor);
        if (!combo)
            return;
        const QString text = combo->currentText().trimmed();
        model->setData(index, text, Qt::DisplayRole);
        value = text;
        break;
    }
    case CellKind::TextList:
        // Only the shown text changes, as the value holds the list that the next edit is filled
        // from.
        if (auto* combo = comboOf(editor))
            model->setData(index, combo->currentText().trimmed(), Qt::DisplayRole);
        return;   // the list stays the value
    case CellKind::Date: {
        auto* edit = qobject_cast<QDateEdit*>(editor);
        if (!edit)
            return;
        model->setData(index, edit->date().toString("yyyy-MM-dd"), Qt::DisplayRole);
        value = edit->date();
        break;
    }
    case CellKind::CalendarDate: {
        auto* calendar = qobject_cast<QCalendarWidget*>(editor);
        if (!calendar)
            return;
        model->setData(index, calendar->selectedDate().toString("yyyy-MM-dd"), Qt::DisplayRole);
        value = calendar->selectedDate();
        break;
    }
    case CellKind::DateTime: {
        auto* edit = qobject_cast<QDateTimeEdit*>(editor);
        if (!edit)
            return;
        model->setData(index, edit->dateTime().toString("yyyy-MM-dd,hh:mm:ss"), Qt::DisplayRole);
        value = edit->dateTime();
        break;
    }
    case CellKind::BeamSection:
        break;   // the section form is neither loaded nor read back
    default:
        return;
    }
    // Comes after the text has been written, so a listener to the model's change signals can be
    // called while the new text still stands beside the old value.
    model->setData(index, value, ValueRole);
}

void GvItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    if (kindOf(index) == CellKind::Colour)
        return;   // the colour dialog keeps its own place and size
    // Editors created with the given parent use its coordinates, so the cell's rectangle places
    // them exactly over the cell.
    editor->setGeometry(option.rect);
}

// Writes the form that String2Color reads back: pure red becomes "RGB=[255,0,0]". Alpha is not
// part of the text.
QString GvItemDelegate::Color2String(const QColor& c)
{
    return QString("RGB=[%0,%1,%2]").arg(c.red()).arg(c.green()).arg(c.blue());
}

// Strips the brackets and prefix, then takes up to three numbers, clamped to 0..255. "RGB=[300,
// 20]" leaves "300, 20" and gives 255, 20, 0. A part that is not a number counts as 0, an empty
// text gives black, and the result is fully opaque.
QColor GvItemDelegate::String2Color(const QString& text)
{
    QString rest = text;
    rest.remove('[').remove(']').remove("RGB=");
    const QStringList parts = rest.split(',', Qt::SkipEmptyParts);
    int rgb[3] = {0, 0, 0};   // missing components read as 0
    for (int i = 0; i < 3 && i < parts.size(); ++i)
        rgb[i] = qBound(0, parts.at(i).trimmed().toInt(), 255);
    return QColor(rgb[0], rgb[1], rgb[2], 255);
}

bool GvItemDelegate::eventFilter(QObject* object, QEvent* event)
{
    // The base rule skips the commit while the focus is still inside the
    // closing dialog; setModelData decides from the dialog's result.
    auto* dialog = qobject_cast<QDialog*>(object);
    if (dialog && dialog->isWindow() && event->type() == QEvent::Hide) {
        // The commit has to come before the close, because closing lets the view release the
        // editor that setModelData still reads.
        Q_EMIT commitData(dialog);
        Q_EMIT closeEditor(dialog, QAbstractItemDelegate::NoHint);
        return false;
    }
    // Other editors and events keep the base handling, such as committing on Enter or when the
    // focus leaves.
    return QItemDelegate::eventFilter(object, event);
}
