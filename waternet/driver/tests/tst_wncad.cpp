// The water-network document: its stream, the reaches and node conditions
// rebuilt from a network drawn in code, the refusal of points it cannot
// use, the centre lines' choice lists, sections and the graph layout.
#include "gvcaditem90_pointh.h"
#include "gvcaditem93_streamline.h"
#include "gvcaditem94_graph.h"
#include "gvcaditems.h"
#include "gvdialoganswers.h"
#include "gvmodel_streamgates.h"
#include "gvmodel_streamlineq.h"
#include "gvmodel_streamsections.h"
#include "gvstream.h"
#include "gvtestregistry.h"
#include "gvwncad.h"
#include "gvwnsection.h"
#include "options.h"
#include "wndrawing.h"
#include "propertydata.h"
#include "wntestsections.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using wndraw::addChannel;
using wndraw::addPoint;

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

using wntest::rectangle;

gv::GvGraphdata curve(QString name, int type)
{
    gv::GvGraphdata g;
    g.name = name;
    g.type = type;
    g.points = {QPointF(0, 1), QPointF(24, 2)};
    return g;
}

// Reach A along x from 0 to 50 (y 0), sections S0 (bed 0) and S1 (bed -1);
// divided at 12: nodes every 10 m, numbered 0 .. 5.
void network(GvWNCad& doc)
{
    doc.db().sections.addSection(rectangle("S0", 0));
    doc.db().sections.addSection(rectangle("S1", -1));
    doc.db().curves.AddCurve(curve(u("上游水位"), 1));
    doc.db().curves.AddCurve(curve(u("来流"), 2));
    doc.db().curves.AddCurve(curve(u("旁侧入流"), 3));
    doc.db().curves.AddCurve(curve(u("水位流量"), 5));
    addChannel(doc, "A", {QPointF(0, 0), QPointF(50, 0)}, {0, 50}, {"S0", "S1"});
}

void solvePrep(GvWNCad& doc)
{
    doc.makeDb_streamlines();
    GvWNDb::makeElements(doc.db(), 12);
}

} // namespace

class TstWNCad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void streamRoundTrip();
    void reaches();
    void boundaries_data();
    void boundaries();
    void choiceLists();
    void measuringPointGoesToANode_data();
    void measuringPointGoesToANode();
    void closingAsksForData_data();
    void closingAsksForData();
    void sections();
    void arrangeGraphs();
};

void TstWNCad::initTestCase()
{
    options::create();
}

// The stream is the analysis document's stream, the data base and the
// stored results, nothing else. Read back, the data base and the results
// write the same bytes; a stream cut inside the results fails.
void TstWNCad::streamRoundTrip()
{
    GvWNCad doc;
    network(doc);
    addPoint(doc, 90, "3.5", QPointF(50, 0));
    solvePrep(doc);
    QVERIFY(doc.makeDb_Bc() == 0);
    const std::vector<double> H(doc.db().NNode, 3.5), Q(doc.db().NE, 20.0), A(doc.db().NE, 40.0);
    doc.states().saveState(0.5, H.data(), Q.data(), A.data());
    doc.states().saveState(1.0, H.data(), Q.data(), A.data());

    auto bytesOf = [](auto&& save) {
        QByteArray out;
        GvByteStream s(&out, QIODevice::WriteOnly);
        save(&s);
        return out;
    };
    const QByteArray bytes = bytesOf([&](QDataStream* s) { doc.stream_save(s); });
    const QByteArray dbBytes = bytesOf([&](QDataStream* s) { doc.db().stream_save(s); });
    const QByteArray stateBytes = bytesOf([&](QDataStream* s) { doc.states().stream_save(s); });
    QCOMPARE(bytes, bytesOf([&](QDataStream* s) { doc.GvCAD2dApp::stream_save(s); }) + dbBytes + stateBytes);

    GvWNCad back;
    {
        GvByteStream s(bytes);
        back.stream_read(&s);
        QCOMPARE(s.status(), QDataStream::Ok);
        QVERIFY(s.atEnd());
    }
    QCOMPARE(back.GvItems(93).size(), 1);
    QCOMPARE(back.GvItems(90).size(), 1);
    QCOMPARE(back.getSectionNames(), QStringList({"S0", "S1"}));
    QCOMPARE(back.db().reaches.size(), 1);
    QCOMPARE(back.db().NNode, 6);
    QCOMPARE(back.db().bcH.nodes, QList<int>{5});
    QCOMPARE(back.states().times, (QList<double>{0.5, 1.0}));
    QCOMPARE(back.states().db, &back.db());
    QCOMPARE(bytesOf([&](QDataStream* s) { back.db().stream_save(s); }), dbBytes);
    QCOMPARE(bytesOf([&](QDataStream* s) { back.states().stream_save(s); }), stateBytes);

    // Cut inside the results: the stream fails, the results stay as they were.
    GvWNCad cut;
    {
        GvByteStream s(bytes.left(bytes.size() - stateBytes.size() / 2));
        cut.stream_read(&s);
        QVERIFY(s.status() != QDataStream::Ok);
    }
    QCOMPARE(cut.states().count(), 0);
}

