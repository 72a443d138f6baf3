// The editor's drawing and picking commands: the draw starters and their
// text dialogs, item-pick records and completions (zones, phreatic and
// rainfall lines, beams, stream lines, format painter), edge picks (break,
// insert a node, extend, trim) and commands whose item class is not built
// in. The editor is shown at 400 x 400 pixels with one scene unit per
// pixel, so a scene point and its viewport pixel are the same numbers.
#include "geotools.h"
#include "gvcad2d.h"
#include "gvcaditem0_text.h"
#include "gvcaditem10_polygon.h"
#include "gvcaditem1_line.h"
#include "gvcaditem22_text1p.h"
#include "gvcaditem2_arc.h"
#include "gvcaditem4_pline.h"
#include "gvcaditemregistry.h"
#include "gvcadundo.h"
#include "gvglobal.h"
#include "gvmsg.h"
#include "gvtestregistry.h"
#include "tst_editorfixture.h"
#include "propertydata.h"

#include <QGraphicsScene>
#include <QInputDialog>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

using namespace editortest;

// Opens the protected entry point of typed points and counts itemAdded.
class Editor : public GvCAD2d
{
public:
    using GvCAD2d::inputPointValue;
    // Filled by itemAdded in call order. The pointers are only noted here and never deleted, so
    // read them while the editor and its items still exist.
    QList<GvCadItem*> added;
    // Records the call and does not pass it on to the base class. streamLinesFromPicked compares
    // the whole list, so a second call, or one caused by placing an item, would show up there.
    void itemAdded(GvCadItem* item) override { added.append(item); }
};

// Stands in for an item class of a later subsystem: an open polyline that
// keeps the text it was made with and can copy another line's nodes.
class FakeLine : public GvCadItem
{
    Q_OBJECT
public:
    // The text is kept so that a test can read back exactly which string reached the creator. The
    // type has to be set here because the registry creator is the only place that knows it.
    FakeLine(int type, const QString& text) : createdWith(text)
    {
        itemType = type;
        itemName = text;
        minNodes = 2;
        maxNodes = 9999;
    }
    // Q_INVOKABLE enters the method in the meta-object, so code that holds only a GvCadItem
    // pointer can call it by name. The name and the parameter type are therefore part of the
    // contract; changing either makes such a call fail at run time, not at compile time.
    Q_INVOKABLE void makefromOther(GvCadItem* other)
    {
        // The nodes must be copied before make() runs, because make() builds the path from them.
        // The copy is a value, so the new item does not change when the source line does.
        nodes = *other->GetNodes();
        make();
    }
    // The path is left open, so a closed outline appears only when the node list repeats its first
    // point. beamsFromPicked relies on this when it expects four nodes from a triangle.
    void make() override { setPath(path_polyline(nodes, false)); }
    void drawing(QPointF&) override {}
    void makeProperty() override {}

    QString createdWith;
};

// The same without the operation that shapes it from another line.
class FakeShapelessLine : public GvCadItem
{
public:
    // Only the type is set. There is no makefromOther to find by name, which is what the last row
    // of seepLinesFromPicked_data needs.
    explicit FakeShapelessLine(int type) { itemType = type; }
    void make() override {}
    void drawing(QPointF&) override {}
    void makeProperty() override {}
};

// Replaces the creator of a type id for one test; an empty creator takes
// the class out. The previous creator comes back at the end of the scope.
class TypeOverride
{
public:
    // registerType installs the new creator and returns the one it replaces, so a single call both
    // swaps and saves.
    TypeOverride(int type, GvCadItemRegistry::Creator creator)
        : type(type), previous(GvCadItemRegistry::registerType(type, std::move(creator)))
    {
    }
    // Nested overrides of one type unwind correctly because locals are destroyed in reverse order.
    // The tests declare the override ahead of the Editor, so the editor is gone before the earlier
    // creator returns.
    ~TypeOverride() { GvCadItemRegistry::registerType(type, previous); }
    // A copy would put the previous creator back a second time, possibly in the middle of another
    // override's scope.
    TypeOverride(const TypeOverride&) = delete;
    TypeOverride& operator=(const TypeOverride&) = delete;

private:
    int type;
    GvCadItemRegistry::Creator previous;
};

GvCadItemRegistry::Creator fakeLine(int type)
{
    // The type is captured by value because the registry keeps the creator long after this
    // function has returned; a captured reference would dangle.
    return [type](const QString& text) -> GvCadItem* { return new FakeLine(type, text); };
}

// An item in the editor's scene with the journal, as the editor's own.
void placeItem(Editor& e, GvCadItem* item, const QList<QPointF>& points)
{
    // The journal is attached last, once the nodes are set and the item is in the scene. Placing
    // must leave no undo step: makeZonesFromSelection reads its baseline before it places the
    // square and still expects one step for the zone alone.
    item->SetNodes(&points, 1);
    e.getScene()->addItem(item);
    item->setUndo(e.getUndo());
}

// Returns the concrete type it was given, so a caller can go on using members of the item class
// without a cast.
template <class T>
T* place(Editor& e, T* item, const QList<QPointF>& points)
{
    placeItem(e, item, points);
    return item;
}

// Two points give a line item, more a polyline.
GvCadItem* addChain(Editor& e, const QList<QPointF>& points)
{
    // The choice decides the type id that later checks see: two points give type 1, three or more
    // give type 4. In edgePickBreakAndInsert, for example, GvItems(1) counts the broken line's
    // pieces but not the three-node chain.
    if (points.size() == 2)
        return place(e, new GvCadItem1_Line(), points);
    return place(e, new GvCadItem4_PLine(), points);
}

// The tolerance applies to each axis on its own, so this is a square around b and not a distance.
bool near(QPointF a, QPointF b, double tol = 1e-9)
{
    return std::abs(a.x() - b.x()) <= tol && std::abs(a.y() - b.y()) <= tol;
}

bool sameNodes(const QList<QPointF>& a, const QList<QPointF>& b)
{
    // Compares position by position, so the start node and the direction count: {a, b} and {b, a}
    // differ. Where the order of the nodes is not fixed, pass both lists through sorted() first.
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (!near(a[i], b[i]))
            return false;
    }
    return true;
}

// Takes the list by value and returns the reordered copy, so the caller's nodes stay as they are.
// Repeated points are kept, which lets a comparison notice a missing or an extra one.
QList<QPointF> sorted(QList<QPointF> points)
{
    // Orders by x, then by y. An x difference within 1e-9 counts as equal, so rounding noise in a
    // computed node does not decide the order: (200, 50) comes before (200 - 1e-12, 100), although
    // its x is slightly larger.
    std::sort(points.begin(), points.end(), [](QPointF a, QPointF b) {
        return a.x() < b.x() - 1e-9 || (std::abs(a.x() - b.x()) <= 1e-9 && a.y() < b.y() - 1e-9);
    });
    return points;
}

