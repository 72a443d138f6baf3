// The help maker: a small Markdown document typeset into a PDF, the
// inputs it refuses, and the two help documents of the program folder.
#include "gvtestregistry.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

int runMaker(const QStringList& args, QString* err = nullptr)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(GV_HELPMAKER), args);
    if (!p.waitForFinished(60000))
        return -1;
    if (err)
        *err = QString::fromLocal8Bit(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Pages of a PDF: its page objects (Qt writes them uncompressed).
int pageCount(const QByteArray& pdf)
{
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page ")
               + pdf.count("/Type /Page/") + pdf.count("/Type /Page>"));
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstHelpDocs : public QObject
{
    Q_OBJECT

private slots:
    void smallDocument();
    void refused_data();
    void refused();
    void programDocuments_data();
    void programDocuments();
};

// One page of A4 with the first heading as its title; the folder of the
// PDF is made.
void TstHelpDocs::smallDocument()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("new/small.pdf"));
    QCOMPARE(runMaker({QStringLiteral(GV_TEST_DATA_DIR "/small.md"), out}), 0);
    const QByteArray pdf = readAll(out);
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    QCOMPARE(pageCount(pdf), 1);
    // A4 in points.
    QVERIFY(pdf.contains("/MediaBox [0 0 595"));
    // The first heading names the document.
    QVERIFY(pdf.contains("/Title"));
}

void TstHelpDocs::refused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no arguments") << QStringList{} << QStringLiteral("usage");
    QTest::newRow("missing document") << QStringList{QStringLiteral("/nonexistent/x.md"), QStringLiteral("x.pdf")}
                                      << QStringLiteral("cannot read");
}

void TstHelpDocs::refused()
{
    QFETCH(QStringList, args);
    QFETCH(QString, reason);
    QString err;
    QCOMPARE(runMaker(args, &err), 1);
    QVERIFY2(err.contains(reason), qPrintable(err));
}

// The documents the help menu opens, several pages each.
void TstHelpDocs::programDocuments_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pages");
    QTest::newRow("user manual") << QStringLiteral("Terravex7_man.pdf") << 4;
    QTest::newRow("cut-off walls") << QStringLiteral("Terravex7.7_SeepProfWall.pdf") << 2;
}

void TstHelpDocs::programDocuments()
{
    QFETCH(QString, name);
    QFETCH(int, pages);
    const QByteArray pdf = readAll(QStringLiteral(GV_HELP_DIR "/") + name);
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY2(pageCount(pdf) >= pages, qPrintable(QString::number(pageCount(pdf))));
}

GV_TEST_CLASS(TstHelpDocs)
#include "tst_helpdocs.moc"
