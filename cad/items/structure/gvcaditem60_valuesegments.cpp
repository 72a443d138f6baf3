/*
 * Draws values along segments as trapezoids or load arrows and labels the notable ones. Nodes and
 * values are parallel lists in which entries 2k and 2k+1 belong to the two ends of one segment, so
 * whatever adds to one list must add to the other. make() takes ratio and text height from the
 * sheet, builds path and edges, and passes the same scale to placeLabels(). The record holds the
 * values behind the base item's data.
 */
#include "gvcaditem60_valuesegments.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvloaditemtools.h"
#include "gvmsg.h"
#include "gvseepboundtools.h"
#include "gvslopelinetools.h"
#include "gvtextplacement.h"
#include "propertydata.h"

#include <QDataStream>
#include <QGraphicsTextItem>

#include <algorithm>
#include <cmath>

GV_REGISTER_CAD_ITEM(60, new GvCadItem60_valueSegments(nullptr));

namespace {

const QString kRatio = QString::fromUtf8("绘制比例");
const QString kHeight = QString::fromUtf8("字高");

// The unit normal (dy, -dx)/L of a scene segment; a value v lies at
// p - n v scale, as the diagrams draw it.
QPointF unitNormal(const QLineF& s)
{
    const double L = s.length();
    // A segment of no length gets a null normal in place of a division by zero. For (0, 0) to (10,
    // 0) the normal is (0, -1), so a value of 3 at scale 2 lies at y = 6.
    return L > 0 ? QPointF(s.dy() / L, -s.dx() / L) : QPointF();
}

} // namespace

GvCadItem60_valueSegments::GvCadItem60_valueSegments(QGraphicsView* view) : GvCadItem(view)
{
    itemType = 60;
    setItemName(QString::fromUtf8("线段上的数值"));
    minNodes = 2;
    maxNodes = 9999;
    loadStyle = false;
    makeProperty();
}

double GvCadItem60_valueSegments::getSymbolRatio() const
{
    return gvloaditem::sheetNumber(props, kRatio);
}

void GvCadItem60_valueSegments::setSymbolRatio(double ratio)
{
    // Written without a signal because make() calls this itself, and a signal could lead through
    // propertyChanged() back into make().
    props->setPropertyValue_noSignal(kRatio, ratio);
}

// ---------------------------------------------------------------- segments

namespace {

// The first of the ends' coordinates and the values that is no finite
// number, as "<what>=<value>"; empty when all are finite.
QString nonFinite(const QList<QPointF>& ends, const QList<double>& values)
{
    for (const QPointF& p : ends) {
        for (double v : {p.x(), p.y()}) {
            if (!std::isfinite(v))
                return QStringLiteral("坐标=%1").arg(v);
        }
    }
    for (double v : values) {
        if (!std::isfinite(v))
            return QStringLiteral("数值=%1").arg(v);
    }
    return QString();
}

} // namespace

// True means refused, and the message is already out, so callers just return.
bool GvCadItem60_valueSegments::refusesSegments(const QList<QPointF>& ends, const QList<double>& v) const
{
    const QString bad = nonFinite(ends, v);
    if (bad.isEmpty())
        return false;
    GvMsg::msg(QStringLiteral("%1: %2不是有限数值,线段未加入").arg(itemName, bad));
    return true;
}

bool GvCadItem60_valueSegments::addSeg(QLineF line, double startValue, double endValue, int ySign)
{
    // Two zeros are dropped without a message, as there is nothing to draw. One zero is fine, and
    // a NaN equals nothing and so goes on to the check below.
    if (startValue == 0 && endValue == 0)
        return false;
    if (refusesSegments({line.p1(), line.p2()}, {startValue, endValue}))
        return false;
    // A ySign of -1 turns y-up coordinates into scene points. The values are never negated.
    nodes << QPointF(line.x1(), ySign * line.y1()) << QPointF(line.x2(), ySign * line.y2());
    values << startValue << endValue;
    return true;
}

bool GvCadItem60_valueSegments::addSeg(QList<QPointF> ends, QList<double> v, int ySign)
{
    if (ends.size() < 2 || v.size() < 2)
        return false;
    return addSeg(QLineF(ends[0], ends[1]), v[0], v[1], ySign);
}

