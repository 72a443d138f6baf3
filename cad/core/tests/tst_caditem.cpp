// The drawing-item base: record, cloning, property reactions, painting,
// label pool, transforms with undo, node splitting; the item-tree stream;
// the drawing command lines and the text dump.
#include "gvcaditem.h"
#include "gvcaditemregistry.h"
#include "gvcaditemtree.h"
#include "gvcadundo.h"
#include "gvstream.h"
#include "gvtestregistry.h"
#include "gvwmf.h"
#include "options.h"
#include "propertydata.h"

#include <QDir>
#include <QFile>
#include <QGraphicsRectItem>
#include <QtEndian>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

namespace {

// The first two ids are registered by registerTestTypes(), so clone() and the tree reader can
// build items from them. kUnknownType must stay unregistered: tests rely on the registry having no
// class for it, and look for its digits in the error text.
constexpr int kTestType = 9001;
constexpr int kTestChildType = 9002;
constexpr int kUnknownType = 777777;
// Raised by each TestItem constructor and lowered by the destructor. refusedStreams() compares it
// before and after a read to show that discarded trees are deleted.
int liveTestItems = 0;

// A small item class: a polyline through its nodes with a four-byte tail.
class TestItem : public GvCadItem
{
public:
    // The type id can be chosen because GvCadItem behaves differently by id; tests pass ids such
    // as 1, 10, 14 or 50 to meet those branches with this one class. makeProperty() is called here
    // since a virtual call made from the base constructor would not reach this override.
    explicit TestItem(int typeId = kTestType) : GvCadItem(nullptr)
    {
        ++liveTestItems;
        itemType = typeId;
        setItemName(QStringLiteral("测试"));
        minNodes = 2;
        maxNodes = 99;
        makeProperty();
    }
    ~TestItem() override { --liveTestItems; }

    // The base record comes first, so the tail is the last four bytes of every TestItem record.
    // The "class tail missing" row cuts exactly these bytes.
    void stream_save(QDataStream* s) const override
    {
        GvCadItem::stream_save(s);
        *s << tail;
    }
    // Reads in the order of stream_save(). A failure in the tail still leaves the base fields
    // changed, because they have been read by then; callers must treat the item as half filled
    // when this returns false.
    bool stream_read(QDataStream* s) override
    {
        if (!GvCadItem::stream_read(s))
            return false;
        // The value goes through a local because QDataStream sets its target to 0 when it runs out
        // of data. With the status checked first, a short record leaves `tail` as it was.
        qint32 t = 0;
        *s >> t;
        if (!GvStream::ok(*s))
            return false;
        tail = t;
        return true;
    }
    // Rebuilds the path and the edges from the nodes. Edge i joins nodes i and i + 1, so three
    // nodes give edges 0 and 1; one node gives a path with only a start point and no edge, and no
    // nodes give both empty.
    void make() override
    {
        ++makeCount;
        QPainterPath p;
        // make() runs many times on one item, and without this the edges of earlier runs would
        // pile up and the index rule would break.
        edges.clear();
        for (int i = 0; i < nodes.size(); ++i) {
            if (i == 0) {
                p.moveTo(nodes[i]);
            } else {
                p.lineTo(nodes[i]);
                edges << QLineF(nodes[i - 1], nodes[i]);
            }
        }
        // The shape is kept twice: in the `path` member and in the QGraphicsPathItem base. Both
        // must be set together, as previewLeavesNodes() expects them to be equal.
        path = p;
        setPath(p);
    }
    void drawing(QPointF&) override {}
    // Each entry starts with the value its member has at construction. The captions are keys: the
    // setters of GvCadItem and the tests find entries by them, so a changed letter here cuts the
    // link between sheet and member.
    void makeProperty() override
    {
        using P = PropertyData;
        const QString g;
        props->addProperty(QStringLiteral("颜色"), color, P::ColorProperty, true, true, g, true);
        props->addProperty(QStringLiteral("文字颜色"), textColor, P::ColorProperty, true, true, g, true);
        props->addProperty(QStringLiteral("线宽"), lineWidth, P::IntProperty, true, true, g, true);
        props->addProperty(QStringLiteral("字高"), textHeight, P::RealProperty, true, true, g, true);
        props->addProperty(QStringLiteral("透明"), transparency, P::IntProperty, true, true, g, true);
        props->addProperty(QStringLiteral("符号大小"), symbolSize, P::RealProperty, true, true, g, true);
        props->addProperty(QStringLiteral("材料名"), QString(), P::NamedColorProperty, true, true, g, true);
        props->addProperty(QStringLiteral("层名"), QStringLiteral("0"), P::LayerProperty, true, true, g, true);
        props->addProperty(QStringLiteral("名称"), QString(), P::TextProperty, true, true, g, true);
    }

    using GvCadItem::addTextItems;
    using GvCadItem::addTextItems0;
    using GvCadItem::clearTextItems;

    qint32 tail = 0;
    // Counts rebuilds. Tests note the value first and compare afterwards, so that rebuilds during
    // the setup do not matter.
    int makeCount = 0;
};

// Each of the three test classes calls this in its initTestCase(), so any of them can run without
// the others.
void registerTestTypes()
{
    GvCadItemRegistry::registerType(kTestType, [](const QString&) { return new TestItem(kTestType); });
    GvCadItemRegistry::registerType(kTestChildType,
                                    [](const QString&) { return new TestItem(kTestChildType); });
}

// An item with every record field away from its default.
void fillSample(TestItem& a)
{
    // Three nodes take 48 bytes in the record, which the offsets in truncatedRecord_data() count
    // on. The first one, (1, 2), has a simple bit pattern that recordRoundTrip() compares byte by
    // byte.
    a.nodes = {QPointF(1, 2), QPointF(-3.5, 4.25), QPointF(1e6, -1e-6)};
    a.color = QColor(10, 20, 30);
    a.textColor = QColor(40, 50, 60);
    // The alpha of 100 shows that the record keeps alpha as well as red, green and blue.
    a.spareColor = QColor(70, 80, 90, 100);
    a.lineWidth = 3;
    a.textHeight = 2.5;
    a.transparency = 7;
    a.textFollowsColor = true;
    a.symbolSize = 0.75;
    a.wmfTextShift = 1;
    a.layerTag = QStringLiteral("分区");
    // Four kinds of value (int, string, double, point) go into slots between 0, the first, and 9,
    // the last. Slot 0 must stay the int 42, since the opening bytes of the record are compared
    // with it.
    a.setXData(0, 42);
    a.setXData(3, QStringLiteral("文字"));
    a.setXData(5, 2.5);
    a.setXData(9, QPointF(1, 2));
    // The name lives in the property sheet and not in a member, so finding it again after a read
    // proves that the record carries sheet values too.
    a.GetProperty()->setPropertyValue_noSignal(QStringLiteral("名称"), QStringLiteral("坝体"));
    a.tail = 77;
}

// Offset of the node count in a record: after the ten extra-data values
// and the layer tag.
qint64 nodeCountOffset(const GvCadItem& item)
{
    // Writes the leading values again and measures them, because their size is not fixed: an int
    // variant takes 9 bytes (type 4, null flag 1, value 4), while strings grow with their text.
    // This must follow the order in which the record is written.
    QByteArray prefix;
    GvByteStream s(&prefix, QIODevice::WriteOnly);
    for (int i = 0; i < GvCadItem::xdataCount; ++i)
        s << item.getXData(i);
    s << item.layerTag;
    return prefix.size();
}

// The size of textItems is not the number of labels shown, since the pool keeps hidden labels for
// later use. Only the visible ones are counted here.
int visibleLabels(const GvCadItem& item)
{
    int n = 0;
    for (QGraphicsTextItem* label : item.textItems)
        n += label->isVisible() ? 1 : 0;
    return n;
}

// Gives top-level drawing items only, without labels or child items. Tests that expect two items
// do not rely on the order and find the other one by comparing with the pointer they hold.
QList<GvCadItem*> drawingItems(QGraphicsScene& scene)
{
    return GvCadItemTree::scene_topItems(&scene);
}

} // namespace

// QTest::addColumn() and QFETCH need the column type to be known to the meta-type system; the node
// lists of truncatedRecord_data() are such a column.
Q_DECLARE_METATYPE(QList<QPointF>)

