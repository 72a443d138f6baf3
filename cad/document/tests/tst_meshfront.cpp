// The mesh front end of a document: the zone description sent to the mesh
// service, its refusals, the mesh rebuilt from the answer (through a
// stand-in mesher), hinge elements and measuring points.
#include "tst_zonefixture.h"

#include "geotools.h"
#include "gvmesherserversafe.h"
#include "gvmeshzones.h"
#include "gvtestregistry.h"
#include "options.h"

#include <QSignalSpy>
#include <QtTest>

using namespace doctest;
using namespace zonetest;

namespace {

// The text is the second argument of the signal, index 1. The messages come back in the order they
// were emitted, so callers can count them or look at the first.
QStringList messages(const QSignalSpy& spy)
{
    QStringList out;
    for (const QList<QVariant>& args : spy)
        out << args.at(1).toString();
    return out;
}

// The stand-in mesher: keeps what it was given and builds the mesh that
// `build` makes, or fails with `failure` when that is not 0.
struct FakeMesher
{
    // The recorded state sits in function-local statics because the mesher is handed over as the
    // address of a static function, with no object to keep data in. It therefore outlives a single
    // test: MesherScope resets `failure` and `build`, while `zones` and `answer` keep the values
    // of the last call.
    static GvMeshZones& zones()
    {
        static GvMeshZones z;
        return z;
    }
    static QByteArray& answer()
    {
        static QByteArray a;
        return a;
    }
    static int& failure()
    {
        static int f = 0;
        return f;
    }
    static std::function<void(femdb&)>& build()
    {
        static std::function<void(femdb&)> b;
        return b;
    }
    // The inputs are recorded before the failure check, so they can be examined after a failed
    // call too. A return of 0 means success.
    static int mesh(const GvMeshZones* z, const QByteArray& a, femdb* mesh, QString* why)
    {
        zones() = *z;
        answer() = a;
        if (failure() != 0) {
            // A failing mesher may have started on the mesh.
            const double p[2] = {99, 99};
            mesh->AddXYZ(p);
            if (why)
                *why = QStringLiteral("没有分区");
            return failure();
        }
        // Calling an empty std::function would throw, so with no builder set the mesh is left as
        // it came in and the call still succeeds.
        if (build())
            build()(*mesh);
        return 0;
    }
};

struct MesherScope
{
    // setMesher hands back the function that was installed before, which is kept for the
    // destructor.
    MesherScope() : old(GvCAD2dApp::setMesher(&FakeMesher::mesh))
    {
        FakeMesher::failure() = 0;
        FakeMesher::build() = {};
    }
    ~MesherScope() { GvCAD2dApp::setMesher(old); }
    GvCAD2dApp::MeshFunction old;
};

// Two beams of stages 2 and 3 meeting near x = 1: nodes 1 and 2 are the
// hinge's ends.
void twoBeams(femdb& mesh)
{
    // Node 4 at (5, 5) is used by the triangle alone, which gives hinges_data an end that lies on
    // a node but on no beam.
    const double xy[][2] = {{0, 0}, {1, 0}, {1, 0.5}, {2, 0.5}, {5, 5}};
    for (const auto& p : xy)
        mesh.AddXYZ(p);
    // The triangle fills its fourth slot by repeating its last node, while the beams use the first
    // two slots and pad the rest with 0.
    const int t[4] = {0, 1, 4, 4}, b1[4] = {0, 1, 0, 0}, b2[4] = {2, 3, 0, 0};
    mesh.AddEle(femConst::Tri3, 0, 0, t);
    // The numbers after the type are material and stage: this beam has material 1 and stage 2, the
    // next one material 2 and stage 3. The different materials let hinges() tell which beam a
    // hinge took its material from.
    mesh.AddEle(femConst::Beam2, 1, 2, b1);
    mesh.AddEle(femConst::Beam2, 2, 3, b2);
    mesh.sortbyloadid();
}

} // namespace

// Each test slot builds its own document, so the slots share no model data; what they do share is
// the options, the installed mesher and the statics of FakeMesher.
class TstMeshFront : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void zoneDescription();
    void refusedSizes_data();
    void refusedSizes();
    void noZoneNoBytes();
    void seepageZones();
    void rebuiltMesh();
    void failedMesherKeepsModel();
    void hinges_data();
    void hinges();
    void measuringPoints();
    void realMesher();

