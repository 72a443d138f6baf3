// Program options: defaults, the stored form in the settings, reading back
// and the getters' absent values.
#include "gvglobal.h"
#include "gvhostpaths.h"
#include "gvsetting.h"
#include "gvtestregistry.h"
#include "options.h"
#include "propertydata.h"
#include "propertylabels.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

namespace {

using P = PropertyData;

// One expected row of a sheet. The type is a plain number, not an enumerator, so renumbering the
// property types makes the comparison fail.
struct Entry
{
    const char* name;   // UTF-8
    int type;           // -1 for a group header
    QVariant value;
};

} // namespace

// The macro has to stand at global scope, so the unnamed namespace is closed before it and opened
// again after it. It lets a list of entries be a test data column.
Q_DECLARE_METATYPE(QList<Entry>)

namespace {

// A header is itself a row of the sheet, with type -1 and the text "GroupName" as its value.
Entry group(const char* name) { return {name, -1, QString("GroupName")}; }

// The default sheets as the options define them, texts written out here.
QList<Entry> cadDefaults()
{
    // The kind of each value counts as well as the value, since storedSheets() compares both. The
    // text height is the int 4 under a real type, while the tolerance is the double 0.01.
    return {group("绘图默认值"),
            {"背景颜色(新窗口生效)", 1, QColor(Qt::black)},
            {"对象默认颜色", 1, QColor(Qt::white)},
            {"文字颜色", 1, QColor(Qt::yellow)},
            {"透明", 2, 3},
            {"线宽", 2, 1},
            {"字高", 4, 4},
            {"符号大小", 4, 2},
            {"曲线精度", 2, 30},
            group("图形输出"),
            {"wmf线条去色", 6, false},
            {"wmf文字去色", 6, false},
            {"wmf单元去色", 6, false},
            {"wmf分区无填充", 6, false},
            group("其他"),
            {"分区容差(m,>1e-5)", 4, 0.01},
            {"默认工作目录", 5, QString("c:/temp")},
            {"允许停靠窗口重叠", 6, true},
            {"隐藏无关图形对象", 6, true}};
}

QList<Entry> meshDefaults()
{
    // These are the five rows that create() adds in a loop, in the order of the label table.
    return {group("网格默认值"),
            {"显示节点号", 6, false},
            {"显示单元号", 6, false},
            {"显示单元材料号", 6, false},
            {"显示单元加载号", 6, false},
            {"显示网格边界", 6, false}};
}

QList<Entry> postDefaults()
{
    return {group("等值线默认值"),
            {"最大值颜色", 1, QColor(Qt::white)},
            {"最小值颜色", 1, QColor(Qt::white)},
            {"箭头长度", 4, 5},
            {"数值精度", 2, 3}};
}

QList<Entry> seepDefaults()
{
    // Some names here occur in the slope sheet too. That is no clash, because a lookup searches
    // one sheet only.
    return {group("通用"),
            {"最大迭代次数(>30)", 2, 40},
            group("计算报告"),
            {"包含材料表", 6, true},
            {"包含理论部分", 6, true},
            {"包含计算过程", 6, false},
            {"包含附图", 6, true},
            {"附图为黑白", 6, false},
            {"附图文字缩放", 4, 1.0}};
}

QList<Entry> slopeDefaults()
{
    // The report starts with the theory and then the material table, the reverse of the seepage
    // sheet; the order is checked row by row.
    return {group("通用"),
            {"土条数量(>10)", 2, 30},
            {"输出滑面数据", 6, true},
            {"计算垂直地震惯性力", 6, true},
            group("搜索"),
            {"搜索精度级别(1~5)", 2, 3},
            {"滑面最小长度(m)", 4, 1},
            {"滑面最小深度(m)", 4, 0.5},
            {"允许滑面进出[不搜索范围]", 6, true},
            group("计算"),
            {"渗流力积分精度(1~5)", 2, 3},
            group("计算报告"),
            {"包含理论部分", 6, true},
            {"包含材料表", 6, true},
            {"包含计算过程", 6, false},
            {"包含附图", 6, true},
            {"附图为黑白", 6, false},
            {"附图文字缩放", 4, 1.0}};
}

// Written out again rather than shared with the options, so that a renamed group fails here.
const QString settingsGroup = QStringLiteral("AppOptions");

// A sheet as the settings hold it.
bool storedSheet(const QString& key, PropertyData& sheet)
{
    // Decodes the stored bytes into a separate sheet, which lets a test look at what was saved
    // without the private sheets of options. False means the bytes are no valid sheet.
    return sheet.fromByteArray(GvSetting::get1(settingsGroup, 0, key, QVariant(QString(""))).toByteArray());
}

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

} // namespace

