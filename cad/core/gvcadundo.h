#pragma once
// The undo journal of one editor view: a flat, append-only list of entries
// grouped into numbered steps. An entry names one item and what happened to
// it (added to the scene, removed from it, or about to change, with a copy
// of its record as it was). Undo and redo need no knowledge of item
// classes: adding and removing are scene operations, and a change is taken
// back by swapping the item's whole record with the stored bytes.
// Items the journal holds out of the scene (removed, or added and taken
// back) are its own: clear() and the destructor delete them.
#include "gvcad2d_export.h"

#include <QByteArray>
#include <QList>

class GvCadItem;
class QGraphicsScene;

class GVCAD2D_EXPORT GvCadUndo
{
public:
    // What an entry records; the numbers are the journal's own, never renumber.
    enum class Kind : int { Added = 0, Removed = 1, Modified = 2 };

    explicit GvCadUndo(QGraphicsScene* scene);
    ~GvCadUndo();
    GvCadUndo(const GvCadUndo&) = delete;
    GvCadUndo& operator=(const GvCadUndo&) = delete;

    // Opens a new step: entries registered afterwards belong to it.
    void addStep();

    // Appends one entry of the current step counter. A Modified entry copies
    // the item's record now, so call it before the item changes; an added
    // item is registered after it entered the scene, a removed one after it
    // left. Sets the current step to the step counter.
    void registerItem(GvCadItem* item, Kind kind);

    // Takes back the newest step that still has live entries.
    void undo();
    // Re-applies the next step above the current one with taken-back entries.
    void redo();

    // Empties the journal and resets the step counter; the current step is
    // left for the next registerItem to set. Items in a scene are not
    // touched; items out of every scene go with the history that could have
    // brought them back. Call it while the journaled items are still alive.
    void clear();

    // Drops every entry of the item and of the items under it, for an item
    // that is about to be deleted. The steps keep their numbers; a step left
    // without entries is passed over by undo and redo.
    void forget(GvCadItem* item);

    // Toggles entry i (used by undo and redo); out-of-range i is ignored.
    void apply(int i);

    // Read access for the view and for tests; kindAt and itemAt take an
    // index in range.
    int count() const { return int(entries.size()); }
    int currentStep() const { return curStep; }
    int stepCounter() const { return stepCount; }
    Kind kindAt(int i) const { return entries.at(i).kind; }
    GvCadItem* itemAt(int i) const { return entries.at(i).item; }

private:
    // Deletes the top-level items that an entry took out of the scene (or
    // was told were taken out) and that are in no scene now.
    void deleteHeldItems();

    struct Entry
    {
        GvCadItem* item = nullptr; // not owned
        Kind kind = Kind::Added;
        QByteArray snapshot;       // record bytes for Modified, null otherwise
        int step = 0;
        bool undone = false;       // true while the entry is taken back
    };

    QList<Entry> entries;
    QGraphicsScene* scene;         // not owned
    int curStep = 0;               // where the next undo starts looking
    int stepCount = 0;             // number of the newest step
};
