// The script runner: reading with includes, the command words and their
// blocks, and a whole run from a drawn rectangle to its discharge.
#include "femconst.h"
#include "femdb.h"
#include "femstate.h"
#include "femstates.h"
#include "gvcad2dapp.h"
#include "gvcaditem.h"
#include "gvcaditem21_loadq.h"
#include "gvcaditems.h"
#include "gvcaditemmaker.h"
#include "gvdialoganswers.h"
#include "gvmaterial.h"
#include "gvmaterials.h"
#include "gvscript.h"
#include "gvsetting.h"
#include "gvtestpictures.h"
#include "gvtestregistry.h"
#include "gvtextcodec.h"
#include "options.h"
#include "propertydata.h"
#include "tst_emfreader.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// Writes the lines as a GBK script file and returns its path.
QString writeScript(const QTemporaryDir& dir, const QString& name, const QStringList& lines)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(GvTextCodec::toGbk(lines.join(QLatin1Char('\n')) + QLatin1Char('\n')));
    return path;
}

QStringList said(const QSignalSpy& spy)
{
    QStringList out;
    for (const QList<QVariant>& args : spy)
        out << args.at(0).toString();
    return out;
}

// Runs the lines on the document; the result and the messages.
int runLines(GvCAD2dApp& doc, QStringList lines, QStringList* messages = nullptr)
{
    GvScript script;
    QSignalSpy spy(&script, &GvScript::sig_msg);
    const int rc = script.run(lines, &doc);
    if (messages)
        *messages = said(spy);
    return rc;
}

QList<QPointF> nodesOf(GvCadItem* item)
{
    return *item->GetNodes();
}

// A clay rectangle 20 m long and 6 m high between heads of 12 m and 9 m,
// meshed, solved, its head contours and arrows drawn and written into the
// metafile; `first` comes before the rest.
QStringList rectangleScript(const QString& emf, const QStringList& first = {})
{
    return first
           + QStringList{QStringLiteral("// a rectangle between two heads"), QStringLiteral("*mat 0 粘土"),
                         QStringLiteral("*mat_seep 1e-5 1e-5"), QStringLiteral("*zoon_polygon 粘土"),
                         QStringLiteral("0 0"), QStringLiteral("20 0"), QStringLiteral("20 6"), QStringLiteral("0 6"),
                         QStringLiteral("end"), QStringLiteral("*mesh 1.5"), QStringLiteral("*SurvyHLine"),
                         QStringLiteral("0 0 12 11"), QStringLiteral("0 6 12 11"), QString(),
                         QStringLiteral("*SurvyHLine"), QStringLiteral("20 0 9 8"), QStringLiteral("20 6 9 8"),
                         QString(), QStringLiteral("*seep_solv_laplace"), QStringLiteral("*seep_post_contour h"),
                         QStringLiteral("*seep_post_field"), QStringLiteral("*emf ") + emf};
}

} // namespace

class TstScript : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { options::create(); }
    void readFailures_data();
    void readFailures();
    void includesInPlace();
    void words_data();
    void words();
    void polygonBlock();
    void headBlocks();
    void surveyLineFeedsTheSolve();
    void hardErrors_data();
    void hardErrors();
    void emfWithoutName();
    void rectangleDischarge();
    void namesStayInTheScriptFolder_data();
    void namesStayInTheScriptFolder();
    void foldersTheSettingsName();
    void includeChainBounded_data();
    void includeChainBounded();
    void noScriptFile_data();
    void noScriptFile();
    void valuesTheModelFileRefuses_data();
    void valuesTheModelFileRefuses();
    void figureOfASmallModel();
};

// Each failure of reading names its file or line and runs nothing: the
// material of the first line is not added.
void TstScript::readFailures_data()
{
    QTest::addColumn<QStringList>("main");
    QTest::addColumn<QStringList>("other");
    QTest::addColumn<QString>("message");
    const QString add = QStringLiteral("*mat 0 土");
    QTest::newRow("include without a name") << QStringList{add, QStringLiteral("*file")} << QStringList{}
                                            << QStringLiteral("*file:格式错误,第2行");
    QTest::newRow("missing include") << QStringList{add, QString(), QStringLiteral("*file nowhere.scp")}
                                     << QStringList{} << QStringLiteral("*file,nowhere.scp:文件不存在,第3行");
    QTest::newRow("missing include, deeper") << QStringList{add, QStringLiteral("*file b.scp")}
                                             << QStringList{QStringLiteral("//b"), QStringLiteral("*FILE gone.scp")}
                                             << QStringLiteral("*FILE,gone.scp:文件不存在,第2行");
    QTest::newRow("includes itself") << QStringList{add, QStringLiteral("*file a.scp")} << QStringList{}
                                     << QStringLiteral("*file,a.scp:格式错误,第2行,文件包含了自身");
    QTest::newRow("include cycle") << QStringList{add, QStringLiteral("*file b.scp")}
                                   << QStringList{QStringLiteral("*file a.scp")}
                                   << QStringLiteral("*file,a.scp:格式错误,第1行,文件包含了自身");
}

