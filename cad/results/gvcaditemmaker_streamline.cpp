// Seepage stream lines: traced forward and backward from a picked point
// along the velocity of a seepage state, then thinned for drawing.
#include "gvcaditemmaker.h"

#include "femdb.h"
#include "femstatetableheads.h"
#include "femstates.h"
#include "gvcad2dapp.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double defaultStep = 0.1;      // m, the step on meshes of ordinary element size
constexpr double stepsPerElement = 5;    // a step never longer than a fifth of an element
constexpr double reachInDiagonals = 10;  // a trace ends after this many mesh diagonals of path
constexpr double stallRatio = 1e-6;      // a speed below this part of the starting speed: stagnation
constexpr int thinTarget = 50;           // about this many drawn points per long line

struct MeshScale
{
    double diagonal = 0;   // of the mesh's bounding box (m)
    double element = 0;    // side of a mean element (m)
};

MeshScale meshScale(const femdb* mesh)
{
    MeshScale scale;
    const int nodes = mesh ? mesh->countOfNode() : 0;
    const int elements = mesh ? mesh->countOfEle() : 0;
    if (nodes == 0 || elements == 0)
        return scale;
    double x0 = mesh->get1x(0), x1 = x0, y0 = mesh->get1y(0), y1 = y0;
    for (int i = 1; i < nodes; ++i) {
        x0 = std::min(x0, mesh->get1x(i));
        x1 = std::max(x1, mesh->get1x(i));
        y0 = std::min(y0, mesh->get1y(i));
        y1 = std::max(y1, mesh->get1y(i));
    }
    scale.diagonal = std::hypot(x1 - x0, y1 - y0);
    scale.element = std::sqrt((x1 - x0) * (y1 - y0) / elements);
    return scale;
}

} // namespace

QList<QPointF> GvCadItemMaker::thinStreamLine(const QList<QPointF>& points)
{
    const int n = int(points.size());
    const int k = n / thinTarget;
    if (k < 3)
        return points;
    QList<QPointF> kept;
    for (int i = 0; i < n; i += k)
        kept.append(points.at(i));
    kept.append(points.last());
    return kept;
}

QList<QPointF> GvCadItemMaker::traceStreamLine(femStates* states, int state, QPointF start)
{
    QList<QPointF> line;
    if (!states || state < 0 || state >= states->count())
        return line;
    // 1. The velocity pair: x and y velocity of the first element table.
    const QString name = femStateTableHeads::Seep2d_Ele().at(3);
    auto velocity = [&](QPointF p, double* v) {
        const double xyz[3] = {p.x(), p.y(), 0};
        return states->getValuesAtPoint(name, 2, xyz, state, v) >= 0;
    };
    double v0[2] = {0, 0};
    if (!velocity(start, v0))
        return line;
    // 2. Step and reach from the mesh: a step inside every element, a path
    // that ends even in a closed circulation.
    const MeshScale scale = meshScale(states->getDb());
    double step = defaultStep;
    if (scale.element > 0)
        step = std::min(step, scale.element / stepsPerElement);
    const int maxSteps = scale.diagonal > 0 ? int(std::ceil(reachInDiagonals * scale.diagonal / step)) : 0;
    const double stall = stallRatio * std::hypot(v0[0], v0[1]);
    // 3. Forward, then 4. backward from the start.
    QList<QPointF> forward, backward;
    for (int direction : {1, -1}) {
        QList<QPointF>& out = direction > 0 ? forward : backward;
        QPointF p = start;
        QPointF lastDirection;
        for (int i = 0; i <= maxSteps; ++i) {
            double v[2] = {0, 0};
            if (!velocity(p, v))
                break;
            const double speed = std::hypot(v[0], v[1]);
            if (!(speed > stall) || !std::isfinite(speed)) {
                out.append(p);
                break;   // stagnation: no direction to follow
            }
            const QPointF d = QPointF(v[0], v[1]) * (direction / speed);
            // The flow turned back within one step: a sink or a line where
            // flows meet. Going on would only swing across it.
            if (i > 0 && QPointF::dotProduct(d, lastDirection) < 0)
                break;
            out.append(p);
            lastDirection = d;
            p += d * step;
        }
    }
    // The start is in both runs: once in the line.
    for (int i = int(backward.size()) - 1; i >= 1; --i)
        line.append(backward.at(i));
    line.append(forward);
    // 5. Thinned.
    return thinStreamLine(line);
}

void GvCadItemMaker::draw1SreamLineAtPoint(QPointF point, int state, GvCAD2dApp* doc)
{
    femStates* states = statesOf(doc, SeepStates, state);
    if (!states)
        return;
    QList<QPointF> line = traceStreamLine(states, state, QPointF(point.x(), -point.y()));
    // 6. A line needs two points.
    if (line.size() < 2)
        return;
    doc->AddPLine(&line, -1);
}
