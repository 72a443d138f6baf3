// The editor's item management, builders, byte arrays, clipboard and
// metafile figures: what each operation journals, what copy and paste and
// the streams bring back, which items a figure holds, and a picture of one
// item of every class to look at.
#include "gvcad2d.h"
#include "gvcaditem1_line.h"
#include "gvcaditem22_text1p.h"
#include "gvcaditem33_compound.h"
#include "gvcaditemregistry.h"
#include "gvcaditems.h"
#include "gvcaditemtree.h"
#include "gvcadpick.h"
#include "gvcadundo.h"
#include "tst_sampleitem.h"
#include "tst_emfreader.h"
#include "gvstream.h"
#include "gvtestpictures.h"
#include "gvtestregistry.h"
#include "gvwmf.h"
#include "options.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <QMap>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QGuiApplication>
#include <QtTest>

#include <algorithm>
#include <cmath>

using editortest::sampleItem;

namespace {

// --- fixtures ---------------------------------------------------------------

// The editor shown at 400 x 400 pixels.
bool showEditor(GvCAD2d& e)
{
    e.setFrameShape(QFrame::NoFrame);
    e.setFixedSize(400, 400);
    e.show();
    return QTest::qWaitForWindowExposed(&e);
}

GvCadItem1_Line* newLine(QPointF a, QPointF b)
{
    auto* line = new GvCadItem1_Line();
    const QList<QPointF> points{a, b};
    line->SetNodes(&points, 1);
    return line;
}

// Journal size as (entries, step counter): an operation that journals
// nothing keeps both.
QPair<int, int> journalSize(GvCAD2d& e)
{
    return {e.getUndo()->count(), e.getUndo()->stepCounter()};
}

QList<QPointF> nodesOf(GvCadItem* item)
{
    return *item->GetNodes();
}

// Stand-in for the result classes (contour 31, arrow field 32, text group
// 34, number group 35): it offers their invokable setters and records what
// it was given.
class StandIn : public GvCadItem
{
    Q_OBJECT
public:
    StandIn(int type, QString text) : name(text)
    {
        itemType = type;
        itemName = GvCadItems::typeName(type);
    }
    void make() override { ++makes; }
    void drawing(QPointF&) override {}
    void makeProperty() override {}

    Q_INVOKABLE QString getName() const { return name; }
    Q_INVOKABLE void addText(QPointF p, QString text)
    {
        points << p;
        texts << text;
    }
    Q_INVOKABLE void set(QList<QPointF> p, QList<double> vx, QList<double>, int flag)
    {
        points = p;
        values = vx;
        this->flag = flag;
    }
    Q_INVOKABLE void setContour(QList<QList<QPointF>> lines, QList<int>, QList<double> v,
                                QString varName, int loadId, bool)
    {
        lineCount = int(lines.size());
        values = v;
        this->varName = varName;
        this->loadId = loadId;
    }
    Q_INVOKABLE void AddLines(QList<QList<QPointF>> lines, QList<int>, QList<double>)
    {
        lineCount += int(lines.size());
    }
    Q_INVOKABLE QString getVarName() const { return varName; }
    Q_INVOKABLE int getLoadId() const { return loadId; }

    QString name;
    QList<QPointF> points;
    QStringList texts;
    QList<double> values;
    QString varName;
    int loadId = 0;
    int flag = -1;
    int lineCount = 0;
    int makes = 0;
};

// Registers StandIn for the result types for the life of the object and
// then puts back whatever was registered before.
class StandIns
{
public:
    StandIns()
    {
        for (int type : {31, 32, 34, 35})
            previous[type] = GvCadItemRegistry::registerType(
                type, [type](const QString& text) -> GvCadItem* { return new StandIn(type, text); });
    }
    ~StandIns()
    {
        for (auto it = previous.begin(); it != previous.end(); ++it)
            GvCadItemRegistry::registerType(it.key(), it.value());
    }

private:
    QMap<int, GvCadItemRegistry::Creator> previous;
};

// A document that draws a mesh and a deformed mesh as one text each, so a
// figure shows whether the hooks ran.
class MeshDocument : public GvCAD2d
{
public:
    void exportEmf_mesh(GvWmf* wmf) override;
    void exportEmf_mesh_deform(GvWmf* wmf) override;
};

} // namespace

void MeshDocument::exportEmf_mesh(GvWmf* wmf)
{
    wmf->AddText(QStringLiteral("MESH"), QPolygonF(QRectF(0, 0, 10, 2)), Qt::black, 0);
}

void MeshDocument::exportEmf_mesh_deform(GvWmf* wmf)
{
    wmf->AddText(QStringLiteral("DEFORM"), QPolygonF(QRectF(0, 4, 10, 2)), Qt::black, 0);
}

namespace {

GvCadItem22_Text1p* newText(const QString& text, QPointF p)
{
    auto* item = new GvCadItem22_Text1p(text, p);
    item->setTextHeight(5.0);
    item->make();
    return item;
}

} // namespace

