// One object-snap pass over a drawing of 10,000 line items in a scene with
// its spatial index, for cursors that hit a node, an edge, nothing at all,
// and in the idle state. Prints microseconds per pass, and for comparison
// the cost of a walk over every item in the scene's order.
#include "gvcaditem1_line.h"
#include "gvcadsnap.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int gridSide = 100;      // 100 x 100 lines
constexpr double spacing = 10.0;   // scene units between line starts

void addLines(QGraphicsScene* scene)
{
    QRandomGenerator rng(12345);
    for (int j = 0; j < gridSide; ++j) {
        for (int i = 0; i < gridSide; ++i) {
            const QPointF a(i * spacing + rng.bounded(2.0), j * spacing + rng.bounded(2.0));
            const QPointF b = a + QPointF(3 + rng.bounded(4.0), 3 + rng.bounded(4.0));
            auto* line = new GvCadItem1_Line();
            const QList<QPointF> pts{a, b};
            line->SetNodes(&pts, 1);
            scene->addItem(line);
        }
    }
}

struct Case {
    const char* name;
    int state;
    QPointF at;   // scene
};

// Microseconds per pass, the mean over 'runs' passes.
double timePass(const GvSnapFrame& frame, QGraphicsScene* scene, const Case& c, int runs,
                bool* snapped, int* kind)
{
    GvCadSnap snap;
    snap.commandState = c.state;
    snap.drawType = 1;
    snap.drawCount = 1;
    snap.lastPoint = QPointF(-50, -50);
    snap_setCursor(frame, &snap, c.at);
    snap_mouseMove(frame, scene, &snap);   // warm-up
    QElapsedTimer t;
    t.start();
    for (int k = 0; k < runs; ++k) {
        snap_setCursor(frame, &snap, c.at);
        snap_mouseMove(frame, scene, &snap);
    }
    const double us = t.nsecsElapsed() / 1e3 / runs;
    *snapped = snap.snapped;
    *kind = snap.snapKind;
    return us;
}

// A walk over every drawing item in the scene's order looking at the snap
// nodes, as a scan without an index would have to do on every pass.
double timeFullWalk(QGraphicsScene* scene, const GvSnapFrame& frame, QPointF at, int runs)
{
    const QPoint cursor = frame.toView(at);
    int hits = 0;
    QElapsedTimer t;
    t.start();
    for (int k = 0; k < runs; ++k) {
        const QList<QGraphicsItem*> all = scene->items(Qt::DescendingOrder);
        for (QGraphicsItem* g : all) {
            if (g->type() != GvCadItem::Type || !g->isVisible())
                continue;
            for (const QPointF& p : *static_cast<GvCadItem*>(g)->GetSnapNodes()) {
                const QPoint px = frame.toView(p);
                if (std::abs(px.x() - cursor.x()) < 10 && std::abs(px.y() - cursor.y()) < 10)
                    ++hits;
            }
        }
    }
    const double us = t.nsecsElapsed() / 1e3 / runs;
    if (hits < 0)
        std::printf("%d\n", hits);
    return us;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir roots;
    if (!roots.isValid())
        return 2;
    qputenv("TERRAVEX_DATA_DIR", QDir(roots.path()).filePath("data").toUtf8());
    qputenv("TERRAVEX_TEMP_DIR", QDir(roots.path()).filePath("temp").toUtf8());
    QDir().mkpath(QDir(roots.path()).filePath("data"));
    QDir().mkpath(QDir(roots.path()).filePath("temp"));
    QApplication app(argc, argv);

    QGraphicsScene scene;
    scene.setItemIndexMethod(QGraphicsScene::BspTreeIndex);
    QElapsedTimer build;
    build.start();
    addLines(&scene);
    const double buildMs = build.nsecsElapsed() / 1e6;

    // The first line starts within (0..2, 0..2); the drawing spans about
    // 1000 x 1000 units.
    const QPointF firstNode = static_cast<GvCadItem*>(scene.items(Qt::AscendingOrder).first())
                                  ->GetSnapNodes()->first();
    const QList<QGraphicsItem*> all = scene.items(Qt::AscendingOrder);
    const QLineF mid = static_cast<GvCadItem*>(all[gridSide * 50 + 50])->GetEdges()->first();
    static_cast<GvCadItem*>(all[gridSide * 20 + 20])->setSelected(true);
    const QPointF selectedNode = static_cast<GvCadItem*>(all[gridSide * 20 + 20])->nodes.first();
    // Let the scene take in its new bounds as it would between two mouse
    // moves; the first index query then rebuilds the tree. Both stay out of
    // the figures.
    QCoreApplication::processEvents();
    scene.items(QRectF(0, 0, 1, 1));

    std::printf("%d line items, scene built in %.0f ms\n", int(all.size()), buildMs);
    std::printf("%-34s %-10s %8s %6s %12s\n", "case", "zoom", "snapped", "kind", "us/pass");

    const struct {
        const char* name;
        double pixelSize;   // scene units per pixel
    } zooms[] = {{"whole", 1.25}, {"10 px/u", 0.1}};
    const Case cases[] = {
        {"draw, on a node", 1, firstNode + QPointF(0.01, 0.01)},
        {"draw, on an edge", 1, mid.pointAt(0.3) + QPointF(0.02, -0.02)},
        {"draw, on a midpoint", 1, mid.pointAt(0.5) + QPointF(0.02, -0.02)},
        {"draw, empty place inside", 1, QPointF(500.0 + 8.5, 500.0 + 1.5)},
        {"draw, outside the drawing", 1, QPointF(-60, -60)},
        {"idle, on a selected node", 0, selectedNode},
        {"idle, nothing selected near", 0, QPointF(700, 300)},
        {"edge pick, on an edge", 8, mid.pointAt(0.3)},
    };
    for (const auto& z : zooms) {
        for (const Case& c : cases) {
            // The view centred on the cursor, as after a zoom about it.
            const GvSnapFrame frame = GvSnapFrame::fromScale(c.at, z.pixelSize, QSize(1000, 800));
            bool snapped = false;
            int kind = -1;
            const double us = timePass(frame, &scene, c, 2000, &snapped, &kind);
            std::printf("%-34s %-10s %8s %6d %12.2f\n", c.name, z.name, snapped ? "yes" : "no",
                        snapped ? kind : -1, us);
        }
    }
    const GvSnapFrame frame = GvSnapFrame::fromScale(QPointF(500, 500), 1.25, QSize(1000, 800));
    QElapsedTimer t;
    t.start();
    for (int k = 0; k < 50; ++k)
        scene.items(Qt::DescendingOrder);
    const double listUs = t.nsecsElapsed() / 1e3 / 50;
    std::printf("for comparison, without the index: the item list in the scene's order %.0f us,"
                " with one walk of all snap nodes %.0f us\n",
                listUs, timeFullWalk(&scene, frame, QPointF(-60, -60), 50));
    return 0;
}
