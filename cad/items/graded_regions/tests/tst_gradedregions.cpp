// Graded value regions and their in-place editor: sheets, node values and
// labels, the triangles and values handed to the value grids (worked by
// hand, linear and logarithmic), contour display, label editing with its
// refusals, default and node insertion, records, drawing through the
// editor, and one picture per class.
#include "gvcad2d.h"
#include "gvcaditem110_valuegrids.h"
#include "gvcaditem111_valuegrids_thick.h"
#include "gvcaditem112_valuegrids_seepk.h"
#include "gvcaditem113_kxkygrids.h"
#include "gvcaditemregistry.h"
#include "gvcaditems.h"
#include "gvcadundo.h"
#include "gvmsg.h"
#include "gvstream.h"
#include "gvtestpictures.h"
#include "gvtestregistry.h"
#include "gvtextbox.h"
#include "gvtextinputdialog.h"
#include "gvvaluegrids.h"
#include "options.h"
#include "propertydata.h"
#include "tst_itemfixture.h"
#include "../../../core/tests/tst_editorfixture.h"

#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace itemtest;

namespace {

const QString kLog = QStringLiteral("对数分布");
const QString kDefault = QStringLiteral("默认值");
const QString kShowMesh = QStringLiteral("显示三角网");
const QString kShowContour = QStringLiteral("显示等值线");
const QString kShowKx = QStringLiteral("显示Kx等值线");
const QString kShowKy = QStringLiteral("显示Ky等值线");

// --- what the user was told ---------------------------------------------

QStringList boxes;
// Refused edits arrive in boxes through GvMsg::mbox, message lines such as a refused hand-over in
// lines through GvMsg::msg. Checking the right list therefore also checks which way the user was
// told.
QStringList lines;

void boxSink(const QString&, const QString& text)
{
    boxes << text;
}

void lineSink(const QString& text)
{
    lines << text;
}

// --- answering the value editor -----------------------------------------

// What the user types into the editor and the key that ends it; what the
// editor showed when it opened.
namespace answer {
QString typed;
int key = Qt::Key_Return;
QString shown;
// Counts openings since init last set it to 0; a test that loops over several regions has to reset
// it itself.
int opened = 0;

// Answers the editor without a modal loop: it notes the text shown on opening, replaces it, sends
// the key to the box and returns the result the dialog's own key handling has set. A dialog of
// another class is rejected before the count goes up, so opened counts value editors alone.
int hook(QDialog* d)
{
    auto* dialog = qobject_cast<GvTextInputDialog*>(d);
    if (!dialog)
        return QDialog::Rejected;
    ++opened;
    shown = dialog->text();
    auto* box = dialog->findChild<GvTextBox*>(QStringLiteral("doubleSpinBox"));
    if (!box)
        return QDialog::Rejected;
    // setText replaces the whole content, so an empty typed text really empties the box and the
    // old value is not edited further.
    box->setText(typed);
    QTest::keyClick(box, Qt::Key(key));
    return dialog->result();
}
} // namespace answer

// Edits label i of the region as a user does: a click on the label opens
// the editor, the text is typed and Return (or `key`) pressed.
void editLabel(GvCadItem* item, int i, const QString& typed, int key = Qt::Key_Return)
{
    answer::typed = typed;
    answer::key = key;
    // The hook found here is put back after the click, so an editor opened outside editLabel is
    // not answered with this text.
    const GvMsg::BoxHook previous = GvMsg::setBoxHook(&answer::hook);
    item->mousePressOntextItem(i, nullptr, QPoint());
    GvMsg::setBoxHook(previous);
}

QString labelText(GvCadItem* item, int i)
{
    return item->GetTextItems()->at(i)->toPlainText();
}

// Reads as many labels as there are nodes, not as many as exist: after a node insertion is undone
// a region of three nodes still holds a fourth, hidden label.
QStringList labelTexts(GvCadItem* item)
{
    QStringList out;
    for (int i = 0; i < item->nodes.size(); ++i)
        out << labelText(item, i);
    return out;
}

// A sheet edit as the property view makes it.
void setSheet(GvCadItem* item, const QString& name, const QVariant& value)
{
    // The change has to reach the region's propertyChanged by itself; the tests call nothing else
    // before they look at labels, path or contours.
    item->GetProperty()->setPropertyValue(name, value);
}

// Gives a null pointer when the type is not registered. With an empty node list the result is a
// blank region to read a record into.
std::unique_ptr<GvCadItem> region(int type, const QList<QPointF>& nodes)
{
    std::unique_ptr<GvCadItem> item(GvCadItemRegistry::create(type));
    if (item)
        item->SetNodes(&nodes, 1);
    return item;
}

// The handed-over value at a model point; NaN when no triangle holds it.
double gridValue(GvCadItem* item, QPointF model, int component = -1)
{
    GvValueGrids grids;
    // The first cast covers types 110, 111 and 112, for which the component has no meaning. For
    // type 113 the default of -1 names no component and yields no triangles, so a test of pairs
    // must pass 0 or 1.
    if (auto* r = dynamic_cast<GvCadItem110_ValueGrids*>(item))
        r->getValueGrids(&grids);
    else if (auto* k = dynamic_cast<GvCadItem113_KxKyGrids*>(item))
        k->getValueGrids(&grids, component);
    // A lookup that finds nothing must leave v alone, so the NaN put in here is what the caller
    // gets for a point outside.
    double v = qQNaN();
    grids.valueAt(model.x(), model.y(), v);
    return v;
}

// The default component is 0 here, so a count taken of a kx,ky region without an argument is that
// of its kx triangles.
int gridCount(GvCadItem* item, int component = 0)
{
    GvValueGrids grids;
    if (auto* r = dynamic_cast<GvCadItem110_ValueGrids*>(item))
        r->getValueGrids(&grids);
    else if (auto* k = dynamic_cast<GvCadItem113_KxKyGrids*>(item))
        k->getValueGrids(&grids, component);
    return grids.count();
}

// The tolerance scales with the larger magnitude, which suits permeabilities near 1e-5 as well as
// values near 10. Two zeros pass, and a NaN on either side fails, so a point outside the triangles
// cannot pass as a match.
bool close(double a, double b, double rel = 1e-12)
{
    return std::abs(a - b) <= rel * std::max(std::abs(a), std::abs(b));
}

// Scene nodes of a triangle whose model corners are (0, 0), (6, 0), (0, 3).
const QList<QPointF> kTriangle{QPointF(0, 0), QPointF(6, 0), QPointF(0, -3)};
// An L of area 5 (scene y down), six nodes.
const QList<QPointF> kL{QPointF(0, 0), QPointF(3, 0), QPointF(3, -1), QPointF(1, -1),
                        QPointF(1, -3), QPointF(0, -3)};

// --- a stand-in contour item ----------------------------------------------

// What the regions hand the contour class, kept for the checks; drawn as
// plain polylines.
class StandInContour : public GvCadItem
{
    Q_OBJECT
public:
    StandInContour() : GvCadItem(nullptr)
    {
        // 31 is the type number showContour asks the factory for; initTestCase registers this
        // class under it.
        itemType = 31;
        itemName = QStringLiteral("等值线");
        color = QColor(200, 0, 200);
        // itemName has to be set before this call, since makeProperty copies it into the sheet as
        // the table name.
        makeProperty();
    }
    // showContour calls this by name through the meta-object system, so the name, the order and
    // the types of the six parameters have to match its Q_ARG list. With a mismatch invokeMethod
    // fails and the region hides the contour item instead of filling it.
    Q_INVOKABLE void setContour(QList<QList<QPointF>> l, QList<int> index, QList<double> v,
                                QString name, int code, bool percent)
    {
        lines = l;
        levelIndex = index;
        levels = v;
        varName = name;
        loadId = code;
        percentForm = percent;
        make();
    }
    void make() override
    {
        path = QPainterPath();
        // The lines arrive in model coordinates with y up and are drawn with y down. Each line is
        // copied before its y is negated, so the member keeps what was handed over and the tests
        // can compare it in model coordinates.
        for (QList<QPointF> line : std::as_const(lines)) {
            for (QPointF& p : line)
                p.ry() = -p.y();
            path.addPath(path_polyline(line, false));
        }
        setPath(path);
    }
    void drawing(QPointF&) override {}
    void makeProperty() override { props->setTableName(itemName); }