class TstEditorIo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void removeItem_journal_data();
    void removeItem_journal();
    void removeItems_onlyOwnItems();
    void removeSelected_oneUndo();
    void clear_undoRestoresHierarchy();
    void removeSelected_undoRestoresHierarchy();
    void addItems_emptyOpensNoStep();

    void builders_coordinates();
    void graphTitle_underDrawing();
    void textHeights();
    void resultBuilders_withoutClass_data();
    void resultBuilders_withoutClass();
    void resultBuilders_withClass();

    void copyPaste_twice();
    void copyPaste_selectedTreeOnce();
    void paste_emptyClipboard();
    void streamRead_clearsUndo();
    void streamRead_keepsIntactLeadingTrees_data();
    void streamRead_keepsIntactLeadingTrees();
    void byteArrays_roundTrip();
    void itemsFromByteArray_unknownType();

    void exportEmf_filters_data();
    void exportEmf_filters();
    void exportEmf_clipboardAndName();

    void render_everyItemClass();
    void snapPoints_everyItemClassAtHighZoom();

private:
    QTemporaryDir dir;
};

void TstEditorIo::initTestCase()
{
    options::create();
    QVERIFY(dir.isValid());
}

// --- adding and removing ----------------------------------------------------

void TstEditorIo::removeItem_journal_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("journaled");
    QTest::newRow("in the scene") << "scene" << true;
    QTest::newRow("never added: journals nothing") << "none" << false;
    QTest::newRow("removed before: journals nothing") << "removed" << false;
    QTest::newRow("in another editor: journals nothing") << "other" << false;
}

void TstEditorIo::removeItem_journal()
{
    QFETCH(QString, where);
    QFETCH(bool, journaled);

    GvCAD2d e;
    GvCAD2d other;
    GvCadItem1_Line* line = newLine(QPointF(0, 0), QPointF(10, 0));
    if (where == "scene" || where == "removed")
        e.addItem(line, true);
    if (where == "removed")
        e.removeItem(line);
    if (where == "other")
        other.addItem(line, true);
    QGraphicsScene* before = line->scene();
    const auto size = journalSize(e);

    e.removeItem(line);

    if (journaled) {
        QCOMPARE(line->scene(), nullptr);
        QCOMPARE(e.getUndo()->count(), size.first + 1);
        QCOMPARE(e.getUndo()->kindAt(size.first), GvCadUndo::Kind::Removed);
        e.undo();
        QCOMPARE(line->scene(), e.getScene());
    } else {
        QCOMPARE(journalSize(e), size);
        QCOMPARE(line->scene(), before);
        if (where != "removed") {
            e.undo();   // must not pull a foreign item into this scene
            QCOMPARE(line->scene(), before);
        }
    }
    if (!line->scene() && !line->parent())
        delete line;
}

void TstEditorIo::removeItems_onlyOwnItems()
{
    GvCAD2d e;
    GvCAD2d other;
    GvCadItem1_Line* own = newLine(QPointF(0, 0), QPointF(10, 0));
    GvCadItem1_Line* foreign = newLine(QPointF(0, 5), QPointF(10, 5));
    e.addItem(own, true);
    other.addItem(foreign, true);
    const int entries = e.getUndo()->count();

    e.removeItems({own, foreign, nullptr});

    QCOMPARE(e.getUndo()->count(), entries + 1);
    QCOMPARE(own->scene(), nullptr);
    QCOMPARE(foreign->scene(), other.getScene());
    e.undo();
    QCOMPARE(own->scene(), e.getScene());
    QCOMPARE(foreign->scene(), other.getScene());
}

void TstEditorIo::removeSelected_oneUndo()
{
    GvCAD2d e;
    QList<GvCadItem*> items;
    for (int i = 0; i < 3; ++i) {
        items << newLine(QPointF(0, i), QPointF(10, i));
        e.addItem(items.last(), true);
    }
    items[0]->setSelected(true);
    items[2]->setSelected(true);
    e.slot_selectionChanged();

    e.removeSelected();

    QCOMPARE(e.GvItems().size(), 1);
    QVERIFY(e.selectedItems.isEmpty());
    e.undo();
    QCOMPARE(e.GvItems().size(), 3);
    QVERIFY(!items[0]->isSelected());
}

void TstEditorIo::clear_undoRestoresHierarchy()
{
    GvCAD2d e;
    GvCadItem1_Line* parent = newLine(QPointF(0, 0), QPointF(10, 0));
    GvCadItem1_Line* child = newLine(QPointF(0, 5), QPointF(10, 5));
    parent->setChild(child);
    e.addItem(parent, true);
    e.addItem(newLine(QPointF(0, 9), QPointF(10, 9)), true);
    auto* plain = e.getScene()->addRect(0, 0, 1, 1);
    Q_UNUSED(plain);

    e.clear();

    QCOMPARE(e.getScene()->items().size(), 0);
    e.undo();
    QCOMPARE(e.GvItems().size(), 3);
    QCOMPARE(child->parentItem(), parent);
    QCOMPARE(GvCadItemTree::scene_topItems(e.getScene()).size(), 2);
}

// A click selects an item with its child items; deleting the selection and
// undoing it gives the tree back whole, whatever order the scene lists them.
void TstEditorIo::removeSelected_undoRestoresHierarchy()
{
    GvCAD2d e;
    GvCadItem1_Line* parent = newLine(QPointF(0, 0), QPointF(10, 0));
    QList<GvCadItem*> children;
    for (int i = 1; i <= 8; ++i) {
        children << newLine(QPointF(0, i), QPointF(10, i));
        parent->setChild(children.last());
    }
    e.addItem(parent, true);
    item_setSelectedTree(parent, true);
    e.slot_selectionChanged();
    QCOMPARE(e.selectedItems.size(), 9);

    e.removeSelected();
    QVERIFY(e.GvItems().isEmpty());
    e.undo();

    QCOMPARE(GvCadItemTree::scene_topItems(e.getScene()), QList<GvCadItem*>{parent});
    for (GvCadItem* child : std::as_const(children)) {
        QCOMPARE(child->parentItem(), parent);
        QVERIFY(!child->isSelected());
    }
    QCOMPARE(e.GvItems().size(), 9);
}

