// Random command sequences through the editor as a user drives it: drawing
// (deleting while drawing too), selection, delete, undo, redo, copy, paste,
// the transforms, grip drags, reading a saved drawing and clearing. A fixed
// seed and a fixed number of sequences make every run the same. After every
// action no undo step may name a deleted item and the selected-item list
// must be the scene's selection; after every sequence the editor must be
// idle with a consistent scene, its whole history must undo and redo, and
// the drawing must read back whole.
#include "gvcad2d.h"
#include "gvcaditem.h"
#include "gvcaditemtree.h"
#include "gvcadundo.h"
#include "gvstream.h"
#include "gvtestregistry.h"
#include "tst_editorfixture.h"

#include <QGraphicsScene>
#include <QRandomGenerator>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

using namespace editortest;

// Opens the entry point of the document's command line (typed values).
class Editor : public GvCAD2d
{
public:
    using GvCAD2d::inputPointValue;
};

// Notes every watched item when it is deleted, so that the journal can be
// checked against deleted items without touching them.
class Graveyard : public QObject
{
public:
    void watch(GvCadItem* item)
    {
        if (!item)
            return;
        const quintptr key = quintptr(item);
        if (watched.contains(key))
            return;
        watched.insert(key);
        dead.remove(key);   // a new item at the address of a deleted one
        connect(item, &QObject::destroyed, this, [this, key] {
            watched.remove(key);
            dead.insert(key);
        });
    }
    bool isDead(const GvCadItem* item) const { return dead.contains(quintptr(item)); }

private:
    QSet<quintptr> watched;
    QSet<quintptr> dead;
};

constexpr quint32 seed = 150611;
constexpr int sequences = 300;
constexpr int commandsPerSequence = 40;
constexpr int crowded = 60;   // drawing items beyond which nothing is multiplied

// One drawing of the kinds the sequences use; each starter as the menu has it.
void startDrawing(Editor& e, int kind)
{
    switch (kind) {
    case 0: e.drawLine(); break;
    case 1: e.drawPLine(); break;
    case 2: e.drawCircl(); break;
    case 3: e.drawArc(); break;
    case 4: e.drawDim(); break;
    case 5: e.drawRect(); break;
    default: e.drawText1p(QStringLiteral("T")); break;
    }
}

} // namespace

class TstEditorRandom : public QObject
{
    Q_OBJECT

private slots:
    void randomSequences();

private:
    QPointF somePoint() { return QPointF(20 + rng.bounded(360), 20 + rng.bounded(360)); }
    // One user action: logged, done, then checked; the first fault found
    // stays in `failure`.
    void act(Editor& e, const QString& name, const std::function<void()>& action);
    // One random command of one or a few actions.
    void command(Editor& e);
    // Empty when the editor holds together after an action.
    QString afterAction(Editor& e);
    // Empty when the editor is idle with a consistent scene.
    QString consistent(Editor& e);
    void watchAll(Editor& e);
    static QList<QByteArray> trees(GvCAD2d& e);

    QRandomGenerator rng{seed};
    Graveyard graveyard;
    QByteArray saved;   // the drawing of the last save
    QStringList log;    // actions of the running sequence
    QString failure;
};

void TstEditorRandom::act(Editor& e, const QString& name, const std::function<void()>& action)
{
    log << name;
    watchAll(e);
    action();
    if (failure.isEmpty())
        failure = afterAction(e);
}

