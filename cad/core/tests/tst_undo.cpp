// The undo journal: steps, entry kinds and the order of undo and redo.
#include "gvcaditem.h"
#include "gvcadundo.h"
#include "gvtestregistry.h"

#include <QGraphicsScene>
#include <QPointer>
#include <QtTest>

namespace {

// A drawing item that logs its rebuilds and scene changes.
class JournalItem : public GvCadItem
{
public:
    JournalItem(const QString& tag_, QStringList* log_) : tag(tag_), log(log_)
    {
        itemType = 1;
        nodes = {QPointF(0, 0)};
    }
    void make() override
    {
        QPainterPath p;
        p.addEllipse(nodes.value(0), 1, 1);
        setPath(p);
        log->append("make " + tag);
    }
    void drawing(QPointF&) override {}
    void makeProperty() override {}

    QString tag;
    QStringList* log;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override
    {
        if (change == ItemSceneHasChanged)
            log->append((value.value<QGraphicsScene*>() ? "in " : "out ") + tag);
        return GvCadItem::itemChange(change, value);
    }
};

const QPointF oldNode(1, 1);
const QPointF newNode(5, 5);

} // namespace

class TstUndo : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void emptyJournal();
    void oneStepOrder();
    void emptyStepsPassedOver();
    void registrationJoinsPreviousStep();
    void undoRedoAcrossSteps();
    void removedItemComesBack();
    void applyToggles();
    void clearKeepsItems();
    void heldItemsGoWithTheJournal_data();
    void heldItemsGoWithTheJournal();
    void forgetDropsItemAndItsChildren();

private:
    JournalItem* addItem(const QString& tag);
    void change(JournalItem* item, bool newStep = true);
    // One letter per item: upper case when it holds the changed node.
    QString state(const QList<JournalItem*>& items) const;

    QGraphicsScene* scene = nullptr;
    GvCadUndo* undo = nullptr;
    QStringList log;
};

void TstUndo::init()
{
    scene = new QGraphicsScene(-100, -100, 200, 200);
    undo = new GvCadUndo(scene);
    log.clear();
}

void TstUndo::cleanup()
{
    delete undo;
    delete scene;   // frees the items in it
    undo = nullptr;
    scene = nullptr;
}

JournalItem* TstUndo::addItem(const QString& tag)
{
    auto* item = new JournalItem(tag, &log);
    item->nodes = {oldNode};
    item->setUndo(undo);
    item->make();
    scene->addItem(item);
    return item;
}

// One edit: journal the item, then change it.
void TstUndo::change(JournalItem* item, bool newStep)
{
    if (newStep)
        undo->addStep();
    undo->registerItem(item, GvCadUndo::Kind::Modified);
    item->nodes = {newNode};
    item->make();
}

QString TstUndo::state(const QList<JournalItem*>& items) const
{
    QString s;
    for (const JournalItem* item : items)
        s += item->nodes == QList<QPointF>{newNode} ? item->tag.toUpper() : item->tag.toLower();
    return s;
}

void TstUndo::emptyJournal()
{
    undo->addStep();
    undo->registerItem(nullptr, GvCadUndo::Kind::Modified);   // no entry for no item
    QCOMPARE(undo->count(), 0);
    undo->clear();
    undo->undo();
    undo->redo();
    QCOMPARE(undo->count(), 0);
    QCOMPARE(undo->currentStep(), 0);
    QCOMPARE(undo->stepCounter(), 0);
}

// Undo applies a step newest first, redo oldest first.
void TstUndo::oneStepOrder()
{
    JournalItem* b = addItem("b");
    undo->addStep();
    auto* a = new JournalItem("a", &log);
    a->setUndo(undo);
    scene->addItem(a);
    undo->registerItem(a, GvCadUndo::Kind::Added);
    change(b, false);
    const QByteArray changed = b->toByteArray();

    log.clear();
    undo->undo();
    QCOMPARE(log, QStringList({"make b", "out a"}));
    QCOMPARE(b->nodes, QList<QPointF>{oldNode});
    QVERIFY(!a->scene());
    QCOMPARE(undo->currentStep(), 0);

    log.clear();
    undo->redo();
    QCOMPARE(log, QStringList({"in a", "make b"}));
    QCOMPARE(b->toByteArray(), changed);
    QCOMPARE(a->scene(), scene);
    QCOMPARE(undo->currentStep(), 1);
}

