// The item factory: the set of item type ids, their class names and dump
// headings, items made by id, readers meeting ids without a class, the
// property-sheet helper, and an item-tree round trip of every drafting and
// annotation item in one stream.
#include "gvcaditem.h"
#include "gvcaditem33_compound.h"
#include "gvcaditemregistry.h"
#include "gvcaditems.h"
#include "gvcaditemtools.h"
#include "gvcaditemtree.h"
#include "gvstream.h"
#include "gvtestregistry.h"
#include "options.h"
#include "propertydata.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <climits>
#include <memory>

namespace {

// The item type ids with their class names, typed in group by group.
const QList<QPair<int, const char*>>& listedTypes()
{
    static const QList<QPair<int, const char*>> list = {
        // drafting items
        {0, "Text"}, {1, "Line"}, {2, "Arc"}, {3, "Circle"}, {4, "PLine"}, {5, "Dim"}, {6, "DimX"},
        {7, "DimY"}, {8, "Rect"}, {9, "CircleZone"}, {10, "Polygon"}, {11, "RectZone"},
        {12, "Spline"}, {13, "Level"}, {14, "Ruler"}, {15, "DimAngle"}, {22, "Text1p"},
        {33, "Compound"}, {49, "RWall"},
        // analysis input items
        {16, "BeamLine"}, {17, "MeshLine"}, {18, "BoundSeepH"}, {19, "BoundSeepHt"},
        {20, "BoundSeepP"}, {21, "Loadq"}, {23, "BoundSeepHxy"}, {24, "LoadAnchor"}, {25, "Loady"},
        {26, "LoadWater"}, {27, "BoundFix"}, {28, "BoundFixNormal"}, {29, "LoadF"},
        {30, "BoundSeepHH"}, {38, "BoundFixPoint"}, {39, "Jiao"}, {50, "RetainingWall"},
        {51, "SlopeSoftLine"}, {52, "SlopeSearchDim"}, {53, "SlopeSeepLine"}, {54, "SlopeSlide"},
        {55, "SlopeRebar"}, {56, "SlopePole"}, {57, "SlopeBaseLevel"}, {58, "SlopeSearchDimNot"},
        {80, "aiLine"}, {110, "ValueGrids"}, {111, "ValueGrids_Thick"}, {112, "ValueGrids_SeepK"},
        {113, "KxKyGrids"}, {481, "UndrainBc"}, {531, "SlopeRainLine"}, {561, "pole"},
        // result items
        {31, "Contour"}, {32, "ArrowField"}, {34, "TextGroup"}, {35, "NumGroup"},
        {36, "SectionValues"}, {37, "MNQ"}, {40, "mainStress"}, {94, "graph"}, {96, "graphM"},
        // structure-load and channel items
        {48, "BaseLine"}, {60, "valueSegments"}, {61, "SeepLoad"}, {62, "waterDynamicLoad"},
        {63, "waveLoad"}, {64, "soilLoad_Coulomb"}, {65, "soilLoad_vesk"}, {66, "soilLoad_Rankine"},
        {67, "soilLoad_Passive"}, {70, "WeightZone"}, {71, "WeightZoneT1T2"},
        {72, "Level_gateWallTop"}, {73, "Level_gateTop"}, {90, "PointH"}, {91, "PointQ"},
        {92, "PointBc"}, {93, "StreamLine"}, {95, "PointPosition"},
    };
    return list;
}

// Drafting and annotation items.
const QList<int> kDraftingTypes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 22, 33, 49};

// A listed id whose class is not in this build, or -1.
int unbuiltType()
{
    for (const auto& e : listedTypes()) {
        if (!GvCadItemRegistry::isRegistered(e.first))
            return e.first;
    }
    return -1;
}

} // namespace

class TstCadFactory : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void idTable();
    void type2name_data();
    void type2name();
    void builtClasses();
    void unknownIds_data();
    void unknownIds();
    void unknownIdRegisteredAnyway();
    void textArgument();
    void unbuiltIdGivesNull();
    void readerStopsOnUnbuiltOrUnknownId_data();
    void readerStopsOnUnbuiltOrUnknownId();
    void addPropertyExisting();
    void addPropertyNew();
    void addPropertyPaddedName();
    void treeRoundTripOfEveryDraftingType();
};

void TstCadFactory::initTestCase()
{
    options::create();
    qRegisterMetaType<PropertyData*>();
}

