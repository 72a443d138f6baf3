// Typed lines and keys: command words in the idle state, typed points
// (absolute, relative, with either comma or semicolon), angles and factors
// with copy counts, refused counts and numbers, the active-view rule, the
// pick state, and the keys of the view.
#include "tst_docfixture.h"

#include "gvcadcommand.h"
#include "gvtestregistry.h"
#include "options.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

using namespace doctest;

namespace {

// Returns a copy, so later edits of the item do not change a list already taken. A null item gives
// an empty list.
QList<QPointF> nodesOf(GvCadItem* item)
{
    return item ? *item->GetNodes() : QList<QPointF>();
}

// Compares with a tolerance, as turned coordinates carry rounding errors and rarely match exactly.
bool near(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
}

// Texts of the view's messages (kind 0), blanks trimmed.
QStringList messages(const QSignalSpy& spy)
{
    QStringList out;
    for (const QList<QVariant>& args : spy)
        if (args.at(0).toInt() == 0 && !args.at(1).toString().trimmed().isEmpty())
            out << args.at(1).toString().trimmed();
    return out;
}

// A line from (10, 0) to (20, 0) in the scene, selected.
GvCadItem* selectedLine(GvCAD2dApp& doc)
{
    GvCadItem* line = standIn(1, QPointF(10, 0));
    const QList<QPointF> points{QPointF(10, 0), QPointF(20, 0)};
    line->SetNodes(&points, 1);
    doc.addItem(line, true);
    line->setSelected(true);
    // Called directly after setSelected(), so the document takes in the selection before a command
    // starts on it.
    doc.slot_selectionChanged();
    return line;
}

} // namespace

class TstCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void words_data();
    void words();
    void eraseWord();
    void typedPoints_data();
    void typedPoints();
    void rotateTyped_data();
    void rotateTyped();
    void moveTyped_data();
    void moveTyped();
    void refusedCopyCounts_data();
    void refusedCopyCounts();
    void inactiveViewIgnoresLines();
    void pickingIgnoresLines();
    void keys();

private:
    ProgramScope program;
};

void TstCommand::initTestCase()
{
    options::create();
}

void TstCommand::words_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("state");   // command state afterwards
    QTest::addColumn<int>("type");    // type of the item being drawn; -1 none
    QTest::newRow("PL with blanks around it") << QStringLiteral("  PL  ") << 1 << 4;
    QTest::newRow("l") << QStringLiteral("l") << 1 << 1;
    QTest::newRow("C") << QStringLiteral("C") << 1 << 3;
    QTest::newRow("a") << QStringLiteral("a") << 1 << 2;
    // A word that starts no command is still echoed, so this row differs from the blank line only
    // in its message.
    QTest::newRow("x: echoed, nothing more") << QStringLiteral("x") << 0 << -1;
    QTest::newRow("blank line") << QStringLiteral("   ") << 0 << -1;
    QTest::newRow("t asks for the text; cancelled") << QStringLiteral("t") << 0 << -1;
}

void TstCommand::words()
{
    QFETCH(QString, line);
    QFETCH(int, state);
    QFETCH(int, type);
    GvCAD2dApp doc;
    doc.active = true;
    QSignalSpy spy(&doc, &GvCAD2dBase::sig_msg);
    DialogAnswers answers;
    doc.slot_keysfromCommandline(line);
    QCOMPARE(doc.getCommandState(), state);
    // No item being drawn is mapped to -1, the value the rows use for "none".
    QCOMPARE(doc.drawItem ? doc.drawItem->GetType() : -1, type);
    // value(0) gives an empty string when nothing was written, so a missing echo fails the
    // comparison instead of reading past the list.
    if (!line.trimmed().isEmpty())
        QCOMPARE(messages(spy).value(0), line.trimmed());
    QCOMPARE(DialogAnswers::count(), line == QLatin1String("t") ? 1 : 0);
}

// The word works on the present selection at once, with no further input, so the line has to be
// selected first.
void TstCommand::eraseWord()
{
    GvCAD2dApp doc;
    doc.active = true;
    selectedLine(doc);
    doc.slot_keysfromCommandline(QStringLiteral("E"));
    QVERIFY(doc.GvItems().isEmpty());
}