// Two centre lines give two reaches in the editor's order, again after a
// second rebuild; names become indexes (-1 unknown); a line without the
// velocity coefficient flows with 1.
void TstWNCad::reaches()
{
    GvWNCad doc;
    network(doc);
    GvCadItem93_StreamLine* b =
        addChannel(doc, "B", {QPointF(50, 0), QPointF(50, -40)}, {0, 20, 40}, {"S1", "X", "S0"});
    b->gates->addPos(10, u("闸"));
    b->GetProperty()->removeProperty(u("流速不均匀系数"));
    QCOMPARE(doc.makeDb_streamlines(), 0);
    QCOMPARE(doc.makeDb_streamlines(), 0);
    QList<GvStreamLine> r = doc.db().reaches;
    QCOMPARE(r.size(), 2);
    // The editor lists its items topmost first: the later line first.
    const QList<GvCadItem*> listed = doc.GvItems(93);
    QCOMPARE(listed.first(), b);
    QCOMPARE(r[0].name, QStringLiteral("B"));
    QCOMPARE(r[1].name, QStringLiteral("A"));
    std::swap(r[0], r[1]);
    QCOMPARE(r[1].centreLine, (QList<QPointF>{QPointF(50, 0), QPointF(50, 40)}));   // y up
    QCOMPARE(r[1].sectionPos, (QList<double>{0, 20, 40}));
    QCOMPARE(r[1].sectionIds, (QList<int>{1, -1, 0}));
    QCOMPARE(r[1].structPos, QList<double>{10});
    QCOMPARE(r[1].structIds, QList<int>{-1});
    QCOMPARE(r[0].alpha, 1.0);
    QCOMPARE(r[1].alpha, 1.0);
    listed.last()->GetProperty()->setPropertyValue_noSignal(u("流速不均匀系数"), 1.1);
    doc.makeDb_streamlines();
    QCOMPARE(doc.db().reaches[1].alpha, 1.1);
}

