// The shared material library on disk: listing at start, file names, the
// counter for names taken, search, byte-array files and listed downloads.
#include "gvmatlibrary.h"
#include "gvtestregistry.h"
#include "serverfixture.h"

#include <QtTest>

namespace {

// Drives GvMatLibrary directly on a folder on disk, with no server window or socket. The reset
// before each test removes the folder, so a test either lets the constructor meet an empty place
// or puts files there first and then builds the library to see what it lists. Stores go through
// storeMaterialFile with a fixed time, which makes the resulting names predictable, and loads and
// searches are then checked against those names. The static helpers for text and file format are
// tested without a library object.
QString folder()
{
    return srvtest::libraryFolder();
}

// Passed to storeMaterialFile in place of the clock: it appears in names as 2018-08-26,14-05-09,
// and repeating it is what makes two uploads compete for one name.
QDateTime uploadTime()
{
    return QDateTime(QDate(2018, 8, 26), QTime(14, 5, 9));
}

} // namespace

class TstMatLibrary : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void emptyFolderListsNothing();
    void listingIgnoresCaseAndHidden();
    void nameOfAnUpload();
    void takenNameGetsCounter();
    void searchIsCaseExact();
    void safeText_data();
    void safeText();
    void byteArrayFiles();
    void loadRefusesForeign();
    void filesPutInByHandAreServed();
};

// QtTest calls this before each test function and before each data row. The library folder is gone
// afterwards, so tests that need files before the library is built call mkpath themselves.
void TstMatLibrary::init()
{
    srvtest::resetServerSettings();
}

void TstMatLibrary::emptyFolderListsNothing()
{
    GvMatLibrary lib(folder());
    // init removed the whole root and no line of this test makes the folder, so it is the
    // constructor that has to.
    QVERIFY(QFileInfo(folder()).isDir());
    QVERIFY(lib.names().isEmpty());
    // An empty search text matches all names, so the empty result shows an empty list and not a
    // failed match.
    QVERIFY(lib.findMaterialFiles(QString()).isEmpty());
}