// While drawing a polyline whose last point is (10, -5) in the scene.
void TstCommand::typedPoints_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QPointF>("point");   // scene; NaN: no point fed
    const double none = std::nan("");
    // Typed y points up and scene y down. From (10, -5) the relative input 3, 4 gives x = 10 + 3 =
    // 13 and y = -5 - 4 = -9; the absolute input 3, 4 gives (3, -4).
    QTest::newRow("@3;4 relative") << QStringLiteral("@3;4") << QPointF(13, -9);
    QTest::newRow("a3,4 relative") << QStringLiteral("a3,4") << QPointF(13, -9);
    QTest::newRow("3，4 full-width comma") << QStringLiteral("3，4") << QPointF(3, -4);
    QTest::newRow("3；4 full-width semicolon") << QStringLiteral("3；4") << QPointF(3, -4);
    QTest::newRow("blanks inside") << QStringLiteral(" 3 , 4 ") << QPointF(3, -4);
    QTest::newRow("polar form dropped") << QStringLiteral("@5<30") << QPointF(none, none);
    QTest::newRow("single number dropped") << QStringLiteral("7") << QPointF(none, none);
    // A part that cannot be read as a usable number becomes 0 and the point is still fed; the
    // other part keeps its value. Only a line without two parts, such as the two rows above, is
    // dropped.
    QTest::newRow("text reads 0") << QStringLiteral("x,4") << QPointF(0, -4);
    QTest::newRow("inf reads 0") << QStringLiteral("inf,4") << QPointF(0, -4);
    QTest::newRow("nan reads 0") << QStringLiteral("3,nan") << QPointF(3, 0);
    QTest::newRow("beyond the drawing's range reads 0") << QStringLiteral("1e30,4") << QPointF(0, -4);
}

void TstCommand::typedPoints()
{
    QFETCH(QString, line);
    QFETCH(QPointF, point);
    GvCAD2dApp doc;
    doc.active = true;
    doc.slot_keysfromCommandline(QStringLiteral("pl"));
    // Sets the last point to (10, -5) in the scene, the base from which the relative rows are
    // measured.
    doc.slot_keysfromCommandline(QStringLiteral("10,5"));
    QVERIFY(doc.drawItem);
    QCOMPARE(nodesOf(doc.drawItem).last(), QPointF(10, -5));
    const int before = int(nodesOf(doc.drawItem).size());
    doc.slot_keysfromCommandline(line);
    // NaN stands for "no point" and is unequal even to itself, so it is looked for with isnan();
    // the node count must then be unchanged.
    if (std::isnan(point.x())) {
        QCOMPARE(int(nodesOf(doc.drawItem).size()), before);
        return;
    }
    QCOMPARE(int(nodesOf(doc.drawItem).size()), before + 1);
    QCOMPARE(nodesOf(doc.drawItem).last(), point);
}

void TstCommand::rotateTyped_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("items");
    // With a count the source stays and two copies join it, three items in all. Without a count,
    // or with one that reads 0, the line itself is turned.
    QTest::newRow("30,2: two copies") << QStringLiteral("30,2") << 3;
    QTest::newRow("30 alone") << QStringLiteral("30") << 1;
    QTest::newRow("30,x: count reads 0") << QStringLiteral("30,x") << 1;
}

