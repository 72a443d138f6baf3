// Zone checks of a document: coincident zones, one region, gaps, cracks
// and materials with the exact lines written, the marks, the outer
// boundary, and the zone repair with its undo and its refusals.
#include "tst_zonefixture.h"

#include "geotools.h"
#include "gvcadundo.h"
#include "gvtestregistry.h"
#include "options.h"

#include <QSignalSpy>
#include <QtTest>

using namespace doctest;
using namespace zonetest;

namespace {

// The lines a document writes while alive.
struct Lines
{
    // Recording starts at construction, so a test makes this after adding its zones when only the
    // lines of the call under test should count.
    explicit Lines(GvCAD2dApp& doc) : spy(&doc, &GvCAD2dBase::sig_msg) {}
    QStringList all() const
    {
        // Argument 1 of the signal is the text; argument 0, the kind, is not looked at, so
        // messages of every kind are counted.
        QStringList out;
        for (const QList<QVariant>& args : spy)
            out << args.at(1).toString();
        return out;
    }
    QSignalSpy spy;
};

// What info() gives for one region and three empty point lists, blanks and line ends included,
// since the tests compare the whole string.
QString allOk()
{
    return QStringLiteral("   单连通域检查:Ok\n   空洞点检查:Ok\n   微裂缝/重迭检查:Ok\n   分区材料检查:Ok\n");
}

// A text group that keeps its texts, for the marks.
class TextGroupStandIn : public StandInItem
{
    Q_OBJECT
public:
    explicit TextGroupStandIn(const QString& name) : StandInItem(34) { itemName = name; }
    // Invokable, so that it can be called by name through the meta-object by code that knows only
    // the base item. Both lists grow together: the text at an index belongs to the point at the
    // same index.
    Q_INVOKABLE void addText(QPointF p, QString text)
    {
        points << p;
        texts << text;
    }
    QList<QPointF> points;
    QStringList texts;
};

struct SnapLeft
{
    explicit SnapLeft(double v) : scope(v) {}
    geotools::SnapDispScope scope;
};

} // namespace

class TstChecks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void check_data();
    void check();
    void separatedNamesOnePoint();
    void coincidentBeforeCheck();
    void hiddenZonesTakeNoPart();
    void marks();
    void boundLine();
    void repairSharesNodes();
    void repairRefused_data();
    void repairRefused();
    void repairHiddenZoneStays();

private:
    ProgramScope program;
};

void TstChecks::initTestCase()
{
    options::create();
}

