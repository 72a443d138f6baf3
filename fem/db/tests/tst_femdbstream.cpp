// Mesh stream: the empty mesh's bytes, round trips, the version-8 form, the
// mesher-data part, and cut, damaged and fuzzed streams.
#include "femdb.h"
#include "femtestmeshes.h"
#include "gvstream.h"
#include "gvtestregistry.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// A mesh that fills every streamed field.
femdb fullMesh()
{
    // The columns become stages 0 to 2 and the rows materials 0 and 1, so the per-stage counts
    // differ from each other. The loose triangle joins stage 1 and has one node fewer than the
    // four slots of an element.
    femdb db = femtest::grid(3, 2, 1, 0, 0, [](int i, int) { return i; }, [](int, int j) { return j; });
    femtest::addLoose(db, femConst::Tri3, 4, 1, {10, 0, 11, 0, 10, 1});
    // Ordering by stage fills the per-stage counts and the outer faces, and both are part of the
    // stream.
    db.sortbyloadid();
    db.makeNodeThick({{0.0, 1.0}, {3.0, 2.0}});
    db.saveMatNames({"砂土", "粘土", ""});
    db.setXdata(0, "zone bytes");
    // Three zero bytes show that extra data is kept by length and does not end at the first zero.
    db.setXdata(9, QByteArray(3, '\0'));
    db.SetOKTime();
    return db;
}

// Writes an old version-8 stream of one triangle by hand.
QByteArray version8Triangle()
{
    // The field order is the format itself: header, outer faces (elements, then face indices),
    // coordinates, element slots, types, materials, load ids, nodes and elements per stage,
    // thicknesses, bounds, names, time. The header holds the version, then the coordinates per
    // node, slots per element and nodes per face.
    QByteArray bytes;
    GvByteStream s(&bytes, QIODevice::WriteOnly);
    s << qint32(8) << qint32(2) << qint32(4) << qint32(2);
    s << QList<qint32>{0, 0, 0} << QList<qint32>{0, 1, 2};   // outer faces
    s << QList<double>{0, 0, 1, 0, 0, 1};
    // The triangle uses three of its four slots, and -1 fills the last one.
    s << QList<qint32>{0, 1, 2, -1} << QList<qint32>{0} << QList<qint32>{5} << QList<qint32>{0};
    // Stage 0 holds 3 nodes and 1 element.
    s << QList<qint32>{3} << QList<qint32>{1};
    s << QList<double>{1, 1, 1};
    s << 0.0 << 0.0 << 0.0 << 1.0 << 1.0 << 0.0;
    s << QStringList{"m"} << QString("2010-01-01,00:00:00");
    return bytes;
}

} // namespace

// Most tests compare whole meshes through toByteArray(), so a difference in any streamed field
// shows up without a getter for it.
class TstFemdbStream : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { femtest::quiet(); }
    void emptyMeshBytes();
    void roundTrip();
    void version8Stream();
    void streamAtEnd();
    void mesherPart();
    void damagedStreams_data();
    void damagedStreams();
    void loadIdBound();
    void everyCutRefused();
    void fuzzedStreams();
};

// Builds the expected bytes with a plain QDataStream, independent of the mesh's own writer, so a
// change of field order or width fails here even if reader and writer still agree with each other.
void TstFemdbStream::emptyMeshBytes()
{
    const QByteArray bytes = femdb(2, 4, 2).toByteArray();
    // 16 bytes of header, 10 list counts of 4, 6 bounds of 8, 4 for the names, 4 + 16 for the time
    // and 4 for the extra data: 16 + 40 + 48 + 4 + 20 + 4 = 132.
    QCOMPARE(bytes.size(), 132);
    QByteArray expected;
    {
        QDataStream s(&expected, QIODevice::WriteOnly);
        s.setFloatingPointPrecision(QDataStream::DoublePrecision);
        s << qint32(9) << qint32(2) << qint32(4) << qint32(2);
        for (int i = 0; i < 10; ++i)
            s << quint32(0);
        // With no nodes the x and y minimum lies above the maximum; the third coordinate stays 0
        // in a plane mesh.
        s << 1e30 << 1e30 << 0.0 << -1e30 << -1e30 << 0.0;
        s << quint32(0);                        // no material names
        s << quint32(16);                       // "00000000" in UTF-16
        for (int i = 0; i < 8; ++i)
            s << quint16('0');
        s << quint32(0);                        // no extra data
    }
    QCOMPARE(bytes, expected);
}