void TstScript::readFailures()
{
    QFETCH(QStringList, main);
    QFETCH(QStringList, other);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = writeScript(dir, QStringLiteral("a.scp"), main);
    writeScript(dir, QStringLiteral("b.scp"), other);
    GvCAD2dApp doc;
    GvScript script;
    QSignalSpy spy(&script, &GvScript::sig_msg);
    QCOMPARE(script.runFile(path, &doc), -1);
    QCOMPARE(said(spy), QStringList{message});
    QCOMPARE(doc.getMaterials()->count(), 0);
}

// An include is found beside the including file and its lines take the
// place of the "*file" line; a missing script or an empty name (a
// cancelled dialog) is said and nothing runs.
void TstScript::includesInPlace()
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("sub")));
    writeScript(dir, QStringLiteral("sub/b.scp"), {QStringLiteral("*mat 0 二")});
    const QString path = writeScript(
        dir, QStringLiteral("sub/a.scp"),
        {QStringLiteral("*mat 0 一"), QStringLiteral("*file b.scp"), QStringLiteral("*mat 1 三")});
    GvCAD2dApp doc;
    GvScript script;
    QSignalSpy spy(&script, &GvScript::sig_msg);
    QCOMPARE(script.runFile(path, &doc), 0);
    QCOMPARE(doc.getMaterials()->getMatNames(),
             (QList<QString>{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")}));
    QCOMPARE(spy.count(), 0);

    const QString missing = dir.filePath(QStringLiteral("none.scp"));
    QCOMPARE(script.runFile(missing, &doc), -1);
    QCOMPARE(script.runFile(QString(), &doc), -1);
    QCOMPARE(said(spy), (QStringList{missing + QStringLiteral("文件不存在,"), QStringLiteral("文件不存在,")}));
}

// Command words match whole and without regard to case; blanks and commas
// separate alike; comments and unknown words are passed over.
void TstScript::words_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<double>("kx");
    QTest::newRow("lower case") << QStringList{QStringLiteral("*mat 0 土"), QStringLiteral("*mat_seep 2e-5 1e-5")}
                                << QStringList{QStringLiteral("土")} << 2e-5;
    QTest::newRow("capitals, commas and blank runs")
        << QStringList{QStringLiteral("  *MAT,0,, 土  "), QStringLiteral("*Mat_Seep 3e-5,  1e-5 0 0.2")}
        << QStringList{QStringLiteral("土")} << 3e-5;
    QTest::newRow("one letter more is no word")
        << QStringList{QStringLiteral("*mat 0 土"), QStringLiteral("*mats 0 石"), QStringLiteral("*mat_seeps 9 9")}
        << QStringList{QStringLiteral("土")} << 1e-7;
    QTest::newRow("comment") << QStringList{QStringLiteral("//*mat 0 石"), QStringLiteral("*mat 0 土")}
                             << QStringList{QStringLiteral("土")} << 1e-7;
}

void TstScript::words()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, names);
    QFETCH(double, kx);
    GvCAD2dApp doc;
    QCOMPARE(runLines(doc, lines), 0);
    QCOMPARE(QStringList(doc.getMaterials()->getMatNames()), names);
    double x = 0, y = 0, z = 0, mu = 0;
    doc.getMaterials()->getSeepkxkykzmu(-1, 0, x, y, z, mu);
    if (kx != 1e-7)   // the default permeability of a new material stays
        QCOMPARE(x, kx);
}

