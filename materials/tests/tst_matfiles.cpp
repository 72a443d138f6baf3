// Streams and files of the material table: the plain stream file spelled
// byte by byte, round trips, the shift part of the model file, the earlier
// release's text list, and damaged input.
#include "gvmaterials.h"
#include "gvstream.h"
#include "gvtestregistry.h"
#include "gvtextcodec.h"
#include "gvtreeitem.h"
#include "tst_matfixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPixmap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

using mattest::AppNameScope;
using mattest::Document;

namespace {

// ---- expected bytes, spelled from the stream format ----------------------
// Qt 4.8 data stream, big-endian. A variant is: quint32 type id in Qt 4
// numbering (1 bool, 2 int, 6 double, 10 string, 65 pixmap, 67 colour;
// 0 invalid, followed by a null string), qint8 null flag, value.

QByteArray be16(quint16 v)
{
    QByteArray b(2, '\0');
    qToBigEndian(v, b.data());
    return b;
}

QByteArray be32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

QByteArray byte(int v)
{
    return QByteArray(1, char(v));
}

QByteArray str(const QString& s)
{
    if (s.isNull())
        return be32(0xffffffffu);
    QByteArray b = be32(quint32(s.size() * 2));
    for (QChar c : s)
        b += byte(c.unicode() >> 8) + byte(c.unicode() & 0xff);
    return b;
}

QByteArray vInt(qint32 v) { return be32(2) + byte(0) + be32(quint32(v)); }
QByteArray vStr(const QString& s) { return be32(10) + byte(0) + str(s); }
QByteArray vInvalid() { return be32(0) + byte(1) + be32(0xffffffffu); }

QByteArray vDouble(double d)
{
    quint64 bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    QByteArray b(8, '\0');
    qToBigEndian(bits, b.data());
    return be32(6) + byte(0) + b;
}

// Colour: colour model 1 (RGB), then alpha, red, green, blue scaled to 16 bits,
// then a pad word.
QByteArray vColour(const QColor& c)
{
    return be32(67) + byte(0) + byte(1) + be16(quint16(c.alpha() * 257)) + be16(quint16(c.red() * 257))
         + be16(quint16(c.green() * 257)) + be16(quint16(c.blue() * 257)) + be16(0);
}

// Pixmap: a not-null marker, then the picture as PNG. The PNG bytes are the
// image writer's, of the 36 x 12 swatch a colour cell shows.
QByteArray vSwatch(const QColor& c)
{
    QPixmap pm(36, 12);
    pm.fill(c);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.write(pm.toImage());
    return be32(65) + byte(0) + be32(1) + png;
}

// One item record: kind, value, choice data, decoration, display, extra
// datum, editable, checkable, checked, child rows.
QByteArray record(int kind, const QByteArray& value, const QByteArray& decoration, const QByteArray& display,
                  bool editable, int rows)
{
    return be32(quint32(kind)) + value + vInt(0) + decoration + display + vInvalid() + byte(editable) + byte(0)
         + byte(0) + be32(quint32(rows));
}

QByteArray plainCell(const QString& text, int rows = 0)
{
    return record(-1, vStr(text), vInvalid(), vStr(text), false, rows);
}

// Parameter row of three cells: caption, value (kind 4), empty note.
QByteArray paramRow(const QString& caption, const QByteArray& value)
{
    return be32(3) + plainCell(caption) + record(4, value, vInvalid(), value, true, 0)
         + record(5, vStr(""), vInvalid(), vStr(""), false, 0);
}

// Drops every message while alive (damaged streams make Qt warn).
struct QuietMessages
{
    QtMessageHandler old = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    ~QuietMessages() { qInstallMessageHandler(old); }
};

// Also silences the image decoder, which reports damaged pictures on the
// standard error stream directly.
struct QuietStderr
{
#ifdef Q_OS_UNIX
    int saved = ::dup(2);
    QuietStderr()
    {
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, 2);
            ::close(null);
        }
    }
    ~QuietStderr()
    {
        if (saved >= 0) {
            ::dup2(saved, 2);
            ::close(saved);
        }
    }
