// Bounded variant reading: damaged counts end the read, known types pass.
#include "gvstream.h"
#include "gvtestregistry.h"
#include "gvvariantstream.h"

#include <QColor>
#include <QPixmap>
#include <QtTest>

class TstVariantStream : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void damaged_data();
    void damaged();
};

void TstVariantStream::roundTrip_data()
{
    QTest::addColumn<QVariant>("value");
    QPixmap swatch(4, 4);
    swatch.fill(Qt::red);
    QTest::newRow("int") << QVariant(7);
    QTest::newRow("text") << QVariant(QString("粘土"));
    QTest::newRow("colour") << QVariant(QColor(1, 2, 3));
    QTest::newRow("nested list") << QVariant(QVariantList{1, QVariantList{QString("a"), 2.5}});
    QTest::newRow("string list") << QVariant(QStringList{"x", "y"});
    QTest::newRow("pixmap") << QVariant(swatch);
    QTest::newRow("invalid") << QVariant();
}

void TstVariantStream::roundTrip()
{
    QFETCH(QVariant, value);
    QByteArray bytes;
    {
        GvByteStream w(&bytes, QIODevice::WriteOnly);
        w << value;
    }
    GvByteStream r(bytes);
    QVariant back;
    QVERIFY(GvVariantStream::readVariant(r, back));
    QVERIFY(r.atEnd());
    if (value.typeId() == QMetaType::QPixmap)
        QCOMPARE(back.value<QPixmap>().toImage(), value.value<QPixmap>().toImage());
    else
        QCOMPARE(back, value);
}

void TstVariantStream::damaged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    auto be32 = [](quint32 v) {
        QByteArray b;
        GvByteStream w(&b, QIODevice::WriteOnly);
        w << v;
        return b;
    };
    const QByteArray listHead = be32(QMetaType::QVariantList) + QByteArray(1, '\0');
    QTest::newRow("list count far beyond the data") << listHead + be32(0x7fffffff) + be32(2);
    QTest::newRow("negative list count") << listHead + be32(0xffffffff);
    QTest::newRow("string list count beyond the data")
        << be32(QMetaType::QStringList) + QByteArray(1, '\0') + be32(100000);
    QTest::newRow("unknown type id") << be32(4000) + QByteArray(1, '\0');
    QTest::newRow("cut inside the type id") << QByteArray("\0\0", 2);
    QByteArray deep;
    for (int i = 0; i < 40; ++i)
        deep += listHead + be32(1);
    QTest::newRow("lists nested too deep") << deep + be32(QMetaType::Int) + QByteArray(1, '\0') + be32(1);
}

void TstVariantStream::damaged()
{
    QFETCH(QByteArray, bytes);
    GvByteStream r(bytes);
    QVariant v;
    QVERIFY(!GvVariantStream::readVariant(r, v));
    QVERIFY(r.status() != QDataStream::Ok);
}

GV_TEST_CLASS(TstVariantStream)
#include "tst_variantstream.moc"
