// The state set: names and lookups, states by index and name, values over
// the states, the time stamp, and the compressed stream with its node-load
// extension: bytes spelled out, byte-exact round trips, older streams, and
// cut, damaged and fuzzed bytes refused with the set unchanged.
#include "femstatetableheads.h"
#include "femstates.h"
#include "gvcompress.h"
#include "gvflushpoints.h"
#include "gvstream.h"
#include "gvtestregistry.h"
#include "resultfixtures.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>

using restest::addGrid;
using restest::addLoose;

namespace {

// Two squares (materials 0 and 1) and a triangle of stage 1.
femdb fixtureMesh()
{
    femdb db(2, 4, 2);
    addGrid(db, 2, 1, 1, 0, 0, [](int i, int) { return i; });
    addLoose(db, femConst::Tri3, 0, 1, {3, 0, 4, 0, 3, 1});
    db.sortbyloadid();
    return db;
}

// A set whose every streamed field holds something: two tables, notes,
// two states with node and element values, table indexes, node loads.
void fillSet(femStates& set)
{
    set.setNodeTableHead({QStringLiteral("水头(m)"), QStringLiteral("水压(m)")});
    set.AddEleTableHead({QStringLiteral("x水力坡降"), QStringLiteral("y水力坡降"), QStringLiteral("水力坡降")});
    set.AddEleTableHead({QStringLiteral("M(KN-m)")});
    set.setTitle(QStringLiteral("二维非稳定渗流"));
    set.setKind(2);
    set.SetOKTime();
    femdb& db = *set.getDb();
    set.addState(QStringLiteral("渗流0,Time=1(h),H=2(m)"), 0, 5);
    set.addState(QStringLiteral("渗流1,Time=2(h),H=3(m)"), 1, 5);
    for (int i = 0; i < set.count(); ++i) {
        femState& s = *set.at(i);
        restest::setNodeField(s, db, 0, [i](double x, double y) { return 10 * i + x - 0.5 * y; });
        restest::setNodeField(s, db, 1, [](double x, double) { return -x; });
        restest::setEleField(s, db, 2, [i](double x, double y) { return i + x * y; });
        s.setEleTableIndex(s.getNumofEle() - 1, 1);
        s.addNoteText(QStringLiteral("入流=%1").arg(i));
        QList<double> fx, fy;
        for (int n = 0; n < s.getNumofNode(); ++n) {
            fx << n + 0.5;
            fy << -n;
        }
        s.setNodeLoads(fx, fy);
        s.setTotalLoad(1.25 * (i + 1), -3);
    }
}

// The set's block and extension as the model file holds them.
QByteArray fileBytes(const femStates& set)
{
    QByteArray bytes;
    GvByteStream s(&bytes, QIODevice::WriteOnly);
    set.stream_save_compress(&s);
    set.stream_save_v7dot7(&s);
    return bytes;
}

QByteArray blockBytes(const femStates& set)
{
    QByteArray bytes;
    GvByteStream s(&bytes, QIODevice::WriteOnly);
    set.stream_save_compress(&s);
    return bytes;
}

// The plain stream inside a block.
QByteArray plainOf(const QByteArray& block)
{
    GvByteStream s(block);
    QByteArray packed;
    s >> packed;
    return qUncompress(packed);
}

QByteArray blockOfPlain(const QByteArray& plain)
{
    QByteArray bytes;
    GvByteStream s(&bytes, QIODevice::WriteOnly);
    s << qCompress(plain);
    return bytes;
}

bool readBlock(femStates& set, const QByteArray& block)
{
    GvByteStream s(block);
    return set.stream_read_compress(&s);
}

// Walks every state with the queries a drawing makes.
void exercise(femStates& set)
{
    const double points[3][2] = {{0.5, 0.5}, {1.5, 0.2}, {3.2, 0.3}};
    for (int i = 0; i < set.count(); ++i) {
        femState* s = set.at(i);
        double min = 0, max = 0, v[24];
        for (int iv = -1; iv < 4; ++iv) {
            s->getMinMax_nodev(iv, min, max);
            s->getMinMax_nodev1(iv, min, max, QList<bool>(s->getNumofEle(), true));
            for (int t = 0; t < 3; ++t)
                s->getMinMax_elev(iv, min, max, t);
            for (const auto& p : points) {
                int status = 0;
                s->getPointValue_nodev(p, iv, status);
                s->getPointValue_elev(p, iv, status);
            }
            for (int e = 0; e < s->getNumofEle(); ++e) {
                s->get1EleValue(e, iv, v);
                s->get1NodeValueInEle(e, iv, v);
                s->get1NodeValueAtEleCen(e, iv);
                s->get1EleValueAtEleCen(e, iv);
            }
        }
        s->smoothAll(0, true);
        s->smoothMNQ(0, -1);
        s->getTime();
    }
}

} // namespace

class TstFemStates : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { restest::quiet(); }
    void madeEmpty();
    void nameLookups();
    void statesByIndexAndName();
    void copyHoldsTheSameStates();
    void clearKeepsNames();
    void takeStatesFromACopy();
    void okTimeForm();
    void valuesByName();
    void envelopeOverStates();
    void blockBytesSpelledOut();
    void extensionBytesSpelledOut();
    void roundTripByteExact();
    void readReplacesStates();
    void swapStreamedKeepsMeshes();
    void olderStreamEndsAfterStates();
    void emptyPlainStream();
    void olderBuildWithoutHaveLists();
    void damagedBlocks_data();
    void damagedBlocks();
    void everyCutRefused();
    void largeSetInChunks();
    void setPastBlockLengthNotWritten();
    void fuzzedBlocks();
    void extensionRefused();
};

