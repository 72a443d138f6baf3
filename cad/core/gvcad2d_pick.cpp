// Picking commands: item picks (completed by pick id), edge picks (break,
// insert a node, extend, trim) and point picks, and the zones built from
// picked lines.
#include "gvcad2d.h"

#include "geotools.h"
#include "gvcaditem.h"
#include "gvcaditems.h"
#include "gvcadpick.h"
#include "gvcadundo.h"
#include "propertydata.h"

#include <QGraphicsScene>
#include <QMetaObject>
#include <QVector>

namespace {

// The item types of the lines a command picks.
const QList<int> zoneLineTypes{1, 2, 3, 4, 8, 12};
// What pickItem_meet() and pickItem_trim() accept as boundaries. The lines that are then extended
// or trimmed come from a narrower list, types 1 and 4, set in pickItem_complete().
const QList<int> boundaryTypes{1, 4, 8, 10, 11, 50};
const QList<int> seepLineTypes{1, 2, 4, 12};
const QList<int> streamLineTypes{1, 12, 4, 2};
const QList<int> zoneTypes{10, 11};

const int untilRightClick = 99999;     // count limits that never complete by count
const int untilRightClickKeep = 100000000;

const QString pickLinesPrompt = QStringLiteral("选择线条对象,然后鼠标右键");
const QString pickZonesPrompt = QStringLiteral("选择分区对象,然后鼠标右键");

// Item types made by the pick completions.
const int beamLineType = 16;
const int slopeSeepLineType = 53;
const int slopeRainLineType = 531;
const int streamLineType = 93;

} // namespace

// --- item picks -------------------------------------------------------------

QList<int> GvCAD2d::lineTypeList()
{
    // Includes the zone types 9, 10 and 11, which makeBeams() treats differently from the other
    // lines: it keeps them in the drawing.
    return {1, 2, 4, 12, 8, 3, 9, 10, 11};
}

// A fresh record for a pick; the caller has checked that the editor is idle.
static GVCAD::StructItemPick newPick(int id, const QList<int>& types, int countLimit,
                                     bool keepSelection)
{
    // Fields not set here keep the defaults of the struct instead of values from the previous
    // pick. The callers therefore set text, value or source after assigning the new record,
    // because the assignment replaces all of it.
    GVCAD::StructItemPick p;
    p.id = id;
    p.types = types;
    p.countLimit = countLimit;
    p.keepSelection = keepSelection;
    return p;
}

// Both ways end in case 0 of pickItem_complete(): at once with the fitting selected items, or
// later with the lines the user picks. A selection without a fitting line does nothing.
void GvCAD2d::pickItem_makeZone(bool fromSelection)
{
    if (!isIdle())
        return;
    pick = newPick(0, zoneLineTypes, untilRightClick, false);
    if (fromSelection) {
        // Straight to the completion with the selected lines, no pick state.
        pick.picked = GvItems(selectedItems, pick.types);
        if (!pick.picked.isEmpty())
            pickItem_complete(&pick);
        return;
    }
    info() << pickLinesPrompt;
    pickItem_begin();
}

// First half of extending: the picked items become the boundaries, and completion with id 1 goes
// on to an edge pick with command 3.
void GvCAD2d::pickItem_meet()
{
    if (!isIdle())
        return;
    pick = newPick(1, boundaryTypes, untilRightClickKeep, true);
    pickItem_begin();
}

// Works like pickItem_meet(), but id 2 leads to an edge pick with command 4, the trim.
void GvCAD2d::pickItem_trim()
{
    if (!isIdle())
        return;
    pick = newPick(2, boundaryTypes, untilRightClickKeep, true);
    pickItem_begin();
}

void GvCAD2d::pickItem_formatBrush()
{
    // The brush needs exactly one source, so with none or several items selected the command does
    // not start.
    if (!isIdle() || selectedItems.size() != 1)
        return;
    // Read before pickItem_begin(), as the selection is set anew after that call and may no longer
    // tell which item was the source.
    GvCadItem* source = selectedItems.first();
    pick = newPick(4, {}, untilRightClickKeep, true);
    pick.source = source;
    pickItem_begin();
    // The source stays highlighted while the targets are picked.
    item_setSelectedTree(source, true);
    slot_selectionChanged();
}