// A polygon block: points with y up turned into the scene; the line with
// fewer than two tokens ends the block and goes with it, even when it is a
// command; two points add nothing.
void TstScript::polygonBlock()
{
    GvCAD2dApp doc;
    QCOMPARE(runLines(doc, {QStringLiteral("*mat 0 土"), QStringLiteral("*zoon_polygon 土 ignored"),
                            QStringLiteral("0 0"), QStringLiteral("4,0"), QStringLiteral("4 3 extra"),
                            QStringLiteral("*clear"), QStringLiteral("*zoon_polygon 土"), QStringLiteral("0 0"),
                            QStringLiteral("1 1"), QString()}),
             0);
    const QList<GvCadItem*> zones = doc.GvItems(10);
    QCOMPARE(zones.size(), 1);   // *clear was consumed, the second block had two points
    QCOMPARE(nodesOf(zones.first()), (QList<QPointF>{QPointF(0, 0), QPointF(4, 0), QPointF(4, -3)}));
    QCOMPARE(zones.first()->GetProperty()->GetValue(QStringLiteral("材料名")).toString(), QStringLiteral("土"));
    QCOMPARE(zones.first()->getColor(), doc.getMaterials()->getColor(QStringLiteral("土")));
    QCOMPARE(doc.getMaterials()->count(), 1);
}

// "*bc_seepHxy" takes its points as the scene has them, "*SurvyHLine" with
// y up; a block of one point adds nothing.
void TstScript::headBlocks()
{
    GvCAD2dApp doc;
    QCOMPARE(runLines(doc, {QStringLiteral("*bc_seepHxy 0.002"), QStringLiteral("0 1 5"), QStringLiteral("2 3 6"),
                            QStringLiteral("end"), QStringLiteral("*SurvyHLine"), QStringLiteral("0 1 5 4"),
                            QStringLiteral("2 3 6 5"), QString(), QStringLiteral("*bc_seepHxy"),
                            QStringLiteral("7 7 7"), QString(), QStringLiteral("*SurvyHLine"),
                            QStringLiteral("7 7 7 7")}),
             0);
    const QList<GvCadItem*> lines = doc.GvItems(23);
    QCOMPARE(lines.size(), 2);
    const QList<QPointF> asGiven{QPointF(0, 1), QPointF(2, 3)}, turned{QPointF(0, -1), QPointF(2, -3)};
    QVERIFY((nodesOf(lines.at(0)) == asGiven && nodesOf(lines.at(1)) == turned)
            || (nodesOf(lines.at(1)) == asGiven && nodesOf(lines.at(0)) == turned));
    for (GvCadItem* line : lines)
        QCOMPARE(static_cast<GvCadItem21_Loadq*>(line)->getValues(), (QList<double>{5, 6}));
}

// Two survey lines give the solve its two heads and thicknesses; a second
// run starts without them and the solve has no boundary.
void TstScript::surveyLineFeedsTheSolve()
{
    GvCAD2dApp doc;
    GvMaterials* mats = doc.getMaterials();
    mats->AddMat(0, QStringLiteral("砂"));
    mats->at(0)->setSeepkxkykzmu(2e-5, 2e-5, 0, 0.2);
    // 4 x 2 quadrilaterals over 0 .. 4 x 0 .. 2.
    femdb* mesh = doc.getMesh();
    for (int j = 0; j <= 2; ++j)
        for (int i = 0; i <= 4; ++i) {
            const double c[2] = {double(i), double(j)};
            mesh->AddXYZ(c);
        }
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 4; ++i) {
            const int a = j * 5 + i;
            const int q[4] = {a, a + 1, a + 6, a + 5};
            mesh->AddEle(femConst::Quad4, 0, 0, q);
        }
    mesh->sortbyloadid();
    // Thickness 3 m on both ends (h - b), heads 10 and 6 m: q = k t Δh H / L
    // = 2e-5 * 3 * 4 * 2 / 4.
    QStringList messages;
    QCOMPARE(runLines(doc,
                      {QStringLiteral("*SurvyHLine"), QStringLiteral("0 0 10 7"), QStringLiteral("0 2 10 7"), QString(),
                       QStringLiteral("*SurvyHLine"), QStringLiteral("4 0 6 3"), QStringLiteral("4 2 6 3"), QString(),
                       QStringLiteral("*seep_solv_laplace")},
                      &messages),
             0);
    QCOMPARE(messages, QStringList{QStringLiteral("渗流Laplace求解成功,")});
    femState* s = doc.getSeepStates()->at(0);
    QVERIFY(qAbs(s->get1NodeValue(2, 0) - 8.0) < 1e-9);   // middle of the straight head drop
    QVERIFY(qAbs(s->getNotesText()->at(2).toDouble() / (2e-5 * 3 * 4 * 2 / 4) - 1) < 1e-5);

    QCOMPARE(runLines(doc, {QStringLiteral("*seep_solv_laplace")}, &messages), -1);
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages.first() != QStringLiteral("渗流Laplace求解成功,"));
}

