// Weights, seepage and seismic forces of a seepage field, against values
// worked by hand on a mesh whose state holds linear fields.
#include "allocationcounter.h"
#include "femconst.h"
#include "femdb.h"
#include "femstate.h"
#include "femstates.h"
#include "gvtestregistry.h"
#include "slopefixtures.h"
#include "slopeslider.h"

#include <QtTest>

#include <cmath>

using namespace slopeFixture;

namespace {

// The gradients are uniform, so the seepage force on a slice reduces to 10 times the gradient
// times the saturated area.
const double ix = 0.1, iy = 0.05;   // hydraulic gradient of the state
// The head is 0 at y = 5.005, halfway up the 0.01 m layer, which therefore splits into a wet and a
// dry half of 0.005 m each.
const double wetTop = 5.005;        // pressure head 5.005 - y

QList<QPointF> arc(double r = 7)
{
    QList<QPointF> line;
    for (int k = 0; k <= 180; ++k)
        line.append(QPointF(10 - r * std::cos(M_PI * k / 180), 10 - r * std::sin(M_PI * k / 180)));
    // sin(M_PI) is not exactly 0 in floating point, so the ends are set outright to lie on the
    // ground at y = 10.
    line.first() = QPointF(10 - r, 10);
    line.last() = QPointF(10 + r, 10);
    return line;
}

// Clay (19, buoyant 9) below 5 m, a 0.01 m clay layer, sand (18) above;
// a 20 x 10 mesh of 1 m squares of clay (material 0).
struct Field
{
    TestSlopedb db;
    // Members are built in declaration order, so mesh has to stand before states, whose
    // constructor receives its address.
    femdb mesh{2, 4, 2};
    femStates states{&mesh, {QStringLiteral("水压(m)")}, {QStringLiteral("x水力坡降"), QStringLiteral("y水力坡降")}};

    // Returns an empty string on success, otherwise a message. A nonzero acceleration also adds
    // the item 80 line with factor 1.0 at both ends, which the seismic case multiplies into its
    // forces.
    QString make(double acceleration = 0)
    {
        slopeCadData d;
        slopeCadMaterial clay = material(QStringLiteral("粘土"), 19);
        clay.mat.gamaF = 9;
        slopeCadMaterial sand = material(QStringLiteral("砂"), 18);
        sand.mat.gamaF = 8;
        d.materials = {clay, sand};
        addZone(d, box(0, 0, 20, 5), QStringLiteral("粘土"));
        addZone(d, box(0, 5, 20, 5.01), QStringLiteral("粘土"));
        addZone(d, box(0, 5.01, 20, 10), QStringLiteral("砂"));
        d.seepStateNames = {QStringLiteral("S1")};
        d.jobs = {job(QStringLiteral("J"), QStringLiteral("正常运行期"), QStringLiteral("有效应力法"), QString(),
                      QStringLiteral("(渗流场)S1"), acceleration)};
        if (acceleration != 0)
            d.items.append(item(80, {QPointF(0, -5), QPointF(0, 20)}, {}, {1.0, 1.0}));
        for (int j = 0; j <= 10; ++j)
            for (int i = 0; i <= 20; ++i) {
                const double c[2] = {double(i), double(j)};
                mesh.AddXYZ(c);
            }
        for (int j = 0; j < 10; ++j)
            for (int i = 0; i < 20; ++i) {
                const int a = j * 21 + i;
                // Rows hold 21 nodes, so the node above a is a + 21. Cell (0, 0) gets 0, 1, 22,
                // 21, counterclockwise from its lower left corner.
                const int nodes[4] = {a, a + 1, a + 22, a + 21};
                mesh.AddEle(femConst::Quad4, 0, 0, nodes);
            }
        mesh.sortbyloadid();   // stage counts
        states.addState(QStringLiteral("S1"), 0, 4);
        femState* s = states.at(0);
        // Variable 0 of the nodes is the pressure head; for the elements below, 0 and 1 are the x
        // and y gradients, in the order of the name lists given to states.
        for (int n = 0; n < s->getNumofNode(); ++n)
            s->set1NodeValue(0, n, wetTop - mesh.get1y(n));
        const double gx[4] = {ix, ix, ix, ix}, gy[4] = {iy, iy, iy, iy};
        for (int e = 0; e < s->getNumofEle(); ++e) {
            s->set1EleValue(0, e, gx, 4);
            s->set1EleValue(1, e, gy, 4);
        }
        // The loops above run over the state's own counts, so a state with no nodes would be
        // filled without complaint; this check turns that into a message.
        if (s->getNumofNode() != mesh.countOfNode())
            return QStringLiteral("state without the mesh's nodes");
        return db.fill(d);
    }
    // The slider gets bare addresses, so the Field must outlive it; the tests declare the Field
    // first for that reason.
    void attach(slopeSlider& s)
    {
        s.mesh = &mesh;
        s.seepStates = &states;
    }
};

} // namespace

