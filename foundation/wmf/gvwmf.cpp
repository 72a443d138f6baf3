#include "gvwmf.h"

#include "emfwriter.h"
#include "gvhostpaths.h"
#include "gvmsg.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMimeData>
#include <QSaveFile>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int PictureSize = 5000;        // metafile units of the longer side
constexpr double MinFillArea = 0.00001;  // smaller fill polygons are skipped
constexpr quint32 MapAnisotropic = 8;
constexpr int HatchFillMode = 8;         // fill mode drawn with a hatch brush
constexpr quint32 HatchStyle = 8;

// Pen and brush of the last creation, so that runs of equal primitives
// create no new objects. The previous object is deleted once the new one
// is selected.
struct ObjectCache {
    bool have = false;
    QRgb color = 0;
    int value = 0;        // pen width or effective fill mode
    quint32 handle = 0;
};

// Whether a point, widened by `margin`, lies within the metafile's
// coordinates; false for a coordinate that is no finite number.
bool fits(const QPointF& p, double margin = 0)
{
    const double most = GvEmfWriter::MaxCoordinate;
    return std::abs(p.x()) + std::abs(margin) <= most && std::abs(p.y()) + std::abs(margin) <= most;
}

bool fits(const QRectF& r, double margin = 0)
{
    return fits(r.topLeft(), margin) && fits(r.bottomRight(), margin);
}

// The face the texts are written in and measured by: a family that holds
// Chinese and Latin characters alike (the report's 宋体 where it resolves to
// one), so that a reader draws the glyphs the advances were taken from.
// Empty without a font database (no GUI application): then no face is
// named and the reader spaces the texts.
QString textFace()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QString();
    static const QString face = [] {
        const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
        const QString resolved = QFontInfo(QFont(QStringLiteral("SimSun"))).family();
        if (chinese.contains(resolved) || chinese.isEmpty())
            return resolved;
        return chinese.first();
    }();
    return face;
}

// The font the advances are measured in: the face at a large pixel size
// without hinting, whose metrics scale linearly to any height.
QFont measuringFont(const QString& face)
{
    QFont font(face);
    font.setPixelSize(1000);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The advance of every UTF-16 unit of `text` in the measured font scaled
// to a character cell (ascent + descent) of `cell` units, the height the
// font record gives; rounded so that each character's origin is the
// font's, rounded. A surrogate pair's advance goes to its first unit.
QVector<qint32> textAdvances(const QFontMetricsF& metrics, const QString& text, int cell)
{
    const double k = cell / (metrics.ascent() + metrics.descent());
    QVector<qint32> dx;
    dx.reserve(text.size());
    qint64 before = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const qint64 after = qRound64(metrics.horizontalAdvance(text.left(i + (pair ? 2 : 1))) * k);
        dx << qint32(after - before);
        if (pair) {
            dx << 0;
            ++i;
        }
        before = after;
    }
    return dx;
}

} // namespace

GvWmf::GvWmf()
    : rect(0, 0, -1, -1)   // a null rectangle until draw()
{
}

void GvWmf::setWhiteBlack(bool on)
{
    whiteBlack = on;
}

void GvWmf::setNotFill(bool on)
{
    notFill = on;
}

QRect GvWmf::gerRect() const
{
    return rect;
}

void GvWmf::AddLine(const QLineF& line, const QColor& color, double width)
{
    lines.append({line, color, width});
}

void GvWmf::AddPath(const QPainterPath& path, const QColor& color, double width, int fillMode)
{
    paths.append({path, color, width, fillMode});
}

void GvWmf::AddPolyline(const QVector<QPointF>& points, const QColor& color, double width)
{
    polylines.append({points, color, width});
}

void GvWmf::AddPolygon(const QVector<QPointF>& points, const QColor& color, double width, int fillMode)
{
    polygons.append({points, color, width, 0.0, fillMode});
}

void GvWmf::AddText(const QString& text, const QPolygonF& box, const QColor& color, int shift)
{
    if (text.trimmed().isEmpty())
        return;
    texts.append({text, box, color, shift});
}