void TstWNCad::boundaries_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QPointF>("at");        // scene
    QTest::addColumn<QList<int>>("hNodes");
    QTest::addColumn<QList<int>>("qNodes");
    QTest::addColumn<QStringList>("points");
    QTest::addColumn<QString>("refused");   // part of the message; empty: none
    QTest::newRow("level on node 2") << 90 << "12.5" << QPointF(20, 0) << QList<int>{2} << QList<int>{}
                                     << QStringList{} << QString();
    QTest::newRow("discharge on node 0") << 91 << "30" << QPointF(0, 0) << QList<int>{} << QList<int>{0}
                                         << QStringList{} << QString();
    QTest::newRow("level hydrograph") << 92 << u("上游水位") << QPointF(0, 0) << QList<int>{0}
                                      << QList<int>{} << QStringList{} << QString();
    QTest::newRow("discharge hydrograph") << 92 << u("来流") << QPointF(50, 0) << QList<int>{}
                                          << QList<int>{5} << QStringList{} << QString();
    QTest::newRow("measuring point") << 95 << u("出口") << QPointF(40, 0) << QList<int>{} << QList<int>{}
                                     << QStringList{u("出口")} << QString();
    QTest::newRow("level off the nodes") << 90 << "12.5" << QPointF(25, 0) << QList<int>{} << QList<int>{}
                                         << QStringList{} << u("断面水位(25,0)不在河网节点上");
    QTest::newRow("discharge off the network") << 91 << "1" << QPointF(20, 5) << QList<int>{}
                                               << QList<int>{} << QStringList{} << u("断面流量(20,-5)");
    QTest::newRow("unknown curve") << 92 << u("无此曲线") << QPointF(0, 0) << QList<int>{} << QList<int>{}
                                   << QStringList{} << u("\"无此曲线\"不存在");
    QTest::newRow("rating curve") << 92 << u("水位流量") << QPointF(0, 0) << QList<int>{} << QList<int>{}
                                  << QStringList{} << u("水位流量关系曲线\"水位流量\"");
    QTest::newRow("lateral inflow curve") << 92 << u("旁侧入流") << QPointF(0, 0) << QList<int>{}
                                          << QList<int>{} << QStringList{} << u("\"旁侧入流\"不是");
    QTest::newRow("measuring point off the network") << 95 << u("外") << QPointF(20, 3) << QList<int>{}
                                                     << QList<int>{} << QStringList{} << u("位置与名称");
}

// Each point item at its node gives its condition; a point the run cannot
// use is named in the message, counted, and gives nothing.
void TstWNCad::boundaries()
{
    QFETCH(int, type);
    QFETCH(QString, value);
    QFETCH(QPointF, at);
    QFETCH(QList<int>, hNodes);
    QFETCH(QList<int>, qNodes);
    QFETCH(QStringList, points);
    QFETCH(QString, refused);
    GvWNCad doc;
    network(doc);
    addPoint(doc, type, value, at);
    solvePrep(doc);
    doc.db().pointNames << "stale";
    QString message;
    const int faults = doc.makeDb_Bc(&message);
    QCOMPARE(faults, refused.isEmpty() ? 0 : 1);
    QVERIFY2(refused.isEmpty() ? message.isEmpty() : message.contains(refused), qPrintable(message));
    QCOMPARE(doc.db().bcH.nodes, hNodes);
    QCOMPARE(doc.db().bcQ.nodes, qNodes);
    QCOMPARE(doc.db().pointNames, points);
    QCOMPARE(doc.db().pointNodes.size(), points.size());
    if (type == 90 && !hNodes.isEmpty())
        QCOMPARE(doc.db().bcH.nodeValueAtTime(3.0).value(2), 12.5);
    if (type == 92 && !qNodes.isEmpty())
        QCOMPARE(doc.db().bcQ.series.first(), curve(u("来流"), 2).points);
}

void TstWNCad::measuringPointGoesToANode_data()
{
    QTest::addColumn<QPointF>("at");   // scene, y down
    QTest::addColumn<int>("node");     // -1: refused
    QTest::newRow("between nodes 2 and 3, nearer 2") << QPointF(23, 0) << 2;
    QTest::newRow("between nodes 2 and 3, nearer 3") << QPointF(27, 0) << 3;
    QTest::newRow("half a metre beside the line") << QPointF(30, 0.5) << 3;
    QTest::newRow("3 m beside the line") << QPointF(30, 3) << -1;
    QTest::newRow("3 m past the reach's end") << QPointF(53, 0) << -1;
}

