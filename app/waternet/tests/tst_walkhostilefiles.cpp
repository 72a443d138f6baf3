// The walk-through of the water-network program started on files it
// cannot open: it says why on standard error and ends by itself, non-zero,
// without a box to wait in and without writing its folder.
#include "gvhostilefiles.h"
#include "gvtestregistry.h"

#include <QCoreApplication>
#include <QtTest>

class TstWalkHostileFiles : public QObject
{
    Q_OBJECT
private slots:
    void refusedWithAMessage_data()
    {
        gvtest::addHostileRows(QStringLiteral("不是Terravex_WaterNet的数据文件或文件已损坏,未能打开:"),
                               QStringLiteral("河网文件不存在或不是文件:"));
    }
    void refusedWithAMessage()
    {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        QFile sample(QStringLiteral(GV_SAMPLE_NETWORK));
        QVERIFY2(sample.open(QIODevice::ReadOnly), GV_SAMPLE_NETWORK);
        const QString fault = gvtest::refusedRun(
            QCoreApplication::applicationDirPath() + QStringLiteral("/Terravex_WaterNet"),
            {QStringLiteral("--walk"), QStringLiteral("%1"), QStringLiteral("%2")}, kind, QStringLiteral(".wnet"),
            sample.readAll(), said);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

GV_TEST_CLASS(TstWalkHostileFiles)
#include "tst_walkhostilefiles.moc"
