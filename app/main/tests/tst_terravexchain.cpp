// The whole path on the sample model through the main window's own
// commands, with the server program and the report program running: mesh,
// seepage with its balance, head contours in a post-processing window,
// the critical slip circle on the seepage field, the elastic stress run
// and the slope report; pictures of the windows; the solved model saved.
// Then post-processing windows opened and closed again and again.
#include "femdb.h"
#include "femstate.h"
#include "femstates.h"
#include "gvcad2dapp.h"
#include "gvcaditem.h"
#include "gvmainwindowform.h"
#include "gvmaterials.h"
#include "gvactiongroup.h"
#include "gvdocitemmaker.h"
#include "gvsession.h"
#include "gvsessiontoolbar.h"
#include "gvslope.h"
#include "gvtestpictures.h"
#include "gvtestregistry.h"
#include "gvterravextour.h"
#include "gvtcpsocket.h"
#include "options.h"
#include "propertydata.h"
#include "terravexstart.h"
#include "tst_terravexfixture.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QtTest>

using namespace apptest;

namespace {

QString sampleModel()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../examples/earth_dam.gv8"));
}

// A copy of the sample in the folder, so the work folder and the reports
// go there; empty when it could not be copied.
QString copiedSample(const QTemporaryDir& dir)
{
    const QString model = dir.filePath(QStringLiteral("earth_dam.gv8"));
    return QFile::copy(sampleModel(), model) ? model : QString();
}

bool connected(TerravexApp& w)
{
    return QTest::qWaitFor([&] { return w.socket()->state() == QAbstractSocket::ConnectedState; }, 10000);
}

// The sample's section (y up, metres): a dam 20 m high, crest 100 .. 110,
// slopes 1:3 and 1:2.5 on 10 m of silty loam over 14 m of sand-gravel,
// 200 m wide; the filter's inner face from (144, 0) to (150, 4), the toe
// drain's outer toe at 161; 17 m of water upstream, 1.5 m of tail water.
const double reservoir = 17, tailWater = 1.5, loamThickness = 10;

double downstreamFace(double x)
{
    return 20 - (x - 110) / 2.5;
}

// What the README states of the sample, and how closely it holds.
struct Stated
{
    double value, tolerance;
    bool holds(double v) const { return std::abs(v - value) <= tolerance; }
};
const Stated meshElements{1095, 55}, meshNodes{1181, 60};   // within 5 %
const Stated discharge{7.88e-6, 0.4e-6};               // m3/s per metre of dam
const Stated filterX{146.26, 0.5}, filterY{1.51, 0.2}; // where the phreatic line reaches the filter
const Stated wetFs{1.396, 0.03}, dryFs{1.673, 0.03};

// Where the polyline first crosses the segment.
bool crossing(const QList<QPointF>& line, const QLineF& segment, QPointF& at)
{
    for (qsizetype i = 0; i + 1 < line.size(); ++i)
        if (QLineF(line.at(i), line.at(i + 1)).intersects(segment, &at) == QLineF::BoundedIntersection)
            return true;
    return false;
}

// What the sample's seepage field shows.
struct SampleSeepage
{
    double inflow = 0, outflow = 0;   // m3/s per metre of dam
    QPointF entry{-1, -1};            // where the phreatic line meets the upstream face
    QPointF intoFilter{-1, -1};       // where it meets the filter's inner face
    double cover = 1e30;              // its least depth below the downstream face, m
    double exitGradient = 0;          // the largest gradient at the ground beyond the drain
    double toeHead = 0;               // head at the top of the sand-gravel under the drain's toe, m
};

