// The CAD-application bridge: the import file's records into a document
// (classes, fields, colours, closing, text cleaning, one undo step), the
// command lines against small fake consoles (answers, stale files, a wait
// cancelled, the export), and a whole exchange with our CAD console over a
// DXF drawing: layers listed, entities imported, the document drawn back
// into the output DXF and read again.
#include "acaddialog.h"
#include "fakeconsole.h"
#include "gvacadimport.h"
#include "gvautocad2016.h"
#include "gvcad2dapp.h"
#include "gvcaditem.h"
#include "gvcaditem22_text1p.h"
#include "gvdxfreader.h"
#include "gvhostilefiles.h"
#include "gvmsg.h"
#include "gvtestregistry.h"
#include "gvtextcodec.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// Writes the import file (GBK) from records given as lists of lines.
void writeImport(const QString& text)
{
    QDir().mkpath(GvAcadImport::exchangeFolder());
    QFile f(GvAcadImport::importFile());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(GvTextCodec::toGbk(text));
}

QList<QPointF> nodes(GvCadItem* item)
{
    return *item->GetNodes();
}

bool near(const QPointF& a, const QPointF& b)
{
    return std::fabs(a.x() - b.x()) < 1e-9 && std::fabs(a.y() - b.y()) < 1e-9;
}

// The bridge with its protected steps open to the tests.
struct Bridge : GvAutocad2016
{
    using GvAutocad2016::ToTerravex0;
};

// A fake CAD console: logs every line (CR taken off) to "log" and answers
// getCad with `cad`, getLayerNames with `layers`, getEntities by `entities`
// (shell commands), every other command word with "<word>,OK".
QByteArray fakeCad(const QByteArray& cad, const QByteArray& layers, const QByteArray& entities)
{
    return "cr=$(printf '\\r')\n"
           "while IFS= read -r line; do\n"
           "  line=${line#\"$cr\"}\n"
           "  printf '%s\\n' \"$line\" >> log\n"
           "  case \"$line\" in\n"
           "    exit) exit 0;;\n"
           "    getCad) " + cad + ";;\n"
           "    getLayerNames) " + layers + ";;\n"
           "    getEntities*) " + entities + ";;\n"
           "    *) echo \"${line%%,*},OK\";;\n"
           "  esac\n"
           "done\n";
}

// Clicks Cancel of the progress dialog once one shows.
void cancelProgressWhenShown()
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible()) {
                p->cancel();
                timer->deleteLater();
                return;
            }
        }
    });
    timer->start(50);
}

} // namespace

class TstCadBridge : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void recordsBecomeItems_data();
    void recordsBecomeItems();
    void shortAndLastRecords();
    void recordsBeyondTheDrawingStayOut_data();
    void recordsBeyondTheDrawingStayOut();
    void closing_data();
    void closing();
    void cleanText_data();
    void cleanText();
    void wholeImportIsOneUndoStep();
    void layerDialog();
    void askForTheDrawing_data();
    void askForTheDrawing();
    void layerNamesTravelClean();
    void staleImportFileIsNotRead();
    void longWaitCanBeCancelled();
    void exportLines();
    void exportWindow_data();
    void exportWindow();
    void exchangeWithOurConsole();
    void consoleRefusesWhatIsNoDrawing_data();
    void consoleRefusesWhatIsNoDrawing();

private:
    QString oldCurrent = QDir::currentPath();
};

void TstCadBridge::cleanup()
{
    QDir::setCurrent(oldCurrent);
    QFile::remove(GvAcadImport::importFile());
}

