// The report script read into documents: every command read back through
// an outside RTF reader, the answers to wrong and hostile scripts, and
// that nothing is written but the named document.
#include "gvrtfscriptreader.h"
#include "gvtestregistry.h"
#include "gvwmf.h"
#include "rtfreadback.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// Every line read; the answers of all of them.
QStringList run(GvRtfScriptReader& reader, const QStringList& lines)
{
    // The reader keeps its state between calls. A line may give no answer at all, so the answers
    // can't be matched to the lines by their position.
    QStringList answers;
    for (const QString& line : lines)
        answers << reader.readLine(line);
    return answers;
}

// With a reader of its own, gone at the return; for tests that neither go on with the document nor
// ask ended().
QStringList run(const QStringList& lines)
{
    GvRtfScriptReader reader;
    return run(reader, lines);
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file under a folder, relative paths.
QStringList filesUnder(const QString& folder)
{
    QStringList files;
    // Hidden and system files count too, so that a temporary file left beside the document would
    // be noticed. QDirIterator promises no order, hence the sort; folders are not listed.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// A small drawing through our metafile writer.
bool writeEmf(const QString& path)
{
    GvWmf wmf;
    wmf.AddLine(QLineF(0, 0, 100, 50), Qt::red, 1);
    wmf.AddText(u("滑面"), QPolygonF({QPointF(10, 10), QPointF(40, 10), QPointF(40, 20), QPointF(10, 20)}),
                Qt::black, 0);
    return wmf.draw(path, false);
}

} // namespace

// The tests hand lines to a GvRtfScriptReader and look at its answers, at the files on disk and at
// the text read back from them. Each works in a QTemporaryDir of its own, deleted at the end of
// the slot, so none depends on files left by another.
class TstRtfScriptReader : public QObject
{
    Q_OBJECT

private slots:
    void everyCommand();
    void answers_data();
    void answers();
    void nothingWrittenOutside_data();
    void nothingWrittenOutside();
    void refusedDocumentKeepsTheLastOne();
    void hugeTableCount();
    void binaryNoise();
    void tableEndsAtACommand();
    void templateByBareName_data();
    void templateByBareName();
};

void TstRtfScriptReader::everyCommand()
{
    QTemporaryDir box;
    const QString emf = box.filePath(u("附图.emf"));
    QVERIFY(writeEmf(emf));
    const QString pngPath = box.filePath("figure.png");
    QImage image(60, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(pngPath));
    // These two folders do not exist yet and nothing in the test makes them, so the target found
    // below proves that the reader does.
    const QString folder = box.filePath(u("工程/报告"));

    // In a cell or title ^^ stands for a comma and a single ^ for a line break, while a cell of ^
    // alone comes out empty. The blank before "$notACommand" and "exit" turns them into text. The
    // second table, with 1 behind its row count, is split at runs of blanks instead of commas.
    const QStringList script = {
        "$newDoc," + folder + ",Report_seep",
        "$Doc," GV_TEMPLATE_DIR "/seep.rtf",
        "$newpage,",
        u("$DocHead,渗流计算报告,Terravex,2024.03.05,14:07:09"),
        "$newline,2",
        "$Text,3,18",
        u("渗流计算报告"),
        "$newline,",
        "$Text,1,10",
        u("流量=1.5(m3/s) {braces} and \\backslash"),
        " $notACommand",
        " exit",
        "$RtfInsertPoint_A",
        u("$Table,4,0,表:材料^^参数 "),
        u("材料名,Kx(m/s),给水度^(无量纲)"),
        u("粘土,1e-07,^"),
        u("砂"),
        u("(x0^^y0),^,last"),
        "$Table,2,1,slices",
        "         x0         y0",
        "        1.5       -2.5",
        "$Image," + emf,
        "$Image," + pngPath,
        "$Image," + box.filePath("missing.emf"),
        "$Text",
        "$save,1",
    };
    GvRtfScriptReader reader;
    const QStringList answers = run(reader, script);
    const QString target = QDir::cleanPath(folder + "/Report_seep.rtf");
    // The lines that answer are the missing picture and the save; the good commands and the text
    // are silent.
    QCOMPARE(answers.size(), 2);
    QVERIFY2(answers.at(0).startsWith("error,") && answers.at(0).contains("missing.emf"), qPrintable(answers.at(0)));
    QCOMPARE(answers.at(1), "complete," + QDir::toNativeSeparators(target));
    QVERIFY(!reader.ended());
    // exit gives no answer; what it changes is ended(), which a save leaves false.
    QVERIFY(run(reader, {"exit"}).isEmpty());
    QVERIFY(reader.ended());

    const QByteArray rtf = fileBytes(target);
    QCOMPARE(rtftest::braceBalance(rtf), 0);
    QCOMPARE(rtf.count("\\emfblip"), 1);
    QCOMPARE(rtf.count("\\pngblip"), 1);
    QVERIFY(rtf.contains(fileBytes(emf).left(64).toHex()));
    QCOMPARE(rtf.count("\\row"), 6);
    QVERIFY(rtf.contains("\\page"));
    QVERIFY(rtftest::keepForCheck(rtf, "every_command.rtf"));

    QString why;
    const QString text = rtftest::readBack(target, &why);
    QVERIFY2(!text.isEmpty(), qPrintable(why));
    // The text read back has "|" behind each cell. The row "砂" has one value and is filled to the
    // three columns of its table, so it reads "砂|||". The missing picture leaves a line of text in
    // its place.
    const QStringList expected = {
        u("渗流计算原理"), // the template's body
        u("渗流计算报告"),
        u("流量=1.5(m3/s) {braces} and \\backslash"),
        "$notACommand",
        "exit",
        u("表:材料,参数"),
        u("材料名|Kx(m/s)|给水度\n(无量纲)|"),
        u("粘土|1e-07||"),
        u("砂|||"),
        u("(x0,y0)||last|"),
        "x0|y0|",
        "1.5|-2.5|",
        u("[图片无法显示:") + QDir::toNativeSeparators(box.filePath("missing.emf")) + "]",
    };
    const QString missing = rtftest::missingInOrder(text, expected);
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    QVERIFY(!text.contains("RtfInsertPoint"));
    QVERIFY(!text.contains("^"));
}

void TstRtfScriptReader::answers_data()
{
    // The script after "$newDoc,<folder>,r" and the answers, each its
    // beginning; "" marks an answer that begins with "complete,".
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("answers");
    // The save behind an error still completes, so one bad line does not spoil the document.
    QTest::newRow("unknown command") << QStringList{"$bold,1", "$save,1"} << QStringList{"error,", ""};
    QTest::newRow("commands are case-sensitive") << QStringList{"$NEWPAGE,"} << QStringList{"error,"};
    QTest::newRow("style without size") << QStringList{"$Text,1"} << QStringList{"error,"};
    QTest::newRow("size not a number") << QStringList{"$Text,1,big"} << QStringList{"error,"};
    // The document writer clamps a size that is too large, as its own tests show; the script
    // reader refuses it with an error instead.
    QTest::newRow("size too large") << QStringList{"$Text,1,500"} << QStringList{"error,"};
    QTest::newRow("too many empty lines") << QStringList{"$newline,100000000"} << QStringList{"error,"};
    QTest::newRow("negative empty lines") << QStringList{"$newline,-1"} << QStringList{"error,"};
    QTest::newRow("table count not a number") << QStringList{"$Table,x,0,t", "row"} << QStringList{"error,"};
    QTest::newRow("negative table count") << QStringList{"$Table,-3,0,t"} << QStringList{"error,"};
    QTest::newRow("head without date and time") << QStringList{"$DocHead,title"} << QStringList{"error,"};
    QTest::newRow("missing template ignored") << QStringList{"$Doc,/nonexistent/seep.rtf", "$save,1"}
                                              << QStringList{"error,", ""};
    // /dev/zero can be opened and never ends, so it has to be refused before an attempt to read it
    // whole.
    QTest::newRow("picture that is a device") << QStringList{"$Image,/dev/zero"} << QStringList{"error,"};
    QTest::newRow("picture that is a folder") << QStringList{"$Image,/"} << QStringList{"error,"};
    QTest::newRow("second save writes again") << QStringList{"$save,1", "x", "$save,1"} << QStringList{"", ""};
    QTest::newRow("good commands answer nothing")
        << QStringList{"$Text,1,12", "$newline,3", "$newpage,", "$Table,0,0,t", "$RtfInsertPoint_x", "$Text"}
        << QStringList{};
}

void TstRtfScriptReader::answers()
{
    QFETCH(QStringList, script);
    QFETCH(QStringList, answers);
    QTemporaryDir box;
    const QStringList got = run(QStringList{"$newDoc," + box.path() + ",r"} + script);
    QCOMPARE(got.size(), answers.size());
    // The counts are compared first, so the loop can't index past either list. An empty string
    // would match any beginning, which is why it is swapped for "complete,".
    for (qsizetype i = 0; i < got.size(); ++i)
        QVERIFY2(got.at(i).startsWith(answers.at(i).isEmpty() ? QString("complete,") : answers.at(i)),
                 qPrintable(got.at(i)));
}

void TstRtfScriptReader::nothingWrittenOutside_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent folder") << "../evil";
    QTest::newRow("parent folder, other separator") << "..\\evil";
    QTest::newRow("sub-folder") << "sub/x";
    QTest::newRow("absolute") << "/tmp/x";
    QTest::newRow("dots alone") << "..";
    QTest::newRow("dots inside") << "a..b";
    QTest::newRow("blank") << "  ";
    QTest::newRow("empty") << "";
    QTest::newRow("control character") << QString("a") + QChar(9) + "b";
}