// Equal bytes after reading and writing again cover all streamed fields at once; the getters then
// check that the values are also reachable in the mesh that was read.
void TstFemdbStream::roundTrip()
{
    const femdb a = fullMesh();
    femdb b(2, 4, 2);
    GvMeshZones keep;
    keep.refSize = 4;
    b.setMeshZones(keep);
    QVERIFY(b.fromByteArray(a.toByteArray()));
    QCOMPARE(b.toByteArray(), a.toByteArray());
    QCOMPARE(b.countOfNode(), a.countOfNode());
    QCOMPARE(b.countOfOutface(), a.countOfOutface());
    QCOMPARE(b.countOfEleAtloadid(1), a.countOfEleAtloadid(1));
    QCOMPARE(b.get1t(3), a.get1t(3));
    QCOMPARE(b.getMatNames_saved(), a.getMatNames_saved());
    QCOMPARE(b.GetOkTime(), a.GetOkTime());
    QCOMPARE(b.getXdata(0), QByteArray("zone bytes"));
    // The loose triangle reaches x = 11, while the grid ends at 3, so the bounds must cover both.
    QCOMPARE(b.getBoundMax(0), 11.0);
    QCOMPARE(b.getMeshZones().refSize, 4.0);   // not part of this stream

    // A mesh of another shape takes the stream's sizes.
    femdb c(2, 8, 3);
    QVERIFY(c.fromByteArray(a.toByteArray()));
    QCOMPARE(c.getMaxNumofNodeof1ele(), 4);
    QCOMPARE(c.getMaxNumofNodeof1face(), 2);
}

void TstFemdbStream::version8Stream()
{
    femdb db(2, 4, 2);
    // Extra data from before the read must go. If "old" survived, the mesh written back would be
    // longer than the 4 bytes of an empty list's count.
    db.setXdata(2, "old");
    QVERIFY(db.fromByteArray(version8Triangle()));
    QCOMPARE(db.countOfEle(), 1);
    QCOMPARE(db.getEleMatid(0), 5);
    QCOMPARE(db.countOfOutface(), 3);
    QCOMPARE(db.GetOkTime(), QStringLiteral("2010-01-01,00:00:00"));
    // No extra data in the old form; written back as version 9 with an empty list.
    const QByteArray again = db.toByteArray();
    QCOMPARE(again.left(4), QByteArray::fromHex("00000009"));
    QCOMPARE(again.size(), version8Triangle().size() + 4);
    QCOMPARE(again.right(4), QByteArray::fromHex("00000000"));
}

// An empty stream is the exception among failed reads: it returns false but still clears nodes and
// elements, whereas a damaged stream leaves the mesh as it was. The slot count per element and the
// extra data stay.
void TstFemdbStream::streamAtEnd()
{
    femdb db(2, 4, 2);
    const femdb full = fullMesh();
    db = full;
    QByteArray nothing;
    GvByteStream s(nothing);
    QVERIFY(!db.stream_read(&s));
    QCOMPARE(db.countOfNode(), 0);
    QCOMPARE(db.countOfEle(), 0);
    QCOMPARE(db.getMaxNumofNodeof1ele(), 4);
    QCOMPARE(db.getXdata(0), QByteArray("zone bytes"));
}