private:
    ProgramScope program;
};

// Qt Test runs this once before the other slots, so the options exist before the first document is
// built.
void TstMeshFront::initTestCase()
{
    options::create();
}

// Four items go in: two zones, a beam and a mesh line. Each differs in winding, closure, material
// or missing properties, so every entry of the description checks another rule.
void TstMeshFront::zoneDescription()
{
    StandInTypes types({16, 17});
    GvCAD2dApp doc;
    GvMaterials* mats = doc.getMaterials();
    // Material ids follow the order of adding: 粘土 gets 0 and 砂 gets 1. The checks on `matIds`
    // below depend on this order.
    mats->AddMat(0, QStringLiteral("粘土"));
    mats->AddMat(0, QStringLiteral("砂"));
    // Clockwise and open.
    Outline cw = rect(0, 0, 10, 5);
    std::reverse(cw.begin(), cw.end());
    GvCadItem* a = addZone(doc, cw, QStringLiteral("砂"));
    a->GetProperty()->updatePropertyValue(QStringLiteral("单元尺寸系数"), 0.5);
    a->GetProperty()->updatePropertyValue(QStringLiteral("加载步"), 2);
    // Anticlockwise, closed up to 0.00005.
    Outline closed = rect(0, 5, 10, 8);
    closed << QPointF(0.00005, 5);
    // A material name that the document does not know is no reason for refusal: the zone keeps the
    // name and gets id -1.
    auto* closedZone = new StandInItem(11, {{QStringLiteral("材料名"), QStringLiteral("无此材料")}});
    closedZone->SetNodes(&closed, -1);
    doc.addItem(closedZone, true);
    addStandIn(doc, 16, {QPointF(0, 8), QPointF(10, 8)},
               {{QStringLiteral("材料名"), QStringLiteral("粘土")}, {QStringLiteral("加载步"), QStringLiteral("3")}});
    // This line is given a known material on purpose. The description must ignore it and report id
    // -1 with an empty name, because a mesh line carries no material.
    addStandIn(doc, 17, {QPointF(10, 0), QPointF(0, 0)},
               {{QStringLiteral("材料名"), QStringLiteral("粘土")}, {QStringLiteral("单元尺寸系数"), QStringLiteral("2")}});

    GvMeshZones z;
    doc.getZones(&z);
    QCOMPARE(z.count(), 4);
    // Scene order is topmost first: the mesh line, the beam, then the zones.
    QList<int> order;
    for (int k = 0; k < z.count(); ++k)
        order << z.itemTypes.at(k);
    QCOMPARE(order, (QList<int>{17, 16, 11, 10}));

    // Positions in the description, which are the reverse of the order in which the items were
    // added.
    const int line = 0, beam = 1, rectZone = 2, poly = 3;
    // Reversed to run anticlockwise, closed once.
    QVector<QPointF> outline = z.outlines.at(poly);
    QCOMPARE(outline.size(), 5);
    QCOMPARE(outline.first(), outline.last());
    // PolygonArea is signed, and a positive value proves the anticlockwise order. The size and
    // closure checks would also pass for an outline left clockwise.
    QVERIFY(geotools::PolygonArea(&outline) > 0);
    for (const QPointF& p : rect(0, 0, 10, 5))
        QVERIFY(outline.contains(p));
    // 10 x 5 = 50, positive although the zone was drawn clockwise.
    QCOMPARE(z.areas.at(poly), 50.0);
    QCOMPARE(z.sizeFactors.at(poly), 0.5);
    QCOMPARE(z.stages.at(poly), 2);
    QCOMPARE(z.matIds.at(poly), 1);
    QCOMPARE(z.matNames.at(poly), QStringLiteral("砂"));
    QCOMPARE(z.kinds.at(poly), int(GvMeshZones::Zone));

    QCOMPARE(z.outlines.at(rectZone).size(), 5);   // not closed twice
    QCOMPARE(z.matIds.at(rectZone), -1);
    QCOMPARE(z.matNames.at(rectZone), QStringLiteral("无此材料"));

    QCOMPARE(z.outlines.at(beam).size(), 2);
    QCOMPARE(z.areas.at(beam), 0.0);
    QCOMPARE(z.kinds.at(beam), int(GvMeshZones::BeamLine));
    QCOMPARE(z.matIds.at(beam), 0);
    QCOMPARE(z.stages.at(beam), 3);
    QCOMPARE(z.sizeFactors.at(beam), 10.0);   // no such property

    // Lines are not turned round as zones are: the drawn direction from x = 10 to x = 0 must
    // survive.
    QCOMPARE(Outline(z.outlines.at(line).begin(), z.outlines.at(line).end()),
             (Outline{QPointF(10, 0), QPointF(0, 0)}));   // open, as drawn
    QCOMPARE(z.areas.at(line), 0.0);
    QCOMPARE(z.kinds.at(line), int(GvMeshZones::MeshLine));
    QCOMPARE(z.matIds.at(line), -1);
    QCOMPARE(z.matNames.at(line), QString());
    QCOMPARE(z.sizeFactors.at(line), 2.0);

    // The bytes for the service: the same zones, the size and the choice.
    QByteArray bytes;
    // Decoding the bytes again shows that nothing is lost on the way: 1.5 must return as the
    // reference size and 2 as the triangle choice.
    QVERIFY(doc.mesh_getZoneData(1.5, 2, bytes));
    GvMeshZones back;
    QVERIFY(back.fromByteArray(bytes));
    QCOMPARE(back.refSize, 1.5);
    QCOMPARE(back.triangleOnly, 2);
    QCOMPARE(back.outlines, z.outlines);
    QCOMPARE(back.matIds, z.matIds);
    QCOMPARE(back.kinds, z.kinds);
}