void TstFemStates::madeEmpty()
{
    femdb db(2, 4, 2);
    femStates set(&db);
    QCOMPARE(set.getDb(), &db);
    QCOMPARE(set.getKind(), 0);
    QVERIFY(set.getTitle().isEmpty());
    QVERIFY(set.GetOkTime().isEmpty());
    QCOMPARE(set.getMatFlags(), QList<bool>(100, true));
    QCOMPARE(set.numofNodeVar(), 0);
    QVERIFY(set.getEleTableHeads()->isEmpty());
    QCOMPARE(set.count(), 0);

    femStates seep(&db, femStateTableHeads::Seep2d_Node(), femStateTableHeads::Seep2d_Ele());
    QCOMPARE(*seep.getNodeVNames(), femStateTableHeads::Seep2d_Node());
    QCOMPARE(seep.getEleVNames()->size(), 1);
    QCOMPARE(seep.numofEleVar(0), 6);
    QCOMPARE(seep.numofEleVar(1), 0);
}

void TstFemStates::nameLookups()
{
    femdb db(2, 4, 2);
    femStates set(&db, {"a", "b", "a"}, {"p", "q"});
    set.AddEleTableHead({"u", "v", "w"});
    QCOMPARE(set.findNodeVarIndex("a"), 0);   // the first match
    QCOMPARE(set.findNodeVarIndex("A"), -1);  // case counts
    QCOMPARE(set.findNodeVarName(1), QStringLiteral("b"));
    QCOMPARE(set.findEleVarIndex("q", 0), 1);
    QCOMPARE(set.findEleVarIndex("w", 0), -1);
    QCOMPARE(set.findEleVarIndex("w", 1), 2);
    QCOMPARE(set.findEleVarIndex("w", 7), -1);
    QCOMPARE(set.findEleVarName(0, 1), QStringLiteral("u"));
    QCOMPARE(set.findEleTableIndex("w"), 2);   // third entry of table 1
    QCOMPARE(set.findEleTableIndex("z"), -1);
    set.setNodeTableHead({"c"});
    QCOMPARE(set.numofNodeVar(), 1);
}

void TstFemStates::statesByIndexAndName()
{
    femdb db = fixtureMesh();
    femStates set(&db, {"h"}, {"g"});
    QVERIFY(!set.last());
    QVERIFY(!set.at(0));
    set.addState("first", 0, 0);
    set.addState("second", 1, 0);
    QCOMPARE(set.count(), 2);
    QVERIFY(!set.at(-1));
    QVERIFY(!set.at(2));
    QCOMPARE(set.last(), set.at(1));
    QCOMPARE(set.at(QStringLiteral("second")), set.at(1));
    QVERIFY(!set.at(QStringLiteral("third")));
    QCOMPARE(set.name2stepId("first"), 0);
    QCOMPARE(set.name2stepId("third"), -1);
    QCOMPARE(set.getSteteNames(), (QStringList{"first", "second"}));
}

void TstFemStates::copyHoldsTheSameStates()
{
    femdb db = fixtureMesh();
    auto set = std::make_unique<femStates>(&db, QStringList{"h"}, QStringList{"g"});
    set->addState("first", 0, 0);
    const femStates copy = *set;
    QCOMPARE(copy.at(0), set->at(0));
    // A state lives while some set holds it.
    set->clear();
    set.reset();
    QVERIFY(copy.at(0));
    QCOMPARE(copy.at(0)->getName(), QStringLiteral("first"));
    QCOMPARE(copy.at(0)->getNumofNode(), 0);   // emptied by the clear
}

void TstFemStates::clearKeepsNames()
{
    femdb db = fixtureMesh();
    femStates set(&db);
    fillSet(set);
    set.addNotetext("kept");
    set.clear();
    QCOMPARE(set.count(), 0);
    QVERIFY(set.GetOkTime().isEmpty());
    QCOMPARE(set.getTitle(), QStringLiteral("二维非稳定渗流"));
    QCOMPARE(set.getKind(), 2);
    QCOMPARE(set.numofNodeVar(), 2);
    QCOMPARE(set.getEleTableHeads()->size(), 2);
    QCOMPARE(set.getNotes(), QStringList{"kept"});
}