// ======================================================================
class TstCadItem : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this slot once before the others, then the tests in the order declared. A slot
    // ending in _data is not a test of its own: it fills the table for the test of the same name,
    // which then runs once for each row.
    void initTestCase();

    void recordRoundTrip();
    void truncatedRecord_data();
    void truncatedRecord();
    void nodeCountNotTrusted_data();
    void nodeCountNotTrusted();
    void cloneEqualInNoScene();
    void cloneOfUnknownType();

    void propertyReactions_data();
    void propertyReactions();
    void colourFollowsToText();
    void materialColour_data();
    void materialColour();
    void matnameOnlyForZones();
    void settersWriteSheetSilently();

    void penWidthIndependentOfZoom_data();
    void penWidthIndependentOfZoom();
    void fillFollowsTransparency_data();
    void fillFollowsTransparency();

    void labelPoolReuse();
    void labelPoolGrowsAndPrepends();

    void scaleWithCopyAndUndo();
    void completionsThatDoNothing_data();
    void completionsThatDoNothing();
    void previewLeavesNodes();
    void moveWithoutJournal();
    void linebreakThreeNodes();
    void insertNode();

    void xdataOutOfRange();
    void exportWmfDrawsPathAndLabels_data();
    void exportWmfDrawsPathAndLabels();
};

void TstCadItem::initTestCase()
{
    options::create();
    registerTestTypes();
}

// Checks the record in three ways: a few bytes against fixed values, each field after a read, and
// the bytes of a second write. The fixed bytes matter because a reader and writer changed in the
// same wrong way would still agree with each other.
void TstCadItem::recordRoundTrip()
{
    TestItem a;
    fillSample(a);
    const QByteArray bytes = a.toByteArray();

    // The record starts with xdata[0] = int 42 as a Qt 4.8 variant:
    // type 2, not null, value.
    QCOMPARE(bytes.left(9), QByteArray::fromHex("00000002" "00" "0000002a"));
    // Node count, then the points as doubles.
    const qint64 at = nodeCountOffset(a);
    QCOMPARE(bytes.mid(at, 4), QByteArray::fromHex("00000003"));
    // The node (1, 2) as big-endian doubles: 3ff0000000000000 is 1.0 and 4000000000000000 is 2.0.
    QCOMPARE(bytes.mid(at + 4, 16), QByteArray::fromHex("3ff0000000000000" "4000000000000000"));

    TestItem b;
    QVERIFY(b.fromByteArray(bytes));
    QCOMPARE(b.nodes, a.nodes);
    QCOMPARE(b.color, a.color);
    QCOMPARE(b.textColor, a.textColor);
    QCOMPARE(b.spareColor, a.spareColor);
    QCOMPARE(b.lineWidth, 3);
    QCOMPARE(b.textHeight, 2.5);
    QCOMPARE(b.transparency, 7);
    QCOMPARE(b.textFollowsColor, true);
    QCOMPARE(b.symbolSize, 0.75);
    QCOMPARE(b.wmfTextShift, 1);
    QCOMPARE(b.layerTag, QStringLiteral("分区"));
    // Runs over all the slots, so those that fillSample() left alone must come back with their
    // defaults.
    for (int i = 0; i < GvCadItem::xdataCount; ++i)
        QCOMPARE(b.getXData(i), a.getXData(i));
    QCOMPARE(b.GetProperty()->GetValue(QStringLiteral("名称")).toString(), QStringLiteral("坝体"));
    QCOMPARE(b.tail, 77);
    // Writing the copy again also covers anything in the record that has no comparison of its own
    // above.
    QCOMPARE(b.toByteArray(), bytes);
}

// From `at` on, the record holds a four-byte count and then 16 bytes for each point. So at + 4 +
// 32 ends after two points, 8 more bytes end between x and y of the third, and 48 end right after
// the last node.
void TstCadItem::truncatedRecord_data()
{
    QTest::addColumn<int>("keep");             // bytes kept of the record
    QTest::addColumn<QList<QPointF>>("nodes"); // nodes after the read
    QTest::addColumn<bool>("colourRead");

    TestItem a;
    fillSample(a);
    const int size = int(a.toByteArray().size());
    const int at = int(nodeCountOffset(a));
    const QList<QPointF> before = {QPointF(7, 7)};
    const QList<QPointF> two = a.nodes.mid(0, 2);

    // Three bytes do not even hold the type of the first extra value, so reading fails before the
    // nodes are touched and the old node (7, 7) stays.
    QTest::newRow("inside the extra data") << 3 << before << false;
    // Here the old node is gone although no count could be read: the node list is emptied before
    // its new content is known to be good.
    QTest::newRow("inside the node count") << at + 2 << QList<QPointF>() << false;
    QTest::newRow("after two of three points") << at + 4 + 32 << two << false;
    QTest::newRow("inside the third point") << at + 4 + 40 << two << false;
    // All nodes are present but the colour is not, which shows that the colour comes after the
    // nodes in the record.
    QTest::newRow("after the nodes") << at + 4 + 48 << a.nodes << false;
    // Everything of the base class is read, colour included. Only the four bytes of TestItem are
    // missing, and that alone must make the whole read fail.
    QTest::newRow("class tail missing") << size - 4 << a.nodes << true;
}

void TstCadItem::truncatedRecord()
{
    QFETCH(int, keep);
    QFETCH(QList<QPointF>, nodes);
    QFETCH(bool, colourRead);

    TestItem a;
    fillSample(a);
    TestItem b;
    // The node and the colour start with values that fillSample() does not use, so a field the
    // read never reached can be told from one it filled.
    b.nodes = {QPointF(7, 7)};
    b.color = QColor(1, 1, 1);

    QVERIFY(!b.fromByteArray(a.toByteArray().left(keep)));
    QCOMPARE(b.nodes, nodes);
    QCOMPARE(b.color, colourRead ? a.color : QColor(1, 1, 1));
    QCOMPARE(b.tail, 0);
}

// The count comes from the data and may be anything. A negative one gives no nodes even though two
// points follow. 0x7fffffff points would take about 34 GB, so the reader must stop where the data
// end and keep the two points it found.
void TstCadItem::nodeCountNotTrusted_data()
{
    QTest::addColumn<qint32>("count");
    QTest::addColumn<int>("pointsPresent");
    QTest::addColumn<int>("nodesRead");

    QTest::newRow("negative count") << qint32(-1) << 2 << 0;
    QTest::newRow("count far beyond the data") << qint32(0x7fffffff) << 2 << 2;
}

void TstCadItem::nodeCountNotTrusted()
{
    QFETCH(qint32, count);
    QFETCH(int, pointsPresent);
    QFETCH(int, nodesRead);

    TestItem a;
    QByteArray bytes = a.toByteArray();
    const qint64 at = nodeCountOffset(a);
    // Keeps the true start of the record and replaces the count and all that follows. Nothing
    // comes after the points, so the read has to fail in both rows.
    QByteArray forged = bytes.left(at);
    {
        // Append keeps the bytes already in `forged`; the new count goes behind them.
        GvByteStream s(&forged, QIODevice::WriteOnly | QIODevice::Append);
        s << count;
        // Writes the points (0, 0) and (1, -1) as pairs of doubles, the same bytes the record uses
        // for a node.
        for (int i = 0; i < pointsPresent; ++i)
            s << double(i) << double(-i);
    }
    TestItem b;
    QVERIFY(!b.fromByteArray(forged));
    QCOMPARE(b.nodes.size(), nodesRead);
}

void TstCadItem::cloneEqualInNoScene()
{
    QGraphicsScene scene;
    GvCadUndo journal(&scene);
    auto* a = new TestItem;
    fillSample(*a);
    // Fills a->path, which the clone's own path is compared with further down.
    a->make();
    scene.addItem(a);
    a->setUndo(&journal);

    // The clone belongs to no scene, so the caller has to delete it. The original belongs to the
    // scene, which deletes it.
    std::unique_ptr<GvCadItem> c(a->clone());
    QVERIFY(c);
    QCOMPARE(c->GetType(), kTestType);
    QCOMPARE(c->toByteArray(), a->toByteArray());
    QVERIFY(!c->scene());
    // The clone shares the journal of the original even though it is not in the scene yet, so
    // later changes to it can be journaled without another setUndo().
    QCOMPARE(c->getUndo(), &journal);
    QCOMPARE(c->path, a->path); // rebuilt by make()
    QCOMPARE(scene.items().size(), 1);
}

