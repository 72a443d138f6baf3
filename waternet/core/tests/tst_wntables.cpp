// Curves and node conditions, the job table and the flow-structure table
// with the sluice-gate discharge worked out by hand.
#include "gvstream.h"
#include "gvtestregistry.h"
#include "gvtreeitem.h"
#include "gvwnbcht.h"
#include "gvwnbcqt.h"
#include "gvwncurves.h"
#include "gvwngatestreemodel.h"
#include "gvwnjobmodel.h"

#include <QtTest>

#include <cmath>

namespace {

// The points default to none, since the name and index checks need just type and name.
gv::GvGraphdata curve(int type, QString name, QList<QPointF> points = {})
{
    gv::GvGraphdata g;
    g.type = type;
    g.name = name;
    g.points = points;
    return g;
}

} // namespace

class TstWNCurves : public QObject
{
    Q_OBJECT
private slots:
    void namesAndIndexes();
    void levelConditions_data();
    void levelConditions();
    void dischargeConditions();
    void conditionRecords();
};

void TstWNCurves::namesAndIndexes()
{
    // The list has a repeated name at 0 and 4 and one lateral inflow, type 3, among the node
    // conditions. getNames_bc leaves the inflow out but keeps the order and the repeat.
    GvWNCurves c;
    c.AddCurve(curve(1, "上游水位"));
    c.AddCurve(curve(3, "旁侧入流"));
    c.AddCurve(curve(5, "水位流量"));
    c.AddCurve(curve(2, "下游流量", {QPointF(0, 5)}));
    c.AddCurve(curve(1, "上游水位"));
    QCOMPARE(c.getNames_bc(), (QStringList{"上游水位", "水位流量", "下游流量", "上游水位"}));
    QCOMPARE(c.getNames(GvWNCurves::InflowInTime), QStringList{"旁侧入流"});
    // Of two equal names the first one wins, so the curve at index 4 can't be reached by name.
    QCOMPARE(c.indexOfName("上游水位"), 0);
    // The result keeps the order asked for and has one entry per name, with -1 for a name not
    // found.
    QCOMPARE(c.names2Index({"下游流量", "none"}), (QList<int>{3, -1}));
    QCOMPARE(c.Index2names({2, 0}), (QList<QString>{"水位流量", "上游水位"}));
    QCOMPARE(c.type(2), 5);
    // getCurveVLine gives a reference into the list, so the append changes the stored curve
    // itself.
    c.getCurveVLine(3).append(QPointF(1, 6));
    QCOMPARE(c.graphs.at(3).points.size(), 2);
    // Without a registered drawing reader nothing can be rebuilt.
    QCOMPARE(c.fromItemsByteArray(QByteArray("x")), -1);
    // The failed call has still emptied the list: the five curves are gone, not kept.
    QCOMPARE(c.graphs.size(), 0);
}

void TstWNCurves::levelConditions_data()
{
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("level");
    // The series runs from 10 at time 0 to 12 at time 24. Inside, t = 6 gives 10 + 2 * 6 / 24 =
    // 10.5; outside, the nearer end value holds and nothing is extrapolated.
    QTest::newRow("start") << 0.0 << 10.0;
    QTest::newRow("half-way") << 12.0 << 11.0;
    QTest::newRow("a quarter") << 6.0 << 10.5;
    QTest::newRow("after the end") << 48.0 << 12.0;
    QTest::newRow("before the start") << -3.0 << 10.0;
}

void TstWNCurves::levelConditions()
{
    QFETCH(double, t);
    QFETCH(double, level);
    GvWNBcHt h;
    h.AddHt(3, QList<QPointF>{QPointF(0, 10), QPointF(24, 12)});
    h.AddHt(7, 12.5);
    h.AddHt(9, QList<QPointF>{});   // no points: no value
    const QMap<int, double> m = h.nodeValueAtTime(t);
    // Node 9 is absent from the map rather than present with 0, so a solver using the map would
    // not impose a false level there.
    QCOMPARE(m.size(), 2);
    QVERIFY(std::fabs(m.value(3) - level) < 1e-12);
    QCOMPARE(m.value(7), 12.5);

    // A later condition on the same node replaces the earlier one.
    h.AddHt(3, 4.0);
    // The replacement is complete: the constant 4 applies at every time tested, with nothing left
    // of the old series.
    QCOMPARE(h.nodeValueAtTime(t).value(3), 4.0);
    QCOMPARE(h.nodeValueAtTime(1000.0).value(7), 12.5);
}