void TstFemdbStream::mesherPart()
{
    femdb a = fullMesh();
    GvMeshZones z;
    z.refSize = 2;
    z.triangleOnly = 2;
    // The ring is closed by repeating its first point. Its area is 3 * 2 / 2 = 3, the value given
    // below, and each list from here on gets one entry for this one outline.
    z.outlines.append({QPointF(0, 0), QPointF(3, 0), QPointF(3, 2), QPointF(0, 0)});
    z.areas.append(3);
    z.sizeFactors.append(1);
    z.stages.append(0);
    z.matIds.append(1);
    z.matNames.append("粘土");
    z.kinds.append(GvMeshZones::Zone);
    z.itemTypes.append(10);
    a.setMeshZones(z);
    NgGeoFileData g;
    g.records5 = {{1, 2, 3, 4, 5}};
    g.points = {QPointF(1, 2)};
    a.setGeoData(g);

    QByteArray bytes;
    {
        GvByteStream s(&bytes, QIODevice::WriteOnly);
        a.stream_save_7dot7(&s);
    }
    {
        // Two byte arrays: the geometry's and the zones' compressed forms.
        GvByteStream s(bytes);
        QByteArray first, second;
        s >> first >> second;
        QCOMPARE(first, g.toByteArray());
        QCOMPARE(second, z.toByteArray());
    }
    femdb b(2, 4, 2);
    GvByteStream s(bytes);
    QVERIFY(b.stream_read_7dot7(&s));
    QCOMPARE(b.getMeshZones().outlines, z.outlines);
    QCOMPARE(b.getMeshZones().matNames, z.matNames);
    QCOMPARE(b.getGeoData().records5, g.records5);
    QCOMPARE(b.countOfNode(), 0);

    // A cut part changes nothing.
    femdb c(2, 4, 2);
    c.setMeshZones(z);
    // The three missing bytes belong to the zones at the end, so the geometry array before them is
    // complete. It must not be taken over either: both arrays are accepted together or not at all.
    GvByteStream cut(bytes.left(bytes.size() - 3));
    QVERIFY(!c.stream_read_7dot7(&cut));
    QCOMPARE(c.getMeshZones().outlines, z.outlines);
    QVERIFY(c.getGeoData().records5.isEmpty());
}