void TstCadFactory::idTable()
{
    // Exactly the listed ids, each with its name, over a range that covers
    // every gap between them.
    QMap<int, QString> expected;
    for (const auto& e : listedTypes())
        expected.insert(e.first, QString::fromLatin1(e.second));
    QCOMPARE(expected.size(), 79);
    QCOMPARE(GvCadItems::itemTypes(), expected.keys());
    for (int type = -3; type <= 600; ++type) {
        QCOMPARE(GvCadItems::isItemType(type), expected.contains(type));
        QCOMPARE(GvCadItems::typeName(type), expected.value(type));
    }
}

void TstCadFactory::type2name_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("0 first") << 0 << "**cad_Text";
    QTest::newRow("5") << 5 << "**cad_Dim";
    QTest::newRow("6") << 6 << "**cad_DimX";
    QTest::newRow("7") << 7 << "**cad_DimY";
    QTest::newRow("15") << 15 << "**cad_DimAngle";
    QTest::newRow("22") << 22 << "**cad_Text1p";
    QTest::newRow("33 last of the low run") << 33 << "**cad_Compound";
    QTest::newRow("34 listed, no heading") << 34 << "";
    QTest::newRow("48 listed, no heading") << 48 << "";
    QTest::newRow("49 listed, no heading") << 49 << "";
    QTest::newRow("50 first of the high run") << 50 << "**cad_RetainingWall";
    QTest::newRow("58 last of the high run") << 58 << "**cad_SlopeSearchDimNot";
    QTest::newRow("59 unknown") << 59 << "";
    QTest::newRow("94 listed, no heading") << 94 << "";
    QTest::newRow("-1") << -1 << "";
}

void TstCadFactory::type2name()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(GvCadItemTools::type2name(type), name);
    // The dump heading of the registration table is the same function.
    QCOMPARE(GvCadItemRegistry::type2name(type), name);
}

void TstCadFactory::builtClasses()
{
    // Every class built in answers its own id and carries the class name of
    // its id; nothing is registered under an id the factory does not know.
    int built = 0;
    for (const auto& e : listedTypes()) {
        const int type = e.first;
        std::unique_ptr<GvCadItem> item(GvCadItems::newItem(type, QString()));
        QCOMPARE(bool(item), GvCadItemRegistry::isRegistered(type));
        if (!item)
            continue;
        ++built;
        QCOMPARE(item->GetType(), type);
        QCOMPARE(item->type(), 65538);
        QCOMPARE(QString::fromLatin1(item->metaObject()->className()),
                 QStringLiteral("GvCadItem%1_%2").arg(type).arg(QLatin1String(e.second)));
        QVERIFY(!item->scene());
        QVERIFY(!item->getUndo());
    }
    QVERIFY(built >= 16); // the drafting items so far
    for (int type : GvCadItemRegistry::types()) {
        if (type < 9000) // the base tests register 9001 and 9002
            QVERIFY2(GvCadItems::isItemType(type), qPrintable(QString::number(type)));
    }
}

void TstCadFactory::unknownIds_data()
{
    QTest::addColumn<int>("type");
    for (int type : {41, 47, 59, 68, 69, 74, 79, 81, 89, 97, 109, 114, 480, 482, 530, 532, 560, 562,
                     -1, INT_MIN, INT_MAX})
        QTest::newRow(qPrintable(QString::number(type))) << type;
}

void TstCadFactory::unknownIds()
{
    QFETCH(int, type);
    for (const QString& text : {QString(), QStringLiteral("2.5"), QStringLiteral("文字")})
        QVERIFY(!GvCadItems::newItem(type, text));
    QVERIFY(!GvCadItems::isItemType(type));
    QVERIFY(GvCadItemTools::type2name(type).isEmpty());
}

void TstCadFactory::unknownIdRegisteredAnyway()
{
    // The factory, not the registration table, decides which ids exist.
    const auto previous = GvCadItemRegistry::registerType(
        41, [](const QString&) -> GvCadItem* { return GvCadItems::newItem(1, QString()); });
    QVERIFY(GvCadItemRegistry::isRegistered(41));
    QVERIFY(!GvCadItems::newItem(41, QString()));
    GvCadItemRegistry::registerType(41, previous);
    QVERIFY(!GvCadItemRegistry::isRegistered(41));
}

void TstCadFactory::textArgument()
{
    // The texts reach the text items; items without a text argument ignore it.
    std::unique_ptr<GvCadItem> two(GvCadItems::newItem(0, QStringLiteral("二点")));
    QVERIFY(two);
    QCOMPARE(two->GetProperty()->GetValue(QStringLiteral("文本")).toString(), QStringLiteral("二点"));
    std::unique_ptr<GvCadItem> one(GvCadItems::newItem(22, QStringLiteral("一点")));
    QVERIFY(one);
    QCOMPARE(one->GetProperty()->GetValue(QStringLiteral("文本")).toString(), QStringLiteral("一点"));
    std::unique_ptr<GvCadItem> dim(GvCadItems::newItem(5, QStringLiteral("ignored")));
    QVERIFY(dim);
    QCOMPARE(dim->GetProperty()->GetValue(QStringLiteral("文本")).toString(), QString());
}

