// The walk-through of the water-network program started on files it
// cannot open: it says why on standard error and ends by itself, non-zero,
// without a box to wait in and without writing its folder.
#include "gvhostilefiles.h"
#include "gvtestregistry.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

class TstWalkHostileFiles : public QObject
{
    Q_OBJECT
private slots:
    void refusedWithAMessage_data();
    void refusedWithAMessage();
};

void TstWalkHostileFiles::refusedWithAMessage_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    const QString damaged = QStringLiteral("文件损坏或不完整,未能打开:");
    const QString foreign = QStringLiteral("不是Terravex_WaterNet的数据文件或文件已损坏,未能打开:");
    const QString absent = QStringLiteral("河网文件不存在或不是文件:");
    const QString said[] = {damaged, damaged, foreign, foreign, foreign, absent, absent,
                            gvtest::permissionsHold() ? QStringLiteral("无法读取文件:") : damaged};
    const QStringList kinds = gvtest::hostileKinds();
    for (int i = 0; i < kinds.size(); ++i)
        QTest::newRow(qPrintable(kinds.at(i))) << kinds.at(i) << said[i];
}

void TstWalkHostileFiles::refusedWithAMessage()
{
    QFETCH(QString, kind);
    QFETCH(QString, said);
    QFile sample(QStringLiteral(GV_SAMPLE_NETWORK));
    QVERIFY2(sample.open(QIODevice::ReadOnly), GV_SAMPLE_NETWORK);
    QTemporaryDir dir;
    const QString path = gvtest::makeHostileFile(kind, dir.path(), QStringLiteral(".wnet"), sample.readAll());
    QVERIFY(!path.isEmpty());
    const qint64 size = QFileInfo(path).size();
    const QString folder = dir.filePath(QStringLiteral("walk"));

    const gvtest::ProgramRun run = gvtest::runProgram(
        QCoreApplication::applicationDirPath() + QStringLiteral("/Terravex_WaterNet"),
        {QStringLiteral("--walk"), path, folder}, 120000);
    QVERIFY2(run.ended, "the walk did not end by itself");
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(said + path), qPrintable(run.err));
    QVERIFY(!QFileInfo::exists(folder));
    QCOMPARE(QFileInfo(path).size(), size);
}

GV_TEST_CLASS(TstWalkHostileFiles)
#include "tst_walkhostilefiles.moc"