// Hard errors name the line and stop the script: the line after them does
// not run (no material "后").
void TstScript::hardErrors_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("message");
    const QString after = QStringLiteral("*mat 0 后");
    QTest::newRow("seepage parameters before any material")
        << QStringList{QStringLiteral("*mat_seep 1e-5 1e-5"), after} << QStringLiteral("*mat_seep,1e-5,1e-5:格式错误,第1行");
    QTest::newRow("material without a name") << QStringList{QStringLiteral("*mat 0"), after}
                                             << QStringLiteral("*mat,0:格式错误,第1行");
    QTest::newRow("polygon without material") << QStringList{QString(), QStringLiteral("*zoon_polygon"), after}
                                              << QStringLiteral("*zoon_polygon:格式错误,第2行");
    QTest::newRow("mesh without a size") << QStringList{QStringLiteral("*mesh"), after}
                                         << QStringLiteral("*mesh:格式错误,第1行");
    QTest::newRow("survey point of three tokens")
        << QStringList{QStringLiteral("*SurvyHLine"), QStringLiteral("0 0 5 4"), QStringLiteral("1 0 5"), after}
        << QStringLiteral("1,0,5:格式错误,第3行");
    QTest::newRow("head point without its value")
        << QStringList{QStringLiteral("*bc_seepHxy"), QStringLiteral("0 0")} << QStringLiteral("0,0:格式错误,第2行");
    QTest::newRow("contour without a letter") << QStringList{QStringLiteral("*seep_post_contour"), after}
                                              << QStringLiteral("*seep_post_contour:格式错误,第1行");
    QTest::newRow("contour of an unknown letter") << QStringList{QStringLiteral("*seep_post_contour x"), after}
                                                  << QStringLiteral("*seep_post_contour,x:变量名错误,第1行");
    QTest::newRow("contour without results") << QStringList{QStringLiteral("*seep_post_contour H"), after}
                                             << QStringLiteral("*seep_post_contour,H:没有计算结果,第1行");
    QTest::newRow("arrows without results") << QStringList{QStringLiteral("*seep_post_field 2"), after}
                                            << QStringLiteral("*seep_post_field,2:没有计算结果,第1行");
    QTest::newRow("mesh without zones") << QStringList{QStringLiteral("*mesh 1"), after}
                                        << QStringLiteral("*mesh,1:没有可划分网格的分区,第1行");
}

void TstScript::hardErrors()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, message);
    GvCAD2dApp doc;
    QStringList messages;
    QCOMPARE(runLines(doc, lines, &messages), -1);
    QVERIFY2(messages.contains(message), qPrintable(messages.join(QLatin1Char('|'))));
    QCOMPARE(doc.getMaterials()->getMatId(QStringLiteral("后")), -1);
}

// "*emf" without a name writes into the scratch folder and names the file;
// "*option_hextH" without a height is said and the script goes on.
void TstScript::emfWithoutName()
{
    GvCAD2dApp doc;
    doc.AddLine(0, 0, 10, 5, Qt::red, false);
    const double height = options::getOption_cad(QStringLiteral("字高")).toDouble();
    QStringList messages;
    QCOMPARE(runLines(doc, {QStringLiteral("*option_hextH"), QStringLiteral("*emf")}, &messages), 0);
    QCOMPARE(options::getOption_cad(QStringLiteral("字高")).toDouble(), height);
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.at(0), QStringLiteral("*option_hextH:格式错误,第1行"));
    const QString prefix = QStringLiteral("*emf,行2,缺少文件名,文件将输出为到");
    QVERIFY(messages.at(1).startsWith(prefix));
    const QString file = messages.at(1).mid(prefix.size());
    QVERIFY(readEmf(file).valid);

    QCOMPARE(runLines(doc, {QStringLiteral("*option_hextH 0.7")}), 0);
    QCOMPARE(options::getOption_cad(QStringLiteral("字高")).toDouble(), 0.7);
    options::setOption_cad(QStringLiteral("字高"), height);
}