// Each row spoils one value and keeps the others valid, so a refusal can be traced to that value.
// Factor and stage go to the mesh line, the size to the call itself.
void TstMeshFront::refusedSizes_data()
{
    QTest::addColumn<QString>("factor");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("stage");
    const QString zero = QStringLiteral("0");
    QTest::newRow("factor 0.5") << QStringLiteral("0.5") << 1.0 << true << zero;
    QTest::newRow("factor 0") << QStringLiteral("0") << 1.0 << false << zero;
    QTest::newRow("factor negative") << QStringLiteral("-2") << 1.0 << false << zero;
    QTest::newRow("factor not a number reads 0") << QStringLiteral("abc") << 1.0 << false << zero;
    QTest::newRow("factor infinite") << QStringLiteral("inf") << 1.0 << false << zero;
    QTest::newRow("size 0") << QStringLiteral("1") << 0.0 << false << zero;
    QTest::newRow("size negative") << QStringLiteral("1") << -1.0 << false << zero;
    QTest::newRow("size NaN") << QStringLiteral("1") << qQNaN() << false << zero;
    // 9999 is the last stage accepted and 10000 the first refused, so the two rows pin the bound
    // from both sides.
    QTest::newRow("stage at the bound") << QStringLiteral("1") << 1.0 << true << QStringLiteral("9999");
    QTest::newRow("stage beyond the bound") << QStringLiteral("1") << 1.0 << false << QStringLiteral("10000");
    QTest::newRow("stage 2,147,483,647") << QStringLiteral("1") << 1.0 << false << QStringLiteral("2147483647");
}

// One bad value on a single item refuses the whole description, in the plain and in the seepage
// variant alike, although the zone beside it is valid.
void TstMeshFront::refusedSizes()
{
    QFETCH(QString, factor);
    QFETCH(double, size);
    QFETCH(bool, accepted);
    QFETCH(QString, stage);
    StandInTypes types({17});
    GvCAD2dApp doc;
    addZone(doc, rect(0, 0, 10, 5), QString());
    addStandIn(doc, 17, {QPointF(1, 1), QPointF(9, 1)},
               {{QStringLiteral("单元尺寸系数"), factor}, {QStringLiteral("名称"), QStringLiteral("控制线A")},
                {QStringLiteral("加载步"), stage}});
    QSignalSpy spy(&doc, &GvCAD2dBase::sig_msg);
    // A recognisable old content shows that a refused call leaves the caller's bytes alone, rather
    // than clearing them or writing part of a description.
    const QByteArray untouched("old");
    QByteArray bytes = untouched;
    QCOMPARE(doc.mesh_getZoneData(size, 0, bytes), accepted);
    QByteArray seepBytes = untouched;
    QCOMPARE(doc.mesh_getZoneDataforSeep(size, 0, seepBytes), accepted);
    if (accepted)
        return;
    QCOMPARE(bytes, untouched);
    QCOMPARE(seepBytes, untouched);
    const QStringList said = messages(spy);
    // Two refused calls, one message each.
    QCOMPARE(said.size(), 2);
    // A bad size belongs to no item, so the item's name is expected only when the size is good.
    // NaN > 0 is false, so the NaN row skips this check as well.
    if (size > 0)
        QVERIFY2(said.first().contains(QStringLiteral("控制线A")), qPrintable(said.first()));
}

