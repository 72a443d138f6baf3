// Identity and settings files, message sink, report script, string and
// list tools, text conversions, drawing primitives, contact pairs and the
// program-runner thread.
#include "gvcontactpair.h"
#include "gvglobal.h"
#include "gvgraphics.h"
#include "gvhostpaths.h"
#include "gvlisttools.h"
#include "gvmsg.h"
#include "gvrtfscript.h"
#include "gvsetting.h"
#include "gvstream.h"
#include "gvstringtools.h"
#include "gvtestregistry.h"
#include "gvtextcodec.h"
#include "gvthread.h"
#include "kqtconvert.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

namespace {

// Gives empty bytes both for a file that cannot be opened and for an empty one, so tests that care
// about the difference also call QFile::exists.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening with WriteOnly truncates, so a second call on the same path replaces the content. A
// short write counts as failure. The QFile closes on return, so the next reader sees the bytes.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Points both roots and the identity at a fresh folder for one test.
class Sandbox
{
public:
    // The initializers read the old values before the body overwrites them. The "temp" and "app"
    // folders are created here but "data" is not: the copyTemplate tests rely on its absence to
    // see copyInstalledInifile create it.
    Sandbox()
        : oldData(qgetenv("TERRAVEX_DATA_DIR")), oldTemp(qgetenv("TERRAVEX_TEMP_DIR")),
          oldName(GvGlobal::AppName), oldVersion(GvGlobal::AppVersion), oldPath(GvGlobal::AppPath)
    {
        qputenv("TERRAVEX_DATA_DIR", path("data").toUtf8());
        qputenv("TERRAVEX_TEMP_DIR", path("temp").toUtf8());
        QDir().mkpath(path("temp"));
        QDir().mkpath(path("app"));
        GvGlobal::AppName = QStringLiteral("Terravex");
        GvGlobal::AppVersion = QStringLiteral("7.7");
        GvGlobal::AppPath = path("app");
    }
    // The body runs before the members are destroyed, so the variables stop pointing at the folder
    // before QTemporaryDir deletes it.
    ~Sandbox()
    {
        qputenv("TERRAVEX_DATA_DIR", oldData);
        qputenv("TERRAVEX_TEMP_DIR", oldTemp);
        GvGlobal::AppName = oldName;
        GvGlobal::AppVersion = oldVersion;
        GvGlobal::AppPath = oldPath;
    }
    // Joins text only and creates nothing on disk, so it also serves for paths that are expected
    // not to exist.
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

private:
    // Owns the folder on disk and removes it with its content when the Sandbox goes out of scope.
    QTemporaryDir dir;
    QByteArray oldData, oldTemp;
    QString oldName, oldVersion, oldPath;
};

} // namespace

// ---------------------------------------------------------------------------
class TstGlobal : public QObject
{
    Q_OBJECT
private slots:
    void identityAndFileNames();
    void settingsSections_data();
    void settingsSections();
    void settingsWriteThrough();
    void settingsDefaults();
    void scratchFolders();
    void scratchNumbering();
    void copyTemplateNeverOverwrites();
    void copyTemplateMissing();
};

void TstGlobal::identityAndFileNames()
{
    // With name "Terravex" and version "7.7" the two are joined without a separator, giving
    // "Terravex7.7". The second settings file adds "_2" before ".ini".
    Sandbox box;
    QCOMPARE(GvGlobal::AppNameVersion(), QString("Terravex7.7"));
    QCOMPARE(GvGlobal::iniFileName(), QDir::toNativeSeparators(box.path("data/Terravex7.7.ini")));
    QCOMPARE(GvGlobal::iniFileName2(), QDir::toNativeSeparators(box.path("data/Terravex7.7_2.ini")));
    // The file names are computed from the current AppName at each call, so clearing it leaves
    // just the version, "7.7.ini". The Sandbox puts the name back.
    GvGlobal::AppName.clear();
    QCOMPARE(GvGlobal::iniFileName(), QDir::toNativeSeparators(box.path("data/7.7.ini")));

    // No ".exe" on this host: the program path stays whole.
    const QString exe = QCoreApplication::applicationFilePath();
    // The expected value drops four characters when the path ends in ".exe", in any letter case,
    // and is the whole path otherwise, so the check holds on either kind of host.
    QCOMPARE(GvGlobal::AppFilePathTitle(),
             exe.endsWith(".exe", Qt::CaseInsensitive) ? exe.chopped(4) : exe);
    QCOMPARE(GvGlobal::OrgName, QString("quellorin"));
    QCOMPARE(QStringList({ProductTerravex, ProductVarnholt, ProductHydrelcast, ProductLoamtrace,
                          ProductPintewick}),
             QStringList({"Terravex", "Varnholt", "Hydrelcast", "Loamtrace", "Pintewick"}));
}

void TstGlobal::settingsSections_data()
{
    // Each row names the settings file (1 or 2), the index passed in and the section expected. The
    // index is appended to the section name as plain decimal text, so -1 gives
    // "MainWindowGeometry-1" and 0 is written out too.
    QTest::addColumn<int>("file");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("section");
    QTest::newRow("main file, index 0") << 1 << 0 << "MainWindowGeometry0";
    QTest::newRow("main file, index -1") << 1 << -1 << "MainWindowGeometry-1";
    QTest::newRow("second file, index 3") << 2 << 3 << "MainWindowGeometry3";
}

void TstGlobal::settingsSections()
{
    QFETCH(int, file);
    QFETCH(int, index);
    QFETCH(QString, section);
    Sandbox box;
    // The numbered function pairs set1/contains1 and set2/contains2 must stay bound to their own
    // file. The test writes through one pair and then proves that the other file and the other
    // pair know nothing of it.
    if (file == 1)
        GvSetting::set1("MainWindowGeometry", index, "state", 42);
    else
        GvSetting::set2("MainWindowGeometry", index, "state", 42);

    const QString written = file == 1 ? GvGlobal::iniFileName() : GvGlobal::iniFileName2();
    const QString other = file == 1 ? GvGlobal::iniFileName2() : GvGlobal::iniFileName();
    const QByteArray text = readAll(written);
    // Checks the raw text instead of going through QSettings, which pins the layout on disk: the
    // key follows its section header directly because it is the one key written.
    QVERIFY2(text.contains("[" + section.toLatin1() + "]\nstate=42"), text.constData());
    // Must come before the contains calls below, so that it shows the effect of the write alone:
    // setting a value in one file does not create the other.
    QVERIFY(!QFile::exists(other));

    QSettings fresh(written, QSettings::IniFormat);
    QCOMPARE(fresh.value(section + "/state").toInt(), 42);
    // The first comparison asks the pair that wrote the value and expects true, the second asks
    // the opposite pair and expects false. Both use the same section, index and key, so a mix-up
    // of the files would show.
    QCOMPARE(file == 1 ? GvSetting::contains1("MainWindowGeometry", index, "state")
                       : GvSetting::contains2("MainWindowGeometry", index, "state"),
             true);
    QCOMPARE(file == 1 ? GvSetting::contains2("MainWindowGeometry", index, "state")
                       : GvSetting::contains1("MainWindowGeometry", index, "state"),
             false);
}

void TstGlobal::settingsWriteThrough()
{
    Sandbox box;
    // Chinese characters in both the key and the value check that neither is damaged on the way
    // through the INI format.
    const QString dirText = QString::fromUtf8("d:/工程/临时文件");
    GvSetting::set1("AppOptions", 0, QString::fromUtf8("默认工作目录"), dirText);
    GvSetting::set1("AppOptions", 0, "count", 3);
    // On disk at once, seen by an unrelated reader.
    {
        QSettings fresh(GvGlobal::iniFileName(), QSettings::IniFormat);
        fresh.beginGroup("AppOptions0");
        QCOMPARE(fresh.value(QString::fromUtf8("默认工作目录")).toString(), dirText);
        QCOMPARE(fresh.value("count").toInt(), 3);
    }
    // A later write replaces the value and keeps the other keys.
    GvSetting::set1("AppOptions", 0, "count", 4);
    // Only the value of "count" may change. The next check reads the Chinese key again, to show
    // that the second write did not rebuild the section from scratch.
    QVERIFY(readAll(GvGlobal::iniFileName()).contains("count=4"));
    QCOMPARE(GvSetting::get1("AppOptions", 0, QString::fromUtf8("默认工作目录"), QVariant()).toString(),
             dirText);
    // A change made by someone else is seen by the next call.
    {
        // QSettings writes pending changes when it is destroyed, so the inner block must end
        // before get1 is called. The value then has to change from 4 to 9, which a copy kept from
        // the earlier writes would not show.
        QSettings other(GvGlobal::iniFileName(), QSettings::IniFormat);
        other.setValue("AppOptions0/count", 9);
    }
    QCOMPARE(GvSetting::get1("AppOptions", 0, "count", 0).toInt(), 9);
}