// One script from a drawn rectangle to its figure: one material, a zone
// 20 m long and 6 m high, meshed, heads 12 m and 9 m on its ends, a Laplace
// solve whose discharge is k Δh H / L = 1e-5 * 3 * 6 / 20, contours of the
// head and arrows written as a metafile. A last "*clear" empties it all.
void TstScript::rectangleDischarge()
{
    QTemporaryDir dir;
    const QString emf = dir.filePath(QStringLiteral("heads.emf"));
    const QString path =
        writeScript(dir, QStringLiteral("dam.scp"), rectangleScript(emf, {QStringLiteral("*option_hextH 0.3")}));
    const QVariant height = options::getOption_cad(QStringLiteral("字高"));
    GvCAD2dApp doc;
    doc.resize(900, 400);
    GvScript script;
    QSignalSpy spy(&script, &GvScript::sig_msg);
    QCOMPARE(script.runFile(path, &doc), 0);
    QCOMPARE(said(spy), QStringList{QStringLiteral("渗流Laplace求解成功,")});

    // The mesh fills the rectangle; the discharge is the closed form's.
    const femdb* mesh = doc.getMesh();
    QVERIFY(mesh->countOfEle() > 40);
    femState* s = doc.getSeepStates()->at(0);
    const double q = 1e-5 * 3 * 6 / 20;
    QVERIFY2(qAbs(s->getNotesText()->at(2).toDouble() - q) < 1e-6 * q, qPrintable(s->getNotesText()->at(2)));
    QVERIFY(qAbs(qAbs(s->getNotesText()->at(3).toDouble()) - q) < 1e-6 * q);
    // A linear head is reproduced at every node.
    for (int i = 0; i < mesh->countOfNode(); ++i)
        QVERIFY(qAbs(s->get1NodeValue(i, 0) - (12 - 3 * mesh->get1x(i) / 20)) < 1e-8);

    // Zone, two head lines, titles from the sixth note on, contours and arrows.
    QCOMPARE(doc.GvItems(10).size(), 1);
    QCOMPARE(doc.GvItems(23).size(), 2);
    QCOMPARE(doc.GvItems(31).size(), 1);
    QCOMPARE(doc.GvItems(32).size(), 1);
    const EmfContent figure = readEmf(emf);
    QVERIFY(figure.valid);
    QVERIFY(figure.lineTos > 20);
    bool discharge = false;
    for (const QString& t : figure.texts)
        discharge = discharge || t.startsWith(QStringLiteral("流量="));
    QVERIFY2(discharge, qPrintable(figure.texts.join(QLatin1Char('|'))));

    // The drawing as the editor shows it.
    const QRectF region = doc.scene()->itemsBoundingRect().adjusted(-1, -1, 1, 1);
    QImage image((region.size() * 60).toSize(), QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        doc.scene()->render(&p, QRectF(image.rect()), region);
    }
    QVERIFY(!gvtest::drawnExtent(image, Qt::black).isEmpty());
    QVERIFY(image.save(gvtest::picturePath(QStringLiteral("script_rectangle_heads.png"))));

    options::setOption_cad(QStringLiteral("字高"), height);

    QCOMPARE(runLines(doc, {QStringLiteral("*CLEAR")}), 0);
    QCOMPARE(doc.GvItems().size(), 0);
    QCOMPARE(doc.getMaterials()->count(), 0);
    QCOMPARE(doc.getMesh()->countOfEle(), 0);
    QCOMPARE(doc.getSeepStates()->count(), 0);
}

namespace {

// Every file and folder below `root`, as paths relative to it.
QStringList filesBelow(const QString& root)
{
    QStringList out;
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    out.sort();
    return out;
}

} // namespace