    QList<QList<QPointF>> lines;
    QList<int> levelIndex;
    QList<double> levels;
    // This and the next two members start with values the regions do not pass: they hand over an
    // empty name, 0 and false. A test that finds those three knows that setContour has run.
    QString varName = QStringLiteral("unset");
    int loadId = -1;
    bool percentForm = true;
};

// Looks at the scene alone. An item that hideContour has taken out still exists but is not listed,
// which is how the tests tell a hidden display from a shown one.
QList<StandInContour*> contoursIn(QGraphicsScene& scene)
{
    QList<StandInContour*> out;
    for (QGraphicsItem* g : scene.items()) {
        if (auto* c = dynamic_cast<StandInContour*>(g))
            out << c;
    }
    return out;
}

// A scene with a journal, as an editor's: the region is added and journaled.
struct Scene {
    QGraphicsScene scene;
    // Declared after the scene because it is built on the scene's address; members are destroyed
    // in reverse order, so the journal goes while the scene still exists.
    GvCadUndo undo{&scene};
    GvCadItem* add(std::unique_ptr<GvCadItem> item)
    {
        // The scene owns the item from addItem on, and the returned pointer is valid as long as
        // the scene keeps it. Adding goes past the journal, so undo.count() is still 0 afterwards
        // and the tests count from there.
        GvCadItem* p = item.release();
        scene.addItem(p);
        p->setUndo(&undo);
        return p;
    }
};

} // namespace

// ===========================================================================
// The value editor

class TstTextInputDialog : public QObject
{
    Q_OBJECT
private slots:
    void form();
    void keys_data();
    void keys();
    void buttons();
    void numbers_data();
    void numbers();
    void textChangedOncePerChange();
};

void TstTextInputDialog::form()
{
    GvTextInputDialog d;
    // The object names matter beyond this check: the other tests and the answering hook find the
    // box and the buttons by them.
    QCOMPARE(d.objectName(), QString("GvDialogDoubleInput"));
    QCOMPARE(d.size(), QSize(167, 23));
    QCOMPARE(d.windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
    QVERIFY(d.findChild<GvTextBox*>("doubleSpinBox"));
    auto* ok = d.findChild<QPushButton*>("pushButton");
    auto* cancel = d.findChild<QPushButton*>("pushButton_2");
    QVERIFY(ok && cancel);
    QCOMPARE(ok->maximumSize(), QSize(20, 20));
    QCOMPARE(cancel->maximumSize(), QSize(20, 20));
    QVERIFY(!ok->icon().isNull());
    QVERIFY(!cancel->icon().isNull());
}

void TstTextInputDialog::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("result");
    // 1 is QDialog::Accepted and 0 QDialog::Rejected. A dialog that was not closed also reports 0,
    // so the open column is what separates Escape from a key that leaves the editor open.
    QTest::newRow("Return accepts") << int(Qt::Key_Return) << false << 1;
    QTest::newRow("Escape rejects") << int(Qt::Key_Escape) << false << 0;
    QTest::newRow("keypad Enter leaves it open") << int(Qt::Key_Enter) << true << 0;
    QTest::newRow("a letter leaves it open") << int(Qt::Key_A) << true << 0;
}

void TstTextInputDialog::keys()
{
    QFETCH(int, key);
    QFETCH(bool, open);
    QFETCH(int, result);
    GvTextInputDialog d;
    d.setText("2.5");
    d.show();
    // Waiting for the window makes sure it was visible before the key, so a false isVisible
    // afterwards means the key closed it.
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto* box = d.findChild<GvTextBox*>("doubleSpinBox");
    QVERIFY(box);
    QSignalSpy keysSeen(box, &GvTextBox::keyPressed);
    // Qt reports the keypad's Enter with the keypad modifier, and QDialog looks at that pair when
    // it decides whether to press a default button. The key is therefore sent the way the keypad
    // sends it.
    const Qt::KeyboardModifiers mods = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(box, Qt::Key(key), mods);
    // One report per press is expected for the keys that close the dialog too, because GvTextBox
    // emits after the line edit has handled the key and before the slot closes the dialog.
    QCOMPARE(keysSeen.count(), 1);
    QCOMPARE(keysSeen.at(0).at(0).toInt(), key);
    QCOMPARE(d.isVisible(), open);
    QCOMPARE(d.result(), result);
}

void TstTextInputDialog::buttons()
{
    for (const char* name : {"pushButton", "pushButton_2"}) {
        GvTextInputDialog d;
        d.show();
        auto* button = d.findChild<QPushButton*>(name);
        QVERIFY(button);
        button->click();
        QVERIFY(!d.isVisible());
        // The first button has to accept and the second to reject; invisibility alone would hold
        // for either.
        QCOMPARE(d.result(), QByteArray(name) == "pushButton" ? 1 : 0);
    }
}

void TstTextInputDialog::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("ok");
    QTest::newRow("plain") << "2.5" << 2.5 << true;
    QTest::newRow("exponent") << "1E-5" << 1e-5 << true;
    QTest::newRow("letters read as 0") << "abc" << 0.0 << false;
    QTest::newRow("empty read as 0") << "" << 0.0 << false;
    QTest::newRow("a pair is no number") << "1,2" << 0.0 << false;
}

void TstTextInputDialog::numbers()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(bool, ok);
    GvTextInputDialog d;
    d.setText(text);
    // Starts as the opposite of the expected flag, so a call that does not write to it fails the
    // next comparison but one.
    bool parsed = !ok;
    QCOMPARE(d.number(&parsed), value);
    QCOMPARE(parsed, ok);
    QCOMPARE(d.number(), value);

    // Six significant digits: 1.23456789 becomes 1.23457.
    d.setNumber(1.23456789);
    QCOMPARE(d.text(), QString("1.23457"));
}

void TstTextInputDialog::textChangedOncePerChange()
{
    GvTextInputDialog d;
    d.show();
    QSignalSpy spy(&d, &GvTextInputDialog::textChanged);
    auto* box = d.findChild<GvTextBox*>("doubleSpinBox");
    QVERIFY(box);
    QTest::keyClicks(box, "1e5");
    // Three typed characters give three signals. Replacing 1e5 by 7 in one setText adds a single
    // one, which makes four.
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.last().at(0).toString(), QString("1e5"));
    d.setText("7");
    QCOMPARE(spy.count(), 4);
}

// ===========================================================================
// The regions

class TstGradedRegions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void identityAndSheets_data();
    void identityAndSheets();
    void drawingAndLabels();
    void outlineTrianglesAndStacking();
    void handOverLinear();
    void handOverLogarithmic();
    void handOverPairs();
    void handOverConcave();
    void handOverNothing();
    void overlappingRegions();

    void editAccepted();
    void editCancelled();
    void editRefused_data();
    void editRefused();
    void editPairs_data();
    void editPairs();
    void eightDigitsStoredAsSix();
    void defaultResetsEveryNode();
    void defaultRefused_data();
    void defaultRefused();
    void logarithmRefused_data();
    void logarithmRefused();
    void handOverRefusedAfterRead();

    void insertNode();
    void insertOnANode();

    void records_data();
    void records();
    void pairRecordsReadAsWritten();
    void damagedRecords_data();
    void damagedRecords();

    void contours();
    void contoursFollowUndo();
    void contoursLogarithmic();
    void contoursFlat();
    void contoursKxKy();
    void contoursWithoutTheClass();

    void drawThroughTheEditor_data();
    void drawThroughTheEditor();
    void editThroughTheEditor();
    void pictures_data();
    void pictures();

private:
    GvMsg::Sink previousSink;
    // The creator registered under type 31 before this class, put back by cleanupTestCase; the
    // registry is shared by the whole program.
    GvCadItemRegistry::Creator previousContour;
};

void TstGradedRegions::initTestCase()
{
    options::create();
    previousSink = GvMsg::setSink({&lineSink, &boxSink});
    // From here on a region that shows contours gets a StandInContour, whose public members reveal
    // the lines, the levels and the remaining arguments it was given.
    previousContour = GvCadItemRegistry::registerType(
        31, [](const QString&) -> GvCadItem* { return new StandInContour(); });
}

