// The material vocabulary, the palette and the rows a new material gets.
#include "gvmatparamnames.h"
#include "gvmaterials.h"
#include "gvtestregistry.h"
#include "gvtreeitem.h"
#include "tst_matfixture.h"

#include <QtTest>

using mattest::AppNameScope;

namespace {

// The 82 texts as given for the files, one per line, in order.
const char* const expectedNames[] = {
    "弹性材料",
    "邓肯-张(Eb)",
    "邓肯-张(Eu)",
    "矩形截面梁",
    "薄层接触面",
    "接触面",
    "全部参数",
    "渗流场",
    "容重",
    "稳定计算",
    "应力变形计算",
    "选项",
    "水上",
    "水下",
    "十字板",
    "材料名",
    "容重(KN/m3)",
    "浮容重(KN/m3)",
    "颜色",
    "Kx(m/s)",
    "Ky(m/s)",
    "Kz(m/s)",
    "给水度",
    "孔隙率",
    "是新筑土层",
    "采用非线性",
    "水上强度",
    "总应力 c(KPa)",
    "总应力 摩擦角(度)",
    "有效应力 c(KPa)",
    "有效应力 摩擦角(度)",
    "固结不排水 c(KPa)",
    "固结不排水 摩擦角(度)",
    "非线性Fi0(度)",
    "非线性dFi(度)",
    "施工期孔压系数",
    "降落期孔压系数",
    "水下指标",
    "_总应力 c(KPa)",
    "_总应力 摩擦角(度)",
    "_有效应力 c(KPa)",
    "_有效应力 摩擦角(度)",
    "_固结不排水 c(KPa)",
    "_固结不排水 摩擦角(度)",
    "_非线性Fi0(度)",
    "_非线性dFi(度)",
    "_施工期孔压系数",
    "_降落期孔压系数",
    "单位深度c值增量(KPa/m)",
    "单位深度摩擦角增量(度/m)",
    "弹模(KPa)",
    "泊松比",
    "K",
    "n",
    "Rf",
    "Kur",
    "C(KPa)",
    "Fi0(度)",
    "dFi(度)",
    "Kb",
    "m",
    "G",
    "F",
    "D",
    "导热系数(KJ/m.h.度)",
    "线涨系数(1/度)",
    "截面高度h(m)",
    "截面宽度b(m)",
    "截面积(m2)",
    "惯性矩(m4)",
    "基底c值",
    "基底摩擦角(度)",
    "C(KPa)",
    "摩擦角(度)",
    "切向模量系数K1(KPa)",
    "切向模量指数n(KPa)",
    "破坏比Rf(KPa)",
    "法向模量Kn(KPa)",
    "法向模量Knres(拉,KPa)",
    "切向模量(KPa)",
    "Ksres",
    "夹层厚度",
};

// Texts of the column-0 cells of the rows right below `root`.
QStringList groupWords(const GvTreeItem* root)
{
    QStringList words;
    for (int r = 0; r < root->rowCount(); ++r)
        words << root->child(r, 0)->text();
    return words;
}

// Passes a null root through as "not found", so callers can hand over the result of childItem()
// unchecked and test only the row. The search has to go below the direct children, since a
// material's own child rows are groups and the parameters lie deeper.
GvTreeItem* findRow(GvTreeItem* root, const QString& caption)
{
    return root ? root->findchildItem0(caption) : nullptr;
}

} // namespace

// There is no init() here: a test whose rows depend on the running program opens its own
// AppNameScope. The others mainly add type 0, which gets the same groups under either program
// name.
class TstMatParams : public QObject
{
    Q_OBJECT
private slots:
    void names();
    void typesAndClasses();
    void palette();
    void groupsPerType_data();
    void groupsPerType();
    void defaultValues_data();
    void defaultValues();
    void rowLayout();
    void addMatRefusesUnknownType_data();
    void addMatRefusesUnknownType();
};

