// The contour page and its level dialog: the variables a result set
// offers, one setting per variable and step, the commands of the pick
// answers, a step lost to a new solve; the dialog's range, level list and
// the limits of its counts.
#include "contoursetting.h"
#include "dialogcontoursetting.h"
#include "dockpagefixture.h"
#include "dockwidgetpostcontour.h"
#include "femconst.h"
#include "femdb.h"
#include "gvmsg.h"
#include "gvtestregistry.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>

#include <cmath>
#include <functional>

using namespace docktest;

namespace {

// Two unit quadrilaterals over (0,0) .. (2,1).
struct MeshedSet
{
    // Declared before the set, which is given a pointer to it: members are destroyed in reverse
    // order, so the mesh outlives the set.
    femdb mesh{2, 4, 2};
    std::unique_ptr<femStates> set;

    // `n` states "步1" .. "步n"; seepage: head 10 - 3x, pressure head 2 - y;
    // stress: the first node variable x.
    MeshedSet(int kind, int n)
    {
        // Nodes 0 to 2 lie on y = 0 and nodes 3 to 5 above them on y = 1.
        const double xy[][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
        for (const auto& p : xy)
            mesh.AddXYZ(p);
        // The corners run counter-clockwise, and the two elements share the edge between nodes 1
        // and 4.
        const int q1[4] = {0, 1, 4, 3}, q2[4] = {1, 2, 5, 4};
        mesh.AddEle(femConst::Quad4, 0, 0, q1);
        mesh.AddEle(femConst::Quad4, 0, 0, q2);
        mesh.sortbyloadid();
        set = resultSet(kind, 0);
        set->setdb(&mesh);
        fill(n);
    }

    // Replaces the states rather than adding to them, so a second call stands for a new solve.
    // Pointers to the earlier states must not be used afterwards.
    void fill(int n)
    {
        set->clear();
        for (int i = 1; i <= n; ++i) {
            set->addState(QStringLiteral("步%1").arg(i), 0, 4);
            femState* s = set->last();
            for (int node = 0; node < mesh.countOfNode(); ++node) {
                // Over the three columns of nodes this gives 10, 7 and 4, so the head ranges from
                // 4 to 10; the next line gives 2 on the lower row and 1 on the upper, a range of 1
                // to 2. The expected limits in the tests come from these numbers.
                s->set1NodeValue(0, node, 10 - 3 * mesh.get1x(node));
                s->set1NodeValue(1, node, 2 - mesh.get1y(node));
            }
        }
        set->SetOKTime();
    }
};

// Records what the page asks to have drawn. The flag newDrawing is copied when the signal arrives,
// because the page may send the same setting object again with another value, and reading it later
// would show just the last one.
struct Drawn
{
    QList<ContourSetting*> settings;
    QList<bool> newDrawing;
    explicit Drawn(DockWidgetPostContour* page)
    {
        // The lambda holds this object's address and the connection has no receiver to end it, so
        // a Drawn must not be copied or moved, and the page must not emit after it is gone.
        QObject::connect(page, &DockWidgetPostContour::sig_drawContour, [this](ContourSetting* s) {
            settings << s;
            newDrawing << s->newDrawing;
        });
    }
};

QPushButton* button(QObject* page, const char* name)
{
    return control<QPushButton>(page, name);
}

// Runs a dialog through the modal hook: the test's steps, then close.
std::function<void(DialogContourSetting*)>& dialogSteps()
{
    // One function shared by the tests: whoever sets it must clear it again, since it may refer to
    // locals of the test. While it is empty, runDialog() does nothing to the dialog.
    static std::function<void(DialogContourSetting*)> steps;
    return steps;
}

// Has the form GvMsg expects of a box hook, so no modal loop blocks the test. Dialogs of another
// type are passed over. The answer is Rejected even if the steps pressed OK, so a test can see an
// edit only through what the dialog wrote into the setting.
int runDialog(QDialog* dialog)
{
    if (auto* d = qobject_cast<DialogContourSetting*>(dialog); d && dialogSteps())
        dialogSteps()(d);
    return QDialog::Rejected;
}

void setText(QDialog* d, const char* name, const QString& text)
{
    control<QLineEdit>(d, name)->setText(text);
}

QStringList levelRows(QDialog* d)
{
    return rows(control<QListView>(d, "listView"));
}

// The dialog open on a fresh, initialised setting of a one-state
// seepage set.
struct OpenDialog
{
    // The order of the members matters: the setting points into the results and the dialog points
    // to the setting. They are built in this order and destroyed in reverse.
    MeshedSet results{0, 1};
    ContourSetting s;
    DialogContourSetting d;
    // The comma expression runs Initialize() before the dialog receives the setting, so the
    // dialog's constructor already finds the range and the levels.
    explicit OpenDialog(const QString& variable)
        : s(nullptr, &results.mesh, results.set.get(), 0, variable), d((s.Initialize(), &s), nullptr)
    {
    }
    // Types the range and the level count and computes the levels.
    void levels(const QString& min, const QString& max, const QString& count)
    {
        // Fields are addressed by their names in the form: lineEdit_3 is the lower end, lineEdit_4
        // the upper end and lineEdit the number of levels. The button then takes the three texts
        // together.
        setText(&d, "lineEdit_3", min);
        setText(&d, "lineEdit_4", max);
        setText(&d, "lineEdit", count);
        control<QPushButton>(&d, "pushButton")->click();
    }
};

// Compares with a small tolerance because levels come from floating-point steps and offsets. Lists
// of different length are unequal, which also keeps the index valid for both.
bool sameLevels(const QList<double>& a, const QList<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (std::fabs(a.at(i) - b.at(i)) > 1e-12)
            return false;
    return true;
}

} // namespace

// The first tests drive the page by its buttons and lists and watch its signals; those from
// dialogShowsSetting() on work on the dialog alone through OpenDialog. Each test builds its own
// results, so none depends on another having run.
class TstContourPage : public QObject
{
    Q_OBJECT

private slots:
    void load_data();
    void load();
    void oneSettingPerStep();
    void picks_data();
    void picks();
    void moreButtons();
    void stepGoneAfterSolve();
    void settingsButtonEditsTheDrawnSetting();

