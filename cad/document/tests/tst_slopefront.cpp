// The slope front end of a document: the zones handed to the slope
// analysis and kept for it, the report script, the slip-surface pick, and
// the document's completion of the editor's picks 8 to 14 against a
// recording item maker.
#include "tst_zonefixture.h"

#include "gvcaditemtools.h"
#include "gvdocitemmaker.h"
#include "gvslopezones.h"
#include "gvtestregistry.h"
#include "options.h"

#include <QSignalSpy>
#include <QtTest>

using namespace doctest;
using namespace zonetest;

namespace {

// Drives the document through its public calls and reads back what it did. Most tests add items
// with addItemOf, start a pick on the document and let pickAndComplete select items and end the
// pick; the effect is then read from the drawing, from signal spies or from RecordingMaker. The
// item maker is set through a static call of GvCAD2dApp, so a MakerScope has to be alive while the
// document works. The zone tests go another way and compare the document's byte array with a
// GvSlopeZones record.
GvCadItem* addItemOf(GvCAD2dApp& doc, int type, const Outline& outline, const QString& material = QString())
{
    return addZone(doc, outline, material, type);
}

// Records what the document asks of the item maker.
class RecordingMaker : public GvDocItemMaker
{
public:
    // One drawMNQ2d call. The members are filled by position in the append below, so their order
    // here matters.
    struct Section
    {
        int a = 0, b = 0;
        QString text;
        QList<QPointF> line1, line2;
    };
    QList<Section> sections;
    QList<int> pressureStates;
    QList<QList<QPointF>> pressureOutlines;
    QList<int> seeplineStates;

    // The two integers stand at both ends of the parameter list but side by side in Section: a
    // call with 3 first and 7 last is kept as a = 3, b = 7.
    void drawMNQ2d(GvCAD2dApp*, int a, QString text, QList<QPointF> l1, QList<QPointF> l2, int b) override
    {
        sections.append({a, b, text, l1, l2});
    }
    QList<GvCadItem*> makeSeepline(GvCAD2dApp*, int state) override
    {
        seeplineStates << state;
        // The new item leaves in the returned list and the maker keeps no pointer to it.
        auto* line = new StandInItem(4);
        const QList<QPointF> points{QPointF(0, 0), QPointF(5, -1)};
        line->SetNodes(&points, 1);
        return {line};
    }
    // Pressure on the first outline only.
    void makeSeepPressOnStructureFace(GvCAD2dApp*, int state, QList<QPointF> outline, QList<QLineF>& segs,
                                      QList<double>& v1, QList<double>& v2) override
    {
        pressureStates << state;
        pressureOutlines << outline;
        // The lists belong to the caller. They are emptied first, so a caller that reuses them
        // does not read the previous outline's pressure again.
        segs.clear();
        v1.clear();
        v2.clear();
        // The current outline is already in the list, so a size of 1 means the first call. The
        // count runs for the maker's whole life: a second pick on the same maker would get no
        // pressure at all.
        if (pressureOutlines.size() == 1) {
            segs << QLineF(outline.at(0), outline.at(1));
            v1 << 10;
            v2 << 20;
        }
    }
};

struct MakerScope
{
    // The recorder must stay declared above old. Members are built in declaration order, so the
    // recorder exists before its address is handed out.
    MakerScope() : old(GvCAD2dApp::setItemMaker(&maker)) {}
    // The destructor body runs before the members are destroyed, so the previous maker is back in
    // place while the recorder still exists.
    ~MakerScope() { GvCAD2dApp::setItemMaker(old); }
    RecordingMaker maker;
    GvDocItemMaker* old;
};

// The value-segment item, keeping what it is given.
class SeepLoadStandIn : public StandInItem
{
    Q_OBJECT
public:
    SeepLoadStandIn() : StandInItem(61) {}
    // Q_INVOKABLE lets code that does not know this class call the method by name through the
    // meta-object. Renaming it or changing a parameter type would break such a call without a
    // compile error.
    Q_INVOKABLE void addSegs(QList<QLineF> s, QList<double> a, QList<double> b, int mode)
    {
        segs = s;
        starts = a;
        ends = b;
        segMode = mode;
    }
    Q_INVOKABLE void setSymbolRatio(double r) { ratio = r; }
    QList<QLineF> segs;
    QList<double> starts, ends;
    // The test expects mode 1 and ratio 0, so the start value -1 in both fields reveals a call
    // that did not come.
    int segMode = -1;
    double ratio = -1;
};

// Selects the items and completes the running pick with a right click.
void pickAndComplete(GvCAD2dApp& doc, const QList<GvCadItem*>& items)
{
    for (GvCadItem* item : items)
        item->setSelected(true);
    // Called directly once the whole set is selected, so the document looks at the finished
    // selection even if no signal has reached it. The right click follows just while a pick still
    // runs; one that has already ended gets no stray click.
    doc.slot_selectionChanged();
    if (doc.getCommandState() == GvCAD2dBase::CommandPickItems)
        doc.mouseRightButton();
}

} // namespace