void TstWNCurves::dischargeConditions()
{
    GvWNBcQt q;
    // Discharges on one node add up, where levels replace each other: two inflows can meet at a
    // node, but it has one level.
    q.AddQt(4, 5.0);
    q.AddQt(4, 3.0);
    q.AddQt(1, QList<QPointF>{QPointF(0, 0), QPointF(10, 20)});
    q.AddQt(6, 100.0);   // beyond the nodes given
    q.AddQt(-1, 100.0);  // a node that was not found
    double nodes[5] = {1, 1, 1, 1, 1};
    // makeQt adds to what the array holds. Node 4 becomes 1 + 5 + 3 = 9, node 1 becomes 1 + 20 *
    // 2.5 / 10 = 6. Nodes 6 and -1 lie outside the five given and must be skipped, or memory
    // beside the array would be written.
    q.makeQt(2.5, nodes, 5);
    QCOMPARE(nodes[4], 9.0);
    QCOMPARE(nodes[1], 6.0);
    QCOMPARE(nodes[0], 1.0);
    QCOMPARE(nodes[3], 1.0);
}

void TstWNCurves::conditionRecords()
{
    GvWNBcHt h;
    h.AddHt(2, QList<QPointF>{QPointF(0, 1), QPointF(5, 2)});
    h.AddHt(8, 3.5);
    QByteArray bytes;
    {
        GvByteStream out(&bytes, QIODevice::WriteOnly);
        h.stream_save(&out);
    }
    GvWNBcHt back;
    GvByteStream in(bytes);
    // Nodes and series are compared separately because they are stored as two lists, tied together
    // by position alone.
    QVERIFY(back.stream_read(&in));
    QCOMPARE(back.nodes, h.nodes);
    QCOMPARE(back.series, h.series);

    // Cut short, or one node for two series: refused, the conditions kept.
    GvWNBcQt kept;
    kept.AddQt(1, 2.0);
    // The last two bytes belong to the last node number, so the series and the node count still
    // read well and the failure comes at the very end.
    GvByteStream cut(bytes.left(bytes.size() - 2));
    QVERIFY(!kept.stream_read(&cut));
    QByteArray fewer = bytes;
    // The block ends with the node count and two node numbers, 12 bytes in all, so size - 9 is the
    // low byte of the count.
    fewer[fewer.size() - 9] = 1;   // node count 2 -> 1, the last node left over
    // Without the left-over number the block reads to its end with no error; one node against two
    // series is then the sole reason to refuse it.
    GvByteStream mismatch(fewer.left(fewer.size() - 4));
    QVERIFY(!kept.stream_read(&mismatch));
    QCOMPARE(kept.nodes, QList<int>{1});
}

class TstWNJobModel : public QObject
{
    Q_OBJECT
private slots:
    void newTable();
    void addedSteps();
    void notesFollowEdits_data();
    void notesFollowEdits();
    void stateIndexes();
    void streamRoundTrip();
};

void TstWNJobModel::newTable()
{
    GvWNJobModel m;
    QCOMPARE(m.name, QString("求解参数设定"));
    QCOMPARE(m.columnCount(), 5);
    QCOMPARE(m.horizontalHeaderItem(4)->text(), QString("   注"));
    // A new table already has row 0, the steady start: no duration, one sub-step.
    QCOMPARE(m.nSteps(), 1);
    QCOMPARE(m.nSubSteps(0), 1);
    QCOMPARE(m.T1(0), 0.0);
    QCOMPARE(m.T2(0), 0.0);
    QVERIFY(!m.saveSubSteps(0));
    // The steady start has fixed figures; its note is the one cell the user may change.
    for (int c = 0; c < 4; ++c)
        QVERIFY(!m.childItem(0, c)->data(GvTreeItem::EditableRole).toBool());
    QVERIFY(m.childItem(0, 4)->data(GvTreeItem::EditableRole).toBool());
    QCOMPARE(m.childItem(0, 4)->getValue().toString(), QString("恒定流"));
    QCOMPARE(m.xdata2[0].toInt(), 200);
    QVERIFY(m.saveH() && m.saveQ() && m.saveV() && m.saveh() && m.saveFr());
    // toStringList returns a copy, so the changed list has to be put back. Entry 3 switches the
    // depth off, and the entry after it, for the Froude number, must stay as it was.
    QStringList off = m.xdata2[1].toStringList();
    off[3] = "0";
    m.xdata2[1] = off;
    QVERIFY(!m.saveh());
    QVERIFY(m.saveFr());
}

