// The preset material libraries: what each appends, spot values of one
// material of each, and the colours.
#include "gvmaterials.h"
#include "gvmatlibs.h"
#include "gvmatparamnames.h"
#include "gvtestregistry.h"
#include "tst_matfixture.h"

#include <QtTest>

using mattest::AppNameScope;

using LibFunction = void (*)(GvMaterials*);
// Lets a QTest data column hold the function pointer, so that each row can carry the library call
// it checks.
Q_DECLARE_METATYPE(LibFunction)

namespace {

// Caption -> value expected of one material.
using Spots = QList<QPair<QString, QVariant>>;

} // namespace

// init() and cleanup() run around each test and each data row, so each one starts under the main
// program's name and the previous name is back before the next begins. A test that needs another
// name nests its own AppNameScope, which ends first and so restores in the right order.
class TstMatLibs : public QObject
{
    Q_OBJECT
private slots:
    void init() { app = std::make_unique<AppNameScope>(ProductTerravex); }
    void cleanup() { app.reset(); }

    void spotValues_data();
    void spotValues();
    void appendsAndRepeats();
    void concreteOnEmptyTable();
    void coloursOfTheSets();
    void duncanValuesNeedTheMainProgram();

private:
    // Held by pointer because the scope has to open in init() and close in cleanup(), not live as
    // long as the test object.
    std::unique_ptr<AppNameScope> app;
};

