// From a solved section to a report: the dam of the fixture solved for
// seepage in a document, its velocity plot drawn and pictured, and its
// seepage report sent through the report bridge to the report program;
// the document is read back with an outside RTF reader and kept, with its
// figures, for the word-processor check beside the tests.
#include "builtprograms.h"
#include "femdrawingnames.h"
#include "gvcaditem32_arrowfield.h"
#include "gvcaditemmaker.h"
#include "gvdotnetprocessmanager.h"
#include "gvtestregistry.h"
#include "options.h"
#include "rtfreadback.h"
#include "tst_damfixture.h"
#include "tst_emfreader.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>

using namespace makertest;

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// The dam's outline as one zone of its material.
void damZone(GvCAD2dApp& doc)
{
    addZone(doc, {QPointF(0, 0), QPointF(40, 0), QPointF(25, 10), QPointF(15, 10), QPointF(0, 0)}, u("砂"), 0);
}

} // namespace

class TstDamReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { options::create(); }
    void velocityPlot();
    void reportToDocument();
};

void TstDamReport::velocityPlot()
{
    GvCAD2dApp doc;
    QVERIFY(solvedDam(doc));
    damZone(doc);
    GvCadItemMaker::drawArrowField(&doc, 0, femDrawingNames[FemDrawing::VelocityArrows], 0);
    const QList<GvCadItem*> fields = doc.GvItems(32);
    QCOMPARE(fields.size(), 1);
    auto* field = static_cast<GvCadItem32_ArrowField*>(fields.first());
    // Water enters the upstream face and leaves downstream: the flow runs
    // in +x through the wet body, and no arrow stands above the phreatic
    // line (where the pressure head is negative).
    const QList<QPointF> centres = field->GetCoor(false);
    QVERIFY(centres.size() > 100);
    int downstream = 0;
    for (int i = 0; i < centres.size(); ++i) {
        const double xyz[3] = {centres.at(i).x(), -centres.at(i).y(), 0};
        double p = 0;
        if (doc.getSeepStates()->get1ValueAtPoint(u("水压(m)"), xyz, 0, p) == 0)
            QVERIFY2(p > -0.5, qPrintable(QStringLiteral("%1 at (%2, %3)").arg(p).arg(xyz[0]).arg(xyz[1])));
        downstream += field->getVx().at(i) > 0 ? 1 : 0;
    }
    QVERIFY(downstream > 0.9 * centres.size());
    QVERIFY(centres.size() < 400);   // the dry elements under the crest are left out
    QVERIFY(savePicture(doc, u("dam_velocity_arrows.png")));
}

void TstDamReport::reportToDocument()
{
    rtftest::BuiltPrograms programs;
    const QString current = QDir::currentPath();
    options::setOption_seep(u("包含理论部分"), true);
    options::setOption_seep(u("包含计算过程"), true);

    // 1. The solved dam and its report script.
    GvCAD2dApp doc;
    QVERIFY(solvedDam(doc));
    damZone(doc);
    const QStringList script = GvCadItemMaker::seepReport(&doc);
    options::setOption_seep(u("包含计算过程"), false);
    QStringList figures;
    for (const QString& line : script)
        if (line.startsWith(u("$Image,")))
            figures << line.mid(7);
    QCOMPARE(figures.size(), 2 + 4);

    // 2. Through the bridge to the report program, as a window sends it.
    QPointer<GvDotNetProcessManager> bridge = new GvDotNetProcessManager;
    QSignalSpy replies(bridge.data(), &GvDotNetProcessManager::sig_reply);
    QSignalSpy complete(bridge.data(), &GvDotNetProcessManager::sig_complete);
    QVERIFY(bridge->startConsole(RtfConsoleProgram));
    const QString folder = doc.getWorkDir();
    QVERIFY(bridge->sendReport(RtfConsoleProgram, folder, u("Report_seep"), script));
    QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 60000);
    const QString path = complete.at(0).at(0).toString();
    for (const QList<QVariant>& r : replies)
        QVERIFY2(!r.at(0).toString().startsWith(u("error,")), qPrintable(r.at(0).toString()));
    bridge->exit();
    QTRY_VERIFY(bridge.isNull());
    QDir::setCurrent(current);

    // 3. The document: every figure embedded, kept with its figures in the
    // build folder for the word-processor check.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    QCOMPARE(rtftest::braceBalance(rtf), 0);
    QCOMPARE(rtf.count("\\emfblip"), figures.size());
    QVERIFY(rtftest::keepForCheck(rtf, u("seep_report.rtf")));
    QDir kept(QDir::current().filePath(u("seep_report_figures")));
    kept.removeRecursively();
    QVERIFY(QDir::current().mkpath(u("seep_report_figures")));
    for (int i = 0; i < figures.size(); ++i)
        QVERIFY(QFile::copy(figures.at(i), kept.filePath(u("figure%1.emf").arg(i))));

    // 4. Read back: template, sections, tables with their rows, in order.
    QString why;
    const QString text = rtftest::readBack(path, &why);
    QVERIFY2(!text.isEmpty(), qPrintable(why));
    const QString state = doc.getSeepStates()->at(0)->getStateName();
    const QStringList expected = {
        u("渗流计算原理"),   // the template
        u("Terravex渗流计算报告"),
        u("1 概要"),
        u("分析类型:二维稳定渗流"),
        u("工况0,最高水位=8m"),
        u("2 材料参数"),
        u("材料参数表"),
        u("砂|"),
        u("3 渗流量"),
        u("流量表"),
        state.section(u(","), 0, 0) + u("|"),   // the state name's first cell
        u("流量="),
        u("4 附图"),
        u("计算模型"),
        u("工况0"),
        u("5 有限元计算结果列表"),
        state + u(",渗流计算结果(节点)"),
        u("节点|x|y|thick(m)|水头(m)|水压(m)|节点流量(m3/s)|"),
        state + u(",渗流计算结果(单元)"),
        u("单元|节点|x水力坡降|"),
    };
    const QString missing = rtftest::missingInOrder(text, expected);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    // The titles of the figures are in the metafiles.
    QVERIFY(readEmf(figures.at(2)).texts.contains(state + u(",流速矢量图")));
}

GV_TEST_CLASS(TstDamReport)
#include "tst_damreport.moc"
