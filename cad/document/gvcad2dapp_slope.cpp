// Slope front end and item picks: the zones handed to the slope analysis
// and kept for it, its report script, the pick of a slip surface, and the
// document's completion of the editor's picks.
#include "gvcad2dapp.h"

#include "gvcaditem.h"
#include "gvcaditems.h"
#include "gvcaditemtools.h"
#include "gvcadundo.h"
#include "gvdocitemmaker.h"
#include "gvmaterials.h"
#include "gvmodeldata.h"
#include "gvslopezones.h"
#include "options.h"
#include "propertydata.h"

#include <QGraphicsScene>
#include <QMetaObject>

namespace {

// One maker shared by all documents, null until setItemMaker is called. Each user has to test it
// first and report when there is none.
GvDocItemMaker* itemMaker = nullptr;

// Only visible items of these types become zones; the list below limits what a slip surface pick
// accepts.
const QList<int> slopeZoneTypes{10, 9, 11, 50};
const QList<int> slipSurfaceTypes{2, 1, 4, 12, 54};
const int seepLoadType = 61;

// A missing sheet, a missing property or text that is no number all give step 0.
int loadStep(GvCadItem* item)
{
    const PropertyData* sheet = item->GetProperty();
    if (!sheet)
        return 0;
    bool ok = false;
    const int v = sheet->GetValue(QStringLiteral("加载步"), 0).toInt(&ok);
    return ok ? v : 0;
}

} // namespace

// Swaps the maker and hands back the previous one, so the caller can restore or dispose of it;
// nothing is deleted here.
GvDocItemMaker* GvCAD2dApp::setItemMaker(GvDocItemMaker* maker)
{
    GvDocItemMaker* old = itemMaker;
    itemMaker = maker;
    return old;
}

GvDocItemMaker* GvCAD2dApp::getItemMaker()
{
    return itemMaker;
}

// --- zones and report --------------------------------------------------------------

QByteArray GvCAD2dApp::Slope_getZonesByteArray()
{
    GvSlopeZones zones;
    zones.clear();
    const QList<QString> names = data->materials->getMatNames();
    for (GvCadItem* item : GvItems()) {
        if (!item->isVisible() || !slopeZoneTypes.contains(item->GetType()))
            continue;
        QVector<QPointF> outline = item->GetCoor(true);
        // first() below needs at least one point, and two points enclose no area.
        if (outline.isEmpty() || outline.size() == 2)
            continue;
        // Closes the polygon by repeating its first point: three corners are stored as four
        // points.
        outline.append(outline.first());
        const PropertyData* sheet = item->GetProperty();
        const QString material = sheet ? sheet->GetValue(QStringLiteral("材料名"), QString()).toString() : QString();
        // The five lists run in parallel: entry i of each describes zone i. Whatever is appended
        // to one must be appended to all, or the later zones mix up their data.
        zones.polygons.append(outline);
        // A name not in the material table gives index -1; the zone is kept, with its name beside
        // it.
        zones.matIndexes.append(int(names.indexOf(material)));
        zones.matNames.append(material);
        zones.loadSteps.append(loadStep(item));
        zones.types.append(item->GetType());
    }
    return zones.toByteArray();
}

void GvCAD2dApp::Slope_setZones(QByteArray zones)
{
    // Kept as bytes and decoded only when Slope_getZones asks for them.
    slopeZoneBytes = zones;
}

void GvCAD2dApp::Slope_getZones(GvSlopeZones* zones)
{
    zones->clear();
    zones->fromByteArray(slopeZoneBytes);
}

void GvCAD2dApp::slope_SetReportScrip(QStringList script)
{
    slopeReport = script;
}

QStringList* GvCAD2dApp::slope_getReportScrip()
{
    // Points at the document's own list, so changes by the caller stay in the document. The
    // pointer must not outlive it.
    return &slopeReport;
}

// --- picks -----------------------------------------------------------------------------

void GvCAD2dApp::Slope_pickItem(QString tag, QByteArray zones)
{
    // Stored before the test below, so the zones are updated even when the editor is busy and no
    // pick starts.
    slopeZoneBytes = zones;
    if (getViewState() != ViewIdle || getCommandState() != CommandIdle)
        return;
    // A fresh record, so that nothing from an earlier pick carries over. It has to be filled in
    // before pickItem_begin.
    pick = GVCAD::StructItemPick();
    // The id selects the case in pickItem_complete, where the tag then decides which signal goes
    // out.
    pick.id = 9;
    pick.text = tag;
    pick.countLimit = 10;
    pick.keepSelection = true;
    pick.types = slipSurfaceTypes;
    pick.picked.clear();
    pickItem_begin();
}