void TstWNJobModel::addedSteps()
{
    GvWNJobModel m;
    // An added step starts where the row before ends and lasts 12 h in 12 sub-steps. The first
    // therefore runs from 0 to 12, the second from 12 to 24.
    m.AddRow();
    QCOMPARE(m.childItem(1, 0)->getValue().toInt(), 1);
    QCOMPARE(m.T1(1), 0.0);
    QCOMPARE(m.T2(1), 12.0);
    QCOMPARE(m.nSubSteps(1), 12);
    QCOMPARE(m.childItem(1, 4)->getValue().toString(), QString("DT=12h, dt=1h"));
    m.AddRow();
    QCOMPARE(m.childItem(2, 0)->getValue().toInt(), 2);
    QCOMPARE(m.T1(2), 12.0);
    QCOMPARE(m.T2(2), 24.0);
    QCOMPARE(m.childItem(2, 4)->getValue().toString(), QString("DT=12h, dt=1h"));
    // Unlike row 0, an added row is open for editing in every column.
    for (int c = 0; c < 5; ++c)
        QVERIFY(m.childItem(2, c)->data(GvTreeItem::EditableRole).toBool());
}

void TstWNJobModel::notesFollowEdits_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("note1");
    QTest::addColumn<QString>("note2");
    // Step 2 begins where step 1 ends, so moving that end to 6 changes both notes: 6 / 12 = 0.5
    // and (24 - 6) / 12 = 1.5.
    QTest::newRow("end time of step 1") << 1 << 1 << QVariant(6.0) << "DT=6h, dt=0.5h" << "DT=18h, dt=1.5h";
    // 12 / 8 = 1.5. Step 1 keeps its figures, yet its blanked note is filled again: an edit
    // rewrites the notes of both steps.
    QTest::newRow("sub-steps of step 2") << 2 << 2 << QVariant(8) << "DT=12h, dt=1h" << "DT=12h, dt=1.5h";
    // A division by zero is let through as a floating-point infinity and shown as text.
    QTest::newRow("no sub-steps") << 2 << 2 << QVariant(0) << "DT=12h, dt=1h" << "DT=12h, dt=infh";
    // Step 1 keeps its 12 sub-steps, so 0 / 12 = 0; step 2 now covers 0 to 24, and 24 / 12 = 2.
    QTest::newRow("no time and no sub-steps") << 1 << 1 << QVariant(0.0) << "DT=0h, dt=0h" << "DT=24h, dt=2h";
    // Row 0, the box and the note change no note.
    QTest::newRow("row 0") << 0 << 1 << QVariant(5.0) << "" << "";
    // Notes left blank prove that the edit wrote none; rewritten notes would read DT=12h, dt=1h.
    QTest::newRow("the box") << 1 << 3 << QVariant(true) << "" << "";
    QTest::newRow("a note") << 2 << 4 << QVariant("mine") << "" << "mine";
}

void TstWNJobModel::notesFollowEdits()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QVariant, value);
    QFETCH(QString, note1);
    QFETCH(QString, note2);
    GvWNJobModel m;
    m.AddRow();
    m.AddRow();
    // Blank the notes to see which edits write them.
    m.blockSignals(true);
    // Signals are off meanwhile, so nothing listening to the model can react to the blanking.
    m.childItem(1, 4)->setValue(QString());
    m.childItem(2, 4)->setValue(QString());
    // They must be on again before the edit under test, because the notes are expected to follow
    // from it.
    m.blockSignals(false);
    m.childItem(row, column)->setValue(value);
    QCOMPARE(m.childItem(1, 4)->getValue().toString(), note1);
    QCOMPARE(m.childItem(2, 4)->getValue().toString(), note2);
}