#endif
};

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A small table of every type, some values changed from their defaults.
void fillSample(GvMaterials& mats)
{
    QVERIFY(mats.AddMat(0, QStringLiteral("粘土")));
    QVERIFY(mats.AddMat(1, QStringLiteral("rockfill")));
    QVERIFY(mats.AddMat(3, QStringLiteral("pile")));
    QVERIFY(mats.AddMat(4, QStringLiteral("joint")));
    mats.at(0)->setSlope(19, 9, 10, 28, 12, 25, 30, 0);
    mats.at(0)->SetValue(QStringLiteral("是新筑土层"), true);
    mats.at(1)->setSeepkxkykzmu(1e-3, 5e-4, 0, 0.2);
    mats.at(2)->SetValue(QStringLiteral("截面高度h(m)"), 0.8);
}

// Every query a later subsystem makes, on whatever the table holds; none
// may fail.
void exercise(GvMaterials& mats)
{
    GvTreeModel seep(QStringLiteral("s")), stress(QStringLiteral("t"));
    GvTreeModel* oldSeep = mats.matShiftTable_seep;
    GvTreeModel* oldStress = mats.matShiftTable_stress;
    mats.matShiftTable_seep = &seep;
    mats.matShiftTable_stress = &stress;
    const int n = qMin(mats.count(), 50);
    for (int id = -1; id <= n; ++id) {
        GvMaterial* m = mats.at(id);
        m->GetMatType();
        m->GetMatColorString();
        m->getSlopeMat();
        m->getElastic_crisp(1, 1e-8, 1);
        m->getEb_crisp(1, 1e-8, 1);
        m->getEu_crisp(1, 1e-8, 1);
        m->getContact_crisp();
        m->slopeMatTable_data();
        m->seepMatTable_data();
        QStringList lines;
        m->dump_seep(lines);
        m->dump_slope(lines);
        m->getBeamI();
        m->getG();
    }
    mats.getSeepMaxK();
    mats.getSeepMinK();
    mats.getListOfNonSeepMatId();
    mats.getMaxBeamMatId();
    mats.makeSlopeMatTable();
    mats.makeSeepMatTable();
    QList<QVariant> list;
    mats.GetNameColor_1d(&list);
    mats.GetNameColor_2d(&list);
    if (mats.count() <= 50) {
        mats.matChanged();
        for (int id = 0; id < mats.count(); ++id) {
            const int shifted = mats.matId_atSeepStep(3, id);
            QVERIFY(shifted >= -1 && shifted < mats.count());
            double kx, ky, kz, mu;
            mats.getSeepkxkykzmu(3, id, kx, ky, kz, mu);
        }
    }
    mats.matShiftTable_seep = oldSeep;
    mats.matShiftTable_stress = oldStress;
}

} // namespace

class TstMatFiles : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void plainFileSpelledOut();
    void plainFileRoundTrip();
    void materialFileRoundTrip();
    void fromBytes();
    void saveFailureReported();

    void shiftPartRoundTrip();
    void shiftPartEmptyTableInitialised();
    void shiftPartBadMatrixRebuilt_data();
    void shiftPartBadMatrixRebuilt();
    void shiftPartTruncated();

    void release70List();
    void release70Sections_data();
    void release70Sections();
    void release70Unreadable();

    void damagedMaterialFiles();
    void foreignTableShapes();
    void damagedTableStreams();
    void damagedShiftParts();

private:
    std::unique_ptr<AppNameScope> app;
    std::unique_ptr<QTemporaryDir> dir;
};