void GvCAD2d::pickItem_makeSlopeSeepline()
{
    // The class is checked before the user picks anything; makeSeepLines() checks it again when
    // the lines are made.
    if (!isIdle() || !itemClassAvailable(slopeSeepLineType))
        return;
    pick = newPick(5, seepLineTypes, untilRightClick, false);
    pickItem_begin();
    info() << pickLinesPrompt;
}

void GvCAD2d::pickItem_makeSlopeRainline()
{
    if (!isIdle() || !itemClassAvailable(slopeRainLineType))
        return;
    pick = newPick(6, seepLineTypes, untilRightClick, false);
    pickItem_begin();
    info() << pickLinesPrompt;
}

void GvCAD2d::pickItem_makeBeam()
{
    if (!isIdle() || !itemClassAvailable(beamLineType))
        return;
    pick = newPick(7, lineTypeList(), untilRightClick, false);
    pickItem_begin();
    info() << pickLinesPrompt;
}

void GvCAD2d::pickItem_MNQ2d(int a, QString s, int b)
{
    if (!isIdle())
        return;
    // Ten is a real limit, unlike the two constants used by the other picks, which are too large
    // to be reached by count.
    pick = newPick(8, zoneLineTypes, 10, true);
    pick.text = s;
    pick.value = a;
    pick.value2 = b;
    pickItem_begin();
}

void GvCAD2d::pickItem_setPartName(QString name)
{
    if (!isIdle())
        return;
    pick = newPick(10, zoneTypes, untilRightClick, false);
    pick.text = name;
    pickItem_begin();
    info() << pickZonesPrompt;
}

void GvCAD2d::pickItem_shiftItemType(QList<int> types, int newType)
{
    if (!isIdle())
        return;
    pick = newPick(11, types, untilRightClick, false);
    // The target type travels in the general value field, so what value means depends on the pick
    // id.
    pick.value = newType;
    pickItem_begin();
    info() << pickZonesPrompt;
}

void GvCAD2d::pickItem_seepLoad(int a)
{
    if (!isIdle())
        return;
    pick = newPick(12, {10, 11, 70, 71, 50, 9}, untilRightClickKeep, true);
    pick.value = a;
    pickItem_begin();
}

void GvCAD2d::pickItem_AddProperty(PropertyItem p, QList<int> types)
{
    if (!isIdle())
        return;
    pick = newPick(13, types, untilRightClickKeep, false);
    pick.property = p;
    pickItem_begin();
}

void GvCAD2d::pickItem_AddPropertys(QList<PropertyItem> ps, QList<int> types)
{
    if (!isIdle())
        return;
    // A list of properties has its own id and field, so it is not mixed up with the single
    // property of id 13.
    pick = newPick(14, types, untilRightClickKeep, false);
    pick.properties = ps;
    pickItem_begin();
}

void GvCAD2d::pickItem_RemoveProperty(QString name, QList<int> types)
{
    if (!isIdle())
        return;
    pick = newPick(16, types, untilRightClickKeep, false);
    pick.text = name;
    pickItem_begin();
}

void GvCAD2d::pickItem_makeStreamLine()
{
    if (!isIdle() || !itemClassAvailable(streamLineType))
        return;
    pick = newPick(15, streamLineTypes, untilRightClick, false);
    pickItem_begin();
    info() << pickLinesPrompt;
}

