// The channel page: what its add button asks for or sends in each of its
// three jobs, the command a picked point gives, and the answers it must not
// act on.
#include "dockwidgetstreamlinedefine.h"
#include "gvtestpictures.h"
#include "gvtestregistry.h"

#include <QGridLayout>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The word that goes out with a request for a point and has to come back with the answer. Section
// and structure pages use the same one, so it cannot tell which page asked.
const QString pickWord = QStringLiteral("pickforAddRiverSection");

// A page of the job `title` holding `names`, row `current` chosen (-1 none),
// with spies on its three signals.
struct Page {
    // The page is declared before the spies because they connect to it when they are constructed;
    // members are built in this order and destroyed in reverse.
    DockWidgetStreamlineDefine page;
    QSignalSpy msgs{&page, &GvDockWidget::sig_msg};
    QSignalSpy picks{&page, &GvDockWidget::sig_pickAtCad};
    QSignalSpy commands{&page, &GvDockWidget::sig_command};

    Page(const QString& title, const QStringList& names, int current) : page(title, nullptr)
    {
        // Names first, row second: loading replaces the items, so a row set earlier would be lost.
        page.loadListNames(names);
        list()->setCurrentRow(current);
    }
    QListWidget* list() { return page.findChild<QListWidget*>(QStringLiteral("listWidget")); }
    // Buttons and list are found by object name, so renaming one in the form breaks these tests.
    void click(const char* name) { page.findChild<QPushButton*>(QString::fromLatin1(name))->click(); }
    // The list is a copy belonging to this call, so the pointer the page receives is valid only
    // until the call returns.
    void answer(const QString& word, QList<QPointF> points) { page.slot_pointPicked(word, &points, 1); }
    QStringList sent() const
    {
        // A spy is a list of argument lists, one for each emission; the first argument is the
        // command text, and the order is that of sending.
        QStringList texts;
        for (const QList<QVariant>& c : commands)
            texts << c.first().toString();
        return texts;
    }
};

} // namespace

// A slot with a _data partner runs once for each row of that table. Every run builds its own page,
// so no list, pending pick or spy count carries over from one to the next.
class TstChannelPage : public QObject
{
    Q_OBJECT
private slots:
    void form();
    void addButton_data();
    void addButton();
    void pickedPoint_data();
    void pickedPoint();
    void twoPagesOnePick();
    void jobFollowsTitle();
    void endButtonHides();
    void picture();
};

void TstChannelPage::form()
{
    // The page takes its window title from the constructor, and that title is also the job it
    // performs.
    Page p("设置河道断面", {"S1", "S2"}, -1);
    QCOMPARE(p.page.objectName(), QString("dock_StreamlineDefine"));
    QCOMPARE(p.page.windowTitle(), QString("设置河道断面"));
    QCOMPARE(p.list()->count(), 2);
    auto* grid = p.page.widget()->findChild<QGridLayout*>(QStringLiteral("gridLayout"));
    QVERIFY(grid);
    QCOMPARE(grid->contentsMargins(), QMargins(3, 3, 3, 12));
    auto* add = p.page.findChild<QPushButton*>(QStringLiteral("pushButton"));
    QCOMPARE(add->text(), QString("添加到河道>"));
    QCOMPARE(add->minimumWidth(), 120);
    QCOMPARE(p.page.findChild<QPushButton*>(QStringLiteral("pushButton_2"))->text(), QString("结束"));
    int row, column, rowSpan, columnSpan;
    grid->getItemPosition(grid->indexOf(p.list()), &row, &column, &rowSpan, &columnSpan);
    // The list fills row 0 across all three columns; the add button sits below it in the last one.
    QCOMPARE(QList<int>({row, column, rowSpan, columnSpan}), QList<int>({0, 0, 1, 3}));
    grid->getItemPosition(grid->indexOf(add), &row, &column, &rowSpan, &columnSpan);
    QCOMPARE(QList<int>({row, column}), QList<int>({1, 2}));
    // Loading again replaces the names.
    p.page.loadListNames({"S9"});
    QCOMPARE(p.list()->count(), 1);
    QCOMPARE(p.list()->item(0)->text(), QString("S9"));
}

