// The seepage report's lines: sections by option, the states reported by
// kind of run, the summary, discharge and result tables, the figure files
// and their title scale.
#include "gvcaditemmaker.h"
#include "gvhostpaths.h"
#include "gvtestregistry.h"
#include "options.h"
#include "tst_damfixture.h"
#include "tst_emfreader.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <cmath>

using namespace makertest;

namespace {

// Builds small documents with hand-computable results, asks the item maker for the report as a
// list of text lines, and compares these with expected ones. Apart from the test on a document
// without states, each test fixes the options with ReportOptions, fills the document with
// reportDoc and then requests the report. Headings are found by exact match and the lines after
// them are checked at fixed offsets, so a line added inside a block shifts what the tests read.
// The figure tests go on from the image lines to the metafiles they name. The options outlive a
// single document, so a test must put back what it changes.
QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// The report options of the seepage sheet for one test.
struct ReportOptions
{
    // Set the options through a named local that lives until the test ends; a temporary would undo
    // them before the report is requested.
    ReportOptions(bool theory, bool process)
    {
        options::setOption_seep(u("包含理论部分"), theory);
        options::setOption_seep(u("包含计算过程"), process);
    }
    // Runs also when a failed QVERIFY or QCOMPARE returns early, so one test's options don't leak
    // into the next. It sets fixed values, true and false, not those found on entry, so two nested
    // objects would not restore the outer one's choice.
    ~ReportOptions()
    {
        options::setOption_seep(u("包含理论部分"), true);
        options::setOption_seep(u("包含计算过程"), false);
    }
};

// A 4 x 2 grid over (0, 0) .. (4, 2) with a zone over it; `states` seepage
// states "工况k" with head x + 2y + k, pressure head 1 - y (suction above
// y = 1), gradients and velocities; state 0 has two discharge lines after
// its five notes, state 1 its five notes only, state 2 three notes.
void reportDoc(GvCAD2dApp& doc, int states, const QString& title = u("二维稳定渗流"))
{
    sandMaterial(doc);
    quadGrid(*doc.getMesh(), 4, 2, 0, 4, 0, 2);
    addZone(doc, {QPointF(0, 0), QPointF(4, 0), QPointF(4, 2), QPointF(0, 2)}, u("砂"), 0);
    femStates& set = *doc.getSeepStates();
    set.setTitle(title);
    for (int k = 0; k < states; ++k) {
        // The three fields fill node variables 0, 1 and 2: head, pressure head and node discharge.
        // Adding k to the head alone makes the states differ there while their pressure heads stay
        // the same.
        femState* s = addNodeState(set, u("工况%1").arg(k),
                                   {[k](double x, double y) { return x + 2 * y + k; },
                                    [](double, double y) { return 1 - y; }, [](double, double) { return 0.0; }});
        // Element variables 0 and 1 take the gradient's components, 3 and 4 the velocity's.
        // Variable 5, the speed, is not set, which is why the element table expects 0 in its last
        // column.
        setElementVectors(s, *doc.getMesh(), 0, [](double x, double) { return 0.1 * x; },
                          [](double, double y) { return 0.2 * y + 0.1; });
        setElementVectors(s, *doc.getMesh(), 3, [](double x, double) { return 1e-6 * (x + 1); },
                          [](double, double y) { return 2e-6 * y; });
        // The gradient's size is a linear field of its own, not the root of the components'
        // squares: at (2, 2) the components are 0.2 and 0.5, but this gives 0.6. The table test
        // thus shows that the stored variable is printed.
        setElementField(s, *doc.getMesh(), 2, [](double x, double y) { return 0.1 * x + 0.2 * y; });
        const int notes = k == 0 ? 7 : (k == 1 ? 5 : 3);
        // Note 4, the fifth, is the highest water level: 12.5 for state 0, 13.5 for state 1. The
        // other notes hold a comma, so a discharge note fills two columns of its table row.
        for (int n = 0; n < notes; ++n)
            s->addNoteText(n == 4 ? u("%1").arg(12.5 + k) : u("note%1,%2").arg(n).arg(k));
    }
}

// Matches whole lines only, so "工况0" does not hit "工况0,最高水位=12.5m". Gives -1 when the line is
// absent.
int indexOf(const QStringList& lines, const QString& line, int from = 0)
{
    return int(lines.indexOf(line, from));
}

// Paths of the figures in report order; 7 is the length of "$Image,".
QStringList images(const QStringList& lines)
{
    QStringList files;
    for (const QString& line : lines)
        if (line.startsWith(u("$Image,")))
            files << line.mid(7);
    return files;
}

} // namespace