void TstCadBridge::recordsBecomeItems_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<QPointF>>("expected");   // scene nodes, y down
    QTest::addColumn<QColor>("color");
    QTest::newRow("line") << "AcDbLine\nL\n255\n0\n0\n1.5\n2\n0\n-3\n4.25" << 1
                          << QList<QPointF>{{1.5, -2}, {-3, -4.25}} << QColor(255, 0, 0);
    QTest::newRow("circle: centre and a point to its right") << "AcDbCircle\nL\n0\n0\n0\n10\n5\n0\n2" << 3
                                                             << QList<QPointF>{{10, -5}, {12, -5}} << QColor(Qt::white);
    // Quarter arc from 0 to pi/2 about (10, 5), radius 2: the middle node at
    // 45 degrees, every y negated.
    const double h = std::sqrt(2.0);
    QTest::newRow("arc: start, middle, end") << "AcDbArc\nL\n0\n128\n0\n10\n5\n0\n2\n0\n1.5707963267948966\n1.5707963267948966"
                                             << 2 << QList<QPointF>{{12, -5}, {10 + h, -5 - h}, {10, -7}} << QColor(0, 128, 0);
    QTest::newRow("light polyline, pairs") << "AcDbPolyline\nL\n1\n2\n3\nFalse\n0\n0\n0\n0\n4\n0\n4\n3" << 4
                                          << QList<QPointF>{{0, 0}, {4, 0}, {4, -3}} << QColor(1, 2, 3);
    QTest::newRow("3-D polyline, triples") << "AcDb3dPolyline\nL\n1\n2\n3\nFalse\n0\n0\n0\n0\n9\n4\n0\n9\n4\n3\n9" << 4
                                          << QList<QPointF>{{0, 0}, {4, 0}, {4, -3}} << QColor(1, 2, 3);
    QTest::newRow("colour out of range is held to 0..255, numbers that do not parse are 0")
        << "AcDbLine\nL\n300\n-5\nx\nabc\n2\n0\nnan\n1" << 1 << QList<QPointF>{{0, -2}, {0, -1}} << QColor(255, 0, 0);
}

void TstCadBridge::recordsBecomeItems()
{
    QFETCH(QString, record);
    QFETCH(int, type);
    QFETCH(QList<QPointF>, expected);
    QFETCH(QColor, color);
    writeImport(record + "\n\nAutocad Eof\n");
    GvCAD2dApp doc;
    QVERIFY(GvAcadImport::readImportFile(&doc, GvAcadImport::importFile()));
    const QList<GvCadItem*> items = doc.GvItems();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0]->GetType(), type);
    const QList<QPointF> got = nodes(items[0]);
    QCOMPARE(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i)
        QVERIFY2(near(got[i], expected[i]), qPrintable(QStringLiteral("node %1: %2,%3").arg(i).arg(got[i].x()).arg(got[i].y())));
    QCOMPARE(items[0]->getColor(), color);
}

void TstCadBridge::shortAndLastRecords()
{
    // Five lines: skipped; six: converted; an unknown class: skipped; the
    // record holding "Autocad Eof" ends the file, whatever follows.
    writeImport("AcDbLine\nL\n1\n1\n1\n\n"
                "AcDbLine\nL\n1\n1\n1\n7\n\n"
                "AcDbSpline\nL\n1\n1\n1\n0\n0\n0\n\n"
                "  \n"
                "AcDbCircle\nL\n1\n1\n1\n0\n0\n0\n3\nAutocad Eof\n\n"
                "AcDbLine\nL\n1\n1\n1\n0\n0\n0\n5\n5\n");
    GvCAD2dApp doc;
    GvAcadImport::readImportFile(&doc, GvAcadImport::importFile());
    // The scene lists its items topmost first: look them up by kind.
    QCOMPARE(doc.GvItems().size(), 2);
    const QList<GvCadItem*> lines = doc.GvItems(1);
    QCOMPARE(lines.size(), 1);
    QVERIFY(near(nodes(lines[0])[0], QPointF(7, 0)));
    QCOMPARE(doc.GvItems(3).size(), 1);

    // A file holding only the end mark adds nothing; a missing file is refused.
    writeImport("Autocad Eof\n");
    GvCAD2dApp empty;
    QVERIFY(GvAcadImport::readImportFile(&empty, GvAcadImport::importFile()));
    QVERIFY(empty.GvItems().isEmpty());
    QFile::remove(GvAcadImport::importFile());
    QVERIFY(!GvAcadImport::readImportFile(&empty, GvAcadImport::importFile()));
}