// clone() needs a registered class for the item's type id. Without one it returns null, which
// callers have to check for.
void TstCadItem::cloneOfUnknownType()
{
    TestItem a(kUnknownType);
    QVERIFY(!a.clone());
}

// `expected` differs from `value` where the item limits its input: transparency is held to 0 to
// 10, so 15 becomes 10 and -2 becomes 0, and the symbol size does not go below 0.01. `rebuilds` is
// true for the two sizes, which change the shape, and false for colours, line width and
// transparency.
void TstCadItem::propertyReactions_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<bool>("rebuilds");

    QTest::newRow("colour") << "颜色" << QVariant(QColor(1, 2, 3)) << QVariant(QColor(1, 2, 3)) << false;
    QTest::newRow("text colour") << "文字颜色" << QVariant(QColor(4, 5, 6)) << QVariant(QColor(4, 5, 6)) << false;
    QTest::newRow("line width") << "线宽" << QVariant(4) << QVariant(4) << false;
    QTest::newRow("text height") << "字高" << QVariant(3.5) << QVariant(3.5) << true;
    QTest::newRow("transparency kept") << "透明" << QVariant(6) << QVariant(6) << false;
    QTest::newRow("transparency 15 to 10") << "透明" << QVariant(15) << QVariant(10) << false;
    QTest::newRow("transparency -2 to 0") << "透明" << QVariant(-2) << QVariant(0) << false;
    QTest::newRow("symbol size kept") << "符号大小" << QVariant(2.0) << QVariant(2.0) << true;
    QTest::newRow("symbol size 0 to 0.01") << "符号大小" << QVariant(0.0) << QVariant(0.01) << true;
    QTest::newRow("negative symbol size") << "符号大小" << QVariant(-1.0) << QVariant(0.01) << true;
}

void TstCadItem::propertyReactions()
{
    QFETCH(QString, caption);
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);
    QFETCH(bool, rebuilds);

    TestItem item;
    item.nodes = {QPointF(0, 0), QPointF(1, 1)};
    // Baseline for the rebuild check, taken after the setup so that only the property change
    // counts.
    const int makes = item.makeCount;
    item.GetProperty()->setPropertyValue(caption, value); // with the change signal

    // The last branch takes every caption not named before it as the symbol size, so a row with a
    // new caption needs a branch of its own.
    QVariant actual;
    if (caption == u"颜色")
        actual = item.color;
    else if (caption == u"文字颜色")
        actual = item.textColor;
    else if (caption == u"线宽")
        actual = item.lineWidth;
    else if (caption == u"字高")
        actual = item.textHeight;
    else if (caption == u"透明")
        actual = item.transparency;
    else
        actual = item.symbolSize;
    QCOMPARE(actual, expected);
    // Asks only whether make() ran at all; running more than once for one change would also pass.
    QCOMPARE(item.makeCount > makes, rebuilds);
}

void TstCadItem::colourFollowsToText()
{
    for (bool follows : {false, true}) {
        TestItem item;
        item.textColor = QColor(9, 9, 9);
        item.textFollowsColor = follows;
        // The labels exist before the colour changes, so the loop below shows that labels already
        // made are recoloured, and not just ones added later.
        item.addTextItems(2);
        item.GetProperty()->setPropertyValue(QStringLiteral("颜色"), QColor(200, 0, 0));
        const QColor text = follows ? QColor(200, 0, 0) : QColor(9, 9, 9);
        QCOMPARE(item.textColor, text);
        for (QGraphicsTextItem* label : item.textItems)
            QCOMPARE(label->defaultTextColor(), follows ? text : QColor(9, 9, 9));
    }
}

// The attached list holds the names in its first half and their colours in the second, in the same
// order. With four entries "砂" is at index 1, so its colour is at 1 + 2 = 3, which is c2.
void TstCadItem::materialColour_data()
{
    QTest::addColumn<QVariantList>("list");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QColor>("expected");

    const QColor c1(10, 20, 30);
    const QColor c2(40, 50, 60);
    const QVariantList four = {QStringLiteral("粘土"), QStringLiteral("砂"), c1, c2};
    QTest::newRow("second name, second colour") << four << "砂" << c2;
    QTest::newRow("first name, first colour") << four << "粘土" << c1;
    QTest::newRow("unknown name gives white") << four << "岩" << QColor(Qt::white);
    // c1.name() is the text "#0a141e". It must give white like any other unknown name, although a
    // colour that converts to this text is in the list.
    QTest::newRow("colour half is not searched") << four << c1.name() << QColor(Qt::white);
    QTest::newRow("empty list gives white") << QVariantList() << "砂" << QColor(Qt::white);
    // Three entries cannot be split into pairs: "砂" at index 1 has no colour of its own, and the
    // result is white instead of a read past the end.
    QTest::newRow("odd list: name without colour")
        << QVariantList{QStringLiteral("粘土"), QStringLiteral("砂"), c1} << "砂" << QColor(Qt::white);
}

void TstCadItem::materialColour()
{
    QFETCH(QVariantList, list);
    QFETCH(QString, chosen);
    QFETCH(QColor, expected);

    TestItem item;
    // This start colour is neither white nor in the list, so each row has to change it to pass; an
    // item that ignored the signal would fail.
    item.color = QColor(1, 2, 3);
    // The list must be attached before the name is set, because the colour is looked up in it when
    // the name changes.
    item.GetProperty()->setAttachData(QStringLiteral("材料名"), list);
    item.GetProperty()->setPropertyValue(QStringLiteral("材料名"), chosen);
    QCOMPARE(item.color, expected);
}

// setMatname() takes effect for type 10 and does nothing for type 1, where neither the colour nor
// the sheet entry may change. The list is attached in both cases, so only the type makes the
// difference.
void TstCadItem::matnameOnlyForZones()
{
    const QVariantList list = {QStringLiteral("砂"), QColor(40, 50, 60)};
    for (int type : {1, 10}) {
        TestItem item(type);
        item.color = QColor(1, 2, 3);
        item.GetProperty()->setAttachData(QStringLiteral("材料名"), list);
        item.setMatname(QStringLiteral("砂"));
        const bool zone = type == 10;
        QCOMPARE(item.color, zone ? QColor(40, 50, 60) : QColor(1, 2, 3));
        QCOMPARE(item.GetProperty()->GetValue(QStringLiteral("材料名")).toString(),
                 zone ? QStringLiteral("砂") : QString());
    }
}

void TstCadItem::settersWriteSheetSilently()
{
    TestItem item;
    PropertyData* sheet = item.GetProperty();
    // The spy counts change signals of the sheet. None may come from the setters, since such a
    // signal would start the item's reactions to an edit, a rebuild among them.
    QSignalSpy spy(sheet, &PropertyData::PropertyChanged);
    const int makes = item.makeCount;

    item.SetColor(QColor(5, 6, 7));
    item.setTextColor(QColor(8, 9, 10));
    item.setLinewidth(4);
    // The overloads differ: an int argument only stores the height, while a double such as 2.25
    // further down also rebuilds. Writing 3.0 here would break the makeCount check.
    item.setTextHeight(3); // the int form: no rebuild
    item.setLayername(QStringLiteral("图层1"));
    item.setNameInProperty(QStringLiteral("坝体"));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(item.makeCount, makes);
    QCOMPARE(sheet->GetValue(QStringLiteral("颜色")).value<QColor>(), QColor(5, 6, 7));
    QCOMPARE(sheet->GetValue(QStringLiteral("文字颜色")).value<QColor>(), QColor(8, 9, 10));
    QCOMPARE(sheet->GetValue(QStringLiteral("线宽")).toInt(), 4);
    QCOMPARE(sheet->GetValue(QStringLiteral("字高")).toDouble(), 3.0);
    QCOMPARE(item.getLayername(), QStringLiteral("图层1"));
    QCOMPARE(item.GetNameInProperty(), QStringLiteral("坝体"));

    // Multiplies the present height: 3 * 1.5 = 4.5, written to both the member and the sheet.
    item.setTextHeight_scale(1.5);
    QCOMPARE(item.getTextHeight(), 4.5);
    QCOMPARE(sheet->GetValue(QStringLiteral("字高")).toDouble(), 4.5);

    // The double form rebuilds when the sheet has a text height.
    item.setTextHeight(2.25);
    QCOMPARE(item.getTextHeight(), 2.25);
    QCOMPARE(item.makeCount, makes + 1);

    // Without the entries: the double form only sets the member, the
    // names read "0".
    sheet->clear();
    // With no entry for the text height in the sheet the double form skips the rebuild, so the
    // count stays at makes + 1.
    item.setTextHeight(6.0);
    QCOMPARE(item.getTextHeight(), 6.0);
    QCOMPARE(item.makeCount, makes + 1);
    QCOMPARE(item.getLayername(), QStringLiteral("0"));
    QCOMPARE(item.GetNameInProperty(), QStringLiteral("0"));
}

