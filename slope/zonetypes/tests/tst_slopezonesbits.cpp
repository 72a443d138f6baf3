// Zone record bytes: every coordinate comes back bit for bit (negative
// zero, tiny and huge numbers, not-a-number), zones keep their order, and
// damaged bytes of a fixed-seed fuzz run are read or refused without harm.
#include "gvslopezones.h"
#include "gvtestregistry.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Checks zone bytes at the level of single bits and under random damage. Coordinates are compared
// through bitsOf(), because by value -0.0 equals 0.0 and a not-a-number differs from itself.
// oddZones() supplies such values to both tests: one expects an exact round trip, the other edits
// the bytes and accepts either an unchanged record or a complete new one.
quint64 bitsOf(double v)
{
    quint64 b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

GvSlopeZones oddZones()
{
    GvSlopeZones z;
    const double tiny = 1e-300, huge = 1.7976931348623157e308, denormal = 4.9e-324;
    z.polygons.append({QPointF(-0.0, 0.0), QPointF(tiny, -tiny), QPointF(huge, denormal), QPointF(-0.0, 0.0)});
    z.polygons.append({QPointF(std::numeric_limits<double>::quiet_NaN(), 1), QPointF(2, 3)});
    // A zone without points must keep its place, or the later entries of the parallel lists would
    // belong to the wrong zone.
    z.polygons.append(QVector<QPointF>());
    for (int k = 0; k < 3; ++k) {
        // The lists run in different directions (2, 1, 0 against 0, 10, 20), so sorted or swapped
        // lists would show.
        z.matIndexes << 2 - k;
        z.loadSteps << 10 * k;
        z.types << QList<int>{50, 9, 11}.at(k);
        z.matNames << QStringLiteral("区%1").arg(3 - k);
    }
    return z;
}

} // namespace

class TstSlopeZonesBits : public QObject
{
    Q_OBJECT
private slots:
    void bitExactInOrder()
    {
        const GvSlopeZones z = oddZones();
        GvSlopeZones back;
        QVERIFY(back.fromByteArray(z.toByteArray()));
        QCOMPARE(back.count(), 3);
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(back.polygons.at(k).size(), z.polygons.at(k).size());
            for (qsizetype i = 0; i < z.polygons.at(k).size(); ++i) {
                QCOMPARE(bitsOf(back.polygons.at(k).at(i).x()), bitsOf(z.polygons.at(k).at(i).x()));
                QCOMPARE(bitsOf(back.polygons.at(k).at(i).y()), bitsOf(z.polygons.at(k).at(i).y()));
            }
        }
        QCOMPARE(back.matIndexes, z.matIndexes);
        QCOMPARE(back.loadSteps, z.loadSteps);
        QCOMPARE(back.types, z.types);
        QCOMPARE(back.matNames, z.matNames);
        QVERIFY(std::signbit(back.polygons.at(0).at(0).x()));
        // The same record gives the same bytes.
        QCOMPARE(back.toByteArray(), z.toByteArray());
    }

    void fuzzedBytes()
    {
        const QByteArray good = oddZones().toByteArray();
        // The fixed seed repeats the same edits on every run, so a failure can be reproduced.
        QRandomGenerator rng(20261217);
        for (int run = 0; run < 3000; ++run) {
            QByteArray bytes = good;
            const int edits = 1 + int(rng.bounded(4));
            for (int e = 0; e < edits; ++e) {
                switch (rng.bounded(3)) {
                case 0:   // flip a byte
                    // The new byte may equal the old one, and a changed coordinate still reads
                    // well, so success is a legal outcome.
                    bytes[int(rng.bounded(quint32(bytes.size())))] = char(rng.bounded(256));
                    break;
                case 1:   // cut
                    // Leaves 1 to size bytes. An empty array would be read as an empty record and
                    // would give the next edit no position to choose.
                    bytes.truncate(int(rng.bounded(quint32(bytes.size()))) + 1);
                    break;
                default:  // insert
                    bytes.insert(int(rng.bounded(quint32(bytes.size()))), char(rng.bounded(256)));
                    break;
                }
            }
            GvSlopeZones z = oddZones();
            const GvSlopeZones before = z;
            if (!z.fromByteArray(bytes)) {
                // Compared as bytes because the not-a-number in oddZones() makes == unreliable
                // even for an unchanged record.
                QVERIFY(z.toByteArray() == before.toByteArray());
                continue;
            }
            // Whatever was read is a whole record: five lists of one length.
            QCOMPARE(z.matIndexes.size(), z.polygons.size());
            QCOMPARE(z.loadSteps.size(), z.polygons.size());
            QCOMPARE(z.types.size(), z.polygons.size());
            QCOMPARE(z.matNames.size(), z.polygons.size());
        }
    }
};

GV_TEST_CLASS(TstSlopeZonesBits)
#include "tst_slopezonesbits.moc"