class TstSlopeFront : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void zones();
    void onlyHiddenZones();
    void reportScript();
    void slipSurfacePick_data();
    void slipSurfacePick();
    void pickWhileBusy();
    void section_data();
    void section();
    void sectionRefused();
    void partName();
    void typeShift();
    void typeShiftUnknownType();
    void seepLoad();
    void addProperties();
    void seepLine();

private:
    // Built with the test object, hence in place before initTestCase creates the options, and kept
    // until the last test is done.
    ProgramScope program;
};

void TstSlopeFront::initTestCase()
{
    options::create();
}

// Five items go in and two zones come out. The line is left out for its type, the third polygon
// because it is hidden, and the two-point item although it has the polygon type 10.
void TstSlopeFront::zones()
{
    GvCAD2dApp doc;
    // The order of these two calls fixes the indexes expected below: the first material is 0, the
    // second is 1. A name that is not in the table gets index -1 and is still written as text.
    doc.getMaterials()->AddMat(0, QStringLiteral("粘土"));
    doc.getMaterials()->AddMat(0, QStringLiteral("砂"));
    GvCadItem* a = addItemOf(doc, 10, rect(0, 0, 10, 5), QStringLiteral("砂"));
    a->GetProperty()->updatePropertyValue(QStringLiteral("加载步"), 2);
    GvCadItem* r = addItemOf(doc, 11, rect(0, 5, 10, 8), QStringLiteral("无此材料"));
    auto* twoPoints = new StandInItem(10);
    const QList<QPointF> two{QPointF(0, 0), QPointF(1, -1)};
    twoPoints->SetNodes(&two, 1);
    doc.addItem(twoPoints, true);
    addItemOf(doc, 1, {QPointF(0, 0), QPointF(3, 3)});   // a line: not a zone
    GvCadItem* hidden = addItemOf(doc, 10, rect(20, 0, 30, 5), QStringLiteral("粘土"));
    hidden->setVisible(false);

    const QByteArray bytes = doc.Slope_getZonesByteArray();
    GvSlopeZones z;
    QVERIFY(z.fromByteArray(bytes));
    QCOMPARE(z.count(), 2);
    // Topmost first: the closed rectangle, then the polygon.
    QCOMPARE(z.types, (QList<int>{11, 10}));
    // The outline as the item gives it, its first point once more at the
    // end even where it was closed already.
    Outline rOutline = r->GetCoor(true);
    QCOMPARE(rOutline.first(), rOutline.last());
    // For a rectangle A B C D A the record holds A B C D A A. The closing point is added without
    // looking whether the outline is closed.
    rOutline << rOutline.first();
    QCOMPARE(Outline(z.polygons.at(0).begin(), z.polygons.at(0).end()), rOutline);
    QCOMPARE(z.matNames, (QStringList{QStringLiteral("无此材料"), QStringLiteral("砂")}));
    QCOMPARE(z.matIndexes, (QList<int>{-1, 1}));
    // The lists run in parallel, rectangle first. The rectangle was given no load step and reads
    // 0, the polygon was given 2.
    QCOMPARE(z.loadSteps, (QList<int>{0, 2}));
    Outline poly = a->GetCoor(true);
    poly << poly.first();
    QCOMPARE(Outline(z.polygons.at(1).begin(), z.polygons.at(1).end()), poly);

    // Kept and given back as they are.
    GvSlopeZones back;
    // A leftover name is planted so that the reads below start from a record that is not empty.
    back.matNames << QStringLiteral("stale");
    doc.Slope_getZones(&back);
    QCOMPARE(back.count(), 0);   // nothing kept yet
    doc.Slope_setZones(bytes);
    doc.Slope_getZones(&back);
    QVERIFY(back == z);
    // A second view keeps none.
    std::unique_ptr<GvCAD2dApp> second(doc.clone());
    // The record still holds the two zones from the first view, so a count of 0 shows both that
    // the clone has none and that the read replaced the old content.
    second->Slope_getZones(&back);
    QCOMPARE(back.count(), 0);
}