SampleSeepage measure(GvCAD2dApp* doc)
{
    SampleSeepage s;
    femStates* states = doc->getSeepStates();
    femState* state = states->at(0);
    const QStringList& notes = *state->getNotesText();
    s.inflow = notes.value(2).toDouble();
    s.outflow = notes.value(3).toDouble();
    // 1. The phreatic line.
    for (GvCadItem* item : GvCAD2dApp::getItemMaker()->makeSeepline(doc, 0)) {
        const QList<QPointF> line = item->GetCoor(true);
        delete item;
        for (const QPointF& p : line)
            if (p.x() > 110 && p.x() < 150)
                s.cover = std::min(s.cover, downstreamFace(p.x()) - p.y());
        QPointF at;
        if (s.entry.x() < 0 && crossing(line, QLineF(40, 0, 100, 20), at))
            s.entry = at;
        if (s.intoFilter.x() < 0 && crossing(line, QLineF(144, 0, 150, 4), at))
            s.intoFilter = at;
    }
    // 2. Gradients of the elements on the ground beyond the drain, where
    // water leaves the ground into the tail water.
    const femdb* mesh = doc->getMesh();
    const int gradient = states->findEleVarIndex(QStringLiteral("水力坡降"), 0);
    for (int e = 0; e < mesh->countOfEle(); ++e) {
        const int n = mesh->getNNode(e);
        int nodes[8] = {};
        mesh->getNEP(e, nodes);
        bool onGround = false;
        for (int k = 0; k < n; ++k)
            onGround = onGround || (std::abs(mesh->get1y(nodes[k])) < 1e-6 && mesh->get1x(nodes[k]) > 161 - 1e-6);
        double values[8] = {};
        if (!onGround || !state->get1EleValue(e, gradient, values))
            continue;
        for (int k = 0; k < n; ++k)
            s.exitGradient = std::max(s.exitGradient, values[k]);
    }
    // 3. The head under the toe.
    const double toe[2] = {161, -10};
    int status = 0;
    s.toeHead = state->getPointValue_nodev(toe, states->findNodeVarIndex(QStringLiteral("水头(m)")), status);
    return s;
}

int liveApplicationWindows()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += qobject_cast<GvApplication*>(w) != nullptr;
    return n;
}

} // namespace

class TstTerravexChain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void levelMarksStandOnTheWater_data();
    void levelMarksStandOnTheWater();
    void sampleFromOpenToReports();
    void postWindowsComeAndGo();

private:
    std::unique_ptr<ServerProcess> server;
};

void TstTerravexChain::initTestCase()
{
    terravexstart::setIdentity(QCoreApplication::applicationFilePath());
    options::create();
    QVERIFY2(QFile::exists(sampleModel()), qPrintable(sampleModel()));
    server = std::make_unique<ServerProcess>();
    QVERIFY2(server->listening, "the server program did not start");
    GvTcpSocket::readServer();
}

void TstTerravexChain::levelMarksStandOnTheWater_data()
{
    QTest::addColumn<double>("level");
    QTest::newRow("reservoir") << reservoir;
    // Drawn from the toe drain downstream: left of its first node the mark
    // stood inside the dam.
    QTest::newRow("tail water") << tailWater;
}

void TstTerravexChain::levelMarksStandOnTheWater()
{
    QFETCH(double, level);
    GvCAD2dApp doc;
    QVERIFY(doc.open(sampleModel()));
    GvCadItem* head = nullptr;
    for (GvCadItem* item : doc.GvItems(18))
        if (item->GetProperty()->GetValue(QStringLiteral("水位H(m)"), 0).toDouble() == level)
            head = item;
    QVERIFY(head);
    // The mark's handle (scene y down) at the level, over the line.
    const QPointF mark = head->GetDragNodes()->last();
    QCOMPARE(-mark.y(), level);
    const QList<QPointF> line = head->GetCoor(true);
    double x0 = line.first().x(), x1 = x0;
    for (const QPointF& p : line) {
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
    }
    QVERIFY2(mark.x() > x0 && mark.x() < x1, qPrintable(QString::number(mark.x())));
    // Its triangle, just above the level, in no zone: on the water.
    const QPointF triangle(mark.x(), level + 0.5);
    for (GvCadItem* zone : doc.GvItems(10))
        QVERIFY2(!QPolygonF(zone->GetCoor(true)).containsPoint(triangle, Qt::OddEvenFill),
                 qPrintable(QStringLiteral("mark at %1 in a zone").arg(mark.x())));
}