// States filled on a copy of the mesh move to the set of the original: they
// answer point queries through the original mesh and the names of the set
// that took them, and the set they came from is left empty.
void TstFemStates::takeStatesFromACopy()
{
    femdb db = fixtureMesh();
    femdb copy = db;
    femStates set(&db, {QStringLiteral("old")}, {});
    set.addNotetext("kept");
    set.addState("dropped", 0, 5);
    auto from = std::make_unique<femStates>(&copy);
    fillSet(*from);
    femState* first = from->at(0);

    set.takeStates(*from);
    QCOMPARE(set.count(), 2);
    QCOMPARE(set.at(0), first);
    QCOMPARE(from->count(), 0);
    QVERIFY(from->GetOkTime().isEmpty());
    QCOMPARE(set.getTitle(), QStringLiteral("二维非稳定渗流"));
    QCOMPARE(set.getKind(), 2);
    QVERIFY(!set.GetOkTime().isEmpty());
    QCOMPARE(set.getNotes(), QStringList{"kept"});
    QCOMPARE(set.numofNodeVar(), 2);
    from.reset();   // the names the states read are the taking set's

    QCOMPARE(first->getDb(), &db);
    const double p[2] = {1.5, 0.25};
    int status = -1;
    QVERIFY(std::fabs(first->getPointValue_nodev(p, 0, status) - (1.5 - 0.5 * 0.25)) < 1e-12);
    QCOMPARE(status, 0);
    QCOMPARE(set.findNodeVarIndex(QStringLiteral("水压(m)")), 1);
    QCOMPARE(set.getSteteNames().first(), QStringLiteral("渗流0,Time=1(h),H=2(m)"));
}

void TstFemStates::okTimeForm()
{
    femdb db(2, 4, 2);
    femStates set(&db);
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    set.SetOKTime();
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    const QString t = set.GetOkTime();
    QVERIFY2(QRegularExpression(R"(^\d{4}-\d{2}-\d{2},\d{2}:\d{2}:\d{2}$)").match(t).hasMatch(), qPrintable(t));
    const QDateTime back = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd,hh:mm:ss"));
    QVERIFY(back >= before.addMSecs(-before.time().msec()) && back <= after);
    // The form of a known moment: 9:05:07 on 3 February 2024.
    QCOMPARE(QDateTime(QDate(2024, 2, 3), QTime(9, 5, 7)).toString(QStringLiteral("yyyy-MM-dd,hh:mm:ss")),
             QStringLiteral("2024-02-03,09:05:07"));
}

void TstFemStates::valuesByName()
{
    femdb db = fixtureMesh();
    // "vx" is a node name and a name of element table 0: the element
    // variable counts.
    femStates set(&db, {"h", "vx", "vy"}, {"g", "vx", "vy"});
    set.addState("s", 0, 0);
    femState& s = *set.last();
    restest::setNodeField(s, db, 0, [](double x, double y) { return 5 + x + y; });
    restest::setNodeField(s, db, 1, [](double, double) { return -100; });
    restest::setEleField(s, db, 1, [](double x, double) { return 2 * x; });
    restest::setEleField(s, db, 2, [](double, double y) { return 3 * y; });
    const double p[2] = {0.5, 0.25};

    double v = -1;
    QCOMPARE(set.get1ValueAtPoint("vx", p, 0, v), 0);
    QCOMPARE(v, 1.0);
    QCOMPARE(set.get1ValueAtPoint("h", p, 0, v), 0);
    QCOMPARE(v, 5.75);
    QCOMPARE(set.get1ValueAtPoint("none", p, 0, v), -1);
    QCOMPARE(v, 0.0);
    const double far[2] = {9, 9};
    QCOMPARE(set.get1ValueAtPoint("h", far, 0, v), -1);

    // Two consecutive element variables: the velocity pair.
    double out[2] = {-1, -1};
    QCOMPARE(set.getValuesAtPoint("vx", 2, p, 0, out), 0);
    QCOMPARE(QList<double>(out, out + 2), (QList<double>{1.0, 0.75}));
    QCOMPARE(set.getValuesAtPoint("h", 1, p, 0, out), 0);
    QCOMPARE(out[0], 5.75);
    out[0] = out[1] = -7;
    QCOMPARE(set.getValuesAtPoint("vx", 2, p, set.count(), out), -1);
    QCOMPARE(out[0], -7.0);   // untouched
    QCOMPARE(set.getValuesAtPoint("vx", 2, p, -1, out), -1);

    // Values at the nodes of an element.
    double nodes[4] = {-1, -1, -1, -1};
    QCOMPARE(set.get1ValueAtElementNodes("h", 0, 0, nodes), 0);
    QCOMPARE(QList<double>(nodes, nodes + 4), (QList<double>{5, 6, 7, 6}));
    QCOMPARE(set.get1ValueAtElementNodes("vy", 1, 0, nodes), 0);
    QCOMPARE(QList<double>(nodes, nodes + 4), (QList<double>{0, 0, 3, 3}));
    double untouched[4] = {-2, -2, -2, -2};
    QCOMPARE(set.get1ValueAtElementNodes("g", 0, 0, untouched), 0);   // lacks the variable
    QCOMPARE(untouched[0], -2.0);
    QCOMPARE(set.get1ValueAtElementNodes("g", 0, 3, untouched), -1);
    QCOMPARE(set.get1ValueAtElementNodes("none", 0, 0, untouched), -1);
}

void TstFemStates::envelopeOverStates()
{
    femdb db = fixtureMesh();
    femStates set(&db, {"h"}, {"M"});
    const double values[3] = {5, -2, 7};
    for (double v : values) {
        set.addState("s", 0, 0);
        const double pts[4] = {0, v, 0, 0};
        set.last()->set1EleValue(0, 1, pts, -1);
    }
    double min = 0, max = 0;
    set.get1EleValueByIeIpIv_MinMax(1, 1, 1, 0, min, max);
    QCOMPARE(min, -2.0);
    QCOMPARE(max, 5.0);
    set.get1EleValueByIeIpIv_MinMax(10, 1, 1, 0, min, max);
    QCOMPARE(min, -2.0);
    QCOMPARE(max, 7.0);
    set.get1EleValueByIeIpIv_MinMax(-1, 1, 1, 0, min, max);
    QCOMPARE(min, 1e30);
    QCOMPARE(max, -1e30);
}