void TstEditorIo::addItems_emptyOpensNoStep()
{
    GvCAD2d e;
    const auto size = journalSize(e);
    e.addItems({});
    QCOMPARE(journalSize(e), size);

    GvCadItem1_Line* a = newLine(QPointF(0, 0), QPointF(1, 0));
    GvCadItem1_Line* b = newLine(QPointF(0, 1), QPointF(1, 1));
    e.addItems({a, b});
    QCOMPARE(e.getUndo()->stepCounter(), size.second + 1);
    QCOMPARE(a->parent(), &e);
    QCOMPARE(a->getUndo(), e.getUndo());
    e.undo();
    QVERIFY(e.GvItems().isEmpty());
}

// --- builders ---------------------------------------------------------------

void TstEditorIo::builders_coordinates()
{
    GvCAD2d e;
    const auto size = journalSize(e);

    // Model points have y up: the scene keeps them negated.
    GvCadItem* line = e.AddLine(1, 2, 3, 4, Qt::red, true);
    QCOMPARE(nodesOf(line), (QList<QPointF>{QPointF(1, -2), QPointF(3, -4)}));
    QCOMPARE(line->GetProperty()->GetValue(QStringLiteral("带箭头")).toBool(), true);
    QCOMPARE(line->getColor(), QColor(Qt::red));

    GvCadItem* circle = e.addCircle(5, 6, 2);
    QCOMPARE(nodesOf(circle), (QList<QPointF>{QPointF(5, -6), QPointF(7, -6)}));

    // An arc across 0 degrees: 350 through 0 to 370.
    GvCadItem* arc = e.AddArc(0, 0, 1, 350, 10);
    const QList<QPointF> n = nodesOf(arc);
    QCOMPARE(n.size(), 3);
    const double d = M_PI / 180.0;
    QVERIFY(QLineF(n[0], QPointF(std::cos(350 * d), -std::sin(350 * d))).length() < 1e-12);
    QVERIFY(QLineF(n[1], QPointF(1, 0)).length() < 1e-12);
    QVERIFY(QLineF(n[2], QPointF(std::cos(10 * d), -std::sin(10 * d))).length() < 1e-12);
    QCOMPARE(arc->getColor(), QColor(Qt::white));

    QList<QPointF> scenePoints{QPointF(0, 0), QPointF(4, 0), QPointF(4, 3)};
    GvCadItem* pline = e.AddPLine(&scenePoints, 1);
    QCOMPARE(nodesOf(pline), scenePoints);

    // One undo step per builder; the last undo takes the polyline only.
    QCOMPARE(e.getUndo()->stepCounter(), size.second + 4);
    e.undo();
    QCOMPARE(pline->scene(), nullptr);
    QCOMPARE(arc->scene(), e.getScene());
}

void TstEditorIo::graphTitle_underDrawing()
{
    GvCAD2d e;
    // Scene x 0..100, y -50..0, drawn without pen width so the scene bounds
    // are the nodes'.
    auto* rect = e.getScene()->addRect(QRectF(0, -50, 100, 50), QPen(Qt::NoPen));
    Q_UNUSED(rect);

    e.AddGraphTitle(QStringLiteral("标题"), 1);

    const QList<GvCadItem*> texts = e.GvItems(22);
    QCOMPARE(texts.size(), 1);
    // Placed at (50, 0), then moved down by its own text box (about one
    // text height) so that it stands under the drawing.
    const double height = std::hypot(100.0, 50.0) / 40.0;
    QVERIFY(std::abs(texts[0]->getTextHeight() - height) < 1e-9);
    const QPointF at = texts[0]->GetNodes()->value(0);
    QCOMPARE(at.x(), 50.0);
    QVERIFY2(at.y() > 0.5 * height && at.y() < 2.0 * height, qPrintable(QString::number(at.y())));
}

void TstEditorIo::textHeights()
{
    GvCAD2d e;
    GvCadItem* line = e.AddLine(0, 0, 10, 0, Qt::white, false);
    e.AddText1p(QStringLiteral("t"), QPointF(0, 0), 3.0, 0, 0);
    GvCadItem* text = e.GvItems(22).value(0);
    QVERIFY(text);
    line->setTextHeight(4.0);
    const auto size = journalSize(e);

    e.labelPointSize = 8;
    e.textHeightScale(0.5);
    QCOMPARE(e.labelPointSize, 5.0);   // 4 raised to 5
    QCOMPARE(line->getTextHeight(), 2.0);
    QCOMPARE(text->getTextHeight(), 3.0);

    e.textHeightDefault(6);
    QCOMPARE(e.labelPointSize, 8.0);
    QCOMPARE(line->getTextHeight(), 6.0);
    QCOMPARE(text->getTextHeight(), 3.0);
    QCOMPARE(journalSize(e), size);
}