void TstGradedRegions::cleanupTestCase()
{
    GvCadItemRegistry::registerType(31, previousContour);
    GvMsg::setSink(previousSink);
}

// Qt Test runs this before every test function and before each of its data rows, so the counts of
// boxes, lines and openings start at 0 in each row.
void TstGradedRegions::init()
{
    boxes.clear();
    lines.clear();
    answer::opened = 0;
}

void TstGradedRegions::identityAndSheets_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<bool>("logarithmic");
    QTest::addColumn<QString>("entries");
    QTest::addColumn<QList<int>>("entryTypes");

    const QString single = QStringLiteral("显示,层名,线宽,颜色,透明,字高,计算,对数分布,默认值,显示三角网,显示等值线");
    // Matches the captions above position by position. The two -1 belong to the group captions 显示
    // and 计算, which are no entries with a type of their own.
    const QList<int> singleTypes{-1, 11, 2, 1, 2, 4, -1, 6, 4, 6, 6};
    const QColor yellow(255, 255, 127);
    QTest::newRow("110") << 110 << QStringLiteral("渐变区域") << yellow << QVariant(1.0) << false
                         << single << singleTypes;
    QTest::newRow("111") << 111 << QStringLiteral("渐变区域(模型厚度)") << QColor(Qt::gray)
                         << QVariant(1.0) << false << single << singleTypes;
    QTest::newRow("112") << 112 << QStringLiteral("渐变区域(渗透系数)") << yellow
                         << QVariant(0.00001) << true << single << singleTypes;
    // The default of a pair region is text, hence type 5 where the regions with single values have
    // 4, and there is one more check because kx and ky have a contour switch each.
    QTest::newRow("113") << 113 << QStringLiteral("渐变区域(KxKy)") << yellow
                         << QVariant(QStringLiteral("1E-5,1E-5")) << true
                         << QStringLiteral("显示,层名,线宽,颜色,透明,字高,计算,对数分布,默认值,显示三角网,显示Kx等值线,显示Ky等值线")
                         << QList<int>{-1, 11, 2, 1, 2, 4, -1, 6, 5, 6, 6, 6};
}

void TstGradedRegions::identityAndSheets()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QColor, colour);
    QFETCH(QVariant, defaultValue);
    QFETCH(bool, logarithmic);
    QFETCH(QString, entries);
    QFETCH(QList<int>, entryTypes);

    std::unique_ptr<GvCadItem> item(GvCadItems::newItem(type, QString()));
    QVERIFY(item);
    QCOMPARE(item->GetType(), type);
    QCOMPARE(item->GetTypeName(), name);
    QCOMPARE(item->GetProperty()->GetTableName(), name);
    QCOMPARE(item->getColor(), colour);
    QCOMPARE(item->minNodes, 3);
    QCOMPARE(item->maxNodes, 20000);
    QCOMPARE(sheetNames(item->GetProperty()), entries.split(','));
    QCOMPARE(sheetTypes(item->GetProperty()), entryTypes);
    const PropertyData* p = item->GetProperty();
    QCOMPARE(p->GetValue(kDefault), defaultValue);
    QCOMPARE(p->GetValue(kLog).toBool(), logarithmic);
    // The sheet takes its colour when it is built, so a subclass has to set its own colour first.
    // Type 111 would show a mistake here, being gray while the base class starts with yellow.
    QCOMPARE(p->GetValue(QStringLiteral("颜色")).value<QColor>(), colour);
    QCOMPARE(p->GetValue(kShowMesh).toBool(), false);
    QCOMPARE(p->GetValue(QStringLiteral("层名")).toString(), QString("0"));
}

void TstGradedRegions::drawingAndLabels()
{
    GvCadItem112_ValueGrids_SeepK r;
    r.setTextHeight(0.5);
    QVERIFY(!r.drawComplete());                     // nothing yet
    QVERIFY(!r.Drawing_AddNode(0, 0));
    // A point this close to the last node is not taken and does not end the input; the three nodes
    // compared further down prove that it left no trace.
    QVERIFY(!r.Drawing_AddNode(0.000001, 0));       // on the last node
    QVERIFY(!r.Drawing_AddNode(6, 0));
    QCOMPARE(r.GetEdges()->size(), 1);              // the edge at once
    QVERIFY(!r.drawComplete());                     // two nodes are no region
    QVERIFY(!r.Drawing_AddNode(0, -3));
    QVERIFY(r.drawComplete());
    QCOMPARE(r.nodes, kTriangle);
    QCOMPARE(r.GetEdges()->size(), 3);              // closed
    // The default 0.00001 is printed with six significant digits at most, which gives 1e-05.
    QCOMPARE(labelTexts(&r), QStringList({"1e-05", "1e-05", "1e-05"}));
    // With y up the scene's -3 becomes 3, and the first node is repeated at the end to close the
    // ring.
    QCOMPARE(r.GetCoor(true), pts({QPointF(0, 0), QPointF(6, 0), QPointF(0, 3), QPointF(0, 0)}));

    // Each label stands on its node, centred over the text height to its right.
    for (int i = 0; i < 3; ++i) {
        // makeRegion places the text along a line from the node to a point one text height to its
        // right. With a height of 0.5 the middle of that line is 0.25 from the node.
        const QRectF box = r.GetTextItems()->at(i)->sceneBoundingRect();
        QVERIFY2(std::abs(box.center().x() - (r.nodes[i].x() + 0.25)) < 0.05, qPrintable(str(box.center())));
        QVERIFY2(box.bottom() <= r.nodes[i].y() + 0.1 && box.bottom() >= r.nodes[i].y() - 0.5,
                 qPrintable(str(box.bottomLeft())));
    }

    // The node limit ends input.
    GvCadItem110_ValueGrids big;
    // The zigzag keeps neighbouring nodes apart, so none is dropped as a repeat. These 19999 calls
    // leave room for one more node, and the next call fills the region and returns true.
    for (int i = 0; i < 19999; ++i)
        QVERIFY(!big.Drawing_AddNode(i, (i % 2) * 0.5));
    QVERIFY(big.Drawing_AddNode(19999, 3));
    QCOMPARE(big.nodes.size(), 20000);
}

void TstGradedRegions::outlineTrianglesAndStacking()
{
    auto r = region(111, kL);
    QVERIFY(r);
    // The outline, closed by a separate segment; no triangle lines.
    QCOMPARE(segments(r->path).size(), 6);
    // The L is 3 by 1 plus 1 by 2, so its area is 5. The negated area is the stacking value, which
    // puts smaller regions above larger ones.
    QCOMPARE(r->zValue(), -5.0);

    // With the triangles: four of them, each an open line of two segments.
    setSheet(r.get(), kShowMesh, true);
    // A simple polygon of n nodes without added points splits into n - 2 triangles: six nodes give
    // four, and each open line through three corners has two segments. That makes 6 + 8 = 14.
    QCOMPARE(segments(r->path).size(), 6 + 4 * 2);
    // Every triangle segment joins two nodes.
    for (const QLineF& s : segments(r->path)) {
        QVERIFY(kL.contains(s.p1()));
        QVERIFY(kL.contains(s.p2()));
    }

    // An outline that crosses itself shows no triangles.
    auto bow = region(111, {QPointF(0, 0), QPointF(2, -2), QPointF(2, 0), QPointF(0, -2)});
    // The edges from (0, 0) to (2, -2) and from (2, 0) to (0, -2) meet at (1, -1), so triangulate
    // returns an empty list and the path keeps just its four outline segments.
    setSheet(bow.get(), kShowMesh, true);
    QCOMPARE(segments(bow->path).size(), 4);
}

