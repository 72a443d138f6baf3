// The action group: flags, tips, icons, menus and tool bars built from
// them, check states, look-ups, the triggered signal and ownership.
#include "gvactiongroup.h"
#include "gvtestregistry.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QToolBar>
#include <QtTest>

namespace {

// Texts of a menu's or tool bar's entries, "-" for a separator.
QStringList entries(const QWidget* w)
{
    QStringList texts;
    for (const QAction* a : w->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

} // namespace

// Every test function builds its own groups, so no state passes from one test to the next and they
// can run in any order or singly.
class TstActionGroup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void construction()
    {
        // The second constructor argument, 13, must come back as the font size of an added action.
        // The id starts at 0 and changes only through setId.
        GvActionGroup group("组", 13, nullptr);
        QCOMPARE(group.getName(), QString("组"));
        QCOMPARE(group.getId(), 0);
        QCOMPARE(group.count(), 0);
        QVERIFY(!group.getMenu());
        QVERIFY(!group.getToolbar());
        group.setId(17);
        QCOMPARE(group.getId(), 17);

        group.AddAction("a", QKeySequence(), "", QString(":/png/line.png"), true, true, false);
        QAction* a = group.getAction(0);
        QVERIFY(a);
        QCOMPARE(a->font().pointSize(), 13);
        // The group's name travels on the action as a property, so code that receives just the
        // action can still tell which group it came from.
        QCOMPARE(a->property("groupName").toString(), QString("组"));
        QCOMPARE(a->parent(), &group);  // the group owns its actions
    }

    void tip_data()
    {
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty tip: the text") << QString() << QString("移动");
        QTest::newRow("own tip kept") << QString("移动对象") << QString("移动对象");
    }
    // Each data row goes through three ways of adding an entry: icon path, QIcon and no icon. The
    // fallback from an empty tip to the text must hold for each of them, at indexes 0 to 2.
    void tip()
    {
        QFETCH(QString, tip);
        QFETCH(QString, shown);
        GvActionGroup group("g", 10, nullptr);
        group.AddAction("移动", QKeySequence(), tip, QString(":/png/move1.png"), true, true, false);
        group.AddAction("移动", QKeySequence(), tip, QIcon(), true, true, false);
        group.AddAction_NoIcon("移动", QKeySequence(), tip, false);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(group.getAction(i)->toolTip(), shown);
    }

    // In AddAction the first flag after the icon stands for the tool bar, the second for the menu
    // and the third for checkable. AddSeparator takes them the other way round, menu first.
    // Swapping the two orders would put entries in the wrong place, which the two lists compared
    // below would show.
    void flags()
    {
        GvActionGroup group("g", 10, nullptr);
        // An empty path keeps the entry off the tool bar whatever was asked.
        group.AddAction("no path", QKeySequence(), "", QString(), true, true, false);
        // The icon form keeps the flags as given, also with a null icon.
        group.AddAction("null icon", QKeySequence(), "", QIcon(), true, false, false);
        group.AddAction_NoIcon("menu only", QKeySequence("Ctrl+K"), "", true);
        group.AddSeparator(true, false);   // menu flag first
        group.AddAction("both", QKeySequence(), "", QString(":/png/line.png"), true, true, false);
        group.AddSeparator(false, true);
        group.AddAction("bar", QKeySequence(), "", QString(":/png/arrows.png"), true, false, false);

        // The total includes both separators, but the two counts that follow leave them out: "no
        // path", "menu only" and "both" make 3 for the menu, and "null icon", "both" and "bar"
        // make 3 for the tool bar.
        QCOMPARE(group.count(), 7);
        QCOMPARE(group.getCountOfMenuAction(), 3);
        QCOMPARE(group.getCountOfTbAction(), 3);
        QVERIFY(group.getAction("no path")->icon().isNull());
        QCOMPARE(group.getAction("menu only")->shortcut(), QKeySequence("Ctrl+K"));
        QVERIFY(group.getAction("menu only")->isCheckable());
        QVERIFY(group.getAction("menu only")->icon().isNull());

        group.makeMenu();
        group.makeToolBar();
        QMenu* menu = group.getMenu();
        QToolBar* bar = group.getToolbar();
        QVERIFY(menu);
        QVERIFY(bar);
        // Both lists keep the order of adding. The first separator has only its menu flag set and
        // so shows up here between "menu only" and "both"; the second shows up only in the tool
        // bar.
        QCOMPARE(entries(menu), QStringList({"no path", "menu only", "-", "both"}));
        QCOMPARE(entries(bar), QStringList({"null icon", "both", "-", "bar"}));

        QCOMPARE(menu->title(), QString("g"));
        QCOMPARE(menu->objectName(), QString("g_menu"));
        QCOMPARE(bar->windowTitle(), QString("g"));
        // QMainWindow::saveState identifies tool bars by object name, so a layout saved under this
        // string is found again only while the string stays the same.
        QCOMPARE(bar->objectName(), QString("g_boolbar"));
        // The toggle action is what a main window's context menu offers for hiding a bar.
        // Disabled, it gives the user no way to hide the bar from there.
        QVERIFY(!bar->toggleViewAction()->isEnabled());
    }

    void nothingToShow()
    {
        // Separators only: no menu and no tool bar.
        GvActionGroup separators("g", 10, nullptr);
        separators.AddSeparator(true, true);
        separators.AddSeparator(true, true);
        // Separators count as entries but not as menu or tool bar actions. These zero counts go
        // with the null menu and tool bar after the make calls.
        QCOMPARE(separators.count(), 2);
        QCOMPARE(separators.getCountOfMenuAction(), 0);
        QCOMPARE(separators.getCountOfTbAction(), 0);
        separators.makeMenu();
        separators.makeToolBar();
        QVERIFY(!separators.getMenu());
        QVERIFY(!separators.getToolbar());

        // Entries but makeMenu never called: still no menu.
        GvActionGroup unmade("g", 10, nullptr);
        unmade.AddAction("a", QKeySequence(), "", QString(":/png/line.png"), true, true, false);
        // The count rises as soon as the entry is added, so a non-zero count does not mean that a
        // menu exists. makeMenu has to be called before getMenu gives one.
        QCOMPARE(unmade.getCountOfMenuAction(), 1);
        QVERIFY(!unmade.getMenu());
        QVERIFY(!unmade.getToolbar());
    }

    void refill()
    {
        GvActionGroup group("g", 10, nullptr);
        group.AddAction_NoIcon("a", QKeySequence(), "", false);
        group.AddSeparator(true, true);
        group.AddAction_NoIcon("b", QKeySequence(), "", false);

        QMenu menu;
        menu.addAction("stale");
        // Inserting replaces the menu's content: "stale" disappears, and the second call gives the
        // same three entries instead of six.
        group.insertToMenu(&menu);
        QCOMPARE(entries(&menu), QStringList({"a", "-", "b"}));
        group.insertToMenu(&menu);
        QCOMPARE(entries(&menu), QStringList({"a", "-", "b"}));

        QToolBar bar;
        bar.addAction("stale");
        group.insertToToolbar(&bar);
        // "a" and "b" were added without an icon and so stay off the bar. The separator asked for
        // both places and is the one entry left.
        QCOMPARE(entries(&bar), QStringList({"-"}));

        // reMakeMenu takes in entries added after the menu was made.
        group.makeMenu();
        group.AddAction_NoIcon("c", QKeySequence(), "", false);
        // A menu already made does not follow later additions; "c" is missing until reMakeMenu
        // runs.
        QCOMPARE(entries(group.getMenu()), QStringList({"a", "-", "b"}));
        group.reMakeMenu();
        QCOMPARE(entries(group.getMenu()), QStringList({"a", "-", "b", "c"}));
    }

    void lookUp()
    {
        GvActionGroup group("g", 10, nullptr);
        group.AddAction_NoIcon("圆", QKeySequence(), "first", false);
        group.AddSeparator(true, true);
        group.AddAction_NoIcon("圆", QKeySequence(), "second", false);
        group.AddSeparator(true, false);

        QCOMPARE(group.getAction("圆")->toolTip(), QString("first"));
        // A separator is found under the text "-", and with two of them the first wins, here the
        // one at index 1.
        QCOMPARE(group.getAction("-"), group.getAction(1));
        QVERIFY(group.getAction("-")->isSeparator());
        // The text must match exactly: a trailing blank is enough to find nothing. Indexes outside
        // 0 to 3 give null too, for this group of four entries.
        QVERIFY(!group.getAction("圆 "));
        QVERIFY(!group.getAction(-1));
        QVERIFY(!group.getAction(4));
        QVERIFY(group.getAction(3));

        // Changes by name reach only the first entry with that text. Index 0 is disabled and
        // hidden, while its namesake at index 2 stays enabled.
        group.setEnable("圆", false);
        group.setVisible("圆", false);
        QVERIFY(!group.getAction(0)->isEnabled());
        QVERIFY(!group.getAction(0)->isVisible());
        QVERIFY(group.getAction(2)->isEnabled());
        group.setEnable("none", false);  // nothing happens
        group.setVisible("none", false);
    }

    void checkStates()
    {
        GvActionGroup group("g", 10, nullptr);
        for (int i = 0; i < 4; ++i)
            group.AddAction_NoIcon(QString::number(i), QKeySequence(), "", true);
        group.AddSeparator(true, true);
        group.AddAction_NoIcon("plain", QKeySequence(), "", false);

        // One value for each of the six entries, in order of adding, with the separator and the
        // plain action included. Leaving those two out would shift the positions of later entries.
        int states[6] = {1, 0, -1, 7, 1, 1};
        group.setActionsCheckState(states);
        // The 9 is a value no state can have, so an element that was not written would fail the
        // comparison.
        int read[6] = {9, 9, 9, 9, 9, 9};
        QCOMPARE(group.getActionsCheckState(read), 6);
        // Only an entry of 1 checks; separator and plain action read -1.
        const int expected[6] = {1, 0, 0, 0, -1, -1};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(read[i], expected[i]);
        QVERIFY(!group.getAction("plain")->isChecked());

        // A round trip leaves every state as it was.
        group.getAction(2)->setChecked(true);
        int saved[6];
        group.getActionsCheckState(saved);
        // The saved array is {1, 0, 1, 0, -1, -1}. The -1 read for entries that cannot be checked
        // must do no harm when it is written back.
        group.setActionsCheckState(saved);
        int again[6];
        group.getActionsCheckState(again);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(again[i], saved[i]);
        // The comparison above would also pass if the check on entry 2 had been lost before
        // saving, so its value is tested on its own.
        QCOMPARE(again[2], 1);
    }

    void triggered()
    {
        GvActionGroup group("捕捉设置", 10, nullptr);
        group.AddAction("捕捉节点", QKeySequence(), "", QString(":/png/snap_node.png"), true, true, true);
        group.AddAction_NoIcon("b", QKeySequence(), "", false);
        QSignalSpy spy(&group, &GvActionGroup::ActionClicked);
        // trigger() acts as a click would, so no menu or tool bar has to be made for the signal to
        // arrive.
        group.getAction(0)->trigger();
        group.getAction(1)->trigger();
        QCOMPARE(spy.count(), 2);
        auto* first = spy.at(0).at(0).value<QAction*>();
        QCOMPARE(first, group.getAction(0));
        QCOMPARE(first->property("groupName").toString(), QString("捕捉设置"));
        // The first action was added as checkable, so one trigger switches it from unchecked to
        // checked; the group must not undo that.
        QVERIFY(first->isChecked());
    }

    void ownership()
    {
        // The group deletes its actions, menu and tool bar.
        auto* group = new GvActionGroup("g", 10, nullptr);
        group->AddAction("a", QKeySequence(), "", QString(":/png/line.png"), true, true, false);
        group->makeMenu();
        group->makeToolBar();
        // A QPointer turns null when its object is destroyed, so the deletions can be tested
        // without touching freed memory.
        QPointer<QAction> action = group->getAction(0);
        QPointer<QMenu> menu = group->getMenu();
        QPointer<QToolBar> bar = group->getToolbar();
        delete group;
        QVERIFY(action.isNull());
        QVERIFY(menu.isNull());
        QVERIFY(bar.isNull());

        // A window that deleted its tool bar first leaves the group a menu
        // to delete and nothing else.
        group = new GvActionGroup("g", 10, nullptr);
        group->AddAction("a", QKeySequence(), "", QString(":/png/line.png"), true, true, false);
        group->makeMenu();
        group->makeToolBar();
        menu = group->getMenu();
        {
            QMainWindow window;
            // addToolBar makes the window the parent of the bar, whereas QMenuBar::addMenu does
            // not take ownership of the menu. Leaving this block therefore destroys the bar but
            // not the menu.
            window.addToolBar(group->getToolbar());
            window.menuBar()->addMenu(group->getMenu());
        }
        // The group must notice that the bar is gone; a stale pointer here would be deleted a
        // second time with the group.
        QVERIFY(!group->getToolbar());
        QVERIFY(!menu.isNull());
        delete group;
        QVERIFY(menu.isNull());

        // A group that is a window's child goes with the window.
        auto* window = new QMainWindow;
        group = new GvActionGroup("g", 10, window);
        group->AddAction("a", QKeySequence(), "", QString(":/png/line.png"), true, true, false);
        group->makeMenu();
        group->makeToolBar();
        window->addToolBar(group->getToolbar());
        window->menuBar()->addMenu(group->getMenu());
        menu = group->getMenu();
        // The window is now parent to both the group and the tool bar. Whichever of them goes
        // first, the bar must be destroyed only once, and the menu must go with the group.
        delete window;
        QVERIFY(menu.isNull());
    }
};

GV_TEST_CLASS(TstActionGroup)
#include "tst_actiongroup.moc"
