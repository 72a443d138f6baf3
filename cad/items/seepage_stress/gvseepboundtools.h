#pragma once
// Steps shared by the seepage head boundaries (fixed, time-varying and
// multi-condition heads) and the liquid-pressure load: level points and
// water-level marks on the line, the side of the marks, painting and
// output of the marks, and the list tails of their records. Internal to
// the library.
#include <QList>
#include <QPainterPath>
#include <QPair>
#include <QPointF>
#include <QString>
#include <QStringList>

class GvCadItem;
class GvWmf;
class QDataStream;
class QPainter;

namespace gvseepbound {

// Where the level of head H (model y) meets the line of scene nodes: the
// level point; above the highest node at its x, below the lowest at its x.
QPointF levelPoint(const QList<QPointF>& nodes, double H);

// The mark's side after drawing: -7 h (right of the level point) when the
// scene chord from the first to the last node rises to the right in scene
// coordinates, +7 h when it falls, `current` for a (nearly) vertical chord.
double markOffset(const QList<QPointF>& nodes, double h, double current);

// The pairs of a "a,b,a,b,..." text: spaces removed, one trailing ","
// dropped; an unpaired last piece is ignored.
QList<QPair<QString, QString>> textPairs(QString text);

// A head label without a needless ".00" (12.00m shows as 12m).
QString trimZeros(QString label);

// A level's label: the value, then "," and the name when there is one
// (a level without a name shows no trailing comma).
QString levelLabel(const QString& value, const QString& name);

// Whether a head can be drawn: a finite number inside the drawing's range.
bool drawable(double H);

// Metafile output: the line in the item colour and width, the marks in the
// third colour at width 0, every visible label in the text colour.
void exportMarks(GvCadItem& item, GvWmf* wmf, const QPainterPath& marks);
// Drawing command lines: the item's own, then the marks in the third
// colour at width 0.
QList<QString> markCommands(GvCadItem& item, const QPainterPath& marks);
// After the base paint: the marks with a hairline in the third colour;
// when selected, the grips, the last `smaller` of them 1.5 times smaller.
void paintMarks(GvCadItem& item, QPainter* painter, const QPainterPath& marks,
                const QList<QPointF>& grips, int smaller);

// --- record tails: a qint32 count, then the items ---
void writeStrings(QDataStream& s, const QStringList& list);
void writeDoubles(QDataStream& s, const QList<double>& list);
// False, with the stream's status set, when the list is cut short, its
// count cannot fit in the bytes left, or (doubles) a value is no finite
// number inside the drawing's range (`fault`, when given, then says so);
// `out` is set only on success.
bool readStrings(QDataStream& s, QStringList& out);
bool readDoubles(QDataStream& s, QList<double>& out, QString* fault = nullptr);

} // namespace gvseepbound