// With no visible zone the document still writes a readable record: fromByteArray succeeds with
// zero zones, and reading it clears the leftover name.
void TstSlopeFront::onlyHiddenZones()
{
    GvCAD2dApp doc;
    addItemOf(doc, 10, rect(0, 0, 10, 5), QStringLiteral("砂"))->setVisible(false);
    GvSlopeZones z;
    z.matNames << QStringLiteral("stale");
    QVERIFY(z.fromByteArray(doc.Slope_getZonesByteArray()));
    QCOMPARE(z.count(), 0);
    QVERIFY(z.matNames.isEmpty());
}

void TstSlopeFront::reportScript()
{
    GvCAD2dApp doc;
    // The pointer is dereferenced before any script was set, so the document must return a list,
    // if an empty one, and not null.
    QVERIFY(doc.slope_getReportScrip()->isEmpty());
    doc.slope_SetReportScrip({QStringLiteral("$Doc,a"), QStringLiteral("$newline,")});
    QCOMPARE(*doc.slope_getReportScrip(), (QStringList{QStringLiteral("$Doc,a"), QStringLiteral("$newline,")}));
}

void TstSlopeFront::slipSurfacePick_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("mode");   // 0: no signal
    QTest::newRow("safety factor") << QStringLiteral("slopeFs") << 1;
    QTest::newRow("exit thrust") << QStringLiteral("slopePush") << 2;
    QTest::newRow("other tag") << QStringLiteral("slopeX") << 0;
}

void TstSlopeFront::slipSurfacePick()
{
    QFETCH(QString, tag);
    QFETCH(int, mode);
    GvCAD2dApp doc;
    GvCadItem* arc = addItemOf(doc, 1, {QPointF(0, 0), QPointF(10, -5)});
    // The signal comes while the pick completes, so the spy has to be connected before that.
    QSignalSpy picked(&doc, &GvCAD2dApp::sig_itemPicked);
    doc.Slope_pickItem(tag, QByteArrayLiteral("zones"));
    QCOMPARE(doc.getCommandState(), int(GvCAD2dBase::CommandPickItems));
    QCOMPARE(doc.pick.id, 9);
    QCOMPARE(doc.pick.countLimit, 10);
    QCOMPARE(doc.pick.types, (QList<int>{2, 1, 4, 12, 54}));
    pickAndComplete(doc, {arc});
    QCOMPARE(doc.getCommandState(), int(GvCAD2dBase::CommandIdle));
    // A tag the document does not answer still starts a pick and ends it in the idle state; just
    // the signal stays away.
    if (mode == 0) {
        QCOMPARE(picked.count(), 0);
        return;
    }
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.first().at(1).toString(), tag);
    QCOMPARE(picked.first().at(2).toInt(), 1);
    QCOMPARE(picked.first().at(3).toInt(), mode);
}