void TstEditorRandom::command(Editor& e)
{
    const bool full = e.GvItems().size() > crowded;
    const auto click = [&](QPointF p, const QString& name) {
        act(e, QStringLiteral("%1(%2,%3)").arg(name).arg(p.x()).arg(p.y()), [&] { clickAt(e, p); });
    };
    // Clicks of a drawing or a transform: some finish it, some leave it
    // running for the next command to meet.
    const auto clicks = [&](int most) {
        const int n = int(rng.bounded(most + 1));
        for (int i = 0; i < n; ++i)
            click(somePoint(), QStringLiteral("click"));
    };
    const auto draw = [&] {
        const int kind = int(rng.bounded(7));
        act(e, QStringLiteral("draw%1").arg(kind), [&] { startDrawing(e, kind); });
    };

    switch (int(rng.bounded(25))) {
    case 0:
    case 1:
    case 2:
    case 3:
        draw();
        clicks(4);
        if (rng.bounded(2))
            act(e, QStringLiteral("right"), [&] { rightClick(e); });
        break;
    case 4:
    case 5:
    case 6:
        click(somePoint(), QStringLiteral("click"));
        break;
    case 7:
    case 8: {
        // On a grip or node of some item: selects, starts drags, snaps.
        const QList<GvCadItem*> items = e.GvItems();
        if (items.isEmpty())
            break;
        GvCadItem* item = items[int(rng.bounded(int(items.size())))];
        const QList<QPointF> nodes = *item->GetDragNodes();
        if (!nodes.isEmpty())
            click(nodes[int(rng.bounded(int(nodes.size())))], QStringLiteral("clickNode"));
        break;
    }
    case 9: {
        const QPointF p = somePoint();
        act(e, QStringLiteral("move(%1,%2)").arg(p.x()).arg(p.y()), [&] { moveTo(e, p); });
        break;
    }
    case 10:
        act(e, QStringLiteral("right"), [&] { rightClick(e); });
        break;
    case 11:
    case 12:
        act(e, QStringLiteral("selectAll"), [&] { e.selection_all(); });
        break;
    case 13:
        act(e, QStringLiteral("selectNone"), [&] { e.selection_clear(); });
        break;
    case 14:
        act(e, QStringLiteral("delete"), [&] { e.removeSelected(); });
        break;
    case 15:
    case 16:
        act(e, QStringLiteral("undo"), [&] { e.undo(); });
        break;
    case 17:
        act(e, QStringLiteral("redo"), [&] { e.redo(); });
        break;
    case 18:
        act(e, QStringLiteral("copy"), [&] { e.copyItemsToClipbaod(); });
        break;
    case 19:
        if (!full)
            act(e, QStringLiteral("paste"), [&] { e.pasteItems(); });
        break;
    case 20:
    case 21: {
        const int which = int(rng.bounded(4));
        const int argument = full ? 0 : int(rng.bounded(3));
        act(e, QStringLiteral("transform%1(%2)").arg(which).arg(argument), [&] {
            switch (which) {
            case 0: e.move_Begin(argument); break;
            case 1: e.mirror_Begin(argument); break;
            case 2: e.rotate_Begin(argument); break;
            default: e.scale_Begin(argument); break;
            }
        });
        clicks(2);
        break;
    }
    case 22: {
        // A point or value typed on the document's command line.
        const QPointF p = somePoint();
        const double value = 0.5 + rng.bounded(2.0);
        const int hasValue = int(rng.bounded(2));
        act(e, QStringLiteral("typed(%1,%2,%3,%4)").arg(hasValue).arg(p.x()).arg(p.y()).arg(value),
            [&] { e.inputPointValue(hasValue, p, value); });
        break;
    }
    case 23: {
        const int which = int(rng.bounded(4));
        if (which < 2) {
            act(e, QStringLiteral("save"), [&] {
                saved.clear();
                GvByteStream s(&saved, QIODevice::WriteOnly);
                e.stream_save(&s);
            });
        } else if (which == 2) {
            act(e, QStringLiteral("read"), [&] {
                QByteArray bytes = saved;
                if (bytes.isEmpty())
                    bytes = QByteArray(4, '\0');   // an empty drawing
                GvByteStream s(bytes);
                e.stream_read(&s);
            });
        } else {
            act(e, QStringLiteral("clear"), [&] { e.clear(); });
        }
        break;
    }
    default:
        // Delete while drawing.
        draw();
        clicks(2);
        act(e, QStringLiteral("selectAll"), [&] { e.selection_all(); });
        act(e, QStringLiteral("delete"), [&] { e.removeSelected(); });
        clicks(2);
        break;
    }
}

void TstEditorRandom::watchAll(Editor& e)
{
    graveyard.watch(e.drawItem);
    graveyard.watch(e.dragItem);
    for (GvCadItem* item : e.GvItems())
        graveyard.watch(item);
    for (GvCadItem* item : std::as_const(e.transformItems))
        graveyard.watch(item);
    GvCadUndo* journal = e.getUndo();
    for (int i = 0; i < journal->count(); ++i)
        graveyard.watch(journal->itemAt(i));
}

QString TstEditorRandom::afterAction(Editor& e)
{
    // Items made by the command may sit at the address of a deleted one:
    // whatever is in the scene is alive.
    for (GvCadItem* item : e.GvItems())
        graveyard.watch(item);
    GvCadUndo* journal = e.getUndo();
    for (int i = 0; i < journal->count(); ++i) {
        if (graveyard.isDead(journal->itemAt(i)))
            return QStringLiteral("undo entry %1 names a deleted item").arg(i);
    }
    for (GvCadItem* item : std::as_const(e.transformItems)) {
        if (graveyard.isDead(item))
            return QStringLiteral("the transform holds a deleted item");
    }
    if (graveyard.isDead(e.drawItem) || graveyard.isDead(e.dragItem))
        return QStringLiteral("the command holds a deleted item");
    if (graveyard.isDead(e.snap.snapItem))
        return QStringLiteral("the last snap names a deleted item");
    // The selected-item list is the scene's selection.
    QSet<GvCadItem*> inScene;
    for (QGraphicsItem* item : e.getScene()->selectedItems()) {
        if (item->type() == GvCadItem::Type)
            inScene.insert(static_cast<GvCadItem*>(item));
    }
    const QSet<GvCadItem*> listed(e.selectedItems.cbegin(), e.selectedItems.cend());
    if (listed != inScene)
        return QStringLiteral("the selected-item list differs from the scene's selection");
    return QString();
}

