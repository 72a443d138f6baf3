// The earlier CAD bridge: answers handled as they arrive (a negative
// "getCad" asks for no layers, a negative layer answer keeps the layers, a
// late entity answer still imports into the kept document), LF-ended
// lines, and an import and a drawing through our CAD console.
#include "acaddialog.h"
#include "autocad.h"
#include "fakeconsole.h"
#include "gvacadimport.h"
#include "gvcad2dapp.h"
#include "gvcaditem.h"
#include "gvdxfreader.h"
#include "gvtestregistry.h"
#include "gvtextcodec.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Answers getCad and getLayerNames with the files "cad" and "layers" of
// its folder, logs every line as read (CR kept, shown as "^M"), and answers
// getEntities first with a progress line, then after a second, having
// written one line record into the file named in the request. The bridge
// sets no working folder: the script goes to its own.
const QByteArray fake = R"(d=$(dirname "$0"); cd "$d" || exit 1
cr=$(printf '\r')
while IFS= read -r line; do
  printf '%s\n' "$line" | sed "s/$cr/^M/g" >> log
  case "$line" in
    exit*) exit 0;;
    getCad) cat cad;;
    getLayerNames) cat layers;;
    getEntities*) f=$(printf '%s' "$line" | cut -d, -f2)
      printf 'AcDbLine\nL\n1\n1\n1\n0\n0\n0\n3\n4\nAutocad Eof\n' > "$f"
      echo progress,1
      ( sleep 1; echo getEntities,OK ) &;;
    *) echo "${line%%,*},OK";;
  esac
done
)";

void write(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    QFile f(dir.filePath(QString::fromLatin1(name)));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Runs `act` on the layer dialog once it shows.
void onDialog(std::function<void(AcadDialog*)> act)
{
    QTimer::singleShot(0, [act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<AcadDialog*>(w); d && d->isVisible()) {
                act(d);
                return;
            }
        }
        onDialog(act);
    });
}

// Our CAD console as the bridge's program, over a copy of the section
// drawing in a folder of its own and an output file beside it; the
// settings are put back when it goes.
struct OurConsole {
    OurConsole()
    {
        ready = QFile::copy(QStringLiteral(GV_DXF_DATA_DIR "/section_r12.dxf"), drawing);
        qputenv("TERRAVEX_ACAD_DRAWING", drawing.toUtf8());
        qputenv("TERRAVEX_ACAD_OUTPUT", output.toUtf8());
        qputenv("TERRAVEX_PROGRAM_DIR", GV_PROGRAM_DIR);
    }
    // A bridge on it that started and found the drawing; null otherwise.
    AutoCad* startedBridge() const
    {
        auto* bridge = new AutoCad;
        if (ready && bridge->start() && bridge->getCad())
            return bridge;
        bridge->exit();
        return nullptr;
    }
    ~OurConsole()
    {
        qunsetenv("TERRAVEX_ACAD_DRAWING");
        qunsetenv("TERRAVEX_ACAD_OUTPUT");
    }
    QTemporaryDir box;
    const QString drawing = box.filePath(QStringLiteral("section.dxf"));
    const QString output = box.filePath(QStringLiteral("out.dxf"));
    bool ready = false;
};

} // namespace

class TstAutoCad : public QObject
{
    Q_OBJECT

private slots:
    void answersAsTheyCome();
    void lateEntityAnswerImports();
    void throughOurConsole();
    void drawingReachesTheOutputWithoutUpdate();
    void consoleWritesAtTheEndOfItsInput();
};

void TstAutoCad::answersAsTheyCome()
{
    FakeConsole console(fake, "GvAcadWordConsole");
    write(console.dir, "cad", "getCad,NOCAD\n");
    write(console.dir, "layers", "getLayerNames,OK,a,b\n");
    auto* bridge = new AutoCad;
    QVERIFY(bridge->start());
    // Not OK: no layer request follows.
    QVERIFY(!bridge->getCad());
    QVERIFY(bridge->layerNames().isEmpty());
    write(console.dir, "cad", "getCad,OK\n");
    QVERIFY(bridge->getCad());
    QCOMPARE(bridge->layerNames(), (QStringList{"a", "b"}));
    // A layer answer without OK keeps the layers.
    write(console.dir, "layers", "getLayerNames,NO,x\n");
    QVERIFY(bridge->getCad());
    QCOMPARE(bridge->layerNames(), (QStringList{"a", "b"}));
    // Too short, unknown: ignored.
    bridge->sendCommand("getCad\nx");
    bridge->addlayer(QStringLiteral("坝体"));
    bridge->CadDrawEntity("circle,1,2,3,1,0,0,1");
    bridge->exit();
    // Every command ends with LF alone; line breaks inside are dropped. The
    // program may be killed before it logs "exit".
    const QByteArray expected = "getCad\ngetCad\ngetLayerNames\ngetCad\ngetLayerNames\ngetCadx\n"
                                + GvTextCodec::toGbk(QStringLiteral("addLayer,坝体")) + "\ndraw,circle,1,2,3,1,0,0,1\n";
    const QByteArray log = console.file("log");
    QVERIFY2(log == expected || log == expected + "exit\n", log.constData());
}

