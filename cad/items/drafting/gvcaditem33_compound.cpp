/*
 * Holds many polylines, arcs, curves and texts as a single item. The Add methods fill parallel
 * lists in which one index stands for one primitive, and texts pair with nodes in the same way.
 * They do not rebuild, so make() has to follow: it places the labels and turns each primitive into
 * an entry of linePaths. Painting, WMF export and AutoCAD commands then take the path from
 * linePaths and its colour and width from the lists at the same index.
 */
#include "gvcaditem33_compound.h"

#include "gvcaditem12_spline.h"
#include "gvcaditem2_arc.h"
#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvcurves.h"
#include "gvstream.h"
#include "gvtextplacement.h"
#include "gvwmf.h"
#include "propertydata.h"

#include <QDataStream>
#include <QGraphicsTextItem>
#include <QPainter>

#include <algorithm>

GV_REGISTER_CAD_ITEM(33, new GvCadItem33_Compound());

namespace {

const QString kUnderline = QString::fromUtf8("下划线");
const int curvePrecision = 40;   // arcs and curves of the primitives

// Fewest bytes of one element in the record tail, for bounding counts.
const qint64 pointListBytes = 4;   // its own count
const qint64 pointBytes = 16;      // two doubles
const qint64 colourBytes = 11;     // colour-model byte and five 16-bit values
const qint64 intBytes = 4;
// An empty string is stored as its length word alone, so nothing more can be assumed for a text.
const qint64 stringBytes = 4;      // length word

// Works on its own copy, so the caller's list is unchanged: (2,3) comes back as (2,-3).
QList<QPointF> yFlipped(QList<QPointF> points)
{
    for (QPointF& p : points)
        p.setY(-p.y());
    return points;
}

} // namespace

GvCadItem33_Compound::GvCadItem33_Compound()
    : GvCadItem(nullptr)
{
    itemType = 33;
    itemName = QString::fromUtf8("组合图形");
    minNodes = 1;
    // Nodes are the text anchors here, one for each text, not the points of the primitives.
    maxNodes = 1000000;
    textFollowsColor = false;
    makeProperty();
}

// ---------------------------------------------------------------- building

void GvCadItem33_Compound::AddLine(QList<QPointF> points, QColor colour, int width, int kind)
{
    // The points are stored as given, in scene coordinates with y down; the other primitive
    // methods flip theirs before they come here. The four lists must grow together, or later
    // primitives would take the wrong colour, width or kind.
    linePoints.append(points);
    lineColors.append(colour);
    lineWidths.append(width);
    lineKinds.append(kind);
}

void GvCadItem33_Compound::AddQLine(QLineF line, QColor colour, int width)
{
    AddLine(yFlipped({line.p1(), line.p2()}), colour, width, KindPolyline);
}

void GvCadItem33_Compound::AddPolyline(QList<QPointF> points, QColor colour, int width)
{
    AddLine(yFlipped(points), colour, width, KindPolyline);
}

void GvCadItem33_Compound::AddArc(double x1, double y1, double x2, double y2, double x3, double y3,
                                  QColor colour, int width)
{
    // The order is start, a point on the arc, end, as GvCadItem2_Arc::makePath() expects it.
    AddLine(yFlipped({QPointF(x1, y1), QPointF(x2, y2), QPointF(x3, y3)}), colour, width, KindArc);
}

void GvCadItem33_Compound::AddSPLine4p(double x1, double y1, double x2, double y2, double x3,
                                       double y3, double x4, double y4, QColor colour, int width)
{
    AddLine(yFlipped({QPointF(x1, y1), QPointF(x2, y2), QPointF(x3, y3), QPointF(x4, y4)}), colour,
            width, KindCurve);
}

void GvCadItem33_Compound::AddTextString(QString text, QPointF position)
{
    // Text and anchor are appended as a pair, because make() matches them by index.
    texts.append(text);
    nodes.append(position);
}

void GvCadItem33_Compound::setHAlign(int align)
{
    hAlign = align;
    make();
}

void GvCadItem33_Compound::setVPosition(double v)
{
    // No rebuild is needed: make() places the texts without this value, which is merely carried in
    // the record.
    vPosition = v;
}