void TstWNJobModel::stateIndexes()
{
    GvWNJobModel m;
    m.AddRow();
    m.AddRow();
    // State numbers run on through the steps: 0 for the steady start, 1 to 12 for step 1, 13 to 18
    // for the 6 sub-steps of step 2. A step's first number is the last of the step before plus 1.
    m.childItem(2, 2)->setValue(6);
    QCOMPARE(m.ss1(0), 0);
    QCOMPARE(m.ss2(0), 0);
    QCOMPARE(m.ss1(1), 1);    // the steady start counts its one sub-step
    QCOMPARE(m.ss2(1), 12);
    QCOMPARE(m.ss1(2), 13);
    QCOMPARE(m.ss2(2), 18);
    QCOMPARE(m.ss1(-1), 0);
    // The box in column 3 belongs to its own step; step 2 stays unticked.
    m.childItem(1, 3)->setValue(true);
    QVERIFY(m.saveSubSteps(1));
    QVERIFY(!m.saveSubSteps(2));
}

void TstWNJobModel::streamRoundTrip()
{
    GvWNJobModel m;
    m.AddRow();
    m.childItem(1, 1)->setValue(30.0);
    m.childItem(1, 3)->setValue(true);
    // Differs from the 200 of a new table, so a value that was not read would be noticed.
    m.xdata2[0] = 350;
    QByteArray bytes;
    {
        GvByteStream out(&bytes, QIODevice::WriteOnly);
        m.stream_save(&out);
    }
    GvWNJobModel back;
    GvByteStream in(bytes);
    QVERIFY(back.stream_read(&in));
    QCOMPARE(back.nSteps(), 2);
    QCOMPARE(back.T2(1), 30.0);
    QVERIFY(back.saveSubSteps(1));
    QCOMPARE(back.xdata2[0].toInt(), 350);
    // 30 / 12 = 2.5: the note fits the edited end time after reading too.
    QCOMPARE(back.childItem(1, 4)->getValue().toString(), QString("DT=30h, dt=2.5h"));
    QVERIFY(back.saveQ());
}

class TstWNGates : public QObject
{
    Q_OBJECT
private slots:
    void tableRows();
    void gateDischarge_data();
    void gateDischarge();
    void operatingRules_data();
    void operatingRules();
    void submergenceFilledOnce();
    void streamRoundTrip();
};

void TstWNGates::tableRows()
{
    GvWNGatesTreeModel g;
    QCOMPARE(g.name, QString("过流建筑物参数表"));
    QCOMPARE(g.horizontalHeaderItem(1)->text(), QString("值"));
    g.AddNewGate();
    g.AddNewWaterfall();
    g.AddNewStation();
    g.AddNewGate();
    // The number is the row's place in the whole table, not a count per kind: the second gate is
    // G3.
    QCOMPARE(g.getNames(), (QStringList{"G0", "D1", "H2", "G3"}));
    QCOMPARE(g.getTypeNames(), (QStringList{"水闸", "跌水", "泵站", "水闸"}));
    QCOMPARE(g.getGateType(0), 0);
    QCOMPARE(g.getGateType(1), 1);
    QCOMPARE(g.getGateType(2), 2);
    QCOMPARE(g.getGateType(7), -1);
    QCOMPARE(g.B(0), 50.0);
    // The parameters are child rows under column 0, with their values in column 1: width, sill,
    // contraction, coefficient and, in row 4, the operating rule.
    QCOMPARE(g.childItem(0, 0)->rowCount(), 5);
    QCOMPARE(g.childItem(0, 0)->childItem(4, 1)->getValue().toString(), QString("无"));
    QCOMPARE(g.childItem(0, 0)->childItem(4, 1)->data(GvTreeItem::ChoiceRole).toStringList(), g.rules);
    // For a waterfall the first parameter is the drop DH; for a gate the same place holds the
    // width B.
    g.childItem(1, 0)->childItem(0, 1)->setValue(2.5);
    QCOMPARE(g.DH(1), 2.5);
    // A row of another type text: type -1, B and DH alike.
    g.childItem(2, 0)->setValue(QString("其它"));
    g.childItem(2, 0)->childItem(0, 1)->setValue(7.0);
    QCOMPARE(g.getGateType(2), -1);
    QCOMPARE(g.B(2), 7.0);
    QCOMPARE(g.DH(2), 7.0);
    // Rows 1 and 3 now share a name, and the look-up returns the first.
    g.childItem(3, 1)->setValue(QString("D1"));
    QCOMPARE(g.names2Index({"D1", "G0", "none"}), (QList<int>{1, 0, -1}));
}