// A record with a value beyond the drawing's range (a model file holding
// it could not be opened again) stays out, and the message window says how
// many did; the records beside it come in.
void TstCadBridge::recordsBeyondTheDrawingStayOut_data()
{
    QTest::addColumn<QString>("record");
    QTest::newRow("line end at 1e300") << "AcDbLine\nL\n1\n1\n1\n0\n0\n0\n1e300\n1";
    QTest::newRow("circle of radius 1e21") << "AcDbCircle\nL\n1\n1\n1\n0\n0\n0\n1e21";
    QTest::newRow("arc about a centre at -1e25") << "AcDbArc\nL\n1\n1\n1\n-1e25\n0\n0\n2\n0\n1\n1";
    QTest::newRow("polyline vertex at 1e308") << "AcDbPolyline\nL\n1\n1\n1\nFalse\n0\n0\n0\n0\n4\n1e308";
    QTest::newRow("text 1e30 high") << "AcDbText\nL\n1\n1\n1\n0\n0\n0\n1e30\nx";
}

void TstCadBridge::recordsBeyondTheDrawingStayOut()
{
    QFETCH(QString, record);
    writeImport("AcDbLine\nL\n1\n1\n1\n0\n0\n0\n5\n5\n\n" + record + "\n\nAutocad Eof\n");
    QPlainTextEdit pane;
    GvMsg::set(&pane, nullptr);
    GvCAD2dApp doc;
    QVERIFY(GvAcadImport::readImportFile(&doc, GvAcadImport::importFile()));
    GvMsg::set(nullptr, nullptr);
    QCOMPARE(doc.GvItems().size(), 1);
    QCOMPARE(doc.GvItems().first()->GetType(), 1);
    QVERIFY2(pane.toPlainText().contains(u("1个图形的坐标或字高超出图形范围,未导入")), qPrintable(pane.toPlainText()));
}

void TstCadBridge::closing_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("lastX");
    QTest::addColumn<int>("nodes");
    QTest::newRow("closed, last differs: first appended") << "True" << "0.5" << 4;
    QTest::newRow("closed, last equals first") << "True" << "0" << 3;
    QTest::newRow("closed, last within 1e-12") << "True" << "1e-13" << 3;
    QTest::newRow("closed, last 1e-11 off") << "True" << "1e-11" << 4;
    QTest::newRow("open is never closed") << "False" << "0.5" << 3;
}

void TstCadBridge::closing()
{
    QFETCH(QString, flag);
    QFETCH(QString, lastX);
    QFETCH(int, nodes);
    writeImport(QStringLiteral("AcDbPolyline\nL\n1\n1\n1\n%1\n3\n0\n0\n0\n4\n0\n%2\n0\n").arg(flag, lastX));
    GvCAD2dApp doc;
    GvAcadImport::readImportFile(&doc, GvAcadImport::importFile());
    QCOMPARE(doc.GvItems().size(), 1);
    const QList<QPointF> got = ::nodes(doc.GvItems()[0]);
    QCOMPARE(got.size(), nodes);
    if (nodes == 4)
        QCOMPARE(got.last(), got.first());
}

void TstCadBridge::cleanText_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("clean");
    QTest::newRow("font part and braces") << u("{\\fSimSun|b0|i0;坝顶}") << u("坝顶");
    QTest::newRow("two parts joined by a comma") << u("高程;25.0") << u("高程,25.0");
    QTest::newRow("only a font part") << u("\\fArial|b1") << QString();
    QTest::newRow("plain") << u("心墙") << u("心墙");
}

