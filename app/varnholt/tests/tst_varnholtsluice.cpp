// A sluice chamber on a permeable foundation, 20 m × 6 m of sand with the
// 8 m chamber in the middle of its top: the zones meshed by the server
// program (started on the loopback) through the program's mesh request,
// a steady seepage run between the upstream head of 10 m and the
// downstream head of 7 m, and the program's seepage, stress and stability
// commands on the results.
#include "crisp90form.h"
#include "dialogstsolver.h"
#include "femdb.h"
#include "femstate.h"
#include "femstates.h"
#include "gvdialoganswers.h"
#include "gvmaterials.h"
#include "gvsetting.h"
#include "gvsocketcommands.h"
#include "gvtcpsocket.h"
#include "gvtestregistry.h"
#include "matserverprocess.h"
#include "options.h"
#include "stableblock.h"
#include "varnholtcommands.h"
#include "varnholtwindow.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <cmath>

using stabletest::addItem;
using stabletest::u;
using varnholttest::RecordingWindow;

namespace {

const double upstream = 10, downstream = 7;   // heads (m)

struct Sluice {
    GvCAD2dApp doc;
    Sluice()
    {
        GvMaterials* mats = doc.getMaterials();
        mats->AddMat(0, u("砂"));
        mats->at(0)->setSeepkxkykzmu(1e-5, 1e-5, 0, 0.2);
        mats->matChanged();
        GvCadItem* soil = addItem(doc, 10, {QPointF(0, 0), QPointF(20, 0), QPointF(20, 6), QPointF(0, 6)});
        soil->GetProperty()->updatePropertyValue(u("材料名"), u("砂"));
        addItem(doc, 70, {QPointF(6, 6), QPointF(14, 6), QPointF(14, 10), QPointF(6, 10)},
                {{"容重(KN/m3)", 25.0}, {"宽度(m)", 1.0}, {"名称", u("闸室")}});
        addItem(doc, 48, {QPointF(6, 6), QPointF(14, 6)});
        addItem(doc, 18, {QPointF(0, 6), QPointF(6, 6)}, {{"水位H(m)", upstream}});
        addItem(doc, 18, {QPointF(14, 6), QPointF(20, 6)}, {{"水位H(m)", downstream}});
        // The foundation's base held in both directions, for the stress run.
        addItem(doc, 27, {QPointF(0, 0), QPointF(20, 0)}, {{"x方向约束", true}, {"y方向约束", true}});
    }
};

} // namespace

class TstVarnholtSluice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void meshSolveAndCommands();
    void meshRequestRefused_data();
    void meshRequestRefused();
};

void TstVarnholtSluice::initTestCase()
{
    options::create();
}

