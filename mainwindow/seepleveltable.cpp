/*
 * Fills a two-column table widget with blank items, joins its complete rows into one
 * comma-separated command string, and writes a picked level back into the current row. All state
 * lives in the table the caller passes in, so nothing is kept between calls. Reading and writing
 * both cope with a cell that has no item.
 */
#include "seepleveltable.h"

#include <QHeaderView>
#include <QTableWidget>

#include <cmath>

namespace seepLevelTable {

void setUp(QTableWidget* table, int rows, int width, const QStringList& heads)
{
    table->setColumnCount(2);
    for (int c = 0; c < 2; ++c)
        table->setColumnWidth(c, width);
    table->setRowCount(rows);
    table->setHorizontalHeaderLabels(heads);
    for (int r = 0; r < rows; ++r) {
        table->setRowHeight(r, 20);
        for (int c = 0; c < 2; ++c)
            table->setItem(r, c, new QTableWidgetItem());
    }
    // A level picked before the user selects a cell goes to row 0. With zero rows no cell becomes
    // current and takeLevel does nothing.
    table->setCurrentCell(0, 1);
}

bool isFiniteNumber(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v);
}

namespace {

QString cellText(const QTableWidget* table, int row, int column, bool trimEnds)
{
    const QTableWidgetItem* item = table->item(row, column);
    QString text = item ? item->text() : QString();
    if (trimEnds)
        text = text.trimmed();
    return text.remove(QLatin1Char(' '));
}

QString rowNote(int row, const QString& what)
{
    return QStringLiteral("第") + QString::number(row + 1) + QStringLiteral("行: ") + what;
}

} // namespace

bool command(const QTableWidget* table, const QString& word, bool trimEnds, bool timeFirst,
             QString* command, QString* refusal)
{
    // With word "H" and rows (0, 5), (10, empty), (20, 6.5) the result is "H,0,5,20,6.5,". With no
    // complete row it is just "H,", which still counts as success.
    QString text = word + QLatin1Char(',');
    for (int r = 0; r < table->rowCount(); ++r) {
        const QString first = cellText(table, r, 0, trimEnds);
        const QString level = cellText(table, r, 1, trimEnds);
        if (first.isEmpty() || level.isEmpty())
            continue;   // an incomplete row is skipped
        for (const QString& cell : {first, level})
            if (cell.contains(QLatin1Char(','))) {
                *refusal = rowNote(r, QStringLiteral("\"") + cell + QStringLiteral("\"中不能有逗号!"));
                return false;
            }
        if (timeFirst && !isFiniteNumber(first)) {
            *refusal = rowNote(r, QStringLiteral("时间\"") + first + QStringLiteral("\"不是数值!"));
            return false;
        }
        if (!isFiniteNumber(level)) {
            *refusal = rowNote(r, QStringLiteral("水位\"") + level + QStringLiteral("\"不是数值!"));
            return false;
        }
        text += first + QLatin1Char(',') + level + QLatin1Char(',');
    }
    *command = text;
    // The output is assigned only here, so a refused table leaves the caller's string as it was.
    return true;
}

void takeLevel(QTableWidget* table, const QList<QPointF>* points)
{
    const int row = table->currentRow();
    if (!points || points->isEmpty() || row < 0)
        return;
    // Scene y points down; 0.0 - y keeps a level of zero unsigned.
    const QString level = QString::number(0.0 - points->last().y(), 'f', 3);
    if (QTableWidgetItem* cell = table->item(row, 1))
        cell->setText(level);
    else
        table->setItem(row, 1, new QTableWidgetItem(level));
}

} // namespace seepLevelTable