void TstFemdbStream::damagedStreams_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Each row writes the version-8 triangle with one field spoiled.
    auto triangle = [](const std::function<void(QDataStream&)>& spoil, int field) {
        QByteArray bytes;
        GvByteStream s(&bytes, QIODevice::WriteOnly);
        // The index in this list is the field number passed to the rows: 0 and 1 outer faces, 2
        // coordinates, 3 element slots, 4 types, 5 materials, 6 load ids, 7 nodes and 8 elements
        // per stage. Entry 2 is only a placeholder, because coordinates are doubles and are
        // written separately.
        const QList<QList<qint32>> ints = {{0, 0, 0}, {0, 1, 2}, {}, {0, 1, 2, -1}, {0}, {5}, {0}, {3}, {1}};
        s << qint32(8) << qint32(2) << qint32(4) << qint32(2);
        for (int f = 0; f < ints.size(); ++f) {
            if (f == field) {
                // The row writes its own bytes in place of the field, so it can also spoil the
                // count and not just the values.
                spoil(s);
                continue;
            }
            if (f == 2)
                s << QList<double>{0, 0, 1, 0, 0, 1};
            else
                s << ints.at(f);
        }
        s << QList<double>{} << 0.0 << 0.0 << 0.0 << 1.0 << 1.0 << 0.0 << QStringList() << QString("t");
        return bytes;
    };
    QTest::newRow("element node beyond the nodes") << triangle([](QDataStream& s) { s << QList<qint32>{0, 1, 3, -1}; }, 3);
    // A -1 is valid in an unused slot, as in the fourth one here, but not among the three that a
    // triangle uses.
    QTest::newRow("negative element node") << triangle([](QDataStream& s) { s << QList<qint32>{0, -1, 2, -1}; }, 3);
    QTest::newRow("slots not a whole element") << triangle([](QDataStream& s) { s << QList<qint32>{0, 1, 2}; }, 3);
    QTest::newRow("unknown element type") << triangle([](QDataStream& s) { s << QList<qint32>{40}; }, 4);
    QTest::newRow("element with more nodes than slots") << triangle([](QDataStream& s) { s << QList<qint32>{3}; }, 4);
    QTest::newRow("outer face of no element") << triangle([](QDataStream& s) { s << QList<qint32>{0, 0, 1}; }, 0);
    QTest::newRow("face index beyond the element") << triangle([](QDataStream& s) { s << QList<qint32>{0, 1, 3}; }, 1);
    QTest::newRow("stage with more nodes than the mesh") << triangle([](QDataStream& s) { s << QList<qint32>{4}; }, 7);
    // One node count stands against two element counts.
    QTest::newRow("stage lists of different lengths") << triangle([](QDataStream& s) { s << QList<qint32>{1, 1}; }, 8);
    QTest::newRow("stage with more elements than the mesh") << triangle([](QDataStream& s) { s << QList<qint32>{2}; }, 8);
    QTest::newRow("load id above the bound") << triangle([](QDataStream& s) { s << QList<qint32>{10000}; }, 6);
    // The number of stages is the largest load id plus one, which a 32-bit integer cannot hold for
    // this value.
    QTest::newRow("largest load id") << triangle([](QDataStream& s) { s << QList<qint32>{2147483647}; }, 6);
    QFile repro(QStringLiteral(GV_TEST_DATA_DIR "/femdb_loadid_1106103653.bin"));
    // A failed QVERIFY returns from the function, so the rows below would then not be added.
    QVERIFY(repro.open(QIODevice::ReadOnly));
    QTest::newRow("load id 1,106,103,653 (repro)") << repro.readAll();
    QByteArray manyStages;
    {
        GvByteStream s(&manyStages, QIODevice::WriteOnly);
        s << qint32(8) << qint32(2) << qint32(4) << qint32(2);
        s << QList<qint32>{} << QList<qint32>{} << QList<double>{0, 0, 1, 0, 0, 1};
        s << QList<qint32>{0, 1, 2, -1} << QList<qint32>{0} << QList<qint32>{5} << QList<qint32>{0};
        // Load ids 0 to maxLoadid allow maxLoadid + 1 stages, so this is one too many. Each entry
        // is valid by itself (3 nodes, 1 element), which leaves the length as the fault. The
        // parentheses matter: braces would make a list of two numbers.
        s << QList<qint32>(femdb::maxLoadid + 2, 3) << QList<qint32>(femdb::maxLoadid + 2, 1);
        s << QList<double>{} << 0.0 << 0.0 << 0.0 << 1.0 << 1.0 << 0.0 << QStringList() << QString("t");
    }
    QTest::newRow("more stages than load ids") << manyStages;
    // The count announces 536,870,912 doubles, 4 GiB, while only a few dozen bytes of other fields
    // follow.
    QTest::newRow("coordinate count beyond the bytes") << triangle([](QDataStream& s) { s << quint32(0x20000000); }, 2);
    // Seven values at two per node make 3.5 nodes.
    QTest::newRow("half a node") << triangle([](QDataStream& s) { s << QList<double>{0, 0, 1, 0, 0, 1, 7}; }, 2);
    QByteArray badSizes;
    {
        GvByteStream s(&badSizes, QIODevice::WriteOnly);
        s << qint32(9) << qint32(0) << qint32(4) << qint32(2);
    }
    QTest::newRow("no coordinates per node") << badSizes;
    // The last 4 bytes are the count of the empty extra-data list. They are cut off and replaced
    // by a list of five empty arrays.
    QByteArray fiveSlots = femdb(2, 4, 2).toByteArray().chopped(4);
    {
        QByteArray tail;
        GvByteStream s(&tail, QIODevice::WriteOnly);
        s << QList<QByteArray>(5);
        fiveSlots += tail;
    }
    QTest::newRow("five extra-data slots") << fiveSlots;
}

