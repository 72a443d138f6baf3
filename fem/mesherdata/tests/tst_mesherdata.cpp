// Zone description and mesher geometry: byte forms against hand-made
// streams, round trips, the area sort, and damaged forms.
#include "gvmeshzones.h"
#include "gvstream.h"
#include "gvtestregistry.h"
#include "nggeofiledata.h"

#include <QRandomGenerator>
#include <QtEndian>
#include <QtTest>

namespace {

// Areas 5, 1, 3 are out of order so that sort() has work to do. Entry 1 is a mesh line with
// material -1 and a null name, and the other values differ by entry, which shows whether the lists
// move together.
GvMeshZones threeZones()
{
    GvMeshZones z;
    z.refSize = 2.5;
    z.triangleOnly = 2;
    const double areas[] = {5, 1, 3};
    for (int i = 0; i < 3; ++i) {
        const double a = areas[i];
        z.outlines.append({QPointF(0, 0), QPointF(a, 0), QPointF(a, 1), QPointF(0, 1), QPointF(0, 0)});
        z.areas.append(a);
        z.sizeFactors.append(1.0 + i);
        z.stages.append(i);
        z.matIds.append(i == 1 ? -1 : 10 + i);
        z.matNames.append(i == 1 ? QString() : QStringLiteral("粘土%1").arg(i));
        z.kinds.append(i == 1 ? GvMeshZones::MeshLine : GvMeshZones::Zone);
        z.itemTypes.append(100 + i);
    }
    return z;
}

// The record lists hold two and one entries and include a negative int, so swapped lists or a lost
// sign would show up.
NgGeoFileData someGeometry()
{
    NgGeoFileData g;
    g.records5 = {{1, 2, 3, 4, 5}, {-1, 0, 7, 8, 9}};
    g.records4 = {{4, 3, 2, 1}};
    g.points = {QPointF(0.5, -1.25), QPointF(1e6, 3)};
    g.values = {0.1, 2.0, -3.5};
    return g;
}

// Item types are left out because the byte form does not carry them; callers check those
// themselves. A failed QCOMPARE returns from this helper only, so the calling test runs on,
// already marked as failed.
void expectSameZones(const GvMeshZones& a, const GvMeshZones& b)
{
    QCOMPARE(a.refSize, b.refSize);
    QCOMPARE(a.triangleOnly, b.triangleOnly);
    QCOMPARE(a.outlines, b.outlines);
    QCOMPARE(a.areas, b.areas);
    QCOMPARE(a.sizeFactors, b.sizeFactors);
    QCOMPARE(a.stages, b.stages);
    QCOMPARE(a.matIds, b.matIds);
    QCOMPARE(a.matNames, b.matNames);
    QCOMPARE(a.kinds, b.kinds);
}

// A compressed form of hand-written plain bytes.
QByteArray packed(const std::function<void(QDataStream&)>& write)
{
    QByteArray plain;
    {
        GvByteStream s(&plain, QIODevice::WriteOnly);
        write(s);
    }
    return qCompress(plain, -1);
}

} // namespace

// Qt Test runs the private slots as tests, except that zonesDamaged_data() supplies the rows with
// which zonesDamaged() is called, once per row.
class TstMesherData : public QObject
{
    Q_OBJECT
private slots:
    void emptyZonesLayout();
    void zonesRoundTrip();
    void zonesClearAndSort();
    void zonesDamaged_data();
    void zonesDamaged();
    void zonesEmptyBytes();
    void geometryLayout();
    void geometryRoundTripAndDamage();
    void fuzzedForms();
};

// With no entries the plain form is the size (8 bytes), the choice (4) and seven zero counts (28),
// 40 bytes in all.
void TstMesherData::emptyZonesLayout()
{
    GvMeshZones z;
    z.refSize = 1.5;
    z.triangleOnly = 2;
    const QByteArray bytes = z.toByteArray();
    // qCompress prefix: the plain length, big-endian.
    QCOMPARE(qFromBigEndian<quint32>(bytes.constData()), 8u + 4u + 7u * 4u);
    const QByteArray plain = qUncompress(bytes);
    QByteArray expected;
    {
        // A bare QDataStream set to double precision, not GvByteStream, so the expected bytes do
        // not depend on the class that toByteArray() writes with.
        QDataStream s(&expected, QIODevice::WriteOnly);
        s.setFloatingPointPrecision(QDataStream::DoublePrecision);
        s << 1.5 << qint32(2);
        for (int i = 0; i < 7; ++i)
            s << quint32(0);
    }
    QCOMPARE(plain, expected);
}