class TstSeepReport : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before the first test, so the options exist by the time ReportOptions sets
    // them.
    void initTestCase() { options::create(); }
    void noStates();
    void optionsOff();
    void optionsOn();
    void statesReported_data();
    void statesReported();
    void summaryAndDischarges();
    void noDischargeRows();
    void nodeAndElementTables();
    void figureFiles();
    void titlesUseTheSeepageScale();
};

void TstSeepReport::noStates()
{
    GvCAD2dApp doc;
    sandMaterial(doc);
    QVERIFY(GvCadItemMaker::seepReport(&doc).isEmpty());
}

void TstSeepReport::optionsOff()
{
    ReportOptions off(false, false);
    GvCAD2dApp doc;
    reportDoc(doc, 1);
    const QStringList lines = GvCadItemMaker::seepReport(&doc);
    QVERIFY(lines.first().startsWith(u("$DocHead,Terravex渗流计算报告,")));
    // Date and time change with each run, so only their digit pattern is checked.
    QVERIFY(QRegularExpression(u("^\\$DocHead,Terravex渗流计算报告,\\d{4}\\.\\d\\d\\.\\d\\d,\\d\\d:\\d\\d:\\d\\d$"))
                .match(lines.first())
                .hasMatch());
    QCOMPARE(lines.mid(1, 5), (QStringList{u("$newline,2"), u("$Text,3,18"), u("Terravex渗流计算报告"),
                                           u("$newline,2"), u("$newline,2")}));
    // Ends after the last figure of section 4.
    QCOMPARE(lines.last(), u("$newline,1"));
    QVERIFY(lines.at(lines.size() - 2).startsWith(u("$Image,")));
    QVERIFY(!lines.contains(u("5 有限元计算结果列表")));
    QVERIFY(lines.filter(u("$Doc,")).isEmpty());
}

void TstSeepReport::optionsOn()
{
    ReportOptions on(true, true);
    GvCAD2dApp doc;
    reportDoc(doc, 1);
    const QStringList lines = GvCadItemMaker::seepReport(&doc);
    // The theory part puts two lines, the template document and a page break, ahead of the
    // "$DocHead" line, which moves from index 0 to 2.
    QCOMPARE(lines.at(0), u("$Doc,") + GvHostPaths::programRoot() + u("/terravex_Template/seep.rtf"));
    QCOMPARE(lines.at(1), u("$newpage,"));
    QVERIFY(lines.at(2).startsWith(u("$DocHead,")));
    const int tables = indexOf(lines, u("5 有限元计算结果列表"));
    QVERIFY(tables > indexOf(lines, u("4 附图")));
    QCOMPARE(lines.at(tables - 1), u("$Text,1,15"));
    // The 4 x 2 grid has elements 0 to 7 with local nodes 0 to 3, so the last row begins with 7,3.
    QVERIFY(lines.last().startsWith(u("7,3,")));   // the last element's last node row
}

void TstSeepReport::statesReported_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("figures");
    QTest::addColumn<QString>("tables");
    QTest::newRow("steady: figures of all, tables of the first")
        << u("二维稳定渗流") << QStringList{u("工况0"), u("工况1"), u("工况2")} << u("工况0");
    QTest::newRow("unsteady: the last only") << u("二维非稳定渗流") << QStringList{u("工况2")} << u("工况2");
}