// The sheets under test are static and outlive each test, so a test begins with create() where it
// needs known values and with resetSettings() where the stored state matters.
class TstOptions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Runs before the tests that save, as Qt Test calls the slots in declared order; a save()
    // before it would make its saved() checks fail.
    void freshDefaults();
    void absentNames();
    void storedSheets_data();
    void storedSheets();
    void saveAndReadBack();
    void createKeepsPlaces();
    void missingOrDamagedKeys();

private:
    void resetSettings();
};

void TstOptions::initTestCase()
{
    // Set before the reset, because the settings file depends on the program name.
    GvGlobal::AppName = "TstOptions";
    GvGlobal::AppVersion = "7.7";
    resetSettings();
}

void TstOptions::resetSettings()
{
    // The result is ignored, since removing a file that is not there also returns false; the next
    // line checks what matters.
    QFile::remove(GvGlobal::iniFileName());
    QVERIFY(!QFile::exists(GvGlobal::iniFileName()));
}

void TstOptions::freshDefaults()
{
    QVERIFY(!options::saved());
    options::create();
    QVERIFY(!options::saved());                         // create() saves nothing
    const QVariant h = options::getOption_cad(u("字高"));
    // The entry is of real type, but its default was given as an int and keeps that kind;
    // textHeight() below turns it into 4.0.
    QCOMPARE(h.typeId(), int(QMetaType::Int));
    QCOMPARE(h.toInt(), 4);
    QCOMPARE(options::textHeight(), 4.0);
    QCOMPARE(options::titleHeight(), 0.0);              // no sheet holds it
    // The default is stored as "c:/temp" and expected here from the backslash form, so both
    // spellings must map to one host path.
    QCOMPARE(options::workDir(), GvHostPaths::toHost("c:\\temp"));
    // The fallback 0 differs from the default 30, so a missed lookup would show.
    QCOMPARE(options::getOption_slope(u("土条数量(>10)"), 0), QVariant(30));
    QCOMPARE(options::itemColor(), QColor(Qt::white));
    QCOMPARE(options::textColor(), QColor(Qt::yellow));
    QCOMPARE(options::getOption_post(u("数值精度")), QVariant(3));
    QCOMPARE(options::getOption_mesh(u("显示网格边界")), QVariant(false));
    QCOMPARE(options::getOption_seep(u("最大迭代次数(>30)")), QVariant(40));
    // A test class that sets these flags has to clear them again, or this check depends on the
    // order of the classes.
    QVERIFY(!options::enable_seep && !options::enable_slope && !options::enable_stress && !options::enable_post);
}