void TstCadBridge::cleanText()
{
    QFETCH(QString, raw);
    QFETCH(QString, clean);
    QCOMPARE(GvAcadImport::cleanText(raw), clean);
    // Through the file: the text item carries the cleaned text at (x, -y).
    writeImport(QStringLiteral("AcDbMText\nL\n0\n0\n0\n3\n4\n0\n2.5\n%1\n").arg(raw));
    GvCAD2dApp doc;
    GvAcadImport::readImportFile(&doc, GvAcadImport::importFile());
    QCOMPARE(doc.GvItems().size(), 1);
    auto* text = qobject_cast<GvCadItem22_Text1p*>(doc.GvItems()[0]);
    QVERIFY(text);
    QCOMPARE(text->text, clean);
    QCOMPARE(text->getTextHeight(), 2.5);
}

void TstCadBridge::wholeImportIsOneUndoStep()
{
    writeImport("AcDbLine\nL\n1\n1\n1\n0\n0\n0\n1\n1\n\n"
                "AcDbText\nL\n1\n1\n1\n0\n0\n0\n1\nA\n\n"
                "AcDbCircle\nL\n1\n1\n1\n0\n0\n0\n3\n\n"
                "AcDbText\nL\n1\n1\n1\n5\n0\n0\n1\nB\n\n"
                "AcDbArc\nL\n1\n1\n1\n0\n0\n0\n1\n0\n1\n1\nAutocad Eof\n");
    GvCAD2dApp doc;
    doc.addCircle(50, 50, 1);   // the user's own drawing before the import
    GvAcadImport::readImportFile(&doc, GvAcadImport::importFile());
    QCOMPARE(doc.GvItems().size(), 6);
    doc.undo();
    QCOMPARE(doc.GvItems().size(), 1);
    doc.redo();
    QCOMPARE(doc.GvItems().size(), 6);
}

void TstCadBridge::layerDialog()
{
    AcadDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
    dialog.setLayers({"a", "  ", " b ", "", u("坝体")});
    auto* list = dialog.findChild<QListWidget*>("listWidget");
    QCOMPARE(list->count(), 3);                       // blank names show no item
    QCOMPARE(list->item(1)->text(), QStringLiteral(" b "));   // shown as given
    QCOMPARE(list->selectionMode(), QAbstractItemView::NoSelection);
    QCOMPARE(dialog.checkedLayers(), (QStringList{"a", " b ", u("坝体")}));
    list->item(0)->setCheckState(Qt::Unchecked);
    QCOMPARE(dialog.checkedLayers(), (QStringList{" b ", u("坝体")}));
    QVERIFY(dialog.textWanted());
    dialog.findChild<QCheckBox*>("checkBox")->setChecked(true);
    QVERIFY(!dialog.textWanted());

    dialog.findChild<QPushButton*>("pushButton_3")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.selectionOnly());
    dialog.findChild<QPushButton*>("pushButton")->click();
    QVERIFY(!dialog.selectionOnly());
    dialog.findChild<QPushButton*>("pushButton_2")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Set again: the list is replaced.
    dialog.setLayers({"x"});
    QCOMPARE(dialog.checkedLayers(), QStringList{"x"});
}

void TstCadBridge::askForTheDrawing_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("code");
    QTest::newRow("OK") << QByteArray("echo getCad,OK") << 0;
    QTest::newRow("OK with blanks around") << QByteArray("echo '  getCad,OK '") << 0;
    QTest::newRow("no drawing") << QByteArray("echo getCad,NOCAD") << -3;
    QTest::newRow("no answer") << QByteArray(":") << -2;
}

void TstCadBridge::askForTheDrawing()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, code);
    FakeConsole fake(fakeCad(answer, "echo getLayerNames,OK,a", "echo getEntities,OK"), "GvAcadConsole");
    Bridge bridge;
    QCOMPARE(bridge.StartConsole(), 0);
    QCOMPARE(QDir::current().canonicalPath(), QDir(fake.dir.path()).canonicalPath());
    QCOMPARE(bridge.AskAutoCAD(), code);
    QStringList layers{"kept"};
    QCOMPARE(bridge.GetLayerNames(layers), code == 0 ? 0 : -1);
    QCOMPARE(layers, code == 0 ? QStringList{"a"} : QStringList{"kept"});
    GvCAD2dApp doc;
    QCOMPARE(bridge.ToTerravex0(&doc, 0, 1, {"a"}), code == 0 ? 0 : -1);
    bridge.goodby();
    QCOMPARE(bridge.state(), QProcess::NotRunning);   // goodby ends it
}