    void dialogShowsSetting_data();
    void dialogShowsSetting();
    void reversedRange();
    void oneLevel();
    void limits_data();
    void limits();
    void insertAndDelete();
    void okTakesTexts_data();
    void okTakesTexts();
    void fetchRange();
};

void TstContourPage::load_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<bool>("streamLines");
    QStringList seep{QStringLiteral("水头(m)"), QStringLiteral("水压(m)")};
    seep << femStateTableHeads::Seep2d_Ele();
    // Kind 0 is a seepage set and kind 2 a stress set. Just the seepage row expects the stream
    // line button to be enabled.
    QTest::newRow("seepage: two node variables, the element table") << 0 << seep << true;
    QTest::newRow("stress: every node variable, the first element table")
        << 2 << femStateTableHeads::Stess2d_Node() + femStateTableHeads::Stess2d_Ele() << false;
}

void TstContourPage::load()
{
    QFETCH(int, kind);
    QFETCH(QStringList, variables);
    QFETCH(bool, streamLines);
    MeshedSet results(kind, 3);
    DockWidgetPostContour page(QStringLiteral("等值线"), nullptr);
    QCOMPARE(page.objectName(), QStringLiteral("DockWidgetPostContour"));
    QCOMPARE(page.windowTitle(), QStringLiteral("等值线"));
    // Loading fills the variable list and the step box. The checks below expect the first variable
    // and the last step to be chosen: index 2 of three.
    page.load(nullptr, results.set.get());
    auto* list = control<QListView>(&page, "listView");
    QCOMPARE(rows(list), variables);
    QCOMPARE(list->currentIndex().row(), 0);
    // Two node heads and six columns of the element table. The number is stated here because the
    // expected list is built from the same table the page may use, so a change there would go
    // unseen.
    if (kind == 0)
        QCOMPARE(variables.size(), 8);
    auto* steps = control<QComboBox>(&page, "comboBox");
    QCOMPARE(entries(steps), (QStringList{QStringLiteral("步1"), QStringLiteral("步2"), QStringLiteral("步3")}));
    QCOMPARE(steps->currentIndex(), 2);
    QCOMPARE(button(&page, "pushButton_7")->isEnabled(), streamLines);
    QVERIFY(control<QCheckBox>(&page, "checkBox")->isChecked());
}