void TstMesherData::zonesRoundTrip()
{
    const GvMeshZones z = threeZones();
    GvMeshZones r;
    r.itemTypes = {7};
    QVERIFY(r.fromByteArray(z.toByteArray()));
    expectSameZones(r, z);
    QCOMPARE(r.itemTypes, QList<int>{7});   // not carried, left as it was

    // The layout of one entry, written by hand: the reader must take it.
    const QByteArray hand = packed([](QDataStream& s) {
        s << 0.75 << qint32(0);
        // One outline, its point count of 2, then x and y of (0, 0) and (4, 0).
        s << quint32(1) << quint32(2) << 0.0 << 0.0 << 4.0 << 0.0;   // one line
        s << quint32(1) << 0.0;        // area
        s << quint32(1) << 1.5;        // size factor
        s << quint32(1) << qint32(0);  // stage
        s << quint32(1) << qint32(-1); // material
        s << quint32(1) << QString();  // name
        s << quint32(1) << qint32(2);  // kind: mesh line
    });
    GvMeshZones h;
    QVERIFY(h.fromByteArray(hand));
    QCOMPARE(h.refSize, 0.75);
    QCOMPARE(h.outlines.at(0), (QVector<QPointF>{QPointF(0, 0), QPointF(4, 0)}));
    QCOMPARE(h.kinds.at(0), int(GvMeshZones::MeshLine));
    QCOMPARE(h.matIds.at(0), -1);
}

void TstMesherData::zonesClearAndSort()
{
    GvMeshZones z = threeZones();
    z.sort();
    // The entries come out in the order 1, 2, 0 of threeZones(), and the lists below must all show
    // that same order.
    QCOMPARE(z.areas, (QList<double>{1, 3, 5}));
    QCOMPARE(z.sizeFactors, (QList<double>{2, 3, 1}));
    QCOMPARE(z.stages, (QList<int>{1, 2, 0}));
    QCOMPARE(z.itemTypes, (QList<int>{101, 102, 100}));
    // The second corner of an outline is at x = a, its area, so (1, 0) proves that the outline
    // moved with the area 1.
    QCOMPARE(z.outlines.at(0).at(1), QPointF(1, 0));
    QCOMPARE(z.matNames.at(2), QStringLiteral("粘土0"));

    // Item types shorter than the rest (a record read from bytes): no overrun.
    GvMeshZones r;
    // r is new and has no item types, while its other lists have three entries; swapAt() then
    // skips the item types.
    QVERIFY(r.fromByteArray(threeZones().toByteArray()));
    r.sort();
    QCOMPARE(r.areas, (QList<double>{1, 3, 5}));

    z.Clear();
    QCOMPARE(z.count(), 0);
    QVERIFY(z.areas.isEmpty() && z.sizeFactors.isEmpty() && z.stages.isEmpty()
            && z.matIds.isEmpty() && z.matNames.isEmpty() && z.kinds.isEmpty()
            && z.itemTypes.isEmpty());
    QCOMPARE(z.refSize, 2.5);
}

// The rows fail at different depths: the stated length, the zlib data, the plain stream and
// finally the comparison of list lengths.
void TstMesherData::zonesDamaged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = threeZones().toByteArray();
    QByteArray badZlib = good;
    // Byte 10 lies behind the 4-byte length and the 2-byte zlib header, so the stated length stays
    // right and the damage is left for zlib to find. The XOR with a nonzero value is sure to
    // change the byte.
    badZlib[10] = char(badZlib[10] ^ 0x5a);
    QByteArray hugeLength = good;
    // At a ratio of 1032 this length would need about 2.08 million compressed bytes, far more than
    // three small zones give.
    qToBigEndian<quint32>(0x7fffffffu, hugeLength.data());
    QTest::newRow("cut compressed form") << good.left(good.size() / 2);
    QTest::newRow("damaged zlib data") << badZlib;
    QTest::newRow("length zlib cannot reach") << hugeLength;
    // Recompressing makes the prefix agree with the cut data. Size, choice, outline count and
    // point count take 20 of the 60 bytes; the 40 left hold two and a half of the first outline's
    // five points.
    QTest::newRow("plain stream cut") << qCompress(qUncompress(good).left(60));
    QTest::newRow("count beyond the bytes") << packed([](QDataStream& s) {
        s << 1.0 << qint32(0) << quint32(0x10000000);
    });
    QTest::newRow("lists of unequal length") << packed([](QDataStream& s) {
        s << 1.0 << qint32(0);
        s << quint32(1) << quint32(0);      // one empty outline
        for (int i = 0; i < 6; ++i)
            s << quint32(0);                // but no areas, factors, ...
    });
    // Five bytes are just enough to pass the minimum length. The first four, read as a length,
    // give about two thousand million, which one remaining byte cannot reach.
    QTest::newRow("not compressed at all") << QByteArray("zones");
}