// A script reads and writes only inside its own folder: relative names are
// taken from there (not from the process's current folder), and a name
// that leads out of it ("..", an absolute path elsewhere, a link out of it)
// is refused with its line; nothing is written or made outside, and the
// material of the first line stays out when the refusal comes at reading.
void TstScript::namesStayInTheScriptFolder_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("message");   // "" when the line is taken
    QTest::addColumn<QString>("written");   // below the script folder, "" none
    const QString outside = QStringLiteral(":文件不在脚本所在的文件夹内,第%1行");
    QTest::newRow("relative name, script folder") << "*emf heads.emf" << "" << "scripts/heads.emf";
    QTest::newRow("new sub-folders inside") << "*emf out/deeper/x.emf" << "" << "scripts/out/deeper/x.emf";
    QTest::newRow("up and out (repro)") << "*emf ../../escape/deeper/x.emf"
                                        << "*emf,../../escape/deeper/x.emf" + outside.arg(3) << "";
    QTest::newRow("down, then up out") << "*emf out/../../x.emf" << "*emf,out/../../x.emf" + outside.arg(3) << "";
    QTest::newRow("up and back in") << "*emf ../scripts/x.emf" << "*emf,../scripts/x.emf" + outside.arg(3) << "";
    QTest::newRow("absolute path elsewhere") << "*emf OTHER/x.emf" << "*emf,OTHER/x.emf" + outside.arg(3) << "";
    QTest::newRow("absolute path inside") << "*emf SCRIPTS/abs.emf" << "" << "scripts/abs.emf";
    QTest::newRow("through a link out") << "*emf link/x.emf" << "*emf,link/x.emf" + outside.arg(3) << "";
    QTest::newRow("a link that leads nowhere") << "*emf dangling.emf" << "*emf,dangling.emf" + outside.arg(3)
                                               << "";
    QTest::newRow("include up and out (repro)") << "*file ../../../../../etc/hostname"
                                                << "*file,../../../../../etc/hostname" + outside.arg(3) << "";
    QTest::newRow("include by absolute path elsewhere") << "*file OTHER/other.scp"
                                                        << "*file,OTHER/other.scp" + outside.arg(3) << "";
    QTest::newRow("include through a link out") << "*file link/other.scp" << "*file,link/other.scp" + outside.arg(3)
                                                << "";
}

void TstScript::namesStayInTheScriptFolder()
{
    QFETCH(QString, line);
    QFETCH(QString, message);
    QFETCH(QString, written);
    // root/scripts holds the script, a link to root/other and a link to a
    // file that is not there; root/other holds a script of its own; the
    // process runs in root/cwd.
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("scripts")));
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("other")));
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("cwd")));
    const QString scripts = root.filePath(QStringLiteral("scripts"));
    const QString other = root.filePath(QStringLiteral("other"));
    writeScript(root, QStringLiteral("other/other.scp"), {QStringLiteral("*mat 0 外")});
    QVERIFY(QFile::link(other, scripts + QStringLiteral("/link")));
    QVERIFY(QFile::link(other + QStringLiteral("/gone.emf"), scripts + QStringLiteral("/dangling.emf")));
    line.replace(QStringLiteral("OTHER"), other).replace(QStringLiteral("SCRIPTS"), scripts);
    message.replace(QStringLiteral("OTHER"), other).replace(QStringLiteral("SCRIPTS"), scripts);
    const QString path = writeScript(root, QStringLiteral("scripts/a.scp"), {QStringLiteral("*mat 0 土"), QString(), line});
    const QStringList before = filesBelow(root.path());

    const QString current = QDir::currentPath();
    QVERIFY(QDir::setCurrent(root.filePath(QStringLiteral("cwd"))));
    GvCAD2dApp doc;
    doc.AddLine(0, 0, 10, 5, Qt::red, false);
    GvScript script;
    QSignalSpy spy(&script, &GvScript::sig_msg);
    const int rc = script.runFile(path, &doc);
    QDir::setCurrent(current);

    QStringList after = filesBelow(root.path());
    if (message.isEmpty()) {
        QCOMPARE(rc, 0);
        QCOMPARE(said(spy), QStringList());
        QVERIFY(readEmf(root.filePath(written)).valid);
        // Only the figure and the folders it needed are new.
        for (const QString& f : before)
            after.removeAll(f);
        for (const QString& f : std::as_const(after))
            QVERIFY2(written.startsWith(f), qPrintable(f));
    } else {
        QCOMPARE(rc, -1);
        QCOMPARE(said(spy), QStringList{message});
        QCOMPARE(after, before);
        // A refused include stops the reading: nothing runs.
        QCOMPARE(doc.getMaterials()->count(), line.startsWith(QStringLiteral("*file")) ? 0 : 1);
    }
    QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral("other/x.emf"))));
}

