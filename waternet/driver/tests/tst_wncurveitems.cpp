// Curves to graph items and back, through the data base's curve hook.
#include "gvcaditem1_line.h"
#include "gvcaditem94_graph.h"
#include "gvcaditem96_graphM.h"
#include "gvcaditemtree.h"
#include "gvstream.h"
#include "gvtestregistry.h"
#include "gvwncurveitems.h"
#include "gvwndb.h"

#include <QtTest>

#include <memory>

namespace {

// Every curve gets a frame of 100 by -60, so its graph item has a size to place points in. A test
// that needs a curve without a frame sets both to 0 afterwards.
gv::GvGraphdata curve(int type, QString name, QList<QPointF> points)
{
    gv::GvGraphdata g;
    g.type = type;
    g.name = name;
    g.points = points;
    g.width = 100;
    g.height = -60;
    return g;
}

// A drawing of items as the curve editor stores it.
QByteArray drawing(const QList<GvCadItem*>& items)
{
    // The item count goes first, then the items in list order. Each item is deleted once written,
    // so callers hand over heap items, including those from toAbItems, and must not use them
    // again.
    QByteArray bytes;
    GvByteStream out(&bytes, QIODevice::WriteOnly);
    out << qint32(items.size());
    for (GvCadItem* item : items) {
        GvCadItemTree::item_streamSave(item, &out);
        delete item;
    }
    return bytes;
}

} // namespace

// The slots share no members: each builds its own curves and bytes, so they can run alone or in
// any order.
class TstWNCurveItems : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip();
    void onlyNamedGraphs();
    void damagedDrawing();
    void dataBaseReadsItsCurves();
};

void TstWNCurveItems::roundTrip()
{
    GvWNCurves c;
    c.AddCurve(curve(1, "上游水位", {QPointF(0, 10), QPointF(24, 12.5), QPointF(48, 11)}));
    c.AddCurve(curve(5, "水位流量", {QPointF(0, 3), QPointF(500, 6)}));
    // Made in code, without a frame: a graph of no size kept every point at
    // its first value (the fault this row catches).
    gv::GvGraphdata unframed = curve(2, "来流", {QPointF(0, 60), QPointF(6, 150), QPointF(24, 60)});
    unframed.width = 0;
    unframed.height = 0;
    c.AddCurve(unframed);
    const QByteArray bytes = drawing(GvWNCurveItems::toAbItems(c));
    GvWNCurves back;
    QCOMPARE(GvWNCurveItems::fromItemsByteArray(back, bytes), 0);
    QCOMPARE(back.graphs.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(back.type(i), c.type(i));
        QCOMPARE(back.nameOfIndex(i), c.nameOfIndex(i));
        const QList<QPointF> got = back.graphs.at(i).points, want = c.graphs.at(i).points;
        // A size mismatch ends the test here, which keeps the index k below valid in both lists.
        QCOMPARE(got.size(), want.size());
        for (qsizetype k = 0; k < got.size(); ++k)
            QVERIFY(std::fabs(got.at(k).x() - want.at(k).x()) < 1e-9 && std::fabs(got.at(k).y() - want.at(k).y()) < 1e-9);
    }
}

void TstWNCurveItems::onlyNamedGraphs()
{
    // A line, a multi-curve graph and an unnamed graph among the curves:
    // the later curves are kept, the others left out.
    auto* line = new GvCadItem1_Line();
    line->AddNode(0, 0);
    line->AddNode(10, 5);
    gv::GvGraphdataM multi;
    // Both the graph and its curve are named, so it is left out for its kind and not for a missing
    // name.
    multi.name = "多曲线";
    multi.curves = {{QPointF(0, 1), QPointF(1, 2)}};
    multi.curveNames = {"a"};
    const QByteArray bytes = drawing({new GvCadItem94_graph(curve(1, "A", {QPointF(0, 1), QPointF(1, 2)})), line,
                                      new GvCadItem94_graph(curve(2, "", {QPointF(0, 1), QPointF(1, 2)})),
                                      new GvCadItem96_graphM(multi),
                                      new GvCadItem94_graph(curve(3, "B", {QPointF(0, 0.5), QPointF(2, 0.5)}))});
    GvWNCurves c;
    // This curve is there to be replaced: after the read, index 0 is A, and B moves up from fifth
    // item to index 1.
    c.AddCurve(curve(1, "old", {}));
    // The result is 1 when items were left out, against 0 for a drawing read in full and -1 for a
    // cut one.
    QCOMPARE(GvWNCurveItems::fromItemsByteArray(c, bytes), 1);
    QCOMPARE(c.Index2names({0, 1}), (QList<QString>{"A", "B"}));
    QCOMPARE(c.type(1), 3);
}

void TstWNCurveItems::damagedDrawing()
{
    GvWNCurves c;
    c.AddCurve(curve(1, "A", {QPointF(0, 1), QPointF(1, 2)}));
    c.AddCurve(curve(2, "B", {QPointF(0, 3), QPointF(1, 4)}));
    const QByteArray bytes = drawing(GvWNCurveItems::toAbItems(c));
    GvWNCurves back;
    // The cut falls in B, the last item written, so A is already read and stays in the list
    // despite the -1.
    QCOMPARE(GvWNCurveItems::fromItemsByteArray(back, bytes.left(bytes.size() - 10)), -1);
    QCOMPARE(back.getNames(1), QStringList{"A"});
    QCOMPARE(back.graphs.size(), 1);
    // Empty bytes count as a drawing without curves, not as damage. The A left by the read above
    // shows that the list is cleared.
    QCOMPARE(GvWNCurveItems::fromItemsByteArray(back, QByteArray()), 0);
    QVERIFY(back.graphs.isEmpty());
}

void TstWNCurveItems::dataBaseReadsItsCurves()
{
    GvWNCurves c;
    c.AddCurve(curve(3, "入流", {QPointF(0, 0.2), QPointF(10, 0.4)}));
    GvWNDb db;
    // Only the stored drawing is set, not db.curves, so the curve found in back must have been
    // decoded by stream_read.
    db.curveItems = drawing(GvWNCurveItems::toAbItems(c));
    QByteArray bytes;
    {
        GvByteStream out(&bytes, QIODevice::WriteOnly);
        db.stream_save(&out);
    }
    GvWNDb back;
    GvByteStream in(bytes);
    QVERIFY(back.stream_read(&in));
    QCOMPARE(back.curves.graphs.size(), 1);
    // Halfway between (0, 0.2) and (10, 0.4), linear interpolation gives 0.2 + 0.2 * 5 / 10 = 0.3.
    QVERIFY(std::fabs(back.lookAtCurve(0, 5) - 0.3) < 1e-9);
}

GV_TEST_CLASS(TstWNCurveItems)
#include "tst_wncurveitems.moc"