// Size 1 is valid, so the refusal comes from the document having no zones.
void TstMeshFront::noZoneNoBytes()
{
    GvCAD2dApp doc;
    QByteArray bytes("old");
    QVERIFY(!doc.mesh_getZoneData(1, 0, bytes));
    QVERIFY(!doc.mesh_getZoneDataforSeep(1, 0, bytes));
    QCOMPARE(bytes, QByteArray("old"));
}

// Zones without a usable seepage material stay in the description, so the count remains 3, but
// they lose both id and name. The concrete with kx = 0 and ky = 1e-9 is treated like the unknown
// material, whose name is dropped here although getZones keeps it.
void TstMeshFront::seepageZones()
{
    GvCAD2dApp doc;
    GvMaterials* mats = doc.getMaterials();
    mats->AddMat(0, QStringLiteral("砂"));
    mats->AddMat(0, QStringLiteral("混凝土"));
    mats->at(0)->setSeepkxkykzmu(1e-5, 1e-5, 0, 0.2);
    mats->at(1)->setSeepkxkykzmu(0, 1e-9, 0, 0);
    addZone(doc, rect(0, 0, 10, 5), QStringLiteral("砂"));
    addZone(doc, rect(0, 5, 10, 8), QStringLiteral("混凝土"));
    addZone(doc, rect(0, 8, 10, 9), QStringLiteral("无此材料"));
    QByteArray bytes;
    QVERIFY(doc.mesh_getZoneDataforSeep(1, 0, bytes));
    GvMeshZones z;
    QVERIFY(z.fromByteArray(bytes));
    QCOMPARE(z.count(), 3);
    // Topmost first.
    QCOMPARE(z.matNames, (QStringList{QString(), QString(), QStringLiteral("砂")}));
    QCOMPARE(z.matIds, (QList<int>{-1, -1, 0}));
}

// The document is first given everything a rebuild has to replace: results, a hidden mesh and an
// odd node thickness. The checks then show that none of it survives.
void TstMeshFront::rebuiltMesh()
{
    MesherScope mesher;
    // The builder empties the saved material names, so the names found later must have been
    // written by the document after meshing.
    FakeMesher::build() = [](femdb& mesh) { fillMesh(mesh); mesh.saveMatNames({}); };
    GvCAD2dApp doc;
    fillModel(doc);
    doc.setMeshVisible(false);
    doc.getMesh()->setNodeThick1p(0, 3);
    GvMeshZones zones;
    doc.getZones(&zones);
    // A size set by hand and found again in FakeMesher::zones() proves that the mesher receives
    // the zones decoded from these bytes.
    zones.refSize = 2;
    const QByteArray zoneBytes = zones.toByteArray();
    QSignalSpy spy(&doc, &GvCAD2dBase::sig_msg);
    QVERIFY(doc.mesh_dataFromServer(zoneBytes, QByteArray("answer")));

    QCOMPARE(FakeMesher::answer(), QByteArray("answer"));
    QCOMPARE(FakeMesher::zones().refSize, 2.0);
    QCOMPARE(FakeMesher::zones().outlines, zones.outlines);
    // The mesh is fetched after the rebuild, so the checks look at the one the document holds now.
    femdb* mesh = doc.getMesh();
    QCOMPARE(mesh->countOfEle(), 3);
    QCOMPARE(messages(spy), QStringList{QStringLiteral("mesh:单元数=3,节点数=7,边界数=%1,最大加载号=1")
                                            .arg(mesh->countOfOutface())});
    // The zone bytes are stored with the mesh unchanged, so the description it was made from can
    // be read back from it.
    QCOMPARE(mesh->getXdata(0), zoneBytes);
    QCOMPARE(mesh->getMatNames_saved(), QStringList(doc.getMaterials()->getMatNames()));
    for (int i = 0; i < mesh->countOfNode(); ++i)
        QCOMPARE(mesh->get1t(i), 1.0);
    // Results of the old mesh are gone, both kinds.
    QCOMPARE(doc.getSeepStates()->count(), 0);
    QCOMPARE(doc.getStressStates()->count(), 0);
    // The emptied result set must refer to the current mesh, since later states take their node
    // count from it.
    QCOMPARE(doc.getSeepStates()->getDb(), mesh);
    QVERIFY(doc.MeshIsVisible());
}