void TstSlopeFront::pickWhileBusy()
{
    GvCAD2dApp doc;
    doc.pickItem_setPartName(QStringLiteral("x"));   // another pick runs
    doc.Slope_pickItem(QStringLiteral("slopeFs"), QByteArrayLiteral("kept"));
    // 10 is the id of the part-name pick and 9 that of the slip-surface pick, so 10 shows that the
    // running pick was not replaced.
    QCOMPARE(doc.pick.id, 10);
    GvSlopeZones z;
    doc.Slope_getZones(&z);   // not a zone record: read as nothing
    QCOMPARE(z.count(), 0);
    GvSlopeZones one;
    // A single zone needs one entry in each of the five lists, and its outline repeats the first
    // point at the end.
    one.polygons << QVector<QPointF>{QPointF(0, 0), QPointF(1, 0), QPointF(0, 1), QPointF(0, 0)};
    one.matIndexes << 0;
    one.loadSteps << 0;
    one.types << 10;
    one.matNames << QStringLiteral("a");
    doc.Slope_pickItem(QStringLiteral("slopeFs"), one.toByteArray());
    doc.Slope_getZones(&z);
    QVERIFY(z == one);   // the bytes are kept even when no pick starts
}

void TstSlopeFront::section_data()
{
    QTest::addColumn<QList<Outline>>("outlines");
    QTest::addColumn<Outline>("line1");
    QTest::addColumn<Outline>("line2");
    const QPointF p0(0, 0), p1(2, 0), p2(2, 6), p3(0, 6);
    // A closed outline has five points, and the longer pair of sides gives the lines. Here P0P1 is
    // 2 long and P1P2 is 6, so P1P2 is the first line. The opposite side is turned round to P0P3
    // so that both run the same way.
    QTest::newRow("closed, long sides P1P2 and P3P4")
        << QList<Outline>{{p0, p1, p2, p3, p0}} << Outline{p1, p2} << Outline{p0, p3};
    const QPointF q1(6, 0), q2(6, 6);
    // Both sides are 6 long; a tie goes to P1P2.
    QTest::newRow("closed, equal sides") << QList<Outline>{{p0, q1, q2, QPointF(0, 6), p0}}
                                          << Outline{q1, q2} << Outline{p0, QPointF(0, 6)};
    // P0P1 is 8 long against 1, so it is the first line and P3P2 the second.
    QTest::newRow("closed, long sides P0P1")
        << QList<Outline>{{p0, QPointF(8, 0), QPointF(8, 1), QPointF(0, 1), p0}} << Outline{p0, QPointF(8, 0)}
        << Outline{QPointF(0, 1), QPointF(8, 1)};
    // Four open points are split in order, with no comparison of lengths: P0P1 and P3P2 are taken
    // although they are the short sides, 2 against 6.
    QTest::newRow("four points") << QList<Outline>{{p0, p1, p2, p3}} << Outline{p0, p1} << Outline{p3, p2};
    // Two items give one line each, with all their points and unturned, so the lines may differ in
    // point count.
    QTest::newRow("two items") << QList<Outline>{{p0, p1, QPointF(3, 1)}, {p3, p2}}
                               << Outline{p0, p1, QPointF(3, 1)} << Outline{p3, p2};
}

void TstSlopeFront::section()
{
    QFETCH(QList<Outline>, outlines);
    QFETCH(Outline, line1);
    QFETCH(Outline, line2);
    MakerScope maker;
    GvCAD2dApp doc;
    QList<GvCadItem*> items;
    for (const Outline& o : outlines)
        items << addItemOf(doc, 4, o);
    doc.pickItem_MNQ2d(3, QStringLiteral("截面"), 7);
    pickAndComplete(doc, items);
    QCOMPARE(maker.maker.sections.size(), 1);
    const RecordingMaker::Section& s = maker.maker.sections.first();
    QCOMPARE(s.a, 3);
    QCOMPARE(s.b, 7);
    QCOMPARE(s.text, QStringLiteral("截面"));
    // The two items keep the order in which they were picked only as a set.
    if (outlines.size() == 2) {
        QVERIFY((s.line1 == line1 && s.line2 == line2) || (s.line1 == line2 && s.line2 == line1));
        return;
    }
    QCOMPARE(s.line1, line1);
    QCOMPARE(s.line2, line2);
}