// Draws the last step twice and then the step before it. The page must reuse its setting for the
// same variable and step, so edits to it survive, and make a separate one for another step.
void TstContourPage::oneSettingPerStep()
{
    MeshedSet results(0, 3);
    DockWidgetPostContour page(QStringLiteral("等值线"), nullptr);
    page.load(nullptr, results.set.get());
    Drawn drawn(&page);
    auto* steps = control<QComboBox>(&page, "comboBox");
    button(&page, "pushButton_draw")->click();
    // The box decides whether the drawing is a new one. It starts checked, so the first request
    // carries true and the two after this line carry false.
    control<QCheckBox>(&page, "checkBox")->setChecked(false);
    button(&page, "pushButton_draw")->click();
    steps->setCurrentIndex(1);
    button(&page, "pushButton_draw")->click();
    QCOMPARE(drawn.settings.size(), 3);
    QCOMPARE(drawn.settings.at(0), drawn.settings.at(1));
    QVERIFY(drawn.settings.at(2) != drawn.settings.at(0));
    QCOMPARE(drawn.newDrawing, (QList<bool>{true, false, false}));
    // Steps are counted from 0 as in the box: the last of three is 2.
    QCOMPARE(drawn.settings.at(0)->getStep(), 2);
    QCOMPARE(drawn.settings.at(2)->getStep(), 1);
    QCOMPARE(drawn.settings.at(0)->getVarName(), QStringLiteral("水头(m)"));
    // Initialised for its state: head 10 - 3x spans 4 .. 10.
    QCOMPARE(drawn.settings.at(0)->minValue, 4.0);
    QCOMPARE(drawn.settings.at(0)->maxValue, 10.0);
}

void TstContourPage::picks_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("command");
    // The commands below name step 2 and 水压(m) because picks() loads three states and chooses the
    // second variable. The coordinates include fractions and negative values to show that they
    // reach the command unrounded.
    const QList<QPointF> one{QPointF(12.5, -3.25)};
    const QList<QPointF> two{QPointF(1, 2), QPointF(3.5, -4)};
    QTest::newRow("value at a point") << "pushButton_4" << "100,0,pickforPointValue" << "pickforPointValue" << one
                                      << 0 << "PostPointValue,2,水压(m),12.5,-3.25,0";
    QTest::newRow("contour through a point") << "pushButton_5" << "100,0,pickforAddContour" << "pickforAddContour"
                                             << one << 0 << "PostContourAtPoint,2,水压(m),12.5,-3.25,0";
    // A section needs two points. The answer with state 0 brings the first and must send nothing;
    // the answer with state 1 brings both, and one command carries them as 1,2,3.5,-4.
    QTest::newRow("section, first point: nothing") << "pushButton_6" << "2,1,pickforAddSectionValue"
                                                   << "pickforAddSectionValue" << two.mid(0, 1) << 0 << "";
    QTest::newRow("section, second point: both in pick order")
        << "pushButton_6" << "2,1,pickforAddSectionValue" << "pickforAddSectionValue" << two << 1
        << "pickforAddSectionValue,2,水压(m),1,2,3.5,-4,0";
    QTest::newRow("stream line: no name, no kind") << "pushButton_7" << "100,0,pickforStreamLine"
                                                   << "pickforStreamLine" << QList<QPointF>{QPointF(1, 2)} << 0
                                                   << "PostStreamLine,2,1,2";
    // The page has asked for a point value, but the answer carries a word that belongs to another
    // request, so it must be ignored.
    QTest::newRow("another page's word") << "pushButton_4" << "100,0,pickforPointValue" << "pickforBeamForce"
                                         << one << 0 << "";
}

void TstContourPage::picks()
{
    // This local string hides the helper function of the same name, which is why the helper is
    // called as ::button below.
    QFETCH(QString, button);
    QFETCH(QString, pick);
    QFETCH(QString, word);
    QFETCH(QList<QPointF>, points);
    QFETCH(int, state);
    QFETCH(QString, command);
    MeshedSet results(0, 3);
    DockWidgetPostContour page(QStringLiteral("等值线"), nullptr);
    page.load(nullptr, results.set.get());
    // The second variable is not the one chosen at loading, so a command with the right name
    // proves that the page reads the current selection.
    chooseRow(control<QListView>(&page, "listView"), 1);
    Sent sent(&page);
    ::button(&page, qPrintable(button))->click();
    QCOMPARE(sent.picks, QStringList{pick});
    // The slot is called directly, in place of the window that would answer the pick request with
    // the word, the points collected so far and the state.
    page.slot_pointPicked(word, &points, state);
    // An empty command in the row means that no command at all may be sent, not that an empty one
    // is.
    QCOMPARE(sent.commands, command.isEmpty() ? QStringList() : QStringList{command});
}

