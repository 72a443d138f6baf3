// The walk-through program started on model files it cannot open: it says
// why on standard error and ends by itself, non-zero, without a box to
// wait in and without making its output folder.
#include "gvhostilefiles.h"
#include "gvtestregistry.h"

#include <QCoreApplication>
#include <QtTest>

class TstTourHostileFiles : public QObject
{
    Q_OBJECT
private slots:
    void refusedWithAMessage_data()
    {
        gvtest::addHostileRows(QStringLiteral("不是Terravex的数据文件或文件已损坏,未能打开:"),
                               QStringLiteral("模型文件不存在或不是文件:"));
    }
    void refusedWithAMessage()
    {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        QFile sample(QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../examples/earth_dam.gv8")));
        QVERIFY2(sample.open(QIODevice::ReadOnly), qPrintable(sample.fileName()));
        const QString fault = gvtest::refusedRun(QCoreApplication::applicationDirPath() + QStringLiteral("/Terravex_Tour"),
                                                 {QStringLiteral("%1"), QStringLiteral("%2")}, kind,
                                                 QStringLiteral(".gv8"), sample.readAll(), said);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

GV_TEST_CLASS(TstTourHostileFiles)
#include "tst_tourhostilefiles.moc"