// FakeMesher adds a stray node at (99, 99) before it fails. Comparing the serialised mesh before
// and after would reveal that node if the mesher worked directly on the document's mesh.
void TstMeshFront::failedMesherKeepsModel()
{
    MesherScope mesher;
    FakeMesher::failure() = 2;
    GvCAD2dApp doc;
    fillModel(doc);
    const QByteArray meshBefore = doc.getMesh()->toByteArray();
    const int seep = doc.getSeepStates()->count(), stress = doc.getStressStates()->count();
    // Without results to begin with, the later comparison of counts would prove nothing.
    QVERIFY(seep > 0 && stress > 0);
    QSignalSpy spy(&doc, &GvCAD2dBase::sig_msg);
    QVERIFY(!doc.mesh_dataFromServer(QByteArray(), QByteArray()));
    QCOMPARE(doc.getMesh()->toByteArray(), meshBefore);
    QCOMPARE(doc.getSeepStates()->count(), seep);
    QCOMPARE(doc.getStressStates()->count(), stress);
    const QStringList said = messages(spy);
    QCOMPARE(said.size(), 1);
    // The one message must carry the mesher's own reason, and the count line of a successful run
    // must not appear.
    QVERIFY(said.first().contains(QStringLiteral("没有分区")));
    QVERIFY(!said.first().contains(QStringLiteral("单元数")));
}

// The expected stage is the largest of the drawn step and the stages of the beams at both ends:
// max(0, 2, 3) = 3 and max(5, 2, 3) = 5. A step that is not a number counts as 0 and gives 3
// again.
void TstMeshFront::hinges_data()
{
    QTest::addColumn<Outline>("ends");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("hingeLoad");   // -1: no hinge
    QTest::newRow("stages 2 and 3, drawn at 0") << Outline{QPointF(1, 0), QPointF(1, 0.5)} << QStringLiteral("0") << 3;
    QTest::newRow("drawn at 5") << Outline{QPointF(1, 0), QPointF(1, 0.5)} << QStringLiteral("5") << 5;
    QTest::newRow("step not a number") << Outline{QPointF(1, 0), QPointF(1, 0.5)} << QStringLiteral("x") << 3;
    // (1, 0.6) is 0.1 away from the nearest node, too far to be matched to it.
    QTest::newRow("end off the nodes") << Outline{QPointF(1, 0), QPointF(1, 0.6)} << QStringLiteral("0") << -1;
    QTest::newRow("end on no beam") << Outline{QPointF(1, 0), QPointF(5, 5)} << QStringLiteral("0") << -1;
    QTest::newRow("drawn at the bound") << Outline{QPointF(1, 0), QPointF(1, 0.5)} << QStringLiteral("9999") << 9999;
    QTest::newRow("drawn beyond the bound")
        << Outline{QPointF(1, 0), QPointF(1, 0.5)} << QStringLiteral("10000") << -1;
    QTest::newRow("drawn at 2,147,483,647")
        << Outline{QPointF(1, 0), QPointF(1, 0.5)} << QStringLiteral("2147483647") << -1;
}