void TstGlobal::settingsDefaults()
{
    Sandbox box;
    // No file at all.
    QCOMPARE(GvSetting::get1("stable", 0, "k", 7).toInt(), 7);
    // The default comes back with its own type, here a text, where the call before it used a
    // number.
    QCOMPARE(GvSetting::get2("stable", 0, "k", "x").toString(), QString("x"));
    QVERIFY(!GvSetting::contains1("stable", 0, "k"));
    // Reading and asking for a key must leave no file behind. This has to stand before the set1
    // call below, which creates one.
    QVERIFY(!QFile::exists(GvGlobal::iniFileName()));
    // File present, other section / other key.
    GvSetting::set1("stable", 0, "k", 1);
    // Index 1 makes "stable1", a different section from the "stable0" just written, so the default
    // 7 is returned and not the stored 1.
    QCOMPARE(GvSetting::get1("stable", 1, "k", 7).toInt(), 7);
    QCOMPARE(GvSetting::get1("stable", 0, "other", 7).toInt(), 7);
    QVERIFY(!GvSetting::contains1("stable", 1, "k"));
    QVERIFY(GvSetting::contains1("stable", 0, "k"));
}

void TstGlobal::scratchFolders()
{
    Sandbox box;
    // Fourteen digits is the length of a yyyyMMddhhmmss stamp, the form that
    // GvStringTools::makeName returns.
    const QRegularExpression stampEmf("^\\d{14}\\.emf$");

    const QString plain = GvGlobal::makeNewFileName("", ".emf");
    QCOMPARE(QFileInfo(plain).absolutePath(), box.path("temp/Terravex"));
    QVERIFY2(stampEmf.match(QFileInfo(plain).fileName()).hasMatch(), qPrintable(plain));
    // The function hands out a name and does not create the file. Until the caller writes it, the
    // name is not reserved.
    QVERIFY(!QFile::exists(plain));

    // Shows that the subfolder is absent first, so the later check proves that makeNewFileName
    // created it. Callers can therefore write to the returned path at once.
    QVERIFY(!QDir(box.path("temp/Terravex/seep")).exists());
    const QString seep = GvGlobal::makeNewFileName("seep", ".emf");
    QCOMPARE(QFileInfo(seep).absolutePath(), box.path("temp/Terravex/seep"));
    QVERIFY(QDir(box.path("temp/Terravex/seep")).exists());

    // An empty AppName drops the program level from the path: files go straight into "temp", and a
    // subfolder such as "emf_export" sits directly below it.
    GvGlobal::AppName.clear();
    const QString bare = GvGlobal::makeNewFileName("", ".txt");
    QCOMPARE(QFileInfo(bare).absolutePath(), box.path("temp"));
    const QString bareSub = GvGlobal::makeNewFileName("emf_export", ".emf");
    QCOMPARE(QFileInfo(bareSub).absolutePath(), box.path("temp/emf_export"));
}

// Takes the numbering through two collisions. With "<stamp>.emf" present the next name is
// "<stamp>0.emf"; once that exists too, it is "<stamp>1.emf". The number is appended to the stamp,
// before the suffix.
void TstGlobal::scratchNumbering()
{
    Sandbox box;
    QDir().mkpath(box.path("temp/Terravex"));
    // Files of the current second; retried when the clock ticks over.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const QString stamp = GvStringTools::makeName();
        const QString base = box.path("temp/Terravex/") + stamp;
        // Occupies the plain stamp name, so the first call has to move on to a numbered one.
        QVERIFY(writeFile(base + ".emf", "x"));
        const QString first = GvGlobal::makeNewFileName("", ".emf");
        // The first name has to be taken on disk before the second call, because existing files
        // are what push the number up.
        QVERIFY(writeFile(base + "0.emf", "x"));
        const QString second = GvGlobal::makeNewFileName("", ".emf");
        // If the stamp is unchanged after both calls, they ran within the same second and the
        // comparisons are valid. Otherwise the attempt is dropped. Files it left behind do no
        // harm, as the next attempt has a new stamp.
        if (GvStringTools::makeName() != stamp)
            continue;
        QCOMPARE(first, base + "0.emf");
        QCOMPARE(second, base + "1.emf");
        return;
    }
    QFAIL("clock kept ticking over");
}

void TstGlobal::copyTemplateNeverOverwrites()
{
    Sandbox box;
    // The template has the same file name as the user's settings file and lies in the
    // "terravex_Template" folder below the program path.
    const QString templ = box.path("app/terravex_Template/Terravex7.7.ini");
    QVERIFY(QDir().mkpath(QFileInfo(templ).absolutePath()));
    QVERIFY(writeFile(templ, "[AppOptions0]\nunit=m\n"));

    // First start: the data folder is made and the template copied.
    QVERIFY(!QDir(box.path("data")).exists());
    GvGlobal::copyInstalledInifile();
    QCOMPARE(readAll(GvGlobal::iniFileName()), QByteArray("[AppOptions0]\nunit=m\n"));
    // Reads the copied value through GvSetting as well, so the copy is shown to be usable as
    // settings and not merely equal in bytes.
    QCOMPARE(GvSetting::get1("AppOptions", 0, "unit", "").toString(), QString("m"));

    // Later starts: a changed template does not replace the user's file.
    GvSetting::set1("AppOptions", 0, "unit", "cm");
    // Taken after the user's change to "cm", so the comparison below covers the whole file and not
    // just the one key.
    const QByteArray mine = readAll(GvGlobal::iniFileName());
    // The template now says "km". If the second copy overwrote the user's file, the byte
    // comparison would fail.
    QVERIFY(writeFile(templ, "[AppOptions0]\nunit=km\n"));
    GvGlobal::copyInstalledInifile();
    QCOMPARE(readAll(GvGlobal::iniFileName()), mine);
    // Only a template for the first settings file was set up, and the copy must not produce a
    // second settings file.
    QVERIFY(!QFile::exists(GvGlobal::iniFileName2()));
}

void TstGlobal::copyTemplateMissing()
{
    Sandbox box;
    // Without a template the call must still make the data folder, and it must not leave an empty
    // settings file there. Reads then fall back to their defaults.
    GvGlobal::copyInstalledInifile();
    QVERIFY(QDir(box.path("data")).exists());
    QVERIFY(!QFile::exists(GvGlobal::iniFileName()));
    QCOMPARE(GvSetting::get1("AppOptions", 0, "unit", "none").toString(), QString("none"));
}

GV_TEST_CLASS(TstGlobal)

// ---------------------------------------------------------------------------
// The sink without the widget layer: lines to an installed sink, else to
// stderr; boxes become lines unless the sink shows them.
class TstMsg : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before and cleanup after each test function, so every test starts with
    // empty lists and its own sink.
    void init();
    void cleanup();
    void valueLines();
    void byteDumps();
    void boxTexts();
    void stderrWithoutSink();

private:
    // The sink that was installed before the test. Tests may call setSink again in their body,
    // since cleanup puts this one back whatever was set last.
    GvMsg::Sink old;
};

namespace {
// Recorders shared by the tests of TstMsg. They live at namespace scope because the sink functions
// are free functions with no object to store into.
QStringList sunkLines;
QStringList sunkBoxes;
void sinkLine(const QString& text) { sunkLines << text; }
// Title and text are joined without a separator, so a box with no title is recorded as its text
// alone.
void sinkBox(const QString& title, const QString& text) { sunkBoxes << title + text; }
} // namespace

