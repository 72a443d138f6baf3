// The stress programs' readers on the driver's golden data files (the exact
// bytes the programs get), and on those files damaged: every damage is
// refused with a message that names the line and what is wrong.
#include "crispmodel.h"
#include "gvtestregistry.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace crisp;

namespace {

// Returns empty bytes when the file cannot be opened, without failing by itself. A missing golden
// file therefore shows up later, as a reader error or as a search pattern that is not found.
QByteArray golden(const QString& name)
{
    QFile f(QStringLiteral(GV_STRESS_DATA_DIR "/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The byte count is compared so that a short write counts as failure. The file closes when f goes
// out of scope, so the content is complete on disk before a reader opens the path.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

// Qt Test runs each slot once per row of the slot with the same name plus _data. Every run works
// on copies in its own temporary directory, so the golden files stay untouched and no damage
// carries over to another row.
class TstCrispReader : public QObject
{
    Q_OBJECT
private slots:
    // Each golden pair reads completely; what it holds that this version
    // cannot compute is named.
    void goldenFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("nodes");
        QTest::addColumn<int>("elements");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("unsupported");
        QTest::newRow("triangle") << "triangle" << 3 << 1 << 1 << QString();
        // Four nodes are expected although the loads of this element go up to local node 8: the
        // node list holds the corners only, and the mid-side nodes exist just as local numbers.
        QTest::newRow("quad, consolidation, two steps") << "quad" << 4 << 1 << 2 << QString();
        QTest::newRow("beams with hinge") << "beams" << 3 << 2 << 1 << QString();
        QTest::newRow("contact") << "contact" << 6 << 2 << 1 << QString();
    }
    void goldenFiles()
    {
        QFETCH(QString, name);
        QFETCH(int, nodes);
        QFETCH(int, elements);
        QFETCH(int, steps);
        QFETCH(QString, unsupported);
        QTemporaryDir dir;
        const QString p1d = dir.filePath(QStringLiteral("g.P1d")), p3d = dir.filePath(QStringLiteral("g.P3d"));
        QVERIFY(writeFile(p1d, golden(name + ".P1d")));
        QVERIFY(writeFile(p3d, golden(name + ".P3d")));
        Data d;
        QString error;
        // Both readers fill the same Data, geometry first; the other tests keep this order by
        // chaining the calls with &&, so that error comes from the first reader that fails.
        QVERIFY2(Reader::readGeometry(p1d, d, error), qPrintable(error));
        QVERIFY2(Reader::readAnalysis(p3d, d, error), qPrintable(error));
        QCOMPARE(d.nodes.size(), nodes);
        QCOMPARE(d.elements.size(), elements);
        QCOMPARE(d.steps.size(), steps);
        const QString missing = Reader::unsupported(d);
        // An empty expectation needs its own branch: contains() is true for an empty string, so
        // without it a row expecting full support would pass whatever was reported.
        QVERIFY2(unsupported.isEmpty() ? missing.isEmpty() : missing.contains(unsupported), qPrintable(missing));
    }

    // The two-step quad file in detail: increments, fractions, flags, loads
    // and conditions of each block.
    void quadBlocks()
    {
        QTemporaryDir dir;
        const QString p1d = dir.filePath(QStringLiteral("q.P1d")), p3d = dir.filePath(QStringLiteral("q.P3d"));
        QVERIFY(writeFile(p1d, golden("quad.P1d")));
        QVERIFY(writeFile(p3d, golden("quad.P3d")));
        Data d;
        QString error;
        QVERIFY(Reader::readGeometry(p1d, d, error) && Reader::readAnalysis(p3d, d, error));
        QCOMPARE(d.shift.size(), 100);
        const Step& s0 = d.steps[0];
        const Step& s1 = d.steps[1];
        QCOMPARE(s0.increments(), 1);
        QCOMPARE(s0.loads.size(), 8);
        // Local node numbers count from 1 while the list counts from 0, so entry 4 is local node
        // 5.
        QCOMPARE(s0.loads[4].local, 5);
        QCOMPARE(s0.loads[4].fy, -6.666667);
        QCOMPARE(s0.edges.size(), 5);
        QCOMPARE(s0.time, 86400.0);
        QCOMPARE(s1.firstIncrement, 2);
        // The range includes both ends: the control line of this step gives increments 2 to 13,
        // hence 13 - 2 + 1 = 12, and there must be one fraction for each.
        QCOMPARE(s1.increments(), 12);
        QCOMPARE(s1.fractions.size(), 12);
        QCOMPARE(s1.fractions[0], 0.05);
        // The flags are compared as text because the leading zero matters; read as a number, 02021
        // would become 2021.
        QCOMPARE(s1.outputFlags.last(), QStringLiteral("02021"));
        QCOMPARE(s1.edges.size(), 8);
        QCOMPARE(s1.edges[2].flag, 0);
        QCOMPARE(s1.edges[5].flag, 1);
    }

    // A step that removes elements lists them after its control line (and
    // after the elements it builds); only a standing element can go.
    void removalList_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("named");
        QTest::newRow("element 1 removed") << QByteArray("     1\n") << QString();
        QTest::newRow("no element 2") << QByteArray("     2\n") << "step 2 elements removed: no element 2";
        // The control line still announces one removal here, so the reader meets whatever followed
        // it in the golden file where the list should be.
        QTest::newRow("list missing") << QByteArray("") << "step 2 elements removed";
    }
    void removalList()
    {
        QFETCH(QByteArray, list);
        QFETCH(QString, named);
        QByteArray a = golden("quad.P3d");
        // The control line of step 2, spelled out to the last blank because it is searched for
        // byte by byte; it serves both as the anchor and as the template for the changed line.
        const QByteArray head("     2     2    13     0     0     1     8     0     0     1    129600.     0     0     0     0\n");
        const qsizetype at = a.indexOf(head);
        QVERIFY(at >= 0);
        QByteArray changed = head;
        // Fields are six characters wide, so offset 24 is the fifth one, the number of elements
        // removed. It goes from 0 to 1 at equal width, which leaves the later columns in place.
        changed.replace(24, 6, "     1");
        a.replace(at, head.size(), changed + list);
        QTemporaryDir dir;
        const QString p1d = dir.filePath(QStringLiteral("q.P1d")), p3d = dir.filePath(QStringLiteral("q.P3d"));
        QVERIFY(writeFile(p1d, golden("quad.P1d")) && writeFile(p3d, a));
        Data d;
        QString error;
        const bool ok = Reader::readGeometry(p1d, d, error) && Reader::readAnalysis(p3d, d, error);
        if (!named.isEmpty()) {
            QVERIFY(!ok);
            QVERIFY2(error.contains(named), qPrintable(error));
            return;
        }
        QVERIFY2(ok, qPrintable(error));
        // The list keeps the element number of the file, counted from 1, whereas elements and
        // steps are indexed from 0. Element 1 is thus elements[0], and step 2 of the messages is
        // steps[1].
        QCOMPARE(d.steps[1].removed, QList<int>{1});
        QVERIFY(d.elements[0].standsIn(0));
        // A removal counts from the very step that lists it: the element stands in step 0 and is
        // already gone in step 1.
        QVERIFY(!d.elements[0].standsIn(1));
    }

    // Damaged files: the error names the file, its line and the fault.
    void damage_data()
    {
        QTest::addColumn<bool>("geometry");
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("named");
        // Only the count is raised, from 4 to 5, with no fifth node added, so the reader takes the
        // line after the last node for node 5 and must reject it there.
        QTest::newRow("node count too high") << true << QByteArray("     4     1     4") << QByteArray("     5     1     4")
                                             << "geometry file line 11: node 5 of 5";
        QTest::newRow("node not a number") << true << QByteArray("     3         1.") << QByteArray("     3         1x")
                                           << "is not a number";
        QTest::newRow("unknown element code") << true << QByteArray("     1     5     1") << QByteArray("     1     7     1")
                                              << "unknown element code 7";
        QTest::newRow("no material card") << false << QByteArray("     0     1     2     1     2")
                                          << QByteArray("     0     2     2     1     2") << "material card 2 of 2";
        // Dropping one value leaves 11 fractions for 12 increments; the row of output flags that
        // follows must not be taken for the missing one.
        QTest::newRow("fractions cut") << false << QByteArray(" 0.08636364 0.08636364\n 00000")
                                       << QByteArray(" 0.08636364\n 00000") << "step 2 load fractions";
        QTest::newRow("element load on node 9") << false << QByteArray("     1     8         0.")
                                                << QByteArray("     1     9         0.") << "has no node 9";
        // The edge is given by its two end nodes; changing 1-2 into 1-3 names two existing nodes
        // that do not bound a side together.
        QTest::newRow("fixed edge that is no edge") << false
                                                    << QByteArray("     1     1     2     2     1         0.")
                                                    << QByteArray("     1     1     3     2     1         0.")
                                                    << "are no edge of element 1";
        QTest::newRow("step cut off") << false << QByteArray("     1     4     1     3     1     0     0     0\n")
                                      << QByteArray("") << "missing (end of file)";
    }
    void damage()
    {
        QFETCH(bool, geometry);
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, named);
        QByteArray g = golden("quad.P1d"), a = golden("quad.P3d");
        QByteArray& target = geometry ? g : a;
        // The last occurrence is the one replaced, which matters where a pattern repeats across
        // steps. The check on the position stops the test if the golden file no longer contains
        // the pattern, since nothing would be damaged then.
        const qsizetype at = target.lastIndexOf(from);
        QVERIFY(at >= 0);
        target.replace(at, from.size(), to);
        QTemporaryDir dir;
        const QString p1d = dir.filePath(QStringLiteral("q.P1d")), p3d = dir.filePath(QStringLiteral("q.P3d"));
        QVERIFY(writeFile(p1d, g) && writeFile(p3d, a));
        Data d;
        QString error;
        // The partner file stays intact, so damage to the analysis file is reached only after the
        // geometry has been read successfully, while damaged geometry ends the chain before the
        // analysis is opened.
        const bool ok = Reader::readGeometry(p1d, d, error) && Reader::readAnalysis(p3d, d, error);
        QVERIFY(!ok);
        QVERIFY2(error.contains(named), qPrintable(error));
    }
};

GV_TEST_CLASS(TstCrispReader)
#include "tst_crispreader.moc"