void TstEditorIo::resultBuilders_withoutClass_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("builder");
    QTest::newRow("AddContour") << 31 << 0;
    QTest::newRow("AddArrowField") << 32 << 1;
    QTest::newRow("AddTextGroup") << 34 << 2;
    QTest::newRow("AddtoTextGroup") << 34 << 3;
    QTest::newRow("AddtoNumGroup") << 35 << 4;
}

void TstEditorIo::resultBuilders_withoutClass()
{
    QFETCH(int, type);
    QFETCH(int, builder);
    if (GvCadItemRegistry::isRegistered(type))
        QSKIP("the item class exists now; the builder is covered by resultBuilders_withClass");

    GvCAD2d e;
    QSignalSpy messages(&e, &GvCAD2dBase::sig_msg);
    const auto size = journalSize(e);
    QList<QPointF> points{QPointF(1, 1)};
    QList<double> values{1.0};
    QList<QString> texts{QStringLiteral("a")};
    switch (builder) {
    case 0: e.AddContour({{QPointF(0, 0), QPointF(1, 0)}}, {0}, values, "h", 1, false); break;
    case 1: e.AddArrowField(points, values, values, true); break;
    case 2: e.AddTextGroup("g", points, texts); break;
    case 3: e.AddtoTextGroup("g", QPointF(1, 1), "a"); break;
    case 4: e.AddtoNumGroup("g", QPointF(1, 1), "1"); break;
    }
    QVERIFY(e.GvItems().isEmpty());
    QCOMPARE(journalSize(e), size);
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages[0][1].toString().contains(QString::number(type)));
}

void TstEditorIo::resultBuilders_withClass()
{
    StandIns standIns;
    GvCAD2d e;
    QSignalSpy messages(&e, &GvCAD2dBase::sig_msg);

    // Two texts into one group: one group, only its creation undoable.
    const auto size = journalSize(e);
    e.AddtoTextGroup("g", QPointF(1, 2), "a");
    e.AddtoTextGroup("g", QPointF(3, 4), "b");
    e.AddtoNumGroup("g", QPointF(5, 6), "7");   // a number group of the same name is another item
    QCOMPARE(e.GvItems(34).size(), 1);
    QCOMPARE(e.GvItems(35).size(), 1);
    auto* group = static_cast<StandIn*>(e.GvItems(34).value(0));
    QCOMPARE(group->texts, (QStringList{"a", "b"}));
    QCOMPARE(group->points.value(1), QPointF(3, 4));
    QCOMPARE(e.getUndo()->stepCounter(), size.second + 2);

    // A new text group takes model points: y turned.
    QList<QPointF> points{QPointF(1, 2), QPointF(3, 4)};
    QList<QString> texts{"p", "q"};
    e.AddTextGroup("h", points, texts);
    auto* h = static_cast<StandIn*>(e.GvItems(34).value(0) == group ? e.GvItems(34).value(1)
                                                                    : e.GvItems(34).value(0));
    QCOMPARE(h->getName(), QString("h"));
    QCOMPARE(h->points, (QList<QPointF>{QPointF(1, -2), QPointF(3, -4)}));

    // Arrow field and contour through their setters.
    QList<double> vx{1, 2};
    QList<double> vy{3, 4};
    e.AddArrowField(points, vx, vy, true);
    auto* arrows = static_cast<StandIn*>(e.GvItems(32).value(0));
    QVERIFY(arrows);
    QCOMPARE(arrows->flag, 1);
    QCOMPARE(arrows->values, vx);

    e.AddContour({{QPointF(0, 0), QPointF(1, 0)}}, {0}, {2.5}, "水头", 3, false);
    auto* contour = static_cast<StandIn*>(e.GvItems(31).value(0));
    QVERIFY(contour);
    QCOMPARE(contour->lineCount, 1);
    QVERIFY(contour->scene());
    QCOMPARE(messages.size(), 0);

    // More lines for that contour; another load has none.
    const auto before = journalSize(e);
    QCOMPARE(e.AddContourLines({{QPointF(0, 1), QPointF(1, 1)}, {QPointF(0, 2), QPointF(1, 2)}},
                               {1, 2}, {3.0, 4.0}, "水头", 3),
             0);
    QCOMPARE(contour->lineCount, 3);
    QCOMPARE(e.AddContourLines({}, {}, {}, "水头", 4), -1);
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0][1].toString(), QStringLiteral("图中没有水头等值线"));
    QCOMPARE(journalSize(e), before);
}

// --- streams and clipboard --------------------------------------------------

// A parent selected with its children is copied as one tree: the paste
// adds one parent with its children, not the children a second time.
void TstEditorIo::copyPaste_selectedTreeOnce()
{
    GvCAD2d e;
    GvCadItem1_Line* parent = newLine(QPointF(0, 0), QPointF(10, 0));
    for (int i = 1; i <= 3; ++i)
        parent->setChild(newLine(QPointF(0, i), QPointF(10, i)));
    e.addItem(parent, true);
    item_setSelectedTree(parent, true);
    e.slot_selectionChanged();
    QCOMPARE(e.selectedItems.size(), 4);

    e.copyItemsToClipbaod();
    e.pasteItems();
    QCOMPARE(e.GvItems().size(), 8);
    QCOMPARE(GvCadItemTree::scene_topItems(e.getScene()).size(), 2);
}

