/*
 * Turns a property sheet into a two-column item tree and carries edits in that tree back to the
 * sheet. makeModel reads the sheet and stores each entry's type and sheet index in item roles;
 * updateProperty, called on itemChanged, uses those roles to find the entry and convert the cell
 * back to a value. The index is the only link between a cell and its entry, so makeModel has to
 * run again whenever entries are added, removed or reordered, or another sheet is set.
 */
#include "propertymodel.h"

#include "propertydata.h"

#include <QIcon>
#include <QPixmap>
#include <QStandardItemModel>

namespace {

// QPixmap needs a running QGuiApplication, so building rows with colours does too.
QPixmap swatch(const QColor& c)
{
    QPixmap pixmap(36, 12);
    pixmap.fill(c);
    return pixmap;
}

// Position of `text` among the first half of an attach list (names), -1
// when absent.
int findName(const QList<QVariant>& attach, const QString& text)
{
    // The list holds n names followed by their n values, so the value for name k sits at size/2 +
    // k. With 6 elements, a name found at 1 has its value at 4. The first of two equal names wins,
    // and an empty list gives -1.
    const int n = int(attach.size() / 2);
    for (int k = 0; k < n; ++k)
        if (attach.at(k).toString() == text)
            return k;
    return -1;
}

QString count(qsizetype n)
{
    return QString::number(n);
}

} // namespace

propertyModel::propertyModel(QObject* parent)
    : QObject(parent)
    , model_(new QStandardItemModel(0, 2, this))
{
    // Connected once: makeModel clears this same model object instead of replacing it, so the
    // connection and the pointer handed out by getModel stay valid.
    connect(model_, &QStandardItemModel::itemChanged, this, &propertyModel::updateProperty);
}

void propertyModel::setPropertyData(PropertyData* sheet)
{
    // Rows already built keep their old indices, and edits would go to the new sheet under them
    // until makeModel runs.
    sheet_ = sheet;
}

void propertyModel::ClearPropertyData()
{
    if (sheet_)
        sheet_->clear();
}

QString propertyModel::Color2String(const QColor& c)
{
    return QString("RGB=[%0,%1,%2]").arg(c.red()).arg(c.green()).arg(c.blue());
}

QColor propertyModel::String2Color(const QString& text)
{
    QString rest = text;
    // "RGB=[12, 300]" becomes "12, 300", which gives 12, 255 after clamping, and 0 for the missing
    // blue. Text that is not a number also reads as 0.
    rest.remove('[').remove(']').remove("RGB=");
    const QStringList parts = rest.split(',', Qt::SkipEmptyParts);
    int rgb[3] = {0, 0, 0};
    for (int i = 0; i < 3 && i < parts.size(); ++i)
        rgb[i] = qBound(0, parts.at(i).trimmed().toInt(), 255);
    return QColor(rgb[0], rgb[1], rgb[2], 255);
}

void propertyModel::makeModel()
{
    // 1. Empty model with its two headers.
    model_->clear();
    // clear() also drops the columns and header labels, so both are set again on each rebuild.
    model_->setColumnCount(2);
    model_->setHorizontalHeaderLabels({tr("名称"), tr("值")});
    if (!sheet_)
        return;

    // 2. One row per visible entry; entries before the first header become
    // top-level rows.
    QStandardItem* group = nullptr;
    const bool namesEditable = sheet_->pNameEditable();
    for (int i = 0; i < sheet_->count(); ++i) {
        // Skipped before the type is looked at, so a hidden header does not change group, and
        // visible entries after it join the last header shown.
        if (!sheet_->isVisible(i))
            continue;
        const PropertyData::PropertyType type = PropertyData::PropertyType(sheet_->getPropertyType(i));
        const bool editable = sheet_->isEditable(i);
        // Both items are filled before they are appended. An item outside a model raises no
        // itemChanged, so a rebuild does not write back through updateProperty.
        auto* name = new QStandardItem(sheet_->GetName(i));
        auto* value = new QStandardItem;
        name->setData(int(type), TypeRole);
        value->setData(int(type), TypeRole);
        name->setData(editable, EditableRole);
        value->setData(editable, EditableRole);
        name->setData(i, IndexRole);

        if (type == PropertyData::GroupProperty) {
            value->setText(QString());
            name->setFlags(name->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEditable));
            value->setFlags(value->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEditable));
            model_->appendRow({name, value});
            group = name;
            continue;
        }

        // Name editing is one switch for the whole sheet, while value editing is decided per
        // entry.
        name->setSelectable(namesEditable);
        name->setEditable(namesEditable);
        value->setEditable(editable);
        value->setData(i, IndexRole);

        const QVariant v = sheet_->GetValuebyIndex(i);
        bool shown = true;
        switch (type) {
        case PropertyData::ColorProperty: {
            const QColor c = v.value<QColor>();
            value->setData(Color2String(c), Qt::DisplayRole);
            value->setData(swatch(c), Qt::DecorationRole);
            break;
        }
        case PropertyData::IntProperty:
        case PropertyData::RealProperty:
        case PropertyData::TextProperty:
        case PropertyData::Int1000Property:
        case PropertyData::LayerProperty:
        case PropertyData::PositiveRealProperty:
            value->setData(v, Qt::DisplayRole);
            break;
        case PropertyData::CheckProperty:
            // A read-only entry shows its tick but the view cannot toggle it.
            value->setCheckable(editable);
            value->setCheckState(v.toBool() ? Qt::Checked : Qt::Unchecked);
            break;
        case PropertyData::NamedColorProperty: {
            value->setData(v, Qt::DisplayRole);
            const QList<QVariant> attach = sheet_->getAttachData(sheet_->GetName(i)).toList();
            const int k = findName(attach, v.toString());
            // A name missing from the attach list shows the "not set" text in place of the stored
            // one; the sheet keeps its value.
            if (k >= 0)
                value->setData(swatch(attach.at(attach.size() / 2 + k).value<QColor>()), Qt::DecorationRole);
            else
                value->setData(tr("未设置"), Qt::DisplayRole);
            break;
        }
        case PropertyData::OnOffProperty:
            if (v.toInt() == 1) {
                value->setData("On", Qt::DisplayRole);
                value->setData(QIcon(":/png/layerOn.png"), Qt::DecorationRole);
            } else {
                value->setData("Off", Qt::DisplayRole);
                value->setData(QIcon(":/png/layerOff.png"), Qt::DecorationRole);
            }
            break;
        case PropertyData::ChoiceProperty:
            value->setData(v, Qt::DisplayRole);
            value->setData(v, Qt::EditRole);
            break;
        case PropertyData::ParameterMapProperty:
        case PropertyData::TextListProperty: {
            // The cell shows only a summary, so the real value travels in FullValueRole. A
            // parameter map takes two list elements per parameter: 6 elements show as 3, whereas a
            // text list of 6 shows as 6.
            const QList<QVariant> list = v.toList();
            if (list.isEmpty())
                value->setData(tr("未设置"), Qt::DisplayRole);
            else if (type == PropertyData::ParameterMapProperty)
                value->setData(tr("%0参数,双击修改").arg(count(list.size() / 2)), Qt::DisplayRole);
            else
                value->setData(tr("%0参数,双击查看").arg(count(list.size())), Qt::DisplayRole);
            value->setData(v, FullValueRole);
            break;
        }
        case PropertyData::TableProperty:
            value->setData(v.toByteArray().isEmpty() ? tr("未设置") : QString("..."), Qt::DisplayRole);
            value->setData(v, FullValueRole);
            break;
        default:
            shown = false;   // small ints, 7, 8 and unknown types get no row
            break;
        }
        if (!shown) {
            // No model owns these two items yet, so they must be deleted here.
            delete name;
            delete value;
            continue;
        }
        if (group)
            group->appendRow({name, value});
        else
            model_->appendRow({name, value});
    }
}