void TstFemStates::blockBytesSpelledOut()
{
    // One triangle, one node and one element variable, one state.
    femdb db(2, 4, 2);
    addLoose(db, femConst::Tri3, 0, 0, {0, 0, 1, 0, 0, 1});
    db.sortbyloadid();
    femStates set(&db, {QStringLiteral("水头(m)")}, {QStringLiteral("x水力坡降")});
    set.setTitle("T");
    set.setKind(2);
    set.SetOKTime();
    set.addState("s", 0, 0);
    femState& s = *set.last();
    s.set1NodeValue(0, 1, 2.5);
    const double pts[3] = {1, 2, 3};
    s.set1EleValue(0, 0, pts, -1);
    s.addNoteText("a");

    QByteArray plain;
    GvByteStream w(&plain, QIODevice::WriteOnly);
    w << quint32(1) << QStringLiteral("水头(m)");                       // node names
    w << quint32(1) << quint32(1) << QStringLiteral("x水力坡降");        // tables
    w << qint32(1);                                                      // states
    w << qint32(0) << QStringLiteral("s") << qint32(1) << qint32(1) << qint32(3) << qint32(1) << qint32(5);
    w << quint32(1) << QStringLiteral("a");                              // notes
    w << quint32(1) << quint32(3) << 0.0 << 2.5 << 0.0;                  // node values
    w << quint32(1) << quint32(5) << 1.0 << 2.0 << 3.0 << 0.0 << 0.0;    // element values
    w << quint32(1) << qint32(0);                                        // table of each element
    w << quint32(1) << qint32(3);                                        // points of each element
    w << quint32(3) << quint32(0) << quint32(1) << qint32(0) << quint32(0);   // node have-lists
    w << quint32(1) << quint32(1) << qint32(0);                          // element have-lists
    w << set.GetOkTime() << QStringLiteral("T") << qint32(2);
    QCOMPARE(plainOf(blockBytes(set)), plain);

    // The block: a byte array of the qCompress form at the file's level (a
    // stream this short is one chunk).
    QByteArray block;
    GvByteStream b(&block, QIODevice::WriteOnly);
    b << qCompress(plain, GvCompress::fileLevel);
    QCOMPARE(blockBytes(set), block);
}

void TstFemStates::extensionBytesSpelledOut()
{
    femdb db = fixtureMesh();
    femStates set(&db, {"h"}, {"g"});
    set.addState("a", 0, 0);
    set.addState("b", 0, 0);
    set.at(0)->setNodeLoads({1.5, -2}, {0, 4});
    set.at(0)->setTotalLoad(3, -1);
    QByteArray bytes;
    GvByteStream s(&bytes, QIODevice::WriteOnly);
    set.stream_save_v7dot7(&s);

    QByteArray expected;
    GvByteStream w(&expected, QIODevice::WriteOnly);
    w << quint32(2) << 1.5 << -2.0 << quint32(2) << 0.0 << 4.0 << 3.0 << -1.0;
    w << quint32(0) << quint32(0) << 0.0 << 0.0;
    QCOMPARE(bytes, expected);
}

void TstFemStates::roundTripByteExact()
{
    femdb db = fixtureMesh();
    femStates set(&db);
    fillSet(set);
    QByteArray bytes = fileBytes(set);
    {
        GvByteStream w(&bytes, QIODevice::WriteOnly | QIODevice::Append);
        w << QStringLiteral("next block");
    }

    femStates back(&db);
    GvByteStream r(bytes);
    QVERIFY(back.stream_read_compress(&r));
    QVERIFY(back.stream_read_v7dot7(&r));
    QString next;
    r >> next;
    QCOMPARE(next, QStringLiteral("next block"));   // the extension ends where it should
    QVERIFY(r.atEnd());

    QCOMPARE(fileBytes(back), fileBytes(set));
    QCOMPARE(back.getTitle(), set.getTitle());
    QCOMPARE(back.getKind(), 2);
    QCOMPARE(back.GetOkTime(), set.GetOkTime());
    QCOMPARE(*back.getNodeVNames(), *set.getNodeVNames());
    QCOMPARE(*back.getEleTableHeads(), *set.getEleTableHeads());
    QCOMPARE(back.getSteteNames(), set.getSteteNames());
    const femState* s = back.at(1);
    QVERIFY(s);
    QCOMPARE(s->getLoadId(), 1);
    QCOMPARE(s->getNumofEle(), 3);
    QCOMPARE(s->getEleTableIndex(2), 1);
    QCOMPARE(s->getTotalFx(), 2.5);
    QCOMPARE(s->getNodeFy().at(3), -3.0);
    QVERIFY(s->nodehaveNodeIv(1, 4));
    QVERIFY(s->elehaveEleIv(2, 2));
    // The read states answer from the read names and mesh.
    double v = 0;
    const double p[2] = {0.5, 0.5};
    QCOMPARE(back.get1ValueAtPoint(QStringLiteral("水头(m)"), p, 1, v), 0);
    QCOMPARE(v, 10.25);
}

