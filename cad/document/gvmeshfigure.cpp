/*
 * Turns mesh elements into coloured outlines, either as meshed or displaced by a stress state. A
 * two-node element becomes a four-corner band, any other a ring that repeats its first point. The
 * undeformed path hands each outline to a sink, and the list overload is a sink that collects
 * them. The deformed path finds the displacement variables once, then takes each element through
 * material, displacement and shape.
 */
#include "gvmeshfigure.h"

#include "femdb.h"
#include "femstate.h"
#include "femstates.h"
#include "gvmaterials.h"

#include <QLineF>

namespace GvMeshFigure {

QColor materialColour(const QList<QColor>& colours, int id)
{
    if (id < 0 || id >= colours.size())
        return QColor(Qt::gray);
    return colours.at(id);
}

QVector<QPointF> band(QPointF p0, QPointF p1, double w)
{
    // From (0,0) to (10,0) with w = 2 the normal is (0,-1), giving (0,-2), (10,-2), (10,2), (0,2).
    const QLineF unit = QLineF(p0, p1).normalVector().unitVector();
    const QPointF n(unit.dx() * w, unit.dy() * w);
    return {p0 + n, p1 + n, p1 - n, p0 - n};
}

QString elementLabel(int element, int loadId, int material, bool loadOption, bool numberOption,
                     bool materialOption)
{
    // Element 12, load id 3 and material 5 with all options on give "3+,e12m5".
    QString label;
    if (loadOption)
        label += QStringLiteral("%1+,").arg(loadId);
    if (numberOption)
        label += QLatin1Char('e') + QString::number(element);
    if (materialOption)
        label += QLatin1Char('m') + QString::number(material);
    return label;
}

bool displacementVariables(const femStates& states, bool increments, int& ix, int& iy)
{
    ix = states.findNodeVarIndex(increments ? QStringLiteral("x位移增量(m)") : QStringLiteral("x位移(m)"));
    iy = states.findNodeVarIndex(increments ? QStringLiteral("y位移增量(m)") : QStringLiteral("y位移(m)"));
    // Both indices are written even on failure; a negative one marks the missing variable.
    return ix >= 0 && iy >= 0;
}

bool displacedOutline(const femStates& states, int s, int e, int ix, int iy, double scale,
                      QVector<QPointF>& out)
{
    // Emptied before any check, because deformedOutlines() reuses one buffer and a refused element
    // must not leave the previous outline in it.
    out.clear();
    const femState* state = states.at(s);
    const femdb* mesh = states.getDb();
    if (!state || !mesh || ix < 0 || iy < 0)
        return false;
    double dx[femdb::eleNodeRoom] = {}, dy[femdb::eleNodeRoom] = {};
    if (!state->get1NodeValueInEle(e, ix, dx) || !state->get1NodeValueInEle(e, iy, dy))
        return false;
    const int corners = int(mesh->get2dEleCoor(e, 1).size());
    int nodes[femdb::eleNodeRoom] = {};
    mesh->getNEP(e, nodes);
    // The smaller count keeps each corner paired with a node number and a displacement that exist.
    const int n = std::min(corners, mesh->nNodeofEle(e));
    out.reserve(n);
    // Scene y is the negated model y, displacement included: y = 3 settling by 0.01 at scale 100
    // gives -3 + 1 = -2, lower on the screen.
    for (int j = 0; j < n; ++j)
        out.append(QPointF(mesh->get1x(nodes[j]) + dx[j] * scale, -mesh->get1y(nodes[j]) - dy[j] * scale));
    return true;
}

namespace {

// A 2-node element's open band, any other element's closed outline; false
// when the element has too few points to draw.
bool outlineOf(const QVector<QPointF>& points, bool lineElement, double w, Outline& o)
{
    if (lineElement) {
        if (points.size() < 2)
            return false;
        o.points = band(points.at(0), points.at(1), w);
        o.band = true;
        return true;
    }
    if (points.isEmpty())
        return false;
    o.points = points;
    o.points.append(points.first());
    o.band = false;
    return true;
}

} // namespace

void meshOutlines(const femdb& mesh, const QList<QColor>& colours, double w, const OutlineSink& add)
{
    QVector<QPointF> points;
    for (int e = 0; e < mesh.countOfEle(); ++e) {
        mesh.get2dEleCoor(e, &points, -1);
        const QColor colour = materialColour(colours, mesh.getEleMatid(e));
        if (mesh.nNodeofEle(e) == 2) {
            if (points.size() >= 2)
                add(band(points.at(0), points.at(1), w), colour);
        } else if (!points.isEmpty()) {
            points.append(points.first());
            add(points, colour);
        }
    }
}

QList<Outline> meshOutlines(const femdb& mesh, const QList<QColor>& colours, double w)
{
    QList<Outline> out;
    out.reserve(mesh.countOfEle());
    meshOutlines(mesh, colours, w, [&out](const QVector<QPointF>& points, const QColor& colour) {
        Outline o;
        o.points = points;
        o.colour = colour;
        // The sink passes no band flag, so the shape tells: a closed triangle also has four
        // points, but its last repeats its first.
        o.band = points.size() == 4 && points.first() != points.last();
        out.append(o);
    });
    return out;
}

QList<Outline> deformedOutlines(const femStates& states, GvMaterials* materials, int s,
                                bool increments, double scale, double w)
{
    QList<Outline> out;
    const femdb* mesh = states.getDb();
    if (!mesh || s < 0 || s >= states.count())
        return out;
    int ix = -1, iy = -1;
    if (!displacementVariables(states, increments, ix, iy))
        return out;
    const QList<QColor> colours = materials ? materials->getColors() : QList<QColor>();
    // Presence goes by element number: those below the count for this state are drawn, and the
    // minimum keeps the loop inside the mesh.
    const int present = std::min(mesh->countOfEleAtloadid(s), mesh->countOfEle());
    QVector<QPointF> points;
    for (int e = 0; e < present; ++e) {
        int material = mesh->getEleMatid(e);
        // The material may change with the stress step, so the mesh's own id is only the starting
        // point.
        if (materials)
            material = materials->matId_atStressStep(s, material);
        // An element without displacement values is left out while the rest are still drawn.
        if (!displacedOutline(states, s, e, ix, iy, scale, points))
            continue;
        Outline o;
        o.colour = materialColour(colours, material);
        if (outlineOf(points, mesh->nNodeofEle(e) == 2, w, o))
            out.append(o);
    }
    return out;
}

} // namespace GvMeshFigure
