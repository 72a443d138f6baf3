/*
 * Holds the free functions that boundary items call while they build, draw, export and store their
 * water levels. Text from a sheet is cut into pairs and labels, a head is projected onto the node
 * line, and the finished marks go to the painter, the metafile or the command list. The record
 * functions write and read counted lists, and a failed read leaves the caller's list as it was.
 * Nothing is kept between calls.
 */
#include "gvseepboundtools.h"

#include "geotools.h"
#include "gvcaditem.h"
#include "gvslopelinetools.h"
#include "gvstream.h"
#include "gvwmf.h"

#include <QDataStream>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace gvseepbound {

namespace {

// The least room one item can take in the stream; readCount gets it so that an impossible count
// fails before the loop starts.
const double stringBytes = 4;            // the length word of an empty text
const double doubleBytes = sizeof(double);

} // namespace

QPointF levelPoint(const QList<QPointF>& nodes, double H)
{
    // Scene y points down: the level lies at scene y = -H.
    return geotools::pojectPoint_h(&nodes, -H);
}

double markOffset(const QList<QPointF>& nodes, double h, double current)
{
    if (nodes.size() < 2)
        return current;
    const double dx = nodes.last().x() - nodes.first().x();
    // Written as a negation so that a NaN difference also keeps the current side.
    if (!(std::fabs(dx) > 0.00001))
        return current;
    const double slope = (nodes.last().y() - nodes.first().y()) / dx;
    // Nodes (0, 0) and (10, 5) give slope 0.5; with h = 1 the offset is -7, and a mark at level
    // point x minus offset lands 7 to the right.
    if (slope > 0)
        return -7 * h;
    if (slope < 0)
        return 7 * h;
    return current;
}

QList<QPair<QString, QString>> textPairs(QString text)
{
    text.remove(QLatin1Char(' '));
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    const QStringList pieces = text.split(QLatin1Char(','));
    QList<QPair<QString, QString>> pairs;
    // "a,1,b" yields the pair (a, 1) only. An empty text splits into one empty piece and yields no
    // pair.
    for (qsizetype i = 0; i + 1 < pieces.size(); i += 2)
        pairs.append({pieces.at(i), pieces.at(i + 1)});
    return pairs;
}

QString trimZeros(QString label)
{
    return label.remove(QStringLiteral(".00"));
}

QString levelLabel(const QString& value, const QString& name)
{
    return name.trimmed().isEmpty() ? value : value + QLatin1Char(',') + name;
}

bool drawable(double H)
{
    return GvCadItem::inRange(H);
}

void exportMarks(GvCadItem& item, GvWmf* wmf, const QPainterPath& marks)
{
    if (!wmf)
        return;
    wmf->AddPath(item.path, item.color, double(item.lineWidth), 3);
    wmf->AddPath(marks, item.spareColor, 0.0, 3);
    for (QGraphicsTextItem* label : std::as_const(item.textItems)) {
        // Labels can be hidden spares from an earlier make with more levels; their old text must
        // not be exported.
        if (label->isVisible())
            wmf->AddText(label->toPlainText(), label->mapToScene(label->boundingRect()),
                         item.textColor, 0);
    }
}

QList<QString> markCommands(GvCadItem& item, const QPainterPath& marks)
{
    // The qualified call skips virtual dispatch. GetAutoCadCommands of the levels line calls this
    // function, so a virtual call here would recurse without end.
    QList<QString> lines = item.GvCadItem::GetAutoCadCommands();
    lines << GvCadItem::autoCadCommand_path(item.spareColor, 0, marks);
    return lines;
}

void paintMarks(GvCadItem& item, QPainter* painter, const QPainterPath& marks,
                const QList<QPointF>& grips, int smaller)
{
    painter->setPen(QPen(QBrush(item.spareColor), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawPath(marks);
    if (item.isSelected())
        gvslope::paintGrips(painter, item.gripPen, grips, smaller);
}

// ---------------------------------------------------------------- record tails

void writeStrings(QDataStream& s, const QStringList& list)
{
    s << qint32(list.size());
    for (const QString& t : list)
        s << t;
}

void writeDoubles(QDataStream& s, const QList<double>& list)
{
    s << qint32(list.size());
    for (double v : list)
        s << v;
}

bool readStrings(QDataStream& s, QStringList& out)
{
    qint32 n = 0;
    if (!GvStream::readCount(s, n, qint64(stringBytes)))
        return false;
    QStringList list;
    for (qint32 i = 0; i < n; ++i) {
        QString t;
        s >> t;
        if (!GvStream::ok(s))
            return false;
        list.append(t);
    }
    // Assigned only after the whole list has been read, so a cut record leaves the caller's list
    // untouched.
    out = list;
    return true;
}

bool readDoubles(QDataStream& s, QList<double>& out, QString* fault)
{
    qint32 n = 0;
    if (!GvStream::readCount(s, n, qint64(doubleBytes)))
        return false;
    QList<double> list;
    list.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        double v = 0;
        s >> v;
        if (!GvStream::ok(s))
            return false;
        if (!GvCadItem::inRange(v)) {
            if (fault)
                *fault = QStringLiteral("its value %1 lies outside the drawing's range").arg(v);
            // The bytes themselves were read without error, so the status is set by hand for
            // callers that look only at the stream.
            s.setStatus(QDataStream::ReadCorruptData);
            return false;
        }
        list.append(v);
    }
    out = list;
    return true;
}

} // namespace gvseepbound