void GvCAD2dApp::pickItem_complete(GVCAD::StructItemPick* record)
{
    // The editor's own completion runs first; the cases below only add the document's part.
    GvCAD2d::pickItem_complete(record);
    if (!record || record->picked.isEmpty())
        return;
    // A local copy. The signals of case 9 pass its address, so a receiver must use the list during
    // the call and not keep the pointer.
    QList<GvCadItem*> picked = record->picked;
    switch (record->id) {
    case 9:
        // Both tags send the same signal and differ in the last number, 1 or 2; any other tag
        // sends nothing. Nothing drawn changes, so the case returns without the repaint at the
        // end.
        if (record->text == QStringLiteral("slopeFs"))
            Q_EMIT sig_itemPicked(&picked, record->text, 1, 1);
        else if (record->text == QStringLiteral("slopePush"))
            Q_EMIT sig_itemPicked(&picked, record->text, 1, 2);
        return;
    case 8:
        pickedSection(record->value, record->text, record->value2, picked);
        return;
    case 10:
        for (GvCadItem* item : std::as_const(picked))
            GvCadItemTools::AddProperty(item, QStringLiteral("名称"), record->text, PropertyData::TextProperty);
        // Every picked item gets the name, but only the last one's sheet is announced.
        Q_EMIT sig_itemProperty(picked.last()->GetProperty());
        break;
    case 11:
        shiftTypes(picked, record->value);
        break;
    case 12:
        addSeepLoads(picked, record->value);
        break;
    case 13:
        for (GvCadItem* item : std::as_const(picked)) {
            item->GetProperty()->addProperty(record->property);
            if (record->property.name == QStringLiteral("糙率"))
                item->setLinewidth(2);
            // Rebuilt after the property and the line width are set, so that the item is made with
            // both.
            item->make();
            Q_EMIT sig_itemProperty(item->GetProperty());
        }
        break;
    case 16: {
        // Only the items that have it change, each recorded first.
        QList<GvCadItem*> holding;
        for (GvCadItem* item : std::as_const(picked))
            if (item->GetProperty()->hasPropertyName(record->text))
                holding.append(item);
        // Tested before undoAddStep, so a pick that changes nothing leaves no empty undo step.
        if (holding.isEmpty())
            return;
        undoAddStep();
        for (GvCadItem* item : std::as_const(holding)) {
            getUndo()->registerItem(item, GvCadUndo::Kind::Modified);
            item->GetProperty()->removeProperty(record->text);
            if (record->text == QStringLiteral("糙率"))   // drawn as other lines again
                item->setLinewidth(options::getOption_cad(QStringLiteral("线宽")).toInt());
            item->make();
            Q_EMIT sig_itemProperty(item->GetProperty());
        }
        break;
    }
    case 14:
        for (GvCadItem* item : std::as_const(picked)) {
            // Adds the whole set of properties to each item and widens its line whatever their
            // names, where case 13 widens for one name only.
            for (const PropertyItem& p : std::as_const(record->properties))
                item->GetProperty()->addProperty(p);
            item->setLinewidth(2);
            item->make();
            Q_EMIT sig_itemProperty(item->GetProperty());
        }
        break;
    default:
        return;
    }
    viewport()->update();
}

void GvCAD2dApp::pickedSection(int a, const QString& text, int b, const QList<GvCadItem*>& picked)
{
    // 1. The two lines across the section.
    QList<QPointF> line1, line2;
    // A single item has to supply both lines from its own corners. Any point count other than 4 or
    // 5 leaves them empty, and the check below refuses the command.
    if (picked.size() == 1) {
        const QList<QPointF> p = picked.first()->GetCoor(true);
        if (p.size() == 4) {
            line1 = {p[0], p[1]};
            // Taken from 3 to 2 so that both lines run the same way: corners (0,0), (4,0), (4,1),
            // (0,1) give (0,0)-(4,0) and (0,1)-(4,1).
            line2 = {p[3], p[2]};
        } else if (p.size() == 5) {
            // With five points the longer of the first two sides decides. If side 0-1 is 1 long
            // and side 1-2 is 4, the lines are 1-2 and 4-3; equal lengths also take this branch.
            if (QLineF(p[1], p[2]).length() >= QLineF(p[0], p[1]).length()) {
                line1 = {p[1], p[2]};
                line2 = {p[4], p[3]};
            } else {
                line1 = {p[0], p[1]};
                line2 = {p[3], p[2]};
            }
        }
    } else {
        // With several items the first two in the list are the lines, and further ones are
        // ignored.
        line1 = picked.at(0)->GetCoor(true);
        line2 = picked.at(1)->GetCoor(true);
    }
    // 2. Two lines of two points at least, or no section to cut.
    if (line1.size() < 2 || line2.size() < 2) {
        info_Scroll(QStringLiteral("内力计算:需要两条截面线(各至少2点),命令不执行"));
        return;
    }
    if (!itemMaker) {
        info_Scroll(QStringLiteral("内力计算:结果图元不可用,命令不执行"));
        return;
    }
    itemMaker->drawMNQ2d(this, a, text, line1, line2, b);
}

