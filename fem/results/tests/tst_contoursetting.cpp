// Contour settings: levels and their trimmed texts, inserted levels,
// percentages, and which elements take part for seepage and stress sets.
#include "contoursetting.h"
#include "femstatetableheads.h"
#include "femstates.h"
#include "gvmaterials.h"
#include "gvtestregistry.h"
#include "gvtreeitem.h"
#include "gvtreemodel.h"
#include "resultfixtures.h"

#include <QtTest>

#include <cmath>

using restest::addGrid;
using restest::addLoose;

namespace {

// A setting on a set without that variable: no levels, its own range.
ContourSetting bareSetting(femStates& set)
{
    // The variable is not found, so tests set the range and levels by hand. The set is passed by
    // address and must outlive the setting.
    return ContourSetting(nullptr, set.getDb(), &set, 0, QStringLiteral("no such variable"));
}

// Materials A and B seep, C is dry; the seepage shift table as a document
// keeps it.
struct SeepModel {
    // mats and set keep addresses of sibling members, so the model stays where it was built. db is
    // declared before set because set is constructed with its address.
    GvMaterials mats;
    GvTreeModel seepShift{QStringLiteral("渗透材料置换")};
    GvTreeModel stressShift{QStringLiteral("应力材料置换")};
    femdb db{2, 8, 3};
    femStates set{&db, femStateTableHeads::Seep2d_Node(), femStateTableHeads::Seep2d_Ele()};

    SeepModel()
    {
        mats.matShiftTable_seep = &seepShift;
        mats.matShiftTable_stress = &stressShift;
        for (const char* name : {"A", "B", "C"})
            mats.AddMat(0, QString::fromLatin1(name));
        // Only C has all four values zero, which is what makes it the dry material in the
        // expectations below.
        mats.at(0)->setSeepkxkykzmu(1e-5, 1e-5, 0, 0.1);
        mats.at(1)->setSeepkxkykzmu(2e-5, 1e-5, 0, 0.1);
        mats.at(2)->setSeepkxkykzmu(0, 0, 0, 0);
        mats.matChanged();
        // Squares of materials A, B, C along x, then a six-node triangle and
        // an eight-node square of material A.
        addGrid(db, 3, 1, 1, 0, 0, [](int i, int) { return i; });
        // Corners come first, then the mid-side nodes. Both loose elements lie at x of 5 or more,
        // so if one wrongly took part the head maximum in state 0 would jump from 12 to at least
        // 16.
        addLoose(db, femConst::Tri6, 0, 0, {5, 0, 6, 0, 5, 1, 5.5, 0, 5.5, 0.5, 5, 0.5});
        addLoose(db, femConst::Quad8, 0, 0, {7, 0, 8, 0, 8, 1, 7, 1, 7.5, 0, 8, 0.5, 7.5, 1, 7, 0.5});
        db.sortbyloadid();
        set.SetOKTime();
        for (int step = 0; step < 2; ++step) {
            set.addState(QStringLiteral("渗流%1,H=1(m)").arg(step), 0, 5);
            femState& s = *set.last();
            // Head 10 + x + step, pressure 1 - 2y.
            restest::setNodeField(s, db, 0, [step](double x, double) { return 10 + x + step; });
            restest::setNodeField(s, db, 1, [](double, double y) { return 1 - 2 * y; });
            restest::setEleField(s, db, 0, [](double x, double) { return x; });
        }
    }

    // Material `mat` stands in for `by` in seepage condition `step`.
    void shift(int step, int mat, const QString& by)
    {
        // Material cells start one place in, so material 0 in condition 1 is childItem(1, 1).
        GvTreeItem* cell = seepShift.childItem(step, mat + 1);
        // A missing cell records a failure and leaves only shift(); the calling test runs on with
        // the table unchanged.
        QVERIFY(cell);
        cell->setValue(by);
        cell->setData(by, Qt::DisplayRole);
        mats.matShiftmatrix_update_seep();
    }
};

} // namespace

// Each test builds its own mesh, set and setting, so the tests share no data and can run singly.
// The level and label tests use a bare setting, the later ones a filled set.
class TstContourSetting : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { restest::quiet(); }
    void levels_data();
    void levels();
    void labelTexts_data();
    void labelTexts();
    void insertLevel();
    void percentLabels();
    void unknownVariable();
    void seepageHead();
    void seepagePressureFromZero();
    void seepageShiftToDryMaterial();
    void rebuildOnlyAfterChange();
    void stressSet();
};