void TstFemStates::readReplacesStates()
{
    femdb db = fixtureMesh();
    femStates source(&db);
    fillSet(source);
    femStates target(&db, {"old"}, {"old"});
    target.addState("old", 0, 0);
    const femStates keeper = target;   // holds the old state
    QVERIFY(readBlock(target, blockBytes(source)));
    QCOMPARE(target.count(), 2);
    QCOMPARE(keeper.at(0)->getNumofNode(), 0);   // emptied as by clear
    QCOMPARE(target.at(0)->getDb(), &db);
}

// A set read over a scratch mesh and swapped into the live one: the live
// set takes the streamed content and answers against its own mesh and
// names, while mesh, material flags and notes stay with each set.
void TstFemStates::swapStreamedKeepsMeshes()
{
    femdb liveDb = fixtureMesh();
    femdb scratchDb = fixtureMesh();
    femStates source(&liveDb);
    fillSet(source);
    femStates scratch(&scratchDb);
    GvByteStream in(fileBytes(source));
    QVERIFY(scratch.stream_read_compress(&in) && scratch.stream_read_v7dot7(&in));

    femStates live(&liveDb, {"old"}, {"old"});
    live.addState("old", 0, 0);
    live.addNotetext("live note");
    QList<bool> flags(femStates::matFlagCount, true);
    flags[1] = false;
    live.setMatFlags(flags);

    live.swapStreamed(scratch);
    QCOMPARE(live.getDb(), &liveDb);
    QCOMPARE(scratch.getDb(), &scratchDb);
    QCOMPARE(live.getNotes(), QStringList{"live note"});
    QCOMPARE(live.getMatFlags(), flags);
    QCOMPARE(live.getSteteNames(), source.getSteteNames());
    QCOMPARE(live.getTitle(), source.getTitle());
    QCOMPARE(live.getKind(), source.getKind());
    QCOMPARE(blockBytes(live), blockBytes(source));
    QCOMPARE(fileBytes(live), fileBytes(source));
    for (int i = 0; i < live.count(); ++i)
        QCOMPARE(live.at(i)->getDb(), &liveDb);
    // The states read a variable by name through the live set's lists.
    const double p[2] = {0.5, 0.5};
    double got = 0, want = 0;
    QCOMPARE(live.get1ValueAtPoint(QStringLiteral("水压(m)"), p, 1, got), 0);
    QCOMPARE(source.get1ValueAtPoint(QStringLiteral("水压(m)"), p, 1, want), 0);
    QCOMPARE(got, want);
    QCOMPARE(scratch.getSteteNames(), QStringList{"old"});
    QCOMPARE(scratch.at(0)->getDb(), &scratchDb);
}

void TstFemStates::olderStreamEndsAfterStates()
{
    femdb db = fixtureMesh();
    femStates source(&db);
    fillSet(source);
    QByteArray plain = plainOf(blockBytes(source));
    // Without stamp, title and kind.
    QByteArray tail;
    {
        GvByteStream w(&tail, QIODevice::WriteOnly);
        w << source.GetOkTime() << source.getTitle() << qint32(source.getKind());
    }
    QVERIFY(plain.endsWith(tail));
    plain.chop(tail.size());

    femStates back(&db);
    back.setTitle("own title");
    back.setKind(0);
    back.SetOKTime();
    QVERIFY(readBlock(back, blockOfPlain(plain)));
    QCOMPARE(back.count(), 2);
    QCOMPARE(back.getTitle(), QStringLiteral("own title"));
    QCOMPARE(back.getKind(), 0);
    QVERIFY(back.GetOkTime().isEmpty());   // cleared with the old states
    QCOMPARE(back.at(1)->get1NodeValue(1, 0), 11.0);
}

void TstFemStates::emptyPlainStream()
{
    femdb db = fixtureMesh();
    femStates back(&db, {"h"}, {"g"});
    back.setTitle("kept");
    back.addState("s", 0, 0);
    QVERIFY(readBlock(back, blockOfPlain(QByteArray())));
    QCOMPARE(back.count(), 0);
    QCOMPARE(*back.getNodeVNames(), QStringList{"h"});
    QCOMPARE(back.getTitle(), QStringLiteral("kept"));
}

void TstFemStates::olderBuildWithoutHaveLists()
{
    // A record as builds before 7.4 wrote it: no have-lists.
    femdb db(2, 4, 2);
    addGrid(db, 1, 1);
    db.sortbyloadid();
    QByteArray plain;
    {
        GvByteStream w(&plain, QIODevice::WriteOnly);
        w << QStringList{"h"} << QList<QStringList>{QStringList{"g"}} << qint32(1);
        w << qint32(0) << QStringLiteral("old") << qint32(1) << qint32(1) << qint32(4) << qint32(1)
          << qint32(5) << QStringList();
        w << quint32(1) << quint32(4) << 1.0 << 2.0 << 3.0 << 4.0;
        w << quint32(1) << quint32(5) << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
        w << quint32(1) << qint32(0) << quint32(1) << qint32(0);
        w << QStringLiteral("2010-01-01,00:00:00") << QStringLiteral("old") << qint32(0);
    }
    {
        restest::IdentityScope older(ProductTerravex, QStringLiteral("7.3"));
        femStates back(&db);
        QVERIFY(readBlock(back, blockOfPlain(plain)));
        QCOMPARE(back.count(), 1);
        QCOMPARE(back.at(0)->get1NodeValue(2, 0), 3.0);
        QVERIFY(!back.at(0)->nodehaveNodeIv(0, 2));
        QCOMPARE(back.GetOkTime(), QStringLiteral("2010-01-01,00:00:00"));
    }
    {
        // The programs of this release read the have-lists: this record
        // then runs short and is refused.
        restest::IdentityScope current(ProductTerravex, QStringLiteral("7.7"));
        femStates back(&db);
        QVERIFY(!readBlock(back, blockOfPlain(plain)));
        QCOMPARE(back.count(), 0);
    }
    {
        restest::IdentityScope varnholt(ProductVarnholt, QStringLiteral("1.0"));
        femStates back(&db);
        QVERIFY(readBlock(back, blockOfPlain(plain)));
    }
}