void TstMsg::init()
{
    sunkLines.clear();
    sunkBoxes.clear();
    // Installs a line function and no box function. setSink returns the sink it replaces, and that
    // is kept for cleanup.
    old = GvMsg::setSink({&sinkLine, nullptr});
}

void TstMsg::cleanup()
{
    GvMsg::setSink(old);
}

// A bool as the last argument is a flag and not a value: true puts a line of 20 dashes first,
// false adds nothing. The other arguments are joined with ", " into one line. Ten calls give
// twelve lines, because msg("x", true) and msg("a", "b", true) give two each.
void TstMsg::valueLines()
{
    const QString dashes(20, '-');
    GvMsg::msg("x", true);
    GvMsg::msg(1, 2.5, "t", false);
    GvMsg::msg(1, 2.5, "t");          // the text is a value, not a flag
    GvMsg::msg(QString::fromUtf8("节点数"), 12); // the count is a value, not a flag
    GvMsg::msg("a", "b", true);
    GvMsg::msg(1, 2, 3, 4, 5);
    GvMsg::msg(1, 2, 3, 4, 5, false);
    // For line() the flag chooses the content: false gives an empty line, true the dashes. An
    // invalid QVariant, as in the next call but one, also gives an empty line.
    GvMsg::line(false);
    GvMsg::line(true);
    GvMsg::msg(QVariant());
    QCOMPARE(sunkLines, QStringList({dashes, "x", "1, 2.5, t", "1, 2.5, t",
                                     QString::fromUtf8("节点数, 12"), dashes, "a, b",
                                     "1, 2, 3, 4, 5", "1, 2, 3, 4, 5", "", dashes, ""}));
}

void TstMsg::byteDumps()
{
    QByteArray title("bytes");
    // This form writes the title on its own line and then the bytes as signed decimals, each
    // followed by a comma. 0xfe is 254, or 254 - 256 = -2 as a signed byte. An empty array still
    // gives its empty line.
    GvMsg::msg(title.data(), QByteArray("\x01\xfe\x03", 3));
    QByteArray chinese = QString::fromUtf8("标题").toUtf8(); // a title as the code spells it
    GvMsg::msg(chinese.data(), QByteArray());
    const unsigned char raw[] = {0x0a, 0xff, 0x00};
    // The raw form writes hexadecimal without padding or separators, straight after ">>" and the
    // title: 0a, ff and 00 become "a", "ff" and "0", so the line is ">>taff0".
    GvMsg::msg(QString("t"), raw, 3);
    // With a null pointer the count of 4 is ignored and just the title is written.
    GvMsg::msg(QString("n"), nullptr, 4);
    // The length is given because the text begins with a zero byte, where a plain C string would
    // end. This form adds 128 to each byte and keeps the low eight bits: 00 gives 80, 7f gives ff,
    // 80 gives 0 and ff gives 7f.
    const QByteArray shifted("\x00\x7f\x80\xff", 4);
    GvMsg::msg(shifted, 4);
    GvMsg::msg(shifted, 0);
    GvMsg::msg(shifted, 99); // at most the array's bytes
    QCOMPARE(sunkLines, QStringList({"bytes", "1,-2,3,", QString::fromUtf8("标题"), "", ">>taff0", ">>n",
                                     ">>80,ff,0,7f,", ">>", ">>80,ff,0,7f,"}));
}

void TstMsg::boxTexts()
{
    const QString text = QString::fromUtf8("尚未划分网格，不能定义接触面;");
    GvMsg::mbox(text);   // a sink that shows no boxes gets the text as a line
    QCOMPARE(sunkLines, QStringList{text});

    // With a box function installed, boxes go there and no longer to the line function. The line
    // count therefore stays at 1, from the call made before the switch.
    GvMsg::setSink({&sinkLine, &sinkBox});
    GvMsg::mbox(text);
    GvMsg::mbox(QStringLiteral("Terravex:"), text);
    // The first entry equals the bare text, which shows that the one-argument form passes an empty
    // title.
    QCOMPARE(sunkBoxes, (QStringList{text, "Terravex:" + text}));
    QCOMPARE(sunkLines.size(), 1);
}

// Swaps descriptor 2 for a file, writes, and swaps it back before any result is compared. The
// order of flush, dup and dup2 matters at both ends.
void TstMsg::stderrWithoutSink()
{
    // No sink (no widget layer in this program): lines and box texts reach
    // stderr, here a file put in its place.
    QTemporaryDir dir;
    const QString out = QDir(dir.path()).filePath("stderr.txt");
    QFile file(out);
    QVERIFY(file.open(QIODevice::WriteOnly));
    GvMsg::setSink({});
    // Sends out what is still buffered, so that earlier output goes to the real stderr and not
    // into the file.
    std::fflush(stderr);
    // Keeps a second descriptor to the real stderr. Without it, dup2 would close the last handle
    // this function has for it.
    const int saved = ::dup(STDERR_FILENO);
    QVERIFY(saved >= 0);
    QVERIFY(::dup2(file.handle(), STDERR_FILENO) >= 0);
    GvMsg::msg(QString::fromUtf8("节点数"), 12, true);
    GvMsg::mbox("box");
    // Must run before the descriptor is restored, or buffered text would end up in the real stderr
    // and be missing from the file.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    file.close();
    // The lines reach stderr in the local 8-bit encoding, so they are decoded the same way here.
    // The flag of the first call works without a sink too, and the box text is a line like the
    // others.
    QCOMPARE(QString::fromLocal8Bit(readAll(out)),
             QString(20, '-') + "\n" + QString::fromUtf8("节点数, 12") + "\nbox\n");
}

GV_TEST_CLASS(TstMsg)

// ---------------------------------------------------------------------------
class TstRtfScript : public QObject
{
    Q_OBJECT
private slots:
    void words();
    void headTitle();
    void tableRow_data();
    void tableRow();
    void scriptLines();
    void insertPoint();
    void textLine_data();
    void textLine();
    void userTextsStayText();
    void tableCells_data();
    void tableCells();
};

// The words are picked by index, as scriptLines does with entry 15, so inserting or removing an
// entry would silently change the scripts. The size and sample positions pin the table. Entries 3
// and 9 hold the same text and both have to stay.
void TstRtfScript::words()
{
    QCOMPARE(std::size(RtfScriptWords), size_t(22));
    QCOMPARE(QString(RtfScriptWords[3]), QString(RtfScriptWords[9]));
    QCOMPARE(QString(RtfScriptWords[0]), QString("$Text"));
    QCOMPARE(QString(RtfScriptWords[7]), QString("$Text,1,10"));
    QCOMPARE(QString(RtfScriptWords[14]), QString("5"));
    QCOMPARE(QString(RtfScriptWords[17]), QString("$Table,"));
    QCOMPARE(QString(RtfScriptWords[21]), QString("$RtfInsertPoint_"));
}

void TstRtfScript::headTitle()
{
    const QString oldName = GvGlobal::AppName;
    GvGlobal::AppName = "Terravex";
    GvRtfScript s;
    const QDateTime before = QDateTime::currentDateTime();
    s.rtfHeadTitle(QString::fromUtf8("渗流计算报告"));
    s.rtfHeadTitle("B");
    // Put back before the first check, because a failing check leaves the function at once and
    // would carry the changed name into later tests.
    GvGlobal::AppName = oldName;

    // Each title adds five lines: the head, a line feed command, a text format command, the title
    // itself and another line feed command. The second title thus has its head at index 5 and its
    // text at index 8.
    QCOMPARE(s.lines.size(), 10);
    // The two groups capture date and time, so that they can be parsed and compared with the
    // clock. The tolerance of two seconds allows for the call falling across a change of second.
    const QRegularExpression head(QString::fromUtf8(
        "^\\$DocHead,渗流计算报告,Terravex,(\\d{4}\\.\\d{2}\\.\\d{2}),(\\d{2}:\\d{2}:\\d{2})$"));
    const auto m = head.match(s.lines[0]);
    QVERIFY2(m.hasMatch(), qPrintable(s.lines[0]));
    const QDateTime at = QDateTime::fromString(m.captured(1) + " " + m.captured(2),
                                               "yyyy.MM.dd hh:mm:ss");
    QVERIFY(qAbs(at.secsTo(before)) <= 2);
    QCOMPARE(s.lines.mid(1, 4), QStringList({"$newline,2", "$Text,3,18",
                                             QString::fromUtf8("渗流计算报告"), "$newline,2"}));
    QVERIFY(s.lines[5].startsWith("$DocHead,B,Terravex,"));
    QCOMPARE(s.lines[8], QString("B"));
}