void TstWNGates::gateDischarge_data()
{
    QTest::addColumn<double>("sill");
    QTest::addColumn<double>("H1");
    QTest::addColumn<double>("H2");
    QTest::addColumn<double>("Q");
    QTest::addColumn<QList<double>>("widthEpsM");   // empty: the defaults 50, 1.0, 0.35
    // About 77.5, the flow of a default gate under a head of 1 when the downstream side has no
    // influence.
    const double free = 17.5 * std::sqrt(19.6);   // 1.0 x 0.35 x 50 x sqrt(2g) x 1^1.5
    const QList<double> defaults;
    QTest::newRow("free flow, h1 = 1") << 0.0 << 11.0 << 10.5 << free << defaults;
    // h2 / h1 = 0.8 is still unreduced.
    QTest::newRow("free flow at the ratio 0.8") << 0.0 << 11.0 << 10.8 << free << defaults;
    // h1 = 2 and h2 = 1.91 give the ratio 0.955, for which the submergence factor is 0.62.
    QTest::newRow("submerged at 0.955") << 0.0 << 12.0 << 11.91 << 0.62 * free * std::pow(2.0, 1.5) << defaults;
    QTest::newRow("equal depths") << 0.0 << 11.0 << 11.0 << 0.0 << defaults;
    // Depths above the sill are 0.05 and -0.5. Both are raised to 0.1, become equal and give no
    // flow.
    QTest::newRow("both at the sill") << 1.0 << 11.05 << 10.5 << 0.0 << defaults;
    // h1 = 2 - 0.5 = 1.5 above a sill of 0.5, h2 floored to 0.1.
    QTest::newRow("sill height") << 0.5 << 12.0 << 10.2 << free * std::pow(1.5, 1.5) << defaults;
    // Against the element: the higher side is still upstream.
    QTest::newRow("reverse, h1 = 1") << 0.0 << 10.5 << 11.0 << free << defaults;
    // Width 20, contraction 0.9, coefficient 0.4: 0.9 x 0.4 x 20 = 7.2.
    QTest::newRow("own width and coefficients") << 0.0 << 11.0 << 10.5 << 7.2 * std::sqrt(19.6)
                                                << QList<double>{20, 0.9, 0.4};
}

void TstWNGates::gateDischarge()
{
    QFETCH(double, sill);
    QFETCH(double, H1);
    QFETCH(double, H2);
    QFETCH(double, Q);
    QFETCH(QList<double>, widthEpsM);
    GvWNGatesTreeModel g;
    g.AddNewGate();
    // Row numbers under the gate: 0 width, 1 sill, 2 contraction, 3 coefficient.
    GvTreeItem* parameters = g.childItem(0, 0);
    parameters->childItem(1, 1)->setValue(sill);
    if (!widthEpsM.isEmpty()) {
        parameters->childItem(0, 1)->setValue(widthEpsM.at(0));
        parameters->childItem(2, 1)->setValue(widthEpsM.at(1));
        parameters->childItem(3, 1)->setValue(widthEpsM.at(2));
    }
    const double got = g.H2Q(0, 10.0, H1, H2);
    // The tolerance is relative, but never below 1e-9, so rows expecting 0 can pass.
    QVERIFY2(std::fabs(got - Q) < 1e-9 * std::max(1.0, Q), qPrintable(QString::number(got, 'g', 12)));
}

