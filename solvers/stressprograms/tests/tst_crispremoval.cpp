// Elements removed in a step (excavation): an elastic column between
// lateral rollers, loaded by its own weight in the first step, loses its
// upper part in the second. Linear elasticity makes the end state that of
// the remaining column under its own weight alone:
//   sigma y = unitWeight (H0 - y), sigma x = nu / (1 - nu) sigma y,
//   u(y) = -unitWeight (H0 y - y^2 / 2) / M,
// which the quadratic elements hold exactly at every node and point.
#include "crispanalysis.h"
#include "crisplisting.h"
#include "crispmodel.h"
#include "gvtestregistry.h"

#include <QHash>
#include <QtTest>

#include <array>
#include <cmath>

using namespace crisp;

namespace {

const double E = 1.0e4, nu = 0.3, unitWeight = 20.0;
const double M = E * (1 - nu) / ((1 + nu) * (1 - 2 * nu));

// nx x ny cells of dx x dy, each a quadrilateral or two triangles; element
// loads of the own weight (consistent nodal forces of a uniform body force:
// quadrilateral corners +1/12, mid-sides -1/3 of the weight; triangle
// corners 0, mid-sides 1/3).
struct Column
{
    Data d;
    QList<int> rowOf;   // element -> row of cells
    int nx, ny;
    double dx, dy;
    Column(bool triangles, int nx_, int ny_, double dx_, double dy_) : nx(nx_), ny(ny_), dx(dx_), dy(dy_)
    {
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i)
                d.nodes << Node{i * dx, j * dy};
        Material m;
        m.model = Elastic;
        m.values = {E, E, nu, nu, E / (2 * (1 + nu)), 0, 10, 0, 0, 0, 0, 0, 0, 0};
        d.materials << m;
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                const int a = j * (nx + 1) + i + 1;
                const int q[4] = {a, a + 1, a + nx + 2, a + nx + 1};
                if (triangles) {
                    add(Tri, {q[0], q[1], q[2], q[0]}, j);
                    add(Tri, {q[0], q[2], q[3], q[0]}, j);
                } else {
                    add(Quad, {q[0], q[1], q[2], q[3]}, j);
                }
            }
    }
    void add(int code, std::array<int, 4> n, int row)
    {
        Element e;
        e.code = code;
        e.material = 1;
        e.nodeCount = 4;
        for (int k = 0; k < 4; ++k)
            e.nodes[k] = n[k];
        d.elements << e;
        rowOf << row;
    }
    void weight(Step& st) const
    {
        for (qsizetype e = 0; e < d.elements.size(); ++e) {
            const bool tri = d.elements[e].isTriangle();
            const double W = unitWeight * dx * dy / (tri ? 2 : 1);
            for (int k = 1; k <= (tri ? 6 : 8); ++k) {
                const bool corner = k <= (tri ? 3 : 4);
                const double share = corner ? (tri ? 0.0 : 1.0 / 12) : -1.0 / 3;
                st.loads << EleLoad{int(e + 1), k, 0, share * W};
            }
        }
    }
    // Base held, rollers on both sides, on the elements of rows < rows.
    void supports(Step& st, int rows) const
    {
        for (qsizetype e = 0; e < d.elements.size(); ++e) {
            if (rowOf[e] >= rows)
                continue;
            const Element& el = d.elements[e];
            const int corners = el.isTriangle() ? 3 : 4;
            for (int k = 0; k < corners; ++k) {
                const int a = el.nodes[k], b = el.nodes[(k + 1) % corners];
                const Node &p = d.nodes[a - 1], &q = d.nodes[b - 1];
                const bool base = p.y == 0 && q.y == 0;
                const bool side = (p.x == 0 && q.x == 0) || (p.x == nx * dx && q.x == nx * dx);
                if (base || side)
                    st.edges << EdgeFix{int(e + 1), a, b, DofX, 1, {0, 0, 0}};
                if (base)
                    st.edges << EdgeFix{int(e + 1), a, b, DofY, 1, {0, 0, 0}};
            }
        }
    }
};

Step step(int number, int first, const QList<double>& fractions)
{
    Step st;
    st.number = number;
    st.firstIncrement = first;
    st.lastIncrement = first + int(fractions.size()) - 1;
    st.fractions = fractions;
    for (qsizetype k = 0; k < fractions.size(); ++k)
        st.outputFlags << QStringLiteral("00000");
    return st;
}

using crisplisting::Block;

} // namespace