// The texts of the prompts (kind 1) sent so far, without the blank the
// message builder writes after each value.
QStringList prompts(const QSignalSpy& spy)
{
    QStringList out;
    for (const QList<QVariant>& args : spy) {
        if (args.at(0).toInt() != 1)
            continue;
        // Only one trailing blank is cut. A prompt that is empty afterwards stays in the list, and
        // the tests read such a last entry as the prompt being cleared when a command ends.
        QString text = args.at(1).toString();
        if (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        out.append(text);
    }
    return out;
}

// Collects the message lines (kind 0) in the order sent. Unlike prompts() it leaves a trailing
// blank in place, so compare with contains() or by count, not for equality.
QStringList messages(const QSignalSpy& spy)
{
    QStringList out;
    for (const QList<QVariant>& args : spy) {
        if (args.at(0).toInt() == 0)
            out.append(args.at(1).toString());
    }
    return out;
}

// The text dialog of the starters, answered by the test.
namespace dialog {
// The hook is installed as a plain function pointer and cannot carry state, so the test and the
// hook talk through these variables. DialogHook resets them for each use.
int calls = 0;
bool accept = true;
QString answer;   // null: keep the prefilled text
// What the dialog showed when the hook ran, for the checks made after the starter has returned.
QString label, title, preset;

// Runs in place of a shown dialog and returns the code the dialog would have ended with. Every
// call is counted, including one for a dialog of another kind, so an unexpected box also upsets
// the count.
int hook(QDialog* d)
{
    ++calls;
    // Anything other than a text input is turned down, because there is no text field to read or
    // to answer.
    auto* input = qobject_cast<QInputDialog*>(d);
    if (!input)
        return QDialog::Rejected;
    // The three texts are read before the answer is written; otherwise preset would hold the
    // test's answer instead of the prefilled text.
    label = input->labelText();
    title = input->windowTitle();
    preset = input->textValue();
    // Null and empty are different answers. A null one leaves the prefilled text and accepts it,
    // while an empty but non-null one really clears the field.
    if (accept && !answer.isNull())
        input->setTextValue(answer);
    return accept ? QDialog::Accepted : QDialog::Rejected;
}
} // namespace dialog

// Installs the hook for one scope. All recorded values are cleared first, so a test in which no
// dialog appears sees zero calls and not the leftovers of the row before.
class DialogHook
{
public:
    DialogHook(bool accept, const QString& answer)
    {
        dialog::calls = 0;
        dialog::accept = accept;
        dialog::answer = answer;
        dialog::label.clear();
        dialog::title.clear();
        dialog::preset.clear();
        // Installed after the variables are set, so the hook can't run with an earlier answer. The
        // hook that was active before is kept for the destructor.
        previous = GvMsg::setBoxHook(&dialog::hook);
    }
    ~DialogHook() { GvMsg::setBoxHook(previous); }

private:
    GvMsg::BoxHook previous = nullptr;
};

// Drawing starters by number, for the tables.
enum Starter {
    // The numbers travel through int columns of the test tables. unavailableClass tells drawing
    // starters from pick starters by the value 100, so this list has to stay below that.
    DrawLine, DrawArc, DrawPLine, DrawPolygon, DrawText, DrawText1p, DrawSlopeSeepLine,
    DrawPointH, DrawPointQ, DrawSeepH, DrawGraph, DrawSoilLoad, DrawBeamLine, DrawPole
};

// A starter reads either text or value, not both, and several read neither. DrawGraph and
// DrawSoilLoad cut the value to an int, so 3.0 arrives as 3.
void start(Editor& e, int starter, const QString& text = QString(), double value = 0)
{
    switch (starter) {
    case DrawLine: e.drawLine(); break;
    case DrawArc: e.drawArc(); break;
    case DrawPLine: e.drawPLine(); break;
    case DrawPolygon: e.drawPolygon(); break;
    case DrawText: e.drawText(text); break;
    case DrawText1p: e.drawText1p(text); break;
    case DrawSlopeSeepLine: e.drawSlopeSeepLine(text); break;
    case DrawPointH: e.drawPointH(text); break;
    case DrawPointQ: e.drawPointQ(text); break;
    case DrawSeepH: e.drawSeepH(value); break;
    case DrawGraph: e.drawGraph(int(value)); break;
    case DrawSoilLoad: e.drawSoilLoad(int(value)); break;
    case DrawBeamLine: e.drawBeamLine(); break;
    case DrawPole: e.drawPole(); break;
    // An unknown number starts nothing, and the checks on the command state that follow the call
    // then fail.
    default: break;
    }
}

// Item-pick starters by number.
enum PickStarter {
    // Same scheme as Starter. In unavailableClass_data a pick starter is stored with 100 added,
    // for example PickSeep (3) as 103.
    PickZone, PickMeet, PickTrim, PickSeep, PickRain, PickBeam, PickMNQ, PickPartName,
    PickShiftType, PickSeepLoad, PickAddProperty, PickAddProperties, PickStream
};

// The literal arguments are chosen so that they can be recognised in the pick record:
// pickRecords_data lists the same texts, types and numbers as expected values, and both places
// have to change together.
void startPick(Editor& e, int starter)
{
    switch (starter) {
    // False asks for an interactive pick; true works on the current selection at once, as
    // makeZonesFromSelection shows.
    case PickZone: e.pickItem_makeZone(false); break;
    case PickMeet: e.pickItem_meet(); break;
    case PickTrim: e.pickItem_trim(); break;
    case PickSeep: e.pickItem_makeSlopeSeepline(); break;
    case PickRain: e.pickItem_makeSlopeRainline(); break;
    case PickBeam: e.pickItem_makeBeam(); break;
    // The three arguments end up in different fields of the record: 4 in value, the name in text
    // and 5 in value2.
    case PickMNQ: e.pickItem_MNQ2d(4, QStringLiteral("弯矩"), 5); break;
    case PickPartName: e.pickItem_setPartName(QStringLiteral("分区A")); break;
    case PickShiftType: e.pickItem_shiftItemType({10}, 11); break;
    case PickSeepLoad: e.pickItem_seepLoad(3); break;
    case PickAddProperty: e.pickItem_AddProperty(PropertyItem(), {1, 4}); break;
    case PickAddProperties: e.pickItem_AddPropertys({PropertyItem(), PropertyItem()}, {10}); break;
    case PickStream: e.pickItem_makeStreamLine(); break;
    default: break;
    }
}

} // namespace

// Every test builds its own Editor, so items, journal and pick records do not carry over. State
// outside the editor, such as creators, the dialog hook, the program name and the geometry
// tolerance, is put back by the test that changes it.
class TstEditorCommands : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the slot of the same name plus _data and runs it once per row, so
    // the two names must be changed together.
    void drawStarters_data();
    void drawStarters();
    void arcThroughThreeClicks();
    void starterTexts_data();
    void starterTexts();
    void textDialog_data();
    void textDialog();
    void unavailableClass_data();
    void unavailableClass();
    void pickRecords_data();
    void pickRecords();
    void makeZones_data();
    void makeZones();
    void makeZonesFromSelection();
    void seepLinesFromPicked_data();
    void seepLinesFromPicked();
    void beamsFromPicked();
    void streamLinesFromPicked();
    void formatBrush();
    void edgePickBreakAndInsert();
    void meetAndTrim_data();
    void meetAndTrim();
    void pointPickStart();
};

// --- drawing ------------------------------------------------------------------