void TstMatParams::names()
{
    // Must come before the loop: with equal lengths, the index can run past neither list.
    QCOMPARE(int(std::size(expectedNames)), matParamCount);
    for (int i = 0; i < matParamCount; ++i)
        QCOMPARE(matParamNames[i], QString::fromUtf8(expectedNames[i]));
    // The same text stands at two indexes; the captions are told apart by
    // their material type only.
    QCOMPARE(matParamNames[MatParam::DcC], matParamNames[MatParam::ContactC]);
    // Ties the enum constants to the texts, which the loop above cannot do. An entry inserted in
    // only one of the two would shift these: Kx stands at index 19, ContactKnres at 78 and
    // LayerThickness at 81, the last of the 82.
    QCOMPARE(matParamNames[MatParam::Kx], QStringLiteral("Kx(m/s)"));
    QCOMPARE(matParamNames[MatParam::ContactKnres], QStringLiteral("法向模量Knres(拉,KPa)"));
    QCOMPARE(matParamNames[MatParam::LayerThickness], QStringLiteral("夹层厚度"));
}

// Types 0 to 4 have a class. Type 5 is Unknown although the vocabulary has a word at index 5, so
// having a name does not make a number a valid material type.
void TstMatParams::typesAndClasses()
{
    QCOMPARE(matClassOfType(0), MatClass::Continuum);
    QCOMPARE(matClassOfType(1), MatClass::Continuum);
    QCOMPARE(matClassOfType(2), MatClass::Continuum);
    QCOMPARE(matClassOfType(3), MatClass::Beam);
    QCOMPARE(matClassOfType(4), MatClass::Contact);
    QCOMPARE(matClassOfType(5), MatClass::Unknown);
    QCOMPARE(matClassOfType(-1), MatClass::Unknown);
    QCOMPARE(int(MatType::Contact), 4);
}

// The twelve colours repeat, so the index is taken modulo 12: 12 gives colour 0 and 25 gives 25 -
// 24 = 1, blue. The second half checks that AddMat() follows the same order by the position of the
// material, counted from 0.
void TstMatParams::palette()
{
    const QList<QColor> order{QColor("#00ff00"), QColor("#0000ff"), QColor("#00ffff"), QColor("#ff00ff"),
                              QColor("#ffff00"), QColor("#800000"), QColor("#008000"), QColor("#000080"),
                              QColor("#008080"), QColor("#800080"), QColor("#808000"), QColor("#ff0000")};
    for (int n = 0; n < 12; ++n)
        QCOMPARE(matPaletteColor(n), order.at(n));
    QCOMPARE(matPaletteColor(12), order.at(0));
    QCOMPARE(matPaletteColor(25), order.at(1));

    // The 1st, 13th and 25th materials of a table are green, the 12th red.
    GvMaterials mats;
    for (int i = 0; i < 25; ++i)
        QVERIFY(mats.AddMat(0, QStringLiteral("m%1").arg(i)));
    QCOMPARE(mats.at(0)->GetMatColor(), QColor(Qt::green));
    QCOMPARE(mats.at(11)->GetMatColor(), QColor(Qt::red));
    QCOMPARE(mats.at(12)->GetMatColor(), QColor(Qt::green));
    QCOMPARE(mats.at(24)->GetMatColor(), QColor(Qt::green));
}

// The program name matters for types 1 and 2 only: outside the main program they lose the stress
// group, while the elastic type keeps it. Two different other names are used, so the rule is not
// tied to one of them. Beams and contacts have no seepage or stability group under the main
// program.
void TstMatParams::groupsPerType_data()
{
    QTest::addColumn<QString>("app");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("groups");
    const QStringList soil{"渗流场", "容重", "稳定计算", "应力变形计算"};
    const QStringList soilNoStress{"渗流场", "容重", "稳定计算"};
    QTest::newRow("elastic") << "Terravex" << 0 << soil;
    QTest::newRow("elastic, other program") << "Varnholt" << 0 << soil;
    QTest::newRow("E-B, main program") << "Terravex" << 1 << soil;
    QTest::newRow("E-B, other program") << "Varnholt" << 1 << soilNoStress;
    QTest::newRow("E-mu, main program") << "Terravex" << 2 << soil;
    QTest::newRow("E-mu, other program") << "Loamtrace" << 2 << soilNoStress;
    QTest::newRow("beam") << "Terravex" << 3 << QStringList{"容重", "应力变形计算"};
    QTest::newRow("contact") << "Terravex" << 4 << QStringList{"应力变形计算"};
}