void TstCadItem::penWidthIndependentOfZoom_data()
{
    QTest::addColumn<int>("zoom");
    // The line lies at y = 20.5: at odd zooms its centre falls between two
    // pixel rows, so a 3-pixel pen covers exactly three rows.
    QTest::newRow("1:1") << 1;
    QTest::newRow("3:1") << 3;
    QTest::newRow("5:1") << 5;
}

// The pen must stay 3 pixels wide at any scale. At 5:1 the line's centre is at 20.5 * 5 = 102.5,
// so the pen covers 101 to 104, which is rows 101, 102 and 103. A pen that grew with the zoom
// would give 15 dark rows.
void TstCadItem::penWidthIndependentOfZoom()
{
    QFETCH(int, zoom);

    TestItem item;
    item.color = Qt::black;
    item.lineWidth = 3;
    // At transparency 0 the fill is invisible, so only the pen can darken pixels.
    item.transparency = 0;
    item.nodes = {QPointF(5, 20.5), QPointF(55, 20.5)};
    item.make();

    QImage image(60 * zoom, 40 * zoom, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.scale(zoom, zoom);
        item.paint(&painter, nullptr, nullptr);
    }
    int dark = 0;
    // Looks down one column in the middle of the line, which runs from x = 5 to 55, so the line
    // ends have no effect. Anything darker than mid grey counts as drawn.
    for (int y = 0; y < image.height(); ++y)
        dark += qGray(image.pixel(30 * zoom, y)) < 128 ? 1 : 0;
    QCOMPARE(dark, 3);
}

// The number works against its name: 0 means nothing of the fill is seen, and 10 means it covers
// what lies below.
void TstCadItem::fillFollowsTransparency_data()
{
    QTest::addColumn<int>("transparency");
    QTest::addColumn<QColor>("inside");
    QTest::newRow("0 is invisible") << 0 << QColor(Qt::white);
    QTest::newRow("10 is opaque") << 10 << QColor(Qt::red);
}

void TstCadItem::fillFollowsTransparency()
{
    QFETCH(int, transparency);
    QFETCH(QColor, inside);

    TestItem item;
    item.color = Qt::red;
    item.lineWidth = 1;
    item.transparency = transparency;
    // Repeating the first node closes the square. The pixel tested, (10, 10), is 8 units from
    // every side, so the one-pixel outline cannot reach it.
    item.nodes = {QPointF(2, 2), QPointF(18, 2), QPointF(18, 18), QPointF(2, 18), QPointF(2, 2)};
    item.make();
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        item.paint(&painter, nullptr, nullptr);
    }
    QCOMPARE(QColor(image.pixel(10, 10)), inside);
}

// clearTextItems() deletes nothing: it hides the labels and sets their text to one space.
// addTextItems() then shows hidden labels again before it makes new ones.
void TstCadItem::labelPoolReuse()
{
    TestItem item;
    item.nodes = {QPointF(5, 5), QPointF(9, 9)};
    item.addTextItems(3);
    QCOMPARE(item.textItems.size(), 3);
    QCOMPARE(visibleLabels(item), 3);

    item.clearTextItems();
    QCOMPARE(visibleLabels(item), 0);
    for (QGraphicsTextItem* label : item.textItems)
        QCOMPARE(label->toPlainText(), QStringLiteral(" "));

    // Labels are added one by one to check the list order. A revived label has to end up last,
    // because a caller takes textItems.last() as the label it has just added.
    item.addTextItems(1);
    QGraphicsTextItem* first = item.textItems.last();
    QVERIFY(first->isVisible());
    item.addTextItems(1);
    QGraphicsTextItem* second = item.textItems.last();
    QVERIFY(second != first);
    QVERIFY(second->isVisible());
    QVERIFY(first->isVisible());
    QCOMPARE(visibleLabels(item), 2);
    QCOMPARE(item.textItems.size(), 3); // reused, none made
}

void TstCadItem::labelPoolGrowsAndPrepends()
{
    TestItem item;
    item.nodes = {QPointF(5, 5)};
    item.textColor = QColor(1, 2, 3);
    item.addTextItems(1);
    item.clearTextItems();

    // One hidden label is revived, one is made and ends the list.
    QGraphicsTextItem* old = item.textItems.first();
    item.addTextItems(2);
    QCOMPARE(item.textItems.size(), 2);
    QCOMPARE(visibleLabels(item), 2);
    QVERIFY(item.textItems.last() != old);
    // New labels are children of the item, so they move with it and are deleted with it.
    QCOMPARE(item.textItems.last()->parentItem(), &item);

    // addTextItems0() puts its labels at the front. The list was {old, newer}; with two more in
    // front, `old` moves from index 0 to index 2. Indices taken before such a call are no longer
    // valid.
    item.addTextItems0(2);
    QCOMPARE(item.textItems.size(), 4);
    QCOMPARE(item.textItems.at(2), old);
    // A new label takes the item's text colour when it is made.
    QCOMPARE(item.textItems.first()->defaultTextColor(), QColor(1, 2, 3));
    QCOMPARE(item.textItems.first()->parentItem(), &item);
}

void TstCadItem::scaleWithCopyAndUndo()
{
    QGraphicsScene scene;
    GvCadUndo journal(&scene);
    auto* a = new TestItem;
    a->nodes = {QPointF(1, 1), QPointF(3, 2)};
    a->setTextHeight(2.0);
    scene.addItem(a);
    a->setUndo(&journal);

    // Opens the undo step first. The single undo() below then takes back both the scaling and the
    // copy.
    journal.addStep();
    // Each node moves to base + 2 * (node - base): (3, 2) about (1, 0) gives (1 + 4, 0 + 4) = (5,
    // 4). The last argument asks for a copy, which stays behind with the old state while the item
    // itself is scaled.
    a->scaleComplete(QPointF(1, 0), 2.0, true);

    // The item: nodes doubled about (1, 0), text height doubled.
    QCOMPARE(a->nodes, (QList<QPointF>{QPointF(1, 2), QPointF(5, 4)}));
    QCOMPARE(a->getTextHeight(), 4.0);
    QCOMPARE(a->GetProperty()->GetValue(QStringLiteral("字高")).toDouble(), 4.0);
    // The copy keeps the old nodes and text height.
    const QList<GvCadItem*> items = drawingItems(scene);
    QCOMPARE(items.size(), 2);
    GvCadItem* copy = items.first() == a ? items.last() : items.first();
    QCOMPARE(copy->nodes, (QList<QPointF>{QPointF(1, 1), QPointF(3, 2)}));
    QCOMPARE(copy->getTextHeight(), 2.0);
    QCOMPARE(copy->getUndo(), &journal);

    journal.undo();
    QCOMPARE(a->getTextHeight(), 2.0);
    // The sheet has to follow the undo as well, or it would go on showing the scaled height 4.
    QCOMPARE(a->GetProperty()->GetValue(QStringLiteral("字高")).toDouble(), 2.0);
    QCOMPARE(a->nodes, (QList<QPointF>{QPointF(1, 1), QPointF(3, 2)}));
    QCOMPARE(drawingItems(scene), QList<GvCadItem*>{a});
}

// Each row is a completed edit that must change nothing: a shift of zero, a mirror axis only
// 0.0005 long, a factor of 1, and type 50, which takes neither mirroring nor rotation.
void TstCadItem::completionsThatDoNothing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("op");
    QTest::newRow("move by (0, 0)") << kTestType << "move0";
    QTest::newRow("mirror on a short axis") << kTestType << "mirrorShort";
    QTest::newRow("scale by 1") << kTestType << "scale1";
    QTest::newRow("mirror a retaining wall") << 50 << "mirror";
    QTest::newRow("rotate a retaining wall") << 50 << "rotate";
}