// Seven models, each entered twice, once per snap distance, which makes 14 rows. The distance has
// no column of its own; check() reads it back from the row name, so the tags must keep their
// "1e-3" and "1e-5".
void TstChecks::check_data()
{
    QTest::addColumn<QList<Outline>>("zones");
    QTest::addColumn<QStringList>("materials");
    QTest::addColumn<QString>("info");        // "" when a count is taken from the record
    QTest::addColumn<bool>("slopeOk");
    QTest::addColumn<int>("zoneCount");

    const QString m = QStringLiteral("粘土");
    // The expected values are the same in both rounds: a snap distance left over from earlier work
    // must not change what the check finds.
    for (double snap : {1e-5, 1e-3}) {
        const QByteArray tag = snap == 1e-5 ? " (snap 1e-5)" : " (snap left at 1e-3)";
        QTest::newRow("none" + tag) << QList<Outline>{} << QStringList{} << QStringLiteral("无分区") << false << 0;
        QTest::newRow("two neighbours" + tag) << QList<Outline>{rect(0, 0, 10, 10), rect(10, 0, 20, 10)}
                                              << QStringList{m, m} << allOk() << true << 2;
        // One zone lacks its material, yet the slope flag stays true, because slopeOk() looks at
        // the zone count, the region flag and the holes and not at noMatPoints.
        QTest::newRow("no material" + tag)
            << QList<Outline>{rect(0, 0, 10, 10), rect(10, 0, 20, 10)} << QStringList{m, QString()}
            << QStringLiteral("   单连通域检查:Ok\n   空洞点检查:Ok\n   微裂缝/重迭检查:Ok\n   分区材料检查:1\n")
            << true << 2;
        // The second outline is three points on the line y = 0. It is not counted, and its empty
        // material name is not reported either, so the result is one zone and four times Ok.
        QTest::newRow("zero area left out" + tag)
            << QList<Outline>{rect(0, 0, 10, 10), {QPointF(0, 0), QPointF(5, 0), QPointF(10, 0)}}
            << QStringList{m, QString()} << allOk() << true << 1;
        // A ring of four zones round an empty square.
        QTest::newRow("gap" + tag) << QList<Outline>{rect(0, 0, 10, 3), rect(0, 7, 10, 10), rect(0, 3, 3, 7),
                                                     rect(7, 3, 10, 7)}
                                   << QStringList{m, m, m, m} << QString() << false << 4;
        // The upper zone reaches 0.05 into the lower one.
        QTest::newRow("overlap" + tag) << QList<Outline>{rect(0, 0, 10, 10), rect(0, 9.95, 10, 20)}
                                       << QStringList{m, m} << QString() << true << 2;
        // Corners 0.0005 above the lower zone's top: apart at 1e-5.
        QTest::newRow("near touch" + tag)
            << QList<Outline>{rect(0, 0, 10, 10), rect(2, 10.0005, 8, 20)} << QStringList{m, m} << QString()
            << false << 2;
    }
}

void TstChecks::check()
{
    QFETCH(QList<Outline>, zones);
    QFETCH(QStringList, materials);
    QFETCH(QString, info);
    QFETCH(bool, slopeOk);
    QFETCH(int, zoneCount);
    // Only the second tag of each model contains "1e-3"; the other one falls through to 1e-5.
    const double snap = QByteArray(QTest::currentDataTag()).contains("1e-3") ? 1e-3 : 1e-5;

    GvCAD2dApp doc;
    doc.getMaterials()->AddMat(0, QStringLiteral("粘土"));
    for (qsizetype i = 0; i < zones.size(); ++i)
        addZone(doc, zones.at(i), materials.at(i));
    Lines lines(doc);
    {
        // The comparison has to stay inside this block. At its end the scope restores the earlier
        // distance itself, and a value changed by zonesCheck() would no longer show.
        const geotools::SnapDispScope left(snap);
        doc.zonesCheck();
        QCOMPARE(geotools::snapDisp, snap);   // put back as it was
    }

    const GvModelCheckRecord& r = doc.modelCheck();
    QCOMPARE(r.zoneCount, zoneCount);
    QCOMPARE(doc.ModelCheck_SlopeOk(), slopeOk);
    const QStringList written = lines.all();
    QVERIFY(!written.isEmpty());
    QCOMPARE(written.first(), QStringLiteral("模型检查..."));
    // Without zones the closing line differs from the info text, so this case compares its two
    // lines whole and leaves before the common checks below.
    if (zoneCount == 0) {
        QCOMPARE(written, (QStringList{"模型检查...", "检查完毕,无分区！"}));
        QCOMPARE(doc.ModelCheck_info(), QStringLiteral("无分区"));
        return;
    }
    // The four-line report is sent as a single message and comes last, after any lines about
    // separate findings.
    QCOMPARE(written.last(), doc.ModelCheck_info());
    // Rows with a fixed text write just the opening line and the report. The others leave the text
    // empty, as the number of points found is not fixed by the test, and check their counts
    // against the record instead.
    if (!info.isEmpty()) {
        QCOMPARE(doc.ModelCheck_info(), info);
        QCOMPARE(written.size(), 2);
    }
    const QByteArray tag = QTest::currentDataTag();
    if (tag.startsWith("gap")) {
        QVERIFY(r.oneRegion);
        QVERIFY(!r.holePoints.isEmpty());
        // Strict bounds: a point on the rim of the hole would belong to a zone edge and fail.
        for (const QPointF& p : r.holePoints)
            QVERIFY2(p.x() > 3 && p.x() < 7 && p.y() > 3 && p.y() < 7, "hole point outside the hole");
        QVERIFY(doc.ModelCheck_info().contains(QStringLiteral("空洞点检查:%1\n").arg(r.holePoints.size())));
    }
    if (tag.startsWith("overlap")) {
        QVERIFY(r.oneRegion);
        QVERIFY(r.holePoints.isEmpty());
        QVERIFY(!r.crackPoints.isEmpty());
        QVERIFY(doc.ModelCheck_info().contains(QStringLiteral("微裂缝/重迭检查:%1\n").arg(r.crackPoints.size())));
    }
    if (tag.startsWith("near touch")) {
        QVERIFY(!r.oneRegion);
        QVERIFY(doc.ModelCheck_info().startsWith(QStringLiteral("   单连通域检查:错误(模型分离)\n")));
    }
    QCOMPARE(doc.ModelCheck_NoMat(), int(r.noMatPoints.size()));
}