// Each row names a library, the whole list of materials it must add, the type they share, and the
// index of the one material whose values are looked at. That index counts from 0 within the
// library, because spotValues() starts from an empty table.
void TstMatLibs::spotValues_data()
{
    QTest::addColumn<LibFunction>("lib");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("row");
    QTest::addColumn<Spots>("spots");

    // The type of the variant is part of the expectation: d(0) and i(0) are different results for
    // spotValues(). Pick the one that matches what the table really stores, as in the C30 row,
    // where 给水度 is a real 0 and 孔隙率 a whole 0.
    auto d = [](double v) { return QVariant(v); };
    auto i = [](int v) { return QVariant(v); };

    QTest::newRow("C30") << LibFunction(addLibC30) << 1 << QStringList{"c30"} << 0 << 0
                         << Spots{{"弹模(KPa)", d(30000000)}, {"泊松比", d(0.167)},  {"容重(KN/m3)", d(25)},
                                  {"浮容重(KN/m3)", d(15)},     {"总应力 c(KPa)", d(600)}, {"_固结不排水 摩擦角(度)", d(0)},
                                  {"Kx(m/s)", d(0)},            {"给水度", d(0)},         {"孔隙率", i(0)}};
    // K = 3e-6 cm/s -> 3e-8 m/s; rho 1.95 -> 19.5 and 19.5 - 8.
    QTest::newRow("tailings dam") << LibFunction(addLibTailDam) << 6
                                  << QStringList{"尾中砂", "尾细砂", "尾粉砂", "尾粉土", "尾粉质粘土", "尾粘土"} << 0 << 4
                                  << Spots{{"Kx(m/s)", d(3e-08)},
                                           {"Ky(m/s)", d(3e-08)},
                                           {"容重(KN/m3)", d(19.5)},
                                           {"浮容重(KN/m3)", d(11.5)},
                                           {"有效应力 c(KPa)", d(10.78)},
                                           {"_固结不排水 摩擦角(度)", d(16)},
                                           {"总应力 c(KPa)", d(0)},
                                           {"弹模(KPa)", d(10000)},
                                           {"泊松比", d(0.3)}};
    // Row 3 is 堆石料1, the first material after the three asphalt concretes. Its buoyant weight is
    // the unit weight less 9 (21.5 - 9 = 12.5), not less 10 as for the concrete above.
    QTest::newRow("asphalt core") << LibFunction(addLibLiqingHNT) << 7
                                  << QStringList{"沥青混凝土1", "沥青混凝土2", "沥青混凝土3", "堆石料1", "堆石料2",
                                                 "围堰石渣料", "过渡料"}
                                  << 1 << 3
                                  << Spots{{"dFi(度)", i(2)},  {"Kur", d(2200)},        {"Kx(m/s)", d(0.0001)},
                                           {"Ky(m/s)", d(0.0001)}, {"容重(KN/m3)", d(21.5)}, {"浮容重(KN/m3)", d(12.5)},
                                           {"Fi0(度)", d(52)},  {"C(KPa)", d(0)},        {"m", d(0.1)},
                                           {"Kz(m/s)", i(0)}};
    QTest::newRow("clay core 30m") << LibFunction(addLibGangguo) << 3 << QStringList{"防渗土", "反滤", "填筑料"} << 1 << 1
                                   << Spots{{"容重(KN/m3)", d(20)}, {"浮容重(KN/m3)", d(11)}, {"dFi(度)", i(0)},
                                            {"Kur", d(1000)},       {"Kb", d(300)},           {"Rf", d(0.8)},
                                            {"Kx(m/s)", d(1e-05)}};
    // Row 3 is 砂砾料; its Kur is twice its K, 2 * 1455 = 2910.
    QTest::newRow("face rockfill 167m") << LibFunction(addLibGsjiang) << 6
                                        << QStringList{"冲积层", "主堆石", "次堆石", "砂砾料", "过渡料", "垫层料"} << 1 << 3
                                        << Spots{{"K", d(1455)},     {"n", d(0.53)},    {"m", d(0.2)},
                                                 {"C(KPa)", i(0)},   {"Kur", d(2910)},  {"浮容重(KN/m3)", d(14)},
                                                 {"dFi(度)", d(5.21)}};
    // Saturated 24.19 - 10; the first row's unit weight as the source has it.
    QTest::newRow("face slab 135m") << LibFunction(addLibLongma) << 7
                                    << QStringList{"盖重区1B", "混凝土面板F", "垫层区2A", "过渡区2A", "上游围堰", "主堆石区",
                                                   "次堆石区"}
                                    << 1 << 2
                                    << Spots{{"浮容重(KN/m3)", d(24.19 - 10)}, {"容重(KN/m3)", d(22.4)}, {"Kur", d(2791.5)},
                                             {"C(KPa)", d(0)},                {"m", d(0.281)}};
    QTest::newRow("face slab 155m") << LibFunction(addLibLiyuan) << 5
                                    << QStringList{"主堆石", "次堆石I", "次堆石I", "过渡料", "垫层料"} << 1 << 3
                                    << Spots{{"容重(KN/m3)", d(21.9)}, {"浮容重(KN/m3)", i(11)}, {"Kur", d(4932)},
                                             {"C(KPa)", i(0)},        {"Fi0(度)", d(58.45)}};
    // The only library here of type 2, so it is the row that covers G, F and D. Row 7 is 心墙, and
    // its F is negative, so the sign has to survive as well.
    QTest::newRow("clay core 278m") << LibFunction(addLibBaihetan) << 9
                                    << QStringList{"覆盖层", "堆石体", "堆石体(湿化)", "过渡层", "过渡层(湿化)", "反滤层",
                                                   "反滤层(湿化)", "心墙", "高塑性土"}
                                    << 2 << 7
                                    << Spots{{"容重(KN/m3)", d(22)}, {"浮容重(KN/m3)", d(13)}, {"C(KPa)", d(50)},
                                             {"F", d(-0.006)},       {"D", d(3.3)},            {"G", d(0.35)},
                                             {"Kur", d(700)},        {"dFi(度)", d(0)}};
}

// Checks run from the outside in: count, names in order, types, then values. QCOMPARE leaves the
// function when it fails, so a wrong count stops the test before at() is called with an index past
// the end.
void TstMatLibs::spotValues()
{
    QFETCH(LibFunction, lib);
    QFETCH(int, count);
    QFETCH(QStringList, names);
    QFETCH(int, type);
    QFETCH(int, row);
    QFETCH(Spots, spots);

    GvMaterials mats;
    lib(&mats);
    QCOMPARE(mats.count(), count);
    QCOMPARE(QStringList(mats.getMatNames()), names);
    for (int id = 0; id < count; ++id)
        QCOMPARE(mats.at(id)->GetMatType(), type);
    GvMaterial* m = mats.at(row);
    for (const auto& [caption, expected] : spots) {
        const QVariant got = m->GetValue(caption);
        // Types are compared first because QVariant treats a whole 0 and a real 0.0 as equal, so
        // comparing values alone would not notice a changed storage type.
        QVERIFY2(got.typeId() == expected.typeId(), qPrintable(caption + ": " + got.typeName()));
        // qFuzzyCompare works relative to the smaller operand and cannot match 0 against a tiny
        // rounding error, so both sides are shifted by 1. Near zero this gives an absolute
        // tolerance of about 1e-12, still fine enough to tell 3e-08 from 0.
        if (expected.typeId() == QMetaType::Double)
            QVERIFY2(qFuzzyCompare(1 + got.toDouble(), 1 + expected.toDouble()),
                     qPrintable(caption + ": " + QString::number(got.toDouble(), 'g', 12)));
        else
            QCOMPARE(got, expected);
    }
}

