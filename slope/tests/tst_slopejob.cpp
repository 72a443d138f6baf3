// Job conditions: kinds and names of water states, strength notes,
// excess-pore notes and title lines.
#include "gvtestregistry.h"
#include "slopejob.h"

#include <QtTest>

namespace {

// Builds slope jobs in memory and compares the text they derive with literal strings: the kind and
// name of a water state, the strength and excess-pore notes, and the comma-separated title lines.
// In the data-driven tests a slot ending in _data fills a table, and Qt Test runs the slot of the
// same name once for each row, fetching columns by name. This helper sets the fields that the
// notes depend on; tests that need water states, a rain line, a method or an acceleration set them
// on the job afterwards.
slopeJob makeJob(const QString& condition, const QString& stress, const QString& excessPore = QString())
{
    slopeJob j;
    j.name = QStringLiteral("J");
    j.condition = condition;
    j.stressMethod = stress;
    j.excessPore = excessPore;
    return j;
}

// These strings are both job input and expected output: the strength note and the title repeat the
// condition and stress method word for word, so changing one here changes both sides of those
// comparisons.
const QString build = QStringLiteral("施工期");
const QString normal = QStringLiteral("正常运行期");
const QString drawdown = QStringLiteral("水位降落期");
const QString effective = QStringLiteral("有效应力法");
const QString total = QStringLiteral("总应力法");
const QString fromCoef = QStringLiteral("根据孔压系数估算");

} // namespace