void TstWNGates::operatingRules_data()
{
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<double>("H1");
    QTest::addColumn<double>("H2");
    QTest::addColumn<double>("factor");   // of the formula's value
    QTest::addColumn<double>("fixed");    // or a fixed discharge when positive
    // The formula gives about 77.5, so a limit of 5 cuts it and one of 1000 has no effect.
    QTest::newRow("limited, above the limit") << 1 << "5" << 11.0 << 10.0 << 0.0 << 5.0;
    QTest::newRow("limited, below the limit") << 1 << "1000" << 11.0 << 10.0 << 1.0 << 0.0;
    QTest::newRow("forward only, forward") << 2 << "" << 11.0 << 10.0 << 1.0 << 0.0;
    // Against the permitted direction a hundredth of the flow remains, not zero.
    QTest::newRow("forward only, reverse") << 2 << "" << 10.0 << 11.0 << 0.01 << 0.0;
    QTest::newRow("reverse only, reverse") << 3 << "" << 10.0 << 11.0 << 1.0 << 0.0;
    QTest::newRow("reverse only, forward") << 3 << "" << 11.0 << 10.0 << 0.01 << 0.0;
}

void TstWNGates::operatingRules()
{
    QFETCH(int, rule);
    QFETCH(QString, limit);
    QFETCH(double, H1);
    QFETCH(double, H2);
    QFETCH(double, factor);
    QFETCH(double, fixed);
    GvWNGatesTreeModel g;
    g.AddNewGate();
    GvTreeItem* ruleRow = g.childItem(0, 0);
    ruleRow->childItem(4, 1)->setValue(g.rules.at(rule));
    // The limit sits beside the rule, in column 2, and is entered as text.
    ruleRow->childItem(4, 2)->setValue(limit);
    // Heads 1 and 0 above the sill at bed level 10: free flow either way.
    const double formula = 17.5 * std::sqrt(19.6);
    const double expected = fixed > 0 ? fixed : factor * formula;
    QVERIFY(std::fabs(g.H2Q(0, 10.0, H1, H2) - expected) < 1e-9 * formula);
}

void TstWNGates::submergenceFilledOnce()
{
    GvWNGatesTreeModel first;
    first.AddNewGate();
    const double before = first.H2Q(0, 0, 2, 1.91);
    // The table sigma is shared by all models, so a constructor that filled it again would
    // lengthen it beyond 22 entries and could change the results of models already in use.
    for (int i = 0; i < 3; ++i)
        GvWNGatesTreeModel more;
    QCOMPARE(GvWNGatesTreeModel::sigma.size(), 22);
    QCOMPARE(first.H2Q(0, 0, 2, 1.91), before);
}

void TstWNGates::streamRoundTrip()
{
    GvWNGatesTreeModel g;
    g.AddNewGate();
    g.AddNewStation();
    // Width and rule both differ from a new gate's, and the last check depends on both.
    g.childItem(0, 0)->childItem(0, 1)->setValue(20.0);
    g.childItem(0, 0)->childItem(4, 1)->setValue(g.rules.at(2));
    QByteArray bytes;
    {
        GvByteStream out(&bytes, QIODevice::WriteOnly);
        g.stream_save(&out);
    }
    GvWNGatesTreeModel back;
    GvByteStream in(bytes);
    QVERIFY(back.stream_read(&in));
    QCOMPARE(back.getNames(), (QStringList{"G0", "H1"}));
    QCOMPARE(back.B(0), 20.0);
    QCOMPARE(back.H2Q(0, 10, 10, 11), g.H2Q(0, 10, 10, 11));
    // Reverse flow under the forward-only rule: 0.01 x 0.35 x 20 = 0.01 x 7. A lost width would
    // give 17.5 for the 7, a lost rule would drop the 0.01.
    QVERIFY(std::fabs(back.H2Q(0, 10, 10, 11) - 0.01 * 7 * std::sqrt(19.6)) < 1e-9);
}

GV_TEST_CLASS(TstWNCurves)
GV_TEST_CLASS(TstWNJobModel)
GV_TEST_CLASS(TstWNGates)
#include "tst_wntables.moc"
