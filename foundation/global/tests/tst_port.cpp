// Host folders, GBK text and the data-stream set-up.
#include "gvglobal.h"
#include "gvhostpaths.h"
#include "gvstream.h"
#include "gvtestregistry.h"
#include "gvtextcodec.h"

#include <QBuffer>
#include <QDir>
#include <QtTest>

// Checks the shared porting helpers against fixed expected values. The host path cases run as a
// table, with each row naming a root that is resolved only when the row runs. The environment test
// changes process-wide variables and GvGlobal::AppPath, so it puts earlier values back as it goes.
// The stream tests write into a byte array and read it back through a second stream.
class TstPort : public QObject
{
    Q_OBJECT
private slots:
    void toHost_data();
    void toHost();
    void rootsFollowEnvironment();
    void gbkRoundTrip();
    void streamLayout();
    void readCountBounded();
};

void TstPort::toHost_data()
{
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<QString>("root");   // "data", "temp" or "" for none
    QTest::addColumn<QString>("rest");
    QTest::newRow("settings file") << "c:\\programData\\Terravex\\Terravex7.7.ini" << "data" << "/Terravex7.7.ini";
    QTest::newRow("upper-case drive") << "C:\\ProgramData\\Terravex\\a.ini" << "data" << "/a.ini";
    QTest::newRow("scratch file") << "c:\\temp\\tree.tree" << "temp" << "/tree.tree";
    // Nothing follows the root, so the result is tempRoot() itself, with no slash added.
    QTest::newRow("scratch root alone") << "c:\\temp" << "temp" << "";
    QTest::newRow("mixed separators") << "c:\\temp\\Terravex/seep/x.emf" << "temp" << "/Terravex/seep/x.emf";
    // A root matches whole folder names: "temporary" merely begins with "temp", so the drive stays
    // and only the separators change.
    QTest::newRow("prefix is not a root") << "c:\\temporary\\x" << "" << "c:/temporary/x";
    QTest::newRow("relative path") << "a\\b.txt" << "" << "a/b.txt";
}

void TstPort::toHost()
{
    QFETCH(QString, fixed);
    QFETCH(QString, root);
    QFETCH(QString, rest);
    QString expected = root == "data" ? GvHostPaths::dataRoot() + rest
                     : root == "temp" ? GvHostPaths::tempRoot() + rest
                                      : rest;
    // The rows use forward slashes; converting them lets the same table hold where the host
    // separator is a backslash.
    QCOMPARE(GvHostPaths::toHost(fixed), QDir::toNativeSeparators(expected));
}

void TstPort::rootsFollowEnvironment()
{
    const QByteArray old = qgetenv("TERRAVEX_TEMP_DIR");
    qputenv("TERRAVEX_TEMP_DIR", "/tmp/gv-x/");
    // The trailing slash is dropped, so a rest such as "/tree.tree" joins without doubling it.
    QCOMPARE(GvHostPaths::tempRoot(), QString("/tmp/gv-x"));
    qputenv("TERRAVEX_TEMP_DIR", old);
    QVERIFY(GvHostPaths::dataRoot() != GvHostPaths::tempRoot());

    // The server's data folder lies under the settings root unless named.
    const QByteArray oldSafe = qgetenv("TERRAVEX_SAFE_DIR");
    qunsetenv("TERRAVEX_SAFE_DIR");
    QCOMPARE(GvHostPaths::safeRoot(), GvHostPaths::dataRoot() + QStringLiteral("/safe"));
    qputenv("TERRAVEX_SAFE_DIR", "/tmp/gv-safe/");
    QCOMPARE(GvHostPaths::safeRoot(), QString("/tmp/gv-safe"));
    // qgetenv gives an empty array for an unset variable, so an empty old value is restored by
    // unsetting.
    if (oldSafe.isEmpty())
        qunsetenv("TERRAVEX_SAFE_DIR");
    else
        qputenv("TERRAVEX_SAFE_DIR", oldSafe);

    // The program folder: named, else the program's own, else the folder
    // of the running file; the child programs find it on their PATH.
    const QByteArray oldProgram = qgetenv("TERRAVEX_PROGRAM_DIR");
    const QString oldAppPath = GvGlobal::AppPath;
    qputenv("TERRAVEX_PROGRAM_DIR", "/tmp/gv-bin/");
    QCOMPARE(GvHostPaths::programRoot(), QString("/tmp/gv-bin"));
    // The folder goes at the end of PATH, so entries already there are searched first.
    QVERIFY(GvHostPaths::programEnvironment().value("PATH").endsWith(QDir::listSeparator() + QString("/tmp/gv-bin")));
    qunsetenv("TERRAVEX_PROGRAM_DIR");
    GvGlobal::AppPath = "/opt/tv";
    QCOMPARE(GvHostPaths::programRoot(), QString("/opt/tv"));
    // With the variable unset and AppPath empty, only the running file's folder is left.
    GvGlobal::AppPath.clear();
    QCOMPARE(GvHostPaths::programRoot(), QCoreApplication::applicationDirPath());
    GvGlobal::AppPath = oldAppPath;
    if (!oldProgram.isEmpty())
        qputenv("TERRAVEX_PROGRAM_DIR", oldProgram);
}