// Lets the base class finish the pick, then runs the command that the id stands for. Ids 1 and 2
// do not end there: they turn the picked items into boundaries and start an edge pick.
void GvCAD2d::pickItem_complete(GVCAD::StructItemPick* record)
{
    // 1. Prompt cleared, idle, picked list filled, selection cleared
    // unless kept.
    GvCAD2dBase::pickItem_complete(record);
    // Tested after the base call, because that call fills the picked list. An empty pick still
    // ends properly but changes nothing.
    if (!record || record->picked.isEmpty())
        return;
    // 3. A copy: the commands below may start a new pick on the record.
    const QList<GvCadItem*> picked = record->picked;
    switch (record->id) {
    case 0:
        makezones(&record->picked);
        break;
    case 1:
        edgePick.boundaries = picked;
        edgePick.types = {1, 4};
        edgePick.command = 3;
        // The base call has made the editor idle again, which pickEdge_begin() requires. Types and
        // command must be set before it, since it copies the command into the snap record.
        pickEdge_begin();
        break;
    case 2:
        edgePick.boundaries = picked;
        edgePick.types = {1, 4};
        edgePick.item = nullptr;
        edgePick.command = 4;
        pickEdge_begin();
        break;
    case 4:
        formatBrush(record->source, picked);
        break;
    case 5:
        makeSeepLines(slopeSeepLineType, QStringLiteral("水位%0"), picked);
        break;
    case 6:
        makeSeepLines(slopeRainLineType, QStringLiteral("降雨%0"), picked);
        break;
    case 7:
        makeBeams(picked);
        break;
    case 15:
        makeStreamLines(picked);
        break;
    // Ids 8, 10 to 14 and 16 start no further work here; their parameters stay in the record.
    default:
        break;
    }
}

// Adds to the current undo step and opens none, so the caller must have called addStep() first.
// The items are not deleted, because undo may put them back into the scene.
void GvCAD2d::removeJournaled(const QList<GvCadItem*>& items)
{
    QGraphicsScene* scene = getScene();
    for (GvCadItem* item : items) {
        if (item->scene() != scene)
            continue;   // not in the drawing: nothing to take back later
        scene->removeItem(item);
        undoJournal->registerItem(item, GvCadUndo::Kind::Removed);
    }
}

// Replaces each picked line by a new item of the given type, all or none. The class must offer
// makefromOther(GvCadItem*) as an invokable method, with exactly that signature.
void GvCAD2d::makeSeepLines(int type, const QString& namePattern,
                            const QList<GvCadItem*>& picked)
{
    if (!itemClassAvailable(type))
        return;
    // All lines are made before the drawing changes, so that a failure
    // leaves it as it was.
    QList<GvCadItem*> lines;
    for (qsizetype k = 0; k < picked.size(); ++k) {
        // Numbering starts at 1: with the pattern 水位%0 the first two lines are named 水位1 and 水位2.
        GvCadItem* line = GvCadItems::newItem(type, namePattern.arg(k + 1));
        // The class shapes itself from the other line: its own operation,
        // declared invokable so that it is reached by name.
        const bool shaped = line
            && line->metaObject()->indexOfMethod("makefromOther(GvCadItem*)") >= 0
            && QMetaObject::invokeMethod(line, "makefromOther", Qt::DirectConnection,
                                         Q_ARG(GvCadItem*, picked.at(k)));
        // Covers a null item, a class without the method and a failed call. The lines made so far
        // are in no scene or journal yet, so they can be deleted directly; deleting a null line is
        // harmless.
        if (!shaped) {
            delete line;
            qDeleteAll(lines);
            msg() << QStringLiteral("对象类型%1不能由线条生成,命令不执行").arg(type);
            return;
        }
        lines.append(line);
    }
    // One step holds both the new lines and the removed originals, so a single undo swaps them
    // back.
    undoJournal->addStep();
    for (GvCadItem* line : std::as_const(lines))
        addItem(line, false);
    removeJournaled(picked);
    viewport()->update();
}

void GvCAD2d::makeBeams(const QList<GvCadItem*>& picked)
{
    if (!itemClassAvailable(beamLineType))
        return;
    QList<GvCadItem*> beams;
    for (GvCadItem* item : picked) {
        GvCadItem* beam = GvCadItems::newItem(beamLineType, QString());
        if (!beam)
            continue;
        const QList<QPointF> points = item->GetCoor(false);
        // GetCoor(false) gives scene coordinates, so the sign is 1, as in makezones(); the
        // builders for model points pass -1.
        beam->SetNodes(&points, 1);
        beams.append(beam);
    }
    undoJournal->addStep();
    for (GvCadItem* beam : std::as_const(beams))
        addItem(beam, false);
    // Zones keep their outlines and get beams along them; other lines
    // become beams.
    QList<GvCadItem*> gone;
    for (GvCadItem* item : picked) {
        const int t = item->GetType();
        // Picking a line of type 1 and a polygon of type 10 adds two beams, but removes the line
        // alone.
        if (t != 9 && t != 10 && t != 11)
            gone.append(item);
    }
    removeJournaled(gone);
    viewport()->update();
}

