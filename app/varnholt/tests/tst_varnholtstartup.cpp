// The program's start-up steps: identity, the settings file made from the
// installed template before anything reads it, the analysis switches, the
// document suffix, and the command-line argument cleaned of blanks.
#include "dialogstsolver.h"
#include "gvcad2d.h"
#include "gvglobal.h"
#include "gvprogramwindowtest.h"
#include "gvtestregistry.h"
#include "options.h"
#include "varnholtstartup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using gvwindowtest::StartupScope;

// True only if the file opened and every byte was accepted. Opening for writing empties an
// existing file, so old contents are replaced and not added to.
bool write(const QString& path, const QByteArray& bytes)
{
    // QFile does not create missing folders, so they are made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class TstVarnholtStartup : public QObject
{
    Q_OBJECT
private slots:
    void start();
    void noTemplate();
    void cleanArgument_data();
    void cleanArgument();
};

void TstVarnholtStartup::start()
{
    // Declared first and therefore destroyed last, after the dialogs and the temporary folder.
    StartupScope scope;
    // The switches start as the opposite of what start() must leave, so a step that did nothing
    // would fail the checks below.
    options::enable_slope = true;
    options::enable_stress = true;
    options::enable_seep = false;
    QTemporaryDir install;
    const QString bin = install.path() + QStringLiteral("/bin");
    // The template lies in a folder beside the program file and is named after the name and
    // version together.
    QVERIFY(write(bin + QStringLiteral("/terravex_Template/Varnholt1.22.ini"),
                  QByteArrayLiteral("[stable0]\nah=0.25\nc=12\nf=0.4\nchecked=false\n")));
    // Set by hand because the path of the settings file is asked for before start() has stored the
    // identity.
    GvGlobal::AppName = QStringLiteral("Varnholt");
    GvGlobal::AppVersion = QStringLiteral("1.22");
    // An existing settings file is kept, so a leftover one would hide the template's values.
    QFile::remove(GvGlobal::iniFileName());

    // No such program file exists here. Only its path is used, from which the folder is cut.
    VarnholtStartup::start(bin + QStringLiteral("/Varnholt"));

    QCOMPARE(GvGlobal::AppName, QStringLiteral("Varnholt"));
    QCOMPARE(GvGlobal::AppVersion, QStringLiteral("1.22"));
    QCOMPARE(GvGlobal::AppFeatures, QStringLiteral("水工建筑物整体稳定分析"));
    QCOMPARE(GvGlobal::AppPath, QDir::toNativeSeparators(QFileInfo(bin).absoluteFilePath()));
    // Name and version joined without a blank: "Varnholt" and "1.22".
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Varnholt1.22"));
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.22"));
    QVERIFY(options::enable_seep);
    QVERIFY(!options::enable_slope);
    QVERIFY(!options::enable_stress);
    QCOMPARE(QString::fromLatin1(GvCAD2d::fileSufix), QStringLiteral(".vhdoc"));

    // The settings file is the template, so the first reader sees its values.
    QVERIFY(QFileInfo::exists(GvGlobal::iniFileName()));
    // Built after start() so that it reads the new file: ah goes to the first field, c to the
    // second and f to the third.
    DialogSTSolver dialog(nullptr);
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit"))->text(), QStringLiteral("0.25"));
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit_2"))->text(), QStringLiteral("12"));
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit_3"))->text(), QStringLiteral("0.4"));

    // A second start keeps the settings the user changed.
    QVERIFY(write(GvGlobal::iniFileName(), QByteArrayLiteral("[stable0]\nah=0.05\n")));
    VarnholtStartup::start(bin + QStringLiteral("/Varnholt"));
    // 0.05 here shows that the file was left alone, while 0.25 would mean that the template had
    // been copied over it.
    DialogSTSolver again(nullptr);
    QCOMPARE(again.findChild<QLineEdit*>(QStringLiteral("lineEdit"))->text(), QStringLiteral("0.05"));
    // Leaves no settings file behind for the tests that follow.
    QFile::remove(GvGlobal::iniFileName());
}

void TstVarnholtStartup::noTemplate()
{
    // An installation without a template starts with no settings file and
    // the dialog's own initial values.
    StartupScope scope;
    QTemporaryDir install;
    GvGlobal::AppName = QStringLiteral("Varnholt");
    GvGlobal::AppVersion = QStringLiteral("1.22");
    QFile::remove(GvGlobal::iniFileName());
    VarnholtStartup::start(install.path() + QStringLiteral("/Varnholt"));
    // Checked before the dialog exists, so the answer depends on the start-up steps alone.
    QVERIFY(!QFileInfo::exists(GvGlobal::iniFileName()));
    DialogSTSolver dialog(nullptr);
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit"))->text(), QStringLiteral("0.0"));
}

void TstVarnholtStartup::cleanArgument_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("cleaned");
    // Plain literals fit the QString columns, since Qt Test turns a const char* in a data row into
    // a QString.
    QTest::newRow("clean path") << "/data/sluice.vhdoc" << "/data/sluice.vhdoc";
    QTest::newRow("blank before a slash") << "/data /sluice.vhdoc" << "/data/sluice.vhdoc";
    QTest::newRow("three blanks before a slash") << "/data   /sluice.vhdoc" << "/data/sluice.vhdoc";
    // The first pass leaves one blank before the second backslash, the second pass removes it and
    // the third finds nothing.
    QTest::newRow("blanks before backslashes") << "d: \\work  \\sluice.vhdoc" << "d:\\work\\sluice.vhdoc";
    // Both blanks are followed by a letter and not by a separator, so no pass matches them.
    QTest::newRow("blank inside a name kept") << "/my data/a b.vhdoc" << "/my data/a b.vhdoc";
}

void TstVarnholtStartup::cleanArgument()
{
    QFETCH(QString, argument);
    QFETCH(QString, cleaned);
    QCOMPARE(VarnholtStartup::cleanArgument(argument), cleaned);
}

GV_TEST_CLASS(TstVarnholtStartup)
#include "tst_varnholtstartup.moc"
