// The variable names, the five standard lists and the time-line record.
#include "femdb.h"
#include "femstatetableheads.h"
#include "femstates.h"
#include "femvarnames.h"
#include "gvtestregistry.h"
#include "timelinesetting.h"

#include <QtTest>

// Checks the result-variable names, the five standard table heads and the copying of a time-line
// record, all against literal expected values. Qt Test pairs standardLists_data() with
// standardLists() by name and runs the latter once per row, so a mismatch is reported under its
// row's label. The other slots stand alone and build their own objects, so no order of calls
// matters between them.
class TstTableHeads : public QObject
{
    Q_OBJECT
private slots:
    void nameTable();
    void standardLists_data();
    void standardLists();
    void stressSetTables();
    void timeLineCopy();
};

void TstTableHeads::nameTable()
{
    QCOMPARE(femVarNameCount, 45);
    QCOMPARE(femVarNames[0], QStringLiteral("无渗流"));
    QCOMPARE(femVarNames[FemVar::Head], QStringLiteral("水头(m)"));
    QCOMPARE(femVarNames[FemVar::VelocityZ], QStringLiteral("z流速(m/s)"));
    // With a count of 45, index 44 is the last valid one, so this pins the end of the table.
    QCOMPARE(femVarNames[44], QStringLiteral("应力水平"));
    QStringList all;
    for (const QString& n : femVarNames)
        all << n;
    // removeDuplicates() returns how many entries it dropped; 0 means every name is distinct,
    // which a lookup by name relies on to be unambiguous.
    QCOMPARE(all.removeDuplicates(), 0);
}

void TstTableHeads::standardLists_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("seepage nodes") << femStateTableHeads::Seep2d_Node()
                                   << QStringList{"水头(m)", "水压(m)", "节点流量(m3/s)"};
    QTest::newRow("seepage elements, no z")
        << femStateTableHeads::Seep2d_Ele()
        << QStringList{"x水力坡降", "y水力坡降", "水力坡降", "x流速(m/s)", "y流速(m/s)", "流速(m/s)"};
    QTest::newRow("stress nodes")
        << femStateTableHeads::Stess2d_Node()
        << QStringList{"x位移增量(m)", "y位移增量(m)", "超孔隙压力增量(KPa)", "x位移(m)", "y位移(m)", "超孔隙压力(KPa)"};
    QTest::newRow("stress elements")
        << femStateTableHeads::Stess2d_Ele()
        << QStringList{"x正应力(KPa)", "y正应力(KPa)", "z正应力(KPa)", "xy剪应力(KPa)", "固结度参考值",
                       "大主应力(KPa)", "小主应力(KPa)", "主应力角(度)", "应力水平"};
    // Order matters here: position serves as the column index, and stressSetTables() expects M at
    // 2 and the first negative envelope at 5.
    QTest::newRow("beam forces, negative envelopes first")
        << femStateTableHeads::Stess2d_Ele_MNQ()
        << QStringList{"x", "y", "M(KN-m)", "N(KN)", "Q(KN)", "负M包络图(KN-m)", "负N包络图(KN)",
                       "负Q包络图(KN)", "正M包络图(KN-m)", "正N包络图(KN)", "正Q包络图(KN)"};
}

void TstTableHeads::standardLists()
{
    QFETCH(QStringList, list);
    QFETCH(QStringList, expected);
    QCOMPARE(list, expected);
}

void TstTableHeads::stressSetTables()
{
    // As the stress solvers set up their set.
    femdb db(2, 4, 2);
    femStates set(&db);
    // Emptying the list first makes the two heads added below element tables 0 and 1, the numbers
    // used in the lookups.
    set.getEleTableHeads()->clear();
    set.setNodeTableHead(femStateTableHeads::Stess2d_Node());
    set.AddEleTableHead(femStateTableHeads::Stess2d_Ele());
    set.AddEleTableHead(femStateTableHeads::Stess2d_Ele_MNQ());
    QCOMPARE(set.findEleVarIndex(QStringLiteral("M(KN-m)"), 1), 2);
    // The same name gives -1 in table 0, so the search stays within the table asked for.
    QCOMPARE(set.findEleVarIndex(QStringLiteral("M(KN-m)"), 0), -1);
    // The 5 is the name's column within its head (x, y, M, N, Q come before it), not a table
    // number; the set has just two element tables.
    QCOMPARE(set.findEleTableIndex(QStringLiteral("负M包络图(KN-m)")), 5);
    QCOMPARE(set.numofEleVar(1), 11);
}

void TstTableHeads::timeLineCopy()
{
    TimeLineSetting t;
    QVERIFY(t.varName.isEmpty());
    t.newGraph = true;
    t.varName = QStringLiteral("x位移(m)");
    t.fromStep = 2;
    t.toStep = 7;
    t.sttsKind = 2;
    t.curvesPerGraph = 3;
    TimeLineSetting copy = t;
    // Changing the source after the copy shows that the copy's text is independent: it must still
    // begin with x.
    t.varName[0] = QLatin1Char('y');
    QCOMPARE(copy.varName, QStringLiteral("x位移(m)"));
    QVERIFY(copy.newGraph);
    QCOMPARE(copy.fromStep, 2);
    QCOMPARE(copy.toStep, 7);
    QCOMPARE(copy.sttsKind, 2);
    QCOMPARE(copy.curvesPerGraph, 3);
}

GV_TEST_CLASS(TstTableHeads)
#include "tst_tableheads.moc"
