/*
 * Looks up colours by material name and builds flat lists holding names first and colours after
 * them. The class and type queries share one filter, namesThenColors, and differ only in the code
 * list they pass.
 */
#include "gvmatinformation.h"

QColor GvMatInformation::getColorbyName(const QString& name) const
{
    const qsizetype i = names.indexOf(name);
    // Covers both an unknown name (-1) and a colour list shorter than the name list.
    if (i < 0 || i >= colors.size())
        return QColor(Qt::white);
    return colors.at(i);
}

QList<QVariant> GvMatInformation::getMatNameColorList() const
{
    // The lists are filled together; a short one must not be read past.
    const qsizetype n = qMin(types.size(), qMin(names.size(), colors.size()));
    QList<QVariant> out;
    for (qsizetype i = 0; i < n; ++i)
        out << QVariant(names.at(i));
    // The colour of entry k therefore stands at n + k.
    for (qsizetype i = 0; i < n; ++i)
        out << QVariant(colors.at(i));
    return out;
}

QList<QVariant> GvMatInformation::namesThenColors(const QList<int>& codes, int code) const
{
    QStringList picked;
    for (qsizetype i = 0; i < codes.size() && i < names.size(); ++i)
        if (codes.at(i) == code)
            picked << names.at(i);
    QList<QVariant> out;
    for (const QString& name : picked)
        out << QVariant(name);
    // The lookup falls back to white, so there are as many colours as names.
    for (const QString& name : picked)
        out << QVariant(getColorbyName(name));
    return out;
}

QList<QVariant> GvMatInformation::getMatNameColorList_byClass(int c) const
{
    return namesThenColors(classes, c);
}

QList<QVariant> GvMatInformation::getMatNameColorList_byType(int t) const
{
    return namesThenColors(types, t);
}