// Blanks are removed from the row and each separator becomes a comma. An empty or null separator
// replaces nothing, so commas already present stay as the cell borders: "x y,z" gives "xy,z".
void TstRtfScript::tableRow_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QByteArray>("separator"); // "null" for a null pointer
    QTest::addColumn<QString>("line");
    QTest::newRow("semicolons and blanks") << "a; b ;c" << QByteArray(";") << "a,b,c";
    QTest::newRow("empty separator keeps commas") << "x y,z" << QByteArray("") << "xy,z";
    QTest::newRow("null separator") << "1, 2" << QByteArray("null") << "1,2";
    QTest::newRow("equals sign") << QString::fromUtf8("安全系数 = 1.25 = 满足")
                                 << QByteArray("=") << QString::fromUtf8("安全系数,1.25,满足");
    QTest::newRow("two-character separator") << "a::b" << QByteArray("::") << "a,b";
    // The separator is passed as UTF-8 bytes. This single character takes three of them, so the
    // row checks that it is decoded as one character and not matched byte by byte.
    QTest::newRow("full-width separator") << QString::fromUtf8("a；b") << QByteArray("；") << "a,b";
}

void TstRtfScript::tableRow()
{
    QFETCH(QString, row);
    QFETCH(QByteArray, separator);
    QFETCH(QString, line);
    GvRtfScript s;
    // The data table cannot hold a null pointer in a QByteArray column, so the word "null" stands
    // for it and is turned into nullptr here.
    s.rtfTableRow(row, separator == "null" ? nullptr : separator.constData());
    QCOMPARE(s.lines, QStringList{line});
}

// Builds a small report and compares the whole script, which also pins the order of lines where
// one call adds several.
void TstRtfScript::scriptLines()
{
    GvRtfScript s;
    s.lines << "$Doc,c:/t/seep.rtf" << RtfScriptWords[15];
    s.rtfText(15);
    s.lines << QString::fromUtf8("一、计算条件");
    // The table line is "$Table,", the column count, "0,", the title and a trailing blank. With 3
    // columns it begins "$Table,3,0,". The blank is part of the expected text and must not be
    // trimmed.
    s.rtfTable(QString::fromUtf8("稳定计算结果汇总"), 3);
    s.rtfTableRow(QString::fromUtf8("分项,计算结果,说明"), "");
    // Each row is handled like a single rtfTableRow call: "M = 20 = kN" split at "=" gives
    // "M,20,kN".
    s.rtfTableRows({"Fs = 1.30 = ok", "M = 20 = kN"}, "=");
    s.rtfNewline(0);
    // Adds two lines, the image and "$newline,1". The blank in the file name is kept, unlike
    // blanks in table rows.
    s.rtfImage("c:/w/fig 1.emf");
    s.rtfTable("Loads", 5);

    const QStringList expected = {
        "$Doc,c:/t/seep.rtf",
        "$newpage,",
        "$Text,1,15",
        QString::fromUtf8("一、计算条件"),
        QString::fromUtf8("$Table,3,0,稳定计算结果汇总 "),
        QString::fromUtf8("分项,计算结果,说明"),
        "Fs,1.30,ok",
        "M,20,kN",
        "$newline,0",
        "$Image,c:/w/fig 1.emf",
        "$newline,1",
        "$Table,5,0,Loads ",
    };
    QCOMPARE(s.lines, expected);
    // The table line as the report program receives it (GBK).
    QCOMPARE(GvTextCodec::toGbk(s.lines[4]),
             QByteArray("$Table,3,0,\xce\xc8\xb6\xa8\xbc\xc6\xcb\xe3\xbd\xe1\xb9\xfb\xbb\xe3\xd7\xdc "));
}

// A marker is used up by the insert that finds it. The first insert replaces the first "A" marker
// and the second insert the remaining one; after that a third insert for "A" changes nothing. A
// name without a marker is also ignored instead of being appended.
void TstRtfScript::insertPoint()
{
    GvRtfScript s;
    s.lines << "before";
    s.rtfSetInsertpoint("A");
    s.lines << "after";
    s.rtfSetInsertpoint("A");
    QCOMPARE(s.lines[1], QString("$RtfInsertPoint_A"));
    s.rtfInsert("A", "text");
    QCOMPARE(s.lines, QStringList({"before", "text", "after", "$RtfInsertPoint_A"}));
    s.rtfInsert("A", "second");
    s.rtfInsert("B", "nowhere");
    QCOMPARE(s.lines, QStringList({"before", "text", "after", "second"}));
    s.rtfInsert("A", "third");
    QCOMPARE(s.lines, QStringList({"before", "text", "after", "second"}));
}

// Line breaks go first, then one blank is put in front if the rest would read as a command: its
// first non-blank character is "$", or it is "exit" apart from blanks. " exit" gains a blank as
// well, becoming "  exit", so taking one away restores the original.
void TstRtfScript::textLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    QTest::newRow("plain text") << QString::fromUtf8("坝体") << QString::fromUtf8("坝体");
    QTest::newRow("dollar inside") << "a$b" << "a$b";
    QTest::newRow("name beginning with $") << "$newDoc,/tmp,x" << " $newDoc,/tmp,x";
    QTest::newRow("blanks then $") << "  $save,1" << "   $save,1";
    QTest::newRow("exit") << "exit" << " exit";
    QTest::newRow("blank exit") << " exit" << "  exit";
    // Only the lone lower-case word ends the script, so longer lines and other letter cases pass
    // through unchanged.
    QTest::newRow("exit with more is text") << "exit 2" << "exit 2";
    QTest::newRow("Exit in capitals is text") << "Exit" << "Exit";
    QTest::newRow("line breaks removed") << "a\r\nb\n" << "ab";
    QTest::newRow("line break before a command") << "x\n$save,1" << "x$save,1";
    // Shows why the order matters: tested before the removal, the text begins with a line break,
    // and afterwards it begins with "$". The blank must therefore be decided on the flattened
    // text.
    QTest::newRow("line break hiding a command") << "\n$save,1" << " $save,1";
    QTest::newRow("empty") << "" << "";
}

void TstRtfScript::textLine()
{
    QFETCH(QString, text);
    QFETCH(QString, line);
    QCOMPARE(GvRtfScript::textLine(text), line);
    // Ties the two functions together: whatever textLine returns must not count as a command for
    // isCommand.
    QVERIFY(!GvRtfScript::isCommand(line));
    // The report program reads back the text without its line breaks.
    QString flat = text;
    flat.remove('\r').remove('\n');
    // fromTextLine undoes the added blank, so the round trip loses nothing but the line breaks.
    QCOMPARE(GvRtfScript::fromTextLine(line), flat);
}

// Checks that each way of bringing user text into the script applies the textLine rule: the title,
// table rows and inserted text.
void TstRtfScript::userTextsStayText()
{
    GvRtfScript s;
    s.rtfHeadTitle("$save,1");
    // Index 3 is the title's own line, after the head, the line feed and the text format.
    QCOMPARE(s.lines.at(3), QString(" $save,1"));
    s.lines.clear();
    // The blanks are stripped first and the protecting blank is added afterwards. In the opposite
    // order the stripping would remove it again and leave "$x,1", a command.
    s.rtfTableRow("$x , 1", ",");
    s.rtfTableRow("exit", ",");
    QCOMPARE(s.lines, QStringList({" $x,1", " exit"}));
    s.rtfSetInsertpoint("A");
    s.rtfInsert("A", "$newpage,");
    QCOMPARE(s.lines.last(), QString(" $newpage,"));
    // The insert has replaced the marker, so the list now holds three text lines and none of the
    // generated commands, which would fail this check.
    for (const QString& line : s.lines)
        QVERIFY2(!GvRtfScript::isCommand(line), qPrintable(line));
    QVERIFY(GvRtfScript::isCommand("$Text,1,10"));
    QVERIFY(GvRtfScript::isCommand("exit"));
}