void TstUndo::emptyStepsPassedOver()
{
    JournalItem* a = addItem("a");
    JournalItem* b = addItem("b");
    change(a);           // step 1
    undo->addStep();     // step 2, never given an entry
    change(b);           // step 3
    undo->addStep();     // step 4, never given an entry
    QCOMPARE(undo->currentStep(), 3);

    undo->undo();
    QCOMPARE(state({a, b}), QString("Ab"));
    undo->undo();
    QCOMPARE(state({a, b}), QString("ab"));
    QCOMPARE(undo->currentStep(), 0);
    undo->undo();        // nothing older
    QCOMPARE(state({a, b}), QString("ab"));
    QCOMPARE(undo->currentStep(), 0);

    undo->redo();
    QCOMPARE(state({a, b}), QString("Ab"));
    undo->redo();
    QCOMPARE(state({a, b}), QString("AB"));
    QCOMPARE(undo->currentStep(), 3);
    undo->redo();        // beyond the last step
    QCOMPARE(state({a, b}), QString("AB"));
    QCOMPARE(undo->currentStep(), 3);
}

void TstUndo::registrationJoinsPreviousStep()
{
    JournalItem* a = addItem("a");
    JournalItem* b = addItem("b");
    change(a);
    change(b, false);
    undo->undo();
    QCOMPARE(state({a, b}), QString("ab"));
    undo->redo();
    QCOMPARE(state({a, b}), QString("AB"));
}

// Taken-back entries stay after a new change; redo reaches them again.
void TstUndo::undoRedoAcrossSteps()
{
    JournalItem* a = addItem("a");
    JournalItem* b = addItem("b");
    JournalItem* c = addItem("c");
    JournalItem* d = addItem("d");
    const QList<JournalItem*> all = {a, b, c, d};
    change(a);
    change(b);
    change(c);
    undo->undo();
    undo->undo();
    QCOMPARE(state(all), QString("Abcd"));
    change(d);
    QCOMPARE(undo->stepCounter(), 4);
    QCOMPARE(undo->currentStep(), 4);

    undo->redo();   // right after a new change: nothing
    QCOMPARE(state(all), QString("AbcD"));
    QCOMPARE(undo->currentStep(), 4);

    undo->undo();
    QCOMPARE(state(all), QString("Abcd"));
    undo->undo();   // steps 3 and 2 have nothing left
    QCOMPARE(state(all), QString("abcd"));

    const QStringList afterRedo = {"Abcd", "ABcd", "ABCd", "ABCD", "ABCD"};
    for (const QString& expected : afterRedo) {
        undo->redo();
        QCOMPARE(state(all), expected);
    }
    QCOMPARE(undo->currentStep(), 4);
}

void TstUndo::removedItemComesBack()
{
    JournalItem* a = addItem("a");
    a->setPos(3, 4);
    a->nodes = {QPointF(2, -7), QPointF(8, 1)};
    a->SetColor(Qt::red);
    const QByteArray record = a->toByteArray();
    undo->addStep();
    scene->removeItem(a);
    undo->registerItem(a, GvCadUndo::Kind::Removed);

    undo->undo();
    QCOMPARE(a->scene(), scene);
    QCOMPARE(a->pos(), QPointF(3, 4));
    QCOMPARE(a->toByteArray(), record);
    undo->redo();
    QVERIFY(!a->scene());
    undo->undo();   // back in the scene, which frees it at cleanup
    QCOMPARE(a->scene(), scene);
}

// A kind-2 entry applied twice restores the state between; added and
// removed entries swap their kind; indexes outside the list are ignored.
void TstUndo::applyToggles()
{
    JournalItem* a = addItem("a");
    auto* n = new JournalItem("n", &log);
    scene->addItem(n);
    undo->addStep();
    undo->registerItem(n, GvCadUndo::Kind::Added);
    change(a, false);

    undo->apply(-1);
    undo->apply(2);
    QCOMPARE(state({a}), QString("A"));
    QCOMPARE(n->scene(), scene);

    undo->apply(1);
    QCOMPARE(state({a}), QString("a"));
    undo->apply(1);
    QCOMPARE(state({a}), QString("A"));

    undo->apply(0);
    QVERIFY(!n->scene());
    QCOMPARE(undo->kindAt(0), GvCadUndo::Kind::Removed);
    undo->apply(0);
    QCOMPARE(n->scene(), scene);
    QCOMPARE(undo->kindAt(0), GvCadUndo::Kind::Added);
}