void GvCAD2dApp::shiftTypes(const QList<GvCadItem*>& picked, int type)
{
    // 1. Every new item first, so that a type without a class changes nothing.
    QList<GvCadItem*> made;
    for (GvCadItem* item : picked) {
        GvCadItem* shifted = GvCadItems::newItem(type, QString());
        if (!shifted) {
            // The items made so far are in no scene yet, so they still belong to this function and
            // have to be deleted here.
            qDeleteAll(made);
            info_Scroll(QStringLiteral("图元类型%1(%2)不可用,命令不执行").arg(type).arg(GvCadItems::typeName(type)));
            return;
        }
        // The nodes themselves: a zone's outline would come back closed
        // once more.
        const QList<QPointF> nodes = *item->GetNodes();
        shifted->SetNodes(&nodes, 1);
        made.append(shifted);
    }
    // 2. New in and old out, one undo step.
    undoAddStep();
    for (GvCadItem* shifted : std::as_const(made)) {
        addItem(shifted, false);
        Q_EMIT sig_itemProperty(shifted->GetProperty());
    }
    QGraphicsScene* scene = getScene();
    for (GvCadItem* item : picked) {
        // Skips items that are not in this scene. An item listed twice is also removed and
        // registered only once, since it has no scene after the first pass.
        if (item->scene() != scene)
            continue;
        // removeItem gives up the scene's ownership without deleting the item, which is then
        // registered as removed so that undo can bring it back.
        scene->removeItem(item);
        getUndo()->registerItem(item, GvCadUndo::Kind::Removed);
    }
}

void GvCAD2dApp::addSeepLoads(const QList<GvCadItem*>& picked, int state)
{
    if (!itemMaker) {
        info_Scroll(QStringLiteral("扬压力:结果图元不可用,命令不执行"));
        return;
    }
    const QString name = QStringLiteral("扬压力分布图(KPa)");
    for (GvCadItem* item : picked) {
        QList<QLineF> lines;
        QList<double> startValues, endValues;
        itemMaker->makeSeepPressOnStructureFace(this, state, item->GetCoor(true), lines, startValues, endValues);
        // A face without pressure lines gets no load item, and the remaining picks still go on.
        if (lines.isEmpty())
            continue;
        GvCadItem* load = GvCadItems::newItem(seepLoadType, name);
        if (!load) {
            info_Scroll(QStringLiteral("图元类型%1(%2)不可用,命令不执行").arg(seepLoadType).arg(GvCadItems::typeName(seepLoadType)));
            return;
        }
        load->setItemName(name);
        // The value-segment class offers its setters by name.
        const bool set =
            QMetaObject::invokeMethod(load, "addSegs", Qt::DirectConnection, Q_ARG(QList<QLineF>, lines),
                                      Q_ARG(QList<double>, startValues), Q_ARG(QList<double>, endValues),
                                      Q_ARG(int, 1))
            && QMetaObject::invokeMethod(load, "setSymbolRatio", Qt::DirectConnection, Q_ARG(double, 0.0));
        // invokeMethod looks the method up at run time by name and argument types and returns
        // false when there is no match. The second call is not tried once the first has failed.
        if (!set) {
            // Not yet added to the document, so it is deleted here. Loads already added for
            // earlier picks stay.
            delete load;
            info_Scroll(QStringLiteral("图元类型%1(%2)没有addSegs/setSymbolRatio,命令不执行").arg(seepLoadType).arg(GvCadItems::typeName(seepLoadType)));
            return;
        }
        load->make();
        load->SetColor(QColor(Qt::red));
        addItem(load, true);
    }
}
