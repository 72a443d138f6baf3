/*
 * Reads and writes the record tails of the result drawings and supplies their shared painting and
 * label export. The tail reader and the gvtail writers mirror each other field by field, so a
 * change to one side needs the same change to the other. A failed read leaves its output argument
 * as it was and returns false, which lets callers chain reads with &&. The base record is kept as
 * bytes before a read, and those bytes are read back when the base part or the tail fails.
 */
#include "gvresultitem.h"

#include "gvoutlinetools.h"
#include "gvstream.h"
#include "gvwmf.h"

#include <QGraphicsTextItem>
#include <QPainter>

#include <cmath>

namespace {

// Fewest bytes of one element of a tail list, for bounding its count.
constexpr qint64 doubleBytes = 8;
constexpr qint64 intBytes = 4;
constexpr qint64 stringBytes = 4;      // the length word of an empty string
// Two doubles, since the writer streams x and y one after the other.
constexpr qint64 pointBytes = 16;
constexpr qint64 pointListBytes = 4;   // its own count

} // namespace

// ---------------------------------------------------------------- tail reader

bool GvTailReader::ok() const
{
    return GvStream::ok(s);
}

// Keeps the first reason if called again, and returns false so that a reader can refuse and leave
// in one statement.
bool GvTailReader::refuse(const QString& reason)
{
    if (why.isEmpty())
        why = reason;
    s.setStatus(QDataStream::ReadCorruptData);
    return false;
}

bool GvTailReader::real(double& v, const char* what)
{
    // Read into a local so that v keeps its value when the stream ends early or the number is
    // refused.
    double x = 0;
    s >> x;
    if (!ok())
        return false;
    if (!GvCadItem::inRange(x))
        return refuse(QStringLiteral("its %1 %2 lies outside the drawing's range")
                          .arg(QLatin1String(what)).arg(x));
    v = x;
    return true;
}

bool GvTailReader::finite(double& v, const char* what)
{
    double x = 0;
    s >> x;
    if (!ok())
        return false;
    if (!std::isfinite(x))
        return refuse(QStringLiteral("its %1 is no finite number").arg(QLatin1String(what)));
    v = x;
    return true;
}

bool GvTailReader::integer(int& v)
{
    qint32 x = 0;
    s >> x;
    if (!ok())
        return false;
    v = x;
    return true;
}

bool GvTailReader::flag(bool& v)
{
    bool x = false;
    s >> x;
    if (!ok())
        return false;
    v = x;
    return true;
}

bool GvTailReader::text(QString& v)
{
    QString x;
    s >> x;
    if (!ok())
        return false;
    v = x;
    return true;
}

bool GvTailReader::reals(QList<double>& out, const char* what)
{
    qint32 n = 0;
    // The count is checked before reserve(), so a corrupt one cannot ask for memory the remaining
    // bytes could not fill.
    if (!GvStream::readCount(s, n, doubleBytes))
        return false;
    QList<double> read;
    read.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        double v = 0;
        if (!real(v, what))
            return false;
        read.append(v);
    }
    out = read;
    return true;
}

bool GvTailReader::integers(QList<int>& out)
{
    qint32 n = 0;
    if (!GvStream::readCount(s, n, intBytes))
        return false;
    QList<int> read;
    read.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        int v = 0;
        if (!integer(v))
            return false;
        read.append(v);
    }
    out = read;
    return true;
}

bool GvTailReader::texts(QStringList& out)
{
    qint32 n = 0;
    if (!GvStream::readCount(s, n, stringBytes))
        return false;
    QStringList read;
    read.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        QString v;
        if (!text(v))
            return false;
        read.append(v);
    }
    out = read;
    return true;
}

bool GvTailReader::pointLists(QList<QList<QPointF>>& out, const char* what)
{
    qint32 n = 0;
    if (!GvStream::readCount(s, n, pointListBytes))
        return false;
    QList<QList<QPointF>> read;
    read.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        qint32 m = 0;
        // Each inner count is checked anew against what is left. One bad point drops the whole
        // nest, as out is assigned only after the last list.
        if (!GvStream::readCount(s, m, pointBytes))
            return false;
        QList<QPointF> list;
        list.reserve(m);
        for (qint32 j = 0; j < m; ++j) {
            double x = 0, y = 0;
            if (!real(x, what) || !real(y, what))
                return false;
            list.append(QPointF(x, y));
        }
        read.append(list);
    }
    out = read;
    return true;
}