// Qt finds the private slots through the meta-object code, and because the class is defined in a
// .cpp its moc output has to be included at the end of the file.
class TstSlopeJob : public QObject
{
    Q_OBJECT
private slots:
    void kindAndName_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        // The one value without a bracketed prefix that still has a kind: it counts as a phreatic
        // line, and the whole text stays as its name.
        QTest::newRow("no seepage") << QStringLiteral("无渗流") << QStringLiteral("(浸润线)") << QStringLiteral("无渗流");
        QTest::newRow("phreatic line") << QStringLiteral("(浸润线)W1") << QStringLiteral("(浸润线)") << QStringLiteral("W1");
        QTest::newRow("seepage state") << QStringLiteral("(渗流场)S1") << QStringLiteral("(渗流场)") << QStringLiteral("S1");
        QTest::newRow("seepage state, parts") << QStringLiteral("(渗流场)S1,step=2") << QStringLiteral("(渗流场)")
                                              << QStringLiteral("S1,step=2");
        // Without a bracketed prefix the kind is empty and the name is the full value. QString
        // compares null and empty as equal, so either passes.
        QTest::newRow("bare name") << QStringLiteral("S1") << QString() << QStringLiteral("S1");
    }
    void kindAndName()
    {
        QFETCH(QString, value);
        QFETCH(QString, kind);
        QFETCH(QString, name);
        slopeJob j;
        // The same value goes into both fields, so each row also proves that the state before
        // drawdown is split by the same rule.
        j.seep = value;
        j.seepBefore = value;
        QCOMPARE(j.seepKind(), kind);
        QCOMPARE(j.seepName(), name);
        QCOMPARE(j.seepBeforeKind(), kind);
        QCOMPARE(j.seepBeforeName(), name);
    }

    void strengthNote_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("stress");
        QTest::addColumn<QString>("pore");
        QTest::addColumn<QString>("requirement");
        QTest::newRow("construction, total") << build << total << QStringLiteral("S") << QStringLiteral(",需要总应力强度指标,");
        QTest::newRow("construction, effective, coefficients") << build << effective << fromCoef
                                                               << QStringLiteral(",需要有效强度指标和孔压系数,");
        // With effective stress, "S" stands for a source other than the coefficients; the note
        // then ends after the stress method, with no requirement and no trailing comma.
        QTest::newRow("construction, effective, stress state") << build << effective << QStringLiteral("S") << QString();
        QTest::newRow("normal, total") << normal << total << fromCoef << QStringLiteral(",需要总应力强度指标,");
        QTest::newRow("normal, effective") << normal << effective << QStringLiteral("S") << QStringLiteral(",需要有效强度指标,");
        QTest::newRow("drawdown, total") << drawdown << total << QStringLiteral("S")
                                         << QStringLiteral(",需要有效强度指标和固结不排水强度指标,");
        QTest::newRow("drawdown, effective, coefficients") << drawdown << effective << fromCoef
                                                           << QStringLiteral(",需要有效强度指标和降落期孔压系数,");
        QTest::newRow("drawdown, effective, stress state") << drawdown << effective << QStringLiteral("S") << QString();
        // An unrecognised condition is still printed with its stress method, but adds no
        // requirement even for total stress.
        QTest::newRow("unknown condition") << QStringLiteral("x") << total << fromCoef << QString();
    }
    void strengthNote()
    {
        QFETCH(QString, condition);
        QFETCH(QString, stress);
        QFETCH(QString, pore);
        QFETCH(QString, requirement);
        // The requirement brings its own commas, e.g. 施工期.总应力法,需要总应力强度指标, for construction with
        // total stress.
        QCOMPARE(makeJob(condition, stress, pore).strengthNote(), condition + "." + stress + requirement);
    }

    void excessPoreNote_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("stress");
        QTest::addColumn<QString>("pore");
        QTest::addColumn<QString>("note");
        // Of three comma-separated parts the middle one goes into the brackets, here step=3.
        QTest::newRow("three parts") << build << effective << QStringLiteral("A,step=3,Time=10") << QStringLiteral("u'[step=3]");
        // Two parts are not enough, even though one of them is a step: the note falls back to
        // u'=0.
        QTest::newRow("two parts") << build << effective << QStringLiteral("step=3,Time=10") << QStringLiteral("u'=0");
        // The note has its own wording, ending in 计算 where the job's value ends in 估算, so it is
        // not a copy of the input.
        QTest::newRow("drawdown, coefficients") << drawdown << effective << fromCoef << QStringLiteral("u'[根据孔压系数计算]");
        // The three-part text that gives step=3 during construction gives u'=0 here, since the
        // condition decides first; the next row shows the same for total stress.
        QTest::newRow("normal operation") << normal << effective << QStringLiteral("A,step=3,Time=10") << QStringLiteral("u'=0");
        QTest::newRow("total stress") << build << total << QStringLiteral("A,step=3,Time=10") << QStringLiteral("u'=0");
    }
    void excessPoreNote()
    {
        QFETCH(QString, condition);
        QFETCH(QString, stress);
        QFETCH(QString, pore);
        QFETCH(QString, note);
        QCOMPARE(makeJob(condition, stress, pore).excessPoreNote(), note);
    }

    void titles_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("stress");
        QTest::addColumn<QString>("pore");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("seep");
        QTest::addColumn<QString>("water");        // water column of the title
        QTest::addColumn<QString>("shortWater");   // of the short title
        QTest::newRow("drawdown, total stress") << drawdown << total << fromCoef << QStringLiteral("(浸润线)W1")
                                                << QStringLiteral("(浸润线)W2") << QStringLiteral("W1-->W2")
                                                << QStringLiteral("W1~W2");
        // The full title joins the two names directly in this case, while the short title keeps
        // its "~".
        QTest::newRow("drawdown, effective, stress state") << drawdown << effective << QStringLiteral("S")
                                                           << QStringLiteral("(浸润线)W1") << QStringLiteral("(浸润线)W2")
                                                           << QStringLiteral("W1W2") << QStringLiteral("W1~W2");
        // Seepage states keep their kind prefix but lose everything from the first comma. A part
        // such as step=1 would otherwise add a field to the comma-separated title and shift the
        // ones after it.
        QTest::newRow("seepage states, first part") << drawdown << total << fromCoef
                                                    << QStringLiteral("(渗流场)S1,step=1")
                                                    << QStringLiteral("(渗流场)S2,step=4")
                                                    << QStringLiteral("(渗流场)S1-->(渗流场)S2")
                                                    << QStringLiteral("(渗流场)S1~(渗流场)S2");
        // Outside drawdown only the current state is shown.
        QTest::newRow("normal, no water before") << normal << effective << fromCoef << QStringLiteral("无渗流")
                                                 << QStringLiteral("(浸润线)W2") << QStringLiteral("W2")
                                                 << QStringLiteral("W2");
    }
    void titles()
    {
        QFETCH(QString, condition);
        QFETCH(QString, stress);
        QFETCH(QString, pore);
        QFETCH(QString, before);
        QFETCH(QString, seep);
        QFETCH(QString, water);
        QFETCH(QString, shortWater);
        slopeJob j = makeJob(condition, stress, pore);
        j.seepBefore = before;
        j.seep = seep;
        j.rainLine = QStringLiteral("R1");
        j.method = QStringLiteral("瑞典法");
        j.acceleration = 0.15;
        const QStringList t = j.title().split(',');
        // The size is checked before the indexing: a failed QCOMPARE leaves the function, so at(7)
        // cannot run past the end of a shorter list.
        QCOMPARE(t.size(), 8);
        QCOMPARE(t.at(3), water);
        QCOMPARE(t.at(5), QStringLiteral("R1"));
        QCOMPARE(t.at(6), QStringLiteral("瑞典法"));
        QCOMPARE(t.at(7), QStringLiteral("0.15g"));
        const QStringList s = j.shortTitle().split(',');
        // One field fewer than the full title, so the acceleration moves from index 7 to 6 while
        // the water column stays at 3.
        QCOMPARE(s.size(), 7);
        QCOMPARE(s.at(3), shortWater);
        QCOMPARE(s.at(6), QStringLiteral("0.15g"));
    }

    // The job the model adds when the document has none.
    void defaultJobTitle()
    {
        // Rain line, acceleration and sliding directions are left unset on purpose, so the checks
        // below also pin their defaults.
        slopeJob j;
        j.name = QStringLiteral("JOB1");
        j.condition = normal;
        j.stressMethod = effective;
        // Coefficients are chosen, yet the title expects u'=0 because the condition is normal
        // operation.
        j.excessPore = fromCoef;
        j.seep = QStringLiteral("无渗流");
        j.method = QStringLiteral("毕肖普法");
        // The empty rain line keeps its place, giving two commas in a row, so later columns do not
        // move.
        const QStringList fields = {QStringLiteral("JOB1"), normal,           effective, QStringLiteral("无渗流"),
                                    QStringLiteral("u'=0"),  QString(),        QStringLiteral("毕肖普法"),
                                    QStringLiteral("0g")};
        QCOMPARE(j.title(), fields.join(','));
        QVERIFY(j.slideLeft && j.slideRight);
        QCOMPARE(j.rainLineName(), QString());
        // The table has one column more than the eight title fields: the safety factor, which
        // comes last.
        QCOMPARE(slopeJob::tableHeader().split(',').size(), 9);
        QCOMPARE(slopeJob::tableHeader().split(',').last(), QStringLiteral("安全系数"));
    }
};

GV_TEST_CLASS(TstSlopeJob)
#include "tst_slopejob.moc"