void TstCadBridge::layerNamesTravelClean()
{
    // Layer names keep their blanks; "," and ":" would break the command
    // line's fields and the "::" ends, and travel as "_".
    FakeConsole fake(fakeCad("echo getCad,OK", "echo 'getLayerNames,OK, a ,,b'", "echo getEntities,OK"), "GvAcadConsole");
    Bridge bridge;
    QCOMPARE(bridge.StartConsole(), 0);
    QStringList layers;
    QCOMPARE(bridge.GetLayerNames(layers), 0);
    QCOMPARE(layers, (QStringList{" a ", "", "b"}));
    GvCAD2dApp doc;
    QCOMPARE(bridge.ToTerravex0(&doc, 1, 0, {" a ", "x,y", "p::q", u("坝:体")}), 0);
    bridge.goodby();
    bridge.waitForFinished(5000);
    QByteArray request;
    for (const QByteArray& line : fake.file("log").split('\n')) {
        if (line.startsWith("getEntities"))
            request = line;
    }
    QCOMPARE(request, "getEntities," + QDir::toNativeSeparators(GvAcadImport::importFile()).toUtf8() + ",1,0, a ::x_y::p__q::"
                          + GvTextCodec::toGbk(u("坝_体")) + "::");
}

void TstCadBridge::staleImportFileIsNotRead()
{
    // A file left by an earlier import is gone before the request: a
    // console that answers OK without writing imports nothing.
    writeImport("AcDbLine\nL\n1\n1\n1\n0\n0\n0\n1\n1\nAutocad Eof\n");
    FakeConsole fake(fakeCad("echo getCad,OK", "echo getLayerNames,OK,a", "echo getEntities,OK"), "GvAcadConsole");
    Bridge bridge;
    QCOMPARE(bridge.StartConsole(), 0);
    GvCAD2dApp doc;
    QCOMPARE(bridge.ToTerravex0(&doc, 0, 1, {"a"}), 0);
    QVERIFY(doc.GvItems().isEmpty());
    QVERIFY(!QFile::exists(GvAcadImport::importFile()));
}

void TstCadBridge::longWaitCanBeCancelled()
{
    FakeConsole fake(fakeCad("echo getCad,OK", "echo getLayerNames,OK,a", "sleep 30"), "GvAcadConsole");
    Bridge bridge;
    QCOMPARE(bridge.StartConsole(), 0);
    GvCAD2dApp doc;
    cancelProgressWhenShown();
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(bridge.ToTerravex0(&doc, 0, 1, {"a"}), -2);
    QVERIFY(clock.elapsed() < 20000);
    QVERIFY(doc.GvItems().isEmpty());
}

