/*
 * Turns trees of drawing items into a byte stream and back, parent first and then each child in
 * turn. Writer and reader walk the tree by the same recursion, so a change to the layout has to be
 * made in item_streamSave and readTree together. The scene writers start from top-level items
 * only, because descendants are reached through their parents and would otherwise be written
 * twice. While reading, a subtree belongs to the call that builds it until it is attached to its
 * parent or handed to the caller.
 */
#include "gvcaditemtree.h"

#include "gvcaditem.h"
#include "gvcaditemregistry.h"
#include "gvstream.h"

#include <QDataStream>
#include <QGraphicsScene>
#include <QSet>

namespace {

// Filters out labels and other plain graphics items by type number first; the dynamic_cast then
// gives null for an object of another class that reports the same number.
GvCadItem* asDrawingItem(QGraphicsItem* item)
{
    if (!item || item->type() != GvCadItem::Type)
        return nullptr;
    return dynamic_cast<GvCadItem*>(item);
}

// Keeps the first failure: a status that is already bad is not replaced, and text is written only
// into an empty string. A message set deep in the recursion so survives the unwinding, and a
// caller wanting the reason must pass an empty string.
void fail(QDataStream* s, QString* error, const QString& text)
{
    if (GvStream::ok(*s))
        s->setStatus(QDataStream::ReadCorruptData);
    if (error && error->isEmpty())
        *error = text;
}

GvCadItem* readTree(QDataStream* s, QString* error, int depth)
{
    // 1. Type id and item.
    qint32 type = 0;
    *s >> type;
    if (!GvStream::ok(*s)) {
        fail(s, error, QStringLiteral("item data end before an item"));
        return nullptr;
    }
    // The root has depth 0, so depth 256 is still read and 257 is refused. This bounds the
    // recursion on damaged data, and testing before the item is made leaves nothing to delete.
    if (depth > GvCadItemTree::maxDepth) {
        fail(s, error, QStringLiteral("items nested too deeply"));
        return nullptr;
    }
    GvCadItem* item = GvCadItemRegistry::create(type, QString());
    if (!item) {
        // The record has no length: nothing after it can be found.
        fail(s, error, QStringLiteral("unknown item type %1").arg(type));
        return nullptr;
    }

    // 2. Record, then the rebuild.
    if (!item->stream_read(s)) {
        // Copied out first, as the item holding the text is deleted on the next line.
        const QString fault = item->readFault();
        delete item;
        fail(s, error,
             fault.isEmpty() ? QStringLiteral("damaged record of an item of type %1").arg(type)
                             : QStringLiteral("refused an item of type %1: %2").arg(type).arg(fault));
        return nullptr;
    }
    item->make();

    // 3. Children, each attached once its own subtree is whole. A negative
    // count ends this level: the item has no children.
    qint32 count = 0;
    *s >> count;
    // Each child is reckoned at minTreeBytes, so a count of 10 needs 640 bytes left; an absurd
    // count is refused before any child is read.
    if (!GvStream::ok(*s) || (count > 0 && !GvStream::fits(*s, count, GvCadItemTree::minTreeBytes))) {
        delete item;
        fail(s, error, QStringLiteral("bad child count of an item of type %1").arg(type));
        return nullptr;
    }
    for (qint32 i = 0; i < count; ++i) {
        // A null child has already set the status and the error, so this level only cleans up and
        // passes the null on.
        GvCadItem* child = readTree(s, error, depth + 1);
        if (!child) {
            delete item; // with the children attached so far
            return nullptr;
        }
        item->setChild(child);
    }
    return item;
}

} // namespace

void GvCadItemTree::item_streamSave(GvCadItem* item, QDataStream* s)
{
    *s << qint32(item->GetType());
    item->stream_save(s);
    // Counted after filtering, so the number written matches the trees that follow; counting
    // labels too would make the reader expect trees that are not there.
    const QList<GvCadItem*> children = item_childItems(item);
    *s << qint32(children.size());
    for (GvCadItem* child : children)
        item_streamSave(child, s);
}