// A measuring point on an element (beside it by a tenth of its 10 m at
// most) goes to the element's nearer node, a note saying which; farther
// off it is refused as before.
void TstWNCad::measuringPointGoesToANode()
{
    QFETCH(QPointF, at);
    QFETCH(int, node);
    GvWNCad doc;
    network(doc);
    addPoint(doc, 95, u("闸前"), at);
    solvePrep(doc);
    QString message;
    QStringList notes;
    QCOMPARE(doc.makeDb_Bc(&message, &notes), node < 0 ? 1 : 0);
    if (node < 0) {
        QVERIFY(notes.isEmpty());
        QVERIFY2(message.contains(u("不在河网节点上;")), qPrintable(message));
        QVERIFY(doc.db().pointNodes.isEmpty());
        return;
    }
    QVERIFY2(message.isEmpty(), qPrintable(message));
    QCOMPARE(doc.db().pointNames, QStringList{u("闸前")});
    QCOMPARE(doc.db().pointNodes, QList<int>{node});
    QCOMPARE(notes, QStringList{u("测点闸前(%1,%2)不在河网节点上,已移到河道A里程%3.00m处的节点%4;")
                                    .arg(at.x())
                                    .arg(-at.y())
                                    .arg(node * 10)
                                    .arg(node)});
}

void TstWNCad::closingAsksForData_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("asks");
    QTest::newRow("a new network") << "" << false;
    QTest::newRow("a section") << "section" << true;
    QTest::newRow("a structure") << "structure" << true;
    QTest::newRow("a curve drawn") << "curve" << true;
    QTest::newRow("a job row") << "job" << true;
    QTest::newRow("results") << "results" << true;
    QTest::newRow("saved, then nothing") << "section,save" << false;
    QTest::newRow("saved, then a structure") << "section,save,structure" << true;
    QTest::newRow("opened, then nothing") << "section,save,open" << false;
    QTest::newRow("opened, then a job row") << "section,save,open,job" << true;
}

// A network whose drawing is empty still asks before it closes when its
// sections, structures, curves, jobs or results changed since it was last
// saved or opened.
void TstWNCad::closingAsksForData()
{
    QFETCH(QString, change);
    QFETCH(bool, asks);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("river.wnet"));
    QPointer<GvWNCad> doc = new GvWNCad;
    for (const QString& step : change.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (step == "section") {
            doc->db().sections.addSection(rectangle("S0", 0));
        } else if (step == "structure") {
            doc->db().gates.AddNewGate();
        } else if (step == "curve") {
            doc->db().curveItems = QByteArray("drawn curves");
        } else if (step == "job") {
            doc->db().jobs.AddRow();
        } else if (step == "results") {
            const double H = 1, Q = 2, A = 3;
            doc->states().saveState(0, &H, &Q, &A);
        } else if (step == "save") {
            QVERIFY(doc->save(path));
        } else if (step == "open") {
            delete doc;
            doc = new GvWNCad;
            QVERIFY(doc->open(path));
            QCOMPARE(doc->getSectionNames(), QStringList{"S0"});
        }
    }
    QVERIFY(doc->GvItems().isEmpty());
    // The box is left without an answer: the network then stays open.
    gvtest::DialogAnswers answers([](QDialog*) { return 0; });
    QCOMPARE(doc->closeW(true), !asks);
    QCOMPARE(answers.count(), asks ? 1 : 0);
    if (asks)
        QVERIFY2(answers.texts().first().endsWith(u("保存、不保存、或者不退出?")), qPrintable(answers.texts().first()));
    delete doc;
}

