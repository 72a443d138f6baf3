// One report from a real builder to a document: the slope search's report
// script of a saved model, sent through the bridge to the report program,
// read back with an outside RTF reader. Job and material names that begin
// with "$" stay text all the way.
#include "dialogslopeminfs.h"
#include "gvdotnetprocessmanager.h"
#include "gvslope.h"
#include "gvtestregistry.h"
#include "builtprograms.h"
#include "rtfreadback.h"
#include "slopeguifixture.h"

#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace slopegui;

namespace {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}
} // namespace

class TstSlopeReportBridge : public QObject
{
    Q_OBJECT

private slots:
    void searchReportToDocument();
};

void TstSlopeReportBridge::searchReportToDocument()
{
    rtftest::BuiltPrograms programs;
    const QString current = QDir::currentPath();
    setSlopeOptions({{u("搜索精度级别(1~5)"), 1},
                     {u("土条数量(>10)"), 20},
                     {u("包含理论部分"), 1},
                     {u("包含计算过程"), 1}});

    // 1. A saved slope model whose job and material names begin with "$".
    QTemporaryDir box;
    GvCAD2dApp doc;
    addItem(doc, 52, {QPointF(2, 20), QPointF(18, 20)});
    addItem(doc, 52, {QPointF(37, 10), QPointF(55, 10)});
    addMaterial(doc, u("$粘土"), 19, 15, 20);
    addZone(doc, {QPointF(0, 0), QPointF(60, 0), QPointF(60, 10), QPointF(35, 10), QPointF(20, 20), QPointF(0, 20)},
            u("$粘土"));
    doc.Slope_SetJobs({job(u("$newpage"), u("毕肖普法"))});
    QVERIFY(doc.save(box.filePath("dam.gv8")));
    doc.Slope_setZones(doc.Slope_getZonesByteArray());
    GvSlope slope;
    slope.setCad(&doc);

    // 2. The search through its dialog; the document keeps the report.
    DialogSlopeMinFs dialog(nullptr, &slope, 0);
    dialog.findChild<QPushButton*>(QStringLiteral("pushButtonStart"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(dialog.findChild<QPushButton*>(QStringLiteral("pushButtonStart"))->isEnabled(), 120000);
    const QStringList script = *doc.slope_getReportScrip();
    QVERIFY(script.size() > 20);
    const qsizetype figures = script.filter(QRegularExpression(QStringLiteral("^\\$Image,"))).size();
    QVERIFY(figures >= 1);

    // 3. Through the bridge to the report program, as a window sends it.
    QPointer<GvDotNetProcessManager> bridge = new GvDotNetProcessManager;
    QSignalSpy replies(bridge.data(), &GvDotNetProcessManager::sig_reply);
    QSignalSpy complete(bridge.data(), &GvDotNetProcessManager::sig_complete);
    QVERIFY(bridge->startConsole(RtfConsoleProgram));
    const QString folder = doc.getWorkDir();
    QVERIFY(bridge->sendReport(RtfConsoleProgram, folder, "slopeReport", script));
    QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 60000);
    const QString path = complete.at(0).at(0).toString();
    QCOMPARE(path, QDir::toNativeSeparators(QDir(folder).absoluteFilePath("slopeReport.rtf")));
    for (const QList<QVariant>& r : replies)
        QVERIFY2(!r.at(0).toString().startsWith("error,"), qPrintable(r.at(0).toString()));
    bridge->exit();
    QTRY_VERIFY(bridge.isNull());
    QDir::setCurrent(current);

    // 4. The document: figures embedded, tables, texts; kept in the build
    // folder for the word-processor check.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    QCOMPARE(rtftest::braceBalance(rtf), 0);
    QCOMPARE(rtf.count("\\emfblip"), figures);
    QCOMPARE(rtf.count("\\page"), 1);
    QVERIFY(rtftest::keepForCheck(rtf, "slope_report.rtf"));

    QString why;
    const QString text = rtftest::readBack(path, &why);
    QVERIFY2(!text.isEmpty(), qPrintable(why));
    const QStringList expected = {
        u("边坡稳定计算原理"),       // the template
        u("Terravex稳定计算报告"),
        u("1 计算选项设定值"),
        u("材料表"),
        u("$粘土|"),                 // a material cell, not a command
        u("$newpage,正常运行期"),    // the job's title line
        u("稳定安全系数Fs="),
        u("表:分条几何数据"),
        u("SIN|COS|TAN|"),           // blank-aligned cells
        u("表:分条力学数据"),
        u("法向应力\n(KPa)|"),       // "^" in a caption
        u("表:计算结果汇总"),
        u("名称|工况|"),
        u("5 附图"),
    };
    const QString missing = rtftest::missingInOrder(text, expected);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
}

GV_TEST_CLASS(TstSlopeReportBridge)
#include "tst_slopereportbridge.moc"
