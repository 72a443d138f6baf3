/*
 * Looks curves up by name, index or type in one list, and refills that list from the stored
 * drawing through a registered function, so this code needs no knowledge of the drawing's format.
 */
#include "gvwncurves.h"

namespace {

// Shared by all GvWNCurves objects; while it is null, fromItemsByteArray empties the list and
// returns -1.
GvWNCurves::ItemReader itemReader = nullptr;

} // namespace

int GvWNCurves::indexOfName(QString name) const
{
    for (qsizetype i = 0; i < graphs.size(); ++i) {
        if (graphs.at(i).name == name)
            return int(i);
    }
    return -1;
}

QStringList GvWNCurves::getNames(int type) const
{
    QStringList names;
    for (const gv::GvGraphdata& g : graphs) {
        if (g.type == type)
            names.append(g.name);
    }
    return names;
}

QStringList GvWNCurves::getNames_bc() const
{
    QStringList names;
    for (const gv::GvGraphdata& g : graphs) {
        if (g.type == LevelInTime || g.type == DischargeInTime || g.type == LevelOfDischarge)
            names.append(g.name);
    }
    return names;
}

QList<int> GvWNCurves::names2Index(QList<QString> names) const
{
    QList<int> ids;
    // An unknown name still takes its place, as -1, so the result stays parallel to names.
    for (const QString& n : names)
        ids.append(indexOfName(n));
    return ids;
}

QList<QString> GvWNCurves::Index2names(QList<int> ids) const
{
    QList<QString> names;
    for (int i : ids)
        names.append(nameOfIndex(i));
    return names;
}

int GvWNCurves::fromItemsByteArray(const QByteArray& bytes)
{
    graphs.clear();
    if (!itemReader)
        return -1;
    return itemReader(*this, bytes);
}

void GvWNCurves::setItemReader(ItemReader reader)
{
    itemReader = reader;
}