int GvCadItem33_Compound::primitiveCount() const
{
    // A record stores each list with its own count, so the lengths may differ. Taking the shortest
    // keeps every index below it valid in all four: five point lists with four colours count as
    // four primitives.
    return int(std::min({linePoints.size(), lineColors.size(), lineWidths.size(), lineKinds.size()}));
}

int GvCadItem33_Compound::textCount() const
{
    return int(std::min(texts.size(), nodes.size()));
}

// ---------------------------------------------------------------- record

void GvCadItem33_Compound::stream_save(QDataStream* stream) const
{
    // The order and integer sizes below must stay the same as in stream_read(), which has no tags
    // to find its place by.
    GvCadItem::stream_save(stream);
    QDataStream& s = *stream;
    s << vPosition;
    s << qint32(linePoints.size());
    for (const QList<QPointF>& points : linePoints) {
        s << qint32(points.size());
        for (const QPointF& p : points)
            s << p.x() << p.y();
    }
    s << qint32(lineColors.size());
    for (const QColor& c : lineColors)
        s << c;
    s << qint32(lineWidths.size());
    for (int w : lineWidths)
        s << qint32(w);
    s << qint32(lineKinds.size());
    for (int k : lineKinds)
        s << qint32(k);
    s << qint32(texts.size());
    for (const QString& t : texts)
        s << t;
}

bool GvCadItem33_Compound::stream_read(QDataStream* stream)
{
    if (!GvCadItem::stream_read(stream))
        return false;
    QDataStream& s = *stream;

    // The tail is taken only when read whole.
    double v = 0.0;
    s >> v;
    // The range is judged only for a value that was really read, so a record that ends early is
    // not reported as out of range. The corrupt status stays on the stream and makes the read end
    // in false.
    if (GvStream::ok(s) && !inRange(v)) {
        setReadFault(QStringLiteral("its text shift lies outside the drawing's range"));
        s.setStatus(QDataStream::ReadCorruptData);
    }
    qint32 n = 0;
    if (!GvStream::readCount(s, n, pointListBytes))
        return false;
    // Collected in locals, so a failure further on leaves the item's primitives and texts as they
    // were.
    QList<QList<QPointF>> points;
    for (qint32 i = 0; i < n; ++i) {
        qint32 m = 0;
        if (!GvStream::readCount(s, m, pointBytes))
            return false;
        QList<QPointF> list;
        list.reserve(m);
        for (qint32 j = 0; j < m; ++j) {
            double x = 0.0, y = 0.0;
            s >> x >> y;
            if (GvStream::ok(s) && !inRange(QPointF(x, y))) {
                setReadFault(QStringLiteral("a point of its primitive %1 lies outside the drawing's range").arg(i));
                s.setStatus(QDataStream::ReadCorruptData);
            }
            // Checked at every point, so a damaged list stops at its first bad point instead of
            // running through the rest.
            if (!GvStream::ok(s))
                return false;
            list.append(QPointF(x, y));
        }
        points.append(list);
    }
    if (!GvStream::readCount(s, n, colourBytes))
        return false;
    QList<QColor> colours;
    for (qint32 i = 0; i < n; ++i) {
        QColor c;
        s >> c;
        colours.append(c);
    }
    QList<int> widths, kinds;
    if (!GvStream::readCount(s, n, intBytes))
        return false;
    for (qint32 i = 0; i < n; ++i) {
        qint32 w = 0;
        s >> w;
        widths.append(w);
    }
    if (!GvStream::readCount(s, n, intBytes))
        return false;
    for (qint32 i = 0; i < n; ++i) {
        qint32 k = 0;
        s >> k;
        kinds.append(k);
    }
    if (!GvStream::readCount(s, n, stringBytes))
        return false;
    QStringList strings;
    for (qint32 i = 0; i < n; ++i) {
        QString t;
        s >> t;
        strings.append(t);
    }
    // No further count follows the strings, so this check is what catches a failure while reading
    // them.
    if (!GvStream::ok(s))
        return false;

    // linePaths still belongs to the former contents at this point; make() has to run before the
    // new primitives can be drawn.
    vPosition = v;
    linePoints = points;
    lineColors = colours;
    lineWidths = widths;
    lineKinds = kinds;
    texts = strings;
    return true;
}