// Two squares 10 apart form two regions. The check must name a single point, and the test accepts
// it in either square because the choice between them is not fixed.
void TstChecks::separatedNamesOnePoint()
{
    GvCAD2dApp doc;
    addZone(doc, rect(0, 0, 10, 10), QStringLiteral("a"));
    addZone(doc, rect(20, 0, 30, 10), QStringLiteral("a"));
    Lines lines(doc);
    doc.zonesCheck();
    const QStringList written = lines.all();
    // The number pattern also takes a sign, a decimal point and an exponent, so any usual printing
    // of a double is matched.
    const QRegularExpression point(QStringLiteral("^点\\(([-0-9.e]+),([-0-9.e]+)\\)不在模型边界之内;$"));
    int hits = 0;
    for (const QString& line : written) {
        const QRegularExpressionMatch m = point.match(line);
        if (!m.hasMatch())
            continue;
        ++hits;
        // A point of one of the two zones.
        const double x = m.captured(1).toDouble(), y = m.captured(2).toDouble();
        // Strict bounds ask for an interior point, and a positive y shows that it is printed in
        // model coordinates; in the scene, where y points down, it would be negative.
        QVERIFY(y > 0 && y < 10 && ((x > 0 && x < 10) || (x > 20 && x < 30)));
    }
    QCOMPARE(hits, 1);
    QVERIFY(!doc.ModelCheck_SlopeOk());
    QVERIFY(doc.ModelCheck_info().startsWith(QStringLiteral("   单连通域检查:错误(模型分离)\n")));
}

// The coincidence test answers -1 when two zones cover the same outline and 0 when none do. It
// runs here by itself and then once more within zonesCheck().
void TstChecks::coincidentBeforeCheck()
{
    GvCAD2dApp doc;
    addZone(doc, rect(0, 0, 10, 10), QStringLiteral("a"));
    // The same square, drawn clockwise from another corner.
    Outline again = rect(0, 0, 10, 10);
    std::reverse(again.begin(), again.end());
    addZone(doc, again, QStringLiteral("a"));
    Lines lines(doc);
    QCOMPARE(doc.zonesCheck_samezone(), -1);
    doc.zonesCheck();
    const QStringList written = lines.all();
    QVERIFY(written.size() >= 3);
    QVERIFY(written.at(0).startsWith(QStringLiteral("模型错误：有重合分区:x=")));
    QCOMPARE(written.at(1), written.at(0));
    QCOMPARE(written.at(2), QStringLiteral("模型检查..."));
    // x and y of a point inside the square.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("x=([-0-9.e]+),y=([-0-9.e]+)$")).match(written.at(0));
    QVERIFY(m.hasMatch());
    QVERIFY(m.captured(1).toDouble() > 0 && m.captured(1).toDouble() < 10);
    QVERIFY(m.captured(2).toDouble() > 0 && m.captured(2).toDouble() < 10);

    GvCAD2dApp distinct;
    addZone(distinct, rect(0, 0, 10, 10), QStringLiteral("a"));
    // Same lower edge but 0.5 higher: a large overlap is not enough, the outlines themselves have
    // to agree.
    addZone(distinct, rect(0, 0, 10, 10.5), QStringLiteral("a"));
    QCOMPARE(distinct.zonesCheck_samezone(), 0);
}