void TstMatParams::groupsPerType()
{
    QFETCH(QString, app);
    QFETCH(int, type);
    QFETCH(QStringList, groups);
    // The name has to be in place before AddMat(), because the choice of groups depends on it.
    AppNameScope scope(app);
    GvMaterials mats;
    QVERIFY(mats.AddMat(type, QStringLiteral("a")));
    GvTreeItem* root = mats.childItem(0, 0);
    QVERIFY(root);
    QCOMPARE(groupWords(root), groups);
    QCOMPARE(mats.at(0)->GetMatType(), type);
    // The type number is also the index of its word: the first five texts of the vocabulary name
    // types 0 to 4, so reordering them would rename the materials.
    QCOMPARE(mats.at(0)->GetMatTypeName(), matParamNames[type]);
    // Beam and contact have no stability group, so its four subgroups are checked for the soil
    // types only.
    if (groups.contains(QStringLiteral("稳定计算"))) {
        GvTreeItem* slope = findRow(root, QStringLiteral("稳定计算"));
        QVERIFY(slope);
        QCOMPARE(groupWords(slope), (QStringList{"选项", "水上", "水下", "十字板"}));
    }
}

// The C++ type of each literal counts, since defaultValues() compares the stored type too.
// QVariant(21) is a whole number, QVariant(1e5) and QVariant(1.0) are reals, and the Duncan-Chang
// defaults are texts such as "1200". Writing 1 for 1.0 in the beam width would make that row fail.
void TstMatParams::defaultValues_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QVariant>("value");   // stored value and its type
    QTest::addColumn<QString>("note");

    const QString none;
    QTest::newRow("Kx") << 0 << "Kx(m/s)" << QVariant(1e-05) << none;
    QTest::newRow("Ky") << 0 << "Ky(m/s)" << QVariant(1e-05) << none;
    QTest::newRow("specific yield, whole") << 0 << "给水度" << QVariant(0) << none;
    QTest::newRow("porosity") << 0 << "孔隙率" << QVariant(0.4) << none;
    QTest::newRow("unit weight, whole") << 0 << "容重(KN/m3)" << QVariant(21) << none;
    QTest::newRow("buoyant") << 0 << "浮容重(KN/m3)" << QVariant(11) << none;
    QTest::newRow("above water, empty text") << 0 << "有效应力 c(KPa)" << QVariant(QString("")) << none;
    QTest::newRow("above water pore coefficient") << 0 << "降落期孔压系数" << QVariant(QString("")) << none;
    QTest::newRow("under water") << 0 << "_总应力 摩擦角(度)" << QVariant(QString("")) << none;
    // Under water the two pore coefficients start at a real 0.8, while the drawdown coefficient
    // above water starts as an empty text. The leading underscore in the caption is what tells the
    // two apart.
    QTest::newRow("under water pore, build") << 0 << "_施工期孔压系数" << QVariant(0.8) << none;
    QTest::newRow("under water pore, drawdown") << 0 << "_降落期孔压系数" << QVariant(0.8) << none;
    QTest::newRow("vane c") << 0 << "单位深度c值增量(KPa/m)" << QVariant(QString("")) << "用于总压力法";
    QTest::newRow("vane fi") << 0 << "单位深度摩擦角增量(度/m)" << QVariant(QString("")) << "用于总压力法";
    QTest::newRow("elastic E") << 0 << "弹模(KPa)" << QVariant(1e5) << none;
    QTest::newRow("elastic nu") << 0 << "泊松比" << QVariant(0.3) << none;
    QTest::newRow("E-B K, text") << 1 << "K" << QVariant(QString("1200")) << none;
    QTest::newRow("E-B Kb") << 1 << "Kb" << QVariant(QString("800")) << none;
    QTest::newRow("E-B m") << 1 << "m" << QVariant(QString("0.15")) << none;
    QTest::newRow("E-B dFi") << 1 << "dFi(度)" << QVariant(QString("10")) << none;
    QTest::newRow("E-mu G") << 2 << "G" << QVariant(QString("0.35")) << none;
    QTest::newRow("E-mu F") << 2 << "F" << QVariant(QString("0.08")) << none;
    QTest::newRow("E-mu D") << 2 << "D" << QVariant(QString("6")) << none;
    QTest::newRow("E-mu Kur") << 2 << "Kur" << QVariant(QString("2400")) << none;
    QTest::newRow("beam E") << 3 << "弹模(KPa)" << QVariant(2.8e7) << none;
    QTest::newRow("beam nu") << 3 << "泊松比" << QVariant(0.167) << none;
    QTest::newRow("beam h") << 3 << "截面高度h(m)" << QVariant(1.5) << "垂直于中性轴方向";
    QTest::newRow("beam b, real") << 3 << "截面宽度b(m)" << QVariant(1.0) << "沿中性轴方向";
    QTest::newRow("beam unit weight") << 3 << "容重(KN/m3)" << QVariant(21) << none;
    // The same caption also belongs to the Duncan-Chang types, so the type column decides which
    // default is meant.
    QTest::newRow("contact c, whole") << 4 << "C(KPa)" << QVariant(0) << none;
    QTest::newRow("contact friction") << 4 << "摩擦角(度)" << QVariant(30) << none;
    QTest::newRow("contact K1") << 4 << "切向模量系数K1(KPa)" << QVariant(200) << none;
    QTest::newRow("contact n") << 4 << "切向模量指数n(KPa)" << QVariant(0.2) << none;
    QTest::newRow("contact Rf") << 4 << "破坏比Rf(KPa)" << QVariant(0.7) << none;
    QTest::newRow("contact Kn") << 4 << "法向模量Kn(KPa)" << QVariant(1e7) << none;
    QTest::newRow("contact Knres, real") << 4 << "法向模量Knres(拉,KPa)" << QVariant(1000.0) << none;
}