void TstContourPage::moreButtons()
{
    DockWidgetPostContour page(QStringLiteral("等值线"), nullptr);
    page.show();
    auto* frame = control<QFrame>(&page, "frame");
    // isHidden() reports whether the widget itself was hidden, so the check does not depend on the
    // page being already on screen, as isVisible() would.
    QVERIFY(frame->isHidden());
    button(&page, "pushButton_3")->click();
    QVERIFY(!frame->isHidden());
    button(&page, "pushButton_3")->click();
    QVERIFY(frame->isHidden());
    QCOMPARE(button(&page, "pushButton_3")->text(), QStringLiteral(">>"));
    // Nothing loaded: picks answer nothing, drawing says why.
    Sent sent(&page);
    QList<QPointF> p{QPointF(1, 1)};
    page.slot_pointPicked(QStringLiteral("pickforPointValue"), &p, 0);
    button(&page, "pushButton_draw")->click();
    QVERIFY(sent.commands.isEmpty());
    // The single message comes from the draw button; the pick before it passes without command.
    QCOMPARE(sent.msgs.size(), 1);
}

void TstContourPage::stepGoneAfterSolve()
{
    MeshedSet results(0, 3);
    DockWidgetPostContour page(QStringLiteral("等值线"), nullptr);
    page.load(nullptr, results.set.get());
    Drawn drawn(&page);
    Sent sent(&page);
    button(&page, "pushButton_draw")->click();
    QCOMPARE(drawn.settings.size(), 1);
    // Solved again with one state: step 3 is gone. The page shows the new
    // steps and draws nothing until the user chooses again.
    results.fill(1);
    // The page still has index 2 chosen, which no longer exists. This click must send one message
    // and no setting, and refresh the step box; the next click draws with the step now shown.
    button(&page, "pushButton_draw")->click();
    QCOMPARE(drawn.settings.size(), 1);
    QCOMPARE(sent.msgs.size(), 1);
    QCOMPARE(entries(control<QComboBox>(&page, "comboBox")), QStringList{QStringLiteral("步1")});
    button(&page, "pushButton_draw")->click();
    QCOMPARE(drawn.settings.size(), 2);
    // The setting must refer to the new state object. A setting kept from before the solve would
    // point to one that clear() has removed.
    QCOMPARE(drawn.settings.last()->getStt(), results.set->at(0));
    // Emptied: nothing to draw.
    results.set->clear();
    button(&page, "pushButton_draw")->click();
    QCOMPARE(drawn.settings.size(), 2);
}

void TstContourPage::settingsButtonEditsTheDrawnSetting()
{
    MeshedSet results(0, 2);
    DockWidgetPostContour page(QStringLiteral("等值线"), nullptr);
    page.load(nullptr, results.set.get());
    Drawn drawn(&page);
    // The former hook is kept and put back right after the click. No check stands between the two
    // calls, because a failed QCOMPARE returns from the test and would leave the hook in place for
    // the tests that follow.
    const GvMsg::BoxHook old = GvMsg::setBoxHook(runDialog);
    QString title;
    // The steps capture the local title by reference, so they are cleared before this test ends.
    dialogSteps() = [&](DialogContourSetting* d) {
        title = d->windowTitle();
        setText(d, "lineEdit", QStringLiteral("3"));
        QTest::mouseClick(control<QPushButton>(d, "pushButton_2"), Qt::LeftButton);
    };
    // Nothing has been drawn yet, so the page must create the setting for the dialog. The later
    // draw has to send that same setting, recognised by its 3 levels.
    button(&page, "pushButton_2")->click();
    GvMsg::setBoxHook(old);
    dialogSteps() = nullptr;
    QCOMPARE(title, QStringLiteral("水头(m)"));
    button(&page, "pushButton_draw")->click();
    QCOMPARE(drawn.settings.size(), 1);
    QCOMPARE(drawn.settings.first()->numofLevel, 3);
}

// --- the dialog ---

void TstContourPage::dialogShowsSetting_data()
{
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<bool>("percent");
    // The limits follow from MeshedSet: 10 - 3x over x = 0 .. 2 gives 4 to 10, and 2 - y over y =
    // 0 .. 1 gives 1 to 2.
    QTest::newRow("head: in percent") << "水头(m)" << "4" << "10" << true;
    QTest::newRow("pressure head") << "水压(m)" << "1" << "2" << false;
}