// Folders the user's settings name may be read and written as well.
void TstScript::foldersTheSettingsName()
{
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("scripts")));
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("figures")));
    const QString figures = root.filePath(QStringLiteral("figures"));
    writeScript(root, QStringLiteral("figures/part.scp"), {QStringLiteral("*mat 0 外")});
    const QString path = writeScript(root, QStringLiteral("scripts/a.scp"),
                                     {QStringLiteral("*file ") + figures + QStringLiteral("/part.scp"),
                                      QStringLiteral("*emf ") + figures + QStringLiteral("/x.emf")});
    GvCAD2dApp doc;
    doc.AddLine(0, 0, 10, 5, Qt::red, false);
    GvScript script;
    QCOMPARE(script.runFile(path, &doc), -1);
    GvSetting::set1(QStringLiteral("script"), 0, QStringLiteral("folders"), QStringList{figures});
    QCOMPARE(script.runFile(path, &doc), 0);
    GvSetting::set1(QStringLiteral("script"), 0, QStringLiteral("folders"), QStringList());
    QCOMPARE(doc.getMaterials()->getMatNames(), QList<QString>{QStringLiteral("外")});
    QVERIFY(readEmf(figures + QStringLiteral("/x.emf")).valid);
}

// A chain of includes, each file including the next: as deep as the bound
// it runs; deeper (20,000 levels overflowed the stack) it stops at the
// bound, naming the file and the depth, and nothing runs.
void TstScript::includeChainBounded_data()
{
    QTest::addColumn<int>("depth");
    QTest::newRow("at the bound") << GvScript::maxIncludeDepth;
    QTest::newRow("one deeper") << GvScript::maxIncludeDepth + 1;
    QTest::newRow("20,000 levels (repro)") << 20000;
}

void TstScript::includeChainBounded()
{
    QFETCH(int, depth);
    QTemporaryDir dir;
    // f0 includes f1 ... up to f<depth-1>, which adds one material.
    for (int i = 0; i < depth; ++i)
        writeScript(dir, QStringLiteral("f%1.scp").arg(i),
                    {i < depth - 1 ? QStringLiteral("*file f%1.scp").arg(i + 1) : QStringLiteral("*mat 0 底")});
    GvCAD2dApp doc;
    GvScript script;
    QSignalSpy spy(&script, &GvScript::sig_msg);
    const bool within = depth <= GvScript::maxIncludeDepth;
    QCOMPARE(script.runFile(dir.filePath(QStringLiteral("f0.scp")), &doc), within ? 0 : -1);
    QCOMPARE(doc.getMaterials()->count(), within ? 1 : 0);
    const int last = GvScript::maxIncludeDepth;
    QCOMPARE(said(spy), within ? QStringList()
                               : QStringList{QStringLiteral("*file,f%1.scp:文件包含超过%2层,第1行").arg(last).arg(last)});
}

// What is no script file is refused as a file error, quickly: a folder,
// and a file whose first line never ends (a sparse file of 64 MiB, which
// costs nothing until read).
void TstScript::noScriptFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << "folder";
    QTest::newRow("sparse file of zeros") << "sparse";
}

void TstScript::noScriptFile()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("x.scp"));
    if (kind == QStringLiteral("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(qint64(64) * 1024 * 1024));
    }
    GvCAD2dApp doc;
    GvScript script;
    QSignalSpy spy(&script, &GvScript::sig_msg);
    QCOMPARE(script.runFile(path, &doc), -1);
    QCOMPARE(spy.count(), 1);
    QVERIFY2(said(spy).first().startsWith(path + QStringLiteral("文件错误,")), qPrintable(said(spy).first()));
}