GvCadItem* GvCadItemTree::item_streamRead(QDataStream* s, QString* error)
{
    if (!GvStream::ok(*s)) {
        fail(s, error, QStringLiteral("item data unreadable"));
        return nullptr;
    }
    return readTree(s, error, 0);
}

bool GvCadItemTree::items_streamRead(QDataStream* s, QList<GvCadItem*>& out, QString* error)
{
    qint32 count = 0;
    if (!GvStream::readCount(*s, count, minTreeBytes)) {
        fail(s, error, QStringLiteral("item count beyond the data"));
        return false;
    }
    for (qint32 i = 0; i < count; ++i) {
        GvCadItem* item = item_streamRead(s, error);
        if (!item)
            return false;
        out.append(item);
    }
    return true;
}

void GvCadItemTree::scene_streamSave(QGraphicsScene* scene, QDataStream* s)
{
    const QList<GvCadItem*> tops = scene_topItems(scene);
    *s << qint32(tops.size());
    for (GvCadItem* item : tops)
        item_streamSave(item, s);
}

void GvCadItemTree::scene_streamSaveTypes(QGraphicsScene* scene, QDataStream* s, const QList<int>& types)
{
    const QList<GvCadItem*> tops = scene_topItems(scene);
    // The count precedes the trees in the stream, hence two passes, which must apply the same
    // test. Its qint32 type fixes the width the reader expects.
    qint32 count = 0;
    for (GvCadItem* item : tops) {
        if (types.contains(item->GetType()))
            ++count;
    }
    *s << count;
    for (GvCadItem* item : tops) {
        if (types.contains(item->GetType()))
            item_streamSave(item, s);
    }
}

bool GvCadItemTree::scene_streamRead(QGraphicsScene* scene, QDataStream* s, QString* error, int* read)
{
    if (read)
        *read = 0;
    if (!scene) {
        fail(s, error, QStringLiteral("no scene to read into"));
        return false;
    }
    qint32 count = 0;
    *s >> count;
    if (!GvStream::ok(*s) || count < 0) {
        fail(s, error, QStringLiteral("bad item count"));
        return false;
    }
    // The trees are independent: those before the damage are kept. The
    // count is not checked against the bytes left, so a run cut short
    // still gives its leading trees; the first tree that fails ends it.
    QList<GvCadItem*> trees;
    bool whole = true;
    for (qint32 i = 0; i < count; ++i) {
        GvCadItem* item = item_streamRead(s, error);
        if (!item) {
            whole = false;
            break;
        }
        trees.append(item);
    }
    // Reached after a failure too, so the leading trees enter the scene, which then owns them.
    for (GvCadItem* item : std::as_const(trees))
        scene->addItem(item);
    if (read)
        *read = int(trees.size());
    return whole;
}

QList<GvCadItem*> GvCadItemTree::scene_topItems(QGraphicsScene* scene)
{
    QList<GvCadItem*> tops;
    if (!scene)
        return tops;
    QList<QGraphicsItem*> ancestors;
    // A parent with three drawing children is met four times, once itself and once through each
    // child; the set admits it once, while the list keeps the order of first meeting.
    QSet<QGraphicsItem*> seen;
    const QList<QGraphicsItem*> all = scene->items();
    for (QGraphicsItem* item : all) {
        if (item->type() != GvCadItem::Type)
            continue;
        QGraphicsItem* top = item->topLevelItem();
        if (!seen.contains(top)) {
            seen.insert(top);
            ancestors.append(top);
        }
    }
    for (QGraphicsItem* top : std::as_const(ancestors)) {
        if (GvCadItem* drawing = asDrawingItem(top))
            tops.append(drawing);
    }
    return tops;
}

QList<GvCadItem*> GvCadItemTree::item_childItems(GvCadItem* item)
{
    QList<GvCadItem*> children;
    if (!item)
        return children;
    const QList<QGraphicsItem*> all = item->childItems();
    for (QGraphicsItem* child : all) {
        if (GvCadItem* drawing = asDrawingItem(child))
            children.append(drawing);
    }
    return children;
}
