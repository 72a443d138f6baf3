// The graph items' cursor read-out, painting, metafile and drawing command
// output, and their record.
#include "gvgraphitem.h"

#include "gvcadsnap.h"
#include "gvseepboundtools.h"
#include "gvstream.h"
#include "gvtextplacement.h"
#include "gvwmf.h"

#include <QGraphicsTextItem>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Used only for the metafile and the drawing commands; paint draws the grid in the item colour
// instead.
const QColor gridColour(211, 211, 166, 255);

// Must match what one pass of the loop in writePoints puts into the stream, as readPoints hands it
// to readCount together with the count.
constexpr qint64 pointBytes = 16;   // two doubles
constexpr qint64 lineBytes = 32;    // four doubles

// The count goes first, then x and y of each point; readPoints takes them back in the same order,
// so the two change together.
void writePoints(QDataStream& s, const QList<QPointF>& points)
{
    s << quint32(points.size());
    for (const QPointF& p : points)
        s << p.x() << p.y();
}

// A point list of the record; false when cut short, damaged or holding a
// point beyond the drawing's range (`fault` says which list).
bool readPoints(QDataStream& s, QList<QPointF>& out, QString& fault, const char* what)
{
    qint32 n = 0;
    if (!GvStream::readCount(s, n, pointBytes))
        return false;
    // Points are gathered in a local list, so `out` keeps its old content when any of them fails.
    QList<QPointF> list;
    list.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        double x = 0, y = 0;
        s >> x >> y;
        if (!GvStream::ok(s))
            return false;
        // The index in the message counts from zero: a bad third point is reported as point 2. The
        // stream is marked corrupt as well, so its status agrees with the false returned.
        if (!GvCadItem::inRange(QPointF(x, y))) {
            fault = QStringLiteral("point %1 of its %2 lies outside the drawing's range").arg(i).arg(QLatin1String(what));
            s.setStatus(QDataStream::ReadCorruptData);
            return false;
        }
        list.append(QPointF(x, y));
    }
    out = list;
    return true;
}

void writeCurves(QDataStream& s, const QList<QList<QPointF>>& curves, bool multi)
{
    // The single-curve form has no curve count in front. With no curve at all, value(0) yields an
    // empty list, so a point count of 0 is still written and the reader gets one empty curve.
    if (!multi) {
        writePoints(s, curves.value(0));
        return;
    }
    s << quint32(curves.size());
    for (const QList<QPointF>& c : curves)
        writePoints(s, c);
}

bool readCurves(QDataStream& s, QList<QList<QPointF>>& out, bool multi, QString& fault, const char* what)
{
    QList<QList<QPointF>> curves;
    // The single-curve form keeps this 1, matching writeCurves. In the multi-curve form the count
    // is read, with 4 bytes as the least a curve can take: the point count of an empty one.
    qint32 n = 1;
    if (multi && !GvStream::readCount(s, n, 4))
        return false;
    for (qint32 i = 0; i < n; ++i) {
        QList<QPointF> c;
        if (!readPoints(s, c, fault, what))
            return false;
        curves.append(c);
    }
    out = curves;
    return true;
}

} // namespace

QPainterPath GvGraphItem::path_frame() const { return framePath(nodes, true); }

QPainterPath GvGraphItem::path_grid() const
{
    QPainterPath p;
    for (const QLineF& line : gridLines) {
        p.moveTo(line.p1());
        p.lineTo(line.p2());
    }
    return p;
}

// ---------------------------------------------------------------- cursor read-out

void GvGraphItem::mouseNowAt(GvCadSnap* snap)
{
    // Hidden first, so that each early return below leaves no stale read-out on screen.
    cursorLabel->hide();
    if (nodes.size() < 2 || !hasCurveToRead())
        return;
    cursorLabel->setPos((nodes[0] + nodes[1]) / 2);
    if (!snap || !isSelected() || snap->snapItem != this)
        return;
    // While a grip is dragged the values are shown even without a snap; otherwise a snapped point
    // is required.
    if (snap->commandState != 2 && !snap->snapped)   // 2: a grip is dragged
        return;
    const QPointF p = snap->snapPoint;
    const QPointF v = maptoValue1p(p);
    // Ten device pixels in scene units as of the last paint, so 1.2 * u puts the text 12 pixels
    // above the point (y points down) at whatever zoom.
    const double u = pixelUnit;
    cursorLabel->show();
    placeTextItem(cursorLabel, QPointF(p.x(), p.y() - 1.2 * u),
                  QStringLiteral("%1, %2 ").arg(v.x(), 0, 'g', 6).arg(v.y(), 0, 'g', 6), 2.5 * u, 0, 1, 2);
}

// ---------------------------------------------------------------- output

void GvGraphItem::exportWmf(GvWmf* wmf)
{
    if (!wmf)
        return;
    wmf->AddPath(path_frame(), QColor(255, 255, 255, 255), 2.0, 3);
    wmf->AddPath(path_grid(), gridColour, 0.0, 3);
    wmf->AddPath(curvePath, curveColor, double(curveWidth), 3);
    exportWmfLabels(wmf);
}