void TstSlopeFront::sectionRefused()
{
    MakerScope maker;
    GvCAD2dApp doc;
    // Three points: no section lines.
    GvCadItem* item = addItemOf(doc, 4, {QPointF(0, 0), QPointF(1, 0), QPointF(1, 1)});
    QSignalSpy said(&doc, &GvCAD2dBase::sig_msg);
    doc.pickItem_MNQ2d(0, QString(), 0);
    pickAndComplete(doc, {item});
    QVERIFY(maker.maker.sections.isEmpty());
    bool told = false;
    // The wanted text may stand in any of the messages, since the pick can send others too. The
    // text is the signal's second argument.
    for (const QList<QVariant>& args : said)
        told = told || args.at(1).toString().contains(QStringLiteral("截面线"));
    QVERIFY(told);
}

void TstSlopeFront::partName()
{
    GvCAD2dApp doc;
    GvCadItem* a = addItemOf(doc, 10, rect(0, 0, 1, 1));
    GvCadItem* b = addItemOf(doc, 11, rect(2, 0, 3, 1));
    QSignalSpy sheets(&doc, &GvCAD2d::sig_itemProperty);
    doc.pickItem_setPartName(QStringLiteral("闸室"));
    pickAndComplete(doc, {a, b});
    for (GvCadItem* item : {a, b})
        QCOMPARE(item->GetProperty()->GetValue(QStringLiteral("名称"), QString()).toString(), QStringLiteral("闸室"));
    QVERIFY(sheets.count() >= 1);
    PropertyData* last = sheets.last().at(0).value<PropertyData*>();
    // The pointers are compared, so the sheet must be handed an item's own property object and not
    // a copy. Either item may come last, as the picked items have no fixed order.
    QVERIFY(last == a->GetProperty() || last == b->GetProperty());
}

void TstSlopeFront::typeShift()
{
    GvCAD2dApp doc;
    // Multiples of 1/8 are exact in binary, so the comparison of the nodes is not blurred by
    // rounding.
    const Outline outline{QPointF(0.125, 0.5), QPointF(10.375, 0.5), QPointF(10.375, 7.25), QPointF(0.125, 7.25)};
    GvCadItem* old = addItemOf(doc, 10, outline);
    // Copied by value before the pick, because the item itself is taken out of the drawing.
    const QList<QPointF> scene = *old->GetNodes();
    doc.pickItem_shiftItemType({10}, 11);
    pickAndComplete(doc, {old});
    const QList<GvCadItem*> items = doc.GvItems();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first()->GetType(), 11);
    QCOMPARE(*items.first()->GetNodes(), scene);
    doc.undo();
    // The same pointer comes back, so the replaced item has to stay alive for as long as the shift
    // can be undone.
    QCOMPARE(doc.GvItems(), QList<GvCadItem*>{old});
}

void TstSlopeFront::typeShiftUnknownType()
{
    GvCAD2dApp doc;
    GvCadItem* old = addItemOf(doc, 10, rect(0, 0, 1, 1));
    QSignalSpy said(&doc, &GvCAD2dBase::sig_msg);
    // The test relies on 799 having no registered creator. The old item then stays, and the
    // message names the number.
    doc.pickItem_shiftItemType({10}, 799);
    pickAndComplete(doc, {old});
    QCOMPARE(doc.GvItems(), QList<GvCadItem*>{old});
    bool told = false;
    for (const QList<QVariant>& args : said)
        told = told || args.at(1).toString().contains(QStringLiteral("799"));
    QVERIFY(told);
}

