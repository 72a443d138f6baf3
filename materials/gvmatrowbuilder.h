#pragma once
// Builds the row of a new material with the parameter groups of its type
// and their default values.
#include <QColor>
#include <QString>

class QStandardItemModel;

// Appends the material row [type word, name, colour] with its groups as
// the last top-level row of `table`. `type` must be 0-4.
void appendMaterialRow(QStandardItemModel* table, int type, const QString& name, const QColor& colour);