void TstCadFactory::unbuiltIdGivesNull()
{
    const int type = unbuiltType();
    if (type < 0)
        QSKIP("every listed class is built");
    QVERIFY(GvCadItems::isItemType(type));
    QVERIFY(!GvCadItems::newItem(type, QString()));
    QVERIFY(!GvCadItems::newItem(type, QStringLiteral("1")));
}

void TstCadFactory::readerStopsOnUnbuiltOrUnknownId_data()
{
    QTest::addColumn<int>("badType");
    QTest::newRow("unknown 41") << 41;
    QTest::newRow("unknown -1") << -1;
    if (unbuiltType() >= 0)
        QTest::newRow("listed, class not built") << unbuiltType();
}

void TstCadFactory::readerStopsOnUnbuiltOrUnknownId()
{
    QFETCH(int, badType);
    // A scene run of a good line, then an item of the bad id with a whole
    // record behind it, then another good line: the first line is kept,
    // reading stops at the bad id.
    std::unique_ptr<GvCadItem> line(GvCadItems::newItem(1, QString()));
    QVERIFY(line);
    const QList<QPointF> pts{QPointF(0, 0), QPointF(3, 4)};
    line->SetNodes(&pts, 1);
    QByteArray bytes;
    {
        GvByteStream s(&bytes, QIODevice::WriteOnly);
        s << qint32(3);
        GvCadItemTree::item_streamSave(line.get(), &s);
        s << qint32(badType);
        line->stream_save(&s);
        s << qint32(0);
        GvCadItemTree::item_streamSave(line.get(), &s);
    }
    QGraphicsScene scene;
    GvByteStream r(bytes);
    QString error;
    int read = -1;
    QVERIFY(!GvCadItemTree::scene_streamRead(&scene, &r, &error, &read));
    QCOMPARE(read, 1);
    const QList<QGraphicsItem*> items = scene.items();
    QCOMPARE(std::count_if(items.cbegin(), items.cend(),
                           [](QGraphicsItem* g) { return g->type() == GvCadItem::Type; }),
             1);
    QVERIFY2(error.contains(QString::number(badType)), qPrintable(error));
    QVERIFY(!GvStream::ok(r));
}

void TstCadFactory::addPropertyExisting()
{
    std::unique_ptr<GvCadItem> item(GvCadItems::newItem(5, QString()));
    QVERIFY(item);
    PropertyData* sheet = item->GetProperty();
    const QString name = QStringLiteral("文本");
    const int index = sheet->varIndex(name);
    const int count = sheet->count();
    QVERIFY(index > 0);
    QSignalSpy changed(sheet, &PropertyData::PropertyChanged);

    GvCadItemTools::AddProperty(item.get(), name, QStringLiteral("新"), PropertyData::IntProperty);
    QCOMPARE(sheet->count(), count);
    QCOMPARE(sheet->varIndex(name), index);
    QCOMPARE(sheet->GetValue(name).toString(), QStringLiteral("新"));
    QCOMPARE(sheet->getPropertyType(index), int(PropertyData::TextProperty)); // type stays
    QVERIFY(sheet->isEditable(index));
    QVERIFY(sheet->isVisible(index));
    QCOMPARE(changed.count(), 0);
}

void TstCadFactory::addPropertyNew()
{
    // The dimension sheet: a group header, then its entries; a group header
    // put last must not capture the new entry.
    std::unique_ptr<GvCadItem> item(GvCadItems::newItem(5, QString()));
    QVERIFY(item);
    PropertyData* sheet = item->GetProperty();
    sheet->addGroup(QStringLiteral("其它"));
    const int count = sheet->count();
    QVERIFY(sheet->isGroupName(count - 1));
    QSignalSpy changed(sheet, &PropertyData::PropertyChanged);

    GvCadItemTools::AddProperty(item.get(), QStringLiteral("备注"), 7, PropertyData::IntProperty);
    QCOMPARE(sheet->count(), count + 1);
    QCOMPARE(sheet->GetName(count), QStringLiteral("备注"));
    QCOMPARE(sheet->GetValue(QStringLiteral("备注")).toInt(), 7);
    QCOMPARE(sheet->getPropertyType(count), int(PropertyData::IntProperty));
    QVERIFY(sheet->isEditable(count));
    QVERIFY(sheet->isVisible(count));
    QVERIFY(sheet->isGroupName(count - 1)); // the header stayed where it was
    QCOMPARE(changed.count(), 0);
}