QList<QString> GvGraphItem::GetAutoCadCommands()
{
    QList<QString> lines = autoCadCommand_path(color, lineWidth, path_frame());
    lines << autoCadCommand_path(gridColour, 0, path_grid());
    // Built from curvePoints, not from curvePath, so the markers of the multi-curve graph are not
    // part of these polylines. A curve of fewer than two points has no line to give.
    for (const QList<QPointF>& c : std::as_const(curvePoints)) {
        if (c.size() >= 2)
            lines << autoCadCommand_pline2d(curveColor, curveWidth, drawnLine(c));
    }
    for (QGraphicsTextItem* label : std::as_const(textItems)) {
        const QString line = autoCadCommand_text(textColor, label);
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

void GvGraphItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    // 1. Frame, curves and bed in the item colour, and the drag preview.
    GvCadItem::paint(painter, option, widget);

    // 2. Device pixels per scene unit.
    double s = painter->transform().mapRect(QRectF(0, 0, 1, 1)).height();
    // Written as !(s > 0) so that NaN is caught along with zero and negative values; s is a
    // divisor in everything below.
    if (!(s > 0) || !std::isfinite(s))
        s = 1.0;
    // Kept for mouseNowAt, which has no painter to ask. At 4 pixels per scene unit this is 2.5.
    pixelUnit = 10 / s;

    // 3. Grips: the corners larger than the curve points.
    if (isSelected()) {
        painter->setPen(gripPen);
        const QBrush green(QColor(0, 255, 0, 125));
        for (int i = 0; i < handles.size(); ++i) {
            const bool corner = i < 2;
            // Sizes are in pixels and divided by s, so grips look the same at every zoom: at s = 4
            // a corner grip is 12 / 4 = 3 scene units wide.
            const double side = (corner ? 12 : multi ? 8 : 9) / s;
            painter->setBrush(corner && multi ? QBrush(Qt::red) : green);
            painter->drawRect(QRectF(handles[i] - QPointF(side / 2, side / 2), QSizeF(side, side)));
        }
    }

    // 4. Grid: dotted hairlines in the item colour.
    painter->setPen(QPen(QBrush(color), 0, Qt::DotLine));
    // Clears the brush left by the grips, which would otherwise fill the curve path drawn below.
    painter->setBrush(Qt::NoBrush);
    painter->drawLines(gridLines);

    // 5. Curves: the curve width in pixels, as whole scene units (0 is a
    //    hairline).
    painter->setPen(QPen(QBrush(curveColor), std::trunc(std::max(0, curveWidth) / s), Qt::SolidLine));
    painter->drawPath(curvePath);
}

// ---------------------------------------------------------------- record

void GvGraphItem::stream_save(QDataStream* stream) const
{
    // The order of the fields is the record format and stream_read follows it step by step. The
    // base part comes first, and the legend texts stand between the graph type and the curve
    // values in the multi-curve form only.
    GvCadItem::stream_save(stream);
    QDataStream& s = *stream;
    s << quint32(gridLines.size());
    for (const QLineF& l : gridLines)
        s << l.x1() << l.y1() << l.x2() << l.y2();
    s << curveColor << qint32(curveWidth);
    writeCurves(s, curvePoints, multi);
    s << qint32(graphType);
    if (multi)
        gvseepbound::writeStrings(s, curveNames);
    writeCurves(s, curveValues, multi);
}

// The item must have the same `multi` as the one that was saved, since the record's layout depends
// on it and this part carries no flag for it. Everything read here goes into locals first, so a
// failure leaves this class's own fields as they were, though the base part may already have been
// replaced.
bool GvGraphItem::stream_read(QDataStream* stream)
{
    if (!GvCadItem::stream_read(stream))
        return false;
    QDataStream& s = *stream;

    // The tail is taken only when read whole.
    qint32 n = 0;
    if (!GvStream::readCount(s, n, lineBytes))
        return false;
    QList<QLineF> grid;
    for (qint32 i = 0; i < n; ++i) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        s >> x1 >> y1 >> x2 >> y2;
        if (!GvStream::ok(s))
            return false;
        if (!inRange(QPointF(x1, y1)) || !inRange(QPointF(x2, y2))) {
            setReadFault(QStringLiteral("its grid line %1 lies outside the drawing's range").arg(i));
            s.setStatus(QDataStream::ReadCorruptData);
            return false;
        }
        grid << QLineF(x1, y1, x2, y2);
    }
    QColor colour;
    qint32 width = 0;
    s >> colour >> width;
    if (!GvStream::ok(s))
        return false;
    QString fault;
    QList<QList<QPointF>> points, values;
    qint32 type = 0;
    QStringList names;
    bool whole = readCurves(s, points, multi, fault, "curve points");
    if (whole) {
        s >> type;
        whole = GvStream::ok(s) && (!multi || gvseepbound::readStrings(s, names))
                && readCurves(s, values, multi, fault, "curve values");
    }
    if (!whole) {
        setReadFault(fault);
        return false;
    }
    // Every curve has its points and its values.
    if (points.size() != values.size()) {
        // Points and values belong together by index, so a differing number of curves makes the
        // record unusable. This can only happen in the multi-curve form, as the single one reads
        // exactly one of each.
        s.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    // Nothing can fail from here on, so the fields are replaced together.
    gridLines = grid;
    curveColor = colour;
    curveWidth = width;
    curvePoints = points;
    graphType = type;
    // A legend text missing for a curve is empty.
    while (names.size() < points.size())
        names << QString();
    // Surplus texts are dropped, leaving one per curve: two curves with three texts keep the first
    // two, three curves with one text get two empty ones.
    curveNames = names.mid(0, points.size());
    curveValues = values;
    return true;
}