double GvWmf::PolygonArea(const QVector<QPointF>* points)
{
    const QVector<QPointF>& p = *points;
    if (p.size() < 3)
        return 0.0;
    double area = 0.0;
    for (int i = 1; i + 1 < p.size(); ++i) {
        area += 0.5 * (p[i].x() * (p[i + 1].y() - p[0].y()) + p[0].x() * (p[i].y() - p[i + 1].y())
                       + p[i + 1].x() * (p[0].y() - p[i].y()));
    }
    return area;
}

void GvWmf::BreakPath()
{
    for (const PathEntry& e : std::as_const(paths)) {
        // 1. Straight segments become lines. A curve draws no line, but its
        //    end point is where the next segment starts.
        QPointF start;
        for (int i = 0; i < e.path.elementCount(); ++i) {
            const QPainterPath::Element el = e.path.elementAt(i);
            const QPointF p(el.x, el.y);
            if (el.isMoveTo()) {
                start = p;
            } else if (el.isLineTo()) {
                lines.append({QLineF(start, p), e.color, e.width});
                start = p;
            } else {
                start = p;   // curve control and end points; the last one is the end
            }
        }
        // 2. Enclosed areas become fill polygons.
        if (notFill)
            continue;
        const QList<QPolygonF> fills = e.path.toFillPolygons(QTransform());
        for (const QPolygonF& poly : fills) {
            const QVector<QPointF> pts(poly.begin(), poly.end());
            if (std::abs(PolygonArea(&pts)) >= MinFillArea)
                polygons.append({pts, e.color, e.width, 0.0, e.fillMode});
        }
    }
}

void GvWmf::BreakPolyline()
{
    for (const PolylineEntry& e : std::as_const(polylines)) {
        for (int i = 0; i + 1 < e.points.size(); ++i)
            lines.append({QLineF(e.points[i], e.points[i + 1]), e.color, e.width});
    }
}

QRect GvWmf::scale(int size)
{
    // 1. Bounds of everything that is drawn.
    double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
    auto extend = [&](const QPointF& p) {
        x0 = std::min(x0, p.x());
        y0 = std::min(y0, p.y());
        x1 = std::max(x1, p.x());
        y1 = std::max(y1, p.y());
    };
    auto extendRect = [&](const QRectF& r) {
        extend(r.topLeft());
        extend(r.topRight());
        extend(r.bottomRight());
        extend(r.bottomLeft());
    };
    for (const LineEntry& e : std::as_const(lines)) {
        extend(e.line.p1());
        extend(e.line.p2());
    }
    for (const TextEntry& e : std::as_const(texts))
        extendRect(e.box.boundingRect());
    for (const PolygonEntry& e : std::as_const(polygons))
        extendRect(QPolygonF(e.points).boundingRect());

    // 2. Widths grow with the picture; the scale fits the longer side.
    const QRectF bounds(QPointF(x0, y0), QPointF(x1, y1));
    const double w = x1 - x0;
    const double h = y1 - y0;
    const int k = size / 1024;
    const double s = size / (std::max(w, h) + 1);

    // 3. p -> s*p + c, c the centre of the bounds.
    QTransform t;
    t.translate(bounds.center().x(), bounds.center().y());
    t.scale(s, s);

    // 4. Map everything; every point, widened by half its pen, must stay
    //    within the metafile's coordinates.
    inFormat = true;
    for (LineEntry& e : lines) {
        e.line = t.map(e.line);
        e.width *= k;
        inFormat = inFormat && fits(e.line.p1(), e.width / 2) && fits(e.line.p2(), e.width / 2);
    }
    for (PolygonEntry& e : polygons) {
        const QPolygonF mapped = t.map(QPolygonF(e.points));
        e.points = QVector<QPointF>(mapped.begin(), mapped.end());
        e.width *= k;
        for (const QPointF& p : std::as_const(e.points))
            inFormat = inFormat && fits(p, e.width / 2);
    }
    for (TextEntry& e : texts) {
        e.box = t.map(e.box);
        for (const QPointF& p : std::as_const(e.box))
            inFormat = inFormat && fits(p);
    }

    // 5. The output rectangle, with room for the corner marks.
    const QRectF mapped = t.mapRect(bounds);
    inFormat = inFormat && fits(mapped, mapped.width() / 60 + 1);
    return inFormat ? mapped.toRect() : QRect(0, 0, -1, -1);
}