void GvCAD2d::makeStreamLines(const QList<GvCadItem*>& picked)
{
    if (!itemClassAvailable(streamLineType))
        return;
    undoJournal->addStep();
    for (GvCadItem* item : picked) {
        GvCadItem* line = GvCadItems::newItem(streamLineType, QString());
        if (!line)
            continue;
        // Keeps the type of the original line with the new item, since the original leaves the
        // drawing below.
        line->setXData(0, item->GetType());
        line->SetNodes(item->GetNodes(), 1);
        // Comes before width and colour, so the item is already in the scene and tied to the
        // journal when those are set.
        addItem(line, false);
        line->setLinewidth(3);
        line->SetColor(QColor(0, 170, 254, 255));
        Q_EMIT sig_itemProperty(line->GetProperty());
        itemAdded(line);
    }
    removeJournaled(picked);
    viewport()->update();
}

// Copies a fixed set of properties from the source to the picked items. A property is copied where
// both sheets have it, so a line without 字高 does not gain one from a text.
void GvCAD2d::formatBrush(GvCadItem* source, const QList<GvCadItem*>& picked)
{
    if (!source)
        return;
    PropertyData* from = source->GetProperty();
    if (!from)
        return;
    static const QStringList names{QStringLiteral("颜色"),     QStringLiteral("材料名"),
                                   QStringLiteral("线宽"),     QStringLiteral("透明"),
                                   QStringLiteral("字高"),     QStringLiteral("符号大小"),
                                   QStringLiteral("绘制比例")};
    for (GvCadItem* item : picked) {
        PropertyData* to = item->GetProperty();
        if (!to)
            continue;
        for (const QString& name : names) {
            if (!from->hasPropertyName(name) || !to->hasPropertyName(name))
                continue;
            // The sheet's change signal makes the item update itself.
            to->setPropertyValue(name, from->GetValue(name, QVariant(0)));
            // The material name brings the source's colour with it, even where one of the sheets
            // has no 颜色 property.
            if (name == QStringLiteral("材料名"))
                item->SetColor(source->getColor());
        }
    }
}

// --- zones --------------------------------------------------------------------

void GvCAD2d::makezones(QList<GvCadItem*>* items)
{
    // 1. The outlines of the lines, scene coordinates.
    QList<QVector<QPointF>> chains;
    // A chain with fewer than two points has no segment and is left out. The picked lines
    // themselves stay in the drawing; the zones are added to them.
    for (GvCadItem* item : std::as_const(*items)) {
        const QList<QPointF> chain = item->GetCoor(false);
        if (chain.size() >= 2)
            chains.append(chain);
    }
    if (chains.isEmpty())
        return;

    // 2., 3. The graph and its faces, with the tolerance of this command
    // only: the previous value is back when the scope ends.
    QList<QPointF> points;
    QList<GvSegment> segments;
    // Each zone is a list of indexes into points: {0, 4, 2} becomes a polygon through points 0, 4
    // and 2 in that order.
    QList<QList<int>> zones;
    {
        geotools::SnapDispScope scope(0.0001);
        geotools::toPointsSegmentsAddXpoints(&chains, &points, &segments);
        geotools::makezones(&points, &segments, &zones);
    }

    // 4. The last zone outlines the whole drawing.
    if (zones.size() > 1)
        zones.removeLast();

    QList<GvCadItem*> polygons;
    for (const QList<int>& zone : std::as_const(zones)) {
        GvCadItem* polygon = GvCadItems::newItem(10, QString());
        if (!polygon)
            continue;
        QList<QPointF> outline;
        outline.reserve(zone.size());
        for (int i : zone)
            outline.append(points.at(i));
        // The points come from scene coordinates and keep them, hence sign 1.
        polygon->SetNodes(&outline, 1);
        polygon->make();
        polygons.append(polygon);
    }

    // 6. One undo step; none when no zone was found.
    addItems(polygons);
}