void TstMeshFront::hinges()
{
    QFETCH(Outline, ends);
    QFETCH(QString, step);
    QFETCH(int, hingeLoad);
    StandInTypes types({39});
    MesherScope mesher;
    FakeMesher::build() = twoBeams;
    GvCAD2dApp doc;
    addStandIn(doc, 39, ends, {{QStringLiteral("加载步"), step}});
    QSignalSpy spy(&doc, &GvCAD2dBase::sig_msg);
    QVERIFY(doc.mesh_dataFromServer(QByteArray(), QByteArray()));
    // A step beyond the bound is named, and the hinge left out.
    const bool beyond = step.toLongLong() > femdb::maxLoadid;
    QCOMPARE(messages(spy).filter(QStringLiteral("超过上限9999,未加入铰单元")).size(), beyond ? 1 : 0);
    const femdb* mesh = doc.getMesh();
    int hinge = -1;
    for (int e = 0; e < mesh->countOfEle(); ++e)
        if (mesh->getEleType(e) == femConst::BeamHinge)
            hinge = e;
    if (hingeLoad < 0) {
        QCOMPARE(hinge, -1);
        // The two beams and the triangle remain, with nothing half added.
        QCOMPARE(mesh->countOfEle(), 3);
        return;
    }
    QVERIFY(hinge >= 0);
    QCOMPARE(mesh->countOfEle(), 4);
    QCOMPARE(mesh->getEleLoadid(hinge), hingeLoad);
    QCOMPARE(mesh->getEleMatid(hinge), 1);   // the beam at the first end
    int nodes[8] = {};
    mesh->getNEP(hinge, nodes);
    // The hinge's nodes keep the order of the drawn ends, which also decides the beam its material
    // comes from.
    QCOMPARE(QPointF(mesh->get1x(nodes[0]), mesh->get1y(nodes[0])), ends.at(0));
    QCOMPARE(QPointF(mesh->get1x(nodes[1]), mesh->get1y(nodes[1])), ends.at(1));
    // Stages stay prefixes.
    for (int e = 1; e < mesh->countOfEle(); ++e)
        QVERIFY(mesh->getEleLoadid(e - 1) <= mesh->getEleLoadid(e));
}

// An item with several points yields one position, its first point. The order is topmost first, a
// hidden item is still listed, and an item without a name is called "0".
void TstMeshFront::measuringPoints()
{
    StandInTypes types({95});
    GvCAD2dApp doc;
    addStandIn(doc, 95, {QPointF(1, 2), QPointF(3, 4)}, {{QStringLiteral("名称"), QStringLiteral("P1")}});
    StandInItem* hidden = addStandIn(doc, 95, {QPointF(5, 6), QPointF(7, 8)});
    hidden->setVisible(false);
    // Old entries in both lists must be replaced, not added to.
    QList<QPointF> positions{QPointF(9, 9)};
    QStringList names{QStringLiteral("stale")};
    doc.getPointPositions(positions, names);
    QCOMPARE(positions, (QList<QPointF>{QPointF(5, 6), QPointF(1, 2)}));
    QCOMPARE(names, (QStringList{QStringLiteral("0"), QStringLiteral("P1")}));
}