void TstMatLibrary::listingIgnoresCaseAndHidden()
{
    QDir().mkpath(folder());
    // The files stay empty because listing goes by name, not content. The extension counts in any
    // letter case, while the dot file and the .txt are left out. Created as b, A, c, they come
    // back as A, b, c.
    for (const char* name : {"b.mtf", "A.MTF", ".hidden.mtf", "note.txt", "c.Mtf"}) {
        QFile f(folder() + QLatin1Char('/') + QString::fromLatin1(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    GvMatLibrary lib(folder());
    QCOMPARE(lib.names(), (QStringList{"A.MTF", "b.mtf", "c.Mtf"}));
}

void TstMatLibrary::nameOfAnUpload()
{
    GvMatLibrary lib(folder());
    QString name;
    QCOMPARE(lib.storeMaterialFile(QStringLiteral("clay"), QStringLiteral("192.168.1.20"), srvtest::tableBytes(), &name,
                                   uploadTime()),
             GvMatLibrary::Stored::Ok);
    QCOMPARE(name, QStringLiteral("clay@@192.168.1.20@@2018-08-26,14-05-09.mtf"));
    QCOMPARE(lib.names(), QStringList{name});
    QVERIFY(QFileInfo::exists(folder() + QLatin1Char('/') + name));
}

void TstMatLibrary::takenNameGetsCounter()
{
    GvMatLibrary lib(folder());
    QStringList names;
    // Text, address and time are the same in all three rounds, so the second and third names are
    // taken and get _2 and _3 before the extension. Tables of 1, 2 and 3 materials tell the files
    // apart.
    for (int i = 1; i <= 3; ++i) {
        QString name;
        QCOMPARE(lib.storeMaterialFile(QStringLiteral("clay"), QStringLiteral("10.0.0.1"), srvtest::tableBytes(i),
                                       &name, uploadTime()),
                 GvMatLibrary::Stored::Ok);
        names << name;
    }
    QCOMPARE(names, (QStringList{"clay@@10.0.0.1@@2018-08-26,14-05-09.mtf", "clay@@10.0.0.1@@2018-08-26,14-05-09_2.mtf",
                                 "clay@@10.0.0.1@@2018-08-26,14-05-09_3.mtf"}));
    // Each file keeps its own table; the name still splits into six fields.
    for (int i = 0; i < 3; ++i) {
        QByteArray data;
        QVERIFY(lib.loadMaterialFile(names.at(i), data, 1 << 20));
        QCOMPARE(data, srvtest::tableBytes(i + 1));
    }
    // chopped(4) drops ".mtf". The counter sits inside the time field, so it adds no separator:
    // clay, the address and 2018-08-26,14-05-09_3 make three parts here, as this upload text is a
    // single field.
    QCOMPARE(names.at(2).chopped(4).split(QStringLiteral("@@")).size(), 3);
}

void TstMatLibrary::searchIsCaseExact()
{
    GvMatLibrary lib(folder());
    lib.storeMaterialFile(QStringLiteral("clay"), QStringLiteral("192.168.1.20"), srvtest::tableBytes(), nullptr,
                          uploadTime());
    lib.storeMaterialFile(QStringLiteral("sand"), QStringLiteral("192.168.2.7"), srvtest::tableBytes(), nullptr,
                          uploadTime());
    // The final dot matters: 192.168.1. is part of the first name, but not of the one with
    // 192.168.2.7.
    QCOMPARE(lib.findMaterialFiles(QStringLiteral("192.168.1.")).size(), 1);
    QCOMPARE(lib.findMaterialFiles(QStringLiteral("CLAY")), QStringList());
    QCOMPARE(lib.findMaterialFiles(QString()), lib.names());
    // Matches the time field, which both names share.
    QCOMPARE(lib.findMaterialFiles(QStringLiteral("14-05")).size(), 2);
}

void TstMatLibrary::safeText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("safe");
    QTest::newRow("description kept") << "土石坝@@3@@渗流,稳定,@@张三" << "土石坝@@3@@渗流,稳定,@@张三";
    QTest::newRow("nothing ticked") << "堤防@@1@@...@@anyone" << "堤防@@1@@...@@anyone";
    QTest::newRow("separators") << "a/b\\c" << "a_b_c";
    // The leading dot alone is replaced; a dot further on stays.
    QTest::newRow("parent folder") << ".." << "_.";
    QTest::newRow("colon and star") << "d:*" << "d__";
    QTest::newRow("IPv6 address") << "fe80::1%eth0" << "fe80__1%eth0";
    QTest::newRow("names a file cannot hold") << "a?b\"c<d>e|f" << "a_b_c_d_e_f";
    QTest::newRow("controls") << QStringLiteral("a\tb\nc\x7f\u0085d") << "a_b_c__d";
    QTest::newRow("full-width punctuation kept") << "粘土（改良），含水率：20％！" << "粘土（改良），含水率：20％！";
    QTest::newRow("other punctuation kept") << "50% sand; [wet] & {dry} = 'mix'" << "50% sand; [wet] & {dry} = 'mix'";
    const QString face = QString::fromUtf16(u"\U0001F600");
    // The lone high surrogate has no partner and becomes an underscore, while the complete pair
    // before it passes unchanged.
    QTest::newRow("a pair kept, half a pair not") << QStringLiteral("a") + face + QChar(0xD800) + QStringLiteral("b")
                                                  << QStringLiteral("a") + face + QStringLiteral("_b");
    QTest::newRow("cut at 120 bytes") << QString(130, QLatin1Char('x')) << QString(120, QLatin1Char('x'));
    // The character takes 3 bytes in UTF-8, so 40 of them fill the 120 bytes exactly and a 41st
    // would need 123.
    QTest::newRow("cut between characters") << QString(41, QChar(0x957F)) << QString(40, QChar(0x957F));
    // The pair needs 4 bytes: 118 + 4 = 122 is over the limit, so it is dropped whole and the
    // result ends at 118 bytes.
    QTest::newRow("cut before a pair") << QString(118, QLatin1Char('x')) + face
                                       << QString(118, QLatin1Char('x'));
    // The text of an upload is as long as the frame allows: only its head
    // is looked at (it took seconds, character by character, before).
    QTest::newRow("a long text is cut at once") << QString(1 << 22, QChar(0x957F)) << QString(40, QChar(0x957F));
}

void TstMatLibrary::safeText()
{
    QFETCH(QString, text);
    QFETCH(QString, safe);
    QCOMPARE(GvMatLibrary::safeText(text), safe);
}

void TstMatLibrary::byteArrayFiles()
{
    QDir().mkpath(folder());
    const QString path = folder() + QStringLiteral("/x.mtf");
    QVERIFY(GvMatLibrary::byteArray_save(path, QByteArray()));
    // Filled beforehand, so that an empty result proves the call replaced the old content.
    QByteArray data("old");
    QVERIFY(GvMatLibrary::byteArray_open(path, data, 100));
    QVERIFY(data.isEmpty());

    QVERIFY(GvMatLibrary::byteArray_save(path, QByteArray("abc")));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The format is a 4-byte big-endian length followed by the bytes. The size 7 is given because
    // the literal holds zero bytes that would otherwise end it.
    QCOMPARE(f.readAll(), QByteArray("\0\0\0\3abc", 7));
    f.close();
    QVERIFY(GvMatLibrary::byteArray_open(path, data, 100));
    QCOMPARE(data, QByteArray("abc"));

    // A file above the cap, a missing one and a cut one leave `data` alone.
    QVERIFY(!GvMatLibrary::byteArray_open(path, data, 2));
    QVERIFY(!GvMatLibrary::byteArray_open(folder() + QStringLiteral("/none.mtf"), data, 100));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The length says 9 but 3 bytes follow. The literal is split because a, b and c are hex digits
    // and would be read as part of the \x09 escape.
    f.write(QByteArray("\0\0\0\x09" "abc", 7));
    f.close();
    QVERIFY(!GvMatLibrary::byteArray_open(path, data, 100));
    QCOMPARE(data, QByteArray("abc"));
}

void TstMatLibrary::loadRefusesForeign()
{
    QDir().mkpath(folder());
    // One letter is no material table, yet loading it succeeds below: loadMaterialFile does not
    // judge the content, which serveDownload checks separately.
    QVERIFY(GvMatLibrary::byteArray_save(folder() + QStringLiteral("/listed.mtf"), QByteArray("t")));
    QVERIFY(GvMatLibrary::byteArray_save(folder() + QStringLiteral("/listed"), QByteArray("t")));
    QDir().mkpath(folder() + QStringLiteral("/../other"));
    QVERIFY(GvMatLibrary::byteArray_save(folder() + QStringLiteral("/../other/x.mtf"), QByteArray("t")));
    GvMatLibrary lib(folder());
    QByteArray data;
    QVERIFY(lib.loadMaterialFile(QStringLiteral("listed.mtf"), data, 100));
    // This path leads to the listed file itself, but a name that carries a path is refused even
    // so.
    QVERIFY(!lib.loadMaterialFile(QStringLiteral("../matrials/listed.mtf"), data, 100));
    QVERIFY(!lib.loadMaterialFile(QStringLiteral("../other/x.mtf"), data, 100));
    // The file exists, so it is the lacking extension that refuses it.
    QVERIFY(!lib.loadMaterialFile(QStringLiteral("listed"), data, 100));
    QVERIFY(!lib.loadMaterialFile(QStringLiteral("none.mtf"), data, 100));
}

// A file put into the folder by hand while the server runs is found by the
// next search, and read by its name without one; the uploads listed before
// keep their place.
void TstMatLibrary::filesPutInByHandAreServed()
{
    QDir().mkpath(folder());
    QVERIFY(GvMatLibrary::byteArray_save(folder() + QStringLiteral("/listed.mtf"), QByteArray("t")));
    GvMatLibrary lib(folder());
    QString uploaded;
    QCOMPARE(lib.storeMaterialFile(QStringLiteral("clay"), QStringLiteral("10.0.0.1"), srvtest::tableBytes(),
                                   &uploaded, uploadTime()),
             GvMatLibrary::Stored::Ok);

    QVERIFY(GvMatLibrary::byteArray_save(folder() + QStringLiteral("/later.mtf"), QByteArray("u")));
    QByteArray data;
    QVERIFY(lib.loadMaterialFile(QStringLiteral("later.mtf"), data, 100));
    QCOMPARE(data, QByteArray("u"));

    QVERIFY(GvMatLibrary::byteArray_save(folder() + QStringLiteral("/ALSO.MTF"), QByteArray("v")));
    QCOMPARE(lib.findMaterialFiles(QStringLiteral("ALSO")), QStringList{QStringLiteral("ALSO.MTF")});
    // New names are added at the end in the order they were found; sorting again would have moved
    // ALSO.MTF to the front.
    QCOMPARE(lib.names(), (QStringList{QStringLiteral("listed.mtf"), uploaded, QStringLiteral("later.mtf"),
                                       QStringLiteral("ALSO.MTF")}));
}

GV_TEST_CLASS(TstMatLibrary)
#include "tst_matlibrary.moc"