QList<GvWmf::TextRun> GvWmf::layOutTexts(const QString& face)
{
    // The font's cell height h = |p0p3| / 1.53 and the angle of p0p1, both
    // truncated; the start a seventh of the box below p0, a third of h
    // along the text and `shift` half heights lower; the advances from the
    // face's metrics. A run that would leave the format's coordinates
    // clears inFormat.
    QList<TextRun> runs;
    if (!inFormat)
        return runs;
    std::optional<QFontMetricsF> metrics;   // no font database without a face
    if (!face.isEmpty())
        metrics.emplace(measuringFont(face));
    const auto unit = [](const QPointF& from, const QPointF& to) {
        const QLineF d(from, to);
        return d.length() > 0 ? (to - from) / d.length() : QPointF();
    };
    for (const TextEntry& e : std::as_const(texts)) {
        if (e.text.simplified().isEmpty() || e.box.size() < 4)
            continue;
        const QPointF p0 = e.box[0], p1 = e.box[1], p3 = e.box[3];
        const double h = QLineF(p0, p3).length() / 1.53;
        const QPointF u = unit(p0, p1), v = unit(p0, p3);
        const QPointF at(p0.x() + (p3.x() - p0.x()) / 6.5 + u.x() * h / 3 + v.x() * e.shift * h / 2,
                         p0.y() + (p3.y() - p0.y()) / 6.5 + u.y() * h / 3 + v.y() * e.shift * h / 2);
        if (!fits(at, h)) {
            inFormat = false;
            return runs;
        }
        TextRun r{e.text, e.color, QPoint(int(at.x()), int(at.y())), int(h), int(QLineF(p0, p1).angle()), {}};
        if (metrics)
            r.advances = textAdvances(*metrics, e.text, r.height);
        // Without advances the writer takes an em per character.
        double run = r.advances.isEmpty() ? double(e.text.size()) * h : 0.0;
        for (qint32 d : std::as_const(r.advances))
            run += d;
        if (!fits(at, run + h)) {
            inFormat = false;
            return runs;
        }
        runs << r;
    }
    return runs;
}