void TstAutoCad::lateEntityAnswerImports()
{
    FakeConsole console(fake, "GvAcadWordConsole");
    write(console.dir, "cad", "getCad,OK\n");
    write(console.dir, "layers", "getLayerNames,OK,a\n");
    auto* bridge = new AutoCad;
    QVERIFY(bridge->start());
    QVERIFY(bridge->getCad());
    GvCAD2dApp doc;
    onDialog([](AcadDialog* d) { d->findChild<QPushButton*>("pushButton")->click(); });
    bridge->getAutocadEntities(&doc);
    // The request went out and was answered by the progress line only.
    QVERIFY(doc.GvItems().isEmpty());
    QTRY_COMPARE(doc.GvItems().size(), 1);
    QCOMPARE(*doc.GvItems()[0]->GetNodes(), (QList<QPointF>{{0, 0}, {3, -4}}));
    bridge->exit();
    QVERIFY(console.file("log").contains(",0,1,a::\n"));
}

void TstAutoCad::throughOurConsole()
{
    OurConsole files;
    AutoCad* bridge = files.startedBridge();
    QVERIFY(bridge);
    QVERIFY(bridge->layerNames().contains(QStringLiteral("坝体")));
    GvCAD2dApp doc;
    // Texts and the layer that is off left out this time.
    onDialog([](AcadDialog* d) {
        d->findChild<QCheckBox*>("checkBox")->setChecked(true);
        for (QListWidgetItem* item : d->findChild<QListWidget*>("listWidget")->findItems(QStringLiteral("隐藏"), Qt::MatchExactly))
            item->setCheckState(Qt::Unchecked);
        d->findChild<QPushButton*>("pushButton")->click();
    });
    bridge->getAutocadEntities(&doc);
    QTRY_COMPARE(doc.GvItems().size(), 7);   // 2 lines, 3 polylines, a circle, an arc
    QVERIFY(doc.GvItems(22).isEmpty());

    bridge->addlayer(QStringLiteral("结果"));
    bridge->CadDrawEntity(QStringLiteral("circle,0,0,255,1,3,4,5"));
    bridge->sendCommand(QStringLiteral("update"));
    bridge->exit();

    GvDxfReader back;
    back.ReadCad2000DxfFormat(files.output);
    QCOMPARE(back.getDxfCircle()->size(), 1);
    const Circle c = back.getDxfCircle()->first();
    QCOMPARE(c.layer, QStringLiteral("结果"));
    QCOMPARE(c.cx, 3.0);
    QCOMPARE(c.cy, 4.0);
    QCOMPARE(c.radius, 5.0);
}

// The bridge never sends "update": what it draws reaches the output file
// when the program reads "exit", which the bridge waits for.
void TstAutoCad::drawingReachesTheOutputWithoutUpdate()
{
    OurConsole files;
    AutoCad* bridge = files.startedBridge();
    QVERIFY(bridge);
    bridge->addlayer(QStringLiteral("结果"));
    bridge->CadDrawEntity(QStringLiteral("pline2d,255,0,0,1,0,0,10,5,20,0"));
    bridge->exit();

    GvDxfReader back;
    back.ReadCad2000DxfFormat(files.output);
    QCOMPARE(back.getDxfLines()->size(), 1);
    const Polyline3d& line = back.getDxfLines()->first();
    QCOMPARE(line.layer, QStringLiteral("结果"));
    QCOMPARE(line.points.size(), 3);
    QCOMPARE(QPointF(line.points[1].x, line.points[1].y), QPointF(10, 5));
    QCOMPARE(QPointF(line.points[2].x, line.points[2].y), QPointF(20, 0));
}

// A program whose input ends without "exit" writes what was drawn too;
// nothing is written when nothing was drawn.
void TstAutoCad::consoleWritesAtTheEndOfItsInput()
{
    OurConsole files;
    QVERIFY(files.ready);
    const QString& output = files.output;
    for (const bool drawn : {false, true}) {
        QProcess console;
        console.start(QStringLiteral(GV_PROGRAM_DIR "/GvAcadWordConsole"), QStringList());
        QVERIFY(console.waitForStarted(30000));
        console.write("getCad\n");
        if (drawn)
            console.write("draw,circle,0,0,255,1,3,4,5\n");
        console.closeWriteChannel();
        QVERIFY(console.waitForFinished(30000));
        QCOMPARE(console.exitCode(), 0);
        QCOMPARE(QFile::exists(output), drawn);
    }
    GvDxfReader back;
    back.ReadCad2000DxfFormat(output);
    QCOMPARE(back.getDxfCircle()->size(), 1);
    QCOMPARE(back.getDxfCircle()->first().radius, 5.0);
}

GV_TEST_CLASS(TstAutoCad)
#include "tst_acadword.moc"
