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
#include "gvmaterial.h"
#include "gvmaterials.h"
#include "gvscript.h"
#include "gvtestpictures.h"
#include "gvtestregistry.h"
#include "gvtextcodec.h"
#include "options.h"
#include "propertydata.h"
#include "tst_emfreader.h"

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