void TstChannelPage::addButton_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("msg");       // empty: none
    QTest::addColumn<bool>("pick");         // a one-point pick asked for
    QTest::addColumn<QString>("command");   // empty: none
    const QStringList sections{"S1", "S2"};
    // Here the row is -1 as well, so this case also fixes the order of the checks: an empty list
    // is reported before a missing choice.
    QTest::newRow("empty list") << "设置河道断面" << QStringList() << -1 << "没有数据," << false << "";
    QTest::newRow("no row chosen") << "设置河道断面" << sections << -1 << "先选择行," << false << "";
    QTest::newRow("section: asks for a point") << "设置河道断面" << sections << 1 << "" << true << "";
    QTest::newRow("structure: asks for a point") << "设置过流建筑物" << QStringList{"G0"} << 0 << "" << true << "";
    // A condition needs no point. The command is the title and the chosen name joined by a comma,
    // and it goes out on the click itself.
    QTest::newRow("condition: sent at once")
        << "设置边界条件" << QStringList{"Q1", "H下游"} << 1 << "" << false << "设置边界条件,H下游";
    // A valid row is chosen, so it is the unknown title alone that keeps the page silent.
    QTest::newRow("other title: nothing") << "别的" << sections << 0 << "" << false << "";
}

void TstChannelPage::addButton()
{
    QFETCH(QString, title);
    QFETCH(QStringList, names);
    QFETCH(int, current);
    QFETCH(QString, msg);
    QFETCH(bool, pick);
    QFETCH(QString, command);
    Page p(title, names, current);
    p.click("pushButton");
    // The spies are compared in every case, also where nothing is expected, so a message sent
    // together with a pick or a command would fail.
    QCOMPARE(p.msgs.size(), msg.isEmpty() ? 0 : 1);
    if (!msg.isEmpty())
        QCOMPARE(p.msgs.first().first().toString(), msg);
    QCOMPARE(p.picks.size(), pick ? 1 : 0);
    if (pick)
        QCOMPARE(p.picks.first(), QList<QVariant>({1, 0, pickWord}));
    QCOMPARE(p.sent(), command.isEmpty() ? QStringList() : QStringList{command});
}

void TstChannelPage::pickedPoint_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("asked");          // the add button pressed first
    QTest::addColumn<QString>("word");
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<bool>("emptied");        // the list emptied before the answer
    QTest::addColumn<QString>("command");
    const QString s = "设置河道断面";
    // The command is title, name, x and y. Row 1 is the chosen one, hence S2 in each expected
    // text.
    QTest::newRow("section at 152.5, 40.25")
        << s << true << pickWord << QList<QPointF>{{152.5, 40.25}} << false << "设置河道断面,S2,152.5,40.25";
    // Coordinates are written with six significant digits, in exponent form when large: 1234567.89
    // becomes 1.23457e+06, and -0.000123456789 becomes -0.000123457.
    QTest::newRow("structure, six significant digits")
        << "设置过流建筑物" << true << pickWord << QList<QPointF>{{1234567.89, -0.000123456789}} << false
        << "设置过流建筑物,S2,1.23457e+06,-0.000123457";
    QTest::newRow("first of two points") << s << true << pickWord << QList<QPointF>{{1, 2}, {3, 4}} << false
                                         << "设置河道断面,S2,1,2";
    QTest::newRow("another word") << s << true << "pickforMeshSize" << QList<QPointF>{{1, 2}} << false << "";
    // The pick was asked for with S2 chosen, but the name is gone when the answer arrives, so
    // there is nothing to place.
    QTest::newRow("list emptied meanwhile") << s << true << pickWord << QList<QPointF>{{1, 2}} << true << "";
    QTest::newRow("no point") << s << true << pickWord << QList<QPointF>() << false << "";
    // The word is right and a row is chosen; only the missing click makes the page ignore the
    // answer.
    QTest::newRow("not asked by this page") << s << false << pickWord << QList<QPointF>{{1, 2}} << false << "";
}

void TstChannelPage::pickedPoint()
{
    QFETCH(QString, title);
    QFETCH(bool, asked);
    QFETCH(QString, word);
    QFETCH(QList<QPointF>, points);
    QFETCH(bool, emptied);
    QFETCH(QString, command);
    Page p(title, {"S1", "S2"}, 1);
    if (asked)
        p.click("pushButton");
    // Emptying has to follow the click. On an empty list the click would give a message and no
    // request, and the case would no longer test a late answer.
    if (emptied)
        p.page.loadListNames({});
    p.answer(word, points);
    QCOMPARE(p.sent(), command.isEmpty() ? QStringList() : QStringList{command});
}