void TstSeepReport::statesReported()
{
    QFETCH(QString, title);
    QFETCH(QStringList, figures);
    QFETCH(QString, tables);
    ReportOptions on(false, true);
    GvCAD2dApp doc;
    reportDoc(doc, 3, title);
    const QStringList lines = GvCadItemMaker::seepReport(&doc);
    // Each state's block: heading, velocity, three contour figures.
    QStringList headings;
    // Starts at 1 because each line is judged together with the one before it: a state's name
    // counts as a heading only right after its text format line.
    for (int i = 1; i < lines.size(); ++i)
        if (lines.at(i - 1) == u("$Text,1,12") && lines.at(i).startsWith(u("工况")))
            headings << lines.at(i);
    QCOMPARE(headings, figures);
    // Two figures, zones and mesh, come once per report, then four per state: 14 for the three
    // steady states, 6 for the single unsteady one.
    QCOMPARE(images(lines).size(), 2 + 4 * figures.size());
    for (const QString& state : figures) {
        // The search starts at section 4, so an equal line further up can't be taken for the
        // heading of the figures.
        const int at = indexOf(lines, state, indexOf(lines, u("4 附图")));
        QCOMPARE(lines.at(at + 1), u("$newline,1"));
        for (int k = 0; k < 4; ++k) {
            QVERIFY(lines.at(at + 2 + 2 * k).startsWith(u("$Image,")));
            QCOMPARE(lines.at(at + 3 + 2 * k), u("$newline,1"));
        }
    }
    const QStringList nodeTables = lines.filter(u("渗流计算结果(节点)"));
    QCOMPARE(nodeTables.size(), 1);
    // 16 rows are the header and the 5 x 3 = 15 nodes; the 33 of the element table are the header
    // and 8 elements with 4 nodes each.
    QCOMPARE(nodeTables.first(), u("$Table,16,0,%1,渗流计算结果(节点)").arg(tables));
    QCOMPARE(lines.filter(u("渗流计算结果(单元)")), QStringList{u("$Table,33,0,%1,渗流计算结果(单元)").arg(tables)});
}

void TstSeepReport::summaryAndDischarges()
{
    ReportOptions off(false, false);
    GvCAD2dApp doc;
    reportDoc(doc, 3);
    const QStringList lines = GvCadItemMaker::seepReport(&doc);
    const int summary = indexOf(lines, u("1 概要"));
    QCOMPARE(lines.mid(summary, 9),
             (QStringList{u("1 概要"), u("$newline,1"), u("$Text,1,10"), u("分析类型:二维稳定渗流"), u("工况数量=3"),
                          u("工况0,最高水位=12.5m"), u("工况1,最高水位=13.5m"),
                          // Fewer than five notes: no level to show.
                          u("工况2,最高水位=m"), u("$newline,2")}));
    // Materials: the table after the lines of its constant columns.
    const int materials = indexOf(lines, u("2 材料参数"));
    QVERIFY(materials > summary);
    // The row count is left open here; only the title and the 0 before it are fixed.
    const QStringList table = lines.filter(QRegularExpression(u("^\\$Table,\\d+,0,材料参数表$")));
    QCOMPARE(table.size(), 1);
    QVERIFY(lines.mid(indexOf(lines, table.first()) + 1).join(u("\n")).contains(u("砂")));
    // Discharges: the notes after the fifth, by state.
    const int flows = indexOf(lines, u("$Table,2,0,流量表"));
    QVERIFY(flows > materials);
    // Only state 0 has notes beyond the fifth, numbers 5 and 6, so the table has two rows and the
    // other states add none.
    QCOMPARE(lines.mid(flows + 1, 3), (QStringList{u("工况0,note5,0"), u("工况0,note6,0"), u("$newline,2")}));
}

void TstSeepReport::noDischargeRows()
{
    ReportOptions off(false, false);
    GvCAD2dApp doc;
    reportDoc(doc, 2);
    // Cuts state 0 back to its first five notes in place, so the water level stays and only the
    // discharges go.
    doc.getSeepStates()->at(0)->getNotesText()->erase(doc.getSeepStates()->at(0)->getNotesText()->begin() + 5,
                                                       doc.getSeepStates()->at(0)->getNotesText()->end());
    const QStringList lines = GvCadItemMaker::seepReport(&doc);
    // Without discharges the table line is still written, with a row count of 0, and the next
    // section follows.
    const int flows = indexOf(lines, u("$Table,0,0,流量表"));
    QVERIFY(flows > 0);
    QCOMPARE(lines.at(flows + 1), u("$newline,2"));
    QCOMPARE(lines.at(flows + 3), u("4 附图"));
}