// Each slot builds its own Field and slider, so no slot depends on what another has left behind.
class TstSlopeSeepage : public QObject
{
    Q_OBJECT
private slots:
    void linearHead()
    {
        Field f;
        QCOMPARE(f.make(), QString());
        slopeSlider s(10, &f.db);
        f.attach(s);
        const QList<QPointF> line = arc();
        QVERIFY(s.makeSlices(0, &line, 10, 10, 7));
        QCOMPARE(s.setJob(), 0);
        int wet = 0;
        for (int i = 0; i < 10; ++i) {
            const slopeSlice& c = s.slices[i];
            const slopeSliceForces& R = s.forces[i];
            const double b = c.width;
            // saturated: the clay under 5 m and the lower cell of the 0.01 m layer
            const double t = c.midY < 5 ? 5 - c.midY + 0.005 : 0.0;
            // Slice 2 has its base middle at y = 3.992: t is 1.013, of which 0.005 lies in the
            // thin layer, and sand is 4.99. The neighbouring slice 1 sits at 5.1, so no base
            // middle falls inside the thin layer, where these formulas would not hold.
            const double thin = c.midY < 5 ? 0.01 : 0.0;
            const double sand = 10 - qMax(c.midY, 5.01);
            QCOMPARE(R.underwater, c.midY < wetTop);
            wet += c.midY < 5;
            QVERIFY2(std::fabs(R.seepForceX - 10 * s.slideDirection * ix * b * t) < 1e-9,
                     qPrintable(QStringLiteral("%1: %2").arg(i).arg(R.seepForceX)));
            QVERIFY(std::fabs(R.seepForceY - 10 * -iy * b * t) < 1e-9);
            // The wet part weighs its buoyant 9, the dry half of the thin layer its full 19. The
            // comparison thin > 0 counts as 1 or 0, so the half is taken off only where the slice
            // crosses the layer.
            QVERIFY(std::fabs(R.effectiveWeight - b * (9 * t + 19 * (thin - 0.005 * (thin > 0)) + 18 * sand)) < 1e-9);
            QVERIFY(std::fabs(R.grossWeight - b * (19 * t + 19 * (thin - 0.005 * (thin > 0)) + 18 * sand)) < 1e-9);
            // With a seepage field the water acts through seepForceX, seepForceY and the buoyant
            // weight; the two phreatic line values stay 0.
            QCOMPARE(R.seepWaterWeight, 0.0);
            QCOMPARE(R.outsideWaterLevel, 0.0);
            QCOMPARE(R.seismicH, 0.0);
            if (t > 0) {
                // nodal forces keep the resultant and its height
                double fx = 0, fy = 0, moment = 0;
                // The moment is taken about the height of the base middle, the same reference as
                // seepForceBaseMoment.
                for (int k = 0; k < 8; ++k) {
                    fx += R.seepForceNodal[k][0];
                    fy += R.seepForceNodal[k][1];
                    moment += R.seepForceNodal[k][0] * (c.elementNodes[k][1] - c.midY);
                }
                QVERIFY(std::fabs(fx - s.slideDirection * R.seepForceX) < 1e-9);
                // Nodal forces follow the mesh axes, while seepForceX is positive along the
                // sliding and seepForceY has the opposite sign to the nodal y.
                QVERIFY(std::fabs(fy + R.seepForceY) < 1e-9);
                QVERIFY(std::fabs(moment - s.slideDirection * R.seepForceBaseMoment) < 1e-9);
            } else {
                QCOMPARE(R.seepForceNodal[0][0], 0.0);
            }
        }
        // Guards the loop itself: both the wet and the dry branch must have been taken.
        QVERIFY(wet > 0 && wet < 10);
    }