void TstOptions::absentNames()
{
    options::create();
    QCOMPARE(options::getOption_cad("absent"), QVariant(QString("")));
    QCOMPARE(options::getOption_mesh("absent"), QVariant(0));
    QCOMPARE(options::getOption_post("absent"), QVariant(0));
    QCOMPARE(options::getOption_seep("absent"), QVariant(0));
    // A fallback of 7 shows that the caller's value is returned and not a fixed 0.
    QCOMPARE(options::getOption_slope("absent", 7), QVariant(7));
    // A slope name is not a drawing option.
    QCOMPARE(options::getOption_cad(u("土条数量(>10)")), QVariant(QString("")));

    // Setting an absent option adds nothing.
    options::setOption_cad("absent", 1);
    options::setOption_post("absent", 1);
    QCOMPARE(options::getOption_cad("absent"), QVariant(QString("")));
    QCOMPARE(options::getOption_post("absent"), QVariant(0));

    // Typed getters of values of another kind.
    options::setOption_cad(u("对象默认颜色"), QString("white"));
    // The setter takes the text although the entry is a colour; the typed getter then refuses to
    // convert it.
    QVERIFY(!options::itemColor().isValid());
    options::setOption_cad(u("字高"), QString("high"));
    QCOMPARE(options::textHeight(), 0.0);
    options::setOption_cad(u("字高"), 2.5);
    QCOMPARE(options::textHeight(), 2.5);
    options::setOption_cad(u("默认工作目录"), QString("  c:\\temp\\work  "));
    // The blanks inside the stored text are at its ends only, and the getter drops them before
    // mapping.
    QCOMPARE(options::workDir(), GvHostPaths::toHost("c:\\temp\\work"));
    options::setOption_post(u("数值精度"), 5);
    QCOMPARE(options::getOption_post(u("数值精度")), QVariant(5));
    // Puts the changed colour, height, folder and precision back for the tests that follow.
    options::create();
}

void TstOptions::storedSheets_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QList<Entry>>("entries");
    // The keys are literals here, so a changed key in the options shows as a sheet that cannot be
    // read.
    QTest::newRow("drawing") << "OptionCad" << u("通用") << cadDefaults();
    QTest::newRow("mesh") << "OptionMesh" << u("网格") << meshDefaults();
    QTest::newRow("contour") << "OptionPost" << u("等值线") << postDefaults();
    QTest::newRow("seepage") << "OptionSeep" << u("渗流") << seepDefaults();
    QTest::newRow("slope") << "OptionSlope" << u("稳定") << slopeDefaults();
}

// The defaults, saved, are five sheets in the settings with their table
// names, headers, names, types and values in order; every option name is a
// row of the label table.
void TstOptions::storedSheets()
{
    QFETCH(QString, key);
    QFETCH(QString, table);
    QFETCH(QList<Entry>, entries);
    // Done for each data row, so that saved() below reports this row's save and not an earlier
    // one.
    resetSettings();
    options::create();
    options::save();
    QVERIFY(options::saved());

    PropertyData sheet;
    QVERIFY(storedSheet(key, sheet));
    QCOMPARE(sheet.GetTableName(), table);
    // Headers count as rows: the drawing sheet has 3 headers and 16 options, 19 in all. A mismatch
    // ends the test here, which keeps the index into entries in range below.
    QCOMPARE(sheet.count(), int(entries.size()));
    const QStringList labels(std::begin(propertyLabels), std::end(propertyLabels));
    for (int i = 0; i < sheet.count(); ++i) {
        const Entry& e = entries.at(i);
        QCOMPARE(sheet.GetName(i), u(e.name));
        QCOMPARE(sheet.getPropertyType(i), e.type);
        QCOMPARE(sheet.GetValuebyIndex(i), e.value);
        // Compared separately because QVariant treats the int 4 and the double 4.0 as equal.
        QCOMPARE(sheet.GetValuebyIndex(i).typeId(), e.value.typeId());
        QCOMPARE(sheet.isEditable(i), e.type != -1);
        QVERIFY(sheet.isVisible(i));
        // Header texts are given directly in create() and need not be in the label table.
        if (e.type != -1)
            QVERIFY2(labels.contains(sheet.GetName(i)), e.name);
    }
}