void TstGradedRegions::handOverLinear()
{
    // Model corners (0,0), (6,0), (0,3) with 1, 4, 7: f = 1 + x/2 + 2y.
    auto r = region(111, kTriangle);
    // Node 1 keeps the default of 1; the two edits supply the 4 and the 7.
    editLabel(r.get(), 1, "4");
    editLabel(r.get(), 2, "7");
    QCOMPARE(gridCount(r.get()), 1);
    QCOMPARE(gridValue(r.get(), QPointF(0, 0)), 1.0);
    QCOMPARE(gridValue(r.get(), QPointF(6, 0)), 4.0);
    QCOMPARE(gridValue(r.get(), QPointF(0, 3)), 7.0);
    // At (2, 1) the plane gives 1 + 1 + 2 = 4, and at (3, 0.5) it gives 1 + 1.5 + 1 = 3.5. The
    // point (5, 2) is outside because 5/6 + 2/3 is more than 1.
    QVERIFY(close(gridValue(r.get(), QPointF(2, 1)), 4.0));
    QVERIFY(close(gridValue(r.get(), QPointF(3, 0.5)), 3.5));
    QVERIFY(std::isnan(gridValue(r.get(), QPointF(5, 2))));   // outside
}

void TstGradedRegions::handOverLogarithmic()
{
    // log10 values -5, -5, -3: g = -5 + 2y/3.
    auto r = region(112, kTriangle);
    editLabel(r.get(), 2, "0.001");
    // At y = 1 the exponent is -5 + 2/3 = -13/3, at y = 0.5 it is -5 + 1/3 = -14/3. The result is
    // the power of ten, not the exponent.
    QVERIFY(close(gridValue(r.get(), QPointF(2, 1)), std::pow(10.0, -13.0 / 3)));
    QVERIFY(close(gridValue(r.get(), QPointF(3, 0.5)), std::pow(10.0, -14.0 / 3)));
    QVERIFY(close(gridValue(r.get(), QPointF(0, 3)), 0.001));

    // The same values linearly.
    setSheet(r.get(), kLog, false);
    // (2, 1) is the centroid, so each corner counts one third: about 3.4e-4, against about 4.6e-5
    // for the logarithmic mean of the same corners.
    QVERIFY(close(gridValue(r.get(), QPointF(2, 1)), (1e-5 + 1e-5 + 1e-3) / 3));
}

void TstGradedRegions::handOverPairs()
{
    auto r = region(113, kTriangle);
    // Only the third node changes, and by a different factor in each component. kx then has the
    // exponents -5, -5, -3 and ky has -5, -5, -4, so mixing up the components shows at (2, 1):
    // -13/3 against -14/3.
    editLabel(r.get(), 2, "1E-3,1E-4");
    QCOMPARE(gridCount(r.get(), 0), 1);
    QVERIFY(close(gridValue(r.get(), QPointF(2, 1), 0), std::pow(10.0, -13.0 / 3)));
    QVERIFY(close(gridValue(r.get(), QPointF(2, 1), 1), std::pow(10.0, -14.0 / 3)));
    QVERIFY(close(gridValue(r.get(), QPointF(0, 3), 1), 1e-4));
    QCOMPARE(gridCount(r.get(), 2), 0);   // no third component
    QCOMPARE(gridCount(r.get(), -1), 0);
}

void TstGradedRegions::handOverConcave()
{
    // The L: four triangles ranked by its area 5; the value at each node is
    // the node's.
    auto r = region(110, kL);
    for (int i = 0; i < 6; ++i)
        editLabel(r.get(), i, QString::number(10 + i));
    // Six nodes give four triangles, and six different values from 10 to 15 show whether a corner
    // took the value of the wrong node.
    QCOMPARE(gridCount(r.get()), 4);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(gridValue(r.get(), QPointF(kL[i].x(), -kL[i].y())), 10.0 + i);
    // Inside the notch of the L lies no triangle.
    QVERIFY(std::isnan(gridValue(r.get(), QPointF(2, 2))));
}

void TstGradedRegions::handOverNothing()
{
    // A crossing outline and too few values give nothing.
    auto bow = region(111, {QPointF(0, 0), QPointF(2, -2), QPointF(2, 0), QPointF(0, -2)});
    QCOMPARE(gridCount(bow.get()), 0);
    GvCadItem111_ValueGrids_Thick open;
    // Two nodes are below the three that a hand-over needs, so the count stays 0 although both
    // nodes have values.
    open.Drawing_AddNode(0, 0);
    open.Drawing_AddNode(1, 0);
    QCOMPARE(gridCount(&open), 0);
    GvCadItem110_ValueGrids none;
    // A null target has to be accepted: the test passes if the call simply returns.
    none.getValueGrids(nullptr);
}

void TstGradedRegions::overlappingRegions()
{
    // A small square (area 4, value 2) inside a large one (area 100, value
    // 1): the small one wins inside it whatever the order.
    auto large = region(111, {QPointF(0, 0), QPointF(10, 0), QPointF(10, -10), QPointF(0, -10)});
    auto small = region(111, {QPointF(4, -4), QPointF(6, -4), QPointF(6, -6), QPointF(4, -6)});
    // Setting the default gives all four nodes the value 2, so no label has to be edited.
    setSheet(small.get(), kDefault, 2.0);
    for (bool smallFirst : {true, false}) {
        GvValueGrids grids;
        static_cast<GvCadItem110_ValueGrids*>(smallFirst ? small.get() : large.get())->getValueGrids(&grids);
        static_cast<GvCadItem110_ValueGrids*>(smallFirst ? large.get() : small.get())->getValueGrids(&grids);
        // Each square splits into two triangles. Both regions stay in the grids where they
        // overlap; the area passed as rank decides which one answers at a point.
        QCOMPARE(grids.count(), 4);
        double v = 0;
        QVERIFY(grids.valueAt(5, 5, v));
        QCOMPARE(v, 2.0);
        // (1, 1) lies in the large square alone, so its own value has to come back there.
        QVERIFY(grids.valueAt(1, 1, v));
        QCOMPARE(v, 1.0);
    }
}

void TstGradedRegions::editAccepted()
{
    auto r = region(111, kTriangle);
    editLabel(r.get(), 1, "2.5");
    QCOMPARE(answer::opened, 1);
    QCOMPARE(answer::shown, QString("1"));          // the label's value
    QCOMPARE(labelTexts(r.get()), QStringList({"1", "2.5", "1"}));
    // The model point (6, 0) is the second node, the one whose label was edited, so the new value
    // must reach the hand-over and not just the label.
    QCOMPARE(gridValue(r.get(), QPointF(6, 0)), 2.5);
    QVERIFY(boxes.isEmpty());

    // The editor opens with the label's value as shown.
    editLabel(r.get(), 1, "3");
    QCOMPARE(answer::shown, QString("2.5"));
}

void TstGradedRegions::editCancelled()
{
    for (int type : {111, 113}) {
        auto r = region(type, kTriangle);
        const QStringList before = labelTexts(r.get());
        // Typed into type 111 this text would bring up a refusal, and in type 113 it is a valid
        // pair that would change the label. No box and no changed label together mean that Escape
        // kept the text from being read at all.
        editLabel(r.get(), 0, "5,5", Qt::Key_Escape);
        QCOMPARE(answer::opened, 1);
        QCOMPARE(labelTexts(r.get()), before);
        QVERIFY(boxes.isEmpty());
        // init runs once for the whole loop, so the count is cleared here for the second type.
        answer::opened = 0;
    }
}

void TstGradedRegions::editRefused_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("why");
    QTest::newRow("letters") << 111 << "abc" << QStringLiteral("不是数值");
    QTest::newRow("empty") << 111 << "" << QStringLiteral("不是数值");
    QTest::newRow("too large for a double") << 111 << "1e400" << QStringLiteral("不是数值");
    QTest::newRow("0 in a logarithmic region") << 112 << "0" << QStringLiteral("须大于0");
    QTest::newRow("negative in a logarithmic region") << 112 << "-1e-5" << QStringLiteral("须大于0");
}