void TstUndo::clearKeepsItems()
{
    QPointer<JournalItem> a = addItem("a");
    change(a);
    change(a);
    QCOMPARE(undo->currentStep(), 2);
    undo->clear();
    QCOMPARE(undo->count(), 0);
    QCOMPARE(undo->stepCounter(), 0);
    QCOMPARE(undo->currentStep(), 2);   // left for the next registration
    undo->undo();
    QVERIFY(a);
    QCOMPARE(a->scene(), scene);
    QCOMPARE(state({a}), QString("A"));

    // A fresh history after clear.
    a->nodes = {oldNode};
    change(a);
    QCOMPARE(undo->currentStep(), 1);
    undo->undo();
    QCOMPARE(state({a}), QString("a"));
}

// Items the journal took out of the scene are freed with its history;
// items in a scene, and items only edited out of one, are left alone.
void TstUndo::heldItemsGoWithTheJournal_data()
{
    QTest::addColumn<bool>("destroy");   // else clear
    QTest::newRow("clear") << false;
    QTest::newRow("destroy") << true;
}

void TstUndo::heldItemsGoWithTheJournal()
{
    QFETCH(bool, destroy);
    QPointer<JournalItem> removed = addItem("r");
    QPointer<JournalItem> child = new JournalItem("c", &log);
    child->setParentItem(removed);
    QPointer<JournalItem> undoneAdd = addItem("u");
    QPointer<JournalItem> kept = addItem("k");
    QGraphicsScene other;
    QPointer<JournalItem> elsewhere = new JournalItem("e", &log);
    other.addItem(elsewhere);
    QPointer<JournalItem> stranger = new JournalItem("s", &log);

    change(removed);
    change(child, false);              // an entry of its own, freed with its parent
    change(kept, false);
    undo->registerItem(elsewhere, GvCadUndo::Kind::Modified);
    undo->registerItem(stranger, GvCadUndo::Kind::Modified);   // edited out of a scene
    undo->addStep();
    scene->removeItem(removed);
    undo->registerItem(removed, GvCadUndo::Kind::Removed);
    undo->addStep();
    undo->registerItem(undoneAdd, GvCadUndo::Kind::Added);
    undo->undo();                      // takes "u" out again
    QVERIFY(!undoneAdd->scene());

    if (destroy) {
        delete undo;
        undo = nullptr;
    } else {
        undo->clear();
        QCOMPARE(undo->count(), 0);
    }
    QVERIFY(!removed);
    QVERIFY(!child);
    QVERIFY(!undoneAdd);
    QVERIFY(kept);
    QCOMPARE(kept->scene(), scene);
    QVERIFY(elsewhere);
    QVERIFY(stranger);
    delete stranger;
}

// An item about to be deleted leaves the journal with the items under it;
// the others of its step stay, and a step left empty is passed over.
void TstUndo::forgetDropsItemAndItsChildren()
{
    JournalItem* a = addItem("a");
    JournalItem* b = addItem("b");
    auto* c = new JournalItem("c", &log);
    c->setParentItem(a);
    change(a);           // step 1: a and b
    change(b, false);
    change(c);           // step 2: c alone
    undo->addStep();     // step 3: a taken out
    scene->removeItem(a);
    undo->registerItem(a, GvCadUndo::Kind::Removed);

    undo->forget(a);
    QCOMPARE(undo->count(), 1);
    QCOMPARE(undo->itemAt(0), b);
    delete a;            // with c

    undo->undo();        // steps 3 and 2 are empty: step 1 is taken back
    QCOMPARE(state({b}), QString("b"));
    QCOMPARE(undo->currentStep(), 0);
    undo->redo();
    QCOMPARE(state({b}), QString("B"));
    undo->forget(nullptr);
    QCOMPARE(undo->count(), 1);
}

GV_TEST_CLASS(TstUndo)
#include "tst_undo.moc"