void TstCommand::rotateTyped()
{
    QFETCH(QString, line);
    QFETCH(int, items);
    GvCAD2dApp doc;
    doc.active = true;
    GvCadItem* source = selectedLine(doc);
    doc.rotate_Begin(0);
    // The first line typed gives the centre and raises the click count to 1; only then is the next
    // line read as an angle and a count.
    doc.slot_keysfromCommandline(QStringLiteral("0,0"));   // the centre
    QCOMPARE(doc.transformClicks, 1);
    doc.slot_keysfromCommandline(line);
    QCOMPARE(doc.getCommandState(), 0);
    QCOMPARE(int(doc.GvItems().size()), items);
    // Every line is the first turned by a multiple of 30 degrees; the copies
    // and a single rotated line by 30 or more.
    const QLineF first(QPointF(0, 0), QPointF(10, 0));
    int turnedLines = 0;
    for (GvCadItem* item : doc.GvItems()) {
        const QPointF p = nodesOf(item).first();
        QVERIFY(std::abs(QLineF(QPointF(0, 0), p).length() - 10) < 1e-9);
        const double turned = first.angleTo(QLineF(QPointF(0, 0), p));
        // angleTo() answers from 0 to 360, so a turn the other way by 30 degrees reads 330. The
        // smaller of 330 and 30 is used, which makes one step in either direction.
        const double steps = std::min(turned, 360 - turned) / 30;
        QVERIFY2(std::abs(steps - std::round(steps)) < 1e-6, qPrintable(QString::number(turned)));
        if (std::round(steps) >= 1)
            ++turnedLines;
    }
    // With copies the source still lies at 0 degrees and is not counted: of three items two are
    // turned.
    QCOMPARE(turnedLines, items == 1 ? 1 : items - 1);
    if (items == 1)
        QVERIFY(!near(nodesOf(source).first(), QPointF(10, 0)));
}

void TstCommand::moveTyped_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<double>>("xs");   // first node x of every line, ascending
    QTest::addColumn<double>("dy");
    // The source stays at x = 10 and each copy stands 5 further on: 15, 20 and 25.
    QTest::newRow("@5,0,3: three copies to the right")
        << QStringLiteral("@5,0,3") << QList<double>{10, 15, 20, 25} << 0.0;
    // The move runs from the base point to the typed point. From (1, 2) to (5, 0) x grows by 4, so
    // 10 becomes 14, and y falls by 2, which is +2 in the scene.
    QTest::newRow("5,0: the absolute point (y up)") << QStringLiteral("5,0") << QList<double>{14} << 2.0;
}

void TstCommand::moveTyped()
{
    QFETCH(QString, line);
    QFETCH(QList<double>, xs);
    QFETCH(double, dy);
    GvCAD2dApp doc;
    doc.active = true;
    selectedLine(doc);
    doc.move_Begin(0);
    doc.slot_keysfromCommandline(QStringLiteral("1,2"));   // base point (1, -2) in the scene
    doc.slot_keysfromCommandline(line);
    QCOMPARE(doc.getCommandState(), 0);
    QList<double> got;
    for (GvCadItem* item : doc.GvItems()) {
        got << nodesOf(item).first().x();
        QCOMPARE(nodesOf(item).first().y(), dy);
    }
    // The rows list x in ascending order, while the order of the items in the document is not what
    // is tested.
    std::sort(got.begin(), got.end());
    QCOMPARE(got, xs);
}

// A copy count outside 0 .. maxTypedCopies is refused with a message; the
// command goes on waiting for its value.
void TstCommand::refusedCopyCounts_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("line");
    // The state column is the command's state number and also picks the command to begin: 3 move,
    // 5 rotate, 6 scale.
    QTest::newRow("rotate 30,100000000") << 5 << QStringLiteral("30,100000000");
    QTest::newRow("rotate 30,-2") << 5 << QStringLiteral("30,-2");
    QTest::newRow("scale 2,1001") << 6 << QStringLiteral("2,1001");
    QTest::newRow("move @5,0,100000000") << 3 << QStringLiteral("@5,0,100000000");
}