    void seismicOverCells()
    {
        Field f;
        QCOMPARE(f.make(0.2), QString());
        slopeSlider s(10, &f.db);
        f.attach(s);
        const QList<QPointF> line = arc();
        QVERIFY(s.makeSlices(0, &line, 10, 10, 7));
        QCOMPARE(s.setJob(), 0);
        for (int i = 0; i < 10; ++i) {
            const slopeSliceForces& R = s.forces[i];
            // Slice 0 is dry sand 2.1 m high and 1.4 m wide: it weighs 52.92, so seismicH is 0.05
            // * 52.92 = 2.646 and seismicV 0.882.
            QVERIFY(std::fabs(R.seismicH - 0.25 * 0.2 * R.grossWeight) < 1e-9);
            QVERIFY(std::fabs(R.seismicV - R.seismicH / 3) < 1e-12);
        }
    }

    void failures()
    {
        Field f;
        QCOMPARE(f.make(), QString());
        slopeSlider s(10, &f.db);
        const QList<QPointF> line = arc();
        QVERIFY(s.makeSlices(0, &line, 10, 10, 7));
        // no mesh comes first
        QCOMPARE(s.setJob(), -1);
        QCOMPARE(s.errorText, QStringLiteral("无单元,"));
        // A mesh without elements gives the same message as no mesh at all.
        femdb empty(2, 4, 2);
        s.mesh = &empty;
        s.seepStates = &f.states;
        QCOMPARE(s.setJob(), -1);
        QCOMPARE(s.errorText, QStringLiteral("无单元,"));
        s.mesh = &f.mesh;
        femStates none(&f.mesh);
        s.seepStates = &none;
        QCOMPARE(s.setJob(), -1);
        QCOMPARE(s.errorText, QStringLiteral("无渗流场数据,"));
        // a missing gradient variable is named, and nothing is written
        femStates noGradient(&f.mesh, {QStringLiteral("水压(m)")}, {QStringLiteral("x水力坡降")});
        noGradient.addState(QStringLiteral("S1"), 0, 4);
        s.seepStates = &noGradient;
        QCOMPARE(s.seepageFieldForces(u"S1", s.forces), -1);
        QCOMPARE(s.errorText, QStringLiteral("渗流场数据中找不到变量:y水力坡降,"));
        // Slice 5 would have weight after a successful run, so 0 here shows that the variables are
        // looked up before forces are filled.
        QCOMPARE(s.forces[5].effectiveWeight, 0.0);
        // a missing state
        s.seepStates = &f.states;
        QCOMPARE(s.seepageFieldForces(u"S2", s.forces), -1);
        QCOMPARE(s.errorText, QStringLiteral("找不到渗流场:S2,"));
        // The same slider succeeds once the inputs are right, so earlier failures leave nothing
        // that blocks it.
        QCOMPARE(s.seepageFieldForces(u"S1", s.forces), 0);
    }

    void warmSetJobAllocatesNothing()
    {
        if (!allocationCounter::available())
            QSKIP("heap requests cannot be counted in this build");
        Field f;
        QCOMPARE(f.make(0.1), QString());
        slopeSlider s(30, &f.db);
        f.attach(s);
        QList<QList<QPointF>> arcs;
        for (double r : {7.0, 6.5, 6.0})
            arcs.append(arc(r));
        // The first cut and setJob may allocate their buffers; the arcs are built beforehand too,
        // so the count below covers only repeated work.
        QVERIFY(s.makeSlices(0, &arcs[0], 10, 10, 7));
        QCOMPARE(s.setJob(), 0);
        const long long before = allocationCounter::count();
        for (int k = 1; k < arcs.size(); ++k) {
            // The radius has to match the list above: k = 1 gives 6.5 and k = 2 gives 6.0.
            QVERIFY(s.makeSlices(0, &arcs[k], 10, 10, 7.0 - 0.5 * k));
            QCOMPARE(s.setJob(), 0);
        }
        QCOMPARE(allocationCounter::count() - before, 0LL);
    }
};

// The moc output is included below because a Q_OBJECT class defined in a .cpp file needs its
// generated code after the full class definition.
GV_TEST_CLASS(TstSlopeSeepage)
#include "tst_slopeseepage.moc"
