// The stress programs' staged analysis on a plane-strain embankment of
// about 1e4 corner nodes (eight-node quadrilaterals, so some 4e4 nodes with
// the mid-sides): a foundation layer (stage 0) and four lifts of a
// trapezoidal fill (stages 1-4), all of one Duncan-Chang E-B material,
// five steps of ten increments each; the tangent stiffness is assembled and
// factorised for every increment. Prints the time of every increment, per
// step and in total; then the last increment's system handed to CHOLMOD
// bare (analysis, factor, solve) beside our mean time per increment.
//
// Usage: bench_crisp [cells across the foundation, default 200]
#include "barecholmod.h"
#include "crispanalysis.h"
#include "crispmodel.h"
#include "dssequation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace crisp;

const int steps = 5, increments = 10;
const double unitWeight = 20;

struct Mesh
{
    Data d;
    QList<int> rowOf;
};

// Foundation of nx x ny unit cells, then a fill of four lifts of `liftRows`
// rows whose sides slope 1 : 1.5, its base 0.8 of the foundation's width.
Mesh embankment(int nx)
{
    const int ny = nx / 5, liftRows = nx / 40;
    const int fillRows = 4 * liftRows;
    Mesh m;
    const int cols = nx + 1;
    QVector<int> number((ny + fillRows + 1) * cols, 0);
    auto node = [&](int i, int j) {
        int& n = number[j * cols + i];
        if (n == 0) {
            m.d.nodes << Node{double(i), double(j)};
            n = int(m.d.nodes.size());
        }
        return n;
    };
    const double baseLeft = 0.1 * nx, baseRight = 0.9 * nx;
    for (int j = 0; j < ny + fillRows; ++j)
        for (int i = 0; i < nx; ++i) {
            if (j >= ny) {
                const double h = j + 1 - ny;   // top of the cell above the foundation
                if (i < baseLeft + 1.5 * h || i + 1 > baseRight - 1.5 * h)
                    continue;
            }
            Element e;
            e.code = Quad;
            e.material = 1;
            e.nodeCount = 4;
            const int n[4] = {node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)};
            std::copy(n, n + 4, e.nodes);
            e.step = j < ny ? 0 : 1 + (j - ny) / liftRows;
            m.d.elements << e;
            m.rowOf << j;
        }
    // Stage order as the driver writes it: by stage, the later ones listed
    // for construction.
    QList<int> order(m.d.elements.size());
    for (int k = 0; k < order.size(); ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return m.d.elements[a].step < m.d.elements[b].step; });
    QList<Element> sorted;
    for (int k : order)
        sorted << m.d.elements[k];
    m.d.elements = sorted;

    Material mat;
    mat.model = DuncanEb;
    // K, Rf, c, phi0, n, Kur, 10, unit weight, kx, ky, Kb, m, 0, dphi.
    mat.values = {400, 0.8, 20, 35, 0.45, 800, 10, 0, 0, 0, 200, 0.3, 0, 5};
    m.d.materials << mat;

    for (int s = 0; s < steps; ++s) {
        Step st;
        st.number = s + 1;
        st.firstIncrement = s * increments + 1;
        st.lastIncrement = (s + 1) * increments;
        st.time = 86400;
        st.fractions << 0.05;
        for (int k = 1; k < increments; ++k)
            st.fractions << 0.95 / (increments - 1);
        for (int k = 0; k < increments; ++k)
            st.outputFlags << QString::fromLatin1(k + 1 < increments ? "00000" : "02021");
        for (qsizetype e = 0; e < m.d.elements.size(); ++e) {
            const Element& el = m.d.elements[e];
            if (el.step == s && s > 0)
                st.added << int(e + 1);
            if (el.step == s) {
                // Own weight of a unit cell: corners +1/12, mid-sides -1/3.
                for (int k = 1; k <= 8; ++k)
                    st.loads << EleLoad{int(e + 1), k, 0, (k <= 4 ? 1.0 / 12 : -1.0 / 3) * unitWeight};
            }
            if (el.step > s)
                continue;
            for (int k = 0; k < 4; ++k) {
                const int a = el.nodes[k], b = el.nodes[(k + 1) % 4];
                const Node &p = m.d.nodes[a - 1], &q = m.d.nodes[b - 1];
                const bool base = p.y == 0 && q.y == 0;
                const bool side = (p.x == 0 && q.x == 0) || (p.x == nx && q.x == nx);
                if (base || side)
                    st.edges << EdgeFix{int(e + 1), a, b, DofX, 1, {0, 0, 0}};
                if (base)
                    st.edges << EdgeFix{int(e + 1), a, b, DofY, 1, {0, 0, 0}};
            }
        }
        if (s > 0)
            m.d.constructionList << st.added;
        m.d.steps << st;
    }
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int nx = argc > 1 ? std::max(40, std::atoi(argv[1])) : 200;
    const Mesh m = embankment(nx);

    QElapsedTimer clock;
    QList<double> marks;        // end of every increment
    QList<double> writes;       // time of every step's listing block
    double last = 0;
    std::vector<int> rowIndex, columns;
    std::vector<double> values, rhs;
    auto progress = [&](const QString& text) {
        const double now = clock.nsecsElapsed() / 1e6;
        if (text.contains(QLatin1String("listing")))
            writes << now - last;
        else
            marks << now;
        last = now;
    };
    auto solved = [&](const dssStruct& s) {
        // The last increment's system; copying it is small beside its factorisation.
        rowIndex.assign(s.rowIndex, s.rowIndex + s.rows + 1);
        columns.assign(s.columns, s.columns + s.nnz);
        values.assign(s.values, s.values + s.nnz);
        rhs.assign(s.rhs, s.rhs + s.rows);
    };
    QString listing, error;
    QTextStream out(&listing);
    clock.start();
    const bool ok = Analysis::run(m.d, out, error, progress, solved);
    const double total = clock.nsecsElapsed() / 1e6;
    if (!ok) {
        std::printf("analysis failed: %s\n", qPrintable(error));
        return 1;
    }
    double written = 0;
    for (double w : writes)
        written += w;
    const int count = steps * increments;
    std::printf("staged Duncan-Chang analysis: %d corner nodes, %d elements, %d steps x %d increments, "
                "%d unknowns in the last\n",
                int(m.d.nodes.size()), int(m.d.elements.size()), steps, increments, int(rhs.size()));
    std::printf("  total %.0f ms, per increment %.1f ms; of the total, listing blocks %.0f ms (%.0f kB)\n", total,
                total / count, written, listing.size() / 1024.0);
    std::printf("  (the first increment of a step also sets up the step: pattern, ordering, fixities)\n");
    double previous = 0;
    for (int s = 0; s < steps; ++s) {
        std::printf("  step %d increments (ms):", s + 1);
        for (int k = 0; k < increments; ++k) {
            const double at = marks.value(s * increments + k);
            std::printf(" %.0f", at - previous);
            previous = at;
        }
        previous += writes.value(s);
        std::printf("\n");
    }

    dssStruct s;
    s.rows = int(rhs.size());
    s.nnz = int(values.size());
    s.rowIndex = rowIndex.data();
    s.columns = columns.data();
    s.values = values.data();
    s.rhs = rhs.data();
    // Twice: the first call also pays for touching fresh memory.
    const std::vector<double> kept = values, keptRhs = rhs;
    const BareTimes cold = bareCholmod(s);
    const BareTimes bare = bareCholmod(s);
    // Our sparse layer on the same matrix: the first factorisation (with
    // its analysis) and a second one on the kept analysis, as increments run.
    std::copy(kept.begin(), kept.end(), values.begin());
    std::copy(keptRhs.begin(), keptRhs.end(), rhs.begin());
    std::vector<double> solution(rhs.size());
    dssEquation eq(1);
    eq.dss = s;
    eq.dss.dof = 1;
    eq.dss.solution = solution.data();
    QElapsedTimer t;
    t.start();
    const int rc1 = eq.dss_step1_create_define_reorder_factor();
    const double firstFactor = t.nsecsElapsed() / 1e6;
    t.restart();
    const int rc2 = eq.dss_step1_create_define_reorder_factor();
    const double againFactor = t.nsecsElapsed() / 1e6;
    t.restart();
    const int rc3 = eq.dss_step2_solv();
    const double ourSolve = t.nsecsElapsed() / 1e6;
    eq.dss_step3_delete();
    std::printf("last increment's system: bare CHOLMOD analysis %.1f ms, factor %.1f ms, solve %.1f ms "
                "(first call: factor %.1f ms); factor + solve %.1f ms\n",
                bare.analysis, bare.factor, bare.solve, cold.factor, bare.factor + bare.solve);
    std::printf("  our sparse layer on it: analysis and factor %.1f ms, factor on the kept analysis %.1f ms, "
                "solve %.1f ms (codes %d %d %d)\n",
                firstFactor, againFactor, ourSolve, rc1, rc2, rc3);
    std::printf("  our mean increment %.1f ms (assembly, factor, solve, stresses; listing left out)\n",
                (total - written) / count);
    return 0;
}