void TstCadItem::completionsThatDoNothing()
{
    QFETCH(int, type);
    QFETCH(QString, op);

    QGraphicsScene scene;
    GvCadUndo journal(&scene);
    auto* a = new TestItem(type);
    a->nodes = {QPointF(1, 1), QPointF(3, 2)};
    scene.addItem(a);
    a->setUndo(&journal);
    // Set by hand to stand for a preview in progress. The completion has to end it even when it
    // turns the edit down, or the item would stay in preview.
    a->previewing = true;

    if (op == QLatin1String("move0"))
        a->moveComplete(0, 0, 1);
    else if (op == QLatin1String("mirrorShort"))
        a->mirroriComplete(QPointF(0, 0), QPointF(0.0005, 0), true);
    else if (op == QLatin1String("scale1"))
        a->scaleComplete(QPointF(0, 0), 1.0, true);
    else if (op == QLatin1String("mirror"))
        a->mirroriComplete(QPointF(0, 0), QPointF(0, 10), true);
    else
        a->rotateComplete(QPointF(0, 0), 90, true);

    QVERIFY(!a->previewing);
    // No journal entry may be left, since otherwise the user would have an undo step that does
    // nothing. A copy was asked for in every row, so the scene count below also shows that none
    // was made.
    QCOMPARE(journal.count(), 0);
    QCOMPARE(a->nodes, (QList<QPointF>{QPointF(1, 1), QPointF(3, 2)}));
    QCOMPARE(scene.items().size(), 1);
}

void TstCadItem::previewLeavesNodes()
{
    TestItem a;
    a.nodes = {QPointF(1, 0), QPointF(2, 0)};
    a.make();
    // A preview fills only previewPath. The nodes, the `path` member and the path in the base
    // class must wait for the completion, so that modifyAbort() has nothing to put back.
    a.rotating(QPointF(0, 0), 90);
    QVERIFY(a.previewing);
    QCOMPARE(a.nodes, (QList<QPointF>{QPointF(1, 0), QPointF(2, 0)}));
    QVERIFY(a.previewPath != a.path);
    // The qualified name is needed because the `path` member hides QGraphicsPathItem::path().
    QCOMPARE(a.QGraphicsPathItem::path(), a.path);

    // Each preview starts from the nodes and not from the preview before it: (1, 0) moved by (1,
    // 2) gives (2, 2). Starting from the node already turned by 90 degrees would give x = 1.
    a.moving(1, 2);
    QCOMPARE(a.previewPath.elementAt(0).x, 2.0);
    QCOMPARE(a.previewPath.elementAt(0).y, 2.0);
    a.modifyAbort();
    QVERIFY(!a.previewing);
}

void TstCadItem::moveWithoutJournal()
{
    // Journaling needs a journal; without one the move still happens.
    QGraphicsScene scene;
    auto* a = new TestItem;
    a->nodes = {QPointF(1, 1)};
    scene.addItem(a);
    // The last argument asks for a copy to stay behind, which is why the scene holds two items
    // afterwards.
    a->moveComplete(2, 3, 1);
    QCOMPARE(a->nodes, QList<QPointF>{QPointF(3, 4)});
    QCOMPARE(drawingItems(scene).size(), 2);
}

void TstCadItem::linebreakThreeNodes()
{
    QGraphicsScene scene;
    GvCadUndo journal(&scene);
    auto* a = new TestItem;
    // A value of the derived class, to show that the split-off item takes over more than the base
    // fields.
    a->tail = 5;
    a->nodes = {QPointF(0, 0), QPointF(10, 0), QPointF(10, 10)};
    a->make();
    scene.addItem(a);
    a->setUndo(&journal);

    // Edge 1 runs from (10, 0) to (10, 10). The item keeps the nodes up to the start of that edge
    // and ends at the break point; a new item starts there and takes the remaining nodes. The
    // break point is thus in both.
    a->linebreak(1, QPointF(10, 5));
    QCOMPARE(a->nodes, (QList<QPointF>{QPointF(0, 0), QPointF(10, 0), QPointF(10, 5)}));
    const QList<GvCadItem*> items = drawingItems(scene);
    QCOMPARE(items.size(), 2);
    auto* rest = static_cast<TestItem*>(items.first() == a ? items.last() : items.first());
    QCOMPARE(rest->nodes, (QList<QPointF>{QPointF(10, 5), QPointF(10, 10)}));
    QCOMPARE(rest->GetType(), kTestType);
    QCOMPARE(rest->tail, 5);
    QCOMPARE(rest->getUndo(), &journal);
    // A split leaves two entries, first the changed item and then the added one. One undo() has to
    // reverse both, or half the line would be lost or doubled.
    QCOMPARE(journal.count(), 2);
    QCOMPARE(journal.kindAt(0), GvCadUndo::Kind::Modified);
    QCOMPARE(journal.kindAt(1), GvCadUndo::Kind::Added);

    journal.undo();
    QCOMPARE(a->nodes, (QList<QPointF>{QPointF(0, 0), QPointF(10, 0), QPointF(10, 10)}));
    QCOMPARE(drawingItems(scene), QList<GvCadItem*>{a});

    // An edge index outside the nodes does nothing.
    a->linebreak(7, QPointF(1, 1));
    a->linebreak(-1, QPointF(1, 1));
    QCOMPARE(a->nodes.size(), 3);
}

void TstCadItem::insertNode()
{
    QGraphicsScene scene;
    GvCadUndo journal(&scene);
    auto* a = new TestItem;
    a->nodes = {QPointF(0, 0), QPointF(10, 0)};
    scene.addItem(a);
    a->setUndo(&journal);

    a->insertNode(0, QPointF(10, 0)); // already a node
    a->insertNode(5, QPointF(3, 3));  // no such edge
    // Calls that are turned down must not open an undo step.
    QCOMPARE(journal.stepCounter(), 0);
    QCOMPARE(a->nodes.size(), 2);

    // The new node goes between the two ends of edge 0. No addStep() is needed before it: the step
    // counter shows that insertNode() opens its own step.
    a->insertNode(0, QPointF(5, 0));
    QCOMPARE(a->nodes, (QList<QPointF>{QPointF(0, 0), QPointF(5, 0), QPointF(10, 0)}));
    QCOMPARE(journal.stepCounter(), 1);
    QCOMPARE(journal.kindAt(0), GvCadUndo::Kind::Modified);
}

// Valid slots are 0 to 9, each starting as the int 0. Writing outside them is ignored and reading
// outside them gives an invalid QVariant, so a caller can tell a bad index from an unset slot.
void TstCadItem::xdataOutOfRange()
{
    TestItem a;
    a.setXData(10, 5);
    a.setXData(-1, 5);
    for (int i = 0; i < GvCadItem::xdataCount; ++i)
        QCOMPARE(a.getXData(i), QVariant(int(0)));
    QVERIFY(!a.getXData(10).isValid());
    QVERIFY(!a.getXData(-1).isValid());
    a.setXData(9, QStringLiteral("x"));
    QCOMPARE(a.getXData(9).toString(), QStringLiteral("x"));
}

namespace {

// Record types of an enhanced metafile, in file order.
QList<quint32> emfRecordTypes(const QByteArray& file)
{
    // Each record begins with its type and its size, both 32-bit little-endian, and the size
    // includes these eight bytes. Adding it to the offset leads to the next record.
    QList<quint32> types;
    qint64 at = 0;
    // Makes sure that a whole header is left before it is read. The offset is 64-bit, so a huge
    // size cannot wrap it round; it just ends the loop.
    while (at + 8 <= file.size()) {
        const auto* p = reinterpret_cast<const uchar*>(file.constData() + at);
        const quint32 type = qFromLittleEndian<quint32>(p);
        const quint32 size = qFromLittleEndian<quint32>(p + 4);
        types << type;
        // A size below the header's own is damage, and a size of 0 would keep the loop on the same
        // record for good.
        if (size < 8)
            break;
        at += size;
    }
    return types;
}

// Gives the text as raw UTF-16 without the closing zero, in the byte order of the machine. The
// metafile stores its text little-endian, so searching for these bytes works on little-endian
// machines.
QByteArray utf16(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

} // namespace

void TstCadItem::exportWmfDrawsPathAndLabels_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<quint32>("brushRecord");
    // Fill mode 3 is a dot pattern, 8 (rulers) a hatch.
    QTest::newRow("dotted fill") << kTestType << quint32(94);   // EMR_CREATEDIBPATTERNBRUSHPT
    QTest::newRow("ruler hatch") << 14 << quint32(39);          // EMR_CREATEBRUSHINDIRECT
}