// A library appends after what the table already holds, and a second call adds the same names
// again instead of merging or renaming. The user's own material stays at index 0.
void TstMatLibs::appendsAndRepeats()
{
    GvMaterials mats;
    QVERIFY(mats.AddMat(0, QStringLiteral("own")));
    addLibGangguo(&mats);
    addLibGangguo(&mats);
    QCOMPARE(QStringList(mats.getMatNames()),
             (QStringList{"own", "防渗土", "反滤", "填筑料", "防渗土", "反滤", "填筑料"}));
    // The Duncan-Chang sets keep the palette colour of the addition.
    QCOMPARE(mats.getColors().mid(0, 4), (QList<QColor>{Qt::green, Qt::blue, Qt::cyan, Qt::magenta}));
    QVERIFY(mats.modified);
}

void TstMatLibs::concreteOnEmptyTable()
{
    GvMaterials mats;
    addLibC25(&mats);
    QCOMPARE(mats.count(), 1);
    GvMaterial* m = mats.at(0);
    QCOMPARE(m->GetMatName(), QStringLiteral("c25"));
    QCOMPARE(m->GetMatType(), 0);
    QCOMPARE(m->getE(), 28000000.0);
    for (const char* kind : {"cd", "cu", "uu"}) {
        // Starts from values that are never expected, so an output that getSlope() leaves
        // untouched fails the comparison below.
        double a = -1, b = -1, c = -1, d = -1;
        QCOMPARE(m->getSlope(kind, a, b, c, d), 1);   // above and under water alike
        QCOMPARE(a, 600.0);
        QCOMPARE(b, 0.0);
        QCOMPARE(c, 600.0);
        QCOMPARE(d, 0.0);
    }
    // One step along the palette past the colour of the addition.
    QCOMPARE(m->GetMatColor(), QColor(Qt::blue));
    // The step depends on the position: c25 at index 0 would be green and ends blue, c30 at index
    // 1 would be blue and ends cyan.
    addLibC30(&mats);
    QCOMPARE(mats.at(1)->GetMatColor(), QColor(Qt::cyan));
}

// The tailings set brings its own colours: its third material is yellow where the palette has
// cyan. The nine materials added next take indexes 6 to 14 and keep the palette colour of their
// place in the whole table, so the last one wraps round to 14 - 12 = 2, cyan.
void TstMatLibs::coloursOfTheSets()
{
    GvMaterials mats;
    addLibTailDam(&mats);
    QCOMPARE(mats.getColors(), (QList<QColor>{Qt::green, Qt::blue, Qt::yellow, Qt::darkGreen, Qt::darkBlue,
                                              Qt::darkRed}));
    addLibBaihetan(&mats);
    QCOMPARE(mats.at(6)->GetMatColor(), matPaletteColor(6));
    QCOMPARE(mats.at(14)->GetMatColor(), matPaletteColor(14));
}

void TstMatLibs::duncanValuesNeedTheMainProgram()
{
    // Another program builds Duncan-Chang materials without the stress
    // group: those values are skipped, the rest is written.
    AppNameScope other(ProductVarnholt);
    // The table is filled while the other name is in force. Without a stress group there is no K
    // row, and GetValue() answers a whole 0; the unit weight sits in a group that is still built,
    // so the last material has its 23.8.
    GvMaterials mats;
    addLibLiyuan(&mats);
    QCOMPARE(mats.count(), 5);
    GvMaterial* m = mats.at(4);
    QCOMPARE(m->GetValue(QStringLiteral("K")), QVariant(0));
    QCOMPARE(m->GetValue(QStringLiteral("容重(KN/m3)")), QVariant(23.8));
}

GV_TEST_CLASS(TstMatLibs)
#include "tst_matlibs.moc"