void TstContourPage::dialogShowsSetting()
{
    QFETCH(QString, variable);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(bool, percent);
    OpenDialog o(variable);
    QCOMPARE(control<QLineEdit>(&o.d, "lineEdit")->text(), QStringLiteral("11"));
    QCOMPARE(control<QLineEdit>(&o.d, "lineEdit_3")->text(), min);
    QCOMPARE(control<QLineEdit>(&o.d, "lineEdit_4")->text(), max);
    // lineEdit_6 holds the number of digits and lineEdit_2 the smoothness, both 3 by default here;
    // limits() types into the same fields.
    QCOMPARE(control<QLineEdit>(&o.d, "lineEdit_6")->text(), QStringLiteral("3"));
    QCOMPARE(control<QLineEdit>(&o.d, "lineEdit_2")->text(), QStringLiteral("3"));
    QCOMPARE(control<QLineEdit>(&o.d, "lineEdit_7")->text(), QStringLiteral("0"));
    QCOMPARE(control<QCheckBox>(&o.d, "checkBox")->isChecked(), percent);
    QCOMPARE(levelRows(&o.d), o.s.getLevelStrings());
    QCOMPARE(levelRows(&o.d).size(), 11);
}

void TstContourPage::reversedRange()
{
    OpenDialog o(QStringLiteral("水压(m)"));
    o.levels(QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("5"));
    // The ends were typed in the wrong order, and the setting must receive them exchanged.
    QCOMPARE(o.s.minValue, 2.0);
    QCOMPARE(o.s.maxValue, 10.0);
    // 2 .. 10 in 4 steps of 2, the ends pulled in by 0.0002.
    QVERIFY(sameLevels(o.s.getLevels(), {2.0002, 4, 6, 8, 9.9998}));
    // With three digits the pulled-in ends 2.0002 and 9.9998 read as 2 and 10, so the texts hide
    // the offset that the levels contain.
    QCOMPARE(levelRows(&o.d), (QStringList{"2", "4", "6", "8", "10"}));
}

void TstContourPage::oneLevel()
{
    OpenDialog o(QStringLiteral("水压(m)"));
    setText(&o.d, "lineEdit", QStringLiteral("1"));
    control<QPushButton>(&o.d, "pushButton")->click();
    // One level cannot be spread over a range. It falls on the lower end, 1 for this variable,
    // without the small offset used at the ends of a longer list.
    QCOMPARE(o.s.getLevels(), QList<double>{1.0});
}

void TstContourPage::limits_data()
{
    QTest::addColumn<QString>("levels");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("smoothness");
    QTest::addColumn<int>("levelCount");
    QTest::addColumn<int>("digitCount");
    QTest::addColumn<int>("subdivisions");
    QTest::newRow("in range") << "7" << "4" << "10" << 7 << 4 << 10;
    // The three counts have a lower limit of 1. Text that is no number ends there too, as the last
    // row shows.
    QTest::newRow("zeros") << "0" << "0" << "0" << 1 << 1 << 1;
    QTest::newRow("negative") << "-3" << "-2" << "-1" << 1 << 1 << 1;
    // Digits stop at 15, which is also the number of decimal digits a double surely preserves, and
    // the smoothness stops at 10. The level count stays at 7 here, so this row says nothing of an
    // upper limit for it.
    QTest::newRow("too large") << "7" << "99" << "25" << 7 << 15 << 10;
    QTest::newRow("no numbers") << "abc" << "x" << "y" << 1 << 1 << 1;
}

void TstContourPage::limits()
{
    QFETCH(QString, levels);
    QFETCH(QString, digits);
    QFETCH(QString, smoothness);
    QFETCH(int, levelCount);
    QFETCH(int, digitCount);
    QFETCH(int, subdivisions);
    OpenDialog o(QStringLiteral("水压(m)"));
    setText(&o.d, "lineEdit", levels);
    setText(&o.d, "lineEdit_6", digits);
    setText(&o.d, "lineEdit_2", smoothness);
    control<QPushButton>(&o.d, "pushButton")->click();
    QCOMPARE(o.s.numofLevel, levelCount);
    QCOMPARE(o.s.numofDigit, digitCount);
    QCOMPARE(o.s.smoothness, subdivisions);
    // The list must follow the corrected count, not the typed one: "-3" gives a list of one level.
    QCOMPARE(o.s.getLevels().size(), levelCount);
}