void TstRtfScriptReader::nothingWrittenOutside()
{
    QFETCH(QString, name);
    QTemporaryDir box;
    // work/sub is made so that "sub/x" has a folder to go to. The listing covers box, one level
    // above work, where "../evil" would land; "/tmp/x" lies outside both, so for it the answers
    // alone count.
    QDir().mkpath(box.filePath("work/sub"));
    const QStringList before = filesUnder(box.path());
    const QStringList answers = run({"$newDoc," + box.filePath("work") + "," + name, "text", "$save,1"});
    // One from the refused $newDoc and one from $save,1, which has no document to write; the text
    // between them gives no answer.
    QCOMPARE(answers.size(), 2);
    QVERIFY2(answers.at(0).startsWith("error,"), qPrintable(answers.at(0)));
    QVERIFY2(answers.at(1).startsWith("error,"), qPrintable(answers.at(1)));
    QCOMPARE(filesUnder(box.path()), before);
}

void TstRtfScriptReader::refusedDocumentKeepsTheLastOne()
{
    QTemporaryDir box;
    GvRtfScriptReader reader;
    QStringList answers = run(reader, {"$newDoc," + box.path() + ",first", "one", "$save,1"});
    QCOMPARE(answers.size(), 1);
    const QByteArray first = fileBytes(box.filePath("first.rtf"));
    QVERIFY(first.contains("one"));
    // A refused name, then its text and a save: nothing is saved over the
    // first document.
    answers = run(reader, {"$newDoc," + box.path() + ",../first", "two", "$save,1"});
    // The refused name also lets go of the first document. If that stayed current, "two" would be
    // added to it and the save would write over first.rtf.
    QCOMPARE(answers.size(), 2);
    QVERIFY(answers.at(1).startsWith("error,"));
    QCOMPARE(fileBytes(box.filePath("first.rtf")), first);
    QCOMPARE(filesUnder(box.path()), QStringList{"first.rtf"});
}