void TstSeepReport::nodeAndElementTables()
{
    ReportOptions on(false, true);
    GvCAD2dApp doc;
    reportDoc(doc, 1);
    const QStringList lines = GvCadItemMaker::seepReport(&doc);
    const int nodes = indexOf(lines, u("$Table,16,0,工况0,渗流计算结果(节点)"));
    QVERIFY(nodes > 0);
    QCOMPARE(lines.at(nodes + 1), u("节点,x,y,thick(m),水头(m),水压(m),节点流量(m3/s)"));
    // Node 0 at (0, 0): head 0, pressure head 1; node 12 at (2, 2): head 6,
    // suction -1 written as 0; node 7 at (2, 1): pressure head 0.
    QCOMPARE(lines.at(nodes + 2), u("0,0,0,1,0,1,0"));
    // Row of node n stands at nodes + 2 + n, after the table line and the column titles. Node 7 is
    // in the middle row of 5: 5 + 2, hence x = 2, y = 1 and head 2 + 2 = 4.
    QCOMPARE(lines.at(nodes + 2 + 7), u("7,2,1,1,4,0,0"));
    QCOMPARE(lines.at(nodes + 2 + 12), u("12,2,2,1,6,0,0"));
    // The 15 node rows end at nodes + 16; the element table starts right after this spacing line.
    QCOMPARE(lines.at(nodes + 17), u("$newline,2"));
    const int elements = nodes + 18;
    QCOMPARE(lines.at(elements), u("$Table,33,0,工况0,渗流计算结果(单元)"));
    QCOMPARE(lines.at(elements + 1),
             u("单元,节点,x水力坡降,y水力坡降,水力坡降,x流速(m/s),y流速(m/s),流速(m/s)"));
    // Element 5 spans (1, 1) .. (2, 2); its node 2 is (2, 2).
    QCOMPARE(lines.at(elements + 2 + 4 * 5 + 2), u("5,2,0.2,0.5,0.6,3e-06,4e-06,0"));
}

void TstSeepReport::figureFiles()
{
    ReportOptions off(false, false);
    GvCAD2dApp doc;
    reportDoc(doc, 2);
    const QStringList first = images(GvCadItemMaker::seepReport(&doc));
    // A second report from the same document; the files of the first are read only after it, so
    // they must have survived it.
    const QStringList second = images(GvCadItemMaker::seepReport(&doc));
    QCOMPARE(first.size(), 10);
    // Never the same name twice, each a metafile in the scratch folder's "seep".
    const QStringList all = first + second;
    QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), all.size());
    for (const QString& file : all) {
        QVERIFY2(QFileInfo(file).absolutePath().endsWith(u("/seep")), qPrintable(file));
        QVERIFY2(readEmf(file).valid, qPrintable(file));
    }
    // The zones with their labels; the velocity figure's title; the contours'.
    const EmfContent zones = readEmf(first.at(0));
    QVERIFY(zones.texts.contains(u("计算断面的材料分区")));
    QVERIFY(zones.texts.contains(u("砂,0+")));
    QVERIFY(readEmf(first.at(1)).texts.contains(u("有限元网格")));
    QVERIFY(readEmf(first.at(2)).texts.contains(u("工况0,流速矢量图")));
    QVERIFY(readEmf(first.at(3)).texts.contains(u("工况0,水头(m)等值线")));
    QVERIFY(readEmf(first.at(4)).texts.contains(u("工况0,水压(m)等值线")));
    QVERIFY(readEmf(first.at(5)).texts.contains(u("工况0,水力坡降等值线")));
    // The figure items stay out of the drawing.
    QCOMPARE(doc.GvItems().size(), 1);
}

void TstSeepReport::titlesUseTheSeepageScale()
{
    // The seepage sheet's "附图文字缩放" sizes the report's titles: three
    // times the scale, three times the height; the zone labels keep theirs.
    ReportOptions off(false, false);
    GvCAD2dApp doc;
    reportDoc(doc, 1);
    QList<double> titles, labels;
    // One document serves both scales, so the option has to take effect at each report.
    for (double scale : {1.0, 3.0}) {
        options::setOption_seep(u("附图文字缩放"), scale);
        const EmfContent emf = readEmf(images(GvCadItemMaker::seepReport(&doc)).first());
        // A text that isn't found gives index -1, for which value() returns 0; the check for
        // positive heights below then fails, before the division.
        titles << emf.textHeights.value(int(emf.texts.indexOf(u("计算断面的材料分区"))));
        labels << emf.textHeights.value(int(emf.texts.indexOf(u("砂,0+"))));
    }
    // Put back by hand, as ReportOptions doesn't cover this option, and ahead of the checks, since
    // a failing one leaves the function.
    options::setOption_seep(u("附图文字缩放"), 1.0);
    QVERIFY(titles.first() > 0 && labels.first() > 0);
    QVERIFY2(std::fabs(titles.last() / titles.first() - 3) < 0.05, qPrintable(QStringLiteral("%1 %2").arg(titles.first()).arg(titles.last())));
    QCOMPARE(labels.last(), labels.first());
}

GV_TEST_CLASS(TstSeepReport)
#include "tst_seepreport.moc"
