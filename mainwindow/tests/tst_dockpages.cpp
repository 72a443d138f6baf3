// The mesh, seepage-boundary and post-processing pages on their own: the
// exact texts they send, what they refuse, the picks they take and what
// `load` offers.
#include "dockpagefixture.h"
#include "dockwidgetmesh2d.h"
#include "dockwidgetpostarrowfield.h"
#include "dockwidgetpostdeform.h"
#include "dockwidgetpostmnq.h"
#include "dockwidgetposttimeline.h"
#include "dockwidgetseeph.h"
#include "dockwidgetseephh.h"
#include "dockwidgetseepht.h"
#include "gvtestregistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <functional>

using namespace docktest;

namespace {

// What one user action on a fresh page sent, and the lines it wrote.
struct Out
{
    // Requests sent by one page are joined with " | ", as in "meshClear | 2,1,get2PointsforMeshH";
    // separate runs are joined with " / " by operator+.
    QString sent;
    QStringList msgs;
    Out() = default;
    // Left implicit so that the helpers can write `return sent;`. The texts are copied out here,
    // before the recorder and the page, both locals of the helper, are destroyed.
    Out(const Sent& s) : sent(s.all()), msgs(s.msgs) {}
    // Lets the text of a control stand in the same chain as sent requests, as the mesh pick case
    // does with its size field.
    Out(const QString& text) : sent(text) {}
    // Chains two runs into one expected string, left operand first. The lines of both are kept, so
    // a line written by either run still fails an exact case.
    Out operator+(const Out& o) const
    {
        Out r;
        r.sent = sent + QStringLiteral(" / ") + o.sent;
        r.msgs = msgs + o.msgs;
        return r;
    }
};

struct Case
{
    // Also serves as the name of the data row, so it should be unique within its list.
    const char* name;
    // Called by the test function and not while the list is built, so each page is created and
    // used inside the row that checks it.
    std::function<Out()> run;
    QString expected;  // the text sent; for a refusal, a part of its line
};

// A null string keeps what the page put in the cell, while an empty one overwrites it: {QString(),
// "10"} keeps a preset case name and {"", "9"} erases it. A row given as {} is left as built. Each
// cell that is written must already have an item, because the item is dereferenced.
void fillTable(QTableWidget* table, const QList<QStringList>& cells)
{
    for (int r = 0; r < cells.size(); ++r)
        for (int c = 0; c < cells.at(r).size(); ++c)
            if (!cells.at(r).at(c).isNull())
                table->item(r, c)->setText(cells.at(r).at(c));
}

// Drives the page through its controls, as a user would. The last field of the request is the
// check state: Qt::Unchecked is 0 and Qt::Checked is 2, hence "meshMake,1000,2" with the box
// ticked.
Out meshMake(const QString& size, bool triangles)
{
    DockWidgetMesh2d page(QStringLiteral("网格划分"), nullptr);
    // Attached before the click, otherwise the request would go out with nobody recording it.
    Sent sent(&page);
    control<QLineEdit>(&page, "lineEdit")->setText(size);
    control<QCheckBox>(&page, "checkBox")->setChecked(triangles);
    control<QPushButton>(&page, "pushButton")->click();
    return sent;
}

// The default button sends the level. "pushButton_2" sends drawSeepP and "pushButton" asks for a
// pick; the text field plays no part in the expected result of those two.
Out seepH(const QString& level, const char* button = "pushButton_3")
{
    DockWidgetSeepH page(QStringLiteral("稳定渗流边界条件"), nullptr);
    Sent sent(&page);
    control<QLineEdit>(&page, "lineEdit")->setText(level);
    control<QPushButton>(&page, button)->click();
    return sent;
}

// Cells are {time, level} per row. The request lists the pairs in row order with a trailing comma,
// and a row lacking either of them is left out: {"0", "10"}, {"24", "12"}, {}, {"48", "11"} gives
// "0,10,24,12,48,11,".
Out seepHt(const QList<QStringList>& cells)
{
    DockWidgetSeepHt page(QStringLiteral("非稳定渗流边界条件"), nullptr);
    Sent sent(&page);
    fillTable(control<QTableWidget>(&page, "tableWidget"), cells);
    control<QPushButton>(&page, "pushButton_2")->click();
    return sent;
}

// Cells are {case name, level} per row. The first three rows have preset names, so a null name is
// enough there; a row without a level, or without a name, is left out of the request.
Out seepHH(const QList<QStringList>& cells, const char* button = "pushButton_2")
{
    DockWidgetSeepHH page(QStringLiteral("稳定渗流边界条件(多工况)"), nullptr);
    Sent sent(&page);
    fillTable(control<QTableWidget>(&page, "tableWidget"), cells);
    control<QPushButton>(&page, button)->click();
    return sent;
}

// A post page loaded with a set of `kind` and `n` states; `choose` sets
// the controls before the button is pressed.
template <class Page>
Out post(int kind, int n, const std::function<void(Page&)>& choose,
             const char* button = "pushButton")
{
    Page page(QStringLiteral("页"), nullptr);
    // Owned by this function and alive until the click is over. It is created for kind -1 as well,
    // but then it is not given to the page.
    auto set = resultSet(kind, n);
    if (kind >= 0)   // -1: never loaded
        page.load(set.get());
    // The recorder comes after load, so the result holds what the click caused and nothing from
    // loading. `choose` also has to follow load, which sets the step and row selections itself and
    // would undo the choice.
    Sent sent(&page);
    if (choose)
        choose(page);
    // With an empty `choose` the click sends the selections made by load, such as the last step
    // and the first row.
    control<QPushButton>(&page, button)->click();
    return sent;
}

// As the expected part of a refusal it matches whatever the line says, since each string contains
// the empty one; such a case checks that one line was written and nothing was sent.
const QString none;   // nothing sent

// Built once, on the first call, and kept for the whole run. The data function and the test
// therefore index the same list, and an index stays valid between them.
const QList<Case>& exactCases()
{
    static const QList<Case> cases{
        // mesh
        {"meshMake, size 2.5, unchecked", [] { return meshMake("2.5", false); }, "meshMake,2.5,0"},
        {"meshMake, size 1e3, triangles only", [] { return meshMake("1e3", true); },
         "meshMake,1000,2"},
        {"meshMake, 6 significant digits", [] { return meshMake("12.3456789", false); },
         "meshMake,12.3457,0"},
        {"meshMake after two picked points",
         [] {
             DockWidgetMesh2d page(QStringLiteral("网格划分"), nullptr);
             Sent sent(&page);
             // The points lie 1234.5 apart. The field shows three significant digits, "1.23e+03",
             // and the request is made from that text, so 1230 is sent and not 1234.5.
             QList<QPointF> points{{10, -20}, {10 + 1234.5, -20}};
             page.slot_pointPicked(QStringLiteral("get2PointsforMeshH"), &points, 1);
             // Read before the click, so that the expected string shows the field and the request
             // one after the other.
             const Out field(control<QLineEdit>(&page, "lineEdit")->text());
             control<QPushButton>(&page, "pushButton")->click();
             return field + Out(sent);
         },
         "1.23e+03 / meshMake,1230,0"},
        {"mesh page buttons clear and pick",
         [] {
             // Both clicks go to one page and one recorder, which shows the order of the two
             // requests, joined with " | ".
             DockWidgetMesh2d page(QStringLiteral("网格划分"), nullptr);
             Sent sent(&page);
             control<QPushButton>(&page, "pushButton_3")->click();
             control<QPushButton>(&page, "pushButton_2")->click();
             return Out(sent);
         },
         "meshClear | 2,1,get2PointsforMeshH"},
        // fixed level
        {"drawSeepH, 6 significant digits", [] { return seepH("12.3456789"); }, "drawSeepH,12.3457"},
        {"drawSeepH, empty level is 0", [] { return seepH(""); }, "drawSeepH,0"},
        {"drawSeepP and the level pick",
         [] { return seepH("", "pushButton_2") + seepH("", "pushButton"); },
         "drawSeepP / 1,0,pickYforSeepH"},
        // time-varying level
        {"drawSeepHt, row 2 empty",
         [] { return seepHt({{"0", "10"}, {"24", "12"}, {}, {"48", "11"}}); },
         "drawSeepHt,0,10,24,12,48,11,"},
        {"drawSeepHt as built", [] { return seepHt({}); }, "drawSeepHt,"},
        {"drawSeepHt, inner space removed, row without time skipped",
         [] { return seepHt({{"0", "1 0"}, {"", "12"}, {"   ", "13"}}); }, "drawSeepHt,0,10,"},
        // several cases
        {"drawSeepHH with the three preset names",
         [] { return seepHH({{QString(), "10"}, {QString(), "12.5"}, {QString(), "13"}}); },
         "drawSeepHH,正常水位,10,设计洪水位,12.5,校核洪水位,13,"},
        {"drawSeepHH trims tabs and line breaks",
         [] { return seepHH({{QString(), "\t10\n"}, {QString(), " "}, {"", "9"}}); },
         "drawSeepHH,正常水位,10,"},
        {"drawSeepP from the multi-case page", [] { return seepHH({}, "pushButton_3"); },
         "drawSeepP"},
        // vector plot
        {"drawArrowField, four stress states", [] { return post<DockWidgetPostArrowField>(2, 4, {}); },
         "drawArrowField,3,1,位移增量矢量图,2"},
        {"drawArrowField, first seepage state",
         [] {
             // In this request the first number is the step index, the second the check box, and
             // the last the kind of the set. Load selects the last of three steps, index 2, so
             // choosing 0 proves that the control is read.
             return post<DockWidgetPostArrowField>(0, 3, [](DockWidgetPostArrowField& p) {
                 control<QComboBox>(&p, "comboBox")->setCurrentIndex(0);
             });
         },
         "drawArrowField,0,1,流速矢量图,0"},
        {"drawArrowField, a seepage set of kind 1", [] { return post<DockWidgetPostArrowField>(1, 1, {}); },
         "drawArrowField,0,1,流速矢量图,1"},
        {"drawArrowField, second step, third row, no new drawing",
         [] {
             // Step index 1, row index 2 and an unticked box give "1,0,主应力矢量图,2"; the final 2 is
             // the kind of the set, not the row.
             return post<DockWidgetPostArrowField>(2, 4, [](DockWidgetPostArrowField& p) {
                 control<QComboBox>(&p, "comboBox")->setCurrentIndex(1);
                 chooseRow(control<QListView>(&p, "listView"), 2);
                 control<QCheckBox>(&p, "checkBox")->setChecked(false);
             });
         },
         "drawArrowField,1,0,主应力矢量图,2"},
        // internal forces
        {"drawMNQ, three states", [] { return post<DockWidgetPostMNQ>(2, 3, {}); },
         "drawMNQ,2,1,弯矩图,2"},
        {"drawMNQ2d while the count is hidden",
         [] {
             // The section count is used even while its field is hidden: its default 100 takes the
             // last place, where drawMNQ has the kind of the set.
             return post<DockWidgetPostMNQ>(
                 2, 3, [](DockWidgetPostMNQ& p) { chooseRow(control<QListView>(&p, "listView"), 2); },
                 "pushButton_2");
         },
         "drawMNQ2d,2,1,剪力图,100"},
        {"drawMNQ2d, a count typed as a word goes as typed",
         [] {
             return post<DockWidgetPostMNQ>(
                 2, 3,
                 [](DockWidgetPostMNQ& p) {
                     // Opens the count field first, as a user has to do before typing in it.
                     control<QPushButton>(&p, "pushButton_3")->click();
                     control<QLineEdit>(&p, "lineEdit")->setText("abc");
                     control<QCheckBox>(&p, "checkBox")->setChecked(false);
                 },
                 "pushButton_2");
         },
         "drawMNQ2d,2,0,弯矩图,abc"},
        {"drawMNQ2d, count 20 and the bound itself",
         [] {
             // Builds a new page for each count, so the first value cannot influence the second.
             // The set has a single state, hence step index 0.
             auto count = [](const char* n) {
                 return post<DockWidgetPostMNQ>(
                     2, 1, [n](DockWidgetPostMNQ& p) { control<QLineEdit>(&p, "lineEdit")->setText(n); },
                     "pushButton_2");
             };
             // 1000 is still accepted: the upper bound belongs to the permitted range. The refusal
             // cases cover a count above it.
             return count("20") + count("1000");
         },
         "drawMNQ2d,0,1,弯矩图,20 / drawMNQ2d,0,1,弯矩图,1000"},
        // deformation
        {"drawDeform, total, first step, factor 50",
         [] {
             // Load leaves step index 4 and row 0 selected; both are changed here, and the request
             // follows with "0,0,全量变形图,50".
             return post<DockWidgetPostDeform>(2, 5, [](DockWidgetPostDeform& p) {
                 control<QComboBox>(&p, "comboBox")->setCurrentIndex(0);
                 chooseRow(control<QListView>(&p, "listView"), 1);
                 control<QLineEdit>(&p, "lineEdit")->setText("50");
                 control<QCheckBox>(&p, "checkBox")->setChecked(false);
             });
         },
         "drawDeform,0,0,全量变形图,50"},
        {"drawDeform, factor 2.5 and a word go unchanged",
         [] {
             // The factor goes out as the typed text and is not reformatted. A word such as "abc"
             // passes too, whereas "inf", "nan" and "1e999" are among the refusals.
             auto factor = [](const char* f) {
                 return post<DockWidgetPostDeform>(2, 5, [f](DockWidgetPostDeform& p) {
                     control<QLineEdit>(&p, "lineEdit")->setText(f);
                 });
             };
             return factor("2.5") + factor("abc");
         },
         "drawDeform,4,1,增量变形图,2.5 / drawDeform,4,1,增量变形图,abc"},
        // time history
        {"TimeLineSetting with the defaults, six stress states",
         [] { return post<DockWidgetPostTimeLine>(2, 6, {}); }, "true|x位移增量(m)|0|5|2|5"},
        {"TimeLineSetting, one curve, first step after the last",
         [] {
             // A first step of 4 and a last step of 1 are sent as chosen, neither swapped nor
             // refused. Row 14 is the last of the fifteen stress variables, and the text ends with
             // the kind 2 and the curve count 1.
             return post<DockWidgetPostTimeLine>(2, 6, [](DockWidgetPostTimeLine& p) {
                 control<QComboBox>(&p, "comboBox")->setCurrentIndex(4);
                 control<QComboBox>(&p, "comboBox_2")->setCurrentIndex(1);
                 chooseRow(control<QListView>(&p, "listView"), 14);
                 control<QLineEdit>(&p, "lineEdit")->setText("1");
                 control<QCheckBox>(&p, "checkBox")->setChecked(false);
             });
         },
         "false|应力水平|4|1|2|1"},
        {"TimeLineSetting, a curve count that is no whole number is 0",
         [] {
             // "2.5" is not rounded to a count of 2 or 3 but becomes 0, the last field. The 0
             // before it is the kind of the set.
             return post<DockWidgetPostTimeLine>(0, 2, [](DockWidgetPostTimeLine& p) {
                 control<QLineEdit>(&p, "lineEdit")->setText("2.5");
             });
         },
         "true|水头(m)|0|1|0|0"},
    };
    return cases;
}

// Here `expected` is a part of the line written and not a request. For tables it names the row
// counted from 1, so a bad cell in the second row has to give "第2行".
const QList<Case>& refusalCases()
{
    static const QList<Case> cases{
        {"mesh size 0", [] { return meshMake("0", false); }, none},
        {"mesh size -5", [] { return meshMake("-5", false); }, none},
        {"mesh size a word", [] { return meshMake("abc", false); }, none},
        {"mesh size empty", [] { return meshMake("", true); }, none},
        {"mesh size inf", [] { return meshMake("inf", false); }, none},
        {"mesh size beyond float", [] { return meshMake("1e39", false); }, none},
        {"level abc", [] { return seepH("abc"); }, none},
        {"level inf", [] { return seepH("inf"); }, none},
        {"time-varying level, a cell 1,2", [] { return seepHt({{"0", "1,2"}}); }, "第1行"},
        {"time-varying level, time not a number",
         [] { return seepHt({{"0", "10"}, {"24", "12"}, {"两天", "11"}}); }, "第3行"},
        {"time-varying level, level nan", [] { return seepHt({{"0", "10"}, {"5", "nan"}}); },
         "第2行"},
        {"multi-case level abc", [] { return seepHH({{QString(), "10"}, {QString(), "abc"}}); },
         "第2行"},
        {"multi-case name with a comma",
         [] { return seepHH({{QString(), "10"}, {QString(), "11"}, {"校核,洪水位", "12"}}); },
         "第3行"},
        {"huge section count",
         [] {
             // Lies above the bound of 1000, and the line has to mention that bound.
             return post<DockWidgetPostMNQ>(
                 2, 3,
                 [](DockWidgetPostMNQ& p) { control<QLineEdit>(&p, "lineEdit")->setText("1000000"); },
                 "pushButton_2");
         },
         "1000"},
        {"section count inf",
         [] {
             // Is held to the same line as a count that is too large, unlike "abc", which is sent
             // as typed.
             return post<DockWidgetPostMNQ>(
                 2, 3, [](DockWidgetPostMNQ& p) { control<QLineEdit>(&p, "lineEdit")->setText("inf"); },
                 "pushButton_2");
         },
         "1000"},
        {"factor inf",
         [] {
             // The line has to quote the refused text, and the same holds for the two factor cases
             // that follow.
             return post<DockWidgetPostDeform>(
                 2, 2, [](DockWidgetPostDeform& p) { control<QLineEdit>(&p, "lineEdit")->setText("inf"); });
         },
         "inf"},
        {"factor nan",
         [] {
             return post<DockWidgetPostDeform>(
                 2, 2, [](DockWidgetPostDeform& p) { control<QLineEdit>(&p, "lineEdit")->setText("nan"); });
         },
         "nan"},
        {"factor beyond double",
         [] {
             // Exceeds the largest double, about 1.8e308, so it has no finite value although it is
             // written like an ordinary number.
             return post<DockWidgetPostDeform>(2, 2, [](DockWidgetPostDeform& p) {
                 control<QLineEdit>(&p, "lineEdit")->setText("1e999");
             });
         },
         "1e999"},
        {"huge curve count",
         [] {
             // Too large for a 32-bit int, whose maximum is 2147483647. It has to be refused with
             // a line and not turned into 0 as "2.5" is.
             return post<DockWidgetPostTimeLine>(2, 6, [](DockWidgetPostTimeLine& p) {
                 control<QLineEdit>(&p, "lineEdit")->setText("100000000000");
             });
         },
         "100"},
        // before any load
        {"vector plot before load", [] { return post<DockWidgetPostArrowField>(-1, 0, {}); }, none},
        {"beam forces before load", [] { return post<DockWidgetPostMNQ>(-1, 0, {}); }, none},
        {"section forces before load",
         [] { return post<DockWidgetPostMNQ>(-1, 0, {}, "pushButton_2"); }, none},
        {"deformation before load", [] { return post<DockWidgetPostDeform>(-1, 0, {}); }, none},
        {"time history before load", [] { return post<DockWidgetPostTimeLine>(-1, 0, {}); }, none},
        // loaded with nothing to draw
        {"vector plot, set without states", [] { return post<DockWidgetPostArrowField>(2, 0, {}); },
         none},
        {"vector plot, set of another kind", [] { return post<DockWidgetPostArrowField>(5, 3, {}); },
         none},
        {"beam forces, set without states", [] { return post<DockWidgetPostMNQ>(2, 0, {}); }, none},
        {"deformation, set without states", [] { return post<DockWidgetPostDeform>(2, 0, {}); }, none},
        {"time history, set without states", [] { return post<DockWidgetPostTimeLine>(2, 0, {}); },
         none},
        {"time history, set of another kind", [] { return post<DockWidgetPostTimeLine>(5, 3, {}); },
         none},
    };
    return cases;
}

} // namespace

class TstDockPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exactStrings_data()
    {
        // A row carries just the position in the list; a Case with its std::function would need a
        // metatype of its own to be a column.
        QTest::addColumn<int>("index");
        for (int i = 0; i < exactCases().size(); ++i)
            QTest::newRow(exactCases().at(i).name) << i;
    }
    void exactStrings()
    {
        QFETCH(int, index);
        const Case& c = exactCases().at(index);
        // The page is built and used here, so whatever goes wrong is reported under the name of
        // this row.
        const Out out = c.run();
        QCOMPARE(out.sent, c.expected);
        // A request that comes with a line of text is a failure too, even if the request itself is
        // right.
        QCOMPARE(out.msgs, QStringList());
    }

    // Each refusal sends nothing and writes one line; a refused table row
    // is named.
    void refusals_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < refusalCases().size(); ++i)
            QTest::newRow(refusalCases().at(i).name) << i;
    }
    void refusals()
    {
        QFETCH(int, index);
        const Case& c = refusalCases().at(index);
        const Out out = c.run();
        QCOMPARE(out.sent, QString());
        // Also guards the next check: QCOMPARE leaves the function on failure, so first() is not
        // called on an empty list.
        QCOMPARE(out.msgs.size(), 1);
        QVERIFY2(out.msgs.first().contains(c.expected), qPrintable(out.msgs.first()));
    }

    void pageNames()
    {
        QCOMPARE(DockWidgetMesh2d("网格划分", nullptr).objectName(), QString("DockWidgetMesh2d"));
        QCOMPARE(DockWidgetSeepH("a", nullptr).objectName(), QString("DockWidgetSeepH"));
        QCOMPARE(DockWidgetSeepHt("a", nullptr).objectName(), QString("DockWidgetSeepHt"));
        QCOMPARE(DockWidgetSeepHH("a", nullptr).objectName(), QString("DockWidgetSeepHH"));
        QCOMPARE(DockWidgetPostArrowField("a", nullptr).objectName(),
                 QString("DockWidgetPostArrowField"));
        QCOMPARE(DockWidgetPostMNQ("a", nullptr).objectName(), QString("DockWidgetPostMNQ"));
        QCOMPARE(DockWidgetPostDeform("a", nullptr).objectName(), QString("DockWidgetPostDeform"));
        DockWidgetPostTimeLine timeLine(QStringLiteral("时程线"), nullptr);
        // The exception to the pattern above: this object name differs from the class name, so
        // code that looks the page up by name needs this exact spelling.
        QCOMPARE(timeLine.objectName(), QString("dock_PostTimeLine"));
        QCOMPARE(timeLine.windowTitle(), QString("时程线"));
    }

    // The level pages ask for one point each; every page takes only its
    // own answers.
    void picks()
    {
        // The four pages live side by side so that each answer can be offered to all of them; a
        // page that took a foreign word would show up in `state`.
        DockWidgetMesh2d mesh(QStringLiteral("网格划分"), nullptr);
        DockWidgetSeepH h(QStringLiteral("稳定渗流边界条件"), nullptr);
        DockWidgetSeepHt ht(QStringLiteral("非稳定渗流边界条件"), nullptr);
        DockWidgetSeepHH hh(QStringLiteral("稳定渗流边界条件(多工况)"), nullptr);
        QList<GvDockWidget*> pages{&mesh, &h, &ht, &hh};
        QLineEdit* size = control<QLineEdit>(&mesh, "lineEdit");
        QLineEdit* level = control<QLineEdit>(&h, "lineEdit");
        QTableWidget* times = control<QTableWidget>(&ht, "tableWidget");
        QTableWidget* cases = control<QTableWidget>(&hh, "tableWidget");
        QVERIFY(size && level && times && cases);
        // One snapshot of what a pick could change: the mesh size, the fixed level, the level in
        // the first row of both tables, and the fourth row of the multi-case table.
        auto state = [&] {
            return QStringList{size->text(), level->text(), times->item(0, 1)->text(),
                               cases->item(0, 1)->text(), cases->item(3, 1)->text()};
        };
        // `points` is the lambda's own copy and lives until the loop ends, so the pages may be
        // given its address. Pages see the answer in the order of the list.
        auto answer = [&](const QString& word, QList<QPointF> points) {
            for (GvDockWidget* page : pages)
                page->slot_pointPicked(word, &points, 1);
        };
        // The mesh size starts at "10" and the levels start empty. The snapshot is compared again
        // after the answers that must be ignored.
        const QStringList built = state();
        QCOMPARE(built, QStringList({"10", "", "", "", ""}));

        // Foreign words, a one-point answer to the two-point request, and
        // answers without points change nothing.
        answer(QStringLiteral("pickforPointValue"), {{0, -5.25}});
        // A distance needs two points, so the mesh size stays "10" although the word is the page's
        // own.
        answer(QStringLiteral("get2PointsforMeshH"), {{0, 0}});
        for (const char* word : {"get2PointsforMeshH", "pickYforSeepH", "pickYforSeepHt", "pickYforSeepHH"})
            answer(QString::fromLatin1(word), {});
        // Besides an empty list, a null list has to be tolerated, also by the page whose word it
        // is.
        for (GvDockWidget* page : pages)
            page->slot_pointPicked(QStringLiteral("pickYforSeepH"), nullptr, 1);
        QCOMPARE(state(), built);

        // Each level page takes the level -y of its own answer.
        answer(QStringLiteral("pickYforSeepH"), {{3, -5.25}});
        // The level is minus the y of the point: -5.25 gives 5.25. The x value 3 appears nowhere,
        // and the other pages keep their texts.
        QCOMPARE(state(), QStringList({"10", "5.25", "", "", ""}));
        answer(QStringLiteral("pickYforSeepHt"), {{3, -5.25}});
        answer(QStringLiteral("pickYforSeepHH"), {{3, -5.25}});
        // The tables write three decimals, "5.250", where the line edit has "5.25". The value
        // lands in the first row because that is the current one in a new table.
        QCOMPARE(state(), QStringList({"10", "5.25", "5.250", "5.250", ""}));

        // The current cell stays: the next pick overwrites the same row
        // until the user chooses another; a level of zero has no sign.
        answer(QStringLiteral("pickYforSeepHH"), {{3, 1}, {3, 2}});
        // With two points in the answer the last one counts: y = 2 gives "-2.000", not "-1.000"
        // from the first.
        QCOMPARE(cases->item(0, 1)->text(), QString("-2.000"));
        // Only the row of the current cell matters: the name column is selected here, yet the
        // level has to arrive in column 1.
        cases->setCurrentCell(3, 0);
        answer(QStringLiteral("pickYforSeepHH"), {{3, 0}});
        // Negating a y of 0 gives a floating-point minus zero, which would print as "-0.000" if it
        // were not normalised.
        QCOMPARE(cases->item(3, 1)->text(), QString("0.000"));
        answer(QStringLiteral("pickYforSeepH"), {{3, 0}});
        QCOMPARE(level->text(), QString("0"));

        // No current row: nothing.
        times->setCurrentCell(-1, -1);
        answer(QStringLiteral("pickYforSeepHt"), {{3, -7}});
        // Goes through the whole table to show that the level was not put in some other row; the
        // first row still holds its earlier "5.250".
        for (int r = 0; r < times->rowCount(); ++r)
            QCOMPARE(times->item(r, 1)->text(), r == 0 ? QString("5.250") : QString());

        // The pick requests.
        Sent sentHt(&ht), sentHH(&hh);
        control<QPushButton>(&ht, "pushButton")->click();
        control<QPushButton>(&hh, "pushButton")->click();
        // A recorder per page shows that each button asks with its own word, the one that page
        // accepted above.
        QCOMPARE(sentHt.all() + " / " + sentHH.all(),
                 QString("1,0,pickYforSeepHt / 1,0,pickYforSeepHH"));
    }

    void tablesAsBuilt()
    {
        DockWidgetSeepHt ht(QStringLiteral("非稳定渗流边界条件"), nullptr);
        DockWidgetSeepHH hh(QStringLiteral("稳定渗流边界条件(多工况)"), nullptr);
        QTableWidget* times = control<QTableWidget>(&ht, "tableWidget");
        QTableWidget* cases = control<QTableWidget>(&hh, "tableWidget");
        QVERIFY(times && cases);
        QCOMPARE(times->rowCount(), 10);
        QCOMPARE(cases->rowCount(), 20);
        QCOMPARE(times->horizontalHeaderItem(0)->text(), QString("时间(h)"));
        QCOMPARE(cases->horizontalHeaderItem(0)->text(), QString("工况名称"));
        QCOMPARE(cases->horizontalHeaderItem(1)->text(), QString("水位(m)"));
        QCOMPARE(times->columnWidth(1), 100);
        QCOMPARE(cases->columnWidth(1), 120);
        // Row 0, column 1 is current from the start, so a pick made before the user selects a cell
        // fills the first level.
        QCOMPARE(times->currentRow(), 0);
        QCOMPARE(times->currentColumn(), 1);
        // The first time is preset while its level is empty, so a table sent as built gives
        // "drawSeepHt," without a pair.
        QCOMPARE(times->item(0, 0)->text(), QString("0"));
        QCOMPARE(cases->item(2, 0)->text(), QString("校核洪水位"));
        // Checks the very last cell: picks and fillTable write through existing items, so the
        // table has to be filled with them to its end.
        QVERIFY(cases->item(19, 1));
    }

    void loadVectorPlot()
    {
        DockWidgetPostArrowField page(QStringLiteral("矢量图"), nullptr);
        QComboBox* steps = control<QComboBox>(&page, "comboBox");
        QListView* list = control<QListView>(&page, "listView");
        QVERIFY(steps && list);
        QVERIFY(control<QCheckBox>(&page, "checkBox")->isChecked());

        auto stress = resultSet(2, 4);
        page.load(stress.get());
        QCOMPARE(entries(steps), QStringList({"步1", "步2", "步3", "步4"}));
        // Load selects the last step, index 3 of four, so that the newest result is offered first.
        QCOMPARE(steps->currentIndex(), 3);
        // The rows depend on the kind of the set: these six belong to the stress kind, and a
        // seepage set has two others.
        QCOMPARE(rows(list), QStringList({"位移增量矢量图", "位移矢量图", "主应力矢量图", "主应力矢量图(拉)",
                                          "主应力矢量图(压)", "等效节点荷载矢量图"}));
        QCOMPARE(list->currentIndex().row(), 0);

        // A seepage set after it: two rows, velocity current again.
        chooseRow(list, 4);
        // The row chosen just before, index 4, does not exist in a seepage list of two rows, so
        // load has to replace the selection together with the rows.
        auto seepage = resultSet(0, 2);
        page.load(seepage.get());
        QCOMPARE(entries(steps), QStringList({"步1", "步2"}));
        QCOMPARE(steps->currentIndex(), 1);
        QCOMPARE(rows(list), QStringList({"流速矢量图", "渗流力矢量图"}));
        QCOMPARE(list->currentIndex().row(), 0);

        // A null set changes nothing.
        page.load(nullptr);
        // The two seepage rows from the previous load are still there.
        QCOMPARE(rows(list).size(), 2);
    }

    void loadForcesAndDeformation()
    {
        DockWidgetPostMNQ mnq(QStringLiteral("内力图"), nullptr);
        auto three = resultSet(2, 3);
        mnq.load(three.get());
        QCOMPARE(entries(control<QComboBox>(&mnq, "comboBox")), QStringList({"步1", "步2", "步3"}));
        QCOMPARE(control<QComboBox>(&mnq, "comboBox")->currentIndex(), 2);
        QCOMPARE(rows(control<QListView>(&mnq, "listView")), QStringList({"弯矩图", "轴力图", "剪力图"}));
        QCOMPARE(control<QListView>(&mnq, "listView")->currentIndex().row(), 0);

        // ">>" shows the section count, "<<" hides it again.
        QLabel* countLabel = control<QLabel>(&mnq, "label_2");
        QLineEdit* count = control<QLineEdit>(&mnq, "lineEdit");
        QPushButton* toggle = control<QPushButton>(&mnq, "pushButton_3");
        // isHidden() asks whether the widget itself was hidden. The page is not shown in this
        // test, so isVisible() would be false in both states of the toggle.
        QVERIFY(countLabel->isHidden() && count->isHidden());
        // The default exists while the field is hidden, which is how drawMNQ2d comes to send 100
        // without the field being opened.
        QCOMPARE(count->text(), QString("100"));
        toggle->click();
        QVERIFY(!countLabel->isHidden() && !count->isHidden());
        QCOMPARE(toggle->text(), QString("<<"));
        toggle->click();
        QVERIFY(countLabel->isHidden() && count->isHidden());
        QCOMPARE(toggle->text(), QString(">>"));

        DockWidgetPostDeform deform(QStringLiteral("变形图"), nullptr);
        // Typed before the load on purpose: load renews the steps and rows, but must not put the
        // factor back to its default.
        control<QLineEdit>(&deform, "lineEdit")->setText("20");
        auto five = resultSet(2, 5);
        deform.load(five.get());
        QCOMPARE(control<QComboBox>(&deform, "comboBox")->count(), 5);
        QCOMPARE(control<QComboBox>(&deform, "comboBox")->currentIndex(), 4);
        QCOMPARE(rows(control<QListView>(&deform, "listView")), QStringList({"增量变形图", "全量变形图"}));
        QCOMPARE(control<QListView>(&deform, "listView")->currentIndex().row(), 0);
        QCOMPARE(control<QLineEdit>(&deform, "lineEdit")->text(), QString("20"));   // kept across loads
    }

    void loadTimeHistory_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("nodeNames");
        // The column types have to match the QFETCH types in the test exactly, otherwise the test
        // aborts.
        QTest::addColumn<QList<QStringList>>("tables");
        QTest::addColumn<QStringList>("offered");
        // The heads come from the program's own lists, while the offered names are spelled out
        // below; a renamed or reordered variable therefore shows up here.
        const QStringList seepNodes = femStateTableHeads::Seep2d_Node();
        const QStringList seepEle = femStateTableHeads::Seep2d_Ele();
        const QStringList stressNodes = femStateTableHeads::Stess2d_Node();
        const QStringList stressEle = femStateTableHeads::Stess2d_Ele();
        QTest::newRow("seepage: head, pressure, table 0")
            << 0 << seepNodes << QList<QStringList>{seepEle}
            << QStringList{"水头(m)", "水压(m)", "x水力坡降", "y水力坡降", "水力坡降", "x流速(m/s)",
                           "y流速(m/s)", "流速(m/s)"};
        // Two element tables are given, but what is offered ends with the variables of the first;
        // the second adds no entries.
        QTest::newRow("stress: every node variable, table 0")
            << 2 << stressNodes
            << QList<QStringList>{stressEle, femStateTableHeads::Stess2d_Ele_MNQ()}
            << QStringList{"x位移增量(m)", "y位移增量(m)", "超孔隙压力增量(KPa)", "x位移(m)", "y位移(m)",
                           "超孔隙压力(KPa)", "x正应力(KPa)", "y正应力(KPa)", "z正应力(KPa)",
                           "xy剪应力(KPa)", "固结度参考值", "大主应力(KPa)", "小主应力(KPa)",
                           "主应力角(度)", "应力水平"};
        // Fewer names than the usual two, and no table: load must offer what is there without
        // reading past the end of either list.
        QTest::newRow("seepage with one node variable and no table")
            << 1 << QStringList{"水头(m)"} << QList<QStringList>{} << QStringList{"水头(m)"};
        QTest::newRow("stress without tables") << 2 << QStringList{"x位移(m)"} << QList<QStringList>{}
                                               << QStringList{"x位移(m)"};
        // Full heads with a kind the page does not handle: the kind decides, and nothing is
        // offered.
        QTest::newRow("another kind") << 3 << stressNodes << QList<QStringList>{stressEle}
                                      << QStringList{};
    }
    void loadTimeHistory()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, nodeNames);
        QFETCH(QList<QStringList>, tables);
        QFETCH(QStringList, offered);
        // Put together by hand and not with resultSet, because the heads differ from row to row
        // and some are deliberately incomplete.
        femStates set(nullptr);
        set.setKind(kind);
        set.setNodeTableHead(nodeNames);
        // The order of these calls fixes the table numbers, and the table offered is number 0.
        for (const QStringList& table : tables)
            set.AddEleTableHead(table);
        for (int i = 1; i <= 6; ++i)
            set.addState(QStringLiteral("步%1").arg(i), 0, 0);

        DockWidgetPostTimeLine page(QStringLiteral("时程线"), nullptr);
        page.load(&set);
        QComboBox* from = control<QComboBox>(&page, "comboBox");
        QComboBox* to = control<QComboBox>(&page, "comboBox_2");
        QListView* list = control<QListView>(&page, "listView");
        QCOMPARE(entries(from), set.getSteteNames());
        QCOMPARE(entries(to), set.getSteteNames());
        QCOMPARE(from->currentIndex(), 0);
        // The default range spans the whole set: of six states the first has index 0 and the last
        // index 5.
        QCOMPARE(to->currentIndex(), 5);
        QCOMPARE(rows(list), offered);
        // An empty list has no current entry, and the row of an invalid model index is -1.
        QCOMPARE(list->currentIndex().row(), offered.isEmpty() ? -1 : 0);
    }

    // The page keeps names and kind, never the set: a set destroyed after
    // `load` leaves every button working.
    void setDestroyedAfterLoad()
    {
        DockWidgetPostArrowField arrows(QStringLiteral("矢量图"), nullptr);
        DockWidgetPostMNQ mnq(QStringLiteral("内力图"), nullptr);
        DockWidgetPostDeform deform(QStringLiteral("变形图"), nullptr);
        DockWidgetPostTimeLine timeLine(QStringLiteral("时程线"), nullptr);
        {
            // The inner block ends the life of the set before the first click; without it the set
            // would live to the end of the test and prove nothing.
            auto set = resultSet(2, 2);
            arrows.load(set.get());
            mnq.load(set.get());
            deform.load(set.get());
            timeLine.load(set.get());
        }
        // Attached after the loads, so the recorders hold the requests of the clicks below and
        // nothing else.
        Sent a(&arrows), m(&mnq), d(&deform), t(&timeLine);
        for (GvDockWidget* page : QList<GvDockWidget*>{&arrows, &mnq, &deform, &timeLine})
            control<QPushButton>(page, "pushButton")->click();
        // Clicked after the loop, hence the order "drawMNQ ... | drawMNQ2d ..." in the expected
        // text.
        control<QPushButton>(&mnq, "pushButton_2")->click();
        // Two states make index 1 the last step. The kind 2 at the end of the first two requests
        // also had to be kept by the pages, as the set is gone by now.
        QCOMPARE(QStringList({a.all(), m.all(), d.all(), t.all()}),
                 QStringList({"drawArrowField,1,1,位移增量矢量图,2",
                              "drawMNQ,1,1,弯矩图,2 | drawMNQ2d,1,1,弯矩图,100",
                              "drawDeform,1,1,增量变形图,100", "true|x位移增量(m)|0|1|2|5"}));
    }
};

GV_TEST_CLASS(TstDockPages)
#include "tst_dockpages.moc"