// Cells are separated by commas or blanks, and empty parts vanish, so an empty cell needs the mark
// "^" on its own. Inside a cell a single "^" becomes a line break and "^^" a comma, which lets a
// cell such as "(x0,y0)" contain the separator.
void TstRtfScript::tableCells_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("commas") << "a,b,c" << QStringList{"a", "b", "c"};
    QTest::newRow("blank-aligned cells") << "   1.5  -2   x" << QStringList{"1.5", "-2", "x"};
    QTest::newRow("empty cell mark") << "1,^,3" << QStringList{"1", "", "3"};
    QTest::newRow("empty parts dropped") << "1,,3," << QStringList{"1", "3"};
    QTest::newRow("caret breaks the cell") << QString::fromUtf8("筋切向力^KN")
                                           << QStringList{QString::fromUtf8("筋切向力\nKN")};
    QTest::newRow("double caret is a comma") << "(x0^^y0)" << QStringList{"(x0,y0)"};
    QTest::newRow("left and right values") << QString::fromUtf8("J1,1.2(左)^1.3(右)")
                                           << QStringList{"J1", QString::fromUtf8("1.2(左)\n1.3(右)")};
    // The blank that textLine added does not show up in the cell, so a first cell beginning with
    // "$" comes back intact.
    QTest::newRow("escaped first cell") << " $x,1" << QStringList{"$x", "1"};
}

void TstRtfScript::tableCells()
{
    QFETCH(QString, row);
    QFETCH(QStringList, cells);
    QCOMPARE(GvRtfScript::tableCells(row), cells);
}

GV_TEST_CLASS(TstRtfScript)

// ---------------------------------------------------------------------------
class TstStringTools : public QObject
{
    Q_OBJECT
private slots:
    void makeName();
    void isNumber_data();
    void isNumber();
    void commaLists();
    void colIsSame_data();
    void colIsSame();
    void tableTrim();
    void tableTrimAdjacentColumns();
    void tableTrim1();
    void tableRotate();
    void toMultLines_data();
    void toMultLines();
    void fileParts_data();
    void fileParts();
    void intLists();
    void convertOwnsItsText();
    void convertFromPointers();
};

void TstStringTools::makeName()
{
    const QDateTime before = QDateTime::currentDateTime();
    const QString name = GvStringTools::makeName();
    QVERIFY2(QRegularExpression("^\\d{14}$").match(name).hasMatch(), qPrintable(name));
    const QDateTime at = QDateTime::fromString(name, "yyyyMMddhhmmss");
    QVERIFY(at.isValid());
    // The stamp is local time, the same as the clock value taken before the call, and may lie up
    // to two seconds from it.
    QVERIFY(qAbs(at.secsTo(before)) <= 2);
}

void TstStringTools::isNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    // The test looks at the characters used and not at their order. Empty text and "1e+-" pass, so
    // a true result does not promise that a conversion to double succeeds.
    QTest::newRow("empty") << "" << true;
    QTest::newRow("decimal") << "-12.5" << true;
    QTest::newRow("exponent") << "1.5E+07" << true;
    QTest::newRow("no order tested") << "1e+-" << true;
    QTest::newRow("blanks") << " 3 " << true;
    QTest::newRow("comma") << "1,5" << false;
    QTest::newRow("letter") << "x" << false;
    QTest::newRow("Chinese") << QString::fromUtf8("一") << false;
}

void TstStringTools::isNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, number);
    QCOMPARE(GvStringTools::isNumber(text), number);
}

// Splitting treats commas and blanks alike and drops empty parts. Joining uses commas only, so the
// two are not inverse for entries with blanks: "y z" joins to "x,y z", which would split into
// three.
void TstStringTools::commaLists()
{
    QCOMPARE(GvStringTools::s2ss("a, b,,c  d"), QStringList({"a", "b", "c", "d"}));
    QCOMPARE(GvStringTools::s2ss(" , ,"), QStringList());
    QCOMPARE(GvStringTools::ss2s({"x"}), QString("x"));
    QCOMPARE(GvStringTools::ss2s({"x", "y z"}), QString("x,y z"));
    QCOMPARE(GvStringTools::ss2s({}), QString());
}

// The first entry is the header and is not compared. A single value counts as constant only if it
// is zero or empty, since one non-zero value may be the result of interest to the reader. The note
// "header=value" appears for a non-zero number and stays empty for zeros and words.
void TstStringTools::colIsSame_data()
{
    QTest::addColumn<QStringList>("column");
    QTest::addColumn<bool>("same");
    QTest::addColumn<QString>("note");
    QTest::newRow("header only") << QStringList{"h"} << true << "";
    QTest::newRow("one value, zero") << QStringList{"h", "0"} << true << "";
    QTest::newRow("one value, empty") << QStringList{"h", ""} << true << "";
    QTest::newRow("one value, non-zero") << QStringList{"h", "5"} << false << "";
    QTest::newRow("one value, word") << QStringList{"h", "x"} << false << "";
    // Header and values are trimmed, so " h " with " 2 " gives the note "h=2".
    QTest::newRow("equal numbers") << QStringList{" h ", " 2 ", " 2 "} << true << "h=2";
    QTest::newRow("equal zeros") << QStringList{"h", "0", "0"} << true << "";
    QTest::newRow("equal words") << QStringList{"h", "x", "x"} << true << "";
    QTest::newRow("one differs") << QStringList{"h", "1", "1", "2"} << false << "";
    // Values are compared as text: "1" and "1.0" differ although the numbers are equal.
    QTest::newRow("same number, other text") << QStringList{"h", "1", "1.0"} << false << "";
}

void TstStringTools::colIsSame()
{
    QFETCH(QStringList, column);
    QFETCH(bool, same);
    QFETCH(QString, note);
    // A start value that no row expects. It shows that the note is overwritten in every row, also
    // when the function returns false.
    QString got = "stale";
    QCOMPARE(GvStringTools::TableColIsSame(column, got), same);
    QCOMPARE(got, note);
}

void TstStringTools::tableTrim()
{
    // Four columns: left alone however constant.
    QList<QStringList> four = {{"a", "b", "c", "d"}, {"1", "1", "1", "1"}, {"1", "1", "1", "1"}};
    // A copy for the comparison afterwards, because tableTrim changes the list it is given.
    const auto fourBefore = four;
    QCOMPARE(GvStringTools::tableTrim(four), QStringList());
    QCOMPARE(four, fourBefore);

    // Every column constant: all go, notes for the non-zero numbers.
    QList<QStringList> all = {{"a", "b", "c", "d", "e"}, {"1", "0", "x", "2", "3"},
                              {"1", "0", "x", "2", "3"}};
    QCOMPARE(GvStringTools::tableTrim(all), QStringList({"a=1", "d=2", "e=3"}));
    QCOMPARE(all, QList<QStringList>({{}, {}, {}}));

    // Varying columns stay in order.
    QList<QStringList> mixed = {{"x", "k", "y", "z", "w"}, {"0", "9", "1", "5", "0"},
                                {"1", "9", "1", "6", "0"}};
    QCOMPARE(GvStringTools::tableTrim(mixed), QStringList({"k=9", "y=1"}));
    QCOMPARE(mixed, QList<QStringList>({{"x", "z"}, {"0", "5"}, {"1", "6"}}));

    QList<QStringList> none;
    QCOMPARE(GvStringTools::tableTrim(none), QStringList());
}