void TstFemStates::damagedBlocks_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<int>("meshCase");   // 0 the fixture, 1 a smaller mesh, 2 rewired, 3 none

    femdb db = fixtureMesh();
    femStates source(&db);
    fillSet(source);
    const QByteArray good = blockBytes(source);
    const QByteArray plain = plainOf(good);

    QTest::newRow("block framing cut") << good.left(good.size() - 3) << 0;
    {
        QByteArray b;
        GvByteStream w(&b, QIODevice::WriteOnly);
        w << QByteArray("\x00\x00\x00\x06" "abcdef", 10);
        QTest::newRow("not zlib data") << b << 0;
    }
    QByteArray huge = good;
    huge[4] = char(0x7f);   // announced plain length far beyond what zlib can give
    QTest::newRow("announced length beyond zlib") << huge << 0;
    {
        QByteArray b;
        GvByteStream w(&b, QIODevice::WriteOnly);
        w << QByteArray("\x00\x00", 2);
        QTest::newRow("block shorter than its length prefix") << b << 0;
    }
    {
        QByteArray b;
        GvByteStream w(&b, QIODevice::WriteOnly);
        w << QByteArray();
        QTest::newRow("null block") << b << 0;
    }
    {
        QByteArray p;
        GvByteStream w(&p, QIODevice::WriteOnly);
        w << QStringList{"h"} << quint32(3) << QStringList{"g"};
        QTest::newRow("plain stream ends within the table list") << blockOfPlain(p) << 0;
        QTest::newRow("plain stream ends after the names") << blockOfPlain(p.left(12)) << 0;
    }
    QTest::newRow("plain stream cut inside a state") << blockOfPlain(plain.left(plain.size() / 2)) << 0;
    QTest::newRow("plain stream cut in the tail") << blockOfPlain(plain.left(plain.size() - 3)) << 0;
    QTest::newRow("counts beyond the mesh") << good << 1;
    QTest::newRow("element past the state's nodes") << good << 2;
    QTest::newRow("states but no mesh") << good << 3;

    // Hand-made records that disagree with themselves.
    auto record = [](qint32 nodes, qint32 eles, qint32 points, quint32 haveEntry, qint32 eleValueCount) {
        QByteArray p;
        GvByteStream w(&p, QIODevice::WriteOnly);
        w << QStringList{"h"} << QList<QStringList>{QStringList{"g"}} << qint32(1);
        w << qint32(0) << QString("s") << qint32(1) << qint32(1) << qint32(nodes) << qint32(eles)
          << qint32(points) << QStringList();
        w << quint32(1) << quint32(nodes);
        for (int i = 0; i < nodes; ++i)
            w << 0.0;
        w << quint32(1) << quint32(eleValueCount);
        for (int i = 0; i < eleValueCount; ++i)
            w << 0.0;
        w << quint32(eles);
        for (int i = 0; i < eles; ++i)
            w << qint32(0);
        w << quint32(eles);
        for (int i = 0; i < eles; ++i)
            w << qint32(0);
        w << quint32(nodes);
        for (int i = 0; i < nodes; ++i)
            w << quint32(1) << haveEntry;
        w << quint32(eles);
        for (int i = 0; i < eles; ++i)
            w << quint32(0);
        w << QString() << QString() << qint32(0);
        return blockOfPlain(p);
    };
    QTest::newRow("consistent hand record") << record(6, 1, 5, 0, 5) << -1;   // accepted: the control
    QTest::newRow("have-list names a variable the state lacks") << record(6, 1, 5, 1, 5) << 0;
    QTest::newRow("element values of the wrong length") << record(6, 1, 5, 0, 4) << 0;
    QTest::newRow("fewer points than the element's nodes") << record(6, 1, 3, 0, 3) << 0;
    QTest::newRow("negative point count") << record(6, 1, -5, 0, 0) << 0;
}