void TstMesherData::zonesDamaged()
{
    QFETCH(QByteArray, bytes);
    // The record starts filled, so that a partial overwrite or a clearing would be seen.
    GvMeshZones z = threeZones();
    QVERIFY(!z.fromByteArray(bytes));
    expectSameZones(z, threeZones());
    QCOMPARE(z.itemTypes.size(), 3);
}

// An empty array also returns false, but here the lists must end up empty, unlike after damaged
// bytes.
void TstMesherData::zonesEmptyBytes()
{
    GvMeshZones z = threeZones();
    QVERIFY(!z.fromByteArray(QByteArray()));
    QCOMPARE(z.count(), 0);
    QVERIFY(z.areas.isEmpty() && z.kinds.isEmpty());

    NgGeoFileData g = someGeometry();
    QVERIFY(!g.fromByteArray(QByteArray()));
    QVERIFY(g.records5.isEmpty() && g.records4.isEmpty() && g.points.isEmpty() && g.values.isEmpty());
}

// The plain form has 128 bytes: 4 + 40 for the five-int records, 4 + 16 for the four-int record, 4
// + 32 for the points and 4 + 24 for the values.
void TstMesherData::geometryLayout()
{
    const QByteArray plain = qUncompress(someGeometry().toByteArray());
    QByteArray expected;
    {
        QDataStream s(&expected, QIODevice::WriteOnly);
        s.setFloatingPointPrecision(QDataStream::DoublePrecision);
        s << qint32(2) << qint32(1) << qint32(2) << qint32(3) << qint32(4) << qint32(5)
          << qint32(-1) << qint32(0) << qint32(7) << qint32(8) << qint32(9);
        s << qint32(1) << qint32(4) << qint32(3) << qint32(2) << qint32(1);
        s << quint32(2) << 0.5 << -1.25 << 1e6 << 3.0;
        s << quint32(3) << 0.1 << 2.0 << -3.5;
    }
    QCOMPARE(plain, expected);
}

void TstMesherData::geometryRoundTripAndDamage()
{
    const NgGeoFileData g = someGeometry();
    NgGeoFileData r;
    QVERIFY(r.fromByteArray(g.toByteArray()));
    QCOMPARE(r.records5, g.records5);
    QCOMPARE(r.records4, g.records4);
    QCOMPARE(r.points, g.points);
    QCOMPARE(r.values, g.values);

    // Without the last four bytes the values still state three doubles but have 20 bytes instead
    // of 24. The other lists are whole, so the failure comes last, when the local object is nearly
    // filled.
    const QByteArray cut = qCompress(qUncompress(g.toByteArray()).chopped(4));
    const QByteArray hugeCount = packed([](QDataStream& s) { s << qint32(0x7fffffff); });
    const QByteArray negative = packed([](QDataStream& s) { s << qint32(-3); });
    // The first and the last list are compared, so an early overwrite and a late one would both be
    // noticed.
    for (const QByteArray& bad : {cut, hugeCount, negative}) {
        NgGeoFileData t = someGeometry();
        QVERIFY(!t.fromByteArray(bad));
        QCOMPARE(t.records5, g.records5);
        QCOMPARE(t.values, g.values);
    }
}

// The fixed seed gives the same rounds in each run, so a failure can be repeated.
void TstMesherData::fuzzedForms()
{
    // Flipped bytes in the plain streams, recompressed so that zlib lets
    // them through: every read either succeeds or leaves the record as it was.
    QRandomGenerator rng(1919);
    const QByteArray zonesPlain = qUncompress(threeZones().toByteArray());
    const QByteArray geoPlain = qUncompress(someGeometry().toByteArray());
    for (int round = 0; round < 1500; ++round) {
        QByteArray a = zonesPlain;
        QByteArray b = geoPlain;
        for (int k = 0; k < 3; ++k) {
            a[rng.bounded(int(a.size()))] = char(rng.bounded(256));
            b[rng.bounded(int(b.size()))] = char(rng.bounded(256));
        }
        // Every third round also cuts the streams, down to nothing at times. qCompress() turns an
        // empty array into four zero bytes, which is refused as too short and does not count as
        // the empty array that clears the lists.
        if (round % 3 == 0) {
            a.truncate(rng.bounded(int(a.size())));
            b.truncate(rng.bounded(int(b.size())));
        }
        GvMeshZones z = threeZones();
        // A changed coordinate or stage can still be read without error, so after a success only
        // the equal list lengths are certain.
        if (!z.fromByteArray(qCompress(a)))
            QCOMPARE(z.areas, threeZones().areas);
        else
            QCOMPARE(z.areas.size(), z.outlines.size());
        NgGeoFileData g = someGeometry();
        // Nothing is compared after a success, as the geometry lists have no length in common.
        if (!g.fromByteArray(qCompress(b)))
            QCOMPARE(g.points, someGeometry().points);
    }
}

GV_TEST_CLASS(TstMesherData)
#include "tst_mesherdata.moc"