void TstPort::gbkRoundTrip()
{
    const QString text = QString::fromUtf8("颜色 RGB");
    const QByteArray bytes = GvTextCodec::toGbk(text);
    // The two Chinese characters take two bytes each and the four ASCII ones a byte each, eight in
    // all.
    QCOMPARE(bytes, QByteArray("\xd1\xd5\xc9\xab RGB"));
    QCOMPARE(GvTextCodec::fromGbk(bytes), text);
    // The cast selects the pointer overload; a null pointer gives an empty string.
    QCOMPARE(GvTextCodec::fromGbk(static_cast<const char*>(nullptr)), QString());
}

void TstPort::streamLayout()
{
    QByteArray bytes;
    {
        GvByteStream s(&bytes, QIODevice::WriteOnly);
        s << 1.5 << qint32(7);
    }
    // 1.5 as a big-endian IEEE double, then the integer.
    QCOMPARE(bytes.toHex(), QByteArray("3ff800000000000000000007"));
    GvByteStream r(bytes);
    QCOMPARE(r.version(), int(QDataStream::Qt_4_8));
    double d = 0;
    qint32 i = 0;
    r >> d >> i;
    QCOMPARE(d, 1.5);
    QCOMPARE(i, 7);
}

void TstPort::readCountBounded()
{
    QByteArray bytes;
    {
        GvByteStream s(&bytes, QIODevice::WriteOnly);
        // At four bytes an item, a count of 1000000 needs 4000000 bytes, but only four follow.
        s << qint32(1000000) << qint32(1);
    }
    GvByteStream r(bytes);
    // Starting from -1 shows that a refused count is set to 0, not left untouched.
    qint32 n = -1;
    QVERIFY(!GvStream::readCount(r, n, 4));
    QCOMPARE(n, 0);
    QCOMPARE(r.status(), QDataStream::ReadCorruptData);

    QByteArray neg;
    {
        GvByteStream s(&neg, QIODevice::WriteOnly);
        s << qint32(-3);
    }
    GvByteStream r2(neg);
    QVERIFY(!GvStream::readCount(r2, n));

    QByteArray good;
    {
        GvByteStream s(&good, QIODevice::WriteOnly);
        // Two items of four bytes need exactly the eight bytes left, so a count that just fits is
        // accepted.
        s << qint32(2) << qint32(5) << qint32(6);
    }
    GvByteStream r3(good);
    QVERIFY(GvStream::readCount(r3, n, 4));
    QCOMPARE(n, 2);
}

GV_TEST_CLASS(TstPort)
#include "tst_port.moc"
