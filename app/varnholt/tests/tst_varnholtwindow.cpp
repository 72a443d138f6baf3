// The program's window as the program starts it: one empty document, the
// command-line model opened, the stability dialog's report through the
// report program, and the mesh page's request through the window's own
// connection to the server program.
#include "dialogstsolver.h"
#include "femdb.h"
#include "gvcad2d.h"
#include "gvdialoganswers.h"
#include "gvglobal.h"
#include "gvmaterials.h"
#include "gvmsg.h"
#include "gvprogramwindowtest.h"
#include "gvtestregistry.h"
#include "matserverprocess.h"
#include "options.h"
#include "stableblock.h"
#include "varnholtapp.h"
#include "varnholtstartup.h"

#include <QAction>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using gvtest::DialogAnswers;
using stabletest::addItem;
using stabletest::u;

namespace {

QStringList logLines()
{
    return GvMsg::ob ? GvMsg::ob->toPlainText().split(QLatin1Char('\n')) : QStringList();
}

// VarnholtApp(argc, argv) with "Varnholt" and the arguments, fitted as
// the program fits it; every document closes unsaved at the end.
struct Started {
    explicit Started(const QStringList& args = {})
    {
        bytes << QByteArray("Varnholt");
        for (const QString& a : args)
            bytes << a.toLocal8Bit();
        for (QByteArray& b : bytes)
            argv << b.data();
        window = std::make_unique<VarnholtApp>(int(argv.size()), argv.data());
        window->show();
        window->view_fitView(-3, -100, 120, 120);
    }
    ~Started()
    {
        gvwindowtest::closeUnsaved(window.get());
        window.reset();
    }
    bool trigger(const QString& text) { return gvwindowtest::trigger(window.get(), text); }
    QList<QByteArray> bytes;
    QList<char*> argv;
    std::unique_ptr<VarnholtApp> window;
};

// The stability dialog answered: solve, then the button named `last`.
DialogAnswers::Answer solveThen(const char* last)
{
    return [last](QDialog* dialog) {
        auto* d = qobject_cast<DialogSTSolver*>(dialog);
        if (!d)
            return int(QDialog::Rejected);
        d->findChild<QPushButton*>(QStringLiteral("pushButton_3"))->click();
        d->findChild<QPushButton*>(QString::fromLatin1(last))->click();
        return d->result();
    };
}

} // namespace

class TstVarnholtWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void emptyStart();
    void argumentOpened_data();
    void argumentOpened();
    void stabilityReport_data();
    void stabilityReport();
    void meshThroughTheWindowsSocket();

private:
    std::unique_ptr<gvwindowtest::StartupScope> scope;
};

void TstVarnholtWindow::initTestCase()
{
    // The report program beside the test program; put back at the end for
    // the program's other tests.
    scope = std::make_unique<gvwindowtest::StartupScope>();
    VarnholtStartup::setIdentity(QCoreApplication::applicationFilePath());
    options::create();
}

void TstVarnholtWindow::cleanupTestCase()
{
    scope.reset();
}

void TstVarnholtWindow::emptyStart()
{
    Started s;
    VarnholtApp& w = *s.window;
    QCOMPARE(w.documents().size(), 1);
    QCOMPARE(w.getTabWidget()->count(), 1);
    QVERIFY(w.currentDocument()->GvItems().isEmpty());
    QCOMPARE(QString::fromLatin1(GvCAD2d::fileSufix), QStringLiteral(".vhdoc"));
    // The start rectangle (-3, -100) .. (117, 20) is in view, centred.
    GvCAD2dApp* doc = w.currentDocument();
    const QRectF seen = doc->mapToScene(doc->viewport()->rect()).boundingRect();
    QVERIFY(seen.contains(QRectF(-3, -100, 120, 120).adjusted(1, 1, -1, -1)));
    QVERIFY(qAbs(seen.center().x() - 57) < 1 && qAbs(seen.center().y() + 40) < 1);
}

void TstVarnholtWindow::argumentOpened_data()
{
    QTest::addColumn<QString>("blanks");
    QTest::newRow("one blank") << QStringLiteral(" ");
    QTest::newRow("three blanks") << QStringLiteral("   ");
}