void TstStringTools::tableTrimAdjacentColumns()
{
    // Two constant columns side by side: the second moves into the index
    // of the first and is tested again.
    QList<QStringList> t = {{"a", "b", "c", "d", "e", "f"}, {"1", "7", "7", "1", "2", "3"},
                            {"2", "7", "7", "2", "3", "4"}};
    QCOMPARE(GvStringTools::tableTrim(t), QStringList({"b=7", "c=7"}));
    QCOMPARE(t.first(), QStringList({"a", "d", "e", "f"}));
}

// The same trimming for rows held as comma-separated text. The cells lose their blanks when the
// rows are split, so the remaining ones are joined as "No,Fs" and not "No, Fs".
void TstStringTools::tableTrim1()
{
    QStringList rows = {"No, Fs, kh, W, c", "1, 1.2, 0.1, 50, 10", "2, 1.3, 0.1, 50, 10"};
    QCOMPARE(GvStringTools::tableTrim1(rows), QStringList({"kh=0.1", "W=50", "c=10"}));
    QCOMPARE(rows, QStringList({"No,Fs", "1,1.2", "2,1.3"}));
}

// Rows and columns change places in the caller's list: the first cells of all rows form the new
// first row, "a,1,4". Cells are trimmed on the way, and an empty list stays empty.
void TstStringTools::tableRotate()
{
    QStringList rows = {"a,b,c", "1, 2 ,3", "4,5,6"};
    GvStringTools::tableRotate(rows);
    QCOMPARE(rows, QStringList({"a,1,4", "b,2,5", "c,3,6"}));
    QStringList empty;
    GvStringTools::tableRotate(empty);
    QVERIFY(empty.isEmpty());
}

void TstStringTools::toMultLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<int>("n");
    QTest::addColumn<QStringList>("lines");
    // Five pieces in groups of two give two full lines and a shorter last one; nothing is padded.
    QTest::newRow("pairs, last short") << "a;b;c;d;e" << ";" << 2 << QStringList{"a;b", "c;d", "e"};
    // The pieces are "a", "" and "b". The first two are joined to "a;", so the empty piece still
    // counts towards n.
    QTest::newRow("empty pieces kept") << "a;;b" << ";" << 2 << QStringList{"a;", "b"};
    // A comma splits as well as the given separator, and the pieces are joined again with the
    // separator. "a,b;c" thus has three pieces and comes out as "a;b;c".
    QTest::newRow("commas inside pieces") << "a,b;c" << ";" << 5 << QStringList{"a;b;c"};
    // A group size of zero or below gives no lines, which also rules out a division by zero or an
    // endless loop.
    QTest::newRow("n = 0") << "a;b" << ";" << 0 << QStringList{};
    QTest::newRow("n negative") << "a;b" << ";" << -3 << QStringList{};
}

void TstStringTools::toMultLines()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(int, n);
    QFETCH(QStringList, lines);
    QCOMPARE(GvStringTools::toMultLines(text, separator, n), lines);
}

void TstStringTools::fileParts_data()
{
    // The folder comes back with the host's separator, while the full name without suffix joins
    // folder and bare name with "/". The expected texts mix both for that reason, and on a host
    // whose separator is "\" they differ.
    const QString sep = QDir::separator();
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("bare");
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("slashes") << "c:/a/b.txt" << "b.txt" << "c:" + sep + "a" << "b"
                             << "c:" + sep + "a/b" << "txt";
    QTest::newRow("backslashes") << "c:\\x\\y.dat" << "y.dat" << "c:" + sep + "x" << "y"
                                 << "c:" + sep + "x/y" << "dat";
    QTest::newRow("no suffix") << "c:\\x\\y" << "y" << "c:" + sep + "x" << "y"
                               << "c:" + sep + "x/y" << "";
    // With two dots the bare name loses just the last part, giving "b.tar", but the suffix is
    // reported as empty. Code that rebuilds a name from both parts must allow for this.
    QTest::newRow("two dots") << "/m/b.tar.gz" << "b.tar.gz" << sep + "m" << "b.tar"
                              << sep + "m/b.tar" << "";
    // Nothing follows the last separator, so name, bare name and suffix are empty while the folder
    // is still found.
    QTest::newRow("ends with separator") << "c:/a/" << "" << "c:" + sep + "a" << ""
                                         << "c:" + sep + "a/" << "";
    QTest::newRow("one part") << "b.txt" << "b.txt" << "b.txt" << "b" << "b.txt/b" << "txt";
}

void TstStringTools::fileParts()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QFETCH(QString, bare);
    QFETCH(QString, full);
    QFETCH(QString, suffix);
    QCOMPARE(GvStringTools::FileName(path), name);
    QCOMPARE(GvStringTools::FilePath(path), folder);
    QCOMPARE(GvStringTools::FilenameWithoutSuffix(path), bare);
    QCOMPARE(GvStringTools::FileFullnameWithoutSuffix(path), full);
    QCOMPARE(GvStringTools::FileSuffix(path), suffix);
}

// The second argument is added to each number, so indices from 0 can be shown from 1: {1, 2} with
// 1 gives "2 3 ". Each number is followed by a blank, the last one too.
void TstStringTools::intLists()
{
    QCOMPARE(GvListTools::IntList2String({1, 2}, 1), QString("2 3 "));
    QCOMPARE(GvListTools::IntList2String({}, 1), QString());
    QCOMPARE(GvListTools::IntList2String({-1, 0}, 0), QString("-1 0 "));
    // Removes the listed values and also repeats, keeping the first occurrence in its place: {3,
    // 1, 3, 2} without 2 gives {3, 1}. Repeats go even when the list of values to remove is empty.
    QCOMPARE(GvListTools::cut_int({3, 1, 3, 2}, {2}), QList<int>({3, 1}));
    QCOMPARE(GvListTools::cut_int({2, 2}, {2}), QList<int>());
    QCOMPARE(GvListTools::cut_int({5, 4, 5}, {}), QList<int>({5, 4}));
}

void TstStringTools::convertOwnsItsText()
{
    using kelpstone::win32::KQTConvert;
    // The buffers outlive the temporary text they were made from.
    const std::string narrow = KQTConvert::QString_To_LPCSTR(QString::fromUtf8("颜色") + "A");
    // The literal is split before "A" because A is a hexadecimal digit and would otherwise be read
    // as part of the preceding escape.
    QCOMPARE(QByteArray(narrow.c_str()), QByteArray("\xd1\xd5\xc9\xab" "A"));
    QCOMPARE(narrow.c_str()[narrow.size()], '\0');

    const std::vector<unsigned short> wide = KQTConvert::QString_To_LPCTSTR(QString::fromUtf8("颜A"));
    // Two characters plus the closing zero. The zero is counted in the vector's size, whereas the
    // narrow std::string above does not count it in its own.
    QCOMPARE(wide.size(), size_t(3));
    QCOMPARE(wide[0], (unsigned short)0x989c);
    QCOMPARE(wide[1], (unsigned short)'A');
    QCOMPARE(wide[2], (unsigned short)0);
    std::vector<unsigned short> writable = KQTConvert::QString_To_LPTSTR("ab");
    // The vector is the caller's own, so it may be changed. The conversion back reads from the
    // pointer up to the closing zero.
    writable[0] = 'x';
    QCOMPARE(KQTConvert::TChar_To_QString(writable.data()), QString("xb"));
}

void TstStringTools::convertFromPointers()
{
    using kelpstone::win32::KQTConvert;
    const QString text = QString::fromUtf8("稳定A");
    // The vector must stay alive while its data() pointer is in use; the three readers below
    // accept the same zero-terminated units.
    std::vector<unsigned short> units = KQTConvert::QString_To_LPCTSTR(text);
    QCOMPARE(KQTConvert::WCHAR_to_QString(units.data()), text);
    QCOMPARE(KQTConvert::LPCTSTR_To_QString(units.data()), text);
    QCOMPARE(KQTConvert::TChar_To_QString(units.data()), text);
    // 8-bit input is GBK bytes, not 16-bit units.
    QByteArray gbk = GvTextCodec::toGbk(text);
    QCOMPARE(KQTConvert::Char_To_QString(gbk.data()), text);
    QCOMPARE(KQTConvert::LPBYTE_To_QString(reinterpret_cast<unsigned char*>(gbk.data())), text);
    char ascii[] = "abc";
    QCOMPARE(KQTConvert::Char_To_QString(ascii), QString("abc"));
    // A null pointer gives an empty text for each of the four readers tested, so callers need not
    // check first.
    QCOMPARE(KQTConvert::Char_To_QString(nullptr), QString());
    QCOMPARE(KQTConvert::LPBYTE_To_QString(nullptr), QString());
    QCOMPARE(KQTConvert::WCHAR_to_QString(nullptr), QString());
    QCOMPARE(KQTConvert::LPCTSTR_To_QString(nullptr), QString());
}

