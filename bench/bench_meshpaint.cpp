// Mesh drawing: the document's mesh painted on a 1000 x 800 view and
// written into a metafile, for 1e4 and 1e5 elements (quadrilaterals in
// four material bands and a row of beams). Beside each, a bare QPainter
// loop drawing the same outlines in view pixels (one pen, polygons mapped
// beforehand) and a bare GvWmf loop reading each element's corners and
// adding them closed (one colour), in the same run. Prints ms per frame and the ratio. Arguments: [frames].
#include "femconst.h"
#include "femdb.h"
#include "gvcad2dapp.h"
#include "gvglobal.h"
#include "gvmaterials.h"
#include "gvwmf.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <functional>

namespace {

class BenchDoc : public GvCAD2dApp
{
public:
    using GvCAD2dApp::paintMesh;
};

void fillMesh(femdb& db, int nx, int ny)
{
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            const double c[2] = {double(i), double(j)};
            db.AddXYZ(c);
        }
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int a = j * (nx + 1) + i;
            const int nodes[4] = {a, a + 1, a + nx + 2, a + nx + 1};
            db.AddEle(femConst::Quad4, (4 * j) / ny, 0, nodes);
        }
    // Beams along the top row.
    for (int i = 0; i < nx; ++i) {
        const int a = ny * (nx + 1) + i;
        const int nodes[4] = {a, a + 1, 0, 0};
        db.AddEle(femConst::Beam2, 4, 0, nodes);
    }
}

double msPerFrame(int frames, const std::function<void()>& frame)
{
    frame();   // warm
    QElapsedTimer t;
    t.start();
    for (int k = 0; k < frames; ++k)
        frame();
    return double(t.nsecsElapsed()) / 1e6 / frames;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int frames = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    std::printf("%-10s %-14s %12s %12s %8s\n", "elements", "drawing", "ours ms", "bare ms", "ratio");
    for (int side : {100, 316}) {
        BenchDoc doc;
        GvMaterials* mats = doc.getMaterials();
        for (int m = 0; m < 5; ++m)
            mats->AddMat(m == 4 ? 1 : 0, QStringLiteral("m%1").arg(m));
        femdb* mesh = doc.getMesh();
        fillMesh(*mesh, side, side);
        doc.resize(1000, 800);
        doc.setSceneRect(-1, -side - 1, side + 2, side + 2);
        doc.fitInView(doc.sceneRect());
        QImage image(doc.viewport()->size(), QImage::Format_ARGB32_Premultiplied);

        // Screen.
        const double ours = msPerFrame(frames, [&] {
            image.fill(Qt::black);
            QPainter p(&image);
            doc.paintMesh(&p);
        });
        const QTransform t = doc.viewportTransform();
        QList<QPolygonF> polygons;
        polygons.reserve(mesh->countOfEle());
        QVector<QPointF> pts;
        for (int e = 0; e < mesh->countOfEle(); ++e) {
            mesh->get2dEleCoor(e, &pts, -1);
            QPolygonF poly;
            for (const QPointF& q : pts)
                poly << t.map(q);
            polygons << poly;
        }
        const double bare = msPerFrame(frames, [&] {
            image.fill(Qt::black);
            QPainter p(&image);
            p.setPen(QPen(Qt::white, 0));
            for (const QPolygonF& poly : std::as_const(polygons))
                p.drawPolygon(poly);
        });
        std::printf("%-10d %-14s %12.2f %12.2f %8.2f\n", mesh->countOfEle(), "paintMesh", ours, bare, ours / bare);

        // Metafile: collecting the polylines.
        const double oursEmf = msPerFrame(frames, [&] {
            GvWmf wmf;
            doc.exportEmf_mesh(&wmf);
        });
        // Bare: every element's corners read and added closed, one colour.
        const double bareEmf = msPerFrame(frames, [&] {
            GvWmf wmf;
            QVector<QPointF> l;
            for (int e = 0; e < mesh->countOfEle(); ++e) {
                mesh->get2dEleCoor(e, &l, -1);
                l.append(l.first());
                wmf.AddPolyline(l, Qt::white, 0.0);
            }
        });
        std::printf("%-10d %-14s %12.2f %12.2f %8.2f\n", mesh->countOfEle(), "exportEmf_mesh", oursEmf, bareEmf,
                    oursEmf / bareEmf);
    }
    return 0;
}