void TstFemStates::damagedBlocks()
{
    QFETCH(QByteArray, block);
    QFETCH(int, meshCase);
    femdb db = fixtureMesh();
    if (meshCase == 1) {
        db = femdb(2, 4, 2);
        addGrid(db, 1, 1);
        db.sortbyloadid();
    } else if (meshCase == 2) {
        // As many nodes and elements, but a stage-0 square reaches a node
        // beyond the six that the state of stage 0 covers.
        db = femdb(2, 4, 2);
        addGrid(db, 2, 1, 1, 0, 0, [](int i, int) { return i; });
        addLoose(db, femConst::Tri3, 0, 1, {3, 0, 4, 0, 3, 1});
        db.sortbyloadid();
        femdb rewired(2, 4, 2);
        for (int n = 0; n < db.countOfNode(); ++n) {
            const double c[2] = {db.get1x(n), db.get1y(n)};
            rewired.AddXYZ(c);
        }
        // Stage 0 now holds seven nodes: its second element takes node 6.
        const int first[4] = {0, 1, 4, 3};
        const int second[4] = {1, 2, 5, 6};
        const int tri[3] = {6, 7, 8};
        rewired.AddEle(femConst::Quad4, 0, 0, first);
        rewired.AddEle(femConst::Quad4, 1, 0, second);
        rewired.AddEle(femConst::Tri3, 0, 1, tri);
        rewired.sortbyloadid();
        db = rewired;
    }
    femStates set(meshCase == 3 ? nullptr : &db, {"h"}, {"g"});
    set.setTitle("before");
    set.addState("kept", 0, 0);
    if (set.getDb())
        set.last()->set1NodeValue(0, 0, 42);
    set.last()->setNodeLoads({1}, {2});
    const QByteArray before = fileBytes(set);

    GvByteStream s(block);
    const bool ok = set.stream_read_compress(&s);
    if (meshCase < 0) {
        QVERIFY(ok);
        exercise(set);
        return;
    }
    QVERIFY(!ok);
    QVERIFY(s.status() != QDataStream::Ok);
    QCOMPARE(fileBytes(set), before);
    if (set.getDb())
        QCOMPARE(set.at(0)->get1NodeValue(0, 0), 42.0);
}

void TstFemStates::everyCutRefused()
{
    femdb db = fixtureMesh();
    femStates source(&db);
    fillSet(source);
    const QByteArray good = blockBytes(source);
    const QByteArray plain = plainOf(good);

    femStates set(&db, {"h"}, {"g"});
    set.addState("kept", 0, 0);
    const QByteArray before = fileBytes(set);

    // 1. Every cut of the block.
    for (int n = 0; n < good.size(); ++n) {
        GvByteStream s(good.left(n));
        QVERIFY2(!set.stream_read_compress(&s), qPrintable(QString::number(n)));
        QCOMPARE(fileBytes(set), before);
    }

    // 2. Every cut of the plain stream: refused, except right after the
    // states (the older form without the tail).
    QByteArray tail;
    {
        GvByteStream w(&tail, QIODevice::WriteOnly);
        w << source.GetOkTime() << source.getTitle() << qint32(source.getKind());
    }
    const int afterStates = int(plain.size() - tail.size());
    for (int n = 1; n < plain.size(); ++n) {
        GvByteStream s(blockOfPlain(plain.left(n)));
        const bool ok = set.stream_read_compress(&s);
        if (n == afterStates) {
            QVERIFY(ok);
            QCOMPARE(set.count(), 2);
            set = femStates(&db, {"h"}, {"g"});
            set.addState("kept", 0, 0);
            continue;
        }
        QVERIFY2(!ok, qPrintable(QString::number(n)));
        QCOMPARE(fileBytes(set), before);
    }
}

// A set whose plain stream spans several chunks: the block is one zlib
// stream (qUncompress gives the plain stream back), the same whatever the
// threads, read back whole; stopped at the end of any chunk, where the
// deflate data are byte-aligned, or anywhere between, it is refused.
void TstFemStates::largeSetInChunks()
{
    femdb db(2, 4, 2);
    addGrid(db, 120, 100);
    db.sortbyloadid();
    femStates source(&db);
    source.setNodeTableHead({QStringLiteral("水头(m)"), QStringLiteral("水压(m)")});
    source.AddEleTableHead({QStringLiteral("x水力坡降"), QStringLiteral("y水力坡降")});
    for (int k = 0; k < 5; ++k) {
        source.addState(QStringLiteral("渗流%1").arg(k), 0, 5);
        femState& st = *source.last();
        restest::setNodeField(st, db, 0, [k](double x, double y) { return std::sin(0.1 * x + k) * y; });
        restest::setNodeField(st, db, 1, [k](double x, double y) { return x * y - k; });
        restest::setEleField(st, db, 0, [k](double x, double y) { return std::cos(0.05 * y + k) * x; });
        restest::setEleField(st, db, 1, [](double x, double y) { return std::sqrt(x + y); });
    }
    const QByteArray good = blockBytes(source);
    GvByteStream r(good);
    QByteArray packed;
    r >> packed;
    const QByteArray plain = qUncompress(packed);
    QVERIFY2(plain.size() > 3 * GvCompress::defaultChunkBytes, qPrintable(QString::number(plain.size())));
    QCOMPARE(GvCompress::pack(plain, GvCompress::fileLevel, 1), packed);
    QCOMPARE(GvCompress::pack(plain, GvCompress::fileLevel, 3), packed);

    femStates back(&db);
    QVERIFY(readBlock(back, good));
    QCOMPARE(fileBytes(back), fileBytes(source));
    QCOMPARE(back.at(4)->get1NodeValue(130, 1), 9.0 * 1.0 - 4);   // x y - k at node (9, 1)

    // Cuts of the deflate data inside a block whose lengths are kept
    // consistent: only zlib can tell.
    QList<qsizetype> cuts = gvtest::flushEnds(packed);
    QVERIFY2(cuts.size() >= 3, qPrintable(QString::number(cuts.size())));
    for (int k = 1; k < 16; ++k)
        cuts << packed.size() * k / 16;
    cuts << packed.size() - 4 << packed.size() - 1;
    // zlib's complaints about the cut data.
    QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false\ngv.femstates.debug=false"));
    const auto loud = qScopeGuard([] { restest::quiet(); });
    femStates set(&db, {"h"}, {"g"});
    set.addState("kept", 0, 0);
    const QByteArray before = fileBytes(set);
    for (qsizetype cut : cuts) {
        QByteArray block;
        GvByteStream w(&block, QIODevice::WriteOnly);
        w << packed.left(cut);
        QVERIFY2(!readBlock(set, block), qPrintable(QString::number(cut)));
        QCOMPARE(fileBytes(set), before);
    }
}