// If the hidden zone took part, it would give two findings, a second region and a missing
// material. A count of one zone with four times Ok therefore proves that it was left out.
void TstChecks::hiddenZonesTakeNoPart()
{
    GvCAD2dApp doc;
    addZone(doc, rect(0, 0, 10, 10), QStringLiteral("a"));
    GvCadItem* hidden = addZone(doc, rect(20, 0, 30, 10), QString());
    hidden->setVisible(false);
    doc.zonesCheck();
    QCOMPARE(doc.modelCheck().zoneCount, 1);
    QCOMPARE(doc.ModelCheck_info(), allOk());
}

void TstChecks::marks()
{
    // Type 34 is switched to the recording class for this test. The call hands back the former
    // creator, which is kept so that it can be registered again.
    const GvCadItemRegistry::Creator old = GvCadItemRegistry::registerType(
        34, [](const QString& name) -> GvCadItem* { return new TextGroupStandIn(name); });
    GvCAD2dApp doc;
    addZone(doc, rect(0, 0, 10, 3), QStringLiteral("a"));
    addZone(doc, rect(0, 7, 10, 10), QString());
    addZone(doc, rect(0, 3, 3, 7), QStringLiteral("a"));
    addZone(doc, rect(7, 3, 10, 7), QStringLiteral("a"));
    doc.zonesCheck();
    // Taken as a copy, so the marks are compared with the findings as they stood before drawing.
    const GvModelCheckRecord r = doc.modelCheck();
    QCOMPARE(r.noMatPoints.size(), 1);
    QVERIFY(!r.holePoints.isEmpty());
    const int before = int(doc.GvItems().size());
    doc.zonesCheck_drawModelErr();
    // Put back right after drawing and ahead of the checks that follow, because a failing check
    // leaves the function at once.
    GvCadItemRegistry::registerType(34, old);

    QList<TextGroupStandIn*> groups;
    for (GvCadItem* item : doc.GvItems(34))
        groups.prepend(static_cast<TextGroupStandIn*>(item));
    // The missing material and the hole give one group each, whatever the number of points; a
    // third group appears only when there are crack points.
    QCOMPARE(int(doc.GvItems().size()), before + 2 + (r.crackPoints.isEmpty() ? 0 : 1));
    QStringList names;
    for (TextGroupStandIn* g : groups) {
        names << g->itemName;
        QCOMPARE(g->getColor(), QColor(Qt::yellow));
    }
    QVERIFY(names.contains(QStringLiteral("NoMat")));
    QVERIFY(names.contains(QStringLiteral("错误点")));
    for (TextGroupStandIn* g : groups) {
        if (g->itemName == QStringLiteral("NoMat")) {
            QCOMPARE(g->texts, QStringList{QStringLiteral("no mat")});
            // Scene coordinates: y turned down.
            QCOMPARE(g->points.first(), QPointF(r.noMatPoints.first().x(), -r.noMatPoints.first().y()));
        } else if (g->itemName == QStringLiteral("错误点")) {
            // One text for each hole point, all within the same group.
            QCOMPARE(g->texts.size(), r.holePoints.size());
            QVERIFY(g->texts.first() == QStringLiteral("X"));
        }
    }
    // Each group is one undo step.
    doc.undo();
    QCOMPARE(int(doc.GvItems(34).size()), int(groups.size()) - 1);
}