void TstGradedRegions::editRefused()
{
    QFETCH(int, type);
    QFETCH(QString, typed);
    QFETCH(QString, why);
    auto r = region(type, kTriangle);
    const QStringList before = labelTexts(r.get());
    // Label 1 belongs to the second node, at (6, 0) in the model. Its value is taken before the
    // edit and compared after it, beside the label texts.
    const double value = gridValue(r.get(), QPointF(6, 0));
    editLabel(r.get(), 1, typed);
    QCOMPARE(labelTexts(r.get()), before);
    QCOMPARE(gridValue(r.get(), QPointF(6, 0)), value);
    // Exactly one box is expected, naming the node counted from 1: label index 1 is 节点2.
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().contains(QStringLiteral("节点2")), qPrintable(boxes.first()));
    QVERIFY2(boxes.first().contains(why), qPrintable(boxes.first()));
    QVERIFY2(boxes.first().contains(QStringLiteral("保留原值")), qPrintable(boxes.first()));

    // 0 is a value in a linear region.
    if (type == 112) {
        // The same text is taken once the region is linear: 0 shows as 0, and -1e-5 as -1e-05.
        setSheet(r.get(), kLog, false);
        editLabel(r.get(), 1, typed);
        QCOMPARE(labelText(r.get(), 1), QString::number(typed.toDouble()));
    }
}

void TstGradedRegions::editPairs_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<double>("kx");
    QTest::addColumn<double>("ky");
    QTest::newRow("plain") << "2E-4,3E-4" << true << 2e-4 << 3e-4;
    QTest::newRow("full-width comma and a space") << QStringLiteral("2E-4， 3E-4") << true << 2e-4 << 3e-4;
    QTest::newRow("spaces around") << " 1e-6 , 2e-6 " << true << 1e-6 << 2e-6;
    // In the refused rows kx and ky hold the default 1e-5, the pair the node must keep.
    QTest::newRow("one number") << "5" << false << 1e-5 << 1e-5;
    QTest::newRow("a word") << "kx,2E-4" << false << 1e-5 << 1e-5;
    // Both parts are numbers, so the text parses; it is the logarithmic region that turns the pair
    // down, because of the 0 in kx alone.
    QTest::newRow("0 in a logarithmic region") << "0,1E-4" << false << 1e-5 << 1e-5;
}

void TstGradedRegions::editPairs()
{
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    QFETCH(double, kx);
    QFETCH(double, ky);
    auto r = region(113, kTriangle);
    editLabel(r.get(), 0, typed);
    // QCOMPARE compares doubles with a small relative tolerance, which leaves room for a value
    // going through its logarithm and back.
    QCOMPARE(gridValue(r.get(), QPointF(0, 0), 0), kx);
    QCOMPARE(gridValue(r.get(), QPointF(0, 0), 1), ky);
    QCOMPARE(boxes.size(), taken ? 0 : 1);
    if (!taken) {
        QVERIFY2(boxes.first().contains(QStringLiteral("节点1")), qPrintable(boxes.first()));
        QCOMPARE(labelText(r.get(), 0), QString("1e-05,1e-05"));
    } else {
        // arg prints a double with six significant digits at most, as the label does: 2e-4 and
        // 3e-4 give 0.0002,0.0003, while 1e-6 and 2e-6 give 1e-06,2e-06.
        QCOMPARE(labelText(r.get(), 0), QStringLiteral("%1,%2").arg(kx).arg(ky));
    }
}

void TstGradedRegions::eightDigitsStoredAsSix()
{
    auto r = region(111, kTriangle);
    editLabel(r.get(), 0, "1.2345678");
    QCOMPARE(labelText(r.get(), 0), QString("1.23457"));
    // The edit keeps all eight digits in memory; the label and the record are what get rounded.
    QCOMPARE(gridValue(r.get(), QPointF(0, 0)), 1.2345678);   // in full

    auto copy = region(111, {});
    QVERIFY(copy->fromByteArray(r->toByteArray()));
    copy->make();
    // After a round trip the value is what the label showed. A region just edited and the same
    // region read back can therefore differ from the seventh digit on.
    QCOMPARE(gridValue(copy.get(), QPointF(0, 0)), 1.23457);  // stored rounded
}

void TstGradedRegions::defaultResetsEveryNode()
{
    auto r = region(111, kTriangle);
    editLabel(r.get(), 0, "3");
    editLabel(r.get(), 2, "4");
    // A new default replaces the edited 3 and 4 as well as the untouched node, so setting it
    // discards single edits.
    setSheet(r.get(), kDefault, 0.5);
    QCOMPARE(labelTexts(r.get()), QStringList({"0.5", "0.5", "0.5"}));
    QCOMPARE(gridValue(r.get(), QPointF(0, 0)), 0.5);

    auto k = region(113, kTriangle);
    editLabel(k.get(), 1, "1E-3,1E-3");
    setSheet(k.get(), kDefault, QStringLiteral("2E-6，3E-6"));
    QCOMPARE(labelTexts(k.get()), QStringList({"2e-06,3e-06", "2e-06,3e-06", "2e-06,3e-06"}));

    // New nodes take the default.
    r->Drawing_AddNode(3, -6);
    // make builds the fourth label; the value for it was added together with the node.
    r->make();
    QCOMPARE(labelText(r.get(), 3), QString("0.5"));
}

void TstGradedRegions::defaultRefused_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("typed");
    QTest::addColumn<QVariant>("kept");
    QTest::newRow("0 in a logarithmic region") << 112 << QVariant(0.0) << QVariant(1e-5);
    QTest::newRow("no pair") << 113 << QVariant(QString("7")) << QVariant(QString("1E-5,1E-5"));
    // The text is a proper pair and passes the parser; the logarithmic region refuses it for its
    // negative kx.
    QTest::newRow("negative kx") << 113 << QVariant(QString("-1,1")) << QVariant(QString("1E-5,1E-5"));
}

void TstGradedRegions::defaultRefused()
{
    QFETCH(int, type);
    QFETCH(QVariant, typed);
    QFETCH(QVariant, kept);
    auto r = region(type, kTriangle);
    // Moves one node away from the default first. If the refused default were still applied to the
    // nodes, this label would change with the others.
    editLabel(r.get(), 1, type == 113 ? "2E-5,2E-5" : "2E-5");
    const QStringList before = labelTexts(r.get());
    setSheet(r.get(), kDefault, typed);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().contains(kDefault), qPrintable(boxes.first()));
    // The refused text must not stay in the sheet either: the entry goes back to the last accepted
    // default.
    QCOMPARE(r->GetProperty()->GetValue(kDefault), kept);
    QCOMPARE(labelTexts(r.get()), before);
}

void TstGradedRegions::logarithmRefused_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("named");
    QTest::newRow("a node of 0") << 111 << "0" << QStringLiteral("节点3");
    QTest::newRow("a negative ky") << 113 << "1,-1" << QStringLiteral("节点3");
}

void TstGradedRegions::logarithmRefused()
{
    QFETCH(int, type);
    QFETCH(QString, typed);
    QFETCH(QString, named);
    auto r = region(type, kTriangle);
    // The region has to be linear first, or the 0 and the -1 would already be refused at the
    // label.
    setSheet(r.get(), kLog, false);
    editLabel(r.get(), 2, typed);
    QVERIFY(boxes.isEmpty());
    setSheet(r.get(), kLog, true);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().contains(named), qPrintable(boxes.first()));
    // After the refusal the check box in the sheet has to stand at false again, so that sheet and
    // values agree.
    QCOMPARE(r->GetProperty()->GetValue(kLog).toBool(), false);

    // A default of 0 refuses the switch too, the nodes being above 0.
    auto d = region(110, kTriangle);
    // This sets all three nodes to 0 along with the default. The loop then lifts the nodes to 1,
    // which leaves the default as the one thing that can refuse the logarithm.
    setSheet(d.get(), kDefault, 0.0);
    for (int i = 0; i < 3; ++i)
        editLabel(d.get(), i, "1");
    setSheet(d.get(), kLog, true);
    // The second box: the first came from the other region above.
    QCOMPARE(boxes.size(), 2);
    QVERIFY2(boxes.last().contains(kDefault), qPrintable(boxes.last()));
    QCOMPARE(d->GetProperty()->GetValue(kLog).toBool(), false);
}