void TstCadItem::exportWmfDrawsPathAndLabels()
{
    QFETCH(int, type);
    QFETCH(quint32, brushRecord);

    TestItem a(type);
    a.color = QColor(200, 10, 10);
    a.nodes = {QPointF(0, 0), QPointF(50, 0), QPointF(50, 50), QPointF(0, 50), QPointF(0, 0)};
    a.make();
    a.addTextItems(3);
    // The three labels are one shown, one hidden and one visible but blank. The two words are
    // unusual enough to be searched for in the raw bytes of the file.
    a.textItems[0]->setPlainText(QStringLiteral("abcq"));
    a.textItems[1]->setPlainText(QStringLiteral("hiddenq"));
    a.textItems[1]->hide();
    a.textItems[2]->setPlainText(QStringLiteral("  "));

    GvWmf wmf;
    a.exportWmf(&wmf);
    const QString file = QDir(qEnvironmentVariable("TERRAVEX_TEMP_DIR")).filePath(QStringLiteral("item.emf"));
    QVERIFY(wmf.draw(file, false));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();

    const QList<quint32> types = emfRecordTypes(bytes);
    QVERIFY(types.contains(brushRecord));
    QCOMPARE(types.count(84), 1); // EMR_EXTTEXTOUTW: the one visible, non-blank label
    QVERIFY(bytes.contains(utf16(QStringLiteral("abcq"))));
    QVERIFY(!bytes.contains(utf16(QStringLiteral("hiddenq"))));
}

// ======================================================================
class TstCadItemTree : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void preOrderBytes();
    void sceneRoundTrip();
    void emptyScene();
    void saveTypesTopLevelOnly();
    void zeroTreeIsAnItem();
    void refusedStreams_data();
    void refusedStreams();
};

namespace {

// Writes the fields of a tree one by one.
struct TreeBytes
{
    // Builds the expected stream by hand, apart from the code under test. A tree is its type id,
    // its record, the number of children and then the child trees; a scene is the number of
    // top-level trees followed by the trees.
    QByteArray bytes;
    // `bytes` must be declared before `s`, since members are set up in the order declared and the
    // stream takes its address.
    GvByteStream s{&bytes, QIODevice::WriteOnly};
    // Serves for type ids and for counts, as both are plain 32-bit numbers in the stream. It
    // returns the object so that calls can be chained.
    TreeBytes& id(qint32 v)
    {
        s << v;
        return *this;
    }
    TreeBytes& record(const GvCadItem& item)
    {
        const QByteArray r = item.toByteArray();
        // Written raw because streaming a QByteArray with << would put its length in front, which
        // the tree format does not have.
        s.writeRawData(r.constData(), int(r.size()));
        return *this;
    }
    TreeBytes& zeros(int n)
    {
        s.writeRawData(QByteArray(n, '\0').constData(), n);
        return *this;
    }
};

} // namespace

void TstCadItemTree::initTestCase()
{
    options::create();
    registerTestTypes();
}

void TstCadItemTree::preOrderBytes()
{
    // P has children C1 (with child G) and C2, and a plain text label.
    auto* p = new TestItem(kTestType);
    auto* c1 = new TestItem(kTestChildType);
    auto* c2 = new TestItem(kTestType);
    auto* g = new TestItem(kTestType);
    // The different tails identify the items after reading, when the old pointers are of no use.
    p->tail = 1;
    c1->tail = 2;
    c2->tail = 3;
    g->tail = 4;
    p->nodes = {QPointF(1, 1)};
    // A label is a child item of the scene graph too, but not a drawing item. The stream must not
    // count it, which is why the expected child count of P is 2.
    p->addTextItems(1);
    c1->setChild(g);
    p->setChild(c1);
    p->setChild(c2);
    // Deleting P also deletes its children, so one owner is enough for the whole tree.
    std::unique_ptr<GvCadItem> own(p);

    // Each item is followed by its whole subtree before the next sibling: P, C1, G, C2.
    TreeBytes e;
    e.id(kTestType).record(*p).id(2);
    e.id(kTestChildType).record(*c1).id(1);
    e.id(kTestType).record(*g).id(0);
    e.id(kTestType).record(*c2).id(0);

    QByteArray written;
    {
        GvByteStream s(&written, QIODevice::WriteOnly);
        GvCadItemTree::item_streamSave(p, &s);
    }
    QCOMPARE(written, e.bytes);

    GvByteStream r(written);
    std::unique_ptr<GvCadItem> back(GvCadItemTree::item_streamRead(&r));
    QVERIFY(back);
    // The reader must use up exactly the bytes of its tree, because in a scene the next tree
    // follows without any separator.
    QVERIFY(r.atEnd());
    const QList<GvCadItem*> kids = GvCadItemTree::item_childItems(back.get());
    QCOMPARE(kids.size(), 2);
    QCOMPARE(static_cast<TestItem*>(kids[0])->tail, 2);
    QCOMPARE(static_cast<TestItem*>(kids[1])->tail, 3);
    const QList<GvCadItem*> grand = GvCadItemTree::item_childItems(kids[0]);
    QCOMPARE(grand.size(), 1);
    QCOMPARE(static_cast<TestItem*>(grand[0])->tail, 4);

    QByteArray again;
    {
        GvByteStream s(&again, QIODevice::WriteOnly);
        GvCadItemTree::item_streamSave(back.get(), &s);
    }
    QCOMPARE(again, written);
}

void TstCadItemTree::sceneRoundTrip()
{
    QGraphicsScene scene;
    auto* p = new TestItem;
    p->setChild(new TestItem(kTestChildType));
    scene.addItem(p);
    scene.addItem(new TestItem(kTestChildType));
    // A drawing item under a plain graphics item is not a top-level item.
    auto* plain = scene.addRect(0, 0, 1, 1);
    (new TestItem)->setParentItem(plain);

    const QList<GvCadItem*> tops = GvCadItemTree::scene_topItems(&scene);
    QCOMPARE(tops.size(), 2);

    QByteArray bytes;
    {
        GvByteStream s(&bytes, QIODevice::WriteOnly);
        GvCadItemTree::scene_streamSave(&scene, &s);
    }
    // The expected bytes are the count 2 and then the trees in the order in which scene_topItems()
    // gives them.
    TreeBytes e;
    e.id(2);
    for (GvCadItem* top : tops) {
        QByteArray tree;
        GvByteStream s(&tree, QIODevice::WriteOnly);
        GvCadItemTree::item_streamSave(top, &s);
        e.s.writeRawData(tree.constData(), int(tree.size()));
    }
    QCOMPARE(bytes, e.bytes);

    QGraphicsScene other;
    GvByteStream r(bytes);
    QString error;
    QVERIFY(GvCadItemTree::scene_streamRead(&other, &r, &error));
    QVERIFY(error.isEmpty());
    QVERIFY(r.atEnd());
    const QList<GvCadItem*> read = GvCadItemTree::scene_topItems(&other);
    QCOMPARE(read.size(), 2);
    // Trees are written topmost first and added in that order, so the
    // stacking of equal items turns over; compare them as a set.
    QSet<int> kinds;
    // Packs type and number of children into one number: the parent gives 9001 * 10 + 1 = 90011
    // and the childless item 9002 * 10 = 90020. This shows that the child came back under the
    // right parent.
    for (GvCadItem* item : read)
        kinds << item->GetType() * 10 + int(GvCadItemTree::item_childItems(item).size());
    QCOMPARE(kinds, (QSet<int>{kTestType * 10 + 1, kTestChildType * 10}));

    // One top-level tree writes back to the same bytes.
    QGraphicsScene single;
    single.addItem(new TestItem);
    QByteArray once, twice;
    {
        GvByteStream s(&once, QIODevice::WriteOnly);
        GvCadItemTree::scene_streamSave(&single, &s);
    }
    QGraphicsScene copy;
    GvByteStream r2(once);
    QVERIFY(GvCadItemTree::scene_streamRead(&copy, &r2));
    {
        GvByteStream s(&twice, QIODevice::WriteOnly);
        GvCadItemTree::scene_streamSave(&copy, &s);
    }
    QCOMPARE(twice, once);
}