void TstRtfScriptReader::hugeTableCount()
{
    QTemporaryDir box;
    // The count is beyond 32 bits and far beyond the rows that follow. It gives no error: the
    // table ends at $newline after two rows, and "after" is a paragraph again.
    const QStringList answers = run({"$newDoc," + box.path() + ",t", "$Table,999999999999,0,big", "a,b", "1,2",
                                     "$newline,1", "after", "$save,1"});
    QCOMPARE(answers, QStringList{"complete," + QDir::toNativeSeparators(box.filePath("t.rtf"))});
    const QByteArray rtf = fileBytes(box.filePath("t.rtf"));
    QCOMPARE(rtf.count("\\row"), 2);
    QVERIFY(rtf.contains("after\\par"));
}

void TstRtfScriptReader::binaryNoise()
{
    QTemporaryDir box;
    GvRtfScriptReader reader;
    run(reader, {"$newDoc," + box.path() + ",noise"});
    // A fixed seed gives the same noise in each run, so a failure can be repeated.
    QRandomGenerator random(51);
    for (int i = 0; i < 300; ++i) {
        QString line;
        const int n = random.bounded(200);
        // The full range of 16-bit units, which takes in zero, line ends, braces and lone
        // surrogates.
        for (int k = 0; k < n; ++k)
            line += QChar(char16_t(random.bounded(0x10000)));
        // Commands with noise behind them as well as noise alone.
        static const char* const heads[] = {"", "$Table,", "$Text,", "$Image,", "$Doc,", "$DocHead,", "$newline,"};
        // i % 7 goes through the seven heads in turn and must follow their number. No answer or an
        // error is right; "complete," would mean that noise had saved something.
        for (const QString& answer : reader.readLine(QString::fromLatin1(heads[i % 7]) + line))
            QVERIFY2(answer.startsWith("error,"), qPrintable(answer));
    }
    const QStringList answers = run(reader, {"$save,1"});
    QCOMPARE(answers.size(), 1);
    QVERIFY2(answers.at(0).startsWith("complete,"), qPrintable(answers.at(0)));
    const QByteArray rtf = fileBytes(box.filePath("noise.rtf"));
    // Braces and backslashes in the noise have to be escaped, or the balance would be off.
    QCOMPARE(rtftest::braceBalance(rtf), 0);
    QString why;
    QVERIFY2(!rtftest::readBack(box.filePath("noise.rtf"), &why).isEmpty(), qPrintable(why));
    QCOMPARE(filesUnder(box.path()), QStringList{"noise.rtf"});
}

