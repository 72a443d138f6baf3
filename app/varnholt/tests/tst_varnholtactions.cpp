// The program's menus in order with their numbers, its own entries where a
// user finds them, and its three dock pages.
#include "gvactiongroup.h"
#include "gvdockwidget.h"
#include "gvtestregistry.h"
#include "varnholtactions.h"

#include <QAction>
#include <QMainWindow>
#include <QtTest>

#include <memory>

class TstVarnholtActions : public QObject
{
    Q_OBJECT
private slots:
    void groups();
    void ownEntries_data();
    void ownEntries();
    void dockPages();
};

void TstVarnholtActions::groups()
{
    // Both tests delete the groups they were given, so each call has to return fresh objects that
    // nothing else owns.
    const QList<GvActionGroup*> groups = VarnholtActions::groups();
    QList<int> ids;
    for (GvActionGroup* g : groups)
        ids << g->getId();
    // The whole list is compared, so a missing, extra or moved menu fails as well as a wrong
    // number. 11 is not in the sequence: 10 is followed by 12.
    QCOMPARE(ids, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13}));
    qDeleteAll(groups);
}

void TstVarnholtActions::ownEntries_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("text");
    QTest::newRow("seepage results") << 8 << QStringLiteral("渗流场后处理");
    QTest::newRow("seepage report") << 8 << QStringLiteral("渗流计算报告");
    QTest::newRow("weight blocks back") << 9 << QStringLiteral("取消自重");
    QTest::newRow("pile") << 9 << QStringLiteral("抗滑桩");
    QTest::newRow("seepage pressure") << 9 << QStringLiteral("渗透压力");
    QTest::newRow("stability") << 10 << QStringLiteral("稳定计算");
    QTest::newRow("base line") << 10 << QStringLiteral("绘制底滑面");
}

void TstVarnholtActions::ownEntries()
{
    QFETCH(int, group);
    QFETCH(QString, text);
    const QList<GvActionGroup*> groups = VarnholtActions::groups();
    GvActionGroup* found = nullptr;
    // The loop runs through to the end and keeps the last group with the wanted number. Without a
    // match the pointer stays null, and the check below stops the row before it is used.
    for (GvActionGroup* g : groups)
        found = g->getId() == group ? g : found;
    QVERIFY(found);
    QVERIFY2(found->getAction(text), qPrintable(text));
    qDeleteAll(groups);
}

void TstVarnholtActions::dockPages()
{
    QMainWindow window;
    // The window is the parent of the pages and deletes them at the end of the test, so there is
    // no qDeleteAll here.
    const QList<GvDockWidget*> pages = VarnholtActions::dockPages(&window);
    QStringList names, titles;
    for (GvDockWidget* p : pages) {
        names << p->objectName();
        titles << p->windowTitle();
        QCOMPARE(p->parent(), &window);
    }
    // These are object names, by which Qt's saveState and restoreState tell dock widgets apart.
    QCOMPARE(names, (QStringList{QStringLiteral("DockWidgetMesh2d"), QStringLiteral("DockWidgetSeepH"),
                                 QStringLiteral("DockWidgetSeepHH")}));
    QCOMPARE(titles, (QStringList{QStringLiteral("网格划分"), QStringLiteral("稳定渗流边界条件"),
                                  QStringLiteral("稳定渗流边界条件(多工况)")}));
}

GV_TEST_CLASS(TstVarnholtActions)
#include "tst_varnholtactions.moc"