bool GvWmf::draw(const QString& fileName, bool toClipboard)
{
    // 1. The folder of the file.
    const QString path = GvHostPaths::toHost(fileName);
    QDir().mkpath(QFileInfo(path).absolutePath());

    // 2. Break down and fit into the picture square. Coordinates beyond
    //    the format's (a drawing far from the origin for its size, or
    //    points that are no numbers) would wrap: such a drawing is refused.
    BreakPath();
    BreakPolyline();
    rect = scale(PictureSize);
    const QString face = textFace();
    const QList<TextRun> runs = layOutTexts(face);
    if (!inFormat) {
        GvMsg::msg(QStringLiteral("图形坐标无效或离坐标原点太远,超出图元文件的坐标范围,图元文件未写出:")
                   + QDir::toNativeSeparators(path));
        return false;
    }

    // 3. The metafile.
    GvEmfWriter emf;
    emf.setMapMode(MapAnisotropic);

    auto drawnColor = [this](const QColor& c) {
        return whiteBlack || c.rgb() == qRgb(255, 255, 255) ? QColor(Qt::black) : c;
    };
    ObjectCache pen, brush;
    auto usePen = [&](const QColor& c, double width) {
        const int w = int(width);   // truncated
        if (pen.have && pen.color == c.rgb() && pen.value == w)
            return;
        const quint32 h = emf.createPen(c, w);
        emf.selectObject(h);
        if (pen.have)
            emf.deleteObject(pen.handle);
        pen = {true, c.rgb(), w, h};
    };
    auto useBrush = [&](const QColor& c, int fillMode) {
        const int mode = fillMode == HatchFillMode ? HatchFillMode : std::clamp(fillMode, 0, 7);
        if (brush.have && brush.color == c.rgb() && brush.value == mode)
            return;
        quint32 h;
        if (mode == HatchFillMode) {
            h = emf.createHatchBrush(c, HatchStyle);
        } else {
            // The colour at every pixel whose column and row are both
            // multiples of mode + 1, white elsewhere.
            const int step = mode + 1;
            quint8 rows[8] = {};
            for (int r = 0; r < 8; r += step)
                for (int col = 0; col < 8; col += step)
                    rows[r] |= quint8(0x80 >> col);
            h = emf.createPatternBrush(c, rows);
        }
        emf.selectObject(h);
        if (brush.have)
            emf.deleteObject(brush.handle);
        brush = {true, c.rgb(), mode, h};
    };

    // 4. Corner marks at the top-left and bottom-right corners.
    usePen(QColor(Qt::gray), 0);
    const int l = (rect.right() - rect.left() + 1) / 60;
    const auto mark = [&](int ax, int ay, int bx, int by) {
        emf.moveTo(QPoint(ax, ay));
        emf.lineTo(QPoint(bx, by), 0);
    };
    mark(rect.left() - l, rect.top() - l, rect.left(), rect.top() - l);
    mark(rect.left() - l, rect.top() - l, rect.left() - l, rect.top());
    mark(rect.right() + l, rect.bottom() + l, rect.right(), rect.bottom() + l);
    mark(rect.right() + l, rect.bottom() + l, rect.right() + l, rect.bottom());

    // 5. Fill polygons, largest first.
    for (PolygonEntry& e : polygons)
        e.area = std::abs(PolygonArea(&e.points));
    for (int t = 0; t < polygons.size(); ++t)
        for (int j = t + 1; j < polygons.size(); ++j)
            if (polygons[j].area > polygons[t].area)
                polygons.swapItemsAt(t, j);
    for (const PolygonEntry& e : std::as_const(polygons)) {
        if (e.area < MinFillArea)
            continue;
        const QColor c = drawnColor(e.color);
        usePen(c, e.width);
        useBrush(c, e.fillMode);
        QVector<QPoint> pts;
        pts.reserve(e.points.size());
        for (const QPointF& p : e.points)
            pts.append(p.toPoint());
        emf.polygon(pts, int(e.width));
    }

    // 6. Lines, unfilled.
    emf.selectObject(GvEmfWriter::StockNullBrush);
    if (brush.have)
        emf.deleteObject(brush.handle);
    for (const LineEntry& e : std::as_const(lines)) {
        usePen(drawnColor(e.color), e.width);
        emf.moveTo(e.line.p1().toPoint());
        emf.lineTo(e.line.p2().toPoint(), int(e.width));
    }

    // 7. Texts, one font each.
    bool haveFont = false;
    quint32 font = 0;
    for (const TextRun& r : std::as_const(runs)) {
        const quint32 f = emf.createFont(r.height, 10 * r.angle, 10 * r.angle, 400, 1 /*DEFAULT_CHARSET*/,
                                         7 /*OUT_TT_ONLY_PRECIS*/, face);
        emf.selectObject(f);
        if (haveFont)
            emf.deleteObject(font);
        font = f;
        haveFont = true;
        emf.setTextColor(drawnColor(r.color));
        emf.textOut(r.at, r.text, r.advances, r.height, r.angle);
    }

    // 8. Release the objects, write the file, then the clipboard copy.
    emf.selectObject(GvEmfWriter::StockBlackPen);
    emf.deleteObject(pen.handle);
    if (haveFont) {
        emf.selectObject(GvEmfWriter::StockSystemFont);
        emf.deleteObject(font);
    }
    const QByteArray bytes = emf.finish();

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;

    if (toClipboard && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        auto* mime = new QMimeData;
        mime->setData(QStringLiteral("image/x-emf"), bytes);
        QGuiApplication::clipboard()->setMimeData(mime);
    }
    return true;
}