void TstContourSetting::levels_data()
{
    QTest::addColumn<double>("minValue");
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<double>>("expected");
    // The spacing is range / (count - 1), and the two end levels are pulled inward by 1e-4 of it.
    // Here 10 / 10 = 1, so the ends move by 0.0001.
    QTest::newRow("0 to 10, 11 levels") << 0.0 << 10.0 << 11
                                        << QList<double>{0.0001, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9.9999};
    QTest::newRow("1 to 5, 5 levels") << 1.0 << 5.0 << 5 << QList<double>{1.0001, 2, 3, 4, 4.9999};
    QTest::newRow("ends swapped") << 5.0 << 1.0 << 5 << QList<double>{1.0001, 2, 3, 4, 4.9999};
    // The ends are put in order first, so the low end is -2; a single level has no spacing and is
    // not pulled in.
    QTest::newRow("one level: the low end") << 3.0 << -2.0 << 1 << QList<double>{-2};
    // Spacing 2 / 1 = 2 gives a pull of 0.0002, which shows that it follows the spacing and is not
    // a fixed amount.
    QTest::newRow("two levels") << -1.0 << 1.0 << 2 << QList<double>{-0.9998, 0.9998};
    // Zero spacing means zero pull, so all three levels stay exactly 4.
    QTest::newRow("flat range") << 4.0 << 4.0 << 3 << QList<double>{4, 4, 4};
    QTest::newRow("no levels asked") << 0.0 << 1.0 << 0 << QList<double>{};
}