void TstVarnholtSluice::meshSolveAndCommands()
{
    // 1. The server on the loopback, and the program's connection to it.
    MatServerProcess server;
    QVERIFY(server.running());
    GvSetting::set1(QStringLiteral("serverIpPort"), 0, QStringLiteral("s5"), 2);   // this computer
    GvSetting::set1(QStringLiteral("serverIpPort"), 0, QStringLiteral("s4"), server.port());
    GvTcpSocket socket;
    QVERIFY(socket.connectServer());
    QByteArray zones, geometry;
    int meshReplies = 0;
    connect(&socket, &GvTcpSocket::sig_dataRecieved, this, [&](GvSocketData* m) {
        if (m->getCommand() != GvSocketCommand::Mesh)
            return;
        ++meshReplies;
        zones = m->getArray(0);
        geometry = m->getArray(1);
    });

    // 2. The mesh page's request, answered by the server; the window hands
    // the answer to the document.
    Sluice s;
    QVERIFY(VarnholtCommands::meshRequest(QStringLiteral("meshMake,1,0"), &s.doc, &socket));
    QTRY_COMPARE_WITH_TIMEOUT(meshReplies, 1, 30000);
    QVERIFY(!geometry.isEmpty());
    QVERIFY(s.doc.mesh_dataFromServer(zones, geometry));
    const femdb* mesh = s.doc.getMesh();
    QVERIFY2(mesh->countOfEle() > 50, qPrintable(QString::number(mesh->countOfEle())));
    // The chamber is no seepage zone: no node inside it.
    for (int n = 0; n < mesh->countOfNode(); ++n)
        QVERIFY(mesh->get1y(n) <= 6 + 1e-9);

    // 3. Steady seepage (the shared window's command). Every head lies
    // between the two boundary heads; the section is symmetric about
    // x = 10 with heads 10 and 7, so h(10, y) = 8.5 up to the mesh's
    // asymmetry.
    QVERIFY(s.doc.seepSolve(false, false) >= 0);
    QVERIFY(s.doc.getSeepStates()->count() >= 1);
    const femState* state = s.doc.getSeepStates()->at(0);
    int middle = 0;
    for (int n = 0; n < mesh->countOfNode(); ++n) {
        if (!state->nodehaveNodeIv(0, n))
            continue;
        const double h = state->get1NodeValue(n, 0);
        QVERIFY2(h >= downstream - 1e-6 && h <= upstream + 1e-6, qPrintable(QString::number(h)));
        if (std::fabs(mesh->get1x(n) - 10) < 1e-6) {
            ++middle;
            QVERIFY2(std::fabs(h - 8.5) < 0.05, qPrintable(QStringLiteral("y %1: h %2").arg(mesh->get1y(n)).arg(h)));
        }
    }
    QVERIFY(middle >= 2);

    // 4. The program's commands on the results.
    RecordingWindow w;
    gvtest::DialogAnswers answers;
    QVERIFY(w.run("渗流场后处理", &s.doc));
    QCOMPARE(w.posts, QList<int>{1});
    QVERIFY(w.run("应力变形后处理", &s.doc));
    QCOMPARE(answers.texts(), QStringList{u("无应力位移数据,")});
    QVERIFY(w.run("渗透压力", &s.doc));
    QVERIFY(w.messages.isEmpty());
    QCOMPARE(s.doc.getCommandState(), int(GvCAD2dBase::CommandPickItems));
    s.doc.mouseRightButton();

    // The stress run's window opens over the document and closes.
    QVERIFY(w.run("求解应力变形", &s.doc));
    Crisp90Form* form = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        form = form ? form : qobject_cast<Crisp90Form*>(top);
    QVERIFY(form);
    QVERIFY(form->isVisible());
    QPointer<Crisp90Form> alive(form);
    // One step of the form's default increments, run by the outside
    // programs: the stress results land in the document.
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("pushButton_AddStep")), Qt::LeftButton);
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("pushButton_solvStart")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!form->isRunning(), 120000);
    QVERIFY2(s.doc.getStressStates()->count() >= 1,
             qPrintable(form->findChild<QPlainTextEdit*>(QStringLiteral("plainTextEdit"))->toPlainText()));
    form->stopAndClose();
    QTRY_VERIFY(alive.isNull());
    QVERIFY(w.run("应力变形后处理", &s.doc));
    QCOMPARE(w.posts, (QList<int>{1, 2}));

    // The chamber's own weight on its base: 8 × 4 × 25 = 800 kN over 8 m².
    answers.setAnswer([](QDialog* dialog) {
        auto* d = qobject_cast<DialogSTSolver*>(dialog);
        if (!d)
            return int(QDialog::Rejected);
        d->findChild<QPushButton*>(QStringLiteral("pushButton_3"))->click();
        d->findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
        return d->result();
    });
    QVERIFY(w.run("稳定计算", &s.doc));
    QCOMPARE(w.reports.size(), 1);
    QVERIFY2(w.reports[0].lines.contains(u("平均地基应力(KPa),100,^")),
             qPrintable(w.reports[0].lines.filter(u("平均地基应力")).join(QLatin1Char('\n'))));
    socket.goodBye();
}

void TstVarnholtSluice::meshRequestRefused_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("withZones");
    QTest::newRow("another word") << QStringLiteral("meshClear") << true;
    QTest::newRow("word inside another") << QStringLiteral("meshMakeX,1,0") << true;
    QTest::newRow("size 0") << QStringLiteral("meshMake,0,0") << true;
    QTest::newRow("no zones") << QStringLiteral("meshMake,1,0") << false;
}

void TstVarnholtSluice::meshRequestRefused()
{
    // Nothing reaches the socket: an unconnected one would drop it anyway,
    // so the answer is the function's.
    QFETCH(QString, command);
    QFETCH(bool, withZones);
    GvCAD2dApp empty;
    Sluice s;
    GvTcpSocket socket;
    QVERIFY(!VarnholtCommands::meshRequest(command, withZones ? &s.doc : &empty, &socket));
    QVERIFY(!VarnholtCommands::meshRequest(QStringLiteral("meshMake,1,0"), &s.doc, nullptr));
}

GV_TEST_CLASS(TstVarnholtSluice)
#include "tst_varnholtsluice.moc"
