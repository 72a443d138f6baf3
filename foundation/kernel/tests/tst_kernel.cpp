// The older report line list.
#include "gvreportstrings.h"
#include "gvtestregistry.h"

#include <QtTest>

// Checks that GvReportStrings keeps the cells and the type of a line in two lists that grow in
// step, and that a copy stays apart from lines added to the original later.
class TstKernel : public QObject
{
    Q_OBJECT
private slots:
    void reportLines();
};

void TstKernel::reportLines()
{
    GvReportStrings r;
    QVERIFY(r.cells.isEmpty() && r.types.isEmpty());
    r.AddLine({QString::fromUtf8("稳定计算结果")}, GvReportStrings::TitleLine);
    r.AddLine({"No", "Fs"}, GvReportStrings::TableHeader);
    const GvReportStrings copy = r;
    r.AddLine({"1", "1.25"}, GvReportStrings::TableRow);
    // A line without cells still counts: both lists reach 4, and entry 3 is an empty list.
    r.AddLine({}, GvReportStrings::TextLine);

    QCOMPARE(r.cells.size(), 4);
    QCOMPARE(r.types.size(), 4);
    QCOMPARE(r.cells[1], QStringList({"No", "Fs"}));
    QCOMPARE(r.cells[3], QStringList());
    QCOMPARE(r.types[2], GvReportStrings::TableRow);
    QCOMPARE(copy.cells.size(), 2);
    QCOMPARE(copy.types, QList<GvReportStrings::enum_textlinetype>(
                             {GvReportStrings::TitleLine, GvReportStrings::TableHeader}));
}

GV_TEST_CLASS(TstKernel)
#include "tst_kernel.moc"