class TstCrispRemoval : public QObject
{
    Q_OBJECT
private slots:
    void excavatedColumn_data()
    {
        QTest::addColumn<bool>("triangles");
        QTest::addColumn<QList<double>>("fractions");
        QTest::newRow("quadrilaterals, one increment") << false << QList<double>{1.0};
        QTest::newRow("triangles, one increment") << true << QList<double>{1.0};
        QTest::newRow("quadrilaterals, three increments") << false << QList<double>{0.05, 0.475, 0.475};
    }
    void excavatedColumn()
    {
        QFETCH(bool, triangles);
        QFETCH(QList<double>, fractions);
        const int rows = 6, kept = 2;
        const double H0 = 2.0;
        Column c(triangles, 2, rows, 0.5, 1.0);
        Step built = step(1, 1, {1.0});
        c.weight(built);
        c.supports(built, rows);
        Step dug = step(2, 2, fractions);
        for (qsizetype e = 0; e < c.d.elements.size(); ++e)
            if (c.rowOf[e] >= kept) {
                dug.removed << int(e + 1);
                c.d.elements[e].removedIn = 1;
            }
        c.supports(dug, kept);
        c.d.steps << built << dug;

        QString text, error;
        QTextStream out(&text);
        QVERIFY2(Analysis::run(c.d, out, error), qPrintable(error));
        const QList<Block> blocks = crisplisting::blocks(text);
        QCOMPARE(blocks.size(), 2);
        const Block& last = blocks.last();
        const double tolU = 1e-9 * unitWeight * 36 / M, tolS = 1e-9 * unitWeight * 6;
        // Before: the whole column under its weight.
        for (int n = 1; n <= c.d.nodes.size(); ++n) {
            const double y = c.d.nodes[n - 1].y;
            QVERIFY(std::fabs(blocks.first().disp[n].y() + unitWeight * (6 * y - y * y / 2) / M) < tolU);
        }
        // After: only the nodes of the remaining part, as if it stood alone.
        for (int n = 1; n <= c.d.nodes.size(); ++n) {
            const double y = c.d.nodes[n - 1].y;
            QCOMPARE(last.disp.contains(n), y <= H0 + 1e-9);
            if (!last.disp.contains(n))
                continue;
            const double u = -unitWeight * (H0 * y - y * y / 2) / M;
            QVERIFY2(std::fabs(last.disp[n].y() - u) < tolU,
                     qPrintable(QStringLiteral("node %1: %2 vs %3").arg(n).arg(last.disp[n].y()).arg(u)));
            QVERIFY(std::fabs(last.disp[n].x()) < tolU);
        }
        QCOMPARE(last.rows.size(), triangles ? 2 * 2 * kept : 2 * kept);
        for (auto it = last.rows.cbegin(); it != last.rows.cend(); ++it)
            for (const QList<double>& row : it.value()) {
                const double sy = unitWeight * (H0 - row[2]);
                QVERIFY2(std::fabs(row[4] - sy) < tolS,
                         qPrintable(QStringLiteral("element %1: %2 vs %3").arg(it.key()).arg(row[4]).arg(sy)));
                QVERIFY(std::fabs(row[3] - nu / (1 - nu) * sy) < tolS);
                QVERIFY(std::fabs(row[6]) < tolS);
            }
    }

    // What a removal may not do: load, fix or remove again what is gone.
    void refusals_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("named");
        QTest::newRow("load on a removed element") << 0 << QStringLiteral("load on element 6");
        QTest::newRow("fixity on a removed element") << 1 << QStringLiteral("fixity on element 6");
    }
    void refusals()
    {
        QFETCH(int, kind);
        QFETCH(QString, named);
        Column c(false, 1, 6, 1, 1);
        Step built = step(1, 1, {1.0});
        c.weight(built);
        c.supports(built, 6);
        Step dug = step(2, 2, {1.0});
        dug.removed << 6;
        c.d.elements[5].removedIn = 1;
        c.supports(dug, 5);
        if (kind == 0)
            dug.loads << EleLoad{6, 3, 0, -1};
        else
            dug.edges << EdgeFix{6, 6 * 2 + 1, 6 * 2 + 2, DofY, 1, {0, 0, 0}};
        c.d.steps << built << dug;
        QString text, error;
        QTextStream out(&text);
        QVERIFY(!Analysis::run(c.d, out, error));
        QVERIFY2(error.contains(named), qPrintable(error));
    }
};

GV_TEST_CLASS(TstCrispRemoval)
#include "tst_crispremoval.moc"