void TstOptions::saveAndReadBack()
{
    resetSettings();
    options::create();
    options::setOption_cad(u("字高"), 6.5);
    options::setOption_post(u("最小值颜色"), QColor(1, 2, 3));
    options::save();
    // Each key is asked for, since saved() looks at the drawing key alone.
    for (const char* key : {"OptionCad", "OptionMesh", "OptionPost", "OptionSlope", "OptionSeep"})
        QVERIFY2(GvSetting::contains1(settingsGroup, 0, key), key);

    // Change in memory, then read what was stored.
    options::setOption_cad(u("字高"), 1.0);
    options::read();
    // 6.5 is the saved value; 1.0 was in memory only and is gone after read().
    QCOMPARE(options::getOption_cad(u("字高")), QVariant(6.5));
    QCOMPARE(options::getOption_post(u("最小值颜色")), QVariant(QColor(1, 2, 3)));
    QCOMPARE(options::getOption_cad(u("绘图默认值")), QVariant(QString("GroupName")));
    QCOMPARE(options::getOption_slope(u("滑面最小深度(m)"), 0), QVariant(0.5));
    QCOMPARE(options::getOption_seep(u("附图文字缩放")), QVariant(1.0));

    // Saved again, the stored sheets are the same bytes.
    PropertyData before;
    // These bytes come from the first save, before the sheets were cleared and loaded. Equal bytes
    // after the second save show that loading loses nothing.
    QVERIFY(storedSheet("OptionSlope", before));
    options::save();
    PropertyData after;
    QVERIFY(storedSheet("OptionSlope", after));
    QCOMPARE(after.toByteArray(), before.toByteArray());
    QCOMPARE(after.GetTableName(), u("稳定"));
}

// create() over existing sheets resets values in place and adds nothing.
void TstOptions::createKeepsPlaces()
{
    resetSettings();
    options::create();
    options::setOption_cad(u("线宽"), 9);
    options::create();
    // The 9 is replaced by the default 1.
    QCOMPARE(options::getOption_cad(u("线宽")), QVariant(1));
    options::save();
    PropertyData cad;
    QVERIFY(storedSheet("OptionCad", cad));
    // A second set of entries would double the 19 rows.
    QCOMPARE(cad.count(), int(cadDefaults().size()));
}

// After read(), a key that is missing or holds no valid sheet leaves that
// sheet empty, and its getters give their absent values.
void TstOptions::missingOrDamagedKeys()
{
    resetSettings();
    options::create();
    // Stores five valid sheets first, so that the three replaced below are the only ones that
    // differ from the defaults.
    options::save();

    // A slope sheet stored by an older program: fewer entries.
    PropertyData oldSlope(u("稳定"));
    // 25 differs from the default 30, which tells the stored value from one left by create().
    oldSlope.addProperty(u("土条数量(>10)"), 25, P::IntProperty, true, true, u("通用"), false);
    GvSetting::set1(settingsGroup, 0, "OptionSlope", QVariant(oldSlope.toByteArray()));
    // A mesh sheet cut short, a contour sheet that is no byte array.
    const QByteArray mesh = GvSetting::get1(settingsGroup, 0, "OptionMesh", QVariant()).toByteArray();
    // Without its last three bytes the sheet cannot be decoded to the end, and no part of it may
    // be kept.
    GvSetting::set1(settingsGroup, 0, "OptionMesh", QVariant(mesh.left(mesh.size() - 3)));
    GvSetting::set1(settingsGroup, 0, "OptionPost", QVariant(QString("")));

    options::read();
    QCOMPARE(options::getOption_slope(u("土条数量(>10)"), 0), QVariant(25));
    // The older sheet lacks this entry, and read() does not add the default 3, so the caller's 7
    // comes back.
    QCOMPARE(options::getOption_slope(u("搜索精度级别(1~5)"), 7), QVariant(7));
    QCOMPARE(options::getOption_mesh(u("显示节点号")), QVariant(0));
    QCOMPARE(options::getOption_post(u("数值精度")), QVariant(0));
    // The drawing key was left alone: damage to one sheet does not spread to another.
    QCOMPARE(options::getOption_cad(u("字高")), QVariant(4));

    // A settings file without the seepage key at all.
    resetSettings();
    options::create();
    // The defaults that create() has just put in memory are cleared too; read() does not fall back
    // to them.
    options::read();
    QCOMPARE(options::getOption_seep(u("最大迭代次数(>30)")), QVariant(0));
    QCOMPARE(options::getOption_cad(u("字高")), QVariant(QString("")));
    QCOMPARE(options::textHeight(), 0.0);
    // Neither create() nor read() writes to the settings. The test ends with the five sheets
    // empty.
    QVERIFY(!options::saved());
}

GV_TEST_CLASS(TstOptions)
#include "tst_options.moc"
