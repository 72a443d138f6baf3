// Which items the document shows: by layer, through the layer dialog, and
// by stage of work, through the stage table of item types.
#include "gvcad2dapp.h"

#include "gvcaditem.h"
#include "gvitemvisible.h"
#include "gvmsg.h"
#include "gvoptiondialog.h"
#include "options.h"
#include "propertydata.h"

namespace {

// An option value as a boolean; anything that does not read as one is false.
bool readBool(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toDouble() != 0;
    case QMetaType::QString: {
        const QString text = value.toString().trimmed().toLower();
        return text == QLatin1String("true") || text == QLatin1String("1");
    }
    default:
        return false;
    }
}

} // namespace

void GvCAD2dApp::showLayerControl()
{
    // The layers present: "mesh", then each item's layer once.
    QList<QString> present{QStringLiteral("mesh")};
    for (GvCadItem* item : GvItems()) {
        const QString name = item->getLayername();
        if (!present.contains(name))
            present.append(name);
    }
    // Opening the dialog shows every present layer.
    GvOptionDialog dialog(nullptr);
    dialog.setExistLayers(present);
    for (const QString& name : std::as_const(present))
        layerTable.addOrSet(name, 1);
    // The table as the dialog's sheet.
    dialog.displyLayerButton();
    PropertyData sheet;
    layerTable.toPropertySheet(sheet);
    dialog.loadData(&sheet);
    // The edited sheet replaces the table when accepted.
    if (GvMsg::execModal(&dialog) != QDialog::Accepted)
        return;
    if (const PropertyData* edited = dialog.getData(0)) {
        layerTable.fromPropertySheet(edited);
        updateVisible();
    }
}

void GvCAD2dApp::updateVisible()
{
    for (GvCadItem* item : GvItems())
        item->setVisible(layerTable.isVisible(item->getLayername()));
    viewport()->update();
}

void GvCAD2dApp::slot_setSessionVisible(QString session)
{
    // Only the view of the current tab follows the stage.
    if (!active)
        return;
    // The stage's flags; an unknown stage changes only the name.
    const bool hide = readBool(options::getOption_cad(QStringLiteral("隐藏无关图形对象")));
    sessionName = session;
    const bool* flags = GvItemVisible::getVisibles(session);
    if (!flags)
        return;
    // With the option on, only the stage's types are shown.
    for (GvCadItem* item : GvItems()) {
        const int type = item->GetType();
        const bool known = type >= 0 && type < GvItemVisible::typeCount;
        item->setVisible(!hide || !known || flags[type]);
    }
    viewport()->update();
}