// A new centre line gets the section, inflow-curve and structure names;
// the structures' table also holds their kinds; the sheet is announced.
void TstWNCad::choiceLists()
{
    qRegisterMetaType<PropertyData*>();
    GvWNCad doc;
    network(doc);
    auto* line = static_cast<GvCadItem93_StreamLine*>(GvCadItems::newItem(93, QString()));
    QSignalSpy announced(line, &GvCadItem::sig_itemProperty);
    doc.itemAdded(line);
    QCOMPARE(line->sections->colTempData.value(2).toStringList(), QStringList({"S0", "S1"}));
    QCOMPARE(line->lineq->colTempData.value(3).toStringList(), QStringList{u("旁侧入流")});
    QCOMPARE(line->gates->xdata2[0].toStringList(), doc.getGateNames());
    QCOMPARE(line->gates->xdata2[1].toStringList(), doc.db().gates.getTypeNames());
    QCOMPARE(line->GetProperty()->GetValue(u("断面位置")).toByteArray(), line->sections->toByteArray());
    QVERIFY(announced.count() >= 1);
    delete line;
    // Other items: nothing.
    std::unique_ptr<GvCadItem> point(GvCadItems::newItem(90, "1"));
    doc.itemAdded(point.get());
    // Every line of the drawing.
    doc.db().sections.addSection(rectangle("S2", -2));
    doc.updateStreamModelTempData();
    auto* drawnLine = static_cast<GvCadItem93_StreamLine*>(doc.GvItems(93).first());
    QCOMPARE(drawnLine->sections->colTempData.value(2).toStringList(), QStringList({"S0", "S1", "S2"}));
}

void TstWNCad::sections()
{
    GvWNCad doc;
    for (int i = 0; i < 4; ++i)
        doc.db().sections.addSection(rectangle(QStringLiteral("A%1").arg(i), 0));
    GvWNSection unnamed = rectangle(QString(), 0);
    doc.addSection(&unnamed);
    GvWNSection named = rectangle(QStringLiteral("K"), 0);
    doc.addSection(&named);
    QCOMPARE(doc.getSectionNames(), QStringList({"A0", "A1", "A2", "A3", "S5", "K"}));
    QVERIFY(unnamed.name.isEmpty());
    // Seven sections, S8 taken: the next unnamed one is S9, not a second S8.
    doc.db().sections.addSection(rectangle(QStringLiteral("S8"), 0));
    doc.addSection(&unnamed);
    QCOMPARE(doc.getSectionNames().last(), QStringLiteral("S9"));
}

// Seven graphs in 3 columns of 30 by 20: rows 0 and 1 full, the first
// cell of row 2; each frame spans its cell's diagonal from 15 % to 85 %.
void TstWNCad::arrangeGraphs()
{
    QList<GvCadItem*> items;
    std::vector<std::unique_ptr<GvCadItem>> owned;
    for (int i = 0; i < 7; ++i) {
        owned.emplace_back(GvCadItems::newItem(94, QStringLiteral("1")));
        items << owned.back().get();
        if (i == 3) {
            owned.emplace_back(GvCadItems::newItem(1, QString()));   // takes no cell
            items << owned.back().get();
        }
    }
    GvWNCad::ArrangeItems9496(items, 100, 200, 30, 20, 3);
    int cell = 0;
    for (GvCadItem* item : items) {
        if (item->GetType() != 94)
            continue;
        const double x = 100 + (cell % 3) * 30, y = 200 + (cell / 3) * 20;
        QCOMPARE(item->nodes.size(), 2);
        QVERIFY2(qAbs(item->nodes[0].x() - (x + 4.5)) < 1e-9 && qAbs(item->nodes[0].y() - (y + 17)) < 1e-9
                     && qAbs(item->nodes[1].x() - (x + 25.5)) < 1e-9 && qAbs(item->nodes[1].y() - (y + 3)) < 1e-9,
                 qPrintable(QStringLiteral("cell %1").arg(cell)));
        ++cell;
    }
    QCOMPARE(cell, 7);
    QList<GvCadItem*> none = items;
    GvWNCad::ArrangeItems9496(none, 0, 0, 1, 1, 0);
    QCOMPARE(items.first()->nodes[0], QPointF(104.5, 217));
}

GV_TEST_CLASS(TstWNCad)

#include "tst_wncad.moc"