void TstChecks::boundLine()
{
    GvCAD2dApp doc;
    Lines lines(doc);
    // With no zones a message is the only result, and it is compared before any zone is added.
    doc.drawBoundLine();
    QCOMPARE(lines.all(), QStringList{QStringLiteral("无分区！")});

    addZone(doc, rect(0, 0, 10, 10), QStringLiteral("a"));
    addZone(doc, rect(10, 0, 20, 5), QStringLiteral("a"));
    doc.drawBoundLine();
    const QList<GvCadItem*> plines = doc.GvItems(4);
    QCOMPARE(plines.size(), 1);
    QList<QPointF> outline = plines.first()->GetCoor(true);
    // The outline is closed by repeating its first point. The repeat is taken off below so that
    // the polygon holds each corner once.
    QCOMPARE(outline.first(), outline.last());
    outline.removeLast();
    QVector<QPointF> polygon(outline.begin(), outline.end());
    // 10 x 10 plus 10 x 5 gives 150. The absolute value accepts an outline running in either
    // direction.
    QCOMPARE(std::fabs(geotools::PolygonArea(&polygon)), 150.0);
    for (const QPointF& p : {QPointF(0, 0), QPointF(20, 0), QPointF(20, 5), QPointF(10, 10), QPointF(0, 10)})
        QVERIFY(outline.contains(p));
}

// The gap of 0.005 is smaller than the repair distance of 0.01, so the two zones must come out
// with a common edge while each keeps its type, material and colour.
void TstChecks::repairSharesNodes()
{
    GvCAD2dApp doc;
    GvMaterials* mats = doc.getMaterials();
    mats->AddMat(0, QStringLiteral("粘土"));
    mats->AddMat(0, QStringLiteral("砂"));
    // The right zone stands 0.005 off the left one, its corners elsewhere.
    addZone(doc, rect(0, 0, 10, 10), QStringLiteral("粘土"));
    addZone(doc, {QPointF(10.005, 2), QPointF(20, 2), QPointF(20, 8), QPointF(10.005, 8)},
            QStringLiteral("砂"), 11);
    const QList<GvCadItem*> before = doc.GvItems();
    {
        const geotools::SnapDispScope left(1e-3);
        // False is the expected answer here, where the zones are repaired, and also in
        // repairRefused(). The result therefore has to be read from the items, not from the return
        // value.
        QCOMPARE(doc.zonesRepair(0.01), false);
        QCOMPARE(geotools::snapDisp, 1e-3);
    }
    const QList<GvCadItem*> after = doc.GvItems();
    QCOMPARE(after.size(), 2);
    // The repair puts new items in place of the old ones. The old pointers are kept for the undo
    // check at the end.
    for (GvCadItem* item : before)
        QVERIFY(!after.contains(item));

    GvCadItem* left = nullptr;
    GvCadItem* right = nullptr;
    for (GvCadItem* item : after)
        (item->GetCoor(true).first().x() < 5 || item->GetType() == 10 ? left : right) = item;
    QVERIFY(left && right);
    QCOMPARE(left->GetType(), 10);
    QCOMPARE(right->GetType(), 11);
    QCOMPARE(left->GetProperty()->GetValue(QStringLiteral("材料名"), QString()).toString(), QStringLiteral("粘土"));
    QCOMPARE(right->GetProperty()->GetValue(QStringLiteral("材料名"), QString()).toString(), QStringLiteral("砂"));
    QCOMPARE(left->getColor(), mats->getColor(QStringLiteral("粘土")));
    QCOMPARE(right->getColor(), mats->getColor(QStringLiteral("砂")));
    // Every node of the shared edge is a node of both zones.
    const QList<QPointF> l = left->GetCoor(true), r = right->GetCoor(true);
    int shared = 0;
    for (const QPointF& p : r) {
        // The common edge lies near x = 10 and the right zone's other corners at x = 20, so 10.1
        // separates the two sets.
        if (p.x() > 10.1)
            continue;
        QVERIFY2(l.contains(p), "edge node of one zone missing in the other");
        ++shared;
    }
    QVERIFY(shared >= 2);
    // Areas kept within the snap distance times the edge.
    QVector<QPointF> rv(r.begin(), r.end());
    // The right zone starts with 9.995 x 6 = 59.97. If its edge moves to x = 10 the area is 60,
    // off by 0.03 and within the 0.06 allowed.
    QVERIFY(std::fabs(std::fabs(geotools::PolygonArea(&rv)) - 9.995 * 6) < 0.01 * 6 + 1e-9);

    // One undo brings the old items back.
    doc.undo();
    const QList<GvCadItem*> undone = doc.GvItems();
    QCOMPARE(undone.size(), 2);
    for (GvCadItem* item : before)
        QVERIFY(undone.contains(item));
}

