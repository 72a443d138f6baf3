// The records of the result items: byte-exact round trips alone and in
// the item tree, the order of tail and base record spelled out field by
// field, and damaged records that leave the item as it was and say why.
#include "gvcaditems.h"
#include "gvcaditemtree.h"
#include "gvstream.h"
#include "gvtestregistry.h"
#include "options.h"
#include "propertydata.h"
#include "tst_itemfixture.h"
#include "tst_resultfixture.h"

#include <QGraphicsScene>
#include <QtTest>

using namespace itemtest;
using namespace resulttest;

class TstResultRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void tailOrder_data();
    void tailOrder();
    void damaged_data();
    void damaged();
    void damagedInTree();
    void unevenLists_data();
    void unevenLists();
    void levelOutOfRange_notDrawn();
};

void TstResultRecords::initTestCase()
{
    options::create();
}

void TstResultRecords::roundTrip_data()
{
    QTest::addColumn<int>("type");
    for (int type : {31, 32, 34, 35, 36, 37, 40})
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(type).arg(GvCadItems::typeName(type))))
            << type;
}

// Written, read into a new item of the factory and rebuilt, the record is
// the same to the byte, alone and in a drawing's item tree.
void TstResultRecords::roundTrip()
{
    QFETCH(int, type);
    const std::unique_ptr<GvCadItem> item = sample(type);
    QVERIFY(item);
    const QByteArray bytes = item->toByteArray();

    auto copy = made(type);
    QVERIFY(copy->fromByteArray(bytes));
    copy->make();
    QCOMPARE(copy->toByteArray(), bytes);
    QCOMPARE(*copy->GetNodes(), *item->GetNodes());
    QCOMPARE(copy->path.elementCount(), item->path.elementCount());

    QGraphicsScene scene;
    scene.addItem(item.get());
    const QByteArray tree = sceneBytes(&scene);
    scene.removeItem(item.get());
    QGraphicsScene back;
    GvByteStream s(tree);
    QString error;
    QVERIFY2(GvCadItemTree::scene_streamRead(&back, &s, &error), qPrintable(error));
    QCOMPARE(sceneBytes(&back), tree);

    // A clone, as the editor's copy and undo make one.
    const std::unique_ptr<GvCadItem> clone(item->clone());
    QVERIFY(clone);
    QCOMPARE(clone->toByteArray(), bytes);
}

void TstResultRecords::tailOrder_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<bool>("tailFirst");

    // The contour's lines in scene coordinates, its level indices, levels,
    // label angles (all 0: the lines run level), name and load id.
    auto contour = std::make_unique<GvCadItem31_Contour>();
    contour->setContour({{QPointF(0, 1), QPointF(10, 1)}}, {0}, {2.5}, QStringLiteral("h"), 7, false);
    QTest::newRow("31 contour: tail, then base")
        << 31
        << Fields().i32(1).i32(2).point(QPointF(0, -1)).point(QPointF(10, -1)).i32(1).i32(0)
               .reals({2.5}).reals({0.0}).text(QStringLiteral("h")).i32(7).get()
        << true;

    // The arrow field's components (y turned), magnitudes and flag.
    QTest::newRow("32 arrow field: tail, then base")
        << 32
        << Fields().reals({3, 0}).reals({-4, -1}).f64(5).f64(1).flag(true).get() << true;
    QTest::newRow("34 text group: base, then texts")
        << 34 << Fields().i32(2).text(QString::fromUtf8("粘土")).text(QStringLiteral("sand")).get()
        << false;
    QTest::newRow("36 section values: base, then values")
        << 36 << Fields().reals({1, -4, 3}).get() << false;
    QTest::newRow("37 internal forces: base, then values")
        << 37 << Fields().reals({50, 100, 104, -50}).get() << false;
    QTest::newRow("40 principal stresses: tail, then base")
        << 40 << Fields().reals({100, 60}).reals({-40, 20}).reals({30, -20}).f64(100).get() << true;
}

void TstResultRecords::tailOrder()
{
    QFETCH(int, type);
    QFETCH(QByteArray, tail);
    QFETCH(bool, tailFirst);
    std::unique_ptr<GvCadItem> item;
    if (type == 31) {
        auto c = std::make_unique<GvCadItem31_Contour>();
        c->setContour({{QPointF(0, 1), QPointF(10, 1)}}, {0}, {2.5}, QStringLiteral("h"), 7, false);
        item = std::move(c);
    } else if (type == 32) {
        auto a = std::make_unique<GvCadItem32_ArrowField>();
        a->set({QPointF(0, 0), QPointF(1, 0)}, {3, 0}, {4, 1}, 1);
        item = std::move(a);
    } else {
        item = sample(type);
    }
    const QByteArray base = baseBytes(*item);
    QCOMPARE(item->toByteArray(), tailFirst ? tail + base : base + tail);
}