// Adds one material under the main program's name, finds the row by its caption and steps sideways
// from it: column 1 is the value, column 2 the note.
void TstMatParams::defaultValues()
{
    QFETCH(int, type);
    QFETCH(QString, caption);
    QFETCH(QVariant, value);
    QFETCH(QString, note);
    AppNameScope scope(ProductTerravex);
    GvMaterials mats;
    QVERIFY(mats.AddMat(type, QStringLiteral("a")));
    GvTreeItem* row = findRow(mats.childItem(0, 0), caption);
    QVERIFY(row);
    GvTreeItem* cell = row->brotherItem(1);
    QVERIFY(cell);
    // Reads the role itself, not the displayed text, because text would hide whether 0 was stored
    // as a whole number, a real or a string.
    const QVariant stored = cell->data(GvTreeItem::ValueRole);
    QCOMPARE(stored.typeId(), value.typeId());
    QCOMPARE(stored, value);
    // Every parameter in the data table must have kind 4 in its value cell; check boxes have kind
    // 6 and are covered in rowLayout().
    QCOMPARE(cell->data(GvTreeItem::KindRole).toInt(), 4);
    QVERIFY(row->brotherItem(2));
    QCOMPARE(row->brotherItem(2)->getValue().toString(), note);
}

// Follows one elastic material from the headers down to single cells. The flag is read before and
// after AddMat(), which shows that a new table starts unmodified and that adding a material is
// what sets it.
void TstMatParams::rowLayout()
{
    GvMaterials mats;
    QCOMPARE(mats.columnCount(), 3);
    QCOMPARE(mats.horizontalHeaderItem(0)->text(), QStringLiteral("参数"));
    QCOMPARE(mats.horizontalHeaderItem(1)->text(), QStringLiteral("材料名称/值"));
    QCOMPARE(mats.horizontalHeaderItem(2)->text(), QStringLiteral("注"));
    QVERIFY(!mats.modified);
    QVERIFY(mats.AddMat(0, QStringLiteral("clay")));
    QVERIFY(mats.modified);

    // Type word, name and colour, with their kinds and editable flags.
    struct Cell { int column; int kind; bool editable; };
    // The type word is fixed, while the name and the colour can be edited. ChoiceRole is compared
    // as a QVariant holding 0, so a cell without that role, which gives an invalid variant, would
    // not pass.
    for (const Cell& c : {Cell{0, -1, false}, Cell{1, 5, true}, Cell{2, 1, true}}) {
        GvTreeItem* item = mats.childItem(0, c.column);
        QVERIFY(item);
        QCOMPARE(item->data(GvTreeItem::KindRole).toInt(), c.kind);
        QCOMPARE(item->isEditable(), c.editable);
        QCOMPARE(item->data(GvTreeItem::ChoiceRole), QVariant(0));
    }
    QCOMPARE(mats.childItem(0, 0)->getValue(), QVariant(QStringLiteral("弹性材料")));
    QCOMPARE(mats.childItem(0, 1)->getValue(), QVariant(QStringLiteral("clay")));
    QCOMPARE(mats.childItem(0, 2)->getValue().value<QColor>(), QColor(Qt::green));

    // A group is one plain cell; a parameter row is caption, value, note.
    GvTreeItem* group = mats.childItem(0, 0)->childItem(0, 0);
    QVERIFY(group);
    QCOMPARE(group->text(), QStringLiteral("渗流场"));
    QVERIFY(!group->isEditable());
    QVERIFY(!mats.childItem(0, 0)->childItem(0, 1));
    // The group cell stands alone in its own row, yet its children have three columns. Only the
    // middle one, the value, can be edited.
    QCOMPARE(group->rowCount(), 4);
    QCOMPARE(group->columnCount(), 3);
    QVERIFY(!group->childItem(0, 0)->isEditable());
    QVERIFY(group->childItem(0, 1)->isEditable());
    QVERIFY(!group->childItem(0, 2)->isEditable());
    QCOMPARE(group->childItem(0, 2)->data(GvTreeItem::KindRole).toInt(), 5);

    // The two options are unticked check boxes.
    GvTreeItem* fill = findRow(mats.childItem(0, 0), QStringLiteral("是新筑土层"));
    QVERIFY(fill);
    QCOMPARE(fill->brotherItem(1)->data(GvTreeItem::KindRole).toInt(), 6);
    QCOMPARE(fill->brotherItem(1)->checkState(), Qt::Unchecked);
    QVERIFY(fill->brotherItem(1)->isCheckable());
    // Kz is in the vocabulary, but an elastic material gets no row for it; the search covers the
    // whole material, not just the seepage group.
    QVERIFY(!findRow(mats.childItem(0, 0), QStringLiteral("Kz(m/s)")));
}

