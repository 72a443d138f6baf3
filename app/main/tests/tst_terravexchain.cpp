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
    QCOMPARE(doc->getMaterials()->getMatNames().size(), 3);

    // 2. Meshed by the server's geometry at the mesh page's default size:
    // every zone's material present, the elements cover the section's area
    // (160 x 24 foundation plus the dam's 20 x (70 + 10) / 2 = 800 m2).
    QVERIFY(tour.mesh(60000));
    femdb* mesh = doc->getMesh();
    QVERIFY(mesh->countOfEle() > 300);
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
    QVERIFY2(std::abs(area - (160 * 24 + 800)) < 1e-6 * area, qPrintable(QString::number(area)));
    QCOMPARE(materials.size(), 3);

    // 3. Steady seepage through its dialog: settled, balanced, no warning.
    QVERIFY(tour.seepage(300000));
    QVERIFY2(tour.lines().filter(QStringLiteral("警告:")).isEmpty(), qPrintable(tour.lines().join(QLatin1Char('\n'))));
    const QString line = tour.lines().last();
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("进出流量差=([-0-9.eE+]+)%")).match(line);
    QVERIFY2(m.hasMatch(), qPrintable(line));
    QVERIFY2(std::abs(m.captured(1).toDouble()) <= 0.1, qPrintable(line));
    QVERIFY(doc->getSeepStates()->count() >= 1);
    QVERIFY(GvTerravexTour::picture(&w, gvtest::picturePath(QStringLiteral("terravex_sample_meshed.png"))));

    // 4. Head contours in a post-processing window over the same results.
    GvApplication* post = tour.contours(60000);
    QVERIFY(post);
    QCOMPARE(post->sharedDocument(), doc);
    QVERIFY(post->getTabWidget()->tabText(0).contains(QStringLiteral(",step=0")));
    post->resize(1400, 900);
    QVERIFY(GvTerravexTour::picture(post, gvtest::picturePath(QStringLiteral("terravex_sample_head_contours.png"))));
    post->close();

    // 5. The critical circle of the downstream slope, with the pore
    // pressures of the seepage field, which leaves through the face: an
    // infinite 1:1.5 slope with seepage parallel to its face,
    // c' / (gamma z sin b cos b) + (gamma' / gamma) tan phi' / tan b with
    // c' = 18, phi' = 24 deg, gamma = 19.5, gamma' = 9.5, gives 0.99 to
    // 0.58 for slip depths z of 3 to 8 m.
    QVERIFY(tour.slopeSearch(600000));
    const QList<slopeAnswer>* answers = w.slope()->getAnswers();
    QVERIFY(!answers->isEmpty());
    const slopeAnswer& a = answers->first();
    QVERIFY(a.found);
    QCOMPARE(a.side, 1);
    QVERIFY2(a.fs > 0.5 && a.fs < 1.2, qPrintable(QString::number(a.fs)));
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
    // Taylor's charts for a 1:1.5 slope, phi = 24 deg and c / (gamma H) =
    // 18 / (19.5 x 20) = 0.046 give about 1.5 dry; the foundation is weaker.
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
    QVERIFY2(dry > 1.0 && dry < 2.2, qPrintable(QString::number(dry)));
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
