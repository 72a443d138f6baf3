// Zone record: round trip in full precision, empty bytes, and forms that
// must be refused whole.
#include "gvslopezones.h"
#include "gvstream.h"
#include "gvtestregistry.h"

#include <QtTest>

namespace {

// Checks that a zone record survives its byte form and that bad bytes are refused without touching
// the target. Each test starts from twoZones(), which builds the same record anew and mixes in
// fractions with no exact binary form, an absent material index and non-ASCII names. The refusal
// tests compare the target with an untouched copy after each failed read.
GvSlopeZones twoZones()
{
    GvSlopeZones z;
    z.polygons.append({QPointF(0, 0), QPointF(10, 0), QPointF(10, 5), QPointF(0, 5), QPointF(0, 0)});
    z.polygons.append({QPointF(0, 5), QPointF(0.1 + 0.2, 5), QPointF(1.0 / 3.0, 7.123456789012345),
                       QPointF(0, 5)});
    z.matIndexes = {2, -1};   // the second zone's material is not in the table
    z.loadSteps = {0, 3};
    z.types = {9, 50};
    z.matNames = {QStringLiteral("粘土"), QStringLiteral("不在表中")};
    return z;
}

} // namespace

class TstSlopeZones : public QObject
{
    Q_OBJECT
private slots:
    void roundTripKeepsEveryEntry()
    {
        const GvSlopeZones z = twoZones();
        GvSlopeZones back;
        back.polygons.append({QPointF(1, 1)});   // replaced, not added to
        QVERIFY(back.fromByteArray(z.toByteArray()));
        QCOMPARE(back.polygons, z.polygons);
        // This many digits would not survive a detour through float.
        QCOMPARE(back.polygons.at(1).at(2).y(), 7.123456789012345);
        QCOMPARE(back.matIndexes, z.matIndexes);
        QCOMPARE(back.loadSteps, z.loadSteps);
        QCOMPARE(back.types, z.types);
        QCOMPARE(back.matNames, z.matNames);
        QVERIFY(back == z);
    }

    void emptyBytesGiveEmptyRecord()
    {
        GvSlopeZones z = twoZones();
        QVERIFY(z.fromByteArray(QByteArray()));
        QCOMPARE(z.count(), 0);
        QVERIFY(z.matNames.isEmpty() && z.types.isEmpty() && z.matIndexes.isEmpty());

        // An empty record does not give empty bytes: tag, version and five zero counts are still
        // written. This covers the second way to an empty result.
        GvSlopeZones e;
        GvSlopeZones back = twoZones();
        QVERIFY(back.fromByteArray(e.toByteArray()));
        QVERIFY(back == e);
    }

    // Qt lists share their data until one side is written, so changing b, even a point inside a
    // polygon, must detach it from a.
    void copyIsIndependent()
    {
        GvSlopeZones a = twoZones();
        GvSlopeZones b = a;
        b.matNames[0] = QStringLiteral("砂");
        b.polygons[0][0] = QPointF(-1, -1);
        QCOMPARE(a.matNames.at(0), QStringLiteral("粘土"));
        QCOMPARE(a.polygons.at(0).at(0), QPointF(0, 0));
        a.clear();
        QCOMPARE(b.count(), 2);
    }

    // Every cut of a good form, other kinds of bytes and a newer version are
    // refused and leave the record as it was.
    void damagedFormsLeaveRecordUnchanged()
    {
        const QByteArray good = twoZones().toByteArray();
        const GvSlopeZones before = twoZones();
        // Starts at 1 because zero bytes are a valid form, the empty record.
        for (int n = 1; n < good.size(); ++n) {
            GvSlopeZones z = before;
            QVERIFY2(!z.fromByteArray(good.left(n)), qPrintable(QString::number(n)));
            QVERIFY(z == before);
        }

        QByteArray wrongTag = good;
        wrongTag[0] = char(wrongTag[0] ^ 0x55);
        QByteArray newer = good;
        // The version fills bytes 4 to 7 with its low byte last.
        newer[7] = char(2);   // version 2
        QByteArray hugeCount;
        {
            // A good header followed by a polygon count with no data behind it; the reader must
            // refuse on the missing bytes and not trust the count.
            GvByteStream s(&hugeCount, QIODevice::WriteOnly);
            s << quint32(0x47565A31) << qint32(1) << qint32(0x7fffffff);
        }
        for (const QByteArray& bad : {wrongTag, newer, hugeCount, QByteArray("x")}) {
            GvSlopeZones z = before;
            QVERIFY(!z.fromByteArray(bad));
            QVERIFY(z == before);
        }
    }
};

GV_TEST_CLASS(TstSlopeZones)
#include "tst_slopezones.moc"
