// Bounded variant reading: damaged counts end the read, known types pass.
#include "gvstream.h"
#include "gvtestregistry.h"
#include "gvvariantstream.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// An int inside `levels` lists, one in the other.
QVariant nested(int levels)
{
    QVariant v(1);
    for (int i = 0; i < levels; ++i)
        v = QVariantList{v};
    return v;
}

QByteArray bytesOf(const QVariant& v)
{
    QByteArray bytes;
    GvByteStream w(&bytes, QIODevice::WriteOnly);
    w << v;
    return bytes;
}

// An icon in Qt's form whose one entry has no image of its own but names a
// file, which Qt's reader would load.
QByteArray iconNaming(const QString& file)
{
    QByteArray bytes;
    GvByteStream w(&bytes, QIODevice::WriteOnly);
    w << quint32(69) << qint8(0);   // icon in Qt 4 streams, not null
    w << QString("QPixmapIconEngine") << qint32(1);
    w << qint32(0);                 // no image
    w << file << QSize(16, 16) << quint32(0) << quint32(0);
    return bytes;
}

} // namespace

class TstVariantStream : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void damaged_data();
    void damaged();
    void iconsOnlyAsDecoration();
    void iconNamingAFileRefused();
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
    QTest::newRow("lists nested to the limit") << nested(GvVariantStream::maxDepth);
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
    QTest::newRow("lists nested one beyond the limit") << bytesOf(nested(GvVariantStream::maxDepth + 1));
    QPixmap swatch(4, 4);
    swatch.fill(Qt::blue);
    QTest::newRow("icon") << bytesOf(QIcon(swatch));
}

void TstVariantStream::damaged()
{
    QFETCH(QByteArray, bytes);
    GvByteStream r(bytes);
    QVariant v;
    QVERIFY(!GvVariantStream::readVariant(r, v));
    QVERIFY(r.status() != QDataStream::Ok);
}

void TstVariantStream::iconsOnlyAsDecoration()
{
    // Cells keep icons with their images in the data: those come back, and
    // write the same bytes again.
    QPixmap swatch(36, 12);
    swatch.fill(QColor(200, 100, 50));
    QIcon icon;
    icon.addPixmap(swatch);
    icon.addPixmap(swatch.scaled(12, 12), QIcon::Disabled, QIcon::On);
    const QByteArray bytes = bytesOf(icon);
    GvByteStream r(bytes);
    QVariant back;
    QVERIFY(GvVariantStream::readDecoration(r, back));
    QVERIFY(r.atEnd());
    QCOMPARE(back.typeId(), int(QMetaType::QIcon));
    QCOMPARE(back.value<QIcon>().pixmap(36, 12).toImage().pixelColor(3, 3), QColor(200, 100, 50));
    QCOMPARE(bytesOf(back), bytes);

    // A null icon, and other values, read as decorations too.
    GvByteStream r1(bytesOf(QIcon()));
    QVERIFY(GvVariantStream::readDecoration(r1, back));
    QVERIFY(r1.atEnd());
    QCOMPARE(back.typeId(), int(QMetaType::QIcon));
    QVERIFY(back.value<QIcon>().isNull());
    GvByteStream r2(bytesOf(swatch));
    QVERIFY(GvVariantStream::readDecoration(r2, back));
    QCOMPARE(back.typeId(), int(QMetaType::QPixmap));
}

void TstVariantStream::iconNamingAFileRefused()
{
    // Neither reader opens a file an icon names: not a picture, and not a
    // named pipe, which would block the read for good.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString picture = dir.filePath("red.png");
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(picture));
    QStringList files{picture};
#ifdef Q_OS_UNIX
    const QString pipe = dir.filePath("pipe.png");
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    files << pipe;
#endif
    for (const QString& file : std::as_const(files)) {
        const QByteArray bytes = iconNaming(file);
        QVariant v;
        GvByteStream r(bytes);
        QVERIFY2(!GvVariantStream::readVariant(r, v), qPrintable(file));
        GvByteStream r2(bytes);
        QVERIFY2(!GvVariantStream::readDecoration(r2, v), qPrintable(file));
        QVERIFY(r2.status() != QDataStream::Ok);
    }
    // Another icon engine (a theme icon) is refused as well.
    QByteArray theme;
    {
        GvByteStream w(&theme, QIODevice::WriteOnly);
        w << quint32(69) << qint8(0) << QString("QIconLoaderEngine") << QString("document-open");
    }
    QVariant v;
    GvByteStream r(theme);
    QVERIFY(!GvVariantStream::readDecoration(r, v));
}

GV_TEST_CLASS(TstVariantStream)
#include "tst_variantstream.moc"