void TstCadItemTree::emptyScene()
{
    QGraphicsScene scene;
    QByteArray bytes;
    {
        GvByteStream s(&bytes, QIODevice::WriteOnly);
        GvCadItemTree::scene_streamSave(&scene, &s);
    }
    // An empty scene is still four bytes, the 32-bit count 0, and reading it back succeeds without
    // adding anything.
    QCOMPARE(bytes, QByteArray(4, '\0'));
    GvByteStream r(bytes);
    QVERIFY(GvCadItemTree::scene_streamRead(&scene, &r));
    QVERIFY(scene.items().isEmpty());
}

// The type filter looks only at top-level items. A child of a listed type is not written when its
// parent is not listed, and a listed parent is written with its whole tree whatever the types
// below it.
void TstCadItemTree::saveTypesTopLevelOnly()
{
    QGraphicsScene scene;
    auto* p = new TestItem(kTestType);
    p->setChild(new TestItem(kTestChildType));
    scene.addItem(p);

    QByteArray childOnly;
    {
        GvByteStream s(&childOnly, QIODevice::WriteOnly);
        GvCadItemTree::scene_streamSaveTypes(&scene, &s, {kTestChildType});
    }
    QCOMPARE(childOnly, QByteArray(4, '\0'));

    QByteArray parent, all;
    {
        GvByteStream s(&parent, QIODevice::WriteOnly);
        GvCadItemTree::scene_streamSaveTypes(&scene, &s, {kTestType});
        GvByteStream t(&all, QIODevice::WriteOnly);
        GvCadItemTree::scene_streamSave(&scene, &t);
    }
    // The parent's type is the only one listed, yet the bytes equal those of a full save, so the
    // child of the other type went along.
    QCOMPARE(parent, all);
}

void TstCadItemTree::zeroTreeIsAnItem()
{
    // Zeros read as a whole tree of type 0: only counts bounded by the data
    // and the stream's status keep garbage from turning into items.
    auto previous = GvCadItemRegistry::registerType(0, [](const QString&) { return new TestItem(0); });
    // Far more zeros than one tree needs. The reader takes a single tree and leaves the rest, and
    // the position check confirms that a tree never takes less than minTreeBytes.
    const QByteArray zeros(4096, '\0');
    GvByteStream r(zeros);
    std::unique_ptr<GvCadItem> item(GvCadItemTree::item_streamRead(&r));
    QVERIFY(item);
    QCOMPARE(item->GetType(), 0);
    QVERIFY(r.device()->pos() >= GvCadItemTree::minTreeBytes);
    GvCadItemRegistry::registerType(0, previous);
}

// Damaged scene runs: the intact trees before the damage are kept, nothing
// of the damaged tree survives, and the stream is not read further.
void TstCadItemTree::refusedStreams_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("errorHas");
    QTest::addColumn<int>("stopAt"); // where reading stopped; -1 not checked
    QTest::addColumn<int>("kept");   // top-level trees added; -1: at most one per minTreeBytes

    TestItem sample;
    sample.nodes = {QPointF(1, 2), QPointF(3, 4)};
    TreeBytes good;
    // One tree in the run: the count 1, the type id, the record and no children. The last four
    // bytes are therefore the child count, which the next rows cut off.
    good.id(1).id(kTestType).record(sample).id(0);

    QTest::newRow("empty stream") << QByteArray() << false << "" << -1 << 0;
    // The first four zeros are read as a count of 0, so the run is complete and the rest of the
    // megabyte is not looked at.
    QTest::newRow("zero-filled stream is an empty run") << QByteArray(1 << 20, '\0') << true << "" << -1 << 0;
    QTest::newRow("whole tree") << good.bytes << true << "" << -1 << 1;
    // Cutting 30 bytes takes away the child count and the last 26 bytes of the record.
    QTest::newRow("tree cut short") << good.bytes.left(good.bytes.size() - 30) << false << "" << -1 << 0;
    QTest::newRow("child count missing") << good.bytes.left(good.bytes.size() - 4) << false << "" << -1 << 0;
    // Reading stops at 4, right behind the count: a negative count is refused before any tree is
    // tried.
    QTest::newRow("negative count") << TreeBytes().id(-1).bytes << false << "" << 4 << 0;
    // Three trees are promised and one is there. The run fails, but the tree already read stays in
    // the scene.
    QTest::newRow("count beyond the trees")
        << TreeBytes().id(3).id(kTestType).record(sample).id(0).bytes << false << "" << -1 << 1;
    // A negative child count ends that level: the item has no children.
    QTest::newRow("negative child count")
        << TreeBytes().id(1).id(kTestType).record(sample).id(-5).bytes << true << "" << -1 << 1;
    // The zeros after the count read as children of type 0 until the data end. The parent is then
    // dropped together with the children it already had, so nothing is kept.
    QTest::newRow("child count far beyond the data")
        << TreeBytes().id(1).id(kTestType).record(sample).id(1000000).zeros(4096).bytes << false << ""
        << -1 << 0;
    // Stops at 8, behind the count and the type id. The size of an unknown record cannot be known,
    // so there is no way to skip it and go on.
    QTest::newRow("unknown type id")
        << TreeBytes().id(1).id(kUnknownType).record(sample).id(0).bytes << false << "777777" << 8 << 0;
    QTest::newRow("unknown type after a good tree")
        << TreeBytes().id(2).id(kTestType).record(sample).id(0).id(kUnknownType).record(sample).id(0).bytes
        << false << "777777" << -1 << 1;
    // Type 0 is a real item class: zeros after a count read as items of it
    // until the data end, each taking at least minTreeBytes.
    QTest::newRow("count then zeros") << TreeBytes().id(1000).zeros(1000 * 64 - 1).bytes << false << "" << -1
                                      << -1;

    TreeBytes deep;
    deep.id(1);
    // Writes maxDepth + 2 trees, each inside the one before; all but the last have one child. If
    // maxDepth were 2, i would run from 0 to 3 with the child counts 1, 1, 1, 0.
    for (int i = 0; i <= GvCadItemTree::maxDepth + 1; ++i)
        deep.id(kTestType).record(sample).id(i <= GvCadItemTree::maxDepth ? 1 : 0);
    QTest::newRow("nesting too deep") << deep.bytes << false << "" << -1 << 0;
}

void TstCadItemTree::refusedStreams()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QFETCH(QString, errorHas);
    QFETCH(int, stopAt);
    QFETCH(int, kept);

    // Zeros must meet a real class with type id 0.
    auto previous = GvCadItemRegistry::registerType(0, [](const QString&) { return new TestItem(0); });
    // QCOMPARE and QVERIFY leave the function when they fail. The guard puts the earlier factory
    // back on those ways out too, so a failed row does not disturb later tests.
    const auto restore = qScopeGuard([&] { GvCadItemRegistry::registerType(0, previous); });
    // Taken before the inner block, whose end destroys the scene and the trees kept in it. Any
    // item still alive after that was lost by the reader.
    const int live = liveTestItems;
    {
        QGraphicsScene scene;
        GvByteStream r(bytes);
        QString error;
        // Starts at -1, which no list size can equal, so a reader that never sets the number is
        // noticed.
        int read = -1;
        QCOMPARE(GvCadItemTree::scene_streamRead(&scene, &r, &error, &read), ok);
        const QList<GvCadItem*> tops = GvCadItemTree::scene_topItems(&scene);
        QCOMPARE(int(tops.size()), read);
        if (kept >= 0)
            QCOMPARE(read, kept);
        else
            QVERIFY(read * GvCadItemTree::minTreeBytes <= bytes.size());
        if (ok) {
            QVERIFY(error.isEmpty());
            QVERIFY(GvStream::ok(r));
        } else {
            QVERIFY(!error.isEmpty());
            QVERIFY(error.contains(errorHas));
            // A refused run also leaves the stream itself in a failed state, even when the bytes
            // were readable, as with a negative count. Code that goes on reading from it can see
            // this.
            QVERIFY(!GvStream::ok(r));
        }
        if (stopAt >= 0)
            QCOMPARE(r.device()->pos(), qint64(stopAt));
    }
    QCOMPARE(liveTestItems, live); // nothing leaked
}