// ---------------------------------------------------------------- geometry

QPainterPath GvCadItem33_Compound::makePath(QList<QPointF> points, int kind)
{
    switch (kind) {
    case KindPolyline:
        return path_polyline(points, false);
    case KindArc: {
        QPointF centre;
        double sweep = 0.0;
        return GvCadItem2_Arc::makePath(points, curvePrecision, centre, sweep);
    }
    case KindCurve:
        return GvCadItem12_Spline::makePath(points, curvePrecision);
    default:
        return QPainterPath();
    }
}

void GvCadItem33_Compound::make()
{
    underline = props->GetValue(kUnderline, underline).toBool();

    // 2. A record may hold more texts than anchors or the other way round:
    // only the pairs are placed.
    const int nText = textCount();
    if (textItems.size() < nText) {
        // The pool revives hidden labels before it makes new ones: show
        // them first (all are used below), so the missing ones are made.
        for (QGraphicsTextItem* label : std::as_const(textItems))
            label->show();
        // Adds just the shortfall: with two labels and five texts, three are made.
        addTextItems(int(nText - textItems.size()));
    }

    // 3-4. Texts and their base lines.
    QPainterPath outline;
    for (int j = 0; j < nText; ++j) {
        QGraphicsTextItem* label = textItems.at(j);
        // A label hidden while an earlier record had fewer texts shows again.
        label->show();
        label->setDefaultTextColor(textColor);
        placeTextItem(label, nodes.at(j), texts.at(j), textHeight, 0, 0, hAlign);
        if (underline) {
            const QLineF b = gvitem::labelBaseLine(label);
            outline.moveTo(b.p1());
            outline.lineTo(b.p2());
        }
    }
    // Surplus labels are hidden rather than deleted, ready for a later record with more texts.
    for (qsizetype j = nText; j < textItems.size(); ++j)
        textItems.at(j)->hide();

    // 5. Primitives.
    linePaths.clear();
    const int nPrim = primitiveCount();
    for (int i = 0; i < nPrim; ++i) {
        const QPainterPath p = makePath(linePoints.at(i), lineKinds.at(i));
        // An empty path is appended too; skipping it would shift the later paths away from their
        // colours and widths.
        linePaths.append(p);
        outline.addPath(p);
    }

    path = outline;
    setPath(outline);
}

void GvCadItem33_Compound::dump(QStringList&) {}

void GvCadItem33_Compound::drawing(QPointF&) {}

// The figure is put together by the Add methods or read from a record, not clicked, so a clicked
// point is dropped and the answer is simply true.
bool GvCadItem33_Compound::Drawing_AddNode(double, double) { return true; }

bool GvCadItem33_Compound::drawComplete() { return true; }

void GvCadItem33_Compound::draging(int node, QPointF point)
{
    // Only texts can be dragged. The label test is needed as well, since a text added after the
    // last make() may not have a label yet.
    if (node < 0 || node >= textCount() || node >= textItems.size())
        return;
    QGraphicsTextItem* label = textItems.at(node);
    placeTextItem(label, point, texts.at(node), textHeight, 0, 0, hAlign);
    // The stored anchor is still the old one; the preview gets both it and the mouse point.
    gvitem::anchorDragPreview(*this, nodes.at(node), point, label);
}

void GvCadItem33_Compound::dragComplete(int node, QPointF point)
{
    // An abandoned drag (-1) or a bad index only puts the dragged label back.
    gvitem::dragFinishAndRestore(*this, node, point);
}

// ---------------------------------------------------------------- output

void GvCadItem33_Compound::exportWmf(GvWmf* wmf)
{
    gvitem::exportLabels(*this, wmf, underline);
    // The lists may have changed since the last make(), so the count is limited by the built paths
    // as well as by the lists.
    const int n = int(std::min<qsizetype>(linePaths.size(), primitiveCount()));
    for (int i = 0; i < n; ++i)
        wmf->AddPath(linePaths.at(i), lineColors.at(i), double(lineWidths.at(i)), 3);
}

