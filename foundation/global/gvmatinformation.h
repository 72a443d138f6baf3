#pragma once
// A light snapshot of the material table: name, colour, type and class of
// every material, list index = material index.
#include "gvglobal_export.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <QVariant>

class GVGLOBAL_EXPORT GvMatInformation
{
public:
    QList<QColor> colors;
    QStringList names;
    QList<int> types;
    QList<int> classes; // 0 soil, 1 beam, 2 contact

    GvMatInformation() = default;

    // Colour of the first material of that name; white when there is none.
    QColor getColorbyName(const QString& name) const;
    // All names, then their colours in the same order.
    QList<QVariant> getMatNameColorList() const;
    // The names of the materials of class c (or type t), then their colours.
    QList<QVariant> getMatNameColorList_byClass(int c) const;
    QList<QVariant> getMatNameColorList_byType(int t) const;

private:
    QList<QVariant> namesThenColors(const QList<int>& codes, int code) const;
};