// Three ways to be out of range: 5 has a word in the vocabulary but no class, -1 lies below the
// first type, and 90 lies past all 82 texts.
void TstMatParams::addMatRefusesUnknownType_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("contact surface word") << 5;
    QTest::newRow("negative") << -1;
    QTest::newRow("past the words") << 90;
}

void TstMatParams::addMatRefusesUnknownType()
{
    QFETCH(int, type);
    GvMaterials mats;
    QVERIFY(mats.AddMat(0, QStringLiteral("a")));
    // The first AddMat() has set the flag, so it is cleared here; otherwise the check below could
    // not tell whether the refused call touched it.
    mats.modified = false;
    QVERIFY(!mats.AddMat(type, QStringLiteral("b")));
    QCOMPARE(mats.count(), 1);
    QVERIFY(!mats.modified);
    // The next material still takes the second palette colour.
    QVERIFY(mats.AddMat(4, QStringLiteral("c")));
    // Index 1 gives blue. If the refused call had used up a colour, this material would be cyan.
    QCOMPARE(mats.at(1)->GetMatColor(), QColor(Qt::blue));
}

// The class with Q_OBJECT is defined in a .cpp, so the moc output has to be included here, after
// the definition.
GV_TEST_CLASS(TstMatParams)
#include "tst_matparams.moc"
