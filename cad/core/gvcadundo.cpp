#include "gvcadundo.h"

#include "gvcaditem.h"

#include <QGraphicsScene>

GvCadUndo::GvCadUndo(QGraphicsScene* scene_) : scene(scene_) {}

void GvCadUndo::addStep()
{
    ++stepCount;
}

void GvCadUndo::registerItem(GvCadItem* item, int kind)
{
    // An entry without an item could never be applied.
    if (!item)
        return;
    items.append(item);
    kinds.append(kind);
    snapshots.append(kind == Modified ? item->toByteArray() : QByteArray());
    steps.append(stepCount);
    undone.append(false);
    curStep = stepCount;
}

void GvCadUndo::undo()
{
    if (items.isEmpty())
        return;
    for (;;) {
        // 1. Nothing older than the first entry is left.
        if (curStep < steps.first())
            return;
        // 2. Take back the live entries of the current step, newest first.
        int applied = 0;
        for (int i = items.size() - 1; i >= 0; --i) {
            if (steps[i] == curStep && !undone[i]) {
                apply(i);
                undone[i] = true;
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
    if (items.isEmpty())
        return;
    for (;;) {
        // 1. Never beyond the newest step.
        ++curStep;
        if (curStep > steps.last()) {
            curStep = steps.last();
            return;
        }
        // 2. Re-apply the taken-back entries of that step, oldest first.
        int applied = 0;
        for (int i = 0; i < items.size(); ++i) {
            if (steps[i] == curStep && undone[i]) {
                apply(i);
                undone[i] = false;
                ++applied;
            }
        }
        if (applied > 0)
            return;
    }
}

void GvCadUndo::clear()
{
    // Removed items stay alive: the caller may still hold them, and the
    // journal cannot tell.
    items.clear();
    kinds.clear();
    snapshots.clear();
    steps.clear();
    undone.clear();
    stepCount = 0;
}

void GvCadUndo::apply(int i)
{
    if (i < 0 || i >= items.size())
        return;
    GvCadItem* item = items[i];
    switch (kinds[i]) {
    case Added:
        if (scene && item->scene() == scene)
            scene->removeItem(item);
        kinds[i] = Removed;
        break;
    case Removed:
        if (scene && item->scene() != scene)
            scene->addItem(item);
        kinds[i] = Added;
        break;
    case Modified: {
        // Swap the record with the snapshot, so applying twice restores the
        // state between.
        const QByteArray current = item->toByteArray();
        item->fromByteArray(snapshots[i]);
        item->make();
        snapshots[i] = current;
        break;
    }
    default:
        break;
    }
}
