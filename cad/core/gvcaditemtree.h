#pragma once
// The item tree: the byte encoding of drawing items with their child
// drawing items, used by files, byte arrays and the clipboard.
//   tree      = qint32 type id, the item's record, qint32 child count, child trees
//   scene run = qint32 count, that many top-level trees
// Only drawing items (graphics type GvCadItem::Type) are written; the
// labels an item makes for itself are rebuilt by make().
#include "gvcad2d_export.h"

#include <QList>
#include <QString>

class GvCadItem;
class QDataStream;
class QGraphicsScene;

class GVCAD2D_EXPORT GvCadItemTree
{
public:
    // Writes one tree: the item, then its child drawing items in child order.
    static void item_streamSave(GvCadItem* item, QDataStream* s);

    // Reads one tree and returns its item (in no scene, owned by the caller)
    // with its children attached. Returns null, with the stream's status set
    // and `error` filled, when the data end early, a count cannot fit in the
    // bytes left, a record is damaged or a type id has no item class; no
    // partial tree is returned and the stream is not read further. A
    // negative child count means no children.
    static GvCadItem* item_streamRead(QDataStream* s, QString* error = nullptr);

    // Reads a scene run into a list: each whole tree is appended to `out`
    // (in no scene, owned by the caller). False, the trees before the
    // failure kept in `out`, for a count the bytes left cannot hold or at
    // the first tree that cannot be read; nothing after it is read, as a
    // tree has no length to skip it by; `error` then says why.
    static bool items_streamRead(QDataStream* s, QList<GvCadItem*>& out, QString* error = nullptr);

    // Writes a scene run of every top-level drawing item.
    static void scene_streamSave(QGraphicsScene* scene, QDataStream* s);
    // Writes a scene run of the top-level drawing items whose type id is in
    // `types` (their descendants go with them whatever their types).
    static void scene_streamSaveTypes(QGraphicsScene* scene, QDataStream* s, const QList<int>& types);

    // Reads a scene run and adds its trees to the scene. The trees are
    // independent: at a damaged tree the intact ones before it are added,
    // the rest of the stream is not read, and the result is false with
    // `error` filled. `read` gets the number of trees added.
    static bool scene_streamRead(QGraphicsScene* scene, QDataStream* s, QString* error = nullptr,
                                 int* read = nullptr);

    // Topmost drawing-item ancestors of the scene's drawing items, in the
    // scene's order (topmost first), each once.
    static QList<GvCadItem*> scene_topItems(QGraphicsScene* scene);
    // Direct children that are drawing items, in child order.
    static QList<GvCadItem*> item_childItems(GvCadItem* item);

    // Fewest bytes a tree can take; bounds the counts a reader accepts.
    static constexpr qint64 minTreeBytes = 64;
    // Deepest nesting a reader accepts.
    static constexpr int maxDepth = 256;
};
