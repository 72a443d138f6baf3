// The editor's drawing as item trees: the scene run of the document
// stream, byte arrays of all items or of some types, and copy and paste
// through the editor's own clipboard.
#include "gvcad2d.h"

#include "gvcaditem.h"
#include "gvcaditemtree.h"
#include "gvcadundo.h"
#include "gvstream.h"

#include <QBuffer>
#include <QDataStream>
#include <QGraphicsScene>
#include <QSet>

QByteArray GvCAD2d::clipboard;

namespace {

// Reads a scene run into the view's scene; damaged data keep the trees
// before the damage, and one message line says how many.
void readRun(GvCAD2d* view, QDataStream* s)
{
    QString error;
    int read = 0;
    if (!GvCadItemTree::scene_streamRead(view->getScene(), s, &error, &read))
        view->msg() << QStringLiteral("图元数据损坏,只读入前%1个图元树(%2)").arg(read).arg(error);
}

// Hands every drawing item the view's journal, so that later edits of
// items that were read are journaled.
void giveJournal(GvCAD2d* view)
{
    for (GvCadItem* item : view->GvItems())
        item->setUndo(view->getUndo());
}

} // namespace

void GvCAD2d::stream_save(QDataStream* s)
{
    GvCadItemTree::scene_streamSave(getScene(), s);
}

void GvCAD2d::stream_read(QDataStream* s)
{
    // 1.-2. A new drawing: the old items and their history go, and so does
    // any running command that still holds some of them.
    abandonCommand();
    undoJournal->clear();   // first: it looks at its items before they go
    getScene()->clear();
    readRun(this, s);
    slot_selectionChanged();
    viewport()->update();
    giveJournal(this);
}

QByteArray GvCAD2d::toByteArray(QList<int>& types)
{
    QByteArray bytes;
    GvByteStream s(&bytes, QIODevice::WriteOnly);
    if (types.isEmpty())
        GvCadItemTree::scene_streamSave(getScene(), &s);
    else
        GvCadItemTree::scene_streamSaveTypes(getScene(), &s, types);
    return bytes;
}

void GvCAD2d::fromByteArray(QByteArray bytes)
{
    GvByteStream s(bytes);
    readRun(this, &s);
    viewport()->update();
    giveJournal(this);
}

QByteArray GvCAD2d::itemstoByteArray(QList<GvCadItem*> items)
{
    QByteArray bytes;
    GvByteStream s(&bytes, QIODevice::WriteOnly);
    s << qint32(items.size());
    for (GvCadItem* item : std::as_const(items))
        GvCadItemTree::item_streamSave(item, &s);
    return bytes;
}

bool GvCAD2d::itemsFromByteArray(QByteArray bytes, QList<GvCadItem*>& out)
{
    if (bytes.isEmpty())
        return true;   // an empty array is an empty list
    GvByteStream s(bytes);
    return GvCadItemTree::items_streamRead(&s, out);
}

void GvCAD2d::copyItemsToClipbaod()
{
    // A selected child travels inside its selected ancestor's tree; written
    // again on its own it would be pasted twice.
    const QSet<GvCadItem*> selected(selectedItems.cbegin(), selectedItems.cend());
    QList<GvCadItem*> tops;
    for (GvCadItem* item : std::as_const(selectedItems)) {
        if (isBeingDrawn(item))
            continue;   // not part of the drawing yet
        bool withAncestor = false;
        for (QGraphicsItem* p = item->parentItem(); p && !withAncestor; p = p->parentItem())
            withAncestor = p->type() == GvCadItem::Type && selected.contains(static_cast<GvCadItem*>(p));
        if (!withAncestor)
            tops << item;
    }
    clipboard = itemstoByteArray(tops);
}

void GvCAD2d::pasteItems()
{
    QList<GvCadItem*> items;
    if (!itemsFromByteArray(clipboard, items))
        msg() << QStringLiteral("剪贴板中的图元不完整");
    addItems(items);
}