void TstCadFactory::addPropertyPaddedName()
{
    // Regression: a name with white space around it found the entry but set
    // nothing, so the value was lost.
    std::unique_ptr<GvCadItem> item(GvCadItems::newItem(5, QString()));
    QVERIFY(item);
    PropertyData* sheet = item->GetProperty();
    const int count = sheet->count();
    GvCadItemTools::AddProperty(item.get(), QStringLiteral(" 文本 "), QStringLiteral("值"),
                                PropertyData::TextProperty);
    QCOMPARE(sheet->count(), count);
    QCOMPARE(sheet->GetValue(QStringLiteral("文本")).toString(), QStringLiteral("值"));
}

void TstCadFactory::treeRoundTripOfEveryDraftingType()
{
    // One item of every built drafting and annotation type in one scene,
    // each tagged by xdata 0; the compound also holds an angular dimension
    // as a child drawing item.
    const QList<QPointF> pool{QPointF(0, 0),    QPointF(40, -10), QPointF(60, 30),
                              QPointF(20, 50),  QPointF(-10, 25), QPointF(5, 5)};
    QGraphicsScene scene(-200, -200, 400, 400);
    QMap<int, QByteArray> records; // tag -> record
    QStringList missing;
    int tag = 0;
    for (int type : kDraftingTypes) {
        GvCadItem* item = GvCadItems::newItem(type, QStringLiteral("文字%1").arg(type));
        if (!item) {
            missing << QString::number(type);
            continue;
        }
        item->setXData(0, ++tag);
        item->setXData(1, type);
        const int n = type == 22 ? 1 : qBound(2, item->minNodes, 4);
        const QList<QPointF> pts = pool.mid(0, n);
        if (auto* compound = dynamic_cast<GvCadItem33_Compound*>(item)) {
            compound->AddQLine(QLineF(0, 0, 10, 5), Qt::red, 2);
            compound->AddTextString(QStringLiteral("组合"), QPointF(3, -4));
            compound->make();
            GvCadItem* child = GvCadItems::newItem(15, QString());
            QVERIFY(child);
            const QList<QPointF> angle{QPointF(10, 0), QPointF(0, 0), QPointF(0, -10), QPointF(4, 0)};
            child->SetNodes(&angle, 1);
            child->setXData(0, 1000);
            compound->setChild(child);
            records.insert(1000, child->toByteArray());
        } else {
            item->SetNodes(&pts, 1);
        }
        item->GetProperty()->setPropertyValue_noSignal(QStringLiteral("层名"), QStringLiteral("L%1").arg(type));
        records.insert(tag, item->toByteArray());
        scene.addItem(item);
    }
    if (!missing.isEmpty())
        qInfo("drafting types not built yet: %s", qPrintable(missing.join(',')));
    QVERIFY(records.size() >= 17);

    QByteArray bytes;
    {
        GvByteStream s(&bytes, QIODevice::WriteOnly);
        GvCadItemTree::scene_streamSave(&scene, &s);
    }
    QGraphicsScene other(-200, -200, 400, 400);
    {
        GvByteStream s(bytes);
        QString error;
        QVERIFY2(GvCadItemTree::scene_streamRead(&other, &s, &error), qPrintable(error));
        QVERIFY(s.atEnd());
    }
    // Every item back once, of its type, with its record; the child under
    // the compound.
    QMap<int, QByteArray> back;
    for (QGraphicsItem* g : other.items()) {
        auto* item = dynamic_cast<GvCadItem*>(g);
        if (!item)
            continue;
        const int t = item->getXData(0).toInt();
        QVERIFY2(!back.contains(t), qPrintable(QString::number(t)));
        back.insert(t, item->toByteArray());
        if (t == 1000) {
            QCOMPARE(item->GetType(), 15);
            auto* parent = dynamic_cast<GvCadItem*>(item->parentItem());
            QVERIFY(parent);
            QCOMPARE(parent->GetType(), 33);
        } else {
            QCOMPARE(item->GetType(), item->getXData(1).toInt());
            QVERIFY(!item->parentItem());
        }
    }
    QCOMPARE(back.keys(), records.keys());
    for (auto it = records.cbegin(); it != records.cend(); ++it)
        QVERIFY2(back.value(it.key()) == it.value(), qPrintable(QStringLiteral("tag %1").arg(it.key())));
}

GV_TEST_CLASS(TstCadFactory)
#include "tst_factory.moc"