// A refused read must leave the target byte for byte as it was, and must also mark the stream as
// failed so that a caller reading on from it can tell.
void TstFemdbStream::damagedStreams()
{
    QFETCH(QByteArray, bytes);
    femdb db = fullMesh();
    const QByteArray before = db.toByteArray();
    GvByteStream s(bytes);
    QVERIFY(!db.stream_read(&s));
    QVERIFY(s.status() != QDataStream::Ok);
    QCOMPARE(db.toByteArray(), before);
}

// The largest load id is taken, one more is refused where it enters: the
// stream and AddEle.
void TstFemdbStream::loadIdBound()
{
    femdb db(2, 4, 2);
    const double xy[3][2] = {{0, 0}, {1, 0}, {0, 1}};
    for (const auto& p : xy)
        db.AddXYZ(p);
    const int tri[3] = {0, 1, 2};
    QVERIFY(!db.AddEle(femConst::Tri3, 0, femdb::maxLoadid + 1, tri));
    QCOMPARE(db.countOfEle(), 0);
    QVERIFY(db.AddEle(femConst::Tri3, 0, femdb::maxLoadid, tri));
    db.sortbyloadid();
    // One element with the largest id is enough to create all stages from 0 up to it, so the round
    // trip below also carries stage lists of the greatest allowed length.
    QCOMPARE(db.countOfLoad(), femdb::maxLoadid + 1);
    femdb back(2, 4, 2);
    QVERIFY(back.fromByteArray(db.toByteArray()));
    QCOMPARE(back.getMaxloadid(), femdb::maxLoadid);
}

void TstFemdbStream::everyCutRefused()
{
    const QByteArray whole = fullMesh().toByteArray();
    const femdb other = femtest::grid(1, 1);
    const QByteArray before = other.toByteArray();
    // Starts at 1 because a stream without bytes clears the mesh instead of keeping it, as
    // streamAtEnd() checks. The last cut lacks a single byte.
    for (int n = 1; n < whole.size(); ++n) {
        femdb db = other;
        QVERIFY2(!db.fromByteArray(whole.left(n)), qPrintable(QString("cut at %1").arg(n)));
        QCOMPARE(db.toByteArray(), before);
    }
}

void TstFemdbStream::fuzzedStreams()
{
    // Random bytes changed in a valid stream: a read either fails with the
    // mesh untouched or gives a mesh whose elements all name real nodes.
    const QByteArray whole = fullMesh().toByteArray();
    // The fixed seed makes a failing round repeatable.
    QRandomGenerator rng(103);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = whole;
        const int flips = 1 + rng.bounded(4);
        // A new byte may equal the old one, so a round can leave the stream unchanged.
        for (int k = 0; k < flips; ++k)
            bytes[rng.bounded(int(bytes.size()))] = char(rng.bounded(256));
        femdb db = femtest::grid(1, 1);
        if (!db.fromByteArray(bytes)) {
            // The one square of the starting mesh is still there after a refusal.
            QCOMPARE(db.countOfEle(), 1);
            continue;
        }
        ++accepted;
        for (int e = 0; e < db.countOfEle(); ++e)
            for (int k = 0; k < db.getNNode(e); ++k)
                QVERIFY(db.IeIp(e, k) >= 0 && db.IeIp(e, k) < db.countOfNode());
        for (int i = 0; i < db.countOfOutface(); ++i) {
            int nodes[8];
            // No result is compared here or for xy2rs() below; the calls have to get through
            // whatever faces and coordinates were accepted.
            db.getOutFaceNep(i, nodes);
        }
        double c[2] = {0.5, 0.5}, rs[2];
        db.xy2rs(c, rs);
        // Stage 99 may lie beyond the stages of the mesh, and the count must still stay within its
        // nodes.
        QVERIFY(db.countOfNodeAtloadid(99) <= db.countOfNode());
        // Its stages are few enough to order at once.
        QVERIFY(db.getMaxloadid() <= femdb::maxLoadid);
        db.sortbyloadid();
    }
    QVERIFY(accepted > 0);   // flips in coordinates and names are harmless
}

GV_TEST_CLASS(TstFemdbStream)
#include "tst_femdbstream.moc"