void TstMatFiles::init()
{
    app = std::make_unique<AppNameScope>(ProductTerravex);
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void TstMatFiles::cleanup()
{
    dir.reset();
    app.reset();
}

void TstMatFiles::plainFileSpelledOut()
{
    GvMaterials mats;
    QVERIFY(mats.AddMat(4, QStringLiteral("joint")));
    const QString path = dir->filePath(QStringLiteral("one.mat"));
    QVERIFY(mats.saveas(path));

    // Model name and second name, 3 columns, 1 row, the header labels.
    QByteArray expected = str("") + str("") + be32(3) + be32(1) + be32(3) + str("参数") + str("材料名称/值")
                        + str("注");
    // The row: three cells. The type word holds one group of seven rows.
    expected += be32(3) + plainCell("薄层接触面", 1);
    expected += be32(1) + plainCell("应力变形计算", 7);
    expected += paramRow("C(KPa)", vInt(0));
    expected += paramRow("摩擦角(度)", vInt(30));
    expected += paramRow("切向模量系数K1(KPa)", vInt(200));
    expected += paramRow("切向模量指数n(KPa)", vDouble(0.2));
    expected += paramRow("破坏比Rf(KPa)", vDouble(0.7));
    expected += paramRow("法向模量Kn(KPa)", vDouble(1e7));
    expected += paramRow("法向模量Knres(拉,KPa)", vDouble(1000));
    expected += record(5, vStr("joint"), vInvalid(), vStr("joint"), true, 0);
    expected += record(1, vColour(Qt::green), vSwatch(Qt::green), vStr("RGB=[0,255,0]"), true, 0);
    // The ten extra values of the model, all integer 0.
    for (int i = 0; i < 10; ++i)
        expected += vInt(0);

    const QByteArray written = fileBytes(path);
    QCOMPARE(written.size(), expected.size());
    QCOMPARE(written, expected);
    QCOMPARE(mats.toByteArray(), expected);   // the model file's material block
}

void TstMatFiles::plainFileRoundTrip()
{
    GvMaterials mats;
    fillSample(mats);
    const QString path = dir->filePath(QStringLiteral("plain.mat"));
    QVERIFY(mats.saveas(path));
    const QByteArray bytes = fileBytes(path);
    QCOMPARE(bytes, mats.toByteArray());

    GvMaterials back;
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QDataStream s(&f);
    GvStream::setup(s);
    QVERIFY(back.stream_read(&s));
    QVERIFY(s.atEnd());
    QCOMPARE(back.toByteArray(), bytes);
    QCOMPARE(back.getMatNames(), mats.getMatNames());
    QCOMPARE(back.at(0)->getSlopeMat().upWater.cTotal, 30.0);
    QVERIFY(back.at(0)->getSlopeMat().isNewFill);
    QCOMPARE(back.at(1)->GetMatType(), 1);
    QCOMPARE(back.at(1)->GetValue(QStringLiteral("Kb")), QVariant(QStringLiteral("800")));
    QCOMPARE(back.at(2)->getBeamA(), 0.8);
    QCOMPARE(back.at(3)->getContact_crisp(), mats.at(3)->getContact_crisp());

    // Writing again over the file gives the same bytes.
    QVERIFY(back.saveas(path));
    QCOMPARE(fileBytes(path), bytes);
}

void TstMatFiles::materialFileRoundTrip()
{
    GvMaterials mats;
    fillSample(mats);
    const QString path = dir->filePath(QStringLiteral("table.mtf"));
    QVERIFY(mats.save(path));

    // One byte array: length, then the compressed table stream.
    const QByteArray file = fileBytes(path);
    QCOMPARE(qFromBigEndian<quint32>(file.constData()), quint32(file.size() - 4));
    QCOMPARE(qUncompress(file.mid(4)), mats.toByteArray());

    Document doc;
    doc.add({0}, {"old"});
    doc.mats.matChanged();
    QVERIFY(doc.mats.open(path));
    QCOMPARE(doc.mats.toByteArray(), mats.toByteArray());
    QCOMPARE(doc.mats.count(), 4);
    // The shift tables stay as they were.
    QCOMPARE(doc.seep.columnCount(), 2);
    QCOMPARE(doc.seep.horizontalHeaderItem(1)->text(), QStringLiteral("old"));

    // A missing file changes nothing.
    QVERIFY(!doc.mats.open(dir->filePath(QStringLiteral("none.mtf"))));
    QCOMPARE(doc.mats.count(), 4);
}

void TstMatFiles::fromBytes()
{
    GvMaterials mats;
    fillSample(mats);
    std::unique_ptr<GvMaterials> copy(GvMaterials::fromByteArray1(mats.toByteArray()));
    QVERIFY(copy);
    QCOMPARE(copy->toByteArray(), mats.toByteArray());
    QVERIFY(!copy->matShiftTable_seep);
    QCOMPARE(copy->at(2)->GetMatName(), QStringLiteral("pile"));

    QuietMessages quiet;
    QVERIFY(!GvMaterials::fromByteArray1(QByteArray()));
    QVERIFY(!GvMaterials::fromByteArray1(mats.toByteArray().left(100)));
}

void TstMatFiles::saveFailureReported()
{
    GvMaterials mats;
    fillSample(mats);
    // The target is a folder: nothing can be written there.
    const QString folder = dir->filePath(QStringLiteral("folder"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(!mats.saveas(folder));
    QVERIFY(!mats.save(folder));
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(!mats.saveas(dir->filePath(QStringLiteral("no/such/folder/a.mat"))));
}

void TstMatFiles::shiftPartRoundTrip()
{
    Document doc;
    doc.add({0, 1, 0}, {"A", "B", "C"});
    doc.mats.matChanged();
    doc.seep.childItem(4, 1)->setValue(QStringLiteral("C"));
    doc.stress.childItem(2, 3)->setValue(QStringLiteral("A"));
    doc.mats.matShiftmatrix_update_seep();
    doc.mats.matShiftmatrix_update_stress();

    QByteArray bytes;
    {
        GvByteStream s(&bytes, QIODevice::WriteOnly);
        doc.mats.stream_save(&s);
        doc.mats.stream_save_7dot7(&s);
    }
    // The matrices close the part: 100 vectors of 3 ids each, written as
    // counts and ids.
    QByteArray matrix = be32(100);
    for (int r = 0; r < 100; ++r)
        matrix += be32(3) + be32(r == 4 ? 2 : 0) + be32(1) + be32(2);
    QByteArray stressMatrix = be32(100);
    for (int r = 0; r < 100; ++r)
        stressMatrix += be32(3) + be32(0) + be32(1) + be32(r == 2 ? 0 : 2);
    QVERIFY(bytes.endsWith(matrix + stressMatrix));

    Document back;
    GvByteStream s(bytes);
    QVERIFY(back.mats.stream_read(&s));
    QVERIFY(back.mats.stream_read_7dot7(&s));
    QVERIFY(s.atEnd());
    QCOMPARE(back.seep.rowCount(), 100);
    QCOMPARE(back.mats.matShiftmatrixSeep(), doc.mats.matShiftmatrixSeep());
    QCOMPARE(back.mats.matShiftmatrixStress(), doc.mats.matShiftmatrixStress());
    QCOMPARE(back.mats.matId_atSeepStep(4, 0), 2);
    QCOMPARE(back.mats.matId_atStressStep(2, 2), 0);
    QCOMPARE(back.seep.toByteArray(), doc.seep.toByteArray());
    QCOMPARE(back.stress.toByteArray(), doc.stress.toByteArray());
}

void TstMatFiles::shiftPartEmptyTableInitialised()
{
    Document doc;
    doc.add({0, 0}, {"A", "B"});
    doc.mats.matChanged();
    doc.seep.clear();   // a seepage table never set up
    doc.stress.childItem(5, 1)->setValue(QStringLiteral("B"));
    doc.mats.matShiftmatrix_update_stress();
    QByteArray bytes;
    {
        GvByteStream s(&bytes, QIODevice::WriteOnly);
        doc.mats.stream_save_7dot7(&s);
    }

    Document back;
    back.add({0, 0}, {"A", "B"});
    GvByteStream s(bytes);
    QVERIFY(back.mats.stream_read_7dot7(&s));
    QCOMPARE(back.seep.rowCount(), 100);
    QCOMPARE(back.seep.childItem(50, 2)->getValue(), QVariant(QStringLiteral("B")));
    QCOMPARE(back.mats.matShiftmatrixSeep().size(), 100);
    QCOMPARE(back.mats.matId_atSeepStep(7, 1), 1);
    QCOMPARE(back.stress.childItem(5, 1)->getValue(), QVariant(QStringLiteral("B")));
    QCOMPARE(back.mats.matId_atStressStep(5, 0), 1);
}

void TstMatFiles::shiftPartBadMatrixRebuilt_data()
{
    QTest::addColumn<int>("entry");
    QTest::newRow("id past the table") << 7;
    QTest::newRow("far past") << 0x7fffffff;
    QTest::newRow("below none") << -2;
}

void TstMatFiles::shiftPartBadMatrixRebuilt()
{
    // A file whose seepage matrix names a material the table does not have:
    // the matrix follows its table again instead of handing the id out.
    QFETCH(int, entry);
    Document doc;
    doc.add({0, 0}, {"A", "B"});
    doc.mats.matChanged();
    doc.seep.childItem(3, 1)->setValue(QStringLiteral("B"));
    QByteArray bytes;
    {
        GvByteStream s(&bytes, QIODevice::WriteOnly);
        doc.mats.stream_save_7dot7(&s);
    }
    // Entry [0][1] of the seepage matrix, right after its first count.
    const QByteArray seepMatrixHead = be32(100) + be32(2) + be32(0) + be32(1);
    const qsizetype at = bytes.indexOf(seepMatrixHead);
    QVERIFY(at > 0);
    bytes.replace(at + 12, 4, be32(quint32(entry)));

    Document back;
    back.add({0, 0}, {"A", "B"});
    GvByteStream s(bytes);
    QVERIFY(back.mats.stream_read_7dot7(&s));
    QCOMPARE(back.mats.matId_atSeepStep(0, 1), 1);
    QCOMPARE(back.mats.matId_atSeepStep(3, 0), 1);   // the table's pick
    for (int step = 0; step < 100; ++step)
        for (int id = 0; id < 2; ++id) {
            const int m = back.mats.matId_atSeepStep(step, id);
            QVERIFY(m >= -1 && m < 2);
        }
}

void TstMatFiles::shiftPartTruncated()
{
    Document doc;
    doc.add({0, 0}, {"A", "B"});
    doc.mats.matChanged();
    doc.stress.childItem(1, 1)->setValue(QStringLiteral("B"));
    doc.mats.matShiftmatrix_update_stress();
    QByteArray bytes;
    {
        GvByteStream s(&bytes, QIODevice::WriteOnly);
        doc.mats.stream_save_7dot7(&s);
    }
    const qsizetype matrices = 2 * (4 + 100 * (4 + 2 * 4));
    const qsizetype tables = bytes.size() - matrices;

    QuietMessages quiet;
    // Cut inside the stress matrix: both tables read, the stress matrix
    // follows its table.
    {
        Document back;
        back.add({0, 0}, {"A", "B"});
        GvByteStream s(bytes.left(bytes.size() - 10));
        QVERIFY(!back.mats.stream_read_7dot7(&s));
        QCOMPARE(back.stress.rowCount(), 100);
        QCOMPARE(back.mats.matId_atStressStep(1, 0), 1);
        QCOMPARE(back.mats.matId_atStressStep(2, 0), 0);
    }
    // Cut right after the tables: the same.
    {
        Document back;
        back.add({0, 0}, {"A", "B"});
        GvByteStream s(bytes.left(tables));
        QVERIFY(!back.mats.stream_read_7dot7(&s));
        QCOMPARE(back.mats.matId_atStressStep(1, 0), 1);
        QCOMPARE(back.mats.matShiftmatrixSeep().size(), 100);
    }
    // Cut inside the first table: both tables start with no shift.
    {
        Document back;
        back.add({0, 0}, {"A", "B"});
        GvByteStream s(bytes.left(50));
        QVERIFY(!back.mats.stream_read_7dot7(&s));
        QCOMPARE(back.seep.rowCount(), 100);
        QCOMPARE(back.stress.rowCount(), 100);
        QCOMPARE(back.mats.matId_atStressStep(1, 0), 0);
    }
}

void TstMatFiles::release70List()
{
    GvMaterials mats;
    QVERIFY(mats.AddMat(0, QStringLiteral("old")));
    QVERIFY(mats.read70Mat(gvtest::dataPath(QStringLiteral("mat70_three.txt"))));
    QCOMPARE(mats.getMatNames(), (QList<QString>{"old", "mat70_1", "mat70_2", "mat70_3"}));
    QCOMPARE(mats.getColors(), (QList<QColor>{Qt::green, Qt::blue, Qt::cyan, Qt::magenta}));
    for (int id = 1; id < 4; ++id)
        QCOMPARE(mats.at(id)->GetMatType(), 0);

    // 1: every section has its line.
    GvMaterial* m = mats.at(1);
    double kx, ky, kz, mu;
    mats.getSeepkxkykzmu(-1, 1, kx, ky, kz, mu);
    QCOMPARE(kx, 1e-6);
    QCOMPARE(ky, 2e-6);
    QCOMPARE(kz, 0.0);   // no Kz row
    QCOMPARE(mu, 0.1);
    m = mats.at(1);
    QCOMPARE(m->getSeepn(), 0.35);
    slopeMat r = m->getSlopeMat();
    QCOMPARE(r.gama, 19.5);
    QCOMPARE(r.gamaF, 9.5);
    QVERIFY(r.isNewFill);
    QVERIFY(!r.nonlinear);
    QCOMPARE(r.upWater.cEffective, 10.0);
    QCOMPARE(r.upWater.fiEffective, 20.0);
    QCOMPARE(r.upWater.cCu, 11.0);
    QCOMPARE(r.upWater.fiCu, 21.0);
    QCOMPARE(r.upWater.cTotal, 12.0);
    QCOMPARE(r.upWater.fiTotal, 22.0);
    QCOMPARE(r.upWater.fi0, 13.0);
    QCOMPARE(r.upWater.dFi, 23.0);
    QCOMPARE(r.upWater.poreCoefBuild, 0.1);
    QCOMPARE(r.upWater.poreCoefDrawdown, 0.2);
    QCOMPARE(r.inWater.cEffective, 5.0);
    QCOMPARE(r.inWater.dFi, 12.0);
    QCOMPARE(r.inWater.poreCoefDrawdown, 0.4);
    QCOMPARE(m->GetValue(QStringLiteral("容重(KN/m3)")).typeId(), int(QMetaType::Double));

    // 2: blanks around a number; no under-water line keeps the defaults.
    mats.getSeepkxkykzmu(-1, 2, kx, ky, kz, mu);
    QCOMPARE(kx, 5e-7);
    r = mats.at(2)->getSlopeMat();
    QVERIFY(!r.isNewFill);
    QVERIFY(r.nonlinear);
    QCOMPARE(r.upWater.cEffective, 30.0);
    QCOMPARE(r.inWater.cEffective, 0.0);
    QCOMPARE(r.inWater.poreCoefBuild, 0.8);

    // 3: a word reads 0, a whole number with a point reads 0, no strength
    // lines at all.
    mats.getSeepkxkykzmu(-1, 3, kx, ky, kz, mu);
    QCOMPARE(kx, 0.0);
    QCOMPARE(ky, 1e-5);
    QCOMPARE(mu, 0.2);
    r = mats.at(3)->getSlopeMat();
    QVERIFY(!r.isNewFill);
    QVERIFY(r.nonlinear);
    QCOMPARE(r.gama, 21.0);
    QCOMPARE(r.upWater.cEffective, 0.0);
    QCOMPARE(mats.at(3)->GetValue(QStringLiteral("有效应力 c(KPa)")), QVariant(QStringLiteral("")));
}

void TstMatFiles::release70Sections_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<double>("gamma");   // unit weight of the first material
    const QString seepHead = QStringLiteral("序号,Kx(m/s),Ky(m/s),Kz(m/s),孔隙率,给水度\n");
    const QString unitHead = QStringLiteral("序号,名称,容重(KN/m3),浮容重(KN/m3),是新筑土层,采用非线性\n");
    QTest::newRow("sections run together")
        << seepHead + "1,1,1,1,0.3,0.1\n" + unitHead + "1,a,18,8,0,0\n" << QStringList{"mat70_1", "mat70_2", "mat70_3"}
        << 21.0;
    QTest::newRow("separated sections")
        << seepHead + "1,1,1,1,0.3,0.1\n\n" + unitHead + "1,a,18,8,0,0\n" << QStringList{"mat70_1"} << 18.0;
    QTest::newRow("unit weights first") << unitHead + "1,a,18,8,0,0\n\n" + seepHead + "1,1,1,1,0.3,0.1"
                                        << QStringList{"mat70_1"} << 18.0;
    QTest::newRow("seepage header last") << "x\n" + seepHead << QStringList{} << 0.0;
    QTest::newRow("seepage header last, no line end") << seepHead.trimmed() << QStringList{} << 0.0;
    QTest::newRow("short lines") << seepHead + "1,2e-5\n\n" + unitHead + "1\n" << QStringList{"mat70_1"} << 21.0;
    QTest::newRow("empty file") << "" << QStringList{} << 0.0;
}

void TstMatFiles::release70Sections()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QFETCH(double, gamma);
    const QString path = dir->filePath(QStringLiteral("list.txt"));
    QVERIFY(writeFile(path, GvTextCodec::toGbk(text)));
    GvMaterials mats;
    QVERIFY(mats.read70Mat(path));
    QCOMPARE(QStringList(mats.getMatNames()), names);
    if (!names.isEmpty())
        QCOMPARE(mats.at(0)->getGama(), gamma);
}

void TstMatFiles::release70Unreadable()
{
    GvMaterials mats;
    QVERIFY(mats.AddMat(0, QStringLiteral("old")));
    mats.modified = false;
    const QByteArray before = mats.toByteArray();
    QVERIFY(!mats.read70Mat(dir->filePath(QStringLiteral("missing.txt"))));
    QVERIFY(!mats.read70Mat(dir->path()));   // a folder
    QCOMPARE(mats.toByteArray(), before);
    QVERIFY(!mats.modified);
}

void TstMatFiles::damagedMaterialFiles()
{
    GvMaterials mats;
    fillSample(mats);
    const QString good = dir->filePath(QStringLiteral("good.mtf"));
    QVERIFY(mats.save(good));
    const QByteArray file = fileBytes(good);
    const QString path = dir->filePath(QStringLiteral("bad.mtf"));

    GvMaterials target;
    QVERIFY(target.AddMat(0, QStringLiteral("kept")));
    const QByteArray before = target.toByteArray();
    QuietMessages quiet;
    QuietStderr quietDecoder;
    QRandomGenerator rng(18);

    // Every cut of the file is refused and changes nothing.
    for (qsizetype cut = 0; cut < file.size(); cut += 1 + cut / 16) {
        QVERIFY(writeFile(path, file.left(cut)));
        QVERIFY(!target.open(path));
        QCOMPARE(target.toByteArray(), before);
    }
    // Changed bytes: refused (and nothing changed) or read into a table
    // that every query can still use. The compressed form's checksum
    // catches nearly every change of the file itself, so most rounds change
    // the table stream before it is compressed.
    const QByteArray plain = mats.toByteArray();
    for (int round = 0; round < 200; ++round) {
        QByteArray bad;
        const int flips = 1 + int(rng.bounded(4));
        if (round % 4 == 0) {
            bad = file;
            for (int i = 0; i < flips; ++i)
                bad[qsizetype(rng.bounded(quint32(bad.size())))] = char(rng.bounded(256));
        } else {
            QByteArray changed = plain;
            for (int i = 0; i < flips; ++i)
                changed[qsizetype(rng.bounded(quint32(changed.size())))] = char(rng.bounded(256));
            GvByteStream s(&bad, QIODevice::WriteOnly);
            s << qCompress(changed);
        }
        QVERIFY(writeFile(path, bad));
        GvMaterials t;
        QVERIFY(t.AddMat(0, QStringLiteral("kept")));
        if (!t.open(path))
            QCOMPARE(t.toByteArray(), before);
        else
            exercise(t);
    }
}

void TstMatFiles::foreignTableShapes()
{
    // A tree-model file is read whatever its rows hold: a row without
    // cells, a material row with its type word only, a name without a
    // colour. Every query still answers.
    const QByteArray head = str("") + str("") + be32(3) + be32(3) + be32(0);
    const QByteArray rows = be32(0) + be32(1) + plainCell("弹性材料") + be32(2) + plainCell("矩形截面梁")
                          + record(5, vStr("beam"), vInvalid(), vStr("beam"), true, 0);
    GvMaterials mats;
    QVERIFY(mats.fromByteArray(head + rows));
    QCOMPARE(mats.count(), 3);
    QCOMPARE(mats.getMatNames(), (QList<QString>{"", "", "beam"}));
    QCOMPARE(mats.at(1)->GetMatType(), 0);
    QVERIFY(!mats.at(2)->GetMatColor().isValid());
    QCOMPARE(mats.getMaxBeamMatId(), -1);
    QCOMPARE(mats.getListOfNonSeepMatId(), (QList<int>{0, 1, 2}));
    exercise(mats);
    Document doc;
    QVERIFY(doc.mats.fromByteArray(head + rows));
    doc.mats.matChanged();
    QCOMPARE(doc.seep.columnCount(), 4);
    QCOMPARE(doc.mats.matId_atSeepStep(0, 2), 2);
    QCOMPARE(doc.mats.matId_atSeepStep(0, 0), 0);   // an empty name stands for the first empty name
}

void TstMatFiles::damagedTableStreams()
{
    // The model file's material block: the plain table stream, damaged.
    GvMaterials mats;
    fillSample(mats);
    const QByteArray bytes = mats.toByteArray();
    QuietMessages quiet;
    QuietStderr quietDecoder;
    QRandomGenerator rng(1818);
    for (int round = 0; round < 300; ++round) {
        QByteArray bad = bytes;
        if (round % 3 == 0) {
            bad.truncate(qsizetype(rng.bounded(quint32(bytes.size()))));
        } else {
            const int flips = 1 + int(rng.bounded(3));
            for (int i = 0; i < flips; ++i)
                bad[qsizetype(rng.bounded(quint32(bad.size())))] = char(rng.bounded(256));
        }
        GvMaterials t;
        QVERIFY(t.AddMat(3, QStringLiteral("kept")));
        const QByteArray before = t.toByteArray();
        GvByteStream s(bad);
        if (!t.stream_read(&s)) {
            QVERIFY(!GvStream::ok(s));
            QCOMPARE(t.toByteArray(), before);
        } else {
            exercise(t);
        }
    }
}

void TstMatFiles::damagedShiftParts()
{
    Document doc;
    doc.add({0, 1, 3}, {"A", "B", "C"});
    doc.mats.matChanged();
    doc.seep.childItem(2, 1)->setValue(QStringLiteral("B"));
    doc.mats.matShiftmatrix_update_seep();
    QByteArray bytes;
    {
        GvByteStream s(&bytes, QIODevice::WriteOnly);
        doc.mats.stream_save_7dot7(&s);
    }
    QuietMessages quiet;
    QuietStderr quietDecoder;
    QRandomGenerator rng(7018);
    for (int round = 0; round < 120; ++round) {
        QByteArray bad = bytes;
        if (round % 2 == 0) {
            bad.truncate(qsizetype(rng.bounded(quint32(bytes.size()))));
        } else {
            // Change the tail, where the matrices stand, more often.
            for (int i = 0; i < 3; ++i) {
                const quint32 from = i == 0 ? 0 : quint32(bytes.size() - 2500);
                bad[qsizetype(from + rng.bounded(quint32(bad.size()) - from))] = char(rng.bounded(256));
            }
        }
        Document back;
        back.add({0, 1, 3}, {"A", "B", "C"});
        GvByteStream s(bad);
        back.mats.stream_read_7dot7(&s);
        for (int step = -1; step < 101; step += 7)
            for (int id = 0; id < 3; ++id) {
                const int seep = back.mats.matId_atSeepStep(step, id);
                const int stress = back.mats.matId_atStressStep(step, id);
                QVERIFY(seep >= -1 && seep < 3);
                QVERIFY(stress >= -1 && stress < 3);
            }
    }
}

GV_TEST_CLASS(TstMatFiles)
#include "tst_matfiles.moc"
