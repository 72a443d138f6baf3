#pragma once
// The level tables of the unsteady and the multi-case seepage pages: their
// set-up, the pairs they send and the picked level they take.
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

class QTableWidget;

namespace seepLevelTable {

// Columns of `width`, `rows` rows 20 high, an empty item in every cell and
// row 0, column 1 current.
void setUp(QTableWidget* table, int rows, int width, const QStringList& heads);

// The command `word`, then column 0 and column 1 of every row whose two
// cells are non-empty, each followed by ",". Spaces are removed from the
// cells, after white space at both ends when `trimEnds`. False, with the
// reason in `refusal`, when a sent cell holds a comma (it would shift every
// later pair) or a sent level, or a time when `timeFirst`, is not a finite
// number.
bool command(const QTableWidget* table, const QString& word, bool trimEnds, bool timeFirst,
             QString* command, QString* refusal);

// Writes the level (-y) of the answer's last point with 3 decimals into
// column 1 of the current row; nothing without a point or a current row.
void takeLevel(QTableWidget* table, const QList<QPointF>* points);

// Whether a level or time is a finite number.
bool isFiniteNumber(const QString& text);

} // namespace seepLevelTable