void TstEditorIo::copyPaste_twice()
{
    GvCAD2d e;
    QList<GvCadItem*> originals{e.AddLine(0, 0, 10, 0, Qt::white, false),
                                e.addCircle(20, 0, 5),
                                e.AddArc(40, 0, 5, 0, 90)};
    e.AddLine(0, 20, 10, 20, Qt::white, false);   // not selected
    for (GvCadItem* item : originals)
        item->setSelected(true);
    e.slot_selectionChanged();
    e.copyItemsToClipbaod();
    const QByteArray copied = GvCAD2d::clipboard;
    const int steps = e.getUndo()->stepCounter();

    e.pasteItems();
    e.pasteItems();

    QCOMPARE(GvCAD2d::clipboard, copied);   // pasting leaves the clipboard
    QCOMPARE(e.GvItems().size(), 10);
    QCOMPARE(e.getUndo()->stepCounter(), steps + 2);

    // Each type three times, every copy at the original's place (no
    // offset) yet an item of its own.
    for (GvCadItem* original : originals) {
        QList<GvCadItem*> same;
        for (GvCadItem* item : e.GvItems(original->GetType()))
            if (nodesOf(item) == nodesOf(original))
                same << item;
        QCOMPARE(same.size(), 3);
        QCOMPARE(QSet<GvCadItem*>(same.begin(), same.end()).size(), 3);
    }
    GvCadItem* copy = nullptr;
    for (GvCadItem* item : e.GvItems(1))
        if (item != originals[0] && nodesOf(item) == nodesOf(originals[0]))
            copy = item;
    QVERIFY(copy);
    QCOMPARE(copy->getUndo(), e.getUndo());
    const QList<QPointF> elsewhere{QPointF(0, 5), QPointF(10, 5)};
    copy->SetNodes(&elsewhere, 1);
    QCOMPARE(nodesOf(originals[0]), (QList<QPointF>{QPointF(0, 0), QPointF(10, 0)}));

    // One undo per paste; then the originals are left.
    e.undo();
    QCOMPARE(e.GvItems().size(), 7);
    e.undo();
    QCOMPARE(e.GvItems().size(), 4);
}

void TstEditorIo::paste_emptyClipboard()
{
    GvCAD2d e;
    GvCAD2d::clipboard.clear();
    const auto size = journalSize(e);
    e.pasteItems();
    QVERIFY(e.GvItems().isEmpty());
    QCOMPARE(journalSize(e), size);

    // Copy with nothing selected: a count of 0, pasted as nothing.
    e.copyItemsToClipbaod();
    QCOMPARE(GvCAD2d::clipboard.size(), 4);
    e.pasteItems();
    QCOMPARE(journalSize(e), size);
}

void TstEditorIo::streamRead_clearsUndo()
{
    GvCAD2d e;
    e.AddLine(0, 0, 10, 0, Qt::white, false);
    e.addCircle(0, 0, 3);
    QByteArray bytes;
    {
        GvByteStream s(&bytes, QIODevice::WriteOnly);
        e.stream_save(&s);
    }
    QList<int> all;
    QCOMPARE(e.toByteArray(all), bytes);

    e.AddLine(5, 5, 6, 6, Qt::white, false);   // an edit after saving
    GvByteStream in(bytes);
    e.stream_read(&in);

    QCOMPARE(e.getUndo()->count(), 0);
    QCOMPARE(e.GvItems().size(), 2);
    e.undo();
    QCOMPARE(e.GvItems().size(), 2);
    for (GvCadItem* item : e.GvItems()) {
        QCOMPARE(item->getUndo(), e.getUndo());
        QVERIFY(item->parent() != &e);   // read items are not parented
    }
    QCOMPARE(nodesOf(e.GvItems(3).value(0)), (QList<QPointF>{QPointF(0, 0), QPointF(3, 0)}));
}

// A drawing damaged in one of its item trees keeps the intact trees before
// the damage and says in one message line how many were read, for the
// document stream and for byte arrays alike. A negative child count ends
// that level: the item is whole and reading goes on.
void TstEditorIo::streamRead_keepsIntactLeadingTrees_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("read");        // trees kept
    QTest::addColumn<bool>("reported");
    QTest::newRow("whole") << QStringLiteral("none") << 3 << false;
    QTest::newRow("cut in the third tree") << QStringLiteral("cut3") << 2 << true;
    QTest::newRow("unknown type as the third tree") << QStringLiteral("type3") << 2 << true;
    QTest::newRow("cut in the first tree") << QStringLiteral("cut1") << 0 << true;
    QTest::newRow("count beyond the trees") << QStringLiteral("count5") << 3 << true;
    QTest::newRow("negative count") << QStringLiteral("count-1") << 0 << true;
    QTest::newRow("negative child count") << QStringLiteral("children-1") << 3 << false;
}