void TstCommand::refusedCopyCounts()
{
    QFETCH(int, state);
    QFETCH(QString, line);
    GvCAD2dApp doc;
    doc.active = true;
    GvCadItem* source = selectedLine(doc);
    if (state == 3)
        doc.move_Begin(0);
    else if (state == 5)
        doc.rotate_Begin(0);
    else
        doc.scale_Begin(0);
    doc.slot_keysfromCommandline(QStringLiteral("0,0"));
    QSignalSpy spy(&doc, &GvCAD2dBase::sig_msg);
    doc.slot_keysfromCommandline(line);
    QCOMPARE(doc.getCommandState(), state);
    QCOMPARE(doc.transformClicks, 1);
    // A refused count must not be stored, or the next value typed could pick it up.
    QCOMPARE(doc.transformCopies, 0);
    QCOMPARE(messages(spy).last(),
             QStringLiteral("复制份数应在0到%1之间").arg(GvCadCommand::maxTypedCopies));
    QCOMPARE(doc.GvItems().size(), 1);
    QCOMPARE(nodesOf(source).first(), QPointF(10, 0));
    // The largest count is taken.
    doc.slot_keysfromCommandline(state == 3 ? QStringLiteral("@5,0,1000") : QStringLiteral("30,1000"));
    QCOMPARE(doc.getCommandState(), 0);
    // Move and rotate end with the source and 1000 copies, 1001 items. Scale ends with two items
    // although the same count was typed.
    QCOMPARE(doc.GvItems().size(), state == 6 ? 2 : 1001);
}

// The active flag is left unset here: the line is neither carried out nor echoed.
void TstCommand::inactiveViewIgnoresLines()
{
    GvCAD2dApp doc;
    QSignalSpy spy(&doc, &GvCAD2dBase::sig_msg);
    doc.slot_keysfromCommandline(QStringLiteral("pl"));
    QCOMPARE(doc.getCommandState(), 0);
    QVERIFY(messages(spy).isEmpty());
}

// While items are being picked, a point and a command word are both dropped without an echo, and
// the pick state goes on.
void TstCommand::pickingIgnoresLines()
{
    GvCAD2dApp doc;
    doc.active = true;
    doc.pickItem_meet();
    QCOMPARE(doc.getCommandState(), int(GvCAD2dBase::CommandPickItems));
    QSignalSpy spy(&doc, &GvCAD2dBase::sig_msg);
    doc.slot_keysfromCommandline(QStringLiteral("1,2"));
    doc.slot_keysfromCommandline(QStringLiteral("e"));
    QCOMPARE(doc.getCommandState(), int(GvCAD2dBase::CommandPickItems));
    QVERIFY(messages(spy).isEmpty());
}

void TstCommand::keys()
{
    GvCAD2dApp doc;
    QSignalSpy typed(&doc, &GvCAD2dApp::sig_keyFromCad);
    // The rubber band is switched on first so that the change to NoDrag after the key can be seen.
    doc.setDragMode(QGraphicsView::RubberBandDrag);
    QTest::keyClick(&doc, Qt::Key_1);
    QCOMPARE(typed.size(), 1);
    QCOMPARE(typed.first().at(0).toString(), QStringLiteral("1"));
    QCOMPARE(doc.dragMode(), QGraphicsView::NoDrag);

    // Escape clears the selection, Delete erases it.
    GvCadItem* line = selectedLine(doc);
    QTest::keyClick(&doc, Qt::Key_Escape);
    QVERIFY(doc.selectedItems.isEmpty());
    // Escape dropped only the selection and kept the line, so it can be selected again for Delete.
    line->setSelected(true);
    doc.slot_selectionChanged();
    QTest::keyClick(&doc, Qt::Key_Delete);
    QVERIFY(doc.GvItems().isEmpty());

    // Space, Return and Enter feed the snapped cursor position.
    doc.drawPLine();
    int x = 40;
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        // The cursor moves to x = 70, 100 and 130 in turn, so each key feeds a point of its own
        // and three nodes are left at the end.
        const QPointF at(x += 30, 60);
        QMouseEvent move(QEvent::MouseMove, at, doc.viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        // The move event goes straight to the viewport, so the position does not depend on where
        // the real mouse is.
        QApplication::sendEvent(doc.viewport(), &move);
        QTest::keyClick(&doc, key);
        QVERIFY(doc.drawItem);
        // Compared with the snapped point, not with the cursor, since snapping may shift the
        // position.
        QCOMPARE(nodesOf(doc.drawItem).last(), doc.snap.snapPoint);
    }
    QCOMPARE(nodesOf(doc.drawItem).size(), 3);
    QCOMPARE(typed.size(), 1);   // none of them went to the window
}

GV_TEST_CLASS(TstCommand)
#include "tst_command.moc"
