// The table of item types shown in each stage of work.
#include "gvitemvisible.h"
#include "gvtestregistry.h"

#include <QtTest>

// Checks a table of show flags kept for each stage of work and indexed by item type id.
// getVisible() answers for one id and getVisibles() hands out the raw flag array, null for a stage
// without an entry. The table is static and some tests write into it or clear it, so init(), which
// Qt Test runs before each test function and data row, rebuilds it with make().
class TstItemVisible : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void lookup_data();
    void lookup();
    void unknownStageShowsEverything();
    void sharedArrays();
    void makeRestores();
    void beforeMake();
};

void TstItemVisible::init()
{
    GvItemVisible::make();
}

void TstItemVisible::lookup_data()
{
    QTest::addColumn<QString>("stage");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("shown");
    QTest::newRow("seepage hides fixity") << "渗流分析" << 27 << false;
    QTest::newRow("seepage post shares seepage") << "渗流后处理" << 27 << false;
    QTest::newRow("seepage hides last listed id") << "渗流分析" << 531 << false;
    QTest::newRow("stability keeps point load") << "稳定分析" << 29 << true;
    QTest::newRow("stability hides fixity") << "稳定分析" << 27 << false;
    QTest::newRow("stability hides undrained bc") << "稳定分析" << 481 << false;
    QTest::newRow("stress hides contour") << "应力变形分析" << 31 << false;
    QTest::newRow("stress results share stress") << "应力变形计算结果" << 110 << false;
    QTest::newRow("stress keeps beam") << "应力变形分析" << 16 << true;
    QTest::newRow("line shown in stability") << "稳定分析" << 1 << true;
    QTest::newRow("modelling shows all") << "建模" << 27 << true;
    QTest::newRow("structures show all") << "水工建筑物稳定计算" << 531 << true;
    QTest::newRow("last flag") << "渗流分析" << 799 << true;
    // Ids outside the flag array must count as shown and never be used as an index; 799 is the
    // last one with a flag.
    QTest::newRow("id 800 has no flag") << "渗流分析" << 800 << true;
    QTest::newRow("huge id") << "稳定分析" << 1000000 << true;
    QTest::newRow("negative id") << "稳定分析" << -1 << true;
}

void TstItemVisible::lookup()
{
    QFETCH(QString, stage);
    QFETCH(int, type);
    QFETCH(bool, shown);
    QCOMPARE(GvItemVisible::getVisible(stage, type), shown);
}

void TstItemVisible::unknownStageShowsEverything()
{
    // The stage has no array, so the lookups below must treat a null array as "show".
    QVERIFY(!GvItemVisible::getVisibles("no such stage"));
    for (int id = 0; id < GvItemVisible::typeCount; ++id) {
        QVERIFY(GvItemVisible::getVisible("Any", id));
        QVERIFY(GvItemVisible::getVisible("no such stage", id));
    }
}

void TstItemVisible::sharedArrays()
{
    bool* results = GvItemVisible::getVisibles("应力变形计算结果");
    QVERIFY(results);
    // Compares the two addresses: both names must lead to one array, not to equal copies. That is
    // why the write to flag 5 below shows up under the other name, while seepage keeps its own
    // value.
    QCOMPARE(results, GvItemVisible::getVisibles("应力变形分析"));
    results[5] = false;
    QVERIFY(!GvItemVisible::getVisible("应力变形分析", 5));
    QVERIFY(GvItemVisible::getVisible("渗流分析", 5));
}

void TstItemVisible::makeRestores()
{
    // One shown and one hidden flag are flipped, so make() has to restore both directions: 5 back
    // to true, 27 back to false.
    GvItemVisible::getVisibles("渗流分析")[5] = false;
    GvItemVisible::getVisibles("渗流分析")[27] = true;
    GvItemVisible::make();
    QVERIFY(GvItemVisible::getVisible("渗流分析", 5));
    QVERIFY(!GvItemVisible::getVisible("渗流分析", 27));
    // make() has now run at least twice, so this also proves that a rebuild adds no extra entries.
    QCOMPARE(GvItemVisible::vs.size(), 8);
    // The hidden counts of the three filtered stages.
    const QList<std::pair<QString, int>> counts = {
        {"渗流分析", 20}, {"稳定分析", 15}, {"应力变形分析", 19}, {"Any", 0}};
    for (const auto& [stage, hidden] : counts) {
        const bool* flags = GvItemVisible::getVisibles(stage);
        // The total catches an id wrongly added to or dropped from a list that no single lookup
        // row covers. The cast is needed because QCOMPARE wants both sides of the same type.
        QCOMPARE(int(std::count(flags, flags + GvItemVisible::typeCount, false)), hidden);
    }
}

void TstItemVisible::beforeMake()
{
    // An empty table gives the state before make(). Type 27 is hidden for this stage once the
    // table is built, so a true result here can only come from the missing entry.
    GvItemVisible::vs.clear();
    QVERIFY(GvItemVisible::getVisible("稳定分析", 27));
    QVERIFY(!GvItemVisible::getVisibles("稳定分析"));
}

GV_TEST_CLASS(TstItemVisible)
#include "tst_itemvisible.moc"