void TstSlopeFront::seepLoad()
{
    MakerScope maker;
    const GvCadItemRegistry::Creator old =
        GvCadItemRegistry::registerType(61, [](const QString&) -> GvCadItem* { return new SeepLoadStandIn(); });
    GvCAD2dApp doc;
    GvCadItem* a = addItemOf(doc, 10, rect(0, 0, 4, 2));
    GvCadItem* b = addItemOf(doc, 11, rect(5, 0, 9, 2));
    doc.pickItem_seepLoad(4);
    pickAndComplete(doc, {a, b});
    // Put back before the first comparison: a failing QCOMPARE leaves the function at once and
    // would leave this creator registered for later tests.
    GvCadItemRegistry::registerType(61, old);
    QCOMPARE(maker.maker.pressureStates, (QList<int>{4, 4}));
    const QList<GvCadItem*> loads = doc.GvItems(61);
    QCOMPARE(loads.size(), 1);   // the second outline had no pressure
    // The cast holds because the creator registered above was the one in force for type 61 while
    // the pick completed.
    auto* load = static_cast<SeepLoadStandIn*>(loads.first());
    QCOMPARE(load->segs.size(), 1);
    QCOMPARE(load->starts, QList<double>{10});
    QCOMPARE(load->ends, QList<double>{20});
    QCOMPARE(load->segMode, 1);
    QCOMPARE(load->ratio, 0.0);
    QCOMPARE(load->getColor(), QColor(Qt::red));
    QCOMPARE(load->itemName, QStringLiteral("扬压力分布图(KPa)"));
    doc.undo();
    QVERIFY(doc.GvItems(61).isEmpty());
}

void TstSlopeFront::addProperties()
{
    GvCAD2dApp doc;
    GvCadItem* a = addItemOf(doc, 1, {QPointF(0, 0), QPointF(1, 1)});
    PropertyItem rough;
    rough.name = QStringLiteral("糙率");
    rough.value = 0.025;
    rough.type = PropertyData::RealProperty;
    doc.pickItem_AddProperty(rough, {1});
    pickAndComplete(doc, {a});
    QCOMPARE(a->GetProperty()->GetValue(QStringLiteral("糙率"), 0).toDouble(), 0.025);
    // The fallback is 0 and the expected width 2, so an item without the property fails here.
    QCOMPARE(a->GetProperty()->GetValue(QStringLiteral("线宽"), 0).toInt(), 2);

    GvCadItem* b = addItemOf(doc, 1, {QPointF(2, 0), QPointF(3, 1)});
    PropertyItem p1, p2;
    p1.name = QStringLiteral("断面号");
    p1.value = QStringLiteral("S1");
    p2.name = QStringLiteral("里程");
    p2.value = 120.0;
    p2.type = PropertyData::RealProperty;
    doc.pickItem_AddPropertys({p1, p2}, {1});
    pickAndComplete(doc, {b});
    QCOMPARE(b->GetProperty()->GetValue(QStringLiteral("断面号"), QString()).toString(), QStringLiteral("S1"));
    QCOMPARE(b->GetProperty()->GetValue(QStringLiteral("里程"), 0).toDouble(), 120.0);
    QCOMPARE(b->GetProperty()->GetValue(QStringLiteral("线宽"), 0).toInt(), 2);
}

void TstSlopeFront::seepLine()
{
    GvCAD2dApp doc;
    QSignalSpy said(&doc, &GvCAD2dBase::sig_msg);
    // Needs a state with no maker set, which is why each MakerScope has to restore what it found.
    doc.AddSeepLine(0);   // no maker: told, nothing added
    QVERIFY(doc.GvItems().isEmpty());
    QCOMPARE(said.count(), 1);
    MakerScope maker;
    doc.AddSeepLine(2);
    QCOMPARE(maker.maker.seeplineStates, QList<int>{2});
    QCOMPARE(doc.GvItems().size(), 1);
    doc.undo();
    QVERIFY(doc.GvItems().isEmpty());
}

// The moc include after this line is needed because classes with Q_OBJECT are defined in this
// source file, and it must come after them.
GV_TEST_CLASS(TstSlopeFront)
#include "tst_slopefront.moc"