void TstContourSetting::levels()
{
    QFETCH(double, minValue);
    QFETCH(double, maxValue);
    QFETCH(int, count);
    QFETCH(QList<double>, expected);
    femdb db(2, 4, 2);
    femStates set(&db);
    ContourSetting c = bareSetting(set);
    c.minValue = minValue;
    c.maxValue = maxValue;
    c.numofLevel = count;
    c.makeLevels();
    // A wrong size ends the test here, so the loop below cannot index past the levels.
    QCOMPARE(c.getLevels().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        QCOMPARE_LE(std::fabs(c.getLevels().at(i) - expected.at(i)), 1e-12);
}

void TstContourSetting::labelTexts_data()
{
    QTest::addColumn<int>("digits");
    QTest::addColumn<double>("v");
    QTest::addColumn<QString>("text");
    // Digits count significant figures, not decimals: 1234.5678 becomes 1.23e3 and is written out
    // as 1230. Trailing zeros after the point are dropped, as in 12.5 and 2.
    QTest::newRow("thousands to 3 digits") << 3 << 1234.5678 << "1230";
    QTest::newRow("hundredths to 3 digits") << 3 << 0.012345 << "0.0123";
    QTest::newRow("exact decimals") << 3 << 12.5 << "12.5";
    QTest::newRow("negative") << 3 << -0.5 << "-0.5";
    QTest::newRow("a third") << 3 << 1.0 / 3 << "0.333";
    // 99.5 to two figures rounds to 1.0e2, so the text gains a digit before the point.
    QTest::newRow("rounds up to the next power") << 2 << 99.5 << "100";
    QTest::newRow("whole number, 2 digits") << 2 << 2.0 << "2";
    QTest::newRow("zero") << 3 << 0.0 << "0";
    QTest::newRow("large stays general") << 3 << 100000.0 << "1e+05";
    QTest::newRow("large, two digits shown") << 3 << 150000.0 << "1.5e+05";
    // This row and the next pin the upper limit of the plain form. Both values round to 10000 at
    // three figures, but the value before rounding decides: 9999.98 is written out, 9999.99 takes
    // the exponent form.
    QTest::newRow("just below 9999.99") << 3 << 9999.98 << "10000";
    QTest::newRow("9999.99 stays general") << 3 << 9999.99 << "1e+04";
    // The general form itself still writes 1e-4 without an exponent, so this text would be the
    // same in either form; the next row is the one that shows the exponent.
    QTest::newRow("1e-4 stays general") << 3 << 0.0001 << "0.0001";
    QTest::newRow("small stays general") << 3 << 0.00001234 << "1.23e-05";
}

void TstContourSetting::labelTexts()
{
    QFETCH(int, digits);
    QFETCH(double, v);
    QFETCH(QString, text);
    femdb db(2, 4, 2);
    femStates set(&db);
    ContourSetting c = bareSetting(set);
    c.numofDigit = digits;
    // An inserted level is kept as given, without the pull makeLevels() applies to the ends, so
    // the text belongs to exactly v.
    c.InsertLevel(v);
    QCOMPARE(c.getLevelStrings(), QStringList{text});
}

void TstContourSetting::insertLevel()
{
    femdb db(2, 4, 2);
    femStates set(&db);
    ContourSetting c = bareSetting(set);
    // Given out of order on purpose: 1 has to go before 9, and 5 between them.
    for (double v : {9.0, 1.0, 5.0})
        c.InsertLevel(v);
    QCOMPARE(c.getLevels(), (QList<double>{1, 5, 9}));
    c.InsertLevel(4.5);
    QCOMPARE(c.getLevels(), (QList<double>{1, 4.5, 5, 9}));
    QCOMPARE(c.getLevelStrings(), (QStringList{"1", "4.5", "5", "9"}));
    // A level that is already present is not added twice, so the size stays 4.
    c.InsertLevel(5);
    QCOMPARE(c.getLevels().size(), 4);
}

void TstContourSetting::percentLabels()
{
    femdb db(2, 4, 2);
    femStates set(&db);
    ContourSetting c = bareSetting(set);
    c.inPercent = true;
    c.minValue = 2;
    c.maxValue = 4;
    // Percentages are the position within the range: (3 - 2) / (4 - 2) is 50% and (2.5 - 2) / 2 is
    // 25%. The higher level goes in first, so the texts must follow the sorted levels and not the
    // order of insertion.
    c.InsertLevel(3);
    c.InsertLevel(2.5);
    QCOMPARE(c.getLevelStrings(), (QStringList{"25%", "50%"}));
}

void TstContourSetting::unknownVariable()
{
    SeepModel m;
    // This is only the beginning of the stored name, which includes the unit; names must match in
    // full.
    ContourSetting c(&m.mats, &m.db, &m.set, 0, QStringLiteral("水头"));
    QCOMPARE(c.getVarIndex(), -1);
    QCOMPARE(c.Initialize(), -1);
    QCOMPARE(c.minValue, 0.0);
    QCOMPARE(c.maxValue, 0.0);
    QVERIFY(c.getLevels().isEmpty());
    // The name is valid this time, but the set holds states 0 and 1 only, so the step alone makes
    // Initialize() fail.
    ContourSetting pastTheSet(&m.mats, &m.db, &m.set, 2, QStringLiteral("水头(m)"));
    QCOMPARE(pastTheSet.Initialize(), -1);
}

void TstContourSetting::seepageHead()
{
    SeepModel m;
    ContourSetting c(&m.mats, &m.db, &m.set, 0, QStringLiteral("水头(m)"));
    QCOMPARE(c.getVarKind(), 0);
    QCOMPARE(c.getVarIndex(), 0);
    QVERIFY(c.inPercent);   // the head of a seepage set
    QCOMPARE(c.getSttsKind(), 0);
    QCOMPARE(c.Initialize(), 0);
    QCOMPARE(c.getStt(), m.set.at(0));
    // Squares A and B take part; the dry C square, the six-node triangle
    // and the eight-node square do not.
    QCOMPARE(c.getEleShow(), (QList<bool>{true, true, false, false, false}));
    // Head 10 + x over the nodes of squares A and B: x from 0 to 2.
    QCOMPARE(c.minValue, 10.0);
    // The dry square reaches x = 3 and would raise this to 13.
    QCOMPARE(c.maxValue, 12.0);
    QCOMPARE(c.getLevels().size(), 11);
    // Eleven levels over a range of 2 are 0.2 apart, so level 5 is 10 + 5 * 0.2 = 11, the middle
    // of the range.
    QCOMPARE_LE(std::fabs(c.getLevels().at(5) - 11.0), 1e-12);
    QCOMPARE(c.getLevelStrings().at(5), QStringLiteral("50%"));
    QCOMPARE(c.getLevelStrings().at(0), QStringLiteral("0.001%"));   // 0.00002 of a range of 2

    // A flag taken off material B.
    QList<bool> flags = m.set.getMatFlags();
    // The edit is made on a copy; the set sees it only through setMatFlags().
    flags[1] = false;
    m.set.setMatFlags(flags);
    // The state and time stamp are as before, so the changed flags alone must cause a rebuild.
    // Only square A is left, with x up to 1.
    QCOMPARE(c.Initialize(), 0);
    QCOMPARE(c.getEleShow(), (QList<bool>{true, false, false, false, false}));
    QCOMPARE(c.maxValue, 11.0);
}

void TstContourSetting::seepagePressureFromZero()
{
    SeepModel m;
    ContourSetting c(&m.mats, &m.db, &m.set, 1, QStringLiteral("水压(m)"));
    QVERIFY(!c.inPercent);
    QCOMPARE(c.Initialize(), 0);
    // Pressure 1 - 2y runs from -1 to 1; a seepage pressure starts at 0.
    QCOMPARE(c.minValue, 0.0);
    QCOMPARE(c.maxValue, 1.0);
    // The state's own minimum is still reported as -1; only minValue is raised to 0.
    QCOMPARE(c.GetMinValuefromStt(), -1.0);

    // An element variable of table 0.
    ContourSetting g(&m.mats, &m.db, &m.set, 0, QStringLiteral("x水力坡降"));
    // Kind 1 is an element variable, while the head above was kind 0, a node variable.
    QCOMPARE(g.getVarKind(), 1);
    QVERIFY(!g.inPercent);
    QCOMPARE(g.Initialize(), 0);
    QCOMPARE(g.minValue, 0.0);
    // The field equals x, so squares A and B reach 2; the dry square would give 3.
    QCOMPARE(g.maxValue, 2.0);
}

void TstContourSetting::seepageShiftToDryMaterial()
{
    SeepModel m;
    m.shift(1, 0, QStringLiteral("C"));   // A stands as the dry C in condition 1
    ContourSetting first(&m.mats, &m.db, &m.set, 0, QStringLiteral("水头(m)"));
    QCOMPARE(first.Initialize(), 0);
    // Only the three grid squares are compared. The shift is entered for condition 1, so condition
    // 0 still shows A.
    QCOMPARE(first.getEleShow().mid(0, 3), (QList<bool>{true, true, false}));
    ContourSetting second(&m.mats, &m.db, &m.set, 1, QStringLiteral("水头(m)"));
    QCOMPARE(second.Initialize(), 0);
    QCOMPARE(second.getEleShow().mid(0, 3), (QList<bool>{false, true, false}));
    // If A still took part, the minimum would be 10 + 0 + 1 = 11.
    QCOMPARE(second.minValue, 12.0);   // 10 + x + 1 over square B
    QCOMPARE(second.maxValue, 13.0);
}

void TstContourSetting::rebuildOnlyAfterChange()
{
    SeepModel m;
    ContourSetting c(&m.mats, &m.db, &m.set, 0, QStringLiteral("水头(m)"));
    QCOMPARE(c.Initialize(), 0);
    // A marker for a rebuild: computed levels lie near 11.4 and 11.6, so 11.5 survives only while
    // the levels are left alone.
    c.InsertLevel(11.5);
    // Here -1 means nothing was rebuilt, not a failure as with an unknown name; the marker still
    // being there tells the two apart.
    QCOMPARE(c.Initialize(), -1);
    QVERIFY(c.getLevels().contains(11.5));
    // A new solve: the set cleared, refilled and stamped anew.
    m.set.clear();
    // The variable names outlast clear(), so node variable 0 is still the head. The time stamp is
    // not set again and stays empty, where the model's first one held a date and time.
    m.set.addState(QStringLiteral("again"), 0, 5);
    restest::setNodeField(*m.set.last(), m.db, 0, [](double x, double) { return 20 + x; });
    QCOMPARE(c.Initialize(), 0);
    QVERIFY(!c.getLevels().contains(11.5));
    // The head is now 20 + x, so the range starts at 20 and the setting must have read the new
    // state, not the one it held before.
    QCOMPARE(c.minValue, 20.0);
}

void TstContourSetting::stressSet()
{
    GvMaterials mats;
    for (const char* name : {"A", "B"})
        mats.AddMat(0, QString::fromLatin1(name));
    femdb db(2, 4, 2);
    // Material and load id both follow the column: the left square has 0 and 0, the right one 1
    // and 1. The state for load 0 therefore covers the left square only.
    addGrid(db, 2, 1, 1, 0, 0, [](int i, int) { return i; }, [](int i, int) { return i; });
    db.sortbyloadid();
    femStates set(&db);
    set.setKind(2);
    set.setNodeTableHead({QStringLiteral("应力水平"), QStringLiteral("y位移(m)")});
    set.AddEleTableHead(femStateTableHeads::Stess2d_Ele());
    set.SetOKTime();
    set.addState("step0", 0, 4);
    set.addState("step1", 1, 4);
    // Index 8 is the place of the stress level in the element table. The node variable of the same
    // name gets -50 next, so choosing the wrong one would show up in the minimum.
    restest::setEleField(*set.at(0), db, 8, [](double x, double) { return x; });
    restest::setNodeField(*set.at(0), db, 0, [](double, double) { return -50; });

    // A name that is a node name and an element name: the element one.
    ContourSetting c(&mats, &db, &set, 0, QStringLiteral("应力水平"));
    QCOMPARE(c.getVarKind(), 1);
    QCOMPARE(c.getVarIndex(), 8);
    QVERIFY(!c.inPercent);
    QCOMPARE(c.Initialize(), 0);
    QCOMPARE(c.getEleShow(), QList<bool>{true});   // the elements of load step 0
    QCOMPARE(c.minValue, 0.0);
    // The right square belongs to load 1; had it been counted, the maximum would be 2.
    QCOMPARE(c.maxValue, 1.0);
    ContourSetting d(&mats, &db, &set, 0, QStringLiteral("y位移(m)"));
    // Node variable 1 is named in the set but never given values. Initialize() still succeeds, and
    // the range keeps its minimum above its maximum, so a return of 0 does not promise a usable
    // range.
    QCOMPARE(d.Initialize(), 0);
    QCOMPARE(d.minValue, 1e30);   // no node has it
    QCOMPARE(d.maxValue, -1e30);
}

GV_TEST_CLASS(TstContourSetting)
#include "tst_contoursetting.moc"
