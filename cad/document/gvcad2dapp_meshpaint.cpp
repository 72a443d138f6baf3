// Mesh drawing: the mesh over the drawing and the deformed mesh of a
// stress state, on the view in pixels and into metafiles in scene units.
#include "gvcad2dapp.h"

#include "femconst.h"
#include "femdb.h"
#include "femstates.h"
#include "gvmaterials.h"
#include "gvmeshfigure.h"
#include "gvmodeldata.h"
#include "gvwmf.h"
#include "options.h"

#include <QPainter>
#include <QPolygon>
#include <QPolygonF>

#include <cmath>

namespace {

// Compared with sessionName as whole strings: under this one paintMesh draws nothing, while the
// next two are the only sessions in which paintMesh_deform draws.
const QString slopeSession = QStringLiteral("稳定分析");
const QString stressSession = QStringLiteral("应力变形分析");
// The stress post-processing window's stage: the stress stage's items, and
// the deformed mesh its "drawDeform" asks for.
const QString stressResultsSession = QStringLiteral("应力变形计算结果");

// Contact elements are drawn as bands on the plain mesh, whatever their node count, and are left
// out of the deformed one.
bool isContact(int type)
{
    return type == femConst::Contact4 || type == femConst::Contact6;
}

// Only decides the pen of a band's first side; the band itself is chosen by node count.
bool isBeam(int type)
{
    return type == femConst::Beam2 || type == femConst::Beam3;
}

bool meshOption(const char* name)
{
    return options::getOption_mesh(QString::fromUtf8(name)).toBool();
}

// Width 0 makes a cosmetic pen, one pixel wide under any painter transform.
QPen sidePen(const QColor& colour, int width)
{
    return QPen(QBrush(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// A band in whole pixels around the mapped segment; the first side in
// `first`, the other three in `rest`, then the cosmetic pen again.
void paintBand(QPainter* painter, QPointF p0, QPointF p1, double w, const QPen& first,
               const QPen& rest, const QPen& cosmetic)
{
    // The four corners are cut to whole pixels once, before any side is drawn, so neighbouring
    // sides share exact end points. The cast drops the fraction: 10.9 becomes 10.
    const QVector<QPointF> c = GvMeshFigure::band(p0, p1, w);
    QPoint q[4];
    for (int i = 0; i < 4; ++i)
        q[i] = QPoint(int(c[i].x()), int(c[i].y()));
    painter->setPen(first);
    painter->drawLine(q[0], q[1]);
    painter->setPen(rest);
    painter->drawLine(q[1], q[2]);
    painter->drawLine(q[2], q[3]);
    painter->drawLine(q[3], q[0]);
    // The element loops set a pen only when the colour changes. Without this line the next polygon
    // of the same colour would be drawn with the side pen.
    painter->setPen(cosmetic);
}

} // namespace

// --- on the view ------------------------------------------------------------------

void GvCAD2dApp::paintMesh(QPainter* painter)
{
    if (sessionName == slopeSession)
        return;
    const femdb* mesh = data->mesh.get();
    const QList<QColor> colours = data->materials->getColors();
    const QTransform toView = viewportTransform();

    // 2., 3. The elements; the pen changes only with the colour.
    QPen cosmetic(QColor(Qt::gray), 0);
    painter->setPen(cosmetic);
    painter->setBrush(Qt::NoBrush);
    // Starts as the gray already set on the painter, so the test in the loop holds from the first
    // element on.
    QColor current = cosmetic.color();
    QVector<QPointF> outline;
    QPolygonF mapped;
    for (int e = 0; e < mesh->countOfEle(); ++e) {
        const QColor colour = GvMeshFigure::materialColour(colours, mesh->getEleMatid(e));
        if (colour != current) {
            current = colour;
            cosmetic.setColor(colour);
            painter->setPen(cosmetic);
        }
        mesh->get2dEleCoor(e, &outline, -1);
        const int type = mesh->getEleType(e);
        if (mesh->nNodeofEle(e) == 2 || isContact(type)) {
            // A band needs both end points; with fewer, at(1) below would be out of range.
            if (outline.size() < 2)
                continue;
            // The end points are mapped before the band is built, so these widths count in view
            // pixels and do not grow with the zoom.
            const double w = isContact(type) ? 2 : 4;
            // A beam gets a gray first side, which tells its two faces apart. Any other band has
            // all four sides in the material colour.
            const QPen first = isBeam(type) ? sidePen(QColor(Qt::gray), 1) : sidePen(colour, 0);
            paintBand(painter, toView.map(outline.at(0)), toView.map(outline.at(1)), w, first,
                      sidePen(colour, 0), cosmetic);
            continue;
        }
        mapped.resize(outline.size());
        for (qsizetype i = 0; i < outline.size(); ++i)
            mapped[i] = toView.map(outline.at(i));
        painter->drawPolygon(mapped, Qt::OddEvenFill);
    }

    // 4.-6. Labels.
    const bool nodeNumbers = meshOption("显示节点号");
    const bool eleNumbers = meshOption("显示单元号");
    const bool eleMaterials = meshOption("显示单元材料号");
    const bool eleSteps = meshOption("显示单元加载号");
    if (!nodeNumbers && !eleNumbers && !eleMaterials && !eleSteps)
        return;
    QFont font;
    // Qt wants a point size above zero, hence the fallback of 1.
    font.setPointSizeF(labelPointSize > 0 ? labelPointSize : 1);
    painter->setFont(font);
    painter->setPen(QPen(options::textColor(), 0));
    if (nodeNumbers) {
        for (int i = 0; i < mesh->countOfNode(); ++i)
            painter->drawText(toView.map(QPointF(mesh->get1x(i), -mesh->get1y(i))), QString::number(i));
    }
    if (eleNumbers || eleMaterials || eleSteps) {
        // Italic yellow text sets element labels apart from the node numbers, which may be shown
        // at the same time.
        font.setItalic(true);
        painter->setFont(font);
        painter->setPen(QPen(QColor(Qt::yellow), 0));
        double centre[3] = {};
        for (int e = 0; e < mesh->countOfEle(); ++e) {
            const QString label = GvMeshFigure::elementLabel(e, mesh->getEleLoadid(e), mesh->getEleMatid(e),
                                                             eleSteps, eleNumbers, eleMaterials);
            mesh->getEleCen(e, centre);
            // Scene y runs downwards, so the mesh's y is negated as for the nodes: a centre at (3,
            // 5) is mapped from (3, -5).
            const QPointF p = toView.map(QPointF(centre[0], -centre[1]));
            // Moves the text left by a quarter of the point size per character to centre it
            // roughly: 4 characters at size 10 start 10 pixels left of the centre.
            const int x = int(p.x() - label.size() * labelPointSize * 0.25);
            painter->drawText(QPointF(x, p.y()), label);
        }
    }
}

void GvCAD2dApp::paintMesh_deform(QPainter* painter)
{
    const femStates* states = data->stressStates.get();
    const int s = deformedState;
    if ((sessionName != stressSession && sessionName != stressResultsSession) || !states || s < 0
        || s >= states->count())
        return;
    // The mesh comes from the states, not from the document, so that element numbers agree with
    // the displacements read below.
    const femdb* mesh = states->getDb();
    int ix = -1, iy = -1;
    // Finds which result variables hold the two displacements, incremental or not by
    // deformIncrements; ix and iy are only used after it succeeds.
    if (!mesh || !GvMeshFigure::displacementVariables(*states, deformIncrements, ix, iy))
        return;

    const QList<QColor> colours = data->materials->getColors();
    const QList<bool>& shown = states->getMatFlags();
    const QTransform toView = viewportTransform();
    QPen cosmetic(QColor(Qt::gray), 0);
    painter->setPen(cosmetic);
    painter->setBrush(Qt::NoBrush);
    QColor current = cosmetic.color();

    // 3. The elements present at step s.
    const int present = std::min(mesh->countOfEleAtloadid(s), mesh->countOfEle());
    QVector<QPointF> points;
    QPolygonF mapped;
    // The elements present are taken from the front of the numbering: with 500 elements and 320 at
    // this step, e runs from 0 to 319. The numbering therefore has to follow the loading order.
    for (int e = 0; e < present; ++e) {
        // The material can differ from step to step. Both the visibility flag and the colour go by
        // this id, not by the one stored in the mesh.
        const int material = data->materials->matId_atStressStep(s, mesh->getEleMatid(e));
        if (material < 0 || material >= shown.size() || !shown.at(material))
            continue;
        if (isContact(mesh->getEleType(e)))
            continue;
        const QColor colour = GvMeshFigure::materialColour(colours, material);
        if (colour != current) {
            current = colour;
            cosmetic.setColor(colour);
            painter->setPen(cosmetic);
        }
        if (!GvMeshFigure::displacedOutline(*states, s, e, ix, iy, deformScale, points))
            continue;
        if (mesh->nNodeofEle(e) == 2) {
            if (points.size() < 2)
                continue;
            // Unlike paintMesh, every two-node element has a gray first side here, beam or not,
            // and the width is 3.
            paintBand(painter, toView.map(points.at(0)), toView.map(points.at(1)), 3,
                      sidePen(QColor(Qt::gray), 0), sidePen(colour, 0), cosmetic);
            continue;
        }
        mapped.resize(points.size());
        for (qsizetype i = 0; i < points.size(); ++i)
            mapped[i] = toView.map(points.at(i));
        painter->drawPolygon(mapped, Qt::OddEvenFill);
    }
}

// --- into metafiles ------------------------------------------------------------------

double GvCAD2dApp::figureBandWidth()
{
    // A 180th of the drawing's width; the mesh's own width when there is no
    // item to measure.
    const QRectF bounds = getItemsBoundRect();
    double width = bounds.width();
    if (GvItems().isEmpty() || !std::isfinite(width) || width >= 1e29) {
        const femdb* mesh = data->mesh.get();
        double lo = 0, hi = 0;
        for (int i = 0; i < mesh->countOfNode(); ++i) {
            // The first node sets both limits, so a mesh away from x = 0 is not stretched to the
            // origin: nodes from 10 to 46 give 36, and a band width of 0.2. A mesh without nodes
            // gives 0.
            lo = i == 0 ? mesh->get1x(i) : std::min(lo, mesh->get1x(i));
            hi = i == 0 ? mesh->get1x(i) : std::max(hi, mesh->get1x(i));
        }
        width = hi - lo;
    }
    return width / 180;
}

void GvCAD2dApp::exportEmf_mesh(GvWmf* wmf)
{
    // The outlines arrive one at a time through the callback and go straight into the metafile.
    // The band width is in scene units here, so bands scale with the drawing.
    GvMeshFigure::meshOutlines(*data->mesh, data->materials->getColors(), figureBandWidth(),
                               [wmf](const QVector<QPointF>& points, const QColor& colour) {
                                   wmf->AddPolyline(points, colour, 0.0);
                               });
}

void GvCAD2dApp::exportEmf_mesh_deform(GvWmf* wmf)
{
    const femStates* states = data->stressStates.get();
    if (!states)
        return;
    // Uses the same state, increment choice and scale as the view, but does not ask for the
    // session.
    const QList<GvMeshFigure::Outline> outlines = GvMeshFigure::deformedOutlines(
        *states, data->materials.get(), deformedState, deformIncrements, deformScale, figureBandWidth());
    for (const GvMeshFigure::Outline& o : outlines)
        wmf->AddPolyline(o.points, o.colour, 0.0);
}
