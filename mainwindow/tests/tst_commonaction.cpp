// Every factory of GvCommonAction against the listing of what a window
// sees of each group (tests/data/action_groups.txt), the counts and orders
// the programs rely on, and the icons the bundle carries.
#include "gvactiongroup.h"
#include "gvcommonaction.h"
#include "gvtestpictures.h"
#include "gvtestregistry.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QToolBar>
#include <QtTest>
#include <memory>

namespace {

using Factory = GvActionGroup* (*)(int);

// Maps the factory names used in the listing to the functions themselves, so that a row of the
// listing can call its factory by name. A new factory needs an entry here as well as a block in
// the listing, or listingIsComplete() fails.
const QMap<QString, Factory>& factories()
{
    static const QMap<QString, Factory> map = {
        {"Actions_file", &GvCommonAction::Actions_file},
        {"Actions_file_wn", &GvCommonAction::Actions_file_wn},
        {"Actions_textHeight", &GvCommonAction::Actions_textHeight},
        {"Actions_cadView", &GvCommonAction::Actions_cadView},
        {"Actions_cadDraw", &GvCommonAction::Actions_cadDraw},
        {"Actions_cadModify", &GvCommonAction::Actions_cadModify},
        {"Actions_snap", &GvCommonAction::Actions_snap},
        {"Actions_wmf", &GvCommonAction::Actions_wmf},
        {"Actions_Model", &GvCommonAction::Actions_Model},
        {"Actions_Seep", &GvCommonAction::Actions_Seep},
        {"Actions_seepSurvey", &GvCommonAction::Actions_seepSurvey},
        {"Actions_load", &GvCommonAction::Actions_load},
        {"Actions_Slope", &GvCommonAction::Actions_Slope},
        {"Actions_Stress", &GvCommonAction::Actions_Stress},
        {"Actions_RetWall", &GvCommonAction::Actions_RetWall},
        {"Actions_Post", &GvCommonAction::Actions_Post},
        {"Actions_PostStress", &GvCommonAction::Actions_PostStress},
        {"Actions_Tools", &GvCommonAction::Actions_Tools},
        {"Actions_help", &GvCommonAction::Actions_help},
        {"stable", &GvCommonAction::stable},
        {"stable_stress_slope", &GvCommonAction::stable_stress_slope},
        {"stable_load", &GvCommonAction::stable_load},
        {"stable_seep", &GvCommonAction::stable_seep},
        {"waterNet_model", &GvCommonAction::waterNet_model},
        {"waterNet_solv", &GvCommonAction::waterNet_solv},
        {"waterNet_section", &GvCommonAction::waterNet_section},
        {"waterNet_Curves", &GvCommonAction::waterNet_Curves},
        {"settlement", &GvCommonAction::settlement},
        {"pintewick", &GvCommonAction::pintewick},
    };
    return map;
}

// Calls the factory and takes ownership of the group it returns. The name must be a key of
// factories(): for another name value() gives a null function pointer, which is called at once.
// Pointers fetched from the group should not outlive the returned pointer; a temporary one lasts
// to the end of its full expression.
std::unique_ptr<GvActionGroup> make(const QString& factory, int id = 0)
{
    return std::unique_ptr<GvActionGroup>(factories().value(factory)(id));
}

// One line of a group in the listing. The text "-" stands for a separator, and places holds the
// letter M if the entry belongs in the menu and T if it belongs in the tool bar, so it can carry
// both.
struct Entry {
    QString text, icon, tip, shortcut, places;
    bool checkable = false;
};

// One group of the listing: its header line and the entries below it, in the order in which the
// group must hold its actions.
struct Listing {
    QString factory, name;
    bool menu = false, toolbar = false;
    QList<Entry> entries;
};

// Parses the listing line by line. A line starting with "=" opens a group as
// =factory|name|menu|toolbar, and the lines after it add entries to that last group. If the file
// cannot be opened the list is empty, which listingIsComplete() reports through its count.
QList<Listing> readListing()
{
    QList<Listing> groups;
    QFile file(gvtest::dataPath("action_groups.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return groups;
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    for (const QString& line : lines) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // Empty parts are kept by split(), so an entry without icon, tip or shortcut still has six
        // fields.
        const QStringList f = line.split('|');
        if (line.startsWith('=')) {
            Listing g;
            g.factory = f.value(0).mid(1);
            g.name = f.value(1);
            g.menu = f.value(2) == "menu";
            g.toolbar = f.value(3) == "toolbar";
            groups << g;
        } else if (!groups.isEmpty() && f.size() == 6) {
            // A line with another number of fields, or one before the first header, is dropped
            // here; factory() then notices the loss because the group holds more actions than the
            // listing.
            groups.last().entries << Entry{f[0], f[1], f[2], f[3], f[4], f[5] == "check"};
        }
    }
    return groups;
}

// Turns the shortcut field into a key sequence: "std:Save" becomes QKeySequence::Save, whose keys
// Qt chooses per platform, and "keys:" is followed by the keys spelled out. An empty field gives
// an empty sequence, which is what an action without shortcut returns.
QKeySequence shortcutOf(const QString& entry)
{
    static const QMap<QString, QKeySequence::StandardKey> standard = {
        {"New", QKeySequence::New},
        {"Open", QKeySequence::Open},
        {"Save", QKeySequence::Save},
        {"SaveAs", QKeySequence::SaveAs},
        {"MoveToEndOfBlock", QKeySequence::MoveToEndOfBlock},
        {"ZoomIn", QKeySequence::ZoomIn},
        {"ZoomOut", QKeySequence::ZoomOut},
    };
    if (entry.startsWith("std:"))
        return QKeySequence(standard.value(entry.mid(4), QKeySequence::UnknownKey));
    if (entry.startsWith("keys:"))
        return QKeySequence(entry.mid(5));
    return QKeySequence();
}

// Reduces a menu or tool bar to a list that can be compared with the listing. Separators are
// written as "-" whatever text they carry.
QStringList texts(const QList<QAction*>& actions)
{
    QStringList out;
    for (const QAction* a : actions)
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// The size each picture has; every other picture is 24 x 24.
QSize expectedSize(const QString& path)
{
    // Strips one slash or several after the colon, so "://png/ok.png" and ":/png/ok.png" both look
    // up "png/ok.png".
    const QString name = QString(path).remove(QRegularExpression("^:/+"));
    static const QMap<QString, QSize> special = {
        {"png/ok.png", {16, 16}},         {"png/x.png", {16, 16}},
        {"png/layerOn.png", {16, 16}},    {"png/layerOff.png", {16, 16}},
        {"png/sectionValue.png", {22, 22}}, {"images/win/copy.png", {32, 32}},
        {"images/win/paste.png", {32, 32}},
    };
    return special.value(name, QSize(24, 24));
}

// QImage's comparison fails when the pixel formats differ, and a picture that went through a
// pixmap may come back in another format than the loaded file. Both sides are brought to one
// format first.
QImage argb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Every picture the bundle must carry.
QStringList bundlePaths()
{
    // The pieces form one string that is split at the blanks, so each piece but the last must end
    // with a blank; otherwise the names on both sides of the break would merge. A blank at the
    // very end would add an empty name.
    const QString a =
        "Arc0 addnode aline arrows beam bound_fix bound_fixEdge bound_u break cadlink camera_wmf "
        "camera_wmf_selected circle circle0 contact contour deform delete dim dimAngle dimX dimY "
        "formatBrush jiao layerOff layerOn level line load_water makezone material matshift "
        "meet2line meshTri meshline mirror mirror1 mnq move1 movecopy ok pan polyline polyline0 "
        "position postMatSelect postwindows1 rainline rect rect0 redo rotate rotate1 ruler scale "
        "scale1 script sectionValue seepH seepHH seepHt seepSolvNonstable seepSolvStble seepTubH "
        "seep_load seepline slope_Fs slope_Pout slope_archor slope_footH slope_jobs slope_loadF "
        "slope_loadp slope_loady slope_minFs_arc slope_minFs_spline slope_pole slope_range "
        "slope_rebar slope_wline_zc slope_wline_zc1 snap_cross snap_edge snap_foot snap_mid "
        "snap_node snap_ref softLayer soil spline4p0 text text1line textA textA1 textAuni "
        "timeline tools-icon trim undo water_ai wave ww x zoomAll zoomRect";
    QStringList paths;
    for (const QString& name : a.split(' '))
        paths << QStringLiteral(":/png/%1.png").arg(name);
    for (const char* name : {"copy", "exportpdf", "filenew", "fileopen", "filesave", "paste"})
        paths << QStringLiteral(":/images/win/%1.png").arg(QLatin1String(name));
    paths << QStringLiteral(":/png/postReport.png");
    return paths;
}

} // namespace

// The factory() rows compare whole groups with the listing. The other tests state selected counts,
// orders and pictures in the code, so a mistake made both in a factory and in the listing can
// still show.
class TstCommonAction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listingIsComplete()
    {
        const QList<Listing> groups = readListing();
        QCOMPARE(groups.size(), 29);
        // The names are kept as lists, not sets, so a factory listed twice makes the comparison
        // fail as well as a missing one.
        QStringList names;
        for (const Listing& g : groups)
            names << g.factory;
        QStringList known = factories().keys();
        names.sort();
        known.sort();
        QCOMPARE(names, known);
    }

    // Makes one row per listed group, named after its factory. A row carries just the index;
    // factory() reads the listing again and picks its group by it.
    void factory_data()
    {
        QTest::addColumn<int>("index");
        const QList<Listing> groups = readListing();
        for (int i = 0; i < groups.size(); ++i)
            QTest::newRow(qPrintable(groups.at(i).factory)) << i;
    }
    void factory()
    {
        QFETCH(int, index);
        const Listing want = readListing().at(index);
        // A different id for each row, none of them the default 0 of make(), shows that the
        // factory passes its argument on.
        const int id = 100 + index;
        const auto group = make(want.factory, id);
        QVERIFY(group);
        QCOMPARE(group->getName(), want.name);
        QCOMPARE(group->getId(), id);
        // The group must have no parent, since the unique_ptr deletes it.
        QVERIFY(!group->parent());
        // Separators are counted too, because they have their own lines in the listing. With equal
        // sizes the index i below is valid on both sides.
        QCOMPARE(group->count(), want.entries.size());

        QStringList menuWant, barWant;
        for (int i = 0; i < want.entries.size(); ++i) {
            const Entry& e = want.entries.at(i);
            QAction* a = group->getAction(i);
            QVERIFY(a);
            // The expected menu and tool bar are collected before the separator branch leaves the
            // loop body, so separators keep their places in both orders.
            if (e.places.contains('M'))
                menuWant << e.text;
            if (e.places.contains('T'))
                barWant << e.text;
            if (e.text == "-") {
                QVERIFY2(a->isSeparator(), qPrintable(QString::number(i)));
                QCOMPARE(a->text(), QString("-"));
                continue;
            }
            QCOMPARE(a->text(), e.text);
            QCOMPARE(a->toolTip(), e.tip);
            QCOMPARE(a->shortcut(), shortcutOf(e.shortcut));
            QCOMPARE(a->isCheckable(), e.checkable);
            QCOMPARE(a->property("groupName").toString(), want.name);
            QCOMPARE(a->font().pointSize(), 10);
            if (e.icon.isEmpty()) {
                QVERIFY2(a->icon().isNull(), qPrintable(e.text));
            } else {
                // The listed picture is loaded straight from its path and compared pixel by pixel
                // with what the icon delivers. Asking the icon for the file's own size avoids a
                // scaled picture, which would not match.
                const QImage file(e.icon);
                QVERIFY2(!file.isNull(), qPrintable(e.icon));
                QCOMPARE(file.size(), expectedSize(e.icon));
                QCOMPARE(argb(a->icon().pixmap(file.size()).toImage()), argb(file));
            }
        }

        QMenu* menu = group->getMenu();
        // The listing decides both ways: a menu it does not mention must be absent, not merely
        // empty. The tool bar below is held to the same rule.
        QCOMPARE(menu != nullptr, want.menu);
        if (menu) {
            QCOMPARE(menu->title(), want.name);
            QCOMPARE(menu->objectName(), want.name + "_menu");
            QCOMPARE(texts(menu->actions()), menuWant);
        }
        QToolBar* bar = group->getToolbar();
        QCOMPARE(bar != nullptr, want.toolbar);
        if (bar) {
            QCOMPARE(bar->windowTitle(), want.name);
            // The suffix is compared exactly as the group spells it. QMainWindow::saveState() and
            // restoreState() identify tool bars by object name, so another spelling would not
            // match a layout stored under this one.
            QCOMPARE(bar->objectName(), want.name + "_boolbar");
            QCOMPARE(texts(bar->actions()), barWant);
            // QMainWindow offers this action in its context menu for showing and hiding bars;
            // disabled, it cannot be used to hide the bar.
            QVERIFY(!bar->toggleViewAction()->isEnabled());
        }
    }

    // What the programs count on, spelled out apart from the listing.
    void slopeCounts()
    {
        const auto slope = make("Actions_Slope");
        QCOMPARE(slope->getName(), QString("稳定计算(B)"));
        QCOMPARE(slope->getCountOfMenuAction(), 18);
        QCOMPARE(slope->getCountOfTbAction(), 17);
        // This entry is looked up by its text. It has no icon and must stand in the menu but not
        // in the tool bar.
        QAction* excluded = slope->getAction("不搜索范围");
        QVERIFY(excluded);
        QVERIFY(excluded->icon().isNull());
        QVERIFY(slope->getMenu()->actions().contains(excluded));
        QVERIFY(!slope->getToolbar()->actions().contains(excluded));
    }

    void groupsWithoutMenu()
    {
        for (const char* f : {"Actions_textHeight", "Actions_snap", "Actions_cadView"}) {
            const auto g = make(f);
            QVERIFY2(!g->getMenu(), f);
            QVERIFY2(g->getToolbar(), f);
        }
        // A missing menu does not imply a menu count of 0: the view group reports none, while the
        // snap group below counts menu actions although it has no menu. Code that needs the menu
        // must test the pointer, not the count.
        QCOMPARE(make("Actions_cadView")->getCountOfMenuAction(), 0);
        QCOMPARE(make("Actions_cadView")->getToolbar()->actions().size(), 3);
        QVERIFY(make("Actions_snap")->getCountOfMenuAction() > 0);
    }

    // The counterpart of groupsWithoutMenu(): these groups have a menu and no tool bar, and here
    // the tool bar count is 0 as well.
    void groupsWithoutToolBar()
    {
        for (const char* f : {"Actions_Tools", "Actions_RetWall", "Actions_help", "stable",
                              "waterNet_model", "waterNet_solv", "waterNet_section",
                              "waterNet_Curves", "settlement", "pintewick"}) {
            const auto g = make(f);
            QVERIFY2(g->getMenu(), f);
            QVERIFY2(!g->getToolbar(), f);
            QCOMPARE(g->getCountOfTbAction(), 0);
        }
    }

    void fileOrders()
    {
        const auto file = make("Actions_file");
        QCOMPARE(texts(file->getToolbar()->actions()),
                 QStringList({"新建", "打开", "-", "保存", "-", "输出全部图形", "输出图形(选择集)", "-",
                              "复制到粘贴板", "粘贴", "-", "恢复删除或修改", "重做"}));
        // Three separators in a row before the AutoCAD entry are part of the expected order. QMenu
        // collapses neighbouring separators when it shows them, but actions() still returns them
        // one by one.
        QCOMPARE(texts(file->getMenu()->actions()),
                 QStringList({"新建", "打开", "-", "保存", "另存为", "-", "导入dxf文档", "-",
                              "输出全部图形", "输出图形(选择集)", "-", "-", "-", "输出到AutoCAD", "-",
                              "退出"}));
        // The closing entries of the two file groups share one key. Qt treats a shortcut as
        // ambiguous if two enabled actions in the same context hold it, so the two groups should
        // not be active together in one window.
        QCOMPARE(file->getAction("退出")->shortcut(), QKeySequence("CTRL+SHIFT+X"));
        QCOMPARE(make("Actions_file_wn")->getAction("放弃")->shortcut(), QKeySequence("CTRL+SHIFT+X"));
        QCOMPARE(file->getAction("保存")->shortcut(), QKeySequence(QKeySequence::Save));
    }

    void seepOrders()
    {
        const auto seep = make("Actions_Seep");
        QCOMPARE(texts(seep->getToolbar()->actions()),
                 QStringList({"固定水位边界", "稳定渗流边界(多工况)", "-", "水位随时间变化边界",
                              "渗透材料置换", "-", "求解稳定渗流", "求解非稳定渗流", "-", "绘浸润线",
                              "渗流场后处理", "-", "渗流计算报告"}));
        const QStringList menu = texts(seep->getMenu()->actions());
        // Of the 19 rows 6 are separators, which leaves 13 commands, four more than the nine on
        // the tool bar.
        QCOMPARE(menu.size(), 19);
        QCOMPARE(menu.count("-"), 6);
    }

    void drawGroup()
    {
        const auto draw = make("Actions_cadDraw");
        const QStringList menu = texts(draw->getMenu()->actions());
        const QStringList bar = texts(draw->getToolbar()->actions());
        // Taking the last three rows ties down the end of the menu and the bar without fixing how
        // many drawing commands come before it.
        QCOMPARE(menu.mid(menu.size() - 3), QStringList({"-", "-", "导入Autocad活动文档"}));
        QCOMPARE(bar.mid(bar.size() - 3), QStringList({"-", "-", "导入Autocad活动文档"}));
        QVERIFY(draw->getAction("圆"));
        QCOMPARE(draw->getAction("圆")->toolTip(), QString("圆"));
        QCOMPARE(draw->getAction("标注测点")->toolTip(), QString("标注位置,用于输出时程线等"));
    }

    void sharedNamesAndTexts()
    {
        const auto post = make("Actions_Post");
        const auto postStress = make("Actions_PostStress");
        // The two result groups use the same menu object name and the same groupName, so neither
        // can tell them apart; a search by object name in a window holding both could find either
        // menu.
        QCOMPARE(post->getMenu()->objectName(), postStress->getMenu()->objectName());
        QCOMPARE(post->getAction("等值线图")->property("groupName"),
                 postStress->getAction("等值线图")->property("groupName"));

        // "标注测点": icon and tool bar in the drawing group, a plain menu
        // entry in the water-network group.
        const auto solve = make("waterNet_solv");
        QVERIFY(solve->getAction("标注测点")->icon().isNull());
        QVERIFY(!make("Actions_cadDraw")->getAction("标注测点")->icon().isNull());

        QVERIFY(make("settlement")->getAction("e-p曲线"));
        QVERIFY(make("pintewick")->getAction("e-p曲线"));

        // The snap group's six check states are the document's snap settings.
        const auto snap = make("Actions_snap");
        // The pattern differs from its own reverse and from its inverse, so states stored in the
        // wrong order or negated would not come back equal. The array back starts with zeros, so
        // the ones must come from the actions.
        int states[6] = {1, 0, 1, 0, 0, 1};
        snap->setActionsCheckState(states);
        int back[6] = {};
        QCOMPARE(snap->getActionsCheckState(back), 6);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(back[i], states[i]);
    }

    void bundle()
    {
        const QStringList paths = bundlePaths();
        // The sum is 105 names under png, six under images/win and the report picture added last.
        QCOMPARE(paths.size(), 112);
        for (const QString& path : paths) {
            const QImage image(path);
            QVERIFY2(!image.isNull(), qPrintable(path));
            QCOMPARE(image.size(), expectedSize(path));
        }
        // The doubled slash names the same file.
        QCOMPARE(argb(QImage("://png/ok.png")), argb(QImage(":/png/ok.png")));
        QCOMPARE(argb(QImage("://png/seepSolvStble.png")), argb(QImage(":/png/seepSolvStble.png")));
        QVERIFY(QFile::exists("://png/layerOn.png"));
    }

    // The pictures that other libraries bundle too are one file, so it
    // does not matter which bundle Qt serves them from.
    void sharedPictures()
    {
        // This path leads from the test data up to the source tree, so the test needs the sources
        // beside it and not just the built bundle. The files are compared as bytes, which is
        // stricter than comparing pixels.
        const QDir shared(gvtest::dataPath("../../../resources/png"));
        for (const char* name : {"ok.png", "x.png", "layerOn.png", "layerOff.png"}) {
            QFile source(shared.filePath(QLatin1String(name)));
            QFile bundled(QStringLiteral(":/png/") + QLatin1String(name));
            QVERIFY2(source.open(QIODevice::ReadOnly), name);
            QVERIFY2(bundled.open(QIODevice::ReadOnly), name);
            QCOMPARE(bundled.readAll(), source.readAll());
        }
    }

    void missingPicture()
    {
        GvActionGroup group("g", 10, nullptr);
        // An action whose picture is absent must still be added and found by its text.
        group.AddAction("无图", QKeySequence(), "", QString(":/png/no_such_picture.png"), true, true, false);
        QAction* a = group.getAction("无图");
        QVERIFY(a);
        // The pixmap is tested, not the icon: a QIcon made from a file name need not be null when
        // the file is missing.
        QVERIFY(a->icon().pixmap(24, 24).isNull());
    }

    // A sheet of every picture with its name, for a look at the icons.
    void iconSheet()
    {
        const QStringList paths = bundlePaths();
        const int columns = 6, cellW = 280, cellH = 104;
        // Rounds up so that a partly filled last row gets its space: 112 pictures in 6 columns
        // give (112 + 5) / 6 = 19 rows.
        const int rows = int((paths.size() + columns - 1) / columns);
        QImage sheet(columns * cellW, rows * cellH, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        {
            // The inner block ends the painter before the sheet is saved.
            QPainter p(&sheet);
            QFont font("DejaVu Sans");
            font.setPixelSize(13);
            p.setFont(font);
            for (int i = 0; i < paths.size(); ++i) {
                // Picture 7 goes to column 1, row 1, so its corner is at (280 + 8, 104 + 4) =
                // (288, 108).
                const QPoint at((i % columns) * cellW + 8, (i / columns) * cellH + 4);
                const QImage image(paths.at(i));
                p.drawImage(QRect(at, image.size() * 4), image);  // four times the size
                // The offset of 136 clears the widest enlarged picture, 32 x 4 = 128 pixels.
                p.drawImage(at + QPoint(136, 36), image);         // as shown
                p.drawText(QRect(at + QPoint(136, 64), QSize(cellW - 140, 30)), Qt::AlignVCenter,
                           QString(paths.at(i)).remove(QRegularExpression("^:/(png/)?")));
            }
        }
        // The test fails just when the file cannot be written; the drawing itself is judged by
        // eye.
        QVERIFY(sheet.save(gvtest::picturePath(QStringLiteral("frame_icons.png"))));
    }
};

// The moc output is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
GV_TEST_CLASS(TstCommonAction)
#include "tst_commonaction.moc"