void TstEditorIo::streamRead_keepsIntactLeadingTrees()
{
    QFETCH(QString, damage);
    QFETCH(int, read);
    QFETCH(bool, reported);

    QList<GvCadItem1_Line*> lines;
    for (int i = 0; i < 3; ++i)
        lines << newLine(QPointF(10 * i, 0), QPointF(10 * i, 5));
    QByteArray bytes;
    {
        GvByteStream s(&bytes, QIODevice::WriteOnly);
        s << qint32(damage == QLatin1String("count5") ? 5 : damage == QLatin1String("count-1") ? -1 : 3);
        for (int i = 0; i < 3; ++i) {
            if ((i == 2 && damage == QLatin1String("type3"))
                || (i == 0 && damage == QLatin1String("children-1"))) {
                s << qint32(i == 2 ? 799 : 1);   // 799: no such item class
                lines[i]->stream_save(&s);
                s << qint32(i == 2 ? 0 : -1);
            } else {
                GvCadItemTree::item_streamSave(lines[i], &s);
            }
        }
    }
    const qsizetype tree = GvCAD2d::itemstoByteArray({lines[0]}).size() - 4;
    if (damage == QLatin1String("cut3"))
        bytes.chop(tree / 2);
    else if (damage == QLatin1String("cut1"))
        bytes.truncate(4 + tree / 2);

    for (bool document : {true, false}) {
        GvCAD2d e;
        QSignalSpy messages(&e, &GvCAD2dBase::sig_msg);
        if (document) {
            GvByteStream in(bytes);
            e.stream_read(&in);
        } else {
            e.fromByteArray(bytes);
        }
        QList<QPointF> firstNodes;
        for (GvCadItem* item : e.GvItems())
            firstNodes << nodesOf(item).first();
        std::sort(firstNodes.begin(), firstNodes.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
        QList<QPointF> expected;
        for (int i = 0; i < read; ++i)
            expected << QPointF(10 * i, 0);
        QCOMPARE(firstNodes, expected);
        QStringList lines0;
        for (const QList<QVariant>& args : std::as_const(messages)) {
            if (args.at(0).toInt() == 0)
                lines0 << args.at(1).toString();
        }
        if (reported) {
            QCOMPARE(lines0.size(), 1);
            QVERIFY2(lines0.first().contains(QStringLiteral("前%1个").arg(read)), qPrintable(lines0.first()));
        } else {
            QVERIFY2(lines0.isEmpty(), qPrintable(lines0.join('|')));
        }
    }
    qDeleteAll(lines);
}

void TstEditorIo::byteArrays_roundTrip()
{
    GvCAD2d e;
    e.AddLine(0, 0, 10, 0, Qt::white, false);
    e.Addpolygon({QPointF(0, 0), QPointF(10, 0), QPointF(10, -10)}, 2);
    GvCadItem* rect = GvCadItems::newItem(11, QString());
    QVERIFY(rect);
    const QList<QPointF> corners{QPointF(20, 0), QPointF(30, -10)};
    rect->SetNodes(&corners, 1);
    e.addItem(rect, true);

    QList<int> zones{10, 11};
    const QByteArray bytes = e.toByteArray(zones);
    GvByteStream counted(bytes);
    qint32 count = -1;
    counted >> count;
    QCOMPARE(count, 2);

    // Into a view with an item of its own: kept, and the read ones are not
    // undoable.
    GvCAD2d f;
    GvCadItem* own = f.AddLine(0, 50, 1, 50, Qt::white, false);
    f.fromByteArray(bytes);
    QCOMPARE(f.GvItems().size(), 3);
    QCOMPARE(nodesOf(f.GvItems(11).value(0)), corners);
    QCOMPARE(f.GvItems(10).value(0)->GetType(), 10);
    QCOMPARE(f.GvItems(10).value(0)->getUndo(), f.getUndo());
    QCOMPARE(f.toByteArray(zones), bytes);
    f.undo();
    QCOMPARE(own->scene(), nullptr);
    QCOMPARE(f.GvItems().size(), 2);

    // Item lists in their order.
    QList<GvCadItem*> list{e.GvItems(11).value(0), e.GvItems(1).value(0)};
    QList<GvCadItem*> back;
    QVERIFY(GvCAD2d::itemsFromByteArray(GvCAD2d::itemstoByteArray(list), back));
    QCOMPARE(back.size(), 2);
    QCOMPARE(back[0]->GetType(), 11);
    QCOMPARE(back[1]->GetType(), 1);
    QCOMPARE(nodesOf(back[1]), nodesOf(list[1]));
    QCOMPARE(back[0]->scene(), nullptr);
    qDeleteAll(back);
}

void TstEditorIo::itemsFromByteArray_unknownType()
{
    // Two items, the second of a type with no class: the first is kept.
    GvCadItem1_Line* line = newLine(QPointF(0, 0), QPointF(1, 1));
    QByteArray bytes = GvCAD2d::itemstoByteArray({line, line});
    const QByteArray one = GvCAD2d::itemstoByteArray({line});
    const qsizetype secondTree = one.size();
    qToBigEndian<qint32>(799, bytes.data() + secondTree);   // type id of the second tree
    QList<GvCadItem*> out;
    QVERIFY(!GvCAD2d::itemsFromByteArray(bytes, out));
    QCOMPARE(out.size(), 1);
    QCOMPARE(nodesOf(out[0]), nodesOf(line));
    qDeleteAll(out);

    // Truncated data: nothing made from the broken tree.
    out.clear();
    QVERIFY(!GvCAD2d::itemsFromByteArray(one.left(one.size() - 3), out));
    QVERIFY(out.isEmpty());

    // A paste of such a clipboard adds the whole items and says the rest
    // was lost.
    GvCAD2d e;
    QSignalSpy messages(&e, &GvCAD2dBase::sig_msg);
    GvCAD2d::clipboard = bytes;
    e.pasteItems();
    QCOMPARE(e.GvItems().size(), 1);
    QCOMPARE(messages.size(), 1);
    GvCAD2d::clipboard.clear();
    delete line;
}

// --- metafiles --------------------------------------------------------------

void TstEditorIo::exportEmf_filters_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<bool>("meshVisible");
    QTest::addColumn<bool>("deformedVisible");
    QTest::addColumn<QString>("session");
    QTest::addColumn<QStringList>("expected");

    // The scene: A shown and selected, B hidden, C shown; a line (type 1).
    const QStringList none;
    QTest::newRow("exportEmf: shown items, mesh first")
        << 0 << true << false << QString() << QStringList{"MESH", "A", "C"};
    QTest::newRow("exportEmf selected: no mesh, deformed mesh kept")
        << 1 << true << true << QString() << QStringList{"DEFORM", "A"};
    QTest::newRow("exportEmf in the stability session: no mesh")
        << 0 << true << true << QStringLiteral("稳定分析") << QStringList{"DEFORM", "A", "C"};
    QTest::newRow("exportEmf1: hidden items too, extra last")
        << 2 << true << true << QString() << QStringList{"A", "B", "C", "X"};
    QTest::newRow("exportEmf2: listed types, extras, then mesh")
        << 3 << false << false << QString() << QStringList{"A", "B", "C", "X", "MESH"};
    QTest::newRow("exportEmf_slope: own visibility not looked at")
        << 4 << true << true << QString() << QStringList{"A", "B", "C", "X"};
}