bool GvCadItem60_valueSegments::addSeg1(QList<QPointF> ends, QList<double> v, int ySign)
{
    if (ends.size() < 2 || v.size() < 2 || (v[0] == 0 && v[1] == 0))
        return false;
    if (refusesSegments(ends.mid(0, 2), v.mid(0, 2)))
        return false;
    // Inserted at the front in reverse, second end before first, so the new segment reads first
    // end, second end, followed by the old nodes.
    nodes.insert(0, QPointF(ends[1].x(), ySign * ends[1].y()));
    nodes.insert(0, QPointF(ends[0].x(), ySign * ends[0].y()));
    values.insert(0, v[1]);
    values.insert(0, v[0]);
    return true;
}

bool GvCadItem60_valueSegments::addSegs(QList<QLineF> lines, QList<double> startValues, QList<double> endValues,
                                        int ySign)
{
    // All or nothing: a diagram with a segment left out would read as whole.
    const qsizetype n = std::min({lines.size(), startValues.size(), endValues.size()});
    QList<QPointF> ends;
    for (qsizetype i = 0; i < n; ++i)
        ends << lines[i].p1() << lines[i].p2();
    if (refusesSegments(ends, startValues.mid(0, n) + endValues.mid(0, n)))
        return false;
    // All numbers are known to be finite here, so addSeg() can only leave out a segment whose two
    // values are both 0, and the result is still true.
    for (qsizetype i = 0; i < n; ++i)
        addSeg(lines[i], startValues[i], endValues[i], ySign);
    return true;
}

QList<double> GvCadItem60_valueSegments::getValues() const
{
    // Cut or filled with zeros to one value per node, so callers can index it with any node index.
    QList<double> out = values.mid(0, nodes.size());
    while (out.size() < nodes.size())
        out << 0.0;
    return out;
}

// ---------------------------------------------------------------- record

void GvCadItem60_valueSegments::stream_save(QDataStream* s) const
{
    GvCadItem::stream_save(s);
    gvseepbound::writeDoubles(*s, values);
}

bool GvCadItem60_valueSegments::stream_read(QDataStream* s)
{
    if (!GvCadItem::stream_read(s))
        return false;
    // Read into a local list first, so a failure leaves the values as they were.
    QList<double> read;
    QString fault;
    if (!gvseepbound::readDoubles(*s, read, &fault)) {
        if (!fault.isEmpty())
            setReadFault(fault);
        return false;
    }
    values = read;
    return true;
}

// ---------------------------------------------------------------- rebuild

void GvCadItem60_valueSegments::make()
{
    // 1.-3. Nothing to draw without values; the drawing stays as it was.
    if (values.isEmpty())
        return;
    const double h = gvloaditem::sheetNumber(props, kHeight);
    const QList<double> v = getValues();
    double largest = 0;
    for (double x : v)
        largest = std::max(largest, std::fabs(x));
    // Leaving here when all values are 0 also keeps the division by largest below from dividing by
    // 0.
    if (largest == 0)
        return;
    // 4. A scale of 0 becomes one and a half text heights for the largest value.
    double scale = getSymbolRatio();
    if (scale == 0) {
        // With a text height of 2 and a largest value of 30 the scale is 0.1, which draws that
        // value 3 units high. It is stored in the sheet, so later rebuilds keep it until the ratio
        // is set to 0 again.
        scale = 1.5 * h / largest;
        setSymbolRatio(scale);
    }
    // 5. Trapezoids or load arrows, segment by segment.
    QList<QLineF> segments;
    QList<double> starts, ends;
    // Nodes are taken in pairs: with five nodes there are two segments, and the last node waits
    // for its partner.
    for (int k = 0; 2 * k + 1 < nodes.size(); ++k) {
        segments << QLineF(nodes[2 * k], nodes[2 * k + 1]);
        starts << v[2 * k];
        ends << v[2 * k + 1];
    }
    path = loadStyle ? path_segmentLoadDiagram(segments, starts, ends, scale, 0, h / 1.2)
                     : path_segmentValueDiagram(segments, starts, ends, scale);
    setPath(path);
    edges = segments;
    // 6.-7. Labels.
    placeLabels(scale, h);
    update();
}

