// The pages in a real frame with a real editor view, offscreen: the mesh
// page's pick reaches the view and its answers come back to the page, a
// right click ends a pick without an answer, and commands and messages
// reach the window.
#include "commanddockwidget.h"
#include "dockpagefixture.h"
#include "dockwidgetmesh2d.h"
#include "dockwidgetpostarrowfield.h"
#include "dockwidgetpostdeform.h"
#include "dockwidgetpostmnq.h"
#include "dockwidgetposttimeline.h"
#include "dockwidgetseeph.h"
#include "dockwidgetseephh.h"
#include "dockwidgetseepht.h"
#include "gvcad2d.h"
#include "gvmainwindow.h"
#include "gvtestpictures.h"
#include "gvtestregistry.h"

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace docktest;

namespace {

// A program window as the programs make one: its current document is an
// editor view, wired to the frame's pick request and answer.
class Window : public GvMainwindow
{
public:
    Window() : GvMainwindow(0)
    {
        view = new GvCAD2d;
        AddDocument(view, QStringLiteral("文档"));
        connect(this, &GvMainwindow::sig_pickAtCad, view, &GvCAD2d::slot_pickPoints);
        connect(view, &GvCAD2d::sig_PointPicked, this, &GvMainwindow::sig_pointPicked);
    }

    GvCAD2d* view;
    QStringList commands;

    QString lastLine() const
    {
        return ui->commandDockWidget->messageLog()->toPlainText().section('\n', -1);
    }

protected:
    void slot_commandfromDockPage(QString command) override { commands << command; }
};

// A mouse move to the scene point (one snap pass), then a click.
void clickAt(GvCAD2d* view, QPointF p, Qt::MouseButton button = Qt::LeftButton)
{
    const QPoint at = view->mapFromScene(p);
    QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    QTest::mouseClick(view->viewport(), button, Qt::NoModifier, at);
}

} // namespace

class TstDockPagesFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void meshPickThroughTheView()
    {
        Window w;
        auto* mesh = new DockWidgetMesh2d(QStringLiteral("网格划分"), nullptr);
        QVERIFY(w.AddDockPage(mesh, Qt::LeftDockWidgetArea));
        w.showDockPage(QStringLiteral("DockWidgetMesh2d"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // One scene unit per pixel, no snapping, so clicks land where asked.
        GvCAD2d* view = w.view;
        view->setSnapState(0, 0, 0, 0, 0, 0);
        view->setSceneRect(0, 0, 400, 300);
        view->setTransform(QTransform());
        QCOMPARE(view->mapToScene(view->mapFromScene(QPointF(20, 30))), QPointF(20, 30));

        QLineEdit* size = control<QLineEdit>(mesh, "lineEdit");
        QPushButton* pick = control<QPushButton>(mesh, "pushButton_2");
        QVERIFY(size && pick);
        QList<int> states;
        QList<int> counts;
        connect(view, &GvCAD2d::sig_PointPicked, this, [&](QString word, QList<QPointF>* points, int state) {
            QCOMPARE(word, QString("get2PointsforMeshH"));
            counts << int(points->size());
            states << state;
        });

        // ">": the view picks two points; the answers carry state 0 then 1
        // and the second sets the size (120 by 50 apart: 130).
        QTest::mouseClick(pick, Qt::LeftButton);
        QCOMPARE(view->getCommandState(), int(GvCAD2d::CommandPickPoints));
        clickAt(view, QPointF(20, 30));
        QCOMPARE(size->text(), QString("10"));
        clickAt(view, QPointF(140, 80));
        QCOMPARE(states, QList<int>({0, 1}));
        QCOMPARE(counts, QList<int>({1, 2}));
        QCOMPARE(size->text(), QString("130"));
        QCOMPARE(view->getCommandState(), 0);

        // A pick ended by the right button after one point answers no more.
        QTest::mouseClick(pick, Qt::LeftButton);
        clickAt(view, QPointF(200, 200));
        clickAt(view, QPointF(390, 290), Qt::RightButton);
        QCOMPARE(view->getCommandState(), 0);
        QCOMPARE(states, QList<int>({0, 1, 0}));
        QCOMPARE(size->text(), QString("130"));

        // "生成网格" reaches the window's command slot.
        QTest::mouseClick(control<QPushButton>(mesh, "pushButton"), Qt::LeftButton);
        QCOMPARE(w.commands, QStringList({"meshMake,130,0"}));
    }

    // Every page gets every answer and acts on its own; a page's refusal
    // is a line in the message window.
    void answersAndMessagesThroughTheFrame()
    {
        Window w;
        auto* mesh = new DockWidgetMesh2d(QStringLiteral("网格划分"), nullptr);
        auto* level = new DockWidgetSeepH(QStringLiteral("稳定渗流边界条件"), nullptr);
        auto* arrows = new DockWidgetPostArrowField(QStringLiteral("矢量图"), nullptr);
        QVERIFY(w.AddDockPage(mesh, Qt::LeftDockWidgetArea));
        QVERIFY(w.AddDockPage(level, Qt::LeftDockWidgetArea));
        QVERIFY(w.AddDockPage(arrows, Qt::LeftDockWidgetArea));

        QList<QPointF> points{{0, -5.25}};
        Q_EMIT w.sig_pointPicked(QStringLiteral("pickYforSeepH"), &points, 1);
        QCOMPARE(control<QLineEdit>(level, "lineEdit")->text(), QString("5.25"));
        QCOMPARE(control<QLineEdit>(mesh, "lineEdit")->text(), QString("10"));

        QSignalSpy picks(&w, &GvMainwindow::sig_pickAtCad);
        control<QPushButton>(level, "pushButton")->click();
        QCOMPARE(picks.count(), 1);
        QCOMPARE(picks.at(0), QVariantList({1, 0, QString("pickYforSeepH")}));

        control<QPushButton>(level, "pushButton_3")->click();
        control<QPushButton>(arrows, "pushButton")->click();   // nothing loaded yet
        QCOMPARE(w.commands, QStringList({"drawSeepH,5.25"}));
        QCOMPARE(w.lastLine(), QString("没有可用的计算结果,请先载入结果!"));
    }

    // Every page docked in a frame, the post pages loaded, one picture each.
    void pictures()
    {
        Window w;
        auto stress = resultSet(2, 4);
        auto* arrows = new DockWidgetPostArrowField(QStringLiteral("矢量图"), nullptr);
        auto* mnq = new DockWidgetPostMNQ(QStringLiteral("内力图"), nullptr);
        auto* deform = new DockWidgetPostDeform(QStringLiteral("变形图"), nullptr);
        auto* timeLine = new DockWidgetPostTimeLine(QStringLiteral("时程线"), nullptr);
        const QList<GvDockWidget*> pages{
            new DockWidgetMesh2d(QStringLiteral("网格划分"), nullptr),
            new DockWidgetSeepH(QStringLiteral("稳定渗流边界条件"), nullptr),
            new DockWidgetSeepHt(QStringLiteral("非稳定渗流边界条件"), nullptr),
            new DockWidgetSeepHH(QStringLiteral("稳定渗流边界条件(多工况)"), nullptr),
            arrows, mnq, deform, timeLine};
        for (GvDockWidget* page : pages)
            QVERIFY(w.AddDockPage(page, Qt::LeftDockWidgetArea));
        arrows->load(stress.get());
        mnq->load(stress.get());
        deform->load(stress.get());
        timeLine->load(stress.get());
        control<QPushButton>(mnq, "pushButton_3")->click();
        w.resize(1200, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (GvDockWidget* page : pages) {
            w.showDockPage(page->objectName());
            QCoreApplication::processEvents();
            const QImage picture = page->grab().toImage();
            QVERIFY(!picture.isNull());
            QVERIFY(picture.save(gvtest::picturePath(QStringLiteral("page_%1.png").arg(page->objectName()))));
            // Its first button shown is drawn where the page lays it out.
            QAbstractButton* shown = nullptr;
            for (QAbstractButton* b : page->findChildren<QAbstractButton*>())
                if (!shown && b->isVisibleTo(page) && !b->text().isEmpty())
                    shown = b;
            QVERIFY2(shown, qPrintable(page->objectName()));
            const qreal ratio = picture.devicePixelRatio();
            const QRect r(shown->mapTo(page, QPoint(0, 0)), shown->size());
            const QRect px((QPointF(r.topLeft()) * ratio).toPoint(), (QSizeF(r.size()) * ratio).toSize());
            QVERIFY2(picture.rect().contains(px), qPrintable(page->objectName()));
            QVERIFY2(!gvtest::drawnExtent(picture, picture.pixelColor(px.center()), px).isEmpty(),
                     qPrintable(page->objectName()));
        }
    }
};

GV_TEST_CLASS(TstDockPagesFrame)
#include "tst_dockpagesframe.moc"