void TstEditorCommands::drawStarters_data()
{
    QTest::addColumn<int>("starter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QPointF>>("points");
    // True sends the points through inputPointValue instead of mouse clicks; the resulting item
    // has to be the same either way.
    QTest::addColumn<bool>("typed");
    QTest::addColumn<bool>("rightClick");
    // The expected type id, checked both on the item being drawn and on snap.drawType.
    QTest::addColumn<int>("type");

    const QList<QPointF> two{{100, 100}, {300, 200}};
    const QList<QPointF> three{{100, 100}, {300, 100}, {300, 300}};
    // No right click here: a line is complete with its second point and the command ends by
    // itself. The polyline and the polygon go on taking points until the right click.
    QTest::newRow("line, clicked, ends on its 2nd point")
        << int(DrawLine) << QString() << two << false << false << 1;
    QTest::newRow("line, typed") << int(DrawLine) << QString() << two << true << false << 1;
    QTest::newRow("polyline, right click ends it")
        << int(DrawPLine) << QString() << three << false << true << 4;
    QTest::newRow("polygon zone, right click ends it")
        << int(DrawPolygon) << QString() << three << false << true << 10;
    // The second point of a text sets its length; it stays on the base line.
    QTest::newRow("text by two points") << int(DrawText) << QStringLiteral("ab")
                                        << QList<QPointF>{{100, 100}, {300, 100}} << false
                                        << false << 0;
    QTest::newRow("one-point text") << int(DrawText1p) << QStringLiteral("t")
                                    << QList<QPointF>{{150, 250}} << true << false << 22;
}

// Clicked or typed points become the nodes of one new item, journaled as
// one undo step.
void TstEditorCommands::drawStarters()
{
    QFETCH(int, starter);
    QFETCH(QString, text);
    QFETCH(QList<QPointF>, points);
    QFETCH(bool, typed);
    QFETCH(bool, rightClick);
    QFETCH(int, type);

    Editor e;
    QVERIFY(showEditor(e));
    QSignalSpy spy(&e, &GvCAD2dBase::sig_msg);
    // journal() gives a pair. In the checks of this class, first grows by one for each item added
    // or removed and second by one for each undo step.
    const auto before = journal(e);

    start(e, starter, text);
    QCOMPARE(e.getCommandState(), int(GvCAD2d::CommandDraw));
    QVERIFY(e.drawItem);
    QCOMPARE(e.drawItem->GetType(), type);
    QCOMPARE(e.snap.drawType, type);
    QCOMPARE(prompts(spy), QStringList{QStringLiteral("输入x,y坐标(或者用鼠标点击)")});
    // Remembered now because the checks below need the very same object after the command has
    // ended.
    GvCadItem* drawn = e.drawItem;

    for (const QPointF& p : points) {
        if (typed)
            QVERIFY(e.inputPointValue(0, p, 0));
        else
            clickAt(e, p);
    }
    // The command must still be running after the last point, which shows that the right click
    // ends it and not the number of points. The call is written with :: because the fetched bool
    // of the same name hides the helper.
    if (rightClick) {
        QCOMPARE(e.getCommandState(), int(GvCAD2d::CommandDraw));
        ::rightClick(e);
    }

    QCOMPARE(e.getCommandState(), 0);
    QCOMPARE(e.snap.drawType, -1);
    // Comparing pointers shows that the item drawn on is the one that stays in the scene, not a
    // copy, and that nothing else was left behind.
    QCOMPARE(e.GvItems(), QList<GvCadItem*>{drawn});
    QVERIFY2(sameNodes(drawn->nodes, points), qPrintable(QString::number(drawn->nodes.size())));
    QCOMPARE(drawn->getUndo(), e.getUndo());
    QCOMPARE(drawn->parent(), &e);
    // The last prompt is empty, which means the input prompt was cleared when the command ended.
    QCOMPARE(prompts(spy).last(), QString());
    if (type == 0)
        QCOMPARE(static_cast<GvCadItem0_Text*>(drawn)->text, text);
    if (type == 22)
        QCOMPARE(static_cast<GvCadItem22_Text1p*>(drawn)->text, text);

    // One step holding the new item.
    QCOMPARE(journal(e), qMakePair(before.first + 1, before.second + 1));
    // Undo takes the item out of the scene but must not delete it: the pointer is used again right
    // away, and redo has to bring back the same object.
    e.undo();
    QVERIFY(!drawn->scene());
    e.redo();
    QCOMPARE(drawn->scene(), e.getScene());
}

// The arc through (100,200), (200,100), (300,200) on the screen: centre
// (200,200), radius 100, the upper half circle.
void TstEditorCommands::arcThroughThreeClicks()
{
    Editor e;
    QVERIFY(showEditor(e));
    e.drawArc();
    clickAt(e, QPointF(100, 200));
    clickAt(e, QPointF(200, 100));
    // Two points do not fix an arc, so the command must still be waiting for the third.
    QCOMPARE(e.getCommandState(), int(GvCAD2d::CommandDraw));
    clickAt(e, QPointF(300, 200));
    QCOMPARE(e.getCommandState(), 0);
    const QList<GvCadItem*> items = e.GvItems(2);
    QCOMPARE(items.size(), 1);
    auto* arc = static_cast<GvCadItem2_Arc*>(items.first());
    double cx = 0, cy = 0, r = 0;
    arc->getArc(cx, cy, r);
    QVERIFY(std::abs(cx - 200) < 1e-9);
    // getArc reports the centre with y pointing up while the scene's y points down, so the centre
    // at scene y 200 comes back as -200 and the sum is zero.
    QVERIFY(std::abs(cy + 200) < 1e-9);   // y up
    QVERIFY(std::abs(r - 100) < 1e-9);
    // Centre and radius are the same for both halves of the circle; the box tells them apart. The
    // upper half spans y 100 to 200, the lower one would span 200 to 300.
    const QRectF box = arc->path.boundingRect();
    QVERIFY2(std::abs(box.left() - 100) < 0.5 && std::abs(box.right() - 300) < 0.5
                 && std::abs(box.top() - 100) < 0.5 && std::abs(box.bottom() - 200) < 0.5,
             qPrintable(QStringLiteral("%1 %2 %3 %4")
                            .arg(box.left()).arg(box.top()).arg(box.right()).arg(box.bottom())));
}

void TstEditorCommands::starterTexts_data()
{
    QTest::addColumn<int>("starter");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("seep head 2.5") << int(DrawSeepH) << 2.5 << 18 << QStringLiteral("2.5");
    // The number is written in the short general format with six digits, so 1234567 becomes
    // 1.23457e+06 and the last digit is lost to rounding.
    QTest::newRow("seep head, six significant digits")
        << int(DrawSeepH) << 1234567.0 << 18 << QStringLiteral("1.23457e+06");
    QTest::newRow("graph kind 3") << int(DrawGraph) << 3.0 << 94 << QStringLiteral("3");
    // The value is itself the type id of the item to create, and no text is passed along.
    QTest::newRow("soil load by its type") << int(DrawSoilLoad) << 66.0 << 66 << QString();
}

// The text a starter hands to the item class.
void TstEditorCommands::starterTexts()
{
    QFETCH(int, starter);
    QFETCH(double, value);
    QFETCH(int, type);
    QFETCH(QString, text);
    // Replacing the creator makes the created item a FakeLine, which is what allows the
    // static_cast below and gives access to the text.
    TypeOverride fake(type, fakeLine(type));
    Editor e;
    QVERIFY(showEditor(e));
    start(e, starter, QString(), value);
    QVERIFY(e.drawItem);
    QCOMPARE(e.drawItem->GetType(), type);
    QCOMPARE(static_cast<FakeLine*>(e.drawItem)->createdWith, text);
    rightClick(e);   // no node: the item is dropped
    QCOMPARE(e.getCommandState(), 0);
    QVERIFY(e.GvItems().isEmpty());
}

void TstEditorCommands::textDialog_data()
{
    QTest::addColumn<int>("starter");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("dialogShown");
    QTest::addColumn<QString>("started");   // null: nothing starts

    const QString terravex = QStringLiteral("Terravex");
    const QString app = QStringLiteral("TestProgram");
    const QString textLabel = QStringLiteral("文字=");
    // An argument of blanks only counts as missing, so the dialog appears and its answer is used.
    QTest::newRow("text, blank argument, answered")
        << int(DrawText) << QStringLiteral("  ") << true << QStringLiteral("Hello") << 0
        << textLabel << QString() << terravex << true << QStringLiteral("Hello");
    QTest::newRow("text, dialog cancelled")
        << int(DrawText) << QString() << false << QStringLiteral("Hello") << 0 << textLabel
        << QString() << terravex << true << QString();
    // The answer is empty but not null, so the hook really clears the field. An accepted empty
    // text starts nothing, just like a cancelled dialog.
    QTest::newRow("text, answered empty")
        << int(DrawText) << QString() << true << QStringLiteral("") << 0 << textLabel
        << QString() << terravex << true << QString();
    // The leading blank has to survive: the argument is tested for being blank but handed on
    // untrimmed.
    QTest::newRow("text, argument given: no dialog")
        << int(DrawText) << QStringLiteral(" abc") << true << QString() << 0 << QString()
        << QString() << QString() << false << QStringLiteral(" abc");
    QTest::newRow("one-point text, blank argument")
        << int(DrawText1p) << QString() << true << QStringLiteral("T") << 22 << textLabel
        << QString() << terravex << true << QStringLiteral("T");
    // The null answer makes the hook accept the prefilled name, so the expected item text equals
    // the preset.
    QTest::newRow("phreatic line, prefilled name kept")
        << int(DrawSlopeSeepLine) << QStringLiteral(" ") << true << QString() << 53
        << QStringLiteral("浸润线名称=") << QStringLiteral("设计水位") << terravex << true
        << QStringLiteral("设计水位");
    // This row and the next take their dialog title from GvGlobal::AppName, which the test sets;
    // the other dialogs have a fixed title.
    QTest::newRow("point head, titled with the program")
        << int(DrawPointH) << QString() << true << QStringLiteral("12") << 90
        << QStringLiteral("固定水头H(m)=") << QString() << app << true << QStringLiteral("12");
    QTest::newRow("point flow, titled with the program")
        << int(DrawPointQ) << QString() << true << QStringLiteral("0.5") << 91
        << QStringLiteral("流量Q(m3/s)=") << QString() << app << true << QStringLiteral("0.5");
}

// A starter that needs a text asks for it when its argument is blank.
void TstEditorCommands::textDialog()
{
    QFETCH(int, starter);
    QFETCH(QString, argument);
    QFETCH(bool, accept);
    QFETCH(QString, answer);
    QFETCH(int, type);
    QFETCH(QString, label);
    QFETCH(QString, preset);
    QFETCH(QString, title);
    QFETCH(bool, dialogShown);
    QFETCH(QString, started);

    // The program name is global. It is put back directly after the starter returns and ahead of
    // the checks, because a failing QCOMPARE leaves the function at once and would skip a later
    // restore.
    const QString appName = GvGlobal::AppName;
    GvGlobal::AppName = QStringLiteral("TestProgram");
    // Types 0 and 22 have real classes, but they are replaced as well, so one cast reads the text
    // for every row.
    TypeOverride fake(type, fakeLine(type));
    DialogHook hook(accept, answer);
    Editor e;
    QVERIFY(showEditor(e));
    start(e, starter, argument);
    GvGlobal::AppName = appName;

    QCOMPARE(dialog::calls, dialogShown ? 1 : 0);
    if (dialogShown) {
        QCOMPARE(dialog::label, label);
        QCOMPARE(dialog::preset, preset);
        QCOMPARE(dialog::title, title);
    }
    // Tests for null, not for empty: the table uses a null string to say that no command may
    // start.
    if (started.isNull()) {
        QCOMPARE(e.getCommandState(), 0);
        QVERIFY(!e.drawItem);
        QVERIFY(e.GvItems().isEmpty());
        return;
    }
    QCOMPARE(e.getCommandState(), int(GvCAD2d::CommandDraw));
    QVERIFY(e.drawItem);
    QCOMPARE(e.drawItem->GetType(), type);
    QCOMPARE(static_cast<FakeLine*>(e.drawItem)->createdWith, started);
    // Ends the running command; the item has no node yet and is dropped with it.
    rightClick(e);
}

// --- commands whose item class is not built in ----------------------------------

void TstEditorCommands::unavailableClass_data()
{
    QTest::addColumn<int>("command");   // < 100: a drawing starter, else a pick starter + 100
    QTest::addColumn<int>("type");
    QTest::newRow("draw beam line") << int(DrawBeamLine) << 16;
    QTest::newRow("draw phreatic line") << int(DrawSlopeSeepLine) << 53;
    QTest::newRow("draw pole") << int(DrawPole) << 561;
    // 100 is added to mark a pick starter: 100 + PickSeep is 103, and the test calls startPick
    // with 103 - 100 = 3.
    QTest::newRow("pick lines for phreatic lines") << 100 + int(PickSeep) << 53;
    QTest::newRow("pick lines for rainfall lines") << 100 + int(PickRain) << 531;
    QTest::newRow("pick lines for beams") << 100 + int(PickBeam) << 16;
    QTest::newRow("pick lines for stream lines") << 100 + int(PickStream) << 93;
}

// Without a class for the type the command says so in one message line and
// changes nothing: no state, no item, no undo step.
void TstEditorCommands::unavailableClass()
{
    QFETCH(int, command);
    QFETCH(int, type);
    // The empty creator takes the type out of the registry for this test, whether or not a class
    // is registered for it.
    TypeOverride absent(type, {});
    Editor e;
    QVERIFY(showEditor(e));
    // Gives the pick commands a line they could work on, so a refusal cannot be explained by an
    // empty drawing.
    GvCadItem* line = addChain(e, {{100, 100}, {200, 100}});
    const auto before = journal(e);
    QSignalSpy spy(&e, &GvCAD2dBase::sig_msg);

    // The text is not blank on purpose. With a blank one the phreatic line starter would ask for a
    // name, and no dialog hook is installed here.
    if (command < 100)
        start(e, command, QStringLiteral("名称"));
    else
        startPick(e, command - 100);

    QCOMPARE(e.getCommandState(), 0);
    QVERIFY(!e.drawItem);
    QCOMPARE(e.GvItems(), QList<GvCadItem*>{line});
    QCOMPARE(journal(e), before);
    const QStringList lines = messages(spy);
    // Exactly one line, and it has to name the type number, so the user can tell which class is
    // lacking.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QString::number(type)), qPrintable(lines.first()));
}

// --- item picks ---------------------------------------------------------------

void TstEditorCommands::pickRecords_data()
{
    QTest::addColumn<int>("starter");
    QTest::addColumn<int>("id");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<int>("countLimit");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("value2");

    const QString pickAny = QStringLiteral("选择对象");
    const QString lines = QStringLiteral("选择线条对象,然后鼠标右键");
    const QString zones = QStringLiteral("选择分区对象,然后鼠标右键");
    // The limit recorded by the picks that set no practical bound; other starters use 99999, and
    // the internal forces pick stops at 10.
    const int all = 100000000;
    // The order of the prompts matters in this list. This starter sends its own prompt before the
    // general one, while the other starters with two prompts send theirs after it.
    QTest::newRow("make zones: its prompt first")
        << int(PickZone) << 0 << QList<int>{1, 2, 3, 4, 8, 12} << 99999 << false
        << QStringList{lines, pickAny} << QString() << 0 << 0;
    QTest::newRow("meet") << int(PickMeet) << 1 << QList<int>{1, 4, 8, 10, 11, 50} << all << true
                          << QStringList{pickAny} << QString() << 0 << 0;
    QTest::newRow("trim") << int(PickTrim) << 2 << QList<int>{1, 4, 8, 10, 11, 50} << all << true
                          << QStringList{pickAny} << QString() << 0 << 0;
    QTest::newRow("phreatic lines") << int(PickSeep) << 5 << QList<int>{1, 2, 4, 12} << 99999
                                    << false << QStringList{pickAny, lines} << QString() << 0 << 0;
    QTest::newRow("rainfall lines") << int(PickRain) << 6 << QList<int>{1, 2, 4, 12} << 99999
                                    << false << QStringList{pickAny, lines} << QString() << 0 << 0;
    QTest::newRow("beams") << int(PickBeam) << 7 << QList<int>{1, 2, 4, 12, 8, 3, 9, 10, 11}
                           << 99999 << false << QStringList{pickAny, lines} << QString() << 0 << 0;
    QTest::newRow("internal forces") << int(PickMNQ) << 8 << QList<int>{1, 2, 3, 4, 8, 12} << 10
                                     << true << QStringList{pickAny} << QStringLiteral("弯矩")
                                     << 4 << 5;
    QTest::newRow("part name") << int(PickPartName) << 10 << QList<int>{10, 11} << 99999 << false
                               << QStringList{pickAny, zones} << QStringLiteral("分区A") << 0 << 0;
    QTest::newRow("type shift") << int(PickShiftType) << 11 << QList<int>{10} << 99999 << false
                                << QStringList{pickAny, zones} << QString() << 11 << 0;
    QTest::newRow("seepage load") << int(PickSeepLoad) << 12 << QList<int>{10, 11, 70, 71, 50, 9}
                                  << all << true << QStringList{pickAny} << QString() << 3 << 0;
    QTest::newRow("add property") << int(PickAddProperty) << 13 << QList<int>{1, 4} << all << false
                                  << QStringList{pickAny} << QString() << 0 << 0;
    QTest::newRow("add properties") << int(PickAddProperties) << 14 << QList<int>{10} << all
                                    << false << QStringList{pickAny} << QString() << 0 << 0;
    QTest::newRow("stream lines") << int(PickStream) << 15 << QList<int>{1, 12, 4, 2} << 99999
                                  << false << QStringList{pickAny, lines} << QString() << 0 << 0;
}

// Each starter fills the record and enters the item pick; none starts
// while the view or another command is busy.
void TstEditorCommands::pickRecords()
{
    QFETCH(int, starter);
    QFETCH(int, id);
    QFETCH(QList<int>, types);
    QFETCH(int, countLimit);
    QFETCH(bool, keep);
    QFETCH(QStringList, prompts);
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(int, value2);
    // These four picks refuse to start when the class they produce is absent (see
    // unavailableClass), so a creator is supplied for each.
    TypeOverride beam(16, fakeLine(16));
    TypeOverride seep(53, fakeLine(53));
    TypeOverride rain(531, fakeLine(531));
    TypeOverride stream(93, fakeLine(93));

    Editor e;
    QVERIFY(showEditor(e));
    GvCadItem* line = addChain(e, {{100, 100}, {200, 100}});
    select(e, {line});

    // Busy: refused without a word.
    e.pick.id = -1;
    // The id was just set to -1, a value none of the rows expects, so finding it unchanged after
    // the refused start shows that the record was not touched.
    clickAt(e, QPointF(350, 20));   // empty space opens a band
    QCOMPARE(e.getViewState(), int(GvCAD2dBase::ViewRubberBand));
    QSignalSpy spy(&e, &GvCAD2dBase::sig_msg);
    startPick(e, starter);
    QCOMPARE(e.pick.id, -1);
    QCOMPARE(e.getCommandState(), 0);
    QCOMPARE(spy.count(), 0);
    clickAt(e, QPointF(360, 30));   // closes the band
    QCOMPARE(e.getViewState(), int(GvCAD2dBase::ViewIdle));
    // Selected again so that the check at the end of the test, that starting a pick clears the
    // selection, has something to clear.
    select(e, {line});

    startPick(e, starter);
    QCOMPARE(e.getCommandState(), int(GvCAD2dBase::CommandPickItems));
    QCOMPARE(e.pick.id, id);
    QCOMPARE(e.pick.types, types);
    QCOMPARE(e.pick.countLimit, countLimit);
    QCOMPARE(e.pick.keepSelection, keep);
    QCOMPARE(e.pick.text, text);
    QCOMPARE(e.pick.value, value);
    QCOMPARE(e.pick.value2, value2);
    QVERIFY(e.pick.picked.isEmpty());
    // The spy was still empty after the refused start, so this list holds only what the second
    // start sent. The :: is needed because the fetched list hides the helper function.
    QCOMPARE(::prompts(spy), prompts);
    QVERIFY(!line->isSelected());   // the pick starts from an empty selection
    // Nothing was picked, so the right click ends the command for every row. That includes meet
    // and trim, which go on to an edge pick when boundaries were picked (see meetAndTrim).
    rightClick(e);
    QCOMPARE(e.getCommandState(), 0);
}

void TstEditorCommands::makeZones_data()
{
    using Chains = QList<QList<QPointF>>;
    QTest::addColumn<Chains>("chains");
    QTest::addColumn<Chains>("zones");   // node sets, in any order

    // A grid of two squares: a, b, c from left to right at y 100 and d, f, g below them at y 200.
    const QPointF a(100, 100), b(200, 100), c(300, 100), d(100, 200), f(200, 200), g(300, 200);
    // The edge from b to f belongs to both squares and has to be used by both zones. The outline
    // around the pair is a third closed loop and must not become a zone.
    QTest::newRow("two squares sharing an edge, seven lines")
        << Chains{{a, b}, {b, c}, {c, g}, {g, f}, {f, d}, {d, a}, {b, f}}
        << Chains{{a, b, f, d}, {b, c, g, f}};
    // The chain repeats its first point to close itself, but the zone must not: five chain points
    // give four nodes.
    QTest::newRow("one closed polyline gives one zone")
        << Chains{{a, b, f, d, a}} << Chains{{a, b, f, d}};
    // No chain has a node here. It is where the diagonals from (100,100) to (200,200) and from
    // (200,100) to (100,200) cross, so the lines have to be split at their crossing before faces
    // can be found.
    const QPointF m(150, 150);
    QTest::newRow("square with both diagonals: four triangles at the crossing")
        << Chains{{a, b, f, d, a}, {a, f}, {b, d}}
        << Chains{{a, b, m}, {b, f, m}, {f, d, m}, {d, a, m}};
    // The second line runs through f, so the chains touch at (200,200), but no loop closes and
    // nothing may be created.
    QTest::newRow("open lines: no zone, no undo step")
        << Chains{{a, b, f}, {d, g}} << Chains{};
}

// Zones from picked lines: one polygon per face, the outline of the whole
// drawing left out, all in one undo step; the lines stay and the
// geometry tolerance is what it was.
void TstEditorCommands::makeZones()
{
    using Chains = QList<QList<QPointF>>;
    QFETCH(Chains, chains);
    QFETCH(Chains, zones);

    Editor e;
    QVERIFY(showEditor(e));
    QList<GvCadItem*> lines;
    for (const QList<QPointF>& chain : chains)
        lines.append(addChain(e, chain));
    const auto before = journal(e);
    // The tolerance is a global of geotools. It is set to an unusual value so that a command which
    // changes it and does not put back what it found is noticed.
    const double tolerance = geotools::snapDisp;
    geotools::snapDisp = 2.5e-5;

    e.pickItem_makeZone(false);
    QCOMPARE(e.getCommandState(), int(GvCAD2dBase::CommandPickItems));
    select(e, lines);
    rightClick(e);
    const double after = geotools::snapDisp;
    geotools::snapDisp = tolerance;
    QCOMPARE(after, 2.5e-5);

    QCOMPARE(e.getCommandState(), 0);
    const QList<GvCadItem*> polygons = e.GvItems(10);
    // The equal count together with the search below makes the match exact: every expected zone is
    // found and there is no room for an additional one.
    QCOMPARE(polygons.size(), zones.size());
    QList<QList<QPointF>> found;
    for (GvCadItem* p : polygons) {
        // The start node and the direction of a zone are left open, so the node sets are compared
        // in sorted order.
        found.append(sorted(*p->GetNodes()));
        QCOMPARE(p->getUndo(), e.getUndo());
    }
    for (const QList<QPointF>& zone : zones) {
        const QList<QPointF> want = sorted(zone);
        QVERIFY2(std::any_of(found.cbegin(), found.cend(),
                             [&](const QList<QPointF>& f) { return sameNodes(f, want); }),
                 "zone not found");
    }
    for (GvCadItem* line : lines)
        QCOMPARE(line->scene(), e.getScene());

    if (zones.isEmpty()) {
        // With no zone found even an empty undo step would be wrong, as the user's next undo would
        // then appear to do nothing.
        QCOMPARE(journal(e), before);
        return;
    }
    // The two squares, for example, add two entries to the journal but only one step, so the
    // single undo below takes away all zones together.
    QCOMPARE(journal(e), qMakePair(before.first + int(zones.size()), before.second + 1));
    e.undo();
    QVERIFY(e.GvItems(10).isEmpty());
    QCOMPARE(e.GvItems().size(), lines.size());
    e.redo();
    QCOMPARE(e.GvItems(10).size(), zones.size());
}

// From the selection: only the lines count, and no pick state is entered.
void TstEditorCommands::makeZonesFromSelection()
{
    Editor e;
    QVERIFY(showEditor(e));
    auto* text = place(e, new GvCadItem22_Text1p(QStringLiteral("t"), QPointF(150, 150)),
                       {QPointF(150, 150)});
    // Starting an interactive pick sends prompts through this signal, so silence shows that none
    // was started.
    QSignalSpy states(&e, &GvCAD2dBase::sig_msg);

    // With only a text selected there is no line to build from, and the command ends without a
    // zone or an undo step.
    select(e, {text});
    const auto before = journal(e);
    e.pickItem_makeZone(true);
    QCOMPARE(e.getCommandState(), 0);
    QCOMPARE(journal(e), before);
    QVERIFY(e.GvItems(10).isEmpty());
    QVERIFY(states.isEmpty());   // no pick was started

    GvCadItem* square = addChain(e, {{100, 100}, {200, 100}, {200, 200}, {100, 200}, {100, 100}});
    // The text sits in the middle of the square and is selected too; it must neither disturb the
    // search for zones nor prevent it.
    select(e, {text, square});
    e.pickItem_makeZone(true);
    QCOMPARE(e.getCommandState(), 0);
    const QList<GvCadItem*> polygons = e.GvItems(10);
    QCOMPARE(polygons.size(), 1);
    QVERIFY(sameNodes(sorted(*polygons.first()->GetNodes()),
                      sorted({{100, 100}, {200, 100}, {200, 200}, {100, 200}})));
    // The baseline dates from before the square was placed, so the single entry and step belong to
    // the zone.
    QCOMPARE(journal(e), qMakePair(before.first + 1, before.second + 1));
    QVERIFY(!square->isSelected());   // the completion deselects
}

// --- lines made from picked lines -------------------------------------------------

void TstEditorCommands::seepLinesFromPicked_data()
{
    // The id that the matching pick starter writes into the record, 5 for phreatic and 6 for
    // rainfall lines as in pickRecords_data. It selects what pickItem_complete does.
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");   // with %1 for the running number
    QTest::addColumn<bool>("shapeable");
    QTest::newRow("phreatic lines") << 5 << 53 << QStringLiteral("水位%1") << true;
    QTest::newRow("rainfall lines") << 6 << 531 << QStringLiteral("降雨%1") << true;
    // The registry does have a class for the type, so this is a different refusal from
    // unavailableClass: the item can be created but not shaped from the picked line.
    QTest::newRow("class that cannot copy a line: nothing changes")
        << 5 << 53 << QString() << false;
}

// Three picked lines become three named lines in picked order, in one undo
// step that also removes the picked lines.
void TstEditorCommands::seepLinesFromPicked()
{
    QFETCH(int, id);
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(bool, shapeable);
    // Both branches need one common type, hence the explicit Creator around the lambda.
    TypeOverride fake(type, shapeable ? fakeLine(type)
                                      : GvCadItemRegistry::Creator([type](const QString&) {
                                            return static_cast<GvCadItem*>(
                                                new FakeShapelessLine(type));
                                        }));
    Editor e;
    QVERIFY(showEditor(e));
    const QList<GvCadItem*> lines{addChain(e, {{100, 100}, {200, 100}}),
                                  addChain(e, {{100, 150}, {200, 150}, {250, 170}}),
                                  addChain(e, {{100, 200}, {200, 200}})};
    const auto before = journal(e);
    QSignalSpy spy(&e, &GvCAD2dBase::sig_msg);

    // The record is filled by hand and completed directly, without the mouse, so the order of the
    // picked lines is under the test's control.
    GVCAD::StructItemPick record;
    record.id = id;
    // Deliberately not the order in which the lines were created, so numbering by picked order can
    // be told from numbering by scene order.
    record.picked = {lines[1], lines[0], lines[2]};
    e.pickItem_complete(&record);

    const QList<GvCadItem*> made = e.GvItems(type);
    if (!shapeable) {
        // A refusal must leave nothing half done: no new item, no undo step, one message, and all
        // picked lines still in the scene.
        QVERIFY(made.isEmpty());
        QCOMPARE(journal(e), before);
        QCOMPARE(messages(spy).size(), 1);
        for (GvCadItem* line : lines)
            QCOMPARE(line->scene(), e.getScene());
        return;
    }
    QCOMPARE(made.size(), 3);
    for (int k = 0; k < 3; ++k) {
        // Numbers start at 1. For k = 0 in the phreatic row the name is 水位1, and it must carry the
        // nodes of lines[1], the three-node line that was picked first.
        const QString wanted = name.arg(k + 1);
        auto it = std::find_if(made.cbegin(), made.cend(), [&](GvCadItem* m) {
            return static_cast<FakeLine*>(m)->createdWith == wanted;
        });
        QVERIFY2(it != made.cend(), qPrintable(wanted));
        // The picked lines have left the scene by now, but undo needs their objects, so their
        // nodes can still be read here.
        QVERIFY(sameNodes((*it)->nodes, record.picked[k]->nodes));
        QCOMPARE((*it)->getUndo(), e.getUndo());
    }
    for (GvCadItem* line : lines)
        QVERIFY(!line->scene());
    // Three lines added and three removed make six entries in one step, so a single undo both
    // takes out the new lines and restores the old ones.
    QCOMPARE(journal(e), qMakePair(before.first + 6, before.second + 1));

    e.undo();
    QVERIFY(e.GvItems(type).isEmpty());
    for (GvCadItem* line : lines)
        QCOMPARE(line->scene(), e.getScene());
}

// A zone keeps its outline and gets a beam along it; a line becomes a beam.
void TstEditorCommands::beamsFromPicked()
{
    TypeOverride fake(16, fakeLine(16));
    Editor e;
    QVERIFY(showEditor(e));
    GvCadItem* zone = place(e, new GvCadItem10_Polygon(),
                            {{100, 100}, {200, 100}, {200, 200}});
    GvCadItem* line = addChain(e, {{50, 300}, {250, 300}});
    const auto before = journal(e);

    GVCAD::StructItemPick record;
    // The id of the beam pick, see the beams row in pickRecords_data.
    record.id = 7;
    record.picked = {zone, line};
    e.pickItem_complete(&record);

    const QList<GvCadItem*> beams = e.GvItems(16);
    QCOMPARE(beams.size(), 2);
    // The zone stores three nodes and closes itself, but a beam is an open line, so the first node
    // has to be repeated to cover the last side.
    const QList<QPointF> closed{{100, 100}, {200, 100}, {200, 200}, {100, 100}};
    const QList<QPointF> straight{{50, 300}, {250, 300}};
    // The search avoids relying on the order in which GvItems returns the two beams.
    QVERIFY(std::any_of(beams.cbegin(), beams.cend(),
                        [&](GvCadItem* b) { return sameNodes(b->nodes, closed); }));
    QVERIFY(std::any_of(beams.cbegin(), beams.cend(),
                        [&](GvCadItem* b) { return sameNodes(b->nodes, straight); }));
    QCOMPARE(zone->scene(), e.getScene());
    QVERIFY(!line->scene());
    // Two beams added and one line removed give three entries. The zone is not among them because
    // it stays.
    QCOMPARE(journal(e), qMakePair(before.first + 3, before.second + 1));
    e.undo();
    QVERIFY(e.GvItems(16).isEmpty());
    QCOMPARE(line->scene(), e.getScene());
}

// A picked line becomes a channel centre line: its nodes, its former type
// in extra data 0, width 3, blue; the sheet is announced and the document
// told.
void TstEditorCommands::streamLinesFromPicked()
{
    TypeOverride fake(93, fakeLine(93));
    Editor e;
    QVERIFY(showEditor(e));
    // Three points make the source a polyline, which is why extra data 0 is expected to hold 4
    // below.
    const QList<QPointF> points{{100, 100}, {200, 120}, {300, 100}};
    GvCadItem* pline = addChain(e, points);
    const auto before = journal(e);
    QSignalSpy sheets(&e, &GvCAD2d::sig_itemProperty);

    GVCAD::StructItemPick record;
    record.id = 15;
    record.picked = {pline};
    e.pickItem_complete(&record);

    const QList<GvCadItem*> made = e.GvItems(93);
    QCOMPARE(made.size(), 1);
    GvCadItem* stream = made.first();
    QVERIFY(sameNodes(stream->nodes, points));
    QCOMPARE(stream->getXData(0).toInt(), 4);
    QCOMPARE(stream->lineWidth, 3);
    QCOMPARE(stream->getColor(), QColor(0, 170, 254, 255));
    QCOMPARE(sheets.count(), 1);
    // The signal has to carry the property object of the new item itself, not that of the removed
    // line.
    QCOMPARE(sheets.at(0).at(0).value<PropertyData*>(), stream->GetProperty());
    // Exactly one call, for the new line only; placing the source line in the scene does not count
    // as adding.
    QCOMPARE(e.added, QList<GvCadItem*>{stream});
    QVERIFY(!pline->scene());
    // One entry for the new line and one for the removed polyline, in a single step.
    QCOMPARE(journal(e), qMakePair(before.first + 2, before.second + 1));
    e.undo();
    QVERIFY(!stream->scene());
    QCOMPARE(pline->scene(), e.getScene());
}

// The format painter copies display properties from the one selected item
// to every item picked after it, without an undo step.
void TstEditorCommands::formatBrush()
{
    Editor e;
    QVERIFY(showEditor(e));
    GvCadItem* source = addChain(e, {{100, 100}, {200, 100}});
    GvCadItem* target = addChain(e, {{100, 200}, {200, 200}});
    GvCadItem* other = addChain(e, {{100, 300}, {200, 300}});
    source->SetColor(QColor(255, 0, 0));
    source->setLinewidth(4);
    target->SetColor(QColor(0, 255, 0));
    target->setLinewidth(1);
    // This item keeps its default look, so its width is noted first and compared afterwards.
    const int otherWidth = other->lineWidth;

    // Refused with none or several selected.
    e.pickItem_formatBrush();
    QCOMPARE(e.getCommandState(), 0);
    // With two items selected it would be unclear which one to copy from, so the command does not
    // start.
    select(e, {source, other});
    e.pickItem_formatBrush();
    QCOMPARE(e.getCommandState(), 0);
    e.selection_clear();

    select(e, {source});
    e.pickItem_formatBrush();
    QCOMPARE(e.getCommandState(), int(GvCAD2dBase::CommandPickItems));
    QCOMPARE(e.pick.id, 4);
    // The source is fixed when the command starts; selecting the target afterwards must not
    // replace it.
    QCOMPARE(e.pick.source, source);
    // Unlike the picks in pickRecords_data this one names no item types, and the target is
    // accepted all the same.
    QVERIFY(e.pick.types.isEmpty());
    QVERIFY(source->isSelected());   // stays highlighted

    const auto before = journal(e);
    select(e, {target});
    rightClick(e);
    QCOMPARE(e.getCommandState(), 0);
    QCOMPARE(target->getColor(), QColor(255, 0, 0));
    QCOMPARE(target->lineWidth, 4);
    // This item was part of the refused selection above, so its unchanged look also shows that the
    // refusal had no later effect.
    QCOMPARE(other->lineWidth, otherWidth);
    QVERIFY(other->getColor() != QColor(255, 0, 0));
    // The journal is untouched, so undo will not bring back the target's former colour and width.
    QCOMPARE(journal(e), before);
}

// --- edge picks ---------------------------------------------------------------

void TstEditorCommands::edgePickBreakAndInsert()
{
    Editor e;
    QVERIFY(showEditor(e));
    GvCadItem* line = addChain(e, {{100, 200}, {300, 200}});
    GvCadItem* pline = addChain(e, {{100, 100}, {200, 100}, {200, 50}});
    QSignalSpy spy(&e, &GvCAD2dBase::sig_msg);

    // Line break needs a selection.
    e.pickEdge_lineBreak();
    // The refusal is silent, unlike the one for an absent class, which sends a message.
    QCOMPARE(e.getCommandState(), 0);
    QVERIFY(spy.isEmpty());

    select(e, {line});
    e.pickEdge_lineBreak();
    QCOMPARE(e.getCommandState(), int(GvCAD2d::CommandPickEdges));
    QCOMPARE(prompts(spy), QStringList{QStringLiteral("选择线段")});
    // Snapping holds a pointer to the list inside edgePick, not a copy. The pointer has to be
    // cleared when the command ends, as checked after the right click below.
    QCOMPARE(e.snap.edgeTypes, &e.edgePick.types);
    QCOMPARE(e.edgePick.types, (QList<int>{1, 4, 9, 51, 16}));
    QVERIFY(e.snap.edgeSelectedOnly);
    // The mode tells the edge commands apart: 1 for breaking a line, 2 for inserting a node, 0
    // when no edge pick is running.
    QCOMPARE(e.snap.edgeMode, 1);

    const auto before = journal(e);
    clickAt(e, QPointF(50, 350));   // no edge there: nothing
    QCOMPARE(e.GvItems(1).size(), 1);
    // The point lies on the line from x 100 to 300, so the pieces must run from 100 to 130 and
    // from 130 to 300.
    clickAt(e, QPointF(130, 200));
    QCOMPARE(e.getCommandState(), int(GvCAD2d::CommandPickEdges));   // goes on
    QList<GvCadItem*> pieces = e.GvItems(1);
    QCOMPARE(pieces.size(), 2);
    // The end points of both pieces go into one list, because it is left open which piece comes
    // first. The break point has to appear twice, once for each piece.
    QList<QPointF> ends;
    for (GvCadItem* p : pieces)
        ends << p->nodes;
    QVERIFY(sameNodes(sorted(ends), sorted({{100, 200}, {130, 200}, {130, 200}, {300, 200}})));
    // Only the number of steps is checked; how many entries the break needs is left open.
    QCOMPARE(journal(e).second, before.second + 1);

    rightClick(e);
    QCOMPARE(e.getCommandState(), 0);
    QVERIFY(!e.snap.edgeTypes);
    QCOMPARE(e.snap.edgeMode, 0);
    QVERIFY(!e.snap.edgeSelectedOnly);
    QCOMPARE(prompts(spy).last(), QString());

    // Insert a node: starts with an empty selection, but finds nothing
    // until an item is selected.
    e.selection_clear();
    // Line break refuses to start without a selection, whereas this command starts and simply
    // finds no edge.
    e.pickEdge_insertNode();
    QCOMPARE(e.getCommandState(), int(GvCAD2d::CommandPickEdges));
    QCOMPARE(e.snap.edgeMode, 2);
    clickAt(e, QPointF(125, 100));
    QCOMPARE(pline->nodes.size(), 3);
    rightClick(e);

    select(e, {pline});
    e.pickEdge_insertNode();
    // The point lies on the first segment, between x 100 and 200, so it has to become the second
    // node and not be appended at the end.
    clickAt(e, QPointF(125, 100));
    QVERIFY(sameNodes(pline->nodes, {{100, 100}, {125, 100}, {200, 100}, {200, 50}}));
    rightClick(e);
    QCOMPARE(e.getCommandState(), 0);
    e.undo();
    QVERIFY(sameNodes(pline->nodes, {{100, 100}, {200, 100}, {200, 50}}));
}

void TstEditorCommands::meetAndTrim_data()
{
    QTest::addColumn<bool>("trim");
    QTest::addColumn<QList<QPointF>>("line");
    QTest::addColumn<QPointF>("click");
    // In the first row the click at x 170 is near the end at 180, so that end moves out to the
    // boundary at 250 and the end at 100 stays.
    QTest::addColumn<QList<QPointF>>("result");
    // The boundary is the vertical line x = 250 from y 100 to 300.
    QTest::newRow("extend the clicked end to the boundary")
        << false << QList<QPointF>{{100, 200}, {180, 200}} << QPointF(170, 200)
        << QList<QPointF>{{100, 200}, {250, 200}};
    // The click at x 290 lies beyond the boundary, so the part from 250 to 320 is cut off and the
    // side that was not clicked remains.
    QTest::newRow("trim the clicked part back to the boundary")
        << true << QList<QPointF>{{100, 200}, {320, 200}} << QPointF(290, 200)
        << QList<QPointF>{{100, 200}, {250, 200}};
}

// Meet and trim: an item pick of the boundaries, then edge clicks on the
// lines to change, until the right click.
void TstEditorCommands::meetAndTrim()
{
    QFETCH(bool, trim);
    QFETCH(QList<QPointF>, line);
    QFETCH(QPointF, click);
    QFETCH(QList<QPointF>, result);
    Editor e;
    QVERIFY(showEditor(e));
    GvCadItem* boundary = addChain(e, {{250, 100}, {250, 300}});
    GvCadItem* target = addChain(e, line);

    if (trim)
        e.pickItem_trim();
    else
        e.pickItem_meet();
    // The line to be changed is picked along with the boundary, so it also ends up among the
    // boundaries, and the command must cope with an item that is both.
    select(e, {boundary, target});
    rightClick(e);

    QCOMPARE(e.getCommandState(), int(GvCAD2d::CommandPickEdges));
    // The number tells the edge clicks what to do: 3 extends, 4 trims.
    QCOMPARE(e.edgePick.command, trim ? 4 : 3);
    // Narrower than the item pick before it: zones and some other types may serve as boundaries,
    // but only lines and polylines can be changed.
    QCOMPARE(e.edgePick.types, (QList<int>{1, 4}));
    // The two boundaries are recognised by their first nodes, and sorting leaves open which one is
    // stored first.
    QCOMPARE(sorted({e.edgePick.boundaries.value(0)->nodes.first(),
                     e.edgePick.boundaries.value(1)->nodes.first()}),
             sorted({boundary->nodes.first(), target->nodes.first()}));
    QVERIFY(boundary->isSelected() && target->isSelected());   // kept for the edge pick

    const auto before = journal(e);
    // The baseline was read after the item pick, so the one new step checked below comes from this
    // click.
    clickAt(e, click);
    QVERIFY2(sameNodes(target->nodes, result),
             qPrintable(QStringLiteral("%1,%2").arg(target->nodes.last().x()).arg(target->nodes.last().y())));
    // The boundary is a selected line too, so it could be clicked itself; being a boundary must
    // not change it.
    QVERIFY(sameNodes(boundary->nodes, {{250, 100}, {250, 300}}));
    QCOMPARE(journal(e).second, before.second + 1);
    rightClick(e);
    QCOMPARE(e.getCommandState(), 0);
    e.undo();
    QVERIFY(sameNodes(target->nodes, line));
}

// --- point picks ---------------------------------------------------------------

void TstEditorCommands::pointPickStart()
{
    Editor e;
    QVERIFY(showEditor(e));
    // Two reasons to refuse are tried in turn: an editor that is not interactive, and a view that
    // is busy panning. Each one alone must keep the command from starting.
    e.interactive = false;
    e.slot_pickPoints(2, 1, QStringLiteral("p"));
    QCOMPARE(e.getCommandState(), 0);
    e.interactive = true;
    e.view_panBegin();
    e.slot_pickPoints(2, 1, QStringLiteral("p"));
    QCOMPARE(e.getCommandState(), 0);
    rightClick(e);   // ends the pan
    QCOMPARE(e.getViewState(), int(GvCAD2dBase::ViewIdle));

    // The points of a finished pick are kept for the receiver, so the next start has to clear
    // them; otherwise the old point would count towards the two wanted.
    e.pointPick.points = {QPointF(1, 1)};   // left from an earlier pick
    e.slot_pickPoints(2, 1, QStringLiteral("p"));
    QCOMPARE(e.getCommandState(), int(GvCAD2d::CommandPickPoints));
    QCOMPARE(e.pointPick.wanted, 2);
    QCOMPARE(e.pointPick.polyline, 1);
    QCOMPARE(e.pointPick.name, QStringLiteral("p"));
    QVERIFY(e.pointPick.points.isEmpty());
    QCOMPARE(e.viewport()->cursor().shape(), Qt::CrossCursor);

    QSignalSpy spy(&e, &GvCAD2d::sig_PointPicked);
    // No right click follows: the command ends by itself once the wanted number of points, two
    // here, is reached.
    clickAt(e, QPointF(100, 100));
    clickAt(e, QPointF(200, 150));
    QCOMPARE(e.getCommandState(), 0);
    // The signal is sent for each clicked point, not once at the end.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(2).toInt(), 1);
    QVERIFY(sameNodes(e.pointPick.points, {{100, 100}, {200, 150}}));   // kept for the receiver
}

// The moc output has to be included after this point because classes with Q_OBJECT are defined in
// this source and not in a header.
GV_TEST_CLASS(TstEditorCommands)
#include "tst_editor_commands.moc"
