#pragma once
// The stress programs' listing read back by the tests, block by block.
#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

namespace crisplisting {

inline QList<double> numbers(const QString& line)
{
    QList<double> v;
    for (const QString& t : line.split(' ', Qt::SkipEmptyParts))
        v << t.toDouble();
    return v;
}

// One block: per node its numbers after the node number, and the absolute
// (x, y) of nodes without a pore pressure; per element the rows of its
// points (plane: IP X Y SIGX SIGY SIGZ TAUXY PORE SIG1 SIG3 ANGLE; beam: IP
// X Y strain curvature rotation Q N stress M; slip: IP X Y tau sigma slip
// opening ks kn).
struct Block
{
    QHash<int, QList<double>> nodes;
    QHash<int, QPointF> disp;
    QHash<int, QList<QList<double>>> rows;
};

inline QList<Block> blocks(const QString& text)
{
    QList<Block> out;
    const QStringList lines = text.split('\n');
    Block b;
    bool inBlock = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& l = lines.at(i);
        if (l.contains(QLatin1String("START  OF  LOAD  INCREMENT  BLOCK  NUMBER"))) {
            b = Block();
            inBlock = true;
        } else if (l.contains(QLatin1String("***TERRAVEX MARKER:BLOCK BEGIN***")) && inBlock) {
            out << b;
            inBlock = false;
        } else if (l.contains(QLatin1String("INCREMENTAL")) && l.contains(QLatin1String("ABSOLUTE(CUMULATIVE)"))) {
            for (i += 4; i < lines.size() && !lines.at(i).trimmed().isEmpty(); ++i) {
                const QList<double> v = numbers(lines.at(i));
                b.nodes.insert(int(v[0]), v.mid(1));
                if (v.size() == 5)
                    b.disp.insert(int(v[0]), QPointF(v[3], v[4]));
            }
        } else if (l.contains(QLatin1String("ELEMENT NUMBER"))) {
            const int e = int(numbers(l.mid(l.indexOf(QLatin1String("NUMBER")) + 6)).value(0));
            // A slip element's five lines: two heads and three rows.
            const int head = l.contains(QLatin1String("SLIP ELEMENT - TYPE 13")) ? 2 : 3;
            for (i += head + 1; i < lines.size() && !lines.at(i).trimmed().isEmpty(); ++i)
                b.rows[e] << numbers(lines.at(i));
        }
    }
    return out;
}

} // namespace crisplisting