void TstCadBridge::exportLines()
{
    FakeConsole fake(fakeCad("echo getCad,OK", ":", ":"), "GvAcadConsole");
    GvCAD2dApp doc;
    QList<QPointF> line{{0, 0}, {10, 5}};
    doc.AddPLine(&line, -1);                       // model points: scene (0,0) (10,-5)
    doc.AddText1p(u("第一行\n第二行"), QPointF(2, -2), 1.0, 0, 0);
    doc.addCircle(100, 100, 1)->setVisible(false); // hidden: not exported
    Bridge bridge;
    QCOMPARE(bridge.StartConsole(), 0);
    QCOMPARE(bridge.AskAutoCAD(), 0);
    bridge.FromTerravex(&doc);
    bridge.goodby();
    bridge.waitForFinished(5000);
    QStringList log = GvTextCodec::fromGbk(fake.file("log")).split('\n', Qt::SkipEmptyParts);
    // The program may be ended before it logs "exit".
    if (log.last() == QLatin1String("exit"))
        log.removeLast();
    // getCad, zoom2p, the items' lines, update: a text of two lines goes as
    // one line, so no line of it reads as a command of its own.
    QVERIFY(log.size() >= 5);
    QCOMPARE(log.first(), QStringLiteral("getCad"));
    QVERIFY(log[1].startsWith("zoom2p,"));
    for (int i = 2; i < log.size() - 1; ++i)
        QVERIFY2(log[i].startsWith("draw,"), qPrintable(log[i]));
    QCOMPARE(log.last(), QStringLiteral("update"));
    const QStringList zoom = log[1].split(',');
    // The drawing spans at least x 0..10, y 0..5 (y up): the window holds it
    // with a margin of at least 10 / 2.5 on every side.
    QCOMPARE(zoom.size(), 5);
    QVERIFY(zoom[1].toDouble() <= -4 && zoom[2].toDouble() <= -4);
    QVERIFY(zoom[3].toDouble() >= 14 && zoom[4].toDouble() >= 9);
    QVERIFY(log.contains(QStringLiteral("draw,pline2d,255,255,255,1,0,0,10,5"))
            || log.filter(QRegularExpression("^draw,pline2d,.*,0,0,10,5$")).size() == 1);
    const QStringList texts = log.filter(QRegularExpression("^draw,text,"));
    QCOMPARE(texts.size(), 1);
    QVERIFY(texts[0].contains(u("第一行 第二行")));
    // The hidden circle is not drawn.
    QVERIFY(log.filter(QRegularExpression("^draw,circle,")).isEmpty());
}

void TstCadBridge::exportWindow_data()
{
    QTest::addColumn<QList<QPointF>>("line");   // model points; none: an empty drawing
    QTest::addColumn<bool>("hiddenFarCircle");
    QTest::addColumn<QList<double>>("zoom");     // left, lower, right, upper; none: no zoom2p
    QTest::newRow("empty drawing: update only") << QList<QPointF>{} << false << QList<double>{};
    // Grown by 0.1 / 2.5 on every side: 0.18 by 0.18, no window.
    QTest::newRow("0.1 by 0.1: no window") << QList<QPointF>{{0, 0}, {0.1, 0.1}} << false << QList<double>{};
    // 0.6 by 0.2 grown by 0.24 on every side: 1.08 by 0.68, so a window
    // from (-0.24, -0.24) to (0.84, 0.44).
    QTest::newRow("0.6 by 0.2: grown past 1 wide")
        << QList<QPointF>{{0, 0}, {0.6, 0.2}} << false << QList<double>{-0.24, -0.24, 0.84, 0.44};
    QTest::newRow("a hidden item far off does not widen the window")
        << QList<QPointF>{{0, 0}, {0.6, 0.2}} << true << QList<double>{-0.24, -0.24, 0.84, 0.44};
}

// The window is the nodes of the items drawn, grown by the larger side /
// 2.5 on every side, and is sent only when it is over 1 wide or high; the
// item lines and "update" go out whatever the window.
void TstCadBridge::exportWindow()
{
    QFETCH(QList<QPointF>, line);
    QFETCH(bool, hiddenFarCircle);
    QFETCH(QList<double>, zoom);
    FakeConsole fake(fakeCad("echo getCad,OK", ":", ":"), "GvAcadConsole");
    GvCAD2dApp doc;
    if (!line.isEmpty())
        doc.AddPLine(&line, -1);
    if (hiddenFarCircle)
        doc.addCircle(100, 100, 1)->setVisible(false);
    {
        Bridge bridge;
        QCOMPARE(bridge.StartConsole(), 0);
        bridge.FromTerravex(&doc);
        bridge.goodby();
    }
    const QStringList sent = QString::fromLatin1(fake.file("log"))
                                 .split('\n', Qt::SkipEmptyParts)
                                 .filter(QRegularExpression("^(zoom2p|draw|update)"));
    QCOMPARE(sent.size(), (zoom.isEmpty() ? 1 : 2) + (line.isEmpty() ? 0 : 1));
    QCOMPARE(sent.last(), QStringLiteral("update"));
    if (!line.isEmpty())
        QVERIFY(sent[sent.size() - 2].startsWith("draw,pline2d,"));
    if (zoom.isEmpty())
        return;
    const QStringList window = sent.first().split(',');
    QCOMPARE(window.size(), 5);
    QCOMPARE(window.first(), QStringLiteral("zoom2p"));
    for (int i = 0; i < 4; ++i)
        QVERIFY2(std::fabs(window[i + 1].toDouble() - zoom[i]) < 1e-9, qPrintable(sent.first()));
}

