#include "gvcadundo.h"

#include "gvcaditem.h"

#include <QGraphicsScene>
#include <QSet>

GvCadUndo::GvCadUndo(QGraphicsScene* scene_) : scene(scene_) {}

GvCadUndo::~GvCadUndo()
{
    deleteHeldItems();
}

void GvCadUndo::addStep()
{
    ++stepCount;
}

void GvCadUndo::registerItem(GvCadItem* item, Kind kind)
{
    // An entry without an item could never be applied.
    if (!item)
        return;
    Entry entry;
    entry.item = item;
    entry.kind = kind;
    if (kind == Kind::Modified)
        entry.snapshot = item->toByteArray();
    entry.step = stepCount;
    entries.append(entry);
    curStep = stepCount;
}

void GvCadUndo::undo()
{
    if (entries.isEmpty())
        return;
    for (;;) {
        // 1. Nothing older than the first entry is left.
        if (curStep < entries.first().step)
            return;
        // 2. Take back the live entries of the current step, newest first.
        int applied = 0;
        for (int i = int(entries.size()) - 1; i >= 0; --i) {
            if (entries[i].step == curStep && !entries[i].undone) {
                apply(i);
                entries[i].undone = true;
                ++applied;
            }
        }
        // 3. A step with nothing left to take back is passed over.
        --curStep;
        if (applied > 0)
            return;
    }
}

void GvCadUndo::redo()
{
    if (entries.isEmpty())
        return;
    for (;;) {
        // 1. Never beyond the newest step.
        ++curStep;
        if (curStep > entries.last().step) {
            curStep = entries.last().step;
            return;
        }
        // 2. Re-apply the taken-back entries of that step, oldest first.
        int applied = 0;
        for (int i = 0; i < entries.size(); ++i) {
            if (entries[i].step == curStep && entries[i].undone) {
                apply(i);
                entries[i].undone = false;
                ++applied;
            }
        }
        if (applied > 0)
            return;
    }
}

void GvCadUndo::clear()
{
    deleteHeldItems();
    entries.clear();
    stepCount = 0;
}

void GvCadUndo::deleteHeldItems()
{
    // 1. Gather before deleting: an item takes the items under it along,
    //    and those may have entries of their own. Only an item taken out of
    //    the scene under the journal's eyes is held; an item that merely had
    //    changes journaled while out of a scene is its owner's.
    QList<GvCadItem*> held;
    QSet<GvCadItem*> seen;
    for (const Entry& e : std::as_const(entries)) {
        if (e.kind != Kind::Removed || seen.contains(e.item))
            continue;
        seen.insert(e.item);
        if (!e.item->scene() && !e.item->parentItem())
            held.append(e.item);
    }
    // 2. Nothing else holds them: the scene let them go when they left it.
    qDeleteAll(held);
}

void GvCadUndo::forget(GvCadItem* item)
{
    if (!item)
        return;
    entries.removeIf([item](const Entry& e) { return e.item == item || item->isAncestorOf(e.item); });
}

void GvCadUndo::apply(int i)
{
    if (i < 0 || i >= entries.size())
        return;
    Entry& entry = entries[i];
    GvCadItem* item = entry.item;
    switch (entry.kind) {
    case Kind::Added:
        if (scene && item->scene() == scene)
            scene->removeItem(item);
        entry.kind = Kind::Removed;
        break;
    case Kind::Removed:
        if (scene && item->scene() != scene)
            scene->addItem(item);
        entry.kind = Kind::Added;
        break;
    case Kind::Modified: {
        // Swap the record with the snapshot, so applying twice restores the
        // state between.
        const QByteArray current = item->toByteArray();
        item->fromByteArray(entry.snapshot);
        item->make();
        entry.snapshot = current;
        break;
    }
    }
}
