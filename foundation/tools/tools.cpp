/*
 * Turns numbers and text into right-aligned fields and reads two-column text lines into a map.
 * Each format overload makes a string, pads it in front to a minimum width and adds one more
 * space, so neighbouring fields stay apart even when a value fills its field. Nothing is cut off:
 * a longer value makes a wider field.
 */
#include "tools.h"

#include "gvtextcodec.h"

namespace {

QString padFront(const QString& s, qsizetype width)
{
    return s.size() < width ? QString(width - s.size(), ' ') + s : s;
}

} // namespace

bool tools::is_zh_ch(char c)
{
    return (static_cast<unsigned char>(c) & 0x80) != 0;
}

QString tools::format(double v)
{
    QString s = QString::number(v, 'g', 7);
    if (!s.contains('.') && !s.contains('e') && !s.contains('E'))
        s += '.';
    s = padFront(s, 10);
    s.replace('e', 'E');
    return ' ' + s;
}

QString tools::format(int v)
{
    return ' ' + padFront(QString::number(v, 10), 5);
}

QString tools::format(const QString& s)
{
    return ' ' + padFront(s, 5);
}

QString tools::format(const QString& s, int width)
{
    // Two Chinese characters in width 6 count as 4 columns and get 2 spaces, plus the separating
    // one. Only the first GBK byte is tested, because the second can lie below 0x80.
    qsizetype display = s.size();
    for (const QChar c : s) {
        const QByteArray gbk = GvTextCodec::toGbk(QString(c));
        if (!gbk.isEmpty() && is_zh_ch(gbk.at(0)))
            ++display;
    }
    QString out = s;
    if (display < width)
        out.prepend(QString(width - display, ' '));
    return ' ' + out;
}

QString tools::format_f(double v, int width)
{
    const int w = qMax(width, 5);
    return format(QString::number(v, 'f', w), w);
}

QString tools::format(double v, int width)
{
    const int w = qMax(width, 5);
    return format(QString::number(v, 'g', w), w);
}

QString tools::format(int v, int width)
{
    return format(QString::number(v, 10), width);
}

QMap<double, double> tools::stringList2Map(const QStringList& lines)
{
    QMap<double, double> map;
    for (const QString& line : lines) {
        // 1. Empty lines carry nothing.
        if (line.isEmpty())
            continue;
        // 2.-3. Blanks and full-width commas become single commas.
        QString s = line.simplified();
        s.replace(' ', ',');
        s.replace(QChar(0xFF0C), ',');
        // One pass only halves a run of commas, so "1 , 2", by now "1,,,2", needs two.
        while (s.contains(QLatin1String(",,")))
            s.replace(QLatin1String(",,"), QLatin1String(","));
        // 4.-5. A leading comma goes; "//" starts a comment line.
        if (s.startsWith(','))
            s.remove(0, 1);
        if (s.startsWith(QLatin1String("//")))
            continue;
        // 6. Exactly two fields make a pair.
        const QStringList parts = s.split(',', Qt::KeepEmptyParts);
        // A repeated x keeps the last y, and a field that is no number counts as 0.
        if (parts.size() == 2)
            map.insert(parts.at(0).toDouble(), parts.at(1).toDouble());
    }
    return map;
}