// ======================================================================
class TstCadCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pline2d();
    void pathLines();
    void textLine_data();
    void textLine();
    void textLinePlacement();
    void itemCommands();
    void dump();
    void type2name_data();
    void type2name();
};

void TstCadCommands::initTestCase()
{
    options::create();
    registerTestTypes();
}

// The fields are red, green, blue, line width and then x and y of each point. The y axis is turned
// round for the command, so (0, 1) becomes 0,-1 and (1.5, -2) becomes 1.5,2. Simply negating a y
// of 0 would give "-0", hence the check for a plain "0".
void TstCadCommands::pline2d()
{
    QCOMPARE(GvCadItem::autoCadCommand_pline2d(QColor(255, 0, 0), 2, {QPointF(0, 1), QPointF(1.5, -2)}),
             QStringLiteral("draw,pline2d,255,0,0,2,0,-1,1.5,2"));
    // Six significant digits; a y of 0 is written "0".
    QCOMPARE(GvCadItem::autoCadCommand_pline2d(QColor(1, 2, 3), 1, {QPointF(1234567.0, 0), QPointF(0.1, 1e-7)}),
             QStringLiteral("draw,pline2d,1,2,3,1,1.23457e+06,0,0.1,-1e-07"));
}

// Each straight piece of the path becomes a line of its own, so five points give four lines.
void TstCadCommands::pathLines()
{
    QPainterPath rect;
    rect.moveTo(0, 0);
    rect.lineTo(2, 0);
    rect.lineTo(2, 1);
    rect.lineTo(0, 1);
    rect.lineTo(0, 0);
    const QList<QString> lines = GvCadItem::autoCadCommand_path(Qt::black, 1, rect);
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], QStringLiteral("draw,pline2d,0,0,0,1,0,0,2,0"));
    QCOMPARE(lines[3], QStringLiteral("draw,pline2d,0,0,0,1,0,-1,0,0"));

    // A curve gives nothing and leaves the start point where it was.
    QPainterPath curved;
    curved.moveTo(0, 0);
    curved.cubicTo(1, 1, 2, 1, 3, 0);
    // The curve ends at (3, 0), but the line that follows is written from (0, 0), the last point
    // that did not belong to a curve.
    curved.lineTo(4, 0);
    QCOMPARE(GvCadItem::autoCadCommand_path(Qt::black, 1, curved),
             QList<QString>{QStringLiteral("draw,pline2d,0,0,0,1,0,0,4,0")});
}

// Commas separate the fields, so a comma inside the text is written as "/@". Hidden and blank
// labels give an empty string.
void TstCadCommands::textLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("field4"); // empty: no line
    QTest::newRow("comma escaped") << "a,b" << true << "a/@b";
    QTest::newRow("two commas") << ",x," << true << "/@x/@";
    QTest::newRow("hidden label") << "abc" << false << "";
    QTest::newRow("blank label") << "  " << true << "";
}

void TstCadCommands::textLine()
{
    QFETCH(QString, text);
    QFETCH(bool, visible);
    QFETCH(QString, field4);

    QGraphicsTextItem label;
    label.setPlainText(text);
    label.setVisible(visible);
    const QString line = GvCadItem::autoCadCommand_text(QColor(1, 2, 3), &label);
    if (field4.isEmpty()) {
        QVERIFY(line.isEmpty());
        return;
    }
    QVERIFY(line.startsWith(QStringLiteral("draw,text,1,2,3,") + field4 + QLatin1Char(',')));
    // Checked for the texts with commas as well: the escape has to keep the number of separators
    // at nine.
    QCOMPARE(line.count(QLatin1Char(',')), 9); // ten fields
}

void TstCadCommands::textLinePlacement()
{
    QGraphicsTextItem label;
    label.setPlainText(QStringLiteral("abc"));
    label.setPos(10, 20);
    // The height depends on the font of the machine, so the expected numbers are worked out from
    // the label itself. If it were 25.6, the y field would be -20 - 25.6 / 1.28 = -40 and the text
    // height 12.8.
    const double h = label.boundingRect().height();
    // Formats with six significant digits like the command, so the strings can be compared
    // directly.
    const auto n = [](double v) { return QString::number(v, 'g', 6); };
    QCOMPARE(GvCadItem::autoCadCommand_text(QColor(0, 0, 0), &label),
             QStringLiteral("draw,text,0,0,0,abc,10,") + n(-20 - h / 1.28) + QLatin1Char(',') + n(h / 2)
                 + QStringLiteral(",0"));

    // Turned 90 degrees clockwise on the screen: the text runs downwards,
    // which reads as -90 / 270 degrees with y up.
    label.setRotation(90);
    const QStringList f = GvCadItem::autoCadCommand_text(QColor(0, 0, 0), &label).split(QLatin1Char(','));
    QCOMPARE(f.size(), 10);
    QCOMPARE(f[9].toDouble(), 270.0);
}

void TstCadCommands::itemCommands()
{
    TestItem a;
    a.color = QColor(9, 8, 7);
    a.textColor = QColor(1, 1, 1);
    a.lineWidth = 2;
    a.nodes = {QPointF(0, 0), QPointF(1, 0), QPointF(1, 1)};
    a.make();
    a.addTextItems(3);
    a.textItems[0]->setPlainText(QStringLiteral("t"));
    a.textItems[1]->setPlainText(QStringLiteral(" "));
    a.textItems[2]->hide();

    const QList<QString> lines = a.GetAutoCadCommands();
    // Two straight pieces and two labels. The hidden label adds nothing, but the visible blank one
    // adds an empty line, so users of the list must expect empty entries.
    QCOMPARE(lines.size(), 2 + 2);
    // The path is drawn in the item's colour, 9,8,7, while the label further down uses the text
    // colour, 1,1,1.
    QCOMPARE(lines[0], QStringLiteral("draw,pline2d,9,8,7,2,0,0,1,0"));
    QCOMPARE(lines[1], QStringLiteral("draw,pline2d,9,8,7,2,1,0,1,-1"));
    QVERIFY(lines[2].startsWith(QStringLiteral("draw,text,1,1,1,t,")));
    QVERIFY(lines[3].isEmpty()); // a visible blank label
}

// A dump is the type name, the " *coor" heading, one line for each node with y turned round, and
// an empty line at the end. An item without nodes still gives the other three lines.
void TstCadCommands::dump()
{
    TestItem empty(1);
    QStringList lines;
    empty.dump(lines);
    QCOMPARE(lines, (QStringList{QStringLiteral("**cad_Line"), QStringLiteral(" *coor"), QString()}));

    TestItem a(4);
    a.nodes = {QPointF(1.5, -2), QPointF(0, 0)};
    // Emptied so that the comparison sees the second dump alone.
    lines.clear();
    a.dump(lines);
    QCOMPARE(lines, (QStringList{QStringLiteral("**cad_PLine"), QStringLiteral(" *coor"),
                                 QStringLiteral("  1.5,2"), QStringLiteral("  0,0"), QString()}));
}

// Ids without a name give an empty string, negative ones included. The rows 33 and 34 as well as
// 58 and 59 sit on either side of the point where the names stop.
void TstCadCommands::type2name_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "**cad_Text";
    QTest::newRow("9") << 9 << "**cad_CircleZone";
    QTest::newRow("33") << 33 << "**cad_Compound";
    QTest::newRow("34 has none") << 34 << "";
    QTest::newRow("48 has none") << 48 << "";
    QTest::newRow("50") << 50 << "**cad_RetainingWall";
    QTest::newRow("58") << 58 << "**cad_SlopeSearchDimNot";
    QTest::newRow("59 has none") << 59 << "";
    QTest::newRow("94 has none") << 94 << "";
    QTest::newRow("negative") << -1 << "";
}

void TstCadCommands::type2name()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(GvCadItemRegistry::type2name(type), name);
}

GV_TEST_CLASS(TstCadItem)
GV_TEST_CLASS(TstCadItemTree)
GV_TEST_CLASS(TstCadCommands)
#include "tst_caditem.moc"