void TstContourPage::insertAndDelete()
{
    OpenDialog o(QStringLiteral("水压(m)"));
    o.levels(QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("6"));
    // Six levels from 0 to 10 are 2 apart. The lowest reads 0.0002 and not 0, while 9.9998 reads
    // 10, because the digits count significant figures and not decimal places.
    QCOMPARE(levelRows(&o.d), (QStringList{"0.0002", "2", "4", "6", "8", "10"}));
    // An existing level: nothing changes.
    setText(&o.d, "lineEdit_5", QStringLiteral("4"));
    // The typed 4 equals the third level, so the list must keep its six entries.
    control<QPushButton>(&o.d, "pushButton_6")->click();
    QCOMPARE(o.s.getLevels().size(), 6);
    // A new one in ascending place.
    setText(&o.d, "lineEdit_5", QStringLiteral("5"));
    control<QPushButton>(&o.d, "pushButton_6")->click();
    QCOMPARE(levelRows(&o.d), (QStringList{"0.0002", "2", "4", "5", "6", "8", "10"}));
    // Row 3 goes with its level: levels and texts stay paired.
    chooseRow(control<QListView>(&o.d, "listView"), 3);
    // Rows count from 0, so row 3 is the 5 just inserted, and deleting it restores the six levels
    // from before.
    control<QPushButton>(&o.d, "pushButton_7")->click();
    QVERIFY(sameLevels(o.s.getLevels(), {0.0002, 2, 4, 6, 8, 9.9998}));
    QCOMPARE(o.s.getLevelStrings(), (QStringList{"0.0002", "2", "4", "6", "8", "10"}));
    QCOMPARE(levelRows(&o.d), o.s.getLevelStrings());
}

void TstContourPage::okTakesTexts_data()
{
    QTest::addColumn<bool>("percent");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("level");
    // In the three rows the text typed into row 2 is kept as typed. They differ in whether the
    // level behind it, 4 before the edit, follows the text.
    QTest::newRow("plain: the text is the level") << false << "12.5" << 12.5;
    QTest::newRow("percent: the level stays") << true << "12.5" << 4.0;
    // "50%" cannot be read as a number, so the level keeps its value even though percent is off.
    QTest::newRow("plain, no number: the level stays") << false << "50%" << 4.0;
}

void TstContourPage::okTakesTexts()
{
    QFETCH(bool, percent);
    QFETCH(QString, typed);
    QFETCH(double, level);
    OpenDialog o(QStringLiteral("水压(m)"));
    o.levels(QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("6"));
    control<QCheckBox>(&o.d, "checkBox")->setChecked(percent);
    auto* list = control<QListView>(&o.d, "listView");
    // Writes through the model, as an item editor does when an edit is committed. The level must
    // not change before the button below is pressed for the result to be taken over.
    list->model()->setData(list->model()->index(2, 0), typed);
    control<QPushButton>(&o.d, "pushButton_2")->click();
    QCOMPARE(o.d.result(), int(QDialog::Accepted));
    QCOMPARE(o.s.getLevelStrings().at(2), typed);
    QCOMPARE(o.s.getLevels().at(2), level);
    QCOMPARE(o.s.getLevels().size(), 6);
}

void TstContourPage::fetchRange()
{
    OpenDialog o(QStringLiteral("水头(m)"));
    // Setting and fields get different wrong values, 5 and 6 against 7 and 8, so the 4 and 10
    // expected below can come just from the results.
    o.s.minValue = 5;
    o.s.maxValue = 6;
    setText(&o.d, "lineEdit_3", QStringLiteral("7"));
    setText(&o.d, "lineEdit_4", QStringLiteral("8"));
    control<QPushButton>(&o.d, "pushButton_4")->click();
    control<QPushButton>(&o.d, "pushButton_5")->click();
    QCOMPARE(control<QLineEdit>(&o.d, "lineEdit_3")->text(), QStringLiteral("4"));
    QCOMPARE(control<QLineEdit>(&o.d, "lineEdit_4")->text(), QStringLiteral("10"));
    // Fetching fills the two fields and leaves the setting's own range as it was.
    QCOMPARE(o.s.minValue, 5.0);
    QCOMPARE(o.s.maxValue, 6.0);
}

GV_TEST_CLASS(TstContourPage)
#include "tst_contourpage.moc"