void TstRtfScriptReader::tableEndsAtACommand()
{
    // A table is cut short by a command and by "exit"; blank lines are no rows.
    QTemporaryDir box;
    GvRtfScriptReader reader;
    // Five rows are announced; the blank line is skipped and $save,1 ends the table, so "a" and
    // "b" make two rows.
    QStringList answers = run(reader, {"$newDoc," + box.path() + ",t", "$Table,5,0,t", "a", "", "b",
                                       "$save,1"});
    QCOMPARE(answers.size(), 1);
    QCOMPARE(fileBytes(box.filePath("t.rtf")).count("\\row"), 2);
    // The same reader takes a second document after a save. exit ends it with the table open and
    // writes nothing, and from then on even $save,1 gets no answer.
    answers = run(reader, {"$newDoc," + box.path() + ",u", "$Table,5,0,t", "a", "exit"});
    QVERIFY(answers.isEmpty());
    QVERIFY(reader.ended());
    QVERIFY(run(reader, {"$save,1"}).isEmpty());
    QVERIFY(!QFile::exists(box.filePath("u.rtf")));
}

// A template named without a folder is taken from the templates folder
// beside the program; a name with a folder is a path as it stands.
void TstRtfScriptReader::templateByBareName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("used");
    QTest::addColumn<QString>("missing");   // the path an error names, relative to the program folder
    QTest::newRow("bare name") << "seep.rtf" << true << QString();
    QTest::newRow("bare name, not there") << "nothere.rtf" << false << "terravex_Template/nothere.rtf";
    // No path to check here: the folder in the name keeps the templates folder out, although
    // seep.rtf is there.
    QTest::newRow("relative path stays a path") << "sub/seep.rtf" << false << QString();
}

void TstRtfScriptReader::templateByBareName()
{
    QFETCH(QString, name);
    QFETCH(bool, used);
    QFETCH(QString, missing);
    QTemporaryDir program;
    QDir().mkpath(program.filePath("terravex_Template"));
    QVERIFY(QFile::copy(GV_TEMPLATE_DIR "/seep.rtf", program.filePath("terravex_Template/seep.rtf")));
    const QByteArray oldDir = qgetenv("TERRAVEX_PROGRAM_DIR");
    // The variable has to be set before the reader looks up the template, and is put back right
    // after the run, ahead of the checks that can leave the slot early.
    qputenv("TERRAVEX_PROGRAM_DIR", program.path().toLocal8Bit());
    QTemporaryDir box;
    const QStringList answers = run({"$newDoc," + box.path() + ",t", "$Doc," + name, u("正文"), "$save,1"});
    qputenv("TERRAVEX_PROGRAM_DIR", oldDir);

    QCOMPARE(answers.size(), used ? 1 : 2);
    QVERIFY2(answers.last().startsWith("complete,"), qPrintable(answers.last()));
    if (!used) {
        QVERIFY2(answers.first().startsWith(u("error,模板未用,模板文件不存在:")), qPrintable(answers.first()));
        if (!missing.isEmpty())
            QVERIFY2(answers.first().endsWith(QDir::toNativeSeparators(program.filePath(missing))),
                     qPrintable(answers.first()));
    }
    QString why;
    const QString text = rtftest::readBack(box.filePath("t.rtf"), &why);
    QVERIFY2(text.contains(u("正文")), qPrintable(why));
    // This phrase comes from the body of seep.rtf and not from the script, so it shows whether the
    // template was really taken in.
    QCOMPARE(text.contains(u("渗流计算原理")), used);
}

GV_TEST_CLASS(TstRtfScriptReader)
#include "tst_rtfscriptreader.moc"
