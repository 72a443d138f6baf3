#pragma once
// What the section editor and the curve editor share: a document window of
// type 5 with the water-network file group, the drawing groups and one
// group of its own, one drawing tab and no mesh button; it is released when
// it closes. "放弃" and "保存并返回" close it without asking about the
// drawing.
#include "gvmainwindowwithcad.h"
#include "gvwaterneteditors_export.h"

class GvActionGroup;
class GvCAD2dApp;

class GVWATERNETEDITORS_EXPORT GvWNDrawWindow : public GvMainWindowWithCad
{
    Q_OBJECT

protected:
    // `ownGroup` makes the window's own menu group from its number (7).
    explicit GvWNDrawWindow(GvActionGroup* (*ownGroup)(int));

    // Closes without asking about the drawing.
    void closeWithoutAsking();
    // The items of the current document; none without one.
    QList<GvCadItem*> drawnItems(const QList<int>& types) const;
    QList<GvCadItem*> drawnItems() const;
    // Writes the group and text of a menu action to the debug output.
    static void traceAction(const QAction* action);
};