void propertyModel::updateProperty(QStandardItem* item)
{
    if (!sheet_ || !item)
        return;
    const int i = item->data(IndexRole).toInt();
    // A missing index converts to 0, which would pass the range test and overwrite entry 0; the
    // isNull test stops that, for instance for the value cell of a header row.
    if (i < 0 || i >= sheet_->count() || item->data(IndexRole).isNull())
        return;

    // A name was edited.
    if (item->column() == 0) {
        if (sheet_->pNameEditable()) {
            // Read before setName, which replaces it; the signal reports both names once the sheet
            // holds the new one.
            const QString oldName = sheet_->GetName(i);
            const QString newName = item->text();
            sheet_->setName(i, newName);
            Q_EMIT sheet_->PropertyNameChanged(i, oldName, newName);
        }
        return;   // a name cell never carries a value
    }

    const QString text = item->text();
    switch (PropertyData::PropertyType(item->data(TypeRole).toInt())) {
    case PropertyData::GroupProperty:
        return;   // header rows hold no value
    case PropertyData::ColorProperty:
        sheet_->setPropertyValue(i, String2Color(text));
        break;
    case PropertyData::CheckProperty:
        sheet_->setPropertyValue(i, item->checkState() == Qt::Checked);
        break;
    case PropertyData::OnOffProperty:
        // Any other text leaves the sheet's value as it was.
        if (text == "On")
            sheet_->setPropertyValue(i, 1);
        else if (text == "Off")
            sheet_->setPropertyValue(i, 0);
        break;
    case PropertyData::NamedColorProperty: {
        sheet_->setPropertyValue(i, text);
        const QList<QVariant> attach = sheet_->getAttachData(sheet_->GetName(i)).toList();
        const int k = findName(attach, text);
        if (k >= 0) {
            QColor c = attach.at(attach.size() / 2 + k).value<QColor>();
            // The pointer refers to a local variable and is valid only during this call, so a
            // receiver that needs the colour later must copy it. A null pointer reports a name
            // without a colour in the list.
            sheet_->emitMatChanged(&c);
        } else {
            sheet_->emitMatChanged(nullptr);
        }
        break;
    }
    case PropertyData::LayerProperty: {
        sheet_->setPropertyValue(i, text);
        const QList<QVariant> attach = sheet_->getAttachData(sheet_->GetName(i)).toList();
        const int k = findName(attach, text);
        if (k >= 0)
            sheet_->emitLayerChanged(attach.at(attach.size() / 2 + k).toBool());
        break;   // a name outside the list reports no layer state
    }
    case PropertyData::ParameterMapProperty:
    case PropertyData::TextListProperty:
        // The display text is only the summary, so an editor has to store its result in
        // FullValueRole for it to reach the sheet.
        sheet_->setPropertyValue(i, item->data(FullValueRole));
        break;
    case PropertyData::TableProperty:
        sheet_->setPropertyValue(i, item->data(FullValueRole).toByteArray());
        break;
    default:
        // Takes the variant instead of the text, so a number stored by an editor as int or double
        // reaches the sheet with that type.
        sheet_->setPropertyValue(i, item->data(Qt::DisplayRole));
        break;
    }
}