// The whole exchange with our console over the drawing that another DXF
// library wrote: every entity of the layers chosen comes in (y negated in
// the scene), and the document drawn back gives the same geometry in the
// output file.
void TstCadBridge::exchangeWithOurConsole()
{
    QTemporaryDir box;
    const QString drawing = box.filePath(u("断面.dxf"));
    QVERIFY(QFile::copy(QStringLiteral(GV_DXF_DATA_DIR "/section_r2010.dxf"), drawing));
    const QString output = box.filePath("out.dxf");
    qputenv("TERRAVEX_ACAD_DRAWING", drawing.toUtf8());
    qputenv("TERRAVEX_ACAD_OUTPUT", output.toUtf8());
    qputenv("TERRAVEX_PROGRAM_DIR", GV_PROGRAM_DIR);

    // 1. Layers and entities in.
    GvCAD2dApp doc;
    {
        Bridge bridge;
        QCOMPARE(bridge.StartConsole(), 0);
        QCOMPARE(bridge.AskAutoCAD(), 0);
        QStringList layers;
        QCOMPARE(bridge.GetLayerNames(layers), 0);
        QVERIFY(layers.contains(u("坝体")) && layers.contains(u("地基")) && layers.contains(u("隐藏")));
        QCOMPARE(bridge.ToTerravex0(&doc, 0, 1, {u("坝体"), u("地基"), "0"}), 0);
        bridge.goodby();
    }
    // 2 lines, 3 polylines, a circle, an arc, a text and a multi-line text.
    QList<int> types;
    for (GvCadItem* item : doc.GvItems())
        types << item->GetType();
    std::sort(types.begin(), types.end());
    QCOMPARE(types, (QList<int>{1, 1, 2, 3, 4, 4, 4, 22, 22}));
    bool dam = false;
    for (GvCadItem* item : doc.GvItems(4)) {
        const QList<QPointF> n = nodes(item);
        if (n.size() == 5 && near(n[1], QPointF(50, -25)) && near(n[4], QPointF(20, 0)))
            dam = true;   // closed: the first vertex again
    }
    QVERIFY(dam);
    for (GvCadItem* item : doc.GvItems(3))
        QCOMPARE(item->getColor(), QColor(255, 0, 0));   // the layer's colour 1

    // 2. The document out again.
    {
        Bridge bridge;
        QCOMPARE(bridge.StartConsole(), 0);
        QCOMPARE(bridge.AskAutoCAD(), 0);
        bridge.FromTerravex(&doc);
        bridge.goodby();
    }
    qunsetenv("TERRAVEX_ACAD_DRAWING");
    qunsetenv("TERRAVEX_ACAD_OUTPUT");
    QVERIFY(QFile::exists(output));
    QFile::remove(QStringLiteral(GV_CAD_EXCHANGE_OUT));
    QFile::copy(output, QStringLiteral(GV_CAD_EXCHANGE_OUT));   // for the outside check

    GvDxfReader back;
    back.ReadCad2000DxfFormat(output);
    bool damBack = false, baseLine = false;
    for (const Polyline3d& l : *back.getDxfLines()) {
        if (l.points.size() == 5 && std::fabs(l.points[1].x - 50) < 1e-6 && std::fabs(l.points[1].y - 25) < 1e-6)
            damBack = true;
        if (l.points.size() == 2 && std::fabs(l.points[1].x - 120.5) < 1e-6 && std::fabs(l.points[1].y) < 1e-6)
            baseLine = true;
    }
    QVERIFY(damBack);
    QVERIFY(baseLine);
    QCOMPARE(back.getDxfCircle()->size(), 2);
    bool arc = false;
    for (const Circle& c : *back.getDxfCircle()) {
        if (c.isArc && std::fabs(c.cx - 60) < 1e-6 && std::fabs(c.cy - 10) < 1e-6 && std::fabs(c.radius - 5) < 1e-6
            && std::fabs(c.startAngle - 30) < 1e-4 && std::fabs(c.endAngle - 150) < 1e-4)
            arc = true;
    }
    QVERIFY(arc);
    QStringList texts;
    for (const cadText& t : *back.getDxfText())
        texts << t.text;
    QVERIFY(texts.contains(u("坝顶高程 25.0")));
    QVERIFY(texts.contains(u("黏土心墙")));
}