void TstGradedRegions::handOverRefusedAfterRead()
{
    // A record of a logarithmic region whose stored value is 0 (an older
    // file): read as it is, but handed over as nothing, with a message line.
    auto r = region(112, kTriangle);
    const QByteArray bytes = r->toByteArray();
    // The values end the record as a 4-byte count followed by three doubles of 8 bytes, 28 bytes
    // together.
    const qsizetype tail = 4 + 3 * 8;
    QByteArray damaged = bytes.left(bytes.size() - tail);
    {
        // A complete list in the same format takes the place of the tail, with 0 for the second
        // node; the record is well formed and just the value is unusable.
        GvByteStream s(&damaged, QIODevice::Append);
        s << QList<double>{1e-5, 0.0, 1e-5};
    }
    auto copy = region(112, {});
    QVERIFY(copy->fromByteArray(damaged));
    copy->make();
    QCOMPARE(labelText(copy.get(), 1), QString("0"));
    // One unusable node withholds the whole region, not merely the triangles around it.
    QCOMPARE(gridCount(copy.get()), 0);
    // handOver reports through GvMsg::msg, so the text is in lines and no box interrupts the
    // analysis. Each hand-over reports again, hence a single gridCount call before this check.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QStringLiteral("节点2")), qPrintable(lines.first()));
}

void TstGradedRegions::insertNode()
{
    Scene sc;
    GvCadItem* r = sc.add(region(111, kTriangle));
    editLabel(r, 1, "4");
    editLabel(r, 2, "7");
    // Counting from here keeps the check independent of what the two edits above have put into the
    // journal.
    const int entries = sc.undo.count();
    r->insertNode(1, QPointF(3, -1.5));   // on the edge from node 2 to node 3
    QCOMPARE(r->nodes.size(), 4);
    QCOMPARE(r->nodes[2], QPointF(3, -1.5));
    // The new node comes after index 1 and takes the default 1, so the 7 moves on to the fourth
    // label with its node.
    QCOMPARE(labelTexts(r), QStringList({"1", "4", "1", "7"}));
    QCOMPARE(sc.undo.count(), entries + 1);
    QCOMPARE(sc.undo.kindAt(entries), GvCadUndo::Kind::Modified);

    // Undo brings the triangle back, labels included.
    sc.undo.undo();
    QCOMPARE(r->nodes, kTriangle);
    QCOMPARE(labelTexts(r), QStringList({"1", "4", "7"}));
    // The fourth label made for the inserted node is still in the list after the undo; it has to
    // be hidden, since a stale label would stand in the drawing.
    int shown = 0;
    for (QGraphicsTextItem* t : *r->GetTextItems())
        shown += t->isVisible() ? 1 : 0;
    QCOMPARE(shown, 3);
}

void TstGradedRegions::insertOnANode()
{
    Scene sc;
    GvCadItem* r = sc.add(region(113, kTriangle));
    // Count and step counter are both compared because an undo step could be opened without an
    // entry. insertNode of gvgraded checks the index and the point before it touches the journal.
    const QPair<int, int> before(sc.undo.count(), sc.undo.stepCounter());
    r->insertNode(0, QPointF(6, 0));
    QCOMPARE(r->nodes, kTriangle);
    const QPair<int, int> after(sc.undo.count(), sc.undo.stepCounter());
    QCOMPARE(after, before);
    // The valid indexes of a triangle are 0 to 2, the last one standing for the closing edge.
    r->insertNode(7, QPointF(1, 1));   // no such edge
    QCOMPARE(r->nodes, kTriangle);
}

void TstGradedRegions::records_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("typed");
    // The texts of all rows are written as a label prints them, 1e-07 and not 1E-7, because they
    // are compared with the labels literally.
    QTest::newRow("110") << 110 << QStringList{"1", "2.5", "-3"};
    QTest::newRow("111") << 111 << QStringList{"0.5", "0.75", "2"};
    QTest::newRow("112") << 112 << QStringList{"1e-07", "2e-06", "3e-05"};
    QTest::newRow("113") << 113 << QStringList{"1e-07,2e-07", "3e-06,4e-06", "5e-05,6e-05"};
}

void TstGradedRegions::records()
{
    QFETCH(int, type);
    QFETCH(QStringList, typed);
    auto r = region(type, kTriangle);
    for (int i = 0; i < typed.size(); ++i)
        editLabel(r.get(), i, typed[i]);
    setSheet(r.get(), kShowMesh, true);
    QCOMPARE(labelTexts(r.get()), typed);

    // Base record, then the values as the labels show them.
    const QByteArray bytes = r->toByteArray();
    {
        GvByteStream s(bytes);
        auto base = region(type, {});
        // The qualified call reads the base part alone and leaves the stream at the start of what
        // the region appended, which is then read by hand.
        QVERIFY(base->GvCadItem::stream_read(&s));
        // Pairs are stored as their label texts, single values as doubles.
        if (type == 113) {
            QStringList tail;
            s >> tail;
            QCOMPARE(tail, typed);
        } else {
            QList<double> tail;
            s >> tail;
            QCOMPARE(tail.size(), 3);
            for (int i = 0; i < 3; ++i)
                QCOMPARE(tail[i], typed[i].toDouble());
        }
        // Nothing may follow the values; a further field would change the record format and show
        // here.
        QVERIFY(s.atEnd());
    }

    // Read back: the same nodes, labels, sheet and hand-over.
    auto copy = region(type, {});
    QVERIFY(copy->fromByteArray(bytes));
    copy->make();
    QCOMPARE(copy->nodes, kTriangle);
    QCOMPARE(labelTexts(copy.get()), typed);
    QCOMPARE(copy->GetProperty()->GetValue(kShowMesh).toBool(), true);
    // Writing the copy again must give identical bytes, which covers the parts of the record not
    // compared one by one.
    QCOMPARE(copy->toByteArray(), bytes);
    QCOMPARE(gridValue(copy.get(), QPointF(2, 1), 0), gridValue(r.get(), QPointF(2, 1), 0));
}

void TstGradedRegions::pairRecordsReadAsWritten()
{
    // Labels of an older file: a full-width comma is read, a single number
    // becomes (0, 0).
    auto r = region(113, kTriangle);
    // Switched to linear so that the pair 0,0 read further down can be handed over and its value
    // checked.
    setSheet(r.get(), kLog, false);
    QByteArray bytes = r->toByteArray();
    // The list is a 4-byte count and three strings, each a 4-byte length and 11 characters of 2
    // bytes: 4 + 3 * 26 = 82 bytes.
    bytes.chop(4 + 3 * (4 + 2 * 11));   // the three texts "1e-05,1e-05"
    {
        GvByteStream s(&bytes, QIODevice::Append);
        s << QStringList{QStringLiteral("2E-4， 3E-4"), "5", "1,2"};
    }
    auto copy = region(113, {});
    QVERIFY(copy->fromByteArray(bytes));
    copy->make();
    // Reading is more lenient than editing: the 5 that a label edit would refuse comes in as 0,0,
    // and the node count still fits the values.
    QCOMPARE(labelTexts(copy.get()), QStringList({"0.0002,0.0003", "0,0", "1,2"}));
    QCOMPARE(gridValue(copy.get(), QPointF(0, 0), 1), 3e-4);
    QCOMPARE(gridValue(copy.get(), QPointF(6, 0), 0), 0.0);
}

void TstGradedRegions::damagedRecords_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("cut");        // bytes dropped from the end
    QTest::addColumn<bool>("notANumber");
    // The cuts are measured from the end: 4 bytes leave half of the last double, 24 remove all
    // three doubles but leave their count, and 3 break into the last text.
    QTest::newRow("110, a value cut short") << 110 << 4 << false;
    QTest::newRow("110, the count alone") << 110 << 24 << false;
    QTest::newRow("110, a value that is no number") << 110 << 0 << true;
    QTest::newRow("113, a text cut short") << 113 << 3 << false;
}