// A set whose plain stream passes the compressed block's 4-byte length
// cannot be written: the stream fails rather than taking an empty block.
// It holds over 4 GiB of values (about 9 GB at the peak), so it runs only
// where TERRAVEX_LARGE_TESTS is set.
void TstFemStates::setPastBlockLengthNotWritten()
{
    if (qEnvironmentVariableIsEmpty("TERRAVEX_LARGE_TESTS"))
        QSKIP("needs about 9 GB of memory; set TERRAVEX_LARGE_TESTS to run it");
    femdb db(2, 4, 2);
    addGrid(db, 400, 400);
    db.sortbyloadid();
    femStates set(&db);
    set.setNodeTableHead({QStringLiteral("水头(m)"), QStringLiteral("水压(m)")});
    // 161,601 nodes, two doubles each: 2.6 MB a state, 1,700 states 4.4 GB.
    set.addState(QStringLiteral("渗流0"), 0, 2);
    restest::setNodeField(*set.last(), db, 0, [](double x, double y) { return x - y; });
    restest::setNodeField(*set.last(), db, 1, [](double x, double) { return x; });
    for (int k = 1; k < 1700; ++k) {
        set.addState(QStringLiteral("渗流%1").arg(k), 0, 2);
        *set.last() = *set.at(0);
    }
    QByteArray bytes;
    GvByteStream s(&bytes, QIODevice::WriteOnly);
    set.stream_save_compress(&s);
    QCOMPARE(s.status(), QDataStream::WriteFailed);
    QVERIFY(bytes.isEmpty());
}

void TstFemStates::fuzzedBlocks()
{
    femdb db = fixtureMesh();
    femStates source(&db);
    fillSet(source);
    const QByteArray good = blockBytes(source);
    const QByteArray plain = plainOf(good);
    QRandomGenerator rng(21);
    int refused = 0;
    // zlib's complaints about the damaged packed bytes.
    QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false"));
    const auto loud = qScopeGuard([] { restest::quiet(); });
    for (int round = 0; round < 1500; ++round) {
        // Mostly the plain stream (so that zlib lets it through), at times
        // the packed bytes themselves.
        const bool packed = round % 5 == 0;
        QByteArray bytes = packed ? good : plain;
        const int changes = 1 + int(rng.bounded(4));
        for (int i = 0; i < changes; ++i) {
            const int at = int(rng.bounded(quint32(bytes.size())));
            bytes[at] = char(rng.bounded(256));
        }
        femStates set(&db, {"h"}, {"g"});
        set.addState("kept", 0, 0);
        const QByteArray before = fileBytes(set);
        GvByteStream s(packed ? bytes : blockOfPlain(bytes));
        if (set.stream_read_compress(&s)) {
            exercise(set);
            continue;
        }
        ++refused;
        QCOMPARE(fileBytes(set), before);
    }
    QVERIFY(refused > 100);
}

void TstFemStates::extensionRefused()
{
    femdb db = fixtureMesh();
    femStates source(&db);
    fillSet(source);
    QByteArray ext;
    {
        GvByteStream w(&ext, QIODevice::WriteOnly);
        source.stream_save_v7dot7(&w);
    }
    femStates set(&db);
    QVERIFY(readBlock(set, blockBytes(source)));
    set.at(0)->setTotalLoad(-9, -9);
    set.at(1)->setTotalLoad(-9, -9);

    // Every cut: no state changes.
    for (int n = 0; n < ext.size(); ++n) {
        GvByteStream s(ext.left(n));
        QVERIFY(!set.stream_read_v7dot7(&s));
        QVERIFY(s.status() != QDataStream::Ok);
        QCOMPARE(set.at(0)->getTotalFx(), -9.0);
    }
    // A load list longer than its state's nodes (the set read into fewer
    // states than were written is caught the same way).
    QByteArray longer;
    {
        GvByteStream w(&longer, QIODevice::WriteOnly);
        w << QList<double>(7, 1.0) << QList<double>() << 0.0 << 0.0;   // state 0 has 6 nodes
        w << QList<double>() << QList<double>() << 0.0 << 0.0;
    }
    GvByteStream s(longer);
    QVERIFY(!set.stream_read_v7dot7(&s));
    QCOMPARE(set.at(1)->getTotalFx(), -9.0);

    GvByteStream whole(ext);
    QVERIFY(set.stream_read_v7dot7(&whole));
    QCOMPARE(set.at(1)->getTotalFx(), 2.5);

    // An empty set reads nothing.
    femStates empty(&db);
    GvByteStream none(QByteArray{});
    QVERIFY(empty.stream_read_v7dot7(&none));
}

GV_TEST_CLASS(TstFemStates)
#include "tst_femstates.moc"