// Coordinates, heights and sizes that are no finite number or lie beyond
// the drawing's range are refused at their line, and the document saves a
// model file that opens again (the saved NaN of a polygon could not be
// opened before). A text height of the kind is said and the option kept.
void TstScript::valuesTheModelFileRefuses_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("rc");
    QTest::addColumn<QString>("message");
    const QString bad = QStringLiteral(":数值无效或超出图形范围,第%1行");
    const QStringList zone{QStringLiteral("*mat 0 a"), QStringLiteral("*zoon_polygon a"), QStringLiteral("0 0")};
    QTest::newRow("polygon point NaN (repro)") << zone + QStringList{"nan nan", "1 1", "end"} << -1 << "nan,nan" + bad.arg(4);
    QTest::newRow("polygon point 1e308 (repro)") << zone + QStringList{"1e308 0", "0 1e308", "end"} << -1
                                                 << "1e308,0" + bad.arg(4);
    QTest::newRow("polygon point inf") << zone + QStringList{"1 -inf", "1 1", "end"} << -1 << "1,-inf" + bad.arg(4);
    QTest::newRow("polygon point beyond the editor's bound") << zone + QStringList{"2e20 0", "1 1", "end"} << -1
                                                             << "2e20,0" + bad.arg(4);
    QTest::newRow("polygon at the bound") << zone + QStringList{"1e20 0", "0 -1e20", "end"} << 0 << "";
    QTest::newRow("head NaN") << QStringList{"*bc_seepHxy", "0 0 nan", "1 0 5", "end"} << -1 << "0,0,nan" + bad.arg(2);
    QTest::newRow("survey bottom inf") << QStringList{"*SurvyHLine", "0 0 5 inf", "1 0 5 4", ""} << -1
                                       << "0,0,5,inf" + bad.arg(2);
    QTest::newRow("symbol ratio NaN") << QStringList{"*bc_seepHxy nan", "0 0 5", "1 0 5", "end"} << -1
                                      << "*bc_seepHxy,nan" + bad.arg(1);
    QTest::newRow("mesh size NaN") << QStringList{"*mesh nan"} << -1 << "*mesh,nan" + bad.arg(1);
    QTest::newRow("mesh size 0") << QStringList{"*mesh 0"} << -1 << "*mesh,0" + bad.arg(1);
    QTest::newRow("permeability NaN") << QStringList{"*mat 0 a", "*mat_seep nan 1e-5"} << -1
                                      << "*mat_seep,nan,1e-5" + bad.arg(2);
    QTest::newRow("text height NaN (repro): said, option kept")
        << zone + QStringList{"1 0", "1 1", "end", "*option_hextH nan"} << 0 << "*option_hextH,nan" + bad.arg(7);
}

void TstScript::valuesTheModelFileRefuses()
{
    QFETCH(QStringList, lines);
    QFETCH(int, rc);
    QFETCH(QString, message);
    const QVariant height = options::getOption_cad(QStringLiteral("字高"));
    GvCAD2dApp doc;
    QStringList messages;
    QCOMPARE(runLines(doc, lines, &messages), rc);
    QCOMPARE(messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(options::getOption_cad(QStringLiteral("字高")), height);
    // Whatever the script left, a text drawn now and the model saved open again.
    doc.AddText1p(QStringLiteral("标注"), QPointF(1, -1), options::getOption_cad(QStringLiteral("字高")).toDouble(), 1, 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("m.gv8"));
    gvtest::DialogAnswers answers(gvtest::DialogAnswers::boxesOk());
    QVERIFY(doc.save(path));
    GvCAD2dApp back;
    QVERIFY2(back.open(path), qPrintable(gvtest::DialogAnswers::texts().join(QLatin1Char('|'))));
    QCOMPARE(back.GvItems().size(), doc.GvItems().size());
}

// The figure of the 20 x 6 m rectangle at the program's default text
// height: contour labels no taller than the title (a 40th of the model's
// diagonal, not the default 4 m), and the discharge title on one line,
// without the report table's line mark "^".
void TstScript::figureOfASmallModel()
{
    QTemporaryDir dir;
    const QString emf = dir.filePath(QStringLiteral("heads.emf"));
    const QString path = writeScript(dir, QStringLiteral("dam.scp"), rectangleScript(emf));
    const double diagonal = std::hypot(20.0, 6.0);
    QVERIFY(options::getOption_cad(QStringLiteral("字高")).toDouble() > diagonal / 40);
    GvCAD2dApp doc;
    GvScript script;
    QCOMPARE(script.runFile(path, &doc), 0);

    const QList<GvCadItem*> contours = doc.GvItems(31);
    QCOMPARE(contours.size(), 1);
    QVERIFY2(contours.first()->getTextHeight() <= diagonal / 40 + 1e-9,
             qPrintable(QString::number(contours.first()->getTextHeight())));
    QVERIFY(contours.first()->getTextHeight() > 0);

    const EmfContent figure = readEmf(emf);
    QVERIFY(figure.valid);
    QStringList discharge;
    for (const QString& t : figure.texts) {
        QVERIFY2(!t.contains(QLatin1Char('^')) && !t.contains(QLatin1Char('\n')), qPrintable(t));
        if (t.startsWith(QStringLiteral("流量=")))
            discharge << t;
    }
    QCOMPARE(discharge.size(), 1);
    const QRegularExpression oneLine(QStringLiteral("^流量=\\S+\\(m3/s\\) \\S+\\(m3/d\\)$"));
    QVERIFY2(oneLine.match(discharge.first()).hasMatch(), qPrintable(discharge.first()));
}

GV_TEST_CLASS(TstScript)
#include "tst_script.moc"
