// Drawing command lines for the outside CAD program and the text dump.
// Every coordinate goes out with y negated (y up).
#include "gvcaditem.h"

#include "gvcaditemregistry.h"

#include <QGraphicsTextItem>

namespace {

QString num(double v) { return QString::number(v, 'g', 6); }

// y up; 0.0 - y keeps a zero from turning into "-0".
QString numUp(double y) { return num(0.0 - y); }

} // namespace

QString GvCadItem::autoCadCommand_pline2d(QColor color, double width, QList<QPointF> points)
{
    QString line = QStringLiteral("draw,pline2d,%1,%2,%3,%4")
                       .arg(QString::number(color.red()), QString::number(color.green()),
                            QString::number(color.blue()), QString::number(width, 'g', 6));
    for (const QPointF& p : std::as_const(points))
        line += QLatin1Char(',') + num(p.x()) + QLatin1Char(',') + numUp(p.y());
    return line;
}

QList<QString> GvCadItem::autoCadCommand_path(QColor color, double width, QPainterPath path)
{
    QList<QString> lines;
    QPointF start;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            start = e;
        } else if (e.isLineTo()) {
            lines << autoCadCommand_pline2d(color, width, {start, QPointF(e)});
            start = e;
        }
        // Curve elements give nothing and keep the start point.
    }
    return lines;
}

QString GvCadItem::autoCadCommand_text(QColor color, QGraphicsTextItem* label)
{
    if (!label || !label->isVisible())
        return QString();
    QString text = label->toPlainText();
    if (text.trimmed().isEmpty())
        return QString();
    text.replace(QLatin1Char(','), QStringLiteral("/@"));
    // One command is one line: a text of several lines goes as one.
    for (QChar& c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0x2028) || c == QChar(0x2029))
            c = QLatin1Char(' ');
    }

    QString line = QStringLiteral("draw,text,%1,%2,%3,%4")
                       .arg(QString::number(color.red()), QString::number(color.green()),
                            QString::number(color.blue()), text);

    // Insertion point 1/1.28 of the label height below its top edge.
    const QPolygonF box = label->mapToScene(label->boundingRect());
    const QPointF p0 = box.value(0);
    const QPointF p1 = box.value(1);
    const QPointF p3 = box.value(3);
    const double x = p0.x() + (p3.x() - p0.x()) / 1.28;
    const double y = -p0.y() - (p3.y() - p0.y()) / 1.28;
    const double h = QLineF(p0, p3).length() / 2;
    const double a = QLineF(p0, p1).angle();
    line += QLatin1Char(',') + num(x) + QLatin1Char(',') + num(y) + QLatin1Char(',') + num(h)
            + QLatin1Char(',') + num(a);
    return line;
}

QList<QString> GvCadItem::GetAutoCadCommands()
{
    QList<QString> lines = autoCadCommand_path(color, lineWidth, path);
    for (QGraphicsTextItem* label : std::as_const(textItems)) {
        if (label->isVisible())
            lines << autoCadCommand_text(textColor, label);
    }
    return lines;
}

void GvCadItem::dump(QStringList& lines)
{
    lines << GvCadItemRegistry::type2name(itemType);
    lines << QStringLiteral(" *coor");
    for (const QPointF& p : std::as_const(nodes))
        lines << QStringLiteral("  %0,%1").arg(num(p.x()), numUp(p.y()));
    lines << QString();
}