void TstTerravexChain::sampleFromOpenToReports()
{
    QTemporaryDir dir;
    const QString model = copiedSample(dir);
    QVERIFY(!model.isEmpty());

    Started s;
    TerravexApp& w = *s.window;
    w.resize(1400, 900);
    GvTerravexTour tour(&w);
    QVERIFY(connected(w));

    // 1. Opened in its stored stage.
    QVERIFY(tour.open(model));
    GvCAD2dApp* doc = w.currentDocument();
    QCOMPARE(w.session()->currentSession(), QStringLiteral("渗流分析"));
    QCOMPARE(doc->getMaterials()->getMatNames().size(), 6);

    // 2. Meshed by the server's geometry at the mesh page's default size:
    // every zone's material present, the elements cover the section's area
    // (200 x 24 foundation plus the dam and its toe drain above the ground,
    // the outline (40, 0) (161, 0) (153, 4) (150, 4) (110, 20) (100, 20):
    // 1308 m2).
    QVERIFY(tour.mesh(60000));
    femdb* mesh = doc->getMesh();
    QVERIFY2(meshElements.holds(mesh->countOfEle()) && meshNodes.holds(mesh->countOfNode()),
             qPrintable(QStringLiteral("%1 elements, %2 nodes").arg(mesh->countOfEle()).arg(mesh->countOfNode())));
    double area = 0;
    QSet<int> materials;
    for (int e = 0; e < mesh->countOfEle(); ++e) {
        if (!mesh->is2dEle(e))
            continue;
        const QVector<QPointF> c = mesh->get2dEleCoor(e, 1);
        double twice = 0;
        for (int k = 0; k < c.size(); ++k)
            twice += c[k].x() * c[(k + 1) % c.size()].y() - c[(k + 1) % c.size()].x() * c[k].y();
        area += std::abs(twice) / 2;
        materials << mesh->getEleMatid(e);
    }
    QVERIFY2(std::abs(area - (200 * 24 + 1308)) < 1e-6 * area, qPrintable(QString::number(area)));
    QCOMPARE(materials.size(), 6);

    // 3. Steady seepage through its dialog: settled, balanced, no warning.
    QVERIFY(tour.seepage(300000));
    QVERIFY2(tour.lines().filter(QStringLiteral("警告:")).isEmpty(), qPrintable(tour.lines().join(QLatin1Char('\n'))));
    const QString line = tour.lines().last();
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("进出流量差=([-0-9.eE+]+)%")).match(line);
    QVERIFY2(m.hasMatch(), qPrintable(line));
    QVERIFY2(std::abs(m.captured(1).toDouble()) <= 0.1, qPrintable(line));
    QVERIFY(doc->getSeepStates()->count() >= 1);
    QVERIFY(GvTerravexTour::picture(&w, gvtest::picturePath(QStringLiteral("terravex_sample_meshed.png"))));
    const SampleSeepage field = measure(doc);
    const QString said = QStringLiteral("inflow %1, outflow %2, entry (%3, %4), filter (%5, %6), cover %7, "
                                        "exit gradient %8, head under the toe %9")
                             .arg(field.inflow).arg(field.outflow).arg(field.entry.x()).arg(field.entry.y())
                             .arg(field.intoFilter.x()).arg(field.intoFilter.y()).arg(field.cover)
                             .arg(field.exitGradient).arg(field.toeHead);
    // The discharge. Hand bounds: with the foundation sealed at the dam's
    // base, Casagrande's parabola from 0.3 x 51 m upstream of the water's
    // edge (91, 17) to the filter's toe (144, 0), d = 68.3 m, gives
    // k (sqrt(h^2 + d^2) - d) = 1e-6 x 2.08 m3/s per metre, and the wall
    // k D h / t at most 1e-9 x 24 x 17 / 1 = 0.41e-6: a lower bound of
    // 2.5e-6. The same parabola's heights over the dam's base from the wall
    // (101) to the filter (144), y^2 = y0^2 + 2 y0 s, leaking through the
    // 10 m of loam (k 5e-7) into sand-gravel at the tail water,
    // 5e-8 x (396 - 1.5 x 43) = 16.6e-6 more: an upper bound of 19e-6, as
    // the leakage lowers those heights.
    const double d = 144 - (91 - 0.3 * 51);
    const double y0 = std::sqrt(reservoir * reservoir + d * d) - d;
    const double lower = 1e-6 * y0 + 1e-9 * 24 * reservoir;
    double leaking = 0;   // the integral of the parabola's heights above the tail water
    for (double s0 = 0; s0 < 43; s0 += 0.01)
        leaking += (std::sqrt(y0 * y0 + 2 * y0 * (s0 + 0.005)) - tailWater) * 0.01;
    const double upper = lower + 5e-7 / loamThickness * leaking;
    QVERIFY2(field.inflow > lower && field.inflow < upper,
             qPrintable(said + QStringLiteral(" between %1 and %2").arg(lower).arg(upper)));
    QVERIFY2(discharge.holds(field.inflow) && discharge.holds(-field.outflow), qPrintable(said));
    // The phreatic line: in at the water's edge on the upstream face, some
    // 2.6 m or more below the downstream face, into the filter at about the
    // tail water's level, at which the drain's water stands (the
    // parabola's height y0 at the filter's toe is the bound above).
    QVERIFY2(std::abs(field.entry.x() - 91) < 0.1 && std::abs(field.entry.y() - reservoir) < 0.1, qPrintable(said));
    QVERIFY2(field.cover > 2.0, qPrintable(said));
    QVERIFY2(filterX.holds(field.intoFilter.x()) && filterY.holds(field.intoFilter.y()), qPrintable(said));
    QVERIFY2(field.intoFilter.y() > tailWater - 0.05 && field.intoFilter.y() < y0, qPrintable(said));
    // Where water leaves the ground beyond the drain the gradient is far
    // below the critical (19 - 10) / 10 = 0.9 of the loam, and is what the
    // head at the top of the relieved sand-gravel under the toe drives up
    // through the loam to the tail water.
    QVERIFY2(field.toeHead > tailWater && field.toeHead < 2.0, qPrintable(said));
    QVERIFY2(field.exitGradient < 0.1, qPrintable(said));
    QVERIFY2(std::abs(field.exitGradient - (field.toeHead - tailWater) / loamThickness) < 0.01, qPrintable(said));

    // 4. Head contours in a post-processing window over the same results.
    GvApplication* post = tour.contours(60000);
    QVERIFY(post);
    QCOMPARE(post->sharedDocument(), doc);
    QVERIFY(post->getTabWidget()->tabText(0).contains(QStringLiteral(",step=0")));
    post->resize(1400, 900);
    QVERIFY(GvTerravexTour::picture(post, gvtest::picturePath(QStringLiteral("terravex_sample_head_contours.png"))));
    post->close();

    // 5. The critical circle of the downstream slope, with the pore
    // pressures of the seepage field: at least the 1.3 that steady seepage
    // asks of a dam's downstream slope.
    QVERIFY(tour.slopeSearch(600000));
    const QList<slopeAnswer>* answers = w.slope()->getAnswers();
    QVERIFY(!answers->isEmpty());
    const slopeAnswer& a = answers->first();
    QVERIFY(a.found);
    QCOMPARE(a.side, 1);
    QVERIFY2(a.fs >= 1.3 && wetFs.holds(a.fs), qPrintable(QString::number(a.fs)));
    QVERIFY(!doc->GvItems(54).isEmpty());

    // 6. The built-in elastic run: the crest settles, the fixed base stays.
    QVERIFY(tour.stress());

    // 7. The slope report through the report program.
    const QString rtf = tour.report(QStringLiteral("稳定计算报告"), QStringLiteral("slopeReport"), 60000);
    QVERIFY2(!rtf.isEmpty(), qPrintable(logLines().join(QLatin1Char('\n'))));
    QFile f(rtf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().startsWith("{\\rtf1"));
    // The seepage report of the same results, figures and tables included.
    const QString seepRtf = tour.report(QStringLiteral("渗流计算报告"), QStringLiteral("Report_seep"), 60000);
    QVERIFY2(!seepRtf.isEmpty(), qPrintable(logLines().join(QLatin1Char('\n'))));
    QFile seepFile(seepRtf);
    QVERIFY(seepFile.open(QIODevice::ReadOnly));
    const QByteArray seepBytes = seepFile.readAll();
    QVERIFY(seepBytes.startsWith("{\\rtf1"));
    QVERIFY(seepBytes.contains("\\pict"));

    QVERIFY(GvTerravexTour::picture(&w, gvtest::picturePath(QStringLiteral("terravex_sample_main_window.png"))));

    // 8. Saved: the file holds the mesh and the results.
    QVERIFY(tour.save());
    QVERIFY2(tour.lines().last().startsWith(QStringLiteral("保存: ") + model), qPrintable(tour.lines().last()));

    // 9. The sample's job takes its pore pressures from the seepage field
    // just solved: the same search without water finds a higher factor.
    // Taylor's charts for a 1:2.5 slope (21.8 deg), phi' = 24 deg and
    // c' / (gamma H) = 18 / (19.5 x 20) = 0.046 give about 1.55 dry (at
    // F = 1.55 the mobilised phi' is 16 deg, whose stability number 0.03
    // is c' / (F gamma H)); the foundation is weaker, the toe drain
    // stronger.
    QVERIFY2(a.title.contains(QStringLiteral("渗流0")), qPrintable(a.title));
    const double wet = a.fs;
    PropertyData* job = doc->Slope_GetJobs().value(0);
    QVERIFY(job);
    const QVariant seep = job->GetValue(QStringLiteral("渗流"));
    QVERIFY2(seep.toString().startsWith(QStringLiteral("(渗流场)")), qPrintable(seep.toString()));
    job->setPropertyValue(QStringLiteral("渗流"), QStringLiteral("无渗流"));
    QVERIFY(tour.slopeSearch(600000));
    const double dry = w.slope()->getAnswers()->first().fs;
    job->setPropertyValue(QStringLiteral("渗流"), seep);
    QVERIFY2(std::abs(dry - 1.55) < 0.15 * 1.55 && dryFs.holds(dry), qPrintable(QString::number(dry)));
    QVERIFY2(wet < dry, qPrintable(QStringLiteral("with the seepage field %1, without water %2").arg(wet).arg(dry)));
}