GV_TEST_CLASS(TstStringTools)

// ---------------------------------------------------------------------------
class TstGraphics : public QObject
{
    Q_OBJECT
private slots:
    void primitives();
};

// kinds, plines, colors and widths are parallel lists, with one entry each per shape in the order
// of the calls. Texts have their own three lists and add nothing to kinds.
void TstGraphics::primitives()
{
    GvGraphics g;
    g.AddArc(0, 0, 1, 1, 2, 0, Qt::red, 2);
    g.AddPLine({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, Qt::blue, 1);
    // Taken after two shapes on purpose. The checks at the end show that later additions to g do
    // not reach the copy.
    const GvGraphics copy = g;
    g.AddSPLine4p(0, 0, 1, 1, 2, 1, 3, 0, Qt::green, 3);
    g.AddString("Fs=1.25", QPointF(5, 6), 2.5);
    g.setLaterName("slip");

    // In the order of the calls: the arc is stored as kind 1, the polyline as 0 and the four-point
    // spline as 2.
    QCOMPARE(g.kinds, QList<int>({1, 0, 2}));
    QCOMPARE(g.plines.size(), 3);
    // The arc keeps its three given points as they are, not a list of points computed along the
    // curve.
    QCOMPARE(g.plines[0], QList<QPointF>({{0, 0}, {1, 1}, {2, 0}}));
    QCOMPARE(g.plines[1].size(), 5);
    QCOMPARE(g.plines[2].size(), 4);
    QCOMPARE(g.colors, QList<QColor>({Qt::red, Qt::blue, Qt::green}));
    QCOMPARE(g.widths, QList<int>({2, 1, 3}));
    QCOMPARE(g.texts, QStringList{"Fs=1.25"});
    QCOMPARE(g.textPositions, QList<QPointF>{QPointF(5, 6)});
    QCOMPARE(g.textHeights, QList<double>{2.5});
    QCOMPARE(g.laterName, QString("slip"));

    QCOMPARE(copy.kinds, QList<int>({1, 0}));
    QVERIFY(copy.texts.isEmpty());
    QVERIFY(copy.laterName.isEmpty());
}

GV_TEST_CLASS(TstGraphics)

// ---------------------------------------------------------------------------
class TstContactPair : public QObject
{
    Q_OBJECT
private slots:
    void matInformation();
    void contactMatId_data();
    void contactMatId();
    void streamRoundTrip();
    void streamLayoutAfterClear();
    void truncatedStream();
    void damagedCount();

private:
    static GvContactPair sample();
};

// Entry i of the three pair lists belongs together: firstMaterials[i] against secondMaterials[i]
// uses contactMaterials[i]. The pairs cover a normal hit ("soft"), an empty contact name, a name
// absent from matInfo ("gone") and a repeat of the first pair with a different contact material.
GvContactPair TstContactPair::sample()
{
    GvContactPair p;
    p.matInfo.names = {"sand", "clay", "soft", "beam"};
    p.matInfo.colors = {Qt::yellow, Qt::darkRed, Qt::gray, Qt::black};
    p.matInfo.types = {0, 1, 4, 3};
    p.matInfo.classes = {0, 0, 2, 1};
    p.contactZoneMaterials = {"clay"};
    p.firstMaterials = {"sand", "sand", "clay", "sand"};
    p.secondMaterials = {"clay", "beam", "beam", "clay"};
    p.contactMaterials = {"soft", "", "gone", "beam"};
    return p;
}

void TstContactPair::matInformation()
{
    const GvMatInformation info = sample().matInfo;
    QCOMPARE(info.getColorbyName("clay"), QColor(Qt::darkRed));
    // An unknown name gives white instead of an invalid colour.
    QCOMPARE(info.getColorbyName("rock"), QColor(Qt::white));
    // The result holds all names first and then all colours, so with n materials the colour of
    // entry i is at n + i. The filtered variants use the same layout.
    QCOMPARE(info.getMatNameColorList(),
             QList<QVariant>({"sand", "clay", "soft", "beam", QColor(Qt::yellow),
                              QColor(Qt::darkRed), QColor(Qt::gray), QColor(Qt::black)}));
    QCOMPARE(info.getMatNameColorList_byClass(0),
             QList<QVariant>({"sand", "clay", QColor(Qt::yellow), QColor(Qt::darkRed)}));
    QCOMPARE(info.getMatNameColorList_byType(4), QList<QVariant>({"soft", QColor(Qt::gray)}));
    QCOMPARE(info.getMatNameColorList_byClass(7), QList<QVariant>());

    // A repeated name takes the colour of its first material.
    GvMatInformation twice = info;
    twice.names << "sand";
    twice.colors << Qt::cyan;
    twice.types << 0;
    twice.classes << 0;
    // The added "sand" is cyan in its own entry but is listed as yellow, so colours are looked up
    // by name and not taken from the same index.
    QCOMPARE(twice.getMatNameColorList_byClass(0).last(), QVariant(QColor(Qt::yellow)));
    // Lists of unequal length are not read past their ends.
    GvMatInformation ragged = info;
    // Three names against four colours: the list covers the three complete entries, which makes
    // six values.
    ragged.names.removeLast();
    QCOMPARE(ragged.getMatNameColorList().size(), 6);
    QCOMPARE(GvMatInformation().getMatNameColorList(), QList<QVariant>());
}

void TstContactPair::contactMatId_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("id");
    // The result is the index of the contact material in matInfo.names: "soft" is at 2. The fourth
    // pair joins the same two materials with "beam" at 3, so this row also shows that the first
    // matching pair wins.
    QTest::newRow("sand-clay") << "sand" << "clay" << 2;
    QTest::newRow("clay-sand, either order") << "clay" << "sand" << 2;
    QTest::newRow("empty contact material") << "beam" << "sand" << -1;
    // The pair exists, but its contact material "gone" is not among the names, so the result is
    // -1, as for a missing pair.
    QTest::newRow("contact material unknown") << "clay" << "beam" << -1;
    QTest::newRow("no such pair") << "soft" << "sand" << -1;
}

void TstContactPair::contactMatId()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, id);
    const GvContactPair p = sample();
    QCOMPARE(p.getContactMatId(a, b), id);
    // The overload with indices must agree with the one by name, and swapping the two must not
    // matter.
    const int i = int(p.matInfo.names.indexOf(a));
    const int j = int(p.matInfo.names.indexOf(b));
    QCOMPARE(p.getContactMatId(i, j), id);
    QCOMPARE(p.getContactMatId(j, i), id);
}

void TstContactPair::streamRoundTrip()
{
    GvContactPair p = sample();
    p.contactMaterials[1] = QString(); // a null name survives as null
    QByteArray bytes;
    {
        GvByteStream s(&bytes, QIODevice::WriteOnly);
        p.stream_save(&s);
    }
    GvContactPair q;
    // Old content in the target: reading has to replace the lists and not append to them.
    q.firstMaterials = {"stale"};
    GvByteStream r(bytes);
    q.stream_read(&r);
    QCOMPARE(r.status(), QDataStream::Ok);
    // Reading must use up exactly what was written, or data stored behind the object in a larger
    // stream would be misread.
    QVERIFY(r.atEnd());
    QCOMPARE(q.contactZoneMaterials, p.contactZoneMaterials);
    QCOMPARE(q.firstMaterials, p.firstMaterials);
    QCOMPARE(q.secondMaterials, p.secondMaterials);
    QCOMPARE(q.contactMaterials, p.contactMaterials);
    QVERIFY(q.contactMaterials[1].isNull());
    // The material table is not part of the stream, so an object read from one needs its matInfo
    // filled separately.
    QVERIFY(q.matInfo.names.isEmpty()); // not streamed
}