// Zones, beams, a hinge and a mesh line through the zone bytes, the
// server's geometry layer and the mesher library; then a seepage run on
// the mesh between two heads.
void TstMeshFront::realMesher()
{
    StandInTypes types({16, 17, 39});
    GvCAD2dApp doc;
    GvMaterials* mats = doc.getMaterials();
    mats->AddMat(0, QStringLiteral("土"));
    mats->AddMat(1, QStringLiteral("梁"));
    mats->at(0)->setSeepkxkykzmu(1e-5, 1e-5, 0, 0.2);
    mats->matChanged();
    addZone(doc, rect(0, 0, 8, 5), QStringLiteral("土"));
    addZone(doc, rect(0, 5, 8, 8), QStringLiteral("土"));
    // Both beams lie on the border y = 5 shared by the two zones and meet at (4, 5), with stages 1
    // and 2.
    addStandIn(doc, 16, {QPointF(2, 5), QPointF(4, 5)},
               {{QStringLiteral("材料名"), QStringLiteral("梁")}, {QStringLiteral("加载步"), QStringLiteral("1")}});
    addStandIn(doc, 16, {QPointF(4, 5), QPointF(6, 5)},
               {{QStringLiteral("材料名"), QStringLiteral("梁")}, {QStringLiteral("加载步"), QStringLiteral("2")}});
    // The hinge joins the far ends of the two beams. Drawn at step 0, it has to take the later
    // beam's stage, 2.
    addStandIn(doc, 39, {QPointF(2, 5), QPointF(6, 5)}, {{QStringLiteral("加载步"), QStringLiteral("0")}});
    addStandIn(doc, 17, {QPointF(1, 1), QPointF(7, 1)});

    QByteArray zoneBytes;
    QVERIFY(doc.mesh_getZoneData(1.0, 0, zoneBytes));
    QByteArray answer;
    // The order matters: the zone bytes are made first, the server layer turns them into the
    // answer, and the document then needs both. No MesherScope is in force here, so the installed
    // mesher does the work.
    QVERIFY(GvMesherServerSafe::zones2geoData(zoneBytes, answer) > 0);
    QSignalSpy said(&doc, &GvCAD2dBase::sig_msg);
    QVERIFY(doc.mesh_dataFromServer(zoneBytes, answer));

    const femdb* mesh = doc.getMesh();
    // A loose lower bound, so the test does not depend on the exact mesh the library produces.
    QVERIFY(mesh->countOfEle() > 20);
    // The count line tells the mesher's mesh; the hinge comes after it.
    const QStringList lines = messages(said);
    QCOMPARE(lines.size(), 1);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^mesh:单元数=(\\d+),节点数=(\\d+),边界数=(\\d+),最大加载号=(\\d+)$"))
            .match(lines.first());
    QVERIFY2(m.hasMatch(), qPrintable(lines.first()));
    // One element fewer than the mesh now has, because the hinge was added after counting. The
    // node count matches exactly, since a hinge joins existing nodes.
    QCOMPARE(m.captured(1).toInt(), mesh->countOfEle() - 1);
    QCOMPARE(m.captured(2).toInt(), mesh->countOfNode());
    QVERIFY(m.captured(3).toInt() > 0);
    QCOMPARE(m.captured(4).toInt(), 2);

    int hinges = 0, beams = 0;
    for (int e = 0; e < mesh->countOfEle(); ++e) {
        if (mesh->getEleType(e) == femConst::Beam2)
            ++beams;
        if (mesh->getEleType(e) != femConst::BeamHinge)
            continue;
        ++hinges;
        QCOMPARE(mesh->getEleLoadid(e), 2);   // max(0, 1, 2)
        QCOMPARE(mesh->getEleMatid(e), 1);
    }
    QCOMPARE(hinges, 1);
    // The mesher may split a drawn beam into several elements, so only a minimum of one per beam
    // is certain.
    QVERIFY(beams >= 2);
    for (int e = 1; e < mesh->countOfEle(); ++e)
        QVERIFY(mesh->getEleLoadid(e - 1) <= mesh->getEleLoadid(e));
    QCOMPARE(doc.getMesh()->getXdata(0), zoneBytes);

    // A steady run between heads 20 at x = 0 and 14 at x = 8, both above the
    // top: saturated throughout, h = 20 - 0.75 x.
    const QList<QPointF> leftSide{QPointF(0, 0), QPointF(0, 8)}, rightSide{QPointF(8, 0), QPointF(8, 8)};
    // The slope is (14 - 20) / 8 = -0.75, so at x = 4 the head must be 17.
    for (const auto& [side, h] : {std::pair{leftSide, 20.0}, std::pair{rightSide, 14.0}}) {
        GvCadItem* head = GvCadItems::newItem(18, QString());
        head->SetNodes(&side, -1);
        head->GetProperty()->setPropertyValue(QStringLiteral("水位H(m)"), h);
        doc.addItem(head, true);
    }
    QVERIFY(doc.seepSolve(false, false) >= 0);
    QVERIFY(doc.getSeepStates()->count() >= 1);
    const femState* state = doc.getSeepStates()->at(0);
    for (int n = 0; n < mesh->countOfNode(); ++n) {
        // Nodes without a value in this state are skipped. Note the argument order: this call
        // takes the node second, get1NodeValue takes it first.
        if (!state->nodehaveNodeIv(0, n))
            continue;
        // Both zones have the same soil, so the exact head is linear in x. Linear elements
        // reproduce such a field whatever the mesh looks like, which allows a tolerance as tight
        // as 1e-6.
        QVERIFY2(std::fabs(state->get1NodeValue(n, 0) - (20 - 0.75 * mesh->get1x(n))) < 1e-6,
                 qPrintable(QStringLiteral("node %1 (%2, %3): %4").arg(n).arg(mesh->get1x(n)).arg(mesh->get1y(n))
                                .arg(state->get1NodeValue(n, 0))));
    }
}

GV_TEST_CLASS(TstMeshFront)
#include "tst_meshfront.moc"