void TstResultRecords::damaged_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fault");   // in the reason given; empty: data cut short

    const auto row = [](int type, const char* name, const QByteArray& bytes, const char* fault) {
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(type).arg(QLatin1String(name))))
            << type << bytes << QString::fromLatin1(fault);
    };

    // Contour: lines at 0 (first point at 8), level indices at 128, levels
    // at 144, angles at 172.
    const QByteArray c = contourSample()->toByteArray();
    row(31, "cut in the lines", c.left(100), "");
    row(31, "cut in the base record", c.left(c.size() - 10), "");
    row(31, "point count beyond the bytes", withCount(c, 4, 0x7fffffff), "");
    row(31, "point not a number", withDouble(c, 8, notANumber), "range");
    row(31, "point beyond the range", withDouble(c, 8, 1e300), "range");
    row(31, "level not a number", withDouble(c, 148, notANumber), "level");

    // Arrow field: x components at 0, y at 28, magnitudes at 56 and 64.
    const QByteArray a = arrowSample()->toByteArray();
    row(32, "cut in the components", a.left(30), "");
    row(32, "cut in the base record", a.left(a.size() - 5), "");
    row(32, "component count beyond the bytes", withCount(a, 0, 1 << 30), "");
    row(32, "component not a number", withDouble(a, 4, notANumber), "x component");
    row(32, "largest magnitude infinite", withDouble(a, 56, qInf()), "largest magnitude");

    // Principal stresses: first at 0, second at 20, angles at 40, largest at 60.
    const QByteArray m = stressSample()->toByteArray();
    row(40, "cut in the stresses", m.left(50), "");
    row(40, "cut in the base record", m.left(m.size() - 3), "");
    row(40, "angle not a number", withDouble(m, 44, notANumber), "principal direction");
    row(40, "stress beyond the range", withDouble(m, 24, -1e300), "second principal stress");
    row(40, "largest magnitude not a number", withDouble(m, 60, notANumber), "largest magnitude");

    // Tails after the base record.
    for (int type : {34, 35, 36, 37}) {
        const std::unique_ptr<GvCadItem> item = sample(type);
        const QByteArray b = item->toByteArray();
        const qsizetype at = baseBytes(*item).size();
        row(type, "cut in the base record", b.left(at - 20), "");
        row(type, "cut in the tail", b.left(b.size() - 2), "");
        row(type, "count beyond the bytes", withCount(b, at, 1 << 30), "");
        row(type, "negative count", withCount(b, at, -1), "");
        if (type >= 36) {
            row(type, "value not a number", withDouble(b, at + 4, notANumber), "value");
            row(type, "value beyond the range", withDouble(b, at + 12, 1e300), "value");
        }
    }
}

// The record is refused whole: the item reading it keeps what it held and
// says why where a value was wrong.
void TstResultRecords::damaged()
{
    QFETCH(int, type);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fault);
    const std::unique_ptr<GvCadItem> item = sample(type);
    item->moveComplete(3, 4, 0);   // other nodes than the record's
    const QByteArray before = item->toByteArray();

    QVERIFY(!item->fromByteArray(bytes));
    QCOMPARE(item->toByteArray(), before);
    if (fault.isEmpty())
        QVERIFY2(item->readFault().isEmpty(), qPrintable(item->readFault()));
    else
        QVERIFY2(item->readFault().contains(fault), qPrintable(item->readFault()));
}

// In a drawing's item tree the items before the damaged one are kept, and
// the reader says which item was refused and why.
void TstResultRecords::damagedInTree()
{
    QGraphicsScene scene;
    const std::unique_ptr<GvCadItem> contour = contourSample();
    scene.addItem(contour.get());
    QByteArray tree = sceneBytes(&scene);
    scene.removeItem(contour.get());
    // Count 2: the contour, then an arrow field whose first component is no number.
    const QByteArray arrows = withDouble(arrowSample()->toByteArray(), 4, notANumber);
    tree = withCount(tree, 0, 2) + Fields().i32(32).get() + arrows + Fields().i32(0).get();

    QGraphicsScene back;
    GvByteStream s(tree);
    QString error;
    int read = 0;
    QVERIFY(!GvCadItemTree::scene_streamRead(&back, &s, &error, &read));
    QCOMPARE(read, 1);
    QVERIFY2(error.contains(QStringLiteral("type 32")) && error.contains(QStringLiteral("x component")),
             qPrintable(error));
}

void TstResultRecords::unevenLists_data()
{
    QTest::addColumn<int>("type");
    for (int type : {31, 32, 34, 35, 36, 37, 40})
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(type).arg(GvCadItems::typeName(type))))
            << type;
}

// The base's node edits (setting, inserting, breaking nodes) do not follow
// the tails: a record whose lists and nodes differ in length is the
// program's own and reads back as written, drawing what the shorter lists
// allow.
void TstResultRecords::unevenLists()
{
    QFETCH(int, type);
    const std::unique_ptr<GvCadItem> item = sample(type);
    const QList<QPointF> points{QPointF(0, 0), QPointF(4, 1), QPointF(8, -2), QPointF(9, 9),
                                QPointF(1, 5)};
    item->SetNodes(&points, 1);
    const QByteArray bytes = item->toByteArray();
    auto copy = made(type);
    QVERIFY(copy->fromByteArray(bytes));
    copy->make();
    QCOMPARE(copy->toByteArray(), bytes);
    QCOMPARE(copy->GetNodes()->size(), 5);
}

// A contour line whose level is not one of the levels is read but not
// drawn, and neither is its label.
void TstResultRecords::levelOutOfRange_notDrawn()
{
    const QByteArray bytes = withCount(contourSample()->toByteArray(), 132, 3);   // line 0: level 3 of 3
    GvCadItem31_Contour c;
    QVERIFY(c.fromByteArray(bytes));
    c.make();
    QCOMPARE(c.getLineShown(), (QList<bool>{false, true, true}));
    QCOMPARE(shownLabels(c), (QStringList{"0", "2.25"}));
}

GV_TEST_CLASS(TstResultRecords)
#include "tst_resultrecords.moc"