void GvCadItem60_valueSegments::placeLabels(double scale, double h)
{
    // The old labels go first, or each rebuild would add another set.
    clearTextItems();
    const QList<double> v = getValues();
    const int n = int(nodes.size());
    // 1. Candidates: the first largest, the first smallest, then the peaks
    //    among the same ends of neighbouring segments.
    QList<int> candidates;
    int largest = -1, smallest = -1;
    // Largest and smallest go by sign, not by size. The strict comparisons keep the first of equal
    // values, and without nodes both indices stay -1.
    double high = -1e50, low = 1e50;
    for (int i = 0; i < n; ++i) {
        if (v[i] > high) {
            high = v[i];
            largest = i;
        }
        if (v[i] < low) {
            low = v[i];
            smallest = i;
        }
    }
    candidates << largest << smallest;
    // A distance of 2 compares starts with starts and ends with ends. The limits keep k - 2 and k
    // + 2 inside the list: with six nodes only 2 and 3 are tried.
    for (int k = 2; k <= n - 3; ++k) {
        if (std::fabs(v[k]) > std::fabs(v[k - 2]) && std::fabs(v[k]) > std::fabs(v[k + 2])
            && !candidates.contains(k))
            candidates << k;
    }
    // 2. One label each, none for a value near 0 or for one already shown
    //    at the same node.
    for (int c = 0; c < candidates.size(); ++c) {
        const int k = candidates[c];
        // The index is tested before it is used, since -1 can be among the candidates. Dropping
        // values near 0 also allows the division by v[k] below.
        if (k < 0 || k >= n || std::fabs(v[k]) < 0.00001)
            continue;
        bool shown = false;
        for (int e = 0; e < c && !shown; ++e) {
            const int j = candidates[e];
            // Neighbouring segments often share a node. Values of 10 and 10.4 there differ by
            // under 4 %, so only the earlier candidate is labelled; 10 and 12 both are.
            shown = j >= 0 && std::fabs(nodes[j].x() - nodes[k].x()) < 1e-12
                    && std::fabs(nodes[j].y() - nodes[k].y()) < 1e-12
                    && std::fabs(v[j] - v[k]) / std::fabs(v[k]) < 0.05;
        }
        if (shown)
            continue;
        // Rounds down to the even index where the segment starts: 4 and 5 both give 4.
        const int first = k - k % 2;
        if (first + 1 >= n)
            continue;   // a node without its segment's other end
        const QPointF normal = unitNormal(QLineF(nodes[first], nodes[first + 1]));
        // The tip of the value in the diagram; the label is placed along the line from the node to
        // it.
        const QPointF far = nodes[k] - normal * (v[k] * scale);
        addTextItems(1);
        placeTextAlongLine(textItems.last(), nodes[k], far, QString::number(v[k], 'g', 3), h / 2, 0, 1);
    }
}

// ---------------------------------------------------------------- drawing

void GvCadItem60_valueSegments::drawing(QPointF& mouse)
{
    gvitem::drawPreview(*this, mouse, gvslope::openPath);
}

bool GvCadItem60_valueSegments::Drawing_AddNode(double x, double y)
{
    const qsizetype before = nodes.size();
    const bool full = gvitem::appendNode(*this, QPointF(x, y));
    // A drawn node starts with the value 0, which keeps the lists parallel. If no node was added,
    // no value is either.
    while (values.size() < nodes.size() && nodes.size() > before)
        values << 0.0;
    return full;
}

bool GvCadItem60_valueSegments::drawComplete()
{
    return gvitem::finishDrawing(*this);
}

void GvCadItem60_valueSegments::propertyChanged(QString name)
{
    // A new ratio changes the shape and the label places, so everything is rebuilt; entering 0
    // brings the automatic scale back.
    if (name == kRatio) {
        make();
        return;
    }
    GvCadItem::propertyChanged(name);
}

void GvCadItem60_valueSegments::makeProperty()
{
    props->clear();
    props->setTableName(itemName);
    gvslope::addDisplayGroup(*this, QStringLiteral("0"), true);
    const gvitem::SheetAdder add{props};
    // The default of 0 lets the first make() with a value other than 0 choose the scale.
    add("绘制比例", 0.0, PropertyData::RealProperty);
}
