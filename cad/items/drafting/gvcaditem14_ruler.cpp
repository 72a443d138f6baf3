#include "gvcaditem14_ruler.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvoutlinetools.h"
#include "gvtextplacement.h"
#include "propertydata.h"

#include <QGraphicsTextItem>

#include <climits>
#include <cmath>
#include <utility>

GV_REGISTER_CAD_ITEM(14, new GvCadItem14_Ruler());

namespace {

const QString kStep = QString::fromUtf8("刻度");

// The multiples of `step` strictly between lo and hi, increasing, at most
// `cap` of them, counted from lo or, with fromHigh, from hi.
QList<double> ticksBetween(double lo, double hi, int step, int cap, bool fromHigh)
{
    QList<double> ticks;
    const double kLo = std::trunc(lo / step);
    const double kHi = std::trunc(hi / step);
    // Only the first candidate or two can fall outside, so a few spare
    // rounds bound the loop even where the coordinates are too large for
    // the multiples to be told apart.
    const int rounds = cap + 3;
    for (int i = 0; i < rounds && ticks.size() < cap; ++i) {
        const double k = fromHigh ? kHi - i : kLo + i;
        if (fromHigh ? k < kLo : k > kHi)
            break;
        const double t = k * step;
        if (t > lo && t < hi) {
            if (fromHigh)
                ticks.prepend(t);
            else
                ticks.append(t);
        }
    }
    return ticks;
}

void addLine(QPainterPath& path, QPointF a, QPointF b)
{
    path.moveTo(a);
    path.lineTo(b);
}

} // namespace

GvCadItem14_Ruler::GvCadItem14_Ruler()
    : GvCadItem(nullptr)
{
    itemType = 14;
    itemName = QString::fromUtf8("标尺");
    minNodes = 2;
    maxNodes = 2;
    rulerWidth = textHeight * 0.25;
    tickStep = 5;
    makeProperty();
}

QPainterPath GvCadItem14_Ruler::makePath(QList<QPointF>& points, double width, int step,
                                         QList<QPointF>& ticks, int& orientation)
{
    ticks.clear();
    orientation = 0;
    if (points.size() < 2)
        return QPainterPath();
    double x0 = points[0].x();
    double y0 = points[0].y();
    double x1 = points[1].x();
    double y1 = points[1].y();
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return QPainterPath();
    // A step below 1 would divide by zero or never advance.
    if (step < minStep)
        step = minStep;
    const double grow = step / 1.2;
    QPainterPath path;

    if (std::abs(y1 - y0) < std::abs(x1 - x0)) {
        // Horizontal: 1.-4. ticks along x, the ends on the outer ticks.
        y1 = y0;
        if (x0 > x1)
            std::swap(x0, x1);
        const QList<double> at = ticksBetween(x0 - grow, x1 + grow, step, maxTicks, false);
        if (at.isEmpty())
            return QPainterPath();
        x0 = at.first();
        x1 = at.last();
        // 5. Every other interval, starting with the first.
        for (int j = 0; j < at.size() - 1; j += 2)
            path.addRect(QRectF(at[j], y0, step, width));
        orientation = 0;
        for (double t : at)
            ticks.append(QPointF(t, y0));
        addLine(path, QPointF(x0, y0), QPointF(x1, y1));
        addLine(path, QPointF(x0, y0 + width), QPointF(x1, y1 + width));
        addLine(path, QPointF(x0, y0), QPointF(x0, y0 + width));
        addLine(path, QPointF(x1, y1), QPointF(x1, y1 + width));
    } else {
        // Vertical: node 0 becomes the lower one on screen.
        x1 = x0;
        if (y0 < y1)
            std::swap(y0, y1);
        const QList<double> at = ticksBetween(y1 - grow, y0 + grow, step, maxTicks, true);
        if (at.isEmpty())
            return QPainterPath();
        y0 = at.last();
        y1 = at.first();
        for (int j = 0; j < at.size() - 1; j += 2)
            path.addRect(QRectF(x0, at[j], width, step));
        orientation = 1;
        for (double t : at)
            ticks.append(QPointF(x0 + width, t));
        addLine(path, QPointF(x0, y0), QPointF(x1, y1));
        addLine(path, QPointF(x0 + width, y0), QPointF(x1 + width, y1));
        addLine(path, QPointF(x0, y0), QPointF(x0 + width, y0));
        addLine(path, QPointF(x1, y1), QPointF(x1 + width, y1));
    }
    points[0] = QPointF(x0, y0);
    points[1] = QPointF(x1, y1);
    return path;
}

