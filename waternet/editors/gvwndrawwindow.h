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

public Q_SLOTS:
    // "保存并返回", "放弃", then the window's own commands, then the
    // document window's.
    void slot_commandfromMenu(QAction* action) override;

protected:
    // `ownGroup` makes the window's own menu group from its number (7).
    explicit GvWNDrawWindow(GvActionGroup* (*ownGroup)(int));

    // The window's own menu texts; false for a text it does not know.
    virtual bool ownCommand(const QString& text) = 0;
    // Hands the drawing back and closes (without asking) when it can.
    virtual void saveAndReturn() = 0;

    // Adds the items of an item-tree byte array to the drawing as one undo
    // step and shows them all; a damaged array adds what could be read and
    // says so in the message pane.
    void showDrawing(const QByteArray& bytes);
    // Closes without asking about the drawing.
    void closeWithoutAsking();
    // The items of the current document; none without one.
    QList<GvCadItem*> drawnItems(const QList<int>& types) const;
    QList<GvCadItem*> drawnItems() const;
};