// The console given a drawing it cannot read answers at once that there
// is none, and ends on "exit": a folder (its stream opened and failed every
// read, and the console spun), a sparse file of 2 GiB of zeros, a line
// longer than the DXF library's buffer, a missing file and one it may not
// read. A drawing it can read is the control.
void TstCadBridge::consoleRefusesWhatIsNoDrawing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a drawing (control)") << "drawing";
    QTest::newRow("folder") << "folder";
    QTest::newRow("2 GiB of zeros, sparse") << "2 GiB of zeros, sparse";
    QTest::newRow("line longer than the library's buffer") << "long line";
    QTest::newRow("missing") << "missing";
    if (gvtest::permissionsHold())
        QTest::newRow("unreadable") << "unreadable";
}

void TstCadBridge::consoleRefusesWhatIsNoDrawing()
{
    QFETCH(QString, kind);
    QTemporaryDir box;
    QFile source(QStringLiteral(GV_DXF_DATA_DIR "/section_r2010.dxf"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QByteArray drawing = source.readAll();
    QString path;
    if (kind == QStringLiteral("drawing") || kind == QStringLiteral("long line")) {
        if (kind == QStringLiteral("long line"))
            drawing = "999\n" + QByteArray(5000, 'x') + "\n" + drawing;
        path = box.filePath(QStringLiteral("drawing.dxf"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(drawing);
    } else {
        path = gvtest::makeHostileFile(kind, box.path(), QStringLiteral(".dxf"), drawing);
    }
    QVERIFY(!path.isEmpty());

    QProcess console;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TERRAVEX_ACAD_DRAWING"), path);
    env.insert(QStringLiteral("TERRAVEX_ACAD_OUTPUT"), box.filePath(QStringLiteral("out.dxf")));
    console.setProcessEnvironment(env);
    console.start(QStringLiteral(GV_PROGRAM_DIR "/GvAcadConsole"), {});
    QVERIFY(console.waitForStarted(10000));
    console.write("getCad\ngetLayerNames\nexit\n");
    const bool ended = console.waitForFinished(30000);
    if (!ended)
        console.kill();
    QVERIFY2(ended, "the console did not answer");
    QStringList answers = QString::fromLocal8Bit(console.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (QString& a : answers)
        a = a.trimmed();
    answers.removeAll(QString());
    if (kind == QStringLiteral("drawing")) {
        QCOMPARE(answers.value(0), QStringLiteral("getCad,OK"));
        QVERIFY2(answers.value(1).startsWith(QStringLiteral("getLayerNames,OK,")), qPrintable(answers.value(1)));
    } else {
        QCOMPARE(answers, (QStringList{QStringLiteral("getCad,NOCAD"), QStringLiteral("getLayerNames,NOCAD")}));
    }
    QVERIFY(!QFile::exists(box.filePath(QStringLiteral("out.dxf"))));
}

GV_TEST_CLASS(TstCadBridge)
#include "tst_cadbridge.moc"