QString TstEditorRandom::consistent(Editor& e)
{
    if (e.getCommandState() != 0 || e.getViewState() != 0)
        return QStringLiteral("not idle");
    if (e.drawItem || e.dragItem || !e.transformItems.isEmpty())
        return QStringLiteral("an ended command still holds items");
    if (e.snap.snapItem && e.snap.snapItem->scene() != e.getScene())
        return QStringLiteral("the snap names an item outside the scene");
    for (GvCadItem* item : e.GvItems()) {
        if (item->getUndo() != e.getUndo())
            return QStringLiteral("an item of type %1 lacks the journal").arg(item->GetType());
    }
    return afterAction(e);
}

// The trees of the top-level items, sorted: the scene's order may differ.
QList<QByteArray> TstEditorRandom::trees(GvCAD2d& e)
{
    QList<QByteArray> out;
    for (GvCadItem* item : GvCadItemTree::scene_topItems(e.getScene()))
        out << GvCAD2d::itemstoByteArray({item});
    std::sort(out.begin(), out.end());
    return out;
}

void TstEditorRandom::randomSequences()
{
    Editor e;
    QVERIFY(showEditor(e));
    int actions = 0;
    for (int n = 0; n < sequences; ++n) {
        // A new drawing: nothing from the last sequence stays.
        const QByteArray empty(4, '\0');
        GvByteStream fresh(empty);
        e.stream_read(&fresh);
        GvCAD2d::clipboard.clear();
        saved.clear();
        log.clear();
        failure.clear();
        // A few items to work on, each one undo step.
        for (int i = int(rng.bounded(4)); i > 0; --i) {
            const QPointF a = somePoint();
            const QPointF b = somePoint();
            if (rng.bounded(2))
                e.AddLine(a.x(), -a.y(), b.x(), -b.y(), Qt::white, false);
            else
                e.addCircle(a.x(), -a.y(), 5 + rng.bounded(40));
        }
        const auto where = [&](const QString& what) {
            return QStringLiteral("sequence %1: %2 after %3").arg(n).arg(what, log.join(' ')).toUtf8();
        };
        const auto check = [&](const QString& broken) {
            if (!broken.isEmpty())
                QFAIL(where(broken).constData());
        };

        for (int k = 0; k < commandsPerSequence; ++k) {
            command(e);
            check(failure);
            if (QTest::currentTestFailed())
                return;
        }

        actions += int(log.size());

        // 1. Back to idle with a consistent scene.
        endAny(e);
        check(consistent(e));
        if (QTest::currentTestFailed())
            return;

        // 2. The whole history back and forth.
        const int steps = e.getUndo()->stepCounter();
        for (int i = 0; i <= steps; ++i) {
            watchAll(e);
            e.undo();
            const QString broken = consistent(e);
            check(broken.isEmpty() ? broken : QStringLiteral("undo %1: %2").arg(i).arg(broken));
            if (QTest::currentTestFailed())
                return;
        }
        for (int i = 0; i <= steps; ++i) {
            watchAll(e);
            e.redo();
            const QString broken = consistent(e);
            check(broken.isEmpty() ? broken : QStringLiteral("redo %1: %2").arg(i).arg(broken));
            if (QTest::currentTestFailed())
                return;
        }

        // 3. The drawing reads back whole.
        QByteArray bytes;
        {
            GvByteStream s(&bytes, QIODevice::WriteOnly);
            e.stream_save(&s);
        }
        Editor other;
        QSignalSpy otherMessages(&other, &GvCAD2dBase::sig_msg);
        GvByteStream in(bytes);
        other.stream_read(&in);
        if (!otherMessages.isEmpty())
            check(QStringLiteral("reading back: %1").arg(otherMessages.first().value(1).toString()));
        if (trees(other) != trees(e))
            check(QStringLiteral("the drawing read back differs"));
        if (QTest::currentTestFailed())
            return;
    }
    qInfo() << actions << "actions in" << sequences << "sequences";
    GvCAD2d::clipboard.clear();
}

GV_TEST_CLASS(TstEditorRandom)
#include "tst_editor_random.moc"