void TstEditorIo::exportEmf_filters()
{
    QFETCH(int, operation);
    QFETCH(bool, meshVisible);
    QFETCH(bool, deformedVisible);
    QFETCH(QString, session);
    QFETCH(QStringList, expected);

    MeshDocument e;
    e.meshVisible = meshVisible;
    e.deformedMeshVisible = deformedVisible;
    e.sessionName = session;
    GvCadItem* a = newText("A", QPointF(0, 0));
    GvCadItem* b = newText("B", QPointF(0, 10));
    GvCadItem* c = newText("C", QPointF(0, 20));
    for (GvCadItem* item : {a, b, c})
        e.addItem(item, true);
    GvCadItem* line = e.AddLine(0, 0, 50, 0, Qt::white, false);
    b->setVisible(false);
    a->setSelected(true);
    e.slot_selectionChanged();
    GvCadItem22_Text1p* extra = newText("X", QPointF(0, 30));

    const QString file = dir.filePath(QString("figure%1.emf").arg(QTest::currentDataTag()).replace(':', '_'));
    QString written;
    switch (operation) {
    case 0: written = e.exportEmf(file, false); break;
    case 1: written = e.exportEmf(file, true); break;
    case 2: written = e.exportEmf1(file, extra, {1}, false); break;
    case 3: written = e.exportEmf2(file, {22}, {extra}, true, false); break;
    case 4: written = e.exportEmf_slope(file, extra, {}, QString(), false); break;
    }
    QCOMPARE(written, file);
    const EmfContent emf = readEmf(file);
    QVERIFY(emf.valid);
    QStringList texts = emf.texts;
    QStringList want = expected;
    // The writer plays texts in collection order; the items come in the
    // scene's order, which is not the order they were added.
    std::sort(texts.begin(), texts.end());
    std::sort(want.begin(), want.end());
    QCOMPARE(texts, want);

    // The line is drawn where it is not excluded: compare with the same
    // figure without it.
    const EmfContent withLine = emf;
    e.removeItem(line);
    QString again;
    switch (operation) {
    case 0: again = e.exportEmf(file, false); break;
    case 1: again = e.exportEmf(file, true); break;
    case 2: again = e.exportEmf1(file, extra, {1}, false); break;
    case 3: again = e.exportEmf2(file, {22}, {extra}, true, false); break;
    case 4: again = e.exportEmf_slope(file, extra, {}, QString(), false); break;
    }
    const bool lineDrawn = operation == 0 || operation == 4;
    const EmfContent without = readEmf(file);
    if (lineDrawn)
        QVERIFY(withLine.lineTos > without.lineTos);
    else
        QCOMPARE(withLine.lineTos, without.lineTos);
    delete extra;
}

void TstEditorIo::exportEmf_clipboardAndName()
{
    GvCAD2d e;
    e.addItem(newText("A", QPointF(0, 0)), true);
    QClipboard* cb = QGuiApplication::clipboard();
    cb->clear();

    // No name: a new scratch file.
    const QString written = e.exportEmf(QString(), false);
    QVERIFY(!written.isEmpty());
    QVERIFY(QFile::exists(written));
    QVERIFY(written.endsWith(".emf"));
    QVERIFY(cb->mimeData()->hasFormat("image/x-emf"));
    QFile f(written);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(cb->mimeData()->data("image/x-emf"), f.readAll());

    // exportEmf2 leaves the clipboard alone.
    cb->clear();
    QVERIFY(!e.exportEmf2(dir.filePath("two.emf"), {22}, {}, false, false).isEmpty());
    const QMimeData* after = cb->mimeData();
    QVERIFY(!after || !after->hasFormat("image/x-emf"));
}

// --- a picture of every item class ------------------------------------------