void TstGradedRegions::damagedRecords()
{
    QFETCH(int, type);
    QFETCH(int, cut);
    QFETCH(bool, notANumber);
    auto r = region(type, kTriangle);
    QByteArray bytes = r->toByteArray();
    bytes.chop(cut);
    if (notANumber) {
        // Takes off the last double and writes NaN in its place, so the length is right and the
        // value alone is at fault.
        bytes.chop(8);
        GvByteStream s(&bytes, QIODevice::Append);
        s << qQNaN();
    }
    // The target already has three nodes with values, so a failed read that overwrote them would
    // show in the labels.
    auto copy = region(type, {QPointF(1, 1), QPointF(2, 1), QPointF(1, 2)});
    const QStringList before = labelTexts(copy.get());
    QVERIFY(!copy->fromByteArray(bytes));
    // A record cut short just fails, while the NaN also has to leave a reason in readFault.
    QCOMPARE(copy->readFault().isEmpty(), !notANumber);
    // The values stay those of before.
    copy->make();
    QCOMPARE(labelTexts(copy.get()), before);

    // A count beyond the bytes present.
    QByteArray huge = r->toByteArray();
    // Removes the entire value list with its count, 82 bytes for pairs and 28 for doubles, so that
    // the count written next stands where the real one was.
    huge.chop(type == 113 ? 4 + 3 * 26 : 4 + 3 * 8);
    {
        GvByteStream s(&huge, QIODevice::Append);
        // Claims a hundred million values with no byte behind it; the read has to return false.
        s << qint32(100000000);
    }
    QVERIFY(!copy->fromByteArray(huge));
}

void TstGradedRegions::contours()
{
    // Model corners (0,0), (6,0), (0,3) with 0, 7, 14: f = 7x/6 + 14y/3,
    // levels 2, 4 ... 12, each a straight line where f is the level.
    Scene sc;
    GvCadItem* r = sc.add(region(111, kTriangle));
    editLabel(r, 0, "0");
    editLabel(r, 1, "7");
    editLabel(r, 2, "14");
    QVERIFY(contoursIn(sc.scene).isEmpty());
    setSheet(r, kShowContour, true);
    QList<StandInContour*> shown = contoursIn(sc.scene);
    QCOMPARE(shown.size(), 1);
    StandInContour* c = shown.first();
    // The range 0 to 14 is cut into seven steps of 2, and the two ends are left out, which leaves
    // six levels.
    QCOMPARE(c->levels, (QList<double>{2, 4, 6, 8, 10, 12}));
    QCOMPARE(c->lines.size(), 6);
    QCOMPARE(c->levelIndex, (QList<int>{0, 1, 2, 3, 4, 5}));
    QCOMPARE(c->varName, QString());
    QCOMPARE(c->loadId, 0);
    QCOMPARE(c->percentForm, false);
    for (int i = 0; i < 6; ++i) {
        // The points are in model coordinates, so they go into the formula without a change of
        // sign.
        for (const QPointF& p : c->lines[i])
            QVERIFY(std::abs(7 * p.x() / 6 + 14 * p.y() / 3 - c->levels[i]) < 1e-9);
    }
    // A display of the region's values: never journaled.
    QCOMPARE(sc.undo.count(), 0);

    // A rebuild refills it; switching off takes it out of the scene.
    editLabel(r, 2, "21");
    shown = contoursIn(sc.scene);
    QCOMPARE(shown.size(), 1);
    // The same object has to come back with new content: the range is now 0 to 21, the step 3, and
    // the levels are 3 to 18.
    QCOMPARE(shown.first(), c);
    QCOMPARE(c->levels, (QList<double>{3, 6, 9, 12, 15, 18}));
    setSheet(r, kShowContour, false);
    QVERIFY(contoursIn(sc.scene).isEmpty());
    setSheet(r, kShowContour, true);
    // Switching off takes the item out of the scene but keeps it, so switching on again shows the
    // same object and not a second one.
    QCOMPARE(contoursIn(sc.scene), QList<StandInContour*>{c});
    QCOMPARE(sc.undo.count(), 0);
}

void TstGradedRegions::contoursFollowUndo()
{
    // Regression: the display was swapped for a new item in an undo step of
    // its own at every rebuild, also inside the journal's own undo; a node
    // insertion took two undo steps and its undo left two displays.
    Scene sc;
    GvCadItem* r = sc.add(region(111, kTriangle));
    editLabel(r, 2, "14");
    setSheet(r, kShowContour, true);
    r->insertNode(1, QPointF(3, -1.5));   // the new node takes 1
    // The insertion leaves one entry in one step; refilling the contour adds neither.
    QCOMPARE(sc.undo.count(), 1);
    QCOMPARE(sc.undo.stepCounter(), 1);
    QList<StandInContour*> shown = contoursIn(sc.scene);
    QCOMPARE(shown.size(), 1);
    // A copy is needed because the contour item is refilled in place and its own list changes with
    // the undo.
    const QList<QList<QPointF>> fourNodes = shown.first()->lines;

    sc.undo.undo();
    QCOMPARE(r->nodes, kTriangle);
    shown = contoursIn(sc.scene);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first()->levels.size(), 6);
    // The lines must differ: before the insertion the value halfway between 1 and 14 is 7.5, with
    // the extra node it is 1 at that point.
    QVERIFY(shown.first()->lines != fourNodes);
    // The count still includes the entry that was undone, so 1 here means that rebuilding the
    // display added none.
    QCOMPARE(sc.undo.count(), 1);

    sc.undo.redo();
    QCOMPARE(r->nodes.size(), 4);
    shown = contoursIn(sc.scene);
    QCOMPARE(shown.size(), 1);
    // Redo has to lead to exactly the lines seen before the undo, in a single item.
    QCOMPARE(shown.first()->lines, fourNodes);
    QCOMPARE(sc.undo.count(), 1);
}

void TstGradedRegions::contoursLogarithmic()
{
    // log10 from -5 to 2: levels 10^-4 ... 10^1.
    Scene sc;
    GvCadItem* r = sc.add(region(112, kTriangle));
    // The exponents now run from -5 to 2, so the step is 1 and the levels come back as values from
    // 1e-4 to 10.
    editLabel(r, 2, "100");
    setSheet(r, kShowContour, true);
    const QList<StandInContour*> shown = contoursIn(sc.scene);
    QCOMPARE(shown.size(), 1);
    const QList<double> levels = shown.first()->levels;
    QCOMPARE(levels.size(), 6);
    for (int i = 0; i < 6; ++i)
        QVERIFY2(close(levels[i], std::pow(10.0, -4 + i), 1e-12), qPrintable(QString::number(levels[i])));
    // The level 10^-4 lies where -5 + 7y/3 = -4.
    for (const QPointF& p : shown.first()->lines[0])
        QVERIFY(std::abs(p.y() - 3.0 / 7) < 1e-9);
}

void TstGradedRegions::contoursFlat()
{
    // Equal values: nothing, even with contours on.
    Scene sc;
    GvCadItem* r = sc.add(region(111, kTriangle));
    // The level step is 0 and so below flatRange; contourLines returns false before any contour
    // item is made.
    setSheet(r, kShowContour, true);
    QVERIFY(contoursIn(sc.scene).isEmpty());
    // Not in a scene: nowhere to show them.
    auto loose = region(111, kTriangle);
    editLabel(loose.get(), 2, "5");
    // Without a scene showContour has nothing to put the item into; the test passes if the switch
    // is simply survived.
    setSheet(loose.get(), kShowContour, true);
}

void TstGradedRegions::contoursKxKy()
{
    Scene sc;
    GvCadItem* r = sc.add(region(113, kTriangle));
    editLabel(r, 2, "1E-3,1E-4");
    setSheet(r, kShowKx, true);
    QCOMPARE(contoursIn(sc.scene).size(), 1);
    setSheet(r, kShowKy, true);
    const QList<StandInContour*> both = contoursIn(sc.scene);
    QCOMPARE(both.size(), 2);
    // The scene does not say which item belongs to kx and which to ky, so the top levels are
    // sorted; the smaller one is that of ky.
    QList<double> tops;
    for (StandInContour* c : both)
        tops << c->levels.last();
    std::sort(tops.begin(), tops.end());
    // kx from -5 to -3 tops at 10^(-5 + 12/7), ky from -5 to -4 at 10^(-5 + 6/7).
    QVERIFY(close(tops[0], std::pow(10.0, -5 + 6.0 / 7), 1e-12));
    QVERIFY(close(tops[1], std::pow(10.0, -5 + 12.0 / 7), 1e-12));
    // Each component has a contour item of its own, so switching kx off must leave the ky lines,
    // recognised by their top level.
    setSheet(r, kShowKx, false);
    QCOMPARE(contoursIn(sc.scene).size(), 1);
    QVERIFY(close(contoursIn(sc.scene).first()->levels.last(), tops[0], 1e-12));
}

