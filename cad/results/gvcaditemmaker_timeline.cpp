// Time histories: one result variable over a range of states at the
// measuring points, as graphs stacked under the drawing and as a listing.
#include "gvcaditemmaker.h"

#include "femstate.h"
#include "femstates.h"
#include "gvcad2dapp.h"
#include "gvcaditem94_graph.h"
#include "gvcaditem96_graphM.h"
#include "gvgraphdata.h"
#include "gvmsg.h"
#include "timelinesetting.h"

#include <QSet>

namespace {

// One measuring point's curve: (time, value) per state where the point
// lies in the results.
struct Series
{
    QString name;
    QList<QPointF> points;
};

// The graph frame of row `row` under the drawing (scene coordinates).
template <typename Record>
void placeFrame(Record& record, const QRectF& drawing, double w, double h, int row)
{
    record.x = drawing.left() + 0.25 * w;
    record.y = drawing.bottom() + 0.15 * h + 1.25 * h * row;
    record.width = w;
    record.height = h;
    record.spline = false;
    record.xGrid = 10;
    record.yGrid = 10;
    record.yMin = 0;
    record.yMax = 0;
}

} // namespace

void GvCadItemMaker::drawTimeLine(TimeLineSetting* setting, GvCAD2dApp* doc)
{
    if (!setting || !doc)
        return;
    // 1. The state set of the kind.
    femStates* states = nullptr;
    if (setting->sttsKind == SeepStates || setting->sttsKind == SeepStatesPlain)
        states = doc->getSeepStates();
    else if (setting->sttsKind == StressStates)
        states = doc->getStressStates();
    if (!states)
        return;
    // 2-3. A range of at least two states.
    const int from = setting->fromStep, to = setting->toStep;
    if (states->count() < 2 || to >= states->count() || from < 0) {
        GvMsg::msg(QStringLiteral("加载步数量必须大于等于2"), false);
        return;
    }
    if (to < from) {
        GvMsg::msg(QStringLiteral("加载步顺序倒置;"), false);
        return;
    }
    if (to == from) {
        GvMsg::msg(QStringLiteral("没有选择足够的加载步(必须大于等于2)"), false);
        return;
    }
    // 4. The measuring points.
    QList<QPointF> positions;
    QStringList names;
    doc->getPointPositions(positions, names);
    if (positions.isEmpty()) {
        GvMsg::msg(QStringLiteral("没有发现测点(见绘图菜单的[标注测点]);"), false);
        return;
    }
    // 5. The frame size from the drawing.
    const QRectF drawing = doc->getItemsBoundRect();
    double w = drawing.width() / 2;
    if (w == 0)
        w = 100;
    const double h = 0.7 * w;
    // 6. The series. A point that no state of the range holds is named and
    // left out, rather than drawn as a line of zeros; a state that does not
    // hold it (a stage before its element was built) leaves no point.
    QList<Series> series;
    for (int p = 0; p < positions.size(); ++p) {
        Series s{names.value(p), {}};
        const double xyz[3] = {positions.at(p).x(), positions.at(p).y(), 0};
        for (int step = from; step <= to; ++step) {
            double v = 0;
            if (states->get1ValueAtPoint(setting->varName, xyz, step, v) == 0)
                s.points.append(QPointF(states->at(step)->getTime(), v));
        }
        if (s.points.isEmpty()) {
            GvMsg::msg(QStringLiteral("警告:测点(%1)不在计算结果范围内,不绘制时程线;").arg(s.name), false);
            continue;
        }
        series.append(s);
    }
    // 7. The listing.
    const QString unit = states->at(from)->getTime_unit();
    const QString timeName = QStringLiteral("时间(%1)").arg(unit);
    for (const Series& s : std::as_const(series)) {
        GvMsg::line(true);
        GvMsg::msg(QStringLiteral("位置"), timeName, setting->varName);
        for (const QPointF& v : s.points)
            GvMsg::msg(s.name, v.x(), v.y());
        GvMsg::line(false);
    }
    // 8. The graphs, one undo step each.
    if (setting->curvesPerGraph == 1) {
        for (int i = 0; i < series.size(); ++i) {
            gv::GvGraphdata record;
            record.type = 0;
            record.name = series.at(i).name;
            record.points = series.at(i).points;
            placeFrame(record, drawing, w, h, i);
            auto* graph = new GvCadItem94_graph(record);
            graph->setXName(timeName);
            graph->setYName(setting->varName);
            graph->make();
            doc->addItem(graph, true);
            doc->view_zoomAll();
        }
    } else if (setting->curvesPerGraph > 1) {
        const int per = setting->curvesPerGraph;
        for (int k = 0; k * per < series.size(); ++k) {
            gv::GvGraphdataM record;
            record.type = 0;
            for (int i = k * per; i < std::min<int>((k + 1) * per, series.size()); ++i) {
                record.curves.append(series.at(i).points);
                record.curveNames.append(series.at(i).name);
            }
            placeFrame(record, drawing, w, h, k);
            auto* graph = new GvCadItem96_graphM(record);
            graph->setXName(timeName);
            graph->setYName(setting->varName);
            graph->make();
            doc->addItem(graph, true);
            doc->view_zoomAll();
        }
    }
    // 9. Names used more than once, each once.
    QSet<QString> seen, warned;
    for (const QString& name : std::as_const(names)) {
        if (seen.contains(name) && !warned.contains(name)) {
            warned.insert(name);
            GvMsg::msg(QStringLiteral("警告:测点重名(%1);").arg(name), false);
        }
        seen.insert(name);
    }
}