void TstEditorIo::render_everyItemClass()
{
    // One item of every class that exists, each in its own 120 x 120 cell of
    // a grid six cells wide; its nodes on a circle of radius 30 around the
    // cell's centre.
    const double cell = 120.0;
    const int columns = 6;
    GvCAD2d e;
    QVERIFY(showEditor(e));
    QList<int> made;
    QStringList names;
    for (int type : GvCadItems::itemTypes()) {
        const int k = int(made.size());
        const QPointF centre((k % columns + 0.5) * cell, (k / columns + 0.5) * cell);
        GvCadItem* item = sampleItem(type, centre);
        if (!item)
            continue;
        e.addItem(item, true);
        made << type;
        names << QStringLiteral("%1 %2").arg(type).arg(GvCadItems::typeName(type));
    }
    qInfo().noquote() << "item classes drawn:" << names.join(", ");
    QVERIFY(made.size() >= 10);

    // The grid with a margin of one cell, at one pixel per scene unit.
    const int rows = int((made.size() + columns - 1) / columns);
    const QRectF grid(0, 0, columns * cell, rows * cell);
    const QRectF source = grid.adjusted(-cell, -cell, cell, cell);
    const QColor background(Qt::black);
    QImage image(source.size().toSize(), QImage::Format_RGB32);
    image.fill(background);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        e.getScene()->render(&p, QRectF(image.rect()), source);
    }
    QVERIFY(image.save(gvtest::picturePath(QStringLiteral("editor_item_classes.png"))));

    // Drawn pixels: some in every cell, none beyond the grid (a margin of
    // 10 units allows for labels and pen widths; sideways, a cell, as the
    // retaining wall's level marks reach that far beside its outline).
    const QRect inside =
        grid.translated(-source.topLeft()).adjusted(-cell, -10, cell, 10).toRect();
    QList<int> perCell(made.size(), 0);
    int outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == background)
                continue;
            if (!inside.contains(x, y)) {
                ++outside;
                continue;
            }
            const QPointF s = QPointF(x, y) + source.topLeft();
            const int k = int(std::floor(s.y() / cell)) * columns + int(std::floor(s.x() / cell));
            if (k >= 0 && k < perCell.size())
                ++perCell[k];
        }
    }
    QCOMPARE(outside, 0);
    QStringList empty;
    for (int k = 0; k < made.size(); ++k)
        if (perCell[k] == 0)
            empty << QString::number(made[k]);
    QVERIFY2(empty.isEmpty(), qPrintable("cells without a drawing: " + empty.join(' ')));
}

// Every snap point and grip of one item of every registered class is found
// by the snap pass at 1000 pixels per unit, where the search box is 0.02
// units wide. The pass takes its candidates from the scene's index, so each
// point must lie inside the bounds the index holds for its item.
void TstEditorIo::snapPoints_everyItemClassAtHighZoom()
{
    const double zoom = 1000.0;
    const double reach = 10.0 / zoom;   // the snap square's half side, scene units
    GvCAD2d e;
    e.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QVERIFY(showEditor(e));
    QList<GvCadItem*> items;
    for (int type : GvCadItemRegistry::types()) {
        const int k = int(items.size());
        GvCadItem* item = sampleItem(type, QPointF(200.0 * (k % 6), 200.0 * (k / 6)));
        if (!item)
            continue;
        e.addItem(item, true);
        items << item;
    }
    QVERIFY(items.size() >= 10);
    e.setTransform(QTransform::fromScale(zoom, zoom));

    // The mouse on the point, with the point in the middle of the view.
    const auto aimAt = [&e](QPointF p) {
        e.centerOn(p);
        const QPointF at(e.mapFromScene(p));
        QMouseEvent move(QEvent::MouseMove, at, e.viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(e.viewport(), &move);
    };
    const auto near = [reach](QPointF a, QPointF b) {
        return std::abs(a.x() - b.x()) < reach && std::abs(a.y() - b.y()) < reach;
    };

    QStringList missed;
    for (GvCadItem* item : std::as_const(items)) {
        const QString name = QStringLiteral("%1 %2").arg(item->GetType()).arg(item->GetTypeName());
        // Node snaps, while a line is drawn.
        e.drawLine();
        QCOMPARE(e.getCommandState(), int(GvCAD2d::CommandDraw));
        const QList<QPointF> snapNodes = *item->GetSnapNodes();
        for (int i = 0; i < snapNodes.size(); ++i) {
            aimAt(snapNodes[i]);
            if (!e.snap.snapped || e.snap.snapKind != GvCadSnap::Node || !near(e.snap.snapPoint, snapNodes[i]))
                missed << QStringLiteral("%1: snap point %2").arg(name).arg(i);
        }
        QTest::mouseClick(e.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(e.getCommandState(), 0);

        // Grips of the selected item, while idle.
        e.selection_clear();
        item->setSelected(true);
        e.slot_selectionChanged();
        const QList<QPointF> grips = *item->GetDragNodes();
        for (int i = 0; i < grips.size(); ++i) {
            aimAt(grips[i]);
            if (!e.snap.snapped || e.snap.snapKind != GvCadSnap::DragNode || e.snap.snapItem != item)
                missed << QStringLiteral("%1: grip %2").arg(name).arg(i);
        }
        e.selection_clear();
    }
    QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QStringLiteral("; "))));
}

GV_TEST_CLASS(TstEditorIo)
#include "tst_editor_io.moc"