void TstContactPair::streamLayoutAfterClear()
{
    GvContactPair p = sample();
    // clear() empties the three pair lists and keeps the zone materials and the material table, as
    // the next two checks and the three zero counts below show.
    p.clear();
    QCOMPARE(p.contactZoneMaterials, QStringList{"clay"});
    QCOMPARE(p.matInfo.names.size(), 4);
    QByteArray bytes;
    {
        GvByteStream s(&bytes, QIODevice::WriteOnly);
        p.stream_save(&s);
    }
    // Count 1, "clay" as 8 bytes of UTF-16BE, then three empty counts.
    QCOMPARE(bytes.toHex(), QByteArray("00000001" "00000008" "0063006c00610079"
                                       "00000000" "00000000" "00000000"));
}

void TstContactPair::truncatedStream()
{
    const GvContactPair p = sample();
    QByteArray full;
    {
        GvByteStream s(&full, QIODevice::WriteOnly);
        p.stream_save(&s);
    }
    QByteArray twoLists;
    {
        GvByteStream s(&twoLists, QIODevice::WriteOnly);
        // Writes the first two lists by hand in the order stream_save uses: zone materials, then
        // first materials. The startsWith check confirms that this really is a prefix of the full
        // stream, so the cut falls exactly between two lists.
        s << p.contactZoneMaterials << p.firstMaterials;
    }
    QVERIFY(full.startsWith(twoLists));

    // Ends after list 2: lists 3 and 4 empty.
    GvContactPair q = sample();
    GvByteStream r(twoLists);
    q.stream_read(&r);
    QCOMPARE(q.contactZoneMaterials, p.contactZoneMaterials);
    QCOMPARE(q.firstMaterials, p.firstMaterials);
    QVERIFY(q.secondMaterials.isEmpty());
    QVERIFY(q.contactMaterials.isEmpty());
    // The caller can tell a short stream from a complete one by its status, even though the lists
    // before the cut are usable.
    QVERIFY(r.status() != QDataStream::Ok);

    // Ends inside list 3 after its first entry: that entry is kept.
    QByteArray cut;
    {
        GvByteStream s(&cut, QIODevice::WriteOnly);
        // Announces four entries but supplies one, as when a file breaks off in the middle of a
        // list.
        s << p.contactZoneMaterials << p.firstMaterials << qint32(4) << p.secondMaterials[0];
    }
    // The length field promises 8 bytes of text and one follows. The size 5 is given because the
    // data contains zero bytes. The broken entry must not appear in the result.
    cut.append("\x00\x00\x00\x08\x00", 5); // half a string
    GvContactPair c;
    GvByteStream rc(cut);
    c.stream_read(&rc);
    QCOMPARE(c.secondMaterials, QStringList{"clay"});
    QVERIFY(c.contactMaterials.isEmpty());
}

void TstContactPair::damagedCount()
{
    QByteArray bytes;
    {
        GvByteStream s(&bytes, QIODevice::WriteOnly);
        // The count claims 2147483647 entries and a single one follows. Reading has to stop where
        // the data ends, keep "a" and leave the next list empty.
        s << qint32(0x7fffffff) << QString("a");
    }
    GvContactPair q;
    GvByteStream r(bytes);
    q.stream_read(&r);
    QCOMPARE(q.contactZoneMaterials, QStringList{"a"});
    QVERIFY(q.firstMaterials.isEmpty());
}

GV_TEST_CLASS(TstContactPair)

// ---------------------------------------------------------------------------
class TstThread : public QObject
{
    Q_OBJECT
private slots:
    void runsInProgramFolder();
    void bareNameUsesCurrentFolder();
    void programThatCannotStart();
    void outputGoesToConsole();
};

void TstThread::runsInProgramFolder()
{
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).filePath("crisp_sta4");
    QVERIFY(QDir().mkpath(folder));
    const QString script = folder + "/sm1.sh";
    // The script leaves evidence in its working folder: where it ran and its first argument. "$1"
    // is quoted, so "x y" reaches args.txt as one argument only if GvThread did not split it at
    // the blank.
    QVERIFY(writeFile(script, "#!/bin/sh\npwd > where.txt\necho \"$1\" > args.txt\n"));
    // A file newly written is not executable, and without this bit the system would refuse to
    // start it.
    QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner);

    const QString before = QDir::currentPath();
    GvThread t(script, {"x y"});
    t.start();
    // wait takes milliseconds and returns false on timeout, so a program that hangs fails the test
    // instead of blocking it.
    QVERIFY(t.wait(30000));
    // The folder is to be set for the child alone. The current folder belongs to the whole
    // process, and changing it would affect other threads.
    QCOMPARE(QDir::currentPath(), before);
    // Both sides are made canonical because the temporary folder may be reached through a symbolic
    // link, where pwd can print another spelling of the same place. trimmed() removes the line end
    // that pwd writes.
    QCOMPARE(QDir(QString::fromLocal8Bit(readAll(folder + "/where.txt")).trimmed()).canonicalPath(),
             QDir(folder).canonicalPath());
    QCOMPARE(readAll(folder + "/args.txt"), QByteArray("x y\n"));
    QVERIFY(!QFile::exists(before + "/where.txt"));

    // A relative program path is taken from the current folder, as before.
    const QDir start = QDir::current();
    QVERIFY(QDir::setCurrent(dir.path()));
    // Removes the evidence of the first run, so that the file found at the end can only come from
    // the second.
    QFile::remove(folder + "/where.txt");
    GvThread rel("crisp_sta4/sm1.sh");
    rel.start();
    const bool done = rel.wait(30000);
    // Put back before the result is checked, since a failing QVERIFY would otherwise leave later
    // tests in a folder that is about to be deleted.
    QDir::setCurrent(start.path());
    QVERIFY(done);
    QVERIFY(QFile::exists(folder + "/where.txt"));
}

void TstThread::bareNameUsesCurrentFolder()
{
    QTemporaryDir dir;
    const QString out = QDir(dir.path()).filePath("pwd.txt");
    // "sh" has no folder part, so there is no program folder to switch to and the child stays in
    // the current one. The output path is absolute and quoted for the shell.
    GvThread t("sh", {"-c", "pwd > '" + out + "'"});
    t.start();
    QVERIFY(t.wait(30000));
    QCOMPARE(QDir(QString::fromLocal8Bit(readAll(out)).trimmed()).canonicalPath(),
             QDir::current().canonicalPath());
}

// A failed start must end the thread normally: run returns, finished is emitted once and the
// current folder is untouched.
void TstThread::programThatCannotStart()
{
    const QString before = QDir::currentPath();
    GvThread t("/nonexistent/folder/prog");
    // Connected before start(), as the thread may finish before the next statement runs.
    QSignalSpy finished(&t, &QThread::finished);
    t.start();
    QVERIFY(t.wait(30000));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(QDir::currentPath(), before);
}

void TstThread::outputGoesToConsole()
{
    // The child's standard output reaches this process's standard output
    // (here a file put in its place), not a pipe nobody reads.
    QTemporaryDir dir;
    const QString out = QDir(dir.path()).filePath("console.txt");
    QFile console(out);
    QVERIFY(console.open(QIODevice::WriteOnly));
    // Empties the buffer first, so that earlier test output goes to the real console and does not
    // appear in the file.
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    QVERIFY(saved >= 0);
    QVERIFY(::dup2(console.handle(), STDOUT_FILENO) >= 0);
    GvThread t("sh", {"-c", "echo forwarded-line"});
    t.start();
    // The result is kept and checked only after stdout is back in place, so that a failure message
    // is not written into the file.
    const bool done = t.wait(30000);
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    console.close();
    QVERIFY(done);
    // Compares the complete content, so GvThread may not add any text of its own around the
    // child's output.
    QCOMPARE(readAll(out), QByteArray("forwarded-line\n"));
}

GV_TEST_CLASS(TstThread)

#include "tst_global.moc"