QList<QPointF> GvCadItem33_Compound::GetCoor(bool yUp)
{
    // Reports the first primitive alone; the texts and later primitives do not contribute. A kind
    // and point count that match no branch below give an empty list.
    if (primitiveCount() == 0)
        return {};
    const QList<QPointF>& p = linePoints.first();
    const int kind = lineKinds.first();
    QList<QPointF> out;
    if (kind == KindArc && p.size() >= 3) {
        GvArc3p arc;
        arc.setPoints(p[0], p[1], p[2]);
        // The same count the display uses: pointCount(40) is 41.
        arc.n = 41;
        out = arc.points(false);
    } else if (kind == KindPolyline) {
        out = p;
    } else if (kind == KindCurve && p.size() == 3) {
        GvParabola3p parabola;
        parabola.p0 = p[0];
        parabola.p1 = p[1];
        parabola.p2 = p[2];
        parabola.n = 41;
        out = parabola.points(false);
    } else if (kind == KindCurve && p.size() == 4) {
        GvCubic4p cubic;
        cubic.setPoints(p[0], p[1], p[2], p[3]);
        cubic.n = 40;
        out = cubic.points(false);
    }
    if (yUp)
        setYup(out);
    return out;
}

QList<QString> GvCadItem33_Compound::GetAutoCadCommands()
{
    // The base item's commands come first, followed by one command for each built primitive.
    QList<QString> lines = GvCadItem::GetAutoCadCommands();
    const int n = int(std::min<qsizetype>(linePaths.size(), primitiveCount()));
    for (int i = 0; i < n; ++i)
        lines << autoCadCommand_path(lineColors.at(i), 0, linePaths.at(i));
    return lines;
}

void GvCadItem33_Compound::propertyChanged(QString name)
{
    gvitem::remakeTextOnEdit(*this, name, {kUnderline});
}

void GvCadItem33_Compound::makeProperty()
{
    // Without this, calling the method again would add the rows a second time.
    props->clear();
    props->setTableName(itemName);
    props->addGroup(QString::fromUtf8("显示"));
    const gvitem::SheetAdder add{props};
    add("层名", QString("0"), PropertyData::LayerProperty);
    add("文字颜色", textColor, PropertyData::ColorProperty);
    add("下划线", underline, PropertyData::CheckProperty);
    add("字高", textHeight, PropertyData::RealProperty);
}

void GvCadItem33_Compound::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                 QWidget* widget)
{
    GvCadItem::paint(painter, option, widget);
    // Height in device pixels of one scene unit; dividing by it turns a pixel size into scene
    // units. The negated test below also catches NaN, and a zero scale would divide by zero.
    const double scale = painter->transform().mapRect(QRectF(0, 0, 1, 1)).height();
    if (!(scale > 0.0))
        return;

    // 1. Primitives in their own pens, dashed and 2 pixels wider when selected.
    const bool selected = isSelected();
    painter->setBrush(Qt::NoBrush);
    const int n = int(std::min<qsizetype>(linePaths.size(), primitiveCount()));
    for (int i = 0; i < n; ++i) {
        // Keeps the width constant on screen: at scale 4 a selected line of width 2 gets (2 + 2) /
        // 4 = 1 scene unit, which is 4 pixels.
        const double w = (lineWidths.at(i) + (selected ? 2 : 0)) / scale;
        painter->setPen(QPen(QBrush(lineColors.at(i)), w, selected ? Qt::DashLine : Qt::SolidLine,
                             Qt::SquareCap, Qt::BevelJoin));
        painter->drawPath(linePaths.at(i));
    }

    // 2. Grips on the text anchors, 10 device pixels.
    if (!selected)
        return;
    // At scale 4 this is 2.5 scene units; half of it is taken off each coordinate below to centre
    // the square on its anchor.
    const double k = 10.0 / scale;
    painter->setPen(gripPen);
    painter->setBrush(QColor(0, 255, 0, 125));
    for (const QPointF& p : std::as_const(nodes))
        painter->drawRect(QRectF(p.x() - k / 2, p.y() - k / 2, k, k));
}