void GvCadItem14_Ruler::make()
{
    // 1. The step as a whole number, at least 1; the sheet shows the step
    //    used (a record may bring in any number).
    const double typed = props->GetValue(kStep, tickStep).toDouble();
    double whole = std::trunc(typed);
    if (!(whole >= minStep))
        whole = minStep;
    if (whole > INT_MAX)
        whole = INT_MAX;
    tickStep = int(whole);
    if (typed != whole)
        props->setPropertyValue_noSignal(kStep, tickStep);

    rulerWidth = textHeight * 0.25;
    QList<QPointF> ticks;
    int orientation = 0;
    path = makePath(nodes, rulerWidth, tickStep, ticks, orientation);
    setPath(path);

    // 4. One label per tick. The labels are made available in one call:
    //    one call per tick would park every still-hidden label again each
    //    time, which grows with the square of the tick count.
    clearTextItems();
    addTextItems(int(ticks.size()));
    QList<QGraphicsTextItem*> labels;
    for (QGraphicsTextItem* label : std::as_const(textItems)) {
        if (label->isVisibleTo(this))
            labels.append(label);
    }
    for (int i = 0; i < ticks.size() && i < labels.size(); ++i) {
        const QPointF t = ticks[i];
        if (orientation == 1) {
            // 0.0 - y keeps the level 0 from reading "-0".
            placeTextItem(labels[i], t, QString::number(0.0 - t.y(), 'f', 0), textHeight, 0, 1, 0);
        } else {
            placeTextItem(labels[i], t, QString::number(t.x() - ticks.first().x(), 'f', 0),
                          textHeight, -90, 1, 0);
        }
    }

    tickPoints = ticks;
}

void GvCadItem14_Ruler::drawing(QPointF& mouse)
{
    gvitem::drawPreview(*this, mouse, [this](QList<QPointF>& p) {
        QList<QPointF> ticks;
        int orientation = 0;
        return makePath(p, rulerWidth, tickStep, ticks, orientation);
    });
}

bool GvCadItem14_Ruler::Drawing_AddNode(double x, double y)
{
    return gvitem::appendNode(*this, QPointF(x, y), gvitem::RefuseNearAny);
}

bool GvCadItem14_Ruler::drawComplete()
{
    return gvitem::finishDrawing(*this);
}

void GvCadItem14_Ruler::draging(int node, QPointF point)
{
    if (gvoutline::nearAny(nodes, point))
        return;
    gvitem::dragPreview(*this, node, point, [this](QList<QPointF>& p) {
        QList<QPointF> ticks;
        int orientation = 0;
        return makePath(p, rulerWidth, tickStep, ticks, orientation);
    });
}

void GvCadItem14_Ruler::dragComplete(int node, QPointF point)
{
    gvitem::dragFinish(*this, node, point, gvoutline::nearAny(nodes, point));
}

QList<QPointF>* GvCadItem14_Ruler::GetSnapNodes()
{
    return &tickPoints;
}

void GvCadItem14_Ruler::propertyChanged(QString name)
{
    gvitem::remakeOnEdit(*this, name, {kStep});
}

void GvCadItem14_Ruler::makeProperty()
{
    props->setTableName(itemName);
    const gvitem::SheetAdder add{props};
    props->addGroup(QString::fromUtf8("显示"));
    add("层名", QString("0"), PropertyData::LayerProperty);
    add("线宽", lineWidth, PropertyData::IntProperty);
    add("颜色", color, PropertyData::ColorProperty);
    add("字高", textHeight, PropertyData::RealProperty);
    add("刻度", tickStep, PropertyData::IntProperty);
}