namespace gvtail {

void reals(QDataStream& s, const QList<double>& v)
{
    // The cast fixes the count at the 32 bits the reader takes, whatever width size() has.
    s << qint32(v.size());
    for (double x : v)
        s << x;
}

void integers(QDataStream& s, const QList<int>& v)
{
    s << qint32(v.size());
    for (int x : v)
        s << qint32(x);
}

void texts(QDataStream& s, const QStringList& v)
{
    s << qint32(v.size());
    for (const QString& x : v)
        s << x;
}

void pointLists(QDataStream& s, const QList<QList<QPointF>>& v)
{
    s << qint32(v.size());
    for (const QList<QPointF>& list : v) {
        s << qint32(list.size());
        for (const QPointF& p : list)
            s << p.x() << p.y();
    }
}

} // namespace gvtail

// ---------------------------------------------------------------- record

QByteArray GvResultItem::baseRecord() const
{
    QByteArray bytes;
    GvByteStream s(&bytes, QIODevice::WriteOnly);
    // The qualified call bypasses the virtual override, which would write the subclass's tail as
    // well.
    GvCadItem::stream_save(&s);
    return bytes;
}

void GvResultItem::restoreBaseRecord(const QByteArray& bytes, const QString& tailFault)
{
    // The base's own fault goes before the tail's. It is fetched before the bytes are read back
    // and set afterwards, so that second read cannot replace it.
    const QString fault = readFault().isEmpty() ? tailFault : readFault();
    GvByteStream back(bytes);
    GvCadItem::stream_read(&back);
    setReadFault(fault);
}

// ---------------------------------------------------------------- drawing

QColor GvResultItem::rampColour(const QColor& lo, const QColor& hi, double t)
{
    // From 200 to 100 at t = 0.255 gives 174.5, cut to 174. A t outside 0 to 1 is caught by the
    // bounds: 0 to 200 at 1.5 gives 300, held at 255.
    const auto channel = [t](int a, int b) { return qBound(0, int(a + (b - a) * t), 255); };
    return QColor(channel(lo.red(), hi.red()), channel(lo.green(), hi.green()),
                  channel(lo.blue(), hi.blue()), 255);
}

double GvResultItem::pixelScale(const QPainter* painter)
{
    // The mapped rectangle is normalized, so a view with y flipped still gives a positive height.
    const double scale = painter->transform().mapRect(QRectF(0, 0, 1, 1)).height();
    // The fallback to 1 keeps linePen()'s division by the scale finite.
    return scale > 0 && std::isfinite(scale) ? scale : 1.0;
}

QPen GvResultItem::linePen(const QColor& colour, double scale) const
{
    // At scale 4 a width of 2 pixels becomes 0.5 scene units. Width 0 stays 0, which Qt draws one
    // pixel wide at any zoom.
    return QPen(QBrush(colour), lineWidth / scale, isSelected() ? Qt::DashLine : Qt::SolidLine,
                Qt::FlatCap, Qt::RoundJoin);
}

void GvResultItem::paintPreview(QPainter* painter) const
{
    if (!previewing)
        return;
    painter->setPen(QPen(QBrush(color), 0, Qt::DashLine, Qt::FlatCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(previewPath);
}

void GvResultItem::paintGripsWhenSelected(QPainter* painter, const QList<QPointF>& points)
{
    if (isSelected())
        gvoutline::paintGrips(painter, gripPen, points);
}

void GvResultItem::exportLabels(GvWmf* wmf, int alignment)
{
    for (QGraphicsTextItem* label : std::as_const(textItems)) {
        const QString text = label->toPlainText();
        if (!label->isVisible() || text.trimmed().isEmpty())
            continue;
        // Mapping the rectangle yields a polygon, so a rotated label passes on its turned corners.
        wmf->AddText(text, label->mapToScene(label->boundingRect()), textColor, alignment);
    }
}

QList<QString> GvResultItem::labelCommands()
{
    QList<QString> lines;
    for (QGraphicsTextItem* label : std::as_const(textItems)) {
        // Visibility and blank text are not tested here; a label is left out only when its command
        // line comes back empty.
        const QString line = autoCadCommand_text(textColor, label);
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}