void TstChannelPage::twoPagesOnePick()
{
    // The window hands every answer to every page, and the pages of
    // sections and of structures ask with the same word: only the page that
    // asked places its choice, and only once.
    Page sections("设置河道断面", {"S1"}, 0);
    Page structures("设置过流建筑物", {"G0"}, 0);
    sections.click("pushButton");
    for (Page* p : {&sections, &structures})
        p->answer(pickWord, {{10, 20}});
    QCOMPARE(sections.sent(), QStringList{"设置河道断面,S1,10,20"});
    QCOMPARE(structures.sent(), QStringList());
    structures.click("pushButton");
    for (Page* p : {&sections, &structures})
        p->answer(pickWord, {{30, 40}});
    // Still one command: the first answer used up the request of the sections page, so the second
    // answer with the same word does nothing there.
    QCOMPARE(sections.sent().size(), 1);
    QCOMPARE(structures.sent(), QStringList{"设置过流建筑物,G0,30,40"});
}

void TstChannelPage::jobFollowsTitle()
{
    // One page serves the three jobs in turn, as the window holds one page
    // of this name.
    Page p("设置河道断面", {"S1"}, 0);
    // Only the title changes; the page object and its spies stay, so the counts below run over
    // both jobs.
    p.page.setWindowTitle("设置边界条件");
    p.page.loadListNames({"Q上游"});
    p.list()->setCurrentRow(0);
    p.click("pushButton");
    // Zero picks shows that the new title is in force, since under the section title this click
    // would have asked for a point.
    QCOMPARE(p.picks.size(), 0);
    p.page.setWindowTitle("设置过流建筑物");
    p.page.loadListNames({"G0"});
    p.list()->setCurrentRow(0);
    p.click("pushButton");
    p.answer(pickWord, {{5, -7.5}});
    QCOMPARE(p.sent(), QStringList({"设置边界条件,Q上游", "设置过流建筑物,G0,5,-7.5"}));
}

void TstChannelPage::endButtonHides()
{
    // The window is declared before the page, so the page is destroyed first. Docking makes the
    // window its parent, and in the other order the window would try to delete a page that is not
    // on the heap.
    QMainWindow window;
    Page p("设置河道断面", {"S1", "S2"}, 0);
    window.addDockWidget(Qt::LeftDockWidgetArea, &p.page);
    // A child counts as visible only when its window is shown, so without this the check before
    // the clicks would fail.
    window.show();
    QVERIFY(p.page.isVisible());
    p.click("pushButton");          // a pick asked for, then the page put away
    p.click("pushButton_2");
    QVERIFY(!p.page.isVisible());
    // Putting the page away hides it and keeps its names, but it drops the pending pick: the
    // answer below has the right word and a chosen row and still sends nothing.
    QCOMPARE(p.list()->count(), 2);
    p.answer(pickWord, {{1, 2}});
    QCOMPARE(p.sent(), QStringList());
    window.removeDockWidget(&p.page);
}

void TstChannelPage::picture()
{
    Page p("设置河道断面", {"S1 梯形", "S2 梯形", "S3 复式"}, 1);
    // There is no main window here, so the dock is floated to become a window of its own that can
    // be sized and shown.
    p.page.setFloating(true);
    p.page.resize(290, 508);
    p.page.show();
    // The picture is taken only after the window system has exposed the window.
    QVERIFY(QTest::qWaitForWindowExposed(&p.page));
    const QImage image = p.page.grab().toImage();
    QVERIFY(gvtest::drawnExtent(image, image.pixelColor(p.page.width() / 2, p.page.height() / 2)).isValid());
    // The list shows its three names.
    const QRect list = p.list()->geometry().translated(p.page.widget()->pos()).adjusted(4, 4, -4, -4);
    // The lower right corner is used as the background colour, as the three short names stand at
    // the top left. One line of text would hardly reach 20 pixels; three rows do.
    QVERIFY(gvtest::drawnExtent(image, image.pixelColor(list.bottomRight()), list).height() > 20);
    QVERIFY(image.save(gvtest::picturePath(QStringLiteral("waternet_channel_page.png"))));
}

GV_TEST_CLASS(TstChannelPage)
#include "tst_channelpage.moc"