void TstTerravexChain::postWindowsComeAndGo()
{
    QTemporaryDir dir;
    const QString model = copiedSample(dir);
    QVERIFY(!model.isEmpty());
    Started s;
    TerravexApp& w = *s.window;
    GvTerravexTour tour(&w);
    QVERIFY(connected(w));
    QVERIFY(tour.open(model) && tour.mesh(60000) && tour.seepage(300000));
    QPlainTextEdit* mainLog = GvMsg::ob;
    QVERIFY(mainLog);
    for (int round = 0; round < 5; ++round) {
        GvApplication* post = tour.contours(60000);
        QVERIFY(post);
        QVERIFY(GvMsg::ob != mainLog);
        QCOMPARE(liveApplicationWindows(), 2);
        if (round == 0) {
            // One stage; nothing opened from here; no network settings.
            GvSession* stages = post->session();
            QCOMPARE(stages->toolbar()->sessionNames(), QStringList{QStringLiteral("渗流后处理")});
            QVERIFY(!stages->group(1)->getAction(QStringLiteral("打开"))->isEnabled());
            QVERIFY(!stages->recentFilesMenu()->menuAction()->isVisible());
            QVERIFY(!stages->group(16)->getAction(QStringLiteral("网络设置"))->isVisible());
        }
        post->close();
        QTRY_COMPARE(liveApplicationWindows(), 1);
        // Messages go back to the main window.
        QCOMPARE(GvMsg::ob.data(), mainLog);
    }
    // The views were copies: the model's own drawing holds no contour.
    QVERIFY(w.currentDocument()->GvItems(31).isEmpty());
}

GV_TEST_CLASS(TstTerravexChain)
#include "tst_terravexchain.moc"
