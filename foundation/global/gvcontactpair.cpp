/*
 * Finds the contact material for a pair of materials and streams the lists that define the pairs.
 * A pair is one index across three parallel lists, and the lookup by index turns its indices into
 * names and passes them to the lookup by name. Saving and reading use the same list order, which
 * must stay in step.
 */
#include "gvcontactpair.h"

#include <QDataStream>

namespace {

// One QStringList, read entry by entry so that a cut stream keeps what was
// read and a damaged count allocates nothing.
void readList(QDataStream& s, QStringList& list)
{
    list.clear();
    quint32 n = 0;
    s >> n;
    // The status is tested before each entry, so once one list fails, the loops for the lists
    // after it add nothing.
    for (quint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
        QString item;
        s >> item;
        if (s.status() != QDataStream::Ok)
            break;
        list << item;
    }
}

} // namespace

void GvContactPair::clear()
{
    firstMaterials.clear();
    secondMaterials.clear();
    contactMaterials.clear();
}

int GvContactPair::getContactMatId(const QString& a, const QString& b) const
{
    // The shortest list sets the limit: sizes 3, 3 and 2 give n = 2, and the third pair is
    // ignored.
    const qsizetype n = qMin(firstMaterials.size(),
                             qMin(secondMaterials.size(), contactMaterials.size()));
    for (qsizetype k = 0; k < n; ++k) {
        const QString& f = firstMaterials.at(k);
        const QString& g = secondMaterials.at(k);
        if ((f == a && g == b) || (f == b && g == a)) {
            const QString& contact = contactMaterials.at(k);
            // The first matching pair decides, even with an empty contact name; a later duplicate
            // is not looked at.
            return contact.isEmpty() ? -1 : int(matInfo.names.indexOf(contact));
        }
    }
    return -1;
}

int GvContactPair::getContactMatId(int i, int j) const
{
    const QStringList& names = matInfo.names;
    if (i < 0 || j < 0 || i >= names.size() || j >= names.size())
        return -1;
    return getContactMatId(names.at(i), names.at(j));
}

void GvContactPair::stream_save(QDataStream* s) const
{
    if (!s)
        return;
    *s << contactZoneMaterials << firstMaterials << secondMaterials << contactMaterials;
}

void GvContactPair::stream_read(QDataStream* s)
{
    // Emptied before the null test, so a null stream also leaves all four lists empty.
    contactZoneMaterials.clear();
    clear();
    if (!s)
        return;
    readList(*s, contactZoneMaterials);
    readList(*s, firstMaterials);
    readList(*s, secondMaterials);
    readList(*s, contactMaterials);
}