void TstChecks::repairRefused_data()
{
    QTest::addColumn<QList<Outline>>("zones");
    QTest::addColumn<double>("d");
    // Two regions of two zones each: one region's outline would come back
    // as one more zone.
    QTest::newRow("separated regions") << QList<Outline>{rect(0, 0, 10, 10), rect(10, 0, 20, 10),
                                                         rect(30, 0, 40, 10), rect(40, 0, 50, 10)}
                                       << 0.01;
    QTest::newRow("d zero") << QList<Outline>{rect(0, 0, 10, 10)} << 0.0;
    QTest::newRow("d negative") << QList<Outline>{rect(0, 0, 10, 10)} << -1.0;
    // A NaN makes every ordered comparison false, so a plain "d <= 0" test would let it through;
    // that is why it has its own row.
    QTest::newRow("d not a number") << QList<Outline>{rect(0, 0, 10, 10)} << qQNaN();
}

// A refusal must leave the document as it was and write a single message. The outlines are saved
// next to the pointers, since an item could stay in the list and still have had its nodes moved.
void TstChecks::repairRefused()
{
    QFETCH(QList<Outline>, zones);
    QFETCH(double, d);
    GvCAD2dApp doc;
    for (const Outline& z : zones)
        addZone(doc, z, QStringLiteral("a"));
    const QList<GvCadItem*> before = doc.GvItems();
    QList<QList<QPointF>> outlines;
    for (GvCadItem* item : before)
        outlines << item->GetCoor(true);
    Lines lines(doc);
    QCOMPARE(doc.zonesRepair(d), false);
    // Compares pointers and order, so even equal replacements would fail.
    QCOMPARE(doc.GvItems(), before);
    for (qsizetype i = 0; i < before.size(); ++i)
        QCOMPARE(before.at(i)->GetCoor(true), outlines.at(i));
    QCOMPARE(lines.all().size(), 1);
    QCOMPARE(geotools::snapDisp, 1e-5);
}

void TstChecks::repairHiddenZoneStays()
{
    GvCAD2dApp doc;
    addZone(doc, rect(0, 0, 10, 10), QStringLiteral("a"));
    addZone(doc, rect(10, 0, 20, 10), QStringLiteral("a"));
    // This zone covers both visible ones, so it would overlap them completely if the repair took
    // it in.
    GvCadItem* hidden = addZone(doc, rect(0, 0, 20, 10), QStringLiteral("a"));
    hidden->setVisible(false);
    doc.zonesRepair(0.01);
    // The two visible zones come back once each; the hidden one is left alone.
    const QList<GvCadItem*> items = doc.GvItems();
    // Two repaired zones plus the hidden one, which must still be the same object and not a new
    // item.
    QCOMPARE(items.size(), 3);
    QVERIFY(items.contains(hidden));
    int visible = 0;
    for (GvCadItem* item : items)
        visible += item->isVisible() ? 1 : 0;
    QCOMPARE(visible, 2);
}

GV_TEST_CLASS(TstChecks)
#include "tst_checks.moc"