void TstVarnholtWindow::argumentOpened()
{
    QFETCH(QString, blanks);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sluice.vhdoc"));
    {
        GvCAD2dApp doc;
        addItem(doc, 10, {QPointF(0, 0), QPointF(4, 0), QPointF(4, 2)});
        QVERIFY(doc.save(file));
    }
    // The shell left blanks before the last separator.
    QString typed = file;
    typed.insert(typed.lastIndexOf(QLatin1Char('/')), blanks);

    Started s({typed});
    QCOMPARE(logLines().filter(file).size(), 1);
    QVERIFY(logLines().contains(file));
    QCOMPARE(s.window->currentDocument()->GvItems().size(), 1);
}

void TstVarnholtWindow::stabilityReport_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<bool>("written");
    QTest::newRow("report button") << QByteArray("pushButton") << true;
    QTest::newRow("退出") << QByteArray("pushButton_2") << false;
}

void TstVarnholtWindow::stabilityReport()
{
    QFETCH(QByteArray, button);
    QFETCH(bool, written);
    Started s;
    GvCAD2dApp& doc = *s.window->currentDocument();
    // The block of the stability checks: 0.35 × 500 kN against 125 kN.
    addItem(doc, 48, {QPointF(0, 0), QPointF(4, 0)});
    addItem(doc, 70, {QPointF(0, 0), QPointF(4, 0), QPointF(4, 5), QPointF(0, 5)},
            {{"容重(KN/m3)", 25.0}, {"宽度(m)", 1.0}, {"名称", u("闸室")}});
    addItem(doc, 29, {QPointF(0, 5.0 / 3)}, {{"Fx(KN)", 125.0}, {"Fy(KN)", 0.0}, {"名称", u("推力")}});
    const QString rtf = QDir(doc.getWorkDir()).filePath(QStringLiteral("Varnholt.rtf"));
    QFile::remove(rtf);

    const auto reported = [] { return logLines().filter(QStringLiteral("报告输出到:")).size(); };
    const qsizetype before = reported();
    DialogAnswers answers(solveThen(button.constData()));
    QVERIFY(s.trigger(QStringLiteral("稳定计算")));
    QCOMPARE(answers.count(), 1);
    if (!written) {
        // Nothing was handed to the report program: no file can come later.
        QCOMPARE(reported(), before);
        QVERIFY(!QFileInfo::exists(rtf));
        return;
    }
    QTRY_VERIFY2_WITH_TIMEOUT(QFileInfo::exists(rtf) && reported() > before, qPrintable(logLines().join(QLatin1Char('\n'))), 60000);
    QVERIFY(logLines().contains(QStringLiteral("报告输出到:") + rtf));
    QFile f(rtf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().startsWith("{\\rtf1"));
}

void TstVarnholtWindow::meshThroughTheWindowsSocket()
{
    // The server first: the window connects when it is made.
    MatServerProcess server;
    QVERIFY(server.running());
    GvSetting::set1(QStringLiteral("serverIpPort"), 0, QStringLiteral("s5"), 2);   // this computer
    GvSetting::set1(QStringLiteral("serverIpPort"), 0, QStringLiteral("s4"), server.port());
    Started s;
    GvCAD2dApp& doc = *s.window->currentDocument();
    GvMaterials* mats = doc.getMaterials();
    mats->AddMat(0, u("砂"));
    mats->at(0)->setSeepkxkykzmu(1e-5, 1e-5, 0, 0.2);
    mats->matChanged();
    GvCadItem* soil = addItem(doc, 10, {QPointF(0, 0), QPointF(20, 0), QPointF(20, 6), QPointF(0, 6)});
    soil->GetProperty()->updatePropertyValue(u("材料名"), u("砂"));

    // The mesh page's word; the server's reply builds the mesh.
    s.window->slot_commandfromDockPage(QStringLiteral("meshMake,1,0"));
    QTRY_VERIFY2_WITH_TIMEOUT(doc.getMesh()->countOfEle() > 50, qPrintable(logLines().join(QLatin1Char('\n'))), 30000);
    // Every node inside the 20 × 6 m zone.
    const femdb* mesh = doc.getMesh();
    for (int n = 0; n < mesh->countOfNode(); ++n)
        QVERIFY(mesh->get1x(n) > -1e-9 && mesh->get1x(n) < 20 + 1e-9 && mesh->get1y(n) > -1e-9 && mesh->get1y(n) < 6 + 1e-9);
}

GV_TEST_CLASS(TstVarnholtWindow)
#include "tst_varnholtwindow.moc"