// --- edge picks ---------------------------------------------------------------

void GvCAD2d::pickEdge_lineBreak()
{
    if (selectedItems.isEmpty())
        return;
    // While a command runs the settings are left alone, because snapping holds a pointer to
    // edgePick.types and would follow a change at once. pickEdge_begin() then shows the prompt and
    // returns.
    if (isIdle()) {
        edgePick.types = {1, 4, 9, 51, 16};
        edgePick.command = 1;
    }
    pickEdge_begin();
}

void GvCAD2d::pickEdge_insertNode()
{
    if (isIdle()) {
        edgePick.types = {4, 8, 9, 10, 11, 16, 18, 19, 70, 71, 93, 110, 111, 112};
        edgePick.command = 2;
    }
    pickEdge_begin();
}

void GvCAD2d::pickEdge_begin()
{
    info() << QStringLiteral("选择线段");
    if (!isIdle())
        return;
    setCommandState(CommandPickEdges);
    viewport()->setCursor(pickBoxCursor);
    viewport()->setFocus(Qt::OtherFocusReason);
    // A pointer, not a copy: edgePick.types must stay valid and hold the right list until
    // pickEdge_complete() sets the pointer back to null.
    snap.edgeTypes = &edgePick.types;
    snap.edgeSelectedOnly = true;
    snap.edgeMode = edgePick.command;
}

// Applies the command to one picked edge. It does not leave the pick state itself, so further
// edges can follow until pickEdge_complete() runs.
void GvCAD2d::pickEdge_1piked(GVCAD::StructEdgePick* e)
{
    if (!e)
        return;
    switch (e->command) {
    case 1:
        // Commands 1 and 2 change the item that owns the edge, so without an item they do nothing.
        // Commands 3 and 4 get the whole record, which also holds the boundaries.
        if (e->item)
            e->item->linebreak(e->edge, e->point);
        break;
    case 2:
        if (e->item)
            e->item->insertNode(e->edge, e->point);
        break;
    case 3:
        pickEdge_extend(e);
        break;
    case 4:
        pickEdge_trim(e);
        break;
    default:
        break;
    }
    viewport()->update();
}

void GvCAD2d::pickEdge_complete()
{
    // Called by the right button of an edge pick; outside one it only
    // resets the edge filter, leaving a running command alone.
    if (getCommandState() == CommandPickEdges) {
        info();
        setCommandState(CommandIdle);
        viewport()->setCursor(Qt::ArrowCursor);
    }
    // Takes back the three snap settings of pickEdge_begin(). The boundaries, types and command in
    // edgePick stay until a later command replaces them.
    snap.edgeTypes = nullptr;
    snap.edgeMode = 0;
    snap.edgeSelectedOnly = false;
}

// --- point picks --------------------------------------------------------------

void GvCAD2d::slot_pickPoints(int count, int polyline, QString name)
{
    // A request is dropped, not queued, when the editor is not interactive or a command runs.
    if (!interactive || !isIdle())
        return;
    pointPick.name = name;
    pointPick.polyline = polyline;
    pointPick.wanted = count;
    pickPoint_begin();
}

void GvCAD2d::pickPoint_begin()
{
    // Clears the points alone; name, polyline and wanted were set just before by
    // slot_pickPoints(). It has no idle check of its own, so the caller must make it.
    pointPick.points.clear();
    setCommandState(CommandPickPoints);
    viewport()->setFocus(Qt::OtherFocusReason);
    viewport()->setCursor(Qt::CrossCursor);
}

// Leaves the picked points in pointPick, where they can be read until the next pick clears them.
void GvCAD2d::pickpoint_complete()
{
    if (getCommandState() != CommandPickPoints)
        return;   // no point pick runs
    setCommandState(CommandIdle);
    viewport()->setCursor(Qt::ArrowCursor);
    viewport()->update();
}