void TstGradedRegions::contoursWithoutTheClass()
{
    // An empty creator takes the contour class out of the registry; the call returns the one it
    // replaces, which the last line of this test puts back for the tests that follow.
    const GvCadItemRegistry::Creator standIn = GvCadItemRegistry::registerType(31, {});
    Scene sc;
    GvCadItem* r = sc.add(region(111, kTriangle));
    editLabel(r, 2, "5");
    setSheet(r, kShowContour, true);
    QCOMPARE(sc.scene.items().size(), 1 + 3);   // the region and its labels
    // One line for the one request: the user has just asked for contours and has to learn why none
    // appear, here by the type number 31.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QStringLiteral("31")), qPrintable(lines.first()));
    GvCadItemRegistry::registerType(31, standIn);
}

void TstGradedRegions::drawThroughTheEditor_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("thickness") << 111;
    QTest::newRow("permeability") << 112;
    QTest::newRow("kx,ky") << 113;
}

void TstGradedRegions::drawThroughTheEditor()
{
    QFETCH(int, type);
    GvCAD2d e;
    QVERIFY(editortest::showEditor(e));
    switch (type) {
    case 111: e.drawValueGrid_thick(); break;
    case 112: e.drawValueGrid_seepK(); break;
    default: e.drawValueGrid_seepKxKy(); break;
    }
    // Scene points, five of them in convex order; the region's nodes are compared with them
    // directly.
    const QList<QPointF> clicks{QPointF(100, 100), QPointF(300, 100), QPointF(300, 250),
                                QPointF(200, 300), QPointF(100, 250)};
    for (const QPointF& p : clicks)
        editortest::clickAt(e, p);
    editortest::rightClick(e);
    const QList<GvCadItem*> made = e.GvItems(type);
    QCOMPARE(made.size(), 1);
    GvCadItem* r = made.first();
    QCOMPARE(r->nodes, clicks);
    QCOMPARE(labelTexts(r).size(), 5);
    // Five nodes give three triangles, for the pair region counted on its kx component.
    QCOMPARE(gridCount(r), 3);
    // One undo step takes the drawing back.
    e.getUndo()->undo();
    QVERIFY(e.GvItems(type).isEmpty());
}

void TstGradedRegions::editThroughTheEditor()
{
    // Select the region, click a label: the editor opens; then insert a
    // node on an edge through the edge pick.
    GvCAD2d e;
    QVERIFY(editortest::showEditor(e));
    auto owned = region(111, {QPointF(100, 300), QPointF(300, 300), QPointF(300, 100)});
    GvCadItem* r = owned.release();
    // The coordinates run into the hundreds here, so the labels need a text height to match before
    // one can be hit by a click.
    r->setTextHeight(40.0);
    r->make();
    e.addItem(r, true);
    editortest::select(e, {r});
    answer::typed = "2.5";
    answer::key = Qt::Key_Return;
    // Set just around the click, because this editor is opened by the mouse event and not through
    // editLabel.
    const GvMsg::BoxHook previous = GvMsg::setBoxHook(&answer::hook);
    editortest::clickAt(e, r->GetTextItems()->at(0)->sceneBoundingRect().center());
    GvMsg::setBoxHook(previous);
    QCOMPARE(answer::opened, 1);
    QCOMPARE(labelText(r, 0), QString("2.5"));

    e.pickEdge_insertNode();
    // Halfway along the edge between the first two nodes, so the new node becomes the second one.
    editortest::clickAt(e, QPointF(200, 300));
    editortest::rightClick(e);
    QCOMPARE(r->nodes.size(), 4);
    // The edited 2.5 stays with the first node and the new one takes the default 1.
    QCOMPARE(labelTexts(r), QStringList({"2.5", "1", "1", "1"}));
}

void TstGradedRegions::pictures_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("110") << 110;
    QTest::newRow("111") << 111;
    QTest::newRow("112") << 112;
    QTest::newRow("113") << 113;
}

void TstGradedRegions::pictures()
{
    // A concave region of seven nodes with graded values, its triangles and
    // contour lines, 60 pixels to the unit on the editor's black, titled
    // with its type name.
    QFETCH(int, type);
    Scene sc;
    const QList<QPointF> outline{QPointF(0, 0), QPointF(8, 0), QPointF(8, -3), QPointF(5, -3),
                                 QPointF(4, -6), QPointF(1, -6), QPointF(0, -3)};
    GvCadItem* r = sc.add(region(type, outline));
    r->setTextHeight(0.35);
    const QStringList singles{"1", "2", "4", "3", "6", "7", "3"};
    const QStringList logs{"1e-06", "1e-05", "3e-05", "2e-05", "0.0001", "0.0003", "2e-05"};
    // The kx parts equal the list for type 112, so both pictures show the same pattern of contour
    // lines.
    const QStringList pairs{"1e-06,1e-05", "1e-05,2e-05", "3e-05,1e-05", "2e-05,1e-05",
                            "0.0001,2e-05", "0.0003,1e-05", "2e-05,3e-05"};
    const QStringList& typed = type == 113 ? pairs : (type == 112 ? logs : singles);
    for (int i = 0; i < typed.size(); ++i)
        editLabel(r, i, typed[i]);
    setSheet(r, QStringLiteral("透明"), 3);
    setSheet(r, kShowMesh, true);
    // Of the pair region just the kx lines are switched on, which is why a single contour item is
    // expected for all four types.
    setSheet(r, type == 113 ? kShowKx : kShowContour, true);
    QVERIFY(boxes.isEmpty());
    QCOMPARE(contoursIn(sc.scene).size(), 1);

    auto* title = new QGraphicsSimpleTextItem(QStringLiteral("%1 %2").arg(type).arg(r->GetTypeName()));
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(24);
    title->setFont(font);
    title->setBrush(Qt::white);
    // The picture has 60 pixels to the unit; scaling by 1/60 brings the 24-pixel font back to 24
    // pixels in the image.
    title->setScale(1.0 / 60);
    title->setPos(0, 0.3);
    sc.scene.addItem(title);

    // Leaves half a unit or more around the outline and room for the title below it; 9.5 by 8
    // units make 570 by 480 pixels.
    const QRectF source(-0.5, -7, 9.5, 8);
    QImage image((source.size() * 60).toSize(), QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        // The painter has its own block so that it has finished with the image before the image is
        // saved.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        sc.scene.render(&p, QRectF(image.rect()), source);
    }
    QVERIFY(image.save(gvtest::picturePath(QStringLiteral("graded_region_%1.png").arg(type))));
    // Drawn over the whole outline, (0, 0) to (8, -6), and filled inside it.
    auto pixel = [&](QPointF p) { return ((p - source.topLeft()) * 60).toPoint(); };
    // The outline runs from pixel (30, 60) to (510, 420). It is drawn in by 2 pixels on each side
    // so that soft edges do not decide the check.
    const QRect outlinePx(pixel(QPointF(0, -6)) + QPoint(2, 2), pixel(QPointF(8, 0)) - QPoint(2, 2));
    QVERIFY(gvtest::drawnExtent(image, Qt::black).contains(outlinePx));
    QVERIFY(image.pixelColor(pixel(QPointF(2, -1.5))) != QColor(Qt::black));
    // The outline steps back from (8, -3) to (5, -3) and then to (4, -6), so this point is within
    // the bounding box but outside the region and must stay black.
    QCOMPARE(image.pixelColor(pixel(QPointF(7, -5))), QColor(Qt::black));   // beside the notch
    // Drawn: the fill, lines and labels, not an empty page.
    int inked = 0;
    // Every second pixel in both directions is sampled, 68400 of them. The threshold is a
    // twentieth of all pixels, 13680, and so a fifth of the samples.
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            inked += image.pixelColor(x, y) != QColor(Qt::black) ? 1 : 0;
    }
    QVERIFY(inked > image.width() * image.height() / 20);
}

// The moc output is included after the classes because they are defined in a source file with
// Q_OBJECT; it also holds the meta-object through which setContour of StandInContour is found.
GV_TEST_CLASS(TstTextInputDialog)
GV_TEST_CLASS(TstGradedRegions)
#include "tst_gradedregions.moc"
